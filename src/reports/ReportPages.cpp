/*
 * Holds laid-out pages and turns them into painting, plain text or search hits. ReportPages keeps
 * the fonts its items refer to by index, and puts the page total in place of a mark when a page is
 * painted or read, since the total is known only once the last page exists. PageList stores each
 * page as packed bytes, in memory at first and in a temporary file once they outgrow a limit, and
 * decodes a page again when it is asked for. Measuring and painting of rich text share one set-up,
 * so lines break in the same places.
 */
#include "ReportPages.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QTemporaryFile>
#include <QImage>
#include <QPainter>
#include <QTextDocument>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>

#include <algorithm>
#include <cstring>

namespace report {

// Made once, on first use, and kept for the whole run. Only its resolution matters, not its 4 by 4
// pixels: 300 dpi divided by 0.0254 m rounds to 11811 dots per metre.
QPaintDevice *layoutDevice()
{
    static QImage *device = [] {
        auto *img = new QImage(4, 4, QImage::Format_ARGB32_Premultiplied);
        const int dpm = qRound(kDpi / 0.0254);
        img->setDotsPerMeterX(dpm);
        img->setDotsPerMeterY(dpm);
        return img;
    }();
    return device;
}

// Equal fonts share one entry. Items store the returned index, so entries must keep their
// positions as long as pages refer to them.
int ReportPages::fontIndex(const QFont &font)
{
    const int i = int(fonts.indexOf(font));
    if (i >= 0)
        return i;
    fonts << font;
    return int(fonts.size()) - 1;
}

namespace {
// Declared ahead because itemText needs it; the definition below is in the same unnamed namespace.
void layOut(QTextDocument &doc, const QString &html, const QFont &font, double width);
}

QString ReportPages::itemText(const PageItem &item) const
{
    QString t = item.text;
    if ((item.kind == PageItem::Rich || item.kind == PageItem::Text)
        && (item.offset > 0 || item.fullHeight > item.rect.height() + 1)) {
        // Part of a text split over pages: the lines on this page only.
        QTextDocument doc;
        // Plain text must not pass through the HTML parser, which would take "<" as markup. So
        // layOut gets an empty string, just to set device, font and width, and the text follows.
        if (item.kind == PageItem::Rich) {
            layOut(doc, t, fonts.value(item.font), item.rect.width());
        } else {
            layOut(doc, QString(), fonts.value(item.font), item.rect.width());
            doc.setPlainText(t);
        }
        // The window on the whole text that this page shows. With offset 100 and height 50 it runs
        // from 100 up to but not including 150.
        const double top = item.offset, bottom = item.offset + item.rect.height();
        QStringList lines;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            const double blockTop = doc.documentLayout()->blockBoundingRect(b).top();
            QTextLayout *l = b.layout();
            for (int i = 0; l && i < l->lineCount(); ++i) {
                const QTextLine line = l->lineAt(i);
                // A line belongs to the page that holds its middle. As the window is half open, a
                // middle at exactly 150 goes to the next part, and no line is listed twice.
                const double y = blockTop + line.y() + line.height() / 2;
                if (y >= top && y < bottom)
                    lines << b.text().mid(line.textStart(), line.textLength());
            }
        }
        t = lines.join(u'\n');
    } else if (item.kind == PageItem::Rich) {
        t = QTextDocumentFragment::fromHtml(t).toPlainText();
    } else if (item.kind == PageItem::Barcode)
        t = t.mid(t.indexOf(u':') + 1);
    else if (item.kind != PageItem::Text)
        return QString();
    // Uses the present number of pages, so the result is final only after the last page has been
    // added.
    t.replace(totalPagesMark(), QString::number(count()));
    return t;
}

namespace {

// A rich-text item's document, laid out as the paginator measured it.
void layOut(QTextDocument &doc, const QString &html, const QFont &font, double width)
{
    // The device has to be set before the content is laid out: font sizes in points become dots by
    // its resolution, and at another resolution lines would break elsewhere.
    doc.documentLayout()->setPaintDevice(layoutDevice());
    // A text document has a margin of its own by default, which would narrow the lines and shift
    // them.
    doc.setDocumentMargin(0);
    doc.setDefaultFont(font);
    doc.setTextWidth(width);
    doc.setHtml(html);
}

} // namespace

