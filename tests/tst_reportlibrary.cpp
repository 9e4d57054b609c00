// The function library of the report scripts over the data modules' views,
// on both backends: dataset names, the data functions' answers and edge
// cases, the query of a template, and the text functions as a template calls
// them.

#include "ViewFixture.h"
#include "base/DaxFunctions.h"
#include "reports/ReportLayout.h"
#include "reports/ReportLibrary.h"

#include <QGuiApplication>

using namespace report;

namespace {

// Evaluates one expression at a time the way a template's script would, with the library's
// functions registered in a ReportScript. views may be null, which leaves the library without data
// modules.
struct Scripted {
    explicit Scripted(ViewSet *views) : js(QStringLiteral("library.xml")), lib(js.engine(), views)
    {
        js.addFunctions(&lib, ReportLibrary::names());
    }
    QJSValue operator()(const QString &expr) { return js.call(js.compile(expr, 1)); }
    // Returns the message of a failed expression and an empty string for one that succeeds, so an
    // unexpected success shows as an empty text in the check.
    QString error(const QString &expr)
    {
        try {
            (*this)(expr);
        } catch (const ReportError &e) {
            return e.message();
        }
        return QString();
    }
    // The order of these two members matters: lib is built from the engine of js, so js has to be
    // constructed first and destroyed last.
    ReportScript js;
    ReportLibrary lib;
};

// Three rows with the name alone filled in. The tests count on the number three and on the other
// fields, such as ID_Region, being empty.
void firms(Fixture &f)
{
    for (const char *n : {"ТОВ Явір", "ПП Береза", "ФОП Іванченко"})
        f.exec(s("INSERT INTO Firm (Name_Who) VALUES (?)"), {s(n)});
}

} // namespace

// Most tests come with a data function that lists the backends, so the body runs once for each
// with its own fixture. Scripts and test code look at the same views: a script moves or filters
// one, and the test checks the view itself or asks again through another function.
class TestReportLibrary : public QObject {
    Q_OBJECT
private slots:
    void declarations()
    {
        QCOMPARE(ReportLibrary::category(), s("DAX функции"));
        QCOMPARE(ReportLibrary::declarations().size(), 17);
        // The order is compared as well as the names, so a function added or moved in the library
        // has to be changed here too, along with the count above.
        QCOMPARE(ReportLibrary::names(),
                 QStringList({"DateWrite", "SumWrite", "LocateData", "TxtToInt", "TxtToFloat", "FilterData", "QuerySQL",
                              "RecordCount", "DataNext", "DataPrior", "DataEof", "DataBof", "DataFirst", "DataLast",
                              "dValue", "ShortFamily", "FamilyShort"}));
    }

