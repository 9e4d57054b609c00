// Every template printed over the widest values a real office's data can
// hold (sums of thirteen digits, names of a hundred letters, twelve plots, a
// line without VAT) and read back word by word with their boxes (pdftotext
// -bbox): each value whole, no two words overlapping, nothing off the page.

#include "ViewFixture.h"
#include "data/DataView.h"
#include "documents/RecordSelection.h"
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
#include <QTextDocumentFragment>

using namespace DocumentPrint;

namespace {

// Gives midnight of the day, because the date columns are bound as QDateTime values. The tests use
// days of March and April 2006 together with one passport date.
QDateTime at(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(0, 0));
}

// The macro must expand to a string literal, since the path is joined to it by literal
// concatenation at compile time. The templates are therefore read from the source tree, whatever
// the working directory.
QString reports()
{
    return QStringLiteral(HOX2_SOURCE_DIR "/Reports");
}

// A hundred letters, in words of ordinary length.
const char *kLongFirm = "Товариство з обмеженою відповідальністю «Полтавське регіональне земельно-кадастрове бюро Лубенщини»";
// This name is expected on the invoice and on the act. faults() splits it at the spaces and looks
// for each piece whole, so it may wrap between words but not inside one.
const char *kLongService = "Виготовлення технічної документації із землеустрою щодо встановлення меж земельної ділянки в натурі";
// The double-barrelled parts matter here: «Костянтинопольська-Замойська» is 28 characters without
// a space, so a narrow column cannot wrap it at a blank.
const char *kLongPerson = "Костянтинопольська-Замойська Олександра-Вікторія Володимирівна";
// No case lists the address among its expected words. It is there to press on its neighbours, and
// a bad layout shows as overlapping words or as words past the margin.
const char *kLongAddress = "Полтавська обл., Лубенський р-н, с. Великі Будища, вул. Героїв Небесної Сотні, буд. 118, кв. 145";

// The constructor writes a whole small office into the fixture's database, and the members keep
// the keys by which the cases find their records. Rows go in from the referenced to the referring:
// people and firms, then invoices, then payments and tax invoices, since each later insert binds
// keys read from earlier ones.
struct WideOffice {
    int invoiceFirm = 0, invoicePerson = 0, taxFirm = 0, taxPerson = 0, form10 = 0, form9 = 0;

