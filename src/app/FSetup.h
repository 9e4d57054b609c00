#pragma once
// "Параметри": the workstation's folders, automatic log-in and server login.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class WorkstationSettings;

class TSetup : public QDialog {
    Q_OBJECT
public:
    explicit TSetup(WorkstationSettings &settings, QWidget *parent = nullptr);

    // The two paths and the check box from the store; the log-in fields keep
    // what was last saved in them within a run, and "Відмінити" gives back
    // what they showed when the dialog opened.
    void load();
    void save();
    // Reloads what was loaded, dropping the edits, and closes.
    void cancel();
    void reject() override;

    QLineEdit *pathReportsEdit() const { return m_pathReports; }
    QLineEdit *pathWorkFilesEdit() const { return m_pathWorkFiles; }
    QCheckBox *autoLoginCheck() const { return m_autoLogin; }
    QComboBox *languageCombo() const { return m_language; }
    QLineEdit *userEdit() const { return m_user; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *serverEdit() const { return m_server; }
    QComboBox *sslModeCombo() const { return m_sslMode; }
    QLineEdit *sslRootCertEdit() const { return m_sslRootCert; }
    QPushButton *reportsBrowseButton() const { return m_browseReports; }
    QPushButton *workFilesBrowseButton() const { return m_browseWorkFiles; }
    QSpinBox *backupsKeptSpin() const { return m_backupsKept; }
    QSpinBox *backupEveryDaysSpin() const { return m_backupEveryDays; }
    QPushButton *serverSetupButton() const { return m_serverSetup; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void browse(QLineEdit *target, const QString &title);
    // The log-in fields as shown, given back by "Відмінити".
    QString m_shownUser;
    QString m_shownServer;

    WorkstationSettings &m_settings;
    QLineEdit *m_pathReports;
    QLineEdit *m_pathWorkFiles;
    QCheckBox *m_autoLogin;
    QComboBox *m_language;
    QLineEdit *m_user;
    QLineEdit *m_password;
    QLineEdit *m_server;
    QComboBox *m_sslMode;        // TLS to the server
    QLineEdit *m_sslRootCert;    // the CA file for "verify-full"
    QPushButton *m_browseCert;
    QPushButton *m_browseReports;
    QPushButton *m_browseWorkFiles;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QSpinBox *m_backupsKept;     // automatic backups of the embedded database kept
    QSpinBox *m_backupEveryDays; // at most one automatic backup in so many days; 0: at every close
    QPushButton *m_serverSetup;  // opens the server set-up
};
