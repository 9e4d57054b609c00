/*
 * Builds the tax invoice window and moves data between its boxes and the current row of
 * m_editing.taxBlank(). fill() copies the row into the boxes and commit() copies the typed text
 * and the choices back, while a picked executor or customer goes into the row at once through
 * m_editing. Saving and starting a new payment link both run commit() first, so a date it rejects
 * stops them before m_editing is asked to do anything. The stamps, the customer's name and the
 * total are shown from the row, and are read again after the steps that may change them.
 */
#include "documents/EdTaxBlank.h"

#include "app/AuditLog.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "documents/DocumentEditorParts.h"
#include "documents/EdPayment.h"
#include "documents/EdTaxBlankLnk.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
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
using namespace DocumentEditorParts;

namespace {

// Field names pass through here as well as display texts. translate() gives back its source text
// when it finds no translation, so the "EdTaxBlank" context must hold no entry for a field name
// such as "Reg_Firm", or the lookup in the view would use another key.
QString s(const char *text)
{
    return QCoreApplication::translate("EdTaxBlank", text);
}

QTableView *makeGrid(QWidget *parent, DataViewModel *model, const char *name)
{
    auto *grid = new QTableView(parent);
    setUpGrid(grid, model, s(name));
    return grid;
}

// A drop-down of the rows of a view: `text` shown, `key` held.
void fillRows(QComboBox *combo, DataView *rows, const char *key, const char *text)
{
    // The qualification is needed: the helper of the same name in this unnamed namespace hides the
    // shared one, and it takes plain char pointers instead of QString.
    DocumentEditorParts::fillRows(combo, rows, s(key), s(text));
}

} // namespace

