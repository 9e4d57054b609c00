// The shared server: PostgreSQL. Logins are the server's own roles; the three
// database roles are roles of the cluster with privileges in the database.
// Names and passwords reach statements only through the server's own quoting
// (format() with %I and %L over bound parameters).

#include "DbError.h"
#include "Server.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>

namespace {

// SQL Server's names for the server's data types.
QString typeName(const QString &pgType)
{
    // The keys are spelled as information_schema.columns gives them in data_type. Both timestamp
    // types fold into "datetime", so a mapped name cannot be turned back into the exact server
    // type.
    static const QHash<QString, QString> names = {
        {QStringLiteral("character varying"), QStringLiteral("varchar")},
        {QStringLiteral("character"), QStringLiteral("char")},
        {QStringLiteral("integer"), QStringLiteral("int")},
        {QStringLiteral("double precision"), QStringLiteral("float")},
        {QStringLiteral("timestamp without time zone"), QStringLiteral("datetime")},
        {QStringLiteral("timestamp with time zone"), QStringLiteral("datetime")},
        {QStringLiteral("boolean"), QStringLiteral("bit")},
        {QStringLiteral("bytea"), QStringLiteral("image")},
    };
    // A type without an entry keeps its own name: "numeric" stays "numeric".
    return names.value(pgType, pgType);
}

// What went wrong when a connection could not be made, in words, instead
// of the client library's text.
QString openError(const QString &raw, const QString &user, const QString &host, const QString &database)
{
    // The search ignores case and covers the whole driver text; the first test that fits decides
    // the message.
    const auto has = [&raw](const char *text) { return raw.contains(QLatin1String(text), Qt::CaseInsensitive); };
    if (has("password authentication failed") || has("no password supplied") || has("role \""))
        return QCoreApplication::translate("Server", "Не вдалося увійти на сервер %2: невірне ім'я користувача «%1» "
                                                     "або пароль.")
            .arg(user, host);
    if (has("database \""))
        return QCoreApplication::translate("Server", "На сервері %1 немає бази даних «%2».").arg(host, database);
    if (has("SSL") || has("certificate") || has("root cert"))
        return QCoreApplication::translate("Server", "Не вдалося встановити захищене з'єднання (TLS) з сервером %1: "
                                                     "сервер не приймає TLS, або його сертифікат не підписано "
                                                     "вказаним файлом центру сертифікації, або ім'я сервера не "
                                                     "збігається з сертифікатом.")
            .arg(host);
    if (has("permission denied") || has("not permitted"))
        return QCoreApplication::translate("Server", "Користувачеві «%1» не дозволено з'єднуватися з базою даних «%2».")
            .arg(user, database);
    // A text that fits none of the tests above is reported as a server that cannot be reached.
    return QCoreApplication::translate("Server", "Сервер %1 не відповідає. Перевірте назву сервера в параметрах "
                                                 "і чи він запущений.")
        .arg(host);
}

// The server interface over Qt's QPSQL driver. Apart from openAs(), which makes a connection, the
// methods work on the one passed in, so the caller decides which login and which transaction a
// statement runs under. Ordinary values are bound through execQuery(); statements about roles and
// rights that carry names or passwords go through run().
class PostgresServer final : public Server {
public:
    explicit PostgresServer(ConnectionSettings s) : Server(Kind::Postgres, std::move(s)) {}

