#include "Kopecks.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include <QByteArray>

namespace {

// The largest scale kept after a multiplication: two factors of
// kInputDecimals decimals each.
constexpr int kMaxScale = 2 * Decimal::kInputDecimals;

} // namespace

Decimal::Units Decimal::power10(int exponent)
{
    Units p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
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

Decimal Decimal::withScale(int scale) const
{
    if (scale <= m_scale)
        return *this;
    return Decimal(m_units * power10(scale - m_scale), scale);
}

Decimal Decimal::fromKopecks(qint64 kopecks)
{
    return Decimal(kopecks, 2);
}

Decimal Decimal::fromDouble(double value)
{
    if (!std::isfinite(value) || value == 0)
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
        if (-scale > 30)
            return Decimal(); // beyond any amount of money
        return Decimal((negative ? -digits : digits) * power10(-scale), 0);
    }
    if (scale > kInputDecimals) {
        const int drop = scale - kInputDecimals;
        digits = drop > 36 ? 0 : divideHalfEven(digits, power10(drop));
        scale = kInputDecimals;
    }
    return Decimal(negative ? -digits : digits, scale);
}

Decimal Decimal::operator+(const Decimal &other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return Decimal(withScale(scale).m_units + other.withScale(scale).m_units, scale);
}

Decimal Decimal::operator-(const Decimal &other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return Decimal(withScale(scale).m_units - other.withScale(scale).m_units, scale);
}

Decimal Decimal::operator*(const Decimal &other) const
{
    Units units = m_units * other.m_units;
    int scale = m_scale + other.m_scale;
    if (scale > kMaxScale) {
        units = divideHalfEven(units, power10(scale - kMaxScale));
        scale = kMaxScale;
    }
    return Decimal(units, scale);
}

bool Decimal::operator==(const Decimal &other) const
{
    const int scale = std::max(m_scale, other.m_scale);
    return withScale(scale).m_units == other.withScale(scale).m_units;
}

qint64 Decimal::roundedKopecks() const
{
    if (m_scale <= 2)
        return qint64(m_units * power10(2 - m_scale));
    return qint64(divideHalfEven(m_units, power10(m_scale - 2)));
}

qint64 Decimal::percentKopecks(int percent) const
{
    // value × percent / 100 in hryvnias is value × percent in kopecks
    const Units kopecks = m_units * percent;
    return qint64(divideHalfEven(kopecks, power10(m_scale)));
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
