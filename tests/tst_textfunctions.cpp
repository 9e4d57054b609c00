// Sums and dates in words, lenient number reading and the small text helpers.

#include "base/DaxFunctions.h"

#include <QDate>
#include <QLocale>
#include <QTest>

using namespace DaxFunctions;

// Most tests are pairs: a _data slot lists named rows and the slot of the same name runs once for
// each row, comparing one call with the expected value. The default locale is the state they
// share. It is Ukrainian unless a row sets another, and the number tests do so because decimal
// separators depend on it.
class TextFunctions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before every data row, so a locale set by one row does not reach the
    // next.
    void init() { QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine)); }
    void cleanupTestCase() { QLocale::setDefault(QLocale::c()); }

    // The expected texts are exact: a trailing blank belongs to the result and the apostrophe is
    // written as a backtick. Each row picks a form of the noun, a boundary of the rounding or an
    // empty group of digits.
    void sumWrite_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<bool>("cents");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char *name, double amount, bool cents, const char *expected) {
            QTest::newRow(name) << amount << cents << QString::fromUtf8(expected);
        };
        // Zero hryvnias are still named, and kopecks are always two digits, not words.
        row("zero", 0, true, "Нуль гривень 00 копійок ");
        row("half", 0.5, true, "Нуль гривень 50 копійок ");
        row("zero no cents", 0, false, "Нуль гривень ");
        // Thousands are feminine ("одна тисяча", "дві тисячі") while millions are masculine ("один
        // мільйон", "два мільйони"), so the words for 1 and 2 depend on the group.
        row("one thousand", 1000, false, "Одна тисяча гривень ");
        row("two million", 2000000, false, "Два мільйони гривень ");
        row("five million", 5000000, false, "П`ять мільйонів гривень ");
        row("one million", 1000000, false, "Один мільйон гривень ");
        // Numbers from 11 to 19 take the plural form whatever their last digit: 11 gives
        // "гривень", while 101 and 21 give "гривня".
        row("eleven", 11, true, "Одинадцять гривень 00 копійок ");
        row("101.01", 101.01, true, "Сто одна гривня 01 копійка ");
        row("21.22", 21.22, true, "Двадцять одна гривня 22 копійки ");
        row("1234.56", 1234.56, true, "Одна тисяча двісті тридцять чотири гривні 56 копійок ");
        // Without kopecks the fraction is dropped, not rounded: 1234.56 reads as 1234 and not
        // 1235.
        row("1234.56 no cents", 1234.56, false, "Одна тисяча двісті тридцять чотири гривні ");
        row("25", 25, false, "Двадцять п`ять гривень ");
        row("hundreds 5 6 9", 569, false, "П`ятсот шістдесят дев`ять гривень ");
        row("600", 600, false, "Шістсот гривень ");
        row("900", 900, false, "Дев`ятсот гривень ");
        row("two thousand two", 2002, false, "Дві тисячі дві гривні ");
        row("twelve thousand", 12000, false, "Дванадцять тисяч гривень ");
        // Kopecks follow the same rule for their noun: 11 and 19 take "копійок", 21 and 31 take
        // "копійка", 42 takes "копійки".
        row("kopecks 11", 0.11, true, "Нуль гривень 11 копійок ");
        row("kopecks 19", 0.19, true, "Нуль гривень 19 копійок ");
        row("kopecks 21", 0.21, true, "Нуль гривень 21 копійка ");
        row("kopecks 31", 3.31, true, "Три гривні 31 копійка ");
        row("kopecks 05", 7.05, true, "Сім гривень 05 копійок ");
        row("kopecks 42", 40.42, true, "Сорок гривень 42 копійки ");
        row("largest of the tables", 999999999.99, true,
            "Дев`ятсот дев`яносто дев`ять мільйонів дев`ятсот дев`яносто дев`ять тисяч "
            "дев`ятсот дев`яносто дев`ять гривень 99 копійок ");
        // Whole kopecks are read first: no "100 копійок".
        row("0.995 rounds up", 0.995, true, "Одна гривня 00 копійок ");
        // 0.125 is exact in binary, so this is a true tie: 12.5 kopecks go to the even 12, not to
        // 13.
        row("0.125 ties to even", 0.125, true, "Нуль гривень 12 копійок ");
        // The sum is slightly above 0.3 in binary; rounding to whole kopecks removes the excess.
        row("representation error", 0.1 + 0.2, true, "Нуль гривень 30 копійок ");
        // 199.9999 kopecks round to 200, so the hryvnias must be taken after the rounding; taken
        // before it they would read as one.
        row("1.999999", 1.999999, true, "Дві гривні 00 копійок ");
        // Beyond the old tables: milliards and trillions.
        row("one milliard", 1e9, false, "Один мільярд гривень ");
        // The groups of thousands and units are both zero here. They add no words, yet the noun
        // "гривень" is still written.
        row("milliards", 2345000000.5, true,
            "Два мільярди триста сорок п`ять мільйонів гривень 50 копійок ");
        // The milliards, millions and thousands between the two ones are skipped, and the last 1
        // alone chooses "гривня".
        row("trillion", 1e12 + 1, false, "Один трильйон одна гривня ");
        // A negative amount reads as its magnitude after "мінус".
        row("negative", -21.5, true, "Мінус двадцять одна гривня 50 копійок ");
        // The sign is judged after rounding: -0.1 kopeck becomes zero, and zero has no "мінус".
        row("negative rounds to zero", -0.001, true, "Нуль гривень 00 копійок ");
    }
    void sumWrite()
    {
        QFETCH(double, amount);
        QFETCH(bool, cents);
        QFETCH(QString, expected);
        QCOMPARE(SumWrite(amount, cents), expected);
    }

    // Amounts too large for the words come back as plain digits with a point and two decimals,
    // even under the Ukrainian locale; a value that is not a number gives an empty text.
    void sumWriteBeyondWords()
    {
        QCOMPARE(SumWrite(1e15, true), QStringLiteral("1000000000000000.00"));
        QCOMPARE(SumWrite(qQNaN(), true), QString());
    }

    // The double counts days from 30 December 1899, with the time of day as its fraction.
    void dateWrite_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty date") << 0.0 << QString();
        // The fraction is dropped before the test for an empty date, so a time without a day is
        // empty as well.
        QTest::newRow("empty date with time") << 0.75 << QString();
        QTest::newRow("new year morning") << DateToDays(QDate(2000, 1, 1)) + 0.01
                                          << QStringLiteral("1 січня 2000 року");
        // The day is cut, not rounded: 0.99 of a day later is still 1 January.
        QTest::newRow("new year evening") << DateToDays(QDate(2000, 1, 1)) + 0.99
                                          << QStringLiteral("1 січня 2000 року");
        QTest::newRow("march") << DateToDays(QDate(2006, 3, 5)) << QStringLiteral("5 березня 2006 року");
        QTest::newRow("december") << DateToDays(QDate(2026, 12, 31))
                                  << QStringLiteral("31 грудня 2026 року");
        QTest::newRow("day after zero") << 1.0 << QStringLiteral("31 грудня 1899 року");
    }
    void dateWrite()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(DateWrite(value), expected);
    }

    // The Cyrillic "с" looks just like the Latin "c", so the character itself is compared. In "15
    // січня" it stands at index 3, after two digits and a blank.
    void januaryIsCyrillic()
    {
        const QString s = DateWrite(QDate(2001, 1, 15));
        QCOMPARE(s.at(3), QChar(u'с'));
        // The two conversions must undo each other, and day zero must be 30 December 1899, because
        // 0.0 also stands for the empty date in dateWrite_data().
        QCOMPARE(DaysToDate(DateToDays(QDate(2006, 3, 5))), QDate(2006, 3, 5));
        QCOMPARE(DateToDays(QDate(1899, 12, 30)), 0.0);
    }

    // The reading keeps the digits and a minus in front of them and drops the rest. With no digits
    // left the result is 0, not an error.
    void txtToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty") << QString() << 0;
        QTest::newRow("blanks") << QStringLiteral("   ") << 0;
        QTest::newRow("lone minus") << QStringLiteral("-") << 0;
        QTest::newRow("padded negative") << QStringLiteral("  -12 ") << -12;
        // A minus after the first digit is no sign and is dropped, which joins the digits into 34.
        QTest::newRow("inner minus") << QStringLiteral("3-4") << 34;
        // Separators are dropped like any other character, so "12,5" becomes 125 and not 12. Texts
        // with a fraction belong to TxtToFloat().
        QTest::newRow("comma dropped") << QStringLiteral("12,5") << 125;
        QTest::newRow("point dropped") << QStringLiteral("12.5") << 125;
        QTest::newRow("grouped") << QStringLiteral("1 234") << 1234;
        QTest::newRow("letters") << QStringLiteral("abc") << 0;
        QTest::newRow("number in text") << QStringLiteral("№ 17 від") << 17;
        // Values outside the range of int stop at its limits instead of wrapping round.
        QTest::newRow("too large") << QStringLiteral("99999999999") << 2147483647;
        // Written as a subtraction because 2147483648 does not fit an int, so its negated literal
        // would have a wider type.
        QTest::newRow("too small") << QStringLiteral("-99999999999") << int(-2147483647 - 1);
    }
    void txtToInt()
    {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(TxtToInt(text), expected);
    }

    // The default passed by the test is 7, a value that no row would give by itself, so a result
    // of 7 shows that the default was used.
    void txtToFloat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        const QString uk = QStringLiteral("uk_UA");
        const QString en = QStringLiteral("en_US");
        QTest::newRow("empty gives default") << uk << QString() << 7.0;
        QTest::newRow("letters give default") << uk << QStringLiteral("абв") << 7.0;
        // A minus alone counts as an attempt at a number and gives 0, whereas a text with neither
        // digit nor minus gives the default.
        QTest::newRow("lone minus") << uk << QStringLiteral("-") << 0.0;
        // Separators standing side by side count as one. Separated by digits they are refused, as
        // the next test shows.
        QTest::newRow("double comma") << uk << QStringLiteral("1,,5") << 1.5;
        QTest::newRow("money with words") << uk << QStringLiteral("1 234,5 грн") << 1234.5;
        // Point and comma are both read as the decimal separator whatever the locale, so these
        // rows cross each sign with each locale.
        QTest::newRow("point in comma locale") << uk << QStringLiteral("12.5") << 12.5;
        QTest::newRow("point in point locale") << en << QStringLiteral("12.5") << 12.5;
        QTest::newRow("comma in point locale") << en << QStringLiteral("12,5") << 12.5;
        QTest::newRow("negative") << en << QStringLiteral(" -0.25 ") << -0.25;
        QTest::newRow("trailing separator") << uk << QStringLiteral("5,") << 5.0;
        QTest::newRow("leading separator") << uk << QStringLiteral(",5") << 0.5;
    }
    void txtToFloat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(double, expected);
        // Set after init() has run for this row, so it replaces the Ukrainian default for this
        // call.
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(TxtToFloat(text, 7), expected);
    }

    void txtToFloatRefusesTwoSeparators_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("comma locale") << QStringLiteral("uk_UA") << QStringLiteral("1,2,3");
        QTest::newRow("point locale") << QStringLiteral("en_US") << QStringLiteral("1,2,3");
        // A point is not taken as a grouping sign: "1.234,5" has two decimal separators and is
        // refused, while a blank between thousands is accepted in "1 234,5".
        QTest::newRow("mixed") << QStringLiteral("uk_UA") << QStringLiteral("1.234,5");
    }
    void txtToFloatRefusesTwoSeparators()
    {
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        try {
            TxtToFloat(text, 0);
            // Reached only when the call returns normally, so a text that is quietly accepted
            // fails the test.
            QFAIL("no conversion error");
        } catch (const ConversionError &e) {
            QVERIFY(e.message().contains(QStringLiteral("не є правильним числом")));
        }
    }

    // Filters like TxtToInt() but returns text, so a long code is not bound to the range of int.
    // With nothing left it gives "0", not an empty text.
    void digitsOnly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("letters only") << QStringLiteral("абв") << QStringLiteral("0");
        QTest::newRow("empty") << QString() << QStringLiteral("0");
        QTest::newRow("code with blanks") << QStringLiteral(" 12 34 56 ") << QStringLiteral("123456");
        QTest::newRow("leading minus") << QStringLiteral("-5a") << QStringLiteral("-5");
        QTest::newRow("inner minus") << QStringLiteral("5-5") << QStringLiteral("55");
    }
    void digitsOnly()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DigitsOnly(text), expected);
    }

    // Each double quote gets a backslash before it. A text that is empty or only blanks becomes
    // "-", so the result is never empty in these rows.
    void escapeQuotes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quotes") << QStringLiteral("ТОВ \"Земля\"") << QStringLiteral("ТОВ \\\"Земля\\\"");
        QTest::newRow("plain") << QStringLiteral("abc") << QStringLiteral("abc");
        QTest::newRow("empty") << QString() << QStringLiteral("-");
        QTest::newRow("blanks") << QStringLiteral("   ") << QStringLiteral("-");
    }
    void escapeQuotes()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(EscapeQuotes(text), expected);
    }

    // The last argument of RoundValue() chooses the result: a number when false, a text with the
    // locale's separator and padded digits when true. Each row checks both for the same value.
    void roundValue_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("text");
        const QString uk = QStringLiteral("uk_UA");
        const QString en = QStringLiteral("en_US");
        QTest::newRow("pad comma") << uk << 2.5 << 2 << 2.5 << QStringLiteral("2,50");
        QTest::newRow("pad point") << en << 2.5 << 2 << 2.5 << QStringLiteral("2.50");
        QTest::newRow("whole") << uk << 3.0 << 2 << 3.0 << QStringLiteral("3,00");
        // An exact half goes to the even digit: 0.125 gives 0.12, and with no digits 2.5 gives 2.
        QTest::newRow("tie to even down") << en << 0.125 << 2 << 0.12 << QStringLiteral("0.12");
        QTest::newRow("rounds up") << en << 1.236 << 2 << 1.24 << QStringLiteral("1.24");
        QTest::newRow("negative") << en << -1.236 << 2 << -1.24 << QStringLiteral("-1.24");
        QTest::newRow("no digits") << en << 2.5 << 0 << 2.0 << QStringLiteral("2");
        // The text carries the decimal comma but no grouping between thousands, unlike the usual
        // Ukrainian notation of numbers.
        QTest::newRow("large") << uk << 1234567.891 << 2 << 1234567.89 << QStringLiteral("1234567,89");
    }
    void roundValue()
    {
        QFETCH(QString, locale);
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(double, number);
        QFETCH(QString, text);
        QLocale::setDefault(QLocale(locale));
        QCOMPARE(RoundValue(value, digits, false).toDouble(), number);
        QCOMPARE(RoundValue(value, digits, true).toString(), text);
    }

    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QStringList>("expected");
        // A text of blanks gives an empty list, not a list with one empty part.
        QTest::newRow("empty") << QStringLiteral("   ") << QStringLiteral(" ") << QStringList();
        // With a blank as separator, runs of blanks and those at either end make no empty parts,
        // so a full name splits into exactly its words.
        QTest::newRow("runs of blanks") << QStringLiteral("  Петренко   Іван  Петрович ")
                                        << QStringLiteral(" ")
                                        << QStringList{QStringLiteral("Петренко"), QStringLiteral("Іван"),
                                                       QStringLiteral("Петрович")};
        QTest::newRow("trimmed parts") << QStringLiteral("a ; b;c") << QStringLiteral(";")
                                       << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                      QStringLiteral("c")};
        QTest::newRow("no separator") << QStringLiteral("abc") << QStringLiteral(",")
                                      << QStringList{QStringLiteral("abc")};
        // With another separator an empty part is kept, so the position of a part in the list
        // still tells which field it was.
        QTest::newRow("trailing separator") << QStringLiteral("a,") << QStringLiteral(",")
                                            << QStringList{QStringLiteral("a"), QString()};
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QString, separator);
        QFETCH(QStringList, expected);
        QCOMPARE(SplitText(text, separator), expected);
    }

    // The index counts from 1 and names the part to raise by one. A replacement that is not empty
    // is put in the third part; the other parts stay as they are.
    void nextNumberPart_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString() << 1 << QString();
        QTest::newRow("no separator") << QStringLiteral("41") << QString() << 1 << QStringLiteral("42");
        QTest::newRow("tax invoice") << QStringLiteral("41/2/3") << QString() << 1
                                     << QStringLiteral("42/2/3");
        // The part is read as a number and written back, so its leading zeros are lost: 007
        // becomes 8.
        QTest::newRow("leading zeros") << QStringLiteral("007/1") << QString() << 1
                                       << QStringLiteral("8/1");
        QTest::newRow("second part") << QStringLiteral("101/9/3") << QString() << 2
                                     << QStringLiteral("101/10/3");
        // Two changes at once: part 2 goes from 9 to 10 and the third part, 3, becomes the
        // replacement 7.
        QTest::newRow("replacement") << QStringLiteral("101/9/3") << QStringLiteral("7") << 2
                                     << QStringLiteral("101/10/7");
        // There is no third part to replace, and none is added.
        QTest::newRow("replacement needs three parts") << QStringLiteral("101/9") << QStringLiteral("7")
                                                       << 2 << QStringLiteral("101/10");
        // The empty part after the last separator disappears together with that separator.
        QTest::newRow("last empty part dropped") << QStringLiteral("12/") << QString() << 1
                                                 << QStringLiteral("13");
        // An index past the last part changes nothing and is no error.
        QTest::newRow("index beyond parts") << QStringLiteral("5/6") << QString() << 3
                                            << QStringLiteral("5/6");
        // A part without digits counts as 0, so raising it gives 1.
        QTest::newRow("text part") << QStringLiteral("abc/1") << QString() << 1
                                   << QStringLiteral("1/1");
    }
    void nextNumberPart()
    {
        QFETCH(QString, text);
        QFETCH(QString, replacement);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(NextNumberPart(text, QStringLiteral("/"), replacement, index), expected);
    }
};

// No widget is used here, so a core application is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TextFunctions)
#include "tst_textfunctions.moc"
