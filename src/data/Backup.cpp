#include "Backup.h"

#include "Connection.h"
#include "Server.h"
#include "SqliteFile.h"
#include "SqliteFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

namespace {

// The program's mark in the header of its database files ("Hox2", the
// application id that the embedded server writes).
constexpr qint32 kEmbeddedApplicationId = 0x486F7832;

QString tr(const char *text)
{
    return QCoreApplication::translate("Backup", text);
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

void removeWithSideFiles(const QString &file)
{
    for (const char *suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

// Copies every page of `from` into `to`, waiting for other workstations'
// locks; false when it could not.
bool copyPages(sqlite3 *to, sqlite3 *from)
{
    sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
    if (!b)
        return false;
    int rc;
    int waited = 0;
    // All pages in one step: a read of one moment, while others go on writing.
    while ((rc = sqlite3_backup_step(b, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) {
        if (waited >= 30000)
            break;
        sqlite3_sleep(50);
        waited += 50;
    }
    sqlite3_backup_finish(b);
    return rc == SQLITE_DONE && sqlite3_errcode(to) == SQLITE_OK;
}

sqlite3 *openFile(const QString &file, int flags)
{
    sqlite3 *h = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, flags, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(h);
        return nullptr;
    }
    sqlite3_busy_timeout(h, 10000);
    return h;
}

// Moves the checked `part` file to `target`.
void putInPlace(const QString &part, const QString &target)
{
    removeWithSideFiles(target);
    if (!QFile::rename(part, target)) {
        removeWithSideFiles(part);
        throw DbError(tr("Резервну копію не вдалося записати як %1.").arg(native(target)));
    }
}

} // namespace

namespace Backup {

QString fileName(const QDateTime &when)
{
    return QStringLiteral("dax-%1.db").arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString defaultFolder(const QString &workFolder)
{
    return QDir(workFolder).filePath(QStringLiteral("Backup"));
}

QString check(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return tr("Файлу %1 немає.").arg(native(file));
    const QByteArray header = SqliteFile::head(file, 100);
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        return tr("Файл %1 не є базою даних програми.").arg(native(file));
    const auto byte = [&](int i) { return quint32(quint8(header.at(i))); };
    if (qint32(byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71)) != kEmbeddedApplicationId)
        return tr("Файл %1 не є базою даних програми.").arg(native(file));

    // Read as it lies, with the program's collations and functions that its
    // indexes are built on.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(QStringLiteral("immutable=1"));
    static int counter = 0;
    const QString name = QStringLiteral("hox2-backup-check-%1").arg(++counter);
    QString verdict;
    bool tables = false;
    bool opened = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(url.toString(QUrl::FullyEncoded));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (db.open()) {
            opened = true;
            try {
                SqliteFunctions::install(db);
                QSqlQuery q = execQuery(db, QStringLiteral("PRAGMA integrity_check"));
                if (q.next())
                    verdict = q.value(0).toString();
                q.finish();
                tables = execQuery(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Score'"))
                             .next();
            } catch (const DbError &) {
                verdict.clear();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!opened)
        return tr("Файл %1 не вдалося відкрити.").arg(native(file));
    if (verdict != QLatin1String("ok"))
        return tr("Файл %1 пошкоджений: перевірка цілісності його не пройшла.").arg(native(file));
    if (!tables)
        return tr("У файлі %1 немає таблиць документів програми.").arg(native(file));
    return QString();
}

void backupFile(const QString &databaseFile, const QString &target)
{
    if (!QFileInfo(databaseFile).isFile())
        throw DbError(tr("Файлу бази даних %1 немає.").arg(native(databaseFile)));
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString part = target + QStringLiteral(".part");
    removeWithSideFiles(part);
    sqlite3 *from = openFile(databaseFile, SQLITE_OPEN_READWRITE);
    sqlite3 *to = openFile(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const bool copied = from && to && copyPages(to, from);
    if (to && copied)
        sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr); // one file, no side files
    sqlite3_close_v2(to);
    sqlite3_close_v2(from);
    if (!copied) {
        removeWithSideFiles(part);
        throw DbError(tr("Резервну копію бази даних %1 не вдалося записати в %2: немає доступу або місця на диску.")
                          .arg(native(databaseFile), native(target)));
    }
    const QString problem = check(part);
    if (!problem.isEmpty()) {
        removeWithSideFiles(part);
        throw DbError(tr("Резервна копія не пройшла перевірку, її не збережено. ") + problem);
    }
    putInPlace(part, target);
}

void backupServer(const Server &server, const QString &target, const QString &workFolder,
                  const QString &filePassword, const DatabaseCopy::Progress &progress)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString part = target + QStringLiteral(".part");
    removeWithSideFiles(part);
    const QString sourceName = QStringLiteral("hox2-backup-source");
    try {
        ConnectionSettings file;
        file.server = QStringLiteral("(local)");
        file.localFile = part;
        file.user = QStringLiteral("sa");
        file.password = filePassword;
        file.defaultPassword = filePassword;
        Connection copy(QStringLiteral("hox2-backup-"));
        copy.open(file);
        try {
            DatabaseCopy::prepare(copy, workFolder);
            QSqlDatabase source = server.open(sourceName);
            DatabaseCopy::copy(server, source, copy.server(), copy.oleDb(), {false, progress});
            copy.oleDb().exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        } catch (...) {
            copy.close();
            throw;
        }
        copy.close();
    } catch (...) {
        if (QSqlDatabase::contains(sourceName)) {
            QSqlDatabase::database(sourceName, false).close();
            QSqlDatabase::removeDatabase(sourceName);
        }
        removeWithSideFiles(part);
        throw;
    }
    QSqlDatabase::database(sourceName, false).close();
    QSqlDatabase::removeDatabase(sourceName);
    const QString problem = check(part);
    if (!problem.isEmpty()) {
        removeWithSideFiles(part);
        throw DbError(tr("Резервна копія не пройшла перевірку, її не збережено. ") + problem);
    }
    putInPlace(part, target);
}

void restoreFile(const QString &backup, const QString &databaseFile)
{
    const QString problem = check(backup);
    if (!problem.isEmpty())
        throw DbError(tr("Базу даних не відновлено. ") + problem);
    sqlite3 *from = openFile(backup, SQLITE_OPEN_READONLY);
    sqlite3 *to = openFile(databaseFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    const bool copied = from && to && copyPages(to, from);
    sqlite3_close_v2(to);
    sqlite3_close_v2(from);
    if (!copied)
        throw DbError(tr("Базу даних %1 не відновлено з копії %2: файл зайнятий іншою робочою станцією або немає "
                         "доступу. Дані бази не змінено.")
                          .arg(native(databaseFile), native(backup)));
}

CopyResult restoreServer(const Server &server, const QString &backup, const DatabaseCopy::Progress &progress)
{
    const QString problem = check(backup);
    if (!problem.isEmpty())
        throw DbError(tr("Базу даних не відновлено. ") + problem);
    // The backup is read as it lies; its own logins do not matter here.
    const QString fileName = QStringLiteral("hox2-restore-file");
    const QString serverName = QStringLiteral("hox2-restore-server");
    CopyResult result;
    {
        QSqlDatabase file = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), fileName);
        file.setDatabaseName(backup);
        file.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ConnectionSettings fs;
        fs.localFile = backup;
        const std::unique_ptr<Server> fileServer = Server::create(fs);
        try {
            if (!file.open())
                throw DbError(tr("Файл %1 не вдалося відкрити.").arg(native(backup)));
            SqliteFunctions::install(file);
            QSqlDatabase target = server.open(serverName);
            result = DatabaseCopy::copy(*fileServer, file, server, target, {true, progress});
        } catch (...) {
            file.close();
            QSqlDatabase::database(serverName, false).close();
            file = QSqlDatabase();
            QSqlDatabase::removeDatabase(fileName);
            QSqlDatabase::removeDatabase(serverName);
            throw;
        }
        file.close();
        QSqlDatabase::database(serverName, false).close();
    }
    QSqlDatabase::removeDatabase(fileName);
    QSqlDatabase::removeDatabase(serverName);
    return result;
}

QString autoBackup(const QString &databaseFile, const QString &folder, int keep)
{
    if (keep <= 0 || !QFileInfo(databaseFile).isFile())
        return QString();
    const QString target = QDir(folder).filePath(fileName());
    backupFile(databaseFile, target);
    QDir dir(folder);
    const QStringList all = dir.entryList({QStringLiteral("dax-*.db")}, QDir::Files, QDir::Name);
    for (qsizetype k = 0; k + keep < all.size(); ++k)
        QFile::remove(dir.filePath(all.at(k)));
    return target;
}

} // namespace Backup
