// The reference lists and editors on a real embedded database, driven
// through their real widgets: the first record created at show, cancel and
// the close box, a refused write, deletions, the mode words of the kinds of
// list, the quick-find prompt, the result-set search and the table of lists.

#include "reference/RowIndicator.h"
#include "ReferenceRun.h"

#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/SqlHelpers.h"
#include "reference/FNewForAll.h"
#include "reference/ReferenceWindows.h"
#include "reference/ResultSearch.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <deque>
#include <functional>
#include <memory>

using namespace Reference;

// Most tests follow one pattern. Run supplies the database and session, and Driver holds the steps
// to perform when a window of a given class comes up. The steps must be registered before the call
// that shows the first window, because that call returns only after the window closes, and in the
// order in which the windows appear. driver.finished() then proves that every expected window did
// come.
class ReferenceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    // Stands in for the user at message boxes: it records the texts by kind and answers
    // confirmations with its confirm flag.
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    // A fresh object before each test, so the counts and the value(0) of the recorded texts start
    // from nothing.
    void init() { m_answers = Answers(); }
    // Leaves no prompter installed when the test object goes, and m_answers with it.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // ---- the table of lists ----------------------------------------------------

    void listsOpenWithCaptionAndColumns_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QStringList>("fields");
        // The class name serves both as the name of the data row and as the value under test. The
        // captions go through fromUtf8 because they hold Cyrillic text.
        const auto row = [](const char *cls, const char *caption, QStringList headers, QStringList fields) {
            QTest::newRow(cls) << QString::fromLatin1(cls) << QString::fromUtf8(caption) << headers << fields;
        };
        using L = QStringList;
        row("TListTypeDoc", "Виды документів які підтверджують особу", L{"Код 1", "Код 2", "Найменування"},
            L{"NameSmall1", "NameSmall2", "Name"});
        row("TListCountry", "Список стран", L{"Код", "Найменування"}, L{"ID_Country", "Name"});
        row("TListArea", "Список областей", L{"Код", "Найменування"}, L{"ID_Area", "Name"});
        row("TListRegion", "Список районів", L{"Код", "Найменування"}, L{"ID_Region", "Name"});
        row("TListAdvice", "Список рад", L{"Код", "Найменування"}, L{"ID_Advice", "Name"});
        row("TListPlace", "Список населених пунктів", L{"Код", "Найменування"}, L{"ID_Place", "Name"});
        row("TListStreet", "Список улиц (проездов)", L{"Код", "КУАТУ", "Найменування"},
            L{"ID_Street", "ID_Kuatu", "NameFull"});
        row("TListTypeStreet", "Список типів вулиць (проїздів)", L{"Код", "Найменування"}, L{"ID_TypeStreet", "Name"});
        row("TListTypePlace", "Список типів населених пунктів", L{"Код", "Найменування"}, L{"ID_TypePlace", "Name"});
        row("TListFirm", "Список юридичних осіб", L{"Код", "Найменування", "Адреса"}, L{"ID_Code", "Name_Who", "Address"});
        row("TListPeople", "Список фізичних осіб", L{"Код", "ФИО", "Адрес"}, L{"Taxcode", "Family", "Address"});
        row("TListWorking", "Список працівників", L{"Код", "ПІБ"}, L{"ID_Working", "People"});
        row("TListBankscores", "Список розрахункових рахунків", L{"Код", "МФО", "Рахунок", "Найменування банку"},
            L{"ID_BankScore", "ID_Bank", "CountNumber", "BankName"});
        row("TListBank", "Список банків", L{"МФО", "Найменування"}, L{"ID_Bank", "Name"});
        row("TListTypeWorking", "Види посад працівників", L{"Код", "Найменування"}, L{"ID_TypeWorking", "Name"});
        row("TListTypeActivity", "База підстав діяльності фізичних осіб", L{"Код", "Підстава"},
            L{"ID_TypeActivity", "Name_Who"});
        row("TListTypeFirm", "Види форм власності підприємств", L{"Код", "Найменування"}, L{"ID_TypeFirm", "Name"});
        row("TListScoreStamp", "Список стуктурних підрозділів", L{"Код", "Найменування"}, L{"ID_ScoreStamp", "Name"});
        row("TListPriceList", "База груп розмірів оплати робіт та послуг", L{"Код", "Дата", "Номер", "Коментар"},
            L{"ID_PriceList", "ListDate", "Number", "Note"});
        row("TListPrice", "База розмірів оплати робіт та послуг", L{"Код", "№ 9", "№ 10", "Группа", "Послуги"},
            L{"ID_Price", "ID_TypeGroup", "ID_TypePrice", "ID_TypeCategory", "Name"});
    }
    void listsOpenWithCaptionAndColumns()
    {
        QFETCH(QString, className);
        QFETCH(QString, caption);
        QFETCH(QStringList, headers);
        QFETCH(QStringList, fields);
        Run run;
        QVERIFY(run.start());
        // Asking for a list is enough to open its view; the window itself is never shown in this
        // test.
        ListWindow *list = referenceList(*run.session, className);
        QVERIFY(list);
        QCOMPARE(list, referenceList(*run.session, className)); // one instance
        QCOMPARE(list->windowTitle(), caption);
        QVERIFY(list->view());
        QVERIFY(list->view()->isOpen());
        // Headings and field names are collected by the same index, so the comparison fixes the
        // order of the columns and which heading stands over which field.
        QStringList shownHeaders, shownFields;
        for (int i = 0; i < list->model()->columnCount(); ++i) {
            shownHeaders << list->model()->headerData(i, Qt::Horizontal).toString();
            shownFields << list->model()->columns().at(i).field;
        }
        QCOMPARE(shownHeaders, headers);
        QCOMPARE(shownFields, fields);
        // The definition names this field by a string, so only a look into the open view shows
        // that it exists there.
        QVERIFY(list->view()->hasField(list->definition().deleteField));
        // The tool bar's hints in order; the pop-up menu.
        QStringList hints;
        for (QAction *a : list->toolBar()->actions())
            if (!a->isSeparator())
                hints << a->toolTip();
        // Three lists spell their hints out in full; the others use the short words. The
        // comparison is letter for letter, and TListArea has words of its own for changing.
        const bool longHints = className == QLatin1String("TListPriceList") || className == QLatin1String("TListPrice")
            || className == QLatin1String("TListTypeActivity");
        const QString change = className == QLatin1String("TListArea") ? QStringLiteral("Знінити") : QStringLiteral("Змінити");
        const QStringList expected = longHints
            ? QStringList{"Видалити активний запис", "Перший запис", "Попередній запис", "Наступний запис", "Остання запис",
                          "Створити новий запис", "Змінити активний запис", "Вибір запису"}
            : QStringList{"Видалити", "Перший запис", "Попередній запис", "Наступний запис", "Остання запис",
                          "Створити", change, "Обрати"};
        // Only the first eight hints are compared, so a list may add tools of its own after them.
        QCOMPARE(hints.mid(0, 8), expected);
        QStringList menu;
        for (QAction *a : list->popupMenu()->actions())
            menu << (a->isSeparator() ? QStringLiteral("-") : a->text());
        const QString create = className == QLatin1String("TListFirm") ? QStringLiteral("Сьтворити") : QStringLiteral("Створити");
        const QString changeMenu = className == QLatin1String("TListArea") ? QStringLiteral("Змінмити") : QStringLiteral("Змінити");
        // The first five entries are common to every list, the separator included, which is why
        // the loop above writes it as a dash. Entries after them are not checked.
        QCOMPARE(menu.mid(0, 5), (QStringList{create, changeMenu, "Видалити", "-", "Обрати"}));
    }

    void editorsOpenWithCaptionsAndFields_data()
    {
        QTest::addColumn<QString>("listClass");
        QTest::addColumn<QString>("captionNew");
        QTest::addColumn<QString>("captionEdit");
        QTest::addColumn<QStringList>("labels");
        // The labels are listed in the order of the editor's fields; the test compares them as one
        // list, so a moved field fails as well as a renamed one.
        const auto row = [](const char *list, const char *n, const char *e, QStringList labels) {
            QTest::newRow(list) << QString::fromLatin1(list) << QString::fromUtf8(n) << QString::fromUtf8(e) << labels;
        };
        using L = QStringList;
        row("TListTypeDoc", "Создание документа подтверждающего личность", "Изменение документа подтверждающего личность",
            L{"Код записи", "Код 1", "Код 2", "Наименование"});
        row("TListCountry", "Создание страны", "Изменение параметров страны", L{"Код страны", "Наименование"});
        row("TListTypeStreet", "Создание нового типа улицы (проезда)", "Изменение типа улицы (проезда)",
            L{"Код типа улицы (проезда)", "Наименование", "Сокращённое наименование"});
        row("TListTypePlace", "Создание нового типа населённого пункта", "Изменение типа населённого пункта",
            L{"Код типа населённого пункта", "Наименование", "Сокращённое наименование"});
        row("TListTypeWorking", "Создание вида должности сотрудников", "Изменение вида должности сотрудников",
            L{"Код записи", "Наименование", "кому ?", "кого ?"});
        row("TListTypeFirm", "Создание формы собственности предприятий", "Изменение формы собственности предприятий",
            L{"Код документа", "Наименование"});
        row("TListTypeActivity", "Створення нової підстави діяльності фізичних осіб",
            "Зміна існуючої підстави діяльності фізичних осіб", L{"Код підстави", "Підстава", "Підстави"});
        row("TListBank", "Створення нового банку", "Зміна існуючого банку",
            L{"Дата створення", "Дата зміни", "МФО банку", "Назва банку"});
        row("TListScoreStamp", "Створення нового структурного підрозділу", "Зміна наявного структурного підрозділу",
            L{"Дата створення", "Дата зміни", "Код запису", "Найменування", "Кадастровий номер", "Реєстраторів"});
    }
    // Opened from the menu on an empty table: the lists that create at show
    // open the editor for "New"; the others are opened with Ctrl+N.
    void editorsOpenWithCaptionsAndFields()
    {
        QFETCH(QString, listClass);
        QFETCH(QString, captionNew);
        QFETCH(QString, captionEdit);
        QFETCH(QStringList, labels);
        Run run;
        QVERIFY(run.start());
        ListWindow *list = referenceList(*run.session, listClass);
        // The editor comes up by itself only over an empty table, so the steps below depend on
        // this.
        QVERIFY(list->view()->isEmpty());
        Driver driver;
        // This step has to be registered ahead of the editor's, because here the list appears
        // first and the key press brings up the editor. For a list that creates at show the editor
        // is the first step.
        if (!list->definition().createWhenEmpty)
            driver.on(listClass, [](QWidget *w) {
                QTest::keyClick(asList(w)->grid(), Qt::Key_N, Qt::ControlModifier);
            });
        driver.on(list->definition().editorClass, [&](QWidget *w) {
            EditWindow *e = asEditor(w);
            QCOMPARE(e->windowTitle(), captionNew);
            QCOMPARE(e->modeWord(), Mode::New);
            QStringList shown;
            for (const EditorField &f : e->definition().fields)
                shown << f.label;
            QCOMPARE(shown, labels);
            // Runs up to the first field that accepts input and stops there. In TNewBank, for
            // example, the read-only Created field is passed over, and the focus is expected on a
            // later one.
            for (const EditorField &f : e->definition().fields) {
                QVERIFY(e->input(f.field));
                if (!f.readOnly) {
                    QCOMPARE(QApplication::focusWidget(), e->input(f.field)); // the first field not read-only
                    break;
                }
            }
            e->cancelButton()->click();
        });
        // Runs once the cancelled editor has given the list back. Without it openReferenceList
        // would not return.
        driver.on(listClass, [](QWidget *w) { w->close(); });
        QVERIFY(openReferenceList(*run.session, nullptr, listClass, Mode::Edit));
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QVERIFY(list->view()->isEmpty());
        // The mode word outlives the window: after exec() it tells the caller how the editor was
        // left.
        QCOMPARE(list->editor()->modeWord(), Mode::Cancel);
        // "Edit" takes the other caption.
        list->editor()->setModeWord(Mode::Edit);
        // The mode word has to be set before exec(), as the caption is taken from it. Closing the
        // window is what ends exec().
        driver.on(list->definition().editorClass, [&](QWidget *w) {
            QCOMPARE(w->windowTitle(), captionEdit);
            w->close();
        });
        list->editor()->exec();
        QVERIFY(driver.finished());
    }

    // The row at the left of a list marks the current row; it shows no
    // row numbers, which a narrow column would cut ("1(").
    void listsMarkTheCurrentRowWithoutNumbers()
    {
        Run run;
        QVERIFY(run.start());
        auto &list = referenceWindow<TListTypeDoc>(*run.session);
        // The type of the header is checked rather than its look, since a plain QHeaderView would
        // show the numbers again.
        QVERIFY(dynamic_cast<RowIndicator *>(list.grid()->verticalHeader()));
    }

    void everyListHasItsEditor()
    {
        // Every definition in the table must be one that openReferenceList can serve. A list added
        // to the table alone is caught here by its class name.
        for (const ListDefinition &l : lists())
            QVERIFY2(providesReferenceList(l.className), qPrintable(l.className));
        Run run;
        QVERIFY(run.start());
        // An unknown class name is refused with false and no window. No step is registered for
        // one, so a window would leave the call waiting.
        QVERIFY(!openReferenceList(*run.session, nullptr, QStringLiteral("TListNothing"), Mode::Edit));
    }

    // ---- create, cancel, close, save -----------------------------------------------

    void createAtShowThenCancelLeavesNothing()
    {
        // On an empty table the editor opens over the list without a command, hence its step comes
        // first. Cancelling has to take back the started record in the view as well as keep it out
        // of the table.
        Run run;
        QVERIFY(run.start());
        Driver driver;
        driver.on(QStringLiteral("TNewTypeDoc"), [](QWidget *w) {
            type(asEditor(w), "Name", QStringLiteral("Паспорт"));
            asEditor(w)->cancelButton()->click();
        });
        driver.on(QStringLiteral("TListTypeDoc"), [](QWidget *w) {
            asList(w)->chooseAction()->trigger(); // empty: nothing happens
            QVERIFY(w->isVisible());
            w->close();
        });
        auto &list = referenceWindow<TListTypeDoc>(*run.session);
        // A word left over from an earlier use of the window. The check at the end expects it to
        // be gone, though this list was opened with "Edit" and merely closed.
        list.setModeWord(Mode::Select);
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListTypeDoc"), Mode::Edit));
        QVERIFY(driver.finished());
        QCOMPARE(run.count(QStringLiteral("TypeDoc")), 0);
        QVERIFY(list.view()->isEmpty());
        // A view still in Insert would mean that the cancelled record was left half made, even
        // with nothing in the table.
        QCOMPARE(list.view()->state(), DataView::State::Browse);
        QCOMPARE(list.modeWord(), QString()); // cleared at show, no closing rule
    }

    // The close box has to act as Cancel does. Both required fields are filled in, so that only
    // the closing, and no failed check, keeps the record out.
    void closeBoxDiscardsNewRecord()
    {
        Run run;
        QVERIFY(run.start());
        Driver driver;
        driver.on(QStringLiteral("TNewTypeStreet"), [](QWidget *w) {
            type(asEditor(w), "ID_TypeStreet", QStringLiteral("3"));
            type(asEditor(w), "Name", QStringLiteral("провулок"));
            w->close();
        });
        driver.on(QStringLiteral("TListTypeStreet"), [](QWidget *w) { w->close(); });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListTypeStreet"), Mode::Edit));
        QVERIFY(driver.finished());
        QCOMPARE(run.count(QStringLiteral("TypeStreet")), 0);
        QCOMPARE(referenceWindow<TNewTypeStreet>(*run.session).modeWord(), Mode::Cancel);
        QVERIFY(run.view("TbTypeStreet")->isEmpty());
    }

    void checksAndRefusedWriteKeepTheEditorOpen()
    {
        Run run;
        QVERIFY(run.start());
        // With a row present the list does not create at show, so the editor is reached through
        // Ctrl+N. The same row supplies the key for the duplicate tried later.
        run.exec(QStringLiteral("INSERT INTO TypeStreet (ID_TypeStreet, Name, NameSmall) VALUES (1, 'вулиця', 'вул.')"));
        // The row went in by SQL, past the view, which shows it only after a refresh.
        run.view("TbTypeStreet")->refresh();
        Driver driver;
        driver.on(QStringLiteral("TListTypeStreet"), [](QWidget *w) {
            // The key press returns only after the editor has closed, so the next line closes the
            // list when all editing is over.
            QTest::keyClick(asList(w)->grid(), Qt::Key_N, Qt::ControlModifier);
            w->close();
        });
        driver.on(QStringLiteral("TNewTypeStreet"), [&](QWidget *w) {
            EditWindow *e = asEditor(w);
            // A failed check: the exact message, the editor stays.
            type(e, "Name", QStringLiteral("проспект"));
            // The name is given and the code is not, which is enough for the check to fail. The
            // message names both required fields all the same.
            QVERIFY(!e->save());
            QCOMPARE(m_answers.texts(Prompter::Kind::Error).value(0),
                     QStringLiteral("Прежде чем сохранить необходимо заполнить поле \"Код типа улицы (проезда)\" и "
                                    "\"Наименование\" !"));
            QVERIFY(e->isVisible());
            // A duplicate key: the database refuses, the input stays.
            type(e, "ID_TypeStreet", QStringLiteral("1"));
            e->saveButton()->click();
            // One message from the failed check and one from the refused write; the list of texts
            // grows through the whole test.
            QCOMPARE(m_answers.texts(Prompter::Kind::Error).size(), 2);
            QVERIFY(e->isVisible());
            QCOMPARE(e->input(QStringLiteral("Name"))->text(), QStringLiteral("проспект"));
            // The view must remain in Insert after the refusal. Otherwise the corrected values
            // would have no pending record to go into.
            QCOMPARE(e->view()->state(), DataView::State::Insert);
            // Corrected: saved, with the name typed last still counting.
            type(e, "ID_TypeStreet", QStringLiteral("2"));
            type(e, "NameSmall", QStringLiteral("просп."));
            QVERIFY(e->save());
            QVERIFY(!e->isVisible());
        });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListTypeStreet"), Mode::Edit));
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        // The row inserted at the start and the corrected one; neither failed attempt left
        // anything behind.
        QCOMPARE(run.count(QStringLiteral("TypeStreet")), 2);
        QCOMPARE(referenceWindow<TNewTypeStreet>(*run.session).modeWord(), Mode::Ok);
        // After saving, the view stands on the new record, so a caller can read the values
        // straight from it.
        QCOMPARE(run.view("TbTypeStreet")->value(QStringLiteral("Name")).toString(), QStringLiteral("проспект"));
    }

    void typePlaceSavesWithItsShortName()
    {
        Run run;
        QVERIFY(run.start());
        Driver driver;
        driver.on(QStringLiteral("TNewTypePlace"), [&](QWidget *w) {
            EditWindow *e = asEditor(w);
            type(e, "ID_TypePlace", QStringLiteral("1"));
            type(e, "Name", QStringLiteral("місто"));
            // Code and name alone do not suffice here, unlike in the editor of street types, where
            // only those two are demanded.
            QVERIFY(!e->save()); // the short name is required
            // The field takes a single character, so «м» fits and a longer short form such as
            // «вул.» could not be typed.
            QCOMPARE(e->input(QStringLiteral("NameSmall"))->maxLength(), 1);
            type(e, "NameSmall", QStringLiteral("м"));
            QVERIFY(e->save());
        });
        driver.on(QStringLiteral("TListTypePlace"), [](QWidget *w) { w->close(); });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListTypePlace"), Mode::Edit));
        QVERIFY(driver.finished());
        QCOMPARE(run.session->sql().QueryValue(QStringLiteral("SELECT NameSmall FROM TypePlace")).toString(),
                 QStringLiteral("м"));
    }

    // Compares two editors that both show dates of creation and change. For a bank the date of
    // creation stays NULL in the table; for a subdivision it is filled in when the editor opens,
    // and saving writes the date of change.
    void bankAndSubdivisionWrites()
    {
        Run run;
        QVERIFY(run.start());
        Driver driver;
        driver.on(QStringLiteral("TNewBank"), [&](QWidget *w) {
            EditWindow *e = asEditor(w);
            QVERIFY(e->input(QStringLiteral("Created"))->isReadOnly());
            type(e, "ID_Bank", QStringLiteral("300001"));
            // Only the code is given. The message lists both fields, as in the editor of street
            // types.
            QVERIFY(!e->save());
            QCOMPARE(m_answers.texts(Prompter::Kind::Error).value(0),
                     QStringLiteral("Перед збереженням необхідно заповнити поля \"МФО банку\" та \"Назва банку\" !"));
            type(e, "Name", QStringLiteral("Ощадбанк"));
            QVERIFY(e->save());
        });
        driver.on(QStringLiteral("TListBank"), [](QWidget *w) { w->close(); });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListBank"), Mode::Edit));
        QVERIFY(driver.finished());
        // QsBank is another view than the QbBank behind the list. It has to show the new bank
        // without a refresh by the test.
        QCOMPARE(run.view("QsBank")->rowCount(), 1);
        QCOMPARE(run.view("QbBank")->value(QStringLiteral("ID_Bank")).toInt(), 300001);
        QVERIFY(run.session->sql().QueryValue(QStringLiteral("SELECT Created FROM Bank")).isNull());

        // This list does not create at show, so its step comes first and triggers the command.
        // trigger() returns when the editor has closed, and then the list closes itself.
        driver.on(QStringLiteral("TListScoreStamp"), [](QWidget *w) { asList(w)->createAction()->trigger(); w->close(); });
        driver.on(QStringLiteral("TNewScoreStamp"), [&](QWidget *w) {
            EditWindow *e = asEditor(w);
            QVERIFY(!e->input(QStringLiteral("Created"))->text().isEmpty());
            type(e, "ID_ScoreStamp", QStringLiteral("7"));
            type(e, "Name", QStringLiteral("Відділ реєстрації"));
            QVERIFY(e->save());
        });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListScoreStamp"), Mode::Edit));
        QVERIFY(driver.finished());
        QVERIFY(!run.session->sql().QueryValue(QStringLiteral("SELECT Edited FROM ScoreStamp WHERE ID_ScoreStamp = 7")).isNull());
    }

    // ---- delete -----------------------------------------------------------------

    void deleteAsksAndObeys()
    {
        // The same record is deleted twice over: first refused, by the keyboard, then agreed to,
        // by the action. Both ways must ask the same question and end in the same place.
        Run run;
        QVERIFY(run.start());
        run.exec(QStringLiteral("INSERT INTO Country (ID_Country, Name) VALUES (804, 'Україна')"));
        run.view("TbCountry")->refresh();
        // The question names the record by its own text, here Україна, so the user sees what will
        // go.
        const QString text = QStringLiteral("Вы уверены, что хотите удалить страну Україна из списка ?");
        Driver driver;
        driver.on(QStringLiteral("TListCountry"), [&](QWidget *w) {
            ListWindow *l = asList(w);
            // Set inside the step, right before the key press, because the answer is needed while
            // the deletion is running.
            m_answers.confirm = false;
            QTest::keyClick(l->grid(), Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation), QStringList{text});
            QCOMPARE(run.count(QStringLiteral("Country")), 1);
            // Table and grid are both counted, as a row may vanish from the one and stay in the
            // other.
            QCOMPARE(l->model()->rowCount(), 1);
            m_answers.confirm = true;
            l->deleteAction()->trigger();
            QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation), (QStringList{text, text}));
            QCOMPARE(run.count(QStringLiteral("Country")), 0);
            QCOMPARE(l->model()->rowCount(), 0);
            l->deleteAction()->trigger(); // empty: nothing
            // Still two questions: an empty list must not ask about a record it does not have.
            QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation).size(), 2);
            w->close();
        });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListCountry"), Mode::Edit));
        QVERIFY(driver.finished());
    }

    void priceGroupConfirmationNamesNumberAndNote()
    {
        // Needs no database, for the question is put together from the definition alone. The
        // number and the note are passed in, and the text joins them with a space: 12 and «з 2006
        // року» become «12 з 2006 року».
        const ListDefinition *s = Reference::list(QStringLiteral("TListPriceList"));
        QCOMPARE(s->deleteText(QStringLiteral("12"), QStringLiteral("з 2006 року")),
                 QStringLiteral("Ви впевнені, що бажаєте видалити групу - 12 з 2006 року ?"));
    }

    // ---- mode words ---------------------------------------------------------------

    void countryListClearsSelect()
    {
        // Although "Select" is set before the list is shown, the double-click opens the editor
        // with its caption for changing, which shows that the word was cleared. Return on the grid
        // then chooses, and the list ends with "Ok" on the record. The bank list, tested next,
        // keeps "Select" and chooses on the double-click.
        Run run;
        QVERIFY(run.start());
        run.exec(QStringLiteral("INSERT INTO Country (ID_Country, Name) VALUES (804, 'Україна')"));
        run.view("TbCountry")->refresh();
        auto &list = referenceWindow<TListCountry>(*run.session);
        Driver driver;
        driver.on(QStringLiteral("TListCountry"), [](QWidget *w) { asList(w)->doubleClickRow(); });
        driver.on(QStringLiteral("TNewCountry"), [](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Изменение параметров страны"));
            w->close();
        });
        // The second step for the same class: it runs when the editor has closed and the list is
        // in front again.
        driver.on(QStringLiteral("TListCountry"), [](QWidget *w) { QTest::keyClick(asList(w)->grid(), Qt::Key_Return); });
        list.setModeWord(Mode::Select);
        list.exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(list.modeWord(), Mode::Ok);
        // The caller learns what was chosen from the current record of the list's view.
        QCOMPARE(list.view()->value(QStringLiteral("ID_Country")).toInt(), 804);
    }

    void chooseIfSelectElseChange()
    {
        Run run;
        QVERIFY(run.start());
        run.exec(QStringLiteral("INSERT INTO Bank (ID_Bank, Name) VALUES (300001, 'Ощадбанк')"));
        run.view("QbBank")->refresh();
        auto &list = referenceWindow<TListBank>(*run.session);
        Driver driver;
        // "Select": a double-click chooses.
        driver.on(QStringLiteral("TListBank"), [](QWidget *w) { asList(w)->doubleClickRow(); });
        // Set directly and followed by exec(), whereas openReferenceList further down is given the
        // mode word as an argument.
        list.setModeWord(Mode::Select);
        list.exec();
        QVERIFY(driver.finished());
        QCOMPARE(list.modeWord(), Mode::Ok);
        // "Edit": a double-click changes; closing leaves the mode word.
        driver.on(QStringLiteral("TListBank"), [](QWidget *w) { asList(w)->doubleClickRow(); });
        driver.on(QStringLiteral("TNewBank"), [](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Зміна існуючого банку"));
            asEditor(w)->cancelButton()->click();
        });
        driver.on(QStringLiteral("TListBank"), [](QWidget *w) { w->close(); });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListBank"), Mode::Edit));
        QVERIFY(driver.finished());
        QCOMPARE(list.modeWord(), Mode::Edit);
    }

    void closingRules()
    {
        // Each list leaves its own mode word on closing, and callers decide by it whether
        // something was chosen. The three lists here follow three different rules, so the expected
        // words must not be made uniform.
        Run run;
        QVERIFY(run.start());
        // Street list: "Cancel" unless "Ok".
        auto &streets = referenceWindow<TListStreet>(*run.session);
        Driver driver;
        // No streets yet: the editor of a first street opens over the list.
        driver.on(QStringLiteral("TNewStreet"), [](QWidget *w) { asEditor(w)->cancelButton()->click(); });
        driver.on(QStringLiteral("TListStreet"), [](QWidget *w) { w->close(); });
        // Neither "Select" nor "Edit", so that the "Cancel" found afterwards can only come from
        // the closing.
        streets.setModeWord(Mode::ShowAll);
        streets.exec();
        QVERIFY(driver.finished());
        QCOMPARE(streets.modeWord(), Mode::Cancel);
        // Area list: a level choice of an area without districts is "Selected".
        run.exec(QStringLiteral("INSERT INTO Area (ID_Area, Name) VALUES (5100000000, 'Одеська')"));
        run.view("TbArea")->refresh();
        auto &areas = referenceWindow<TListArea>(*run.session);
        driver.on(QStringLiteral("TListArea"), [](QWidget *w) { asList(w)->chooseAction()->trigger(); });
        areas.setModeWord(Mode::Select);
        areas.exec();
        QVERIFY(driver.finished());
        QCOMPARE(areas.modeWord(), Mode::Selected);
        // The same list and the same "Select", but closed without choosing: the end is "Cancel",
        // and the "Selected" of the first run does not linger.
        driver.on(QStringLiteral("TListArea"), [](QWidget *w) { w->close(); });
        areas.setModeWord(Mode::Select);
        areas.exec();
        QVERIFY(driver.finished());
        QCOMPARE(areas.modeWord(), Mode::Cancel);
        // The people list: "Обрати" chooses unless the mode word is "Edit".
        run.exec(QStringLiteral("INSERT INTO People (Family, Taxcode) VALUES ('Бондар', '1234567890')"));
        run.view("QbPeople")->refresh();
        auto &people = referenceWindow<TListPeople>(*run.session);
        driver.on(QStringLiteral("TListPeople"), [](QWidget *w) {
            asList(w)->chooseCommand(); // "Edit": the person's editor, the list stays
            QVERIFY(w->isVisible());
            w->close();
        });
        driver.on(QStringLiteral("TNewPeople"), [](QWidget *w) {
            QCOMPARE(w->windowTitle(), QStringLiteral("Изменение параметров физического лица"));
            asEditor(w)->cancelButton()->click();
        });
        // With "Edit" the command opens the person's editor, and closing the list leaves "Edit" in
        // place. With "Select" the same command closes the list with "Ok".
        people.setModeWord(Mode::Edit);
        people.exec();
        QVERIFY(driver.finished());
        QCOMPARE(people.modeWord(), Mode::Edit);
        driver.on(QStringLiteral("TListPeople"), [](QWidget *w) { asList(w)->chooseCommand(); });
        people.setModeWord(Mode::Select);
        people.exec();
        QVERIFY(driver.finished());
        QCOMPARE(people.modeWord(), Mode::Ok);
    }

    // ---- quick find ----------------------------------------------------------------

    void quickFindKeys_data()
    {
        // The characters are tried one by one because the alphabet that opens the prompt has gaps:
        // digits and the Russian and Ukrainian letters do, while Latin letters, the space and the
        // look-alike Ј stay with the grid. A text of two characters does not open it even when
        // both are digits.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("digit") << QStringLiteral("7") << true;
        QTest::newRow("Cyrillic А") << QStringLiteral("А") << true;
        QTest::newRow("Cyrillic я") << QStringLiteral("я") << true;
        QTest::newRow("Ukrainian І") << QStringLiteral("І") << true;
        QTest::newRow("Ukrainian ї") << QStringLiteral("ї") << true;
        QTest::newRow("Ґ (165)") << QStringLiteral("Ґ") << true;
        QTest::newRow("Ј (163)") << QStringLiteral("Ј") << false;
        QTest::newRow("Latin a") << QStringLiteral("a") << false;
        QTest::newRow("Latin Z") << QStringLiteral("Z") << false;
        QTest::newRow("space") << QStringLiteral(" ") << false;
        QTest::newRow("two characters") << QStringLiteral("12") << false;
    }
    void quickFindKeys()
    {
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        // A static function that needs no window, so the rule can be tried without a list or a
        // database.
        QCOMPARE(TNewForAll::opensOn(typed), opens);
    }

    void barcodePromptClosesItself()
    {
        // One prompt object is asked three times in a row, so each ask() has to start afresh,
        // without the text or mode word of the one before.
        TNewForAll prompt;
        Driver driver;
        driver.on(QStringLiteral("TNewForAll"), [](QWidget *w) {
            auto *p = static_cast<TNewForAll *>(w);
            QTest::qWait(20); // the activation's focus has come
            QCOMPARE(p->modeWord(), QString());
            // The cursor stands behind the character that opened the prompt. Were that character
            // selected instead, the next one typed would replace it.
            QCOMPARE(p->edit()->cursorPosition(), 1);
            typeText(p->edit(), QStringLiteral("01100000000004")); // 15 characters
            QVERIFY(p->isVisible());
            // The sixteenth character, 1 + 14 + 1. It has to close the prompt with no Return, as a
            // scanner may send the digits alone.
            typeText(p->edit(), QStringLiteral("2"));
        });
        // Put together from its three parts: the opening digit, the fourteen typed and the last
        // one. Nothing may be lost when the prompt closes on the last key.
        QCOMPARE(prompt.ask(QStringLiteral("Знайти рахунок/штрих-код"), QStringLiteral("1")),
                 QStringLiteral("1011000000000042").left(1) + QStringLiteral("01100000000004") + QStringLiteral("2"));
        QVERIFY(driver.finished());
        QCOMPARE(prompt.modeWord(), Mode::Ok);

        driver.on(QStringLiteral("TNewForAll"), [](QWidget *w) {
            auto *p = static_cast<TNewForAll *>(w);
            // With the opening 1 this also makes sixteen characters, but the caption does not ask
            // for a barcode, so the prompt waits for a key.
            typeText(p->edit(), QStringLiteral("234567890123456"));
            QVERIFY(p->isVisible()); // not a barcode prompt
            QTest::keyClick(p->edit(), Qt::Key_Escape);
        });
        // A cancelled prompt returns a null string, which a caller can tell from a text left
        // empty.
        QVERIFY(prompt.ask(QStringLiteral("Найти улицу(проезд)"), QStringLiteral("1")).isNull());
        QVERIFY(driver.finished());
        QCOMPARE(prompt.modeWord(), Mode::Cancel);

        driver.on(QStringLiteral("TNewForAll"), [](QWidget *w) {
            auto *p = static_cast<TNewForAll *>(w);
            typeText(p->edit(), QStringLiteral("ондар"));
            QTest::keyClick(p->edit(), Qt::Key_Return);
        });
        QCOMPARE(prompt.ask(QStringLiteral("Найти фізичну особу"), QStringLiteral("Б")), QStringLiteral("Бондар"));
        QCOMPARE(prompt.modeWord(), Mode::Ok);
    }

    void typingIntoPeopleGrid()
    {
        Run run;
        QVERIFY(run.start());
        // Two of the four names begin with «Бонд», so that F3 has a second match to go to, and the
        // other two stand before and after them in the order.
        for (const char *name : {"Антоненко", "Бондар", "Бондаренко", "Вакуленко"})
            run.exec(QStringLiteral("INSERT INTO People (Family) VALUES (?)"), {QString::fromUtf8(name)});
        run.view("QbPeople")->refresh();
        auto &people = referenceWindow<TListPeople>(*run.session);
        // The search works on a query of its own and moves the list's view by ID_People. The
        // lambda turns the typed text into the query's one parameter, a pattern for the beginning
        // of the name.
        people.setSearch(std::make_unique<ResultSearch>(
                             run.session->connection().server(), run.session->views().databaseOf(people.view()),
                             people.view(),
                             QStringLiteral("SELECT ID_People, Family FROM People WHERE Family LIKE ? ORDER BY Family"),
                             QStringLiteral("ID_People"), QStringLiteral("ID_People")),
                         [](const QString &text) { return QVariantList{ResultSearch::startsWith(text)}; });
        Driver driver;
        driver.on(QStringLiteral("TListPeople"), [](QWidget *w) {
            typeText(asList(w)->grid(), QStringLiteral("a")); // Latin: the grid's own
            // No search has been made yet, so there is no next match; the action is enabled once
            // one has succeeded.
            QVERIFY(!asList(w)->findNextAction()->isEnabled());
            // Opens the prompt with «Б» already in it. The next step types «онд», which makes the
            // search text «Бонд».
            typeText(asList(w)->grid(), QStringLiteral("Б"));
        });
        driver.on(QStringLiteral("TNewForAll"), [](QWidget *w) {
            typeText(static_cast<TNewForAll *>(w)->edit(), QStringLiteral("онд"));
            QTest::keyClick(static_cast<TNewForAll *>(w)->edit(), Qt::Key_Return);
        });
        driver.on(QStringLiteral("TListPeople"), [&](QWidget *w) {
            ListWindow *l = asList(w);
            QCOMPARE(l->view()->value(QStringLiteral("Family")).toString(), QStringLiteral("Бондар"));
            QVERIFY(l->findNextAction()->isEnabled());
            QTest::keyClick(l->grid(), Qt::Key_F3);
            QCOMPARE(l->view()->value(QStringLiteral("Family")).toString(), QStringLiteral("Бондаренко"));
            QTest::keyClick(l->grid(), Qt::Key_F3); // round again
            QCOMPARE(l->view()->value(QStringLiteral("Family")).toString(), QStringLiteral("Бондар"));
            // Searching for a name that is not there reports false; no prompt is needed, as
            // findText takes the text directly.
            QVERIFY(!l->findText(QStringLiteral("Я")));
            w->close();
        });
        people.exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
    }

    void resultSearchContains()
    {
        Run run;
        QVERIFY(run.start());
        // Only Росія and Білорусь contain «с». The query orders by ID_Country, so Білорусь (112)
        // comes before Росія (643), although it was inserted later.
        run.exec(QStringLiteral("INSERT INTO Country (ID_Country, Name) VALUES (804, 'Україна'), (643, 'Росія'), "
                                "(112, 'Білорусь'), (616, 'Польща')"));
        DataView *countries = run.view("TbCountry");
        countries->refresh();
        ResultSearch search(run.session->connection().server(), run.session->views().databaseOf(countries), countries,
                            QStringLiteral("SELECT ID_Country FROM Country WHERE Name LIKE ? ORDER BY ID_Country"),
                            QStringLiteral("ID_Country"), QStringLiteral("ID_Country"));
        QCOMPARE(ResultSearch::contains(QStringLiteral("ос")), QStringLiteral("%ос%"));
        QVERIFY(search.find({ResultSearch::contains(QStringLiteral("с"))}));
        QCOMPARE(search.matchCount(), 2);
        QCOMPARE(countries->value(QStringLiteral("ID_Country")).toInt(), 112);
        QVERIFY(search.findNext());
        QCOMPARE(countries->value(QStringLiteral("ID_Country")).toInt(), 643);
        // After the last of the two matches the search goes round to the first and still returns
        // true.
        QVERIFY(search.findNext());
        QCOMPARE(countries->value(QStringLiteral("ID_Country")).toInt(), 112);
        // The text reaches the query as a bound value for LIKE ?, so it is looked for as a name
        // like any other. It matches none, and the table still has its four rows.
        QVERIFY(!search.find({ResultSearch::contains(QStringLiteral("'; DROP TABLE Country; --"))}));
        QCOMPARE(run.count(QStringLiteral("Country")), 4);
        // The failed search has replaced the earlier one, so the two old matches can no longer be
        // stepped through.
        QVERIFY(!search.findNext());
    }

    // ---- pictures under a display ------------------------------------------------------

    void screenshots()
    {
        // Without the variable the test is skipped. The folder must already exist, since saving a
        // picture does not create it.
        const QString folder = qEnvironmentVariable("HOX2_SHOTS");
        if (folder.isEmpty())
            QSKIP("HOX2_SHOTS names the folder for the pictures");
        Run run;
        QVERIFY(run.start());
        run.exec(QStringLiteral("INSERT INTO Bank (ID_Bank, Name) VALUES (300001, 'Ощадбанк'), "
                                "(300335, 'Райффайзен Банк Аваль'), (305299, 'ПриватБанк')"));
        run.view("QbBank")->refresh();
        Driver driver;
        driver.on(QStringLiteral("TListBank"), [&](QWidget *w) {
            // Gives the window time to be laid out and painted before it is grabbed.
            QTest::qWait(200);
            w->grab().save(folder + QStringLiteral("/list-bank.png"));
            // Opens the editor over the list and returns when the next step has closed it; the
            // third step then closes the list.
            asList(w)->changeAction()->trigger();
        });
        driver.on(QStringLiteral("TNewBank"), [&](QWidget *w) {
            QTest::qWait(200);
            w->grab().save(folder + QStringLiteral("/editor-bank.png"));
            w->close();
        });
        driver.on(QStringLiteral("TListBank"), [](QWidget *w) { w->close(); });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListBank"), Mode::Edit));
        QVERIFY(driver.finished());
    }
};

// Supplies main() with a QApplication, which the widgets of these windows need.
QTEST_MAIN(ReferenceTest)
#include "tst_reference.moc"
