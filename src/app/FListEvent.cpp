/*
 * Shows the change log of the record selected in one of the document lists. load() takes that
 * record's key, hands kind and key to the session's views and opens the event view; EventModel
 * feeds the grid from it, and showCurrent() copies the current entry into the header. Moves in the
 * grid or the view come back through signals to showCurrent(). The query is open just while the
 * dialog is in use: hiding or destroying the dialog closes it, and the next load() opens it again.
 */
#include "FListEvent.h"

#include "AuditLog.h"
#include "base/Messages.h"
#include "Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "data/Views.h"

#include <QColor>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The header shows the seconds; the grid's date column (114 pixels) the
// minutes, with the seconds in the cell's tip.
const QString kDateFormat = QStringLiteral("dd.mm.yyyy hh:nn:ss");
const QString kGridDateFormat = QStringLiteral("dd.mm.yyyy hh:nn");

// One grid column. The caption is the untranslated source text, marked for translation and
// translated where it is used, because the table is built before a translator can be installed.
struct ColumnDef {
    const char *field;
    const char *caption;
    int width;
};

// The order here is the order on screen. The model's columns, columnCaptions() and columnWidths()
// all walk this table, so a column is added or moved in this one place.
const ColumnDef kColumns[] = {
    {"DateEdit", QT_TRANSLATE_NOOP("FListEvent", "Дата"), 114},
    {"ID_TypeEvent", QT_TRANSLATE_NOOP("FListEvent", "Дія"), 100},
    {"Login", QT_TRANSLATE_NOOP("FListEvent", "Им'я"), 70},
    {"Name", QT_TRANSLATE_NOOP("FListEvent", "Користувач"), 147},
    {"Computer", QT_TRANSLATE_NOOP("FListEvent", "Комп'ютер"), 101},
    {"Note", QT_TRANSLATE_NOOP("FListEvent", "Інформація що до запису"), 300},
};

// The entries for the grid: the action code as its name, the date with its
// time, and the even records on light grey.
class EventModel : public DataViewModel {
public:
    using DataViewModel::DataViewModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        // An index may outlive its row when the view shrinks, so the row is checked against the
        // present count.
        if (!index.isValid() || index.row() >= rowCount())
            return QVariant();
        // Rows count from 0: index 1 is the second record and gets the grey.
        if (role == Qt::BackgroundRole)
            return index.row() % 2 == 1 ? QVariant(TListEvent::evenRowColour()) : QVariant();
        // With the view closed there are no values to read, and these roles fall through to the
        // base model.
        if ((role == Qt::DisplayRole || role == Qt::ToolTipRole) && view() && view()->isOpen()) {
            const QString field = columns().value(index.column()).field;
            const int at = view()->fieldIndex(field);
            if (field == QLatin1String("ID_TypeEvent"))
                return AuditLog::actionName(view()->valueAt(index.row(), at).toInt());
            // The same value in two lengths: the cell stops at the minutes, the tip adds the
            // seconds.
            if (field == QLatin1String("DateEdit"))
                return DataView::formatValue(view()->valueAt(index.row(), at),
                                             role == Qt::DisplayRole ? kGridDateFormat : kDateFormat);
            // The other columns repeat their display text as the tip, so a long note can be read
            // without widening the column.
            if (role == Qt::ToolTipRole)
                return DataViewModel::data(index, Qt::DisplayRole);
        }
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
        return DataViewModel::data(index, role);
    }
};

// Puts a dash between two parts when both have text. With one part blank the other stands alone,
// with no stray dash, and two blanks give an empty string.
QString joined(const QString &a, const QString &b)
{
    const QString x = a.trimmed();
    const QString y = b.trimmed();
    if (x.isEmpty() || y.isEmpty())
        return x + y;
    return x + QStringLiteral(" — ") + y;
}

// Makes a header value that can be selected for copying. Plain text format keeps angle brackets in
// a logged note from being read as markup. The label has no parent here; the layout it is added to
// gives it one.
QLabel *valueLabel(const char *name)
{
    auto *l = new QLabel;
    l->setObjectName(QString::fromLatin1(name));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setMinimumWidth(200);
    return l;
}

} // namespace

