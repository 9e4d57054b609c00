#pragma once
// What is overdue on a day: the unpaid invoices past the term of payment
// (the invoice's date plus the office's term in days, a workstation
// setting, a week when none is kept: the invoices say five banking
// days), and the paid invoices whose works are not complete by their due
// date; each with the days it is late, and the totals of each list. The
// report template prints them from a dataset of these rows. No widgets.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

class ViewSet;
namespace report {
class ReportSource;
}

namespace Overdue {

// The template in the templates folder; its dataset is fbOverdue.
inline const QString TemplateFile = QStringLiteral("Прострочені рахунки.fr3");
inline const QString Dataset = QStringLiteral("fbOverdue");

// The term of payment of an invoice, days after its date, as kept on this
// workstation (7 when none is kept).
int paymentDays();
void setPaymentDays(int days);

enum class Kind { Unpaid = 1, Works = 2 };

struct Row {
    Kind kind = Kind::Unpaid;
    QVariant id;
    QString number;
    QDate date;
    QString customer;
    double total = 0;
    double paid = 0;    // the paid sum, 0 when none
    QDate paidOn;
    QDate due;          // of the payment, or of the works
    int days = 0;       // late by
};

struct List {
    QDate day;
    int paymentDays = 0;
    QList<Row> rows;    // the unpaid first, each list the longest late first
    int unpaidCount = 0, worksCount = 0;
    double unpaidTotal = 0, unpaidRest = 0, worksTotal = 0;
};

// The lists on `day`. Throws DbError.
List read(const ViewSet &views, const QDate &day, int paymentDays);

// The rows as the template's dataset: Kind, ID_Score, Score_Num, Score_Date,
// Cust_Name, Sum_Full, Payment_Sum, Payment_Date, Due_Date, Days, with the
// day and the term on every row (Day, PayDays).
std::shared_ptr<report::ReportSource> source(const List &list);

} // namespace Overdue
