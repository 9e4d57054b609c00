// The window of what is overdue driven through its widgets on both
// backends: the two lists under their headings with the days late, the
// totals, a shorter term of payment bringing more invoices in and kept for
// the next time, and Enter on a row finding that invoice in the main list.

#include "Answers.h"
#include "ProgramRun.h"

#include "data/DataView.h"
#include "reports/OverdueWindow.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestOverdueWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;

private slots:
    void initTestCase()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_store.filePath(s("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_store.filePath(s("machine")));
        Prompter::install(&m_answers);
    }
    void cleanupTestCase() { Prompter::install(nullptr); }

    void lists_data() { TestDatabase::backendRows(); }
    void lists()
    {
        QFETCH(QString, backend);
        if (backend == QLatin1String("postgres") && !TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/with-test-postgres)");
        ProgramRun run;
        QVERIFY(run.start(backend));
        const QDate today = QDate::currentDate();
        const auto invoice = [&](const char *num, int daysAgo, double total, bool paid, int dueDaysAgo) {
            run.exec(s("INSERT INTO Score (Score_Num, Score_Date, Cust_Name, Sum_Full, fPay, Termin_Date) "
                       "VALUES (?, ?, 'ТОВ \"Явір\"', ?, ?, ?)"),
                     {s(num), today.addDays(-daysAgo).startOfDay(), total, paid,
                      dueDaysAgo ? QVariant(today.addDays(-dueDaysAgo).startOfDay()) : QVariant()});
            return run.value(s("SELECT MAX(ID_Score) FROM Score")).toInt();
        };
        const int old = invoice("1/1", 40, 1000, false, 0);
        invoice("2/1", 5, 300, false, 0);
        invoice("3/1", 60, 700, true, 3);

        TOverdue w(*run.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.daysBox()->setValue(10);
        QTableWidget *grid = w.grid();
        // A heading, the unpaid one, a heading, the late works.
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->item(1, TOverdue::Number)->text(), s("1/1"));
        QCOMPARE(grid->item(1, TOverdue::Days)->text(), s("30"));
        QCOMPARE(grid->item(3, TOverdue::Number)->text(), s("3/1"));
        QCOMPARE(grid->item(3, TOverdue::Days)->text(), s("3"));
        // Sums as the Ukrainian locale writes them (a no-break space in thousands).
        const QString totals = w.totals()->text().replace(QChar(0x00A0), u' ');
        QVERIFY2(totals.contains(s("Неоплачених рахунків: 1 на суму 1 000,00 грн")), qPrintable(totals));
        // Three days' term: the invoice of five days ago comes in, and the
        // term is kept.
        w.daysBox()->setValue(3);
        QCOMPARE(grid->rowCount(), 5);
        QCOMPARE(Overdue::paymentDays(), 3);
        TOverdue again(*run.session);
        QCOMPARE(again.daysBox()->value(), 3);
        // An earlier day: nothing is late yet.
        w.dayEdit()->setDate(today.addDays(-100));
        QCOMPARE(grid->rowCount(), 0);
        QVERIFY(!w.printButton()->isEnabled());
        w.dayEdit()->setDate(today);

        // Enter on a row: the invoice in the main list.
        DataView *list = run.session->view(s("QbScore"));
        list->refresh();
        grid->setFocus();
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(list->value(s("ID_Score")).toInt(), old);
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestOverdueWindow)
#include "tst_overduewindow.moc"
