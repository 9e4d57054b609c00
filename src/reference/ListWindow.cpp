/*
 * Runs a modal list over a data view, with its columns, header, commands and closing rules taken
 * from a ListDefinition. Keys, tool buttons and the pop-up menu share the same actions, while
 * choosing and double-clicking pass through run(), which picks the behaviour from the definition
 * and the mode word. That word is the channel to the caller: it is set before exec(), changed by
 * the choosing methods, settled in done() and read afterwards. The view's current record is shared
 * too, so editors and detail lists opened from here work on the row the grid shows. exec()
 * prepares the header and any pending first record before the window appears, and showEvent()
 * completes that work.
 */
#include "reference/ListWindow.h"
#include "reference/RowIndicator.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "reference/EditWindow.h"
#include "reference/FNewForAll.h"
#include "reference/ReferenceWindows.h"
#include "reference/ResultSearch.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

using namespace Reference;

namespace {

// The action has to be added to the widget for its shortcuts to work. The context covers the
// window and its child widgets, so the keys also work while the grid has the focus, but not in
// separate windows opened over it.
QAction *command(QWidget *owner, const QString &text, const QList<QKeySequence> &keys)
{
    auto *a = new QAction(text, owner);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(a);
    return a;
}

QString orText(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

} // namespace

// The class name must be one that Reference::list knows, since its result is dereferenced straight
// away.
ListWindow::ListWindow(Session &session, const QString &className, QWidget *parent)
    : ListWindow(session, *Reference::list(className), parent)
{
}

// The view is looked up through m_definition and the model is built on the view. Members are
// initialised in the order of their declaration, so the declarations must keep that order.
ListWindow::ListWindow(Session &session, const Reference::ListDefinition &definition, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_definition(definition),
      m_view(session.view(m_definition.view)),
      m_model(new DataViewModel(m_view, this)),
      m_grid(new QTableView(this)),
      m_toolBar(new QToolBar(this)),
      m_menu(new QMenu(this)),
      m_quickCaption(TNewForAll::defaultCaption())
{
    setObjectName(m_definition.className);
    setWindowTitle(m_definition.caption);
    setModal(true);
    setSizeGripEnabled(true);

    QList<DataViewModel::Column> columns;
    // Sum of the column widths in characters, used at the end for the first size of the window.
    int width = 0;
    for (const Column &c : m_definition.columns) {
        columns.append({c.field, c.header, c.width, c.alignment});
        width += c.width;
    }
    m_model->setColumns(columns);
    // Replaces the table's own vertical header, so it must come before the settings made through
    // verticalHeader() below.
    m_grid->setVerticalHeader(new RowIndicator(m_grid));
    m_grid->setModel(m_model);
    // Must follow setModel, which installs a new selection model of its own and would discard this
    // one.
    m_grid->setSelectionModel(m_model->selectionModel());
    // A saved row taken to its place in the order stays in sight.
    connect(m_model, &DataViewModel::rowMovedTo, m_grid, [grid = m_grid, model = m_model](int row) {
        // Prefers the current index when it is on that row, so the grid does not scroll sideways
        // to the first column.
        const QModelIndex at = grid->currentIndex();
        grid->scrollTo(at.isValid() && at.row() == row ? at : model->index(row, 0));
    });
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Repaints the row header when the current row changes. The overload picked is update()
    // without arguments.
    connect(m_model, &DataViewModel::currentRowChanged, m_grid->verticalHeader()->viewport(),
            qOverload<>(&QWidget::update));
    m_grid->horizontalHeader()->setStretchLastSection(true);
    // Widths in the definition count digits. A width of 10 with digits 7 pixels wide asks for 10 *
    // 7 + 12 = 82 pixels. Columns defined with no width keep the header's default size.
    const int charWidth = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // each column as wide as its title at least ("Найменування банку");
    // a value wider than its column shows whole on hover
    for (int i = 0; i < m_definition.columns.size(); ++i)
        if (m_definition.columns.at(i).width > 0)
            m_grid->setColumnWidth(i, std::max(m_definition.columns.at(i).width * charWidth + 12,
                                               m_grid->horizontalHeader()->sectionSizeHint(i)));
    // The filter sees keys before the table does, which would otherwise use typed characters for
    // its own keyboard search.
    m_grid->installEventFilter(this);

    // The commands: the keys work anywhere in the window.
    const bool longHints = m_definition.longHints;
    m_delete = command(this, Text::Delete, {QKeySequence(Qt::CTRL | Qt::Key_D)});
    m_create = command(this, orText(m_definition.createMenu, Text::Create), {QKeySequence(Qt::CTRL | Qt::Key_N)});
    m_change = command(this, orText(m_definition.changeMenu, Text::Change), {QKeySequence(Qt::CTRL | Qt::Key_E)});
    m_choose = command(this, Text::Choose, {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)});
    connect(m_delete, &QAction::triggered, this, &ListWindow::removeCurrent);
    connect(m_create, &QAction::triggered, this, &ListWindow::create);
    connect(m_change, &QAction::triggered, this, &ListWindow::change);
    connect(m_choose, &QAction::triggered, this, &ListWindow::chooseCommand);

    // The tool bar: "Видалити", the navigator, "Створити", "Змінити", "Обрати".
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Makes a tool button that triggers an existing action, so both run the same code. With a null
    // action the caller connects the button itself. The hint also serves as the object name.
    const auto tool = [this](const QString &text, const QString &hint, QAction *same) {
        QAction *a = m_toolBar->addAction(text);
        a->setToolTip(hint);
        a->setObjectName(hint);
        if (same)
            connect(a, &QAction::triggered, same, &QAction::trigger);
        return a;
    };
    tool(QStringLiteral("✕"), longHints ? Text::DeleteLong : Text::Delete, m_delete);
    m_toolBar->addSeparator();
    connect(tool(QStringLiteral("|◀"), Text::First, nullptr), &QAction::triggered, this, &ListWindow::firstRecord);
    connect(tool(QStringLiteral("◀"), Text::Prior, nullptr), &QAction::triggered, this, &ListWindow::priorRecord);
    connect(tool(QStringLiteral("▶"), Text::Next, nullptr), &QAction::triggered, this, &ListWindow::nextRecord);
    connect(tool(QStringLiteral("▶|"), Text::Last, nullptr), &QAction::triggered, this, &ListWindow::lastRecord);
    m_toolBar->addSeparator();
    tool(Text::Create, longHints ? Text::CreateLong : Text::Create, m_create);
    tool(Text::Change, longHints ? Text::ChangeLong : orText(m_definition.changeHint, Text::Change), m_change);
    m_toolBar->addSeparator();
    tool(Text::Choose, longHints ? Text::ChooseLong : Text::Choose, m_choose);
    if (m_definition.finalChoice) {
        m_finalChoice = tool(tr("Вибір"), tr("Вибір"), nullptr);
        connect(m_finalChoice, &QAction::triggered, this, &ListWindow::finalChoice);
    }

    // The pop-up menu of the grid.
    m_menu->addAction(m_create);
    m_menu->addAction(m_change);
    m_menu->addAction(m_delete);
    m_menu->addSeparator();
    m_menu->addAction(m_choose);
    if (m_definition.quickFind) {
        m_find = command(this, tr("Пошук ..."), {QKeySequence(Qt::CTRL | Qt::Key_F)});
        m_findNext = command(this, tr("Продовжити пошук"), {QKeySequence(Qt::Key_F3)});
        // Stays disabled until findText() has a search whose result is open.
        m_findNext->setEnabled(false);
        connect(m_find, &QAction::triggered, this, &ListWindow::findRequested);
        connect(m_findNext, &QAction::triggered, this, &ListWindow::continueFind);
        m_menu->addSeparator();
        m_menu->addAction(m_find);
        m_menu->addAction(m_findNext);
        m_toolBar->addSeparator();
        tool(tr("Пошук"), m_find->text(), m_find);
        QAction *next = tool(tr("Далі"), m_findNext->text(), m_findNext);
        next->setEnabled(false);
        // The button is an action of its own and does not follow the enabled state of m_findNext,
        // so each change is copied over.
        connect(m_findNext, &QAction::changed, next, [this, next] { next->setEnabled(m_findNext->isEnabled()); });
    }
    // The position arrives in the coordinates of the grid's viewport, not of the grid with its
    // headers.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_menu->popup(m_grid->viewport()->mapToGlobal(at)); });
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            doubleClickRow();
    });

    // Created before buildHeader(), which adds its rows to this layout. The order of the calls
    // puts the header between the tool bar and the grid.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(2);
    m_layout->addWidget(m_toolBar);
    buildHeader();
    m_layout->addWidget(m_grid);
    // With 7-pixel digits, 60 characters of columns give 60 * 7 + 80 = 500 pixels; 40 characters
    // would give 360 and are raised to 420.
    resize(qMax(420, width * charWidth + 80), 420);
}

