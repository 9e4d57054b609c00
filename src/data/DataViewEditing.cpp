// Editing and saving in the data view: rules at their moments, append, edit, post, cancel, remove, re-reading.
#include "DataView.h"

#include "DataViewKeys.h"
#include "DataViewFilter.h"
#include "DbError.h"
#include "GroupRights.h"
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

// ---- editing -------------------------------------------------------------------

void DataView::addRule(Moment moment, Rule rule)
{
    m_rules[int(moment)].append(std::move(rule));
}

void DataView::fire(Moment moment)
{
    const auto found = m_rules.constFind(int(moment));
    if (found == m_rules.constEnd())
        return;
    const QList<Rule> rules = *found; // a rule may attach further rules
    for (const Rule &rule : rules)
        rule(*this);
}

void DataView::checkBrowseMode()
{
    if (m_state == State::Insert && !m_modified)
        cancel();
    else if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void DataView::append()
{
    ensureFollowed();
    requireOpen();
    if (isReadOnly())
        throw DbError(QStringLiteral("The view %1 is read-only.").arg(m_name));
    checkBrowseMode();
    if (m_master && m_master->state() == State::Insert)
        m_master->post();
    fire(Moment::BeforeInsert);
    const qsizetype width = m_stored.size() + m_calculated.size();
    m_buffer = Row(width);
    m_old = Row(width);
    m_assigned = QList<bool>(m_stored.size(), false);
    m_modified = false;
    m_rowBeforeInsert = m_row;
    m_state = State::Insert;
    m_row = baseCount();
    m_bof = m_eof = false;
    emit rowInserted(m_row);
    emit stateChanged(m_state);
    if (m_master) {
        QVariantList links;
        linkValues(&links);
        for (int i = 0; i < m_links.size(); ++i) {
            const int f = storedIndex(m_links.at(i).first);
            if (f >= 0) {
                m_buffer[f] = links.value(i);
                m_assigned[f] = true;
            }
        }
    }
    fire(Moment::NewRecord);
    m_modified = false;
    computeCalculated(m_buffer);
    emit rowChanged(m_row);
    emit currentRowChanged(m_row);
    fire(Moment::AfterScroll);
}

void DataView::edit()
{
    ensureFollowed();
    requireOpen();
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (isReadOnly())
        throw DbError(QStringLiteral("The view %1 is read-only.").arg(m_name));
    if (m_row < 0)
        throw DbError(QStringLiteral("The view %1 has no row to edit.").arg(m_name));
    takeStoredRow();
    fire(Moment::BeforeEdit);
    m_buffer = current();
    m_old = m_buffer;
    m_assigned = QList<bool>(m_stored.size(), false);
    m_modified = false;
    m_state = State::Edit;
    emit stateChanged(m_state);
}

void DataView::post()
{
    ensureFollowed();
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_run.reset();
    m_aloneKey.clear();
    // A view saved as one transaction stores what the rules before the save
    // assign (numbers, keys), the row itself and what the rules after it
    // write (the audit entry) together or not at all. A number the save
    // assigned itself that another workstation took all the same is
    // assigned afresh, a few times, before the clash is shown.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        std::optional<Transaction> save;
        if (m_oneTransaction)
            save.emplace(m_server, m_db);
        const State posting = m_state;
        const int pos = m_row;
        Saved before;
        Row row;
        try {
            fire(Moment::BeforePost);
            for (int i = 0; i < m_stored.size(); ++i) {
                if (!isRequired(m_stored.at(i)))
                    continue;
                const QVariant &v = m_buffer.at(i);
                if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
                    throw DbError(QCoreApplication::translate("DataView", "Поле \"%1\" має бути заповнене.").arg(label(m_stored.at(i))));
            }
            before = {posting, m_buffer, m_old, m_assigned, m_modified, m_rowBeforeInsert};
            row = writeRow();
            LiveLists::announce(m_server, m_db, m_table);
        } catch (const DbError &error) {
            if (!error.isUniqueClash())
                throw;
            if (posting == State::Insert && m_renumberOnClash && attempt < kAttempts)
                continue;
            throw clashError(error);
        }
        keepInCache(pos, row);
        leaveEditing(pos);
        const quint64 reads = m_reads;
        if (!save) {
            fire(Moment::AfterPost);
        } else {
            try {
                fire(Moment::AfterPost);
                save->commit();
            } catch (...) {
                save->rollback();
                restoreUnsaved(before);
                throw;
            }
        }
        if (m_filter && !passesFilter(row))
            removeUnfiltered(pos);
        else if (m_reads == reads) // (rules that re-read the rows put it in its place)
            placeSaved(pos, row, before.old, posting == State::Insert);
        return;
    }
}

