// The people and firm lists on a real embedded database, driven through their
// widgets: the three sort orders keeping the current record, the re-read
// that shows what another connection wrote, the search windows with their
// criteria and find-next round, the list's "Продовжити пошук", the quick
// find by name or by the digits of a code, and the firm list's lists of
// employments and bank accounts.

#include "ReferenceRun.h"
#include "data/SqliteFunctions.h"

#include "data/Views.h"
#include "reference/FNewForAll.h"
#include "reference/PeopleFirmLists.h"
#include "reference/SeekWindows.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>

using namespace Reference;

namespace {

// People: three whose names end in "енко", two tax numbers beginning 1234
// (Петренко written before Коваль).
void addPeople(Run &run)
{
    // The keys follow this order of writing, which differs from the other two: by key the first
    // row leads, by tax number the last one (0987654321), by name the fourth.
    const struct {
        const char *family, *taxcode, *address;
    } people[] = {
        {"Петренко Ольга", "1234567890", "с. Нове, вул. Лісова, 5"},
        {"Бондаренко Іван", "3456789012", "м. Київ, вул. Садова, 12"},
        {"Коваль Марія", "1234000000", "с. Нове, вул. Польова, 1"},
        {"Антоненко Петро", "2234567891", "м. Львів, пл. Ринок, 3"},
        {"Шевчук Тарас", "0987654321", "м. Київ, вул. Лісова, 7"},
    };
    for (const auto &p : people)
        run.exec(QStringLiteral("INSERT INTO People (Family, Taxcode, Address) VALUES (?, ?, ?)"),
                 {QString::fromUtf8(p.family), QString::fromUtf8(p.taxcode), QString::fromUtf8(p.address)});
    // The rows went in by plain SQL behind the open views, so both the list's view and the second
    // view of the table have to read them again.
    run.view("QbPeople")->refresh();
    run.view("QsPeople")->refresh();
}

// Firms: two codes beginning 0013 (Альфа written before Бета), one that only
// contains it.
void addFirms(Run &run)
{
    // Key order and code order both begin with 00131234 here. The name order begins with the third
    // firm, because Name_Who starts with the legal form and "ДП" sorts before "ПП" and "ТОВ".
    const struct {
        const char *name, *small, *code, *address;
    } firms[] = {
        {"ТОВ Альфа", "Альфа", "00131234", "м. Київ, вул. Лісова, 1"},
        {"ПП Бета", "Бета", "00139999", "с. Нове, вул. Садова, 2"},
        {"ДП Гамма", "Гамма", "12300131", "м. Київ, вул. Польова, 3"},
    };
    for (const auto &f : firms)
        run.exec(QStringLiteral("INSERT INTO Firm (Name_Who, Name_Small, ID_Code, Address) VALUES (?, ?, ?, ?)"),
                 {QString::fromUtf8(f.name), QString::fromUtf8(f.small), QString::fromUtf8(f.code),
                  QString::fromUtf8(f.address)});
    run.view("QbFirm")->refresh();
    run.view("QsFirm")->refresh();
}

// Gives null for a window of another class. The steps below use the result unchecked, so it
// belongs in steps for the two party lists.
PartyList *asParty(QWidget *w)
{
    return qobject_cast<PartyList *>(w);
}

// The tool button of an action, clicked as the user would.
void click(ListWindow *list, QAction *action)
{
    // A failed check returns from this helper alone: the test counts as failed, but the step that
    // called it goes on with its next line.
    auto *button = qobject_cast<QToolButton *>(list->toolBar()->widgetForAction(action));
    QVERIFY(button);
    QVERIFY(button->isEnabled());
    button->click();
}

// What differs between the two lists, so that one test body serves both. The tests tell the kinds
// apart by address (kind == &kPeople), so pass pointers to the two constants below and not to
// copies.
struct Kind {
    // Used twice: to get the list from the session and to name the window a Driver step waits for.
    const char *listClass;
    const char *table;
    const char *key;
    // The field by which the tests find and compare records. For firms it is the full name, not
    // the Name_Small that the headers of the firm's own lists show.
    const char *name;
    const char *code;
    // A second view of the same table; the re-read test checks that it is brought up to date
    // together with the list's own view.
    const char *allView;
};
const Kind kPeople{"TListPeople", "People", "ID_People", "Family", "Taxcode", "QsPeople"};
const Kind kFirms{"TListFirm", "Firm", "ID_Firm", "Name_Who", "ID_Code", "QsFirm"};

// QCOMPARE wants the same type on both sides, so a literal compared with a field's text is turned
// into a QString first.
QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

// Lets a pointer to a Kind be a column of the test data and be fetched by QFETCH. The macro has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(const Kind *)

class PeopleFirmsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    // Collects the messages shown during a test. init() puts a fresh object in its place, so
    // quickFind() can count from zero.
    Answers m_answers;