    explicit WideOffice(Fixture &f)
    {
        // Name, Name2 and Name3 hold the post in the nominative, dative and genitive. People
        // carries the same three forms in Family, Family2 and Family3, so a contract can decline
        // both.
        f.exec(s("INSERT INTO TypeWorking (ID_TypeWorking, Name, Name2, Name3) VALUES (1, 'директор', 'директору', 'директора')"));
        f.exec(s("INSERT INTO TypeWorking (ID_TypeWorking, Name, Name2, Name3) VALUES (2, 'начальник', 'начальнику', 'начальника')"));
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (331401, 'АТ «Державний ощадний банк України», Полтавське обласне управління')"));
        f.exec(s("INSERT INTO People (Family, Family2, Family3, Taxcode) VALUES "
                 "('Шевченко-Кириленко Олександр Володимирович', 'Шевченку-Кириленку Олександру Володимировичу', "
                 "'Шевченка-Кириленка Олександра Володимировича', '2233445566')"));
        // Only this key is read back. The next two people are reached as head + 1 and head + 2,
        // which holds while their inserts follow directly and in this order; a person inserted
        // between them would shift both keys.
        const int head = f.lastKey("People", "ID_People");
        f.exec(s("INSERT INTO People (Family, Family2, Family3) VALUES "
                 "('Коваленко Петро Іванович', 'Коваленку Петру Івановичу', 'Коваленка Петра Івановича')"));
        const int custHead = head + 1;
        // The private customer. The tax code 3012345678 is expected again on the person's tax
        // invoice and in the register, so change it in all these places together.
        f.exec(s("INSERT INTO People (Family, Address, Taxcode, Phone, Pas_Serial, Pas_Number, Pas_Take, Pas_Date) VALUES "
                 "(?, ?, '3012345678', '+380 (50) 123-45-67', 'КН', '123456', "
                 "'Лубенським районним відділом Управління Державної міграційної служби України в Полтавській області', ?)"),
               {s(kLongPerson), s(kLongAddress), at(2001, 4, 2)});
        const int person = head + 2;
        f.exec(s("INSERT INTO Firm (Name_Who, Name_Small, Name_Whom, Name_Towhom, ID_Number, Address, Phone, Num_Doc, ID_Taxpdv, License) VALUES "
                 "(?, 'ПРЗКБ', ?, ?, 34567890, ?, '(0532) 56-11-22', '100264563', '345678916021', 'Ліцензія серії АГ № 583014')"),
               {s(kLongFirm), s(kLongFirm), s(kLongFirm), s(kLongAddress)});
        // The customer firm inserted next is taken as office + 1, so no other firm may come
        // between the two inserts.
        const int office = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO Firm (Name_Who, Name_Whom, Name_Towhom, ID_Number, Address, ID_Taxpdv, Num_Doc) VALUES "
                 "(?, ?, ?, 23456789, ?, '234567816011', '200111222')"),
               {s(kLongFirm), s(kLongFirm), s(kLongFirm), s(kLongAddress)});
        const int customer = office + 1;
        // Links each head to a firm with a post: 2 is начальник for the office, 1 is директор for
        // the customer.
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, ?, 2)"), {office, head});
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, ?, 1)"), {customer, custHead});
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 331401, 'UA213223130000026007233566001')"), {office});
        const int account = f.lastKey("BankScore", "ID_BankScore");

        // A line with VAT of ten digits and one without; the total has thirteen.
        auto invoice = [&](const char *num, int kind, const QVariant &custFirm, const QVariant &custPeople, const QString &name,
                           bool taxed) {
            // The sums must agree with the lines inserted below. With VAT: 9876543210 + 0.99 =
            // 9876543210.99, the tax is 20 % of the first line alone, 1975308642.00, and the full
            // sum is 11851851852.99. Without VAT only the 0.99 line remains and the full sum is
            // 0.99.
            const double summ = taxed ? 9876543210.99 : 0.99, vat = taxed ? 1975308642.00 : 0;
            // The term of 22 is what the cases look for as «22 дні» on the invoice and «22
            // календарні дні» in the contract.
            f.exec(s("INSERT INTO Score (Barcode, Score_Num, Score_Date, Agreement_Num, Agreement_Date, Akt_Num, Akt_Date, "
                     "Admin_Firm, Reg_Firm, Reg_People, Reg_Writeing, Reg_BankScore, Cust_Firm, Cust_People, Cust_Name, "
                     "Cust_TypeUser, Termin, Summ, Sum_PDV, Sum_Full, Flag, ID_ScoreStamp, Number) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 22, ?, ?, ?, NULL, 1, 7)"),
                   {QStringLiteral("3500117000000%1").arg(kind), s(num), at(2006, 3, 5), s(num), at(2006, 3, 5), s(num),
                    at(2006, 4, 12), office, office, head, head, account, custFirm, custPeople, name, kind, summ, vat,
                    summ + vat});
            const int key = f.lastKey("Score", "ID_Score");
            // The line that bears VAT has ID_TypeTax 0, and the one below has 1. Leaving this line
            // out makes the invoice on which the VAT caption must not appear.
            if (taxed)
                f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, ID_TypePay, Kol, Cena, Summ, Price_Name, Price_Unit) "
                         "VALUES (?, 1, 1, 0, 3, 1, 9876543210, 9876543210, ?, 'документ')"),
                       {key, s(kLongService)});
            // Three units at 0.33 give 0.99, so price and sum are different words on paper and
            // each can be looked for by itself.
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, ID_TypePay, Kol, Cena, Summ, Price_Name, Price_Unit) "
                     "VALUES (?, 1, 2, 1, 3, 3, 0.33, 0.99, 'Винесення меж земельної ділянки в натуру', 'ділянка')"),
                   {key});
            // Twelve plots of 823045267.58 add up to 9876543210.96, three hundredths below the
            // invoice's own 9876543210.99. The plot list expects the .96, so a total copied from
            // the invoice would not pass. The cadastral numbers run from ...:101:0101 to
            // ...:112:0112, and the case looks for the first and the last.
            for (int i = 1; i <= 12; ++i)
                f.exec(s("INSERT INTO ScoreObj (ID_Score, IKN, NameUser, Address, Area, PointsCount, Summ) VALUES "
                         "(?, ?, ?, ?, 9999.9999, 9999, 823045267.58)"),
                       {key, QStringLiteral("5322410100:01:%1:0%2").arg(100 + i).arg(100 + i), s(kLongFirm), s(kLongAddress)});
            return key;
        };
        // Kind 3 goes with a firm and kind 1 with a person. The firm's invoice also names the
        // firm's head as Cust_People, while the person's leaves Cust_Firm null.
        invoiceFirm = invoice("2006/10-115/1", 3, customer, custHead, s(kLongFirm), true);
        invoicePerson = invoice("2006/10-116/1", 1, QVariant(), person, s(kLongPerson), false);

        auto taxBlank = [&](int kind, const QVariant &firm, const QVariant &people, const QString &name, int invoiceKey,
                            double sum, const char *number) {
            // A tax invoice reaches its service lines only through links: TaxBlankLnk to the
            // payment, PaymentLnk to the invoice, ScoreLnk to the lines. The payment must
            // therefore exist first, and its date and the tax invoice's both lie inside the March
            // 2006 that the register case asks for.
            f.exec(s("INSERT INTO Payment (ID_TypeUser, ID_Firm, ID_People, PaymentDate, Number, Summ, ID_TypePayment) "
                     "VALUES (?, ?, ?, ?, '7777777', ?, 0)"),
                   {kind, firm, people, at(2006, 3, 10), sum});
            const int payment = f.lastKey("Payment", "ID_Payment");
            f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, ?)"), {payment, invoiceKey});
            f.exec(s("INSERT INTO TaxBlank (Reg_Firm, Reg_People, Cust_TypeUser, Cust_Firm, Cust_People, DatePrint, Number, Original, Cust_Name, Summ) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {office, head, kind, firm, people, at(2006, 3, 10), s(number), false, name, sum});
            const int key = f.lastKey("TaxBlank", "ID_TaxBlank");
            f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, ?)"), {key, payment});
            return key;
        };
        // The payment covers the full 11851851852.99, yet the register case looks for
        // 11851851852.00. That is the part with VAT, 9876543210.00 + 1975308642.00, without the
        // 0.99 that bears none.
        taxFirm = taxBlank(3, customer, QVariant(), s(kLongFirm), invoiceFirm, 11851851852.99, "1234567");
        taxPerson = taxBlank(1, QVariant(), person, s(kLongPerson), invoicePerson, 0.99, "1234568");

        f.exec(s("INSERT INTO ScoreLst10 (DateReport, Name) VALUES (?, 'Березень 2006')"), {at(2006, 3, 31)});
        form10 = f.lastKey("ScoreLst10", "ID_ScoreLst10");
        // Five equal sums in three equal rows make the totals easy to check: a column gives 3 ×
        // 9876543210.99 = 29629629632.97, and a row gives 5 × 9876543210.99 = 49382716054.95.
        for (int i = 1; i <= 3; ++i)
            f.exec(s("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, Name, IKN, Operator, SumPrice1, SumPrice2, SumPrice3, "
                     "SumPrice4, SumPrice5) VALUES (?, ?, 'Новосанжарський район Полтавської області', '5324', 99, "
                     "9876543210.99, 9876543210.99, 9876543210.99, 9876543210.99, 9876543210.99)"),
                   {form10, i});
        f.exec(s("INSERT INTO ScoreLst9 (DateReport, Name) VALUES (?, 'Березень 2006')"), {at(2006, 3, 31)});
        form9 = f.lastKey("ScoreLst9", "ID_ScoreLst9");
        // Four rows, one for each pair of tax kind and payment kind. The expected closing sum of a
        // row is first − take + pay: 9876543210.99 − 1234567890.12 + 4577360000.01 =
        // 13219335320.88. Two rows together give 26438670641.76, and two counts of 99999 give
        // 199998.
        for (int tax = 0; tax <= 1; ++tax)
            for (int pay : {1, 3})
                f.exec(s("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, "
                         "Kol_First, Sum_First, Kol_Take, Sum_Take, Kol_Pay, Sum_Pay) "
                         "VALUES (?, 1, 1, ?, ?, 99999, 9876543210.99, 99999, 1234567890.12, 99999, 4577360000.01)"),
                       {form9, pay, tax});
    }
};

