/*
 * Edits one land plot of the invoice and can fill it from a list of cadastral plots. pickPlot()
 * first puts the typed text into the plot's row, then runs the list and hands its choice to
 * takePlot(). The list loads its view at each opening, takes the choice in done() and closes the
 * view after that. Its search window works through PlotSearch on the same view and is kept between
 * uses, so a search can be continued from the list. save() checks for a duplicate and for missing
 * fields before storing; in New mode it begins the next plot and stays open. Closing without a
 * save cancels the pending row.
 */
#include "documents/EdScoreObj.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "documents/DocumentEditorParts.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Reference;
using Kind = FieldBinder::Kind;
using State = DataView::State;

namespace {

// Also used for field names, which must stay without a translation in this context: an
// untranslated text comes back as it is and serves as the key of the row and of m_inputs.
QString str(const char *s)
{
    return QCoreApplication::translate("EdScoreObj", s);
}

} // namespace

// ---- the cadastral plot list ------------------------------------------------------------

const ListDefinition &TListObjUser::listDefinition()
{
    // Built once, at the first call, and shared by all windows of this class. The captions
    // therefore keep the language in use at that moment.
    static const ListDefinition definition = [] {
        ListDefinition s;
        s.className = QStringLiteral("TListObjUser");
        s.caption = ScoreTexts::PlotListCaption;
        s.view = QStringLiteral("QbObjUser");
        const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
        s.columns = {{QStringLiteral("ID_Object"), tr("Код ділянки"), 8, right},
                     {QStringLiteral("ID_User"), tr("Код суб'єкта"), 8, right},
                     {QStringLiteral("ID_TypeOwner"), tr("Вид власника"), 6, right},
                     {QStringLiteral("IKN"), tr("Кадастровий номер"), 24, {}},
                     {QStringLiteral("Address"), tr("Адреса ділянки"), 40, {}},
                     {QStringLiteral("NameUser"), tr("Суб'єкт права"), 30, {}},
                     {QStringLiteral("Area"), tr("Площа"), 10, right}};
        s.createWhenEmpty = false;
        // The list is there for picking a plot, so a double click chooses the row instead of
        // opening it for editing.
        s.doubleClick = s.choose = Action::Choose;
        s.closing = Closing::CancelUnlessOk;
        s.quickFind = true;
        return s;
    }();
    return definition;
}

TListObjUser::TListObjUser(Session &session, QWidget *parent)
    : ListWindow(session, listDefinition(), parent), m_kuatu(new QLineEdit(this))
{
    setQuickFindCaption(ScoreTexts::PlotQuickFind);
    // The plots of the cadastre are read only here.
    for (QAction *a : {createAction(), changeAction(), deleteAction()})
        a->setEnabled(false);
    for (const QString &hint : {Text::Delete, Text::Create, Text::Change})
        if (QAction *tool = toolBar()->findChild<QAction *>(hint))
            tool->setEnabled(false);
    findAction()->setShortcut(QKeySequence(Qt::Key_F5));
    connect(this, &ListWindow::findRequested, this, &TListObjUser::showSeekWindow);

    toolBar()->addSeparator();
    toolBar()->addWidget(new QLabel(tr(" Код КУАТУ "), this));
    m_kuatu->setObjectName(QStringLiteral("KuatuBox"));
    m_kuatu->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 22 + 12);
    // The filter keeps Enter in this box away from the window's shortcuts; see eventFilter().
    m_kuatu->installEventFilter(this);
    toolBar()->addWidget(m_kuatu);
    m_kuatuChooser = addTool(tr("КУАТУ"), tr("Обрати код КУАТУ"));
    connect(m_kuatuChooser, &QAction::triggered, this, &TListObjUser::chooseKuatu);
    connect(m_kuatu, &QLineEdit::returnPressed, this, &TListObjUser::ReloadPlots);

    toolBar()->addSeparator();
    // An action group is exclusive by default, so checking one order unchecks the one before.
    auto *orders = new QActionGroup(this);
    // The position in this table is cast to ScoreEditing::PlotOrder in order(), so the rows must
    // stay in the order of that enumeration.
    const struct {
        const char *text, *hint;
    } sorts[] = {{"№", QT_TRANSLATE_NOOP("EdScoreObj", "Сортировка по порядку")},
                 {QT_TRANSLATE_NOOP("EdScoreObj", "Кад. №"), QT_TRANSLATE_NOOP("EdScoreObj", "Сортировка по кадастровому номеру")},
                 {QT_TRANSLATE_NOOP("EdScoreObj", "Суб'єкт"), QT_TRANSLATE_NOOP("EdScoreObj", "Сортировка по наименованию субїекта права")},
                 {QT_TRANSLATE_NOOP("EdScoreObj", "Адреса"), QT_TRANSLATE_NOOP("EdScoreObj", "Сортировка по адресу земельного участка")}};
    for (const auto &s : sorts) {
        QAction *a = addTool(str(s.text), str(s.hint));
        a->setCheckable(true);
        orders->addAction(a);
        connect(a, &QAction::triggered, this, &TListObjUser::ReloadPlots);
        m_sort << a;
    }
    // setChecked() does not emit triggered, so the initial order is set without loading the plots;
    // exec() does that.
    m_sort.at(int(ScoreEditing::PlotOrder::ByIkn))->setChecked(true);
    resize(900, 500);
}