TListEvent::TListEvent(Session &session, QWidget *parent)
    : QDialog(parent), m_session(session), m_events(session.views().view(QStringLiteral("QbEvent")))
{
    setObjectName(QStringLiteral("ListEvent"));
    setWindowTitle(tr("Список змін обраного запису"));
    setSizeGripEnabled(true);
    resize(900, 500);

    // the white header with the entry at hand
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("header"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setAutoFillBackground(true);
    QPalette white = header->palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    header->setPalette(white);

    m_dataBase = valueLabel("DataBase");
    m_note = valueLabel("Note");
    m_date = valueLabel("DateEdit");
    m_action = valueLabel("Action");
    m_user = valueLabel("User");
    m_computer = valueLabel("Computer");
    auto *form = new QGridLayout(header);
    form->setContentsMargins(12, 8, 12, 8);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(4);
    int row = 0;
    // Captions and value labels are paired here, so each pair fills one row of the form.
    for (const auto &[caption, value] : {std::pair{QT_TR_NOOP("База даних"), m_dataBase}, std::pair{QT_TR_NOOP("Запис"), m_note},
                                         std::pair{QT_TR_NOOP("Дата"), m_date}, std::pair{QT_TR_NOOP("Дія"), m_action},
                                         std::pair{QT_TR_NOOP("Користувач"), m_user}, std::pair{QT_TR_NOOP("Комп'ютер"), m_computer}}) {
        auto *l = new QLabel(tr(caption));
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        form->addWidget(l, row, 0);
        form->addWidget(value, row, 1);
        ++row;
    }
    form->setColumnStretch(1, 1);
    // After the loop row is 6, an empty row below the last pair. It takes the spare height, so the
    // values stay together at the top when the splitter is dragged.
    form->setRowStretch(row, 1);

    // the grid
    m_model = new EventModel(m_events, this);
    QList<DataViewModel::Column> columns;
    for (const ColumnDef &c : kColumns)
        columns << DataViewModel::Column{QString::fromLatin1(c.field), QCoreApplication::translate("FListEvent", c.caption), 0, {}};
    m_model->setColumns(columns);

    m_grid = new QTableView;
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    // Must follow setModel(), which installs a selection model of its own and would replace this
    // one.
    m_grid->setSelectionModel(m_model->selectionModel());
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // the current row keeps its colour when the grid is not focused
    QPalette grid = m_grid->palette();
    // Copies the focused colours to the inactive group, which the style would otherwise draw
    // paler.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        grid.setColor(QPalette::Inactive, role, grid.color(QPalette::Active, role));
    m_grid->setPalette(grid);
    applyWidths();

    m_splitter = new QSplitter(Qt::Vertical);
    m_splitter->addWidget(header);
    m_splitter->addWidget(m_grid);
    m_splitter->setChildrenCollapsible(false);
    // Extra height goes to the grid; the header keeps the size it was given.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({header->sizeHint().height(), 300});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_splitter);

    // A model reset can make the header drop its section sizes, so the widths are set again. That
    // also undoes widths the user dragged.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TListEvent::applyWidths);
    // One move may arrive through both the model and the view. showCurrent() just reads and sets
    // labels, so running twice does no harm.
    connect(m_model, &DataViewModel::currentRowChanged, this, &TListEvent::showCurrent);
    connect(m_events, &DataView::currentRowChanged, this, &TListEvent::showCurrent);
    connect(m_events, &DataView::rowsReset, this, &TListEvent::showCurrent);
    showCurrent();
}

TListEvent::~TListEvent()
{
    // Done in the destructor's body, while the labels still exist, in case closing the view
    // signals showCurrent(). The view itself comes from the session and is not deleted here.
    closeQuery();
}

QStringList TListEvent::columnCaptions()
{
    QStringList out;
    for (const ColumnDef &c : kColumns)
        out << QCoreApplication::translate("FListEvent", c.caption);
    return out;
}

QList<int> TListEvent::columnWidths()
{
    QList<int> out;
    for (const ColumnDef &c : kColumns)
        out << c.width;
    return out;
}

QColor TListEvent::evenRowColour()
{
    return QColor(228, 228, 228);
}

void TListEvent::applyWidths()
{
    // Bounded by both counts, so it can also be called while the model has fewer columns than the
    // table.
    const QList<int> widths = columnWidths();
    for (int i = 0; i < widths.size() && i < m_model->columnCount(); ++i)
        m_grid->horizontalHeader()->resizeSection(i, widths.at(i));
}

// Prepares the dialog for one kind of document. The key is read from the list's current record at
// this moment, so the list has to stand on the wanted record before the call.
void TListEvent::load(const QString &kind)
{
    m_kind = kind;
    m_dataBase->setText(AuditLog::kindTitle(kind));
    // A kind outside these three gives an empty name; no list is consulted then and the key stays
    // 0. The key field chosen below is not used in that case.
    const QString listName = kind == AuditLog::score()     ? QStringLiteral("QbScore")
                             : kind == AuditLog::payment() ? QStringLiteral("QbPayment")
                             : kind == AuditLog::taxBlank() ? QStringLiteral("QbTaxBlank")
                                                            : QString();
    const QString keyField = kind == AuditLog::score()     ? QStringLiteral("ID_Score")
                             : kind == AuditLog::payment() ? QStringLiteral("ID_Payment")
                                                           : QStringLiteral("ID_TaxBlank");
    int key = 0;
    const DataView *list = listName.isEmpty() ? nullptr : m_session.view(listName);
    try {
        // A record being inserted counts even when the list has no current row yet. An open list
        // with neither leaves the key at 0.
        if (list && list->isOpen() && (list->currentRow() >= 0 || list->state() == DataView::State::Insert))
            key = list->value(keyField).toInt();
        // The document is set before the view is opened, so that opening already concerns this
        // record. A view that is still open is not opened a second time.
        m_session.views().setEventDocument(kind, key);
        if (m_events && !m_events->isOpen())
            m_events->open();
    } catch (const DbError &e) {
        // After a database error the method carries on; if the view did not open, showCurrent()
        // blanks the header.
        Messages::current().message(Messages::Kind::Error, e.message());
    }
    applyWidths();
    // A current row of -1 is raised to 0, so a non-empty log starts with an entry selected.
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(std::max(0, m_events->currentRow()), 0));
    showCurrent();
}

