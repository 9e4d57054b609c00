// Several workstations: the server set-up, the copy between the embedded
// file and the server, backups and their restore. The server cases run on
// the throwaway PostgreSQL cluster (scripts/with-test-postgres).

#include "Answers.h"
#include "TestDatabases.h"
#include "app/ServerTools.h"
#include "data/Backup.h"
#include "data/Connection.h"
#include "data/DatabaseCopy.h"
#include "data/ServerSetup.h"
#include "data/SqliteFile.h"

#include <QProcess>

#include <QScopeGuard>
#include <QSqlQuery>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <thread>

#include <sqlite3.h>
#include <signal.h>

namespace {

// Handed over as the work folder wherever the program's tables are made, and used as the working
// directory of the started program.
const QString kSource = QStringLiteral(HOX2_SOURCE_DIR);
// Every embedded file here is made with this password, so a backup or a copy opens again through
// another FileDb without being told anything more.
const QString kFilePassword = QStringLiteral("file-pass");

// Host and port joined by a colon, the form the server settings take. With the variables unset
// only the colon is left, so callers first ask whether the test cluster is available.
QString pgServer()
{
    return qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT");
}

// An embedded database file with the program's tables.
struct FileDb {
    QString file;
    std::unique_ptr<Connection> connection;

    // `make`: a new file gets the program's tables; false opens one as it is.
    FileDb(const QString &path, const QString &prefix, bool make = true) : file(path)
    {
        // Each connection open at the same time in a test is given its own prefix. The password is
        // set both as the login's and as the default one, and the same pair opens the file again
        // later.
        ConnectionSettings s;
        s.server = QStringLiteral("(local)");
        s.localFile = path;
        s.user = QStringLiteral("sa");
        s.password = kFilePassword;
        s.defaultPassword = kFilePassword;
        connection = std::make_unique<Connection>(prefix);
        connection->open(s);
        if (make)
            DatabaseCopy::prepare(*connection, kSource);
    }
    // QSqlDatabase is a handle on a shared connection, so returning it by value opens nothing new.
    // A copy must not be used after the FileDb is gone.
    QSqlDatabase db() const { return connection->oleDb(); }
    const Server &server() const { return connection->server(); }
};

// A PostgreSQL database of the test cluster with the program's tables.
struct ServerDb {
    // Declared before the connection so that it is destroyed after it: the connection closes
    // first, then the test database goes.
    TestDatabase test{QStringLiteral("postgres")};
    std::unique_ptr<Connection> connection;

    explicit ServerDb(const QString &prefix)
    {
        // Without a cluster the connection stays null, and db() and server() would dereference it.
        // A test must therefore skip before it makes a ServerDb.
        if (test.skipped())
            return;
        connection = std::make_unique<Connection>(prefix);
        connection->open(test.settings());
        DatabaseCopy::prepare(*connection, kSource);
    }
    QSqlDatabase db() const { return connection->oleDb(); }
    const Server &server() const { return connection->server(); }
};

// The first number in the brackets of a column type: "varchar(50)" gives 50, "decimal(18,2)" gives
// 18. A type without brackets, or with a word in them, gives 0, which the caller takes as no
// limit.
int lengthOf(const QString &type)
{
    const qsizetype open = type.indexOf(u'(');
    return open < 0 ? 0 : type.mid(open + 1, type.indexOf(u')') - open - 1).split(u',').first().toInt();
}

// Puts `rows` rows into every table of the program in the file: every kind
// of value, letters the server must keep (Ґ, Ї, the apostrophe, a tab, a
// line break, a backslash), fractions that have no exact binary form, time
// stamps with milliseconds, and empty values in the last row.
void fillEveryTable(const FileDb &f, int rows, int scoreRows)
{
    // Each value is computed from its row and column numbers, so rows or columns exchanged by a
    // copy change the checksums. The same calls always give the same data, which lets a test
    // compare databases filled or copied at different moments.
    const QSqlDatabase db = f.db();
    for (const QString &table : DatabaseCopy::tables(f.server(), db)) {
        // A newly made database already holds some rows, such as its roles; they are removed so
        // that their keys do not collide with the keys counted from 1 below.
        execQuery(db, QStringLiteral("DELETE FROM \"%1\"").arg(table));
        struct Col {
            QString name, type;
            bool notNull, pk;
        };
        QList<Col> cols;
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT name, type, \"notnull\", pk, hidden FROM pragma_table_xinfo(?)"),
                                {table});
        // Only columns with hidden = 0 are ordinary ones; generated columns are left out because
        // an INSERT may not name them. The type is put in lower case for the comparisons below,
        // and any position above 0 in the primary key marks a key column.
        while (q.next())
            if (q.value(4).toInt() == 0)
                cols << Col{q.value(0).toString(), q.value(1).toString().toLower(), q.value(2).toBool(), q.value(3).toInt() > 0};
        q.finish();
        QStringList names, marks;
        for (const Col &c : cols) {
            names << u'"' + c.name + u'"';
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                   .arg(table, names.join(u','), marks.join(u','));
        // Only the invoices table grows with scoreRows; the others stay small, so a test sets the
        // length of a copy through this one number.
        const int count = table == QLatin1String("score") ? scoreRows : rows;
        // One transaction for each table, since committing thousands of single inserts one by one
        // would make the tests slow.
        execQuery(db, QStringLiteral("BEGIN"));
        for (int r = 1; r <= count; ++r) {
            QVariantList values;
            for (int c = 0; c < cols.size(); ++c) {
                const Col &col = cols.at(c);
                const QString &t = col.type;
                // The last row gets NULL in each column that allows it and is no part of the key.
                // A table with a single row keeps its values, so there is still something to
                // compare.
                if (r == count && r > 1 && !col.notNull && !col.pk) {
                    values << QVariant();
                } else if (t == QLatin1String("int") || t == QLatin1String("integer") || t == QLatin1String("bigint")
                           || t == QLatin1String("smallint")) {
                    // Keys run from 1 to the row count, which later checks rely on when they
                    // delete above 10 or refuse 100. Other whole numbers carry both positions: row
                    // 2, column 5 gives 205.
                    values << (col.pk ? r : r * 100 + c);
                } else if (t.startsWith(QLatin1String("float")) || t.startsWith(QLatin1String("double"))
                           || t == QLatin1String("real")) {
                    values << r * 1.1 + c * 0.01;
                } else if (t == QLatin1String("bit") || t.startsWith(QLatin1String("bool"))) {
                    values << r % 2;
                } else if (t.startsWith(QLatin1String("datetime"))) {
                    // The remainders keep every part in range, and the day never passes 28, so it
                    // exists in each month. Row 3, column 4 gives 2024-04-05T10:11:03.003.
                    values << QStringLiteral("2024-%1-%2T10:11:%3.%4")
                                  .arg(r % 12 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(c % 28 + 1, 2, 10, QLatin1Char('0'))
                                  .arg(r % 60, 2, 10, QLatin1Char('0'))
                                  .arg(r % 1000, 3, 10, QLatin1Char('0'));
                } else if (t == QLatin1String("date")) {
                    values << QStringLiteral("2024-03-%1").arg(r % 28 + 1, 2, 10, QLatin1Char('0'));
                } else if (t.contains(QLatin1String("blob"))) {
                    // The length is given because the bytes begin with a zero, at which a plain C
                    // string would end.
                    values << QByteArray("\x00\x01\xff\\", 4) + QByteArray::number(r);
                } else {
                    QString text = QStringLiteral("%1-%2 Ґанок п'є\t\\\nЇ").arg(r).arg(c);
                    // SQLite does not hold a text to the length in its type, while the server
                    // does, so the text is cut here. The word in it is what the tests later search
                    // for by "анок".
                    const int length = lengthOf(t);
                    if (length > 0)
                        text = text.left(length);
                    values << text;
                }
            }
            execQuery(db, insert, values);
        }
        execQuery(db, QStringLiteral("COMMIT"));
    }
}

// A file of every table filled (`scoreRows` invoices), in a folder of its
// own, copied onto a new server database.
struct FilledServer {
    // The folder is the first member so that it is destroyed last, after the connection to the
    // file inside it has closed.
    QTemporaryDir dir;
    FileDb file;
    ServerDb server;

