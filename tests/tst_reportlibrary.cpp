// The function library of the report scripts over the data modules' views,
// on both backends: dataset names, the data functions' answers and edge
// cases, the query of a template, and the text functions as a template calls
// them.

#include "ViewFixture.h"
#include "reports/DaxFunctions.h"
#include "reports/ReportLayout.h"
#include "reports/ReportLibrary.h"

#include <QGuiApplication>

using namespace report;

namespace {

// Evaluates single expressions as a template would, with the library's functions registered in the
// script engine. views may be null, which stands for a program without data modules.
struct Scripted {
    explicit Scripted(ViewSet *views) : js(QStringLiteral("library.xml")), lib(js.engine(), views)
    {
        js.addFunctions(&lib, ReportLibrary::names());
    }
    QJSValue operator()(const QString &expr) { return js.call(js.compile(expr, 1)); }
    // Returns the message of the error an expression raises, or an empty string when it raises
    // none, so a test for failure checks that the result is not empty.
    QString error(const QString &expr)
    {
        try {
            (*this)(expr);
        } catch (const ReportError &e) {
            return e.message();
        }
        return QString();
    }
    // Must stay above lib: members are initialised in the order of declaration, and the
    // constructor of lib takes js.engine().
    ReportScript js;
    ReportLibrary lib;
};

// The record counts of 3 in the tests below rest on these rows. Only the name is set, which leaves
// ID_Region null for the dValue test.
void firms(Fixture &f)
{
    for (const char *n : {"ТОВ Явір", "ПП Береза", "ФОП Іванченко"})
        f.exec(s("INSERT INTO Firm (Name_Who) VALUES (?)"), {s(n)});
}

} // namespace

// The slots with a _data partner run once for each backend row; the declarations and text
// functions need no database.
class TestReportLibrary : public QObject {
    Q_OBJECT
private slots:
    void declarations()
    {
        QCOMPARE(ReportLibrary::category(), s("DAX функции"));
        QCOMPARE(ReportLibrary::declarations().size(), 17);
        // The comparison is by order as well as content, so moving a function in the library's
        // list fails here too.
        QCOMPARE(ReportLibrary::names(),
                 QStringList({"DateWrite", "SumWrite", "LocateData", "TxtToInt", "TxtToFloat", "FilterData", "QuerySQL",
                              "RecordCount", "DataNext", "DataPrior", "DataEof", "DataBof", "DataFirst", "DataLast",
                              "dValue", "ShortFamily", "FamilyShort"}));
    }

    void textFunctions()
    {
        Scripted js(nullptr);
        // The space after the last word is part of the answer, and the comparison would fail
        // without it.
        QCOMPARE(js(s("SumWrite(1234.56, true)")).toString(), s("Одна тисяча двісті тридцять чотири гривні 56 копійок "));
        // False with a capital is not a JavaScript keyword, so the script engine has to supply
        // that name for this to evaluate.
        QCOMPARE(js(s("SumWrite(1000, False)")).toString(), s("Одна тисяча гривень "));
        // JavaScript counts months from 0, so 2 is March. The next check passes the same day as a
        // plain number, and both forms must give one text.
        QCOMPARE(js(s("DateWrite(new Date(2006, 2, 5))")).toString(), s("5 березня 2006 року"));
        const double days = DaxFunctions::DateToDays(QDate(2006, 3, 5));
        QCOMPARE(js(s("DateWrite(%1)").arg(days)).toString(), s("5 березня 2006 року"));
        // Half a day holds no whole day, and the answer is empty text, not an error.
        QCOMPARE(js(s("DateWrite(0.5)")).toString(), QString());
        // The dash is dropped and the digits on both sides join: 3-4 becomes 34.
        QCOMPARE(js(s("TxtToInt('3-4')")).toInt(), 34);
        QCOMPARE(js(s("TxtToInt('')")).toInt(), 0);
        // For empty text the second argument is the answer, where TxtToInt gives 0.
        QCOMPARE(js(s("TxtToFloat('', 7)")).toNumber(), 7.0);
        QCOMPARE(js(s("TxtToFloat('1 234,5 грн', 0)")).toNumber(), 1234.5);
        // The spaces and letters above are skipped and one comma is read as the decimal point, but
        // two commas make no number. That raises an error; the default is not used.
        QVERIFY(!js.error(s("TxtToFloat('1,2,3', 0)")).isEmpty());
        // Compares with the C++ function itself, so this checks the way from script to library and
        // not the shortening rules.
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
        // A name needs its module and its view, in upper or lower case. A bare view name, a
        // leading space, another module or an unknown view is not matched, and the count is then
        // 0.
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
        DataView *firm = f.open("QbFirm");
        DataView *score = f.open("QbScore");
        Scripted js(f.views.get());
        // Locate: case-blind, moves the current row; a miss leaves it.
        QVERIFY(js(s("LocateData('DM1.QbFirm', 'Name_Who', 'пп береза')")).toBool());
        // The C++ view and the script's dValue see the same current row, so a move made by a
        // script is also seen outside it.
        QCOMPARE(firm->value(s("Name_Who")).toString(), s("ПП Береза"));
        QCOMPARE(js(s("dValue('dm1.QbFirm', 'Name_Who')")).toString(), s("ПП Береза"));
        const int here = firm->currentRow();
        QCOMPARE(js(s("LocateData('DM1.QbFirm', 'ID_Firm', 999999)")).toBool(), false);
        QCOMPARE(firm->currentRow(), here);
        // Unlike dValue, LocateData treats a missing field as an error. The message repeats the
        // dataset name as the script wrote it.
        QCOMPARE(js.error(s("LocateData('DM1.QbFirm', 'NoField', 'x')")),
                 s("Шаблон «library.xml», рядок 1: помилка сценарію: Error: LocateData: у наборі даних «DM1.QbFirm» немає поля «NoField»"));
        // dValue: a missing field is False, an empty one null, others typed.
        QCOMPARE(js(s("dValue('dm1.QbFirm', 'NoField') === false")).toBool(), true);
        // The strict comparison matters: null and False would both pass for false after a
        // conversion, and scripts have to tell an empty field from a missing one.
        QCOMPARE(js(s("dValue('dm1.QbFirm', 'ID_Region') === null")).toBool(), true);
        QCOMPARE(js(s("typeof dValue('dm1.QbFirm', 'ID_Firm')")).toString(), s("number"));
        // Movement answers False; Eof after the last row and one more step.
        QCOMPARE(js(s("DataLast('dm1.QbFirm')")).toBool(), false);
        QCOMPARE(js(s("DataNext('dm1.QbFirm')")).toBool(), false);
        // DataLast only stands on the last row; it is the DataNext after it that sets the end. The
        // lines below do the same with DataPrior at the start.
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
        // FilterData answers False even when the filter takes effect, so the result is read from
        // the record count.
        QCOMPARE(js(s("RecordCount('dm1.QbFirm')")).toInt(), 1);
        QCOMPARE(js(s("FilterData('dm1.QbFirm', '   ')")).toBool(), false);
        QCOMPARE(js(s("RecordCount('dm1.QbFirm')")).toInt(), 3);
        QCOMPARE(js(s("FilterData('DM1.QbScore', 'ID_Score = 1')")).toBool(), false);
        // The view's own filter stays empty: for QbScore the call is accepted without an error and
        // changes nothing.
        QCOMPARE(score->filter(), QString());
        // A condition that can't be parsed raises an error, where an unsupported dataset is passed
        // over quietly.
        QVERIFY(!js.error(s("FilterData('dm1.QbFirm', 'Name_Who = = 1')")).isEmpty());
    }