// Blocks until the dialog is closed; the hide that ends exec() also closes the query through
// hideEvent().
int TListEvent::showFor(const QString &kind)
{
    load(kind);
    return exec();
}

void TListEvent::showCurrent()
{
    // Without an open view and a current row all the entry's fields are cleared, so nothing of the
    // previous record remains. The title of the document kind is set by load() and is left alone.
    const bool entry = m_events && m_events->isOpen() && m_events->currentRow() >= 0;
    const auto text = [&](const char *field) {
        return entry ? m_events->value(QString::fromLatin1(field)).toString().trimmed() : QString();
    };
    m_note->setText(text("Note"));
    m_date->setText(entry ? DataView::formatValue(m_events->value(QStringLiteral("DateEdit")), kDateFormat) : QString());
    m_action->setText(entry ? AuditLog::actionName(m_events->value(QStringLiteral("ID_TypeEvent")).toInt()) : QString());
    m_user->setText(joined(text("Login"), text("Name")));
    // The operating system is shown here alone; the grid has no column for it.
    m_computer->setText(joined(text("Computer"), text("OS")));
}

// Looks a value up by its source caption, not the translated one on screen; an unknown caption
// gives an empty string.
QString TListEvent::headerText(const QString &caption) const
{
    if (caption == QStringLiteral("База даних"))
        return m_dataBase->text();
    if (caption == QStringLiteral("Запис"))
        return m_note->text();
    if (caption == QStringLiteral("Дата"))
        return m_date->text();
    if (caption == QStringLiteral("Дія"))
        return m_action->text();
    if (caption == QStringLiteral("Користувач"))
        return m_user->text();
    if (caption == QStringLiteral("Комп'ютер"))
        return m_computer->text();
    return QString();
}

// May be called repeatedly: hideEvent() and the destructor both do, and a closed view is left as
// it is.
void TListEvent::closeQuery()
{
    if (m_events && m_events->isOpen())
        m_events->close();
}

void TListEvent::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising. The dialog is
    // still in use then, so the query stays open.
    if (!event->spontaneous())
        closeQuery();
}
