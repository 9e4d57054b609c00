#include "FMain.h"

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

const QString TMain::ProgramVersion = QStringLiteral("2.0.0.6");
const QString TMain::EditionLabel = QStringLiteral("LT");

namespace {

// Colours of the lists.
const QColor kDetailBackground(255, 255, 240); // read-only fields of the detail strips
const QColor kRed(255, 0, 0);
const QColor kOrange(255, 128, 0);
const QColor kViolet(190, 4, 200);
const QColor kDesktop(58, 110, 165);          // the classic desktop colour
const QColor kPrinted(238, 249, 219);         // printed invoices
const QColor kPrintedSelected(166, 202, 240); // printed invoices, selected cells
const char *const kSortOrderProperty = "hox2SortOrder";
const char *const kDescendingProperty = "hox2Descending";
const QString kDateFormat = QStringLiteral("dd.mm.yyyy");
const QString kMoneyFormat = QStringLiteral("0.00");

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

struct ColumnDef {
    const char *field;
    const char *header;
    int width;     // pixels; 0: the list's default
    bool centred;
    const char *format; // null: the field's own display format
    const char *widest; // the widest value the column shows; null: none fixed
};

struct SortDef {
    int first; // the first column under the button; -1: the row indicator
    int last;
    const char *order;
    const char *hint; // null: none
    bool down;        // the button down at start
};

struct DetailDef {
    const char *label;
    const char *field;
    const char *format;
    int row, column, span; // place in the strip's grid (label at column, field after it)
};

struct ListDef {
    const char *caption;
    const char *view;
    QList<ColumnDef> columns;
    QList<SortDef> sorts;
    QList<DetailDef> details;
    bool comment;
    int fill; // the column that takes the free width of the list
};

const char *const kDate = "dd.mm.yyyy";
const char *const kMoney = "0.00";
// The widest values of the lists' columns: a barcode, an invoice number of a
// six-digit key and a subdivision, an agreement number, a date, a sum of
// millions, a six-digit key and a document number.
const char *const kBarcodeWidest = "0000000000000000";
const char *const kScoreNumWidest = "101/000000/00";
const char *const kAgreementNumWidest = "Д-000000/00";
const char *const kDateWidest = "00.00.0000";
const char *const kMoneyWidest = "0000000.00";
const char *const kKeyWidest = "000000";
const char *const kNumberWidest = "0000000000";

const QList<ListDef> &listDefs()
{
    static const QList<ListDef> defs{
        {QT_TRANSLATE_NOOP("FMain", "Рахунки та угоди"), "QbScore",
         {{"Barcode", QT_TRANSLATE_NOOP("FMain", "Шрих-код"), 123, true, nullptr, kBarcodeWidest},
          {"Score_Num", QT_TRANSLATE_NOOP("FMain", "Рахунок №"), 65, true, nullptr, kScoreNumWidest},
          {"Score_Date", QT_TRANSLATE_NOOP("FMain", "Дата"), 90, true, kDate, kDateWidest},
          {"Agreement_Num", QT_TRANSLATE_NOOP("FMain", "Угода №"), 65, true, nullptr, kAgreementNumWidest},
          {"Agreement_Date", QT_TRANSLATE_NOOP("FMain", "Дата"), 90, true, kDate, kDateWidest},
          {"Termin_Date", QT_TRANSLATE_NOOP("FMain", "Термін здачі робіт"), 96, true, kDate, kDateWidest},
          {"Cust_Name", QT_TRANSLATE_NOOP("FMain", "Замовник"), 207, false, nullptr, nullptr},
          {"Sum_Full", QT_TRANSLATE_NOOP("FMain", "Сума дог."), 0, false, kMoney, kMoneyWidest},
          {"Payment_Sum", QT_TRANSLATE_NOOP("FMain", "Сума опл."), 0, false, kMoney, kMoneyWidest}},
         {{-1, -1, "ID_Score", QT_TRANSLATE_NOOP("FMain", "Сортування по порядку створення"), false},
          {0, 0, "Barcode", QT_TRANSLATE_NOOP("FMain", "Сортування по порядку створення"), false},
          {1, 2, "Score_Date, Score_Num", QT_TRANSLATE_NOOP("FMain", "Сортування по даті та номеру рахунка"), true},
          {3, 4, "Agreement_Date, Agreement_Num", QT_TRANSLATE_NOOP("FMain", "Сортування по даті та номеру угоди"), false},
          {5, 5, "Termin_Date", QT_TRANSLATE_NOOP("FMain", "Сортування по даті здачі роботи"), false},
          {6, 6, "Cust_Name", QT_TRANSLATE_NOOP("FMain", "Сортування по замовнику"), false},
          {7, 7, "Sum_Full", QT_TRANSLATE_NOOP("FMain", "Сортування по сумі договору"), false},
          {8, 8, "Payment_Sum", QT_TRANSLATE_NOOP("FMain", "Сортування по сумі оплати"), false}},
         {{QT_TRANSLATE_NOOP("FMain", "Рахунок"), "Score_Date", kDate, 0, 0, 1},
          {QT_TRANSLATE_NOOP("FMain", "номер"), "Score_Num", nullptr, 0, 2, 1},
          {QT_TRANSLATE_NOOP("FMain", "Угода"), "Agreement_Date", kDate, 1, 0, 1},
          {QT_TRANSLATE_NOOP("FMain", "номер"), "Agreement_Num", nullptr, 1, 2, 1},
          {QT_TRANSLATE_NOOP("FMain", "Замовник"), "Cust_Name", nullptr, 2, 0, 3},
          {QT_TRANSLATE_NOOP("FMain", "Сума угоди"), "Sum_Full", kMoney, 0, 4, 1},
          {QT_TRANSLATE_NOOP("FMain", "ПДВ"), "Sum_PDV", kMoney, 1, 4, 1}},
         true, 6},
        {QT_TRANSLATE_NOOP("FMain", "Платіжні доручення"), "QbPayment",
         {{"ID_Payment", QT_TRANSLATE_NOOP("FMain", "Код"), 33, true, nullptr, kKeyWidest},
          {"PaymentDate", QT_TRANSLATE_NOOP("FMain", "Дата"), 68, true, kDate, kDateWidest},
          {"Number", QT_TRANSLATE_NOOP("FMain", "Номер"), 65, true, nullptr, kNumberWidest},
          {"Firm_Name", QT_TRANSLATE_NOOP("FMain", "Платник"), 371, false, nullptr, nullptr},
          {"Summ", QT_TRANSLATE_NOOP("FMain", "Сума"), 0, false, kMoney, kMoneyWidest},
          {"Note", QT_TRANSLATE_NOOP("FMain", "Коментарі"), 394, false, nullptr, nullptr}},
         {{0, 0, "ID_Payment", QT_TRANSLATE_NOOP("FMain", "Сортування по порядку створення"), false},
          {1, 1, "PaymentDate", QT_TRANSLATE_NOOP("FMain", "Сортування по даті платіжного доручення"), true},
          {2, 2, "Number", QT_TRANSLATE_NOOP("FMain", "Сортування по номеру платіжного доручення"), false},
          {3, 3, "Firm_Name", QT_TRANSLATE_NOOP("FMain", "Сортування по платнику"), false},
          {4, 4, "Summ", QT_TRANSLATE_NOOP("FMain", "Сортування по сумі"), false}},
         {{QT_TRANSLATE_NOOP("FMain", "Платіжне доручення"), "PaymentDate", kDate, 0, 0, 1},
          {QT_TRANSLATE_NOOP("FMain", "Номер"), "Number", nullptr, 0, 2, 1},
          {QT_TRANSLATE_NOOP("FMain", "Платник"), "Firm_Name", nullptr, 1, 0, 3},
          {QT_TRANSLATE_NOOP("FMain", "Сума"), "Summ", kMoney, 0, 4, 1}},
         true, 5},
        {QT_TRANSLATE_NOOP("FMain", "Податкові накладні"), "QbTaxBlank",
         {{"ID_TaxBlank", QT_TRANSLATE_NOOP("FMain", "Код"), 33, true, nullptr, kKeyWidest},
          {"DatePrint", QT_TRANSLATE_NOOP("FMain", "Дата"), 68, true, kDate, kDateWidest},
          {"Number", QT_TRANSLATE_NOOP("FMain", "Номер"), 65, true, nullptr, kNumberWidest},
          {"Cust_Name", QT_TRANSLATE_NOOP("FMain", "Замовник"), 371, false, nullptr, nullptr},
          {"Summ", QT_TRANSLATE_NOOP("FMain", "Сума"), 0, false, kMoney, kMoneyWidest}},
         {{0, 0, "ID_TaxBlank", QT_TRANSLATE_NOOP("FMain", "Сортування по порядку створення"), false},
          {1, 1, "DatePrint", QT_TRANSLATE_NOOP("FMain", "Сортування по даті податкової накладної"), true},
          {2, 2, "Number", QT_TRANSLATE_NOOP("FMain", "Сортування по номеру податкової накладної"), false},
          {3, 3, "Cust_Name", QT_TRANSLATE_NOOP("FMain", "Сортування по замовнику"), false},
          {4, 4, "Summ", QT_TRANSLATE_NOOP("FMain", "Сортування по сумі"), false}},
         {{QT_TRANSLATE_NOOP("FMain", "Податкова накладна"), "DatePrint", kDate, 0, 0, 1},
          {QT_TRANSLATE_NOOP("FMain", "Номер"), "Number", nullptr, 0, 2, 1},
          {QT_TRANSLATE_NOOP("FMain", "Замовник"), "Cust_Name", nullptr, 1, 0, 3},
          {QT_TRANSLATE_NOOP("FMain", "Сума"), "Summ", kMoney, 0, 4, 1}},
         false, 3},
    };
    return defs;
}

QString text(const char *s)
{
    return QCoreApplication::translate("FMain", s);
}

// A value of the current row as the lists show it.
QString shown(const DataView *view, const char *field, const char *format)
{
    const QString name = QString::fromLatin1(field);
    if (!view || !view->isOpen() || view->currentRow() < 0 || !view->hasField(name))
        return QString();
    return format ? DataView::formatValue(view->value(name), QString::fromLatin1(format)) : view->displayText(name);
}

// Writes a pending edit of a list's row (a typed comment) before a command.
void settle(DataView *view)
{
    if (!view || !view->isOpen())
        return;
    if (view->state() == DataView::State::Insert && !view->isModified())
        view->cancel();
    else if (view->state() != DataView::State::Browse)
        view->post();
}

void showError(QWidget *parent, const DbError &e)
{
    Prompter::current().message(parent, Prompter::Kind::Error, e.message());
}

// A document list: read-only, whole rows; letters typed in it go to the
// quick search of the main window rather than to the grid's own search.
// Ctrl+End goes to the true last row at once: the list reads the rest of
// its keys (not its rows) first.
class DocumentGrid : public QTableView {
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString &) override {}

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action == MoveEnd) {
            auto *m = qobject_cast<DataViewModel *>(model());
            if (m && m->canFetchMore(QModelIndex()))
                m->fetchMore(QModelIndex());
        }
        return QTableView::moveCursor(action, modifiers);
    }
};

