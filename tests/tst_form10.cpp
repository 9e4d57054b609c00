// Form 10, receipts by structural unit and service group, on both backends:
// a new report's rows, the calculation of a month (groups by the price in
// its own list, a missing price in group 2, a unit without a row left out,
// a second run alike, a cancel or a failure storing nothing), the total
// and output of a row; and its window through its widgets.

#include "FormFixture.h"

#include "ReferenceRun.h"

#include "app/FGreed.h"
#include "reference/EditWindow.h"
#include "reports/Form10.h"
#include "reports/Form10Window.h"

#include <QAction>
#include <QProgressBar>
#include <QSqlQuery>
#include <QTableView>

using namespace StatForms;

namespace {

// The rows of a report: "unit name ikn operators | s1 s2 s3 s4 s5", empty
// sums shown as "-".
QStringList rows10(Fixture &f, int report)
{
    QStringList out;
    QSqlQuery q = execQuery(f.engine,
                            s("SELECT ID_ScoreStamp, Name, IKN, Operator, SumPrice1, SumPrice2, SumPrice3, SumPrice4, "
                              "SumPrice5 FROM ScoreStat10 WHERE ID_ScoreLst10 = ? ORDER BY ID_ScoreStamp, ID_ScoreStat10"),
                            {report});
    while (q.next()) {
        QStringList sums;
        for (int i = 4; i < 9; ++i)
            sums << (q.value(i).isNull() ? s("-") : QString::number(q.value(i).toDouble(), 'f', 2));
        out << QStringLiteral("%1 %2 %3 %4 | %5")
                   .arg(q.value(0).toInt())
                   .arg(q.value(1).toString(), q.value(2).toString())
                   .arg(q.value(3).toInt())
                   .arg(sums.join(u' '));
    }
    return out;
}

// Units 1 to 3, prices of two lists, invoices of units 1 to 3 and one
// without a unit, payments in and around January 2024.
void january(Office &o)
{
    o.unit(1, "Центр", "111", 0);
    o.unit(2, "Північ", "222", 2);
    o.unit(3, "Південь", "333", 1);
    for (int g = 1; g <= 5; ++g)
        o.f.exec(s("INSERT INTO TypeGroup (ID_TypeGroup, Name) VALUES (?, ?)"), {g, QStringLiteral("Група %1").arg(g)});
    o.price(1, 10, 1);
    o.price(1, 20, 2);
    o.price(1, 30, 3);
    o.price(1, 40, 4);
    o.price(1, 50, 7);         // another group: group 5
    o.price(1, 60, QVariant()); // no group: group 5
    o.price(2, 10, 4);         // the same number in another list
    // Unit 1: groups 1, 5, 5, and a price no longer in its list (group 2).
    o.invoice(1, 1);
    o.line(1, 1, 10, 1, 100);
    o.line(1, 1, 50, 1, 7);
    o.line(1, 1, 60, 2, 0.5);
    o.line(1, 1, 99, 1, 11);
    // Unit 2: 1000 in group 3 and 200 in group 4.
    o.invoice(2, 2);
    o.line(2, 1, 30, 1, 1000);
    o.line(2, 1, 40, 1, 200);
    // Unit 3 has no row in the report; an invoice without a unit neither.
    o.invoice(3, 3);
    o.line(3, 1, 10, 1, 500);
    o.invoice(4, QVariant());
    o.line(4, 1, 10, 1, 900);
    // Unit 1, paid twice in the month: list 2's price 10 is of group 4.
    o.invoice(5, 1);
    o.line(5, 2, 10, 1, 3);
    // Unit 1, paid before and after the month.
    o.invoice(6, 1);
    o.line(6, 1, 10, 1, 5000);
    o.payment(1, at(2024, 1, 1), {1, 3, 4});
    o.payment(2, at(2024, 1, 31, 17), {2, 5});
    o.payment(3, at(2024, 1, 15), {5});
    o.payment(4, at(2023, 12, 31, 23), {6});
    o.payment(5, at(2024, 2, 1), {6});
}

const QStringList kJanuary = {
    s("1 Центр 111 0 | 100.00 11.00 - 6.00 7.50"),
    s("2 Північ 222 2 | - - 1000.00 200.00 -"),
};

} // namespace

