// The readers of spreadsheet files: a sheet written in every format reads
// back cell for cell; the text files' separators, quotes and encodings; and
// damaged files — cut short, bytes changed by a seeded generator, archives
// that unpack far beyond their size, repeated cells and rows beyond the
// bounds, XML nested without end, references past the sheet. The suite is
// built with AddressSanitizer together with the readers, and a watchdog
// ends it on a hang, naming the case: every damaged file is either read or
// refused with a message that names it.

#include "SheetFiles.h"
#include "documents/SheetReaders.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <random>

#include <unistd.h>

using namespace SheetReaders;
using SheetFiles::Rows;

// libfreexl keeps a few bytes of its own to the end of the process.
extern "C" const char *__lsan_default_suppressions()
{
    // LeakSanitizer finds this hook by its exact unmangled name, hence the C linkage. Each
    // returned line is a pattern, and a leak with a matching module on its stack is left out of
    // the report.
    return "leak:libfreexl.so\n";
}

namespace {

QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// Read by onAlarm() in the middle of a reading, so it is a plain pointer and starts as an empty
// string, which strlen() can take. It owns nothing: damaged() points it into a byte array and has
// to set it again after each new value.
const char *g_case = "";

// A signal can interrupt the reader inside an allocation, so the handler uses only write() and
// _exit(), which are allowed there. Anything that allocates or locks could itself hang.
void onAlarm(int)
{
    const char msg[] = "tst_sheetreaders: a reading hangs: ";
    [[maybe_unused]] auto a = write(2, msg, sizeof msg - 1);
    [[maybe_unused]] auto b = write(2, g_case, strlen(g_case));
    // Leaves without running destructors or exit handlers, which might wait for something the
    // interrupted reader holds. The non-zero status makes the run count as failed.
    _exit(3);
}

// A sheet as the tests write it: header in Ukrainian, numbers, dates,
// texts with quotes and separators, empty cells.
Rows sample()
{
    // expectedText() spells out these same rows, so the two change together. The last row begins
    // with four empty cells, which shows whether a reader keeps later cells in their own columns;
    // 29 February checks the date conversion in a leap year.
    return {
        {s("Номер рахунку"), s("Дата рахунку"), s("Замовник"), s("Код ЄДРПОУ"), s("Код послуги"), s("Кількість")},
        {s("101/5/3"), QDate(2024, 1, 5), s("ТОВ \"Явір; і Ко\""), s("12345678"), 5.0, 2.5},
        {s("101/6/3"), QDate(2024, 2, 29), s("Петренко Іван Іванович"), QVariant(), 105.0, 1.0},
        {QVariant(), QVariant(), QVariant(), QVariant(), 7.0, 3.0},
    };
}

// Flattens a sheet to one line per row with cells joined by a bar. Empty cells and rows are
// trimmed only at the end, since formats may differ in how many of them they hold; inner ones
// stay, so the last sample row becomes "||||7|3".
QString textOf(const Sheet &sheet)
{
    QStringList rows;
    for (int r = 0; r < sheet.rows.size(); ++r) {
        QStringList cells;
        for (int c = 0; c < sheet.columnCount(); ++c)
            cells << sheet.text(r, c);
        while (!cells.isEmpty() && cells.last().isEmpty())
            cells.removeLast();
        rows << cells.join(u'|');
    }
    while (!rows.isEmpty() && rows.last().isEmpty())
        rows.removeLast();
    return rows.join(u'\n');
}

QString expectedText()
{
    return s("Номер рахунку|Дата рахунку|Замовник|Код ЄДРПОУ|Код послуги|Кількість\n"
             "101/5/3|05.01.2024|ТОВ \"Явір; і Ко\"|12345678|5|2.5\n"
             "101/6/3|29.02.2024|Петренко Іван Іванович||105|1\n"
             "||||7|3");
}

} // namespace

class TestSheetReaders : public QObject {
    Q_OBJECT

private:
    // The directory is deleted with the test object. Cases reuse file names inside it, so a file
    // holds only what the latest case wrote.
    QTemporaryDir m_dir;
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Reads a damaged file under the watchdog; a refusal names the file.
    void tryRead(const QString &file, const QByteArray &data, const Limits &limits = {})
    {
        // Both outcomes pass here; only a refusal that leaves out the file name fails. A failed
        // check returns from this helper alone, so a caller's loop goes on to its next input.
        SheetFiles::writeFile(file, data);
        // Gives each reading its own 20 seconds. The alarm has to be cancelled straight after, or
        // it would later end the process during some unrelated step.
        alarm(20);
        const Result r = readFile(file, limits);
        alarm(0);
        if (!r.ok())
            QVERIFY2(r.error.contains(QFileInfo(file).fileName()), qPrintable(r.error));
    }

private slots:
    void initTestCase()
    {
        // Has to come before any alarm() call: without a handler SIGALRM ends the process and no
        // case is named.
        signal(SIGALRM, onAlarm);
        QVERIFY(m_dir.isValid());
    }

