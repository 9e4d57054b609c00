// Moving through the data view: navigation, locate, the record filter and following a master.
#include "DataView.h"

#include "DataViewKeys.h"
#include "DataViewFilter.h"
#include "DbError.h"
#include "LiveLists.h"
#include "SqlHelpers.h"
#include "SqliteFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

using namespace DataViewDetail;

// ---- navigation ----------------------------------------------------------------

void DataView::moveTo(int row)
{
    ensureFollowed();
    requireOpen();
    checkBrowseMode();
    const int count = row >= 0 && row < loadedCount() ? loadedCount() : rowCount();
    if (count == 0) {
        m_row = -1;
        m_bof = m_eof = true;
        return;
    }
    row = std::clamp(row, 0, count - 1);
    const int previous = m_row;
    m_row = row;
    m_bof = m_eof = false;
    if (row != previous) {
        emit currentRowChanged(m_row);
        fire(Moment::AfterScroll);
    }
}

void DataView::first()
{
    moveTo(0);
    m_bof = true;
    m_eof = m_row < 0;
}

void DataView::last()
{
    moveTo(rowCount() - 1);
    m_eof = true;
    m_bof = rowCount() == 0;
}

void DataView::next()
{
    ensureFollowed();
    requireOpen();
    checkBrowseMode();
    if (m_row + 1 < loadedCount() || m_row + 1 < rowCount())
        moveTo(m_row + 1);
    else
        m_eof = true;
}

void DataView::prior()
{
    ensureFollowed();
    requireOpen();
    checkBrowseMode();
    if (m_row > 0)
        moveTo(m_row - 1);
    else
        m_bof = true;
}

bool DataView::matches(const QVariant &v, const QVariant &wanted, LocateOptions options) const
{
    if (wanted.isNull() || v.isNull())
        return v.isNull() && wanted.isNull();
    if (options & Prefix)
        return v.toString().startsWith(SqlHelpers::searchable(wanted.toString()), Qt::CaseInsensitive);
    if (options & CaseInsensitive)
        return v.toString().compare(SqlHelpers::searchable(wanted.toString()), Qt::CaseInsensitive) == 0;
    return sameValue(v, wanted);
}

bool DataView::locate(const QString &field, const QVariant &value, LocateOptions options)
{
    ensureFollowed();
    requireOpen();
    checkBrowseMode();
    const int f = fieldIndex(field);
    if (f < 0)
        throw DbError(QStringLiteral("The view %1 has no field %2.").arg(m_name, field));
    int found = -1;
    if (!m_table.isEmpty() && f < m_stored.size()) {
        if (f == m_keyIndex && !(options & (CaseInsensitive | Prefix))) {
            found = positionOfKey(value);
        } else {
            QVariantList params;
            const QString cond = conditionSql(&params, true);
            const QString column = m_stored.at(f);
            const QString text = QStringLiteral("lower(CAST(%1 AS VARCHAR(4000)))").arg(column);
            QString test;
            if (value.isNull()) {
                test = column + QLatin1String(" IS NULL");
            } else if (options & Prefix) {
                test = text + QLatin1String(" LIKE lower(CAST(? AS VARCHAR(4000)))") + SqlHelpers::LikeEscape;
                params << SqlHelpers::escapeLike(value.toString()) + u'%';
            } else if (options & CaseInsensitive) {
                test = text + QLatin1String(" = lower(CAST(? AS VARCHAR(4000)))");
                params << SqlHelpers::searchable(value.toString());
            } else {
                test = column + QLatin1String(" = ?");
                params << SqlHelpers::searchable(QVariantList{value});
            }
            QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(m_keyField, m_table);
            if (!cond.isEmpty())
                sql += cond + QLatin1String(" AND ");
            sql += test + QLatin1String(" ORDER BY ") + orderSql();
            QSqlQuery q = execQuery(m_db, m_server.translate(sql), params);
            while (found < 0 && q.next())
                found = positionOfKey(q.value(0));
        }
    } else {
        for (int i = 0; i < baseCount() && found < 0; ++i)
            if (matches(fetchRow(i).value(f), value, options))
                found = i;
    }
    if (found < 0)
        return false;
    moveTo(found);
    return true;
}

