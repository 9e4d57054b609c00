// The rules of tax invoices and their links: numbering, saving with the audit entry, deletion, a tax invoice made from a payment.
#include "DocumentRules.h"

#include "DocumentRulesParts.h"
#include "Kopecks.h"
#include "app/AuditLog.h"
#include "base/Messages.h"
#include "app/Rights.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/GroupRights.h"
#include "data/LiveLists.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>


using namespace DocumentRulesDetail;

// ---- tax invoices -----------------------------------------------------------------------

void DocumentRules::taxBlankNewRecord(DataView &v)
{
    // What was filled in is kept per view, not per row, so a leftover of an earlier unfinished
    // save must not reach this new row.
    state(v).filled.clear();
    const auto last = readRow(m_set.server(), m_set.databaseOf(&v),
                              QStringLiteral("Select * From TaxBlank Where ID_TaxBlank = (Select Max(ID_TaxBlank) From TaxBlank)"));
    v.setValue(QStringLiteral("Created"), now());
    v.setValue(QStringLiteral("DatePrint"), today());
    v.setValue(QStringLiteral("Original"), false);
    // With a predecessor, Number stays empty here and taxBlankBeforePost chooses it at the save.
    // Only an empty table gets its number at once, as there is nothing to count on from.
    if (last) {
        v.setValue(QStringLiteral("Reg_Firm"), field(*last, "Reg_Firm").toInt());
        v.setValue(QStringLiteral("Reg_People"), field(*last, "Reg_People").toInt());
    } else {
        // The first tax invoice: its executor and drawer from the current invoice.
        v.setValue(QStringLiteral("Number"), QStringLiteral("1"));
        DataView *score = m_set.view(QStringLiteral("QbScore"));
        if (score && score->isOpen() && score->currentRow() >= 0) {
            v.setValue(QStringLiteral("Reg_Firm"), score->value(QStringLiteral("Reg_Firm")));
            v.setValue(QStringLiteral("Reg_People"), score->value(QStringLiteral("Reg_People")));
        }
    }
}

void DocumentRules::taxBlankBeforePost(DataView &v)
{
    v.setStamp();
    DocState &s = state(v);
    // Kept for auditSave, which runs after the save and needs to know whether the row was new.
    s.inserting = v.state() == State::Insert;
    if (!s.inserting)
        return;
    // A number put in by a save that failed is taken back first. Otherwise the check below would
    // take it for one typed by the user and keep it, though it may have been used since.
    restoreFilled(v);
    if (!v.value(QStringLiteral("Number")).toString().trimmed().isEmpty())
        return;
    // The number after that of the last tax invoice: its first part raised
    // by one (15 gives 16, 15/2 gives 16/2); nothing after an empty one.
    // Read under the tax invoices' counter lock, as the invoice numbers.
    m_set.server().lockCounter(m_set.databaseOf(&v), QStringLiteral("TaxBlank"));
    // The last row is the one with the highest key, not the highest number: after 20 and then 15/2
    // the next is 16/2.
    const auto last = readRow(m_set.server(), m_set.databaseOf(&v),
                              QStringLiteral("Select Number From TaxBlank Where ID_TaxBlank = (Select Max(ID_TaxBlank) From TaxBlank)"));
    const QString previous = last ? field(*last, "Number").toString() : QString();
    const QString next = DaxFunctions::NextNumberPart(previous, QStringLiteral("/"), QString(), 1);
    // Set through fill, not setValue, so that restoreFilled can undo it if this save fails and is
    // repeated.
    if (!next.isEmpty())
        fill(v, QStringLiteral("Number"), next);
}

void DocumentRules::taxBlankAfterPost(DataView &v)
{
    // The number is now stored and belongs to the document; a later save must not take it back.
    state(v).filled.clear();
    auditSave(v, AuditLog::taxBlank(), {QStringLiteral("Edited")});
}

void DocumentRules::auditSave(DataView &v, const QString &kind, const QStringList &exempt)
{
    if (state(v).inserting)
        audit(v, AuditLog::Created, kind);
    else if (changedSinceSnapshot(v, exempt))
        audit(v, AuditLog::Changed, kind);
    // Only after the comparison, which would otherwise find the row equal to itself. The next save
    // is then measured against this one.
    takeSnapshot(v);
}

