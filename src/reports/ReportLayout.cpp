/*
 * Lays a report template out into pages, running its scripts and reading its datasets on the way.
 * ReportEngine holds the template and datasets, and run() builds a script engine and a Paginator
 * for each preparation. Each band becomes an Instance measured from its own corner, which place()
 * puts on the current page, moves to the next or splits. Finished pages go to the page list or,
 * one at a time, to a PageSink. Running totals are kept here and mirrored in script globals, so
 * the order of layout decides what the bands print.
 */
#include "ReportLayout.h"

#include "ReportLibrary.h"
#include "reports/PaymentQr.h"
#include "data/DbError.h"
#include "data/Views.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <cmath>
#include <optional>

namespace report {

namespace {

// Slack for comparing positions and heights, so that rounding in sums of fractional dots does not
// push a band that just fits onto the next page.
constexpr double kEps = 0.5; // dots

// One laid-out band: items relative to its top left corner.
struct Instance {
    double height = 0;
    QList<PageItem> items;
    QList<double> breaks; // where it may be split, ascending
    bool splittable = false;
    bool newPage = false;
    // Each pair is an index into m_totals and an amount. put() adds it, not the layout, because
    // only then is it known which page the band lands on.
    QList<QPair<int, double>> pageAdds; // page totals this band adds to
};

// Thrown when the page limit is reached.
struct EnoughPages {};
// Thrown when the device the pages go to fails.
struct DeviceFailed {};

// The running state of one total. The value is also a script global under the total's name, so
// each change here must be followed by setGlobal() or the expressions read an old number.
struct TotalRun {
    const Total *def = nullptr;
    const Data *owner = nullptr;
    int fn = -1;
    double value = 0;
};

// Positions inside it are in dots: m_y runs down from the top margin, and put() adds the margins
// when the items go onto the page. Bands reach a page through place(), except the page header, the
// page footer and repeated column headers, which startPage() and endPage() put directly.
class Paginator {
public:
    Paginator(const Template &t, ReportScript &js, const QHash<QString, ReportSource *> &sources, ReportPages &out,
              PageSink *sink)
        : m_t(t), m_js(js), m_sources(sources), m_out(out), m_sink(sink)
    {
        double w, h;
        Template::paperSize(t.paper, &w, &h);
        // The sides are swapped before the margins come off, so the margins belong to the page as
        // it is read: 210 x 297 mm in landscape with 10 mm left and right leaves a body 277 mm
        // wide.
        if (t.landscape)
            std::swap(w, h);
        out.pageSize = QSizeF(mmToDots(w), mmToDots(h));
        out.paper = t.paper;
        out.landscape = t.landscape;
        m_left = mmToDots(t.marginLeft);
        m_top = mmToDots(t.marginTop);
        m_width = mmToDots(w - t.marginLeft - t.marginRight);
        m_height = mmToDots(h - t.marginTop - t.marginBottom);
    }

    // 0 means no limit.
    int pageLimit = 0;

    // The scripts run first, since the expressions of the bands may call what they define. The
    // totals are registered before the first page starts, because its header and footer may
    // already print them.
    void run()
    {
        for (const auto &s : m_t.scripts)
            m_js.run(s.code, s.line, s.file);
        for (const Data &d : m_t.data)
            collectTotals(d);
        startPage();
        if (m_t.title)
            placeBand(*m_t.title, nullptr);
        for (const Data &d : m_t.data)
            runData(d);
        if (m_t.summary)
            placeBand(*m_t.summary, nullptr);
        endPage();
    }

private:
    // ---- script -----------------------------------------------------------------
    int compiled(const QString &expr, int line)
    {
        auto it = m_compiled.constFind(&expr);
        if (it != m_compiled.constEnd())
            return *it;
        const int id = m_js.compile(expr, line);
        m_compiled.insert(&expr, id);
        return id;
    }
    QJSValue eval(const QString &expr, int line) { return m_js.call(compiled(expr, line)); }
    // Literal text and expressions alternate in the parts, with the literals at even indexes: "No.
    // ", Num, "" with Num = 7 gives "No. 7". For HTML only the values are escaped; the literal
    // parts keep their markup.
    QString subst(const Fields &f, bool html)
    {
        QString out;
        for (int i = 0; i < f.parts.size(); ++i) {
            if (i % 2 == 0) {
                out += f.parts.at(i);
                continue;
            }
            const QString v = ReportScript::text(eval(f.parts.at(i), f.line));
            out += html ? v.toHtmlEscaped() : v;
        }
        return out;
    }
    // The band's "before" script runs first on each call, so it can set what the visible
    // expression or the band's fields read. The page footer is asked twice per page, in
    // startPage() and endPage(), and its script runs both times.
    bool visible(const Band &b)
    {
        if (!b.before.trimmed().isEmpty()) {
            auto it = m_compiled.constFind(&b.before);
            int id;
            if (it == m_compiled.constEnd()) {
                id = m_js.compileBody(b.before, b.line);
                m_compiled.insert(&b.before, id);
            } else {
                id = *it;
            }
            m_js.call(id);
        }
        return b.visible.trimmed().isEmpty() || eval(b.visible, b.line).toBool();
    }