TListObjUser::~TListObjUser() = default;

ScoreEditing::PlotOrder TListObjUser::order() const
{
    // The index of the checked action is the order itself. With none checked the answer is the
    // cadastral number, as at the start.
    for (int i = 0; i < m_sort.size(); ++i)
        if (m_sort.at(i)->isChecked())
            return ScoreEditing::PlotOrder(i);
    return ScoreEditing::PlotOrder::ByIkn;
}

void TListObjUser::ReloadPlots()
{
    try {
        // Order and code are read from the toolbar at each call, so Enter in the code box and a
        // click on an order share this one path.
        ScoreEditing::ReloadPlots(view(), order(), m_kuatu->text());
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
    }
    // The focus goes to the grid even after an error, so the keyboard works on the list again.
    grid()->setFocus();
}

int TListObjUser::exec()
{
    // The window is reused, so the former choice is cleared first. The plots are loaded at each
    // opening because done() closes the view.
    m_choice = {};
    ReloadPlots();
    // Searching cannot start yet, as the window is not shown; event() picks the flag up at the
    // first activation.
    m_searchOnActivate = modeWord() == QLatin1String("Search");
    return ListWindow::exec();
}

bool TListObjUser::event(QEvent *event)
{
    // Opened to search: the search window comes up over the list once shown.
    if (event->type() == QEvent::WindowActivate && m_searchOnActivate) {
        // The flag is cleared before the search opens. Closing the search window activates the
        // list again, and a flag still set would open the search a second time.
        m_searchOnActivate = false;
        if (view() && view()->isOpen() && !view()->isEmpty())
            QMetaObject::invokeMethod(this, &TListObjUser::showSeekWindow, Qt::QueuedConnection);
    }
    return ListWindow::event(event);
}

bool TListObjUser::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_kuatu && event->type() == QEvent::ShortcutOverride) {
        // Enter in the code box reloads the list instead of choosing.
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Accepting the override makes Qt deliver Enter to the box as an ordinary key press
            // instead of running a shortcut. The box then emits returnPressed, which is connected
            // to ReloadPlots().
            event->accept();
            return true;
        }
    }
    return ListWindow::eventFilter(watched, event);
}

void TListObjUser::done(int result)
{
    // The choice has to be read before the view is closed, as it comes from the current row. It is
    // taken for a cancelled list too, so the caller must look at the mode word first.
    m_choice = ScoreEditing::choiceOf(view());
    if (view())
        view()->close();
    ListWindow::done(result);
}

void TListObjUser::chooseKuatu()
{
    // The chosen code is put into the box without reloading the list. The focus stays there, and
    // Enter then loads the plots.
    m_kuatu->setText(selectKuatu(session(), this, m_kuatu->text()));
    m_kuatu->setFocus();
}

TSeekObject *TListObjUser::seekWindow()
{
    // Made at the first search and kept, so that the option, the text and the open search are
    // still there for continueFind().
    if (!m_seek)
        m_seek = new TSeekObject(session(), view(), this);
    return m_seek;
}

