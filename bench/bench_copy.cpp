// Moving an office's database to the server and back: the ten-year database
// (build/bench/hox2_generate --sqlite FILE) copied from the embedded file to
// PostgreSQL and from there into a new file, each with its final check,
// beside pg_dump and psql moving the same tables' data (the anchor): each
// direction beside its tool, and the whole move there and back beside the
// two together. Each direction is also told by step (loading the tables, the file's index and
// text index builds, the final check), and the copy back without the steps
// that the anchor does not do. Every step starts after a checkpoint of the
// server and a sync of the disks.
//
//   scripts/with-test-postgres build/bench/bench_copy [FILE]   (default /tmp/w23.db)

#include "BenchSupport.h"
#include "data/Connection.h"
#include "data/DatabaseCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <QMap>

#include <algorithm>
#include <cstdio>

#include <unistd.h>

namespace {

QString pgBin(const QString &tool)
{
    QDir dir(QStringLiteral("/usr/lib/postgresql"));
    QStringList versions = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    return versions.isEmpty() ? tool : dir.filePath(versions.last() + QStringLiteral("/bin/") + tool);
}

// Runs a client tool of the cluster; the password through its environment.
bool runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PGPASSWORD"), qEnvironmentVariable("HOX2_PG_PASSWORD"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.start(pgBin(tool), QStringList{QStringLiteral("-h"), qEnvironmentVariable("HOX2_PG_HOST"), QStringLiteral("-p"),
                                     qEnvironmentVariable("HOX2_PG_PORT"), QStringLiteral("-U"),
                                     qEnvironmentVariable("HOX2_PG_USER")}
                 + args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// `growthKb`: how far the peak resident memory rose above what the process
// held when the step began (the embedded files' memory maps included).
void line(const char *what, qint64 rows, double ms, qint64 growthKb)
{
    std::printf("%-36s %9lld rows %8.2f s %10.0f rows/s", what, static_cast<long long>(rows), ms / 1000.0,
                rows / (ms / 1000.0));
    if (growthKb >= 0)
        std::printf("  peak +%.1f MB", growthKb / 1024.0);
    std::printf("\n");
}

