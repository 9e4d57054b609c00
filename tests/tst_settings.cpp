// The settings store, the workstation settings and the "Параметри" dialog.

#include "base/CredentialStore.h"
#include "base/Deployment.h"
#include "app/FSetup.h"
#include "app/Prompter.h"
#include "base/WorkstationSettings.h"
#include "base/DaxFunctions.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace DaxFunctions;

namespace {

// Answers the dialogs' questions as a person would, and notes what was asked.
class Answers : public Prompter {
public:
    using Prompter::message;
    // Empty by default, which stands for a cancelled file dialog.
    QString fileToPick;
    QStringList asked;

    // Notes only the text and answers yes at once, so a test never blocks on a message box.
    bool message(QWidget *, Kind, const QString &text, const QString &) override
    {
        asked << text;
        return true;
    }
    // The title, filter and suffix are joined with "|" so that a test can compare one string.
    QString openFileName(QWidget *, const QString &title, const QString &filter,
                         const QString &suffix, const QString &) override
    {
        asked << title + u'|' + filter + u'|' + suffix;
        return fileToPick;
    }
    QString folderToPick;
    // Records the start folder after the title, which lets a test see where the dialog would have
    // opened. An empty folderToPick stands for a cancelled choice.
    QString folderName(QWidget *, const QString &title, const QString &start) override
    {
        asked << QStringLiteral("folder:") + title + u'|' + start;
        return folderToPick;
    }
    void showHelp(QWidget *, const QString &topic) override { asked << QStringLiteral("help:") + topic; }
};

// A file that cannot be opened reads as empty, so the checks that a text is not in a file also
// hold when nothing was ever written.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// Works on two real ini files in a temporary folder, one for the machine and one for the user.
// Both are deleted before each test, so every test starts with no keys at all and writes what it
// needs first.
class Settings : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Installed by address for the whole run; init() assigns a fresh value into the same object,
    // which keeps that address valid.
    Answers m_answers;

    // Follows the QSettings layout of base path, organization folder and application file, so it
    // matches the system path set in initTestCase().
    QString machineFile() const { return m_dir.filePath(QStringLiteral("machine/Hox2/Hox2.ini")); }
    QString userFile() const { return m_dir.filePath(QStringLiteral("user/Hox2/Hox2.ini")); }
    QString workFolder() const { return m_dir.filePath(QStringLiteral("work")); }

