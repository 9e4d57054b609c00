/*
 * Shows the users, the groups and the current group's rules in one modal dialog, and turns menu,
 * tool strip, pop-up, double-click and key input into calls on Administration or its data views. A
 * command that edits first puts the current row into insert or edit state, then runs the matching
 * editor on it, and finally brings displays and enabling up to date. The displays also follow the
 * data views by themselves through their signals. Entry goes through openAdministration, which
 * asks for a login and lets Administration decide before the session's single window is created or
 * reused.
 */
#include "admin/FAdmin.h"

#include "admin/AdminEditors.h"
#include "base/Messages.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "reference/ReferenceLists.h"

#include <QAction>
#include <QDateTime>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Reference;

namespace {

// One window per session, keyed by the session's address. The QPointer turns null when Qt deletes
// the dialog together with its parent, so an entry is no proof that the window still exists.
QHash<const Session *, QPointer<TAdmin>> &windows()
{
    static QHash<const Session *, QPointer<TAdmin>> all;
    return all;
}

const QString kHelpTopic = QStringLiteral("Administrator");

// A field that shows a value without taking input. Without focus it is left out of the Tab order,
// and its text cannot be selected by keyboard.
QLineEdit *display(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

// A null date gives an empty text, as for a user row without a change date; 5 March 2024, 14:07:09
// gives "05.03.2024 14:07:09".
QString dateTimeText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

// True while the row is being inserted or edited. The navigator then leaves the view alone, since
// a step or a refresh would move away from the unfinished row.
bool editing(const DataView *v)
{
    return v->state() == DataView::State::Insert || v->state() == DataView::State::Edit;
}

} // namespace

// Builds the actions first, because the menus and pop-ups share them, then the pages with their
// grids and displays. refreshDisplays and refreshEnabling use nearly all of these members without
// a null check, so they run only at the end.
TAdmin::TAdmin(Session &session, QWidget *parent)
    : QDialog(parent), m_session(session), m_admin(session.views())
{
    setObjectName(QStringLiteral("TAdmin"));
    setWindowTitle(tr("Адміністрування"));
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);

