// The session of a run: the rights of the logged-in user and the audit log.

#include "SeenMessages.h"

#include "app/AuditLog.h"
#include "base/Deployment.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/SqlHelpers.h"
#include "base/DaxFunctions.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A working folder with the installation's scripts and an embedded database.
struct Office {
    // Each Office has its own temporary folder, settings files and scripts link, so a test starts
    // from a fresh installation. The order matters: the settings paths and Deployment.ini must be
    // in place before the WorkstationSettings at the end is built from them.
    Office()
    {
        // setPath() is process-wide and affects only QSettings objects created after it, so it has
        // to come before anything reads a setting.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, dir.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("user")));
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), dir.filePath(QStringLiteral("Sql")));
        QFile ini(dir.filePath(QStringLiteral("Deployment.ini")));
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Deployment]\nDefaultPassword=sa-default\n");
        // Closing flushes the buffered text to disk; the load on the next line would otherwise
        // read an incomplete file.
        ini.close();
        settings = std::make_unique<WorkstationSettings>(Deployment::load(dir.path()), dir.path());
    }
    // A start with DM2 only; `beforeRights` runs on the database before DM1.
    std::unique_ptr<Session> start(const std::function<void(SqlHelpers &)> &beforeRights = {})
    {
        // Start-up runs in two steps, and the callback sits between them: the database is already
        // open, but the rights have not been read yet. A failed first step gives a null pointer.
        // Starting twice from one Office reuses the same folder, so changes made by the first run
        // are still there in the second.
        auto s = std::make_unique<Session>(*settings);
        if (!s->startDm2())
            return nullptr;
        SqlHelpers sql = s->sql();
        if (beforeRights)
            beforeRights(sql);
        s->startDm1();
        return s;
    }

    // Declared first and so destroyed last. Tests also declare the Office before the session,
    // which means the session closes before its folder is deleted.
    QTemporaryDir dir;
    std::unique_ptr<WorkstationSettings> settings;
};

// The order is a contract with the test rows: positions 0, 1 and 2 are the edit rights that
// rights() checks against the views, and position 4 is fReport.
QList<bool> flags(const Rights &r)
{
    return {r.fEditScore, r.fEditPayment, r.fEditTaxBlank, r.fPrint, r.fReport, r.fSelect, r.fImport, r.fExport};
}

} // namespace

// Each test builds its own Office and starts a real session on it, then compares the session's
// answers with what the database holds. Only the message collector is shared between tests.
class SessionTest : public QObject {
    Q_OBJECT

    SeenMessages m_seen;

private Q_SLOTS:
    // The collector is installed by address, so it must be removed again before this object goes
    // away; cleanupTestCase() does that.
    void initTestCase() { Messages::install(&m_seen); }
    void cleanupTestCase() { Messages::install(nullptr); }