    // ---- fonts ---------------------------------------------------------------------
    // The font of a band, or of a cell or item in it: made once per pair.
    QFont font(const FontStyle *band, const FontStyle *own = nullptr)
    {
        const auto key = std::make_pair(band, own);
        const auto it = m_fonts.constFind(key);
        if (it != m_fonts.constEnd())
            return *it;
        return *m_fonts.insert(key, font({band, own}));
    }

    // Starts from the template's font and lets each style override what it sets, so the later
    // style in the list wins. An empty family, a size of 0 and a negative bold or italic mean "not
    // set".
    QFont font(std::initializer_list<const FontStyle *> styles)
    {
        QString family = m_t.fontFamily;
        double size = m_t.fontSize;
        bool bold = false, italic = false;
        for (const FontStyle *s : styles) {
            if (!s)
                continue;
            if (!s->family.isEmpty())
                family = s->family;
            if (s->size > 0)
                size = s->size;
            if (s->bold >= 0)
                bold = s->bold;
            if (s->italic >= 0)
                italic = s->italic;
        }
        QFont f(family);
        // Points become layout dots, so the size does not depend on the device: 12 pt is a sixth
        // of kDpi pixels. The lower bound is there because Qt refuses a pixel size of 0.
        f.setPixelSize(std::max(1, int(std::lround(size * kDpi / 72.0))));
        f.setBold(bold);
        f.setItalic(italic);
        // Without hinting glyph widths scale evenly, which keeps the line breaks found here valid
        // when the page is painted at another resolution.
        f.setHintingPreference(QFont::PreferNoHinting);
        f.setKerning(true);
        return f;
    }

    // ---- layout of one band -----------------------------------------------------------
    static bool looksHtml(const Fields &f)
    {
        // Looks at the literal parts only. A value from the data that contains "<" does not turn
        // the cell into rich text.
        for (int i = 0; i < f.parts.size(); i += 2)
            if (f.parts.at(i).contains(u'<') || f.parts.at(i).contains(u'&'))
                return true;
        return false;
    }

    // A rich-text block: its item and the line ends (relative to y).
    double rich(Instance &inst, const QString &html, const QFont &f, double x, double y, double w, int align,
                quint16 flags)
    {
        QTextDocument doc;
        // The text must be measured on the layout device; on the default one the lines would be
        // measured at the screen's resolution.
        doc.documentLayout()->setPaintDevice(layoutDevice());
        doc.setDocumentMargin(0);
        doc.setDefaultFont(f);
        doc.setTextWidth(w);
        if (align) {
            QTextOption o = doc.defaultTextOption();
            o.setAlignment(Qt::Alignment(align));
            doc.setDefaultTextOption(o);
        }
        doc.setHtml(html);
        const double h = doc.size().height();
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const double top = doc.documentLayout()->blockBoundingRect(b).top();
            QTextLayout *l = b.layout();
            for (int i = 0; l && i < l->lineCount(); ++i) {
                const QTextLine line = l->lineAt(i);
                // The bottom of each line in band coordinates: with y = 10, lines ending at 20 and
                // 40 in the document give breaks at 30 and 50.
                inst.breaks << y + top + line.y() + line.height();
            }
        }
        PageItem it;
        it.kind = PageItem::Rich;
        it.font = quint8(m_out.fontIndex(f));
        it.flags = flags;
        it.rect = QRectF(x, y, w, h);
        // Keeps the height of the whole text; splitAt() shortens the rectangles of the parts but
        // leaves this value alone.
        it.fullHeight = float(h);
        it.text = html;
        inst.items << it;
        return h;
    }

    // The font at which no word of the text is wider than `w` and, given a
    // height `h`, the wrapped text takes no more than `h` (or one line): a
    // value is set smaller rather than cut, run into its neighbour or
    // wrapped out of its box. At the least half the size.
    QFont fitted(const QString &text, QFont f, double w, double h = 0)
    {
        // Where the text may wrap: not at a no-break space.
        static const QRegularExpression blanks(QStringLiteral("[ \\t\\r\\n]+"));
        // Without a height only the words count, as the text may wrap freely; with one, the
        // wrapped block must fit as well. A box lower than one line is treated as one line high,
        // or no size would ever suit it.
        auto fits = [&](const QFont &g) {
            const QFontMetricsF fm(g, layoutDevice());
            if (h <= 0 && !text.contains(u'\n') && fm.horizontalAdvance(text) <= w + kEps)
                return true;
            for (const QString &word : text.split(blanks, Qt::SkipEmptyParts))
                if (fm.horizontalAdvance(word) > w + kEps)
                    return false;
            if (h > 0) {
                const QRectF br = fm.boundingRect(QRectF(0, 0, w, 1e7), Qt::TextWordWrap | Qt::AlignTop, text);
                if (br.height() > std::max(h, fm.height()) + kEps)
                    return false;
            }
            return true;
        };
        // The search goes down one pixel at a time and stops at half the size even if the text
        // still does not fit: 40 px ends at 20 at the least.
        const int least = std::max(1, f.pixelSize() / 2);
        while (f.pixelSize() > least && !fits(f))
            f.setPixelSize(f.pixelSize() - 1);
        return f;
    }