// Draws the cells of a list: the columns' display formats, and for the
// invoice list the colouring of InvoiceColours.
class ListDelegate : public QStyledItemDelegate {
public:
    ListDelegate(DataView *view, const QList<ColumnDef> &columns, bool colouring, QObject *parent)
        : QStyledItemDelegate(parent), m_view(view), m_colouring(colouring)
    {
        for (const ColumnDef &c : columns)
            m_formats << (c.format ? QString::fromLatin1(c.format) : QString());
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QString format = m_formats.value(index.column());
        if (!format.isEmpty())
            option->text = DataView::formatValue(index.data(Qt::EditRole), format);
        if (!m_colouring || !m_view || !m_view->isOpen() || index.row() >= m_view->loadedRowCount())
            return;
        const InvoiceColours::Style s =
            InvoiceColours::style(InvoiceColours::factsAt(*m_view, index.row()), QDateTime::currentDateTime());
        option->font.setBold(s.bold);
        option->font.setItalic(s.italic);
        const QColor ink = inkColour(s.ink);
        if (ink.isValid()) {
            for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
                option->palette.setColor(g, QPalette::Text, ink);
                option->palette.setColor(g, QPalette::HighlightedText, ink);
            }
        }
        if (s.printed) {
            if (option->state & (QStyle::State_Selected | QStyle::State_HasFocus)) {
                option->palette.setColor(QPalette::Active, QPalette::Highlight, kPrintedSelected);
                option->palette.setColor(QPalette::Inactive, QPalette::Highlight, kPrintedSelected);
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

// The strip of thin sort buttons above a list, each over the columns it
// sorts by; it follows the widths and the scrolling of the list.
class SortStrip : public QWidget {
public:
    SortStrip(QTableView *grid, QWidget *parent) : QWidget(parent), m_grid(grid)
    {
        setFixedHeight(9);
        QHeaderView *h = grid->horizontalHeader();
        connect(h, &QHeaderView::sectionResized, this, [this] { relayout(); });
        connect(h, &QHeaderView::geometriesChanged, this, [this] { relayout(); });
        connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { relayout(); });
        connect(grid->verticalHeader(), &QHeaderView::geometriesChanged, this, [this] { relayout(); });
    }
    void add(QAbstractButton *button, int first, int last)
    {
        button->setParent(this);
        m_buttons.append({button, first, last});
    }
    void relayout()
    {
        const int frame = m_grid->frameWidth();
        const int indicator = m_grid->verticalHeader()->isVisible() ? m_grid->verticalHeader()->width() : 0;
        const QHeaderView *h = m_grid->horizontalHeader();
        const int visibleRight = frame + indicator + m_grid->viewport()->width();
        for (const Placed &p : m_buttons) {
            int left, right;
            if (p.first < 0) {
                left = frame;
                right = frame + indicator;
            } else {
                left = frame + indicator + h->sectionViewportPosition(p.first);
                right = frame + indicator + h->sectionViewportPosition(p.last) + h->sectionSize(p.last);
            }
            const int clippedLeft = p.first < 0 ? left : std::max(left, frame + indicator);
            const int clippedRight = std::min(right, visibleRight);
            if (clippedRight - clippedLeft < 3) {
                p.button->hide();
                continue;
            }
            p.button->setGeometry(clippedLeft, 0, clippedRight - clippedLeft, height());
            p.button->show();
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        relayout();
    }
    void showEvent(QShowEvent *event) override
    {
        QWidget::showEvent(event);
        relayout();
    }

private:
    struct Placed {
        QAbstractButton *button;
        int first, last;
    };
    QTableView *m_grid;
    QList<Placed> m_buttons;
};

// A thin, flat sort button that shows when it is down.
class SortButton : public QAbstractButton {
public:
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
        const QRect r = rect().adjusted(0, 0, -1, -1);
        const QPalette &pal = palette();
        p.fillRect(r, isChecked() ? pal.color(QPalette::Highlight)
                                  : (underMouse() ? pal.color(QPalette::Midlight) : pal.color(QPalette::Button)));
        p.setPen(pal.color(QPalette::Mid));
        p.drawRect(r);
        if (isChecked()) {
            // A small triangle: upward ascending, downward descending.
            const QPointF c = QRectF(rect()).center();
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
    if (report) {
        // Bars of a chart.
        p.fillRect(QRectF(13, 36, 4, 6), accent.lighter(130));
        p.fillRect(QRectF(19, 32, 4, 10), accent);
        p.fillRect(QRectF(25, 29, 4, 13), accent.darker(120));
    }
    QFont f;
    f.setBold(true);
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

// ---- one list with its strips ---------------------------------------------------

struct TMain::ListPage {
    Tab tab = Invoices;
    DataView *view = nullptr;
    DataViewModel *model = nullptr;
    DocumentGrid *grid = nullptr;
    SortStrip *strip = nullptr;
    QButtonGroup *sortGroup = nullptr;
    QList<QAbstractButton *> sortButtons;
    QHash<QString, QLineEdit *> details; // by field name
    QList<QPair<QString, QString>> detailFormats; // field, format
    QPlainTextEdit *comment = nullptr;
    QAction *newAction = nullptr;
    QAction *changeAction = nullptr;
    QAction *deleteAction = nullptr;
    QMenu *context = nullptr;
    // Sorting: the order the list opened with and the band down then; the
    // band or the column title of the current order, and its direction.
    QString startOrder;
    QAbstractButton *startBand = nullptr;
    QAbstractButton *activeBand = nullptr;
    int titleColumn = -1;
    int startColumn = -1;
    bool descending = true;
    QAbstractButton *startButton = nullptr;
    // Column widths: the least that shows the widest value, the widths the
    // user left, and the column that takes the free width.
    int fill = -1;
    QList<int> leastWidths;
    QList<int> widths;
    bool adjusting = false;
    bool widthsChanged = false;
};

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

TMain::TMain(Session &session, QWidget *parent) : QMainWindow(parent), m_session(session)
{
    // The captions stand as they are written: no display name of the
    // program, which the window system would add to every title. The task
    // bar names the program through the main window's icon text.
    setWindowTitle(caption());
    setWindowIconText(QCoreApplication::translate("main", "Облік фінансового забезпечення"));
    setObjectName(QStringLiteral("Main"));
    resize(1100, 720);
    buildPages();
    buildActions();
    buildMenus();
    buildToolStrip();
    buildStatusBar();
    connect(m_tabs, &QTabWidget::currentChanged, this, &TMain::tabChanged);
    applyRights();
}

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
    for (int t = 0; t < defs.size(); ++t) {
        const ListDef &def = defs.at(t);
        auto *page = new ListPage;
        page->tab = Tab(t);
        page->view = m_session.views().view(QString::fromLatin1(def.view));
        m_pages << page;

        auto *widget = new QWidget;
        auto *layout = new QVBoxLayout(widget);
        layout->setContentsMargins(4, 4, 4, 4);
        layout->setSpacing(0);

        page->grid = new DocumentGrid(widget);
        page->grid->setObjectName(QString::fromLatin1(def.view) + QStringLiteral("Grid"));
        page->grid->setVerticalHeader(new RowIndicator(page->grid));
        page->model = new DataViewModel(page->view, this);
        QList<DataViewModel::Column> columns;
        for (const ColumnDef &c : def.columns)
            columns.append({QString::fromLatin1(c.field), text(c.header), 0,
                            c.centred ? Qt::Alignment(Qt::AlignCenter) : Qt::Alignment()});
        page->model->setColumns(columns);
        page->grid->setModel(page->model);
        page->grid->setSelectionModel(page->model->selectionModel());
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
        const int rowHeight = page->grid->fontMetrics().height() + 4;
        page->grid->verticalHeader()->setDefaultSectionSize(rowHeight);
        page->grid->verticalHeader()->setMinimumSectionSize(rowHeight);
        page->fill = def.fill;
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
            page->widths << std::max(least, kept > 0 ? kept : given);
            header->resizeSection(c, page->widths.last());
        }
        connect(header, &QHeaderView::sectionResized, this,
                [this, page](int column, int, int size) { columnResized(page->tab, column, size); });
        connect(header, &QHeaderView::sectionClicked, this,
                [this, tab = page->tab](int column) { sortByColumn(tab, column); });
        // The corner above the row indicator gives the order of the start back.
        page->grid->setCornerButtonEnabled(true);
        if (auto *corner = page->grid->findChild<QAbstractButton *>()) {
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
        page->grid->installEventFilter(this);
        page->grid->viewport()->installEventFilter(this);

        // The sort strip above the list.
        page->strip = new SortStrip(page->grid, widget);
        page->sortGroup = new QButtonGroup(this);
        page->sortGroup->setExclusive(true);
        for (const SortDef &s : def.sorts) {
            auto *b = new SortButton;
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
                page->startBand = page->activeBand = b;
                page->titleColumn = s.first;
            }
        }
        page->startOrder = page->view ? page->view->orderBy() : QString();
        const QString startField = page->startOrder.section(u',', 0, 0).simplified().section(u' ', 0, 0);
        for (int c = 0; c < def.columns.size(); ++c)
            if (startField.compare(QLatin1String(def.columns.at(c).field), Qt::CaseInsensitive) == 0)
                page->titleColumn = c;
        page->startColumn = page->titleColumn;
        header->setSortIndicator(page->titleColumn, Qt::DescendingOrder);
        connect(page->sortGroup, &QButtonGroup::buttonClicked, this,
                [this, tab = page->tab](QAbstractButton *b) { sortList(tab, b); });

        layout->addWidget(page->strip);
        layout->addWidget(page->grid, 1);
        layout->addSpacing(4);
        layout->addWidget(buildDetailStrip(*page));
        m_tabs->addTab(widget, text(def.caption));

        if (page->view) {
            const Tab tab = page->tab;
            connect(page->view, &DataView::currentRowChanged, this, [this, tab] { refreshDetail(tab); });
            connect(page->view, &DataView::rowChanged, this, [this, tab] { refreshDetail(tab); });
            connect(page->view, &DataView::rowsReset, this, [this, tab] { refreshDetail(tab); });
            connect(page->view, &DataView::stateChanged, this, [this, tab] { refreshDetail(tab); });
            // The row indicator follows the current row.
            connect(page->model, &DataViewModel::currentRowChanged, page->grid->verticalHeader()->viewport(),
                    qOverload<>(&QWidget::update));
        }
        refreshDetail(page->tab);
    }
    // Ctrl+Tab and Ctrl+Shift+Tab go from list to list by the keyboard (the
    // grids keep Tab for themselves), the cursor in the list's grid.
    for (const auto &[key, step] : {std::pair{QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
                                    {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
                                    {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                                    {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}}) {
        auto *shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, [this, step = step] {
            const int count = m_tabs->count();
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
            if (ListPage *page = m_pages.value(m_tabs->currentIndex()))
                page->grid->setFocus(Qt::TabFocusReason);
        });
    }
}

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
        grid->addWidget(field, d.row, d.column + 1, 1, wide ? 2 * d.span - 1 : 1);
        page.details.insert(name, field);
        page.detailFormats.append({name, d.format ? QString::fromLatin1(d.format) : QString()});
    }
    row->addLayout(grid, 0);
    if (def.comment) {
        auto *box = new QVBoxLayout;
        box->setSpacing(2);
        auto *label = new QLabel(tr("Коментарі"));
        page.comment = new QPlainTextEdit;
        page.comment->setObjectName(QStringLiteral("Note"));
        page.comment->setTabChangesFocus(true);
        page.comment->setFixedHeight(3 * page.comment->fontMetrics().height() + 14);
        label->setBuddy(page.comment);
        box->addWidget(label);
        box->addWidget(page.comment);
        row->addLayout(box, 1);
        const Tab tab = page.tab;
        connect(page.comment, &QPlainTextEdit::textChanged, this, [this, tab] { commentTyped(tab); });
        page.comment->installEventFilter(this);
    } else {
        row->addStretch(1);
    }
    return frame;
}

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
        connect(page->grid, &QWidget::customContextMenuRequested, this, [this, page](const QPoint &pos) {
            page->context->popup(page->grid->viewport()->mapToGlobal(pos));
        });
    }
    ListPage *invoices = m_pages.at(Invoices);
    invoices->context->addSeparator();
    m_paymentFromInvoice = invoices->context->addAction(tr("Платіжне доручення"));
    m_paymentFromInvoice->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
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
        const bool taxBlank = m_tabs && m_tabs->currentIndex() == 2;
        TSendMail window(m_session, taxBlank ? DocumentPrint::Document::TaxBlank : DocumentPrint::Document::Invoice, this);
        window.exec();
    });
    addCommand(m_printMenu, tr("Комплект документов - 2 екземпляра "), &TMain::printDocumentSet,
               QKeySequence(Qt::Key_F2));
    m_menus << m_printMenu;

    QMenu *lists = bar->addMenu(tr("Списки"));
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
        const QString mode = item.mode ? QString::fromLatin1(item.mode) : QString();
        a->setData(listClass);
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
    m_toolStrip->toggleViewAction()->setVisible(false);
    setContextMenuPolicy(Qt::NoContextMenu);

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
        l->setFixedWidth(std::max(100, l->fontMetrics().horizontalAdvance(s) + 16));
        return l;
    };
    m_webPanel = panel(d.webAddress);
    m_mailPanel = panel(d.supportEmail);
    for (QLabel *l : {m_webPanel, m_mailPanel}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
        statusBar()->addWidget(l);
    }
    m_webPanel->setToolTip(d.webAddress);
    m_mailPanel->setToolTip(d.supportEmail);
    m_thirdPanel = new QLabel;
    m_thirdPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    statusBar()->addWidget(m_thirdPanel, 1);
}

