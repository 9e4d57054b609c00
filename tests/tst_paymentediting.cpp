// What the payment-order and tax-invoice editors do besides their widgets,
// on both backends: the save with its checks and the bank of a new MFO, the
// invoice linked by its number, the invoice paid and released by the link,
// the tax invoice's number, executor and total from its payment links.

#include "Answers.h"
#include "ViewFixture.h"

#include "app/AuditLog.h"
#include "data/DataView.h"
#include "documents/EdPaymentLogic.h"
#include "documents/EdTaxBlankLogic.h"

#include <QDateTime>

namespace {

QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

// The views of one workstation with its audit log and rules, all open; a
// firm with an account, a person employed by a second firm.
struct Office {
    explicit Office(Fixture &fixture) : f(fixture), audit(*fixture.views)
    {
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300335, 'Райффайзен Банк Аваль')"));
        f.exec(s("INSERT INTO Firm (ID_Firm, Name_Who) VALUES (1, 'ТОВ Явір')"));
        f.exec(s("INSERT INTO Firm (ID_Firm, Name_Who) VALUES (2, 'Землевпорядне бюро')"));
        f.exec(s("INSERT INTO People (ID_People, Family) VALUES (1, 'Коваленко Олена')"));
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (2, 1, 1)"));
        f.openAll();
    }
    DataView *v(const char *name) const { return f.view(name); }
    void reread(const char *name) { v(name)->refresh(); }
    int invoice(int id, const QString &num, double full)
    {
        f.exec(s("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Agreement_Num, Agreement_Date, Sum_Full, Termin, "
                 "fPay, Reg_Firm, Reg_People) VALUES (?, ?, ?, ?, ?, ?, 30, ?, 2, 1)"),
               {id, num, day(2006, 3, id), QStringLiteral("У-%1").arg(id), day(2006, 3, id), full, false});
        return id;
    }
    // A new payment of the firm with `summ`, in insert mode.
    void newPayment(double summ)
    {
        DataView *p = v("QbPayment");
        p->append();
        p->setValue(s("ID_Firm"), 1);
        p->setValue(s("Firm_Name"), s("ТОВ Явір"));
        p->setValue(s("Summ"), summ);
    }
    QVariant one(const char *sql, const QVariantList &params = {}) { return f.one(s(sql), params); }

    Fixture &f;
    AuditLog audit;
};

const QString kToday = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));

} // namespace

class TstPaymentEditing : public QObject {
    Q_OBJECT

    Answers m_answers;

private slots:
    void initTestCase() { Prompter::install(&m_answers); }
    void init() { m_answers = Answers(); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    // SavePayment: the required fields, and a bank added only for a new MFO
    // with a name typed beside it.
    void savePayment_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<double>("summ");
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("bank");
        QTest::addColumn<QString>("bankText");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("banks"); // the names of the banks afterwards
        for (const char *b : {"sqlite", "postgres"}) {
            const auto row = [b](const char *name) {
                return &(QTest::newRow(qPrintable(s(name) + u' ' + s(b))) << s(b));
            };
            *row("amount 0") << 0.0 << kToday << 0 << QString() << false << s("Райффайзен Банк Аваль");
            *row("no date") << 10.0 << s("  ") << 0 << QString() << false << s("Райффайзен Банк Аваль");
            *row("known MFO") << 10.0 << kToday << 300335 << s("Інша назва") << true << s("Райффайзен Банк Аваль");
            *row("new MFO with a name") << 10.0 << kToday << 399999 << s(" Банк Новий ") << true
                                        << s("Райффайзен Банк Аваль|Банк Новий");
            *row("new MFO without a name") << 10.0 << kToday << 399999 << s("  ") << true << s("Райффайзен Банк Аваль");
        }
    }
    void savePayment()
    {
        QFETCH(double, summ);
        QFETCH(QString, date);
        QFETCH(int, bank);
        QFETCH(QString, bankText);
        QFETCH(bool, saved);
        QFETCH(QString, banks);
        FIXTURE(f);
        Office o(f);
        PaymentEditing e(*f.views);
        o.newPayment(summ);
        if (bank)
            o.v("QbPayment")->setValue(s("ID_Bank"), bank);
        QCOMPARE(e.save(date, bankText), saved);
        QCOMPARE(m_answers.texts(Prompter::Kind::Error),
                 saved ? QStringList() : QStringList{PaymentTexts::Missing});
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM Payment")).toInt(), saved ? 1 : 0);
        QCOMPARE(o.v("QbPayment")->state(), saved ? DataView::State::Browse : DataView::State::Insert);
        QStringList names;
        QSqlQuery q = execQuery(f.engine, s("SELECT Name FROM Bank ORDER BY ID_Bank"));
        while (q.next())
            names << q.value(0).toString();
        QCOMPARE(names.join(u'|'), banks);
        e.dropPayment();
    }

