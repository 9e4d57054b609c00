// Bank account numbers: the IBAN check and the bank code of the Iban module.

#include "reference/Iban.h"

#include <QTest>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

const char *const kValid = "UA213223130000026007233566001";

} // namespace

class TestIban : public QObject {
    Q_OBJECT

private slots:
    void recognisesIban()
    {
        QVERIFY(Iban::looksLikeIban(s(kValid)));
        QVERIFY(Iban::looksLikeIban(s(" ua21 3223")));
        QVERIFY(!Iban::looksLikeIban(s("26001000000001")));
        QVERIFY(!Iban::looksLikeIban(QString()));
    }

    void normalizes()
    {
        QCOMPARE(Iban::normalized(s("ua21 3223 1300 0002 6007 2335 6600 1")), s(kValid));
        QCOMPARE(Iban::normalized(s(" 26001000000001 ")), s("26001000000001"));
    }

    void validIban()
    {
        QVERIFY(Iban::checkDigitsValid(s(kValid)));
        QCOMPARE(Iban::problem(s(kValid), s("Рахунок")), QString());
        QCOMPARE(Iban::problem(s("ua21 3223 1300 0002 6007 2335 6600 1"), s("Рахунок")), QString());
        // A foreign IBAN of the table (the standard's own example).
        QCOMPARE(Iban::problem(s("GB82 WEST 1234 5698 7654 32"), s("Рахунок")), QString());
    }

    void wrongCheckDigits()
    {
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
        QCOMPARE(Iban::bankCode(s("26001000000001")), 0);
    }

    void tooLong()
    {
        const QString message = Iban::problem(QString(40, u'1'), s("Рахунок номер"));
        QVERIFY(message.contains(s("«Рахунок номер»")));
        QVERIFY(message.contains(s("34")));
        QVERIFY(!Iban::problem(QString(21, u'1'), s("Рахунок"), 20).isEmpty());
    }

    void bankCode()
    {
        QCOMPARE(Iban::bankCode(s(kValid)), 322313);
        QCOMPARE(Iban::bankCode(s("ua25 3052 9900 0002 6007 0000 0000 1")), 305299);
        QCOMPARE(Iban::bankCode(s("UA223223130000026007233566001")), 0);
        QCOMPARE(Iban::bankCode(s("GB82WEST12345698765432")), 0);
    }
};

QTEST_GUILESS_MAIN(TestIban)
#include "tst_iban.moc"
