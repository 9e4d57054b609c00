// The main window on a real embedded database: the colouring of invoices,
// the rights applied to menus and buttons, the document commands with their
// confirmations, sorting, the tab and double-click rules, and the close.

#include "Answers.h"

#include "app/AccessKeys.h"
#include "app/CellToolTips.h"
#include "app/ServerTools.h"
#include "app/AuditLog.h"
#include "base/CredentialStore.h"
#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/SqlHelpers.h"
#include "main/FMain.h"
#include "documents/InvoiceColours.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QPlainTextEdit>
#include <QSettings>
#include <QStandardItemModel>
#include <QToolTip>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <memory>

using InvoiceColours::Ink;

namespace {

// Drives the main window and the services behind it on a fresh database per test, and checks the
// outcome in the widgets, in the lists' data views and by plain SQL. A test usually starts a Run,
// which brings up settings and session, then inserts rows, opens the window and triggers actions
// as a user would. Rights have to be changed inside start(), and sample rows are inserted before
// open(), so that the window finds both in place. Questions, errors and help requests go to one
// shared answers object, which is installed once and reset before each test. The table-driven
// colouring test needs no database, since it passes facts straight to the style function.
const QString kWeb = QStringLiteral("www.zemlemir.example.ua");
const QString kMail = QStringLiteral("support@zemlemir.example.ua");

// A run of the program on a fresh database in its own working folder: the
// settings, the session with both modules, optionally changed rights.
struct Run {
    // Members are destroyed in reverse order, so the folder, declared first, is deleted last,
    // after the objects that work inside it are gone.
    QTemporaryDir dir;
    // The session is built from these settings by reference, so they are declared before it and
    // outlive it.
    std::unique_ptr<WorkstationSettings> settings;
    std::unique_ptr<Session> session;
    std::unique_ptr<TMain> window;

    // Just a path below the temporary folder; the folder itself does not exist until start()
    // creates it.
    QString work() const { return dir.filePath(QStringLiteral("work")); }

    // `rightsSql`: statements run between the two modules, when the rights are
    // not computed yet.
    bool start(const QStringList &rightsSql = {})
    {
        // Both the link and the settings file need the folder to exist, because neither
        // QFile::link nor open() creates missing directories.
        QDir().mkpath(work());
        // The SQL scripts are linked from the source tree under the name "Sql" in the working
        // folder. HOX2_SOURCE_DIR must be defined by the build as a string literal, because it is
        // joined to "/Sql" at compile time.
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), QDir(work()).filePath(QStringLiteral("Sql")));
        QFile ini(QDir(work()).filePath(Deployment::fileName()));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        // The two addresses come from the constants that the status bar test compares with, so a
        // change there reaches both the settings and the expectations.
        ini.write("[Deployment]\nDefaultPassword=sa-default\nSupportEmail=" + kMail.toUtf8() + "\nWebAddress="
                  + kWeb.toUtf8() + "\n");
        // Closing flushes the buffered text to disk. Deployment::load reads the same folder on the
        // next line and could otherwise find an empty file.
        ini.close();
        settings = std::make_unique<WorkstationSettings>(Deployment::load(work()), work());
        session = std::make_unique<Session>(*settings);
        // The first of two stages. From here on the session can run SQL, which the rights
        // statements below rely on; a failure ends the start and the test stops at its QVERIFY.
        if (!session->startDm2())
            return false;
        for (const QString &sql : rightsSql)
            session->sql().ExecSql(sql);
        return session->startDm1();
    }
    // This and the functions below go through the session pointer, which is null until start() has
    // run, so they may be called only after a successful start.
    void exec(const QString &sql, const QVariantList &params = {}) { session->sql().ExecSql(sql, params); }
    QVariant value(const QString &sql, const QVariantList &params = {}) { return session->sql().QueryValue(sql, params); }
    // Rows inserted by plain SQL bypass the data views, which go on showing what they last read.
    // Call this after such inserts and before looking at a list.
    void refreshLists()
    {
        for (const char *name : {"QbScore", "QbPayment", "QbTaxBlank"})
            session->view(QString::fromLatin1(name))->refresh();
    }
    // The Run keeps ownership and the returned reference is valid as long as the Run lives. Rows
    // that a test expects on opening must be inserted and refreshed before this call.
    TMain &open()
    {
        window = std::make_unique<TMain>(*session);
        return *window;
    }
    // The window was built on the session and so has to go first; both are gone before the
    // temporary folder is deleted.
    ~Run()
    {
        window.reset();
        session.reset();
    }
};

// The rights variants: statements on the seeded group 1 of "sa".
QStringList rightsStatements(const QString &variant)
{
    // Turns a variant name into SQL for start(). "none" empties the Access table, "only N" leaves
    // role 1 a single rule, and other names such as "all" give no statements, so the seeded rights
    // stay.
    if (variant == QLatin1String("none"))
        return {QStringLiteral("DELETE FROM Access")};
    // "only " has five characters, so mid(5) is the rule number: "only 94" deletes the links of
    // role 1 whose ID_TypeRole is not 94 and keeps that one.
    if (variant.startsWith(QLatin1String("only ")))
        return {QStringLiteral("DELETE FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole <> %1").arg(variant.mid(5))};
    return {};
}

// Closes the document editor that a command opens, as "Відмінити" would.
void cancelEditorWhenShown()
{
    // Call this before the dialog opens. A zero timer fires when an event loop next runs, which
    // for a modal dialog is its own loop, so the dialog is already the active modal widget by
    // then. Without it the command would wait in that loop for a user. If no modal dialog is up,
    // nothing happens.
    QTimer::singleShot(0, [] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            d->reject();
    });
}

// Gives midnight of the day as text, for example "2006-03-01T00:00:00.000". Year, month and day
// come in that order with fixed widths, so sorting the text also sorts the dates.
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
}

} // namespace

