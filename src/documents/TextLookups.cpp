/*
 * Finds records by typed text without regard to letter case, while leaving the server plain
 * comparisons an index can serve. Typed text is expanded into its case forms, which become
 * parameters of one statement, and the rows that come back are compared again here. Table, column
 * and order names are pasted into the SQL, so they must come from code and not from input.
 */
#include "documents/TextLookups.h"

#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "data/SqliteFunctions.h"

#include <QCollator>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <memory>

namespace TextLookups {

namespace {

QString capitalised(const QString &text)
{
    QString out = text.toLower();
    if (!out.isEmpty())
        out[0] = out.at(0).toUpper();
    return out;
}

// A letter after an apostrophe stays small, since the apostrophe belongs to the word, while one
// after a hyphen or space is raised: "івано-франківськ" becomes "Івано-Франківськ".
QString wordsCapitalised(const QString &text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar &c : out) {
        if (start && c.isLetter())
            c = c.toUpper();
        start = !c.isLetter() && c != u'\'' && c != u'`' && c != QChar(0x2019);
    }
    return out;
}

// The first text after every text that starts with `prefix`.
QString pastPrefix(const QString &prefix)
{
    // Raises the last character by one for use as an exclusive upper bound: "Іва" gives "Івб". The
    // prefix must not be empty, as there would be no last character.
    QString out = prefix;
    out[out.size() - 1] = QChar(char16_t(out.at(out.size() - 1).unicode() + 1));
    return out;
}

} // namespace

QStringList caseVariants(const QString &text)
{
    QStringList out;
    // The typed form stays first and repeats are dropped: "іван" gives "іван", "Іван" and "ІВАН",
    // so three forms and not five.
    for (const QString &v : {text, capitalised(text), wordsCapitalised(text), text.toUpper(), text.toLower()})
        if (!out.contains(v))
            out << v;
    return out;
}

QList<QVariantMap> readRows(const Server &server, const QSqlDatabase &db, const QString &sql,
                            const QVariantList &params)
{
    QList<QVariantMap> rows;
    for (const QSqlRecord &rec : readRecords(db, server.translate(sql), params)) {
        QVariantMap row;
        // Servers differ in the case of the column names they return, so callers must look values
        // up by lower-case name. Of two columns with the same name the later one stays.
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), rec.value(i));
        rows << row;
    }
    return rows;
}

std::optional<QVariantMap> readRow(const Server &server, const QSqlDatabase &db, const QString &sql,
                                   const QVariantList &params)
{
    const QList<QVariantMap> rows = readRows(server, db, sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QVariant keyWithText(const Server &server, const QSqlDatabase &db, const QString &table, const QString &key,
                     const QString &column, const QString &typed, const QString &order)
{
    const QString text = SqlHelpers::searchable(typed);
    if (text.trimmed().isEmpty())
        return QVariant();
    const QStringList variants = caseVariants(text);
    QStringList marks;
    QVariantList params;
    for (const QString &v : variants) {
        marks << QStringLiteral("?");
        params << v;
    }
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 IN (%4) ORDER BY %5")
                            .arg(key, column, table, marks.join(QLatin1String(", ")), order);
    // A server's own equality can be looser than this one, so each row is compared again; the
    // first that passes, in the asked order, gives the key.
    for (const QVariantMap &row : readRows(server, db, sql, params))
        if (row.value(column.toLower()).toString().compare(text, Qt::CaseInsensitive) == 0)
            return row.value(key.toLower());
    return QVariant();
}

QString startingWithSql(const QString &table, const QString &column, const QString &typed, int limit,
                        QVariantList *params, bool collated)
{
    if (collated) {
        // One range of the name index in the Ukrainian order: from the text
        // in lower case (letter case counts last, lower first) to the text
        // followed by the collation's greatest character.
        const QString ordered = QStringLiteral("%1 COLLATE %2").arg(column, QLatin1String(kTextCollation));
        *params << typed.toLower() << typed + QChar(0xFFFF);
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? AND %3 < ? ORDER BY %3 LIMIT %4")
            .arg(column, table, ordered)
            .arg(limit);
    }
    // Each case form gets its own range with its own limit, wrapped in a named subquery because a
    // bare ORDER BY with LIMIT is not accepted everywhere inside a UNION. Two parameters are
    // appended per form, in the order of the marks: "іван" makes three SELECTs and six parameters.
    QStringList parts;
    int n = 0;
    for (const QString &v : caseVariants(typed)) {
        parts << QStringLiteral("SELECT %1 FROM (SELECT %1 FROM %2 WHERE %1 >= ? AND %1 < ? ORDER BY %1 LIMIT %3) S%4")
                     .arg(column, table)
                     .arg(limit)
                     .arg(++n);
        *params << v << pastPrefix(v);
    }
    return parts.join(QLatin1String(" UNION ALL "));
}

QStringList startingWith(const Server &server, const QSqlDatabase &db, const QString &table, const QString &column,
                         const QString &asked, int limit)
{
    const QString typed = SqlHelpers::searchable(asked);
    // Also keeps an empty text away from pastPrefix.
    if (typed.isEmpty() || limit <= 0)
        return {};
    QVariantList params;
    const bool collated = server.hasTextCollation(db);
    const QString sql = startingWithSql(table, column, typed, limit, &params, collated);
    QSqlQuery q = execQuery(db, server.translate(sql), params);
    QStringList found;
    while (q.next()) {
        const QString value = q.value(0).toString();
        // The prefix is tested on the value as stored and only then trimmed, so a value with
        // leading spaces does not match.
        if (value.startsWith(typed, Qt::CaseInsensitive))
            found << value.trimmed();
    }
    q.finish();
    if (!collated) {
        // Byte order on the server: the few case forms' ranges merged and put
        // in the Ukrainian alphabet, as the lists show names.
        const std::unique_ptr<QCollator> collator(SqliteFunctions::ukrainianCollator());
        std::stable_sort(found.begin(), found.end(),
                         [&](const QString &a, const QString &b) { return collator->compare(a, b) < 0; });
    }
    // A name that several people share is offered once.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // The cut comes after merging and sorting: with a limit of 10, three case forms can bring 30
    // names, and cutting earlier would favour the first form over the alphabet.
    if (found.size() > limit)
        found.resize(limit);
    return found;
}

} // namespace TextLookups
