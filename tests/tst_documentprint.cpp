// The document templates of the Reports folder rendered over a small office
// on both backends, read back from the PDF through pdftotext: totals, VAT,
// sums and dates in words, names in their cases. Also the templates of the
// commands, the printed mark with its audit entry, and the arguments of the
// print without windows.

#include "ViewFixture.h"
#include "app/AuditLog.h"
#include "data/DataView.h"
#include "documents/RecordSelection.h"
#include "documents/InvoiceColours.h"
#include "reports/DocumentPrint.h"
#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"
#include "documents/TaxRegister.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace DocumentPrint;

namespace {

// Builds a local midnight date-time. The SQL of the office binds its dates through this, so a
// stored date carries no time of day and prints as the plain day.
QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// The path is fixed at build time from the source tree, so the tests read the real templates
// whatever folder they are started from. render() joins a bare template name to it.
QString reports()
{
    return QStringLiteral(HOX2_SOURCE_DIR "/Reports");
}

// The office, a firm customer and a person customer, each with an invoice
// of two service lines (1 234.56 without VAT, VAT 246.91, 1 481.47 in all),
// plots, a payment order with its tax invoice, and a report of each form.
struct Office {
    // Keys of the stored rows, filled by the constructor. The tests use them to place a view on a
    // document before printing, so an invoice key must come from Score, taxBlank from TaxBlank,
    // and form10 and form9 from their report lists.
    int invoiceFirm = 0, invoicePerson = 0, taxBlank = 0, form10 = 0, form9 = 0;

