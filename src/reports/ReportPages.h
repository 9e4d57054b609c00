#pragma once
// The laid-out pages of a prepared report: one compact display list per page
// in layout units (dots of 1/300 inch, the one resolution every layout runs
// against), with a shared font table. The preview, the printer, PDF, images,
// text export and find all read this list.

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;
class QPaintDevice;

namespace report {

constexpr double kDpi = 300.0;
inline double mmToDots(double mm) { return mm / 25.4 * kDpi; }
// The marker that stands for the page count until it is known.
inline QString totalPagesMark() { return QStringLiteral("\x01#\x01"); }

// The device the layout measures against (300 dpi).
QPaintDevice *layoutDevice();

struct PageItem {
    enum Kind : quint8 { Text, Rich, Line, Rect, Image, Barcode };
    enum Flag : quint16 {
        Wrap = 0x1,      // text wraps at the rectangle's width
        CsvCell = 0x2,   // a cell of a data row (CSV export)
        RowStart = 0x4,  // its first cell
        Frame = 0x8,     // a frame around the cell
        HeaderCell = 0x10,
    };
    Kind kind = Text;
    quint8 font = 0;   // index into the page list's fonts
    quint16 flags = 0;
    quint16 align = 0; // Qt::Alignment
    float pen = 0;     // line width in dots
    QRectF rect;       // on the page, in dots
    float offset = 0;  // Text, Rich: how much of the content's top lies on an earlier page
    float fullHeight = 0; // Text, Rich: the content's whole height
    QString text;      // text, HTML, barcode "type:data", image path
};

struct Page {
    QList<PageItem> items;
};

// The pages of a report as they are laid out, each kept in a compact form
// (its items written out one after the other) rather than as items: in memory
// while they are few, then in a temporary file of their own, so that a
// report of thousands of pages takes no more memory than one of a few. A
// page is read back when it is asked for; the last few read are kept.
class PageList {
public:
    PageList();
    ~PageList();
    PageList(const PageList &) = delete;
    PageList &operator=(const PageList &) = delete;

    int count() const { return int(m_places.size()); }
    int size() const { return count(); }
    bool isEmpty() const { return m_places.isEmpty(); }
    void append(const Page &page);
    PageList &operator<<(const Page &page)
    {
        append(page);
        return *this;
    }
    // A copy of the page (its items shared until changed).
    Page at(int i) const;
    Page first() const { return at(0); }
    Page last() const { return at(count() - 1); }
    // Bytes the compact pages take in memory.
    qint64 bytes() const;

    class const_iterator {
    public:
        const_iterator(const PageList *list, int i) : m_list(list), m_i(i) {}
        Page operator*() const { return m_list->at(m_i); }
        const_iterator &operator++()
        {
            ++m_i;
            return *this;
        }
        bool operator!=(const const_iterator &o) const { return m_i != o.m_i; }

    private:
        const PageList *m_list;
        int m_i;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, count()}; }

private:
    struct Spool;
    std::unique_ptr<Spool> m_spool;
    struct Place {
        qint64 offset;
        qint64 length;
        bool inFile; // else in memory
    };
    QList<Place> m_places;
};

class ReportPages {
public:
    QSizeF pageSize;  // dots
    QString paper;    // A4, ...
    bool landscape = false;
    int copies = 1;
    QString title;    // the template's file name
    QList<QFont> fonts;
    PageList pages;

    int count() const { return int(pages.size()); }
    int fontIndex(const QFont &font);
    // Paints the page; the painter's coordinates are dots.
    void paint(int page, QPainter &p) const;
    // Paints a page of this report that `total` pages make up (a page
    // handed over as it is laid out, before it is in the list).
    void paint(const Page &page, QPainter &p, int total) const;
    // The item's text as it prints (page count filled in, HTML as plain text).
    QString itemText(const PageItem &item) const;
    // The page's text, items in reading order, one line per row of items.
    QString plainText(int page) const;
    // Items of the page holding the text (letter case ignored).
    QList<int> find(int page, const QString &text) const;
    // Bytes the pages take in memory (rough), for the benchmark's note.
    qint64 bytes() const;
};

// Where the layout hands each page once it is done, when the pages go
// straight to a device rather than into the list.
class PageSink {
public:
    virtual ~PageSink() = default;
    // `report` carries the page size, the paper and the fonts so far (its
    // own page list stays empty). False stops the layout: the device failed.
    virtual bool take(const ReportPages &report, Page &&page) = 0;
    // The layout is done: `pages` pages in all. False: the device failed.
    virtual bool finish(const ReportPages &report, int pages) = 0;
};

// Whether any item of the page prints the page count.
bool printsPageCount(const Page &page);

// Draws a barcode ("code128:digits") into the rectangle; false when the data
// cannot be encoded (nothing drawn).
bool drawBarcode(QPainter &p, const QRectF &rect, const QString &typeAndData);

} // namespace report