    // Starts a run over the fixture and the list of `kind`.
    PartyList *start(Run &run, const Kind &kind)
    {
        // The order matters: the run has to be started before rows can be written and views
        // refreshed. The result is null when the start fails or the window is no PartyList, so the
        // tests check it before use.
        if (!run.start())
            return nullptr;
        addPeople(run);
        addFirms(run);
        return qobject_cast<PartyList *>(referenceList(*run.session, QString::fromLatin1(kind.listClass)));
    }

    // The columns for tests that need nothing but the kind; a _data function calls it as its whole
    // body.
    void kinds()
    {
        QTest::addColumn<const Kind *>("kind");
        QTest::newRow("people") << &kPeople;
        QTest::newRow("firms") << &kFirms;
    }

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    void init() { m_answers = Answers(); }
    // Takes the prompter out while the test object is still alive, so nothing keeps pointing at
    // m_answers after it is gone.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // ---- sort orders ----------------------------------------------------------------

    void sortKeepsTheCurrentRecord_data()
    {
        // The lists in the columns are indexed by PartyList::ByKey, ByCode and ByName, so their
        // entries must stand in that order. The current record is first in none of the orders, so
        // a jump to the top row would be noticed.
        QTest::addColumn<const Kind *>("kind");
        QTest::addColumn<QStringList>("indexes");
        QTest::addColumn<QStringList>("hints");
        QTest::addColumn<QStringList>("firstNames"); // the first row in each order
        QTest::addColumn<QString>("current");
        QTest::newRow("people") << &kPeople
                                << QStringList{"PR_People", "SE_People_ID", "SE_People_Name"}
                                << QStringList{"Сортировка по порядку", "Сортировка по индивидуальному коду",
                                               "Сортировка по фамилии"}
                                << QStringList{"Петренко Ольга", "Шевчук Тарас", "Антоненко Петро"}
                                << text("Коваль Марія");
        // The key and the code order begin with the same firm here, so for these two the index
        // name is what proves the switch.
        QTest::newRow("firms") << &kFirms << QStringList{"PR_Firm", "SE_Firm_ID", "SE_Firm_Name"}
                               << QStringList{"Сортировка по порядку", "Сортировка по коду предприятия",
                                              "Сортировка по наименованию предприятия"}
                               << QStringList{"ТОВ Альфа", "ТОВ Альфа", "ДП Гамма"} << text("ПП Бета");
    }
    // Presses the sort buttons one after another and checks after each that index, buttons, grid
    // and current record agree.
    void sortKeepsTheCurrentRecord()
    {
        QFETCH(const Kind *, kind);
        QFETCH(QStringList, indexes);
        QFETCH(QStringList, hints);
        QFETCH(QStringList, firstNames);
        QFETCH(QString, current);
        Run run;
        PartyList *list = start(run, *kind);
        QVERIFY(list);
        DataView *view = list->view();
        const QString name = QString::fromLatin1(kind->name);
        // exec() blocks until the list is closed, so what the user would do is registered
        // beforehand as steps tied to window classes. A step ends by closing its window or by
        // opening the next one; finished() after exec() tells whether the steps were all reached.
        Driver driver;
        driver.on(QString::fromLatin1(kind->listClass), [&](QWidget *w) {
            PartyList *l = asParty(w);
            // The name order is pressed at first.
            for (int order = PartyList::ByKey; order <= PartyList::ByName; ++order) {
                QCOMPARE(l->sortAction(order)->toolTip(), hints.at(order));
                QCOMPARE(l->sortAction(order)->isChecked(), order == PartyList::ByName);
            }
            QCOMPARE(ViewSet::index(view), indexes.at(PartyList::ByName));
            QVERIFY(view->locate(name, current));
            // The list starts in the name order, so each press here is a real change. The round
            // ends in the key order, which the new record below needs as its starting point.
            for (int order : {PartyList::ByKey, PartyList::ByCode, PartyList::ByName, PartyList::ByKey}) {
                click(l, l->sortAction(order));
                QCOMPARE(ViewSet::index(view), indexes.at(order));
                // The three buttons exclude one another: exactly the one just pressed may be down.
                for (int other = PartyList::ByKey; other <= PartyList::ByName; ++other)
                    QCOMPARE(l->sortAction(other)->isChecked(), other == order);
                QCOMPARE(view->value(name).toString(), current);
                // Sorting moves the record to another row, so the grid's selection has to be
                // compared with the view's new row and not with the old one.
                QCOMPARE(l->grid()->currentIndex().row(), view->currentRow());
                // Reads the top row by its number, which leaves the current record where it is for
                // the next round.
                QCOMPARE(view->valueAt(0, view->fieldIndex(name)).toString(), firstNames.at(order));
            }
            // Starting a new record in the key order switches to the name
            // order; the buttons stay as they were.
            view->append();
            QCOMPARE(ViewSet::index(view), indexes.at(PartyList::ByName));
            // Drops the new record, so nothing is written. The index stays on the name order while
            // the key button is still the one pressed.
            view->cancel();
            QVERIFY(l->sortAction(PartyList::ByKey)->isChecked());
            w->close();
        });
        list->setModeWord(Mode::Select);
        list->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
    }