    // Adds one text item as wide as given and as tall as its wrapped lines, and returns that
    // height for the caller to size the row.
    double plain(Instance &inst, const QString &text, const QFont &given, double x, double y, double w, int align,
                 quint16 flags)
    {
        const int wrapFlags = Qt::TextWordWrap | Qt::AlignTop | (align & Qt::AlignHorizontal_Mask);
        // Most values go on one line at the band's font: that one measure
        // answers both whether it fits and how tall it is.
        QFont f = given;
        std::optional<QFontMetricsF> metrics(std::in_place, f, layoutDevice());
        QRectF br = metrics->boundingRect(QRectF(0, 0, w, 1e7), wrapFlags, text);
        // One and a half line heights separate one line from two. The width is checked too, since
        // a single long word cannot wrap and comes out wider than the box.
        const bool oneLine = br.height() < metrics->height() * 1.5 && br.width() <= w + kEps;
        if (!oneLine) {
            f = fitted(text, given, w);
            if (f != given) {
                metrics.emplace(f, layoutDevice());
                br = metrics->boundingRect(QRectF(0, 0, w, 1e7), wrapFlags, text);
            }
        }
        const QFontMetricsF &fm = *metrics;
        // An empty text still takes one line, so a row of empty cells does not collapse.
        const double h = text.isEmpty() ? fm.height() : std::max(br.height(), fm.height());
        // A break after each full line: with lines of 20 dots, a height of 60 and y = 5 the breaks
        // are 25, 45 and 65.
        for (double b = fm.height(); b <= h + kEps; b += fm.height())
            inst.breaks << y + b;
        PageItem it;
        it.kind = PageItem::Text;
        it.font = quint8(m_out.fontIndex(f));
        it.flags = flags | PageItem::Wrap;
        it.align = quint16(align);
        it.rect = QRectF(x, y, w, h);
        it.fullHeight = float(h);
        it.text = text;
        inst.items << it;
        return h;
    }

    // Columns of width 0 share what the fixed ones leave: 30, 0, 50, 0 on a 180 mm body gives 30,
    // 50, 50, 50. If the fixed ones take more than the body, the shares are 0. With no data band
    // or no column list, the cells divide the width evenly.
    QList<double> columnWidths(const Data *d, int cells)
    {
        QList<double> cols;
        if (d && !d->columns.isEmpty()) {
            double fixed = 0;
            int shares = 0;
            for (double c : d->columns) {
                fixed += mmToDots(c);
                shares += c <= 0;
            }
            const double share = shares ? std::max(0.0, m_width - fixed) / shares : 0;
            for (double c : d->columns)
                cols << (c > 0 ? mmToDots(c) : share);
        } else {
            for (int i = 0; i < cells; ++i)
                cols << m_width / std::max(1, cells);
        }
        return cols;
    }

