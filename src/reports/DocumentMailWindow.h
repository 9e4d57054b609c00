#pragma once
// "Надіслати електронною поштою": the document (the current invoice's
// documents or the current tax invoice), the customer's address, the
// subject and text of the kind's letter to change, and the sending through
// the mail server or the desktop's mail program. "Налаштування електронної
// пошти": the workstation's server, login and sender; the password goes to
// the credential store. The windows only gather input and call
// documents/DocumentMail and app/Mail.

#include "app/Mail.h"
#include "reports/DocumentPrint.h"

#include <QDialog>
#include <QSslCertificate>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class Session;

class TMailSettings : public QDialog {
    Q_OBJECT
public:
    explicit TMailSettings(QWidget *parent = nullptr);
    // "Зберегти": checks, keeps the settings and the password.
    bool saveSettings();

    QLineEdit *hostEdit() const { return m_host; }
    QSpinBox *portBox() const { return m_port; }
    QComboBox *securityBox() const { return m_security; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *fromEdit() const { return m_from; }
    QLineEdit *fromNameEdit() const { return m_fromName; }
    QCheckBox *desktopBox() const { return m_desktop; }

private:
    QLineEdit *m_host, *m_user, *m_password, *m_from, *m_fromName;
    QSpinBox *m_port;
    QComboBox *m_security;
    QCheckBox *m_desktop;
};

class TSendMail : public QDialog {
    Q_OBJECT
public:
    TSendMail(Session &session, DocumentPrint::Document document, QWidget *parent = nullptr);

    // "Надіслати": through the server, or the desktop's program when the
    // settings say so. True when the document went.
    bool sendDocument();

    // Certificate authorities trusted besides the system's (a test's server).
    static void setTrusted(const QList<QSslCertificate> &certificates);

    QComboBox *documentBox() const { return m_document; }
    QLineEdit *toEdit() const { return m_to; }
    QLineEdit *subjectEdit() const { return m_subject; }
    QPlainTextEdit *bodyEdit() const { return m_body; }
    QLabel *attachmentLabel() const { return m_attachment; }
    QPushButton *sendButton() const { return m_send; }

private:
    void showDraft();
    DocumentPrint::Document document() const;
    QString reportsFolder() const;

    Session &m_session;
    QComboBox *m_document;
    QLineEdit *m_to, *m_subject;
    QPlainTextEdit *m_body;
    QLabel *m_attachment;
    QPushButton *m_send;
    QString m_offeredTo;
};
