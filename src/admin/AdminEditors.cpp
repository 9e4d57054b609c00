/*
 * Runs the modal editors of users, groups and rule kinds, and the list window in which rule kinds
 * are chosen or maintained. Before an editor opens, its record has to be current in the data view
 * and the mode word set; exec() then fills the fields from that record. Save checks the input and
 * stores it, and the dialog closes as saved only when both succeed; any other way of closing gives
 * the pending record up. The mode word afterwards tells the caller which of the two happened.
 */
#include "admin/AdminEditors.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "reference/ReferenceLists.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

using namespace Reference;

namespace {

// Click focus leaves the field out of the Tab order, yet its text can still be selected and
// copied.
QLineEdit *readOnlyLine(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::ClickFocus);
    return e;
}

QLineEdit *passwordLine(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setEchoMode(QLineEdit::Password);
    return e;
}

QString dateTimeText(const QVariant &v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
}

void centre(QWidget *w)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        // adjustSize() comes first because the position is worked out from the final size. On a
        // free area of 1920 x 1040 at the origin, a 420 x 300 window goes to 959 - 209 = 750
        // across and 519 - 149 = 370 down.
        w->adjustSize();
        w->move(screen->availableGeometry().center() - w->rect().center());
    }
}

} // namespace

// ---- the common part ----------------------------------------------------------------

