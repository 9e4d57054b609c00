/*
 * Shows a prepared report in a modal dialog, with one page at a time in a scroll area, thumbnails
 * and an outline beside it, and a toolbar to page, zoom, search, print, export and change the
 * template. attachPages() takes the report's pages as a shared pointer that the dialog, the page
 * view and the thumbnail model all hold; it runs again after each successful preparation. Page
 * changes funnel through showPage(), which keeps the page view, the page box and the thumbnail
 * selection on the same page. Zoom changes end in applyZoom(), which turns the chosen mode into a
 * scale from report dots to screen pixels. The pages have to be prepared before the window is
 * built, as the constructor attaches them.
 */
#include "ReportPreview.h"

#include "PreparedReport.h"
#include "Report.h"
#include "ReportEditor.h"
#include "ReportExport.h"
#include "app/Prompter.h"

#include <QAbstractListModel>
#include <QAction>
#include <QCache>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using report::ReportPages;

// ---- one page ------------------------------------------------------------------

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    // Qt then skips erasing the background before a paint, so paintEvent() has to fill the whole
    // widget itself, also when there are no pages.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

// Starts again at page 0 with no marks, since the old page number and item indexes mean nothing in
// the new pages. Setting the unchanged scale again is deliberate: it recomputes the widget's size,
// which differs when the paper has changed.
void ReportPageView::setPages(std::shared_ptr<const ReportPages> pages)
{
    m_pages = std::move(pages);
    m_page = 0;
    m_marked.clear();
    setScale(m_scale);
}

// The number is zero-based and not checked here; ReportPreview::goToPage() clamps it beforehand.
// Marks are indexes into the items of one page, so they go with the old page.
void ReportPageView::setPage(int page)
{
    m_page = page;
    m_marked.clear();
    update();
}

// The scale is in pixels per dot. The scroll area does not resize its widget, so the view has to
// take its new size itself for the scroll bars to follow.
void ReportPageView::setScale(double scale)
{
    m_scale = scale;
    resize(sizeHint());
    update();
}

void ReportPageView::setMarked(const QList<int> &items)
{
    m_marked = items;
    update();
}

// Adds a border of 10 pixels on each side of the paper. A4 is about 2480 dots wide, so at scale
// 0.32 it takes 794 pixels and the widget 814. The same 10 pixels are used in paintEvent() and in
// ReportPreview::find(); change them together.
QSize ReportPageView::sizeHint() const
{
    if (!m_pages)
        return QSize(100, 100);
    return (m_pages->pageSize * m_scale).toSize() + QSize(20, 20);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Dark));
    if (!m_pages)
        return;
    const QRectF paper(10, 10, m_pages->pageSize.width() * m_scale, m_pages->pageSize.height() * m_scale);
    // The shadow goes first; the paper then covers all but 3 pixels along its right and bottom
    // edges.
    p.fillRect(paper.translated(3, 3), Qt::gray);
    p.fillRect(paper, Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Moves first and scales second, so the border stays 10 screen pixels at any zoom. From here
    // on the painter's coordinates are dots, as ReportPages::paint() expects.
    p.translate(paper.topLeft());
    p.scale(m_scale, m_scale);
    m_pages->paint(m_page, p);
    // at() returns a page by value; binding the reference to its member keeps that temporary alive
    // until the function ends.
    const auto &items = m_pages->pages.at(m_page).items;
    // The marks are drawn over the finished page in a translucent colour, so the text shows
    // through. Item rectangles are in dots and need no conversion under the current transform.
    for (int i : m_marked)
        if (i >= 0 && i < items.size())
            p.fillRect(items.at(i).rect, QColor(255, 200, 0, 90));
}

// ---- thumbnails ------------------------------------------------------------------

