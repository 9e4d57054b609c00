#include "documents/EdTaxBlank.h"

#include "app/AuditLog.h"
#include "app/FListEvent.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "documents/EdPayment.h"
#include "documents/EdTaxBlankLnk.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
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

QTableView *makeGrid(QWidget *parent, DataViewModel *model, const char *name)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(s(name));
    grid->setModel(model);
    grid->setSelectionModel(model->selectionModel());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(parent->fontMetrics().height() + 6);
    const int digit = parent->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int c = 0; c < model->columns().size(); ++c)
        grid->setColumnWidth(c, digit * model->columns().at(c).width + 12);
    int width = 4;
    for (int c = 0; c < model->columns().size(); ++c)
        width += grid->columnWidth(c);
    grid->setMinimumWidth(width);
    grid->setMinimumHeight(parent->fontMetrics().height() * 6);
    return grid;
}

// A drop-down of the rows of a view: `text` shown, `key` held.
void fillRows(QComboBox *combo, DataView *rows, const char *key, const char *text)
{
    combo->clear();
    combo->addItem(QString());
    if (!rows || !rows->isOpen())
        return;
    rows->readAllRows();
    const int k = rows->fieldIndex(s(key));
    const int t = rows->fieldIndex(s(text));
    for (int i = 0; i < rows->rowCount(); ++i)
        combo->addItem(rows->valueAt(i, t).toString(), rows->valueAt(i, k).toLongLong());
}

void select(QComboBox *combo, const QVariant &key)
{
    combo->setCurrentIndex(key.isNull() ? 0 : qMax(0, combo->findData(key.toLongLong())));
}

} // namespace

