/*
 * Finds scripts on disk without regard to letter case, walking a relative path one part at a time
 * and taking each part's real spelling from the folder listing. The creation and upgrade lookups
 * build candidate paths, the server's subfolder first, and try each in the working folder, then in
 * a separate installation folder. The first existing file wins; nothing is cached, so each call
 * reads the folders again.
 */
#include "ScriptFiles.h"

#include "base/Folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace ScriptFiles {

namespace {

// The entry of `dir` named `name` without regard to letter case; empty when none.
QString entryOf(const QDir &dir, const QString &name, QDir::Filters filters)
{
    if (QFileInfo(dir.filePath(name)).exists()) {
        // The exact name, when the file system knows it so.
        const QStringList exact = dir.entryList({name}, filters | QDir::CaseSensitive);
        // A name the file system accepts in another case, or an entry of the wrong type, is
        // missing from this list and goes on to the scan below.
        if (exact.contains(name))
            return name;
    }
    const QStringList entries = dir.entryList(filters, QDir::Name);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return QString();
}

// The working folder, then the installation's files when they lie apart.
QStringList placesOf(const QString &workFolder)
{
    QStringList places{workFolder};
    if (Folders::separate() && QDir(Folders::installation()) != QDir(workFolder))
        places << Folders::installation();
    return places;
}

} // namespace

QString backendFolder(Server::Kind kind)
{
    return kind == Server::Kind::Postgres ? QStringLiteral("postgres") : QStringLiteral("sqlite");
}

QString findFile(const QString &folder, const QString &relative)
{
    // Leading and doubled slashes vanish: "Sql//sqlite/A.Sql" gives three parts.
    const QStringList parts = relative.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty() || folder.isEmpty())
        return QString();
    QDir dir(folder);
    if (!dir.exists())
        return QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        // Only the last part may be a file; a ".." part matches nothing because of NoDotAndDotDot.
        const QString entry = entryOf(dir, parts.at(i),
                                      (last ? QDir::Files : QDir::Dirs) | QDir::NoDotAndDotDot | QDir::Hidden);
        if (entry.isEmpty())
            return QString();
        if (last)
            return dir.filePath(entry);
        dir.setPath(dir.filePath(entry));
    }
    return QString();
}

QString creationScript(const QString &workFolder, Server::Kind kind, const QString &table)
{
    const QString file = table + QStringLiteral(".Sql");
    for (const QString &relative : {QStringLiteral("Sql/") + backendFolder(kind) + u'/' + file,
                                    QStringLiteral("Sql/") + file}) {
        // With the folders as the inner loop, a server's own script in the installation beats a
        // shared one in the working folder.
        for (const QString &folder : placesOf(workFolder)) {
            const QString found = findFile(folder, relative);
            if (!found.isEmpty())
                return found;
        }
    }
    return workFolder + QStringLiteral("/Sql/") + file;
}

QString upgradeScript(const QString &workFolder, Server::Kind kind, const QString &name)
{
    const QString backend = backendFolder(kind);
    // For SQLite the order begins sqlite/name, name, Sql/sqlite/name, Sql/name.
    for (const QString &place : {QString(), QStringLiteral("Sql/"), QStringLiteral("Sql/Table/")}) {
        for (const QString &relative : {place + backend + u'/' + name, place + name}) {
            for (const QString &folder : placesOf(workFolder)) {
                const QString found = findFile(folder, relative);
                if (!found.isEmpty())
                    return found;
            }
        }
    }
    return QString();
}

} // namespace ScriptFiles