    // ---- re-read ---------------------------------------------------------------------

    void rereadShowsWhatAnotherConnectionWrote_data() { kinds(); }
    // While the list is open a second connection first adds a row and then deletes the current
    // one. After each change the re-read button is pressed, and both views must show the new
    // state.
    void rereadShowsWhatAnotherConnectionWrote()
    {
        QFETCH(const Kind *, kind);
        Run run;
        PartyList *list = start(run, *kind);
        QVERIFY(list);
        DataView *view = list->view();
        DataView *all = run.view(kind->allView);
        const QString key = QString::fromLatin1(kind->key);
        const QString name = QString::fromLatin1(kind->name);
        const QString table = QString::fromLatin1(kind->table);

        // Another workstation: a connection of its own to the same database.
        const QString other = QStringLiteral("other workstation");
        {
            // The handle lives in this block alone, because removeDatabase() at the end requires
            // that no QSqlDatabase object of the connection is left. The functions are installed
            // again since SQLite keeps custom functions and collations for each connection
            // separately.
            QSqlDatabase db = QSqlDatabase::cloneDatabase(run.session->connection().engine(), other);
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            // Every workstation's connection knows the order of names.
            if (db.driverName() == QLatin1String("QSQLITE"))
                SqliteFunctions::install(db);
        }
        // Fetches the connection by name for each call, so that neither the query nor a handle
        // outlives it. The parameters are bound in the order of the question marks.
        const auto write = [&](const QString &sql, const QVariantList &params) {
            QSqlQuery q(QSqlDatabase::database(other));
            QVERIFY(q.prepare(sql));
            for (const QVariant &p : params)
                q.addBindValue(p);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        };

        Driver driver;
        driver.on(QString::fromLatin1(kind->listClass), [&](QWidget *w) {
            PartyList *l = asParty(w);
            const int rows = view->rowCount();
            // The row is chosen by position, so the step fits both kinds: row 2 is the third of
            // the five people and the last of the three firms.
            QVERIFY(view->locate(name, view->valueAt(2, view->fieldIndex(name))));
            const QVariant current = view->value(key);
            // This name sorts before the others, so after the re-read the rows below it move down
            // by one. The current record goes from row 2 to row 3, and a re-read that kept the row
            // number would land on another record.
            write(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(table, name), {text("Абрамович Нова")});
            QCOMPARE(view->rowCount(), rows); // not seen yet
            QCOMPARE(l->rereadAction()->toolTip(), QStringLiteral("Зберегти"));
            click(l, l->rereadAction());
            QCOMPARE(view->rowCount(), rows + 1);
            // Compared by key, because the row number is expected to change.
            QCOMPARE(view->value(key), current);
            QCOMPARE(l->grid()->currentIndex().row(), view->currentRow());
            QVERIFY(view->locate(name, text("Абрамович Нова")));
            QCOMPARE(view->currentRow(), 0); // by name: first
            QVERIFY(all->locate(name, text("Абрамович Нова")));
            // The current record gone meanwhile: the list stands on the first.
            QVERIFY(view->locate(name, view->valueAt(3, view->fieldIndex(name))));
            // The view has not been read since, so it still supplies the key of the record that is
            // being deleted.
            write(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {view->value(key)});
            click(l, l->rereadAction());
            // One row added and one deleted bring the count back to where it began.
            QCOMPARE(view->rowCount(), rows);
            QCOMPARE(view->currentRow(), 0);
            QCOMPARE(all->rowCount(), rows);
            w->close();
        });
        list->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        // Comes last, when the block above and the calls of write() have released their handles;
        // Qt warns about a connection removed while in use.
        QSqlDatabase::removeDatabase(other);
    }

    // ---- the search windows ------------------------------------------------------------

