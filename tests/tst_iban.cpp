// Bank account numbers: the IBAN check and the bank code of the Iban module;
// the bank-account and payment views storing whole IBANs, refusing wrong ones
// and filling the bank; the account fields widened at start, on both backends.

#include "SeenMessages.h"
#include "ViewFixture.h"

#include "base/Messages.h"
#include "data/Connection.h"
#include "data/DataView.h"
#include "data/Structure.h"
#include "base/Iban.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A well-formed Ukrainian IBAN of 29 characters: UA, the check digits 21, the bank code 322313 and
// 19 digits of the account. Later tests change one part of it at a time, so changing it means
// recalculating the wrong numbers too.
const char *const kValid = "UA213223130000026007233566001";

// A database started as the program starts it: the structure check and
// upgrade of both modules over the installation's scripts.
struct Started {
    // The link gives the empty working folder the source tree's scripts, which startUp() needs,
    // since it hands that folder to Structure. Opening the connection makes no structure yet.
    explicit Started(TestDatabase &t)
    {
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), work.filePath(QStringLiteral("Sql")));
        connection.open(t.settings());
    }
    // Builds a new Structure on each call, so a second call goes through the check of the database
    // as it then stands. The text callbacks do nothing; the tests read messages from m_seen
    // instead.
    bool startUp()
    {
        Structure st(connection, work.path(), [](const QString &) {});
        const auto open = [](const QString &) {};
        // openDm2 runs first, and openDm1 is not tried when it returns false.
        return st.openDm2(QStringLiteral("2.0.0.0"), open) && st.openDm1(open);
    }
    // Asks the server about the column, so the lengths compared come from the database and not
    // from the program's own idea of its fields.
    std::optional<ColumnInfo> column(const char *table, const char *name)
    {
        return connection.server().column(connection.oleDb(), QString::fromLatin1(table), QString::fromLatin1(name));
    }
    // Declared before the connection, so it exists when the constructor makes the link and is
    // removed after the connection is destroyed.
    QTemporaryDir work;
    Connection connection;
};

// A firm with its bank accounts open for a new one, and the bank 322313.
DataView *newAccount(Fixture &f)
{
    // The key equals the bank code inside kValid. Without this row the code would name no bank
    // here, and the filled bank could not be tested.
    f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (322313, 'АТ «Укрексімбанк»')"));
    f.exec(s("INSERT INTO Firm (Name_Who) VALUES ('ТОВ Явір')"));
    const int firm = f.lastKey("Firm", "ID_Firm");
    DataView *firms = f.open("QbFirm");
    // This helper returns a pointer, so QVERIFY, which leaves with a plain return, cannot be used;
    // qFatal ends the whole run instead.
    if (!firms->locate(s("ID_Firm"), firm))
        qFatal("no firm");
    DataView *accounts = f.open("TbBankScore");
    // The view is returned in the middle of an insert with just the firm set. The caller fills in
    // the rest and ends the insert with post() or cancel().
    accounts->append();
    accounts->setValue(s("ID_Firm"), firm);
    return accounts;
}

} // namespace

// The tests up to bankCode() call the Iban functions alone. Those after it work on a database and
// have a _data() slot, so Qt Test runs them once for each backend row.
class TestIban : public QObject {
    Q_OBJECT
    SeenMessages m_seen;

private slots:
    // The handler is a member of the test object, so it stays alive through all the tests. Its
    // texts are emptied before each one, and a failure shows just the messages of its own test.
    void initTestCase() { Messages::install(&m_seen); }
    void init() { m_seen.texts.clear(); }

    void recognisesIban()
    {
        QVERIFY(Iban::looksLikeIban(s(kValid)));
        // Just the beginning is judged here, after spaces and case are set aside: a number cut off
        // after eight characters still counts as an IBAN, so a half-typed one is checked as one.
        QVERIFY(Iban::looksLikeIban(s(" ua21 3223")));
        QVERIFY(!Iban::looksLikeIban(s("26001000000001")));
        QVERIFY(!Iban::looksLikeIban(QString()));
    }

    void normalizes()
    {
        // Removes the inner spaces and raises the letters; both spellings must give the same
        // stored text. The older number in the next check loses just its outer spaces.
        QCOMPARE(Iban::normalized(s("ua21 3223 1300 0002 6007 2335 6600 1")), s(kValid));
        QCOMPARE(Iban::normalized(s(" 26001000000001 ")), s("26001000000001"));
    }

    void validIban()
    {
        QVERIFY(Iban::checkDigitsValid(s(kValid)));
        // An empty string means there is nothing to complain of. The second argument is the
        // field's caption, used in the message.
        QCOMPARE(Iban::problem(s(kValid), s("Рахунок")), QString());
        QCOMPARE(Iban::problem(s("ua21 3223 1300 0002 6007 2335 6600 1"), s("Рахунок")), QString());
        // A foreign IBAN of the table (the standard's own example).
        QCOMPARE(Iban::problem(s("GB82 WEST 1234 5698 7654 32"), s("Рахунок")), QString());
    }

