// The document search over ten years of a busy office (a database made by
// hox2_generate): each kind of search of the search window and of the quick
// search, and the barcode lookup, beside the bare statement that reads the
// same keys through the same index, and beside the scan of every row that a
// search without the indexes makes. Also the first start over a database
// made before the search indexes, which makes them.
//
//   build/bench/bench_search --sqlite office.db [--rounds N]
//   scripts/with-test-postgres sh -c 'build/bench/hox2_generate --postgres dax &&
//                                     build/bench/bench_search --postgres'
//
// It changes nothing in the database but the indexes it makes.

#include "BenchSupport.h"

#include "base/Messages.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "documents/DocumentSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using T = DocumentSearch::Target;

namespace {

// Answers every box of the start.
class Quiet : public Messages {
public:
    // The answer is true whatever the kind and text, so the start-up code never waits for a user
    // in a program that has no windows.
    bool message(Kind, const QString &, const QString &) override { return true; }
};

// Takes the list by value, because sorting must not disturb the caller's order. With an even count
// it returns the upper of the two middle values: {1, 2, 3, 4} gives element 4 / 2 = 2, which is 3.
// An empty list gives 0, so a kind without samples still prints a line.
double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Runs the statement and reads every row.
int bare(const QSqlDatabase &db, const Server &server, const QString &sql, const QVariantList &params)
{
    // The SQL passes through the server's translation first, so one statement text serves both
    // SQLite and PostgreSQL.
    QSqlQuery q = execQuery(db, server.translate(sql), params);
    int rows = 0;
    while (q.next()) {
        // The value is fetched and dropped, so that the time includes reading the column and not
        // just stepping through the rows.
        q.value(0);
        ++rows;
    }
    return rows;
}

// All figures are medians, the match count too, which is why it is a double. The ratio is program
// time over bare time, so 1.00 means the search adds nothing; it prints as 0 when there is no bare
// time to divide by.
void line(const QString &what, double program, double bareMs, double scanMs, double matches)
{
    std::printf("  %-40s %8.2f ms   bare %8.2f ms   ratio %5.2f   scan %8.2f ms   %7.0f matches\n",
                qPrintable(what), program, bareMs, bareMs > 0 ? program / bareMs : 0.0, scanMs, matches);
    std::fflush(stdout);
}

// Gives the first column of the first row, or an invalid QVariant when there is no row, which
// toInt() turns into 0. The SQL is sent as written, without translation.
QVariant one(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = execQuery(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file;
    bool postgres = false;
    int rounds = 9;
    for (int i = 1; i < args.size(); ++i) {
        // The value is taken only if another argument follows, and ++i steps over it. A trailing
        // --sqlite leaves the file empty and so ends in the usage text.
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            file = QFileInfo(args[++i]).absoluteFilePath();
        else if (args[i] == QLatin1String("--postgres"))
            postgres = true;
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = qMax(3, args[++i].toInt());
    }
    // Exactly one source must be chosen: the two sides are equal both when neither is given (true
    // == true) and when both are (false == false). The cluster is looked for only when PostgreSQL
    // was asked for.
    if (file.isEmpty() == !postgres || (postgres && !Bench::postgresAvailable())) {
        std::fprintf(stderr, "usage: bench_search --sqlite FILE | --postgres (database dax on the HOX2_PG_* "
                             "cluster) [--rounds N]\n");
        return 2;
    }

    // Must outlive the session, since the settings used below are a reference into this object.
    Bench::Workstation workstation(postgres ? QString() : file);
    if (!workstation.ok())
        return 1;
    WorkstationSettings &settings = workstation.settings();
    Quiet quiet;
    // Installed before the session starts, because the start-up sequence may ask questions.
    Messages::install(&quiet);

    int status = 0;
    try {
        Session session(settings);
        // Does the database have the search indexes yet?
        const double start = Bench::timed([&] {
            // The order matters: startDm1() runs only after startDm2() has succeeded. A refusal
            // becomes a DbError, so it leaves through the same handler as a database failure.
            if (!session.startDm2() || !session.startDm1())
                throw DbError(QStringLiteral("the start stopped"));
        });
        const Server &server = session.views().server();
        DataView *invoices = session.view(QStringLiteral("QbScore"));
        // The counts, the samples and the bare statements all use the connection of the invoice
        // list's view.
        const QSqlDatabase db = session.views().databaseOf(invoices);
        std::printf("Document search over %s: %d invoices, %d payment orders, %d tax invoices\n",
                    postgres ? "PostgreSQL" : qPrintable(file), one(db, QStringLiteral("SELECT COUNT(*) FROM Score")).toInt(),
                    one(db, QStringLiteral("SELECT COUNT(*) FROM Payment")).toInt(),
                    one(db, QStringLiteral("SELECT COUNT(*) FROM TaxBlank")).toInt());
        std::printf("  start of both modules (makes the search indexes where missing): %.0f ms\n", start);

        DocumentSearch search(session.connection().server(), session.views());
        // The first search that moves a list reads the rest of its keys once.
        const double firstMove = Bench::timed([&] { search.find(T::ScoreNum, QStringLiteral("/1/")); });
        std::printf("  first search, the invoice list reading all its keys: %.0f ms\n\n", firstMove);

        // Fragments of real numbers and names, in lower case.
        const auto samples = [&](const QString &table, const QString &column, int from, int length) {
            QStringList out;
            // The remainder test picks rows spread over the whole table, the same ones on each
            // run: IDs 3, 7922, 15841 and so on. The percent sign before 7919 is followed by a
            // space, so arg() doesn't take it for a placeholder.
            QSqlQuery q = execQuery(db, QStringLiteral("SELECT %1 FROM %2 WHERE %1 IS NOT NULL AND ID_%2 % 7919 = 3")
                                            .arg(column, table));
            while (q.next() && out.size() < rounds) {
                // The offset counts from 0: from 2 with length 4, "Кадастр" gives "даст". Trimming
                // comes after the cut, so a fragment with a space at its edge ends up shorter than
                // asked.
                const QString t = q.value(0).toString().mid(from, length).toLower().trimmed();
                // Fragments under two characters are dropped, and repeated ones too, so that no
                // text is weighted twice in the median. A small table can therefore give fewer
                // texts than rounds.
                if (t.size() >= 2 && !out.contains(t))
                    out << t;
            }
            return out;
        };
        struct Kind {
            const char *name;
            T target;
            QStringList texts;
        };
        // The samples are all read while this list is built, before any search is timed. Customer
        // names appear with three lengths because the length decides how an index can help: a
        // trigram needs three characters, so two letters can't form one.
        const QList<Kind> kinds = {
            {"invoice number, fragment", T::ScoreNum, samples(QStringLiteral("Score"), QStringLiteral("Score_Num"), 3, 5)},
            {"agreement number, fragment", T::AgreementNum,
             samples(QStringLiteral("Score"), QStringLiteral("Agreement_Num"), 1, 4)},
            {"act number, fragment", T::AktNum, samples(QStringLiteral("Score"), QStringLiteral("Akt_Num"), 1, 4)},
            {"customer, name fragment of 4", T::Customer, samples(QStringLiteral("Score"), QStringLiteral("Cust_Name"), 2, 4)},
            {"customer, name fragment of 7", T::Customer, samples(QStringLiteral("Score"), QStringLiteral("Cust_Name"), 1, 7)},
            {"customer, 2 letters (no trigram)", T::Customer, samples(QStringLiteral("Score"), QStringLiteral("Cust_Name"), 0, 2)},
            {"payer, name fragment of 4", T::Payer, samples(QStringLiteral("Payment"), QStringLiteral("Firm_Name"), 3, 4)},
            {"payment number, fragment", T::PaymentNumber, samples(QStringLiteral("Payment"), QStringLiteral("Number"), 0, 3)},
            {"tax invoice, customer fragment", T::TaxBlankCustomer,
             samples(QStringLiteral("TaxBlank"), QStringLiteral("Cust_Name"), 2, 5)},
            {"tax invoice number, fragment", T::TaxBlankNumber,
             samples(QStringLiteral("TaxBlank"), QStringLiteral("Number"), 0, 3)},
        };
        std::printf("Search (open the result, move the list to the first match) beside the bare read of the\n"
                    "same keys in the same order, and the scan of every row (median of %d texts):\n",
                    int(kinds.first().texts.size()));
        for (const Kind &k : kinds) {
            // One entry for each text. The medians are taken separately, so the printed ratio is a
            // median over a median, not the median of the ratios.
            QList<double> program, bareMs, scan, matches;
            for (const QString &text : k.texts) {
                // Both are timed with the text's pages in the cache: the
                // first run of either would read them from the disk for both.
                search.find(k.target, text);
                program << Bench::timed([&] { search.find(k.target, text); });
                // Belongs to the search just run, as does the result whose order is read below;
                // both must be taken before the next find().
                matches << search.matchCount();
                const DocumentSearch::Query q = search.query(k.target, text);
                // The same keys in the result's order: numbers by their
                // digits' values, names in the Ukrainian alphabet.
                const QString order = search.result().orderSql();
                bareMs << Bench::timed([&] {
                    bare(db, server, QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(q.key, q.table, q.where, order),
                         q.params);
                });
                const QString column = DocumentSearch::columnOf(k.target);
                scan << Bench::timed([&] {
                    // The pattern begins with a wildcard, so an ordinary ordered index has no
                    // prefix to seek. The key is added to the sort to settle ties.
                    bare(db, server,
                         QStringLiteral("SELECT %1 FROM %2 WHERE lower(%3) LIKE lower(?) ORDER BY %4, %1")
                             .arg(q.key, q.table, column, q.orderBy),
                         {u'%' + SqlHelpers::escapeLike(text) + u'%'});
                });
            }
            line(QString::fromLatin1(k.name), median(program), median(bareMs), median(scan), median(matches));
        }

        // The quick search of the invoice list: barcodes and beginnings of numbers.
        QStringList barcodes;
        QStringList numbers;
        {
            // Both lists are filled from the same rows, so the two quick searches are measured on
            // the same invoices.
            QSqlQuery q = execQuery(db, QStringLiteral("SELECT Barcode, Score_Num FROM Score WHERE ID_Score % 9973 = 5"));
            while (q.next() && barcodes.size() < rounds) {
                barcodes << q.value(0).toString();
                // Cuts off the last character, so that the search gets a real beginning rather
                // than the full number: "12345" becomes "1234".
                numbers << q.value(1).toString().left(q.value(1).toString().size() - 1);
            }
        }
        std::printf("\nQuick search of the invoice list (the first in the list's order, newest first):\n");
        const auto quick = [&](const char *what, const QStringList &texts, bool barcode) {
            QList<double> program, bareMs, scan;
            const QString column = barcode ? QStringLiteral("Barcode") : QStringLiteral("Score_Num");
            for (const QString &t : texts) {
                // An untimed first lookup, for the same reason as above: the timed one shouldn't
                // pay for reading the disk.
                barcode ? search.locateInvoiceByBarcode(t) : search.locateInvoiceByNumber(t);
                program << Bench::timed([&] {
                    // A text taken from an existing row has to be found. A miss throws out of the
                    // timing and ends the whole run, rather than entering the time of a failed
                    // lookup.
                    if (!(barcode ? search.locateInvoiceByBarcode(t) : search.locateInvoiceByNumber(t)))
                        throw DbError(QStringLiteral("not found: ") + t);
                });
                // A single equality lookup as the yardstick. For a number, a 0 is put in place of
                // the character cut off ("1234" becomes "12340"); it need not exist, as only the
                // cost of the lookup counts.
                bareMs << Bench::timed([&] {
                    bare(db, server,
                         barcode ? QStringLiteral("SELECT ID_Score FROM Score WHERE Barcode = ?")
                                 : QStringLiteral("SELECT ID_Score FROM Score WHERE Score_Num = ?"),
                         {barcode ? t : t + QLatin1Char('0')});
                });
                scan << Bench::timed([&] {
                    // The beginning is compared with substr() and a bound value, so characters
                    // special to LIKE have no meaning here. The date, newest first, and then the
                    // ID pick one row.
                    bare(db, server,
                         QStringLiteral("SELECT ID_Score FROM Score WHERE substr(%1, 1, %2) = ? "
                                        "ORDER BY Score_Date DESC, ID_Score LIMIT 1")
                             .arg(column)
                             .arg(t.size()),
                         {t});
                });
            }
            // The match count is fixed at 1, because each lookup either finds its invoice or has
            // thrown.
            line(QString::fromLatin1(what), median(program), median(bareMs), median(scan), 1);
        };
        quick("barcode (16 digits)", barcodes, true);
        quick("invoice number, its beginning", numbers, false);
        // The peak isn't reset between the measurements, so it covers the start and all the
        // searches together.
        std::printf("\n  peak memory %lld kB\n", Bench::peakKb());
    } catch (const DbError &e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        status = 1;
    }
    return status;
}
