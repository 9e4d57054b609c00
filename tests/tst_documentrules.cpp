// The record rules of invoices, payment orders and tax invoices on a full
// database built from the scripts, on both backends: numbers, barcodes and
// defaults, the recalculation with its VAT, the audit entries, the payment
// links with their invoices, the tax invoices with their numbers and totals,
// the one-step commands, one transaction per operation (a server refusing a
// statement in the middle leaves the database as it was), and the
// transactions of the data layer.

#include "ViewFixture.h"

#include "app/AuditLog.h"
#include "base/Messages.h"
#include "app/Rights.h"
#include "data/Connection.h"
#include "data/Structure.h"
#include "documents/DocumentRules.h"
#include "documents/Kopecks.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

// Answers the questions OK or Cancel and notes every text.
class Answers : public Messages {
public:
    // The answer given to the next questions. init() replaces the whole object before each data
    // row, so a test that sets this to false does not affect the one after it.
    bool confirm = true;
    QStringList questions;
    QStringList errors;
    // Stands in for the dialogs, so no test waits for a user. Errors and other notices return
    // true; a question returns the prepared answer. The texts are kept because several tests
    // compare the exact wording or require that nothing was asked.
    bool message(Kind kind, const QString &text, const QString &) override
    {
        if (kind == Kind::Confirmation)
            questions << text;
        else if (kind == Kind::Error)
            errors << text;
        return kind != Kind::Confirmation || confirm;
    }
};

// The same midnight form as the values that the rules put into date fields, so the two can be
// compared directly.
QDateTime day(int y, int m, int d)
{
    return QDate(y, m, d).startOfDay();
}

QDateTime today()
{
    return QDate::currentDate().startOfDay();
}

// A value of the database read back as a date-time (the embedded database
// gives text).
QDateTime asDate(const QVariant &v)
{
    // PostgreSQL hands over a QDateTime, which is returned as it is. Text is tried with
    // milliseconds first and then without them. A NULL or unreadable value ends as an invalid
    // date-time, which equals none of the expected days.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    QDateTime dt = QDateTime::fromString(v.toString(), Qt::ISODateWithMs);
    return dt.isValid() ? dt : QDateTime::fromString(v.toString(), Qt::ISODate);
}

// The views of one workstation with its audit log and rules, all views open.
struct Office {
    // Opens all views at once, so rows written by f.exec() before this object exists are visible
    // at once, while later ones need a refresh, which go() does. The audit log is bound to the
    // same ViewSet before the views open.
    explicit Office(Fixture &fixture) : f(fixture), audit(*fixture.views)
    {
        f.openAll();
    }
    // Looks up the rules that belong to the fixture's views instead of making another set, so a
    // direct call and a post through a view work on the same object.
    DocumentRules &rules() const { return *DocumentRules::of(*f.views); }
    DataView *v(const char *name) const { return f.view(name); }
    // Counts audit entries of one action and one kind of document. Without a code it counts them
    // for all documents of that kind; with a code just for that one.
    int entries(int action, const QString &kind, const QVariant &code = QVariant())
    {
        if (code.isNull())
            return f.one(s("SELECT COUNT(*) FROM EventEdit WHERE ID_TypeEvent = ? AND TableName = ?"), {action, kind})
                .toInt();
        return f.one(s("SELECT COUNT(*) FROM EventEdit WHERE ID_TypeEvent = ? AND TableName = ? AND ID_Code = ?"),
                     {action, kind, code})
            .toInt();
    }
    int count(const QString &sql, const QVariantList &params = {}) { return f.one(sql, params).toInt(); }
    // Re-reads a list and makes the row of that key current.
    void go(const char *name, const char *key, const QVariant &value)
    {
        // The refresh is needed because the tests write rows behind the view's back. A missing key
        // ends the whole run through qFatal: going on would let a following remove() or a rule
        // work on some other row.
        DataView *view = v(name);
        view->refresh();
        if (!view->locate(s(key), value))
            qFatal("no row %s in %s", qPrintable(value.toString()), name);
    }
    // Writes the row by plain SQL, past the rules: no barcode, no entry number and no audit entry
    // come with it. Tests can therefore count the entries that their own operation makes. The date
    // is 05.03.2006 and the invoice is unpaid.
    int invoice(const QString &num, double sumFull = 0, int termin = 0)
    {
        f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Sum_Full, Termin, fPay) VALUES (?, ?, ?, ?, ?)"),
               {num, day(2006, 3, 5), sumFull, termin, false});
        return f.lastKey("Score", "ID_Score");
    }
    // Also past the rules. The default date 10.03.2006 is the one from which the tests count the
    // term: 30 days later is 09.04.2006.
    int payment(const QString &number, double summ, const QDateTime &date = day(2006, 3, 10))
    {
        f.exec(s("INSERT INTO Payment (Number, Summ, PaymentDate, ID_TypeUser, Firm_Name) VALUES (?, ?, ?, 3, 'ТОВ Явір')"),
               {number, summ, date});
        return f.lastKey("Payment", "ID_Payment");
    }
    // Links the current payment to an invoice through the link view.
    void link(int score)
    {
        // Works on the payment that is current in QbPayment, so go() has to place it first. The
        // post runs the link rules, which write the payment into the invoice. If it throws, the
        // new link stays in the view unsaved, as refusedStatementLeavesTheDatabase() checks.
        DataView *links = v("TbPaymentLnk");
        links->append();
        links->setValue(s("ID_Score"), score);
        links->post();
    }

    Fixture &f;
    AuditLog audit;
};

// Every row of the document tables and the audit log, as text.
QStringList contents(Fixture &f)
{
    // Two snapshots taken around an operation show whether anything at all was stored, the audit
    // log included. NULL and an empty string look the same in this text, so a change between those
    // two would not be seen.
    QStringList out;
    const struct {
        const char *table, *key;
    } tables[] = {{"Score", "ID_Score"},           {"ScoreLnk", "ID_ScoreLnk"}, {"ScoreObj", "ID_ScoreObj"},
                  {"Payment", "ID_Payment"},       {"PaymentLnk", "ID_PaymentLnk"}, {"TaxBlank", "ID_TaxBlank"},
                  {"TaxBlankLnk", "ID_TaxBlankLnk"}, {"EventEdit", "ID_EventEdit"}};
    for (const auto &t : tables) {
        // Ordering by the key makes two snapshots comparable, since without it a server may return
        // the same rows in another order.
        QSqlQuery q = execQuery(f.engine, QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(s(t.table), s(t.key)));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < q.record().count(); ++i)
                row << q.value(i).toString();
            out << s(t.table) + u':' + row.join(u'|');
        }
    }
    return out;
}

Rights allRights()
{
    // Sets the three editing rights that the one-step commands are called with. A plain Rights()
    // is the opposite case: with it nCreatePayment() refuses.
    Rights r;
    r.fEditScore = r.fEditPayment = r.fEditTaxBlank = true;
    return r;
}

// One data row per backend for each case.
void caseRow(const char *name, const std::function<void(QTestData &)> &values)
{
    // The backend is streamed first, so a data function using this helper must declare its
    // "backend" column before all others; the values that follow fill the rest in order. One call
    // makes two rows, such as "41 sqlite" and "41 postgres".
    for (const char *b : {"sqlite", "postgres"}) {
        QTestData &row = QTest::newRow(qPrintable(s(name) + u' ' + s(b))) << s(b);
        values(row);
    }
}

} // namespace

class TstDocumentRules : public QObject {
    Q_OBJECT

    Answers m_answers;

private slots:
    // The program's messages go to this object for the whole run. The pointer is taken back in
    // cleanupTestCase(), before the member is destroyed.
    void initTestCase() { Messages::install(&m_answers); }
    void cleanupTestCase() { Messages::install(nullptr); }
    // Runs before each data row, so questions and errors start empty and the answer is OK again.
    void init() { m_answers = Answers(); }

    // ---- exact kopecks -----------------------------------------------------------

    void kopecks_data()
    {
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QString>("sum");
        QTest::addColumn<qint64>("vat");
        // VAT is 20 % of the total, counted in whole kopecks: 10.25 gives 2.05, that is 205.
        QTest::newRow("10.00 + 0.25") << QStringList{s("10"), s("0.25")} << s("10.25") << qint64(205);
        // A tie goes to the even kopeck: 20 % of 0.125 is 2.5 kopecks and becomes 2, while 0.375
        // gives 7.5 and becomes 8. Rounding halves upwards would turn the first into 3, which is
        // why both rows are needed.
        QTest::newRow("2.5 kopecks to 2") << QStringList{s("0.125")} << s("0.125") << qint64(2);
        QTest::newRow("7.5 kopecks to 8") << QStringList{s("0.375")} << s("0.375") << qint64(8);
        // In binary floating point 0.1 + 0.2 is not 0.3. The total must still read as exactly 0.3,
        // so the amounts have to be added as decimals.
        QTest::newRow("0.1 + 0.2") << QStringList{s("0.1"), s("0.2")} << s("0.3") << qint64(6);
        // The tie rule holds below zero too: -2.5 kopecks become -2.
        QTest::newRow("negative tie") << QStringList{s("-0.125")} << s("-0.125") << qint64(-2);
        QTest::newRow("nothing") << QStringList{} << s("0") << qint64(0);
    }
    void kopecks()
    {
        QFETCH(QStringList, amounts);
        QFETCH(QString, sum);
        QFETCH(qint64, vat);
        // Starts at zero, which the row without amounts relies on. Each amount passes through a
        // double, as values from a view do, and must come out as the decimal that was written.
        Decimal total;
        for (const QString &a : amounts)
            total += Decimal::fromDouble(a.toDouble());
        QCOMPARE(total.toString(), sum);
        QCOMPARE(total.percentKopecks(20), vat);
        // Compared with == because QCOMPARE allows doubles a small difference, and that difference
        // is what this test must not accept.
        QVERIFY(total.toDouble() == sum.toDouble());
        QCOMPARE((Decimal::fromDouble(12.5) * Decimal::fromDouble(3)).toString(), s("37.5"));
        QCOMPARE(Decimal::fromKopecks(1230).toDouble(), 12.3);
    }