    // The prefix is extended differently for the file and the server to keep the two connections
    // apart. It needs the cluster, as the copy uses the server connection at once.
    FilledServer(const QString &prefix, int scoreRows)
        : file(dir.filePath(QStringLiteral("a.db")), prefix + QStringLiteral("a-")), server(prefix + QStringLiteral("s-"))
    {
        fillEveryTable(file, 3, scoreRows);
        DatabaseCopy::copy(file.server(), file.db(), server.server(), server.db(), {});
    }
};

// Maps each table to its row count and checksum, so comparing two maps covers the set of tables,
// the counts and the contents together. The sums agree between a file and a server holding the
// same rows, which lets either be compared with the other.
QMap<QString, QString> sums(const Server &server, const QSqlDatabase &db)
{
    QMap<QString, QString> out;
    for (const TableCheck &c : DatabaseCopy::checksums(server, db))
        out.insert(c.table, QStringLiteral("%1 %2").arg(c.sourceRows).arg(c.sourceSum));
    return out;
}

// The tables that hold rows, beyond those a new database starts with.
QStringList tablesWithRows(const Server &server, const QSqlDatabase &db)
{
    // These tables have rows from the start, so rows in them say nothing about whether a failed
    // copy left something behind. The names are in lower case, as the checksums give them.
    static const QStringList seeded = {QStringLiteral("access"), QStringLiteral("role"), QStringLiteral("rolelnk"),
                                       QStringLiteral("typerole"), QStringLiteral("typeuser")};
    QStringList out;
    for (const TableCheck &c : DatabaseCopy::checksums(server, db))
        if (c.sourceRows > 0 && !seeded.contains(c.table))
            out << c.table;
    return out;
}

// The indexes of a server database, as it would make them again.
QStringList serverIndexes(const QSqlDatabase &db)
{
    // Ordered by name, so that a list taken before a copy equals the one taken after it even if
    // the indexes were made again in another order.
    QStringList out;
    QSqlQuery q = execQuery(db, QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() "
                                               "ORDER BY indexname"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// What an embedded file holds besides its rows: its tables, indexes,
// triggers and text indexes, and how it is written.
QStringList fileMake(const QSqlDatabase &db)
{
    QStringList out;
    QSqlQuery q = execQuery(db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
    while (q.next())
        out << q.value(0).toString() + u' ' + q.value(1).toString() + u' ' + q.value(2).toString();
    q.finish();
    // Apart from the WAL journal mode, which is kept in the file, these settings belong to the
    // connection. They must be read through the connection that did the copy to show that it put
    // them back.
    for (const char *pragma : {"journal_mode", "synchronous", "cache_size", "foreign_keys"}) {
        q = execQuery(db, QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)));
        out << QLatin1String(pragma) + u'=' + (q.next() ? q.value(0).toString() : QString());
        q.finish();
    }
    return out;
}

// Goes through the cluster's "postgres" database because a database cannot be dropped by a
// connection to itself. The statement runs outside any explicit transaction, which DROP DATABASE
// requires.
void adminExec(const QString &sql)
{
    const QString name = QStringLiteral("servertools-admin");
    {
        // The inner block ends the life of the database handle and the query before the connection
        // is removed by name; Qt warns about a connection still in use otherwise.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(qEnvironmentVariable("HOX2_PG_HOST"));
        db.setPort(qEnvironmentVariableIntValue("HOX2_PG_PORT"));
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(qEnvironmentVariable("HOX2_PG_USER"));
        db.setPassword(qEnvironmentVariable("HOX2_PG_PASSWORD"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        q.exec(sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

// The cases share no members and need no order among themselves: each makes its own files or
// server database. Those that need the cluster are skipped without it, while the cases on embedded
// files still run.
class TestServerTools : public QObject {
    Q_OBJECT

private slots:
    void setUpTwice();
    void setUpRefusedInWords();
    void copyThereAndBack();
    void fileRefusalNamesTheRow();
    void failedCopyLeavesTargetEmpty_data();
    void failedCopyLeavesTargetEmpty();
    void copyIntoFileLeavesItAsTheProgramKeepsIt_data();
    void copyIntoFileLeavesItAsTheProgramKeepsIt();
    void backupWhileAnotherConnectionWrites();
    void backupOfServer();
    void restoreAfterQuestion_data();
    void restoreAfterQuestion();
    void automaticBackupKeepsTheNewest();
    void automaticBackupOnceADay();
    void changedByteOfABackupIsRefused();
    void emptySourceIsRefusedUntouched();
    void killedCopyLeavesNoFile();
};

// One office database goes through the whole life of a set-up: made, run again without effect,
// repaired after a grant by hand, refused to a second owner and dropped. Each step builds on the
// state the previous one left, so their order matters.
void TestServerTools::setUpTwice()
{
    if (!TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    // Roles and databases are shared by the whole cluster, so the process number keeps test
    // programs running at the same time from meeting under one name.
    const QString suffix = QString::number(QCoreApplication::applicationPid());
    ServerSetupRequest rq;
    rq.server = pgServer();
    rq.adminUser = qEnvironmentVariable("HOX2_PG_USER");
    rq.adminPassword = qEnvironmentVariable("HOX2_PG_PASSWORD");
    rq.ownerLogin = QStringLiteral("Office_Owner_") + suffix; // kept in lower case
    // The quote and the semicolon would break a statement or a connection string put together
    // without quoting; the login that follows shows the password arrived whole.
    rq.ownerPassword = QStringLiteral("own'er;pass");
    rq.database = QStringLiteral("dax_setup_") + suffix;
    rq.workFolder = kSource;
    const QString owner = rq.ownerLogin.toLower();

    QStringList steps;
    const ServerSetupResult first = ServerSetup::run(rq, [&](const QString &s) { steps << s; });
    QVERIFY(first.changed());
    QVERIFY(!steps.isEmpty());

    // The office's database as the owner login sees it.
    ConnectionSettings s;
    // From here on the checks connect as the new owner, not as the administrator, so they also
    // prove that the login works and has the rights it needs.
    s.server = rq.server;
    s.user = owner;
    s.password = rq.ownerPassword;
    s.database = rq.database;
    {
        const std::unique_ptr<Server> server = Server::create(s);
        QSqlDatabase db = server->open(QStringLiteral("setup-check"));
        // The provider "i" is ICU, and the grantee 0 in the list of rights stands for PUBLIC. The
        // query returns the encoding, the provider, the owner and whether PUBLIC still has the
        // right to connect.
        QSqlQuery q = execQuery(db, QStringLiteral(
            "SELECT pg_encoding_to_char(encoding), datlocprovider, r.rolname, "
            "  EXISTS (SELECT 1 FROM aclexplode(datacl) a WHERE a.grantee = 0 AND a.privilege_type = 'CONNECT') "
            "FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba WHERE datname = current_database()"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("UTF8"));
        QCOMPARE(q.value(1).toString(), QStringLiteral("i"));
        QCOMPARE(q.value(2).toString(), owner);
        QCOMPARE(q.value(3).toBool(), false); // PUBLIC may not connect
        q.finish();
        // Cyrillic order by the database's own collation: Ґ after Г, І after И.
        q = execQuery(db, QStringLiteral("SELECT string_agg(x, '' ORDER BY x) FROM (VALUES ('Д'), ('Ґ'), ('Г'), ('І'), ('И')) v(x)"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("ГҐДИІ"));
        q.finish();
        for (const Server::Role role : {Server::Role::Owner, Server::Role::Reader, Server::Role::Writer})
            QVERIFY(execQuery(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {Server::roleName(role)}).next());
        QVERIFY(server->roleMembers(db, Server::Role::Owner).contains(owner));
        QVERIFY(server->tableExists(db, QStringLiteral("Score")));
        QVERIFY(server->tableExists(db, QStringLiteral("EventEdit")));
        // Besides the login on the server, the program keeps its own record of users; the owner
        // must be found there with role 1 and status 1.
        q = execQuery(db, QStringLiteral("SELECT ID_Role, ID_Status FROM Access WHERE Login = ?"), {owner});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
        QCOMPARE(q.value(1).toInt(), 1);
        q.finish();
        // The owner lets a user in, as the administration does.
        server->createLogin(db, owner + QStringLiteral("_clerk"), QStringLiteral("clerk"));
        server->grantDatabaseAccess(db, owner + QStringLiteral("_clerk"));
        server->addRoleMember(db, Server::Role::Reader, owner + QStringLiteral("_clerk"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup-check"));
    {
        // The new user logs in with a password of its own and reads one table. A missing right
        // would make execQuery throw, so reaching a row is the proof.
        ConnectionSettings clerk = s;
        clerk.user = owner + QStringLiteral("_clerk");
        clerk.password = QStringLiteral("clerk");
        const std::unique_ptr<Server> server = Server::create(clerk);
        QString error;
        QVERIFY2(server->checkLogin(clerk.user, clerk.password, &error), qPrintable(error));
        QSqlDatabase db = server->open(QStringLiteral("setup-clerk"));
        QVERIFY(execQuery(db, QStringLiteral("SELECT count(*) FROM Score")).next());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup-clerk"));

    // The same request again must find everything in place: no change reported, and a summary that
    // says so in its first words.
    const ServerSetupResult second = ServerSetup::run(rq);
    QVERIFY2(!second.changed(), qPrintable(second.changes.join(u'\n')));
    QVERIFY(ServerSetup::summary(rq, second).startsWith(QStringLiteral("Нічого не змінено")));

    // A right given by hand beyond the groups' rules is taken back by the
    // next run, which says so.
    {
        const std::unique_ptr<Server> server = Server::create(s);
        QSqlDatabase db = server->open(QStringLiteral("setup-grant"));
        // The group gets more than the set-up gives it: writing to the invoices, and changing or
        // deleting in the audit log.
        execQuery(db, QStringLiteral("GRANT ALL ON Score, EventEdit TO db_datawriter"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup-grant"));
    const ServerSetupResult third = ServerSetup::run(rq);
    QVERIFY2(third.changes.join(u'\n').contains(QStringLiteral("виправлено")), qPrintable(third.changes.join(u'\n')));
    {
        const std::unique_ptr<Server> server = Server::create(s);
        QSqlDatabase db = server->open(QStringLiteral("setup-grant"));
        // After the repair the writers' group has lost INSERT on the invoices and DELETE on the
        // audit log but kept INSERT on the log, so the excess is taken back without removing the
        // right it should have.
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT has_table_privilege('db_datawriter', 'score', 'INSERT'), "
                                                   "has_table_privilege('db_datawriter', 'eventedit', 'DELETE'), "
                                                   "has_table_privilege('db_datawriter', 'eventedit', 'INSERT')"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toBool(), false);
        QCOMPARE(q.value(1).toBool(), false);
        QCOMPARE(q.value(2).toBool(), true);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup-grant"));
    // A repair must settle in one run; if this one still reported a change, every later run would
    // too.
    QVERIFY(!ServerSetup::run(rq).changed());

    // Run again with another owner: said what it would change, nothing changed.
    ServerSetupRequest other = rq;
    other.ownerLogin = QStringLiteral("other_owner_") + suffix;
    other.ownerPassword = QStringLiteral("other");
    // The message has to name both the present owner and the one asked for. The check after it
    // reads the server itself, because the wording alone does not show that nothing was changed.
    try {
        ServerSetup::run(other);
        QFAIL("a second owner took the database");
    } catch (const DbError &e) {
        QVERIFY2(e.message().contains(owner) && e.message().contains(other.ownerLogin)
                     && e.message().contains(QStringLiteral("Нічого не змінено")),
                 qPrintable(e.message()));
    }
    {
        const std::unique_ptr<Server> server = Server::create(s);
        QSqlDatabase db = server->open(QStringLiteral("setup-recheck"));
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT r.rolname FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba "
                                                   "WHERE datname = current_database()"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), owner);
        q.finish();
        // The refusal has to come before the new login is made, or a role without any use would
        // stay in the cluster.
        QVERIFY(!execQuery(db, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"), {other.ownerLogin}).next());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup-recheck"));

    // The database goes first, since PostgreSQL does not drop a role that still owns it or has
    // rights inside it. FORCE ends connections that are still open there.
    adminExec(QStringLiteral("DROP DATABASE \"%1\" WITH (FORCE)").arg(rq.database));
    adminExec(QStringLiteral("DROP ROLE \"%1_clerk\"").arg(owner));
    adminExec(QStringLiteral("DROP ROLE \"%1\"").arg(owner));
}

void TestServerTools::setUpRefusedInWords()
{
    if (!TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    ServerSetupRequest rq;
    rq.server = pgServer();
    rq.adminUser = qEnvironmentVariable("HOX2_PG_USER");
    rq.adminPassword = QStringLiteral("not the password");
    rq.ownerLogin = QStringLiteral("nobody");
    rq.ownerPassword = QStringLiteral("x");
    rq.workFolder = kSource;
    try {
        ServerSetup::run(rq);
        QFAIL("a wrong password set the server up");
    } catch (const DbError &e) {
        // The user must learn who was refused and where, in the program's own words; the server's
        // raw English text must not come through.
        QVERIFY2(e.message().contains(rq.adminUser) && e.message().contains(rq.server), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QLatin1String("FATAL")) && !e.message().contains(QLatin1String("authentication")),
                 qPrintable(e.message()));
    }
}

void TestServerTools::copyThereAndBack()
{
    if (!TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("a.db")), QStringLiteral("a-"));
    // With 9000 invoices the loading is long enough for the progress to be told several times,
    // while the remaining tables have three rows each.
    fillEveryTable(a, 3, 9000);
    const QMap<QString, QString> before = sums(a.server(), a.db());
    QVERIFY(before.size() > 40);

    ServerDb server(QStringLiteral("s-"));
    // Taken before the copy, because the copy drops and rebuilds the indexes and the list has to
    // come out the same.
    const QStringList indexes = serverIndexes(server.db());
    QVERIFY(indexes.filter(QStringLiteral("gin_trgm_ops")).size() >= 8);
    int calls = 0;
    QStringList stages; // loading, indexes, check, as the progress told them
    // The indexing flag decides first, then an empty table name means the check, and anything else
    // is loading. A stage is noted only when it changes, so a list of exactly three shows that
    // none came back. Returning false stops the copy, so a count of rows above the total would
    // make it fail.
    const auto heard = [&](const CopyProgress &p) {
        ++calls;
        const QString stage = p.indexing ? QStringLiteral("indexes")
                              : p.table.isEmpty() ? QStringLiteral("check") : QStringLiteral("loading");
        if (stages.isEmpty() || stages.last() != stage)
            stages << stage;
        return p.rowsDone <= p.rowsTotal;
    };
    const CopyResult there = DatabaseCopy::copy(a.server(), a.db(), server.server(), server.db(), {false, heard});
    QVERIFY(calls > 3);
    QCOMPARE(stages, QStringList({QStringLiteral("loading"), QStringLiteral("indexes"), QStringLiteral("check")}));
    QCOMPARE(there.tables.size(), before.size());
    for (const TableCheck &c : there.tables)
        QVERIFY2(c.matches(), qPrintable(c.table));
    QCOMPARE(sums(server.server(), server.db()), before);
    // Its indexes, built again after the rows went in, are those it had,
    // and the text search finds through them.
    QCOMPARE(serverIndexes(server.db()), indexes);
    QSqlQuery found = execQuery(server.db(), QStringLiteral("SELECT count(*) FROM Score WHERE Cust_Name ILIKE ?"),
                                {QStringLiteral("%анок%")});
    QVERIFY(found.next());
    QVERIFY(found.value(0).toInt() > 0);
    found.finish();

    // The server numbers on after the copied keys.
    Transaction t(server.server(), server.db());
    QSqlQuery q = execQuery(server.db(), QStringLiteral("INSERT INTO Access (Login) VALUES ('x') RETURNING ID_Access"));
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() > 3);
    q.finish();
    t.rollback();

    // A second copy onto data is refused, unless forced.
    QVERIFY_THROWS_EXCEPTION(DbError, DatabaseCopy::copy(a.server(), a.db(), server.server(), server.db(), {}));
    DatabaseCopy::copy(a.server(), a.db(), server.server(), server.db(), {true, {}});

    // The way back goes into a new file, so equal sums at the end mean that every value survived
    // both directions.
    const FileDb b(dir.filePath(QStringLiteral("b.db")), QStringLiteral("b-"));
    stages.clear();
    const CopyResult back = DatabaseCopy::copy(server.server(), server.db(), b.server(), b.db(), {false, heard});
    QCOMPARE(stages, QStringList({QStringLiteral("loading"), QStringLiteral("indexes"), QStringLiteral("check")}));
    for (const TableCheck &c : back.tables)
        QVERIFY2(c.matches(), qPrintable(c.table));
    QCOMPARE(sums(b.server(), b.db()), before);
    // The text indexes of the file were filled as the rows went in.
    q = execQuery(b.db(), QStringLiteral("SELECT count(*) FROM ScoreText WHERE ScoreText MATCH ?"), {QStringLiteral("\"анок\"")});
    QVERIFY(q.next());
    QVERIFY(q.value(0).toInt() > 0);
    q.finish();

    // A forced copy onto the file replaces its audit log too, which refuses
    // any other removal of its entries before and after.
    QVERIFY(execQuery(b.db(), QStringLiteral("SELECT count(*) FROM EventEdit")).next());
    // The file itself refuses the deletion. The same statement after the forced copy shows that
    // the copy put this protection back once it had replaced the log.
    QVERIFY_THROWS_EXCEPTION(DbError, execQuery(b.db(), QStringLiteral("DELETE FROM EventEdit")));
    DatabaseCopy::copy(server.server(), server.db(), b.server(), b.db(), {true, {}});
    QCOMPARE(sums(b.server(), b.db()), before);
    QVERIFY_THROWS_EXCEPTION(DbError, execQuery(b.db(), QStringLiteral("DELETE FROM EventEdit")));
    QVERIFY_THROWS_EXCEPTION(DbError, execQuery(b.db(), QStringLiteral("UPDATE EventEdit SET Note = 'x'")));
}

// A row the file refuses is named by its number, though the rows go into
// the file many to a statement; nothing of the copy stays in the file.
void TestServerTools::fileRefusalNamesTheRow()
{
    if (!TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    const FilledServer filled(QStringLiteral("r"), 300);
    const ServerDb &server = filled.server;
    const FileDb b(filled.dir.filePath(QStringLiteral("b.db")), QStringLiteral("rb-"));
    // SQLite keeps the text that made the table, so the table is made again from it with one more
    // condition before its last bracket. Row 100 of 300 then breaks the condition with other rows
    // around it.
    QSqlQuery q = execQuery(b.db(), QStringLiteral("SELECT sql FROM sqlite_master WHERE name = 'Score'"));
    QVERIFY(q.next());
    QString make = q.value(0).toString();
    q.finish();
    make.insert(make.lastIndexOf(u')'), QStringLiteral(", CHECK (ID_Score <> 100)"));
    execQuery(b.db(), QStringLiteral("DROP TABLE Score"));
    execQuery(b.db(), make);
    try {
        DatabaseCopy::copy(server.server(), server.db(), b.server(), b.db(), {});
        QFAIL("the file took a row it refuses");
    } catch (const DbError &e) {
        // The number is looked for with a space on either side, so that 100 inside a longer number
        // does not count.
        QVERIFY2(e.message().contains(QLatin1String("Score")) && e.message().contains(QLatin1String(" 100 ")),
                 qPrintable(e.message()));
        // A broken condition is not a clash of keys, and the message must not describe it as one.
        QVERIFY2(!e.message().contains(QLatin1String("ключ")), qPrintable(e.message()));
    }
    QVERIFY(tablesWithRows(b.server(), b.db()).isEmpty());
}

void TestServerTools::failedCopyLeavesTargetEmpty_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("cancelled midway") << QStringLiteral("cancel");
    QTest::newRow("a value the server refuses") << QStringLiteral("refused");
}

void TestServerTools::failedCopyLeavesTargetEmpty()
{
    QFETCH(QString, how);
    if (!TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("a.db")), QStringLiteral("fa-"));
    fillEveryTable(a, 3, 6000);
    // The embedded file takes 400 letters whatever the type of the column says, so the row is
    // first refused by the server, after other tables have already gone in.
    if (how == QLatin1String("refused")) // too long for its field on the server, in a late table
        execQuery(a.db(), QStringLiteral("UPDATE TypeWork SET Name = ? WHERE ID_TypeWork = 2"), {QString(400, u'Ж')});
    ServerDb server(QStringLiteral("fs-"));
    // "Empty" means as a new database is, with the rows it starts with, so the sums are taken
    // before the copy instead of being expected as zero.
    const QMap<QString, QString> empty = sums(server.server(), server.db());
    const QStringList indexes = serverIndexes(server.db());
    try {
        // The callback stops the copy once 5000 rows are done. The invoices alone are 6000, so
        // that point lies in the middle of the work and some rows have already been sent.
        DatabaseCopy::copy(a.server(), a.db(), server.server(), server.db(),
                           {false, [&](const CopyProgress &p) { return how != QLatin1String("cancel") || p.rowsDone < 5000; }});
        QFAIL("the copy went through");
    } catch (const CopyCancelled &e) {
        // The type of the exception must fit the reason: a cancellation comes as CopyCancelled, a
        // refused value as DbError naming the table. Checking "how" in both handlers catches one
        // reported as the other.
        QCOMPARE(how, QStringLiteral("cancel"));
        QVERIFY(!e.message().isEmpty());
    } catch (const DbError &e) {
        QCOMPARE(how, QStringLiteral("refused"));
        QVERIFY2(e.message().contains(QLatin1String("typework"), Qt::CaseInsensitive), qPrintable(e.message()));
        QVERIFY2(!e.message().contains(QLatin1String("ERROR")), qPrintable(e.message()));
    }
    QCOMPARE(sums(server.server(), server.db()), empty);
    QVERIFY(tablesWithRows(server.server(), server.db()).isEmpty());
    QCOMPARE(serverIndexes(server.db()), indexes);
    // The server connection is usable again.
    QVERIFY(execQuery(server.db(), QStringLiteral("SELECT count(*) FROM Score")).next());
}

void TestServerTools::copyIntoFileLeavesItAsTheProgramKeepsIt_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("copied") << false;
    QTest::newRow("cancelled midway") << true;
}

// A copy from the server into a file writes it in its own way while the rows
// go in; afterwards the file has every index, trigger and text index it had
// and is written as the program writes it, whether the copy went through or
// was cancelled (then without a row of the copy).
void TestServerTools::copyIntoFileLeavesItAsTheProgramKeepsIt()
{
    QFETCH(bool, cancel);
    if (!TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("a.db")), QStringLiteral("ja-"));
    fillEveryTable(a, 3, 6000);
    ServerDb server(QStringLiteral("js-"));
    DatabaseCopy::copy(a.server(), a.db(), server.server(), server.db(), {});

    const FileDb b(dir.filePath(QStringLiteral("b.db")), QStringLiteral("jb-"));
    // The description before the copy is the standard for the one after it. The checks that follow
    // make sure it really contains the journal mode, an index and a trigger, so that two poor
    // lists cannot agree by accident.
    const QStringList make = fileMake(b.db());
    QVERIFY(make.contains(QStringLiteral("journal_mode=wal")));
    // Each entry is type, name and text separated by spaces; the space after the name keeps a
    // longer name with the same beginning from matching.
    QVERIFY(make.filter(QStringLiteral("index SE_Score_Order ")).size() == 1);
    QVERIFY(make.filter(QStringLiteral("trigger ScoreText_Insert ")).size() == 1);
    const QMap<QString, QString> empty = sums(b.server(), b.db());
    QString journal; // while the rows go in: no second copy of every page in a log
    try {
        DatabaseCopy::copy(server.server(), server.db(), b.server(), b.db(),
                           {false, [&](const CopyProgress &p) {
                                // Asked once, at the first progress with rows in, because the
                                // file's settings can be seen only while the copy is running. An
                                // empty text means not yet asked, and "?" stands for a query
                                // without an answer.
                                if (p.rowsDone > 0 && journal.isEmpty()) {
                                    QSqlQuery j = execQuery(b.db(), QStringLiteral("PRAGMA journal_mode"));
                                    journal = j.next() ? j.value(0).toString() : QStringLiteral("?");
                                }
                                return !cancel || p.rowsDone < 5000;
                            }});
        QVERIFY(!cancel);
        QCOMPARE(sums(b.server(), b.db()), sums(a.server(), a.db()));
    } catch (const CopyCancelled &) {
        QVERIFY(cancel);
        QCOMPARE(sums(b.server(), b.db()), empty);
    }
    // During the copy the file runs with a "delete" journal, and the comparison after this one
    // shows it back in WAL mode, in both outcomes.
    QCOMPARE(journal, QStringLiteral("delete"));
    QCOMPARE(fileMake(b.db()), make);
    QSqlQuery q = execQuery(b.db(), QStringLiteral("PRAGMA integrity_check"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("ok"));
    q.finish();
    // The text index answers from the copied rows, or from none.
    q = execQuery(b.db(), QStringLiteral("SELECT count(*) FROM ScoreText WHERE ScoreText MATCH ?"), {QStringLiteral("\"анок\"")});
    QVERIFY(q.next());
    // With the copy finished the search must find rows; after a cancellation it must find none, so
    // the text index has to be undone along with its table.
    QCOMPARE(q.value(0).toInt() > 0, !cancel);
}

void TestServerTools::backupWhileAnotherConnectionWrites()
{
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("dax.db")), QStringLiteral("ba-"));
    fillEveryTable(a, 3, 2000);
    // A second connection keeps saving rows while the backup is made.
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    std::thread writer([&] {
        // The thread opens a plain SQLite handle of its own, because a Qt database connection may
        // be used only in the thread that made it. The busy timeout lets it wait up to five
        // seconds for a lock the backup holds.
        sqlite3 *h = nullptr;
        sqlite3_open_v2(QFile::encodeName(a.file).constData(), &h, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_busy_timeout(h, 5000);
        sqlite3_exec(h, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        // The keys start at 1000, beyond those filled in before. The upper bound ends the loop
        // even if stop were never set.
        for (int k = 0; !stop.load() && k < 100000; ++k) {
            const QByteArray sql = "BEGIN IMMEDIATE; INSERT INTO TypeStatus (ID_TypeStatus, Name) VALUES (" + QByteArray::number(k + 1000)
                + ", 'row " + QByteArray::number(k) + "'); COMMIT;";
            // Only a committed row is counted. After a failure the rollback closes the
            // transaction, without which the next BEGIN would be refused.
            if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK)
                ++written;
            else
                sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        sqlite3_close_v2(h);
    });
    // A failed check returns from the test at once, and destroying a thread that was not joined
    // ends the whole program. The guard stops and joins the writer on every such path.
    auto join = qScopeGuard([&] {
        stop = true;
        writer.join();
    });
    // Waits at most 2000 times 5 ms, about ten seconds, for twenty saved rows, so the backup
    // surely starts while the other connection is at work.
    for (int k = 0; k < 2000 && written.load() < 20; ++k)
        QThread::msleep(5);
    QVERIFY(written.load() >= 20);
    const QString target = dir.filePath(QStringLiteral("copies/backup.db"));
    try {
        Backup::backupFile(a.file, target);
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
    const int atBackup = written.load();
    // The thread is joined by hand here because its rows must stop before the rest is checked; the
    // guard is released first, since a thread can be joined only once.
    join.dismiss();
    stop = true;
    writer.join();
    QVERIFY(atBackup > 0);
    // check() answers with the problem it found, so an empty text means the backup is good. The
    // folder "copies" did not exist before, so backupFile has to make it.
    QCOMPARE(Backup::check(target), QString());
    QVERIFY(!QFile::exists(target + QStringLiteral(".part")));
    // The backup opens as a database of the program, with its login.
    const FileDb copy(target, QStringLiteral("bc-"), false);
    QSqlQuery q = execQuery(copy.db(), QStringLiteral("SELECT count(*) FROM Score"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 2000);
    q.finish();
    q = execQuery(copy.db(), QStringLiteral("SELECT count(*) FROM TypeStatus WHERE Name LIKE 'row %'"));
    QVERIFY(q.next());
    // How many rows got into the backup depends on timing, but at least twenty were committed
    // before it began, so none at all would mean the other connection's work was missed.
    QVERIFY(q.value(0).toInt() > 0);
    // A damaged file is no backup.
    const QString damaged = dir.filePath(QStringLiteral("damaged.db"));
    QFile::copy(target, damaged);
    QFile f(damaged);
    QVERIFY(f.open(QIODevice::ReadWrite));
    // Eight kilobytes in the middle are overwritten while the size stays the same, so the damage
    // can be found only by reading the contents.
    f.seek(f.size() / 2);
    f.write(QByteArray(8192, '\x5a'));
    f.close();
    QVERIFY(!Backup::check(damaged).isEmpty());
    QVERIFY(!Backup::check(dir.filePath(QStringLiteral("missing.db"))).isEmpty());
}

void TestServerTools::backupOfServer()
{
    if (!TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    const FilledServer filled(QStringLiteral("s"), 500);
    const FileDb &a = filled.file;
    const ServerDb &server = filled.server;
    const QString target = filled.dir.filePath(QStringLiteral("server-backup.db"));
    // Server logins do not travel into a file, so the backup is given a password for its own
    // login, the same one FileDb opens it with below.
    Backup::backupServer(server.server(), target, kSource, kFilePassword);
    QCOMPARE(Backup::check(target), QString());
    const FileDb copy(target, QStringLiteral("sc-"), false);
    const auto copied = sums(copy.server(), copy.db());
    const auto original = sums(a.server(), a.db());
    // Compared table by table, so that a failure names the table and both sums. The comparison of
    // keys at the end catches tables the backup has beyond the original.
    for (auto it = original.cbegin(); it != original.cend(); ++it)
        QVERIFY2(copied.value(it.key()) == it.value(), qPrintable(it.key() + u' ' + copied.value(it.key()) + u' ' + it.value()));
    QCOMPARE(copied.keys(), original.keys());
}

void TestServerTools::restoreAfterQuestion_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<bool>("answer");
    // Four cases in all: either kind of live database, with the question answered yes and no.
    for (const char *b : {"sqlite", "postgres"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1, yes").arg(QLatin1String(b)))) << QString::fromLatin1(b) << true;
        QTest::newRow(qPrintable(QStringLiteral("%1, no").arg(QLatin1String(b)))) << QString::fromLatin1(b) << false;
    }
}

void TestServerTools::restoreAfterQuestion()
{
    QFETCH(QString, backend);
    QFETCH(bool, answer);
    if (backend == QLatin1String("postgres") && !TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("a.db")), QStringLiteral("ra-"));
    fillEveryTable(a, 3, 50);
    const QString backup = dir.filePath(QStringLiteral("backup.db"));
    Backup::backupFile(a.file, backup);
    const QMap<QString, QString> saved = sums(a.server(), a.db());

    // The live database, changed after the backup.
    std::unique_ptr<FileDb> live;
    std::unique_ptr<ServerDb> server;
    // The rest of the test works through this pointer and liveDb, whichever kind of database is
    // behind them. The owner of the connection is live or server, and the other one stays null.
    const Server *liveServer;
    QSqlDatabase liveDb;
    if (backend == QLatin1String("sqlite")) {
        QFile::copy(a.file, dir.filePath(QStringLiteral("dax.db")));
        live = std::make_unique<FileDb>(dir.filePath(QStringLiteral("dax.db")), QStringLiteral("rl-"));
        liveServer = &live->server();
        liveDb = live->db();
    } else {
        server = std::make_unique<ServerDb>(QStringLiteral("rs-"));
        DatabaseCopy::copy(a.server(), a.db(), server->server(), server->db(), {});
        liveServer = &server->server();
        liveDb = server->db();
    }
    // Invoices 11 to 50 are removed and every person is renamed, so a restore has to bring back
    // missing rows and also replace changed ones.
    execQuery(liveDb, QStringLiteral("DELETE FROM Score WHERE ID_Score > 10"));
    execQuery(liveDb, QStringLiteral("UPDATE People SET Family = 'змінено'"));
    const QMap<QString, QString> changed = sums(*liveServer, liveDb);
    QVERIFY(changed != saved);

    Answers answers;
    answers.file = backup;
    answers.confirm = answer;
    // The prompter keeps a pointer to a local object. It is taken away again before the first
    // check, because a failed check returns and would leave the pointer behind.
    Prompter::install(&answers);
    const bool restored = ServerTools::restore(nullptr, *liveServer, dir.path());
    Prompter::install(nullptr);
    QVERIFY2(restored == answer, qPrintable(answers.texts(Messages::Kind::Error).join(u'\n')));
    const QStringList questions = answers.texts(Messages::Kind::Confirmation);
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().contains(QDir::toNativeSeparators(backup)), qPrintable(questions.first()));
    // After "yes" the database equals the state saved before the changes; after "no" it is as the
    // changes left it, so asking alone must not touch anything.
    QCOMPARE(sums(*liveServer, liveDb), answer ? saved : changed);
    if (answer)
        QCOMPARE(answers.texts(Messages::Kind::Information).size(), 1);
    // What the embedded file held is kept first.
    const int kept = QDir(dir.filePath(QStringLiteral("Backup"))).entryList({QStringLiteral("dax-*.db")}, QDir::Files).size();
    // A file is set aside only when an embedded database is about to be replaced. A server
    // database, or a refusal, must leave no such copy.
    QCOMPARE(kept, answer && backend == QLatin1String("sqlite") ? 1 : 0);
}

void TestServerTools::automaticBackupKeepsTheNewest()
{
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("dax.db")), QStringLiteral("aa-"));
    const QString folder = dir.filePath(QStringLiteral("Backup"));
    QDir().mkpath(folder);
    // The time is part of the name, so the order of names is the order of age. Empty files are
    // enough, as only their names are compared here.
    for (const char *old : {"dax-20200101-000000.db", "dax-20200102-000000.db", "dax-20200103-000000.db"}) {
        QFile f(QDir(folder).filePath(QLatin1String(old)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // Keeping 0 turns automatic backups off: nothing is made, the returned name is empty and the
    // old files stay.
    QCOMPARE(Backup::autoBackup(a.file, folder, 0), QString());
    const QString made = Backup::autoBackup(a.file, folder, 2);
    QVERIFY(!made.isEmpty());
    QCOMPARE(Backup::check(made), QString());
    const QStringList left = QDir(folder).entryList({QStringLiteral("dax-*.db")}, QDir::Files, QDir::Name);
    // Three old files and the new one make four; with two to keep, those of 1 and 2 January go and
    // the newest old one stays beside the new.
    QCOMPARE(left, QStringList({QStringLiteral("dax-20200103-000000.db"), QFileInfo(made).fileName()}));
}

// At most one automatic backup a day by default: a second close the same
// day makes none, a close with every-close set makes one; each shows its
// progress and ends at all pages.
void TestServerTools::automaticBackupOnceADay()
{
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("dax.db")), QStringLiteral("ad-"));
    fillEveryTable(a, 3, 3000);
    const QString folder = dir.filePath(QStringLiteral("Backup"));
    // The start values cannot come from a real call, so the comparison at the end does not pass on
    // untouched variables unless the count of calls is checked as well.
    qint64 lastDone = -1, lastTotal = -1;
    int told = 0;
    const Backup::Progress progress = [&](qint64 done, qint64 total) {
        ++told;
        lastDone = done;
        lastTotal = total;
        return true;
    };
    QVERIFY(!Backup::madeWithin(folder, 1));
    const QString first = Backup::autoBackup(a.file, folder, 5, 1, progress);
    QVERIFY(!first.isEmpty());
    QVERIFY(told >= 1);
    // The last call must report all pages done, otherwise a progress bar would stop short of its
    // end.
    QCOMPARE(lastDone, lastTotal);
    QVERIFY(Backup::hasChecksum(first));
    QVERIFY(Backup::madeWithin(folder, 1));
    // The empty name here means skipped, not failed: a backup made within the one day asked for
    // already exists.
    QCOMPARE(Backup::autoBackup(a.file, folder, 5, 1, progress), QString());
    // One from yesterday does not count for a day, does for two.
    const QDateTime tomorrow = QDateTime::currentDateTime().addDays(1);
    // The moment to count from is passed in, so the test looks back from tomorrow instead of
    // waiting a day.
    QVERIFY(!Backup::madeWithin(folder, 1, tomorrow));
    QVERIFY(Backup::madeWithin(folder, 2, tomorrow));
    // The name holds the time to the second, so a second backup within the same one would get the
    // same name.
    QTest::qWait(1100); // a new name
    // With 0 days the rule of one a day does not apply, and a backup is made although one from
    // moments ago exists.
    const QString again = Backup::autoBackup(a.file, folder, 5, 0, progress);
    QVERIFY(!again.isEmpty() && again != first);
    // A stopped backup leaves nothing.
    const int before = QDir(folder).entryList(QDir::Files).size();
    QTest::qWait(1100);
    QVERIFY_THROWS_EXCEPTION(CopyCancelled, Backup::autoBackup(a.file, folder, 5, 0, [](qint64, qint64) { return false; }));
    // All files are counted, not only the backups, so a temporary file or a lone checksum left by
    // the stopped backup would show.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), before);
    // Old ones go with their checksums.
    QTest::qWait(1100);
    Backup::autoBackup(a.file, folder, 1, 0);
    // One backup is kept and its checksum lies beside it, which makes two files. A checksum left
    // from a deleted backup would raise the count.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 2);
}

// One byte of a row changed in a backup (which SQLite's integrity check
// cannot see) is found by its checksum, and nothing is restored.
void TestServerTools::changedByteOfABackupIsRefused()
{
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("a.db")), QStringLiteral("cb-"));
    fillEveryTable(a, 3, 50);
    // A text found nowhere else is put into one row, so that its bytes can be looked up in the
    // finished backup file.
    execQuery(a.db(), QStringLiteral("UPDATE People SET Pas_Take = 'Марка-Копії-Zq7x' "
                                      "WHERE ID_People = (SELECT min(ID_People) FROM People)"));
    const QString backup = dir.filePath(QStringLiteral("Backup/dax-20250101-000000.db"));
    Backup::backupFile(a.file, backup);
    QCOMPARE(Backup::check(backup), QString());
    // Never over the database itself or its log, by any name.
    for (const QString &over : {a.file, a.file + QStringLiteral("-wal"), dir.filePath(QStringLiteral("./a.db"))})
        QVERIFY_THROWS_EXCEPTION(DbError, Backup::backupFile(a.file, over));
    QFile f(backup);
    QVERIFY(f.open(QIODevice::ReadWrite));
    const QByteArray bytes = f.readAll();
    const qsizetype at = bytes.indexOf("Zq7x");
    QVERIFY(at > 0);
    f.seek(at);
    // One letter is replaced by another of the same width, so the file keeps its size and its page
    // structure and only the checksum can tell the difference.
    f.write("Zq7y");
    f.close();
    const QString problem = Backup::check(backup);
    QVERIFY2(problem.contains(QStringLiteral("контрольна")), qPrintable(problem));

    const QString live = dir.filePath(QStringLiteral("dax.db"));
    // The live database is made as a backup of the same file, then loses its checksum and is
    // opened as an ordinary database.
    Backup::backupFile(a.file, live);
    QFile::remove(Backup::checksumFile(live));
    const FileDb liveDb(live, QStringLiteral("cl-"), false);
    execQuery(liveDb.db(), QStringLiteral("UPDATE People SET Family = 'після копії' "
                                          "WHERE ID_People = (SELECT min(ID_People) FROM People)"));
    // Taken after the change to the live rows. If the damaged backup were restored in spite of the
    // refusal, these sums would no longer match.
    const QMap<QString, QString> before = sums(liveDb.server(), liveDb.db());
    QVERIFY_THROWS_EXCEPTION(DbError, Backup::restoreFile(backup, live));
    Answers answers;
    answers.file = backup;
    answers.confirm = true;
    Prompter::install(&answers);
    QVERIFY(!ServerTools::restore(nullptr, liveDb.server(), dir.path()));
    Prompter::install(nullptr);
    // The backup is checked before the question is asked, so the user is never offered a restore
    // that cannot go ahead; only the error appears.
    QVERIFY(answers.texts(Messages::Kind::Confirmation).isEmpty());
    QVERIFY(answers.texts(Messages::Kind::Error).join(u' ').contains(QStringLiteral("контрольна")));
    QCOMPARE(sums(liveDb.server(), liveDb.db()), before);
    // A backup made by an older version has no checksum: its integrity
    // alone is checked, and the question says so.
    QFile::remove(Backup::checksumFile(backup));
    // The changed byte is still in the file, yet the check passes, because without a checksum only
    // the structure of the file can be examined.
    QCOMPARE(Backup::check(backup), QString());
    Answers older;
    older.file = backup;
    older.confirm = false;
    Prompter::install(&older);
    QVERIFY(!ServerTools::restore(nullptr, liveDb.server(), dir.path()));
    Prompter::install(nullptr);
    QVERIFY(older.texts(Messages::Kind::Confirmation).join(u' ').contains(QStringLiteral("немає контрольної суми")));
}

namespace {

// hox2 in `work` with `input` on its standard input.
QProcess *startProgram(const QStringList &args, const QByteArray &input, const QString &config)
{
    // The process has no parent, so the caller has to wait for it and delete it.
    auto *p = new QProcess;
    p->setWorkingDirectory(kSource);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program's settings are looked for in the test's folder, so a run neither reads nor
    // changes those of the person running the tests.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    p->setProcessEnvironment(env);
    p->start(QStringLiteral(HOX2_PROGRAM), args);
    p->waitForStarted();
    p->write(input);
    // Closing the channel sends the end of input. A program asking for more lines than were given
    // then gets an answer instead of waiting for ever.
    p->closeWriteChannel();
    return p;
}

} // namespace

// A copy's source is only read: a missing or empty file is refused and
// stays as it was; a real one keeps every byte through a copy.
void TestServerTools::emptySourceIsRefusedUntouched()
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    QFile(empty).open(QIODevice::WriteOnly);
    // The target is a port where no server is expected and no passwords are given. The message has
    // to be about the empty source, so the source must be examined before the target.
    QProcess *p = startProgram({QStringLiteral("--copy-database"), empty, QStringLiteral("127.0.0.1:1")}, {}, dir.path());
    QVERIFY(p->waitForFinished(60000));
    QCOMPARE(p->exitCode(), 2);
    QVERIFY(QString::fromLocal8Bit(p->readAllStandardError()).contains(QStringLiteral("порожній")));
    delete p;
    QCOMPARE(QFileInfo(empty).size(), 0);
    // Only the empty file itself may be in the folder; a journal, a log or a hidden file beside it
    // would mean that the source had been opened for writing.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // Read-only settings refuse it in the data layer too, writing nothing.
    ConnectionSettings s;
    s.localFile = empty;
    s.user = QStringLiteral("sa");
    s.password = kFilePassword;
    s.defaultPassword = kFilePassword;
    s.readOnly = true;
    Connection c(QStringLiteral("ro-"));
    // The same refusal is asked of the connection directly, since code other than the copy command
    // can open a file through it.
    QVERIFY_THROWS_EXCEPTION(DbError, c.open(s));
    QCOMPARE(QFileInfo(empty).size(), 0);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // A real file opened only to be read is the same to the byte after.
    const QString real = dir.filePath(QStringLiteral("real.db"));
    {
        const FileDb a(real, QStringLiteral("rr-"));
        fillEveryTable(a, 3, 20);
    }
    // Taken after the block has closed the connection, so that what was still in the log is in the
    // file before its bytes are summed.
    const QString sum = SqliteFile::sha256(real);
    s.localFile = real;
    {
        Connection r(QStringLiteral("rd-"));
        r.open(s);
        QVERIFY(!DatabaseCopy::checksums(r.server(), r.oleDb()).isEmpty());
        // Reading works and writing is refused on the same connection, so the unchanged sum that
        // follows does not merely come from nobody having tried.
        QVERIFY_THROWS_EXCEPTION(DbError, execQuery(r.oleDb(), QStringLiteral("DELETE FROM Score")));
    }
    QCOMPARE(SqliteFile::sha256(real), sum);
}

// A copy into a new file killed at any moment leaves no file under the new
// name (only its temporary one, which no start takes for an office); the
// copy run to its end names the file, which opens as the program's.
void TestServerTools::killedCopyLeavesNoFile()
{
    if (!TestDatabase::postgresAvailable())
        QSKIP("no PostgreSQL test cluster");
    QTemporaryDir dir;
    const FileDb a(dir.filePath(QStringLiteral("a.db")), QStringLiteral("ka-"));
    // The 20000 invoices make the copy last long enough for the kills below to land inside it.
    fillEveryTable(a, 3, 20000);
    TestDatabase server(QStringLiteral("postgres"), QStringLiteral("dax"));
    {
        // The connection lives only in this block, so the server is left with the copied rows
        // while the started programs connect to it by themselves.
        Connection c(QStringLiteral("ks-"));
        c.open(server.settings());
        DatabaseCopy::prepare(c, kSource);
        DatabaseCopy::copy(a.server(), a.db(), c.server(), c.oleDb(), {});
    }
    const QString target = dir.filePath(QStringLiteral("нова/копія.db"));
    // Four lines in the order the program asks for them: user and password of the server, then
    // login and password of the new file.
    const QByteArray input = server.settings().user.toUtf8() + '\n' + server.settings().password.toUtf8()
        + "\nsa\n" + kFilePassword.toUtf8() + '\n';
    const QStringList args = {QStringLiteral("--copy-database"), pgServer(), target};
    int killedMidway = 0;
    // The delays grow from an immediate kill to 2.5 seconds, so that on faster and slower machines
    // some of them fall into the work itself.
    for (int delay : {0, 20, 60, 150, 300, 500, 800, 1200, 1700, 2500}) {
        QProcess *p = startProgram(args, input, dir.path());
        QTest::qWait(delay);
        // The state is noted before the signal, as afterwards a killed program and one that ended
        // by itself look alike. The process number is tested to be above 0, because kill() with 0
        // would signal the test's own process group.
        const bool running = p->state() == QProcess::Running;
        if (running && p->processId() > 0)
            ::kill(pid_t(p->processId()), SIGKILL);
        p->waitForFinished(30000);
        delete p;
        if (running && !QFileInfo::exists(target))
            ++killedMidway;
        // A file under the new name is accepted only if the program had already ended by itself
        // before the kill.
        QVERIFY2(!QFileInfo::exists(target) || !running, qPrintable(QStringLiteral("killed after %1 ms").arg(delay)));
        // A run that did finish leaves its file; it is removed so that the next one again starts
        // without a target.
        QFile::remove(target);
    }
    // At least three of the ten runs must really have been interrupted; otherwise the loop would
    // prove nothing about killed copies.
    QVERIFY(killedMidway >= 3);
    // This run starts in the folder where the killed ones may have left their temporary files, so
    // it must cope with such remains and have none of its own at the end.
    QProcess *p = startProgram(args, input, dir.path());
    QVERIFY(p->waitForFinished(300000));
    const QString said = QString::fromLocal8Bit(p->readAllStandardError());
    QVERIFY2(p->exitCode() == 0, qPrintable(said));
    delete p;
    QVERIFY(QFileInfo::exists(target));
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));
    const FileDb copy(target, QStringLiteral("kc-"), false);
    // The invoices are the table that takes up most of the copy, so their count and checksum are
    // compared with the first file, two copies back.
    QCOMPARE(sums(copy.server(), copy.db()).value(QStringLiteral("score")), sums(a.server(), a.db()).value(QStringLiteral("score")));
}

QTEST_MAIN(TestServerTools)
#include "tst_servertools.moc"
