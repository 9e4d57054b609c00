// What is overdue, on both backends: the unpaid invoices past the term of
// payment (one partly paid, one not yet due, one of no sum left out), the
// paid invoices whose works are late (a completed one and one not yet due
// left out), the days late and the totals; the report of them printed with
// its groups and totals; the term kept on the workstation.

#include "ViewFixture.h"

#include "reports/Overdue.h"
#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"

#include <QDate>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const QDate kDay(2026, 3, 20);

int invoice(Fixture &f, const char *num, const QDate &date, double total, double paid, bool isPaid, const QDate &due,
            bool complete, const char *customer = "ТОВ \"Явір\"")
{
    f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Cust_Name, Sum_Full, Payment_Sum, fPay, Termin_Date, fComplite, "
             "Payment_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
           {s(num), date.startOfDay(), s(customer), total, paid > 0 ? QVariant(paid) : QVariant(), isPaid,
            due.isValid() ? QVariant(due.startOfDay()) : QVariant(), complete,
            paid > 0 ? QVariant(date.addDays(2).startOfDay()) : QVariant()});
    return f.lastKey("Score", "ID_Score");
}

} // namespace

class TestOverdue : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void lists_data() { TestDatabase::backendRows(); }
    void lists()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        const int old = invoice(f, "10/1", QDate(2026, 1, 5), 1200, 0, false, {}, false);
        const int partly = invoice(f, "11/1", QDate(2026, 3, 1), 500, 200, false, {}, false, "Петренко Іван");
        invoice(f, "12/1", QDate(2026, 3, 15), 300, 0, false, {}, false);            // due on 25.03
        invoice(f, "13/1", QDate(2026, 1, 1), 0, 0, false, {}, false);               // nothing to pay
        const int late = invoice(f, "14/1", QDate(2026, 1, 10), 800, 800, true, QDate(2026, 3, 1), false);
        invoice(f, "15/1", QDate(2026, 1, 10), 900, 900, true, QDate(2026, 3, 1), true); // done
        invoice(f, "16/1", QDate(2026, 2, 10), 700, 700, true, QDate(2026, 3, 25), false); // not yet
        // Due exactly on the day: not late yet.
        invoice(f, "17/1", QDate(2026, 3, 10), 100, 0, false, {}, false);

        const Overdue::List list = Overdue::read(*f.views, kDay, 10);
        QCOMPARE(list.rows.size(), 3);
        QCOMPARE(list.rows.at(0).id.toInt(), old);
        QCOMPARE(list.rows.at(0).kind, Overdue::Kind::Unpaid);
        QCOMPARE(list.rows.at(0).due, QDate(2026, 1, 15));
        QCOMPARE(list.rows.at(0).days, 64);
        QCOMPARE(list.rows.at(1).id.toInt(), partly);
        QCOMPARE(list.rows.at(1).paid, 200.0);
        QCOMPARE(list.rows.at(1).days, 9);
        QCOMPARE(list.rows.at(2).id.toInt(), late);
        QCOMPARE(list.rows.at(2).kind, Overdue::Kind::Works);
        QCOMPARE(list.rows.at(2).due, QDate(2026, 3, 1));
        QCOMPARE(list.rows.at(2).days, 19);
        QCOMPARE(list.unpaidCount, 2);
        QCOMPARE(list.unpaidTotal, 1700.0);
        QCOMPARE(list.unpaidRest, 1500.0);
        QCOMPARE(list.worksCount, 1);
        QCOMPARE(list.worksTotal, 800.0);
        // A shorter term brings the invoice of 15.03 in.
        QCOMPARE(Overdue::read(*f.views, kDay, 3).unpaidCount, 4);

        // The report: a group for each list with its totals.
        ReportEngine engine;
        engine.setViews(f.views.get());
        engine.load(s(HOX2_SOURCE_DIR "/Reports/") + Overdue::TemplateFile);
        engine.setDataset(Overdue::Dataset, Overdue::source(list));
        const auto pages = engine.prepare();
        QCOMPARE(pages->count(), 1);
        const QString text = pages->plainText(0);
        for (const char *want : {"Прострочені рахунки та роботи", "станом на 20.03.2026", "10 дн. від дати рахунку",
                                 "Разом неоплачених: 2", "1700.00", "борг 1500.00", "Разом з простроченими роботами: 1",
                                 "Петренко Іван", "15.01.2026", "64"})
            QVERIFY2(text.contains(s(want)), qPrintable(s(want) + s("\n") + text));
        QVERIFY(!text.contains(s("15/1")));
        if (!qEnvironmentVariableIsEmpty("HOX2_OVERDUE_PDF"))
            report::writePdf(*pages, qEnvironmentVariable("HOX2_OVERDUE_PDF"));
    }

    void term()
    {
        Overdue::setPaymentDays(14);
        QCOMPARE(Overdue::paymentDays(), 14);
        Overdue::setPaymentDays(1000);
        QCOMPARE(Overdue::paymentDays(), 365);
    }
};

QTEST_MAIN(TestOverdue)
#include "tst_overdue.moc"