    // Evaluates the band's fields as they stand now and fixes the texts, so the dataset row and
    // the totals must be right before the call. The HTML block comes first and the cell row under
    // it, while free items are placed from the top of the band whatever stands above them.
    Instance layout(const Band &b, const Data *d)
    {
        Instance inst;
        inst.splittable = b.split;
        inst.newPage = b.newPage;
        const QFont bandFont = font(&b.font);
        double y = 0;
        if (!b.html.parts.isEmpty())
            y += rich(inst, subst(b.html, true), bandFont, 0, 0, m_width, b.align, 0);
        if (!b.cells.isEmpty()) {
            const QList<double> cols = columnWidths(d, int(b.cells.size()));
            const double pad = mmToDots(0.8), vpad = mmToDots(0.4);
            const bool dataRow = b.kind == Band::Row;
            const bool header = b.kind == Band::ColumnHeader;
            double x = 0, rowH = 0;
            int col = 0;
            QList<QRectF> boxes;
            const int firstItem = int(inst.items.size());
            for (int ci = 0; ci < b.cells.size(); ++ci) {
                const Cell &c = b.cells.at(ci);
                double cw = 0;
                for (int k = 0; k < c.span && col < cols.size(); ++k, ++col)
                    cw += cols.at(col);
                // A cell past the last column or in a very narrow one would get no text width
                // after the padding; this leaves it at least one dot.
                if (cw <= 2 * pad)
                    cw = 2 * pad + 1;
                quint16 flags = 0;
                // Marks the cells of data rows and column headers for the CSV and document
                // writers. The first cell carries RowStart, by which they tell where a new row
                // begins.
                if (dataRow || header)
                    flags |= PageItem::CsvCell | (ci == 0 ? PageItem::RowStart : 0) | (header ? PageItem::HeaderCell : 0);
                const QFont f = font(&b.font, &c.font);
                const double h = looksHtml(c.content)
                    ? rich(inst, subst(c.content, true), f, x + pad, y + vpad, cw - 2 * pad, c.align, flags)
                    : plain(inst, subst(c.content, false), f, x + pad, y + vpad, cw - 2 * pad, c.align, flags);
                rowH = std::max(rowH, h + 2 * vpad);
                // The height stays 0 until the whole row is measured, since the borders of all its
                // cells must reach down to the tallest one.
                boxes << QRectF(x, y, cw, 0);
                x += cw;
            }
            Q_UNUSED(firstItem);
            if (b.border)
                for (QRectF r : boxes) {
                    r.setHeight(rowH);
                    PageItem it;
                    it.kind = PageItem::Rect;
                    it.pen = float(mmToDots(0.2));
                    it.rect = r;
                    inst.items << it;
                }
            y += rowH;
        }
        for (const Item &i : b.items) {
            PageItem it;
            it.pen = float(mmToDots(i.pen));
            const QRectF r(mmToDots(i.x), mmToDots(i.y), mmToDots(i.w), mmToDots(i.h));
            switch (i.kind) {
            case Item::Text: {
                it.text = subst(i.text, false);
                // A free item has a fixed box, so the font shrinks to fit both its width and its
                // height.
                const QFont f = fitted(it.text, font(&b.font, &i.font), r.width(), r.height());
                it.kind = PageItem::Text;
                it.font = quint8(m_out.fontIndex(f));
                it.flags = PageItem::Wrap;
                it.align = quint16(i.align);
                it.rect = r;
                it.fullHeight = float(r.height());
                break;
            }
            case Item::Line:
                it.kind = PageItem::Line;
                // For a line, w and h are the coordinates of its end point and not a size. It may
                // run upwards, which is why the band's height below takes the greater of top and
                // bottom.
                it.rect = QRectF(QPointF(mmToDots(i.x), mmToDots(i.y)), QPointF(mmToDots(i.w), mmToDots(i.h)));
                break;
            case Item::Rect:
                it.kind = PageItem::Rect;
                it.rect = r;
                break;
            case Item::Image: {
                it.kind = PageItem::Image;
                it.rect = r;
                const QFileInfo fi(QDir(m_t.folder).filePath(subst(parseFields(i.source, i.line), false)));
                // The continue skips the append after the switch, so a missing picture leaves out
                // its item and takes no height in the band.
                if (!fi.isFile())
                    continue;
                it.text = fi.absoluteFilePath();
                break;
            }
            case Item::Barcode:
                it.kind = PageItem::Barcode;
                it.rect = r;
                it.text = i.barcode + u':' + subst(i.text, false);
                break;
            }
            inst.items << it;
            y = std::max(y, std::max(it.rect.bottom(), it.rect.top()));
        }
        // The height given in the template is a minimum; the band grows when its content is
        // taller.
        inst.height = std::max(y, mmToDots(b.height));
        // Cells side by side each add their own line ends, so the list is out of order here, and
        // place() relies on the last fitting break being the greatest.
        std::sort(inst.breaks.begin(), inst.breaks.end());
        return inst;
    }

    // ---- pages ---------------------------------------------------------------------------
    double capacity() const { return m_height - m_footerReserve; }

    void put(const Instance &inst, double y)
    {
        QList<PageItem> &items = m_current.items;
        for (PageItem it : inst.items) {
            it.rect.translate(m_left, m_top + y);
            items << it;
        }
        // Page totals grow at this moment, so a row counts on the page where it is printed, even
        // if it was laid out while another page was open.
        for (const auto &add : inst.pageAdds) {
            TotalRun &t = m_totals[add.first];
            t.value += add.second;
            m_js.setGlobal(t.def->name, t.value);
        }
    }

    void startPage()
    {
        // Thrown before the new page is opened and after endPage() has stored the one before: with
        // a limit of 2, pages 1 and 2 are complete and kept.
        if (pageLimit > 0 && m_page >= pageLimit)
            throw EnoughPages();
        ++m_page;
        m_current = Page();
        m_pageOpen = true;
        m_js.setGlobal(QStringLiteral("Page"), m_page);
        for (TotalRun &t : m_totals)
            if (t.def->scope == Total::Page) {
                t.value = 0;
                m_js.setGlobal(t.def->name, 0);
            }
        m_y = 0;
        m_footerReserve = 0;
        // This layout serves only to learn how much room to keep free. The footer itself is laid
        // out again in endPage(), when the page's totals are final.
        if (m_t.pageFooter && visible(*m_t.pageFooter))
            m_footerReserve = layout(*m_t.pageFooter, nullptr).height;
        if (m_t.pageHeader && visible(*m_t.pageHeader)) {
            const Instance h = layout(*m_t.pageHeader, nullptr);
            put(h, m_y);
            m_y += h.height;
        }
        // Data bands still running repeat their column header on the new page, the outer ones
        // first.
        for (const Data *d : m_active)
            if (d->columnHeader && visible(*d->columnHeader)) {
                const Instance h = layout(*d->columnHeader, d);
                put(h, m_y);
                m_y += h.height;
            }
        // Everything above is header. A page with m_y still here counts as fresh, and moving a
        // band on from it would gain no room.
        m_bodyTop = m_y;
    }

