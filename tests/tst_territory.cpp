// The territorial lists and editors and the street list, driven through
// their widgets over a small territory: the level choice and "Вибір", the
// chooser from the street editor, the header panels, the street list's
// restriction, sort orders, search and "Выбор проекта", the editors'
// captions and checks, and the governing firm and head pickers.

#include "TerritoryFixture.h"

#include "data/Views.h"
#include "reference/FNewForAll.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>

using namespace Reference;


// Each test starts a Run, fills the small territory, queues one handler per expected window on a
// Driver and then calls exec() on a list. As exec() blocks, the handlers do all the work in the
// open windows, and the last one closes the list. A failed check inside a handler leaves just that
// handler, so driver.finished() is tested afterwards to show that the whole queue was used.
class TerritoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    // Collects the prompts of a test by kind. It is renewed before each test, but a test that
    // loops over rows has to clear it itself.
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    void init() { m_answers = Answers(); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    // "Обрати" gives "Ok" only where there is a level below (and the unit's
    // own code is not 0); "Вибір" always gives "Selected".
    void levelChoice()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        // The codes are picked for what lies below them: area 32 has districts and 46 has none,
        // district 220 has councils and 210 has none, council 80400 has settlements and 80600 has
        // none. The rows with the code 0 cover the units that end the choice by their own code.
        const struct {
            const char *list, *master, *masterField;
            int masterValue;
            const char *field;
            int value;
            bool finalButton;
            const QString &outcome;
        } rows[] = {
            {"TListArea", nullptr, nullptr, 0, "ID_Area", 32, false, Mode::Ok},
            {"TListArea", nullptr, nullptr, 0, "ID_Area", 46, false, Mode::Selected},
            {"TListArea", nullptr, nullptr, 0, "ID_Area", 32, true, Mode::Selected},
            {"TListRegion", "TbArea", "ID_Area", 32, "ID_Region", 220, false, Mode::Ok},
            {"TListRegion", "TbArea", "ID_Area", 32, "ID_Region", 210, false, Mode::Selected},
            {"TListRegion", "TbArea", "ID_Area", 32, "ID_Region", 0, false, Mode::Selected},
            {"TListRegion", "TbArea", "ID_Area", 32, "ID_Region", 220, true, Mode::Selected},
            {"TListAdvice", "TbRegion", "ID_Region", 220, "ID_Advice", 80400, false, Mode::Ok},
            {"TListAdvice", "TbRegion", "ID_Region", 220, "ID_Advice", 80600, false, Mode::Selected},
            {"TListAdvice", "TbRegion", "ID_Region", 0, "ID_Advice", 0, false, Mode::Selected},
            {"TListAdvice", "TbRegion", "ID_Region", 220, "ID_Advice", 80400, true, Mode::Selected},
        };
        // The districts depend on the current area, so 32 has to be current before a row can find
        // district 220 or 210.
        run.view("TbArea")->locate(s("ID_Area"), 32);
        for (const auto &r : rows) {
            const QString name = QStringLiteral("%1 %2 %3").arg(s(r.list)).arg(r.value).arg(r.finalButton);
            // The area list is the top level and has no master to set.
            if (r.master)
                QVERIFY2(run.view(r.master)->locate(s(r.masterField), r.masterValue), qPrintable(name));
            ListWindow *list = referenceList(*run.session, s(r.list));
            // The row is made current before the list opens; the handler then presses the button
            // without moving.
            QVERIFY2(list->view()->locate(s(r.field), r.value), qPrintable(name));
            Driver driver;
            const bool finalButton = r.finalButton;
            // Takes the flag by value and leaves the row alone; the handler runs later, from
            // within exec().
            driver.on(s(r.list), [finalButton](QWidget *w) {
                ListWindow *l = asList(w);
                (finalButton ? l->finalChoiceAction() : l->chooseAction())->trigger();
            });
            // The mode word works both ways: it tells the list how it is opened, and after exec()
            // it holds the answer. It has to be set again before each opening, as the last answer
            // is still in it.
            list->setModeWord(Mode::Select);
            list->exec();
            QVERIFY2(driver.finished(), qPrintable(name));
            QVERIFY2(list->modeWord() == r.outcome, qPrintable(name + QStringLiteral(": ") + list->modeWord()));
        }
        // The settlement list and the street list have no "Вибір".
        QVERIFY(!referenceList(*run.session, s("TListPlace"))->finalChoiceAction());
        QVERIFY(!referenceList(*run.session, s("TListStreet"))->finalChoiceAction());
    }

    // The header panels show the current units; a header button changes the
    // master and with it the rows of the list.
    void headerPanels()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        // Set from the top down: changing a unit changes the rows of the levels below it.
        run.view("TbArea")->locate(s("ID_Area"), 32);
        run.view("TbRegion")->locate(s("ID_Region"), 220);
        run.view("TbAdvice")->locate(s("ID_Advice"), 80400);
        ListWindow *places = referenceList(*run.session, s("TListPlace"));
        Driver driver;
        // First visit: each panel shows the current unit of its level, and the rows are the
        // settlements of council 80400.
        driver.on(s("TListPlace"), [](QWidget *w) {
            ListWindow *l = asList(w);
            QCOMPARE(l->headerText(0), s("Київська область"));
            QCOMPARE(l->headerText(1), s("Київський район"));
            QCOMPARE(l->headerText(2), s("Лісове/с."));
            QCOMPARE(column(l, "Name"), (QStringList{s("Нове"), s("Старе")}));
            l->headerButtons().at(2)->click(); // the council list with "Select"
        });
        driver.on(s("TListAdvice"), [](QWidget *w) {
            QCOMPARE(asList(w)->modeWord(), Mode::Select);
            // This council has no settlements, so the change of master shows in the row count as
            // well as in the panel.
            chooseRow(asList(w), "ID_Advice", 80600);
        });
        driver.on(s("TListPlace"), [](QWidget *w) {
            ListWindow *l = asList(w);
            QCOMPARE(l->headerText(2), s("Рокитне/м."));
            QCOMPARE(l->view()->rowCount(), 0);
            w->close();
        });
        places->setModeWord(Mode::Edit);
        places->exec();
        QVERIFY(driver.finished());
        // The list was closed without a choice, which turns "Edit" into "Cancel".
        QCOMPARE(places->modeWord(), Mode::Cancel);

        // The district list's area button keeps the area list's mode word.
        ListWindow *areas = referenceList(*run.session, s("TListArea"));
        // Set on the area list before the district list opens it. The button there doesn't write a
        // mode word, so the handler below must still find "Edit"; the council button above did
        // write "Select".
        areas->setModeWord(Mode::Edit);
        ListWindow *regions = referenceList(*run.session, s("TListRegion"));
        driver.on(s("TListRegion"), [](QWidget *w) {
            QCOMPARE(asList(w)->headerText(0), s("Київська область"));
            asList(w)->headerButtons().at(0)->click();
        });
        driver.on(s("TListArea"), [](QWidget *w) {
            QCOMPARE(asList(w)->modeWord(), Mode::Edit);
            // Moving to another area and closing is enough, with no choice made: the district list
            // follows the area list's current row.
            QVERIFY(asList(w)->view()->locate(s("ID_Area"), 46));
            w->close();
        });
        driver.on(s("TListRegion"), [](QWidget *w) {
            QCOMPARE(asList(w)->headerText(0), s("Львівська область"));
            // Area 46 has no districts, so the list is empty.
            QCOMPARE(asList(w)->view()->rowCount(), 0);
            w->close();
        });
        regions->setModeWord(Mode::Edit);
        regions->exec();
        QVERIFY(driver.finished());
    }

    // The street editor's chooser walks the lists down to the council and
    // writes the council's code; the header follows the code.
    void chooserFromTheStreetEditor()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        ListWindow *streets = referenceList(*run.session, s("TListStreet"));
        Driver driver;
        driver.on(s("TListStreet"), [](QWidget *w) { asList(w)->createAction()->trigger(); });
        driver.on(s("TNewStreet"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            // The street editor has this caption for a new street as well.
            QCOMPARE(w->windowTitle(), s("Изменение улицы (проезда)"));
            QCOMPARE(QApplication::focusWidget(), e->lookup(s("ID_TypeStreet")));
            // A code is the area, the district and the unit in a row: 32, 220 and 80402 give
            // 3222080402. That is a settlement, so the fourth panel has a name.
            e->input(s("ID_Kuatu"))->setText(s("3222080402"));
            QCOMPARE(e->headerText(3), s("село Старе"));
            e->kuatuButton()->click();
        });
        driver.on(s("TListArea"), [](QWidget *w) {
            // The lists open on the units of the code in the field.
            QCOMPARE(asList(w)->view()->value(s("ID_Area")).toInt(), 32);
            // Area 32 has districts, so this choice answers "Ok" and the chooser goes on to the
            // next list.
            asList(w)->chooseAction()->trigger();
        });
        driver.on(s("TListRegion"), [](QWidget *w) { chooseRow(asList(w), "ID_Region", 220); });
        driver.on(s("TListAdvice"), [](QWidget *w) {
            QVERIFY(asList(w)->view()->locate(s("ID_Advice"), 80400));
            // Ends the walk at the council although it has settlements, so no settlement list
            // follows.
            asList(w)->finalChoiceAction()->trigger();
        });
        driver.on(s("TNewStreet"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            // The council's own code, 32, 220 and 80400, has replaced the typed one. It names no
            // settlement, and the fourth panel is empty again.
            QCOMPARE(e->input(s("ID_Kuatu"))->text(), s("3222080400"));
            QCOMPARE(e->headerText(0), s("Київська область"));
            QCOMPARE(e->headerText(1), s("Київський район"));
            QCOMPARE(e->headerText(2), s("Лісове/с."));
            QCOMPARE(e->headerText(3), QString());
            // The checks first.
            e->saveButton()->click();
            QVERIFY(w->isVisible());
            e->lookup(s("ID_TypeStreet"))->setCurrentText(s("провулок"));
            type(e, "NameStreet", s("Тихий"));
            e->memo(s("Note"))->setPlainText(s("два рядки\nкоментаря"));
            e->saveButton()->click();
        });
        driver.on(s("TListStreet"), [](QWidget *w) {
            // The list stands on the street that was just saved, without a search.
            QCOMPARE(asList(w)->view()->value(s("NameStreet")).toString(), s("Тихий"));
            w->close();
        });
        // Opened without the restriction, so the new street is in the list whatever its code.
        streets->setModeWord(Mode::ShowAll);
        streets->exec();
        QVERIFY(driver.finished());
        QCOMPARE(m_answers.texts(Prompter::Kind::Error),
                 QStringList{s("Прежде чем сохранить необходимо заполнить поля \"Тип улицы (проезда)\", "
                               "\"Наименование\" и \"Код КУАТУ\" !")});
        // Reads the row back in one string. The type is stored as its key, 2 for the chosen text,
        // and the note keeps its line break.
        QCOMPARE(run.session->sql()
                     .QueryValue(s("SELECT ID_Kuatu || '/' || ID_TypeStreet || '/' || Note FROM Street "
                                   "WHERE NameStreet = 'Тихий'"))
                     .toString(),
                 s("3222080400/2/два рядки\nкоментаря"));
    }

    // Restricted for every mode word but "ShowAll"; a new street takes the
    // restriction's code; the sort buttons keep the current street; the
    // search stays within the restriction; "Выбор проекта" answers "Ok".
    void streetList()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        ViewSet &views = run.session->views();
        // Taken by its own type because the sort, search and project actions used below aren't
        // part of ListWindow.
        auto &streets = referenceWindow<TListStreet>(*run.session);
        // Set before the list opens; with the mode word "Select" the list keeps it.
        views.setStreetRestriction(s("3222080401"));
        Driver driver;
        driver.on(s("TListStreet"), [&](QWidget *w) {
            ListWindow *l = asList(w);
            QCOMPARE(column(l, "NameStreet"), (QStringList{s("Шевченка"), s("Шкільний")}));
            // A header button would change the place, which the restriction fixes, so they are all
            // disabled.
            for (QPushButton *b : l->headerButtons())
                QVERIFY(!b->isEnabled());
            l->createAction()->trigger();
        });
        driver.on(s("TNewStreet"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            // The code is filled in from the restriction, so the test adds just the type and the
            // name.
            QCOMPARE(e->input(s("ID_Kuatu"))->text(), s("3222080401"));
            e->lookup(s("ID_TypeStreet"))->setCurrentText(s("вулиця"));
            type(e, "NameStreet", s("Абрикосова"));
            e->saveButton()->click();
        });
        driver.on(s("TListStreet"), [&](QWidget *w) {
            TListStreet *l = static_cast<TListStreet *>(asList(w));
            // Two streets of the settlement and the new one; the new code lies within the
            // restriction, so the row shows at once.
            QCOMPARE(l->view()->rowCount(), 3);
            // The sort orders keep the current street.
            QVERIFY(l->view()->locate(s("NameStreet"), s("Шкільний")));
            // The new street has the highest key, so it comes last in this order.
            l->sortByKeyAction()->trigger();
            QCOMPARE(l->view()->value(s("NameStreet")).toString(), s("Шкільний"));
            QCOMPARE(column(l, "NameStreet"), (QStringList{s("Шевченка"), s("Шкільний"), s("Абрикосова")}));
            // All three have the same code, so the names decide and the new street comes first.
            l->sortByCodeAction()->trigger();
            QCOMPARE(l->view()->value(s("NameStreet")).toString(), s("Шкільний"));
            QCOMPARE(column(l, "NameStreet"), (QStringList{s("Абрикосова"), s("Шевченка"), s("Шкільний")}));
            // The search finds the street of this settlement only.
            QVERIFY(l->findText(s("евч")));
            QCOMPARE(l->view()->value(s("ID_Kuatu")).toString(), s("3222080401"));
            // The street exists, but in settlement 3222080402, so it counts as not found and a
            // message names it.
            QVERIFY(!l->findText(s("Лісова")));
            l->projectChoiceAction()->trigger();
        });
        streets.setModeWord(Mode::Select);
        streets.exec();
        QVERIFY(driver.finished());
        QCOMPARE(streets.modeWord(), Mode::Ok);
        // One message for two searches: the one that succeeded said nothing.
        QCOMPARE(m_answers.texts(Prompter::Kind::Information).size(), 1);
        QVERIFY(m_answers.texts(Prompter::Kind::Information).first().contains(s("\"Лісова\"")));
        // The restriction stays after the list closes...
        QVERIFY(views.isStreetRestricted());
        // ...until the list is opened with "ShowAll".
        driver.on(s("TListStreet"), [&](QWidget *w) {
            ListWindow *l = asList(w);
            // The three streets of the restricted settlement and the two outside it.
            QCOMPARE(l->view()->rowCount(), 5);
            for (QPushButton *b : l->headerButtons())
                QVERIFY(b->isEnabled());
            QVERIFY(l->findText(s("Лісова")));
            QCOMPARE(l->view()->value(s("ID_Kuatu")).toString(), s("3222080402"));
            // Created from the unrestricted list: the code of the current street.
            l->createAction()->trigger();
        });
        driver.on(s("TNewStreet"), [](QWidget *w) {
            QCOMPARE(asEditor(w)->input(s("ID_Kuatu"))->text(), s("3222080402"));
            // Cancelling keeps the new record out of the table, which the count of 5 at the end
            // confirms.
            asEditor(w)->cancelButton()->click();
        });
        driver.on(s("TListStreet"), [](QWidget *w) { w->close(); });
        streets.setModeWord(Mode::ShowAll);
        streets.exec();
        QVERIFY(driver.finished());
        QVERIFY(!views.isStreetRestricted());
        QCOMPARE(streets.modeWord(), Mode::Cancel);
        QCOMPARE(run.count(s("Street")), 5);
    }

    // The quick-find prompt of the street list: its caption, and no
    // self-closing at 16 characters.
    void streetQuickFind()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        auto &streets = referenceWindow<TListStreet>(*run.session);
        Driver driver;
        // A letter typed on the grid opens the prompt and is its first text.
        driver.on(s("TListStreet"), [](QWidget *w) { typeText(asList(w)->grid(), s("Л")); });
        driver.on(s("TNewForAll"), [](QWidget *w) {
            QCOMPARE(w->windowTitle(), s("Найти улицу(проезд)"));
            QLineEdit *text = w->findChild<QLineEdit *>();
            // Typed behind the letter already there. Were that letter selected, the typing would
            // replace it and the text would lack its beginning.
            typeText(text, s("ісова"));
            QCOMPARE(text->text(), s("Лісова"));
            QTest::keyClick(text, Qt::Key_Return);
        });
        driver.on(s("TListStreet"), [](QWidget *w) {
            QCOMPARE(asList(w)->view()->value(s("NameStreet")).toString(), s("Лісова"));
            asList(w)->findAction()->trigger(); // "Пошук ...": the prompt with an empty text
        });
        driver.on(s("TNewForAll"), [](QWidget *w) {
            QLineEdit *text = w->findChild<QLineEdit *>();
            QCOMPARE(text->text(), QString());
            // Exactly 16 characters, the length at which the prompt must not close by itself.
            typeText(text, s("0123456789abcdef"));
            QVERIFY(w->isVisible());
            QTest::keyClick(text, Qt::Key_Escape);
        });
        driver.on(s("TListStreet"), [](QWidget *w) { w->close(); });
        streets.setModeWord(Mode::ShowAll);
        streets.exec();
        QVERIFY(driver.finished());
    }

    // Each editor: the caption of "New", where the cursor starts, the error
    // of an empty save.
    void editors()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        run.view("TbArea")->locate(s("ID_Area"), 32);
        run.view("TbRegion")->locate(s("ID_Region"), 220);
        run.view("TbAdvice")->locate(s("ID_Advice"), 80400);
        // The header lists grow with the depth of the unit, from none for an area to three for a
        // settlement, and show the code before the name.
        const struct {
            const char *list, *editor, *caption, *focus, *error;
            QStringList header;
        } rows[] = {
            {"TListArea", "TNewArea", "Створення області", "ID_Area",
             "Перед збереженням необхідно заповнити поля \"Код області\" и \"Назва області\" !", {}},
            {"TListRegion", "TNewRegion", "Создание района", "ID_Region",
             "Прежде чем сохранить необходимо заполнить поля \"Код области\", \"Код района\" и \"Наименование "
             "района\" !",
             {s("32   Київська область")}},
            {"TListAdvice", "TNewAdvice", "Створення ради", "ID_Code",
             "Перед збереженням необхідно заповнити поля \"Код області\", \"Код району\", \"Код ради\" і "
             "\"Найменування ради\" !",
             {s("32   Київська область"), s("220   Київський район")}},
            {"TListPlace", "TNewPlace", "Создание населённого пункта", "ID_Code",
             "Прежде чем сохранить необходимо заполнить поля \"Код района\", \"Код области\", \"Код совета\", "
             "\"Код населённого пункта\" и \"Наименование населённого пункта\" !",
             {s("32   Київська область"), s("220   Київський район"), s("80400   Лісове/с.")}},
        };
        for (const auto &r : rows) {
            // Cancelling a new record leaves the list where it stood.
            QCOMPARE(run.view("TbArea")->value(s("ID_Area")).toInt(), 32);
            // A new unit of a level above empties the levels below for a
            // while; they start at their first rows again.
            run.view("TbRegion")->locate(s("ID_Region"), 220);
            // The settlement editor's third panel shows this council, so it has to be current
            // again for the last row.
            run.view("TbAdvice")->locate(s("ID_Advice"), 80400);
            ListWindow *list = referenceList(*run.session, s(r.list));
            Driver driver;
            driver.on(s(r.list), [](QWidget *w) { asList(w)->createAction()->trigger(); });
            driver.on(s(r.editor), [&r](QWidget *w) {
                EditWindow *e = asEditor(w);
                QCOMPARE(w->windowTitle(), s(r.caption));
                // The focus is compared as a QWidget pointer, the type that focusWidget() returns.
                QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->input(s(r.focus))));
                for (int i = 0; i < r.header.size(); ++i)
                    QCOMPARE(e->headerText(i), r.header.at(i));
                // Whatever the editor fills in by itself, an empty name makes the save fail, so
                // every row gets its error.
                e->input(s("Name"))->clear();
                e->saveButton()->click();
                QVERIFY(w->isVisible());
                e->cancelButton()->click();
            });
            driver.on(s(r.list), [](QWidget *w) { w->close(); });
            list->setModeWord(Mode::Edit);
            list->exec();
            QVERIFY2(driver.finished(), r.editor);
            // value(0) gives an empty string when no error came, so the comparison fails and the
            // test doesn't read past the end of the list.
            QCOMPARE(m_answers.texts(Prompter::Kind::Error).value(0), s(r.error));
            // init() doesn't run between these rows; without this, index 0 would hold the first
            // row's error for all of them.
            m_answers.seen.clear();
        }
        // A council saved with its kind letter, distance and time.
        const int before = run.count(s("Advice"));
        ListWindow *councils = referenceList(*run.session, s("TListAdvice"));
        Driver driver;
        driver.on(s("TListAdvice"), [](QWidget *w) { asList(w)->createAction()->trigger(); });
        driver.on(s("TNewAdvice"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            // Area and district are taken from the current units, so the test types neither.
            QCOMPARE(e->input(s("ID_Area"))->text(), s("32"));
            QCOMPARE(e->input(s("ID_Region"))->text(), s("220"));
            type(e, "ID_TypePlace", s("с"));
            type(e, "Name", s("Ясне"));
            type(e, "ID_Advice", s("81200"));
            e->input(s("LENGTH"))->setText(s("12.5"));
            // Entered without a leading zero. It is stored as the time 1:30 and shown as "01:30"
            // when the editor opens again.
            e->input(s("TIME"))->setText(s("1:30"));
            e->saveButton()->click();
        });
        driver.on(s("TListAdvice"), [](QWidget *w) { w->close(); });
        councils->setModeWord(Mode::Edit);
        councils->exec();
        QVERIFY(driver.finished());
        // Exactly one row more: the new council was cancelled once in the loop above and saved
        // once here.
        QCOMPARE(run.count(s("Advice")), before + 1);
        DataView *advice = run.view("TbAdvice");
        QVERIFY(advice->locate(s("ID_Advice"), 81200));
        QCOMPARE(advice->value(s("ID_TypePlace")).toString(), s("с"));
        QCOMPARE(advice->value(s("Length")).toDouble(), 12.5);
        QCOMPARE(advice->value(s("Time")).toDateTime().time(), QTime(1, 30));
        // The code wasn't typed, so the value comes from the program.
        QVERIFY(advice->value(s("ID_Code")).toInt() > 3);
        // Shown again, the editor shows what was saved.
        driver.on(s("TListAdvice"), [](QWidget *w) { asList(w)->changeAction()->trigger(); });
        // The caption is now the one for a change, which tells that the saved record was opened
        // and not a new one.
        driver.on(s("TNewAdvice"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            QCOMPARE(w->windowTitle(), s("Зміна параметрів ради"));
            QCOMPARE(e->input(s("TIME"))->text(), s("01:30"));
            QCOMPARE(e->input(s("LENGTH"))->text(), s("12.5"));
            e->cancelButton()->click();
        });
        driver.on(s("TListAdvice"), [](QWidget *w) { w->close(); });
        councils->exec();
        QVERIFY(driver.finished());
    }

    // The firm button takes the firm and its earliest employee as head; a
    // firm without employees leaves the district's head and clears the
    // council's. The head button offers the employees of the firm.
    void firmAndHead()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        // The keys are read from the database, so the test doesn't depend on the numbers that the
        // filling gave out.
        const int council = key(run, "SELECT ID_Firm FROM Firm WHERE Name_Who = 'Рада'");
        const int empty = key(run, "SELECT ID_Firm FROM Firm WHERE Name_Who = 'Порожня'");
        const int bondar = key(run, "SELECT ID_People FROM People WHERE Family LIKE 'Бондар%'");
        const int koval = key(run, "SELECT ID_People FROM People WHERE Family LIKE 'Коваль%'");
        run.view("TbArea")->locate(s("ID_Area"), 32);
        run.view("TbRegion")->locate(s("ID_Region"), 220);

        // The one difference between the two editors: what a firm without employees does to the
        // head.
        const struct {
            const char *list, *editor;
            bool clears;
        } rows[] = {{"TListRegion", "TNewRegion", false}, {"TListAdvice", "TNewAdvice", true}};
        for (const auto &r : rows) {
            // Cancelling a new record leaves the list where it stood.
            QCOMPARE(run.view("TbArea")->value(s("ID_Area")).toInt(), 32);
            // A new unit of a level above empties the levels below for a
            // while; they start at their first rows again.
            run.view("TbRegion")->locate(s("ID_Region"), 220);
            run.view("TbAdvice")->locate(s("ID_Advice"), 80400);
            ListWindow *list = referenceList(*run.session, s(r.list));
            Driver driver;
            const bool clears = r.clears;
            driver.on(s(r.list), [](QWidget *w) { asList(w)->changeAction()->trigger(); });
            // The reference captures hold because every handler runs inside the exec() below,
            // while the row's variables still exist.
            driver.on(s(r.editor), [&](QWidget *w) {
                EditWindow *e = asEditor(w);
                // A head is entered first, so "kept" and "cleared" give different results when the
                // firm without employees is chosen.
                e->input(s("Rda_People"))->setText(QString::number(koval));
                e->picker(s("Rda_Firm"))->click();
            });
            driver.on(s("TListFirm"), [=](QWidget *w) { chooseRow(asList(w), "ID_Firm", empty); });
            driver.on(s(r.editor), [&](QWidget *w) {
                EditWindow *e = asEditor(w);
                QCOMPARE(e->input(s("Rda_Firm"))->text(), QString::number(empty));
                // The district's editor keeps the entered head and shows the firm's name; the
                // council's editor empties both the head and the firm's display, though the firm's
                // code is written in either case.
                QCOMPARE(e->input(s("Rda_People"))->text(), clears ? QString() : QString::number(koval));
                QCOMPARE(e->display(s("Rda_Firm"))->text(), clears ? QString() : s("Порожня"));
                e->picker(s("Rda_Firm"))->click();
            });
            driver.on(s("TListFirm"), [=](QWidget *w) { chooseRow(asList(w), "ID_Firm", council); });
            driver.on(s(r.editor), [&](QWidget *w) {
                EditWindow *e = asEditor(w);
                QCOMPARE(e->input(s("Rda_Firm"))->text(), QString::number(council));
                // The firm has two employees, and the earliest one replaces whatever head stood
                // there, in both editors.
                QCOMPARE(e->input(s("Rda_People"))->text(), QString::number(bondar));
                QCOMPARE(e->display(s("Rda_People"))->text(), s("Бондар Іван Петрович"));
                e->picker(s("Rda_People"))->click();
            });
            driver.on(s("TListWorking"), [=](QWidget *w) {
                // The two employees of the chosen firm. The one taken here isn't the one offered
                // by default, so the next step shows that the choice counts.
                QCOMPARE(asList(w)->view()->rowCount(), 2);
                chooseRow(asList(w), "ID_People", koval);
            });
            driver.on(s(r.editor), [&](QWidget *w) {
                EditWindow *e = asEditor(w);
                QCOMPARE(e->input(s("Rda_People"))->text(), QString::number(koval));
                QCOMPARE(e->display(s("Rda_People"))->text(), s("Коваль Петро Іванович"));
                QCOMPARE(e->display(s("Rda_Firm"))->text(), s("Рада"));
                e->saveButton()->click();
            });
            driver.on(s(r.list), [](QWidget *w) { w->close(); });
            list->setModeWord(Mode::Edit);
            list->exec();
            QVERIFY2(driver.finished(), r.editor);
            // Read from the list's view after the editor has closed, so these are the saved values
            // and not the contents of the fields.
            QCOMPARE(list->view()->value(s("Rda_Firm")).toInt(), council);
            QCOMPARE(list->view()->value(s("Rda_People")).toInt(), koval);
        }
        // Shown again: the head's surname, an empty firm display.
        ListWindow *regions = referenceList(*run.session, s("TListRegion"));
        Driver driver;
        driver.on(s("TListRegion"), [](QWidget *w) { asList(w)->changeAction()->trigger(); });
        driver.on(s("TNewRegion"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            QCOMPARE(e->display(s("Rda_People"))->text(), s("Коваль Петро Іванович"));
            // The firm's code was saved, but its name is shown when the firm is picked and not
            // when the editor opens.
            QCOMPARE(e->display(s("Rda_Firm"))->text(), QString());
            QCOMPARE(e->display(s("Lnd_People"))->text(), QString());
            e->cancelButton()->click();
        });
        driver.on(s("TListRegion"), [](QWidget *w) { w->close(); });
        regions->exec();
        QVERIFY(driver.finished());
    }
};

// Makes a QApplication, which the windows and the focus checks need.
QTEST_MAIN(TerritoryTest)
#include "tst_territory.moc"
