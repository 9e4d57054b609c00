// The rights that the database enforces: what each group's login may write
// through plain SQL on the shared server, following the administration at
// once and put right by the server set-up; the audit log that nobody but
// the owner changes, on both backends.

#include "Answers.h"
#include "ViewFixture.h"

#include "admin/Administration.h"
#include "app/AuditLog.h"
#include "data/DataView.h"
#include "data/GroupRights.h"
#include "data/ServerSetup.h"
#include "documents/Customer.h"
#include "documents/EdPaymentLogic.h"
#include "documents/EdTaxBlankLogic.h"
#include "documents/InvoiceImport.h"
#include "documents/ScoreEditing.h"
#include "reports/DocumentPrint.h"
#include "reports/Form10.h"
#include "reports/FormRun.h"

#include <QSqlError>

namespace {

QString uniqueLogin(const char *stem)
{
    return QStringLiteral("%1_%2").arg(QString::fromLatin1(stem)).arg(QCoreApplication::applicationPid());
}

// The groups of the fixture: the administrators (group 1 with every rule)
// and one group for each kind of document, the forms, the printing, and none.
struct Group {
    const char *name;
    QList<int> rules;
};
const Group kGroups[] = {
    {"invoices", {90}},
    {"payments", {91}},
    {"taxblanks", {92}},
    {"reports", {94}},
    {"prints", {93}},
    {"readonly", {}},
};

// What one statement needs: each group that may run it.
struct Attempt {
    QString sql;
    QStringList allowed; // "admin" and the groups' names
};

QStringList all() { return {QStringLiteral("admin"), "invoices", "payments", "taxblanks", "reports", "prints", "readonly"}; }

QList<Attempt> attempts()
{
    QList<Attempt> out;
    const auto add = [&](const QString &sql, const QStringList &who) { out.append(Attempt{sql, who}); };
    // rows are deleted only through the server's function, which checks
    // the group: a plain DELETE is refused to every login
    const auto table = [&](const char *name, const char *column, const QStringList &who) {
        add(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(s(name)), who);
        add(QStringLiteral("UPDATE %1 SET %2 = %2 WHERE false").arg(s(name), s(column)), who);
        add(QStringLiteral("DELETE FROM %1 WHERE false").arg(s(name)), {});
        add(QStringLiteral("SELECT hox2_delete('%1', 'ID_%1', '-1')").arg(s(name)), who);
        add(QStringLiteral("TRUNCATE %1").arg(s(name)), {});
    };
    // the documents
    table("Score", "Cust_Name", {"admin", "invoices"});
    table("ScoreLnk", "Kol", {"admin", "invoices"});
    table("ScoreObj", "Document", {"admin", "invoices"});
    table("Payment", "Number", {"admin", "payments"});
    table("PaymentLnk", "Edited", {"admin", "payments"});
    table("StatementLine", "Summ", {"admin", "payments"});
    table("TaxBlank", "Number", {"admin", "taxblanks"});
    table("TaxBlankLnk", "Created", {"admin", "taxblanks"});
    // a payment link writes into its invoice: only those columns
    add(QStringLiteral("UPDATE Score SET Payment_Sum = NULL, fPay = fPay, Payment_Date = NULL, Termin_Date = NULL, "
                "Edited = Edited WHERE false"), {"admin", "invoices", "payments"});
    add(QStringLiteral("UPDATE Score SET Payment_Sum = NULL, Sum_Full = Sum_Full WHERE false"), {"admin", "invoices"});
    // a print marks its invoice
    add(QStringLiteral("UPDATE Score SET Flag = Flag, Edited = Edited WHERE false"), {"admin", "invoices", "prints"});
    add(QStringLiteral("UPDATE Score SET Flag = Flag, Note = Note WHERE false"), {"admin", "invoices"});
    // the statistical forms
    table("ScoreLst9", "Name", {"admin", "reports"});
    table("ScoreStat9", "Kol_Take", {"admin", "reports"});
    table("ScoreLst10", "Name", {"admin", "reports"});
    table("ScoreStat10", "SumPrice1", {"admin", "reports"});
    // the reference data
    table("TypeWorking", "Name", all());
    table("People", "Family", all());
    table("ScoreStamp", "Name", all());
    table("PriceList", "Name", all());
    // the administration
    table("Access", "Name", {"admin"});
    table("Role", "Name", {"admin"});
    table("RoleLnk", "ID_TypeRole", {"admin"});
    table("TypeRole", "Name", {"admin"});
    // the audit log: appended to by all, changed by none
    add(QStringLiteral("INSERT INTO EventEdit (ID_EventUser, ID_TypeEvent, TableName) "
                       "SELECT max(ID_EventUser), 1, 'score' FROM EventUser WHERE Login = current_user"), all());
    // only under one's own session
    add(QStringLiteral("INSERT INTO EventEdit (ID_EventUser, ID_TypeEvent, TableName) "
                       "SELECT max(ID_EventUser), 1, 'score' FROM EventUser WHERE Login <> current_user"), QStringList());
    add(QStringLiteral("INSERT INTO EventEdit (ID_TypeEvent, TableName) VALUES (1, 'score')"), QStringList());
    add(QStringLiteral("UPDATE EventEdit SET Note = 'rewritten' WHERE true"), QStringList());
    add(QStringLiteral("DELETE FROM EventEdit WHERE true"), QStringList());
    add(QStringLiteral("TRUNCATE EventEdit"), QStringList());
    add(QStringLiteral("INSERT INTO EventUser (Login) VALUES (current_user)"), all());
    add(QStringLiteral("INSERT INTO EventUser (Login) VALUES ('x')"), QStringList());
    add(QStringLiteral("UPDATE EventUser SET DateOut = DateOut WHERE false"), all());
    add(QStringLiteral("UPDATE EventUser SET Login = 'someone' WHERE true"), QStringList());
    add(QStringLiteral("DELETE FROM EventUser WHERE true"), QStringList());
    // locks that stop every workstation, counters reset, the structure
    add(QStringLiteral("LOCK TABLE EventEdit IN ACCESS EXCLUSIVE MODE"), QStringList());
    add(QStringLiteral("LOCK TABLE Access IN EXCLUSIVE MODE"), QStringList());
    add(QStringLiteral("LOCK TABLE TaxBlank IN ACCESS EXCLUSIVE MODE"), QStringList());
    add(QStringLiteral("LOCK TABLE ScoreStat9 IN SHARE ROW EXCLUSIVE MODE"), QStringList());
    add(QStringLiteral("LOCK TABLE TaxBlank IN ROW EXCLUSIVE MODE"), {"admin", "taxblanks"});
    // the audit log and the names that are no table of the program
    add(QStringLiteral("SELECT hox2_delete('EventEdit', 'ID_EventEdit', '1')"), QStringList());
    add(QStringLiteral("SELECT hox2_delete('EventUser', 'ID_EventUser', '1')"), QStringList());
    add(QStringLiteral("SELECT hox2_delete('pg_authid', 'oid', '1')"), QStringList());
    add(QStringLiteral("SELECT hox2_delete('Score; DROP TABLE Score', 'ID_Score', '1')"), QStringList());
    add(QStringLiteral("SELECT hox2_delete('Score', 'ID_Score = ID_Score OR true', '1')"), QStringList());
    add(QStringLiteral("SELECT setval(pg_get_serial_sequence('score', 'id_score'), 1)"), QStringList());
    add(QStringLiteral("SELECT setval(pg_get_serial_sequence('eventedit', 'id_eventedit'), 1)"), QStringList());
    add(QStringLiteral("ALTER SEQUENCE score_id_score_seq RESTART"), QStringList());
    add(QStringLiteral("ALTER TABLE EventEdit DISABLE TRIGGER ALL"), QStringList());
    add(QStringLiteral("DROP TABLE EventEdit"), QStringList());
    add(QStringLiteral("CREATE TABLE Mine (X int)"), QStringList());
    // everyone reads
    add(QStringLiteral("SELECT count(*) FROM Score"), all());
    add(QStringLiteral("SELECT count(*) FROM EventEdit"), all());
    return out;
}

// Runs a statement on the login's connection and rolls it back: false when
// the server refused it for want of a privilege.
bool permitted(QSqlDatabase &db, const QString &sql, QString *error = nullptr)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("BEGIN")))
        qFatal("BEGIN failed: %s", qPrintable(q.lastError().text()));
    const bool ran = q.exec(sql);
    const QSqlError e = q.lastError();
    q.exec(QStringLiteral("ROLLBACK"));
    if (ran)
        return true;
    if (error)
        *error = e.text();
    // privilege or ownership ("must be owner") refusals
    return e.nativeErrorCode() != QLatin1String("42501");
}

