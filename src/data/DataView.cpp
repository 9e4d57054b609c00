/*
 * Keeps a scrollable list of rows with a current row, an edit buffer and calculated fields, over
 * either a table or a free query. A table is held as a list of keys whose rows are read by pages
 * or singly, a query as the rows themselves. The source is named by setTable() or setQuery(), then
 * open() learns the structure, reads the rows and tells the listeners. Field numbers run through
 * the stored columns first and the calculated ones after them, and every row is laid out in that
 * order. Access to values first calls ensureFollowed(), so a pending move of the master is taken
 * up before anything is read.
 */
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

// ---- setting up ----------------------------------------------------------------

DataView::DataView(Server &server, const QSqlDatabase &db, QObject *parent)
    : QObject(parent), m_server(server), m_db(db), m_keys(std::make_unique<DataViewKeys>())
{
    onReopen(this, [this](const QString &connection) {
        // Prepared queries belong to the connection they were made on and are of no use once it
        // has been reopened. Views on other connections keep theirs.
        if (connection != m_db.connectionName())
            return;
        m_pageQuery.reset();
        m_run.reset();
        m_runNext = -1;
    });
}

DataView::~DataView()
{
    if (m_master) {
        // The master counts the views that follow it, so each one has to take itself off when it
        // ends.
        --m_master->m_followers;
        m_master->m_onlyFollowersWatch.reset(); // a receiver's end may go unnoticed
    }
}

void DataView::setTable(const QString &table, const QString &keyField, const QString &orderBy,
                        const QString &where, const QVariantList &whereParams)
{
    const bool wasOpen = isOpen();
    // Closed before the source changes, so that rows and keys of the old source are not read with
    // the new definition.
    if (wasOpen)
        close();
    m_table = table;
    m_keyField = keyField;
    m_orderBy = orderBy;
    m_where = where;
    m_whereParams = whereParams;
    m_query.clear();
    m_queryParams.clear();
    if (wasOpen)
        open();
}

void DataView::setQuery(const QString &sql, const QVariantList &params, const QString &keyField)
{
    const bool wasOpen = isOpen();
    if (wasOpen)
        close();
    // An empty table name is what marks a view over a query; value(), currentKey() and
    // positionOfKey() choose their way by it.
    m_table.clear();
    m_query = sql;
    m_queryParams = params;
    m_keyField = keyField;
    m_orderBy.clear();
    m_where.clear();
    m_whereParams.clear();
    if (wasOpen)
        open();
}

void DataView::setWhere(const QString &where, const QVariantList &params)
{
    ensureFollowed();
    // Tested before the condition changes, so that an exception here leaves the old condition
    // together with the rows it gave.
    if (isOpen())
        checkBrowseMode();
    m_where = where;
    m_whereParams = params;
    // A closed view just keeps the condition for its next open().
    if (isOpen())
        rereadKeepingCurrent(false);
}

void DataView::setOrderBy(const QString &orderBy)
{
    ensureFollowed();
    if (isOpen())
        checkBrowseMode();
    m_orderBy = orderBy;
    if (isOpen())
        rereadKeepingCurrent(false);
}

void DataView::open()
{
    if (isOpen())
        return;
    if (m_table.isEmpty() && m_query.isEmpty())
        throw DbError(QStringLiteral("The view %1 has neither a table nor a query.").arg(m_name));
    if (!m_table.isEmpty()) {
        // The columns are not asked again for the same connection, table and key. The index is
        // still rebuilt, because calculated fields may have been added while the view was closed.
        if (m_keepStructure && m_structureOf == structureKey())
            buildIndex();
        else
            readStructure();
    }
    // Set before the rows are read and taken back on failure; otherwise the next open() would
    // return at once with a view that holds nothing.
    m_state = State::Browse;
    try {
        readRows(!m_allKeysAtOpen);
    } catch (...) {
        m_state = State::Inactive;
        throw;
    }
    const int count = loadedCount();
    m_row = count > 0 ? 0 : -1;
    // A view just opened stands at its beginning even when it has rows; it is at its end as well
    // only when it is empty.
    m_bof = true;
    m_eof = count == 0;
    // The signals come after position and state are set, so a listener that reads the view at once
    // finds it complete.
    emit rowsReset();
    emit stateChanged(m_state);
    emit currentRowChanged(m_row);
    fire(Moment::AfterScroll);
}