// ---- rights ---------------------------------------------------------------------

void TMain::applyRights()
{
    const Rights &r = m_session.rights();
    const bool edit[] = {r.fEditScore, r.fEditPayment, r.fEditTaxBlank};
    for (ListPage *page : std::as_const(m_pages)) {
        const bool e = edit[page->tab];
        page->newAction->setEnabled(e);
        page->changeAction->setEnabled(e);
        page->deleteAction->setEnabled(e);
        if (page->comment)
            page->comment->setEnabled(e);
    }
    m_paymentFromInvoice->setEnabled(r.fEditPayment);
    m_taxBlankFromPayment->setEnabled(r.fEditTaxBlank);

    // "Друк" as a whole; its report items also need the report right.
    m_printMenu->menuAction()->setEnabled(r.fPrint);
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
    for (QAction *a : m_exportMenu->actions())
        if (a->menu())
            for (QAction *sub : a->menu()->actions())
                sub->setEnabled(r.fExport);
}

bool TMain::canEdit(Tab tab) const
{
    const Rights &r = m_session.rights();
    switch (tab) {
    case Invoices: return r.fEditScore;
    case Payments: return r.fEditPayment;
    case TaxBlanks: return r.fEditTaxBlank;
    }
    return false;
}

// ---- accessors ------------------------------------------------------------------