// Tells whether a page shows the total. Such a page cannot be painted in its final form until the
// number of pages is known.
bool printsPageCount(const Page &page)
{
    const QString mark = totalPagesMark();
    for (const PageItem &it : page.items)
        if ((it.kind == PageItem::Text || it.kind == PageItem::Rich) && it.text.contains(mark))
            return true;
    return false;
}

void ReportPages::paint(int index, QPainter &p) const
{
    if (index < 0 || index >= count())
        return;
    paint(pages.at(index), p, count());
}

// The page need not be in the list, and the total comes from the caller. The font indexes must
// still refer to this object's fonts.
void ReportPages::paint(const Page &page, QPainter &p, int count) const
{
    const QString total = QString::number(count);
    for (const PageItem &it : page.items) {
        switch (it.kind) {
        case PageItem::Text: {
            QString t = it.text;
            t.replace(totalPagesMark(), total);
            p.setFont(fonts.value(it.font));
            p.setPen(Qt::black);
            p.save();
            // Two dots of slack at the sides keep overhanging glyphs whole. There is none above or
            // below, where lines belonging to other pages would show.
            p.setClipRect(it.rect.adjusted(-2, 0, 2, 0));
            QRectF r = it.rect;
            if (it.offset > 0 || it.fullHeight > r.height()) {
                // The whole text is drawn, shifted up, and the clip shows this page's part. With
                // top 100, height 500, offset 300 and full height 800, it is drawn from -200 to
                // 600 and the clip leaves 100 to 600. The height is set second because setTop
                // moves only the top edge and so changes the height.
                r.setTop(r.top() - it.offset);
                r.setHeight(std::max<double>(it.fullHeight, r.height()));
            }
            int flags = it.align ? int(it.align) : int(Qt::AlignLeft);
            if (!(flags & Qt::AlignVertical_Mask))
                flags |= Qt::AlignTop;
            if (it.flags & PageItem::Wrap)
                flags |= Qt::TextWordWrap;
            p.drawText(r, flags, t);
            p.restore();
            break;
        }
        case PageItem::Rich: {
            QTextDocument doc;
            QString html = it.text;
            html.replace(totalPagesMark(), total);
            layOut(doc, html, fonts.value(it.font), it.rect.width());
            p.save();
            // Moves the document up by the part already printed; the rectangle given to
            // drawContents is in document coordinates, hence its top at the offset.
            p.translate(it.rect.left(), it.rect.top() - it.offset);
            doc.drawContents(&p, QRectF(0, it.offset, it.rect.width(), it.rect.height()));
            p.restore();
            break;
        }
        case PageItem::Line:
            // At least 1, because Qt draws a zero-width pen one device pixel wide at any scale.
            p.setPen(QPen(Qt::black, std::max<double>(it.pen, 1)));
            p.drawLine(it.rect.topLeft(), it.rect.bottomRight());
            break;
        case PageItem::Rect:
            p.setPen(QPen(Qt::black, std::max<double>(it.pen, 1)));
            p.setBrush(Qt::NoBrush);
            p.drawRect(it.rect);
            break;
        case PageItem::Image: {
            // The item's text is a file name, read again at each painting; an unreadable file
            // draws nothing.
            QImage img(it.text);
            if (!img.isNull()) {
                // A 400 by 200 image in a 300 by 300 box becomes 300 by 150, placed at the top
                // left.
                const QSizeF s = QSizeF(img.size()).scaled(it.rect.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(it.rect.topLeft(), s), img);
            }
            break;
        }
        case PageItem::Barcode:
            drawBarcode(p, it.rect, it.text);
            break;
        }
        // Drawn after the content, so the frame lies on top, and around this page's part of a
        // split text.
        if (it.flags & PageItem::Frame) {
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(it.rect);
        }
    }
}

