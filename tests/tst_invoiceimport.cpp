// The import of invoices from spreadsheets on both backends, over files the
// test writes in every format: the columns guessed from Ukrainian and
// Russian headers and remembered for the next file of the same header; the
// invoices made through the editor's rules (numbers, barcode, the customer
// found by tax code or created with its name forms, the lines from the price
// list, the totals with VAT, one audit entry each); the problems of the rows
// (a bad date in row 7, an unknown price code, a tax code of the wrong
// length) with nothing written unless only the good rows are asked for; a
// cancelled import leaving nothing; a second import of the same file seen as
// duplicates by number and date.

#include "SheetFiles.h"
#include "ViewFixture.h"

#include "app/AuditLog.h"
#include "documents/InvoiceImport.h"

#include <QDate>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace InvoiceImport;
using SheetFiles::Rows;

namespace {

// An office with its parties, subdivision, price list and one invoice.
struct Office {
    explicit Office(Fixture &fixture) : f(fixture), audit(*f.views)
    {
        f.openAll();
        admin = firm(s("Адміністрація"), s("00000001"));
        registrar = firm(s("Центр реєстрації"), s("00000002"));
        customerFirm = firm(s("ТОВ \"Явір\""), s("12345678"));
        f.exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) VALUES (3, 'Відділ')"));
        f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Admin_Firm, Reg_Firm, ID_ScoreStamp, Cust_TypeUser, "
                 "Cust_Firm, Cust_Name, Number, Barcode) VALUES ('101/1/3', ?, ?, ?, 3, 3, ?, 'ТОВ', 1, "
                 "'3500317000000001')"),
               {QDate(2006, 3, 5).startOfDay(), admin, admin, customerFirm});
        f.exec(s("INSERT INTO PriceList (Name) VALUES ('Збірник')"));
        const int list = f.lastKey("PriceList", "ID_PriceList");
        const struct {
            int code, tax, pay;
            double cena;
            const char *name;
        } prices[] = {{5, 0, 3, 100, "Зйомка"}, {5, 0, 1, 80, "Зйомка"}, {105, 1, 3, 100, "Зйомка без ПДВ"},
                      {7, 0, 3, 12.5, "Виїзд"}};
        for (const auto &p : prices)
            f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Unit, Cena, ID_TypeTax, ID_TypePay) "
                     "VALUES (?, ?, ?, 'шт', ?, ?, ?)"),
                   {p.code, list, s(p.name), p.cena, p.tax, p.pay});
    }
    int firm(const QString &name, const QString &code)
    {
        f.exec(s("INSERT INTO Firm (Name_Who, ID_Code, Address, Name_Small) VALUES (?, ?, ?, ?)"),
               {name, code, name + s(", адреса"), name.left(10)});
        return f.lastKey("Firm", "ID_Firm");
    }
    int count(const char *table, const QString &where = QString(), const QVariantList &params = {})
    {
        return f.one(s("SELECT count(*) FROM ") + s(table) + (where.isEmpty() ? QString() : s(" WHERE ") + where), params)
            .toInt();
    }
    // Everything an import may write, counted.
    QList<int> counts()
    {
        return {count("Score"), count("ScoreLnk"), count("ScoreObj"), count("People"), count("Firm"),
                count("EventEdit")};
    }
    Plan plan(const QString &file)
    {
        const SheetReaders::Result r = SheetReaders::readFile(file);
        if (!r.ok())
            qFatal("%s", qPrintable(r.error));
        sheet = r.sheet;
        return check(sheet, guessMapping(sheet), *f.views);
    }
    Outcome import(const Plan &p, bool onlyGood = false, const Progress &progress = {})
    {
        return run(*f.views, &audit, p, registrar, onlyGood, progress);
    }

    Fixture &f;
    AuditLog audit;
    int admin = 0, registrar = 0, customerFirm = 0;
    SheetReaders::Sheet sheet;
};

const QStringList kUkrainian = {s("Номер рахунку"), s("Дата рахунку"), s("Номер угоди"), s("Замовник"),
                                s("Код ЄДРПОУ / ІПН"), s("Код послуги"), s("Кількість"), s("Ціна"),
                                s("Кадастровий номер"), s("Площа, га")};
const QStringList kRussian = {s("Номер счета"), s("Дата счета"), s("Номер договора"), s("Заказчик"),
                              s("ИНН"), s("Код услуги"), s("Количество"), s("Цена"),
                              s("Кадастровый номер"), s("Площадь")};

