#pragma once
// The statements a report template runs (QuerySQL) only read: each is one
// statement that starts as a query does (SELECT, WITH, VALUES) and runs where
// it cannot write: in a read-only transaction of a session of its own on the
// shared server, ended with a rollback; with writing switched off on the
// embedded database. On the shared server dates written as text in the
// statement are read day-month-year ('01.12.2025' is the 1st of December);
// the embedded database compares dates as ISO text, so statements meant for
// both write them as '2025-12-01' (the script function SqlDate gives that).

#include <QSqlDatabase>
#include <QString>

class Server;

namespace report {

// Whether `sql` is one statement that reads: outside quotes and comments no
// second statement after a semicolon, and its first word SELECT, WITH or
// VALUES (an opening parenthesis may come first).
bool isReadStatement(const QString &sql, bool postgres);

// The connection for template statements: on the shared server one beside
// `db`, opened on first use and closed with the object; on the embedded
// database `db` itself while writing is switched off.
class TemplateConnection {
public:
    TemplateConnection(const Server &server, const QSqlDatabase &db);
    ~TemplateConnection();
    TemplateConnection(const TemplateConnection &) = delete;
    TemplateConnection &operator=(const TemplateConnection &) = delete;

    // The connection; throws DbError when it cannot be opened.
    QSqlDatabase connection();
    // Starts a statement's run (the read-only transaction and the date style
    // on the shared server, writing switched off on the embedded one) and
    // ends it (rollback). Throw DbError.
    void begin();
    void end();

private:
    const Server &m_server;
    QString m_name;
    QSqlDatabase m_db;
    bool m_open = false;
};

} // namespace report
