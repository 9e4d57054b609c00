/*
 * Turns a form of checked criteria into a query, shows the matching rows in a grid, and can make a
 * found invoice current in the main window's list; it also runs the plot export and the tax
 * register. Pressing the find button opens the result list, which reads the form back through
 * criteria() on each search and opens the session's QbSelect view with the statement built from
 * it. The tax register fills that same QbSelect, so its rows and those of a search replace one
 * another. Failed queries are caught here and reported in message boxes.
 */
#include "documents/SelectionWindows.h"

#include "documents/DateEdit.h"

#include "app/FGreed.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "documents/SeekScore.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"
#include "base/DaxFunctions.h"
#include "documents/TaxRegister.h"
#include "documents/TemplatePreview.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString kHelpTopic = QStringLiteral("Select");
// Each caption is both the visible label and the lookup key: check() compares it with the check
// box text, and m_ranges is hashed by it. Captions must therefore stay distinct, and the same
// constant must be used to build a row and to read it.
const TranslatedText kCustomer{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Замовник")};
const TranslatedText kScoreDate{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Дата рахунку")};
const TranslatedText kAgreementDate{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Дата угоди")};
const TranslatedText kAktDate{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Дата акту")};
const TranslatedText kPaymentDate{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Дата оплати")};
const TranslatedText kTerminDate{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Дата здачі робіт")};
const TranslatedText kSum{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Сума рахунку")};
const TranslatedText kIkn{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Кадастровый номер")};
const TranslatedText kUser{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Суб'ект права")};
const TranslatedText kAddress{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Адреса")};
const TranslatedText kArea{"SelectionWindows", QT_TRANSLATE_NOOP("SelectionWindows", "Площа, кв.м.")};

// Swaps the list without losing what the user has typed. Replacing the strings resets the model,
// which can change the current item and the edit text, so the text is saved first. Clearing the
// index empties the edit line, which is why the text is put back last.
void setChoices(QComboBox *box, const QStringList &choices)
{
    const QString typed = box->currentText();
    static_cast<QStringListModel *>(box->model())->setStringList(choices);
    box->setCurrentIndex(-1);
    box->setEditText(typed);
}

// A drop-down whose long list is read when it is first wanted in an
// opening of the dialog (its list shown, or the cursor put into it), not
// each time the dialog opens.
class ChoiceBox : public QComboBox {
public:
    // Supplies the choices; while it is empty, ensure() does nothing.
    std::function<QStringList()> load;
    // True while the list must be read before its next use. exec() and fillChoices() set it again,
    // ensure() clears it.
    bool stale = true;

    void ensure()
    {
        if (!stale || !load)
            return;
        // Cleared before the read, not after it. If the read fails, the message box takes the
        // focus and gives it back on closing, and that focus event calls ensure() again; with the
        // flag still set, the error would come up over and over. A failed list is thus not retried
        // until the flag is next set.
        stale = false;
        try {
            setChoices(this, load());
        } catch (const DbError &) {
            // The field is named by the "caption" property that choiceBox() stores on the widget.
            Prompter::current().message(this, Messages::Kind::Error,
                                        QCoreApplication::translate("SelectionWindows", "Не вдалося прочитати перелік для поля \"%1\".")
                                            .arg(property("caption").toString()));
        }
    }
    void showPopup() override
    {
        // The choices must be in the model before the base class lays out the popup, or the first
        // opening would show the old list.
        ensure();
        QComboBox::showPopup();
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        // Covers typing without opening the list, since completion also draws on the choices.
        ensure();
        QComboBox::focusInEvent(event);
    }
};

// Makes an editable drop-down that stays empty until `load` is first called. The box has no parent
// here; adding it to a layout gives it one. Callers may cast the result to ChoiceBox, as exec()
// and fillChoices() do.
QComboBox *choiceBox(const char *name, const QString &caption, std::function<QStringList()> load)
{
    auto *box = new ChoiceBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setProperty("caption", caption);
    box->load = std::move(load);
    box->setEditable(true);
    // Pressing Enter on typed text must not add it to the choices, which mirror the database.
    box->setInsertPolicy(QComboBox::NoInsert);
    // the lists are long: no measuring of every item, no per-item layout
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // With the size policy above, this character count sets the width in place of the longest
    // item.
    box->setMinimumContentsLength(30);
    if (auto *list = qobject_cast<QListView *>(box->view()))
        list->setUniformItemSizes(true);
    // setChoices() casts the model to QStringListModel without a check, so no other model type may
    // be set here.
    box->setModel(new QStringListModel(box));
    return box;
}

DateEdit *dateEdit(const QDate &date)
{
    return new DateEdit(date);
}

// Accepts a date however the column delivers it. Text is cut to its first ten characters, so
// "2024-03-15 10:20:00" is read as "2024-03-15". A null or unreadable value gives an invalid date,
// which the caller must test for.
QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

void showError(QWidget *parent, const QString &text)
{
    Prompter::current().message(parent, Messages::Kind::Error, text);
}

} // namespace

// ---- the criteria dialog ------------------------------------------------------------

TSelectRecords::TSelectRecords(Session &session, QWidget *parent) : QDialog(parent), m_session(session)
{
    setObjectName(QStringLiteral("SelectRecords"));
    setWindowTitle(tr("Параметри вибору записів "));
    setModal(true);

    m_tabs = new QTabWidget;
    auto *invoices = new QWidget;
    m_tabs->addTab(invoices, tr("Рахунки та угоди"));
    m_tabs->addTab(new QWidget, tr("Платіжні доручення"));
    m_tabs->addTab(new QWidget, tr("Податкові накладні"));

    // Grid columns: 0 check box, 1 lower bound, 2 the word between, 3 upper bound, 4 the "..."
    // button. Single inputs span columns 1 to 3. `row` moves on with the last widget of each row,
    // so the order of these blocks is the order on screen.
    auto *grid = new QGridLayout(invoices);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    int row = 0;
    const auto dots = [](const char *name, const QString &hint) {
        auto *b = new QPushButton(QStringLiteral("..."));
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        b->setFixedWidth(30);
        return b;
    };

    // Wraps a RecordSelection reader for a ChoiceBox. The inner lambda holds copies of `this` and
    // the function pointer because it runs long after the constructor has returned, and it asks
    // the session for the connection at each read.
    const auto reader = [this](QStringList (*read)(const Server &, const QSqlDatabase &)) {
        return [this, read] {
            const SqlHelpers sql = m_session.sql();
            return read(sql.server(), sql.database());
        };
    };
    m_customer = choiceBox("Customer", kCustomer, reader(&RecordSelection::customers));
    m_firmButton = dots("FirmButton", tr("Список юридичних осіб"));
    grid->addWidget(addCheck(kCustomer), row, 0);
    grid->addWidget(m_customer, row, 1, 1, 3);
    grid->addWidget(m_firmButton, row++, 4);

    // the dates start with this year
    const QDate today = QDate::currentDate();
    // For a dialog built on 15 May 2024 the ranges start as 1 January 2024 to 15 May 2024. They
    // are set once, at construction, and keep the user's changes between openings.
    const QDate yearStart(today.year(), 1, 1);
    for (const QString &caption : {kScoreDate, kAgreementDate, kAktDate, kPaymentDate, kTerminDate}) {
        DateEdit *from = dateEdit(yearStart);
        DateEdit *to = dateEdit(today);
        grid->addWidget(addCheck(caption), row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(new QLabel(tr("по")), row, 2);
        grid->addWidget(to, row++, 3);
        // Both halves of a date row must be DateEdit, because criteria() casts them without a
        // check.
        m_ranges.insert(caption, {from, to});
    }
    // Adds a from/to row of plain text inputs; criteria() casts these to QLineEdit. It captures
    // `row` by reference, so it is usable only inside this constructor.
    const auto numberRow = [&](const QString &caption) {
        auto *from = new QLineEdit;
        auto *to = new QLineEdit;
        grid->addWidget(addCheck(caption), row, 0);
        grid->addWidget(from, row, 1);
        grid->addWidget(new QLabel(tr("по")), row, 2);
        grid->addWidget(to, row++, 3);
        m_ranges.insert(caption, {from, to});
    };
    numberRow(kSum);

    m_ikn = new QLineEdit;
    m_ikn->setObjectName(QStringLiteral("IKN"));
    m_iknButton = dots("IknButton", tr("Кадастровий номер"));
    grid->addWidget(addCheck(kIkn), row, 0);
    grid->addWidget(m_ikn, row, 1, 1, 3);
    grid->addWidget(m_iknButton, row++, 4);

    m_user = choiceBox("NameUser", kUser, reader(&RecordSelection::landUsers));
    grid->addWidget(addCheck(kUser), row, 0);
    grid->addWidget(m_user, row++, 1, 1, 3);
    m_address = choiceBox("Address", kAddress, reader(&RecordSelection::addresses));
    grid->addWidget(addCheck(kAddress), row, 0);
    grid->addWidget(m_address, row++, 1, 1, 3);
    numberRow(kArea);
    // The empty row after the last criterion takes the spare height and keeps the inputs together
    // at the top.
    grid->setRowStretch(row, 1);

    m_find = new QPushButton(tr("&Знайти"));
    m_new = new QPushButton(tr("Новий"));
    m_cancel = new QPushButton(tr("&Відмінити"));
    // Enter in an input starts the search.
    m_find->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_find);
    buttons->addWidget(m_new);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);

    connect(m_find, &QPushButton::clicked, this, &TSelectRecords::find);
    connect(m_new, &QPushButton::clicked, this, &TSelectRecords::clearAll);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_firmButton, &QPushButton::clicked, this, &TSelectRecords::pickFirm);
    connect(m_iknButton, &QPushButton::clicked, this, &TSelectRecords::pickIkn);
    // Comes after the layout is filled, since the height is taken from its size hint.
    resize(620, sizeHint().height());
}

TSelectRecords::~TSelectRecords() = default;

// No separate pointer is kept: the dialog is found again among the direct children of the main
// window, which works because the constructor makes the main window its parent. The main window
// also owns and deletes it.
TSelectRecords &TSelectRecords::of(Session &session, QWidget *mainWindow)
{
    auto *found = mainWindow ? mainWindow->findChild<TSelectRecords *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    return found ? *found : *new TSelectRecords(session, mainWindow);
}

// Registers the box in m_checks, through which check() and clearAll() reach it. A criterion whose
// box is made any other way would be missed by both.
QCheckBox *TSelectRecords::addCheck(const QString &caption)
{
    auto *box = new QCheckBox(caption);
    m_checks << box;
    return box;
}

// Returns null for an unknown caption. criteria() and pickFirm() use the result directly, so each
// caption they pass needs a row added in the constructor.
QCheckBox *TSelectRecords::check(const QString &caption) const
{
    for (QCheckBox *box : m_checks)
        if (box->text() == caption)
            return box;
    return nullptr;
}

// A caption without a range row, such as the customer's, gives a pair of null pointers.
QPair<QWidget *, QWidget *> TSelectRecords::range(const QString &caption) const
{
    return m_ranges.value(caption);
}

// Only marks the lists as out of date, so opening the dialog runs no query; ChoiceBox::ensure()
// reads each one when it is needed.
int TSelectRecords::exec()
{
    // the lists are read afresh in each opening, when first wanted
    for (QComboBox *box : {m_customer, m_user, m_address})
        static_cast<ChoiceBox *>(box)->stale = true;
    return QDialog::exec();
}

void TSelectRecords::fillChoices()
{
    for (QComboBox *box : {m_customer, m_user, m_address}) {
        // Setting the flag forces a read even when the list was already loaded in this opening.
        static_cast<ChoiceBox *>(box)->stale = true;
        static_cast<ChoiceBox *>(box)->ensure();
    }
}

// Copies every input, whether its box is checked or not; the "On" flags and the flag inside each
// DateRange tell which ones count. Sums and areas are passed on as typed text, so a malformed
// number shows up later, as the ConversionError that TListSelect::search() catches.
RecordSelection::Criteria TSelectRecords::criteria() const
{
    RecordSelection::Criteria c;
    const auto on = [this](const QString &caption) { return check(caption)->isChecked(); };
    const auto dates = [&](const QString &caption) {
        const auto pair = m_ranges.value(caption);
        return RecordSelection::DateRange{on(caption), static_cast<DateEdit *>(pair.first)->date(),
                                          static_cast<DateEdit *>(pair.second)->date()};
    };
    const auto texts = [&](const QString &caption) {
        const auto pair = m_ranges.value(caption);
        return qMakePair(static_cast<QLineEdit *>(pair.first)->text(), static_cast<QLineEdit *>(pair.second)->text());
    };
    c.customerOn = on(kCustomer);
    c.customer = m_customer->currentText();
    c.scoreDate = dates(kScoreDate);
    c.agreementDate = dates(kAgreementDate);
    c.aktDate = dates(kAktDate);
    c.paymentDate = dates(kPaymentDate);
    c.terminDate = dates(kTerminDate);
    c.sumOn = on(kSum);
    std::tie(c.sumFrom, c.sumTo) = texts(kSum);
    c.iknOn = on(kIkn);
    c.ikn = m_ikn->text();
    c.userOn = on(kUser);
    c.user = m_user->currentText();
    c.addressOn = on(kAddress);
    c.address = m_address->currentText();
    c.areaOn = on(kArea);
    std::tie(c.areaFrom, c.areaTo) = texts(kArea);
    return c;
}

// Created at the first search and kept. The list takes this dialog as its parent, so it is deleted
// with it and its reference back to the criteria stays valid.
TListSelect *TSelectRecords::resultList()
{
    if (!m_list)
        m_list = new TListSelect(m_session, *this);
    return m_list;
}

void TSelectRecords::find()
{
    resultList()->exec();
}

// Only the check marks go; texts and dates remain, so checking a criterion again brings back its
// former value.
void TSelectRecords::clearAll()
{
    for (QCheckBox *box : m_checks)
        box->setChecked(false);
}

void TSelectRecords::pickFirm()
{
    ListWindow *firms = referenceList(m_session, QStringLiteral("TListFirm"), this);
    if (!firms)
        return;
    // The mode word is both request and answer: Select asks the list to offer a choice, and the
    // value after exec() tells whether a row was chosen. Any word but Ok leaves the customer field
    // as it was.
    firms->setModeWord(Reference::Mode::Select);
    firms->exec();
    if (firms->modeWord() != Reference::Mode::Ok)
        return;
    m_customer->setEditText(firms->view()->value(QStringLiteral("Name_Who")).toString());
    // A picked firm is meant to be searched for, so its criterion is switched on as well.
    check(kCustomer)->setChecked(true);
}

void TSelectRecords::pickIkn()
{
    // The present text goes in as the starting value, and whatever comes back replaces it.
    m_ikn->setText(selectKuatu(m_session, this, m_ikn->text()));
}

void TSelectRecords::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(this, kHelpTopic);
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the result list --------------------------------------------------------------

TListSelect::TListSelect(Session &session, TSelectRecords &criteria)
    : QDialog(&criteria),
      m_session(session),
      m_criteria(criteria),
      m_view(session.view(QStringLiteral("QbSelect"))),
      m_model(new DataViewModel(m_view, this)),
      m_grid(new QTableView),
      m_toolBar(new QToolBar),
      m_status(new QLabel)
{
    setObjectName(QStringLiteral("ListSelect"));
    setWindowTitle(tr("Відбір записів"));
    setModal(true);
    setSizeGripEnabled(true);

    using namespace Reference;
    // The hint also becomes the object name, so an action can be found by its tooltip text.
    const auto tool = [this](const QString &text, const QString &hint) {
        QAction *a = m_toolBar->addAction(text);
        a->setToolTip(hint);
        a->setObjectName(hint);
        return a;
    };
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The view is closed before the first search and after a failed one, while the buttons stay
    // enabled; hence the isOpen() test in each navigation handler.
    connect(tool(QStringLiteral("|◀"), Text::First), &QAction::triggered, this, [this] {
        if (m_view->isOpen())
            m_view->first();
    });
    connect(tool(QStringLiteral("◀"), Text::Prior), &QAction::triggered, this, [this] {
        if (m_view->isOpen())
            m_view->prior();
    });
    connect(tool(QStringLiteral("▶"), Text::Next), &QAction::triggered, this, [this] {
        if (m_view->isOpen())
            m_view->next();
    });
    connect(tool(QStringLiteral("▶|"), Text::Last), &QAction::triggered, this, [this] {
        if (m_view->isOpen())
            m_view->last();
    });
    m_toolBar->addSeparator();
    m_search = tool(tr("Відбір записів"), tr("Відбір записів"));
    m_choose = tool(tr("Вибір запису"), tr("Вибір запису"));
    m_print = tool(tr("Друк переліка об'єктів"), tr("Друк переліка об'єктів"));
    connect(m_search, &QAction::triggered, this, &TListSelect::search);
    connect(m_choose, &QAction::triggered, this, &TListSelect::goToInvoice);
    connect(m_print, &QAction::triggered, this, &TListSelect::print);

    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    // Must follow setModel(), which installs a new selection model of its own and would displace
    // this one.
    m_grid->setSelectionModel(m_model->selectionModel());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    connect(m_grid, &QTableView::doubleClicked, this, &TListSelect::goToInvoice);

    m_status->setObjectName(QStringLiteral("status"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_status);
    // Gives the grid its headings before any search has run; search() lays them again to suit the
    // statement.
    layColumns(false);
    resize(1000, 560);
}

TListSelect::~TListSelect() = default;

// Switches the grid between the two column sets. The columns go into the model first because
// widths are set by position and need existing sections; both loops run over the same `defs`, so
// position i means the same column in each.
void TListSelect::layColumns(bool plots)
{
    m_plots = plots;
    QList<DataViewModel::Column> columns;
    const QList<RecordSelection::Column> defs = RecordSelection::columns(plots);
    for (const RecordSelection::Column &c : defs)
        columns.append({c.field, c.caption, 0, {}});
    m_model->setColumns(columns);
    for (int i = 0; i < defs.size(); ++i)
        m_grid->setColumnWidth(i, defs.at(i).width);
}

// The result of search() is not needed: after a failure the window still opens, with an empty
// list, and the search can be repeated from the toolbar.
int TListSelect::exec()
{
    search();
    return QDialog::exec();
}

bool TListSelect::search()
{
    // The old rows and their count go first, so each failing return below leaves an empty list
    // with a zero count instead of results of earlier criteria.
    m_view->close();
    m_status->setText(RecordSelection::foundText(0));
    RecordSelection::Statement st;
    try {
        // Building the statement is where typed numbers are converted; when one cannot be, the
        // query is never sent.
        st = RecordSelection::build(m_criteria.criteria());
    } catch (const DaxFunctions::ConversionError &e) {
        showError(this, e.message());
        return false;
    }
    // The statement decides which column set applies, so this has to wait for build(), and it
    // precedes open() so that the rows arrive under matching headings.
    layColumns(st.plots);
    try {
        RecordSelection::open(*m_view, st);
    } catch (const DbError &) {
        // Keeps the promise of an empty list if the failure came partway through opening.
        m_view->close();
        showError(this, tr("Не вдалося відібрати записи: сервер бази даних не виконав вибірку."));
        return false;
    }
    m_status->setText(RecordSelection::foundText(m_view->rowCount()));
    return true;
}

// Moves the cursor of the session's QbScore view to the invoice of the current row. It does
// nothing when there is no row or the invoice view is not open. The search covers only what that
// view shows, so an invoice can be found here and still be absent there; the user is then told its
// number.
void TListSelect::goToInvoice()
{
    if (!m_view->isOpen() || m_view->isEmpty())
        return;
    const QVariant key = m_view->value(QStringLiteral("ID_Score"));
    DataView *invoices = m_session.view(QStringLiteral("QbScore"));
    if (!invoices || !invoices->isOpen())
        return;
    try {
        if (!invoices->locate(QStringLiteral("ID_Score"), key)) {
            Prompter::current().message(this, Messages::Kind::Information,
                                        tr("Рахунок № %1 не показано у переліку рахунків.")
                                            .arg(m_view->value(QStringLiteral("Score_Num")).toString()));
            return;
        }
    } catch (const DbError &) {
        showError(this, tr("Не вдалося перейти до рахунку."));
        return;
    }
    // The hook is an empty std::function until setShowInvoices() is called, and calling an empty
    // one would throw.
    if (m_criteria.showInvoices())
        m_criteria.showInvoices()();
}

void TListSelect::print()
{
    // The rows of the last search; the list marks no invoice as printed.
    if (!m_view->isOpen())
        return;
    TemplatePreview::show(m_session.views(), RecordSelection::TemplateFile, 0, this);
}

void TListSelect::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(this, QStringLiteral("Select"));
        return;
    }
    QDialog::keyPressEvent(event);
}

// ---- the commands -------------------------------------------------------------------

namespace SelectionCommands {

// Asks for the file, then runs the export while the callbacks drive the progress window. An empty
// path means the save dialog was cancelled, and nothing has been opened by then. The callbacks
// refer to local variables, so they are valid only during run().
PlotExport::Outcome exportPlots(Session &session, QWidget *parent, PlotExport::Order order)
{
    const QString path = Prompter::current().saveFileName(parent, PlotExport::DialogTitle, PlotExport::DialogFilter,
                                                          PlotExport::DialogSuffix, QString());
    if (path.isEmpty())
        return PlotExport::Outcome::Cancelled;

    // A window of this export's own: Esc or its close button cancel, and
    // nothing else takes input meanwhile.
    TGreed greed;
    greed.setWindowModality(Qt::ApplicationModal);
    QElapsedTimer shown;
    int every = 1;
    PlotExport::Progress progress;
    progress.start = [&](int rows) {
        greed.show();
        greed.setMaximum(std::max(rows, 1));
        // Limits the window to roughly 200 updates: 5000 rows give a step of 25, while 150 rows
        // give 150 / 200 = 0, raised to 1. The lower bound also keeps the modulo in `step` from
        // dividing by zero.
        every = std::max(1, rows / 200);
        shown.start();
        QCoreApplication::processEvents();
    };
    progress.step = [&](int written) {
        if (written % every == 0) {
            greed.setPosition(written);
            // Esc and the close button are delivered only here, because the export keeps the event
            // loop from running.
            QCoreApplication::processEvents();
        }
        // Closing the window is the cancel signal: once it is hidden, this returns false. With a
        // step of 25, a cancel can take up to 25 rows to be noticed.
        return greed.isVisible();
    };
    const SqlHelpers sql = session.sql();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const PlotExport::Result result = PlotExport::run(sql.server(), sql.database(), path, order, progress);
    // Restored before any message box appears, so that the user does not answer it under a wait
    // cursor.
    QApplication::restoreOverrideCursor();
    greed.close();
    // A cancelled export ends without a message, since the user asked for it.
    if (result.outcome == PlotExport::Outcome::FileError || result.outcome == PlotExport::Outcome::DbError)
        showError(parent, result.message);
    else if (result.outcome == PlotExport::Outcome::Written)
        Prompter::current().message(parent, Messages::Kind::Information,
                                    QCoreApplication::translate("SelectionWindows",
                                                                "Перелік об'єктів записано у файл \"%1\": ділянок %2.")
                                        .arg(QDir::toNativeSeparators(path))
                                        .arg(result.rows));
    return result.outcome;
}

void printTaxRegister(Session &session, QWidget *parent)
{
    // False means the user cancelled or the query failed, and any error has been shown already, so
    // there is nothing to preview or report.
    if (!prepareTaxRegister(session, parent))
        return;
    // The same view that feeds the result list. Its rows are gone after this report, which the
    // list allows for by searching anew in each exec().
    DataView *select = session.view(QStringLiteral("QbSelect"));
    // the rows are closed when the preview closes, also on failure
    struct Closing {
        DataView *view;
        ~Closing() { view->close(); }
    } closing{select};
    TemplatePreview::show(session.views(), TaxRegister::TemplateFile, 1, parent);
}

bool prepareTaxRegister(Session &session, QWidget *parent)
{
    // Stays invalid when there is no current tax invoice or it has no print date; today's date
    // then chooses the month.
    QDate printed;
    DataView *taxBlanks = session.view(QStringLiteral("QbTaxBlank"));
    if (taxBlanks && taxBlanks->isOpen() && !taxBlanks->isEmpty())
        printed = dateOf(taxBlanks->value(QStringLiteral("DatePrint")));
    const TaxRegister::Month month = TaxRegister::monthOf(printed.isValid() ? printed : QDate::currentDate());
    // One dialog serves the whole run, so ask() presets both calendars every time.
    TSelectDate &dialog = TSelectDate::instance(parent);
    if (!dialog.ask(month.first, month.last))
        return false;
    try {
        // Uses the dates left in the dialog, not `month`, because the user may have changed the
        // preset period. The rows stay open on success, and closing them is up to the caller, as
        // printTaxRegister() does.
        TaxRegister::open(*session.view(QStringLiteral("QbSelect")), dialog.fromDate(), dialog.toDate());
    } catch (const DbError &) {
        showError(parent, QCoreApplication::translate("SelectionWindows", "Не вдалося скласти реєстр податкових накладних за %1 – %2.")
                              .arg(dialog.fromDate().toString(QStringLiteral("dd.MM.yyyy")),
                                   dialog.toDate().toString(QStringLiteral("dd.MM.yyyy"))));
        return false;
    }
    return true;
}

} // namespace SelectionCommands
