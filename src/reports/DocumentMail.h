#pragma once
// A document sent by e-mail: the current invoice's document (or the current
// tax invoice) rendered from its template into a PDF, addressed to the
// customer's e-mail, with the subject and text of the kind's letter
// template (Reports/Mail/<kind>.txt), delivered through the workstation's
// mail settings, and the sending written to the audit log. No widgets.

#include "app/Mail.h"
#include "reports/DocumentPrint.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

class AuditLog;
class QSslCertificate;
class ViewSet;

namespace DocumentMail {

// The kinds that can be sent, in the order the window offers them.
QList<DocumentPrint::Document> documents();
// "Рахунок", "Договір", ...
QString title(DocumentPrint::Document document);
// The letter template's name: "Рахунок", ... (Reports/Mail/Рахунок.txt).
QString letterName(DocumentPrint::Document document);

// What the window offers for the current document: the address, the
// letter, the attachment's name. `error` names what is missing (no current
// document).
struct Draft {
    QVariant id;            // of the invoice or the tax invoice
    QString kind;           // AuditLog::score() or taxBlank()
    QString number;
    QString to;             // the customer's e-mail, empty when none is kept
    QString customer;
    QVariantMap fields;     // what the letter's [places] take
    Mail::Letter letter;
    QString attachmentName; // "Рахунок 101-1-3.pdf"
    QString error;
};
// `reportsFolder` empty: the templates where the program finds them (the
// working folder's, then the installation's).
Draft draft(const ViewSet &views, DocumentPrint::Document document, const QString &reportsFolder = QString());

// The document as PDF bytes; empty with `error` set when the template could
// not be run.
QByteArray renderPdf(ViewSet &views, DocumentPrint::Document document, const QString &reportsFolder, QString *error);

// Sends the rendered document and, once the server took it, writes the
// audit entry ("отправка", naming the address and the template).
Mail::Result send(ViewSet &views, AuditLog *audit, DocumentPrint::Document document, const Draft &draft,
                  const Mail::Message &message, const Mail::Settings &settings, const QString &password,
                  const QList<QSslCertificate> &trusted = {}, int timeoutMs = 30000);

// Writes the audit entry of a document handed over for sending.
void logSent(ViewSet &views, AuditLog *audit, DocumentPrint::Document document, const Draft &draft, const QString &to);

} // namespace DocumentMail