// The tax invoice goes with its links (never with a payment), in one
// transaction; the view's own statement then finds the row gone.
void DocumentRules::taxBlankBeforeDelete(DataView &v)
{
    const QVariant key = v.value(QStringLiteral("ID_TaxBlank"));
    dropPending(m_set.view(QStringLiteral("TbTaxBlankLnk")));
    const QSqlDatabase db = m_set.databaseOf(&v);
    Transaction t(m_set.server(), db);
    // Written inside the transaction, so a deletion that fails leaves no entry of it behind.
    audit(v, AuditLog::Deleted, AuditLog::taxBlank());
    // One statement by the tax invoice's key is enough, because no payment has to be released link
    // by link, unlike the invoices of a payment.
    GroupRights::deleteRows(m_set.server(), db, {QStringLiteral("TaxBlankLnk"), QStringLiteral("ID_TaxBlank"), key});
    GroupRights::deleteRows(m_set.server(), db, {QStringLiteral("TaxBlank"), QStringLiteral("ID_TaxBlank"), key});
    t.commit();
}

void DocumentRules::taxBlankLnkNewRecord(DataView &v)
{
    v.setValue(QStringLiteral("Created"), now());
    DataView *tax = m_set.view(QStringLiteral("QbTaxBlank"));
    if (tax && tax->isOpen() && tax->currentRow() >= 0)
        v.setValue(QStringLiteral("DateExecution"), tax->value(QStringLiteral("DatePrint")));
}

void DocumentRules::SumTaxBlankLinks()
{
    DataView *tax = view("QbTaxBlank");
    DataView *links = view("TbTaxBlankLnk");
    if (!tax->isOpen() || tax->currentRow() < 0 || !links->isOpen())
        return;
    const int summ = links->fieldIndex(QStringLiteral("Summ"));
    // Summed as Decimal so that binary fractions do not add up to an error: 0.10 and 0.20 give
    // 0.30. Without links the total is 0, and that is written too.
    Decimal total;
    // A link still being inserted is left out, counted as the last row: of three rows with one
    // being inserted, rows 0 and 1 are summed.
    const int count = links->rowCount() - (links->state() == State::Insert ? 1 : 0);
    for (int row = 0; row < count; ++row)
        total += Decimal::fromDouble(links->valueAt(row, summ).toDouble());
    tax->edit();
    tax->setValue(QStringLiteral("Summ"), total.toDouble());
}

bool DocumentRules::nCreateTaxblank(const Rights &rights)
{
    DataView *payment = view("QbPayment");
    DataView *tax = view("QbTaxBlank");
    DataView *links = view("TbTaxBlankLnk");
    if (!rights.fEditTaxBlank || !payment->isOpen() || payment->isEmpty() || payment->currentRow() < 0)
        return false;
    // Reads the view at each call, so the values copied below are those after the payment has been
    // settled.
    const auto value = [payment](const char *name) { return payment->value(str(name)); };
    if (!Messages::current().message(
            Messages::Kind::Confirmation,
            tr("Ви впевнені, що бажаєте створити податкову накладну для платіжного доручення номер ")
                + value("Number").toString() + QStringLiteral(" ?")))
        return false;
    settle(payment);
    settle(tax);
    dropPending(links);

    const Server &server = m_set.server();
    // The view saves on this same connection, which puts its post and the link's statement into
    // one transaction.
    const QSqlDatabase db = m_set.databaseOf(tax);
    bool posted = false;
    try {
        Transaction t(server, db);
        // The new-record rule sets its defaults here; the payment's values go over them
        // afterwards.
        tax->append();
        tax->setValue(QStringLiteral("Cust_TypeUser"), value("ID_TypeUser"));
        tax->setValue(QStringLiteral("Cust_Firm"), value("ID_Firm"));
        tax->setValue(QStringLiteral("Cust_People"), value("ID_People"));
        tax->setValue(QStringLiteral("Cust_Name"), value("Firm_Name"));
        tax->setValue(QStringLiteral("Summ"), value("Summ"));
        // Has to come before the link, which needs the key of the stored tax invoice.
        tax->post(); // the number when it is empty; the audit entry
        // From here on the view is no longer editing, so after a failure showDatabase must re-read
        // it instead of cancelling the row.
        posted = true;
        // The link is written on the tax invoice's connection, inside its
        // transaction, as the link's rules would write it.
        const QDateTime stamp = now();
        execQuery(db,
                  QStringLiteral("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment, DateExecution, Created, Edited) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {tax->value(QStringLiteral("ID_TaxBlank")), value("ID_Payment"),
                   tax->value(QStringLiteral("DatePrint")), stamp, stamp});
        LiveLists::announce(m_set.server(), db, QStringLiteral("TaxBlankLnk"));
        t.commit();
    } catch (...) {
        // The transaction ended with the try block, so the view is re-read without the row that
        // was rolled back.
        showDatabase(tax, posted);
        throw;
    }
    if (links->isOpen())
        links->refresh();
    // Begun after the commit: cancelling the editor drops only later changes, and the tax invoice
    // with its link stays.
    tax->edit();
    return true;
}
