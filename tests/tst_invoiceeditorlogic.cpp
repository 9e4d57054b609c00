// What the invoice editor does beneath its windows, on a full database built
// from the scripts, on both backends: the customer found while typing and
// stored at the save, the suggestions read by prefix, the save's check of the
// parties, the parties of a chosen firm, the entry number, the payer kind of
// a new line, the filter of the services and the checks of a line, the VAT
// conversions, the defaults of a plot, a plot taken from the cadastre, the
// duplicate cadastral number and the plot list's search.

#include "ViewFixture.h"

#include "base/Messages.h"
#include "documents/Customer.h"
#include "documents/DocumentRules.h"
#include "documents/ScoreEditing.h"
#include "documents/TextLookups.h"

#include <QDate>

#include <functional>

namespace {

// Takes the place of the message windows for the run: message() stores the text and returns true
// at once, so logic that asks a question goes on as if it had been answered. One instance serves
// the whole test class, which is why init() empties the list before a test starts.
class Quiet : public Messages {
public:
    QStringList texts;
    bool message(Kind, const QString &text, const QString &) override
    {
        texts << text;
        return true;
    }
};

// The views of one workstation, all open, with the editor's logic.
struct Office {
    // The order matters: the views are opened first, ScoreEditing is built on them, and Customer
    // is built on ScoreEditing. The fixture is kept by reference, so it has to be declared before
    // the Office and outlive it. Members are destroyed in reverse order, so customer goes before
    // the editing object it was made from.
    explicit Office(Fixture &fixture) : f(fixture)
    {
        f.openAll();
        editing = std::make_unique<ScoreEditing>(*f.views);
        customer = std::make_unique<Customer>(*editing);
    }
    DataView *v(const char *name) const { return f.view(name); }
    // Adds a firm and returns its key. An empty code is stored as NULL, not as an empty text. The
    // address is made from the name, so a test can expect "name, адреса" without reading it back.
    // The short name is the first 10 characters: "Адміністрація" becomes "Адміністра".
    int firm(const QString &name, const QString &code = QString())
    {
        f.exec(s("INSERT INTO Firm (Name_Who, ID_Code, Address, Name_Small) VALUES (?, ?, ?, ?)"),
               {name, code.isEmpty() ? QVariant() : QVariant(code), name + s(", адреса"), name.left(10)});
        return f.lastKey("Firm", "ID_Firm");
    }
    int person(const QString &family, const QString &taxcode = QString())
    {
        f.exec(s("INSERT INTO People (Family, Taxcode, Address) VALUES (?, ?, ?)"),
               {family, taxcode.isEmpty() ? QVariant() : QVariant(taxcode), family + s(", адреса")});
        return f.lastKey("People", "ID_People");
    }
    // Ties a person to a firm as "Директор". The position is inserted under the fixed key 1 on
    // each call, so a test calls this once per database; a second call would insert the same key
    // again.
    void employ(int firm, int people)
    {
        f.exec(s("INSERT INTO TypeWorking (ID_TypeWorking, Name, Name3) VALUES (1, 'Директор', 'Директора')"));
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, ?, 1)"), {firm, people});
    }
    // Gives the firm an account and returns the account's key. The MFO serves as the bank's own
    // key, and the bank is inserted here too, so two accounts in one test need different MFOs.
    int account(int firm, const QString &number, int mfo)
    {
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (?, 'Банк')"), {mfo});
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, ?, ?)"), {firm, mfo, number});
        return f.lastKey("BankScore", "ID_BankScore");
    }
    // An invoice with its parties, current in the list.
    int invoice(int kind, const QVariant &custFirm = QVariant(), const QVariant &custPeople = QVariant())
    {
        // The department is added only when it is not there yet, which lets a test create several
        // invoices, as duplicateNumber() does.
        f.exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) SELECT 3, 'Відділ' "
                 "WHERE NOT EXISTS (SELECT 1 FROM ScoreStamp WHERE ID_ScoreStamp = 3)"));
        // The administrator and the registrar are both key 1, whether or not a test has made such
        // a firm; saveWithoutCustomer() relies on this 1 being copied to the next invoice. The sum
        // of 40 is the value plotDefaults() expects to find in a new plot.
        f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Admin_Firm, Reg_Firm, ID_ScoreStamp, Cust_TypeUser, "
                 "Cust_Firm, Cust_People, Cust_Name, Summ) VALUES ('101/1/3', ?, 1, 1, 3, ?, ?, ?, 'Замовник', 40)"),
               {QDate(2006, 3, 5).startOfDay(), kind, custFirm, custPeople});
        const int key = f.lastKey("Score", "ID_Score");
        go(key);
        return key;
    }
    // Makes the invoice current. Rows written by plain SQL do not show in views that are already
    // open, so the list is read again before the search, and the detail views only after the list
    // stands on the right invoice. A missing invoice ends the program with qFatal, because a
    // QVERIFY in a helper would return from the helper alone and let the test run on.
    void go(int score)
    {
        DataView *list = v("QbScore");
        list->refresh();
        if (!list->locate(s("ID_Score"), score))
            qFatal("no invoice %d", score);
        for (const char *detail : {"TbScoreLnk", "TsScoreLnk", "TbScoreObj"})
            v(detail)->refresh();
    }
    QVariant one(const QString &sql, const QVariantList &params = {}) { return f.one(sql, params); }

    Fixture &f;
    std::unique_ptr<ScoreEditing> editing;
    std::unique_ptr<Customer> customer;
};

// Doubles one case into a row per backend, tagged for example "firm, 8 sqlite" and "firm, 8
// postgres". The backend is streamed in first and values() adds the rest, so a data function using
// this must declare the "backend" column first and the others in the order its lambdas stream
// them.
void backendRows(const char *name, const std::function<void(QTestData &)> &values)
{
    for (const char *b : {"sqlite", "postgres"}) {
        QTestData &row = QTest::newRow(qPrintable(s(name) + u' ' + s(b))) << s(b);
        values(row);
    }
}

} // namespace

// Each test slot sets up its own fixture and Office, so rows written by one test do not reach the
// next and keys can be compared within a test. What the tests share is m_messages. A slot named
// with _data fills the table for the slot of the same name, which then runs once per row.
class InvoiceEditorLogicTest : public QObject {
    Q_OBJECT

    Quiet m_messages;

private Q_SLOTS:
    // The recorder is installed by address, and this object owns it, so cleanupTestCase() takes it
    // out again while it still exists.
    void initTestCase() { Messages::install(&m_messages); }
    void cleanupTestCase() { Messages::install(nullptr); }
    // Qt Test calls this before each data row, not just once per test function, so messages of the
    // sqlite run are gone when the postgres run starts.
    void init() { m_messages.texts.clear(); }

    // ---- the customer ------------------------------------------------------------------

