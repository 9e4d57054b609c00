/*
 * Runs the document search window, the quick search started by typing in a list, and a separate
 * dialog that asks for a period of two dates. The search window passes the text of its selected
 * option to a DocumentSearch it owns, whose result feeds the grid and decides whether the search
 * can be continued. The quick search asks for the text first, then either looks an invoice up
 * directly or drives that same window, so its result can be walked there later. Database errors
 * end here as one message, and the methods then answer false, as they do when nothing matched.
 */
#include "documents/SeekScore.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "app/WidgetLocale.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "documents/DocumentSearch.h"
#include "reference/FNewForAll.h"
#include "reference/ReferenceLists.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const TranslatedText kSearchFailed{"SeekScore", QT_TRANSLATE_NOOP("SeekScore", "Пошук не виконано: сервер бази даних не виконав запит. Спробуйте ще раз або зверніться до адміністратора.")};

// Called from the catch blocks. The user gets the same text whatever the database reported, since
// the error's own details are dropped before this point.
void searchFailed(QWidget *parent)
{
    Prompter::current().message(parent, Prompter::Kind::Error, kSearchFailed);
}

} // namespace

// ---- TSeekScore -----------------------------------------------------------------

TSeekScore::TSeekScore(Session &session, QWidget *parent)
    : QDialog(parent), m_session(session),
      m_search(new DocumentSearch(session.connection().server(), session.views(), this))
{
    setObjectName(QStringLiteral("TSeekScore"));
    setWindowTitle(tr("Пошук"));
    setModal(true);

    auto *options = new QGridLayout;
    auto *group = new QButtonGroup(this);
    const int digit = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    // The position in these two arrays is the option's number: selectedOption(), the field lookup
    // and the target table in find() all index by it. A new option has to be put at the same place
    // in each of them.
    const char *const captions[] = {QT_TRANSLATE_NOOP("SeekScore", "Рахунок №"), QT_TRANSLATE_NOOP("SeekScore", "Договір №"), QT_TRANSLATE_NOOP("SeekScore", "Акт №"), QT_TRANSLATE_NOOP("SeekScore", "Замовник")};
    const char *const names[] = {"Score_Num", "Agreement_Num", "Akt_Num", "Cust_Name"};
    for (int i = 0; i < 4; ++i) {
        auto *radio = new QRadioButton(QCoreApplication::translate("SeekScore", captions[i]), this);
        auto *box = new QLineEdit(this);
        radio->setObjectName(QString::fromLatin1(names[i]) + QStringLiteral("Option"));
        box->setObjectName(QString::fromLatin1(names[i]));
        box->setMinimumWidth(digit * (i == Customer ? 40 : 20));
        group->addButton(radio, i);
        options->addWidget(radio, i, 0);
        options->addWidget(box, i, 1);
        m_options << radio;
        m_fields << box;
        // Entering a box selects its option; Enter in it searches.
        box->installEventFilter(this);
        connect(box, &QLineEdit::returnPressed, this, [this] { find(); });
        connect(radio, &QRadioButton::clicked, box, [box] { box->setFocus(); });
    }
    // One option is checked from the start, and the exclusive group keeps exactly one checked
    // afterwards.
    m_options.first()->setChecked(true);
    options->setColumnStretch(2, 1);

    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("SeekGrid"));
    // The model reads the search's own result view, so m_search has to exist by now; the
    // initializer list creates it.
    m_model = new DataViewModel(&m_search->result(), this);
    const struct {
        const char *field, *header;
        int width;
        bool centred;
    } columns[] = {{"Score_Num", QT_TRANSLATE_NOOP("SeekScore", "Рахунок №"), 10, true},   {"Score_Date", QT_TRANSLATE_NOOP("SeekScore", "Дата"), 10, true},
                   {"Agreement_Num", QT_TRANSLATE_NOOP("SeekScore", "Угода №"), 10, true}, {"Agreement_Date", QT_TRANSLATE_NOOP("SeekScore", "Дата"), 10, true},
                   {"Cust_Name", QT_TRANSLATE_NOOP("SeekScore", "Замовник"), 34, false},   {"Sum_Full", QT_TRANSLATE_NOOP("SeekScore", "Сума дог."), 10, false},
                   {"Payment_Sum", QT_TRANSLATE_NOOP("SeekScore", "Сума опл."), 10, false}};
    QList<DataViewModel::Column> cols;
    for (const auto &c : columns)
        cols.append({QString::fromLatin1(c.field), QCoreApplication::translate("SeekScore", c.header), c.width,
                     c.centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment()});
    m_model->setColumns(cols);
    m_grid->setModel(m_model);
    // setModel gives the grid a fresh selection model, so the shared one can only be installed
    // after it. Grid and model then agree on the current row.
    m_grid->setSelectionModel(m_model->selectionModel());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // Widths are given in digits plus 8 pixels: with a digit 7 pixels wide, a column of 10 takes
    // 78 pixels and the customer's 34 take 246. All seven come to 714, within the minimum of 110
    // digits, or 770 pixels, set below.
    for (int i = 0; i < cols.size(); ++i)
        m_grid->setColumnWidth(i, digit * cols.at(i).width + 8);
    m_grid->setMinimumSize(digit * 110, fontMetrics().height() * 14);
    connect(m_grid, &QTableView::doubleClicked, this, [this] { showMatch(); });

    m_find = new QPushButton(tr("&Знайти"), this);
    m_findNext = new QPushButton(tr("&Продовжити пошук"), this);
    m_cancel = new QPushButton(tr("&Відмінити"), this);
    for (QPushButton *b : {m_find, m_findNext, m_cancel}) {
        // Enter belongs to the boxes: no button is pressed by it.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    connect(m_find, &QPushButton::clicked, this, [this] { find(); });
    connect(m_findNext, &QPushButton::clicked, this, [this] { findNext(); });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_search, &DocumentSearch::resultChanged, this, &TSeekScore::updateFindNext);
    // The signal reports only later changes, so the button's first state is set by hand.
    updateFindNext();

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_find);
    buttons->addWidget(m_findNext);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(options);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

