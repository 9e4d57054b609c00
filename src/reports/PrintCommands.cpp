/*
 * Runs the main window's print commands through one shared Report: they load or clear its
 * template, then open the modal preview or the editor, or send pages straight to a printer. Each
 * command sets the document flag before anything can print, because the report's printed signal
 * leads to afterPrint, which marks the invoice only while that flag is on. Datasets opened for a
 * print are closed by small local guards, so early returns and caught errors close them too.
 */
#include "PrintCommands.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "reports/Report.h"
#include "reports/ReportEditor.h"

#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPrinter>
#include <QTableView>

#include <algorithm>

namespace {

// Holds the replaceable maker of batch jobs. While it is empty, printSelectedTaxBlanks falls back
// to the default printer.
PrintCommands::BatchPrinter &batchPrinter()
{
    static PrintCommands::BatchPrinter p;
    return p;
}

// A job on the system's default printer that owns its printer.
class DefaultPrinterJob : public ReportPrintJob {
public:
    explicit DefaultPrinterJob(const QString &name) : m_printer(QPrinter::HighResolution), m_job(m_printer)
    {
        m_printer.setDocName(name);
    }
    QPagedPaintDevice *device() override { return m_job.device(); }
    bool toFile() const override { return m_job.toFile(); }
    bool setCopies(int copies) override { return m_job.setCopies(copies); }
    double resolution() const override { return m_job.resolution(); }
    QPrinter &printer() { return m_printer; }

private:
    // Declared before m_job because PrinterJob keeps a reference to this printer, and members are
    // built in the order they are declared.
    QPrinter m_printer;
    PrinterJob m_job;
};

void showError(QWidget *parent, const DbError &e)
{
    Prompter::current().message(parent, Prompter::Kind::Error, e.message());
}

} // namespace

PrintCommands &PrintCommands::of(Session &session, QWidget *mainWindow)
{
    // When a direct child is found it is returned as it is, and the session argument goes unused.
    auto *p = mainWindow->findChild<PrintCommands *>(QString(), Qt::FindDirectChildrenOnly);
    if (!p)
        p = new PrintCommands(session, mainWindow);
    return *p;
}

PrintCommands::PrintCommands(Session &session, QWidget *mainWindow)
    : QObject(mainWindow), m_session(session), m_report(std::make_unique<Report>())
{
    m_report->setViews(&session.views());
    connect(m_report.get(), &Report::printed, this, &PrintCommands::afterPrint);
}

PrintCommands::~PrintCommands() = default;

QWidget *PrintCommands::window() const
{
    return qobject_cast<QWidget *>(parent());
}

void PrintCommands::setBatchPrinter(BatchPrinter printer)
{
    batchPrinter() = std::move(printer);
}

void PrintCommands::printDocument(DocumentPrint::Document document)
{
    using DocumentPrint::Document;
    m_documentFlag = DocumentPrint::marksInvoice(document);
    DataView *invoices = m_session.view(QStringLiteral("QbScore"));
    // Stays 0 when the invoice view is missing, closed or without a current row, so the template
    // is then chosen for kind 0.
    int custKind = 0;
    if (invoices && invoices->isOpen() && invoices->currentRow() >= 0)
        custKind = invoices->value(QStringLiteral("Cust_TypeUser")).toInt();
    const QString file = DocumentPrint::templateFile(document, custKind);
    if (!m_report->load(file))
        return;
    m_report->setCopies(DocumentPrint::copiesOf(document));
    // Runs when the method ends, after the modal preview has closed. It is built before
    // reopenTaxServices, so a reopening that throws is followed by the closing as well.
    struct Restore {
        PrintCommands *self;
        bool taxServices;
        ~Restore()
        {
            self->m_report->setCopies(1);
            if (taxServices)
                DocumentPrint::closeTaxServices(self->m_session.views());
        }
    } restore{this, document == Document::TaxBlank};
    if (document == Document::TaxBlank) {
        try {
            DocumentPrint::reopenTaxServices(m_session.views());
        } catch (const DbError &e) {
            showError(window(), e);
            return;
        }
    }
    m_report->preview(window());
}