    // ---- invoices ------------------------------------------------------------------

    void firstInvoiceOfAnEmptyTable_data() { TestDatabase::backendRows(); }
    void firstInvoiceOfAnEmptyTable()
    {
        FIXTURE(f);
        Office o(f);
        DataView *score = o.v("QbScore");
        // In an empty table there is no invoice to copy from, so the new row gets its number
        // 101/1/3 and customer kind 3 right away. With invoices present the number stays empty
        // until the save, as numbersAtTheFirstSave() shows.
        score->append();
        QCOMPARE(score->value(s("Score_Num")).toString(), s("101/1/3"));
        QCOMPARE(score->value(s("Agreement_Num")).toString(), s("101/1/3"));
        QCOMPARE(score->value(s("Cust_TypeUser")).toInt(), 3);
        QCOMPARE(score->value(s("Score_Date")).toDateTime(), today());
        QCOMPARE(score->value(s("Agreement_Date")).toDateTime(), today());
        QVERIFY(!score->isNull(s("Created")));
        // Set after the number was given, so the number keeps its last part 3 and just the barcode
        // takes up the subdivision: 3500517000000001 carries the 5 and ends in the first count, 1.
        score->setValue(s("ID_ScoreStamp"), 5);
        score->post();
        const QVariant id = score->value(s("ID_Score"));
        // The act number is filled at the save from the invoice number; the values below are read
        // from the database and not from the view.
        QCOMPARE(f.one(s("SELECT Akt_Num FROM Score WHERE ID_Score = ?"), {id}).toString(), s("101/1/3"));
        QCOMPARE(f.one(s("SELECT Number FROM Score WHERE ID_Score = ?"), {id}).toInt(), 1);
        QCOMPARE(f.one(s("SELECT Barcode FROM Score WHERE ID_Score = ?"), {id}).toString(), s("3500517000000001"));
        QVERIFY(!f.one(s("SELECT Edited FROM Score WHERE ID_Score = ?"), {id}).isNull());
        QCOMPARE(o.entries(AuditLog::Created, AuditLog::score(), id), 1);
    }

