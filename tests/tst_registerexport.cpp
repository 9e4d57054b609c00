// The register of tax invoices, the export of land plots and the record
// selection's statements, on both backends.

#include "ViewFixture.h"

#include "documents/PlotExport.h"
#include "documents/RecordSelection.h"
#include "base/DaxFunctions.h"
#include "documents/TaxRegister.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>

namespace {

// The time defaults to midnight, which the export tests rely on: at(2016, 3, 5) is expected as
// "05.03.2016", with no time part.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}

// Fills the tables directly with rows that hang together by key: invoice() returns the key that
// plot(), line() and payment() take, and taxBlank() takes the keys returned by payment(). It keeps
// only a reference, so the fixture has to outlive it.
struct Office {
    Fixture &f;

    // The number is also stored as the agreement number. A date that is not passed ends up as NULL
    // in its column.
    int invoice(const QString &num, const QVariant &date, const QString &customer, double sum,
                const QVariant &paid = QVariant(), const QVariant &agreement = QVariant(),
                const QVariant &termin = QVariant())
    {
        // An invalid QVariant carries no type, so a missing date is replaced by a null QDateTime
        // variant: the value is null but the parameter is still a date.
        f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Cust_Name, Sum_Full, Payment_Date, Agreement_Num, "
                 "Agreement_Date, Termin_Date) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {num, date, customer, sum, paid.isValid() ? paid : QVariant(QMetaType::fromType<QDateTime>()),
                num, agreement.isValid() ? agreement : QVariant(QMetaType::fromType<QDateTime>()),
                termin.isValid() ? termin : QVariant(QMetaType::fromType<QDateTime>())});
        return f.lastKey("Score", "ID_Score");
    }
    void plot(int score, const QString &ikn, const QString &user, const QString &address, double area, double sum)
    {
        f.exec(s("INSERT INTO ScoreObj (ID_Score, IKN, NameUser, Address, Area, Summ) VALUES (?, ?, ?, ?, ?, ?)"),
               {score, ikn, user, address, area, sum});
    }
    // One service of the invoice. The price list key is fixed at 1, so only the tax kind and the
    // sum differ between lines.
    void line(int score, int taxKind, double sum)
    {
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_TypeTax, Summ) VALUES (?, 1, ?, ?)"),
               {score, taxKind, sum});
    }
    // The payment's own sum is stored as 0, so the sums expected from the register cannot come
    // from here; they have to come from the invoice's lines.
    int payment(const QList<int> &scores)
    {
        f.exec(s("INSERT INTO Payment (Summ) VALUES (0)"));
        // The key is read before the links are inserted, since each link row needs it.
        const int id = f.lastKey("Payment", "ID_Payment");
        for (int score : scores)
            f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, ?)"), {id, score});
        return id;
    }
    // Ties a tax invoice to invoices indirectly, TaxBlank to Payment to Score, through the two
    // link tables. A payment may appear under several blanks, as registerRows() does with the one
    // customer's invoice.
    int taxBlank(const QString &number, const QDateTime &printed, const QString &customer, const QList<int> &payments)
    {
        f.exec(s("INSERT INTO TaxBlank (Number, DatePrint, Cust_Name, Cust_TypeUser, Cust_Firm) VALUES (?, ?, ?, 3, 7)"),
               {number, printed, customer});
        const int id = f.lastKey("TaxBlank", "ID_TaxBlank");
        for (int p : payments)
            f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, ?)"), {id, p});
        return id;
    }
};

// A file that cannot be opened gives a marker text rather than an empty array, so a comparison can
// tell a missing file from an empty one.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

