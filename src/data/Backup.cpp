/*
 * Makes, verifies and restores copies of the database as single SQLite files. Both ways of making
 * one build it under the path that NewDatabaseFile gives, run check() on it there, and then let
 * putInPlace() move it to the target together with its checksum. Both restores run check() on the
 * backup before they open the destination. Copies between embedded files go page by page through
 * the sqlite3 API, while copies from or to the server use named Qt connections and DatabaseCopy.
 * autoBackup() joins madeWithin(), backupFile() and the removal of old files, and depends on names
 * that sort by time.
 */
#include "Backup.h"

#include "Connection.h"
#include "NewDatabaseFile.h"
#include "base/OutputFile.h"
#include "Server.h"
#include "SqliteFile.h"
#include "SqliteFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlQuery>
#include <QUrl>

#include <sqlite3.h>

#include <limits>

namespace {

// The program's mark in the header of its database files ("Hox2", the
// application id that the embedded server writes).
constexpr qint32 kEmbeddedApplicationId = 0x486F7832;

// The functions here belong to no QObject, so the translation context "Backup" is given by hand.
QString tr(const char *text)
{
    return QCoreApplication::translate("Backup", text);
}

// Used for the texts of messages; the file operations work with the path as it was given.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

void removeWithSideFiles(const QString &file)
{
    NewDatabaseFile::removeWithSideFiles(file);
}

// Copies every page of `from` into `to`, waiting for other workstations'
// locks; SQLite's result (SQLITE_OK when all is copied). With a progress,
// the pages go in steps and the progress is told after each; a file
// written to meanwhile starts the copy again, and after a few such starts
// the rest goes in one step, a read of one moment.
int copyPages(sqlite3 *to, sqlite3 *from, const Backup::Progress &progress, bool &cancelled)
{
    cancelled = false;
    sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
    // A failed start leaves its error in the destination handle. SQLITE_ERROR stands in when that
    // handle reports none, so a copy that did not begin cannot be read as done.
    if (!b)
        return sqlite3_errcode(to) != SQLITE_OK ? sqlite3_errcode(to) : SQLITE_ERROR;
    int rc;
    // Counts the sleeps of this loop over the whole copy. A wait inside SQLite, from the busy
    // timeout set in openFile(), comes on top and is not counted.
    int waited = 0;
    // A negative count copies all the remaining pages in one step. With 4096-byte pages, 2048 of
    // them are 8 MiB between two calls of the progress.
    int pagesPerStep = progress ? 2048 : -1;
    int restarts = 0;
    // Starts at the largest int so that the first step cannot look like a restart.
    int lastRemaining = std::numeric_limits<int>::max();
    for (;;) {
        rc = sqlite3_backup_step(b, pagesPerStep);
        if (rc == SQLITE_OK) {
            const int remaining = sqlite3_backup_remaining(b);
            const int total = sqlite3_backup_pagecount(b);
            // The pages left rise when SQLite has begun again. With 6000 pages, two steps leave
            // 3952 and then 1904; after a write by another process the next step leaves 3952
            // again, which counts as one restart. The fourth such rise switches to a single step,
            // as a busy database might otherwise never be finished.
            if (remaining > lastRemaining && ++restarts > 3)
                pagesPerStep = -1;
            lastRemaining = remaining;
            if (progress && !progress(total - remaining, total)) {
                // The result code is still SQLITE_OK here, so a caller that passes a progress must
                // look at `cancelled` before it believes the code.
                cancelled = true;
                break;
            }
            continue;
        }
        // These two results do not spoil the backup object, and the same step may be tried again.
        // After 600 sleeps of 50 ms the loop ends with the code, which backupFailure() words as a
        // busy database.
        if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && waited < 30000) {
            sqlite3_sleep(50);
            waited += 50;
            continue;
        }
        break;
    }
    // The last step returns SQLITE_DONE and skips the call in the loop, so the full count is told
    // here. The progress can still refuse at this point.
    if (rc == SQLITE_DONE && progress && !progress(sqlite3_backup_pagecount(b), sqlite3_backup_pagecount(b)))
        cancelled = true;
    // Needed on every way out of the loop: it frees the backup object and rolls back a copy that
    // is not complete.
    sqlite3_backup_finish(b);
    // An error met while finishing is kept in the destination handle, so after SQLITE_DONE the
    // handle is asked, not `rc`. Other codes are passed on as they came.
    if (rc == SQLITE_DONE)
        return sqlite3_errcode(to);
    return rc;
}

