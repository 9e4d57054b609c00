// The search windows through their widgets on a fresh embedded database,
// opened by the main window: the quick search of the three lists with its
// prompt (a barcode scanner's keys, a Latin letter, Esc), "Знайти ..." with
// its options and result grid, "Продовжити пошук" before and after a
// search, the month choice, the information window, and the search
// indexes that the start makes on an older database.

#include "ReferenceRun.h"

#include "app/FAbout.h"
#include "data/DataViewModel.h"
#include "documents/DocumentSearch.h"
#include "documents/SeekScore.h"
#include "main/FMain.h"
#include "reference/FNewForAll.h"

#include <QAction>
#include <QCalendarWidget>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QRadioButton>
#include <QTableView>
#include <QToolButton>
#include <QWindow>

namespace {

// The literals hold Cyrillic, so they have to be decoded as UTF-8.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A day of March 2006 at midnight, in the text form the date columns are filled with: iso(5) gives
// 2006-03-05T00:00:00.000.
QString iso(int day)
{
    return QDate(2006, 3, day).toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
}

// Invoices (newest first in the list: 2, 4, 3, 1), payment orders, tax invoices.
void fill(Run &run)
{
    // The values are chosen for the searches below. "57" begins one number and stands inside
    // another (57/1 and 101/57/3), "101/" begins three numbers, the barcodes differ in their last
    // digit, and two customers hold a quote. A changed number, day or name shifts the expected
    // keys in several tests.
    const struct {
        int key, day;
        const char *num, *barcode, *customer;
    } invoices[] = {{1, 1, "101/57/3", "1010000000000001", "Бондар Іван"},
                    {2, 5, "57/1", "1010000000000002", "ТОВ Дев'ять"},
                    {3, 2, "101/5/7", "1010000000000003", "Д'Артаньян"},
                    {4, 4, "101/6/1", "1010000000000004", "Явір"}};
    for (const auto &i : invoices)
        run.exec(s("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Barcode, Cust_Name, Agreement_Num) "
                   "VALUES (?, ?, ?, ?, ?, ?)"),
                 {i.key, s(i.num), iso(i.day), s(i.barcode), s(i.customer), QStringLiteral("У-%1").arg(i.key)});
    // Three payers begin with "Бу" in either letter case (keys 1, 3 and 4); Антей stands between
    // them so that a walk over the matches has a row to skip.
    const struct {
        int key;
        const char *number, *payer;
    } payments[] = {{1, "11", "Будівельник"}, {2, "12", "Антей"}, {3, "13", "Бузок"}, {4, "14", "бурштин"}};
    for (const auto &p : payments)
        run.exec(s("INSERT INTO Payment (ID_Payment, Number, Firm_Name, PaymentDate) VALUES (?, ?, ?, ?)"),
                 {p.key, s(p.number), s(p.payer), iso(p.key)});
    // Number 7 is also the end of 17, which tells a search by the beginning of the number from one
    // anywhere in it.
    run.exec(s("INSERT INTO TaxBlank (ID_TaxBlank, Number, Cust_Name, DatePrint) VALUES "
               "(1, '7', 'Бондар', ?), (2, '17', 'Явір', ?)"),
             {iso(1), iso(2)});
    // The rows were inserted past the views, so each view has to read them again.
    for (const char *name : {"QbScore", "QbPayment", "QbTaxBlank"})
        run.view(name)->refresh();
}

// The key of the row the list's cursor is on. The tests compare keys rather than row numbers, so
// they don't depend on the sort order of the list.
int current(Run &run, const char *list)
{
    DataView *v = run.view(list);
    return v->value(v->keyField()).toInt();
}

// Types into the prompt as a person (then Enter) or a scanner (no Enter).
Driver::Step typeInPrompt(const QString &caption, const QString &text, bool enter, QString *seenText = nullptr)
{
    // The step runs later, when the prompt is open, so it holds copies of its arguments; seenText
    // is copied as a pointer and its string must outlive the Driver. A failed QCOMPARE in here
    // leaves the step, not the test function that made it.
    return [=](QWidget *w) {
        auto *prompt = static_cast<TNewForAll *>(w);
        QCOMPARE(prompt->windowTitle(), caption);
        // Read before anything is typed: this is the text the prompt opened with.
        if (seenText)
            *seenText = prompt->text();
        typeText(prompt->edit(), text);
        // The prompt can close by itself while the text is being typed, as it does after a whole
        // barcode, and then there is no box left to take Enter.
        if (enter && prompt->isVisible())
            QTest::keyClick(prompt->edit(), Qt::Key_Return);
    };
}

} // namespace

class SeekScoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;
    // m_main is built on this run's session. It is declared after m_run, so it is also destroyed
    // before it.
    std::unique_ptr<Run> m_run;
    std::unique_ptr<TMain> m_main;

    QTableView *grid(TMain::Tab tab) { return m_main->list(tab); }
    // A key typed into a list, as the quick search receives it.
    void typeInList(TMain::Tab tab, const QString &first)
    {
        // The key has to reach the table of the visible tab, hence the tab and the focus first.
        // Register the Driver's step before calling this: the tests look at the outcome as soon as
        // it returns.
        m_main->tabs()->setCurrentIndex(tab);
        grid(tab)->setFocus();
        typeText(grid(tab), first);
    }

private slots:
    void init()
    {
        useTestStore(m_store, m_answers);
        // m_answers lives as long as the test object, so messages and help topics of the previous
        // test are dropped here; several tests compare the whole record.
        m_answers.seen.clear();
        m_answers.helpTopics.clear();
        m_run = std::make_unique<Run>();
        // The order matters: the database must be started before fill() can insert, and the main
        // window is made last, over lists that already hold their rows.
        QVERIFY(m_run->start());
        fill(*m_run);
        m_main = std::make_unique<TMain>(*m_run->session);
    }
    void cleanup()
    {
        // The window goes before the run whose session it was given.
        m_main.reset();
        m_run.reset();
        Prompter::install(nullptr);
    }

    void findNextBeforeAnySearch();
    void quickSearchOfInvoiceNumbers();
    void scannerTypesBarcode();
    void quickSearchOfCustomers();
    void quickSearchWalksPayments();
    void quickSearchOfTaxBlanks();
    void keysThatStartNoSearch();
    void searchWindow();
    void monthChoice();
    void aboutWindow();
    void startMakesSearchIndexes();
};