void DataView::close()
{
    if (!isOpen())
        return;
    m_state = State::Inactive;
    m_keys->clear();
    dropCache();
    m_pageQuery.reset();
    m_rows.clear();
    // An edit still under way is dropped here without being saved.
    m_buffer.clear();
    m_old.clear();
    m_modified = false;
    m_row = -1;
    m_bof = m_eof = true;
    m_linksRead = false;
    m_followPending = false;
    emit rowsReset();
    emit stateChanged(m_state);
}

void DataView::readStructure()
{
    // The condition is never true, so the database describes the columns without sending a row.
    QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(m_table));
    const QSqlRecord rec = q.record();
    m_stored.clear();
    for (int i = 0; i < rec.count(); ++i)
        m_stored << rec.fieldName(i);
    q.finish();
    // The embedded database hands date-times over as text: its columns
    // declared as dates are read back as date-times.
    m_dateFields = QList<bool>(m_stored.size(), false);
    m_nameFields = QList<bool>(m_stored.size(), false);
    // Columns of names (Family, Name, Name_Who, Cust_Name, NameStreet...)
    // sort in the Ukrainian alphabet; numbers and codes kept as text do not.
    if (m_server.hasTextCollation(m_db))
        for (int i = 0; i < rec.count(); ++i) {
            const QString &name = m_stored.at(i);
            m_nameFields[i] = rec.field(i).metaType().id() == QMetaType::QString
                && (name.contains(QLatin1String("name"), Qt::CaseInsensitive)
                    || name.startsWith(QLatin1String("family"), Qt::CaseInsensitive));
        }
    if (m_server.kind() == Server::Kind::Sqlite) {
        QSqlQuery types = execQuery(m_db, QStringLiteral("SELECT name, lower(type) FROM pragma_table_info(?)"), {m_table});
        QSet<QString> dates;
        while (types.next()) {
            const QString type = types.value(1).toString();
            if (type.contains(QLatin1String("date")) || type.contains(QLatin1String("time")))
                dates.insert(types.value(0).toString().toLower());
        }
        for (int i = 0; i < m_stored.size(); ++i) {
            m_dateFields[i] = dates.contains(m_stored.at(i).toLower());
            // A date is kept out of the alphabetical sorting even if its column is named like a
            // name.
            if (m_dateFields.at(i))
                m_nameFields[i] = false;
        }
    }
    // Document numbers ("101/2/01", "Д-19797/25") sort by the values of
    // their runs of digits.
    m_numberFields = QList<bool>(m_stored.size(), false);
    bool numbers = false;
    for (int i = 0; i < rec.count(); ++i) {
        const QString &name = m_stored.at(i);
        m_numberFields[i] = rec.field(i).metaType().id() == QMetaType::QString && !m_dateFields.at(i)
            && (name.endsWith(QLatin1String("_Num"), Qt::CaseInsensitive)
                || name.compare(QLatin1String("Number"), Qt::CaseInsensitive) == 0);
        numbers = numbers || m_numberFields.at(i);
    }
    // The database is asked about the collation only when some column would need it. Without it
    // those columns sort as plain text.
    if (numbers && !hasNumberCollation())
        m_numberFields.fill(false);
    buildIndex();
    // A table view finds, follows and rereads its rows by key, so an empty key name is refused
    // too.
    if (m_keyIndex < 0)
        throw DbError(QStringLiteral("The table %1 has no key field %2.").arg(m_table, m_keyField));
    // Becomes -1 for a table without this column.
    m_stampIndex = storedIndex(QStringLiteral("Edited"));
    // Set last, so that a structure whose reading failed is not reused by the next open().
    m_structureOf = structureKey();
}

QString DataView::structureKey() const
{
    return m_db.connectionName() + u'\n' + m_table + u'\n' + m_keyField;
}

