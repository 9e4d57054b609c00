// Times the data view over 200 000 invoices against a bare QSqlQuery doing
// the same work, on an embedded SQLite file and, when HOX2_PG_* name a
// PostgreSQL cluster (scripts/with-test-postgres), on a scratch database
// there. Prints each figure, the ratio and the peak memory of the view's work.
//
//   scripts/with-test-postgres build/bench/bench_dataview [rows]

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "BenchSupport.h"

#include <cstdio>
#include <functional>

using Bench::peakKb;
using Bench::resetPeak;
using Bench::timed;

namespace {

// main() may change this before the first run; later it must stay as it is, since the dates and
// the keys to locate are worked out from it.
int g_rows = 200000;
volatile qint64 g_sink = 0; // keeps the reads from being optimised away

void consume(const QVariant &v)
{
    g_sink = g_sink + v.toString().size();
}

void fill(const Server &server, const QSqlDatabase &db)
{
    // The INSERT below leaves out ID, so the column has to number itself: serial does it in
    // PostgreSQL, and in SQLite an INTEGER PRIMARY KEY is the row number. In a new table the keys
    // then run from 1, which run() counts on when it picks keys to locate.
    const QString key = server.kind() == Server::Kind::Postgres ? QStringLiteral("ID serial PRIMARY KEY")
                                                                : QStringLiteral("ID INTEGER PRIMARY KEY");
    execQuery(db, QStringLiteral("CREATE TABLE Invoice (%1, Number VARCHAR(20), DocDate DATE, Cust_Name VARCHAR(100), "
                                 "SumNet NUMERIC(15,2), SumTax NUMERIC(15,2), SumTotal NUMERIC(15,2), Paid INTEGER)")
                      .arg(key));
    // Names are sorted in the Ukrainian alphabet: the embedded database has
    // the collation built in, the shared one as the program's scripts make it.
    if (server.kind() == Server::Kind::Postgres)
        execQuery(db, QStringLiteral("CREATE COLLATION IF NOT EXISTS ukrainian (provider = icu, locale = 'uk-UA-u-ka-shifted')"));
    static const char *const surnames[] = {"Іваненко", "Петренко", "Коваль", "Бондаренко", "Шевченко", "Мельник",
                                           "Ткаченко", "Кравченко", "Олійник", "Савченко", "Руденко", "Мороз"};
    // Seven values a row make 700 placeholders a statement, below the 999 of SQLite's older
    // default limit.
    constexpr int perStatement = 100;
    QStringList rows;
    for (int i = 0; i < perStatement; ++i)
        rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
    // One transaction holds all the inserts; without it SQLite would commit to disk after each
    // statement. The copy of db is a handle to the same connection, needed because transaction()
    // is not const.
    QSqlDatabase(db).transaction();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("INSERT INTO Invoice (Number, DocDate, Cust_Name, SumNet, SumTax, SumTotal, Paid) VALUES ")
              + rows.join(u','));
    // The fixed seed gives each run and both databases the same amounts and names, so their
    // figures can be compared.
    QRandomGenerator rnd(42);
    const QDate start(2015, 1, 1);
    // Rows go in by whole statements, so the count is rounded up to a hundred: 250 asked for gives
    // 300.
    for (int done = 0; done < g_rows; done += perStatement) {
        int p = 0;
        for (int i = 0; i < perStatement; ++i) {
            const int n = done + i + 1;
            const double net = double(rnd.bounded(10, 1000000)) / 100.0;
            q.bindValue(p++, QStringLiteral("%1").arg(n, 6, 10, QChar(u'0')));
            // Dates climb with the number over ten years: of 200 000 rows the last falls 3650 days
            // after the start, on 2024-12-29. Whole division puts about 55 invoices on one day, so
            // a sort by date has many ties.
            q.bindValue(p++, start.addDays(n * 3650 / g_rows));
            q.bindValue(p++, QStringLiteral("ТОВ «%1 %2»").arg(QString::fromUtf8(surnames[rnd.bounded(12)]))
                                 .arg(rnd.bounded(5000)));
            q.bindValue(p++, net);
            // Tax and total are not rounded here. A net of 0.13 gives a tax of 0.026, which
            // PostgreSQL rounds to 0.03 for NUMERIC(15,2), while SQLite keeps the fraction.
            q.bindValue(p++, net * 0.2);
            q.bindValue(p++, net * 1.2);
            q.bindValue(p++, int(rnd.bounded(2)));
        }
        if (!q.exec())
            throw DbError(QStringLiteral("filling the invoices failed"));
    }
    QSqlDatabase(db).commit();
}

// Stops at loadedRowCount(), because asking for rowCount() would read the remaining keys and move
// their cost into another figure.
void readScreen(DataView &v, int from, int rows)
{
    const int fields = int(v.fieldNames().size());
    // As a grid reads it: the rows read so far.
    for (int r = from; r < from + rows && r < v.loadedRowCount(); ++r)
        for (int f = 0; f < fields; ++f)
            consume(v.valueAt(r, f));
}

// A negative rows means all of them. The count is tested before next(), so reading 50 rows does
// not fetch a 51st.
void readBare(QSqlQuery &q, int rows)
{
    const int fields = q.record().count();
    for (int r = 0; (rows < 0 || r < rows) && q.next(); ++r)
        for (int f = 0; f < fields; ++f)
            consume(q.value(f));
}