void PrintCommands::printSelectedTaxBlanks(QTableView *list)
{
    m_documentFlag = false;
    if (!m_report->load(DocumentPrint::TaxBlankFile))
        return;
    m_report->setCopies(1);
    DataView *taxBlanks = m_session.view(QStringLiteral("QbTaxBlank"));
    if (!list || !list->selectionModel() || !taxBlanks || !taxBlanks->isOpen())
        return;
    QList<int> rows;
    for (const QModelIndex &i : list->selectionModel()->selectedRows())
        rows << i.row();
    // The selection model promises no row order, so sorting makes the jobs follow the list: rows
    // picked as 5, 2, 3 print as 2, 3, 5.
    std::sort(rows.begin(), rows.end());
    if (rows.isEmpty())
        return;
    // The keys first: moving the list may change what the grid selects.
    QList<QVariant> keys;
    for (int row : std::as_const(rows)) {
        taxBlanks->moveTo(row);
        keys << taxBlanks->value(QStringLiteral("ID_TaxBlank"));
    }
    for (const QVariant &key : std::as_const(keys)) {
        // Closes the tax services at the end of each pass, also on continue and return, so the
        // next key does not start with those of the last one.
        struct Close {
            ViewSet &views;
            ~Close() { DocumentPrint::closeTaxServices(views); }
        } close{m_session.views()};
        try {
            if (!taxBlanks->locate(QStringLiteral("ID_TaxBlank"), key))
                continue;
            DocumentPrint::reopenTaxServices(m_session.views());
        } catch (const DbError &e) {
            showError(window(), e);
            return;
        }
        // Each tax invoice goes to its printer page by page as it is laid
        // out; a template's error stops the batch.
        m_report->setPages(nullptr);
        std::unique_ptr<ReportPrintJob> job = batchPrinter() ? batchPrinter()() : std::make_unique<DefaultPrinterJob>(m_report->fileName());
        // With no prepared pages, printTo streams the layout into the job. A maker that returns
        // null or a job that fails ends the whole batch, and tax invoices printed before it stay
        // printed.
        if (!job || !m_report->printTo(*job))
            return;
    }
}

void PrintCommands::printReport(const QString &templateFile, QWidget *parent, const std::function<bool()> &open,
                                const std::function<void()> &close)
{
    m_documentFlag = false;
    if (!m_report->load(templateFile))
        return;
    m_report->setCopies(1);
    // Built before open is called, so close runs even when open returns false. A template that
    // fails to load returns earlier, and then neither of them is called.
    struct Closing {
        const std::function<void()> &close;
        ~Closing()
        {
            if (close)
                close();
        }
    } closing{close};
    if (open && !open())
        return;
    m_report->preview(parent ? parent : window());
}

QString PrintCommands::templateFilter()
{
    return tr("Шаблон FastReport (*.fr3)");
}

QString PrintCommands::askTemplate(const QString &title)
{
    const QString file = Prompter::current().openFileName(window(), title, templateFilter(), QStringLiteral("fr3"),
                                                          m_report->reportsFolder());
    // Cancel and a name that is not an existing file both give empty text, on which the callers
    // stop.
    if (file.isEmpty() || !QFileInfo(file).isFile())
        return QString();
    return file;
}

void PrintCommands::openTemplate()
{
    m_documentFlag = false;
    const QString file = askTemplate(tr("Відкрити шаблон"));
    if (file.isEmpty())
        return;
    if (m_report->load(file))
        m_report->preview(window());
}

void PrintCommands::editTemplate()
{
    m_documentFlag = false;
    const QString file = askTemplate(tr("Змінити шаблон"));
    if (file.isEmpty())
        return;
    if (!m_report->load(file))
        return;
    ReportEditor editor(*m_report, window());
    editor.exec();
}

void PrintCommands::newTemplate()
{
    m_documentFlag = false;
    // An emptied report has no path, which makes the editor start a new template.
    m_report->clear();
    ReportEditor editor(*m_report, window());
    editor.exec();
}

void PrintCommands::afterPrint()
{
    // Form reports, the tax invoice batch and templates opened by hand print with the flag off, so
    // they leave the invoice unmarked.
    if (!m_documentFlag)
        return;
    try {
        DocumentPrint::markPrinted(m_session.views(), &m_session.audit(), m_report->path());
    } catch (const DbError &e) {
        showError(window(), e);
    }
}
