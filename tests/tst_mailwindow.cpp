// The window "Надіслати електронною поштою" driven through its widgets: the
// current invoice's customer address and letter offered, the kind changed,
// a wrong address refused, the invoice sent to a server the test runs on
// loopback with the PDF attached and the audit entry written; the mail
// settings kept, the password in the credential store and in no file.

#include "Answers.h"
#include "ProgramRun.h"
#include "SmtpServer.h"

#include "base/Deployment.h"
#include "base/Folders.h"
#include "app/Mail.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/SqlHelpers.h"
#include "reports/DocumentMailWindow.h"

#include <QComboBox>
#include <QDirIterator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Works the mail settings dialog and the sending window through their widgets in one long case, on
// a program started by ProgramRun. The order matters: the invoice must be the current row and the
// settings saved before the sending window is built. What the windows tell the user lands in
// m_answers, the mail in m_server, and the audit entry in the session's database. The helper s()
// turns a UTF-8 literal into a QString.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

class TestMailWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Kept apart from m_dir, where the certificate is made, so that the search for the password
    // goes through stored settings only.
    QTemporaryDir m_store;
    Answers m_answers;
    SmtpServer m_server;

private slots:
    void initTestCase()
    {
        // Set before the program creates any settings object, as QSettings ignores a new path for
        // existing ones.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_store.filePath(s("user")));
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_store.filePath(s("machine")));
        Prompter::install(&m_answers);
        if (!QSslSocket::supportsSsl())
            QSKIP("no TLS backend");
        QVERIFY(makeCertificate(m_dir.path(), &m_server.certificate, &m_server.key));
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        // The window offers no field for certificates, so the test server's own is made trusted
        // for the class before any window is opened.
        TSendMail::setTrusted({m_server.certificate});
    }
    void cleanupTestCase() { Prompter::install(nullptr); }

    void sendInvoice()
    {
        ProgramRun run;
        // The templates of the installation, the work folder's own none.
        Folders::setFolders(s(HOX2_SOURCE_DIR), run.workFolder());
        QVERIFY(run.start(s("sqlite")));
        Session &session = *run.session;
        SqlHelpers sql = session.sql();
        sql.ExecSql(s("INSERT INTO People (Family, Taxcode, EMail) VALUES ('Петренко Іван Іванович', '1234567890', "
                      "'petrenko@example.com')"));
        // The highest key is the row just inserted, as nothing else adds people meanwhile.
        const int person = sql.QueryValue(s("SELECT MAX(ID_People) FROM People")).toInt();
        // Customer type 1 goes with Cust_People, so the address offered later comes from the
        // person's EMail.
        sql.ExecSql(s("INSERT INTO Score (Score_Num, Score_Date, Cust_TypeUser, Cust_People, Cust_Name, Sum_Full, "
                      "Agreement_Num) VALUES ('77/2', ?, 1, ?, 'Петренко Іван Іванович', 120, 'Д-77/2')"),
                    {QDate(2027, 1, 2).startOfDay(), person});
        const int invoice = sql.QueryValue(s("SELECT MAX(ID_Score) FROM Score")).toInt();
        DataView *list = session.view(s("QbScore"));
        // The row was inserted by SQL, past the view, and can be located only after a refresh.
        list->refresh();
        QVERIFY(list->locate(s("ID_Score"), invoice));

        // The settings: the password goes to the credential store.
        {
            TMailSettings dialog;
            dialog.hostEdit()->setText(s("127.0.0.1"));
            dialog.portBox()->setValue(m_server.serverPort());
            // The enum value is used as the list index, so the entries of the box must keep the
            // order of Mail::Security.
            dialog.securityBox()->setCurrentIndex(int(Mail::Security::StartTls));
            dialog.userEdit()->setText(s("office"));
            dialog.passwordEdit()->setText(s("пароль-пошти"));
            dialog.fromEdit()->setText(s("not an address"));
            // Everything but the sender's address is already valid, so the refusal and its message
            // can only concern that field.
            QVERIFY(!dialog.saveSettings());
            QVERIFY(m_answers.texts(Prompter::Kind::Error).last().contains(s("Адреса відправника")));
            dialog.fromEdit()->setText(s("office@example.com"));
            // The address is now right, so a failure is put down to the missing credential store
            // and skips the case.
            if (!dialog.saveSettings())
                QSKIP("no credential store here (run through scripts/test)");
        }
        QCOMPARE(Mail::load().port, int(m_server.serverPort()));
        // A password that cannot be read becomes an empty string here and fails the comparison.
        QCOMPARE(Mail::password(Mail::load()).value_or(QString()), s("пароль-пошти"));
        // Reads each file under the settings folder, subfolders included, and looks for the
        // password's UTF-8 bytes.
        QDirIterator files(m_store.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile f(files.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains(s("пароль-пошти").toUtf8()));
        }

        TSendMail w(session, DocumentPrint::Document::Invoice);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.toEdit()->text(), s("petrenko@example.com"));
        QVERIFY2(w.subjectEdit()->text().contains(s("77/2")), qPrintable(w.subjectEdit()->text()));
        QCOMPARE(w.attachmentLabel()->text(), s("Рахунок 77-2.pdf"));
        // Changing the kind must load the other letter: the subject now carries the agreement's
        // number Д-77/2. Entries are found by their stored enum value, not by position.
        w.documentBox()->setCurrentIndex(w.documentBox()->findData(int(DocumentPrint::Document::Agreement)));
        QVERIFY2(w.subjectEdit()->text().contains(s("Д-77/2")), qPrintable(w.subjectEdit()->text()));
        // Switched back, since the invoice is what gets sent and audited below.
        w.documentBox()->setCurrentIndex(w.documentBox()->findData(int(DocumentPrint::Document::Invoice)));

        // A second recipient hidden behind a line break. The window must refuse it with an error
        // naming the field, and no mail may reach the server.
        w.toEdit()->setText(s("petrenko@example.com\r\nRCPT TO:<x@example.com>"));
        QTest::mouseClick(w.sendButton(), Qt::LeftButton);
        QVERIFY(m_answers.texts(Prompter::Kind::Error).last().contains(s("Кому")));
        QCOMPARE(m_server.messages, 0);

        w.toEdit()->setText(s("petrenko@example.com"));
        QTest::mouseClick(w.sendButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Information).last(), s("Документ надіслано на адресу petrenko@example.com."));
        // Exactly one: the refused attempt above sent nothing.
        QCOMPARE(m_server.messages, 1);
        const QList<Part> p = parts(m_server.data);
        QCOMPARE(p.size(), 2);
        QVERIFY(p.at(1).body.startsWith("%PDF"));
        QVERIFY(m_server.commands.contains(s("RCPT TO:<petrenko@example.com>")));
        QCOMPARE(sql.QueryValue(s("SELECT COUNT(*) FROM EventEdit WHERE ID_TypeEvent = 5 AND ID_Code = ?"), {invoice}).toInt(), 1);
        // The window closes itself after a successful sending.
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestMailWindow)
#include "tst_mailwindow.moc"
