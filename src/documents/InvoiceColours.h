#pragma once
// How a row of the invoice list is drawn: bold when paid, italic when partly
// paid; red when the deadline has come, orange five days before it, the
// desktop colour when the work is done, violet when handed over; a light
// background when the invoice has been printed. Widget-free, so the rule can
// be checked with a fixed "now".

#include <QDateTime>
#include <QString>

class DataView;

namespace InvoiceColours {

// The facts of one invoice that its style depends on.
struct Facts {
    double sumFull = 0;    // Sum_Full
    double paymentSum = 0; // Payment_Sum
    QDateTime deadline;    // Termin_Date; invalid when not set
    bool complete = false; // fComplite
    bool handedOver = false; // fTake
    QString flag;          // Flag, the printed mark
};

enum class Ink {
    Default, // the list's own text colour
    Red,     // the deadline has come
    Orange,  // the deadline is less than five days away
    Desktop, // the work is fully done
    Violet,  // handed over to the customer
};

struct Style {
    bool bold = false;
    bool italic = false;
    Ink ink = Ink::Default;
    bool printed = false; // drawn on the printed background

    bool operator==(const Style &) const = default;
};

// The character that marks a printed invoice: code 252 of Windows-1251 ("ь").
QString printedMark();
// True when the Flag text is the printed mark (also accepted: the same code
// read as Latin-1, as older data converted byte for byte carries it).
bool isPrintedMark(const QString &flag);

// The style of an invoice at the moment `now`.
Style style(const Facts &facts, const QDateTime &now);

// The facts of a row of an open invoice view (QbScore) without moving to it.
Facts factsAt(const DataView &view, int row);

// A stored date or date-and-time value (QDateTime, QDate or an ISO text) as a
// moment; invalid for an empty value.
QDateTime toMoment(const QVariant &value);

} // namespace InvoiceColours
