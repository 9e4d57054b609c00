// The print commands of the main window on a real embedded database, as a
// user gives them: the preview of each document, a real print job marking
// the invoice with one audit entry, the flag that other prints turn off, the
// copies of the set, the selected tax invoices straight to the printer, and
// the template dialogs.

#include "Answers.h"

#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/SqlHelpers.h"
#include "data/SqliteFile.h"
#include "main/FMain.h"
#include "documents/InvoiceColours.h"
#include "reports/Form10Window.h"
#include "reports/Form9Window.h"
#include "reports/PrintCommands.h"
#include "reports/Report.h"
#include "reports/ReportPreview.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Literals here hold Cyrillic text in UTF-8, where one letter takes two bytes. Decoding them as
// Latin-1 would give two wrong characters per letter, and the action and template names would no
// longer match.
QString s(const char *t)
{
    return QString::fromUtf8(t);
}

// Dates are bound as text at midnight with milliseconds, so QDate(2006, 3, 1) becomes
// "2006-03-01T00:00:00.000".
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate) + s("T00:00:00.000");
}

// A printer queue that spools each job into its own PDF.
class SpoolPrinter : public ReportPrintJob {
public:
    // The resolution set on the writer must agree with the one resolution() reports, or the two
    // sides would disagree about the size of a page.
    explicit SpoolPrinter(const QString &path) : m_pdf(path) { m_pdf.setResolution(300); }
    QPagedPaintDevice *device() override { return &m_pdf; }
    bool toFile() const override { return false; }
    // False tells the report that this device repeats nothing itself, so the report has to send
    // the pages once per copy. documentSet() counts on this when it expects twice the pages.
    bool setCopies(int) override { return false; }
    double resolution() const override { return 300; }

private:
    QPdfWriter m_pdf;
};

