/*
 * Builds the main window: a tab for each entry of listDefs(), with a sort strip, a grid and a
 * strip of details and comment, and around the tabs the menus, the tool strip and the status bar.
 * A ListPage ties one tab's view, model, widgets and actions together, and the view's signals
 * drive refreshDetail(). The build steps depend on each other: pages come first, then actions,
 * then the menus that share them, and applyRights() comes last because it reaches into what the
 * others made. Closing writes pending edits before the settings and the backup.
 */
#include "FMain.h"
#include "FMainParts.h"

#include "app/AccessKeys.h"
#include "reference/FNewForAll.h"
#include "reference/ReferenceWindows.h"
#include "reference/RowIndicator.h"

#include "documents/InvoiceColours.h"
#include "admin/Administration.h"
#include "admin/FAdmin.h"
#include "app/FAbout.h"
#include "app/FSetup.h"
#include "app/Prompter.h"
#include "app/ServerTools.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "documents/DocumentRules.h"
#include "documents/EdPayment.h"
#include "documents/EdScore.h"
#include "documents/EdTaxBlank.h"
#include "documents/TaxInvoiceXmlWindow.h"
#include "documents/BankStatementWindow.h"
#include "reports/DocumentMailWindow.h"
#include "reports/OverdueWindow.h"
#include "documents/InvoiceImportWindow.h"
#include "documents/SeekScore.h"
#include "documents/SelectionWindows.h"
#include "reports/Form10Window.h"
#include "reports/Form9Window.h"
#include "reports/PrintCommands.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QShortcut>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

using namespace FMainParts;

// Shown in the window title through caption() and written to the settings when the window closes.
const QString TMain::ProgramVersion = QStringLiteral("2.0.0.6");
const QString TMain::EditionLabel = QStringLiteral("LT");

namespace {

// Colours of the lists.
const QColor kDetailBackground(255, 255, 240); // read-only fields of the detail strips
// Inks of the invoice list, handed out by inkColour().
const QColor kRed(255, 0, 0);
const QColor kOrange(255, 128, 0);
const QColor kViolet(190, 4, 200);
const QColor kDesktop(58, 110, 165);          // the classic desktop colour
// Printed invoices use this as the cell background; the next colour replaces the highlight where
// the cell is selected or has the focus.
const QColor kPrinted(238, 249, 219);         // printed invoices
const QColor kPrintedSelected(166, 202, 240); // printed invoices, selected cells
const QString kDateFormat = QStringLiteral("dd.mm.yyyy");
const QString kMoneyFormat = QStringLiteral("0.00");

// Turns an ink of InvoiceColours into a colour. Ink::Default gives an invalid QColor, which
// ListDelegate reads as "leave the palette as it is", so a new ink needs a case here to show at
// all.
QColor inkColour(InvoiceColours::Ink ink)
{
    switch (ink) {
    case InvoiceColours::Ink::Red: return kRed;
    case InvoiceColours::Ink::Orange: return kOrange;
    case InvoiceColours::Ink::Desktop: return kDesktop;
    case InvoiceColours::Ink::Violet: return kViolet;
    case InvoiceColours::Ink::Default: break;
    }
    return QColor();
}

} // namespace

namespace FMainParts {

// Looks the string up in the "FMain" context, the same one the QT_TRANSLATE_NOOP marks of the
// tables name. A string marked under another context would come back untranslated.
QString text(const char *s)
{
    return QCoreApplication::translate("FMain", s);
}

// A value of the current row as the lists show it.
QString shown(const DataView *view, const char *field, const char *format)
{
    const QString name = QString::fromLatin1(field);
    // A missing view, a closed one, no current row and an unknown field all give an empty string,
    // so a caller can fill a field without checking first.
    if (!view || !view->isOpen() || view->currentRow() < 0 || !view->hasField(name))
        return QString();
    // A null format leaves the text to the view's own display rules; otherwise the raw value is
    // formatted here.
    return format ? DataView::formatValue(view->value(name), QString::fromLatin1(format)) : view->displayText(name);
}

// Writes a pending edit of a list's row (a typed comment) before a command.
void settle(DataView *view)
{
    if (!view || !view->isOpen())
        return;
    // An inserted row nobody has typed into is cancelled, not posted, so no blank record is
    // written. Any other state but Browse is posted. That can end in a DbError, which the caller
    // has to catch, as closeEvent() does.
    if (view->state() == DataView::State::Insert && !view->isModified())
        view->cancel();
    else if (view->state() != DataView::State::Browse)
        view->post();
}

// Shows a database error through the current Prompter, so errors take the same way to the user as
// the other messages.
void showError(QWidget *parent, const DbError &e)
{
    Prompter::current().message(parent, Prompter::Kind::Error, e.message());
}

// The strip of thin sort buttons above a list, each over the columns it
// sorts by; it follows the widths and the scrolling of the list.
class SortStrip : public QWidget {
public:
    // Keeps the grid it measures and listens to its headers and its horizontal scroll bar. The
    // grid must already have its final vertical header, because the last connection is made to the
    // header found at this moment.
    SortStrip(QTableView *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
    {
        // The strip's height is also the height of the buttons, see relayout().
        setFixedHeight(9);
        QHeaderView *h = grid->horizontalHeader();
        // Whatever moves a column edge has to move the buttons: a resized section, a new header
        // geometry, sideways scrolling, or a change of the row indicator's width.
        connect(h, &QHeaderView::sectionResized, this, [this] { relayout(); });
        connect(h, &QHeaderView::geometriesChanged, this, [this] { relayout(); });
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { relayout(); });
        connect(grid->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { relayout(); });
    }
    // Takes the button over as a child and notes the columns it spans. The button gets its place
    // and becomes visible in relayout(), not here. A negative first column puts it above the row
    // indicator.
    void add(QAbstractButton *button, int first, int last)
    {
        button->setParent(this);
        m_buttons.append({button, first, last});
    }
    // Places each button in the grid's own x coordinates, which fit because strip and grid share
    // the same left edge in the layout. With a frame of 1, an indicator of 20 and a viewport of
    // 300, the visible part ends at 321. A column of width 80 scrolled to viewport position -30
    // spans -9 to 71 and is cut to 21 to 71.
    void relayout()
    {
        const int frame = m_grid->frameWidth();
        const int indicator = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
        const QHeaderView *h = m_grid->horizontalHeader();
        // The viewport's width leaves out a vertical scroll bar, so no button reaches over it.
        const int visibleRight = frame + indicator + m_grid->viewport()->width();
        for (const Placed &p : m_buttons) {
            int left, right;
            if (p.first < 0) {
                left = frame;
                right = frame + indicator;
            } else {
                left = frame + indicator + h->sectionViewportPosition(p.first);
                // The right edge is the start of the last column plus its width, so one button can
                // span several neighbouring columns.
                right = frame + indicator + h->sectionViewportPosition(p.last) + h->sectionSize(p.last);
            }
            // A column scrolled to the left is cut at the edge of the row indicator; the button
            // above the indicator itself keeps its place.
            const int clippedLeft = p.first < 0 ? left : std::max(left, frame + indicator);
            const int clippedRight = std::min(right, visibleRight);
            // A column scrolled out of sight gives a negative width here, and a sliver under 3
            // pixels is too thin to click. Both are hidden until a later relayout() finds room
            // again.
            if (clippedRight - clippedLeft < 3) {
                p.button->hide();
                continue;
            }
            p.button->setGeometry(clippedLeft, 0, clippedRight - clippedLeft, height());
            p.button->show();
        }
    }

protected:
    // The strip is resized together with the list, and the right-hand cut depends on that width.
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        relayout();
    }
    // Sizes measured before the window was laid out may be stale, so the buttons are placed again
    // when the strip appears.
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        relayout();
    }

