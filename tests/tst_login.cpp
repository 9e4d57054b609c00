// Log-in at start: the settings read, the dialog when asked, both
// connections, and what is stored afterwards.

#include "TestDatabases.h"

#include "base/CredentialStore.h"
#include "base/Deployment.h"
#include "app/FPassword.h"
#include "app/Prompter.h"
#include "base/WorkstationSettings.h"
#include "data/Connection.h"
#include "base/DaxFunctions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace DaxFunctions;

namespace {

// Runs Connection::logIn against real databases and checks what opened, what the user was asked or
// told, and what was stored afterwards. Answers takes the place of the program's prompter: it
// records messages and login requests and replies from preset fields. A log-in case prepares
// WorkstationSettings, calls logIn, then reads the stored values back by name. init() clears the
// stored settings, the stored password and the recorded answers before every case and data row, so
// none sees what an earlier one left. Cases with a backend column skip a backend other than sqlite
// when the shared PostgreSQL database could not be made.
class Answers : public Prompter {
public:
    using Prompter::message;
    // Only the text is kept; the kind and the last string are dropped, so these cases cannot tell
    // an error from a notice.
    QStringList messages;
    // Each request as it was offered to the user, before any typed values replace it.
    QList<LoginRequest> shown;
    // False plays the Cancel button: askLogin then returns false and leaves the request as it was.
    bool accept = true;
    // Replaces the whole request on acceptance, so a case that accepts must fill in every member
    // it relies on.
    LoginRequest typed;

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
        // Recorded before the assignment below, which overwrites the same object and would lose
        // the values offered.
        shown << request;
        if (accept)
            request = typed;
        return accept;
    }
};

} // namespace

class LoginTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Installed by address in initTestCase, so init() assigns a fresh value into this object and
    // the installed pointer stays good.
    Answers m_answers;
    // Null without a PostgreSQL cluster; reachable() tests that before target() dereferences it.
    std::unique_ptr<TestDatabase> m_pg; // the shared server's "dax", when there is one

    QString workFolder() const { return m_dir.filePath(QStringLiteral("work")); }
    // Builds a new object from the deployment file on each call, as a new start of the program
    // would. It needs the file that initTestCase writes; what one object stores, the next one
    // reads.
    WorkstationSettings settings() const { return WorkstationSettings(Deployment::load(workFolder()), workFolder()); }

    // The server name, login and password that open the backend's database.
    struct Target {
        QString server, user, password;
    };
    // For a backend other than sqlite this dereferences m_pg, so call reachable() first. The
    // sqlite password equals the DefaultPassword written in initTestCase, and the two must change
    // together.
    Target target(const QString &backend) const
    {
        if (backend == QLatin1String("sqlite"))
            return {QStringLiteral("(local)"), QStringLiteral("sa"), QStringLiteral("sa-default")};
        const ConnectionSettings &s = m_pg->settings();
        return {s.server, s.user, s.password};
    }
    bool reachable(const QString &backend) const { return backend == QLatin1String("sqlite") || m_pg; }
    // Reads the stored value directly, not through WorkstationSettings, which may put a default in
    // its place. The "<missing>" fallback separates a value never written from one stored empty.
    static QString product(const char *name)
    {
        return RegReadString(RegRoot::LocalMachine, WorkstationSettings::ProductKey, QString::fromLatin1(name),
                             QStringLiteral("<missing>"));
    }
    // The same for the user's own values, such as the last login name and the server.
    static QString dataSource(const char *name)
    {
        return RegReadString(RegRoot::CurrentUser, WorkstationSettings::DataSourceKey, QString::fromLatin1(name),
                             QStringLiteral("<missing>"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both paths must be set before the first settings object is created, since QSettings
        // applies a new path only to objects made later. They keep the test's settings inside the
        // temporary folder.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
        QDir().mkpath(workFolder());
        QFile ini(QDir(workFolder()).filePath(Deployment::fileName()));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // This password serves when none is stored; the cases expect it back by value.
        ini.write("[Deployment]\nDefaultPassword=sa-default\n");
        // Closed here so that the text is on disk before settings() loads it.
        ini.close();
        Prompter::install(&m_answers);
        // One database is made for the whole run and shared by the PostgreSQL rows.
        if (TestDatabase::postgresAvailable())
            m_pg = std::make_unique<TestDatabase>(QStringLiteral("postgres"), QStringLiteral("dax"));
    }
    // Qt Test calls this before each test function and again before each data row, so a row never
    // inherits what the row before it stored.
    void init()
    {
        QFile::remove(m_dir.filePath(QStringLiteral("machine/Hox2/Hox2.ini")));
        QFile::remove(m_dir.filePath(QStringLiteral("user/Hox2/Hox2.ini")));
        // The stored password is removed apart from the settings files; one left over, such as
        // "wrong-password", would be tried by the next case.
        CredentialStore().remove(QStringLiteral("Password"));
        m_answers = Answers();
    }
    void cleanupTestCase()
    {
        // Uninstalled because the prompter is a member of this object and must not be reachable
        // after it is gone.
        Prompter::install(nullptr);
        m_pg.reset();
    }

    // With both settings files gone everything comes from defaults: login "sa", server "(local)"
    // and the deployment's password. These open the local file without a dialog.
    void firstStartWithNoSettings()
    {
        WorkstationSettings s = settings();
        Connection c;
        QStringList steps;
        QVERIFY(c.logIn(s, [&](const QString &step) { steps << step; }));
        QCOMPARE(steps, QStringList{QStringLiteral("Связь MS SQL 2000 базой DAX")});
        QVERIFY(m_answers.shown.isEmpty());
        QVERIFY(m_answers.messages.isEmpty());
        QVERIFY(c.isOpen());
        QCOMPARE(c.engine().connectionName(), Connection::EngineName);
        QCOMPARE(c.oleDb().connectionName(), Connection::OleDbName);
        QCOMPARE(c.loginName(), QStringLiteral("sa"));
        QCOMPARE(c.serverName(), QStringLiteral("(local)"));
        QCOMPARE(c.storedVersion(), QStringLiteral("2.0.0.0"));
        QCOMPARE(dataSource("LastUser"), QStringLiteral("sa"));
        // An ordinary successful start does not write the prompt flag; it stays absent, not "0".
        QCOMPARE(product("LoginPrompt"), QStringLiteral("<missing>"));
        QVERIFY(QFile::exists(QDir(workFolder()).filePath(Connection::localFileName())));
    }

    void dialogWithRightPassword_data() { TestDatabase::backendRows(); }
    // The stored server and login differ on purpose from the ones typed, so opening proves that
    // the typed values were used. For sqlite the dialog offers "stored_user" at "stored.server",
    // "sa" at "(local)" is typed, and afterwards LastUser is "sa" while Server is still
    // "stored.server".
    void dialogWithRightPassword()
    {
        QFETCH(QString, backend);
        if (!reachable(backend))
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        const Target t = target(backend);
        WorkstationSettings s = settings();
        s.setLoginPrompt(QStringLiteral("1"));
        s.setServer(QStringLiteral("stored.server"));
        s.setLastUser(QStringLiteral("stored_user"));
        // The order here is user, server, password; Target holds the server first, so its members
        // cannot be passed straight through.
        m_answers.typed = {t.user, t.server, t.password, true};

        Connection c;
        QVERIFY(c.logIn(s));
        QCOMPARE(m_answers.shown.size(), 1);
        QCOMPARE(m_answers.shown[0].user, QStringLiteral("stored_user"));
        QCOMPARE(m_answers.shown[0].server, QStringLiteral("stored.server"));
        // No password was stored: the installation's serves.
        QCOMPARE(m_answers.shown[0].password, QStringLiteral("sa-default"));
        QVERIFY(c.isOpen());
        QCOMPARE(c.serverName(), t.server);
        // Only the login name is stored; the typed server and password are for this run.
        QCOMPARE(dataSource("LastUser"), t.user);
        QCOMPARE(dataSource("Server"), QStringLiteral("stored.server"));
        // Expects a value that is present but empty: an absent one would read as "<missing>" and
        // fail.
        QCOMPARE(product("Password"), QString());
        QCOMPARE(s.password(), QStringLiteral("sa-default"));
        QCOMPARE(product("LoginPrompt"), QStringLiteral("1"));
        QVERIFY(m_answers.messages.isEmpty());
    }

    void storedPasswordRefused_data() { TestDatabase::backendRows(); }
    // With the prompt flag at "0" logIn tries the stored password first. The refusal gives one
    // message and then one dialog, and cancelling it makes logIn return false. What is stored then
    // makes the next start ask: the password is emptied and the flag becomes "1".
    void storedPasswordRefused()
    {
        QFETCH(QString, backend);
        if (!reachable(backend))
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        const Target t = target(backend);
        WorkstationSettings s = settings();
        s.setLoginPrompt(QStringLiteral("0"));
        s.setServer(t.server);
        s.setLastUser(t.user);
        s.setPassword(QStringLiteral("wrong-password"));

        // Refused: said, and the log-in asked for at once; cancelled, the
        // start ends.
        m_answers.accept = false;
        Connection c;
        QVERIFY(!c.logIn(s));
        QCOMPARE(m_answers.shown.size(), 1);
        QCOMPARE(m_answers.shown[0].user, t.user);
        QCOMPARE(m_answers.shown[0].server, t.server);
        // The refused password is not offered again, nor is the deployment's default put in its
        // place.
        QCOMPARE(m_answers.shown[0].password, QString());
        QCOMPARE(m_answers.messages.size(), 1);
        // Said in words, naming the login; not the server's own text.
        const QString said = m_answers.messages.constFirst();
        // The login must stand in angle quotes, «sa» for sqlite, and the English words of a
        // server's own error must be absent.
        QVERIFY2(said.contains(u'«' + t.user + u'»') && said.contains(QStringLiteral("пароль"))
                     && !said.contains(QLatin1String("FATAL")) && !said.contains(QLatin1String("failed")),
                 qPrintable(said));
        QVERIFY(!c.isOpen());
        // Empty, not "sa-default": after a refusal the default does not quietly take over.
        QCOMPARE(s.password(), QString());
        QCOMPARE(product("LoginPrompt"), QStringLiteral("1"));
        QCOMPARE(dataSource("LastUser"), t.user);
        QCOMPARE(dataSource("Server"), t.server);
    }

    // A refused log-in asks again; the right password typed then opens.
    void refusedThenRightPassword_data() { TestDatabase::backendRows(); }
    // A single logIn call covers both attempts. The one message belongs to the stored password;
    // the typed one opens without a second message or dialog.
    void refusedThenRightPassword()
    {
        QFETCH(QString, backend);
        if (!reachable(backend))
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        const Target t = target(backend);
        WorkstationSettings s = settings();
        s.setLoginPrompt(QStringLiteral("0"));
        s.setServer(t.server);
        s.setLastUser(t.user);
        s.setPassword(QStringLiteral("wrong-password"));
        m_answers.typed = {t.user, t.server, t.password, true};
        Connection c;
        QVERIFY(c.logIn(s));
        QVERIFY(c.isOpen());
        QCOMPARE(m_answers.shown.size(), 1);
        QCOMPARE(m_answers.messages.size(), 1);
        QCOMPARE(dataSource("LastUser"), t.user);
    }

    // A windowless command (--print, --backup) asks nothing and changes no
    // setting, even when refused.
    void readOnlyLogInChangesNothing_data() { TestDatabase::backendRows(); }
    void readOnlyLogInChangesNothing()
    {
        QFETCH(QString, backend);
        if (!reachable(backend))
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        const Target t = target(backend);
        WorkstationSettings s = settings();
        s.setLoginPrompt(QStringLiteral("0"));
        s.setServer(t.server);
        s.setLastUser(t.user);
        s.setPassword(QStringLiteral("wrong-password"));
        // Joined into one string so that a change in any of the three values breaks the comparison
        // below. Taken after the setters, which must still be able to write, and before read-only
        // is switched on.
        const QString before = product("LoginPrompt") + product("Password") + dataSource("LastUser");
        s.setReadOnly(true);
        Connection c;
        const bool opened = c.logIn(s);
        s.setReadOnly(false);
        QVERIFY(!opened);
        QVERIFY(m_answers.shown.isEmpty());
        // The refusal is still reported once, though no dialog follows.
        QCOMPARE(m_answers.messages.size(), 1);
        QCOMPARE(product("LoginPrompt") + product("Password") + dataSource("LastUser"), before);
        // An interactive refusal turns this flag to "1", as storedPasswordRefused shows; read-only
        // must leave it at "0".
        QCOMPARE(product("LoginPrompt"), QStringLiteral("0"));
    }

    // The default password serves every start until one is stored: the
    // version written at the first close does not end it.
    void defaultPasswordServesLaterStarts()
    {
        // Settings and connection are new on each turn, so the second and third starts read what
        // the one before them stored, including the version.
        for (int start = 0; start < 3; ++start) {
            WorkstationSettings s = settings();
            Connection c;
            QVERIFY2(c.logIn(s), qPrintable(QString::number(start)));
            QVERIFY(m_answers.shown.isEmpty());
            QVERIFY(s.setVersion(WorkstationSettings::ProgramVersion));
        }
        QVERIFY(m_answers.messages.isEmpty());
    }

    // A password stored for a server that cannot be read back (no
    // credential store answers) is asked for before trying the server.
    void lostPasswordIsAsked()
    {
        // The third argument replaces the usual credential store with one that is expected not to
        // answer.
        WorkstationSettings s(Deployment::load(workFolder()), workFolder(),
                              CredentialStore(QStringLiteral("Hox2-none"), 0));
        s.setLoginPrompt(QStringLiteral("0"));
        s.setServer(QStringLiteral("db.invalid"));
        s.setLastUser(QStringLiteral("clerk"));
        // Storing fails and returns false, and from then on the settings report the password as
        // lost.
        QVERIFY(!s.setPassword(QStringLiteral("secret")));
        QVERIFY(s.passwordLost());
        m_answers.accept = false;
        Connection c;
        QVERIFY(!c.logIn(s));
        QCOMPARE(m_answers.shown.size(), 1);
        QCOMPARE(m_answers.shown[0].server, QStringLiteral("db.invalid"));
        // No message means no failed attempt was reported: the dialog came first. The reserved
        // ending .invalid never resolves, so an attempt could not have succeeded.
        QVERIFY(m_answers.messages.isEmpty());
    }

    // Nothing is stored beforehand, so the dialog offers the defaults. LastUser must still be
    // absent afterwards: offering "sa" does not store it.
    void cancelWritesNothing()
    {
        WorkstationSettings s = settings();
        s.setLoginPrompt(QStringLiteral("1"));
        m_answers.accept = false;
        Connection c;
        QVERIFY(!c.logIn(s));
        QCOMPARE(m_answers.shown.size(), 1);
        QCOMPARE(m_answers.shown[0].user, QStringLiteral("sa"));
        QCOMPARE(m_answers.shown[0].server, QStringLiteral("(local)"));
        QVERIFY(!c.isOpen());
        QVERIFY(m_answers.messages.isEmpty());
        QCOMPARE(dataSource("LastUser"), QStringLiteral("<missing>"));
        QCOMPARE(product("LoginPrompt"), QStringLiteral("1"));
    }

    // The flag is compared exactly, without trimming: "1" asks, while "1 " with a trailing blank
    // does not.
    void askOnlyForExactlyOne_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<bool>("asks");
        QTest::newRow("one") << QStringLiteral("1") << true;
        QTest::newRow("zero") << QStringLiteral("0") << false;
        QTest::newRow("blank") << QStringLiteral(" ") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("one with blank") << QStringLiteral("1 ") << false;
    }
    void askOnlyForExactlyOne()
    {
        QFETCH(QString, prompt);
        QFETCH(bool, asks);
        WorkstationSettings s = settings();
        s.setLoginPrompt(prompt);
        // Login and server are set so that the rows that do not ask can open the local database
        // with the default password. A refusal there would bring up the dialog and turn the
        // expected 0 into 1.
        s.setLastUser(QStringLiteral("sa"));
        s.setServer(QStringLiteral("(local)"));
        m_answers.accept = false;
        Connection c;
        // The result is left unchecked because it differs by row: a cancelled dialog gives false.
        c.logIn(s);
        QCOMPARE(m_answers.shown.size(), asks ? 1 : 0);
    }

    // An error after both connections opened is shown; the password stays.
    void errorAfterOpening()
    {
        WorkstationSettings s = settings();
        Connection c;
        // The third argument runs once the connections are open. What it throws is caught inside
        // logIn, shown as a message, and logIn still returns true; unlike a refused password, it
        // neither sets the prompt flag nor clears the password.
        QVERIFY(c.logIn(s, {}, [] { throw DbError(QStringLiteral("structure check failed")); }));
        QCOMPARE(m_answers.messages, QStringList{QStringLiteral("structure check failed")});
        QCOMPARE(product("LoginPrompt"), QStringLiteral("<missing>"));
        QCOMPARE(s.password(), QStringLiteral("sa-default"));
    }

    void passwordDialog()
    {
        TPasswordDlg dlg;
        QCOMPARE(dlg.windowTitle(), QStringLiteral("З'єднання з базою даних"));
        dlg.fill({QStringLiteral("clerk"), QStringLiteral("db.office"), QStringLiteral("pw"), true});
        QCOMPARE(dlg.databaseEdit()->text(), QStringLiteral("DAX6"));
        QVERIFY(dlg.databaseEdit()->isReadOnly());
        QCOMPARE(dlg.passwordEdit()->echoMode(), QLineEdit::Password);
        QCOMPARE(dlg.okButton()->text(), QStringLiteral("Вхід"));
        QVERIFY(dlg.okButton()->isDefault());
        dlg.show();
        // Focus is settled only once the window is really on screen, so the check below has to
        // wait for it.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(QApplication::focusWidget(), dlg.userEdit());
        dlg.passwordEdit()->clear();
        // The semicolon and the quote have a meaning in connection strings and SQL; the dialog
        // must hand them on unchanged.
        QTest::keyClicks(dlg.passwordEdit(), QStringLiteral("s;e'cret"));
        // Return in the password field presses the default button, which accepts the dialog.
        QTest::keyClick(dlg.passwordEdit(), Qt::Key_Return);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        LoginRequest r;
        dlg.take(r);
        QCOMPARE(r.user, QStringLiteral("clerk"));
        QCOMPARE(r.server, QStringLiteral("db.office"));
        QCOMPARE(r.password, QStringLiteral("s;e'cret"));

        // As the administration uses it: the server fixed, the rest empty.
        dlg.fill({QString(), QStringLiteral("db.office"), QString(), false});
        // The last value given to fill() decides whether the server can be edited: true above,
        // false here.
        QVERIFY(!dlg.serverEdit()->isEnabled());
        dlg.show();
        QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
    }
};

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(LoginTest)
#include "tst_login.moc"