AdminEditor::AdminEditor(Session &session, QWidget *parent)
    : QDialog(parent), m_session(session), m_admin(session.views())
{
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

// Called last in each constructor, so the row lands below the form. Cancel is no auto-default
// button: Enter means Save even while Cancel has the focus.
void AdminEditor::addButtons(QBoxLayout *layout)
{
    m_save = new QPushButton(Text::Save, this);
    m_save->setDefault(true);
    m_cancel = new QPushButton(Text::CancelButton, this);
    m_cancel->setAutoDefault(false);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_save);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    connect(m_save, &QPushButton::clicked, this, &AdminEditor::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The same editor can be opened many times, so its state is set anew here. The caption depends on
// the mode word, which the caller sets beforehand. fill() precedes centre() because it can hide
// rows and so change the height.
int AdminEditor::exec()
{
    m_saved = false;
    setWindowTitle(caption(m_mode == Mode::New));
    fill();
    centre(this);
    return QDialog::exec();
}

// A false from write() leaves the dialog open with the input in place. The flag has to be set
// before accept(), which goes straight into done(); otherwise the saved record would be handled as
// given up.
bool AdminEditor::save()
{
    if (!write())
        return false;
    m_saved = true;
    m_mode = Mode::Ok;
    accept();
    return true;
}

// Save, Cancel, Esc and the window's close button all end here, which makes it the one place for
// giving up a record. Clearing the flag at the end keeps a later closing from counting as saved.
void AdminEditor::done(int result)
{
    if (!m_saved) {
        discard();
        m_mode = Mode::Cancel;
    }
    m_saved = false;
    QDialog::done(result);
}

void AdminEditor::error(const QString &text)
{
    Prompter::current().message(this, Prompter::Kind::Error, text);
}

// ---- a user -----------------------------------------------------------------------------

TNewAccess::TNewAccess(Session &session, QWidget *parent) : AdminEditor(session, parent)
{
    setObjectName(QStringLiteral("TNewAccess"));
    m_login = new QLineEdit(this);
    m_login->setMaxLength(20);
    m_name = new QPlainTextEdit(this);
    m_name->setTabChangesFocus(true);
    m_name->setFixedHeight(m_name->fontMetrics().height() * 3 + 12);
    m_group = new QComboBox(this);
    m_active = new QRadioButton(tr("Активно"), this);
    m_passive = new QRadioButton(tr("Пасивно"), this);
    m_status = new QButtonGroup(this);
    // The button ids are the status values themselves, so write() can compare checkedId() with
    // them.
    m_status->addButton(m_active, Administration::Active);
    m_status->addButton(m_passive, Administration::Passive);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_active);
    statusRow->addWidget(m_passive);
    statusRow->addStretch();
    m_created = readOnlyLine(this);
    m_edited = readOnlyLine(this);
    m_password = passwordLine(this);
    m_newPassword = passwordLine(this);
    m_confirmation = passwordLine(this);

    auto *form = new QFormLayout;
    form->addRow(tr("І'мя"), m_login);
    form->addRow(tr("Користувач"), m_name);
    form->addRow(tr("Група"), m_group);
    form->addRow(tr("Статус користувача"), statusRow);
    form->addRow(tr("Дата створення"), m_created);
    form->addRow(tr("Дата зміни"), m_edited);
    form->addRow(tr("Пароль"), m_password);
    form->addRow(tr("Новий пароль"), m_newPassword);
    form->addRow(tr("Підтвердження"), m_confirmation);
    m_newPasswordRow = m_newPassword;
    m_confirmationRow = m_confirmation;

    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    addButtons(top);
    setMinimumWidth(420);
}

QString TNewAccess::caption(bool isNew) const
{
    return isNew ? tr("Створення нового користувача") : tr("Зміна параметрів користувача");
}

// A null group and one missing from the list both give index -1, an empty box, which write() hands
// on as a null group.
void TNewAccess::chooseGroup(const QVariant &group)
{
    m_group->setCurrentIndex(group.isNull() ? -1 : m_group->findData(group.toInt()));
}

void TNewAccess::fill()
{
    DataView *users = admin().users();
    // Kept until saving: write() passes it along with the input, and its isNew decides which
    // password fields count.
    m_start = admin().userStart();
    m_group->clear();
    QSqlQuery q = execQuery(session().views().database(ViewSet::Link::OleDb),
                            QStringLiteral("SELECT ID_Role, Name FROM Role ORDER BY Name"));
    while (q.next())
        m_group->addItem(q.value(1).toString(), q.value(0).toInt());
    m_login->setText(users->value(QStringLiteral("Login")).toString());
    m_name->setPlainText(users->value(QStringLiteral("Name")).toString());
    chooseGroup(users->value(QStringLiteral("ID_Role")));
    const QVariant status = users->value(QStringLiteral("ID_Status"));
    // An exclusive group refuses to uncheck its checked button. Lifting that for a moment lets a
    // record without a status show neither, even when the user edited before was active.
    m_status->setExclusive(false);
    m_active->setChecked(!status.isNull() && status.toInt() == Administration::Active);
    m_passive->setChecked(!status.isNull() && status.toInt() == Administration::Passive);
    m_status->setExclusive(true);
    m_created->setText(dateTimeText(users->value(QStringLiteral("DateCreate"))));
    m_edited->setText(dateTimeText(users->value(QStringLiteral("DateEdit"))));
    m_password->clear();
    m_newPassword->clear();
    m_confirmation->clear();
    const bool edit = !m_start.isNew;
    if (auto *form = findChild<QFormLayout *>()) {
        form->setRowVisible(m_newPasswordRow, edit);
        form->setRowVisible(m_confirmationRow, edit);
    }
    m_login->setFocus();
}

bool TNewAccess::write()
{
    Administration::UserInput input;
    input.login = m_login->text();
    input.name = m_name->toPlainText();
    input.group = m_group->currentIndex() < 0 ? QVariant() : m_group->currentData();
    // With neither button checked checkedId() is -1, and the user is saved as active.
    input.status = m_status->checkedId() == Administration::Passive ? Administration::Passive : Administration::Active;
    input.password = m_password->text();
    if (!m_start.isNew) {
        input.newPassword = m_newPassword->text();
        input.confirmation = m_confirmation->text();
    }
    // Incomplete input is turned down before the question about the administrator is asked, and
    // nothing is stored until that is answered with yes. Each refusal returns false, which keeps
    // the dialog open.
    if (!Administration::isComplete(input)) {
        error(AdminText::UserBlank);
        return false;
    }
    if (Administration::changesAdministrator(m_start, input)
        && !Prompter::current().message(this, Prompter::Kind::Confirmation, AdminText::AdministratorChange))
        return false;
    try {
        admin().saveUser(m_start, input);
    } catch (const DbError &e) {
        error(e.message());
        return false;
    }
    return true;
}

void TNewAccess::discard()
{
    admin().cancelUser();
}

// ---- a group ------------------------------------------------------------------------------

TNewRole::TNewRole(Session &session, QWidget *parent) : AdminEditor(session, parent)
{
    setObjectName(QStringLiteral("TNewRole"));
    m_name = new QLineEdit(this);
    m_name->setMaxLength(100);
    m_note = new QPlainTextEdit(this);
    m_note->setTabChangesFocus(true);
    m_note->setFixedHeight(m_note->fontMetrics().height() * 4 + 12);
    auto *form = new QFormLayout;
    form->addRow(tr("Группа"), m_name);
    form->addRow(tr("Комментарии"), m_note);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    addButtons(top);
    setMinimumWidth(380);
}

QString TNewRole::caption(bool isNew) const
{
    return isNew ? tr("Создание новой группы") : tr("Изменение параметров группы");
}

void TNewRole::fill()
{
    DataView *groups = admin().groups();
    m_name->setText(groups->value(QStringLiteral("Name")).toString());
    m_note->setPlainText(groups->value(QStringLiteral("Note")).toString());
    m_name->setFocus();
}

bool TNewRole::write()
{
    // The check gets name and note as typed; they are trimmed only on their way into the record. A
    // rule kind, in contrast, is checked by its name alone.
    if (!Administration::isComplete(m_name->text(), m_note->toPlainText())) {
        error(AdminText::GroupBlank);
        return false;
    }
    DataView *groups = admin().groups();
    // The values go into the pending record first and post() stores them. A failure at any of
    // these steps is reported and the dialog stays open, so the user can correct the input and
    // save again.
    try {
        groups->setValue(QStringLiteral("Name"), m_name->text().trimmed());
        groups->setValue(QStringLiteral("Note"), m_note->toPlainText().trimmed());
        groups->post();
    } catch (const DbError &e) {
        error(e.message());
        return false;
    }
    return true;
}

void TNewRole::discard()
{
    DataView *groups = admin().groups();
    // cancel() is for a record still being worked on; in any other state the view is left as it
    // is.
    if (groups->state() == DataView::State::Insert || groups->state() == DataView::State::Edit)
        groups->cancel();
}

// ---- a rule kind ---------------------------------------------------------------------------

TNewTypeRole::TNewTypeRole(Session &session, QWidget *parent) : AdminEditor(session, parent)
{
    setObjectName(QStringLiteral("TNewTypeRole"));
    // Shown for reference only: write() does not store the code.
    m_code = readOnlyLine(this);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(100);
    m_note = new QPlainTextEdit(this);
    m_note->setTabChangesFocus(true);
    m_note->setFixedHeight(m_note->fontMetrics().height() * 4 + 12);
    auto *form = new QFormLayout;
    form->addRow(tr("Код записи"), m_code);
    form->addRow(tr("Наименование"), m_name);
    form->addRow(tr("Комментарии"), m_note);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    addButtons(top);
    setMinimumWidth(380);
}

QString TNewTypeRole::caption(bool isNew) const
{
    return isNew ? tr("Создание нового правила доступа") : tr("Изменение правила доступа");
}

void TNewTypeRole::fill()
{
    DataView *kinds = admin().ruleKinds();
    const QVariant code = kinds->value(QStringLiteral("ID_TypeRole"));
    m_code->setText(code.isNull() ? QString() : code.toString());
    m_name->setText(kinds->value(QStringLiteral("Name")).toString());
    m_note->setPlainText(kinds->value(QStringLiteral("Note")).toString());
    m_name->setFocus();
}

bool TNewTypeRole::write()
{
    if (!Administration::isRuleKindComplete(m_name->text())) {
        error(AdminText::RuleKindBlank);
        return false;
    }
    DataView *kinds = admin().ruleKinds();
    try {
        kinds->setValue(QStringLiteral("Name"), m_name->text().trimmed());
        kinds->setValue(QStringLiteral("Note"), m_note->toPlainText().trimmed());
        kinds->post();
    } catch (const DbError &e) {
        error(e.message());
        return false;
    }
    return true;
}

void TNewTypeRole::discard()
{
    DataView *kinds = admin().ruleKinds();
    if (kinds->state() == DataView::State::Insert || kinds->state() == DataView::State::Edit)
        kinds->cancel();
}

// ---- the rule kinds -------------------------------------------------------------------------

namespace {

const ListDefinition &typeRoleList()
{
    // Built on the first call and kept, so the translated texts stay in the language that was set
    // at that moment.
    static const ListDefinition list = [] {
        ListDefinition s;
        s.className = QStringLiteral("TListTypeRole");
        s.caption = QCoreApplication::translate("AdminEditors", "Види прав доступу");
        s.view = QStringLiteral("TbTypeRole");
        s.columns = {{QStringLiteral("ID_TypeRole"), QCoreApplication::translate("AdminEditors", "Код"), 5, Qt::AlignCenter},
                     {QStringLiteral("Name"), QCoreApplication::translate("AdminEditors", "Найменування"), 40, {}}};
        s.createWhenEmpty = false; // the list starts its own editor
        // The window's constructor connects a double-click handler of its own.
        s.doubleClick = Action::None;
        s.choose = Action::Choose;
        s.closing = Closing::CancelUnlessOk;
        s.deleteBefore = QCoreApplication::translate("AdminEditors", "Вы уверены, что хотите удалить правило ");
        s.deleteField = QStringLiteral("Name");
        s.deleteAfter = QStringLiteral(" ?");
        return s;
    }();
    return list;
}

} // namespace

TListTypeRole::TListTypeRole(Session &session, QWidget *parent) : ListWindow(session, typeRoleList(), parent)
{
    grid()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grid()->setColumnWidth(0, 34);
    grid()->setColumnWidth(1, 287);
    // "Створити" and "Змінити" open the rule-kind editor.
    disconnect(createAction(), &QAction::triggered, this, &ListWindow::create);
    disconnect(changeAction(), &QAction::triggered, this, &ListWindow::change);
    connect(createAction(), &QAction::triggered, this, &TListTypeRole::createKind);
    connect(changeAction(), &QAction::triggered, this, &TListTypeRole::changeKind);
    // The mode word is read at each double click, so one window can serve both for choosing and
    // for maintaining.
    connect(grid(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!index.isValid())
            return;
        if (modeWord() == Mode::Select)
            chooseCommand();
        else
            changeKind();
    });
    resize(360, 420);
}

