// The payment QR code of the invoices: its lines by the National Bank's
// format 002, and the code printed on the invoice and on the document set,
// read back by zbarimg from the rendered pages at 300 and 150 dpi.

#include "ViewFixture.h"

#include "reports/PaymentQr.h"
#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"
#include "reports/ReportTemplate.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Stored with the invoice by default and expected back from the printed code. Its check digits
// have to stay right: scriptFunction() shows that the same number ending in 2 instead of 1 gives
// no code.
const QString kIban = QStringLiteral("UA743052990000026007233566001");
// Written to the Firm row and compared with the name read back in printed(), so the quotes, the
// apostrophe and the Cyrillic letters must survive the whole way through the picture.
const QString kOffice = QStringLiteral("КП «Кам'янець-Подільський центр земельних ресурсів»");

// Waits for the program to end and returns its standard output as UTF-8. A program that cannot
// start or is still running after 120000 ms gives an empty string; the exit code plays no part, so
// callers judge by the output or by the files written.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The payment codes that zbarimg finds on the first page at this resolution.
QStringList codesOnPage(const QString &pdf, int dpi, const QString &folder)
{
    // The resolution is part of the file name, so the images of one folder do not mix: the pattern
    // page150*.png cannot pick up a page drawn at 300 dpi.
    const QString prefix = QDir(folder).filePath(QStringLiteral("page%1").arg(dpi));
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"), pdf, prefix});
    // pdftoppm adds the page number to the prefix and pads it by the number of pages, so the image
    // is looked up by a pattern and not by a fixed name.
    QStringList pages = QDir(folder).entryList({QStringLiteral("page%1*.png").arg(dpi)});
    if (pages.isEmpty())
        return {};
    const QString out = run(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                                         QDir(folder).filePath(pages.first())});
    QStringList codes;
    // With --raw zbarimg prints the bare content of the symbols it finds, one to a line. Whatever
    // does not begin with the payment address is dropped, so another barcode on the page does not
    // count as a payment code.
    for (const QString &line : out.split(u'\n', Qt::SkipEmptyParts))
        if (line.startsWith(PaymentQr::Address))
            codes << line.trimmed();
    return codes;
}

// The rows behind one printable invoice: the office with its bank account, the customer, the head
// and a single invoice line. printed() builds it before openAll(), so the views open over rows
// that are already there.
struct Office {
    // Key of the Score row written below, by which printed() finds the invoice in QbScore.
    int invoice = 0;
    explicit Office(Fixture &f, double total, const QString &accountNumber = kIban)
    {
        // The bank's key 305299 is the six digits that follow the check digits in kIban, and the
        // BankScore row below refers to it.
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (305299, 'АТ КБ «ПриватБанк»')"));
        f.exec(s("INSERT INTO People (Family, Family2, Family3) VALUES ('Шевченко Олег Петрович', 'Шевченку Олегу Петровичу', 'Шевченка Олега Петровича')"));
        const int head = f.lastKey("People", "ID_People");
        // a code with leading zeros, kept as a number
        f.exec(s("INSERT INTO Firm (Name_Who, Name_Small, ID_Number, Address) VALUES (?, 'КП', 32129, 'м. Кам''янець-Подільський')"),
               {kOffice});
        const int office = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO Firm (Name_Who, Name_Small, ID_Number) VALUES ('ТОВ «Явір»', 'Явір', 23456789)"));
        // Relies on the two firms getting neighbouring keys, for example 1 and 2, so no other firm
        // may be inserted between them.
        const int customer = office + 1;
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 305299, ?)"), {office, accountNumber});
        const int account = f.lastKey("BankScore", "ID_BankScore");
        // The values are bound in column order: two dates, the office as both firms, the head as
        // both persons, the account, the customer, and the total for Summ and Sum_Full with a tax
        // of 0 between them.
        f.exec(s("INSERT INTO Score (Barcode, Score_Num, Score_Date, Agreement_Num, Agreement_Date, Admin_Firm, Reg_Firm, "
                 "Reg_People, Reg_Writeing, Reg_BankScore, Cust_Firm, Cust_Name, Cust_TypeUser, Termin, Summ, Sum_PDV, Sum_Full, ID_ScoreStamp) "
                 "VALUES ('1010000000150013', '101/15/1', ?, '101/15/1', ?, ?, ?, ?, ?, ?, ?, 'ТОВ «Явір»', 3, 30, ?, 0, ?, 1)"),
               {QDateTime(QDate(2027, 1, 3), QTime(0, 0)), QDateTime(QDate(2027, 1, 3), QTime(0, 0)), office, office, head, head,
                account, customer, total, total});
        invoice = f.lastKey("Score", "ID_Score");
        // Quantity 1 at the price of the total, so the line adds up to the sum in the invoice
        // head.
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, ID_TypePay, Kol, Cena, Summ, Price_Name, Price_Unit) "
                 "VALUES (?, 1, 1, 3, 3, 1, ?, ?, 'Виготовлення технічної документації', 'документ')"),
               {invoice, total, total});
    }
};

} // namespace

