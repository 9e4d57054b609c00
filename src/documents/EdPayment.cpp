/*
 * Shows one payment order in a modal window and carries its values between the database row and
 * the inputs. The constructor builds the widgets and files the line inputs by field name; fill
 * copies the current row of the payment view into them, and commit writes them back into the row
 * without saving it. Saving, bank and payer lookups and the links to invoices are left to the
 * shared PaymentEditing object, which the link window uses too. Saving the payment and creating a
 * link both run commit first, so that the editing object works on what is on screen.
 */
#include "documents/EdPayment.h"

#include "app/AuditLog.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "documents/DocumentEditorParts.h"
#include "documents/EdPaymentLnk.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"
#include "base/DaxFunctions.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

using namespace Reference;
using namespace DocumentFields;
using namespace DocumentEditorParts;

namespace {

// Field names pass through here as well as visible texts. The translator returns a text it has no
// entry for unchanged, so a field name works as a key as long as the "EdPayment" context holds no
// translation of it.
QString s(const char *text)
{
    return QCoreApplication::translate("EdPayment", text);
}

} // namespace

// The kinds of persons, by their names, holding their keys.
void DocumentFields::fillKinds(Session &session, QComboBox *combo)
{
    DocumentEditorParts::fillRows(combo, session.view(QStringLiteral("TbTypeUser")), QStringLiteral("ID_TypeUser"),
                                  QStringLiteral("Name"));
}