// m_editing has to stay declared before the two models in the class, because members are built in
// declaration order and both models take their views from it.
TNewTaxBlank::TNewTaxBlank(Session &session, QWidget *parent)
    : DocumentEditor(session, QStringLiteral("TaxBlank"), AuditLog::taxBlank(), QStringLiteral("DatePrint"), parent),
      m_editing(session.views()),
      m_executor(new QComboBox(this)),
      m_drawer(new QComboBox(this)),
      m_typeUser(new QComboBox(this)),
      m_executorButton(new QPushButton(QCoreApplication::translate("EdTaxBlank", "База юридичних осіб"), this)),
      m_customerButton(new QPushButton(QCoreApplication::translate("EdTaxBlank", "Список замовників"), this)),
      m_model(new DataViewModel(m_editing.links(), this)),
      m_invoiceModel(new DataViewModel(m_editing.paidInvoices(), this))
{
    makeButtons(QCoreApplication::translate("EdTaxBlank", "Перелік змін запису"));
    setObjectName(QStringLiteral("TNewTaxBlank"));
    setWindowTitle(TaxBlankTexts::CaptionEdit);
    setModal(true);
    // Minimum widths are counted in digits of the window's font, so they grow with it: at 7 pixels
    // a digit, 40 digits ask for 280 pixels.
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    auto *layout = new QVBoxLayout(this);

    layout->addLayout(
        headerRow(this, {{QT_TRANSLATE_NOOP("DocumentEditorParts", "Дата створення"), "Created"}, {QT_TRANSLATE_NOOP("DocumentEditorParts", "Дата зміни"), "Edited"}, {QT_TRANSLATE_NOOP("DocumentEditorParts", "Код податкової"), "ID_TaxBlank"}}, m_header));

    // Each box is registered in m_inputs under its field name. fill(), commit() and the other
    // methods look it up by that same name, so a name changed here must change there too.
    const auto line = [this](const char *field, int width, int maxLength = 0) {
        return lineInput(this, m_inputs, field, width, maxLength);
    };
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLineEdit *date = line("DatePrint", 12);
    // This limits only the characters and the length: "31.12.2024" fills all ten places, but
    // "99.99" is let through as well. Whether the text is a date is decided by putDate() in
    // commit().
    date->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), date));
    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(date);
    dateRow->addWidget(new QLabel(tr("Номер"), this));
    dateRow->addWidget(line("Number", 16, 30));
    dateRow->addStretch();
    form->addRow(tr("Дата"), dateRow);

    m_executor->setObjectName(QStringLiteral("Reg_Firm"));
    m_executor->setMinimumWidth(digit * 40);
    m_executorButton->setObjectName(QStringLiteral("ExecutorButton"));
    // A dialog's push buttons are auto-default unless told otherwise, and Enter in a box could
    // then open the firm list.
    m_executorButton->setAutoDefault(false);
    auto *executorRow = new QHBoxLayout;
    executorRow->addWidget(m_executor, 1);
    executorRow->addWidget(m_executorButton);
    form->addRow(tr("Виконавець"), executorRow);
    m_drawer->setObjectName(QStringLiteral("Reg_People"));
    m_drawer->setMinimumWidth(digit * 30);
    form->addRow(tr("Склав"), m_drawer);

    m_typeUser->setObjectName(QStringLiteral("Cust_TypeUser"));
    m_typeUser->setMaxVisibleItems(15);
    m_typeUser->setMinimumWidth(digit * 30);
    form->addRow(tr("Особа"), m_typeUser);
    QLineEdit *customer = line("Cust_Name", 0);
    // The name is display only: it comes from the row after a pick, and commit() does not write it
    // back. Click focus lets the user select and copy the text but keeps the box out of the Tab
    // order.
    customer->setReadOnly(true);
    customer->setFocusPolicy(Qt::ClickFocus);
    customer->setMinimumWidth(digit * 40);
    m_customerButton->setObjectName(QStringLiteral("CustomerButton"));
    m_customerButton->setAutoDefault(false);
    auto *customerRow = new QHBoxLayout;
    customerRow->addWidget(customer, 1);
    customerRow->addWidget(m_customerButton);
    form->addRow(tr("Замовник"), customerRow);
    layout->addLayout(form);

    // The payment orders covered, and the invoices each of them paid.
    m_model->setColumns({{QStringLiteral("ID_Payment"), tr("Код"), 7, Qt::AlignRight | Qt::AlignVCenter},
                         {QStringLiteral("PaymentDate"), tr("Дата"), 10},
                         {QStringLiteral("Number"), tr("Номер"), 10},
                         {QStringLiteral("Firm_Name"), tr("Платник"), 30},
                         {QStringLiteral("Summ"), tr("Сума"), 10, Qt::AlignRight | Qt::AlignVCenter}});
    m_grid = makeGrid(this, m_model, "Links");
    auto *payments = new QGroupBox(tr("Платіжні доручення"), this);
    (new QVBoxLayout(payments))->addWidget(m_grid);
    layout->addWidget(payments, 1);
    connectLinks(m_grid);

    m_invoiceModel->setColumns({{QStringLiteral("ID_Score"), tr("Код"), 7, Qt::AlignRight | Qt::AlignVCenter},
                                {QStringLiteral("Score_Num"), tr("Рахунок №"), 12},
                                {QStringLiteral("Score_Date"), tr("Дата"), 10},
                                {QStringLiteral("Agreement_Num"), tr("Угода №"), 10},
                                {QStringLiteral("Agreement_Date"), tr("Дата"), 10},
                                {QStringLiteral("Cust_Name"), tr("Замовник"), 24},
                                {QStringLiteral("Summ"), tr("Сума"), 10, Qt::AlignRight | Qt::AlignVCenter}});
    m_invoiceGrid = makeGrid(this, m_invoiceModel, "Invoices");
    auto *invoices = new QGroupBox(tr("Рахунки та угоди"), this);
    (new QVBoxLayout(invoices))->addWidget(m_invoiceGrid);
    layout->addWidget(invoices, 1);

    QLineEdit *total = line("Summ", 14);
    // The total is shown from the row by showTotal() and is not among the values commit() writes.
    total->setReadOnly(true);
    total->setFocusPolicy(Qt::ClickFocus);
    total->setAlignment(Qt::AlignRight);
    layout->addLayout(buttonRow(m_events, m_save, m_cancel, {new QLabel(tr("Всього"), this), total}));

    connectButtons();
    connect(m_executorButton, &QPushButton::clicked, this, &TNewTaxBlank::pickExecutor);
    connect(m_customerButton, &QPushButton::clicked, this, &TNewTaxBlank::pickCustomer);
    // activated is sent for a choice made by the user, not for one set by code. So fill() can
    // select the stored executor without passing it to takeExecutor() again, and pickExecutor()
    // has to call executorChosen() itself.
    connect(m_executor, &QComboBox::activated, this, &TNewTaxBlank::executorChosen);
}