void TListObjUser::showSeekWindow()
{
    seekWindow()->exec();
    // There may be no such action. It follows whether a search is open, which the user may have
    // changed in the window just closed.
    if (findNextAction())
        findNextAction()->setEnabled(m_seek->search().isOpen());
    grid()->setFocus();
}

void TListObjUser::continueFind()
{
    // Before the first search there is no search window, and the call does nothing.
    if (m_seek)
        m_seek->findNext();
}

void TListObjUser::notFound(const QString &message)
{
    QApplication::beep();
    Prompter::current().message(this, Prompter::Kind::Information, message);
}

void TListObjUser::quickFind(const QString &text, const QString &first)
{
    // The first character typed decides the kind of search: "7" looks for a cadastral number that
    // begins with the text, a letter looks for an address. An empty first counts as a letter.
    const bool digit = !first.isEmpty() && first.at(0).isDigit();
    if (digit) {
        bool found = false;
        try {
            // A closed view counts as not found and is not searched.
            found = view()->isOpen() && view()->locate(QStringLiteral("IKN"), text, DataView::Prefix);
        } catch (const DbError &error) {
            Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
            return;
        }
        if (!found)
            notFound(ScoreTexts::iknNotFound(text));
        return;
    }
    // A letter: the search window's search by address, without the window.
    TSeekObject *seek = seekWindow();
    // find() reads the selected option and its box, so both are set before it. setText() does not
    // emit textEdited, which would otherwise select the option, so select() is called here.
    seek->select(PlotSearch::ByAddress);
    seek->box(PlotSearch::ByAddress)->setText(text);
    if (!seek->find())
        notFound(ScoreTexts::addressNotFound(text));
    // The quick search can leave an open search behind just as the window does, and the list's own
    // command has to follow it.
    if (findNextAction())
        findNextAction()->setEnabled(seek->search().isOpen());
}

// ---- the search window ----------------------------------------------------------------

TSeekObject::TSeekObject(Session &session, DataView *list, QWidget *parent)
    : QDialog(parent), m_search(std::make_unique<PlotSearch>(session.views(), list)), m_grid(new QTableView(this))
{
    setObjectName(QStringLiteral("TSeekObject"));
    setWindowTitle(ScoreTexts::PlotSeekCaption);
    setModal(true);

    auto *layout = new QVBoxLayout(this);
    auto *grid = new QGridLayout;
    auto *group = new QButtonGroup(this);
    const char *captions[] = {QT_TRANSLATE_NOOP("EdScoreObj", "Суб'єкт права"), QT_TRANSLATE_NOOP("EdScoreObj", "Адреса ділянки"), QT_TRANSLATE_NOOP("EdScoreObj", "Кадастровий номер")};
    // One number serves as the row, the button id, the index of the box and the
    // PlotSearch::Option. The captions must therefore stand in the order of that enumeration.
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(str(captions[i]), this);
        auto *box = new QLineEdit(this);
        box->setObjectName(PlotSearch::column(PlotSearch::Option(i)));
        box->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
        group->addButton(radio, i);
        grid->addWidget(radio, i, 0);
        grid->addWidget(box, i, 1);
        box->installEventFilter(this);
        // Typing into a box selects its option, so the search runs on the text the user sees being
        // entered.
        connect(box, &QLineEdit::textEdited, this, [this, i] { select(i); });
        connect(box, &QLineEdit::returnPressed, this, &TSeekObject::find);
        connect(radio, &QRadioButton::clicked, box, [box] { box->setFocus(); });
        m_options << radio;
        m_boxes << box;
    }
    m_options.first()->setChecked(true);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    m_model = new DataViewModel(m_search->results(), this);
    // The results show one column, that of the option searched by. It starts with the subject, the
    // option checked above, and find() replaces it.
    m_model->setColumns({{PlotSearch::column(PlotSearch::BySubject), PlotSearch::title(PlotSearch::BySubject), 40, {}}});
    m_grid->setObjectName(QStringLiteral("Results"));
    m_grid->setModel(m_model);
    // Must follow setModel(), which gives the grid a new selection model of its own and would undo
    // this line.
    m_grid->setSelectionModel(m_model->selectionModel());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_search->show(index.row());
    });
    layout->addWidget(m_grid, 1);

    m_find = new QPushButton(tr("&Знайти"), this);
    m_findNext = new QPushButton(tr("&Продовжити пошук"), this);
    m_cancel = new QPushButton(tr("&Відмінити"), this);
    for (QPushButton *b : {m_find, m_findNext, m_cancel}) {
        // Enter in a box should run find() once through returnPressed, without also pressing a
        // button of the dialog.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Stays off until updateFindNext() sees an open search.
    m_findNext->setEnabled(false);
    connect(m_find, &QPushButton::clicked, this, &TSeekObject::find);
    connect(m_findNext, &QPushButton::clicked, this, &TSeekObject::findNext);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_find);
    row->addWidget(m_findNext);
    row->addWidget(m_cancel);
    layout->addLayout(row);
    resize(560, 420);
}