    // Builds a new object on each call. Tests use it after a write to show that a value comes from
    // the store and not from the object that wrote it.
    WorkstationSettings settings() const
    {
        return WorkstationSettings(Deployment::load(workFolder()), workFolder());
    }
    // Reads the raw store past WorkstationSettings. The default tells two cases apart: "<missing>"
    // means the whole key is absent, an empty text means the key exists but the value is absent or
    // empty.
    QString product(const char *name) const
    {
        return RegReadString(RegRoot::LocalMachine, WorkstationSettings::ProductKey,
                             QString::fromLatin1(name), QStringLiteral("<missing>"));
    }
    // The same reading for the data-source key under the user's root, so "<missing>" here proves
    // that neither a login nor a server was ever saved.
    QString dataSource(const char *name) const
    {
        return RegReadString(RegRoot::CurrentUser, WorkstationSettings::DataSourceKey,
                             QString::fromLatin1(name), QStringLiteral("<missing>"));
    }

private Q_SLOTS:
    // Redirects both settings scopes into the temporary folder before any settings object exists;
    // otherwise the tests would read and change the real files of whoever runs them.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
        QDir().mkpath(workFolder());
        QFile ini(QDir(workFolder()).filePath(Deployment::fileName()));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Deployment]\nDefaultPassword=from-deployment\nSupportEmail=help@example.org\n"
                  "WebAddress=https://example.org\n");
        Prompter::install(&m_answers);
    }
    // Qt Test calls this before every test function and every data row, so rows of one test cannot
    // see each other's values.
    void init()
    {
        QFile::remove(machineFile());
        QFile::remove(userFile());
        m_answers = Answers();
    }
    void cleanupTestCase() { Prompter::install(nullptr); }

    // With neither key present, each getter falls back to its own default. The work folder serves
    // as the path of the work files, and the reports path is its Reports subfolder.
    void defaultsWhenKeysAreMissing()
    {
        const WorkstationSettings s = settings();
        QCOMPARE(s.loginPrompt(), QStringLiteral("0"));
        QCOMPARE(s.version(), QStringLiteral("2.0.0.0"));
        QCOMPARE(s.lastUser(), QStringLiteral("sa"));
        QCOMPARE(s.server(), QStringLiteral("(local)"));
        QCOMPARE(s.pathWorkFiles(), QDir::toNativeSeparators(workFolder()));
        QCOMPARE(s.pathReports(), QDir::toNativeSeparators(workFolder() + QStringLiteral("/Reports")));
        QCOMPARE(s.password(), QStringLiteral("from-deployment"));
        QCOMPARE(s.deployment().supportEmail, QStringLiteral("help@example.org"));
        QCOMPARE(s.deployment().webAddress, QStringLiteral("https://example.org"));
    }

    // A default is for a missing key only: a key that exists without the
    // value reads as an empty text.
    void missingValueInExistingKeyIsEmpty()
    {
        // One value is enough to bring a key into being. From then on its other values read as
        // empty: LoginPrompt gives "" and not "0", and LastUser gives "" and not "sa".
        QVERIFY(RegWriteString(RegRoot::LocalMachine, WorkstationSettings::ProductKey,
                               QStringLiteral("Version"), QStringLiteral("2.0.0.6")));
        QVERIFY(RegWriteString(RegRoot::CurrentUser, WorkstationSettings::DataSourceKey,
                               QStringLiteral("Server"), QStringLiteral("db.office")));
        const WorkstationSettings s = settings();
        QCOMPARE(s.version(), QStringLiteral("2.0.0.6"));
        QCOMPARE(s.loginPrompt(), QString());
        QCOMPARE(s.pathReports(), QString());
        // The installation's password serves until one is stored, whatever
        // else the key holds (the version written at the first close).
        QCOMPARE(s.password(), QStringLiteral("from-deployment"));
        QCOMPARE(s.server(), QStringLiteral("db.office"));
        QCOMPARE(s.lastUser(), QString());
    }

    void rootsAndKeysAreSeparate()
    {
        // Same root and same value name but another key, so a lookup that ignored the key would
        // find "x" below.
        QVERIFY(RegWriteString(RegRoot::CurrentUser, QStringLiteral("\\Software\\Other"),
                               QStringLiteral("Server"), QStringLiteral("x")));
        QCOMPARE(dataSource("Server"), QStringLiteral("<missing>"));
        QCOMPARE(product("Server"), QStringLiteral("<missing>"));
        // Writing an empty text still creates the key, which is why both reads after it give ""
        // and not "<missing>".
        QVERIFY(RegWriteString(RegRoot::LocalMachine, WorkstationSettings::ProductKey,
                               QStringLiteral("Empty"), QString()));
        QCOMPARE(product("Empty"), QString());
        QCOMPARE(product("Other"), QString());
    }

    // What the workstation's user sets is written to the user's own file;
    // where that cannot be written, the write says so and nothing changes.
    void unwritableStoreAnswersFalse()
    {
        // /dev/null is a device and not a folder, so no file can be created below it, even when
        // the tests run with full rights.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null/hox2"));
        const bool written = RegWriteString(RegRoot::LocalMachine, WorkstationSettings::ProductKey,
                                            QStringLiteral("Version"), QStringLiteral("1"));
        const bool userWritten = RegWriteString(RegRoot::CurrentUser, WorkstationSettings::DataSourceKey,
                                                QStringLiteral("Server"), QStringLiteral("x"));
        // Read while the path is still redirected, to show that the refused write left nothing
        // behind.
        const QString read = product("Version");
        // The path goes back before the first check, because a failing QVERIFY returns from the
        // function at once and the redirection would stay in force for the tests that follow.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
        QVERIFY(!written);
        QVERIFY(!userWritten);
        QCOMPARE(read, QStringLiteral("<missing>"));
    }

    // The machine-wide file (/etc/xdg/Hox2) is read as defaults that an
    // administrator preseeds; an ordinary user cannot write it, and the
    // values the user sets go to the user's file and win.
    void machineValuesAreDefaultsUnderTheUsers()
    {
        // QSettings has created nothing here yet, so the folder is made first.
        QDir().mkpath(QFileInfo(machineFile()).absolutePath());
        {
            // The inner block matters: the destructor writes the values to disk, which has to
            // happen before the file is made read-only.
            QSettings machine(machineFile(), QSettings::IniFormat);
            machine.setValue(QStringLiteral("SOFTWARE/Hox2/Language"), QStringLiteral("uk"));
            machine.setValue(QStringLiteral("SOFTWARE/Hox2/LoginPrompt"), QStringLiteral("1"));
        }
        QVERIFY(QFile::setPermissions(machineFile(), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        // The folder loses its write permission too, since a file can be replaced through its
        // folder even when the file itself is read-only.
        QVERIFY(QFile::setPermissions(QFileInfo(machineFile()).absolutePath(),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        // Compared byte for byte after the writes below, to show that none of them touched the
        // machine's file.
        const QByteArray before = readFile(machineFile());
        WorkstationSettings s = settings();
        QCOMPARE(WorkstationSettings::language(), QStringLiteral("uk"));
        QCOMPARE(s.loginPrompt(), QStringLiteral("1"));
        QCOMPARE(s.version(), QString()); // the key exists: a value without a default
        QCOMPARE(s.password(), QStringLiteral("from-deployment"));

        QVERIFY(s.setLoginPrompt(QStringLiteral("0")));
        QVERIFY(s.setVersion(WorkstationSettings::ProgramVersion));
        // An empty text is a value like any other: once stored for the user it hides the machine's
        // "uk" and does not fall back to it.
        QVERIFY(WorkstationSettings::setLanguage(QString()));
        QCOMPARE(settings().loginPrompt(), QStringLiteral("0"));
        QCOMPARE(settings().version(), WorkstationSettings::ProgramVersion);
        QCOMPARE(WorkstationSettings::language(), QString());
        QCOMPARE(readFile(machineFile()), before);
        QVERIFY(readFile(userFile()).contains("LoginPrompt=0"));
        QVERIFY(WorkstationSettings::settingsFile().startsWith(m_dir.filePath(QStringLiteral("user"))));

        // The write permissions come back because init() and the temporary folder's clean-up must
        // be able to delete these files.
        QFile::setPermissions(QFileInfo(machineFile()).absolutePath(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QFile::setPermissions(machineFile(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // The user's data-source values too: a preseeded server and login serve
    // until the user sets their own.
    void preseededServerServesUntilTheUsersOwn()
    {
        // Server and login are preseeded together, but only the server is set by the user later.
        QDir().mkpath(QFileInfo(machineFile()).absolutePath());
        {
            QSettings machine(machineFile(), QSettings::IniFormat);
            machine.setValue(QStringLiteral("Software/ODBC/ODBC.INI/MSSQL/Server"), QStringLiteral("db.office"));
            machine.setValue(QStringLiteral("Software/ODBC/ODBC.INI/MSSQL/LastUser"), QStringLiteral("clerk"));
        }
        WorkstationSettings s = settings();
        QCOMPARE(s.server(), QStringLiteral("db.office"));
        QCOMPARE(s.lastUser(), QStringLiteral("clerk"));
        QVERIFY(s.setServer(QStringLiteral("db2.office")));
        QCOMPARE(settings().server(), QStringLiteral("db2.office"));
        // The fallback works value by value: the user's file now holds a server, yet the login
        // still comes from the machine's file.
        QCOMPARE(settings().lastUser(), QStringLiteral("clerk"));
    }

    // The settings dialog says when its values could not be kept, and when
    // the password could not (no credential store).
    void dialogSaysWhatWasNotKept()
    {
        // Two failures in turn, each expected to give exactly one message: first the whole store
        // cannot be written, then only the password cannot be kept.
        WorkstationSettings s = settings();
        TSetup dlg(s);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Redirected only after the dialog is open, so loading uses the normal store and just the
        // saving fails.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("/dev/null/hox2"));
        dlg.autoLoginCheck()->setChecked(false);
        QTest::mouseClick(dlg.saveButton(), Qt::LeftButton);
        // Restored before the checks, so that a failed check cannot leave later tests with the
        // broken path.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
        QCOMPARE(m_answers.asked.size(), 1);
        QVERIFY2(m_answers.asked.constFirst().startsWith(QStringLiteral("Параметри не збережено")),
                 qPrintable(m_answers.asked.constFirst()));

        m_answers.asked.clear();
        // The settings file is writable again here; only the credential store passed in fails,
        // which separates this message from the first one.
        WorkstationSettings noStore(Deployment::load(workFolder()), workFolder(),
                                    CredentialStore(QStringLiteral("Hox2-none"), 0));
        TSetup second(noStore);
        second.show();
        QVERIFY(QTest::qWaitForWindowExposed(&second));
        // Name and server are both filled in because the dialog stores the log-in data only when
        // it has the two together; see dialogSaves_data().
        second.userEdit()->setText(QStringLiteral("clerk"));
        second.serverEdit()->setText(QStringLiteral("db.office"));
        second.passwordEdit()->setText(QStringLiteral("secret"));
        QTest::mouseClick(second.saveButton(), Qt::LeftButton);
        QCOMPARE(m_answers.asked.size(), 1);
        QVERIFY2(m_answers.asked.constFirst().startsWith(QStringLiteral("Пароль не збережено")),
                 qPrintable(m_answers.asked.constFirst()));
        QVERIFY(noStore.passwordLost());
    }

    // A windowless command reads the settings and changes none.
    void readOnlySettingsWriteNothing()
    {
        WorkstationSettings s = settings();
        s.setReadOnly(true);
        QVERIFY(!s.setLoginPrompt(QStringLiteral("1")));
        QVERIFY(!s.setPassword(QString()));
        QVERIFY(!s.setLastUser(QStringLiteral("x")));
        // This setter is static, yet it refuses as well, so the read-only flag holds for the whole
        // process and not just for the object it was set on.
        QVERIFY(!WorkstationSettings::setLanguage(QStringLiteral("uk")));
        // Switched off again because the flag outlives this object; left on, it would make every
        // write in the later tests fail.
        s.setReadOnly(false);
        // Refusing is not enough: the attempts must not even have created an empty file.
        QVERIFY(!QFile::exists(userFile()));
        QVERIFY(!QFile::exists(machineFile()));
    }

    // Holds on machines with and without a credential store; the result of the write decides which
    // password is expected back.
    void passwordNeverInTheClear()
    {
        WorkstationSettings s = settings();
        // Creates the product key first, so the raw read of Password further down gives "" and not
        // "<missing>".
        s.setLoginPrompt(QStringLiteral("0"));
        // Once a password has been set, the installation's default no longer applies, even if the
        // store refused it: the getter then gives an empty text and not "from-deployment".
        const bool kept = s.setPassword(QStringLiteral("s3cret;\"x"));
        QVERIFY(!readFile(machineFile()).contains("s3cret"));
        QCOMPARE(product("Password"), QString());
        // Kept only where a credential store answers; otherwise the next
        // start has no password and asks.
        QCOMPARE(s.password(), kept ? QStringLiteral("s3cret;\"x") : QString());
        // Clearing succeeds even where no store answers, and the empty password stays empty
        // instead of returning to the default.
        QVERIFY(s.setPassword(QString()));
        QCOMPARE(s.password(), QString());
    }

    // Run where a desktop keyring answers (scripts/test starts one): the
    // password comes back from the store and from nowhere else.
    void passwordKeptInCredentialStore()
    {
        // Opens the same store that the settings use, which lets the test look at the entry
        // directly, past WorkstationSettings.
        CredentialStore probe;
        if (!probe.write(QStringLiteral("probe"), QStringLiteral("x")))
            QSKIP("no credential store answers on this machine");
        // The trial entry is removed at once, so nothing but the password itself is left in the
        // store.
        probe.remove(QStringLiteral("probe"));

        WorkstationSettings s = settings();
        // The semicolon and both kinds of quote check that the text comes back unchanged.
        QVERIFY(s.setPassword(QStringLiteral("pa;ss'wo\"rd")));
        QCOMPARE(settings().password(), QStringLiteral("pa;ss'wo\"rd"));
        QCOMPARE(product("Password"), QString());
        QVERIFY(!readFile(machineFile()).contains("pa;ss"));
        QCOMPARE(probe.read(QStringLiteral("Password")).value_or(QString()), QStringLiteral("pa;ss'wo\"rd"));

        // An empty password empties the store's entry as well.
        QVERIFY(s.setPassword(QString()));
        QCOMPARE(settings().password(), QString());
        // The entry is gone altogether, which is more than holding an empty text.
        QVERIFY(!probe.read(QStringLiteral("Password")).has_value());
    }

    void clearTextOfOlderInstallationIsReadThenReplaced()
    {
        // Puts a readable password straight into the product key, as the starting point for the
        // replacement below.
        QVERIFY(RegWriteString(RegRoot::LocalMachine, WorkstationSettings::ProductKey,
                               QStringLiteral("Password"), QStringLiteral("old-clear")));
        WorkstationSettings s = settings();
        QCOMPARE(s.password(), QStringLiteral("old-clear"));
        // The result is left open because it depends on the machine's credential store; the checks
        // that follow hold in both cases.
        s.setPassword(QStringLiteral("brand-new"));
        const QByteArray file = readFile(machineFile());
        QVERIFY(!file.contains("old-clear"));
        QVERIFY(!file.contains("brand-new"));
        // Compares for "not the old one" since the new password is readable only where the store
        // kept it; elsewhere the answer is empty.
        QVERIFY(s.password() != QStringLiteral("old-clear"));
    }

    // Only the exact text "0" ticks the box. A blank, an empty or any other value leaves it clear.
    void dialogLoadsStoredValues_data()
    {
        QTest::addColumn<QString>("loginPrompt"); // "<none>": product key without the value
        QTest::addColumn<bool>("checked");
        QTest::newRow("automatic") << QStringLiteral("0") << true;
        QTest::newRow("asks") << QStringLiteral("1") << false;
        QTest::newRow("blank") << QStringLiteral(" ") << false;
        QTest::newRow("value missing") << QStringLiteral("<none>") << false;
    }
    void dialogLoadsStoredValues()
    {
        QFETCH(QString, loginPrompt);
        QFETCH(bool, checked);
        WorkstationSettings s = settings();
        s.setPathReports(QStringLiteral("/srv/hox/Reports/"));
        if (loginPrompt != QLatin1String("<none>"))
            s.setLoginPrompt(loginPrompt);
        TSetup dlg(s);
        QCOMPARE(dlg.windowTitle(), QStringLiteral("Параметри"));
        QCOMPARE(dlg.pathReportsEdit()->text(), QStringLiteral("/srv/hox/Reports/"));
        // Never stored, so the field shows an empty text and not the default work folder, since
        // the key already exists.
        QCOMPARE(dlg.pathWorkFilesEdit()->text(), QString());
        QCOMPARE(dlg.autoLoginCheck()->isChecked(), checked);
        // The log-in fields always open empty; stored values are not shown in them.
        QVERIFY(dlg.userEdit()->text().isEmpty());
        QVERIFY(dlg.serverEdit()->text().isEmpty());
        QVERIFY(dlg.passwordEdit()->text().isEmpty());
        QCOMPARE(dlg.passwordEdit()->echoMode(), QLineEdit::Password);
        if (loginPrompt == QLatin1String("<none>")) // nor does the log-in ask
            QVERIFY(s.loginPrompt() != QLatin1String("1"));
    }

    // The box is stored inverted: ticked gives "0", clear gives "1". User and server are saved
    // only as a pair, so with either one empty the data-source key is never created and both read
    // "<missing>".
    void dialogSaves_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("loginPrompt");
        QTest::addColumn<QString>("lastUser");
        QTest::addColumn<QString>("storedServer");
        QTest::newRow("login and server") << true << QStringLiteral("clerk") << QStringLiteral("db.office")
                                          << QStringLiteral("0") << QStringLiteral("clerk")
                                          << QStringLiteral("db.office");
        QTest::newRow("name without server") << true << QStringLiteral("clerk") << QString()
                                             << QStringLiteral("0") << QStringLiteral("<missing>")
                                             << QStringLiteral("<missing>");
        QTest::newRow("server without name") << false << QString() << QStringLiteral("db.office")
                                             << QStringLiteral("1") << QStringLiteral("<missing>")
                                             << QStringLiteral("<missing>");
        QTest::newRow("check cleared") << false << QString() << QString() << QStringLiteral("1")
                                       << QStringLiteral("<missing>") << QStringLiteral("<missing>");
    }
    // Fills the dialog as a user would, presses Save, and reads the raw store instead of asking
    // the settings object.
    void dialogSaves()
    {
        QFETCH(bool, checked);
        QFETCH(QString, user);
        QFETCH(QString, server);
        QFETCH(QString, loginPrompt);
        QFETCH(QString, lastUser);
        QFETCH(QString, storedServer);

        WorkstationSettings s = settings();
        TSetup dlg(s);
        dlg.show();
        // The window has to be on screen before keys and clicks are sent to it.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.pathReportsEdit()->clear();
        // insert() puts the text in as a whole. keyClicks() turns each character into Latin-1,
        // which has no Cyrillic letters.
        dlg.pathReportsEdit()->insert(QStringLiteral("/srv/шаблони/"));
        dlg.pathWorkFilesEdit()->clear();
        dlg.autoLoginCheck()->setChecked(checked);
        QTest::keyClicks(dlg.userEdit(), user);
        QTest::keyClicks(dlg.serverEdit(), server);
        QTest::keyClicks(dlg.passwordEdit(), QStringLiteral("pw;'\""));
        QTest::mouseClick(dlg.saveButton(), Qt::LeftButton);

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.isVisible());
        QCOMPARE(product("PathReports"), QStringLiteral("/srv/шаблони/"));
        // A cleared path is saved as an empty text and not skipped.
        QCOMPARE(product("PathWorkFiles"), QString());
        QCOMPARE(product("LoginPrompt"), loginPrompt);
        QCOMPARE(dataSource("LastUser"), lastUser);
        QCOMPARE(dataSource("Server"), storedServer);
        // Both branches expect an empty text, as QString() and "" compare equal: whatever happened
        // to the log-in data, the password is not in the settings.
        QCOMPARE(product("Password"), storedServer == QLatin1String("<missing>")
                                          ? QStringLiteral("") : QString());
        // The typed password starts with "pw;", so finding this part in either file would mean
        // that it was written out in readable form.
        QVERIFY(!readFile(machineFile()).contains("pw;"));
        QVERIFY(!readFile(userFile()).contains("pw;"));
    }

    // Saving with the password field left empty (it never shows the stored
    // password) keeps the stored password.
    void dialogKeepsPasswordLeftEmpty()
    {
        const QString stored = QStringLiteral("kept-1");
        WorkstationSettings s = settings();
        // Without a credential store there is nothing that could be kept, so the test is skipped
        // rather than failed.
        if (!s.setPassword(stored))
            QSKIP("no credential store on this machine");
        const QString before = s.password();
        TSetup dlg(s);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        // Name and server are filled in so that the log-in data really is saved; only then could
        // the empty password field overwrite the stored one.
        dlg.userEdit()->setText(QStringLiteral("sa"));
        dlg.serverEdit()->setText(QStringLiteral("db.office"));
        QVERIFY(dlg.passwordEdit()->text().isEmpty());
        QTest::mouseClick(dlg.saveButton(), Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(settings().password(), stored);
        QCOMPARE(before, stored);
    }

    // Changes every kind of field, cancels, and checks both sides: the store is untouched and the
    // dialog, which still exists after closing, shows the stored values again.
    void cancelRestoresStoredPath()
    {
        WorkstationSettings s = settings();
        s.setPathWorkFiles(QStringLiteral("/srv/hox/"));
        s.setLoginPrompt(QStringLiteral("1"));
        TSetup dlg(s);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        dlg.pathWorkFilesEdit()->setText(QStringLiteral("/elsewhere/"));
        dlg.autoLoginCheck()->setChecked(true);
        QTest::keyClicks(dlg.userEdit(), QStringLiteral("clerk"));
        QTest::keyClicks(dlg.serverEdit(), QStringLiteral("db.office"));
        QTest::keyClicks(dlg.passwordEdit(), QStringLiteral("secret"));
        QTest::mouseClick(dlg.cancelButton(), Qt::LeftButton);

        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(dlg.pathWorkFilesEdit()->text(), QStringLiteral("/srv/hox/"));
        QVERIFY(!dlg.autoLoginCheck()->isChecked());
        QCOMPARE(product("PathWorkFiles"), QStringLiteral("/srv/hox/"));
        QCOMPARE(product("LoginPrompt"), QStringLiteral("1"));
        // Still missing, so the typed name and server did not reach the store even though both
        // were given.
        QCOMPARE(dataSource("LastUser"), QStringLiteral("<missing>"));
        // The log-in fields give up what was typed.
        QVERIFY(dlg.userEdit()->text().isEmpty());
        QVERIFY(dlg.serverEdit()->text().isEmpty());
        QVERIFY(dlg.passwordEdit()->text().isEmpty());

        // Shown again: the paths come from the store once more.
        s.setPathWorkFiles(QStringLiteral("/srv/changed/"));
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QCOMPARE(dlg.pathWorkFilesEdit()->text(), QStringLiteral("/srv/changed/"));
        QTest::keyClick(&dlg, Qt::Key_Escape);
        QVERIFY(!dlg.isVisible());
    }

    // The dialog is never shown; the buttons take clicks all the same, and the Prompter answers in
    // place of a real folder dialog.
    void browsePutsChosenFolder()
    {
        WorkstationSettings s = settings();
        TSetup dlg(s);
        // The field's current text becomes the start folder of the choice, which is the "/kept/"
        // in the recorded question.
        dlg.pathReportsEdit()->setText(QStringLiteral("/kept/"));
        // Given without a closing slash; the field must end up with one, "/srv/hox/Reports/".
        m_answers.folderToPick = QStringLiteral("/srv/hox/Reports");
        QTest::mouseClick(dlg.reportsBrowseButton(), Qt::LeftButton);
        QCOMPARE(dlg.pathReportsEdit()->text(), QDir::toNativeSeparators(QStringLiteral("/srv/hox/Reports/")));
        QCOMPARE(m_answers.asked.last(), QStringLiteral("folder:Путь до шаблонів|/kept/"));

        // This folder already ends in a slash, and no second one may be added.
        m_answers.folderToPick = QStringLiteral("/opt/hox2/");
        QTest::mouseClick(dlg.workFilesBrowseButton(), Qt::LeftButton);
        QCOMPARE(dlg.pathWorkFilesEdit()->text(), QDir::toNativeSeparators(QStringLiteral("/opt/hox2/")));
        // Only the beginning is compared, because what follows is the start folder taken from the
        // other path field.
        QVERIFY(m_answers.asked.last().startsWith(QStringLiteral("folder:Путь до робочої папки|")));

        // Cancelled: the field stays.
        m_answers.folderToPick.clear();
        QTest::mouseClick(dlg.reportsBrowseButton(), Qt::LeftButton);
        QCOMPARE(dlg.pathReportsEdit()->text(), QDir::toNativeSeparators(QStringLiteral("/srv/hox/Reports/")));
    }

    void f1OpensHelpTopic()
    {
        WorkstationSettings s = settings();
        TSetup dlg(s);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::keyClick(&dlg, Qt::Key_F1);
        // Comparing the whole list shows that F1 opened the one topic and asked nothing else;
        // init() emptied the list beforehand.
        QCOMPARE(m_answers.asked, QStringList{QStringLiteral("help:Setup")});
    }
};

// Unlike a test without a GUI, this one needs a full application object and a platform that can
// show windows, as several tests wait for one to be exposed.
QTEST_MAIN(Settings)
#include "tst_settings.moc"
