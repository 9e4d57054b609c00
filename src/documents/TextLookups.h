#pragma once
// Reading what the document editors look up while the user types: rows by
// key, records whose name or code equals a text regardless of letter case,
// and the first names that start with a typed text. The equality and prefix
// lookups go through the plain index of the column: they ask for the few
// letter-case forms a typed text can have in the table (as typed, lower,
// upper, first letter and every word capitalised) and keep the rows that
// really match, so that a list of sixty thousand people is never scanned.
// Values always travel as statement parameters.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

class Server;

namespace TextLookups {

// The letter-case forms of a text that the lookups ask for, each once.
QStringList caseVariants(const QString &text);

// Rows of a statement, each a map of its columns by lower-case name.
QList<QVariantMap> readRows(const Server &server, const QSqlDatabase &db, const QString &sql,
                            const QVariantList &params = {});
std::optional<QVariantMap> readRow(const Server &server, const QSqlDatabase &db, const QString &sql,
                                   const QVariantList &params = {});

// The key of the first record (in `order`) whose `column` equals `text`,
// letter case ignored; null when there is none or the text is blank.
QVariant keyWithText(const Server &server, const QSqlDatabase &db, const QString &table, const QString &key,
                     const QString &column, const QString &text, const QString &order);

// The trimmed values of `column` that start with `typed` (letter case
// ignored), the first `limit` of them in the Ukrainian alphabet. Where the
// server sorts by the Ukrainian collation this is one range of the name
// index in that order; elsewhere every case form is one index range read
// with the limit, all in one statement.
QStringList startingWith(const Server &server, const QSqlDatabase &db, const QString &table, const QString &column,
                         const QString &typed, int limit);

// The statement startingWith runs and its parameters (for the benchmark).
QString startingWithSql(const QString &table, const QString &column, const QString &typed, int limit,
                        QVariantList *params, bool collated);

} // namespace TextLookups