    // Only writes rows through plain SQL and opens no view. The tests of this class therefore
    // build the office first and call openAll() afterwards, so the views read these rows as they
    // open.
    explicit Office(Fixture &f)
    {
        // Name, Name2 and Name3 hold the same post in three cases: nominative, dative, genitive.
        // The contract needs the third one, as in «в особі начальника Шевченка Олега Петровича»,
        // so the three forms must stay different for a wrong case to show up.
        f.exec(s("INSERT INTO TypeWorking (ID_TypeWorking, Name, Name2, Name3) VALUES (1, 'директор', 'директору', 'директора')"));
        f.exec(s("INSERT INTO TypeWorking (ID_TypeWorking, Name, Name2, Name3) VALUES (2, 'начальник', 'начальнику', 'начальника')"));
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (331401, 'ПАТ «Полтава-банк»')"));
        f.exec(s("INSERT INTO People (Family, Family2, Family3, Taxcode) VALUES "
                 "('Шевченко Олег Петрович', 'Шевченку Олегу Петровичу', 'Шевченка Олега Петровича', '2233445566')"));
        // Only the first person's key is read back. The next two are counted from it, head + 1 for
        // the customer's director and head + 2 for the private customer, so these three inserts
        // must stay together and in this order.
        const int head = f.lastKey("People", "ID_People");
        f.exec(s("INSERT INTO People (Family, Family2, Family3) VALUES "
                 "('Коваленко Петро Іванович', 'Коваленку Петру Івановичу', 'Коваленка Петра Івановича')"));
        const int custHead = head + 1;
        f.exec(s("INSERT INTO People (Family, Family2, Family3, Address, Taxcode, Pas_Serial, Pas_Number, Pas_Take, Pas_Date) VALUES "
                 "('Іваненко Марія Степанівна', 'Іваненко Марії Степанівні', 'Іваненко Марії Степанівни', "
                 "'м. Полтава, вул. Соборності, 5', '3012345678', 'КН', '123456', 'Київським РВ', ?)"),
               {at(2001, 4, 2)});
        const int person = head + 2;
        // Name_Whom is the genitive and Name_Towhom the dative of the firm's name. The act prints
        // the customer's dative in «передано Товариству…», while the invoice shows Name_Who, so
        // all the forms are filled with text that can be told apart.
        f.exec(s("INSERT INTO Firm (Name_Who, Name_Small, Name_Whom, Name_Towhom, ID_Number, Address, Phone, Num_Doc, ID_Taxpdv, License) VALUES "
                 "('Полтавське земельно-кадастрове бюро', 'ПЗКБ', 'Полтавського земельно-кадастрового бюро', "
                 "'Полтавському земельно-кадастровому бюро', 34567890, 'м. Полтава, вул. Жовтнева, 12', '(0532) 56-11-22', "
                 "'100264563', '345678916021', 'Ліцензія серії АГ № 583014')"));
        const int office = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO Firm (Name_Who, Name_Whom, Name_Towhom, ID_Number, Address, ID_Taxpdv, Num_Doc) VALUES "
                 "('ТОВ «Явір»', 'Товариства з обмеженою відповідальністю «Явір»', "
                 "'Товариству з обмеженою відповідальністю «Явір»', 23456789, 'м. Лубни, вул. Монастирська, 3', '234567816011', '200111222')"));
        // Counted from the office's key, so no other firm may be inserted between the two
        // statements.
        const int customer = office + 1;
        // The office's head gets post 2 (начальник) and the customer's head post 1 (директор). The
        // contract names both posts, so swapping the two rows would change «в особі начальника
        // Шевченка» and «в особі директора Коваленка».
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, ?, 2)"), {office, head});
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, ?, 1)"), {customer, custHead});
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 331401, '26001012345678')"), {office});
        const int account = f.lastKey("BankScore", "ID_BankScore");

        // Stores one invoice with its lines and plots and returns its key. The number serves the
        // invoice, the agreement and the act alike. The customer kind also ends the barcode, which
        // keeps the barcodes of kinds 3 and 1 apart; a second invoice of the same kind would
        // repeat one.
        auto invoice = [&](const char *num, int kind, const QVariant &custFirm, const QVariant &custPeople, const char *name) {
            // The sums are written ready-made and not calculated: 20 % of 1234.56 is 246.912,
            // stored as 246.91, and 1234.56 + 246.91 gives 1481.47. Flag stays NULL, which
            // markPrinted() relies on to see that a refused mark left nothing behind.
            f.exec(s("INSERT INTO Score (Barcode, Score_Num, Score_Date, Agreement_Num, Agreement_Date, Akt_Num, Akt_Date, "
                     "Admin_Firm, Reg_Firm, Reg_People, Reg_Writeing, Reg_BankScore, Cust_Firm, Cust_People, Cust_Name, "
                     "Cust_TypeUser, Termin, Summ, Sum_PDV, Sum_Full, Flag, ID_ScoreStamp, Number) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 30, 1234.56, 246.91, 1481.47, NULL, 1, 7)"),
                   {QStringLiteral("3500117000000%1").arg(kind), s(num), at(2006, 3, 5), s(num), at(2006, 3, 5), s(num),
                    at(2006, 4, 12), office, office, head, head, account, custFirm, custPeople, s(name), kind});
            const int key = f.lastKey("Score", "ID_Score");
            // The two lines must add up to the invoice: 2 × 500 = 1000 here and 1 × 234.56 below,
            // together 1234.56.
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, ID_TypePay, Kol, Cena, Summ, Price_Name, Price_Unit) "
                     "VALUES (?, 1, 1, 0, 3, 2, 500, 1000, 'Виготовлення технічної документації', 'документ')"),
                   {key});
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, ID_TypePay, Kol, Cena, Summ, Price_Name, Price_Unit) "
                     "VALUES (?, 1, 2, 0, 3, 1, 234.56, 234.56, 'Винесення меж земельної ділянки в натуру', 'ділянка')"),
                   {key});
            // The areas 0.75 and 0.5 give the 1.2500 expected in the object list, and the plot
            // sums 800 + 434.56 give the invoice's 1234.56 again.
            f.exec(s("INSERT INTO ScoreObj (ID_Score, IKN, NameUser, Address, Area, PointsCount, Summ) VALUES "
                     "(?, '5310100000:01:001:0001', 'Петренко Іван Іванович', 'м. Полтава, вул. Зінківська, 4', 0.75, 6, 800)"),
                   {key});
            f.exec(s("INSERT INTO ScoreObj (ID_Score, IKN, NameUser, Address, Area, PointsCount, Summ) VALUES "
                     "(?, '5310100000:01:001:0002', 'Сидоренко Ганна Петрівна', 'м. Полтава, вул. Зінківська, 6', 0.5, 4, 434.56)"),
                   {key});
            return key;
        };
        // The firm's invoice also names a person, the customer's director, whom the contract and
        // the document set print as its representative.
        invoiceFirm = invoice("101/1/1", 3, customer, custHead, "ТОВ «Явір»");
        // A null firm key is stored as NULL, so the person's documents have only Cust_People to
        // take the customer from.
        invoicePerson = invoice("101/2/1", 1, QVariant(), person, "Іваненко Марія Степанівна");

        f.exec(s("INSERT INTO Payment (ID_TypeUser, ID_Firm, PaymentDate, Number, Summ, ID_TypePayment) VALUES (3, ?, ?, '77', 1481.47, 0)"),
               {customer, at(2006, 3, 10)});
        const int payment = f.lastKey("Payment", "ID_Payment");
        // Ties the payment to the firm's invoice. The tax invoice stores no invoice key of its
        // own; it reaches the two service lines through TaxBlankLnk, Payment and PaymentLnk, so
        // dropping this link would cut it off from them.
        f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, ?)"), {payment, invoiceFirm});
        f.exec(s("INSERT INTO TaxBlank (Reg_Firm, Reg_People, Cust_TypeUser, Cust_Firm, DatePrint, Number, Original, Cust_Name, Summ) "
                 "VALUES (?, ?, 3, ?, ?, '15', ?, 'ТОВ «Явір»', 1481.47)"),
               {office, head, customer, at(2006, 3, 10), false});
        taxBlank = f.lastKey("TaxBlank", "ID_TaxBlank");
        f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, ?)"), {taxBlank, payment});

        f.exec(s("INSERT INTO ScoreLst10 (DateReport, Name) VALUES (?, 'Березень 2006')"), {at(2006, 3, 31)});
        form10 = f.lastKey("ScoreLst10", "ID_ScoreLst10");
        // With the row below, this gives the totals of the district report: columns 1000.00,
        // 481.47 and 200.00, first row 1000 + 481.47 = 1481.47, grand total 1681.47.
        f.exec(s("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, Name, IKN, Operator, SumPrice1, SumPrice2) "
                 "VALUES (?, 1, 'Полтавський район', '5324', 2, 1000, 481.47)"),
               {form10});
        f.exec(s("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, Name, IKN, Operator, SumPrice3) "
                 "VALUES (?, 2, 'Лубенський район', '5322', 1, 200)"),
               {form10});
        f.exec(s("INSERT INTO ScoreLst9 (DateReport, Name) VALUES (?, 'Березень 2006')"), {at(2006, 3, 31)});
        form9 = f.lastKey("ScoreLst9", "ID_ScoreLst9");
        // The two rows differ in ID_TypeTax, 0 here and 1 below, and that decides the form they
        // print on. The balance expected on form 9 is 400 - 150 + 1481.47 = 1731.47, and on form
        // 9.1 it is 99.99 - 0 + 55.55 = 155.54.
        f.exec(s("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, "
                 "Kol_First, Sum_First, Kol_Take, Sum_Take, Kol_Pay, Sum_Pay) VALUES (?, 1, 1, 3, 0, 4, 400, 1, 150, 2, 1481.47)"),
               {form9});
        f.exec(s("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, "
                 "Kol_First, Sum_First, Kol_Take, Sum_Take, Kol_Pay, Sum_Pay) VALUES (?, 1, 1, 1, 1, 1, 99.99, 0, 0, 1, 55.55)"),
               {form9});
    }
};

