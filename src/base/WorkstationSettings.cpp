/*
 * Reads and writes the workstation's settings by key and name through DaxFunctions, without
 * keeping copies, so a getter asks the settings again on each call. Product values lie under the
 * machine root and pass through product() and setProduct(); the server, last user, TLS and column
 * values lie under the user root and are reached directly. The password is split: its name in the
 * product key marks that one was set, while the text itself goes to the credential store. Setters
 * test a read-only flag before they write.
 */
#include "WorkstationSettings.h"

#include "DaxFunctions.h"

#include <QDir>

using DaxFunctions::RegRoot;

const QString WorkstationSettings::ProductKey = QStringLiteral("\\SOFTWARE\\Hox2");
const QString WorkstationSettings::DataSourceKey = QStringLiteral("\\Software\\ODBC\\ODBC.INI\\MSSQL");
const QString WorkstationSettings::ProgramVersion = QStringLiteral("2.0.0.6");

namespace {
// Names both the value in the product key and the entry in the credential store.
const QString kPassword = QStringLiteral("Password");
const QString kLastUser = QStringLiteral("LastUser");
const QString kServer = QStringLiteral("Server");

// The lists' column widths of the user on this workstation.
const QString kColumnsKey = QStringLiteral("\\SOFTWARE\\Hox2\\Columns");

} // namespace

bool WorkstationSettings::s_readOnly = false;

void WorkstationSettings::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The static flag serves setLanguage(), which has no object to ask. It follows the latest call
    // on any object, while each object's own flag governs its other setters.
    s_readOnly = readOnly;
}

WorkstationSettings::WorkstationSettings(Deployment deployment, QString workFolder,
                                         CredentialStore store)
    : m_deployment(std::move(deployment)), m_workFolder(std::move(workFolder)),
      m_store(std::move(store))
{
}

QString WorkstationSettings::product(const QString &name, const QString &def) const
{
    return DaxFunctions::RegReadString(RegRoot::LocalMachine, ProductKey, name, def);
}

// The one gate for product values: setters that go through here need no read-only test of their
// own.
bool WorkstationSettings::setProduct(const QString &name, const QString &v)
{
    if (m_readOnly)
        return false;
    return DaxFunctions::RegWriteString(RegRoot::LocalMachine, ProductKey, name, v);
}

QString WorkstationSettings::settingsFile()
{
    // This is the machine root's file; the values under the user root are not asked for here.
    return DaxFunctions::RegFileName(RegRoot::LocalMachine);
}

QString WorkstationSettings::loginPrompt() const { return product(QStringLiteral("LoginPrompt"), QStringLiteral("0")); }
QString WorkstationSettings::version() const { return product(QStringLiteral("Version"), QStringLiteral("2.0.0.0")); }
// The default is worked out from the working folder on each call and is not written back, so a
// workstation with no stored path follows the folder it is started with.
QString WorkstationSettings::pathWorkFiles() const { return product(QStringLiteral("PathWorkFiles"), QDir::toNativeSeparators(m_workFolder)); }
QString WorkstationSettings::pathReports() const
{
    return product(QStringLiteral("PathReports"),
                   QDir::toNativeSeparators(QDir(m_workFolder).filePath(QStringLiteral("Reports"))));
}

QString WorkstationSettings::language()
{
    // product() needs an object, so this static method reads the same key directly.
    return DaxFunctions::RegReadString(RegRoot::LocalMachine, ProductKey, QStringLiteral("Language"), QString());
}

bool WorkstationSettings::setLanguage(const QString &v)
{
    if (s_readOnly)
        return false;
    return DaxFunctions::RegWriteString(RegRoot::LocalMachine, ProductKey, QStringLiteral("Language"), v);
}

QString WorkstationSettings::lastUser() const
{
    return DaxFunctions::RegReadString(RegRoot::CurrentUser, DataSourceKey, kLastUser, QStringLiteral("sa"));
}

QString WorkstationSettings::server() const
{
    return DaxFunctions::RegReadString(RegRoot::CurrentUser, DataSourceKey, kServer, QStringLiteral("(local)"));
}

QString WorkstationSettings::password() const
{
    // The installation's password serves until one is stored for the
    // workstation, whatever else its settings hold.
    if (!DaxFunctions::RegValueExists(RegRoot::LocalMachine, ProductKey, kPassword))
        return m_deployment.defaultPassword;
    // The store comes first, so a clear-text value still in the settings is used only when the
    // store has no answer.
    if (const auto stored = m_store.read(kPassword))
        return *stored;
    // After setPassword() this value is empty, so an entry lost from the store gives an empty
    // password here, not the installation's default. passwordLost() tells that case apart.
    return product(kPassword, QString());
}

bool WorkstationSettings::passwordLost() const
{
    // The store is asked last, and only when the key is present without clear text; a workstation
    // that was never set up does not reach it.
    return DaxFunctions::RegValueExists(RegRoot::LocalMachine, ProductKey, kPassword)
        && product(kPassword, QString()).isEmpty() && !m_store.read(kPassword);
}