// F3 without a search to continue must do nothing at all: no move, no message and no search window
// made on the side.
void SeekScoreTest::findNextBeforeAnySearch()
{
    // The last row is invoice 1, the oldest. Starting away from the first row makes a stray move
    // visible.
    m_run->view("QbScore")->last();
    QVERIFY(m_main->findAction(s("Продовжити пошук")));
    QCOMPARE(m_main->findAction(s("Продовжити пошук"))->shortcut(), QKeySequence(Qt::Key_F3));
    QCOMPARE(m_main->findAction(s("Знайти ..."))->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
    m_main->findAction(s("Продовжити пошук"))->trigger();
    // With false as its last argument, of() gives null as long as no search window exists, so this
    // shows that F3 did not make one.
    QVERIFY(!TSeekScore::of(*m_run->session, m_main.get(), false));
    QCOMPARE(current(*m_run, "QbScore"), 1);
    QVERIFY(m_answers.seen.isEmpty());
}

// The key typed into the list and the rest typed into the prompt together make the searched
// number, which is compared with the beginning of Score_Num.
void SeekScoreTest::quickSearchOfInvoiceNumbers()
{
    // "5", then "7/1" and Enter: the invoice 57/1.
    QString first;
    {
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти рахунок/штрих-код"), s("7/1"), true, &first));
        typeInList(TMain::Invoices, s("5"));
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
    }
    // The key that opened the prompt is already in its box, so nothing of the typed number is
    // lost.
    QCOMPARE(first, s("5"));
    QCOMPARE(current(*m_run, "QbScore"), 2);
    // "101/": the first of three in the list's order (newest first).
    {
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти рахунок/штрих-код"), s("01/"), true));
        typeInList(TMain::Invoices, s("1"));
    }
    // Invoices 1, 3 and 4 begin with "101/"; by date, newest first, they stand as 4, 3, 1, so the
    // search stops at 4.
    QCOMPARE(current(*m_run, "QbScore"), 4);
    // A number no invoice begins with.
    {
        // The searched text is 1/57. It does stand inside 101/57/3, so finding nothing shows that
        // the match has to be at the beginning.
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти рахунок/штрих-код"), s("/57"), true));
        typeInList(TMain::Invoices, s("1"));
    }
    QCOMPARE(current(*m_run, "QbScore"), 4);
    QCOMPARE(m_answers.texts(Prompter::Kind::Information), QStringList{s("Рахунок номер 1/57 - не знайдено !")});
    // Esc leaves the list as it was.
    {
        Driver d;
        d.on(s("TNewForAll"), [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        typeInList(TMain::Invoices, s("5"));
    }
    QCOMPARE(current(*m_run, "QbScore"), 4);
    // Still the one message from the search before: Esc adds none.
    QCOMPARE(m_answers.seen.size(), 1);
}

void SeekScoreTest::scannerTypesBarcode()
{
    // Sixteen characters within milliseconds and no Enter.
    {
        // The opening "1" and these 15 digits make the 16 of invoice 3's barcode. No Enter is
        // sent, so the prompt has to notice the full length and search by itself.
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти рахунок/штрих-код"), s("010000000000003"), false));
        typeInList(TMain::Invoices, s("1"));
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
    }
    QVERIFY(!TNewForAll::instance().isVisible());
    QCOMPARE(current(*m_run, "QbScore"), 3);
    QVERIFY(m_answers.seen.isEmpty());
    // A reader's first keys reach the main window before the prompt has the
    // keyboard: they go into the prompt, in order, and while it is open the
    // main window's mouse and shortcuts do nothing.
    m_run->view("QbScore")->last();
    QCOMPARE(current(*m_run, "QbScore"), 1);
    m_main->show();
    // The window has to be on the screen: the keys below are sent to its windowHandle(), and a
    // window that was not shown may have none.
    QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
    {
        Driver d;
        d.on(s("TNewForAll"), [this](QWidget *w) {
            auto *prompt = static_cast<TNewForAll *>(w);
            // Keys sent to the QWindow come in as they do from the system, not straight to a
            // chosen widget, so this also covers how they are led on to the prompt.
            QWindow *mainWindow = m_main->windowHandle();
            for (char c : {'0', '1', '0'})
                QTest::keyClick(mainWindow, c);
            // The opening "1" and then 0, 1, 0: no key is lost or out of order.
            QCOMPARE(prompt->text(), s("1010"));
            // Ctrl+F would normally open the search window and the double click lands on the
            // invoice list; the prompt has to stay open through both.
            QTest::keyClick(mainWindow, Qt::Key_F, Qt::ControlModifier);
            QTest::mouseDClick(grid(TMain::Invoices)->viewport(), Qt::LeftButton);
            QVERIFY(prompt->isVisible());
            // Twelve more digits after 1010 complete the 16, and the prompt closes by itself
            // again.
            typeText(prompt->edit(), s("000000000003"));
        });
        typeInList(TMain::Invoices, s("1"));
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
    }
    QVERIFY(!TNewForAll::instance().isVisible());
    // No search window exists, so the Ctrl+F above was really swallowed and not just put off.
    QVERIFY(!TSeekScore::of(*m_run->session, m_main.get(), false));
    QCOMPARE(current(*m_run, "QbScore"), 3);
    // The keyboard is back with the main window (F3 goes on from there).
    QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(m_main.get()));
    QVERIFY(m_answers.seen.isEmpty());
    // A barcode no invoice has.
    {
        // The message speaks of a barcode and not of an invoice number, so the 16 digits were
        // searched as a barcode. The cursor stays on invoice 3.
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти рахунок/штрих-код"), s("010000000000009"), false));
        typeInList(TMain::Invoices, s("1"));
    }
    QCOMPARE(current(*m_run, "QbScore"), 3);
    QCOMPARE(m_answers.texts(Prompter::Kind::Information),
             QStringList{s("Штрих-код 1010000000000009 - не знайдено !")});
}

void SeekScoreTest::quickSearchOfCustomers()
{
    // A Cyrillic letter in the invoice list: the customer, through the
    // search window's option "Замовник", without showing that window.
    {
        // The searched text is Д'арт, which finds Д'Артаньян: letter case makes no difference and
        // the quote is plain text.
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти замовника"), s("'арт"), true));
        typeInList(TMain::Invoices, s("Д"));
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
    }
    QCOMPARE(current(*m_run, "QbScore"), 3);
    // The quick search made the window, hidden, and left its option and text set in it. That is
    // why F3 can go on from a quick search.
    TSeekScore *seek = TSeekScore::of(*m_run->session, m_main.get(), false);
    QVERIFY(seek);
    QVERIFY(!seek->isVisible());
    QVERIFY(seek->option(TSeekScore::Customer)->isChecked());
    QCOMPARE(seek->field(TSeekScore::Customer)->text(), s("Д'арт"));
    QVERIFY(seek->findNextButton()->isEnabled());
    // Nothing found: the beep and the box.
    {
        // The space at the end of the typed name stays in the message, which is why two spaces
        // stand before the dash.
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти замовника"), s("рема "), true));
        typeInList(TMain::Invoices, s("Я"));
    }
    QCOMPARE(current(*m_run, "QbScore"), 3);
    QCOMPARE(m_answers.texts(Prompter::Kind::Information), QStringList{s("Замовник Ярема  - не знайдено !")});
}

// Each list has its own quick search, and F3 continues the last one. Here it must move the payment
// orders and leave the invoices alone.
void SeekScoreTest::quickSearchWalksPayments()
{
    // "Бу", then F3 twice: three payment orders, then the first again.
    {
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти платника"), s("у"), true));
        typeInList(TMain::Payments, s("Б"));
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
    }
    // Payments 1, 3 and 4 begin with "Бу". The last is written in small letters, and payment 2 is
    // passed over.
    QCOMPARE(current(*m_run, "QbPayment"), 1);
    QAction *f3 = m_main->findAction(s("Продовжити пошук"));
    f3->trigger();
    QCOMPARE(current(*m_run, "QbPayment"), 3);
    f3->trigger();
    QCOMPARE(current(*m_run, "QbPayment"), 4);
    f3->trigger();
    // After the last match the walk starts again at the first.
    QCOMPARE(current(*m_run, "QbPayment"), 1);
    // The invoice list did not move.
    QCOMPARE(current(*m_run, "QbScore"), 2);
    // By number; then a payer nobody is.
    {
        // The text is "13 " with a space at the end, and it still finds number 13.
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти номер"), s("3 "), true));
        typeInList(TMain::Payments, s("1"));
    }
    QCOMPARE(current(*m_run, "QbPayment"), 3);
    {
        // The text is Б%. As a wildcard it would find the payers beginning with Б; as typed it
        // finds nobody.
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти платника"), s("%"), true));
        typeInList(TMain::Payments, s("Б"));
    }
    QCOMPARE(current(*m_run, "QbPayment"), 3);
    QCOMPARE(m_answers.texts(Prompter::Kind::Information), QStringList{s("Платник Б% - не знайдено !")});
    // After a search that found nothing, F3 does nothing.
    f3->trigger();
    QCOMPARE(current(*m_run, "QbPayment"), 3);
}

// A letter searches by customer and a digit by number, as the captions of the prompts show. The
// matches below are a customer in mixed letter case and a number that is also the end of another.
void SeekScoreTest::quickSearchOfTaxBlanks()
{
    {
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти замовника"), s("ВІР"), true));
        typeInList(TMain::TaxBlanks, s("я"));
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
    }
    QCOMPARE(current(*m_run, "QbTaxBlank"), 2);
    {
        // Nothing is added to the opening "7". Tax invoice 1 has that number; 17 only ends with it
        // and must not count.
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти номер"), QString(), true));
        typeInList(TMain::TaxBlanks, s("7"));
    }
    QCOMPARE(current(*m_run, "QbTaxBlank"), 1);
    {
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти номер"), s("9"), true));
        typeInList(TMain::TaxBlanks, s("9"));
    }
    QCOMPARE(m_answers.texts(Prompter::Kind::Information), QStringList{s("99 - не знайдено !")});
    {
        // The message for 99 is already on record in this test, so the new one is read with
        // last().
        Driver d;
        d.on(s("TNewForAll"), typeInPrompt(s("Знайти замовника"), s("ащ"), true));
        typeInList(TMain::TaxBlanks, s("Щ"));
    }
    QCOMPARE(m_answers.texts(Prompter::Kind::Information).last(), s("Платник Щащ - не знайдено !"));
}

void SeekScoreTest::keysThatStartNoSearch()
{
    // A Latin letter, a space or a sign opens no prompt (a prompt that did
    // open would be closed here and noted).
    bool opened = false;
    // A prompt that opened by mistake would wait for an answer and hang the test. The timer goes
    // on running meanwhile, closes the prompt and notes it, so the test fails at the check below
    // instead.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(askingWindow())) {
            opened = true;
            d->reject();
        }
    });
    watch.start(5);
    m_run->view("QbScore")->last();
    for (const char *key : {"a", "Z", " ", "-", "/"})
        typeInList(TMain::Invoices, s(key));
    // Leaves the timer several turns to catch a prompt that opens a moment after the key.
    QTest::qWait(30);
    QVERIFY(!opened);
    // Still the last row, so the keys did not move the list's cursor either.
    QCOMPARE(current(*m_run, "QbScore"), 1);
    QVERIFY(!TSeekScore::of(*m_run->session, m_main.get(), false));
}