// Defined here, where ResultSearch is a complete type, as deleting the owned search requires.
ListWindow::~ListWindow() = default;

// Adds one row for each header item: its label, the current value and a button that opens the list
// to change it. A definition without header items adds no layout.
void ListWindow::buildHeader()
{
    if (m_definition.header.isEmpty())
        return;
    auto *grid = new QGridLayout;
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setHorizontalSpacing(6);
    int row = 0;
    for (const HeaderItem &item : m_definition.header) {
        auto *text = new QLabel(this);
        text->setFrameShape(QFrame::StyledPanel);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        text->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
        auto *button = new QPushButton(QStringLiteral("..."), this);
        button->setObjectName(item.list);
        // Push buttons in a dialog are auto-default, and Enter could press this one instead of
        // choosing a row.
        button->setAutoDefault(false);
        // A click leaves the keyboard focus where it was.
        button->setFocusPolicy(Qt::NoFocus);
        button->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
        grid->addWidget(new QLabel(item.label, this), row, 0);
        grid->addWidget(text, row, 1);
        grid->addWidget(button, row, 2);
        ++row;
        m_headerTexts << text;
        m_headerButtons << button;
        connect(button, &QPushButton::clicked, this, [this, item] {
            // The outcome is not read: the unit current when it closes is
            // the one whose units this list shows.
            ListWindow *list = referenceList(m_session, item.list, this);
            if (!list)
                return;
            // Has to be set before exec(), because the opened list reads its mode word while it
            // runs.
            if (item.select)
                list->setModeWord(Mode::Select);
            list->exec();
            refreshHeader();
            m_grid->setFocus();
        });
        // The current record of this view can also be moved or edited elsewhere, so the header
        // follows its signals and not just the button.
        if (DataView *view = m_session.view(item.view)) {
            connect(view, &DataView::currentRowChanged, this, &ListWindow::refreshHeader);
            connect(view, &DataView::rowsReset, this, &ListWindow::refreshHeader);
            connect(view, &DataView::rowChanged, this, &ListWindow::refreshHeader);
        }
    }
    grid->setColumnStretch(1, 1);
    m_layout->addLayout(grid);
}

