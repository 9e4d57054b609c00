#pragma once
// The rows of a data view for a grid: configurable columns (field, header,
// width hint, alignment), display text through the fields' display formats,
// and a selection model whose current row and the view's current row follow
// each other. Give a grid both: setModel(model), setSelectionModel(model->selectionModel()).

#include "data/DataView.h"

#include <QAbstractTableModel>
#include <QItemSelectionModel>
#include <QList>
#include <QPointer>

class DataViewModel : public QAbstractTableModel {
    Q_OBJECT
public:
    struct Column {
        QString field;
        QString header;                // the field's label when empty
        int width = 0;                 // in characters; 0 leaves it to the grid
        Qt::Alignment alignment = {};  // numbers right, the rest left when not given
    };

    explicit DataViewModel(DataView *view, QObject *parent = nullptr);

    DataView *view() const { return m_view; }
    void setColumns(const QList<Column> &columns);
    void addColumn(const QString &field, const QString &header = QString(), int width = 0,
                   Qt::Alignment alignment = {});
    const QList<Column> &columns() const { return m_columns; }

    // The grid's selection; its current row is the view's current row.
    QItemSelectionModel *selectionModel() { return &m_selection; }
    // Moves the view to the index's row; a refusal (a row that cannot be
    // posted) is shown as an error message and the grid stays.
    void setCurrentIndex(const QModelIndex &index);

    // The rows read so far; the rest come when the grid scrolls to them.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

signals:
    void currentRowChanged(int row);
    // A saved row was moved to its place at `row` (a grid scrolls to it).
    void rowMovedTo(int row);

private:
    void resetFromView();
    void followCurrent(int row);
    void gridMoved(const QModelIndex &current, const QModelIndex &previous);
    int fieldOf(int column) const;

    QPointer<DataView> m_view;
    QList<Column> m_columns;
    mutable QList<int> m_fields; // the columns' field indexes in the open view
    int m_rows = 0;
    bool m_syncing = false;
    mutable bool m_errorPending = false;
    QVariant cellData(const QModelIndex &index, int field, int role) const;
    QItemSelectionModel m_selection;
};