    void endPage()
    {
        if (m_t.pageFooter && visible(*m_t.pageFooter)) {
            const Instance f = layout(*m_t.pageFooter, nullptr);
            // Set against the bottom margin by its own final height, wherever the body ended.
            put(f, m_height - f.height);
        }
        storePage();
    }

public:
    // The page being laid out goes to the page list, done.
    void storePage()
    {
        if (!m_pageOpen)
            return;
        m_pageOpen = false;
        ++m_stored;
        if (!m_sink)
            m_out.pages.append(m_current);
        else if (!m_sink->take(m_out, std::move(m_current)))
            throw DeviceFailed();
        // The page may have been moved into the sink, so it is made anew before anything uses it
        // again.
        m_current = Page();
    }

    // Pages done so far.
    int stored() const { return m_stored; }

private:

    void newPage()
    {
        endPage();
        startPage();
    }

    // Cuts the band at `cut`: the part above stays, the rest is returned.
    static Instance splitAt(Instance &inst, double cut)
    {
        Instance rest;
        // Neither newPage nor pageAdds is carried over: the rest must not force another page
        // break, and the row's amounts count once, with the part that is put first.
        rest.splittable = inst.splittable;
        QList<PageItem> keep;
        for (PageItem it : inst.items) {
            const double top = it.rect.top(), bottom = it.rect.bottom();
            if (bottom <= cut + kEps && it.kind != PageItem::Line) {
                // Lines are tested separately below, because the bottom of a line drawn upwards
                // lies above its top.
                keep << it;
            } else if (it.kind == PageItem::Line && std::max(top, bottom) <= cut + kEps) {
                keep << it;
            } else if (top >= cut - kEps || it.kind == PageItem::Line || it.kind == PageItem::Image
                       || it.kind == PageItem::Barcode) {
                it.rect.translate(0, -cut);
                rest.items << it;
            } else {
                // Both parts keep the whole text and the offset says where the lower one goes on.
                // Top 10, bottom 110 and a cut at 70 give an upper part from 10 to 70 and a lower
                // one 40 high with offset 60.
                PageItem upper = it;
                upper.rect.setBottom(cut);
                keep << upper;
                PageItem lower = it;
                if (it.kind == PageItem::Text || it.kind == PageItem::Rich)
                    lower.offset = float(it.offset + (cut - top));
                lower.rect = QRectF(it.rect.left(), 0, it.rect.width(), bottom - cut);
                rest.items << lower;
            }
        }
        for (double b : inst.breaks)
            if (b > cut + kEps)
                rest.breaks << b - cut;
        rest.height = inst.height - cut;
        inst.items = keep;
        inst.height = cut;
        return rest;
    }

    // While a data band is held together nothing is placed and m_y does not move; the instance
    // waits in m_buffer for flush().
    void place(Instance inst)
    {
        if (m_collecting > 0) {
            m_buffer << std::move(inst);
            return;
        }
        if (inst.newPage && m_y > m_bodyTop + kEps)
            newPage();
        for (;;) {
            const double avail = capacity() - m_y;
            if (inst.height <= avail + kEps) {
                put(inst, m_y);
                m_y += inst.height;
                return;
            }
            const bool fresh = m_y <= m_bodyTop + kEps;
            const double freshCapacity = capacity() - m_bodyTop;
            // A band that may not be split moves on whole if a fresh page can hold it. If it is
            // taller than that, it is split further down like the others.
            if (!fresh && !inst.splittable && inst.height <= freshCapacity + kEps) {
                newPage();
                continue;
            }
            // Less than 3 mm is not worth a split, so the band goes on to the next page.
            if (avail < mmToDots(3)) {
                if (fresh) { // the headers leave no room: print it over the edge
                    put(inst, m_y);
                    m_y += inst.height;
                    return;
                }
                newPage();
                continue;
            }
            // Split at the last line end that fits, else at the page end.
            double cut = 0;
            // The breaks ascend, so the last match is the lowest line end that fits: breaks at 20,
            // 40 and 60 with 50 dots free give a cut at 40.
            for (double b : inst.breaks)
                if (b <= avail + kEps && b > kEps)
                    cut = b;
            // No useful line end fits here. On a used page the band tries a fresh one; on a fresh
            // page it is cut at the page end, so that each pass gets further and the loop ends.
            if (cut <= mmToDots(1)) {
                if (!fresh) {
                    newPage();
                    continue;
                }
                cut = avail;
            }
            Instance rest = splitAt(inst, cut);
            put(inst, m_y);
            m_y += inst.height;
            newPage();
            inst = std::move(rest);
        }
    }

    void placeBand(const Band &b, const Data *d)
    {
        if (visible(b))
            place(layout(b, d));
    }

