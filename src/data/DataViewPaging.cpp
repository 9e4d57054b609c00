// The data view's keys and pages: its statements, the keys read in order, the pages of rows kept.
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

// ---- reading -------------------------------------------------------------------

int DataView::baseCount() const
{
    completeKeys();
    return loadedCount();
}

// The rows of an ordered statement from the `first`: the shared server
// skips them itself. The embedded database, given a LIMIT or OFFSET, sorts
// through a tree kept in order row by row, several times slower on a large
// table than its sort of the whole; there the statement reads from the start
// and skipRows passes over the rows before `first`.
QString DataView::offsetSql(int first) const
{
    return m_server.kind() == Server::Kind::Sqlite || first <= 0 ? QString() : QStringLiteral(" OFFSET %1").arg(first);
}

void DataView::skipRows(QSqlQuery &q, int first) const
{
    if (m_server.kind() != Server::Kind::Sqlite)
        return;
    for (int i = 0; i < first && q.next(); ++i) {
    }
}

int DataView::loadedCount() const
{
    return m_table.isEmpty() ? int(m_rows.size()) : m_keys->size();
}

void DataView::completeKeys() const
{
    if (!m_keysPartial)
        return;
    m_keysPartial = false;
    // The keys after those read; a key that meanwhile moved into the part
    // already read is not taken twice.
    const int read = m_keys->size();
    QSet<qint64> seenNumbers;
    QSet<QString> seenTexts;
    for (int i = 0; i < read; ++i) {
        const QVariant key = m_keys->at(i);
        if (isIntegral(key))
            seenNumbers.insert(key.toLongLong());
        else
            seenTexts.insert(keyText(key));
    }
    QVariantList params;
    QSqlQuery q = execQuery(m_db, m_server.translate(keyQuerySql(&params) + offsetSql(read)), params);
    skipRows(q, read);
    while (q.next()) {
        const QVariant key = q.value(0);
        const bool seen = isIntegral(key) ? seenNumbers.contains(key.toLongLong()) : seenTexts.contains(keyText(key));
        if (!seen)
            m_keys->append(key);
    }
    if (m_keys->size() > read)
        emit const_cast<DataView *>(this)->rowsRead(read, m_keys->size() - 1);
}

int DataView::rowCount() const
{
    ensureFollowed();
    return baseCount() + (m_state == State::Insert ? 1 : 0);
}

bool DataView::linkValues(QVariantList *values) const
{
    if (!m_master || !m_master->isOpen() || m_master->currentRow() < 0)
        return false;
    for (const auto &link : m_links) {
        const QVariant v = m_master->value(link.second);
        if (v.isNull())
            return false;
        values->append(v);
    }
    return true;
}

bool DataView::filterInSql() const
{
    if (!m_filter || m_table.isEmpty())
        return false;
    const QStringList names = m_filter->fields();
    return std::all_of(names.begin(), names.end(), [this](const QString &n) { return storedIndex(n) >= 0; });
}

QString DataView::conditionSql(QVariantList *params, bool withFilter) const
{
    QStringList parts;
    if (!m_where.trimmed().isEmpty()) {
        parts << u'(' + m_where + u')';
        *params += m_whereParams;
    }
    if (m_master) {
        QVariantList links;
        linkValues(&links);
        for (int i = 0; i < m_links.size(); ++i) {
            parts << m_links.at(i).first + QLatin1String(" = ?");
            params->append(links.value(i));
        }
    }
    if (withFilter && filterInSql()) {
        parts << m_filter->toSql([this](const QString &n) { return m_stored.at(storedIndex(n)); }, params);
    }
    return parts.join(QLatin1String(" AND "));
}

// The view's order followed by its key, columns of names in the Ukrainian
// alphabet ("Family DESC" becomes "Family COLLATE ukrainian DESC"); a term
// that is not a plain column stays as it is.
QString DataView::orderSql() const
{
    QStringList terms;
    for (const QString &part : m_orderBy.split(u',', Qt::SkipEmptyParts)) {
        QStringList words = part.simplified().split(u' ');
        const int i = storedIndex(words.value(0));
        const bool plain = words.size() == 1
            || (words.size() == 2
                && (words.at(1).compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0
                    || words.at(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0));
        if (i >= 0 && plain && !collationOf(i).isEmpty())
            words.insert(1, QStringLiteral("COLLATE ") + collationOf(i));
        terms << words.join(u' ');
    }
    terms << m_keyField;
    return terms.join(QLatin1String(", "));
}

QString DataView::keyQuerySql(QVariantList *params) const
{
    const QString cond = conditionSql(params, true);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_keyField, m_table);
    if (!cond.isEmpty())
        sql += QLatin1String(" WHERE ") + cond;
    return sql + QLatin1String(" ORDER BY ") + orderSql();
}

