/*
 * Shows one invoice in a modal window of four tabs and moves its values between the widgets and
 * the row behind m_editing. The constructor builds the widgets and files them in maps by field
 * name; exec() fills them and SaveScore() writes them back. Text fields and check boxes wait in
 * the widgets until commit() stores them through m_binder, while a drop-down choice reaches the
 * row at once through partyChosen(). m_filling is raised while the program sets the controls, so
 * that such changes are not taken for the user's. Every way of closing ends in done(), which drops
 * pending edits unless m_saved was set first.
 */
#include "documents/EdScore.h"

#include "documents/EdScoreParts.h"
#include "app/AuditLog.h"
#include "app/FListEvent.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "documents/DocumentEditorParts.h"
#include "documents/DocumentRules.h"
#include "documents/EdScoreLnk.h"
#include "documents/EdScoreObj.h"
#include "documents/SuggestionList.h"
#include "documents/TextLookups.h"
#include "documents/InvoiceColours.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using Reference::Mode::Cancel;
using Reference::Mode::Edit;
using Reference::Mode::New;
using Reference::Mode::Ok;
using Kind = FieldBinder::Kind;
using State = DataView::State;
using EdScoreParts::str;

namespace {

// A button with a hint beside a field.
QPushButton *smallButton(QWidget *parent, const QString &name, const QString &hint, const QString &text = QStringLiteral("..."))
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setToolTip(hint);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a field could
    // then press one of them.
    b->setAutoDefault(false);
    // Only the "..." buttons are kept narrow, at the width of four dots plus 16 pixels; a button
    // with another text keeps its natural width.
    if (text == QStringLiteral("..."))
        b->setMaximumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return b;
}

// The keys of a grid's commands, for the keyboard alone: Insert makes a
// row, Enter opens it, Delete deletes it.
void gridKey(QWidget *grid, QAction *action)
{
    // The key is found by comparing the action's text with the str() result the menus are built
    // from, so a command whose text changes there must change here too.
    const QString text = action->text();
    QKeySequence key;
    if (text == str("Створити"))
        key = QKeySequence(Qt::Key_Insert);
    else if (text == str("Змінити"))
        key = QKeySequence(Qt::Key_Return);
    else if (text == str("Видалити"))
        key = QKeySequence(Qt::Key_Delete);
    // Commands such as the two recalculations have no key and stay reachable through the menu
    // alone.
    if (key.isEmpty())
        return;
    action->setShortcut(key);
    // The key works only while the grid itself has the focus. Both grids can therefore use Insert,
    // Enter and Delete without clashing, and fields on the other tabs keep these keys for
    // themselves.
    action->setShortcutContext(Qt::WidgetShortcut);
    // A widget shortcut listens on the widgets its action was added to, so being in the menu is
    // not enough for the grid to react.
    grid->addAction(action);
}

// The rows of an open view as the items of a drop-down: its text and key fields.
KeyCombo::Items viewItems(DataView *view, const QString &textField, const QString &keyField)
{
    KeyCombo::Items items;
    // A missing or closed view gives an empty list, which lets callers pass on the result of a
    // view lookup unchecked.
    if (!view || !view->isOpen())
        return items;
    // Must come before rowCount() is used, so that the list also holds rows that had not been read
    // yet.
    view->readAllRows();
    const int text = view->fieldIndex(textField);
    const int key = view->fieldIndex(keyField);
    for (int i = 0; i < view->rowCount(); ++i)
        items.append({view->valueAt(i, text).toString(), QVariant(view->valueAt(i, key).toLongLong())});
    return items;
}

} // namespace