void ListWindow::refreshHeader()
{
    // Texts are matched to header items by index, so m_headerTexts must keep the order of the
    // definition.
    for (int i = 0; i < m_headerTexts.size(); ++i) {
        const HeaderItem &item = m_definition.header.at(i);
        DataView *view = m_session.view(item.view);
        // A view that is closed, has no current row or is inserting a new one has no settled value
        // to show, so the text is emptied.
        const bool on = view && view->isOpen() && view->currentRow() >= 0 && view->state() != DataView::State::Insert;
        m_headerTexts.at(i)->setText(on ? view->value(item.field).toString() : QString());
    }
}

QString ListWindow::headerText(int index) const
{
    // value() gives null for an index out of range, and the answer is then an empty text.
    return m_headerTexts.value(index) ? m_headerTexts.at(index)->text() : QString();
}

// The new button does nothing until the caller connects the returned action.
QAction *ListWindow::addTool(const QString &text, const QString &hint)
{
    QAction *a = m_toolBar->addAction(text);
    a->setToolTip(hint);
    a->setObjectName(hint);
    return a;
}

int ListWindow::exec()
{
    // Comes first, so that the header texts and the test for an empty view reflect whatever the
    // preparation did.
    prepareShow();
    refreshHeader();
    // Only a note is taken here; showEvent() acts on it once the window is being shown. Without an
    // editor no record is started.
    if (m_definition.createWhenEmpty && m_view && m_view->isOpen() && m_view->isEmpty() && editor())
        m_createPending = true;
    // Drops the caller's word before the window runs, so run() sees neither Select nor Edit. With
    // Closing::Keep, closing without a choice then leaves the word empty.
    if (m_definition.clearsModeAtShow)
        m_mode.clear();
    return QDialog::exec();
}