// Where a copy's time went: its steps summed by kind, the slowest
// few of each kind by name.
double printSteps(const char *what, const CopyResult &r)
{
    std::printf("%s, by step:\n", what);
    QMap<QString, double> kinds;
    QList<CopyStep> sorted = r.steps;
    std::sort(sorted.begin(), sorted.end(), [](const CopyStep &a, const CopyStep &b) { return a.ms > b.ms; });
    for (const CopyStep &s : r.steps)
        kinds[s.name.section(u' ', 0, 0)] += s.ms;
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        std::printf("  %-12s %8.2f s\n", qPrintable(it.key()), it.value() / 1000.0);
        int shown = 0;
        for (const CopyStep &s : sorted)
            if (s.name.section(u' ', 0, 0) == it.key() && s.name != it.key() && shown < 4 && s.ms >= 100) {
                std::printf("      %7.2f s  %s\n", s.ms / 1000.0, qPrintable(s.name.section(u' ', 1).left(70)));
                ++shown;
            }
    }
    return kinds.value(QStringLiteral("load")) + kinds.value(QStringLiteral("plan"))
        + kinds.value(QStringLiteral("clear")) + kinds.value(QStringLiteral("commit"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("/tmp/w23.db");
    if (!QFileInfo(file).isFile() || !Bench::postgresAvailable()) {
        std::fprintf(stderr, "needs %s (build/bench/hox2_generate --sqlite %s) and the test cluster\n",
                     qPrintable(file), qPrintable(file));
        return 2;
    }
    const QString work = QStringLiteral(HOX2_SOURCE_DIR);
    QTemporaryDir dir;

    Connection source(QStringLiteral("bench-source-"));
    source.open(Bench::sqlite(file));
    const QString serverName = QStringLiteral("hox2_bench_copy");
    Connection server(QStringLiteral("bench-server-"));
    server.open(Bench::createPostgres(serverName));
    DatabaseCopy::prepare(server, work);

    // Each step starts on a quiet machine: the server's dirty pages written
    // out by a checkpoint, the system's by a sync, so that no step pays for
    // the writes of the one before.
    const auto settle = [&] {
        QSqlQuery q(server.oleDb());
        q.exec(QStringLiteral("CHECKPOINT"));
        ::sync();
    };

    // ---- the program's copy, there and back ---------------------------------------
    settle();
    CopyResult there;
    Bench::resetPeak();
    const qint64 thereBase = Bench::peakKb();
    const double thereMs = Bench::timed([&] {
        there = DatabaseCopy::copy(source.server(), source.oleDb(), server.server(), server.oleDb(), {});
    });
    const qint64 therePeak = Bench::peakKb() - thereBase;
    std::fprintf(stderr, "bench_copy: to the server done, now back\n");

    Connection back(QStringLiteral("bench-back-"));
    back.open(Bench::sqlite(dir.filePath(QStringLiteral("back.db"))));
    DatabaseCopy::prepare(back, work);
    settle();
    CopyResult backResult;
    Bench::resetPeak();
    const qint64 backBase = Bench::peakKb();
    const double backMs = Bench::timed([&] {
        backResult = DatabaseCopy::copy(server.server(), server.oleDb(), back.server(), back.oleDb(), {});
    });
    const qint64 backPeak = Bench::peakKb() - backBase;

    bool same = true;
    QList<TableCheck> a, b, onServer;
    const double sourceSumMs = Bench::timed([&] { a = DatabaseCopy::checksums(source.server(), source.oleDb()); });
    const double backSumMs = Bench::timed([&] { b = DatabaseCopy::checksums(back.server(), back.oleDb()); });
    const double serverSumMs = Bench::timed([&] { onServer = DatabaseCopy::checksums(server.server(), server.oleDb()); });
    same = a.size() == b.size();
    for (qsizetype k = 0; same && k < a.size(); ++k)
        same = a[k].table == b[k].table && a[k].sourceSum == b[k].sourceSum && a[k].sourceRows == b[k].sourceRows;

    // ---- the anchor: pg_dump of the same tables' data, psql loading it ------------
    const QStringList tables = DatabaseCopy::tables(server.server(), server.oleDb());
    QStringList dumpArgs{QStringLiteral("--data-only"), QStringLiteral("-d"), serverName, QStringLiteral("-f"),
                         dir.filePath(QStringLiteral("dump.sql"))};
    for (const QString &t : tables)
        dumpArgs << QStringLiteral("-t") << t;
    settle();
    const double dumpMs = Bench::timed([&] {
        if (!runTool(QStringLiteral("pg_dump"), dumpArgs))
            std::fprintf(stderr, "pg_dump failed\n");
    });
    const QString anchorName = QStringLiteral("hox2_bench_anchor");
    {
        Connection anchor(QStringLiteral("bench-anchor-"));
        anchor.open(Bench::createPostgres(anchorName));
        DatabaseCopy::prepare(anchor, work);
        QString truncate;
        for (const QString &t : tables)
            truncate += (truncate.isEmpty() ? QStringLiteral("TRUNCATE ") : QStringLiteral(", ")) + u'"' + t + u'"';
        execQuery(anchor.oleDb(), truncate);
        anchor.close();
    }
    settle();
    const double loadMs = Bench::timed([&] {
        if (!runTool(QStringLiteral("psql"), {QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                                              QStringLiteral("-1"), QStringLiteral("-d"), anchorName, QStringLiteral("-f"),
                                              dir.filePath(QStringLiteral("dump.sql"))}))
            std::fprintf(stderr, "psql failed\n");
    });

    std::printf("bench_copy: %s, %lld tables\n", qPrintable(file), static_cast<long long>(there.tables.size()));
    line("file -> PostgreSQL (with check)", there.rows, thereMs, therePeak);
    line("PostgreSQL -> new file (with check)", backResult.rows, backMs, backPeak);
    line("anchor pg_dump --data-only", there.rows, dumpMs, -1);
    line("anchor psql -1 -f (load)", there.rows, loadMs, -1);
    std::printf("there and back: checksums %s\n", same ? "identical" : "DIFFER");
    std::printf("reading and summing every table: file %.2f s, PostgreSQL %.2f s, new file %.2f s\n",
                sourceSumMs / 1000.0, serverSumMs / 1000.0, backSumMs / 1000.0);
    printSteps("file -> PostgreSQL", there);
    const double backDataMs = printSteps("PostgreSQL -> new file", backResult);
    std::printf("back without the file's indexes, search indexes and check: %.2f s, %.2fx pg_dump\n",
                backDataMs / 1000.0, backDataMs / dumpMs);
    std::printf("ratio to the anchor: to the server %.2fx (psql load), back %.2fx (pg_dump), "
                "there and back %.2fx (pg_dump and psql)\n",
                thereMs / loadMs, backMs / dumpMs, (thereMs + backMs) / (dumpMs + loadMs));

    server.close();
    back.close();
    source.close();
    Bench::dropPostgres(serverName);
    Bench::dropPostgres(anchorName);
    return same ? 0 : 1;
}