// Runs pdftotext with "-" as its target, so the text arrives on standard output and no second file
// is made. The -layout switch keeps table cells of one row side by side, which lets a test look
// for a whole row of figures.
QString pdfText(const QString &pdf)
{
    QProcess p;
    p.start(s("pdftotext"), {s("-layout"), pdf, s("-")});
    // A missing program and a run longer than 60 seconds both end here with an empty text. The
    // test then fails on the first phrase it looks for instead of hanging.
    if (!p.waitForFinished(60000))
        return QString();
    // Line ends and runs of blanks read as one blank.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// The outcome of one print. An empty error means that the template loaded, ran and was written;
// text may still be empty when pdftotext gave nothing.
struct Rendered {
    QString text;
    int pages = 0;
    QString error;
};

// Prints one template over the rows on which the views stand at this moment, so the caller places
// them first. A ReportError from loading or preparing becomes r.error, with pages still 0, so the
// test can name the template that failed. Other exceptions pass through.
Rendered render(Fixture &f, const QString &file, const QString &pdf)
{
    Rendered r;
    ReportEngine e;
    e.setViews(f.views.get());
    try {
        e.load(QDir(reports()).filePath(file));
        const auto pages = e.prepare();
        r.pages = pages->count();
        // The page count is taken before the file is written, so a failed write still reports how
        // many pages were prepared.
        if (!report::writePdf(*pages, pdf))
            r.error = s("not written");
        r.text = pdfText(pdf);
    } catch (const ReportError &err) {
        r.error = err.message();
    }
    return r;
}

} // namespace