    void rights_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("change"); // a statement run before the rights are read
        QTest::addColumn<QList<bool>>("expected");
        // Eight entries, one for each flag that flags() returns.
        const QList<bool> all(8, true);
        const QList<bool> none(8, false);
        QTest::newRow("administrator") << QStringLiteral("sa") << QString() << all;
        // Only the login handed to Rights::compute() is in capitals; the session itself still runs
        // as "sa". The row shows that the lookup ignores case.
        QTest::newRow("login in capitals") << QStringLiteral("SA") << QString() << all;
        QTest::newRow("no Access row") << QStringLiteral("sa")
                                       << QStringLiteral("UPDATE Access SET Login = 'someone' WHERE Login = 'sa'") << none;
        // The Access row survives here, but without its group it grants nothing.
        QTest::newRow("group deleted") << QStringLiteral("sa") << QStringLiteral("DELETE FROM Role WHERE ID_Role = 1") << none;
        // Only links of types 94 and 60 survive the statement, and of the eight flags just fReport
        // is expected to stay set.
        QTest::newRow("reports only") << QStringLiteral("sa")
                                      << QStringLiteral("DELETE FROM RoleLnk WHERE ID_TypeRole <> 94 AND ID_TypeRole <> 60")
                                      << QList<bool>{false, false, false, false, true, false, false, false};
        QTest::newRow("passive user keeps rights") << QStringLiteral("sa")
                                                   << QStringLiteral("UPDATE Access SET ID_Status = 0") << all;
    }
    // Applies the row's statement before the rights are read, then checks the result twice: as
    // computed afresh for the given login, and as the views' read-only state.
    void rights()
    {
        QFETCH(QString, login);
        QFETCH(QString, change);
        QFETCH(QList<bool>, expected);
        Office office;
        auto session = office.start([&](SqlHelpers &sql) {
            if (!change.isEmpty())
                sql.ExecSql(change);
        });
        QVERIFY(session);
        QCOMPARE(flags(Rights::compute(session->sql(), login)), expected);
        // The session's own rights belong to the login it started with, so they are compared only
        // when the row uses that same login.
        if (login == QLatin1String("sa"))
            QCOMPARE(flags(session->rights()), expected);
        // Without the right to edit invoices their editors' views are read-only.
        QCOMPARE(session->view(QStringLiteral("TsScore"))->isReadOnly(), !expected[0]);
        QCOMPARE(session->view(QStringLiteral("TbPaymentLnk"))->isReadOnly(), !expected[1]);
        QCOMPARE(session->view(QStringLiteral("TbTaxBlankLnk"))->isReadOnly(), !expected[2]);
        // The list view stays writable in every row, even where no right is left; only the
        // editors' views follow the flags.
        QVERIFY(!session->view(QStringLiteral("QbScore"))->isReadOnly());
    }

    // Follows one EventUser row from start to close, then a second start on the same database,
    // where the renamed Access row leaves "sa" without a match.
    void sessionRow()
    {
        Office office;
        // Kept outside the inner block because the first session's row is looked up again after
        // that session has gone.
        qint64 id = 0;
        {
            auto session = office.start([](SqlHelpers &sql) {
                sql.ExecSql(QStringLiteral("UPDATE Access SET Login = 'other'"));
            });
            QVERIFY(session);
            id = session->audit().sessionId();
            QVERIFY(id > 0);
            SqlHelpers sql = session->sql();
            QCOMPARE(sql.QueryValue(QStringLiteral("SELECT Login FROM EventUser WHERE ID_EventUser = ?"), {id}).toString(),
                     QStringLiteral("sa"));
            // The session row was written before the Access row changed: it has the name.
            QVERIFY(!sql.QueryValue(QStringLiteral("SELECT Screen FROM EventUser")).isNull());
        }
        // A start whose login has no Access row leaves its fields empty.
        auto again = office.start();
        SqlHelpers sql = again->sql();
        // DateOut is filled when the first session is destroyed at the end of the block above, so
        // this check depends on that scope.
        QVERIFY(!sql.QueryValue(QStringLiteral("SELECT DateOut FROM EventUser WHERE ID_EventUser = ?"), {id}).isNull());
        const qint64 second = again->audit().sessionId();
        QVERIFY(sql.QueryValue(QStringLiteral("SELECT ID_Access FROM EventUser WHERE ID_EventUser = ?"), {second}).isNull());
        QVERIFY(sql.QueryValue(QStringLiteral("SELECT Name FROM EventUser WHERE ID_EventUser = ?"), {second}).isNull());
    }

    void entries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("fields"); // name=value pairs of the new document
        QTest::addColumn<QString>("note");
        const QString longName = QString(250, u'Ж');
        QTest::newRow("invoice") << AuditLog::score() << QStringLiteral("QbScore")
                                 << QStringList{QStringLiteral("Score_Num=101/1/3"), QStringLiteral("Score_Date=2006-03-05"),
                                                QStringLiteral("Cust_Name=Петренко")}
                                 << QStringLiteral("101/1/3 | 05.03.2006 | Петренко");
        // The note is cut at 200 characters. The prefix "7 | 05.03.2006 | " takes 17, so 183 of
        // the 250 letters remain.
        QTest::newRow("invoice, long customer") << AuditLog::score() << QStringLiteral("QbScore")
                                                << QStringList{QStringLiteral("Score_Num=7"), QStringLiteral("Score_Date=2006-03-05"),
                                                               QStringLiteral("Cust_Name=") + longName}
                                                << (QStringLiteral("7 | 05.03.2006 | ") + longName).left(200);
        QTest::newRow("payment") << AuditLog::payment() << QStringLiteral("QbPayment")
                                 << QStringList{QStringLiteral("Number=15"), QStringLiteral("PaymentDate=2006-04-01")}
                                 << QStringLiteral("15 | 01.04.2006");
        // No date is set for this document, and the note simply joins the parts there are, without
        // an empty slot.
        QTest::newRow("tax invoice") << AuditLog::taxBlank() << QStringLiteral("QbTaxBlank")
                                     << QStringList{QStringLiteral("Number=42"), QStringLiteral("Cust_Name=ТОВ Земля")}
                                     << QStringLiteral("42 | ТОВ Земля");
    }
    // Creates a document through its view, logs a deletion by hand, and expects exactly those two
    // entries under the current session.
    void entries()
    {
        QFETCH(QString, kind);
        QFETCH(QString, list);
        QFETCH(QStringList, fields);
        QFETCH(QString, note);
        Office office;
        auto session = office.start();
        DataView *v = session->view(list);
        v->append();
        for (const QString &f : fields) {
            const QString name = f.section(u'=', 0, 0);
            // Takes everything after the first "=", so a value may itself contain that sign.
            const QString value = f.section(u'=', 1);
            // Only full ISO dates parse: "2006-03-05" becomes a date-time at the start of the day,
            // while "101/1/3" or "15" stays text.
            const QDate date = QDate::fromString(value, Qt::ISODate);
            v->setValue(name, date.isValid() ? QVariant(date.startOfDay()) : QVariant(value));
        }
        v->post(); // the document's rules write the entry of its creation
        // This writes only the log entry; the record itself stays, so its key can still be read
        // from the view below.
        session->audit().LogEdit(AuditLog::Deleted, kind);
        SqlHelpers sql = session->sql();
        QCOMPARE(sql.QueryValue(QStringLiteral("SELECT COUNT(*) FROM EventEdit WHERE TableName = ? AND ID_EventUser = ?"),
                                {kind, session->audit().sessionId()}).toInt(), 2);
        // No session filter is needed, as each row has a fresh database with a single entry of
        // type 3.
        QCOMPARE(sql.QueryValue(QStringLiteral("SELECT Note FROM EventEdit WHERE ID_TypeEvent = 3")).toString(), note);
        QCOMPARE(sql.QueryValue(QStringLiteral("SELECT ID_Code FROM EventEdit WHERE ID_TypeEvent = 1")).toInt(),
                 v->value(v->keyField()).toInt());
        // The collector is not emptied between tests, so a message left by an earlier one would
        // show up here as well.
        QVERIFY(m_seen.texts.isEmpty());
    }

    void printEntryNamesTheTemplate()
    {
        Office office;
        auto session = office.start();
        DataView *v = session->view(QStringLiteral("QbScore"));
        v->append();
        v->setValue(QStringLiteral("Score_Num"), QStringLiteral("101/5/3"));
        v->setValue(QStringLiteral("Score_Date"), QDate(2006, 3, 5).startOfDay());
        v->post();
        // The full path goes in, but only the file name reaches the note. The number and date come
        // from the document just posted; the customer was not set and leaves no gap.
        session->audit().LogPrint(office.dir.filePath(QStringLiteral("Reports/Счёт.fr3")));
        QCOMPARE(session->sql().QueryValue(QStringLiteral("SELECT Note FROM EventEdit WHERE ID_TypeEvent = 4")).toString(),
                 QStringLiteral("101/5/3 | 05.03.2006 | Счёт.fr3"));
    }

    void actionNames_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << QStringLiteral("создание");
        QTest::newRow("2") << 2 << QStringLiteral("изменение");
        QTest::newRow("3") << 3 << QStringLiteral("удаление");
        QTest::newRow("4") << 4 << QStringLiteral("печать");
        QTest::newRow("5") << 5 << QStringLiteral("отправка");
        // A code outside 1 to 5 gives an empty name.
        QTest::newRow("other") << 6 << QString();
    }
    void actionNames()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(AuditLog::actionName(code), name);
    }
};

// Runs on a core application without a GUI, so nothing in these tests may create a widget.
QTEST_GUILESS_MAIN(SessionTest)
#include "tst_session.moc"