    void textFunctions()
    {
        Scripted js(nullptr);
        // The second argument asks for the kopecks. The space at the end is part of the answer in
        // both forms.
        QCOMPARE(js(s("SumWrite(1234.56, true)")).toString(), s("Одна тисяча двісті тридцять чотири гривні 56 копійок "));
        // False with a capital letter is not a JavaScript word, so the script engine has to
        // provide it for templates that write it so.
        QCOMPARE(js(s("SumWrite(1000, False)")).toString(), s("Одна тисяча гривень "));
        // JavaScript counts months from 0, so 2 is March. The next check gives the same day as a
        // number of days and expects the same words.
        QCOMPARE(js(s("DateWrite(new Date(2006, 2, 5))")).toString(), s("5 березня 2006 року"));
        const double days = DaxFunctions::DateToDays(QDate(2006, 3, 5));
        QCOMPARE(js(s("DateWrite(%1)").arg(days)).toString(), s("5 березня 2006 року"));
        // Half a day holds no whole day, and the answer is an empty text, not a date or an error.
        QCOMPARE(js(s("DateWrite(0.5)")).toString(), QString());
        // The dash is dropped and the digits are joined: '3-4' becomes 34, neither 3 nor a
        // negative number.
        QCOMPARE(js(s("TxtToInt('3-4')")).toInt(), 34);
        QCOMPARE(js(s("TxtToInt('')")).toInt(), 0);
        // The second argument is the answer for a blank text.
        QCOMPARE(js(s("TxtToFloat('', 7)")).toNumber(), 7.0);
        // The space between thousands and the unit after the number are passed over, and the comma
        // is read as the decimal point.
        QCOMPARE(js(s("TxtToFloat('1 234,5 грн', 0)")).toNumber(), 1234.5);
        // Two commas make no number. That is an error for the script; the default serves for blank
        // text, not for a malformed one.
        QVERIFY(!js.error(s("TxtToFloat('1,2,3', 0)")).isEmpty());
        // Compared with the C++ function itself: this checks the way from script to function, not
        // the form of the short name.
        QCOMPARE(js(s("ShortFamily('Петренко Іван Петрович')")).toString(), DaxFunctions::ShortFamily(s("Петренко Іван Петрович")));
        QCOMPARE(js(s("FamilyShort('Петренко Іван Петрович')")).toString(), DaxFunctions::FamilyShort(s("Петренко Іван Петрович")));
        // Without data modules every name is unknown.
        QCOMPARE(js(s("RecordCount('dm1.QbFirm')")).toInt(), 0);
        QCOMPARE(js(s("dValue('dm1.QbFirm', 'Name_Who')")).toBool(), false);
    }

    void datasetNames_data() { TestDatabase::backendRows(); }
    void datasetNames()
    {
        FIXTURE(f);
        firms(f);
        f.open("QbFirm");
        Scripted js(f.views.get());
        // Letter case does not matter, but the rest has to match: the module prefix is required
        // and must be the right one, and a space in front is not trimmed. A name that finds
        // nothing counts 0 rows and raises no error.
        const QList<QPair<const char *, int>> cases = {
            {"dm1.QbFirm", 3}, {"DM1.QBFIRM", 3}, {"Dm1.qbfirm", 3}, {"dm9.QbFirm", 0}, {"QbFirm", 0},
            {" dm1.QbFirm", 0}, {"dm2.QbFirm", 0}, {"dm1.NoSuchView", 0}, {"dm1.", 0},
        };
        for (const auto &c : cases)
            QCOMPARE(js(s("RecordCount('%1')").arg(s(c.first))).toInt(), c.second);
        // Neutral answers for an unknown name.
        for (const char *fn : {"DataNext", "DataPrior", "DataEof", "DataBof", "DataFirst", "DataLast"})
            QCOMPARE(js(s("%1('dm3.QbFirm')").arg(s(fn))).toBool(), false);
        QCOMPARE(js(s("LocateData('QbFirm', 'Name_Who', 'ТОВ Явір')")).toBool(), false);
        QCOMPARE(js(s("dValue('dm1.Nothing', 'Name_Who')")).toBool(), false);
        QCOMPARE(js(s("FilterData('dm7.QbFirm', 'x')")).toBool(), false);
    }