namespace {

// Renders thumbnails only when the view asks for a row's picture, so opening a long report does
// not draw each page up front. Rows are zero-based page numbers. The cache is keyed by row alone,
// so new pages need a new model, which attachPages() creates.
class Thumbnails : public QAbstractListModel {
public:
    Thumbnails(std::shared_ptr<const ReportPages> pages, QObject *parent)
        : QAbstractListModel(parent), m_pages(std::move(pages)), m_cache(200)
    {
    }
    int rowCount(const QModelIndex &parent) const override { return parent.isValid() ? 0 : m_pages->count(); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return QString::number(index.row() + 1);
        if (role == Qt::DecorationRole) {
            if (QPixmap *p = m_cache.object(index.row()))
                return *p;
            // The cache owns the pixmap once it is inserted. Each entry costs 1 of a limit of 200,
            // so the new one is not dropped on insertion and can still be copied on return; older,
            // less recently used ones make room.
            auto *pix = new QPixmap(QPixmap::fromImage(report::pageImage(*m_pages, index.row(), 14)));
            m_cache.insert(index.row(), pix);
            return *pix;
        }
        // A fixed size lets the list lay out its rows without rendering any page to measure it.
        if (role == Qt::SizeHintRole)
            return QSize(130, 180);
        return QVariant();
    }

private:
    std::shared_ptr<const ReportPages> m_pages;
    // Mutable because data() is const yet fills the cache.
    mutable QCache<int, QPixmap> m_cache;
};

} // namespace

// ---- the window ------------------------------------------------------------------