class TestDocumentPrint : public QObject {
    Q_OBJECT
private slots:
    // Needs no database: it checks the choice of template, the number of copies and the printed
    // mark as plain functions of document and customer kind.
    void templatesOfCommands()
    {
        // The thirteen names are the same ones that templates() prints, some of them for two
        // customers. A new template changes this count and needs a case there as well.
        QCOMPARE(templateFiles().size(), 13);
        for (const QString &file : templateFiles())
            QVERIFY2(QFileInfo::exists(QDir(reports()).filePath(file)), qPrintable(file));
        // The kinds are picked around the border between 2 and 3: 0, 1 and 2 lead to the texts for
        // persons, 3 and 4 to those for firms. Document sets are printed in two copies, and the
        // tax invoice alone leaves the invoice unmarked.
        const struct {
            Document document;
            int kind;
            QString file;
            int copies;
            bool marks;
        } cases[] = {
            {Document::Invoice, 3, s("Счёт.fr3"), 1, true},
            {Document::Agreement, 3, s("Договор для юридических лиц.fr3"), 1, true},
            {Document::Agreement, 2, s("Договор для физических лиц.fr3"), 1, true},
            {Document::Agreement, 0, s("Договор для физических лиц.fr3"), 1, true},
            {Document::ObjectList, 1, s("Список объектов.fr3"), 1, true},
            {Document::Act, 1, s("Акт здачи выполненных работ.fr3"), 1, true},
            {Document::DocumentSet, 4, s("Комплект документов для юридических лиц.fr3"), 2, true},
            {Document::DocumentSet, 1, s("Комплект документов для физических лиц.fr3"), 2, true},
            {Document::TaxBlank, 3, s("Налоговая накладная.fr3"), 1, false},
        };
        for (const auto &c : cases) {
            QCOMPARE(templateFile(c.document, c.kind), c.file);
            QCOMPARE(copiesOf(c.document), c.copies);
            QCOMPARE(marksInvoice(c.document), c.marks);
        }
    }