TNewTaxBlank::TNewTaxBlank(Session &session, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_editing(session.views()),
      m_executor(new QComboBox(this)),
      m_drawer(new QComboBox(this)),
      m_typeUser(new QComboBox(this)),
      m_executorButton(new QPushButton(s("База юридичних осіб"), this)),
      m_customerButton(new QPushButton(s("Список замовників"), this)),
      m_model(new DataViewModel(m_editing.links(), this)),
      m_invoiceModel(new DataViewModel(m_editing.paidInvoices(), this)),
      m_menu(new QMenu(this)),
      m_save(new QPushButton(Text::Save, this)),
      m_cancel(new QPushButton(Text::CancelButton, this)),
      m_events(new QPushButton(s("Перелік змін запису"), this))
{
    setObjectName(QStringLiteral("TNewTaxBlank"));
    setWindowTitle(TaxBlankTexts::CaptionEdit);
    setModal(true);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    auto *layout = new QVBoxLayout(this);

    auto *head = new QHBoxLayout;
    const struct {
        const char *label;
        const char *field;
    } heads[] = {{"Дата створення", "Created"}, {"Дата зміни", "Edited"}, {"Код податкової", "ID_TaxBlank"}};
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
    QLineEdit *date = line("DatePrint", 12);
    date->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), date));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(date);
    dateRow->addWidget(new QLabel(s("Номер"), this));
    dateRow->addWidget(line("Number", 16, 30));
    dateRow->addStretch();
    form->addRow(s("Дата"), dateRow);

    m_executor->setObjectName(QStringLiteral("Reg_Firm"));
    m_executor->setMinimumWidth(digit * 40);
    m_executorButton->setObjectName(QStringLiteral("ExecutorButton"));
    m_executorButton->setAutoDefault(false);
    auto *executorRow = new QHBoxLayout;
    executorRow->addWidget(m_executor, 1);
    executorRow->addWidget(m_executorButton);
    form->addRow(s("Виконавець"), executorRow);
    m_drawer->setObjectName(QStringLiteral("Reg_People"));
    m_drawer->setMinimumWidth(digit * 30);
    form->addRow(s("Склав"), m_drawer);

    m_typeUser->setObjectName(QStringLiteral("Cust_TypeUser"));
    m_typeUser->setMaxVisibleItems(15);
    m_typeUser->setMinimumWidth(digit * 30);
    form->addRow(s("Особа"), m_typeUser);
    QLineEdit *customer = line("Cust_Name", 0);
    customer->setReadOnly(true);
    customer->setFocusPolicy(Qt::ClickFocus);
    customer->setMinimumWidth(digit * 40);
    m_customerButton->setObjectName(QStringLiteral("CustomerButton"));
    m_customerButton->setAutoDefault(false);
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(customer, 1);
    customerRow->addWidget(m_customerButton);
    form->addRow(s("Замовник"), customerRow);
    layout->addLayout(form);

    // The payment orders covered, and the invoices each of them paid.
    m_model->setColumns({{QStringLiteral("ID_Payment"), s("Код"), 5, Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("PaymentDate"), s("Дата"), 10},
                         {QStringLiteral("Number"), s("Номер"), 10},
                         {QStringLiteral("Firm_Name"), s("Платник"), 30},
                         {QStringLiteral("Summ"), s("Сума"), 10, Qt::AlignRight | Qt::AlignVCenter}});
    m_grid = makeGrid(this, m_model, "Links");
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *payments = new QGroupBox(s("Платіжні доручення"), this);
    (new QVBoxLayout(payments))->addWidget(m_grid);
    layout->addWidget(payments, 1);
    m_create = m_menu->addAction(Text::Create);
    m_change = m_menu->addAction(Text::Change);
    m_delete = m_menu->addAction(Text::Delete);
    connect(m_create, &QAction::triggered, this, &TNewTaxBlank::createLink);
    connect(m_change, &QAction::triggered, this, &TNewTaxBlank::changeLink);
    connect(m_delete, &QAction::triggered, this, &TNewTaxBlank::deleteLink);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { m_menu->popup(m_grid->viewport()->mapToGlobal(pos)); });

    m_invoiceModel->setColumns({{QStringLiteral("ID_Score"), s("Код"), 5, Qt::AlignRight | Qt::AlignVCenter},
                                {QStringLiteral("Score_Num"), s("Рахунок №"), 12},
                                {QStringLiteral("Score_Date"), s("Дата"), 10},
                                {QStringLiteral("Agreement_Num"), s("Угода №"), 10},
                                {QStringLiteral("Agreement_Date"), s("Дата"), 10},
                                {QStringLiteral("Cust_Name"), s("Замовник"), 24},
                                {QStringLiteral("Summ"), s("Сума"), 10, Qt::AlignRight | Qt::AlignVCenter}});
    m_invoiceGrid = makeGrid(this, m_invoiceModel, "Invoices");
    auto *invoices = new QGroupBox(s("Рахунки та угоди"), this);
    (new QVBoxLayout(invoices))->addWidget(m_invoiceGrid);
    layout->addWidget(invoices, 1);

    QLineEdit *total = line("Summ", 14);
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::ClickFocus);
    total->setAlignment(Qt::AlignRight);
    auto *buttons = new QHBoxLayout;
    m_events->setAutoDefault(false);
    buttons->addWidget(m_events);
    buttons->addStretch();
    buttons->addWidget(new QLabel(s("Всього"), this));
    buttons->addWidget(total);
    m_save->setAutoDefault(false);
    m_cancel->setAutoDefault(false);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);

    connect(m_save, &QPushButton::clicked, this, &TNewTaxBlank::saveAndClose);
    connect(m_cancel, &QPushButton::clicked, this, &TNewTaxBlank::cancel);
    connect(m_events, &QPushButton::clicked, this, &TNewTaxBlank::showEvents);
    connect(m_executorButton, &QPushButton::clicked, this, &TNewTaxBlank::pickExecutor);
    connect(m_customerButton, &QPushButton::clicked, this, &TNewTaxBlank::pickCustomer);
    connect(m_executor, &QComboBox::activated, this, &TNewTaxBlank::executorChosen);
}

TNewTaxBlank::~TNewTaxBlank() = default;

