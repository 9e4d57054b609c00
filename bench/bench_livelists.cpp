// Several workstations: what the check of a row's Edited stamp (and, on the
// shared server, the announcement of the save) costs a save, against the
// bare UPDATE of the same row; and on the shared server how long a save on
// one workstation takes to show in another's open list of `rows` rows.
//
//   scripts/with-test-postgres build/bench/bench_livelists [rows]

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/LiveLists.h"
#include "data/Server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <cstdio>

using Bench::timed;

namespace {

// Set once in main before the tables are filled. The size of the tables and the row arithmetic of
// the saves both depend on it.
int g_rows = 20000;
constexpr int kSaves = 1000;
constexpr int kLatencyRounds = 20;

// Needs a database without these two tables. The keys of a new table count up from 1, so both
// tables hold IDs 1 to g_rows, and the bare UPDATE in run() relies on that.
void fill(const Server &server, const QSqlDatabase &db)
{
    const QString key = server.kind() == Server::Kind::Postgres ? QStringLiteral("ID serial PRIMARY KEY")
                                                                : QStringLiteral("ID INTEGER PRIMARY KEY");
    execQuery(db, QStringLiteral("CREATE TABLE Item (%1, Name VARCHAR(100), Note VARCHAR(100), Edited TIMESTAMP)").arg(key));
    // the same rows without a stamp: saves that check nothing
    execQuery(db, QStringLiteral("CREATE TABLE Plain (%1, Name VARCHAR(100), Note VARCHAR(100))").arg(key));
    // One transaction for all the inserts; otherwise each would be committed by itself and the
    // filling would take far longer.
    Transaction t(server, db);
    const QDateTime stamp = QDateTime::currentDateTime();
    for (int i = 0; i < g_rows; ++i) {
        const QString name = QStringLiteral("Рядок %1").arg(i, 6, 10, QLatin1Char('0'));
        execQuery(db, QStringLiteral("INSERT INTO Item (Name, Edited) VALUES (?, ?)"), {name, stamp});
        execQuery(db, QStringLiteral("INSERT INTO Plain (Name) VALUES (?)"), {name});
    }
    t.commit();
}

// Gives an open view of either table. Only Item gets the rule that renews the stamp before a post,
// since Plain has no Edited column to set.
std::unique_ptr<DataView> itemView(Server &server, const QSqlDatabase &db, const QString &table = QStringLiteral("Item"))
{
    auto v = std::make_unique<DataView>(server, db);
    v->setTable(table, QStringLiteral("ID"), QStringLiteral("Name"));
    if (v->table() == QLatin1String("Item"))
        v->addRule(DataView::Moment::BeforePost,
                   [](DataView &view) { view.setValue(QStringLiteral("Edited"), QDateTime::currentDateTime()); });
    v->open();
    return v;
}

// Returns the milliseconds of all kSaves saves together; the caller divides. The step of 13
// spreads them over the list: among 20000 rows the last save lands on position 12987 and no row
// comes twice, while a shorter list wraps round.
double viewSaves(DataView &v)
{
    return timed([&] {
        for (int i = 0; i < kSaves; ++i) {
            v.moveTo((i * 13) % g_rows);
            v.edit();
            v.setValue(QStringLiteral("Note"), QString::number(i));
            v.post();
        }
    });
}

// Opens two connections to one database: a fills the tables and saves, b plays the other
// workstation.
void run(const QString &label, const ConnectionSettings &settings)
{
    auto server = Server::create(settings);
    QSqlDatabase a = server->open(QStringLiteral("bench-a"));
    QSqlDatabase b = server->open(QStringLiteral("bench-b"));
    fill(*server, a);
    {
        // The views live in this inner block so that they are gone before their connections are
        // closed below.
        auto mine = itemView(*server, a);
        const double bare = timed([&] {
            // Here the row is named by its key, which starts at 1, hence the added 1: save 3
            // updates ID 22. viewSaves() counts positions from 0 instead.
            for (int i = 0; i < kSaves; ++i)
                execQuery(a, QStringLiteral("UPDATE Item SET Note = ?, Edited = ? WHERE ID = ?"),
                          {QString::number(i), QDateTime::currentDateTime(), (i * 7) % g_rows + 1});
        });
        auto plain = itemView(*server, a, QStringLiteral("Plain"));
        // The same saves run on both tables, so the difference between the two figures is the cost
        // of the stamp.
        const double unchecked = viewSaves(*plain);
        const double checked = viewSaves(*mine);
        std::printf("%-10s %d saves of rows spread over the list: bare UPDATE %.3f ms each; data view save of a "
                    "table without a stamp %.3f ms, with the stamp (re-read at edit, checked, announced) %.3f ms\n",
                    qPrintable(label), kSaves, bare / kSaves, unchecked / kSaves, checked / kSaves);

        if (server->kind() == Server::Kind::Postgres) {
            LiveLists live(*server);
            auto theirs = itemView(*server, b);
            live.watch(theirs.get());
            // Times one full re-read of the list, to be printed beside the delay of a single save.
            const double reread = timed([&] { theirs->reread(); });
            double total = 0, worst = 0;
            for (int round = 0; round < kLatencyRounds; ++round) {
                // Each round has its own text and its own row, so a note left by an earlier round
                // cannot end the wait.
                const QString note = QStringLiteral("round %1").arg(round);
                mine->moveTo(round);
                mine->edit();
                mine->setValue(QStringLiteral("Note"), note);
                QElapsedTimer clock;
                // Started before the post, so the figure includes the save itself as well as the
                // way to the other list.
                clock.start();
                mine->post();
                const QVariant key = mine->value(QStringLiteral("ID"));
                // Both views are built alike and the names never change, so the same position is
                // the same row in each.
                theirs->moveTo(round);
                // The other list can change only while events are processed, so the loop keeps
                // handing them time. After 5 seconds a round gives up and still counts: one such
                // round adds about 250 ms to the average of 20.
                while (theirs->value(QStringLiteral("Note")).toString() != note && clock.elapsed() < 5000)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                const double ms = double(clock.nsecsElapsed()) / 1e6;
                total += ms;
                worst = std::max(worst, ms);
                Q_UNUSED(key);
            }
            std::printf("%-10s re-read of an open list of %d rows %.1f ms; a save shown in the other "
                        "workstation's list after %.0f ms on average, %.0f ms at most (%d saves; gathering %d ms)\n",
                        qPrintable(label), g_rows, reread, total / kLatencyRounds, worst, kLatencyRounds,
                        LiveLists::kGatherMs);
        }
    }
    a.close();
    b.close();
    // Qt wants no QSqlDatabase copy left when a connection is removed, so both handles are emptied
    // first.
    a = b = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-a"));
    QSqlDatabase::removeDatabase(QStringLiteral("bench-b"));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is no number parses as 0 and becomes 100. That minimum also leaves enough rows for
    // the 20 latency rounds, which use positions 0 to 19.
    if (argc > 1)
        g_rows = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());
    try {
        QTemporaryDir dir;
        // A file in a new temporary folder, so that fill() finds no tables there; the folder goes
        // when main leaves the block.
        run(QStringLiteral("SQLite"), Bench::sqlite(dir.filePath(QStringLiteral("bench.db"))));
        if (Bench::postgresAvailable()) {
            const QString name = QStringLiteral("hox2_bench_livelists");
            run(QStringLiteral("PostgreSQL"), Bench::createPostgres(name));
            // Comes after run() has returned and closed both its connections to this database.
            Bench::dropPostgres(name);
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
