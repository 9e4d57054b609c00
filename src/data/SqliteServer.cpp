// The embedded database: one SQLite file. It keeps its own logins (salted
// slow hashes), database users and role members in tables of the file, and
// refuses a connection whose login or password does not match.
//
// The file carries the program's mark in its header (the application id of
// SQLite). A file is looked at before anything is written to it: a missing
// or empty file becomes a new database, a marked one is opened, an older
// database of the program (it has the login tables but no mark yet) gets
// its mark; any other file is refused as it is, without a byte changed.

#include "DbError.h"
#include "PasswordHash.h"
#include "Server.h"
#include "base/OutputFile.h"
#include "SqliteFile.h"
#include "SqliteFunctions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>

#include <sqlite3.h>

// The application id in the header of the program's database file: the
// bytes "Hox2".
const qint32 kEmbeddedApplicationId = 0x486F7832;

namespace {

const QString kSchema = QStringLiteral(
    "CREATE TABLE IF NOT EXISTS hox_Login (Name TEXT PRIMARY KEY COLLATE NOCASE, "
    "Salt BLOB NOT NULL, Hash BLOB NOT NULL, Rounds INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS hox_DbUser (Name TEXT PRIMARY KEY COLLATE NOCASE);"
    "CREATE TABLE IF NOT EXISTS hox_RoleMember (Role TEXT NOT NULL, Name TEXT NOT NULL COLLATE NOCASE, "
    "PRIMARY KEY (Role, Name));");

sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    return v.isValid() ? *static_cast<sqlite3 *const *>(v.data()) : nullptr;
}

QString loginFailed(const QString &user)
{
    return QCoreApplication::translate("Server", "Не вдалося увійти: невірне ім'я користувача «%1» або пароль.")
        .arg(user);
}

// ---- what the file holds, looked at before it is opened for writing -----------

enum class FileKind {
    New,         // missing or empty: the program makes its database there
    Marked,      // the program's database
    Older,       // the program's database from before the mark
    Foreign,     // an SQLite database of another program
    NotDatabase, // not an SQLite database at all
    Unreadable,  // cannot be read (a folder, no access)
    Truncated,   // the program's database, shorter than its header says
};