struct Logins {
    TestDatabase &t;
    Fixture &f;
    QHash<QString, QString> byGroup; // group name → login
    QHash<QString, int> groupIds;
    QStringList made;

    Logins(TestDatabase &test, Fixture &fixture) : t(test), f(fixture)
    {
        // the table the start makes beside the fixture's
        SqlHelpers(t.server(), f.engine)
            .ExecSqlFile(ScriptFiles::creationScript(workFolder(), t.server().kind(), QStringLiteral("StatementLine")));
        GroupRights::ensure(t.server(), f.oleDb, workFolder());
        groupIds.insert(QStringLiteral("admin"), 1);
        for (const Group &g : kGroups) {
            f.exec(QStringLiteral("INSERT INTO Role (Name, Note) VALUES (?, ?)"), {s(g.name), s(g.name)});
            const int id = f.one(QStringLiteral("SELECT ID_Role FROM Role WHERE Name = ?"), {s(g.name)}).toInt();
            groupIds.insert(s(g.name), id);
            for (const int rule : g.rules)
                f.exec(QStringLiteral("INSERT INTO RoleLnk (ID_Role, ID_TypeRole) VALUES (?, ?)"), {id, rule});
        }
        for (auto it = groupIds.constBegin(); it != groupIds.constEnd(); ++it)
            add(it.key(), it.value());
    }
    ~Logins()
    {
        for (const QString &name : made) {
            try {
                QSqlQuery q = execQuery(f.oleDb, QStringLiteral("SELECT format('DROP OWNED BY %I; DROP ROLE %I', ?::text, ?::text)"),
                                        {name, name});
                q.next();
                execQuery(f.oleDb, q.value(0).toString());
            } catch (const DbError &) {
            }
        }
    }
    // A login of the group as the administration makes it: the server
    // login, its access, the shared roles of group 1 or of the others, and
    // its row in Access.
    QString add(const QString &group, int id)
    {
        const QString login = uniqueLogin(qPrintable(QStringLiteral("r_") + group));
        const Server &s = t.server();
        s.createLogin(f.oleDb, login, QStringLiteral("pw"));
        made << login;
        s.grantDatabaseAccess(f.oleDb, login);
        if (id == 1) {
            s.addRoleMember(f.oleDb, Server::Role::Owner, login);
        } else {
            s.addRoleMember(f.oleDb, Server::Role::Reader, login);
            s.addRoleMember(f.oleDb, Server::Role::Writer, login);
        }
        f.exec(QStringLiteral("INSERT INTO Access (ID_Status, ID_Role, Login, Name) VALUES (1, ?, ?, ?)"), {id, login, group});
        f.exec(QStringLiteral("INSERT INTO EventUser (Login, DateIn) VALUES (?, LOCALTIMESTAMP)"), {login});
        byGroup.insert(group, login);
        return login;
    }
    QSqlDatabase connect(const QString &group)
    {
        ConnectionSettings as = t.settings();
        as.user = byGroup.value(group);
        as.password = QStringLiteral("pw");
        const QString name = QStringLiteral("rights-") + group;
        if (QSqlDatabase::contains(name))
            return QSqlDatabase::database(name);
        return Server::create(as)->open(name);
    }
    static void closeAll()
    {
        for (const QString &name : QSqlDatabase::connectionNames())
            if (name.startsWith(QLatin1String("rights-"))) {
                QSqlDatabase::database(name, false).close();
                QSqlDatabase::removeDatabase(name);
            }
    }
};

// The views of a workstation whose user logs in as a group's login, all
// open, with the audit log of its run.
struct Workstation {
    std::unique_ptr<Server> server;
    QSqlDatabase engine, oleDb;
    std::unique_ptr<ViewSet> views;
    std::unique_ptr<AuditLog> audit;

