// Form 10, receipts by structural unit and service group, on both backends:
// a new report's rows, the calculation of a month (groups by the price in
// its own list, a missing price in group 2, a unit without a row left out,
// a second run alike, a cancel or a failure storing nothing), the total
// and output of a row; and its window through its widgets.

#include "FormFixture.h"

#include "reports/Form10.h"

#include <QSqlQuery>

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

private slots:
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