QString nativeName(const QString &path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

QString refusal(FileKind kind, const QString &path)
{
    const QString name = nativeName(path);
    switch (kind) {
    case FileKind::Foreign:
        return QCoreApplication::translate("SqliteServer", "Файл %1 належить іншій програмі, це не база даних «Облік фінансового "
                              "забезпечення». Програма не відкрила його і нічого в ньому не змінила; перенесіть "
                              "цей файл з робочої папки або вкажіть іншу робочу папку.")
            .arg(name);
    case FileKind::NotDatabase:
        return QCoreApplication::translate("SqliteServer", "Файл %1 не є базою даних: це не файл SQLite або він пошкоджений. Програма не "
                              "відкрила його і нічого в ньому не змінила; перенесіть цей файл з робочої папки "
                              "або вкажіть іншу робочу папку.")
            .arg(name);
    case FileKind::Unreadable:
        return QCoreApplication::translate("SqliteServer", "Файл бази даних %1 не вдалося прочитати: це папка або до файлу немає доступу. "
                              "Програма нічого в ньому не змінила.")
            .arg(name);
    case FileKind::Truncated:
        return QCoreApplication::translate("SqliteServer", "Файл бази даних %1 обрізаний: він коротший, ніж записано в ньому самому "
                              "(його не дописано до кінця або пошкоджено під час копіювання). Програма не відкрила "
                              "його і нічого в ньому не змінила. Покладіть на його місце останню резервну копію з "
                              "папки Backup поруч із ним (файл dax-ДАТА-ЧАС.db, перейменований на %2).")
            .arg(name, QFileInfo(path).fileName());
    default:
        return QString();
    }
}

// True when the open connection sees the login tables of the program, as
// every database of the program has had them from its first start.
bool hasProgramTables(sqlite3 *h)
{
    sqlite3_stmt *st = nullptr;
    int tables = 0;
    if (sqlite3_prepare_v2(h,
                           "SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                           "AND name IN ('hox_Login', 'hox_DbUser', 'hox_RoleMember')",
                           -1, &st, nullptr)
            == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        tables = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    if (tables != 3)
        return false;
    int columns = 0;
    if (sqlite3_prepare_v2(h,
                           "SELECT count(*) FROM pragma_table_info('hox_Login') "
                           "WHERE name IN ('Name', 'Salt', 'Hash', 'Rounds')",
                           -1, &st, nullptr)
            == SQLITE_OK
        && sqlite3_step(st) == SQLITE_ROW)
        columns = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    return columns == 4;
}

// One integer of the connection (a pragma, a count); `ok` false on an error,
// with SQLite's result code in `code`.
qint64 intOf(sqlite3 *h, const char *sql, bool &ok, int &code)
{
    sqlite3_stmt *st = nullptr;
    qint64 value = 0;
    code = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(st);
        if (code == SQLITE_ROW) {
            value = sqlite3_column_int64(st, 0);
            code = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    ok = code == SQLITE_OK;
    return value;
}

// What the schema of an open connection makes of the file.
FileKind kindOfSchema(sqlite3 *h, int &code)
{
    bool ok = false;
    const qint64 id = intOf(h, "PRAGMA application_id", ok, code);
    if (!ok)
        return FileKind::NotDatabase;
    if (id == kEmbeddedApplicationId)
        return FileKind::Marked;
    if (id != 0)
        return FileKind::Foreign;
    const qint64 objects = intOf(h, "SELECT count(*) FROM sqlite_master", ok, code);
    if (!ok)
        return FileKind::NotDatabase;
    if (objects == 0)
        return FileKind::New;
    return hasProgramTables(h) ? FileKind::Older : FileKind::Foreign;
}

// Looks at the file without writing to it: its header first, then, for an
// unmarked SQLite file, its tables through a read-only connection. That
// connection reads the file as it lies (immutable: no locks, no side files),
// unless a write-ahead log with content lies beside it, which it must read
// too; SQLite may then add the log's index file, never a byte of the file.
FileKind inspectFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return FileKind::New;
    if (!info.isFile())
        return FileKind::Unreadable;
    if (info.size() == 0)
        return FileKind::New;
    // Through SQLite's file layer: a connection of ours may have it open.
    const QByteArray header = SqliteFile::head(path, 100);
    if (header.isEmpty())
        return FileKind::Unreadable;
    static const QByteArray magic("SQLite format 3\0", 16);
    if (header.size() < 100 || !header.startsWith(magic))
        return FileKind::NotDatabase;
    const auto byte = [&](int i) { return quint32(quint8(header.at(i))); };
    const auto word = [&](int i) { return byte(i) << 24 | byte(i + 1) << 16 | byte(i + 2) << 8 | byte(i + 3); };
    const qint32 id = qint32(word(68));
    if (id == kEmbeddedApplicationId) {
        // The header's count of pages holds when it was written with the
        // last change; the file is never shorter than that (pages written
        // since the last checkpoint are in the log, beyond it).
        const quint32 pageSize = (byte(16) << 8 | byte(17)) == 1 ? 65536 : (byte(16) << 8 | byte(17));
        const quint32 pages = word(28);
        if (pages > 0 && word(92) == word(24) && info.size() < qint64(pageSize) * pages)
            return FileKind::Truncated;
        return FileKind::Marked;
    }

    const bool walMode = byte(18) == 2 || byte(19) == 2;
    const bool walContent = QFileInfo(path + QStringLiteral("-wal")).size() > 0;
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    url.setQuery(walMode && walContent ? QStringLiteral("mode=ro") : QStringLiteral("immutable=1"));
    sqlite3 *h = nullptr;
    int code = sqlite3_open_v2(url.toString(QUrl::FullyEncoded).toUtf8().constData(), &h,
                               SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    FileKind kind = FileKind::Unreadable;
    if (code == SQLITE_OK) {
        kind = kindOfSchema(h, code);
        // An SQLite file with no objects but not empty is no new database.
        if (kind == FileKind::New)
            kind = FileKind::Foreign;
    }
    sqlite3_close_v2(h);
    if (code != SQLITE_OK) {
        const int primary = code & 0xff;
        kind = primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT ? FileKind::NotDatabase
                                                                       : FileKind::Unreadable;
    }
    return kind;
}

// A fault of the file itself that SQLite's result `code` on it tells, in
// words naming the file and what to do; empty for any other failure.
QString fileFault(const QString &path, int code)
{
    const QString name = nativeName(path);
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QCoreApplication::translate("SqliteServer", "У файл бази даних %1 не можна писати: у користувача немає права "
                              "запису в цей файл або в його папку (програма пише поруч із файлом його журнал). "
                              "Програма нічого в ньому не змінила; дайте право запису на файл і папку або "
                              "зверніться до адміністратора.")
            .arg(name);
    case SQLITE_CANTOPEN:
        return QCoreApplication::translate("SqliteServer", "Файл бази даних %1 не вдалося відкрити: немає доступу до нього, до його "
                              "папки або до службових файлів поруч із ним (%2-wal, %2-shm). Перевірте права на "
                              "папку або зверніться до адміністратора.")
            .arg(name, QFileInfo(path).fileName());
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QCoreApplication::translate("SqliteServer", "Файл бази даних %1 пошкоджений: програма не змогла його прочитати і "
                              "нічого в ньому не змінила. Покладіть на його місце останню резервну копію з папки "
                              "Backup поруч із ним (файл dax-ДАТА-ЧАС.db, перейменований на %2).")
            .arg(name, QFileInfo(path).fileName());
    case SQLITE_FULL:
        return QCoreApplication::translate("SqliteServer", "На диску з файлом бази даних %1 немає місця. Звільніть місце і "
                              "запустіть програму знову.")
            .arg(name);
    case SQLITE_IOERR:
        return QCoreApplication::translate("SqliteServer", "Файл бази даних %1 не вдалося прочитати або записати: помилка диска "
                              "або мережевої папки. Перевірте диск і запустіть програму знову.")
            .arg(name);
    default:
        return QString();
    }
}

QString openFailure(const QString &path, const QSqlDatabase &db)
{
    const QVariant h = db.driver()->handle();
    sqlite3 *handle = h.isValid() ? *static_cast<sqlite3 *const *>(h.data()) : nullptr;
    const QString fault = handle ? fileFault(path, sqlite3_extended_errcode(handle)) : QString();
    return fault.isEmpty()
        ? QCoreApplication::translate("SqliteServer", "Не вдалося відкрити файл бази даних %1.").arg(nativeName(path))
        : fault;
}

// SQL Server's type names for the declared types of a column.
QString typeName(const QString &declared, int &length)
{
    static const QRegularExpression re(QStringLiteral("^\\s*([A-Za-z ]+?)\\s*(?:\\(\\s*(\\d+)\\s*(?:,\\s*\\d+\\s*)?\\))?\\s*$"));
    const auto m = re.match(declared);
    QString name = (m.hasMatch() ? m.captured(1) : declared).trimmed().toLower();
    length = -1;
    if (name == QLatin1String("integer"))
        name = QStringLiteral("int");
    else if (name == QLatin1String("double") || name == QLatin1String("double precision"))
        name = QStringLiteral("float");
    else if (name == QLatin1String("boolean"))
        name = QStringLiteral("bit");
    if (m.hasMatch() && !m.captured(2).isEmpty()
        && (name.contains(QLatin1String("char")) || name == QLatin1String("binary")
            || name == QLatin1String("varbinary")))
        length = m.captured(2).toInt();
    return name;
}

class SqliteServer final : public Server {
public:
    explicit SqliteServer(ConnectionSettings s) : Server(Kind::Sqlite, std::move(s)) {}

    QSqlDatabase openAs(const QString &name, const QString &user, const QString &password) const override
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_settings.localFile);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        const auto fail = [&](const QString &message) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw DbError(message);
        };
        OutputFile::protectDatabase(m_settings.localFile);
        // Nothing is written to a file that is not the program's.
        const FileKind found = inspectFile(m_settings.localFile);
        if (found != FileKind::New && found != FileKind::Marked && found != FileKind::Older)
            fail(refusal(found, m_settings.localFile));
        if (m_settings.readOnly) {
            if (found == FileKind::New)
                fail(QCoreApplication::translate("SqliteServer", "Файлу бази даних %1 немає або він порожній: "
                                                                 "копіювати з нього нічого. Файл не змінено.")
                         .arg(nativeName(m_settings.localFile)));
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"));
        }
        if (!db.open())
            fail(openFailure(m_settings.localFile, db));
        try {
            SqliteFunctions::install(db);
            if (m_settings.readOnly) {
                // read as it is
            } else if (found == FileKind::Marked) {
                execBatch(db, kSchema);
                seedDefaultLogin(db);
            } else {
                prepareFile(db);
            }
            if (!m_settings.readOnly)
                execQuery(db, QStringLiteral("PRAGMA journal_mode=WAL"));
            sizeCaches(db);
            QSqlQuery q = execQuery(db, QStringLiteral("SELECT Salt, Hash, Rounds FROM hox_Login WHERE Name = ?"),
                                    {user});
            PasswordHash h;
            if (q.next()) {
                h.salt = q.value(0).toByteArray();
                h.hash = q.value(1).toByteArray();
                h.iterations = q.value(2).toInt();
            }
            q.finish();
            if (!checkedBefore(user, password, h)) {
                if (!h.matches(password))
                    throw DbError(loginFailed(user));
                m_checked = {user, password, h.salt, h.hash, h.iterations};
            }
        } catch (const DbError &e) {
            const QString fault = fileFault(m_settings.localFile, sqlite3_extended_errcode(handleOf(db)));
            fail(fault.isEmpty() ? e.message() : fault);
        }
        db.setUserName(user);
        return db;
    }

