// The embedded file beside other programs: while the program's connections
// are open, another process that opens, reads and closes the same file
// (SQLite's own Python module, as a backup script or the sqlite3 tool would)
// never takes the file's write-ahead log with it, so every later save is in
// the file for everyone; and two workstations in two processes saving at
// once both keep every save.

#include "ViewFixture.h"

#include "base/Messages.h"
#include "base/OutputFile.h"
#include "data/SqliteFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace {

// Notes every message shown and answers OK.
class Noted : public Messages {
public:
    bool message(Kind, const QString &text, const QString &) override
    {
        shown << text;
        return true;
    }
    QStringList shown;
};

// Another program's read of the file: open, count the invoices, close.
int otherProgramCount(const QString &file, const QString &where = QStringLiteral("1 = 1"))
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sqlite3, sys\n"
                            "c = sqlite3.connect(sys.argv[1], timeout=20)\n"
                            "print(c.execute(\"SELECT count(*) FROM Score WHERE %1\").fetchone()[0])\n"
                            "c.close()\n")
                 .arg(where),
             file});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        qFatal("the other program failed: %s", p.readAllStandardError().constData());
    return p.readAllStandardOutput().trimmed().toInt();
}

// The files of this process that are open but no longer on disk.
QStringList deletedOpenFiles(const QString &folder)
{
    QStringList out;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System)) {
        const QString target = QFile::symLinkTarget(fds.filePath(fd));
        if (target.startsWith(folder) && target.endsWith(QLatin1String(" (deleted)")))
            out << target;
    }
    return out;
}

// The embedded database's settings for `file`, as a second workstation has them.
ConnectionSettings workstationOn(const QString &file)
{
    ConnectionSettings c;
    c.server = QStringLiteral("(local)");
    c.localFile = file;
    c.user = QStringLiteral("sa");
    c.password = QStringLiteral("sa-test-password");
    c.defaultPassword = c.password;
    return c;
}

// Saves `count` new invoices noted `who N` through the views on the two
// connections of `server`.
QStringList saveInvoices(const Server &server, const QString &who, int count)
{
    QStringList failures;
    const QString engineName = who + QStringLiteral("-engine"), oleDbName = who + QStringLiteral("-oledb");
    {
        QSqlDatabase engine = server.open(engineName);
        QSqlDatabase oleDb = server.open(oleDbName);
        {
            ViewSet views(server, engine, oleDb);
            DataView *score = views.view(QStringLiteral("QbScore"));
            score->open();
            for (int i = 0; i < count; ++i) {
                try {
                    score->append();
                    score->setValue(QStringLiteral("Note"), QStringLiteral("%1 %2").arg(who).arg(i));
                    score->post();
                } catch (const DbError &e) {
                    failures << e.message();
                    if (score->state() != DataView::State::Browse)
                        score->cancel();
                }
            }
        }
        engine.close();
        oleDb.close();
    }
    QSqlDatabase::removeDatabase(engineName);
    QSqlDatabase::removeDatabase(oleDbName);
    return failures;
}

// A new database of the program in `file`, with all its tables.
void makeOffice(const QString &file)
{
    const std::unique_ptr<Server> server = Server::create(workstationOn(file));
    {
        QSqlDatabase db = server->open(QStringLiteral("make"));
        createAll(*server, db);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("make"));
}

// The second workstation of `twoProcessesSaveAtOnce`, in a process of its own.
int childWorkstation(const QString &file, int count)
{
    Noted noted;
    Messages::install(&noted);
    const std::unique_ptr<Server> server = Server::create(workstationOn(file));
    const QStringList failures = saveInvoices(*server, QStringLiteral("child"), count);
    Messages::install(nullptr);
    for (const QString &f : failures + noted.shown)
        std::fprintf(stderr, "%s\n", f.toLocal8Bit().constData());
    if (!deletedOpenFiles(QFileInfo(file).absolutePath()).isEmpty())
        return 3;
    return failures.isEmpty() && noted.shown.isEmpty() ? 0 : 1;
}

} // namespace

QString openMessage(const QString &file);

class TstSharedFile : public QObject {
    Q_OBJECT

    Noted m_noted;

private slots:
    void initTestCase()
    {
        Messages::install(&m_noted);
        if (QStandardPaths::findExecutable(QStringLiteral("python3")).isEmpty())
            QSKIP("python3 is needed as the other program");
    }
    void cleanupTestCase() { Messages::install(nullptr); }

