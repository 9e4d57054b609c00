// Fills a new database with ten years of a busy land-survey office
// (OfficeGenerator) and prints the rows per table and the time taken.
//
//   hox2_generate [--scale F] [--sqlite FILE | --postgres DBNAME] [--sql DIR]
//
// --sqlite FILE     a new embedded database (an existing FILE is replaced);
//                   login "sa", password "hox2". The default: office.db.
// --postgres NAME   a new database on the cluster named by HOX2_PG_HOST,
//                   HOX2_PG_PORT, HOX2_PG_USER and HOX2_PG_PASSWORD (dropped
//                   first when it exists), owned by that login.
// --scale F         the office times F (0.01 for a quick run); 1 by default.
// --sql DIR         the folder of the database scripts; by default Sql/ next
//                   to the program, else the source tree's.

#include "BenchSupport.h"
#include "OfficeGenerator.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/Structure.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Flushed at once so that progress shows during the long steps even when the output goes to a pipe
// or a file. It also serves as the generator's progress callback.
void say(const QString &text)
{
    std::printf("%s\n", qPrintable(text));
    std::fflush(stdout);
}

// Returns the exit status, so that callers can write return usage(). 2 stands for a wrong call, 1
// for work that failed.
int usage()
{
    std::fprintf(stderr, "usage: hox2_generate [--scale F] [--sqlite FILE | --postgres DBNAME] [--sql DIR]\n");
    return 2;
}