    const auto command = [this](const QString &text, void (TAdmin::*slot)()) {
        auto *a = new QAction(text, this);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // Each of these actions stands both in the main menu and in a list's pop-up, so one setEnabled
    // in refreshEnabling switches both places. The tool strip has actions of its own and is
    // switched separately.
    m_userCreate = command(Text::Create, &TAdmin::createUser);
    m_userChange = command(Text::Change, &TAdmin::changeUser);
    m_userDelete = command(Text::Delete, &TAdmin::deleteUser);
    m_groupCreate = command(Text::Create, &TAdmin::createGroup);
    m_groupChange = command(Text::Change, &TAdmin::changeGroup);
    m_groupDelete = command(Text::Delete, &TAdmin::deleteGroup);
    m_ruleAdd = command(Text::Create, &TAdmin::addRules);
    m_ruleRemove = command(Text::Delete, &TAdmin::removeRules);

    // The main menu.
    m_menuBar = new QMenuBar(this);
    QMenu *users = m_menuBar->addMenu(tr("Користувачі"));
    users->addActions({m_userCreate, m_userChange, m_userDelete});
    QMenu *groups = m_menuBar->addMenu(tr("Группа"));
    groups->addActions({m_groupCreate, m_groupChange, m_groupDelete});
    QMenu *rules = m_menuBar->addMenu(tr("Правила"));
    rules->addActions({m_ruleAdd, m_ruleRemove});
    QAction *help = m_menuBar->addAction(QStringLiteral("?"));
    connect(help, &QAction::triggered, this, [this] { Prompter::current().showHelp(this, kHelpTopic); });

    // The tool strip: the navigator over the list last in focus, then the
    // user commands.
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const auto tool = [this](const QString &text, const QString &hint, const std::function<void()> &run) {
        QAction *a = m_toolBar->addAction(text);
        a->setToolTip(hint);
        a->setObjectName(hint);
        connect(a, &QAction::triggered, this, run);
        return a;
    };
    // Makes the handler of a navigator button from a DataView method. The view is looked up at the
    // click and not here, so the same four buttons serve whichever list had the focus last. A
    // closed or empty view, or one being edited, is not moved.
    const auto stepper = [this](void (DataView::*step)()) {
        return [this, step] {
            DataView *v = navigated();
            if (v && v->isOpen() && !v->isEmpty() && !editing(v))
                (v->*step)();
            refreshEnabling();
        };
    };
    tool(QStringLiteral("|◀"), tr("Перший запис"), stepper(&DataView::first));
    tool(QStringLiteral("◀"), tr("Попередній запис"), stepper(&DataView::prior));
    tool(QStringLiteral("▶"), tr("Наступний запис"), stepper(&DataView::next));
    tool(QStringLiteral("▶|"), tr("Останній запис"), stepper(&DataView::last));
    // Edits the current row of the list last in focus. A rule has no editor, so with the rules in
    // focus the button does nothing.
    tool(QStringLiteral("✎"), tr("Змінити запис"), [this] {
        if (m_lastList == m_groupGrid)
            changeGroup();
        else if (m_lastList != m_ruleGrid)
            changeUser();
    });
    // Reloads the navigated view unless a row is being edited. The displays and enabling are
    // refreshed after a failure too, since the view may no longer hold what it held before.
    tool(QStringLiteral("⟳"), tr("Оновлення даних"), [this] {
        DataView *v = navigated();
        try {
            if (v && v->isOpen() && !editing(v))
                v->refresh();
        } catch (const DbError &e) {
            showError(e.message());
        }
        afterCommand();
    });
    m_toolBar->addSeparator();
    // The order matters: refreshEnabling reaches the change button as index 1 and the delete
    // button as index 2. A button put in between would shift them.
    m_userButtons << tool(tr("Створити"), tr("Створення кристувача"), [this] { createUser(); })
                  << tool(tr("Змінити"), tr("Зміна параметрів кристувача"),
                          [this] { changeUser(); })
                  << tool(tr("Видалити"), tr("Видалення кристувача"), [this] { deleteUser(); });

    // "Користувачі": the list and the current user.
    m_userModel = new DataViewModel(m_admin.users(), this);
    m_userModel->setColumns({{QStringLiteral("Login"), tr("Ім'я")},
                             {QStringLiteral("Name"), tr("Користувач")}});
    m_userGrid = makeGrid(m_userModel, {{QStringLiteral("Login"), 80}, {QStringLiteral("Name"), 300}});
    m_userGrid->setObjectName(QStringLiteral("Users"));
    m_userLogin = display(this);
    m_userName = display(this);
    m_userGroup = display(this);
    m_userCreated = display(this);
    m_userEdited = display(this);
    m_userActive = new QRadioButton(tr("Активно"), this);
    m_userPassive = new QRadioButton(tr("Пасивно"), this);
    // The buttons only show the status. Ignoring mouse and focus keeps the user from switching
    // them while they keep their normal, not greyed, look.
    for (QRadioButton *b : {m_userActive, m_userPassive}) {
        b->setAttribute(Qt::WA_TransparentForMouseEvents);
        b->setFocusPolicy(Qt::NoFocus);
    }
    auto *status = new QHBoxLayout;
    status->addWidget(m_userActive);
    status->addWidget(m_userPassive);
    status->addStretch();
    auto *userForm = new QFormLayout;
    userForm->addRow(tr("І'мя"), m_userLogin);
    userForm->addRow(tr("Користувач"), m_userName);
    userForm->addRow(tr("Група"), m_userGroup);
    userForm->addRow(tr("Дата створення"), m_userCreated);
    userForm->addRow(tr("Дата зміни"), m_userEdited);
    userForm->addRow(tr("Статус користувача"), status);
    auto *userPage = new QWidget(this);
    auto *userRow = new QHBoxLayout(userPage);
    userRow->addWidget(m_userGrid, 3);
    auto *userSide = new QVBoxLayout;
    userSide->addLayout(userForm);
    userSide->addStretch();
    userRow->addLayout(userSide, 2);

    // "Групи": the groups with the current one, beside them its rules.
    m_groupModel = new DataViewModel(m_admin.groups(), this);
    m_groupModel->setColumns({{QStringLiteral("Name"), tr("Група")}});
    m_groupGrid = makeGrid(m_groupModel, {{QStringLiteral("Name"), 303}});
    m_groupGrid->setObjectName(QStringLiteral("Groups"));
    m_groupName = display(this);
    m_groupNote = new QPlainTextEdit(this);
    m_groupNote->setReadOnly(true);
    m_groupNote->setFocusPolicy(Qt::NoFocus);
    // Room for three lines of text plus 12 pixels; a longer comment scrolls.
    m_groupNote->setFixedHeight(m_groupNote->fontMetrics().height() * 3 + 12);
    auto *groupForm = new QFormLayout;
    groupForm->addRow(tr("Група"), m_groupName);
    groupForm->addRow(tr("Коментарі"), m_groupNote);
    auto *groupSide = new QWidget(this);
    auto *groupColumn = new QVBoxLayout(groupSide);
    groupColumn->setContentsMargins(0, 0, 0, 0);
    groupColumn->addWidget(m_groupGrid, 1);
    groupColumn->addLayout(groupForm);
    m_ruleModel = new DataViewModel(m_admin.rules(), this);
    m_ruleModel->setColumns({{QStringLiteral("NameTypeRole"), tr("Правила")}});
    m_ruleGrid = makeGrid(m_ruleModel, {});
    m_ruleGrid->setObjectName(QStringLiteral("Rules"));
    // Replaces the single selection set by makeGrid, because removeRules works on all selected
    // rows at once.
    m_ruleGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(groupSide);
    splitter->addWidget(m_ruleGrid);
    splitter->setStretchFactor(1, 1);
    auto *groupPage = new QWidget(this);
    auto *groupRow = new QHBoxLayout(groupPage);
    groupRow->addWidget(splitter);

    m_tabs = new QTabWidget(this);
    m_tabs->addTab(userPage, tr("Користувачі"));
    m_tabs->addTab(groupPage, tr("Групи"));

    // Pop-up menus and double-clicks.
    const auto popup = [this](QTableView *grid, const QList<QAction *> &actions) {
        auto *menu = new QMenu(grid);
        menu->addActions(actions);
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area reports the position in the coordinates of its viewport, so the viewport
        // must translate it; going through the grid would shift the menu by the headers. The
        // enabling is refreshed first so that the menu opens with the right entries.
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, menu](const QPoint &at) {
            refreshEnabling();
            menu->popup(grid->viewport()->mapToGlobal(at));
        });
    };
    popup(m_userGrid, {m_userCreate, m_userChange, m_userDelete});
    popup(m_groupGrid, {m_groupCreate, m_groupChange, m_groupDelete});
    popup(m_ruleGrid, {m_ruleAdd, m_ruleRemove});
    // A double-click anywhere in a list, on a row or below the last one.
    for (QTableView *grid : {m_userGrid, m_groupGrid, m_ruleGrid})
        grid->viewport()->installEventFilter(this);

    // The displays follow the current rows.
    for (DataView *v : {m_admin.users(), m_admin.groups(), m_admin.rules()}) {
        // A move to another row, a reload and a change of values each redraw all displays. The
        // enabling is not tied to these signals; commands, focus changes and window activation
        // refresh it.
        connect(v, &DataView::currentRowChanged, this, &TAdmin::refreshDisplays);
        connect(v, &DataView::rowsReset, this, &TAdmin::refreshDisplays);
        connect(v, &DataView::rowChanged, this, &TAdmin::refreshDisplays);
    }

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setMenuBar(m_menuBar);
    top->addWidget(m_toolBar);
    top->addWidget(m_tabs);
    // Gives the navigator the users to work on until a grid has received the focus.
    m_lastList = m_userGrid;
    resize(860, 520);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    refreshDisplays();
    refreshEnabling();
}

