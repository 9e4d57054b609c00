/*
 * Builds a MIME message and delivers it to an SMTP server over a QSslSocket, and keeps the mail
 * settings and the password between runs. send() checks the settings and addresses, composes the
 * message and hands it to a Session, which serves one delivery. The Session is a state machine:
 * readLines() passes the code of each complete answer to reply(), which checks it against the
 * current step and sends the next command, while run() waits in a local event loop until fail() or
 * finish() settles the result. letter() and fill() make the subject and text from a template;
 * openInDesktopClient() goes round SMTP altogether.
 */
#include "Mail.h"

#include "base/CredentialStore.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QSslError>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QHostInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace Mail {

namespace {

// Why a certificate was not trusted, in the program's words.
QString certificateFault(const QSslError &e)
{
    // Related codes share one text; any other code goes into the text as its number, so that the
    // cause can still be looked up.
    switch (e.error()) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
        return QCoreApplication::translate("Mail", "сертифікат підписано ним самим, йому не довіряє цей комп'ютер");
    case QSslError::CertificateExpired:
        return QCoreApplication::translate("Mail", "строк дії сертифіката минув");
    case QSslError::CertificateNotYetValid:
        return QCoreApplication::translate("Mail", "строк дії сертифіката ще не почався");
    case QSslError::HostNameMismatch:
        return QCoreApplication::translate("Mail", "сертифікат видано іншому серверу");
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
        return QCoreApplication::translate("Mail", "сертифікат видав центр, якому не довіряє цей комп'ютер");
    case QSslError::CertificateRevoked:
        return QCoreApplication::translate("Mail", "сертифікат відкликано");
    default:
        return QCoreApplication::translate("Mail", "сертифікат недійсний (код %1)").arg(int(e.error()));
    }
}

// Session is no QObject and has no tr() of its own, so its calls, like those of the free
// functions, come here and share the context "Mail".
QString tr(const char *text)
{
    return QCoreApplication::translate("Mail", text);
}

const QString kKey = QStringLiteral("\\SOFTWARE\\Hox2\\Mail");

QString read(const char *name, const QString &def = QString())
{
    return DaxFunctions::RegReadString(DaxFunctions::RegRoot::CurrentUser, kKey, QString::fromLatin1(name), def);
}

void write(const char *name, const QString &value)
{
    DaxFunctions::RegWriteString(DaxFunctions::RegRoot::CurrentUser, kKey, QString::fromLatin1(name), value);
}

// Login and server together name the password: user "a" on host "b" gives "smtp:a@b". After a
// change of either one the password is looked up under another key and has to be set again.
QString credentialKey(const Settings &s)
{
    return QStringLiteral("smtp:%1@%2").arg(s.user, s.host);
}

// A header text: ASCII as it is, anything else as an encoded word; line
// breaks never pass into a header.
QByteArray headerText(const QString &text)
{
    QString t = text;
    // Comes before the ASCII test, because a line break left in the text would end the header and
    // start another one. A whole run becomes one blank: "a", CR, LF, tab, "b" gives "a b".
    t.replace(QRegularExpression(QStringLiteral("[\\r\\n\\t]+")), QStringLiteral(" "));
    // Other control characters, below 0x20, count as not ASCII and so are encoded instead of being
    // sent bare.
    bool ascii = true;
    for (QChar c : t)
        ascii = ascii && c.unicode() >= 0x20 && c.unicode() < 0x7f;
    if (ascii)
        return t.toLatin1();
    // Encoded words of at most 45 bytes of UTF-8 each, cut between characters.
    QByteArray out;
    QString rest = t;
    // 45 bytes make 60 characters of base64, and with the 12 around them a word has 72, within the
    // 75 allowed for an encoded word. Thirty Cyrillic letters of 2 bytes give two words, of 22
    // letters (44 bytes) and 8. One character never exceeds 4 bytes, so each pass takes at least
    // one and the loop ends.
    while (!rest.isEmpty()) {
        int n = 0;
        QByteArray chunk;
        while (n < rest.size()) {
            // A surrogate pair is one character in two QChars; cut apart, neither half could be
            // written as UTF-8.
            const int step = rest.at(n).isHighSurrogate() && n + 1 < rest.size() ? 2 : 1;
            const QByteArray next = rest.mid(n, step).toUtf8();
            if (chunk.size() + next.size() > 45)
                break;
            chunk += next;
            n += step;
        }
        // The line break with a blank continues the header on the next line. Mail readers drop the
        // white space between two encoded words, so the text joins without a gap.
        if (!out.isEmpty())
            out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        rest = rest.mid(n);
    }
    return out;
}