    void formats_data()
    {
        QTest::addColumn<QString>("format");
        for (const char *f : {"xlsx", "ods", "xls", "csv"})
            QTest::newRow(f) << s(f);
    }
    // The same sheet in every format reads back the same.
    void formats()
    {
        QFETCH(QString, format);
        const QString file = path(s("sample.") + format);
        QVERIFY(SheetFiles::write(file, format, sample()));
        const Result r = readFile(file);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QString expected = expectedText();
        if (format == QLatin1String("csv"))
            expected.replace(QStringLiteral("|2.5"), QStringLiteral("|2,5")); // the decimal comma of a ";" file
        QCOMPARE(textOf(r.sheet), expected);
        // Text alone would not tell a real date from a string that looks like one, so the type of
        // the first data row's date is checked as well. CSV carries no types and is left out.
        if (format != QLatin1String("csv"))
            QCOMPARE(r.sheet.cell(1, 1).typeId(), QMetaType::QDate);
    }

    void csvTexts_data()
    {
        // readCsv() is given nothing but the bytes, so the separator and the encoding have to be
        // worked out from the data itself.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("expected");
        // A doubled quote inside a quoted cell stands for one quote, and a line break inside
        // quotes belongs to the cell. These three lines of text are therefore two rows of three
        // cells.
        QTest::newRow("semicolon, quotes, a line break in a cell")
            << QByteArray("a;\"b;c\";\"say \"\"hi\"\"\"\r\n1;\"two\nlines\";3\r\n")
            << s("a|b;c|say \"hi\"\n1|two\nlines|3");
        QTest::newRow("comma") << QByteArray("a,b,c\n1,2,3\n") << s("a|b|c\n1|2|3");
        // The quotes keep 1,5 in one cell although the comma is also the separator; without them
        // the row would have three cells.
        QTest::newRow("comma with decimal commas quoted")
            << QByteArray("a,b\n\"1,5\",2\n\"2,5\",3\n") << s("a|b\n1,5|2\n2,5|3");
        QTest::newRow("semicolon with decimal commas")
            << QByteArray("a;b\n1,5;2\n2,5;3\n") << s("a|b\n1,5|2\n2,5|3");
        // The mark must be dropped, otherwise it would become an invisible first character of the
        // first header.
        QTest::newRow("utf-8 mark") << QByteArray("\xEF\xBB\xBFНомер;Дата\n") << s("Номер|Дата");
        // There is no mark to go by, but the bytes are not valid UTF-8: the first two letters are
        // D0 and E0, and in UTF-8 D0 must be followed by a byte from 80 to BF.
        QTest::newRow("windows-1251") << SheetFiles::cp1251(s("Рахунок №;Замовник\r\nІ;ї\r\n"))
                                      << s("Рахунок №|Замовник\nІ|ї");
        QTest::newRow("no line end") << QByteArray("a;b") << s("a|b");
        // Empty data counts as a successful reading of a sheet without text, since ok() is checked
        // before the text is compared.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void csvTexts()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, expected);
        const Result r = readCsv(data);
        QVERIFY2(r.ok(), qPrintable(r.error));
        QCOMPARE(textOf(r.sheet), expected);
    }