// A folder given with --sql is the only candidate: if it does not fit, the search fails instead of
// quietly using other scripts.
QString findSqlFolder(const QString &given)
{
    QStringList candidates;
    if (!given.isEmpty())
        candidates << given;
    else
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/Sql")
                   << QStringLiteral(HOX2_SOURCE_DIR "/Sql");
    // A folder counts only when it holds a sqlite subfolder, whichever backend is filled. The path
    // is made absolute because main links to it from another folder, where a relative one would
    // point elsewhere.
    for (const QString &c : candidates)
        if (QFileInfo(c + QStringLiteral("/sqlite")).isDir())
            return QFileInfo(c).absoluteFilePath();
    return QString();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    double scale = 1.0;
    QString sqliteFile;
    QString pgName;
    QString sqlOption;
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        // Every option takes a value, so a last word without a partner is an error, for example
        // --scale alone.
        if (i + 1 >= args.size())
            return usage();
        const QString value = args.at(++i);
        if (a == QLatin1String("--scale")) {
            // Both "abc" (ok stays false) and "0" or "-1" are refused; the office cannot be scaled
            // to nothing.
            bool ok = false;
            scale = value.toDouble(&ok);
            if (!ok || scale <= 0)
                return usage();
        } else if (a == QLatin1String("--sqlite")) {
            sqliteFile = value;
        } else if (a == QLatin1String("--postgres")) {
            pgName = value;
        } else if (a == QLatin1String("--sql")) {
            sqlOption = value;
        } else {
            return usage();
        }
    }
    if (!sqliteFile.isEmpty() && !pgName.isEmpty())
        return usage();
    // The default file applies only when no target was named; from here on an empty pgName means
    // SQLite.
    if (pgName.isEmpty() && sqliteFile.isEmpty())
        sqliteFile = QStringLiteral("office.db");
    // "office_1" passes, "Office-1" does not. PostgreSQL folds unquoted names to lower case, so a
    // name of this form means the same with and without quotes.
    if (!pgName.isEmpty() && !QRegularExpression(QStringLiteral("^[a-z_][a-z0-9_]*$")).match(pgName).hasMatch()) {
        std::fprintf(stderr, "the database name must be lower-case letters, digits and '_'\n");
        return 2;
    }
    const QString sqlFolder = findSqlFolder(sqlOption);
    if (sqlFolder.isEmpty()) {
        std::fprintf(stderr, "the folder of the database scripts (Sql) is not found; give it with --sql\n");
        return 2;
    }
    // The structure reads its scripts from <working folder>/Sql.
    QTemporaryDir work;
    // The link gives the scripts the place the structure expects without copying them. The
    // temporary folder is removed when main ends, so work has to live as long as the structure is
    // used.
    if (!work.isValid() || !QFile::link(sqlFolder, work.filePath(QStringLiteral("Sql")))) {
        std::fprintf(stderr, "cannot prepare a working folder\n");
        return 1;
    }

    // Checked before anything is created, so that missing settings end as a wrong call and not as
    // a database error.
    if (!pgName.isEmpty() && !Bench::postgresAvailable()) {
        std::fprintf(stderr, "HOX2_PG_HOST, HOX2_PG_PORT, HOX2_PG_USER and HOX2_PG_PASSWORD name the cluster\n");
        return 2;
    }
    if (pgName.isEmpty())
        sqliteFile = QFileInfo(sqliteFile).absoluteFilePath();

    const OfficeGenerator::Scale sizes = OfficeGenerator::Scale().fraction(scale);
    // One clock runs through the whole job and the phases are differences: 12 s at the end of the
    // structure and 72 s after filling give 60 s for the generation.
    QElapsedTimer total;
    total.start();
    try {
        Connection c;
        ConnectionSettings settings;
        if (!pgName.isEmpty()) {
            say(QStringLiteral("Creating the database %1").arg(pgName));
            settings = Bench::createPostgres(pgName);
        } else {
            say(QStringLiteral("Creating %1").arg(sqliteFile));
            // The -wal and -shm files belong to the old database and must go with it, since SQLite
            // could otherwise apply a left-over log to the new file. A file that is not there is
            // no error here.
            for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
                QFile::remove(sqliteFile + suffix);
            settings = Bench::sqlite(sqliteFile);
        }
        c.open(settings);
        say(QStringLiteral("Building the structure from %1").arg(sqlFolder));
        Structure structure(c, work.path());
        // The second module is built only after the first succeeds. The empty braces stand for the
        // progress callback, which is not wanted here.
        if (!structure.openDm2(QStringLiteral("2.0.0.0"), {}) || !structure.openDm1({})) {
            std::fprintf(stderr, "building the structure failed\n");
            return 1;
        }
        // Includes creating the database and opening the connection, not just running the scripts.
        const qint64 structureMs = total.elapsed();
        say(QStringLiteral("Generating (scale %1: %2 invoices, %3 payment orders, %4 tax invoices, %5 people, "
                           "%6 firms, %7 plots)")
                .arg(scale)
                .arg(sizes.invoices)
                .arg(sizes.payments)
                .arg(sizes.taxInvoices)
                .arg(sizes.people)
                .arg(sizes.firms)
                .arg(sizes.plots));
        // Gets the same sizes that were just printed, and reports its progress through say.
        OfficeGenerator().generate(c, sizes, say);
        const qint64 generateMs = total.elapsed() - structureMs;

        say(QStringLiteral("\nRows:"));
        qint64 rows = 0;
        for (const QString &table : OfficeGenerator::tables()) {
            // A table name cannot be bound as a parameter, so it is put into the text; the names
            // come from the generator's own list.
            QSqlQuery q = execQuery(c.engine(), QStringLiteral("SELECT count(*) FROM %1").arg(table));
            const qint64 n = q.next() ? q.value(0).toLongLong() : 0;
            rows += n;
            std::printf("  %-12s %9lld\n", qPrintable(table), n);
        }
        std::printf("  %-12s %9lld\n", "together", rows);
        // Moves the write-ahead log into the database file and cuts the log to zero length, so
        // that the size printed below is that of the file itself. It needs the connection and so
        // comes before the close.
        if (pgName.isEmpty())
            execQuery(c.engine(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        c.close();
        std::printf("\nStructure %.1f s, generation %.1f s, in all %.1f s\n", structureMs / 1000.0,
                    generateMs / 1000.0, total.elapsed() / 1000.0);
        // Taken after the close. A -wal file that no longer exists counts as 0 bytes, and 1048576
        // bytes make one MB.
        if (pgName.isEmpty())
            std::printf("File %s: %.1f MB\n", qPrintable(sqliteFile),
                        (QFileInfo(sqliteFile).size() + QFileInfo(sqliteFile + QStringLiteral("-wal")).size())
                            / 1048576.0);
    } catch (const DbError &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