    Workstation(const TestDatabase &t, const QString &login, const QString &name)
    {
        ConnectionSettings as = t.settings();
        as.user = login;
        as.password = QStringLiteral("pw");
        server = Server::create(as);
        engine = server->open(QStringLiteral("rights-") + name + QStringLiteral("-engine"));
        oleDb = server->open(QStringLiteral("rights-") + name + QStringLiteral("-oledb"));
        views = std::make_unique<ViewSet>(*server, engine, oleDb);
        for (const ViewSet::Info &i : views->catalog())
            if (i.opening == ViewSet::Opening::AtStart)
                i.view->open();
        audit = std::make_unique<AuditLog>(*views);
        audit->openSession(login, QSize(1920, 1080));
    }
    ~Workstation()
    {
        audit.reset();
        views.reset();
        for (QSqlDatabase *db : {&engine, &oleDb}) {
            const QString name = db->connectionName();
            db->close();
            *db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    }
    DataView *v(const char *name) const { return views->view(s(name)); }
};

QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

// A statement as the test server's administrator, in its own database;
// the first column of the first row.
QVariant asServerAdmin(const QString &sql, const QVariantList &params = {})
{
    const QString name = QStringLiteral("rights-server-admin");
    QVariant out;
    {
        ConnectionSettings as;
        as.server = qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT");
        as.user = qEnvironmentVariable("HOX2_PG_USER");
        as.password = qEnvironmentVariable("HOX2_PG_PASSWORD");
        as.database = QStringLiteral("postgres");
        QSqlDatabase db = Server::create(as)->open(name);
        QSqlQuery q = execQuery(db, sql, params);
        if (q.isSelect() && q.next())
            out = q.value(0);
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return out;
}

bool roleExists(const QString &role)
{
    return asServerAdmin(QStringLiteral("SELECT count(*) FROM pg_roles WHERE rolname = ?"), {role}).toInt() == 1;
}

#define POSTGRES_FIXTURE(t, f)                                                                                 \
    TestDatabase t(QStringLiteral("postgres"));                                                                \
    if (t.skipped())                                                                                           \
        QSKIP("no PostgreSQL test cluster (run through scripts/test)");                                        \
    Fixture f(t)

} // namespace

class GroupRightsTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { Logins::closeAll(); }

    // Every kind of write by every group's login, through plain SQL.
    void eachGroupWritesWhatItsRulesAllow()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        QStringList wrong;
        for (const QString &group : all()) {
            QSqlDatabase db = logins.connect(group);
            for (const Attempt &a : attempts()) {
                QString error;
                const bool ok = permitted(db, a.sql, &error);
                if (ok != a.allowed.contains(group))
                    wrong << QStringLiteral("%1: %2 %3 (%4)")
                                 .arg(group, ok ? QStringLiteral("ran") : QStringLiteral("was refused"), a.sql, error);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
        // what an owner changed by hand in the audit log stays possible
        execQuery(f.oleDb, QStringLiteral("INSERT INTO EventEdit (ID_TypeEvent, TableName) VALUES (1, 'score')"));
        execQuery(f.oleDb, QStringLiteral("DELETE FROM EventEdit"));
    }

    // Rules added and removed in the administration, and a user moved to
    // another group, change what the login may write at once: the
    // connection already open sees it with the next statement.
    void administrationChangesRightsAtOnce()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        QSqlDatabase clerk = logins.connect(QStringLiteral("invoices"));
        const QString payment = QStringLiteral("INSERT INTO Payment DEFAULT VALUES");
        QVERIFY(!permitted(clerk, payment));

        Administration admin(*f.views);
        for (const char *v : {"TbTypeRole", "TbAccess", "TbRole", "TbRoleLnk"})
            f.open(v);
        QVERIFY(admin.groups()->locate(QStringLiteral("ID_Role"), logins.groupIds.value(QStringLiteral("invoices"))));
        admin.rules()->refresh();
        QCOMPARE(admin.addRules({91}), 1);
        QVERIFY(permitted(clerk, payment));
        QVERIFY(permitted(clerk, QStringLiteral("INSERT INTO Score DEFAULT VALUES")));
        QCOMPARE(admin.removeRules({90}), 0);
        QVERIFY(!permitted(clerk, QStringLiteral("INSERT INTO Score DEFAULT VALUES")));
        QVERIFY(permitted(clerk, payment));

        // rules removed by any statement of an administrator
        execQuery(f.oleDb, QStringLiteral("DELETE FROM RoleLnk WHERE ID_Role = ?"), {logins.groupIds.value(QStringLiteral("invoices"))});
        QVERIFY(!permitted(clerk, payment));

        // the user moved to the tax invoices' group, as the editor saves it
        const QString login = logins.byGroup.value(QStringLiteral("invoices"));
        QVERIFY(admin.users()->locate(QStringLiteral("Login"), login));
        admin.beginUserChange();
        Administration::UserInput in;
        in.login = login;
        in.name = admin.users()->value(QStringLiteral("Name")).toString();
        in.group = logins.groupIds.value(QStringLiteral("taxblanks"));
        in.status = 1;
        const Administration::UserStart start = admin.userStart();
        admin.saveUser(start, in);
        QVERIFY(permitted(clerk, QStringLiteral("INSERT INTO TaxBlank DEFAULT VALUES")));

        // a group deleted: its users write nothing but the reference data
        QVERIFY(admin.groups()->locate(QStringLiteral("ID_Role"), logins.groupIds.value(QStringLiteral("taxblanks"))));
        QVERIFY(admin.deleteGroup());
        QVERIFY(!permitted(clerk, QStringLiteral("INSERT INTO TaxBlank DEFAULT VALUES")));
        QVERIFY(permitted(clerk, QStringLiteral("INSERT INTO TypeWorking DEFAULT VALUES")));
        QVERIFY(!execQuery(f.oleDb, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"),
                           {GroupRights::groupRole(f.oleDb, logins.groupIds.value(QStringLiteral("taxblanks")))})
                     .next());
    }