TNewScore::TNewScore(Session &session, QWidget *parent)
    : QDialog(parent), m_session(session), m_editing(session.views()), m_customer(m_editing),
      m_tabs(new QTabWidget(this))
{
    // Everything built from here on is empty; the invoice's values arrive with exec(), so one
    // window can serve several openings.
    setObjectName(QStringLiteral("TNewScore"));
    setWindowTitle(ScoreTexts::CaptionEdit);
    setModal(true);
    setSizeGripEnabled(true);

    auto *layout = new QVBoxLayout(this);

    // The header strip, read only.
    auto *head = new QHBoxLayout;
    // Pairs of caption and field. The field name becomes both the object name and the key in
    // m_header.
    const struct {
        const char *label, *field;
    } headers[] = {{QT_TRANSLATE_NOOP("EdScore", "Код запису"), "ID_Score"}, {QT_TRANSLATE_NOOP("EdScore", "Штрих-код"), "Barcode"}, {QT_TRANSLATE_NOOP("EdScore", "Дата створення"), "Created"},
                   {QT_TRANSLATE_NOOP("EdScore", "Дата зміни"), "Edited"}};
    for (const auto &h : headers) {
        auto *text = new QLabel(this);
        text->setObjectName(str(h.field));
        text->setFrameShape(QFrame::StyledPanel);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // qstrcmp compares the characters, not the pointers. The record number gets room for 8
        // digits, the other three fields for 18.
        text->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * (qstrcmp(h.field, "ID_Score") == 0 ? 8 : 18));
        head->addWidget(new QLabel(str(h.label), this));
        head->addWidget(text);
        // fillHeader() fetches the labels by these names and uses them without a null check, so a
        // field renamed here has to be renamed there.
        m_header.insert(str(h.field), text);
    }
    head->addStretch();
    layout->addLayout(head);

    // The pages must be added in the order of the tab constants, because the current index is
    // compared with CustomerTab, LinesTab and PlotsTab. The change signal is connected after this,
    // so adding pages does not move the focus.
    m_tabs->addTab(buildInvoiceTab(), tr("Рахунок"));
    m_tabs->addTab(buildCustomerTab(), tr("Замовник"));
    m_tabs->addTab(buildLinesTab(), tr("Послуги"));
    m_tabs->addTab(buildPlotsTab(), tr("Земельні ділянки"));
    // A page of services or plots opened by the keyboard (Ctrl+Tab) puts the
    // cursor in its grid, where Insert, Enter and Delete work.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget *focus = QApplication::focusWidget();
        const bool fromKeyboard = focus && (focus == m_tabs->tabBar() || !focus->isVisible() || isAncestorOf(focus));
        // There is no focus widget while another application is active; the cursor then stays
        // where it was.
        if (!fromKeyboard)
            return;
        if (index == LinesTab)
            m_linesGrid->setFocus(Qt::TabFocusReason);
        else if (index == PlotsTab)
            m_plotsGrid->setFocus(Qt::TabFocusReason);
    });
    layout->addWidget(m_tabs, 1);

    // The totals strip, read only.
    auto *totals = new QHBoxLayout;
    const struct {
        const char *label, *field;
    } sums[] = {{QT_TRANSLATE_NOOP("EdScore", "Всього до сплати"), "Sum_Full"}, {QT_TRANSLATE_NOOP("EdScore", "Сума ПДВ"), "Sum_PDV"}, {QT_TRANSLATE_NOOP("EdScore", "Разом без ПДВ"), "Summ"}};
    for (const auto &t : sums) {
        auto *text = new QLabel(this);
        text->setObjectName(str(t.field));
        text->setFrameShape(QFrame::StyledPanel);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        text->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
        totals->addWidget(new QLabel(str(t.label), this));
        totals->addWidget(text);
        // fillTotals() looks these labels up by the same three names, again without a null check.
        m_totals.insert(str(t.field), text);
    }
    QLabel *full = m_totals.value(QStringLiteral("Sum_Full"));
    QFont bold = full->font();
    bold.setBold(true);
    full->setFont(bold);
    full->setStyleSheet(QStringLiteral("color: #8b0000;"));
    totals->addStretch();
    layout->addLayout(totals);

    // The buttons.
    auto *buttons = new QHBoxLayout;
    QPushButton *events = smallButton(this, QStringLiteral("EventsButton"), tr("Перелік змін запису"));
    connect(events, &QPushButton::clicked, this, &TNewScore::showEvents);
    m_buttons.insert(QStringLiteral("EventsButton"), events);
    buttons->addWidget(events);
    buttons->addStretch();
    auto *save = new QPushButton(Reference::Text::Save, this);
    auto *cancelButton = new QPushButton(Reference::Text::CancelButton, this);
    save->setObjectName(QStringLiteral("SaveButton"));
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    // Together with keyPressEvent() this keeps a plain Enter from saving or closing the invoice.
    for (QPushButton *b : {save, cancelButton})
        b->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &TNewScore::saveAndClose);
    connect(cancelButton, &QPushButton::clicked, this, &TNewScore::cancel);
    m_buttons.insert(QStringLiteral("SaveButton"), save);
    m_buttons.insert(QStringLiteral("CancelButton"), cancelButton);
    buttons->addWidget(save);
    buttons->addWidget(cancelButton);
    layout->addLayout(buttons);

    // The function passed in ties the suggestions to the customer page: it gives true only while
    // that tab is current.
    m_suggestions = new SuggestionList(this, [this] { return m_tabs->currentIndex() == CustomerTab; });
    // The window follows the mouse, so that the suggestion list sees it
    // move over any of the fields.
    setMouseTracking(true);
    connect(m_suggestions, &SuggestionList::chosen, this, &TNewScore::suggestionChosen);

    resize(980, 700);
}

TNewScore::~TNewScore() = default;

// ---- building ------------------------------------------------------------------------

QLineEdit *TNewScore::addInput(const QString &field, Kind kind, int chars)
{
    auto *input = new QLineEdit(this);
    input->setObjectName(field);
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    if (kind == Kind::Date) {
        // The validator limits which characters can be typed, not what they mean: 99.99.9999
        // passes here, although it is no date.
        input->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,10}")), input));
        input->setMaximumWidth(charWidth * 12 + 12);
    } else if (chars > 0) {
        // A count of 0 leaves the width free. For dates the count is ignored, since they have a
        // fixed width of 12 digits plus 12 pixels.
        input->setMaximumWidth(charWidth * chars + 12);
    }
    m_inputs.insert(field, input);
    // One name serves as object name, map key and database field, so the binder can load and store
    // the input without further mapping.
    m_binder.bind(input, field, kind);
    return input;
}

KeyCombo *TNewScore::addCombo(const QString &field)
{
    auto *combo = new KeyCombo(this);
    combo->setObjectName(field);
    combo->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 30);
    m_combos.insert(field, combo);
    // The field name is copied into the handler because it runs long after this call. Drop-downs
    // are not bound to m_binder; this connection is how a choice gets into the row.
    connect(combo, &KeyCombo::keyChosen, this, [this, field](const QVariant &key) { partyChosen(field, key); });
    return combo;
}