sqlite3 *openFile(const QString &file, int flags, int *code = nullptr)
{
    sqlite3 *h = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &h, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and the detailed code must be
        // read before that handle is closed. Without a handle the plain result is all there is.
        if (code)
            *code = h ? sqlite3_extended_errcode(h) : rc;
        sqlite3_close_v2(h);
        return nullptr;
    }
    sqlite3_busy_timeout(h, 10000);
    return h;
}

// What failed in a backup of `from` into `to`, from SQLite's result.
QString backupFailure(int code, const QString &from, const QString &to)
{
    // Extended codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, or 0x10A,
    // and the mask leaves 10, SQLITE_IOERR. The default branch shows the full code.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return tr("Резервну копію бази даних %1 не зроблено: база даних була зайнята іншою робочою станцією "
                  "довше ніж 30 секунд. Спробуйте ще раз пізніше.")
            .arg(native(from));
    case SQLITE_FULL:
        return tr("Резервну копію бази даних %1 не записано в %2: на диску немає місця.").arg(native(from), native(to));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_READONLY:
        return tr("Резервну копію бази даних %1 не записано в %2: немає права запису в цю папку.")
            .arg(native(from), native(to));
    case SQLITE_IOERR:
        return tr("Резервну копію бази даних %1 не записано в %2: помилка читання або запису диска.")
            .arg(native(from), native(to));
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return tr("Резервну копію бази даних %1 не зроблено: файл бази даних пошкоджений.").arg(native(from));
    default:
        return tr("Резервну копію бази даних %1 не вдалося записати в %2 (помилка SQLite %3).")
            .arg(native(from), native(to))
            .arg(code);
    }
}

// The checksum the file beside `backup` holds; empty when there is none.
QString storedChecksum(const QString &backup)
{
    QFile f(Backup::checksumFile(backup));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    // Takes the text before the first space, so "ab12  dax.db" gives "ab12". Lower case makes it
    // comparable with the computed sum whatever tool wrote the file.
    const QByteArray line = f.read(4096).trimmed();
    const qsizetype space = line.indexOf(' ');
    return QString::fromLatin1(space < 0 ? line : line.left(space)).toLower();
}

// Writes the checksum of `part` for the backup that it becomes, `target`.
void writeChecksum(const QString &part, const QString &target)
{
    // The sum is taken from the part file, whose bytes are final by now, but stored under the
    // target's name, since the rename does not change the contents.
    const QString sum = SqliteFile::sha256(part);
    // QSaveFile puts the new contents in place at commit(), so a broken write does not leave half
    // a checksum under the final name.
    QSaveFile f(Backup::checksumFile(target));
    if (sum.isEmpty() || !f.open(QIODevice::WriteOnly)
        || f.write(sum.toLatin1() + "  " + QFile::encodeName(QFileInfo(target).fileName()) + '\n') < 0 || !f.commit())
        throw DbError(tr("Контрольну суму резервної копії не вдалося записати в %1.").arg(native(Backup::checksumFile(target))));
}

// A backup is never written over a database of this process or the
// installation's files.
void refuseTarget(const QString &target)
{
    const QString refused = OutputFile::refusal(target, true);
    if (!refused.isEmpty())
        throw DbError(refused);
}

// Moves the checked `part` file to `target`, its checksum first: a backup
// whose move is broken off is refused at a restore, never taken as sound.
void putInPlace(const QString &part, const QString &target)
{
    writeChecksum(part, target);
    // QFile::rename() does not overwrite, so an older backup has to go first. Its side files go
    // with it, or they would lie beside the new database under a matching name.
    removeWithSideFiles(target);
    if (!QFile::rename(part, target)) {
        removeWithSideFiles(part);
        // The checksum was written ahead of the move and now describes a file that is not there.
        QFile::remove(Backup::checksumFile(target));
        throw DbError(tr("Резервну копію не вдалося записати як %1.").arg(native(target)));
    }
}

} // namespace