    void searchWindowsFindByTheirCriteria_data()
    {
        // The criterion is kept as a plain int, because the two search windows have separate
        // enums. An empty list in "found" means that the search runs and matches nothing.
        QTest::addColumn<const Kind *>("kind");
        QTest::addColumn<int>("criterion");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("found"); // in the order visited
        // The blanks around the typed text do not count, and the text may stand inside the name:
        // three of the five people match.
        QTest::newRow("people by name") << &kPeople << int(TSeekPeople::ByName) << QStringLiteral("  енко ")
                                        << QStringList{"Антоненко Петро", "Бондаренко Іван", "Петренко Ольга"};
        QTest::newRow("people by address") << &kPeople << int(TSeekPeople::ByAddress) << QStringLiteral("Лісова")
                                           << QStringList{"Петренко Ольга", "Шевчук Тарас"};
        QTest::newRow("people by tax number") << &kPeople << int(TSeekPeople::ByTaxcode) << QStringLiteral("1234")
                                              << QStringList{"Коваль Марія", "Петренко Ольга"};
        // Three tax numbers contain 4567, for example 1234567890, but none begins with it. A code
        // is compared from its first digit, so nothing is found.
        QTest::newRow("people, tax number inside") << &kPeople << int(TSeekPeople::ByTaxcode)
                                                   << QStringLiteral("4567") << QStringList{};
        QTest::newRow("firms by name") << &kFirms << int(TSeekFirm::ByName) << QStringLiteral("а")
                                       << QStringList{"ДП Гамма", "ПП Бета", "ТОВ Альфа"};
        QTest::newRow("firms by address") << &kFirms << int(TSeekFirm::ByAddress) << QStringLiteral("Київ")
                                          << QStringList{"ДП Гамма", "ТОВ Альфа"};
        // The matches come in name order, not in code order: the firm with 00139999 is visited
        // before the one with 00131234, since "ПП" sorts before "ТОВ".
        QTest::newRow("firms by code") << &kFirms << int(TSeekFirm::ByCode) << QStringLiteral("0013")
                                       << QStringList{"ПП Бета", "ТОВ Альфа"};
        // The quote and the SQL words must be searched for as plain text. The count of firms at
        // the end of the test shows that they did not run as a statement.
        QTest::newRow("quotes stay text") << &kFirms << int(TSeekFirm::ByName) << QStringLiteral("'; DELETE FROM Firm; --")
                                          << QStringList{};
    }
    // Each criterion takes the text of its own field: the other fields hold
    // texts that would find something else.
    void searchWindowsFindByTheirCriteria()
    {
        QFETCH(const Kind *, kind);
        QFETCH(int, criterion);
        QFETCH(QString, typed);
        QFETCH(QStringList, found);
        Run run;
        PartyList *list = start(run, *kind);
        QVERIFY(list);
        DataView *view = list->view();
        const QString name = QString::fromLatin1(kind->name);
        const bool people = kind == &kPeople;
        QStringList visited;
        Driver driver;
        // The search window does not exist until it is first asked for; Ctrl+F creates it.
        driver.on(QString::fromLatin1(kind->listClass), [&](QWidget *w) {
            QVERIFY(!asParty(w)->existingSeekWindow());
            QTest::keyClick(asList(w)->grid(), Qt::Key_F, Qt::ControlModifier); // "Пошук ..."
        });
        driver.on(QString::fromLatin1(people ? "TSeekPeople" : "TSeekFirm"), [&](QWidget *w) {
            auto *seek = static_cast<SeekWindow *>(w);
            QCOMPARE(seek->criterionCount(), 3);
            // Leaves a text in the two other fields. Putting the focus in a field selects its
            // criterion, so the wanted field has to be entered last, after this loop.
            for (int i = 0; i < 3; ++i)
                if (i != criterion) {
                    seek->criterionField(i)->setFocus();
                    typeText(seek->criterionField(i), QStringLiteral("Шев"));
                }
            seek->criterionField(criterion)->setFocus();
            QCOMPARE(seek->selectedCriterion(), criterion);
            typeText(seek->criterionField(criterion), typed);
            QTest::keyClick(seek->criterionField(criterion), Qt::Key_Return); // "Знайти"
            // The window stays open after a search, because the find-next button is needed for the
            // walk through the matches.
            QVERIFY(seek->isVisible());
            // hasResult() says that a search has been made, not that it matched: it has to be
            // true, and find-next enabled, for the rows with no match as well.
            QVERIFY(seek->hasResult());
            QCOMPARE(seek->matchCount(), found.size());
            QVERIFY(seek->findNextButton()->isEnabled());
            // The search itself already stands on the first match, so the name is read before each
            // click. The click after the last match goes one step further than the names
            // collected.
            for (int i = 0; i < found.size(); ++i) {
                visited << view->value(name).toString();
                seek->findNextButton()->click();
            }
            seek->cancelButton()->click();
        });
        driver.on(QString::fromLatin1(kind->listClass), [](QWidget *w) { w->close(); });
        list->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(visited, found);
        // start() writes three firms for either kind, so this holds for the people rows too; it
        // matters most for the row that types a DELETE statement.
        QCOMPARE(run.count(QStringLiteral("Firm")), 3);
    }

