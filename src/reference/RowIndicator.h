#pragma once
// The row indicator at the left of a list: no numbers, a small triangle at
// the current row, which the list repaints when its current row changes.

#include <QHeaderView>

class RowIndicator : public QHeaderView {
public:
    explicit RowIndicator(QWidget *parent);
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