QWidget *TNewScore::buildInvoiceTab()
{
    auto *page = new QWidget(this);
    auto *grid = new QGridLayout(page);

    // "Рахунок", "Угода", "Акт": a date and a number each.
    const struct {
        const char *title, *date, *number;
    } documents[] = {{QT_TRANSLATE_NOOP("EdScore", "Рахунок"), "Score_Date", "Score_Num"},
                     {QT_TRANSLATE_NOOP("EdScore", "Угода"), "Agreement_Date", "Agreement_Num"},
                     {QT_TRANSLATE_NOOP("EdScore", "Акт"), "Akt_Date", "Akt_Num"}};
    auto *numbers = new QHBoxLayout;
    for (const auto &d : documents) {
        auto *box = new QGroupBox(str(d.title), page);
        auto *row = new QHBoxLayout(box);
        row->addWidget(new QLabel(tr("дата"), box));
        row->addWidget(addInput(str(d.date), Kind::Date, 0));
        row->addWidget(new QLabel(tr("номер"), box));
        row->addWidget(addInput(str(d.number), Kind::Text, 16));
        // The stored length is limited to 30 characters, although the box is only about 16 wide;
        // longer numbers scroll inside it.
        m_inputs.value(str(d.number))->setMaxLength(30);
        // Compares the untranslated source texts, since QT_TRANSLATE_NOOP leaves the literal as it
        // is, so the test holds in any interface language. Only the third group gets the button.
        if (qstrcmp(d.title, QT_TRANSLATE_NOOP("EdScore", "Акт")) == 0) {
            QPushButton *b = smallButton(box, QStringLiteral("ActDateButton"), tr("Заповнити дату акту"));
            connect(b, &QPushButton::clicked, this, &TNewScore::fillActDate);
            m_buttons.insert(b->objectName(), b);
            row->addWidget(b);
        }
        numbers->addWidget(box);
    }
    grid->addLayout(numbers, 0, 0, 1, 2);

    auto *entry = new QHBoxLayout;
    entry->addWidget(new QLabel(tr("Зареєстровано за №"), page));
    entry->addWidget(addInput(QStringLiteral("Number"), Kind::Integer, 10));
    QPushButton *numberButton =
        smallButton(page, QStringLiteral("NumberButton"), tr("Заповнити реєстраційний номер "));
    connect(numberButton, &QPushButton::clicked, this, &TNewScore::fillNumber);
    m_buttons.insert(numberButton->objectName(), numberButton);
    entry->addWidget(numberButton);
    entry->addStretch();
    grid->addLayout(entry, 1, 0, 1, 2);

    // The administrator and the registrar: a firm, its account and its people.
    const struct {
        // The writer is null for the administrator, which leaves out the accountant row in that
        // box.
        const char *title, *firm, *account, *people, *writer, *button;
    } parties[] = {{QT_TRANSLATE_NOOP("EdScore", "Адміністратор"), "Admin_Firm", "Admin_BankScore", "Admin_People", nullptr, "AdminFirmButton"},
                   {QT_TRANSLATE_NOOP("EdScore", "Реєстратор"), "Reg_Firm", "Reg_BankScore", "Reg_People", "Reg_Writeing", "RegFirmButton"}};
    int column = 0;
    for (const auto &p : parties) {
        auto *box = new QGroupBox(str(p.title), page);
        auto *form = new QFormLayout(box);
        auto *firmRow = new QHBoxLayout;
        firmRow->addWidget(addCombo(str(p.firm)), 1);
        QPushButton *b = smallButton(box, str(p.button), tr("База юридичних осіб"));
        m_buttons.insert(b->objectName(), b);
        firmRow->addWidget(b);
        form->addRow(QString(), firmRow);
        form->addRow(tr("р/рахунок"), addCombo(str(p.account)));
        form->addRow(tr("представник"), addCombo(str(p.people)));
        if (p.writer)
            form->addRow(tr("бухгалтер"), addCombo(str(p.writer)));
        grid->addWidget(box, 2, column++);
        // The column was already increased above: it is 1 after the first box, the
        // administrator's, and 2 after the second, the registrar's.
        if (column == 1)
            connect(b, &QPushButton::clicked, this, &TNewScore::pickAdministrator);
        else
            connect(b, &QPushButton::clicked, this, &TNewScore::pickRegistrar);
    }

    auto *stamp = new QHBoxLayout;
    stamp->addWidget(new QLabel(tr("Структурний підрозділ"), page));
    stamp->addWidget(addCombo(QStringLiteral("ID_ScoreStamp")), 1);
    QPushButton *stampButton =
        smallButton(page, QStringLiteral("SubdivisionButton"), tr("База структурних підрозділів"));
    connect(stampButton, &QPushButton::clicked, this, &TNewScore::pickSubdivision);
    m_buttons.insert(stampButton->objectName(), stampButton);
    stamp->addWidget(stampButton);
    grid->addLayout(stamp, 3, 0, 1, 2);

    auto *terms = new QFormLayout;
    terms->addRow(tr("Строк здачі робіт, діб"), addInput(QStringLiteral("Termin"), Kind::Integer, 6));
    terms->addRow(tr("Дата здачі робіт"), addInput(QStringLiteral("Termin_Date"), Kind::Date, 0));
    terms->addRow(tr("Дата оплати"), addInput(QStringLiteral("Payment_Date"), Kind::Date, 0));
    terms->addRow(tr("Сума оплати"), addInput(QStringLiteral("Payment_Sum"), Kind::Money, 12));
    grid->addLayout(terms, 4, 0);

    auto *flags = new QVBoxLayout;
    const struct {
        const char *label, *field;
    } checks[] = {{QT_TRANSLATE_NOOP("EdScore", "Повнистю виконано"), "fComplite"}, {QT_TRANSLATE_NOOP("EdScore", "Оплачено"), "fPay"}, {QT_TRANSLATE_NOOP("EdScore", "Передано замовнику"), "fTake"}};
    for (const auto &c : checks) {
        auto *check = new QCheckBox(str(c.label), page);
        check->setObjectName(str(c.field));
        m_checks.insert(str(c.field), check);
        m_binder.bind(check, str(c.field));
        flags->addWidget(check);
    }
    // Unlike the check boxes, this toggle is not bound to a field: fill() sets it from the mark in
    // Flag, and SaveScore() passes its state to the save.
    m_printed = new QToolButton(page);
    m_printed->setObjectName(QStringLiteral("PrintedToggle"));
    m_printed->setCheckable(true);
    m_printed->setToolTip(tr("Віддруковано"));
    m_printed->setText(tr("Віддруковано"));
    flags->addWidget(m_printed);
    flags->addStretch();
    grid->addLayout(flags, 4, 1);

    auto *noteRow = new QVBoxLayout;
    noteRow->addWidget(new QLabel(tr("Коментарі"), page));
    m_note = new QPlainTextEdit(page);
    m_note->setObjectName(QStringLiteral("Note"));
    // Tab moves on to the next control instead of putting a tab character into the note.
    m_note->setTabChangesFocus(true);
    m_note->setMaximumHeight(fontMetrics().height() * 4 + 12);
    m_binder.bind(m_note, QStringLiteral("Note"));
    noteRow->addWidget(m_note);
    grid->addLayout(noteRow, 5, 0, 1, 2);
    // Row 6 holds nothing and takes up the spare height, so the rows above stay together at the
    // top.
    grid->setRowStretch(6, 1);

    // The drop-downs: long lists are read when opened.
    const auto firmName = [this](const QVariant &key) {
        // Reads the name of a single firm, which lets the drop-down show the invoice's firm
        // without loading the whole list.
        const auto row = TextLookups::readRow(m_session.views().server(), m_session.views().database(ViewSet::Link::Engine),
                                              QStringLiteral("SELECT Name_Small FROM Firm WHERE ID_Firm = ?"), {key});
        // The row's values are keyed by lower-case column names, whatever the spelling in the
        // query. A firm that is not found gives an empty name.
        return row ? row->value(QStringLiteral("name_small")).toString() : QString();
    };
    const auto allFirms = [this] {
        KeyCombo::Items items;
        // Firms of equal name are ordered by their key, so their places do not change from one
        // reading to the next.
        for (const QVariantMap &row : TextLookups::readRows(
                 m_session.views().server(), m_session.views().database(ViewSet::Link::Engine),
                 QStringLiteral("SELECT ID_Firm, Name_Small FROM Firm ORDER BY Name_Small, ID_Firm")))
            items.append({row.value(QStringLiteral("name_small")).toString(),
                          QVariant(row.value(QStringLiteral("id_firm")).toLongLong())});
        return items;
    };
    for (const char *firm : {"Admin_Firm", "Reg_Firm"}) {
        // The loader supplies the full list and the namer the text of one key; both are needed for
        // a list that is filled late.
        m_combos.value(str(firm))->setLoader(allFirms);
        m_combos.value(str(firm))->setNamer(firmName);
    }
    const struct {
        const char *field, *view, *text, *key;
    } lists[] = {{"Admin_BankScore", "TaBankScore", "CountNumber", "ID_BankScore"},
                 {"Admin_People", "TaWorking", "People", "ID_People"},
                 {"Reg_BankScore", "TrBankScore", "CountNumber", "ID_BankScore"},
                 {"Reg_People", "TrWorking", "People", "ID_People"},
                 {"Reg_Writeing", "TrWorking", "People", "ID_People"},
                 {"ID_ScoreStamp", "TbScoreStamp", "Name", "ID_ScoreStamp"}};
    for (const auto &l : lists) {
        DataView *view = m_session.view(str(l.view));
        // The texts are copied into the loader, because the table they come from is local and gone
        // when the list is read. TrWorking feeds two drop-downs, the representative and the
        // accountant of the registrar.
        m_combos.value(str(l.field))->setLoader(
            [view, text = str(l.text), key = str(l.key)] { return viewItems(view, text, key); });
    }
    return page;
}