    void wrongCheckDigits()
    {
        // With 21 the number taken modulo 97 leaves 1, as the standard requires; 22 adds one to it
        // and leaves 2. The message has to name the field and quote the number as well as the
        // reason.
        const QString message = Iban::problem(s("UA223223130000026007233566001"), s("Рахунок номер"));
        QVERIFY(message.contains(s("контрольні цифри")));
        QVERIFY(message.contains(s("«Рахунок номер»")));
        QVERIFY(message.contains(s("UA223223130000026007233566001")));
        // One digit changed in the account part.
        QVERIFY(!Iban::problem(s("UA213223130000026007233566002"), s("Рахунок")).isEmpty());
        // Two digits swapped.
        QVERIFY(!Iban::problem(s("UA213223130000026007233656001"), s("Рахунок")).isEmpty());
    }

    void wrongLength()
    {
        // kValid without its last digit. Neither 29 nor 28 occurs in the number itself, so the
        // message must give the expected and the actual length to pass.
        const QString message = Iban::problem(s("UA21322313000002600723356600"), s("Рахунок"));
        QVERIFY(message.contains(s("29")));
        QVERIFY(message.contains(s("28")));
    }

    void foreignLetters()
    {
        QVERIFY(!Iban::problem(s("UA21-3223-1300"), s("Рахунок")).isEmpty());
        // Cyrillic letters that look like Latin ones.
        QVERIFY(!Iban::problem(s("УА213223130000026007233566001"), s("Рахунок")).isEmpty());
    }

    void olderNumbers()
    {
        QCOMPARE(Iban::problem(s("26001000000001"), s("Рахунок")), QString());
        QCOMPARE(Iban::problem(s("2600"), s("Рахунок")), QString());
        // Zero means that no bank can be told from the number.
        QCOMPARE(Iban::bankCode(s("26001000000001")), 0);
    }

    void tooLong()
    {
        // Forty digits are no IBAN, so the length alone is wrong. The limit is 34 unless a third
        // argument gives another: 21 digits fail against 20.
        const QString message = Iban::problem(QString(40, u'1'), s("Рахунок номер"));
        QVERIFY(message.contains(s("«Рахунок номер»")));
        QVERIFY(message.contains(s("34")));
        QVERIFY(!Iban::problem(QString(21, u'1'), s("Рахунок"), 20).isEmpty());
    }

    void bankCode()
    {
        QCOMPARE(Iban::bankCode(s(kValid)), 322313);
        QCOMPARE(Iban::bankCode(s("ua25 3052 9900 0002 6007 0000 0000 1")), 305299);
        // The bank code is read just from a Ukrainian number whose check digits agree; this one
        // and the British one give 0, so a mistyped number cannot pick a bank.
        QCOMPARE(Iban::bankCode(s("UA223223130000026007233566001")), 0);
        QCOMPARE(Iban::bankCode(s("GB82WEST12345698765432")), 0);
    }

    // A valid IBAN typed with spaces is stored whole, without them, and the
    // empty bank comes from its code.
    void storedWhole_data() { TestDatabase::backendRows(); }
    void storedWhole()
    {
        FIXTURE(f);
        DataView *accounts = newAccount(f);
        // ID_Bank is not set here, so the 322313 read back can come just from the number. Both
        // values are read by SQL, past the view.
        accounts->setValue(s("CountNumber"), s("ua21 3223 1300 0002 6007 2335 6600 1"));
        accounts->post();
        QCOMPARE(f.one(s("SELECT CountNumber FROM BankScore")).toString(), s(kValid));
        QCOMPARE(f.one(s("SELECT ID_Bank FROM BankScore")).toInt(), 322313);
    }

