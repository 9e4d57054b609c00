// The payment-order and tax-invoice editors driven through their widgets
// from the main window: the required fields, the payer and its bank, a new
// bank for a new MFO, the invoice linked by its number, the invoice marked
// paid and released again, the one-step commands of the invoice and payment
// lists.

#include "TerritoryFixture.h"

#include "data/DataViewModel.h"
#include "documents/EdPayment.h"
#include "documents/EdPaymentLnk.h"
#include "documents/EdTaxBlank.h"
#include "documents/EdTaxBlankLnk.h"
#include "main/FMain.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace Reference;

namespace {

// Dates go into the direct INSERTs as text with a time of midnight: 5 March 2006 becomes
// "2006-03-05T00:00:00.000". Invoice and payment rows share this one form.
QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
}

QString today()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// Sets a line by typing into it, as the user would.
void retype(QLineEdit *input, const QString &text)
{
    // Goes through key events because QLineEdit sends textEdited for typing but not for setText,
    // so an editor that reacts to typing would miss a plain assignment. The old text is selected
    // and deleted first; an empty `text` therefore leaves the line empty, which is how the tests
    // blank a required field.
    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Delete);
    typeText(input, text);
}

// Selects by the item's data, a qlonglong, and not by its position or label. A kind that is not in
// the list gives findData -1, and setCurrentIndex(-1) then clears the selection. In this data 3 is
// the kind of the firm and 1 that of the person.
void chooseKind(QComboBox *kinds, int kind)
{
    kinds->setCurrentIndex(kinds->findData(qlonglong(kind)));
}

// Two invoices share the number "101-7-1" (the first by key is 5), one has
// its own; a firm with two accounts, a person.
void fillDocuments(Run &run)
{
    // Banks and the firm go in before the accounts that refer to them. The accounts get their keys
    // from the database, and the invoices below count on 1 for the account at 300528 and 2 for the
    // one at 300335. The higher MFO is inserted first on purpose of the checks: insertion order
    // and order by bank then give different first accounts, so swapping these lines changes what
    // the tests prove.
    run.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300335, 'Райффайзен Банк Аваль')"));
    run.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300528, 'ОТП Банк')"));
    run.exec(s("INSERT INTO Firm (ID_Firm, Name_Who, Name_Small) VALUES (1, 'ТОВ \"Явір\"', 'Явір')"));
    run.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (1, 300528, '26002000000002')"));
    run.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (1, 300335, '26001000000001')"));
    run.exec(s("INSERT INTO People (ID_People, Family) VALUES (1, 'Бондаренко Ірина Петрівна')"));
    // A zero for firm, person or account is stored as NULL. The id is also the day of March 2006
    // for both dates, so it has to be a valid day of that month. For id 5 and number "101-7-1" the
    // row gets the barcode "1011000000000005", the agreement "У-5" of 05.03.2006 and the list name
    // "101-7-1 від 05.03.2006". A kind above 2 takes the firm's name, a lower one the person's
    // short name.
    const auto invoice = [&run](int id, const char *num, double full, int kind, int firm, int people, int bankScore) {
        run.exec(s("INSERT INTO Score (ID_Score, Barcode, Score_Num, Score_Date, Agreement_Num, Agreement_Date, "
                   "Cust_TypeUser, Cust_Firm, Cust_People, Cust_BankScore, Cust_Name, Sum_Full, Termin, fPay, "
                   "ListName, Reg_Firm, Reg_People) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 30, 0, ?, 1, 1)"),
                 {id, QStringLiteral("10110000000000%1").arg(id, 2, 10, QLatin1Char('0')), s(num),
                  iso(QDate(2006, 3, id)), QStringLiteral("У-%1").arg(id), iso(QDate(2006, 3, id)), kind,
                  firm ? QVariant(firm) : QVariant(), people ? QVariant(people) : QVariant(),
                  bankScore ? QVariant(bankScore) : QVariant(), kind > 2 ? s("ТОВ \"Явір\"") : s("Бондаренко І.П."),
                  full, s(num) + QStringLiteral(" від %1.03.2006").arg(id, 2, 10, QLatin1Char('0'))});
    };
    // Person 1 works for firm 1, the same pair that the invoices carry in Reg_Firm and Reg_People.
    // The tax-invoice test expects this pair as executor and drawer.
    run.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (1, 1, 1)"));
    // Invoice 7 is stored before invoice 5 although both have the number "101-7-1". A lookup that
    // took the first row stored would find 7, so the expected 5 shows that the key decides.
    invoice(7, "101-7-1", 1000.0, 3, 1, 0, 1);
    invoice(5, "101-7-1", 400.0, 1, 0, 1, 0);
    invoice(9, "101-9-1", 250.0, 3, 1, 0, 2);
    // The rows above were written by SQL, past the views, so a view that is already open has to be
    // reread before the editors can find them. Views that are absent or still closed are passed
    // over.
    for (const char *name : {"QbScore", "TsScore", "QbBank", "QsBank", "QbFirm", "QbPeople"})
        if (DataView *v = run.view(name); v && v->isOpen())
            v->refresh();
}