TSeekObject::~TSeekObject() = default;

int TSeekObject::selected() const
{
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i)->isChecked())
            return i;
    // With no option checked the first one counts, so the callers always get a valid index.
    return 0;
}

void TSeekObject::select(int index)
{
    // value() gives null for an index out of range, which is then ignored.
    if (QRadioButton *r = m_options.value(index))
        r->setChecked(true);
}

bool TSeekObject::find()
{
    const auto option = PlotSearch::Option(selected());
    bool found = false;
    // A search cannot be continued while a new one is starting; updateFindNext() decides again at
    // the end, also after an error.
    m_findNext->setEnabled(false);
    try {
        found = m_search->find(option, m_boxes.at(selected())->text());
    } catch (const DbError &error) {
        Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
    }
    // The column follows the option even when nothing was found, so the heading fits the last
    // search.
    m_model->setColumns({{PlotSearch::column(option), PlotSearch::title(option), 40, {}}});
    updateFindNext();
    return found;
}

bool TSeekObject::findNext()
{
    return m_search->findNext();
}

void TSeekObject::updateFindNext()
{
    // What counts is whether the search is open, not whether the last step found something.
    m_findNext->setEnabled(m_search->isOpen());
}

bool TSeekObject::eventFilter(QObject *watched, QEvent *event)
{
    // Entering a box selects its option.
    if (event->type() == QEvent::FocusIn)
        for (int i = 0; i < m_boxes.size(); ++i)
            if (watched == m_boxes.at(i))
                select(i);
    return QDialog::eventFilter(watched, event);
}

void TSeekObject::changeEvent(QEvent *event)
{
    // The list can run or continue a search without this window, so the button is brought up to
    // date each time the window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateFindNext();
    QDialog::changeEvent(event);
}

// ---- the plot window ---------------------------------------------------------------------

