/*
 * Turns the XML of a report template into a Template, and any mistake in it into a ReportError
 * that names the template and, where known, the line. loadTemplate() checks and reads the file,
 * and readTemplate() gives its bytes to a Reader. The Reader walks the stream once, going down
 * from the report to its data, groups and bands, and takes an element's attributes before it moves
 * on to the children. Texts with [expr] fields go through parseFields(), which splits them into
 * literals and expressions without compiling them.
 */
#include "ReportTemplate.h"
#include "base/Folders.h"
#include "base/OutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

ReportError::ReportError(const QString &templateName, int line, const QString &what)
    : std::runtime_error(what.toStdString()), m_template(templateName), m_line(line), m_what(what)
{
}

QString ReportError::message() const
{
    // A line of 0 or less means that the error belongs to the file as a whole, and the message
    // then leaves the line out.
    if (m_line > 0)
        return QCoreApplication::translate("ReportError", "Шаблон «%1», рядок %2: %3").arg(m_template).arg(m_line).arg(m_what);
    return QCoreApplication::translate("ReportError", "Шаблон «%1»: %2").arg(m_template, m_what);
}

namespace report {

namespace {

// A recursive parser over one stream reader. A method that parses an element starts on its start
// tag and leaves the reader on its end tag, which nextChild() relies on. The attributes belong to
// the current start tag, so they have to be read before anything that advances the reader, such as
// nextChild(), text() or inner().
class Reader {
public:
    Reader(const QByteArray &xml, const QString &name, const QString &folder) : r(xml), name(name), folder(folder) {}

    [[noreturn]] void fail(const QString &what, int line = -1) const
    {
        // With no line given, the reader's present position is used; after text() or inner() that
        // is the end of the element, so callers who want its start pass a line saved earlier.
        throw ReportError(name, line < 0 ? int(r.lineNumber()) : line, what);
    }
    int line() const { return int(r.lineNumber()); }
    QStringView attr(const char *n) const { return r.attributes().value(QLatin1String(n)); }
    bool has(const char *n) const { return r.attributes().hasAttribute(QLatin1String(n)); }