    // ---- data bands -------------------------------------------------------------------
    void collectTotals(const Data &d)
    {
        // Own totals come before those of the nested bands. pageAdds refers to this list by index,
        // so it must not be reordered once pages are being made.
        for (const Total &t : d.totals) {
            TotalRun r;
            r.def = &t;
            r.owner = &d;
            m_totals << r;
            m_js.setGlobal(t.name, 0);
        }
        for (const Data &dd : d.details)
            collectTotals(dd);
    }

    void resetTotals(const Data &d, Total::Scope scope)
    {
        for (TotalRun &t : m_totals)
            if (t.owner == &d && t.def->scope == scope) {
                t.value = 0;
                m_js.setGlobal(t.def->name, 0);
            }
    }

    // The last row placed, as it went on its page, for the footer to take it
    // along to the next page.
    struct LastRow {
        Instance inst;
        int page = 0;
        qsizetype items = 0; // the page's items before it
        double y = 0;
    };

    // `last`, when given, remembers the row placed.
    void rowBand(const Data &d, std::optional<LastRow> *last = nullptr)
    {
        // A hidden row adds nothing to the totals, and the row remembered in last stays the one
        // placed before it.
        if (!visible(*d.row))
            return;
        // Laid out before the totals are raised, so a total printed in the row itself shows the
        // sum up to the previous row.
        Instance inst = layout(*d.row, &d);
        for (int i = 0; i < m_totals.size(); ++i) {
            TotalRun &t = m_totals[i];
            if (t.owner != &d)
                continue;
            double v = eval(t.def->expr, t.def->line).toNumber();
            // A value that is no number counts as 0; added as it is, NaN would spoil the total for
            // the rest of its run.
            if (std::isnan(v))
                v = 0;
            if (t.def->scope == Total::Page) {
                inst.pageAdds << qMakePair(i, v);
            } else {
                t.value += v;
                m_js.setGlobal(t.def->name, t.value);
            }
        }
        if (last) {
            // Taken before place(), which moves the instance away and may change the page, the
            // item count and m_y.
            LastRow r{inst, m_page, m_current.items.size(), m_y};
            place(std::move(inst));
            // Only a row that went whole onto the page it started on.
            if (m_page == r.page && m_y > r.y)
                *last = std::move(r);
            else
                last->reset();
            return;
        }
        place(std::move(inst));
    }

    // Takes the last row off its page again (its items and its page totals).
    void unplace(const LastRow &r)
    {
        // Works only while the row's page is still the current one and nothing has been put after
        // the row, since it cuts off the tail of the item list.
        m_current.items.resize(r.items);
        for (const auto &add : r.inst.pageAdds) {
            TotalRun &t = m_totals[add.first];
            t.value -= add.second;
            m_js.setGlobal(t.def->name, t.value);
        }
        m_y = r.y;
    }

