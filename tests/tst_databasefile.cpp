// The embedded database file as the program finds it at its start: a missing
// or empty file becomes a new, marked database; an older database of the
// program gets its mark and keeps its logins and rows; a file of another
// program (with or without a table of the program's names, idle or in use
// with its write-ahead log, with a mark of its own) and a file that is no
// database at all are refused with a message that names the file, and stay
// as they were to the byte, with no file added beside them.

#include "data/DbError.h"
#include "data/Server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

const qint64 kMark = 0x486F7832; // "Hox2"

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

ConnectionSettings embedded(const QString &file, const QString &password = s("sa-default"))
{
    ConnectionSettings c;
    c.server = s("(local)");
    c.localFile = file;
    c.user = s("sa");
    c.password = password;
    c.defaultPassword = s("sa-default");
    return c;
}

// Another program's connection to a file of its own, through the SQLite
// driver; it stays open while `keepOpen` holds it.
class OtherProgram {
public:
    explicit OtherProgram(const QString &file) : m_name(s("other-%1").arg(++s_count))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(s("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (!db.open())
            qFatal("the other program cannot open its file");
    }
    ~OtherProgram()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    void run(const char *sql)
    {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.exec(s(sql)))
            qFatal("the other program's statement failed: %s", sql);
    }

private:
    QString m_name;
    static inline int s_count = 0;
};

// Every file of the folder with a digest of its bytes; of the index of a
// write-ahead log (shared memory of the connections, not data) only the name.
QStringList folderState(const QString &folder)
{
    QStringList out;
    for (const QFileInfo &f : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
        if (f.fileName().endsWith(QLatin1String("-shm"))) {
            out << f.fileName();
            continue;
        }
        QFile file(f.filePath());
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(f.filePath()));
        out << f.fileName() + u' '
                   + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    return out;
}

void writeBytes(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(file));
}

QVariant one(const QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q = execQuery(db, sql);
    return q.next() ? q.value(0) : QVariant();
}

// The files of the cases: `make` builds the file (and may leave the other
// program running with it in `other`).
using Make = std::function<void(const QString &file, std::unique_ptr<OtherProgram> &other)>;

} // namespace

Q_DECLARE_METATYPE(Make)

