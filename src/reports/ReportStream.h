#pragma once
// Pages straight to a device as the layout finishes each: the PDF file or
// the printer gets page one while page two is being laid out, and no page
// is kept but the one at hand.
//
//   report::PageStream stream(pdfWriter, 300);
//   engine.prepare(stream);                      // throws ReportError
//
// A page that prints the page count ("page 3 of N") cannot go before N is
// known: it and every page after it wait in the compact form (a page list:
// a little memory, then a temporary file) until the layout ends, and go
// then. So do all pages when the device does not make copies itself and
// they are drawn more than once.

#include "reports/ReportPages.h"

#include <QString>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class ReportEngine;

namespace report {

class PageStream : public PageSink {
public:
    // `dpi`: the device's resolution; `rounds`: how many times the pages
    // are drawn one after the other.
    PageStream(QPagedPaintDevice &device, double dpi, int rounds = 1);
    ~PageStream() override;
    PageStream(const PageStream &) = delete;
    PageStream &operator=(const PageStream &) = delete;

    bool take(const ReportPages &report, Page &&page) override;
    bool finish(const ReportPages &report, int pages) override;
    // Ends the painter on what was drawn (after a failed layout).
    void end();

    // The device took the job (its painter began).
    bool started() const { return m_started; }
    // Pages the layout handed over.
    int taken() const { return m_taken; }
    // Pages drawn so far, every round counted; of the first round, those
    // drawn as they came (the rest waited).
    int drawn() const { return m_drawn; }
    int firstRound() const { return m_firstRound; }
    // Pages waiting for the count (or for the further rounds) now.
    int waiting() const { return m_held.count(); }

private:
    bool draw(const ReportPages &report, const Page &page, int total);

    QPagedPaintDevice &m_device;
    double m_dpi;
    int m_rounds;
    std::unique_ptr<QPainter> m_painter;
    bool m_started = false;
    bool m_failed = false;
    int m_drawn = 0;
    int m_taken = 0;      // pages the layout handed over
    int m_firstRound = 0; // of them drawn in the first round
    int m_heldFrom = 0;   // the page number of the first held
    PageList m_held;
};

// The report laid out straight into a PDF file (under a temporary name,
// renamed when whole), the number of its pages in `pages`. False when the
// file cannot be written; a template's error throws ReportError and leaves
// the file as it was.
bool streamPdf(ReportEngine &engine, const QString &path, int *pages = nullptr);

} // namespace report
