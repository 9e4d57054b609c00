#pragma once
// Exact decimal arithmetic for the sums of an invoice. Quantities and prices
// are kept by the tables as binary floating-point numbers; the line sums, the
// totals and above all the VAT are computed here on their decimal values, so
// that a sum such as 0.125 is exactly 12.5 kopecks and its VAT of 2.5 kopecks
// goes to the even kopeck, whatever binary neighbour 0.125 × 0.2 would have.

#include <QString>
#include <QtGlobal>

class Decimal {
public:
    // The most decimals a quantity or a price read from a double keeps; the
    // values typed into the program have two or three.
    static constexpr int kInputDecimals = 9;

    Decimal() = default;
    // The decimal that the double's shortest text stands for (12.5, 0.1,
    // 37.333333333333336), rounded to kInputDecimals decimals, ties to even.
    // Not-a-number and infinities count as 0.
    static Decimal fromDouble(double value);
    static Decimal fromKopecks(qint64 kopecks);

    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    Decimal operator*(const Decimal &other) const;
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    bool operator==(const Decimal &other) const;
    bool operator!=(const Decimal &other) const { return !(*this == other); }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // The value in whole kopecks: the nearest, an exact half going to the even kopeck.
    qint64 roundedKopecks() const;
    // `percent` per cent of the value in whole kopecks, rounded the same way
    // (the VAT of a taxed sum: percentKopecks(20)).
    qint64 percentKopecks(int percent) const;
    // The double nearest to the exact value.
    double toDouble() const;
    // Plain decimal text without trailing zeros: "12.5", "-0.125", "3".
    QString toString() const;

private:
    using Units = __int128;
    Decimal(Units units, int scale) : m_units(units), m_scale(scale) {}
    Decimal withScale(int scale) const; // only to a larger scale
    static Units divideHalfEven(Units numerator, Units denominator);
    static Units power10(int exponent);

    Units m_units = 0; // the value is m_units × 10^-m_scale
    int m_scale = 0;
};