QTableView *TMain::list(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->grid : nullptr;
}

DataView *TMain::listView(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->view : nullptr;
}

DataViewModel *TMain::listModel(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->model : nullptr;
}

QList<QAbstractButton *> TMain::sortButtons(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->sortButtons : QList<QAbstractButton *>();
}

QString TMain::sortOrder(const QAbstractButton *button)
{
    return button ? button->property(kSortOrderProperty).toString() : QString();
}

QPlainTextEdit *TMain::commentEdit(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->comment : nullptr;
}

QWidget *TMain::detailField(Tab tab, const QString &field) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->details.value(field) : nullptr;
}

QAction *TMain::newAction(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->newAction : nullptr;
}

QAction *TMain::changeAction(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->changeAction : nullptr;
}

QAction *TMain::deleteAction(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->deleteAction : nullptr;
}

QMenu *TMain::contextMenu(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->context : nullptr;
}

QMenu *TMain::menu(const QString &title) const
{
    for (QMenu *m : m_menus)
        if (AccessKeys::plain(m->title()) == AccessKeys::plain(title))
            return m;
    return nullptr;
}

QAction *TMain::findAction(const QString &label) const
{
    std::function<QAction *(const QList<QAction *> &)> find = [&](const QList<QAction *> &actions) -> QAction * {
        for (QAction *a : actions) {
            if (AccessKeys::plain(a->text()) == AccessKeys::plain(label))
                return a;
            if (a->menu())
                if (QAction *found = find(a->menu()->actions()))
                    return found;
        }
        return nullptr;
    };
    return find(menuBar()->actions());
}