    // Runs one data band over its dataset and calls itself for each detail band after each row, so
    // a detail dataset is opened and rewound again for each row of its master.
    void runData(const Data &d)
    {
        ReportSource *src = m_sources.value(d.dataset.toLower());
        if (!src)
            throw ReportError(m_t.name, d.line, QCoreApplication::translate("ReportLayout", "немає набору даних «%1»").arg(d.dataset));
        try {
            src->open();
            src->first();
        } catch (const DbError &) {
            throw ReportError(m_t.name, d.line, QCoreApplication::translate("ReportLayout", "набір даних «%1» не вдалося відкрити").arg(d.dataset));
        }
        // Band totals start from 0 on each run, so the footer of a detail band sums the rows of
        // one master only.
        resetTotals(d, Total::Band);
        if (d.newPage && m_y > m_bodyTop + kEps && m_collecting == 0)
            newPage();
        if (d.keepTogether)
            ++m_collecting;
        bool any = false;
        int lastRow = -1;
        // A footer (the totals) never stands alone at the top of a page: the
        // last row goes over with it.
        const bool holdLast = d.footer && d.details.isEmpty() && d.groups.isEmpty() && !d.keepTogether
            && m_collecting == 0;
        std::optional<LastRow> last;
        QStringList current;
        // Called when the first row passes the filter, so a band without rows prints no header
        // unless printIfEmpty asks for it. The band joins m_active after its header is placed;
        // otherwise a page break at that point would print the header twice.
        auto begin = [&] {
            any = true;
            if (d.columnHeader)
                placeBand(*d.columnHeader, &d);
            m_active << &d;
        };
        auto closeGroups = [&](int downTo) {
            const int here = src->row();
            // The source already stands on the first row of the next group or at the end. The
            // footers must read the last row of the group they close, so it goes back there and
            // then returns.
            src->moveTo(lastRow);
            for (int g = int(d.groups.size()) - 1; g >= downTo; --g)
                if (d.groups.at(g).footer)
                    placeBand(*d.groups.at(g).footer, &d);
            src->moveTo(here);
        };
        while (!src->eof()) {
            if (!d.filter.trimmed().isEmpty() && !eval(d.filter, d.line).toBool()) {
                src->next();
                continue;
            }
            QStringList keys;
            // Keys are compared as text, and a group ends when its key changes from one row to the
            // next; the rows must therefore come sorted by the group keys.
            for (const Group &g : d.groups)
                keys << ReportScript::text(eval(g.key, g.line));
            if (!any)
                begin();
            // The outermost group whose key changed, 0 for the first row, -1 for no change. With
            // groups by year and month, going from 2023, 5 to 2023, 6 gives 1 and closes the
            // month; going to 2024, 5 gives 0 and closes both.
            int level = lastRow < 0 ? 0 : -1;
            for (int g = 0; level < 0 && g < keys.size(); ++g)
                if (keys.at(g) != current.value(g))
                    level = g;
            // Footers go before the group totals are cleared below, since they print them. Inner
            // groups close first.
            if (lastRow >= 0 && level >= 0)
                closeGroups(level);
            if (level >= 0 && !d.groups.isEmpty()) {
                resetTotals(d, Total::Group);
                for (int g = level; g < d.groups.size(); ++g)
                    if (d.groups.at(g).header)
                        placeBand(*d.groups.at(g).header, &d);
            }
            current = keys;
            rowBand(d, holdLast ? &last : nullptr);
            for (const Data &dd : d.details)
                runData(dd);
            lastRow = src->row();
            src->next();
        }
        if (any && lastRow >= 0)
            closeGroups(0);
        if (!any && d.printIfEmpty)
            begin();
        if (any && d.footer && visible(*d.footer)) {
            const Instance footer = layout(*d.footer, &d);
            // The footer does not fit under the last row: the row goes over
            // with it, unless it stands alone at the top of its page.
            if (last && last->page == m_page && footer.height > capacity() - m_y + kEps
                && last->y > m_bodyTop + kEps && last->inst.height + footer.height <= capacity() - m_bodyTop + kEps) {
                unplace(*last);
                newPage();
                // Putting the row back adds its page totals to the new page, after unplace() took
                // them off the old one.
                place(std::move(last->inst));
                // Laid out afresh: the page number and the page totals it may print have changed
                // since the first layout.
                place(layout(*d.footer, &d));
            } else {
                place(footer);
            }
        }
        // With nested held bands only the outermost reaches 0 and flushes. This happens while the
        // band is still in m_active, so its column header repeats if the held bands run over
        // several pages.
        if (d.keepTogether && --m_collecting == 0)
            flush();
        if (any)
            m_active.removeLast();
    }

    // Places the bands held together: on a new page when they do not fit
    // here but fit on a page of their own.
    void flush()
    {
        QList<Instance> held = std::move(m_buffer);
        m_buffer.clear();
        double total = 0;
        for (const Instance &i : held)
            total += i.height;
        // With 300 dots left of 900, held bands of 500 move to a new page. Bands of 1200 would not
        // fit there either, so they start here and break as usual.
        if (total > capacity() - m_y + kEps && total <= capacity() - m_bodyTop + kEps && m_y > m_bodyTop + kEps)
            newPage();
        for (Instance &i : held)
            place(std::move(i));
    }

    const Template &m_t;
    ReportScript &m_js;
    const QHash<QString, ReportSource *> &m_sources;
    ReportPages &m_out;
    // When it is set, m_out.pages stays empty and m_stored alone tells how many pages were made.
    PageSink *m_sink;          // where each page goes when not into m_out
    int m_stored = 0;
    Page m_current;            // the page being laid out
    bool m_pageOpen = false;
    QHash<const QString *, int> m_compiled;
    QHash<std::pair<const FontStyle *, const FontStyle *>, QFont> m_fonts;
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    // The next free position, the end of the page's headers, and the room kept for the footer, all
    // measured from the top margin.
    double m_y = 0, m_bodyTop = 0, m_footerReserve = 0;
    int m_page = 0;
    // Data bands now running whose headers are out, outermost first; they point into the template,
    // which must not change during a run.
    QList<const Data *> m_active;
    QList<TotalRun> m_totals;
    // A depth and not a flag, since held bands may be nested.
    int m_collecting = 0;
    QList<Instance> m_buffer;
};

} // namespace
} // namespace report

using namespace report;

ReportEngine::ReportEngine() = default;
ReportEngine::~ReportEngine() = default;

void ReportEngine::clear()
{
    m_template = Template();
    m_fileName.clear();
}

void ReportEngine::load(const QString &path)
{
    clear();
    const QFileInfo info(path);
    // Set before the read, so that the name and folder are there even if the read throws and the
    // assignment below does not happen.
    m_template.name = info.fileName();
    m_template.folder = info.absolutePath();
    m_template = loadTemplate(path);
    m_fileName = info.fileName();
}

void ReportEngine::loadXml(const QByteArray &xml, const QString &name, const QString &folder)
{
    clear();
    m_template = readTemplate(xml, name, folder);
    m_fileName = name;
}

