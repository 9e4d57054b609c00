#include "documents/EdPayment.h"

#include "app/AuditLog.h"
#include "app/FListEvent.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "documents/EdPaymentLnk.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"
#include "reports/DaxFunctions.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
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

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The kinds of persons, by their names, holding their keys.
void DocumentFields::fillKinds(Session &session, QComboBox *combo)
{
    combo->clear();
    combo->addItem(QString());
    DataView *kinds = session.view(QStringLiteral("TbTypeUser"));
    if (!kinds || !kinds->isOpen())
        return;
    kinds->readAllRows();
    const int key = kinds->fieldIndex(QStringLiteral("ID_TypeUser"));
    const int name = kinds->fieldIndex(QStringLiteral("Name"));
    for (int i = 0; i < kinds->rowCount(); ++i)
        combo->addItem(kinds->valueAt(i, name).toString(), kinds->valueAt(i, key).toLongLong());
}

QString DocumentFields::number(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toLongLong());
}

QString DocumentFields::stamp(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

TNewPayment::TNewPayment(Session &session, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_editing(session.views()),
      m_typeUser(new QComboBox(this)),
      m_note(new QPlainTextEdit(this)),
      m_forms(new QButtonGroup(this)),
      m_bankName(new QLineEdit(this)),
      m_payerButton(new QPushButton(s("Список платників"), this)),
      m_bankButton(new QPushButton(s("Список банків"), this)),
      m_grid(new QTableView(this)),
      m_model(new DataViewModel(m_editing.links(), this)),
      m_menu(new QMenu(this)),
      m_save(new QPushButton(Text::Save, this)),
      m_cancel(new QPushButton(Text::CancelButton, this)),
      m_events(new QPushButton(s("Перелік змін запису"), this))
{
    setObjectName(QStringLiteral("TNewPayment"));
    setWindowTitle(PaymentTexts::CaptionEdit);
    setModal(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    auto *layout = new QVBoxLayout(this);

    // The header: when and under which key the payment was stored.
    auto *head = new QHBoxLayout;
    const struct {
        const char *label;
        const char *field;
    } heads[] = {{"Дата створення", "Created"}, {"Дата зміни", "Edited"}, {"Код платежу", "ID_Payment"}};
    for (const auto &h : heads) {
        auto *text = new QLabel(this);
        text->setObjectName(s(h.field));
        text->setFrameShape(QFrame::StyledPanel);
        text->setMinimumWidth(digit * 18);
        head->addWidget(new QLabel(s(h.label), this));
        head->addWidget(text);
        m_header.insert(s(h.field), text);
    }
    head->addStretch();
    layout->addLayout(head);

    const auto line = [this, digit](const char *field, int width, int maxLength = 0) {
        auto *input = new QLineEdit(this);
        input->setObjectName(s(field));
        if (maxLength > 0)
            input->setMaxLength(maxLength);
        if (width > 0)
            input->setMaximumWidth(digit * width + 12);
        m_inputs.insert(s(field), input);
        return input;
    };
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit *date = line("PaymentDate", 12);
    date->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), date));
    QLineEdit *numberInput = line("Number", 12, 10);
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(date);
    dateRow->addWidget(new QLabel(s("Номер"), this));
    dateRow->addWidget(numberInput);
    dateRow->addStretch();
    form->addRow(s("Дата"), dateRow);

    m_typeUser->setObjectName(QStringLiteral("ID_TypeUser"));
    m_typeUser->setMaxVisibleItems(15);
    m_typeUser->setMinimumWidth(digit * 30);
    form->addRow(s("Особа"), m_typeUser);

    QLineEdit *payer = line("Firm_Name", 0);
    payer->setReadOnly(true);
    payer->setFocusPolicy(Qt::ClickFocus);
    payer->setMinimumWidth(digit * 40);
    m_payerButton->setObjectName(QStringLiteral("PayerButton"));
    m_payerButton->setAutoDefault(false);
    auto *payerRow = new QHBoxLayout;
    payerRow->addWidget(payer, 1);
    payerRow->addWidget(m_payerButton);
    form->addRow(s("Платник"), payerRow);

    // No limit on typing: the save refuses, in words, an account too long for its field.
    form->addRow(s("Рахунок"), line("ID_BankScore", 36));

    QLineEdit *mfo = line("ID_Bank", 10);
    mfo->setValidator(new QIntValidator(0, 2147483647, mfo));
    m_bankName->setObjectName(QStringLiteral("BankName"));
    m_bankName->setMaxLength(200);
    m_bankName->setMinimumWidth(digit * 30);
    m_bankButton->setObjectName(QStringLiteral("BankButton"));
    m_bankButton->setAutoDefault(false);
    auto *bankRow = new QHBoxLayout;
    bankRow->addWidget(mfo);
    bankRow->addWidget(new QLabel(s("Банк"), this));
    bankRow->addWidget(m_bankName, 1);
    bankRow->addWidget(m_bankButton);
    form->addRow(s("МФО банку"), bankRow);

    QLineEdit *summ = line("Summ", 14);
    summ->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*[.,]?[0-9]*")), summ));
    form->addRow(s("Сума"), summ);

    m_note->setObjectName(QStringLiteral("Note"));
    m_note->setTabChangesFocus(true);
    m_note->setMaximumHeight(fontMetrics().height() * 4 + 12);
    form->addRow(s("Призначення платежу"), m_note);
    layout->addLayout(form);

    auto *formsBox = new QGroupBox(s("Форма проведених розрахунків"), this);
    formsBox->setObjectName(QStringLiteral("ID_TypePayment"));
    auto *formsGrid = new QGridLayout(formsBox);
    for (int i = 0; i < PaymentTexts::Forms.size(); ++i) {
        auto *radio = new QRadioButton(PaymentTexts::Forms.at(i), formsBox);
        m_forms->addButton(radio, i);
        // Three columns, filled down each column first.
        formsGrid->addWidget(radio, i % 2, i / 2);
    }
    layout->addWidget(formsBox);

    // The invoices the payment pays.
    m_model->setColumns({{QStringLiteral("ID_Score"), s("Код"), 5, Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("Score_num"), s("Рахунок №"), 12},
                         {QStringLiteral("Score_date"), s("Дата"), 10},
                         {QStringLiteral("Agreement_num"), s("Угода №"), 10},
                         {QStringLiteral("Agreement_date"), s("Дата"), 10},
                         {QStringLiteral("Cust_Name"), s("Замовник"), 24},
                         {QStringLiteral("Summ"), s("Сума"), 10, Qt::AlignRight | Qt::AlignVCenter}});
    m_grid->setObjectName(QStringLiteral("Links"));
    m_grid->setModel(m_model);
    m_grid->setSelectionModel(m_model->selectionModel());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    for (int c = 0; c < m_model->columns().size(); ++c)
        m_grid->setColumnWidth(c, digit * m_model->columns().at(c).width + 12);
    int gridWidth = 4;
    for (int c = 0; c < m_model->columns().size(); ++c)
        gridWidth += m_grid->columnWidth(c);
    m_grid->setMinimumWidth(gridWidth);
    m_grid->setMinimumHeight(fontMetrics().height() * 6);
    layout->addWidget(m_grid, 1);
    m_create = m_menu->addAction(Text::Create);
    m_change = m_menu->addAction(Text::Change);
    m_delete = m_menu->addAction(Text::Delete);
    connect(m_create, &QAction::triggered, this, &TNewPayment::createLink);
    connect(m_change, &QAction::triggered, this, &TNewPayment::changeLink);
    connect(m_delete, &QAction::triggered, this, &TNewPayment::deleteLink);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_grid->viewport()->mapToGlobal(pos)); });

    auto *buttons = new QHBoxLayout;
    m_events->setAutoDefault(false);
    buttons->addWidget(m_events);
    buttons->addStretch();
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &TNewPayment::saveAndClose);
    connect(m_cancel, &QPushButton::clicked, this, &TNewPayment::cancel);
    connect(m_events, &QPushButton::clicked, this, &TNewPayment::showEvents);
    connect(m_payerButton, &QPushButton::clicked, this, &TNewPayment::pickPayer);
    connect(m_bankButton, &QPushButton::clicked, this, &TNewPayment::pickBank);
    connect(mfo, &QLineEdit::textEdited, this, &TNewPayment::bankTyped);
}