private:
    // One button with the first and last column it covers; a negative first means the row
    // indicator, and last is then not used.
    struct Placed {
        QAbstractButton *button;
        int first, last;
    };
    // Measured, not owned: the grid is a sibling of the strip in the same page.
    QTableView *m_grid;
    QList<Placed> m_buttons;
};

} // namespace FMainParts

namespace {

// Draws the cells of a list: the columns' display formats, and for the
// invoice list the colouring of InvoiceColours.
class ListDelegate : public QStyledItemDelegate {
public:
    // The formats are kept by column number, so the columns must come in the same order as those
    // given to the model. A column without a format gets an empty string.
    ListDelegate(DataView *view, const QList<ColumnDef> &columns, bool colouring, QObject *parent)
        : QStyledItemDelegate(parent), m_view(view), m_colouring(colouring)
    {
        for (const ColumnDef &c : columns)
            m_formats << (c.format ? QString::fromLatin1(c.format) : QString());
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base class fills in the model's text, font and colours first; the lines below
        // override parts of that.
        QStyledItemDelegate::initStyleOption(option, index);
        // A column number outside the list gives an empty format and leaves the model's text
        // alone.
        const QString format = m_formats.value(index.column());
        if (!format.isEmpty())
            option->text = DataView::formatValue(index.data(Qt::EditRole), format);
        // Stops before the colouring for the plain lists, for a closed view, and for rows the view
        // has not loaded yet, since the facts are read straight from the view's loaded rows.
        if (!m_colouring || !m_view || !m_view->isOpen() || index.row() >= m_view->loadedRowCount())
            return;
        // The facts and the present time are taken anew for each cell painted, so a colour that
        // depends on the time follows the clock at the next repaint without the row changing.
        const InvoiceColours::Style s =
            InvoiceColours::style(InvoiceColours::factsAt(*m_view, index.row()), QDateTime::currentDateTime());
        option->font.setBold(s.bold);
        option->font.setItalic(s.italic);
        const QColor ink = inkColour(s.ink);
        if (ink.isValid()) {
            // The ink is set for normal and highlighted text and for both focus states, so an
            // invoice keeps its colour when its row is selected or the window loses the focus.
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                option->palette.setColor(g, QPalette::Text, ink);
                option->palette.setColor(g, QPalette::HighlightedText, ink);
            }
        }
        // A selected cell is painted with the Highlight colour and not with the background brush,
        // so the mark of a printed invoice has to go to a different place in each case.
        if (s.printed) {
            if (option->state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
                option->palette.setColor(QPalette::Active, QPalette::Highlight, kPrintedSelected);
                option->palette.setColor(QPalette::Inactive, QPalette::Highlight, kPrintedSelected);
                // The printed highlight is light, and the usual highlighted text may be white on
                // it. Text without an ink of its own therefore turns black; a coloured one was set
                // above and stays.
                if (!ink.isValid()) {
                    option->palette.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
                    option->palette.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
                }
            } else {
                option->backgroundBrush = kPrinted;
            }
        }
    }

private:
    DataView *m_view;
    bool m_colouring;
    QStringList m_formats;
};

// A thin, flat sort button that shows when it is down.
class SortButton : public QAbstractButton {
public:
    // Can be pressed down and stays so; the button group in buildPages() lets the others up. It
    // takes no focus, so a click leaves the keyboard in the list.
    explicit SortButton(QWidget *parent = nullptr) : QAbstractButton(parent)
    {
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A one-pixel outline is drawn one pixel past the rectangle's width and height, so the
        // rectangle is made smaller to keep the right and bottom lines inside.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        const QPalette &pal = palette();
        // Down wins over hover: a pressed button keeps the highlight colour under the mouse.
        p.fillRect(r, isChecked() ? pal.color(QPalette::Highlight)
                                  : (underMouse() ? pal.color(QPalette::Midlight) : pal.color(QPalette::Button)));
        p.setPen(pal.color(QPalette::Mid));
        p.drawRect(r);
        if (isChecked()) {
            // A small triangle: upward ascending, downward descending.
            const QPointF c = QRectF(rect()).center();
            // Flips the triangle about its centre. In a strip 9 pixels high the centre is at 4.5:
            // ascending puts the base at 6.5 and the tip at 2.5, descending the other way round,
            // as y grows downwards.
            const double dir = property(kDescendingProperty).toBool() ? -1.0 : 1.0;
            QPainterPath t;
            t.moveTo(c.x() - 3, c.y() + 2 * dir);
            t.lineTo(c.x() + 3, c.y() + 2 * dir);
            t.lineTo(c.x(), c.y() - 2 * dir);
            t.closeSubpath();
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(t, pal.color(QPalette::HighlightedText));
        }
    }
    // paintEvent() chooses its fill by underMouse(), so entering and leaving must each ask for a
    // repaint.
    void enterEvent(QEnterEvent *e) override
    {
        QAbstractButton::enterEvent(e);
        update();
    }
    void leaveEvent(QEvent *e) override
    {
        QAbstractButton::leaveEvent(e);
        update();
    }
};

