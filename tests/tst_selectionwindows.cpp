// The selection, export and register windows through their widgets, opened
// from the main window over a fresh embedded database: "Новий" then
// "&Знайти", the plot criteria with the pairs' grid, "Вибір запису", a
// wrong number, the help key, the export commands with their save dialog,
// and the register's month choice.

#include "ReferenceRun.h"

#include "data/DataViewModel.h"
#include "documents/DateEdit.h"
#include "documents/SeekScore.h"
#include "documents/SelectionWindows.h"
#include "main/FMain.h"
#include "reports/Report.h"
#include "reports/ReportPages.h"
#include "documents/TaxRegister.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace {

// The literals in these tests hold Cyrillic text as UTF-8 bytes, so they are decoded explicitly
// before being compared with widget captions or bound to SQL.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Midnight of a day in 2006 in the text form the date columns are filled with: iso(3, 20) gives
// "2006-03-20T00:00:00.000". The month and day must form a real date, otherwise only the time part
// is left.
QString iso(int month, int day)
{
    return QDate(2006, month, day).toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
}

// The expected counts of the test cases rest on these rows, so a changed sum, area, name or day
// shifts results in several of them. Invoice 1 is also tied through payment 1 to tax invoice 1,
// which gives the register something to sum.
void fill(Run &run)
{
    // The key doubles as the day in March, so invoice 2 is dated 2 March 2006. The customers
    // overlap on purpose of the text searches: "Явір" stands in two names, but with a quote before
    // it in one only.
    const struct {
        int key;
        const char *num, *customer;
        double sum;
    } invoices[] = {{1, "101/1", "Бондар Іван", 100}, {2, "101/2", "ТОВ \"Явір\"", 250}, {3, "101/3", "Явір-2", 0}};
    for (const auto &i : invoices)
        run.exec(s("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Cust_Name, Sum_Full) VALUES (?, ?, ?, ?, ?)"),
                 {i.key, s(i.num), iso(3, i.key), s(i.customer), i.sum});
    // Two plots have area 0 and one has 12.5; the three rows share two distinct user names and two
    // distinct addresses, which are the drop-down counts checked later.
    run.exec(s("INSERT INTO ScoreObj (ID_Score, IKN, NameUser, Address, Area, Summ) VALUES "
               "(1, '3222', 'Бондар', 'с. Нове', 0, 10), (2, '3223', 'Явір', 'м. Київ', 12.5, 20), "
               "(3, '3224', 'Явір', 'м. Київ', 0, 30)"));
    // One invoice gets two rows that differ in ID_TypeTax, so the register splits it into two
    // rows.
    run.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_TypeTax, Summ) VALUES (1, 1, 0, 100), (1, 1, 1, 5)"));
    run.exec(s("INSERT INTO Payment (ID_Payment, Number) VALUES (1, '11')"));
    run.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (1, 1)"));
    run.exec(s("INSERT INTO TaxBlank (ID_TaxBlank, Number, Cust_Name, DatePrint) VALUES (1, '7', 'Бондар', ?)"),
             {iso(3, 20)});
    run.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (1, 1)"));
    // The rows went in by plain SQL, past the session's views, so each view is read again before
    // the main window is built over them.
    for (const char *name : {"QbScore", "QbPayment", "QbTaxBlank"})
        run.view(name)->refresh();
}