ReportPreview::ReportPreview(Report &report, QWidget *parent) : QDialog(parent), m_report(report)
{
    setWindowTitle(tr("Попередній перегляд — %1").arg(report.fileName()));
    setModal(true);
    // The dialog is still hidden, so Qt holds back the resize event until it is shown;
    // resizeEvent() needs the scroll area and the pages, which are set up further down.
    resize(1000, 760);

    m_bar = new QToolBar(this);
    auto *openAct = m_bar->addAction(tr("Відкрити…"), this, &ReportPreview::openPrepared);
    openAct->setObjectName(QStringLiteral("open"));
    openAct->setShortcut(QKeySequence::Open);
    auto *saveAct = m_bar->addAction(tr("Зберегти…"), this, &ReportPreview::savePrepared);
    saveAct->setObjectName(QStringLiteral("save"));
    saveAct->setShortcut(QKeySequence::Save);
    auto *printAct = m_bar->addAction(tr("Друк"), this, &ReportPreview::print);
    printAct->setObjectName(QStringLiteral("print"));
    printAct->setShortcut(QKeySequence::Print);
    auto *exportButton = new QToolButton(this);
    exportButton->setText(tr("Експорт"));
    exportButton->setPopupMode(QToolButton::InstantPopup);
    auto *exportMenu = new QMenu(exportButton);
    const QList<QPair<QString, QString>> formats = {
        {"pdf", "PDF…"}, {"png", tr("Зображення PNG (кожна сторінка)…")}, {"txt", tr("Текст…")},
        {"html", "HTML…"}, {"odt", tr("Документ ODT…")}, {"csv", tr("Таблиця CSV…")},
    };
    for (const auto &f : formats) {
        QAction *a = exportMenu->addAction(f.second);
        a->setObjectName(QStringLiteral("export_") + f.first);
        // The format name is captured by value, because the loop variable is gone by the time the
        // action is triggered.
        connect(a, &QAction::triggered, this, [this, name = f.first] { exportAs(name); });
    }
    exportButton->setMenu(exportMenu);
    m_bar->addWidget(exportButton);
    auto *setupAct = m_bar->addAction(tr("Параметри сторінки…"), this, &ReportPreview::pageSetup);
    setupAct->setObjectName(QStringLiteral("pageSetup"));
    auto *editAct = m_bar->addAction(tr("Змінити шаблон"), this, &ReportPreview::editTemplate);
    editAct->setObjectName(QStringLiteral("edit"));
    editAct->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    // A report opened from a file has no template to set up or edit.
    setupAct->setEnabled(!report.path().isEmpty());
    editAct->setEnabled(!report.path().isEmpty());
    m_bar->addSeparator();
    m_bar->addWidget(new QLabel(tr(" Копій: "), this));
    m_copies = new QSpinBox(this);
    m_copies->setRange(1, 99);
    // Set before valueChanged is connected, so a report with 0 copies shows 1 here without being
    // changed; print() writes the shown value back.
    m_copies->setValue(std::max(1, report.copies()));
    m_bar->addWidget(m_copies);
    m_bar->addSeparator();
    m_bar->addAction(QStringLiteral("|◀"), this, [this] { goToPage(0); })->setToolTip(tr("Перша сторінка"));
    m_bar->addAction(QStringLiteral("◀"), this, [this] { goToPage(currentPage() - 1); })->setToolTip(tr("Попередня сторінка"));
    m_pageBox = new QSpinBox(this);
    m_bar->addWidget(m_pageBox);
    m_pageCount = new QLabel(this);
    m_bar->addWidget(m_pageCount);
    m_bar->addAction(QStringLiteral("▶"), this, [this] { goToPage(currentPage() + 1); })->setToolTip(tr("Наступна сторінка"));
    m_bar->addAction(QStringLiteral("▶|"), this, [this] { goToPage(m_pages->count() - 1); })->setToolTip(tr("Остання сторінка"));
    m_bar->addSeparator();
    m_zoom = new QComboBox(this);
    m_zoom->addItems({tr("По ширині"), tr("Сторінка цілком"), QStringLiteral("50%"),
                      QStringLiteral("75%"), QStringLiteral("100%"), QStringLiteral("150%"), QStringLiteral("200%")});
    m_bar->addWidget(m_zoom);
    m_bar->addSeparator();
    m_find = new QLineEdit(this);
    m_find->setPlaceholderText(tr("Знайти…"));
    m_find->setMaximumWidth(200);
    m_bar->addWidget(m_find);
    m_bar->addAction(tr("Знайти далі"), this, [this] { find(m_find->text()); });
    m_bar->addSeparator();
    m_bar->addAction(tr("Закрити"), this, &QDialog::accept);

    m_thumbs = new QListView(this);
    m_thumbs->setViewMode(QListView::ListMode);
    m_thumbs->setIconSize(QSize(120, 170));
    m_thumbs->setUniformItemSizes(true);
    m_outline = new QTreeWidget(this);
    m_outline->setHeaderHidden(true);
    m_outline->setRootIsDecorated(false);
    connect(m_outline, &QTreeWidget::itemActivated, this,
            [this](QTreeWidgetItem *i) { goToPage(i->data(0, Qt::UserRole).toInt()); });
    // Activation covers the keyboard and a click the mouse. Where one action raises both signals,
    // the second finds the page already shown and showPage() returns at once.
    connect(m_outline, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *i) { goToPage(i->data(0, Qt::UserRole).toInt()); });
    auto *side = new QTabWidget(this);
    side->addTab(m_thumbs, tr("Сторінки"));
    side->addTab(m_outline, tr("Структура"));
    side->setMaximumWidth(200);
    m_view = new ReportPageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter);
    m_scroll->setBackgroundRole(QPalette::Dark);

    auto *split = new QSplitter(this);
    split->addWidget(side);
    split->addWidget(m_scroll);
    split->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_bar);
    layout->addWidget(split);

    // The box counts from 1, pages from 0.
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { goToPage(v - 1); });
    // Connected only after the items were added: filling the box selects its first entry, which
    // would otherwise start a zoom before there are pages. For the percent entries the sign is cut
    // off, so "150%" gives 150.
    connect(m_zoom, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i == 0)
            setZoom(Zoom::FitWidth);
        else if (i == 1)
            setZoom(Zoom::FitPage);
        else
            setZoom(Zoom::Percent, m_zoom->itemText(i).chopped(1).toInt());
    });
    connect(m_find, &QLineEdit::returnPressed, this, [this] { find(m_find->text()); });
    connect(m_copies, &QSpinBox::valueChanged, this, [this](int v) { m_report.setCopies(v); });
    attachPages();
    // The paper's own size to start with.
    setZoom(Zoom::Percent, 100);
}

