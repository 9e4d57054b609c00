// The start-up of both data modules (structure check and upgrade tests, then
// opening every view) over an empty database and over ten years of a busy
// office, on the embedded backend and, when HOX2_PG_* name a cluster, on
// PostgreSQL. Each start is measured in a fresh process of its own, so the
// memory of filling the database does not count.
//
//   scripts/with-test-postgres build/bench/bench_startup [--scale F]

#include "BenchSupport.h"
#include "OfficeGenerator.h"

#include "data/Connection.h"
#include "data/DataModules.h"
#include "data/DbError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// One start as the program makes it: log in, then both modules. With
// HOX2_STEP_TIMES set, each loading step's time goes to the error output.
void startUp(const ConnectionSettings &settings, const QString &workFolder)
{
    QElapsedTimer clock;
    clock.start();
    QString last = QStringLiteral("log-in");
    const bool showSteps = qEnvironmentVariableIsSet("HOX2_STEP_TIMES");
    const auto report = [&](const QString &step) {
        if (showSteps)
            std::fprintf(stderr, "%8.1f ms  %s\n", clock.nsecsElapsed() / 1e6, qPrintable(last));
        last = step;
        clock.restart();
    };
    Connection c;
    c.open(settings);
    DataModules dm(c, workFolder);
    const bool ok = dm.openDm2(QStringLiteral("2.0.0.0"), report) && dm.openDm1(report);
    report(QString());
    if (!ok)
        throw DbError(QStringLiteral("the start-up sequence stopped"));
}

ConnectionSettings settingsFor(const QString &target)
{
    if (target.startsWith(QLatin1String("pg:"))) {
        ConnectionSettings s = Bench::sqlite(QString());
        s.server = qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT");
        s.user = qEnvironmentVariable("HOX2_PG_USER");
        s.password = qEnvironmentVariable("HOX2_PG_PASSWORD");
        s.database = target.mid(3);
        return s;
    }
    return Bench::sqlite(target);
}

// In a fresh process: the best of three starts (ms) and the peak memory (kB).
struct Measure {
    double ms = 0;
    double peakMb = 0;
};
Measure measureApart(const QString &target, const QString &workFolder)
{
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--measure"), target, workFolder});
    p.waitForFinished(-1);
    const QStringList out = QString::fromLocal8Bit(p.readAllStandardOutput()).split(u' ');
    if (p.exitCode() != 0 || out.size() < 2)
        throw DbError(QStringLiteral("a start failed: ") + QString::fromLocal8Bit(p.readAllStandardError()));
    return {out[0].toDouble(), out[1].toDouble() / 1024.0};
}

int measureHere(const QString &target, const QString &workFolder)
{
    const ConnectionSettings s = settingsFor(target);
    double best = 1e300;
    for (int i = 0; i < 3; ++i)
        best = std::min(best, Bench::timed([&] { startUp(s, workFolder); }));
    std::printf("%.1f %lld\n", best, static_cast<long long>(Bench::peakKb()));
    return 0;
}

void run(const char *title, const QString &target, const QString &workFolder, double scale)
{
    std::printf("%s\n", title);
    std::fflush(stdout);
    const ConnectionSettings settings = settingsFor(target);
    const double first = Bench::timed([&] { startUp(settings, workFolder); });
    const Measure empty = measureApart(target, workFolder);
    const double fill = Bench::timed([&] {
        Connection c;
        c.open(settings);
        OfficeGenerator().generate(c, OfficeGenerator::Scale().fraction(scale));
    });
    const Measure full = measureApart(target, workFolder);

    std::printf("  first start, creating every table   %9.1f ms\n", first);
    std::printf("  start over the empty database       %9.1f ms   peak memory %6.1f MB\n", empty.ms, empty.peakMb);
    std::printf("  (office data generated in %.1f s at scale %.2f)\n", fill / 1000, scale);
    std::printf("  start over the office's data        %9.1f ms   peak memory %6.1f MB   time ratio %.2f\n\n",
                full.ms, full.peakMb, full.ms / empty.ms);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    try {
        if (args.size() == 4 && args[1] == QLatin1String("--measure"))
            return measureHere(args[2], args[3]);

        double scale = 1.0;
        const qsizetype at = args.indexOf(QStringLiteral("--scale"));
        if (at >= 0 && at + 1 < args.size())
            scale = args[at + 1].toDouble();

        QTemporaryDir work;
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), work.filePath(QStringLiteral("Sql")));
        run("SQLite", work.filePath(QStringLiteral("dax.db")), work.path(), scale);
        if (Bench::postgresAvailable()) {
            const QString name = QStringLiteral("hox2_startup_%1").arg(QCoreApplication::applicationPid());
            Bench::createPostgres(name);
            run("PostgreSQL", QStringLiteral("pg:") + name, work.path(), scale);
            Bench::dropPostgres(name);
        } else {
            std::printf("PostgreSQL: skipped (no HOX2_PG_HOST; run through scripts/with-test-postgres)\n");
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_startup: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
