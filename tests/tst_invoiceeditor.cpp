// The invoice editor driven through its widgets on a fresh embedded
// database, opened by the main window's commands: a whole invoice made as a
// clerk makes it and changed again, the checks of the save, the entry
// number, the parties of a chosen firm, the title-bar close, the first
// service saving a new invoice, the service filter and the line checks, the
// VAT conversions, the customer looked up while typing, the suggestion list,
// the representative and account stored only when complete, the defaults of
// the plots, a plot of the cadastre, the duplicate cadastral number, and a
// server refusing the save.

#include "TerritoryFixture.h"

#include "app/AuditLog.h"
#include "documents/EdScore.h"
#include "documents/EdScoreLnk.h"
#include "documents/EdScoreObj.h"
#include "documents/SuggestionList.h"
#include "main/FMain.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

using namespace Reference;

namespace {

// The cast is unchecked, so it holds only for a window the driver matched under the class name
// TNewScore. Called on another widget it would compile and give a wrong pointer.
TNewScore *asScore(QWidget *w)
{
    return static_cast<TNewScore *>(w);
}

// Chooses the item of a key in a drop-down as the user would.
void pick(KeyCombo *combo, const QVariant &key)
{
    // The position is looked up after the reload, because a reload may change which rows the
    // drop-down holds and where they stand.
    combo->reload();
    // A null key looks for the item with empty data, which is how a test empties a field. Other
    // keys are widened to a 64-bit integer, so the int keys of Office can be passed as they are.
    const int at = key.isNull() ? combo->findData(QVariant()) : combo->findData(QVariant(key.toLongLong()));
    // A failed check here returns from this helper only, not from the test that called it: the
    // failure is recorded and the caller goes on with the old choice.
    QVERIFY2(at >= 0, qPrintable(key.toString()));
    combo->setCurrentIndex(at);
    // Qt emits activated only when a user chooses an item, not for setCurrentIndex. It is emitted
    // by hand so that code listening for the user's choice runs as well.
    emit combo->activated(at);
}

// Replaces what the field holds: the old text is selected first, so the first typed character
// overwrites it. To add to the text instead, call typeText alone, as the suggestion test does when
// it types on after "тов".
void typeInto(QLineEdit *input, const QString &text)
{
    // The field gets the focus before the keys, so that leaving the previous field and its
    // editing-finished handling happen as they would for a user.
    input->setFocus();
    input->selectAll();
    typeText(input, text);
}

// The mouse moved over a widget, as the window system tells it.
void moveMouse(QWidget *over)
{
    // The position is the middle of the widget in its own coordinates. The event carries it a
    // second time in screen coordinates, because a handler may look at either one.
    const QPointF at = QRectF(over->rect()).center();
    QMouseEvent move(QEvent::MouseMove, at, over->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and passes through the event filters, so the effect can be
    // checked on the next line. The real cursor does not move.
    QApplication::sendEvent(over, &move);
}

// Lists the texts a user can choose from. Items with null data are left out, so the blank entry of
// a drop-down does not count as a choice, and a list holding nothing else compares equal to an
// empty one.
QStringList items(QComboBox *combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemData(i).isNull())
            out << combo->itemText(i);
    return out;
}

// The office of the tests: a subdivision, the administrator and registrar
// with their people and accounts, customers, a price list, the cadastre.
struct Office {
    // Fills the database with SQL and refreshes the views at the end. The order matters: each
    // row's key is read back right after its insert, and later rows refer to those keys, so a firm
    // must exist before its employment, its account and the invoice that names it.
    explicit Office(Run &r) : run(r)
    {
        run.exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) VALUES (3, 'Відділ землеустрою')"));
        run.exec(s("INSERT INTO TypeWorking (ID_TypeWorking, Name, Name3) VALUES (1, 'Директор', 'Директора')"));
        run.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300001, 'Перший банк'), (300465, 'Ощадбанк')"));
        admin = firm("Районна адміністрація", "Адміністрація", nullptr);
        adminHead = person("Голова Адміністрації", nullptr);
        employ(admin, adminHead);
        adminAccount = account(admin, "26001", 300001);
        registrar = firm("Реєстраційна служба", "Реєстратор", nullptr);
        run.exec(s("UPDATE Firm SET ID_Region = 7 WHERE ID_Firm = ?"), {registrar});
        registrarHead = person("Реєстратор Олена", nullptr);
        employ(registrar, registrarHead);
        // This firm gets neither an employment nor an account. Choosing it as administrator must
        // therefore blank both of those fields, which invoiceTabButtons checks.
        empty = firm("Порожня фірма", "Порожня", nullptr);
        yavir = firm("ТОВ Явір", "Явір", "12345678");
        director = person("Коваль Петро Іванович", "2222222222");
        employ(yavir, director);
        yavirAccount = account(yavir, "26004567", 300465);
        // Codes of 8 and 10 characters are looked up as they are typed: no
        // code here starts with another one.
        berest = firm("ПП Берест", "Берест", "2345678901");
        // The nine-character code belongs to a real firm, so an empty result for it in
        // customerCodeLookups shows that nine characters start no lookup, not that the firm is
        // missing. The name also gives the prefix "тов" a second match beside "ТОВ Явір".
        firm("ТОВ Дев'ять", "Дев'ять", "987654321");
        petrenko = person("Петренко Іван Петрович", "3012345678");