// The tool strip's pictures: a sheet of paper with a short mark, drawn so
// that they look the same on every platform.
QIcon sheetIcon(const QString &mark, const QColor &accent, bool report)
{
    // Drawn at 48 pixels and shown at 32 by the tool strip; all the coordinates below refer to the
    // 48-pixel square.
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath sheet;
    sheet.moveTo(9, 3);
    sheet.lineTo(31, 3);
    sheet.lineTo(40, 12);
    sheet.lineTo(40, 45);
    sheet.lineTo(9, 45);
    sheet.closeSubpath();
    p.fillPath(sheet, Qt::white);
    p.setPen(QPen(QColor(90, 90, 90), 1.6));
    p.drawPath(sheet);
    p.drawLine(QPointF(31, 3), QPointF(31, 12));
    p.drawLine(QPointF(31, 12), QPointF(40, 12));
    p.setPen(QPen(QColor(170, 170, 170), 1.4));
    for (int y = 17; y <= 25; y += 4)
        p.drawLine(QPointF(13, y), QPointF(27, y));
    // A report has its bars in the lower part of the sheet, the tallest starting at y 29, and so
    // its badge sits higher, ending at 28. A document has its badge at the bottom, from 28, below
    // the last text line at 25.
    if (report) {
        // Bars of a chart.
        p.fillRect(QRectF(13, 36, 4, 6), accent.lighter(130));
        p.fillRect(QRectF(19, 32, 4, 10), accent);
        p.fillRect(QRectF(25, 29, 4, 13), accent.darker(120));
    }
    QFont f;
    f.setBold(true);
    // A mark of two characters, such as "10", gets the smaller letters so that it fits the badge;
    // "9" gets the larger ones.
    f.setPixelSize(mark.size() > 1 ? 13 : 16);
    p.setFont(f);
    const QRectF badge = report ? QRectF(22, 12, 24, 16) : QRectF(14, 28, 26, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRoundedRect(badge, 4, 4);
    p.setPen(Qt::white);
    p.drawText(badge, Qt::AlignCenter, mark);
    p.end();
    return QIcon(pm);
}

} // namespace

// Converts a width from the list definitions to the font in use. If the ten digits measure 78
// pixels the scale is 1.3, and 90 becomes 117; if they measure 50 the scale is below 1 and 90
// stays 90.
int TMain::scaledWidth(int pixels, const QFontMetrics &metrics)
{
    // The widths are those of a list drawn with digits 6 pixels wide; a wider
    // font widens the columns in proportion, never narrows them.
    const double scale = metrics.horizontalAdvance(QStringLiteral("0123456789")) / 60.0;
    return scale > 1.0 ? qRound(pixels * scale) : pixels;
}

QString TMain::caption()
{
    return tr("Облік фінансового забезпечення ") + ProgramVersion + u' ' + EditionLabel;
}

// The session is kept by reference and must outlive the window, whose destructor still uses its
// settings.
TMain::TMain(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    // The captions stand as they are written: no display name of the
    // program, which the window system would add to every title. The task
    // bar names the program through the main window's icon text.
    setWindowTitle(caption());
    setWindowIconText(QCoreApplication::translate("main", "Облік фінансового забезпечення"));
    setObjectName(QStringLiteral("Main"));
    resize(1100, 720);
    // The order matters: buildActions() walks the pages, buildMenus() takes the tab captions and
    // the pages' actions, and the tool strip and status bar add to the finished frame.
    buildPages();
    buildActions();
    buildMenus();
    buildToolStrip();
    buildStatusBar();
    // Connected after the pages are in, since adding the first tab already emits currentChanged
    // and would call tabChanged() on a half-built window.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TMain::tabChanged);
    // Comes last because it switches actions, menus and buttons created by each of the build
    // steps.
    applyRights();
}

// The widths are saved before the pages go, as they are kept there. The ListPage records are
// deleted by hand; the widgets they point to belong to the window and go with it.
TMain::~TMain()
{
    saveColumnWidths();
    qDeleteAll(m_pages);
}

// ---- building -------------------------------------------------------------------