TNewTaxBlankLnk &TNewTaxBlank::linkWindow()
{
    if (!m_linkWindow)
        m_linkWindow = new TNewTaxBlankLnk(m_session, m_editing, this);
    return *m_linkWindow;
}

int TNewTaxBlank::exec()
{
    m_closing = false;
    setWindowTitle(m_mode == Mode::New ? TaxBlankTexts::CaptionNew : TaxBlankTexts::CaptionEdit);
    fill();
    m_inputs.value(QStringLiteral("DatePrint"))->setFocus();
    m_inputs.value(QStringLiteral("DatePrint"))->selectAll();
    return QDialog::exec();
}

void TNewTaxBlank::fillHeader()
{
    DataView *v = m_editing.taxBlank();
    m_header.value(QStringLiteral("Created"))->setText(stamp(v->value(QStringLiteral("Created"))));
    m_header.value(QStringLiteral("Edited"))->setText(stamp(v->value(QStringLiteral("Edited"))));
    m_header.value(QStringLiteral("ID_TaxBlank"))->setText(number(v->value(QStringLiteral("ID_TaxBlank"))));
}

void TNewTaxBlank::showTotal()
{
    const QVariant summ = m_editing.taxBlank()->value(QStringLiteral("Summ"));
    m_inputs.value(QStringLiteral("Summ"))->setText(summ.isNull() ? QString() : QString::number(summ.toDouble(), 'f', 2));
}

void TNewTaxBlank::fillDrawers()
{
    fillRows(m_drawer, m_session.view(QStringLiteral("TtWorking")), "ID_People", "People");
    select(m_drawer, m_editing.taxBlank()->value(QStringLiteral("Reg_People")));
}

void TNewTaxBlank::fill()
{
    DataView *v = m_editing.taxBlank();
    if (!v->isOpen() || v->currentRow() < 0)
        return;
    const auto value = [v](const char *field) { return v->value(s(field)); };
    fillHeader();
    m_inputs.value(QStringLiteral("DatePrint"))->setText(DocumentDates::shown(value("DatePrint")));
    m_inputs.value(QStringLiteral("Number"))->setText(value("Number").toString());
    // The firms are read again when the executor is not among them (a firm
    // added since they were read).
    DataView *firms = m_session.view(QStringLiteral("QsFirm"));
    const QVariant executor = value("Reg_Firm");
    const auto missing = [this, &executor] {
        return !executor.isNull() && executor.toLongLong() != 0 && m_executor->findData(executor.toLongLong()) < 0;
    };
    if (m_executor->count() == 0 || missing())
        fillRows(m_executor, firms, "ID_Firm", "Name_Who");
    if (missing() && firms && firms->isOpen()) {
        firms->refresh();
        fillRows(m_executor, firms, "ID_Firm", "Name_Who");
    }
    select(m_executor, value("Reg_Firm"));
    fillDrawers();
    fillKinds(m_session, m_typeUser);
    select(m_typeUser, value("Cust_TypeUser"));
    m_inputs.value(QStringLiteral("Cust_Name"))->setText(value("Cust_Name").toString());
    showTotal();
    for (QLineEdit *input : std::as_const(m_inputs))
        input->setCursorPosition(0);
}

// Writes what is typed into the tax invoice; false (with an error box) for
// a date that is none.
bool TNewTaxBlank::commit()
{
    DataView *v = m_editing.taxBlank();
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
    QLineEdit *dateInput = m_inputs.value(QStringLiteral("DatePrint"));
    bool ok = true;
    const QVariant date = DocumentDates::parse(dateInput->text(), &ok);
    if (!ok) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::BadDate.arg(dateInput->text().trimmed()));
        dateInput->setFocus();
        return false;
    }
    if (date.isNull() || v->value(QStringLiteral("DatePrint")).toDateTime().date() != date.toDateTime().date())
        put("DatePrint", date);
    const QString numberText = m_inputs.value(QStringLiteral("Number"))->text();
    put("Number", numberText.isEmpty() ? QVariant() : QVariant(numberText));
    if (m_executor->currentIndex() > 0)
        put("Reg_Firm", m_executor->currentData());
    if (m_drawer->currentIndex() > 0)
        put("Reg_People", m_drawer->currentData());
    put("Cust_TypeUser", m_typeUser->currentData());
    return true;
}