    void dataFunctions_data() { TestDatabase::backendRows(); }
    void dataFunctions()
    {
        FIXTURE(f);
        firms(f);
        // Kept to look at the views directly, since several functions answer False whether they
        // did something or not.
        DataView *firm = f.open("QbFirm");
        DataView *score = f.open("QbScore");
        Scripted js(f.views.get());
        // Locate: case-blind, moves the current row; a miss leaves it.
        QVERIFY(js(s("LocateData('DM1.QbFirm', 'Name_Who', 'пп береза')")).toBool());
        // The row has moved in the view the program holds, and dValue below reads from that same
        // row.
        QCOMPARE(firm->value(s("Name_Who")).toString(), s("ПП Береза"));
        QCOMPARE(js(s("dValue('dm1.QbFirm', 'Name_Who')")).toString(), s("ПП Береза"));
        const int here = firm->currentRow();
        QCOMPARE(js(s("LocateData('DM1.QbFirm', 'ID_Firm', 999999)")).toBool(), false);
        QCOMPARE(firm->currentRow(), here);
        // Unlike a value that is not found, a field that does not exist is an error, with the
        // dataset's name spelled as the script wrote it.
        QCOMPARE(js.error(s("LocateData('DM1.QbFirm', 'NoField', 'x')")),
                 s("Шаблон «library.xml», рядок 1: помилка сценарію: Error: LocateData: у наборі даних «DM1.QbFirm» немає поля «NoField»"));
        // dValue: a missing field is False, an empty one null, others typed.
        QCOMPARE(js(s("dValue('dm1.QbFirm', 'NoField') === false")).toBool(), true);
        // The comparison is made inside the script with ===, because null and False would both
        // turn into false on the way to a C++ bool.
        QCOMPARE(js(s("dValue('dm1.QbFirm', 'ID_Region') === null")).toBool(), true);
        QCOMPARE(js(s("typeof dValue('dm1.QbFirm', 'ID_Firm')")).toString(), s("number"));
        // Movement answers False; Eof after the last row and one more step.
        QCOMPARE(js(s("DataLast('dm1.QbFirm')")).toBool(), false);
        // A step beyond the last row moves nowhere but sets the end mark, which the walk below
        // needs in order to stop. DataPrior on the first row does the same for DataBof.
        QCOMPARE(js(s("DataNext('dm1.QbFirm')")).toBool(), false);
        QCOMPARE(js(s("DataEof('dm1.QbFirm')")).toBool(), true);
        js(s("DataFirst('dm1.QbFirm')"));
        js(s("DataPrior('dm1.QbFirm')"));
        QCOMPARE(js(s("DataBof('dm1.QbFirm')")).toBool(), true);
        // A walk of a dataset from a script.
        QCOMPARE(js(s("(function() { var n = 0; DataFirst('dm1.QbFirm'); "
                      "while (!DataEof('dm1.QbFirm')) { n++; DataNext('dm1.QbFirm'); } return n; })()"))
                     .toInt(),
                 3);
        // Filter: the engine kinds only; blank text lifts it.
        QCOMPARE(js(s("FilterData('dm1.QbFirm', \"Name_Who = 'ТОВ Явір'\")")).toBool(), false);
        // The False above does not mean failure: the filter is in force and one row of three is
        // left.
        QCOMPARE(js(s("RecordCount('dm1.QbFirm')")).toInt(), 1);
        QCOMPARE(js(s("FilterData('dm1.QbFirm', '   ')")).toBool(), false);
        QCOMPARE(js(s("RecordCount('dm1.QbFirm')")).toInt(), 3);
        // The answer is the same False as for a filter that was set, so the view's own filter text
        // is what shows that QbScore was left alone.
        QCOMPARE(js(s("FilterData('DM1.QbScore', 'ID_Score = 1')")).toBool(), false);
        QCOMPARE(score->filter(), QString());
        // A condition that cannot be parsed is told to the script as an error instead of being
        // ignored.
        QVERIFY(!js.error(s("FilterData('dm1.QbFirm', 'Name_Who = = 1')")).isEmpty());
    }

    void querySql_data() { TestDatabase::backendRows(); }
    void querySql()
    {
        FIXTURE(f);
        firms(f);
        Scripted js(f.views.get());
        QVERIFY(js(s("QuerySQL('SELECT Name_Who FROM Firm ORDER BY Name_Who DESC')")).toBool());
        // The rows of the query are reached like any other dataset, under the name QuerySQL of
        // module DM1 and in any letter case. The current row starts at the first, here the last
        // name of the alphabet because of DESC.
        QCOMPARE(js(s("RecordCount('DM1.QuerySQL')")).toInt(), 3);
        QCOMPARE(js(s("dValue('dm1.querysql', 'Name_Who')")).toString(), s("ФОП Іванченко"));
        const QString err = js.error(s("QuerySQL('SELECT nothing FROM nowhere')"));
        QVERIFY2(err.contains(s("QuerySQL: сервер не виконав запит")), qPrintable(err));
        // PostgreSQL would quote the missing table as "nowhere"; the closing quote looked for here
        // would betray that the server's own text was passed on.
        QVERIFY(!err.contains(s("nowhere\"")));
    }