    double number(const char *n, double def) const
    {
        // An absent attribute gives the default, but one that is present and empty fails, as it is
        // not a number.
        if (!has(n))
            return def;
        bool ok = false;
        // A decimal comma is accepted as well as a point: "0,5" reads as 0.5.
        const double v = attr(n).toString().trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok)
            fail(QCoreApplication::translate("ReportTemplate", "значення «%1» атрибута %2 не є числом").arg(attr(n).toString(), QLatin1String(n)));
        return v;
    }
    // Accepts 1, true, yes and 0, false, no in any letter case; another value is an error and does
    // not fall back to the default.
    bool flag(const char *n, bool def = false) const
    {
        if (!has(n))
            return def;
        const QString v = attr(n).toString().trimmed().toLower();
        if (v == u"1" || v == u"true" || v == u"yes")
            return true;
        if (v == u"0" || v == u"false" || v == u"no")
            return false;
        fail(QCoreApplication::translate("ReportTemplate", "атрибут %1 має бути 1 або 0, а не «%2»").arg(QLatin1String(n), v));
    }
    int align(int def = 0) const
    {
        // The default lets a cell or an item take over the alignment of its band.
        if (!has("align"))
            return def;
        const QString v = attr("align").toString().trimmed().toLower();
        if (v == u"left")
            return Qt::AlignLeft;
        if (v == u"right")
            return Qt::AlignRight;
        if (v == u"center")
            return Qt::AlignHCenter;
        if (v == u"justify")
            return Qt::AlignJustify;
        fail(QCoreApplication::translate("ReportTemplate", "невідоме вирівнювання «%1» (left, right, center, justify)").arg(v));
    }
    FontStyle font() const
    {
        FontStyle f;
        f.family = attr("font").toString();
        // Size 0 and an empty family stand for "not given" here. Bold and italic are set only when
        // their attribute is there, so that bold="0" stays different from no attribute.
        f.size = number("size", 0);
        if (has("bold"))
            f.bold = flag("bold");
        if (has("italic"))
            f.italic = flag("italic");
        return f;
    }
    // The markup inside the current element, as text.
    QString inner()
    {
        // Copies tokens until the end tag that belongs to the current element, the one met at
        // depth 0. For <html>a<b>c</b></html> the result is a<b>c</b>. The writer escapes the text
        // again, so a < inside an [expr] comes out as &lt; and parseFields() turns it back.
        QString out;
        QXmlStreamWriter w(&out);
        int depth = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) {
                ++depth;
                w.writeStartElement(r.name().toString());
                w.writeAttributes(r.attributes());
            } else if (r.isEndElement()) {
                // Breaking here leaves the reader on the element's own end tag, as nextChild()
                // expects.
                if (depth == 0)
                    break;
                --depth;
                w.writeEndElement();
            } else if (r.isCharacters()) {
                w.writeCharacters(r.text().toString());
            } else if (r.isEntityReference()) {
                w.writeEntityReference(r.name().toString());
            }
        }
        // A broken document also ends the loop, because atEnd() is true after an error; this tells
        // the two apart.
        checkXml();
        return out;
    }
    QString text()
    {
        // Text inside child elements is kept and their tags are dropped. The reader ends on the
        // element's end tag.
        const QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
        checkXml();
        return t;
    }
    void checkXml() const
    {
        if (r.hasError())
            fail(QCoreApplication::translate("ReportTemplate", "файл не є правильним XML (рядок %1)").arg(r.lineNumber()));
    }
    bool nextChild()
    {
        // Moves to the next child and returns true, or returns false at the end tag of the parent.
        // The caller must read each child through to its end before calling again, or the child's
        // end tag would be taken for the parent's.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement())
                return true;
            if (r.isEndElement())
                return false;
            // Blank text between elements is layout and is skipped; other text would be lost
            // without notice, so it is refused.
            if (r.isCharacters() && !r.isWhitespace())
                fail(QCoreApplication::translate("ReportTemplate", "текст «%1» поза елементом").arg(r.text().toString().trimmed().left(40)));
        }
        checkXml();
        return false;
    }
    QString tag() const { return r.name().toString(); }
    [[noreturn]] void unknown(const char *where) const
    {
        fail(QCoreApplication::translate("ReportTemplate", "невідомий елемент <%1> у <%2>").arg(tag(), QLatin1String(where)));
    }

    Fields fields(const QString &t, int l) const
    {
        // parseFields() does not know the template's name, so its error is thrown again with the
        // name added.
        try {
            return parseFields(t, l);
        } catch (const ReportError &e) {
            throw ReportError(name, l, e.what_());
        }
    }

    std::shared_ptr<Band> band(Band::Kind kind)
    {
        // Reads a band of any kind; the kind is only recorded and does not change which attributes
        // and children are allowed.
        auto b = std::make_shared<Band>();
        b->kind = kind;
        b->line = line();
        b->height = number("height", 0);
        b->newPage = flag("newPage");
        b->split = flag("split");
        b->border = flag("border");
        b->align = align();
        b->font = font();
        // Kept as source text: neither the condition nor the statements are checked here, so a
        // mistake in them does not show while the template is read.
        b->visible = attr("visible").toString();
        b->before = attr("before").toString();
        while (nextChild()) {
            const QString t = tag();
            const int l = line();
            if (t == u"html") {
                if (!b->html.parts.isEmpty())
                    fail(QCoreApplication::translate("ReportTemplate", "у смузі може бути лише один <html>"));
                b->html = fields(inner(), l);
            } else if (t == u"c") {
                Cell c;
                // The fraction is cut off: 1.9 counts as 1, and 0.5 becomes 0 and is refused.
                c.span = int(number("span", 1));
                if (c.span < 1)
                    fail(QCoreApplication::translate("ReportTemplate", "span має бути не менше 1"));
                // Reads the attributes first, because inner() below moves the reader past the
                // start tag.
                c.align = align(b->align);
                c.font = font();
                c.content = fields(inner(), l);
                b->cells << c;
            } else if (t == u"text" || t == u"rect" || t == u"image" || t == u"barcode" || t == u"line") {
                Item it;
                it.line = l;
                it.kind = t == u"text" ? Item::Text
                    : t == u"rect"     ? Item::Rect
                    : t == u"image"    ? Item::Image
                    : t == u"barcode"  ? Item::Barcode
                                       : Item::Line;
                // For a line, w and h hold the end point x2, y2 and not a size, so they may be
                // zero or smaller than x and y.
                if (it.kind == Item::Line) {
                    it.x = number("x1", 0);
                    it.y = number("y1", 0);
                    it.w = number("x2", 0);
                    it.h = number("y2", 0);
                } else {
                    it.x = number("x", 0);
                    it.y = number("y", 0);
                    it.w = number("w", 0);
                    it.h = number("h", 0);
                    // The default of 0 fails this test, which makes w and h required for
                    // everything but a line.
                    if (it.w <= 0 || it.h <= 0)
                        fail(QCoreApplication::translate("ReportTemplate", "у <%1> мають бути додатні w і h").arg(t));
                }
                it.pen = number("width", 0.2);
                it.align = align(b->align);
                it.font = font();
                it.source = attr("src").toString();
                it.barcode = attr("type").toString().toLower();
                // The type was lowered above, so "QR" is accepted; without a type the barcode is
                // code128.
                if (it.kind == Item::Barcode) {
                    if (it.barcode.isEmpty())
                        it.barcode = QStringLiteral("code128");
                    if (it.barcode != u"code128" && it.barcode != u"ean13" && it.barcode != u"qr")
                        fail(QCoreApplication::translate("ReportTemplate", "невідомий вид штрих-коду «%1» (code128, ean13, qr)").arg(it.barcode));
                }
                if (it.kind == Item::Image && it.source.isEmpty())
                    fail(QCoreApplication::translate("ReportTemplate", "у <image> немає src"));
                // Read last, since it moves the reader to the end tag. It is done for each kind of
                // item, also those without text, to consume the element.
                it.text = fields(text(), l);
                b->items << it;
            } else {
                unknown("band");
            }
        }
        return b;
    }

    // Reads a <data> element with its totals, bands and groups, and calls itself for a nested
    // <data>, which becomes a detail of this one.
    Data data()
    {
        Data d;
        d.line = line();
        d.dataset = attr("dataset").toString().trimmed();
        if (d.dataset.isEmpty())
            fail(QCoreApplication::translate("ReportTemplate", "у <data> не вказано dataset"));
        d.filter = attr("filter").toString();
        d.printIfEmpty = flag("printIfEmpty");
        d.keepTogether = flag("keepTogether");
        d.newPage = flag("newPage");
        if (has("columns")) {
            // The comma separates the columns, so a fraction needs a point here: "30,*,20.5" gives
            // 30, 0 and 20.5.
            for (const QString &c : attr("columns").toString().split(u',')) {
                const QString v = c.trimmed();
                if (v == u"*") {
                    // 0 stands for a * column. A written width of 0 is refused below, so the two
                    // cannot be confused.
                    d.columns << 0;
                    continue;
                }
                bool ok = false;
                const double w = v.toDouble(&ok);
                if (!ok || w <= 0)
                    fail(QCoreApplication::translate("ReportTemplate", "ширина колонки «%1» не є додатним числом або *").arg(v));
                d.columns << w;
            }
        }
        while (nextChild()) {
            const QString t = tag();
            if (t == u"total") {
                Total tot;
                tot.line = line();
                tot.name = attr("name").toString().trimmed();
                tot.expr = attr("expr").toString();
                // Without a scope the total runs over the whole report.
                const QString scope = attr("scope").toString().trimmed().toLower();
                if (scope == u"band")
                    tot.scope = Total::Band;
                else if (scope == u"group")
                    tot.scope = Total::Group;
                else if (scope == u"page")
                    tot.scope = Total::Page;
                else if (scope.isEmpty() || scope == u"report")
                    tot.scope = Total::Report;
                else
                    fail(QCoreApplication::translate("ReportTemplate", "невідома область підсумку «%1» (band, group, page, report)").arg(scope));
                // Letters, digits and underscores of the Latin alphabet, not starting with a
                // digit: "sum_1" passes, while "1sum" and an empty name fail.
                static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
                if (!ident.match(tot.name).hasMatch())
                    fail(QCoreApplication::translate("ReportTemplate", "ім'я підсумку «%1» не є ідентифікатором").arg(tot.name));
                if (tot.expr.trimmed().isEmpty())
                    fail(QCoreApplication::translate("ReportTemplate", "у підсумку %1 немає expr").arg(tot.name));
                // Any content is ignored, but it has to be read so that the reader stands on the
                // end tag.
                text();
                d.totals << tot;
            } else if (t == u"columnHeader") {
                // A second element of the same name replaces the first; this holds for the row and
                // the footer as well.
                d.columnHeader = band(Band::ColumnHeader);
            } else if (t == u"row") {
                d.row = band(Band::Row);
            } else if (t == u"footer") {
                d.footer = band(Band::Footer);
            } else if (t == u"group") {
                // Groups are kept in the order in which they are written.
                Group g;
                g.line = line();
                g.key = attr("key").toString();
                if (g.key.trimmed().isEmpty())
                    fail(QCoreApplication::translate("ReportTemplate", "у <group> не вказано key"));
                // Header and footer are both optional, and one that is not written leaves its
                // pointer unset.
                while (nextChild()) {
                    if (tag() == u"header")
                        g.header = band(Band::GroupHeader);
                    else if (tag() == u"footer")
                        g.footer = band(Band::GroupFooter);
                    else
                        unknown("group");
                }
                d.groups << g;
            } else if (t == u"data") {
                d.details << data();
            } else {
                unknown("data");
            }
        }
        // An absent row becomes an empty band, so the result has a row that can be used without a
        // null test.
        if (!d.row)
            d.row = std::make_shared<Band>();
        return d;
    }

    Template read()
    {
        Template t;
        t.name = name;
        if (!nextChild()) {
            checkXml();
            fail(QCoreApplication::translate("ReportTemplate", "файл порожній або не є шаблоном звіту"), 1);
        }
        // The root element is tested before its attributes are read, so that a foreign XML file is
        // told by its root and not by some odd attribute.
        if (tag() != u"report")
            fail(QCoreApplication::translate("ReportTemplate", "шаблон має починатися з <report>, а не <%1>").arg(tag()));
        if (has("paper")) {
            t.paper = attr("paper").toString().trimmed();
            double w, h;
            // Called for its answer; the sizes are looked up again below, when the orientation and
            // the margins are known.
            if (!Template::paperSize(t.paper, &w, &h))
                fail(QCoreApplication::translate("ReportTemplate", "невідомий формат паперу «%1» (A3, A4, A5, Letter)").arg(t.paper));
        }
        const QString o = attr("orientation").toString().trimmed().toLower();
        if (!o.isEmpty() && o != u"portrait" && o != u"landscape")
            fail(QCoreApplication::translate("ReportTemplate", "орієнтація має бути portrait або landscape"));
        // No orientation means portrait.
        t.landscape = o == u"landscape";
        if (has("margins")) {
            // The order is left, top, right, bottom, in millimetres. The comma separates the
            // values, so fractions take a point.
            const QStringList m = attr("margins").toString().split(u',');
            QList<double> v;
            for (const QString &s : m) {
                bool ok = false;
                v << s.trimmed().toDouble(&ok);
                if (!ok || v.last() < 0)
                    fail(QCoreApplication::translate("ReportTemplate", "поля сторінки «%1» мають бути числами в мм").arg(attr("margins").toString()));
            }
            // A single number goes to all four sides: "15" becomes 15, 15, 15, 15.
            if (v.size() == 1)
                v = {v[0], v[0], v[0], v[0]};
            if (v.size() != 4)
                fail(QCoreApplication::translate("ReportTemplate", "поля сторінки: одне число або чотири (ліве, верхнє, праве, нижнє)"));
            t.marginLeft = v[0];
            t.marginTop = v[1];
            t.marginRight = v[2];
            t.marginBottom = v[3];
        }
        t.copies = int(number("copies", 1));
        if (t.copies < 1 || t.copies > 99)
            fail(QCoreApplication::translate("ReportTemplate", "кількість копій має бути від 1 до 99"));
        if (has("font"))
            t.fontFamily = attr("font").toString();
        t.fontSize = number("size", 10);
        if (t.fontSize <= 0)
            fail(QCoreApplication::translate("ReportTemplate", "розмір шрифту має бути додатним"));
        // Counted in whole seconds, whereas ReportScript::setTimeLimit() takes milliseconds. A
        // value such as 0.5 is cut to 0 and refused.
        t.timeLimit = int(number("timeLimit", 10));
        if (t.timeLimit < 1)
            fail(QCoreApplication::translate("ReportTemplate", "timeLimit має бути не менше 1 секунди"));
        while (nextChild()) {
            const QString tg = tag();
            if (tg == u"script") {
                // Saved before text() moves the reader, since errors in the script are counted
                // from this line.
                const int l = line();
                if (has("src")) {
                    const QString src = attr("src").toString().trimmed();
                    if (!text().trimmed().isEmpty())
                        fail(QCoreApplication::translate("ReportTemplate", "<script> з src не може мати власного тексту"), l);
                    // The scripts taken so far are passed along so that a file included twice is
                    // noticed. Included and inline scripts share one list, in the order of the
                    // template.
                    t.scripts.append(include(src, l, t.scripts));
                } else {
                    // The empty file name marks a script written in the template itself.
                    t.scripts.append({text(), l, QString()});
                }
            } else if (tg == u"title") {
                t.title = band(Band::Title);
            } else if (tg == u"pageHeader") {
                t.pageHeader = band(Band::PageHeader);
            } else if (tg == u"pageFooter") {
                t.pageFooter = band(Band::PageFooter);
            } else if (tg == u"summary") {
                t.summary = band(Band::Summary);
            } else if (tg == u"data") {
                // A report may have several <data> elements at the top level, kept in the order
                // they are written.
                t.data << data();
            } else {
                unknown("report");
            }
        }
        // Nothing may follow the report element.
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement())
                fail(QCoreApplication::translate("ReportTemplate", "після </report> є ще елементи"));
        }
        checkXml();
        double w, h;
        // The paper is either the default or was checked above, so the result needs no test here.
        Template::paperSize(t.paper, &w, &h);
        if (t.landscape)
            std::swap(w, h);
        // More than 10 mm must be left in both directions. On upright A4 (210 × 297) the left and
        // right margins must add up to less than 200; for landscape the sides are swapped first.
        if (t.marginLeft + t.marginRight >= w - 10 || t.marginTop + t.marginBottom >= h - 10)
            fail(QCoreApplication::translate("ReportTemplate", "поля сторінки не залишають місця для звіту"), 1);
        return t;
    }

    // The script file `src` of a <script src> at line `l`: beside the
    // template, else in the template folders.
    Template::Script include(const QString &src, int l, const QList<Template::Script> &before) const
    {
        // Cleaning first makes the test for ".." simple: "a/../b.js" becomes "b.js" and passes,
        // while "a/../../b.js" becomes "../b.js" and is refused. Refusing a colon also covers
        // drive letters and Qt resource paths.
        const QString cleaned = QDir::cleanPath(QString(src).replace(u'\\', u'/'));
        if (src.isEmpty() || QFileInfo(src).isAbsolute() || QDir::isAbsolutePath(cleaned) || cleaned.startsWith(u'/')
            || cleaned == u".." || cleaned.startsWith(QLatin1String("../")) || cleaned.contains(u':'))
            fail(QCoreApplication::translate("ReportTemplate", "підключений сценарій «%1» має бути файлом поруч із шаблоном (ім'я без «..» і без повного шляху)").arg(src), l);
        QString path;
        // A template without a folder has no neighbours, so its scripts are looked for in the
        // template folders alone.
        if (!folder.isEmpty()) {
            const QString beside = QDir(folder).filePath(cleaned);
            if (QFileInfo(beside).isFile())
                path = beside;
        }
        // The file beside the template wins over a shared one of the same name.
        if (path.isEmpty()) {
            const QString shared = Folders::templateFile(cleaned);
            if (QFileInfo(shared).isFile())
                path = shared;
        }
        if (path.isEmpty())
            fail(QCoreApplication::translate("ReportTemplate", "не знайдено сценарій «%1», який підключає шаблон: його немає ні поруч із шаблоном, ні в папці шаблонів програми").arg(src), l);
        // The canonical path resolves links and dots, so the template is recognised under another
        // spelling of its path.
        const QString canonical = QFileInfo(path).canonicalFilePath();
        if (!folder.isEmpty() && canonical == QFileInfo(QDir(folder).filePath(name)).canonicalFilePath())
            fail(QCoreApplication::translate("ReportTemplate", "шаблон не може підключати сам себе (<script src=\"%1\">)").arg(src), l);
        // Compares the cleaned names, so "lib/a.js" and "lib\a.js" count as one file.
        for (const Template::Script &s : before)
            if (!s.file.isEmpty() && QDir::cleanPath(s.file) == cleaned)
                fail(QCoreApplication::translate("ReportTemplate", "сценарій «%1» уже підключено вище").arg(src), l);
        if (const QString refused = OutputFile::inputRefusal(path); !refused.isEmpty())
            fail(QCoreApplication::translate("ReportTemplate", "сценарій «%1»: %2").arg(src, refused), l);
        QFile f(path);
        // The size is tested before reading, so that an oversized file is not loaded into memory.
        if (f.size() > 4 * 1024 * 1024)
            fail(QCoreApplication::translate("ReportTemplate", "сценарій «%1» завеликий").arg(src), l);
        if (!f.open(QIODevice::ReadOnly))
            fail(QCoreApplication::translate("ReportTemplate", "сценарій «%1» не вдалося прочитати: немає доступу до нього").arg(src), l);
        // Lines are counted from 1 within the script file, and the cleaned name goes along so that
        // an error can be told by file.
        return {QString::fromUtf8(f.readAll()), 1, cleaned};
    }

    QXmlStreamReader r;
    QString name;
    QString folder;
};

} // namespace