private:
    // The log-in checked last: the second connection of the same log-in (and
    // a later one, while the stored hash is the same) is not derived again.
    // Only the slow hash is stored; this stays in the memory of the run.
    struct Checked {
        QString user;
        QString password;
        QByteArray salt, hash;
        int iterations = 0;
    };
    mutable Checked m_checked;

    bool checkedBefore(const QString &user, const QString &password, const PasswordHash &stored) const
    {
        if (m_checked.user.isEmpty() || stored.hash.isEmpty() || m_checked.user != user
            || m_checked.salt != stored.salt || m_checked.hash != stored.hash
            || m_checked.iterations != stored.iterations || m_checked.password.size() != password.size())
            return false;
        char16_t diff = 0;
        for (qsizetype i = 0; i < password.size(); ++i)
            diff |= password.at(i).unicode() ^ m_checked.password.at(i).unicode();
        return diff == 0;
    }

    // A page cache of its own and no memory map: the pages a map has read
    // stay in the program's resident memory up to the size of the file
    // (hundreds of megabytes after a day over ten years of an office),
    // where the system's file cache keeps them without counting them
    // against the program; reads through the cache are as fast.
    static void sizeCaches(const QSqlDatabase &db)
    {
        execQuery(db, QStringLiteral("PRAGMA mmap_size = 0"));
        execQuery(db, QStringLiteral("PRAGMA cache_size = -%1").arg(8192)); // kB
    }

