#pragma once
// A report template: page set-up and bands, read from one XML file of the
// Reports folder. The reader checks the whole file and refuses a damaged one
// with a ReportError naming the file and line.
//
//   <report paper="A4" orientation="portrait" margins="10,10,10,10" copies="1"
//           font="Liberation Sans" size="10" timeLimit="10">
//     <script>function f(x) { return x * 2; }</script>
//     <script src="common.js"/>   (a script file, see below)
//     <title>, <pageHeader>, <pageFooter>, <summary>     (bands)
//     <data dataset="fbScoreLnk" filter="expr" columns="10,*,25,25"
//           printIfEmpty="0" keepTogether="0" newPage="0">
//       <total name="PageSum" expr="fbScoreLnk.Summ" scope="page|report|group|band"/>
//       <columnHeader>, <row>, <footer>                   (bands)
//       <group key="expr"><header/><footer/></group>      (outer group first)
//       <data dataset="..."> ... </data>                  (detail, once per row)
//     </data>
//   </report>
//
// A band (attributes height in mm, visible="expr", before="statements",
// newPage, split="1" to let a long text flow over a page end, border="1" for
// cell frames, font, size, bold, italic, align) holds flowing content:
//   <html>an HTML fragment with [expr] fields</html>
//   <c span="2" align="right">a cell of the column grid, text or HTML</c> ...
// and/or items placed in mm from the band's top left corner:
//   <text x y w h align size bold>[expr]</text>  <line x1 y1 x2 y2 width/>
//   <rect x y w h width/>  <image x y w h src="file"/>
//   <barcode x y w h type="code128|ean13|qr">[expr]</barcode>
// `[expr]` is a JavaScript expression; `[[` stands for a bracket itself.
//
// <script src="name"> runs a script file in its place among the script
// blocks: the file beside the template first, else the one of the template
// folders (the user's own, then the installation's, as for templates). The
// name is relative, without "..". A script file includes nothing further, so
// includes cannot loop; the same file twice, or the template itself, is
// refused, and so is a file that is not found, naming it.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>

// A template that cannot be read or run: the template's file name, its line
// and what went wrong, in the program's language.
class ReportError : public std::runtime_error {
public:
    ReportError(const QString &templateName, int line, const QString &what);
    const QString &templateName() const { return m_template; }
    int line() const { return m_line; }
    const QString &what_() const { return m_what; }
    // "Шаблон «name», рядок N: what"
    QString message() const;

private:
    QString m_template;
    int m_line;
    QString m_what;
};

namespace report {

// Text with [expr] fields: literal parts and expressions, alternating,
// starting with a literal (possibly empty).
struct Fields {
    QStringList parts; // even index literal, odd index expression
    int line = 0;
    bool isPlain() const { return parts.size() <= 1; }
};

struct FontStyle {
    QString family; // empty: the report's
    double size = 0; // points; 0: the report's
    int bold = -1, italic = -1; // -1: inherited
};

struct Item {
    enum Kind { Text, Line, Rect, Image, Barcode };
    Kind kind = Text;
    int line = 0;
    double x = 0, y = 0, w = 0, h = 0; // mm; a line goes from (x, y) to (w, h)
    double pen = 0.2;                   // mm
    int align = 0;                      // Qt::Alignment
    FontStyle font;
    Fields text;     // text, barcode data
    QString source;  // image file, relative to the template
    QString barcode; // code128, ean13, qr
};

struct Cell {
    Fields content;
    int span = 1;
    int align = 0;
    FontStyle font;
};

struct Band {
    enum Kind { Title, PageHeader, PageFooter, Summary, ColumnHeader, Row, Footer, GroupHeader, GroupFooter };
    Kind kind = Row;
    int line = 0;
    double height = 0; // mm, the least height
    bool newPage = false;
    bool split = false;
    bool border = false;
    int align = 0;
    FontStyle font;
    QString visible; // expression
    QString before;  // statements
    Fields html;
    QList<Cell> cells;
    QList<Item> items;
    bool isEmpty() const { return html.parts.isEmpty() && cells.isEmpty() && items.isEmpty() && height <= 0; }
};

struct Total {
    enum Scope { Band, Group, Page, Report };
    QString name;
    QString expr;
    Scope scope = Report;
    int line = 0;
};

struct Group {
    QString key;
    int line = 0;
    std::shared_ptr<Band> header, footer;
};

struct Data {
    QString dataset;
    QString filter;
    int line = 0;
    bool printIfEmpty = false;
    bool keepTogether = false;
    bool newPage = false;
    QList<double> columns; // mm; 0 = a share of what is left
    QList<Total> totals;
    std::shared_ptr<Band> columnHeader, row, footer;
    QList<Group> groups;
    QList<Data> details;
};

struct Template {
    QString name;   // the file name without its folder
    QString folder; // where images are looked up
    // Page set-up.
    QString paper = QStringLiteral("A4");
    bool landscape = false;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10;
    int copies = 1;
    QString fontFamily = QStringLiteral("Liberation Sans");
    double fontSize = 10;
    int timeLimit = 10; // seconds one script call may run
    // Script blocks in their order: code, first line, and for an included
    // file its name as written (empty for a block of the template).
    struct Script {
        QString code;
        int line = 1;
        QString file;
    };
    QList<Script> scripts;
    std::shared_ptr<Band> title, pageHeader, pageFooter, summary;
    QList<Data> data;

    // Paper size in mm (portrait), e.g. A4 210 x 297; an unknown name gives A4.
    static bool paperSize(const QString &paper, double *w, double *h);
};

// Reads the template; throws ReportError. A missing file is not an error for
// load(): it gives an empty template.
Template readTemplate(const QByteArray &xml, const QString &name, const QString &folder = QString());
Template loadTemplate(const QString &path);
Fields parseFields(const QString &text, int line);

} // namespace report
