// Saves that several workstations make at once, and saves that fail half-way,
// on both backends: two workstations numbering invoices at the same moment
// (each on its own connections, in its own thread), a number clash that the
// save settles by itself, a unique value named in words, an invoice whose
// audit entry never comes, and a recalculation whose invoice cannot be
// written.

#include "ViewFixture.h"

#include "app/AuditLog.h"
#include "base/Messages.h"
#include "documents/DocumentRules.h"

#include <QMutex>
#include <QSqlQuery>

#include <barrier>
#include <thread>

namespace {

// Notes every message shown, from any thread, and answers OK.
class SharedAnswers : public Messages {
public:
    bool message(Kind, const QString &text, const QString &) override
    {
        const QMutexLocker lock(&m_lock);
        m_shown << text;
        return true;
    }
    QStringList shown()
    {
        const QMutexLocker lock(&m_lock);
        return m_shown;
    }
    void clear()
    {
        const QMutexLocker lock(&m_lock);
        m_shown.clear();
    }

private:
    QMutex m_lock;
    QStringList m_shown;
};

// One workstation: its own two connections, views, rules and audit log,
// all made and used in the thread that runs it. The audit logs of a run are
// found through one table, so they are made and dropped while the other
// workstation waits.
QMutex g_auditLogs;

void workstation(const Server &server, const QString &name, int count, std::barrier<> &sync,
                 QStringList &failures)
{
    const QString engineName = name + QStringLiteral("-engine");
    const QString oleDbName = name + QStringLiteral("-oledb");
    {
        QSqlDatabase engine = server.open(engineName);
        QSqlDatabase oleDb = server.open(oleDbName);
        {
            ViewSet views(server, engine, oleDb);
            std::unique_ptr<AuditLog> audit;
            {
                const QMutexLocker lock(&g_auditLogs);
                audit = std::make_unique<AuditLog>(views);
            }
            DataView *score = views.view(s("QbScore"));
            score->open();
            sync.arrive_and_wait();
            for (int i = 0; i < count; ++i) {
                try {
                    score->append();
                    score->setValue(s("Note"), QStringLiteral("%1 %2").arg(name).arg(i));
                    score->post();
                } catch (const DbError &e) {
                    failures << e.message();
                    if (score->state() != DataView::State::Browse)
                        score->cancel();
                }
            }
            sync.arrive_and_wait();
            {
                const QMutexLocker lock(&g_auditLogs);
                audit.reset();
            }
        }
        engine.close();
        oleDb.close();
    }
    QSqlDatabase::removeDatabase(engineName);
    QSqlDatabase::removeDatabase(oleDbName);
}

// Makes the workstation "crash" when it writes an audit entry: on the
// embedded database the statement takes the whole transaction with it, on
// the server the workstation's session is ended by the server.
void crashOnAudit(Fixture &f)
{
    if (f.db.backend() == QLatin1String("sqlite")) {
        f.exec(s("CREATE TRIGGER crash BEFORE INSERT ON EventEdit FOR EACH ROW "
                 "BEGIN SELECT RAISE(ROLLBACK, 'the workstation stopped'); END"));
    } else {
        f.exec(s("CREATE OR REPLACE FUNCTION crash() RETURNS trigger AS $$ "
                 "BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END $$ LANGUAGE plpgsql"));
        f.exec(s("CREATE TRIGGER crash BEFORE INSERT ON EventEdit FOR EACH ROW EXECUTE FUNCTION crash()"));
    }
}

int count(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = execQuery(db, sql, params);
    return q.next() ? q.value(0).toInt() : -1;
}

} // namespace

class TstWorkstations : public QObject {
    Q_OBJECT

    SharedAnswers m_answers;

private slots:
    void initTestCase() { Messages::install(&m_answers); }
    void cleanupTestCase() { Messages::install(nullptr); }
    void init() { m_answers.clear(); }