void ListWindow::showEvent(QShowEvent *event)
{
    // Wide enough for every tool button.
    const int tools = m_toolBar->sizeHint().width() + layout()->contentsMargins().left() * 2 + 8;
    // Widened before fitColumns(), which measures from the current width.
    if (width() < tools)
        resize(tools, height());
    QDialog::showEvent(event);
    fitColumns();
    // Typed characters start a quick search only while the grid has the focus, because the event
    // filter watches the grid alone.
    m_grid->setFocus();
    if (m_view && m_view->currentRow() >= 0)
        m_grid->scrollTo(m_model->index(m_view->currentRow(), 0));
    if (m_createPending) {
        // The editor of a first record opens over the list.
        m_createPending = false;
        // Queued so that the list finishes showing first. A direct call would run the editor's own
        // event loop inside this show event.
        QMetaObject::invokeMethod(this, &ListWindow::create, Qt::QueuedConnection);
    }
}

// At the first show each column grows to the widest of its values in sight,
// up to a limit, and the window with them as far as the screen allows; a
// value wider still shows whole on hover.
void ListWindow::fitColumns()
{
    // Fitting is done once, so widths changed by the user survive later shows. A closed view does
    // not use up that one time.
    if (m_fitted || !m_view || !m_view->isOpen())
        return;
    m_fitted = true;
    QHeaderView *header = m_grid->horizontalHeader();
    const int charWidth = m_grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    const int limit = charWidth * 48;
    // Starts with everything around the columns: the row header, frames, margins and any scroll
    // bar.
    int needed = width() - m_grid->viewport()->width();
    for (int i = 0; i < header->count(); ++i) {
        // The cast is needed because QTableView makes sizeHintForColumn protected, while it is
        // public in the base class. The wanted width is the larger of contents and title, at most
        // 48 digits.
        const int wanted = std::min(std::max(static_cast<QAbstractItemView *>(m_grid)->sizeHintForColumn(i), header->sectionSizeHint(i)), limit);
        if (i == header->count() - 1) {
            // the last column fills the rest, no narrower than it was given
            needed += std::max(wanted, m_definition.columns.value(i).width * charWidth + 12) + 4;
            break;
        }
        // Columns only grow here, and those defined with no width are left as they are.
        if (m_definition.columns.value(i).width > 0 && wanted > m_grid->columnWidth(i))
            m_grid->setColumnWidth(i, wanted);
        needed += m_grid->columnWidth(i);
    }
    const QRect screenRect = screen() ? screen()->availableGeometry() : QRect();
    // Nine tenths of the available width: on a screen 1920 pixels wide the window stops at 1728.
    // Without a known screen there is no cap.
    const int most = screenRect.isValid() ? screenRect.width() * 9 / 10 : needed;
    if (needed > width())
        resize(std::min(needed, most), height());
}

// Accepting, rejecting, Escape and closing the window all end in done(), so the mode word is
// settled here once for all of them.
void ListWindow::done(int result)
{
    switch (m_definition.closing) {
    case Closing::Keep:
        break;
    case Closing::CancelUnlessOk:
        // Even Selected becomes Cancel under this rule, and so does a Select or Edit that the
        // caller set and no choice replaced.
        if (m_mode != Mode::Ok)
            m_mode = Mode::Cancel;
        break;
    case Closing::CancelUnlessOkOrSelected:
        // For lists where a final choice is a valid answer besides Ok.
        if (m_mode != Mode::Ok && m_mode != Mode::Selected)
            m_mode = Mode::Cancel;
        break;
    }
    QDialog::done(result);
}

