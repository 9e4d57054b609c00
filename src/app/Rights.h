#pragma once
// What the logged-in user may do: eight flags from the rules that the
// user's group grants, computed once at start.

#include <QString>

class SqlHelpers;

struct Rights {
    bool fEditScore = false;    // rule 90: invoices with their agreements, services, plots
    bool fEditPayment = false;  // rule 91: payment orders and their invoice links
    bool fEditTaxBlank = false; // rule 92: tax invoices and their payment links
    bool fPrint = false;        // rule 93: printing and the template commands
    bool fReport = false;       // rule 94: the period reports
    bool fSelect = false;       // rule 95: record selection
    bool fImport = false;       // rule 96
    bool fExport = false;       // rule 97

    // The rights of a login (letter case ignored) from Access, Role and
    // RoleLnk; none without an Access row or without its group.
    static Rights compute(const SqlHelpers &sql, const QString &login);
};
