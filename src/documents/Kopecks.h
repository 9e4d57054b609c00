#pragma once
// Exact decimal arithmetic for the sums of an invoice. Quantities and prices
// are kept by the tables as binary floating-point numbers; the line sums, the
// totals and above all the VAT are computed here on their decimal values, so
// that a sum such as 0.125 is exactly 12.5 kopecks and its VAT of 2.5 kopecks
// goes to the even kopeck, whatever binary neighbour 0.125 × 0.2 would have.
//
// What the decimal value of a double is. A value typed into the program
// (0.1, 12.5, 1.125) comes back from its column as the double nearest to it,
// and the shortest text that reads back as that double is the typed text
// again; so a double stands for its shortest text, all of it (up to 17
// significant digits), not for the long binary fraction it holds exactly
// (0.1000000000000000055511151231257827...). A value that was computed rather
// than typed, such as a third, has no short text: 1/3 reads as
// 0.3333333333333333, which is a third only to the 16 digits a double holds.
//
// What a product is. The product of the two texts is exact, and then rounded
// to kProductDigits (15) significant digits, ties to even: the digits a
// double holds faithfully, and so the digits the factors carry beyond doubt.
// A third × 1.125 is 0.3749999999999999625 exactly, 0.375 to 15 digits, which
// is what it stands for, and its VAT is 7.5 kopecks, to the even 8. Products
// of typed values have far fewer digits and stay exact (0.1 × 3 = 0.3,
// 12.5 × 3 = 37.5); below 10^13 hryvnias the rounding never reaches the
// kopecks. A line sum of 15 digits also goes into its double column and comes
// back as the same decimal, so the totals read back from the lines are the
// totals the VAT was taken from.
//
// Sums and differences are exact. Values are kept with up to 36 decimals;
// doubles beyond any sum of money (10^18 and more) count as 0.

#include <QString>
#include <QtGlobal>

class Decimal {
public:
    // The significant digits a product keeps.
    static constexpr int kProductDigits = 15;

    Decimal() = default;
    // The decimal that the double's shortest text stands for (12.5, 0.1,
    // 0.3333333333333333, 37.333333333333336). Not-a-number, infinities and
    // magnitudes of 10^18 and more count as 0.
    static Decimal fromDouble(double value);
    static Decimal fromKopecks(qint64 kopecks);

    Decimal operator+(const Decimal &other) const;
    Decimal operator-(const Decimal &other) const;
    // The exact product rounded to kProductDigits significant digits, ties to even.
    Decimal operator*(const Decimal &other) const;
    Decimal &operator+=(const Decimal &other) { return *this = *this + other; }
    bool operator==(const Decimal &other) const;
    bool operator!=(const Decimal &other) const { return !(*this == other); }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }

    // The value in whole kopecks: the nearest, an exact half going to the even kopeck.
    qint64 roundedKopecks() const;
    // `percent` per cent of the value in whole kopecks, rounded the same way
    // (the VAT of a taxed sum: percentKopecks(20)); `percent` within ±100.
    qint64 percentKopecks(int percent) const;
    // The double nearest to the exact value.
    double toDouble() const;
    // Plain decimal text without trailing zeros: "12.5", "-0.125", "3".
    QString toString() const;

private:
    using Units = __int128;
    // Every value is made through here: without trailing zeros, so that
    // equal values have equal units and scales.
    static Decimal make(Units units, int scale);
    Decimal(Units units, int scale) : m_units(units), m_scale(scale) {}
    // The value with `scale` decimals: exact to a larger scale, rounded
    // (ties to even) to a smaller one.
    Units unitsAt(int scale) const;
    static int commonScale(const Decimal &a, const Decimal &b);
    static Units divideHalfEven(Units numerator, Units denominator);
    static Units power10(int exponent);
    static int digitCount(Units units);

    Units m_units = 0; // the value is m_units × 10^-m_scale, 0 <= m_scale
    int m_scale = 0;
};