TSeekScore::~TSeekScore() = default;

// Finds the window among the direct children of the main window, where the constructor's parent
// puts it, so one window is reused for each main window. With create false the answer is null
// until someone has created it, and without a main window it is null in any case.
TSeekScore *TSeekScore::of(Session &session, QWidget *mainWindow, bool create)
{
    if (!mainWindow)
        return nullptr;
    auto *seek = mainWindow->findChild<TSeekScore *>(QString(), Qt::FindDirectChildrenOnly);
    if (!seek && create)
        seek = new TSeekScore(session, mainWindow);
    return seek;
}

// The button's position in m_options is the option's value. ScoreNum is the fallback if no button
// is checked.
TSeekScore::Option TSeekScore::selectedOption() const
{
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i)->isChecked())
            return Option(i);
    return ScoreNum;
}

// Checking a button from code does not emit clicked, so the focus stays where it is. That lets
// eventFilter call this while a box is receiving the focus.
void TSeekScore::selectOption(Option o)
{
    m_options.at(o)->setChecked(true);
}

// The button follows whether a result is open, not whether the last search matched.
void TSeekScore::updateFindNext()
{
    m_findNext->setEnabled(m_search->isOpen());
}

// Takes any search target, including those that have no option in the window, which is how the
// quick search reaches payments and tax blanks. False means either no match or a failed query; a
// caller that must tell them apart looks at search().isOpen().
bool TSeekScore::findDocuments(int target, const QString &text)
{
    bool found = false;
    try {
        found = m_search->find(DocumentSearch::Target(target), text);
    } catch (const DbError &) {
        searchFailed(this);
    }
    // Reached after an error too, so the button matches the state the failed search left behind.
    updateFindNext();
    return found;
}

bool TSeekScore::find()
{
    // Indexed by Option, so the order must follow the option buttons: the fourth option, Customer,
    // picks the fourth entry, Target::Customer.
    static const DocumentSearch::Target targets[] = {DocumentSearch::Target::ScoreNum,
                                                     DocumentSearch::Target::AgreementNum,
                                                     DocumentSearch::Target::AktNum, DocumentSearch::Target::Customer};
    const Option o = selectedOption();
    return findDocuments(int(targets[o]), m_fields.at(o)->text());
}

