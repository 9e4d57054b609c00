/*
 * Runs the modal window that ties one payment order to a tax invoice. The window holds no data of
 * its own: exec() loads the widgets from the current row of the links view, a pick in the combo
 * box goes straight into that row, and the typed date stays text until save() hands it to
 * TaxBlankEditing::saveLink(). The read-only invoice labels are refilled after each change of
 * payment. The caller puts the links view on the right row and sets the mode word before exec();
 * an unsaved close drops the pending row in done().
 */
#include "documents/EdTaxBlankLnk.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "documents/DocumentEditorParts.h"
#include "documents/EdPayment.h"
#include "documents/EdTaxBlankLogic.h"
#include "reference/ReferenceLists.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Reference;
using namespace DocumentFields;
using namespace DocumentEditorParts;

namespace {

// Looks up text marked with QT_TRANSLATE_NOOP at the moment of the call, so the context here must
// stay the same as in those marks. Text without a translation comes back unchanged.
QString s(const char *text)
{
    return QCoreApplication::translate("EdTaxBlankLnk", text);
}

} // namespace

TNewTaxBlankLnk::TNewTaxBlankLnk(Session &session, TaxBlankEditing &editing, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_editing(editing),
      m_payment(new QComboBox(this)),
      m_date(new QLineEdit(this)),
      m_created(new QLabel(this)),
      m_edited(new QLabel(this)),
      m_save(new QPushButton(Text::Save, this)),
      m_cancel(new QPushButton(Text::CancelButton, this))
{
    setObjectName(QStringLiteral("TNewTaxBlankLnk"));
    setWindowTitle(TaxBlankTexts::LinkCaptionEdit);
    setModal(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(stampRow(this, m_created, m_edited));
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_payment->setObjectName(QStringLiteral("ID_Payment"));
    m_payment->setMinimumWidth(digit * 50);
    form->addRow(tr("Платіжне доручення"), m_payment);
    m_date->setObjectName(QStringLiteral("DateExecution"));
    m_date->setMaximumWidth(digit * 12 + 12);
    // This limits the characters, not the date: 31.12.2024 just fits the ten places, but 99.99
    // passes as well. saveLink() does the real parsing.
    m_date->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), m_date));
    form->addRow(tr("Дата виконання"), m_date);
    layout->addLayout(form);

    // The first invoice the payment paid, read only.
    auto *invoice = new QGroupBox(this);
    auto *invoiceForm = new QFormLayout(invoice);
    // The order is fixed: showInvoice() and the callers of invoiceText() address these labels by
    // index, 0 to 4.
    const char *captions[] = {QT_TRANSLATE_NOOP("EdTaxBlankLnk", "Код доручення"), QT_TRANSLATE_NOOP("EdTaxBlankLnk", "Дата"), QT_TRANSLATE_NOOP("EdTaxBlankLnk", "Номер"), QT_TRANSLATE_NOOP("EdTaxBlankLnk", "Сума"), QT_TRANSLATE_NOOP("EdTaxBlankLnk", "Платник")};
    for (int i = 0; i < 5; ++i) {
        m_invoice[i] = new QLabel(invoice);
        m_invoice[i]->setFrameShape(QFrame::StyledPanel);
        // The payer's name at index 4 gets the wide label. With a digit 7 pixels wide that is 280
        // pixels against 98 for the others.
        m_invoice[i]->setMinimumWidth(digit * (i == 4 ? 40 : 14));
        invoiceForm->addRow(s(captions[i]), m_invoice[i]);
    }
    layout->addWidget(invoice);

    layout->addLayout(linkButtonRow(m_save, m_cancel));

    connect(m_save, &QPushButton::clicked, this, &TNewTaxBlankLnk::save);
    connect(m_cancel, &QPushButton::clicked, this, &TNewTaxBlankLnk::cancel);
    // activated is emitted for a choice by the user, not for a change made in code, so filling and
    // selecting in exec() does not write to the link.
    connect(m_payment, &QComboBox::activated, this, &TNewTaxBlankLnk::paymentPicked);
}

void TNewTaxBlankLnk::fillPayments()
{
    fillRows(m_payment, m_editing.payments(), QStringLiteral("ID_Payment"), QStringLiteral("ListName"));
}

int TNewTaxBlankLnk::exec()
{
    // Cleared on every run, since the flag may still be set from the previous showing of the same
    // window.
    m_closing = false;
    setWindowTitle(m_mode == Mode::New ? TaxBlankTexts::LinkCaptionNew : TaxBlankTexts::LinkCaptionEdit);
    fillPayments();
    DataView *link = m_editing.links();
    const QVariant id = link->value(QStringLiteral("ID_Payment"));
    // A payment of the link that is not among the customer's is still shown.
    if (!id.isNull() && m_payment->findData(id.toLongLong()) < 0)
        m_payment->addItem(link->value(QStringLiteral("Number")).toString(), id.toLongLong());
    selectKey(m_payment, id);
    m_date->setText(DocumentDates::shown(link->value(QStringLiteral("DateExecution"))));
    showStamps(m_created, m_edited, link);
    showInvoice();
    m_payment->setFocus();
    return QDialog::exec();
}

void TNewTaxBlankLnk::paymentPicked(int index)
{
    // The payment must reach the link before the labels are refilled, because the paid invoices
    // follow the payment of the current link.
    m_editing.setLinkPayment(m_payment->itemData(index));
    showInvoice();
}

void TNewTaxBlankLnk::showInvoice()
{
    DataView *paid = m_editing.paidInvoices();
    // Index 0 and index -1 (nothing selected) both count as no payment, and then all five labels
    // are cleared.
    const bool any = paid->isOpen() && !paid->isEmpty() && m_payment->currentIndex() > 0;
    if (any)
        paid->first();
    const auto text = [paid, any](const char *field) { return any ? paid->displayText(s(field)) : QString(); };
    m_invoice[0]->setText(any ? number(paid->value(QStringLiteral("ID_Payment"))) : QString());
    m_invoice[1]->setText(text("Score_date"));
    m_invoice[2]->setText(text("Score_num"));
    m_invoice[3]->setText(text("Summ"));
    m_invoice[4]->setText(text("Cust_Name"));
}

void TNewTaxBlankLnk::save()
{
    // With no payment selected the link keeps the value it has, and saveLink() judges that one.
    // Passing on a payment already stored changes nothing.
    if (m_payment->currentIndex() > 0)
        m_editing.setLinkPayment(m_payment->currentData());
    // On failure the window stays open with the input intact; saveLink() has already shown the
    // error.
    if (!m_editing.saveLink(m_date->text()))
        return;
    closeSaved(this, m_mode, m_closing);
}

void TNewTaxBlankLnk::cancel()
{
    reject();
}

// Closing by the button or by Esc arrives here through reject(), so the pending link is dropped in
// one place. The mode word and m_closing are shared with closeSaved() in save().
void TNewTaxBlankLnk::done(int result)
{
    closeUnsaved(m_mode, m_closing, [this] { m_editing.dropLink(); });
    QDialog::done(result);
}
