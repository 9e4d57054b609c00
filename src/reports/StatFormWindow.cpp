/*
 * Runs a modal window over two data views, the reports on the left and the rows on the right, with
 * everything specific to one form taken from m_shape. Menus, keys, tool buttons and double clicks
 * lead to the same few methods, which check for a current report and then open an edit window,
 * delete a record or start the calculation. Edit windows are told what to do through a mode word.
 * The views are opened in exec(), so the window has data to show only when started that way.
 * Database failures are caught here as DbError and mostly turned into messages.
 */
#include "reports/StatFormWindow.h"

#include "app/FGreed.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "documents/SeekScore.h"
#include "reference/EditWindow.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Reference;
using namespace StatForms;

namespace {

// The text doubles as the object name. A command with a key is also added to the owner, because
// the key would otherwise belong only to the pop-up menu; its context covers the owner and its
// child widgets, so it works while a grid has the focus. Without a key the action lives in its
// menu alone.
QAction *command(QWidget *owner, const QString &text, const QKeySequence &key = QKeySequence())
{
    auto *a = new QAction(text, owner);
    a->setObjectName(text);
    if (!key.isEmpty()) {
        a->setShortcut(key);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        owner->addAction(a);
    }
    return a;
}

// Cell editing is off because changes go through the edit windows. The custom menu policy is what
// makes a grid emit customContextMenuRequested, on which both pop-up menus depend.
void setUpGrid(QTableView *grid)
{
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    grid->setAlternatingRowColors(true);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->setFixedWidth(14);
    grid->horizontalHeader()->setStretchLastSection(true);
}

// Widths are given in characters and measured by the digit 0: a width of 10 with a digit 7 pixels
// wide gives 10 * 7 + 12 = 82 pixels. A width of 0 or less leaves the grid's default. The model
// must already be set, since the header has no sections to size before that.
void setWidths(QTableView *grid, const QList<DataViewModel::Column> &columns)
{
    const int charWidth = grid->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).width > 0)
            grid->setColumnWidth(i, columns.at(i).width * charWidth + 12);
}

// The period the user chooses in the month dialog.
std::optional<Period> monthDialog(QWidget *parent, const Period &preset)
{
    // The dates are read back only after ask() reports success; a cancelled dialog gives nullopt,
    // which calculate() takes as a reason to stop.
    TSelectDate &dialog = TSelectDate::instance(parent);
    if (!dialog.ask(preset.first, preset.last))
        return std::nullopt;
    return Period{dialog.fromDate(), dialog.toDate()};
}

} // namespace