// False covers both no further match and a query that failed; only the second shows a message.
bool TSeekScore::findNext()
{
    try {
        return m_search->findNext();
    } catch (const DbError &) {
        searchFailed(this);
    }
    return false;
}

void TSeekScore::showMatch()
{
    try {
        m_search->showCurrent();
    } catch (const DbError &) {
        searchFailed(this);
    }
}

// Sees the events of the boxes, where the constructor installed it. An object that is not one of
// them gives index -1 and changes nothing. The event is always passed on, so the box still takes
// the focus normally.
bool TSeekScore::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const int i = m_fields.indexOf(qobject_cast<QLineEdit *>(watched));
        if (i >= 0)
            selectOption(Option(i));
    }
    return QDialog::eventFilter(watched, event);
}

void TSeekScore::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Typing goes at once into the box of the selected option.
    QLineEdit *box = m_fields.at(selectedOption());
    // Selecting the old text lets the next key replace it instead of adding to it.
    box->setFocus();
    box->selectAll();
}

void TSeekScore::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(this, QStringLiteral("Seek"));
        return;
    }
    // Enter runs the search from the boxes; elsewhere it closes nothing.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

// ---- the quick search of the lists ------------------------------------------------

void quickSearchDocuments(Session &session, QWidget *mainWindow, int tab, const QString &typed)
{
    // This test has to stay ahead of typed.at(0) below, which needs at least one character.
    if (!TNewForAll::opensOn(typed))
        return;
    // Only the first typed character decides between a number and a name, and only 0 to 9 count as
    // digits. The choice is not made again from the final answer: starting with 5 and then typing
    // a name over it still searches by number.
    const bool digit = typed.at(0) >= u'0' && typed.at(0) <= u'9';
    QString caption;
    switch (tab) {
    case 0: caption = digit ? QCoreApplication::translate("SeekScore", "Знайти рахунок/штрих-код") : QCoreApplication::translate("SeekScore", "Знайти замовника"); break;
    case 1: caption = digit ? QCoreApplication::translate("SeekScore", "Знайти номер") : QCoreApplication::translate("SeekScore", "Знайти платника"); break;
    case 2: caption = digit ? QCoreApplication::translate("SeekScore", "Знайти номер") : QCoreApplication::translate("SeekScore", "Знайти замовника"); break;
    default: return;
    }
    // A null answer ends the search silently, while an empty but non-null one goes on.
    const QString asked = TNewForAll::instance(mainWindow).ask(caption, typed);
    if (asked.isNull())
        return;
    const QString input = SqlHelpers::searchable(asked);

    bool found = false;
    QString notFound;
    if (tab == 0 && digit) {
        // The first invoice in the list's order whose number, or for a
        // barcode's length whose barcode, begins with the input.
        DocumentSearch search(session.connection().server(), session.views());
        // The trimmed length decides: 16 characters or more are taken as a barcode, 15 as an
        // invoice number. The barcode lookup gets the trimmed text, the number lookup the text as
        // it is.
        const bool barcode = input.trimmed().size() >= 16;
        try {
            found = barcode ? search.locateInvoiceByBarcode(input.trimmed()) : search.locateInvoiceByNumber(input);
        } catch (const DbError &) {
            // Returning here keeps the "not found" message from following the error message.
            searchFailed(mainWindow);
            return;
        }
        notFound = barcode ? QCoreApplication::translate("SeekScore", "Штрих-код ") + input + QCoreApplication::translate("SeekScore", " - не знайдено !")
                           : QCoreApplication::translate("SeekScore", "Рахунок номер ") + input + QCoreApplication::translate("SeekScore", " - не знайдено !");
    } else {
        // The result list of the search window, walked by "Продовжити пошук".
        TSeekScore *seek = TSeekScore::of(session, mainWindow, true);
        // The customer search goes through the window's own option and box, so the window shows
        // what was searched when it is opened. Both must be set before find(), which reads them.
        // The other two tabs have no option there and name their target directly.
        if (tab == 0) {
            seek->selectOption(TSeekScore::Customer);
            seek->field(TSeekScore::Customer)->setText(input);
            found = seek->find();
            notFound = QCoreApplication::translate("SeekScore", "Замовник") + u' ' + input + QCoreApplication::translate("SeekScore", " - не знайдено !");
        } else {
            using T = DocumentSearch::Target;
            // Only tabs 1 and 2 get this far, as the switch above has returned for the rest. On
            // tab 1 a digit searches payment numbers and a letter payers; on tab 2 a digit
            // searches tax blank numbers and a letter their customers.
            const T target = tab == 1 ? (digit ? T::PaymentNumber : T::Payer)
                                      : (digit ? T::TaxBlankNumber : T::TaxBlankCustomer);
            found = seek->findDocuments(int(target), input.trimmed());
            notFound = digit ? input + QCoreApplication::translate("SeekScore", " - не знайдено !")
                             : QCoreApplication::translate("SeekScore", "Платник ") + input + QCoreApplication::translate("SeekScore", " - не знайдено !");
        }
        if (!seek->search().isOpen())
            return; // the search failed and said so
    }
    // A match needs no message; only a miss beeps and names the text that was searched.
    if (!found) {
        QApplication::beep();
        Prompter::current().message(mainWindow, Prompter::Kind::Information, notFound);
    }
}