    // The button texts are compared with their & marks: the people window has keyboard shortcuts
    // in them, the firm window has none.
    void searchWindowsCaptionsAndButtons_data()
    {
        QTest::addColumn<const Kind *>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("criteria");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("people") << &kPeople << text("Пошук фізичної особи")
                                << QStringList{"ПІБ", "Адреса проживання", "Індивідуальний номер"}
                                << QStringList{"&Знайти", "&Продовжити пошук", "&Відмінити"};
        QTest::newRow("firms") << &kFirms << text("Пошук юридичної особи")
                               << QStringList{"Найменування", "Адреса", "Код підприємства"}
                               << QStringList{"Знайти", "Продовжити пошук", "Відмінити"};
    }
    // Opens the search window twice. The second time it must be the same object with the criterion
    // chosen the first time, so the list keeps its window instead of making a new one.
    void searchWindowsCaptionsAndButtons()
    {
        QFETCH(const Kind *, kind);
        QFETCH(QString, caption);
        QFETCH(QStringList, criteria);
        QFETCH(QStringList, buttons);
        Run run;
        PartyList *list = start(run, *kind);
        QVERIFY(list);
        Driver driver;
        driver.on(QString::fromLatin1(kind->listClass),
                  [](QWidget *w) { asList(w)->findAction()->trigger(); });
        // Declared outside the steps, because the second search step compares its window with the
        // one the first step saw.
        SeekWindow *seek = nullptr;
        driver.on(QString::fromLatin1(kind == &kPeople ? "TSeekPeople" : "TSeekFirm"), [&](QWidget *w) {
            seek = static_cast<SeekWindow *>(w);
            QCOMPARE(w->windowTitle(), caption);
            QStringList shown;
            for (int i = 0; i < seek->criterionCount(); ++i)
                shown << seek->criterionButton(i)->text();
            QCOMPARE(shown, criteria);
            // The extra parentheses keep the commas inside the braces from being taken as separate
            // arguments of the macro.
            QCOMPARE((QStringList{seek->findButton()->text(), seek->findNextButton()->text(),
                                  seek->cancelButton()->text()}),
                     buttons);
            QCOMPARE(seek->selectedCriterion(), 0);
            QCOMPARE(QApplication::focusWidget(), seek->criterionField(0));
            QVERIFY(!seek->findNextButton()->isEnabled()); // no result yet
            // Moves the choice away from the first criterion, so that the second opening can tell
            // a kept state from a fresh window.
            seek->criterionButton(1)->click();
            QCOMPARE(seek->selectedCriterion(), 1);
            seek->cancelButton()->click();
        });
        driver.on(QString::fromLatin1(kind->listClass), [&](QWidget *w) {
            // The same window again, as it was left.
            asList(w)->findAction()->trigger();
        });
        driver.on(QString::fromLatin1(kind == &kPeople ? "TSeekPeople" : "TSeekFirm"), [&](QWidget *w) {
            QCOMPARE(static_cast<SeekWindow *>(w), seek);
            QCOMPARE(seek->selectedCriterion(), 1);
            w->close();
        });
        driver.on(QString::fromLatin1(kind->listClass), [](QWidget *w) { w->close(); });
        list->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        // The window is still there after both it and the list have been closed.
        QCOMPARE(asParty(list)->existingSeekWindow(), seek);
    }

    // F3 of the list does nothing before any search; after one it walks the
    // three matches round, with the search window closed.
    void continueFindInTheList()
    {
        Run run;
        PartyList *list = start(run, kPeople);
        QVERIFY(list);
        DataView *view = list->view();
        // Reads the current record anew at each call, so it follows the moves made by the search.
        const auto family = [view] { return view->value(QStringLiteral("Family")).toString(); };
        Driver driver;
        driver.on(QStringLiteral("TListPeople"), [&](QWidget *w) {
            PartyList *l = asParty(w);
            // Starts on a record that does not contain the text searched for later, and checks
            // that F3 neither moves it nor creates a search window.
            QVERIFY(view->locate(QStringLiteral("Family"), text("Коваль Марія")));
            QTest::keyClick(l->grid(), Qt::Key_F3);
            QCOMPARE(family(), text("Коваль Марія"));
            QVERIFY(!l->existingSeekWindow());
            QTest::keyClick(l->grid(), Qt::Key_F, Qt::ControlModifier);
        });
        driver.on(QStringLiteral("TSeekPeople"), [&](QWidget *w) {
            auto *seek = static_cast<SeekWindow *>(w);
            typeText(seek->criterionField(TSeekPeople::ByName), QStringLiteral("енко"));
            seek->findButton()->click();
            QCOMPARE(family(), text("Антоненко Петро"));
            seek->cancelButton()->click();
        });
        driver.on(QStringLiteral("TListPeople"), [&](QWidget *w) {
            PartyList *l = asParty(w);
            QVERIFY(l->findNextAction()->isEnabled());
            QStringList visited;
            // The search left the list on the first of three matches, so four presses give the
            // second, the third, the first and the second again.
            for (int i = 0; i < 4; ++i) {
                QTest::keyClick(l->grid(), Qt::Key_F3);
                visited << family();
            }
            QCOMPARE(visited, (QStringList{"Бондаренко Іван", "Петренко Ольга", "Антоненко Петро", "Бондаренко Іван"}));
            // Closing hides the window and keeps it with its result; that is what F3 in the list
            // goes on from.
            QVERIFY(!l->existingSeekWindow()->isVisible());
            w->close();
        });
        list->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
    }

