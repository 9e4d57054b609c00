/*
 * Checks taxpayer numbers by length, digits and, where there is one, the check digit, and restores
 * lost leading zeros. The checks take the text as it is, without trimming, so stored codes need
 * edrpouText first.
 */
#include "documents/TaxNumbers.h"

#include <QRegularExpression>

namespace TaxNumbers {

namespace {

bool digitsOnly(const QString &code, int length)
{
    if (code.size() != length)
        return false;
    for (QChar c : code)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Needs a text already passed by digitsOnly; nothing is checked here.
int digit(const QString &code, int i)
{
    return code.at(i).unicode() - u'0';
}

} // namespace

bool edrpouValid(const QString &code)
{
    if (!digitsOnly(code, 8))
        return false;
    // Weights 1..7, or 7,1..6 for the codes between 30000000 and 60000000;
    // a remainder of 10 is taken again with every weight raised by 2.
    const qint64 value = code.toLongLong();
    const bool middle = value >= 30000000 && value <= 60000000;
    const auto sum = [&](int raise) {
        int total = 0;
        for (int i = 0; i < 7; ++i) {
            const int weight = (middle ? (i == 0 ? 7 : i) : i + 1) + raise;
            total += digit(code, i) * weight;
        }
        return total % 11;
    };
    // 12345678 sums to 140, remainder 8, its last digit. 00002003 gives 10, then 2 * 7 = 14,
    // remainder 3.
    int check = sum(0);
    if (check == 10) {
        check = sum(2);
        if (check == 10)
            check = 0;
    }
    return check == digit(code, 7);
}

bool rnokppValid(const QString &code)
{
    if (!digitsOnly(code, 10))
        return false;
    static const int weights[9] = {-1, 5, 7, 9, 4, 6, 10, 5, 7};
    int total = 0;
    for (int i = 0; i < 9; ++i)
        total += digit(code, i) * weights[i];
    // The first weight is negative and % keeps the sign: 1000000000 sums to -1, becomes 10, and
    // the last % 10 gives 0.
    int check = total % 11;
    if (check < 0)
        check += 11;
    return check % 10 == digit(code, 9);
}

bool vatNumberValid(const QString &code)
{
    return digitsOnly(code, 12);
}

bool passportNumberValid(const QString &code)
{
    static const QRegularExpression pattern(
        QStringLiteral("^[АБВГДЕЄЖЗИІКЛМНОПРСТУФХЦЧШЩЮЯ]{2}[0-9]{6}$"));
    return pattern.match(code).hasMatch();
}

QString edrpouText(const QString &stored)
{
    const QString t = stored.trimmed();
    if (t.isEmpty() || t.size() > 8)
        return t;
    // An empty text has already returned, so it does not turn into eight zeros; "123456" becomes
    // "00123456".
    for (QChar c : t)
        if (c < u'0' || c > u'9')
            return t;
    return t.rightJustified(8, u'0');
}

} // namespace TaxNumbers
