// The exact decimals of the invoice sums: a line's sum is the product of its
// quantity and price as their shortest texts, to 15 significant digits, with
// its VAT to the even kopeck; a line sum goes into its double column and
// comes back the same. Then an invoice recalculated by its rules on both
// backends with a third of a unit at 1.125.

#include "ViewFixture.h"

#include "app/AuditLog.h"
#include "documents/DocumentRules.h"
#include "documents/Kopecks.h"

#include <limits>
#include <tuple>

class TstKopecks : public QObject {
    Q_OBJECT

private slots:
    void lineSums_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<qint64>("kopecks"); // the sum in whole kopecks
        QTest::addColumn<qint64>("vat");     // 20 % of it in whole kopecks
        QTest::newRow("a third at 1.125") << 1.0 / 3 << 1.125 << s("0.375") << qint64(38) << qint64(8);
        QTest::newRow("two thirds at 0.375") << 2.0 / 3 << 0.375 << s("0.25") << qint64(25) << qint64(5);
        QTest::newRow("three thirds") << 1.0 / 3 << 3.0 << s("1") << qint64(100) << qint64(20);
        QTest::newRow("minus a third at 1.125") << -1.0 / 3 << 1.125 << s("-0.375") << qint64(-38) << qint64(-8);
        QTest::newRow("0.1 x 3") << 0.1 << 3.0 << s("0.3") << qint64(30) << qint64(6);
        QTest::newRow("12.5 x 3") << 12.5 << 3.0 << s("37.5") << qint64(3750) << qint64(750);
        QTest::newRow("2.5 kopecks of VAT to 2") << 1.0 << 0.125 << s("0.125") << qint64(12) << qint64(2);
        QTest::newRow("7.5 kopecks of VAT to 8") << 3.0 << 0.125 << s("0.375") << qint64(38) << qint64(8);
        QTest::newRow("typed 1.005 is not its binary 1.00499...") << 1.0 << 1.005 << s("1.005") << qint64(100)
                                                                  << qint64(20);
        QTest::newRow("ten digits of a typed quantity") << 0.3333333333 << 3.0 << s("0.9999999999") << qint64(100)
                                                         << qint64(20);
        QTest::newRow("17 digits kept to 15") << 37.333333333333336 << 1.0 << s("37.3333333333333")
                                              << qint64(3733) << qint64(747);
        QTest::newRow("big quantity and price") << 123456.789 << 1234.56789 << s("152415787.501905")
                                                << qint64(15241578750) << qint64(3048315750);
        QTest::newRow("millions exact") << 250000.0 << 4000.02 << s("1000005000") << qint64(100000500000)
                                        << qint64(20000100000);
        QTest::newRow("hundredths of a kopeck") << 0.0001 << 0.0001 << s("0.00000001") << qint64(0) << qint64(0);
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 5.0 << s("0") << qint64(0)
                                      << qint64(0);
        QTest::newRow("beyond any money") << 1e300 << 2.0 << s("0") << qint64(0) << qint64(0);
    }
    void lineSums()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(QString, sum);
        QFETCH(qint64, kopecks);
        QFETCH(qint64, vat);
        const Decimal line = Decimal::fromDouble(quantity) * Decimal::fromDouble(price);
        QCOMPARE(line.toString(), sum);
        QCOMPARE(line.roundedKopecks(), kopecks);
        QCOMPARE(line.percentKopecks(20), vat);
        // Stored in its column and read back, the line sum is the same decimal.
        QCOMPARE(line.toDouble(), sum.toDouble());
        QVERIFY(Decimal::fromDouble(line.toDouble()) == line);
        // The order of the factors does not matter.
        QVERIFY(Decimal::fromDouble(price) * Decimal::fromDouble(quantity) == line);
    }

    // Sums are exact, whatever the scales of their terms.
    void sums_data()
    {
        QTest::addColumn<QList<double>>("terms");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<qint64>("vat");
        QTest::newRow("10.00 + 0.25") << QList<double>{10, 0.25} << s("10.25") << qint64(205);
        QTest::newRow("0.1 + 0.2") << QList<double>{0.1, 0.2} << s("0.3") << qint64(6);
        QTest::newRow("thirds") << QList<double>{1.0 / 3, 1.0 / 3, 1.0 / 3} << s("0.9999999999999999") << qint64(20);
        QTest::newRow("a big and a tiny term") << QList<double>{1e17, 1e-19} << s("100000000000000000.0000000000000000001")
                                               << qint64(2000000000000000000);
        QTest::newRow("to nothing") << QList<double>{0.125, -0.1, -0.025} << s("0") << qint64(0);
        QTest::newRow("negative tie") << QList<double>{-0.125} << s("-0.125") << qint64(-2);
    }
    void sums()
    {
        QFETCH(QList<double>, terms);
        QFETCH(QString, sum);
        QFETCH(qint64, vat);
        Decimal total;
        for (double t : terms)
            total += Decimal::fromDouble(t);
        QCOMPARE(total.toString(), sum);
        QCOMPARE(total.percentKopecks(20), vat);
        QVERIFY(total - Decimal::fromDouble(terms.value(0)) + Decimal::fromDouble(terms.value(0)) == total);
        QCOMPARE(Decimal::fromKopecks(vat).roundedKopecks(), vat);
    }

    // The invoice's rules: the line sum stored, the totals and the VAT.
    void invoiceWithAThird_data() { TestDatabase::backendRows(); }
    void invoiceWithAThird()
    {
        FIXTURE(f);
        AuditLog audit(*f.views);
        f.openAll();
        f.exec(s("INSERT INTO PriceList (Name) VALUES ('Збірник')"));
        const int list = f.lastKey("PriceList", "ID_PriceList");
        f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Unit, Cena) VALUES (7, ?, 'Межі', 'шт', 1.125)"),
               {list});
        f.exec(s("INSERT INTO Score (Score_Num, Number) VALUES ('101/57/3', 9)"));
        const int score = f.lastKey("Score", "ID_Score");
        // A third of a unit at 1.125 with VAT, and 0.125 without.
        for (const auto &[kol, cena, tax] : {std::tuple{1.0 / 3, 1.125, 0}, std::tuple{1.0, 0.125, 1}})
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Cena, ID_TypeTax, ID_TypePay) "
                     "VALUES (?, ?, 7, ?, ?, ?, 1)"),
                   {score, list, kol, cena, tax});
        DataView *invoice = f.view("QbScore");
        invoice->refresh();
        QVERIFY(invoice->locate(s("ID_Score"), score));
        DocumentRules::of(*f.views)->RecalcScore();
        QCOMPARE(invoice->value(s("Summ")).toDouble(), 0.5);
        QCOMPARE(invoice->value(s("Sum_PDV")).toDouble(), 0.08);
        QCOMPARE(invoice->value(s("Sum_Full")).toDouble(), 0.58);
        invoice->post();
        QCOMPARE(f.one(s("SELECT Summ FROM ScoreLnk WHERE ID_TypeTax = 0")).toDouble(), 0.375);
        QCOMPARE(f.one(s("SELECT Sum_PDV FROM Score WHERE ID_Score = ?"), {score}).toDouble(), 0.08);
    }
};

QTEST_GUILESS_MAIN(TstKopecks)
#include "tst_kopecks.moc"
