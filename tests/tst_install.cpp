// The installed program: where it finds its files and keeps its own, what
// the command line does without windows, the backup for a timer, and the
// structure changes left to the owner of the server's database.

#include "Answers.h"
#include "TestDatabases.h"

#include "app/BackupCommand.h"
#include "app/CommandLine.h"
#include "app/Prompter.h"
#include "app/ServerTools.h"
#include "base/Deployment.h"
#include "base/Folders.h"
#include "data/Backup.h"
#include "data/Connection.h"
#include "data/DbError.h"
#include "data/DatabaseCopy.h"
#include "data/ScriptFiles.h"
#include "data/SqlHelpers.h"
#include "data/Structure.h"
#include "reports/Report.h"
#include "reports/ReportEditor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Makes the missing parent folders and replaces a file already there. The file is closed when the
// function returns, so a program started next reads the whole text. A failed QVERIFY leaves just
// this helper; the calling test goes on, marked as failed.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A status of -1 means that there is no exit code: the program did not start, ran out of time or
// crashed. The tests expect 0, 1 or 2, so -1 matches none of them.
struct Run {
    int status = -1;
    QString out, err;
};

// The built program in `folder`, its settings and data in `home`.
Run runProgram(const QStringList &args, const QString &folder, const QString &home)
{
    // Runs the real program as a separate process and waits for it, so its exit code and both
    // output streams can be checked as a timer or a shell would see them.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The three variables together move the user's folders into the test's own, so a run neither
    // reads nor changes the settings of whoever runs the tests.
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    // Lets Qt start where there is no display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    // Relative paths are taken from here: the backup test passes a bare dax.db and means the one
    // in this folder.
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(HOX2_PROGRAM), args);
    // The program sees the end of its input at once, so a read from it cannot wait for ever.
    p.closeWriteChannel();
    Run r;
    // Up to a minute. A program still running then is killed and waited for, since a QProcess must
    // not be destroyed while its process runs; the result keeps its -1.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // After a crash exitCode() means nothing, so the exit status is looked at first.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.err = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace

class InstallTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The folders are shared by the whole process. Resetting them here and not at the end of a
    // test also covers a test that a failed check left early.
    void cleanup() { Folders::setFolders(QString(), QString()); }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("wrong");
        using M = CommandLine::Mode;
        // Puts the program's name in front, as in a real argument list, so the rows hold just what
        // a user types. The mode travels as an int and is compared as one.
        const auto row = [](const char *name, QStringList args, M mode, const char *wrong = "") {
            QTest::newRow(name) << (QStringList{QStringLiteral("hox2")} + args) << int(mode) << QString::fromUtf8(wrong);
        };
        row("nothing", {}, M::Windows);
        row("help", {QStringLiteral("--help")}, M::Help);
        // Asking for help wins even when a wrong flag stands before it; without that flag's
        // neighbour the same word gives Wrong, as two rows below.
        row("help after another", {QStringLiteral("--nonsense"), QStringLiteral("-h")}, M::Help);
        row("version", {QStringLiteral("--version")}, M::Version);
        row("unknown flag", {QStringLiteral("--nonsense")}, M::Wrong, "--nonsense");
        row("unknown short flag", {QStringLiteral("-x")}, M::Wrong, "-x");
        // Qt's own options must not be taken for unknown flags, whether the value follows as a
        // separate word or after an equals sign, with one dash or two.
        row("Qt's option with its value", {QStringLiteral("-platform"), QStringLiteral("offscreen")}, M::Windows);
        row("Qt's option with two dashes", {QStringLiteral("--style=Fusion")}, M::Windows);
        row("a file from the desktop", {QStringLiteral("file.txt")}, M::Windows);
        row("print", {QStringLiteral("--print"), QStringLiteral("a.fr3"), QStringLiteral("--pdf"), QStringLiteral("a.pdf")}, M::Print);
        row("server set-up", {QStringLiteral("--init-server"), QStringLiteral("db")}, M::ServerCommand);
        row("copy", {QStringLiteral("--copy-database"), QStringLiteral("a"), QStringLiteral("b")}, M::ServerCommand);
        row("backup", {QStringLiteral("--backup"), QStringLiteral("b.db")}, M::Backup);
        // The backup takes exactly one file. When it is missing the option itself is named as
        // wrong; when there is more, the first surplus word is, here "c".
        row("backup without a file", {QStringLiteral("--backup")}, M::Wrong, "--backup");
        row("backup with more", {QStringLiteral("--backup"), QStringLiteral("b.db"), QStringLiteral("c")}, M::Wrong, "c");
    }
    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, mode);
        QFETCH(QString, wrong);
        // The decision is a plain function of the arguments, so these rows need no process and
        // open no window.
        const CommandLine::Decision d = CommandLine::decide(args);
        QCOMPARE(int(d.mode), mode);
        QCOMPARE(d.wrong, wrong);
    }

    // --help, --version and an unknown flag print and end; none opens a
    // window or makes a database, a log or a data folder.
    void answersWithoutWindowsOrFiles_data()
    {
        QTest::addColumn<QString>("arg");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        QTest::newRow("help") << QStringLiteral("--help") << 0 << QStringLiteral("--backup") << QString();
        QTest::newRow("version") << QStringLiteral("--version") << 0 << QStringLiteral("hox2 2.0.0.6\n") << QString();
        // A wrong flag ends with 2, while a backup that fails ends with 1, so a script can tell a
        // mistyped command from a failed one.
        QTest::newRow("unknown") << QStringLiteral("--frobnicate") << 2 << QString() << QStringLiteral("«--frobnicate»");
    }
    void answersWithoutWindowsOrFiles()
    {
        QFETCH(QString, arg);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        // The program's folder and the user's home are kept apart, so the checks at the end look
        // at both places where files could appear.
        QTemporaryDir folder, home;
        const Run r = runProgram({arg}, folder.path(), home.path());
        QCOMPARE(r.status, status);
        // An expected text that ends in a line break must be the whole output, as with the
        // version; otherwise it just has to occur in it, so the help may change around the option.
        if (out.endsWith(u'\n'))
            QCOMPARE(r.out, out);
        else
            QVERIFY2(r.out.contains(out), qPrintable(r.out));
        // No expected error means that the error stream must stay empty. An error must name the
        // wrong flag and also point to --help.
        if (err.isEmpty())
            QVERIFY2(r.err.isEmpty(), qPrintable(r.err));
        else
            QVERIFY2(r.err.contains(err) && r.err.contains(QStringLiteral("--help")), qPrintable(r.err));
        QCOMPARE(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(QDir(home.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Apart from the installation, the user's templates of a name take the
    // installed ones' place, and the scripts and the installation's settings
    // come from the installation.
    void installationAndDataFolder()
    {
        QTemporaryDir root;
        const QString inst = root.filePath(QStringLiteral("share/hox2"));
        const QString data = root.filePath(QStringLiteral("data"));
        // Three cases are set up: one template in both folders, one just in the installation, and
        // one, asked for below, in neither.
        writeFile(inst + QStringLiteral("/Reports/Рахунок.fr3"), "installed");
        writeFile(inst + QStringLiteral("/Reports/Акт.fr3"), "installed");
        writeFile(inst + QStringLiteral("/Sql/sqlite/Score.Sql"), "--");
        writeFile(inst + QStringLiteral("/Deployment.ini"), "[Deployment]\nDefaultPassword=from-share\n");
        writeFile(data + QStringLiteral("/Reports/Рахунок.fr3"), "the user's");
        Folders::setFolders(inst, data);
        QVERIFY(Folders::separate());
        // The user's file is looked for first and the installed one next. A name found in neither
        // gives a path in the user's folder, where a new template can be written, and an absolute
        // path comes back as it is.
        QCOMPARE(Folders::templateFile(QStringLiteral("Рахунок.fr3")), data + QStringLiteral("/Reports/Рахунок.fr3"));
        QCOMPARE(Folders::templateFile(QStringLiteral("Акт.fr3")), inst + QStringLiteral("/Reports/Акт.fr3"));
        QCOMPARE(Folders::templateFile(QStringLiteral("Новий.fr3")), data + QStringLiteral("/Reports/Новий.fr3"));
        QCOMPARE(Folders::templateFile(QStringLiteral("/abs/x.fr3")), QStringLiteral("/abs/x.fr3"));
        // The data folder is passed in but holds no Sql folder, so the script is found in the
        // installation.
        QCOMPARE(ScriptFiles::creationScript(data, Server::Kind::Sqlite, QStringLiteral("Score")),
                 inst + QStringLiteral("/Sql/sqlite/Score.Sql"));
        // The same fallback for the settings: no Deployment.ini has been written to the data
        // folder at this point.
        QCOMPARE(Deployment::load(data).defaultPassword, QStringLiteral("from-share"));
        // The working folder's own file wins.
        writeFile(data + QStringLiteral("/Deployment.ini"), "[Deployment]\nDefaultPassword=own\n");
        QCOMPARE(Deployment::load(data).defaultPassword, QStringLiteral("own"));

        // One folder (a program folder with Sql/): the templates are its own.
        Folders::setFolders(data, data);
        QVERIFY(!Folders::separate());
        QCOMPARE(Folders::templateFile(QStringLiteral("Акт.fr3")), data + QStringLiteral("/Reports/Акт.fr3"));
    }

    // An installed template changed by the user is saved into the user's
    // template folder under its name, and used from there; the installed
    // one stays as it was.
    void installedTemplateSavedAsTheUsers()
    {
        QTemporaryDir root;
        const QString inst = root.filePath(QStringLiteral("share/hox2"));
        const QString data = root.filePath(QStringLiteral("data"));
        const QString installed = inst + QStringLiteral("/Reports/Рахунок.fr3");
        // A real empty template and not just any text, because the report has to load it.
        writeFile(installed, ReportEditor::emptyTemplate().toUtf8());
        Folders::setFolders(inst, data);
        // The editor is built on this report, which is therefore declared first and outlives it.
        Report report;
        QVERIFY(report.load(QStringLiteral("Рахунок.fr3")));
        ReportEditor editor(report);
        // Opening alone copies nothing: the editor starts on the installed file, and its path
        // moves to the user's folder just when saving.
        QCOMPARE(editor.path(), installed);
        // A small edit through the source text, so there is a change to save and the installed
        // file can be told from the saved one.
        editor.source()->appendPlainText(QStringLiteral(" "));
        QVERIFY(editor.save());
        const QString own = data + QStringLiteral("/Reports/Рахунок.fr3");
        QCOMPARE(editor.path(), own);
        QVERIFY(QFile::exists(own));
        // The next lookup by name must find the saved copy, or the user's change would not be
        // used.
        QCOMPARE(Folders::templateFile(QStringLiteral("Рахунок.fr3")), own);
        // Read again from the disk to show that saving did not write through to the installation.
        QFile f(installed);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()), ReportEditor::emptyTemplate());
    }

    // hox2 --backup FILE: the workstation's database copied and checked,
    // with the workstation's login; no setting changes.
    void backupWithoutWindows()
    {
        QTemporaryDir folder, home;
        // The link gives the working folder the scripts, and the file written next gives the
        // password with which the program will log in; the database made below uses the same one.
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), folder.filePath(QStringLiteral("Sql")));
        writeFile(folder.filePath(Deployment::fileName()), "[Deployment]\nDefaultPassword=sa-pass\n");
        const QString target = home.filePath(QStringLiteral("copies/dax-copy.db"));

        Run r = runProgram({QStringLiteral("--backup"), target}, folder.path(), home.path());
        // There is no database yet. The run must fail and name the file it looked for, and must
        // not leave a new one behind: SQLite by default creates a file that is opened and not
        // found, and an empty copy would then pass for a backup.
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.contains(QStringLiteral("dax.db")), qPrintable(r.err));
        QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("dax.db"))));

        {
            // The inner block ends the connection before the program is started again on the same
            // file.
            ConnectionSettings cs;
            cs.localFile = folder.filePath(Connection::localFileName());
            cs.user = QStringLiteral("sa");
            // The same password as in Deployment.ini above; with another one the program's login
            // would not match this database.
            cs.password = cs.defaultPassword = QStringLiteral("sa-pass");
            Connection c(QStringLiteral("made-"));
            c.open(cs);
            DatabaseCopy::prepare(c, folder.path());
            c.close();
        }
        r = runProgram({QStringLiteral("--backup"), target}, folder.path(), home.path());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(r.out.contains(QStringLiteral("dax-copy.db")));
        // An empty answer from the check means that the copy has no problem.
        QCOMPARE(Backup::check(target), QString());
        // A backup run by a timer must not save settings.
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral(".config/Hox2/Hox2.ini"))));

        // Never over the database itself.
        r = runProgram({QStringLiteral("--backup"), QStringLiteral("dax.db")}, folder.path(), home.path());
        // The bare name is the database itself, seen from the working folder. The run is refused,
        // and the check that follows shows the database still whole.
        QCOMPARE(r.status, 1);
        QCOMPARE(Backup::check(folder.filePath(QStringLiteral("dax.db"))), QString());
    }

    // A login that does not own the server's tables starts without trying
    // to change their structure and without a false line in the loading
    // steps; the owner's next start makes what is missing.
    void nonOwnerMakesNoStructureChange()
    {
        // The steps stand in a function of their own, so one catch covers them all and reports the
        // server's text; an exception that left the test slot would end the whole program. A skip
        // inside returns here, with nothing more to do.
        try {
            nonOwnerSteps();
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    // TLS: required by default for a server that is not on this computer,
    // as chosen otherwise; a server without TLS refuses in words.
    void tlsModes_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("mode");
        // With nothing stored the host decides: a name or an address in the network gives
        // "require", this computer gives an empty mode.
        QTest::newRow("office server") << QStringLiteral("db.office") << QString() << QStringLiteral("require");
        QTest::newRow("address") << QStringLiteral("192.168.1.10") << QString() << QStringLiteral("require");
        QTest::newRow("loopback") << QStringLiteral("127.0.0.1") << QString() << QString();
        QTest::newRow("localhost") << QStringLiteral("localhost") << QString() << QString();
        QTest::newRow("disabled") << QStringLiteral("db.office") << QStringLiteral("disable") << QStringLiteral("disable");
        QTest::newRow("verified") << QStringLiteral("db.office") << QStringLiteral("verify-full") << QStringLiteral("verify-full");
        // A stored mode goes before the host's default, also on this computer, where the default
        // would be empty.
        QTest::newRow("required on loopback") << QStringLiteral("::1") << QStringLiteral("require") << QStringLiteral("require");
        // A stored text that is not a mode is dropped whole and the host's default applies: the
        // part after the semicolon does not turn TLS off.
        QTest::newRow("nonsense") << QStringLiteral("db.office") << QStringLiteral("x;sslmode=disable") << QStringLiteral("require");
    }
    void tlsModes()
    {
        QFETCH(QString, host);
        QFETCH(QString, stored);
        QFETCH(QString, mode);
        ConnectionSettings cs;
        cs.sslMode = stored;
        QCOMPARE(Server::sslModeFor(cs, host), mode);
    }
    void tlsRequiredOfServerWithout()
    {
        // A missing test cluster is reported as a skip and not as a failure, so the other tests
        // can run without PostgreSQL.
        if (!TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        TestDatabase base(QStringLiteral("postgres"));
        ConnectionSettings cs = base.settings();
        // Asked for openly, since the settings of a test server may name this computer, where
        // nothing is required by default.
        cs.sslMode = QStringLiteral("require");
        const auto server = Server::create(cs);
        try {
            server->open(QStringLiteral("tls-try"));
            // Reached just when open() succeeds. QFAIL records the failure and returns; it throws
            // nothing, so the catch below does not take it.
            QFAIL("opened without TLS");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("TLS")), qPrintable(e.message()));
        }
    }

    // A server's copy by pg_dump, put back by pg_restore as the login.
    void dumpAndRestore()
    {
        if (!TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        TestDatabase base(QStringLiteral("postgres"));
        QTemporaryDir dir;
        // Counts the rows of one marker login, which is added after the dump. One means the
        // database as changed, zero means that the dump's state is back. The connection passed in
        // must be open.
        const auto count = [&](Connection &c) {
            return SqlHelpers(c.server(), c.oleDb())
                .QueryValue(QStringLiteral("SELECT COUNT(*) FROM Access WHERE Login = 'after_dump'")).toInt();
        };
        Connection c(QStringLiteral("dump-"));
        try {
            c.open(base.settings());
            Structure(c, QStringLiteral(HOX2_SOURCE_DIR)).createAll(QString());
            const QString file = dir.filePath(QStringLiteral("dax.db.dump"));
            // Both dump() and restoreDump() answer with an empty string on success and with the
            // error's text otherwise.
            QCOMPARE(BackupCommand::dump(base.settings(), file), QString());
            QVERIFY(QFileInfo(file).size() > 0);
            // No partial file may stay beside a finished dump.
            QVERIFY(!QFile::exists(file + QStringLiteral(".part")));
            // Added after the dump, so the dump cannot hold it. The count of 1 just below proves
            // that the row was there before the restore took it away.
            SqlHelpers(c.server(), c.oleDb())
                .ExecSql(QStringLiteral("INSERT INTO Access (ID_Status, ID_Role, Login, Name) VALUES (1, 2, 'after_dump', 'x')"));
            QCOMPARE(count(c), 1);
            // Closed so that this session holds none of the tables while pg_restore puts them
            // back; it is opened again to look at the result.
            c.close();
            QCOMPARE(BackupCommand::restoreDump(base.settings(), file), QString());
            c.open(base.settings());
            QCOMPARE(count(c), 0);
            c.close();
            // From the restore window of a session on the server: the dump
            // offered beside the program's files, put back after a question.
            c.open(base.settings());
            // The marker is added again, because the first restore removed it and the second one
            // would otherwise have nothing to undo.
            SqlHelpers(c.server(), c.oleDb())
                .ExecSql(QStringLiteral("INSERT INTO Access (ID_Status, ID_Role, Login, Name) VALUES (1, 2, 'after_dump', 'x')"));
            c.close();
            // Stands in for the user: it gives the file to the file question and keeps what was
            // asked and shown.
            Answers answers;
            answers.file = file;
            Prompter::install(&answers);
            const auto server = Server::create(base.settings());
            const bool restored = ServerTools::restore(nullptr, *server, dir.path());
            // The prompter is shared by the process and points to a local object, so it is taken
            // out before that object goes.
            Prompter::install(nullptr);
            QVERIFY2(restored, qPrintable(answers.texts(Messages::Kind::Error).join(u'\n')));
            // The second text recorded must offer dump files. value() gives an empty string when
            // fewer were recorded, so the check fails without reading past the end.
            QVERIFY(answers.asked.value(1).contains(QStringLiteral("*.dump")));
            // Exactly one confirmation: the data is not replaced without a question, and the
            // question is not repeated.
            QCOMPARE(answers.texts(Messages::Kind::Confirmation).size(), 1);
            c.open(base.settings());
            QCOMPARE(count(c), 0);
            c.close();
            // A wrong password is said in words and changes nothing.
            ConnectionSettings wrong = base.settings();
            // Just the password differs, so the refusal comes from the login. The answer must name
            // pg_restore, which also shows that it is not empty.
            wrong.password = QStringLiteral("not-it");
            const QString said = BackupCommand::restoreDump(wrong, file);
            QVERIFY2(said.contains(QStringLiteral("pg_restore")), qPrintable(said));
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

private:
    // Three sessions one after another: the owner makes the database, takes one index away and
    // adds a clerk; the clerk starts the structure check, which must leave the index missing and
    // say nothing of it; the owner starts it again and the index is back.
    void nonOwnerSteps()
    {
        if (!TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        TestDatabase base(QStringLiteral("postgres"));
        // Logins belong to the whole PostgreSQL cluster and not to one database, so the process
        // number keeps two runs at the same time from using one name.
        const QString suffix = QString::number(QCoreApplication::applicationPid());
        const QString clerk = QStringLiteral("clerk_") + suffix;
        QStringList steps;
        // Collects the loading steps of the clerk's start alone; the owner's two starts are given
        // no callback.
        const auto report = [&](const QString &s) { steps << s; };
        {
            Connection owner(QStringLiteral("owner-"));
            owner.open(base.settings());
            Structure(owner, QStringLiteral(HOX2_SOURCE_DIR)).createAll(QString());
            SqlHelpers h(owner.server(), owner.oleDb());
            // Something has to be missing, or the clerk's start would have nothing it could try to
            // make.
            h.ExecSql(QStringLiteral("DROP INDEX SE_Score_Barcode"));
            owner.server().createLogin(owner.oleDb(), clerk, QStringLiteral("clerk-pass"));
            owner.server().grantDatabaseAccess(owner.oleDb(), clerk);
            // The clerk may read and write rows but owns no table, and PostgreSQL lets just a
            // table's owner or a superuser add an index to it.
            owner.server().addRoleMember(owner.oleDb(), Server::Role::Reader, clerk);
            owner.server().addRoleMember(owner.oleDb(), Server::Role::Writer, clerk);
            owner.close();
        }
        // The name is in small letters because PostgreSQL folds unquoted names: SE_Score_Barcode
        // is kept as se_score_barcode, and the comparison here minds the case.
        const auto barcodeIndex = [&](Connection &c) {
            return SqlHelpers(c.server(), c.oleDb())
                .QueryHasRows(QStringLiteral("SELECT 1 FROM pg_indexes WHERE indexname = 'se_score_barcode'"));
        };
        {
            ConnectionSettings cs = base.settings();
            cs.user = clerk;
            cs.password = QStringLiteral("clerk-pass");
            Connection c(QStringLiteral("clerk-"));
            c.open(cs);
            // Must come back without an exception although the index is missing; a DbError here
            // would fail the test.
            Structure(c, QStringLiteral(HOX2_SOURCE_DIR), report).createAll(QString());
            QVERIFY(!barcodeIndex(c));
            c.close();
        }
        // Neither the index's name nor the words about repeated values may appear: the index is
        // missing because of the login's rights and not because of the data, so such a line would
        // mislead the user.
        QVERIFY2(steps.filter(QStringLiteral("SE_Score_Barcode")).isEmpty(), qPrintable(steps.join(u'\n')));
        QVERIFY2(steps.filter(QStringLiteral("повторюються")).isEmpty(), qPrintable(steps.join(u'\n')));
        {
            Connection owner(QStringLiteral("owner2-"));
            owner.open(base.settings());
            // The same call as the clerk's, now by the owner, so the difference in the result
            // comes from the ownership alone.
            Structure(owner, QStringLiteral(HOX2_SOURCE_DIR)).createAll(QString());
            QVERIFY(barcodeIndex(owner));
            // The login would outlive the test's database, so it is removed here, after the
            // clerk's own connection was closed.
            owner.server().dropLogin(owner.oleDb(), clerk);
            owner.close();
        }
    }
};

// Needs the full application object and not the guiless one, because the template editor is a
// widget.
QTEST_MAIN(InstallTest)
#include "tst_install.moc"