StatFormWindow::StatFormWindow(Session &session, StatFormDefinition shape, QWidget *parent)
    : QDialog(parent),
      m_session(session),
      m_shape(std::move(shape)),
      m_reports(session.view(m_shape.reportsView)),
      m_rows(session.view(m_shape.rowsView)),
      m_reportModel(new DataViewModel(m_reports, this)),
      m_rowModel(new DataViewModel(m_rows, this)),
      m_reportGrid(new QTableView(this)),
      m_rowGrid(new QTableView(this)),
      m_toolBar(new QToolBar(this)),
      m_reportMenu(new QMenu(this)),
      m_rowMenu(new QMenu(this)),
      m_mainColumn(new QVBoxLayout),
      m_chooser(monthDialog)
{
    setObjectName(m_shape.className);
    setWindowTitle(m_shape.caption);
    setModal(true);
    setSizeGripEnabled(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // The reports: their dates, newest first.
    m_reportModel->setColumns({{QStringLiteral("DateReport"), tr("Дата"), 10, Qt::AlignCenter}});
    m_reportGrid->setObjectName(QStringLiteral("Reports"));
    m_reportGrid->setModel(m_reportModel);
    // Must follow setModel(), which installs a fresh selection model of its own and would replace
    // this one. The grid then shares the selection of the data model.
    m_reportGrid->setSelectionModel(m_reportModel->selectionModel());
    setUpGrid(m_reportGrid);
    // Wide enough for one date, plus 60 pixels, of which the vertical header takes 14; the
    // remaining window width goes to the rows.
    m_reportGrid->setMaximumWidth(m_reportGrid->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 60);

    m_rowModel->setColumns(m_shape.rowColumns);
    m_rowGrid->setObjectName(QStringLiteral("Rows"));
    m_rowGrid->setModel(m_rowModel);
    m_rowGrid->setSelectionModel(m_rowModel->selectionModel());
    setUpGrid(m_rowGrid);
    setWidths(m_rowGrid, m_shape.rowColumns);

    // The commands of the reports (their pop-up menu) and of the rows.
    QAction *reportNew = command(this, Text::Create);
    QAction *reportChange = command(this, Text::Change);
    QAction *reportDelete = command(this, Text::Delete);
    connect(reportNew, &QAction::triggered, this, &StatFormWindow::newReport);
    connect(reportChange, &QAction::triggered, this, &StatFormWindow::editReport);
    connect(reportDelete, &QAction::triggered, this, &StatFormWindow::deleteReport);
    m_reportMenu->addActions({reportNew, reportChange, reportDelete});
    QAction *rowNew = command(this, Text::Create, QKeySequence(Qt::CTRL | Qt::Key_N));
    QAction *rowChange = command(this, Text::Change, QKeySequence(Qt::CTRL | Qt::Key_E));
    QAction *rowDelete = command(this, Text::Delete, QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(rowNew, &QAction::triggered, this, &StatFormWindow::newRow);
    connect(rowChange, &QAction::triggered, this, &StatFormWindow::editRow);
    connect(rowDelete, &QAction::triggered, this, &StatFormWindow::deleteRow);
    m_rowMenu->addActions({rowNew, rowChange, rowDelete});
    // The point arrives in viewport coordinates, so it is the viewport, not the grid, that maps it
    // to the screen; the headers would otherwise shift the menu.
    connect(m_reportGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_reportMenu->popup(m_reportGrid->viewport()->mapToGlobal(at)); });
    connect(m_rowGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { m_rowMenu->popup(m_rowGrid->viewport()->mapToGlobal(at)); });
    // A double click anywhere on the rows, also where a report has none.
    m_rowGrid->viewport()->installEventFilter(this);

    // The tool bar: "Видалити", the navigator, "Створити", "Розрахунок
    // звіту", then the print commands of the form.
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The hint becomes the object name, so a button showing only a symbol can still be found by
    // its word: tool(Text::Delete) finds "✕".
    const auto tool = [this](const QString &text, const QString &hint, std::function<void()> run) {
        QAction *a = m_toolBar->addAction(text);
        a->setToolTip(hint);
        a->setObjectName(hint);
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        m_tools << a;
        return a;
    };
    tool(QStringLiteral("✕"), Text::Delete, [this] { deleteRow(); });
    m_toolBar->addSeparator();
    // Wraps a step on the rows so that a DbError ends here and does not escape through Qt's event
    // loop. A failed step that leaves the view in an edit or insert state is cancelled, which
    // drops the pending change; in Browse there is nothing to cancel.
    const auto guarded = [this](auto step) {
        return [this, step] {
            try {
                step(m_rows);
            } catch (const DbError &) {
                showError(StatFormTexts::RowFailed);
                if (m_rows->state() != DataView::State::Browse)
                    m_rows->cancel();
            }
        };
    };
    tool(QStringLiteral("|◀"), Text::First, guarded([](DataView *v) { v->first(); }));
    tool(QStringLiteral("◀"), Text::Prior, guarded([](DataView *v) { v->prior(); }));
    tool(QStringLiteral("▶"), Text::Next, guarded([](DataView *v) { v->next(); }));
    tool(QStringLiteral("▶|"), Text::Last, guarded([](DataView *v) { v->last(); }));
    QAction *post = tool(QStringLiteral("✓"), tr("Зберегти зміни"), guarded([](DataView *v) {
        if (v->state() != DataView::State::Browse)
            v->post();
    }));
    QAction *cancel = tool(QStringLiteral("↶"), tr("Відмінити зміни"), [this] {
        if (m_rows->state() != DataView::State::Browse)
            m_rows->cancel();
    });
    const auto editing = [this, post, cancel] {
        const bool on = m_rows->state() == DataView::State::Edit || m_rows->state() == DataView::State::Insert;
        post->setEnabled(on);
        cancel->setEnabled(on);
    };
    // The two buttons follow the state of the view, whoever changes it. The direct call afterwards
    // sets them for the present state, for which no signal has come.
    connect(m_rows, &DataView::stateChanged, this, editing);
    editing();
    m_toolBar->addSeparator();
    tool(Text::Create, Text::Create, [this] { newRow(); });
    m_toolBar->addSeparator();
    tool(StatFormTexts::Calculate, StatFormTexts::Calculate, [this] { calculate(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(m_toolBar);
    auto *body = new QHBoxLayout;
    body->addWidget(m_reportGrid);
    m_mainColumn->addWidget(m_rowGrid, 1);
    body->addLayout(m_mainColumn, 1);
    layout->addLayout(body, 1);
    resize(1100, 600);
}

StatFormWindow::~StatFormWindow() = default;

// Appends a button after those of the constructor. Its text is also its object name; if that
// repeats an earlier name, tool() keeps returning the earlier button.
QAction *StatFormWindow::addTool(const QString &text, std::function<void()> run)
{
    QAction *a = m_toolBar->addAction(text);
    a->setToolTip(text);
    a->setObjectName(text);
    connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    m_tools << a;
    return a;
}

// Matches the object name or the visible text and returns the first hit in order of creation, or
// null when nothing matches.
QAction *StatFormWindow::tool(const QString &text) const
{
    for (QAction *a : m_tools)
        if (a->objectName() == text || a->text() == text)
            return a;
    return nullptr;
}

// Created on first use and kept, so later calls reuse the same window; the caller has to set the
// mode word before each exec().
EditWindow *StatFormWindow::reportEditor()
{
    if (!m_reportEditor)
        m_reportEditor = new EditWindow(m_session, m_shape.reportEditor, this);
    return m_reportEditor;
}

// Builds a new window on every call; rowEditor() calls it once and keeps the result.
EditWindow *StatFormWindow::makeRowEditor()
{
    return new EditWindow(m_session, m_shape.rowEditor, this);
}

EditWindow *StatFormWindow::rowEditor()
{
    if (!m_rowEditor)
        m_rowEditor = makeRowEditor();
    return m_rowEditor;
}

// One window serves all calculations: calculate() shows and hides it, and its visibility doubles
// as the cancel flag.
TGreed *StatFormWindow::progressWindow()
{
    if (!m_greed)
        m_greed = new TGreed(this);
    return m_greed;
}

void StatFormWindow::showError(const QString &text)
{
    Prompter::current().message(this, Prompter::Kind::Error, text);
}

// The precondition of the report and row commands: an open view with a current record. A negative
// row means there is none.
bool StatFormWindow::hasReport() const
{
    return m_reports && m_reports->isOpen() && m_reports->currentRow() >= 0;
}

// Mouse events of a grid reach its viewport, hence the comparison with it. Returning true keeps
// the grid from handling the double click as well.
bool StatFormWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_rowGrid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        doubleClickRows();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int StatFormWindow::exec()
{
    // A view that is closed is opened, one in Browse is reread, and one in the middle of an edit
    // is left alone so that the pending change survives. On failure the dialog is not shown and
    // the result is Rejected.
    try {
        // What other workstations changed meanwhile shows.
        for (DataView *v : {m_reports, m_rows})
            if (v && !v->isOpen())
                v->open();
            else if (v && v->state() == DataView::State::Browse)
                v->refresh();
    } catch (const DbError &) {
        showError(tr("Сервер бази даних не відкрив звіти цієї форми."));
        return Rejected;
    }
    m_rowGrid->setFocus();
    // The zero timer fires only once the event loop of QDialog::exec() runs, so the editor for the
    // first report opens over this window instead of before it.
    if (m_reports->isEmpty())
        QTimer::singleShot(0, this, &StatFormWindow::newReport);
    return QDialog::exec();
}

// Lets DbError through; both callers catch it themselves.
void StatFormWindow::refreshRows()
{
    if (m_rows->isOpen())
        m_rows->refresh();
    else
        m_rows->open();
}

void StatFormWindow::newReport()
{
    EditWindow *editor = reportEditor();
    editor->setModeWord(Mode::New);
    editor->exec();
    // The mode word is also the answer: it was New before exec() and must be Ok now. Anything else
    // means no report to fill.
    if (editor->modeWord() != Mode::Ok || !hasReport())
        return;
    // The key comes from the current record, so the editor has to leave the new report current. A
    // failed fill is reported, but the report stays and the rows are still reread.
    try {
        m_shape.fillNewReport(m_session.connection().server(), m_session.connection().engine(),
                             m_reports->value(m_reports->keyField()));
    } catch (const DbError &) {
        showError(StatFormTexts::FillFailed);
    }
    try {
        refreshRows();
    } catch (const DbError &) {
    }
}

void StatFormWindow::editReport()
{
    if (!hasReport())
        return;
    EditWindow *editor = reportEditor();
    editor->setModeWord(Mode::Edit);
    editor->exec();
}

void StatFormWindow::deleteReport()
{
    if (!hasReport())
        return;
    // The name is read before the question, while the record is still current; a refusal leaves
    // everything untouched.
    const QString name = m_reports->value(QStringLiteral("Name")).toString();
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation,
                                     StatFormTexts::DeleteQuestion + name + QStringLiteral(" ?")))
        return;
    try {
        m_reports->remove();
    } catch (const DbError &) {
        showError(StatFormTexts::DeleteFailed);
    }
}

void StatFormWindow::newRow()
{
    if (!hasReport())
        return;
    EditWindow *editor = rowEditor();
    editor->setModeWord(Mode::New);
    editor->exec();
}

void StatFormWindow::editRow()
{
    if (!hasReport() || m_rows->currentRow() < 0)
        return;
    EditWindow *editor = rowEditor();
    editor->setModeWord(Mode::Edit);
    editor->exec();
}

void StatFormWindow::deleteRow()
{
    if (!hasReport() || m_rows->currentRow() < 0)
        return;
    const QString name = m_rows->value(m_shape.rowNameField).toString();
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation,
                                     StatFormTexts::DeleteQuestion + name + QStringLiteral(" ?")))
        return;
    try {
        m_rows->remove();
    } catch (const DbError &) {
        showError(StatFormTexts::DeleteFailed);
    }
}