    // The matches come in the Ukrainian alphabet (Ґ after Г, Є after Е, І
    // and Ї after И, the apostrophe no letter), as the list sorted by name
    // shows them; F3 goes on from the list's current row, a match or not.
    void searchResultsInUkrainianOrder()
    {
        Run run;
        PartyList *list = start(run, kPeople);
        QVERIFY(list);
        // Nine of these ten match "енко". The last is spelled with "ь" between "н" and "к" and
        // must be left out, so with the three from addPeople() there are twelve matches.
        for (const char *family : {"Їжаченко Ігор", "Іщенко Ірина", "Ємченко Євген", "Ґонтаренко Ганна",
                                   "Гонченко Гліб", "Д'яченко Дарина", "Яценко Яків", "Абраменко Адам",
                                   "Ейченко Емма", "Жменько Жанна"})
            run.exec(QStringLiteral("INSERT INTO People (Family) VALUES (?)"), {text(family)});
        DataView *view = list->view();
        view->refresh();
        const auto family = [view] { return view->value(QStringLiteral("Family")).toString(); };
        // The expected order, used both for the matches and for the rows of the list. Sorting by
        // character code would break it, since І, Ї, Є and Ґ do not stand at their alphabetical
        // places in Unicode.
        const QStringList inOrder{"Абраменко Адам", "Антоненко Петро", "Бондаренко Іван", "Гонченко Гліб",
                                  "Ґонтаренко Ганна", "Д'яченко Дарина", "Ейченко Емма", "Ємченко Євген",
                                  "Іщенко Ірина", "Їжаченко Ігор", "Петренко Ольга", "Яценко Яків"};
        QStringList visited, listed, afterMoves;
        Driver driver;
        driver.on(QStringLiteral("TListPeople"), [&](QWidget *w) {
            PartyList *l = asParty(w);
            click(l, l->sortAction(PartyList::ByName));
            // Collects from the list in name order the rows the search should find, so the two
            // orders can be compared with each other and not just with the expected one.
            for (int r = 0; r < view->rowCount(); ++r) {
                const QString name = view->valueAt(r, view->fieldIndex(QStringLiteral("Family"))).toString();
                if (name.contains(QStringLiteral("енко")))
                    listed << name;
            }
            // Back to the key order before searching: the matches must come by name whatever order
            // the list has at the time.
            click(l, l->sortAction(PartyList::ByKey));
            QTest::keyClick(l->grid(), Qt::Key_F, Qt::ControlModifier);
        });
        driver.on(QStringLiteral("TSeekPeople"), [&](QWidget *w) {
            auto *seek = static_cast<SeekWindow *>(w);
            typeText(seek->criterionField(TSeekPeople::ByName), QStringLiteral("енко"));
            seek->findButton()->click();
            QCOMPARE(seek->matchCount(), int(inOrder.size()));
            // Twelve clicks for twelve matches: the last click leads from the last match back to
            // the first.
            for (int i = 0; i < inOrder.size(); ++i) {
                visited << family();
                seek->findNextButton()->click();
            }
            QCOMPARE(family(), inOrder.first()); // round again
            seek->cancelButton()->click();
        });
        // The list is still in key order, yet F3 goes by name. From the third person the next
        // match by key would be the fourth, but the expected one is the first person, whose name
        // follows in the alphabet.
        driver.on(QStringLiteral("TListPeople"), [&](QWidget *w) {
            PartyList *l = asParty(w);
            // a match chosen in the list: on to the one after it
            QVERIFY(view->locate(QStringLiteral("Family"), text("Гонченко Гліб")));
            QTest::keyClick(l->grid(), Qt::Key_F3);
            afterMoves << family();
            // a row that is no match: on to the first match after it
            QVERIFY(view->locate(QStringLiteral("Family"), text("Коваль Марія")));
            QTest::keyClick(l->grid(), Qt::Key_F3);
            afterMoves << family();
            QVERIFY(view->locate(QStringLiteral("Family"), text("Шевчук Тарас")));
            QTest::keyClick(l->grid(), Qt::Key_F3);
            // Stands on the last match now, so the next press has to wrap round.
            afterMoves << family();
            // after the last match, round to the first
            QTest::keyClick(l->grid(), Qt::Key_F3);
            afterMoves << family();
            w->close();
        });
        list->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(visited, inOrder);
        QCOMPARE(listed, inOrder);
        QCOMPARE(afterMoves, (QStringList{"Ґонтаренко Ганна", "Петренко Ольга", "Яценко Яків", "Абраменко Адам"}));
    }

    // ---- quick find ----------------------------------------------------------------------