// Drops the window's entry when its parent deletes it. After release the entry is already gone and
// the removal finds nothing.
TAdmin::~TAdmin()
{
    windows().remove(&m_session);
}

// Creates the window on the first call for a session, or again after the earlier one was
// destroyed. The parent counts only on such a call; later ones return the existing window with its
// old parent. The reference into the hash is held across the constructor, which therefore must not
// add or remove entries in windows().
TAdmin &TAdmin::instance(Session &session, QWidget *parent)
{
    QPointer<TAdmin> &one = windows()[&session];
    if (!one)
        one = new TAdmin(session, parent);
    return *one;
}

// Takes the entry out before deleting, so the hash is not in the middle of a change when the
// destructor calls windows() itself. A session that never opened the window is simply passed over.
void TAdmin::release(Session &session)
{
    if (QPointer<TAdmin> one = windows().take(&session))
        delete one.data();
}

// The common setup of the three lists. Widths are applied by position, so the entries must stand
// in the order of the model's columns; an empty list leaves the default widths, and the last
// column stretches in either case.
QTableView *TAdmin::makeGrid(DataViewModel *model, const QList<QPair<QString, int>> &widths)
{
    auto *grid = new QTableView(this);
    grid->setModel(model);
    // Must follow setModel, which gives the grid a new selection model of its own and would undo
    // this one.
    grid->setSelectionModel(model->selectionModel());
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->setFixedWidth(14);
    grid->horizontalHeader()->setStretchLastSection(true);
    for (int i = 0; i < widths.size(); ++i)
        grid->setColumnWidth(i, widths.at(i).second);
    // Catches the grid's FocusIn for m_lastList. Mouse events arrive at the viewport instead,
    // which is why the constructor installs the filter there as well.
    grid->installEventFilter(this);
    return grid;
}