    QSqlDatabase openAs(const QString &name, const QString &user, const QString &password) const override
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        QString host = m_settings.server.trimmed();
        int port = 5432;
        const qsizetype colon = host.lastIndexOf(u':');
        // The server setting may carry a port: "db1:5433" gives host "db1" and port 5433, while
        // "db1" keeps 5432. A value ending in "]" is left whole, because its last colon belongs to
        // an IPv6 address.
        if (colon > 0 && !host.endsWith(u']')) {
            port = host.mid(colon + 1).toInt();
            host.truncate(colon);
        }
        db.setHostName(host);
        db.setPort(port);
        db.setDatabaseName(m_settings.database);
        db.setUserName(user);
        db.setPassword(password);
        // The timeout is in seconds and bounds the wait for a host that does not answer; the
        // application name labels the session in the server's list of activity.
        QString options = QStringLiteral("connect_timeout=10;application_name=hox2");
        // Asked with the bare host, after the port was cut off. An empty answer adds no sslmode,
        // which leaves libpq's own default in force.
        const QString ssl = sslModeFor(m_settings, host);
        if (!ssl.isEmpty())
            options += QStringLiteral(";sslmode=") + ssl;
        // The certificate file is passed only with verify-full, the mode that checks both the
        // signing authority and the host name.
        if (ssl == QLatin1String("verify-full") && !m_settings.sslRootCert.isEmpty()) {
            // A value of the connection string, quoted as libpq reads it.
            QString cert = m_settings.sslRootCert;
            if (cert.contains(u';'))
                throw DbError(QCoreApplication::translate("Server", "Шлях до файлу сертифіката «%1» містить «;»: "
                                                                    "оберіть файл в іншій папці.").arg(cert));
            // Backslashes are doubled before quotes are escaped; the other way round, the
            // backslash put before a quote would itself be doubled and the quote would end the
            // value. C:\ca\o'k.crt becomes C:\\ca\\o\'k.crt.
            cert.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
            options += QStringLiteral(";sslrootcert='") + cert + u'\'';
        }
        db.setConnectOptions(options);
        if (!db.open()) {
            const QString message = openError(db.lastError().text(), user, host, m_settings.database);
            // removeDatabase() wants no handle still using the connection, so the local one is
            // emptied first, after its error text was read. The name is then free for another
            // attempt.
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(message);
        }
        return db;
    }

    // Copies the statement piece by piece, changing the text between literals and passing the
    // literals through untouched: Name LIKE 'a LIKE b' becomes Name ILIKE 'a LIKE b'. The word
    // boundaries in the pattern keep an ILIKE already written from being matched again.
    QString translate(const QString &sql) const override
    {
        // Outside quoted literals, LIKE becomes the case-blind ILIKE.
        static const QRegularExpression like(QStringLiteral("\\bLIKE\\b"), QRegularExpression::CaseInsensitiveOption);
        QString out;
        qsizetype start = 0;
        while (start < sql.size()) {
            const qsizetype quote = sql.indexOf(u'\'', start);
            // With no quote left, the length -1 takes the whole rest of the statement.
            QString plain = sql.mid(start, quote < 0 ? -1 : quote - start);
            plain.replace(like, QStringLiteral("ILIKE"));
            out += plain;
            if (quote < 0)
                break;
            qsizetype end = quote + 1;
            while (end < sql.size()) {
                if (sql.at(end) == u'\'') {
                    // A doubled quote is a quote inside the literal, not its end: in 'it''s' both
                    // are jumped over and the scan stops at the last one.
                    if (end + 1 < sql.size() && sql.at(end + 1) == u'\'') {
                        end += 2;
                        continue;
                    }
                    break;
                }
                ++end;
            }
            // For a literal that is not closed, end equals the size of the text: mid() takes what
            // there is, and start then lies past the end, so the loop stops.
            out += sql.mid(quote, end - quote + 1);
            start = end + 1;
        }
        return out;
    }

    bool tableExists(const QSqlDatabase &db, const QString &table) const override
    {
        // Only the current schema counts; a table of that name in another schema is not reported.
        return execQuery(db, QStringLiteral("SELECT 1 FROM information_schema.tables WHERE table_catalog = current_database() "
                                            "AND table_schema = current_schema() AND table_name ILIKE ?"),
                         {table})
            .next();
    }