// With no rows a double click starts a new one, otherwise it edits the current one; editRow()
// still checks that there is a current row.
void StatFormWindow::doubleClickRows()
{
    if (!hasReport())
        return;
    if (m_rows->isEmpty())
        newRow();
    else
        editRow();
}

// Asks for a period, runs the calculation of the form with a progress window, then rereads the
// rows whether it finished, was cancelled or failed. The message comes last, over the refreshed
// rows.
void StatFormWindow::calculate()
{
    if (!hasReport() || m_busy)
        return;
    const QVariant date = m_reports->value(QStringLiteral("DateReport"));
    // The dialog is preset to the month of the report's date, or to the current month if the
    // report has no date.
    const QDate day = date.isNull() ? QDate::currentDate() : date.toDate();
    const std::optional<Period> period = m_chooser(this, Period::monthOf(day));
    if (!period || !period->isValid())
        return;
    const QVariant report = m_reports->value(m_reports->keyField());
    // Set because progress handles events during the calculation, so a second click on the button
    // could enter here again. The earlier returns come before it and need no reset.
    m_busy = true;
    TGreed *greed = progressWindow();
    greed->show();
    // Returns false to ask the calculation to stop. For 30 of 120 it sets the maximum to 120 and
    // the position to 30, then lets events run; that is when the user can close the window, so
    // visibility is checked again afterwards.
    const auto progress = [greed](int done, int total) {
        if (!greed->isVisible())
            return false;
        greed->setMaximum(total);
        greed->setPosition(done);
        QApplication::processEvents();
        return greed->isVisible();
    };
    Outcome outcome = Outcome::Done;
    QString failure;
    try {
        // A pending row is posted first so the calculation finds it in the database. If posting
        // fails, the calculation is skipped and the failure is reported as its own.
        if (m_rows->state() != DataView::State::Browse)
            m_rows->post();
        outcome = m_shape.calculate(m_session.connection().server(), m_session.connection().engine(), report, *period,
                                   progress);
    } catch (const DbError &) {
        failure = StatFormTexts::Failed;
    }
    greed->hide();
    m_busy = false;
    try {
        refreshRows();
    } catch (const DbError &) {
    }
    // The failure text is tested first because outcome still holds Done after an exception. A
    // completed run shows no message.
    if (!failure.isEmpty())
        showError(failure);
    else if (outcome == Outcome::Cancelled)
        Prompter::current().message(this, Prompter::Kind::Information, StatFormTexts::Cancelled);
}
