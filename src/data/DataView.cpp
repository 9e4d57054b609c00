#include "DataView.h"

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

namespace {

// Rows read in one statement, and pages kept.
constexpr int kPageSize = 250;
// A table view reads this many keys when it opens or re-reads, and the rest
// only when a row beyond them, the row count or a key among them is asked
// for: most views opened at start are not looked at until a window needs them.
constexpr int kFirstKeys = 500;
constexpr int kMaxPages = 8;
// Pages read one after another before the rest come from one statement.
constexpr int kPagesBeforeRun = 4;

bool isIntegral(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Long: case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

bool isNumeric(const QVariant &v)
{
    return isIntegral(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Two values as a data view compares them: null only equals null, numbers
// by value, anything else by its text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    if (isNumeric(a) && isNumeric(b))
        return a.toDouble() == b.toDouble();
    if (a.typeId() == b.typeId())
        return a == b;
    return a.toString() == b.toString();
}

QString keyText(const QVariant &v)
{
    if (isIntegral(v))
        return QString::number(v.toLongLong());
    return v.toString();
}

// A date/time format in the usual notation ("dd.mm.yyyy hh:nn") as Qt reads it.
QString qtDateFormat(const QString &format)
{
    QString out;
    QChar previousLetter;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype n = 1;
        while (i + n < format.size() && format.at(i + n).toLower() == c)
            ++n;
        const QString run = QString(n, c);
        if (c == u'd' || c == u'y' || c == u'h' || c == u's' || c == u'z') {
            out += run;
            previousLetter = c;
        } else if (c == u'n') {
            out += QString(n, u'm');
            previousLetter = c;
        } else if (c == u'm') {
            // minutes right after hours, the month otherwise
            out += previousLetter == u'h' ? run : QString(n, u'M');
            previousLetter = c;
        } else if (c.isLetter()) {
            out += u'\'' + format.mid(i, n) + u'\'';
        } else {
            out += format.mid(i, n);
        }
        i += n;
    }
    return out;
}

bool isDateFormat(const QString &format)
{
    for (QChar c : format) {
        c = c.toLower();
        if (c == u'd' || c == u'y' || c == u'm' || c == u'h' || c == u'n')
            return true;
    }
    return false;
}

QDateTime asDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    return dt;
}

QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u' ';
        out += digits.at(i);
    }
    return out;
}

QString formatNumber(double value, const QString &format)
{
    const qsizetype dot = format.indexOf(u'.');
    const QString whole = dot < 0 ? format : format.left(dot);
    const QString fraction = dot < 0 ? QString() : format.mid(dot + 1);
    const int minWhole = int(whole.count(u'0'));
    const int zeros = int(fraction.count(u'0'));
    const int decimals = zeros + int(fraction.count(u'#'));
    QString text = QString::number(std::fabs(value), 'f', decimals);
    QString intPart = text, fracPart;
    if (decimals > 0) {
        const qsizetype p = text.indexOf(u'.');
        intPart = text.left(p);
        fracPart = text.mid(p + 1);
        while (fracPart.size() > zeros && fracPart.endsWith(u'0'))
            fracPart.chop(1);
    }
    if (intPart == QLatin1String("0") && minWhole == 0 && !fracPart.isEmpty())
        intPart.clear();
    intPart = intPart.rightJustified(minWhole, u'0');
    if (whole.contains(u','))
        intPart = groupThousands(intPart);
    QString result = intPart;
    if (!fracPart.isEmpty())
        result += u'.' + fracPart;
    const bool zero = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
    if (value < 0 && !zero)
        result.prepend(u'-');
    return result;
}

} // namespace

// The ordered keys of a table view. Integer keys are kept as plain numbers
// and found by a scan; other keys as variants, found through a hash built
// when first needed.
class DataViewKeys {
public:
    void clear()
    {
        m_ints = {};
        m_vars.clear();
        m_integral = true;
        changed();
    }
    int size() const { return int(m_integral ? m_ints.size() : m_vars.size()); }
    QVariant at(int i) const { return m_integral ? QVariant(qlonglong(m_ints[size_t(i)])) : m_vars.at(i); }

