// The report engine without a database: template reading and its errors,
// the page breaks of the paginator, totals, "page N of M", groups, empty
// datasets, and a script that never ends.

#include "reports/ReportLayout.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTest>

using namespace report;

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// Rows "N", "Name", "Sum", "Kind": Sum = N, Kind = N / 10 (integer).
std::shared_ptr<TableSource> numbers(int n)
{
    // The integer division makes uneven groups: with 25 rows, Kind is 0 for rows 1 to 9, 1 for 10
    // to 19 and 2 for 20 to 25. With n = 0 the table keeps its columns and has no rows.
    auto t = std::make_shared<TableSource>(QStringList{"N", "Name", "Sum", "Kind"});
    for (int i = 1; i <= n; ++i)
        t->append({i, s("Рядок %1").arg(i), double(i), i / 10});
    return t;
}

// Takes a template through the whole engine: dataset, loading, layout. fbList is registered even
// with no rows, so a template over it is an empty list and not an unknown dataset. A ReportError
// from any step passes through to the test. The pages are shared and outlive the engine, which
// ends with this call.
std::shared_ptr<ReportPages> run(const QString &xml, int rows = 0)
{
    ReportEngine e;
    e.setDataset(QStringLiteral("fbList"), numbers(rows));
    e.loadXml(xml.toUtf8(), QStringLiteral("test.xml"));
    return e.prepare();
}

// Pages count from 0 here, while the printed "Сторінка" counts from 1.
QString pageText(const ReportPages &p, int page)
{
    return p.plainText(page);
}

// A list: page header, repeated column header, rows, page footer with the
// page total and "page N of M", summary with the report total.
QString listTemplate(const char *extraRow = "")
{
    // extraRow lands inside the row's opening tag, so it has to be attributes, such as height="4".
    // In plain text the cells of a row are parted by tabs: row 1 starts with "1", a tab and "Рядок
    // 1". The tests below find rows by the tab before "Рядок" and read N from the first field.
    return s(R"(<report margins="10">
  <pageHeader><html>Заголовок сторінки</html></pageHeader>
  <pageFooter><c>Разом на сторінці: [PageSum]</c><c>Сторінка [Page] з [TotalPages]</c></pageFooter>
  <data dataset="fbList" columns="20,*,30">
    <total name="PageSum" expr="fbList.Sum" scope="page"/>
    <total name="AllSum" expr="fbList.Sum" scope="report"/>
    <columnHeader><c>№</c><c>Назва</c><c>Сума</c></columnHeader>
    <row %1><c>[fbList.N]</c><c>[fbList.Name]</c><c align="right">[Format(fbList.Sum, "0.00")]</c></row>
  </data>
  <summary><html>Усього: [AllSum]</html></summary>
</report>)")
        .arg(s(extraRow));
}

} // namespace