QLineEdit *TNewScore::addCustomerInput(const QString &name, int maxLength)
{
    auto *input = new QLineEdit(this);
    input->setObjectName(name);
    // A maximum of 0 keeps the line edit's own limit, as for the account number.
    if (maxLength > 0)
        input->setMaxLength(maxLength);
    // These inputs are filed in m_inputs but not bound to m_binder: the names are not invoice
    // fields, and their contents travel as a CustomerForm.
    m_inputs.insert(name, input);
    return input;
}

QWidget *TNewScore::buildCustomerTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    auto *form = new QFormLayout;
    // The kind of customer is made by addCombo() like the party lists, so its choice arrives in
    // partyChosen() too, where it takes its own branch.
    KeyCombo *kind = addCombo(QStringLiteral("Cust_TypeUser"));
    kind->setLoader([this] { return viewItems(m_session.view(QStringLiteral("TbTypeUser")), QStringLiteral("Name"),
                                              QStringLiteral("ID_TypeUser")); });
    form->addRow(tr("Особа"), kind);
    form->addRow(tr("Індивідуальний номер/код"), addCustomerInput(QStringLiteral("CustCode"), 20));

    // Tab goes from field to field; the button beside a field is pressed by
    // the mouse or by F4 in the field.
    const auto withButton = [this](QLineEdit *input, QPushButton *button) {
        auto *row = new QHBoxLayout;
        row->addWidget(input, 1);
        row->addWidget(button);
        m_buttons.insert(button->objectName(), button);
        // Click focus takes the button out of the Tab order while the mouse can still press it.
        button->setFocusPolicy(Qt::ClickFocus);
        button->setToolTip(button->toolTip() + QStringLiteral(" (F4)"));
        // The shortcut belongs to this one field, so the same F4 can be used beside every field
        // with a button without becoming ambiguous.
        auto *press = new QShortcut(QKeySequence(Qt::Key_F4), input, nullptr, nullptr, Qt::WidgetShortcut);
        connect(press, &QShortcut::activated, button, &QPushButton::click);
        return row;
    };
    QPushButton *list = smallButton(page, QStringLiteral("CustomerListButton"), tr("Список суб'єктів права"));
    connect(list, &QPushButton::clicked, this, &TNewScore::pickCustomer);
    form->addRow(tr("Суб'єкт права"), withButton(addCustomerInput(QStringLiteral("CustName"), 200), list));

    const struct {
        const char *label, *input, *button;
        // Each row carries the Customer method that fills its form of the name, so one loop serves
        // both cases.
        void (Customer::*fill)(CustomerForm &) const;
    } forms[] = {{QT_TRANSLATE_NOOP("EdScore", "Суб'єкту права (кому ?)"), "CustDative", "DativeButton", &Customer::fillDative},
                 {QT_TRANSLATE_NOOP("EdScore", "Суб'єкта права (кого ?)"), "CustGenitive", "GenitiveButton", &Customer::fillGenitive}};
    for (const auto &f : forms) {
        QPushButton *b = smallButton(page, str(f.button), tr("Склонение фамилии"));
        // The method pointer is copied, since f refers to a local table that no longer exists when
        // the button is clicked.
        connect(b, &QPushButton::clicked, this, [this, fill = f.fill] { nameForm(fill); });
        form->addRow(str(f.label), withButton(addCustomerInput(str(f.input), 200), b));
    }
    form->addRow(tr("Адреса "), addCustomerInput(QStringLiteral("CustAddress"), 200));
    form->addRow(tr("Телефон"), addCustomerInput(QStringLiteral("CustPhone"), 50));
    layout->addLayout(form);

    // The firm's panel: representative, position, account.
    m_firmPanel = new QGroupBox(page);
    // fill() shows this panel only when the customer kind is a firm.
    m_firmPanel->setObjectName(QStringLiteral("FirmPanel"));
    auto *firm = new QFormLayout(m_firmPanel);
    firm->addRow(tr("Індивідуальний номер"), addCustomerInput(QStringLiteral("RepCode"), 12));
    QPushButton *people = smallButton(m_firmPanel, QStringLiteral("PeopleListButton"), tr("Список фізичних осіб"));
    connect(people, &QPushButton::clicked, this, &TNewScore::pickRepresentative);
    firm->addRow(tr("Представник"), withButton(addCustomerInput(QStringLiteral("RepName"), 200), people));
    const struct {
        const char *label, *input, *button;
        // Same pattern as for the customer's own name, with the methods that work on the
        // representative.
        void (Customer::*fill)(CustomerForm &) const;
    } repForms[] = {{QT_TRANSLATE_NOOP("EdScore", "Представнику"), "RepDative", "RepDativeButton", &Customer::fillRepresentativeDative},
                    {QT_TRANSLATE_NOOP("EdScore", "Представника"), "RepGenitive", "RepGenitiveButton", &Customer::fillRepresentativeGenitive}};
    for (const auto &f : repForms) {
        QPushButton *b = smallButton(m_firmPanel, str(f.button), tr("Склонение фамилии"));
        connect(b, &QPushButton::clicked, this, [this, fill = f.fill] { nameForm(fill); });
        firm->addRow(str(f.label), withButton(addCustomerInput(str(f.input), 200), b));
    }
    firm->addRow(tr("Посада"), addCustomerInput(QStringLiteral("Position"), 200));
    firm->addRow(tr("Посади"), addCustomerInput(QStringLiteral("PositionGenitive"), 200));
    firm->addRow(tr("Розрахунковий рахунок"), addCustomerInput(QStringLiteral("Account"), 0));
    QPushButton *banks = smallButton(m_firmPanel, QStringLiteral("BankListButton"), tr("Список банків"));
    connect(banks, &QPushButton::clicked, this, &TNewScore::pickBank);
    firm->addRow(tr("МФО"), withButton(addCustomerInput(QStringLiteral("Mfo"), 6), banks));
    // The box has room for 8 digits although 6 can be typed, so the whole code stays visible.
    m_inputs.value(QStringLiteral("Mfo"))->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 8 + 12);
    firm->addRow(tr("Назва банку"), addCustomerInput(QStringLiteral("BankName"), 200));
    layout->addWidget(m_firmPanel);
    layout->addStretch();

    // The lookups while typing, each only from the field that has the cursor.
    for (const char *name : {"CustCode", "CustName", "RepCode", "RepName", "Mfo", "Account"}) {
        QLineEdit *input = m_inputs.value(str(name));
        // textEdited is sent for the user's typing and not for setText(), so filling the page from
        // the database starts no lookup.
        connect(input, &QLineEdit::textEdited, this,
                [this, n = str(name), input](const QString &text) {
                    // A field that lost the cursor, or a window already hidden, must not start a
                    // search whose result would appear in the wrong place.
                    if (input->hasFocus() && isVisible())
                        customerTyped(n, text);
                });
    }
    return page;
}