    // A template only reads: a statement that writes, or that returns no
    // rows, is refused and changes nothing; the connection can write again
    // afterwards.
    void querySqlReadsOnly_data() { TestDatabase::backendRows(); }
    void querySqlReadsOnly()
    {
        FIXTURE(f);
        firms(f);
        Scripted js(f.views.get());
        const QString count = s("SELECT count(*) FROM Firm WHERE Name_Who = 'змінено'");
        // The first word of a statement is not enough to judge by. A write may follow a semicolon,
        // stand behind a comment, or sit inside or after a WITH; a semicolon inside a comment or a
        // literal does not end a statement. A DELETE that matches no row is refused too, and so
        // are settings and COMMIT, which could lift a read-only mode. Both servers' settings are
        // tried on each backend.
        const QStringList refused = {
            s("UPDATE Firm SET Name_Who = 'змінено'"),
            s("update Firm set Name_Who = 'змінено' where 1 = 1"),
            s("DELETE FROM Firm WHERE 1 = 0"),
            s("SELECT 1; UPDATE Firm SET Name_Who = 'змінено'"),
            s("SELECT 1 /* ; */; UPDATE Firm SET Name_Who = 'змінено'"),
            s("SELECT ';' AS x; UPDATE Firm SET Name_Who = 'змінено'"),
            s("WITH x AS (SELECT 1) UPDATE Firm SET Name_Who = 'змінено'"),
            s("WITH x AS (UPDATE Firm SET Name_Who = 'змінено' RETURNING ID_Firm) SELECT * FROM x"),
            s("-- a remark\nINSERT INTO Firm (Name_Who) VALUES ('змінено')"),
            s("CREATE TABLE Copied (x int)"),
            s("PRAGMA query_only = OFF"),
            s("SET default_transaction_read_only = off"),
            s("COMMIT"),
        };
        for (const QString &sql : refused) {
            QString quoted = sql;
            // The statement goes into a single-quoted script literal, where a bare quote or line
            // break would be a syntax error and the query function would not be reached at all.
            quoted.replace(u'\'', s("\\'")).replace(u'\n', s("\\n"));
            const QString err = js.error(s("QuerySQL('%1')").arg(quoted));
            QVERIFY2(err.contains(s("QuerySQL:")), qPrintable(sql + s(": ") + err));
        }
        // The refusals alone would not show that nothing ran first, so the table is asked as well:
        // no changed name, no row lost or added, no new table.
        QCOMPARE(f.one(count).toInt(), 0);
        QCOMPARE(f.one(s("SELECT count(*) FROM Firm")).toInt(), 3);
        QVERIFY(!f.db.server().tableExists(f.engine, s("Copied")));
        // Queries still run, with a semicolon at the end too, and the
        // program's own connection writes as before.
        QVERIFY(js(s("QuerySQL('  SELECT Name_Who FROM Firm WHERE Name_Who <> \\'a;b\\' ; ')")).toBool());
        QCOMPARE(js(s("RecordCount('DM1.QuerySQL')")).toInt(), 3);
        // A SELECT that finds nothing still succeeds and leaves an empty dataset, unlike a
        // statement that has no rows to return.
        QVERIFY(js(s("QuerySQL('SELECT Name_Who FROM Firm WHERE 1 = 0')")).toBool());
        QCOMPARE(js(s("RecordCount('DM1.QuerySQL')")).toInt(), 0);
        f.exec(s("UPDATE Firm SET Name_Who = 'змінено' WHERE Name_Who = 'ПП Береза'"));
        QCOMPARE(f.one(count).toInt(), 1);
    }