TNewPayment::~TNewPayment() = default;

QLineEdit *TNewPayment::input(const QString &field) const
{
    return m_inputs.value(field);
}

QLabel *TNewPayment::header(const QString &field) const
{
    return m_header.value(field);
}

TNewPaymentLnk &TNewPayment::linkWindow()
{
    if (!m_linkWindow)
        m_linkWindow = new TNewPaymentLnk(m_session, m_editing, this);
    return *m_linkWindow;
}

int TNewPayment::exec()
{
    m_closing = false;
    setWindowTitle(m_mode == Mode::New ? PaymentTexts::CaptionNew : PaymentTexts::CaptionEdit);
    fill();
    m_inputs.value(QStringLiteral("PaymentDate"))->setFocus();
    m_inputs.value(QStringLiteral("PaymentDate"))->selectAll();
    return QDialog::exec();
}

void TNewPayment::fillHeader()
{
    DataView *v = m_editing.payment();
    m_header.value(QStringLiteral("Created"))->setText(stamp(v->value(QStringLiteral("Created"))));
    m_header.value(QStringLiteral("Edited"))->setText(stamp(v->value(QStringLiteral("Edited"))));
    m_header.value(QStringLiteral("ID_Payment"))->setText(number(v->value(QStringLiteral("ID_Payment"))));
}

