// The editors of people, firms and prices driven through their widgets: the
// name forms that never overwrite, the birth date from the tax number, the
// street picker restricted to the record's code, the address composed from
// its parts, the VAT payer number of a firm, the bank of an account, and the
// price list opening its prices with their radio buttons and stamps.

#include "TerritoryFixture.h"

#include "reference/PartyEditors.h"
#include "base/DaxFunctions.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>

using namespace Reference;

namespace {

// Searches the whole widget tree under w by object name, and gives null when no push button
// carries that name. The callers click the result without checking it, so the names passed here
// must match the object names set in the editors.
QPushButton *button(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(s(name));
}

} // namespace

// Each window test queues one driver step for each window it expects, in the order the windows
// come up, and then calls exec() on the list, which blocks while the steps run. A name appears
// several times because control returns to a window after the one above it closes. A failing
// QCOMPARE inside a step leaves only that lambda, so the rest of its clicks are skipped.
// finished() is therefore checked after exec(), before the database is read for what was really
// stored.
class PartyEditorsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    // Both the script and the record of the prompts: confirm sets the reply to a question, and
    // texts() gives the messages shown so far of one kind.
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    // Qt Test runs this before each test function and each data row, so message counts start from
    // zero and a confirm left false does not leak into the next test. Assigning to the member
    // keeps the object at the same address, which matters because it was handed out by reference
    // in initTestCase().
    void init() { m_answers = Answers(); }
    // The answers are a member of this object, so the prompter has to let go of them before the
    // object is destroyed.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // Creates one person through the editor. The middle of the test leaves the editor for the
    // street list and comes back to it, so the checks on the editor are split over two steps with
    // the list's step between them.
    void person()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        auto &people = referenceWindow<TListPeople>(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TListPeople"), [](QWidget *w) { asList(w)->createAction()->trigger(); });
        driver.on(s("TNewPeople"), [&answers](QWidget *w) {
            auto *e = static_cast<TNewPeople *>(asEditor(w));
            QCOMPARE(w->windowTitle(), s("Создание нового физического лица"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->input(s("Family"))));
            type(e, "Family", s("Петренко Іван Петрович"));
            // A filled form is never overwritten; an empty one is declined.
            e->input(s("Family2"))->setText(s("Петренкові"));
            button(w, "DativeButton")->click();
            QCOMPARE(e->input(s("Family2"))->text(), s("Петренкові"));
            button(w, "GenitiveButton")->click();
            QCOMPARE(e->input(s("Family3"))->text(), DaxFunctions::PersonGenitive(s("Петренко Іван Петрович")));
            // The expected text comes from the same function that the form is meant to use, so the
            // comparison alone would also pass if both were empty.
            QVERIFY(!e->input(s("Family3"))->text().isEmpty());

            // The birth date from the tax number.
            e->input(s("Taxcode"))->setText(s("12"));
            // Two digits are too few to hold a date: the user gets one information message and the
            // date stays empty.
            button(w, "BirthButton")->click();
            QCOMPARE(answers.texts(Prompter::Kind::Information).size(), 1);
            QCOMPARE(e->input(s("DateBirthes"))->text(), QString());
            e->input(s("Taxcode"))->setText(s("0000112345"));
            button(w, "BirthButton")->click();
            // The first five digits are a day number in which 1 is 01.01.1900; the remaining five
            // play no part in the date. Here 00001 gives the first day of the count.
            QCOMPARE(e->input(s("DateBirthes"))->text(), s("01.01.1900"));
            e->input(s("Taxcode"))->setText(s("3652412345"));
            // A date is already there, so a new one needs consent. With the answer set to no, the
            // old date must survive although the tax number is a good one.
            answers.confirm = false;
            button(w, "BirthButton")->click();
            QCOMPARE(e->input(s("DateBirthes"))->text(), s("01.01.1900"));
            answers.confirm = true;
            button(w, "BirthButton")->click();
            // 36524 is the last day of 1999: a hundred years of 365 days make 36500, and the 24
            // leap years from 1904 to 1996 add the rest, since 1900 was not one.
            QCOMPARE(e->input(s("DateBirthes"))->text(), s("31.12.1999"));
            // The right length but a letter among the date digits. This is reported as an error,
            // not as information like the short number, and the date found before is kept.
            e->input(s("Taxcode"))->setText(s("36a2412345"));
            button(w, "BirthButton")->click();
            QCOMPARE(e->input(s("DateBirthes"))->text(), s("31.12.1999"));
            QCOMPARE(answers.texts(Prompter::Kind::Error).size(), 1);
            // The good number is put back because this record is saved later and the query at the
            // end expects it.
            e->input(s("Taxcode"))->setText(s("3652412345"));

            // The street needs a whole code first.
            e->input(s("ID_Kuatu"))->setText(s("32220"));
            // Called directly and not through the button, so that the refusal can be read from the
            // return value as well as from the warning.
            QVERIFY(!e->pickStreet());
            QCOMPARE(answers.texts(Prompter::Kind::Warning).size(), 1);
            // All ten digits are present now, so the header can name the village and the street
            // list can open.
            e->input(s("ID_Kuatu"))->setText(s("3222080401"));
            QCOMPARE(e->headerText(3), s("село Нове"));
            // The click that opens the street list comes last in this step; what the choice brings
            // back is checked in the next step for this editor.
            button(w, "StreetButton")->click();
        });
        driver.on(s("TListStreet"), [](QWidget *w) {
            // Restricted to the record's code.
            QCOMPARE(column(asList(w), "NameStreet"), (QStringList{s("Шевченка"), s("Шкільний")}));
            chooseRow(asList(w), "NameStreet", s("Шевченка"));
        });
        driver.on(s("TNewPeople"), [&answers](QWidget *w) {
            auto *e = static_cast<TNewPeople *>(asEditor(w));
            QCOMPARE(e->streetDisplay()->text(), s("вул. Шевченка"));
            e->input(s("Num_House"))->setText(s("5"));
            // The spaces around the flat number are deliberate: the composed address must contain
            // "5, 12" with the number trimmed.
            e->input(s("Num_Flat"))->setText(s(" 12 "));
            button(w, "ComposeButton")->click();
            QCOMPARE(e->input(s("Address"))->text(), s("с. Нове, вул. Шевченка, 5, 12"));
            // The address is filled this time, so the button has to ask first. The answer is yes
            // because confirm was set back to true in the earlier step, and composing again from
            // the same parts gives the same text.
            button(w, "ComposeButton")->click(); // asks, then replaces
            QCOMPARE(e->input(s("Address"))->text(), s("с. Нове, вул. Шевченка, 5, 12"));
            QCOMPARE(answers.texts(Prompter::Kind::Confirmation).last(),
                     s("Выполнить формирование значения для поля \"Адрес\" ?"));
            // The country: code and drop-down are one field.
            e->input(s("ID_Country"))->setText(s("804"));
            e->saveButton()->click();
        });
        // Closing the list is what lets exec() below return.
        driver.on(s("TListPeople"), [](QWidget *w) { w->close(); });
        people.setModeWord(Mode::Edit);
        people.exec();
        QVERIFY(driver.finished());
        // Joining the fields with || checks them in one read, and a NULL in any of them would turn
        // the whole text into NULL and fail the comparison.
        QCOMPARE(run.session->sql()
                     .QueryValue(s("SELECT Address || '/' || ID_Country || '/' || Taxcode FROM People "
                                   "WHERE Family = 'Петренко Іван Петрович'"))
                     .toString(),
                 s("с. Нове, вул. Шевченка, 5, 12/804/3652412345"));
        // The date typed as day.month.year text must arrive in the table as a real date, with day
        // and month in their places.
        QCOMPARE(run.session->sql()
                     .QueryValue(s("SELECT DateBirthes FROM People WHERE Family = 'Петренко Іван Петрович'"))
                     .toDate(),
                 QDate(1999, 12, 31));
        // The read-only view of all people knows the new person.
        QVERIFY(run.view("QsPeople")->locate(s("Family"), s("Петренко Іван Петрович")));
    }

    // Changes an existing firm, switching its VAT status back and forth, and proves that hiding
    // the payer number does not erase it.
    void firm()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        run.exec(s("UPDATE Firm SET PDV = 1, ID_Taxpdv = '123456789012' WHERE Name_Who = 'Рада'"));
        // The update above went straight to the table, so the view must be read again before the
        // editor opens on its current record.
        run.view("QbFirm")->refresh();
        QVERIFY(run.view("QbFirm")->locate(s("Name_Who"), s("Рада")));
        auto &firms = referenceWindow<TListFirm>(*run.session);
        Driver driver;
        driver.on(s("TListFirm"), [](QWidget *w) { asList(w)->changeAction()->trigger(); });
        driver.on(s("TNewFirm"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            QCOMPARE(w->windowTitle(), s("Изменение параметров предприятия"));
            QLineEdit *vat = e->input(s("ID_Taxpdv"));
            QVERIFY(vat->isVisible());
            // The number passed to button() is the id within the group and also the value stored:
            // id 0 ends up as PDV 0 in the query at the end.
            e->choices(s("PDV"))->button(0)->click();
            QVERIFY(!vat->isVisible());
            e->choices(s("PDV"))->button(1)->click();
            QVERIFY(vat->isVisible());
            // Left at 0 on purpose, so that the save below happens while the number field is
            // hidden.
            e->choices(s("PDV"))->button(0)->click();
            // The checks.
            e->input(s("Name_Small"))->clear();
            e->saveButton()->click();
            // A refused save keeps the editor open, which is what allows the field to be filled
            // and the save tried again in the same step.
            QVERIFY(w->isVisible());
            e->input(s("Name_Small"))->setText(s("Рада"));
            e->saveButton()->click();
        });
        driver.on(s("TListFirm"), [](QWidget *w) { w->close(); });
        firms.setModeWord(Mode::Edit);
        firms.exec();
        QVERIFY(driver.finished());
        // Comparing the whole list, not just its last entry, also shows that the second save
        // raised no error.
        QCOMPARE(m_answers.texts(Prompter::Kind::Error),
                 QStringList{s("Перед тем, как сохранить необходимо заполнить поле \"Наименование\" и "
                               "\"Сокращённо\" !")});
        // Hidden, the number stays stored.
        QCOMPARE(run.session->sql()
                     .QueryValue(s("SELECT PDV || '/' || ID_Taxpdv FROM Firm WHERE Name_Who = 'Рада'"))
                     .toString(),
                 s("0/123456789012"));
    }

    // Follows one account from creation to a second opening, so that the bank and the currency
    // button are checked both as chosen and as read back from the stored record.
    void bankAccount()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        run.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300001, 'Перший банк'), (300002, 'Другий банк')"));
        // The banks were inserted by plain SQL, so both views over them are refreshed by hand.
        for (const char *name : {"QbBank", "QsBank"})
            run.view(name)->refresh();
        // The current firm decides whose accounts the window works on; the list's header is
        // checked for this name further down.
        QVERIFY(run.view("QbFirm")->locate(s("Name_Who"), s("Рада")));
        ListWindow *accounts = referenceList(*run.session, s("TListBankscores"));
        Driver driver;
        // No accounts yet: the editor of a first one.
        driver.on(s("TNewBankscores"), [](QWidget *w) {
            auto *e = static_cast<TNewBankscores *>(asEditor(w));
            QCOMPARE(w->windowTitle(), s("Создание расчётного счёта"));
            QCOMPARE(e->bankDisplay()->text(), QString());
            button(w, "BankButton")->click();
        });
        // The second bank is taken, not the first, so a picker that ignored the choice and
        // returned the first row would be noticed.
        driver.on(s("TListBank"), [](QWidget *w) { chooseRow(asList(w), "ID_Bank", 300002); });
        driver.on(s("TNewBankscores"), [](QWidget *w) {
            auto *e = static_cast<TNewBankscores *>(asEditor(w));
            QCOMPARE(e->input(s("ID_Bank"))->text(), s("300002"));
            QCOMPARE(e->bankDisplay()->text(), s("Другий банк"));
            e->choices(s("ID_Val"))->button(2)->click();
            e->input(s("CountNumber"))->setText(s("26001234567"));
            e->saveButton()->click();
        });
        driver.on(s("TListBankscores"), [](QWidget *w) {
            QCOMPARE(asList(w)->headerText(0), s("Рада"));
            asList(w)->changeAction()->trigger();
        });
        // The same editor on the saved record: the bank's name has to be found again from the
        // stored 300002, and button 2 has to be checked from the stored value. Cancelling leaves
        // the record as it was.
        driver.on(s("TNewBankscores"), [](QWidget *w) {
            auto *e = static_cast<TNewBankscores *>(asEditor(w));
            QCOMPARE(e->bankDisplay()->text(), s("Другий банк"));
            QVERIFY(e->choices(s("ID_Val"))->button(2)->isChecked());
            e->cancelButton()->click();
        });
        driver.on(s("TListBankscores"), [](QWidget *w) { w->close(); });
        accounts->exec();
        QVERIFY(driver.finished());
        QCOMPARE(run.session->sql().QueryValue(s("SELECT ID_Val FROM BankScore WHERE ID_Bank = 300002")).toInt(), 2);
    }

    // Needs a database with no price lists and no prices, because each list then opens the editor
    // of a first record before showing itself. The three refused saves on the way are counted at
    // the end, in the order they happen.
    void priceListAndPrices()
    {
        Run run;
        QVERIFY(run.start());
        ListWindow *lists = referenceList(*run.session, s("TListPriceList"));
        Driver driver;
        // Empty: the editor of a first price list, stamped at once.
        driver.on(s("TNewPriceList"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            QCOMPARE(w->windowTitle(), s("Створення нової групи розмірів оплати робіт та послуг"));
            // The creation stamp is there as soon as the editor opens, while the stamp of the last
            // edit is still empty; the query at the end finds that one filled.
            QVERIFY(!e->input(s("Created"))->text().isEmpty());
            QCOMPARE(e->input(s("Edited"))->text(), QString());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->input(s("ListDate"))));
            e->input(s("Number"))->setText(s("7"));
            // The first of the three errors: a number alone is not enough to save a price list.
            e->saveButton()->click(); // no date yet
            QVERIFY(w->isVisible());
            e->input(s("ListDate"))->setText(s("01.02.2026"));
            e->saveButton()->click();
        });
        driver.on(s("TListPriceList"), [](QWidget *w) { asList(w)->chooseAction()->trigger(); });
        // The prices open over the price lists, which stay open.
        driver.on(s("TNewPrice"), [](QWidget *w) {
            EditWindow *e = asEditor(w);
            QVERIFY(w->parentWidget()->isVisible());
            QCOMPARE(w->windowTitle(), s("Створення нового розміру оплати робіт та послуг"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->input(s("Number"))));
            e->input(s("ID_Price"))->setText(s("1"));
            // the kinds are required: a price without them is offered nowhere
            e->memo(s("Name"))->setPlainText(s("Виготовлення\nтехнічної документації"));
            // Neither kind is chosen yet, so the complaint is about the tax. Once that is chosen,
            // the next save complains about whom the service is for, which shows that the two are
            // checked one after the other.
            e->saveButton()->click();
            QVERIFY(w->isVisible());
            e->choices(s("ID_TypeTax"))->button(1)->click();
            e->saveButton()->click();
            QVERIFY(w->isVisible());
            e->choices(s("ID_TypePay"))->button(3)->click();
            // The unit comes from a drop-down whose first entry is expected to be this one, so
            // index 0 below stores it as text.
            QCOMPARE(e->lookup(s("Unit"))->itemText(0), s("шт."));
            e->lookup(s("Unit"))->setCurrentIndex(0);
            e->input(s("Cena"))->setText(s("12.5"));
            e->memo(s("Name"))->setPlainText(s("Виготовлення\nтехнічної документації"));
            e->saveButton()->click();
        });
        driver.on(s("TListPrice"), [](QWidget *w) {
            // The mode set on the price lists before exec() has been passed on to the prices
            // opened from them.
            QCOMPARE(asList(w)->modeWord(), Mode::Edit);
            QCOMPARE(asList(w)->view()->rowCount(), 1);
            QVERIFY(static_cast<TListPrice *>(asList(w))->importAction());
            w->close();
        });
        driver.on(s("TListPriceList"), [](QWidget *w) {
            // The list was started in the Edit mode, yet once its prices have been opened and
            // closed it stands in Ok.
            QCOMPARE(asList(w)->modeWord(), Mode::Ok);
            w->close();
        });
        lists->setModeWord(Mode::Edit);
        lists->exec();
        QVERIFY(driver.finished());
        const QStringList errors = m_answers.texts(Prompter::Kind::Error);
        // One for the missing date, then one for each of the two missing kinds.
        QCOMPARE(errors.size(), 3);
        QCOMPARE(errors.at(1), s("Перед тим, як зберегти необхідно обрати \"Сплата ПДВ\" !"));
        QCOMPARE(errors.at(2), s("Перед тим, як зберегти необхідно обрати, для кого \"Послуги надаються\" !"));
        // The price's number was never typed and must be stored as NULL, not as an empty text.
        // COALESCE makes that visible as "none" and keeps the NULL from swallowing the whole
        // joined string.
        QCOMPARE(run.session->sql()
                     .QueryValue(s("SELECT ID_TypeTax || '/' || ID_TypePay || '/' || Unit || '/' || "
                                   "COALESCE(Number, 'none') FROM Price"))
                     .toString(),
                 s("1/3/шт./none"));
        QVERIFY(!run.session->sql().QueryValue(s("SELECT Edited FROM PriceList")).isNull());
        QCOMPARE(run.session->sql().QueryValue(s("SELECT ListDate FROM PriceList")).toDate(), QDate(2026, 2, 1));
    }

    // A new person's and firm's country is Ukraine: 804 by its code, or the
    // key the list keeps Ukraine under.
    void newPartyCountryIsInTheList_data()
    {
        QTest::addColumn<int>("ukraine");
        QTest::newRow("by its code") << 804;
        // With this key a default fixed at 804 would point to no row of the list, so the key has
        // to be looked up.
        QTest::newRow("under a key of its own") << 1;
    }
    void newPartyCountryIsInTheList()
    {
        QFETCH(int, ukraine);
        Run run;
        QVERIFY(run.start());
        // The second country makes the choice a real one: in the 804 row Poland's 616 is the lower
        // key, so taking the lowest key would fail.
        run.exec(s("INSERT INTO Country (ID_Country, Name) VALUES (?, 'Україна'), (616, 'Польща')"), {ukraine});
        run.view("TbCountry")->refresh();
        for (const char *view : {"QbPeople", "QbFirm"}) {
            DataView *v = run.view(view);
            // Appending is what fills in the defaults; no editor window is needed to see them.
            v->append();
            QCOMPARE(v->value(s("Citizenship")).toInt(), ukraine);
            // The country of the address is checked for people alone, while citizenship is checked
            // for both.
            if (qstrcmp(view, "QbPeople") == 0)
                QCOMPARE(v->value(s("ID_Country")).toInt(), ukraine);
            // Drops the unsaved record, so nothing is stored.
            v->cancel();
        }
        // the key is one of the list's, so its drop-down shows the name
        QCOMPARE(run.session->sql().QueryValue(s("SELECT Name FROM Country WHERE ID_Country = ?"), {ukraine}).toString(),
                 s("Україна"));
    }

    // A drop-down is read once and again after its rows changed.
    void dropDownsFollowTheirRows()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        QVERIFY(run.view("QbPeople")->locate(s("Family"), s("Бондар Іван Петрович")));
        auto &people = referenceWindow<TListPeople>(*run.session);
        // Starting both at -1 makes the final check fail if the steps never ran, since -1 is not
        // -1 + 1.
        int before = -1, after = -1;
        QString key;
        Driver driver;
        driver.on(s("TListPeople"), [](QWidget *w) { asList(w)->changeAction()->trigger(); });
        driver.on(s("TNewPeople"), [&](QWidget *w) {
            before = asEditor(w)->lookup(s("ID_Country"))->count();
            asEditor(w)->cancelButton()->click();
        });
        driver.on(s("TListPeople"), [&](QWidget *w) {
            // The country is added while the list window stays open between two openings of the
            // editor, and through the view itself, so the program has a chance to notice the
            // change.
            DataView *countries = run.view("TbCountry");
            countries->append();
            countries->setValue(s("ID_Country"), 804);
            countries->setValue(s("Name"), s("Україна"));
            countries->post();
            // Read back after post() because the stored key need not be the 804 set above; typing
            // 804 in the next step could then miss the new row.
            key = QString::number(countries->value(s("ID_Country")).toLongLong()); // the next free key
            asList(w)->changeAction()->trigger();
        });
        driver.on(s("TNewPeople"), [&](QWidget *w) {
            QComboBox *list = asEditor(w)->lookup(s("ID_Country"));
            after = list->count();
            // Typing the key must move the drop-down to the new name, which proves that the row is
            // usable and not merely counted.
            asEditor(w)->input(s("ID_Country"))->setText(key);
            QCOMPARE(list->currentText(), s("Україна"));
            asEditor(w)->cancelButton()->click();
        });
        driver.on(s("TListPeople"), [](QWidget *w) { w->close(); });
        people.setModeWord(Mode::Edit);
        people.exec();
        QVERIFY(driver.finished());
        QCOMPARE(after, before + 1);
    }

    // Pictures of each list and its editor on a record, for a person to look at.
    void screenshots()
    {
        // Without the variable the test is skipped, so ordinary runs write no pictures. The folder
        // must already exist, as saving a pixmap does not create it.
        const QString folder = qEnvironmentVariable("HOX2_SHOTS");
        if (folder.isEmpty())
            QSKIP("HOX2_SHOTS names the folder for the pictures");
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        // Puts the views on known records before any window opens, so that the pictures show
        // filled lists and editors.
        run.view("TbArea")->locate(s("ID_Area"), 32);
        run.view("TbRegion")->locate(s("ID_Region"), 220);
        run.view("TbAdvice")->locate(s("ID_Advice"), 80400);
        QVERIFY(run.view("QbFirm")->locate(s("Name_Who"), s("Рада")));
        // Each pair is a list and the editor that its change action opens; the loop depends on
        // that match, because it waits for the second name after triggering the first.
        const char *const lists[][2] = {
            {"TListArea", "TNewArea"},     {"TListRegion", "TNewRegion"}, {"TListAdvice", "TNewAdvice"},
            {"TListPlace", "TNewPlace"},   {"TListStreet", "TNewStreet"}, {"TListPeople", "TNewPeople"},
            {"TListFirm", "TNewFirm"},     {"TListWorking", "TNewWorking"},
        };
        for (const auto &l : lists) {
            ListWindow *list = referenceList(*run.session, s(l[0]));
            const QString listName = s(l[0]), editorName = s(l[1]);
            // A new driver for each pair, so finished() speaks for this pair alone and the failure
            // message can name its list.
            Driver driver;
            driver.on(listName, [&](QWidget *w) {
                w->resize(640, 420);
                // Keeps the event loop running for a moment so that the resized window is laid out
                // and painted before it is grabbed.
                QTest::qWait(100);
                w->grab().save(folder + u'/' + listName + QStringLiteral(".png"));
                asList(w)->changeAction()->trigger();
            });
            driver.on(editorName, [&](QWidget *w) {
                QTest::qWait(100);
                w->grab().save(folder + u'/' + editorName + QStringLiteral(".png"));
                w->close();
            });
            driver.on(listName, [](QWidget *w) { w->close(); });
            // The street list is the one opened without a restriction to a record's code, since no
            // editor is calling it here.
            list->setModeWord(listName == s("TListStreet") ? Mode::ShowAll : Mode::Edit);
            list->exec();
            QVERIFY2(driver.finished(), l[0]);
        }
    }
};

// Supplies a main() with the QApplication that widgets need. The moc file is included below it
// because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(PartyEditorsTest)
#include "tst_partyeditors.moc"