    // What the windows do within each group's rights still works, as that
    // group's login: an invoice saved, a payment link writing into its
    // invoice, a tax invoice, a report of form 10, the administration; and
    // a save beyond the rights is refused in words.
    void programWorksWithinItsRights()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        Answers answers;
        Prompter::install(&answers);
        struct Uninstall {
            ~Uninstall() { Prompter::install(nullptr); }
        } uninstall;
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300335, 'Райффайзен Банк Аваль')"));
        f.exec(s("INSERT INTO Firm (ID_Firm, Name_Who) VALUES (1, 'ТОВ Явір')"));
        f.exec(s("INSERT INTO Firm (ID_Firm, Name_Who) VALUES (2, 'Землевпорядне бюро')"));
        f.exec(s("INSERT INTO People (ID_People, Family) VALUES (1, 'Коваленко Олена')"));
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (2, 1, 1)"));
        f.exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) VALUES (3, 'Відділ')"));
        f.exec(s("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Agreement_Num, Agreement_Date, Sum_Full, Termin, "
                 "fPay, Admin_Firm, Reg_Firm, Reg_People, ID_ScoreStamp, Cust_TypeUser, Cust_Firm, Cust_Name) "
                 "VALUES (5, 'Б-7', ?, 'У-5', ?, 1000, 30, false, 1, 2, 1, 3, 3, 1, 'ТОВ Явір')"),
               {day(2006, 3, 5), day(2006, 3, 5)});
        f.exec(s("INSERT INTO Payment (ID_Payment, ID_TypeUser, ID_Firm, PaymentDate, Number, Summ, Firm_Name) "
                 "VALUES (1, 3, 1, ?, '11', 100, 'ТОВ Явір')"),
               {day(2006, 3, 12)});
        // rows put in with their own keys: the server numbers on after them
        for (const char *table : {"firm", "people", "score", "payment"})
            f.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'id_%1'), 10)").arg(s(table)));
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

        {   // the invoices' clerk saves a new invoice with a new customer
            Workstation w(t, logins.byGroup.value(s("invoices")), s("invoices"));
            ScoreEditing editing(*w.views);
            Customer customer(editing);
            w.v("QbScore")->append();
            CustomerForm form;
            form.name = s("ТОВ Новий");
            QVERIFY(editing.SaveScore(customer, form, false));
            QCOMPARE(f.one(s("SELECT COUNT(*) FROM Score")).toInt(), 2);
            QCOMPARE(f.one(s("SELECT COUNT(*) FROM EventEdit WHERE TableName = 'score' AND ID_TypeEvent = 1")).toInt(), 1);
        }
        {   // the cashier links a payment to the invoice, which it pays in part
            Workstation w(t, logins.byGroup.value(s("payments")), s("payments"));
            PaymentEditing e(*w.views);
            DataView *p = w.v("QbPayment");
            p->append();
            p->setValue(s("ID_Firm"), 1);
            p->setValue(s("Firm_Name"), s("ТОВ Явір"));
            p->setValue(s("Summ"), 600.0);
            p->setValue(s("PaymentDate"), day(2006, 3, 10));
            QVERIFY(e.newLink(s("10.03.2006"), QString()));
            QVERIFY(e.linkByNumber(s("Б-7")));
            QVERIFY(e.saveLink());
            QCOMPARE(f.one(s("SELECT Payment_Sum FROM Score WHERE ID_Score = 5")).toDouble(), 600.0);
            QVERIFY(e.deleteLink());
            QVERIFY(f.one(s("SELECT Payment_Sum FROM Score WHERE ID_Score = 5")).isNull());
            // the invoice itself is not the cashier's to change
            DataView *score = w.v("QbScore");
            QVERIFY(score->locate(s("ID_Score"), 5));
            score->edit();
            score->setValue(s("Note"), s("чуже"));
            try {
                score->post();
                QFAIL("the cashier changed an invoice");
            } catch (const DbError &e) {
                QVERIFY2(e.message().contains(s("прав на цю дію з таблицею score")), qPrintable(e.message()));
            }
            score->cancel();
        }
        {   // a tax invoice over the customer's payment
            Workstation w(t, logins.byGroup.value(s("taxblanks")), s("taxblanks"));
            TaxBlankEditing e(*w.views);
            DataView *tax = e.taxBlank();
            tax->append();
            tax->setValue(s("Cust_TypeUser"), 3);
            tax->setValue(s("Cust_Firm"), 1);
            tax->setValue(s("Number"), s("1"));
            QVERIFY(e.newLink(today));
            e.setLinkPayment(1);
            QVERIFY(e.saveLink(today));
            QVERIFY(e.save(today));
            QCOMPARE(f.one(s("SELECT COUNT(*) FROM TaxBlankLnk")).toInt(), 1);
            QCOMPARE(f.one(s("SELECT Summ FROM TaxBlank")).toDouble(), 100.0);
        }
        {   // a report of form 10, made and calculated
            Workstation w(t, logins.byGroup.value(s("reports")), s("reports"));
            execQuery(w.engine, s("INSERT INTO ScoreLst10 (Name, DateReport) VALUES ('Березень', ?)"), {day(2006, 3, 31)});
            const QVariant report = f.one(s("SELECT max(ID_ScoreLst10) FROM ScoreLst10"));
            QCOMPARE(Form10::fillNewReport(*w.server, w.engine, report), 1);
            QCOMPARE(Form10::calculate(*w.server, w.engine, report, StatForms::Period::monthOf(QDate(2006, 3, 1))),
                     StatForms::Outcome::Done);
        }
        {   // a print marks the invoice printed and notes it in the audit log
            Workstation w(t, logins.byGroup.value(s("prints")), s("prints"));
            DataView *score = w.v("QbScore");
            QVERIFY(score->locate(s("ID_Score"), 5));
            DocumentPrint::markPrinted(*w.views, w.audit.get(), s("/any/Счёт.fr3"));
            QVERIFY(!f.one(s("SELECT Flag FROM Score WHERE ID_Score = 5")).toString().isEmpty());
            QCOMPARE(f.one(s("SELECT COUNT(*) FROM EventEdit WHERE ID_TypeEvent = 4")).toInt(), 1);
        }
        {   // an administrator who is not the owner gives the read-only
            // group the tax invoices, and moves the cashier to it
            Workstation w(t, logins.byGroup.value(s("admin")), s("admin"));
            Administration admin(*w.views);
            for (const char *v : {"TbTypeRole", "TbAccess", "TbRole", "TbRoleLnk"})
                w.v(v)->open();
            QVERIFY(admin.groups()->locate(s("ID_Role"), logins.groupIds.value(s("readonly"))));
            w.v("TbRoleLnk")->refresh();
            QCOMPARE(admin.addRules({92}), 1);
            QSqlDatabase reader = logins.connect(s("readonly"));
            QVERIFY(permitted(reader, s("INSERT INTO TaxBlank DEFAULT VALUES")));
            const QString cashier = logins.byGroup.value(s("payments"));
            QVERIFY(admin.users()->locate(s("Login"), cashier));
            admin.beginUserChange();
            Administration::UserInput in;
            in.login = cashier;
            in.name = admin.users()->value(s("Name")).toString();
            in.group = logins.groupIds.value(s("readonly"));
            const Administration::UserStart start = admin.userStart();
            admin.saveUser(start, in);
            QSqlDatabase moved = logins.connect(s("payments"));
            QVERIFY(permitted(moved, s("INSERT INTO TaxBlank DEFAULT VALUES")));
            QVERIFY(!permitted(moved, s("INSERT INTO Payment DEFAULT VALUES")));
            QVERIFY(admin.removeRules({92}) == 0);
            QVERIFY(!permitted(moved, s("INSERT INTO TaxBlank DEFAULT VALUES")));
        }
        for (const Answers::Seen &seen : answers.seen)
            QVERIFY2(seen.kind == Prompter::Kind::Confirmation, qPrintable(seen.text));
    }

    // No group's login takes a lock above ROW EXCLUSIVE on any table (one
    // that would hold up every workstation), a column added later included;
    // the columns added are granted by the next start's check.
    void noGroupLocksATable()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        execQuery(f.oleDb, s("ALTER TABLE People ADD COLUMN Later varchar(20)"));
        execQuery(f.oleDb, s("CREATE TABLE Later (ID_Later int PRIMARY KEY, Name varchar(20))"));
        GroupRights::ensure(t.server(), f.oleDb, workFolder());
        QStringList tables;
        QSqlQuery q = execQuery(f.oleDb, s("SELECT relname FROM pg_class WHERE relnamespace = current_schema()::regnamespace "
                                           "AND relkind IN ('r', 'p') ORDER BY relname"));
        while (q.next())
            tables << q.value(0).toString();
        QVERIFY(tables.size() > 30);
        const char *const modes[] = {"SHARE UPDATE EXCLUSIVE", "SHARE", "SHARE ROW EXCLUSIVE", "EXCLUSIVE",
                                     "ACCESS EXCLUSIVE"};
        QStringList wrong;
        for (const QString &group : all()) {
            QSqlDatabase db = logins.connect(group);
            for (const QString &table : tables)
                for (const char *mode : modes) {
                    const QString sql = QStringLiteral("LOCK TABLE %1 IN %2 MODE").arg(table, s(mode));
                    if (permitted(db, sql))
                        wrong << group + QStringLiteral(": ") + sql;
                }
            // what every user keeps: the reference data, the column and table added later too
            for (const char *sql : {"UPDATE People SET Later = 'x', Family = Family WHERE false",
                                    "INSERT INTO Later (ID_Later, Name) VALUES (1, 'x')",
                                    "UPDATE Later SET Name = 'y' WHERE false",
                                    "SELECT hox2_delete('Later', 'ID_Later', '1')",
                                    "LOCK TABLE People IN ROW EXCLUSIVE MODE"})
                if (!permitted(db, s(sql)))
                    wrong << group + QStringLiteral(": refused ") + s(sql);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    }

    // Every deletion that the windows and rules make for a group still works
    // as its login, through the server's function; one beyond the group's
    // rights is refused in words and leaves everything as it was.
    void programDeletesWithinItsRights()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        f.exec(s("INSERT INTO Firm (ID_Firm, Name_Who) VALUES (1, 'ТОВ Явір')"));
        f.exec(s("INSERT INTO People (ID_People, Family) VALUES (1, 'Коваленко Олена'), (2, 'Петренко Іван')"));
        f.exec(s("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Sum_Full, Cust_TypeUser, Cust_Firm, Cust_Name, "
                 "Payment_Sum, fPay) VALUES (5, 'Б-7', ?, 1000, 3, 1, 'ТОВ Явір', 100, true)"),
               {day(2006, 3, 5)});
        f.exec(s("INSERT INTO ScoreLnk (ID_ScoreLnk, ID_Score, ID_PriceList, Kol, Cena, Summ) VALUES "
                 "(1, 5, 1, 1, 1000, 1000), (2, 5, 1, 1, 10, 10)"));
        f.exec(s("INSERT INTO ScoreObj (ID_ScoreObj, ID_Score, IKN) VALUES (1, 5, '4810136300:01:001:0001'), "
                 "(2, 5, '4810136300:01:001:0002')"));
        f.exec(s("INSERT INTO Payment (ID_Payment, ID_TypeUser, ID_Firm, PaymentDate, Number, Summ, Firm_Name) "
                 "VALUES (1, 3, 1, ?, '11', 100, 'ТОВ Явір')"),
               {day(2006, 3, 12)});
        f.exec(s("INSERT INTO PaymentLnk (ID_PaymentLnk, ID_Payment, ID_Score) VALUES (1, 1, 5)"));
        f.exec(s("INSERT INTO TaxBlank (ID_TaxBlank, Number, Cust_TypeUser, Cust_Firm, Summ) VALUES (1, '1', 3, 1, 100)"));
        f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlankLnk, ID_TaxBlank, ID_Payment) VALUES (1, 1, 1)"));
        f.exec(s("INSERT INTO ScoreLst10 (ID_ScoreLst10, Name, DateReport) VALUES (1, 'Березень', ?)"), {day(2006, 3, 31)});
        f.exec(s("INSERT INTO ScoreStat10 (ID_ScoreStat10, ID_ScoreLst10, ID_ScoreStamp, SumPrice1) VALUES "
                 "(1, 1, 1, 5), (2, 1, 1, 7)"));
        const auto count = [&](const char *sql) { return f.one(s(sql)).toInt(); };
        const auto refused = [&](DataView *v, const char *table) {
            try {
                v->remove();
            } catch (const DbError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("Вам не надано прав на цю дію з таблицею %1").arg(s(table))),
                         qPrintable(e.message()));
                return;
            }
            QFAIL(qPrintable(QStringLiteral("deleted from %1").arg(s(table))));
        };

        {   // the cashier may not delete an invoice, nor its lines
            Workstation w(t, logins.byGroup.value(s("payments")), s("payments"));
            QVERIFY(w.v("QbScore")->locate(s("ID_Score"), 5));
            refused(w.v("QbScore"), "scorelnk");
            QCOMPARE(count("SELECT count(*) FROM Score"), 1);
            QCOMPARE(count("SELECT count(*) FROM ScoreLnk"), 2);
            QCOMPARE(count("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 3"), 0);
            // the value is a value: no text of it reaches the statement
            QSqlDatabase db = logins.connect(s("payments"));
            QSqlQuery q(db);
            QVERIFY(!q.exec(s("SELECT hox2_delete('People', 'ID_People', '1 OR true')")));
            QCOMPARE(count("SELECT count(*) FROM People"), 2);
        }
        {   // the tax invoice with its payment links
            Workstation w(t, logins.byGroup.value(s("taxblanks")), s("taxblanks"));
            QVERIFY(w.v("QbTaxBlank")->locate(s("ID_TaxBlank"), 1));
            // (a payment releases its invoice first, which is not this clerk's)
            refused(w.v("QbPayment"), "score");
            w.v("QbTaxBlank")->remove();
            QCOMPARE(count("SELECT count(*) FROM TaxBlank") + count("SELECT count(*) FROM TaxBlankLnk"), 0);
        }
        {   // the payment order with its link, which releases the invoice
            Workstation w(t, logins.byGroup.value(s("payments")), s("payments"));
            QVERIFY(w.v("QbPayment")->locate(s("ID_Payment"), 1));
            w.v("QbPayment")->remove();
            QCOMPARE(count("SELECT count(*) FROM Payment") + count("SELECT count(*) FROM PaymentLnk"), 0);
            QVERIFY(f.one(s("SELECT Payment_Sum FROM Score WHERE ID_Score = 5")).isNull());
        }
        {   // a plot, a service line, then the invoice with the rest
            Workstation w(t, logins.byGroup.value(s("invoices")), s("invoices"));
            QVERIFY(w.v("QbScore")->locate(s("ID_Score"), 5));
            DataView *plots = w.v("TbScoreObj");
            plots->open();
            QVERIFY(plots->locate(s("ID_ScoreObj"), 2));
            plots->remove();
            DataView *lines = w.v("TbScoreLnk");
            lines->open();
            QVERIFY(lines->locate(s("ID_ScoreLnk"), 2));
            lines->remove();
            QCOMPARE(count("SELECT count(*) FROM ScoreObj") + count("SELECT count(*) FROM ScoreLnk"), 2);
            refused(w.v("QbScoreLst10"), "scorestat10");
            w.v("QbScore")->remove();
            QCOMPARE(count("SELECT count(*) FROM Score") + count("SELECT count(*) FROM ScoreObj")
                         + count("SELECT count(*) FROM ScoreLnk"), 0);
            QCOMPARE(count("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 3 AND TableName = 'score'"), 1);
        }
        {   // a line of form 10, then the report with its lines
            Workstation w(t, logins.byGroup.value(s("reports")), s("reports"));
            DataView *reports = w.v("QbScoreLst10");
            QVERIFY(reports->locate(s("ID_ScoreLst10"), 1));
            DataView *rows = w.v("TbScoreStat10");
            rows->open();
            QVERIFY(rows->locate(s("ID_ScoreStat10"), 2));
            rows->remove();
            QCOMPARE(count("SELECT count(*) FROM ScoreStat10"), 1);
            reports->remove();
            QCOMPARE(count("SELECT count(*) FROM ScoreLst10") + count("SELECT count(*) FROM ScoreStat10"), 0);
        }
        {   // the reference data is every user's; the users are the administrators'
            Workstation w(t, logins.byGroup.value(s("readonly")), s("readonly"));
            QVERIFY(w.v("QbPeople")->locate(s("ID_People"), 2));
            w.v("QbPeople")->remove();
            QCOMPARE(count("SELECT count(*) FROM People"), 1);
            DataView *users = w.v("TbAccess");
            users->open();
            QVERIFY(users->locate(s("Login"), logins.byGroup.value(s("prints"))));
            refused(users, "access");
        }
        {   // the administrators': a user's row, a group with its rules
            Workstation w(t, logins.byGroup.value(s("admin")), s("admin"));
            Administration admin(*w.views);
            for (const char *v : {"TbTypeRole", "TbAccess", "TbRole", "TbRoleLnk"})
                w.v(v)->open();
            QVERIFY(admin.users()->locate(s("Login"), logins.byGroup.value(s("prints"))));
            admin.users()->remove();
            QVERIFY(!f.one(s("SELECT 1 FROM Access WHERE Login = ?"), {logins.byGroup.value(s("prints"))}).isValid());
            QVERIFY(admin.groups()->locate(s("ID_Role"), logins.groupIds.value(s("prints"))));
            QVERIFY(admin.deleteGroup());
            QVERIFY(!f.one(s("SELECT 1 FROM Role WHERE ID_Role = ?"), {logins.groupIds.value(s("prints"))}).isValid());
        }
    }

    // The roles of a database's groups go with the database when the set-up
    // drops it; the set-up also drops those of a database dropped otherwise,
    // and nothing else.
    void droppedDatabaseTakesItsGroupRoles()
    {
        if (!TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        const QString suffix = QString::number(QCoreApplication::applicationPid());
        ServerSetupRequest rq;
        rq.server = qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT");
        rq.adminUser = qEnvironmentVariable("HOX2_PG_USER");
        rq.adminPassword = qEnvironmentVariable("HOX2_PG_PASSWORD");
        rq.ownerLogin = QStringLiteral("rights_owner_") + suffix;
        rq.ownerPassword = QStringLiteral("owner");
        rq.database = QStringLiteral("dax_rights_") + suffix;
        rq.workFolder = workFolder();
        ServerSetup::run(rq);
        const QString group = rq.database + QStringLiteral("_group_2");
        {   // a group of the office, made in the administration
            ConnectionSettings office;
            office.server = rq.server;
            office.user = rq.ownerLogin;
            office.password = rq.ownerPassword;
            office.database = rq.database;
            QSqlDatabase db = Server::create(office)->open(QStringLiteral("rights-office"));
            execQuery(db, s("INSERT INTO Role (Name, Note) VALUES ('Каса', 'Каса')"));
            QCOMPARE(execQuery(db, s("SELECT max(ID_Role) FROM Role")).next(), true);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("rights-office"));
        QVERIFY(roleExists(group));

        QCOMPARE(asServerAdmin(s("SELECT shobj_description(oid, 'pg_authid') FROM pg_roles WHERE rolname = ?"), {group})
                     .toString(),
                 s("hox2 group of database ") + rq.database);
        // a database dropped by hand left its group's role; a login and a
        // role of another program that only look alike stay
        const QString orphan = QStringLiteral("dax_gone_%1_group_3").arg(suffix);
        const QString login = QStringLiteral("clerk_%1_group_4").arg(suffix);
        const QString alike = QStringLiteral("sales_%1_group_5").arg(suffix);
        asServerAdmin(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(orphan));
        asServerAdmin(QStringLiteral("COMMENT ON ROLE %1 IS 'hox2 group of database dax_gone_%2'").arg(orphan, suffix));
        asServerAdmin(QStringLiteral("CREATE ROLE %1 LOGIN").arg(login));
        asServerAdmin(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(alike));
        const ServerSetupResult again = ServerSetup::run(rq);
        QVERIFY2(again.changes == QStringList{QStringLiteral("Видалено роль групи %1: бази даних dax_gone_%2 на сервері немає")
                                                  .arg(orphan, suffix)},
                 qPrintable(again.changes.join(u'\n')));
        QVERIFY(!roleExists(orphan));
        QVERIFY(roleExists(login));
        QVERIFY(roleExists(alike));
        QVERIFY(roleExists(group));

        // not while a workstation is connected
        {
            ConnectionSettings office;
            office.server = rq.server;
            office.user = rq.ownerLogin;
            office.password = rq.ownerPassword;
            office.database = rq.database;
            QSqlDatabase db = Server::create(office)->open(QStringLiteral("rights-office"));
            try {
                ServerSetup::dropDatabase(rq);
                QFAIL("a database in use was dropped");
            } catch (const DbError &e) {
                QVERIFY2(e.message().contains(QStringLiteral("Нічого не змінено")), qPrintable(e.message()));
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("rights-office"));
        QVERIFY(roleExists(group));

        // Suites running beside this one on the same server drop their own
        // databases: what the set-up says of their groups is left out.
        const auto ofThisDatabase = [&](const ServerSetupResult &result) {
            QStringList changes;
            for (const QString &c : result.changes)
                if (c.contains(rq.database))
                    changes << c;
            return changes;
        };
        const QStringList dropped = ofThisDatabase(ServerSetup::dropDatabase(rq));
        // the administrators' group and the one made
        QVERIFY2(dropped.size() == 3 && dropped.at(0).contains(QStringLiteral("Видалено базу даних"))
                     && dropped.at(1).contains(rq.database + QStringLiteral("_group_1:"))
                     && dropped.at(2).contains(group + u':'),
                 qPrintable(dropped.join(QStringLiteral(" / "))));
        QCOMPARE(asServerAdmin(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {rq.database}).toInt(), 0);
        QVERIFY(!roleExists(group));
        QVERIFY(roleExists(rq.ownerLogin)); // the logins stay
        QVERIFY(ofThisDatabase(ServerSetup::dropDatabase(rq)).isEmpty());
        asServerAdmin(QStringLiteral("DROP ROLE %1").arg(login));
        asServerAdmin(QStringLiteral("DROP ROLE %1").arg(alike));
        asServerAdmin(QStringLiteral("DROP ROLE %1").arg(rq.ownerLogin));
    }

    // A group holding only the import makes invoices from a sheet as its
    // login: the invoices, their lines and plots, a new customer, the
    // entries of the audit log; it changes no invoice otherwise.
    void importAsItsGroup()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        f.exec(s("INSERT INTO Role (Name, Note) VALUES ('imports', 'imports')"));
        const int group = f.one(s("SELECT ID_Role FROM Role WHERE Name = 'imports'")).toInt();
        f.exec(s("INSERT INTO RoleLnk (ID_Role, ID_TypeRole) VALUES (?, 96)"), {group});
        const QString login = logins.add(s("imports"), group);
        f.exec(s("INSERT INTO Firm (ID_Firm, Name_Who, ID_Code) VALUES (1, 'Центр реєстрації', '00000002'), "
                 "(2, 'ТОВ Явір', '12345678')"));
        f.exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) VALUES (3, 'Відділ')"));
        f.exec(s("INSERT INTO PriceList (ID_PriceList, Name) VALUES (1, 'Збірник')"));
        f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Unit, Cena, ID_TypeTax, ID_TypePay) "
                 "VALUES (5, 1, 'Зйомка', 'шт', 100, 0, 3)"));
        // the last invoice, whose parties and subdivision the imported ones take
        f.exec(s("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Admin_Firm, Reg_Firm, ID_ScoreStamp, Cust_TypeUser, "
                 "Cust_Firm, Cust_Name, Number, Barcode) VALUES (1, '101/1/3', ?, 1, 1, 3, 3, 2, 'ТОВ Явір', 1, "
                 "'3500317000000001')"),
               {QDate(2023, 12, 5).startOfDay()});
        for (const char *table : {"firm", "people", "score"})
            f.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence('%1', 'id_%1'), 10)").arg(s(table)));

        InvoiceImport::Plan plan;
        const auto invoice = [](const char *number, const char *customer, const char *code, int kind) {
            InvoiceImport::Invoice i;
            i.rows = {2};
            i.scoreNum = s(number);
            i.scoreDate = QDate(2024, 1, 5);
            i.customerName = s(customer);
            i.customerCode = s(code);
            i.customerKind = kind;
            i.lines = {InvoiceImport::Line{2, 5, 1, 0, 3, 2.0, 0}};
            return i;
        };
        plan.invoices << invoice("77/1", "ТОВ Явір", "12345678", 3)
                      << invoice("77/2", "Петренко Іван Іванович", "1234567890", 1);
        plan.invoices.last().plots = {InvoiceImport::Plot{3, s("3222080401:01:001:0007"), 0.25}};
        Workstation w(t, login, s("imports"));
        const InvoiceImport::Outcome out = InvoiceImport::run(*w.views, w.audit.get(), plan, 1, true);
        QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
        QCOMPARE(out.imported, 2);
        QCOMPARE(f.one(s("SELECT count(*) FROM Score")).toInt(), 3);
        QCOMPARE(f.one(s("SELECT count(*) FROM ScoreLnk")).toInt(), 2);
        QCOMPARE(f.one(s("SELECT count(*) FROM ScoreObj")).toInt(), 1);
        QCOMPARE(f.one(s("SELECT sum(Sum_Full) FROM Score WHERE ID_Score > 1")).toDouble(), 480.0);
        QCOMPARE(f.one(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 1")).toInt(), 2);
        QCOMPARE(f.one(s("SELECT count(*) FROM People")).toInt(), 1); // the new customer
        // nothing beyond: no invoice deleted, no payment made
        QSqlDatabase db = logins.connect(s("imports"));
        QVERIFY(!permitted(db, s("SELECT hox2_delete('Score', 'ID_Score', '1')")));
        QVERIFY(!permitted(db, s("INSERT INTO Payment DEFAULT VALUES")));
        QVERIFY(!permitted(db, s("LOCK TABLE Score IN SHARE MODE")));
    }

    // A database whose rights were put in by an older version (groups and
    // users able to delete, and so to lock, their tables) is brought up to
    // date by the next start of its owner.
    void olderRightsAreUpgraded()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        const QString group = GroupRights::groupRole(f.oleDb, logins.groupIds.value(s("invoices")));
        QSqlQuery q = execQuery(f.oleDb, s("SELECT format('GRANT INSERT, UPDATE, DELETE ON Score TO %I; "
                                           "GRANT INSERT, UPDATE, DELETE ON People TO db_datawriter', ?::text)"),
                                {group});
        q.next();
        execQuery(f.oleDb, q.value(0).toString());
        execQuery(f.oleDb, s("COMMENT ON FUNCTION hox2_rights() IS 'hox2 group rights 1'"));
        QSqlDatabase clerk = logins.connect(s("invoices"));
        QVERIFY(permitted(clerk, s("LOCK TABLE Score IN ACCESS EXCLUSIVE MODE")));
        QVERIFY(permitted(clerk, s("LOCK TABLE People IN ACCESS EXCLUSIVE MODE")));
        GroupRights::ensure(t.server(), f.oleDb, workFolder());
        QVERIFY(!permitted(clerk, s("LOCK TABLE Score IN ACCESS EXCLUSIVE MODE")));
        QVERIFY(!permitted(clerk, s("LOCK TABLE People IN ACCESS EXCLUSIVE MODE")));
        QVERIFY(permitted(clerk, s("SELECT hox2_delete('Score', 'ID_Score', '-1')")));
        QVERIFY(permitted(clerk, s("UPDATE Score SET Note = Note WHERE false")));
    }

    // A session is closed only by its own login: another's is not found.
    void sessionsOnlyUnderOwnLogin()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        QSqlDatabase clerk = logins.connect(QStringLiteral("invoices"));
        QSqlQuery q(clerk);
        QVERIFY(q.exec(QStringLiteral("UPDATE EventUser SET DateOut = LOCALTIMESTAMP WHERE Login <> current_user")));
        QCOMPARE(q.numRowsAffected(), 0);
        QVERIFY(q.exec(QStringLiteral("UPDATE EventUser SET DateOut = LOCALTIMESTAMP WHERE Login = current_user")));
        QCOMPARE(q.numRowsAffected(), 1);
        QVERIFY(!q.exec(QStringLiteral("UPDATE EventUser SET Login = 'someone' WHERE Login = current_user")));
        // everyone's entries and sessions are read
        QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM EventUser")) && q.next());
        QCOMPARE(q.value(0).toInt(), int(all().size()));
    }

    // A right given by hand is taken back by the repair, which says when it
    // changed something and changes nothing the second time.
    void repairPutsRightsBack()
    {
        POSTGRES_FIXTURE(t, f);
        Logins logins(t, f);
        QSqlDatabase clerk = logins.connect(QStringLiteral("readonly"));
        QVERIFY(!GroupRights::repair(t.server(), f.oleDb, workFolder()));
        execQuery(f.oleDb, QStringLiteral("GRANT ALL ON Score, EventEdit TO db_datawriter"));
        execQuery(f.oleDb, QStringLiteral("GRANT UPDATE ON ALL SEQUENCES IN SCHEMA public TO PUBLIC"));
        execQuery(f.oleDb, QStringLiteral("GRANT CREATE ON SCHEMA public TO db_owner"));
        const QString group = GroupRights::groupRole(f.oleDb, logins.groupIds.value(QStringLiteral("payments")));
        QSqlQuery q = execQuery(f.oleDb, QStringLiteral("SELECT format('REVOKE %I FROM %I; GRANT ALL ON Access TO %I', ?::text, ?::text, ?::text)"),
                                {group, logins.byGroup.value(QStringLiteral("payments")), group});
        q.next();
        execQuery(f.oleDb, q.value(0).toString());
        QVERIFY(permitted(clerk, QStringLiteral("DELETE FROM EventEdit")));

        QVERIFY(GroupRights::repair(t.server(), f.oleDb, workFolder()));
        QVERIFY(!permitted(clerk, QStringLiteral("DELETE FROM EventEdit")));
        QVERIFY(!permitted(clerk, QStringLiteral("INSERT INTO Score DEFAULT VALUES")));
        QVERIFY(!permitted(clerk, QStringLiteral("SELECT setval(pg_get_serial_sequence('score', 'id_score'), 1)")));
        QSqlDatabase administrator = logins.connect(QStringLiteral("admin"));
        QVERIFY(!permitted(administrator, QStringLiteral("CREATE TABLE Mine (X int)")));
        QSqlDatabase cashier = logins.connect(QStringLiteral("payments"));
        QVERIFY(permitted(cashier, QStringLiteral("INSERT INTO Payment DEFAULT VALUES")));
        QVERIFY(!permitted(cashier, QStringLiteral("DELETE FROM Access WHERE false")));
        QVERIFY(!GroupRights::repair(t.server(), f.oleDb, workFolder()));
    }

    // The embedded file: entries are added; a change or a removal is refused
    // in words, by the program's statements and by any other.
    void embeddedAuditLogIsAppendOnly()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        Fixture f(t);
        GroupRights::ensure(t.server(), f.oleDb, workFolder());
        GroupRights::ensure(t.server(), f.oleDb, workFolder()); // the second time changes nothing
        f.exec(QStringLiteral("INSERT INTO EventEdit (ID_TypeEvent, TableName, Note) VALUES (1, 'score', 'a')"));
        for (const char *sql : {"UPDATE EventEdit SET Note = 'b'", "DELETE FROM EventEdit"}) {
            try {
                f.exec(s(sql));
                QFAIL(sql);
            } catch (const DbError &e) {
                QVERIFY2(e.message().contains(s("журналу змін")), qPrintable(e.message()));
            }
        }
        QCOMPARE(f.one(QStringLiteral("SELECT Note FROM EventEdit")).toString(), QStringLiteral("a"));
    }
};

QTEST_GUILESS_MAIN(GroupRightsTest)
#include "tst_grouprights.moc"
