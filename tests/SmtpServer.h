/*
 * Plays the server's side of an SMTP conversation and records what the client sent, for a test to
 * check afterwards. Each connection gets its own line handler, which answers commands with fixed
 * replies and, after DATA, collects message lines up to the lone dot. The logs, the message and
 * its counter belong to the server, so they run on from one connection to the next. The
 * certificate and key are copied to a socket when it connects, so they must be set before that;
 * makeCertificate can supply both. parts() then cuts the recorded message into decoded pieces.
 */
#pragma once
// A small SMTP server for the tests on loopback, with a certificate and key
// made by openssl, and the parts of the MIME messages it received.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <memory>

namespace {

// The server: answers one conversation at a time, as a mail server would,
// and keeps what it was told.
class SmtpServer : public QTcpServer {
public:
    bool offerStartTls = true;
    // Read at each RCPT, so a test may change it between messages: 550 makes the reply "550 no
    // such user".
    int refuseRecipient = 0; // the code to refuse RCPT with; 0 to accept
    QSslCertificate certificate;
    QSslKey key;

    QStringList commands;   // as received, AUTH's argument included
    // Filled together with commands, so entry i here belongs to command i. EHLO, STARTTLS, EHLO
    // gives false, false, true.
    QList<bool> encrypted;  // whether each command came encrypted
    // Line ends are kept, the closing dot is not.
    QByteArray data;        // the message of the last DATA
    int messages = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        socket->setSocketDescriptor(descriptor);
        socket->setLocalCertificate(certificate);
        socket->setPrivateKey(key);
        // Shared, because the handler lives on after this function returns; one flag per
        // connection, so that two clients cannot mix commands and message text.
        auto inData = std::make_shared<bool>(false);
        connect(socket, &QSslSocket::readyRead, this, [this, socket, inData] {
            // One readyRead may bring several lines or only part of one; a part stays in the
            // buffer until its end arrives.
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                if (*inData) {
                    if (line == ".\r\n") {
                        *inData = false;
                        ++messages;
                        socket->write("250 2.0.0 queued\r\n");
                    } else {
                        // A client doubles a dot at the start of a line, so that it is not taken
                        // for the end of the message; "..a" is stored as ".a".
                        data += line.startsWith("..") ? line.mid(1) : line;
                    }
                    continue;
                }
                const QByteArray cmd = line.trimmed();
                commands << QString::fromLatin1(cmd);
                encrypted << socket->isEncrypted();
                const QByteArray verb = cmd.split(' ').value(0).toUpper();
                if (verb == "EHLO") {
                    socket->write("250-test.local\r\n");
                    // Once encrypted, the next EHLO no longer lists STARTTLS.
                    if (offerStartTls && !socket->isEncrypted())
                        socket->write("250-STARTTLS\r\n");
                    socket->write("250 AUTH PLAIN LOGIN\r\n");
                } else if (verb == "STARTTLS") {
                    socket->write("220 2.0.0 ready\r\n");
                    // The client starts its handshake only after reading the 220 in plain text, so
                    // the reply must leave before the socket switches to TLS.
                    socket->flush();
                    socket->startServerEncryption();
                } else if (verb == "AUTH") {
                    socket->write("235 2.7.0 accepted\r\n");
                } else if (verb == "MAIL") {
                    socket->write("250 2.1.0 ok\r\n");
                } else if (verb == "RCPT") {
                    socket->write(refuseRecipient ? QByteArray::number(refuseRecipient) + " no such user\r\n"
                                                  : QByteArray("250 2.1.5 ok\r\n"));
                } else if (verb == "DATA") {
                    data.clear();
                    *inData = true;
                    socket->write("354 go on\r\n");
                } else if (verb == "QUIT") {
                    socket->write("221 bye\r\n");
                    socket->disconnectFromHost();
                } else {
                    socket->write("500 what\r\n");
                }
            }
        });
        socket->write("220 test.local ESMTP\r\n");
    }
};

// The parts of a MIME message: headers and the decoded body of each.
struct Part {
    QByteArray headers;
    QByteArray body;
};
QList<Part> parts(const QByteArray &message)
{
    const QRegularExpression b(QStringLiteral("boundary=\"([^\"]+)\""));
    const QString boundary = b.match(QString::fromLatin1(message)).captured(1);
    QList<Part> out;
    const QList<QByteArray> chunks = message.split('\n');
    QByteArray all = message;
    const QByteArray sep = "--" + boundary.toLatin1();
    // Each piece lies between two separators: "--b A --b B --b--" gives A and B. The closing
    // separator only ends the last piece, and the text before the first one is dropped.
    const QList<QByteArray> pieces = [&] {
        QList<QByteArray> p;
        qsizetype at = all.indexOf(sep);
        while (at >= 0) {
            const qsizetype next = all.indexOf(sep, at + sep.size());
            if (next < 0)
                break;
            p << all.mid(at + sep.size(), next - at - sep.size());
            at = next;
        }
        return p;
    }();
    for (const QByteArray &piece : pieces) {
        const qsizetype split = piece.indexOf("\r\n\r\n");
        // Each body is decoded as base64 whatever its headers say; the line breaks go first.
        out << Part{piece.left(split), QByteArray::fromBase64(piece.mid(split + 4).replace("\r\n", ""))};
    }
    Q_UNUSED(chunks);
    return out;
}

// A certificate for 127.0.0.1 and its key, made in `folder`; false when
// openssl is missing or failed.
[[maybe_unused]] bool makeCertificate(const QString &folder, QSslCertificate *certificate, QSslKey *key)
{
    const QString k = QDir(folder).filePath(QStringLiteral("key.pem")), c = QDir(folder).filePath(QStringLiteral("cert.pem"));
    QProcess openssl;
    // With -nodes the key is written without a passphrase, so QSslKey can read it unaided. The
    // address also goes into subjectAltName, where TLS clients look for it.
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                   QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                   QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1"),
                   QStringLiteral("-keyout"), k, QStringLiteral("-out"), c});
    if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
        return false;
    QFile kf(k), cf(c);
    if (!kf.open(QIODevice::ReadOnly) || !cf.open(QIODevice::ReadOnly))
        return false;
    *key = QSslKey(kf.readAll(), QSsl::Rsa);
    *certificate = QSslCertificate(cf.readAll());
    return !certificate->isNull() && !key->isNull();
}

} // namespace
