// The display formats of the data view's fields: dates and numbers as the format names them.
#include "DataView.h"
#include "DataViewFilter.h"
#include "DbError.h"
#include "LiveLists.h"
#include "SqlHelpers.h"
#include "SqliteFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// A date/time format in the usual notation ("dd.mm.yyyy hh:nn") as Qt reads it.
QString qtDateFormat(const QString &format)
{
    QString out;
    // Remembers the last date or time letter across separators, so in "hh:mm" the colon does not
    // hide the hours and mm is still read as minutes.
    QChar previousLetter;
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i).toLower();
        qsizetype n = 1;
        // Runs are gathered without regard to case, so "DD" and "dd" are the same.
        while (i + n < format.size() && format.at(i + n).toLower() == c)
            ++n;
        const QString run = QString(n, c);
        if (c == u'd' || c == u'y' || c == u'h' || c == u's' || c == u'z') {
            out += run;
            previousLetter = c;
        } else if (c == u'n') {
            out += QString(n, u'm');
            previousLetter = c;
        } else if (c == u'm') {
            // minutes right after hours, the month otherwise
            out += previousLetter == u'h' ? run : QString(n, u'M');
            previousLetter = c;
        } else if (c.isLetter()) {
            // Other letters are quoted in their original case, since Qt would read some of them as
            // format codes of its own.
            out += u'\'' + format.mid(i, n) + u'\'';
        } else {
            out += format.mid(i, n);
        }
        i += n;
    }
    return out;
}

// Seconds or milliseconds alone do not make a date format: "ss" goes on to the number branch of
// formatValue.
bool isDateFormat(const QString &format)
{
    for (QChar c : format) {
        c = c.toLower();
        if (c == u'd' || c == u'y' || c == u'm' || c == u'h' || c == u'n')
            return true;
    }
    return false;
}

// Typed dates are taken as they are; text is tried as ISO, then as date and time, then as a date
// at midnight. The result is invalid when none fits, and formatValue then shows the plain text.
QDateTime asDateTime(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    // The pattern is 19 characters long, so whatever follows the seconds is cut off before
    // parsing.
    if (!dt.isValid())
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    return dt;
}

// Expects bare digits without sign or point. A space goes in wherever the digits left are a
// multiple of three: "1234567" gets one with 6 left and one with 3 left, giving "1 234 567".
QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u' ';
        out += digits.at(i);
    }
    return out;
}

// The format is only counted, not walked: 1234.5 with "#,##0.00" gives two decimals, "1234.50",
// and the comma groups it to "1 234.50".
QString formatNumber(double value, const QString &format)
{
    const qsizetype dot = format.indexOf(u'.');
    const QString whole = dot < 0 ? format : format.left(dot);
    const QString fraction = dot < 0 ? QString() : format.mid(dot + 1);
    const int minWhole = int(whole.count(u'0'));
    const int zeros = int(fraction.count(u'0'));
    const int decimals = zeros + int(fraction.count(u'#'));
    QString text = QString::number(std::fabs(value), 'f', decimals);
    QString intPart = text, fracPart;
    if (decimals > 0) {
        const qsizetype p = text.indexOf(u'.');
        intPart = text.left(p);
        fracPart = text.mid(p + 1);
        // Only decimals asked for by # may go; those asked for by 0 stay. With "0.0##", 2.5
        // becomes "2.500" and then "2.5".
        while (fracPart.size() > zeros && fracPart.endsWith(u'0'))
            fracPart.chop(1);
    }
    // With "#.##", 0.5 shows as ".5", while 0 has no decimals left and keeps its "0".
    if (intPart == QLatin1String("0") && minWhole == 0 && !fracPart.isEmpty())
        intPart.clear();
    // Pads before grouping, so that 5 with "0,000" becomes "0 005"; longer numbers are not cut.
    intPart = intPart.rightJustified(minWhole, u'0');
    if (whole.contains(u','))
        intPart = groupThousands(intPart);
    QString result = intPart;
    if (!fracPart.isEmpty())
        result += u'.' + fracPart;
    // Tested on the rounded text, so -0.001 with "0.00" shows "0.00" and not "-0.00".
    const bool zero = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isDigit() && c != u'0'; });
    if (value < 0 && !zero)
        result.prepend(u'-');
    return result;
}
} // namespace

// ---- display formats -----------------------------------------------------------

QString DataView::formatValue(const QVariant &value, const QString &format)
{
    if (value.isNull())
        return QString();
    if (format.isEmpty()) {
        switch (value.typeId()) {
        case QMetaType::QDate:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case QMetaType::QDateTime: {
            // The date alone when the time of day is midnight.
            const QDateTime dt = value.toDateTime();
            return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd.MM.yyyy"))
                                            : dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
        // The default branch would give "true" or "false" here.
        case QMetaType::Bool:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        default:
            return value.toString();
        }
    }
    if (isDateFormat(format)) {
        const QDateTime dt = asDateTime(value);
        return dt.isValid() ? dt.toString(qtDateFormat(format)) : value.toString();
    }
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok)
        return value.toString();
    return formatNumber(number, format);
}