void TNewPayment::fill()
{
    DataView *v = m_editing.payment();
    if (!v->isOpen() || v->currentRow() < 0)
        return;
    const auto value = [v](const char *field) { return v->value(s(field)); };
    fillHeader();
    m_inputs.value(QStringLiteral("PaymentDate"))->setText(DocumentDates::shown(value("PaymentDate")));
    m_inputs.value(QStringLiteral("Number"))->setText(value("Number").toString());
    fillKinds(m_session, m_typeUser);
    m_typeUser->setCurrentIndex(value("ID_TypeUser").isNull() ? 0
                                                               : qMax(0, m_typeUser->findData(value("ID_TypeUser").toLongLong())));
    m_inputs.value(QStringLiteral("Firm_Name"))->setText(value("Firm_Name").toString());
    m_inputs.value(QStringLiteral("ID_BankScore"))->setText(value("ID_BankScore").toString());
    m_inputs.value(QStringLiteral("ID_Bank"))->setText(number(value("ID_Bank")));
    m_bankName->setText(m_editing.bankName(value("ID_Bank")));
    const QVariant summ = value("Summ");
    m_inputs.value(QStringLiteral("Summ"))->setText(summ.isNull() ? QString() : QString::number(summ.toDouble(), 'f', 2));
    m_note->setPlainText(value("Note").toString());
    m_forms->setExclusive(false);
    for (QAbstractButton *b : m_forms->buttons())
        b->setChecked(!value("ID_TypePayment").isNull() && m_forms->id(b) == value("ID_TypePayment").toInt());
    m_forms->setExclusive(true);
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
    if (v->state() == DataView::State::Browse)
        v->edit();
    const auto put = [v](const char *field, const QVariant &value) {
        const QVariant current = v->value(s(field));
        const bool same = (current.isNull() && value.isNull())
            || (!current.isNull() && !value.isNull() && current.toString() == value.toString());
        if (!same)
            v->setValue(s(field), value);
    };
    const QString dateText = m_inputs.value(QStringLiteral("PaymentDate"))->text();
    bool ok = true;
    const QVariant date = DocumentDates::parse(dateText, &ok);
    if (!ok) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::BadDate.arg(dateText.trimmed()));
        m_inputs.value(QStringLiteral("PaymentDate"))->setFocus();
        return false;
    }
    if (date.isNull() || v->value(QStringLiteral("PaymentDate")).toDateTime().date() != date.toDateTime().date())
        put("PaymentDate", date);
    const auto text = [this](const char *field) {
        const QString t = m_inputs.value(s(field))->text();
        return t.isEmpty() ? QVariant() : QVariant(t);
    };
    put("Number", text("Number"));
    put("ID_TypeUser", m_typeUser->currentData());
    put("ID_BankScore", text("ID_BankScore"));
    const QString mfo = m_inputs.value(QStringLiteral("ID_Bank"))->text().trimmed();
    put("ID_Bank", mfo.isEmpty() ? QVariant() : QVariant(qlonglong(DaxFunctions::TxtToInt(mfo))));
    const QString summ = m_inputs.value(QStringLiteral("Summ"))->text().trimmed();
    double amount = 0;
    try {
        amount = DaxFunctions::TxtToFloat(QString(summ).replace(u',', u'.'), 0);
    } catch (...) {
        amount = 0;
    }
    if (summ.isEmpty())
        put("Summ", QVariant());
    else if (v->value(QStringLiteral("Summ")).isNull() || v->value(QStringLiteral("Summ")).toDouble() != amount)
        v->setValue(QStringLiteral("Summ"), amount);
    // The purpose is kept to the 250 characters of its column.
    const QString note = m_note->toPlainText().left(250);
    put("Note", note.isEmpty() ? QVariant() : QVariant(note));
    put("ID_TypePayment", m_forms->checkedId() == -1 ? QVariant() : QVariant(m_forms->checkedId()));
    return true;
}