// 76 characters is the longest base64 line that MIME allows: 60 bytes, 80 characters of base64,
// give lines of 76 and 4. Empty data gives no line.
QByteArray wrapped(const QByteArray &base64)
{
    QByteArray out;
    for (qsizetype i = 0; i < base64.size(); i += 76)
        out += base64.mid(i, 76) + "\r\n";
    return out;
}

// The text with CRLF line ends and dots at line starts doubled, for DATA.
QByteArray dotStuffed(const QByteArray &message)
{
    QByteArray out;
    out.reserve(message.size() + 64);
    const QList<QByteArray> lines = message.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QByteArray line = lines.at(i);
        // The CR goes first, because CRLF is added to each line below and a CR kept here would be
        // doubled.
        if (line.endsWith('\r'))
            line.chop(1);
        // A text that ends in a line break splits into one more, empty item, which would add a
        // blank line. So ".a" with a line break becomes "..a" with CRLF and nothing after it.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        // A line of a single dot ends the message in SMTP; the server takes the added dot off
        // again.
        if (line.startsWith('.'))
            out += '.';
        out += line + "\r\n";
    }
    return out;
}

// One conversation with the server.
class Session {
public:
    // Only prepares the TLS configuration; the connection begins in run(). The session holds its
    // own copies of the settings, password and message.
    Session(const Settings &s, const QString &password, const QByteArray &data, const QString &to,
            const QList<QSslCertificate> &trusted)
        : m_s(s), m_password(password), m_data(data), m_to(to)
    {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        if (!trusted.isEmpty()) {
            QList<QSslCertificate> cas = conf.caCertificates();
            // Added to the default authorities, not put in their place, so a server with an
            // ordinary certificate still passes.
            cas += trusted;
            conf.setCaCertificates(cas);
        }
        conf.setProtocol(QSsl::SecureProtocols);
        m_socket.setSslConfiguration(conf);
        m_socket.setPeerVerifyName(s.host);
    }

    // For one call only: m_done and m_step are not set back, so another message needs a new
    // Session. The connections have the local loop as their context and end with it when run()
    // returns.
    Result run(int timeoutMs)
    {
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
            fail(tr("Сервер пошти %1 не відповів вчасно.").arg(m_s.host));
        });
        QObject::connect(&m_socket, &QSslSocket::readyRead, &loop, [this] { readLines(); });
        QObject::connect(&m_socket, &QSslSocket::encrypted, &loop, [this] {
            // With TLS from the start this signal comes while the greeting is awaited, and nothing
            // is sent, since the server speaks first. After STARTTLS the client has to greet
            // again, as the conversation starts afresh once encrypted.
            if (m_step == Step::StartTls) {
                m_step = Step::SecondHello;
                hello();
            }
        });
        QObject::connect(&m_socket, &QSslSocket::sslErrors, &loop, [this](const QList<QSslError> &errors) {
            // Only the first error is named. The errors are not ignored, so the handshake breaks
            // off; the socket error that follows finds m_done set and cannot replace this text.
            fail(tr("Сертифікат сервера пошти %1 не пройшов перевірку: %2")
                     .arg(m_s.host, errors.isEmpty() ? tr("причину не названо") : certificateFault(errors.first())));
        });
        QObject::connect(&m_socket, &QSslSocket::errorOccurred, &loop, [this](QAbstractSocket::SocketError e) {
            if (m_done)
                return;
            if (e == QAbstractSocket::RemoteHostClosedError && m_step == Step::Quit) {
                finish();
                return;
            }
            fail(e == QAbstractSocket::HostNotFoundError
                     ? tr("Сервер пошти %1 не знайдено.").arg(m_s.host)
                     : e == QAbstractSocket::ConnectionRefusedError
                     ? tr("Сервер пошти %1 не приймає з'єднань на порту %2.").arg(m_s.host).arg(m_s.port)
                     : tr("З'єднання з сервером пошти %1 перервано.").arg(m_s.host));
        });
        m_finished = [&loop] { loop.quit(); };
        // One timer covers the whole conversation, not each answer.
        timer.start(timeoutMs);
        if (m_s.security == Security::Tls)
            m_socket.connectToHostEncrypted(m_s.host, quint16(m_s.port));
        else
            m_socket.connectToHost(m_s.host, quint16(m_s.port));
        // A connection attempt can fail before the loop runs. A quit() given then is lost, and the
        // timer's fail() would return at once because m_done is set, so entering the loop would
        // wait forever.
        if (!m_done)
            loop.exec();
        m_socket.abort();
        return m_result;
    }

