// Form 9, advances for services provided and paid, on both backends: a new
// report's rows (from the kinds of prices, or carrying the closing advances
// over), the calculation of a month (the first-then-second row search,
// quantities rounded ties to even, VAT kind 2 without VAT, paid and provided
// in one month, a second run alike, a cancel or a failure storing nothing);
// and its window through its widgets.

#include "FormFixture.h"

#include "ReferenceRun.h"

#include "reference/EditWindow.h"
#include "reports/Form9.h"
#include "reports/Form9Window.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QTableView>
#include <QSqlQuery>

using namespace StatForms;

namespace {

QString amount(const QVariant &v)
{
    return v.isNull() ? s("-") : QString::number(v.toDouble(), 'f', 2);
}

// The rows of a report: "kind category pay tax | first take pay last", each
// amount as quantity/sum; with `filled` only the rows with an amount.
QStringList rows9(Fixture &f, int report, bool filled = false)
{
    QStringList out;
    QSqlQuery q = execQuery(f.engine,
                            s("SELECT ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, Kol_First, Sum_First, "
                              "Kol_Take, Sum_Take, Kol_Pay, Sum_Pay, Kol_Last, Sum_Last FROM ScoreStat9 "
                              "WHERE ID_ScoreLst9 = ? ORDER BY ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, "
                              "ID_ScoreStat9"),
                            {report});
    while (q.next()) {
        QStringList amounts;
        bool any = false;
        for (int i = 4; i < 10; i += 2) {
            amounts << amount(q.value(i)) + u'/' + amount(q.value(i + 1));
            any = any || !q.value(i).isNull() || !q.value(i + 1).isNull();
        }
        amounts << amount(q.value(10)) + u'/' + amount(q.value(11));
        if (filled && !any)
            continue;
        out << QStringLiteral("%1 %2 %3 %4 | %5")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toInt())
                   .arg(q.value(2).toInt())
                   .arg(q.value(3).toInt())
                   .arg(amounts.join(u' '));
    }
    return out;
}

// Kinds 1 and 5 with a report of their rows, prices of kinds 1, 5 and 7,
// invoices paid and handed over in and around January 2024.
int january(Office &o)
{
    o.kind(1, "Землевпорядні роботи");
    o.kind(5, "Інші послуги");
    o.price(1, 1, 1, 1, 2, 0);  // kind 1, category 2, with VAT
    o.price(1, 2, 1, 5, 2, 0);  // kind 5 has no category 2: its row of category 0
    o.price(1, 3, 1, 1, 3, 2);  // VAT kind 2: without VAT
    o.price(1, 4, 1, 1, 1, 0);  // quantities 0.5 and 1
    o.price(1, 5, 1, 5, 0, 1);  // a single 0.5
    o.price(1, 6, 1, 7, 0, 0);  // a kind without rows
    o.price(2, 1, 1, 5, 0, 0);  // the same number in another list
    o.invoice(1, 1, at(2024, 1, 10));
    o.line(1, 1, 1, 1, 100);
    o.invoice(2, 1);
    o.line(2, 1, 2, 2, 40);
    o.line(2, 1, 3, 1, 30);
    o.line(2, 1, 4, 0.5, 5);
    o.invoice(3, 1);
    o.line(3, 1, 4, 1, 10);
    o.line(3, 1, 5, 0.5, 7);
    o.line(3, 1, 6, 1, 99);
    o.invoice(4, 1, at(2024, 1, 31, 16));
    o.line(4, 1, 3, 3, 90);
    o.invoice(5, 1, at(2023, 12, 31));
    o.line(5, 1, 1, 9, 900);
    o.payment(1, at(2024, 1, 5), {1});
    o.payment(2, at(2024, 1, 20), {2});
    o.payment(3, at(2024, 1, 31, 12), {3});
    o.payment(4, at(2024, 2, 1), {4});
    o.payment(5, at(2023, 12, 31, 9), {5});
    const int report = o.report9("Січень", QDate(2024, 1, 31));
    Form9::fillNewReport(o.f.db.server(), o.f.engine, report);
    // Opening advances of one row, and stale amounts of another.
    o.f.exec(s("UPDATE ScoreStat9 SET Kol_First = 4, Sum_First = 10.5 WHERE ID_TypePrice = 1 AND ID_TypeCategory = 2 "
               "AND ID_TypePay = 1 AND ID_TypeTax = 0"));
    o.f.exec(s("UPDATE ScoreStat9 SET Kol_Pay = 8, Sum_Take = 8 WHERE ID_TypePrice = 1 AND ID_TypeCategory = 4 "
               "AND ID_TypePay = 3 AND ID_TypeTax = 1"));
    return report;
}

const QStringList kJanuary = {
    s("1 1 1 0 | -/- -/- 2.00/15.00 2.00/15.00"),
    s("1 2 1 0 | 4.00/10.50 1.00/100.00 1.00/100.00 4.00/10.50"),
    s("1 3 1 1 | -/- 3.00/90.00 1.00/30.00 -2.00/-60.00"),
    s("5 0 1 0 | -/- -/- 2.00/40.00 2.00/40.00"),
    s("5 0 1 1 | -/- -/- 0.00/7.00 0.00/7.00"),
};

} // namespace

