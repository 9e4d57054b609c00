/*
 * Works out both names once, from the final path made absolute, so a later change of the working
 * directory moves neither. The constructor makes the folder and clears the build name; the caller
 * then writes to buildPath() and closes its connections, and putInPlace() looks for leftover logs
 * before it renames. The flag set after a successful rename tells the destructor that nothing is
 * left for it to delete.
 */
#include "NewDatabaseFile.h"

#include "DbError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

} // namespace

NewDatabaseFile::NewDatabaseFile(const QString &finalPath)
    : m_final(QFileInfo(finalPath).absoluteFilePath()), m_build(m_final + QStringLiteral(".part"))
{
    QDir().mkpath(QFileInfo(m_final).absolutePath());
    removeWithSideFiles(m_build);
}

NewDatabaseFile::~NewDatabaseFile()
{
    if (!m_placed)
        removeWithSideFiles(m_build);
}

void NewDatabaseFile::removeWithSideFiles(const QString &file)
{
    // A name that does not exist only makes QFile::remove return false, which is ignored, so this
    // suits a fresh path as well as a half-made build.
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

void NewDatabaseFile::putInPlace(bool replace)
{
    // A complete file has no log beside it once its connections closed.
    for (const char *suffix : {"-wal", "-journal"}) {
        const QFileInfo side(m_build + QLatin1String(suffix));
        // A log with bytes in it may hold pages the main file lacks, and the rename moves the main
        // file alone; an empty log is let through.
        if (side.exists() && side.size() > 0)
            throw DbError(QCoreApplication::translate("NewDatabaseFile",
                                                      "Новий файл бази даних %1 ще відкритий; його не збережено.")
                              .arg(native(m_final)));
    }
    QFile::remove(m_build + QStringLiteral("-shm"));
    if (replace) {
        // An old log beside the final name would be read into the new file.
        for (const char *suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(m_final + QLatin1String(suffix));
        if (std::rename(QFile::encodeName(m_build).constData(), QFile::encodeName(m_final).constData()) == 0) {
            m_placed = true;
            return;
        }
    } else if (QFile::rename(m_build, m_final)) { // refused when the final name is taken
        m_placed = true;
        return;
    }
    throw DbError(QFileInfo::exists(m_final)
                      ? QCoreApplication::translate("NewDatabaseFile",
                                                    "Файл %1 з'явився, поки копія будувалася; його не замінено, "
                                                    "нову копію не збережено.")
                            .arg(native(m_final))
                      : QCoreApplication::translate("NewDatabaseFile", "Новий файл бази даних не вдалося записати як %1.")
                            .arg(native(m_final)));
}