// Two payments of the firm, 100.00 paying invoice 9 and 250.50 paying
// nothing, and one of the person.
void fillPayments(Run &run)
{
    // As with the invoices, a zero firm or person becomes NULL and `day` is a day of March 2006.
    // The payer's name is given separately, because the payment row keeps its own copy in
    // Firm_Name.
    const auto payment = [&run](int id, const char *number, int day, double summ, int kind, int firm, int people,
                                const char *payer) {
        run.exec(s("INSERT INTO Payment (ID_Payment, ID_TypeUser, ID_Firm, ID_People, PaymentDate, Number, Summ, "
                   "ID_TypePayment, Firm_Name) VALUES (?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                 {id, kind, firm ? QVariant(firm) : QVariant(), people ? QVariant(people) : QVariant(),
                  iso(QDate(2006, 3, day)), s(number), summ, s(payer)});
    };
    payment(1, "11", 12, 100.0, 3, 1, 0, "ТОВ \"Явір\"");
    payment(2, "12", 14, 250.5, 3, 1, 0, "ТОВ \"Явір\"");
    payment(3, "13", 15, 400.0, 1, 0, 1, "Бондаренко Ірина Петрівна");
    // Payment 1 leads to invoice 9 while payment 2 has no invoice. The tax-invoice link editor is
    // checked with both: one fills its invoice fields, the other leaves them blank.
    run.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (1, 9)"));
    for (const char *name : {"QbPayment", "TsPayment"})
        if (DataView *v = run.view(name); v && v->isOpen())
            v->refresh();
}

// Gives null for a widget of another class, and the handlers use the result without testing it, so
// call it just for windows registered under "TNewPayment".
TNewPayment *asPayment(QWidget *w)
{
    return qobject_cast<TNewPayment *>(w);
}

// Reads the first value of a query from the session's database, so a check made with it sees what
// was stored and not what an editor or a view still holds unsaved.
QVariant one(Run &run, const QString &sql, const QVariantList &params = {})
{
    return run.session->sql().QueryValue(sql, params);
}

} // namespace

