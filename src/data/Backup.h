#pragma once
// Backups of an office's database, each one embedded database file that the
// program itself can open: the embedded file copied page by page while other
// workstations keep working (SQLite's online backup), or the server's
// database copied into a new file through the copy engine. A backup is
// checked (the program's mark, SQLite's integrity check) before it counts as
// made; a failed one leaves no file behind.

#include "DatabaseCopy.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class Server;

namespace Backup {

// "dax-20240131-174501.db": the backups sort by their time in their names.
QString fileName(const QDateTime &when = QDateTime::currentDateTime());
// The folder of the automatic backups: "Backup" in the working folder.
QString defaultFolder(const QString &workFolder);

// Empty when `file` is a sound database of the program; else why not, in words.
QString check(const QString &file);

// Copies the embedded database `databaseFile` into `target` (replaced when
// there) and checks the copy. Throws DbError in words.
void backupFile(const QString &databaseFile, const QString &target);

// Copies the server's database (a new connection with the server's own
// settings) into a new embedded file `target`, whose login "sa" gets
// `filePassword`, and checks it. Throws DbError in words; CopyCancelled.
void backupServer(const Server &server, const QString &target, const QString &workFolder,
                  const QString &filePassword, const DatabaseCopy::Progress &progress = {});

// Puts the backup in place of the embedded database `databaseFile`, which
// may be open (the pages are replaced under a write lock). Throws DbError.
void restoreFile(const QString &backup, const QString &databaseFile);

// Replaces the data of the server's database with the backup's, in one
// transaction. Throws DbError in words; CopyCancelled.
CopyResult restoreServer(const Server &server, const QString &backup,
                         const DatabaseCopy::Progress &progress = {});

// The backup made when the program closes: `databaseFile` into `folder`,
// then only the newest `keep` of the folder's backups stay. No backup when
// keep is 0 or the file is missing. The file written, or an empty text.
QString autoBackup(const QString &databaseFile, const QString &folder, int keep);

} // namespace Backup
