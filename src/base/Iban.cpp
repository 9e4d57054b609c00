/*
 * Brings account numbers to one stored form and checks them. problem() normalizes first and then
 * goes from the general checks to the special ones, each relying on those before it: length,
 * letters, the country's length, check digits. bankCode() repeats the tests it needs and so can be
 * called on an unchecked account. The only shared data is the constant table of country lengths.
 */
#include "Iban.h"

#include <QCoreApplication>
#include <QHash>

namespace Iban {

namespace {

// The lengths of the IBANs of Ukraine, its neighbours and the countries whose
// banks the office's customers use most.
const QHash<QString, int> &lengths()
{
    static const QHash<QString, int> table = {
        {QStringLiteral("UA"), 29}, {QStringLiteral("PL"), 28}, {QStringLiteral("MD"), 24},
        {QStringLiteral("RO"), 24}, {QStringLiteral("SK"), 24}, {QStringLiteral("HU"), 28},
        {QStringLiteral("DE"), 22}, {QStringLiteral("AT"), 20}, {QStringLiteral("CZ"), 24},
        {QStringLiteral("LT"), 20}, {QStringLiteral("LV"), 21}, {QStringLiteral("EE"), 20},
        {QStringLiteral("GB"), 22}, {QStringLiteral("IE"), 22}, {QStringLiteral("FR"), 27},
        {QStringLiteral("IT"), 27}, {QStringLiteral("ES"), 24}, {QStringLiteral("PT"), 25},
        {QStringLiteral("NL"), 18}, {QStringLiteral("BE"), 16}, {QStringLiteral("LU"), 20},
        {QStringLiteral("CH"), 21}, {QStringLiteral("LI"), 21}, {QStringLiteral("DK"), 18},
        {QStringLiteral("SE"), 24}, {QStringLiteral("NO"), 15}, {QStringLiteral("FI"), 18},
        {QStringLiteral("BG"), 22}, {QStringLiteral("GR"), 27}, {QStringLiteral("CY"), 28},
        {QStringLiteral("HR"), 21}, {QStringLiteral("SI"), 19}, {QStringLiteral("TR"), 26},
        {QStringLiteral("GE"), 22}, {QStringLiteral("AZ"), 28}, {QStringLiteral("KZ"), 20},
        {QStringLiteral("IL"), 23}, {QStringLiteral("AE"), 23},
    };
    return table;
}

bool latinLetter(QChar c)
{
    // QChar::isLetter() also accepts Cyrillic letters that look the same as Latin ones, so the
    // ranges are spelled out.
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

bool latinDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString withoutSpaces(const QString &account)
{
    QString s;
    s.reserve(account.size());
    for (QChar c : account)
        if (!c.isSpace())
            s += c;
    return s;
}

} // namespace

bool looksLikeIban(const QString &account)
{
    const QString s = withoutSpaces(account);
    // Letters of any script count here on purpose of the later check: an account begun with
    // Cyrillic letters is treated as an IBAN and refused by problem(), where otherwise it would
    // pass as an older number.
    return s.size() >= 2 && s.at(0).isLetter() && s.at(1).isLetter();
}

QString normalized(const QString &account)
{
    // "ua12 34" becomes "UA1234", while an older number " 26 00 " becomes "26 00": only its outer
    // spaces go.
    return looksLikeIban(account) ? withoutSpaces(account).toUpper() : account.trimmed();
}

int countryLength(const QString &country)
{
    return lengths().value(country, 0);
}

bool checkDigitsValid(const QString &iban)
{
    // With four characters or fewer nothing would be left after the part that moves to the end.
    if (iban.size() < 5)
        return false;
    // The first four characters go to the end, each letter becomes a number
    // from 10 (A) to 35 (Z); the whole number must leave 1 when divided by 97.
    const QString moved = iban.mid(4) + iban.left(4);
    // The whole number is far too long for an int, so only its remainder is carried along. The
    // largest value before a reduction is 96 * 100 + 35 = 9635.
    int rest = 0;
    for (QChar c : moved) {
        if (latinDigit(c)) {
            rest = (rest * 10 + (c.unicode() - u'0')) % 97;
        } else if (c >= u'A' && c <= u'Z') {
            const int n = c.unicode() - u'A' + 10;
            // A letter stands for two decimal digits, so the remainder shifts by 100, not 10:
            // after a remainder of 5, "U" (30) gives 530 % 97 = 45.
            rest = (rest * 100 + n) % 97;
        } else {
            // Lower-case letters and spaces end here too, so the caller must pass the normalized
            // form.
            return false;
        }
    }
    return rest == 1;
}

QString problem(const QString &account, const QString &field, int maxLength)
{
    // The length is measured on the normalized text, so the spaces of an IBAN typed in groups do
    // not count against the field's width.
    const QString value = normalized(account);
    if (value.size() > maxLength)
        return QCoreApplication::translate("Iban", "Поле «%1» вміщує не більше %2 символів, а введено %3. "
                              "Перевірте номер рахунку.")
            .arg(field)
            .arg(maxLength)
            .arg(value.size());
    // Whatever does not start with two letters is accepted with no further check, an empty account
    // included.
    if (!looksLikeIban(value))
        return QString();

    if (!latinLetter(value.at(0)) || !latinLetter(value.at(1)))
        return QCoreApplication::translate("Iban", "Поле «%1»: рахунок %2 має починатися з коду країни латинськими літерами "
                              "(наприклад, UA).")
            .arg(field, value);
    for (QChar c : value) {
        if (!latinLetter(c) && !latinDigit(c))
            return QCoreApplication::translate("Iban", "Поле «%1»: рахунок %2 може містити лише латинські літери й цифри.")
                .arg(field, value);
    }
    // The value is already upper-cased and its first two characters are known to be Latin, so they
    // can serve as the table's key.
    const QString country = value.left(2);
    const int expected = countryLength(country);
    if (expected > 0 && value.size() != expected)
        return QCoreApplication::translate("Iban", "Поле «%1»: рахунок IBAN країни %2 має містити %3 символів, а введено %4.")
            .arg(field, country)
            .arg(expected)
            .arg(value.size());
    // A country outside the table has no exact length; 15 is the shortest length in the table.
    // After this test the value has at least 15 characters, so positions 2 and 3 exist below.
    if (expected == 0 && value.size() < 15)
        return QCoreApplication::translate("Iban", "Поле «%1»: рахунок %2 закороткий для IBAN.").arg(field, value);
    // The two check characters are tested separately because checkDigitsValid() would also take
    // letters there.
    if (!latinDigit(value.at(2)) || !latinDigit(value.at(3)) || !checkDigitsValid(value))
        return QCoreApplication::translate("Iban", "Поле «%1»: рахунок %2 має неправильні контрольні цифри. "
                              "Перевірте, чи не пропущено або не переставлено цифру.")
            .arg(field, value);
    return QString();
}

int bankCode(const QString &account)
{
    const QString value = normalized(account);
    // The exact length of 29 guarantees that the six characters from position 4 are there.
    if (!value.startsWith(QLatin1String("UA")) || value.size() != countryLength(QStringLiteral("UA"))
        || !checkDigitsValid(value))
        return 0;
    const QString code = value.mid(4, 6);
    for (QChar c : code)
        if (!latinDigit(c))
            return 0;
    // Leading zeros are lost in the number: "012345" is returned as 12345.
    return code.toInt();
}

} // namespace Iban