    void append(const QVariant &key)
    {
        if (m_integral && !isIntegral(key))
            toVariants();
        if (m_integral)
            m_ints.push_back(key.toLongLong());
        else
            m_vars.append(key);
        changed();
    }
    void set(int i, const QVariant &key)
    {
        if (m_integral && !isIntegral(key))
            toVariants();
        if (m_integral)
            m_ints[size_t(i)] = key.toLongLong();
        else
            m_vars[i] = key;
        changed();
    }
    void remove(int i)
    {
        if (m_integral)
            m_ints.erase(m_ints.begin() + i);
        else
            m_vars.removeAt(i);
        changed();
    }
    int indexOf(const QVariant &key) const
    {
        if (key.isNull())
            return -1;
        if (m_integral) {
            bool ok = false;
            const qint64 k = key.toLongLong(&ok);
            if (!ok)
                return -1;
            // A long list asked again without a change between puts its
            // positions into a table by key once (one pass, 8 bytes a row
            // at most) and finds each key there from then on; one question
            // after a change walks it.
            if (m_slots.empty() && m_ints.size() >= kSortedFrom && ++m_walks > 1)
                hashPositions();
            if (!m_slots.empty()) {
                if (m_direct) {
                    const quint64 at = quint64(k) - quint64(m_base);
                    const quint32 p = at < m_slots.size() ? m_slots[size_t(at)] : 0;
                    return p == 0 ? -1 : int(p - 1);
                }
                const size_t mask = m_slots.size() - 1;
                for (size_t at = slotOf(k) & mask;; at = (at + 1) & mask) {
                    const quint32 p = m_slots[at];
                    if (p == 0)
                        return -1;
                    if (m_ints[p - 1] == k)
                        return int(p - 1);
                }
            }
            const auto it = std::find(m_ints.begin(), m_ints.end(), k);
            return it == m_ints.end() ? -1 : int(it - m_ints.begin());
        }
        if (m_positions.isEmpty())
            for (int i = 0; i < m_vars.size(); ++i)
                m_positions.insert(keyText(m_vars.at(i)), i);
        return m_positions.value(keyText(key), -1);
    }

private:
    static constexpr size_t kSortedFrom = 4096;

    void changed()
    {
        m_positions.clear();
        if (!m_slots.empty())
            m_slots = {};
        m_walks = 0;
    }
    static size_t slotOf(qint64 key) { return size_t((quint64(key) * 0x9e3779b97f4a7c15ULL) >> 32); }
    // Keys that fill most of their range (as a table's numbered keys do)
    // get a slot each by their value; others a table with open addressing,
    // at least half its slots free. A slot holds a position + 1, 0 when
    // free. Of equal keys the first stays, as a walk finds it.
    void hashPositions() const
    {
        const auto [low, high] = std::minmax_element(m_ints.begin(), m_ints.end());
        const quint64 range = quint64(*high) - quint64(*low);
        m_direct = range < m_ints.size() * 2;
        if (m_direct) {
            m_base = *low;
            m_slots.assign(size_t(range + 1), 0);
            for (size_t i = 0; i < m_ints.size(); ++i) {
                quint32 &p = m_slots[size_t(quint64(m_ints[i]) - quint64(m_base))];
                if (p == 0)
                    p = quint32(i + 1);
            }
            return;
        }
        size_t count = 16;
        while (count < m_ints.size() * 2)
            count *= 2;
        m_slots.assign(count, 0);
        const size_t mask = count - 1;
        for (size_t i = 0; i < m_ints.size(); ++i) {
            const qint64 k = m_ints[i];
            for (size_t at = slotOf(k) & mask;; at = (at + 1) & mask) {
                const quint32 p = m_slots[at];
                if (p == 0) {
                    m_slots[at] = quint32(i + 1);
                    break;
                }
                if (m_ints[p - 1] == k)
                    break;
            }
        }
    }
    void toVariants()
    {
        m_vars.reserve(qsizetype(m_ints.size()));
        for (qint64 k : m_ints)
            m_vars.append(qlonglong(k));
        m_ints = {};
        m_integral = false;
    }

    bool m_integral = true;
    std::vector<qint64> m_ints;
    QList<QVariant> m_vars;
    mutable QHash<QString, int> m_positions;
    mutable std::vector<quint32> m_slots; // positions by key
    mutable bool m_direct = false;        // m_slots[key - m_base]
    mutable qint64 m_base = 0;
    mutable int m_walks = 0;
};

