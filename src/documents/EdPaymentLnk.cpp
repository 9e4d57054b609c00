#include "documents/EdPaymentLnk.h"

#include "app/Session.h"
#include "data/DataView.h"
#include "documents/EdPaymentLogic.h"
#include "reference/ReferenceLists.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Reference;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QString stamp(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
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
    auto *head = new QHBoxLayout;
    for (auto [label, text] : {std::pair{"Дата створення", m_created}, std::pair{"Дата зміни", m_edited}}) {
        text->setFrameShape(QFrame::StyledPanel);
        text->setMinimumWidth(digit * 18);
        head->addWidget(new QLabel(s(label), this));
        head->addWidget(text);
    }
    head->addStretch();
    layout->addLayout(head);
    auto *form = new QFormLayout;
    m_invoice->setObjectName(QStringLiteral("ID_Score"));
    m_invoice->setMaxVisibleItems(15);
    m_invoice->setMinimumWidth(digit * 50);
    form->addRow(s("Угода"), m_invoice);
    m_number->setObjectName(QStringLiteral("ScoreNumber"));
    m_number->setMaximumWidth(digit * 20 + 12);
    form->addRow(s("Номер рахунку"), m_number);
    layout->addLayout(form);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    m_save->setAutoDefault(false);
    m_save->setDefault(true);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &TNewPaymentLnk::save);
    connect(m_cancel, &QPushButton::clicked, this, &TNewPaymentLnk::cancel);
    connect(m_invoice, &QComboBox::activated, this, &TNewPaymentLnk::invoicePicked);
    connect(m_number, &QLineEdit::textEdited, this, &TNewPaymentLnk::numberTyped);
}

void TNewPaymentLnk::fillInvoices()
{
    m_invoice->clear();
    m_invoice->addItem(QString());
    DataView *all = m_session.view(QStringLiteral("TsScore"));
    if (!all || !all->isOpen())
        return;
    all->readAllRows();
    const int key = all->fieldIndex(QStringLiteral("ID_Score"));
    const int name = all->fieldIndex(QStringLiteral("ListName"));
    for (int i = 0; i < all->rowCount(); ++i)
        m_invoice->addItem(all->valueAt(i, name).toString(), all->valueAt(i, key).toLongLong());
}

int TNewPaymentLnk::exec()
{
    m_closing = false;
    setWindowTitle(m_mode == Mode::New ? PaymentTexts::LinkCaptionNew : PaymentTexts::LinkCaptionEdit);
    if (DataView *all = m_session.view(QStringLiteral("TsScore")); all && all->isOpen())
        all->refresh();
    fillInvoices();
    DataView *link = m_editing.links();
    const QVariant id = link->value(QStringLiteral("ID_Score"));
    m_invoice->setCurrentIndex(id.isNull() ? 0 : qMax(0, m_invoice->findData(id.toLongLong())));
    m_number->setText(m_editing.linkScoreNum());
    m_created->setText(stamp(link->value(QStringLiteral("Created"))));
    m_edited->setText(stamp(link->value(QStringLiteral("Edited"))));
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
    m_mode = Mode::Ok;
    m_closing = true;
    accept();
}

void TNewPaymentLnk::cancel()
{
    reject();
}

void TNewPaymentLnk::done(int result)
{
    if (!m_closing) {
        m_mode = Mode::Cancel;
        m_editing.dropLink();
    }
    m_closing = false;
    QDialog::done(result);
}
