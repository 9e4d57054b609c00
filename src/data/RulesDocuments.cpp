// The places where the rules of the documents attach to their views. Each
// function below is attached at its moment and does nothing yet; the
// document rules fill them in (or replace the attachment in attachDocuments).

#include "Rules.h"

#include "Views.h"

namespace {

using Moment = DataView::Moment;

// ---- invoices (QbScore) -------------------------------------------------------
// New invoice: dates, parties, term and subdivision from the last invoice.
void scoreNewRecord(DataView &) {}
// Snapshot of the invoice for the audit entry of a change.
void scoreBeforeEdit(DataView &) {}
// Time stamps; first save: number, entry number and barcode.
void scoreBeforePost(DataView &) {}
// Audit entry (created / changed); re-reads.
void scoreAfterPost(DataView &) {}
// Audit entry (deleted); deletion of the invoice's lines, plots and payment links.
void scoreBeforeDelete(DataView &) {}

// ---- service lines (TbScoreLnk, TsScoreLnk) ----------------------------------
// New line: the invoice is saved first; defaults from the price list.
void scoreLnkNewRecord(DataView &) {}
// Time stamps; copies of the price; the line sum.
void scoreLnkBeforePost(DataView &) {}
// Recalculation of the invoice's totals with VAT.
void scoreLnkAfterPost(DataView &) {}
void scoreLnkAfterDelete(DataView &) {}

// ---- land plots (TbScoreObj) ------------------------------------------------
void scoreObjNewRecord(DataView &) {}
// Time stamps; duplicate cadastral number check.
void scoreObjBeforePost(DataView &) {}

// ---- payment orders (QbPayment) -----------------------------------------------
void paymentNewRecord(DataView &) {}
void paymentBeforeEdit(DataView &) {}
void paymentBeforePost(DataView &) {}
void paymentAfterPost(DataView &) {}
// Audit entry; deletion of the links, which clears the paid invoices.
void paymentBeforeDelete(DataView &) {}

// ---- invoices paid by a payment order (TbPaymentLnk) --------------------------
void paymentLnkNewRecord(DataView &) {}
void paymentLnkBeforePost(DataView &) {}
// Writes the paid sum, payment date, paid flag and due date into the invoice.
void paymentLnkAfterPost(DataView &) {}
// Clears them from the invoice.
void paymentLnkBeforeDelete(DataView &) {}

// ---- tax invoices (QbTaxBlank) ------------------------------------------------
void taxBlankNewRecord(DataView &) {}
void taxBlankBeforeEdit(DataView &) {}
void taxBlankBeforePost(DataView &) {}
void taxBlankAfterPost(DataView &) {}
void taxBlankBeforeDelete(DataView &) {}

// ---- payments of a tax invoice (TbTaxBlankLnk) --------------------------------
void taxBlankLnkNewRecord(DataView &) {}
void taxBlankLnkBeforePost(DataView &) {}
// The tax invoice's total is the sum of its payments.
void taxBlankLnkAfterPost(DataView &) {}
void taxBlankLnkAfterDelete(DataView &) {}

struct Hook {
    const char *view;
    Moment moment;
    void (*rule)(DataView &);
};

const Hook kHooks[] = {
    {"QbScore", Moment::NewRecord, scoreNewRecord},
    {"QbScore", Moment::BeforeEdit, scoreBeforeEdit},
    {"QbScore", Moment::BeforePost, scoreBeforePost},
    {"QbScore", Moment::AfterPost, scoreAfterPost},
    {"QbScore", Moment::BeforeDelete, scoreBeforeDelete},
    {"TbScoreLnk", Moment::NewRecord, scoreLnkNewRecord},
    {"TbScoreLnk", Moment::BeforePost, scoreLnkBeforePost},
    {"TbScoreLnk", Moment::AfterPost, scoreLnkAfterPost},
    {"TbScoreLnk", Moment::AfterDelete, scoreLnkAfterDelete},
    {"TsScoreLnk", Moment::BeforePost, scoreLnkBeforePost},
    {"TbScoreObj", Moment::NewRecord, scoreObjNewRecord},
    {"TbScoreObj", Moment::BeforePost, scoreObjBeforePost},
    {"QbPayment", Moment::NewRecord, paymentNewRecord},
    {"QbPayment", Moment::BeforeEdit, paymentBeforeEdit},
    {"QbPayment", Moment::BeforePost, paymentBeforePost},
    {"QbPayment", Moment::AfterPost, paymentAfterPost},
    {"QbPayment", Moment::BeforeDelete, paymentBeforeDelete},
    {"TbPaymentLnk", Moment::NewRecord, paymentLnkNewRecord},
    {"TbPaymentLnk", Moment::BeforePost, paymentLnkBeforePost},
    {"TbPaymentLnk", Moment::AfterPost, paymentLnkAfterPost},
    {"TbPaymentLnk", Moment::BeforeDelete, paymentLnkBeforeDelete},
    {"QbTaxBlank", Moment::NewRecord, taxBlankNewRecord},
    {"QbTaxBlank", Moment::BeforeEdit, taxBlankBeforeEdit},
    {"QbTaxBlank", Moment::BeforePost, taxBlankBeforePost},
    {"QbTaxBlank", Moment::AfterPost, taxBlankAfterPost},
    {"QbTaxBlank", Moment::BeforeDelete, taxBlankBeforeDelete},
    {"TbTaxBlankLnk", Moment::NewRecord, taxBlankLnkNewRecord},
    {"TbTaxBlankLnk", Moment::BeforePost, taxBlankLnkBeforePost},
    {"TbTaxBlankLnk", Moment::AfterPost, taxBlankLnkAfterPost},
    {"TbTaxBlankLnk", Moment::AfterDelete, taxBlankLnkAfterDelete},
};

} // namespace

void ViewRules::attachDocuments(ViewSet &set)
{
    for (const Hook &h : kHooks)
        set.view(QString::fromLatin1(h.view))->addRule(h.moment, h.rule);
}
