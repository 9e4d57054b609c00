#include "DataViewModel.h"

#include "DataView.h"
#include "DbError.h"
#include "base/Messages.h"

#include <QSize>

DataViewModel::DataViewModel(DataView *view, QObject *parent)
    : QAbstractTableModel(parent), m_view(view), m_selection(this)
{
    m_rows = view->isOpen() ? view->loadedRowCount() : 0;
    connect(view, &DataView::rowsReset, this, &DataViewModel::resetFromView);
    connect(view, &DataView::rowsRead, this, [this](int first, int last) {
        if (last < m_rows)
            return;
        first = std::max(first, m_rows);
        beginInsertRows(QModelIndex(), first, last);
        m_rows = last + 1;
        endInsertRows();
    });
    // The selection moves by itself when rows come and go; the view has
    // placed its current row already and says so next.
    connect(view, &DataView::rowInserted, this, [this](int row) {
        const bool syncing = std::exchange(m_syncing, true);
        beginInsertRows(QModelIndex(), row, row);
        ++m_rows;
        endInsertRows();
        m_syncing = syncing;
    });
    connect(view, &DataView::rowRemoved, this, [this](int row) {
        if (row < 0 || row >= m_rows)
            return;
        const bool syncing = std::exchange(m_syncing, true);
        beginRemoveRows(QModelIndex(), row, row);
        --m_rows;
        endRemoveRows();
        m_syncing = syncing;
    });
    // A saved row taken to its place: the grid's current row goes with it.
    connect(view, &DataView::rowMoved, this, [this](int from, int to) {
        if (from < 0 || to < 0 || from >= m_rows || to >= m_rows) {
            resetFromView();
            return;
        }
        const bool syncing = std::exchange(m_syncing, true);
        beginMoveRows(QModelIndex(), from, from, QModelIndex(), to > from ? to + 1 : to);
        endMoveRows();
        m_syncing = syncing;
        emit rowMovedTo(to);
    });
    connect(view, &DataView::rowChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows && !m_columns.isEmpty())
            emit dataChanged(index(row, 0), index(row, int(m_columns.size()) - 1));
    });
    connect(view, &DataView::currentRowChanged, this, &DataViewModel::followCurrent);
    connect(&m_selection, &QItemSelectionModel::currentChanged, this, &DataViewModel::gridMoved);
    followCurrent(view->currentRow());
}

void DataViewModel::setColumns(const QList<Column> &columns)
{
    beginResetModel();
    m_columns = columns;
    // fieldOf compares only sizes, so replacing three columns by three others would keep the old
    // indexes without this.
    m_fields.clear();
    endResetModel();
    // A model reset clears the selection's current index, so it is set again from the view.
    followCurrent(m_view ? m_view->currentRow() : -1);
}

void DataViewModel::addColumn(const QString &field, const QString &header, int width, Qt::Alignment alignment)
{
    const int at = int(m_columns.size());
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.append(Column{field, header, width, alignment});
    m_fields.clear();
    endInsertColumns();
    // Without columns no valid index exists, so the view's row can be selected only once the first
    // column is there.
    if (at == 0)
        followCurrent(m_view ? m_view->currentRow() : -1);
}

void DataViewModel::resetFromView()
{
    beginResetModel();
    m_rows = m_view && m_view->isOpen() ? m_view->loadedRowCount() : 0;
    m_fields.clear();
    endResetModel();
}

int DataViewModel::fieldOf(int column) const
{
    if (!m_view || !m_view->isOpen())
        return -1;
    // Rebuilds the whole list when its size differs from the columns', which is how the clearing
    // elsewhere takes effect. A column out of range gives -1, which data() shows as an empty cell.
    if (m_fields.size() != m_columns.size()) {
        m_fields.clear();
        for (const Column &c : m_columns)
            m_fields << m_view->fieldIndex(c.field);
    }
    return m_fields.value(column, -1);
}

void DataViewModel::followCurrent(int row)
{
    // The grid's column is kept when the row changes. With no current index the column is -1,
    // which becomes 0.
    const QModelIndex target = row >= 0 && row < m_rows && !m_columns.isEmpty()
        ? index(row, std::max(0, m_selection.currentIndex().column()))
        : QModelIndex();
    if (target == m_selection.currentIndex())
        return;
    m_syncing = true;
    if (target.isValid())
        m_selection.setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    else
        m_selection.clearCurrentIndex();
    m_syncing = false;
    emit currentRowChanged(row);
}