public:
    bool tableExists(const QSqlDatabase &db, const QString &table) const override
    {
        return execQuery(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name LIKE ?"),
                         {table})
            .next();
    }

    std::optional<ColumnInfo> column(const QSqlDatabase &db, const QString &table,
                                     const QString &column) const override
    {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT type FROM pragma_table_xinfo(?) WHERE name LIKE ?"),
                                {actualName(db, table), column});
        if (!q.next())
            return std::nullopt;
        ColumnInfo info;
        info.dataType = typeName(q.value(0).toString(), info.maxLength);
        return info;
    }

    void alterColumn(const QSqlDatabase &db, const QString &table, const QString &column,
                     const QString &type) const override;

    void execBatch(const QSqlDatabase &db, const QString &script) const override
    {
        sqlite3 *h = handleOf(db);
        char *error = nullptr;
        if (sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString message = QString::fromUtf8(error ? error : "SQL error");
            sqlite3_free(error);
            throw DbError(message);
        }
    }

    QVariant insertedKey(const QSqlDatabase &, QSqlQuery &query, const QString &,
                         const QString &) const override
    {
        return query.lastInsertId();
    }

    QStringList databaseUsers(const QSqlDatabase &db) const override
    {
        QStringList users;
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT Name FROM hox_DbUser ORDER BY Name"));
        while (q.next())
            users << q.value(0).toString();
        return users;
    }

    void createLogin(const QSqlDatabase &db, const QString &login, const QString &password) const override
    {
        requireOwner(db);
        if (login.trimmed().isEmpty())
            throw DbError(QStringLiteral("A login needs a name."));
        if (execQuery(db, QStringLiteral("SELECT 1 FROM hox_Login WHERE Name = ?"), {login}).next())
            throw DbError(QStringLiteral("The login '%1' already exists.").arg(login));
        storeLogin(db, login, password);
    }

    void grantDatabaseAccess(const QSqlDatabase &db, const QString &login) const override
    {
        requireOwner(db);
        requireLogin(db, login);
        execQuery(db, QStringLiteral("INSERT OR IGNORE INTO hox_DbUser (Name) VALUES (?)"), {login});
    }

    void addRoleMember(const QSqlDatabase &db, Role role, const QString &login) const override
    {
        requireOwner(db);
        if (!execQuery(db, QStringLiteral("SELECT 1 FROM hox_DbUser WHERE Name = ?"), {login}).next())
            throw DbError(QStringLiteral("User or role '%1' does not exist in this database.").arg(login));
        execQuery(db, QStringLiteral("INSERT OR IGNORE INTO hox_RoleMember (Role, Name) VALUES (?, ?)"),
                  {roleName(role), login});
    }

    void dropRoleMember(const QSqlDatabase &db, Role role, const QString &login) const override
    {
        requireOwner(db);
        execQuery(db, QStringLiteral("DELETE FROM hox_RoleMember WHERE Role = ? AND Name = ?"),
                  {roleName(role), login});
    }

    QStringList roleMembers(const QSqlDatabase &db, Role role) const override
    {
        QStringList names;
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT Name FROM hox_RoleMember WHERE Role = ? ORDER BY Name"),
                                {roleName(role)});
        while (q.next())
            names << q.value(0).toString();
        return names;
    }

    void changePassword(const QSqlDatabase &db, const QString &login, const QString &oldPassword,
                        const QString &newPassword) const override
    {
        if (!oldPassword.isEmpty()) {
            if (!checkLogin(login, oldPassword))
                throw DbError(loginFailed(login));
        } else {
            requireOwner(db);
        }
        requireLogin(db, login);
        execQuery(db, QStringLiteral("DELETE FROM hox_Login WHERE Name = ?"), {login});
        storeLogin(db, login, newPassword);
    }

    void dropLogin(const QSqlDatabase &db, const QString &login) const override
    {
        requireOwner(db);
        requireLogin(db, login);
        execQuery(db, QStringLiteral("DELETE FROM hox_RoleMember WHERE Name = ?"), {login});
        execQuery(db, QStringLiteral("DELETE FROM hox_DbUser WHERE Name = ?"), {login});
        execQuery(db, QStringLiteral("DELETE FROM hox_Login WHERE Name = ?"), {login});
    }

    // The write lock is taken at the start (waiting up to the busy timeout
    // for another workstation's transaction), not at the first write, where
    // a reader could no longer wait for it.
    void beginTransaction(const QSqlDatabase &db) const override
    {
        execControl(db, QStringLiteral("BEGIN IMMEDIATE"));
    }

    QString versionText(const QSqlDatabase &db) const override
    {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT sqlite_version()"));
        return q.next() ? QStringLiteral("SQLite %1").arg(q.value(0).toString()) : QStringLiteral("SQLite");
    }