// Rebuilds rows from item positions: pieces are sorted from the top down, gathered into rows and
// written with tabs between them, one row to a line.
QString ReportPages::plainText(int index) const
{
    if (index < 0 || index >= count())
        return QString();
    struct Piece {
        double top, left, height;
        QString text;
    };
    QList<Piece> pieces;
    const Page page = pages.at(index);
    for (const PageItem &it : page.items) {
        QString t = itemText(it);
        if (t.trimmed().isEmpty())
            continue;
        // Breaks inside an item become spaces, so one item cannot spread over several output rows.
        t.replace(u'\n', u' ').replace(QChar::ParagraphSeparator, u' ').replace(QChar::LineSeparator, u' ');
        pieces.append({it.rect.top(), it.rect.left(), it.rect.height(), t.trimmed()});
    }
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece &a, const Piece &b) {
        return a.top < b.top || (a.top == b.top && a.left < b.left);
    });
    QString out;
    // Far above the page, so the first piece starts a row; the flush before it finds nothing and
    // writes nothing.
    double lineTop = -1e9;
    QList<Piece> line;
    auto flush = [&] {
        // Pieces of one row may differ slightly in top and then arrive out of order across the
        // page.
        std::sort(line.begin(), line.end(), [](const Piece &a, const Piece &b) { return a.left < b.left; });
        QStringList texts;
        for (const Piece &p : line)
            texts << p.text;
        if (!texts.isEmpty())
            out += texts.join(u'\t') + u'\n';
        line.clear();
    };
    for (const Piece &p : pieces) {
        // Measured from the row's first piece, not the previous one. 1.5 mm is about 17.7 dots, so
        // tops 100 and 110 share a row, while 120 starts a new one although it is only 10 below
        // its neighbour.
        if (p.top - lineTop > mmToDots(1.5)) {
            flush();
            lineTop = p.top;
        }
        line << p;
    }
    // The last row has no following piece to trigger its output.
    flush();
    return out;
}

// Returns positions in the page's item list. The search uses itemText, so a split text is found on
// the page that shows the matching lines, and the page total can be found as a number.
QList<int> ReportPages::find(int index, const QString &text) const
{
    QList<int> out;
    if (index < 0 || index >= count() || text.isEmpty())
        return out;
    const QList<PageItem> items = pages.at(index).items;
    for (int i = 0; i < items.size(); ++i)
        if (itemText(items.at(i)).contains(text, Qt::CaseInsensitive))
            out << i;
    return out;
}

qint64 ReportPages::bytes() const
{
    return pages.bytes() + qint64(fonts.size()) * qint64(sizeof(QFont));
}

// ---- the page list ------------------------------------------------------------------

namespace {

// Pages beyond this many bytes go to the temporary file.
constexpr qint64 kInMemory = 2 << 20;
// Pages read back and kept as items.
constexpr int kReadKept = 4;

// One item as it lies in the compact form, its text's UTF-16 after it.
struct Packed {
    quint8 kind;
    quint8 font;
    quint16 flags;
    quint16 align;
    float pen;
    double x, y, width, height;
    float offset;
    float fullHeight;
    // Counted in UTF-16 units, not bytes: a text of 4 units takes 8 bytes after the record.
    qint32 textLength;
};

// Layout: the item count, then for each item a Packed record followed directly by its text. The
// size is worked out beforehand, so the buffer is allocated once and filled completely.
QByteArray encode(const Page &page)
{
    qsizetype size = sizeof(qint32);
    for (const PageItem &it : page.items)
        size += qsizetype(sizeof(Packed)) + it.text.size() * 2;
    QByteArray out(size, Qt::Uninitialized);
    char *at = out.data();
    const qint32 n = qint32(page.items.size());
    std::memcpy(at, &n, sizeof n);
    at += sizeof n;
    for (const PageItem &it : page.items) {
        const Packed p{quint8(it.kind),       it.font,           it.flags,     it.align,  it.pen,
                       it.rect.x(),           it.rect.y(),       it.rect.width(), it.rect.height(),
                       it.offset,             it.fullHeight,     qint32(it.text.size())};
        // Copied bytewise because the records follow a 4-byte count and texts of varying length,
        // so they are not aligned for doubles.
        std::memcpy(at, &p, sizeof p);
        at += sizeof p;
        std::memcpy(at, it.text.constData(), size_t(it.text.size()) * 2);
        at += it.text.size() * 2;
    }
    return out;
}

// Stops where the bytes run out: empty input gives an empty page, and a cut one gives the items
// that still have a full record.
Page decode(const QByteArray &bytes)
{
    Page page;
    const char *at = bytes.constData();
    const char *end = at + bytes.size();
    qint32 n = 0;
    if (end - at < qsizetype(sizeof n))
        return page;
    std::memcpy(&n, at, sizeof n);
    at += sizeof n;
    page.items.reserve(std::max(0, n));
    for (qint32 i = 0; i < n && end - at >= qsizetype(sizeof(Packed)); ++i) {
        Packed p;
        std::memcpy(&p, at, sizeof p);
        at += sizeof p;
        // Limits the length to what is left in the buffer, so a damaged record cannot read past
        // its end.
        const qsizetype length = std::clamp<qsizetype>(p.textLength, 0, (end - at) / 2);
        PageItem it;
        it.kind = PageItem::Kind(p.kind);
        it.font = p.font;
        it.flags = p.flags;
        it.align = p.align;
        it.pen = p.pen;
        it.rect = QRectF(p.x, p.y, p.width, p.height);
        it.offset = p.offset;
        it.fullHeight = p.fullHeight;
        it.text = QString(reinterpret_cast<const QChar *>(at), length);
        at += length * 2;
        page.items << it;
    }
    return page;
}

} // namespace