    // Dates in a template's statement: day-month-year text on the shared
    // server, the ISO text of SqlDate on both.
    void querySqlDates_data() { TestDatabase::backendRows(); }
    void querySqlDates()
    {
        FIXTURE(f);
        // Four scores around the turn of the year, numbered by their day and month so that a
        // result shows which date it came from.
        for (const QDate &d : {QDate(2025, 11, 30), QDate(2025, 12, 1), QDate(2025, 12, 2), QDate(2026, 1, 12)})
            f.exec(s("INSERT INTO Score (Score_Num, Score_Date) VALUES (?, ?)"),
                   {d.toString(s("dd.MM")), QDateTime(d, QTime(0, 0))});
        Scripted js(f.views.get());
        QCOMPARE(js(s("SqlDate('1.12.2025')")).toString(), s("2025-12-01"));
        // Month 11 is December, so this is the same day as the text above.
        QCOMPARE(js(s("SqlDate(new Date(2025, 11, 1))")).toString(), s("2025-12-01"));
        // The start is included and the end is not: 1 and 2 December are taken, while 30 November
        // comes before and 12 January falls on the excluded end. Year-first text also sorts in
        // date order.
        QVERIFY(js(s("QuerySQL(\"SELECT Score_Num FROM Score WHERE Score_Date >= '\" + SqlDate('01.12.2025') + \"' "
                     "AND Score_Date < '\" + SqlDate('12.01.2026') + \"' ORDER BY Score_Date\")")).toBool());
        QCOMPARE(js(s("RecordCount('DM1.QuerySQL')")).toInt(), 2);
        QCOMPARE(js(s("dValue('DM1.QuerySQL', 'Score_Num')")).toString(), s("01.12"));
        if (f.db.server().kind() == Server::Kind::Postgres) {
            QVERIFY(js(s("QuerySQL(\"SELECT Score_Num FROM Score WHERE Score_Date >= '01.12.2025' ORDER BY Score_Date\")")).toBool());
            // Three rows prove that the day is read first. Taken as month first, '01.12.2025'
            // would be 12 January 2025 and all four scores would follow it.
            QCOMPARE(js(s("RecordCount('DM1.QuerySQL')")).toInt(), 3);
            QCOMPARE(js(s("dValue('DM1.QuerySQL', 'Score_Num')")).toString(), s("01.12"));
        }
    }

    // A template reaches the firm found by LocateData through fbFirm, and
    // walks the query's rows through fQuerySQL.
    void templateOverViews_data() { TestDatabase::backendRows(); }
    void templateOverViews()
    {
        FIXTURE(f);
        firms(f);
        f.open("QbFirm");
        ReportEngine e;
        e.setViews(f.views.get());
        QVERIFY(e.dataset(s("fbFirm")));
        // This view is not opened by the test, yet its dataset is known to the engine once the
        // views are set.
        QVERIFY(e.dataset(s("fbTypePrice")));
        // The script has to run before the bands are laid out: it moves the firm's current row
        // that the title prints, and it fills the query that the data band walks.
        e.loadXml(s(R"(<report>
<script>LocateData('DM1.QbFirm', 'Name_Who', 'ФОП ІВАНЧЕНКО'); QuerySQL('SELECT Name_Who FROM Firm ORDER BY Name_Who');</script>
<title><html>Замовник: [fbFirm.Name_Who]; [SumWrite(21.22, True)]</html></title>
<data dataset="fQuerySQL"><row><c>[fQuerySQL.Name_Who]</c></row></data>
</report>)").toUtf8(),
                  s("firm.xml"));
        const auto pages = e.prepare();
        // The title shows the firm that was located, not the first one, in the spelling of the
        // table although the script searched in capitals. The rows under it follow the query's own
        // order.
        QCOMPARE(pages->plainText(0),
                 s("Замовник: ФОП Іванченко; Двадцять одна гривня 22 копійки\nПП Береза\nТОВ Явір\nФОП Іванченко\n"));
    }
};

// The layout of the last test needs fonts, hence a QGuiApplication rather than a plain core one.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestReportLibrary t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportlibrary.moc"
