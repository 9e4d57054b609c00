/*
 * Runs a form's statements as one all-or-nothing transaction and supplies the month bounds and the
 * rounding they share.
 */
#include "reports/FormRun.h"

#include "data/DbError.h"
#include "data/Server.h"

#include <QSqlQuery>

namespace StatForms {

Period Period::monthOf(const QDate &date)
{
    const QDate first(date.year(), date.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

Outcome runSteps(const Server &server, const QSqlDatabase &db, const QList<Step> &steps, const Progress &progress)
{
    const int total = int(steps.size());
    if (progress && !progress(0, total))
        return Outcome::Cancelled;
    Transaction transaction(server, db);
    for (int i = 0; i < total; ++i) {
        execQuery(db, steps.at(i).sql, steps.at(i).params);
        // The last call still comes before the commit, so false after the final step also undoes
        // everything.
        if (progress && !progress(i + 1, total)) {
            transaction.rollback();
            return Outcome::Cancelled;
        }
    }
    transaction.commit();
    return Outcome::Done;
}

// abs() is there for negatives: -2.5 has floor -3 and -3 % 2 = -1, giving -3 + 1 = -2.
QString roundHalfEven(const QString &expr)
{
    // floor(x) + 1 when the fraction is above one half, or exactly one half
    // and floor(x) odd.
    return QStringLiteral("(CASE WHEN (%1) - floor(%1) = 0.5 THEN floor(%1) + abs(CAST(floor(%1) AS bigint) % 2) "
                          "ELSE floor((%1) + 0.5) END)")
        .arg(expr);
}

} // namespace StatForms