private:
    // The step names the answer being waited for. StartTls covers both the server's 220 and the
    // handshake after it.
    enum class Step { Greeting, Hello, StartTls, SecondHello, Auth, From, To, Data, Body, Quit };

    // The first outcome wins, here and in finish(): later errors, timeouts or answers change
    // nothing once m_done is set.
    void fail(const QString &text)
    {
        if (m_done)
            return;
        m_done = true;
        m_result.ok = false;
        m_result.error = text;
        if (m_finished)
            m_finished();
    }
    void finish()
    {
        if (m_done)
            return;
        m_done = true;
        m_result.ok = true;
        if (m_finished)
            m_finished();
    }
    void sendLine(const QByteArray &line) { m_socket.write(line + "\r\n"); }
    // A computer name that is empty or has other characters, such as an underscore or Cyrillic, is
    // replaced by "localhost", since EHLO expects a plain host name.
    void hello()
    {
        const QString name = QHostInfo::localHostName();
        static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9.-]+$"));
        sendLine("EHLO " + (plain.match(name).hasMatch() ? name.toLatin1() : QByteArray("localhost")));
        // What the server offered before encryption does not count after it, so each greeting
        // collects its list anew.
        m_capabilities.clear();
    }
    // Login, sender and recipient have their own words; a refusal at any other step, even at the
    // greeting, is reported as one of the letter.
    void refused(int code)
    {
        const QString step = m_step == Step::Auth ? tr("вхід (перевірте користувача і пароль)")
            : m_step == Step::To                  ? tr("адресу одержувача %1").arg(m_to)
            : m_step == Step::From                ? tr("адресу відправника %1").arg(m_s.from)
                                                  : tr("лист");
        fail(tr("Сервер пошти %1 не прийняв %2 (код %3).").arg(m_s.host, step).arg(code));
    }

    void readLines()
    {
        // One signal can bring half a line or several lines. An incomplete line stays in the
        // socket's buffer until the next signal, and m_done stops the reading once reply() has
        // settled the result.
        while (!m_done && m_socket.canReadLine()) {
            const QByteArray line = m_socket.readLine().trimmed();
            if (line.size() < 3)
                continue;
            const int code = line.left(3).toInt();
            // A hyphen after the code means that more lines follow: "250-SIZE" is only collected,
            // "250 HELP" ends the answer and leads to reply(250). A code that is no number reads
            // as 0, which no step accepts.
            const bool more = line.size() > 3 && line.at(3) == '-';
            // Dropping the code and its separator turns "250-STARTTLS" into "STARTTLS", which
            // reply() compares as a whole entry.
            if (m_step == Step::Hello || m_step == Step::SecondHello)
                m_capabilities << QString::fromLatin1(line.mid(4)).toUpper();
            if (more)
                continue;
            reply(code);
        }
    }

    // Takes the code of a finished answer, and either ends the delivery or sets the next step and
    // sends its command. StartTls and SecondHello occur only with Security::StartTls, and Auth
    // only with a user.
    void reply(int code)
    {
        switch (m_step) {
        case Step::Greeting:
            if (code != 220)
                return refused(code);
            m_step = Step::Hello;
            hello();
            return;
        case Step::Hello:
        case Step::SecondHello: {
            if (code != 250)
                return refused(code);
            // Only the first greeting leads to STARTTLS; the second goes on to the login or the
            // sender. When the server does not offer it, the delivery ends instead of going on
            // unencrypted.
            if (m_step == Step::Hello && m_s.security == Security::StartTls) {
                if (!m_capabilities.contains(QStringLiteral("STARTTLS")))
                    return fail(tr("Сервер пошти %1 не підтримує шифрування STARTTLS; лист не надіслано.").arg(m_s.host));
                m_step = Step::StartTls;
                sendLine("STARTTLS");
                return;
            }
            if (!m_s.user.isEmpty()) {
                // Asks the socket, not the setting, so the login is not reached unencrypted
                // whichever mode was chosen. With Security::None a user name therefore ends the
                // delivery here, while mail without a login goes on.
                if (!m_socket.isEncrypted())
                    return fail(tr("З'єднання з сервером пошти %1 не зашифроване: пароль не передається. Оберіть "
                                   "STARTTLS або TLS у налаштуваннях пошти.")
                                    .arg(m_s.host));
                m_step = Step::Auth;
                // PLAIN takes an empty identity, the user and the password, separated by zero
                // bytes: user "a" with password "b" is sent as "AGEAYg==".
                sendLine("AUTH PLAIN " + (QByteArray(1, '\0') + m_s.user.toUtf8() + QByteArray(1, '\0') + m_password.toUtf8()).toBase64());
                return;
            }
            m_step = Step::From;
            sendLine("MAIL FROM:<" + m_s.from.toUtf8() + ">");
            return;
        }
        case Step::StartTls:
            if (code != 220)
                return refused(code);
            // The step stays StartTls during the handshake; the encrypted signal connected in
            // run() moves it on and sends the second EHLO.
            m_socket.startClientEncryption();
            return;
        case Step::Auth:
            if (code != 235)
                return refused(code);
            m_step = Step::From;
            sendLine("MAIL FROM:<" + m_s.from.toUtf8() + ">");
            return;
        case Step::From:
            if (code != 250)
                return refused(code);
            m_step = Step::To;
            sendLine("RCPT TO:<" + m_to.toUtf8() + ">");
            return;
        case Step::To:
            // 251 also accepts the recipient: the server will forward the message.
            if (code != 250 && code != 251)
                return refused(code);
            m_step = Step::Data;
            sendLine("DATA");
            return;
        case Step::Data:
            if (code != 354)
                return refused(code);
            m_step = Step::Body;
            // The stuffed text ends in CRLF, so the dot sent next stands on a line of its own and
            // ends the message.
            m_socket.write(dotStuffed(m_data));
            sendLine(".");
            return;
        case Step::Body:
            if (code != 250)
                return refused(code);
            m_step = Step::Quit;
            sendLine("QUIT");
            // Delivered: the answer to QUIT does not matter.
            finish();
            return;
        case Step::Quit:
            finish();
            return;
        }
    }

    Settings m_s;
    QString m_password;
    QByteArray m_data;
    QString m_to;
    QSslSocket m_socket;
    Step m_step = Step::Greeting;
    QStringList m_capabilities;
    bool m_done = false;
    Result m_result;
    // Quits the local loop of run() and refers to it, so it may be called only while run() is
    // active; empty before that, hence the tests in fail() and finish().
    std::function<void()> m_finished;
};

} // namespace