// ---- setting up ----------------------------------------------------------------

DataView::DataView(Server &server, const QSqlDatabase &db, QObject *parent)
    : QObject(parent), m_server(server), m_db(db), m_keys(std::make_unique<DataViewKeys>())
{
    onReopen(this, [this](const QString &connection) {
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
        --m_master->m_followers;
        m_master->m_onlyFollowersWatch.reset(); // a receiver's end may go unnoticed
    }
}

void DataView::setTable(const QString &table, const QString &keyField, const QString &orderBy,
                        const QString &where, const QVariantList &whereParams)
{
    const bool wasOpen = isOpen();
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
    if (isOpen())
        checkBrowseMode();
    m_where = where;
    m_whereParams = params;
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
        if (m_keepStructure && m_structureOf == structureKey())
            buildIndex();
        else
            readStructure();
    }
    m_state = State::Browse;
    try {
        readRows(!m_allKeysAtOpen);
    } catch (...) {
        m_state = State::Inactive;
        throw;
    }
    const int count = loadedCount();
    m_row = count > 0 ? 0 : -1;
    m_bof = true;
    m_eof = count == 0;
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
    if (numbers && !hasNumberCollation())
        m_numberFields.fill(false);
    buildIndex();
    if (m_keyIndex < 0)
        throw DbError(QStringLiteral("The table %1 has no key field %2.").arg(m_table, m_keyField));
    m_stampIndex = storedIndex(QStringLiteral("Edited"));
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
    for (int j = 0; j < m_calculated.size(); ++j)
        m_index.insert(m_calculated.at(j).toLower(), int(m_stored.size()) + j);
    m_keyIndex = m_keyField.isEmpty() ? -1 : m_index.value(m_keyField.toLower(), -1);
    if (m_keyIndex >= m_stored.size())
        m_keyIndex = -1;
}

// ---- fields --------------------------------------------------------------------

void DataView::defineField(const QString &name, const QString &label, const QString &format, bool required)
{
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
    if (isOpen())
        throw DbError(QStringLiteral("Calculated fields are added before the view %1 opens.").arg(m_name));
    FieldDef &def = m_defs[name.toLower()];
    def.name = name;
    def.label = label;
    def.format = format;
    def.compute = std::move(compute);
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
        if (i >= 0 && plain && m_nameFields.value(i))
            words.insert(1, QStringLiteral("COLLATE ") + QLatin1String(kTextCollation));
        else if (i >= 0 && plain && m_numberFields.value(i))
            words.insert(1, QStringLiteral("COLLATE ") + QLatin1String(kNumberCollation));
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
    if (m_computing)
        return m_computing->value(i);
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
    if (!m_table.isEmpty() && m_row >= 0 && m_row < m_keys->size() && !m_pages.contains(m_row / kPageSize))
        return currentAlone();
    return fetchRow(m_row);
}

bool DataView::aloneHolds(const QVariant &key) const
{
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
        m_alone = std::move(*row);
        computeCalculated(m_alone);
    } else {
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
    m_assigned[i] = true;
    m_modified = true;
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
    return m_keyIndex >= 0 ? m_rows.at(m_row).value(m_keyIndex) : QVariant();
}

int DataView::positionOfKey(const QVariant &key) const
{
    if (key.isNull())
        return -1;
    if (!m_table.isEmpty()) {
        int pos = m_keys->indexOf(key);
        if (pos < 0 && m_keysPartial) {
            completeKeys();
            pos = m_keys->indexOf(key);
        }
        return pos;
    }
    if (m_keyIndex < 0)
        return -1;
    for (int i = 0; i < m_rows.size(); ++i)
        if (sameValue(m_rows.at(i).value(m_keyIndex), key))
            return i;
    return -1;
}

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

QDateTime DataView::stampAfter(const QVariant &previous)
{
    const QDateTime now = QDateTime::currentDateTime();
    QDateTime read = previous.toDateTime();
    if (!read.isValid() && previous.typeId() == QMetaType::QString) // the embedded database's text
        read = QDateTime::fromString(previous.toString().replace(u' ', u'T'), Qt::ISODateWithMs);
    return read.isValid() && now <= read ? read.addMSecs(1) : now;
}

void DataView::setStamp(const QString &field)
{
    setValue(field, stampAfter(value(field)));
}