// Runs pdftotext with "-" as its target, so the text comes back on standard output. simplified()
// turns line breaks and the padding of the layout into single spaces, which lets callers search
// for a whole phrase. If the tool gives no output the result is empty and the callers' contains()
// checks fail.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(s("pdftotext"), {s("-layout"), path, s("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Takes the number from the "Pages:" line of pdfinfo: mid(6) drops the six characters of the
// label, and trimmed() the padding after it. Without such a line the result is -1, which can't
// equal a real page count.
int pdfPages(const QString &path)
{
    QProcess p;
    p.start(s("pdfinfo"), {path});
    p.waitForFinished(60000);
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(s("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// One program instance on its own temporary folder and database. Call start() first, since the SQL
// helpers go through the session, then fill() where data is wanted, then open() for the window.
// The folder is declared first, so it is the last member to go.
struct Run {
    QTemporaryDir dir;
    std::unique_ptr<WorkstationSettings> settings;
    std::unique_ptr<Session> session;
    std::unique_ptr<TMain> window;

    // Lays out a work folder with the deployment file, then loads the settings from it and starts
    // both data modules; the second is not tried when the first fails. It can run again on the
    // same folder, as commandLine() does after resetting the session: the existing link stays, the
    // deployment file is rewritten and the data remains.
    bool start()
    {
        const QString work = dir.filePath(s("work"));
        QDir().mkpath(work);
        QFile::link(s(HOX2_SOURCE_DIR "/Sql"), QDir(work).filePath(s("Sql")));
        QFile ini(QDir(work).filePath(Deployment::fileName()));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[Deployment]\nDefaultPassword=sa-default\n");
        // Closed before Deployment::load(), so that the buffered text is on disk when the file is
        // read.
        ini.close();
        settings = std::make_unique<WorkstationSettings>(Deployment::load(work), work);
        session = std::make_unique<Session>(*settings);
        return session->startDm2() && session->startDm1();
    }
    void exec(const QString &sql, const QVariantList &params = {}) { session->sql().ExecSql(sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return session->sql().QueryValue(sql, params); }
    // Type 4 is the event that a marking print writes, so this count tells how many prints were
    // recorded.
    int printEntries() { return value(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 4")).toInt(); }
    // A NULL flag turns into an empty string, so isEmpty() in the tests means that the invoice
    // carries no mark.
    QString flag(int invoice) { return value(s("SELECT Flag FROM Score WHERE ID_Score = ?"), {invoice}).toString(); }
    TMain &open()
    {
        window = std::make_unique<TMain>(*session);
        // The work folder has no Reports of its own here, so the report object is pointed at the
        // templates of the source tree before the first command runs.
        PrintCommands::of(*session, window.get()).report().setReportsFolder(s(HOX2_SOURCE_DIR "/Reports"));
        return *window;
    }
    PrintCommands &print() { return PrintCommands::of(*session, window.get()); }
    ~Run()
    {
        // The window is built on the session, so it has to go first. The settings and the folder
        // with the database follow as members, after both.
        window.reset();
        session.reset();
    }
};

// Two invoices (a firm's and a person's) with a line each, three tax
// invoices with a payment behind the first.
void fill(Run &run)
{
    run.exec(s("INSERT INTO Firm (ID_Firm, Name_Who) VALUES (1, 'Полтавське земельно-кадастрове бюро')"));
    run.exec(s("INSERT INTO Firm (ID_Firm, Name_Who) VALUES (2, 'ТОВ «Явір»')"));
    // Invoice 1 is "101/1/1" of 1 March with customer firm 2 and customer kind 3; invoice 2 is
    // "101/2/1" of 2 March with no firm and kind 1. The kind decides which set template
    // documentSet() expects. Both total 100 + 20 = 120, the sum that the tests look for in words.
    for (int i = 1; i <= 2; ++i) {
        run.exec(s("INSERT INTO Score (ID_Score, Barcode, Score_Num, Score_Date, Agreement_Num, Reg_Firm, Cust_Firm, "
                   "Cust_Name, Cust_TypeUser, Summ, Sum_PDV, Sum_Full) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, 100, 20, 120)"),
                 {i, s("350011700000000%1").arg(i), s("101/%1/1").arg(i), iso(QDate(2006, 3, i)), s("101/%1/1").arg(i),
                  i == 1 ? QVariant(2) : QVariant(), i == 1 ? s("ТОВ «Явір»") : s("Бондар Іван Петрович"), i == 1 ? 3 : 1});
        run.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, Kol, Cena, Summ, Price_Name, Price_Unit) "
                   "VALUES (?, 1, 1, 0, 1, 100, 100, 'Виготовлення технічної документації', 'документ')"),
                 {i});
    }
    run.exec(s("INSERT INTO Payment (ID_Payment, PaymentDate, Number, Summ) VALUES (1, ?, '5', 120)"), {iso(QDate(2006, 3, 3))});
    run.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (1, 1)"));
    // Numbers run 21, 22, 23 on 1, 2 and 3 April, so number and date order agree and a list with
    // the newest first must give 23, 22, 21.
    for (int i = 1; i <= 3; ++i)
        run.exec(s("INSERT INTO TaxBlank (ID_TaxBlank, Reg_Firm, Cust_TypeUser, Cust_Firm, DatePrint, Number, Cust_Name, Summ) "
                   "VALUES (?, 1, 3, 2, ?, ?, 'ТОВ «Явір»', 120)"),
                 {i, iso(QDate(2006, 4, i)), QString::number(20 + i)});
    // Only tax invoice 1 gets a payment. Its services are reached through payment 1 to invoice 1
    // and that invoice's line, which is why otherPrintsMarkNothing() prints this one.
    run.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (1, 1)"));
    // The rows went in by plain SQL, behind the views, so the views are read again before a test
    // locates a row in them.
    for (const char *name : {"QbScore", "QbPayment", "QbTaxBlank"})
        run.session->view(s(name))->refresh();
}

// What the preview does when it opens: print (or not), note the copies, close.
struct PreviewHand {
    // Stays as set from one preview to the next, so a test that once turned it on prints in each
    // later armed preview until it turns it off.
    bool print = false;
    // The copies the last preview offered, or 0 when it had no copies box.
    int copies = 0;
    // Adds up over the life of the object and is not reset by arm(), so a second preview in the
    // same test makes it 2.
    int shown = 0;
    // Call it right before the command that opens a preview. The preview is modal and holds the
    // command until it closes, so the work is queued on a zero timer that fires inside the
    // preview's own event loop. Each call serves one preview. If no ReportPreview is the active
    // modal window at that moment, the shot is spent and nothing is counted. The object must
    // outlive the timer, which captures it.
    void arm()
    {
        QTimer::singleShot(0, [this] {
            auto *p = qobject_cast<ReportPreview *>(QApplication::activeModalWidget());
            if (!p)
                return;
            ++shown;
            copies = p->copiesBox() ? p->copiesBox()->value() : 0;
            if (print)
                p->print();
            // Closing ends the preview's event loop; without it the triggered command would never
            // return to the test.
            p->close();
        });
    }
};

} // namespace

// All tests share one spool folder, one job counter and one set of prepared answers. The counter
// runs on from test to test, so a test notes m_jobs before a command and compares with that, not
// with a fixed number.
class PrintCommandsTest : public QObject {
    Q_OBJECT
    QTemporaryDir m_store;
    Answers m_answers;
    QTemporaryDir m_spool;
    // Number of the latest job. It is raised before the file is named, so the first job is
    // job1.pdf and job(m_jobs) is the last one printed.
    int m_jobs = 0;

    QString job(int n) const { return m_spool.filePath(s("job%1.pdf").arg(n)); }

private Q_SLOTS:
    // Settings paths must be redirected before the first QSettings object exists, because
    // setPath() does not affect objects already made. This keeps the tests away from the settings
    // of the machine and of the user running them.
    void initTestCase()
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_store.filePath(s("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_store.filePath(s("user")));
        Prompter::install(&m_answers);
        // The print dialog and the batch printer draw on the same counter, so their files never
        // collide and m_jobs counts the jobs of both.
        Report::setPrintDialog([this](Report &, QWidget *) { return std::make_unique<SpoolPrinter>(job(++m_jobs)); });
        PrintCommands::setBatchPrinter([this] { return std::make_unique<SpoolPrinter>(job(++m_jobs)); });
    }
    void init()
    {
        // Settings left by one test would otherwise reach the next. Removing a file that is not
        // there merely fails, which is harmless here.
        QFile::remove(m_store.filePath(s("machine/Hox2/Hox2.ini")));
        QFile::remove(m_store.filePath(s("user/Hox2/Hox2.ini")));
        m_answers.seen.clear();
        m_answers.asked.clear();
        m_answers.file.clear();
    }
    void cleanupTestCase()
    {
        // The factories capture this object and the prompter points at its member, so all three
        // are taken back before the object goes away.
        Report::setPrintDialog({});
        PrintCommands::setBatchPrinter({});
        Prompter::install(nullptr);
    }

    // "Рахунок": the preview; a real print marks the invoice, colours it
    // and writes one entry; printing it again writes another entry only.
    void invoicePrinted()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        DataView *invoices = w.listView(TMain::Invoices);
        QVERIFY(invoices->locate(s("ID_Score"), 1));
        // The row is kept so that the colour facts after the print are read from the same line as
        // those before it.
        const int row = invoices->currentRow();
        QVERIFY(!InvoiceColours::factsAt(*invoices, row).flag.size());

        // Looked at only: nothing happens.
        PreviewHand hand;
        hand.arm();
        w.findAction(s("Рахунок"))->trigger();
        QCOMPARE(hand.shown, 1);
        QCOMPARE(run.printEntries(), 0);
        QVERIFY(run.flag(1).isEmpty());
        // Showing the invoice is enough to raise the flag, while the mark in Score and the audit
        // entry wait for a real print.
        QVERIFY(run.print().documentFlag());

        hand.print = true;
        hand.arm();
        const int jobs = m_jobs;
        w.printButtons().at(0)->trigger(); // "Друк рахунку"
        QCOMPARE(m_jobs, jobs + 1);
        QVERIFY(InvoiceColours::isPrintedMark(run.flag(1)));
        // The mark must also be in the open list, not just in the table: the test does not refresh
        // the view between the print and this check.
        QVERIFY(InvoiceColours::style(InvoiceColours::factsAt(*invoices, row), QDateTime::currentDateTime()).printed);
        QCOMPARE(run.printEntries(), 1);
        // The note joins the invoice number, its date as day.month.year and the template file, so
        // 2006-03-01 appears as 01.03.2006.
        QCOMPARE(run.value(s("SELECT Note FROM EventEdit WHERE ID_TypeEvent = 4")).toString(), s("101/1/1 | 01.03.2006 | Счёт.fr3"));
        QCOMPARE(run.value(s("SELECT TableName FROM EventEdit WHERE ID_TypeEvent = 4")).toString(), s("score"));
        QCOMPARE(run.value(s("SELECT ID_Code FROM EventEdit WHERE ID_TypeEvent = 4")).toInt(), 1);
        QCOMPARE(run.value(s("SELECT count(*) FROM EventEdit WHERE ID_TypeEvent = 2")).toInt(), 0);
        const QString text = pdfText(job(m_jobs));
        QVERIFY2(text.contains(s("Рахунок-фактура № 101/1/1")), qPrintable(text.left(400)));
        QVERIFY(text.contains(s("Сто двадцять гривень 00 копійок")));

        // Again: another entry, the invoice not saved again.
        const QVariant edited = run.value(s("SELECT Edited FROM Score WHERE ID_Score = 1"));
        hand.arm();
        // hand.print is still on, so this preview prints too. A different document of the same
        // invoice adds an entry, and the unchanged Edited value shows that the invoice row was not
        // written.
        w.findAction(s("Акт здачі-приймання робіт"))->trigger();
        QCOMPARE(run.printEntries(), 2);
        QCOMPARE(run.value(s("SELECT Edited FROM Score WHERE ID_Score = 1")), edited);
        QVERIFY(m_answers.texts(Prompter::Kind::Error).isEmpty());
    }

    // "Друкувати в файл (PDF)" of the print dialog prints as a printer does;
    // a print that fails marks nothing and says so.
    void printToFileMarks()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        QVERIFY(w.listView(TMain::Invoices)->locate(s("ID_Score"), 2));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        // The job refers to the local printer, so changing the output file name further down
        // applies to the next print without a new factory.
        Report::setPrintDialog([&](Report &, QWidget *) { return std::make_unique<PrinterJob>(printer); });
        // QVERIFY and QCOMPARE leave the function on failure, so the spool factory is put back by
        // a destructor. Otherwise later tests would call a factory that refers to a printer
        // already gone.
        struct Back {
            PrintCommandsTest *t;
            ~Back()
            {
                // The test object is captured by value as a pointer, because this guard itself no
                // longer exists when the factory is called.
                Report::setPrintDialog([t = t](Report &, QWidget *) { return std::make_unique<SpoolPrinter>(t->job(++t->m_jobs)); });
            }
        } back{this};

        // The folder does not exist, so the PDF can't be created and the print fails after the
        // preview was shown.
        printer.setOutputFileName(s("/nonexistent/folder/invoice.pdf"));
        PreviewHand hand;
        hand.print = true;
        hand.arm();
        w.findAction(s("Рахунок"))->trigger();
        QCOMPARE(hand.shown, 1);
        QCOMPARE(m_answers.texts(Prompter::Kind::Error).size(), 1);
        QVERIFY(run.flag(2).isEmpty());
        QCOMPARE(run.printEntries(), 0);

        const QString file = m_spool.filePath(s("to-file.pdf"));
        printer.setOutputFileName(file);
        hand.arm();
        w.findAction(s("Рахунок"))->trigger();
        QCOMPARE(hand.shown, 2);
        QVERIFY(pdfText(file).contains(s("Рахунок-фактура №")));
        QVERIFY(InvoiceColours::isPrintedMark(run.flag(2)));
        QCOMPARE(run.printEntries(), 1);
        QVERIFY(run.value(s("SELECT Note FROM EventEdit WHERE ID_TypeEvent = 4")).toString().endsWith(s(" | Счёт.fr3")));
        // Still one error, the one from the failed print; the successful print added none.
        QCOMPARE(m_answers.texts(Prompter::Kind::Error).size(), 1);
    }

    // After an invoice, the tax invoice, the forms' and the template paths
    // print without marking anything.
    void otherPrintsMarkNothing()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        QVERIFY(w.listView(TMain::Invoices)->locate(s("ID_Score"), 2));
        PreviewHand hand;
        hand.arm();
        // Preview only. It raises the flag, so that the check after the tax invoice shows it being
        // turned off and not merely never set.
        w.findAction(s("Рахунок"))->trigger();
        QVERIFY(run.print().documentFlag());

        QVERIFY(w.listView(TMain::TaxBlanks)->locate(s("ID_TaxBlank"), 1));
        hand.print = true;
        hand.arm();
        const int jobs = m_jobs;
        w.findAction(s("Податкова накладна"))->trigger();
        QCOMPARE(m_jobs, jobs + 1);
        QVERIFY(!run.print().documentFlag());
        QCOMPARE(run.printEntries(), 0);
        QVERIFY(run.flag(2).isEmpty());
        const QString text = pdfText(job(m_jobs));
        QVERIFY2(text.contains(s("ПОДАТКОВА НАКЛАДНА")), qPrintable(text.left(300)));
        // Tax invoice 1 has number 20 + 1 = 21 from fill().
        QVERIFY(text.contains(s("Порядковий номер: 21")));
        QVERIFY(text.contains(s("Виготовлення технічної")));
        // The services of the tax invoice are closed again.
        QVERIFY(!run.session->view(s("TtScoreLnk"))->isOpen());

        // A template opened by its dialog and printed: no mark either.
        m_answers.file = s(HOX2_SOURCE_DIR "/Reports/Счёт.fr3");
        hand.arm();
        w.findAction(s("Відкрити шаблон"))->trigger();
        // The count was taken before the tax invoice, so this is its job plus the one of the
        // opened template.
        QCOMPARE(m_jobs, jobs + 2);
        QCOMPARE(run.printEntries(), 0);
        QVERIFY(run.flag(2).isEmpty());
    }

    // The set: the template by the customer's kind, two copies, one again
    // for the next document.
    void documentSet()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        PreviewHand hand;
        const struct {
            int invoice;
            const char *file;
        } cases[] = {{1, "Комплект документов для юридических лиц.fr3"}, {2, "Комплект документов для физических лиц.fr3"}};
        for (const auto &c : cases) {
            QVERIFY(w.listView(TMain::Invoices)->locate(s("ID_Score"), c.invoice));
            hand.print = true;
            hand.arm();
            const int jobs = m_jobs;
            // The trailing space belongs to the action's text and is needed to find it.
            QAction *set = w.findAction(s("Комплект документов - 2 екземпляра "));
            QCOMPARE(set->shortcut(), QKeySequence(Qt::Key_F2));
            set->trigger();
            QCOMPARE(hand.copies, 2);
            QCOMPARE(run.print().report().fileName(), s(c.file));
            // The two copies hold for this preview alone: once it is closed the report is back at
            // one.
            QCOMPARE(run.print().report().copies(), 1);
            QCOMPARE(m_jobs, jobs + 1);
            // The queue makes no copies: the pages come twice.
            QCOMPARE(pdfPages(job(m_jobs)), 2 * run.print().report().pages()->count());
            QVERIFY(InvoiceColours::isPrintedMark(run.flag(c.invoice)));
        }
        QCOMPARE(run.value(s("SELECT Note FROM EventEdit WHERE ID_Code = 2 AND ID_TypeEvent = 4")).toString(),
                 s("101/2/1 | 02.03.2006 | Комплект документов для физических лиц.fr3"));
        hand.print = false;
        hand.arm();
        // An ordinary document after the set must offer one copy again.
        w.findAction(s("Рахунок"))->trigger();
        QCOMPARE(hand.copies, 1);
        hand.arm();
        // Invoice 2 is still the current row, so the contract also takes the template for a
        // person.
        w.findAction(s("Договір"))->trigger();
        QCOMPARE(run.print().report().fileName(), s("Договор для физических лиц.fr3"));
    }

    // An empty invoice list: the template with empty fields, nothing recorded.
    void emptyList()
    {
        Run run;
        QVERIFY(run.start());
        // fill() is left out, so the command runs with no current invoice, and printing must still
        // raise no error.
        TMain &w = run.open();
        PreviewHand hand;
        hand.print = true;
        hand.arm();
        w.findAction(s("Рахунок"))->trigger();
        QCOMPARE(hand.shown, 1);
        QCOMPARE(run.printEntries(), 0);
        QVERIFY(m_answers.texts(Prompter::Kind::Error).isEmpty());
    }

    // The forms print their current report through the same report object,
    // each with its own template; a real print marks nothing.
    void formsPrint()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        run.exec(s("INSERT INTO ScoreLst10 (ID_ScoreLst10, DateReport, Name) VALUES (1, ?, 'Березень 2006')"), {iso(QDate(2006, 3, 31))});
        run.exec(s("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, Name, Operator, SumPrice1) VALUES (1, 1, 'Полтавський район', 2, 1481.47)"));
        run.exec(s("INSERT INTO ScoreLst9 (ID_ScoreLst9, DateReport, Name) VALUES (1, ?, 'Березень 2006')"), {iso(QDate(2006, 3, 31))});
        // The two rows differ only in tax type and sum: 777.77 for type 0 and 333.33 for type 1.
        // Form 9 must show the first and form 9.1 the second, so each sum proves that the other
        // form leaves it out.
        for (int tax = 0; tax <= 1; ++tax)
            run.exec(s("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, Sum_Pay) "
                       "VALUES (1, 1, 1, 3, ?, ?)"),
                     {tax, tax == 0 ? 777.77 : 333.33});
        TMain &w = run.open();
        PreviewHand hand;
        hand.arm();
        // Raises the document flag first, so that the forms have something to turn off.
        w.findAction(s("Рахунок"))->trigger();
        QVERIFY(run.print().documentFlag());

        const struct {
            const char *button;
            const char *file;
            const char *shows;
            const char *hides;
        } cases[] = {
            {"Друк звіту", "Отчёт о денежных поступлениях в разрезе районов.fr3", "Полтавський район", nullptr},
            {"Друк звіту (форма 9)", "Отчёт по форме 9.fr3", "777.77", "333.33"},
            {"Друк звіту (форма 9.1)", "Отчёт по форме 9_1.fr3", "333.33", "777.77"},
        };
        for (const auto &c : cases) {
            // Both windows are cast to their common base, since the two branches of the
            // conditional need one type.
            StatFormWindow *form = QString::fromUtf8(c.button) == s("Друк звіту")
                ? static_cast<StatFormWindow *>(&Form10Window::of(*run.session, &w))
                : static_cast<StatFormWindow *>(&Form9Window::of(*run.session, &w));
            const int jobs = m_jobs;
            hand.print = true;
            // Two modal windows are nested here. This timer fires in the form's loop, arms the
            // hand and presses the button; the preview then opens in a loop of its own, where the
            // hand prints and closes it, and only then does the form close. Arming before exec()
            // would spend the shot while the form, not a preview, is the active modal window.
            QTimer::singleShot(0, [&] {
                hand.arm();
                form->tool(s(c.button))->trigger();
                form->close();
            });
            form->exec();
            QCOMPARE(run.print().report().fileName(), s(c.file));
            QCOMPARE(m_jobs, jobs + 1);
            const QString text = pdfText(job(m_jobs));
            QVERIFY2(text.contains(s(c.shows)), qPrintable(text.left(500)));
            // Form 10 has no counterpart sum to exclude, so its entry is null and the check is
            // skipped.
            if (c.hides)
                QVERIFY(!text.contains(s(c.hides)));
            QVERIFY(!run.print().documentFlag());
        }
        QVERIFY(!run.session->view(s("QbScoreStat9"))->isOpen());
        QCOMPARE(run.printEntries(), 0);
        QVERIFY(run.flag(1).isEmpty());
    }

    // hox2 --print: the program without windows, logged in as the
    // workstation's user, writes the PDF and marks nothing.
    void commandLine()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        const QString work = run.dir.filePath(s("work"));
        QFile::link(s(HOX2_SOURCE_DIR "/Reports"), QDir(work).filePath(s("Reports")));
        // The session is given up before the program is started as a separate process on the same
        // database.
        run.session.reset();
        QTemporaryDir config;
        // Runs the program in the work folder and returns its exit code, with its error output on
        // request. A configuration folder of its own keeps the user's settings out, and removing
        // DISPLAY shows that printing needs no X display.
        auto hox2 = [&](const QStringList &args, QString *err = nullptr) {
            QProcess p;
            p.setWorkingDirectory(work);
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(s("XDG_CONFIG_HOME"), config.path());
            env.remove(s("DISPLAY"));
            p.setProcessEnvironment(env);
            p.start(s(HOX2_PROGRAM), args);
            p.waitForFinished(120000);
            if (err)
                *err = QString::fromLocal8Bit(p.readAllStandardError());
            return p.exitCode();
        };
        const QString pdf = run.dir.filePath(s("рахунок.pdf"));
        QString err;
        QCOMPARE(hox2({s("--print"), s("Счёт.fr3"), s("--document"), s("1"), s("--pdf"), pdf}, &err), 0);
        const QString text = pdfText(pdf);
        QVERIFY2(text.contains(s("Рахунок-фактура № 101/1/1")), qPrintable(err + text.left(300)));
        QVERIFY(text.contains(s("Сто двадцять гривень 00 копійок")));
        // The file is there now: replaced only when asked, and left as it
        // was when not.
        const QByteArray first = [&] { QFile f(pdf); f.open(QIODevice::ReadOnly); return f.readAll(); }();
        // Exit code 1 means that the request was understood but refused or failed; wrong arguments
        // give 2 further down.
        QCOMPARE(hox2({s("--print"), s("Налоговая накладная.fr3"), s("--document"), s("1"), s("--pdf"), pdf}, &err), 1);
        QVERIFY2(err.contains(s("вже є")) && err.contains(s("--overwrite")), qPrintable(err));
        QCOMPARE([&] { QFile f(pdf); f.open(QIODevice::ReadOnly); return f.readAll(); }(), first);
        QCOMPARE(hox2({s("--print"), s("Налоговая накладная.fr3"), s("--document"), s("1"), s("--pdf"), pdf,
                       s("--overwrite")}),
                 0);
        QVERIFY(pdfText(pdf).contains(s("Порядковий номер: 21")));
        // Never over the database, its side files or the installation's
        // files, even when asked; the file keeps every byte.
        const QString db = QDir(work).filePath(s("dax.db"));
        const QString before = SqliteFile::sha256(db);
        // Without this check, two failed reads that both gave an empty hash would compare as
        // equal.
        QVERIFY(!before.isEmpty());
        // "./dax.db" is the database under another spelling, so comparing the paths as plain text
        // would not be enough to refuse it.
        for (const QString &target : {db, db + s("-wal"), db + s("-shm"), QDir(work).filePath(s("./dax.db")),
                                      QDir(work).filePath(s("Reports/Счёт.fr3")), QDir(work).filePath(s("Deployment.ini"))}) {
            QCOMPARE(hox2({s("--print"), s("Счёт.fr3"), s("--document"), s("1"), s("--pdf"), target, s("--overwrite")}, &err),
                     1);
            QVERIFY2(err.contains(s("не пише")), qPrintable(target + u' ' + err));
        }
        QCOMPARE(SqliteFile::sha256(db), before);
        // A link to the database under another name is the database too.
        const QString alias = run.dir.filePath(s("alias.pdf"));
        QVERIFY(QFile::link(db, alias));
        QCOMPARE(hox2({s("--print"), s("Счёт.fr3"), s("--document"), s("1"), s("--pdf"), alias, s("--overwrite")}, &err), 1);
        QCOMPARE(SqliteFile::sha256(db), before);
        // Wrong arguments, a document that is not there.
        QCOMPARE(hox2({s("--print"), s("Счёт.fr3"), s("--pdf"), pdf}, &err), 2);
        QVERIFY(err.contains(s("--document")));
        // fill() makes only invoices 1 and 2. With --overwrite given, the existing PDF can't be
        // the cause of the refusal, and the message confirms that it is the document.
        QCOMPARE(hox2({s("--print"), s("Счёт.fr3"), s("--document"), s("99"), s("--pdf"), pdf, s("--overwrite")}, &err), 1);
        QVERIFY2(err.contains(s("Рахунок з кодом «99» не знайдено.")), qPrintable(err));
        // A template by a path, even one into the Reports folder itself.
        QCOMPARE(hox2({s("--print"), QDir(work).filePath(s("Reports/Счёт.fr3")), s("--document"), s("1"), s("--pdf"), pdf}, &err), 2);
        QVERIFY2(err.contains(s("лише з папки Reports")), qPrintable(err));
        // Nothing marked, no print entry.
        QVERIFY(run.start());
        QVERIFY(run.flag(1).isEmpty());
        QCOMPARE(run.printEntries(), 0);
    }

    // The selected tax invoices: one job each, in list order, no preview.
    void selectedTaxBlanks()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        QTableView *list = w.list(TMain::TaxBlanks);
        const int jobs = m_jobs;
        PreviewHand hand;
        hand.arm();
        // None selected: nothing printed.
        list->clearSelection();
        // The batch command works on the selection, not on the current row, so with nothing
        // selected no job is started.
        w.findAction(s("Податкова накладна (печать выбранных)"))->trigger();
        QCOMPARE(m_jobs, jobs);
        list->selectAll();
        w.findAction(s("Податкова накладна (печать выбранных)"))->trigger();
        QCOMPARE(hand.shown, 0);
        QCOMPARE(m_jobs, jobs + 3);
        QStringList numbers;
        // The jobs are numbered as they were started, so reading jobs + 1 to jobs + 3 gives the
        // print order.
        for (int i = jobs + 1; i <= jobs + 3; ++i) {
            const QString text = pdfText(job(i));
            const int at = text.indexOf(s("Порядковий номер: "));
            QVERIFY(at >= 0);
            // The label with its closing space is 18 characters long, so the two digits after it
            // are the number.
            numbers << text.mid(at + 18, 2);
        }
        // The list shows the newest first.
        QCOMPARE(numbers, QStringList({s("23"), s("22"), s("21")}));
        QCOMPARE(run.printEntries(), 0);
        QVERIFY(!run.session->view(s("TtScoreLnk"))->isOpen());
    }

    // The two template dialogs: the folder, the filter; Cancel or a missing
    // file does nothing.
    void templateDialogs()
    {
        Run run;
        QVERIFY(run.start());
        TMain &w = run.open();
        for (const char *command : {"Відкрити шаблон", "Змінити шаблон"}) {
            m_answers.asked.clear();
            // An empty file name is what the dialog returns on Cancel.
            m_answers.file.clear();
            QAction *a = w.findAction(s(command));
            a->trigger();
            // The dialog is asked with the command's own text as title, then the filter and the
            // default suffix, in this order.
            QCOMPARE(m_answers.asked, QStringList({s(command), s("Шаблон FastReport (*.fr3)"), s("fr3")}));
            m_answers.file = s("/nonexistent/Шаблон.fr3");
            a->trigger();
            QVERIFY(QApplication::activeModalWidget() == nullptr);
        }
        QCOMPARE(w.findAction(s("Відкрити шаблон"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(w.findAction(s("Змінити шаблон"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_E));
        QCOMPARE(w.findAction(s("Створити шаблон"))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        // "Створити шаблон": the editor on an empty report.
        QString title;
        // The editor is modal, so its title has to be read from inside its event loop. Closing it
        // there lets the trigger below return.
        QTimer::singleShot(0, [&title] {
            if (QWidget *d = QApplication::activeModalWidget()) {
                title = d->windowTitle();
                d->close();
            }
        });
        w.findAction(s("Створити шаблон"))->trigger();
        QCOMPARE(title, s("Шаблон звіту — новий"));
        QVERIFY(!run.print().documentFlag());
    }
};

// Makes a QApplication, which the windows need, and runs the private slots. The moc output is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(PrintCommandsTest)
#include "tst_printcommands.moc"