Settings load()
{
    Settings s;
    s.host = read("Host").trimmed();
    bool ok = false;
    const int port = read("Port").toInt(&ok);
    // A port that is missing, no number or outside 1 to 65535 leaves the default of Settings.
    if (ok && port > 0 && port < 65536)
        s.port = port;
    const int security = read("Security", QStringLiteral("1")).toInt(&ok);
    // The range is checked before the cast, so a stored "3" or "x" gives STARTTLS and not an
    // unencrypted connection.
    s.security = ok && security >= 0 && security <= 2 ? Security(security) : Security::StartTls;
    s.user = read("User").trimmed();
    s.from = read("From").trimmed();
    s.fromName = read("FromName").trimmed();
    s.desktopClient = read("DesktopClient") == QLatin1String("1");
    return s;
}

// The password is not among these values; setPassword() keeps it. Security is stored as the number
// of its enumerator, so changing those numbers would change the meaning of settings already saved.
void save(const Settings &s)
{
    write("Host", s.host.trimmed());
    write("Port", QString::number(s.port));
    write("Security", QString::number(int(s.security)));
    write("User", s.user.trimmed());
    write("From", s.from.trimmed());
    write("FromName", s.fromName.trimmed());
    write("DesktopClient", s.desktopClient ? QStringLiteral("1") : QStringLiteral("0"));
}

