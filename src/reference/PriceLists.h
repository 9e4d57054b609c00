#pragma once
// The list of prices of a price list, with the import of prices from a
// Paradox table.

#include "reference/ListWindow.h"

class TListPrice : public ListWindow {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TListPrice"); }
    explicit TListPrice(Session &session, QWidget *parent = nullptr);

    QAction *importAction() const { return m_import; }

private:
    QAction *m_import;
};