// Puts the report's current pages into each part of the window and returns to the first page. Run
// it whenever the report gets new pages; until then the window goes on showing the ones it holds.
void ReportPreview::attachPages()
{
    m_pages = m_report.pages();
    // The view does not own its model, so the old one is deleted here, after it has been replaced.
    // On the first call it is null and the delete does nothing.
    QAbstractItemModel *old = m_thumbs->model();
    m_thumbs->setModel(new Thumbnails(m_pages, this));
    delete old;
    // setModel() gives the view a new selection model, so this connection has to be made again
    // each time.
    connect(m_thumbs->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &i) { if (i.isValid()) showPage(i.row()); });
    m_view->setPages(m_pages);
    {
        // Narrowing the range can change the value, which would call goToPage() in the middle of
        // the switch. An empty report still gets the range 1 to 1.
        const QSignalBlocker b(m_pageBox);
        m_pageBox->setRange(1, std::max(1, m_pages->count()));
    }
    m_pageCount->setText(tr(" з %1 ").arg(m_pages->count()));
    m_outline->clear();
    // Each outline entry is the first line of a page's text, cut to 60 characters, with the whole
    // line as tooltip. This reads every page once, so the time grows with the length of the
    // report.
    for (int i = 0; i < m_pages->count(); ++i) {
        const QString first = m_pages->plainText(i).section(u'\n', 0, 0).simplified();
        auto *item = new QTreeWidgetItem(m_outline, {tr("%1. %2").arg(i + 1).arg(first.left(60))});
        item->setData(0, Qt::UserRole, i);
        item->setToolTip(0, first);
    }
    m_findItem = -1;
    m_view->setPage(0);
    const QSignalBlocker b(m_pageBox);
    m_pageBox->setValue(1);
    // Comes after the view and the page box are set: the selection change calls showPage(0), which
    // finds all three in agreement and returns.
    m_thumbs->setCurrentIndex(m_thumbs->model()->index(0, 0));
    applyZoom();
}

// Lays the report out again and shows the result. When preparing fails, it returns false and the
// window keeps its present pages.
bool ReportPreview::reprepare()
{
    if (!m_report.prepare(this) || !m_report.pages())
        return false;
    attachPages();
    return true;
}

bool ReportPreview::applyPageSetup(const QString &paper, bool landscape, double left, double top, double right,
                                   double bottom)
{
    m_report.engine().setPageSetup(paper, landscape, left, top, right, bottom);
    return reprepare();
}

