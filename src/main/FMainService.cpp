// The further commands of the main window: help, settings, search, printing and reports, reference lists, import and export, the database service.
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

// ---- further commands -----------------------------------------------------------

void TMain::showHelp()
{
    Prompter::current().showHelp(this, QStringLiteral("hox"));
}

void TMain::openSettings()
{
    // m_setup may be null, and the command then does nothing.
    if (m_setup)
        m_setup->exec();
}

// Runs nCreatePayment with the user's rights and opens the payment editor only when it returns
// true. Otherwise the editor stays closed: without rules for the session's views and after a false
// result nothing is shown from here, while a DbError is shown with the text PaymentTexts makes of
// it.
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
// Takes the same path as createPaymentFromInvoice, with nCreateTaxblank as the step that must
// return true first. The editor is opened outside the try block, so a DbError thrown while it is
// open is not caught here.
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
    // The last argument is true here and the result is used untested; findNext passes false and
    // allows for null.
    TSeekScore *seek = TSeekScore::of(m_session, this, true);
    seek->updateFindNext();
    seek->exec();
}
void TMain::findNext()
{
    // With no search window to continue from, the command does nothing.
    if (TSeekScore *seek = TSeekScore::of(m_session, this, false)) {
        seek->updateFindNext();
        seek->findNext();
    }
}
// The tab goes on as a plain int, so renumbering the Tab values changes what quickSearchDocuments
// receives.
void TMain::quickSearch(Tab tab, const QString &typed)
{
    quickSearchDocuments(m_session, this, int(tab), typed);
}
void TMain::openSelection()
{
    // The document flag is set to false before the dialog opens; both forms and the tax register
    // do the same before they start.
    PrintCommands::of(m_session, this).setDocumentFlag(false);
    TSelectRecords &dialog = TSelectRecords::of(m_session, this);
    // The dialog is held by reference rather than created here, so the callback is set again
    // before each exec. It captures this window and brings the invoices tab to the front.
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
// The single-document print commands differ only in the kind they pass to printDocument, so a new
// kind needs its own value there and a command like this one.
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
    // The tax blank list is named explicitly, so the command takes that list whichever tab is in
    // front.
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
// The leading :: picks the free function. The bare name would find this member, which takes no
// session; openAdministration is qualified for the same reason.
void TMain::openReferenceList(const QString &listClass, const QString &mode)
{
    ::openReferenceList(m_session, this, listClass, mode);
}
void TMain::importInvoices()
{
    // The window lives on the stack: each import starts with a new one, destroyed when exec
    // returns.
    TImportScore window(m_session, this);
    window.exec();
}
// The three plot exports share one routine and differ only in the order they ask for.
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

// The event loop is left only when ServerTools::restore returns true; after a false result the
// program goes on with the lists it has.
void TMain::restoreDatabase()
{
    // The right is tested before the server is touched: a login that mayAdminister refuses gets
    // the message and nothing else happens.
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
    // As with the invoice import, a new window is made for each run and goes away with this call.
    TCopyDatabase window(m_session.settings().workFolder(), this);
    window.exec();
}

void TMain::showAbout()
{
    TAboutInfo::showFor(this, m_session.settings().workFolder(), m_session.settings().deployment());
}
