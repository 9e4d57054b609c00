/*
 * Finds late invoices with two queries and works out each row's due date, days late and part in
 * the totals. One lambda in read() serves both queries, so they share the column order, the
 * filling of a row and the test for lateness. The resulting List is plain data: source() turns it
 * into the report's table without another query. The term of payment is kept in the registry, but
 * read() takes it as an argument and does not look the setting up.
 */
#include "Overdue.h"

#include "data/Server.h"
#include "data/Views.h"
#include "base/DaxFunctions.h"
#include "reports/ReportScript.h"

#include <QSqlRecord>

#include <algorithm>
#include <cmath>

namespace Overdue {

namespace {

const QString kKey = QStringLiteral("\\SOFTWARE\\Hox2\\Overdue");

// Accepts a date with or without a time of day; null gives an invalid QDate.
QDate dateOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    return v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
}

} // namespace

int paymentDays()
{
    bool ok = false;
    const int days = DaxFunctions::RegReadString(DaxFunctions::RegRoot::CurrentUser, kKey, QStringLiteral("PaymentDays"),
                                                 QString())
                         .toInt(&ok);
    // 0 is a valid term: the invoice is then late from the day after its date. Text that is no
    // number, or a number outside the range, gives 7.
    return ok && days >= 0 && days <= 365 ? days : 7;
}

// Clamps to the range paymentDays() accepts, so 400 is stored as 365 and does not read back as 7.
void setPaymentDays(int days)
{
    DaxFunctions::RegWriteString(DaxFunctions::RegRoot::CurrentUser, kKey, QStringLiteral("PaymentDays"),
                                 QString::number(std::clamp(days, 0, 365)));
}

List read(const ViewSet &views, const QDate &day, int paymentDays)
{
    List out;
    out.day = day;
    out.paymentDays = paymentDays;
    const Server &server = views.server();
    const QSqlDatabase db = views.database(ViewSet::Link::OleDb);
    const QString columns = QStringLiteral("ID_Score, Score_Num, Score_Date, Cust_Name, Sum_Full, Payment_Sum, Payment_Date, "
                                           "Termin_Date");
    // Unpaid: the term of payment ended before the day.
    const QString unpaid = QStringLiteral("SELECT %1 FROM Score WHERE (fPay IS NULL OR fPay <> TRUE) AND Sum_Full > 0 "
                                          "AND Score_Date < ? ORDER BY Score_Date, ID_Score")
                               .arg(columns);
    // Paid, the works not complete: their due date is before the day.
    const QString works = QStringLiteral("SELECT %1 FROM Score WHERE fPay = TRUE AND (fComplite IS NULL OR fComplite <> TRUE) "
                                         "AND Termin_Date < ? ORDER BY Termin_Date, ID_Score")
                              .arg(columns);
    // Fields are read by position, so the indexes 0 to 7 must follow the order in `columns`.
    const auto take = [&](const QString &sql, const QDate &before, Kind kind) {
        // The bound is the start of its day and the comparison is strict, so a time of day on the
        // bound day does not let an invoice in.
        for (const QSqlRecord &r : readRecords(db, server.translate(sql), {before.startOfDay()})) {
            Row row;
            row.kind = kind;
            row.id = r.value(0);
            row.number = r.value(1).toString();
            row.date = dateOf(r.value(2));
            row.customer = r.value(3).toString();
            row.total = r.value(4).toDouble();
            row.paid = r.value(5).toDouble();
            row.paidOn = dateOf(r.value(6));
            row.due = kind == Kind::Unpaid ? row.date.addDays(paymentDays) : dateOf(r.value(7));
            row.days = int(row.due.daysTo(day));
            if (row.days <= 0)
                continue;
            if (kind == Kind::Unpaid) {
                ++out.unpaidCount;
                out.unpaidTotal += row.total;
                // An overpayment leaves no negative debt: 100 with 120 paid adds 0, 100 with 30
                // paid adds 70.
                out.unpaidRest += row.total - std::min(row.paid, row.total);
            } else {
                ++out.worksCount;
                out.worksTotal += row.total;
            }
            out.rows << row;
        }
    };
    // For 20 March and 7 days the bound is 13 March: an invoice of the 12th was due on the 19th
    // and is 1 day late. Taking all of one kind before the other keeps the rows grouped.
    take(unpaid, day.addDays(-paymentDays), Kind::Unpaid);
    take(works, day, Kind::Works);
    // Kopecks, not binary fractions, in the totals.
    for (double *sum : {&out.unpaidTotal, &out.unpaidRest, &out.worksTotal})
        *sum = std::round(*sum * 100.0) / 100.0;
    return out;
}

std::shared_ptr<report::ReportSource> source(const List &list)
{
    auto table = std::make_shared<report::TableSource>(
        QStringList{QStringLiteral("Kind"), QStringLiteral("ID_Score"), QStringLiteral("Score_Num"), QStringLiteral("Score_Date"),
                    QStringLiteral("Cust_Name"), QStringLiteral("Sum_Full"), QStringLiteral("Payment_Sum"),
                    QStringLiteral("Payment_Date"), QStringLiteral("Due_Date"), QStringLiteral("Days"), QStringLiteral("Day"),
                    QStringLiteral("PayDays")});
    const auto date = [](const QDate &d) { return d.isValid() ? QVariant(d.startOfDay()) : QVariant(); };
    // Values go in the order of the column names above, so a new column needs the same place in
    // both. A paid sum of 0 becomes an empty value.
    for (const Row &r : list.rows)
        table->append({int(r.kind), r.id, r.number, date(r.date), r.customer, r.total,
                       r.paid > 0 ? QVariant(r.paid) : QVariant(), date(r.paidOn), date(r.due), r.days, date(list.day),
                       list.paymentDays});
    return table;
}

} // namespace Overdue