TNewScoreObj::TNewScoreObj(Session &session, ScoreEditing &editing, QWidget *parent)
    : QDialog(parent), m_session(session), m_editing(editing)
{
    setObjectName(QStringLiteral("TNewScoreObj"));
    setWindowTitle(ScoreTexts::PlotCaptionEdit);
    setModal(true);
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));

    auto *layout = new QVBoxLayout(this);
    for (const char *field : {"Created", "Edited"}) {
        auto *text = new QLabel(this);
        text->setObjectName(str(field));
        m_header.insert(str(field), text);
    }
    layout->addLayout(DocumentEditorParts::stampRow(this, m_header.value(QStringLiteral("Created")),
                                                    m_header.value(QStringLiteral("Edited"))));

    auto *form = new QFormLayout;
    m_plotBox = new QLineEdit(this);
    m_plotBox->setObjectName(QStringLiteral("PlotBox"));
    m_plotBox->setReadOnly(true);
    // The box shows the address of the chosen plot and is not bound to a field, so fill() leaves
    // it alone and exec(), pickPlot() and save() have to set it.
    m_plotBox->setFocusPolicy(Qt::ClickFocus);
    m_pick = new QPushButton(tr("Вибір земельної ділянки"), this);
    m_pick->setObjectName(QStringLiteral("PickButton"));
    m_pick->setAutoDefault(false);
    auto *plotRow = new QHBoxLayout;
    plotRow->addWidget(m_plotBox, 1);
    plotRow->addWidget(m_pick);
    form->addRow(tr("Земельна ділянка"), plotRow);

    // Makes a box, names it after its field and binds it for loading and storing. A maxLength of 0
    // sets no limit on the text, and 0 chars gives a wide box that can grow. The cadastral number,
    // with 30 and 26, takes up to 30 characters in a box about 26 digits wide.
    const auto input = [this, charWidth](const char *field, Kind kind, int maxLength, int chars) {
        auto *edit = new QLineEdit(this);
        edit->setObjectName(str(field));
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        if (chars > 0)
            edit->setMaximumWidth(charWidth * chars + 12);
        else
            edit->setMinimumWidth(charWidth * 50);
        m_inputs.insert(str(field), edit);
        m_binder.bind(edit, str(field), kind);
        return edit;
    };
    form->addRow(tr("Власник (користувач)"), input("NameUser", Kind::Text, 250, 0));
    form->addRow(tr("Адреса земельної ділянки"), input("Address", Kind::Text, 250, 0));
    form->addRow(tr("Кадастровий номер"), input("IKN", Kind::Text, 30, 26));
    auto *owner = new QWidget(this);
    auto *ownerRow = new QHBoxLayout(owner);
    ownerRow->setContentsMargins(0, 0, 0, 0);
    m_owner = new QButtonGroup(owner);
    for (const auto &choice : {QPair<const char *, int>{QT_TRANSLATE_NOOP("EdScoreObj", "фізична"), 1}, QPair<const char *, int>{QT_TRANSLATE_NOOP("EdScoreObj", "юридична"), 3}}) {
        auto *radio = new QRadioButton(str(choice.first), owner);
        // The ids 1 and 3 are the values stored in ID_TypeUser; fill() compares with them and
        // commit() writes them.
        m_owner->addButton(radio, choice.second);
        ownerRow->addWidget(radio);
    }
    ownerRow->addStretch();
    form->addRow(tr("Особа"), owner);
    form->addRow(tr("Кількість точок"), input("PointsCount", Kind::Integer, 0, 8));
    form->addRow(tr("Площа земельної діляки"), input("Area", Kind::Decimal, 0, 14));
    form->addRow(tr("Сума"), input("Summ", Kind::Money, 0, 14));
    form->addRow(tr("Підстава виникнення права"), input("Document", Kind::Text, 250, 0));
    layout->addLayout(form);

    m_save = new QPushButton(Text::Save, this);
    m_cancel = new QPushButton(Text::CancelButton, this);
    for (QPushButton *b : {m_save, m_cancel})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons);
    connect(m_save, &QPushButton::clicked, this, &TNewScoreObj::save);
    connect(m_cancel, &QPushButton::clicked, this, &TNewScoreObj::cancel);
    connect(m_pick, &QPushButton::clicked, this, &TNewScoreObj::pickPlot);
}

void TNewScoreObj::showError(const DbError &error)
{
    Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::databaseError(error));
}

TListObjUser &TNewScoreObj::plotList()
{
    // Made at the first pick and reused, so the order and the code entered in it are kept from one
    // pick to the next.
    if (!m_list)
        m_list = new TListObjUser(m_session, this);
    return *m_list;
}

int TNewScoreObj::exec()
{
    // Left over from an earlier save, the flag would keep done() from dropping a cancelled plot.
    m_saved = false;
    if (m_mode == Mode::New) {
        setWindowTitle(ScoreTexts::PlotCaptionNew);
        try {
            // The defaults go into the row before fill(), which shows them. A failure is reported
            // and the window still opens.
            m_editing.DefaultPlot();
        } catch (const DbError &error) {
            showError(error);
        }
    } else if (m_mode == Mode::Edit) {
        setWindowTitle(ScoreTexts::PlotCaptionEdit);
    }
    fill();
    try {
        m_plotBox->setText(m_editing.objectAddress(m_editing.plots()->value(QStringLiteral("ID_Object"))));
        // Puts the cursor at the front, so that a long address shows its beginning.
        m_plotBox->setCursorPosition(0);
    } catch (const DbError &) {
        // The address is there for show, so an error just leaves the box empty, without a message.
        m_plotBox->clear();
    }
    m_inputs.value(QStringLiteral("NameUser"))->setFocus();
    return QDialog::exec();
}

