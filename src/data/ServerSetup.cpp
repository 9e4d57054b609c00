/*
 * Prepares a PostgreSQL server for the program, and removes a program database from one. The
 * set-up works in two sessions: the server's administrator, connected to the server's own
 * database, makes the database, the roles and the owner login; then that owner login, connected to
 * the new database, makes the tables, the rights and the first administrator. The second session
 * depends on the login, role membership and ownership that the first leaves behind. Steps look at
 * the server before changing it, and changes are collected as lines in ServerSetupResult, so a
 * repeated run reports just what it had to add.
 */
#include "ServerSetup.h"

#include "Connection.h"
#include "DbError.h"
#include "GroupRights.h"
#include "Server.h"
#include "Structure.h"
#include "base/WorkstationSettings.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {

// Gives the free functions and the helper classes here the same translation context as
// ServerSetup; the context string must match the one in the translation files, or the Ukrainian
// source text is shown as it stands.
QString tr(const char *text)
{
    return QCoreApplication::translate("ServerSetup", text);
}

// Runs a statement built by the server's own quoting of names (%I) and
// values (%L): nothing given reaches the statement's text otherwise.
void runFormatted(const QSqlDatabase &db, const QString &pattern, const QVariantList &values)
{
    // One placeholder for each value after the pattern's own: for "GRANT %I TO %I" with two names
    // the query becomes "SELECT format(?, ?::text, ?::text)". The cast gives format() a definite
    // type for the parameter.
    QString placeholders;
    for (qsizetype i = 0; i < values.size(); ++i)
        placeholders += QStringLiteral(", ?::text");
    QSqlQuery q = execQuery(db, QStringLiteral("SELECT format(?") + placeholders + u')', QVariantList{pattern} + values);
    q.next();
    const QString sql = q.value(0).toString();
    q.finish();
    execQuery(db, sql);
}

// Answers whether the query finds anything; the columns selected do not matter. A statement that
// fails throws DbError, so false means that no row matched, not that the question could not be
// asked.
bool hasRow(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    return execQuery(db, sql, params).next();
}