void TMain::buildPages()
{
    m_tabs = new QTabWidget(this);
    m_tabs->setDocumentMode(false);
    setCentralWidget(m_tabs);
    const QList<ListDef> &defs = listDefs();
    // The position in listDefs() becomes the Tab value, the index in m_pages and the index of the
    // tab, so the definitions must follow the order of the Tab enumeration. A further list also
    // needs its entry in applyRights() and canEdit().
    for (int t = 0; t < defs.size(); ++t) {
        const ListDef &def = defs.at(t);
        auto *page = new ListPage;
        page->tab = Tab(t);
        // The view comes from the session and is not deleted with the page. The start order and
        // the signal connections further down are skipped when there is none.
        page->view = m_session.views().view(QString::fromLatin1(def.view));
        m_pages << page;

        auto *widget = new QWidget;
        auto *layout = new QVBoxLayout(widget);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(0);

        page->grid = new DocumentGrid(widget);
        // This name is also the key under which the column widths are stored; with another name
        // the user's widths would no longer be found.
        page->grid->setObjectName(QString::fromLatin1(def.view) + QStringLiteral("Grid"));
        // Must be in place before the SortStrip is made, which connects to the vertical header it
        // finds then.
        page->grid->setVerticalHeader(new RowIndicator(page->grid));
        page->model = new DataViewModel(page->view, this);
        QList<DataViewModel::Column> columns;
        for (const ColumnDef &c : def.columns)
            columns.append({QString::fromLatin1(c.field), text(c.header), 0,
                            c.centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment()});
        page->model->setColumns(columns);
        page->grid->setModel(page->model);
        // Has to follow setModel(), which gives the grid a fresh selection model of its own. With
        // the model's one, the grid and the data share one current row.
        page->grid->setSelectionModel(page->model->selectionModel());
        // A saved row taken to its place in the order stays in sight.
        connect(page->model, &DataViewModel::rowMovedTo, page->grid, [grid = page->grid, model = page->model](int row) {
            // If the current cell is already in the moved row, that cell is scrolled to, so the
            // list does not jump sideways; otherwise the row's first column is used.
            const QModelIndex at = grid->currentIndex();
            grid->scrollTo(at.isValid() && at.row() == row ? at : model->index(row, 0));
        });
        // Gets the same column list as the model, since it finds its formats by column number. The
        // colouring is switched on for the invoices alone.
        page->grid->setItemDelegate(new ListDelegate(page->view, def.columns, t == Invoices, page->grid));
        page->grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        page->grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        page->grid->setSelectionMode(t == TaxBlanks ? QAbstractItemView::ExtendedSelection
                                                    : QAbstractItemView::SingleSelection);
        page->grid->setWordWrap(false);
        page->grid->setAlternatingRowColors(false);
        QHeaderView *header = page->grid->horizontalHeader();
        header->setHighlightSections(false);
        // A click on a column title sorts by that column, a second one the
        // other way round.
        header->setSectionsClickable(true);
        header->setSortIndicatorShown(true);
        header->setDefaultAlignment(Qt::AlignCenter);
        header->setStretchLastSection(false);
        header->setMinimumSectionSize(16);
        header->setToolTip(tr("Клацніть заголовок, щоб сортувати за стовпцем; ще раз — у зворотному порядку"));
        // The row height follows the font, so larger letters are not cut off.
        const int rowHeight = page->grid->fontMetrics().height() + 4;
        page->grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        page->grid->verticalHeader()->setMinimumSectionSize(rowHeight);
        page->fill = def.fill;
        // Widths by column number from an earlier run. A missing entry reads as 0 and counts as
        // not stored.
        const QList<int> stored = m_session.settings().columnWidths(page->grid->objectName());
        const QFontMetrics metrics(page->grid->font());
        // Paid invoices are drawn bold: the widest values are measured so.
        QFont boldFont = page->grid->font();
        boldFont.setBold(true);
        const QFontMetrics valueMetrics(boldFont);
        const QFontMetrics titleMetrics(header->font());
        const int padding = 2 * page->grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, page->grid) + 10;
        for (int c = 0; c < def.columns.size(); ++c) {
            const ColumnDef &col = def.columns.at(c);
            // A column is never narrower than its title and, where the definition gives a sample
            // of the widest value, than that sample in bold.
            int least = titleMetrics.horizontalAdvance(text(col.header)) + padding + 8;
            if (col.widest)
                least = std::max(least, valueMetrics.horizontalAdvance(text(col.widest)) + padding);
            if (c == def.fill)
                least = std::max(least, scaledWidth(150, metrics));
            page->leastWidths << least;
            // The column that fills the list starts from its least width: it
            // takes whatever the others leave.
            const int given = c == def.fill ? least : scaledWidth(col.width > 0 ? col.width : 90, metrics);
            const int kept = stored.value(c);
            // A stored width wins over the defined one, but neither goes below the least. With a
            // least of 70 and a defined 90, a stored 40 gives 70, a stored 120 gives 120, and
            // nothing stored gives 90.
            page->widths << std::max(least, kept > 0 ? kept : given);
            header->resizeSection(c, page->widths.last());
        }
        // Connected after the widths above are set, so that building the list is not taken for the
        // user dragging a column.
        connect(header, &QHeaderView::sectionResized, this,
                [this, page](int column, int, int size) { columnResized(page->tab, column, size); });
        connect(header, &QHeaderView::sectionClicked, this,
                [this, tab = page->tab](int column) { sortByColumn(tab, column); });
        // The corner above the row indicator gives the order of the start back.
        page->grid->setCornerButtonEnabled(true);
        // Qt offers no accessor for the corner button, so it is looked up among the grid's
        // children; if none is found the list works without it.
        if (auto *corner = page->grid->findChild<QAbstractButton *>()) {
            // Cuts the built-in "select all" of the corner, leaving the click to the start order
            // alone.
            corner->disconnect(page->grid);
            corner->setToolTip(tr("Початковий порядок: найновіші зверху"));
            connect(corner, &QAbstractButton::clicked, this, [this, tab = page->tab] { restoreStartOrder(tab); });
            page->startButton = corner;
        }
        // The selection stays visible when the list loses the focus.
        QPalette pal = page->grid->palette();
        pal.setColor(QPalette::Inactive, QPalette::Highlight, pal.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     pal.color(QPalette::Active, QPalette::HighlightedText));
        page->grid->setPalette(pal);
        page->grid->setContextMenuPolicy(Qt::CustomContextMenu);
        // Keys arrive at the grid and mouse events at its viewport, so the window has to filter
        // both.
        page->grid->installEventFilter(this);
        page->grid->viewport()->installEventFilter(this);

        // The sort strip above the list.
        page->strip = new SortStrip(page->grid, widget);
        page->sortGroup = new QButtonGroup(this);
        // One band is down at a time within a list; each list has its own group.
        page->sortGroup->setExclusive(true);
        for (const SortDef &s : def.sorts) {
            auto *b = new SortButton;
            // The order clause travels with the button, so the strip and the group need to know
            // nothing about sorting.
            b->setProperty(kSortOrderProperty, QString::fromLatin1(s.order));
            if (s.hint)
                b->setToolTip(text(s.hint));
            b->setChecked(s.down);
            page->strip->add(b, s.first, s.last);
            page->sortGroup->addButton(b);
            page->sortButtons << b;
            if (s.down) {
                // The list opens newest first under this band.
                b->setProperty(kDescendingProperty, true);
                // Both start out the same: activeBand is the present choice, startBand the one to
                // come back to.
                page->startBand = page->activeBand = b;
                page->titleColumn = s.first;
            }
        }
        // Remembered before the user can sort, so that the corner button has an order to restore.
        page->startOrder = page->view ? page->view->orderBy() : QString();
        // Takes the bare name of the first field: "A desc, B" gives "A desc" and then "A". A
        // column showing that field gets the sort arrow in place of the band's first column chosen
        // above.
        const QString startField = page->startOrder.section(u',', 0, 0).simplified().section(u' ', 0, 0);
        for (int c = 0; c < def.columns.size(); ++c)
            if (startField.compare(QLatin1String(def.columns.at(c).field), Qt::CaseInsensitive) == 0)
                page->titleColumn = c;
        page->startColumn = page->titleColumn;
        // Draws the arrow only. The rows are ordered by the view, as the grid's own sorting is not
        // switched on.
        header->setSortIndicator(page->titleColumn, Qt::DescendingOrder);
        // buttonClicked comes from the user's clicks and not from setChecked(), so pressing the
        // start band down above does not sort.
        connect(page->sortGroup, &QButtonGroup::buttonClicked, this,
                [this, tab = page->tab](QAbstractButton *b) { sortList(tab, b); });

        layout->addWidget(page->strip);
        layout->addWidget(page->grid, 1);
        layout->addSpacing(4);
        layout->addWidget(buildDetailStrip(*page));
        // The tab widget takes the page's widget over, and the new tab's index equals page->tab.
        m_tabs->addTab(widget, text(def.caption));

        if (page->view) {
            const Tab tab = page->tab;
            // Moving to another row, a change in the row, a reload and a change between browsing
            // and editing can each alter what the strip should show, so all four lead to the same
            // refresh.
            connect(page->view, &DataView::currentRowChanged, this, [this, tab] { refreshDetail(tab); });
            connect(page->view, &DataView::rowChanged, this, [this, tab] { refreshDetail(tab); });
            connect(page->view, &DataView::rowsReset, this, [this, tab] { refreshDetail(tab); });
            connect(page->view, &DataView::stateChanged, this, [this, tab] { refreshDetail(tab); });
            // The row indicator follows the current row.
            connect(page->model, &DataViewModel::currentRowChanged, page->grid->verticalHeader()->viewport(),
                    qOverload<>(&QWidget::update));
        }
        // Fills the strip once now, because a view that is already open sends no signal for its
        // present row.
        refreshDetail(page->tab);
    }
    // Ctrl+Tab and Ctrl+Shift+Tab go from list to list by the keyboard (the
    // grids keep Tab for themselves), the cursor in the list's grid.
    for (const auto &[key, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                    {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                    {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        // Shift with Tab reaches Qt as Backtab, which is why the backward key of the list above is
        // written so.
        auto *shortcut = new QShortcut(key, this);
        // The step is copied under its own name, as a structured binding cannot be captured
        // directly before C++20.
        connect(shortcut, &QShortcut::activated, this, [this, step = step] {
            const int count = m_tabs->count();
            // Adding the count keeps the sum from going negative, where % would give a negative
            // index: with three tabs, going back from 0 gives (0 - 1 + 3) % 3 = 2.
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
            if (ListPage *page = m_pages.value(m_tabs->currentIndex()))
                page->grid->setFocus(Qt::TabFocusReason);
        });
    }
}

// Builds the fields under a list from its definition and records them in the page for
// refreshDetail(). page.tab must be set beforehand. The frame has no parent yet; the caller's
// layout takes it.
QWidget *TMain::buildDetailStrip(ListPage &page)
{
    const ListDef &def = listDefs().at(page.tab);
    auto *frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setObjectName(QStringLiteral("DetailStrip%1").arg(page.tab));
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 6, 6, 6);
    row->setSpacing(12);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);
    for (const DetailDef &d : def.details) {
        auto *label = new QLabel(text(d.label));
        auto *field = new QLineEdit;
        field->setReadOnly(true);
        // A field can be clicked to select and copy its text, but Tab passes it by.
        field->setFocusPolicy(Qt::ClickFocus);
        field->setObjectName(QString::fromLatin1(d.field));
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, kDetailBackground);
        field->setPalette(pal);
        const QString name = QString::fromLatin1(d.field);
        const bool wide = d.span > 1;
        const bool money = d.format && QLatin1String(d.format) == QLatin1String(kMoney);
        if (money)
            field->setAlignment(Qt::AlignRight);
        if (!wide)
            field->setMinimumWidth(money ? 100 : 90);
        label->setBuddy(field);
        grid->addWidget(label, d.row, d.column, Qt::AlignRight);
        // Each detail takes two grid cells, label and field. A span of 2 covers 2 * 2 - 1 = 3
        // cells: its own field and the next pair's label and field, so the edges line up with the
        // rows of single fields.
        grid->addWidget(field, d.row, d.column + 1, 1, wide ? 2 * d.span - 1 : 1);
        page.details.insert(name, field);
        // Keeps the field's name and format in the order of the definition; an empty format stands
        // for the view's own display.
        page.detailFormats.append({name, d.format ? QString::fromLatin1(d.format) : QString()});
    }
    row->addLayout(grid, 0);
    if (def.comment) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        auto *label = new QLabel(tr("Коментарі"));
        page.comment = new QPlainTextEdit;
        page.comment->setObjectName(QStringLiteral("Note"));
        // Tab leaves the comment box instead of typing a tab character into it.
        page.comment->setTabChangesFocus(true);
        page.comment->setFixedHeight(3 * page.comment->fontMetrics().height() + 14);
        label->setBuddy(page.comment);
        box->addWidget(label);
        box->addWidget(page.comment);
        row->addLayout(box, 1);
        const Tab tab = page.tab;
        // textChanged is emitted for text set by the program as well as for typed text, so
        // commentTyped() must tell the two apart.
        connect(page.comment, &QPlainTextEdit::textChanged, this, [this, tab] { commentTyped(tab); });
        page.comment->installEventFilter(this);
    } else {
        // Without a comment box the stretch keeps the fields together at the left.
        row->addStretch(1);
    }
    return frame;
}

