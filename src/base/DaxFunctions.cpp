/*
 * Turns amounts and dates into Ukrainian words and reads numbers out of loosely typed text.
 * Amounts are rounded to whole kopecks, split into groups of three digits and worded group by
 * group, each choosing the form of its noun. Dates travel as day counts from 30 December 1899. The
 * text readers share one filter that drops foreign characters, so stray letters or spaces raise no
 * error; ConversionError is thrown when what remains is still no number.
 */
#include "DaxFunctions.h"

#include <QDate>
#include <QLocale>

#include <cmath>
#include <cstdint>
#include <limits>

namespace DaxFunctions {

ConversionError::ConversionError(const QString &text)
    : m_what(QStringLiteral("\"%1\" не є правильним числом").arg(text).toUtf8())
{
}

namespace {

// ---- number words ---------------------------------------------------------

const char16_t *const kHundreds[10] = {
    u"", u"сто ", u"двісті ", u"триста ", u"чотириста ",
    u"п`ятсот ", u"шістсот ", u"сімсот ", u"вісімсот ", u"дев`ятсот ",
};

// Indexed by the tens digit; 0 and 1 are empty because 10 to 19 are single words in kUnits.
const char16_t *const kTens[10] = {
    u"", u"", u"двадцять ", u"тридцять ", u"сорок ",
    u"п`ятдесят ", u"шістдесят ", u"сімдесят ", u"вісімдесят ", u"дев`яносто ",
};

// Entries 1 and 2 are empty because groupWords picks those words by gender.
const char16_t *const kUnits[20] = {
    u"", u"", u"", u"три ", u"чотири ", u"п`ять ", u"шість ", u"сім ", u"вісім ", u"дев`ять ",
    u"десять ", u"одинадцять ", u"дванадцять ", u"тринадцять ", u"чотирнадцять ",
    u"п`ятнадцять ", u"шістнадцять ", u"сімнадцять ", u"вісімнадцять ", u"дев`ятнадцять ",
};

enum class Gender { Masculine, Feminine };

// The three forms of a noun after a number: 1, 2 to 4, otherwise.
struct Noun {
    const char16_t *one;
    const char16_t *few;
    const char16_t *many;
};

const Noun kTrillion{u"трильйон ", u"трильйони ", u"трильйонів "};
const Noun kBillion{u"мільярд ", u"мільярди ", u"мільярдів "};
const Noun kMillion{u"мільйон ", u"мільйони ", u"мільйонів "};
const Noun kThousand{u"тисяча ", u"тисячі ", u"тисяч "};
const Noun kHryvnia{u"гривня ", u"гривні ", u"гривень "};

// Takes the last value of 0 to 19, not the last digit: 11 to 14 must fall through to the third
// form, as do 0 and 5 to 19.
QString nounFor(const Noun &noun, int last)
{
    if (last == 1)
        return QString::fromUtf16(noun.one);
    if (last >= 2 && last <= 4)
        return QString::fromUtf16(noun.few);
    return QString::fromUtf16(noun.many);
}

// Words of 0..999; `last` receives the value (0..19) that chooses the noun.
QString groupWords(int g, Gender gender, int &last)
{
    QString s = QString::fromUtf16(kHundreds[g / 100]);
    int r = g % 100;
    // For 342 the hundreds give "триста ", r is 42, the tens give "сорок " and r becomes 2, worded
    // by gender. For 312 r stays 12, and so does `last`.
    if (r >= 20) {
        s += QString::fromUtf16(kTens[r / 10]);
        r %= 10;
    }
    if (r == 1)
        s += gender == Gender::Masculine ? u"один " : u"одна ";
    else if (r == 2)
        s += gender == Gender::Masculine ? u"два " : u"дві ";
    else
        s += QString::fromUtf16(kUnits[r]);
    last = r;
    return s;
}

QString upperFirst(QString s)
{
    if (!s.isEmpty())
        s[0] = s[0].toUpper();
    return s;
}

// Up to 999 999 999 999 999 hryvnias fit in the word tables; the kopecks of
// such amounts are still exact in a 64-bit integer.
constexpr double kMaxAmount = 1e15;

} // namespace

QString SumWrite(double amount, bool showCent)
{
    if (!std::isfinite(amount))
        return QString();
    const bool negative = amount < 0;
    const double magnitude = std::fabs(amount);
    // Beyond the word tables the amount is given in digits, without words or currency.
    if (magnitude >= kMaxAmount)
        return QString::number(amount, 'f', showCent ? 2 : 0);

    // Whole kopecks first (ties to even), so that a representation error can
    // never leave 100 kopecks.
    const auto kopecksTotal = static_cast<std::int64_t>(std::nearbyint(magnitude * 100.0));
    // 1.999 makes 200 kopecks in all, so n is 2 and k is 0.
    const std::int64_t n = kopecksTotal / 100;
    const int k = static_cast<int>(kopecksTotal % 100);

    struct Group {
        int value;
        Gender gender;
        const Noun *noun;
    };
    const Group groups[] = {
        {int(n / 1000000000000LL % 1000), Gender::Masculine, &kTrillion},
        {int(n / 1000000000LL % 1000), Gender::Masculine, &kBillion},
        {int(n / 1000000LL % 1000), Gender::Masculine, &kMillion},
        {int(n / 1000LL % 1000), Gender::Feminine, &kThousand},
    };

    QString s;
    // An amount that rounds to nothing, such as -0.004, gets no minus.
    if (negative && kopecksTotal != 0)
        s += u"мінус ";
    int last = 0;
    // Empty groups are skipped with their noun, so 1 000 005 has no word for thousands.
    for (const Group &g : groups) {
        if (g.value == 0)
            continue;
        s += groupWords(g.value, g.gender, last);
        s += nounFor(*g.noun, last);
    }
    if (n == 0)
        s += u"нуль ";
    // `last` still holds the value of a higher group. For 2000 it is 2 from the thousands, and
    // without the reset the noun would be "гривні" instead of "гривень".
    const int units = int(n % 1000);
    if (units != 0)
        s += groupWords(units, Gender::Feminine, last);
    else
        last = 0;
    s += nounFor(kHryvnia, last);

    if (showCent) {
        s += QStringLiteral("%1 ").arg(k, 2, 10, QLatin1Char('0'));
        // Below 20 the whole number chooses the form, so 11 gives "копійок" while 21 gives d = 1
        // and "копійка".
        const int d = k < 20 ? k : k % 10;
        if (d == 1)
            s += u"копійка ";
        else if (d >= 2 && d <= 4)
            s += u"копійки ";
        else
            s += u"копійок ";
    }
    return upperFirst(s);
}

// ---- dates ------------------------------------------------------------------

namespace {
const QDate kDayZero(1899, 12, 30);

const char16_t *const kMonthsGenitive[12] = {
    u"січня", u"лютого", u"березня", u"квітня", u"травня", u"червня",
    u"липня", u"серпня", u"вересня", u"жовтня", u"листопада", u"грудня",
};
} // namespace

double DateToDays(const QDate &date)
{
    // An invalid date becomes 0, the same number as day zero itself; DateWrite shows both as an
    // empty text.
    return date.isValid() ? double(kDayZero.daysTo(date)) : 0.0;
}

QDate DaysToDate(double value)
{
    // The bound also keeps the cast below within the range of the integer.
    if (!std::isfinite(value) || std::fabs(value) > 3e6)
        return QDate();
    // The time of day is cut off towards zero: 1.75 gives day 1, 31 December 1899.
    return kDayZero.addDays(static_cast<qint64>(std::trunc(value)));
}

QString DateWrite(const QDate &date)
{
    if (!date.isValid() || date == kDayZero)
        return QString();
    return QStringLiteral("%1 %2 %3 року")
        .arg(date.day())
        .arg(QString::fromUtf16(kMonthsGenitive[date.month() - 1]))
        .arg(date.year());
}

QString DateWrite(double value)
{
    return DateWrite(DaysToDate(value));
}

// ---- numbers from text ----------------------------------------------------

namespace {

// Digits, and a minus when it is the first character of the (trimmed) text;
// with keepSeparators, points and commas too, all turned into commas.
QString filterNumber(const QString &trimmed, bool keepSeparators)
{
    QString out;
    out.reserve(trimmed.size());
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (c >= u'0' && c <= u'9')
            out += c;
        else if (c == u'-' && i == 0)
            out += c;
        else if (keepSeparators && (c == u',' || c == u'.'))
            out += u',';
    }
    return out;
}

} // namespace