// The row just written, as the server returned it, takes its place among
// the rows read, so that the views following this one need not read its
// page again; a page that does not hold the place is read afresh.
void DataView::keepInCache(int row, const Row &stored)
{
    m_aloneKey.clear();
    const auto page = m_pages.find(row / kPageSize);
    if (page == m_pages.end()) {
        // Its page is not read: the row as written is the current row read
        // alone, until the page is.
        if (m_keyIndex >= 0 && m_keyIndex < stored.size()) {
            m_alone = stored;
            m_aloneKey = stored.at(m_keyIndex);
        }
        return;
    }
    if (row % kPageSize < page->rows.size())
        page->rows[row % kPageSize] = stored;
    else
        m_pages.erase(page);
}

// Back to browsing, the row as the view reads it.
void DataView::leaveEditing(int row)
{
    m_state = State::Browse;
    m_buffer.clear();
    m_old.clear();
    m_modified = false;
    emit rowChanged(row);
    emit stateChanged(m_state);
}

// The INSERT or UPDATE of the row being saved; the row as stored.
DataView::Row DataView::writeRow()
{
    Row row;
    if (m_state == State::Insert) {
        QStringList columns, marks;
        QVariantList params;
        for (int i = 0; i < m_stored.size(); ++i) {
            if (!m_assigned.at(i) || m_buffer.at(i).isNull())
                continue;
            columns << m_stored.at(i);
            marks << QStringLiteral("?");
            params << m_buffer.at(i);
        }
        const QString sql = columns.isEmpty()
            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES RETURNING *").arg(m_table)
            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING *")
                  .arg(m_table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", ")));
        QSqlQuery q = execQuery(m_db, sql, params);
        if (!q.next())
            throw DbError(QStringLiteral("The server did not return the new row of %1.").arg(m_table));
        row = rowFromQuery(q);
        q.finish();
        computeCalculated(row);
        m_keys->append(row.at(m_keyIndex));
        return row;
    }
    // Only the columns written come back: the rest of the row is as it was
    // read, which the stamp's condition holds the stored row to.
    QStringList written;
    QList<int> changed;
    QVariantList params;
    for (int i = 0; i < m_stored.size(); ++i) {
        if (sameValue(m_buffer.at(i), m_old.at(i)))
            continue;
        written << m_stored.at(i);
        changed << i;
        params << m_buffer.at(i);
    }
    if (changed.isEmpty())
        return m_old;
    params << m_old.at(m_keyIndex);
    QString where = m_keyField + QLatin1String(" = ?");
    if (m_stampIndex >= 0)
        where += QLatin1String(" AND ") + stampCondition(m_old.at(m_stampIndex), &params);
    QSqlQuery q = execQuery(m_db, QStringLiteral("UPDATE %1 SET %2 WHERE %3 RETURNING %4")
                                      .arg(m_table, written.join(QLatin1String(" = ?, ")) + QLatin1String(" = ?"),
                                           where, written.join(QLatin1String(", "))),
                            params);
    if (!q.next()) {
        q.finish();
        throw staleError(m_old.at(m_keyIndex), false);
    }
    row = m_old;
    row.resize(m_stored.size() + m_calculated.size());
    for (int j = 0; j < changed.size(); ++j) {
        const int i = changed.at(j);
        QVariant v = q.value(j);
        if (m_dateFields.value(i) && v.typeId() == QMetaType::QString)
            v = dateFromText(v.toString());
        row[i] = v;
    }
    q.finish();
    computeCalculated(row);
    if (!sameValue(row.at(m_keyIndex), m_old.at(m_keyIndex)))
        m_keys->set(m_row, row.at(m_keyIndex));
    return row;
}

// A unique key refused the row: which of its values is taken, in words.
DbError DataView::clashError(const DbError &error) const
{
    QStringList taken;
    for (const QString &column : error.columns()) {
        const int i = storedIndex(column);
        if (i < 0)
            continue;
        const QString name = m_stored.at(i);
        taken << label(name) + u' ' + formatValue(m_buffer.value(i), format(name));
    }
    // In the language of the field names: the older Russian lists get a
    // Russian message.
    const QString names = taken.join(QLatin1String(", "));
    static const QString russianOnly = QStringLiteral("ыэъёЫЭЪЁ");
    const bool russian = std::any_of(names.cbegin(), names.cend(), [](QChar c) { return russianOnly.contains(c); });
    QString text;
    if (taken.isEmpty())
        text = tr("Такий запис уже є: одне з його значень вже використовується");
    else
        text = names + (russian ? tr(" уже используется") : tr(" вже використовується"));
    return DbError(text, DbError::Kind::UniqueClash, error.columns());
}