// Chooses the view for the navigator from the list last in focus. Clicking a tool button or
// opening a menu does not change m_lastList, so the choice outlasts such a click.
DataView *TAdmin::navigated() const
{
    if (m_lastList == m_groupGrid)
        return m_admin.groups();
    if (m_lastList == m_ruleGrid)
        return m_admin.rules();
    return m_admin.users();
}

// Created at the first use and then kept; as a child of the window it is destroyed with it. Since
// the same editor serves creating and changing, the caller must set the mode word before each
// exec.
TNewAccess *TAdmin::userEditor()
{
    if (!m_userEditor)
        m_userEditor = new TNewAccess(m_session, this);
    return m_userEditor;
}

TNewRole *TAdmin::groupEditor()
{
    if (!m_groupEditor)
        m_groupEditor = new TNewRole(m_session, this);
    return m_groupEditor;
}

TListTypeRole *TAdmin::ruleKindList()
{
    if (!m_ruleKinds)
        m_ruleKinds = new TListTypeRole(m_session, this);
    return m_ruleKinds;
}

void TAdmin::showError(const QString &text)
{
    Prompter::current().message(this, Prompter::Kind::Error, text);
}

// ---- the displays and the enabling ---------------------------------------------------------

void TAdmin::refreshDisplays()
{
    DataView *u = m_admin.users();
    // A row being inserted counts as no user, so the displays go blank until it is saved. The
    // field helper below then returns a null value without asking the view.
    const bool user = u->isOpen() && u->currentRow() >= 0 && u->state() != DataView::State::Insert;
    const auto field = [&](DataView *v, bool on, const char *name) {
        return on ? v->value(QString::fromLatin1(name)) : QVariant();
    };
    m_userLogin->setText(field(u, user, "Login").toString());
    m_userName->setText(field(u, user, "Name").toString());
    m_userGroup->setText(user ? m_admin.groupName(u->value(QStringLiteral("ID_Role"))) : QString());
    m_userCreated->setText(dateTimeText(field(u, user, "DateCreate")));
    m_userEdited->setText(dateTimeText(field(u, user, "DateEdit")));
    const QVariant status = field(u, user, "ID_Status");
    // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted while
    // both are set. Going from an active user (status 1) to no user must clear both; with
    // exclusivity on, "active" would stay checked.
    m_userActive->setAutoExclusive(false);
    m_userPassive->setAutoExclusive(false);
    m_userActive->setChecked(!status.isNull() && status.toInt() == Administration::Active);
    m_userPassive->setChecked(!status.isNull() && status.toInt() == Administration::Passive);
    m_userActive->setAutoExclusive(true);
    m_userPassive->setAutoExclusive(true);

    DataView *g = m_admin.groups();
    const bool group = g->isOpen() && g->currentRow() >= 0 && g->state() != DataView::State::Insert;
    m_groupName->setText(field(g, group, "Name").toString());
    m_groupNote->setPlainText(field(g, group, "Note").toString());
}

