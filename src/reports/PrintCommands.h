#pragma once
// The print commands of the main window and its one report object: the
// documents of the current invoice (with the document-print flag that makes
// a real print mark the invoice and write the audit entry), the tax invoice
// and the selected tax invoices straight to the printer, the template
// commands, and the printing of the statistical forms through the same
// object.
//
//   PrintCommands::of(session, mainWindow).printDocument(DocumentPrint::Document::Invoice);

#include "reports/DocumentPrint.h"

#include <QObject>

#include <functional>
#include <memory>

class QTableView;
class QWidget;
class Report;
class ReportPrintJob;
class Session;

class PrintCommands : public QObject {
    Q_OBJECT
public:
    // The commands of a main window: made on first use, a child of it.
    static PrintCommands &of(Session &session, QWidget *mainWindow);
    PrintCommands(Session &session, QWidget *mainWindow);
    ~PrintCommands() override;

    Report &report() { return *m_report; }
    // On while the last print command was a document of the invoice.
    bool documentFlag() const { return m_documentFlag; }
    void setDocumentFlag(bool on) { m_documentFlag = on; }

    // Loads the document's template (by the current invoice's customer kind
    // where it matters), sets the copies and shows the preview.
    void printDocument(DocumentPrint::Document document);
    // Each selected row of the tax-invoice list, in list order, straight to
    // the printer without a preview.
    void printSelectedTaxBlanks(QTableView *list);
    // A form's report: the template, one copy, `open` before the preview
    // (false stops), `close` after it (also on failure).
    void printReport(const QString &templateFile, QWidget *parent, const std::function<bool()> &open = {},
                     const std::function<void()> &close = {});

    // "Відкрити шаблон", "Змінити шаблон", "Створити шаблон".
    void openTemplate();
    void editTemplate();
    void newTemplate();
    // The template dialogs' question: the file name, or empty.
    QString askTemplate(const QString &title);
    static QString templateFilter();

    // The printer of the batch print; tests put their own job in place.
    using BatchPrinter = std::function<std::unique_ptr<ReportPrintJob>()>;
    static void setBatchPrinter(BatchPrinter printer);

private:
    void afterPrint();
    QWidget *window() const;

    Session &m_session;
    std::unique_ptr<Report> m_report;
    bool m_documentFlag = false;
};
