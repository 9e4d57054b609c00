/*
 * Builds the text of a payment QR code from a transfer and reads such a text back. The fields are
 * known only by their line number, so lines() and read() must agree on the positions. The script
 * functions turn loosely typed template values into a Transfer and give an empty text when no
 * usable code can be made.
 */
#include "reports/PaymentQr.h"

#include "documents/Kopecks.h"
#include "documents/TaxNumbers.h"
#include "base/Iban.h"

#include <QDateTime>

namespace PaymentQr {

namespace {

// A line break inside a name or purpose would push the later fields onto wrong lines. Runs of
// inner blanks shrink to one as well.
QString plain(const QString &text)
{
    // one line of the code: no line breaks inside, no blanks around
    QString t = text;
    t.replace(u'\r', u' ').replace(u'\n', u' ');
    return t.simplified();
}

QString amount(qint64 kopecks)
{
    // The kopecks are padded to two digits: 12305 gives UAH123.05, not UAH123.5.
    return QStringLiteral("UAH") + QString::number(kopecks / 100) + u'.'
        + QString::number(kopecks % 100).rightJustified(2, u'0');
}

// A null or undefined value would otherwise become the word "null" or "undefined" in the code.
QString jsText(const QJSValue &v)
{
    return v.isNull() || v.isUndefined() ? QString() : v.toString().trimmed();
}

} // namespace

QString lines(const Transfer &t)
{
    QString iban = t.iban;
    iban.remove(u' ');
    const QStringList l = {
        QStringLiteral("BCD"), QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("UCT"), QString(),
        plain(t.name), iban.toUpper(), amount(t.kopecks), plain(t.code), QString(), QString(), plain(t.purpose),
        QString(),
    };
    return l.join(u'\n');
}

QString text(const Transfer &t)
{
    return Address + QString::fromLatin1(lines(t).toUtf8().toBase64(QByteArray::Base64UrlEncoding
                                                                     | QByteArray::OmitTrailingEquals));
}

bool read(const QString &code, Transfer *t)
{
    if (!code.startsWith(Address))
        return false;
    // Without the abort option, characters outside the alphabet would be skipped and a damaged
    // code could still decode.
    const auto decoded = QByteArray::fromBase64Encoding(code.mid(Address.size()).toLatin1(),
                                                        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    const QStringList l = QString::fromUtf8(*decoded).split(u'\n');
    // Twelve lines reach up to the purpose; the empty thirteenth may be absent.
    if (l.size() < 12 || l.at(0) != u"BCD" || l.at(1) != u"002" || l.at(2) != u"1" || l.at(3) != u"UCT"
        || !l.at(7).startsWith(u"UAH"))
        return false;
    const QStringList sum = l.at(7).mid(3).split(u'.');
    bool ok = false, okCents = true;
    const qint64 whole = sum.value(0).toLongLong(&ok);
    // One digit after the point means tens of kopecks: "5" becomes "50". No fraction counts as 0.
    const qint64 cents = sum.size() > 1 ? sum.at(1).leftJustified(2, u'0').toLongLong(&okCents) : 0;
    if (!ok || !okCents)
        return false;
    // Written only after the checks, so a refused code leaves *t as it was.
    t->name = l.at(5);
    t->iban = l.at(6);
    t->kopecks = whole * 100 + cents;
    t->code = l.at(8);
    t->purpose = l.at(11);
    return true;
}

QString purpose(const QString &number, const QDate &date, const QString &barcode)
{
    // Both values go into one arg() call, so a % sign in the number is not taken for a mark. An
    // invalid date leaves its place empty.
    QString p = QStringLiteral("Оплата за рахунком № %1 від %2").arg(number.trimmed(), date.toString(QStringLiteral("dd.MM.yyyy")));
    if (!barcode.trimmed().isEmpty())
        p += QStringLiteral(", штрих-код ") + barcode.trimmed();
    return p;
}

QStringList ScriptFunctions::names()
{
    return {QStringLiteral("PaymentQR"), QStringLiteral("PaymentPurpose")};
}

QString ScriptFunctions::PaymentQR(const QJSValue &name, const QJSValue &iban, const QJSValue &sum, const QJSValue &code,
                                   const QJSValue &purpose)
{
    Transfer t;
    t.name = jsText(name);
    t.iban = jsText(iban);
    t.code = TaxNumbers::edrpouText(jsText(code)); // a code kept as a number loses its leading zeros
    t.purpose = jsText(purpose);
    // A sum given as text needs a decimal point; "1500,50" does not convert, counts as 0 and so
    // yields no code.
    t.kopecks = Decimal::fromDouble(sum.isNumber() ? sum.toNumber() : jsText(sum).toDouble()).roundedKopecks();
    // a banking app takes only an IBAN: an older account number gets no code
    t.iban = Iban::normalized(t.iban);
    if (!Iban::looksLikeIban(t.iban) || !Iban::checkDigitsValid(t.iban) || t.name.isEmpty() || t.kopecks <= 0)
        return QString();
    return text(t);
}

QString ScriptFunctions::PaymentPurpose(const QJSValue &number, const QJSValue &date, const QJSValue &barcode)
{
    // Takes a script date object or text such as 03.01.2027.
    const QDate d = date.isDate() ? date.toDateTime().date() : QDate::fromString(jsText(date), QStringLiteral("dd.MM.yyyy"));
    return PaymentQr::purpose(jsText(number), d, jsText(barcode));
}

} // namespace PaymentQr
