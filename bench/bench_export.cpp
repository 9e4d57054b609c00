// The export of all land plots and the record selection over ten years of a
// busy office (a database made by hox2_generate), each beside the bare
// statement doing the same: the export beside reading the same rows and
// writing them as UTF-8 lines, the selections beside reading their rows.
// Peak memory after each.
//
//   build/bench/bench_export --sqlite office.db [--rounds N]
//   scripts/with-test-postgres sh -c 'build/bench/hox2_generate --postgres dax &&
//                                     build/bench/bench_export --postgres'

#include "BenchSupport.h"

#include "data/DataView.h"
#include "documents/PlotExport.h"
#include "documents/RecordSelection.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Three rounds of 12, 9 and 30 ms give 12, so one slow round does not move the result. An empty
// list gives 0.
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v.at(v.size() / 2);
}

// The peak counts from the caller's last resetPeak(), so it covers our rounds and the bare ones
// together. It is cut to whole megabytes, and a bare median of 0 prints a ratio of 0.
void report(const char *what, const QList<double> &ours, const QList<double> &bare, int rows)
{
    const double a = median(ours), b = median(bare);
    std::printf("%-44s %9.1f ms   bare %9.1f ms   x%.2f   %d rows   peak %lld MB\n", what, a, b, b > 0 ? a / b : 0.0,
                rows, Bench::peakKb() / 1024);
    std::fflush(stdout);
}

