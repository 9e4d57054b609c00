#pragma once
// Setting up a PostgreSQL server for an office: the database `dax` (UTF-8,
// sorted in the Ukrainian alphabet), closed to everyone but its users, the
// three database roles, the office's first owner login and the program's
// tables. Every step looks first and acts only on what is missing, so that
// running it again changes nothing and says so.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

struct ServerSetupRequest {
    QString server;        // host[:port]
    QString adminUser;     // a login of the server that may create databases and roles
    QString adminPassword;
    QString ownerLogin;    // the office's first owner login (kept in lower case)
    QString ownerPassword;
    QString ownerName;     // the user's full name for the program's list of users
    QString database = QStringLiteral("dax");
    QString workFolder;    // the installation with its Sql/ scripts
};

struct ServerSetupResult {
    // What was done, one line each, in the order done; empty when the server
    // was set up already and nothing changed.
    QStringList changes;
    bool changed() const { return !changes.isEmpty(); }
};

class ServerSetup {
public:
    using Report = std::function<void(const QString &)>;

    // Runs the set-up; `report` hears each step as it starts. Throws DbError
    // with a text in words (which step, which server, which login).
    static ServerSetupResult run(const ServerSetupRequest &request, const Report &report = {});

    // Makes `login` an active user of group 1 (the administrators) in the
    // program's users when it is not one of them yet; true when added. Used
    // after the office's data came onto the server, whose users then are
    // those of the embedded file.
    static bool ensureAdministrator(const QSqlDatabase &db, const QString &login, const QString &name = QString());

    // Drops the office's database `request.database` (with no connection
    // open on it) and the roles of its groups, as the server's administrator
    // (`adminUser`, `adminPassword`), then the group roles of any other
    // database that is gone. The logins stay: they may serve other
    // databases. Throws DbError in words.
    static ServerSetupResult dropDatabase(const ServerSetupRequest &request, const Report &report = {});

    // On a connection of the server's administrator: drops the roles that
    // the program made for the groups of a database that the server no
    // longer has (its "<database>_group_<n>"), one line of `result` each;
    // a role that cannot be dropped is said so and left.
    static void dropOrphanGroupRoles(const QSqlDatabase &db, ServerSetupResult &result);

    // The text that sums up a result for the person who ran it.
    static QString summary(const ServerSetupRequest &request, const ServerSetupResult &result);
};