// The embedded database has the collation of numbers built in; the shared
// one once an owner made it, which is asked until it is found.
bool DataView::hasNumberCollation() const
{
    if (m_server.kind() == Server::Kind::Sqlite)
        return true;
    // Shared by all views and kept per host, port and database, so a collation found by one view
    // spares the others the question. A negative answer is not kept.
    static QSet<QString> found;
    const QString where = m_db.hostName() + u':' + QString::number(m_db.port()) + u'/' + m_db.databaseName();
    if (found.contains(where))
        return true;
    QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = ?"),
                            {QString::fromLatin1(kNumberCollation)});
    if (!q.next())
        return false;
    found.insert(where);
    return true;
}

void DataView::buildIndex()
{
    m_index.clear();
    for (int i = 0; i < m_stored.size(); ++i)
        m_index.insert(m_stored.at(i).toLower(), i);
    // Numbered on from the stored columns: with ten of these, the first calculated field is 10. If
    // a calculated field bears a stored column's name, the name leads to the calculated one.
    for (int j = 0; j < m_calculated.size(); ++j)
        m_index.insert(m_calculated.at(j).toLower(), int(m_stored.size()) + j);
    m_keyIndex = m_keyField.isEmpty() ? -1 : m_index.value(m_keyField.toLower(), -1);
    // A calculated field cannot serve as the key, since the database could not find a row by it.
    if (m_keyIndex >= m_stored.size())
        m_keyIndex = -1;
}

// ---- fields --------------------------------------------------------------------

void DataView::defineField(const QString &name, const QString &label, const QString &format, bool required)
{
    // Creates the entry at first use or changes the one there. An existing calculation is left
    // alone, so describing a calculated field again does not turn it into a stored one.
    FieldDef &def = m_defs[name.toLower()];
    def.name = name;
    def.label = label;
    def.format = format;
    def.required = required;
}

void DataView::setRequired(const QString &name, bool required)
{
    FieldDef &def = m_defs[name.toLower()];
    if (def.name.isEmpty())
        def.name = name;
    def.required = required;
}

void DataView::addCalculatedField(const QString &name, const QString &label, const QString &format,
                                  Compute compute)
{
    // Rows are as wide as the stored and calculated fields together, so a field added later would
    // lie beyond the end of the rows already read.
    if (isOpen())
        throw DbError(QStringLiteral("Calculated fields are added before the view %1 opens.").arg(m_name));
    FieldDef &def = m_defs[name.toLower()];
    def.name = name;
    def.label = label;
    def.format = format;
    def.compute = std::move(compute);
    // Adding the same name again replaces its calculation and keeps its place, so the numbers of
    // the other fields do not shift.
    if (!m_calculated.contains(name, Qt::CaseInsensitive))
        m_calculated << name;
}

QStringList DataView::fieldNames() const
{
    return m_stored + m_calculated;
}

int DataView::fieldIndex(const QString &name) const
{
    return m_index.value(name.toLower(), -1);
}

int DataView::storedIndex(const QString &name) const
{
    const int i = fieldIndex(name);
    // Unknown and calculated fields both give -1, so the result can be used as a column of the
    // table once it is not negative.
    return i < m_stored.size() ? i : -1;
}

const DataView::FieldDef *DataView::definition(const QString &name) const
{
    const auto it = m_defs.constFind(name.toLower());
    return it == m_defs.constEnd() ? nullptr : &*it;
}

bool DataView::isCalculated(const QString &name) const
{
    const FieldDef *def = definition(name);
    return def && def->compute;
}

QString DataView::label(const QString &name) const
{
    const FieldDef *def = definition(name);
    return def && !def->label.isEmpty() ? def->label : name;
}

QString DataView::format(const QString &name) const
{
    const FieldDef *def = definition(name);
    return def ? def->format : QString();
}

bool DataView::isRequired(const QString &name) const
{
    const FieldDef *def = definition(name);
    return def && def->required;
}

// ---- the current row -----------------------------------------------------------

void DataView::requireOpen() const
{
    if (!isOpen())
        throw DbError(QStringLiteral("The view %1 is not open.").arg(m_name));
}

