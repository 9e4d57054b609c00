#pragma once
// Statements kept prepared on the embedded database while a transaction is
// open on their connection, one set per connection and statement text: a
// save or an import that runs the same few statements thousands of times
// has each parsed once. A statement handed out is its holder's alone until
// the holder lets it go (a second use of the same text meanwhile gets a
// statement of its own); then it is reset, so that it holds no rows, and
// waits for the next use. The end of the transaction lets every one go.

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace StatementCache {

// The statement `sql` executed with `params` on `db`, taken from the
// connection's kept statements or prepared and kept. False in `ok` (and
// the query holding the error) when it failed to prepare or run.
QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params, bool *ok);
// Lets go of every statement kept on the connection.
void drop(const QSqlDatabase &db);
// How many statements are kept on the connection, and how many times one was
// prepared for it (for the tests and benchmarks).
int kept(const QSqlDatabase &db);
qint64 prepared(const QSqlDatabase &db);

} // namespace StatementCache