bool TNewTaxBlank::SaveTaxBlank()
{
    if (!commit())
        return false;
    const bool saved = m_editing.save(m_inputs.value(QStringLiteral("DatePrint"))->text());
    if (saved) {
        fillHeader();
        m_inputs.value(QStringLiteral("Cust_Name"))->setText(
            m_editing.taxBlank()->value(QStringLiteral("Cust_Name")).toString());
    }
    return saved;
}

void TNewTaxBlank::saveAndClose()
{
    if (!SaveTaxBlank())
        return;
    m_mode = Mode::Ok;
    m_closing = true;
    accept();
}

void TNewTaxBlank::cancel()
{
    reject();
}

void TNewTaxBlank::done(int result)
{
    if (!m_closing) {
        m_mode = Mode::Cancel;
        m_editing.dropTaxBlank();
    }
    m_closing = false;
    QDialog::done(result);
}

void TNewTaxBlank::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(this, QStringLiteral("TaxBlank"));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        saveAndClose();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNewTaxBlank::executorChosen()
{
    try {
        m_editing.takeExecutor(m_executor->currentIndex() > 0 ? m_executor->currentData() : QVariant());
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::databaseError(e));
    }
    fillDrawers();
}

void TNewTaxBlank::pickExecutor()
{
    ListWindow *list = referenceList(m_session, QStringLiteral("TListFirm"), this);
    if (!list)
        return;
    list->setModeWord(Mode::Select);
    list->exec();
    if (list->modeWord() != Mode::Ok || !list->view() || list->view()->currentRow() < 0)
        return;
    const QVariant firm = list->view()->value(QStringLiteral("ID_Firm"));
    if (DataView *all = m_session.view(QStringLiteral("QsFirm")); all && all->isOpen() && m_executor->findData(firm.toLongLong()) < 0) {
        all->refresh();
        fillRows(m_executor, all, "ID_Firm", "Name_Who");
    }
    select(m_executor, firm);
    executorChosen();
}

void TNewTaxBlank::pickCustomer()
{
    DataView *v = m_editing.taxBlank();
    const int kind = m_typeUser->currentData().isNull() ? v->value(QStringLiteral("Cust_TypeUser")).toInt()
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
        if (firm)
            m_editing.takeCustomerFirm(list->view()->value(QStringLiteral("ID_Firm")));
        else
            m_editing.takeCustomerPeople(list->view()->value(QStringLiteral("ID_People")));
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::databaseError(e));
    }
    m_inputs.value(QStringLiteral("Cust_Name"))->setText(v->value(QStringLiteral("Cust_Name")).toString());
}

void TNewTaxBlank::showEvents()
{
    auto *events = findChild<TListEvent *>();
    if (!events)
        events = new TListEvent(m_session, this);
    events->showFor(AuditLog::taxBlank());
}

void TNewTaxBlank::openLink(const QString &mode)
{
    TNewTaxBlankLnk &window = linkWindow();
    window.setModeWord(mode);
    window.exec();
    showTotal();
}

void TNewTaxBlank::createLink()
{
    if (!commit())
        return;
    if (!m_editing.newLink(m_inputs.value(QStringLiteral("DatePrint"))->text()))
        return;
    fillHeader();
    m_inputs.value(QStringLiteral("Cust_Name"))->setText(m_editing.taxBlank()->value(QStringLiteral("Cust_Name")).toString());
    openLink(Mode::New);
}

void TNewTaxBlank::changeLink()
{
    if (m_editing.editLink())
        openLink(Mode::Edit);
}

void TNewTaxBlank::deleteLink()
{
    m_editing.deleteLink();
}
