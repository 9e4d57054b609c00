// The document commands of the main window: new, change and delete, and the editors they open.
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
    focusList();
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
    focusList();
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
    focusList();
}

// After an editor the keys go on in the list shown, on its current row.
void TMain::focusList()
{
    if (ListPage *page = m_pages.value(m_tabs->currentIndex()); page && isVisible())
        page->grid->setFocus(Qt::OtherFocusReason);
}
