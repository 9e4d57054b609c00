// The service lines and land plots of the invoice editor: their windows and commands.
#include "documents/EdScore.h"

#include "documents/EdScoreParts.h"
#include "app/AuditLog.h"
#include "app/FListEvent.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "documents/DocumentEditorParts.h"
#include "documents/DocumentRules.h"
#include "documents/EdScoreLnk.h"
#include "documents/EdScoreObj.h"
#include "documents/SuggestionList.h"
#include "documents/TextLookups.h"
#include "documents/InvoiceColours.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QTableView>
#include <QShortcut>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

using Reference::Mode::Cancel;
using Reference::Mode::Edit;
using Reference::Mode::New;
using Reference::Mode::Ok;
using Kind = FieldBinder::Kind;
using State = DataView::State;
using EdScoreParts::str;

// ---- service lines -----------------------------------------------------------------------

TNewScoreLnk &TNewScore::lineWindow()
{
    // The window is made at the first call and then reused, with the editor as its parent to
    // delete it. Whatever it held last time is still there, so its exec() has to reset it.
    if (!m_lineWindow)
        m_lineWindow = new TNewScoreLnk(m_session, m_editing, this);
    return *m_lineWindow;
}

TNewScoreObj &TNewScore::plotWindow()
{
    if (!m_plotWindow)
        m_plotWindow = new TNewScoreObj(m_session, m_editing, this);
    return *m_plotWindow;
}

// A new invoice is stored before its first line or plot.
bool TNewScore::saveFirst()
{
    // In Edit mode the test stops before SaveScore() and the invoice is not stored again here.
    // Otherwise the result of SaveScore() decides whether a line or plot may begin.
    return m_mode == Edit || SaveScore();
}

// Runs a step and turns a DbError into a message and false, so that callers can chain it with &&
// before opening a window. Other exceptions pass through.
bool TNewScore::tried(const std::function<void()> &step)
{
    try {
        step();
        return true;
    } catch (const DbError &error) {
        showError(error);
        return false;
    }
}

// The line window over the line begun or edited; a line saved there
// recalculates the invoice.
void TNewScore::openLineWindow(const QString &mode)
{
    TNewScoreLnk &window = lineWindow();
    window.setModeWord(mode);
    window.exec();
    // The mode word goes in as New or Edit and comes back as Ok or Cancel; it decides here, not
    // the result of exec().
    if (window.modeWord() == Ok)
        tried([this] { m_editing.rules().RecalcScore(); });
    // The totals are shown again even after a cancelled window or a failed recalculation.
    fillTotals();
}

void TNewScore::createLine()
{
    // The order matters: the invoice is stored, then the row begun, and the window opens over that
    // row only if both succeeded.
    if (saveFirst() && tried([this] { m_editing.beginLine(); }))
        openLineWindow(New);
}

void TNewScore::changeLine()
{
    // Without lines nothing happens; a row that cannot be put into edit mode gives a message and
    // no window.
    if (m_editing.hasLines() && tried([this] { m_editing.lines()->edit(); }))
        openLineWindow(Edit);
}

void TNewScore::deleteLine()
{
    if (!m_editing.hasLines())
        return;
    // The name is read while the row is still the current one, because the question quotes it.
    const QString name = m_editing.lines()->value(QStringLiteral("Price_Name")).toString();
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation, ScoreTexts::deleteLine(name)))
        return;
    try {
        m_editing.deleteLine();
    } catch (const DbError &error) {
        showError(error);
    }
    fillTotals();
}

void TNewScore::convertToUntaxed()
{
    if (!m_editing.hasLines()
        || !Prompter::current().message(this, Prompter::Kind::Confirmation, ScoreTexts::ToUntaxed))
        return;
    try {
        // True converts to prices without VAT, false in convertToTaxed() converts back.
        m_editing.convertVat(true);
    } catch (const DbError &error) {
        showError(error);
    }
    fillTotals();
}

void TNewScore::convertToTaxed()
{
    if (!m_editing.hasLines() || !Prompter::current().message(this, Prompter::Kind::Confirmation, ScoreTexts::ToTaxed))
        return;
    try {
        m_editing.convertVat(false);
    } catch (const DbError &error) {
        showError(error);
    }
    fillTotals();
}

void TNewScore::lineDoubleClicked()
{
    if (m_editing.hasLines())
        changeLine();
    else
        createLine();
}

// ---- land plots --------------------------------------------------------------------------

void TNewScore::openPlotWindow(const QString &mode)
{
    // Unlike openLineWindow(), this neither looks at the returned mode word nor recalculates the
    // invoice.
    TNewScoreObj &window = plotWindow();
    window.setModeWord(mode);
    window.exec();
}

void TNewScore::createPlot()
{
    if (saveFirst() && tried([this] { m_editing.beginPlot(); }))
        openPlotWindow(New);
}

void TNewScore::changePlot()
{
    if (m_editing.hasPlots() && tried([this] { m_editing.plots()->edit(); }))
        openPlotWindow(Edit);
}

void TNewScore::deletePlot()
{
    if (!m_editing.hasPlots())
        return;
    const QString address = m_editing.plots()->value(QStringLiteral("Address")).toString();
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation, ScoreTexts::deletePlot(address)))
        return;
    try {
        // The row is removed through the view itself, and the totals are not refreshed as they are
        // after a deleted line.
        m_editing.plots()->remove();
    } catch (const DbError &error) {
        showError(error);
    }
}

void TNewScore::plotDoubleClicked()
{
    if (m_editing.hasPlots())
        changePlot();
    else
        createPlot();
}
