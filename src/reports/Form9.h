#pragma once
// Form 9, the advances for services provided and paid: the rows a new report
// starts with, and the calculation of a month's provided and paid services
// into a report's rows. Both run as a few statements on the server, each
// whole operation in one transaction.

#include "reports/FormRun.h"

#include <QString>
#include <QVariant>

class QSqlDatabase;
class Server;

namespace Form9 {

// The rows of the new report `report`. When an earlier report has rows (the
// one with the largest identifier), one row for each of them with the same
// service kind, category, customer kind and VAT flag, opening with that
// row's closing advances (quantities taken as whole numbers). Otherwise,
// from the kinds of prices: a kind above 2 gets category 0, a kind of 2 or
// less the categories 1 to 4, and each kind and category four rows (VAT flag
// 0 and 1, each for customer kinds 1 and 3) with empty amounts. Returns the
// number of rows added. Throws DbError (nothing added then).
int fillNewReport(const Server &server, const QSqlDatabase &db, const QVariant &report);

// The services provided and paid in the period into the rows of `report`:
// Kol_Take, Sum_Take, Kol_Pay and Sum_Pay of every row are emptied (the
// opening advances stay), then two passes, over the services of the invoices
// paid by the period's payment orders (into Kol_Pay, Sum_Pay) and over those
// of the invoices whose act falls in the period (Kol_Take, Sum_Take). Each
// pass totals the services by their price's kind, category and VAT flag
// (VAT kind 0: with VAT, any other: without) and adds each total, its
// quantity rounded to a whole number (ties to even), to the first row with
// that kind, category and flag, or else to the first row with that kind and
// flag; a total with neither is dropped. Throws DbError or is cancelled by
// the progress; either way the stored amounts stay as they were.
StatForms::Outcome calculate(const Server &server, const QSqlDatabase &db, const QVariant &report,
                             const StatForms::Period &period, const StatForms::Progress &progress = {});

// The aggregates the two passes store, per kind (K), category (C) and VAT
// flag (F): the quantity Q and the sum M of the period's paid services and of
// its provided services. Their marks are the period's from() and until().
QString paidSql();
QString providedSql();

} // namespace Form9