// One long pass through the window while it is open: the checks inside the step build on each
// other, since each search starts from the text, option and cursor that the one before it left.
void SeekScoreTest::searchWindow()
{
    // Kept beyond the step, to check later that the same window is used again.
    TSeekScore *seen = nullptr;
    {
        Driver d;
        d.on(s("TSeekScore"), [&](QWidget *w) {
            auto *seek = static_cast<TSeekScore *>(w);
            seen = seek;
            QCOMPARE(seek->windowTitle(), s("Пошук"));
            QVERIFY(seek->option(TSeekScore::ScoreNum)->isChecked());
            QVERIFY(!seek->findNextButton()->isEnabled());
            QCOMPARE(seek->findButton()->text(), s("&Знайти"));
            QCOMPARE(seek->findNextButton()->text(), s("&Продовжити пошук"));
            QCOMPARE(seek->cancelButton()->text(), s("&Відмінити"));
            QStringList headers;
            for (int c = 0; c < seek->grid()->model()->columnCount(); ++c)
                headers << seek->grid()->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(headers, (QStringList{s("Рахунок №"), s("Дата"), s("Угода №"), s("Дата"), s("Замовник"),
                                           s("Сума дог."), s("Сума опл.")}));
            // Enter in the box searches: 101/57/3 and 57/1, by number.
            seek->field(TSeekScore::ScoreNum)->setFocus();
            // The space before 57 does not count. Unlike the quick search, this one finds the text
            // anywhere in the number, so 101/57/3 comes up too.
            typeText(seek->field(TSeekScore::ScoreNum), s(" 57"));
            QTest::keyClick(seek->field(TSeekScore::ScoreNum), Qt::Key_Return);
            QVERIFY(seek->isVisible());
            QCOMPARE(seek->grid()->model()->rowCount(), 2);
            // In the order of numbers, whichever the list keeps.
            const QAbstractItemModel *m = seek->grid()->model();
            QCOMPARE((QSet<QString>{m->index(0, 0).data().toString(), m->index(1, 0).data().toString()}),
                     (QSet<QString>{s("101/57/3"), s("57/1")}));
            // The order of the two rows is left open, so the keys are worked out: a is the invoice
            // in the first row and b the other one. If 57/1 comes first, a is 2 and b is 1;
            // otherwise a is 1 and b is 2.
            const int a = m->index(0, 0).data().toString() == s("57/1") ? 2 : 1;
            const int b = 3 - a;
            // Finds the row of invoice 2, wherever it stands, and checks its date: day 5 of
            // fill(), shown as day, month and year.
            QCOMPARE(m->index(a == 2 ? 0 : 1, 1).data().toString(), s("05.03.2006"));
            // The search has already taken the invoice list to its first match; the button then
            // goes to b and round to a again.
            QCOMPARE(current(*m_run, "QbScore"), a);
            QVERIFY(seek->findNextButton()->isEnabled());
            QTest::mouseClick(seek->findNextButton(), Qt::LeftButton);
            QCOMPARE(current(*m_run, "QbScore"), b);
            QTest::mouseClick(seek->findNextButton(), Qt::LeftButton);
            QCOMPARE(current(*m_run, "QbScore"), a);
            // A double click on a row goes to its invoice, the cursor stays.
            const QModelIndex second = seek->grid()->model()->index(1, 0);
            QTest::mouseClick(seek->grid()->viewport(), Qt::LeftButton, {},
                              seek->grid()->visualRect(second).center());
            QTest::mouseDClick(seek->grid()->viewport(), Qt::LeftButton, {},
                               seek->grid()->visualRect(second).center());
            // The second row is b. Before the double click the list was on a, so this is a real
            // move.
            QCOMPARE(current(*m_run, "QbScore"), b);
            // The result keeps its own cursor, and it has to be on the clicked row as well.
            QCOMPARE(seek->search().result().currentRow(), 1);
            // Entering a box selects its option; the customer's fragment.
            seek->field(TSeekScore::Customer)->setFocus();
            QVERIFY(seek->option(TSeekScore::Customer)->isChecked());
            typeText(seek->field(TSeekScore::Customer), s("'"));
            QTest::mouseClick(seek->findButton(), Qt::LeftButton);
            // A lone quote finds the customers of invoices 2 and 3; the list goes to 2, the first
            // of them.
            QCOMPARE(seek->grid()->model()->rowCount(), 2);
            QCOMPARE(current(*m_run, "QbScore"), 2);
            // An empty text: every invoice.
            seek->field(TSeekScore::Customer)->clear();
            QTest::mouseClick(seek->findButton(), Qt::LeftButton);
            QCOMPARE(seek->grid()->model()->rowCount(), 4);
            // F1: the help topic.
            QTest::keyClick(seek, Qt::Key_F1);
            QCOMPARE(m_answers.helpTopics, QStringList{s("Seek")});
            // Closing the window ends the step and lets the trigger() below return.
            QTest::mouseClick(seek->cancelButton(), Qt::LeftButton);
        });
        m_main->findAction(s("Знайти ..."))->trigger();
        // Fails if the window did not open or the step was not reached, in which case none of the
        // checks inside it ran.
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
    }
    // The window is kept with its option, text and results.
    QCOMPARE(TSeekScore::of(*m_run->session, m_main.get(), false), seen);
    QVERIFY(seen->option(TSeekScore::Customer)->isChecked());
    // F3 of the main window walks on without showing it: ID order 1, 2, 3, 4.
    m_run->view("QbScore")->first();
    QAction *f3 = m_main->findAction(s("Продовжити пошук"));
    // The empty search left its result on invoice 1, while the list was just set to its first row,
    // invoice 2. F3 lands on 2 and not on 3, so the walk goes by the result's cursor and not by
    // the list's.
    f3->trigger();
    QCOMPARE(current(*m_run, "QbScore"), 2);
    f3->trigger();
    QCOMPARE(current(*m_run, "QbScore"), 3);
    QVERIFY(!seen->isVisible());
    // The second opening shows the same window.
    {
        Driver d;
        d.on(s("TSeekScore"), [&](QWidget *w) {
            QCOMPARE(static_cast<TSeekScore *>(w), seen);
            // The results are still there on the second opening, so the search can be continued
            // without a new one.
            QVERIFY(seen->findNextButton()->isEnabled());
            QTest::keyClick(w, Qt::Key_Escape);
        });
        m_main->findAction(s("Знайти ..."))->trigger();
        QVERIFY(d.finished());
    }
    QVERIFY(m_answers.seen.isEmpty());
}

