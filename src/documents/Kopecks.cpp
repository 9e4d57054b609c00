#include "Kopecks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <QByteArray>

namespace {

// The most decimals a value keeps: a double's 17 digits below 10^-19.
constexpr int kMaxScale = 36;
// The most digits the units of two values brought to one scale may have;
// their sum still fits the 128 bits (about 1.7 × 10^38).
constexpr int kMaxDigits = 37;
// The most digits the units of a product may have.
constexpr int kProductRoom = 38;
// Doubles from here on are beyond any sum of money.
constexpr double kBeyondMoney = 1e18;

} // namespace

Decimal::Units Decimal::power10(int exponent)
{
    Units p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

int Decimal::digitCount(Units units)
{
    int count = 0;
    for (Units n = units < 0 ? -units : units; n != 0; n /= 10)
        ++count;
    return count;
}

Decimal::Units Decimal::divideHalfEven(Units numerator, Units denominator)
{
    const bool negative = (numerator < 0) != (denominator < 0);
    Units n = numerator < 0 ? -numerator : numerator;
    const Units d = denominator < 0 ? -denominator : denominator;
    Units q = n / d;
    const Units r = n % d;
    if (2 * r > d || (2 * r == d && q % 2 != 0))
        ++q;
    return negative ? -q : q;
}

Decimal Decimal::make(Units units, int scale)
{
    if (units == 0)
        return Decimal();
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    return Decimal(units, scale);
}

Decimal::Units Decimal::unitsAt(int scale) const
{
    if (scale >= m_scale)
        return m_units * power10(scale - m_scale);
    const int drop = m_scale - scale;
    // 10^38 and more exceed twice any units: less than half a unit is left.
    return drop > 38 ? 0 : divideHalfEven(m_units, power10(drop));
}

// The finer of the two scales, as far as both values' units fit it.
int Decimal::commonScale(const Decimal &a, const Decimal &b)
{
    int scale = std::max(a.m_scale, b.m_scale);
    for (const Decimal *d : {&a, &b})
        if (d->m_units != 0)
            scale = std::min(scale, d->m_scale + kMaxDigits - digitCount(d->m_units));
    return std::max(scale, 0);
}

Decimal Decimal::fromKopecks(qint64 kopecks)
{
    return make(kopecks, 2);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value) || value == 0 || std::fabs(value) >= kBeyondMoney)
        return Decimal();
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value); // shortest round trip
    const std::string text(buffer, result.ptr);
    // sign, digits with an optional point, optional exponent
    std::size_t i = 0;
    bool negative = false;
    if (text[i] == '-') {
        negative = true;
        ++i;
    }
    Units digits = 0;
    int fraction = 0;
    bool dot = false;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        if (text[i] == '.') {
            dot = true;
            continue;
        }
        digits = digits * 10 + (text[i] - '0');
        if (dot)
            ++fraction;
    }
    int exponent = 0;
    if (i < text.size())
        exponent = std::atoi(text.c_str() + i + 1);
    int scale = fraction - exponent;
    if (scale < 0) {
        digits *= power10(-scale); // below 10^18: at most 18 digits
        scale = 0;
    } else if (scale > kMaxScale) {
        const int drop = scale - kMaxScale;
        digits = drop > 38 ? 0 : divideHalfEven(digits, power10(drop));
        scale = kMaxScale;
    }
    return make(negative ? -digits : digits, scale);
}

Decimal Decimal::operator+(const Decimal &other) const
{
    const int scale = commonScale(*this, other);
    return make(unitsAt(scale) + other.unitsAt(scale), scale);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    const int scale = commonScale(*this, other);
    return make(unitsAt(scale) - other.unitsAt(scale), scale);
}

Decimal Decimal::operator*(const Decimal &other) const
{
    // Factors of doubles have at most 18 digits each. A sum of more digits
    // first loses its last decimals, as far as the product needs the room.
    Decimal a = *this;
    Decimal b = other;
    for (;;) {
        const int excess = digitCount(a.m_units) + digitCount(b.m_units) - kProductRoom;
        Decimal &larger = digitCount(a.m_units) >= digitCount(b.m_units) ? a : b;
        if (excess <= 0 || larger.m_scale == 0)
            break;
        const int scale = std::max(0, larger.m_scale - excess);
        larger = make(larger.unitsAt(scale), scale);
    }
    Units units = a.m_units * b.m_units;
    int scale = a.m_scale + b.m_scale;
    // kProductDigits significant digits, but never into the whole hryvnias,
    // and no more than kMaxScale decimals.
    const int drop = std::min(scale, std::max(digitCount(units) - kProductDigits, scale - kMaxScale));
    if (drop > 0) {
        units = drop > 38 ? 0 : divideHalfEven(units, power10(drop));
        scale -= drop;
    }
    return make(units, scale);
}

bool Decimal::operator==(const Decimal &other) const
{
    return m_units == other.m_units && m_scale == other.m_scale;
}

qint64 Decimal::roundedKopecks() const
{
    if (m_scale <= 2)
        return qint64(m_units * power10(2 - m_scale));
    return qint64(divideHalfEven(m_units, power10(m_scale - 2)));
}

qint64 Decimal::percentKopecks(int percent) const
{
    // value × percent / 100 in hryvnias is value × percent in kopecks; the
    // whole hryvnias and the decimals are multiplied apart, so that nothing
    // overflows, and the remainder decides the rounding of the whole.
    const bool negative = (m_units < 0) != (percent < 0);
    const Units units = m_units < 0 ? -m_units : m_units;
    const Units p = percent < 0 ? -Units(percent) : Units(percent);
    const Units one = power10(m_scale);
    const Units decimals = (units % one) * p;
    Units kopecks = (units / one) * p + decimals / one;
    const Units rest = decimals % one;
    if (2 * rest > one || (2 * rest == one && kopecks % 2 != 0))
        ++kopecks;
    return qint64(negative ? -kopecks : kopecks);
}

QString Decimal::toString() const
{
    Units n = m_units < 0 ? -m_units : m_units;
    std::string digits;
    do {
        digits.insert(digits.begin(), char('0' + int(n % 10)));
        n /= 10;
    } while (n > 0);
    if (m_scale > 0) {
        if (int(digits.size()) <= m_scale)
            digits.insert(0, std::size_t(m_scale + 1 - int(digits.size())), '0');
        digits.insert(digits.size() - std::size_t(m_scale), 1, '.');
        while (digits.back() == '0')
            digits.pop_back();
        if (digits.back() == '.')
            digits.pop_back();
    }
    if (m_units < 0)
        digits.insert(digits.begin(), '-');
    return QString::fromLatin1(digits.c_str());
}

double Decimal::toDouble() const
{
    // from_chars rounds the exact decimal to the nearest double, whatever
    // the locale's decimal separator
    const QByteArray text = toString().toLatin1();
    double value = 0;
    std::from_chars(text.constData(), text.constData() + text.size(), value);
    return value;
}