// Adds an entry that calls a method of the window and returns it, so that the caller can collect
// it for applyRights(). An empty key sequence means no shortcut.
QAction *TMain::addCommand(QMenu *menu, const QString &label, void (TMain::*slot)(), const QKeySequence &shortcut)
{
    QAction *a = menu->addAction(label);
    if (!shortcut.isEmpty())
        a->setShortcut(shortcut);
    connect(a, &QAction::triggered, this, slot);
    return a;
}

void TMain::buildActions()
{
    // Each list has one set of actions, shared by its context menu here and the menu bar later, so
    // enabling or disabling one takes effect in both.
    for (ListPage *page : std::as_const(m_pages)) {
        const Tab tab = page->tab;
        page->newAction = new QAction(tr("Створити"), this);
        page->changeAction = new QAction(tr("Змінити"), this);
        page->deleteAction = new QAction(tr("Видалити"), this);
        connect(page->newAction, &QAction::triggered, this, [this, tab] { createDocument(tab); });
        connect(page->changeAction, &QAction::triggered, this, [this, tab] { changeDocument(tab); });
        connect(page->deleteAction, &QAction::triggered, this, [this, tab] { deleteDocument(tab); });
        page->context = new QMenu(this);
        page->context->addAction(page->newAction);
        page->context->addAction(page->changeAction);
        page->context->addAction(page->deleteAction);
        // For a scroll area the position comes in viewport coordinates, so it is the viewport that
        // maps it to the screen.
        connect(page->grid, &QWidget::customContextMenuRequested, this, [this, page](const QPoint &pos) {
            page->context->popup(page->grid->viewport()->mapToGlobal(pos));
        });
    }
    ListPage *invoices = m_pages.at(Invoices);
    invoices->context->addSeparator();
    m_paymentFromInvoice = invoices->context->addAction(tr("Платіжне доручення"));
    m_paymentFromInvoice->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    // Together with adding the action to the grid, this limits Ctrl+P to the moments when the
    // invoice list has the focus. The same is done with Ctrl+T for the payments.
    m_paymentFromInvoice->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    invoices->grid->addAction(m_paymentFromInvoice);
    connect(m_paymentFromInvoice, &QAction::triggered, this, &TMain::createPaymentFromInvoice);

    ListPage *payments = m_pages.at(Payments);
    payments->context->addSeparator();
    m_taxBlankFromPayment = payments->context->addAction(tr("Податкова накладна"));
    m_taxBlankFromPayment->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    m_taxBlankFromPayment->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    payments->grid->addAction(m_taxBlankFromPayment);
    connect(m_taxBlankFromPayment, &QAction::triggered, this, &TMain::createTaxBlankFromPayment);

    ListPage *taxBlanks = m_pages.at(TaxBlanks);
    taxBlanks->context->addSeparator();
    connect(taxBlanks->context->addAction(tr("Файл XML для реєстру податкових накладних")), &QAction::triggered, this,
            [this] { TaxInvoiceXmlCommands::exportCurrent(m_session, this); });
}