QVariant DataView::value(const QString &field) const
{
    ensureFollowed();
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("The view %1 has no field %2.").arg(m_name, field));
    // While calculated fields are worked out, this is the row in hand, which need not be the
    // current one. It comes first so that a calculation calling value() reads its own row.
    if (m_computing)
        return m_computing->value(i);
    // During an edit the unsaved values are shown; oldValue() gives those from before it.
    if (m_state == State::Edit || m_state == State::Insert)
        return m_buffer.value(i);
    if (m_row < 0)
        return QVariant();
    if (!m_table.isEmpty() && m_row < m_keys->size()) {
        // The key is known without reading the row; a row whose page is not
        // read (a list moved far, by a search or a view it follows) is read
        // alone, and its page when a grid shows it.
        if (i == m_keyIndex)
            return m_keys->at(m_row);
    }
    return current().value(i);
}

const DataView::Row &DataView::current() const
{
    // The row number divided by the page size is the page's number. If that page is not in memory,
    // one row is read instead of the whole page.
    if (!m_table.isEmpty() && m_row >= 0 && m_row < m_keys->size() && !m_pages.contains(m_row / kPageSize))
        return currentAlone();
    return fetchRow(m_row);
}

bool DataView::aloneHolds(const QVariant &key) const
{
    // A null key marks that no single row is kept, so it must not match anything.
    return !m_aloneKey.isNull() && sameValue(m_aloneKey, key);
}

// The row of this key as stored now, its calculated fields not computed.
std::optional<DataView::Row> DataView::storedRow(const QVariant &key) const
{
    QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(m_table, m_keyField), {key});
    if (!q.next())
        return std::nullopt;
    return rowFromQuery(q);
}

const DataView::Row &DataView::currentAlone() const
{
    const QVariant key = m_keys->at(m_row);
    if (aloneHolds(key))
        return m_alone;
    if (std::optional<Row> row = storedRow(key)) {
        // Stored first and then computed in place, as the calculated fields lie in the same row
        // behind the columns they are made from.
        m_alone = std::move(*row);
        computeCalculated(m_alone);
    } else {
        // Full width with null values, so that reading any field of a deleted row gives null. Its
        // key is remembered as well, which spares asking for it again.
        m_alone = Row(m_stored.size() + m_calculated.size()); // gone since the keys were read
    }
    m_aloneKey = key;
    return m_alone;
}

QVariant DataView::oldValue(const QString &field) const
{
    ensureFollowed();
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("The view %1 has no field %2.").arg(m_name, field));
    if (m_state == State::Edit || m_state == State::Insert)
        return m_old.value(i);
    return value(field);
}

void DataView::setValue(const QString &field, const QVariant &value)
{
    ensureFollowed();
    if (m_state != State::Edit && m_state != State::Insert)
        throw DbError(QStringLiteral("The view %1 is not being edited.").arg(m_name));
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("The view %1 has no field %2.").arg(m_name, field));
    if (i >= m_stored.size())
        throw DbError(QStringLiteral("The field %1 of %2 is calculated.").arg(label(field), m_name));
    m_buffer[i] = value;
    // Marks the field as set even when the new value equals the old one.
    m_assigned[i] = true;
    m_modified = true;
    // Done after every assignment, so that a calculated field follows the fields it depends on
    // before the listeners hear of the change.
    computeCalculated(m_buffer);
    emit rowChanged(m_row);
}

QString DataView::displayText(const QString &field) const
{
    return formatValue(value(field), format(field));
}

QVariant DataView::currentKey() const
{
    if (m_row < 0 || m_row >= loadedCount())
        return QVariant();
    if (!m_table.isEmpty())
        return m_keys->at(m_row);
    // A query without a key field has no identity for its rows, and the result is null.
    return m_keyIndex >= 0 ? m_rows.at(m_row).value(m_keyIndex) : QVariant();
}

int DataView::positionOfKey(const QVariant &key) const
{
    if (key.isNull())
        return -1;
    if (!m_table.isEmpty()) {
        int pos = m_keys->indexOf(key);
        // The list of keys may have been read only in part, so a miss proves nothing yet. The rest
        // is read and searched once more; with a complete list the first miss is final.
        if (pos < 0 && m_keysPartial) {
            completeKeys();
            pos = m_keys->indexOf(key);
        }
        return pos;
    }
    if (m_keyIndex < 0)
        return -1;
    // A query's rows have no key list and are searched one by one; if a key occurs twice, the
    // first row wins.
    for (int i = 0; i < m_rows.size(); ++i)
        if (sameValue(m_rows.at(i).value(m_keyIndex), key))
            return i;
    return -1;
}
