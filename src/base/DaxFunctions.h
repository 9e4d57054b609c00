#pragma once
// The program's text utilities: sums and dates in words, lenient number
// reading, small text helpers, the forms of people's names, and the two
// settings-store operations. Nothing here keeps state or touches the database.

#include <QString>
#include <QStringList>
#include <QVariant>

#include <exception>

class QDate;

namespace DaxFunctions {

// ---- sums, dates and numbers ------------------------------------------------

// The amount in Ukrainian words with hryvnias (and kopecks when showCent),
// first letter upper-case, ending in a blank.
QString SumWrite(double amount, bool showCent);

// A date given as days since 30.12.1899 ("5 березня 2006 року"); the empty
// date (the whole day 30.12.1899) gives an empty text.
QString DateWrite(double value);
QString DateWrite(const QDate &date);

// Days since 30.12.1899 and back (the integer part is the day).
double DateToDays(const QDate &date);
QDate DaysToDate(double value);

// Digits and a leading minus of the text, rounded to a 32-bit integer
// (values beyond the range are held at its bounds). Never fails.
int TxtToInt(const QString &text);

// Lenient reading of a typed number with the workstation locale's decimal
// separator; `def` for a text with no digits. Throws ConversionError for a
// text that still holds two separators.
double TxtToFloat(const QString &text, double def);

// Only digits and a leading minus; "0" when nothing is left.
QString DigitsOnly(const QString &text);

// Every double quote preceded by a backslash; "-" for an empty or blank result.
QString EscapeQuotes(const QString &text);

// The value rounded to `digits` decimals (ties to even); as text it carries
// exactly `digits` decimals with the locale's decimal separator.
QVariant RoundValue(const QVariant &value, int digits, bool asText);

// Trimmed parts of the trimmed text between separators.
QStringList SplitText(const QString &text, const QString &separator);

// The text with its numeric part number `index` (1-based) increased by one;
// the third part replaced by `replacement` when that is given.
QString NextNumberPart(const QString &text, const QString &separator,
                       const QString &replacement, int index);

// Error of TxtToFloat on a text that is not a number.
class ConversionError : public std::exception {
public:
    explicit ConversionError(const QString &text);
    const char *what() const noexcept override { return m_what.constData(); }
    QString message() const { return QString::fromUtf8(m_what); }

private:
    QByteArray m_what;
};

// ---- forms of people's names --------------------------------------------

QString PersonsDative(const QString &text);
QString PersonGenitive(const QString &text);
QString SurnameDative(const QString &surname, const QString &patronymic);
QString SurnameGenitive(const QString &surname, const QString &patronymic);
QString FirstNameDative(const QString &firstName);
QString FirstNameGenitive(const QString &firstName);
QString PatronymicDative(const QString &patronymic);
QString PatronymicGenitive(const QString &patronymic);
// "І. П. Петренко"
QString ShortFamily(const QString &name);
// "Петренко І. П."
QString FamilyShort(const QString &name);

// ---- settings store -------------------------------------------------------

enum class RegRoot { LocalMachine, CurrentUser };

// The stored text of the value; an empty text when the key exists without the
// value; `def` only when the key itself does not exist.
QString RegReadString(RegRoot root, const QString &keyPath, const QString &valueName,
                      const QString &def);
// True when the value itself is stored (an empty text included).
bool RegValueExists(RegRoot root, const QString &keyPath, const QString &valueName);
// The file the root's values are written to, to name it when it cannot be.
QString RegFileName(RegRoot root);
// Writes the value, creating the key; false (and nothing written) when the
// store cannot be written.
bool RegWriteString(RegRoot root, const QString &keyPath, const QString &valueName,
                    const QString &text);

} // namespace DaxFunctions