    // The program's two connections open, another program reads the file
    // between every save: each save is seen by a fresh process, and the log
    // the program writes is the one on disk.
    void otherProgramsReadKeepTheLog()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        Fixture f(t);
        const QString file = t.settings().localFile;
        const QString folder = QFileInfo(file).absolutePath();
        // More connections opened after the first, as every start and each
        // window's own connection do.
        QSqlDatabase third = t.open();
        DataView *score = f.open("QbScore");
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(otherProgramCount(file), i);
            score->append();
            score->setValue(s("Note"), QStringLiteral("save %1").arg(i));
            score->post();
            QVERIFY2(deletedOpenFiles(folder).isEmpty(), qPrintable(deletedOpenFiles(folder).join(u'\n')));
            QVERIFY(QFileInfo::exists(file + s("-wal")));
            QCOMPARE(otherProgramCount(file, QStringLiteral("Note = 'save %1'").arg(i)), 1);
            // A look at the file's own bytes by the program keeps the locks too.
            QVERIFY(SqliteFile::head(file).startsWith("SQLite format 3"));
            QVERIFY(!SqliteFile::sha256(file).isEmpty());
        }
        QVERIFY(m_noted.shown.isEmpty());
        QVERIFY(OutputFile::isDatabase(file + s("-wal")));
    }

    // Two workstations, each a process with its own connections, save
    // invoices at the same moment while a third program reads: all saves
    // are in the file, none twice.
    void twoProcessesSaveAtOnce()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        Fixture f(t);
        const QString file = t.settings().localFile;
        constexpr int kEach = 60;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(s("HOX2_SHARED_FILE_CHILD"), file);
        env.insert(s("HOX2_SHARED_FILE_COUNT"), QString::number(kEach));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(child.waitForStarted());
        const QStringList failures = saveInvoices(t.server(), s("parent"), kEach);
        int seen = otherProgramCount(file);
        QVERIFY(seen >= kEach);
        QVERIFY(child.waitForFinished(120000));
        QVERIFY2(child.exitCode() == 0, child.readAllStandardError().constData());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(u'\n')));
        seen = otherProgramCount(file);
        QCOMPARE(seen, 2 * kEach);
        QCOMPARE(otherProgramCount(file, s("Note LIKE 'child %'")), kEach);
        QCOMPARE(f.one(s("SELECT COUNT(DISTINCT Score_Num) FROM Score")).toInt(), 2 * kEach);
        QVERIFY(deletedOpenFiles(QFileInfo(file).absolutePath()).isEmpty());
    }

    // A working folder whose database is a link to the file elsewhere opens
    // as the file itself does, and its bytes read through the link.
    void startThroughALink()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(s("office.db"));
        makeOffice(file);
        const QString link = dir.filePath(s("dax.db"));
        QVERIFY(QFile::link(file, link));
        QVERIFY(SqliteFile::head(link, 16).startsWith("SQLite format 3"));
        QCOMPARE(SqliteFile::sha256(link), SqliteFile::sha256(file));
        const QString message = openMessage(link);
        QVERIFY2(message.isEmpty(), qPrintable(message));
    }

    // A database file cut short, and one the user may not write to, are
    // named in words at the first connection, and stay as they were.
    void startOnATruncatedFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(s("dax.db"));
        makeOffice(file);
        QFile f(file);
        QVERIFY(f.resize(f.size() / 2));
        const QString before = SqliteFile::sha256(file);
        const QString message = openMessage(file);
        QVERIFY2(message.contains(s("обрізаний")) && message.contains(QDir::toNativeSeparators(file)),
                 qPrintable(message));
        QVERIFY(!message.contains(s("malformed")));
        QCOMPARE(SqliteFile::sha256(file), before);
    }

    void startOnAReadOnlyFile()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(s("dax.db"));
        makeOffice(file);
        const QString before = SqliteFile::sha256(file);
        QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                                              | QFile::ReadOther | QFile::ExeOther);
        QString message;
        if (::geteuid() != 0) {
            message = openMessage(file);
        } else {
            // Root may write anywhere: an ordinary user's try, in a process of its own.
            if (QStandardPaths::findExecutable(s("setpriv")).isEmpty())
                QSKIP("setpriv is needed to try as an ordinary user");
            QProcess child;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(s("HOX2_SHARED_FILE_OPEN"), file);
            child.setProcessEnvironment(env);
            child.start(s("setpriv"), {s("--reuid=65534"), s("--regid=65534"), s("--clear-groups"),
                                       QCoreApplication::applicationFilePath()});
            QVERIFY(child.waitForFinished(60000));
            message = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
            if (message.isEmpty())
                QSKIP(qPrintable(s("an ordinary user cannot run the test here: ")
                                 + QString::fromLocal8Bit(child.readAllStandardError())));
        }
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(message.contains(QDir::toNativeSeparators(file)) && message.contains(s("права")), qPrintable(message));
        QVERIFY(!message.contains(s("readonly")) && !message.contains(s("unable to open")));
        QCOMPARE(SqliteFile::sha256(file), before);
    }
};

// The message the first connection to `file` ends with; empty when it opened.
QString openMessage(const QString &file)
{
    const std::unique_ptr<Server> server = Server::create(workstationOn(file));
    const QString name = QStringLiteral("open-message");
    QString message;
    try {
        server->open(name).close();
    } catch (const DbError &e) {
        message = e.message();
    }
    QSqlDatabase::removeDatabase(name);
    return message;
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("HOX2_SHARED_FILE_OPEN")) {
        std::printf("%s\n", openMessage(qEnvironmentVariable("HOX2_SHARED_FILE_OPEN")).toLocal8Bit().constData());
        return 0;
    }
    if (qEnvironmentVariableIsSet("HOX2_SHARED_FILE_CHILD"))
        return childWorkstation(qEnvironmentVariable("HOX2_SHARED_FILE_CHILD"),
                                qEnvironmentVariableIntValue("HOX2_SHARED_FILE_COUNT"));
    TstSharedFile test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sharedfile.moc"
