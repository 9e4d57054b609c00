#pragma once
// The report object of the main window: everything is previewed, printed and
// exported through it.
//
//   Report report;                          // templates in <working folder>/Reports
//   report.setViews(&modules.views());      // fbScore, fbScoreLnk, ... and "dm1."/"dm2." names
//   report.load("Счёт.xml");                // a missing file gives an empty report
//   report.setCopies(2);                    // else the template's own count
//   report.preview(mainWindow);             // modal; print and export from there
//   report.print(mainWindow);               // print dialog, then the printer
//   report.exportPdf("/tmp/x.pdf");
//   connect(&report, &Report::printed, ...) // a print job was written whole
//
// printed() comes once per print job after the print dialog was accepted,
// every page was drawn and the job ended without error, whether it went to a
// printer or into a file through the dialog; never for a job that failed
// part-way (a message says so), a preview, an export or a cancelled dialog.
// Errors of a template are shown (Prompter) naming file and line.

#include "reports/ReportLayout.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QWidget;
class ViewSet;

// The device of one print job.
class ReportPrintJob {
public:
    virtual ~ReportPrintJob() = default;
    virtual QPagedPaintDevice *device() = 0;
    // Printing into a file rather than to a printer.
    virtual bool toFile() const = 0;
    // Asks the device for `copies` copies; false when it cannot make them
    // itself (the pages are then drawn that many times).
    virtual bool setCopies(int copies) = 0;
    virtual double resolution() const = 0;
};

// A job on a QPrinter.
class PrinterJob : public ReportPrintJob {
public:
    explicit PrinterJob(QPrinter &printer) : m_printer(printer) {}
    QPagedPaintDevice *device() override;
    bool toFile() const override;
    bool setCopies(int copies) override;
    double resolution() const override;

private:
    QPrinter &m_printer;
};

class Report : public QObject {
    Q_OBJECT
public:
    explicit Report(QObject *parent = nullptr);
    ~Report() override;

    ReportEngine &engine() { return m_engine; }
    void setViews(ViewSet *views) { m_engine.setViews(views); }

    // The template folder: the working folder + "/Reports" unless set.
    QString reportsFolder() const;
    void setReportsFolder(const QString &folder) { m_folder = folder; }
    // Clears the report, then reads the template (a name in the template
    // folder, or a path). A missing file leaves the report empty (true); a
    // damaged one is shown and leaves it empty (false).
    bool load(const QString &fileName);
    void clear();
    const QString &fileName() const { return m_engine.fileName(); }
    QString path() const { return m_path; }
    int copies() const { return m_engine.copies(); }
    void setCopies(int copies) { m_engine.setCopies(copies); }

    // Runs the template; an error is shown and gives false.
    bool prepare(QWidget *parent = nullptr);
    std::shared_ptr<report::ReportPages> pages() const { return m_pages; }
    // Pages prepared before (a prepared report opened from a file).
    void setPages(std::shared_ptr<report::ReportPages> pages) { m_pages = std::move(pages); }

    // Prepares and shows the modal preview; false when preparing failed.
    bool preview(QWidget *parent = nullptr);
    // Asks the print dialog and prints (the pages prepared, else as they
    // are laid out).
    bool print(QWidget *parent = nullptr);
    // Prints on the job's device without a dialog: the prepared pages, or
    // when none are, each page as it is laid out (a template's error after
    // the first pages leaves those printed, and says so).
    bool printTo(ReportPrintJob &job);
    // The prepared pages, else each as it is laid out, into a PDF file.
    bool exportPdf(const QString &path);

    // The print dialog: a job for the chosen printer, null when cancelled.
    // Tests and batch printing put their own in place.
    using PrintDialog = std::function<std::unique_ptr<ReportPrintJob>(Report &, QWidget *parent)>;
    static void setPrintDialog(PrintDialog dialog);
    // The save-file question of the exports and the editor: a path, or an
    // empty text for Cancel. The dialog opens in `folder` when given.
    using SaveDialog = std::function<QString(QWidget *parent, const QString &title, const QString &filter)>;
    static void setSaveDialog(SaveDialog dialog);
    static QString askSaveFile(QWidget *parent, const QString &title, const QString &filter,
                               const QString &folder = QString());

signals:
    void printed();

private:
    bool streamTo(ReportPrintJob &job);

    ReportEngine m_engine;
    QString m_folder;
    QString m_path;
    std::shared_ptr<report::ReportPages> m_pages;
    std::unique_ptr<QPrinter> m_printer;
};
