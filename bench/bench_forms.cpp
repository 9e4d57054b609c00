// The calculations of the statistical forms over ten years of a busy office:
// form 10 and form 9 for one month and for a whole year, each beside the bare
// statements reading the same aggregates, and the new reports' rows.
//
//   build/bench/bench_forms --sqlite office.db [--rounds N]
//   scripts/with-test-postgres sh -c 'build/bench/hox2_generate --postgres dax &&
//                                     build/bench/bench_forms --postgres dax'
//
// It adds a report of each form to the database and deletes them at the end.

#include "BenchSupport.h"

#include "data/DbError.h"
#include "data/Server.h"
#include "reports/Form10.h"
#include "reports/Form9.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

using namespace StatForms;

namespace {

// Gives the first column of the first row, or an invalid QVariant when there is no row, which
// toInt() turns into 0. MAX over an empty table does give a row, with null in it.
QVariant one(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = execQuery(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// Reads every row of the statement.
int readAll(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    // The values are not looked at: stepping makes the database deliver each row, and that is what
    // has to be timed.
    QSqlQuery q = execQuery(db, sql, params);
    int rows = 0;
    while (q.next())
        ++rows;
    return rows;
}

// Needs at least one time, which holds because main() keeps rounds at 1 or more. Five times give
// the third in order.
double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

// The work runs anew in each round, so whatever it assigns outside keeps the value of the last
// round. main() takes its row counts that way.
double medianOf(int rounds, const std::function<void()> &work)
{
    QList<double> times;
    for (int i = 0; i < rounds; ++i)
        times << Bench::timed(work);
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file, pgName;
    int rounds = 5;
    // A --postgres at the end of the line without a name is passed over, and if no file is given
    // either, the usage is printed.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            file = QFileInfo(args[++i]).absoluteFilePath();
        else if (args[i] == QLatin1String("--postgres") && i + 1 < args.size())
            pgName = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = qMax(1, args[++i].toInt());
    }
    // The two are equal when both are empty or both are given; exactly one has to be set.
    if (file.isEmpty() == pgName.isEmpty() || (!pgName.isEmpty() && !Bench::postgresAvailable())) {
        std::fprintf(stderr, "usage: bench_forms --sqlite FILE | --postgres NAME (on the HOX2_PG_* cluster) "
                             "[--rounds N]\n");
        return 2;
    }
    ConnectionSettings settings;
    if (!file.isEmpty()) {
        settings = Bench::sqlite(file);
    } else {
        settings.server = qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT");
        settings.user = qEnvironmentVariable("HOX2_PG_USER");
        settings.password = qEnvironmentVariable("HOX2_PG_PASSWORD");
        settings.database = pgName;
    }
    try {
        std::unique_ptr<Server> server = Server::create(settings);
        QSqlDatabase db = server->open(QStringLiteral("bench-forms"));
        const QDate lastPayment = one(db, QStringLiteral("SELECT MAX(PaymentDate) FROM Payment")).toDate();
        std::printf("Statistical forms over %s: %d invoices, %d service lines, %d payment orders (to %s)\n",
                    file.isEmpty() ? qPrintable(QStringLiteral("PostgreSQL ") + pgName) : qPrintable(file),
                    one(db, QStringLiteral("SELECT COUNT(*) FROM Score")).toInt(),
                    one(db, QStringLiteral("SELECT COUNT(*) FROM ScoreLnk")).toInt(),
                    one(db, QStringLiteral("SELECT COUNT(*) FROM Payment")).toInt(),
                    qPrintable(lastPayment.toString(Qt::ISODate)));
        // The year before the last payment's is a whole calendar year in the past of the data: a
        // last payment on 2024-12-20 gives 2023. With no payments the date is invalid and 2024 is
        // used.
        const int year = lastPayment.isValid() ? lastPayment.year() - 1 : 2024;

        // A report of each form, with its first rows.
        execQuery(db, QStringLiteral("INSERT INTO ScoreLst10 (Name, DateReport) VALUES ('bench_forms', ?)"),
                  {QDate(year, 6, 30)});
        // Reads back the key of the row just added. This holds while keys grow and no one else
        // adds a report between the two statements.
        const QVariant report10 = one(db, QStringLiteral("SELECT MAX(ID_ScoreLst10) FROM ScoreLst10"));
        execQuery(db, QStringLiteral("INSERT INTO ScoreLst9 (Name, DateReport) VALUES ('bench_forms', ?)"),
                  {QDate(year, 6, 30)});
        const QVariant report9 = one(db, QStringLiteral("SELECT MAX(ID_ScoreLst9) FROM ScoreLst9"));
        int rows10 = 0, rows9 = 0;
        // Timed once and not by median, since a report can be filled as new only once. Its row
        // must exist by now, because its key goes in.
        const double fill10 = Bench::timed([&] { rows10 = Form10::fillNewReport(*server, db, report10); });
        const double fill9 = Bench::timed([&] { rows9 = Form9::fillNewReport(*server, db, report9); });
        std::printf("New reports: form 10 %d rows %.1f ms, form 9 %d rows %.1f ms\n", rows10, fill10, rows9, fill9);

        // The month has to come before the year: both are calculated into the same two reports, so
        // after the loop these hold the year, which the total below relies on.
        const struct {
            const char *name;
            Period period;
        } periods[] = {
            {"one month", Period::monthOf(QDate(year, 6, 1))},
            {"one year", Period{QDate(year, 1, 1), QDate(year, 12, 31)}},
        };
        std::printf("%-10s %-8s %12s %12s %8s  (median of %d)\n", "period", "form", "calculation", "bare SQL", "ratio",
                    rounds);
        for (const auto &p : periods) {
            // The bare statements take these two dates as their parameters, from the same Period
            // that the calculation gets.
            const QVariantList bounds = {p.period.from(), p.period.until()};
            int groups = 0;
            const double calc10 = medianOf(rounds, [&] { Form10::calculate(*server, db, report10, p.period); });
            const double bare10 =
                medianOf(rounds, [&] { groups = readAll(db, Form10::receiptsSql(), bounds); });
            std::printf("%-10s %-8s %10.1f ms %10.1f ms %7.2fx  (%d units)\n", p.name, "10", calc10, bare10,
                        calc10 / bare10, groups);
            int paid = 0, provided = 0;
            const double calc9 = medianOf(rounds, [&] { Form9::calculate(*server, db, report9, p.period); });
            // Form 9 has two bare statements, and its figure is the time of both, run one after
            // the other in each round.
            const double bare9 = medianOf(rounds, [&] {
                paid = readAll(db, Form9::paidSql(), bounds);
                provided = readAll(db, Form9::providedSql(), bounds);
            });
            std::printf("%-10s %-8s %10.1f ms %10.1f ms %7.2fx  (%d + %d groups)\n", p.name, "9", calc9, bare9,
                        calc9 / bare9, paid, provided);
        }
        // In SQL a sum with a null in it is null: 5 plus null would lose the 5, and SUM would pass
        // over the whole row. With coalesce such a cell counts as 0.
        const double total10 = one(db, QStringLiteral("SELECT SUM(coalesce(SumPrice1, 0) + coalesce(SumPrice2, 0) + "
                                                      "coalesce(SumPrice3, 0) + coalesce(SumPrice4, 0) + "
                                                      "coalesce(SumPrice5, 0)) FROM ScoreStat10 WHERE ID_ScoreLst10 = ?"),
                                   {report10})
                                   .toDouble();
        std::printf("Form 10 of the year: %.2f in all\n", total10);

        // The rows that carry a report's key go before the report itself, so none is left pointing
        // at a report that is gone. Deleting by key leaves the other reports of the database as
        // they were.
        execQuery(db, QStringLiteral("DELETE FROM ScoreStat10 WHERE ID_ScoreLst10 = ?"), {report10});
        execQuery(db, QStringLiteral("DELETE FROM ScoreLst10 WHERE ID_ScoreLst10 = ?"), {report10});
        execQuery(db, QStringLiteral("DELETE FROM ScoreStat9 WHERE ID_ScoreLst9 = ?"), {report9});
        execQuery(db, QStringLiteral("DELETE FROM ScoreLst9 WHERE ID_ScoreLst9 = ?"), {report9});
        // The peak is not reset in this program, so it covers the whole process from its start.
        std::printf("Peak memory: %lld kB\n", Bench::peakKb());
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_forms: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