// A date-time the embedded database hands over as text. The same texts come
// again and again (the days of a list's rows), and turning one into a local
// date-time asks the system's time zone: the texts seen last are kept.
QVariant DataView::dateFromText(const QString &text) const
{
    // no date: empty, as the server's NULL of a date column reads
    if (text.isEmpty())
        return QVariant(QMetaType::fromType<QDateTime>());
    const auto known = m_dateTexts.constFind(text);
    if (known != m_dateTexts.constEnd())
        return *known;
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(text, Qt::ISODate).startOfDay();
    const QVariant v = dt.isValid() ? QVariant(dt) : QVariant(text);
    constexpr qsizetype kKept = 4096;
    if (m_dateTexts.size() >= kKept)
        m_dateTexts.clear();
    m_dateTexts.insert(text, v);
    return v;
}

DataView::Row DataView::rowFromQuery(const QSqlQuery &q) const
{
    Row row(m_stored.size() + m_calculated.size());
    for (int i = 0; i < m_stored.size(); ++i) {
        QVariant v = q.value(i);
        if (m_dateFields.value(i) && v.typeId() == QMetaType::QString)
            v = dateFromText(v.toString());
        row[i] = v;
    }
    return row;
}

void DataView::computeCalculated(Row &row) const
{
    if (m_calculated.isEmpty())
        return;
    struct Restore {
        const Row *&slot;
        const Row *saved;
        ~Restore() { slot = saved; }
    } restore{m_computing, m_computing};
    m_computing = &row;
    for (int j = 0; j < m_calculated.size(); ++j) {
        const FieldDef *def = definition(m_calculated.at(j));
        row[m_stored.size() + j] = def && def->compute ? def->compute(*this) : QVariant();
    }
}

bool DataView::passesFilter(const Row &row) const
{
    if (!m_filter)
        return true;
    return m_filter->passes([this, &row](const QString &name) {
        const int i = fieldIndex(name);
        if (i < 0)
            throw DbError(QStringLiteral("The filter of %1 names an unknown field %2.").arg(m_name, name));
        return row.value(i);
    });
}