QUrl TMain::webUrl() const
{
    const QString address = m_session.settings().deployment().webAddress.trimmed();
    return address.isEmpty() ? QUrl() : QUrl::fromUserInput(address);
}

QUrl TMain::mailUrl() const
{
    const QString address = m_session.settings().deployment().supportEmail.trimmed();
    if (address.isEmpty())
        return QUrl();
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       tr("Облік фінансового забезпечення ") + ProgramVersion);
    url.setQuery(query);
    return url;
}

bool TMain::startsQuickSearch(const QString &typed)
{
    return TNewForAll::opensOn(typed);
}

// ---- the detail strips ----------------------------------------------------------

void TMain::refreshDetail(Tab tab)
{
    ListPage *page = m_pages.value(tab);
    if (!page)
        return;
    m_fillingDetail = true;
    for (const auto &[field, format] : std::as_const(page->detailFormats)) {
        QLineEdit *edit = page->details.value(field);
        const QString s = shown(page->view, field.toLatin1().constData(),
                                format.isEmpty() ? nullptr : format.toLatin1().constData());
        if (edit->text() != s) {
            edit->setText(s);
            edit->setCursorPosition(0);
        }
    }
    if (page->comment && !m_typingComment) {
        const QString note = shown(page->view, "Note", nullptr);
        if (page->comment->toPlainText() != note)
            page->comment->setPlainText(note);
    }
    m_fillingDetail = false;
}