// Splits at CR LF only, so a lone CR or LF would stay inside a line and fail the comparison. The
// break that ends the file leaves an empty last piece, which is dropped: a header followed by
// "\r\n" gives one line, not two.
QStringList lines(const QString &path)
{
    QStringDecoder cp1251("windows-1251");
    // The decoder's call returns a lazy proxy over the bytes; making a QString of it at once
    // decodes them while the temporary array still exists.
    QStringList out = QString(cp1251(readAll(path))).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Keeps the view's row order and its repeated values, so comparing the result also checks sorting
// and how many rows an invoice gets.
QList<QVariant> column(DataView *v, const char *field)
{
    QList<QVariant> out;
    const int at = v->fieldIndex(s(field));
    for (int r = 0; r < v->rowCount(); ++r)
        out << v->valueAt(r, at);
    return out;
}

// Eight column names with seven tabs between them; each exported row must have the same number of
// tabs.
const QString kHeader = s("Score_Num\tScore_Date\tPayment_Date\tIKN\tAddress\tNameUser\tArea\tSumm");

} // namespace

// Functions ending in _data supply the rows for the test of the same name. The database tests
// build their own data from FIXTURE(f) on, so none depends on rows another has inserted.
class TestRegisterExport : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The decimal commas in the expected texts, such as "1234,5",
    // depend on this default locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine)); }

    // ---- register ---------------------------------------------------------------
    void monthOf_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("mid-month") << QDate(2016, 3, 15) << QDate(2016, 3, 1) << QDate(2016, 3, 31);
        // December checks that finding the month's end copes with the change of year, and the next
        // row that February 2016 ends on the 29th.
        QTest::newRow("december") << QDate(2016, 12, 1) << QDate(2016, 12, 1) << QDate(2016, 12, 31);
        QTest::newRow("leap february") << QDate(2016, 2, 29) << QDate(2016, 2, 1) << QDate(2016, 2, 29);
    }
    void monthOf()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        const TaxRegister::Month m = TaxRegister::monthOf(date);
        QCOMPARE(m.first, first);
        QCOMPARE(m.last, last);
    }

    void registerRows_data() { TestDatabase::backendRows(); }
    void registerRows()
    {
        FIXTURE(f);
        Office o{f};
        // one invoice with services of two VAT kinds, another with one kind
        const int a = o.invoice(s("101-1"), at(2016, 3, 1), s("ТОВ Колос"), 0);
        // Two lines of tax kind 0 must come out as one register row of 150.5, and the line of kind
        // 1 as a second row of 30. The invoice's own sum is 0, so it cannot be the source.
        o.line(a, 0, 100);
        o.line(a, 0, 50.5);
        o.line(a, 1, 30);
        const int b = o.invoice(s("101-2"), at(2016, 3, 2), s("Петренко"), 0);
        o.line(b, 0, 7);
        // Printed at 15:30 on the last day: the end date passed below has to cover that whole day,
        // not just its midnight.
        o.taxBlank(s("15"), at(2016, 3, 31, 15, 30), s("ТОВ Колос"), {o.payment({a})});
        o.taxBlank(s("3"), at(2016, 3, 1), s("Петренко"), {o.payment({b})});
        // printed outside the month: not listed
        o.taxBlank(s("99"), at(2016, 4, 1), s("Петренко"), {o.payment({b})});
        // One minute before March begins, while the blank above falls on the first moment after it
        // ends, so both edges of the period are tested.
        o.taxBlank(s("98"), at(2016, 2, 29, 23, 59), s("Петренко"), {o.payment({b})});

        DataView *select = f.view("QbSelect");
        TaxRegister::open(*select, QDate(2016, 3, 1), QDate(2016, 3, 31));
        // Two rows for number 15, one per tax kind, and one row for number 3.
        QCOMPARE(select->rowCount(), 3);
        QStringList got;
        for (int r = 0; r < select->rowCount(); ++r) {
            // value() and displayText() by field name read the current row, so the view has to be
            // moved first.
            select->moveTo(r);
            // The two texts go into one arg() call, so a percent sign in a name could not be taken
            // for a later placeholder. "%4" without L writes a decimal point whatever the default
            // locale, hence "150.5".
            got << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(select->value(s("Number")).toString(), select->value(s("Cust_Name")).toString())
                       .arg(select->value(s("ID_TypeTax")).toInt())
                       .arg(select->value(s("Summ")).toDouble())
                       .arg(select->displayText(s("DatePrint")));
        }
        // Sorting makes the check independent of the register's row order. The sort is by text, so
        // "15" comes before "3".
        got.sort();
        QCOMPARE(got, QStringList({s("15|ТОВ Колос|0|150.5|31.03.2016"), s("15|ТОВ Колос|1|30|31.03.2016"),
                                   s("3|Петренко|0|7|01.03.2016")}));
        // Inside this loop f is the field name and hides the fixture.
        for (const char *f : {"Cust_TypeUser", "Cust_Firm", "Cust_People"})
            QVERIFY2(select->hasField(s(f)), f);

        // a month without tax invoices: an empty register
        TaxRegister::open(*select, QDate(2016, 5, 1), QDate(2016, 5, 31));
        QVERIFY(select->isOpen());
        QCOMPARE(select->rowCount(), 0);
    }

    // ---- export -----------------------------------------------------------------
    void fieldTexts_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QVariant() << QString();
        QTest::newRow("midnight") << QVariant(at(2016, 3, 5)) << s("05.03.2016");
        QTest::newRow("with time") << QVariant(at(2016, 3, 5, 14, 7)) << s("05.03.2016 14:07:00");
        QTest::newRow("fraction") << QVariant(1234.5) << s("1234,5");
        QTest::newRow("no grouping") << QVariant(1000000.0) << s("1000000");
        // The sum of these doubles is not exactly 0.3; the text must have the digits that give the
        // same double back, where rounding to fewer would give "0,3".
        QTest::newRow("shortest") << QVariant(0.1 + 0.2) << s("0,30000000000000004");
        QTest::newRow("integer") << QVariant(42) << s("42");
        // A tab or a line break would split the row into extra columns or lines. Each such
        // character becomes one blank, so CR LF leaves two.
        QTest::newRow("tab and breaks") << QVariant(s("вул.\tЛісна\r\n5")) << s("вул. Лісна  5");
    }
    void fieldTexts()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(PlotExport::fieldText(value), text);
    }
    void numericDatesInEveryLocale()
    {
        // the C locale writes its month as a word: the dates stay numeric
        QCOMPARE(PlotExport::fieldText(at(2016, 3, 5), QLocale::c()), s("05.03.2016"));
        // The decimal sign does follow the locale passed in, unlike the date pattern.
        QCOMPARE(PlotExport::fieldText(1.5, QLocale::c()), s("1.5"));
    }

    void exportPlots_data() { TestDatabase::backendRows(); }
    void exportPlots()
    {
        FIXTURE(f);
        Office o{f};
        QTemporaryDir dir;
        const QString path = dir.filePath(s("plots.txt"));

        // no plots: the header line alone
        int started = -1;
        // The first callback receives the number of rows to export, the second the number written
        // so far, and returning false from it cancels. The initial -1 shows whether the first was
        // called at all; with no plots it must still be called, with 0.
        PlotExport::Progress progress{[&](int rows) { started = rows; }, [](int) { return true; }};
        PlotExport::Result r = PlotExport::run(t.server(), f.oleDb, path, PlotExport::Order::Cadastre, progress);
        QCOMPARE(int(r.outcome), int(PlotExport::Outcome::Written));
        QCOMPARE(started, 0);
        QCOMPARE(readAll(path), QByteArray("Score_Num\tScore_Date\tPayment_Date\tIKN\tAddress\tNameUser\tArea\tSumm\r\n"));

        const int paid = o.invoice(s("101-7"), at(2016, 3, 5), s("ТОВ Колос"), 900, at(2016, 3, 9, 10, 15));
        const int unpaid = o.invoice(s("101-8"), at(2016, 3, 6), s("Іваненко"), 500);
        // The plots are inserted in an order that matches none of the three sort orders, so a
        // missing sort shows up.
        o.plot(paid, s("3222"), s("Бойко Ганна"), s("с. Яблунівка"), 1200.5, 300);
        o.plot(paid, s("1111"), s("Ґудзь Ілля"), s("вул. Лісна\t5"), 0, 200);
        o.plot(unpaid, s("2222"), s("Антоненко\r\nОлег"), s("м. Біла Церква"), 100, 500);

        // a second export replaces the file
        int lastStep = 0;
        // Only the step callback is replaced; the first one still sets started, which becomes 3
        // below.
        progress.step = [&](int written) {
            lastStep = written;
            return true;
        };
        r = PlotExport::run(t.server(), f.oleDb, path, PlotExport::Order::Cadastre, progress);
        QCOMPARE(int(r.outcome), int(PlotExport::Outcome::Written));
        QCOMPARE(r.rows, 3);
        QCOMPARE(started, 3);
        QCOMPARE(lastStep, 3);
        QStringList got = lines(path);
        // Rows follow the cadastral number, so the two plots of 101-7 stand apart with 101-8
        // between them. The unpaid invoice leaves an empty column, seen as two tabs in a row.
        QCOMPARE(got, QStringList({kHeader,
                                   s("101-7\t05.03.2016\t09.03.2016 10:15:00\t1111\tвул. Лісна 5\tҐудзь Ілля\t0\t200"),
                                   s("101-8\t06.03.2016\t\t2222\tм. Біла Церква\tАнтоненко  Олег\t100\t500"),
                                   s("101-7\t05.03.2016\t09.03.2016 10:15:00\t3222\tс. Яблунівка\tБойко Ганна\t1200,5\t300")}));
        for (const QString &l : got)
            QCOMPARE(l.count(u'\t'), 7);
        // single-byte Windows-1251: "Ґ" is 0xA5
        QVERIFY(readAll(path).contains(QByteArray("\t\xA5\xF3\xE4\xE7\xFC ")));

        // the other two orders
        PlotExport::run(t.server(), f.oleDb, path, PlotExport::Order::Surname);
        got = lines(path);
        QCOMPARE(got.size(), 4);
        // Ґ has to sort after Б. Its Windows-1251 byte, 0xA5, lies below those of А to Я, so
        // sorting by the encoded bytes would put it first.
        QVERIFY2(got.at(1).contains(s("Антоненко")) && got.at(2).contains(s("Бойко")) && got.at(3).contains(s("Ґудзь")),
                 qPrintable(got.join(u'\n')));
        PlotExport::run(t.server(), f.oleDb, path, PlotExport::Order::Address);
        got = lines(path);
        QVERIFY2(got.at(1).contains(s("вул.")) && got.at(2).contains(s("м. Біла")) && got.at(3).contains(s("с. Ябл")),
                 qPrintable(got.join(u'\n')));

        // a cancelled export leaves the file as it was, and nothing beside it
        const QByteArray before = readAll(path);
        // Accepts the first row and refuses from the second on. The file still holds the address
        // order while this run asks for the cadastral one, so even a partial overwrite would
        // change its bytes.
        progress.step = [](int written) { return written < 2; };
        r = PlotExport::run(t.server(), f.oleDb, path, PlotExport::Order::Cadastre, progress);
        QCOMPARE(int(r.outcome), int(PlotExport::Outcome::Cancelled));
        QCOMPARE(readAll(path), before);
        // Listing the folder catches a temporary file left behind by the cancelled run.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({s("plots.txt")}));

        // a folder that does not exist: nothing written, no progress shown
        started = -1;
        r = PlotExport::run(t.server(), f.oleDb, dir.filePath(s("no/such/plots.txt")), PlotExport::Order::Cadastre,
                            progress);
        QCOMPARE(int(r.outcome), int(PlotExport::Outcome::FileError));
        // Still -1: the file error has to be found before the progress callback is first called.
        QCOMPARE(started, -1);
        QVERIFY(r.message.contains(s("no/such/plots.txt")));

        // the server failing: the file is left as it was
        f.exec(s("DROP TABLE ScoreObj"));
        // With the table gone the query fails. This has to stay the last step, since no export can
        // succeed in this database afterwards.
        r = PlotExport::run(t.server(), f.oleDb, path, PlotExport::Order::Cadastre, progress);
        QCOMPARE(int(r.outcome), int(PlotExport::Outcome::DbError));
        // The message must not show the name of the table.
        QVERIFY(!r.message.contains(s("ScoreObj")));
        QCOMPARE(readAll(path), before);
    }

    // ---- selection --------------------------------------------------------------
    // The drop-downs in the Ukrainian order on both databases (not the
    // order of the letters' codes: ґ, є, і, ї), small letters before
    // capitals, texts the order holds equal (punctuation only) by their
    // letters, a text with outer blanks once.
    void dropDownOrder_data() { TestDatabase::backendRows(); }
    void dropDownOrder()
    {
        FIXTURE(f);
        Office o{f};
        const int a = o.invoice(s("1"), at(2016, 1, 10), s("Їжак"), 1);
        const QStringList users = {s("Їжак"), s("Оліна"), s("Єрмак"), s("Яблуко"), s(" Петренко "), s("Ґудзь"),
                                   s("яблуко"), s("Іванов"), s("О'ліна"), s("Гнатюк"), s("Петренко"), s("Абрамов"),
                                   s("Дячук"), s("Єрмак")};
        // Each text is stored as both land user and address, so one expected list serves both
        // drop-downs.
        for (const QString &u : users)
            o.plot(a, s("1"), u, u, 0, 0);
        // Fourteen texts give twelve entries: the second "Єрмак" is dropped, and " Петренко " with
        // its blanks merges with "Петренко".
        const QStringList expected = {s("Абрамов"), s("Гнатюк"), s("Ґудзь"), s("Дячук"), s("Єрмак"),
                                      s("Іванов"),  s("Їжак"),   s("О'ліна"), s("Оліна"), s("Петренко"),
                                      s("яблуко"),  s("Яблуко")};
        QCOMPARE(RecordSelection::landUsers(t.server(), f.oleDb), expected);
        QCOMPARE(RecordSelection::addresses(t.server(), f.oleDb), expected);
        QCOMPARE(RecordSelection::customers(t.server(), f.oleDb), QStringList({s("Їжак")}));
    }

    void selection_data() { TestDatabase::backendRows(); }
    void selection()
    {
        FIXTURE(f);
        Office o{f};
        // The three invoices are set at the edges the cases below test: b is dated in the
        // afternoon of the last day searched, c at midnight just after it, and c has a sum of 0.
        // Invoice a has one plot of area 0 and one of 2500.
        const int a = o.invoice(s("1"), at(2016, 1, 10), s("ТОВ \"Колос\""), 1000, at(2016, 1, 12), at(2016, 1, 10),
                                at(2016, 2, 1));
        const int b = o.invoice(s("2"), at(2016, 1, 31, 16, 45), s("Петренко О'Ліна"), 250.75);
        const int c = o.invoice(s("3"), at(2016, 2, 1), s("ПП 100% Якість"), 0);
        o.plot(a, s("3222480800:01:001:0001"), s("Колос"), s("с. Яблунівка"), 0, 100);
        o.plot(a, s("3222480800:01:001:0002"), s("Колос"), s("с. Яблунівка"), 2500, 100);
        o.plot(b, s("3222480800:02:001:0001"), s("Петренко"), s("вул. Лісна"), 0, 50);
        o.plot(c, s("3222480900:01:001:0001"), s("Якість"), s("м. Київ"), 10.5, 50);

        DataView *select = f.view("QbSelect");
        // Builds the statement, opens the view with it and hands it back, so that a test can check
        // both the rows and the statement itself.
        const auto run = [&](const RecordSelection::Criteria &criteria) {
            const RecordSelection::Statement st = RecordSelection::build(criteria);
            RecordSelection::open(*select, st);
            return st;
        };
        using RecordSelection::Criteria;

        // no criterion: every invoice, by its key
        RecordSelection::Statement st = run(Criteria{});
        QVERIFY(!st.plots);
        QCOMPARE(column(select, "ID_Score"), QList<QVariant>({a, b, c}));
        QVERIFY(select->hasField(s("Termin_Date")));
        // Only invoice a has this date, so the view must stand on its first row after opening.
        QCOMPARE(select->displayText(s("Termin_Date")), s("01.02.2016"));

        // One search: set() ticks and fills a default Criteria, plots tells whether the rows are
        // pairs of invoice and plot, and scores lists the expected invoice keys in order, repeated
        // for each matching plot.
        struct Case {
            const char *name;
            std::function<void(Criteria &)> set;
            bool plots;
            QList<QVariant> scores;
        };
        // In the setters c is the criteria and hides the invoice key c, while the expected lists
        // use the key. "100%як" finds "100% Якість" because the percent sign matches the blank and
        // case is ignored. Empty sum texts count as 0 to 0 and find only c. Area 0 to 0 finds one
        // plot each of a and b, leaving out those of 2500 and 10.5.
        const QList<Case> cases = {
            {"quote in the customer", [](Criteria &c) { c.customerOn = true; c.customer = s("\"Кол"); }, false, {a}},
            {"apostrophe, other case", [](Criteria &c) { c.customerOn = true; c.customer = s("о'ліна"); }, false, {b}},
            {"percent keeps its meaning", [](Criteria &c) { c.customerOn = true; c.customer = s("100%як"); }, false, {c}},
            {"unchecked text ignored", [](Criteria &c) { c.customer = s("nothing"); }, false, {a, b, c}},
            {"dates, both days whole",
             [](Criteria &c) { c.scoreDate = {true, QDate(2016, 1, 10), QDate(2016, 1, 31)}; }, false, {a, b}},
            {"payment date", [](Criteria &c) { c.paymentDate = {true, QDate(2016, 1, 1), QDate(2016, 12, 31)}; },
             false, {a}},
            {"sum", [](Criteria &c) { c.sumOn = true; c.sumFrom = s("250,75"); c.sumTo = s("1000"); }, false, {a, b}},
            {"sum of empty texts", [](Criteria &c) { c.sumOn = true; }, false, {c}},
            {"area 0..0", [](Criteria &c) { c.areaOn = true; }, true, {a, b}},
            {"cadastral number", [](Criteria &c) { c.iknOn = true; c.ikn = s(":01:001:"); }, true, {a, a, c}},
            {"three criteria",
             [](Criteria &c) {
                 // The criteria are joined by "and": the number fits three plots, the address
                 // drops b's, and 900 to 1100 keeps invoice a at 1000, which leaves both its
                 // plots.
                 c.iknOn = true;
                 c.ikn = s("3222480800");
                 c.addressOn = true;
                 c.address = s("яблун");
                 c.sumOn = true;
                 c.sumFrom = s("900");
                 c.sumTo = s("1100");
             },
             true, {a, a}},
            {"land user", [](Criteria &c) { c.userOn = true; c.user = s("петр"); }, true, {b}},
        };
        // Each case starts from fresh criteria, so no tick carries over. The last case has to be
        // one with plots, because the field check after the loop reads the view it leaves open.
        for (const Case &k : cases) {
            Criteria criteria;
            k.set(criteria);
            st = run(criteria);
            // All cases share one test row, so the case name is given as the message to show which
            // one failed.
            QVERIFY2(st.plots == k.plots, k.name);
            QVERIFY2(column(select, "ID_Score") == k.scores, k.name);
            // The typed text must not appear in the SQL itself; the statement has to carry it
            // separately.
            QVERIFY2(!st.sql.contains(s("Кол")) && !st.sql.contains(s("петр")), k.name);
        }
        // the pairs carry the plot's fields
        QVERIFY(select->hasField(s("ID_Object")) && select->hasField(s("Area")) && select->hasField(s("Payment_Sum")));

        // two separators: no search
        Criteria wrong;
        // The tick is needed: a text whose criterion is off is ignored, as "unchecked text
        // ignored" shows, and would not be converted.
        wrong.areaOn = true;
        wrong.areaFrom = s("1,2,3");
        // The error comes from build(), before any view is opened.
        QVERIFY_THROWS_EXCEPTION(DaxFunctions::ConversionError, RecordSelection::build(wrong));

        // the drop-downs
        QCOMPARE(RecordSelection::customers(t.server(), f.oleDb).size(), 3);
        // "Колос" owns two plots but is listed once; likewise the four plots have three different
        // addresses.
        QCOMPARE(RecordSelection::landUsers(t.server(), f.oleDb),
                 QStringList({s("Колос"), s("Петренко"), s("Якість")}));
        QCOMPARE(RecordSelection::addresses(t.server(), f.oleDb).size(), 3);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRegisterExport)
#include "tst_registerexport.moc"