        run.exec(s("INSERT INTO PriceList (Name) VALUES ('Збірник 2006')"));
        priceList = key(run, "SELECT MAX(ID_PriceList) FROM PriceList");
        // Prices go in pairs 100 apart: 5, 7, 8 and 20 are taxed, and 105, 107, 108 and 120 are
        // where their untaxed partners are expected. 120 breaks the pattern on purpose of the
        // conversion test: it is itself taxed and no 220 exists. Price 9 costs 0, for the rule
        // that such a service keeps the price already in the line.
        const struct {
            int price, tax, pay;
            double cena;
            const char *name;
        } prices[] = {{5, 0, 1, 10, "Зйомка"},       {7, 0, 1, 12.5, "Винесення меж"}, {8, 0, 3, 20, "Межі для фірм"},
                      {20, 0, 1, 4, "Довідка"},      {105, 1, 1, 10, "Зйомка без ПДВ"}, {107, 1, 1, 12.5, "Межі без ПДВ"},
                      {108, 1, 3, 20, "Фірмам без ПДВ"}, {120, 0, 1, 5, "Копія"},        {9, 0, 1, 0, "Безплатно"}};
        // ID_Price is set here instead of being left to the database, because the tests name
        // services by it and the drop-down shows it padded to three digits, as in "005 Зйомка".
        for (const auto &p : prices)
            run.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Unit, Cena, ID_TypeTax, ID_TypePay) "
                       "VALUES (?, ?, ?, 'шт', ?, ?, ?)"),
                     {p.price, priceList, s(p.name), p.cena, p.tax, p.pay});

        // The cadastre: a plot of a community (owner kind 12) with three
        // polygons of five points, and a private one.
        run.exec(s("INSERT INTO Object (IKN, Address, Area) VALUES ('3522080401:01:001:0007', 'с. Нове, вул. Лісова, 7', 2500)"));
        object = key(run, "SELECT MAX(ID_Object) FROM Object");
        run.exec(s("INSERT INTO UserRec (ID_Object, ID_TypeOwner, ID_Type, NameUser) VALUES (?, 12, 1, 'Громада села')"),
                 {object});
        // Three polygons of five points make 15 rows in Point, while the plot window is expected
        // to show 12, one less for each polygon. Changing either loop limit changes that expected
        // number.
        for (int polygon = 0; polygon < 3; ++polygon) {
            run.exec(s("INSERT INTO Polygon (ID_Object) VALUES (?)"), {object});
            const int p = key(run, "SELECT MAX(ID_Polygon) FROM Polygon");
            for (int point = 0; point < 5; ++point)
                run.exec(s("INSERT INTO Point (ID_Polygon) VALUES (?)"), {p});
        }
        run.exec(s("INSERT INTO Object (IKN, Address, Area) VALUES ('1122334455:01:001:0001', 'м. Біла Церква', 600)"));
        const int other = key(run, "SELECT MAX(ID_Object) FROM Object");
        run.exec(s("INSERT INTO UserRec (ID_Object, ID_TypeOwner, ID_Type, NameUser) VALUES (?, 1, 1, 'Приватний')"),
                 {other});

        // The last invoice: the parties a new one copies.
        run.exec(s("INSERT INTO Score (Score_Num, Score_Date, Barcode, Number, Admin_Firm, Admin_People, "
                   "Admin_BankScore, Reg_Firm, Reg_People, ID_ScoreStamp, Cust_TypeUser, Cust_Firm, Cust_Name, Termin) "
                   "VALUES ('101/1/3', ?, '3500317000000001', 1, ?, ?, ?, ?, ?, 3, 3, ?, 'ПП Берест', 10)"),
                 {QDate(2006, 3, 1).startOfDay(), admin, adminHead, adminAccount, registrar, registrarHead, berest});
        // A new invoice is expected to take the next key, so its number is checked as
        // 101/(lastInvoice + 1)/3. Its barcode is expected to follow the one above, ending in 2
        // after 1.
        lastInvoice = key(run, "SELECT MAX(ID_Score) FROM Score");
        refresh();
    }
    // Adds a firm and returns its key. A null code is stored as SQL NULL, not as an empty string.
    // The address is the name followed by ", адреса", so a test can tell from the text alone whose
    // address was copied into a field.
    int firm(const char *name, const char *small, const char *code)
    {
        run.exec(s("INSERT INTO Firm (Name_Who, Name_Small, ID_Code, Address) VALUES (?, ?, ?, ?)"),
                 {s(name), s(small), code ? QVariant(s(code)) : QVariant(), s(name) + s(", адреса")});
        // The highest key is the new row only because keys rise and nothing else inserts in
        // between. The same holds for the other helpers that read back MAX.
        return key(run, "SELECT MAX(ID_Firm) FROM Firm");
    }
    // Works like firm(): a null tax code becomes NULL and the address is made from the name. The
    // person belongs to no firm until employ() links the two.
    int person(const char *family, const char *taxcode)
    {
        run.exec(s("INSERT INTO People (Family, Taxcode, Address) VALUES (?, ?, ?)"),
                 {s(family), taxcode ? QVariant(s(taxcode)) : QVariant(), s(family) + s(", адреса")});
        return key(run, "SELECT MAX(ID_People) FROM People");
    }
    // Each employment uses position 1, the "Директор" row inserted at the start of the
    // constructor. That is the text the editor shows as the representative's position.
    void employ(int f, int p)
    {
        run.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, ?, 1)"), {f, p});
    }
    // The bank code doubles as the key of Bank, so it must be one of the two inserted banks for
    // the editor to find a name: 300465 gives "Ощадбанк".
    int account(int f, const char *number, int mfo)
    {
        run.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, ?, ?)"), {f, mfo, s(number)});
        return key(run, "SELECT MAX(ID_BankScore) FROM BankScore");
    }
    // An invoice of its own, current in the list.
    int invoice(const QList<QPair<int, double>> &lines = {}, int kind = 3)
    {
        // A kind above 2 makes the customer the firm yavir with its director; a lower one leaves
        // Cust_Firm null and puts petrenko in Cust_People. Cust_Name is the same text in both
        // cases. The barcode ends in 10 plus the number of lines, so three lines give
        // 3500317000000013.
        run.exec(s("INSERT INTO Score (Score_Num, Score_Date, Barcode, Number, Admin_Firm, Reg_Firm, ID_ScoreStamp, "
                   "Cust_TypeUser, Cust_Firm, Cust_People, Cust_Name, Note) "
                   "VALUES ('101/9/3', ?, ?, 9, ?, ?, 3, ?, ?, ?, 'ТОВ Явір', 'стара')"),
                 {QDate(2006, 3, 9).startOfDay(), s("35003170000000%1").arg(10 + lines.size()), admin, registrar, kind,
                  kind > 2 ? QVariant(yavir) : QVariant(), kind > 2 ? QVariant(director) : QVariant(petrenko)});
        const int score = key(run, "SELECT MAX(ID_Score) FROM Score");
        // Each pair is a price key and the price written into the line. Quantity 1, tax option 0
        // and payer option 1 are fixed, so a line that needs other options has to be made through
        // the window.
        for (const auto &line : lines)
            run.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, ID_TypePay, Kol, Cena) "
                       "VALUES (?, ?, ?, 0, 1, 1, ?)"),
                     {score, priceList, line.first, line.second});
        // The row was inserted by SQL, past the views, so the list has to be read again before it
        // can be positioned on the new invoice.
        refresh();
        DataView *list = run.view("QbScore");
        // The main window's change command opens the current row, so the list must stand on this
        // invoice. QVERIFY cannot be used in a function that returns a value, hence the abort:
        // going on would open some other invoice.
        if (!list->locate(s("ID_Score"), score))
            qFatal("no invoice");
        return score;
    }
    // Rereads the views these tests depend on. Call it after changing tables with SQL and before
    // opening a window, or the window may work from rows read earlier. A test that needs a further
    // view has to add its name here.
    void refresh()
    {
        for (const char *name : {"QbPeople", "QsPeople", "QbFirm", "QsFirm", "TbWorking", "TbBankScore", "QbBank",
                                 "QsBank", "QbPriceList", "TbPrice", "TiPrice", "TbScoreStamp", "TbTypeWorking", "QbScore",
                                 "TsScore", "TbScoreLnk", "TsScoreLnk", "TbScoreObj", "TsScoreObj"})
            run.view(name)->refresh();
    }
    // Asks the database, not a view, so a check made with it sees what was really stored and not a
    // row still being edited.
    QVariant one(const QString &sql, const QVariantList &params = {})
    {
        return run.session->sql().QueryValue(sql, params);
    }

    // Held by reference, so the Run must outlive the Office. The tests declare Run first, then
    // Office, then TMain, and C++ destroys them in the opposite order.
    Run &run;
    // Keys of the seeded rows, 0 until the constructor has filled them in.
    int admin = 0, adminHead = 0, adminAccount = 0, registrar = 0, registrarHead = 0, empty = 0;
    int yavir = 0, director = 0, yavirAccount = 0, berest = 0, petrenko = 0, priceList = 0, object = 0;
    // The invoice the constructor seeds. invoice() does not move it, so after that call it is no
    // longer the newest one.
    int lastInvoice = 0;
};

} // namespace