// The tests script a chain of windows: handlers are registered in the order in which the windows
// take their turn, and then a menu action starts the chain. An editor that comes back after a list
// or a link editor needs a further handler under the same class name. The handlers capture locals
// of the test by reference, so the chain has to be over before the test function ends, which
// finished() confirms.
class PaymentEditorsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    // Runs before every test function and every data row, so the message lists and the confirm
    // answer start afresh and checks on the exact list of messages hold. The object is assigned in
    // place, which keeps its address valid for whoever was given it in initTestCase().
    void init() { m_answers = Answers(); }
    // The answers are a member of this test object, so the prompter has to let go of them before
    // the object is destroyed.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // "Зберегти" refuses a payment without a date, a payer or an amount:
    // the error box, the editor open with its input, nothing stored.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("payer");
        QTest::addColumn<QString>("summ");
        // Each row spoils exactly one requirement and fills in the others, so a refusal can be
        // traced to that field. Both a typed zero and an empty amount count as missing. The payer
        // is tested for the firm kind and for the person kind, since a different field has to be
        // filled for each.
        QTest::newRow("amount 0") << today() << 3 << true << s("0");
        QTest::newRow("amount empty") << today() << 3 << true << QString();
        QTest::newRow("no date") << QString() << 3 << true << s("100");
        QTest::newRow("firm kind without firm") << today() << 3 << false << s("100");
        QTest::newRow("person kind without person") << today() << 1 << false << s("100");
    }
    void requiredFields()
    {
        QFETCH(QString, date);
        QFETCH(int, kind);
        QFETCH(bool, payer);
        QFETCH(QString, summ);
        Run run;
        QVERIFY(run.start());
        fillDocuments(run);
        TMain main(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        // A failed QCOMPARE inside the lambda returns from the lambda alone, not from the test
        // function. The flag is set after the last comparison, so the check below proves that the
        // handler got that far.
        bool checked = false;
        driver.on(s("TNewPayment"), [&](QWidget *w) {
            TNewPayment *e = asPayment(w);
            QCOMPARE(w->windowTitle(), s("Створення нового платіжного доручення"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->input(s("PaymentDate"))));
            // The defaults of a new payment.
            QCOMPARE(e->input(s("PaymentDate"))->text(), today());
            QCOMPARE(e->typeUser()->currentText(), s("Юридична особа"));
            // The button ids are the values stored in ID_TypePayment: paymentWithLink() clicks
            // button 2 and finds 2 in the table. A new payment starts with 0.
            QCOMPARE(e->forms()->checkedId(), 0);
            QCOMPARE(e->forms()->checkedButton()->text(), s("оплата з р/р"));
            retype(e->input(s("PaymentDate")), date);
            chooseKind(e->typeUser(), kind);
            // Sets the payer through the editing logic instead of the list windows, so this chain
            // needs no handlers for the lists.
            if (payer) {
                e->editing().takeFirm(1);
                e->editing().takePeople(1);
            }
            retype(e->input(s("Summ")), summ);
            // The number is not a required field; "17" serves as a mark that must still be there
            // after the refusal, to show that the input was kept.
            e->input(s("Number"))->setText(s("17"));
            e->saveButton()->click();
            // Compares the whole list, so there must be exactly one error box, and its text is the
            // same whichever field is missing.
            QCOMPARE(answers.texts(Prompter::Kind::Error),
                     QStringList{s("Перед тим, як зберегти необхідно заповнити поле \"Дата\", \"Платник\", \"Сума\" !")});
            QVERIFY(w->isVisible());
            QCOMPARE(e->input(s("Number"))->text(), s("17"));
            QCOMPARE(e->input(s("Summ"))->text(), summ);
            checked = true;
            e->cancelButton()->click();
        });
        main.newAction(TMain::Payments)->trigger();
        QVERIFY(driver.finished());
        QVERIFY(checked);
        // Cancel has to discard the inserted record as well as close the window: no row in the
        // table, and the shared view back in Browse, ready for the next editor.
        QCOMPARE(run.count(s("Payment")), 0);
        QCOMPARE(run.view("QbPayment")->state(), DataView::State::Browse);
    }

    // A payment made as a clerk would: the payer firm from the list with
    // the bank of its first account, a new MFO typed with its bank's name,
    // an invoice linked by a number that two invoices share (the first is
    // taken), the invoice then part-paid with its due date, and released
    // again when the link goes.
    void paymentWithLink()
    {
        Run run;
        QVERIFY(run.start());
        fillDocuments(run);
        TMain main(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        // A fixed date instead of today's, so that the due date can be told apart from one counted
        // from the current day. With the 30 days of Termin, 10.03.2006 gives 09.04.2006.
        const QDate paid(2006, 3, 10);
        driver.on(s("TNewPayment"), [&](QWidget *w) {
            TNewPayment *e = asPayment(w);
            QCOMPARE(e->payerButton()->text(), s("Список платників"));
            QCOMPARE(e->bankButton()->text(), s("Список банків"));
            QCOMPARE(e->eventsButton()->text(), s("Перелік змін запису"));
            // The heading "Дата" comes twice, first for the invoice and then for the agreement, so
            // the check depends on the column order. The cell checks further down use the same
            // positions, 1 for the invoice number and 3 for the agreement.
            QStringList headers;
            for (int c = 0; c < e->grid()->model()->columnCount(); ++c)
                headers << e->grid()->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(headers, (QStringList{s("Код"), s("Рахунок №"), s("Дата"), s("Угода №"), s("Дата"),
                                           s("Замовник"), s("Сума")}));
            QCOMPARE(e->linkMenu()->actions().size(), 3);
            QTest::keyClick(w, Qt::Key_F1);
            QCOMPARE(answers.helpTopics, QStringList{s("Payment")});
            retype(e->input(s("PaymentDate")), paid.toString(s("dd.MM.yyyy")));
            e->payerButton()->click();
        });
        driver.on(s("TListFirm"), [](QWidget *w) { chooseRow(asList(w), "ID_Firm", 1); });
        driver.on(s("TNewPayment"), [&](QWidget *w) {
            TNewPayment *e = asPayment(w);
            QCOMPARE(e->input(s("Firm_Name"))->text(), s("ТОВ \"Явір\""));
            // The first account as the firm's accounts are ordered: by bank.
            QCOMPARE(e->input(s("ID_Bank"))->text(), s("300335"));
            QCOMPARE(e->input(s("ID_BankScore"))->text(), s("26001000000001"));
            QCOMPARE(e->bankName()->text(), s("Райффайзен Банк Аваль"));
            e->bankButton()->click();
        });
        driver.on(s("TListBank"), [](QWidget *w) { chooseRow(asList(w), "ID_Bank", 300528); });
        driver.on(s("TNewPayment"), [&](QWidget *w) {
            TNewPayment *e = asPayment(w);
            // Picking a bank from the list replaces the MFO and the name but not the account. The
            // account of the firm's first bank stays, and the stored row at the end has 399999
            // beside 26001000000001.
            QCOMPARE(e->input(s("ID_Bank"))->text(), s("300528"));
            QCOMPARE(e->bankName()->text(), s("ОТП Банк"));
            // Typing an MFO shows its bank, or nothing for a new one.
            retype(e->input(s("ID_Bank")), s("300335"));
            QCOMPARE(e->bankName()->text(), s("Райффайзен Банк Аваль"));
            // No bank has this MFO yet, so the name goes blank. The new name must be typed after
            // the MFO, because typing an MFO rewrites the name field. The pair of unknown MFO and
            // typed name is what makes the save add a bank.
            retype(e->input(s("ID_Bank")), s("399999"));
            QCOMPARE(e->bankName()->text(), QString());
            retype(e->bankName(), s("Банк Новий"));
            retype(e->input(s("Summ")), s("600"));
            e->input(s("Number"))->setText(s("45"));
            e->note()->setPlainText(s("за рахунком"));
            e->forms()->button(2)->click();
            e->createLinkAction()->trigger(); // saves the payment first
        });
        driver.on(s("TNewPaymentLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewPaymentLnk *>(w);
            QCOMPARE(w->windowTitle(), s("Створення нового зв`язку з угодами"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(l->invoice()));
            // The payment is already stored while the link editor is open, so the link has a
            // payment key to refer to. The same holds for the tax invoice and its links.
            QVERIFY(run.count(s("Payment")) == 1);
            l->saveButton()->click();
            QCOMPARE(answers.texts(Prompter::Kind::Error),
                     QStringList{s("Перед тим, як зберегти необхідно заповнити поле \"Угода\" !")});
            QVERIFY(w->isVisible());
            // Typing the shared number selects invoice 5 in the combo box, the lower of the keys 5
            // and 7, without a choice from the list.
            l->scoreNumber()->setFocus();
            typeText(l->scoreNumber(), s("101-7-1"));
            QCOMPARE(l->invoice()->currentData().toInt(), 5);
            l->saveButton()->click();
        });
        driver.on(s("TNewPayment"), [&](QWidget *w) {
            TNewPayment *e = asPayment(w);
            QCOMPARE(e->grid()->model()->rowCount(), 1);
            QCOMPARE(e->grid()->model()->index(0, 1).data().toString(), s("101-7-1"));
            QCOMPARE(e->grid()->model()->index(0, 3).data().toString(), s("У-5"));
            QVERIFY(!e->header(s("ID_Payment"))->text().isEmpty());
            e->saveButton()->click();
        });
        main.newAction(TMain::Payments)->trigger();
        QVERIFY(driver.finished());
        // The one error is the refused link without an invoice; the save with the unknown MFO
        // raised none.
        QCOMPARE(answers.texts(Prompter::Kind::Error).size(), 1);
        QCOMPARE(run.count(s("Payment")), 1);
        QCOMPARE(one(run, s("SELECT Name FROM Bank WHERE ID_Bank = 399999")).toString(), s("Банк Новий"));
        // Joins six columns into one string so that a single comparison covers them. A NULL in one
        // of them would make the whole result NULL and the comparison fail.
        QCOMPARE(one(run, s("SELECT ID_Bank || '/' || ID_BankScore || '/' || Summ || '/' || Number || '/' || "
                            "ID_TypePayment || '/' || Firm_Name FROM Payment"))
                     .toString(),
                 s("399999/26001000000001/600.0/45/2/ТОВ \"Явір\""));
        QCOMPARE(one(run, s("SELECT ID_Score FROM PaymentLnk")).toInt(), 5);
        // 600 pays the 400 of invoice 5 in full; its works are due 30 days on.
        QCOMPARE(one(run, s("SELECT Payment_Sum FROM Score WHERE ID_Score = 5")).toDouble(), 400.0);
        QCOMPARE(one(run, s("SELECT fPay FROM Score WHERE ID_Score = 5")).toInt(), 1);
        QCOMPARE(one(run, s("SELECT Termin_Date FROM Score WHERE ID_Score = 5")).toDateTime().date(), paid.addDays(30));
        // Invoice 7 has the same number and must stay untouched, which shows that the payment is
        // booked by key.
        QCOMPARE(one(run, s("SELECT COUNT(*) FROM Score WHERE ID_Score <> 5 AND Payment_Sum IS NOT NULL")).toInt(), 0);

        // Deleting the link asks with the agreement, then releases the
        // invoice; it stays marked paid.
        DataView *payments = run.view("QbPayment");
        // A second chain with its own driver, since the first has played all its steps. It opens
        // the stored payment for a change.
        Driver again;
        again.on(s("TNewPayment"), [&](QWidget *w) {
            TNewPayment *e = asPayment(w);
            QCOMPARE(w->windowTitle(), s("Зміна існуючої платіжного доручення"));
            QCOMPARE(e->bankName()->text(), s("Банк Новий"));
            e->changeLinkAction()->trigger();
        });
        again.on(s("TNewPaymentLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewPaymentLnk *>(w);
            QCOMPARE(w->windowTitle(), s("Зміна існуючого зв`язку з угодами"));
            QCOMPARE(l->invoice()->currentData().toInt(), 5);
            QCOMPARE(l->scoreNumber()->text(), s("101-7-1"));
            // Another invoice picked, then given up: the link stays.
            l->invoice()->setCurrentIndex(l->invoice()->findData(qlonglong(9)));
            // setCurrentIndex() does not send activated(), which QComboBox keeps for a choice by
            // the user, so the test sends it by hand. Without it the number field would have no
            // such signal to follow.
            emit l->invoice()->activated(l->invoice()->currentIndex());
            QCOMPARE(l->scoreNumber()->text(), s("101-9-1"));
            l->cancelButton()->click();
        });
        again.on(s("TNewPayment"), [&](QWidget *w) {
            TNewPayment *e = asPayment(w);
            QCOMPARE(one(run, s("SELECT ID_Score FROM PaymentLnk")).toInt(), 5);
            // The same command is tried with both answers: after a no the row is still in the
            // grid, after a yes it is gone. The question names the agreement and its date, "У-5
            // 05.03.2006", not the invoice number.
            answers.confirm = false;
            e->deleteLinkAction()->trigger();
            QCOMPARE(e->grid()->model()->rowCount(), 1);
            answers.confirm = true;
            e->deleteLinkAction()->trigger();
            QCOMPARE(answers.texts(Prompter::Kind::Confirmation).last(),
                     s("Ви впевнені, що бажаєте видалити зв`язок з угодами - № У-5 05.03.2006 ?"));
            QCOMPARE(e->grid()->model()->rowCount(), 0);
            e->changeLinkAction()->trigger(); // nothing without links
            e->cancelButton()->click();
        });
        // The change command works on the current row of the view, so the payment has to be
        // located before the command is triggered.
        QVERIFY(payments->locate(s("Number"), s("45")));
        main.changeAction(TMain::Payments)->trigger();
        QVERIFY(again.finished());
        // The editor was closed with Cancel, yet the link is gone: deleting it takes effect at
        // once and does not wait for the payment to be saved.
        QCOMPARE(one(run, s("SELECT COUNT(*) FROM PaymentLnk")).toInt(), 0);
        QVERIFY(one(run, s("SELECT Payment_Sum FROM Score WHERE ID_Score = 5")).isNull());
        QVERIFY(one(run, s("SELECT Termin_Date FROM Score WHERE ID_Score = 5")).isNull());
        QCOMPARE(one(run, s("SELECT fPay FROM Score WHERE ID_Score = 5")).toInt(), 1);
    }

    // "Платіжне доручення" of the invoice list: the payment for the
    // invoice's total, linked, the editor open on it; a person customer
    // leaves the bank empty, a firm's gives the invoice's account.
    void paymentFromInvoice_data()
    {
        QTest::addColumn<int>("invoice");
        QTest::addColumn<QString>("bank");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("payer");
        // Invoice 5 has no account, so bank and account stay empty. Invoice 7 names account 1, at
        // bank 300528, whereas the firm's first account by bank is at 300335; the expected value
        // therefore shows that the account comes from the invoice and not from the firm.
        QTest::newRow("person") << 5 << QString() << QString() << s("Бондаренко І.П.");
        QTest::newRow("firm, the invoice's account") << 7 << s("300528") << s("26002000000002") << s("ТОВ \"Явір\"");
    }
    void paymentFromInvoice()
    {
        QFETCH(int, invoice);
        QFETCH(QString, bank);
        QFETCH(QString, account);
        QFETCH(QString, payer);
        Run run;
        QVERIFY(run.start());
        fillDocuments(run);
        TMain main(*run.session);
        // Makes the invoice current, as the command takes the current row of the list. Its number
        // is read before the command runs, for the comparison with the question.
        QVERIFY(run.view("QbScore")->locate(s("ID_Score"), invoice));
        const QString num = run.view("QbScore")->value(s("Score_Num")).toString();
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewPayment"), [&](QWidget *w) {
            TNewPayment *e = asPayment(w);
            // The title is that of a change, not of a new payment: payment and link are already
            // stored when the editor opens. The payer's name is the one written on the invoice, so
            // the person appears in the short form.
            QCOMPARE(w->windowTitle(), s("Зміна існуючої платіжного доручення"));
            QCOMPARE(e->input(s("ID_Bank"))->text(), bank);
            QCOMPARE(e->input(s("ID_BankScore"))->text(), account);
            QCOMPARE(e->input(s("Firm_Name"))->text(), payer);
            QCOMPARE(e->grid()->model()->rowCount(), 1);
            e->input(s("Number"))->setText(s("77"));
            // Ctrl+Enter stands in for the save button; the number 77 found in the table
            // afterwards proves the save.
            QTest::keyClick(e->input(s("Number")), Qt::Key_Return, Qt::ControlModifier);
        });
        main.paymentFromInvoiceAction()->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(answers.texts(Prompter::Kind::Confirmation),
                 QStringList{s("Ви впевнені, що бажаєте створити платіжне доручення для рахунку номер ") + num
                             + s(" ?")});
        QCOMPARE(one(run, s("SELECT Number FROM Payment")).toString(), s("77"));
        QCOMPARE(one(run, s("SELECT ID_Score FROM PaymentLnk")).toInt(), invoice);
        // The payment was made for the invoice's full total, so the invoice counts as paid and its
        // paid sum equals Sum_Full: 400 for invoice 5 and 1000 for invoice 7.
        QCOMPARE(one(run, s("SELECT fPay FROM Score WHERE ID_Score = ?"), {invoice}).toInt(), 1);
        QCOMPARE(one(run, s("SELECT Payment_Sum FROM Score WHERE ID_Score = ?"), {invoice}),
                 one(run, s("SELECT Sum_Full FROM Score WHERE ID_Score = ?"), {invoice}));
    }
    // The first tax invoice of the table, made as a clerk would: number "1",
    // executor and drawer from the current invoice, the customer from the
    // firm list, two payments of 100.00 and 250.50 linked for a total of
    // 350.50, which stays after the second link goes until the next link
    // save.
    void firstTaxBlank()
    {
        Run run;
        QVERIFY(run.start());
        fillDocuments(run);
        fillPayments(run);
        TMain main(*run.session);
        Answers &answers = m_answers;
        // Reads the total as the editor shows it, with two decimals, hence "350.50" here and 350.5
        // in the stored row.
        const auto total = [](QWidget *w) { return static_cast<TNewTaxBlank *>(w)->input(s("Summ"))->text(); };
        const auto addLink = [&run](QWidget *w) {
            auto *e = static_cast<TNewTaxBlank *>(w);
            e->createLinkAction()->trigger();
        };
        Driver driver;
        driver.on(s("TNewTaxBlank"), [&](QWidget *w) {
            auto *e = static_cast<TNewTaxBlank *>(w);
            QCOMPARE(w->windowTitle(), s("Створення нової податкової накладної"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->input(s("DatePrint"))));
            QCOMPARE(e->input(s("DatePrint"))->text(), today());
            // The table has no tax invoices yet, so numbering starts at "1". Executor and drawer
            // do not depend on which invoice is current, because all three carry firm 1 and person
            // 1.
            QCOMPARE(e->input(s("Number"))->text(), s("1"));
            QCOMPARE(e->executor()->currentText(), s("ТОВ \"Явір\""));
            QCOMPARE(e->drawer()->currentText(), s("Бондаренко Ірина Петрівна"));
            QCOMPARE(e->executorButton()->text(), s("База юридичних осіб"));
            QCOMPARE(e->customerButton()->text(), s("Список замовників"));
            QCOMPARE(e->eventsButton()->text(), s("Перелік змін запису"));
            QStringList headers;
            // Puts the headings of both grids into one list: five columns of the payments, then
            // seven of the invoices.
            for (QTableView *grid : {e->grid(), e->invoiceGrid()})
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    headers << grid->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(headers, (QStringList{s("Код"), s("Дата"), s("Номер"), s("Платник"), s("Сума"), s("Код"),
                                           s("Рахунок №"), s("Дата"), s("Угода №"), s("Дата"), s("Замовник"),
                                           s("Сума")}));
            QTest::keyClick(w, Qt::Key_F1);
            QCOMPARE(answers.helpTopics, QStringList{s("TaxBlank")});
            // Without a number nothing is saved, a link neither.
            retype(e->input(s("Number")), QString());
            // Creating a link saves the tax invoice first, so the missing number stops both: the
            // error appears, the editor stays and the table is still empty.
            e->createLinkAction()->trigger();
            QCOMPARE(answers.texts(Prompter::Kind::Error),
                     QStringList{s("Перед тим, як зберегти необхідно заповнити поле \"Дата\" та \"Номер\" !")});
            QVERIFY(w->isVisible());
            QCOMPARE(run.count(s("TaxBlank")), 0);
            retype(e->input(s("Number")), s("1"));
            // The kind is set before the button is pressed, because the button is expected to open
            // the list of firms.
            chooseKind(e->typeUser(), 3);
            e->customerButton()->click();
        });
        driver.on(s("TListFirm"), [](QWidget *w) { chooseRow(asList(w), "ID_Firm", 1); });
        driver.on(s("TNewTaxBlank"), [&](QWidget *w) {
            QCOMPARE(static_cast<TNewTaxBlank *>(w)->input(s("Cust_Name"))->text(), s("ТОВ \"Явір\""));
            addLink(w);
        });
        driver.on(s("TNewTaxBlankLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewTaxBlankLnk *>(w);
            QCOMPARE(w->windowTitle(), s("Створення нового зв`язку з платіжним дорученням"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(l->payment()));
            QCOMPARE(run.count(s("TaxBlank")), 1);
            // The payments of the customer firm, by date.
            QCOMPARE(l->payment()->count(), 3);
            QVERIFY(l->payment()->itemText(1).startsWith(s("12.03.2006 11 100.00")));
            QCOMPARE(l->dateExecution()->text(), today());
            l->dateExecution()->clear();
            l->saveButton()->click();
            QCOMPARE(answers.texts(Prompter::Kind::Error).last(),
                     s("Перед тим, як зберегти необхідно заповнити поле \"Платіжне доручення\" та \"Дата виконання\" !"));
            l->payment()->setCurrentIndex(1);
            emit l->payment()->activated(1);
            // The first invoice the payment paid.
            QCOMPARE(l->invoiceText(0)->text(), s("1"));
            QCOMPARE(l->invoiceText(2)->text(), s("101-9-1"));
            // This is the total of invoice 9, not the 100.00 of the payment that is being linked.
            QCOMPARE(l->invoiceText(3)->text(), s("250.00"));
            l->dateExecution()->setText(s("20.03.2006"));
            l->saveButton()->click();
        });
        driver.on(s("TNewTaxBlank"), [&](QWidget *w) {
            QCOMPARE(total(w), s("100.00"));
            auto *e = static_cast<TNewTaxBlank *>(w);
            QCOMPARE(e->invoiceGrid()->model()->rowCount(), 1);
            addLink(w);
        });
        driver.on(s("TNewTaxBlankLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewTaxBlankLnk *>(w);
            l->payment()->setCurrentIndex(2);
            emit l->payment()->activated(2);
            QCOMPARE(l->invoiceText(2)->text(), QString()); // it paid no invoice
            l->saveButton()->click();
        });
        driver.on(s("TNewTaxBlank"), [&](QWidget *w) {
            auto *e = static_cast<TNewTaxBlank *>(w);
            // 100.00 and 250.50 make 350.50; the total was recalculated when the second link was
            // saved.
            QCOMPARE(total(w), s("350.50"));
            QCOMPARE(e->grid()->model()->rowCount(), 2);
            QCOMPARE(e->grid()->model()->index(1, 2).data().toString(), s("12"));
            // Deletion works on the current row of the grid, so the second row, payment 12, is
            // selected first.
            e->grid()->setCurrentIndex(e->grid()->model()->index(1, 0));
            e->deleteLinkAction()->trigger();
            QCOMPARE(answers.texts(Prompter::Kind::Confirmation).last(),
                     s("Ви впевнені, що бажаєте видалити зв`язок з платіжним дорученням - № 12 14.03.2006 ?"));
            QCOMPARE(e->grid()->model()->rowCount(), 1);
            // The remaining payment alone would give 100.00, but deleting a link does not
            // recalculate the total, and the save below stores 350.5 as it stands.
            QCOMPARE(total(w), s("350.50"));
            e->saveButton()->click();
        });
        main.newAction(TMain::TaxBlanks)->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(one(run, s("SELECT Number || '/' || Summ || '/' || Reg_Firm || '/' || Reg_People || '/' || "
                            "Cust_TypeUser || '/' || Cust_Firm || '/' || Cust_Name FROM TaxBlank"))
                     .toString(),
                 s("1/350.5/1/1/3/1/ТОВ \"Явір\""));
        QCOMPARE(one(run, s("SELECT ID_Payment FROM TaxBlankLnk")).toInt(), 1);
        QCOMPARE(one(run, s("SELECT DateExecution FROM TaxBlankLnk")).toDateTime().date(), QDate(2006, 3, 20));
        // Deleting a link leaves the payment itself in place.
        QCOMPARE(run.count(s("Payment")), 3);
    }

    // "Податкова накладна" of the payment list: the tax invoice for the
    // payment with the number after the last one, linked, the editor open.
    void taxBlankFromPayment_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("next");
        QTest::addColumn<int>("payment");
        // The number before the slash goes up by one and the rest is kept: "41/7" gives "42/7".
        // The rows also differ in the payer, payment 2 being the firm's and payment 3 the
        // person's.
        QTest::newRow("41") << s("41") << s("42") << 2;
        QTest::newRow("41/7") << s("41/7") << s("42/7") << 3;
    }
    void taxBlankFromPayment()
    {
        QFETCH(QString, last);
        QFETCH(QString, next);
        QFETCH(int, payment);
        Run run;
        QVERIFY(run.start());
        fillDocuments(run);
        fillPayments(run);
        run.exec(s("INSERT INTO TaxBlank (ID_TaxBlank, DatePrint, Number, Reg_Firm, Reg_People, Summ) "
                   "VALUES (5, ?, ?, 1, 1, 10)"),
                 {iso(QDate(2006, 3, 1)), last});
        // The earlier tax invoice was inserted past the view, so the view is reread to know the
        // last number.
        run.view("QbTaxBlank")->refresh();
        TMain main(*run.session);
        DataView *payments = run.view("QbPayment");
        QVERIFY(payments->locate(s("ID_Payment"), payment));
        // Number and amount are taken before the command runs. The amount is the display text,
        // "250.50" for payment 2, because it is compared with the text of the editor's field.
        const QString number = payments->value(s("Number")).toString();
        const QString summ = payments->displayText(s("Summ"));
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewTaxBlank"), [&](QWidget *w) {
            auto *e = static_cast<TNewTaxBlank *>(w);
            // As with a payment made from an invoice, the record and its link are stored before
            // the editor opens, so the title speaks of a change and the grid already has one row.
            QCOMPARE(w->windowTitle(), s("Зміна існуючої податкової накладної"));
            QCOMPARE(e->input(s("Number"))->text(), next);
            QCOMPARE(e->input(s("Summ"))->text(), summ);
            QCOMPARE(e->input(s("Cust_Name"))->text(), payments->value(s("Firm_Name")).toString());
            QCOMPARE(e->grid()->model()->rowCount(), 1);
            QTest::keyClick(e->input(s("Number")), Qt::Key_Return, Qt::ControlModifier);
        });
        main.taxBlankFromPaymentAction()->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(answers.texts(Prompter::Kind::Confirmation),
                 QStringList{s("Ви впевнені, що бажаєте створити податкову накладну для платіжного доручення номер ")
                             + number + s(" ?")});
        // Key 5 belongs to the tax invoice inserted above, so leaving it out selects the new one.
        QCOMPARE(one(run, s("SELECT Number FROM TaxBlank WHERE ID_TaxBlank <> 5")).toString(), next);
        QCOMPARE(one(run, s("SELECT ID_Payment FROM TaxBlankLnk")).toInt(), payment);
        QCOMPARE(answers.texts(Prompter::Kind::Error), QStringList());
    }
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// after it because the test class is declared in this source file and not in a header.
QTEST_MAIN(PaymentEditorsTest)
#include "tst_paymenteditors.moc"