void line(const char *what, double view, double bare)
{
    std::printf("  %-34s view %9.1f ms   bare query %9.1f ms   ratio %5.2f\n", what, view, bare,
                bare > 0 ? view / bare : 0.0);
}

void run(const char *title, Server &server, const QSqlDatabase &db)
{
    std::printf("%s: filling %d invoices...\n", title, g_rows);
    std::fflush(stdout);
    const double fillMs = timed([&] { fill(server, db); });
    std::printf("  (filled in %.0f ms)\n", fillMs);
    QList<qint64> nearEnd;
    // With 200 000 rows the keys are 200000, 199963 and so on down to 199297.
    for (int i = 0; i < 20; ++i)
        nearEnd << g_rows - 37 * i;

    resetPeak();
    const qint64 before = peakKb();
    DataView v(server, db);
    v.setName(QStringLiteral("QbInvoice"));
    const double vOpen = timed([&] {
        v.setTable(QStringLiteral("Invoice"), QStringLiteral("ID"), QStringLiteral("DocDate DESC"));
        v.open();
        readScreen(v, 0, 50);
    });
    // A view reads its first keys at open; the first row beyond them (the
    // end, a later key, the count) reads the rest, in one statement.
    const double vRest = timed([&] { consume(v.rowCount()); });
    const double vLocate = timed([&] {
        for (qint64 key : nearEnd) {
            if (!v.locate(QStringLiteral("ID"), key))
                throw DbError(QStringLiteral("key not found"));
            readScreen(v, v.currentRow(), 1);
        }
    });
    const double vSort = timed([&] {
        v.setOrderBy(QStringLiteral("Cust_Name"));
        readScreen(v, 0, 50);
    });
    const int fields = int(v.fieldNames().size());
    // Walks in the customer order that the step above left, which is why the matching bare query
    // sorts by Cust_Name too.
    const double vStep = timed([&] {
        for (v.first(); !v.eof(); v.next())
            for (int f = 0; f < fields; ++f)
                consume(v.valueAt(v.currentRow(), f));
    });
    // Read while the view is still open, and before resetPeak() starts the count again for the
    // bare queries.
    const qint64 viewPeak = peakKb();
    v.close();

    resetPeak();
    const double bOpen = timed([&] {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT * FROM Invoice ORDER BY DocDate DESC, ID"));
        readBare(q, 50);
    });
    const double bRest = timed([&] {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT ID FROM Invoice ORDER BY DocDate DESC, ID"));
        while (q.next())
            consume(q.value(0));
    });
    const double bLocate = timed([&] {
        for (qint64 key : nearEnd) {
            QSqlQuery q = execQuery(db, QStringLiteral("SELECT * FROM Invoice WHERE ID = ?"), {key});
            readBare(q, 1);
        }
    });
    const double bSort = timed([&] {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT * FROM Invoice ORDER BY Cust_Name COLLATE ukrainian, ID"));
        readBare(q, 50);
    });
    const double bStep = timed([&] {
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT * FROM Invoice ORDER BY Cust_Name COLLATE ukrainian, ID"));
        readBare(q, -1);
    });
    const qint64 barePeak = peakKb();

    line("open, read the first 50 rows", vOpen, bOpen);
    line("read the rest of the keys", vRest, bRest);
    line("locate 20 keys near the end", vLocate, bLocate);
    line("re-sort by customer, 50 rows", vSort, bSort);
    line("step through all rows", vStep, bStep);
    std::printf("  peak memory (VmHWM): %.1f MB during the view's work (%.1f MB before it), "
                "%.1f MB during the bare queries\n\n",
                viewPeak / 1024.0, before / 1024.0, barePeak / 1024.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Text that is not a number converts to 0 and so gives 100 rows.
    if (argc > 1)
        g_rows = std::max(100, QString::fromLocal8Bit(argv[1]).toInt());
    try {
        {
            // Declared first so that it is destroyed last: the folder with the database file goes
            // after the server object.
            QTemporaryDir dir;
            auto server = Server::create(Bench::sqlite(dir.filePath(QStringLiteral("bench.sqlite"))));
            {
                QSqlDatabase db = server->open(QStringLiteral("bench-sqlite"));
                run("SQLite", *server, db);
                db.close();
            }
            // Qt wants no QSqlDatabase handle left when a connection is removed, hence the inner
            // block that ends the life of db first.
            QSqlDatabase::removeDatabase(QStringLiteral("bench-sqlite"));
        }
        if (Bench::postgresAvailable()) {
            const QString name = QStringLiteral("hox2_bench_%1").arg(QCoreApplication::applicationPid());
            auto server = Server::create(Bench::createPostgres(name));
            {
                QSqlDatabase db = server->open(QStringLiteral("bench-pg"));
                run("PostgreSQL", *server, db);
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("bench-pg"));
            // PostgreSQL refuses to drop a database that still has connections, so this comes
            // after the connection is closed and removed.
            Bench::dropPostgres(name);
        } else {
            std::printf("PostgreSQL: skipped (no HOX2_PG_HOST; run through scripts/with-test-postgres)\n");
        }
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_dataview: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
