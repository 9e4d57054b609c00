#pragma once
// Form 10, the receipts of a month by structural unit and service group: the
// rows a new report starts with, and the calculation of the month's receipts
// into a report's rows. Both run as a few statements on the server, each
// whole operation in one transaction.

#include "reports/FormRun.h"

#include <QString>
#include <QVariant>

class QSqlDatabase;
class Server;

namespace Form10 {

// The rows of the new report `report`: those of the most recent report
// that has rows (unit number, cadastral number, name, registrars), or, when
// no report has rows yet, every structural unit; the group sums stay empty.
// Returns the number of rows added. Throws DbError (nothing added then).
int fillNewReport(const Server &server, const QSqlDatabase &db, const QVariant &report);

// The receipts of the period into the rows of `report`: the five group sums
// of every row are emptied, then each unit's row (the first one of the unit,
// where a report has two) gets the sums of the services of the invoices paid
// by the period's payment orders, by the group of each service's price in its
// price list; a price that is not found counts in group 2, a group other than
// 1 to 4 in group 5, and a unit without a row is left out. Throws DbError or
// is cancelled by the progress; either way the stored sums stay as they were.
StatForms::Outcome calculate(const Server &server, const QSqlDatabase &db, const QVariant &report,
                             const StatForms::Period &period, const StatForms::Progress &progress = {});

// The aggregate the calculation stores: per unit (ID_ScoreStamp) the sums
// SumPrice1 to SumPrice5 of the period; its marks are the period's
// from() and until().
QString receiptsSql();

} // namespace Form10