    // An invoice linked by its number (letter case ignored; of two invoices
    // with that number the first by key), paid in part, then released.
    void linkByNumber_data() { TestDatabase::backendRows(); }
    void linkByNumber()
    {
        FIXTURE(f);
        Office o(f);
        o.invoice(7, s("Б-7"), 1000.0);
        o.invoice(5, s("Б-7"), 1000.0);
        o.invoice(9, s("Б-9"), 250.0);
        o.reread("QbScore");
        o.reread("TsScore");
        PaymentEditing e(*f.views);
        o.newPayment(600.0);
        o.v("QbPayment")->setValue(s("PaymentDate"), day(2006, 3, 10));
        QVERIFY(e.newLink(s("10.03.2006"), QString()));
        QCOMPARE(o.v("QbPayment")->state(), DataView::State::Edit);
        QVERIFY(!e.saveLink()); // no invoice yet
        QCOMPARE(m_answers.texts(Prompter::Kind::Error), QStringList{PaymentTexts::LinkMissing});
        QVERIFY(!e.linkByNumber(s("Б-8")));
        QVERIFY(e.linkByNumber(s(" б-7 ")));
        QCOMPARE(o.v("TbPaymentLnk")->value(s("ID_Score")).toInt(), 5);
        QCOMPARE(e.linkScoreNum(), s("Б-7"));
        QVERIFY(e.saveLink());
        QCOMPARE(o.one("SELECT Payment_Sum FROM Score WHERE ID_Score = 5").toDouble(), 600.0);
        QCOMPARE(o.one("SELECT fPay FROM Score WHERE ID_Score = 5").toBool(), false);
        QCOMPARE(asDate(o.one("SELECT Termin_Date FROM Score WHERE ID_Score = 5")).date(), QDate(2006, 4, 9));
        QVERIFY(o.one("SELECT Payment_Sum FROM Score WHERE ID_Score = 7").isNull());

        m_answers.confirm = false;
        QVERIFY(!e.deleteLink());
        QCOMPARE(o.one("SELECT COUNT(*) FROM PaymentLnk").toInt(), 1);
        m_answers.confirm = true;
        QVERIFY(e.deleteLink());
        QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation).last(),
                 PaymentTexts::DeleteLink + s("У-5 05.03.2006 ?"));
        QCOMPARE(o.one("SELECT COUNT(*) FROM PaymentLnk").toInt(), 0);
        QVERIFY(o.one("SELECT Payment_Sum FROM Score WHERE ID_Score = 5").isNull());
        e.dropPayment();
    }

    // The first tax invoice takes number "1" and its executor and drawer
    // from the current invoice; its total is the sum of its payments, kept
    // after a deletion until the next link save.
    void taxBlankTotal_data() { TestDatabase::backendRows(); }
    void taxBlankTotal()
    {
        FIXTURE(f);
        Office o(f);
        o.invoice(9, s("Б-9"), 250.0);
        o.reread("QbScore");
        f.exec(s("INSERT INTO Payment (ID_Payment, ID_TypeUser, ID_Firm, PaymentDate, Number, Summ, Firm_Name) "
                 "VALUES (1, 3, 1, ?, '11', 100, 'ТОВ Явір')"),
               {day(2006, 3, 12)});
        f.exec(s("INSERT INTO Payment (ID_Payment, ID_TypeUser, ID_Firm, PaymentDate, Number, Summ, Firm_Name) "
                 "VALUES (2, 3, 1, ?, '12', 250.5, 'ТОВ Явір')"),
               {day(2006, 3, 14)});
        TaxBlankEditing e(*f.views);
        DataView *tax = e.taxBlank();
        tax->append();
        QCOMPARE(tax->value(s("Number")).toString(), s("1"));
        QCOMPARE(tax->value(s("Reg_Firm")).toInt(), 2);
        QCOMPARE(tax->value(s("Reg_People")).toInt(), 1);
        // The employments of "Склав" follow the executor.
        DataView *drawers = o.v("TtWorking");
        QCOMPARE(drawers->rowCount(), 1);
        e.takeExecutor(1);
        QCOMPARE(drawers->rowCount(), 0);
        e.takeExecutor(2);
        QCOMPARE(drawers->rowCount(), 1);
        QCOMPARE(drawers->value(s("People")).toString(), s("Коваленко Олена"));
        tax->setValue(s("Cust_TypeUser"), 3);
        tax->setValue(s("Cust_Firm"), 1);
        tax->setValue(s("Number"), QVariant());
        QVERIFY(!e.newLink(kToday));
        QCOMPARE(m_answers.texts(Prompter::Kind::Error), QStringList{TaxBlankTexts::Missing});
        tax->setValue(s("Number"), s("1"));
        QVERIFY(e.newLink(kToday));
        QCOMPARE(tax->value(s("Cust_Name")).toString(), s("ТОВ Явір"));
        QCOMPARE(e.payments()->rowCount(), 2); // the payments of the customer firm
        e.setLinkPayment(1);
        QVERIFY(!e.saveLink(QString()));
        QCOMPARE(m_answers.texts(Prompter::Kind::Error).last(), TaxBlankTexts::LinkMissing);
        QVERIFY(e.saveLink(kToday));
        QCOMPARE(tax->value(s("Summ")).toDouble(), 100.0);
        QVERIFY(e.newLink(kToday));
        e.setLinkPayment(2);
        QVERIFY(e.saveLink(s("20.03.2006")));
        QCOMPARE(tax->displayText(s("Summ")), s("350.50"));
        QCOMPARE(e.links()->value(s("ID_Payment")).toInt(), 2);
        QVERIFY(e.deleteLink());
        QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation).last(), TaxBlankTexts::DeleteLink + s("12 14.03.2006 ?"));
        QCOMPARE(e.links()->rowCount(), 1);
        QCOMPARE(tax->displayText(s("Summ")), s("350.50"));
        QVERIFY(e.save(kToday));
        QCOMPARE(o.one("SELECT Summ FROM TaxBlank").toDouble(), 350.5);
        QCOMPARE(o.one("SELECT Number FROM TaxBlank").toString(), s("1"));
        QCOMPARE(o.one("SELECT COUNT(*) FROM TaxBlankLnk").toInt(), 1);
        QCOMPARE(o.one("SELECT COUNT(*) FROM Payment").toInt(), 2);
    }

private:
    static QDateTime asDate(const QVariant &v)
    {
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime();
        const QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
        return dt.isValid() ? dt : QDateTime::fromString(v.toString(), Qt::ISODate);
    }
};

QTEST_MAIN(TstPaymentEditing)
#include "tst_paymentediting.moc"