namespace Backup {

// Fixed-width fields from year to second make the order of names the order of time. madeWithin()
// cuts the stamp out by position, so the prefix must stay four characters long and the stamp
// fifteen.
QString fileName(const QDateTime &when)
{
    return QStringLiteral("dax-%1.db").arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")));
}

QString defaultFolder(const QString &workFolder)
{
    return QDir(workFolder).filePath(QStringLiteral("Backup"));
}

QString checksumFile(const QString &backup)
{
    return backup + QStringLiteral(".sha256");
}

bool hasChecksum(const QString &backup)
{
    return QFileInfo::exists(checksumFile(backup));
}

// The tests run from cheap to costly and stop at the first that fails: the file itself, its
// checksum, the header, SQLite's integrity check and last the presence of the table Score.
QString check(const QString &file)
{
    const QFileInfo info(file);
    if (!info.isFile())
        return tr("Файлу %1 немає.").arg(native(file));
    // Without a checksum file this test is left out, which lets a part file that has just been
    // built pass. A checksum file that is empty or cannot be read counts as a mismatch, not as a
    // missing one.
    if (hasChecksum(file)) {
        const QString stored = storedChecksum(file);
        if (stored.isEmpty() || stored != SqliteFile::sha256(file))
            return tr("Файл %1 змінився після того, як резервну копію зроблено, або пошкоджений: його контрольна "
                      "сума не збігається з записаною в %2.")
                .arg(native(file), native(checksumFile(file)));
    }
    const QByteArray header = SqliteFile::head(file, 100);
    // The length is given because the signature's sixteenth byte is a zero, which a plain C string
    // would drop from the comparison.
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        return tr("Файл %1 не є базою даних програми.").arg(native(file));
    // Goes through quint8 first: where char is signed, a byte above 0x7F would otherwise spread
    // its sign over the higher bits. Bytes 68 to 71 hold the id with the highest first, so 48 6F
    // 78 32 gives 0x486F7832.
    const auto byte = [&](int i) { return quint32(quint8(header.at(i))); };
    if (qint32(byte(68) << 24 | byte(69) << 16 | byte(70) << 8 | byte(71)) != kEmbeddedApplicationId)
        return tr("Файл %1 не є базою даних програми.").arg(native(file));

    // Read as it lies, with the program's collations and functions that its
    // indexes are built on.
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    // With immutable SQLite takes no locks and looks for no journal, so nothing is created beside
    // the file. This holds only while nobody writes to it, so a copy has to be closed before it is
    // checked.
    url.setQuery(QStringLiteral("immutable=1"));
    static int counter = 0;
    // A fresh name for each call, because addDatabase() replaces a connection that is already
    // registered under the same name.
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
                // A sound database gives the single row "ok", and a damaged one gives its problems
                // as rows, so the first row decides.
                if (q.next())
                    verdict = q.value(0).toString();
                q.finish();
                tables = execQuery(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'Score'"))
                             .next();
            } catch (const DbError &) {
                // An error in either query empties the verdict, even one already read as "ok", and
                // the file is then reported as damaged.
                verdict.clear();
            }
            db.close();
        }
    }
    // Must stay outside the block above: Qt expects no QSqlDatabase or query to hold the
    // connection when its name is removed.
    QSqlDatabase::removeDatabase(name);
    if (!opened)
        return tr("Файл %1 не вдалося відкрити.").arg(native(file));
    if (verdict != QLatin1String("ok"))
        return tr("Файл %1 пошкоджений: перевірка цілісності його не пройшла.").arg(native(file));
    if (!tables)
        return tr("У файлі %1 немає таблиць документів програми.").arg(native(file));
    return QString();
}

void backupFile(const QString &databaseFile, const QString &target, const Progress &progress)
{
    if (!QFileInfo(databaseFile).isFile())
        throw DbError(tr("Файлу бази даних %1 немає.").arg(native(databaseFile)));
    OutputFile::protectDatabase(databaseFile); // never its own backup's target
    refuseTarget(target);
    const NewDatabaseFile building(target);
    const QString &part = building.buildPath();
    int code = SQLITE_OK;
    // Opened for writing although it is just read, since a read-only connection could not roll
    // back a journal left by a crash. SQLITE_OPEN_CREATE is left out so that a file gone in the
    // meantime is an error and not a new empty database.
    sqlite3 *from = openFile(databaseFile, SQLITE_OPEN_READWRITE, &code);
    if (!from)
        throw DbError(backupFailure(code, databaseFile, target));
    sqlite3 *to = openFile(part, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, &code);
    bool cancelled = false;
    // If the part file did not open, `code` already holds the reason. The copy is skipped and both
    // handles are closed before anything is thrown.
    if (to)
        code = copyPages(to, from, progress, cancelled);
    // The copied header carries the source's journal mode with it, so the mode is set on the copy.
    // This has to come before the check and the checksum because it can change the file's bytes.
    if (to && code == SQLITE_OK && !cancelled)
        code = sqlite3_exec(to, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr); // one file, no side files
    sqlite3_close_v2(to);
    sqlite3_close_v2(from);
    // Asked before the code, which may well be SQLITE_OK after a cancelled copy.
    if (cancelled)
        throw CopyCancelled(tr("Резервну копію не зроблено: її скасовано."));
    if (code != SQLITE_OK)
        throw DbError(backupFailure(code, databaseFile, target));
    // The part file is tested while the earlier backup still stands at the target, so a bad copy
    // does not cost the good one.
    const QString problem = check(part);
    if (!problem.isEmpty())
        throw DbError(tr("Резервна копія не пройшла перевірку, її не збережено. ") + problem);
    putInPlace(part, target);
}