// The condition that the row's Edited stamp is still `stamp`, exactly: the
// program writes its stamps to the millisecond, each later than the one it
// replaces. The embedded database keeps stamps as text in more than one
// spelling, compared by the moment they name. A stamp the server holds to
// the microsecond (written by other means) is read back to a millisecond
// and matches within that millisecond only.
QString DataView::stampCondition(const QVariant &stamp, QVariantList *params) const
{
    const QString column = m_stored.at(m_stampIndex);
    // (the embedded database's empty date reads as an empty text)
    if (stamp.isNull() || (stamp.typeId() == QMetaType::QString && stamp.toString().isEmpty()))
        return column + QLatin1String(" IS NULL");
    if (m_server.kind() == Server::Kind::Sqlite) {
        *params << stamp << stamp;
        return QStringLiteral("(%1 = ? OR julianday(%1) = julianday(?))").arg(column);
    }
    *params << stamp << stamp;
    return QStringLiteral("(%1 = CAST(? AS timestamp) OR (date_trunc('milliseconds', %1) <> %1 "
                          "AND abs(extract(epoch FROM %1 - CAST(? AS timestamp))) < 0.001))")
        .arg(column);
}

// A save or deletion that did not find its row as it was read: another
// workstation changed or deleted it meanwhile. What the operation wrote so
// far on the view's connection is undone, as after a failed statement.
DbError DataView::staleError(const QVariant &key, bool removing) const
{
    abandonLevel(m_db);
    bool exists = true;
    try {
        exists = rowStored(key);
    } catch (const DbError &) {
    }
    const QString what = keyText(key);
    if (!exists)
        return DbError(tr("Запис таблиці %1 з кодом %2 видалено на іншому робочому місці. Перечитайте список.")
                           .arg(m_table, what),
                       DbError::Kind::StaleRow);
    if (removing)
        return DbError(tr("Запис таблиці %1 з кодом %2 змінено на іншому робочому місці після того, як його "
                          "було прочитано. Перечитайте його і повторіть видалення.")
                           .arg(m_table, what),
                       DbError::Kind::StaleRow);
    return DbError(tr("Запис таблиці %1 з кодом %2 змінено на іншому робочому місці, поки ви його редагували. "
                      "Перечитайте його і повторіть зміни.")
                       .arg(m_table, what),
                   DbError::Kind::StaleRow);
}

bool DataView::rowStored(const QVariant &key) const
{
    QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(m_table, m_keyField), {key});
    return q.next();
}

// Before an edit: a row whose stored stamp is no longer the one read (saved
// meanwhile, here or on another workstation) is read again, so that the edit
// starts from the row as stored.
void DataView::takeStoredRow()
{
    if (m_stampIndex < 0 || m_table.isEmpty() || m_row < 0 || m_row >= m_keys->size())
        return;
    // A row whose page is not read, not read alone either, is read now as stored.
    const QVariant key = m_keys->at(m_row);
    const bool paged = m_pages.contains(m_row / kPageSize);
    if (!paged && !aloneHolds(key)) {
        currentAlone();
        return;
    }
    const Row &shown = current();
    std::optional<Row> stored = storedRow(key);
    if (!stored || sameValue(stored->at(m_stampIndex), shown.value(m_stampIndex)))
        return;
    computeCalculated(*stored);
    keepInCache(m_row, *stored); // into its page, or as the row read alone
    emit rowChanged(m_row);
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
        QSqlQuery deletion = execQuery(m_db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, where), params);
        const bool none = deletion.numRowsAffected() == 0;
        deletion.finish();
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
        return v.toString().startsWith(wanted.toString(), Qt::CaseInsensitive);
    if (options & CaseInsensitive)
        return v.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0;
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
                params << value.toString();
            } else {
                test = column + QLatin1String(" = ?");
                params << value;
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

// ---- display formats -----------------------------------------------------------

QString DataView::formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return QString();
    if (format.isEmpty()) {
        switch (value.typeId()) {
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QDateTime: {
            // The date alone when the time of day is midnight.
            const QDateTime dt = value.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                            : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return value.toString();
        }
    }
    if (isDateFormat(format)) {
        const QDateTime dt = asDateTime(value);
        return dt.isValid() ? dt.toString(qtDateFormat(format)) : value.toString();
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    return formatNumber(number, format);
}
