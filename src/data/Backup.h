#pragma once
// Backups of an office's database, each one embedded database file that the
// program itself can open: the embedded file copied page by page while other
// workstations keep working (SQLite's online backup), or the server's
// database copied into a new file through the copy engine. A backup is
// checked (the program's mark, SQLite's integrity check) before it counts as
// made; a failed one leaves no file behind. Each backup has the checksum of
// its bytes kept beside it ("<backup>.sha256", as sha256sum writes it), and
// a restore first finds the backup's bytes as they were made.

#include "DatabaseCopy.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>

class Server;

namespace Backup {

// "dax-20240131-174501.db": the backups sort by their time in their names.
QString fileName(const QDateTime &when = QDateTime::currentDateTime());
// The folder of the automatic backups: "Backup" in the working folder.
QString defaultFolder(const QString &workFolder);

// The file of the checksum kept beside `backup`.
QString checksumFile(const QString &backup);
// True when `backup` has its checksum beside it.
bool hasChecksum(const QString &backup);

// Empty when `file` is a sound database of the program, whose bytes match
// the checksum beside it where it has one; else why not, in words.
QString check(const QString &file);

// How far a backup of the embedded file is: pages copied and in all; false
// stops it (CopyCancelled), leaving no file.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// Copies the embedded database `databaseFile` into `target` (replaced when
// there), checks the copy and keeps its checksum. Throws DbError in words
// that say what failed; CopyCancelled.
void backupFile(const QString &databaseFile, const QString &target, const Progress &progress = {});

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

// True when the folder holds an automatic backup made (by the time in its
// name) on one of the last `days` days, today counting as the first.
bool madeWithin(const QString &folder, int days, const QDateTime &now = QDateTime::currentDateTime());

// The backup made when the program closes: `databaseFile` into `folder`,
// then only the newest `keep` of the folder's backups stay. No backup when
// keep is 0, the file is missing, or one was made within `everyDays` days
// (0: at every close). The file written, or an empty text.
QString autoBackup(const QString &databaseFile, const QString &folder, int keep, int everyDays = 0,
                   const Progress &progress = {});

} // namespace Backup