void backupServer(const Server &server, const QString &target, const QString &workFolder,
                  const QString &filePassword, const DatabaseCopy::Progress &progress)
{
    refuseTarget(target);
    const NewDatabaseFile building(target);
    const QString &part = building.buildPath();
    const QString sourceName = QStringLiteral("hox2-backup-source");
    try {
        ConnectionSettings file;
        file.server = QStringLiteral("(local)");
        file.localFile = part;
        file.user = QStringLiteral("sa");
        file.password = filePassword;
        file.defaultPassword = filePassword;
        // The prefix gives the connections the names "hox2-backup-Dax6" and "hox2-backup-OleDb",
        // so they do not meet those of the running session.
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
        // By now unwinding has destroyed `source`, so its name can be removed. The test covers a
        // failure that came before the server's connection was registered.
        if (QSqlDatabase::contains(sourceName)) {
            QSqlDatabase::database(sourceName, false).close();
            QSqlDatabase::removeDatabase(sourceName);
        }
        throw;
    }
    QSqlDatabase::database(sourceName, false).close();
    QSqlDatabase::removeDatabase(sourceName);
    // Comes after copy.close(), because check() reads the file without locks and must not meet an
    // open writer.
    const QString problem = check(part);
    if (!problem.isEmpty())
        throw DbError(tr("Резервна копія не пройшла перевірку, її не збережено. ") + problem);
    putInPlace(part, target);
}

void restoreFile(const QString &backup, const QString &databaseFile)
{
    const QString problem = check(backup);
    if (!problem.isEmpty())
        throw DbError(tr("Базу даних не відновлено. ") + problem);
    sqlite3 *from = openFile(backup, SQLITE_OPEN_READONLY);
    // A missing database is created, so a backup can also be restored where no file is left.
    sqlite3 *to = openFile(databaseFile, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    bool cancelled = false;
    // Without a progress the pages go in one step, and a copy that fails is rolled back when it is
    // finished. Others therefore meet the old data or the new, not a mixture.
    const bool copied = from && to && copyPages(to, from, {}, cancelled) == SQLITE_OK;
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
        // Stands for the file's side in the copy. The connection handed over with it is the
        // read-only one registered above.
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
            // `file` is still in scope in this handler, unlike `target`, so it is emptied by hand
            // to let go of the connection before its name is removed.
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

bool madeWithin(const QString &folder, int days, const QDateTime &now)
{
    if (days <= 0)
        return false;
    // Today is the first day counted: 1 gives today, and 7 on 31 January gives 25 January.
    // Calendar days count, not hours, so a backup from 23:50 is a day old at 00:10.
    const QDate first = now.date().addDays(1 - days);
    const QStringList all = QDir(folder).entryList({QStringLiteral("dax-*.db")}, QDir::Files, QDir::Name);
    for (const QString &name : all) {
        // From "dax-20240131-174501.db" this takes "20240131-174501". A name that fits the pattern
        // but holds no such time gives an invalid date and is passed over.
        const QDateTime when = QDateTime::fromString(name.mid(4, 15), QStringLiteral("yyyyMMdd-HHmmss"));
        // A backup dated more than a minute ahead does not count, so files made under a wrong
        // clock cannot hold back new ones for long.
        if (when.isValid() && when.date() >= first && when <= now.addSecs(60))
            return true;
    }
    return false;
}

QString autoBackup(const QString &databaseFile, const QString &folder, int keep, int everyDays,
                   const Progress &progress)
{
    // With everyDays at 0 madeWithin() is false, so the age of earlier backups does not matter.
    if (keep <= 0 || !QFileInfo(databaseFile).isFile() || madeWithin(folder, everyDays))
        return QString();
    const QString target = QDir(folder).filePath(fileName());
    backupFile(databaseFile, target, progress);
    QDir dir(folder);
    const QStringList all = dir.entryList({QStringLiteral("dax-*.db")}, QDir::Files, QDir::Name);
    // The list runs from oldest to newest and already holds the new file. With 12 files and keep
    // at 10, k takes 0 and 1; with 10 or fewer nothing is removed. A failed backup throws before
    // this point, so old copies are not given up for one that was not made.
    for (qsizetype k = 0; k + keep < all.size(); ++k) {
        QFile::remove(dir.filePath(all.at(k)));
        QFile::remove(checksumFile(dir.filePath(all.at(k))));
    }
    return target;
}

} // namespace Backup