class TstForm10 : public QObject {
    Q_OBJECT
    QTemporaryDir m_store;
    Answers m_answers;

private slots:
    void initTestCase() { useTestStore(m_store, m_answers); }
    void init() { m_answers = Answers(); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    // The window over an office without reports: the first report is
    // created at once (its name required) and filled from the units; a
    // double click edits a row; the calculation asks the month of the
    // report's date, shows the progress and fills the rows; deleting asks
    // with the row's and the report's names.
    void window()
    {
        Run run;
        QVERIFY(run.start());
        run.exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name, IKN, Operator) VALUES (1, 'Центр', '111', 1), "
                   "(2, 'Північ', '222', 0)"));
        run.exec(s("INSERT INTO TypeGroup (ID_TypeGroup, Name) VALUES (1, 'Документація'), (2, 'Польові')"));
        run.exec(s("INSERT INTO Price (ID_PriceList, ID_Price, ID_TypeGroup, Name) VALUES (1, 10, 1, 'Послуга')"));
        run.exec(s("INSERT INTO Score (ID_Score, ID_ScoreStamp, Score_Num) VALUES (1, 1, '1')"));
        run.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Summ) VALUES (1, 1, 10, 1, 400)"));
        run.exec(s("INSERT INTO Payment (ID_Payment, PaymentDate) VALUES (1, ?)"), {at(QDate::currentDate().year(),
                                                                                        QDate::currentDate().month(), 1, 10)});
        run.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (1, 1)"));

        Form10Window w(*run.session);
        QCOMPARE(w.windowTitle(), s("Звіт про надходження грошових коштів за надані послуги в розрізі "
                                    "адміністративно - територіальних одиниць"));
        QList<Period> asked;
        w.setPeriodChooser([&asked](QWidget *, const Period &preset) -> std::optional<Period> {
            asked << preset;
            return preset;
        });
        Driver driver;
        driver.on(s("TNewScoreLst10"), [&](QWidget *widget) {
            EditWindow *e = asEditor(widget);
            QCOMPARE(e->windowTitle(), s("Створення звіту по формі 10"));
            QCOMPARE(e->input(s("DateReport"))->text(), QDate::currentDate().toString(s("dd.MM.yyyy")));
            QVERIFY(!e->save());
            QCOMPARE(m_answers.texts(Prompter::Kind::Error),
                     QStringList({s("Перед тим, як зберегти необхідно заповнити поле \"Назва\" !")}));
            type(e, "Name", s("Звіт за місяць"));
            QVERIFY(e->save());
        });
        driver.on(s("TForm10"), [&](QWidget *) {
            QCOMPARE(w.rows()->rowCount(), 2);
            QCOMPARE(w.rowModel()->headerData(2, Qt::Horizontal).toString(), s("Найменування територіальної одиниці"));
            QCOMPARE(w.groupGrid()->model()->rowCount(), 2);
            QVERIFY(w.tool(s("Друк звіту")));
            w.rows()->first();
            w.doubleClickRows();
        });
        driver.on(s("TNewScoreStat10"), [&](QWidget *widget) {
            EditWindow *e = asEditor(widget);
            QCOMPARE(e->windowTitle(), s("Зміна територіальної одиниці"));
            e->input(s("Name"))->clear();
            QVERIFY(!e->save());
            QCOMPARE(m_answers.texts(Prompter::Kind::Error).last(),
                     s("Перед тим, як зберегти необхідно заповнити поле \"Структурный підрозділ\", "
                       "\"Назва підрозділу\" !"));
            type(e, "Name", s("Центральний"));
            type(e, "Operator", s("2"));
            QVERIFY(e->save());
        });
        driver.on(s("TForm10"), [&](QWidget *) {
            QCOMPARE(w.rows()->value(s("Name")).toString(), s("Центральний"));
            w.tool(StatFormTexts::Calculate)->trigger();
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked.first().first, QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
            QVERIFY(!w.progressWindow()->isVisible());
            QCOMPARE(w.progressWindow()->PBar()->value(), 2);
            QVERIFY(w.rows()->locate(s("ID_ScoreStamp"), 1));
            QCOMPARE(w.rows()->displayText(s("SumPrice1")), s("400.00"));
            QCOMPARE(w.rows()->displayText(s("Result")), s("10.00"));
            // Deleting a row asks with its name; Cancel keeps it.
            m_answers.confirm = false;
            w.deleteRow();
            QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation),
                     QStringList({s("Вы впевнені, що бажаєте видалити запис - Центральний ?")}));
            QCOMPARE(w.rows()->rowCount(), 2);
            m_answers.confirm = true;
            w.deleteReport();
            QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation).last(),
                     s("Вы впевнені, що бажаєте видалити запис - Звіт за місяць ?"));
            QVERIFY(w.reports()->isEmpty());
            w.accept();
        });
        w.exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(run.count(s("ScoreStat10")), 0);
    }

    // A report without rows: a double click opens the row editor on a new
    // row of that report.
    void doubleClickWithoutRows()
    {
        Run run;
        QVERIFY(run.start());
        run.exec(s("INSERT INTO ScoreLst10 (Name, DateReport) VALUES ('Порожній', ?)"), {QDate(2024, 3, 1)});
        Form10Window w(*run.session);
        Driver driver;
        driver.on(s("TForm10"), [&](QWidget *) {
            QVERIFY(w.rows()->isEmpty());
            QTest::mouseDClick(w.rowGrid()->viewport(), Qt::LeftButton);
        });
        driver.on(s("TNewScoreStat10"), [&](QWidget *widget) {
            EditWindow *e = asEditor(widget);
            QCOMPARE(e->windowTitle(), s("Створення територіальної одиниці"));
            QCOMPARE(e->input(s("ID_ScoreLst10"))->text(), w.reports()->value(s("ID_ScoreLst10")).toString());
            type(e, "ID_ScoreStamp", s("5"));
            type(e, "Name", s("Новий"));
            QVERIFY(e->save());
        });
        driver.on(s("TForm10"), [&](QWidget *) {
            QCOMPARE(w.rows()->rowCount(), 1);
            w.editReport();
        });
        driver.on(s("TNewScoreLst10"), [&](QWidget *widget) {
            QCOMPARE(widget->windowTitle(), s("Зміна звіту по формі 10"));
            asEditor(widget)->cancel();
        });
        driver.on(s("TForm10"), [&](QWidget *) { w.accept(); });
        w.exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
    }

    void newReports_data() { TestDatabase::backendRows(); }
    // The first report takes the units, the second the first report's rows
    // as the user corrected them, with empty sums.
    void newReports()
    {
        FIXTURE(f);
        Office o{f};
        o.unit(2, "Північ", "222", 2);
        o.unit(1, "Центр", "111", 0);
        const int first = o.report10("Січень", QDate(2024, 1, 31));
        QCOMPARE(Form10::fillNewReport(t.server(), f.engine, first), 2);
        QCOMPARE(rows10(f, first), QStringList({s("1 Центр 111 0 | - - - - -"), s("2 Північ 222 2 | - - - - -")}));

        f.exec(s("UPDATE ScoreStat10 SET Name = 'Центральний', Operator = 3, SumPrice1 = 5 "
                 "WHERE ID_ScoreLst10 = ? AND ID_ScoreStamp = 1"),
               {first});
        f.exec(s("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, Name) VALUES (?, 7, 'Новий')"), {first});
        f.exec(s("UPDATE ScoreStamp SET Name = 'Змінено'"));
        const int second = o.report10("Лютий", QDate(2024, 2, 29));
        QCOMPARE(Form10::fillNewReport(t.server(), f.engine, second), 3);
        QCOMPARE(rows10(f, second), QStringList({s("1 Центральний 111 3 | - - - - -"),
                                                 s("2 Північ 222 2 | - - - - -"), s("7 Новий  0 | - - - - -")}));
        QCOMPARE(rows10(f, first).size(), 3);
    }

    void newReportWithoutUnits_data() { TestDatabase::backendRows(); }
    void newReportWithoutUnits()
    {
        FIXTURE(f);
        Office o{f};
        const int report = o.report10("Порожній", QDate(2024, 1, 31));
        QCOMPARE(Form10::fillNewReport(t.server(), f.engine, report), 0);
        QVERIFY(rows10(f, report).isEmpty());
    }

    void calculation_data() { TestDatabase::backendRows(); }
    // The month's receipts land in the unit's row by the group of the price
    // in its own list; a second run gives the same sums.
    void calculation()
    {
        FIXTURE(f);
        Office o{f};
        january(o);
        const int report = o.report10("Січень", QDate(2024, 1, 20));
        f.exec(s("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, Name, IKN, Operator, SumPrice3) "
                 "VALUES (?, 2, 'Північ', '222', 2, 77), (?, 1, 'Центр', '111', 0, 88)"),
               {report, report});
        const Period month = Period::monthOf(QDate(2024, 1, 20));
        QCOMPARE(month.first, QDate(2024, 1, 1));
        QCOMPARE(month.last, QDate(2024, 1, 31));

        QList<QPair<int, int>> progress;
        const auto note = [&progress](int done, int total) {
            progress.append({done, total});
            return true;
        };
        QCOMPARE(Form10::calculate(t.server(), f.engine, report, month, note), Outcome::Done);
        QCOMPARE(rows10(f, report), kJanuary);
        QCOMPARE(progress, (QList<QPair<int, int>>{{0, 2}, {1, 2}, {2, 2}}));
        QCOMPARE(Form10::calculate(t.server(), f.engine, report, month), Outcome::Done);
        QCOMPARE(rows10(f, report), kJanuary);

        // Another month: January's sums are gone.
        QCOMPARE(Form10::calculate(t.server(), f.engine, report, Period::monthOf(QDate(2024, 2, 1))), Outcome::Done);
        QCOMPARE(rows10(f, report), QStringList({s("1 Центр 111 0 | 5000.00 - - - -"), s("2 Північ 222 2 | - - - - -")}));
        // December's last day counts to the end of its day.
        QCOMPARE(Form10::calculate(t.server(), f.engine, report, Period::monthOf(QDate(2023, 12, 1))), Outcome::Done);
        QCOMPARE(rows10(f, report).first(), s("1 Центр 111 0 | 5000.00 - - - -"));
        QCOMPARE(Period::monthOf(QDate(2023, 12, 5)).last, QDate(2023, 12, 31));
    }

    void total_and_output_data() { TestDatabase::backendRows(); }
    // The row's total of the groups and its output per registrar: Operator 0
    // shows none, Operator 2 with 1000 and 200 shows 1200 and 30.
    void total_and_output()
    {
        FIXTURE(f);
        Office o{f};
        january(o);
        const int report = o.report10("Січень", QDate(2024, 1, 20));
        QCOMPARE(Form10::fillNewReport(t.server(), f.engine, report), 3);
        f.exec(s("DELETE FROM ScoreStat10 WHERE ID_ScoreStamp = 3"));
        QCOMPARE(Form10::calculate(t.server(), f.engine, report, Period::monthOf(QDate(2024, 1, 1))), Outcome::Done);
        f.open("QbScoreLst10");
        DataView *rows = f.open("TbScoreStat10");
        QCOMPARE(rows->rowCount(), 2);
        QVERIFY(rows->locate(s("ID_ScoreStamp"), 2));
        QCOMPARE(rows->value(s("Summ")).toDouble(), 1200.0);
        QCOMPARE(rows->value(s("Result")).toDouble(), 30.0);
        QVERIFY(rows->locate(s("ID_ScoreStamp"), 1));
        QCOMPARE(rows->displayText(s("Summ")), s("124.50"));
        QVERIFY(rows->value(s("Result")).isNull());
    }

    void storesNothingHalfway_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("cancel");
        for (const char *b : {"sqlite", "postgres"})
            for (bool cancel : {true, false})
                QTest::addRow("%s %s", b, cancel ? "cancelled" : "refused") << s(b) << cancel;
    }
    // A calculation cancelled after its first statement, or refused by the
    // server in its second, leaves the stored sums as they were.
    void storesNothingHalfway()
    {
        QFETCH(bool, cancel);
        FIXTURE(f);
        Office o{f};
        january(o);
        const int report = o.report10("Січень", QDate(2024, 1, 20));
        f.exec(s("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, Name, IKN, Operator, SumPrice1) "
                 "VALUES (?, 1, 'Центр', '111', 0, 1), (?, 2, 'Північ', '222', 2, 2)"),
               {report, report});
        const QStringList before = rows10(f, report);
        const Period month = Period::monthOf(QDate(2024, 1, 1));
        if (cancel) {
            const auto stop = [](int done, int) { return done < 1; };
            QCOMPARE(Form10::calculate(t.server(), f.engine, report, month, stop), Outcome::Cancelled);
        } else {
            refuse(f, "UPDATE", "ScoreStat10", "NEW.SumPrice3 IS NOT NULL");
            QVERIFY_THROWS_EXCEPTION(DbError, Form10::calculate(t.server(), f.engine, report, month));
        }
        QCOMPARE(rows10(f, report), before);
        // The connection goes on working.
        QCOMPARE(f.one(s("SELECT count(*) FROM ScoreStat10")).toInt(), 2);
    }
};

QTEST_MAIN(TstForm10)
#include "tst_form10.moc"