// A save that failed after its row was written (its transaction is rolled
// back): the view shows the database again and the row is back in the state
// it was saved from, with the input as it was written.
void DataView::restoreUnsaved(const Saved &before)
{
    dropCache();
    try {
        rereadKeepingCurrent(false);
    } catch (const DbError &) {
        // the rows stay as they were read last
    }
    m_buffer = before.buffer;
    m_old = before.old;
    m_assigned = before.assigned;
    m_modified = before.modified;
    if (before.state == State::Insert) {
        m_rowBeforeInsert = before.rowBeforeInsert;
        m_row = loadedCount();
        m_bof = m_eof = false;
        m_state = State::Insert;
        emit rowInserted(m_row);
    } else {
        const int at = positionOfKey(m_old.value(m_keyIndex));
        if (at >= 0)
            m_row = at;
        m_state = State::Edit;
    }
    emit stateChanged(m_state);
    emit rowChanged(m_row);
    emit currentRowChanged(m_row);
}

void DataView::setConnection(const QSqlDatabase &db)
{
    if (db.connectionName() == m_db.connectionName())
        return;
    // the prepared page read belongs to the connection it was made on
    m_pageQuery.reset();
    m_db = db;
}

void DataView::writeCurrent(const QList<QPair<QString, QVariant>> &values, const QSqlDatabase &db)
{
    ensureFollowed();
    requireOpen();
    if (isReadOnly())
        throw DbError(QStringLiteral("The view %1 is read-only.").arg(m_name));
    if (m_state == State::Insert || m_row < 0)
        throw DbError(QStringLiteral("The view %1 has no stored row to write.").arg(m_name));
    QStringList sets;
    QVariantList params;
    QList<int> fields;
    for (const auto &[name, value] : values) {
        const int i = storedIndex(name);
        if (i < 0)
            throw DbError(QStringLiteral("The view %1 has no field %2.").arg(m_name, name));
        sets << m_stored.at(i) + QLatin1String(" = ?");
        params << value;
        fields << i;
    }
    if (sets.isEmpty())
        return;
    fetchRow(m_row);
    params << (m_state == State::Edit ? m_old.at(m_keyIndex) : currentKey());
    execQuery(db.isValid() ? db : m_db,
              QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(m_table, sets.join(QLatin1String(", ")), m_keyField),
              params);
    LiveLists::announce(m_server, db.isValid() ? db : m_db, m_table);
    // The row as shown takes the values at once: the write may belong to a
    // transaction on another connection, which this view's own connection
    // does not see until it is committed.
    m_aloneKey.clear();
    const auto page = m_pages.find(m_row / kPageSize);
    if (page != m_pages.end() && m_row % kPageSize < page->rows.size()) {
        Row &shown = page->rows[m_row % kPageSize];
        for (int k = 0; k < fields.size(); ++k)
            shown[fields.at(k)] = values.at(k).second;
        computeCalculated(shown);
    }
    if (m_state == State::Edit) {
        for (int k = 0; k < fields.size(); ++k) {
            m_buffer[fields.at(k)] = values.at(k).second;
            m_old[fields.at(k)] = values.at(k).second;
        }
        computeCalculated(m_buffer);
    }
    emit rowChanged(m_row);
}

void DataView::removeUnfiltered(int row)
{
    if (row < 0 || row >= baseCount())
        return;
    if (m_table.isEmpty())
        m_rows.removeAt(row);
    else
        m_keys->remove(row);
    dropCache();
    emit rowRemoved(row);
    const int count = baseCount();
    m_row = count == 0 ? -1 : std::min(row, count - 1);
    m_eof = count == 0;
    m_bof = count == 0;
    emit currentRowChanged(m_row);
    fire(Moment::AfterScroll);
}

void DataView::cancel()
{
    ensureFollowed();
    if (m_state == State::Insert) {
        const int pos = m_row;
        m_state = State::Browse;
        m_buffer.clear();
        m_old.clear();
        m_modified = false;
        const int count = baseCount();
        m_row = count == 0 ? -1 : std::clamp(m_rowBeforeInsert, 0, count - 1);
        m_bof = m_eof = count == 0;
        emit rowRemoved(pos);
        emit stateChanged(m_state);
        emit currentRowChanged(m_row);
        fire(Moment::AfterScroll);
    } else if (m_state == State::Edit) {
        leaveEditing(m_row);
    }
}

