// The main window's lists as a clerk uses them every day, on both servers:
// typing a comment under a list, the columns wide enough for their values
// and filling the window, widths kept per workstation, sorting by a column
// title both ways and back to the order of the start, document numbers in
// the order of their values, Ctrl+End to the true last row, the window's
// title.

#include "Answers.h"
#include "ProgramRun.h"

#include "base/CredentialStore.h"
#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/SqlHelpers.h"
#include "data/SqliteFunctions.h"
#include "main/FMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A run of the program in its own working folder over a fresh database of
// the backend: the embedded file, or the shared server's "dax".
struct Run : ProgramRun {
    // As a member of the derived struct, the window is destroyed before the ProgramRun base and
    // the session in it, which the window was built on.
    std::unique_ptr<TMain> window;

    // The rows go into the database by plain INSERT statements, past the views, so views already
    // open have to read again to show them.
    void refreshLists()
    {
        for (const char *name : {"QbScore", "QbPayment", "QbTaxBlank"})
            session->view(QString::fromLatin1(name))->refresh();
    }
    // The assignment builds the new window first and only then destroys the old one. A test that
    // needs the old window gone beforehand resets it itself, as columnWidthsKeptPerWorkstation
    // does. The returned reference lasts until the next open() or reset.
    TMain &open()
    {
        window = std::make_unique<TMain>(*session);
        return *window;
    }
};

// Derives the unique values from the key: key 1 gives the barcode "4820025000000001" (eight fixed
// digits, then the key padded to eight) and the agreement "Д-1/25". Each invoice is for 100.0 with
// nothing paid. Without a note, a null QVariant is bound and the column is stored as NULL.
void addInvoice(Run &run, int key, const QString &number, const QDate &date, const QString &customer,
                const QVariant &note = QVariant())
{
    run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Barcode, Score_Num, Agreement_Num, Score_Date, Cust_Name, "
                            "Sum_Full, Payment_Sum, Note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {key, QStringLiteral("48200250%1").arg(key, 8, 10, QChar(u'0')), number, QStringLiteral("Д-%1/25").arg(key),
              QDateTime(date, QTime(0, 0)), customer, 100.0, 0.0, note});
}

