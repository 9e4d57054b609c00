// What the report engine writes, read back by other programs: PDF text
// through pdftotext (Ukrainian letters, fonts embedded), the barcode of a PNG
// page through zbarimg, the plain text, CSV, HTML and ODT exports.

#include "reportfixtures.h"
#include "reports/ReportExport.h"

#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace report;

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// Returns what the tool prints. A tool that can't start or runs over 60 seconds gives an empty
// string, so the caller's text checks fail. Error output and the exit code are not looked at.
QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Row n has quantity 1 and price n, so the invoice total is lines * (lines + 1) / 2. The pages
// outlive the local engine.
std::shared_ptr<ReportPages> invoice(int lines)
{
    ReportEngine e;
    invoiceData(e, lines);
    e.load(invoiceTemplate());
    return e.prepare();
}

} // namespace

class TestReportOutput : public QObject {
    Q_OBJECT
private slots:
    void defaultFontHasUkrainianLetters()
    {
        const QStringList families = QFontDatabase::families();
        // Qt quietly takes another font when a family is missing, so the letters below would
        // otherwise be checked in the wrong one.
        QVERIFY2(families.contains(s("Liberation Sans")), "fonts-liberation2 is not installed (scripts/common.sh)");
        const QFont f(s("Liberation Sans"));
        const QFontMetrics fm(f);
        for (QChar c : s("іїєґІЇЄҐʼ’"))
            QVERIFY2(fm.inFont(c), qPrintable(QString(c)));
    }

    void pdfReadsBack()
    {
        if (QStandardPaths::findExecutable(s("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QTemporaryDir dir;
        const auto pages = invoice(70);
        QVERIFY(pages->count() >= 2);
        const QString pdf = dir.filePath(s("рахунок.pdf"));
        QVERIFY(writePdf(*pages, pdf));
        // The dash sends the text to standard output, where runTool() reads it; -layout keeps the
        // columns in their places.
        const QString text = runTool(s("pdftotext"), {s("-layout"), pdf, s("-")});
        QVERIFY2(text.contains(s("Рахунок № 101-7")), qPrintable(text.left(300)));
        QVERIFY(text.contains(s("Ґрунтові роботи: їжак, єнот, ґава, п'ять, Київ")));
        QVERIFY(text.contains(s("і ї є ґ ʼ")));
        QVERIFY(text.contains(s("Сторінка 1 з %1").arg(pages->count())));
        // 70 rows priced 1 to 70 add up to 70 * 71 / 2 = 2485. The amount in words has a grave
        // accent as its apostrophe, unlike the service name above.
        QVERIFY(text.contains(s("Дві тисячі чотириста вісімдесят п`ять гривень 00 копійок")));
        // The fonts travel with the file.
        const QString fonts = runTool(s("pdffonts"), {pdf});
        QVERIFY2(fonts.contains(s("Liberation")), qPrintable(fonts));
        // The first two lines of pdffonts are its heading and a rule of dashes; the fonts follow.
        for (const QString &line : fonts.split(u'\n').mid(2))
            if (!line.trimmed().isEmpty())
                QVERIFY2(line.contains(s(" yes ")), qPrintable(line));
        // The page count and paper size.
        const QString info = runTool(s("pdfinfo"), {pdf});
        // The line end in the pattern keeps a count of 2 from matching 20.
        QVERIFY2(info.contains(QRegularExpression(s("Pages:\\s+%1\\n").arg(pages->count()))), qPrintable(info));
        QVERIFY2(info.contains(s("(A4)")), qPrintable(info));
    }

    void barcodeDecodes()
    {
        if (QStandardPaths::findExecutable(s("zbarimg")).isEmpty())
            QSKIP("zbarimg (zbar-tools) is not installed");
        QTemporaryDir dir;
        const auto pages = invoice(3);
        // One file name comes back for each page, and the barcode is read from the first.
        const QStringList files = writePng(*pages, dir.filePath(s("page")), 200);
        QCOMPARE(files.size(), pages->count());
        // With --raw the tool prints the bare data without the code type in front, so it can be
        // compared directly.
        const QString out = runTool(s("zbarimg"), {s("--quiet"), s("--raw"), files.first()});
        QCOMPARE(out.trimmed(), s("2006030500001234"));
    }

    void textCsvAndDocuments()
    {
        QTemporaryDir dir;
        const auto pages = invoice(60);
        const QString all = plainText(*pages);
        // A form feed stands between pages and not after the last, hence one fewer than the pages.
        QCOMPARE(all.count(u'\f'), pages->count() - 1);
        QVERIFY(all.contains(s("60\tВиготовлення технічної документації, ділянка 60\t1\t60.00\t60.00")));
        // The column header repeats on each page.
        QCOMPARE(all.count(s("№\tПослуга\tКількість\tЦіна\tСума")), pages->count());

        const QString csv = dir.filePath(s("x.csv"));
        QVERIFY(writeCsv(*pages, csv));
        QFile f(csv);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList rows = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The CSV carries the column header once, although the pages repeat it. SkipEmptyParts
        // drops the empty piece after the last line end.
        QCOMPARE(rows.size(), 61); // one header, sixty rows
        QCOMPARE(rows.first(), s("№;Послуга;Кількість;Ціна;Сума"));
        // The separator is a semicolon, so the comma in the service name needs no quotes.
        QCOMPARE(rows.at(2), s("2;Виготовлення технічної документації, ділянка 2;1;2.00;2.00"));

        for (const char *format : {"html", "odf"}) {
            const QString path = dir.filePath(s("x.") + s(format));
            QVERIFY(writeDocument(*pages, path, format));
            // Only the presence of real content is checked here; the text itself is looked for in
            // the HTML below.
            QVERIFY(QFileInfo(path).size() > 1000);
        }
        QFile html(dir.filePath(s("x.html")));
        QVERIFY(html.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(html.readAll()).contains(s("Сума прописом")));

        // A folder that does not exist is reported by the return value, not by an exception.
        QVERIFY(!writeText(*pages, s("/nonexistent/folder/x.txt")));
    }

    // A page's display list does not keep pictures: memory follows the text.
    void displayListIsCompact()
    {
        const auto pages = invoice(400);
        QVERIFY(pages->count() >= 5);
        // The average per page has to stay under 262144 bytes; picture data kept in the list would
        // push it up.
        QVERIFY2(pages->bytes() / pages->count() < 256 * 1024, qPrintable(QString::number(pages->bytes())));
    }
};

int main(int argc, char **argv)
{
    // Font queries and drawing text into images need a QGuiApplication.
    QGuiApplication app(argc, argv);
    TestReportOutput t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportoutput.moc"
