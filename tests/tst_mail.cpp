// Documents by e-mail, delivered to a small SMTP server the test runs on
// loopback with a certificate of its own (made by openssl): STARTTLS before
// the login, the login, the message with the invoice's PDF attached; a
// server without STARTTLS never gets the password; a refused recipient and a
// server that is not there are told in words; the header fields keep no
// line breaks; the letter templates fill their places; an invoice of the
// database rendered, sent and written to the audit log, on both backends.

#include "SmtpServer.h"
#include "ViewFixture.h"

#include "app/AuditLog.h"
#include "app/Mail.h"
#include "reports/DocumentMail.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimeZone>

// Sends mail through Mail and DocumentMail to m_server and checks the commands, the encryption and
// the message data that the server recorded. settings() and message() supply ordinary values, and
// a case changes only what it is about. The server's certificate is passed to the send call as a
// trusted one, so leaving it out is itself a test. init() clears the recordings before each case
// and between the attempts in refusals(), but not the count of messages, which runs on through the
// whole test.
class TestMail : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // commands and encrypted run in parallel: the entry at one index tells whether the command at
    // that index came over TLS.
    SmtpServer m_server;

    // Takes the port from the listening server, so it is useful only after initTestCase. The
    // password is not part of the settings; it is passed to the send call separately.
    Mail::Settings settings(Mail::Security security = Mail::Security::StartTls) const
    {
        Mail::Settings st;
        st.host = QStringLiteral("127.0.0.1");
        st.port = m_server.serverPort();
        st.security = security;
        st.user = QStringLiteral("office");
        st.from = QStringLiteral("office@example.com");
        st.fromName = s("Центр землеустрою");
        return st;
    }
    // The body holds a line with a lone dot, which would end the message early in SMTP unless the
    // sender doubles it. The slashes in the subject are not repeated in the attachment's name.
    Mail::Message message() const
    {
        Mail::Message m;
        m.to = QStringLiteral("buyer@example.com");
        m.subject = s("Рахунок № 101/1/3");
        m.body = s("Добрий день!\n.\nРахунок у вкладенні.");
        m.attachments << Mail::Attachment{s("Рахунок 101-1-3.pdf"), QByteArray("%PDF-1.4 test\n")};
        return m;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        // Skipping here skips all the cases, since Qt Test runs none after a skip in initTestCase.
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        QVERIFY(makeCertificate(m_dir.path(), &m_server.certificate, &m_server.key));
        QVERIFY(!m_server.certificate.isNull());
        // No port is given, so the system picks a free one. The certificate and key are in place
        // before the first client can connect.
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
    }
    void init()
    {
        m_server.commands.clear();
        m_server.encrypted.clear();
        m_server.data.clear();
        m_server.offerStartTls = true;
        // Zero means that recipients are accepted; a case sets an SMTP code to have them refused.
        m_server.refuseRecipient = 0;
    }

    void composed()
    {
        Mail::Message m = message();
        // A line break in the subject tries to start a header of its own; after composing, no line
        // of the head may begin with Bcc.
        m.subject = s("Рахунок\r\nBcc: someone@evil.example");
        // A fixed time in UTC makes the Date header exact, weekday included.
        const QByteArray text = Mail::compose(settings(), m, QDateTime(QDate(2027, 1, 4), QTime(10, 0), Qt::UTC));
        // The head ends at the first empty line, so nothing in the body can affect the header
        // checks.
        const QByteArray head = text.left(text.indexOf("\r\n\r\n"));
        QVERIFY(!head.contains("\nBcc:"));
        QVERIFY(head.contains("Subject: =?UTF-8?B?"));
        QVERIFY(head.contains("Date: Mon, 04 Jan 2027 10:00:00 +0000"));
        QVERIFY(head.contains("<office@example.com>"));
        const QList<Part> p = parts(text);
        QCOMPARE(p.size(), 2);
        // The bare line feeds of the message have become CRLF, and the lone dot is still a line of
        // its own.
        QCOMPARE(QString::fromUtf8(p.at(0).body), s("Добрий день!\r\n.\r\nРахунок у вкладенні."));
        QVERIFY(p.at(1).headers.contains("application/pdf"));
        QCOMPARE(p.at(1).body, QByteArray("%PDF-1.4 test\n"));

        QVERIFY(Mail::validAddress(s("a.b-c@mail.example.com")));
        // In turn: empty, a domain without a dot, a blank, a line break carrying a second command,
        // angle brackets, and a domain part starting with a hyphen.
        for (const char *bad : {"", "a@b", "a b@c.com", "a@c.com>\r\nRCPT TO:<x@y.z", "<a@b.com>", "a@-b.com"})
            QVERIFY2(!Mail::validAddress(s(bad)), bad);
    }

    void letters()
    {
        const QString folder = m_dir.filePath(s("Mail"));
        QDir().mkpath(folder);
        QFile f(folder + s("/Рахунок.txt"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The first line gives the subject after its "Тема:" mark, the rest is the body.
        // [score_date] must find the field Score_Date despite the case, and [Unknown] is replaced
        // by nothing.
        f.write(s("Тема: Рахунок № [Score_Num] від [score_date]\nСума [Sum_Full] грн, [Unknown]кінець\n").toUtf8());
        f.close();
        // Values are formatted by type: the date becomes 02.01.2027 and the number 1481.47.
        const QVariantMap fields{{s("Score_Num"), s("7/1")}, {s("Score_Date"), QDateTime(QDate(2027, 1, 2), QTime())},
                                 {s("Sum_Full"), 1481.47}};
        const Mail::Letter l = Mail::letter(folder, s("Рахунок"), fields);
        QCOMPARE(l.subject, s("Рахунок № 7/1 від 02.01.2027"));
        QCOMPARE(l.body, s("Сума 1481.47 грн, кінець\n"));
        // The folder has no template of this name, so the document's name serves as the subject.
        QCOMPARE(Mail::letter(folder, s("Акт"), fields).subject, s("Акт"));
    }

    void delivered()
    {
        const Mail::Result r = Mail::send(settings(), s("секрет"), message(), {m_server.certificate}, 20000);
        QVERIFY2(r.ok, qPrintable(r.error));
        // STARTTLS first; the login and the mail only encrypted.
        QCOMPARE(m_server.commands.value(1), s("STARTTLS"));
        // Gives -1 when there is no such command; the check below stops the case before that is
        // used as an index.
        const int auth = int(m_server.commands.indexOf(QRegularExpression(s("^AUTH PLAIN .*"))));
        QVERIFY(auth > 1);
        QVERIFY(m_server.encrypted.at(auth));
        // "AUTH PLAIN " is 11 characters long, and what follows is base64. It decodes to an empty
        // identity, the login and the password, separated by zero bytes; the length 8 is given
        // because the literal itself starts with one.
        QCOMPARE(QByteArray::fromBase64(m_server.commands.at(auth).mid(11).toLatin1()),
                 QByteArray("\0office\0", 8) + s("секрет").toUtf8());
        QVERIFY(m_server.commands.contains(s("MAIL FROM:<office@example.com>")));
        QVERIFY(m_server.commands.contains(s("RCPT TO:<buyer@example.com>")));
        const QList<Part> p = parts(m_server.data);
        QCOMPARE(p.size(), 2);
        QCOMPARE(p.at(1).body, QByteArray("%PDF-1.4 test\n"));
        // The line holding a lone dot came through whole.
        QVERIFY(QString::fromUtf8(p.at(0).body).contains(s("\r\n.\r\n")));
    }

    void refusals()
    {
        // No STARTTLS offered: nothing after EHLO, the password never sent.
        m_server.offerStartTls = false;
        Mail::Result r = Mail::send(settings(), s("секрет"), message(), {m_server.certificate}, 20000);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(s("STARTTLS")), qPrintable(r.error));
        // Looks through every recorded command, so a login sent at any point of the session would
        // be caught.
        for (const QString &c : m_server.commands)
            QVERIFY(!c.startsWith(s("AUTH")));
        // Without encryption and with a login: refused before the login.
        init();
        // The settings still carry a login, and that is what makes the unencrypted connection
        // unacceptable.
        r = Mail::send(settings(Mail::Security::None), s("секрет"), message(), {}, 20000);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(s("не зашифроване")), qPrintable(r.error));
        for (const QString &c : m_server.commands)
            QVERIFY(!c.startsWith(s("AUTH")));
        // A refused recipient: the code and the address.
        init();
        m_server.refuseRecipient = 550;
        r = Mail::send(settings(), s("секрет"), message(), {m_server.certificate}, 20000);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(s("550")) && r.error.contains(s("buyer@example.com")), qPrintable(r.error));
        // A certificate not trusted: refused.
        init();
        // Same server and same certificate as in delivered(); only the list of trusted
        // certificates is empty.
        r = Mail::send(settings(), s("секрет"), message(), {}, 20000);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(s("Сертифікат")), qPrintable(r.error));
        // Nobody listening.
        QTcpServer closed;
        // Listening and closing again yields a port number that was free a moment ago, so the
        // connection is refused at once.
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        Mail::Settings none = settings();
        none.port = closed.serverPort();
        closed.close();
        r = Mail::send(none, s("секрет"), message(), {}, 20000);
        QVERIFY(!r.ok);
        QVERIFY2(r.error.contains(s("не приймає")), qPrintable(r.error));
        // init() does not reset this count, so it depends on the order of the cases: Qt Test runs
        // them as declared. A case that delivers mail, if added above this one, changes the
        // expected number.
        QCOMPARE(m_server.messages, 1); // only the delivered case's
    }

    void invoiceSent_data() { TestDatabase::backendRows(); }
    void invoiceSent()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        f.openAll();
        f.exec(s("INSERT INTO Firm (Name_Who, ID_Code, EMail) VALUES ('ТОВ \"Явір\"', '12345678', 'buyer@example.com')"));
        const int firm = f.lastKey("Firm", "ID_Firm");
        // The one firm is customer, administrator and registrar at once; its EMail is the address
        // expected in the draft.
        f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Cust_TypeUser, Cust_Firm, Cust_Name, Sum_Full, Admin_Firm, "
                 "Reg_Firm, Barcode) VALUES ('101/1/3', ?, 3, ?, 'ТОВ \"Явір\"', 120, ?, ?, '3500317000000001')"),
               {QDate(2027, 1, 2).startOfDay(), firm, firm, firm});
        const int invoice = f.lastKey("Score", "ID_Score");
        DataView *list = f.view("QbScore");
        list->refresh();
        // draft() and renderPdf() are given no invoice key; they work from the row that is current
        // in this view.
        QVERIFY(list->locate(s("ID_Score"), invoice));
        AuditLog audit(*f.views);

        const QString reports = s(HOX2_SOURCE_DIR "/Reports");
        const DocumentMail::Draft d = DocumentMail::draft(*f.views, DocumentPrint::Document::Invoice, reports);
        QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
        QCOMPARE(d.to, s("buyer@example.com"));
        // The slashes of the number 101/1/3 become hyphens, since they cannot stand in a file
        // name.
        QCOMPARE(d.attachmentName, s("Рахунок 101-1-3.pdf"));
        QVERIFY2(d.letter.subject.contains(s("101/1/3")), qPrintable(d.letter.subject));
        QString error;
        const QByteArray pdf = DocumentMail::renderPdf(*f.views, DocumentPrint::Document::Invoice, reports, &error);
        QVERIFY2(pdf.startsWith("%PDF"), qPrintable(error));

        Mail::Message m;
        m.to = d.to;
        m.subject = d.letter.subject;
        m.body = d.letter.body;
        m.attachments << Mail::Attachment{d.attachmentName, pdf};
        const Mail::Result r = DocumentMail::send(*f.views, &audit, DocumentPrint::Document::Invoice, d, m, settings(),
                                                  s("секрет"), {m_server.certificate}, 20000);
        QVERIFY2(r.ok, qPrintable(r.error));
        const QList<Part> p = parts(m_server.data);
        QCOMPARE(p.size(), 2);
        QVERIFY(p.at(1).headers.contains("application/pdf"));
        // Compared byte for byte with the rendered file, so any damage in encoding or transport
        // shows.
        QCOMPARE(p.at(1).body, pdf);
        // The audit entry names the table in lower case and holds the invoice's key in ID_Code.
        QCOMPARE(f.one(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 5 AND TableName = 'score' AND ID_Code = ?"),
                       {invoice})
                     .toInt(),
                 1);
        QVERIFY(f.one(s("SELECT Note FROM EventEdit WHERE ID_TypeEvent = 5")).toString().contains(s("buyer@example.com")));

        // Refused by the server: no audit entry.
        m_server.refuseRecipient = 550;
        QVERIFY(!DocumentMail::send(*f.views, &audit, DocumentPrint::Document::Invoice, d, m, settings(), s("секрет"),
                                    {m_server.certificate}, 20000)
                     .ok);
        // Still 1, the entry of the first sending: an entry is written only for mail the server
        // accepted.
        QCOMPARE(f.one(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 5")).toInt(), 1);
    }
};

QTEST_MAIN(TestMail)
#include "tst_mail.moc"
