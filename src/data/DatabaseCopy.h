#pragma once
// Copies an office's database between the embedded file and a PostgreSQL
// server, either way: every table of the program with its keys and time
// stamps, row by row as it is read (never the whole table in memory). The
// rows are read on a thread of their own while the target takes them, a
// few batches ahead at most; the connections stay the caller's, and the
// progress is heard on the caller's thread.
//
// The source is read in one snapshot; the target is written in one
// transaction that first empties the copied tables, then loads them, moves
// the server's numbering of keys past the copied keys, and compares, table
// by table, the row count and a checksum of the values read from the source
// with those read back from the target, before it commits. Whatever fails
// or is cancelled leaves the target as it was. The target's own indexes
// (not those of keys) are built once its rows are in, on the server only
// those of the tables that the copying login owns.
//
// A target that already holds an office's data is refused unless the copy
// is forced; the rows that a new database starts with (the program's own
// groups, rules, kinds and its first user) do not count.

#include "DbError.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <functional>

class Connection;
class Server;

struct CopyProgress {
    QString table;        // the table being copied; empty while building indexes or checking
    bool indexing = false; // building the target's indexes, after the rows
    int tableIndex = 0;   // 1-based
    int tableCount = 0;
    qint64 rowsDone = 0;  // over all tables
    qint64 rowsTotal = 0;
};

struct TableCheck {
    QString table;
    qint64 sourceRows = 0;
    qint64 targetRows = 0;
    QString sourceSum;    // hexadecimal, independent of the order of rows
    QString targetSum;
    bool matches() const { return sourceRows == targetRows && sourceSum == targetSum; }
};

// How long one step of a copy took (loading a table, building an index,
// the check), for measuring where the time goes.
struct CopyStep {
    QString name;
    double ms = 0;
};

struct CopyResult {
    QList<TableCheck> tables;
    qint64 rows = 0;
    QList<CopyStep> steps;
};

// The copy was cancelled through the progress callback; nothing was stored.
class CopyCancelled : public DbError {
public:
    using DbError::DbError;
};

class DatabaseCopy {
public:
    // Hears the progress every few thousand rows; answering false cancels.
    using Progress = std::function<bool(const CopyProgress &)>;

    struct Options {
        bool force = false; // replace the data of a target that has some
        Progress progress;
    };

    // Copies from `source` (open, read only) to `target` (open, its
    // structure made): one of them the embedded file, the other PostgreSQL.
    // Throws DbError in words; CopyCancelled when cancelled. Both
    // connections are the copy's alone until it returns (none of them
    // listening for the server's notices): each table is read on another
    // thread.
    static CopyResult copy(const Server &sourceServer, const QSqlDatabase &source, const Server &targetServer,
                           const QSqlDatabase &target, const Options &options);

    // Opens the connection's database and makes the program's tables in it
    // where they are missing (a new embedded file, a server database set
    // up but never started); throws DbError. Of an embedded file's two
    // connections only oleDb() stays open, the one a copy goes through.
    static void prepare(Connection &connection, const QString &workFolder);

    // The row count and checksum of every table of the program in one
    // database, read in one snapshot, sorted by table name in lower case.
    static QList<TableCheck> checksums(const Server &server, const QSqlDatabase &db);

    // The tables of the program in the database (not the server's own, the
    // embedded file's logins or its text indexes), in lower case.
    static QStringList tables(const Server &server, const QSqlDatabase &db);
};
