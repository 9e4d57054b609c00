// The three document lists of the main window: their table, accessors, detail strips, sorting, column widths and keys.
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

namespace {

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

} // namespace

namespace FMainParts {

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

} // namespace FMainParts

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
            // Enter opens the row as a double-click does.
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                && !(key->modifiers() & ~Qt::KeypadModifier)) {
                listDoubleClicked(page->tab);
                return true;
            }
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