// Each test builds its own Run, Office and TMain, so no rows pass from one to the next. The steps
// are queued on a Driver under the class names of the windows, in the order the windows come up,
// and then a command of the main window is triggered. Windows open inside that call, so the steps
// run before it returns, and driver.finished() afterwards tells whether each expected window came.
// Leaving a step out or queuing one too many shifts the rest.
class InvoiceEditorTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    // Shared by the tests: it records the messages shown and the help topics asked for, and its
    // confirm flag is the answer given to questions.
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    // Qt Test calls this before each test function and each data row. The object is assigned to,
    // not replaced, because useTestStore was given this very object and goes on using it.
    void init() { m_answers = Answers(); }
    // The prompter is taken out before the test object, and m_answers with it, is destroyed.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // A new invoice as a clerk makes it: the customer typed and chosen from
    // the suggestions, a service from the price list (the invoice is stored
    // first), a plot from the cadastre, the save; then opened and changed.
    void newInvoiceStartToFinish()
    {
        // Four kinds of windows take part, nested in one another: the invoice opens the line
        // window, then the plot window, which in turn opens the cadastre list. The checks inside
        // the steps look at the fields, and those after the trigger look at the tables.
        Run run;
        QVERIFY(run.start());
        Office o(run);
        TMain main(*run.session);
        Answers &answers = m_answers;
        // Counted before anything is opened, so the later check is for exactly one more invoice
        // however many Office seeds.
        const int invoices = o.one(s("SELECT COUNT(*) FROM Score")).toInt();
        Driver driver;
        // The lambda captures by reference and runs later, during main.newAction(...)->trigger().
        // What it uses must therefore live until that call returns.
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            QCOMPARE(w->windowTitle(), ScoreTexts::CaptionNew);
            QCOMPARE(e->tabs()->currentIndex(), int(TNewScore::InvoiceTab));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->input(s("Score_Date"))));
            QCOMPARE(e->input(s("Score_Date"))->text(), QDate::currentDate().toString(s("dd.MM.yyyy")));
            // the parties of the last invoice, not its customer or numbers
            QCOMPARE(e->combo(s("Admin_Firm"))->key().toInt(), o.admin);
            // The drop-down shows the short name of the firm, not the full "Районна адміністрація"
            // stored beside it.
            QCOMPARE(e->combo(s("Admin_Firm"))->currentText(), s("Адміністрація"));
            QCOMPARE(e->combo(s("Admin_People"))->currentText(), s("Голова Адміністрації"));
            QCOMPARE(e->combo(s("ID_ScoreStamp"))->currentText(), s("Відділ землеустрою"));
            QCOMPARE(e->input(s("Termin"))->text(), s("10"));
            // The number contains the invoice's key, which does not exist before the first save,
            // so the field starts blank.
            QVERIFY(e->input(s("Score_Num"))->text().isEmpty());

            // The customer: a firm found by the start of its name.
            e->tabs()->setCurrentIndex(TNewScore::CustomerTab);
            // No customer kind has been chosen yet: a new invoice starts out with a firm as
            // customer, so the firm's panel shows from the beginning.
            QVERIFY(e->firmPanel()->isVisible());
            QLineEdit *name = e->input(s("CustName"));
            // Typed in small letters while the names begin with "ТОВ": the match ignores case, for
            // Cyrillic too. "ПП Берест" does not start this way and must not appear.
            typeInto(name, s("тов"));
            SuggestionList *list = e->suggestions();
            QCOMPARE(list->entries(), (QStringList{s("ТОВ Дев'ять"), s("ТОВ Явір")}));
            QVERIFY(list->isVisible());
            // The list hangs directly under the field, one pixel to the left and overlapping its
            // last row of pixels. Both sides are in the editor's coordinates, hence mapTo(e, ...).
            QCOMPARE(list->geometry().topLeft(), name->mapTo(e, QPoint(-1, name->height() - 1)));
            typeText(name, s(" Я")); // the list follows the text
            QCOMPARE(list->entries(), QStringList{s("ТОВ Явір")});
            // The Down key moves the focus from the field into the list, and only then does Return
            // go to the list and choose the entry.
            QTest::keyClick(name, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(list));
            QTest::keyClick(list, Qt::Key_Return);
            QVERIFY(!list->isVisible());
            QCOMPARE(name->text(), s("ТОВ Явір"));
            // Choosing the firm fills the rest from the linked tables: the code from Firm, the
            // representative and position through Working, the account from BankScore and the bank
            // from its code. A missing link would leave its fields blank.
            QCOMPARE(e->input(s("CustCode"))->text(), s("12345678"));
            QCOMPARE(e->input(s("RepName"))->text(), s("Коваль Петро Іванович"));
            QCOMPARE(e->input(s("Position"))->text(), s("Директор"));
            QCOMPARE(e->input(s("Account"))->text(), s("26004567"));
            QCOMPARE(e->input(s("Mfo"))->text(), s("300465"));
            QCOMPARE(e->input(s("BankName"))->text(), s("Ощадбанк"));
            // The button copies the name into the dative field. The check of Name_Towhom after the
            // save shows that it reaches the firm's own record as well.
            e->button(s("DativeButton"))->click();
            QCOMPARE(e->input(s("CustDative"))->text(), s("ТОВ Явір"));

            // A service: the invoice is stored before its first line.
            e->tabs()->setCurrentIndex(TNewScore::LinesTab);
            // The call returns only when the line window has closed, so the checks below already
            // see the stored line and the totals made from it.
            e->lineAction(s("Створити"))->trigger();
            QVERIFY(!e->header(s("ID_Score"))->text().isEmpty());
            QCOMPARE(e->header(s("Barcode"))->text(), s("3500317000000002"));
            QCOMPARE(e->input(s("Score_Num"))->text(), s("101/%1/3").arg(o.lastInvoice + 1));
            // Two units at 20.00 give 40.00, the VAT of 20% adds 8.00, and together they make
            // 48.00. The quantity and the price come from the step of the line window below.
            QCOMPARE(e->total(s("Summ"))->text(), s("40.00"));
            QCOMPARE(e->total(s("Sum_PDV"))->text(), s("8.00"));
            QCOMPARE(e->total(s("Sum_Full"))->text(), s("48.00"));
            QCOMPARE(e->linesGrid()->model()->rowCount(), 1);

            // A plot of the cadastre, then the next plot begun and dropped.
            e->tabs()->setCurrentIndex(TNewScore::PlotsTab);
            // Behind this one call stand three queued steps: the plot window, the cadastre list
            // and the plot window again.
            e->plotAction(s("Створити"))->trigger();
            QCOMPARE(e->plotsGrid()->model()->rowCount(), 1);
            e->button(s("SaveButton"))->click();
        });
        driver.on(s("TNewScoreLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewScoreLnk *>(w);
            QCOMPARE(w->windowTitle(), ScoreTexts::LineCaptionNew);
            // a firm's first line: for legal entities, with VAT
            QCOMPARE(l->payOptions()->checkedId(), 3);
            QCOMPARE(l->taxOptions()->checkedId(), 0);
            // no line anywhere yet: the clerk chooses the price list
            QCOMPARE(l->priceList()->currentText(), QString());
            QVERIFY(items(l->service()).isEmpty());
            pick(l->priceList(), o.priceList);
            QCOMPARE(l->input(s("Code"))->text(), QString::number(o.priceList));
            // The list is filtered by the chosen options, tax 0 and payer 3, and service 8 is the
            // only row of the price table that has both.
            QCOMPARE(items(l->service()), QStringList{s("008 Межі для фірм")});
            pick(l->service(), 8);
            QCOMPARE(l->input(s("Cena"))->text(), s("20.00")); // hryvnias and kopecks
            typeInto(l->input(s("Kol")), s("2"));
            QCOMPARE(l->input(s("Summ"))->text(), s("40.00")); // hryvnias and kopecks
            l->saveButton()->click();
        });
        driver.on(s("TNewScoreObj"), [&](QWidget *w) {
            auto *p = static_cast<TNewScoreObj *>(w);
            QCOMPARE(w->windowTitle(), ScoreTexts::PlotCaptionNew);
            QCOMPARE(p->input(s("NameUser"))->text(), s("ТОВ Явір"));
            QCOMPARE(p->input(s("Address"))->text(), s("ТОВ Явір, адреса"));
            QCOMPARE(p->ownerKind()->checkedId(), 3);
            QCOMPARE(p->input(s("Summ"))->text(), s("40.00")); // hryvnias and kopecks
            // Opens the cadastre list on top of this window. When a plot has been chosen there,
            // the same plot window comes to the front again, which is why a second TNewScoreObj
            // step follows the list's step.
            p->pickButton()->click();
        });
        driver.on(s("TListObjUser"), [&](QWidget *w) {
            ListWindow *list = asList(w);
            QCOMPARE(w->windowTitle(), s("Земельні ділянки та суб'єкти права"));
            // One row for each of the two seeded plots, since each has a single owner record.
            QCOMPARE(list->view()->rowCount(), 2);
            chooseRow(list, "IKN", s("3522080401:01:001:0007"));
        });
        driver.on(s("TNewScoreObj"), [&](QWidget *w) {
            auto *p = static_cast<TNewScoreObj *>(w);
            QCOMPARE(p->plotBox()->text(), s("с. Нове, вул. Лісова, 7"));
            QCOMPARE(p->input(s("NameUser"))->text(), s("Громада села"));
            QCOMPARE(p->input(s("PointsCount"))->text(), s("12"));
            QCOMPARE(p->input(s("Area"))->text(), s("2500"));
            // The owner of kind 12 in the cadastre is stored in the invoice's plot as kind 4,
            // which the check "4/12" confirms after the save. No option stands for 4, and a
            // QButtonGroup with nothing checked reports -1.
            QCOMPARE(p->ownerKind()->checkedId(), -1); // owner kind 4: neither option
            p->input(s("Document"))->setText(s("Державний акт"));
            p->saveButton()->click();
            // the next plot at once, a copy of the first
            QVERIFY(w->isVisible());
            QCOMPARE(p->input(s("NameUser"))->text(), s("Громада села"));
            QCOMPARE(p->input(s("Document"))->text(), s("Державний акт"));
            // The copy keeps the owner and the document but not the plot itself, so the clerk has
            // to choose the next one.
            QVERIFY(p->plotBox()->text().isEmpty());
            // Drops only the copy. The plot saved a moment ago stays, so exactly one ScoreObj row
            // is expected later.
            p->cancelButton()->click();
        });
        // Starts the whole chain: the call returns when the editor has closed, with the queued
        // steps already run.
        main.newAction(TMain::Invoices)->trigger();
        // Without this check a window that never opened would go unnoticed, because the checks
        // inside its step would simply not run.
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        // No message may appear on the way through. The conditional keeps first() from being
        // called on an empty list while the failure text is built.
        QVERIFY2(answers.seen.isEmpty(), qPrintable(answers.seen.isEmpty() ? QString() : answers.seen.first().text));

        QCOMPARE(o.one(s("SELECT COUNT(*) FROM Score")).toInt(), invoices + 1);
        const int score = o.one(s("SELECT MAX(ID_Score) FROM Score")).toInt();
        QCOMPARE(o.one(s("SELECT Cust_Firm FROM Score WHERE ID_Score = ?"), {score}).toInt(), o.yavir);
        QCOMPARE(o.one(s("SELECT Cust_People FROM Score WHERE ID_Score = ?"), {score}).toInt(), o.director);
        // The keys are compared and not the names: the editor must link the existing
        // representative and account, not store new ones with the same text.
        QCOMPARE(o.one(s("SELECT Cust_BankScore FROM Score WHERE ID_Score = ?"), {score}).toInt(), o.yavirAccount);
        QCOMPARE(o.one(s("SELECT Sum_Full FROM Score WHERE ID_Score = ?"), {score}).toDouble(), 48.0);
        QVERIFY(o.one(s("SELECT ListName FROM Score WHERE ID_Score = ?"), {score})
                    .toString()
                    .startsWith(s("Рахунок № 101/%1/3 від ").arg(score)));
        QCOMPARE(o.one(s("SELECT Name_Towhom FROM Firm WHERE ID_Firm = ?"), {o.yavir}).toString(), s("ТОВ Явір"));
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM ScoreLnk WHERE ID_Score = ?"), {score}).toInt(), 1);
        QCOMPARE(o.one(s("SELECT ID_TypeUser || '/' || PointsCount FROM ScoreObj WHERE ID_Score = ?"), {score}).toString(),
                 s("4/12"));
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM ScoreObj WHERE ID_Score = ?"), {score}).toInt(), 1);
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM EventEdit WHERE TableName = 'score' AND ID_Code = ? AND "
                         "ID_TypeEvent = 1"),
                       {score})
                     .toInt(),
                 1);

        // Opened again and changed.
        const QString changedSql = s("SELECT COUNT(*) FROM EventEdit WHERE TableName = 'score' AND ID_Code = ? AND "
                                     "ID_TypeEvent = 2");
        // Taken as a starting count and not assumed to be 0, because the invoice was stored before
        // its first line and saved again at the end, which may have logged changes already.
        const int changed = o.one(changedSql, {score}).toInt();
        DataView *list = run.view("QbScore");
        // The change command works on the list's current row, so the list is put on the new
        // invoice first.
        QVERIFY(list->locate(s("ID_Score"), score));
        Driver again;
        again.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            QCOMPARE(w->windowTitle(), ScoreTexts::CaptionEdit);
            QCOMPARE(e->input(s("CustName"))->text(), s("ТОВ Явір"));
            QCOMPARE(e->input(s("RepName"))->text(), s("Коваль Петро Іванович"));
            QCOMPARE(e->total(s("Sum_Full"))->text(), s("48.00"));
            e->note()->setPlainText(s("зателефонувати"));
            // Ctrl+Return saves and closes as the save button does. The note and one more change
            // event are checked below.
            QTest::keyClick(w, Qt::Key_Return, Qt::ControlModifier);
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(again.finished(), qPrintable(again.waitingFor()));
        QCOMPARE(o.one(s("SELECT Note FROM Score WHERE ID_Score = ?"), {score}).toString(), s("зателефонувати"));
        QCOMPARE(o.one(changedSql, {score}).toInt(), changed + 1);
        // The editor remains a child of the main window after it closes, so its result can still
        // be read: Ok after a save, Cancel after a close that drops the input.
        QCOMPARE(main.findChild<TNewScore *>()->modeWord(), Mode::Ok);
    }

    // A new invoice without a customer fails the check and stays open; the
    // title bar's close then drops it.
    void newInvoiceWithoutCustomer()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        TMain main(*run.session);
        const int invoices = o.one(s("SELECT COUNT(*) FROM Score")).toInt();
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            // Nothing was typed, but the administrator and registrar were copied from the last
            // invoice, so the customer is the party the check finds missing.
            e->button(s("SaveButton"))->click();
            QCOMPARE(answers.texts(Prompter::Kind::Error), QStringList{ScoreTexts::MissingParties});
            QVERIFY(w->isVisible());
            // A failed check must leave the new row in insert state: the clerk can go on typing
            // and nothing has reached the table.
            QCOMPARE(run.view("QbScore")->state(), DataView::State::Insert);
            QCOMPARE(run.view("QbScore")->value(s("Cust_Firm")).toInt(), 0);
            w->close();
        });
        main.newAction(TMain::Invoices)->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM Score")).toInt(), invoices);
        // Closing has to cancel the insert as well. A row left pending would still be there when
        // the next command uses the same view.
        QCOMPARE(run.view("QbScore")->state(), DataView::State::Browse);
        QCOMPARE(main.findChild<TNewScore *>()->modeWord(), Mode::Cancel);
    }

    // The buttons of tab "Рахунок": the entry number twice the same, none
    // without a subdivision; the act date; a firm without employments or
    // accounts empties the administrator's people and account.
    void invoiceTabButtons()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        // The one seeded invoice gets the entry number 41, so the next one offered must be 42. The
        // refresh after it lets the views see the new value.
        run.exec(s("UPDATE Score SET Number = 41"));
        o.refresh();
        TMain main(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            e->button(s("NumberButton"))->click();
            QCOMPARE(e->input(s("Number"))->text(), s("42"));
            // The field is cleared and the button pressed again: the result is 42 once more, so
            // the number is worked out from the stored invoices and a press uses none up.
            e->input(s("Number"))->clear();
            e->button(s("NumberButton"))->click();
            QCOMPARE(e->input(s("Number"))->text(), s("42"));
            pick(e->combo(s("ID_ScoreStamp")), QVariant());
            e->button(s("NumberButton"))->click();
            QCOMPARE(answers.texts(Prompter::Kind::Error), QStringList{ScoreTexts::NoSubdivision});
            // The refused press must leave the number that was already there untouched.
            QCOMPARE(e->input(s("Number"))->text(), s("42"));
            e->button(s("ActDateButton"))->click();
            QCOMPARE(e->input(s("Akt_Date"))->text(), QDate::currentDate().toString(s("dd.MM.yyyy")));
            QCOMPARE(e->combo(s("Admin_BankScore"))->currentText(), s("26001"));
            // Opens the list of firms, where the first TListFirm step below chooses the firm
            // without people and accounts. The press of RegFirmButton uses the second, so the two
            // steps must stay in this order.
            e->button(s("AdminFirmButton"))->click();
            QCOMPARE(e->combo(s("Admin_Firm"))->key().toInt(), o.empty);
            QCOMPARE(e->combo(s("Admin_People"))->currentText(), QString());
            QCOMPARE(e->combo(s("Admin_BankScore"))->currentText(), QString());
            // A blank drop-down alone would not prove much. The row itself must hold null, or the
            // save would store the former administrator's person and account under the new firm.
            QVERIFY(run.view("QbScore")->value(s("Admin_People")).isNull());
            QVERIFY(run.view("QbScore")->value(s("Admin_BankScore")).isNull());
            e->button(s("RegFirmButton"))->click();
            // The row stores the registrar's full name, while the drop-downs show firms by their
            // short one.
            QCOMPARE(run.view("QbScore")->value(s("Reg_Name")).toString(), s("Районна адміністрація"));
            QCOMPARE(e->combo(s("Reg_People"))->currentText(), s("Голова Адміністрації"));
            e->cancel();
        });
        driver.on(s("TListFirm"), [&](QWidget *w) { chooseRow(asList(w), "ID_Firm", o.empty); });
        driver.on(s("TListFirm"), [&](QWidget *w) { chooseRow(asList(w), "ID_Firm", o.admin); });
        main.newAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
    }

    // Closing by the title bar drops what was typed; the invoice stays as stored.
    void closingDropsTheInput()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        const int score = o.invoice();
        TMain main(*run.session);
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            QCOMPARE(e->note()->toPlainText(), s("стара"));
            // Three ways of changing are mixed here: a text box, a typed field and a drop-down
            // that writes into the row at once. Closing has to undo the last one too, although it
            // is already in the view.
            e->note()->setPlainText(s("нова"));
            typeInto(e->input(s("Score_Num")), s("777"));
            pick(e->combo(s("Admin_Firm")), o.empty); // written into the row at once
            QCOMPARE(run.view("QbScore")->value(s("Admin_Firm")).toInt(), o.empty);
            w->close();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY(driver.finished());
        // Joined into one string, the note, the number and the administrator are compared in a
        // single check. All three must be the values invoice() inserted.
        QCOMPARE(o.one(s("SELECT Note || '/' || Score_Num || '/' || Admin_Firm FROM Score WHERE ID_Score = ?"), {score})
                     .toString(),
                 s("стара/101/9/3/%1").arg(o.admin));
        QCOMPARE(run.view("QbScore")->state(), DataView::State::Browse);
        // The view's row must be back as well, not just the table, or the list would go on showing
        // the dropped administrator.
        QCOMPARE(run.view("QbScore")->value(s("Admin_Firm")).toInt(), o.admin);
    }

    // A field nobody typed into since it was shown does not overwrite what
    // the invoice's row holds now (a value a rule put in meanwhile).
    void untouchedFieldsKeepTheRowsValue()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        const int score = o.invoice();
        TMain main(*run.session);
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            DataView *v = run.view("QbScore");
            // The blocker lives to the end of the step, so the editor gets no signal and its
            // Akt_Num field still shows the old, empty value. A save that copied each field into
            // the row would overwrite "A-5" with it.
            const QSignalBlocker quiet(v); // the row changes, the window is not told
            // The view must be in edit state before a value can be set in its row.
            v->edit();
            v->setValue(s("Akt_Num"), s("A-5"));
            e->note()->setPlainText(s("нова"));
            // SaveScore stores the invoice but does not close the window. The close that follows
            // has only unsaved input to drop, so both values remain.
            QVERIFY(e->SaveScore());
            w->close();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY(driver.finished());
        QCOMPARE(o.one(s("SELECT Note || '/' || Akt_Num FROM Score WHERE ID_Score = ?"), {score}).toString(),
                 s("нова/A-5"));
    }

    // The first service of a new invoice saves the invoice first; without
    // an administrator the check stops it and no line window opens.
    void firstServiceSavesTheInvoice_data()
    {
        // The second row takes the administrator away, which is one of the parties the save
        // insists on.
        QTest::addColumn<bool>("withAdministrator");
        QTest::newRow("administrator") << true;
        QTest::newRow("no administrator") << false;
    }
    void firstServiceSavesTheInvoice()
    {
        QFETCH(bool, withAdministrator);
        Run run;
        QVERIFY(run.start());
        Office o(run);
        TMain main(*run.session);
        const int invoices = o.one(s("SELECT COUNT(*) FROM Score")).toInt();
        Answers &answers = m_answers;
        // Set by the line window's step, so the test can tell afterwards whether that window
        // opened.
        bool lineWindow = false;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            if (!withAdministrator)
                pick(e->combo(s("Admin_Firm")), QVariant());
            e->tabs()->setCurrentIndex(TNewScore::CustomerTab);
            // The tenth character triggers the lookup, which fills in the name. With that, the
            // customer is complete and only the administrator decides the outcome.
            typeInto(e->input(s("CustCode")), s("2345678901"));
            QCOMPARE(e->input(s("CustName"))->text(), s("ПП Берест"));
            e->tabs()->setCurrentIndex(TNewScore::LinesTab);
            // The grid has no lines yet, so the double click begins a new one. On a grid with a
            // line it opens that line instead, as smallCommands shows.
            QTest::mouseDClick(e->linesGrid()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            w->close();
        });
        // The step is queued only when the window is expected. Otherwise it would stay waiting and
        // finished() would fail, although the check had rightly kept the window shut.
        if (withAdministrator)
            driver.on(s("TNewScoreLnk"), [&](QWidget *w) {
                lineWindow = true;
                // the invoice is stored already
                QCOMPARE(o.one(s("SELECT COUNT(*) FROM Score")).toInt(), invoices + 1);
                // Cancelling the line leaves the invoice that was stored for its sake; the counts
                // at the end check both halves of this.
                static_cast<TNewScoreLnk *>(w)->cancelButton()->click();
            });
        main.newAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(lineWindow, withAdministrator);
        QCOMPARE(answers.texts(Prompter::Kind::Error),
                 withAdministrator ? QStringList() : QStringList{ScoreTexts::MissingParties});
        // a stored invoice stays after the close; its new line does not
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM Score")).toInt(), invoices + (withAdministrator ? 1 : 0));
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM ScoreLnk")).toInt(), 0);
    }

    // The service choice follows the VAT and payer options.
    void serviceFilter_data()
    {
        // The columns are the ids of the two option groups and the services they should leave.
        // Options 2 and 3 of the tax group both lead to the prices with tax type 1, so export and
        // exempt work differ in the window but draw on the same part of the price list.
        QTest::addColumn<int>("tax");
        QTest::addColumn<int>("pay");
        QTest::addColumn<QStringList>("services");
        QTest::newRow("20%, individuals") << 0 << 1
                                          << QStringList{s("005 Зйомка"), s("007 Винесення меж"), s("009 Безплатно"),
                                                         s("020 Довідка"), s("120 Копія")};
        QTest::newRow("20%, legal entities") << 0 << 3 << QStringList{s("008 Межі для фірм")};
        QTest::newRow("export, individuals") << 2 << 1 << QStringList{s("105 Зйомка без ПДВ"), s("107 Межі без ПДВ")};
        QTest::newRow("exempt, legal entities") << 3 << 3 << QStringList{s("108 Фірмам без ПДВ")};
    }
    void serviceFilter()
    {
        QFETCH(int, tax);
        QFETCH(int, pay);
        QFETCH(QStringList, services);
        Run run;
        QVERIFY(run.start());
        Office o(run);
        // The existing line gives the new one a price list to start from, which is why the step
        // below does not have to pick one.
        o.invoice({{5, 0}}, 1);
        TMain main(*run.session);
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            asScore(w)->tabs()->setCurrentIndex(TNewScore::LinesTab);
            asScore(w)->lineAction(s("Створити"))->trigger();
            w->close();
        });
        driver.on(s("TNewScoreLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewScoreLnk *>(w);
            // The ids come from the data row, and the buttons are clicked instead of being set, so
            // the window's handlers rebuild the list of services.
            l->taxOptions()->button(tax)->click();
            l->payOptions()->button(pay)->click();
            QCOMPARE(items(l->service()), services);
            // The filter knows only two yes-or-no questions: taxed or not, individual or not. Tax
            // options 2 and 3 therefore give the same filter.
            QCOMPARE(run.view("TsPrice")->filter(), ScoreEditing::priceFilter(tax == 0, pay == 1));
            w->close();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        // Both windows were closed without saving, so only the line made by invoice() is there.
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM ScoreLnk")).toInt(), 1);
    }

    // The mismatch message comes before the required-field message; a
    // service whose price is 0 keeps the line's price.
    void lineChecksInOrder()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        const int score = o.invoice({}, 1);
        TMain main(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            asScore(w)->tabs()->setCurrentIndex(TNewScore::LinesTab);
            asScore(w)->lineAction(s("Створити"))->trigger();
            // Quantity 1 at the price of 22.50 that the line step leaves. It is reached only after
            // the line window has been saved.
            QCOMPARE(asScore(w)->total(s("Summ"))->text(), s("22.50"));
            w->close();
        });
        driver.on(s("TNewScoreLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewScoreLnk *>(w);
            pick(l->priceList(), o.priceList);
            // The quantity 0 makes the line wrong in two ways at once, since no service has been
            // chosen either. Only the mismatch warning may appear, which proves the order of the
            // checks.
            typeInto(l->input(s("Kol")), s("0"));
            l->saveButton()->click(); // no service: not in the list
            QCOMPARE(answers.texts(Prompter::Kind::Warning), QStringList{ScoreTexts::LineMismatch});
            QVERIFY(answers.texts(Prompter::Kind::Error).isEmpty());
            // Now the service fits the options, so the first check passes and the quantity of 0
            // reaches the second one.
            pick(l->service(), 7);
            l->input(s("Kol"))->setText(s("0"));
            l->saveButton()->click();
            QCOMPARE(answers.texts(Prompter::Kind::Error), QStringList{ScoreTexts::LineMissing});
            // the options changed after the pick: the mismatch again
            l->payOptions()->button(3)->click();
            l->input(s("Kol"))->setText(s("1"));
            l->saveButton()->click();
            // Service 7 is for payer option 1. After the switch to 3 it is no longer in the
            // filtered list, so the save is refused with the warning a second time, although the
            // quantity is now valid.
            QCOMPARE(answers.texts(Prompter::Kind::Warning).size(), 2);
            // Switching the option back is not relied on to restore the service, so it is picked
            // again, which also puts in its price of 12.50.
            l->payOptions()->button(1)->click();
            pick(l->service(), 7);
            QCOMPARE(l->input(s("Cena"))->text(), s("12.50"));
            // A price of the clerk's own, different from the 12.50 of service 7, so that the next
            // check can tell a kept price from one put in by a service.
            l->input(s("Cena"))->setText(s("22.5"));
            pick(l->service(), 9); // a price of 0 keeps the line's
            QCOMPARE(l->input(s("Cena"))->text(), s("22.50"));
            QVERIFY(w->isVisible());
            l->saveButton()->click();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(o.one(s("SELECT ID_Price || '/' || Cena FROM ScoreLnk WHERE ID_Score = ?"), {score}).toString(),
                 s("9/22.5"));
    }

    // A price and a quantity typed one after the other, in either order,
    // both stay in the window and both are saved.
    void typedPriceAndQuantityKept_data()
    {
        // Both orders are tried because working out the sum after one field must not reset the
        // other to the price list's value or to its former text.
        QTest::addColumn<bool>("priceFirst");
        QTest::newRow("price, then quantity") << true;
        QTest::newRow("quantity, then price") << false;
    }
    void typedPriceAndQuantityKept()
    {
        QFETCH(bool, priceFirst);
        Run run;
        QVERIFY(run.start());
        Office o(run);
        const int score = o.invoice({}, 1);
        TMain main(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            asScore(w)->tabs()->setCurrentIndex(TNewScore::LinesTab);
            asScore(w)->lineAction(s("Створити"))->trigger();
            // 3 × 30.50 = 91.50. The plain price of the service would have given 37.50.
            QCOMPARE(asScore(w)->total(s("Summ"))->text(), s("91.50"));
            w->close();
        });
        driver.on(s("TNewScoreLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewScoreLnk *>(w);
            pick(l->priceList(), o.priceList);
            pick(l->service(), 7);
            QCOMPARE(l->input(s("Cena"))->text(), s("12.50"));
            if (priceFirst) {
                // A decimal comma is accepted. The field keeps the text as it was typed, "30,5",
                // while the sum is shown with a point and two decimals.
                typeInto(l->input(s("Cena")), s("30,5"));
                typeInto(l->input(s("Kol")), s("3"));
            } else {
                typeInto(l->input(s("Kol")), s("3"));
                typeInto(l->input(s("Cena")), s("30,5"));
            }
            QCOMPARE(l->input(s("Cena"))->text(), s("30,5"));
            QCOMPARE(l->input(s("Kol"))->text(), s("3"));
            QCOMPARE(l->input(s("Summ"))->text(), s("91.50"));
            l->saveButton()->click();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QVERIFY2(answers.seen.isEmpty(), qPrintable(answers.seen.isEmpty() ? QString() : answers.seen.first().text));
        // Reads the three numbers back one by one, so a failure points at the column that was
        // lost.
        for (const auto &[field, value] : {std::pair{"Kol", 3.0}, {"Cena", 30.5}, {"Summ", 91.5}})
            QCOMPARE(o.one(s("SELECT %1 FROM ScoreLnk WHERE ID_Score = ?").arg(s(field)), {score}).toDouble(), value);
    }

    // A new invoice saved without a line names its numbers in the text the
    // payment links list it by.
    void newInvoiceListNameHasItsNumbers()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        TMain main(*run.session);
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            e->tabs()->setCurrentIndex(TNewScore::CustomerTab);
            typeInto(e->input(s("CustCode")), s("2345678901"));
            QCOMPARE(e->input(s("CustName"))->text(), s("ПП Берест"));
            // Saved directly and with no line. The key becomes known only through this save, yet
            // the list name must already contain it.
            QVERIFY(e->SaveScore());
            w->close();
        });
        main.newAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        const int score = o.one(s("SELECT MAX(ID_Score) FROM Score")).toInt();
        const QString today = QDate::currentDate().toString(s("dd.MM.yyyy"));
        // The first arg() fills both places of %1 with the key and the second both places of %2
        // with today's date. For key 2 the text begins "Рахунок № 101/2/3 від" and repeats the
        // number after "угода №".
        QCOMPARE(o.one(s("SELECT ListName FROM Score WHERE ID_Score = ?"), {score}).toString(),
                 s("Рахунок № 101/%1/3 від %2 - угода № 101/%1/3 від %2").arg(score).arg(today));
    }

    // The names of the widgets Tab visits from the focus, `count` times.
    static QStringList tabWalk(int count)
    {
        // The key goes to whichever widget has the focus at that moment, so the caller must set
        // the focus first. The starting widget is not in the result; the first entry is where the
        // first Tab leads.
        QStringList out;
        for (int i = 0; i < count; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget *w = QApplication::focusWidget();
            // A dash stands for a lost focus. A widget without an object name is listed by its
            // class name, so that a stray stop can be recognised in a failed comparison.
            QString name = w ? w->objectName() : QStringLiteral("-");
            if (name.isEmpty() && w)
                name = QString::fromLatin1(w->metaObject()->className());
            // Radio buttons without a name would look alike by class, so their label is used to
            // tell them apart.
            if (auto *b = qobject_cast<QAbstractButton *>(w); b && name == QLatin1String("QRadioButton"))
                name = b->text();
            out << name;
        }
        return out;
    }

    // Tab goes from field to field in the order they stand; the buttons
    // beside the fields are pressed by F4 instead. The services grid is
    // reached from the tabs, and Enter saves a service line.
    void keyboardOnly()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        const int score = o.invoice({}, 3);
        TMain main(*run.session);
        Answers &answers = m_answers;
        // The walks are only recorded inside the steps and compared at the end: a check that fails
        // inside a lambda leaves just that lambda, with the windows still open.
        QStringList customerWalk, lineWalk;
        bool firmListOpened = false;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            e->tabs()->setCurrentIndex(TNewScore::CustomerTab);
            e->input(s("CustCode"))->setFocus();
            customerWalk = tabWalk(6);
            // F4 in the name presses its button: the list of subjects opens
            e->input(s("CustName"))->setFocus();
            // The list of firms opens inside this call and its step closes it at once, without a
            // choice, so the customer stays as it was.
            QTest::keyClick(e->input(s("CustName")), Qt::Key_F4);
            // the services: Ctrl+Tab from the customer puts the cursor in the
            // grid, and so does Tab from the tabs; Insert makes a line
            QApplication::setActiveWindow(w);
            // Starts from the customer page again, so that Ctrl+Tab has a page to leave. The focus
            // must then land in the grid itself and not on the tabs.
            e->input(s("CustPhone"))->setFocus();
            QTest::keyClick(e->input(s("CustPhone")), Qt::Key_Tab, Qt::ControlModifier);
            QCOMPARE(e->tabs()->currentIndex(), int(TNewScore::LinesTab));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->linesGrid()));
            e->tabs()->tabBar()->setFocus();
            QTest::keyClick(e->tabs()->tabBar(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(e->linesGrid()));
            // every column title shows whole ("Одиниця виміру")
            for (QTableView *grid : {e->linesGrid(), e->plotsGrid()})
                for (int c = 0; c < grid->model()->columnCount(); ++c)
                    QVERIFY2(grid->columnWidth(c) >= grid->horizontalHeader()->sectionSizeHint(c),
                             qPrintable(grid->model()->headerData(c, Qt::Horizontal).toString()));
            // Opens the line window. Its step saves with Return, so one row must be in the grid
            // when the call comes back.
            QTest::keyClick(e->linesGrid(), Qt::Key_Insert);
            QCOMPARE(e->linesGrid()->model()->rowCount(), 1);
            w->close();
        });
        driver.on(s("TListFirm"), [&](QWidget *w) {
            firmListOpened = true;
            w->close();
        });
        driver.on(s("TNewScoreLnk"), [&](QWidget *w) {
            auto *l = static_cast<TNewScoreLnk *>(w);
            // The window starts on the service and not on the price list, so a clerk who keeps the
            // same list can choose at once.
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(l->service()));
            pick(l->priceList(), o.priceList);
            pick(l->service(), 8);
            // Focus follows the active window, so this window is made active before the walk.
            // Without that, focusWidget() might not report its fields.
            QApplication::setActiveWindow(w);
            l->priceList()->setFocus();
            lineWalk = tabWalk(5);
            typeInto(l->input(s("Kol")), s("2"));
            QTest::keyClick(l->input(s("Kol")), Qt::Key_Return); // saves
            // Return in the quantity field saves and closes in one go, with no button pressed.
            QVERIFY(!w->isVisible());
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QVERIFY2(answers.seen.isEmpty(), qPrintable(answers.seen.isEmpty() ? QString() : answers.seen.first().text));
        QCOMPARE(customerWalk, (QStringList{s("CustName"), s("CustDative"), s("CustGenitive"), s("CustAddress"),
                                            s("CustPhone"), s("RepCode")}));
        QVERIFY(firmListOpened);
        // Starting from the price list, Tab stops at its button, then at the service, and then
        // goes through quantity, price and sum.
        QCOMPARE(lineWalk, (QStringList{s("PriceListsButton"), s("ID_Price"), s("Kol"), s("Cena"), s("Summ")}));
        QCOMPARE(o.one(s("SELECT Kol FROM ScoreLnk WHERE ID_Score = ?"), {score}).toDouble(), 2.0);
    }

    // 5, 7, 120 with VAT -> 105, 107, 120 without -> 5, 7, 20 with.
    void vatConversions()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        // The lines start with a price of 0. The totals expected after the conversions can
        // therefore come only from the price list.
        const int score = o.invoice({{5, 0}, {7, 0}, {120, 0}}, 1);
        TMain main(*run.session);
        Answers &answers = m_answers;
        // Reads the lines from the database as "price/tax", in the order they were made, so each
        // conversion can be checked for all three at once.
        const auto codes = [&] {
            QStringList out;
            QSqlQuery q = execQuery(run.session->sql().database(),
                                    s("SELECT ID_Price, ID_TypeTax FROM ScoreLnk WHERE ID_Score = ? ORDER BY ID_ScoreLnk"),
                                    {score});
            while (q.next())
                out << q.value(0).toString() + u'/' + q.value(1).toString();
            return out;
        };
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            e->tabs()->setCurrentIndex(TNewScore::LinesTab);
            // The first attempt is declined and must change nothing. The question is counted all
            // the same, which is why ToUntaxed is expected twice in the list of confirmations.
            answers.confirm = false;
            e->lineAction(s("Перерахуваты без ПДВ"))->trigger();
            QCOMPARE(codes(), (QStringList{s("5/0"), s("7/0"), s("120/0")}));
            answers.confirm = true;
            e->lineAction(s("Перерахуваты без ПДВ"))->trigger();
            // 5 and 7 move to 105 and 107. For 120 there is no 220, so it keeps its key and only
            // its tax option becomes 3.
            QCOMPARE(codes(), (QStringList{s("105/3"), s("107/3"), s("120/3")}));
            QCOMPARE(e->total(s("Sum_PDV"))->text(), s("0.00"));
            e->lineAction(s("Перерахуваты з ПДВ"))->trigger();
            // Going back takes 100 off each key, and 120 becomes 20, not the 120 it started as. A
            // conversion there and back is thus not an undo.
            QCOMPARE(codes(), (QStringList{s("5/0"), s("7/0"), s("20/0")}));
            // The prices of 5, 7 and 20 add up to 10 + 12.50 + 4 = 26.50, and 20% of that is 5.30.
            QCOMPARE(e->total(s("Summ"))->text(), s("26.50"));
            QCOMPARE(e->total(s("Sum_PDV"))->text(), s("5.30"));
            QCOMPARE(answers.texts(Prompter::Kind::Confirmation),
                     (QStringList{ScoreTexts::ToUntaxed, ScoreTexts::ToUntaxed, ScoreTexts::ToTaxed}));
            // deleting a line asks with its name
            answers.confirm = false;
            // The current line is the first one, service 5, whose name must be in the question.
            // The answer is still No, so the totals stay as they are for the save.
            e->lineAction(s("Видалити"))->trigger();
            QCOMPARE(answers.texts(Prompter::Kind::Confirmation).last(), ScoreTexts::deleteLine(s("Зйомка")));
            e->button(s("SaveButton"))->click();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        // 26.50 + 5.30 = 31.80. QCOMPARE allows for rounding when it compares doubles, so the
        // fraction does no harm.
        QCOMPARE(o.one(s("SELECT Sum_Full FROM Score WHERE ID_Score = ?"), {score}).toDouble(), 31.8);
    }

    // The customer's code is looked up at 8 and 10 characters, not at 9.
    void customerCodeLookups_data()
    {
        // An empty expected name means that no lookup took place. The nine-character firm code
        // exists in the table, and the nine-character tax code is the start of a real one.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("firm, 8") << 3 << s("12345678") << s("ТОВ Явір");
        QTest::newRow("firm, 9") << 3 << s("987654321") << QString();
        QTest::newRow("firm, 10") << 3 << s("2345678901") << s("ПП Берест");
        QTest::newRow("person, 10") << 1 << s("3012345678") << s("Петренко Іван Петрович");
        QTest::newRow("person, 9") << 1 << s("301234567") << QString();
    }
    void customerCodeLookups()
    {
        QFETCH(int, kind);
        QFETCH(QString, code);
        QFETCH(QString, name);
        Run run;
        QVERIFY(run.start());
        Office o(run);
        TMain main(*run.session);
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            e->tabs()->setCurrentIndex(TNewScore::CustomerTab);
            // The kind is chosen before the code is typed, because it decides whether the code is
            // looked for among the firms or the people.
            pick(e->combo(s("Cust_TypeUser")), kind);
            QCOMPARE(e->firmPanel()->isVisible(), kind > 2);
            // Typed character by character, so a ten-character code passes through a length of
            // eight on the way. At that point "23456789" matches no firm and the typing goes on
            // undisturbed.
            typeInto(e->input(s("CustCode")), code);
            QCOMPARE(e->input(s("CustName"))->text(), name);
            // The lookup may fill in the other fields but must leave the typed code alone.
            QCOMPARE(e->input(s("CustCode"))->text(), code);
            w->close();
        });
        main.newAction(TMain::Invoices)->trigger();
        QVERIFY(driver.finished());
    }

    // The representative is stored only with a name, the account only with
    // account, MFO and bank name.
    void representativeAndAccountWhenComplete_data()
    {
        // In each of the last two rows just one piece is missing, so the test shows that the
        // representative and the account are decided separately.
        QTest::addColumn<QString>("repName");
        QTest::addColumn<QString>("bankName");
        QTest::newRow("both") << s("Новий Представник") << s("Новий банк");
        QTest::newRow("no representative") << QString() << s("Новий банк");
        QTest::newRow("no bank name") << s("Новий Представник") << QString();
    }
    void representativeAndAccountWhenComplete()
    {
        QFETCH(QString, repName);
        QFETCH(QString, bankName);
        Run run;
        QVERIFY(run.start());
        Office o(run);
        TMain main(*run.session);
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            e->tabs()->setCurrentIndex(TNewScore::CustomerTab);
            // No firm has this name, so there is nothing to suggest and the save has to create a
            // new one.
            typeInto(e->input(s("CustName")), s("ТОВ Нова"));
            QVERIFY(e->suggestions()->entries().isEmpty());
            e->input(s("RepName"))->setText(repName);
            e->input(s("Position"))->setText(s("Директор"));
            e->input(s("Account"))->setText(s("2600999"));
            // The bank code is typed with keys, unlike the fields set around it, so that the
            // search for the bank runs as it does for a user. It must finish before the bank's
            // name is put in by hand.
            typeInto(e->input(s("Mfo")), s("300999"));
            QCOMPARE(e->input(s("BankName"))->text(), QString()); // no such bank
            e->input(s("BankName"))->setText(bankName);
            e->button(s("SaveButton"))->click();
        });
        main.newAction(TMain::Invoices)->trigger();
        QVERIFY(driver.finished());
        const int score = o.one(s("SELECT MAX(ID_Score) FROM Score")).toInt();
        const int firm = o.one(s("SELECT Cust_Firm FROM Score WHERE ID_Score = ?"), {score}).toInt();
        QCOMPARE(o.one(s("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"), {firm}).toString(), s("ТОВ Нова"));
        const int people = o.one(s("SELECT Cust_People FROM Score WHERE ID_Score = ?"), {score}).toInt();
        // A null key reads as 0, so this compares "a representative was linked" with "a name was
        // given". The position alone, which is filled in in each case, must not create a person.
        QCOMPARE(people != 0, !repName.isEmpty());
        const int account = o.one(s("SELECT Cust_BankScore FROM Score WHERE ID_Score = ?"), {score}).toInt();
        QCOMPARE(account != 0, !bankName.isEmpty());
        // The unknown bank is added together with the account. When its name is missing, the
        // account is skipped and the bank must not be left behind.
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM Bank WHERE ID_Bank = 300999")).toInt(), bankName.isEmpty() ? 0 : 1);
    }

    // The suggestion list: chosen with the mouse, hidden when the mouse
    // goes elsewhere or another tab is shown, a short choice finds nothing.
    void suggestionListWithTheMouse()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        TMain main(*run.session);
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            e->tabs()->setCurrentIndex(TNewScore::CustomerTab);
            // With kind 1 the suggestions come from the people and not from the firms.
            pick(e->combo(s("Cust_TypeUser")), 1);
            QLineEdit *name = e->input(s("CustName"));
            typeInto(name, s("пе"));
            SuggestionList *list = e->suggestions();
            QCOMPARE(list->entries(), QStringList{s("Петренко Іван Петрович")});
            // the mouse elsewhere hides it, over the field shows it again
            moveMouse(e->button(s("SaveButton")));
            // The list hides but keeps its entries, so moving back over the field can show it
            // without another search.
            QVERIFY(!list->isVisible());
            moveMouse(name);
            QVERIFY(list->isVisible());
            // The click goes to the viewport, because the items are drawn there and visualItemRect
            // gives its coordinates.
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
            QCOMPARE(name->text(), s("Петренко Іван Петрович"));
            QCOMPARE(e->input(s("CustCode"))->text(), s("3012345678"));
            // The key of the person is in the invoice's row as soon as the entry is clicked,
            // before any save.
            QCOMPARE(run.view("QbScore")->value(s("Cust_People")).toInt(), o.petrenko);
            // another tab hides it
            typeInto(name, s("П"));
            QVERIFY(list->isVisible());
            e->tabs()->setCurrentIndex(TNewScore::InvoiceTab);
            // The mouse is moved after the change of tab to make sure that no later movement
            // brings the list back over a page without the name field.
            moveMouse(e->button(s("SaveButton")));
            QVERIFY(!list->isVisible());
            w->close();
        });
        main.newAction(TMain::Invoices)->trigger();
        QVERIFY(driver.finished());
    }

    // The duplicate cadastral number is asked about; No saves nothing, Yes saves.
    void duplicateCadastralNumber()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        // The number is put on another invoice, which shows that duplicates are looked for beyond
        // the invoice being edited. The insert comes before o.invoice(), whose refresh lets the
        // views see it.
        run.exec(s("INSERT INTO ScoreObj (ID_Score, IKN, Address, NameUser) VALUES (?, '3522:77', 'Інша адреса', 'Інший')"),
                 {o.lastInvoice});
        const int score = o.invoice();
        TMain main(*run.session);
        Answers &answers = m_answers;
        // The question is built from the typed number followed by the number, address and owner of
        // the plot that already has it.
        const QString question = ScoreEditing::duplicateQuestion(s("3522:77"), {s("3522:77"), s("Інша адреса"), s("Інший")});
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            asScore(w)->tabs()->setCurrentIndex(TNewScore::PlotsTab);
            QTest::mouseDClick(asScore(w)->plotsGrid()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            w->close();
        });
        driver.on(s("TNewScoreObj"), [&](QWidget *w) {
            auto *p = static_cast<TNewScoreObj *>(w);
            p->input(s("IKN"))->setText(s("3522:77"));
            // A new plot starts with the customer's address, so it has to be emptied to make the
            // required-field check fail.
            p->input(s("Address"))->clear();
            // The answer to the question will be No. The missing address is reported all the same,
            // so the No does not end the checks.
            answers.confirm = false;
            p->saveButton()->click();
            // the question first, then the required fields
            QCOMPARE(answers.texts(Prompter::Kind::Question), QStringList{question});
            QCOMPARE(answers.texts(Prompter::Kind::Error), QStringList{ScoreTexts::PlotMissing});
            p->input(s("Address"))->setText(s("Моя адреса"));
            p->saveButton()->click();
            QCOMPARE(answers.texts(Prompter::Kind::Question).size(), 2);
            // With the address filled in, the No is now the only thing in the way, and it must
            // keep the plot from being stored.
            QCOMPARE(o.one(s("SELECT COUNT(*) FROM ScoreObj WHERE ID_Score = ?"), {score}).toInt(), 0);
            answers.confirm = true;
            p->saveButton()->click();
            QCOMPARE(o.one(s("SELECT COUNT(*) FROM ScoreObj WHERE ID_Score = ?"), {score}).toInt(), 1);
            // After a saved new plot the window stays open with a copy for the next one, and that
            // copy is dropped here.
            p->cancelButton()->click();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        // the plot saved again asks nothing about itself
        DataView *plots = run.view("TbScoreObj");
        // The table holds two plots with this number by now. The view shows one, because it is
        // limited to the current invoice.
        QCOMPARE(plots->rowCount(), 1);
        Driver again;
        again.on(s("TNewScore"), [&](QWidget *w) {
            asScore(w)->tabs()->setCurrentIndex(TNewScore::PlotsTab);
            asScore(w)->plotAction(s("Змінити"))->trigger();
            w->close();
        });
        again.on(s("TNewScoreObj"), [&](QWidget *w) {
            auto *p = static_cast<TNewScoreObj *>(w);
            QCOMPARE(w->windowTitle(), ScoreTexts::PlotCaptionEdit);
            // The new number occurs nowhere else, so no question is due: the count stays at three,
            // two answered No and one Yes.
            p->input(s("IKN"))->setText(s("3522:78"));
            p->saveButton()->click();
            // Saving a changed plot closes the window, unlike saving a new one, which goes on to
            // the next.
            QVERIFY(!w->isVisible());
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(again.finished(), qPrintable(again.waitingFor()));
        QCOMPARE(answers.texts(Prompter::Kind::Question).size(), 3);
        QCOMPARE(o.one(s("SELECT IKN FROM ScoreObj WHERE ID_Score = ?"), {score}).toString(), s("3522:78"));
    }

    // The cadastral plot list: quick find by number and by address, the
    // search window going round its matches.
    void plotListSearch()
    {
        // The list window takes several steps in turn. Each but the last ends with a key or a
        // command that opens another window, and the next TListObjUser step checks where the list
        // stands once that window has closed.
        Run run;
        QVERIFY(run.start());
        Office o(run);
        o.invoice();
        TMain main(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            asScore(w)->tabs()->setCurrentIndex(TNewScore::PlotsTab);
            asScore(w)->plotAction(s("Створити"))->trigger();
            w->close();
        });
        driver.on(s("TNewScoreObj"), [&](QWidget *w) { static_cast<TNewScoreObj *>(w)->pickButton()->click(); });
        driver.on(s("TListObjUser"), [&](QWidget *w) {
            auto *list = static_cast<TListObjUser *>(w);
            QCOMPARE(list->view()->value(s("IKN")).toString(), s("1122334455:01:001:0001")); // by number
            // A digit typed in the grid opens the quick find with that digit already in it. The
            // next step adds 5, so the search is for "35" and ends at the plot 3522080401.
            QTest::keyClick(list->grid(), '3');
        });
        driver.on(s("TNewForAll"), [&](QWidget *w) {
            QCOMPARE(w->windowTitle(), ScoreTexts::PlotQuickFind);
            QTest::keyClick(QApplication::focusWidget(), '5');
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        driver.on(s("TListObjUser"), [&](QWidget *w) {
            auto *list = static_cast<TListObjUser *>(w);
            QCOMPARE(list->view()->value(s("IKN")).toString(), s("3522080401:01:001:0007"));
            // No number begins with 9, so this search ends in a message. The step after it expects
            // the message and the list still on the plot it was on.
            QTest::keyClick(list->grid(), '9');
        });
        driver.on(s("TNewForAll"), [&](QWidget *) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); });
        driver.on(s("TListObjUser"), [&](QWidget *w) {
            QCOMPARE(answers.texts(Prompter::Kind::Information), QStringList{ScoreTexts::iknNotFound(s("9"))});
            auto *list = static_cast<TListObjUser *>(w);
            list->sortAction(int(ScoreEditing::PlotOrder::ByAddress))->trigger();
            // By address "м. Біла Церква" comes before "с. Нове", yet the list must stay on its
            // plot and not jump to the new first row.
            QCOMPARE(list->view()->value(s("IKN")).toString(), s("3522080401:01:001:0007")); // stays
            list->findAction()->trigger();
        });
        driver.on(s("TSeekObject"), [&](QWidget *w) {
            auto *seek = static_cast<TSeekObject *>(w);
            QVERIFY(seek->option(0)->isChecked());
            // Typing into a box selects the option beside it, so the search goes by address
            // without a click. The capitals also show that case is ignored, and the word is found
            // in the middle of the address.
            typeInto(seek->box(1), s("ЦЕРКВ"));
            QVERIFY(seek->option(1)->isChecked());
            QTest::keyClick(seek->box(1), Qt::Key_Return);
            QCOMPARE(seek->search().count(), 1);
            QCOMPARE(seek->results()->model()->headerData(0, Qt::Horizontal).toString(), s("Адреса земельної ділянки"));
            QVERIFY(seek->findNextButton()->isEnabled());
            // A second search without a match leaves the button for the next match enabled. The
            // list must still stand on the plot found before it, as the following step checks.
            typeInto(seek->box(0), s("нікого"));
            seek->findButton()->click();
            QCOMPARE(seek->search().count(), 0);
            QVERIFY(seek->findNextButton()->isEnabled());
            seek->cancelButton()->click();
        });
        driver.on(s("TListObjUser"), [&](QWidget *w) {
            auto *list = static_cast<TListObjUser *>(w);
            QCOMPARE(list->view()->value(s("IKN")).toString(), s("1122334455:01:001:0001"));
            list->kuatuBox()->setText(s("3522"));
            // Return in this box narrows the list to numbers that begin with 3522 and must not
            // count as choosing a plot, so the window has to stay open.
            QTest::keyClick(list->kuatuBox(), Qt::Key_Return);
            QVERIFY(w->isVisible());
            QCOMPARE(list->view()->rowCount(), 1);
            list->chooseAction()->trigger();
        });
        driver.on(s("TNewScoreObj"), [&](QWidget *w) {
            QCOMPARE(static_cast<TNewScoreObj *>(w)->plotBox()->text(), s("с. Нове, вул. Лісова, 7"));
            w->close();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
    }

    // F1, the change list of the invoice, a double click on the lines
    // changing the current line, a plot list opened to search.
    void smallCommands()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        o.invoice({{5, 0}}, 1);
        TMain main(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            QTest::keyClick(w, Qt::Key_F1);
            QCOMPARE(answers.helpTopics, QStringList{s("Score")});
            // The list of changes opens over the editor, and its step merely closes it. It is the
            // first window after the editor, so its step is queued first.
            e->button(s("EventsButton"))->click();
            e->tabs()->setCurrentIndex(TNewScore::LinesTab);
            // The grid already has a line here, so the double click opens that line for changing,
            // as the caption checked in its step confirms.
            QTest::mouseDClick(e->linesGrid()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            e->tabs()->setCurrentIndex(TNewScore::PlotsTab);
            // No step is queued for this command. If it opened a window after all, the steps that
            // follow would meet the wrong one.
            e->plotAction(s("Змінити"))->trigger(); // no plots: nothing
            e->plotAction(s("Створити"))->trigger();
            w->close();
        });
        driver.on(s("ListEvent"), [&](QWidget *w) { w->close(); });
        driver.on(s("TNewScoreLnk"), [&](QWidget *w) {
            QCOMPARE(w->windowTitle(), ScoreTexts::LineCaptionEdit);
            auto *l = static_cast<TNewScoreLnk *>(w);
            QCOMPARE(l->service()->currentText(), s("005 Зйомка"));
            QCOMPARE(l->taxOptions()->checkedId(), 0);
            QCOMPARE(l->payOptions()->checkedId(), 1);
            w->close();
        });
        driver.on(s("TNewScoreObj"), [&](QWidget *w) {
            auto *p = static_cast<TNewScoreObj *>(w);
            // With the mode word "Search" the list opens its search window at once. That is why
            // the TSeekObject step stands before the step of the list itself.
            p->plotList().setModeWord(s("Search"));
            p->plotList().exec();
            w->close();
        });
        driver.on(s("TSeekObject"), [&](QWidget *w) {
            auto *seek = static_cast<TSeekObject *>(w);
            // Only the number of the first seeded plot contains these digits, so exactly one
            // result is expected.
            typeInto(seek->box(2), s("0007"));
            seek->findButton()->click();
            QCOMPARE(seek->search().count(), 1);
            const QModelIndex first = seek->results()->model()->index(0, 0);
            // The double click on a result takes the list to that plot, which the next step checks
            // by its number.
            QTest::mouseDClick(seek->results()->viewport(), Qt::LeftButton, {},
                               seek->results()->visualRect(first).center());
            w->close();
        });
        driver.on(s("TListObjUser"), [&](QWidget *w) {
            auto *list = static_cast<TListObjUser *>(w);
            QCOMPARE(list->view()->value(s("IKN")).toString(), s("3522080401:01:001:0007"));
            // In this list plots are only looked up, so the commands that would create or delete
            // one must be disabled.
            QVERIFY(!list->createAction()->isEnabled());
            QVERIFY(!list->deleteAction()->isEnabled());
            w->close();
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM ScoreObj")).toInt(), 0);
    }

    // A server refusing the save: our message, not its own, and the editor
    // stays open with the input.
    void serverRefusingTheSave()
    {
        Run run;
        QVERIFY(run.start());
        Office o(run);
        const int score = o.invoice();
        // From here on SQLite refuses each update of Score, with a text that the test can
        // recognise. It is created after the invoice, and inserts are not affected.
        run.exec(s("CREATE TRIGGER NoScoreChanges BEFORE UPDATE ON Score BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
        TMain main(*run.session);
        Answers &answers = m_answers;
        Driver driver;
        driver.on(s("TNewScore"), [&](QWidget *w) {
            TNewScore *e = asScore(w);
            e->note()->setPlainText(s("нова примітка"));
            e->button(s("SaveButton"))->click();
            QCOMPARE(answers.texts(Prompter::Kind::Error).size(), 1);
            // The clerk must not see the database's own wording: "disk" occurs only in the text
            // raised by the trigger.
            QVERIFY(!answers.texts(Prompter::Kind::Error).first().contains(s("disk")));
            QVERIFY(w->isVisible());
            QCOMPARE(e->note()->toPlainText(), s("нова примітка"));
            // The obstacle goes while the editor is still open. The second press must then save
            // the same input, so the failed attempt may not have left the row or the window
            // unusable.
            run.exec(s("DROP TRIGGER NoScoreChanges"));
            e->button(s("SaveButton"))->click();
            QVERIFY(!w->isVisible());
        });
        main.changeAction(TMain::Invoices)->trigger();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(o.one(s("SELECT Note FROM Score WHERE ID_Score = ?"), {score}).toString(), s("нова примітка"));
    }
};

// Creates the application object and runs the private slots of the class. The generated file has
// to be included below, because a class with Q_OBJECT that is defined in a source file gets its
// meta-object code that way.
QTEST_MAIN(InvoiceEditorTest)
#include "tst_invoiceeditor.moc"