class TstDatabaseFile : public QObject {
    Q_OBJECT

private slots:
    void foreignFilesAreRefusedAndLeftAlone_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("says"); // a part of the message besides the file's name
        const QString foreign = s("належить іншій програмі");
        const QString notDatabase = s("не є базою даних");
        QTest::newRow("another program's database") << Make([](const QString &file, auto &) {
            OtherProgram p(file);
            p.run("CREATE TABLE Notes (Id INTEGER PRIMARY KEY, Text TEXT)");
            p.run("INSERT INTO Notes (Text) VALUES ('купити хліб')");
        }) << foreign;
        // Tables of the program's names: the structure check would have
        // altered them, and the logins would have been added beside them.
        QTest::newRow("tables named as the program's") << Make([](const QString &file, auto &) {
            OtherProgram p(file);
            p.run("CREATE TABLE Street (ID_Street INTEGER PRIMARY KEY, Title TEXT)");
            p.run("CREATE TABLE People (Nick TEXT)");
            p.run("INSERT INTO Street (Title) VALUES ('Main street')");
        }) << foreign;
        // In use by its program right now: the rows are still in its
        // write-ahead log, which must stay as it is too.
        QTest::newRow("in use, with its write-ahead log") << Make([](const QString &file, auto &other) {
            other = std::make_unique<OtherProgram>(file);
            other->run("PRAGMA journal_mode=WAL");
            other->run("PRAGMA wal_autocheckpoint=0");
            other->run("CREATE TABLE Access (Who TEXT, Door INTEGER)");
            other->run("INSERT INTO Access VALUES ('guard', 3)");
        }) << foreign;
        // Even the program's own table names do not make a file with another
        // program's mark the program's.
        QTest::newRow("marked by another program") << Make([](const QString &file, auto &) {
            OtherProgram p(file);
            p.run("PRAGMA application_id = 1234567");
            p.run("CREATE TABLE hox_Login (Name TEXT, Salt BLOB, Hash BLOB, Rounds INTEGER)");
            p.run("CREATE TABLE hox_DbUser (Name TEXT)");
            p.run("CREATE TABLE hox_RoleMember (Role TEXT, Name TEXT)");
        }) << foreign;
        QTest::newRow("an SQLite file without tables") << Make([](const QString &file, auto &) {
            OtherProgram p(file);
            p.run("PRAGMA user_version = 7");
        }) << foreign;
        QTest::newRow("random bytes") << Make([](const QString &file, auto &) {
            QRandomGenerator random(2024);
            QByteArray bytes(8192, Qt::Uninitialized);
            for (char &c : bytes)
                c = char(random.bounded(256));
            writeBytes(file, bytes);
        }) << notDatabase;
        QTest::newRow("a few words") << Make([](const QString &file, auto &) {
            writeBytes(file, "not a database\n");
        }) << notDatabase;
        QTest::newRow("an SQLite header over garbage") << Make([](const QString &file, auto &) {
            QByteArray bytes("SQLite format 3", 16);
            bytes += QByteArray(4096 - 16, '\x5a');
            writeBytes(file, bytes);
        }) << notDatabase;
        QTest::newRow("a folder of that name") << Make([](const QString &file, auto &) {
            QDir().mkpath(file + s("/inside"));
        }) << s("не вдалося прочитати");
    }
    void foreignFilesAreRefusedAndLeftAlone()
    {
        QFETCH(Make, make);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString file = dir.filePath(s("dax.db"));
        std::unique_ptr<OtherProgram> other;
        make(file, other);
        const QStringList before = folderState(dir.path());

        const auto server = Server::create(embedded(file));
        for (int attempt = 0; attempt < 2; ++attempt) {
            QString message;
            try {
                server->open(s("refused"));
                QFAIL("the file was opened");
            } catch (const DbError &e) {
                message = e.message();
            }
            QSqlDatabase::removeDatabase(s("refused"));
            QVERIFY2(message.contains(QDir::toNativeSeparators(file)), qPrintable(message));
            QVERIFY2(message.contains(says), qPrintable(message));
            QVERIFY2(!message.contains(s("SQLite error")) && !message.contains(s("unable")), qPrintable(message));
            QCOMPARE(folderState(dir.path()), before);
        }
        QString error;
        QVERIFY(!server->checkLogin(s("sa"), s("sa-default"), &error));
        QVERIFY(error.contains(QDir::toNativeSeparators(file)));
        QCOMPARE(folderState(dir.path()), before);
    }

    void newAndOlderDatabasesAreTheProgramsAndMarked_data()
    {
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("password"); // that opens it
        QTest::addColumn<int>("streets");      // rows it had already
        QTest::newRow("missing") << Make([](const QString &, auto &) {}) << s("sa-default") << -1;
        QTest::newRow("zero bytes") << Make([](const QString &file, auto &) { writeBytes(file, QByteArray()); })
                                    << s("sa-default") << -1;
        // A database of the program from before the mark: its logins (with a
        // changed password) and its rows stay.
        QTest::newRow("older database of the program") << Make([](const QString &file, auto &) {
            const auto server = Server::create(embedded(file));
            {
                QSqlDatabase db = server->open(s("older"));
                execQuery(db, s("CREATE TABLE Street (ID_Street INTEGER PRIMARY KEY, NameStreet VARCHAR(60))"));
                execQuery(db, s("INSERT INTO Street (NameStreet) VALUES ('Садова')"));
                server->changePassword(db, s("sa"), QString(), s("changed"));
                execQuery(db, s("PRAGMA application_id = 0"));
                db.close();
            }
            QSqlDatabase::removeDatabase(s("older"));
        }) << s("changed") << 1;
    }
    void newAndOlderDatabasesAreTheProgramsAndMarked()
    {
        QFETCH(Make, make);
        QFETCH(QString, password);
        QFETCH(int, streets);
        QTemporaryDir dir;
        const QString file = dir.filePath(s("dax.db"));
        std::unique_ptr<OtherProgram> other;
        make(file, other);
        if (streets >= 0) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.read(72).mid(68), QByteArray(4, '\0')); // no mark yet
        }

        const auto server = Server::create(embedded(file, password));
        for (int start = 0; start < 2; ++start) {
            {
                QSqlDatabase db = server->open(s("ours"));
                QCOMPARE(one(db, s("PRAGMA application_id")).toLongLong(), kMark);
                QCOMPARE(one(db, s("PRAGMA journal_mode")).toString(), s("wal"));
                QCOMPARE(server->roleMembers(db, Server::Role::Owner), QStringList{s("sa")});
                if (streets >= 0)
                    QCOMPARE(one(db, s("SELECT COUNT(*) FROM Street")).toInt(), streets);
                db.close();
            }
            QSqlDatabase::removeDatabase(s("ours"));
        }
        QVERIFY(!server->checkLogin(s("sa"), s("wrong")));
        // Closed, the mark stands in the file's own header.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.read(72).mid(68), QByteArray("Hox2"));
    }
};

QTEST_GUILESS_MAIN(TstDatabaseFile)
#include "tst_databasefile.moc"
