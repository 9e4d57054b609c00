// The invoice editor over ten years of a busy office (a database made by
// hox2_generate): opening an existing invoice in the editor, a suggestion
// lookup while a name is typed, and saving a changed invoice, each beside
// the bare statements that read or write the same data. Runs headless
// unless a display is named.
//
//   build/bench/bench_invoiceeditor --sqlite office.db [--rounds N]
//   scripts/with-test-postgres sh -c 'build/bench/hox2_generate --postgres dax &&
//                                     build/bench/bench_invoiceeditor --postgres'
//
// The saves change the notes of a few invoices of the database. A save must
// find the customer's record to store the customer, and read the
// registrar's and the customer's names for the fields derived from them;
// its bare statements make those reads, one statement at a time as the
// other bare sides do, and write the invoice and its audit entry. The save
// is also shown beside the two writes alone.

#include "BenchSupport.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "documents/Customer.h"
#include "documents/EdScore.h"
#include "documents/TextLookups.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

// Answers every box and counts the errors.
class Quiet : public Prompter {
public:
    using Prompter::message;
    QStringList errors;
    bool message(QWidget *, Kind kind, const QString &text, const QString &) override
    {
        if (kind == Kind::Error)
            errors << text;
        return true;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void showHelp(QWidget *, const QString &) override {}
};

double median(QList<double> v)
{
    if (v.isEmpty())
        return 0;
    std::sort(v.begin(), v.end());
    return v.at(v.size() / 2);
}

double maximum(const QList<double> &v)
{
    return v.isEmpty() ? 0 : *std::max_element(v.begin(), v.end());
}

// Runs the statements and reads every row, as bare as the driver allows.
void bare(const QSqlDatabase &db, const Server &server, const QList<QPair<QString, QVariantList>> &statements)
{
    for (const auto &st : statements) {
        QSqlQuery q = execQuery(db, server.translate(st.first), st.second);
        while (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                q.value(i);
    }
}

QVariant one(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = execQuery(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

void line(const char *what, double program, double bareMs, const char *note = "")
{
    std::printf("  %-44s %9.2f ms   bare %8.2f ms   ratio %6.2f  %s\n", what, program, bareMs,
                bareMs > 0 ? program / bareMs : 0.0, note);
    std::fflush(stdout);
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
    int rounds = 15;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--sqlite") && i + 1 < args.size())
            file = QFileInfo(args[++i]).absoluteFilePath();
        else if (args[i] == QLatin1String("--postgres"))
            postgres = true;
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = qMax(3, args[++i].toInt());
    }
    if (file.isEmpty() == !postgres || (postgres && !Bench::postgresAvailable())) {
        std::fprintf(stderr, "usage: bench_invoiceeditor --sqlite FILE | --postgres (database dax on the HOX2_PG_* "
                             "cluster) [--rounds N]\n");
        return 2;
    }

    // A workstation of its own: settings in a throwaway store, the working
    // folder with the scripts and the database.
    Bench::Workstation workstation(postgres ? QString() : file);
    if (!workstation.ok())
        return 1;
    WorkstationSettings &settings = workstation.settings();
    Quiet quiet;
    Prompter::install(&quiet);

    int status = 0;
    try {
        Session session(settings);
        const double start = Bench::timed([&] {
            if (!session.startDm2() || !session.startDm1())
                throw DbError(QStringLiteral("the start stopped"));
        });
        const Server &server = session.views().server();
        const QSqlDatabase engine = session.views().database(ViewSet::Link::Engine);
        const QSqlDatabase oleDb = session.views().database(ViewSet::Link::OleDb);
        const int invoices = one(engine, QStringLiteral("SELECT COUNT(*) FROM Score")).toInt();
        std::printf("Invoice editor over %s: %d invoices, %d people, %d firms (start %.0f ms)\n",
                    postgres ? "PostgreSQL" : qPrintable(file), invoices,
                    one(engine, QStringLiteral("SELECT COUNT(*) FROM People")).toInt(),
                    one(engine, QStringLiteral("SELECT COUNT(*) FROM Firm")).toInt(), start);

        // Invoices spread over the years, half of firms, half of people.
        QList<int> keys;
        const int last = one(engine, QStringLiteral("SELECT MAX(ID_Score) FROM Score")).toInt();
        for (int i = 0; i < rounds; ++i) {
            const QString kind = i % 2 ? QStringLiteral("Cust_TypeUser > 2") : QStringLiteral("Cust_TypeUser < 3");
            keys << one(engine,
                        QStringLiteral("SELECT MIN(ID_Score) FROM Score WHERE ID_Score > ? AND ") + kind,
                        {qlonglong(last) * (i + 1) / (rounds + 1)})
                        .toInt();
        }

        DataView *score = session.view(QStringLiteral("QbScore"));
        TNewScore editor(session);
        QElapsedTimer clock;
        double shownAt = 0;
        // Opens the editor on an invoice, does `inside` while it is shown
        // and closes it; the time from the command to the window shown.
        const auto openOn = [&](int key, const std::function<void()> &inside) {
            if (!score->locate(QStringLiteral("ID_Score"), key))
                throw DbError(QStringLiteral("no invoice %1").arg(key));
            QTimer::singleShot(0, &editor, [&] {
                shownAt = clock.nsecsElapsed() / 1e6;
                if (inside)
                    inside();
                editor.cancel();
            });
            clock.start();
            score->edit();
            editor.setModeWord(QStringLiteral("Edit"));
            editor.exec();
            return shownAt;
        };

        // ---- opening ---------------------------------------------------------------
        const double first = openOn(keys.first(), nullptr);
        QList<double> opening;
        QList<double> openingBare;
        for (int key : keys) {
            opening << openOn(key, nullptr);
            const auto row = TextLookups::readRow(server, engine, QStringLiteral("SELECT * FROM Score WHERE ID_Score = ?"),
                                                  {key});
            const QVariant firm = row->value(QStringLiteral("cust_firm"));
            const QVariant people = row->value(QStringLiteral("cust_people"));
            const QVariant admin = row->value(QStringLiteral("admin_firm"));
            const QVariant reg = row->value(QStringLiteral("reg_firm"));
            openingBare << Bench::timed([&] {
                bare(engine, server,
                     {{QStringLiteral("SELECT * FROM Score WHERE ID_Score = ?"), {key}},
                      {QStringLiteral("SELECT Name_Small FROM Firm WHERE ID_Firm IN (?, ?)"), {admin, reg}},
                      {QStringLiteral("SELECT W.ID_People, P.Family FROM Working W JOIN People P ON P.ID_People = "
                                      "W.ID_People WHERE W.ID_Firm IN (?, ?)"),
                       {admin, reg}},
                      {QStringLiteral("SELECT ID_BankScore, CountNumber FROM BankScore WHERE ID_Firm IN (?, ?)"),
                       {admin, reg}},
                      {QStringLiteral("SELECT ID_ScoreStamp, Name FROM ScoreStamp"), {}},
                      {QStringLiteral("SELECT ID_TypeUser, Name FROM TypeUser"), {}},
                      {QStringLiteral("SELECT * FROM People WHERE ID_People = ?"), {people}},
                      {QStringLiteral("SELECT * FROM Firm WHERE ID_Firm = ?"), {firm}},
                      {QStringLiteral("SELECT T.Name, T.Name3 FROM Working W JOIN TypeWorking T ON T.ID_TypeWorking = "
                                      "W.ID_TypeWorking WHERE W.ID_Firm = ? AND W.ID_People = ?"),
                       {firm, people}},
                      {QStringLiteral("SELECT A.CountNumber, B.Name FROM BankScore A LEFT JOIN Bank B ON B.ID_Bank = "
                                      "A.ID_Bank WHERE A.ID_BankScore = ?"),
                       {row->value(QStringLiteral("cust_bankscore"))}},
                      {QStringLiteral("SELECT * FROM ScoreLnk WHERE ID_Score = ? ORDER BY ID_Score, ID_Price"), {key}},
                      {QStringLiteral("SELECT * FROM ScoreObj WHERE ID_Score = ? ORDER BY ID_Score, NameUser"), {key}}});
            });
        }

        // ---- a suggestion lookup ---------------------------------------------------------
        // The first letters of names of the office, typed in lower case.
        QStringList typed;
        {
            QSqlQuery q = execQuery(engine, QStringLiteral("SELECT Family FROM People WHERE ID_People % 997 = 1"));
            while (q.next() && typed.size() < rounds * 2)
                typed << q.value(0).toString().left(3 + typed.size() % 3).toLower();
        }
        Customer &customer = editor.customer();
        QList<double> lookups;
        QList<double> lookupsBare;
        int shown = 0;
        for (const QString &t : typed) {
            lookups << Bench::timed([&] { shown += int(customer.PeopleSuggestions(t).size()); });
            // The bare read of the name index's range in the Ukrainian order.
            lookupsBare << Bench::timed([&] {
                bare(engine, server,
                     {{QStringLiteral("SELECT Family FROM People WHERE Family COLLATE ukrainian >= ? AND "
                                      "Family COLLATE ukrainian < ? ORDER BY Family COLLATE ukrainian LIMIT 12"),
                       {t.toLower(), t + QChar(0xFFFF)}}});
            });
        }

        // ---- saving a changed invoice ------------------------------------------------------
        QList<double> saving;
        QList<double> savingBare;
        QList<double> writesBare;
        const QVariant sessionId = session.audit().sessionId();
        // The generated invoices were not written by the editor: its first
        // save of one stores the customer as found by code and the fields
        // derived from it. That first save is made before the timed ones,
        // which change the note alone, as a clerk's later changes do.
        const auto save = [&](int key) {
            if (!editor.SaveScore())
                throw DbError(QStringLiteral("the save of %1 was refused: %2").arg(key).arg(quiet.errors.join(u'/')));
        };
        for (int key : keys)
            openOn(key, [&] { save(key); });
        // The bare statements write a neighbouring invoice of the same kind
        // of customer, while the editor is open on its own: the editor's
        // save would be refused as stale after a bare write of its row.
        // The two sides change places every round, so that neither is
        // always the one that runs after the window's work.
        for (int round = 0; round < keys.size(); ++round) {
            const int key = keys.at(round);
            const auto row = TextLookups::readRow(server, engine, QStringLiteral("SELECT * FROM Score WHERE ID_Score = ?"),
                                                  {key});
            const bool firm = row->value(QStringLiteral("cust_typeuser")).toInt() > 2;
            const int other = one(engine,
                                  QStringLiteral("SELECT MIN(ID_Score) FROM Score WHERE ID_Score > ? AND ")
                                      + (firm ? QStringLiteral("Cust_TypeUser > 2") : QStringLiteral("Cust_TypeUser < 3")),
                                  {key})
                                  .toInt();
            const auto neighbour = TextLookups::readRow(server, engine,
                                                        QStringLiteral("SELECT * FROM Score WHERE ID_Score = ?"), {other});
            if (!neighbour)
                throw DbError(QStringLiteral("no invoice after %1").arg(key));
            // what the bare save reads: the customer and the registrar
            const QVariant customer =
                neighbour->value(firm ? QStringLiteral("cust_firm") : QStringLiteral("cust_people"));
            const QVariant registrar = neighbour->value(QStringLiteral("reg_firm"));
            const auto writes = [&] {
                execQuery(oleDb, QStringLiteral("UPDATE Score SET Note = ?, Edited = ? WHERE ID_Score = ?"),
                          {QStringLiteral("перевірка"), QDateTime::currentDateTime(), other});
                execQuery(oleDb,
                          QStringLiteral("INSERT INTO EventEdit (ID_EventUser, DateEdit, ID_TypeEvent, ID_Code, "
                                         "TableName, Note) VALUES (?, ?, 2, ?, 'score', ?)"),
                          {sessionId, QDateTime::currentDateTime(), other, QStringLiteral("перевірка")});
            };
            // Each round times one of the two bare saves, before or after
            // the editor's.
            const auto bareSave = [&] {
                if (round % 4 < 2) {
                    savingBare << Bench::timed([&] {
                        Transaction t(server, oleDb);
                        bare(oleDb, server,
                             {{firm ? QStringLiteral("SELECT ID_Firm, ID_Code, Name_Who, Name_Towhom, Name_Whom, "
                                                     "Address, Phone FROM Firm WHERE ID_Firm = ?")
                                    : QStringLiteral("SELECT ID_People, Taxcode, Family, Family2, Family3, Address, "
                                                     "Phone FROM People WHERE ID_People = ?"),
                               {customer}},
                              {QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"), {registrar}}});
                        writes();
                        t.commit();
                    });
                } else {
                    writesBare << Bench::timed([&] {
                        Transaction t(server, oleDb);
                        writes();
                        t.commit();
                    });
                }
            };
            openOn(key, [&] {
                editor.note()->setPlainText(QStringLiteral("перевірка %1").arg(QDateTime::currentMSecsSinceEpoch()));
                if (round % 2)
                    bareSave();
                saving << Bench::timed([&] { save(key); });
                if (round % 2 == 0)
                    bareSave();
            });
        }

        std::printf("  (medians of %d rounds; the first opening of the run: %.1f ms, the slowest: %.1f ms)\n",
                    int(keys.size()), first, maximum(opening));
        line("opening an existing invoice in the editor", median(opening), median(openingBare));
        line("a suggestion lookup (12 names)", median(lookups), median(lookupsBare));
        line("saving a changed invoice", median(saving), median(savingBare));
        line("  the same beside its two writes alone", median(saving), median(writesBare));
        std::printf("  suggestions shown in all: %d; errors shown: %d\n", shown, int(quiet.errors.size()));
    } catch (const DbError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        status = 1;
    }
    Prompter::install(nullptr);
    return status;
}