// Creating a user or a group stays possible with empty lists, so those actions are not touched
// here. Adding a rule needs a group to hold it, while removing one needs a rule.
void TAdmin::refreshEnabling()
{
    const bool users = m_admin.hasUsers();
    const bool groups = m_admin.hasGroups();
    m_userChange->setEnabled(users);
    m_userDelete->setEnabled(users);
    m_userButtons.at(1)->setEnabled(users);
    m_userButtons.at(2)->setEnabled(users);
    m_groupChange->setEnabled(groups);
    m_groupDelete->setEnabled(groups);
    m_ruleAdd->setEnabled(groups);
    m_ruleRemove->setEnabled(m_admin.hasRules());
}

void TAdmin::afterCommand()
{
    refreshDisplays();
    refreshEnabling();
}

bool TAdmin::eventFilter(QObject *watched, QEvent *event)
{
    // A double-click changes the current entry, or creates the first one in an empty list; for the
    // rules it opens the choice of kinds. Returning true ends the event here, before the grid
    // handles it.
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_userGrid->viewport()) {
            m_admin.hasUsers() ? changeUser() : createUser();
            return true;
        }
        if (watched == m_groupGrid->viewport()) {
            m_admin.hasGroups() ? changeGroup() : createGroup();
            return true;
        }
        if (watched == m_ruleGrid->viewport()) {
            addRules();
            return true;
        }
    }
    if (event->type() == QEvent::FocusIn) {
        // Only the grids themselves pass this cast, not their viewports. The event goes on to the
        // base class, so the grid still receives its focus normally.
        if (auto *grid = qobject_cast<QTableView *>(watched)) {
            m_lastList = grid;
            refreshEnabling();
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Refreshes when the window becomes active again, for instance after an editor or a message over
// it has closed. Losing the activation does nothing.
void TAdmin::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        afterCommand();
    QDialog::changeEvent(event);
}

void TAdmin::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(this, kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Accepting, rejecting and closing a QDialog all end here, so this one check covers every way out.
// Returning without QDialog::done leaves the dialog open and its exec running.
void TAdmin::done(int result)
{
    // Someone must be left to administer.
    bool administrator = true;
    // When the check itself fails, administrator stays true: the error is shown and the window
    // closes, so a lost connection cannot lock the user in.
    try {
        administrator = m_admin.hasAdministrator();
    } catch (const DbError &e) {
        showError(e.message());
    }
    if (!administrator) {
        Prompter::current().message(this, Prompter::Kind::Error, AdminText::NoAdministrator);
        return;
    }
    QDialog::done(result);
}

// ---- users -------------------------------------------------------------------------------

void TAdmin::createUser()
{
    // The new row must exist before the editor opens, because the editor works on the current row.
    // If the insert fails, no editor is shown. The result of exec is not needed, as the editor
    // itself saves or discards the row.
    try {
        m_admin.beginNewUser();
    } catch (const DbError &e) {
        showError(e.message());
        return;
    }
    TNewAccess *e = userEditor();
    e->setModeWord(Mode::New);
    e->exec();
    afterCommand();
}

void TAdmin::changeUser()
{
    // The pencil button of the navigator is not covered by refreshEnabling and can be clicked on
    // an empty list, so the check is needed here too.
    if (!m_admin.hasUsers())
        return;
    try {
        m_admin.beginUserChange();
    } catch (const DbError &e) {
        showError(e.message());
        return;
    }
    TNewAccess *e = userEditor();
    e->setModeWord(Mode::Edit);
    e->exec();
    afterCommand();
}

void TAdmin::deleteUser()
{
    if (!m_admin.hasUsers())
        return;
    DataView *u = m_admin.users();
    // Asked before the confirmation, so that nobody confirms a deletion that is then refused.
    // Administration::deleteUser keeps the same rule for group 1 on its own.
    if (m_admin.isAdministrator()) {
        Prompter::current().message(this, Prompter::Kind::Warning, AdminText::DeleteAdministrator);
        return;
    }
    const QString question = AdminText::deleteUserQuestion(u->value(QStringLiteral("Login")).toString(),
                                                           u->value(QStringLiteral("Name")).toString());
    // Nothing has changed when the answer is no, so the refresh is skipped.
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation, question))
        return;
    try {
        m_admin.deleteUser();
    } catch (const DbError &e) {
        showError(e.message());
    }
    afterCommand();
}

// ---- groups ------------------------------------------------------------------------------

