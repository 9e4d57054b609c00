// The matching of a bank statement over a generated office: a camt.053
// statement of N lines (a quarter naming the invoice's barcode, a quarter
// only its number, a quarter the payer's code and the sum of an unpaid
// invoice, a quarter nothing; one line in ten a payment out) read and each
// credit matched to an invoice; the time per line of each step and the peak
// memory. With --import the matched credits are then made into payment
// orders in one transaction, which is committed: run that on a copy.
//
//   bench_statement --sqlite FILE [--lines N] [--import]
//   bench_statement --postgres [--lines N] [--import]   (database dax of the cluster)

#include "BenchSupport.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DbError.h"
#include "data/Views.h"
#include "documents/BankStatement.h"

#include <QApplication>
#include <QFileInfo>
#include <QSqlQuery>

#include <cstdio>

namespace {

// Answers for the dialogs, so a run needs nobody at the screen. Texts go to the error output,
// which keeps the standard output to the figures.
class Quiet : public Prompter {
public:
    using Prompter::message;
    bool message(QWidget *, Kind, const QString &text, const QString &) override
    {
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
        // True counts as consent, so a question asked during the run does not hold it up.
        return true;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void showHelp(QWidget *, const QString &) override {}
};

struct Row {
    QString barcode, number, code;
    double total = 0;
};

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen while QApplication is constructed, so this has to come first;
    // without a display the default one could not start.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString file;
    bool postgres = false, import = false;
    int lines = 5000;
    // Unknown words are passed over, and so is an option whose value is missing. --lines has a
    // floor of 4, which also catches text that is no number (toInt() gives 0), so each of the four
    // kinds of purpose occurs at least once.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            file = QFileInfo(args[++i]).absoluteFilePath();
        else if (args[i] == QLatin1String("--postgres"))
            postgres = true;
        else if (args[i] == QLatin1String("--lines") && i + 1 < args.size())
            lines = qMax(4, args[++i].toInt());
        else if (args[i] == QLatin1String("--import"))
            import = true;
    }
    // Exactly one source is accepted: with neither given both sides are true, with both given both
    // are false, so either way they are equal and the usage is printed.
    if (file.isEmpty() == !postgres || (postgres && !Bench::postgresAvailable())) {
        std::fprintf(stderr, "usage: bench_statement --sqlite FILE | --postgres [--lines N] [--import]\n");
        return 2;
    }
    Bench::Workstation workstation(postgres ? QString() : file);
    if (!workstation.ok())
        return 1;
    // Declared ahead of the session and installed by address, so it outlives the session and
    // already receives the messages of the start.
    Quiet quiet;
    Prompter::install(&quiet);
    try {
        Session session(workstation.settings());
        if (!session.startDm2() || !session.startDm1())
            throw DbError(QStringLiteral("the start stopped"));
        ViewSet &views = session.views();
        const QSqlDatabase engine = views.database(ViewSet::Link::Engine);
        // Invoices of firms with a code, spread over the years.
        QList<Row> invoices;
        {
            // Taking one identifier in 37 spreads the sample: 5000 rows reach at least to
            // identifier 185000, where 5000 invoices in a row could cover only the lowest ones.
            QSqlQuery q = execQuery(engine, QStringLiteral(
                "SELECT s.Barcode, s.Score_Num, f.ID_Code, s.Sum_Full FROM Score s JOIN Firm f ON f.ID_Firm = s.Cust_Firm "
                "WHERE s.Barcode IS NOT NULL AND f.ID_Code IS NOT NULL AND s.ID_Score % 37 = 0 ORDER BY s.ID_Score LIMIT ?"),
                {lines});
            while (q.next())
                invoices << Row{q.value(0).toString(), q.value(1).toString(), q.value(2).toString().trimmed(),
                                q.value(3).toDouble()};
        }
        if (invoices.isEmpty())
            throw DbError(QStringLiteral("no invoices of firms"));
        QSqlQuery count = execQuery(engine, QStringLiteral("SELECT COUNT(*) FROM Score"));
        std::printf("Statement of %d lines over %s: %d invoices; memory before %lld kB\n", lines,
                    postgres ? "PostgreSQL" : qPrintable(file), count.next() ? count.value(0).toInt() : 0, Bench::peakKb());

        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:"
                         "camt.053.001.08\"><BkToCstmrStmt><Stmt><Id>B</Id>";
        // Part of every bank reference, so a second run does not repeat the references of the
        // first.
        const qint64 stamp = QDateTime::currentMSecsSinceEpoch();
        for (int n = 0; n < lines; ++n) {
            // With fewer invoices than lines the list starts again from its beginning.
            const Row &r = invoices.at(n % invoices.size());
            const bool out = n % 10 == 9;
            QString purpose, code = r.code;
            double sum = r.total;
            switch (n % 4) {
            case 0: purpose = QStringLiteral("Оплата згідно рахунку %1").arg(r.barcode); break;
            case 1: purpose = QStringLiteral("оплата за рах. № %1 від 05.01.2024, у т.ч. ПДВ").arg(r.number); break;
            case 2: purpose = QStringLiteral("за послуги"); break;
            default: purpose = QStringLiteral("поповнення"); code = QStringLiteral("99999999"); sum = 17.5; break;
            }
            // The placeholders are filled from the lowest number up; %5 stands twice, in the
            // reference and in the payer's name. Code and purpose go in last and together, so a
            // percent sign in them is not taken for a placeholder. The day runs from 01 to 28: n =
            // 30 gives 03.
            xml += QStringLiteral("<Ntry><Amt Ccy=\"UAH\">%1</Amt><CdtDbtInd>%2</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
                                  "<BookgDt><Dt>2024-01-%3</Dt></BookgDt><AcctSvcrRef>B%4-%5</AcctSvcrRef><NtryDtls><TxDtls>"
                                  "<RltdPties><Dbtr><Pty><Nm>Платник %5</Nm><Id><OrgId><Othr><Id>%6</Id></Othr></OrgId></Id>"
                                  "</Pty></Dbtr></RltdPties><RmtInf><Ustrd>%7</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>")
                       .arg(QString::number(sum, 'f', 2), out ? QStringLiteral("DBIT") : QStringLiteral("CRDT"))
                       .arg(n % 28 + 1, 2, 10, QLatin1Char('0'))
                       .arg(stamp)
                       .arg(n)
                       .arg(code, purpose.toHtmlEscaped())
                       .toUtf8();
        }
        xml += "</Stmt></BkToCstmrStmt></Document>\n";

        // The peak counts from here, leaving out any higher use during the start and the building
        // of the text.
        Bench::resetPeak();
        BankStatement::Statement st;
        const double readMs = Bench::timed([&] { st = BankStatement::readCamt(xml); });
        if (!st.ok())
            throw DbError(st.error);
        const qint64 afterRead = Bench::peakKb();
        QList<BankStatement::Proposal> proposals;
        const double matchMs = Bench::timed([&] { proposals = BankStatement::match(views, st); });
        // Indexed by the value of How, which therefore has to stay below 7.
        int how[7] = {};
        QList<QVariant> chosen;
        for (const BankStatement::Proposal &p : proposals) {
            ++how[int(p.how)];
            // One entry per proposal in the same order, with an empty value holding the place of a
            // credit that cannot be imported.
            chosen << (p.importable() ? p.invoice.id : QVariant());
        }
        const int credits = int(st.credits.size());
        std::printf("credits %d, payments out %d; by barcode %d, by number %d, by payer and sum %d, none %d\n", credits,
                    st.debits, how[int(BankStatement::How::Barcode)], how[int(BankStatement::How::Number)],
                    how[int(BankStatement::How::Payer)], how[int(BankStatement::How::None)]);
        // Reading is divided by all the lines, matching by the credits alone: 5000 lines hold 4500
        // credits.
        std::printf("%-28s %10.0f ms %10.3f ms/line\n", "read the camt.053", readMs, readMs / lines);
        std::printf("%-28s %10.0f ms %10.3f ms/credit\n", "match to invoices", matchMs, matchMs / credits);
        std::printf("peak memory after the reading %lld kB, after the matching %lld kB\n", afterRead, Bench::peakKb());
        if (import) {
            BankStatement::Outcome out;
            const double importMs = Bench::timed([&] { out = BankStatement::run(views, &session.audit(), st, chosen); });
            if (!out.error.isEmpty())
                throw DbError(out.error);
            // max() keeps the division defined when no payment was made.
            std::printf("%-28s %10.0f ms %10.3f ms/payment (%d payments)\n", "import in one transaction", importMs,
                        importMs / std::max(1, out.made), out.made);
        }
        std::printf("peak memory %lld kB (statement %lld kB)\n", Bench::peakKb(), qint64(xml.size() / 1024));
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_statement: %s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