double TxtToFloat(const QString &text, double def)
{
    // "1 250.50" is filtered to "1250,50", then its comma becomes a point for the C locale, giving
    // 1250.5 whatever the system's locale.
    QString s = filterNumber(text.trimmed(), true);
    while (s.contains(QLatin1String(",,")))
        s.remove(s.indexOf(u','), 1);
    // A lone minus counts as zero; `def` is only for text that leaves nothing after the filter.
    if (s == QLatin1String("-"))
        s = QStringLiteral("-0");
    if (s.isEmpty())
        return def;

    // The first comma stands for the locale's decimal separator; any further
    // one makes the text no number in any locale.
    const qsizetype firstComma = s.indexOf(u',');
    // "1,2,3" throws. The message shows the first comma as the locale's own decimal separator.
    if (firstComma >= 0 && s.indexOf(u',', firstComma + 1) >= 0) {
        QString shown = s;
        shown[firstComma] = QLocale().decimalPoint().at(0);
        throw ConversionError(shown);
    }
    QString c = s;
    if (firstComma >= 0)
        c[firstComma] = u'.';
    bool ok = false;
    const double v = QLocale::c().toDouble(c, &ok);
    if (!ok)
        throw ConversionError(s);
    return v;
}

int TxtToInt(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        t = QStringLiteral("0");
    // Separators are dropped here, not read as a decimal point, so "12,5" gives 125. With only
    // digits and a leading minus left, the call below meets no second comma to throw on.
    const QString s = filterNumber(t, false);
    if (s == QLatin1String("-") || s.isEmpty())
        return 0;
    const double v = std::nearbyint(TxtToFloat(s, 0));
    // Compared as doubles before the cast, since converting an out-of-range double to int is
    // undefined; larger values stop at the limits.
    if (v >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (v <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(v);
}

QString DigitsOnly(const QString &text)
{
    // A leading minus is kept, and text without digits or a minus gives "0".
    const QString s = filterNumber(text.trimmed(), false);
    return s.isEmpty() ? QStringLiteral("0") : s;
}

QString EscapeQuotes(const QString &text)
{
    QString s = text;
    s.replace(u'"', QLatin1String("\\\""));
    // Blank text becomes a dash, so the result is never empty.
    if (s.trimmed().isEmpty())
        s = QStringLiteral("-");
    return s;
}

QVariant RoundValue(const QVariant &value, int digits, bool asText)
{
    const double v = value.toDouble();
    const double scale = std::pow(10.0, digits);
    double intPart = 0;
    // Only the fraction is scaled, which keeps a large whole part out of the multiplication. For
    // 12.346 and two digits, 0.346 becomes 34.6, then 35, and the result is 12.35.
    const double frac = std::modf(v, &intPart);
    const double r = intPart + std::nearbyint(frac * scale) / scale;
    if (!asText)
        return r;

    QString s = QString::number(r, 'f', QLocale::FloatingPointShortest);
    const QString point = QLocale().decimalPoint();
    qsizetype dot = s.indexOf(u'.');
    if (dot >= 0) {
        // The number was written with a point, which now gives way to the locale's separator; its
        // length is taken from `point`, not assumed to be one.
        s.replace(dot, 1, point);
    } else if (digits > 0) {
        dot = s.size();
        s += point;
    }
    // Pads with zeros to `digits` places: with two digits, 12.5 lacks one zero, while 12 got a
    // bare separator above and lacks two.
    if (digits > 0) {
        const qsizetype decimals = s.size() - dot - point.size();
        if (decimals < digits)
            s += QString(digits - decimals, u'0');
    }
    return s;
}

QStringList SplitText(const QString &text, const QString &separator)
{
    QStringList parts;
    QString rest = text.trimmed();
    if (rest.isEmpty())
        return parts;
    if (!separator.isEmpty()) {
        qsizetype at;
        while ((at = rest.indexOf(separator)) >= 0) {
            parts << rest.left(at).trimmed();
            rest = rest.mid(at + separator.size()).trimmed();
        }
    }
    // What follows the last separator is added even when empty: "a; b;" split at ";" gives "a",
    // "b" and an empty part. Blank text gave an empty list above.
    parts << rest;
    return parts;
}

QString NextNumberPart(const QString &text, const QString &separator,
                       const QString &replacement, int index)
{
    QStringList parts = separator.isEmpty() ? QStringList{text} : text.split(separator);
    // One trailing separator is ignored and does not come back in the result.
    if (!parts.isEmpty() && parts.last().isEmpty())
        parts.removeLast();
    // `index` counts from one, and an index outside the parts changes nothing. "12/5/2024" with
    // "/", index 2 and replacement "2025" gives "12/6/2025". The sum is done in 64 bits because
    // TxtToInt may return the largest int.
    if (index >= 1 && parts.size() >= index)
        parts[index - 1] = QString::number(qint64(TxtToInt(parts[index - 1])) + 1);
    // The replacement goes to the third part whatever `index` is, and overwrites the raised number
    // when `index` is 3.
    if (!replacement.isEmpty() && parts.size() > 2)
        parts[2] = replacement;
    return parts.join(separator);
}

} // namespace DaxFunctions