void TAdmin::createGroup()
{
    try {
        // Opens a blank group row directly in the view; the editor then stores or discards it.
        m_admin.groups()->append();
    } catch (const DbError &e) {
        showError(e.message());
        return;
    }
    TNewRole *e = groupEditor();
    e->setModeWord(Mode::New);
    e->exec();
    afterCommand();
}

void TAdmin::changeGroup()
{
    if (!m_admin.hasGroups())
        return;
    try {
        m_admin.groups()->edit();
    } catch (const DbError &e) {
        showError(e.message());
        return;
    }
    TNewRole *e = groupEditor();
    e->setModeWord(Mode::Edit);
    e->exec();
    afterCommand();
}

void TAdmin::deleteGroup()
{
    if (!m_admin.hasGroups())
        return;
    try {
        // False means that the group is the administrators' group and was left in place; a refusal
        // by the server comes as DbError instead.
        if (!m_admin.deleteGroup())
            Prompter::current().message(this, Prompter::Kind::Warning, AdminText::DeleteAdministratorGroup);
    } catch (const DbError &e) {
        showError(e.message());
    }
    afterCommand();
}

// ---- rules -------------------------------------------------------------------------------

void TAdmin::addRules()
{
    if (!m_admin.hasGroups())
        return;
    // The mode word carries the request in and the answer back, so it must be set to Select before
    // every exec; otherwise an Ok left from the last time could be read as a new choice.
    TListTypeRole *list = ruleKindList();
    list->setModeWord(Mode::Select);
    list->exec();
    if (list->modeWord() == Mode::Ok) {
        try {
            // Kinds the group already holds are skipped: with 12 held and 12 and 15 chosen, only
            // 15 is added.
            m_admin.addRules(list->chosenKinds());
        } catch (const DbError &e) {
            showError(e.message());
        }
    }
    afterCommand();
}

void TAdmin::removeRules()
{
    if (!m_admin.hasRules())
        return;
    DataView *rules = m_admin.rules();
    const int field = rules->fieldIndex(QStringLiteral("ID_TypeRole"));
    // The kinds are collected before anything is removed, because row numbers from the selection
    // would no longer fit once rows have gone. Without a selection the current rule is taken.
    QList<int> kinds;
    for (const QModelIndex &index : m_ruleGrid->selectionModel()->selectedRows())
        kinds << rules->valueAt(index.row(), field).toInt();
    if (kinds.isEmpty())
        kinds << rules->value(QStringLiteral("ID_TypeRole")).toInt();
    try {
        // Rule 60 of group 1 is kept and brings one warning for each rule kept. Removing 12 and 60
        // from group 1 deletes 12, returns 1 and shows one message; from another group both go and
        // no message appears.
        const int kept = m_admin.removeRules(kinds);
        for (int i = 0; i < kept; ++i)
            Prompter::current().message(this, Prompter::Kind::Warning, AdminText::KeepAdministrationRule);
    } catch (const DbError &e) {
        showError(e.message());
    }
    afterCommand();
}

// ---- the entry ------------------------------------------------------------------------------

void openAdministration(Session &session, QWidget *parent)
{
    // The server is filled in from the session and cannot be edited, so the login is checked
    // against the server already in use. Cancelling the prompt ends the entry.
    LoginRequest request;
    request.server = session.connection().serverName();
    request.serverEditable = false;
    if (!Prompter::current().askLogin(request))
        return;
    Administration admin(session.views());
    Administration::Entry entry = Administration::Entry::Refused;
    try {
        entry = admin.enter(request.user, request.password);
    } catch (const DbError &e) {
        Prompter::current().message(parent, Prompter::Kind::Error, e.message());
        return;
    }
    // A user without the right to administer gets no message at all, unlike one whose password
    // fails. Only Open goes on to the window.
    switch (entry) {
    case Administration::Entry::Refused:
        return;
    case Administration::Entry::WrongPassword:
        Prompter::current().message(parent, Prompter::Kind::Error, AdminText::WrongPassword);
        return;
    case Administration::Entry::Open:
        break;
    }
    TAdmin &window = TAdmin::instance(session, parent);
    // A reused window keeps the enabling of its last use, while the views may have changed since;
    // exec then blocks until done lets the window close.
    window.refreshEnabling();
    window.exec();
}