    std::optional<ColumnInfo> column(const QSqlDatabase &db, const QString &table,
                                     const QString &column) const override
    {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT data_type, character_maximum_length FROM information_schema.columns "
                                                   "WHERE table_catalog = current_database() AND table_schema = current_schema() "
                                                   "AND table_name ILIKE ? AND column_name ILIKE ?"),
                                {table, column});
        if (!q.next())
            return std::nullopt;
        ColumnInfo info;
        info.dataType = typeName(q.value(0).toString());
        // The length is NULL for types declared without one, such as integer or text, and is then
        // given as -1; varchar(50) gives 50.
        info.maxLength = q.value(1).isNull() ? -1 : q.value(1).toInt();
        return info;
    }

    void alterColumn(const QSqlDatabase &db, const QString &table, const QString &column,
                     const QString &type) const override
    {
        static const QRegularExpression nullability(QStringLiteral("\\s+(NOT\\s+)?NULL\\s*$"),
                                                    QRegularExpression::CaseInsensitiveOption);
        // PostgreSQL sets type and nullability in separate clauses, so a trailing NULL or NOT NULL
        // is cut off the type. "varchar(50) NOT NULL" gives the type varchar(50) and SET NOT NULL;
        // "int NULL" gives int and DROP NOT NULL. With neither word the column keeps the
        // nullability it has.
        const auto m = nullability.match(type);
        const QString bare = m.hasMatch() ? type.left(m.capturedStart()) : type;
        QString sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(table, column, bare);
        // Added to the same ALTER TABLE, so that the type and the nullability change together or
        // not at all.
        if (m.hasMatch())
            sql += QStringLiteral(", ALTER COLUMN %1 %2 NOT NULL")
                       .arg(column, m.captured(1).isEmpty() ? QStringLiteral("DROP") : QStringLiteral("SET"));
        execQuery(db, sql);
    }

    // The server answers each statement of the script in turn: every answer
    // is looked at, so that one failing after others ran is not missed.
    void execBatch(const QSqlDatabase &db, const QString &script) const override
    {
        QSqlQuery q = execQuery(db, script);
        while (q.nextResult()) {
        }
        if (q.lastError().isValid()) {
            // Copied before the query is replaced, since the new, empty query no longer holds it.
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            throw statementFailed(db, error);
        }
    }

    QVariant insertedKey(const QSqlDatabase &db, QSqlQuery &, const QString &table,
                         const QString &keyColumn) const override
    {
        // currval() belongs to the session: it gives the number this connection last drew,
        // whatever others inserted since, so it must be asked on the connection that made the
        // insert. The column name is compared as written, and names created without quotes are
        // stored in lower case, hence toLower(). A column without a sequence gives a null value.
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT currval(pg_get_serial_sequence(?, ?))"),
                                {table.toLower(), keyColumn.toLower()});
        return q.next() ? q.value(0) : QVariant();
    }

    QStringList databaseUsers(const QSqlDatabase &db) const override
    {
        QStringList users;
        // The first half gives the owner, who needs no grant; UNION drops the duplicate when the
        // owner is also in the access list. A database whose rights were never changed has a NULL
        // list, which yields no rows, so only the owner comes back. Grants to PUBLIC match no role
        // and do not appear.
        QSqlQuery q = execQuery(db, QStringLiteral(
            "SELECT r.rolname FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba "
            "WHERE d.datname = current_database() "
            "UNION SELECT r.rolname FROM pg_database d, aclexplode(d.datacl) a "
            "JOIN pg_roles r ON r.oid = a.grantee "
            "WHERE d.datname = current_database() AND a.privilege_type = 'CONNECT' AND r.rolcanlogin "
            "ORDER BY 1"));
        while (q.next())
            users << q.value(0).toString();
        return users;
    }

    void createLogin(const QSqlDatabase &db, const QString &login, const QString &password) const override
    {
        run(db, QStringLiteral("CREATE ROLE %I LOGIN PASSWORD %L"), {login, password});
    }

    void grantDatabaseAccess(const QSqlDatabase &db, const QString &login) const override
    {
        // Run before access is granted, so the three roles exist by the time a login is put into
        // one. Table rights are not given here: they come with the membership that addRoleMember()
        // grants.
        ensureRoles(db);
        run(db, QStringLiteral("GRANT CONNECT, TEMPORARY ON DATABASE %I TO %I"), {currentDatabase(db), login});
        run(db, QStringLiteral("GRANT USAGE ON SCHEMA public TO %I"), {login});
    }

    void addRoleMember(const QSqlDatabase &db, Role role, const QString &login) const override
    {
        // GRANT fails on a role that does not exist. ensureRoles() can be repeated, so it is
        // called here too and does not rely on grantDatabaseAccess() having come first.
        ensureRoles(db);
        run(db, QStringLiteral("GRANT %I TO %I"), {roleName(role), login});
    }

    void dropRoleMember(const QSqlDatabase &db, Role role, const QString &login) const override
    {
        // Taking away a membership the login does not have brings a warning from PostgreSQL, not
        // an error.
        run(db, QStringLiteral("REVOKE %I FROM %I"), {roleName(role), login});
    }

    QStringList roleMembers(const QSqlDatabase &db, Role role) const override
    {
        QStringList names;
        // Direct members only: a login that belongs to the role through another role is not
        // listed. If the role does not exist, the list is empty.
        QSqlQuery q = execQuery(db, QStringLiteral(
            "SELECT m.rolname FROM pg_auth_members am JOIN pg_roles r ON r.oid = am.roleid "
            "JOIN pg_roles m ON m.oid = am.member WHERE r.rolname = ? ORDER BY 1"), {roleName(role)});
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    void changePassword(const QSqlDatabase &db, const QString &login, const QString &oldPassword,
                        const QString &newPassword) const override
    {
        QString error;
        // A given old password is proved by checkLogin() before anything changes. With an empty
        // one, the server's own rights alone decide whether this connection may alter the role.
        if (!oldPassword.isEmpty() && !checkLogin(login, oldPassword, &error))
            throw DbError(error);
        run(db, QStringLiteral("ALTER ROLE %I PASSWORD %L"), {login, newPassword});
    }

    void dropLogin(const QSqlDatabase &db, const QString &login) const override
    {
        // Membership is looked up first because a REVOKE naming a role that the cluster does not
        // have would fail and stop the removal.
        for (const Role role : {Role::Owner, Role::Reader, Role::Writer})
            if (roleMembers(db, role).contains(login))
                run(db, QStringLiteral("REVOKE %I FROM %I"), {roleName(role), login});
        // PostgreSQL refuses to drop a role that still holds rights, so what grantDatabaseAccess()
        // gave is taken back first.
        run(db, QStringLiteral("REVOKE ALL ON DATABASE %I FROM %I"), {currentDatabase(db), login});
        run(db, QStringLiteral("REVOKE ALL ON SCHEMA public FROM %I"), {login});
        // Still refused if the login owns objects or holds rights in another database of the
        // cluster. Unless the caller has a transaction open, the revokes above then stay in force.
        run(db, QStringLiteral("DROP ROLE %I"), {login});
    }

    // Each statement of an operation sees what others stored before it; the
    // unique keys and indexes decide between two workstations.
    void beginTransaction(const QSqlDatabase &db) const override
    {
        // The level is named outright, so a different default set on the server or the role does
        // not apply.
        deferControl(db, QStringLiteral("BEGIN ISOLATION LEVEL READ COMMITTED"));
    }

    // Asked by every view as it opens: once the collation is there it stays,
    // so the catalogue is read again only while it is missing.
    bool hasTextCollation(const QSqlDatabase &db) const override
    {
        // The flag belongs to the server object and so serves all its connections. Two threads
        // that both find it unset both ask the catalogue and store the same answer.
        if (m_hasCollation.load())
            return true;
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT 1 FROM pg_collation WHERE collname = ?"),
                                {QString::fromLatin1(kTextCollation)});
        const bool found = q.next();
        if (found)
            m_hasCollation.store(true);
        return found;
    }

    // A transaction-scoped advisory lock per counter: the program's own
    // class number ("Hox2") and a fixed hash of the counter's name.
    void lockCounter(const QSqlDatabase &db, const QString &counter) const override
    {
        Server::lockCounter(db, counter);
        quint32 hash = 2166136261u; // FNV-1a over the name's UTF-8 bytes
        // Lower case makes "Bank" and "BANK" share one lock. Every workstation must reach the same
        // number for a name: if this calculation changed, differing copies of the program would
        // stop waiting for each other.
        for (const char c : counter.toLower().toUtf8()) {
            // char may be signed: without the cast a byte such as 0xD0 would widen to 0xFFFFFFD0
            // and alter the upper bits, giving another hash on another platform.
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        // Waits until no other transaction holds the lock. It is released when the transaction
        // ends, so it has to be taken inside the one that reads the counter and writes the row;
        // outside a transaction it would be gone as soon as this SELECT finished. Two names with
        // the same hash merely wait for each other.
        execQuery(db, QStringLiteral("SELECT pg_advisory_xact_lock(?, ?)"),
                  {qint32(0x486F7832), static_cast<qint32>(hash)});
    }

    QString versionText(const QSqlDatabase &db) const override
    {
        QSqlQuery q = execQuery(db, QStringLiteral("SHOW server_version"));
        return q.next() ? QStringLiteral("PostgreSQL %1").arg(q.value(0).toString()) : QStringLiteral("PostgreSQL");
    }

private:
    // Mutable so that the const hasTextCollation() can set it; it goes from false to true and is
    // not set back.
    mutable std::atomic<bool> m_hasCollation{false};
    // Asks the connection itself, so that a grant or revoke names the database the connection is
    // really in.
    static QString currentDatabase(const QSqlDatabase &db)
    {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT current_database()"));
        q.next();
        return q.value(0).toString();
    }

    // Builds the statement with the server's quoting of each value, then runs it.
    static void run(const QSqlDatabase &db, const QString &pattern, const QVariantList &values)
    {
        // Statements such as CREATE ROLE take no bound parameters, so this needs two trips:
        // format() receives the pattern and the values as parameters and returns the finished
        // text, which is then executed. "GRANT %I TO %I" with db_datareader and o'neil comes back
        // as GRANT db_datareader TO "o'neil".
        QString placeholders;
        // format() accepts arguments of any type, so the cast tells the server what each parameter
        // is. Two values give SELECT format(?, ?::text, ?::text).
        for (qsizetype i = 0; i < values.size(); ++i)
            placeholders += QStringLiteral(", ?::text");
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT format(?") + placeholders + u')',
                                QVariantList{pattern} + values);
        q.next();
        execQuery(db, q.value(0).toString());
    }

    // The three database roles and what they may do in this database.
    static void ensureRoles(const QSqlDatabase &db)
    {
        // Two set-ups at once on a new server both find a role missing; the
        // second one's CREATE then meets the first one's role, which is as good.
        execQuery(db, QStringLiteral(
            "DO $$ DECLARE r text; BEGIN "
            "FOREACH r IN ARRAY ARRAY['db_owner', 'db_datareader', 'db_datawriter'] LOOP "
            "IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = r) THEN "
            "BEGIN EXECUTE format('CREATE ROLE %I NOLOGIN', r); "
            "EXCEPTION WHEN duplicate_object OR unique_violation THEN NULL; END; "
            "END IF; END LOOP; END $$"));
        // A database of the program keeps its groups' rights in its own
        // functions: the shared roles get no more than those give.
        if (execQuery(db, QStringLiteral("SELECT 1 FROM pg_proc WHERE proname = 'hox2_rights' "
                                         "AND pronamespace = current_schema()::regnamespace")).next()) {
            execQuery(db, QStringLiteral("GRANT USAGE ON SCHEMA public TO db_owner, db_datareader, db_datawriter"));
            // Leaves before the grants below, which would open every table to the shared roles and
            // so go beyond what those functions allow.
            return;
        }
        // GRANT ON ALL covers the tables and sequences that exist now, and the default privileges
        // cover those the current role creates later, so both sets are needed. Writers get the
        // sequences because inserting a serial key draws from one. They get no SELECT: a login
        // that also reads, even in the WHERE of an UPDATE, needs db_datareader as well. Repeating
        // the grants changes nothing.
        execQuery(db, QStringLiteral(
            "GRANT USAGE, CREATE ON SCHEMA public TO db_owner;"
            "GRANT USAGE ON SCHEMA public TO db_datareader, db_datawriter;"
            "GRANT ALL ON ALL TABLES IN SCHEMA public TO db_owner;"
            "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO db_owner;"
            "GRANT SELECT ON ALL TABLES IN SCHEMA public TO db_datareader;"
            "GRANT INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO db_datawriter;"
            "GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA public TO db_datawriter;"
            "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON TABLES TO db_owner;"
            "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT ALL ON SEQUENCES TO db_owner;"
            "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT SELECT ON TABLES TO db_datareader;"
            "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT INSERT, UPDATE, DELETE ON TABLES TO db_datawriter;"
            "ALTER DEFAULT PRIVILEGES IN SCHEMA public GRANT USAGE, SELECT, UPDATE ON SEQUENCES TO db_datawriter;"));
    }
};

} // namespace

// The class is local to this unit, so this function is how other code obtains one, and it sees
// only the Server interface. No connection is made here; that waits for openAs().
std::unique_ptr<Server> makePostgresServer(const ConnectionSettings &settings)
{
    return std::make_unique<PostgresServer>(settings);
}