// The box is measured from the top left corner of the page with y growing downwards, in the same
// points as Page::size, so the two can be compared directly.
struct Word {
    QString text;
    QRectF box;
};
struct Page {
    QSizeF size;
    QList<Word> words;
};

// The words of each page with their boxes, in points.
QList<Page> words(const QString &pdf)
{
    // The last argument sends the result to standard output instead of a file. If the tool does
    // not start or prints nothing, no tag matches and the list comes back empty, which both tests
    // turn into a failure.
    QProcess p;
    p.start(s("pdftotext"), {s("-bbox"), pdf, s("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Page> pages;
    // One pattern with two alternatives: a page tag fills groups 1 and 2, a word tag groups 3 to
    // 7. A word's coordinates may be negative, so text pushed past the top or left edge is still
    // read. The re delimiter is needed because the pattern itself contains a bracket followed by a
    // quote.
    static const QRegularExpression tag(
        s(R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)</word>)re"));
    // Matches come in document order, so a word belongs to the page tag met last before it.
    for (auto m = tag.globalMatch(html); m.hasNext();) {
        const auto hit = m.next();
        if (!hit.captured(1).isEmpty()) {
            pages.append({QSizeF(hit.captured(1).toDouble(), hit.captured(2).toDouble()), {}});
        } else if (!pages.isEmpty()) {
            const QPointF a(hit.captured(3).toDouble(), hit.captured(4).toDouble());
            const QPointF b(hit.captured(5).toDouble(), hit.captured(6).toDouble());
            // The tool writes its text as HTML, with entities for characters such as the
            // ampersand. They are decoded here so that the words compare equal to the plain
            // expected values.
            pages.last().words.append({QTextDocumentFragment::fromHtml(hit.captured(7)).toPlainText(), QRectF(a, b)});
        }
    }
    return pages;
}

// What is wrong with the pages: words that overlap, words off the page,
// expected words missing (each word of an expected value must be found
// whole).
QStringList faults(const QList<Page> &pages, const QStringList &expected)
{
    QStringList out;
    // Words are gathered over the whole document, so an expected value may stand on any page and
    // its words need not be adjacent.
    QSet<QString> all;
    for (int n = 0; n < pages.size(); ++n) {
        const Page &pg = pages.at(n);
        // Every template keeps a margin of 8 mm at least: nothing comes
        // nearer the edge than 7.5 mm (21 points).
        const QRectF sheet = QRectF(QPointF(0, 0), pg.size).adjusted(21, 21, -21, -21);
        for (int i = 0; i < pg.words.size(); ++i) {
            const Word &a = pg.words.at(i);
            all.insert(a.text);
            for (const QString &part : a.text.split(QChar(0xa0))) // a number kept with its noun
                all.insert(part);
            // The whole box has to lie inside the margin; a word only partly over it counts as a
            // fault too.
            if (!sheet.contains(a.box))
                out << QStringLiteral("page %1: «%2» outside the printed area").arg(n + 1).arg(a.text);
            // Starting at i + 1 compares each pair once and never a word with itself. Only words
            // of the same page are compared, as every page has its own coordinates.
            for (int j = i + 1; j < pg.words.size(); ++j) {
                const Word &b = pg.words.at(j);
                const QRectF both = a.box.intersected(b.box);
                // Boxes of neighbouring lines may touch by a hair.
                if (both.width() > 0.5 && both.height() > 1.0)
                    out << QStringLiteral("page %1: «%2» overlaps «%3»").arg(n + 1).arg(a.text, b.text);
            }
        }
    }
    // Words are compared exactly, so a number cut short by its column, or one with punctuation
    // stuck to it, does not count as found.
    for (const QString &e : expected)
        for (const QString &w : e.split(u' ', Qt::SkipEmptyParts))
            if (!all.contains(w))
                out << QStringLiteral("«%1» (of «%2») not found whole").arg(w, e);
    return out;
}

// Joins the words with single spaces, so a phrase such as «ТОВ «Явір»» can be searched for across
// word limits. Without pages the text is empty and the caller's checks fail.
QString lastPageText(const QList<Page> &pages)
{
    QStringList t;
    if (!pages.isEmpty())
        for (const Word &w : pages.last().words)
            t << w.text;
    return t.join(u' ');
}

} // namespace

class TestPrintWidths : public QObject {
    Q_OBJECT
private slots:
    void widestValues_data() { TestDatabase::backendRows(); }
    // Each case places the views on its record, prints one template to PDF and reads the words
    // back. Layout faults are collected over all cases and fail the test once at the end, so a
    // single run shows every template in trouble; a template that cannot be loaded or prepared
    // stops the test at once.
    void widestValues()
    {
        if (QStandardPaths::findExecutable(s("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        FIXTURE(f);
        // The data has to be written before openAll(), since the views are opened over what the
        // tables hold at that moment.
        WideOffice office(f);
        f.openAll();
        QTemporaryDir dir;
        ViewSet &views = *f.views;
        // Returns an action to be run later by the loop. The key is captured by value because the
        // parameter is gone by then; the views outlive the list of cases and may be captured by
        // reference.
        auto invoice = [&](int key) {
            return [&, key] { QVERIFY(views.view(s("QbScore"))->locate(s("ID_Score"), key)); };
        };
        auto taxBlank = [&](int key) {
            // The tax invoice is located first, so that the services are reopened with the wanted
            // record current. The loop closes them again after each case.
            return [&, key] {
                QVERIFY(views.view(s("QbTaxBlank"))->locate(s("ID_TaxBlank"), key));
                reopenTaxServices(views);
            };
        };
        auto form9 = [&] {
            QVERIFY(views.view(s("QbScoreLst9"))->locate(s("ID_ScoreLst9"), office.form9));
            views.view(s("QbScoreStat9"))->open();
        };
        const QString firm = s(kLongFirm), person = s(kLongPerson), service = s(kLongService);
        // stand brings the views to the record to be printed. expected is checked word by word,
        // while absent holds phrases looked for in the running text of all pages.
        struct Case {
            QString file;
            std::function<void()> stand;
            QStringList expected;
            QStringList absent;
        };
        // Templates for both kinds of customer are run twice: with the firm's invoice for the
        // widest sums, and with the person's for the lack of VAT, where the caption «ПДВ 20 %:»
        // must not be printed at all.
        const QList<Case> cases = {
            {s("Счёт.fr3"), invoice(office.invoiceFirm),
             {s("9876543210.00"), s("9876543210.99"), s("1975308642.00"), s("11851851852.99"), s("0.33"), s("0.99"), firm,
              service, s("документ"), s("22 дні"), s("О. В. Шевченко-Кириленко")},
             {}},
            {s("Счёт.fr3"), invoice(office.invoicePerson), {person, s("0.99")}, {s("ПДВ 20 %:")}},
            {s("Договор для юридических лиц.fr3"), invoice(office.invoiceFirm),
             {s("9876543210.99"), s("1975308642.00"), s("11851851852.99"), firm, s("22 календарні дні")}, {}},
            {s("Договор для физических лиц.fr3"), invoice(office.invoicePerson), {person, s("0.99")}, {s("ПДВ 20 %:")}},
            {s("Акт здачи выполненных работ.fr3"), invoice(office.invoiceFirm),
             {s("9876543210.00"), s("1975308642.00"), s("11851851852.99"), service, s("документ"), s("О. В. Шевченко-Кириленко")}, {}},
            {s("Акт здачи выполненных работ.fr3"), invoice(office.invoicePerson), {person, s("0.99")}, {s("ПДВ 20 %:")}},
            {s("Список объектов.fr3"), invoice(office.invoiceFirm),
             {s("5322410100:01:101:0101"), s("5322410100:01:112:0112"), s("9999.9999"), s("823045267.58"), s("9876543210.96")},
             {}},
            {s("Комплект документов для юридических лиц.fr3"), invoice(office.invoiceFirm),
             {s("9876543210.00"), s("11851851852.99"), s("1975308642.00"), firm, s("О. В. Шевченко-Кириленко")}, {}},
            {s("Комплект документов для физических лиц.fr3"), invoice(office.invoicePerson), {person, s("0.99")}, {s("ПДВ 20 %:")}},
            {s("Налоговая накладная.fr3"), taxBlank(office.taxFirm),
             {s("9876543210.00"), s("1975308642.00"), s("11851851852.99"), s("документ"), s("234567816011")}, {}},
            {s("Налоговая накладная.fr3"), taxBlank(office.taxPerson), {s("0.99"), s("3012345678")}, {}},
            {s("Реестр налоговых накладных.fr3"),
             [&] { TaxRegister::open(*views.view(s("QbSelect")), QDate(2006, 3, 1), QDate(2006, 3, 31)); },
             {s("11851851852.00"), s("234567816011"), s("3012345678")}, {}},
            {s("Отчёт о денежных поступлениях в разрезе районов.fr3"),
             [&] { QVERIFY(views.view(s("QbScoreLst10"))->locate(s("ID_ScoreLst10"), office.form10)); },
             {s("9876543210.99"), s("29629629632.97"), s("49382716054.95")}, {}},
            {s("Отчёт по форме 9.fr3"), form9,
             {s("9876543210.99"), s("1234567890.12"), s("4577360000.01"), s("13219335320.88"), s("19753086421.98"),
              s("26438670641.76"), s("99999"), s("199998")},
             {}},
            {s("Отчёт по форме 9_1.fr3"), form9, {s("9876543210.99"), s("4577360000.01"), s("26438670641.76")}, {}},
            {s("Список отобранных записей.fr3"),
             [&] {
                 // «Лубенщини» is the last word of the long firm name and does not occur in the
                 // person's, so the criterion picks out the firm's invoice.
                 RecordSelection::Criteria c;
                 c.customerOn = true;
                 c.customer = s("Лубенщини");
                 RecordSelection::open(*views.view(s("QbSelect")), RecordSelection::build(c));
             },
             {s("2006/10-115/1"), s("11851851852.99")}, {}},
        };
        // Unset or empty means that nothing is kept. QFile::copy does not overwrite, so a folder
        // used twice still holds the earlier documents.
        const QString keep = qEnvironmentVariable("HOX2_KEEP_PDF");
        int n = 0;
        QStringList all;
        for (const Case &c : cases) {
            c.stand();
            const QString pdf = dir.filePath(QStringLiteral("out%1.pdf").arg(++n));
            ReportEngine e;
            e.setViews(f.views.get());
            try {
                // load() and prepare() may both throw ReportError. Its message becomes the test
                // failure, instead of an exception leaving the slot.
                e.load(QDir(reports()).filePath(c.file));
                QVERIFY(report::writePdf(*e.prepare(), pdf));
            } catch (const ReportError &err) {
                QFAIL(qPrintable(err.message()));
            }
            // HOX2_KEEP_PDF=folder keeps each document for a look.
            if (!keep.isEmpty())
                QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("%1-%2.pdf").arg(n).arg(QFileInfo(c.file).completeBaseName())));
            const QList<Page> pages = words(pdf);
            QVERIFY(!pages.isEmpty());
            const QStringList wrong = faults(pages, c.expected);
            // At most twelve faults per document are listed, because one column too narrow can
            // bring up a long series of them.
            if (!wrong.isEmpty())
                all << c.file + s(":\n  ") + wrong.mid(0, 12).join(s("\n  "));
            // The words are joined by spaces because an absent phrase such as «ПДВ 20 %:» comes
            // back from the PDF as several words.
            QString text;
            for (const Page &pg : pages)
                for (const Word &w : pg.words)
                    text += w.text + u' ';
            for (const QString &a : c.absent)
                if (text.contains(a))
                    all << c.file + s(" holds «") + a + s("»");
            closeTaxServices(views);
        }
        // noquote keeps the line breaks and the Cyrillic letters readable in the log.
        for (const QString &fault : all)
            qWarning().noquote() << fault;
        QVERIFY2(all.isEmpty(), "the faults are listed above");
    }

    // The register's total stands with its last rows, never alone on a page.
    void registerTotalWithRows_data() { TestDatabase::backendRows(); }
    // Adds one tax invoice at a time and prints the register anew for each count, so every way the
    // last rows can fall around a page break is met, from the first second page up to the third.
    void registerTotalWithRows()
    {
        if (QStandardPaths::findExecutable(s("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        FIXTURE(f);
        // The inserts below write the keys of this firm, of the invoice and of the payment as a
        // plain 1, relying on empty tables whose keys start there.
        f.exec(s("INSERT INTO Firm (Name_Who, ID_Number, ID_Taxpdv) VALUES ('ТОВ «Явір»', 23456789, '234567816011')"));
        // Every tax invoice of the register for the same paid service.
        f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Cust_TypeUser, Cust_Firm) VALUES ('1', ?, 3, 1)"), {at(2006, 3, 1)});
        // A service of 100 with 20 % VAT makes the 120 that the payment and every tax invoice
        // carry.
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, ID_TypePay, Kol, Cena, Summ, Price_Name) "
                 "VALUES (1, 1, 1, 0, 3, 1, 100, 100, 'Послуга')"));
        f.exec(s("INSERT INTO Payment (ID_TypeUser, ID_Firm, PaymentDate, Number, Summ, ID_TypePayment) VALUES (3, 1, ?, '1', 120, 0)"),
               {at(2006, 3, 1)});
        f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (1, 1)"));
        f.openAll();
        // However many rows: the last page always holds rows of its own.
        // One row more each time, until the register has taken a third page.
        for (int rows = 1; rows <= 200; ++rows) {
            // The day is 1 + rows % 28, hence from 1 to 28, and stays inside the March range
            // however many rows there are. The numbers start at 1001.
            f.exec(s("INSERT INTO TaxBlank (Cust_TypeUser, Cust_Firm, DatePrint, Number, Original, Cust_Name, Summ) "
                     "VALUES (3, 1, ?, ?, ?, 'ТОВ «Явір»', 120)"),
                   {at(2006, 3, 1 + rows % 28), QString::number(1000 + rows), false});
            f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, 1)"), {f.lastKey("TaxBlank", "ID_TaxBlank")});
            // Opened again on each turn, so that the selection takes in the row just added.
            TaxRegister::open(*f.view("QbSelect"), QDate(2006, 3, 1), QDate(2006, 3, 31));
            ReportEngine e;
            e.setViews(f.views.get());
            e.load(QDir(reports()).filePath(TaxRegisterFile));
            const auto prepared = e.prepare();
            // On a single page the total cannot be parted from its rows, so there is nothing to
            // check and no PDF is written.
            if (prepared->count() == 1)
                continue;
            const QString pdf = dir.filePath(s("register.pdf"));
            QVERIFY(report::writePdf(*prepared, pdf));
            const QList<Page> pages = words(pdf);
            const QString last = lastPageText(pages);
            QVERIFY2(last.contains(s("Усього:")), qPrintable(last));
            // The customer's name stands for a register row: every tax invoice carries it, so a
            // last page with the total alone would lack it. The message gives the row count at
            // which it happened.
            QVERIFY2(last.contains(s("ТОВ «Явір»")), qPrintable(QStringLiteral("%1 rows, last page: %2").arg(rows).arg(last)));
            // Reaching a third page means that the breaks after the first and the second page have
            // both been tried.
            if (pages.size() > 2)
                return;
        }
        // Reached when 200 rows have not filled a third page.
        QFAIL("the register never took a second page");
    }
};

int main(int argc, char **argv)
{
    // Laying out text and writing a PDF need the fonts of a GUI application; no widgets are used,
    // so QApplication is not required.
    QGuiApplication app(argc, argv);
    TestPrintWidths t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_printwidths.moc"