// Takes the code at three levels: the text built from a Transfer, the functions called with script
// values, and the picture read back from a finished PDF.
class TestPaymentQr : public QObject {
    Q_OBJECT
private slots:
    void lines()
    {
        // The name holds a line break and the account holds spaces. As a field takes one line of
        // the format, the break has to come out as a space and the account closed up.
        PaymentQr::Transfer t;
        t.name = s("ТОВ «Колос»\nфілія");
        t.iban = s("UA74 3052 9900 0002 6007 2335 6600 1");
        t.kopecks = 123401;
        t.code = s("00032129");
        t.purpose = PaymentQr::purpose(s("101/15/1"), QDate(2027, 1, 3), s("1010000000150013"));
        // Empty fields keep their lines, because a reader tells the fields apart by position. The
        // 123401 kopecks come out as UAH1234.01.
        QCOMPARE(PaymentQr::lines(t),
                 s("BCD\n002\n1\nUCT\n\nТОВ «Колос» філія\nUA743052990000026007233566001\nUAH1234.01\n00032129\n\n\n"
                   "Оплата за рахунком № 101/15/1 від 03.01.2027, штрих-код 1010000000150013\n"));
        const QString code = PaymentQr::text(t);
        QVERIFY(code.startsWith(s("https://bank.gov.ua/qr/")));
        // The first 23 characters are the address, the only place where a slash may stand. The
        // rest must be free of =, + and /, as URL-safe Base64 without padding is.
        QVERIFY(!code.contains(u'=') && !code.contains(u'+') && !code.mid(23).contains(u'/'));
        PaymentQr::Transfer back;
        QVERIFY(PaymentQr::read(code, &back));
        QCOMPARE(back.kopecks, 123401);
        QCOMPARE(back.iban, kIban);
        QVERIFY(!PaymentQr::read(s("https://example.com/qr/QkNE"), &back));
    }

    // Calls the functions directly, without a report. An empty string is the answer when no
    // payment can be made: the account is missing, the sum is 0, the account is no IBAN, or its
    // check digits do not fit.
    void scriptFunction()
    {
        PaymentQr::ScriptFunctions f;
        QJSEngine js;
        // no account or no sum: no code
        QCOMPARE(f.PaymentQR(QJSValue(s("КП")), QJSValue(), QJSValue(10.5), QJSValue(s("32129")), QJSValue(s("x"))), QString());
        QCOMPARE(f.PaymentQR(QJSValue(s("КП")), QJSValue(kIban), QJSValue(0), QJSValue(s("32129")), QJSValue(s("x"))), QString());
        QCOMPARE(f.PaymentQR(QJSValue(s("КП")), QJSValue(s("26000000031337")), QJSValue(10), QJSValue(s("32129")), QJSValue(s("x"))),
                 QString());
        QCOMPARE(f.PaymentQR(QJSValue(s("КП")), QJSValue(s("UA743052990000026007233566002")), QJSValue(10), QJSValue(s("32129")),
                             QJSValue(s("x"))),
                 QString()); // wrong check digits
        PaymentQr::Transfer t;
        // 0.1 + 0.2 is slightly more than 0.3 in a double, so the sum has to be rounded to reach
        // exactly 30 kopecks.
        QVERIFY(PaymentQr::read(f.PaymentQR(QJSValue(s("КП")), QJSValue(kIban), QJSValue(0.1 + 0.2), QJSValue(s("32129")),
                                            QJSValue(s("x"))),
                                &t));
        QCOMPARE(t.kopecks, 30);
        QCOMPARE(t.code, s("00032129"));
        // With no barcode given, the purpose ends after the date, without the comma and the
        // barcode words seen in lines().
        QCOMPARE(f.PaymentPurpose(QJSValue(s("7")), js.toScriptValue(QDateTime(QDate(2027, 1, 3), QTime(0, 0))), QJSValue()),
                 s("Оплата за рахунком № 7 від 03.01.2027"));
    }