const QList<QPair<QString, QString>> &ReportEngine::standardDatasets()
{
    // The name a template uses for the dataset, then the name of the view that setViews() looks up
    // for it.
    static const QList<QPair<QString, QString>> d = {
        {"fbScore", "QbScore"},           {"fbScoreLnk", "TbScoreLnk"},     {"fbScoreObj", "TbScoreObj"},
        {"fbPayment", "QbPayment"},       {"fbPaymentLnk", "TbPaymentLnk"}, {"fbTaxBlank", "QbTaxBlank"},
        {"fbTaxBlankLnk", "TbTaxBlankLnk"}, {"ftScoreLnk", "TtScoreLnk"},   {"fbPeople", "QbPeople"},
        {"fbFirm", "QbFirm"},             {"fbWorking", "TbWorking"},       {"fbBankScore", "TbBankScore"},
        {"fbBank", "QbBank"},             {"fQuerySQL", "QuerySQL"},        {"fpQuery", "QpQuery"},
        {"fbSelect", "QbSelect"},         {"fbScoreStat10", "TbScoreStat10"}, {"fbScoreStat9", "QbScoreStat9"},
        {"fbTypePrice", "TbTypePrice"},
    };
    return d;
}

void ReportEngine::setViews(ViewSet *views)
{
    m_views = views;
    if (!views)
        return;
    for (const auto &d : standardDatasets()) {
        const QString module = d.second == u"TbTypePrice" ? QStringLiteral("dm2.") : QStringLiteral("dm1.");
        // A view that is not found is left out here; a data band that asks for it then stops with
        // a ReportError in runData().
        if (DataView *v = ReportLibrary::find(views, module + d.second))
            setDataset(d.first, v);
    }
}

void ReportEngine::setDataset(const QString &name, DataView *view)
{
    setDataset(name, std::make_shared<ViewSource>(view));
}

void ReportEngine::setDataset(const QString &name, std::shared_ptr<ReportSource> source)
{
    // Names are unique regardless of case. run() relies on this when it files the sources under
    // their lower-case names.
    for (auto &d : m_datasets)
        if (d.first.compare(name, Qt::CaseInsensitive) == 0) {
            d.second = std::move(source);
            return;
        }
    m_datasets.append({name, std::move(source)});
}

QStringList ReportEngine::datasetNames() const
{
    QStringList out;
    for (const auto &d : m_datasets)
        out << d.first;
    return out;
}

ReportSource *ReportEngine::dataset(const QString &name) const
{
    for (const auto &d : m_datasets)
        if (d.first.compare(name, Qt::CaseInsensitive) == 0)
            return d.second.get();
    return nullptr;
}

void ReportEngine::setPageSetup(const QString &paper, bool landscape, double left, double top, double right,
                                double bottom)
{
    // Overrides the page settings of the loaded template, with margins in millimetres. load() and
    // loadXml() replace the whole template, so call this after them.
    m_template.paper = paper;
    m_template.landscape = landscape;
    m_template.marginLeft = left;
    m_template.marginTop = top;
    m_template.marginRight = right;
    m_template.marginBottom = bottom;
}

std::shared_ptr<ReportPages> ReportEngine::prepare()
{
    auto pages = std::make_shared<ReportPages>();
    run(*pages, nullptr);
    return pages;
}

bool ReportEngine::prepare(PageSink &sink)
{
    // Holds only what the pages share, such as the page size and the fonts; the pages themselves
    // go to the sink one by one, so finish() is told their number separately. It is not called
    // when the sink has failed.
    ReportPages pages;
    const int count = run(pages, &sink);
    return count >= 0 && sink.finish(pages, count);
}

int ReportEngine::run(ReportPages &out, PageSink *sink)
{
    ReportPages *pages = &out;
    pages->title = m_fileName;
    pages->copies = copies();
    ReportScript js(m_template.name.isEmpty() ? m_fileName : m_template.name);
    // A limit set on the engine, in milliseconds, goes before the template's own, which is in
    // seconds.
    js.setTimeLimit(m_limitMs > 0 ? m_limitMs : m_template.timeLimit * 1000);
    ReportLibrary library(js.engine(), m_views);
    js.addFunctions(&library, ReportLibrary::names());
    PaymentQr::ScriptFunctions paymentQr;
    paymentQr.setObjectName(QStringLiteral("paymentQr"));
    js.addFunctions(&paymentQr, PaymentQr::ScriptFunctions::names());
    QHash<QString, ReportSource *> sources;
    for (const auto &d : m_datasets) {
        js.addSource(d.first, d.second.get());
        sources.insert(d.first.toLower(), d.second.get());
    }
    // The number of pages is not known until the end, so the scripts get a mark that is replaced
    // by the count when the pages are output.
    js.setGlobal(QStringLiteral("TotalPages"), totalPagesMark());
    Paginator paginator(m_template, js, sources, *pages, sink);
    paginator.pageLimit = m_pageLimit;
    // Reaching the page limit is a normal end and the pages made so far are returned. A failed
    // device gives -1, and a ReportError passes through to the caller.
    try {
        paginator.run();
    } catch (const EnoughPages &) {
    } catch (const DeviceFailed &) {
        return -1;
    }
    return paginator.stored();
}
