#pragma once
// Bank account numbers: the IBAN of ISO 13616 (in Ukraine since 2020, "UA"
// and 27 characters) and the older numbers of digits only, which stay valid.
// An account that starts with two letters is an IBAN: its spaces are dropped,
// its letters upper-cased, its length checked against its country and its
// check digits by the mod-97 rule. No widget code.

#include <QString>

namespace Iban {

// The longest IBAN, and so the width of every account field.
constexpr int MaxLength = 34;

// Whether the account starts with two letters (spaces ignored).
bool looksLikeIban(const QString &account);

// The account as it is stored: an IBAN without spaces, upper-cased; an older
// number trimmed.
QString normalized(const QString &account);

// Why the account cannot be stored in the field labelled `field`, in words for
// the user; empty when it can. An older number of digits only is accepted; a
// value longer than `maxLength` characters is refused, never cut.
QString problem(const QString &account, const QString &field, int maxLength = MaxLength);

// The length of an IBAN of the country (two capital letters); 0 when the
// country is not in the program's table.
int countryLength(const QString &country);

// Whether the IBAN (normalized) has correct mod-97 check digits.
bool checkDigitsValid(const QString &iban);

// The Ukrainian bank code (МФО) of a valid UA IBAN: the six digits after
// the country and the check digits; 0 for any other account.
int bankCode(const QString &account);

} // namespace Iban