void SeekScoreTest::monthChoice()
{
    TSelectDate &dates = TSelectDate::instance(m_main.get());
    QCOMPARE(dates.windowTitle(), s("Вибір місяця для підрахунку звіту"));
    QCOMPARE(dates.fromCalendar()->verticalHeaderFormat(), QCalendarWidget::ISOWeekNumbers);
    // Ukrainian month and day names whatever the system's language (the
    // tests run with the C locale).
    for (QCalendarWidget *c : {dates.fromCalendar(), dates.toCalendar()}) {
        QCOMPARE(c->locale().language(), QLocale::Ukrainian);
        QCOMPARE(c->locale().standaloneMonthName(11), s("листопад"));
        QCOMPARE(c->locale().dayName(1, QLocale::ShortFormat), s("пн"));
    }
    const QList<QLabel *> labels = dates.findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *l : labels)
        texts << l->text();
    QVERIFY(texts.contains(s("Оберіть проміжок часу для підрахунку звіту")));
    QVERIFY(texts.contains(s("з дати")));
    QVERIFY(texts.contains(s("по дату")));
    {
        Driver d;
        d.on(s("TSelectDate"), [&](QWidget *) {
            QCOMPARE(dates.fromDate(), QDate(2006, 3, 1));
            QCOMPARE(dates.toDate(), QDate(2006, 3, 31));
            dates.toCalendar()->setSelectedDate(QDate(2006, 4, 30));
            QTest::mouseClick(dates.calculateButton(), Qt::LeftButton);
        });
        QVERIFY(dates.ask(QDate(2006, 3, 1), QDate(2006, 3, 31)));
    }
    QCOMPARE(dates.modeWord(), s("Ok"));
    QCOMPARE(dates.toDate(), QDate(2006, 4, 30));
    for (const bool byEsc : {false, true}) {
        Driver d;
        d.on(s("TSelectDate"), [&](QWidget *w) {
            if (byEsc)
                QTest::keyClick(w, Qt::Key_Escape);
            else
                QTest::mouseClick(dates.cancelButton(), Qt::LeftButton);
        });
        QVERIFY(!dates.ask(QDate(2006, 5, 1), QDate(2006, 5, 31)));
        QCOMPARE(dates.modeWord(), s("Cancel"));
    }
    QCOMPARE(&TSelectDate::instance(), &dates);
}