// Titles come in the model's column order, so a comparison with the result checks wording, order
// and number of columns at once.
QStringList headers(QTableView *grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace

// Every case starts from a new session and main window made in init(), while the temporary folder
// and the recorded answers last as long as the test object. What a case leaves in m_store is
// therefore still there for the next one.
class SelectionWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;
    // Declared before m_main, because the main window refers to the session inside it and must be
    // destroyed first.
    std::unique_ptr<Run> m_run;
    std::unique_ptr<TMain> m_main;

    // Usable only between init() and cleanup(), as it dereferences both pointers. The dialog is
    // returned by reference and is not the caller's to delete.
    TSelectRecords &dialog() { return TSelectRecords::of(*m_run->session, m_main.get()); }

private slots:
    // The order matters: the store and the answers are in place before the session starts, the
    // rows are there before the main window is made, and the recorded lists are emptied because
    // m_answers is reused by every case.
    void init()
    {
        useTestStore(m_store, m_answers);
        m_answers.seen.clear();
        m_answers.helpTopics.clear();
        m_answers.asked.clear();
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->start());
        fill(*m_run);
        m_main = std::make_unique<TMain>(*m_run->session);
    }
    // Teardown runs against the order of init(): the window goes before the session it refers to,
    // and the prompter is taken away last, so a message shown while closing still reaches
    // m_answers.
    void cleanup()
    {
        m_main.reset();
        m_run.reset();
        Prompter::install(nullptr);
    }

    void newThenFindListsEveryInvoice();
    void plotCriteriaAndGoToInvoice();
    void wrongNumberRunsNoSearch();
    void wholeDateTypedOverTheSelection_data();
    void wholeDateTypedOverTheSelection();
    void datesTypedSelectTheirPeriod();
    void exportCommands();
    void registerMonth();
    void templatesPrintTheRows();
};