    void numbersAtTheFirstSave_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QStringList>("stored"); // invoices already there
        QTest::addColumn<int>("stamp");
        QTest::addColumn<QString>("typedNum");
        QTest::addColumn<int>("typedNumber");
        QTest::addColumn<QString>("num");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("barcode");
        // The stored key 41 makes the middle part of the next number 42, and its entry number 3
        // makes the next one 4. With subdivision 7 the invoice becomes 101/42/7.
        const QString key41 = s("INSERT INTO Score (ID_Score, Score_Num, Number) VALUES (41, 'x', 3)");
        const auto stored = [](const char *barcode, int number) {
            return QStringLiteral("INSERT INTO Score (Score_Num, Number, Barcode) VALUES ('y', %1, '%2')")
                .arg(number)
                .arg(s(barcode));
        };
        caseRow("101/42/7", [&](QTestData &r) {
            r << QStringList{key41} << 7 << QString() << 0 << s("101/42/7") << 4 << s("3500717000000001");
        });
        // A typed entry number is kept even when another invoice already has it: the stored row
        // has 3 as well.
        caseRow("typed entry number kept", [&](QTestData &r) {
            r << QStringList{key41} << 7 << QString() << 3 << s("101/42/7") << 3 << s("3500717000000001");
        });
        // A typed invoice number replaces the computed one in all three places: invoice, agreement
        // and act. The entry number and the barcode are still computed.
        caseRow("typed invoice number kept", [&](QTestData &r) {
            r << QStringList{key41} << 7 << s("А-15") << 0 << s("А-15") << 4 << s("3500717000000001");
        });
        // Barcodes ending in 1 and 2 exist for subdivision 1, so the next ends in 3. The entry
        // number goes from 2 to 3 on its own count.
        caseRow("same subdivision", [&](QTestData &r) {
            r << QStringList{stored("3500117000000001", 1), stored("3500117000000002", 2)} << 1 << s("Р-1") << 0
              << s("Р-1") << 3 << s("3500117000000003");
        });
        // The two counts part here: subdivision 2 has no barcode yet and starts at 1, while the
        // entry number runs on over all subdivisions to 3.
        caseRow("another subdivision", [&](QTestData &r) {
            r << QStringList{stored("3500117000000001", 1), stored("3500117000000002", 2)} << 2 << s("Р-1") << 0
              << s("Р-1") << 3 << s("3500217000000001");
        });
        // Neither stored barcode may count for subdivision 1: the first belongs to subdivision 2,
        // and the second begins alike but is one digit shorter. The new one therefore ends in 1,
        // not in 10 or 6.
        caseRow("neighbouring codes ignored", [&](QTestData &r) {
            r << QStringList{stored("3500217000000009", 1), stored("350011700000005", 2)} << 1 << s("Р-1") << 0
              << s("Р-1") << 3 << s("3500117000000001");
        });
    }
    void numbersAtTheFirstSave()
    {
        QFETCH(QStringList, stored);
        QFETCH(int, stamp);
        QFETCH(QString, typedNum);
        QFETCH(int, typedNumber);
        QFETCH(QString, num);
        QFETCH(int, number);
        QFETCH(QString, barcode);
        FIXTURE(f);
        // Stored before the office opens the views, so the defaults of the new row already see
        // them.
        for (const QString &sql : stored)
            f.exec(sql);
        Office o(f);
        DataView *score = o.v("QbScore");
        score->append();
        // With other invoices present the number waits for the subdivision, which forms its last
        // part, and is given at the post.
        QVERIFY(score->isNull(s("Score_Num")));
        score->setValue(s("ID_ScoreStamp"), stamp);
        // An empty text and a zero in the data row mean "not typed". The field is then left
        // untouched, because setting it would count as the user's input.
        if (!typedNum.isEmpty())
            score->setValue(s("Score_Num"), typedNum);
        if (typedNumber)
            score->setValue(s("Number"), typedNumber);
        score->post();
        const QVariant id = score->value(s("ID_Score"));
        // Reads the stored row, so the comparison does not depend on the view having taken over
        // the computed values.
        const auto stored1 = [&](const char *field) {
            return f.one(QStringLiteral("SELECT %1 FROM Score WHERE ID_Score = ?").arg(s(field)), {id});
        };
        QCOMPARE(stored1("Score_Num").toString(), num);
        QCOMPARE(stored1("Agreement_Num").toString(), num);
        QCOMPARE(stored1("Akt_Num").toString(), num);
        QCOMPARE(stored1("Number").toInt(), number);
        QCOMPARE(stored1("Barcode").toString(), barcode);
    }

    void newInvoiceCopiesTheLastOne_data() { TestDatabase::backendRows(); }
    void newInvoiceCopiesTheLastOne()
    {
        FIXTURE(f);
        // The fields fall into two groups: what repeats from invoice to invoice (office, people,
        // customer kind, term, subdivision) and what belongs to this one (numbers, customer, sums,
        // paid mark). Distinct numbers in the copied fields show a mix-up of two of them.
        f.exec(s("INSERT INTO Score (Score_Num, Admin_Firm, Admin_People, Reg_Firm, Reg_People, Reg_Writeing, "
                 "Cust_TypeUser, Cust_Firm, Cust_Name, Termin, ID_ScoreStamp, Summ, fPay, Number) "
                 "VALUES ('101/1/4', 3, 4, 5, 6, 7, 1, 9, 'Клієнт', 30, 4, 100, ?, 12)"),
               {true});
        Office o(f);
        DataView *score = o.v("QbScore");
        score->append();
        const QList<QPair<const char *, int>> copied = {{"Admin_Firm", 3}, {"Admin_People", 4}, {"Reg_Firm", 5},
                                                        {"Reg_People", 6}, {"Reg_Writeing", 7}, {"Cust_TypeUser", 1},
                                                        {"Termin", 30},    {"ID_ScoreStamp", 4}};
        for (const auto &c : copied)
            QCOMPARE(score->value(s(c.first)).toInt(), c.second);
        // These must be empty in the new row even though most have a value in the last invoice; a
        // copied customer, sum or paid mark would give the new invoice false data.
        for (const char *field : {"Score_Num", "Agreement_Num", "Cust_Firm", "Cust_Name", "Summ", "fPay", "Number",
                                  "Admin_BankScore"})
            QVERIFY2(score->isNull(s(field)), field);
        QCOMPARE(score->value(s("Score_Date")).toDateTime(), today());
    }

    // Two workstations save a new invoice of one subdivision at the same
    // moment: both compute the same numbers, the second save is refused by
    // the barcode's unique index, its row stays in edit with its input, and
    // the next save computes fresh numbers. Nothing stored changes.
    void barcodesAreUnique_data() { TestDatabase::backendRows(); }
    void barcodesAreUnique()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Score (Barcode) VALUES ('3500117000000001')"));
        // A unique index on both backends takes NULL values as different from one another, so
        // invoices without a barcode can stand side by side. Just the repeated real barcode below
        // is refused.
        f.exec(s("INSERT INTO Score (Barcode) VALUES (NULL)"));
        f.exec(s("INSERT INTO Score (Barcode) VALUES (NULL)"));
        QVERIFY_THROWS_EXCEPTION(DbError, f.exec(s("INSERT INTO Score (Barcode) VALUES ('3500117000000001')")));
    }

    // A database made before the index gets it at the next start; one whose
    // invoices already share a barcode starts without it and keeps them.
    void barcodeIndexOfAnOlderDatabase_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("duplicates");
        caseRow("without duplicates", [](QTestData &r) { r << false; });
        caseRow("with duplicates", [](QTestData &r) { r << true; });
    }
    void barcodeIndexOfAnOlderDatabase()
    {
        QFETCH(QString, backend);
        QFETCH(bool, duplicates);
        // The database is built by hand here, without FIXTURE, because the test has to start the
        // structure twice and change the tables in between.
        TestDatabase db(backend);
        if (db.skipped())
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        QTemporaryDir work;
        // The structure is given the temporary folder as its place of work, and the link makes the
        // real scripts appear there under Sql.
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), work.filePath(s("Sql")));
        Connection connection;
        connection.open(db.settings());
        QStringList steps;
        Structure structure(connection, work.path(), [&](const QString &step) { steps << step; });
        const Structure::OpenTable nothing = [](const QString &) {};
        QVERIFY(structure.openDm2(s("2.0.0.0"), nothing));
        QVERIFY(structure.openDm1(nothing));
        const QSqlDatabase engine = connection.engine();
        // Dropping the index turns the fresh database into one made before the index existed. The
        // rows are inserted after that, as the duplicate could not be stored while it stood.
        execQuery(engine, s("DROP INDEX SE_Score_Barcode"));
        execQuery(engine, s("INSERT INTO Score (Barcode) VALUES ('3500117000000001')"));
        if (duplicates)
            execQuery(engine, s("INSERT INTO Score (Barcode) VALUES ('3500117000000001')"));
        // Emptied so that the check below sees the messages of the second start alone.
        steps.clear();
        // The second start runs over the existing tables and gets a higher version than the first.
        // It has to succeed in both rows, with and without duplicates.
        QVERIFY(structure.openDm2(s("2.0.0.6"), nothing));
        QVERIFY(structure.openDm1(nothing));
        const QString warning = s("Штрих-коди рахунків повторюються: унікальний індекс SE_Score_Barcode не створено");
        // The warning must come exactly when there are duplicates: missing it would hide that the
        // index was not made, and showing it otherwise would be a false alarm.
        QCOMPARE(steps.contains(warning), duplicates);
        if (duplicates) {
            // Both invoices with the shared barcode are still there; the start may not delete or
            // change either to get its index.
            QSqlQuery q = execQuery(engine, s("SELECT COUNT(*) FROM Score WHERE Barcode = '3500117000000001'"));
            q.next();
            QCOMPARE(q.value(0).toInt(), 2);
        } else {
            // Refusing a second equal barcode shows that the index is really in place, not just
            // that no warning came.
            QVERIFY_THROWS_EXCEPTION(DbError, execQuery(engine, s("INSERT INTO Score (Barcode) VALUES ('3500117000000001')")));
        }
        connection.close();
    }

    void auditOnlyForRealChanges_data() { TestDatabase::backendRows(); }
    void auditOnlyForRealChanges()
    {
        FIXTURE(f);
        Office o(f);
        DataView *score = o.v("QbScore");
        score->append();
        score->setValue(s("Cust_Name"), s("Петренко"));
        score->post();
        const QVariant id = score->value(s("ID_Score"));
        // the printed mark alone
        score->edit();
        score->setValue(s("Flag"), s("ь"));
        score->post();
        QCOMPARE(o.entries(AuditLog::Created, AuditLog::score(), id), 1);
        QCOMPARE(o.entries(AuditLog::Changed, AuditLog::score(), id), 0);
        // a real change
        score->edit();
        score->setValue(s("Note"), s("змінено"));
        score->post();
        QCOMPARE(o.entries(AuditLog::Changed, AuditLog::score(), id), 1);

        DataView *payment = o.v("QbPayment");
        payment->append();
        QCOMPARE(payment->value(s("ID_TypePayment")).toInt(), 0);
        QCOMPARE(payment->value(s("ID_TypeUser")).toInt(), 3);
        QCOMPARE(payment->value(s("PaymentDate")).toDateTime(), today());
        payment->setValue(s("Number"), s("15"));
        payment->post();
        const QVariant pid = payment->value(s("ID_Payment"));
        // An edit without input still renews Edited at the post. That field by itself may not make
        // an entry, or opening and saving a payment would fill the log.
        payment->edit();
        payment->post(); // only Edited changes
        QCOMPARE(o.entries(AuditLog::Changed, AuditLog::payment(), pid), 0);
        payment->edit();
        payment->setValue(s("Number"), s("16"));
        payment->post();
        QCOMPARE(o.entries(AuditLog::Created, AuditLog::payment(), pid), 1);
        QCOMPARE(o.entries(AuditLog::Changed, AuditLog::payment(), pid), 1);
        // The audit log reports its failures as error messages, so an empty list means that the
        // entries were saved without trouble.
        QVERIFY(m_answers.errors.isEmpty());
    }

    // ---- service lines and the recalculation -----------------------------------------

    void priceCode_data()
    {
        QTest::addColumn<QVariant>("price");
        QTest::addColumn<QVariant>("region");
        QTest::addColumn<QVariant>("stamp");
        QTest::addColumn<QString>("scoreNum");
        QTest::addColumn<QVariant>("number");
        QTest::addColumn<QVariant>("typePay");
        QTest::addColumn<QString>("code");
        const QVariant none;
        // The parts are padded with zeros: price 5 to 005, region 7 to 07, subdivision 3 to 03,
        // and the middle part of 101/57/3 to 000057. Payment type 1 ends the code with 01 and «Ф».
        QTest::newRow("example") << QVariant(5) << QVariant(7) << QVariant(3) << s("101/57/3") << QVariant(9)
                                 << QVariant(1) << s("005,07,03,000057,01,\"Ф\"");
        // Without a region the subdivision stands in its place, so 12 appears twice. The blanks
        // around the 4 are dropped before padding, and payment type 3 gives 02 and «Ю».
        QTest::newRow("no region") << QVariant(105) << none << QVariant(12) << s("101/ 4 /12") << none << QVariant(3)
                                   << s("105,12,12,000004,02,\"Ю\"");
        // А-15 has no middle part between slashes, so the entry number 42 is used instead and
        // becomes 000042. Type 2 still counts with «Ф».
        QTest::newRow("two-digit region, entry number") << QVariant(7) << QVariant(26) << QVariant(1) << s("А-15")
                                                        << QVariant(42) << QVariant(2) << s("007,26,01,000042,01,\"Ф\"");
        // Padding does not cut: a middle part of seven digits stays whole. A missing subdivision
        // becomes 00, and a missing payment type is treated like type 1.
        QTest::newRow("long middle part") << QVariant(7) << QVariant(1) << none << s("101/1234567/1") << QVariant(1)
                                          << none << s("007,01,00,1234567,01,\"Ф\"");
    }
    void priceCode()
    {
        QFETCH(QVariant, price);
        QFETCH(QVariant, region);
        QFETCH(QVariant, stamp);
        QFETCH(QString, scoreNum);
        QFETCH(QVariant, number);
        QFETCH(QVariant, typePay);
        QFETCH(QString, code);
        QCOMPARE(DocumentRules::PriceCode(price, region, stamp, scoreNum, number, typePay), code);
    }

    void recalcScore_data()
    {
        QTest::addColumn<QString>("backend");
        // Four numbers separated by single blanks; recalcScore() splits them again, so "7 3 12.5
        // 0" means service 7, quantity 3, price 12.5 and tax type 0.
        QTest::addColumn<QStringList>("lines"); // "ID_Price Kol Cena ID_TypeTax"
        QTest::addColumn<double>("summ");
        QTest::addColumn<double>("pdv");
        QTest::addColumn<double>("full");
        QTest::addColumn<double>("firstLine");
        // The line has no price of its own, so 7.5 comes from the price list: 2 × 7.5 = 15, VAT 3,
        // in all 18.
        caseRow("Cena 0 takes the price list's", [](QTestData &r) {
            r << QStringList{s("5 2 0 0")} << 15.0 << 3.0 << 18.0 << 15.0;
        });
        caseRow("12.5 x 3", [](QTestData &r) { r << QStringList{s("7 3 12.5 0")} << 37.5 << 7.5 << 45.0 << 37.5; });
        // The lines are read in the order of the service codes, so the expected first line is
        // service 5 with 0.25. Together 10.25 with VAT 2.05 makes 12.3.
        caseRow("10.00 + 0.25", [](QTestData &r) {
            r << QStringList{s("5 1 0.25 0"), s("7 1 10 0")} << 10.25 << 2.05 << 12.3 << 0.25;
        });
        // The sum itself keeps its half kopeck and just the VAT is rounded: 2.5 kopecks become
        // 0.02, so the full sum is 0.145. The next row takes the other tie, 7.5 to 0.08, giving
        // 0.455.
        caseRow("2.5 kopecks", [](QTestData &r) { r << QStringList{s("7 1 0.125 0")} << 0.125 << 0.02 << 0.145 << 0.125; });
        caseRow("7.5 kopecks", [](QTestData &r) { r << QStringList{s("7 3 0.125 0")} << 0.375 << 0.08 << 0.455 << 0.375; });
        // All four lines count in the sum, 10 + 100 + 50 + 25 = 185, but VAT is taken from the 10
        // with tax type 0 alone: 2.0, in all 187.
        caseRow("kinds 1 to 3 bear no VAT", [](QTestData &r) {
            r << QStringList{s("5 1 10 0"), s("7 1 100 1"), s("7 1 50 2"), s("7 1 25 3")} << 185.0 << 2.0 << 187.0
              << 10.0;
        });
        // Service 999 is in no price list. The line's own copy of the price, 4, steps in: 2 × 4 =
        // 8, VAT 1.6, in all 9.6.
        caseRow("a missing price keeps the line's copies", [](QTestData &r) {
            r << QStringList{s("999 2 0 0")} << 8.0 << 1.6 << 9.6 << 8.0;
        });
    }
    void recalcScore()
    {
        QFETCH(QStringList, lines);
        QFETCH(double, summ);
        QFETCH(double, pdv);
        QFETCH(double, full);
        QFETCH(double, firstLine);
        FIXTURE(f);
        // Region 7 of the registering firm, subdivision 3 and number 101/57/3 of the invoice are
        // the parts of the code 005,07,03,000057 expected below.
        f.exec(s("INSERT INTO Firm (Name_Who, ID_Region) VALUES ('Реєстратор', 7)"));
        const int firm = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO PriceList (Name) VALUES ('Збірник')"));
        const int list = f.lastKey("PriceList", "ID_PriceList");
        f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Unit, Cena) VALUES (5, ?, 'Зйомка', 'га', 7.5)"), {list});
        f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Unit, Cena) VALUES (7, ?, 'Межі', 'шт', 10)"), {list});
        f.exec(s("INSERT INTO Score (Score_Num, Reg_Firm, ID_ScoreStamp, Number) VALUES ('101/57/3', ?, 3, 9)"), {firm});
        const int score = f.lastKey("Score", "ID_Score");
        for (const QString &line : lines) {
            const QStringList p = line.split(u' ');
            // The copies 'старе', 'од.' and 4 differ from the price list on purpose: a
            // recalculation must replace them for a known service and leave them for a missing
            // one.
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Cena, ID_TypeTax, ID_TypePay, "
                     "Price_Name, Price_Unit, Price_Cena) VALUES (?, ?, ?, ?, ?, ?, 1, 'старе', 'од.', 4)"),
                   {score, list, p[0].toInt(), p[1].toDouble(), p[2].toDouble(), p[3].toInt()});
        }
        Office o(f);
        o.go("QbScore", "ID_Score", score);
        // Works on the current invoice. The lines are stored by the call, but the totals are just
        // set in the invoice, which is left in edit; the post below is what saves them.
        o.rules().RecalcScore();
        DataView *invoice = o.v("QbScore");
        QCOMPARE(invoice->state(), DataView::State::Edit);
        // Exact equality is meant: a result off by a floating-point remainder would pass QCOMPARE
        // but must not be stored as a sum of money.
        QVERIFY2(invoice->value(s("Summ")).toDouble() == summ, qPrintable(invoice->value(s("Summ")).toString()));
        QVERIFY2(invoice->value(s("Sum_PDV")).toDouble() == pdv, qPrintable(invoice->value(s("Sum_PDV")).toString()));
        QVERIFY2(invoice->value(s("Sum_Full")).toDouble() == full, qPrintable(invoice->value(s("Sum_Full")).toString()));
        invoice->post();
        QVERIFY(f.one(s("SELECT Sum_PDV FROM Score WHERE ID_Score = ?"), {score}).toDouble() == pdv);
        // the first line in the order of the services
        QSqlQuery q = execQuery(f.engine,
                                s("SELECT Summ, Price_Code, Price_Name, Price_Unit, Price_Cena, ID_Price FROM ScoreLnk "
                                  "WHERE ID_Score = ? ORDER BY ID_Price, ID_ScoreLnk"),
                                {score});
        QVERIFY(q.next());
        QVERIFY2(q.value(0).toDouble() == firstLine, qPrintable(q.value(0).toString()));
        const int price = q.value(5).toInt();
        // A known service takes its code, name, unit and price afresh from the price list, even
        // when the line charges another price, as in the row with 0.25.
        if (price == 5) {
            QCOMPARE(q.value(1).toString(), s("005,07,03,000057,01,\"Ф\""));
            QCOMPARE(q.value(2).toString(), s("Зйомка"));
            QCOMPARE(q.value(3).toString(), s("га"));
            QCOMPARE(q.value(4).toDouble(), 7.5);
        } else if (price == 999) {
            // Without a price there is nothing to build the code from, so it stays NULL, and the
            // old name and price remain.
            QVERIFY(q.value(1).isNull());
            QCOMPARE(q.value(2).toString(), s("старе"));
            QCOMPARE(q.value(4).toDouble(), 4.0);
        }
        // the visible lines show the recalculated sums
        QCOMPARE(o.v("TbScoreLnk")->rowCount(), lines.size());
        // The recalculated sums were written to the database, so the list that the user sees has
        // to be re-read for them to show.
        o.v("TbScoreLnk")->first();
        QVERIFY(o.v("TbScoreLnk")->value(s("Summ")).toDouble() == firstLine);
    }

    void deletingTheLastLineKeepsTheTotals_data() { TestDatabase::backendRows(); }
    void deletingTheLastLineKeepsTheTotals()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Score (Score_Num, Summ, Sum_PDV, Sum_Full) VALUES ('101/1/1', 10, 2, 12)"));
        const int score = f.lastKey("Score", "ID_Score");
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Cena) VALUES (?, 1, 5, 1, 10)"), {score});
        Office o(f);
        o.go("QbScore", "ID_Score", score);
        // Leaves the invoice without a line. The recalculation then has nothing to add up and must
        // keep 10, 2 and 12 instead of writing zeros.
        o.v("TbScoreLnk")->remove();
        o.rules().RecalcScore();
        DataView *invoice = o.v("QbScore");
        QCOMPARE(invoice->value(s("Summ")).toDouble(), 10.0);
        QCOMPARE(invoice->value(s("Sum_PDV")).toDouble(), 2.0);
        QCOMPARE(invoice->value(s("Sum_Full")).toDouble(), 12.0);
    }

    void newLineAndPlot_data() { TestDatabase::backendRows(); }
    void newLineAndPlot()
    {
        FIXTURE(f);
        Office o(f);
        const int score = o.invoice(s("101/1/1"));
        // This line belongs to an invoice that is not there and has the greatest price list, 8. It
        // must not be offered for the first invoice, whose own lines use 3 and 4; it counts just
        // for an invoice without lines.
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price) VALUES (99, 8, 1)"));
        // List 3 goes with service 9 and list 4 with service 2. The greatest service code decides,
        // not the greatest list, so the default has to be 3.
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price) VALUES (?, 3, 9)"), {score});
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price) VALUES (?, 4, 2)"), {score});
        o.go("QbScore", "ID_Score", score);
        DataView *lines = o.v("TbScoreLnk");
        // The line list follows the current invoice, so the new line belongs to it and the count
        // after the post is 2 + 1 = 3.
        lines->append();
        QCOMPARE(lines->value(s("ID_TypeTax")).toInt(), 0);
        QCOMPARE(lines->value(s("ID_TypePay")).toInt(), 1);
        QCOMPARE(lines->value(s("Kol")).toDouble(), 1.0);
        QCOMPARE(lines->value(s("ID_PriceList")).toInt(), 3); // the invoice's line of the greatest code
        lines->setValue(s("ID_Price"), 10);
        lines->post();
        QCOMPARE(lines->rowCount(), 3);
        QVERIFY(!f.one(s("SELECT Edited FROM ScoreLnk WHERE ID_Price = 10")).isNull());

        // an invoice without lines takes the greatest price list of any line
        const int empty = o.invoice(s("101/2/1"));
        o.go("QbScore", "ID_Score", empty);
        lines->append();
        QCOMPARE(lines->value(s("ID_PriceList")).toInt(), 8);
        // The trial line is dropped before the plots are tested, so it is not stored with them.
        lines->cancel();

        DataView *plots = o.v("TbScoreObj");
        plots->append();
        QCOMPARE(plots->value(s("ID_TypeUser")).toInt(), 1);
        QVERIFY(!plots->isNull(s("Created")));
        plots->setValue(s("NameUser"), s("Власник"));
        plots->post();
        QCOMPARE(plots->rowCount(), 1);
    }

    void derivedFields_data() { TestDatabase::backendRows(); }
    void derivedFields()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Firm (Name_Who) VALUES ('Реєстратор повна назва')"));
        const int firm = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO People (Family) VALUES ('Петренко Петро')"));
        const int person = f.lastKey("People", "ID_People");
        Office o(f);
        DataView *score = o.v("QbScore");
        score->append();
        score->setValue(s("Reg_Firm"), firm);
        score->setValue(s("Cust_TypeUser"), 1);
        score->setValue(s("Cust_People"), person);
        // Thirty digits each make the list text 111 characters long, so the cut to 100 is really
        // tested.
        score->setValue(s("Score_Num"), QString(30, u'1'));
        score->setValue(s("Agreement_Num"), QString(30, u'2'));
        score->setValue(s("Score_Date"), day(2006, 3, 5));
        score->setValue(s("Agreement_Date"), day(2006, 3, 6));
        score->setValue(s("Payment_Date"), day(2006, 3, 10));
        // No full sum was set in this invoice; the payment date and this sum are enough for the
        // paid mark checked below.
        score->setValue(s("Payment_Sum"), 5.0);
        score->setValue(s("Termin"), 30);
        score->setValue(s("Akt_Date"), day(2006, 4, 1));
        // Blanks around the act number do not matter: together with its date it completes the
        // invoice.
        score->setValue(s("Akt_Num"), s(" 7 "));
        // Called directly, before any post, so the derived fields can be checked in the row that
        // is still being edited.
        o.rules().ScoreDerivedFields();
        QCOMPARE(score->value(s("Reg_Name")).toString(), s("Реєстратор повна назва"));
        QCOMPARE(score->value(s("Cust_Name")).toString(), s("Петренко Петро"));
        // The term counts from the payment and not from the invoice: 10.03.2006 plus 30 days is
        // 09.04.2006.
        QCOMPARE(score->value(s("Termin_Date")).toDateTime(), day(2006, 4, 9));
        const QString list = s("Рахунок № ") + QString(30, u'1') + s(" від 05.03.2006 - угода № ") + QString(30, u'2')
            + s(" від 06.03.2006");
        QCOMPARE(score->value(s("ListName")).toString(), list.left(100));
        QVERIFY(score->value(s("fPay")).toBool());
        QVERIFY(score->value(s("fComplite")).toBool());
        // a firm customer that is not found keeps the name
        score->setValue(s("Cust_TypeUser"), 3);
        // No firm has this key. The earlier name must stay, because an empty one would wipe what
        // the user sees as the customer.
        score->setValue(s("Cust_Firm"), 999);
        o.rules().ScoreDerivedFields();
        QCOMPARE(score->value(s("Cust_Name")).toString(), s("Петренко Петро"));
        score->post();
    }

    // Dates the database holds as empty are empty to the rules: an act
    // number without its date does not complete the invoice, and an empty
    // term date is filled from the payment date.
    void derivedFieldsOfAStoredInvoice_data() { TestDatabase::backendRows(); }
    void derivedFieldsOfAStoredInvoice()
    {
        FIXTURE(f);
        Office o(f);
        const int score = o.invoice(s("101/1/1"), 100, 30);
        // Written by SQL and re-read, so the fields come back as the NULLs of the database and not
        // as values set in the view. The rules may see them differently, and that difference is
        // tested here.
        f.exec(s("UPDATE Score SET Akt_Num = '7', Akt_Date = NULL, Termin_Date = NULL, Payment_Date = ? "
                 "WHERE ID_Score = ?"),
               {day(2006, 3, 10), score});
        o.go("QbScore", "ID_Score", score);
        DataView *invoices = o.v("QbScore");
        QVERIFY(invoices->value(s("Akt_Date")).isNull());
        QVERIFY(invoices->value(s("Termin_Date")).isNull());
        o.rules().ScoreDerivedFields();
        QVERIFY(!invoices->value(s("fComplite")).toBool());
        QCOMPARE(invoices->value(s("Termin_Date")).toDateTime(), day(2006, 4, 9));
        invoices->post();
        QCOMPARE(f.one(s("SELECT fComplite FROM Score WHERE ID_Score = ?"), {score}).toBool(), false);
        // The post must not turn the missing act date into some real one.
        QVERIFY(invoices->value(s("Akt_Date")).isNull());
    }

    void deletingAnInvoice_data() { TestDatabase::backendRows(); }
    void deletingAnInvoice()
    {
        FIXTURE(f);
        Office o(f);
        const int score = o.invoice(s("101/1/1"));
        const int other = o.invoice(s("101/2/1"));
        // The first invoice gets two lines and two plots, the other one of each. Deleting must
        // take both of the first and leave the other's alone.
        for (int k : {score, score, other}) {
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price) VALUES (?, 1, 5)"), {k});
            f.exec(s("INSERT INTO ScoreObj (ID_Score, NameUser) VALUES (?, 'В')"), {k});
        }
        const int payment = o.payment(s("1"), 10);
        f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, ?)"), {payment, score});
        o.go("QbScore", "ID_Score", score);
        // Both detail lists are left in awkward places, one on its last row and the other with a
        // new plot not yet saved. The deletion has to take all rows by the invoice's key and not
        // from where the lists stand.
        o.v("TbScoreLnk")->last(); // wherever the detail views stand
        o.v("TbScoreObj")->append();
        o.v("QbScore")->remove();
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM Score WHERE ID_Score = ?"), {score}), 0);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM ScoreLnk WHERE ID_Score = ?"), {score}), 0);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM ScoreObj WHERE ID_Score = ?"), {score}), 0);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM ScoreLnk WHERE ID_Score = ?"), {other}), 1);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM ScoreObj WHERE ID_Score = ?"), {other}), 1);
        // The payment link outlives the invoice: a deletion from this side takes lines and plots
        // but not the links.
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM PaymentLnk WHERE ID_Score = ?"), {score}), 1);
        QCOMPARE(o.entries(AuditLog::Deleted, AuditLog::score(), score), 1);
        // The note is made of number, date and customer name. This invoice has no customer, so the
        // text ends after the last separator.
        QCOMPARE(f.one(s("SELECT Note FROM EventEdit WHERE ID_TypeEvent = 3")).toString(), s("101/1/1 | 05.03.2006 | "));
    }

    // ---- payment orders ----------------------------------------------------------------

    void linkWritesThePayment_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<double>("paid");
        QTest::addColumn<double>("paymentSum");
        QTest::addColumn<bool>("fPay");
        // Less than the full sum is recorded as it is, and the invoice stays unpaid.
        caseRow("600 of 1 000", [](QTestData &r) { r << 600.0 << 600.0 << false; });
        caseRow("1 000 of 1 000", [](QTestData &r) { r << 1000.0 << 1000.0 << true; });
        // The figure written to the invoice is capped at its full sum: from 1500 paid, 1000 is
        // recorded.
        caseRow("1 500 of 1 000", [](QTestData &r) { r << 1500.0 << 1000.0 << true; });
    }
    void linkWritesThePayment()
    {
        QFETCH(double, paid);
        QFETCH(double, paymentSum);
        QFETCH(bool, fPay);
        FIXTURE(f);
        Office o(f);
        const int score = o.invoice(s("101/1/1"), 1000, 30);
        const int payment = o.payment(s("7"), paid, day(2006, 3, 10));
        o.go("QbPayment", "ID_Payment", payment);
        // Saving the link is what writes sum, date, term and paid mark into the invoice; no rule
        // is called directly here.
        o.link(score);
        const auto stored = [&](const char *field) {
            return f.one(QStringLiteral("SELECT %1 FROM Score WHERE ID_Score = ?").arg(s(field)), {score});
        };
        QCOMPARE(stored("Payment_Sum").toDouble(), paymentSum);
        QCOMPARE(stored("fPay").toBool(), fPay);
        QCOMPARE(asDate(stored("Payment_Date")), day(2006, 3, 10));
        QCOMPARE(asDate(stored("Termin_Date")), day(2006, 4, 9));
        QCOMPARE(o.entries(AuditLog::Changed, AuditLog::score(), score), 1);
        // the invoice is the current one of its list, with the new figures
        DataView *invoices = o.v("QbScore");
        // The link rule moves the invoice list to the paid invoice, so a user sees its new figures
        // without searching.
        QCOMPARE(invoices->value(s("ID_Score")).toInt(), score);
        QCOMPARE(invoices->value(s("Payment_Sum")).toDouble(), paymentSum);
        // The link shows the invoice's full sum, 1000 in all three rows, and not the amount that
        // was paid.
        QCOMPARE(o.v("TbPaymentLnk")->value(s("Summ")).toDouble(), 1000.0);

        // a re-read of the links writes the same again: no further entry
        o.v("TbPaymentLnk")->refresh();
        QCOMPARE(o.entries(AuditLog::Changed, AuditLog::score(), score), 1);

        // deleting the link clears the figures and keeps the paid mark
        o.v("TbPaymentLnk")->remove();
        QVERIFY(stored("Payment_Sum").isNull());
        QVERIFY(stored("Payment_Date").isNull());
        QVERIFY(stored("Termin_Date").isNull());
        QCOMPARE(stored("fPay").toBool(), fPay);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM PaymentLnk")), 0);
        QCOMPARE(o.v("TbPaymentLnk")->rowCount(), 0);
    }

    void deletingAPaymentWithThreeLinks_data() { TestDatabase::backendRows(); }
    void deletingAPaymentWithThreeLinks()
    {
        FIXTURE(f);
        Office o(f);
        QList<int> scores;
        // The sums are 100, 200 and 300, less than the payment of 1000, so each of the three
        // invoices is fully paid.
        for (int i = 1; i <= 3; ++i)
            scores << o.invoice(QStringLiteral("101/%1/1").arg(i), 100 * i, 10);
        const int payment = o.payment(s("15"), 1000, day(2006, 4, 1));
        const int kept = o.payment(s("16"), 50);
        o.go("QbPayment", "ID_Payment", payment);
        for (int score : scores)
            o.link(score);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM Score WHERE fPay = ? AND Payment_Sum = Sum_Full"), {true}), 3);
        // Linking moved the lists about, so the payment to delete is made current again.
        o.go("QbPayment", "ID_Payment", payment);
        o.v("QbPayment")->remove();
        // Deleting the payment must release all linked invoices, not just the one of the current
        // link.
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM Score WHERE Payment_Sum IS NULL AND Payment_Date IS NULL "
                           "AND Termin_Date IS NULL AND fPay = ?"),
                         {true}),
                 3);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM PaymentLnk")), 0);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM Payment")), 1);
        // After the deletion the list stands on the remaining payment.
        QCOMPARE(o.v("QbPayment")->value(s("ID_Payment")).toInt(), kept);
        QCOMPARE(o.entries(AuditLog::Deleted, AuditLog::payment(), payment), 1);
        QCOMPARE(f.one(s("SELECT Note FROM EventEdit WHERE ID_TypeEvent = 3")).toString(), s("15 | 01.04.2006"));
        // Three entries come from linking and three from releasing; none is made twice although
        // the links are re-read in between.
        QCOMPARE(o.entries(AuditLog::Changed, AuditLog::score()), 6); // paid, then released
    }

    void nCreatePayment_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("invoiceAccount"); // the invoice names the firm's second account
        QTest::addColumn<QString>("account");
        // When the invoice names an account, that one is taken, 2600222 with bank 300002. Without
        // it the firm's first account 2600111 serves. A person has no account, so number and bank
        // stay empty.
        caseRow("firm, its account", [](QTestData &r) { r << 3 << true << s("2600222"); });
        caseRow("firm, first account", [](QTestData &r) { r << 3 << false << s("2600111"); });
        caseRow("person", [](QTestData &r) { r << 1 << false << QString(); });
    }
    void nCreatePayment()
    {
        QFETCH(int, kind);
        QFETCH(bool, invoiceAccount);
        QFETCH(QString, account);
        FIXTURE(f);
        f.exec(s("INSERT INTO Firm (Name_Who) VALUES ('ТОВ Явір')"));
        const int firm = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO People (Family) VALUES ('Петренко')"));
        const int person = f.lastKey("People", "ID_People");
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 300001, '2600111')"), {firm});
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 300002, '2600222')"), {firm});
        const int second = f.lastKey("BankScore", "ID_BankScore");
        // Kinds above 2 are firms, so the customer key goes into Cust_Firm and 0 into the other
        // field. A zero account means that the invoice names none.
        f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Cust_TypeUser, Cust_Firm, Cust_People, Cust_Name, "
                 "Cust_BankScore, Sum_Full, Termin) VALUES ('101/5/3', ?, ?, ?, ?, 'Замовник', ?, 1200.5, 20)"),
               {day(2006, 3, 5), kind, kind > 2 ? QVariant(firm) : QVariant(0), kind > 2 ? QVariant(0) : QVariant(person),
                invoiceAccount ? QVariant(second) : QVariant(0)});
        const int score = f.lastKey("Score", "ID_Score");
        Office o(f);
        o.go("QbScore", "ID_Score", score);
        // The command creates the payment with its link and updates the invoice in one step. It
        // needs the invoice to be current and the question answered with OK.
        QVERIFY(o.rules().nCreatePayment(allRights()));
        QCOMPARE(m_answers.questions,
                 QStringList{s("Ви впевнені, що бажаєте створити платіжне доручення для рахунку номер 101/5/3 ?")});
        DataView *payment = o.v("QbPayment");
        // The payment is already stored, as its key and audit entry show, but is left open in edit
        // so that the user can complete it.
        QCOMPARE(payment->state(), DataView::State::Edit);
        const QVariant id = payment->value(s("ID_Payment"));
        QCOMPARE(payment->value(s("Summ")).toDouble(), 1200.5);
        QCOMPARE(payment->value(s("ID_TypeUser")).toInt(), kind);
        QCOMPARE(payment->value(s("Firm_Name")).toString(), s("Замовник"));
        QCOMPARE(payment->value(s("Note")).toString(), s("оплата згідно рахунку № 101/5/3 від 05.03.2006"));
        QCOMPARE(payment->value(s("ID_BankScore")).toString(), account);
        QCOMPARE(payment->value(s("ID_Bank")).toInt(), account.isEmpty() ? 0 : account == s("2600222") ? 300002 : 300001);
        QCOMPARE(o.v("TbPaymentLnk")->rowCount(), 1);
        QCOMPARE(o.v("TbPaymentLnk")->value(s("ID_Score")).toInt(), score);
        const auto stored = [&](const char *field) {
            return f.one(QStringLiteral("SELECT %1 FROM Score WHERE ID_Score = ?").arg(s(field)), {score});
        };
        QCOMPARE(stored("Payment_Sum").toDouble(), 1200.5);
        QVERIFY(stored("fPay").toBool());
        // The payment is dated today and not with the invoice date, so the term is today plus the
        // invoice's 20 days.
        QCOMPARE(asDate(stored("Payment_Date")), today());
        QCOMPARE(asDate(stored("Termin_Date")), today().addDays(20));
        QCOMPARE(o.entries(AuditLog::Created, AuditLog::payment(), id), 1);
        QCOMPARE(o.entries(AuditLog::Changed, AuditLog::score(), score), 1);
        payment->cancel();
    }

    void nCreatePaymentAsksAndNeedsTheRight_data() { TestDatabase::backendRows(); }
    void nCreatePaymentAsksAndNeedsTheRight()
    {
        FIXTURE(f);
        Office o(f);
        // With no invoice to pay the command ends with false and asks nothing.
        QVERIFY(!o.rules().nCreatePayment(allRights())); // an empty list
        o.go("QbScore", "ID_Score", o.invoice(s("101/1/1"), 10));
        // The right is checked before the question: a user who may not create payments is not
        // asked about one.
        QVERIFY(!o.rules().nCreatePayment(Rights()));
        QVERIFY(m_answers.questions.isEmpty());
        m_answers.confirm = false;
        QVERIFY(!o.rules().nCreatePayment(allRights()));
        QCOMPARE(m_answers.questions.size(), 1);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM Payment")), 0);
        // After a refusal the payment list must not be left in an unfinished insert.
        QCOMPARE(o.v("QbPayment")->state(), DataView::State::Browse);
    }

    // ---- tax invoices --------------------------------------------------------------------

    void nCreateTaxblankNumbers_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("last"); // the number of the last tax invoice; none when empty
        QTest::addColumn<QString>("number");
        caseRow("the first of an empty table", [](QTestData &r) { r << QString() << s("1"); });
        caseRow("41", [](QTestData &r) { r << s("41") << s("42"); });
        // Just the part before the slash is counted up; the rest is carried over, so 41/7 becomes
        // 42/7 and not 41/8.
        caseRow("41/7", [](QTestData &r) { r << s("41/7") << s("42/7"); });
    }
    void nCreateTaxblankNumbers()
    {
        QFETCH(QString, last);
        QFETCH(QString, number);
        FIXTURE(f);
        // Gives firm 11 and person 12, used when there is no earlier tax invoice to take them
        // from.
        f.exec(s("INSERT INTO Score (Score_Num, Reg_Firm, Reg_People) VALUES ('101/1/1', 11, 12)"));
        if (!last.isEmpty()) {
            // An earlier tax invoice with another number, so that "last" is really tested: the
            // command must follow the newer one below and not this 5.
            f.exec(s("INSERT INTO TaxBlank (Number, Reg_Firm, Reg_People) VALUES ('5', 1, 1)"));
            f.exec(s("INSERT INTO TaxBlank (Number, Reg_Firm, Reg_People) VALUES (?, 21, NULL)"), {last});
        }
        Office o(f);
        const int payment = o.payment(s("77"), 350.5);
        o.go("QbPayment", "ID_Payment", payment);
        // The current invoice matters as well as the current payment, because the first tax
        // invoice takes its registering firm and person from it.
        o.go("QbScore", "Score_Num", s("101/1/1"));
        QVERIFY(o.rules().nCreateTaxblank(allRights()));
        QCOMPARE(m_answers.questions,
                 QStringList{s("Ви впевнені, що бажаєте створити податкову накладну для платіжного доручення номер 77 ?")});
        DataView *tax = o.v("QbTaxBlank");
        QCOMPARE(tax->state(), DataView::State::Edit);
        const QVariant id = tax->value(s("ID_TaxBlank"));
        QCOMPARE(f.one(s("SELECT Number FROM TaxBlank WHERE ID_TaxBlank = ?"), {id}).toString(), number);
        QCOMPARE(tax->value(s("Reg_Firm")).toInt(), last.isEmpty() ? 11 : 21);
        // The last tax invoice has no person. That emptiness is copied too, read here as 0, and is
        // not filled up from the invoice's 12.
        QCOMPARE(tax->value(s("Reg_People")).toInt(), last.isEmpty() ? 12 : 0);
        QCOMPARE(tax->value(s("Cust_Name")).toString(), s("ТОВ Явір"));
        QCOMPARE(tax->value(s("Summ")).toDouble(), 350.5);
        QVERIFY(!tax->value(s("Original")).toBool());
        QCOMPARE(tax->value(s("DatePrint")).toDateTime(), today());
        DataView *links = o.v("TbTaxBlankLnk");
        QCOMPARE(links->rowCount(), 1);
        QCOMPARE(links->value(s("ID_Payment")).toInt(), payment);
        QCOMPARE(links->value(s("DateExecution")).toDateTime(), today());
        // The link takes its sum from the payment, the same 350.5 that the tax invoice shows as
        // its total.
        QCOMPARE(links->value(s("Summ")).toDouble(), 350.5);
        QCOMPARE(o.entries(AuditLog::Created, AuditLog::taxBlank(), id), 1);
        tax->cancel();
    }

    void linkTotalAndDeletion_data() { TestDatabase::backendRows(); }
    void linkTotalAndDeletion()
    {
        FIXTURE(f);
        Office o(f);
        const int first = o.payment(s("1"), 100.0);
        const int second = o.payment(s("2"), 250.5);
        DataView *tax = o.v("QbTaxBlank");
        tax->append();
        QCOMPARE(tax->value(s("Number")).toString(), s("1"));
        // Posted first, since the links need a stored tax invoice with its key, and then edited
        // again so that the total has an open row to go into.
        tax->post();
        const QVariant id = tax->value(s("ID_TaxBlank"));
        tax->edit();
        DataView *links = o.v("TbTaxBlankLnk");
        for (int payment : {first, second}) {
            links->append();
            QCOMPARE(links->value(s("DateExecution")).toDateTime(), today());
            links->setValue(s("ID_Payment"), payment);
            links->post();
        }
        // Saving links sets the total in the tax invoice, 100 + 250.5 = 350.5, and leaves the row
        // in edit; the post below stores it.
        QCOMPARE(tax->state(), DataView::State::Edit);
        QVERIFY(tax->value(s("Summ")).toDouble() == 350.5);
        tax->post();
        links->last();
        // Removing a link does not lower the total: 350.5 stays both in the database and in the
        // view.
        links->remove();
        QVERIFY(f.one(s("SELECT Summ FROM TaxBlank WHERE ID_TaxBlank = ?"), {id}).toDouble() == 350.5);
        QVERIFY(tax->value(s("Summ")).toDouble() == 350.5);

        tax->remove();
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM TaxBlank")), 0);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM TaxBlankLnk")), 0);
        // The tax invoice takes its links with it, but the payments behind them remain.
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM Payment")), 2);
        QCOMPARE(o.entries(AuditLog::Deleted, AuditLog::taxBlank(), id), 1);
    }

    // ---- one transaction per operation -----------------------------------------------------

    void refusedStatementLeavesTheDatabase_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("when");
        // Names one refusal: the command to run, and the statement and table at which the server
        // stops it. The optional condition narrows the refusal to certain rows, so the statements
        // before them succeed and have to be undone.
        const auto add = [](const char *name, const char *operation, const char *op, const char *table,
                            const char *when = nullptr) {
            caseRow(name, [=](QTestData &r) { r << s(operation) << s(op) << s(table) << (when ? s(when) : QString()); });
        };
        add("invoice deletion", "delete invoice", "DELETE", "Score");
        add("invoice deletion, its plots", "delete invoice", "DELETE", "ScoreObj");
        add("payment deletion", "delete payment", "DELETE", "Payment");
        // The first invoice is released without trouble and the second refuses. The release
        // already made must be taken back with the rest.
        add("payment deletion, second release", "delete payment", "UPDATE", "Score", "NEW.Score_Num = '101/2/1'");
        add("link save, the link", "save link", "INSERT", "PaymentLnk");
        add("link save, the invoice", "save link", "UPDATE", "Score");
        add("link deletion", "delete link", "DELETE", "PaymentLnk");
        add("one-step payment, its link", "create payment", "INSERT", "PaymentLnk");
        add("one-step payment, its invoice", "create payment", "UPDATE", "Score");
        add("one-step tax invoice", "create tax invoice", "INSERT", "TaxBlankLnk");
        add("tax invoice deletion", "delete tax invoice", "DELETE", "TaxBlank");
        // Service 5 is updated first and service 7 is refused, so the first line's new sum must
        // not remain.
        add("recalculation, second line", "recalculate", "UPDATE", "ScoreLnk", "NEW.ID_Price = 7");
    }
    void refusedStatementLeavesTheDatabase()
    {
        QFETCH(QString, operation);
        QFETCH(QString, op);
        QFETCH(QString, table);
        QFETCH(QString, when);
        FIXTURE(f);
        // Two invoices with lines and plots, a payment paying both, a tax
        // invoice for it, and a payment of its own for a further link.
        Office o(f);
        const int first = o.invoice(s("101/1/1"), 100, 10);
        const int second = o.invoice(s("101/2/1"), 200, 10);
        // The third invoice stays unlinked and without lines. It serves the commands that need an
        // unpaid one, and the final check that work can go on.
        const int third = o.invoice(s("101/3/1"), 30, 5);
        for (int k : {first, second}) {
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Cena) VALUES (?, 1, 5, 1, 10)"), {k});
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Cena) VALUES (?, 1, 7, 2, 10)"), {k});
            f.exec(s("INSERT INTO ScoreObj (ID_Score, NameUser) VALUES (?, 'В')"), {k});
        }
        const int paying = o.payment(s("1"), 300);
        const int loose = o.payment(s("2"), 50);
        // Both links are saved through the rules, so the invoices hold real payment figures that a
        // failed release could damage.
        o.go("QbPayment", "ID_Payment", paying);
        o.link(first);
        o.link(second);
        f.exec(s("INSERT INTO TaxBlank (Number) VALUES ('1')"));
        f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, ?)"),
               {f.lastKey("TaxBlank", "ID_TaxBlank"), paying});
        o.v("QbTaxBlank")->refresh();
        // Set up after all the preparation, which would otherwise be refused too, and before the
        // snapshot, which shows the state to come back to.
        refuse(f, qPrintable(op), qPrintable(table), when.isEmpty() ? nullptr : qPrintable(when));
        const QStringList before = contents(f);

        const auto run = [&] {
            // Each branch first makes its own row current, as the commands work on the rows where
            // the lists stand. The placing itself writes nothing that the snapshot would show.
            if (operation == QLatin1String("delete invoice")) {
                o.go("QbScore", "ID_Score", first);
                o.v("QbScore")->remove();
            } else if (operation == QLatin1String("delete payment")) {
                o.go("QbPayment", "ID_Payment", paying);
                o.v("QbPayment")->remove();
            } else if (operation == QLatin1String("save link")) {
                o.go("QbPayment", "ID_Payment", loose);
                o.link(third);
            } else if (operation == QLatin1String("delete link")) {
                o.go("QbPayment", "ID_Payment", paying);
                o.v("TbPaymentLnk")->remove();
            } else if (operation == QLatin1String("create payment")) {
                o.go("QbScore", "ID_Score", third);
                o.rules().nCreatePayment(allRights());
            } else if (operation == QLatin1String("create tax invoice")) {
                o.go("QbPayment", "ID_Payment", loose);
                o.rules().nCreateTaxblank(allRights());
            } else if (operation == QLatin1String("delete tax invoice")) {
                o.go("QbTaxBlank", "Number", s("1"));
                o.v("QbTaxBlank")->remove();
            } else if (operation == QLatin1String("recalculate")) {
                o.go("QbScore", "ID_Score", second);
                o.rules().RecalcScore();
            }
        };
        QVERIFY_THROWS_EXCEPTION(DbError, run());
        // The snapshot includes the audit log, so an entry for an operation that did not happen
        // would be found as well.
        QCOMPARE(contents(f), before);

        // The views show the database as it is, and the next operation works.
        if (operation == QLatin1String("save link")) {
            // The refused link stays in the list with its input, so the user can try again or drop
            // it. It is cancelled here so that the following checks start from a clean list.
            DataView *links = o.v("TbPaymentLnk");
            QCOMPARE(links->state(), DataView::State::Insert);
            QCOMPARE(links->value(s("ID_Score")).toInt(), third);
            links->cancel();
        }
        // The lists have to show the same rows as the database: a row removed just on the screen,
        // or one created and undone, would make the counts differ.
        QCOMPARE(o.v("QbPayment")->rowCount(), o.count(s("SELECT COUNT(*) FROM Payment")));
        QCOMPARE(o.v("QbTaxBlank")->rowCount(), o.count(s("SELECT COUNT(*) FROM TaxBlank")));
        QCOMPARE(o.v("QbScore")->rowCount(), o.count(s("SELECT COUNT(*) FROM Score")));
        if (operation == QLatin1String("recalculate")) {
            // The view that the recalculation works with must not stay in edit after the failure,
            // and the visible line must again show no sum, as it was stored without one.
            QCOMPARE(o.v("TsScoreLnk")->state(), DataView::State::Browse);
            o.v("TbScoreLnk")->first();
            QVERIFY(o.v("TbScoreLnk")->isNull(s("Summ")));
        }
        // PostgreSQL needs the table name to drop a trigger and SQLite does not accept it, so the
        // ending depends on the backend.
        f.exec(QStringLiteral("DROP TRIGGER refuse_%1%2").arg(op, t.backend() == QLatin1String("sqlite")
                                                                 ? QString()
                                                                 : QStringLiteral(" ON ") + table));
        o.go("QbScore", "ID_Score", third);
        // A complete operation over payments, links and invoices succeeds now, which shows that
        // the failed one left no transaction or open edit behind.
        QVERIFY(o.rules().nCreatePayment(allRights()));
        o.v("QbPayment")->cancel();
        QVERIFY(m_answers.errors.isEmpty());
    }

    // A link save that a later rule refuses before its statement leaves no
    // transaction open once the link is dropped.
    void refusedLinkSaveEndsItsTransaction_data() { TestDatabase::backendRows(); }
    void refusedLinkSaveEndsItsTransaction()
    {
        FIXTURE(f);
        Office o(f);
        const int score = o.invoice(s("101/1/1"), 100, 10);
        o.go("QbPayment", "ID_Payment", o.payment(s("1"), 40));
        DataView *links = o.v("TbPaymentLnk");
        bool refuse = true;
        // Added after the rules that the office set up, so it refuses at a point where the link
        // rules have already begun their work. The flag is read at each post, which lets the test
        // switch the refusal off later.
        links->addRule(DataView::Moment::BeforePost, [&](DataView &) {
            if (refuse)
                throw DbError(s("refused by the test"));
        });
        const QStringList before = contents(f);
        links->append();
        links->setValue(s("ID_Score"), score);
        QVERIFY_THROWS_EXCEPTION(DbError, links->post());
        // Dropping the link is the moment at which the transaction opened for its save has to end.
        links->cancel();
        QVERIFY(!Transaction::isOpen(f.engine));
        QCOMPARE(contents(f), before);
        refuse = false;
        // The same link now saves normally. 40 of the 100 is recorded, so the refused attempt left
        // nothing that disturbs the next one.
        o.link(score);
        QCOMPARE(f.one(s("SELECT Payment_Sum FROM Score WHERE ID_Score = ?"), {score}).toDouble(), 40.0);
    }

    // An audit entry that cannot be saved is dropped and shown; the
    // deletion it belongs to stands.
    void auditEntryFailureKeepsTheOperation_data() { TestDatabase::backendRows(); }
    void auditEntryFailureKeepsTheOperation()
    {
        FIXTURE(f);
        Office o(f);
        const int score = o.invoice(s("101/1/1"));
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price) VALUES (?, 1, 5)"), {score});
        // Refuses the log's own insert and nothing else. The invoice, its line and their deletion
        // are not touched by the trigger.
        refuse(f, "INSERT", "EventEdit");
        o.go("QbScore", "ID_Score", score);
        o.v("QbScore")->remove();
        // One failed entry gives one message, with the server's text in it, so the user learns
        // that the log is incomplete although the deletion stands.
        QCOMPARE(m_answers.errors.size(), 1);
        QVERIFY(m_answers.errors.first().contains(s("refused by the test")));
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM Score")), 0);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM ScoreLnk")), 0);
        QCOMPARE(o.count(s("SELECT COUNT(*) FROM EventEdit")), 0);
    }

    // ---- transactions of the data layer ------------------------------------------------------

    void transactions_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("steps"); // a: insert 1; b: insert 2; x: a refused statement; [ ]: a savepoint;
                                           // c: commit; r: rollback
        QTest::addColumn<QString>("stored");
        caseRow("commit", [](QTestData &r) { r << s("abc") << s("1,2"); });
        caseRow("rollback", [](QTestData &r) { r << s("abr") << QString(); });
        caseRow("savepoint kept", [](QTestData &r) { r << s("a[b]c") << s("1,2"); });
        // The 2 was inserted inside the savepoint and goes with it, while the 1 of the outer
        // transaction is stored by the commit.
        caseRow("savepoint rolled back", [](QTestData &r) { r << s("a[b!]c") << s("1"); });
        // The error ends just the savepoint. The outer transaction goes on, so the later insert is
        // stored together with the first.
        caseRow("refused inside a savepoint", [](QTestData &r) { r << s("a[x]bc") << s("1,2"); });
        // the transaction ended at the error: b stood alone and the commit is refused
        caseRow("refused in the transaction", [](QTestData &r) { r << s("axbc") << s("2"); });
        caseRow("nothing open", [](QTestData &r) { r << s("x") << QString(); });
    }
    void transactions()
    {
        QFETCH(QString, steps);
        QFETCH(QString, stored);
        HOX2_TEST_DATABASE(t);
        QSqlDatabase db = t.open();
        // A second connection sees nothing but committed rows, so reading through it tells stored
        // data from data that the first one still holds open.
        QSqlDatabase other = t.open();
        execQuery(db, s("CREATE TABLE Probe (N int)"));
        // Declared before inner, so if a check ends the test early the savepoint is destroyed
        // first and the transaction around it after that.
        std::unique_ptr<Transaction> outer;
        std::unique_ptr<Transaction> inner;
        bool commitRefused = false;
        for (QChar c : steps) {
            const auto insert = [&](int n) { execQuery(db, s("INSERT INTO Probe (N) VALUES (?)"), {n}); };
            switch (c.unicode()) {
            case 'a': outer = std::make_unique<Transaction>(t.server(), db); insert(1); break;
            case 'b': insert(2); break;
            // A Transaction begun while another is open on the same connection becomes a savepoint
            // inside it.
            case '[': inner = std::make_unique<Transaction>(t.server(), db); QVERIFY(inner->isSavepoint()); break;
            // After a rollback or an error the savepoint is already closed, so it is committed
            // just while still open.
            case ']': if (inner->isOpen()) inner->commit(); inner.reset(); break;
            case '!': inner->rollback(); break;
            case 'x':
                QVERIFY_THROWS_EXCEPTION(DbError, execQuery(db, s("INSERT INTO NoSuchTable VALUES (1)")));
                break;
            case 'c':
                try {
                    // Committing a transaction that an error has already ended throws. This is
                    // noted and not treated as a failure, since one row expects it.
                    outer->commit();
                } catch (const DbError &) {
                    commitRefused = true;
                }
                break;
            case 'r': outer->rollback(); break;
            }
        }
        // Destroyed before the check, so a transaction left open by the steps would have its end
        // here and isOpen() must report none.
        outer.reset();
        // Just the row "axbc" holds these three steps in a row; in "a[x]bc" the error lies inside
        // a savepoint and the commit has to succeed.
        QCOMPARE(commitRefused, steps.contains(s("axb")));
        QVERIFY(!Transaction::isOpen(db));
        // what another connection sees
        QSqlQuery q = execQuery(other, s("SELECT N FROM Probe ORDER BY N"));
        QStringList seen;
        while (q.next())
            seen << q.value(0).toString();
        QCOMPARE(seen.join(u','), stored);
    }
};

// These tests draw nothing, so a main without the GUI part is enough, unlike the one for the
// printed documents.
QTEST_GUILESS_MAIN(TstDocumentRules)
#include "tst_documentrules.moc"
