/*
 * Turns pages already laid out into PDF, PNG images, plain text, a rich document and CSV. PDF and
 * PNG paint each page through ReportPages::paint. The document and CSV writers walk the page items
 * in order and use the flags set at layout to tell row starts and headers from other cells. Each
 * file passes OutputFile::refusal and then goes through a QSaveFile, so a failure before the
 * commit leaves an existing file as it was.
 */
#include "ReportExport.h"

#include "base/OutputFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>

namespace report {

void scaleToDots(QPainter &p, double dpi)
{
    p.scale(dpi / kDpi, dpi / kDpi);
}

bool writePdf(const ReportPages &pages, const QString &path)
{
    if (!OutputFile::refusal(path, true).isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    {
        // The writer runs at the layout's own resolution, so pages paint one to one without
        // scaleToDots(). The enclosing block ends the writer before the file is checked and
        // committed.
        QPdfWriter pdf(&file);
        pdf.setResolution(int(kDpi));
        pdf.setCreator(QStringLiteral("Hox2"));
        pdf.setTitle(pages.title);
        const QSizeF mm(pages.pageSize.width() / kDpi * 25.4, pages.pageSize.height() / kDpi * 25.4);
        // pageSize already has its sides swapped for a landscape report, so the orientation stays
        // Portrait; Landscape here would swap them again.
        pdf.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
        QPainter p;
        if (!p.begin(&pdf))
            return false;
        for (int i = 0; i < pages.count(); ++i) {
            // begin() has opened the first page, so a new one is asked for from the second on.
            if (i > 0 && !pdf.newPage())
                return false;
            pages.paint(i, p);
        }
        if (!p.end())
            return false;
    }
    return file.size() > 0 && file.commit();
}

QImage pageImage(const ReportPages &pages, int page, double dpi)
{
    // For example, a page 8 * kDpi dots wide at 150 dpi becomes 1200 pixels wide.
    const QSize size(qRound(pages.pageSize.width() * dpi / kDpi), qRound(pages.pageSize.height() * dpi / kDpi));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    scaleToDots(p, dpi);
    pages.paint(page, p);
    return img;
}

QStringList writePng(const ReportPages &pages, const QString &base, int dpi)
{
    QStringList files;
    for (int i = 0; i < pages.count(); ++i) {
        const QString name = QStringLiteral("%1-%2.png").arg(base).arg(i + 1);
        if (!OutputFile::refusal(name, true).isEmpty())
            return {};
        QSaveFile file(name);
        if (!file.open(QIODevice::WriteOnly) || !pageImage(pages, i, dpi).save(&file, "PNG") || !file.commit())
            return {};
        files << name;
    }
    return files;
}

QString plainText(const ReportPages &pages)
{
    QString out;
    for (int i = 0; i < pages.count(); ++i) {
        if (i > 0)
            out += u'\f';
        out += pages.plainText(i);
    }
    return out;
}

namespace {
bool save(const QString &path, const QByteArray &bytes)
{
    if (!OutputFile::refusal(path, true).isEmpty())
        return false;
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A failed write needs no check of its own: QSaveFile remembers the error and commit() then
    // answers false.
    f.write(bytes);
    return f.commit();
}
} // namespace

bool writeText(const ReportPages &pages, const QString &path)
{
    return save(path, plainText(pages).toUtf8());
}

bool writeDocument(const ReportPages &pages, const QString &path, const QByteArray &format)
{
    QTextDocument doc;
    QTextCursor c(&doc);
    bool first = true;
    for (const Page &page : pages.pages)
        for (const PageItem &it : page.items) {
            if (it.offset > 0) // the rest of a text begun on an earlier page
                continue;
            if (it.kind == PageItem::Rich) {
                QString html = it.text;
                html.replace(totalPagesMark(), QString::number(pages.count()));
                if (!first)
                    c.insertBlock();
                c.insertHtml(html);
                first = false;
            } else if (it.kind == PageItem::Text) {
                const QString t = pages.itemText(it);
                if (t.trimmed().isEmpty())
                    continue;
                // Text outside the table and the first cell of a row open a new paragraph; the
                // other text cells of the row follow after a tab.
                if (!first && (it.flags & PageItem::RowStart || !(it.flags & PageItem::CsvCell)))
                    c.insertBlock();
                else if (!first)
                    c.insertText(QStringLiteral("\t"));
                c.insertText(t);
                first = false;
            }
        }
    // Into memory first: the writer of some formats closes its device.
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QTextDocumentWriter w(&bytes, format);
    return w.write(&doc) && save(path, bytes.data());
}

bool writeCsv(const ReportPages &pages, const QString &path)
{
    QString out;
    bool headerDone = false, inHeader = false, skipping = false;
    QStringList row;
    auto quote = [](QString t) {
        t.replace(u'\n', u' ');
        // A cell with a separator or a quote is wrapped in quotes and its own quotes are doubled:
        // a;"b" becomes "a;""b""".
        if (t.contains(u';') || t.contains(u'"'))
            t = u'"' + t.replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
        return t;
    };
    auto endRow = [&] {
        if (!row.isEmpty() && !skipping)
            out += row.join(u';') + u'\n';
        row.clear();
    };
    for (const Page &page : pages.pages)
        for (const PageItem &it : page.items) {
            if (!(it.flags & PageItem::CsvCell) || it.offset > 0)
                continue;
            if (it.flags & PageItem::RowStart) {
                // The finished row must be closed before the flags below change, because endRow()
                // still needs the skipping state of that row.
                endRow();
                inHeader = it.flags & PageItem::HeaderCell;
                // The first header finds headerDone false and is written; a later one, such as the
                // header repeated on page 2, is gathered and then dropped by endRow().
                skipping = inHeader && headerDone;
                if (inHeader)
                    headerDone = true;
            }
            row << quote(pages.itemText(it).trimmed());
        }
    endRow();
    return save(path, out.toUtf8());
}

} // namespace report