// The grid of an invoice's lines or plots: whole rows, read-only, columns as
// wide as the model says, a pop-up menu and the editor's double click.
QTableView *TNewScore::detailGrid(QWidget *page, DataViewModel *model, const QString &name)
{
    auto *grid = new QTableView(page);
    grid->setObjectName(name);
    grid->setModel(model);
    // Has to follow setModel(), which gives the grid a fresh selection model and would replace
    // this one.
    grid->setSelectionModel(model->selectionModel());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    // With digits 7 pixels wide, a column of width 8 asks for 8 * 7 + 12 = 68 pixels; when its
    // title needs 90, the column gets 90.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // each column as wide as its title at least ("Одиниця виміру")
    for (int i = 0; i < model->columns().size(); ++i)
        grid->setColumnWidth(i, std::max(model->columns().at(i).width * charWidth + 12,
                                         grid->horizontalHeader()->sectionSizeHint(i)));
    // Mouse events of a table go to its viewport, so the filter is installed there and
    // eventFilter() compares with the viewport too.
    grid->viewport()->installEventFilter(this);
    return grid;
}

QWidget *TNewScore::buildLinesTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    DataView *lines = m_editing.lines();
    m_linesModel = new DataViewModel(lines, this);
    // The number in each entry is a width in characters. detailGrid() reads it once, so the
    // columns must be set before the grid is made.
    m_linesModel->setColumns({{QStringLiteral("Price_Code"), tr("Код послуг"), 22},
                              {QStringLiteral("Price_Name"), tr("Найменування послуг"), 34},
                              {QStringLiteral("Price_Unit"), tr("Одиниця виміру"), 10},
                              {QStringLiteral("Kol"), tr("Кількість"), 8},
                              {QStringLiteral("Cena"), tr("Ціна без ПДВ"), 10},
                              {QStringLiteral("Summ"), tr("Сума"), 10}});
    m_linesGrid = detailGrid(page, m_linesModel, QStringLiteral("LinesGrid"));
    layout->addWidget(m_linesGrid);

    m_linesMenu = new QMenu(page);
    const struct {
        const char *text;
        void (TNewScore::*slot)();
    } items[] = {{QT_TRANSLATE_NOOP("EdScore", "Створити"), &TNewScore::createLine},
                 {QT_TRANSLATE_NOOP("EdScore", "Змінити"), &TNewScore::changeLine},
                 {QT_TRANSLATE_NOOP("EdScore", "Видалити"), &TNewScore::deleteLine},
                 {nullptr, nullptr},
                 {QT_TRANSLATE_NOOP("EdScore", "Перерахуваты без ПДВ"), &TNewScore::convertToUntaxed},
                 {QT_TRANSLATE_NOOP("EdScore", "Перерахуваты з ПДВ"), &TNewScore::convertToTaxed}};
    for (const auto &item : items) {
        // An entry without text stands for a separator; it has no slot, so it must be skipped
        // before the connection below.
        if (!item.text) {
            m_linesMenu->addSeparator();
            continue;
        }
        QAction *a = m_linesMenu->addAction(str(item.text));
        connect(a, &QAction::triggered, this, item.slot);
        // Receives every command of the menu, but gives a key only to creating, changing and
        // deleting.
        gridKey(m_linesGrid, a);
    }
    // The position arrives in coordinates of the viewport, not of the whole table, so it is mapped
    // from there; otherwise the menu would open shifted by the headers.
    connect(m_linesGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_linesMenu->popup(m_linesGrid->viewport()->mapToGlobal(at)); });
    return page;
}