void TNewScoreObj::fill()
{
    DataView *plots = m_editing.plots();
    m_binder.load(*plots);
    m_header.value(QStringLiteral("Created"))
        ->setText(FieldBinder::shown(plots->value(QStringLiteral("Created")), Kind::DateTime));
    m_header.value(QStringLiteral("Edited"))->setText(FieldBinder::shown(plots->value(QStringLiteral("Edited")), Kind::DateTime));
    // An owner kind neither option shows (4) leaves both unselected.
    const QVariant kind = plots->value(QStringLiteral("ID_TypeUser"));
    // The checked button of an exclusive group cannot be unchecked, so exclusiveness is off while
    // the row's value is applied. Otherwise the option of the plot shown before could stay
    // selected.
    m_owner->setExclusive(false);
    for (QAbstractButton *b : m_owner->buttons())
        b->setChecked(!kind.isNull() && m_owner->id(b) == kind.toInt());
    m_owner->setExclusive(true);
}

bool TNewScoreObj::commit()
{
    DataView *plots = m_editing.plots();
    // In the Browse state no row is being edited and there is nothing to write into; save() and
    // pickPlot() then stop.
    if (plots->state() == State::Browse)
        return false;
    if (!m_binder.store(*plots, [plots](const QString &f, const QVariant &v) { plots->setValue(f, v); }, this))
        return false;
    // With neither option selected the row keeps its value, for instance 4. A null reads as 0,
    // which differs from both 1 and 3, so a first choice is written.
    if (m_owner->checkedId() >= 0 && plots->value(QStringLiteral("ID_TypeUser")).toInt() != m_owner->checkedId())
        plots->setValue(QStringLiteral("ID_TypeUser"), m_owner->checkedId());
    return true;
}

bool TNewScoreObj::save()
{
    try {
        // The boxes go into the row first, because the checks below are made on the row.
        if (!commit())
            return false;
        // Stays true when there is no duplicate, so that just a refused question stops the save.
        bool yes = true;
        if (const auto other = m_editing.duplicatePlot()) {
            const QString ikn = m_editing.plots()->value(QStringLiteral("IKN")).toString().trimmed();
            yes = Prompter::current().message(this, Prompter::Kind::Question, ScoreEditing::duplicateQuestion(ikn, *other));
        }
        // Missing fields are reported even when the question was answered with no, since this
        // check comes before the answer is used.
        if (!m_editing.plotComplete()) {
            Prompter::current().message(this, Prompter::Kind::Error, ScoreTexts::PlotMissing);
            return false;
        }
        if (!yes)
            return false;
        m_editing.savePlot();
        if (m_mode == Mode::New) {
            // Plot after plot: the next one begins at once.
            m_editing.beginPlot();
            m_editing.DefaultPlot();
            fill();
            // fill() does not touch this box, which would go on showing the address of the plot
            // just stored.
            m_plotBox->clear();
            m_inputs.value(QStringLiteral("NameUser"))->setFocus();
            return false;
        }
    } catch (const DbError &error) {
        showError(error);
        return false;
    }
    // Both must be set before accept(), which runs done(); with the flag unset the mode word would
    // turn into "Cancel".
    m_saved = true;
    m_mode = Mode::Ok;
    accept();
    return true;
}

void TNewScoreObj::cancel()
{
    // done() drops the pending row, as it does for the other ways of closing.
    reject();
}

void TNewScoreObj::pickPlot()
{
    // What is typed so far stays with the plot.
    if (!commit())
        return;
    TListObjUser &list = plotList();
    list.setModeWord(Mode::Select);
    list.exec();
    // The list sets its choice on a cancelled close too, so both the mode word and the object are
    // looked at.
    if (list.modeWord() != Mode::Ok || list.choice().object.isNull())
        return;
    try {
        m_editing.takePlot(list.choice());
        m_plotBox->setText(list.choice().address.toString());
        m_plotBox->setCursorPosition(0);
    } catch (const DbError &error) {
        showError(error);
    }
    // Runs after an error as well, so the boxes show what the row holds.
    fill();
}

void TNewScoreObj::done(int result)
{
    if (!m_saved) {
        DataView *plots = m_editing.plots();
        // Just a row still being edited is cancelled; one already stored is in the Browse state.
        if (plots->isOpen() && plots->state() != State::Browse) {
            try {
                plots->cancel();
            } catch (const DbError &) {
            }
        }
        m_mode = Mode::Cancel;
    }
    QDialog::done(result);
}
