/*
 * Draws pages on a paint device as take() receives them, and keeps back those that must wait until
 * finish() brings the page count. The first draw() lays out the device and begins the painter; a
 * failure there or at a new page sets m_failed, after which take() and finish() refuse.
 * streamPdf() runs the engine over such a stream into a QSaveFile.
 */
#include "ReportStream.h"

#include "ReportExport.h"
#include "ReportLayout.h"
#include "base/OutputFile.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace report {

PageStream::PageStream(QPagedPaintDevice &device, double dpi, int rounds)
    : m_device(device), m_dpi(dpi), m_rounds(std::max(1, rounds))
{
}

PageStream::~PageStream()
{
    end();
}

void PageStream::end()
{
    // Safe to repeat, as the destructor does after finish() or an earlier end().
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

bool PageStream::draw(const ReportPages &report, const Page &page, int total)
{
    if (m_failed)
        return false;
    if (!m_started) {
        // The size is turned from dots into millimetres and set before the painter begins.
        // Portrait keeps width and height as given, for a wide page too.
        const QSizeF mm(report.pageSize.width() / kDpi * 25.4, report.pageSize.height() / kDpi * 25.4);
        m_device.setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_device)) {
            m_failed = true;
            return false;
        }
        m_started = true;
    } else if (!m_device.newPage()) {
        m_failed = true;
        return false;
    }
    m_painter->save();
    scaleToDots(*m_painter, m_dpi);
    report.paint(page, *m_painter, total);
    m_painter->restore();
    ++m_drawn;
    return true;
}

bool PageStream::take(const ReportPages &report, Page &&page)
{
    if (m_failed)
        return false;
    ++m_taken;
    // Once a page waits, the ones after it wait too: the pages go in order.
    const bool behind = m_heldFrom + m_held.count() > m_firstRound;
    // With two pages drawn and the third held, m_heldFrom is 2 and one page is held: 2 + 1 > 2, so
    // the fourth waits too.
    const bool wait = behind || printsPageCount(page);
    if (!wait) {
        if (!draw(report, page, 0))
            return false;
        ++m_firstRound;
    }
    // Further rounds draw every page again.
    if (wait || m_rounds > 1) {
        if (m_held.isEmpty())
            m_heldFrom = m_taken - 1;
        m_held.append(page);
    }
    return true;
}

bool PageStream::finish(const ReportPages &report, int pages)
{
    if (m_failed)
        return false;
    // Skips the held pages already drawn. With one round the first held page is the first undrawn
    // one, so this starts at 0; with more rounds m_heldFrom is 0 and it starts at m_firstRound.
    for (int i = m_firstRound - m_heldFrom; i < m_held.count(); ++i)
        if (!draw(report, m_held.at(i), pages))
            return false;
    for (int r = 1; r < m_rounds; ++r)
        for (int i = 0; i < m_held.count(); ++i)
            if (!draw(report, m_held.at(i), pages))
                return false;
    if (!m_started) { // no page at all: an empty sheet, as a printout of nothing is
        if (!draw(report, Page(), pages))
            return false;
    }
    return m_painter->end();
}

bool streamPdf(ReportEngine &engine, const QString &path, int *pages)
{
    if (!OutputFile::refusal(path, true).isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool ok = false;
    {
        // This scope ends the painter and then the writer before the file's size is checked and
        // the file is committed.
        QPdfWriter pdf(&file);
        pdf.setResolution(int(kDpi));
        pdf.setCreator(QStringLiteral("Hox2"));
        pdf.setTitle(engine.fileName());
        PageStream stream(pdf, kDpi);
        ok = engine.prepare(stream); // a ReportError leaves the file uncommitted
        if (pages)
            *pages = stream.taken();
    }
    return ok && file.size() > 0 && file.commit();
}

} // namespace report