QWidget *TNewScore::buildPlotsTab()
{
    auto *page = new QWidget(this);
    auto *layout = new QVBoxLayout(page);
    m_plotsModel = new DataViewModel(m_editing.plots(), this);
    // As with the services, widths are in characters and must be known before detailGrid() lays
    // out the columns.
    m_plotsModel->setColumns({{QStringLiteral("ID_Object"), tr("Код"), 7},
                              {QStringLiteral("IKN"), tr("Кад. №"), 20},
                              {QStringLiteral("NameUser"), tr("Власник (користувач)"), 24},
                              {QStringLiteral("Address"), tr("Адреса ділянки"), 26},
                              {QStringLiteral("PointsCount"), tr("Кількість точок"), 8},
                              {QStringLiteral("Area"), tr("Площа, кв.м."), 9},
                              {QStringLiteral("Summ"), tr("Сума"), 9}});
    m_plotsGrid = detailGrid(page, m_plotsModel, QStringLiteral("PlotsGrid"));
    layout->addWidget(m_plotsGrid);

    m_plotsMenu = new QMenu(page);
    const struct {
        const char *text;
        void (TNewScore::*slot)();
    } items[] = {{QT_TRANSLATE_NOOP("EdScore", "Створити"), &TNewScore::createPlot},
                 {QT_TRANSLATE_NOOP("EdScore", "Змінити"), &TNewScore::changePlot},
                 {QT_TRANSLATE_NOOP("EdScore", "Видалити"), &TNewScore::deletePlot}};
    for (const auto &item : items) {
        QAction *a = m_plotsMenu->addAction(str(item.text));
        connect(a, &QAction::triggered, this, item.slot);
        gridKey(m_plotsGrid, a);
    }
    connect(m_plotsGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_plotsMenu->popup(m_plotsGrid->viewport()->mapToGlobal(at)); });
    return page;
}