void DataView::readRows(bool firstKeysOnly)
{
    dropCache();
    ++m_reads;
    QVariantList links;
    const bool linked = !m_master || linkValues(&links);
    m_lastLinks = links;
    m_linksRead = true;

    if (!m_table.isEmpty()) {
        m_keys->clear();
        if (!linked)
            return;
        if (m_filter)
            for (const QString &n : m_filter->fields())
                if (fieldIndex(n) < 0)
                    throw DbError(QStringLiteral("The filter of %1 names an unknown field %2.").arg(m_name, n));
        QVariantList params;
        if (!m_filter || filterInSql()) {
            m_keysPartial = false;
            QString sql = keyQuerySql(&params);
            // The embedded database sorts the whole faster than it keeps the
            // first rows of a LIMIT in order (see offsetSql): there the
            // statement orders all keys and is left after the first ones.
            const bool limited = firstKeysOnly && m_server.kind() != Server::Kind::Sqlite;
            if (limited)
                sql += QStringLiteral(" LIMIT %1").arg(kFirstKeys);
            QSqlQuery q = execQuery(m_db, m_server.translate(sql), params);
            while ((!firstKeysOnly || m_keys->size() < kFirstKeys) && q.next())
                m_keys->append(q.value(0));
            m_keysPartial = firstKeysOnly && m_keys->size() >= kFirstKeys;
            return;
        }
        // A filter over calculated fields: read the rows and keep the keys of
        // those that pass.
        const QString cond = conditionSql(&params, false);
        QString sql = QStringLiteral("SELECT * FROM %1").arg(m_table);
        if (!cond.isEmpty())
            sql += QLatin1String(" WHERE ") + cond;
        sql += QLatin1String(" ORDER BY ") + orderSql();
        QSqlQuery q = execQuery(m_db, m_server.translate(sql), params);
        while (q.next()) {
            Row row = rowFromQuery(q);
            computeCalculated(row);
            if (passesFilter(row))
                m_keys->append(row.at(m_keyIndex));
        }
        return;
    }

    m_rows.clear();
    if (!linked && m_master)
        return;
    QVariantList params = m_queryParams;
    const QString cond = conditionSql(&params, false);
    QString sql = m_query;
    if (!cond.isEmpty() || !m_orderBy.trimmed().isEmpty()) {
        sql = QStringLiteral("SELECT * FROM (%1) q").arg(m_query);
        if (!cond.isEmpty())
            sql += QLatin1String(" WHERE ") + cond;
        if (!m_orderBy.trimmed().isEmpty())
            sql += QLatin1String(" ORDER BY ") + m_orderBy;
    }
    QSqlQuery q = execQuery(m_db, m_server.translate(sql), params);
    const QSqlRecord rec = q.record();
    m_stored.clear();
    m_structureOf.clear();
    for (int i = 0; i < rec.count(); ++i)
        m_stored << rec.fieldName(i);
    buildIndex();
    if (m_filter)
        for (const QString &n : m_filter->fields())
            if (fieldIndex(n) < 0)
                throw DbError(QStringLiteral("The filter of %1 names an unknown field %2.").arg(m_name, n));
    while (q.next()) {
        Row row = rowFromQuery(q);
        computeCalculated(row);
        if (passesFilter(row))
            m_rows.append(row);
    }
}

void DataView::dropCache() const
{
    m_pages.clear();
    m_aloneKey.clear();
    m_run.reset();
    m_runNext = -1;
    m_lastPage = -1;
    m_pagesInARow = 0;
}

// The rows of a page read from one statement along the view's order, for
// pages asked for one after another (a grid scrolled, every row stepped
// through): no key lookups. False, and the statement dropped, when its rows
// are not the keys read (rows came or went since), or it was cut short.
bool DataView::readAlongOrder(int index, Page &p) const
{
    const int first = index * kPageSize;
    const int n = std::min(kPageSize, m_keys->size() - first);
    if (!m_run || m_runNext != first) {
        m_run.reset();
        // Only a long walk pays for the statement: opening it may sort
        // every row of the table.
        if (m_lastPage != index - 1 || index == 0 || m_keysPartial || m_pagesInARow < kPagesBeforeRun)
            return false;
        QVariantList params;
        const QString cond = conditionSql(&params, true);
        QString sql = QStringLiteral("SELECT * FROM %1").arg(m_table);
        if (!cond.isEmpty())
            sql += QLatin1String(" WHERE ") + cond;
        sql += QLatin1String(" ORDER BY ") + orderSql() + offsetSql(first);
        sendWaitingControl(m_db);
        m_run = std::make_unique<QSqlQuery>(m_db);
        m_run->setForwardOnly(true);
        if (!m_run->prepare(m_server.translate(sql))) {
            m_run.reset();
            return false;
        }
        for (int i = 0; i < params.size(); ++i)
            m_run->bindValue(i, params.at(i));
        if (!m_run->exec()) {
            m_run.reset();
            return false;
        }
        skipRows(*m_run, first);
        // The statement lasts while the work that asked for it runs: back
        // in the event loop it is given up, so that it keeps no reading of
        // the database open for longer than one handler.
        QMetaObject::invokeMethod(
            const_cast<DataView *>(this),
            [this] {
                m_run.reset();
                m_runNext = -1;
            },
            Qt::QueuedConnection);
    }
    p.rows.resize(n);
    for (int i = 0; i < n; ++i) {
        if (!m_run->next() || !sameValue(m_run->value(m_keyIndex), m_keys->at(first + i))) {
            m_run.reset();
            m_runNext = -1;
            return false;
        }
        p.rows[i] = rowFromQuery(*m_run);
    }
    m_runNext = first + n;
    return true;
}