bool Template::paperSize(const QString &paper, double *w, double *h)
{
    // Letter case and outer spaces do not matter: " a4 " finds A4.
    const QString p = paper.trimmed().toUpper();
    struct S {
        const char *n;
        double w, h;
    };
    // Upright sizes in millimetres; a caller with a landscape page swaps them.
    static const S sizes[] = {{"A3", 297, 420}, {"A4", 210, 297}, {"A5", 148, 210}, {"LETTER", 215.9, 279.4}};
    for (const S &s : sizes)
        if (p == QLatin1String(s.n)) {
            *w = s.w;
            *h = s.h;
            return true;
        }
    *w = 210;
    *h = 297;
    // For an unknown name the A4 size has been filled in, so w and h are set even when the answer
    // is false.
    return false;
}

Fields parseFields(const QString &text, int line)
{
    // The parts alternate between literal and expression and start and end with a literal, which
    // may be empty. "Sum [a] of [b]" gives "Sum ", "a", " of ", "b" and "", so expressions stand
    // at the odd indexes.
    Fields f;
    f.line = line;
    QString literal;
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        const QChar c = text.at(i);
        // A doubled bracket is a literal one. An expression that itself begins with a bracket
        // therefore needs a space before it, as in "[ [1,2][0] ]".
        if (c == u'[' && i + 1 < n && text.at(i + 1) == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        if (c == u'[') {
            // The expression runs to the matching bracket; strings may hold brackets.
            int depth = 1;
            int j = i + 1;
            QChar quote;
            while (j < n && depth > 0) {
                const QChar d = text.at(j);
                // Inside a string only its own closing quote counts, so ['a]b'] is one field. A
                // backslash skips the next character, which keeps an escaped quote from ending the
                // string.
                if (!quote.isNull()) {
                    if (d == u'\\')
                        ++j;
                    else if (d == quote)
                        quote = QChar();
                } else if (d == u'"' || d == u'\'') {
                    quote = d;
                } else if (d == u'[') {
                    ++depth;
                } else if (d == u']') {
                    --depth;
                }
                ++j;
            }
            if (depth > 0)
                throw ReportError(QString(), line, QCoreApplication::translate("ReportTemplate", "поле «%1» не закрито дужкою ]").arg(text.mid(i, 30)));
            // j stands just after the closing bracket: for "[ab]" i is 0 and j is 4, so two
            // characters are taken from position 1. Of the entities below &amp; is replaced last,
            // or "&amp;lt;" would be decoded twice and end as "<".
            QString expr = text.mid(i + 1, j - i - 2);
            // Markup inside a field is the editor's escaping: & < > as entities.
            expr.replace(QLatin1String("&lt;"), QLatin1String("<"))
                .replace(QLatin1String("&gt;"), QLatin1String(">"))
                .replace(QLatin1String("&quot;"), QLatin1String("\""))
                .replace(QLatin1String("&amp;"), QLatin1String("&"));
            // A field of nothing but spaces is refused here, with the template's line, and does
            // not reach the script engine.
            if (expr.trimmed().isEmpty())
                throw ReportError(QString(), line, QCoreApplication::translate("ReportTemplate", "порожнє поле []"));
            // The literal is added even when it is empty, as between two adjacent fields, to keep
            // the alternation.
            f.parts << literal << expr;
            literal.clear();
            i = j;
            continue;
        }
        literal += c;
        ++i;
    }
    f.parts << literal;
    // An empty text gives no parts at all, so parts.isEmpty() tells that there is nothing to
    // print.
    if (f.parts.size() == 1 && literal.isEmpty())
        f.parts.clear();
    return f;
}

Template readTemplate(const QByteArray &xml, const QString &name, const QString &folder)
{
    // The folder serves to find included scripts while reading, and is then stored in the
    // template.
    Reader reader(xml, name, folder);
    Template t = reader.read();
    t.folder = folder;
    return t;
}

Template loadTemplate(const QString &path)
{
    const QFileInfo info(path);
    Template t;
    t.name = info.fileName();
    t.folder = info.absolutePath();
    if (const QString refused = OutputFile::inputRefusal(path); !refused.isEmpty())
        throw ReportError(t.name, 0, refused);
    QFile f(path);
    // A file that does not exist is no error: the caller gets a template with just its name and
    // folder set.
    if (!f.exists())
        return t;
    // The limit of 16 MB is tested before the whole file is read into memory.
    if (f.size() > 16 * 1024 * 1024)
        throw ReportError(t.name, 0, QCoreApplication::translate("ReportTemplate", "файл завеликий для шаблону"));
    if (!f.open(QIODevice::ReadOnly))
        throw ReportError(t.name, 0, QCoreApplication::translate("ReportTemplate", "файл не вдалося прочитати: немає доступу до нього"));
    return readTemplate(f.readAll(), t.name, t.folder);
}

} // namespace report
