/*
 * Runs the modal window in which the current link row of a payment gets its invoice. exec loads
 * the list and the number box from that row; a pick or a matching typed number then goes through
 * PaymentEditing into the row at once, and the other control is brought into line. Saving posts
 * the row, while cancelling leads to done, which hands closeUnsaved the call that drops it. The
 * caller sets the mode word and puts the row into insert or edit mode before exec, because picks
 * and typing are ignored in browse state.
 */
#include "documents/EdPaymentLnk.h"

#include "app/Session.h"
#include "data/DataView.h"
#include "documents/DocumentEditorParts.h"
#include "documents/EdPaymentLogic.h"
#include "reference/ReferenceLists.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Reference;
using namespace DocumentEditorParts;

namespace {

QString s(const char *text)
{
    return QCoreApplication::translate("EdPaymentLnk", text);
}

} // namespace

TNewPaymentLnk::TNewPaymentLnk(Session &session, PaymentEditing &editing, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_editing(editing),
      m_invoice(new QComboBox(this)),
      m_number(new QLineEdit(this)),
      m_created(new QLabel(this)),
      m_edited(new QLabel(this)),
      m_save(new QPushButton(Text::Save, this)),
      m_cancel(new QPushButton(Text::CancelButton, this))
{
    setObjectName(QStringLiteral("TNewPaymentLnk"));
    setWindowTitle(PaymentTexts::LinkCaptionEdit);
    setModal(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(stampRow(this, m_created, m_edited));
    auto *form = new QFormLayout;
    m_invoice->setObjectName(QStringLiteral("ID_Score"));
    m_invoice->setMaxVisibleItems(15);
    m_invoice->setMinimumWidth(digit * 50);
    form->addRow(tr("Угода"), m_invoice);
    m_number->setObjectName(QStringLiteral("ScoreNumber"));
    m_number->setMaximumWidth(digit * 20 + 12);
    form->addRow(tr("Номер рахунку"), m_number);
    layout->addLayout(form);
    layout->addLayout(linkButtonRow(m_save, m_cancel));

    connect(m_save, &QPushButton::clicked, this, &TNewPaymentLnk::save);
    connect(m_cancel, &QPushButton::clicked, this, &TNewPaymentLnk::cancel);
    // activated and textEdited fire for user input, not for setCurrentIndex or setText, so the two
    // handlers can update each other's control without setting each other off in a loop.
    connect(m_invoice, &QComboBox::activated, this, &TNewPaymentLnk::invoicePicked);
    connect(m_number, &QLineEdit::textEdited, this, &TNewPaymentLnk::numberTyped);
}

void TNewPaymentLnk::fillInvoices()
{
    fillRows(m_invoice, m_session.view(QStringLiteral("TsScore")), QStringLiteral("ID_Score"), QStringLiteral("ListName"));
}

int TNewPaymentLnk::exec()
{
    m_closing = false;
    setWindowTitle(m_mode == Mode::New ? PaymentTexts::LinkCaptionNew : PaymentTexts::LinkCaptionEdit);
    // The refresh comes before the fill so that the list offers the invoices as they are now, and
    // the fill before selectKey, which needs the rows to find the link's invoice.
    if (DataView *all = m_session.view(QStringLiteral("TsScore")); all && all->isOpen())
        all->refresh();
    fillInvoices();
    DataView *link = m_editing.links();
    selectKey(m_invoice, link->value(QStringLiteral("ID_Score")));
    m_number->setText(m_editing.linkScoreNum());
    showStamps(m_created, m_edited, link);
    m_invoice->setFocus();
    return QDialog::exec();
}

void TNewPaymentLnk::invoicePicked(int index)
{
    if (m_editing.links()->state() == DataView::State::Browse)
        return;
    m_editing.setLinkInvoice(m_invoice->itemData(index));
    m_number->setText(m_editing.linkScoreNum());
}

void TNewPaymentLnk::numberTyped(const QString &text)
{
    if (m_editing.links()->state() == DataView::State::Browse)
        return;
    if (m_editing.linkByNumber(text)) {
        const QVariant id = m_editing.links()->value(QStringLiteral("ID_Score"));
        // findData gives -1 for a key that is not in the list, and qMax turns that into row 0.
        // save skips row 0, so the key linkByNumber has just stored stays in the link.
        m_invoice->setCurrentIndex(qMax(0, m_invoice->findData(id.toLongLong())));
    }
}

void TNewPaymentLnk::save()
{
    // The choice shown is the value typed last.
    if (m_editing.links()->state() != DataView::State::Browse && m_invoice->currentIndex() > 0)
        m_editing.setLinkInvoice(m_invoice->currentData());
    if (!m_editing.saveLink())
        return;
    closeSaved(this, m_mode, m_closing);
}

void TNewPaymentLnk::cancel()
{
    reject();
}

void TNewPaymentLnk::done(int result)
{
    // Reject, Escape and the title-bar close all arrive here. This runs before QDialog::done,
    // which ends the loop in exec and lets the caller go on.
    closeUnsaved(m_mode, m_closing, [this] { m_editing.dropLink(); });
    QDialog::done(result);
}