    // A bank already chosen stays; an unknown bank code leaves the bank empty
    // for the user to choose (the field is required).
    void chosenBankStays_data() { TestDatabase::backendRows(); }
    void chosenBankStays()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300001, 'Інший банк')"));
        DataView *accounts = newAccount(f);
        // Set before the number, whose own code is 322313: if filling replaced a chosen bank, the
        // last check would find that code.
        accounts->setValue(s("ID_Bank"), 300001);
        accounts->setValue(s("CountNumber"), s(kValid));
        accounts->post();
        QCOMPARE(f.one(s("SELECT ID_Bank FROM BankScore")).toInt(), 300001);

        accounts->append();
        // The check digits agree and the code is 305299, for which this test makes no bank.
        accounts->setValue(s("CountNumber"), s("UA253052990000026007000000001"));
        QVERIFY_THROWS_EXCEPTION(DbError, accounts->post());
        // The refused row is still being inserted after the exception, so it is dropped before the
        // rows are counted.
        accounts->cancel();
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM BankScore")).toInt(), 1);
    }

    void wrongCheckDigitRefused_data() { TestDatabase::backendRows(); }
    void wrongCheckDigitRefused()
    {
        FIXTURE(f);
        DataView *accounts = newAccount(f);
        accounts->setValue(s("ID_Bank"), 322313);
        accounts->setValue(s("CountNumber"), s("UA213223130000026007233566002"));
        QString message;
        // If post() refuses nothing, the message stays empty and the checks below fail.
        try {
            accounts->post();
        } catch (const DbError &e) {
            message = e.message();
        }
        QVERIFY(message.contains(s("контрольні цифри")));
        QVERIFY(message.contains(s("«Рахунок номер»")));
        accounts->cancel();
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM BankScore")).toInt(), 0);
    }

    void olderNumberAccepted_data() { TestDatabase::backendRows(); }
    void olderNumberAccepted()
    {
        FIXTURE(f);
        DataView *accounts = newAccount(f);
        // The number gives no bank code, so the bank has to be chosen by hand.
        accounts->setValue(s("ID_Bank"), 322313);
        accounts->setValue(s("CountNumber"), s("26001000000001"));
        accounts->post();
        QCOMPARE(f.one(s("SELECT CountNumber FROM BankScore")).toString(), s("26001000000001"));
        QCOMPARE(f.one(s("SELECT ID_Bank FROM BankScore")).toInt(), 322313);
    }

    // A value longer than the field is refused, not cut.
    void tooLongRefused_data() { TestDatabase::backendRows(); }
    void tooLongRefused()
    {
        FIXTURE(f);
        DataView *accounts = newAccount(f);
        accounts->setValue(s("ID_Bank"), 322313);
        // One character over the limit of 34.
        accounts->setValue(s("CountNumber"), QString(35, u'2'));
        QString message;
        try {
            accounts->post();
        } catch (const DbError &e) {
            message = e.message();
        }
        QVERIFY(message.contains(s("«Рахунок номер»")));
        QVERIFY(message.contains(s("34")));
        accounts->cancel();
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM BankScore")).toInt(), 0);
    }

    // The payer's account of a payment order: a whole IBAN is kept.
    void paymentAccount_data() { TestDatabase::backendRows(); }
    void paymentAccount()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Payment (Number, Summ, ID_TypePayment, ID_BankScore) VALUES ('1', 10, 0, NULL)"));
        DataView *payments = f.open("QbPayment");
        QVERIFY(payments->locate(s("Number"), s("1")));
        payments->edit();
        // Despite its name the column holds the number's text and not a key.
        payments->setValue(s("ID_BankScore"), s("UA21 3223 1300 0002 6007 2335 6600 1"));
        payments->post();
        QCOMPARE(f.one(s("SELECT ID_BankScore FROM Payment")).toString(), s(kValid));
        payments->edit();
        // The last digit is 9 instead of 1. After the refusal the row must still hold the earlier
        // number.
        payments->setValue(s("ID_BankScore"), s("UA213223130000026007233566009"));
        QVERIFY_THROWS_EXCEPTION(DbError, payments->post());
        payments->cancel();
        QCOMPARE(f.one(s("SELECT ID_BankScore FROM Payment")).toString(), s(kValid));
    }

    // A database made when the account fields held 20 characters gets them
    // widened at start, its numbers kept.
    void fieldsWidened_data() { TestDatabase::backendRows(); }
    void fieldsWidened()
    {
        HOX2_TEST_DATABASE(t);
        Started st(t);
        QVERIFY2(st.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        QCOMPARE(st.column("BankScore", "CountNumber")->maxLength, 34);
        QCOMPARE(st.column("Payment", "ID_BankScore")->maxLength, 34);
        const Server &server = st.connection.server();
        const QSqlDatabase db = st.connection.oleDb();
        execQuery(db, s("INSERT INTO Firm (Name_Who) VALUES ('ТОВ Явір')"));
        execQuery(db, s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (1, 300001, '26001000000001')"));
        execQuery(db, s("INSERT INTO Payment (Number, ID_BankScore) VALUES ('1', '26002000000002')"));
        // Narrows the fields back to the old length. The stored numbers have 14 characters, so
        // they fit, and the next start finds filled tables to widen.
        server.alterColumn(db, s("BankScore"), s("CountNumber"), s("varchar(20)"));
        server.alterColumn(db, s("Payment"), s("ID_BankScore"), s("varchar(20)"));
        QCOMPARE(st.column("BankScore", "CountNumber")->maxLength, 20);

        QVERIFY2(st.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        QCOMPARE(st.column("BankScore", "CountNumber")->maxLength, 34);
        QCOMPARE(st.column("Payment", "ID_BankScore")->maxLength, 34);
        // Widening must keep the field required too; CountNumber is the one value left empty here.
        QVERIFY_THROWS_EXCEPTION(
            DbError, execQuery(db, s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (1, 1, NULL)")));
        QSqlQuery q = execQuery(db, s("SELECT CountNumber FROM BankScore"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), s("26001000000001"));
        // The 29 characters would not fit the old 20. SQLite itself does not enforce a varchar
        // length, so there the maxLength checks matter more.
        execQuery(db, s("UPDATE BankScore SET CountNumber = ?"), {s(kValid)});
        execQuery(db, s("UPDATE Payment SET ID_BankScore = ?"), {s(kValid)});
        QSqlQuery p = execQuery(db, s("SELECT ID_BankScore FROM Payment"));
        QVERIFY(p.next());
        QCOMPARE(p.value(0).toString(), s(kValid));
    }
};

QTEST_GUILESS_MAIN(TestIban)
#include "tst_iban.moc"