    // The expected kopecks also choose the branch in printed(): 0 means that no code may be
    // printed. Totals such as 1481.01 have no exact double, so cutting instead of rounding could
    // lose a kopeck.
    void printed_data()
    {
        TestDatabase::addBackendColumn();
        QTest::addColumn<QString>("file");
        QTest::addColumn<double>("total");
        QTest::addColumn<qint64>("kopecks");
        QTest::addColumn<QString>("account");
        const QString invoice = s("Счёт.fr3"), set = s("Комплект документов для юридических лиц.fr3");
        QTest::newRow("00 kopecks") << s("sqlite") << invoice << 1481.0 << qint64(148100) << kIban;
        QTest::newRow("01 kopecks") << s("sqlite") << invoice << 1481.01 << qint64(148101) << kIban;
        QTest::newRow("99 kopecks") << s("sqlite") << invoice << 99999.99 << qint64(9999999) << kIban;
        QTest::newRow("document set") << s("sqlite") << set << 0.99 << qint64(99) << kIban;
        // an account number of the older kind: no code, which no banking app would take
        QTest::newRow("not an IBAN") << s("sqlite") << invoice << 10.0 << qint64(0) << s("26000000031337");
    }
    void printed()
    {
        // The check needs outside programs, so a machine without them skips the test instead of
        // failing it. pdftotext, used further down, comes in the same package as pdftoppm.
        if (QStandardPaths::findExecutable(s("zbarimg")).isEmpty() || QStandardPaths::findExecutable(s("pdftoppm")).isEmpty())
            QSKIP("zbarimg (zbar-tools) or pdftoppm (poppler-utils) is not installed");
        QFETCH(QString, file);
        QFETCH(double, total);
        QFETCH(qint64, kopecks);
        QFETCH(QString, account);
        FIXTURE(f);
        Office office(f, total, account);
        f.openAll();
        // The report takes its data from the views, so QbScore is put on the invoice before the
        // template is prepared.
        QVERIFY(f.views->view(s("QbScore"))->locate(s("ID_Score"), office.invoice));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(s("invoice.pdf"));
        ReportEngine e;
        e.setViews(f.views.get());
        try {
            e.load(QStringLiteral(HOX2_SOURCE_DIR "/Reports/") + file);
            QVERIFY(report::writePdf(*e.prepare(), pdf));
        } catch (const ReportError &err) {
            QFAIL(qPrintable(err.message()));
        }
        // The temporary folder goes away with the test, so this copy is the way to look at a page
        // afterwards. QFile::copy does not overwrite: a PDF of the same row already in the folder
        // stays.
        if (const QString keep = qEnvironmentVariable("HOX2_KEEP_PDF"); !keep.isEmpty())
            QFile::copy(pdf, QDir(keep).filePath(QString::fromUtf8(QTest::currentDataTag()) + s(".pdf")));
        // the caption stands under a code only
        const QString text = run(s("pdftotext"), {pdf, s("-")});
        QCOMPARE(text.contains(s("QR-код для оплати")), kopecks != 0);
        if (kopecks == 0) {
            QVERIFY(codesOnPage(pdf, 300, dir.path()).isEmpty());
            return;
        }
        // The same PDF is scanned at two resolutions; 150 dpi shows that the code stays readable
        // when its squares get half as many pixels across.
        for (int dpi : {300, 150}) {
            const QStringList codes = codesOnPage(pdf, dpi, dir.path());
            QVERIFY2(codes.size() == 1, qPrintable(QStringLiteral("%1 dpi: %2 codes").arg(dpi).arg(codes.size())));
            PaymentQr::Transfer t;
            QVERIFY2(PaymentQr::read(codes.first(), &t), qPrintable(codes.first()));
            QCOMPARE(t.name, kOffice);
            QCOMPARE(t.iban, kIban);
            QCOMPARE(t.kopecks, kopecks);
            // The Firm row holds the number 32129; the code in the picture has it filled up to
            // eight digits.
            QCOMPARE(t.code, s("00032129"));
            QCOMPARE(t.purpose, s("Оплата за рахунком № 101/15/1 від 03.01.2027, штрих-код 1010000000150013"));
        }
    }
};

QTEST_MAIN(TestPaymentQr)
#include "tst_paymentqr.moc"