TNewTaxBlank::~TNewTaxBlank() = default;

// The window is made on first use and then reused; as a child of this editor it is deleted with
// it. It works on the same m_editing, so both windows see the same tax invoice and links.
TNewTaxBlankLnk &TNewTaxBlank::linkWindow()
{
    if (!m_linkWindow)
        m_linkWindow = new TNewTaxBlankLnk(m_session, m_editing, this);
    return *m_linkWindow;
}

QString TNewTaxBlank::caption(bool isNew) const
{
    return isNew ? TaxBlankTexts::CaptionNew : TaxBlankTexts::CaptionEdit;
}

void TNewTaxBlank::fillHeader()
{
    showStamps(m_header, m_editing.taxBlank(), QStringLiteral("ID_TaxBlank"));
}

// Nothing is added up here: the sum is the row's own Summ, so this must be called again after a
// step that may have changed it.
void TNewTaxBlank::showTotal()
{
    m_inputs.value(QStringLiteral("Summ"))->setText(amount(m_editing.taxBlank()->value(QStringLiteral("Summ"))));
}

// Rebuilds the list from the rows TtWorking holds now and then selects the row's Reg_People. It
// runs after each change of executor too, so that the list and the selection follow the row.
void TNewTaxBlank::fillDrawers()
{
    fillRows(m_drawer, m_session.view(QStringLiteral("TtWorking")), "ID_People", "People");
    selectKey(m_drawer, m_editing.taxBlank()->value(QStringLiteral("Reg_People")));
}

void TNewTaxBlank::fill()
{
    DataView *v = m_editing.taxBlank();
    // Without a current row the boxes keep what they showed before.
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
    // A null or zero key means no executor is set, which does not count as missing and so causes
    // no second read of the firms.
    const auto missing = [this, &executor] {
        return !executor.isNull() && executor.toLongLong() != 0 && m_executor->findData(executor.toLongLong()) < 0;
    };
    // The rows already in the view are tried first, and the view is refreshed only if the executor
    // is still absent. With executor 57 added after the view was read, this fill does not find 57,
    // and the refresh and second fill below bring it in.
    if (m_executor->count() == 0 || missing())
        fillRows(m_executor, firms, "ID_Firm", "Name_Who");
    if (missing() && firms && firms->isOpen()) {
        firms->refresh();
        fillRows(m_executor, firms, "ID_Firm", "Name_Who");
    }
    selectKey(m_executor, value("Reg_Firm"));
    fillDrawers();
    fillKinds(m_session, m_typeUser);
    selectKey(m_typeUser, value("Cust_TypeUser"));
    m_inputs.value(QStringLiteral("Cust_Name"))->setText(value("Cust_Name").toString());
    showTotal();
    // Setting text leaves the cursor at its end, so a long name would show its tail; this brings
    // the beginning into view. as_const keeps the loop from detaching the container.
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
    // Only a row at rest is put into edit mode; one that is already being appended or edited stays
    // as it is, with its pending values.
    if (v->state() == DataView::State::Browse)
        v->edit();
    const auto put = [v](const char *field, const QVariant &value) { putChanged(v, s(field), value); };
    // The date goes first: when it is refused, none of the values below has been written.
    if (!putDate(this, v, m_inputs.value(QStringLiteral("DatePrint")), QStringLiteral("DatePrint")))
        return false;
    const QString numberText = m_inputs.value(QStringLiteral("Number"))->text();
    // An empty number is stored as null rather than as an empty string.
    put("Number", numberText.isEmpty() ? QVariant() : QVariant(numberText));
    // Index 0 is treated as the entry without a choice and -1 means nothing is selected; in both
    // cases the row keeps the key it has. The same test guards the employee below.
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
    // save() gets the date as typed, next to the value commit() has already put into the row.
    // After a success the stamps and the customer's name are read back from the row; after a
    // failure the boxes are left alone for correction.
    const bool saved = m_editing.save(m_inputs.value(QStringLiteral("DatePrint"))->text());
    if (saved) {
        fillHeader();
        m_inputs.value(QStringLiteral("Cust_Name"))->setText(
            m_editing.taxBlank()->value(QStringLiteral("Cust_Name")).toString());
    }
    return saved;
}

