/*
 * Declares a log-in dialog that works on a copy of the request's values, so typing changes nothing
 * for the caller until take() is called.
 */
#pragma once
// "З'єднання з базою даних": login name, server and password.

#include <QDialog>

class QLineEdit;
class QPushButton;
struct LoginRequest;

class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget *parent = nullptr);

    void fill(const LoginRequest &request);
    void take(LoginRequest &request) const;

    // These widgets belong to the dialog and are gone once it is destroyed.
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *serverEdit() const { return m_server; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *databaseEdit() const { return m_database; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }

private:
    QLineEdit *m_user;
    QLineEdit *m_server;
    QLineEdit *m_password;
    QLineEdit *m_database;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};