void SelectionWindowsTest::newThenFindListsEveryInvoice()
{
    // A failed check inside a handler only returns from that lambda. What the list showed is
    // carried out in these variables and compared in the test function itself.
    QStringList seenRows;
    QString status;
    QStringList columns;
    {
        // trigger() runs the whole chain of dialogs, so the handlers are registered beforehand in
        // the order the windows appear: the criteria, the result list, and the criteria again once
        // the list is closed. The last handler dismisses the dialog so that trigger() can return.
        Driver d;
        d.on(s("SelectRecords"), [&](QWidget *w) {
            auto *dlg = static_cast<TSelectRecords *>(w);
            QCOMPARE(dlg->windowTitle(), s("Параметри вибору записів "));
            QCOMPARE(dlg->tabs()->count(), 3);
            QCOMPARE(dlg->tabs()->tabText(0), s("Рахунки та угоди"));
            QCOMPARE(dlg->checks().size(), 11);
            // the drop-downs hold the distinct texts, read when first wanted
            QCOMPARE(dlg->customerBox()->count(), 0);
            dlg->customerBox()->showPopup();
            QCOMPARE(dlg->customerBox()->count(), 3);
            dlg->customerBox()->hidePopup();
            dlg->fillChoices();
            QCOMPARE(dlg->userBox()->count(), 2);
            QCOMPARE(dlg->addressBox()->count(), 2);
            QTest::keyClick(w, Qt::Key_F1);
            // All boxes are ticked first; otherwise finding them clear after the click would not
            // show that the button cleared them.
            for (QCheckBox *box : dlg->checks())
                box->setChecked(true);
            QTest::mouseClick(dlg->newButton(), Qt::LeftButton);
            for (QCheckBox *box : dlg->checks())
                QVERIFY2(!box->isChecked(), qPrintable(box->text()));
            QTest::mouseClick(dlg->findButton(), Qt::LeftButton);
        });
        d.on(s("ListSelect"), [&](QWidget *w) {
            auto *list = static_cast<TListSelect *>(w);
            QCOMPARE(list->windowTitle(), s("Відбір записів"));
            status = list->statusLine()->text();
            columns = headers(list->grid());
            DataView *v = list->view();
            for (int r = 0; r < v->rowCount(); ++r)
                seenRows << v->displayTextAt(r, v->fieldIndex(s("Score_Num")));
            QTest::keyClick(w, Qt::Key_F1);
            list->reject();
        });
        d.on(s("SelectRecords"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        m_main->selectAction()->trigger();
        QVERIFY2(d.finished(), qPrintable(d.waitingFor()));
    }
    QCOMPARE(status, s("Знайдено записів: 3"));
    QCOMPARE(seenRows, QStringList({s("101/1"), s("101/2"), s("101/3")}));
    QCOMPARE(columns, QStringList({s("Рахунок №"), s("Дата"), s("Догорір №"), s("Дата"), s("Термін здачі робіт"),
                                   s("Замовник"), s("Сума")}));
    // One press of F1 in the criteria dialog and one in the result list, each recording the same
    // topic.
    QCOMPARE(m_answers.helpTopics, QStringList({s("Select"), s("Select")}));
}

void SelectionWindowsTest::plotCriteriaAndGoToInvoice()
{
    {
        // opened once from the main window, the dialog knows how to show the invoices
        Driver d;
        d.on(s("SelectRecords"), [](QWidget *w) { static_cast<QDialog *>(w)->reject(); });
        m_main->selectAction()->trigger();
    }
    TSelectRecords &dlg = dialog();
    DataView *invoices = m_run->view("QbScore");
    // Another tab is made current so that the later jump to the invoices is visible as a change.
    m_main->tabs()->setCurrentIndex(TMain::TaxBlanks);
    // only the area, both fields empty: the plots of area 0
    dlg.check(s("Площа, кв.м."))->setChecked(true);
    dlg.check(s("Замовник"))->setChecked(true);
    // The quoted text fits only invoice 2, whose plot has area 12.5. Together with the criterion
    // of area 0 nothing is left, which shows that the criteria are joined by "and".
    dlg.customerBox()->setEditText(s("\"Явір"));
    TListSelect *list = dlg.resultList();
    QVERIFY(list->search());
    QCOMPARE(list->statusLine()->text(), s("Знайдено записів: 0"));
    dlg.check(s("Замовник"))->setChecked(false);
    // With the customer released, the plots of invoices 1 and 3 remain, both of area 0.
    QVERIFY(list->search());
    QVERIFY(list->showsPlots());
    QCOMPARE(list->statusLine()->text(), s("Знайдено записів: 2"));
    QCOMPARE(headers(list->grid()), QStringList({s("Рахунок №"), s("Дата"), s("Догорір №"), s("Дата"),
                                                 s("Кадастровий номер"), s("Суб'єкт права"),
                                                 s("Адреса земельної ділянки"), s("Площа")}));
    QCOMPARE(list->grid()->columnWidth(5), 200);
    // the second row's invoice becomes the main window's current invoice
    list->view()->last();
    QCOMPARE(list->view()->value(s("ID_Score")).toInt(), 3);
    list->chooseAction()->trigger();
    QCOMPARE(invoices->value(s("ID_Score")).toInt(), 3);
    QCOMPARE(m_main->tabs()->currentIndex(), int(TMain::Invoices));
    // a quote in the customer text
    dlg.check(s("Площа, кв.м."))->setChecked(false);
    dlg.check(s("Замовник"))->setChecked(true);
    // "Явір-2" has no quote before the name, so the search text leaves only invoice 2. It also
    // shows that the quote reaches the query as an ordinary character.
    QVERIFY(list->search());
    QCOMPARE(list->statusLine()->text(), s("Знайдено записів: 1"));
    QCOMPARE(list->view()->value(s("Cust_Name")).toString(), s("ТОВ \"Явір\""));
    // an empty result: "Вибір запису" does nothing
    dlg.customerBox()->setEditText(s("нікого"));
    QVERIFY(list->search());
    QVERIFY(list->view()->isEmpty());
    list->chooseAction()->trigger();
    QCOMPARE(invoices->value(s("ID_Score")).toInt(), 3);
    QVERIFY(m_answers.seen.isEmpty());
}

// A malformed number stops the search before the view is opened: search() returns false, one error
// is shown and the status line stays at zero.
void SelectionWindowsTest::wrongNumberRunsNoSearch()
{
    TSelectRecords &dlg = dialog();
    dlg.check(s("Сума рахунку"))->setChecked(true);
    static_cast<QLineEdit *>(dlg.range(s("Сума рахунку")).first)->setText(s("1,2,3"));
    TListSelect *list = dlg.resultList();
    QVERIFY(!list->search());
    QVERIFY(!list->view()->isOpen());
    QCOMPARE(list->statusLine()->text(), s("Знайдено записів: 0"));
    QCOMPARE(m_answers.texts(Messages::Kind::Error).size(), 1);
    QVERIFY(m_answers.texts(Messages::Kind::Error).constFirst().contains(s("не є правильним числом")));
    // a text that is no number counts as 0
    static_cast<QLineEdit *>(dlg.range(s("Сума рахунку")).first)->setText(s("abc"));
    static_cast<QLineEdit *>(dlg.range(s("Сума рахунку")).second)->setText(s("100"));
    // The range is now 0 to 100 with both ends included: the sums 100 and 0 fall in it, 250 does
    // not.
    QVERIFY(list->search());
    QCOMPARE(list->view()->rowCount(), 2);
}

// A date typed whole over the selected date is the date typed; a text that
// is no date is refused with a message and the field shows its date again.
void SelectionWindowsTest::wholeDateTypedOverTheSelection_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("taken");
    // An invalid date in the second column marks a text that must be refused; the test derives the
    // expected date and the number of messages from it.
    const QDate none;
    QTest::newRow("whole") << s("15.11.2025") << QDate(2025, 11, 15);
    QTest::newRow("digits only") << s("15112025") << QDate(2025, 11, 15);
    QTest::newRow("one-digit day") << s("5.11.2025") << QDate(2025, 11, 5);
    QTest::newRow("one-digit day and month") << s("5.1.2025") << QDate(2025, 1, 5);
    QTest::newRow("slashes, short year") << s("15/11/25") << QDate(2025, 11, 15);
    QTest::newRow("no such day") << s("31.02.2025") << none;
    QTest::newRow("a day alone") << s("15") << none;
    QTest::newRow("letters") << s("abc") << none;
}

void SelectionWindowsTest::wholeDateTypedOverTheSelection()
{
    QFETCH(QString, typed);
    QFETCH(QDate, taken);
    // This date differs from every date in the table, so a field that kept its old value cannot
    // pass for one that took the new text.
    const QDate before(2026, 1, 4);
    DateEdit edit(before);
    edit.selectAll();
    QTest::keyClicks(&edit, typed);
    QTest::keyClick(&edit, Qt::Key_Return);
    QCOMPARE(edit.date(), taken.isValid() ? taken : before);
    QCOMPARE(edit.text(), (taken.isValid() ? taken : before).toString(s("dd.MM.yyyy")));
    const QStringList refusals = m_answers.texts(Messages::Kind::Error);
    QCOMPARE(refusals.size(), taken.isValid() ? 0 : 1);
    if (!taken.isValid())
        QVERIFY2(refusals.constFirst().contains(s("не є правильною датою")), qPrintable(refusals.constFirst()));

    // pasted over the selection
    edit.setDate(before);
    edit.selectAll();
    // insert() replaces the selected text without any key events, so this path depends on
    // finishTyping() alone to read the text, and its result must tell accepted from refused.
    edit.insert(typed);
    QVERIFY(edit.finishTyping() == taken.isValid());
    QCOMPARE(edit.date(), taken.isValid() ? taken : before);
}

// The period typed is the period the selection runs on.
void SelectionWindowsTest::datesTypedSelectTheirPeriod()
{
    TSelectRecords &dlg = dialog();
    dlg.check(s("Дата рахунку"))->setChecked(true);
    const auto range = dlg.range(s("Дата рахунку"));
    // The two ends are typed in different forms, with and without leading zeros, and must still
    // give 2 and 3 March.
    for (const auto &[field, typed] : {std::pair{range.first, "02.03.2006"}, {range.second, "3.3.2006"}}) {
        auto *edit = static_cast<DateEdit *>(field);
        edit->selectAll();
        QTest::keyClicks(edit, s(typed));
        QVERIFY(edit->finishTyping());
    }
    QCOMPARE(static_cast<DateEdit *>(range.first)->date(), QDate(2006, 3, 2));
    QCOMPARE(static_cast<DateEdit *>(range.second)->date(), QDate(2006, 3, 3));
    TListSelect *list = dlg.resultList();
    QVERIFY(list->search());
    // Invoices 2 and 3 are dated on the two ends of the period, so both ends must be included to
    // reach two.
    QCOMPARE(list->statusLine()->text(), s("Знайдено записів: 2"));
    QVERIFY(m_answers.seen.isEmpty());
}

void SelectionWindowsTest::exportCommands()
{
    const QString path = m_store.filePath(s("plots.txt"));
    m_answers.file = path;
    QAction *bySurname = m_main->findAction(s("за прізвищем"));
    QVERIFY(bySurname);
    bySurname->trigger();
    QCOMPARE(m_answers.asked, QStringList({s("Експорт загального переліку об'єктів"), s("Текстовые файлы (*.txt)"),
                                           s("txt")}));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    QCOMPARE(lines.size(), 5); // the header, three plots, the end
    QVERIFY(lines.at(0).startsWith("Score_Num\t"));
    QVERIFY(lines.at(1).contains("3222")); // Бондар before Явір
    file.close();
    // what was written, and where
    QCOMPARE(m_answers.texts(Messages::Kind::Information),
             QStringList{s("Перелік об'єктів записано у файл \"%1\": ділянок 3.").arg(QDir::toNativeSeparators(path))});
    m_answers.seen.clear();
    // cancelled in the save dialog: nothing happens
    m_answers.file.clear();
    // An empty answer stands for a cancelled dialog. The earlier export is removed first, so a
    // file found afterwards could only come from this command.
    QFile::remove(path);
    m_main->findAction(s("за адресою"))->trigger();
    QVERIFY(!QFile::exists(path));
    // a folder that is not there
    m_answers.file = m_store.filePath(s("none/plots.txt"));
    m_main->findAction(s("за кадастровим номером"))->trigger();
    QCOMPARE(m_answers.texts(Messages::Kind::Error).size(), 1);
}

void SelectionWindowsTest::registerMonth()
{
    // the month of the current tax invoice, confirmed
    TSelectDate &dates = TSelectDate::instance(m_main.get());
    bool ok = false;
    {
        Driver d;
        d.on(s("TSelectDate"), [&](QWidget *) {
            // The tax invoice in the test rows is printed on 20 March 2006, from which the dialog
            // proposes the whole month.
            QCOMPARE(dates.fromDate(), QDate(2006, 3, 1));
            QCOMPARE(dates.toDate(), QDate(2006, 3, 31));
            QTest::mouseClick(dates.calculateButton(), Qt::LeftButton);
        });
        ok = SelectionCommands::prepareTaxRegister(*m_run->session, m_main.get());
        QVERIFY(d.finished());
    }
    QVERIFY(ok);
    DataView *select = m_run->view("QbSelect");
    QCOMPARE(select->rowCount(), 2); // two VAT kinds
    {
        Driver d;
        // Cancelling must make the preparation return false, so that a caller does not go on to
        // print a register.
        d.on(s("TSelectDate"), [&](QWidget *) { QTest::mouseClick(dates.cancelButton(), Qt::LeftButton); });
        QVERIFY(!SelectionCommands::prepareTaxRegister(*m_run->session, m_main.get()));
        QVERIFY(d.finished());
    }
}

void SelectionWindowsTest::templatesPrintTheRows()
{
    // both templates of the installation run over both kinds of rows
    TSelectRecords &dlg = dialog();
    TListSelect *list = dlg.resultList();
    DataView *select = m_run->view("QbSelect");
    // A template that fails to load or to prepare gives -1 and one that yields no pages gives 0,
    // so neither can be mistaken for the single page expected.
    const auto pages = [&](const QString &file) {
        Report report;
        report.setReportsFolder(s(HOX2_SOURCE_DIR "/Reports"));
        report.setViews(&m_run->session->views());
        if (!report.load(file) || !report.prepare())
            return -1;
        return report.pages() ? report.pages()->count() : 0;
    };
    QVERIFY(list->search());
    QCOMPARE(pages(RecordSelection::TemplateFile), 1);
    // An address criterion turns the result from invoices into plots, the other kind of row the
    // template must print. "Київ" is found inside "м. Київ" of two plots.
    dlg.check(s("Адреса"))->setChecked(true);
    dlg.addressBox()->setEditText(s("Київ"));
    QVERIFY(list->search());
    QCOMPARE(select->rowCount(), 2);
    QCOMPARE(pages(RecordSelection::TemplateFile), 1);
    // The register's rows are opened in the same view the searches used, so they replace the plots
    // before the second template runs.
    TaxRegister::open(*select, QDate(2006, 3, 1), QDate(2006, 3, 31));
    QCOMPARE(pages(TaxRegister::TemplateFile), 1);
    QVERIFY2(m_answers.seen.isEmpty(), qPrintable(m_answers.seen.value(0).text));
}

QTEST_MAIN(SelectionWindowsTest)
#include "tst_selectionwindows.moc"