    // Each workstation saves a few hundred new invoices while the other does
    // the same: no two share an invoice, entry or barcode number, none is
    // refused, and each has its "created" entry.
    void twoWorkstationsNumberInvoices_data() { TestDatabase::backendRows(); }
    void twoWorkstationsNumberInvoices()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Score (Score_Num, Agreement_Num, Akt_Num, Number, Barcode, ID_ScoreStamp) "
                 "VALUES ('101/1/3', '101/1/3', '101/1/3', 1, '3500317000000001', 3)"));
        constexpr int kEach = 250;
        std::barrier sync(2);
        QStringList failuresA, failuresB;
        std::thread other([&] { workstation(t.server(), s("B"), kEach, sync, failuresB); });
        workstation(t.server(), s("A"), kEach, sync, failuresA);
        other.join();

        QVERIFY2(failuresA.isEmpty(), qPrintable(failuresA.join(u'\n')));
        QVERIFY2(failuresB.isEmpty(), qPrintable(failuresB.join(u'\n')));
        QVERIFY2(m_answers.shown().isEmpty(), qPrintable(m_answers.shown().join(u'\n')));
        const int all = 2 * kEach + 1;
        QCOMPARE(count(f.engine, s("SELECT COUNT(*) FROM Score")), all);
        for (const char *column : {"Score_Num", "Agreement_Num", "Akt_Num", "Number", "Barcode"})
            QVERIFY2(count(f.engine, QStringLiteral("SELECT COUNT(DISTINCT %1) FROM Score").arg(s(column))) == all,
                     column);
        QCOMPARE(count(f.engine, s("SELECT MAX(Number) FROM Score")), all);
        QCOMPARE(count(f.engine, s("SELECT COUNT(DISTINCT ID_Code) FROM EventEdit "
                                   "WHERE ID_TypeEvent = 1 AND TableName = 'score'")),
                 2 * kEach);
        QCOMPARE(count(f.engine, s("SELECT COUNT(*) FROM EventEdit")), 2 * kEach);
    }

    // Two workstations edit one row at the same time and save back to back,
    // with no pause: the second save of each pair is refused with its
    // message, however close the two are, and the first is kept.
    void backToBackSavesOfOneRow_data() { TestDatabase::backendRows(); }
    void backToBackSavesOfOneRow()
    {
        FIXTURE(f);
        f.openAll();
        ViewSet other(t.server(), t.open(), t.open());
        DataView *mine = f.view("QbScore");
        mine->append();
        mine->post();
        DataView *theirs = other.view(s("QbScore"));
        theirs->open();
        QVERIFY(theirs->locate(s("ID_Score"), mine->value(s("ID_Score"))));
        constexpr int kPairs = 100;
        int refused = 0;
        for (int i = 0; i < kPairs; ++i) {
            DataView *first = i % 2 ? theirs : mine;
            DataView *second = i % 2 ? mine : theirs;
            first->edit();
            second->edit();
            first->setValue(s("Note"), QStringLiteral("first %1").arg(i));
            first->post();
            second->setValue(s("Note"), QStringLiteral("second %1").arg(i));
            try {
                second->post();
            } catch (const DbError &e) {
                QCOMPARE(e.kind(), DbError::Kind::StaleRow);
                QVERIFY2(e.message().contains(s("змінено на іншому робочому місці")), qPrintable(e.message()));
                ++refused;
                second->cancel();
            }
            QCOMPARE(f.one(s("SELECT Note FROM Score")).toString(), QStringLiteral("first %1").arg(i));
        }
        QCOMPARE(refused, kPairs);
    }

    // A stamp written by other means (the server's own clock to the
    // microsecond, a text of another spelling in the file) is read back as
    // the program reads stamps, and the save of that row goes through.
    void stampsWrittenElsewhereStillSave_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("sqlite, seconds") << s("sqlite") << s("2026-01-01 10:00:00");
        QTest::newRow("sqlite, with T") << s("sqlite") << s("2026-01-01T10:00:00.250");
        QTest::newRow("postgres, microseconds") << s("postgres") << s("2026-01-01 10:00:00.123456");
        QTest::newRow("postgres, rounding up") << s("postgres") << s("2026-01-01 10:00:00.999700");
    }
    void stampsWrittenElsewhereStillSave()
    {
        QFETCH(QString, stamp);
        FIXTURE(f);
        f.openAll();
        DataView *score = f.view("QbScore");
        score->append();
        score->post();
        f.exec(s("UPDATE Score SET Edited = ?"), {stamp});
        score->refresh();
        score->edit();
        score->setValue(s("Note"), s("збережено"));
        try {
            score->post();
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QCOMPARE(f.one(s("SELECT Note FROM Score")).toString(), s("збережено"));
    }

    // A barcode taken all the same (here by a row of the save's own
    // transaction) is computed afresh and the save goes on by itself.
    void clashOfANumberIsSavedAgain_data() { TestDatabase::backendRows(); }
    void clashOfANumberIsSavedAgain()
    {
        FIXTURE(f);
        f.openAll();
        AuditLog audit(*f.views);
        DataView *score = f.view("QbScore");
        int attempts = 0;
        score->addRule(DataView::Moment::BeforePost, [&](DataView &v) {
            if (++attempts == 1)
                execQuery(f.views->databaseOf(&v), s("INSERT INTO Score (Barcode, Score_Num) VALUES (?, 'чужий')"),
                          {v.value(s("Barcode"))});
        });
        score->append();
        score->post();
        QCOMPARE(attempts, 2);
        QCOMPARE(score->state(), DataView::State::Browse);
        QVERIFY(m_answers.shown().isEmpty());
        QCOMPARE(count(f.engine, s("SELECT COUNT(*) FROM Score")), 1);
        QCOMPARE(count(f.engine, s("SELECT COUNT(*) FROM EventEdit WHERE ID_TypeEvent = 1")), 1);
    }

    // A value that a clerk typed and that another row already has is named
    // in words, with its field, never with the server's text.
    void takenValueInWords_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("message");
        for (const char *b : {"sqlite", "postgres"})
            QTest::newRow(b) << s(b) << s("QbBank") << s("ID_Bank") << QVariant(300001)
                             << s("МФО банку 300001 вже використовується");
    }
    void takenValueInWords()
    {
        QFETCH(QString, view);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, message);
        FIXTURE(f);
        f.openAll();
        DataView *v = f.view(qPrintable(view));
        if (!v->isOpen())
            v->open();
        for (int i = 0; i < 2; ++i) {
            v->append();
            v->setValue(field, value);
            v->setValue(s("Name"), s("Банк"));
            if (i == 0) {
                v->post();
                continue;
            }
            try {
                v->post();
                QFAIL("the second row was stored");
            } catch (const DbError &e) {
                QCOMPARE(e.message(), message);
                QVERIFY(e.isUniqueClash());
            }
            QCOMPARE(v->state(), DataView::State::Insert);
            QCOMPARE(v->value(field), value);
        }
    }

    // The workstation stops after its invoice was written and before its
    // audit entry: neither is stored, and the editor keeps the new invoice.
    void invoiceAndItsEntryGoTogether_data() { TestDatabase::backendRows(); }
    void invoiceAndItsEntryGoTogether()
    {
        FIXTURE(f);
        f.openAll();
        AuditLog audit(*f.views);
        crashOnAudit(f);
        DataView *score = f.view("QbScore");
        score->append();
        score->setValue(s("Note"), s("недописаний"));
        QVERIFY_THROWS_EXCEPTION(DbError, score->post());
        QCOMPARE(score->state(), DataView::State::Insert);
        QCOMPARE(score->value(s("Note")).toString(), s("недописаний"));
        const QSqlDatabase look = t.open();
        QCOMPARE(count(look, s("SELECT COUNT(*) FROM Score")), 0);
        QCOMPARE(count(look, s("SELECT COUNT(*) FROM EventEdit")), 0);
    }

    // The recalculation stores the line sums and the invoice's totals
    // together: when the invoice cannot be written, no line changes; when
    // it can, the stored totals match the lines even if the edit is
    // cancelled.
    void recalculationStoresLinesWithTotals_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("refused");
        for (const char *b : {"sqlite", "postgres"}) {
            QTest::newRow(qPrintable(s(b) + s(" written"))) << s(b) << false;
            QTest::newRow(qPrintable(s(b) + s(" refused"))) << s(b) << true;
        }
    }
    void recalculationStoresLinesWithTotals()
    {
        QFETCH(bool, refused);
        FIXTURE(f);
        f.exec(s("INSERT INTO Score (Score_Num, Summ, Sum_PDV, Sum_Full) VALUES ('101/1/3', 1, 0.2, 1.2)"));
        const int score = f.lastKey("Score", "ID_Score");
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Cena, ID_TypeTax, Summ) "
                 "VALUES (?, 1, 5, 3, 12.5, 0, 1)"),
               {score});
        f.openAll();
        DataView *invoice = f.view("QbScore");
        QVERIFY(invoice->locate(s("ID_Score"), score));
        if (refused)
            refuse(f, "UPDATE", "Score");
        DocumentRules &rules = *DocumentRules::of(*f.views);
        if (refused) {
            QVERIFY_THROWS_EXCEPTION(DbError, rules.RecalcScore());
            QCOMPARE(f.one(s("SELECT Summ FROM ScoreLnk WHERE ID_Score = ?"), {score}).toDouble(), 1.0);
            QCOMPARE(f.one(s("SELECT Sum_Full FROM Score WHERE ID_Score = ?"), {score}).toDouble(), 1.2);
            return;
        }
        rules.RecalcScore();
        QCOMPARE(invoice->state(), DataView::State::Edit);
        QCOMPARE(f.one(s("SELECT Summ FROM ScoreLnk WHERE ID_Score = ?"), {score}).toDouble(), 37.5);
        QCOMPARE(f.one(s("SELECT Sum_Full FROM Score WHERE ID_Score = ?"), {score}).toDouble(), 45.0);
        invoice->cancel();
        QCOMPARE(invoice->value(s("Summ")).toDouble(), 37.5);
        QCOMPARE(invoice->value(s("Sum_PDV")).toDouble(), 7.5);
        QCOMPARE(invoice->value(s("Sum_Full")).toDouble(), 45.0);
    }
};

QTEST_GUILESS_MAIN(TstWorkstations)
#include "tst_workstations.moc"