// ---- filter and master ---------------------------------------------------------

void DataView::setFilter(const QString &expression)
{
    ensureFollowed();
    std::unique_ptr<DataViewFilter> parsed;
    if (!expression.trimmed().isEmpty())
        parsed = std::make_unique<DataViewFilter>(expression);
    if (isOpen())
        checkBrowseMode();
    m_filter = std::move(parsed);
    m_filterText = expression;
    if (isOpen())
        rereadKeepingCurrent(false);
}

void DataView::setMaster(DataView *master, const QList<QPair<QString, QString>> &links)
{
    if (m_master) {
        disconnect(m_master, nullptr, this, nullptr);
        --m_master->m_followers; // the disconnection counts its watchers again
    }
    m_master = master;
    m_links = links;
    m_linksRead = false;
    if (m_master) {
        connect(m_master, &DataView::currentRowChanged, this, &DataView::followMaster);
        connect(m_master, &DataView::rowChanged, this, &DataView::followMaster);
        connect(m_master, &DataView::rowsReset, this, &DataView::followMaster);
        connect(m_master, &QObject::destroyed, this, [this] { m_master = nullptr; });
        ++m_master->m_followers; // and so do the connections
    }
    if (isOpen())
        followMaster();
}

// A view that follows its master and that nothing else watches (no grid,
// no window, no rule at its moves) reads its rows when it is next used
// rather than at every move of the master: a search that moves the invoice
// list does not read the services, plots and firms' people of each invoice
// it passes. Its own followers are told, and wait as well where they can.
bool DataView::followsLazily() const
{
    if (!m_master || m_state != State::Browse || !m_rules.value(int(Moment::AfterScroll)).isEmpty())
        return false;
    // Counting the receivers is dear and the master moves often: the count
    // is kept until a connection changes. A receiver gone without notice
    // leaves a count too high, and the view then reads at once, as it would
    // for a watcher.
    if (!m_onlyFollowersWatch)
        m_onlyFollowersWatch = receivers(SIGNAL(rowsReset())) == m_followers
                               && receivers(SIGNAL(currentRowChanged(int))) == m_followers;
    return *m_onlyFollowersWatch;
}

void DataView::connectNotify(const QMetaMethod &)
{
    m_onlyFollowersWatch.reset();
}

void DataView::disconnectNotify(const QMetaMethod &)
{
    m_onlyFollowersWatch.reset();
}

void DataView::followMaster()
{
    if (!isOpen())
        return;
    // A change of the master's row that leaves its links as read (a field
    // typed, a rule's value) changes nothing here. (A master still to read
    // its own rows is not asked: that would read them.)
    if (m_linksRead && !m_followPending && !m_master->m_followPending) {
        QVariantList links;
        linkValues(&links);
        if (links == m_lastLinks)
            return;
    }
    if (followsLazily()) {
        if (!m_followPending) {
            m_followPending = true;
            emit rowsReset();
        }
        return;
    }
    m_followPending = false;
    followNow();
}

void DataView::readFollowed() const
{
    auto *self = const_cast<DataView *>(this);
    self->m_followPending = false;
    self->followNow();
}

void DataView::followNow()
{
    if (!isOpen())
        return;
    QVariantList links;
    linkValues(&links);
    if (m_linksRead && links == m_lastLinks)
        return;
    checkBrowseMode();
    readRows(true);
    const int count = loadedCount();
    m_row = count > 0 ? 0 : -1;
    m_bof = true;
    m_eof = count == 0;
    emit rowsReset();
    emit currentRowChanged(m_row);
    fire(Moment::AfterScroll);
}
