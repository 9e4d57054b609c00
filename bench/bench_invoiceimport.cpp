// The import of invoices from a spreadsheet over a generated office: a .csv
// of N rows (two services to an invoice, a plot on the first
// row, customers half found by their code, half new) read, checked and
// imported through the invoice rules in one transaction; rows per second of
// each step and the peak memory. The import is committed: run it on a copy.
// Its anchor: the rows the import wrote, taken out again and inserted anew
// by plain prepared statements in one transaction (the same tables, indexes
// and triggers), and the import's ratio to it.
//
//   bench_invoiceimport --sqlite FILE [--rows N]
//   bench_invoiceimport --postgres [--rows N]   (database dax of the cluster)

#include "BenchSupport.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "documents/InvoiceImport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Stands in for the dialogs so that the run never waits for a person: a message goes to stderr and
// is answered with true, and a request for a file gets an empty name.
class Quiet : public Prompter {
public:
    using Prompter::message;
    bool message(QWidget *, Kind, const QString &text, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return true;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void showHelp(QWidget *, const QString &) override {}
};

// Gives the first column of the first row. Without a row, or with a NULL such as MAX over an empty
// table, the callers' toInt and toLongLong turn the result into 0.
QVariant one(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = execQuery(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

// The tables the import writes, parents first, with their keys.
const std::pair<const char *, const char *> kWritten[] = {
    {"Firm", "ID_Firm"},         {"People", "ID_People"},     {"Score", "ID_Score"},
    {"ScoreLnk", "ID_ScoreLnk"}, {"ScoreObj", "ID_ScoreObj"}, {"EventEdit", "ID_EventEdit"},
};

// One table the import writes. Rows with a key above before are taken as the import's, so before
// must be read ahead of the import and nothing else may add rows to the table meanwhile. The
// columns and rows stay empty until bareAnchor reads them.
struct Written {
    QString table, key;
    qlonglong before = 0;
    QStringList columns;
    QList<QVariantList> rows;
};

// Inserts exactly the rows the import wrote, in one transaction, after
// taking them out in a transaction of their own; the database ends as the
// import left it. Milliseconds of the inserts and their commit, each
// table's statement prepared once, or each row's statement prepared anew.
double bareAnchor(const QSqlDatabase &db, QList<Written> &written, bool prepareEach)
{
    for (Written &w : written) {
        // The columns are filled even for a table without new rows, so a filled first table means
        // that the earlier call has read them all. The second call then inserts the same rows from
        // memory.
        if (!w.columns.isEmpty())
            break; // read by an earlier run
        // Names of tables and columns cannot be bound as parameters, so they are put into the
        // text; they come from kWritten. The order by key makes the later inserts follow the order
        // of the keys.
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT * FROM %1 WHERE %2 > ? ORDER BY %2").arg(w.table, w.key),
                                {w.before});
        // The record is known once the statement has run, before the first row is fetched, so a
        // table without new rows gets its column names too.
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            w.columns << rec.fieldName(i);
        while (q.next()) {
            QVariantList row;
            for (int i = 0; i < rec.count(); ++i)
                row << q.value(i);
            w.rows << row;
        }
    }
    // The copy is a handle to the same connection; it is needed because transaction() and commit()
    // are not const while db is.
    QSqlDatabase(db).transaction();
    // The embedded file keeps its audit log by triggers that refuse a
    // deletion: they go for the deletion and come back before its commit.
    QStringList keepers;
    // The triggers' own SQL is saved before they are dropped, since it is the source they are made
    // again from. Dropping, deleting and restoring share one transaction, so a failure on the way
    // commits none of them.
    if (db.driverName() == QLatin1String("QSQLITE")) {
        QSqlQuery t = execQuery(db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger' "
                                                   "AND tbl_name = 'EventEdit' AND name LIKE 'EventEdit_Keep%'"));
        QStringList names;
        while (t.next()) {
            names << t.value(0).toString();
            keepers << t.value(1).toString();
        }
        // Ends the read of the schema table before the statements below change the schema.
        t.finish();
        for (const QString &name : names)
            execQuery(db, QStringLiteral("DROP TRIGGER %1").arg(name));
    }
    // Goes from the last table to the first, so EventEdit and the invoice's lines are emptied
    // before Score, and Score before People and Firm. Deleting parents first could break
    // references to them.
    for (auto w = written.crbegin(); w != written.crend(); ++w)
        execQuery(db, QStringLiteral("DELETE FROM %1 WHERE %2 > ?").arg(w->table, w->key), {w->before});
    for (const QString &sql : keepers)
        execQuery(db, sql);
    // The deletion must be committed before the clock starts, or its cost would be counted with
    // the inserts.
    if (!QSqlDatabase(db).commit())
        throw DbError(QStringLiteral("the anchor's deletion did not commit"));
    // Only the inserts and their commit are timed; reading the rows and deleting them are already
    // done. The key column is inserted with its old value, so the rows come back under the same
    // keys and a second call finds them again above before.
    return Bench::timed([&] {
        QSqlDatabase(db).transaction();
        for (const Written &w : written) {
            if (w.rows.isEmpty())
                continue;
            QSqlQuery q(db);
            QStringList marks;
            // One mark per column: a table of three columns gets VALUES (?,?,?).
            for (qsizetype i = 0; i < w.columns.size(); ++i)
                marks << QStringLiteral("?");
            if (!q.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(w.table, w.columns.join(u','), marks.join(u','))))
                throw DbError(q.lastError().text());
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(w.table, w.columns.join(u','), marks.join(u','));
            for (const QVariantList &row : w.rows) {
                // With prepareEach the statement is prepared again for every row, which adds the
                // cost of parsing to each insert. Otherwise the statement prepared above is kept
                // and only its values change.
                if (prepareEach && !q.prepare(sql))
                    throw DbError(q.lastError().text());
                // Values are bound by position, so a row must keep the order of the columns it was
                // read in.
                for (qsizetype i = 0; i < row.size(); ++i)
                    q.bindValue(int(i), row.at(i));
                if (!q.exec())
                    throw DbError(q.lastError().text());
            }
        }
        // The commit is inside the timing, because the import's own time includes its transaction
        // too.
        if (!QSqlDatabase(db).commit())
            throw DbError(QStringLiteral("the anchor did not commit"));
    });
}

