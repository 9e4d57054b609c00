/*
 * Builds and runs the query behind the tax invoice register. The two question marks of the
 * statement are filled by parameters() in the same order, so the two must change together.
 */
#include "documents/TaxRegister.h"

#include "data/DataView.h"

#include <QDateTime>

namespace TaxRegister {

Month monthOf(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    // Stepping back from the next month's first day copes with any month length: 15.02.2027 gives
    // 01.03.2027, then 28.02.2027.
    return {first, first.addMonths(1).addDays(-1)};
}

QString statement()
{
    // The joins are inner, so a tax invoice with no services behind it gives no row.
    return QStringLiteral(
        "Select T.DatePrint, T.Number, T.Cust_Name, T.Cust_TypeUser, T.Cust_Firm, T.Cust_People, "
        "S.ID_TypeTax, Sum(S.Summ) As Summ\r\n"
        "From TaxBlank T\r\n"
        "Join TaxBlankLnk L On L.ID_TaxBlank = T.ID_TaxBlank\r\n"
        "Join PaymentLnk P On P.ID_Payment = L.ID_Payment\r\n"
        "Join ScoreLnk S On S.ID_Score = P.ID_Score\r\n"
        "Where T.DatePrint >= ? And T.DatePrint < ?\r\n"
        "Group By T.DatePrint, T.Number, T.Cust_Name, T.Cust_TypeUser, T.Cust_Firm, T.Cust_People, S.ID_TypeTax\r\n"
        "Order By T.DatePrint, T.Number, S.ID_TypeTax");
}

QVariantList parameters(const QDate &first, const QDate &last)
{
    // the last day counts whole, whatever time of day a print date carries
    return {QVariant(first.startOfDay()), QVariant(last.addDays(1).startOfDay())};
}

void open(DataView &select, const QDate &first, const QDate &last)
{
    select.close();
    select.setQuery(statement(), parameters(first, last));
    select.defineField(QStringLiteral("DatePrint"), QString(), QStringLiteral("dd.mm.yyyy"));
    select.defineField(QStringLiteral("Summ"), QString(), QStringLiteral("0.00"));
    // The dataset is closed again before the error passes on, so callers never find it half open.
    try {
        select.open();
    } catch (...) {
        select.close();
        throw;
    }
}

} // namespace TaxRegister