void TMain::buildMenus()
{
    QMenuBar *bar = menuBar();
    // The menus of the lists take their titles from the tabs, so the two cannot differ.
    for (ListPage *page : std::as_const(m_pages)) {
        QMenu *m = bar->addMenu(m_tabs->tabText(page->tab));
        m->addAction(page->newAction);
        m->addAction(page->changeAction);
        m->addAction(page->deleteAction);
        m_menus << m;
    }

    QMenu *search = bar->addMenu(tr("Пошук"));
    addCommand(search, tr("Знайти ..."), &TMain::findDocuments, QKeySequence(Qt::CTRL | Qt::Key_F));
    addCommand(search, tr("Продовжити пошук"), &TMain::findNext, QKeySequence(Qt::Key_F3));
    m_menus << search;

    // "Відбір" is a command of the menu bar itself.
    m_select = bar->addAction(tr("Відбір"));
    // A plain action without a menu under it, so a click opens the selection at once.
    connect(m_select, &QAction::triggered, this, &TMain::openSelection);

    m_printMenu = bar->addMenu(tr("Друк"));
    addCommand(m_printMenu, tr("Відкрити шаблон"), &TMain::openTemplate, QKeySequence(Qt::CTRL | Qt::Key_O));
    addCommand(m_printMenu, tr("Змінити шаблон"), &TMain::editTemplate, QKeySequence(Qt::CTRL | Qt::Key_E));
    addCommand(m_printMenu, tr("Створити шаблон"), &TMain::newTemplate, QKeySequence(Qt::CTRL | Qt::Key_N));
    m_printMenu->addSeparator();
    addCommand(m_printMenu, tr("Рахунок"), &TMain::printInvoice);
    addCommand(m_printMenu, tr("Договір"), &TMain::printAgreement);
    addCommand(m_printMenu, tr("Додаток з переліком об'єктів"), &TMain::printObjectList);
    addCommand(m_printMenu, tr("Акт здачі-приймання робіт"), &TMain::printAct);
    addCommand(m_printMenu, tr("Податкова накладна"), &TMain::printTaxBlank);
    addCommand(m_printMenu, tr("Податкова накладна (печать выбранных)"), &TMain::printSelectedTaxBlanks);
    connect(m_printMenu->addAction(tr("Податкова накладна у файл XML")), &QAction::triggered, this,
            [this] { TaxInvoiceXmlCommands::exportCurrent(m_session, this); });
    m_printMenu->addSeparator();
    // The report entries are collected because they need the report right in addition to the print
    // right.
    m_reportItems << addCommand(m_printMenu, tr("Звіту про кількість наданих та оплачених рахунків"),
                                &TMain::reportForm9);
    m_reportItems << addCommand(m_printMenu, tr("Звіту про надходження коштів"), &TMain::reportForm10);
    m_reportItems << addCommand(m_printMenu, tr("Реєстру виданих податкових накладних"),
                                &TMain::reportTaxRegister);
    {
        QAction *overdue = m_printMenu->addAction(tr("Прострочених рахунків і робіт"));
        connect(overdue, &QAction::triggered, this, [this] {
            TOverdue window(m_session, this);
            window.exec();
        });
        m_reportItems << overdue;
    }
    m_printMenu->addSeparator();
    connect(m_printMenu->addAction(tr("Надіслати електронною поштою ...")), &QAction::triggered, this, [this] {
        // Index 2 is the tax blank tab; from there the mail window starts with the tax blank, from
        // the other tabs with the invoice. The number has to change if the order of the tabs does.
        const bool taxBlank = m_tabs && m_tabs->currentIndex() == 2;
        TSendMail window(m_session, taxBlank ? DocumentPrint::Document::TaxBlank : DocumentPrint::Document::Invoice, this);
        window.exec();
    });
    addCommand(m_printMenu, tr("Комплект документов - 2 екземпляра "), &TMain::printDocumentSet,
               QKeySequence(Qt::Key_F2));
    m_menus << m_printMenu;

    QMenu *lists = bar->addMenu(tr("Списки"));
    // A row of the table below: the caption, the class name of the list and the mode it is opened
    // in. A row of nulls makes a separator.
    struct ListItem {
        const char *text;
        const char *listClass;
        const char *mode; // null: the list keeps its last mode word
    };
    static const ListItem items[] = {
        {QT_TRANSLATE_NOOP("FMain", "Держав"), "TListCountry", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Областей"), "TListArea", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Районів"), "TListRegion", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Рад"), "TListAdvice", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Населених пунктів"), "TListPlace", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Вулиць"), "TListStreet", "ShowAll"},
        {nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("FMain", "Структурних підрозділів"), "TListScoreStamp", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Юридичних осіб"), "TListFirm", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Фізичних осіб"), "TListPeople", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Працівників"), "TListWorking", nullptr},
        {QT_TRANSLATE_NOOP("FMain", "Банковських рахунків"), "TListBankscores", nullptr},
        {nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("FMain", "Банків"), "TListBank", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Розмірів оплати робіт та послуг"), "TListPriceList", "Edit"},
        {nullptr, nullptr, nullptr},
        {QT_TRANSLATE_NOOP("FMain", "Видів проїзду"), "TListTypeStreet", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Видів населених пунктів"), "TListTypePlace", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Видів посад працівників"), "TListTypeWorking", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Видів підстав діяльності"), "TListTypeActivity", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Видів форм власності підприємств"), "TListTypeFirm", "Edit"},
        {QT_TRANSLATE_NOOP("FMain", "Видів документів які засвідчують особу"), "TListTypeDoc", "Edit"},
    };
    for (const ListItem &item : items) {
        if (!item.text) {
            lists->addSeparator();
            continue;
        }
        QAction *a = lists->addAction(text(item.text));
        const QString listClass = QString::fromLatin1(item.listClass);
        // A null mode becomes an empty string, the sign for openReferenceList() that no mode was
        // given.
        const QString mode = item.mode ? QString::fromLatin1(item.mode) : QString();
        a->setData(listClass);
        // The name and the mode are captured by value, since the loop's variables are gone when
        // the entry is chosen.
        connect(a, &QAction::triggered, this, [this, listClass, mode] { openReferenceList(listClass, mode); });
    }
    m_menus << lists;

    m_importMenu = bar->addMenu(tr("Імпорт"));
    addCommand(m_importMenu, tr("Рахунків та угод з MS Excel"), &TMain::importInvoices);
    connect(m_importMenu->addAction(tr("Банківської виписки (camt.053, CSV, Excel)")), &QAction::triggered, this, [this] {
        TImportStatement window(m_session, this);
        window.exec();
    });
    m_menus << m_importMenu;

    m_exportMenu = bar->addMenu(tr("Експорт"));
    // These entries sit one level deeper than the rest, which is why applyRights() goes through
    // the submenus of the export menu separately.
    QMenu *objects = m_exportMenu->addMenu(tr("Загального переліку объєктів"));
    addCommand(objects, tr("за кадастровим номером"), &TMain::exportObjectsByCadastre);
    addCommand(objects, tr("за прізвищем"), &TMain::exportObjectsBySurname);
    addCommand(objects, tr("за адресою"), &TMain::exportObjectsByAddress);
    connect(m_exportMenu->addAction(tr("Податкових накладних за місяць у файли XML")), &QAction::triggered, this,
            [this] { TaxInvoiceXmlCommands::exportMonth(m_session, this); });
    m_menus << m_exportMenu;

    QMenu *service = bar->addMenu(tr("Сервіс"));
    addCommand(service, tr("Параметри"), &TMain::openSettings);
    addCommand(service, tr("Адміністрування"), &TMain::openAdministration);
    connect(service->addAction(tr("Налаштування електронної пошти")), &QAction::triggered, this,
            [this] { TMailSettings(this).exec(); });
    service->addSeparator();
    addCommand(service, tr("Резервна копія бази даних"), &TMain::backupDatabase);
    addCommand(service, tr("Відновлення з резервної копії"), &TMain::restoreDatabase);
    addCommand(service, tr("Перенесення бази даних"), &TMain::moveDatabase);
    m_menus << service;

    QMenu *help = bar->addMenu(QStringLiteral("?"));
    addCommand(help, tr("Помощь"), &TMain::showHelp, QKeySequence(Qt::Key_F1));
    addCommand(help, tr("О программе"), &TMain::showAbout);
    m_menus << help;
    // Runs last, when the menu bar holds all of its entries.
    AccessKeys::assign(bar);
}