// Quotes a cell only when it holds the separator or a quote, and doubles the quotes inside: ТОВ
// "Лан" becomes "ТОВ ""Лан""". Other text is passed on as it is.
QString csvText(const QString &t)
{
    return t.contains(u';') || t.contains(u'"') ? u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"'
                                                 : t;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file;
    bool postgres = false;
    int rows = 10000;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            file = QFileInfo(args[++i]).absoluteFilePath();
        else if (args[i] == QLatin1String("--postgres"))
            postgres = true;
        else if (args[i] == QLatin1String("--rows") && i + 1 < args.size())
            rows = qMax(2, args[++i].toInt());
    }
    // True for both sides when no database is named and false for both when two are, so exactly
    // one is accepted.
    if (file.isEmpty() == !postgres || (postgres && !Bench::postgresAvailable())) {
        std::fprintf(stderr, "usage: bench_invoiceimport --sqlite FILE | --postgres [--rows N]\n");
        return 2;
    }
    Bench::Workstation workstation(postgres ? QString() : file);
    if (!workstation.ok())
        return 1;
    WorkstationSettings &settings = workstation.settings();
    Quiet quiet;
    // Installed before the session is made, so that messages during the start go to it as well.
    Prompter::install(&quiet);
    QTemporaryDir store; // the spreadsheets written for the import

    try {
        Session session(settings);
        if (!session.startDm2() || !session.startDm1())
            throw DbError(QStringLiteral("the start stopped"));
        ViewSet &views = session.views();
        const QSqlDatabase engine = views.database(ViewSet::Link::Engine);
        // Printed here and also built into the invoice numbers below.
        const int before = one(engine, QStringLiteral("SELECT COUNT(*) FROM Score")).toInt();
        std::printf("Invoice import over %s: %d invoices, %d people, %d firms\n",
                    postgres ? "PostgreSQL" : qPrintable(file), before,
                    one(engine, QStringLiteral("SELECT COUNT(*) FROM People")).toInt(),
                    one(engine, QStringLiteral("SELECT COUNT(*) FROM Firm")).toInt());

        // Customers: firms with a code of 8 digits (found) and new people.
        QStringList firmCodes, firmNames;
        {
            QSqlQuery q = execQuery(engine, QStringLiteral("SELECT ID_Code, Name_Who FROM Firm WHERE ID_Code IS NOT NULL "
                                                           "ORDER BY ID_Firm LIMIT 2000"));
            while (q.next()) {
                const QString code = q.value(0).toString().trimmed();
                // The text must have 8 characters and convert to a positive number; text that is
                // no number converts to 0 and is passed over. Codes and names are added together,
                // so one index serves both lists.
                if (code.size() == 8 && code.toLongLong() > 0) {
                    firmCodes << code;
                    firmNames << q.value(1).toString().trimmed();
                }
            }
        }
        QList<int> prices;
        {
            QSqlQuery q = execQuery(engine, QStringLiteral("SELECT DISTINCT ID_Price FROM Price WHERE ID_Price < 100 "
                                                           "ORDER BY ID_Price LIMIT 20"));
            while (q.next())
                prices << q.value(0).toInt();
        }
        // The list's size is a divisor below, so an empty list has to stop the run here.
        if (prices.isEmpty())
            throw DbError(QStringLiteral("no prices"));

        QString text = QStringLiteral("Номер рахунку;Дата рахунку;Замовник;Код ЄДРПОУ / ІПН;Код послуги;Кількість;"
                                      "Кадастровий номер;Площа\r\n");
        // The numbers carry the count of invoices before, so that a second
        // run over the same database imports again instead of finding duplicates.
        const QDate first(2030, 1, 2);
        // Two rows make one invoice: rows 0 and 1 are invoice 0, rows 2 and 3 are invoice 1. An
        // odd number of rows leaves the last invoice with one service.
        for (int r = 0; r < rows; ++r) {
            const int invoice = r / 2;
            QStringList cells;
            if (r % 2 == 0) {
                // Even invoices go to known firms and odd ones to new people. If no firm
                // qualified, every customer is a new person.
                const bool firm = invoice % 2 == 0 && !firmCodes.isEmpty();
                // Goes round the firms: with 5 of them invoice 6 takes index 3 and invoice 12
                // takes 6 % 5 = 1. The index is worked out even when there are no firms, so the
                // divisor is kept at 1 or more.
                const int f = invoice / 2 % std::max<int>(1, int(firmCodes.size()));
                // With 500 invoices before, invoice 7 becomes I500-7, dated 09.01.2030, for a
                // person with the ten-digit code 9000000007. Dates repeat after 300 invoices, and
                // the plot number is built from the last three and last four digits: invoice 12345
                // ends in 345:2345.
                cells << QStringLiteral("I%1-%2").arg(before).arg(invoice) << first.addDays(invoice % 300).toString(QStringLiteral("dd.MM.yyyy"))
                      << csvText(firm ? firmNames.at(f) : QStringLiteral("Імпортенко Петро %1").arg(invoice))
                      << (firm ? firmCodes.at(f) : QStringLiteral("9%1").arg(invoice, 9, 10, QLatin1Char('0')))
                      << QString::number(prices.at(invoice % prices.size())) << QStringLiteral("1")
                      << QStringLiteral("3222080401:01:%1:%2").arg(invoice % 1000, 3, 10, QLatin1Char('0')).arg(invoice % 10000, 4, 10, QLatin1Char('0'))
                      << QStringLiteral("0,25");
            } else {
                // The second row leaves number, date and customer empty, which makes it a further
                // line of the invoice above. It takes the next price, returning to the first after
                // the last: with 20 prices invoice 19 uses index 19, then 0. The eight cells must
                // match the header.
                cells << QString() << QString() << QString() << QString()
                      << QString::number(prices.at((invoice + 1) % prices.size())) << QStringLiteral("2") << QString()
                      << QString();
            }
            text += cells.join(u';') + QStringLiteral("\r\n");
        }
        const QString csv = store.filePath(QStringLiteral("import.csv"));
        {
            // The block ends the file's life, which flushes and closes it before the reader opens
            // it by name.
            QFile f(csv);
            if (!f.open(QIODevice::WriteOnly))
                return 1;
            f.write(text.toUtf8());
        }

        // The highest keys are taken right before the import; they are what later tells its rows
        // from the office's own.
        QList<Written> written;
        for (const auto &[table, key] : kWritten)
            written.append({QString::fromLatin1(table), QString::fromLatin1(key),
                            one(engine, QStringLiteral("SELECT MAX(%1) FROM %2").arg(QString::fromLatin1(key),
                                                                                   QString::fromLatin1(table)))
                                .toLongLong(),
                            {},
                            {}});

        // Leaves the building of the test data out of the peak, apart from what is still held in
        // memory.
        Bench::resetPeak();
        SheetReaders::Result read;
        const double readMs = Bench::timed([&] { read = SheetReaders::readFile(csv); });
        if (!read.ok())
            throw DbError(read.error);
        InvoiceImport::Plan plan;
        // The columns are matched from the sheet's header, and this guess is part of the timed
        // check.
        const double checkMs = Bench::timed(
            [&] { plan = InvoiceImport::check(read.sheet, InvoiceImport::guessMapping(read.sheet), views); });
        // Problems do not stop the run: up to three are printed and the plan goes on to the
        // import.
        std::printf("rows %d, invoices %d, problems %d\n", rows, int(plan.invoices.size()), int(plan.problems.size()));
        for (int i = 0; i < std::min<int>(3, int(plan.problems.size())); ++i)
            std::printf("  %s\n", qPrintable(InvoiceImport::problemLine(plan.problems.at(i))));
        InvoiceImport::Outcome out;
        const double importMs = Bench::timed([&] {
            // Finding the registrar happens inside the lambda and so counts towards the import's
            // time.
            out = InvoiceImport::run(views, &session.audit(), plan, InvoiceImport::lastRegistrar(views), true);
        });
        if (!out.error.isEmpty())
            throw DbError(out.error);
        // The time is in milliseconds, so it is divided by 1000 first: 10000 rows in 2500 ms are
        // 4000 rows/s.
        std::printf("%-28s %10.0f ms %10.0f rows/s\n", "read the .csv", readMs, rows / (readMs / 1000));
        std::printf("%-28s %10.0f ms %10.0f rows/s\n", "check the rows", checkMs, rows / (checkMs / 1000));
        std::printf("%-28s %10.0f ms %10.0f rows/s (%d invoices, %.1f invoices/s)\n", "import in one transaction",
                    importMs, rows / (importMs / 1000), out.imported, out.imported / (importMs / 1000));
        std::printf("%-28s %10.0f ms %10.0f rows/s\n", "all", readMs + checkMs + importMs,
                    rows / ((readMs + checkMs + importMs) / 1000));
        // Read before the anchor runs, because bareAnchor holds all the imported rows in memory
        // and would raise the figure.
        const qint64 peak = Bench::peakKb();
        // This first call also reads the rows into written; the next one reuses them. Each call
        // deletes and inserts them again, so both start from the same state.
        const double eachMs = bareAnchor(engine, written, true);
        const double bareMs = bareAnchor(engine, written, false);
        QStringList counts;
        // Filled by bareAnchor, so the counts are right only after it has run. Tables the import
        // did not touch are left out.
        for (const Written &w : written)
            if (!w.rows.isEmpty())
                counts << QStringLiteral("%1 %2").arg(w.rows.size()).arg(w.table);
        std::printf("%-28s %10.0f ms (%s)\n", "bare inserts of those rows", bareMs, qPrintable(counts.join(u',')));
        std::printf("%-28s %10.0f ms\n", "the same, each one prepared", eachMs);
        // An import of 6000 ms beside bare inserts of 4000 ms prints 1.50x; a smaller ratio means
        // less work added by the invoice rules.
        std::printf("import / bare inserts        %10.2fx (goal <= 2x); %.2fx to the inserts prepared each\n",
                    importMs / bareMs, importMs / eachMs);
        // The invoices are counted again after the anchor, so the figure shows the table with the
        // imported rows back in place.
        std::printf("peak memory %lld kB; invoices now %d\n", peak,
                    one(engine, QStringLiteral("SELECT COUNT(*) FROM Score")).toInt());
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_invoiceimport: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
