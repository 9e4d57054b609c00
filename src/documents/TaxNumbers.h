#pragma once
// The state's numbers of taxpayers: the code of a legal person in the
// unified state register (ЄДРПОУ, 8 digits with a check digit), the
// registration number of a natural person's tax card (РНОКПП, 10 digits with
// a check digit), and the 12-digit individual tax number of a VAT payer
// (ІПН), for which the state publishes no check digit. No widget code.

#include <QString>

namespace TaxNumbers {

// Eight digits whose last one is the check digit of the first seven.
bool edrpouValid(const QString &code);
// Ten digits whose last one is the check digit of the first nine.
bool rnokppValid(const QString &code);
// Twelve digits.
bool vatNumberValid(const QString &code);
// A passport's series of two capital Ukrainian letters and six digits, which
// stands for the tax number of a person who refused one for reasons of faith.
bool passportNumberValid(const QString &code);

// An EDRPOU kept as a number (leading zeros lost) as its eight digits; the
// text unchanged when it is not a number of at most eight digits.
QString edrpouText(const QString &stored);

} // namespace TaxNumbers