// ---- TSelectDate ----------------------------------------------------------------

TSelectDate::TSelectDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelectDate"));
    setWindowTitle(tr("Вибір місяця для підрахунку звіту"));
    setModal(true);

    auto *calendars = new QGridLayout;
    // Builds one column of the grid, the caption above its calendar, and returns the calendar so
    // both ends of the period are set up alike.
    const auto calendar = [this, calendars](int column, const QString &caption, const QString &name) {
        auto *label = new QLabel(caption, this);
        auto *c = new QCalendarWidget(this);
        c->setObjectName(name);
        c->setLocale(WidgetLocale::ukrainian()); // "Листопад", "Пн" whatever the system's language
        c->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        c->setGridVisible(false);
        calendars->addWidget(label, 0, column);
        calendars->addWidget(c, 1, column);
        return c;
    };
    m_from = calendar(0, tr("з дати"), QStringLiteral("FromDate"));
    m_to = calendar(1, tr("по дату"), QStringLiteral("ToDate"));

    m_calculate = new QPushButton(tr("Розрахувати"), this);
    m_cancel = new QPushButton(tr("Відмінити"), this);
    // The mode is set before the dialog closes, because ask() reads it as soon as exec() returns.
    connect(m_calculate, &QPushButton::clicked, this, [this] {
        m_mode = Reference::Mode::Ok;
        accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_mode = Reference::Mode::Cancel;
        reject();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_calculate);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Оберіть проміжок часу для підрахунку звіту"), this));
    layout->addLayout(calendars);
    layout->addLayout(buttons);
}

// One dialog serves all callers, and the parent matters only to the call that creates it. If that
// parent is destroyed, the dialog goes with it, the QPointer turns null and the next call builds a
// new one.
TSelectDate &TSelectDate::instance(QWidget *parent)
{
    static QPointer<TSelectDate> one;
    if (!one)
        one = new TSelectDate(parent);
    return *one;
}

void TSelectDate::setPeriod(const QDate &from, const QDate &to)
{
    m_from->setSelectedDate(from);
    m_to->setSelectedDate(to);
}

QDate TSelectDate::fromDate() const
{
    return m_from->selectedDate();
}

QDate TSelectDate::toDate() const
{
    return m_to->selectedDate();
}

// Blocks until the dialog closes and answers true only for the calculate button. The chosen dates
// are then read with fromDate() and toDate(); they stay in the calendars until the next
// setPeriod().
bool TSelectDate::ask(const QDate &from, const QDate &to)
{
    setPeriod(from, to);
    exec();
    return m_mode == Reference::Mode::Ok;
}

// The dialog is reused, so the mode of the previous run is still stored when it opens. Without the
// reset, closing it with Escape after an earlier confirmed run would make ask() answer true.
void TSelectDate::showEvent(QShowEvent *event)
{
    // Closed any other way than by its buttons, the window says "Cancel".
    m_mode = Reference::Mode::Cancel;
    QDialog::showEvent(event);
}