void TMain::commentTyped(Tab tab)
{
    ListPage *page = m_pages.value(tab);
    if (m_fillingDetail || !page || !page->view || !page->view->isOpen() || page->view->currentRow() < 0)
        return;
    if (!canEdit(tab))
        return;
    QString note = page->comment->toPlainText();
    if (tab == Payments && note.size() > 250) // Payment.Note holds 250 characters
        note.truncate(250);
    // The row's signals of this edit must not write the text back into the
    // box being typed in (the caret would jump to its start).
    const QScopedValueRollback<bool> typing(m_typingComment, true);
    try {
        if (page->view->state() == DataView::State::Browse)
            page->view->edit();
        if (page->view->value(QStringLiteral("Note")).toString() != note)
            page->view->setValue(QStringLiteral("Note"), note.isEmpty() ? QVariant() : QVariant(note));
    } catch (const DbError &e) {
        showError(this, e);
    }
}

// ---- tabs, sorting, double-click ---------------------------------------------

void TMain::tabChanged(int index)
{
    if ((index == Payments && !m_session.rights().fEditPayment)
        || (index == TaxBlanks && !m_session.rights().fEditTaxBlank))
        m_tabs->setCurrentIndex(Invoices);
}

QString TMain::reversedOrder(const QString &order)
{
    QStringList terms;
    for (const QString &part : order.split(u',', Qt::SkipEmptyParts)) {
        QString term = part.simplified();
        if (term.endsWith(QLatin1String(" desc"), Qt::CaseInsensitive))
            term.chop(5);
        else
            term += QLatin1String(" DESC");
        terms << term;
    }
    return terms.join(QLatin1String(", "));
}

void TMain::sortList(Tab tab, QAbstractButton *button)
{
    ListPage *page = m_pages.value(tab);
    if (!page || !button)
        return;
    // The band down already turns its order round; any other starts ascending.
    const bool descending = button == page->activeBand ? !page->descending : false;
    const QString order = sortOrder(button);
    const QString first = order.section(u',', 0, 0).simplified();
    int column = -1;
    const QList<ColumnDef> &columns = listDefs().at(tab).columns;
    for (int c = 0; c < columns.size(); ++c)
        if (first.compare(QLatin1String(columns.at(c).field), Qt::CaseInsensitive) == 0)
            column = c;
    applyOrder(tab, descending ? reversedOrder(order) : order, descending, button, column);
}

void TMain::sortByColumn(Tab tab, int column)
{
    ListPage *page = m_pages.value(tab);
    const QList<ColumnDef> &columns = listDefs().at(tab).columns;
    if (!page || column < 0 || column >= columns.size())
        return;
    const QString field = QString::fromLatin1(columns.at(column).field);
    const bool descending = column == page->titleColumn ? !page->descending : false;
    // The band of exactly this order goes down with it.
    QAbstractButton *band = nullptr;
    for (QAbstractButton *b : std::as_const(page->sortButtons))
        if (sortOrder(b).compare(field, Qt::CaseInsensitive) == 0)
            band = b;
    applyOrder(tab, descending ? field + QLatin1String(" DESC") : field, descending, band, column);
}

void TMain::restoreStartOrder(Tab tab)
{
    ListPage *page = m_pages.value(tab);
    if (!page)
        return;
    applyOrder(tab, page->startOrder, true, page->startBand, page->startColumn);
}