bool ListWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys held with Ctrl or Alt are left to the shortcuts. Whether other text opens the
        // search box is decided by TNewForAll.
        if (m_definition.quickFind && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && TNewForAll::opensOn(key->text())) {
            const QString text = TNewForAll::instance(this).ask(m_quickCaption, key->text());
            // A null answer starts no search, while an empty but non-null one does.
            if (!text.isNull())
                quickFind(text, key->text());
            // The key counts as handled either way, so the table does not search for it as well.
            return true;
        }
    }
    if (watched == m_grid && event->type() == QEvent::KeyRelease && m_definition.chooseOnEnterRelease) {
        // These lists also choose on a released Enter in the grid; the press
        // has chosen already when the list is closing.
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && isVisible() && m_mode != Mode::Ok) {
            // Calls choose() directly, so the action that the definition names for choosing does
            // not apply to a released Enter.
            choose();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Null means that the list has no editor; create() and change() then do nothing.
EditWindow *ListWindow::editor()
{
    if (m_definition.editorClass.isEmpty())
        return nullptr;
    return referenceEditor(m_session, m_definition.editorClass, this);
}

// Guards each method that needs a current record, covering a missing, a closed and an empty view.
bool ListWindow::hasRows() const
{
    return m_view && m_view->isOpen() && !m_view->isEmpty();
}

void ListWindow::showError(const QString &text)
{
    Prompter::current().message(this, Prompter::Kind::Error, text);
}

// The editor is obtained before the append, so a list without one never starts a new record. The
// append comes before the editor opens, so the editor finds the new record current; if it fails,
// the error is shown and the editor stays shut.
void ListWindow::create()
{
    EditWindow *e = editor();
    if (!e || !m_view)
        return;
    try {
        m_view->append();
    } catch (const DbError &error) {
        showError(error.message());
        return;
    }
    e->setModeWord(Mode::New);
    e->exec();
    m_grid->setFocus();
}

// Works like create(), but puts the existing record into editing first and passes the Edit word.
void ListWindow::change()
{
    EditWindow *e = editor();
    if (!e || !hasRows())
        return;
    try {
        m_view->edit();
    } catch (const DbError &error) {
        showError(error.message());
        return;
    }
    e->setModeWord(Mode::Edit);
    e->exec();
    m_grid->setFocus();
}

void ListWindow::removeCurrent()
{
    if (!hasRows())
        return;
    // The question is composed by the definition from one or two displayed values; the second is
    // an empty text when no second field is named.
    const QString text = m_definition.deleteText(m_view->displayText(m_definition.deleteField),
                                           m_definition.deleteField2.isEmpty() ? QString()
                                                                         : m_view->displayText(m_definition.deleteField2));
    // Declining the question leaves the record untouched.
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation, text))
        return;
    try {
        m_view->remove();
    } catch (const DbError &error) {
        showError(error.message());
    }
}

void ListWindow::choose()
{
    if (!hasRows())
        return;
    // Set before accept(), because accept() leads to done(), which turns an unset word into Cancel
    // under the cancelling rules.
    m_mode = Mode::Ok;
    accept();
}

// Decides whether the caller can go down another level. Ok means the record has units below it,
// Selected means the choice ends here. For a chooser such as Kuatu::SelectKuatu, a district
// without councils therefore completes the code at the district.
void ListWindow::levelChoice()
{
    if (!hasRows())
        return;
    DataView *below = m_definition.detailView.isEmpty() ? nullptr : m_session.view(m_definition.detailView);
    // A key of zero, or one that is null or not a number, has no level of its own below it and
    // gives Selected. Without a key field only the rows of the detail view decide.
    const bool ownKey = m_definition.levelKeyField.isEmpty() || m_view->value(m_definition.levelKeyField).toLongLong() != 0;
    m_mode = ownKey && below && below->isOpen() && !below->isEmpty() ? Mode::Ok : Mode::Selected;
    accept();
}