// Qt Test runs the private slots one after another. A slot ending in _data supplies the rows for
// the slot of the same name, which then runs once per row, with init() before each run. The
// settings folder and the answers object live for the whole class; a Run lives for one test row.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    // Its address is handed to the Prompter, so the object has to stay where it is; init() resets
    // it by assignment and does not replace it.
    Answers m_answers;

    // Three invoices, two payment orders, two tax invoices.
    static void fill(Run &run)
    {
        // The three invoices cover the payment states: 1 is paid in full (100 of 100), 2 is unpaid
        // (0 of 250) and 3 is partly paid (30 of 80). Their dates rise with the keys while
        // customers and paid sums do not, so different sort orders put different records first.
        // The deletion and sorting tests quote these values, so change them together.
        run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Barcode, Score_Num, Score_Date, Cust_Name, Sum_Full, "
                                "Payment_Sum, Note) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                 {1, QStringLiteral("1011000000000001"), QStringLiteral("101-1-1"), iso(QDate(2006, 3, 1)),
                  QStringLiteral("Бондар І.П."), 100.0, 100.0, QStringLiteral("перший")});
        // No Note is given here, and the comment box test relies on this invoice showing an empty
        // box.
        run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Barcode, Score_Num, Score_Date, Cust_Name, Sum_Full, "
                                "Payment_Sum) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {2, QStringLiteral("1011000000000002"), QStringLiteral("101-2-1"), iso(QDate(2006, 3, 5)),
                  QStringLiteral("Антоненко О.В."), 250.0, 0.0});
        run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Barcode, Score_Num, Score_Date, Cust_Name, Sum_Full, "
                                "Payment_Sum) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                 {3, QStringLiteral("1011000000000003"), QStringLiteral("101-3-1"), iso(QDate(2006, 3, 9)),
                  QStringLiteral("Вакуленко С.С."), 80.0, 30.0});
        run.exec(QStringLiteral("INSERT INTO Payment (ID_Payment, PaymentDate, Number, Firm_Name, Summ, Note) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {1, iso(QDate(2006, 3, 12)), QStringLiteral("45"), QStringLiteral("ТОВ Явір"), 100.0,
                  QStringLiteral("за рахунком 101-1-1")});
        // The later payment has the smaller number (12 against 45) and a payer that sorts first,
        // so sorting by either column brings key 2 to the top while key 1 is the current record.
        run.exec(QStringLiteral("INSERT INTO Payment (ID_Payment, PaymentDate, Number, Firm_Name, Summ) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {2, iso(QDate(2006, 3, 14)), QStringLiteral("12"), QStringLiteral("ПП Берест"), 30.0});
        run.exec(QStringLiteral("INSERT INTO TaxBlank (ID_TaxBlank, DatePrint, Number, Cust_Name, Summ) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {1, iso(QDate(2006, 4, 1)), QStringLiteral("17"), QStringLiteral("ТОВ Явір"), 100.0});
        // The later tax invoice has the smaller sum, 30 against 100, so sorting by sum puts key 2
        // first.
        run.exec(QStringLiteral("INSERT INTO TaxBlank (ID_TaxBlank, DatePrint, Number, Cust_Name, Summ) "
                                "VALUES (?, ?, ?, ?, ?)"),
                 {2, iso(QDate(2006, 4, 3)), QStringLiteral("18"), QStringLiteral("ПП Берест"), 30.0});
        run.refreshLists();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Settings files are redirected into a temporary folder so that the tests neither read nor
        // overwrite those of the person running them. setPath affects only QSettings objects
        // created afterwards, so this comes before any session is started.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_store.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_store.filePath(QStringLiteral("user")));
        // From here on questions are answered by m_answers without a dialog, so a test can set the
        // answer beforehand and read the texts afterwards.
        Prompter::install(&m_answers);
    }
    void init()
    {
        // Both settings files, the machine's and the user's, are removed so that values saved by
        // one test, such as the version or the backup interval, do not reach the next. A file that
        // does not exist is no problem, as remove() then just returns false.
        QFile::remove(m_store.filePath(QStringLiteral("machine/Hox2/Hox2.ini")));
        QFile::remove(m_store.filePath(QStringLiteral("user/Hox2/Hox2.ini")));
        // A password kept by an earlier test must not influence how the next session starts.
        CredentialStore().remove(QStringLiteral("Password"));
        // Assigning in place drops the recorded texts and the prepared answer while the Prompter
        // keeps pointing at the same object.
        m_answers = Answers();
    }
    // The answers object dies with the test class, so the Prompter is made to forget its address
    // first.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // ---- colouring ------------------------------------------------------------

    void colouring_data()
    {
        // The first six columns are the facts of an invoice and the last four the style expected
        // for them. Weight and slant depend on the payment, the ink on deadline and progress, and
        // the printed sign on the flag.
        QTest::addColumn<double>("sumFull");
        QTest::addColumn<double>("paymentSum");
        QTest::addColumn<int>("deadlineInDays"); // from today's midnight; 999: no deadline
        QTest::addColumn<bool>("complete");
        QTest::addColumn<bool>("handedOver");
        QTest::addColumn<QString>("flag");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<int>("ink");
        QTest::addColumn<bool>("printed");

        const QString none, mark = InvoiceColours::printedMark();
        // The inks travel as int, so the column needs no meta-type for the enum; colouring()
        // converts the result the same way before comparing.
        const int D = int(Ink::Default), R = int(Ink::Red), O = int(Ink::Orange), K = int(Ink::Desktop),
                  V = int(Ink::Violet);
        // Bold means that something was paid and that it reaches the full sum; 100 of 100 is the
        // lower edge of that rule.
        QTest::newRow("paid in full") << 100.0 << 100.0 << 999 << false << false << none << true << false << D << false;
        QTest::newRow("overpaid") << 100.0 << 120.0 << 999 << false << false << none << true << false << D << false;
        // Italic is for a payment above zero that falls short of the sum, here 40 of 100.
        QTest::newRow("partly paid") << 100.0 << 40.0 << 999 << false << false << none << false << true << D << false;
        // Zero paid does reach a sum of zero, yet the row stays plain: without a payment there is
        // neither bold nor italic.
        QTest::newRow("nothing to pay, nothing paid") << 0.0 << 0.0 << 999 << false << false << none << false << false << D << false;
        QTest::newRow("unpaid") << 100.0 << 0.0 << 999 << false << false << none << false << false << D << false;
        // Any payment covers a sum of zero, so 10 against 0 is bold. Together with the two rows
        // above it this fixes the order of the conditions around zero.
        QTest::newRow("paid without a sum") << 0.0 << 10.0 << 999 << false << false << none << true << false << D << false;
        QTest::newRow("deadline yesterday") << 0.0 << 0.0 << -1 << false << false << none << false << false << R << false;
        // The deadline is stored as midnight, and the test's clock stands at 10:30 of the same
        // day. The moment has passed by ten and a half hours, so a deadline of today is already
        // red.
        QTest::newRow("deadline today") << 0.0 << 0.0 << 0 << false << false << none << false << false << R << false;
        QTest::newRow("deadline in 4 days") << 0.0 << 0.0 << 4 << false << false << none << false << false << O << false;
        // The last orange day. From 12 March 10:30 to 17 March 00:00 there are 4 days and 13.5
        // hours; one day more, in the next row, makes 5 days and 13.5 hours and gives the default
        // ink.
        QTest::newRow("deadline in 5 days") << 0.0 << 0.0 << 5 << false << false << none << false << false << O << false;
        QTest::newRow("deadline in 6 days") << 0.0 << 0.0 << 6 << false << false << none << false << false << D << false;
        // Completed work takes its own ink whatever the deadline, so three days late is no longer
        // red.
        QTest::newRow("late and done") << 0.0 << 0.0 << -3 << true << false << none << false << false << K << false;
        QTest::newRow("done in time") << 0.0 << 0.0 << 30 << true << false << none << false << false << K << false;
        // Handing over outranks completion, which in turn outranks the deadline: this row meets
        // all three conditions and comes out violet.
        QTest::newRow("late, done, handed over") << 0.0 << 0.0 << -3 << true << true << none << false << false << V << false;
        QTest::newRow("handed over only") << 0.0 << 0.0 << 999 << false << true << none << false << false << V << false;
        QTest::newRow("printed") << 0.0 << 0.0 << 999 << false << false << mark << false << false << D << true;
        // Two flags count as printed, the present mark and the single character 252; the row below
        // shows that another text does not.
        QTest::newRow("printed, older byte") << 0.0 << 0.0 << 999 << false << false << QString(QChar(252)) << false << false << D << true;
        QTest::newRow("other flag") << 0.0 << 0.0 << 999 << false << false << QStringLiteral("x") << false << false << D << false;
        // The three parts of the style are independent: 50 of 50 makes it bold, yesterday's
        // deadline red, and the mark sets the printed sign, all at once.
        QTest::newRow("paid, late, printed") << 50.0 << 50.0 << -1 << false << false << mark << true << false << R << true;
    }
    void colouring()
    {
        QFETCH(double, sumFull);
        QFETCH(double, paymentSum);
        QFETCH(int, deadlineInDays);
        QFETCH(bool, complete);
        QFETCH(bool, handedOver);
        QFETCH(QString, flag);
        // A fixed clock keeps the expected inks the same on whatever day the test runs. The time
        // is deliberately past midnight, since the border cases are measured from it.
        const QDateTime now(QDate(2006, 3, 12), QTime(10, 30));
        InvoiceColours::Facts f;
        f.sumFull = sumFull;
        f.paymentSum = paymentSum;
        // With 999 the deadline stays at its default value, which stands for an invoice without
        // one. Other numbers are counted from midnight of the fixed day, so -1 gives 11 March
        // 2006, 00:00.
        if (deadlineInDays != 999)
            f.deadline = now.date().addDays(deadlineInDays).startOfDay();
        f.complete = complete;
        f.handedOver = handedOver;
        f.flag = flag;
        const InvoiceColours::Style s = InvoiceColours::style(f, now);
        // QTEST compares with the data column named as its second argument, so these names must
        // match those declared in colouring_data().
        QTEST(s.bold, "bold");
        QTEST(s.italic, "italic");
        QTEST(int(s.ink), "ink");
        QTEST(s.printed, "printed");
    }

    // The facts come from the list's rows as the database holds them.
    void colouringFromTheList()
    {
        // No window is needed here: the session's own view supplies the rows. This covers the step
        // that colouring() leaves out, reading the facts from stored columns.
        Run run;
        QVERIFY(run.start());
        const QDate today = QDate::currentDate();
        // The deadline in two days would be orange by itself. Because fTake is 1 and fComplite is
        // 0, the invoice counts as handed over but not complete, and violet wins. Paying 40 of 100
        // adds the italics.
        run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Sum_Full, Payment_Sum, "
                                "Termin_Date, fComplite, fTake, Flag) VALUES (7, '101-7-1', ?, 100, 40, ?, 0, 1, ?)"),
                 {iso(today), iso(today.addDays(2)), InvoiceColours::printedMark()});
        // Sums, deadline, marks and flag are left out of this insert, and the row must still come
        // out with the default style.
        run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Score_Num, Score_Date) VALUES (8, '101-8-1', ?)"),
                 {iso(today.addDays(-1))});
        run.refreshLists();
        DataView *v = run.session->view(QStringLiteral("QbScore"));
        QCOMPARE(v->rowCount(), 2);
        // factsAt() takes a row index, so the record is first looked up by key and the view's
        // current row is then passed on. That keeps the test independent of the list's sort order.
        QVERIFY(v->locate(QStringLiteral("ID_Score"), 7));
        const InvoiceColours::Facts f = InvoiceColours::factsAt(*v, v->currentRow());
        QCOMPARE(f.sumFull, 100.0);
        QCOMPARE(f.paymentSum, 40.0);
        // The stored text has to come back as the start of the same day, because the border
        // between red and orange is measured in time and not in whole days.
        QCOMPARE(f.deadline, today.addDays(2).startOfDay());
        QVERIFY(!f.complete);
        QVERIFY(f.handedOver);
        const InvoiceColours::Style s = InvoiceColours::style(f, QDateTime::currentDateTime());
        QVERIFY(s.italic && !s.bold && s.printed);
        QCOMPARE(s.ink, Ink::Violet);
        QVERIFY(v->locate(QStringLiteral("ID_Score"), 8));
        const InvoiceColours::Style plain =
            InvoiceColours::style(InvoiceColours::factsAt(*v, v->currentRow()), QDateTime::currentDateTime());
        QCOMPARE(plain, InvoiceColours::Style());
    }

    // ---- layout ---------------------------------------------------------------

    void captionColumnsAndStrips()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        QCOMPARE(TMain::caption(), QStringLiteral("Облік фінансового забезпечення 2.0.0.6 LT"));
        QCOMPARE(w.windowTitle(), TMain::caption());
        // The title is emptied first, so that the comparison after show() proves that showing the
        // window sets the caption again.
        w.setWindowTitle(QString());
        w.show();
        QCOMPARE(w.windowTitle(), TMain::caption());

        QCOMPARE(w.tabs()->count(), 3);
        QCOMPARE(w.tabs()->tabText(0), QStringLiteral("Рахунки та угоди"));
        QCOMPARE(w.tabs()->tabText(1), QStringLiteral("Платіжні доручення"));
        QCOMPARE(w.tabs()->tabText(2), QStringLiteral("Податкові накладні"));

        struct Col {
            TMain::Tab tab;
            // Column numbers follow the order of the grid's model. A width of -1 means that only
            // the header text is checked.
            int column;
            const char *header;
            int width;
        };
        const Col cols[] = {{TMain::Invoices, 0, "Шрих-код", 123},     {TMain::Invoices, 2, "Дата", 90},
                            {TMain::Invoices, 5, "Термін здачі робіт", 96}, {TMain::Invoices, 6, "Замовник", 207},
                            {TMain::Invoices, 8, "Сума опл.", -1},      {TMain::Payments, 0, "Код", 33},
                            {TMain::Payments, 3, "Платник", 371},       {TMain::Payments, 5, "Коментарі", 394},
                            {TMain::TaxBlanks, 1, "Дата", 68},          {TMain::TaxBlanks, 4, "Сума", -1}};
        for (const Col &c : cols) {
            QTableView *grid = w.list(c.tab);
            QCOMPARE(grid->model()->headerData(c.column, Qt::Horizontal).toString(), QString::fromUtf8(c.header));
            // The given width, or wider where the column's widest value needs
            // it; the column filling the list takes the free width.
            if (c.width > 0 && c.column != w.fillColumn(c.tab))
                QCOMPARE(grid->horizontalHeader()->sectionSize(c.column),
                         std::max(TMain::scaledWidth(c.width, QFontMetrics(grid->font())),
                                  w.leastColumnWidths(c.tab).at(c.column)));
        }
        QCOMPARE(w.list(TMain::Invoices)->model()->columnCount(), 9);
        QCOMPARE(w.list(TMain::Payments)->model()->columnCount(), 6);
        QCOMPARE(w.list(TMain::TaxBlanks)->model()->columnCount(), 5);
        QCOMPARE(w.list(TMain::TaxBlanks)->selectionMode(), QAbstractItemView::ExtendedSelection);
        QCOMPARE(w.list(TMain::Invoices)->selectionMode(), QAbstractItemView::SingleSelection);
        QCOMPARE(w.list(TMain::Invoices)->selectionBehavior(), QAbstractItemView::SelectRows);

        // The newest invoice first; its strip shows it.
        DataView *v = w.listView(TMain::Invoices);
        QCOMPARE(v->value(QStringLiteral("ID_Score")).toInt(), 3);
        // Reads one field of the strip that shows a list's current record. Pass only names that
        // belong to line edits, since the result of the cast is used directly.
        auto field = [&](TMain::Tab tab, const char *name) {
            return qobject_cast<QLineEdit *>(w.detailField(tab, QString::fromLatin1(name)))->text();
        };
        // The strip shows formatted values: the stored "2006-03-09T00:00:00.000" becomes
        // 09.03.2006 and the number 80 becomes 80.00.
        QCOMPARE(field(TMain::Invoices, "Score_Date"), QStringLiteral("09.03.2006"));
        QCOMPARE(field(TMain::Invoices, "Score_Num"), QStringLiteral("101-3-1"));
        QCOMPARE(field(TMain::Invoices, "Sum_Full"), QStringLiteral("80.00"));
        QCOMPARE(field(TMain::Payments, "PaymentDate"), QStringLiteral("14.03.2006"));
        QCOMPARE(field(TMain::TaxBlanks, "DatePrint"), QStringLiteral("03.04.2006"));
        // The tax invoice list has no comment box, so commentEdit() returns null for it and
        // callers must not ask it for text.
        QVERIFY(!w.commentEdit(TMain::TaxBlanks));

        // The status bar's addresses.
        QCOMPARE(w.webPanel()->text(), kWeb);
        QCOMPARE(w.mailPanel()->text(), kMail);
        QCOMPARE(w.webPanel()->alignment(), Qt::AlignCenter);
        QVERIFY(w.webPanel()->width() >= 100);
        QCOMPARE(w.webUrl().host(), kWeb);
        QCOMPARE(w.mailUrl().scheme(), QStringLiteral("mailto"));
        QCOMPARE(w.mailUrl().path(), kMail);
        // The Cyrillic words and spaces are percent-encoded inside the address, so the value has
        // to be read fully decoded to compare. The subject carries the version but not the "LT"
        // that ends the caption.
        QCOMPARE(QUrlQuery(w.mailUrl()).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
                 QStringLiteral("Облік фінансового забезпечення 2.0.0.6"));

        // A barcode fits its column in the list's font.
        QVERIFY(w.list(TMain::Invoices)->horizontalHeader()->sectionSize(0)
                > QFontMetrics(w.list(TMain::Invoices)->font()).horizontalAdvance(QStringLiteral("1011000000000001")));

        // A picture of the window for a look by eye, with every colour.
        if (qEnvironmentVariableIsSet("HOX2_MAIN_SCREENSHOT")) {
            const QDate today = QDate::currentDate();
            const QString mark = InvoiceColours::printedMark();
            struct Extra {
                int key;
                const char *customer;
                int deadline;
                int done, taken;
                bool printed;
            };
            // With today as the base, the rows give red, orange, the ink for completed work,
            // violet and the printed sign. The last has 20 days left, so its deadline adds no
            // colour.
            const Extra extras[] = {{10, "Гнатюк Р.Р. (строк минув)", -2, 0, 0, false},
                                    {11, "Дорошенко М.І. (строк близько)", 3, 0, 0, false},
                                    {12, "Єрмоленко В.А. (виконано)", -2, 1, 0, false},
                                    {13, "Жук Т.О. (передано)", -2, 1, 1, false},
                                    {14, "Зінченко П.П. (надруковано)", 20, 0, 0, true}};
            // Odd keys are paid in full (120 of 120, bold) and even keys by half (60, italic). The
            // two-digit key completes the barcode to 16 digits, as in the other samples: key 10
            // gives 1011000000000010.
            for (const Extra &e : extras)
                run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Barcode, Score_Num, Score_Date, Agreement_Num, "
                                        "Agreement_Date, Termin_Date, Cust_Name, Sum_Full, Payment_Sum, fComplite, "
                                        "fTake, Flag) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 120, ?, ?, ?, ?)"),
                         {e.key, QStringLiteral("10110000000000%1").arg(e.key), QStringLiteral("101-%1-1").arg(e.key),
                          iso(today.addDays(-e.key)), QStringLiteral("%1").arg(e.key), iso(today.addDays(-e.key)),
                          iso(today.addDays(e.deadline)), QString::fromUtf8(e.customer), e.key % 2 ? 120.0 : 60.0,
                          e.done, e.taken, e.printed ? mark : QString()});
            run.refreshLists();
            w.resize(1280, 900);
            w.list(TMain::Invoices)->setFocus();
            // Waiting runs the event loop, so the new size, focus and rows are laid out and
            // painted before the window is grabbed.
            QTest::qWait(200);
            const QString path = qEnvironmentVariable("HOX2_MAIN_SCREENSHOT");
            w.grab().save(path);
            w.tabs()->setCurrentIndex(TMain::Payments);
            QTest::qWait(100);
            // The second picture gets its name from the first: "main.png" leads to
            // "main-payments.png". The given path should therefore contain ".png".
            w.grab().save(QString(path).replace(QLatin1String(".png"), QLatin1String("-payments.png")));
        }
    }

    void menusAndShortcuts_data()
    {
        // The texts are written without the "&" of the access key, although the menus carry one,
        // so findAction() has to match the plain text. An empty sequence is an expectation too:
        // that item must have no shortcut.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::newRow("find") << QStringLiteral("Знайти ...") << QKeySequence(Qt::CTRL | Qt::Key_F);
        QTest::newRow("find next") << QStringLiteral("Продовжити пошук") << QKeySequence(Qt::Key_F3);
        QTest::newRow("open template") << QStringLiteral("Відкрити шаблон") << QKeySequence(Qt::CTRL | Qt::Key_O);
        QTest::newRow("change template") << QStringLiteral("Змінити шаблон") << QKeySequence(Qt::CTRL | Qt::Key_E);
        QTest::newRow("new template") << QStringLiteral("Створити шаблон") << QKeySequence(Qt::CTRL | Qt::Key_N);
        QTest::newRow("document set") << QStringLiteral("Комплект документов - 2 екземпляра ") << QKeySequence(Qt::Key_F2);
        QTest::newRow("help") << QStringLiteral("Помощь") << QKeySequence(Qt::Key_F1);
        QTest::newRow("selected tax invoices") << QStringLiteral("Податкова накладна (печать выбранных)") << QKeySequence();
        QTest::newRow("streets") << QStringLiteral("Вулиць") << QKeySequence();
        QTest::newRow("import") << QStringLiteral("Рахунків та угод з MS Excel") << QKeySequence();
        QTest::newRow("export by address") << QStringLiteral("за адресою") << QKeySequence();
        QTest::newRow("settings") << QStringLiteral("Параметри") << QKeySequence();
        QTest::newRow("about") << QStringLiteral("О программе") << QKeySequence();
    }
    void menusAndShortcuts()
    {
        QFETCH(QString, text);
        QFETCH(QKeySequence, shortcut);
        Run run;
        QVERIFY(run.start());
        TMain &w = run.open();
        QAction *a = w.findAction(text);
        // QVERIFY2 leaves the test when the item is not found, so the pointer is not used on the
        // next line; the message names the text that was searched for.
        QVERIFY2(a, qPrintable(text));
        QCOMPARE(a->shortcut(), shortcut);
    }

    // A cell whose text does not fit its column shows it whole on hover;
    // one that fits shows nothing.
    void cutCellsShowTheirText()
    {
        // Declared before the grid because a view does not own its model; the model is then
        // destroyed after the view that uses it.
        QStandardItemModel model(1, 2);
        const QString iban = QStringLiteral("UA213223130000026007233566001");
        model.setItem(0, 0, new QStandardItem(iban));
        model.setItem(0, 1, new QStandardItem(QStringLiteral("12")));
        QTableView grid;
        grid.setModel(&model);
        // The two widths fix both cases: 29 characters cannot fit into 60 pixels, while "12" fits
        // easily into 200.
        grid.setColumnWidth(0, 60);
        grid.setColumnWidth(1, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // Builds the tooltip event by hand and calls the handler directly, so the result depends
        // neither on the real mouse nor on the hover delay. The position is given in viewport
        // coordinates and once more in screen coordinates, as QHelpEvent expects. The return value
        // tells whether a tip was shown.
        const auto hover = [&](int column) {
            const QPoint at = grid.visualRect(model.index(0, column)).center();
            QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
            return CellToolTips::handle(grid.viewport(), &help);
        };
        QVERIFY(hover(0));
        QCOMPARE(QToolTip::text(), iban);
        // Takes the first tip away, so that the second hover starts with none on the screen.
        QToolTip::hideText();
        QVERIFY(!hover(1));
    }

    // Ctrl+Tab and Ctrl+Shift+Tab go from list to list, the cursor in the
    // grid of the list shown.
    void listsByKeyboard()
    {
        Run run;
        QVERIFY(run.start());
        TMain &w = run.open();
        w.show();
        QApplication::setActiveWindow(&w);
        // Keyboard focus exists only in an active window, so the test waits for activation before
        // it asks for the focus widget.
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QWidget *from = QApplication::focusWidget() ? QApplication::focusWidget() : &w;
        QTest::keyClick(from, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.tabs()->currentIndex(), int(TMain::Payments));
        // The focus widget is asked for again before each key, because switching lists moves the
        // focus into the new grid and the earlier widget is then on a hidden page.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(w.tabs()->currentIndex(), int(TMain::TaxBlanks));
        QVERIFY(w.tabs()->currentWidget()->isAncestorOf(QApplication::focusWidget()));
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the way back
        // is sent in that form and not as Key_Tab.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.tabs()->currentIndex(), int(TMain::Payments));
    }

    void menuStructure()
    {
        Run run;
        QVERIFY(run.start());
        TMain &w = run.open();
        // Separators are noted as "-" and access key marks are stripped, so the list can be
        // compared by position and by plain text.
        QStringList lists;
        for (QAction *a : w.menu(QStringLiteral("Списки"))->actions())
            lists << (a->isSeparator() ? QStringLiteral("-") : AccessKeys::plain(a->text()));
        // The 22 entries include three separators, which leaves 19 items. A new item changes this
        // number and may move the separator expected at index 6.
        QCOMPARE(lists.size(), 22);
        // Every title of the bar and every item of a menu has an access key
        // of its own among its neighbours.
        std::function<void(const QList<QAction *> &)> keysOf = [&](const QList<QAction *> &actions) {
            // The set is new for each menu, so a letter may be used again in another menu but not
            // twice side by side.
            QSet<QChar> keys;
            for (QAction *a : actions) {
                // The "?" entry is skipped together with its submenu, because continue also passes
                // over the recursive call below.
                if (a->isSeparator() || a->text() == QLatin1String("?"))
                    continue;
                const qsizetype at = a->text().indexOf(u'&');
                // Inside the lambda QVERIFY2 returns from this level only. The failure is recorded
                // all the same, and the text in the message shows which item lacks a key.
                QVERIFY2(at >= 0 && at + 1 < a->text().size(), qPrintable(a->text()));
                // Capital and small letters are the same key on the keyboard, so they are compared
                // in lower case.
                const QChar key = a->text().at(at + 1).toLower();
                QVERIFY2(!keys.contains(key), qPrintable(a->text()));
                keys.insert(key);
                if (a->menu())
                    keysOf(a->menu()->actions());
            }
        };
        keysOf(w.menuBar()->actions());
        QCOMPARE(lists.count(QStringLiteral("-")), 3);
        QCOMPARE(lists.first(), QStringLiteral("Держав"));
        QCOMPARE(lists.at(6), QStringLiteral("-"));
        QCOMPARE(lists.last(), QStringLiteral("Видів документів які засвідчують особу"));
        QStringList context;
        for (QAction *a : w.contextMenu(TMain::Invoices)->actions())
            context << (a->isSeparator() ? QStringLiteral("-") : AccessKeys::plain(a->text()));
        // The extra parentheses are needed: without them the preprocessor would take the commas
        // inside the braces as separators between macro arguments.
        QCOMPARE(context, (QStringList{QStringLiteral("Створити"), QStringLiteral("Змінити"), QStringLiteral("Видалити"),
                                        QStringLiteral("-"), QStringLiteral("Платіжне доручення")}));
        QCOMPARE(w.paymentFromInvoiceAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(w.taxBlankFromPaymentAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
        QStringList taxContext;
        for (QAction *a : w.contextMenu(TMain::TaxBlanks)->actions())
            taxContext << (a->isSeparator() ? QStringLiteral("-") : AccessKeys::plain(a->text()));
        QCOMPARE(taxContext, (QStringList{QStringLiteral("Створити"), QStringLiteral("Змінити"), QStringLiteral("Видалити"),
                                           QStringLiteral("-"), QStringLiteral("Файл XML для реєстру податкових накладних")}));
        QCOMPARE(w.printButtons().size(), 5);
        QCOMPARE(w.reportButtons().size(), 3);
        QCOMPARE(w.printButtons().first()->toolTip(), QStringLiteral("Друк рахунку"));
        QCOMPARE(w.reportButtons().last()->toolTip(), QStringLiteral("Реєстр отриманих та виданих податкових накладних"));
        QStringList hints;
        for (QAbstractButton *b : w.sortButtons(TMain::Invoices))
            hints << b->toolTip();
        QCOMPARE(hints.size(), 8);
        QCOMPARE(hints.at(2), QStringLiteral("Сортування по даті та номеру рахунка"));
        // When the window opens, the button for date and number is the one held down, so the strip
        // shows the order before anyone has clicked.
        QVERIFY(w.sortButtons(TMain::Invoices).at(2)->isChecked());
        QCOMPARE(w.sortButtons(TMain::TaxBlanks).at(1)->toolTip(),
                 QStringLiteral("Сортування по даті податкової накладної"));
    }

    // ---- rights ---------------------------------------------------------------

    void rights_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QList<bool>>("flags"); // score, payment, taxblank, print, report, select, import, export
        QTest::newRow("all rights") << QStringLiteral("all") << QList<bool>{1, 1, 1, 1, 1, 1, 1, 1};
        QTest::newRow("no Access row") << QStringLiteral("none") << QList<bool>{0, 0, 0, 0, 0, 0, 0, 0};
        // A run with one rule shows which control group hangs on it: 91 payments, 93 print, 94
        // reports and 97 export. The remaining flags must all be 0, so a right that spills over
        // into another group fails the test.
        QTest::newRow("rule 94 only") << QStringLiteral("only 94") << QList<bool>{0, 0, 0, 0, 1, 0, 0, 0};
        QTest::newRow("rule 91 only") << QStringLiteral("only 91") << QList<bool>{0, 1, 0, 0, 0, 0, 0, 0};
        QTest::newRow("rule 93 only") << QStringLiteral("only 93") << QList<bool>{0, 0, 0, 1, 0, 0, 0, 0};
        QTest::newRow("rule 97 only") << QStringLiteral("only 97") << QList<bool>{0, 0, 0, 0, 0, 0, 0, 1};
    }
    // The current state is collected for all controls first and compared at the end. The flags are
    // read by position, in the order given at the column's declaration.
    void rights()
    {
        QFETCH(QString, variant);
        QFETCH(QList<bool>, flags);
        Run run;
        // The rights have to be in the database before the session computes them, so they are
        // passed to start() and not executed afterwards.
        QVERIFY(run.start(rightsStatements(variant)));
        TMain &w = run.open();
        w.show();
        const bool score = flags[0], payment = flags[1], tax = flags[2], print = flags[3], report = flags[4],
                   select = flags[5], import = flags[6], exportRight = flags[7];
        struct Check {
            const char *what;
            bool enabled;
            bool expected;
        };
        QList<Check> checks;
        // Indexed by the tab number, so the order must stay invoices, payments, tax invoices, as
        // in TMain::Tab.
        const bool edit[] = {score, payment, tax};
        for (TMain::Tab tab : {TMain::Invoices, TMain::Payments, TMain::TaxBlanks}) {
            checks.append({"new", w.newAction(tab)->isEnabled(), edit[tab]});
            checks.append({"change", w.changeAction(tab)->isEnabled(), edit[tab]});
            checks.append({"delete", w.deleteAction(tab)->isEnabled(), edit[tab]});
            // The context menu is searched by text, and only its "Створити" item is compared; the
            // change and delete commands are covered by their actions above.
            for (QAction *a : w.contextMenu(tab)->actions())
                if (AccessKeys::plain(a->text()) == QLatin1String("Створити"))
                    checks.append({"context new", a->isEnabled(), edit[tab]});
        }
        QMenu *print_ = w.menu(QStringLiteral("Друк"));
        checks.append({"invoice comment", w.commentEdit(TMain::Invoices)->isEnabled(), score});
        checks.append({"payment comment", w.commentEdit(TMain::Payments)->isEnabled(), payment});
        // What counts is the right to the document being created, not to the one it starts from: a
        // payment made from an invoice needs the payment right, and a tax invoice made from a
        // payment the tax invoice right.
        checks.append({"payment from invoice", w.paymentFromInvoiceAction()->isEnabled(), payment});
        checks.append({"tax invoice from payment", w.taxBlankFromPaymentAction()->isEnabled(), tax});
        // A submenu is switched on and off through its menuAction(), the entry that stands for it
        // in the bar, so that is where the state is read.
        checks.append({"print menu", print_->menuAction()->isEnabled(), print});
        checks.append({"print item", w.findAction(QStringLiteral("Рахунок"))->isEnabled(), print});
        for (QAction *a : w.printButtons())
            checks.append({"print button", a->isEnabled(), print});
        for (QAction *a : w.reportButtons())
            checks.append({"report button", a->isEnabled(), report});
        // The report items in the menu need both rights, while the report buttons above need the
        // report right alone. With "only 94" the buttons are on and these items stay off.
        for (const char *item : {"Звіту про кількість наданих та оплачених рахунків", "Звіту про надходження коштів",
                                 "Реєстру виданих податкових накладних"})
            checks.append({"report item", w.findAction(QString::fromUtf8(item))->isEnabled(), report && print});
        checks.append({"selection", w.selectAction()->isEnabled(), select});
        checks.append({"import menu", w.menu(QStringLiteral("Імпорт"))->menuAction()->isEnabled(), import});
        checks.append({"export menu", w.menu(QStringLiteral("Експорт"))->menuAction()->isEnabled(), exportRight});
        // Always there, whatever the rights.
        for (const char *item : {"Параметри", "Адміністрування", "Держав", "Помощь", "Знайти ..."})
            checks.append({item, w.findAction(QString::fromUtf8(item))->isEnabled(), true});
        // The first mismatch ends the test, and its message is the short name stored with the
        // check.
        for (const Check &c : checks)
            QVERIFY2(c.enabled == c.expected, c.what);
    }

    // ---- tabs and double-click ------------------------------------------------

    void tabSwitch_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("shown");
        QTest::newRow("all, payments") << QStringLiteral("all") << 1 << 1;
        QTest::newRow("all, tax invoices") << QStringLiteral("all") << 2 << 2;
        // Without the right the window stays on the invoices, tab 0, which is shown even when
        // there are no rights at all.
        QTest::newRow("none, payments") << QStringLiteral("none") << 1 << 0;
        QTest::newRow("none, tax invoices") << QStringLiteral("none") << 2 << 0;
        // Rule 91 opens the payments and rule 92 the tax invoices; each is tried against both
        // tabs, so confusing the two would show.
        QTest::newRow("91, payments") << QStringLiteral("only 91") << 1 << 1;
        QTest::newRow("91, tax invoices") << QStringLiteral("only 91") << 2 << 0;
        QTest::newRow("92, payments") << QStringLiteral("only 92") << 1 << 0;
        QTest::newRow("92, tax invoices") << QStringLiteral("only 92") << 2 << 2;
    }
    void tabSwitch()
    {
        QFETCH(QString, variant);
        QFETCH(int, target);
        Run run;
        QVERIFY(run.start(rightsStatements(variant)));
        TMain &w = run.open();
        w.show();
        // The switch is requested through the tab widget itself. A refused tab must be put back by
        // the window, so what counts is the index after the call.
        w.tabs()->setCurrentIndex(target);
        QTEST(w.tabs()->currentIndex(), "shown");
    }

    void doubleClick_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("withRows");
        QTest::addColumn<QString>("mode"); // the editor asked for; empty: none
        QTest::addColumn<int>("stateAtEditor");
        // The view's state is carried as int. The value -1 matches the starting value in
        // doubleClick() and means that no editor was requested.
        const int edit = int(DataView::State::Edit), insert = int(DataView::State::Insert), none = -1;
        QTest::newRow("invoices, right, rows") << QStringLiteral("all") << 0 << true << QStringLiteral("Edit") << edit;
        // With the right, an empty list starts a new document, where a list with rows would open
        // the current one for editing.
        QTest::newRow("invoices, right, empty") << QStringLiteral("all") << 0 << false << QStringLiteral("New") << insert;
        QTest::newRow("invoices, no right, rows") << QStringLiteral("none") << 0 << true << QString() << none;
        QTest::newRow("invoices, no right, empty") << QStringLiteral("none") << 0 << false << QString() << none;
        QTest::newRow("payments, right, rows") << QStringLiteral("all") << 1 << true << QStringLiteral("Edit") << edit;
        QTest::newRow("payments, right, empty") << QStringLiteral("all") << 1 << false << QStringLiteral("New") << insert;
        QTest::newRow("tax invoices, right, rows") << QStringLiteral("all") << 2 << true << QStringLiteral("Edit") << edit;
        // The right to payments must not open the editor of tax invoices, even though the list has
        // rows.
        QTest::newRow("tax invoices, only 91") << QStringLiteral("only 91") << 2 << true << QString() << none;
    }
    void doubleClick()
    {
        QFETCH(QString, variant);
        QFETCH(int, tab);
        QFETCH(bool, withRows);
        QFETCH(QString, mode);
        QFETCH(int, stateAtEditor);
        Run run;
        QVERIFY(run.start(rightsStatements(variant)));
        if (withRows)
            fill(run);
        TMain &w = run.open();
        w.show();
        DataView *v = w.listView(TMain::Tab(tab));
        // Taken before the double-click, so the last check can tell whether a cancelled new
        // document has left a row behind.
        const int rows = v->rowCount();
        QStringList asked;
        int state = -1;
        // This runs while the signal is being emitted, before the editor is up. The view must
        // already be in edit or insert state by then, and the timer that cancels the dialog is set
        // in time.
        connect(&w, &TMain::editorRequested, this, [&](TMain::Tab t, const QString &m) {
            QCOMPARE(int(t), tab);
            asked << m;
            state = int(v->state());
            cancelEditorWhenShown();
        });
        QTableView *grid = w.list(TMain::Tab(tab));
        // The point lies near the top left corner, on the first row when there is one and on the
        // blank area otherwise. The event goes straight to the grid's viewport, so the tab need
        // not be switched first.
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
        // Comparing whole lists also catches an editor that is requested twice, or one requested
        // when none should be.
        QCOMPARE(asked, mode.isEmpty() ? QStringList() : QStringList{mode});
        QCOMPARE(state, stateAtEditor);
        // A cancelled editor gives the row back.
        QCOMPARE(v->state(), DataView::State::Browse);
        QCOMPARE(v->rowCount(), rows);
    }

    // "Змінити" and "Видалити" do nothing on an empty list; "Створити" works.
    void commandsOnEmptyLists_data()
    {
        QTest::addColumn<int>("tab");
        QTest::newRow("invoices") << 0;
        QTest::newRow("payments") << 1;
        QTest::newRow("tax invoices") << 2;
    }
    void commandsOnEmptyLists()
    {
        QFETCH(int, tab);
        Run run;
        QVERIFY(run.start());
        TMain &w = run.open();
        QSignalSpy asked(&w, &TMain::editorRequested);
        // The "new" command opens a modal editor. Without this connection trigger() would not
        // return, because nobody closes the dialog.
        connect(&w, &TMain::editorRequested, this, [] { cancelEditorWhenShown(); });
        w.changeAction(TMain::Tab(tab))->trigger();
        w.deleteAction(TMain::Tab(tab))->trigger();
        // On an empty list neither an editor is requested nor a question asked, so the delete
        // command has to give up before its confirmation.
        QCOMPARE(asked.size(), 0);
        QVERIFY(m_answers.seen.isEmpty());
        w.newAction(TMain::Tab(tab))->trigger();
        QCOMPARE(asked.size(), 1);
        // The signal's first argument is the tab and the second the mode, so index 1 holds "New".
        QCOMPARE(asked.at(0).at(1).toString(), QStringLiteral("New"));
    }

    // ---- deletion ---------------------------------------------------------------

    void deleteConfirmation_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("question");
        // The question has to name the record that is current: invoice 2 by its number, and
        // payments and tax invoices by date and number, as inserted by fill().
        const QString score = QStringLiteral("Ви впевнені, що бажаєте видалити рахунок номер - 101-2-1 ?");
        const QString payment = QStringLiteral("Ви впевнені, що бажаєте видалити платіжне доручення - 12.03.2006 № 45 ?");
        const QString tax = QStringLiteral("Ви впевнені, що бажаєте видалити податкову накладну - 01.04.2006 № 17 ?");
        QTest::newRow("invoice, cancel") << 0 << 2 << false << score;
        QTest::newRow("invoice, ok") << 0 << 2 << true << score;
        QTest::newRow("payment, cancel") << 1 << 1 << false << payment;
        QTest::newRow("payment, ok") << 1 << 1 << true << payment;
        QTest::newRow("tax invoice, cancel") << 2 << 1 << false << tax;
        QTest::newRow("tax invoice, ok") << 2 << 1 << true << tax;
    }
    void deleteConfirmation()
    {
        QFETCH(int, tab);
        QFETCH(int, key);
        QFETCH(bool, ok);
        QFETCH(QString, question);
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        DataView *v = w.listView(TMain::Tab(tab));
        const QString table = v->table();
        const QString keyField = v->keyField();
        const QString kind = tab == 0 ? AuditLog::score() : tab == 1 ? AuditLog::payment() : AuditLog::taxBlank();
        // The delete command works on the current record, so the wanted one is made current first.
        QVERIFY(v->locate(keyField, key));
        const int rows = v->rowCount();
        // Table and column names cannot be bound as parameters and are put in as text; the key
        // value is bound when the query runs.
        const QString countSql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(table, keyField);
        // Counts the deletion entries of this record that belong to the current audit session, so
        // entries of other sessions would not be mistaken for it.
        const QString auditSql = QStringLiteral("SELECT COUNT(*) FROM EventEdit WHERE ID_TypeEvent = 3 AND "
                                                "TableName = ? AND ID_Code = ? AND ID_EventUser = ?");
        // Must be set before the command, because the question is asked and answered inside
        // trigger().
        m_answers.confirm = ok;
        w.deleteAction(TMain::Tab(tab))->trigger();
        QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation), QStringList{question});
        QVERIFY(m_answers.texts(Prompter::Kind::Error).isEmpty());
        // The database is asked directly and the view is checked separately, so a row that
        // vanished from the list alone would be noticed. After "cancel" the record must still be
        // there and no audit entry may exist.
        QCOMPARE(run.value(countSql, {key}).toInt(), ok ? 0 : 1);
        QCOMPARE(v->rowCount(), ok ? rows - 1 : rows);
        QCOMPARE(run.value(auditSql, {kind, key, run.session->audit().sessionId()}).toInt(), ok ? 1 : 0);
    }

    // ---- sorting ----------------------------------------------------------------

    void sortingKeepsTheRecord_data()
    {
        // In all rows the record made current differs from the one that comes first after sorting.
        // Keeping the key therefore proves that the view found its record again and did not just
        // return to the top.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("firstKey"); // the first row in the new order
        QTest::newRow("invoices by customer") << 0 << 5 << 1 << QStringLiteral("Cust_Name") << 2;
        QTest::newRow("invoices by creation") << 0 << 0 << 2 << QStringLiteral("ID_Score") << 1;
        // This button is already down when the window opens, so the case covers a click on the
        // order in use: it must stay down and the order must hold.
        QTest::newRow("invoices by date and number") << 0 << 2 << 2 << QStringLiteral("Score_Date, Score_Num") << 1;
        // The paid sums are 100, 0 and 30 for keys 1, 2 and 3, so the ascending order starts with
        // key 2.
        QTest::newRow("invoices by paid sum") << 0 << 7 << 3 << QStringLiteral("Payment_Sum") << 2;
        QTest::newRow("payments by number") << 1 << 2 << 1 << QStringLiteral("Number") << 2;
        QTest::newRow("payments by payer") << 1 << 3 << 1 << QStringLiteral("Firm_Name") << 2;
        QTest::newRow("tax invoices by sum") << 2 << 4 << 1 << QStringLiteral("Summ") << 2;
    }
    void sortingKeepsTheRecord()
    {
        QFETCH(int, tab);
        QFETCH(int, button);
        QFETCH(int, key);
        QFETCH(QString, order);
        QFETCH(int, firstKey);
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        DataView *v = w.listView(TMain::Tab(tab));
        QVERIFY(v->locate(v->keyField(), key));
        QAbstractButton *b = w.sortButtons(TMain::Tab(tab)).at(button);
        QCOMPARE(TMain::sortOrder(b), order);
        b->click();
        QCOMPARE(v->orderBy(), order);
        QCOMPARE(v->value(v->keyField()).toInt(), key);
        // Reads the first row by index without moving the current record, which the line above has
        // just checked.
        QCOMPARE(v->valueAt(0, v->fieldIndex(v->keyField())).toInt(), firstKey);
        // Counts the buttons held down in the strip: pressing one must release the one before it,
        // so exactly one remains.
        int down = 0;
        for (QAbstractButton *other : w.sortButtons(TMain::Tab(tab)))
            down += other->isChecked() ? 1 : 0;
        QCOMPARE(down, 1);
        QVERIFY(b->isChecked());
        // The grid shows the same record as current.
        QCOMPARE(w.list(TMain::Tab(tab))->selectionModel()->currentIndex().row(), v->currentRow());
    }

    // ---- the comment boxes ----------------------------------------------------

    void commentIsWrittenIntoTheRow()
    {
        Run run;
        QVERIFY(run.start());
        fill(run);
        TMain &w = run.open();
        DataView *v = w.listView(TMain::Invoices);
        QVERIFY(v->locate(QStringLiteral("ID_Score"), 1));
        QCOMPARE(w.commentEdit(TMain::Invoices)->toPlainText(), QStringLiteral("перший"));
        // Changing the text in the box stands in for typing. It must put the view into edit state
        // and reach the Note field at once, before anything is saved.
        w.commentEdit(TMain::Invoices)->setPlainText(QStringLiteral("передати в п'ятницю"));
        QCOMPARE(v->state(), DataView::State::Edit);
        QCOMPARE(v->value(QStringLiteral("Note")).toString(), QStringLiteral("передати в п'ятницю"));
        // Moving to another record saves the pending edit. Loading that record's comment into the
        // box must not count as typing, so the view is expected back in browse state.
        QVERIFY(v->locate(QStringLiteral("ID_Score"), 2));
        QCOMPARE(v->state(), DataView::State::Browse);
        // Read by SQL, because the view could show the new text even if it had never been written
        // to the table.
        QCOMPARE(run.value(QStringLiteral("SELECT Note FROM Score WHERE ID_Score = 1")).toString(),
                 QStringLiteral("передати в п'ятницю"));
        QVERIFY(w.commentEdit(TMain::Invoices)->toPlainText().isEmpty());
    }

    // ---- help, settings, close --------------------------------------------------

    void help()
    {
        Run run;
        QVERIFY(run.start());
        TMain &w = run.open();
        w.findAction(QStringLiteral("Помощь"))->trigger();
        QCOMPARE(m_answers.helpTopics, QStringList{QStringLiteral("hox")});
        // The menu item works without a visible window, but a shortcut is delivered only in an
        // active one, so the window is shown and activated before F1 is pressed.
        w.show();
        QApplication::setActiveWindow(&w);
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_F1);
        // Both ways lead to the same topic, and the second entry proves that the key press was
        // counted on its own.
        QCOMPARE(m_answers.helpTopics, (QStringList{QStringLiteral("hox"), QStringLiteral("hox")}));
    }

    void closeConfirmation_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }
    void closeConfirmation()
    {
        QFETCH(bool, ok);
        Run run;
        QVERIFY(run.start());
        TMain &w = run.open();
        w.show();
        const QString before = run.settings->version();
        // The stored version must differ at first; otherwise the last check could not show that an
        // orderly close writes it.
        QVERIFY(before != QLatin1String("2.0.0.6"));
        m_answers.confirm = ok;
        // close() returns false when the window refuses the close event, so its result follows the
        // answer to the question.
        QCOMPARE(w.close(), ok);
        QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation),
                 QStringList{QStringLiteral("Вы уверены, что хотите выйти из программы ?")});
        QCOMPARE(w.isVisible(), !ok);
        // The version is written only when the close is confirmed; after "cancel" the old value
        // stays.
        QCOMPARE(run.settings->version(), ok ? QStringLiteral("2.0.0.6") : before);
    }

    // The backup at an orderly close: made on the first close of the day
    // with its progress shown, skipped on the next close that day, made at
    // every close when the setting says so.
    void closeBackupOnceADay()
    {
        Run run;
        QVERIFY(run.start());
        // With an interval of 1 a second close on the same day finds a backup already made and
        // skips it.
        run.settings->setBackupEveryDays(1);
        TMain &w = run.open();
        w.show();
        // Counts how often the progress window appears. It is recognised by class name and title,
        // and filtering show events also catches a window that is gone again by the time close()
        // returns.
        struct Shown : QObject {
            int count = 0;
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (e->type() == QEvent::Show && o->inherits("TGreed")
                    && static_cast<QWidget *>(o)->windowTitle() == QStringLiteral("Резервна копія бази даних"))
                    ++count;
                // Returning false lets the event go on to its receiver; the filter only watches.
                return false;
            }
        } shown;
        // Installed on the application object, the filter sees the events of all widgets,
        // including a progress window that does not exist yet.
        qApp->installEventFilter(&shown);
        const QString folder = QDir(run.work()).filePath(QStringLiteral("Backup"));
        // Lists the folder afresh at each call. The pattern ends in ".db", so the checksum files
        // beside the backups are not counted.
        const auto backups = [&] { return QDir(folder).entryList({QStringLiteral("dax-*.db")}, QDir::Files).size(); };
        m_answers.confirm = true;
        QVERIFY(w.close());
        QCOMPARE(backups(), 1);
        QCOMPARE(shown.count, 1);
        // The checksum file carries the full name of the backup with ".sha256" added after ".db".
        QVERIFY(QFileInfo::exists(QDir(folder).filePath(QDir(folder).entryList({QStringLiteral("dax-*.db")}).first()
                                                         + QStringLiteral(".sha256"))));
        // The window is closed by now, so the second close of the day is tried by calling the
        // backup step directly. An empty result, no new file and no further progress window
        // together mean that it was skipped.
        QCOMPARE(ServerTools::backupAtClose(*run.session, nullptr), QString());
        QCOMPARE(backups(), 1);
        QCOMPARE(shown.count, 1);
        // Zero turns the daily limit off, so a backup is due although one was already made today.
        run.settings->setBackupEveryDays(0);
        QTest::qWait(1100); // a backup's name holds its second
        QVERIFY(!ServerTools::backupAtClose(*run.session, nullptr).isEmpty());
        QCOMPARE(backups(), 2);
        QCOMPARE(shown.count, 2);
        qApp->removeEventFilter(&shown);
        // A backup that went wrong could be reported as a warning and still leave a file, so the
        // absence of warnings is checked as well.
        QVERIFY(m_answers.texts(Prompter::Kind::Warning).isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in a .cpp file, so the generated moc code has to be included below it.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
