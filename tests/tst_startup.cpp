// The start of the program: the workstation checks, the start-up log, the
// log-in, both data modules, the audit session and the main window.

#include "app/AuditLog.h"
#include "app/FAbout.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "app/Startup.h"
#include "base/WorkstationSettings.h"
#include "data/SqlHelpers.h"
#include "base/DaxFunctions.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace {

// Plays the user for the whole program: each message is recorded and answered with true, the file
// dialog returns an empty name, and the log-in is accepted or refused as acceptLogin says. The
// tests read messages and logins afterwards to see what was asked.
class Answers : public Prompter {
public:
    using Prompter::message;
    QStringList messages;
    int logins = 0;
    bool acceptLogin = true;

    bool message(QWidget *, Kind, const QString &text, const QString &) override
    {
        messages << text;
        return true;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void showHelp(QWidget *, const QString &) override {}
    bool askLogin(LoginRequest &request) override
    {
        ++logins;
        request.password = QStringLiteral("sa-default");
        return acceptLogin;
    }
};

// The line break inside the text matters: the log holds the warning as a single line with a blank
// there, so workstationChecks() replaces it before it compares.
const QString kLength = QStringLiteral("Увага, довжина шляху до робочої папки більш ніж 100 символів\n"
                                       "Пропоную Вам скорегувати найменування папок або перенести робочу папку в іншу папку !");
const QString kCharacters = QStringLiteral("Увага, найменування папки(ів) має недопустимі символі\n"
                                           "Пропоную Вам скорегувати найменування папок або перенести робочу папку в іншу папку !");

// Decodes hox.log from Windows-1251 and splits it at CR LF. A file that cannot be opened gives an
// empty list, on which first() and at() must not be called, so a test needs a start that has
// written its log.
QStringList logLines(const QString &folder)
{
    QFile f(QDir(folder).filePath(QStringLiteral("hox.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder cp1251("windows-1251");
    return QString(cp1251(f.readAll())).split(QStringLiteral("\r\n"));
}

} // namespace

// Each test prepares a folder below one temporary root, makes it the current one, runs a Startup
// or a TAbout there and reads back hox.log, the database or the recorded prompts. The settings
// paths and the prompter are redirected once for the process, and init() puts both back to a blank
// state before each test and data row.
class StartupTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    // Installed by address in initTestCase(), so init() assigns a new value into this object and
    // the installed pointer stays good.
    Answers m_answers;
    QString m_previous;

    // A working folder at that path below the temporary root, with the
    // installation's files.
    QString prepare(const QString &relative)
    {
        const QString folder = m_root.filePath(relative);
        QDir().mkpath(folder);
        // link() does not overwrite, so a folder prepared a second time, as the rows of
        // splashShowsSteps() do, keeps the link it has.
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), QDir(folder).filePath(QStringLiteral("Sql")));
        QFile ini(QDir(folder).filePath(QStringLiteral("Deployment.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Deployment]\nDefaultPassword=sa-default\nSupportEmail=help@example.org\n");
        // The current folder belongs to the whole process. Startup gets no path from the tests,
        // yet its log and dax.db are expected in this folder.
        QDir::setCurrent(folder);
        return folder;
    }
    static Startup::MainWindowFactory plainWindow()
    {
        return [](Session &, TSetup *) { return new QWidget; };
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_previous = QDir::currentPath();
        // setPath() has no effect on QSettings objects that already exist, so both scopes are
        // moved below the temporary root before any test starts the program. This keeps the tests
        // away from the real settings of the machine and the user.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_root.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_root.filePath(QStringLiteral("user")));
        Prompter::install(&m_answers);
    }
    void init()
    {
        // Without this the LoginPrompt value that cancelledLogInEnds() writes could reach a later
        // test that expects no prompt.
        QFile::remove(m_root.filePath(QStringLiteral("machine/Hox2/Hox2.ini")));
        QFile::remove(m_root.filePath(QStringLiteral("user/Hox2/Hox2.ini")));
        m_answers = Answers();
    }
    void cleanupTestCase()
    {
        // The current folder lies below m_root, which deletes its tree when the test object goes;
        // some platforms refuse to delete a folder that is still current.
        QDir::setCurrent(m_previous);
        Prompter::install(nullptr);
    }

    void startsAndLogs()
    {
        const QString folder = prepare(QStringLiteral("office"));
        {
            // The block is the program's lifetime: its end destroys startup, which closes the
            // session row. The second start below counts on that row having its DateOut.
            Startup startup(plainWindow());
            QVERIFY(startup.run());
            QVERIFY(m_answers.messages.isEmpty());
            QCOMPARE(m_answers.logins, 0);
            QVERIFY(startup.mainWindow()->isVisible());
            QVERIFY(startup.mainWindow()->windowState() & Qt::WindowMaximized);
            QVERIFY(startup.setup());
            QVERIFY(startup.session()->rights().fEditScore);
            QVERIFY(startup.session()->view(QStringLiteral("QbScore"))->isOpen());
            // The session row is open while the program runs.
            SqlHelpers sql = startup.session()->sql();
            QCOMPARE(sql.QueryValue(QStringLiteral("SELECT Login FROM EventUser")).toString(), QStringLiteral("sa"));
            QVERIFY(sql.QueryValue(QStringLiteral("SELECT DateOut FROM EventUser")).isNull());
            QCOMPARE(sql.QueryValue(QStringLiteral("SELECT Name FROM EventUser")).toString(),
                     sql.QueryValue(QStringLiteral("SELECT Name FROM Access WHERE Login = 'sa'")).toString());
        }
        const QStringList log = logLines(folder);
        // The heading has fixed positions: the title at 0, the screen at 3, the computer at 4, the
        // driver at 5, the path at 6, a blank at 7 and the first line after it at 8. A line added
        // to the heading moves these indexes and the one in splashShowsSteps().
        QCOMPARE(log.first(), QStringLiteral("!Учёт финансового обеспечения 2.0.0.6 LT"));
        QVERIFY(log.at(3).startsWith(QStringLiteral("Экран ")));
        // This is the Cyrillic letter, not the Latin x.
        QVERIFY(log.at(3).contains(u'х'));
        QVERIFY(log.at(4).startsWith(QStringLiteral("Компьютер ")));
        QVERIFY(log.at(5).startsWith(QStringLiteral("BDE QtSql ")));
        QCOMPARE(log.at(6), QStringLiteral("Путь ") + QDir::toNativeSeparators(folder));
        QCOMPARE(log.at(7), QStringLiteral(" "));
        QCOMPARE(log.at(8), QStringLiteral("Связь MS SQL 2000 базой DAX"));
        QVERIFY(log.contains(QStringLiteral("Открытие таблиц общего назначения:")));
        QVERIFY(log.contains(QStringLiteral("ScoreStat10")));

        // The first session row got its end with the program; a second
        // start appends to the log below the first.
        {
            Startup startup(plainWindow());
            QVERIFY(startup.run());
            SqlHelpers sql = startup.session()->sql();
            // Two rows exist by now, but the second session is still running and has no DateOut,
            // so the count is 1.
            QCOMPARE(sql.QueryValue(QStringLiteral("SELECT COUNT(*) FROM EventUser WHERE DateOut IS NOT NULL")).toInt(), 1);
        }
        QCOMPARE(logLines(folder).count(QStringLiteral("!Учёт финансового обеспечения 2.0.0.6 LT")), 2);
    }

    void workstationChecks_data()
    {
        QTest::addColumn<int>("length");  // of the working folder's path; 0: as it comes
        QTest::addColumn<QString>("name"); // the last folder's name
        QTest::addColumn<QStringList>("warnings");
        // The limit itself passes: 100 characters give no warning and 101 give one.
        QTest::newRow("100 characters") << 100 << QStringLiteral("a") << QStringList();
        QTest::newRow("101 characters") << 101 << QStringLiteral("a") << QStringList{kLength};
        // Rows with length 0 take the path as it comes, so they also need a temporary root that is
        // short and has none of these letters.
        QTest::newRow("capital І") << 0 << QStringLiteral("Історія") << QStringList{kCharacters};
        QTest::newRow("apostrophe") << 0 << QStringLiteral("п'ять") << QStringList{kCharacters};
        QTest::newRow("small є") << 0 << QStringLiteral("реєстр") << QStringList{kCharacters};
        QTest::newRow("both") << 120 << QStringLiteral("Їжак") << QStringList{kLength, kCharacters};
    }
    void workstationChecks()
    {
        QFETCH(int, length);
        QFETCH(QString, name);
        QFETCH(QStringList, warnings);
        // For the tag "100 characters" this gives "c100_characters/a". Only the tag loses its
        // blanks; the name under test is added untouched.
        QString relative = QStringLiteral("c%1/").arg(QTest::currentDataTag()).replace(u' ', u'_') + name;
        if (length > 0) {
            // The 1 is the separator after the root. With a root of 30 characters and the 17 of
            // "c100_characters/a", 100 - 31 - 17 leaves 52 letters to add. A root too long for the
            // wanted length adds nothing, and the comparison after prepare() then fails.
            const int base = int(QDir::toNativeSeparators(m_root.path()).size()) + 1;
            relative += QString(length - base - int(relative.size()), u'x');
        }
        const QString folder = prepare(relative);
        if (length > 0)
            QCOMPARE(QDir::toNativeSeparators(folder).size(), length);

        // The warnings go to the start-up log, and the start goes on: the
        // desktop's own folders ("Робочий стіл", /home/олексій) have these
        // letters and nothing here is troubled by them.
        Startup startup(plainWindow());
        const bool started = startup.run();
        QVERIFY(m_answers.messages.isEmpty());
        QVERIFY(started);
        QVERIFY(startup.mainWindow());
        QVERIFY(QFile::exists(QDir(folder).filePath(QStringLiteral("dax.db"))));
        // Read while startup is still alive, so the warnings have to be on disk by now, not only
        // at the program's end.
        const QStringList log = logLines(folder);
        // Both warnings are looked for in every row, so one that appears without being expected
        // fails as well.
        for (const QString &w : {kLength, kCharacters})
            QCOMPARE(log.count(QString(w).replace(u'\n', u' ')), warnings.contains(w) ? 1 : 0);
    }

    void cancelledLogInEnds()
    {
        const QString folder = prepare(QStringLiteral("cancel"));
        // Has to be written before run(); without this value the start asks for no log-in, as
        // startsAndLogs() shows.
        DaxFunctions::RegWriteString(DaxFunctions::RegRoot::LocalMachine, WorkstationSettings::ProductKey,
                                     QStringLiteral("LoginPrompt"), QStringLiteral("1"));
        m_answers.acceptLogin = false;
        Startup startup(plainWindow());
        QVERIFY(!startup.run());
        // Exactly one prompt: a refusal ends the start and is not asked again.
        QCOMPARE(m_answers.logins, 1);
        QVERIFY(!startup.mainWindow());
        QVERIFY(!startup.session());
    }

    void splashShowsSteps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("logged");
        // A table name gets words put before it on the label but goes to the log bare. A leading
        // "dbo." is dropped from both, and a whole sentence passes unchanged.
        QTest::newRow("table") << QStringLiteral("People") << QStringLiteral("Открытие таблицы People")
                               << QStringLiteral("People");
        QTest::newRow("owner prefix") << QStringLiteral("dbo.Region") << QStringLiteral("Открытие таблицы Region")
                                      << QStringLiteral("Region");
        QTest::newRow("sentence") << QStringLiteral("Создание поля ID_Type для базы TypeLand")
                                  << QStringLiteral("Создание поля ID_Type для базы TypeLand")
                                  << QStringLiteral("Создание поля ID_Type для базы TypeLand");
        QTest::newRow("prefix not first") << QStringLiteral("xdbo.Region") << QStringLiteral("Открытие таблицы xdbo.Region")
                                          << QStringLiteral("xdbo.Region");
    }
    void splashShowsSteps()
    {
        QFETCH(QString, step);
        QFETCH(QString, label);
        QFETCH(QString, logged);
        const QString folder = prepare(QStringLiteral("splash"));
        QFile::remove(QDir(folder).filePath(QStringLiteral("hox.log")));
        TAbout splash(folder);
        QVERIFY(splash.runChecks(QString()));
        splash.ReportLoadingStep(step);
        QCOMPARE(splash.labelText(), label);
        QCOMPARE(splash.gaugeValue(), 1);
        // With the step above this makes 101 reports, and the gauge has to stop at GaugeSteps
        // instead of counting on.
        for (int i = 0; i < 100; ++i)
            splash.ReportLoadingStep(QStringLiteral("T"));
        QCOMPARE(splash.gaugeValue(), TAbout::GaugeSteps);
        QCOMPARE(logLines(folder).at(8), logged);
    }
};

// The tests create widgets, so they need the full application object; the .moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