    void refused_data()
    {
        // The name chooses the extension and must turn up in the message; the reason is a fragment
        // of the Ukrainian message, so a refusal on other grounds fails the case.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("reason");
        // Packs only the sheet and, if given, the shared strings, without a workbook part. The
        // cases below expect messages about the sheet's content, so the reader must get that far
        // with these entries alone.
        const auto xlsxWith = [](const QByteArray &sheet, const QByteArray &strings = QByteArray()) {
            QList<std::pair<QString, QByteArray>> e{{s("xl/worksheets/sheet1.xml"), sheet}};
            if (!strings.isEmpty())
                e.append({s("xl/sharedStrings.xml"), strings});
            return SheetFiles::zipOf(e);
        };
        // Wraps the table rows in the smallest content.xml. The namespace addresses are
        // placeholders, so these cases depend on the reader not insisting on the standard ones.
        const auto odsWith = [](const QByteArray &table) {
            return SheetFiles::zipOf(
                {{s("mimetype"), QByteArray("application/vnd.oasis.opendocument.spreadsheet")},
                 {s("content.xml"),
                  "<office:document-content xmlns:office=\"o\" xmlns:table=\"t\" xmlns:text=\"x\"><office:body>"
                  "<office:spreadsheet><table:table>"
                      + table + "</table:table></office:spreadsheet></office:body></office:document-content>"}});
        };
        QTest::newRow("not a table") << s("a.xlsx") << QByteArray("hello") << s("не є таблицею");
        QTest::newRow("zip of nothing") << s("a.xlsx") << SheetFiles::zipOf({{s("x.txt"), "x"}}) << s("немає аркуша");
        QTest::newRow("unclosed quote") << s("a.csv") << QByteArray("a;\"b\n1;2\n") << s("лапки");
        // The length is given because the constructor would otherwise stop at the zero byte and
        // leave just "a".
        QTest::newRow("binary csv") << s("a.csv") << QByteArray("a\0b", 3) << s("не текстовий");
        // The table holds one string, so 0 is the only valid index and 7 points past its end.
        QTest::newRow("shared string past the end")
            << s("a.xlsx") << xlsxWith("<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>7</v></c></row>"
                                       "</sheetData></worksheet>",
                                       "<sst><si><t>x</t></si></sst>")
            << s("неіснуючий рядок");
        // The row is within the 1048576 that Excel allows, so it is the reader's own bound that
        // refuses it.
        QTest::newRow("row far below")
            << s("a.xlsx") << xlsxWith("<worksheet><sheetData><row r=\"900000\"><c r=\"A900000\"><v>1</v></c></row>"
                                       "</sheetData></worksheet>")
            << s("рядків");
        // XFD is column 24*676 + 6*26 + 4 = 16384, the last one in Excel: a well-formed reference
        // that is still too far right for the reader.
        QTest::newRow("column far right")
            << s("a.xlsx") << xlsxWith("<worksheet><sheetData><row r=\"1\"><c r=\"XFD1\"><v>1</v></c></row>"
                                       "</sheetData></worksheet>")
            << s("стовпців");
        QTest::newRow("bad reference")
            << s("a.xlsx") << xlsxWith("<worksheet><sheetData><row r=\"1\"><c r=\"ABCDE1\"><v>1</v></c></row>"
                                       "</sheetData></worksheet>")
            << s("посилання");
        // None of the 5000 elements is closed. The expected reason is the nesting, so the depth
        // has to be noticed before the parser reports the missing end tags.
        QByteArray deep = "<worksheet>";
        for (int i = 0; i < 5000; ++i)
            deep += "<a>";
        QTest::newRow("nested without end") << s("a.xlsx") << xlsxWith(deep) << s("вкладено");
        QTest::newRow("broken xml") << s("a.xlsx") << xlsxWith("<worksheet><sheetData><row") << s("XML");
        // Here &b; would give only 40 characters. The refusal is for having a document type
        // definition at all, not for the size of the expansion.
        QTest::newRow("entity definitions")
            << s("a.xlsx")
            << xlsxWith("<?xml version=\"1.0\"?><!DOCTYPE w [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                        "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"str\"><v>&b;</v></c></row></sheetData>"
                        "</worksheet>")
            << s("визначенням типу");
        // One short element asks for a million filled cells, so the repeat count has to be held
        // against the bound and not simply carried out.
        QTest::newRow("a filled cell repeated a million times")
            << s("a.ods")
            << odsWith("<table:table-row><table:table-cell table:number-columns-repeated=\"1000000\" "
                       "office:value-type=\"float\" office:value=\"1\"/></table:table-row>")
            << s("стовпців");
        QTest::newRow("a filled row repeated a million times")
            << s("a.ods")
            << odsWith("<table:table-row table:number-rows-repeated=\"1000000\"><table:table-cell "
                       "office:value-type=\"float\" office:value=\"1\"/></table:table-row>")
            << s("рядків");
        // The filled row is what gives the empty ones before it weight: it would land at row
        // 1000000001, far past the bound.
        QTest::newRow("a filled row after a billion empty ones")
            << s("a.ods")
            << odsWith("<table:table-row table:number-rows-repeated=\"1000000000\"><table:table-cell/></table:table-row>"
                       "<table:table-row><table:table-cell office:value-type=\"float\" office:value=\"1\"/>"
                       "</table:table-row>")
            << s("рядків");
        QTest::newRow("xls of garbage") << s("a.xls") << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage", 15)
                                        << s("Excel 97-2003");
    }
    void refused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, data);
        QFETCH(QString, reason);
        const QString file = path(name);
        QVERIFY(SheetFiles::writeFile(file, data));
        alarm(20);
        const Result r = readFile(file);
        alarm(0);
        QVERIFY(!r.ok());
        QVERIFY2(r.error.contains(name) && r.error.contains(reason), qPrintable(r.error));
    }

    // An archive entry that unpacks far beyond its size (and beyond what
    // its header says) is refused without unpacking all of it.
    void zipBomb()
    {
        // Eight MiB of spaces pack into a tiny entry, while the limit set below allows one MiB
        // unpacked, an eighth of it.
        QByteArray big(8 * 1024 * 1024, ' ');
        const QByteArray bomb = SheetFiles::zipOf({{s("xl/worksheets/sheet1.xml"), "<worksheet>" + big}});
        // Guards the premise: if the archive were not small, the refusal would say nothing about
        // unpacking.
        QVERIFY(bomb.size() < 100000);
        Limits limits;
        limits.entryBytes = 1024 * 1024;
        const QString file = path(s("bomb.xlsx"));
        QVERIFY(SheetFiles::writeFile(file, bomb));
        QElapsedTimer t;
        t.start();
        const Result r = readFile(file, limits);
        QVERIFY(!r.ok());
        QVERIFY2(r.error.contains(s("розпаковується")), qPrintable(r.error));
        // The size its header claims is a lie: the same entry, stated small.
        QByteArray lying = bomb;
        // Each central directory record starts with this signature and keeps the unpacked size in
        // four bytes at offset 24, lowest byte first. Writing 100, 0, 0, 0 states 100 bytes. The
        // check on at + 28 keeps the writes inside the array.
        for (qsizetype at = lying.indexOf("PK\x01\x02"); at >= 0 && at + 28 <= lying.size();
             at = lying.indexOf("PK\x01\x02", at + 4))
            for (int i = 0; i < 4; ++i)
                lying[at + 24 + i] = i == 0 ? 100 : 0;
        // The wording of a refusal is left open here; what counts is that the reading ends and
        // that an error names the file.
        tryRead(path(s("lying.xlsx")), lying, limits);
        QVERIFY(t.elapsed() < 10000);
    }

    void tooLarge()
    {
        Limits limits;
        limits.fileBytes = 1000;
        const QString file = path(s("large.csv"));
        QVERIFY(SheetFiles::writeFile(file, QByteArray(2000, 'a')));
        const Result r = readFile(file, limits);
        QVERIFY(r.error.contains(s("завеликий")));
        // Back to the defaults, so that the row bound is the only one lowered. The 20 rows are
        // twice what it allows.
        limits = Limits();
        limits.rows = 10;
        QByteArray many;
        for (int i = 0; i < 20; ++i)
            many += "1;2\n";
        QVERIFY(readCsv(many, limits).error.contains(s("рядків")));
    }

    void damaged_data()
    {
        QTest::addColumn<QString>("format");
        for (const char *f : {"xlsx", "ods", "xls", "csv"})
            QTest::newRow(f) << s(f);
    }
    // A good file cut short at many points and with bytes changed in many
    // repeatable ways: each is read or refused, nothing crashes or hangs.
    void damaged()
    {
        QFETCH(QString, format);
        const QString good = path(s("good.") + format);
        // Thirty more rows give the cuts and changes more structure to hit. The day is 1 + i % 28,
        // so it stays between 1 and 28 and each date is valid; i = 28 starts again at 1 March.
        Rows rows = sample();
        for (int i = 0; i < 30; ++i)
            rows.append({s("101/%1/3").arg(i), QDate(2024, 3, 1 + i % 28), s("Замовник %1").arg(i), QVariant(), 5.0,
                         double(i)});
        QVERIFY(SheetFiles::write(good, format, rows));
        QFile f(good);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray data = f.readAll();
        const QString bad = path(s("bad.") + format);
        QByteArray name = (format + s(" cut")).toUtf8();
        g_case = name.constData();
        // Takes about a hundred prefixes, from the empty file up to just short of the whole. For
        // 9700 bytes the step is 100; below 97 bytes the division gives 0, and the minimum of 1
        // keeps the loop moving.
        for (qsizetype cut = 0; cut < data.size(); cut += std::max<qsizetype>(1, data.size() / 97))
            tryRead(bad, data.left(cut));
        // The standard fixes this generator's output for a given seed, and plain remainders are
        // used because library distributions may differ. All rounds draw from one sequence, so
        // repeating a round means running those before it.
        std::mt19937 random(24);
        for (int round = 0; round < 300; ++round) {
            name = QStringLiteral("%1 round %2").arg(format).arg(round).toUtf8();
            // Assigning to name may move its buffer, so the pointer is taken again in each round.
            g_case = name.constData();
            QByteArray changed = data;
            const int changes = 1 + int(random() % 8);
            for (int i = 0; i < changes; ++i) {
                // The remainder needs a non-empty file. Positions may repeat, so later changes can
                // fall on earlier ones.
                const auto at = qsizetype(random() % quint32(changed.size()));
                switch (random() % 3) {
                // A random byte can equal the old one and change nothing. FF never occurs in valid
                // UTF-8 and makes length fields large, and flipping a single bit always alters the
                // byte.
                case 0: changed[at] = char(random() % 256); break;
                case 1: changed[at] = char(0xFF); break;
                default: changed[at] = char(changed[at] ^ (1 << (random() % 8))); break;
                }
            }
            tryRead(bad, changed);
        }
    }
};

// Runs without a GUI application, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSheetReaders)
#include "tst_sheetreaders.moc"
