/*
 * Decides whether a path may be read as an import or written as an output. The protect functions
 * fill process-wide lists, and the refusal functions compare a path with them, so a file must be
 * registered before it is checked. Paths are compared by their resolved names and then by device
 * and inode, which also finds links. One mutex guards the lists, and the public functions take it
 * themselves.
 */
#include "OutputFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QStringList>

#include <sys/stat.h>

namespace {

struct Protected {
    // Guards the three lists below. It is not recursive: code that holds it must not call
    // isDatabase() or the protect functions.
    QMutex lock;
    QStringList databases;  // absolute names
    QStringList folders;    // absolute names of installation folders, each with its last '/'
    QStringList files;      // absolute names of single installation files
};

Protected &state()
{
    static Protected p;
    return p;
}

// The empty suffix stands for the database itself, so one loop covers the main file and its side
// files.
constexpr const char *kSideSuffixes[] = {"", "-wal", "-shm", "-journal"};

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

QString tr(const char *text)
{
    return QCoreApplication::translate("OutputFile", text);
}

// The same file on disk (device and inode), whatever its names.
bool sameFile(const QString &a, const QString &b)
{
    // stat() follows symbolic links, and hard links share an inode, so both kinds are recognized.
    // If either file cannot be examined the two count as different, which leaves the comparison of
    // names to decide.
    struct stat sa {}, sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0 || ::stat(QFile::encodeName(b).constData(), &sb) != 0)
        return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

QString canonicalOrAbsolute(const QString &path)
{
    const QString c = QFileInfo(path).canonicalFilePath();
    if (!c.isEmpty())
        return c;
    // A file not there yet: its folder's real name with its own name.
    const QFileInfo info(path);
    // Only the folder can be resolved for a new file. If /link points to /data, a new /link/x.db
    // becomes /data/x.db and still matches the registered name.
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? absolute(path) : QDir(dir).filePath(info.fileName());
}

// The caller holds the lock. The last '/' kept in each folder's name stops "/app/Sql/" from
// matching "/app/Sqlold/x".
bool inProtectedFolder(const Protected &p, const QString &path)
{
    const QString a = canonicalOrAbsolute(path);
    for (const QString &folder : p.folders)
        if (a.startsWith(folder))
            return true;
    for (const QString &file : p.files)
        if (a == file || sameFile(a, file))
            return true;
    return false;
}

} // namespace

namespace OutputFile {

void protectDatabase(const QString &file)
{
    if (file.isEmpty())
        return;
    Protected &p = state();
    const QMutexLocker locker(&p.lock);
    // The name is resolved now, so a later change of the current folder does not affect a database
    // registered by a relative path.
    const QString a = canonicalOrAbsolute(file);
    if (!p.databases.contains(a))
        p.databases << a;
}

void protectInstallation(const QString &folder)
{
    Protected &p = state();
    const QMutexLocker locker(&p.lock);
    const auto addFolder = [&](const QString &f) {
        // A folder that does not exist has no canonical name and is skipped; it is picked up only
        // by another call after it has been made.
        const QString c = QFileInfo(f).canonicalFilePath();
        if (c.isEmpty())
            return;
        const QString withSlash = c.endsWith(u'/') ? c : c + u'/';
        if (!p.folders.contains(withSlash))
            p.folders << withSlash;
    };
    const QDir dir(folder);
    for (const char *sub : {"Sql", "help", "Reports", "translations"})
        addFolder(dir.filePath(QLatin1String(sub)));
    // Registered even when the file is missing, so that an output cannot create it either.
    const QString deployment = canonicalOrAbsolute(dir.filePath(QStringLiteral("Deployment.ini")));
    if (!p.files.contains(deployment))
        p.files << deployment;
    // The path is empty when there is no application object, and then there is no program file to
    // register.
    const QString program = QCoreApplication::applicationFilePath();
    if (!program.isEmpty()) {
        const QString c = canonicalOrAbsolute(program);
        if (!p.files.contains(c))
            p.files << c;
    }
}

bool isDatabase(const QString &path)
{
    Protected &p = state();
    const QMutexLocker locker(&p.lock);
    const QString a = canonicalOrAbsolute(path);
    for (const QString &db : std::as_const(p.databases))
        for (const char *suffix : kSideSuffixes) {
            // A side file is matched by name even before it exists; sameFile() adds the case where
            // it is reached through another name.
            const QString side = db + QLatin1String(suffix);
            if (a == side || sameFile(a, side))
                return true;
        }
    return false;
}

QString inputRefusal(const QString &path)
{
    if (!isDatabase(path))
        return QString();
    return tr("Файл %1 — це база даних програми, а не файл для імпорту. Вкажіть інший файл.")
        .arg(QDir::toNativeSeparators(absolute(path)));
}

QString refusal(const QString &path, bool replace)
{
    const QString name = QDir::toNativeSeparators(absolute(path));
    if (path.trimmed().isEmpty())
        return tr("Не вказано файл для запису.");
    // isDatabase() takes the lock and releases it again, so it has to be called before the block
    // below locks the same mutex.
    if (isDatabase(path))
        return tr("Файл %1 — це база даних програми або її службовий файл; програма не пише в нього нічого, "
                  "крім даних. Вкажіть інший файл.")
            .arg(name);
    {
        // The block ends the lock before the remaining checks, which need only the disk.
        Protected &p = state();
        const QMutexLocker locker(&p.lock);
        const QFileInfo info(path);
        // Templates are the designer's to save; no other output goes there
        // over an existing file, and none at all into the other folders.
        if (inProtectedFolder(p, path) && (info.exists() || !canonicalOrAbsolute(path).contains(QLatin1String("/Reports/"))))
            return tr("Файл %1 належить до встановлення програми; програма не пише в нього. Вкажіть інший файл.")
                .arg(name);
    }
    const QFileInfo info(path);
    // Tested before the check for an existing file, since a folder exists too and would pass when
    // `replace` is true.
    if (info.isDir())
        return tr("%1 — це папка, а не файл. Вкажіть ім'я файлу.").arg(name);
    if (info.exists() && !replace)
        return tr("Файл %1 вже є; його не замінено. Щоб замінити, вкажіть --overwrite.").arg(name);
    return QString();
}

} // namespace OutputFile