// Finds a command by the text shown in the menu; the match is exact, and the result is null when
// there is none.
QAction *TNewScore::lineAction(const QString &text) const
{
    for (QAction *a : m_linesMenu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

QAction *TNewScore::plotAction(const QString &text) const
{
    for (QAction *a : m_plotsMenu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// ---- showing ---------------------------------------------------------------------------

int TNewScore::exec()
{
    // Cleared on every opening, since a value left from an earlier save would make done() keep
    // edits that the user cancels this time.
    m_saved = false;
    // The mode has to be set before the window is run. Modes other than New and Edit leave the
    // title unchanged.
    if (m_mode == New)
        setWindowTitle(ScoreTexts::CaptionNew);
    else if (m_mode == Edit)
        setWindowTitle(ScoreTexts::CaptionEdit);
    m_tabs->setCurrentIndex(InvoiceTab);
    m_suggestions->clearEntries();
    fill();
    // The customer page is filled separately from the invoice fields. When reading it fails, the
    // error is shown and the editor still opens with the rest.
    try {
        CustomerForm form;
        m_customer.showAll(form);
        showCustomerForm(form);
    } catch (const DbError &error) {
        showError(error);
    }
    // The cursor starts in the invoice date with its text selected, so typing replaces it.
    if (QLineEdit *date = m_inputs.value(QStringLiteral("Score_Date"))) {
        date->setFocus();
        date->selectAll();
    }
    return QDialog::exec();
}

void TNewScore::fill()
{
    // The former value is kept and put back at the end. If a caller had already raised the flag,
    // it stays raised afterwards instead of being cleared too early.
    const bool filling = std::exchange(m_filling, true);
    DataView *score = m_editing.score();
    m_binder.load(*score);
    m_printed->setChecked(InvoiceColours::isPrintedMark(m_editing.value(QStringLiteral("Flag")).toString()));
    fillCombos();
    fillHeader();
    fillTotals();
    // The panel follows the kind stored in the invoice, so this must run whenever another invoice
    // is loaded.
    m_firmPanel->setVisible(Customer::isFirm(m_editing.customerKind()));
    m_filling = filling;
}

void TNewScore::fillCombos()
{
    for (auto it = m_combos.cbegin(); it != m_combos.cend(); ++it) {
        KeyCombo *combo = it.value();
        // The two firm lists are long, so they are only marked as outdated here and read when
        // opened. The other lists are read again at once.
        const bool lazy = it.key() == QLatin1String("Admin_Firm") || it.key() == QLatin1String("Reg_Firm");
        try {
            if (lazy)
                combo->invalidate();
            else
                combo->reload();
            // Set after the list is renewed, so the key is matched against current entries and not
            // those of the invoice shown before.
            combo->setKey(m_editing.value(it.key()));
        } catch (const DbError &error) {
            showError(error);
            // The first failure ends the loop: the user sees one error box, not one for each
            // drop-down. Those not reached keep their earlier contents.
            return;
        }
    }
}

void TNewScore::fillHeader()
{
    const auto shown = [this](const char *field, Kind kind) {
        // FieldBinder formats the value by its kind, so the header shows dates and numbers the way
        // that class does.
        m_header.value(str(field))->setText(FieldBinder::shown(m_editing.value(str(field)), kind));
    };
    shown("ID_Score", Kind::Integer);
    shown("Barcode", Kind::Text);
    shown("Created", Kind::DateTime);
    shown("Edited", Kind::DateTime);
}

void TNewScore::fillTotals()
{
    for (const char *field : {"Sum_Full", "Sum_PDV", "Summ"}) {
        const QVariant v = m_editing.value(str(field));
        // A null total is shown as empty and a real zero as 0.00; 1234.5 becomes 1234.50.
        m_totals.value(str(field))->setText(v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2));
    }
}

void TNewScore::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The suggestion list watches only while the window is visible; hideEvent() ends it again.
    m_suggestions->watch(true);
}

void TNewScore::hideEvent(QHideEvent *event)
{
    // Watching stops before the list is hidden, so nothing can bring it up again over a window
    // that is going away.
    m_suggestions->watch(false);
    m_suggestions->hide();
    QDialog::hideEvent(event);
}

// ---- the invoice -------------------------------------------------------------------------

void TNewScore::showError(const DbError &error)
{
    Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
}

bool TNewScore::commit()
{
    try {
        // Each typed value passes through m_editing.set(), the same route a drop-down choice
        // takes. A false result stops the save before anything is posted.
        return m_binder.store(*m_editing.score(),
                              [this](const QString &field, const QVariant &value) { m_editing.set(field, value); },
                              this);
    } catch (const DbError &error) {
        showError(error);
        return false;
    }
}

bool TNewScore::SaveScore()
{
    // Must come first, because the save below works on the row and would otherwise miss what is
    // still only in the widgets.
    if (!commit())
        return false;
    try {
        // A false result means that required parties are missing, while a database refusal arrives
        // as an exception. The customer page and the printed toggle are passed along because
        // commit() does not cover them.
        if (!m_editing.SaveScore(m_customer, customerForm(), m_printed->isChecked())) {
            Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::MissingParties);
            return false;
        }
    } catch (const DbError &error) {
        showError(error);
        return false;
    }
    // The numbers, barcode and stamps the save gave the invoice.
    const bool filling = std::exchange(m_filling, true);
    m_binder.load(*m_editing.score());
    fillHeader();
    fillTotals();
    m_filling = filling;
    return true;
}

void TNewScore::saveAndClose()
{
    if (!SaveScore())
        return;
    // Must be set before accept(), which ends in done(); there an unset flag would drop pending
    // edits and report the window as cancelled.
    m_saved = true;
    m_mode = Ok;
    accept();
}

void TNewScore::cancel()
{
    // Pressing Escape takes the same way, so both reach done() with m_saved still false.
    reject();
}

void TNewScore::done(int result)
{
    if (!m_saved) {
        // Whatever the invoice holds unsaved is dropped; saved lines and
        // plots stay.
        for (DataView *v : {m_editing.lines(), m_editing.plots(), m_editing.score()}) {
            // Lines and plots are cancelled before the invoice they belong to. Views in browse
            // state hold nothing to drop.
            if (v->isOpen() && v->state() != State::Browse) {
                // A failure to cancel one view is passed over, so the remaining views are still
                // handled and the window can close.
                try {
                    v->cancel();
                } catch (const DbError &) {
                }
            }
        }
        // Tells the caller that the invoice was not saved, just as saveAndClose() leaves Ok.
        m_mode = Cancel;
    }
    m_suggestions->clearEntries();
    QDialog::done(result);
}

void TNewScore::keyPressEvent(QKeyEvent *event)
{
    // Key_Return is the main key and Key_Enter the one on the number pad; both save when held with
    // Ctrl.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        saveAndClose();
        return;
    }
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(this, QStringLiteral("Score"));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & Qt::ControlModifier))
        return; // Enter alone does not close the editor
    QDialog::keyPressEvent(event);
}