void TMain::buildToolStrip()
{
    m_toolStrip = addToolBar(tr("Друк"));
    m_toolStrip->setObjectName(QStringLiteral("ToolStrip"));
    m_toolStrip->setMovable(false);
    m_toolStrip->setFloatable(false);
    m_toolStrip->setIconSize(QSize(32, 32));
    m_toolStrip->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // A main window offers a context menu for hiding its tool bars. Hiding this entry and
    // switching that menu off below keep the strip in view.
    m_toolStrip->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

    // One button of the strip: tooltip, mark on the sheet, colour and the method it calls. The
    // hint and the mark are stored untranslated and go through text() when the button is made.
    struct Button {
        const char *hint;
        const char *mark;
        QColor accent;
        void (TMain::*slot)();
    };
    const QColor blue(38, 98, 170), green(46, 139, 87), brown(160, 82, 45), purple(120, 60, 160),
        teal(0, 128, 128), red(178, 34, 34);
    const Button prints[] = {
        {QT_TRANSLATE_NOOP("FMain", "Друк рахунку"), QT_TRANSLATE_NOOP("FMain", "Р"), blue, &TMain::printInvoice},
        {QT_TRANSLATE_NOOP("FMain", "Друк договору на створення (передачу) технічної документації"), QT_TRANSLATE_NOOP("FMain", "Д"), green, &TMain::printAgreement},
        {QT_TRANSLATE_NOOP("FMain", "Друк акту здічі приймання робіт"), QT_TRANSLATE_NOOP("FMain", "А"), brown, &TMain::printAct},
        {QT_TRANSLATE_NOOP("FMain", "Друк податкової накладної"), QT_TRANSLATE_NOOP("FMain", "ПН"), purple, &TMain::printTaxBlank},
        {QT_TRANSLATE_NOOP("FMain", "Друк додатку з переліком об'єктів"), QT_TRANSLATE_NOOP("FMain", "О"), teal, &TMain::printObjectList},
    };
    const Button reports[] = {
        {QT_TRANSLATE_NOOP("FMain", "Звіт по формі 10"), "10", red, &TMain::reportForm10},
        {QT_TRANSLATE_NOOP("FMain", "Звіт про кількість наданих та оплачених рахунків"), "9", red, &TMain::reportForm9},
        {QT_TRANSLATE_NOOP("FMain", "Реєстр отриманих та виданих податкових накладних"), QT_TRANSLATE_NOOP("FMain", "РП"), red, &TMain::reportTaxRegister},
    };
    for (const Button &b : prints) {
        QAction *a = m_toolStrip->addAction(sheetIcon(text(b.mark), b.accent, false), text(b.hint));
        a->setToolTip(text(b.hint));
        connect(a, &QAction::triggered, this, b.slot);
        // Kept apart from the report buttons, because the two groups depend on different rights.
        m_printButtons << a;
    }
    m_toolStrip->addSeparator();
    for (const Button &b : reports) {
        QAction *a = m_toolStrip->addAction(sheetIcon(text(b.mark), b.accent, true), text(b.hint));
        a->setToolTip(text(b.hint));
        connect(a, &QAction::triggered, this, b.slot);
        m_reportButtons << a;
    }
}