bool ReportPreview::pageSetup()
{
    const report::Template &t = m_report.engine().templ();
    QDialog d(this);
    d.setObjectName(QStringLiteral("PageSetup"));
    d.setWindowTitle(tr("Параметри сторінки"));
    auto *form = new QFormLayout(&d);
    auto *paper = new QComboBox(&d);
    paper->setObjectName(QStringLiteral("paper"));
    paper->addItems({QStringLiteral("A4"), QStringLiteral("A5"), QStringLiteral("A3"), QStringLiteral("Letter")});
    // The match ignores letter case, so "a4" selects A4. A paper not in the list gives -1, which
    // becomes the first entry.
    paper->setCurrentIndex(std::max(0, paper->findText(t.paper, Qt::MatchFixedString)));
    form->addRow(tr("Папір:"), paper);
    auto *portrait = new QRadioButton(tr("Книжкова"), &d);
    auto *landscape = new QRadioButton(tr("Альбомна"), &d);
    portrait->setObjectName(QStringLiteral("portrait"));
    landscape->setObjectName(QStringLiteral("landscape"));
    (t.landscape ? landscape : portrait)->setChecked(true);
    auto *orientation = new QHBoxLayout;
    orientation->addWidget(portrait);
    orientation->addWidget(landscape);
    form->addRow(tr("Орієнтація:"), orientation);
    QDoubleSpinBox *margins[4];
    // Left, top, right, bottom: the order of the names and labels below and of the arguments to
    // applyPageSetup().
    const double values[4] = {t.marginLeft, t.marginTop, t.marginRight, t.marginBottom};
    const char *names[4] = {"left", "top", "right", "bottom"};
    const QString labels[4] = {tr("Поле ліворуч, мм:"), tr("Поле згори, мм:"), tr("Поле праворуч, мм:"),
                               tr("Поле знизу, мм:")};
    for (int i = 0; i < 4; ++i) {
        margins[i] = new QDoubleSpinBox(&d);
        margins[i]->setObjectName(QString::fromLatin1(names[i]));
        margins[i]->setRange(0, 60);
        margins[i]->setDecimals(1);
        margins[i]->setValue(values[i]);
        form->addRow(labels[i], margins[i]);
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
    connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    form->addRow(buttons);
    if (d.exec() != QDialog::Accepted)
        return false;
    return applyPageSetup(paper->currentText(), landscape->isChecked(), margins[0]->value(), margins[1]->value(),
                          margins[2]->value(), margins[3]->value());
}

bool ReportPreview::savePrepared()
{
    QString path = Report::askSaveFile(this, tr("Зберегти підготовлений звіт"), report::preparedFilter(),
                                       m_report.reportsFolder());
    if (path.trimmed().isEmpty())
        return false;
    // A suffix is added only when the name has none; one typed by the user is kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + report::preparedSuffix();
    if (!report::writePrepared(*m_pages, path)) {
        Prompter::current().message(this, Messages::Kind::Error, tr("Файл «%1» не вдалося записати.").arg(path));
        return false;
    }
    return true;
}

bool ReportPreview::openPrepared()
{
    const QString path = Prompter::current().openFileName(this, tr("Відкрити підготовлений звіт"), report::preparedFilter(),
                                                          report::preparedSuffix(), m_report.reportsFolder());
    if (path.isEmpty())
        return false;
    QString error;
    auto pages = report::readPrepared(path, &error);
    if (!pages) {
        Prompter::current().message(this, Messages::Kind::Error, error);
        return false;
    }
    // The opened report lives on this stack frame and is declared before its preview, which holds
    // a reference to it and so has to be destroyed first. The nested window runs until it is
    // closed; the report behind this one is not touched.
    Report opened;
    opened.setPages(std::move(pages));
    ReportPreview view(opened, this);
    view.setWindowTitle(tr("Попередній перегляд — %1").arg(QFileInfo(path).fileName()));
    view.exec();
    return true;
}

void ReportPreview::editTemplate()
{
    {
        // The block destroys the editor before the report is prepared again. That happens however
        // the editor was closed.
        ReportEditor editor(m_report, this);
        editor.exec();
    }
    reprepare();
}

ReportPreview::~ReportPreview() = default;

int ReportPreview::currentPage() const
{
    return m_view->page();
}

// Clamps, so the arrow buttons need no checks: on the first page "previous" asks for -1 and gets
// 0, and in a report of 5 pages "next" on the last asks for 5 and gets 4.
void ReportPreview::goToPage(int page)
{
    showPage(std::clamp(page, 0, std::max(0, m_pages->count() - 1)));
}

void ReportPreview::showPage(int page)
{
    // Ends the round of signals between the parts: selecting the thumbnail below calls this method
    // again, and by then the view, the box and the list agree. All three are compared, as the call
    // may come from a part that has already moved.
    if (page == m_view->page() && m_pageBox->value() == page + 1 && m_thumbs->currentIndex().row() == page)
        return;
    m_view->setPage(page);
    // An item index counts only within its page, so the next search starts from the new page's
    // first item.
    m_findItem = -1;
    const QSignalBlocker b(m_pageBox);
    m_pageBox->setValue(page + 1);
    const QModelIndex i = m_thumbs->model()->index(page, 0);
    if (m_thumbs->currentIndex() != i)
        m_thumbs->setCurrentIndex(i);
}

double ReportPreview::scale() const
{
    return m_view->scale();
}

// Records the mode and percentage for later resizes, then applies them. A percentage that is not
// in the box leaves the box as it was but still takes effect.
void ReportPreview::setZoom(Zoom zoom, int percent)
{
    m_zoomKind = zoom;
    m_percent = percent;
    // The zoom box shows the zoom in force.
    const int index = zoom == Zoom::FitWidth ? 0
        : zoom == Zoom::FitPage             ? 1
                                            : m_zoom->findText(QStringLiteral("%1%").arg(percent));
    if (index >= 0) {
        // Without the blocker the index change would call setZoom() again from the box's own
        // handler.
        const QSignalBlocker b(m_zoom);
        m_zoom->setCurrentIndex(index);
    }
    applyZoom();
}

void ReportPreview::applyZoom()
{
    const QSizeF page = m_pages->pageSize;
    // Leaves out the 20 pixels of border that the page view adds, and 4 more to spare. A viewport
    // 844 pixels wide leaves 820, which for A4 at 2480 dots gives a scale of about 0.33.
    const QSize room = m_scroll->viewport()->size() - QSize(24, 24);
    double s = 0.3;
    switch (m_zoomKind) {
    case Zoom::FitWidth:
        s = room.width() / page.width();
        break;
    case Zoom::FitPage:
        s = std::min(room.width() / page.width(), room.height() / page.height());
        break;
    case Zoom::Percent:
        // 100 % is the paper's own size on the screen.
        s = m_percent / 100.0 * logicalDpiX() / report::kDpi;
        break;
    }
    // The lower bound keeps the scale positive when the viewport is smaller than the 24 pixels
    // taken off above.
    m_view->setScale(std::max(0.02, s));
}

void ReportPreview::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    applyZoom();
    // The layout gives the page view its new size only after this event:
    // fit the page again once it has.
    QTimer::singleShot(0, this, [this] { applyZoom(); });
}

