// A long working session over a database: every reference list of the
// "Списки" menu and every document editor opened (and closed again) ten
// times from the main window, the preview of a list of the last year's
// invoices (hundreds of pages) and both statistical forms calculated for
// that year, with the peak and the resident memory of each round. A session
// that gives its rows back stays within 20 % of what it needs after the
// first round.
//
//   QT_QPA_PLATFORM=offscreen build/bench/bench_longsession --sqlite FILE [--rounds N]
//
// FILE is an office made by hox2_generate (it opens with the shipped
// Deployment.ini); the session adds its audit entries to it.

#include "BenchSupport.h"

#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"
#include "main/FMain.h"
#include "reports/Form10.h"
#include "reports/Form9.h"
#include "reports/Report.h"
#include "reports/ReportScript.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

namespace {

// A line of /proc/self/status in kB ("VmRSS", "RssAnon", "RssFile").
qint64 statusKb(const char *name)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(name) + ':';
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

qint64 residentKb()
{
    return statusKb("VmRSS");
}

// The resident memory in MB, and the part of it that is the program's own
// (not pages of the mapped database file or of the libraries).
QByteArray residentText()
{
    return QByteArray::number(residentKb() / 1024.0, 'f', 1) + " MB (own "
        + QByteArray::number(statusKb("RssAnon") / 1024.0, 'f', 1) + " MB)";
}

// Answers every question with Cancel, so that nothing is changed.
class Cancelling : public Prompter {
public:
    using Prompter::message;
    bool message(QWidget *, Kind kind, const QString &, const QString &) override
    {
        return kind != Kind::Confirmation && kind != Kind::Question;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    void showHelp(QWidget *, const QString &) override {}
    bool askLogin(LoginRequest &) override { return false; }
};

const char *kList = R"(<report margins="10">
  <pageHeader><html><b>Рахунки за рік</b></html></pageHeader>
  <pageFooter><c align="right">Сторінка [Page] з [TotalPages]</c></pageFooter>
  <data dataset="fbList" columns="25,25,*,30">
    <columnHeader border="1" bold="1"><c>Номер</c><c>Дата</c><c>Замовник</c><c>Сума</c></columnHeader>
    <row border="1"><c>[fbList.Score_Num]</c><c>[fbList.Score_Date]</c><c>[fbList.Cust_Name]</c><c align="right">[Format(fbList.Sum_Full, "0.00")]</c></row>
  </data>
</report>)";

QVariant one(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = execQuery(db, sql, params);
    return q.next() ? q.value(0) : QVariant();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--sqlite"));
    if (at < 0 || at + 1 >= args.size()) {
        std::fprintf(stderr, "usage: bench_longsession --sqlite FILE [--rounds N]\n");
        return 2;
    }
    const QString file = QFileInfo(args.at(at + 1)).absoluteFilePath();
    int rounds = 10;
    if (const qsizetype r = args.indexOf(QStringLiteral("--rounds")); r >= 0 && r + 1 < args.size())
        rounds = std::max(2, args.at(r + 1).toInt());

    // A working folder of its own: the scripts, the installation's settings
    // and the database under the program's name.
    QTemporaryDir work;
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, work.filePath(QStringLiteral("machine")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, work.filePath(QStringLiteral("user")));
    QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), work.filePath(QStringLiteral("Sql")));
    QFile::copy(QStringLiteral(HOX2_SOURCE_DIR "/Deployment.ini"), work.filePath(QStringLiteral("Deployment.ini")));
    QFile::link(file, work.filePath(QStringLiteral("dax.db")));
    Cancelling answers;
    Prompter::install(&answers);

    // Every window this session opens is closed as soon as it shows.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
    closer.start();

    try {
        WorkstationSettings settings(Deployment::load(work.path()), work.path());
        Session session(settings);
        const double startMs = Bench::timed([&] {
            if (!session.startDm2() || !session.startDm1())
                throw DbError(QStringLiteral("the start-up sequence stopped"));
        });
        TMain window(session);
        std::printf("start %.0f ms, resident %s\n", startMs, residentText().constData());
        QList<QAction *> lists;
        for (QAction *a : window.menu(QStringLiteral("Списки"))->actions())
            if (!a->isSeparator())
                lists << a;
        // The last whole year of invoices, and a report of each form to calculate.
        ViewSet &views = session.views();
        const QSqlDatabase db = views.database(ViewSet::Link::Engine);
        const QDate lastDate = one(db, QStringLiteral("SELECT MAX(Score_Date) FROM Score")).toDate();
        const int year = lastDate.isValid() ? lastDate.year() - 1 : 2024;
        const StatForms::Period period{QDate(year, 1, 1), QDate(year, 12, 31)};
        execQuery(db, QStringLiteral("INSERT INTO ScoreLst10 (Name, DateReport) VALUES ('bench_longsession', ?)"),
                  {QDate(year, 12, 31)});
        const QVariant report10 = one(db, QStringLiteral("SELECT MAX(ID_ScoreLst10) FROM ScoreLst10"));
        execQuery(db, QStringLiteral("INSERT INTO ScoreLst9 (Name, DateReport) VALUES ('bench_longsession', ?)"),
                  {QDate(year, 12, 31)});
        const QVariant report9 = one(db, QStringLiteral("SELECT MAX(ID_ScoreLst9) FROM ScoreLst9"));
        Form10::fillNewReport(views.server(), db, report10);
        Form9::fillNewReport(views.server(), db, report9);
        int previewPages = 0;
        double firstPeak = 0, worst = 0;
        for (int round = 1; round <= rounds; ++round) {
            Bench::resetPeak();
            const double ms = Bench::timed([&] {
                for (QAction *a : lists)
                    a->trigger();
                for (TMain::Tab tab : {TMain::Invoices, TMain::Payments, TMain::TaxBlanks})
                    window.changeDocument(tab);
                {
                    DataView list(const_cast<Server &>(views.server()), db);
                    list.setName(QStringLiteral("fbList"));
                    list.setTable(QStringLiteral("Score"), QStringLiteral("ID_Score"), QStringLiteral("Score_Date"),
                                  QStringLiteral("Score_Date >= ? AND Score_Date < ?"),
                                  {period.from(), period.until()});
                    list.open();
                    Report preview;
                    preview.engine().setDataset(QStringLiteral("fbList"), &list);
                    preview.engine().loadXml(kList, QStringLiteral("list.xml"));
                    preview.preview(&window);
                    previewPages = preview.pages() ? preview.pages()->count() : 0;
                }
                Form10::calculate(views.server(), db, report10, period);
                Form9::calculate(views.server(), db, report9, period);
            });
            QApplication::processEvents();
            const double peak = Bench::peakKb() / 1024.0;
            if (round == 1)
                firstPeak = peak;
            worst = std::max(worst, peak);
            std::printf("round %2d: %zu lists, 3 editors, a preview of %d pages and 2 forms in %7.0f ms   peak %6.1f MB   "
                        "resident after %s\n",
                        round, size_t(lists.size()), previewPages, ms, peak, residentText().constData());
            std::fflush(stdout);
        }
        std::printf("highest peak %.1f MB = %.0f %% of the first round's (goal: within 120 %%, under 150 MB)\n", worst,
                    100.0 * worst / firstPeak);
        execQuery(db, QStringLiteral("DELETE FROM ScoreStat10 WHERE ID_ScoreLst10 = ?"), {report10});
        execQuery(db, QStringLiteral("DELETE FROM ScoreLst10 WHERE ID_ScoreLst10 = ?"), {report10});
        execQuery(db, QStringLiteral("DELETE FROM ScoreStat9 WHERE ID_ScoreLst9 = ?"), {report9});
        execQuery(db, QStringLiteral("DELETE FROM ScoreLst9 WHERE ID_ScoreLst9 = ?"), {report9});
    } catch (const DbError &e) {
        std::fprintf(stderr, "bench_longsession: %s\n", qPrintable(e.message()));
        return 1;
    }
    Prompter::install(nullptr);
    return 0;
}
