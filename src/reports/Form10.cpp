/*
 * Creates the rows of a form 10 report and fills their five group sums from the payments, all in
 * SQL on the server. fillNewReport copies the unit rows of an earlier report or takes them from
 * ScoreStamp; calculate then empties the sums and stores the aggregate built by receiptsSql. The
 * two meet in ScoreStat10: calculate updates rows but adds none, so a unit needs its row first.
 */
#include "reports/Form10.h"

#include "data/Server.h"

#include <QSqlQuery>

using namespace StatForms;

namespace Form10 {

int fillNewReport(const Server &server, const QSqlDatabase &db, const QVariant &report)
{
    Transaction transaction(server, db);
    // The highest key decides, not a date, and a report without rows does not appear in this
    // table. With no rows at all max still returns one record holding NULL, which selects the
    // ScoreStamp branch below.
    QSqlQuery last = execQuery(db, QStringLiteral("SELECT max(ID_ScoreLst10) FROM ScoreStat10 WHERE ID_ScoreLst10 <> ?"),
                               {report});
    const QVariant previous = last.next() ? last.value(0) : QVariant();
    last.finish();
    // The sums are not copied. Rows the report already has are not looked for, so it is expected
    // to be empty.
    QSqlQuery q = previous.isNull()
        ? execQuery(db,
                    QStringLiteral("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, IKN, Name, Operator) "
                                   "SELECT ?, ID_ScoreStamp, IKN, Name, Operator FROM ScoreStamp "
                                   "WHERE ID_ScoreStamp IS NOT NULL ORDER BY ID_ScoreStamp"),
                    {report})
        : execQuery(db,
                    QStringLiteral("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, IKN, Name, Operator) "
                                   "SELECT ?, ID_ScoreStamp, IKN, Name, Operator FROM ScoreStat10 "
                                   "WHERE ID_ScoreLst10 = ? ORDER BY ID_ScoreStamp, ID_ScoreStat10"),
                    {report, previous});
    const int added = q.numRowsAffected();
    q.finish();
    transaction.commit();
    return added;
}

// The coalesce keeps two cases apart: a price found without a group gives 0 and falls into
// SumPrice5, a missing price gives NULL and falls into SumPrice2. Services of 100 in group 1, 50
// with no price and 30 in group 7 give SumPrice1 = 100, SumPrice2 = 50, SumPrice5 = 30 and NULL in
// the others.
QString receiptsSql()
{
    // The services are summed per unit and price first, so that each price
    // is looked up once; a price missing from its list has no group (2).
    return QStringLiteral(
        "SELECT G.ID_ScoreStamp,\n"
        "  SUM(CASE WHEN G.Grp = 1 THEN G.Summ END) AS SumPrice1,\n"
        "  SUM(CASE WHEN G.Grp IS NULL OR G.Grp = 2 THEN G.Summ END) AS SumPrice2,\n"
        "  SUM(CASE WHEN G.Grp = 3 THEN G.Summ END) AS SumPrice3,\n"
        "  SUM(CASE WHEN G.Grp = 4 THEN G.Summ END) AS SumPrice4,\n"
        "  SUM(CASE WHEN G.Grp NOT IN (1, 2, 3, 4) THEN G.Summ END) AS SumPrice5\n"
        "FROM (\n"
        "  SELECT U.ID_ScoreStamp, U.Summ,\n"
        "    (SELECT coalesce(P.ID_TypeGroup, 0) FROM Price P\n"
        "     WHERE P.ID_PriceList = U.ID_PriceList AND P.ID_Price = U.ID_Price\n"
        "     ORDER BY P.Price_Key LIMIT 1) AS Grp\n"
        "  FROM (\n"
        "    SELECT C.ID_ScoreStamp, S.ID_PriceList, S.ID_Price, SUM(coalesce(S.Summ, 0)) AS Summ\n"
        "    FROM Payment M\n"
        "    JOIN PaymentLnk L ON L.ID_Payment = M.ID_Payment\n"
        "    JOIN Score C ON C.ID_Score = L.ID_Score\n"
        "    JOIN ScoreLnk S ON S.ID_Score = L.ID_Score\n"
        "    WHERE M.PaymentDate >= ? AND M.PaymentDate < ? AND C.ID_ScoreStamp IS NOT NULL\n"
        "    GROUP BY C.ID_ScoreStamp, S.ID_PriceList, S.ID_Price\n"
        "  ) U\n"
        ") G\n"
        "GROUP BY G.ID_ScoreStamp");
}

Outcome calculate(const Server &server, const QSqlDatabase &db, const QVariant &report, const Period &period,
                  const Progress &progress)
{
    if (report.isNull() || !period.isValid())
        return Outcome::Done;
    // Emptying comes first, or a unit without receipts in this period would keep the sums of an
    // earlier calculation. The dates are bound before the report because the subquery's marks come
    // first in the text. If a unit has rows 11 and 12, only 11 gets the sums, so its money is not
    // counted twice.
    const QList<Step> steps = {
        {QStringLiteral("UPDATE ScoreStat10 SET SumPrice1 = NULL, SumPrice2 = NULL, SumPrice3 = NULL, "
                        "SumPrice4 = NULL, SumPrice5 = NULL WHERE ID_ScoreLst10 = ?"),
         {report}},
        {QStringLiteral("UPDATE ScoreStat10 SET SumPrice1 = R.SumPrice1, SumPrice2 = R.SumPrice2, "
                        "SumPrice3 = R.SumPrice3, SumPrice4 = R.SumPrice4, SumPrice5 = R.SumPrice5\n"
                        "FROM (%1) R\n"
                        "WHERE ScoreStat10.ID_ScoreLst10 = ? AND ScoreStat10.ID_ScoreStamp = R.ID_ScoreStamp\n"
                        "  AND ScoreStat10.ID_ScoreStat10 = (SELECT min(F.ID_ScoreStat10) FROM ScoreStat10 F\n"
                        "    WHERE F.ID_ScoreLst10 = ScoreStat10.ID_ScoreLst10 AND F.ID_ScoreStamp = R.ID_ScoreStamp)")
             .arg(receiptsSql()),
         {period.from(), period.until(), report}},
    };
    return runSteps(server, db, steps, progress);
}

} // namespace Form10