bool TNewScore::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested first because the filter is installed before the grid pointers are
    // assigned, and other events may arrive while the window is being built.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_linesGrid->viewport()) {
            lineDoubleClicked();
            // True ends the handling here, so the table does not act on the same double click as
            // well.
            return true;
        }
        if (watched == m_plotsGrid->viewport()) {
            plotDoubleClicked();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TNewScore::partyChosen(const QString &field, const QVariant &key)
{
    // A signal sent while the program fills the controls is ignored; otherwise merely showing an
    // invoice could write into its row.
    if (m_filling)
        return;
    try {
        m_editing.set(field, key.isNull() ? QVariant() : key);
        // The customer's kind has its own follow-up, and no account or people list hangs on it.
        if (field == QLatin1String("Cust_TypeUser")) {
            kindChosen(key);
            return;
        }
        // The accounts and people follow the firm.
        QStringList follow;
        // Must come after the new firm is in the row, since the dependent values are read back
        // from there. Reg_Firm renews three lists, Admin_Firm two, and a field such as
        // ID_ScoreStamp none.
        if (field == QLatin1String("Admin_Firm"))
            follow = {QStringLiteral("Admin_BankScore"), QStringLiteral("Admin_People")};
        else if (field == QLatin1String("Reg_Firm"))
            follow = {QStringLiteral("Reg_BankScore"), QStringLiteral("Reg_People"), QStringLiteral("Reg_Writeing")};
        for (const QString &f : follow) {
            // The list is read again before the key is set, so that the key can be found among the
            // new firm's entries.
            m_combos.value(f)->reload();
            m_combos.value(f)->setKey(m_editing.value(f));
        }
    } catch (const DbError &error) {
        showError(error);
    }
}

void TNewScore::fillActDate()
{
    const QDate today = QDate::currentDate();
    // Fills only the box; the date reaches the row with the next commit(), so cancelling leaves
    // the stored one unchanged.
    m_inputs.value(QStringLiteral("Akt_Date"))->setText(today.toString(QStringLiteral("dd.MM.yyyy")));
}

void TNewScore::fillNumber()
{
    // A subdivision must be chosen first. No choice converts to 0 and is refused like a negative
    // key.
    if (m_combos.value(QStringLiteral("ID_ScoreStamp"))->key().toLongLong() <= 0) {
        Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::NoSubdivision);
        return;
    }
    try {
        // The number is only proposed in the box, where it can still be changed, and is stored
        // with the other fields.
        m_inputs.value(QStringLiteral("Number"))->setText(QString::number(m_editing.NextNumber()));
    } catch (const DbError &error) {
        showError(error);
    }
}

void TNewScore::pickAdministrator()
{
    pickParty(&ScoreEditing::chooseAdministrator);
}

void TNewScore::pickRegistrar()
{
    pickParty(&ScoreEditing::chooseRegistrar);
}

// A firm chosen from the firm list becomes the administrator or registrar;
// the drop-downs of its people and accounts follow.
void TNewScore::pickParty(void (ScoreEditing::*choose)(const QVariant &))
{
    ListWindow *firms = DocumentEditorParts::chooseFromList(m_session, QStringLiteral("TListFirm"), this);
    // No window comes back when nothing was chosen, and the invoice keeps its firm.
    if (!firms)
        return;
    try {
        (m_editing.*choose)(firms->view()->value(QStringLiteral("ID_Firm")));
    } catch (const DbError &error) {
        showError(error);
    }
    const bool filling = std::exchange(m_filling, true);
    // Runs after a failed choice too, so the drop-downs show what the row really holds. All of
    // them are renewed, since accounts and people depend on the firm.
    fillCombos();
    m_filling = filling;
}

void TNewScore::pickSubdivision()
{
    ListWindow *stamps = DocumentEditorParts::chooseFromList(m_session, QStringLiteral("TListScoreStamp"), this);
    if (!stamps)
        return;
    try {
        m_editing.set(QStringLiteral("ID_ScoreStamp"), stamps->view()->value(QStringLiteral("ID_ScoreStamp")));
    } catch (const DbError &error) {
        showError(error);
    }
    const bool filling = std::exchange(m_filling, true);
    KeyCombo *combo = m_combos.value(QStringLiteral("ID_ScoreStamp"));
    // The entries may have changed while the list window was open, so they are read again before
    // the key is set. One drop-down is enough here, as no other list depends on the subdivision.
    combo->reload();
    combo->setKey(m_editing.value(QStringLiteral("ID_ScoreStamp")));
    m_filling = filling;
}

void TNewScore::showEvents()
{
    DocumentEditorParts::showEvents(m_session, this, AuditLog::score());
}