    void quickFind_data()
    {
        // The text is split as a user would type it: "first" is the key pressed in the grid, which
        // brings up the prompt, and "rest" is typed into the prompt.
        QTest::addColumn<const Kind *>("kind");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("found");   // empty: nothing found
        QTest::addColumn<QString>("message"); // the message when nothing is found
        const int byKey = PartyList::ByKey, byName = PartyList::ByName;
        // Digits: the first code beginning with them in the list's order.
        QTest::newRow("people 12-34 by name") << &kPeople << byName << "1" << "2-34" << text("Коваль Марія") << "";
        // The hyphen is ignored, so 12-34 looks for codes beginning with 1234. Two people have
        // one: the name order gives 1234000000, the key order gives 1234567890, which was written
        // first.
        QTest::newRow("people 12-34 by key") << &kPeople << byKey << "1" << "2-34" << text("Петренко Ольга") << "";
        QTest::newRow("people 0987") << &kPeople << byName << "0" << "987" << text("Шевчук Тарас") << "";
        // The message repeats the text as typed, with its space, although it is treated as a code
        // because it starts with a digit.
        QTest::newRow("people no code") << &kPeople << byName << "9" << "9 9" << ""
                                        << text("Индивидуальный код 99 9 не найден в базе !");
        // A letter: the search by name, the first by name order that contains it.
        QTest::newRow("people Петр") << &kPeople << byKey << "П" << "етр" << text("Антоненко Петро") << "";
        QTest::newRow("people no name") << &kPeople << byName << "Я" << "щук" << ""
                                        << text("Физическое лицо Ящук не найдено в базе !");
        QTest::newRow("firms 0013 by name") << &kFirms << byName << "0" << "013" << text("ПП Бета") << "";
        // Both firm codes beginning with 0013 qualify; in key order it is the one written first,
        // in the name order above the other.
        QTest::newRow("firms 0013 by key") << &kFirms << byKey << "0" << "0-13" << text("ТОВ Альфа") << "";
        QTest::newRow("firms no code") << &kFirms << byName << "7" << "7" << ""
                                       << text("Код предприятия 77 не найден в базе !");
        QTest::newRow("firms Бета") << &kFirms << byName << "Б" << "ета" << text("ПП Бета") << "";
        QTest::newRow("firms no name") << &kFirms << byName << "Ж" << "уравель" << ""
                                       << text("Юридическое лицо Журавель не найдено в базе !");
    }
    // Types in the grid, completes the text in the prompt, and then checks the record found or the
    // message, and what is left for find-next.
    void quickFind()
    {
        QFETCH(const Kind *, kind);
        QFETCH(int, order);
        QFETCH(QString, first);
        QFETCH(QString, rest);
        QFETCH(QString, found);
        QFETCH(QString, message);
        Run run;
        PartyList *list = start(run, *kind);
        QVERIFY(list);
        DataView *view = list->view();
        const QString name = QString::fromLatin1(kind->name);
        const QString caption = kind == &kPeople ? TListPeople::searchCaption() : TListFirm::searchCaption();
        QString before;
        Driver driver;
        driver.on(QString::fromLatin1(kind->listClass), [&](QWidget *w) {
            PartyList *l = asParty(w);
            click(l, l->sortAction(order));
            // The search starts from the last row. Its name is kept, because a search that finds
            // nothing has to leave the list there.
            view->last();
            before = view->value(name).toString();
            typeText(l->grid(), first);
        });
        driver.on(QStringLiteral("TNewForAll"), [&](QWidget *w) {
            auto *prompt = static_cast<TNewForAll *>(w);
            QCOMPARE(w->windowTitle(), caption);
            // The first character is already in the field; the rest is added to it, as the
            // combined text checked at the end shows.
            typeText(prompt->edit(), rest);
            QTest::keyClick(prompt->edit(), Qt::Key_Return);
        });
        driver.on(QString::fromLatin1(kind->listClass), [](QWidget *w) { w->close(); });
        list->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        if (found.isEmpty()) {
            QCOMPARE(m_answers.texts(Prompter::Kind::Information), QStringList{message});
            QCOMPARE(view->value(name).toString(), before); // where it stood
        } else {
            // A successful search shows no message of any kind.
            QCOMPARE(m_answers.seen.size(), 0);
            QCOMPARE(view->value(name).toString(), found);
        }
        // A search by name leaves its result for "Продовжити пошук".
        const bool byName = !(first.at(0) >= u'0' && first.at(0) <= u'9');
        // A code search creates no search window. A name search fills in the window's first field
        // and enables find-next, even when nothing was found, as the rows with an unknown name
        // show.
        QCOMPARE(list->existingSeekWindow() != nullptr, byName);
        if (byName) {
            QCOMPARE(list->existingSeekWindow()->selectedCriterion(), 0);
            QCOMPARE(list->existingSeekWindow()->criterionField(0)->text(), first + rest);
            QCOMPARE(list->findNextAction()->isEnabled(), true);
        }
    }

    // ---- the firm's employments and bank accounts ---------------------------------------------