void ListWindow::finalChoice()
{
    if (!hasRows())
        return;
    // Ends the choice at this level even when there are units below, where levelChoice() would
    // answer Ok.
    m_mode = Mode::Selected;
    accept();
}

void ListWindow::openDetailList()
{
    if (!hasRows() || m_definition.detailList.isEmpty())
        return;
    // The list stays open behind the list of its details.
    m_mode = Mode::Ok;
    ListWindow *details = referenceList(m_session, m_definition.detailList, this);
    if (details) {
        // Set to Edit so that a list using ChangeIfEditElseChoose opens its editor rather than
        // choosing.
        details->setModeWord(Mode::Edit);
        details->exec();
    }
}

void ListWindow::run(Action action)
{
    // Only the exact Select word counts. With an empty or any other word, the two IfSelect actions
    // below change the record instead of choosing it.
    const bool select = m_mode == Mode::Select;
    switch (action) {
    case Action::Choose:
        choose();
        break;
    case Action::Change:
        change();
        break;
    case Action::ChooseIfSelectElseChange:
        select ? choose() : change();
        break;
    case Action::LevelChoice:
        levelChoice();
        break;
    case Action::LevelChoiceIfSelectElseChange:
        select ? levelChoice() : change();
        break;
    case Action::ChangeIfEditElseChoose:
        // The default is the other way round here: only Edit changes the record, and an empty word
        // chooses it.
        m_mode == Mode::Edit ? change() : choose();
        break;
    case Action::OpenDetailList:
        openDetailList();
        break;
    case Action::ChangeOrCreateWhenEmpty:
        // The one action that does something on an empty list, where it starts a first record.
        hasRows() ? change() : create();
        break;
    case Action::None:
        break;
    }
}

// Serves Enter, the tool button and the menu entry. Double-clicking has its own setting in the
// definition, so the two may behave differently.
void ListWindow::chooseCommand()
{
    run(m_definition.choose);
}

void ListWindow::doubleClickRow()
{
    run(m_definition.doubleClick);
}

// The four navigation methods move the view, not the grid; the grid follows through the model's
// selection.
void ListWindow::firstRecord()
{
    if (hasRows())
        m_view->first();
}

void ListWindow::priorRecord()
{
    if (hasRows())
        m_view->prior();
}

void ListWindow::nextRecord()
{
    if (hasRows())
        m_view->next();
}

void ListWindow::lastRecord()
{
    if (hasRows())
        m_view->last();
}

// Takes over ownership of the search. The function turns the typed text into query parameters;
// without one, the text itself is the only parameter.
void ListWindow::setSearch(std::unique_ptr<ResultSearch> search,
                           std::function<QVariantList(const QString &)> parameters)
{
    m_search = std::move(search);
    m_searchParameters = std::move(parameters);
}

bool ListWindow::findText(const QString &text)
{
    if (!m_search)
        return false;
    // Switched off before searching, so that a failed query leaves nothing to continue.
    if (m_findNext)
        m_findNext->setEnabled(false);
    bool found = false;
    try {
        found = m_search->find(m_searchParameters ? m_searchParameters(text) : QVariantList{text});
    } catch (const DbError &error) {
        showError(error.message());
        // An error has already been shown, so there is no beep and nothingFound is not emitted.
        return false;
    }
    if (m_findNext)
        m_findNext->setEnabled(m_search->result().isOpen());
    // Finding nothing is reported by sound and signal, which lets a listener react to the text
    // that was missed.
    if (!found) {
        QApplication::beep();
        emit nothingFound(text);
    }
    return found;
}

void ListWindow::quickFind(const QString &text, const QString &)
{
    findText(text);
}

void ListWindow::continueFind()
{
    findNext();
}

void ListWindow::askFind(const QString &first)
{
    // Asks with the same caption as a search started by typing in the grid, with `first` as the
    // initial text.
    const QString text = TNewForAll::instance(this).ask(m_quickCaption, first);
    if (!text.isNull())
        findText(text);
}

bool ListWindow::findNext()
{
    // Without a search the answer is simply false. Reaching the end gives no beep here, unlike in
    // findText().
    return m_search && m_search->findNext();
}