// The objects of the database that the structure creation makes: tables,
// indexes, sequences, collations, triggers and extensions.
qint64 structureObjects(const QSqlDatabase &db)
{
    // Just the difference between two calls has a meaning. pg_class holds tables, indexes and
    // sequences alike, counted in the current schema, while extensions and triggers are counted
    // over the whole database. Internal triggers, which PostgreSQL makes for foreign keys, are
    // left out.
    QSqlQuery q = execQuery(db, QStringLiteral(
        "SELECT (SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "        WHERE n.nspname = current_schema()) "
        "     + (SELECT count(*) FROM pg_collation WHERE collnamespace = "
        "        (SELECT oid FROM pg_namespace WHERE nspname = current_schema())) "
        "     + (SELECT count(*) FROM pg_extension) "
        "     + (SELECT count(*) FROM pg_trigger WHERE NOT tgisinternal)"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

// A refusal already in words, passed on as it is.
class Worded : public DbError {
public:
    using DbError::DbError;
};

// Carries the two kinds of message of one run: start() announces work that is about to begin,
// done() records a change that has been made. It holds references, so the report and the result
// must outlive it.
class Step {
public:
    Step(const ServerSetup::Report &report, ServerSetupResult &result) : m_report(report), m_result(result) {}
    void start(const QString &text) const
    {
        // An empty report is allowed: the run then goes on without announcing its progress.
        if (m_report)
            m_report(text);
    }
    void done(const QString &text) const { m_result.changes << text; }

private:
    const ServerSetup::Report &m_report;
    ServerSetupResult &m_result;
};

// The server's administrator in the server's own database, connected under
// `name`; a refusal names the server and the login.
struct AdminConnection {
    // These settings hold the trimmed server and login, which the callers use again in their error
    // messages.
    ConnectionSettings settings;
    std::unique_ptr<Server> server;
    // A handle to the named connection. It has to be cleared or destroyed before
    // QSqlDatabase::removeDatabase is called with that name, since Qt expects no handle to be in
    // use by then.
    QSqlDatabase db;
};
// Opens the administrator's session for both run() and dropDatabase(). The caller owns the
// connection from here on and must close it and remove `name` on success and on failure.
AdminConnection connectAsAdmin(const ServerSetupRequest &rq, const QString &name, const Step &step)
{
    ConnectionSettings admin;
    admin.server = rq.server.trimmed();
    admin.user = rq.adminUser.trimmed();
    admin.password = rq.adminPassword;
    // The database being set up may not exist yet, and PostgreSQL refuses to drop the database a
    // session is connected to, so the session goes to another one.
    admin.database = QStringLiteral("postgres");
    AdminConnection c{admin, Server::create(admin), {}};
    step.start(tr("З'єднання з сервером %1").arg(admin.server));
    try {
        c.db = c.server->open(name);
    } catch (const DbError &) {
        throw DbError(tr("Не вдалося з'єднатися з сервером %1 як %2: сервер недоступний або ім'я чи пароль "
                         "адміністратора невірні.")
                          .arg(admin.server, admin.user));
    }
    return c;
}

} // namespace

// No transaction spans the set-up: PostgreSQL does not run CREATE DATABASE inside one. What was
// done before a failure therefore stays on the server, and the next run finds it by its checks and
// carries on. After a throw the caller gets no list of changes.
ServerSetupResult ServerSetup::run(const ServerSetupRequest &rq, const Report &report)
{
    ServerSetupResult result;
    const Step step(report, result);
    // Role names are quoted with their letter case kept, so "Office" and "office" would be two
    // different roles. Folding here makes the lookups, the created role and the later login agree
    // on one name.
    const QString owner = rq.ownerLogin.trimmed().toLower();
    if (Server::isLocal(rq.server))
        throw DbError(tr("Сервер не вказано: налаштувати можна сервер PostgreSQL, вказаний як ім'я або адреса "
                         "комп'ютера (з портом через двокрапку)."));
    if (rq.adminUser.trimmed().isEmpty() || owner.isEmpty())
        throw DbError(tr("Потрібні логін адміністратора сервера і логін власника бази даних."));
    // Needed even when the login exists already, because the second half of the set-up signs in
    // with it.
    if (rq.ownerPassword.isEmpty())
        throw DbError(tr("Логіну власника %1 потрібен пароль.").arg(owner));

    // ---- as the server's administrator, in the server's own database --------------
    const QString adminName = QStringLiteral("hox2-setup-admin");
    {
        // The block ends the life of `admin`, and with it the last handle to the connection,
        // before removeDatabase below is called.
        AdminConnection admin = connectAsAdmin(rq, adminName, step);
        QSqlDatabase &db = admin.db;
        // Completes the sentence of the error thrown in the catch below, so it must be set before
        // the step it describes; otherwise the message would blame the previous step.
        QString doing;
        try {
            doing = tr("перевірити права адміністратора %1").arg(admin.settings.user);
            // A superuser passes at once; another login needs both rights. One with CREATEDB but
            // without CREATEROLE gives false OR (true AND false), which is false, and is refused
            // before anything is changed.
            QSqlQuery may = execQuery(db, QStringLiteral(
                "SELECT rolsuper OR (rolcreatedb AND rolcreaterole) FROM pg_roles WHERE rolname = current_user"));
            if (!may.next() || !may.value(0).toBool())
                throw Worded(tr("Логін %1 не може створювати бази даних і ролі на сервері %2: потрібен "
                                 "адміністратор сервера.")
                                  .arg(admin.settings.user, admin.settings.server));
            may.finish();

            // Set up already for another owner: run again with a different
            // owner login, the set-up says what it would change and changes
            // nothing (the database is not handed over, no login is made).
            doing = tr("перевірити власника бази даних %1").arg(rq.database);
            // A row comes back when the database exists, belongs to a login other than `owner`,
            // and that login is a member of the program's owner role. A database whose owner is
            // not in that role gives no row: it passes here and is handed over further down.
            QSqlQuery current = execQuery(db, QStringLiteral(
                "SELECT r.rolname FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba "
                "WHERE d.datname = ? AND r.rolname <> ? AND EXISTS ("
                "  SELECT 1 FROM pg_auth_members am JOIN pg_roles o ON o.oid = am.roleid "
                "  WHERE o.rolname = ? AND am.member = r.oid)"),
                {rq.database, owner, Server::roleName(Server::Role::Owner)});
            if (current.next()) {
                const QString was = current.value(0).toString();
                current.finish();
                // Looked up just for the wording: the refusal mentions creating the login when it
                // does not exist yet.
                const bool loginExists = hasRow(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {owner});
                QStringList would;
                if (!loginExists)
                    would << tr("створило б логін %1").arg(owner);
                would << tr("передало б базу даних %1 від %2 логіну %3").arg(rq.database, was, owner);
                throw Worded(tr("База даних %1 на сервері %2 уже налаштована, її власник — %3. Налаштування з "
                                "власником %4 %5. Нічого не змінено. Запустіть налаштування з власником %3, "
                                "а нового адміністратора програми додайте в її вікні користувачів.")
                                 .arg(rq.database, admin.settings.server, was, owner, would.join(QStringLiteral(", "))));
            }
            current.finish();

            doing = tr("створити базу даних %1").arg(rq.database);
            // CREATE DATABASE has no IF NOT EXISTS, hence the lookup. A database found here keeps
            // the encoding and the letter order it was made with.
            if (!hasRow(db, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {rq.database})) {
                step.start(tr("Створення бази даних %1").arg(rq.database));
                // The Ukrainian alphabet from ICU; else the system's Ukrainian
                // locale; else the server's own order (the lists still sort by
                // the collation "ukrainian" that the structure makes).
                const QString base = QStringLiteral("CREATE DATABASE %I WITH TEMPLATE template0 ENCODING 'UTF8'");
                // Keeps the label of the variant that worked, for the report. The statement copies
                // template0 because PostgreSQL accepts an encoding or locale different from the
                // template's with that template.
                QString how;
                // The variants are tried in order until one succeeds. On a server without ICU
                // support the first throws, the second is tried, and if it works `how` becomes
                // "uk_UA.UTF-8". No transaction is open, so a failed attempt does not spoil the
                // next.
                for (const auto &[tail, what] :
                     {std::pair{QStringLiteral(" LOCALE_PROVIDER icu ICU_LOCALE 'uk-UA'"), tr("ICU uk-UA")},
                      std::pair{QStringLiteral(" LC_COLLATE 'uk_UA.UTF-8' LC_CTYPE 'uk_UA.UTF-8'"), tr("uk_UA.UTF-8")},
                      std::pair{QString(), tr("порядок сервера")}}) {
                    try {
                        runFormatted(db, base + tail, {rq.database});
                        how = what;
                        break;
                    } catch (const DbError &) {
                        // The empty tail marks the last variant: with nothing left to try, its
                        // error goes on to the outer catch.
                        if (tail.isEmpty())
                            throw;
                    }
                }
                step.done(tr("Створено базу даних %1 (UTF-8, порядок літер: %2)").arg(rq.database, how));
            }

            doing = tr("створити ролі бази даних");
            // Roles belong to the whole server, not to one database, so they may be there already
            // from setting up another database. They cannot log in themselves; logins get their
            // rights through membership.
            for (const Server::Role role : {Server::Role::Owner, Server::Role::Reader, Server::Role::Writer}) {
                const QString name = Server::roleName(role);
                if (!hasRow(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {name})) {
                    try {
                        runFormatted(db, QStringLiteral("CREATE ROLE %I NOLOGIN"), {name});
                        step.done(tr("Створено роль %1").arg(name));
                    } catch (const DbError &) {
                        // another set-up on this server made it meanwhile
                        if (!hasRow(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {name}))
                            throw;
                    }
                }
            }

            doing = tr("створити логін %1").arg(owner);
            // Three outcomes: no such role, so it is created with the given password; a role
            // lacking LOGIN or CREATEROLE, which is altered; or one with both, left as it is. The
            // password of an existing role is not touched, so a different one comes to light when
            // the owner signs in below.
            QSqlQuery login = execQuery(db, QStringLiteral("SELECT rolcreaterole, rolcanlogin FROM pg_roles WHERE rolname = ?"),
                                        {owner});
            if (!login.next()) {
                login.finish();
                step.start(tr("Створення логіну %1").arg(owner));
                runFormatted(db, QStringLiteral("CREATE ROLE %I LOGIN CREATEROLE PASSWORD %L"), {owner, rq.ownerPassword});
                step.done(tr("Створено логін власника %1").arg(owner));
            } else if (!login.value(0).toBool() || !login.value(1).toBool()) {
                login.finish();
                // The office's administrator makes the logins of its users.
                runFormatted(db, QStringLiteral("ALTER ROLE %I LOGIN CREATEROLE"), {owner});
                step.done(tr("Логіну %1 дозволено вхід і створення логінів").arg(owner));
            }
            login.finish();
            // This membership is also what the owner check near the start of a later run looks
            // for, to recognise a database that is already set up. Testing it first keeps a
            // needless grant out of the list of changes.
            if (!hasRow(db, QStringLiteral(
                    "SELECT 1 FROM pg_auth_members am JOIN pg_roles r ON r.oid = am.roleid "
                    "JOIN pg_roles m ON m.oid = am.member WHERE r.rolname = ? AND m.rolname = ?"),
                        {Server::roleName(Server::Role::Owner), owner})) {
                runFormatted(db, QStringLiteral("GRANT %I TO %I"), {Server::roleName(Server::Role::Owner), owner});
                step.done(tr("Логін %1 додано до ролі %2").arg(owner, Server::roleName(Server::Role::Owner)));
            }

            // The owner login owns the database: it makes the tables, lets
            // the office's users in and gives them their roles.
            doing = tr("передати базу даних %1 логіну %2").arg(rq.database, owner);
            // A database made above belongs to the administrator until this point. The transfer
            // has to wait for the login, which must exist to become the owner.
            if (!hasRow(db, QStringLiteral("SELECT 1 FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba "
                                           "WHERE d.datname = ? AND r.rolname = ?"),
                        {rq.database, owner})) {
                runFormatted(db, QStringLiteral("ALTER DATABASE %I OWNER TO %I"), {rq.database, owner});
                step.done(tr("Власник бази даних %1: %2").arg(rq.database, owner));
            }

            doing = tr("закрити базу даних %1 для сторонніх").arg(rq.database);
            // A database whose rights were never changed has a null datacl, so acldefault supplies
            // the built-in rights, which let PUBLIC (grantee 0) connect. A new database thus gives
            // a row and is closed; on the next run datacl is filled in without that right, no row
            // comes back, and nothing is reported.
            if (hasRow(db, QStringLiteral("SELECT 1 FROM pg_database d, aclexplode(coalesce(d.datacl, acldefault('d', d.datdba))) a "
                                          "WHERE d.datname = ? AND a.grantee = 0 AND a.privilege_type = 'CONNECT'"),
                       {rq.database})) {
                runFormatted(db, QStringLiteral("REVOKE CONNECT, TEMPORARY ON DATABASE %I FROM PUBLIC"), {rq.database});
                step.done(tr("До бази даних %1 з'єднуються лише її користувачі").arg(rq.database));
            }

            // The groups' roles of databases dropped without the program.
            doing = tr("видалити ролі груп баз даних, яких немає");
            // Has to run in the administrator's session. A role that cannot be dropped becomes a
            // line of the result and does not stop the set-up; failing to read the list does.
            dropOrphanGroupRoles(db, result);
        } catch (const DbError &e) {
            // The queries of the try block are already destroyed here. `db` refers to admin.db, so
            // assigning an empty handle releases the connection while `admin` itself still exists,
            // as removeDatabase requires.
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(adminName);
            // A refusal made above already explains itself and is rethrown unchanged. Other errors
            // are replaced by a sentence built from `doing`.
            if (dynamic_cast<const Worded *>(&e))
                throw;
            throw DbError(tr("Не вдалося %1 на сервері %2.").arg(doing, admin.settings.server));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(adminName);

    // ---- as the owner login, in the office's database ----------------------------
    ConnectionSettings office;
    // From here the owner login does the work, so that the tables it makes belong to it and not to
    // the server's administrator.
    office.server = rq.server.trimmed();
    office.user = owner;
    office.password = rq.ownerPassword;
    office.database = rq.database;
    Connection connection(QStringLiteral("hox2-setup-"));
    try {
        connection.open(office);
    } catch (const DbError &) {
        throw DbError(tr("Логін %1 не з'єднався з базою даних %2 на сервері %3: цей логін уже був на сервері з "
                         "іншим паролем. Вкажіть його пароль.")
                          .arg(owner, rq.database, rq.server.trimmed()));
    }
    try {
        const QSqlDatabase db = connection.oleDb();
        step.start(tr("Створення структури бази даних %1").arg(rq.database));
        // Must be taken before createAll: the comparison with the count afterwards is the evidence
        // that something was created.
        const qint64 before = structureObjects(db);
        Structure(connection, rq.workFolder).createAll(QString());
        // The three roles' rights on the tables, now and for tables made later.
        connection.server().grantDatabaseAccess(db, owner);
        // With 5 objects before and 90 after, the tables are reported as created; with 90 both
        // times nothing is. GroupRights::repair stands on the left of && below so that it runs in
        // either case, while its correction is reported just for a structure that was already
        // there.
        const bool made = structureObjects(db) != before;
        if (made)
            step.done(tr("Створено таблиці програми в базі даних %1").arg(rq.database));
        // What each group may write, checked and put right.
        if (GroupRights::repair(connection.server(), db, rq.workFolder) && !made)
            step.done(tr("Права груп користувачів у базі даних %1 виправлено за їхніми правилами").arg(rq.database));

        // The owner is the program's first administrator.
        if (ensureAdministrator(db, owner, rq.ownerName))
            step.done(tr("Логін %1 внесено до користувачів програми як адміністратора").arg(owner));
    } catch (const DbError &) {
        connection.close();
        throw DbError(tr("Не вдалося створити структуру бази даних %1 на сервері %2 від імені %3. Перевірте, "
                         "що папка Sql програми на місці, і запустіть налаштування ще раз.")
                          .arg(rq.database, rq.server.trimmed(), owner));
    }
    connection.close();
    return result;
}

// The roles of groups of databases that the server does not have: a role
// the program made (no login, named "<database>_group_<n>" and marked as
// the program's group of that database) whose database is gone. A role of
// another program that only looks alike is no part of it.
static const char kOrphanGroupRoles[] =
    "SELECT rolname, db FROM (SELECT r.rolname, substring(r.rolname FROM '^(.+)_group_[0-9]{1,9}$') AS db, "
    "  shobj_description(r.oid, 'pg_authid') AS mark FROM pg_roles r "
    "  WHERE r.rolname ~ '^.+_group_[0-9]{1,9}$' AND NOT r.rolcanlogin AND NOT r.rolsuper) g "
    "WHERE mark = 'hox2 group of database ' || db "
    "AND NOT EXISTS (SELECT 1 FROM pg_database d WHERE d.datname = g.db) "
    "ORDER BY rolname";

// Shared by run() and dropDatabase(). By the query above, "dax_group_3" belongs to database "dax":
// it is picked when it cannot log in, its comment reads "hox2 group of database dax" and no
// database "dax" exists. "dax_group_2_group_5" belongs to "dax_group_2", as the last suffix
// counts.
void ServerSetup::dropOrphanGroupRoles(const QSqlDatabase &db, ServerSetupResult &result)
{
    QList<QPair<QString, QString>> orphans;
    {
        // The list is read to its end and the query destroyed before the first DROP ROLE goes out
        // on the same connection.
        QSqlQuery q = execQuery(db, QString::fromLatin1(kOrphanGroupRoles));
        while (q.next())
            orphans.append({q.value(0).toString(), q.value(1).toString()});
    }
    for (const auto &[role, database] : orphans) {
        // The try is inside the loop so that one refused role does not keep the others from being
        // dropped. PostgreSQL refuses DROP ROLE while the role still owns something or holds
        // rights in a database of the server.
        try {
            runFormatted(db, QStringLiteral("DROP ROLE %I"), {role});
            result.changes << tr("Видалено роль групи %1: бази даних %2 на сервері немає").arg(role, database);
        } catch (const DbError &) {
            result.changes << tr("Роль групи %1 не видалено: бази даних %2 немає, але роль ще має права в іншій "
                                 "базі даних сервера").arg(role, database);
        }
    }
}

// Drops the database with its data, then the group roles left without a database. The three shared
// roles and the owner login stay, since other databases on the server may use them. A database
// that does not exist is no error: the group roles are still cleaned up.
ServerSetupResult ServerSetup::dropDatabase(const ServerSetupRequest &rq, const Report &report)
{
    ServerSetupResult result;
    const Step step(report, result);
    if (Server::isLocal(rq.server))
        throw DbError(tr("Сервер не вказано: видалити можна базу даних сервера PostgreSQL, вказаного як ім'я або "
                         "адреса комп'ютера (з портом через двокрапку)."));
    if (rq.adminUser.trimmed().isEmpty() || rq.database.trimmed().isEmpty())
        throw DbError(tr("Потрібні логін адміністратора сервера і назва бази даних."));
    // Checked before connecting. The test on "template" is by prefix, so besides template0 and
    // template1 a name such as "templates_old" is refused too.
    if (rq.database == QLatin1String("postgres") || rq.database.startsWith(QLatin1String("template")))
        throw DbError(tr("База даних %1 належить самому серверу: її не видаляють.").arg(rq.database));
    const QString name = QStringLiteral("hox2-drop-admin");
    AdminConnection admin = connectAsAdmin(rq, name, step);
    QSqlDatabase &db = admin.db;
    QString doing = tr("видалити базу даних %1").arg(rq.database);
    try {
        if (hasRow(db, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"), {rq.database})) {
            // PostgreSQL does not drop a database with open sessions, so they are counted first to
            // give a clear refusal. The administrator's own session is in another database and is
            // not counted. A session that opens after the count makes the DROP itself fail, which
            // ends in the general message below.
            QSqlQuery open = execQuery(db, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ?"),
                                       {rq.database});
            const int connections = open.next() ? open.value(0).toInt() : 0;
            open.finish();
            if (connections > 0)
                throw Worded(tr("Базу даних %1 не видалено: з нею зараз з'єднано робочих місць: %2. Закрийте на них "
                                "програму й повторіть. Нічого не змінено.")
                                 .arg(rq.database)
                                 .arg(connections));
            step.start(tr("Видалення бази даних %1").arg(rq.database));
            runFormatted(db, QStringLiteral("DROP DATABASE %I"), {rq.database});
            step.done(tr("Видалено базу даних %1").arg(rq.database));
        }
        // Has to follow the drop: while the database is still listed in pg_database, its group
        // roles do not count as orphans.
        doing = tr("видалити ролі груп бази даних %1").arg(rq.database);
        dropOrphanGroupRoles(db, result);
    } catch (const DbError &e) {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        if (dynamic_cast<const Worded *>(&e))
            throw;
        throw DbError(tr("Не вдалося %1 на сервері %2.").arg(doing, admin.settings.server));
    }
    db.close();
    // `admin` lives until the function returns, so its handle is emptied by hand before the
    // connection's name is removed.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
    return result;
}

// Makes sure that `login` has an administrator's row in Access, and returns true when it had to
// write one or change it. Needs the tables, so run() calls it after the structure is made.
bool ServerSetup::ensureAdministrator(const QSqlDatabase &db, const QString &login, const QString &name)
{
    const QString lower = login.trimmed().toLower();
    // Compared in lower case on both sides, so a row stored as "Office" is found for "office" and
    // no second one is inserted.
    QSqlQuery q = execQuery(db, QStringLiteral("SELECT ID_Access, ID_Role, ID_Status FROM Access WHERE lower(Login) = ?"), {lower});
    if (q.next()) {
        // Read before finish(), which gives up the row.
        const QVariant id = q.value(0);
        // Both values must be 1. A null reads as 0 through toInt(), so such a row counts as no
        // administrator and is updated.
        const bool administrator = q.value(1).toInt() == 1 && q.value(2).toInt() == 1;
        q.finish();
        if (administrator)
            return false;
        // Changes the role, the status and the edit date; the login and the name in the row stay
        // as they were.
        execQuery(db, QStringLiteral("UPDATE Access SET ID_Role = 1, ID_Status = 1, DateEdit = LOCALTIMESTAMP(3) "
                                     "WHERE ID_Access = ?"), {id});
        return true;
    }
    q.finish();
    // The login is stored in lower case, as it is on the server. A name that is empty or just
    // spaces is replaced by the login.
    execQuery(db, QStringLiteral("INSERT INTO Access (ID_Status, ID_Role, Login, Name, DateCreate, DateEdit) "
                                 "VALUES (1, 1, ?, ?, LOCALTIMESTAMP(3), LOCALTIMESTAMP(3))"),
              {lower, name.trimmed().isEmpty() ? lower : name.trimmed()});
    return true;
}

// Puts the outcome of a set-up into words without asking the server: one sentence when nothing
// changed, otherwise a heading and the recorded changes, one to a line, in the order they were
// made.
QString ServerSetup::summary(const ServerSetupRequest &rq, const ServerSetupResult &result)
{
    if (!result.changed())
        return tr("Нічого не змінено: сервер %1 уже налаштовано (база даних %2, логін %3).")
            .arg(rq.server.trimmed(), rq.database, rq.ownerLogin.trimmed().toLower());
    return tr("Сервер %1 налаштовано:\n").arg(rq.server.trimmed()) + result.changes.join(u'\n');
}
