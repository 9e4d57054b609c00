/*
 * Finds the login's role with one query, then asks RoleLnk once for each rule from 90 to 97 and
 * turns the presence of a row into a flag.
 */
#include "Rights.h"

#include "data/SqlHelpers.h"

Rights Rights::compute(const SqlHelpers &sql, const QString &login)
{
    Rights r;
    const QVariant group = sql.QueryValue(
        QStringLiteral("SELECT A.ID_Role FROM Access A JOIN Role R ON R.ID_Role = A.ID_Role "
                       "WHERE lower(A.Login) = lower(?)"),
        {login});
    // Leaving before the rule queries keeps the flags at false, so a login without a role is
    // denied.
    if (group.isNull())
        return r;
    const auto granted = [&](int rule) {
        return sql.QueryHasRows(QStringLiteral("SELECT 1 FROM RoleLnk WHERE ID_Role = ? AND ID_TypeRole = ?"),
                                {group, rule});
    };
    r.fEditScore = granted(90);
    r.fEditPayment = granted(91);
    r.fEditTaxBlank = granted(92);
    r.fPrint = granted(93);
    r.fReport = granted(94);
    r.fSelect = granted(95);
    r.fImport = granted(96);
    r.fExport = granted(97);
    return r;
}