// Three invoices, two payment orders, a tax invoice.
void fill(Run &run)
{
    // The values are picked so that the orders differ. By date the keys run 1, 2, 3; by customer
    // 2, 1, 3; by number 1, 3, 2. Comparing the numbers character by character would give 1, 2, 3,
    // because "/" comes before "0" and "10" before "2". Changing a number, date or name here
    // changes what sortingByTitlesBandsAndBack expects.
    addInvoice(run, 1, QStringLiteral("101/1/03"), QDate(2006, 3, 1), QStringLiteral("Бондар І.П."),
               QStringLiteral("перший"));
    addInvoice(run, 2, QStringLiteral("101/10/02"), QDate(2006, 3, 5), QStringLiteral("Антоненко О.В."));
    addInvoice(run, 3, QStringLiteral("101/2/01"), QDate(2006, 3, 9), QStringLiteral("Вакуленко С.С."));
    run.exec(QStringLiteral("INSERT INTO Payment (ID_Payment, PaymentDate, Number, Firm_Name, Summ, Note) "
                            "VALUES (?, ?, ?, ?, ?, ?)"),
             {1, QDateTime(QDate(2006, 3, 12), QTime(0, 0)), QStringLiteral("45"), QStringLiteral("ТОВ Явір"), 100.0,
              QStringLiteral("за рахунком")});
    // The second payment has no note on purpose: commentTypedAsInAnyField uses it as the record
    // whose comment starts empty.
    run.exec(QStringLiteral("INSERT INTO Payment (ID_Payment, PaymentDate, Number, Firm_Name, Summ) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {2, QDateTime(QDate(2006, 3, 14), QTime(0, 0)), QStringLiteral("12"), QStringLiteral("ПП Берест"), 30.0});
    run.exec(QStringLiteral("INSERT INTO TaxBlank (ID_TaxBlank, DatePrint, Number, Cust_Name, Summ) "
                            "VALUES (?, ?, ?, ?, ?)"),
             {1, QDateTime(QDate(2006, 4, 1), QTime(0, 0)), QStringLiteral("17"), QStringLiteral("ТОВ Явір"), 100.0});
    run.refreshLists();
}

// Reads only rows the view has already loaded. With fewer than asked for, the result is shorter,
// so a comparison with the expected keys fails instead of reading past the end.
QList<int> keysShown(DataView *v, int rows)
{
    QList<int> keys;
    const int key = v->fieldIndex(v->keyField());
    for (int r = 0; r < rows && r < v->loadedRowCount(); ++r)
        keys << v->valueAt(r, key).toInt();
    return keys;
}

// A click on the title of a column, as the mouse makes it.
void clickTitle(QTableView *grid, int column)
{
    QHeaderView *h = grid->horizontalHeader();
    // The position is in viewport coordinates, so a list scrolled sideways is still hit correctly.
    // The middle of the section keeps clear of its edges, where a press would begin resizing the
    // column instead of sorting.
    const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
    // The header is a scroll area and takes its mouse events on the viewport, so the click is sent
    // there and not to the header itself.
    QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace

// Each test makes its own Run and so has its own database and window. What the tests share is the
// settings folder and the prepared answers, and init() resets both before every test and every
// data row.
class ListsInUseTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    // Prompter is given the address of this object once, in initTestCase, so it has to stay in
    // place until cleanupTestCase takes it out again.
    Answers m_answers;

private Q_SLOTS:
    void initTestCase()
    {
        // Both scopes are sent to the temporary folder, which keeps the tests off the settings of
        // the machine and user running them. setPath does not affect QSettings objects that
        // already exist, so this has to come before the first window or session.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_store.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_store.filePath(QStringLiteral("user")));
        Prompter::install(&m_answers);
    }
    void init()
    {
        // Settings left by an earlier test, such as column widths, must not reach the next one.
        // Before the first test there is no file yet; remove() then just returns false, which is
        // ignored.
        QFile::remove(m_store.filePath(QStringLiteral("machine/Hox2/Hox2.ini")));
        QFile::remove(m_store.filePath(QStringLiteral("user/Hox2/Hox2.ini")));
        CredentialStore().remove(QStringLiteral("Password"));
        // Assigned in place, not replaced by another object, so the pointer held by Prompter stays
        // valid while the answers start afresh.
        m_answers = Answers();
    }
    // Prompter outlives this object, so the pointer to m_answers is withdrawn before the member is
    // destroyed.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // ---- the comment strip ------------------------------------------------------

    void commentTypedAsInAnyField_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("stored"); // the comment before
        // Four rows in all: on each backend one record that already has a comment (invoice 1) and
        // one that has none (payment 2).
        for (const char *b : {"sqlite", "postgres"}) {
            QTest::newRow(qPrintable(QStringLiteral("invoice, %1").arg(QLatin1String(b))))
                << QString::fromLatin1(b) << 0 << 1 << QStringLiteral("перший");
            QTest::newRow(qPrintable(QStringLiteral("payment, %1").arg(QLatin1String(b))))
                << QString::fromLatin1(b) << 1 << 2 << QString();
        }
    }
    void commentTypedAsInAnyField()
    {
        QFETCH(QString, backend);
        QFETCH(int, tab);
        QFETCH(int, key);
        QFETCH(QString, stored);
        if (backend == QLatin1String("postgres") && !TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        Run run;
        QVERIFY(run.start(backend));
        fill(run);
        TMain &w = run.open();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The same number serves as the Tab value and as the index in the tab widget, so the two
        // orders have to agree.
        const auto t = TMain::Tab(tab);
        w.tabs()->setCurrentIndex(tab);
        DataView *v = w.listView(t);
        const QString table = tab == 0 ? QStringLiteral("Score") : QStringLiteral("Payment");
        // Table and column names cannot be bound as parameters, so they are put into the text; the
        // key is bound. The query goes straight to the database, which lets the test tell what is
        // stored from what the view merely holds.
        const QString readNote =
            QStringLiteral("SELECT Note FROM %1 WHERE %2 = ?").arg(table, v->keyField());
        QVERIFY(v->locate(v->keyField(), key));
        QPlainTextEdit *box = w.commentEdit(t);
        QCOMPARE(box->toPlainText(), stored);

        // Typed at the end, letter after letter, as in any text field.
        box->setFocus();
        // Without this the letters would go in wherever the cursor stood, possibly before the
        // stored text.
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, QStringLiteral("Paid"));
        QCOMPARE(box->toPlainText(), stored + QStringLiteral("Paid"));
        // For "перший" the cursor must stand at 6 + 4 = 10, for the empty comment at 4. This
        // catches a box that reloads its text on every letter and throws the cursor back.
        QCOMPARE(box->textCursor().position(), int((stored + QStringLiteral("Paid")).size()));
        // Nothing called edit() here: the typing alone has to put the view into editing, and the
        // field has to follow the letters before anything is saved.
        QCOMPARE(v->state(), DataView::State::Edit);
        QCOMPARE(v->value(QStringLiteral("Note")).toString(), stored + QStringLiteral("Paid"));

        // Esc gives the unsaved change up.
        QTest::keyClick(box, Qt::Key_Escape);
        QCOMPARE(box->toPlainText(), stored);
        QCOMPARE(v->state(), DataView::State::Browse);
        // For payment 2 the column is NULL, which reads as an empty string and equals the empty
        // QString of the data row.
        QCOMPARE(run.value(readNote, {key}).toString(), stored);

        // Typed again and the row left: saved as typed.
        box->moveCursor(QTextCursor::End);
        QTest::keyClicks(box, QStringLiteral(" paid in full"));
        // Keys 1 and 2 exist in both tables, so there is another row to move to in either case. No
        // post() is called; leaving the row must do the saving.
        QVERIFY(v->locate(v->keyField(), key == 1 ? 2 : 1));
        QCOMPARE(v->state(), DataView::State::Browse);
        QCOMPARE(run.value(readNote, {key}).toString(), stored + QStringLiteral(" paid in full"));
        QVERIFY(v->locate(v->keyField(), key));
        QCOMPARE(box->toPlainText(), stored + QStringLiteral(" paid in full"));
    }

    // ---- columns ------------------------------------------------------------------

    void columnsFitTheirValuesAndTheWindow_data()
    {
        // Tabs are counted from 1 in these rows, unlike in commentTypedAsInAnyField_data, and the
        // test subtracts 1.
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("widest");
        // None of these values is in the rows made by fill(), whose longest invoice number is
        // "101/10/02". The widths therefore have to suit values larger than those currently in the
        // list.
        QTest::newRow("invoice number") << 1 << 1 << QStringLiteral("101/999999/99");
        QTest::newRow("agreement number") << 1 << 3 << QStringLiteral("Д-199999/25");
        QTest::newRow("barcode") << 1 << 0 << QStringLiteral("4820625001999999");
        QTest::newRow("invoice sum") << 1 << 7 << QStringLiteral("1999999.99");
        QTest::newRow("payment key") << 2 << 0 << QStringLiteral("150000");
        QTest::newRow("payment date") << 2 << 1 << QStringLiteral("31.12.2025");
        QTest::newRow("tax invoice key") << 3 << 0 << QStringLiteral("100000");
        QTest::newRow("tax invoice number") << 3 << 2 << QStringLiteral("10296");
    }
    void columnsFitTheirValuesAndTheWindow()
    {
        QFETCH(int, tab);
        QFETCH(int, column);
        QFETCH(QString, widest);
        Run run;
        QVERIFY(run.start(QStringLiteral("sqlite")));
        fill(run);
        TMain &w = run.open();
        w.resize(1280, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const auto t = TMain::Tab(tab - 1);
        w.tabs()->setCurrentIndex(tab - 1);
        QTableView *grid = w.list(t);
        // Lets the pending layout and resize events of the tab just shown run, so that the sizes
        // measured below are the final ones.
        QApplication::processEvents();
        QHeaderView *h = grid->horizontalHeader();
        // The value fits with the cell's margins.
        QVERIFY2(h->sectionSize(column) >= grid->fontMetrics().horizontalAdvance(widest) + 8,
                 qPrintable(QStringLiteral("%1 < %2").arg(h->sectionSize(column))
                                .arg(grid->fontMetrics().horizontalAdvance(widest))));
        // The title too.
        const QString title = grid->model()->headerData(column, Qt::Horizontal).toString();
        // Measured with the header's own font, which may differ from that of the cells.
        QVERIFY(h->sectionSize(column) >= h->fontMetrics().horizontalAdvance(title));
        // The columns fill the list's width; the wide text column takes the rest.
        int total = 0;
        for (int c = 0; c < h->count(); ++c)
            total += h->sectionSize(c);
        // Exact equality rules out both an empty strip at the right and a list that has to be
        // scrolled sideways. Hidden columns add nothing to the sum, as their section size is 0.
        QCOMPARE(total, grid->viewport()->width());
        QVERIFY(h->sectionSize(w.fillColumn(t)) >= 200);
    }

    void columnWidthsKeptPerWorkstation()
    {
        Run run;
        QVERIFY(run.start(QStringLiteral("sqlite")));
        fill(run);
        {
            TMain &w = run.open();
            w.resize(1280, 900);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QHeaderView *h = w.list(TMain::Invoices)->horizontalHeader();
            h->resizeSection(6, 260); // the customer, wider than its start
            h->resizeSection(2, 140); // a date
            h->resizeSection(1, 5);   // a number, narrower than it can show
            // The 5 pixels asked for are not accepted: the column stops at its least width, and
            // the same least width is expected after reopening.
            QCOMPARE(h->sectionSize(1), w.leastColumnWidths(TMain::Invoices).at(1));
        }
        // The first window has to be gone before the second is built. open() alone would do it the
        // other way round, and the new window would start before the old one had closed.
        run.window.reset();
        TMain &again = run.open();
        again.resize(1280, 900);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        QHeaderView *h = again.list(TMain::Invoices)->horizontalHeader();
        QCOMPARE(h->sectionSize(2), 140);
        QCOMPARE(h->sectionSize(1), again.leastColumnWidths(TMain::Invoices).at(1));
        // Only a lower bound, since a column may also be given spare width when the columns are
        // stretched to fill the window.
        QVERIFY(h->sectionSize(6) >= 260);
        // Another list keeps its own widths.
        QVERIFY(again.list(TMain::Payments)->horizontalHeader()->sectionSize(1) != 140);
    }

    // ---- sorting --------------------------------------------------------------------

    void sortingByTitlesBandsAndBack_data() { TestDatabase::backendRows(); }
    void sortingByTitlesBandsAndBack()
    {
        QFETCH(QString, backend);
        if (backend == QLatin1String("postgres") && !TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        Run run;
        QVERIFY(run.start(backend));
        fill(run);
        TMain &w = run.open();
        w.resize(1280, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        DataView *v = w.listView(TMain::Invoices);
        QTableView *grid = w.list(TMain::Invoices);
        // The dates are 9, 5 and 1 March, so descending by date gives 3, 2, 1.
        QCOMPARE(keysShown(v, 3), (QList<int>{3, 2, 1})); // newest first
        QVERIFY(v->locate(QStringLiteral("ID_Score"), 2));

        // A title: ascending, again descending; the current record stays.
        clickTitle(grid, 6);
        QCOMPARE(v->orderBy(), QStringLiteral("Cust_Name"));
        // Антоненко, Бондар, Вакуленко: keys 2, 1, 3.
        QCOMPARE(keysShown(v, 3), (QList<int>{2, 1, 3}));
        // The current record is kept by its key and not by its position: invoice 2 has moved from
        // the second row to the first.
        QCOMPARE(v->value(QStringLiteral("ID_Score")).toInt(), 2);
        QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), 6);
        QCOMPARE(grid->horizontalHeader()->sortIndicatorOrder(), Qt::AscendingOrder);
        QVERIFY(w.sortButtons(TMain::Invoices).at(5)->isChecked()); // the customer's band
        clickTitle(grid, 6);
        QCOMPARE(v->orderBy(), QStringLiteral("Cust_Name DESC"));
        QCOMPARE(keysShown(v, 3), (QList<int>{3, 1, 2}));
        QCOMPARE(grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);

        // Invoice numbers by the values of their parts.
        clickTitle(grid, 1);
        QCOMPARE(v->orderBy(), QStringLiteral("Score_Num"));
        QCOMPARE(keysShown(v, 3), (QList<int>{1, 3, 2})); // 101/1/03, 101/2/01, 101/10/02
        // Counts the pressed bands, since the button of the previous order has to be released when
        // a title sets an order that no band stands for.
        int down = 0;
        for (QAbstractButton *b : w.sortButtons(TMain::Invoices))
            down += b->isChecked() ? 1 : 0;
        QCOMPARE(down, 0); // no band sorts by the number alone
        QCOMPARE(v->value(QStringLiteral("ID_Score")).toInt(), 2);

        // A band: ascending, the same band again the other way round.
        QAbstractButton *byCreation = w.sortButtons(TMain::Invoices).at(0);
        byCreation->click();
        // Creation order and date order give the same keys in this data, so the keys alone could
        // not tell them apart; the text of the order does.
        QCOMPARE(v->orderBy(), QStringLiteral("ID_Score"));
        QCOMPARE(keysShown(v, 3), (QList<int>{1, 2, 3}));
        byCreation->click();
        QCOMPARE(v->orderBy(), QStringLiteral("ID_Score DESC"));
        QCOMPARE(keysShown(v, 3), (QList<int>{3, 2, 1}));

        // The order of the start, one click away.
        QVERIFY(w.startOrderButton(TMain::Invoices));
        QVERIFY(!w.startOrderButton(TMain::Invoices)->toolTip().isEmpty());
        w.startOrderButton(TMain::Invoices)->click();
        // Compared in lower case, so the spelling of the keywords and the column name in the
        // view's starting order does not matter. The keys were already 3, 2, 1 before the click,
        // so this text, the pressed band and the sort indicator are what prove the change.
        QCOMPARE(v->orderBy().toLower(), QStringLiteral("score_date desc"));
        QCOMPARE(keysShown(v, 3), (QList<int>{3, 2, 1}));
        QVERIFY(w.sortButtons(TMain::Invoices).at(2)->isChecked());
        QCOMPARE(grid->horizontalHeader()->sortIndicatorSection(), 2);
        QCOMPARE(v->value(QStringLiteral("ID_Score")).toInt(), 2);
    }

    void everyBandSaysWhatItSorts()
    {
        // The bands exist whatever the lists contain, so no rows are filled in.
        Run run;
        QVERIFY(run.start(QStringLiteral("sqlite")));
        TMain &w = run.open();
        for (int tab = 0; tab < 3; ++tab)
            for (QAbstractButton *b : w.sortButtons(TMain::Tab(tab)))
                QVERIFY2(!b->toolTip().isEmpty(), qPrintable(TMain::sortOrder(b)));
        // Every column of the list has to be turned. Adding a single DESC at the end would reverse
        // Score_Num only and leave Score_Date ascending.
        QCOMPARE(TMain::reversedOrder(QStringLiteral("Score_Date, Score_Num")),
                 QStringLiteral("Score_Date DESC, Score_Num DESC"));
        // The direction word is recognised in any case mix here, and reversing a descending order
        // drops it instead of writing ASC.
        QCOMPARE(TMain::reversedOrder(QStringLiteral("Score_Date Desc")), QStringLiteral("Score_Date"));
    }

    void documentNumbersCompareByTheirValues_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // Parts are compared as numbers: 2 is less than 10, though as text "2" comes after "1".
        // The agreement row checks the same for 9 and 19797.
        QTest::newRow("key") << QStringLiteral("101/2/01") << QStringLiteral("101/10/02") << -1;
        QTest::newRow("subdivision") << QStringLiteral("101/10/02") << QStringLiteral("101/10/10") << -1;
        QTest::newRow("agreement") << QStringLiteral("Д-9/25") << QStringLiteral("Д-19797/25") << -1;
        QTest::newRow("same") << QStringLiteral("101/7/1") << QStringLiteral("101/7/1") << 0;
        // 1 and 01 have the same value but are different texts, so they must not compare as equal;
        // the shorter spelling goes first.
        QTest::newRow("leading zero") << QStringLiteral("101/7/1") << QStringLiteral("101/7/01") << -1;
        QTest::newRow("prefix") << QStringLiteral("45") << QStringLiteral("45а") << -1;
        // The letter decides before the number is reached: Б follows А, although 1 is less than 2.
        QTest::newRow("letters") << QStringLiteral("Б-1") << QStringLiteral("А-2") << 1;
    }
    void documentNumbersCompareByTheirValues()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(SqliteFunctions::compareNumbers(a, b), order);
        // Swapping the arguments must flip the sign, which a sort relies on for a consistent
        // order. For equal numbers both directions give 0.
        QCOMPARE(SqliteFunctions::compareNumbers(b, a), -order);
    }

    // ---- Ctrl+End -------------------------------------------------------------------

    void ctrlEndGoesToTheLastRowAtOnce_data() { TestDatabase::backendRows(); }
    void ctrlEndGoesToTheLastRowAtOnce()
    {
        QFETCH(QString, backend);
        if (backend == QLatin1String("postgres") && !TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/test)");
        Run run;
        QVERIFY(run.start(backend));
        // Has to stay a multiple of 100: the loop below inserts only when a batch is full, so a
        // remainder would never reach the database.
        constexpr int rows = 1300; // more than a list reads at first
        QStringList values;
        QVariantList params;
        for (int k = 1; k <= rows; ++k) {
            values << QStringLiteral("(?, ?, ?, ?)");
            // The date grows with the key, so newest first puts invoice 1300 in the first row and
            // invoice 1 in the last.
            params << k << QStringLiteral("101/%1/1").arg(k) << QDateTime(QDate(2000, 1, 1).addDays(k), QTime(0, 0))
                   << QStringLiteral("Замовник %1").arg(k);
            if (values.size() == 100) {
                run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Cust_Name) VALUES ")
                             + values.join(u','),
                         params);
                // Row placeholders and bound values are emptied together; each batch sends 100
                // groups of four placeholders and 400 values, and the two have to match.
                values.clear();
                params.clear();
            }
        }
        // Opened afresh, as at start: the first keys only.
        run.session->view(QStringLiteral("QbScore"))->close();
        run.session->view(QStringLiteral("QbScore"))->open();
        TMain &w = run.open();
        w.resize(1280, 900);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        DataView *v = w.listView(TMain::Invoices);
        QTableView *grid = w.list(TMain::Invoices);
        // Guards the test itself: if all rows had been read already, Ctrl+End would prove nothing
        // about reaching rows not yet read.
        QVERIFY(v->hasUnreadRows());
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
        // Rows count from 0, so the last of 1300 is 1299. The view and the grid keep a current row
        // each, and both have to arrive there.
        QCOMPARE(v->currentRow(), rows - 1);
        QCOMPARE(grid->currentIndex().row(), rows - 1);
        QCOMPARE(v->value(QStringLiteral("ID_Score")).toInt(), 1); // the oldest, newest first
        QCOMPARE(grid->model()->rowCount(), rows);
        // Ctrl+Home back to the first.
        QTest::keyClick(grid, Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(v->value(QStringLiteral("ID_Score")).toInt(), rows);
    }

    // ---- the title --------------------------------------------------------------------

    void titleIsTheProgramsOnce()
    {
        Run run;
        QVERIFY(run.start(QStringLiteral("sqlite")));
        TMain &w = run.open();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The name without the version, which the title adds and the icon text does not. The
        // display name checked below falls back to the application name when none is set, so their
        // being equal means none was set.
        const QString name = QStringLiteral("Облік фінансового забезпечення");
        QCOMPARE(w.windowTitle(), QStringLiteral("Облік фінансового забезпечення 2.0.0.6 LT"));
        // No display name of the program: the window system adds nothing to
        // this title or to any other window's.
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
        QCOMPARE(w.windowTitle().count(name), 1);
        QCOMPARE(w.windowIconText(), name);
    }
};

// Makes the QApplication the windows need and runs the test slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(ListsInUseTest)
#include "tst_listsinuse.moc"
