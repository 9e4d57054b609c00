/*
 * Saves laid-out report pages to a binary stream and loads them again. The stream has no field
 * names or lengths of its own to go by, so writePrepared() and readPrepared() must handle the same
 * fields in the same order and with the same types. A header with the mark and version comes
 * first, then the page settings, the fonts, and the pages with their items. Reading checks each
 * count before using it and returns pages only when the whole file fits.
 */
#include "PreparedReport.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace report {

namespace {

constexpr quint32 kMagic = 0x48325250; // "H2RP"
// The reader accepts only this number, so a change in the order or type of the fields needs a new
// one.
constexpr quint32 kVersion = 1;
// Fixes how Qt types such as QFont are encoded; both sides set it, so files stay readable when the
// program is built with a later Qt.
constexpr int kStreamVersion = QDataStream::Qt_6_4;
// Bounds no real report comes near: a damaged count is refused at once.
constexpr qint32 kMaxPages = 1000000;
constexpr qint32 kMaxItems = 1000000;
constexpr qint32 kMaxFonts = 256;

QString tr(const char *text)
{
    return QCoreApplication::translate("PreparedReport", text);
}

} // namespace

QString preparedFilter()
{
    return tr("Підготовлений звіт (*.h2r)");
}

QString preparedSuffix()
{
    return QStringLiteral("h2r");
}

bool writePrepared(const ReportPages &pages, const QString &path)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QDataStream out(&f);
    out.setVersion(kStreamVersion);
    // Counts are cast to qint32 because the reader takes exactly four bytes for them, whatever
    // type the containers use.
    out << kMagic << kVersion << pages.pageSize << pages.paper << pages.landscape << qint32(pages.copies)
        << pages.title << qint32(pages.fonts.size());
    for (const QFont &font : pages.fonts)
        out << font;
    out << qint32(pages.count());
    for (const Page &page : pages.pages) {
        out << qint32(page.items.size());
        for (const PageItem &it : page.items)
            out << quint8(it.kind) << it.font << it.flags << it.align << it.pen << it.rect << it.offset
                << it.fullHeight << it.text;
    }
    // Without the commit, QSaveFile drops its temporary file and a report already at this path
    // stays untouched.
    return out.status() == QDataStream::Ok && f.commit();
}

std::shared_ptr<ReportPages> readPrepared(const QString &path, QString *error)
{
    const QString name = QFileInfo(path).fileName();
    // Sets the message, if the caller wants one, and returns the null pointer, so each check can
    // leave in one statement.
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return std::shared_ptr<ReportPages>();
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(tr("Файл «%1» не вдалося відкрити.").arg(name));
    QDataStream in(&f);
    in.setVersion(kStreamVersion);
    const QString damaged = tr("Файл «%1» не є підготовленим звітом або пошкоджений.").arg(name);
    quint32 magic = 0, version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != kMagic || version != kVersion)
        return fail(damaged);
    auto pages = std::make_shared<ReportPages>();
    qint32 copies = 1, fonts = 0, count = 0;
    in >> pages->pageSize >> pages->paper >> pages->landscape >> copies >> pages->title >> fonts;
    if (in.status() != QDataStream::Ok || fonts < 0 || fonts > kMaxFonts || !pages->pageSize.isValid()
        || pages->pageSize.width() > 1e6 || pages->pageSize.height() > 1e6)
        return fail(damaged);
    // A count of copies below 1 is raised to 1 instead of refusing the file.
    pages->copies = std::max(1, copies);
    for (qint32 i = 0; i < fonts && in.status() == QDataStream::Ok; ++i) {
        QFont font;
        in >> font;
        pages->fonts << font;
    }
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > kMaxPages)
        return fail(damaged);
    for (qint32 p = 0; p < count; ++p) {
        qint32 items = 0;
        in >> items;
        // The limit alone does not prove a count right: a count too large for the file ends at the
        // first item read past its end, through the status check in the loop.
        if (in.status() != QDataStream::Ok || items < 0 || items > kMaxItems)
            return fail(damaged);
        Page page;
        for (qint32 i = 0; i < items; ++i) {
            PageItem it;
            quint8 kind = 0;
            in >> kind >> it.font >> it.flags >> it.align >> it.pen >> it.rect >> it.offset >> it.fullHeight >> it.text;
            // The number is checked before the cast to Kind. Barcode serves as the highest kind,
            // so one added after it needs this bound moved.
            if (in.status() != QDataStream::Ok || kind > PageItem::Barcode)
                return fail(damaged);
            it.kind = PageItem::Kind(kind);
            // Items with text look their font up by index: with 3 fonts read, index 3 is already
            // refused.
            if ((it.kind == PageItem::Text || it.kind == PageItem::Rich) && it.font >= pages->fonts.size())
                return fail(damaged);
            page.items << it;
        }
        pages->pages << page;
    }
    // Bytes left after the last page also mean that the file is not what the counts say.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return fail(damaged);
    return pages;
}

} // namespace report