void DataView::remove()
{
    ensureFollowed();
    requireOpen();
    if (isReadOnly())
        throw DbError(QStringLiteral("The view %1 is read-only.").arg(m_name));
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_row < 0)
        throw DbError(QStringLiteral("The view %1 has no row to delete.").arg(m_name));
    {
        // The rules before a deletion (audit entry, dependent rows) and the
        // row itself go together or not at all.
        std::optional<Transaction> removal;
        if (m_oneTransaction)
            removal.emplace(m_server, m_db);
        // A row changed meanwhile elsewhere is not deleted: neither it
        // nor, before it, its dependent rows.
        const QVariant key = currentKey();
        QVariantList params{key};
        QString where = m_keyField + QLatin1String(" = ?");
        if (m_stampIndex >= 0) {
            where += QLatin1String(" AND ") + stampCondition(current().value(m_stampIndex), &params);
            QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(m_table, where), params);
            const bool same = q.next();
            q.finish();
            if (!same && rowStored(key))
                throw staleError(key, true);
        }
        fire(Moment::BeforeDelete);
        GroupRights::Deletion deletion{m_table, m_keyField, key, QString(), QVariant()};
        if (m_stampIndex >= 0) {
            deletion.stampColumn = m_stored.at(m_stampIndex);
            deletion.stamp = current().value(m_stampIndex);
        }
        const bool none = GroupRights::deleteRows(m_server, m_db, deletion, where, params) == 0;
        if (m_stampIndex >= 0 && none && rowStored(key))
            throw staleError(key, true);
        // (rules before a deletion may have deleted the row themselves)
        LiveLists::announce(m_server, m_db, m_table);
        if (removal)
            removal->commit();
    }
    const int pos = m_row;
    m_keys->remove(pos);
    dropCache();
    emit rowRemoved(pos);
    const int count = baseCount();
    m_row = count == 0 ? -1 : std::min(pos, count - 1);
    m_bof = m_eof = count == 0;
    fire(Moment::AfterDelete);
    emit currentRowChanged(m_row);
    fire(Moment::AfterScroll);
}

void DataView::rereadKeepingCurrent(bool fireRefresh)
{
    const QVariant key = currentKey();
    const int previous = m_row;
    readRows();
    int pos = positionOfKey(key);
    const int count = loadedCount();
    if (pos < 0)
        pos = count == 0 ? -1 : std::clamp(previous, 0, count - 1);
    m_row = pos;
    m_bof = m_eof = count == 0;
    emit rowsReset();
    if (fireRefresh)
        fire(Moment::AfterRefresh);
    emit currentRowChanged(m_row);
    if (key.isNull() || !sameValue(key, currentKey()))
        fire(Moment::AfterScroll);
}

bool DataView::rereadRow(const QVariant &key)
{
    ensureFollowed();
    if (!isOpen() || m_table.isEmpty() || key.isNull())
        return false;
    const int pos = m_keys->indexOf(key);
    if (pos < 0)
        return m_keysPartial; // read with the rest of the keys
    m_pages.remove(pos / kPageSize);
    m_aloneKey.clear();
    m_run.reset();
    m_runNext = -1;
    emit rowChanged(pos);
    return true;
}

void DataView::reread()
{
    ensureFollowed();
    if (!isOpen() || m_state != State::Browse)
        return;
    rereadKeepingCurrent(false);
}

DataView::DeferredRefresh::DeferredRefresh(DataView *view) : m_view(view)
{
    ++m_view->m_refreshDeferred;
}

DataView::DeferredRefresh::~DeferredRefresh()
{
    if (m_view && --m_view->m_refreshDeferred == 0)
        m_view->m_refreshPending = false;
}

void DataView::DeferredRefresh::finish()
{
    DataView *view = std::exchange(m_view, nullptr);
    if (--view->m_refreshDeferred == 0 && std::exchange(view->m_refreshPending, false) && view->isOpen())
        view->refresh();
}

void DataView::refresh()
{
    if (m_refreshDeferred > 0) {
        m_refreshPending = true;
        return;
    }
    ensureFollowed();
    requireOpen();
    checkBrowseMode();
    rereadKeepingCurrent(true);
}