// The bare statement: every row read, its values as text.
int bareRead(const QSqlDatabase &db, const Server &server, const QString &sql, const QVariantList &params,
             QFile *out = nullptr)
{
    // Statements from the callers go through translate() here, so one text can serve both servers.
    QSqlQuery q = execQuery(db, server.translate(sql), params);
    int rows = 0;
    const int fields = q.record().count();
    QByteArray line;
    while (q.next()) {
        // The line is put together even without a file, so the conversion to UTF-8 text is paid
        // for in each comparison. Values a and b become a, tab, b, carriage return and line feed.
        line.clear();
        for (int i = 0; i < fields; ++i) {
            if (i)
                line += '\t';
            line += q.value(i).toString().toUtf8();
        }
        line += "\r\n";
        if (out)
            out->write(line);
        ++rows;
    }
    return rows;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file;
    bool postgres = false;
    int rounds = 3;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            file = QFileInfo(args[++i]).absoluteFilePath();
        else if (args[i] == QLatin1String("--postgres"))
            postgres = true;
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = qMax(1, args[++i].toInt());
    }
    // The comparison is true when both databases are named or neither is, and then the usage is
    // printed. PostgreSQL also needs its cluster to be available.
    if (file.isEmpty() == !postgres || (postgres && !Bench::postgresAvailable())) {
        std::fprintf(stderr, "usage: bench_export --sqlite FILE | --postgres (database dax on the HOX2_PG_* cluster) "
                             "[--rounds N]\n");
        return 2;
    }
    ConnectionSettings settings;
    if (postgres) {
        // The port travels inside the server text, as host:port.
        settings.server = qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT");
        settings.user = qEnvironmentVariable("HOX2_PG_USER");
        settings.password = qEnvironmentVariable("HOX2_PG_PASSWORD");
        settings.database = QStringLiteral("dax");
    } else {
        settings = Bench::sqlite(file);
    }
    // The view further down is built on this server and its connection, so both have to stay until
    // it is closed.
    std::unique_ptr<Server> server = Server::create(settings);
    QSqlDatabase db = server->open(QStringLiteral("bench-export"));
    std::printf("%s, %d rounds, medians\n", postgres ? "PostgreSQL" : qPrintable(file), rounds);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plots.txt"));
    for (const PlotExport::Order order : {PlotExport::Order::Cadastre, PlotExport::Order::Surname}) {
        QList<double> ours, bare;
        int rows = 0;
        Bench::resetPeak();
        // Our run and the bare one alternate, so a change in the machine's load falls on both
        // lists.
        for (int r = 0; r < rounds; ++r) {
            ours << Bench::timed([&] {
                // The progress callbacks draw nothing, and the second answers true each time, so
                // the figure holds no cost of a display.
                PlotExport::Progress progress{[](int) {}, [](int) { return true; }};
                rows = PlotExport::run(*server, db, path, order, progress).rows;
            });
            bare << Bench::timed([&] {
                // The file lives inside the timed call: its destructor flushes and closes it
                // there, so the writing is counted in full.
                QFile out(dir.filePath(QStringLiteral("bare.txt")));
                out.open(QIODevice::WriteOnly);
                // The statement is the export's own, in the same order, so the ratio shows what
                // the export adds to plain reading and writing.
                bareRead(db, *server, PlotExport::statement(*server, db, order), {}, &out);
            });
        }
        report(order == PlotExport::Order::Cadastre ? "export of all plots by cadastral number"
                                                   : "export of all plots by land user",
               ours, bare, rows);
    }

    // the criteria dialog's drop-downs, filled each time it opens
    {
        QList<double> ours, bare;
        int rows = 0;
        Bench::resetPeak();
        for (int r = 0; r < rounds; ++r) {
            ours << Bench::timed([&] {
                // The sizes of the three lists are added up into one row count.
                rows = int(RecordSelection::customers(*server, db).size() + RecordSelection::landUsers(*server, db).size()
                           + RecordSelection::addresses(*server, db).size());
            });
            bare << Bench::timed([&] {
                for (const char *sql : {"SELECT DISTINCT Cust_Name FROM Score", "SELECT DISTINCT NameUser FROM ScoreObj",
                                        "SELECT DISTINCT Address FROM ScoreObj"})
                    bareRead(db, *server, QString::fromLatin1(sql), {});
            });
        }
        report("criteria drop-downs (three distinct lists)", ours, bare, rows);
    }

    // the selections, through the dataset the result list shows
    DataView select(*server, db);
    // One view serves all the cases and is opened again with the case's statement in each round.
    select.setName(QStringLiteral("QbSelect"));
    struct Case {
        const char *name;
        RecordSelection::Criteria criteria;
    };
    // Each criterion has a switch beside its values, and the sums are given as text.
    RecordSelection::Criteria three;
    three.iknOn = true;
    three.ikn = QStringLiteral("5321");
    three.userOn = true;
    three.user = QStringLiteral("ТОВ");
    three.sumOn = true;
    three.sumFrom = QStringLiteral("500");
    three.sumTo = QStringLiteral("5000");
    RecordSelection::Criteria invoices;
    invoices.customerOn = true;
    invoices.customer = QStringLiteral("енко");
    invoices.scoreDate = {true, QDate(2018, 1, 1), QDate(2019, 12, 31)};
    invoices.sumOn = true;
    invoices.sumFrom = QStringLiteral("1000");
    invoices.sumTo = QStringLiteral("100000");
    // The last case leaves the criteria as constructed, with nothing switched on here.
    const Case cases[] = {{"selection: plot, land user, sum", three},
                          {"selection: customer, invoice date, sum", invoices},
                          {"selection: no criterion (every invoice)", RecordSelection::Criteria{}}};
    for (const Case &c : cases) {
        // Built once, outside the timings, and given to both sides, so they run the same text with
        // the same parameters.
        const RecordSelection::Statement st = RecordSelection::build(c.criteria);
        QList<double> ours, bare;
        int rows = 0;
        Bench::resetPeak();
        for (int r = 0; r < rounds; ++r) {
            ours << Bench::timed([&] {
                // The row count is taken after opening and before the loop, where the smaller of
                // it and 40 keeps a result of 12 rows from being read past its end.
                RecordSelection::open(select, st);
                rows = select.rowCount();
                // the grid's first screen
                for (int i = 0; i < std::min(rows, 40); ++i)
                    select.displayTextAt(i, select.fieldIndex(QStringLiteral("Score_Num")));
            });
            bare << Bench::timed([&] { bareRead(db, *server, st.sql, st.params); });
        }
        report(c.name, ours, bare, rows);
    }
    // The view is closed before the connection it reads through.
    select.close();
    db.close();
    return 0;
}