    void arguments()
    {
        Request r;
        const QString prog = s("hox2");
        QVERIFY(wanted({prog, s("--print"), s("Счёт.fr3")}));
        QVERIFY(!wanted({prog}));
        // parse() returns an empty string when the arguments are accepted and a message otherwise.
        // That is why success is compared with QString() and the wrong lists below are checked for
        // a text that is not empty.
        QCOMPARE(parse({prog, s("--print"), s("Счёт.fr3"), s("--document"), s("42"), s("--pdf"), s("/tmp/x.pdf")}, &r), QString());
        QCOMPARE(r.templateName, s("Счёт.fr3"));
        QCOMPARE(r.document, s("42"));
        QCOMPARE(r.pdf, s("/tmp/x.pdf"));
        QCOMPARE(parse({prog, s("--print"), s("R.fr3"), s("--period"), s("01.03.2006"), s("31.03.2006"), s("--pdf"), s("r.pdf")}, &r),
                 QString());
        // Dates are read as day.month.year, so 01.03.2006 is the first of March.
        QCOMPARE(r.from, QDate(2006, 3, 1));
        QCOMPARE(r.to, QDate(2006, 3, 31));
        // Wrong ones are told, nothing runs.
        const QList<QStringList> wrong = {
            {prog, s("--print"), s("Счёт.fr3"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s("Счёт.fr3"), s("--document"), s("1; drop table Score"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s("Счёт.fr3"), s("--document"), s("1")},
            {prog, s("--print"), s("R.fr3"), s("--period"), s("31.03.2006"), s("01.03.2006"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s("R.fr3"), s("--period"), s("вчора"), s("сьогодні"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s("Счёт.fr3"), s("--document"), s("1"), s("--pdf"), s("x.pdf"), s("--colour")},
            // templates come from the Reports folder only
            {prog, s("--print"), s(HOX2_SOURCE_DIR "/Reports/Счёт.fr3"), s("--document"), s("1"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s("../Reports/Счёт.fr3"), s("--document"), s("1"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s(".."), s("--document"), s("1"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s("sub/Счёт.fr3"), s("--document"), s("1"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s("..\\Счёт.fr3"), s("--document"), s("1"), s("--pdf"), s("x.pdf")},
            {prog, s("--print"), s("/tmp/evil.fr3"), s("--period"), s("01.03.2006"), s("31.03.2006"), s("--pdf"), s("x.pdf")},
        };
        // The lists cover what a print needs: a document or a period, a numeric key, a target
        // file, a start not after the end, real dates and no unknown option. The rest check that a
        // template is given by its bare name, without a folder in either style of slash.
        for (const QStringList &args : wrong)
            QVERIFY2(!parse(args, &r).isEmpty(), qPrintable(args.join(u' ')));
    }

    // Each template over the office: its key figures in the PDF's text.
    void templates_data() { TestDatabase::backendRows(); }
    void templates()
    {
        if (QStandardPaths::findExecutable(s("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        FIXTURE(f);
        // The rows go in before openAll(), so the views hold them without a re-read.
        Office office(f);
        f.openAll();
        QTemporaryDir dir;
        ViewSet &views = *f.views;
        // The full sum 1481.47 in words, shared by the documents that spell it out. «Одна» and
        // «гривня» agree in gender and number with the last digit 1.
        const QString words = s("Одна тисяча чотириста вісімдесят одна гривня 47 копійок");
        // One printout: stand places or opens the views, then the text must hold all of expected
        // and none of absent. The cases run in list order over one set of views, so each stand
        // sets what its own template reads.
        struct Case {
            QString file;
            std::function<void()> stand;
            QStringList expected;
            QStringList absent;
            int minPages;
        };
        auto invoice = [&](int key) {
            // The key is captured by value because the parameter is gone once invoice() returns,
            // while the lambda runs later in the loop. The views are captured by reference and
            // outlive the list.
            return [&, key] { QVERIFY(views.view(s("QbScore"))->locate(s("ID_Score"), key)); };
        };
        const QList<Case> cases = {
            {s("Счёт.fr3"), invoice(office.invoiceFirm),
             {s("Рахунок-фактура № 101/1/1"), s("від 5 березня 2006 року"), s("Полтавське земельно-кадастрове бюро"),
              s("Код ЄДРПОУ 34567890"), s("26001012345678"), s("МФО 331401"), s("ТОВ «Явір»"), s("Разом без ПДВ: 1234.56"),
              s("ПДВ 20 %: 246.91"), s("Всього з ПДВ: 1481.47"), words, s("Виготовлення технічної документації"), s("О. П. Шевченко")},
             {},
             1},
            {s("Договор для юридических лиц.fr3"), invoice(office.invoiceFirm),
             {s("ДОГОВІР № 101/1/1"), s("5 березня 2006 року"),
              s("в особі начальника Шевченка Олега Петровича"),
              s("ТОВ «Явір», в особі директора Коваленка Петра Івановича"), s("1481.47 грн (") + words,
              s("у тому числі ПДВ 246.91 грн"), s("протягом 30 календарних днів"), s("Код ЄДРПОУ 23456789")},
             {},
             1},
            {s("Договор для физических лиц.fr3"), invoice(office.invoicePerson),
             {s("ДОГОВІР № 101/2/1"), s("громадянин(ка) Іваненко Марія Степанівна, паспорт КН 123456, виданий Київським РВ, 02.04.2001"),
              words, s("М. С. Іваненко")},
             {},
             1},
            {s("Акт здачи выполненных работ.fr3"), invoice(office.invoiceFirm),
             {s("АКТ № 101/1/1"), s("12 квітня 2006 року"), s("передано Товариству з обмеженою відповідальністю «Явір»"),
              s("ПДВ 20 %: 246.91"), s("Всього з ПДВ: 1481.47"), words, s("документ")},
             {},
             1},
            {s("Акт здачи выполненных работ.fr3"), invoice(office.invoicePerson),
             {s("Замовник — Іваненко Марія Степанівна"), s("передано Іваненко Марії Степанівні")}, {}, 1},
            {s("Список объектов.fr3"), invoice(office.invoiceFirm),
             {s("ПЕРЕЛІК ОБ'ЄКТІВ"), s("5310100000:01:001:0001"), s("Сидоренко Ганна"), s("1.2500"), s("1234.56")},
             {},
             1},
            {s("Комплект документов для юридических лиц.fr3"), invoice(office.invoiceFirm),
             {s("Рахунок-фактура № 101/1/1"), s("ДОГОВІР № 101/1/1"), s("АКТ № 101/1/1"), words,
              s("в особі директора Коваленка Петра Івановича")},
             {},
             3},
            {s("Комплект документов для физических лиц.fr3"), invoice(office.invoicePerson),
             {s("Рахунок-фактура № 101/2/1"), s("громадянин(ка) Іваненко Марія Степанівна"), s("АКТ № 101/2/1")}, {}, 3},
            {s("Налоговая накладная.fr3"),
             [&] {
                 QVERIFY(views.view(s("QbTaxBlank"))->locate(s("ID_TaxBlank"), office.taxBlank));
                 reopenTaxServices(views);
             },
             {s("ПОДАТКОВА НАКЛАДНА"), s("10.03.2006"), s("Порядковий номер: 15"), s("345678916021"), s("234567816011"),
              s("100264563"), s("Усього по розділу I 1234.56 0.00 0.00 0.00 1234.56"), s("III. Податок на додану вартість 246.91"),
              s("IV. Загальна сума з ПДВ 1481.47"), words, s("О. П. Шевченко")},
             {},
             1},
            {s("Реестр налоговых накладных.fr3"),
             [&] { TaxRegister::open(*views.view(s("QbSelect")), QDate(2006, 3, 1), QDate(2006, 3, 31)); },
             {s("Реєстр отриманих та виданих податкових накладних"), s("Звітний період: 03.2006"), s("10.03.2006"), s("ТОВ «Явір»"),
              s("234567816011"), s("1481.47 1234.56 246.91"), s("Усього: 1481.47 1234.56 246.91 0.00")},
             {},
             1},
            {s("Отчёт о денежных поступлениях в разрезе районов.fr3"),
             [&] { QVERIFY(views.view(s("QbScoreLst10"))->locate(s("ID_ScoreLst10"), office.form10)); },
             {s("в розрізі адміністративно-територіальних одиниць"), s("Березень 2006 станом на 31.03.2006"),
              s("Полтавський район"), s("1481.47"), s("Лубенський район"), s("Разом: 1000.00 481.47 200.00"), s("1681.47")},
             {},
             1},
            {s("Отчёт по форме 9.fr3"),
             [&] {
                 // Form 9 prints the row with tax type 0. The 55.55 of the other row must be
                 // absent, which shows that the template separates the two kinds.
                 QVERIFY(views.view(s("QbScoreLst9"))->locate(s("ID_ScoreLst9"), office.form9));
                 views.view(s("QbScoreStat9"))->open();
             },
             {s("форма 9"), s("з ПДВ"), s("1481.47"), s("400.00"), s("1731.47")},
             {s("55.55")},
             1},
            {s("Отчёт по форме 9_1.fr3"),
             [&] {
                 // The same report and the same view as form 9, but the other row is wanted: here
                 // 1481.47 must not appear.
                 QVERIFY(views.view(s("QbScoreLst9"))->locate(s("ID_ScoreLst9"), office.form9));
                 views.view(s("QbScoreStat9"))->open();
             },
             {s("форма 9.1"), s("без ПДВ"), s("55.55"), s("99.99"), s("155.54")},
             {s("1481.47")},
             1},
            {s("Список отобранных записей.fr3"),
             [&] {
                 RecordSelection::Criteria c;
                 c.customerOn = true;
                 c.customer = s("Явір");
                 // The tax register case above filled this same QbSelect view with its own query.
                 // The template prints whatever the last command left in it, so the selection has
                 // to be opened right before the print.
                 RecordSelection::open(*views.view(s("QbSelect")), RecordSelection::build(c));
             },
             {s("Перелік відібраних записів"), s("101/1/1"), s("ТОВ «Явір»"), s("Записів у переліку: 1")},
             {s("101/2/1")},
             1},
        };
        for (const Case &c : cases) {
            // Placing the views comes first, since render() prints the current rows and does not
            // look for a document itself.
            c.stand();
            const Rendered r = render(f, c.file, dir.filePath(s("out.pdf")));
            // HOX2_KEEP_PDF=folder keeps each document for a look.
            if (const QString keep = qEnvironmentVariable("HOX2_KEEP_PDF"); !keep.isEmpty())
                QFile::copy(dir.filePath(s("out.pdf")), QDir(keep).filePath(QFileInfo(c.file).completeBaseName() + s(".pdf")));
            // Removed before the checks, so a failed write in the next case cannot be hidden by
            // the text of this document. The kept copy is made earlier, and as QFile::copy does
            // not overwrite, the first of the two acts is the one that stays in the folder.
            QFile::remove(dir.filePath(s("out.pdf")));
            QVERIFY2(r.error.isEmpty(), qPrintable(c.file + s(": ") + r.error));
            QVERIFY2(r.pages >= c.minPages, qPrintable(c.file));
            // The text was reduced to single blanks, so a phrase may run across cells or lines but
            // must itself be written with single blanks, as in «1481.47 1234.56 246.91».
            for (const QString &e : c.expected)
                QVERIFY2(r.text.contains(e), qPrintable(c.file + s(" lacks «") + e + s("»:\n") + r.text.left(3000)));
            for (const QString &e : c.absent)
                QVERIFY2(!r.text.contains(e), qPrintable(c.file + s(" holds «") + e + s("»")));
            // Runs after each case, not just the tax invoice, so the services opened for it do not
            // stay open under the next document.
            closeTaxServices(views);
        }
    }

    // An empty invoice list: the templates print empty fields, no error.
    void emptyList_data() { TestDatabase::backendRows(); }
    // No office is stored here. The text of the PDF is not looked at, so this test also runs where
    // pdftotext is not installed; only the error and the page count matter.
    void emptyList()
    {
        FIXTURE(f);
        f.openAll();
        QTemporaryDir dir;
        for (const QString &file : templateFiles()) {
            // The register and the selection print what their commands ran.
            if (file == TaxRegisterFile || file == SelectionFile)
                continue;
            const Rendered r = render(f, file, dir.filePath(s("empty.pdf")));
            QVERIFY2(r.error.isEmpty(), qPrintable(file + s(": ") + r.error));
            QVERIFY(r.pages >= 1);
        }
    }

    // The mark and the print entry: one transaction; a printed invoice is
    // not saved again but gets another entry.
    void markPrinted_data() { TestDatabase::backendRows(); }
    void markPrinted()
    {
        FIXTURE(f);
        Office office(f);
        f.openAll();
        AuditLog audit(*f.views);
        // The audit session is opened before the first mark, because markPrinted() writes its
        // entries through this log.
        audit.openSession(s("sa"), QSize(1280, 1024));
        DataView *invoices = f.view("QbScore");
        QVERIFY(invoices->locate(s("ID_Score"), office.invoiceFirm));
        // Passed with its full path on purpose: the note checked below holds just the file name
        // Счёт.fr3.
        DocumentPrint::markPrinted(*f.views, &audit, s("/opt/hox2/Reports/Счёт.fr3"));
        // The mark is checked twice, in the database here and in the open view below, so a mark
        // that is stored but not shown would fail.
        QVERIFY(InvoiceColours::isPrintedMark(
            f.one(s("SELECT Flag FROM Score WHERE ID_Score = ?"), {office.invoiceFirm}).toString()));
        QVERIFY(InvoiceColours::isPrintedMark(invoices->value(s("Flag")).toString()));
        QCOMPARE(f.one(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 4 AND TableName = 'score' AND ID_Code = ?"),
                       {office.invoiceFirm})
                     .toInt(),
                 1);
        QCOMPARE(f.one(s("SELECT Note FROM EventEdit WHERE ID_TypeEvent = 4")).toString(),
                 s("101/1/1 | 05.03.2006 | Счёт.fr3"));
        // No change entry for the mark alone.
        QCOMPARE(f.one(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 2")).toInt(), 0);
        const QVariant edited = f.one(s("SELECT Edited FROM Score WHERE ID_Score = ?"), {office.invoiceFirm});
        // The pause makes sure that a second save of the invoice would carry another time in
        // Edited. Without it an unwanted save could pass unnoticed.
        QTest::qWait(20);
        DocumentPrint::markPrinted(*f.views, &audit, s("Акт здачи выполненных работ.fr3"));
        QCOMPARE(f.one(s("SELECT Edited FROM Score WHERE ID_Score = ?"), {office.invoiceFirm}), edited);
        QCOMPARE(f.one(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 4")).toInt(), 2);
        // A refused mark stores neither the mark nor the entry.
        QVERIFY(invoices->locate(s("ID_Score"), office.invoicePerson));
        // From here on the server refuses updates of Score. The second invoice is used because its
        // Flag is still NULL, and the count of print entries must stay at the two made before.
        refuse(f, "UPDATE", "Score");
        QVERIFY_THROWS_EXCEPTION(DbError, DocumentPrint::markPrinted(*f.views, &audit, s("Счёт.fr3")));
        QVERIFY(f.one(s("SELECT Flag FROM Score WHERE ID_Score = ?"), {office.invoicePerson}).isNull());
        QCOMPARE(f.one(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 4")).toInt(), 2);
    }

    // The print without windows stands the datasets on the document asked.
    void prepareData_data() { TestDatabase::backendRows(); }
    // An empty result means that the views are ready; a text says why nothing can be printed.
    // Which field of the request counts depends on the template: a key for documents, a period for
    // reports.
    void prepareData()
    {
        FIXTURE(f);
        Office office(f);
        f.openAll();
        Request r;
        r.document = QString::number(office.invoicePerson);
        QCOMPARE(DocumentPrint::prepareData(*f.views, s("Счёт.fr3"), r), QString());
        QCOMPARE(f.view("QbScore")->value(s("ID_Score")).toInt(), office.invoicePerson);
        // No invoice has this key, so the call has to answer with a message and not leave the
        // print to run over another invoice.
        r.document = s("999999");
        QVERIFY(!DocumentPrint::prepareData(*f.views, s("Счёт.fr3"), r).isEmpty());
        r.document = QString::number(office.taxBlank);
        QCOMPARE(DocumentPrint::prepareData(*f.views, s("Налоговая накладная.fr3"), r), QString());
        // Two rows are the two service lines of the invoice, found through the links of the tax
        // invoice and its payment.
        QCOMPARE(f.view("TtScoreLnk")->rowCount(), 2);
        // Cleared so that the report below is found by its period alone. Its date, 31.03.2006, is
        // the last day of that period, so the end counts as inside.
        r.document.clear();
        r.from = QDate(2006, 3, 1);
        r.to = QDate(2006, 3, 31);
        QCOMPARE(DocumentPrint::prepareData(*f.views, s("Отчёт о денежных поступлениях в разрезе районов.fr3"), r), QString());
        QCOMPARE(f.view("QbScoreLst10")->value(s("ID_ScoreLst10")).toInt(), office.form10);
        // The stored form 9 report is of March 2006, so January 2007 finds none and must give a
        // message.
        r.from = QDate(2007, 1, 1);
        r.to = QDate(2007, 1, 31);
        QVERIFY(!DocumentPrint::prepareData(*f.views, s("Отчёт по форме 9.fr3"), r).isEmpty());
    }
};

// Drawing text into a PDF needs Qt's fonts, which exist only with a QGuiApplication, so a main
// without the GUI part would not do. The application is created before the test object.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestDocumentPrint t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_documentprint.moc"
