#pragma once
// Documents sent by e-mail: the workstation's mail settings (the password in
// the credential store, never in a file), the message with its attachments
// composed as MIME, and its delivery through an SMTP server: over TLS from
// the start, or after STARTTLS; a password is never sent over a connection
// that is not encrypted. The subject and text of each kind of document come
// from a template with [field] places. No widgets.

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

class QSslCertificate;

namespace Mail {

enum class Security { None = 0, StartTls = 1, Tls = 2 };

struct Settings {
    QString host;
    int port = 587;
    Security security = Security::StartTls;
    QString user;       // empty: the server takes mail without a login
    QString from;       // the sender's address
    QString fromName;
    bool desktopClient = false; // hand the message to the desktop's mail program
};

// The settings kept on this workstation, and their keeping.
Settings load();
void save(const Settings &settings);
// The password of the settings' login in the credential store.
std::optional<QString> password(const Settings &settings);
bool setPassword(const Settings &settings, const QString &password);

// An address of the form local@domain, without spaces, brackets or line
// breaks.
bool validAddress(const QString &address);

struct Attachment {
    QString name;
    QByteArray data;
    QString type = QStringLiteral("application/pdf");
};
struct Message {
    QString to;
    QString subject;
    QString body;
    QList<Attachment> attachments;
};

// The message as it goes over the wire: headers (non-ASCII words encoded),
// the text in UTF-8 and the attachments in base64, lines ending in CRLF.
QByteArray compose(const Settings &settings, const Message &message, const QDateTime &date);

struct Result {
    bool ok = false;
    QString error; // what went wrong, in the user's words
};

// Delivers the message, waiting for the server with the event loop running
// (at most `timeoutMs`). `trusted` adds certificate authorities to the
// system's (a server of the office with its own certificate).
Result send(const Settings &settings, const QString &password, const Message &message,
            const QList<QSslCertificate> &trusted = {}, int timeoutMs = 30000);

// The subject and text of a kind of document: the template file
// "<folder>/<kind>.txt", its first line "Тема: ..." and the rest the text,
// each [Field] replaced by the value under that name (missing: empty). A
// missing file gives a plain subject and text.
struct Letter {
    QString subject;
    QString body;
};
Letter letter(const QString &folder, const QString &kind, const QVariantMap &fields);
// Fills the [Field] places of a text.
QString fill(const QString &text, const QVariantMap &fields);

// Hands the message to the desktop's mail program (xdg-email with the
// attachment files); false when there is none.
bool openInDesktopClient(const Message &message, const QStringList &attachmentFiles);

} // namespace Mail
