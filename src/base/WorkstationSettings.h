#pragma once
// The workstation's settings under their key paths and value names: the
// product key of the machine and the "MSSQL" data-source key of the user.
// The password lives in the credential store, never in the settings files.

#include "CredentialStore.h"
#include "Deployment.h"

#include <QList>
#include <QString>

class WorkstationSettings {
public:
    static const QString ProductKey;    // machine root
    static const QString DataSourceKey; // user root
    static const QString ProgramVersion;

    WorkstationSettings(Deployment deployment, QString workFolder,
                        CredentialStore store = CredentialStore());

    // Defaults apply only when the key itself is missing.
    QString loginPrompt() const;      // "0"
    QString version() const;          // "2.0.0.0"
    QString pathWorkFiles() const;    // the working folder
    QString pathReports() const;      // the working folder + "/Reports"
    QString lastUser() const;         // "sa"
    QString server() const;           // "(local)"
    // TLS to the server: "", "disable", "require", "verify-full" (see
    // ConnectionSettings), and the CA file for "verify-full".
    QString sslMode() const;
    QString sslRootCert() const;
    bool setSslMode(const QString &v);
    bool setSslRootCert(const QString &v);
    // The interface language of this workstation: "" the program's own
    // texts, "uk" Ukrainian (see Translations).
    static QString language();
    // The stored password; a clear-text value left by an older installation
    // when the store holds none; the installation's default while no
    // password was ever stored for the workstation.
    QString password() const;
    // True when a password was stored for the workstation and none can be
    // read back now (no credential store answers, or it lost the entry).
    bool passwordLost() const;

    // A windowless command reads the settings and never changes them: every
    // setter then answers false and writes nothing.
    void setReadOnly(bool readOnly);
    bool readOnly() const { return m_readOnly; }
    // The settings file the workstation's values are written to.
    static QString settingsFile();

    bool setLoginPrompt(const QString &v);
    bool setVersion(const QString &v);
    bool setPathWorkFiles(const QString &v);
    bool setPathReports(const QString &v);
    bool setLastUser(const QString &v);
    bool setServer(const QString &v);
    static bool setLanguage(const QString &v);
    // Puts a non-empty password into the credential store and clears any
    // clear-text value; false when the store did not keep it.
    bool setPassword(const QString &v);

    // How many automatic backups of the embedded database the workstation
    // keeps, made at an orderly close; 0 makes none. 5 when not set.
    int backupsKept() const;
    bool setBackupsKept(int count);
    // The automatic backup is made at a close at most once in so many days
    // (by the newest backup's time); 0 makes one at every close. 1 when not set.
    int backupEveryDays() const;
    bool setBackupEveryDays(int days);

    // The column widths the user left in a list of this workstation, by the
    // list's name; empty when none are kept.
    QList<int> columnWidths(const QString &list) const;
    bool setColumnWidths(const QString &list, const QList<int> &widths);

    const QString &workFolder() const { return m_workFolder; }
    const Deployment &deployment() const { return m_deployment; }

private:
    QString product(const QString &name, const QString &def) const;
    bool setProduct(const QString &name, const QString &v);

    Deployment m_deployment;
    QString m_workFolder;
    CredentialStore m_store;
    bool m_readOnly = false;
    static bool s_readOnly; // of the process: the language too
};
