/*
 * Builds and runs the SQL that fills the rows of a Form 9 report in ScoreStat9. One entry point
 * creates the rows of a new report, either carrying over the closing advances of an earlier one or
 * laying out an empty grid of kinds and categories. The other adds a period's totals to rows that
 * already exist; it inserts none, so the rows must be created first. Its two passes share one
 * aggregate and one update, and differ in the invoices they read and the columns they write.
 */
#include "reports/Form9.h"

#include "data/Server.h"

#include <QSqlQuery>

using namespace StatForms;

namespace Form9 {

namespace {

// Totals of service lines (`lines`: a FROM clause giving ScoreLnk as S and
// ending in the period's condition) per kind, category and VAT flag of their
// price. The lines are summed per price first, so that each price is looked
// up once in its price list.
QString totalsSql(const QString &lines)
{
    // Joining on the smallest Price_Key lets one Price row stand for a price even when several
    // share its list and number; a plain join would count the sums once per duplicate. A VAT kind
    // that is null or 0 gives F = 0, any other F = 1, and prices without a kind drop out.
    return QStringLiteral(
               "SELECT P.ID_TypePrice AS K, P.ID_TypeCategory AS C,\n"
               "  CASE WHEN coalesce(P.ID_TypeTax, 0) = 0 THEN 0 ELSE 1 END AS F,\n"
               "  SUM(U.Q) AS Q, SUM(U.M) AS M\n"
               "FROM (\n"
               "  SELECT S.ID_PriceList, S.ID_Price, SUM(coalesce(S.Kol, 0)) AS Q, SUM(coalesce(S.Summ, 0)) AS M\n"
               "  %1\n"
               "  GROUP BY S.ID_PriceList, S.ID_Price\n"
               ") U\n"
               "JOIN Price P ON P.Price_Key = (SELECT min(X.Price_Key) FROM Price X\n"
               "  WHERE X.ID_PriceList = U.ID_PriceList AND X.ID_Price = U.ID_Price)\n"
               "WHERE P.ID_TypePrice IS NOT NULL\n"
               "GROUP BY P.ID_TypePrice, P.ID_TypeCategory, CASE WHEN coalesce(P.ID_TypeTax, 0) = 0 THEN 0 ELSE 1 END")
        .arg(lines);
}

// Adds the totals of `totals` to the quantity and sum columns of the rows
// they find; the marks: the report twice, then the totals' own.
QString addSql(const QString &totals, const char *kolColumn, const char *sumColumn)
{
    // The two `?` for the report come before those inside %1, which fixes the parameter order in
    // calculate(). Several totals can fall back to one row, so they are summed per target first:
    // UPDATE ... FROM would otherwise apply just one of them. Each total is rounded before that
    // sum, so 2.5 and 2.5 add 4, not 5. A null category equals nothing and goes on to the second
    // lookup.
    return QStringLiteral(
               "UPDATE ScoreStat9 SET %2 = coalesce(ScoreStat9.%2, 0) + A.Q, %3 = coalesce(ScoreStat9.%3, 0) + A.M\n"
               "FROM (\n"
               "  SELECT T.Target, SUM(T.Q) AS Q, SUM(T.M) AS M FROM (\n"
               "    SELECT %4 AS Q, G.M, coalesce(\n"
               "      (SELECT R.ID_ScoreStat9 FROM ScoreStat9 R\n"
               "       WHERE R.ID_ScoreLst9 = ? AND R.ID_TypePrice = G.K AND R.ID_TypeCategory = G.C AND R.ID_TypeTax = G.F\n"
               "       ORDER BY R.ID_TypePay, R.ID_ScoreStat9 LIMIT 1),\n"
               "      (SELECT R.ID_ScoreStat9 FROM ScoreStat9 R\n"
               "       WHERE R.ID_ScoreLst9 = ? AND R.ID_TypePrice = G.K AND R.ID_TypeTax = G.F\n"
               "       ORDER BY R.ID_TypeCategory, R.ID_TypePay, R.ID_ScoreStat9 LIMIT 1)) AS Target\n"
               "    FROM (%1) G\n"
               "  ) T\n"
               "  WHERE T.Target IS NOT NULL\n"
               "  GROUP BY T.Target\n"
               ") A\n"
               "WHERE ScoreStat9.ID_ScoreStat9 = A.Target")
        .arg(totals, QString::fromLatin1(kolColumn), QString::fromLatin1(sumColumn), roundHalfEven(QStringLiteral("G.Q")));
}

} // namespace

QString paidSql()
{
    return totalsSql(QStringLiteral("FROM Payment Pm\n"
                                    "  JOIN PaymentLnk L ON L.ID_Payment = Pm.ID_Payment\n"
                                    "  JOIN ScoreLnk S ON S.ID_Score = L.ID_Score\n"
                                    "  WHERE Pm.PaymentDate >= ? AND Pm.PaymentDate < ?"));
}

QString providedSql()
{
    return totalsSql(QStringLiteral("FROM Score C\n"
                                    "  JOIN ScoreLnk S ON S.ID_Score = C.ID_Score\n"
                                    "  WHERE C.Akt_Date >= ? AND C.Akt_Date < ?"));
}

int fillNewReport(const Server &server, const QSqlDatabase &db, const QVariant &report)
{
    Transaction transaction(server, db);
    QSqlQuery last =
        execQuery(db, QStringLiteral("SELECT max(ID_ScoreLst9) FROM ScoreStat9 WHERE ID_ScoreLst9 <> ?"), {report});
    // max() over no rows still returns one row, holding NULL, so it is the null test below, not
    // next(), that tells whether an earlier report exists.
    const QVariant previous = last.next() ? last.value(0) : QVariant();
    last.finish();
    int added = 0;
    if (!previous.isNull()) {
        // The closing advances of the last report open the new one.
        const auto whole = [](const char *column) {
            // Null counts as 0, and each quantity is rounded on its own before the arithmetic: 2.5
            // + 1.5 - 0 opens with 2 + 2 = 4. The sums keep their fractions.
            return roundHalfEven(QStringLiteral("coalesce(%1, 0)").arg(QString::fromLatin1(column)));
        };
        QSqlQuery q = execQuery(
            db,
            QStringLiteral("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, "
                           "Kol_First, Sum_First)\n"
                           "SELECT ?, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax, %1 + %2 - %3,\n"
                           "  coalesce(Sum_First, 0) + coalesce(Sum_Pay, 0) - coalesce(Sum_Take, 0)\n"
                           "FROM ScoreStat9 WHERE ID_ScoreLst9 = ?\n"
                           "ORDER BY ID_TypePrice, ID_TypeCategory, ID_TypeTax, ID_TypePay, ID_ScoreStat9")
                .arg(whole("Kol_First"), whole("Kol_Pay"), whole("Kol_Take")),
            {report, previous});
        added = q.numRowsAffected();
    } else {
        // Every kind of price: the categories it has, each with both VAT
        // flags and both customer kinds.
        QSqlQuery q = execQuery(
            db,
            QStringLiteral("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax)\n"
                           "SELECT ?, T.ID_TypePrice, C.N, Y.N, X.N\n"
                           "FROM TypePrice T\n"
                           "JOIN (SELECT 0 AS N UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 "
                           "UNION ALL SELECT 4) C\n"
                           "  ON (T.ID_TypePrice > 2 AND C.N = 0) OR (T.ID_TypePrice <= 2 AND C.N > 0)\n"
                           "CROSS JOIN (SELECT 0 AS N UNION ALL SELECT 1) X\n"
                           "CROSS JOIN (SELECT 1 AS N UNION ALL SELECT 3) Y\n"
                           "WHERE T.ID_TypePrice IS NOT NULL\n"
                           "ORDER BY T.ID_TypePrice, C.N, X.N, Y.N"),
            {report});
        // A kind of 1 gives 4 categories x 2 flags x 2 customer kinds = 16 rows, a kind of 3 gives
        // 4.
        added = q.numRowsAffected();
    }
    transaction.commit();
    return added;
}

Outcome calculate(const Server &server, const QSqlDatabase &db, const QVariant &report, const Period &period,
                  const Progress &progress)
{
    // Nothing to calculate counts as done: the stored amounts stay and the progress is not called.
    if (report.isNull() || !period.isValid())
        return Outcome::Done;
    // The order matters: clearing first keeps a second run from adding onto the results of the
    // first, and the adding steps then read the NULL as 0. A row that no total reaches keeps its
    // NULL.
    const QList<Step> steps = {
        {QStringLiteral("UPDATE ScoreStat9 SET Kol_Take = NULL, Sum_Take = NULL, Kol_Pay = NULL, Sum_Pay = NULL "
                        "WHERE ID_ScoreLst9 = ?"),
         {report}},
        {addSql(paidSql(), "Kol_Pay", "Sum_Pay"), {report, report, period.from(), period.until()}},
        {addSql(providedSql(), "Kol_Take", "Sum_Take"), {report, report, period.from(), period.until()}},
    };
    return runSteps(server, db, steps, progress);
}

} // namespace Form9