bool TNewPayment::SavePayment()
{
    if (!commit())
        return false;
    const bool saved = m_editing.save(m_inputs.value(QStringLiteral("PaymentDate"))->text(), m_bankName->text());
    if (saved)
        fillHeader();
    return saved;
}

void TNewPayment::saveAndClose()
{
    if (!SavePayment())
        return;
    m_mode = Mode::Ok;
    m_closing = true;
    accept();
}

void TNewPayment::cancel()
{
    reject();
}

void TNewPayment::done(int result)
{
    if (!m_closing) {
        m_mode = Mode::Cancel;
        m_editing.dropPayment();
    }
    m_closing = false;
    QDialog::done(result);
}

void TNewPayment::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(this, QStringLiteral("Payment"));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        saveAndClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNewPayment::pickPayer()
{
    DataView *v = m_editing.payment();
    const int kind = m_typeUser->currentData().isNull() ? v->value(QStringLiteral("ID_TypeUser")).toInt()
                                                        : m_typeUser->currentData().toInt();
    const bool firm = kind > 2;
    ListWindow *list = referenceList(m_session, firm ? QStringLiteral("TListFirm") : QStringLiteral("TListPeople"), this);
    if (!list)
        return;
    list->setModeWord(Mode::Select);
    list->exec();
    if (list->modeWord() != Mode::Ok || !list->view() || list->view()->currentRow() < 0)
        return;
    try {
        if (firm) {
            const QString bank = m_editing.takeFirm(list->view()->value(QStringLiteral("ID_Firm")));
            m_inputs.value(QStringLiteral("ID_Bank"))->setText(number(v->value(QStringLiteral("ID_Bank"))));
            m_inputs.value(QStringLiteral("ID_BankScore"))->setText(v->value(QStringLiteral("ID_BankScore")).toString());
            if (!bank.isNull())
                m_bankName->setText(bank);
        } else {
            m_editing.takePeople(list->view()->value(QStringLiteral("ID_People")));
        }
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::databaseError(e));
    }
    m_inputs.value(QStringLiteral("Firm_Name"))->setText(v->value(QStringLiteral("Firm_Name")).toString());
}

void TNewPayment::pickBank()
{
    ListWindow *list = referenceList(m_session, QStringLiteral("TListBank"), this);
    if (!list)
        return;
    list->setModeWord(Mode::Select);
    list->exec();
    if (list->modeWord() != Mode::Ok || !list->view() || list->view()->currentRow() < 0)
        return;
    const QVariant bank = list->view()->value(QStringLiteral("ID_Bank"));
    m_bankName->setText(m_editing.takeBank(bank));
    m_inputs.value(QStringLiteral("ID_Bank"))->setText(number(bank));
}

void TNewPayment::bankTyped(const QString &text)
{
    // Only what the user types while the payment is being edited.
    if (m_editing.payment()->state() == DataView::State::Browse)
        return;
    m_bankName->setText(m_editing.bankNameOfTyped(text));
}

void TNewPayment::showEvents()
{
    auto *events = findChild<TListEvent *>();
    if (!events)
        events = new TListEvent(m_session, this);
    events->showFor(AuditLog::payment());
}

void TNewPayment::openLink(const QString &mode)
{
    TNewPaymentLnk &window = linkWindow();
    window.setModeWord(mode);
    window.exec();
}

void TNewPayment::createLink()
{
    if (!commit())
        return;
    if (!m_editing.newLink(m_inputs.value(QStringLiteral("PaymentDate"))->text(), m_bankName->text()))
        return;
    fillHeader();
    openLink(Mode::New);
}

void TNewPayment::changeLink()
{
    if (m_editing.editLink())
        openLink(Mode::Edit);
}

void TNewPayment::deleteLink()
{
    m_editing.deleteLink();
}