void SeekScoreTest::aboutWindow()
{
    // The vendor's addresses of the installation as links.
    {
        // The window is built directly on a made-up Deployment and is not shown: only the texts of
        // its links matter here.
        Deployment deployment;
        deployment.webAddress = s("www.zemlemir.example.ua");
        deployment.supportEmail = s("support@zemlemir.example.ua");
        TAboutInfo info(m_run->settings->workFolder(), deployment);
        QCOMPARE(info.windowTitle(), s("О программе"));
        QVERIFY(info.webLink()->text().contains(s("href=\"http://www.zemlemir.example.ua\"")));
        QVERIFY(info.webLink()->openExternalLinks());
        QVERIFY(info.mailLink()->text().contains(s("href=\"mailto:support@zemlemir.example.ua\"")));
    }
    // A click on the picture, the close button, Esc.
    TAboutInfo *about = nullptr;
    // Three openings, each closed in a different way.
    for (int way = 0; way < 3; ++way) {
        Driver d;
        d.on(s("TAboutInfo"), [&](QWidget *w) {
            about = static_cast<TAboutInfo *>(w);
            QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
            if (way == 0) {
                QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(20, 150));
            } else if (way == 1) {
                QTest::mouseClick(about->closeButton(), Qt::LeftButton);
            } else {
                QTest::keyClick(about, Qt::Key_Escape);
            }
        });
        m_main->findAction(s("О программе"))->trigger();
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
        // about is read after the window has closed, so closing must hide the window and not
        // delete it.
        QVERIFY(!about->isVisible());
    }
}