private:
    // Makes the new database, or marks an older one, in one transaction that
    // first looks at the file again: another workstation may have made it
    // meanwhile. The file stays in its journal mode till the mark is there,
    // so that a start broken off halfway leaves it empty or complete.
    void prepareFile(const QSqlDatabase &db) const
    {
        sqlite3 *h = handleOf(db);
        execBatch(db, QStringLiteral("BEGIN IMMEDIATE"));
        try {
            int code = SQLITE_OK;
            const FileKind kind = kindOfSchema(h, code);
            if (code != SQLITE_OK || (kind != FileKind::New && kind != FileKind::Marked && kind != FileKind::Older))
                throw DbError(refusal(code == SQLITE_OK ? kind : FileKind::NotDatabase, m_settings.localFile));
            if (kind != FileKind::Marked)
                execBatch(db, QStringLiteral("PRAGMA application_id = %1").arg(kEmbeddedApplicationId));
            execBatch(db, kSchema);
            seedDefaultLogin(db);
            execBatch(db, QStringLiteral("COMMIT"));
        } catch (...) {
            sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    }

    void seedDefaultLogin(const QSqlDatabase &db) const
    {
        if (execQuery(db, QStringLiteral("SELECT 1 FROM hox_Login")).next())
            return;
        const QString sa = QStringLiteral("sa");
        storeLogin(db, sa, m_settings.defaultPassword);
        execQuery(db, QStringLiteral("INSERT OR IGNORE INTO hox_DbUser (Name) VALUES (?)"), {sa});
        execQuery(db, QStringLiteral("INSERT OR IGNORE INTO hox_RoleMember (Role, Name) VALUES (?, ?)"),
                  {roleName(Role::Owner), sa});
    }

    static void storeLogin(const QSqlDatabase &db, const QString &login, const QString &password)
    {
        const PasswordHash h = PasswordHash::make(password);
        execQuery(db, QStringLiteral("INSERT INTO hox_Login (Name, Salt, Hash, Rounds) VALUES (?, ?, ?, ?)"),
                  {login, h.salt, h.hash, h.iterations});
    }

    static void requireLogin(const QSqlDatabase &db, const QString &login)
    {
        if (!execQuery(db, QStringLiteral("SELECT 1 FROM hox_Login WHERE Name = ?"), {login}).next())
            throw DbError(QStringLiteral("The login '%1' does not exist.").arg(login));
    }

    // Only a member of db_owner manages logins and roles.
    static void requireOwner(const QSqlDatabase &db)
    {
        if (!execQuery(db, QStringLiteral("SELECT 1 FROM hox_RoleMember WHERE Role = ? AND Name = ?"),
                       {roleName(Role::Owner), db.userName()})
                 .next())
            throw DbError(QStringLiteral("User '%1' does not have permission to manage logins and roles.")
                              .arg(db.userName()));
    }

    static QString actualName(const QSqlDatabase &db, const QString &table)
    {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE ?"),
                                {table});
        return q.next() ? q.value(0).toString() : table;
    }
};

