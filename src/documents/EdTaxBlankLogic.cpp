/*
 * Carries out the commands of the tax invoice editor on the current rows of data views that belong
 * to the ViewSet. Changes go through the view's edit state: a method puts the tax invoice into
 * edit mode and sets values, and save posts them. The link commands work the same way on the links
 * view, where a new link is appended only after save has succeeded. save and saveLink catch
 * DbError and return what refused makes of it, while the methods that take a choice from a list
 * catch nothing.
 */
#include "documents/EdTaxBlankLogic.h"

#include "base/Messages.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "documents/DocumentLinkEditing.h"
#include "documents/DocumentRules.h"
#include "documents/EdPaymentLogic.h"

#include <QDateTime>

using namespace LinkEditing;

// The views are borrowed from the set and not deleted here, so the ViewSet must outlive this
// object.
TaxBlankEditing::TaxBlankEditing(ViewSet &views)
    : m_views(views),
      m_tax(need(views, "QbTaxBlank")),
      m_links(need(views, "TbTaxBlankLnk")),
      m_payments(need(views, "TtPayment")),
      m_paid(need(views, "TtPaymentLnk"))
{
}

SqlHelpers TaxBlankEditing::sql() const
{
    // Built anew for each call on the database behind the tax invoice view, so name lookups read
    // the same database the invoice is stored in.
    return SqlHelpers(m_views.server(), m_views.databaseOf(m_tax));
}

void TaxBlankEditing::editTax()
{
    LinkEditing::edit(m_tax);
}

bool TaxBlankEditing::save(const QString &dateText)
{
    if (!m_tax->isOpen() || m_tax->currentRow() < 0)
        return false;
    // The date is judged by the text passed in, but the number by the row, so the editor must have
    // written its fields into the row before this call.
    if (dateText.trimmed().isEmpty() || m_tax->value(QStringLiteral("Number")).toString().trimmed().isEmpty()) {
        error(TaxBlankTexts::Missing);
        return false;
    }
    try {
        editTax();
        // The customer's name as the person or firm is called now.
        const int kind = m_tax->value(QStringLiteral("Cust_TypeUser")).toInt();
        const SqlHelpers helpers = sql();
        // Kinds below 3 are people and take Family; 3 and above are firms and take Name_Who. Kind
        // 1 therefore looks up Cust_People and kind 3 looks up Cust_Firm.
        const QVariant name = kind < 3
            ? helpers.QueryValue(QStringLiteral("SELECT Family FROM People WHERE ID_People = ?"),
                             {m_tax->value(QStringLiteral("Cust_People"))})
            : helpers.QueryValue(QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"),
                             {m_tax->value(QStringLiteral("Cust_Firm"))});
        // A null name, as when no record matches, leaves the name already in the row; an equal one
        // is not written again.
        if (!name.isNull() && name.toString() != m_tax->value(QStringLiteral("Cust_Name")).toString())
            m_tax->setValue(QStringLiteral("Cust_Name"), name.toString());
        m_tax->post();
    } catch (const DbError &e) {
        return refused(e);
    }
    return true;
}

void TaxBlankEditing::takeExecutor(const QVariant &idFirm)
{
    editTax();
    // Both sides are compared as text after the key is made a whole number, so a null key equals
    // an empty field and choosing the same firm again writes nothing.
    const QVariant key = idFirm.isNull() ? QVariant() : QVariant(idFirm.toLongLong());
    if (m_tax->value(QStringLiteral("Reg_Firm")).toString() != key.toString())
        m_tax->setValue(QStringLiteral("Reg_Firm"), key);
}

void TaxBlankEditing::takeCustomerFirm(const QVariant &idFirm)
{
    editTax();
    m_tax->setValue(QStringLiteral("Cust_Firm"), idFirm.toLongLong());
    m_tax->setValue(QStringLiteral("Cust_Name"),
                    sql().QueryValue(QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"), {idFirm}));
}

void TaxBlankEditing::takeCustomerPeople(const QVariant &idPeople)
{
    editTax();
    m_tax->setValue(QStringLiteral("Cust_People"), idPeople.toLongLong());
    m_tax->setValue(QStringLiteral("Cust_Name"),
                    sql().QueryValue(QStringLiteral("SELECT Family FROM People WHERE ID_People = ?"),
                                               {idPeople}));
}

bool TaxBlankEditing::newLink(const QString &dateText)
{
    if (!save(dateText))
        return false;
    return appendLink(m_tax, m_links);
}

bool TaxBlankEditing::editLink()
{
    return LinkEditing::editLink(m_links);
}

bool TaxBlankEditing::deleteLink()
{
    // The question below is built from the current link, so without one there is nothing to ask
    // about.
    if (!hasCurrent(m_links))
        return false;
    const QString question = TaxBlankTexts::DeleteLink + m_links->value(QStringLiteral("Number")).toString() + u' '
                             + m_links->displayText(QStringLiteral("PaymentDate")) + QStringLiteral(" ?");
    return removeAsked(m_links, question);
}

void TaxBlankEditing::setLinkPayment(const QVariant &idPayment)
{
    // In Browse state the choice is ignored, so filling the window's list cannot start an edit.
    if (m_links->state() == DataView::State::Browse)
        return;
    const QVariant key = idPayment.isNull() ? QVariant() : QVariant(idPayment.toLongLong());
    if (m_links->value(QStringLiteral("ID_Payment")).toString() != key.toString())
        m_links->setValue(QStringLiteral("ID_Payment"), key);
}

bool TaxBlankEditing::saveLink(const QString &dateExecutionText)
{
    // No pending edit counts as success, and the total is not recomputed.
    if (m_links->state() == DataView::State::Browse)
        return true;
    bool ok = true;
    const QVariant date = DocumentDates::parse(dateExecutionText, &ok);
    if (!ok) {
        error(PaymentTexts::BadDate.arg(dateExecutionText.trimmed()));
        return false;
    }
    // A date that parsed to null and a payment that is null or 0 count as missing; unreadable date
    // text was already reported above with its own message.
    if (date.isNull() || m_links->value(QStringLiteral("ID_Payment")).toLongLong() == 0) {
        error(TaxBlankTexts::LinkMissing);
        return false;
    }
    try {
        // Only the days are compared, so a stored 05.03.2024 14:00 is not overwritten by a typed
        // 05.03.2024.
        if (m_links->value(QStringLiteral("DateExecution")).toDateTime().date() != date.toDateTime().date())
            m_links->setValue(QStringLiteral("DateExecution"), date);
        m_links->post();
        // Remembered before the refresh, which may move the current row; the locate after the
        // total uses it to come back to the saved link.
        const QVariant payment = m_links->value(QStringLiteral("ID_Payment"));
        m_links->refresh();
        // The total: the payments of all links.
        if (DocumentRules *rules = DocumentRules::of(m_views))
            rules->SumTaxBlankLinks();
        m_links->locate(QStringLiteral("ID_Payment"), payment);
    } catch (const DbError &e) {
        return refused(e);
    }
    return true;
}

void TaxBlankEditing::dropLink()
{
    drop(m_links);
}

void TaxBlankEditing::dropTaxBlank()
{
    // The pending link goes first because it belongs to the tax invoice dropped next.
    dropLink();
    drop(m_tax);
}