// Most tests give run a template as text and read the laid-out pages back as plain text. The
// geometry is checked through page counts and through which page a text lands on, so the heights
// in the templates are chosen against the 277 mm of room on a page.
class TestReportLayout : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a template, the line the error must name and a piece of its message.
    void templateErrors_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        // The title is left open, but that shows only at the closing tag of the report, so the
        // line is 3 and not 2.
        QTest::newRow("not xml") << s("<report>\n<title>\n</report>") << 3 << s("XML");
        QTest::newRow("empty") << QString() << 1 << s("XML");
        QTest::newRow("other root") << s("<html/>") << 1 << s("<report>");
        QTest::newRow("unknown band") << s("<report>\n\n<bogus/></report>") << 3 << s("<bogus>");
        QTest::newRow("bad number") << s("<report>\n<title height=\"x\"/></report>") << 2 << s("не є числом");
        QTest::newRow("no dataset") << s("<report>\n<data/></report>") << 2 << s("dataset");
        // The bracket that opens a field has no partner. This is found while the template is read,
        // before any data is asked for.
        QTest::newRow("open field") << s("<report>\n<title><html>[fbList.N</html></title></report>") << 2 << s("не закрито");
        QTest::newRow("bad scope") << s("<report><data dataset=\"x\">\n<total name=\"a\" expr=\"1\" scope=\"week\"/></data></report>") << 2 << s("week");
        QTest::newRow("bad paper") << s("<report paper=\"B7\"/>") << 1 << s("B7");
        // With 150 mm on each side the margins take 300 mm, more than the 210 mm width of an A4
        // sheet.
        QTest::newRow("margins") << s("<report margins=\"150\"/>") << 1 << s("поля");
        QTest::newRow("barcode") << s("<report><title>\n<barcode x=\"0\" y=\"0\" w=\"10\" h=\"10\" type=\"maxi\">1</barcode></title></report>") << 2 << s("maxi");
    }
    void templateErrors()
    {
        QFETCH(QString, xml);
        QFETCH(int, line);
        QFETCH(QString, text);
        try {
            // Reading alone has to find these errors: no engine, dataset or script takes part.
            readTemplate(xml.toUtf8(), QStringLiteral("bad.xml"));
            QFAIL("no error");
        } catch (const ReportError &e) {
            QCOMPARE(e.line(), line);
            QVERIFY2(e.message().contains(text), qPrintable(e.message()));
            QVERIFY(e.message().startsWith(s("Шаблон «bad.xml», рядок")));
        }
    }

    // Loading a file that does not exist raises no error. The engine keeps the file's name without
    // its folder and prepares a single page with nothing on it.
    void missingFileIsEmptyReport()
    {
        ReportEngine e;
        e.load(QStringLiteral("/nonexistent/Рахунок.xml"));
        QCOMPARE(e.fileName(), s("Рахунок.xml"));
        const auto pages = e.prepare();
        QCOMPARE(pages->count(), 1);
        QVERIFY(pages->pages.first().items.isEmpty());
    }

    void scriptErrorsNameTheLine()
    {
        try {
            run(s("<report>\n<script>\nfunction f() { return 1; }\n</script>\n<title>\n<html>[g()]</html></title></report>"));
            QFAIL("no error");
        } catch (const ReportError &e) {
            // The line is that of the field that calls g, the sixth of the template, and not one
            // of the script block above it.
            QCOMPARE(e.line(), 6);
            QVERIFY2(e.message().contains(u"g"), qPrintable(e.message()));
        }
        try {
            run(s("<report>\n<script>\nvar a = 1;\nthrow new Error('зламано');\n</script></report>"));
            QFAIL("no error");
        } catch (const ReportError &e) {
            QCOMPARE(e.line(), 4);
            QVERIFY(e.message().contains(s("зламано")));
        }
        try {
            // run registers fbList and no other dataset, so this name is unknown to the engine.
            run(s("<report><data dataset=\"fbNone\"/></report>"));
            QFAIL("no error");
        } catch (const ReportError &e) {
            QVERIFY(e.message().contains(s("fbNone")));
        }
    }

    // A field that loops for ever has to end in an ordinary ReportError with the field's line and
    // the template's name, and leave the engine usable.
    void runawayScriptIsStopped()
    {
        ReportEngine e;
        e.setTimeLimit(300);
        e.loadXml(s("<report>\n<title>\n<html>[(function() { while (true) {} })()]</html>\n</title></report>").toUtf8(),
                  QStringLiteral("loop.xml"));
        QElapsedTimer timer;
        timer.start();
        try {
            e.prepare();
            QFAIL("no error");
        } catch (const ReportError &err) {
            QCOMPARE(err.line(), 3);
            QVERIFY2(err.message().contains(s("зупинено")), qPrintable(err.message()));
            QVERIFY(err.message().contains(s("loop.xml")));
        }
        // The bound is loose on purpose of slow machines: it shows that the loop was cut short,
        // not how exactly the limit is kept.
        QVERIFY(timer.elapsed() < 5000);
        // The engine runs again afterwards.
        e.loadXml(QByteArrayLiteral("<report><title><html>[1 + 1]</html></title></report>"), QStringLiteral("ok.xml"));
        // The same engine is used again, so this prints 2 only if the stop of the first template
        // does not carry over to the second.
        QCOMPARE(pageText(*e.prepare(), 0).trimmed(), s("2"));
    }

    // A band exactly as tall as the page's room stays on one page; a little
    // taller goes on... and a band taller than a page is split, not looped.
    void bandFillingThePage()
    {
        // A4 with 10 mm margins: 277 mm of room.
        auto exact = run(s("<report margins=\"10\"><title height=\"277\"/><summary height=\"0\"/></report>"));
        // The sheet's 297 mm less two margins of 10 leave 277. A summary of no height after a full
        // page must not open a second one.
        QCOMPARE(exact->count(), 1);
        // 200 + 77 comes to exactly 277, so the sum of several bands must not be pushed over the
        // edge by rounding.
        auto twoBands = run(s("<report margins=\"10\"><title height=\"200\"/><summary height=\"77\"><html>кінець</html></summary></report>"));
        QCOMPARE(twoBands->count(), 1);
        // Now the sum is 277.5: half a millimetre too much is already enough to move the summary
        // to the second page, so any tolerance in the comparison has to be smaller than that.
        auto over = run(s("<report margins=\"10\"><title height=\"200\"/><summary height=\"77.5\"><html>кінець</html></summary></report>"));
        QCOMPARE(over->count(), 2);
        QVERIFY(pageText(*over, 1).contains(s("кінець")));
    }

    void bandTallerThanAPage()
    {
        QString paragraphs;
        for (int i = 1; i <= 300; ++i)
            paragraphs += s("<p>Абзац %1 тексту договору.</p>").arg(i);
        // All the paragraphs form one text in one band, so the page breaks have to fall inside the
        // text, between its lines.
        auto pages = run(s("<report margins=\"10\"><title><html>%1</html></title></report>").arg(paragraphs));
        QVERIFY2(pages->count() >= 3, qPrintable(QString::number(pages->count())));
        QString all;
        for (int i = 0; i < pages->count(); ++i)
            all += pageText(*pages, i);
        // Every paragraph once; lines are not cut in two.
        for (int i : {1, 150, 300})
            QCOMPARE(all.count(s("Абзац %1 тексту").arg(i)), 1);
        // A line repeated on both sides of a break would raise this count, and a line lost there
        // would lower it. The loop above looks at three paragraphs by number; this covers the
        // whole text.
        QCOMPARE(all.count(s("тексту договору")), 300);
        // A band taller than a page made of fixed items only.
        auto fixed = run(s("<report margins=\"10\"><title height=\"600\"><text x=\"0\" y=\"500\" w=\"50\" h=\"10\">низ</text></title></report>"));
        // 600 mm over pages of 277 mm takes three: they cover 0 to 277, 277 to 554 and 554 to 600.
        // The text at 500 mm therefore belongs to the second page, index 1.
        QCOMPARE(fixed->count(), 3);
        QVERIFY(pageText(*fixed, 1).contains(s("низ")));
    }

    // Reads each page's text back and adds up its rows independently of the engine, then compares
    // that with the total the engine printed in the page's footer.
    void repeatedHeadersTotalsAndPageCount()
    {
        auto pages = run(listTemplate(), 300);
        QVERIFY(pages->count() > 3);
        double sumOfPages = 0;
        int rowsSeen = 0;
        for (int p = 0; p < pages->count(); ++p) {
            const QString t = pageText(*pages, p);
            // The column header has to follow the page header at the top of later pages too, where
            // the list merely continues.
            QVERIFY2(t.startsWith(s("Заголовок сторінки\n№\tНазва\tСума\n")), qPrintable(t.left(80)));
            QVERIFY(t.contains(s("Сторінка %1 з %2").arg(p + 1).arg(pages->count())));
            // The page total is the sum of the page's rows.
            double rowsSum = 0;
            for (const QString &line : t.split(u'\n'))
                if (line.startsWith(s("")) && line.contains(s("\tРядок "))) {
                    rowsSum += line.section(u'\t', 0, 0).toDouble();
                    ++rowsSeen;
                }
            const QRegularExpression total(s("Разом на сторінці: (\\d+)"));
            const auto m = total.match(t);
            QVERIFY(m.hasMatch());
            // A page total that is not started afresh on each page would agree on the first page
            // and fail on the second.
            QCOMPARE(m.captured(1).toDouble(), rowsSum);
            sumOfPages += rowsSum;
        }
        QCOMPARE(rowsSeen, 300);
        // 1 + 2 + ... + 300 is 45150, the same number the summary prints for the scope "report".
        // Page and report totals are thus fed by the same rows, yet reset at different times.
        QCOMPARE(sumOfPages, 300.0 * 301 / 2);
        QVERIFY(pageText(*pages, pages->count() - 1).contains(s("Усього: 45150")));
    }

    // A report of hundreds of pages keeps them compact, past a few
    // megabytes in a temporary file: its memory stays small, and each page
    // reads back whole in any order, asked for again or not.
    void longReportReadsBackEveryPage()
    {
        auto pages = run(listTemplate(), 40000);
        const int n = pages->count();
        // Makes sure the report is long enough for the memory check below to mean something.
        QVERIFY(n > 500);
        // The shift binds tighter than the comparison: the limit is 3 << 20, which is 3145728
        // bytes or 3 MiB.
        QVERIFY2(pages->bytes() < 3 << 20, qPrintable(QString::number(pages->bytes())));
        int rowsSeen = 0;
        // The order is chosen to upset a reader that expects to go forward: the last page first,
        // then the first, the middle one twice running, and jumps both ways.
        for (int p : {n - 1, 0, n / 2, n / 2, 1, n - 2, n / 3}) {
            const QString t = pageText(*pages, p);
            QVERIFY2(t.contains(s("Сторінка %1 з %2").arg(p + 1).arg(n)), qPrintable(t.right(80)));
            QVERIFY(t.startsWith(s("Заголовок сторінки\n")));
        }
        int last = 0;
        for (int p = 0; p < n; ++p)
            for (const QString &line : pageText(*pages, p).split(u'\n'))
                if (line.contains(s("\tРядок "))) {
                    const int row = line.section(u'\t', 0, 0).toInt();
                    // Each row must be the one after the last seen, across page breaks as well, so
                    // a lost, repeated or misplaced page shows at the first wrong row.
                    QCOMPARE(row, last + 1);
                    last = row;
                    ++rowsSeen;
                }
        QCOMPARE(rowsSeen, 40000);
    }

    // The page count becomes one digit longer at this point, and it stands in the footer of the
    // first page, which is laid out before the last page is known.
    void pageCountFromNineToTen()
    {
        // Find the row count where the list grows from 9 to 10 pages.
        int rows = 1, pagesNow = 0;
        auto pages = run(listTemplate(), rows);
        // Measured and not assumed, since the rows on a page depend on the font in use. 200 rows
        // are meant to overfill the first page, so that its count is a full page's.
        const int perPage = [&] {
            auto p = run(listTemplate(), 200);
            int first = 0;
            for (const QString &line : pageText(*p, 0).split(u'\n'))
                first += line.contains(s("\tРядок "));
            return first;
        }();
        QVERIFY(perPage > 10);
        rows = perPage * 9 - 2; // the summary still fits on page 9
        pages = run(listTemplate(), rows);
        pagesNow = pages->count();
        // Adds one row at a time until the count leaves 9, so rows ends as the smallest number
        // that needs another page.
        while (pagesNow == 9) {
            pages = run(listTemplate(), ++rows);
            pagesNow = pages->count();
        }
        QCOMPARE(pagesNow, 10);
        QVERIFY(pageText(*pages, 0).contains(s("Сторінка 1 з 10")));
        QVERIFY(pageText(*pages, 9).contains(s("Сторінка 10 з 10")));
        // One row fewer goes back to 9 pages, which shows that the loop stopped right at the
        // boundary.
        pages = run(listTemplate(), rows - 1);
        QCOMPARE(pages->count(), 9);
        QVERIFY(pageText(*pages, 0).contains(s("Сторінка 1 з 9")));
    }

    void emptyDataset()
    {
        auto pages = run(listTemplate(), 0);
        QCOMPARE(pages->count(), 1);
        const QString t = pageText(*pages, 0);
        // With no rows the column header is left out as well, while the page bands and the summary
        // still print.
        QVERIFY(!t.contains(s("Назва")));
        QVERIFY(t.contains(s("Усього: 0")));
        QVERIFY(t.contains(s("Сторінка 1 з 1")));
        QString withHeader = listTemplate();
        // The attribute is slipped in by replacing one that the template is known to have; if the
        // columns in listTemplate change, this text has to change with them.
        withHeader.replace(s("columns=\"20,*,30\""), s("columns=\"20,*,30\" printIfEmpty=\"1\""));
        QVERIFY(pageText(*run(withHeader, 0), 0).contains(s("Назва")));
    }

    // A hidden row neither prints nor counts.
    void groupsFiltersAndVisibility()
    {
        const QString xml = s(R"(<report>
  <data dataset="fbList" filter="fbList.N % 2 == 0">
    <total name="GroupSum" expr="fbList.Sum" scope="group"/>
    <group key="fbList.Kind">
      <header><html>Група [fbList.Kind]</html></header>
      <footer><html>Підсумок групи [fbList.Kind]: [GroupSum]</html></footer>
    </group>
    <row visible="fbList.N != 4"><c>[fbList.N]</c></row>
  </data>
</report>)");
        // The filter leaves the even numbers from 2 to 24 in three groups. Row 4 is hidden and not
        // counted: the first group gives 2 + 6 + 8 = 16, where counting it would give 20. The
        // others give 10 + 12 + 14 + 16 + 18 = 70 and 20 + 22 + 24 = 66, each started from zero.
        const QString t = pageText(*run(xml, 25), 0);
        QCOMPARE(t, s("Група 0\n2\n6\n8\nПідсумок групи 0: 16\nГрупа 1\n10\n12\n14\n16\n18\nПідсумок групи 1: 70\n"
                      "Група 2\n20\n22\n24\nПідсумок групи 2: 66\n"));
    }

    void keepTogether()
    {
        // 60 rows of 4 mm after a 240 mm title: the block moves to page 2 whole.
        const QString xml = s(R"(<report margins="10"><title height="240"/>
  <data dataset="fbList" keepTogether="%1"><row height="4"><c>[fbList.N]</c></row></data></report>)");
        // The title leaves 277 - 240 = 37 mm, and 20 rows of 4 mm need 80. Loose rows start on the
        // first page, at most nine of them, and go on to the second. The title has no text, so a
        // "1" on the first page can come from a row alone.
        auto loose = run(xml.arg(0), 20);
        QCOMPARE(loose->count(), 2);
        QVERIFY(pageText(*loose, 0).contains(u'1'));
        auto kept = run(xml.arg(1), 20);
        QCOMPARE(kept->count(), 2);
        // Kept together, the block fits a page of its own, so none of it may stay behind under the
        // title.
        QVERIFY(!pageText(*kept, 0).contains(u'1'));
        QVERIFY(pageText(*kept, 1).startsWith(s("1\n2\n")));
    }

    // A value wider than its cell is set smaller until it fits: a word, a
    // run joined by no-break spaces, a positioned text of one line; what
    // fits keeps the template's size and text that may wrap wraps.
    void valuesShrinkToFit()
    {
        // The texts come out in the order written, which the indexes below rely on: 0 the long
        // number, 1 the name, 2 the short "1.00", 3 the words that may wrap, 4 the positioned
        // text.
        auto pages = run(s(R"(<report margins="10" size="10">
  <data dataset="fbList" columns="20,60,20,20"><row>
  <c>123456789012345.67</c><c>________ О.&#160;В.&#160;Костянтинопольська-Замойська</c><c>1.00</c><c>слово слово слово слово слово</c>
  <text x="0" y="20" w="12" h="4">документ</text></row></data></report>)"), 1);
        const auto &items = pages->pages.at(0).items;
        QList<const PageItem *> texts;
        for (const PageItem &it : items)
            if (it.kind == PageItem::Text)
                texts << &it;
        QCOMPARE(texts.size(), 5);
        // The short value fits its cell, so its font gives the template's size in pixels to
        // compare the others with.
        const int full = pages->fonts.at(texts.at(2)->font).pixelSize();
        for (int i : {0, 1, 4}) {
            const QFont f = pages->fonts.at(texts.at(i)->font);
            QVERIFY2(f.pixelSize() < full, qPrintable(texts.at(i)->text));
            // The widths have to be measured against the device the layout uses; metrics of
            // another resolution would not match the item's rectangle.
            const QFontMetricsF fm(f, layoutDevice());
            QString joined = texts.at(i)->text;
            // Splits at ordinary spaces. The no-break spaces of the name are another character, so
            // the initials and the family name are measured as one run, which must fit the cell to
            // within half a unit.
            for (const QString &run : joined.split(u' '))
                QVERIFY2(fm.horizontalAdvance(run) <= texts.at(i)->rect.width() + 0.5, qPrintable(run));
        }
        QCOMPARE(pages->fonts.at(texts.at(3)->font).pixelSize(), full);
        // More than two lines high: the words were wrapped at the full size instead of being made
        // smaller.
        QVERIFY(texts.at(3)->rect.height() > 2 * QFontMetricsF(pages->fonts.at(texts.at(3)->font), layoutDevice()).height());
    }
};

// Fonts and their metrics need a QGuiApplication; nothing here is a widget.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestReportLayout t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportlayout.moc"