std::optional<QString> password(const Settings &s)
{
    return CredentialStore().read(credentialKey(s));
}

bool setPassword(const Settings &s, const QString &password)
{
    return CredentialStore().write(credentialKey(s), password);
}

bool validAddress(const QString &address)
{
    static const QRegularExpression re(QStringLiteral("^[^\\s@<>()\\[\\],;:\"]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?"
                                                      "(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)+$"));
    return address.size() <= 254 && re.match(address).hasMatch();
}

QByteArray compose(const Settings &s, const Message &m, const QDateTime &date)
{
    // An underscore does not occur in base64, and the text and attachments are all in base64, so
    // the boundary cannot turn up inside a part.
    const QByteArray boundary = "=_hox2_" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray out;
    const QByteArray from = s.fromName.isEmpty() ? "<" + s.from.toLatin1() + ">"
                                                 : headerText(s.fromName) + " <" + s.from.toLatin1() + ">";
    out += "From: " + from + "\r\n";
    out += "To: <" + m.to.toLatin1() + ">\r\n";
    out += "Subject: " + headerText(m.subject) + "\r\n";
    // The C locale gives the English day and month names that mail requires, whatever the user's
    // language. The time is turned to UTC to agree with the fixed "+0000": 14:00 at three hours
    // ahead is written as 11:00.
    out += "Date: " + QLocale::c().toString(date.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss")).toLatin1() + " +0000\r\n";
    const QString domain = s.from.section(u'@', 1);
    out += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::Id128) + "@" + domain.toLatin1() + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    out += "--" + boundary + "\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    QString body = m.body;
    // Existing CRLF becomes LF first; otherwise its LF would be replaced too and leave two CRs.
    // Both kinds of line end come out as CRLF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    out += wrapped(body.toUtf8().toBase64());
    for (const Attachment &a : m.attachments) {
        const QByteArray name = headerText(a.name);
        out += "--" + boundary + "\r\n";
        out += "Content-Type: " + a.type.toLatin1() + "; name=\"" + name + "\"\r\n";
        out += "Content-Transfer-Encoding: base64\r\n";
        out += "Content-Disposition: attachment; filename=\"" + name + "\"\r\n\r\n";
        out += wrapped(a.data.toBase64());
    }
    // The two hyphens after the boundary mark the end of the last part.
    out += "--" + boundary + "--\r\n";
    return out;
}

