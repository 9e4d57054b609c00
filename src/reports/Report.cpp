/*
 * Takes one template from its file to the preview, a printer or a PDF through a single engine.
 * load comes first, since it empties what was held before; prepare then lays the template out into
 * m_pages, and preview prepares anew each time. Printing and exporting look at m_pages: when it is
 * set those pages are drawn, otherwise the engine lays out page by page straight into the output.
 * Both printing paths emit printed only after the whole job has ended without error.
 */
#include "Report.h"

#include "ReportExport.h"
#include "ReportStream.h"
#include "ReportPreview.h"
#include "base/Folders.h"
#include "app/Prompter.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace {

Report::PrintDialog &printDialog()
{
    static Report::PrintDialog d;
    return d;
}

Report::SaveDialog &saveDialog()
{
    static Report::SaveDialog d;
    return d;
}

} // namespace

QPagedPaintDevice *PrinterJob::device() { return &m_printer; }

bool PrinterJob::toFile() const
{
    // Any one of three signs counts as a file: a format other than native, such as PDF, an output
    // file name, or no printer name.
    return m_printer.outputFormat() != QPrinter::NativeFormat || !m_printer.outputFileName().isEmpty()
        || m_printer.printerName().isEmpty();
}

bool PrinterJob::setCopies(int copies)
{
    m_printer.setCopyCount(copies);
    // True only when the printer makes copies itself and kept the number asked for; otherwise the
    // caller has the pages drawn repeatedly.
    return m_printer.supportsMultipleCopies() && m_printer.copyCount() == copies;
}

double PrinterJob::resolution() const { return m_printer.resolution(); }

Report::Report(QObject *parent) : QObject(parent) {}
Report::~Report() = default;

QString Report::reportsFolder() const
{
    return m_folder.isEmpty() ? QDir(Folders::data()).filePath(QStringLiteral("Reports")) : m_folder;
}

void Report::clear()
{
    m_engine.clear();
    m_path.clear();
    // Pages left from the former template would otherwise be printed under the new one, as printTo
    // prefers m_pages to the engine.
    m_pages.reset();
}

bool Report::load(const QString &fileName)
{
    clear();
    // An absolute path is taken as it is. A relative name goes to Folders unless a folder was set:
    // with /r set, a.fr3 becomes /r/a.fr3.
    m_path = QFileInfo(fileName).isAbsolute() ? fileName
        : m_folder.isEmpty()                  ? Folders::templateFile(fileName)
                                              : QDir(m_folder).filePath(fileName);
    try {
        m_engine.load(m_path);
        return true;
    } catch (const ReportError &e) {
        m_engine.clear();
        Prompter::current().message(Messages::Kind::Error, e.message());
        return false;
    }
}

bool Report::prepare(QWidget *parent)
{
    try {
        m_pages = m_engine.prepare();
        return true;
    } catch (const ReportError &e) {
        m_pages.reset();
        Prompter::current().message(parent, Messages::Kind::Error, e.message());
        return false;
    }
}

bool Report::preview(QWidget *parent)
{
    if (!prepare(parent))
        return false;
    ReportPreview dialog(*this, parent);
    dialog.exec();
    return true;
}

bool Report::print(QWidget *parent)
{
    std::unique_ptr<ReportPrintJob> job;
    if (printDialog()) {
        job = printDialog()(*this, parent);
    } else {
        // The printer is kept between calls, so other choices made in the dialog carry over, while
        // name, orientation and copies are set afresh for the current report.
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(fileName());
        const bool landscape = m_pages ? m_pages->landscape : m_engine.templ().landscape;
        m_printer->setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        m_printer->setCopyCount(copies());
        QPrintDialog dialog(m_printer.get(), parent);
        dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
        if (dialog.exec() == QDialog::Accepted)
            job = std::make_unique<PrinterJob>(*m_printer);
    }
    if (!job)
        return false;
    return printTo(*job);
}