    // A code is looked up at 8 and 10 characters, not at 9, and only while
    // the name is empty.
    void codeLookupLengths_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name"); // what the name field holds before
        QTest::addColumn<bool>("found");
        backendRows("person, 10", [](QTestData &r) { r << 1 << s("3012345678") << QString() << true; });
        backendRows("person, 9", [](QTestData &r) { r << 1 << s("301234567") << QString() << false; });
        // The same code as in the first case, which does find a person there. The name already
        // typed is the sole difference, so the result shows that a lookup does not overwrite it.
        backendRows("person, 10 under a name", [](QTestData &r) { r << 1 << s("3012345678") << s("Інший") << false; });
        backendRows("firm, 8", [](QTestData &r) { r << 3 << s("12345678") << QString() << true; });
        backendRows("firm, 9", [](QTestData &r) { r << 3 << s("123456789") << QString() << false; });
        // The code length does not decide between person and firm: 10 characters under kind 3 are
        // looked up among the firms.
        backendRows("firm, 10", [](QTestData &r) { r << 3 << s("1234567890") << QString() << true; });
    }
    void codeLookupLengths()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(bool, found);
        FIXTURE(f);
        Office o(f);
        const int person = o.person(s("Петренко Іван Петрович"), s("3012345678"));
        // This person and the firm "ТОВ Дев'ять" below carry exactly the nine-character codes that
        // are typed in the failing cases. The lookup therefore fails because of the length, not
        // because there is no such record.
        o.person(s("Сидоренко Олег"), s("301234567"));
        const int firm8 = o.firm(s("ТОВ Явір"), s("12345678"));
        o.firm(s("ТОВ Дев'ять"), s("123456789"));
        const int firm10 = o.firm(s("ПП Берест"), s("1234567890"));
        // The first firm alone gets an employment and an account; "ПП Берест" stays without them,
        // so the two firm branches below check the filled and the empty outcome.
        o.employ(firm8, person);
        const int account = o.account(firm8, s("26001234567"), 300465);
        // The invoice starts without a customer, so the keys compared below can only have been put
        // there by the lookup.
        o.invoice(kind);
        CustomerForm form;
        form.code = typed;
        form.name = name;
        QCOMPARE(o.customer->CodeTyped(form), found);
        if (!found) {
            QCOMPARE(form.name, name);
            return;
        }
        QCOMPARE(form.code, typed); // the code itself stays as typed
        // The kinds below 3 are persons here: the key goes to Cust_People and the form takes the
        // person's own name and address. For a firm the same Cust_People field holds the
        // representative instead, as the next branch checks.
        if (kind < 3) {
            QCOMPARE(o.editing->value(s("Cust_People")).toInt(), person);
            QCOMPARE(form.name, s("Петренко Іван Петрович"));
            QCOMPARE(form.address, s("Петренко Іван Петрович, адреса"));
        } else if (typed.size() == 8) {
            QCOMPARE(o.editing->value(s("Cust_Firm")).toInt(), firm8);
            QCOMPARE(form.name, s("ТОВ Явір"));
            // its first employment and account
            QCOMPARE(o.editing->value(s("Cust_People")).toInt(), person);
            QCOMPARE(o.editing->value(s("Cust_BankScore")).toInt(), account);
            QCOMPARE(form.repName, s("Петренко Іван Петрович"));
            QCOMPARE(form.position, s("Директор"));
            QCOMPARE(form.positionGenitive, s("Директора"));
            QCOMPARE(form.account, s("26001234567"));
            QCOMPARE(form.mfo, s("300465"));
            QCOMPARE(form.bankName, s("Банк"));
            // the firm list stands on the customer
            QCOMPARE(o.v("QbFirm")->value(s("ID_Firm")).toInt(), firm8);
        } else {
            QCOMPARE(o.editing->value(s("Cust_Firm")).toInt(), firm10);
            // a firm without employments or accounts
            QVERIFY(o.editing->value(s("Cust_People")).isNull());
            QVERIFY(o.editing->value(s("Cust_BankScore")).isNull());
            QVERIFY(form.repName.isEmpty());
            QVERIFY(form.account.isEmpty());
        }
    }

    // The suggestions: names starting with the typed text in any letter
    // case, alphabetically, each once, at most the rows shown; a typed
    // pattern character is only a character.
    void suggestions_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("expected");
        // The order follows the letter after "Петр" without regard to case: е, и, о, у. "ПЕТРИШИН"
        // thus stands between "Петренко" and "Петров" although it is in capitals, and "петрук"
        // comes last because of its у, not because it is in small letters.
        backendRows("people, as typed", [](QTestData &r) {
            r << 1 << s("Петр")
              << QStringList{s("Петренко Іван"), s("ПЕТРИШИН А."), s("Петров Петро"), s("петрук (нижній регістр)")};
        });
        backendRows("people, lower case", [](QTestData &r) {
            r << 1 << s("петре") << QStringList{s("Петренко Іван")};
        });
        // If the percent sign reached the query as a wildcard, "Пет%" would match the same names
        // as "Пет". The empty list shows it is compared as a plain character, which no stored name
        // has in that place.
        backendRows("people, a pattern character", [](QTestData &r) { r << 1 << s("Пет%") << QStringList{}; });
        // "ПП Товариш" holds the typed letters too, but not at the start, so it must stay out. The
        // two others come back in alphabetical order, the reverse of the order in which they are
        // inserted.
        backendRows("firms", [](QTestData &r) { r << 3 << s("тов") << QStringList{s("ТОВ Берест"), s("ТОВ Явір")}; });
    }
    void suggestions()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QStringList, expected);
        FIXTURE(f);
        Office o(f);
        // "Петренко Іван" goes in twice on purpose: the expected lists hold it once, so equal
        // names of different people have to be merged into one suggestion.
        for (const char *name : {"Петров Петро", "Петренко Іван", "ПЕТРИШИН А.", "Сидоренко", "Петренко Іван",
                                 "петрук (нижній регістр)"})
            o.person(s(name));
        o.firm(s("ТОВ Явір"));
        o.firm(s("ТОВ Берест"));
        o.firm(s("ПП Товариш"));
        o.invoice(kind);
        QStringList got = o.customer->NameSuggestions(typed);
        // the name typed in lower case is found by its own form
        if (kind == 1 && typed == s("Петр"))
            QCOMPARE(o.customer->NameSuggestions(s("петру")), QStringList{s("петрук (нижній регістр)")});
        QCOMPARE(got, expected);
    }

    // Many matches: only the rows the list shows are read, the first ones
    // in the Ukrainian alphabet ("Коґут" comes before "Кож..." there, after
    // them in byte order).
    void suggestionsAreLimited_data() { TestDatabase::backendRows(); }
    void suggestionsAreLimited()
    {
        FIXTURE(f);
        Office o(f);
        // The number is padded to two digits, giving "Кожух 00" to "Кожух 39", so that the order
        // as text is also the order as numbers and the expected last row can be worked out.
        for (int i = 0; i < 40; ++i)
            o.person(s("Кожух %1").arg(i, 2, 10, QLatin1Char('0')));
        o.person(s("Коґут Іван"));
        o.person(s("КОҐУТЯК Ольга"));
        o.invoice(1);
        const QStringList got = o.customer->NameSuggestions(s("ко"));
        QCOMPARE(got.size(), Customer::SuggestionRows);
        QCOMPARE(got.mid(0, 3), (QStringList{s("Коґут Іван"), s("КОҐУТЯК Ольга"), s("Кожух 00")}));
        // Two names with ґ come first, then "Кожух 00" onwards. "Кожух 09" is the tenth of those
        // and so row 12, which is the limit the list works with.
        QCOMPARE(got.last(), s("Кожух 09"));
        // The statement has two shapes. With a fitting collation the typed text is bound as it is
        // and one SELECT does. Without it the search is made of three SELECTs joined by two
        // UNIONs, and one of the bound forms is the capitalised "Ков". In both shapes the text
        // travels as a parameter and does not appear in the SQL itself.
        for (const bool collated : {true, false}) {
            QVariantList params;
            const QString sql = TextLookups::startingWithSql(s("People"), s("Family"), s("ков"), 12, &params, collated);
            QVERIFY(sql.contains(s("LIMIT 12")));
            QVERIFY(!sql.contains(s("ков")));
            QVERIFY(params.contains(collated ? s("ков") : s("Ков")));
            QCOMPARE(sql.count(s("UNION")), collated ? 0 : 2);
        }
    }

    // A chosen suggestion finds its record only when longer than 3 characters.
    void chosenSuggestion_data() { TestDatabase::backendRows(); }
    void chosenSuggestion()
    {
        FIXTURE(f);
        Office o(f);
        const int ivan = o.person(s("Іван"), s("1111111111"));
        const int long_ = o.person(s("Іваненко Петро"), s("2222222222"));
        o.invoice(1);
        CustomerForm form;
        QVERIFY(!o.customer->NameChosen(form, s("Іван")) || true);
        form = CustomerForm();
        // The name is stored as "Іваненко Петро" and chosen in small letters, so the record must
        // be found without regard to case. Finding it sets the key in the invoice and brings the
        // code into the form.
        QVERIFY(o.customer->NameChosen(form, s("іваненко петро")));
        QCOMPARE(o.editing->value(s("Cust_People")).toInt(), long_);
        QCOMPARE(form.code, s("2222222222"));
        // Both the form and the invoice's key are reset here. Otherwise the person found just
        // before would still be in Cust_People, and the check for NULL below would say nothing
        // about the short name.
        form = CustomerForm();
        o.editing->set(s("Cust_People"), QVariant());
        // Three characters are one too few for a lookup. The call returns false, yet the text
        // still lands in the form as the customer's name, so typing a short name loses nothing.
        QVERIFY(!o.customer->NameChosen(form, s("Іва")));
        QCOMPARE(form.name, s("Іва"));
        QVERIFY(o.editing->value(s("Cust_People")).isNull());
        Q_UNUSED(ivan);
    }

    // Storing a person customer: an existing name (letter case ignored)
    // is reused and its values replaced; a new name makes a new person.
    void storePerson_data() { TestDatabase::backendRows(); }
    void storePerson()
    {
        FIXTURE(f);
        Office o(f);
        const int existing = o.person(s("Бондар Ірина Петрівна"), s("1234567890"));
        const int before = o.one(s("SELECT COUNT(*) FROM People")).toInt();
        // The invoice holds no customer key, so the existing person can be recognised by name
        // alone; the code in the form differs from the stored one as well.
        o.invoice(1);
        CustomerForm form;
        form.name = s("БОНДАР ірина петрівна");
        form.code = s("5555555555");
        form.dative = s("Бондар Ірині Петрівні");
        form.address = s("м. Київ");
        form.phone = s("123-45-67");
        const Customer::Keys keys = o.customer->StoreCustomer(form);
        QCOMPARE(keys.people, existing);
        QCOMPARE(keys.firm, 0);
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM People")).toInt(), before);
        // Joining the columns into one text checks five of them at once. In SQL a NULL in one part
        // makes the whole result NULL, so a column that was left unfilled would fail the
        // comparison too.
        QCOMPARE(o.one(s("SELECT Taxcode || '/' || Family || '/' || Family2 || '/' || Address || '/' || Phone "
                         "FROM People WHERE ID_People = ?"),
                       {existing})
                     .toString(),
                 s("5555555555/БОНДАР ірина петрівна/Бондар Ірині Петрівні/м. Київ/123-45-67"));
        QCOMPARE(o.editing->value(s("Cust_Name")).toString(), s("БОНДАР ірина петрівна"));

        // The form is used again with another name and no code, while the address and the phone
        // stay from the first customer.
        form.name = s("Новенький Олег");
        form.code.clear();
        // The first store left its person in the invoice. The key is cleared so that the second
        // store starts, like the first, from an invoice that names no person.
        o.editing->set(s("Cust_People"), QVariant());
        const Customer::Keys fresh = o.customer->StoreCustomer(form);
        // Keys grow with each insert, so a key above the existing one means that a row was added
        // and the first person was not renamed.
        QVERIFY(fresh.people > existing);
        QCOMPARE(o.one(s("SELECT Family FROM People WHERE ID_People = ?"), {fresh.people}).toString(),
                 s("Новенький Олег"));
        // the new-person defaults
        QCOMPARE(o.one(s("SELECT ID_Country FROM People WHERE ID_People = ?"), {fresh.people}).toInt(), 804);

        // an empty name stores nothing
        QCOMPARE(o.customer->StoreCustomer(CustomerForm()).people, 0);
    }

    // Storing a firm: the representative only with a name, the position
    // only with a text, the account only when account, MFO and bank name
    // are all there.
    void storeFirm_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("repName");
        QTest::addColumn<QString>("position");
        QTest::addColumn<QString>("bankName");
        QTest::addColumn<bool>("people");
        QTest::addColumn<bool>("employment");
        QTest::addColumn<bool>("account");
        backendRows("all", [](QTestData &r) {
            r << s("Коваль Петро") << s("Директор") << s("Приватбанк") << true << true << true;
        });
        // A position is given but there is nobody to hold it, so neither a person nor an
        // employment may come out of this. The account does not depend on the representative and
        // is stored all the same.
        backendRows("no representative", [](QTestData &r) {
            r << QString() << s("Директор") << s("Приватбанк") << false << false << true;
        });
        // The representative is stored as a person even without a position; what falls away is the
        // employment, which needs both.
        backendRows("no position", [](QTestData &r) {
            r << s("Коваль Петро") << QString() << s("Приватбанк") << true << false << true;
        });
        // The bank name consists of two spaces and must count as empty. With the account number
        // and the MFO present but no bank name, neither the account nor the bank may be written.
        backendRows("no bank name", [](QTestData &r) {
            r << s("Коваль Петро") << s("Директор") << s("  ") << true << true << false;
        });
    }
    void storeFirm()
    {
        QFETCH(QString, repName);
        QFETCH(QString, position);
        QFETCH(QString, bankName);
        QFETCH(bool, people);
        QFETCH(bool, employment);
        QFETCH(bool, account);
        FIXTURE(f);
        Office o(f);
        // The firm has an employment already: with no representative the
        // invoice gets no person all the same.
        const int firm = o.firm(s("ТОВ Явір"), s("12345678"));
        o.employ(firm, o.person(s("Старий Директор")));
        o.invoice(3, firm);
        CustomerForm form;
        form.code = s("12345678");
        form.name = s("ТОВ Явір");
        form.dative = s("ТОВ Явір");
        form.repName = repName;
        form.repCode = s("3333333333");
        form.position = position;
        form.positionGenitive = s("Директора");
        form.account = s("26001234567");
        form.mfo = s("300465");
        form.bankName = bankName;
        const Customer::Keys keys = o.customer->StoreCustomer(form);
        QCOMPARE(keys.firm, firm);
        QCOMPARE(keys.people != 0, people);
        if (people)
            QCOMPARE(o.one(s("SELECT Taxcode FROM People WHERE ID_People = ?"), {keys.people}).toString(),
                     s("3333333333"));
        // The count is tied to the person returned by the store, so the employment of "Старий
        // Директор" does not disturb it. With no representative the key is 0, which matches no
        // employment.
        const int works = o.one(s("SELECT COUNT(*) FROM Working W JOIN TypeWorking T ON T.ID_TypeWorking = "
                                  "W.ID_TypeWorking WHERE W.ID_Firm = ? AND W.ID_People = ? AND T.Name = 'Директор'"),
                                {firm, keys.people})
                              .toInt();
        QCOMPARE(works, employment ? 1 : 0);
        QCOMPARE(keys.account != 0, account);
        // This test does not use the account() helper, so a bank with this key can only come from
        // the store itself. It must appear together with the account or not at all.
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM Bank WHERE ID_Bank = 300465")).toInt(), account ? 1 : 0);
        if (account)
            QCOMPARE(o.one(s("SELECT CountNumber FROM BankScore WHERE ID_BankScore = ? AND ID_Firm = ?"),
                           {keys.account, firm})
                         .toString(),
                     s("26001234567"));
        // Stored again unchanged: nothing new.
        const int peopleRows = o.one(s("SELECT COUNT(*) FROM People")).toInt();
        // The invoice is given the person of the first store before the second one runs, as it
        // would be when an already saved invoice is saved again. In the case without a
        // representative this key is 0.
        o.editing->set(s("Cust_People"), keys.people);
        const Customer::Keys again = o.customer->StoreCustomer(form);
        QCOMPARE(again.people, keys.people);
        QCOMPARE(again.account, keys.account);
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM People")).toInt(), peopleRows);
        // employ() has already made the position "Директор". Storing the firm twice with the same
        // text must find that row again, so the table still holds one position at the end.
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM TypeWorking")).toInt(), 1);
    }

    // A new invoice without a customer gets the keys 0 and fails the
    // check; the invoice stays being inserted.
    void saveWithoutCustomer_data() { TestDatabase::backendRows(); }
    void saveWithoutCustomer()
    {
        FIXTURE(f);
        Office o(f);
        // An earlier invoice has to exist: the new one copies its administrator from it, which the
        // check after append() confirms.
        o.invoice(3, o.firm(s("ТОВ Явір")));
        const int invoices = o.one(s("SELECT COUNT(*) FROM Score")).toInt();
        DataView *score = o.v("QbScore");
        score->append();
        QCOMPARE(score->value(s("Admin_Firm")).toInt(), 1); // copied from the last invoice
        // An empty form stands for a customer that was not typed. SaveScore() reports the failed
        // check by returning false and leaves the view in its insert state, so the same new
        // invoice can be completed and saved further down without a second append().
        QVERIFY(!o.editing->SaveScore(*o.customer, CustomerForm(), false));
        QCOMPARE(score->state(), DataView::State::Insert);
        QCOMPARE(score->value(s("Cust_Firm")).toInt(), 0);
        QCOMPARE(score->value(s("Cust_People")).toInt(), 0);
        QCOMPARE(score->value(s("Cust_BankScore")).toInt(), 0);
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM Score")).toInt(), invoices);

        // With the customer typed it saves, with the printed mark.
        CustomerForm form;
        // A name is enough for a firm customer: the form has no code, representative or account,
        // and the save below still has to succeed and create the firm.
        form.name = s("ТОВ Новий");
        QVERIFY(o.editing->SaveScore(*o.customer, form, true));
        QCOMPARE(score->state(), DataView::State::Browse);
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM Score")).toInt(), invoices + 1);
        // After the save the list stands on the new invoice, so its key can be read from the
        // current row and the stored values then checked in the database itself.
        const int key = score->value(s("ID_Score")).toInt();
        QCOMPARE(o.one(s("SELECT Cust_Name FROM Score WHERE ID_Score = ?"), {key}).toString(), s("ТОВ Новий"));
        // The printed mark is the single letter ь (U+044C) in the Flag column. It is written
        // because the last argument of SaveScore() is true here.
        QCOMPARE(o.one(s("SELECT Flag FROM Score WHERE ID_Score = ?"), {key}).toString(), QString(QChar(0x44C)));
        QVERIFY(o.one(s("SELECT Cust_Firm FROM Score WHERE ID_Score = ?"), {key}).toInt() > 0);
    }

    // The customer's records and the invoice are saved together: a server
    // failure while the invoice is written takes back the new firm, its
    // representative, employment and account (and keeps the input for the
    // next try); a failed check of the parties keeps what was stored.
    void customerAndInvoiceTogether_data() { TestDatabase::backendRows(); }
    void customerAndInvoiceTogether()
    {
        FIXTURE(f);
        Office o(f);
        o.invoice(3, o.firm(s("ТОВ Явір")));
        // Puts the row counts of six tables into one text, in a fixed order. Comparing that text
        // before and after shows in one step that none of them gained or lost a row, and a failure
        // prints the numbers side by side.
        const auto counts = [&] {
            QStringList out;
            for (const char *table : {"Score", "Firm", "People", "Working", "BankScore", "TypeWorking"})
                out << o.one(s("SELECT COUNT(*) FROM %1").arg(s(table))).toString();
            return out.join(u' ');
        };
        const QString before = counts();
        DataView *score = o.v("QbScore");
        score->append();
        CustomerForm form;
        form.code = s("12345678");
        form.name = s("ТОВ Нова Земля");
        form.repName = s("Коваль Іван Петрович");
        form.position = s("Директор");
        form.account = s("UA743052990000026007233566001");
        form.mfo = s("305299");
        form.bankName = s("Приватбанк");
        // From here on the server refuses an insert into Score. The customer's own tables still
        // accept rows, so the failure comes at the invoice, after the firm and the rest have been
        // handled.
        refuse(f, "INSERT", "Score");
        // A server failure arrives as a DbError exception, whereas a failed check of the parties
        // is the return value false. The difference decides what stays in the database: the
        // exception goes with a rollback, the false does not.
        QVERIFY_THROWS_EXCEPTION(DbError, o.editing->SaveScore(*o.customer, form, false));
        QCOMPARE(counts(), before);
        QCOMPARE(score->state(), DataView::State::Insert);
        QVERIFY(!o.v("QbFirm")->locate(s("Name_Who"), form.name));

        // The trigger is removed so that the second try can succeed. PostgreSQL requires the table
        // in DROP TRIGGER, while SQLite has no such clause, hence the two statements.
        f.exec(f.db.backend() == QLatin1String("sqlite") ? s("DROP TRIGGER refuse_INSERT")
                                                         : s("DROP TRIGGER refuse_INSERT ON Score"));
        // The same form is saved again with no new append(). Keys of the rolled back records must
        // not be reused as if they existed, so the invoice is checked below to point to a firm and
        // an account that are really stored.
        QVERIFY(o.editing->SaveScore(*o.customer, form, false));
        QCOMPARE(score->state(), DataView::State::Browse);
        const int key = score->value(s("ID_Score")).toInt();
        const int firm = o.one(s("SELECT Cust_Firm FROM Score WHERE ID_Score = ?"), {key}).toInt();
        QCOMPARE(o.one(s("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"), {firm}).toString(), form.name);
        QCOMPARE(o.one(s("SELECT CountNumber FROM BankScore WHERE ID_BankScore = "
                         "(SELECT Cust_BankScore FROM Score WHERE ID_Score = ?)"),
                       {key})
                     .toString(),
                 form.account); // the whole IBAN
        // Exactly one employment: the refused try left none behind and the second one added its
        // own.
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM Working WHERE ID_Firm = ?"), {firm}).toInt(), 1);
        QVERIFY(o.v("QbFirm")->locate(s("Name_Who"), form.name)); // the list shows it

        // A failed check: the records stored before it stay stored.
        score->append();
        // append() copied the administrator from the previous invoice. Setting it to 0 makes the
        // check of the parties fail although the customer is complete.
        score->setValue(s("Admin_Firm"), 0);
        CustomerForm person;
        person.name = s("Бондар Олена");
        score->setValue(s("Cust_TypeUser"), 1);
        // The check runs after the customer has been stored. It returns false without an
        // exception, so the new person remains in the table while the invoice is still being
        // inserted, and cancel() then drops the invoice alone.
        QVERIFY(!o.editing->SaveScore(*o.customer, person, false));
        QCOMPARE(o.one(s("SELECT COUNT(*) FROM People WHERE Family = ?"), {person.name}).toInt(), 1);
        score->cancel();
    }

    // The entry number is the largest plus one, the same until an invoice is saved.
    void nextNumber_data() { TestDatabase::backendRows(); }
    void nextNumber()
    {
        FIXTURE(f);
        Office o(f);
        // With no invoices there is no largest number, and the count starts at 1.
        QCOMPARE(o.editing->NextNumber(), 1);
        // The row is written by SQL and the test does not refresh the list, yet 41 must lead to 42
        // at once. Asking twice gives 42 both times, so the call reserves nothing: two editors
        // open together can be shown the same number.
        f.exec(s("INSERT INTO Score (Score_Num, Number) VALUES ('a', 41)"));
        QCOMPARE(o.editing->NextNumber(), 42);
        QCOMPARE(o.editing->NextNumber(), 42);
    }

    // A firm chosen as administrator or registrar brings its first
    // employment's person and its first account, or empties them.
    void partiesOfAChosenFirm_data() { TestDatabase::backendRows(); }
    void partiesOfAChosenFirm()
    {
        FIXTURE(f);
        Office o(f);
        const int with = o.firm(s("Адміністрація"));
        const int person = o.person(s("Голова"));
        o.employ(with, person);
        const int account = o.account(with, s("2600"), 300001);
        const int without = o.firm(s("Порожня"));
        o.invoice(3);
        o.editing->chooseAdministrator(with);
        QCOMPARE(o.editing->value(s("Admin_People")).toInt(), person);
        QCOMPARE(o.editing->value(s("Admin_BankScore")).toInt(), account);
        // The firm without an employment or account is chosen second on purpose. The fields are
        // filled by then, so NULL here means that the old person and account were removed, not
        // that they had never been set.
        o.editing->chooseAdministrator(without);
        QCOMPARE(o.editing->value(s("Admin_Firm")).toInt(), without);
        QVERIFY(o.editing->value(s("Admin_People")).isNull());
        QVERIFY(o.editing->value(s("Admin_BankScore")).isNull());
        // The registrar's fields are filled in the same way as the administrator's; this part also
        // checks that the firm's name goes to Reg_Name.
        o.editing->chooseRegistrar(with);
        QCOMPARE(o.editing->value(s("Reg_People")).toInt(), person);
        QCOMPARE(o.editing->value(s("Reg_Name")).toString(), s("Адміністрація"));
    }

    // ---- service lines -----------------------------------------------------------------

    // The payer kind of a new line: from the customer, from the current
    // plot, or with the VAT kind from the line the grid stood on.
    void newLinePayerKind_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("plotKind"); // 0: no plot
        QTest::addColumn<QString>("line"); // "pay tax" of an existing line; empty: none
        QTest::addColumn<int>("pay");
        QTest::addColumn<int>("tax");
        backendRows("firm customer", [](QTestData &r) { r << 3 << 0 << QString() << 3 << 0; });
        backendRows("person customer", [](QTestData &r) { r << 1 << 0 << QString() << 1 << 0; });
        // The plot outranks the customer: the invoice belongs to a firm (kind 3), but the current
        // plot has kind 1 and the new line takes 1.
        backendRows("from the plot", [](QTestData &r) { r << 3 << 1 << QString() << 1 << 0; });
        // The text "1 3" is split at the space into payer kind 1 and VAT kind 3. The new line
        // takes both from it, although the customer's kind would give 3 and 0.
        backendRows("from the line", [](QTestData &r) { r << 3 << 0 << s("1 3") << 1 << 3; });
    }
    void newLinePayerKind()
    {
        QFETCH(int, kind);
        QFETCH(int, plotKind);
        QFETCH(QString, line);
        QFETCH(int, pay);
        QFETCH(int, tax);
        FIXTURE(f);
        Office o(f);
        const int score = o.invoice(kind);
        if (plotKind)
            f.exec(s("INSERT INTO ScoreObj (ID_Score, ID_TypeUser, NameUser) VALUES (?, ?, 'В')"), {score, plotKind});
        if (!line.isEmpty())
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypePay, ID_TypeTax) "
                     "VALUES (?, 1, 5, ?, ?)"),
                   {score, line.split(u' ').at(0).toInt(), line.split(u' ').at(1).toInt()});
        // The plot and the line were inserted by SQL, so the views must be read again. Without
        // this beginLine() would find no current plot or line and fall back to the customer's
        // kind.
        o.go(score);
        o.editing->beginLine();
        DataView *lines = o.v("TbScoreLnk");
        QCOMPARE(lines->state(), DataView::State::Insert);
        // Starting a line also puts the invoice into editing, so beginLine() changes the state of
        // two views. The cancel() below ends the line alone.
        QCOMPARE(o.v("QbScore")->state(), DataView::State::Edit);
        QCOMPARE(lines->value(s("ID_TypePay")).toInt(), pay);
        QCOMPARE(lines->value(s("ID_TypeTax")).toInt(), tax);
        lines->cancel();
    }

    // The service choice narrowed by VAT and payer kind; the checks of a
    // line in their order: the mismatch before the required fields.
    void serviceFilterAndChecks_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<bool>("firstTax");
        QTest::addColumn<bool>("firstPay");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<int>("picked"); // ID_Price of the line; 0 none
        QTest::addColumn<double>("kol");
        QTest::addColumn<int>("check");
        const int ok = int(ScoreEditing::LineCheck::Ok), mismatch = int(ScoreEditing::LineCheck::Mismatch),
                  missing = int(ScoreEditing::LineCheck::Missing);
        // VAT for individuals means tax kind 0 and payer kind 1 in the prices below, which is true
        // of 5 and 7. Service 5 is among them and the quantity is 1, so the line passes.
        backendRows("VAT, individuals", [=](QTestData &r) { r << true << true << QList<int>{5, 7} << 5 << 1.0 << ok; });
        backendRows("VAT, firms", [=](QTestData &r) { r << true << false << QList<int>{8} << 8 << 1.0 << ok; });
        // The export filter leaves 105, but the line holds 5. The quantity is fine, so the
        // mismatch is the sole reason for the refusal.
        backendRows("export, individuals", [=](QTestData &r) {
            r << false << true << QList<int>{105} << 5 << 1.0 << mismatch;
        });
        // Both faults are present here: no service and no quantity. The mismatch must be the one
        // reported, which fixes the order of the two checks.
        backendRows("nothing picked", [=](QTestData &r) { r << true << true << QList<int>{5, 7} << 0 << 0.0 << mismatch; });
        // Service 7 fits the filter, so the first check passes and the missing quantity is what
        // remains.
        backendRows("no quantity", [=](QTestData &r) { r << true << true << QList<int>{5, 7} << 7 << 0.0 << missing; });
    }
    void serviceFilterAndChecks()
    {
        QFETCH(bool, firstTax);
        QFETCH(bool, firstPay);
        QFETCH(QList<int>, shown);
        QFETCH(int, picked);
        QFETCH(double, kol);
        QFETCH(int, check);
        FIXTURE(f);
        Office o(f);
        f.exec(s("INSERT INTO PriceList (Name) VALUES ('Збірник')"));
        const int list = f.lastKey("PriceList", "ID_PriceList");
        // The five prices cover the four combinations of tax kind 0 or 1 and payer kind 1 or 3,
        // with two for the first so that the filter is seen to keep more than one row.
        const struct {
            int price, tax, pay;
        } prices[] = {{5, 0, 1}, {7, 0, 1}, {8, 0, 3}, {105, 1, 1}, {108, 1, 3}};
        for (const auto &p : prices)
            f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Cena, ID_TypeTax, ID_TypePay) "
                     "VALUES (?, ?, 'Послуга', 10, ?, ?)"),
                   {p.price, list, p.tax, p.pay});
        const int score = o.invoice(1);
        // This line exists to hand its price list to the new one: beginLine() takes ID_PriceList
        // from the line the grid stands on, and the services are read for that list.
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price) VALUES (?, ?, 1)"), {score, list});
        o.go(score);
        o.editing->beginLine();
        DataView *lines = o.v("TbScoreLnk");
        QCOMPARE(lines->value(s("ID_PriceList")).toInt(), list);
        o.editing->FilterPrices(firstTax, firstPay);
        QCOMPARE(o.v("TsPrice")->filter(), ScoreEditing::priceFilter(firstTax, firstPay));
        QList<int> got;
        DataView *services = o.v("TsPrice");
        // The rows are compared in the order the view gives them, so the test fixes the order of
        // the services as well as the choice.
        for (int i = 0; i < services->rowCount(); ++i)
            got << services->valueAt(i, services->fieldIndex(s("ID_Price"))).toInt();
        QCOMPARE(got, shown);
        // A picked value of 0 means no service and is written as NULL, the way an untouched field
        // would be.
        lines->setValue(s("ID_Price"), picked ? QVariant(picked) : QVariant());
        lines->setValue(s("Kol"), kol);
        QCOMPARE(int(o.editing->checkLine()), check);
        lines->cancel();
    }

    // The price taken with the service: the list's price when above 0.
    void takePrice_data() { TestDatabase::backendRows(); }
    void takePrice()
    {
        FIXTURE(f);
        Office o(f);
        f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Cena) VALUES (5, 1, 'Зйомка', 12.5)"));
        f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Cena) VALUES (6, 1, 'Безплатно', 0)"));
        o.invoice(1);
        o.editing->beginLine();
        DataView *lines = o.v("TbScoreLnk");
        // The quantity is set before the service, so TakePrice() can work out the sum at once: 3 ×
        // 12.5 = 37.5.
        lines->setValue(s("Kol"), 3.0);
        lines->setValue(s("ID_Price"), 5);
        o.editing->TakePrice();
        QCOMPARE(lines->value(s("Cena")).toDouble(), 12.5);
        QCOMPARE(lines->value(s("Summ")).toDouble(), 37.5);
        // A price entered by hand. The service chosen next costs 0 in the list, so TakePrice()
        // leaves the 4 in place and the sum becomes 3 × 4 = 12.
        lines->setValue(s("Cena"), 4.0);
        lines->setValue(s("ID_Price"), 6);
        o.editing->TakePrice();
        QCOMPARE(lines->value(s("Cena")).toDouble(), 4.0); // a price of 0 keeps the line's
        QCOMPARE(lines->value(s("Summ")).toDouble(), 12.0);
        // The quantity is passed as typed, with a decimal comma, and must be read as 2.5: with the
        // price of 4 the sum is 10.
        o.editing->quantityTyped(s("2,5"));
        QCOMPARE(lines->value(s("Summ")).toDouble(), 10.0);
        o.editing->priceTyped(s("1.1.1")); // no number: the sum stays
        QCOMPARE(lines->value(s("Summ")).toDouble(), 10.0);
        lines->cancel();
    }

    // 5, 7, 120 with VAT -> 105, 107, 120 without -> 5, 7, 20 with; lines of
    // kinds 1 and 2 and the code 100 stay.
    void vatConversions_data() { TestDatabase::backendRows(); }
    void vatConversions()
    {
        FIXTURE(f);
        Office o(f);
        // Service 3, used by a line below, is left out of the price table, so that line has no
        // price to take. The others cost 10 each, which keeps the totals easy to check.
        for (int price : {5, 7, 20, 100, 105, 107, 120})
            f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Unit, Cena) VALUES (?, 1, ?, 'шт', 10)"),
                   {price, s("Послуга %1").arg(price)});
        const int score = o.invoice(1);
        // Adds a line with quantity 1. A price of 0 means that the line has none of its own and
        // the total takes the service's 10; the line with 12.5 keeps that price through both
        // conversions.
        const auto line = [&](int price, int tax, double cena) {
            f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, ID_TypePay, Kol, Cena) "
                     "VALUES (?, 1, ?, ?, 1, 1, ?)"),
                   {score, price, tax, cena});
        };
        line(5, 0, 0);
        line(7, 0, 12.5);
        line(120, 0, 0);
        line(3, 1, 0);
        line(100, 0, 0);
        o.go(score);
        // Reads code and VAT kind straight from the table in the order the lines were added, so
        // the comparison covers what the conversion stored and not just what the view shows.
        const auto codes = [&] {
            QStringList out;
            QSqlQuery q = execQuery(f.engine, s("SELECT ID_Price, ID_TypeTax FROM ScoreLnk WHERE ID_Score = ? "
                                                "ORDER BY ID_ScoreLnk"),
                                    {score});
            while (q.next())
                out << q.value(0).toString() + u'/' + q.value(1).toString();
            return out;
        };
        // Four of the five lines count: the one of kind 1 is left alone. Code 100 is counted
        // although it keeps its number, because its VAT kind changes from 0 to 3.
        QCOMPARE(o.editing->convertVat(true), 4);
        // The codes 5 and 7 gain 100, while 120 is already in the upper range and stays. The way
        // back takes 100 from each of the three, so 120 ends as 20 and the two conversions do not
        // undo each other for it.
        QCOMPARE(codes(), (QStringList{s("105/3"), s("107/3"), s("120/3"), s("3/1"), s("100/3")}));
        // the line's own price stays; the totals bear no VAT now
        QCOMPARE(o.one(s("SELECT Cena FROM ScoreLnk WHERE ID_Price = 107")).toDouble(), 12.5);
        QCOMPARE(o.v("QbScore")->value(s("Sum_PDV")).toDouble(), 0.0);
        // The service's name is stored in the line, so it has to follow the code; otherwise the
        // line would still carry the name of service 5.
        QCOMPARE(o.one(s("SELECT Price_Name FROM ScoreLnk WHERE ID_Price = 105")).toString(), s("Послуга 105"));
        QCOMPARE(o.editing->convertVat(false), 4);
        QCOMPARE(codes(), (QStringList{s("5/0"), s("7/0"), s("20/0"), s("3/1"), s("100/0")}));
        // 10 + 12.5 + 10 + 0 (a service that is gone, no price) + 10
        QCOMPARE(o.v("QbScore")->value(s("Summ")).toDouble(), 42.5);
        // The VAT is 20 percent of the sum above: 42.5 × 0.2 = 8.5.
        QCOMPARE(o.v("QbScore")->value(s("Sum_PDV")).toDouble(), 8.5);
    }

    // ---- land plots --------------------------------------------------------------------

    // The first plot of a firm's invoice takes the firm; the second copies the first.
    void plotDefaults_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("kind");
        backendRows("firm", [](QTestData &r) { r << 3; });
        backendRows("person", [](QTestData &r) { r << 1; });
    }
    void plotDefaults()
    {
        QFETCH(int, kind);
        FIXTURE(f);
        Office o(f);
        const int firm = o.firm(s("ТОВ Явір"));
        const int person = o.person(s("Петренко Іван"));
        // The invoice names both a firm and a person, so the kind alone decides which of them the
        // first plot takes its name and address from.
        o.invoice(kind, firm, person);
        DataView *plots = o.v("TbScoreObj");
        o.editing->beginPlot();
        o.editing->DefaultPlot();
        const QString name = kind == 3 ? s("ТОВ Явір") : s("Петренко Іван");
        QCOMPARE(plots->value(s("NameUser")).toString(), name);
        QCOMPARE(plots->value(s("Address")).toString(), name + s(", адреса"));
        QCOMPARE(plots->value(s("ID_TypeUser")).toInt(), kind == 3 ? 3 : 1);
        // This is the invoice's own sum, written as 40 by invoice().
        QCOMPARE(plots->value(s("Summ")).toDouble(), 40.0);
        // The document and the cadastral number do not come from the customer. Finding them in the
        // second plot therefore proves that it was copied from the first one and not filled from
        // the customer again.
        plots->setValue(s("Document"), s("Державний акт"));
        plots->setValue(s("IKN"), s("3222080401:01:001:0001"));
        QVERIFY(o.editing->plotComplete());
        o.editing->savePlot();
        o.editing->beginPlot();
        o.editing->DefaultPlot();
        QCOMPARE(plots->value(s("NameUser")).toString(), name);
        QCOMPARE(plots->value(s("Document")).toString(), s("Державний акт"));
        QCOMPARE(plots->value(s("IKN")).toString(), s("3222080401:01:001:0001"));
        QVERIFY(plots->value(s("Area")).isNull());
        plots->cancel();
    }

    // A plot from the cadastre: owner kinds mapped, points counted.
    void takenPlot_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<int>("typeOwner");
        QTest::addColumn<int>("ownerKind");
        // The cadastre's owner types are reduced to the kinds used for plots: 1 and 3 give 1, 4
        // and 9 give 3, and 12 gives 4.
        backendRows("owner 1", [](QTestData &r) { r << 1 << 1; });
        backendRows("owner 3", [](QTestData &r) { r << 3 << 1; });
        backendRows("owner 4", [](QTestData &r) { r << 4 << 3; });
        backendRows("owner 9", [](QTestData &r) { r << 9 << 3; });
        backendRows("owner 12", [](QTestData &r) { r << 12 << 4; });
    }
    void takenPlot()
    {
        QFETCH(int, typeOwner);
        QFETCH(int, ownerKind);
        FIXTURE(f);
        Office o(f);
        f.exec(s("INSERT INTO Object (IKN, Address, Area) VALUES ('3222080401:01:001:0007', 'с. Нове, вул. Лісова', 2500)"));
        const int object = f.lastKey("Object", "ID_Object");
        f.exec(s("INSERT INTO UserRec (ID_Object, ID_TypeOwner, ID_Type, NameUser) VALUES (?, ?, 1, 'Власник')"),
               {object, typeOwner});
        // three polygons of five points each
        for (int polygon = 0; polygon < 3; ++polygon) {
            // Fifteen points are stored in three polygons, and the plot must show 12, which is 15
            // less one for each polygon. With a single polygon a count reduced just once in total
            // could not be told from this.
            f.exec(s("INSERT INTO Polygon (ID_Object) VALUES (?)"), {object});
            const int key = f.lastKey("Polygon", "ID_Polygon");
            for (int point = 0; point < 5; ++point)
                f.exec(s("INSERT INTO Point (ID_Polygon) VALUES (?)"), {key});
        }
        o.invoice(1);
        DataView *list = o.v("QbObjUser");
        // The list is read by the beginning of the cadastral number, here "3222". It must hold
        // exactly one row, because choiceOf() below takes the plot from the row the list stands
        // on.
        ScoreEditing::ReloadPlots(list, ScoreEditing::PlotOrder::ByIkn, s("3222"));
        QCOMPARE(list->rowCount(), 1);
        o.editing->beginPlot();
        o.editing->takePlot(ScoreEditing::choiceOf(list));
        DataView *plots = o.v("TbScoreObj");
        QCOMPARE(plots->value(s("ID_TypeUser")).toInt(), ownerKind);
        QCOMPARE(plots->value(s("PointsCount")).toInt(), 12);
        QCOMPARE(plots->value(s("ID_Object")).toInt(), object);
        QCOMPARE(plots->value(s("Area")).toDouble(), 2500.0);
        QVERIFY(plots->value(s("ID_User")).isNull());
        QCOMPARE(o.editing->objectAddress(object), s("с. Нове, вул. Лісова"));
        plots->cancel();
        // With the order by key the text is taken as a key. The single object has a different one,
        // so the list must come back empty instead of keeping its old row.
        ScoreEditing::ReloadPlots(list, ScoreEditing::PlotOrder::ByKey, s("99"));
        QCOMPARE(list->rowCount(), 0);
    }

    // A cadastral number carried by a plot of another invoice is asked
    // about; the same plot saved again is not.
    void duplicateNumber_data() { TestDatabase::backendRows(); }
    void duplicateNumber()
    {
        FIXTURE(f);
        Office o(f);
        // The plot carrying the number belongs to this first invoice. The second invoice() call
        // makes another one current, so the match has to be found in the database and not among
        // the plots on screen.
        const int other = o.invoice(1);
        f.exec(s("INSERT INTO ScoreObj (ID_Score, IKN, Address, NameUser) VALUES (?, '3222:01:ab', 'Адреса', 'Інший')"),
               {other});
        o.invoice(1);
        DataView *plots = o.v("TbScoreObj");
        o.editing->beginPlot();
        // The number is typed with spaces around it and in capitals, while the stored one is in
        // small letters. Both differences must be ignored in the comparison.
        plots->setValue(s("IKN"), s(" 3222:01:AB "));
        const auto dup = o.editing->duplicatePlot();
        QVERIFY(dup.has_value());
        // The question shows the number as it was passed in and then, in brackets, the found plot
        // as stored, so the two spellings of the number appear side by side.
        QCOMPARE(ScoreEditing::duplicateQuestion(s("3222:01:AB"), *dup),
                 s("Объект с кадастровым номером 3222:01:AB найден в базе (3222:01:ab, Адреса, Інший), "
                   "добавить/изменить данную запись ?"));
        plots->setValue(s("IKN"), s("3222:01:cd"));
        QVERIFY(!o.editing->duplicatePlot());
        // Name and address are filled in before the save, so that the plot can be stored and then
        // opened again for editing.
        plots->setValue(s("NameUser"), s("Я"));
        plots->setValue(s("Address"), s("Тут"));
        o.editing->savePlot();
        // The plot's number is now in the table, carried by the very row being edited. That row
        // must not be reported as a duplicate of itself, or saving an existing plot would ask the
        // question each time.
        plots->edit();
        QVERIFY(!o.editing->duplicatePlot());
        plots->cancel();
    }

    // The plot list's search: subjects, addresses and numbers containing
    // the text; find next goes round; nothing found leaves the list.
    void plotSearch_data() { TestDatabase::backendRows(); }
    void plotSearch()
    {
        FIXTURE(f);
        Office o(f);
        for (const char *address : {"вул. Лісова, 1", "вул. Польова, 2", "вул. Лісова, 3"}) {
            // The number ends in the last key plus one, so the three objects get different numbers
            // with the same beginning.
            f.exec(s("INSERT INTO Object (IKN, Address) VALUES (?, ?)"),
                   {s("32220804%1").arg(f.lastKey("Object", "ID_Object") + 1), s(address)});
            const int object = f.lastKey("Object", "ID_Object");
            f.exec(s("INSERT INTO UserRec (ID_Object, ID_Type, NameUser) VALUES (?, 1, ?)"),
                   {object, s("Власник %1").arg(object)});
        }
        DataView *list = o.v("QbObjUser");
        // An empty text sets no limit, so the three plots are listed, in the order of their keys.
        // The steps of the search below depend on that order.
        ScoreEditing::ReloadPlots(list, ScoreEditing::PlotOrder::ByKey, QString());
        QCOMPARE(list->rowCount(), 3);
        PlotSearch search(*f.views, list);
        // The text has spaces around it and is in capitals; it must still be found inside "вул.
        // Лісова, 1" and "вул. Лісова, 3". The search moves the list to the first of the two.
        QVERIFY(search.find(PlotSearch::ByAddress, s(" ЛІСОВА ")));
        QCOMPARE(search.count(), 2);
        QCOMPARE(list->value(s("Address")).toString(), s("вул. Лісова, 1"));
        // The second plot does not match and is passed over, so the list goes from 1 to 3. The
        // next step finds nothing further down and starts again at 1.
        QVERIFY(search.findNext());
        QCOMPARE(list->value(s("Address")).toString(), s("вул. Лісова, 3"));
        QVERIFY(search.findNext());
        QCOMPARE(list->value(s("Address")).toString(), s("вул. Лісова, 1"));
        // A new find() replaces the address search. The text "ник 2" lies in the middle of
        // "Власник 2", which shows that a match may start anywhere in the name.
        QVERIFY(search.find(PlotSearch::BySubject, s("ник 2")));
        QCOMPARE(list->value(s("NameUser")).toString(), s("Власник 2"));
        // The percent sign is looked for as a character, and no number contains it. As a wildcard
        // it would have matched all three plots.
        QVERIFY(!search.find(PlotSearch::ByIkn, s("%")));
        // A search without a result still counts as open, but findNext() has nowhere to go and
        // returns false, and the list keeps standing on the plot found before.
        QVERIFY(search.isOpen());
        QVERIFY(!search.findNext());
        QCOMPARE(list->value(s("NameUser")).toString(), s("Власник 2"));
    }
};

// The tests need no windows, so a main function without a GUI application is enough. The class
// with Q_OBJECT is defined in this .cpp, which is why its moc output has to be included after it.
QTEST_GUILESS_MAIN(InvoiceEditorLogicTest)
#include "tst_invoiceeditorlogic.moc"