QVariantList header(const QStringList &texts)
{
    QVariantList out;
    for (const QString &t : texts)
        out << t;
    return out;
}

// Two invoices: a firm found by its code with two services, a new person
// with a service and a plot.
Rows goodRows(const QStringList &head)
{
    return {header(head),
            {s("77/1"), QDate(2024, 1, 5), s("У-77/1"), s("ТОВ \"Явір\""), s("12345678"), 5.0, 2.0, QVariant(),
             QVariant(), QVariant()},
            {s("77/1"), QDate(2024, 1, 5), QVariant(), QVariant(), QVariant(), 7.0, 4.0, 10.0, QVariant(), QVariant()},
            {s("77/2"), QDate(2024, 1, 6), QVariant(), s("Петренко Іван Іванович"), s("1234567890"), 5.0, 1.0,
             QVariant(), s("3222080401:01:001:0007"), 0.25}};
}

} // namespace

class TestInvoiceImport : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    void guessing_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("field");
        const struct {
            const char *text;
            Field field;
        } cases[] = {
            {"Номер рахунку", Field::ScoreNum},       {"№ счета", Field::ScoreNum},
            {"Дата рахунку", Field::ScoreDate},       {"Дата счёта", Field::ScoreDate},
            {"Номер угоди", Field::AgreementNum},     {"Дата договора", Field::AgreementDate},
            {"Замовник", Field::CustomerName},        {"Наименование заказчика", Field::CustomerName},
            {"Код ЄДРПОУ", Field::CustomerCode},      {"ИНН", Field::CustomerCode},
            {"Код послуги", Field::PriceCode},        {"Шифр услуги", Field::PriceCode},
            {"Кількість", Field::Quantity},           {"Кол-во", Field::Quantity},
            {"Ціна без ПДВ", Field::Price},           {"Цена", Field::Price},
            {"Кадастровий номер", Field::Ikn},        {"Площадь участка", Field::Area},
            {"Адреса", Field::CustomerAddress},       {"Сума рахунку", Field::None},
            {"Найменування послуги", Field::None},    {"", Field::None},
        };
        for (const auto &c : cases)
            QTest::newRow(c.text) << s(c.text) << int(c.field);
    }
    void guessing()
    {
        QFETCH(QString, header);
        QFETCH(int, field);
        QCOMPARE(int(guessField(header)), field);
    }

    // The mapping of a header is remembered for the next file of that header.
    void remembered()
    {
        SheetReaders::Sheet sheet;
        sheet.rows = {header({s("Рахунок"), s("Щось"), s("Код послуги")}), {s("1"), s("x"), 5.0}};
        // the test's settings outlive a run: start from the guess
        rememberMapping(sheet, guessMapping(sheet));
        Mapping m = rememberedMapping(sheet);
        QCOMPARE(m.headerRows, 1);
        QCOMPARE(m.columns, (QList<Field>{Field::ScoreNum, Field::None, Field::PriceCode}));
        m.columns[1] = Field::Note;
        rememberMapping(sheet, m);
        QCOMPARE(rememberedMapping(sheet).columns, m.columns);
        SheetReaders::Sheet other = sheet;
        other.rows[0][1] = s("Інше");
        QCOMPARE(rememberedMapping(other).columns.at(1), Field::None);
    }

    void formats_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("russian");
        for (const char *b : {"sqlite", "postgres"})
            for (const char *format : {"xlsx", "ods", "xls", "csv"})
                for (bool russian : {false, true})
                    QTest::newRow(qPrintable(s("%1 %2 %3").arg(s(b), s(format), russian ? s("ru") : s("uk"))))
                        << s(b) << s(format) << russian;
    }
    // A file of each format, with a header in either language: two
    // invoices made through the rules.
    void formats()
    {
        QFETCH(QString, backend);
        QFETCH(QString, format);
        QFETCH(bool, russian);
        TestDatabase t(backend);
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        Office o(f);
        const QString file = m_dir.filePath(s("good-%1-%2.%3").arg(backend).arg(russian).arg(format));
        QVERIFY(SheetFiles::write(file, format, goodRows(russian ? kRussian : kUkrainian)));
        const int firms = o.count("Firm");
        const int people = o.count("People");

        const Plan plan = o.plan(file);
        QVERIFY2(plan.problems.isEmpty(), qPrintable(problemLine(plan.problems.value(0))));
        QCOMPARE(plan.invoices.size(), 2);
        int done = 0;
        const Outcome out = o.import(plan, false, [&](int n, int total) {
            done = n;
            return total == 2;
        });
        QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
        QCOMPARE(out.imported, 2);
        QCOMPARE(done, 2);

        // The firm is found by its code; the person is made with the name forms.
        QCOMPARE(o.count("Firm"), firms);
        QCOMPARE(o.count("People"), people + 1);
        QCOMPARE(f.one(s("SELECT Family2 FROM People WHERE Taxcode = '1234567890'")).toString(),
                 s("Петренку Івану Івановичу"));
        const QString sql = s("SELECT %1 FROM Score WHERE Score_Num = ?");
        QCOMPARE(f.one(sql.arg(s("Cust_Firm")), {s("77/1")}).toInt(), o.customerFirm);
        QCOMPARE(f.one(sql.arg(s("Cust_TypeUser")), {s("77/2")}).toInt(), 1);
        QCOMPARE(f.one(sql.arg(s("Agreement_Num")), {s("77/1")}).toString(), s("У-77/1"));
        QCOMPARE(f.one(sql.arg(s("Agreement_Num")), {s("77/2")}).toString(), s("77/2"));
        QCOMPARE(f.one(sql.arg(s("Reg_Firm")), {s("77/1")}).toInt(), o.registrar);
        QCOMPARE(f.one(sql.arg(s("Admin_Firm")), {s("77/1")}).toInt(), o.admin);
        QCOMPARE(f.one(sql.arg(s("Reg_Name")), {s("77/1")}).toString(), s("Центр реєстрації"));
        // Numbers and barcodes of the rules, in the order of the file.
        QCOMPARE(f.one(sql.arg(s("Number")), {s("77/1")}).toInt(), 2);
        QCOMPARE(f.one(sql.arg(s("Number")), {s("77/2")}).toInt(), 3);
        QCOMPARE(f.one(sql.arg(s("Barcode")), {s("77/1")}).toString(), s("3500317000000002"));
        QCOMPARE(f.one(sql.arg(s("Barcode")), {s("77/2")}).toString(), s("3500317000000003"));
        // The totals: 2 × 100 from the price list and 4 × 10 typed, with VAT;
        // the person's service at the first price of its code, as the rules take it.
        QCOMPARE(f.one(sql.arg(s("Summ")), {s("77/1")}).toDouble(), 240.0);
        QCOMPARE(f.one(sql.arg(s("Sum_PDV")), {s("77/1")}).toDouble(), 48.0);
        QCOMPARE(f.one(sql.arg(s("Sum_Full")), {s("77/1")}).toDouble(), 288.0);
        QCOMPARE(f.one(sql.arg(s("Sum_Full")), {s("77/2")}).toDouble(), 120.0);
        QCOMPARE(f.one(s("SELECT Price_Code FROM ScoreLnk WHERE ID_Score = ? AND ID_Price = 7"), {out.keys.at(0)})
                     .toString(),
                 s("007,12,03,000001,02,\"Ю\""));
        QCOMPARE(o.count("ScoreLnk", s("ID_Score IN (?, ?)"), {out.keys.at(0), out.keys.at(1)}), 3);
        QCOMPARE(f.one(s("SELECT IKN FROM ScoreObj WHERE ID_Score = ?"), {out.keys.at(1)}).toString(),
                 s("3222080401:01:001:0007"));
        QCOMPARE(f.one(s("SELECT Area FROM ScoreObj WHERE ID_Score = ?"), {out.keys.at(1)}).toDouble(), 0.25);
        // One audit entry for each invoice made.
        QCOMPARE(o.count("EventEdit", s("TableName = 'score' AND ID_TypeEvent = 1")), 2);
        QCOMPARE(o.count("EventEdit"), 2);
    }

    void problems_data()
    {
        TestDatabase::backendRows();
    }
    // Rows with faults: nothing is written unless only the good rows are
    // asked for; the list of problems names row and column and can be saved.
    void problems()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        Office o(f);
        Rows rows = {header(kUkrainian)};
        for (int i = 1; i <= 8; ++i)
            rows.append({s("88/%1").arg(i), s("0%1.03.2024").arg(i), QVariant(), s("ТОВ \"Явір\""), s("12345678"), 5.0,
                         1.0, QVariant(), QVariant(), QVariant()});
        rows[6][1] = s("31.02.2024"); // row 7 of the sheet
        rows[3][5] = 999.0;            // row 4: no such service
        rows[5][4] = s("12345");       // row 6: a code of the wrong length
        const QString file = m_dir.filePath(s("bad-%1.csv").arg(backend));
        QVERIFY(SheetFiles::write(file, s("csv"), rows));
        const QList<int> before = o.counts();

        const Plan plan = o.plan(file);
        QStringList lines;
        for (const Problem &p : plan.problems)
            lines << problemLine(p);
        QCOMPARE(lines, (QStringList{
                            s("Рядок 4, стовпець F: послуги з кодом 999 немає в жодному збірнику"),
                            s("Рядок 6, стовпець E: код замовника \"12345\" має бути з 8 цифр (ЄДРПОУ) або з 10 цифр (ІПН)"),
                            s("Рядок 7, стовпець B: дата рахунку \"31.02.2024\" неправильна (потрібно дд.мм.рррр)"),
                        }));
        QCOMPARE(plan.goodCount(), 5);
        QCOMPARE(plan.badCount(), 3);

        const QString saved = m_dir.filePath(s("problems-%1.txt").arg(backend));
        QVERIFY(saveProblems(saved, plan.problems));
        QFile in(saved);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        QCOMPARE(bytes.count("\r\n"), 3);
        QVERIFY(bytes.startsWith(SheetFiles::cp1251(s("Рядок 4, стовпець F"))));

        Outcome out = o.import(plan);
        QVERIFY(out.error.contains(s("нічого не імпортовано")));
        QCOMPARE(o.counts(), before);

        out = o.import(plan, true);
        QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
        QCOMPARE(out.imported, 5);
        QCOMPARE(o.count("Score", s("Score_Num LIKE '88/%'")), 5);
        QCOMPARE(o.count("Score", s("Score_Num IN ('88/3', '88/5', '88/6')")), 0);
    }

    void cancelAndDuplicates_data()
    {
        TestDatabase::backendRows();
    }
    // A cancel leaves nothing; an import that the database refuses midway
    // leaves nothing; a second import of a file is seen as duplicates.
    void cancelAndDuplicates()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        Office o(f);
        const QString file = m_dir.filePath(s("again-%1.xlsx").arg(backend));
        QVERIFY(SheetFiles::write(file, s("xlsx"), goodRows(kUkrainian)));
        const QList<int> before = o.counts();

        Plan plan = o.plan(file);
        Outcome out = o.import(plan, false, [](int n, int) { return n < 2; });
        QVERIFY(out.cancelled);
        QCOMPARE(out.imported, 0);
        QCOMPARE(o.counts(), before);

        refuse(f, "INSERT", "ScoreObj");
        out = o.import(plan);
        QVERIFY(out.error.startsWith(s("Рядок 4: ")));
        QVERIFY(!out.error.contains(s("refused by the test")));
        QCOMPARE(o.counts(), before);
        f.exec(backend == QLatin1String("sqlite") ? s("DROP TRIGGER refuse_INSERT")
                                                  : s("DROP TRIGGER refuse_INSERT ON ScoreObj"));

        out = o.import(plan);
        QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
        QCOMPARE(out.imported, 2);

        plan = o.plan(file);
        QCOMPARE(plan.badCount(), 2);
        QCOMPARE(problemLine(plan.problems.value(0)), s("Рядок 2, стовпець A: рахунок № 77/1 від 05.01.2024 вже є в базі"));
        QCOMPARE(problemLine(plan.problems.value(1)), s("Рядок 4, стовпець A: рахунок № 77/2 від 06.01.2024 вже є в базі"));
        const QList<int> after = o.counts();
        out = o.import(plan, true);
        QVERIFY(!out.error.isEmpty());
        QCOMPARE(o.counts(), after);
    }

    // The import's own writer leaves the database as the editor's rules
    // do: the same file imported into two copies of an office, once through
    // the rules and once by the writer, gives the same rows in every table
    // it may touch (time stamps only set alike). The file holds firms found
    // by their code (with a representative, position and account; one whose
    // empty address and phone the file fills), people found by code or by
    // name (whose new code is written) and new ones, a firm by name alone,
    // an invoice without a number, lines without VAT or with their own
    // price, several plots, an invoice with a plot and no line.
    void sameRowsAsTheRules_data() { TestDatabase::backendRows(); }
    void sameRowsAsTheRules()
    {
        QFETCH(QString, backend);
        const QStringList head = {s("Номер рахунку"), s("Дата рахунку"), s("Номер угоди"), s("Дата угоди"), s("Замовник"),
                                  s("Код ЄДРПОУ / ІПН"), s("Адреса замовника"), s("Телефон замовника"), s("Код послуги"),
                                  s("Кількість"), s("Ціна"), s("Кадастровий номер"), s("Площа, га"), s("Коментарі")};
        const QVariant n;
        const auto row = [&](QVariant num, QVariant date, QVariant agr, QVariant agrDate, QVariant name, QVariant code,
                             QVariant address, QVariant phone, QVariant price, QVariant kol, QVariant cena, QVariant ikn,
                             QVariant area, QVariant note) {
            return QVariantList{num, date, agr, agrDate, name, code, address, phone, price, kol, cena, ikn, area, note};
        };
        const QDate d(2024, 3, 1);
        const Rows rows = {
            header(head),
            row(s("90/1"), d, s("У-90/1"), d.addDays(-3), s("ТОВ \"Клен\""), s("22223333"), n, n, 5.0, 2.0, n, n, n, n),
            row(s("90/1"), d, n, n, n, n, n, n, 105.0, 1.0, n, n, n, n),
            row(s("90/2"), d, n, n, s("ПП Без адреси"), s("33334444"), s("м. Київ, вул. Нова, 1"), s("044 123"), 7.0, 3.0,
                n, s("3222080401:01:001:0001"), 0.5, n),
            row(n, n, n, n, n, n, n, n, n, n, n, s("3222080401:01:001:0002"), 0.75, n),
            row(s("90/3"), d.addDays(1), n, n, s("Мельник Ольга Петрівна"), s("3333333333"), s("с. Гора"), n, 5.0, 1.0,
                20.0, s("3222080401:01:001:0003"), n, s("примітка")),
            row(n, n, n, n, n, n, n, n, 7.0, 2.5, n, s("3222080401:01:001:0004"), 1.25, n),
            row(s("90/4"), d.addDays(1), n, n, s("Коваль Петро"), s("1111111111"), s("м. Львів"), s("067"), 5.0, 1.0, n,
                n, n, n),
            row(s("90/5"), d.addDays(2), n, n, s("Шевченко Тарас"), s("2222222222"), n, n, 7.0, 1.0, n, n, n, n),
            row(n, d.addDays(2), n, n, s("Бондар Олена Петрівна"), n, n, n, 7.0, 4.0, 15.0, n, n, n),
            row(s("90/7"), d.addDays(3), n, n, s("ТОВ \"Нова\""), n, s("м. Суми"), n, 105.0, 2.0, n, n, n, n),
            row(s("90/8"), d.addDays(3), n, n, s("ТОВ \"Явір\""), s("12345678"), n, n, 5.0, 1.0, n, n, n, n),
            row(s("90/8"), d.addDays(3), n, n, n, n, n, n, 7.0, 8.0, n, n, n, n),
            row(s("90/9"), d.addDays(4), n, n, s("Мельник Ольга Петрівна"), s("3333333333"), n, n, n, n, n,
                s("3222080401:01:001:0009"), 2.0, n),
        };
        const QString file = m_dir.filePath(s("same-%1.xlsx").arg(backend));
        QVERIFY(SheetFiles::write(file, s("xlsx"), rows));

        const QStringList tables = {s("Score"), s("ScoreLnk"), s("ScoreObj"), s("People"), s("Firm"), s("EventEdit"),
                                    s("Working"), s("TypeWorking"), s("Bank"), s("BankScore")};
        const QStringList keys = {s("ID_Score"), s("ID_ScoreLnk"), s("ID_ScoreObj"), s("ID_People"), s("ID_Firm"),
                                  s("ID_EventEdit"), s("ID_Working"), s("ID_TypeWorking"), s("ID_Bank"), s("ID_BankScore")};
        const QStringList stamps = {s("created"), s("edited"), s("dateedit")};
        QList<QStringList> dumps;
        for (const bool rules : {true, false}) {
            TestDatabase t(backend);
            if (t.skipped())
                QSKIP("no PostgreSQL cluster");
            Fixture f(t);
            // with the text-search index of a database the program made
            SqlHelpers(t.server(), f.engine)
                .ExecSqlFile(ScriptFiles::creationScript(workFolder(), t.server().kind(), s("DocumentText")));
            Office o(f);
            f.exec(s("UPDATE Score SET Termin = 10, Reg_Writeing = 2, Admin_People = NULL"));
            // A firm with its representative, position and account.
            const int klen = o.firm(s("ТОВ \"Клен\""), s("22223333"));
            f.exec(s("INSERT INTO People (Family, Family2, Family3, Taxcode) VALUES ('Дуб Іван', 'Дубу Івану', "
                     "'Дуба Івана', '5555555555')"));
            const int rep = f.lastKey("People", "ID_People");
            f.exec(s("INSERT INTO TypeWorking (ID_TypeWorking, Name, Name3) VALUES (7, 'директор', 'директора')"));
            f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking, DateIn) VALUES (?, ?, 7, ?)"),
                   {klen, rep, QDate(2020, 1, 1).startOfDay()});
            f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300001, 'Банк')"));
            f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 300001, '2600123')"), {klen});
            f.exec(s("INSERT INTO Firm (Name_Who, ID_Code) VALUES ('ПП Без адреси', '33334444')"));
            f.exec(s("INSERT INTO People (Family, Taxcode) VALUES ('Коваль Петро', '1111111111')"));
            f.exec(s("INSERT INTO People (Family, Taxcode, Address) VALUES ('Шевченко Тарас', '9999999999', 'Канів')"));
            const Plan plan = o.plan(file);
            QVERIFY2(plan.problems.isEmpty(), qPrintable(problemLine(plan.problems.value(0))));
            QCOMPARE(plan.invoices.size(), 9);
            const Outcome out = rules ? runThroughRules(*f.views, &o.audit, plan, o.registrar, false)
                                      : run(*f.views, &o.audit, plan, o.registrar, false);
            QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
            QCOMPARE(out.imported, 9);
            QCOMPARE(out.throughRules, rules);
            QStringList dump;
            for (qsizetype i = 0; i < tables.size(); ++i) {
                QSqlQuery q = execQuery(f.engine, s("SELECT * FROM %1 ORDER BY %2").arg(tables.at(i), keys.at(i)));
                while (q.next()) {
                    QStringList cells;
                    const QSqlRecord rec = q.record();
                    for (int c = 0; c < rec.count(); ++c) {
                        const QString name = rec.fieldName(c).toLower();
                        const QVariant v = q.value(c);
                        cells << name + u'=' + (stamps.contains(name) ? (v.isNull() ? s("null") : s("set"))
                                                 : v.isNull()             ? s("null")
                                                                          : v.toString());
                    }
                    dump << tables.at(i) + u' ' + cells.join(u';');
                }
            }
            // The text-search index of the invoices holds the same entries
            // (the embedded file's index; the server's is its own).
            if (backend == QLatin1String("sqlite")) {
                f.exec(s("INSERT INTO ScoreText (ScoreText) VALUES ('integrity-check')"));
                f.exec(s("CREATE VIRTUAL TABLE temp.ScoreTerms USING fts5vocab(main, ScoreText, 'instance')"));
                QSqlQuery q = execQuery(f.engine, s("SELECT term, doc, col, offset FROM temp.ScoreTerms "
                                                    "ORDER BY doc, col, offset, term"));
                int terms = 0;
                while (q.next()) {
                    ++terms;
                    dump << s("ScoreText %1 %2 %3 %4")
                                .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                     q.value(3).toString());
                }
                QVERIFY(terms > 100);
                QCOMPARE(f.one(s("SELECT count(*) FROM sqlite_master WHERE name = 'ScoreText_Insert'")).toInt(), 1);
            }
            {
                // A cancel leaves nothing written and the text-search
                // trigger as it was (after the rows are taken: on the
                // server a cancel may leave keys taken).
                const QList<int> before = o.counts();
                const auto third = [](int n, int) { return n < 3; };
                const Outcome stopped = rules ? runThroughRules(*f.views, &o.audit, plan, o.registrar, false, third)
                                              : run(*f.views, &o.audit, plan, o.registrar, false, third);
                QVERIFY(stopped.cancelled);
                QCOMPARE(o.counts(), before);
                if (backend == QLatin1String("sqlite"))
                    QCOMPARE(f.one(s("SELECT count(*) FROM sqlite_master WHERE name = 'ScoreText_Insert'")).toInt(), 1);
            }
            dumps << dump;
        }
        const auto rowsOf = [&](const char *table) {
            return dumps.at(0).filter(QRegularExpression(s("^%1 ").arg(s(table)))).size();
        };
        QCOMPARE(rowsOf("ScoreLnk"), 11);
        QCOMPARE(rowsOf("ScoreObj"), 5);
        QCOMPARE(rowsOf("EventEdit"), 9);
        QCOMPARE(dumps.at(1).size(), dumps.at(0).size());
        for (qsizetype i = 0; i < dumps.at(0).size(); ++i)
            QCOMPARE(dumps.at(1).at(i), dumps.at(0).at(i));
    }

    // What the import's writer leaves to the rules is made by them: a
    // customer firm whose bank the storing writes anew (its name stored
    // with a space after it), and an office whose last invoice has no
    // subdivision, which the rules refuse in their own words.
    void leftToTheRules_data() { TestDatabase::backendRows(); }
    void leftToTheRules()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        Office o(f);
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300002, 'Банк ')"));
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 300002, '2600999')"), {o.customerFirm});
        const QString file = m_dir.filePath(s("rules-%1.xlsx").arg(backend));
        QVERIFY(SheetFiles::write(file, s("xlsx"), goodRows(kUkrainian)));
        Plan plan = o.plan(file);
        Outcome out = o.import(plan);
        QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
        QCOMPARE(out.imported, 2);
        QVERIFY(out.throughRules);
        QCOMPARE(f.one(s("SELECT Name FROM Bank WHERE ID_Bank = 300002")).toString(), s("Банк"));

        f.exec(s("UPDATE Score SET ID_ScoreStamp = NULL"));
        Rows rows = goodRows(kUkrainian);
        rows[1][0] = rows[2][0] = s("78/1");
        rows[3][0] = s("78/2");
        QVERIFY(SheetFiles::write(file, s("xlsx"), rows));
        plan = o.plan(file);
        const QList<int> before = o.counts();
        out = o.import(plan);
        QVERIFY(out.throughRules);
        QVERIFY2(out.error.startsWith(s("Рядок 2: не вказано адміністратора, реєстратора або структурний підрозділ")),
                 qPrintable(out.error));
        QCOMPARE(o.counts(), before);
    }

    // One invoice of 20 000 lines: each line's work does not grow with the
    // lines before it (no re-read of the invoice's lines per line), and a
    // cancel is heard between lines, leaving nothing written.
    void longInvoice_data() { TestDatabase::backendRows(); }
    void longInvoice()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        Office o(f);
        constexpr int kLines = 20000;
        Rows rows{header(kUkrainian)};
        rows << QVariantList{s("88/1"), QDate(2024, 2, 1), s("У-88/1"), s("ТОВ \"Явір\""), s("12345678"), 7.0, 1.0,
                             QVariant(), QVariant(), QVariant()};
        for (int i = 1; i < kLines; ++i)
            rows << QVariantList{s("88/1"), QDate(2024, 2, 1), QVariant(), QVariant(), QVariant(), 7.0, 1.0,
                                 QVariant(), QVariant(), QVariant()};
        const QString file = m_dir.filePath(s("long-%1.csv").arg(backend));
        QVERIFY(SheetFiles::writeFile(file, SheetFiles::csv(rows)));
        const Plan plan = o.plan(file);
        QCOMPARE(plan.badCount(), 0);
        QCOMPARE(plan.invoices.size(), 1);
        QCOMPARE(plan.invoices.first().lines.size(), kLines);
        const QList<int> before = o.counts();
        // Stopped at the first word from within the invoice.
        int asked = 0;
        Outcome out = o.import(plan, false, [&](int done, int) {
            ++asked;
            return done > 0;
        });
        QVERIFY(out.cancelled);
        QCOMPARE(asked, 1);
        QCOMPARE(o.counts(), before);
        if (backend != QLatin1String("sqlite"))
            return; // the whole invoice once is enough
        out = o.import(plan);
        QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
        QCOMPARE(out.imported, 1);
        QCOMPARE(o.count("ScoreLnk", s("ID_Score = ?"), {out.keys.value(0)}), kLines);
        QCOMPARE(f.one(s("SELECT Sum_Full FROM Score WHERE ID_Score = ?"), {out.keys.value(0)}).toDouble(),
                 kLines * 12.5 * 1.2);
    }
};

QTEST_MAIN(TestInvoiceImport)
#include "tst_invoiceimport.moc"
