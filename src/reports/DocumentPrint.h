#pragma once
// Printing of the documents without windows: the template files under their
// fixed names, the template of each print command, the mark and the audit
// entry that an invoice gets once its document reached the printer, the
// services of the current tax invoice, and the rendering of a template for
// one document or period straight into a PDF (the command line).
//
//   const QString file = DocumentPrint::templateFile(DocumentPrint::Document::Agreement, custTypeUser);
//   ...print it...; on Report::printed:
//   DocumentPrint::markPrinted(views, &audit, report.path());

#include <QDate>
#include <QString>
#include <QStringList>

class AuditLog;
class ReportEngine;
class ViewSet;

namespace DocumentPrint {

// The template files of the templates folder.
inline const QString InvoiceFile = QStringLiteral("Счёт.fr3");
inline const QString AgreementLegalFile = QStringLiteral("Договор для юридических лиц.fr3");
inline const QString AgreementPersonFile = QStringLiteral("Договор для физических лиц.fr3");
inline const QString ActFile = QStringLiteral("Акт здачи выполненных работ.fr3");
inline const QString ObjectListFile = QStringLiteral("Список объектов.fr3");
inline const QString SetLegalFile = QStringLiteral("Комплект документов для юридических лиц.fr3");
inline const QString SetPersonFile = QStringLiteral("Комплект документов для физических лиц.fr3");
inline const QString TaxBlankFile = QStringLiteral("Налоговая накладная.fr3");
inline const QString TaxRegisterFile = QStringLiteral("Реестр налоговых накладных.fr3");
inline const QString Form10File = QStringLiteral("Отчёт о денежных поступлениях в разрезе районов.fr3");
inline const QString Form9File = QStringLiteral("Отчёт по форме 9.fr3");
inline const QString Form91File = QStringLiteral("Отчёт по форме 9_1.fr3");
inline const QString SelectionFile = QStringLiteral("Список отобранных записей.fr3");

// All thirteen, in the order above.
QStringList templateFiles();

// The documents of the current invoice, and the tax invoice.
enum class Document { Invoice, Agreement, ObjectList, Act, DocumentSet, TaxBlank };

// The template of a document; the agreement and the set by the customer's
// kind (Cust_TypeUser above 2: a legal person).
QString templateFile(Document document, int custTypeUser = 0);
// The five documents of an invoice: their printing marks the invoice.
bool marksInvoice(Document document);
// The copies a document prints in: 2 for the set, 1 otherwise.
int copiesOf(Document document);

// After an invoice document reached the printer: the current invoice of the
// invoice list gets its printed mark (unless it has it) and the audit log
// its print entry naming the template, both in one transaction. Nothing for
// an empty list. Throws DbError (nothing stored then).
void markPrinted(ViewSet &views, AuditLog *audit, const QString &templatePath);

// The services of the current tax invoice (ftScoreLnk) read afresh, and
// closed again after printing.
void reopenTaxServices(ViewSet &views);
void closeTaxServices(ViewSet &views);

// ---- the command line: hox2 --print TEMPLATE --document KEY --pdf FILE ----------

struct Request {
    QString templateName; // a file name of the templates folder, or a path
    QString document;     // the key of an invoice, tax invoice or form report
    QDate from, to;       // the period of the register or a form report
    QString pdf;
    bool overwrite = false; // an existing PDF file is replaced only when asked
};

// True when the arguments ask for a print without windows.
bool wanted(const QStringList &arguments);
// Reads the arguments; an empty text when they are right, else what is wrong.
QString parse(const QStringList &arguments, Request *request);
// The usage lines.
QString usage();

// Makes the report's datasets stand on the document of the request: the
// invoice (ID_Score) for the invoice documents, the tax invoice with its
// services, the form report (its key, or the newest within the period), or
// the register of the period in the selection dataset. Throws DbError; an
// empty text when done, else what was not found.
QString prepareData(ViewSet &views, const QString &templateFile, const Request &request);

// The whole command: logs in as the workstation's user from the working
// folder (the current one), opens the data, renders the template into the
// PDF. No printed mark, no audit entry. The exit code: 0 done, 1 a
// failure (told on the error output), 2 wrong arguments.
int run(const QStringList &arguments);

} // namespace DocumentPrint