void TMain::applyOrder(Tab tab, const QString &order, bool descending, QAbstractButton *band, int column)
{
    ListPage *page = m_pages.value(tab);
    if (!page || !page->view || !page->view->isOpen())
        return;
    try {
        settle(page->view);
        const QString keyField = page->view->keyField();
        const QVariant key = page->view->currentRow() >= 0 ? page->view->value(keyField) : QVariant();
        page->view->setOrderBy(order);
        if (key.toLongLong() > 0)
            page->view->locate(keyField, key);
    } catch (const DbError &e) {
        showError(this, e);
    }
    page->activeBand = band;
    page->titleColumn = column;
    page->descending = descending;
    if (band) {
        band->setChecked(true);
    } else {
        page->sortGroup->setExclusive(false);
        for (QAbstractButton *b : std::as_const(page->sortButtons))
            b->setChecked(false);
        page->sortGroup->setExclusive(true);
    }
    for (QAbstractButton *b : std::as_const(page->sortButtons)) {
        b->setProperty(kDescendingProperty, b == band && descending);
        b->update();
    }
    page->grid->horizontalHeader()->setSortIndicator(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    const QModelIndex current = page->model->selectionModel()->currentIndex();
    if (current.isValid())
        page->grid->scrollTo(current);
}

// ---- column widths --------------------------------------------------------------

void TMain::columnResized(Tab tab, int column, int size)
{
    ListPage *page = m_pages.value(tab);
    if (!page || page->adjusting || column < 0 || column >= page->widths.size())
        return;
    const int least = page->leastWidths.value(column);
    if (size < least) {
        const QScopedValueRollback<bool> adjusting(page->adjusting, true);
        page->grid->horizontalHeader()->resizeSection(column, least);
        size = least;
    }
    page->widths[column] = size;
    page->widthsChanged = true;
    if (column != page->fill)
        fitColumns(tab);
}

void TMain::fitColumns(Tab tab)
{
    ListPage *page = m_pages.value(tab);
    if (!page || page->fill < 0 || page->fill >= page->widths.size())
        return;
    QHeaderView *header = page->grid->horizontalHeader();
    int others = 0;
    for (int c = 0; c < header->count(); ++c)
        if (c != page->fill && !header->isSectionHidden(c))
            others += header->sectionSize(c);
    const int width = std::max(page->widths.at(page->fill), page->grid->viewport()->width() - others);
    if (header->sectionSize(page->fill) != width) {
        const QScopedValueRollback<bool> adjusting(page->adjusting, true);
        header->resizeSection(page->fill, width);
    }
}

void TMain::saveColumnWidths()
{
    for (ListPage *page : std::as_const(m_pages)) {
        if (!page->widthsChanged)
            continue;
        m_session.settings().setColumnWidths(page->grid->objectName(), page->widths);
        page->widthsChanged = false;
    }
}

QList<int> TMain::leastColumnWidths(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->leastWidths : QList<int>();
}

int TMain::fillColumn(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->fill : -1;
}

QAbstractButton *TMain::startOrderButton(Tab tab) const
{
    return m_pages.value(tab) ? m_pages.value(tab)->startButton : nullptr;
}

void TMain::listDoubleClicked(Tab tab)
{
    DataView *view = listView(tab);
    if (!canEdit(tab) || !view || !view->isOpen())
        return;
    if (!view->isEmpty())
        changeDocument(tab);
    else
        createDocument(tab);
}

bool TMain::eventFilter(QObject *watched, QEvent *event)
{
    for (ListPage *page : std::as_const(m_pages)) {
        if (watched == page->grid->viewport() && event->type() == QEvent::Resize)
            fitColumns(page->tab);
        if (watched == page->comment && event->type() == QEvent::KeyPress
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            // Esc gives up the comment typed and not yet saved.
            if (page->view && page->view->isOpen() && page->view->state() == DataView::State::Edit) {
                page->view->cancel();
                refreshDetail(page->tab);
            }
            return true;
        }
        if (watched == page->grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                listDoubleClicked(page->tab);
                return true;
            }
        }
        if (watched == page->grid && event->type() == QEvent::KeyPress) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                && startsQuickSearch(key->text())) {
                quickSearch(page->tab, key->text());
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (watched == m_webPanel && webUrl().isValid()) {
            QDesktopServices::openUrl(webUrl());
            return true;
        }
        if (watched == m_mailPanel && mailUrl().isValid()) {
            QDesktopServices::openUrl(mailUrl());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- document commands ----------------------------------------------------------

void TMain::createDocument(Tab tab)
{
    DataView *view = listView(tab);
    if (!view || !view->isOpen() || !canEdit(tab))
        return;
    try {
        view->append();
    } catch (const DbError &e) {
        showError(this, e);
        return;
    }
    openEditor(tab, QStringLiteral("New"));
}

void TMain::changeDocument(Tab tab)
{
    DataView *view = listView(tab);
    if (!view || !view->isOpen() || view->isEmpty() || !canEdit(tab))
        return;
    try {
        settle(view);
        if (view->currentRow() < 0)
            return;
        view->edit();
    } catch (const DbError &e) {
        showError(this, e);
        return;
    }
    openEditor(tab, QStringLiteral("Edit"));
}

void TMain::deleteDocument(Tab tab)
{
    DataView *view = listView(tab);
    if (!view || !view->isOpen() || view->isEmpty() || !canEdit(tab))
        return;
    try {
        settle(view);
    } catch (const DbError &e) {
        showError(this, e);
        return;
    }
    if (view->currentRow() < 0)
        return;
    QString question;
    switch (tab) {
    case Invoices:
        question = tr("Ви впевнені, що бажаєте видалити рахунок номер - ")
                   + view->value(QStringLiteral("Score_Num")).toString() + QStringLiteral(" ?");
        break;
    case Payments:
        question = tr("Ви впевнені, що бажаєте видалити платіжне доручення - ")
                   + shown(view, "PaymentDate", kDate) + QStringLiteral(" № ")
                   + view->value(QStringLiteral("Number")).toString() + QStringLiteral(" ?");
        break;
    case TaxBlanks:
        question = tr("Ви впевнені, що бажаєте видалити податкову накладну - ")
                   + shown(view, "DatePrint", kDate) + QStringLiteral(" № ")
                   + view->value(QStringLiteral("Number")).toString() + QStringLiteral(" ?");
        break;
    }
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation, question))
        return;
    try {
        // The rules of the document write its audit entry and take its
        // dependent rows with it.
        view->remove();
    } catch (const DbError &e) {
        showError(this, e);
    }
}

void TMain::openEditor(Tab tab, const QString &mode)
{
    switch (tab) {
    case Invoices: openInvoiceEditor(mode); break;
    case Payments: openPaymentEditor(mode); break;
    case TaxBlanks: openTaxBlankEditor(mode); break;
    }
}

// The editors are not part of the program yet: the request is announced and
// the row is given back unchanged, so the list never keeps a row half begun.
static void giveBack(DataView *view)
{
    if (view && view->isOpen() && view->state() != DataView::State::Browse)
        view->cancel();
}

void TMain::openInvoiceEditor(const QString &mode)
{
    emit editorRequested(Invoices, mode);
    // The one invoice editor of the window, made on first use; it drops
    // whatever the invoice holds unsaved when it closes.
    auto *editor = findChild<TNewScore *>();
    if (!editor)
        editor = new TNewScore(m_session, this);
    editor->setModeWord(mode);
    editor->exec();
}

void TMain::openPaymentEditor(const QString &mode)
{
    emit editorRequested(Payments, mode);
    auto *editor = findChild<TNewPayment *>();
    if (!editor)
        editor = new TNewPayment(m_session, this);
    editor->setModeWord(mode);
    editor->exec();
    giveBack(listView(Payments));
}

void TMain::openTaxBlankEditor(const QString &mode)
{
    emit editorRequested(TaxBlanks, mode);
    auto *editor = findChild<TNewTaxBlank *>();
    if (!editor)
        editor = new TNewTaxBlank(m_session, this);
    editor->setModeWord(mode);
    editor->exec();
    giveBack(listView(TaxBlanks));
}

// ---- further commands -----------------------------------------------------------

void TMain::showHelp()
{
    Prompter::current().showHelp(this, QStringLiteral("hox"));
}

void TMain::openSettings()
{
    if (m_setup)
        m_setup->exec();
}

void TMain::createPaymentFromInvoice()
{
    DocumentRules *rules = DocumentRules::of(m_session.views());
    if (!rules)
        return;
    try {
        if (!rules->nCreatePayment(m_session.rights()))
            return;
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::databaseError(e));
        return;
    }
    openPaymentEditor(QStringLiteral("Edit"));
}
void TMain::createTaxBlankFromPayment()
{
    DocumentRules *rules = DocumentRules::of(m_session.views());
    if (!rules)
        return;
    try {
        if (!rules->nCreateTaxblank(m_session.rights()))
            return;
    } catch (const DbError &e) {
        Prompter::current().message(this, Prompter::Kind::Error, PaymentTexts::databaseError(e));
        return;
    }
    openTaxBlankEditor(QStringLiteral("Edit"));
}
void TMain::findDocuments()
{
    TSeekScore *seek = TSeekScore::of(m_session, this, true);
    seek->updateFindNext();
    seek->exec();
}
void TMain::findNext()
{
    if (TSeekScore *seek = TSeekScore::of(m_session, this, false)) {
        seek->updateFindNext();
        seek->findNext();
    }
}
void TMain::quickSearch(Tab tab, const QString &typed)
{
    quickSearchDocuments(m_session, this, int(tab), typed);
}
void TMain::openSelection()
{
    PrintCommands::of(m_session, this).setDocumentFlag(false);
    TSelectRecords &dialog = TSelectRecords::of(m_session, this);
    dialog.setShowInvoices([this] { m_tabs->setCurrentIndex(Invoices); });
    dialog.exec();
}
void TMain::openTemplate()
{
    PrintCommands::of(m_session, this).openTemplate();
}
void TMain::editTemplate()
{
    PrintCommands::of(m_session, this).editTemplate();
}
void TMain::newTemplate()
{
    PrintCommands::of(m_session, this).newTemplate();
}
void TMain::printInvoice()
{
    PrintCommands::of(m_session, this).printDocument(DocumentPrint::Document::Invoice);
}
void TMain::printAgreement()
{
    PrintCommands::of(m_session, this).printDocument(DocumentPrint::Document::Agreement);
}
void TMain::printObjectList()
{
    PrintCommands::of(m_session, this).printDocument(DocumentPrint::Document::ObjectList);
}
void TMain::printAct()
{
    PrintCommands::of(m_session, this).printDocument(DocumentPrint::Document::Act);
}
void TMain::printTaxBlank()
{
    PrintCommands::of(m_session, this).printDocument(DocumentPrint::Document::TaxBlank);
}
void TMain::printSelectedTaxBlanks()
{
    PrintCommands::of(m_session, this).printSelectedTaxBlanks(list(TaxBlanks));
}
void TMain::printDocumentSet()
{
    PrintCommands::of(m_session, this).printDocument(DocumentPrint::Document::DocumentSet);
}
void TMain::reportForm9()
{
    PrintCommands::of(m_session, this).setDocumentFlag(false);
    Form9Window::of(m_session, this).exec();
}
void TMain::reportForm10()
{
    PrintCommands::of(m_session, this).setDocumentFlag(false);
    Form10Window::of(m_session, this).exec();
}
void TMain::reportTaxRegister()
{
    PrintCommands::of(m_session, this).setDocumentFlag(false);
    SelectionCommands::printTaxRegister(m_session, this);
}
void TMain::openReferenceList(const QString &listClass, const QString &mode)
{
    ::openReferenceList(m_session, this, listClass, mode);
}
void TMain::importInvoices()
{
    TImportScore window(m_session, this);
    window.exec();
}
void TMain::exportObjectsByCadastre()
{
    SelectionCommands::exportPlots(m_session, this, PlotExport::Order::Cadastre);
}
void TMain::exportObjectsBySurname()
{
    SelectionCommands::exportPlots(m_session, this, PlotExport::Order::Surname);
}
void TMain::exportObjectsByAddress()
{
    SelectionCommands::exportPlots(m_session, this, PlotExport::Order::Address);
}
void TMain::openAdministration()
{
    ::openAdministration(m_session, this);
}
void TMain::backupDatabase()
{
    ServerTools::backup(this, m_session.connection().server(), m_session.settings().workFolder());
}