void TNewTaxBlank::executorChosen()
{
    try {
        // Index 0 or -1 is passed on as a null executor, unlike in commit(), where it leaves the
        // field alone.
        m_editing.takeExecutor(m_executor->currentIndex() > 0 ? m_executor->currentData() : QVariant());
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::databaseError(e));
    }
    // This runs after an error as well, so the employee list shows what the row and the view hold
    // whether or not the change went through.
    fillDrawers();
}

void TNewTaxBlank::pickExecutor()
{
    ListWindow *list = chooseFromList(m_session, QStringLiteral("TListFirm"), this);
    if (!list)
        return;
    const QVariant firm = list->view()->value(QStringLiteral("ID_Firm"));
    // A firm that is not yet in the drop-down could not be selected, so the view is refreshed and
    // the list refilled before selectKey().
    if (DataView *all = m_session.view(QStringLiteral("QsFirm")); all && all->isOpen() && m_executor->findData(firm.toLongLong()) < 0) {
        all->refresh();
        fillRows(m_executor, all, "ID_Firm", "Name_Who");
    }
    selectKey(m_executor, firm);
    executorChosen();
}

void TNewTaxBlank::pickCustomer()
{
    DataView *v = m_editing.taxBlank();
    bool firm = false;
    // choosePerson() reports through the flag which kind of list was used. That decides whether
    // the key is read from ID_Firm or ID_People, since the two lists do not share a key field.
    ListWindow *list = choosePerson(m_typeUser, v->value(QStringLiteral("Cust_TypeUser")), &firm);
    if (!list)
        return;
    try {
        if (firm)
            m_editing.takeCustomerFirm(list->view()->value(QStringLiteral("ID_Firm")));
        else
            m_editing.takeCustomerPeople(list->view()->value(QStringLiteral("ID_People")));
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::databaseError(e));
    }
    // The name is taken from the row even after an error, so the box shows what is stored and not
    // what was picked.
    m_inputs.value(QStringLiteral("Cust_Name"))->setText(v->value(QStringLiteral("Cust_Name")).toString());
}

// The mode word has to be set before exec(). The call returns when the link window closes, and the
// total is then read again whether the link was saved or cancelled.
void TNewTaxBlank::openLink(const QString &mode)
{
    TNewTaxBlankLnk &window = linkWindow();
    window.setModeWord(mode);
    window.exec();
    showTotal();
}

void TNewTaxBlank::createLink()
{
    // The typed values must be in the row before newLink(), which takes the date text just as
    // save() does. If either step returns false, the link window does not open.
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
    // Unlike createLink(), this does not call commit(), so unsaved text in the boxes stays there
    // and is not checked before the link window opens.
    if (m_editing.editLink())
        openLink(Mode::Edit);
}

void TNewTaxBlank::deleteLink()
{
    m_editing.deleteLink();
}