TNewTypeRole *TListTypeRole::typeRoleEditor()
{
    // Made on first use and owned by the window as its Qt child; later calls get the same dialog,
    // which exec() fills afresh.
    if (!m_editor)
        m_editor = new TNewTypeRole(session(), this);
    return m_editor;
}

void TListTypeRole::prepareShow()
{
    // Queued, so the call waits for the event loop: run directly, the modal editor would hold up
    // the showing of the list.
    if (view() && view()->isOpen() && view()->isEmpty())
        QMetaObject::invokeMethod(this, &TListTypeRole::createKind, Qt::QueuedConnection);
}

void TListTypeRole::createKind()
{
    try {
        // The new record has to exist before the editor opens, since fill() reads from it. If
        // append() fails, no editor is shown. Cancelling later drops the record through discard().
        view()->append();
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, e.message());
        return;
    }
    TNewTypeRole *e = typeRoleEditor();
    e->setModeWord(Mode::New);
    e->exec();
    grid()->setFocus();
}

void TListTypeRole::changeKind()
{
    // Unlike creating, changing needs a current record, so a closed or empty list does nothing.
    if (!view() || !view()->isOpen() || view()->isEmpty())
        return;
    try {
        view()->edit();
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, e.message());
        return;
    }
    TNewTypeRole *e = typeRoleEditor();
    e->setModeWord(Mode::Edit);
    e->exec();
    grid()->setFocus();
}

QList<int> TListTypeRole::chosenKinds() const
{
    QList<int> kinds;
    DataView *v = view();
    if (!v || !v->isOpen() || v->isEmpty())
        return kinds;
    const int field = v->fieldIndex(QStringLiteral("ID_TypeRole"));
    // selectedRows() lists only rows selected in full. Marking the rows of kinds 4 and 7 gives
    // those two codes; with nothing marked and the current record on 7 the result is just 7.
    for (const QModelIndex &index : grid()->selectionModel()->selectedRows()) {
        const int kind = v->valueAt(index.row(), field).toInt();
        if (!kinds.contains(kind))
            kinds << kind;
    }
    if (kinds.isEmpty())
        kinds << v->value(QStringLiteral("ID_TypeRole")).toInt();
    return kinds;
}