// The checks come before any connection, and each failure returns a Result with ok false and a
// text for the user. compose() puts the addresses into the headers as they are, so they have to be
// checked here first.
Result send(const Settings &settings, const QString &password, const Message &message,
            const QList<QSslCertificate> &trusted, int timeoutMs)
{
    Result r;
    if (settings.host.isEmpty()) {
        r.error = tr("Не вказано сервер пошти: заповніть налаштування електронної пошти.");
        return r;
    }
    if (!validAddress(settings.from)) {
        r.error = tr("Адреса відправника \"%1\" не є адресою електронної пошти.").arg(settings.from);
        return r;
    }
    if (!validAddress(message.to)) {
        r.error = tr("Адреса одержувача \"%1\" не є адресою електронної пошти.").arg(message.to);
        return r;
    }
    if (!QSslSocket::supportsSsl() && settings.security != Security::None) {
        r.error = tr("Шифрування з'єднань недоступне на цьому комп'ютері: лист не надіслано.");
        return r;
    }
    Session session(settings, password, compose(settings, message, QDateTime::currentDateTime()), message.to, trusted);
    return session.run(timeoutMs);
}

// Copies the text between places and puts the values in. The values are not searched again, so a
// "[Name]" inside a value stays as it is.
QString fill(const QString &text, const QVariantMap &fields)
{
    static const QRegularExpression place(QStringLiteral("\\[([A-Za-z_][A-Za-z0-9_]*)\\]"));
    QString out;
    qsizetype at = 0;
    for (auto it = place.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        QVariant v;
        // QVariantMap finds keys by exact case, so the whole map is compared. Of keys that differ
        // only in case the last in map order wins; with no match the value stays invalid and gives
        // an empty text.
        for (auto f = fields.constBegin(); f != fields.constEnd(); ++f)
            if (f.key().compare(m.captured(1), Qt::CaseInsensitive) == 0)
                v = f.value();
        // Dates lose their time of day, and a double gets two decimals, so 12.5 becomes "12.50";
        // an integer is written without decimals.
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            out += v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        else if (v.typeId() == QMetaType::Double)
            out += QString::number(v.toDouble(), 'f', 2);
        else
            out += v.toString();
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

Letter letter(const QString &folder, const QString &kind, const QVariantMap &fields)
{
    Letter l;
    QFile file(folder + u'/' + kind + QStringLiteral(".txt"));
    QString text;
    // A template of 64 KB or more is treated like a missing or empty one and gives the default
    // letter.
    if (file.open(QIODevice::ReadOnly) && file.size() < 64 * 1024)
        text = QString::fromUtf8(file.readAll());
    if (text.isEmpty())
        text = tr("Тема: %1\nДобрий день!\n\nНадсилаємо документ у вкладенні.\n").arg(kind);
    QString first = text.section(u'\n', 0, 0).trimmed();
    QString rest = text.section(u'\n', 1);
    const QString label = tr("Тема:");
    // Without the label on its first line the whole template is the text and the kind serves as
    // the subject. The built-in letter passes through the same split.
    if (first.startsWith(label))
        first = first.mid(label.size()).trimmed();
    else {
        rest = text;
        first = kind;
    }
    l.subject = fill(first, fields);
    // Trimmed after filling, so that empty fields at either end leave no blank lines; the text
    // then ends in exactly one line break.
    l.body = fill(rest, fields).trimmed() + u'\n';
    return l;
}

// The files are passed as paths in attachmentFiles and go through xdg-email only;
// message.attachments is not read here.
bool openInDesktopClient(const Message &message, const QStringList &attachmentFiles)
{
    const QString xdg = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!xdg.isEmpty()) {
        QStringList args{QStringLiteral("--utf8"), QStringLiteral("--subject"), message.subject, QStringLiteral("--body"),
                         message.body};
        for (const QString &f : attachmentFiles)
            args << QStringLiteral("--attach") << f;
        args << message.to;
        // True means that the program was started, not that the message was sent.
        return QProcess::startDetached(xdg, args);
    }
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(message.to);
    QUrlQuery q;
    q.addQueryItem(QStringLiteral("subject"), message.subject);
    q.addQueryItem(QStringLiteral("body"), message.body);
    url.setQuery(q);
    return QDesktopServices::openUrl(url);
}

} // namespace Mail