// ---- ALTER COLUMN: the table is built anew with the column's new type -------

// Splits the body of CREATE TABLE (...) at top-level commas.
QStringList splitDefinitions(const QString &body)
{
    QStringList parts;
    int depth = 0;
    QChar quote;
    QString current;
    for (QChar c : body) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            quote = c == u'[' ? QChar(u']') : c;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u',' && depth == 0) {
            parts << current;
            current.clear();
            continue;
        }
        current += c;
    }
    parts << current;
    return parts;
}

QString unquoted(QString name)
{
    if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'[' || name.front() == u'`'))
        name = name.mid(1, name.size() - 2);
    return name;
}

// "Name varchar(30) NOT NULL DEFAULT ''" with a new type: the constraints stay,
// but for the nullability that the new type states.
QString retype(const QString &definition, const QString &newType)
{
    static const QRegularExpression constraint(
        QStringLiteral("\\b(CONSTRAINT|PRIMARY|NOT|NULL|UNIQUE|CHECK|DEFAULT|COLLATE|REFERENCES|GENERATED|AS)\\b"),
        QRegularExpression::CaseInsensitiveOption);
    const QString def = definition.trimmed();
    const qsizetype nameEnd = def.indexOf(QRegularExpression(QStringLiteral("\\s")));
    const QString name = nameEnd < 0 ? def : def.left(nameEnd);
    QString rest = nameEnd < 0 ? QString() : def.mid(nameEnd);
    const auto m = constraint.match(rest);
    QString constraints = m.hasMatch() ? rest.mid(m.capturedStart()) : QString();

    static const QRegularExpression nullability(QStringLiteral("\\b(NOT\\s+)?NULL\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
    if (newType.contains(nullability))
        constraints.remove(nullability);
    return (name + u' ' + newType + u' ' + constraints).trimmed();
}

void SqliteServer::alterColumn(const QSqlDatabase &db, const QString &table, const QString &column,
                               const QString &type) const
{
    const QString actual = actualName(db, table);
    QSqlQuery q = execQuery(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            {actual});
    if (!q.next())
        throw DbError(QStringLiteral("Table '%1' does not exist.").arg(table));
    const QString create = q.value(0).toString();
    q.finish();
    const qsizetype open = create.indexOf(u'(');
    const qsizetype close = create.lastIndexOf(u')');
    QStringList defs = splitDefinitions(create.mid(open + 1, close - open - 1));
    bool found = false;
    for (QString &d : defs) {
        const QString first = d.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0);
        if (unquoted(first).compare(column, Qt::CaseInsensitive) == 0) {
            d = retype(d, type);
            found = true;
        }
    }
    if (!found)
        throw DbError(QStringLiteral("Column '%1' does not exist in table '%2'.").arg(column, table));

    // Stored columns to copy: not the generated ones.
    QStringList copied;
    QSqlQuery cols = execQuery(db, QStringLiteral("SELECT name, hidden FROM pragma_table_xinfo(?)"), {actual});
    while (cols.next())
        if (cols.value(1).toInt() == 0)
            copied << u'"' + cols.value(0).toString() + u'"';
    cols.finish();

    QStringList extras;
    QSqlQuery idx = execQuery(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = ? "
                                                 "AND type IN ('index', 'trigger') AND sql IS NOT NULL"),
                              {actual});
    while (idx.next())
        extras << idx.value(0).toString();
    idx.finish();

    const QString temp = QStringLiteral("hox_rebuild_") + actual;
    const QString list = copied.join(QStringLiteral(", "));
    QString script = QStringLiteral("PRAGMA foreign_keys=OFF; BEGIN;");
    script += QStringLiteral("CREATE TABLE \"%1\" (%2);").arg(temp, defs.join(u','));
    script += QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %2 FROM \"%3\";").arg(temp, list, actual);
    script += QStringLiteral("DROP TABLE \"%1\";").arg(actual);
    script += QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\";").arg(temp, actual);
    for (const QString &e : extras)
        script += e + u';';
    script += QStringLiteral("COMMIT; PRAGMA foreign_keys=ON;");
    try {
        execBatch(db, script);
    } catch (...) {
        sqlite3_exec(handleOf(db), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

} // namespace

std::unique_ptr<Server> makeSqliteServer(const ConnectionSettings &settings)
{
    return std::make_unique<SqliteServer>(settings);
}
