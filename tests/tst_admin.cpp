// The administration: who may open it, users with their server logins and
// database roles, groups and their rules, on both backends; and the window
// as an administrator uses it.

#include "ViewFixture.h"
#include "ReferenceRun.h"

#include "admin/AdminEditors.h"
#include "admin/Administration.h"
#include "admin/FAdmin.h"
#include "app/Rights.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>

namespace {

// A login of this run: roles of the shared server outlive its databases.
QString uniqueLogin(const char *stem)
{
    // The stem "Petrenko" in process 4321 gives Petrenko_4321. The name is the same for each data
    // row of a test, so a row relies on ~AdminFixture having removed the login of the row before
    // it.
    return QStringLiteral("%1_%2").arg(QString::fromLatin1(stem)).arg(QCoreApplication::applicationPid());
}

// The views of the administration opened over the fixture, groups 2 and 3
// beside the administrators.
struct AdminFixture {
    Fixture &f;
    Administration admin;
    QStringList logins; // dropped at the end

    explicit AdminFixture(Fixture &fixture) : f(fixture), admin(*fixture.views)
    {
        // No session opens the views here, so those the administration works on are opened by hand
        // before groups() or users() is used.
        for (const char *v : {"TbTypeRole", "TbAccess", "TbRole", "TbRoleLnk"})
            f.open(v);
        // The new groups get no rules. entry() relies on that when it moves its user to group 2
        // and expects to be refused.
        for (const char *name : {"Клерки", "Каса"}) {
            admin.groups()->append();
            admin.groups()->setValue(QStringLiteral("Name"), s(name));
            admin.groups()->setValue(QStringLiteral("Note"), s(name));
            admin.groups()->post();
        }
        // Reads the last group back by SQL, to be sure that the posts reached the table and not
        // just the view.
        QCOMPARE_NE(f.one(QStringLiteral("SELECT ID_Role FROM Role WHERE Name = ?"), {s("Каса")}).toInt(), 0);
    }
    // A test may have dropped the login itself, as deleteUser() does, so each is looked up first.
    // The try stands inside the loop: a failure with one login does not keep the others from being
    // dropped, and no DbError leaves the destructor.
    ~AdminFixture()
    {
        const Server &server = f.db.server();
        for (const QString &login : logins) {
            try {
                if (server.databaseUsers(f.oleDb).contains(login, Qt::CaseInsensitive))
                    server.dropLogin(f.oleDb, login.toLower());
            } catch (const DbError &) {
            }
        }
    }
    // Gives 0 when no group has this name.
    int group(const char *name)
    {
        return f.one(QStringLiteral("SELECT ID_Role FROM Role WHERE Name = ?"), {s(name)}).toInt();
    }
    // A new user through the editor's logic.
    void create(const QString &login, int group, const QString &password, const QString &name = s("Петренко"))
    {
        // Noted before the save, so that a login left by a save that fails half-way is still
        // dropped at the end.
        logins << login;
        // beginNewUser() comes first, because userStart() and saveUser() work on the user that has
        // been begun. The status is left at its default, which newUserGetsLoginAndRoles() expects
        // to be stored as 1.
        admin.beginNewUser();
        Administration::UserInput in;
        in.login = login;
        in.name = name;
        in.group = group;
        in.password = password;
        admin.saveUser(admin.userStart(), in);
    }
    // Changes the user of `login` as the editor does.
    void change(const QString &login, const std::function<void(Administration::UserInput &)> &how)
    {
        // Logins are stored in lower case, so the typed form has to be lowered before the row can
        // be found.
        QVERIFY(admin.users()->locate(QStringLiteral("Login"), login.toLower()));
        admin.beginUserChange();
        Administration::UserInput in;
        // The input starts as a copy of the row, so `how` has to set only the fields the test is
        // about and the rest are saved unchanged.
        in.login = admin.users()->value(QStringLiteral("Login")).toString();
        in.name = admin.users()->value(QStringLiteral("Name")).toString();
        in.group = admin.users()->value(QStringLiteral("ID_Role"));
        in.status = admin.users()->value(QStringLiteral("ID_Status")).toInt();
        // Taken before `how` runs: saveUser() gets the state before the change beside the new
        // input, and a move out of the administrators shows only from the two together.
        const Administration::UserStart start = admin.userStart();
        how(in);
        try {
            admin.saveUser(start, in);
        } catch (...) {
            // The change that was begun is given up before the error goes on to the test, so the
            // users view is not left in the middle of an edit.
            admin.cancelUser();
            throw;
        }
    }
    // Names come back in lower case, so tests must look for a lower-case login.
    QStringList members(Server::Role role) const
    {
        QStringList out;
        for (const QString &m : f.db.server().roleMembers(f.oleDb, role))
            out << m.toLower();
        return out;
    }
    bool isDatabaseUser(const QString &login) const
    {
        return f.db.server().databaseUsers(f.oleDb).contains(login, Qt::CaseInsensitive);
    }
    bool logsIn(const QString &login, const QString &password) const
    {
        return f.db.server().checkLogin(login, password);
    }
};

// A prompter that also answers the log-in dialog.
class AdminAnswers : public Answers {
public:
    // The answer to give. Only its user and password are copied into the request; its other fields
    // have no effect.
    LoginRequest typed;
    // Each request as the dialog would have received it, kept before the answer is filled in.
    // window() checks from it that the user name arrives empty.
    QList<LoginRequest> shown;
    bool askLogin(LoginRequest &request) override
    {
        shown << request;
        request.user = typed.user;
        request.password = typed.password;
        // An empty user name stands for a cancelled dialog.
        return !typed.user.isEmpty();
    }
};

} // namespace