bool Report::printTo(ReportPrintJob &job)
{
    if (!m_pages)
        return streamTo(job);
    QPagedPaintDevice *device = job.device();
    // Page sizes are in units of kDpi to the inch: a width of 2 * kDpi is 2 inches, so 50.8 mm.
    // The layout is set before the painter begins, so that it holds from the first page.
    const QSizeF mm(m_pages->pageSize.width() / report::kDpi * 25.4, m_pages->pageSize.height() / report::kDpi * 25.4);
    device->setPageLayout(QPageLayout(QPageSize(mm, QPageSize::Millimeter), QPageLayout::Portrait, QMarginsF()));
    const int n = std::max(1, copies());
    // For 3 copies of 2 pages, a device that copies by itself gets one round of 2 pages; another
    // gets 3 rounds, drawn as 1 2 1 2 1 2.
    const int rounds = job.setCopies(n) ? 1 : n;
    QPainter p;
    if (!p.begin(device)) {
        Prompter::current().message(Messages::Kind::Error,
                                    tr("Принтер не прийняв завдання «%1».").arg(fileName()));
        return false;
    }
    bool ok = true;
    bool first = true;
    for (int r = 0; r < rounds && ok; ++r)
        for (int i = 0; i < m_pages->count() && ok; ++i) {
            // begin has already opened the first page, so a new one is started before each page
            // but the very first, across rounds too.
            if (!first)
                ok = device->newPage();
            first = false;
            p.save();
            report::scaleToDots(p, job.resolution());
            m_pages->paint(i, p);
            p.restore();
        }
    // end stands first in the condition so that the painter is closed even when a page has failed.
    ok = p.end() && ok;
    if (!ok) {
        Prompter::current().message(Messages::Kind::Error,
                                    tr("Друк «%1» не завершено: принтер повідомив про помилку.").arg(fileName()));
        return false;
    }
    // Printing into a file (a PDF printer, "print to file") is printing
    // too: the document counts as printed once the whole job is written.
    emit printed();
    return true;
}

bool Report::streamTo(ReportPrintJob &job)
{
    const int n = std::max(1, copies());
    report::PageStream stream(*job.device(), job.resolution(), job.setCopies(n) ? 1 : n);
    bool ok = false;
    try {
        ok = m_engine.prepare(stream);
    } catch (const ReportError &e) {
        // Pages that went to the printer before the error stay printed.
        stream.end();
        // The page named is the one after those taken: with 2 pages taken the message says 3. When
        // nothing was started, the engine's message is shown alone.
        Prompter::current().message(Messages::Kind::Error,
                                    stream.started() ? tr("Друк «%1» перервано на сторінці %2, сторінки перед нею вже надруковано. %3")
                                                           .arg(fileName())
                                                           .arg(stream.taken() + 1)
                                                           .arg(e.message())
                                                     : e.message());
        return false;
    }
    if (!ok) {
        stream.end();
        Prompter::current().message(Messages::Kind::Error,
                                    stream.started()
                                        ? tr("Друк «%1» не завершено: принтер повідомив про помилку.").arg(fileName())
                                        : tr("Принтер не прийняв завдання «%1».").arg(fileName()));
        return false;
    }
    emit printed();
    return true;
}

bool Report::exportPdf(const QString &path)
{
    // Neither way of exporting emits printed, so saving a PDF from here does not mark an invoice.
    if (m_pages)
        return report::writePdf(*m_pages, path);
    try {
        return report::streamPdf(m_engine, path);
    } catch (const ReportError &e) {
        Prompter::current().message(Messages::Kind::Error, e.message());
        return false;
    }
}

void Report::setPrintDialog(PrintDialog dialog)
{
    printDialog() = std::move(dialog);
}

void Report::setSaveDialog(SaveDialog dialog)
{
    saveDialog() = std::move(dialog);
}

QString Report::askSaveFile(QWidget *parent, const QString &title, const QString &filter, const QString &folder)
{
    if (saveDialog())
        return saveDialog()(parent, title, filter);
    return QFileDialog::getSaveFileName(parent, title, folder, filter);
}