void DataViewModel::gridMoved(const QModelIndex &current, const QModelIndex &)
{
    if (m_syncing || !current.isValid())
        return;
    setCurrentIndex(current);
}

void DataViewModel::setCurrentIndex(const QModelIndex &index)
{
    if (!m_view || !index.isValid())
        return;
    // A move sideways within the row does not bother the view.
    if (index.row() != m_view->currentRow()) {
        try {
            m_view->moveTo(index.row());
        } catch (const DbError &e) {
            Messages::current().message(Messages::Kind::Error, e.message());
        }
    }
    // The grid shows where the view is, moved or not.
    const int row = m_view->currentRow();
    // The row is asked of the view again after the attempt. If a click on row 7, column 2 is
    // refused while the view stands on row 3, the selection goes to row 3, column 2.
    const QModelIndex target = row >= 0 && row < m_rows ? this->index(row, index.column()) : QModelIndex();
    if (target != m_selection.currentIndex()) {
        m_syncing = true;
        if (target.isValid())
            m_selection.setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_syncing = false;
    }
}

int DataViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

bool DataViewModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_view && m_view->isOpen() && m_view->hasUnreadRows();
}

void DataViewModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent)) {
        try {
            // m_rows is not touched here: it grows when the view reports rowsRead.
            m_view->readAllRows();
        } catch (const DbError &e) {
            Messages::current().message(Messages::Kind::Error, e.message());
        }
    }
}

int DataViewModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DataViewModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_view || index.row() >= m_rows)
        return QVariant();
    const int field = fieldOf(index.column());
    if (field < 0)
        return QVariant();
    try {
        return cellData(index, field, role);
    } catch (const DbError &e) {
        // A row that cannot be read while the grid paints shows empty; the
        // error is said once the painting is over.
        if (!m_errorPending) {
            // One painting can fail for many cells. The flag lets a single message wait in the
            // queue and is cleared only after that message returns, so failures in between add no
            // more.
            m_errorPending = true;
            QMetaObject::invokeMethod(
                const_cast<DataViewModel *>(this),
                [this, text = e.message()] {
                    Messages::current().message(Messages::Kind::Error, text);
                    m_errorPending = false;
                },
                Qt::QueuedConnection);
        }
        return QVariant();
    }
}

QVariant DataViewModel::cellData(const QModelIndex &index, int field, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return m_view->displayTextAt(index.row(), field);
    case Qt::EditRole:
        return m_view->valueAt(index.row(), field);
    case Qt::TextAlignmentRole: {
        const Column &c = m_columns.at(index.column());
        if (c.alignment)
            return QVariant::fromValue(c.alignment);
        // Without a set alignment each cell decides by its own value's type, and only these four
        // types go right.
        const QVariant v = m_view->valueAt(index.row(), field);
        const bool number = v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong
            || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::UInt;
        return QVariant::fromValue(Qt::Alignment((number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    }
    default:
        return QVariant();
    }
}

QVariant DataViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &c = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        // A header text set on the column wins over the field's label.
        return c.header.isEmpty() && m_view ? m_view->label(c.field) : c.header;
    case Qt::TextAlignmentRole:
        return c.alignment ? QVariant::fromValue(c.alignment) : QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags DataViewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_view && !m_view->isReadOnly() && !m_view->isCalculated(m_columns.at(index.column()).field))
        f |= Qt::ItemIsEditable;
    return f;
}

bool DataViewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || !m_view)
        return false;
    try {
        // setValue takes no row, so the view must stand on the edited row first. If the move
        // throws, nothing is written to the row it stayed on.
        if (m_view->currentRow() != index.row())
            m_view->moveTo(index.row());
        m_view->edit();
        m_view->setValue(m_columns.at(index.column()).field, value);
        // True means the view took the value. The model does not post it here, and the repaint
        // comes through the view's rowChanged signal.
        return true;
    } catch (const DbError &e) {
        Messages::current().message(Messages::Kind::Error, e.message());
        return false;
    }
}