void TMain::restoreDatabase()
{
    if (!Administration(m_session.views()).mayAdminister(m_session.loginName())) {
        Prompter::current().message(this, Prompter::Kind::Error,
                                    tr("Відновлювати базу даних з резервної копії може лише адміністратор програми."));
        return;
    }
    // The lists hold what is no longer there: the program starts again.
    if (ServerTools::restore(this, m_session.connection().server(), m_session.settings().workFolder()))
        QCoreApplication::exit(0);
}

void TMain::moveDatabase()
{
    TCopyDatabase window(m_session.settings().workFolder(), this);
    window.exec();
}

void TMain::showAbout()
{
    TAboutInfo::showFor(this, m_session.settings().workFolder(), m_session.settings().deployment());
}

// ---- show and close -------------------------------------------------------------

void TMain::showEvent(QShowEvent *event)
{
    setWindowTitle(caption());
    applyRights();
    QMainWindow::showEvent(event);
}

void TMain::closeEvent(QCloseEvent *event)
{
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation,
                                     tr("Вы уверены, что хотите выйти из программы ?"))) {
        event->ignore();
        return;
    }
    // A comment typed last is kept.
    for (ListPage *page : std::as_const(m_pages)) {
        try {
            settle(page->view);
        } catch (const DbError &e) {
            showError(this, e);
        }
    }
    m_session.settings().setVersion(ProgramVersion);
    saveColumnWidths();
    ServerTools::backupAtClose(m_session, this);
    event->accept();
}
