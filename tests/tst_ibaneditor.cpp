// The bank-account editor with an IBAN: the bank filled from its code, a
// whole IBAN stored, a wrong one refused with the field named.

#include "TerritoryFixture.h"

#include "reference/PartyEditors.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace Reference;

// Drives the real list and editor windows. The handlers given to the Driver stand in the order in
// which the windows are expected, and they run inside accounts->exec(), which returns once the
// last one has closed the list. The stored rows are read by SQL afterwards.
class IbanEditorTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    // Forgets the prompts recorded earlier, so that a test sees only its own.
    void init() { m_answers = Answers(); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    void bankFromIban()
    {
        Run run;
        QVERIFY(run.start());
        fillTerritory(run);
        run.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (322313, 'Укрексімбанк'), (300002, 'Другий банк')"));
        // The banks were inserted by SQL, behind the views, which would otherwise go on showing
        // the rows they had read before.
        for (const char *name : {"QbBank", "QsBank"})
            run.view(name)->refresh();
        QVERIFY(run.view("QbFirm")->locate(s("Name_Who"), s("Рада")));
        ListWindow *accounts = referenceList(*run.session, s("TListBankscores"));
        Driver driver;
        // The bank filled from the code of the IBAN, the IBAN stored whole.
        driver.on(s("TNewBankscores"), [](QWidget *w) {
            auto *e = static_cast<TNewBankscores *>(asEditor(w));
            type(e, "CountNumber", s("UA21 3223 1300 0002 6007 2335 6600 1"));
            // The bank is there before the save: typing the number is enough to fill the code and
            // the displayed name.
            QCOMPARE(e->input(s("ID_Bank"))->text(), s("322313"));
            QCOMPARE(e->bankDisplay()->text(), s("Укрексімбанк"));
            e->saveButton()->click();
        });
        driver.on(s("TListBankscores"), [](QWidget *w) { asList(w)->createAction()->trigger(); });
        // A wrong check digit: refused, with the field named; a chosen bank stays.
        driver.on(s("TNewBankscores"), [](QWidget *w) {
            auto *e = static_cast<TNewBankscores *>(asEditor(w));
            // Put in before the number is typed, so the check after it shows that typing left this
            // choice alone.
            e->input(s("ID_Bank"))->setText(s("300002"));
            type(e, "CountNumber", s("UA21 3223 1300 0002 6007 2335 6600 2"));
            QCOMPARE(e->input(s("ID_Bank"))->text(), s("300002"));
            e->saveButton()->click();
            // A refused save leaves the editor open, so it has to be cancelled; the count of 1 at
            // the end shows that nothing of it was stored.
            QVERIFY(w->isVisible());
            e->cancelButton()->click();
        });
        driver.on(s("TListBankscores"), [](QWidget *w) { w->close(); });
        accounts->exec();
        QVERIFY(driver.finished());
        QStringList seen;
        for (const Answers::Seen &a : m_answers.seen)
            seen << a.text;
        QVERIFY2(seen.join(u'\n').contains(s("«Рахунок номер»: рахунок UA213223130000026007233566002 має неправильні")),
                 qPrintable(seen.join(u'\n')));
        QCOMPARE(run.session->sql().QueryValue(s("SELECT COUNT(*) FROM BankScore")).toInt(), 1);
        QCOMPARE(run.session->sql().QueryValue(s("SELECT CountNumber FROM BankScore")).toString(),
                 s("UA213223130000026007233566001"));
        QCOMPARE(run.session->sql().QueryValue(s("SELECT ID_Bank FROM BankScore")).toInt(), 322313);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(IbanEditorTest)
#include "tst_ibaneditor.moc"