    void firmListsOfTheCurrentFirm()
    {
        // Opens the bank accounts from one firm and the employments from another, and checks that
        // each list holds the rows of the firm that was current when its button was clicked.
        Run run;
        PartyList *list = start(run, kFirms);
        QVERIFY(list);
        const auto key = [&run](const char *sql) { return run.session->sql().QueryValue(QString::fromUtf8(sql)).toInt(); };
        const int alpha = key("SELECT ID_Firm FROM Firm WHERE Name_Small = 'Альфа'");
        const int beta = key("SELECT ID_Firm FROM Firm WHERE Name_Small = 'Бета'");
        // The people were just written one after another, so person + 1 and person + 2 are taken
        // to be the next two keys.
        const int person = key("SELECT MIN(ID_People) FROM People");
        run.exec(QStringLiteral("INSERT INTO Bank (ID_Bank, Name) VALUES (300001, 'Ощадбанк')"));
        // Two employments for the first firm and one for the second, while the accounts below are
        // shared out the other way. A list left unfiltered or showing the wrong firm would
        // therefore have a different row count.
        run.exec(QStringLiteral("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, ?, 1), (?, ?, 2), (?, ?, 1)"),
                 {alpha, person, alpha, person + 1, beta, person + 2});
        run.exec(QStringLiteral("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 300001, '2600101'), "
                                "(?, 300001, '2600202'), (?, 300001, '2600303')"),
                 {beta, beta, alpha});
        run.view("QbFirm")->refresh();

        auto &accounts = referenceWindow<TListBankscores>(*run.session);
        auto &working = referenceWindow<TListWorking>(*run.session);
        // Both windows get a mode before the firm list opens them. The checks below look for the
        // same word, so a mode set by the firm list would be noticed.
        accounts.setModeWord(Mode::Edit);
        working.setModeWord(Mode::Edit);
        // Gives the firm of each row in the view without moving its current record.
        const auto firmsOf = [](DataView *v) {
            QList<int> out;
            for (int i = 0; i < v->rowCount(); ++i)
                out << v->valueAt(i, v->fieldIndex(QStringLiteral("ID_Firm"))).toInt();
            return out;
        };
        Driver driver;
        driver.on(QStringLiteral("TListFirm"), [&](QWidget *w) {
            auto *l = static_cast<TListFirm *>(w);
            QCOMPARE(l->bankScoresAction()->toolTip(), QStringLiteral("Список розрахункових рахунків"));
            QCOMPARE(l->workingAction()->toolTip(), QStringLiteral("Список працівників"));
            // The firm has to be chosen before the button is clicked, since the list that opens
            // follows the current record.
            QVERIFY(l->view()->locate(QStringLiteral("ID_Firm"), beta));
            click(l, l->bankScoresAction());
        });
        driver.on(QStringLiteral("TListBankscores"), [&](QWidget *w) {
            ListWindow *l = asList(w);
            QCOMPARE(l->modeWord(), Mode::Edit); // not set by the firm list
            QCOMPARE(firmsOf(l->view()), (QList<int>{beta, beta}));
            // The header shows the short name, Name_Small, and not the full name by which the firm
            // list is sorted.
            QCOMPARE(l->headerText(0), text("Бета"));
            w->close();
        });
        driver.on(QStringLiteral("TListFirm"), [&](QWidget *w) {
            auto *l = static_cast<TListFirm *>(w);
            QVERIFY(l->view()->locate(QStringLiteral("ID_Firm"), alpha));
            click(l, l->workingAction());
        });
        driver.on(QStringLiteral("TListWorking"), [&](QWidget *w) {
            ListWindow *l = asList(w);
            QCOMPARE(firmsOf(l->view()), (QList<int>{alpha, alpha}));
            QCOMPARE(l->headerText(0), text("Альфа"));
            w->close();
        });
        driver.on(QStringLiteral("TListFirm"), [](QWidget *w) { w->close(); });
        list->setModeWord(Mode::Select);
        list->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(accounts.modeWord(), Mode::Edit);
        // The list was opened for a selection and closed without one, which turns its mode from
        // Select into Cancel.
        QCOMPARE(list->modeWord(), Mode::Cancel);
    }

    // ---- pictures under a display ------------------------------------------------------

    void screenshots()
    {
        // Runs only when HOX2_SHOTS is set. The folder it names has to exist, as saving a picture
        // does not create it.
        const QString folder = qEnvironmentVariable("HOX2_SHOTS");
        if (folder.isEmpty())
            QSKIP("HOX2_SHOTS names the folder for the pictures");
        Run run;
        PartyList *list = start(run, kPeople);
        QVERIFY(list);
        Driver driver;
        driver.on(QStringLiteral("TListPeople"), [&](QWidget *w) {
            // Gives the window 200 ms of event processing to lay itself out and load its rows
            // before the picture is taken.
            QTest::qWait(200);
            w->grab().save(folder + QStringLiteral("/list-people.png"));
            asList(w)->findAction()->trigger();
        });
        driver.on(QStringLiteral("TSeekPeople"), [&](QWidget *w) {
            QTest::qWait(200);
            w->grab().save(folder + QStringLiteral("/seek-people.png"));
            w->close();
        });
        driver.on(QStringLiteral("TListPeople"), [](QWidget *w) { w->close(); });
        list->exec();
        QVERIFY(driver.finished());
    }
};

// The test class with Q_OBJECT is declared in this source file and not in a header, so its
// generated moc code has to be included at the end, after the class.
QTEST_MAIN(PeopleFirmsTest)
#include "tst_peoplefirms.moc"
