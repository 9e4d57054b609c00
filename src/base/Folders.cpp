/*
 * Chooses an installation folder and a working folder and keeps them in two process-wide strings.
 * locate() stores its choice through setFolders(); separate() and templateFile() read it back
 * through the two getters, so what they answer before locate() has run can differ from what they
 * answer after.
 */
#include "Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Folders {

namespace {

QString g_installation;
QString g_data;

// The empty name is refused first because QDir takes it for the current folder, which would then
// be tested by mistake.
bool hasScripts(const QString &folder)
{
    return !folder.isEmpty() && QFileInfo(QDir(folder).filePath(QStringLiteral("Sql"))).isDir();
}

} // namespace

QString installedShare()
{
    QStringList candidates;
    // applicationDirPath() needs the application object. A program in /opt/x/bin tries
    // /opt/x/bin/../share/hox2, returned in its clean form /opt/x/share/hox2.
    if (QCoreApplication::instance())
        candidates << QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/hox2"));
#ifdef HOX2_SHARE_DIR
    candidates << QStringLiteral(HOX2_SHARE_DIR);
#endif
    for (const QString &c : candidates)
        if (hasScripts(c))
            return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    return QString();
}

bool locate(QString *error)
{
    const QString current = QDir::currentPath();
    const QString share = installedShare();
    // Scripts in the current folder win over an installed share. With no share found the current
    // folder serves as well, even without scripts, and the call still succeeds.
    if (hasScripts(current) || share.isEmpty()) {
        setFolders(current, current);
        return true;
    }
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/share"));
    const QString folder = QDir(base).filePath(QStringLiteral("Hox2"));
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        if (error)
            *error = QCoreApplication::translate("Folders", "Не вдалося створити папку даних програми «%1».")
                         .arg(QDir::toNativeSeparators(folder));
        return false;
    }
    // The database and the log are the user's alone.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // Reached only once the data folder exists; after a failure above both strings keep their
    // earlier values.
    setFolders(share, folder);
    return true;
}

QString installation() { return g_installation.isEmpty() ? QDir::currentPath() : g_installation; }
QString data() { return g_data.isEmpty() ? QDir::currentPath() : g_data; }
bool separate() { return QDir(installation()) != QDir(data()); }

QString templateFile(const QString &name)
{
    if (QFileInfo(name).isAbsolute())
        return name;
    const QString own = QDir(data()).filePath(QStringLiteral("Reports/") + name);
    // With a single folder its path is returned unchecked, so the caller must be ready for a
    // missing file.
    if (!separate() || QFileInfo::exists(own))
        return own;
    const QString installed = QDir(installation()).filePath(QStringLiteral("Reports/") + name);
    return QFileInfo::exists(installed) ? installed : own;
}

void setFolders(const QString &installation, const QString &data)
{
    g_installation = installation;
    g_data = data;
}

} // namespace Folders