struct PageList::Spool {
    // Holds the packed pages until the move to the file, and afterwards only those the file did
    // not take.
    QByteArray memory;
    std::unique_ptr<QTemporaryFile> file;
    // The end of the fully written pages, where the next one goes.
    qint64 fileSize = 0;
    bool fileRefused = false; // the temporary folder took no file
    QList<std::pair<int, Page>> read; // the pages read last, newest last
};

// Constructor and destructor are defined here because Spool is complete only in this file, and
// unique_ptr needs the full type to delete it.
PageList::PageList() : m_spool(std::make_unique<Spool>()) {}

PageList::~PageList() = default;

void PageList::append(const Page &page)
{
    Spool &s = *m_spool;
    const QByteArray bytes = encode(page);
    // With 2,000,000 bytes held, a page of 100,000 would pass the limit of 2,097,152, so
    // everything held moves to the file before this page is stored.
    if (!s.file && !s.fileRefused && s.memory.size() + bytes.size() > kInMemory) {
        auto file = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("hox2-pages-XXXXXX")));
        if (file->open() && file->write(s.memory) == s.memory.size()) {
            // the pages so far lie at the same places in the file
            for (Place &p : m_places)
                p.inFile = true;
            s.fileSize = s.memory.size();
            s.memory = QByteArray();
            s.file = std::move(file);
        } else {
            // Remembered, so the move is not tried again for every later page.
            s.fileRefused = true;
        }
    }
    // A page the temporary folder refuses stays in memory: none is lost.
    if (s.file && s.file->seek(s.fileSize) && s.file->write(bytes) == bytes.size()) {
        m_places.append({s.fileSize, bytes.size(), true});
        // Advances only after a complete write, so the next page overwrites whatever a failed one
        // left behind.
        s.fileSize += bytes.size();
    } else {
        // The offset counts within the memory buffer, which starts again at 0 after the move;
        // inFile tells which of the two an offset belongs to.
        m_places.append({s.memory.size(), bytes.size(), false});
        s.memory += bytes;
    }
}

// Returns a copy, and an empty page for an index out of range. Although const, it moves the file
// position and changes the kept pages, so threads must not call it at the same time.
Page PageList::at(int i) const
{
    if (i < 0 || i >= count())
        return Page();
    Spool &s = *m_spool;
    for (const auto &r : std::as_const(s.read))
        if (r.first == i)
            return r.second;
    const Place &place = m_places.at(i);
    QByteArray bytes;
    if (place.inFile) {
        // If the seek fails, the bytes stay empty and decode returns an empty page.
        if (s.file->seek(place.offset))
            bytes = s.file->read(place.length);
    } else {
        bytes = s.memory.mid(place.offset, place.length);
    }
    Page page = decode(bytes);
    // The page read from storage longest ago goes first; a hit does not renew its place. After
    // reading 0, 1, 2, 3 and 0 again, reading 4 drops page 0.
    if (s.read.size() >= kReadKept)
        s.read.removeFirst();
    s.read.append({i, page});
    return page;
}

qint64 PageList::bytes() const
{
    // Counts reserved memory, not used memory, and leaves out the file. The front() inside sizeof
    // is not evaluated, so an empty list does no harm.
    qint64 b = m_spool->memory.capacity() + qint64(m_places.capacity()) * qint64(sizeof(m_places.front()));
    for (const auto &r : std::as_const(m_spool->read)) {
        b += qint64(r.second.items.capacity()) * qint64(sizeof(PageItem));
        for (const PageItem &it : r.second.items)
            b += it.text.capacity() * 2;
    }
    return b;
}

} // namespace report
