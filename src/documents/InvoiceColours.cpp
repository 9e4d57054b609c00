/*
 * Decides how an invoice row is drawn, using only the row's values and a given moment. factsAt
 * reads one row of a view into Facts, with toMoment and flagValue evening out the different types
 * a value may come in. style then turns those facts into font, ink and the printed background.
 * Nothing is kept between calls.
 */
#include "InvoiceColours.h"

#include "data/DataView.h"

#include <QDate>
#include <QVariant>

namespace InvoiceColours {

QString printedMark()
{
    return QString(QChar(0x044C));
}

bool isPrintedMark(const QString &flag)
{
    return flag.size() == 1 && (flag.at(0) == QChar(0x044C) || flag.at(0) == QChar(252));
}

Style style(const Facts &f, const QDateTime &now)
{
    Style s;
    // Font: only an invoice with a sum to pay or a sum paid.
    if (f.sumFull != 0 || f.paymentSum != 0) {
        // With 100 to pay, 100 or 120 paid gives bold, 40 paid gives italic and 0 paid leaves the
        // plain font.
        if (f.paymentSum >= f.sumFull)
            s.bold = true;
        else if (f.paymentSum != 0)
            s.italic = true;
    }
    // Colour: each later rule overrides the earlier ones.
    if (f.deadline.isValid()) {
        // Both tests are strict. For a deadline of 10 June 00:00 the row is orange from just after
        // 5 June 00:00 and red from just after 10 June 00:00, thus already on the day itself when
        // the deadline has no time.
        if (now > f.deadline)
            s.ink = Ink::Red;
        else if (now.addDays(5) > f.deadline)
            s.ink = Ink::Orange;
    }
    if (f.complete)
        s.ink = Ink::Desktop;
    if (f.handedOver)
        s.ink = Ink::Violet;
    s.printed = isPrintedMark(f.flag);
    return s;
}

QDateTime toMoment(const QVariant &value)
{
    if (value.isNull())
        return QDateTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString s = value.toString().trimmed();
    if (s.isEmpty())
        return QDateTime();
    // The formats go from most to least detailed, because the date-only ones read just the first
    // ten characters and would lose a time.
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), QStringLiteral("dd.MM.yyyy")).startOfDay();
    return dt;
}

namespace {
bool flagValue(const QVariant &v)
{
    if (v.isNull())
        return false;
    // Text counts as set only for 1 or true; QVariant's own conversion would also take other
    // words, such as no, as true.
    if (v.typeId() == QMetaType::QString) {
        const QString s = v.toString().trimmed();
        return s == QLatin1String("1") || s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return v.toBool();
}
} // namespace

Facts factsAt(const DataView &view, int row)
{
    auto at = [&](const char *name) {
        const int i = view.fieldIndex(QString::fromLatin1(name));
        // A column the view lacks gives null, which ends up as 0, false, an empty text or an
        // invalid deadline.
        return i < 0 ? QVariant() : view.valueAt(row, i);
    };
    Facts f;
    f.sumFull = at("Sum_Full").toDouble();
    f.paymentSum = at("Payment_Sum").toDouble();
    f.deadline = toMoment(at("Termin_Date"));
    f.complete = flagValue(at("fComplite"));
    f.handedOver = flagValue(at("fTake"));
    f.flag = at("Flag").toString();
    return f;
}

} // namespace InvoiceColours