// Tests with a _data slot run once for each backend row. checks() needs no database, and window()
// drives the real windows over a whole session.
class AdminTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Who gets in: an active user of a group holding rule 60 whose password
    // opens a connection; the rest nothing, a wrong password its message.
    void entry_data() { TestDatabase::backendRows(); }
    void entry()
    {
        FIXTURE(f);
        AdminFixture a(f);
        const QString boss = uniqueLogin("Boss");
        // The quote in the password shows that it is passed on correctly when the login is made
        // and when it is checked.
        a.create(boss, Administration::AdministratorsGroup, QStringLiteral("b0ss'pw"));
        // The statements in the cases find the user by this key, which stays the same while status
        // and group change.
        const int id = f.one(QStringLiteral("SELECT ID_Access FROM Access WHERE Login = ?"), {boss.toLower()}).toInt();
        const struct {
            const char *what;
            const char *change; // a statement on the user's row (ID_Access = ?)
            QString login;
            QString password;
            Administration::Entry expected;
        } cases[] = {
            {"active administrator", nullptr, boss, QStringLiteral("b0ss'pw"), Administration::Entry::Open},
            {"login typed in capitals", nullptr, boss.toUpper(), QStringLiteral("b0ss'pw"), Administration::Entry::Open},
            {"wrong password", nullptr, boss, QStringLiteral("b0ss"), Administration::Entry::WrongPassword},
            {"unknown login", nullptr, QStringLiteral("nobody"), QStringLiteral("x"), Administration::Entry::Refused},
            {"passive administrator", "UPDATE Access SET ID_Status = 0 WHERE ID_Access = ?", boss,
             QStringLiteral("b0ss'pw"), Administration::Entry::Refused},
            {"active again", "UPDATE Access SET ID_Status = 1 WHERE ID_Access = ?", boss, QStringLiteral("b0ss'pw"),
             Administration::Entry::Open},
            {"group without rule 60", "UPDATE Access SET ID_Role = 2 WHERE ID_Access = ?", boss,
             QStringLiteral("b0ss'pw"), Administration::Entry::Refused},
            {"group that is gone", "UPDATE Access SET ID_Role = 77 WHERE ID_Access = ?", boss,
             QStringLiteral("b0ss'pw"), Administration::Entry::Refused},
        };
        // The cases run in order on one row and each change stays in force: the user is made
        // passive, then active again, and only then moved to group 2 and to the missing group 77.
        // Moving a case changes what the later ones test.
        for (const auto &c : cases) {
            if (c.change)
                f.exec(s(c.change), {id});
            QVERIFY2(a.admin.enter(c.login, c.password) == c.expected, c.what);
        }
    }

    // A user made in group 3 with a capital letter: a lower-case login on
    // the server with access, reader and writer; it logs in with the rights
    // of its group, and the editors it has no right to refuse writes.
    void newUserGetsLoginAndRoles_data() { TestDatabase::backendRows(); }
    void newUserGetsLoginAndRoles()
    {
        FIXTURE(f);
        AdminFixture a(f);
        const int cash = a.group("Каса");
        // Rule 93 is the only rule of the group. It must give fPrint below and none of the four
        // other rights.
        execQuery(f.engine, QStringLiteral("INSERT INTO RoleLnk (ID_Role, ID_TypeRole) VALUES (?, 93)"), {cash});
        const QString typed = uniqueLogin("Petrenko");
        const QString login = typed.toLower();
        // Holds a quote, a semicolon, double quotes and two blanks at either end. What must remain
        // as the password is pa'ss; "x".
        const QString password = QStringLiteral("  pa'ss; \"x\"  ");
        a.create(typed, cash, password);

        QCOMPARE(f.one(QStringLiteral("SELECT Login FROM Access WHERE ID_Role = ?"), {cash}).toString(), login);
        QCOMPARE(f.one(QStringLiteral("SELECT ID_Status FROM Access WHERE Login = ?"), {login}).toInt(), 1);
        QVERIFY(!f.one(QStringLiteral("SELECT DateEdit FROM Access WHERE Login = ?"), {login}).isNull());
        // From here the server itself is asked, not the Access table: the row alone would not let
        // the user in.
        QVERIFY(a.isDatabaseUser(login));
        QVERIFY(a.members(Server::Role::Reader).contains(login));
        QVERIFY(a.members(Server::Role::Writer).contains(login));
        QVERIFY(!a.members(Server::Role::Owner).contains(login));
        // The password's outer blanks are not part of it.
        QVERIFY(a.logsIn(login, password.trimmed()));
        QVERIFY(!a.logsIn(login, password));

        ConnectionSettings as = t.settings();
        as.user = login;
        as.password = password.trimmed();
        const QString name = QStringLiteral("as-new-user");
        {
            // The server, the database handle and the views live in this block so that they are
            // gone before removeDatabase() below. Qt warns when a connection is removed while
            // handles to it still exist.
            std::unique_ptr<Server> server = Server::create(as);
            QSqlDatabase db = server->open(name);
            // The login is passed as typed, with its capital, though the row holds it in lower
            // case; the rights must be found all the same.
            const Rights r = Rights::compute(SqlHelpers(*server, db), typed);
            QVERIFY(r.fPrint);
            QVERIFY(!r.fEditScore && !r.fEditPayment && !r.fEditTaxBlank && !r.fReport);
            ViewSet views(*server, db, db);
            // fEditScore is false, so the append on TsScore below must throw. The refusal comes
            // from the view set, as the user is a writer on the server.
            views.applyRights(r.fEditScore, r.fEditPayment, r.fEditTaxBlank);
            DataView *score = views.view(QStringLiteral("TsScore"));
            score->open();
            QVERIFY_THROWS_EXCEPTION(DbError, score->append());
            // Reader and writer: the user reads and writes the tables it may.
            QVERIFY(SqlHelpers(*server, db).QueryHasRows(QStringLiteral("SELECT 1 FROM Access")));
            // Sets the name to itself: the data stays the same, but the statement fails if the
            // user may not write.
            execQuery(db, QStringLiteral("UPDATE Access SET Name = Name WHERE Login = ?"), {login});
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // A login that is a database user already: only the row is saved.
    void existingDatabaseUserSavesTheRowOnly_data() { TestDatabase::backendRows(); }
    void existingDatabaseUserSavesTheRowOnly()
    {
        FIXTURE(f);
        AdminFixture a(f);
        const QString login = uniqueLogin("known");
        // This login is made directly on the server, so it is noted by hand. create() notes it
        // again in capitals, which does no harm: the destructor ignores case and skips a login
        // that is already gone.
        a.logins << login;
        t.server().createLogin(f.oleDb, login, QStringLiteral("old"));
        t.server().grantDatabaseAccess(f.oleDb, login);
        a.create(login.toUpper(), a.group("Клерки"), QStringLiteral("new"));
        QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM Access WHERE Login = ?"), {login}).toInt(), 1);
        // The old password still works and neither role was given, so saving the user left the
        // server side alone.
        QVERIFY(a.logsIn(login, QStringLiteral("old")));
        QVERIFY(!a.logsIn(login, QStringLiteral("new")));
        QVERIFY(!a.members(Server::Role::Reader).contains(login));
        QVERIFY(!a.members(Server::Role::Writer).contains(login));
    }

    // Group 1 -> 2 asks first and moves the roles; 2 -> 3 changes the row only.
    void groupChanges_data() { TestDatabase::backendRows(); }
    void groupChanges()
    {
        FIXTURE(f);
        AdminFixture a(f);
        const QString login = uniqueLogin("mover");
        a.create(login, Administration::AdministratorsGroup, QStringLiteral("pw"));
        QVERIFY(a.members(Server::Role::Owner).contains(login));
        QVERIFY(!a.members(Server::Role::Reader).contains(login));

        const int clerks = a.group("Клерки");
        const int cash = a.group("Каса");
        // The question is decided from two plain values, without a database. An active
        // administrator who leaves group 1 or becomes passive needs it; one who keeps both does
        // not.
        Administration::UserStart start;
        start.group = Administration::AdministratorsGroup;
        start.status = Administration::Active;
        Administration::UserInput in;
        in.group = clerks;
        in.status = Administration::Active;
        QVERIFY(Administration::changesAdministrator(start, in));
        in.group = Administration::AdministratorsGroup;
        in.status = Administration::Passive;
        QVERIFY(Administration::changesAdministrator(start, in));
        in.status = Administration::Active;
        QVERIFY(!Administration::changesAdministrator(start, in));

        // Leaving the administrators takes Owner away and gives Reader and Writer, the reverse of
        // what create() set up for group 1.
        a.change(login, [&](Administration::UserInput &u) { u.group = clerks; });
        QVERIFY(!a.members(Server::Role::Owner).contains(login));
        QVERIFY(a.members(Server::Role::Reader).contains(login));
        QVERIFY(a.members(Server::Role::Writer).contains(login));

        // Between two other groups the server is not touched: a membership
        // taken away by hand stays away.
        t.server().dropRoleMember(f.oleDb, Server::Role::Writer, login);
        start.group = clerks;
        in.group = cash;
        // Neither the old nor the new group is group 1, so nothing is asked.
        QVERIFY(!Administration::changesAdministrator(start, in));
        a.change(login, [&](Administration::UserInput &u) { u.group = cash; });
        // The row has the new group, while the roles are just as the manual change left them:
        // Reader only.
        QCOMPARE(f.one(QStringLiteral("SELECT ID_Role FROM Access WHERE Login = ?"), {login}).toInt(), cash);
        QVERIFY(a.members(Server::Role::Reader).contains(login));
        QVERIFY(!a.members(Server::Role::Writer).contains(login));
        QVERIFY(!a.members(Server::Role::Owner).contains(login));
    }

    // The new password is applied only when given, different and confirmed;
    // the rest of the row is saved either way. A wrong current password
    // saves nothing.
    void passwordChange_data()
    {
        // This test needs five columns of its own beside the backend, so it declares them all here
        // and does not call backendRows().
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("newPassword");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("saved");
        // `current` is what the user types as the present password, while the stored one is "one"
        // in each row. `after` is the password that must log in at the end.
        const struct {
            const char *name, *current, *newPassword, *confirmation, *after;
            bool saved;
        } rows[] = {
            {"confirmed", "one", "two'2", "two'2", "two'2", true},
            {"mismatch", "one", "two", "tw0", "one", true},
            {"no new password", "one", "", "", "one", true},
            {"same as current", "one", "one", "one", "one", true},
            {"wrong current", "uno", "two", "two", "one", false},
        };
        // Two backends by five cases give ten rows, named for instance "sqlite mismatch".
        for (const char *backend : {"sqlite", "postgres"})
            for (const auto &r : rows)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(s(backend), s(r.name))))
                    << s(backend) << s(r.current) << s(r.newPassword) << s(r.confirmation) << s(r.after)
                    << r.saved;
    }
    void passwordChange()
    {
        QFETCH(QString, current);
        QFETCH(QString, newPassword);
        QFETCH(QString, confirmation);
        QFETCH(QString, after);
        QFETCH(bool, saved);
        FIXTURE(f);
        AdminFixture a(f);
        const QString login = uniqueLogin("pw");
        a.create(login, a.group("Клерки"), QStringLiteral("one"));
        bool refused = false;
        try {
            // The name is changed together with the password, so that the test can tell a saved
            // row from one that was left alone.
            a.change(login, [&](Administration::UserInput &u) {
                u.name = s("Нове ім'я");
                u.password = current;
                u.newPassword = newPassword;
                u.confirmation = confirmation;
            });
        } catch (const DbError &e) {
            refused = true;
            // The message has to name the user whose password was wrong.
            QVERIFY(e.message().contains(login));
        }
        // An exception is expected exactly in the "wrong current" rows. A mismatch is no error:
        // the password stays "one" and the new name is saved.
        QCOMPARE(refused, !saved);
        QVERIFY(a.logsIn(login, after));
        QCOMPARE(f.one(QStringLiteral("SELECT Name FROM Access WHERE Login = ?"), {login}).toString(),
                 saved ? s("Нове ім'я") : s("Петренко"));
    }

    // Deleting a user drops its login, access and memberships with the row,
    // all or nothing; an administrator is not deleted.
    void deleteUser_data() { TestDatabase::backendRows(); }
    void deleteUser()
    {
        FIXTURE(f);
        AdminFixture a(f);
        const QString login = uniqueLogin("leaver");
        a.create(login, a.group("Клерки"), QStringLiteral("pw"));
        const QString boss = uniqueLogin("chief");
        a.create(boss, Administration::AdministratorsGroup, QStringLiteral("pw"));

        // The stem has no capitals, so the login can be looked up as it is.
        QVERIFY(a.admin.users()->locate(QStringLiteral("Login"), boss));
        // For an administrator the refusal is a false result, not an exception, and both login and
        // row remain.
        QVERIFY(!a.admin.deleteUser());
        QVERIFY(a.logsIn(boss, QStringLiteral("pw")));
        QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM Access WHERE Login = ?"), {boss}).toInt(), 1);

        // The row refused: the login stays as it was.
        refuse(f, "DELETE", "Access");
        QVERIFY(a.admin.users()->locate(QStringLiteral("Login"), login));
        QVERIFY_THROWS_EXCEPTION(DbError, a.admin.deleteUser());
        QVERIFY(a.logsIn(login, QStringLiteral("pw")));
        QVERIFY(a.isDatabaseUser(login));
        QVERIFY(a.members(Server::Role::Reader).contains(login));
        QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM Access WHERE Login = ?"), {login}).toInt(), 1);
        // PostgreSQL wants the table named when a trigger is dropped; SQLite does not accept it.
        f.exec(QStringLiteral("DROP TRIGGER refuse_DELETE") + (t.backend() == QLatin1String("sqlite") ? QString()
                                                                                                        : QStringLiteral(" ON Access")));
        // Brings the users view back in line with the table after the failed deletion, before the
        // row is looked up again.
        a.admin.users()->refresh();

        QVERIFY(a.admin.users()->locate(QStringLiteral("Login"), login));
        QVERIFY(a.admin.deleteUser());
        QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM Access WHERE Login = ?"), {login}).toInt(), 0);
        QVERIFY(!a.isDatabaseUser(login));
        QVERIFY(!a.members(Server::Role::Reader).contains(login));
        QVERIFY(!a.members(Server::Role::Writer).contains(login));
        QVERIFY(!a.logsIn(login, QStringLiteral("pw")));
    }

    // Groups and rules: group 1 stays with rule 60; another group goes with
    // its rules; rules are added once each.
    void groupsAndRules_data() { TestDatabase::backendRows(); }
    void groupsAndRules()
    {
        FIXTURE(f);
        AdminFixture a(f);
        // No user has been created yet: the creation scripts already put an administrator into the
        // database.
        QVERIFY(a.admin.hasAdministrator());
        QVERIFY(a.admin.groups()->locate(QStringLiteral("ID_Role"), Administration::AdministratorsGroup));
        QVERIFY(!a.admin.deleteGroup());
        // removeRules() returns the number of rules it kept back, not the number removed. Of 60
        // and 93 in group 1 it removes 93 and keeps 60, hence 1; for rule 90 of the clerks below
        // it keeps nothing, hence 0.
        QCOMPARE(a.admin.removeRules({60, 93}), 1);
        // Reads the table and not the rules view, sorted so that the result can be compared as one
        // string.
        const auto rulesOf = [&](int group) {
            QStringList out;
            QSqlQuery q = execQuery(f.engine, QStringLiteral("SELECT ID_TypeRole FROM RoleLnk WHERE ID_Role = ? ORDER BY 1"),
                                    {group});
            while (q.next())
                out << q.value(0).toString();
            return out.join(u',');
        };
        QCOMPARE(rulesOf(1), QStringLiteral("60,90,91,92,94,95,96,97"));
        // addRules() returns the number of rules added. Group 1 still has 60, so only 93 counts.
        QCOMPARE(a.admin.addRules({93, 60}), 1);
        QCOMPARE(rulesOf(1), QStringLiteral("60,90,91,92,93,94,95,96,97"));

        const int clerks = a.group("Клерки");
        QVERIFY(a.admin.groups()->locate(QStringLiteral("ID_Role"), clerks));
        // The repeated 95 is added once: three numbers given, two rules added.
        QCOMPARE(a.admin.addRules({95, 90, 95}), 2);
        QCOMPARE(rulesOf(clerks), QStringLiteral("90,95"));
        QCOMPARE(a.admin.removeRules({90}), 0);
        QCOMPARE(rulesOf(clerks), QStringLiteral("95"));
        QVERIFY(a.admin.deleteGroup());
        // The rules must go with the group, or its rows would stay behind in RoleLnk.
        QCOMPARE(rulesOf(clerks), QString());
        QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM Role WHERE ID_Role = ?"), {clerks}).toInt(), 0);

        // No administrator left: the window may not close.
        f.exec(QStringLiteral("UPDATE Access SET ID_Role = ? WHERE ID_Role = 1"), {a.group("Каса")});
        // The users were moved by SQL, past the views, and the answer must still follow the table.
        QVERIFY(!a.admin.hasAdministrator());
    }

    void checks()
    {
        // A user is complete with a login, a name that is more than blanks, and a group. Each step
        // below leaves out or fills in one of them.
        Administration::UserInput in;
        QVERIFY(!Administration::isComplete(in));
        in.login = QStringLiteral("x");
        in.name = QStringLiteral("  ");
        in.group = 2;
        QVERIFY(!Administration::isComplete(in));
        in.name = QStringLiteral("X");
        QVERIFY(Administration::isComplete(in));
        in.group = QVariant();
        QVERIFY(!Administration::isComplete(in));
        QVERIFY(!Administration::isComplete(QStringLiteral("a"), QStringLiteral(" ")));
        QVERIFY(Administration::isComplete(QStringLiteral("a"), QStringLiteral("b")));
        QVERIFY(!Administration::isRuleKindComplete(QStringLiteral(" ")));
        QCOMPARE(AdminText::deleteUserQuestion(QStringLiteral("ivan"), s("Іван")),
                 s("Вы уверены, что хотите удалить пользователя ivan - Іван ?"));
    }

    // The window as an administrator of the embedded database uses it: the
    // entry, a new user through the editor, rule 60 kept, no close without
    // an administrator.
    void window()
    {
        // The folder and the answers are declared before the run, so they outlive the session that
        // uses them.
        QTemporaryDir store;
        AdminAnswers answers;
        useTestStore(store, answers);
        Run run;
        QVERIFY(run.start());
        Session &session = *run.session;

        // A passive administrator: nothing is shown.
        run.exec(QStringLiteral("UPDATE Access SET ID_Status = 0 WHERE Login = 'sa'"));
        answers.typed = {QStringLiteral("sa"), QString(), QStringLiteral("sa-default"), true};
        // No window may open here, as no driver step exists yet to close one. The log-in dialog is
        // asked once and the refusal is silent: `seen` stays empty.
        openAdministration(session, nullptr);
        QCOMPARE(answers.shown.size(), 1);
        QVERIFY(!answers.shown.first().serverEditable);
        QVERIFY(answers.shown.first().user.isEmpty());
        QVERIFY(answers.seen.isEmpty());
        run.exec(QStringLiteral("UPDATE Access SET ID_Status = 1 WHERE Login = 'sa'"));
        // The status was changed by SQL, so the session's view of the users is read again.
        session.view("TbAccess")->refresh();

        // A wrong password: the message.
        answers.typed.password = QStringLiteral("wrong");
        openAdministration(session, nullptr);
        QCOMPARE(answers.texts(Prompter::Kind::Error), QStringList{AdminText::WrongPassword});
        answers.seen.clear();

        answers.typed.password = QStringLiteral("sa-default");
        // The steps are named by window class and stand in the order in which the windows come up:
        // administration, user editor, administration, list of rule kinds, administration. A
        // window that gets several turns has one step for each.
        Driver driver;
        driver.on(QStringLiteral("TAdmin"), [&](QWidget *w) {
            auto *admin = static_cast<TAdmin *>(w);
            QCOMPARE(admin->windowTitle(), s("Адміністрування"));
            QVERIFY(admin->userChangeAction()->isEnabled());
            QVERIFY(admin->ruleAddAction()->isEnabled());
            QCOMPARE(admin->userLoginText()->text(), QStringLiteral("sa"));
            // Opens the editor, which the next step works in. The step after that finds the
            // administration window again.
            admin->createUser();
        });
        driver.on(QStringLiteral("TNewAccess"), [&](QWidget *w) {
            auto *e = static_cast<TNewAccess *>(w);
            QCOMPARE(e->windowTitle(), s("Створення нового користувача"));
            QVERIFY(e->activeButton()->isChecked());
            QVERIFY(!e->newPasswordEdit()->isVisibleTo(e));
            // Nothing typed: the check.
            e->saveButton()->click();
            QCOMPARE(answers.texts(Prompter::Kind::Error), QStringList{AdminText::UserBlank});
            answers.seen.clear();
            e->loginEdit()->setText(QStringLiteral("Kasa"));
            e->nameEdit()->setPlainText(s("Касир Оксана"));
            // Group 1 makes the new user an administrator, which the Owner check at the end relies
            // on.
            e->chooseGroup(1);
            e->passwordEdit()->setText(QStringLiteral("kasa-pw"));
            e->saveButton()->click();
        });
        driver.on(QStringLiteral("TAdmin"), [&](QWidget *w) {
            auto *admin = static_cast<TAdmin *>(w);
            // After the save the window stands on the new user, whose login was turned to lower
            // case.
            QCOMPARE(admin->userLoginText()->text(), QStringLiteral("kasa"));
            // Rule 60 of group 1 stays; the others go.
            admin->tabs()->setCurrentIndex(1);
            QVERIFY(admin->admin().groups()->locate(QStringLiteral("ID_Role"), 1));
            // Selects rule 60 with the others, so one command has to remove the rest, keep 60 and
            // warn.
            admin->ruleGrid()->selectAll();
            admin->removeRules();
            QCOMPARE(answers.texts(Prompter::Kind::Warning), QStringList{AdminText::KeepAdministrationRule});
            QCOMPARE(admin->admin().rules()->rowCount(), 1);
            QVERIFY(admin->ruleRemoveAction()->isEnabled());
            // A double-click below the rows opens the rule kinds to add from.
            QTest::mouseDClick(admin->ruleGrid()->viewport(), Qt::LeftButton, {},
                               QPoint(20, admin->ruleGrid()->viewport()->height() - 5));
            answers.seen.clear();
            // Without an administrator the window stays.
            run.exec(QStringLiteral("UPDATE Access SET ID_Role = 5"));
            admin->reject();
            QCOMPARE(answers.texts(Prompter::Kind::Error), QStringList{AdminText::NoAdministrator});
            QVERIFY(admin->isVisible());
        });
        driver.on(QStringLiteral("TListTypeRole"), [&](QWidget *w) {
            auto *list = static_cast<TListTypeRole *>(w);
            QCOMPARE(list->windowTitle(), s("Види прав доступу"));
            QCOMPARE(list->modeWord(), QStringLiteral("Select"));
            // Rule 93 was removed with the others above, so choosing it really adds a rule.
            QVERIFY(list->view()->locate(QStringLiteral("ID_TypeRole"), 93));
            list->chooseCommand();
        });
        driver.on(QStringLiteral("TAdmin"), [&](QWidget *w) {
            auto *admin = static_cast<TAdmin *>(w);
            // Rule 60, which was kept, and the 93 just chosen.
            QCOMPARE(admin->admin().rules()->rowCount(), 2);
            // With sa an administrator again the window may close, and openAdministration() can
            // return.
            run.exec(QStringLiteral("UPDATE Access SET ID_Role = 1 WHERE Login = 'sa'"));
            admin->reject();
        });
        // The steps above run inside this call, which ends when the last one closes the window.
        openAdministration(session, nullptr);
        // Fails if an expected window never appeared and its step was left over.
        QVERIFY(driver.finished());
        QVERIFY(session.connection().server().checkLogin(QStringLiteral("kasa"), QStringLiteral("kasa-pw")));
        // The row of kasa says group 5 by now, but that change was made by SQL on the table alone,
        // so the Owner role given by the editor is still there.
        QVERIFY(session.connection().server().roleMembers(session.connection().oleDb(), Server::Role::Owner)
                    .contains(QStringLiteral("kasa")));
        // Done while the session still exists, since the window works on its views.
        TAdmin::release(session);
        // The prompter is a local object of this test and must not stay installed after it is
        // gone.
        Prompter::install(nullptr);
    }
};

// The window test needs widgets, and QTEST_MAIN sets up the application object for them. The moc
// output is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(AdminTest)
#include "tst_admin.moc"