    void querySql_data() { TestDatabase::backendRows(); }
    void querySql()
    {
        FIXTURE(f);
        firms(f);
        Scripted js(f.views.get());
        QVERIFY(js(s("QuerySQL('SELECT Name_Who FROM Firm ORDER BY Name_Who DESC')")).toBool());
        // The result becomes a dataset of its own under dm1, found in any letter case like the
        // others.
        QCOMPARE(js(s("RecordCount('DM1.QuerySQL')")).toInt(), 3);
        // No DataFirst is needed: the query leaves its first row current, and with DESC that is
        // the name beginning with Ф.
        QCOMPARE(js(s("dValue('dm1.querysql', 'Name_Who')")).toString(), s("ФОП Іванченко"));
        const QString err = js.error(s("QuerySQL('SELECT nothing FROM nowhere')"));
        QVERIFY2(err.contains(s("QuerySQL: сервер не виконав запит")), qPrintable(err));
        // Looks for the table name with a closing quote, a form in which a server may quote it in
        // its own text; the message must not carry that.
        QVERIFY(!err.contains(s("nowhere\"")));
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
        // Found although the test has opened only QbFirm, so setViews() offers more datasets than
        // the views opened here.
        QVERIFY(e.dataset(s("fbTypePrice")));
        // The script has to run before the bands: it moves fbFirm to the row the title prints and
        // fills fQuerySQL for the data band. The name is searched in capitals and still found.
        e.loadXml(s(R"(<report>
<script>LocateData('DM1.QbFirm', 'Name_Who', 'ФОП ІВАНЧЕНКО'); QuerySQL('SELECT Name_Who FROM Firm ORDER BY Name_Who');</script>
<title><html>Замовник: [fbFirm.Name_Who]; [SumWrite(21.22, True)]</html></title>
<data dataset="fQuerySQL"><row><c>[fQuerySQL.Name_Who]</c></row></data>
</report>)").toUtf8(),
                  s("firm.xml"));
        const auto pages = e.prepare();
        // The query's ascending order gives the row order. The space SumWrite leaves at its end
        // does not show in the page text.
        QCOMPARE(pages->plainText(0),
                 s("Замовник: ФОП Іванченко; Двадцять одна гривня 22 копійки\nПП Береза\nТОВ Явір\nФОП Іванченко\n"));
    }
};

int main(int argc, char **argv)
{
    // The last test lays out pages with text, which needs Qt's font support and so a
    // QGuiApplication.
    QGuiApplication app(argc, argv);
    TestReportLibrary t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_reportlibrary.moc"