class TstForm9 : public QObject {
    Q_OBJECT
    QTemporaryDir m_store;
    Answers m_answers;

private slots:
    void initTestCase() { useTestStore(m_store, m_answers); }
    void init() { m_answers = Answers(); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    // The window: the first report from the kinds of prices, the headings
    // over the amounts, the two prints, the row editor (service required,
    // the VAT choice, the headings) and deleting a row by its service's name.
    void window()
    {
        Run run;
        QVERIFY(run.start());
        run.exec(s("INSERT INTO TypePrice (ID_TypePrice, Name) VALUES (1, 'Землевпорядні роботи'), (5, 'Інші послуги')"));
        run.exec(s("INSERT INTO TypeCategory (ID_TypeCategory, Name) VALUES (0, 'відсутня'), (2, 'друга категорія')"));
        run.view("TbTypePrice")->refresh();
        run.view("TbTypeCategory")->refresh();
        Form9Window w(*run.session);
        Driver driver;
        driver.on(s("TNewScoreLst9"), [&](QWidget *widget) {
            EditWindow *e = asEditor(widget);
            QCOMPARE(e->windowTitle(), s("Створення звіту по формі 9a"));
            type(e, "Name", s("Січень"));
            QVERIFY(e->save());
        });
        driver.on(s("TForm9"), [&](QWidget *) {
            QCOMPARE(w.rows()->rowCount(), 20);
            QCOMPARE(Form9Window::heading(3), QString());
            QCOMPARE(Form9Window::heading(4), s("Аванси на початок"));
            QCOMPARE(Form9Window::heading(11), s("Аванси на кінець"));
            QVERIFY(w.tool(s("Друк звіту (форма 9)")));
            QVERIFY(w.tool(s("Друк звіту (форма 9.1)")));
            w.newRow();
        });
        driver.on(s("TNewScoreStat9"), [&](QWidget *widget) {
            EditWindow *e = asEditor(widget);
            QCOMPARE(e->windowTitle(), s("Створення послуги"));
            QVERIFY(e->findChild<QLabel *>(s("Оплачені послуги")));
            QVERIFY(e->choices(s("ID_TypeTax"))->button(0)->isChecked());
            QVERIFY(e->choices(s("ID_TypePay"))->button(1)->isChecked());
            QVERIFY(!e->save());
            QCOMPARE(m_answers.texts(Prompter::Kind::Error),
                     QStringList({s("Перед тим, як зберегти необхідно заповнити поля \"Послуга\" !")}));
            QComboBox *kind = e->lookup(s("ID_TypePrice"));
            kind->setCurrentIndex(kind->findText(s("Інші послуги")));
            e->choices(s("ID_TypeTax"))->button(1)->click();
            type(e, "Kol_First", s("3"));
            QVERIFY2(e->save(), qPrintable(m_answers.seen.last().text));
        });
        driver.on(s("TForm9"), [&](QWidget *) {
            QCOMPARE(w.rows()->rowCount(), 21);
            QCOMPARE(w.rows()->value(s("ID_TypePrice")).toInt(), 5);
            QCOMPARE(w.rows()->value(s("ID_TypeTax")).toInt(), 1);
            QCOMPARE(w.rows()->value(s("ID_TypeCategory")).toInt(), 0);
            QCOMPARE(w.rows()->value(s("ID_TypePay")).toInt(), 1);
            QCOMPARE(w.rows()->value(s("Kol_Last")).toDouble(), 3.0);
            // The grid shows money as money, whatever the sums' floating
            // point holds.
            run.exec(s("UPDATE ScoreStat9 SET Sum_Pay = 443856.00000000006, Sum_First = 2888854, Kol_Pay = 2.5 "
                       "WHERE ID_TypePrice = 5"));
            w.rows()->refresh();
            {
                auto *grid = w.findChild<QTableView *>(s("Rows"));
                QVERIFY(grid);
                const int row = w.rows()->currentRow();
                QCOMPARE(grid->model()->index(row, 9).data().toString(), s("443856.00"));
                QCOMPARE(grid->model()->index(row, 11).data().toString(), s("3332710.00"));
                QCOMPARE(grid->model()->index(row, 5).data().toString(), s("2888854.00"));
                QCOMPARE(grid->model()->index(row, 7).data().toString(), QString());
                QCOMPARE(grid->model()->index(row, 8).data().toString(), s("2.5"));
                QCOMPARE(grid->model()->index(row, 10).data().toString(), s("5.5"));
            }
            w.deleteRow();
            QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation),
                     QStringList({s("Вы впевнені, що бажаєте видалити запис - Інші послуги ?")}));
            QCOMPARE(w.rows()->rowCount(), 20);
            w.accept();
        });
        w.exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
    }

    void firstReportFromKinds_data() { TestDatabase::backendRows(); }
    // Kinds 1 and 2 get sixteen rows each, a kind above 2 four.
    void firstReportFromKinds()
    {
        FIXTURE(f);
        Office o{f};
        o.kind(5, "Інші послуги");
        o.kind(1, "Землевпорядні роботи");
        o.kind(2, "Геодезичні роботи");
        const int report = o.report9("Перший", QDate(2024, 1, 31));
        QCOMPARE(Form9::fillNewReport(t.server(), f.engine, report), 36);
        const QStringList rows = rows9(f, report);
        QCOMPARE(rows.size(), 36);
        QStringList kind1, kind5;
        for (int c = 1; c <= 4; ++c)
            for (int pay : {1, 3})
                for (int tax : {0, 1})
                    kind1 << QStringLiteral("1 %1 %2 %3 | -/- -/- -/- 0.00/0.00").arg(c).arg(pay).arg(tax);
        for (int pay : {1, 3})
            for (int tax : {0, 1})
                kind5 << QStringLiteral("5 0 %1 %2 | -/- -/- -/- 0.00/0.00").arg(pay).arg(tax);
        QCOMPARE(rows.mid(0, 16), kind1);
        QCOMPARE(rows.mid(32), kind5);
        QCOMPARE(rows.at(16).left(9), s("2 1 1 0 |"));
    }

    void carryOver_data() { TestDatabase::backendRows(); }
    // The closing advances of the last report open the new one: 10.50 as
    // 10.50, a quantity of 3 as 3, quantities taken as whole numbers.
    void carryOver()
    {
        FIXTURE(f);
        Office o{f};
        const int old = o.report9("Старий", QDate(2023, 12, 31));
        const int last = o.report9("Останній", QDate(2024, 1, 31));
        f.exec(s("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, "
                 "Kol_First, Sum_First, Kol_Take, Sum_Take, Kol_Pay, Sum_Pay) VALUES "
                 "(?, 1, 2, 1, 0, 1, 2.5, 3, 2, 5, NULL), (?, 3, 0, 3, 1, 2.5, NULL, NULL, NULL, 3.5, 1.25), "
                 "(?, 9, 0, 1, 0, 100, 100, NULL, NULL, NULL, NULL)"),
               {last, last, old});
        f.exec(s("UPDATE ScoreStat9 SET Sum_Pay = 10 WHERE ID_TypePrice = 1"));
        const int next = o.report9("Новий", QDate(2024, 2, 29));
        QCOMPARE(Form9::fillNewReport(t.server(), f.engine, next), 2);
        QCOMPARE(rows9(f, next), QStringList({s("1 2 1 0 | 3.00/10.50 -/- -/- 3.00/10.50"),
                                              s("3 0 3 1 | 6.00/1.25 -/- -/- 6.00/1.25")}));
    }

    void calculation_data() { TestDatabase::backendRows(); }
    void calculation()
    {
        FIXTURE(f);
        Office o{f};
        const int report = january(o);
        QCOMPARE(rows9(f, report).size(), 20);
        QList<int> steps;
        const auto note = [&steps](int done, int total) {
            steps << done << total;
            return true;
        };
        const Period month = Period::monthOf(QDate(2024, 1, 31));
        QCOMPARE(Form9::calculate(t.server(), f.engine, report, month, note), Outcome::Done);
        QCOMPARE(rows9(f, report, true), kJanuary);
        QCOMPARE(steps, QList<int>({0, 3, 1, 3, 2, 3, 3, 3}));
        QCOMPARE(Form9::calculate(t.server(), f.engine, report, month), Outcome::Done);
        QCOMPARE(rows9(f, report, true), kJanuary);
        QCOMPARE(Form9::calculate(t.server(), f.engine, report, Period::monthOf(QDate(2023, 12, 1))), Outcome::Done);
        QCOMPARE(rows9(f, report, true), QStringList({s("1 2 1 0 | 4.00/10.50 9.00/900.00 9.00/900.00 4.00/10.50")}));
    }

    void storesNothingHalfway_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("cancel");
        for (const char *b : {"sqlite", "postgres"})
            for (bool cancel : {true, false})
                QTest::addRow("%s %s", b, cancel ? "cancelled" : "refused") << s(b) << cancel;
    }
    // Cancelled after the paid pass, or refused by the server in the
    // provided pass: the stored amounts stay as they were.
    void storesNothingHalfway()
    {
        QFETCH(bool, cancel);
        FIXTURE(f);
        Office o{f};
        const int report = january(o);
        const QStringList before = rows9(f, report);
        const Period month = Period::monthOf(QDate(2024, 1, 1));
        if (cancel) {
            const auto stop = [](int done, int) { return done < 2; };
            QCOMPARE(Form9::calculate(t.server(), f.engine, report, month, stop), Outcome::Cancelled);
        } else {
            refuse(f, "UPDATE", "ScoreStat9", "NEW.Kol_Take IS NOT NULL");
            QVERIFY_THROWS_EXCEPTION(DbError, Form9::calculate(t.server(), f.engine, report, month));
        }
        QCOMPARE(rows9(f, report), before);
    }
};

QTEST_MAIN(TstForm9)
#include "tst_form9.moc"