// Finds the next item holding the text, after the last hit and onwards through the pages, wrapping
// at the end. Repeated calls step from hit to hit. An empty text returns false without a message.
bool ReportPreview::find(const QString &text)
{
    if (text.isEmpty())
        return false;
    const int n = m_pages->count();
    // The bound is inclusive so that the starting page is visited twice: first for items after the
    // last hit, at the end for the earlier ones. With 3 pages and page 1 shown, the order is 1, 2,
    // 0, 1. A sole hit is thus found again.
    for (int step = 0; step <= n; ++step) {
        const int page = (currentPage() + step) % n;
        const QList<int> hits = m_pages->find(page, text);
        for (int item : hits) {
            // With no earlier hit m_findItem is -1, so item 0 counts too.
            if (step == 0 && item <= m_findItem)
                continue;
            // Has to come before the next two steps, because a page change resets m_findItem and
            // clears the marks.
            goToPage(page);
            m_findItem = item;
            m_view->setMarked({item});
            const QRectF r = m_pages->pages.at(page).items.at(item).rect;
            // Converts the item's centre from dots to the view's pixels, border included: at scale
            // 0.32 a centre at 1000 dots lies at pixel 330.
            m_scroll->ensureVisible(int(10 + r.center().x() * m_view->scale()), int(10 + r.center().y() * m_view->scale()));
            return true;
        }
    }
    Prompter::current().message(this, Messages::Kind::Information,
                                tr("Текст «%1» не знайдено.").arg(text));
    return false;
}

bool ReportPreview::exportAs(const QString &format)
{
    const QHash<QString, QString> filters = {
        {"pdf", tr("Документ PDF (*.pdf)")},     {"png", tr("Зображення PNG (*.png)")}, {"txt", tr("Текст (*.txt)")},
        {"html", tr("Сторінка HTML (*.html)")},  {"odt", tr("Документ ODT (*.odt)")},  {"csv", tr("Таблиця CSV (*.csv)")},
    };
    QString path = Report::askSaveFile(this, tr("Експорт звіту"), filters.value(format));
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + format;
    // Stays false for a format that no branch knows, which then ends in the same error message as
    // a failed write.
    bool ok = false;
    if (format == u"pdf") {
        ok = report::writePdf(*m_pages, path);
    } else if (format == u"png") {
        // The PNG writer gets a base name without the suffix, so "report.PNG" is passed on as
        // "report". An empty result counts as failure.
        QString base = path;
        if (base.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            base.chop(4);
        ok = !report::writePng(*m_pages, base).isEmpty();
    } else if (format == u"txt") {
        ok = report::writeText(*m_pages, path);
    } else if (format == u"html") {
        ok = report::writeDocument(*m_pages, path, "html");
    } else if (format == u"odt") {
        ok = report::writeDocument(*m_pages, path, "odf");
    } else if (format == u"csv") {
        ok = report::writeCsv(*m_pages, path);
    }
    if (!ok)
        Prompter::current().message(this, Messages::Kind::Error,
                                    tr("Файл «%1» не вдалося записати.").arg(path));
    return ok;
}

void ReportPreview::print()
{
    // Also covers a count the user never touched, for which the box sent no signal.
    m_report.setCopies(m_copies->value());
    m_report.print(this);
}
