/*
 * Turns the current row of a list, QbTaxBlank for a tax invoice and QbScore for the other kinds,
 * into an e-mailed PDF. draft() gathers the row's fields, the customer's address and the letter;
 * renderPdf() runs the report template; send() passes a finished message to the mail layer and, on
 * success, has logSent() record it. No state is kept here between calls: draft(), renderPdf() and
 * logSent() look up the current row anew, so the list must stay on the same row from drafting to
 * logging.
 */
#include "DocumentMail.h"

#include "app/AuditLog.h"
#include "base/Folders.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/Views.h"
#include "reports/ReportStream.h"
#include "reports/ReportLayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace DocumentMail {

using DocumentPrint::Document;

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DocumentMail", text);
}

bool isTaxBlank(Document d)
{
    return d == Document::TaxBlank;
}

// The result can be null, so callers test it before use.
DataView *listOf(const ViewSet &views, Document d)
{
    return views.view(isTaxBlank(d) ? QStringLiteral("QbTaxBlank") : QStringLiteral("QbScore"));
}

// A file name of the document: what the number holds, without characters
// that file systems refuse.
QString fileName(const QString &title, const QString &number)
{
    QString n = number;
    // A whole run of refused characters or whitespace becomes a single dash: "101/1 3" turns into
    // "101-1-3", and with the title "Рахунок" the file is "Рахунок 101-1-3.pdf".
    n.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\s]+")), QStringLiteral("-"));
    return (n.isEmpty() ? title : title + u' ' + n) + QStringLiteral(".pdf");
}

} // namespace

QList<Document> documents()
{
    // ObjectList is left out, so the window has no item for it, although title() and letterName()
    // still answer for it.
    return {Document::Invoice, Document::Agreement, Document::Act, Document::DocumentSet, Document::TaxBlank};
}

QString title(Document d)
{
    switch (d) {
    case Document::Invoice: return tr("Рахунок");
    case Document::Agreement: return tr("Договір");
    case Document::ObjectList: return tr("Додаток з переліком об'єктів");
    case Document::Act: return tr("Акт здачі-приймання робіт");
    case Document::DocumentSet: return tr("Комплект документів");
    case Document::TaxBlank: return tr("Податкова накладна");
    }
    return QString();
}

// Unlike title(), these names are not translated: they locate the letter's text file and go into
// the audit note, so they must not vary with the interface language.
QString letterName(Document d)
{
    switch (d) {
    case Document::Invoice: return QStringLiteral("Рахунок");
    case Document::Agreement: return QStringLiteral("Договір");
    case Document::ObjectList: return QStringLiteral("Додаток");
    case Document::Act: return QStringLiteral("Акт");
    case Document::DocumentSet: return QStringLiteral("Комплект");
    case Document::TaxBlank: return QStringLiteral("Податкова накладна");
    }
    return QString();
}

Draft draft(const ViewSet &views, Document document, const QString &reportsFolder)
{
    Draft d;
    DataView *list = listOf(views, document);
    // An open list can still have no current row; without this test the values below would be read
    // from nowhere.
    if (!list || !list->isOpen() || list->currentRow() < 0) {
        d.error = isTaxBlank(document) ? tr("Оберіть податкову накладну, яку надіслати.")
                                       : tr("Оберіть рахунок, документ якого надіслати.");
        return d;
    }
    const QStringList names = isTaxBlank(document)
        ? QStringList{QStringLiteral("Number"), QStringLiteral("DatePrint"), QStringLiteral("Cust_Name"), QStringLiteral("Summ")}
        : QStringList{QStringLiteral("Score_Num"), QStringLiteral("Score_Date"), QStringLiteral("Agreement_Num"),
                      QStringLiteral("Agreement_Date"), QStringLiteral("Akt_Num"), QStringLiteral("Akt_Date"),
                      QStringLiteral("Cust_Name"), QStringLiteral("Sum_Full"), QStringLiteral("Barcode")};
    // A field the view lacks is skipped rather than reported, so a missing number field simply
    // leaves d.number empty further down.
    for (const QString &n : names)
        if (list->hasField(n))
            d.fields.insert(n, list->value(n));
    d.id = list->value(isTaxBlank(document) ? QStringLiteral("ID_TaxBlank") : QStringLiteral("ID_Score"));
    d.kind = isTaxBlank(document) ? AuditLog::taxBlank() : AuditLog::score();
    d.number = d.fields.value(isTaxBlank(document) ? QStringLiteral("Number") : QStringLiteral("Score_Num")).toString();
    d.customer = list->value(QStringLiteral("Cust_Name")).toString();
    d.fields.insert(QStringLiteral("Document"), title(document));
    // The customer's address: the firm's or the person's.
    const bool firm = list->value(QStringLiteral("Cust_TypeUser")).toInt() > 2;
    // A Cust_TypeUser of 3 or more reads Cust_Firm and the Firm table; 2 or less, or a null that
    // toInt() turns into 0, reads Cust_People and the People table.
    const QVariant who = list->value(firm ? QStringLiteral("Cust_Firm") : QStringLiteral("Cust_People"));
    if (!who.isNull()) {
        const QString sql = firm ? QStringLiteral("SELECT EMail FROM Firm WHERE ID_Firm = ?")
                                 : QStringLiteral("SELECT EMail FROM People WHERE ID_People = ?");
        // The address is a convenience: when the query fails, d.to stays empty and the draft is
        // still usable, because the clerk can type one.
        try {
            const QList<QSqlRecord> r = readRecords(views.database(ViewSet::Link::OleDb), views.server().translate(sql), {who});
            if (!r.isEmpty())
                d.to = r.first().value(0).toString().trimmed();
        } catch (const DbError &) {
        }
    }
    // Mail::letter() takes a folder and a name, so without a given folder the letter's file is
    // located first and only its directory is kept.
    const QString letters = reportsFolder.isEmpty()
        ? QFileInfo(Folders::templateFile(QStringLiteral("Mail/") + letterName(document) + QStringLiteral(".txt"))).absolutePath()
        : reportsFolder + QStringLiteral("/Mail");
    // The fields must be complete by now, "Document" included, since the letter is filled from
    // them.
    d.letter = Mail::letter(letters, letterName(document), d.fields);
    d.attachmentName = fileName(title(document), d.number);
    return d;
}

