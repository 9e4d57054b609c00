#pragma once
// The windows and commands of several workstations: the server set-up
// dialog, the window that moves the office's database between the embedded
// file and the server with its progress bar, and the "Сервіс" commands of
// backup and restore. The work itself is ServerSetup, DatabaseCopy and
// Backup of the data layer.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class Server;
class Session;

namespace ServerTools {

// "Резервна копія бази даних": asks where, writes the backup (the embedded
// file by SQLite's online backup, the server's database through the copy
// engine into a file), checks it and says where it is. True when made.
bool backup(QWidget *parent, const Server &server, const QString &workFolder);

// "Відновлення з резервної копії": asks for the backup, checks it, asks
// whether to replace the database with it, and restores. True when the
// database was replaced (the program then has to start again).
bool restore(QWidget *parent, const Server &server, const QString &workFolder);

// The automatic backup of the embedded database at an orderly close: made
// when the workstation keeps backups and none was made within the days of
// its setting, with its progress in the progress window over `parent`
// (closing it stops the backup); a failure says what failed. The file
// made, or an empty text.
QString backupAtClose(Session &session, QWidget *parent = nullptr);

} // namespace ServerTools

// "Налаштування сервера": the server set-up for those who prefer a window.
class TServerSetup : public QDialog {
    Q_OBJECT
public:
    TServerSetup(QString workFolder, QWidget *parent = nullptr);

    QLineEdit *serverEdit() const { return m_server; }
    QLineEdit *adminEdit() const { return m_admin; }
    QLineEdit *adminPasswordEdit() const { return m_adminPassword; }
    QLineEdit *ownerEdit() const { return m_owner; }
    QLineEdit *ownerPasswordEdit() const { return m_ownerPassword; }
    QLineEdit *confirmationEdit() const { return m_confirmation; }
    QPlainTextEdit *log() const { return m_log; }
    QPushButton *runButton() const { return m_run; }

    // Checks the fields and runs the set-up; true when it went through.
    bool runSetup();

private:
    QString m_workFolder;
    QLineEdit *m_server, *m_admin, *m_adminPassword, *m_owner, *m_ownerPassword, *m_confirmation;
    QPlainTextEdit *m_log;
    QPushButton *m_run;
};

// "Перенесення бази даних": the office's database from the embedded file to
// a server, or back, with a progress bar and a cancel button.
class TCopyDatabase : public QDialog {
    Q_OBJECT
public:
    TCopyDatabase(QString workFolder, QWidget *parent = nullptr);

    QComboBox *directionBox() const { return m_direction; }
    QLineEdit *fileEdit() const { return m_file; }
    QLineEdit *fileUserEdit() const { return m_fileUser; }
    QLineEdit *filePasswordEdit() const { return m_filePassword; }
    QLineEdit *serverEdit() const { return m_server; }
    QLineEdit *serverUserEdit() const { return m_serverUser; }
    QLineEdit *serverPasswordEdit() const { return m_serverPassword; }
    QCheckBox *forceCheck() const { return m_force; }
    QProgressBar *progressBar() const { return m_progress; }
    QPushButton *copyButton() const { return m_copy; }

    // Runs the copy with the fields' values; true when it went through.
    bool runCopy();

protected:
    void reject() override;

private:
    QString m_workFolder;
    QComboBox *m_direction;
    QLineEdit *m_file, *m_fileUser, *m_filePassword, *m_server, *m_serverUser, *m_serverPassword;
    QCheckBox *m_force;
    QProgressBar *m_progress;
    QLabel *m_status;
    QPushButton *m_copy, *m_close;
    bool m_running = false;
    bool m_cancelled = false;
};