void TMain::buildStatusBar()
{
    const Deployment &d = m_session.settings().deployment();
    auto panel = [this](const QString &s) {
        auto *l = new QLabel(s);
        l->setAlignment(Qt::AlignCenter);
        l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        l->setMinimumWidth(100);
        // The panel is as wide as its text plus 16 pixels, but at least 100: a text of 60 pixels
        // gives 100, one of 140 gives 156.
        l->setFixedWidth(std::max(100, l->fontMetrics().horizontalAdvance(s) + 16));
        return l;
    };
    m_webPanel = panel(d.webAddress);
    m_mailPanel = panel(d.supportEmail);
    for (QLabel *l : {m_webPanel, m_mailPanel}) {
        l->setCursor(Qt::PointingHandCursor);
        // A label has no clicked signal, so clicks on the two panels are caught in the window's
        // event filter.
        l->installEventFilter(this);
        statusBar()->addWidget(l);
    }
    m_webPanel->setToolTip(d.webAddress);
    m_mailPanel->setToolTip(d.supportEmail);
    m_thirdPanel = new QLabel;
    m_thirdPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The stretch lets this panel take the rest of the bar.
    statusBar()->addWidget(m_thirdPanel, 1);
}

// ---- rights ---------------------------------------------------------------------

void TMain::applyRights()
{
    const Rights &r = m_session.rights();
    // Indexed by Tab, so the rights stand in the order invoices, payments, tax blanks.
    const bool edit[] = {r.fEditScore, r.fEditPayment, r.fEditTaxBlank};
    for (ListPage *page : std::as_const(m_pages)) {
        const bool e = edit[page->tab];
        page->newAction->setEnabled(e);
        page->changeAction->setEnabled(e);
        page->deleteAction->setEnabled(e);
        // Lists defined without a comment have no box here.
        if (page->comment)
            page->comment->setEnabled(e);
    }
    // The command starts from an invoice but creates a payment, so the right to edit payments
    // decides; likewise the tax blank made from a payment needs the tax blank right.
    m_paymentFromInvoice->setEnabled(r.fEditPayment);
    m_taxBlankFromPayment->setEnabled(r.fEditTaxBlank);

    // "Друк" as a whole; its report items also need the report right.
    m_printMenu->menuAction()->setEnabled(r.fPrint);
    // An ordinary entry needs fPrint, a collected report entry both fPrint and fReport: with
    // printing allowed and reports not, the invoice stays enabled and the reports go grey.
    for (QAction *a : m_printMenu->actions())
        if (!a->isSeparator())
            a->setEnabled(r.fPrint && (!m_reportItems.contains(a) || r.fReport));
    for (QAction *a : std::as_const(m_printButtons))
        a->setEnabled(r.fPrint);
    for (QAction *a : std::as_const(m_reportButtons))
        a->setEnabled(r.fReport);

    m_select->setEnabled(r.fSelect);
    m_importMenu->menuAction()->setEnabled(r.fImport);
    for (QAction *a : m_importMenu->actions())
        a->setEnabled(r.fImport);
    m_exportMenu->menuAction()->setEnabled(r.fExport);
    for (QAction *a : m_exportMenu->actions())
        a->setEnabled(r.fExport);
    // actions() lists one level only, so the entries of a submenu have to be reached through its
    // menu.
    for (QAction *a : m_exportMenu->actions())
        if (a->menu())
            for (QAction *sub : a->menu()->actions())
                sub->setEnabled(r.fExport);
}

bool TMain::canEdit(Tab tab) const
{
    // The same assignment of rights to lists as in applyRights(); the two must be changed
    // together. A value outside the enumeration gives false.
    const Rights &r = m_session.rights();
    switch (tab) {
    case Invoices: return r.fEditScore;
    case Payments: return r.fEditPayment;
    case TaxBlanks: return r.fEditTaxBlank;
    }
    return false;
}

// ---- show and close -------------------------------------------------------------

void TMain::showEvent(QShowEvent *event)
{
    // The title and the rights are set at each show and not just in the constructor, so a change
    // in the session while the window was hidden takes effect.
    setWindowTitle(caption());
    applyRights();
    // If no widget has the focus after this, focusList() is queued, so it runs once the show event
    // has been dealt with.
    QMainWindow::showEvent(event);
    // The keys start in the list.
    if (!focusWidget())
        QMetaObject::invokeMethod(this, &TMain::focusList, Qt::QueuedConnection);
}

void TMain::closeEvent(QCloseEvent *event)
{
    // Asked before anything is written: a refusal ignores the event and leaves edits, settings and
    // backup untouched.
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation,
                                     tr("Вы уверены, что хотите выйти из программы ?"))) {
        event->ignore();
        return;
    }
    // A comment typed last is kept.
    for (ListPage *page : std::as_const(m_pages)) {
        // Each list has its own try, so a row that cannot be written is reported and the other
        // lists are still settled. The closing then goes on.
        try {
            settle(page->view);
        } catch (const DbError &e) {
            showError(this, e);
        }
    }
    m_session.settings().setVersion(ProgramVersion);
    saveColumnWidths();
    // Comes after the pending rows are posted, so that a backup made here includes the comment
    // typed last.
    ServerTools::backupAtClose(m_session, this);
    event->accept();
}