QByteArray renderPdf(ViewSet &views, Document document, const QString &reportsFolder, QString *error)
{
    DataView *list = listOf(views, document);
    // Without a current row the kind is 0, for which templateFile() picks the person's variant. A
    // tax invoice has one template whatever the customer, so 0 serves there too.
    const int custKind = list && list->isOpen() && list->currentRow() >= 0 && !isTaxBlank(document)
        ? list->value(QStringLiteral("Cust_TypeUser")).toInt()
        : 0;
    const QString name = DocumentPrint::templateFile(document, custKind);
    const QString path = reportsFolder.isEmpty() ? Folders::templateFile(name) : reportsFolder + u'/' + name;
    if (!QFileInfo::exists(path)) {
        *error = tr("Немає шаблону %1.").arg(QFileInfo(path).fileName());
        return {};
    }
    // Closes the tax services view on every way out, early returns and exceptions included. The
    // engine lives inside the try block below, so it is gone before the view is closed.
    struct Close {
        ViewSet &views;
        bool tax;
        ~Close()
        {
            if (tax)
                DocumentPrint::closeTaxServices(views);
        }
    } close{views, isTaxBlank(document)};
    // The folder and the PDF in it are deleted on return, which is why the result is handed back
    // as bytes and not as a path.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
    try {
        // The template's service rows are fetched anew before the engine runs.
        if (isTaxBlank(document))
            DocumentPrint::reopenTaxServices(views);
        ReportEngine engine;
        engine.setViews(&views);
        engine.load(path);
        if (!report::streamPdf(engine, pdf)) {
            *error = tr("Не вдалося записати документ у PDF.");
            return {};
        }
    } catch (const ReportError &e) {
        *error = e.message();
        return {};
    } catch (const DbError &) {
        *error = tr("Не вдалося прочитати документ: сервер бази даних не виконав запит.");
        return {};
    }
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = tr("Не вдалося записати документ у PDF.");
        return {};
    }
    return f.readAll();
}

void logSent(ViewSet &views, AuditLog *audit, Document document, const Draft &draft, const QString &to)
{
    if (!audit)
        return;
    DataView *list = listOf(views, document);
    const QString date = list && list->isOpen() && list->currentRow() >= 0
        ? list->displayText(isTaxBlank(document) ? QStringLiteral("DatePrint") : QStringLiteral("Score_Date"))
        : QString();
    // With no list to name its database, the entry goes through the OleDb link instead; the date
    // is then empty, but id and number still come from the draft.
    audit->LogEdit(list ? views.databaseOf(list) : views.database(ViewSet::Link::OleDb), AuditLog::Sent, draft.kind,
                   draft.id, AuditLog::joinNote({draft.number, date, to, letterName(document)}));
}

Mail::Result send(ViewSet &views, AuditLog *audit, Document document, const Draft &draft, const Mail::Message &message,
                  const Mail::Settings &settings, const QString &password, const QList<QSslCertificate> &trusted,
                  int timeoutMs)
{
    const Mail::Result r = Mail::send(settings, password, message, trusted, timeoutMs);
    // Only an accepted message is logged, and with message.to rather than draft.to, as the clerk
    // may have changed the address.
    if (r.ok)
        logSent(views, audit, document, draft, message.to);
    return r;
}

} // namespace DocumentMail