// A null key gives an empty text, not "0"; commit turns an empty bank code back into null, so a
// missing key survives a round trip through the input.
QString DocumentFields::number(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

// The hours run from 00 to 23, as the format has no AM/PM part. A null gives an empty text, and so
// does a value that is no date and time.
QString DocumentFields::stamp(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// The model is built on the links view of m_editing, so m_editing must stay declared before
// m_model in the class: members are constructed in the order of declaration, not of this list.
TNewPayment::TNewPayment(Session &session, QWidget *parent)
    : DocumentEditor(session, QStringLiteral("Payment"), AuditLog::payment(), QStringLiteral("PaymentDate"), parent),
      m_editing(session.views()),
      m_typeUser(new QComboBox(this)),
      m_note(new QPlainTextEdit(this)),
      m_forms(new QButtonGroup(this)),
      m_bankName(new QLineEdit(this)),
      m_payerButton(new QPushButton(QCoreApplication::translate("EdPayment", "Список платників"), this)),
      m_bankButton(new QPushButton(QCoreApplication::translate("EdPayment", "Список банків"), this)),
      m_grid(new QTableView(this)),
      m_model(new DataViewModel(m_editing.links(), this))
{
    makeButtons(QCoreApplication::translate("EdPayment", "Перелік змін запису"));
    setObjectName(QStringLiteral("TNewPayment"));
    setWindowTitle(PaymentTexts::CaptionEdit);
    setModal(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    auto *layout = new QVBoxLayout(this);

    // The header: when and under which key the payment was stored.
    layout->addLayout(
        headerRow(this, {{QT_TRANSLATE_NOOP("DocumentEditorParts", "Дата створення"), "Created"}, {QT_TRANSLATE_NOOP("DocumentEditorParts", "Дата зміни"), "Edited"}, {QT_TRANSLATE_NOOP("DocumentEditorParts", "Код платежу"), "ID_Payment"}}, m_header));

    // The field name given here is the key under which fill, commit and the picking methods fetch
    // the input from m_inputs, so it has to be the same in all of them.
    const auto line = [this](const char *field, int width, int maxLength = 0) {
        return lineInput(this, m_inputs, field, width, maxLength);
    };
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit *date = line("PaymentDate", 12);
    // Limits the characters and the length, not the date itself: "31.12" or "99.99.9999" can be
    // typed, and the check is made by putDate in commit.
    date->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), date));
    QLineEdit *numberInput = line("Number", 12, 10);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(date);
    dateRow->addWidget(new QLabel(tr("Номер"), this));
    dateRow->addWidget(numberInput);
    dateRow->addStretch();
    form->addRow(tr("Дата"), dateRow);

    m_typeUser->setObjectName(QStringLiteral("ID_TypeUser"));
    m_typeUser->setMaxVisibleItems(15);
    m_typeUser->setMinimumWidth(digit * 30);
    form->addRow(tr("Особа"), m_typeUser);

    QLineEdit *payer = line("Firm_Name", 0);
    // The payer comes from the lists through pickPayer, and commit does not write this field.
    // Focus by click leaves the text selectable for copying while Tab passes over it.
    payer->setReadOnly(true);
    payer->setFocusPolicy(Qt::ClickFocus);
    payer->setMinimumWidth(digit * 40);
    m_payerButton->setObjectName(QStringLiteral("PayerButton"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in an input could
    // then open the list.
    m_payerButton->setAutoDefault(false);
    auto *payerRow = new QHBoxLayout;
    payerRow->addWidget(payer, 1);
    payerRow->addWidget(m_payerButton);
    form->addRow(tr("Платник"), payerRow);

    // No limit on typing: the save refuses, in words, an account too long for its field.
    form->addRow(tr("Рахунок"), line("ID_BankScore", 36));

    QLineEdit *mfo = line("ID_Bank", 10);
    // The upper bound is the greatest int, the widest range this validator can have; the lower
    // bound of 0 refuses a minus sign.
    mfo->setValidator(new QIntValidator(0, 2147483647, mfo));
    m_bankName->setObjectName(QStringLiteral("BankName"));
    m_bankName->setMaxLength(200);
    m_bankName->setMinimumWidth(digit * 30);
    m_bankButton->setObjectName(QStringLiteral("BankButton"));
    m_bankButton->setAutoDefault(false);
    auto *bankRow = new QHBoxLayout;
    bankRow->addWidget(mfo);
    bankRow->addWidget(new QLabel(tr("Банк"), this));
    bankRow->addWidget(m_bankName, 1);
    bankRow->addWidget(m_bankButton);
    form->addRow(tr("МФО банку"), bankRow);

    QLineEdit *summ = line("Summ", 14);
    // Takes an optional minus and one comma or dot, as in "-12,50". An empty text, a lone "-" or a
    // lone "," passes too, so commit has to cope with them.
    summ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*[.,]?[0-9]*")), summ));
    form->addRow(tr("Сума"), summ);

    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setTabChangesFocus(true);
    m_note->setMaximumHeight(fontMetrics().height() * 4 + 12);
    form->addRow(tr("Призначення платежу"), m_note);
    layout->addLayout(form);

    auto *formsBox = new QGroupBox(tr("Форма проведених розрахунків"), this);
    formsBox->setObjectName(QStringLiteral("ID_TypePayment"));
    auto *formsGrid = new QGridLayout(formsBox);
    for (int i = 0; i < PaymentTexts::Forms.size(); ++i) {
        auto *radio = new QRadioButton(PaymentTexts::Forms.at(i), formsBox);
        // The button's id is the number stored in ID_TypePayment, so the order of
        // PaymentTexts::Forms is part of the data: moving a form would change what stored payments
        // show.
        m_forms->addButton(radio, i);
        // Three columns, filled down each column first.
        formsGrid->addWidget(radio, i % 2, i / 2);
    }
    layout->addWidget(formsBox);

    // The invoices the payment pays.
    m_model->setColumns({{QStringLiteral("ID_Score"), tr("Код"), 7, Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("Score_num"), tr("Рахунок №"), 12},
                         {QStringLiteral("Score_date"), tr("Дата"), 10},
                         {QStringLiteral("Agreement_num"), tr("Угода №"), 10},
                         {QStringLiteral("Agreement_date"), tr("Дата"), 10},
                         {QStringLiteral("Cust_Name"), tr("Замовник"), 24},
                         {QStringLiteral("Summ"), tr("Сума"), 10, Qt::AlignRight | Qt::AlignVCenter}});
    setUpGrid(m_grid, m_model, QStringLiteral("Links"));
    layout->addWidget(m_grid, 1);
    connectLinks(m_grid);

    layout->addLayout(buttonRow(m_events, m_save, m_cancel));

    connectButtons();
    connect(m_payerButton, &QPushButton::clicked, this, &TNewPayment::pickPayer);
    connect(m_bankButton, &QPushButton::clicked, this, &TNewPayment::pickBank);
    // textEdited comes from the user's typing and not from setText, so filling the input in fill,
    // pickPayer or pickBank does not start another lookup that would replace the bank name.
    connect(mfo, &QLineEdit::textEdited, this, &TNewPayment::bankTyped);
}

TNewPayment::~TNewPayment() = default;

// Made at the first use and then kept; the editor is its parent and deletes it. It works on the
// same PaymentEditing as the editor.
TNewPaymentLnk &TNewPayment::linkWindow()
{
    if (!m_linkWindow)
        m_linkWindow = new TNewPaymentLnk(m_session, m_editing, this);
    return *m_linkWindow;
}

QString TNewPayment::caption(bool isNew) const
{
    return isNew ? PaymentTexts::CaptionNew : PaymentTexts::CaptionEdit;
}

// Kept apart from fill so that the stamps and the key can be refreshed after a save without
// resetting the inputs.
void TNewPayment::fillHeader()
{
    showStamps(m_header, m_editing.payment(), QStringLiteral("ID_Payment"));
}

// The counterpart of commit. Without an open view and a current row the inputs stay as they are.
void TNewPayment::fill()
{
    DataView *v = m_editing.payment();
    if (!v->isOpen() || v->currentRow() < 0)
        return;
    const auto value = [v](const char *field) { return v->value(s(field)); };
    fillHeader();
    m_inputs.value(QStringLiteral("PaymentDate"))->setText(DocumentDates::shown(value("PaymentDate")));
    m_inputs.value(QStringLiteral("Number"))->setText(value("Number").toString());
    // The drop-down needs its rows before a key can be selected among them.
    fillKinds(m_session, m_typeUser);
    selectKey(m_typeUser, value("ID_TypeUser"));
    m_inputs.value(QStringLiteral("Firm_Name"))->setText(value("Firm_Name").toString());
    m_inputs.value(QStringLiteral("ID_BankScore"))->setText(value("ID_BankScore").toString());
    m_inputs.value(QStringLiteral("ID_Bank"))->setText(number(value("ID_Bank")));
    // The name is looked up by the bank's key, not read from a field of the payment.
    m_bankName->setText(m_editing.bankName(value("ID_Bank")));
    m_inputs.value(QStringLiteral("Summ"))->setText(amount(value("Summ")));
    m_note->setPlainText(value("Note").toString());
    // An exclusive group does not let its checked button be unchecked, so a payment without a form
    // would keep the choice of the one shown before.
    m_forms->setExclusive(false);
    // Null is tested first because toInt makes it 0, which is the id of the first button.
    for (QAbstractButton *b : m_forms->buttons())
        b->setChecked(!value("ID_TypePayment").isNull() && m_forms->id(b) == value("ID_TypePayment").toInt());
    m_forms->setExclusive(true);
    // Long texts then show their beginning instead of their end.
    for (QLineEdit *input : std::as_const(m_inputs))
        input->setCursorPosition(0);
}

// Writes what is typed into the payment; false (with an error box) for a
// date that is none.
bool TNewPayment::commit()
{
    DataView *v = m_editing.payment();
    if (!v->isOpen() || v->currentRow() < 0)
        return false;
    // A row being appended or already edited is left in its state.
    if (v->state() == DataView::State::Browse)
        v->edit();
    const auto put = [v](const char *field, const QVariant &value) { putChanged(v, s(field), value); };
    // The date goes first, so a wrong one stops the commit before the other fields are written.
    if (!putDate(this, v, m_inputs.value(QStringLiteral("PaymentDate")), QStringLiteral("PaymentDate")))
        return false;
    // An empty input is stored as null. The text is not trimmed, so blanks alone count as a value.
    const auto text = [this](const char *field) {
        const QString t = m_inputs.value(s(field))->text();
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    put("Number", text("Number"));
    put("ID_TypeUser", m_typeUser->currentData());
    put("ID_BankScore", text("ID_BankScore"));
    // Tested for emptiness before the conversion, so that no bank is stored as null and not as a
    // number.
    const QString mfo = m_inputs.value(QStringLiteral("ID_Bank"))->text().trimmed();
    put("ID_Bank", mfo.isEmpty() ? QVariant() : QVariant(qlonglong(DaxFunctions::TxtToInt(mfo))));
    const QString summ = m_inputs.value(QStringLiteral("Summ"))->text().trimmed();
    double typed = 0;
    try {
        // "12,50" becomes "12.50" and then 12.5. If the conversion throws, the amount counts as 0.
        typed = DaxFunctions::TxtToFloat(QString(summ).replace(u',', u'.'), 0);
    } catch (...) {
        typed = 0;
    }
    // An amount equal to the stored one is not set again. The null test is needed because a null
    // reads as 0.0, and a typed 0 would otherwise pass for unchanged and leave the field null.
    if (summ.isEmpty())
        put("Summ", QVariant());
    else if (v->value(QStringLiteral("Summ")).isNull() || v->value(QStringLiteral("Summ")).toDouble() != typed)
        v->setValue(QStringLiteral("Summ"), typed);
    // The purpose is kept to the 250 characters of its column.
    const QString note = m_note->toPlainText().left(250);
    put("Note", note.isEmpty() ? QVariant() : QVariant(note));
    // checkedId is -1 when no button is checked; ids start at 0, so the two cannot be confused.
    put("ID_TypePayment", m_forms->checkedId() == -1 ? QVariant() : QVariant(m_forms->checkedId()));
    return true;
}

// The bank's name goes to the save separately, since commit puts only the bank's key into the
// payment. After a successful save the header is read again from the row; a failed one leaves the
// window as it was typed.
bool TNewPayment::SavePayment()
{
    if (!commit())
        return false;
    const bool saved = m_editing.save(m_inputs.value(QStringLiteral("PaymentDate"))->text(), m_bankName->text());
    if (saved)
        fillHeader();
    return saved;
}

// The person's kind decides which list opens, and the flag tells which key its rows carry. A firm
// also brings its bank and account, so those inputs are read again from the payment; a person
// changes neither.
void TNewPayment::pickPayer()
{
    DataView *v = m_editing.payment();
    bool firm = false;
    ListWindow *list = choosePerson(m_typeUser, v->value(QStringLiteral("ID_TypeUser")), &firm);
    if (!list)
        return;
    try {
        if (firm) {
            const QString bank = m_editing.takeFirm(list->view()->value(QStringLiteral("ID_Firm")));
            m_inputs.value(QStringLiteral("ID_Bank"))->setText(number(v->value(QStringLiteral("ID_Bank"))));
            m_inputs.value(QStringLiteral("ID_BankScore"))->setText(v->value(QStringLiteral("ID_BankScore")).toString());
            // A null name leaves the input alone, while an empty one clears it.
            if (!bank.isNull())
                m_bankName->setText(bank);
        } else {
            m_editing.takePeople(list->view()->value(QStringLiteral("ID_People")));
        }
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::databaseError(e));
    }
    // Reached after a database error too, so the input shows the payer the payment really holds.
    m_inputs.value(QStringLiteral("Firm_Name"))->setText(v->value(QStringLiteral("Firm_Name")).toString());
}

// Closing the list without a choice leaves the payment and both inputs untouched.
void TNewPayment::pickBank()
{
    ListWindow *list = chooseFromList(m_session, QStringLiteral("TListBank"), this);
    if (!list)
        return;
    const QVariant bank = list->view()->value(QStringLiteral("ID_Bank"));
    m_bankName->setText(m_editing.takeBank(bank));
    m_inputs.value(QStringLiteral("ID_Bank"))->setText(number(bank));
}

// Refreshes the name beside the code as it is typed; the code itself goes into the payment in
// commit.
void TNewPayment::bankTyped(const QString &text)
{
    // Only what the user types while the payment is being edited.
    if (m_editing.payment()->state() == DataView::State::Browse)
        return;
    m_bankName->setText(m_editing.bankNameOfTyped(text));
}

// The window is reused and keeps its last mode word, so the word is set before each opening. exec
// returns when the window is closed.
void TNewPayment::openLink(const QString &mode)
{
    TNewPaymentLnk &window = linkWindow();
    window.setModeWord(mode);
    window.exec();
}

// The payment comes before its link: the typed values are committed, then newLink gets the same
// date and bank name as a save does. If either step fails, the link window does not open.
void TNewPayment::createLink()
{
    if (!commit())
        return;
    if (!m_editing.newLink(m_inputs.value(QStringLiteral("PaymentDate"))->text(), m_bankName->text()))
        return;
    fillHeader();
    openLink(Mode::New);
}

// Unlike createLink, this does not commit the inputs; what is typed in the payment waits for its
// own save.
void TNewPayment::changeLink()
{
    if (m_editing.editLink())
        openLink(Mode::Edit);
}

void TNewPayment::deleteLink()
{
    m_editing.deleteLink();
}