void SeekScoreTest::startMakesSearchIndexes()
{
    // A database of before the search indexes: the start makes them, and
    // the trigram index holds the invoices that were there already.
    m_main.reset();
    {
    // In a block of its own, so that these helpers are gone before the session they came from is
    // reset.
    const SqlHelpers sql = m_run->session->sql();
    // Nine triggers, named like ScoreText_Insert. They go first, as they belong to the search
    // tables dropped next.
    for (const char *table : {"Score", "Payment", "TaxBlank"})
        for (const char *trigger : {"Insert", "Delete", "Update"})
            sql.ExecSql(QStringLiteral("DROP TRIGGER %1Text_%2").arg(s(table), s(trigger)));
    for (const char *table : {"ScoreText", "PaymentText", "TaxBlankText"})
        sql.ExecSql(QStringLiteral("DROP TABLE %1").arg(s(table)));
    for (const char *index : {"SE_Score_Num", "SE_Score_CustPeople", "SE_ScoreObj_Firm"})
        sql.ExecSql(QStringLiteral("DROP INDEX %1").arg(s(index)));
    }
    // The old session is closed before the new one opens. The new one gets the same settings and
    // so starts on the same database, now without its indexes.
    m_run->session.reset();
    m_run->session = std::make_unique<Session>(*m_run->settings);
    // The start itself has to make what is absent; nothing here asks for the indexes.
    QVERIFY(m_run->session->startDm2() && m_run->session->startDm1());
    const SqlHelpers sql = m_run->session->sql();
    // A sample of what was dropped: a text table, a trigger and the three ordinary indexes. The
    // name is the failure message, so a failed check tells which one is not there.
    for (const char *name : {"ScoreText", "TaxBlankText_Update", "SE_Score_Num", "SE_Score_CustPeople", "SE_ScoreObj_Firm"})
        QVERIFY2(sql.QueryHasRows(s("SELECT 1 FROM sqlite_master WHERE name = ?"), {s(name)}), name);
    DocumentSearch search(m_run->session->connection().server(), m_run->session->views());
    // The condition has to use the text index; a search that read the whole table could find the
    // same rows and hide an index that was not made.
    QVERIFY(search.query(DocumentSearch::Target::Customer, s("Бондар")).where.contains(s("MATCH")));
    // Invoice 1 was inserted before the index was made again, so finding it shows that the index
    // was filled from the existing rows. The small letter also checks that letter case makes no
    // difference.
    QVERIFY(search.find(DocumentSearch::Target::Customer, s("бондар")));
    QCOMPARE(search.matchCount(), 1);
}

QTEST_MAIN(SeekScoreTest)
#include "tst_seekscore.moc"