bool WorkstationSettings::setLoginPrompt(const QString &v) { return setProduct(QStringLiteral("LoginPrompt"), v); }
int WorkstationSettings::backupsKept() const
{
    bool ok = false;
    const int count = product(QStringLiteral("BackupsKept"), QString()).toInt(&ok);
    // A missing, unreadable or negative value gives 5, but a stored "0" is respected: "" and "-2"
    // read as 5, "0" as 0.
    return ok && count >= 0 ? count : 5;
}

bool WorkstationSettings::setBackupsKept(int count)
{
    // A negative count is stored as 0. Written as it is, it would be read back as the default of
    // 5, turning "none" into five backups.
    return setProduct(QStringLiteral("BackupsKept"), QString::number(qMax(0, count)));
}

int WorkstationSettings::backupEveryDays() const
{
    bool ok = false;
    const int days = product(QStringLiteral("BackupEveryDays"), QString()).toInt(&ok);
    // As with the count, only a readable number from 0 up is taken: "0" stays 0, while "abc" or
    // "-3" gives 1.
    return ok && days >= 0 ? days : 1;
}

bool WorkstationSettings::setBackupEveryDays(int days)
{
    // -3 is written as "0", which means a backup at every close, and not as a value that would be
    // read back as 1.
    return setProduct(QStringLiteral("BackupEveryDays"), QString::number(qMax(0, days)));
}

bool WorkstationSettings::setVersion(const QString &v) { return setProduct(QStringLiteral("Version"), v); }
bool WorkstationSettings::setPathWorkFiles(const QString &v) { return setProduct(QStringLiteral("PathWorkFiles"), v); }
bool WorkstationSettings::setPathReports(const QString &v) { return setProduct(QStringLiteral("PathReports"), v); }

bool WorkstationSettings::setLastUser(const QString &v)
{
    // The user root is written without setProduct(), so the flag has to be tested here.
    if (m_readOnly)
        return false;
    return DaxFunctions::RegWriteString(RegRoot::CurrentUser, DataSourceKey, kLastUser, v);
}

QString WorkstationSettings::sslMode() const
{
    // A value that was never stored and one stored empty look the same to the caller.
    return DaxFunctions::RegReadString(RegRoot::CurrentUser, DataSourceKey, QStringLiteral("SslMode"), QString());
}

QString WorkstationSettings::sslRootCert() const
{
    return DaxFunctions::RegReadString(RegRoot::CurrentUser, DataSourceKey, QStringLiteral("SslRootCert"), QString());
}

bool WorkstationSettings::setSslMode(const QString &v)
{
    // The flag stands before &&, so in read-only mode the write is not even tried.
    return !m_readOnly && DaxFunctions::RegWriteString(RegRoot::CurrentUser, DataSourceKey, QStringLiteral("SslMode"), v);
}

bool WorkstationSettings::setSslRootCert(const QString &v)
{
    return !m_readOnly
        && DaxFunctions::RegWriteString(RegRoot::CurrentUser, DataSourceKey, QStringLiteral("SslRootCert"), v);
}

bool WorkstationSettings::setServer(const QString &v)
{
    if (m_readOnly)
        return false;
    return DaxFunctions::RegWriteString(RegRoot::CurrentUser, DataSourceKey, kServer, v);
}

// The settings are written before the store. If that first write fails, the store is untouched and
// the password kept there stays; if the store fails afterwards, the key is present but empty, and
// passwordLost() can report it.
bool WorkstationSettings::setPassword(const QString &v)
{
    if (m_readOnly)
        return false;
    // The settings file keeps an empty value only: it marks the key as
    // present and wipes any clear text an older installation left there.
    if (!setProduct(kPassword, QString()))
        return false;
    // An empty password is kept as the absence of an entry. The key written above remains, so
    // password() then answers with an empty text and does not fall back to the installation's
    // default.
    if (v.isEmpty()) {
        m_store.remove(kPassword);
        return true;
    }
    if (m_store.write(kPassword, v))
        return true;
    // Not kept: make sure no older secret answers in its place.
    m_store.remove(kPassword);
    return false;
}

// The widths are kept as one text in the order of the columns: "120,80,200" gives 120, 80 and 200.
// Empty parts are skipped, so a missing value gives an empty list.
QList<int> WorkstationSettings::columnWidths(const QString &list) const
{
    QList<int> widths;
    const QString kept = DaxFunctions::RegReadString(RegRoot::CurrentUser, kColumnsKey, list, QString());
    for (const QString &part : kept.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int w = part.trimmed().toInt(&ok);
        // One bad part discards the whole list, because dropping it alone would move the later
        // widths to the wrong columns: "120,x,80" gives no widths, not 120 and 80.
        if (!ok || w <= 0 || w > 4000) // a damaged value: the widths of the program
            return {};
        widths << w;
    }
    return widths;
}

bool WorkstationSettings::setColumnWidths(const QString &list, const QList<int> &widths)
{
    if (m_readOnly)
        return false;
    // Widths are written unchecked, and columnWidths() accepts only 1 to 4000, so the caller
    // should keep to that range. An empty list is stored as an empty text and reads back as no
    // widths.
    QStringList parts;
    for (int w : widths)
        parts << QString::number(w);
    return DaxFunctions::RegWriteString(RegRoot::CurrentUser, kColumnsKey, list, parts.join(u','));
}