const DataView::Page &DataView::page(int index) const
{
    auto found = m_pages.find(index);
    if (found != m_pages.end()) {
        found->used = ++m_pageClock;
        return *found;
    }
    if (m_pages.size() >= kMaxPages) {
        auto oldest = m_pages.begin();
        for (auto it = m_pages.begin(); it != m_pages.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_pages.erase(oldest);
    }
    const qsizetype width = m_stored.size() + m_calculated.size();
    m_pagesInARow = m_lastPage == index - 1 ? m_pagesInARow + 1 : 0;
    {
        Page run;
        if (readAlongOrder(index, run)) {
            for (Row &row : run.rows)
                computeCalculated(row);
            run.used = ++m_pageClock;
            m_lastPage = index;
            return *m_pages.insert(index, std::move(run));
        }
    }
    m_lastPage = index;
    // a statement prepared on a session of the server that went away
    if (m_pageQuery && m_pageGeneration != connectionGeneration(m_db))
        m_pageQuery.reset();
    if (!m_pageQuery) {
        m_pageGeneration = connectionGeneration(m_db);
        QStringList marks;
        for (int i = 0; i < kPageSize; ++i)
            marks << QStringLiteral("?");
        m_pageQuery = std::make_unique<QSqlQuery>(m_db);
        m_pageQuery->setForwardOnly(true);
        if (!m_pageQuery->prepare(QStringLiteral("SELECT * FROM %1 WHERE %2 IN (%3)")
                                      .arg(m_table, m_keyField, marks.join(u',')))) {
            const QSqlError error = m_pageQuery->lastError();
            m_pageQuery.reset();
            throw statementFailed(m_db, error);
        }
    }
    const int first = index * kPageSize;
    const int n = std::min(kPageSize, m_keys->size() - first);
    // where each returned row goes, by its key
    QHash<qint64, int> slotOfNumber;
    QHash<QString, int> slotOfKey;
    for (int i = 0; i < kPageSize; ++i) {
        const QVariant key = i < n ? m_keys->at(first + i) : QVariant();
        m_pageQuery->bindValue(i, key);
        if (i >= n)
            continue;
        if (isIntegral(key))
            slotOfNumber.insert(key.toLongLong(), i);
        else
            slotOfKey.insert(keyText(key), i);
    }
    sendWaitingControl(m_db);
    if (!m_pageQuery->exec()) {
        const QSqlError error = m_pageQuery->lastError();
        m_pageQuery.reset();
        throw statementFailed(m_db, error);
    }
    Page p;
    p.rows.resize(n);
    while (m_pageQuery->next()) {
        const QVariant key = m_pageQuery->value(m_keyIndex);
        bool numeric = false;
        const qint64 number = slotOfNumber.isEmpty() ? 0 : key.toLongLong(&numeric);
        const int slot = numeric ? slotOfNumber.value(number, -1) : slotOfKey.value(keyText(key), -1);
        if (slot >= 0)
            p.rows[slot] = rowFromQuery(*m_pageQuery);
    }
    m_pageQuery->finish();
    for (Row &row : p.rows) {
        if (row.isEmpty())
            row.resize(width); // gone since the keys were read
        else
            computeCalculated(row);
    }
    p.used = ++m_pageClock;
    return *m_pages.insert(index, std::move(p));
}

const DataView::Row &DataView::fetchRow(int row) const
{
    static const Row none;
    if (row >= loadedCount())
        completeKeys();
    if (row < 0 || row >= loadedCount())
        return none;
    if (m_table.isEmpty())
        return m_rows.at(row);
    return page(row / kPageSize).rows.at(row % kPageSize);
}

QVariant DataView::valueAt(int row, int fieldIndex) const
{
    ensureFollowed();
    if (fieldIndex < 0)
        return QVariant();
    if (row == m_row && (m_state == State::Edit || m_state == State::Insert))
        return m_buffer.value(fieldIndex);
    return fetchRow(row).value(fieldIndex);
}

QString DataView::displayTextAt(int row, int fieldIndex) const
{
    if (fieldIndex < 0)
        return QString();
    const QString name = fieldIndex < m_stored.size() ? m_stored.at(fieldIndex)
                                                       : m_calculated.value(fieldIndex - m_stored.size());
    return formatValue(valueAt(row, fieldIndex), format(name));
}
