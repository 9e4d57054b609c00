// The printed documents over ten years of an office: each template of an
// invoice (and the tax invoice) prepared for invoices spread over the whole
// database and written to PDF, as the print commands and hox2 --print do,
// beside the bare statements that read the same rows by their keys.
//
//   bench_documents --sqlite FILE [--count N]   (or --postgres, database dax)

#include "BenchSupport.h"

#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/Views.h"
#include "reports/DocumentPrint.h"
#include "reports/ReportExport.h"
#include "reports/ReportLayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// Takes the list by value, so sorting leaves the caller's timings in the order they were taken.
// With an even number of values it gives the upper of the two middle ones: for 1, 2, 3, 4 the
// index is 4 / 2 = 2 and the result is 3.
double median(QList<double> v)
{
    // An empty list would have no element to read at index 0.
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

// Reads the first column of the whole result, then picks count values at equal steps through it,
// so the order of the SQL decides what the sample is spread over.
QList<QVariant> keys(const QSqlDatabase &db, const QString &sql, int count)
{
    QList<QVariant> all;
    QSqlQuery q = execQuery(db, sql);
    while (q.next())
        all << q.value(0);
    QList<QVariant> out;
    // With 100 rows and a count of 20 the positions are 0, 5, 10 and so on up to 95. With fewer
    // rows than count, keys repeat: 3 rows and a count of 6 give 0, 0, 1, 1, 2, 2. The product is
    // made in qsizetype, so a large count cannot overflow an int.
    for (int i = 0; i < count && !all.isEmpty(); ++i)
        out << all.at(qsizetype(i) * all.size() / count);
    return out;
}

// What a template of an invoice reads, by keys: the invoice, its lines and
// plots, its three parties with their employments and accounts.
void bareInvoice(const QSqlDatabase &db, const QVariant &key)
{
    // The query stays on the invoice's row to the end of the function, because the keys of the
    // parties below are taken from it.
    QSqlQuery s = execQuery(db, QStringLiteral("SELECT * FROM Score WHERE ID_Score = ?"), {key});
    if (!s.next())
        return;
    execQuery(db, QStringLiteral("SELECT * FROM ScoreLnk WHERE ID_Score = ? ORDER BY ID_Price"), {key});
    execQuery(db, QStringLiteral("SELECT * FROM ScoreObj WHERE ID_Score = ? ORDER BY NameUser"), {key});
    // Three statements for each of three firms, with the four people below and the three
    // statements above, make 16 statements for one invoice. A firm that fills two roles is read
    // twice.
    for (const char *f : {"Reg_Firm", "Admin_Firm", "Cust_Firm"}) {
        const QVariant firm = s.value(QString::fromLatin1(f));
        execQuery(db, QStringLiteral("SELECT * FROM Firm WHERE ID_Firm = ?"), {firm});
        execQuery(db, QStringLiteral("SELECT * FROM Working WHERE ID_Firm = ?"), {firm});
        execQuery(db, QStringLiteral("SELECT * FROM BankScore WHERE ID_Firm = ?"), {firm});
    }
    for (const char *p : {"Reg_People", "Reg_Writeing", "Cust_People", "Admin_People"})
        execQuery(db, QStringLiteral("SELECT * FROM People WHERE ID_People = ?"), {s.value(QString::fromLatin1(p))});
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QGuiApplication is constructed, so the variable has to
    // be set before it. A platform already named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file;
    bool postgres = false;
    int count = 20;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            file = QFileInfo(args[++i]).absoluteFilePath();
        else if (args[i] == QLatin1String("--postgres"))
            postgres = true;
        else if (args[i] == QLatin1String("--count") && i + 1 < args.size())
            count = qMax(3, args[++i].toInt());
    }
    // The two sides are equal when neither database is named and when both are, so exactly one
    // must be given. The server is asked for only with --postgres.
    if (file.isEmpty() == !postgres || (postgres && !Bench::postgresAvailable())) {
        std::fprintf(stderr, "usage: bench_documents --sqlite FILE | --postgres (database dax on the HOX2_PG_* "
                             "cluster) [--count N]\n");
        return 2;
    }

    // A workstation of its own: settings in a throwaway store, the working
    // folder with the scripts, the templates and the database.
    Bench::Workstation workstation(postgres ? QString() : file);
    if (!workstation.ok())
        return 1;
    WorkstationSettings &settings = workstation.settings();
    const QString reports = QStringLiteral(HOX2_SOURCE_DIR "/Reports");

    try {
        Session session(settings);
        // startDm1 runs only after startDm2 has succeeded.
        if (!session.startDm2() || !session.startDm1()) {
            std::fprintf(stderr, "the start stopped\n");
            return 1;
        }
        ViewSet &views = session.views();
        const QSqlDatabase db = views.database(ViewSet::Link::OleDb);
        // The keys are chosen once, so that each invoice template and the bare statements at the
        // end work on the same invoices.
        const QList<QVariant> invoices = keys(db, QStringLiteral("SELECT ID_Score FROM Score ORDER BY ID_Score"), count);
        const QList<QVariant> taxBlanks = keys(db, QStringLiteral("SELECT ID_TaxBlank FROM TaxBlank ORDER BY ID_TaxBlank"), count);
        std::printf("Documents over %s: %d documents of each template, medians per document\n",
                    postgres ? "PostgreSQL" : qPrintable(file), int(invoices.size()));
        std::printf("%s %9s %9s %8s %7s\n", qPrintable(QStringLiteral("template").leftJustified(44)), "locate", "prepare", "PDF", "pages");
        QTemporaryDir out;
        Bench::resetPeak();
        for (const QString &name : DocumentPrint::templateFiles()) {
            const bool tax = name == DocumentPrint::TaxBlankFile;
            // An invoice template is recognised by exclusion: a new file in templateFiles() that
            // is not an invoice must be named here, or it will be run with invoice keys.
            const bool invoice = !tax && name != DocumentPrint::TaxRegisterFile && name != DocumentPrint::Form10File
                && name != DocumentPrint::Form9File && name != DocumentPrint::Form91File
                && name != DocumentPrint::SelectionFile;
            if (!tax && !invoice)
                continue;
            // One engine serves all documents of a template. Loading the template stays outside
            // the three timings.
            ReportEngine engine;
            engine.setViews(&views);
            engine.load(QDir(reports).filePath(name));
            QList<double> locate, prepare, pdf;
            int pages = 0;
            for (const QVariant &key : tax ? taxBlanks : invoices) {
                DocumentPrint::Request r;
                r.document = key.toString();
                // Moves the data to the document before the engine prepares it; the order of these
                // two steps matters, since the engine reads through the same views.
                locate << Bench::timed([&] { DocumentPrint::prepareData(views, name, r); });
                std::shared_ptr<report::ReportPages> p;
                // The pages are kept outside the lambda because the count and the PDF step both
                // need them.
                prepare << Bench::timed([&] { p = engine.prepare(); });
                pages += p->count();
                // Each document is written to the same name in the temporary folder, which is
                // removed when out goes out of scope.
                pdf << Bench::timed([&] { report::writePdf(*p, out.filePath(QStringLiteral("d.pdf"))); });
                // Done after every tax document, before the next one is located, and not counted
                // in any column.
                if (tax)
                    DocumentPrint::closeTaxServices(views);
            }
            std::printf("%s %6.1f ms %6.1f ms %5.1f ms %7.1f\n", qPrintable(name.leftJustified(44)), median(locate), median(prepare),
                        median(pdf), double(pages) / std::max<qsizetype>(1, invoices.size()));
        }
        // Runs after the templates, over the same connection and keys, so its median stands beside
        // theirs.
        QList<double> bare;
        for (const QVariant &key : invoices)
            bare << Bench::timed([&] { bareInvoice(db, key); });
        std::printf("%s %6.1f ms\n", qPrintable(QStringLiteral("bare statements of an invoice's rows").leftJustified(44)),
                    median(bare));
        // Covers everything since the reset before the templates, the bare statements included.
        std::printf("peak memory %lld kB\n", Bench::peakKb());
    } catch (const ReportError &e) {
        // A failure of a report or of the database ends the run with 1; wrong arguments end it
        // with 2.
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
