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
    return m_mode == Edit || SaveScore();
}

void TNewScore::createLine()
{
    if (!saveFirst())
        return;
    try {
        m_editing.beginLine();
    } catch (const DbError &error) {
        showError(error);
        return;
    }
    TNewScoreLnk &window = lineWindow();
    window.setModeWord(New);
    window.exec();
    if (window.modeWord() == Ok) {
        try {
            m_editing.rules().RecalcScore();
        } catch (const DbError &error) {
            showError(error);
        }
    }
    fillTotals();
}

void TNewScore::changeLine()
{
    if (!m_editing.hasLines())
        return;
    try {
        m_editing.lines()->edit();
    } catch (const DbError &error) {
        showError(error);
        return;
    }
    TNewScoreLnk &window = lineWindow();
    window.setModeWord(Edit);
    window.exec();
    if (window.modeWord() == Ok) {
        try {
            m_editing.rules().RecalcScore();
        } catch (const DbError &error) {
            showError(error);
        }
    }
    fillTotals();
}

void TNewScore::deleteLine()
{
    if (!m_editing.hasLines())
        return;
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

void TNewScore::createPlot()
{
    if (!saveFirst())
        return;
    try {
        m_editing.beginPlot();
    } catch (const DbError &error) {
        showError(error);
        return;
    }
    TNewScoreObj &window = plotWindow();
    window.setModeWord(New);
    window.exec();
}

void TNewScore::changePlot()
{
    if (!m_editing.hasPlots())
        return;
    try {
        m_editing.plots()->edit();
    } catch (const DbError &error) {
        showError(error);
        return;
    }
    TNewScoreObj &window = plotWindow();
    window.setModeWord(Edit);
    window.exec();
}

void TNewScore::deletePlot()
{
    if (!m_editing.hasPlots())
        return;
    const QString address = m_editing.plots()->value(QStringLiteral("Address")).toString();
    if (!Prompter::current().message(this, Prompter::Kind::Confirmation, ScoreTexts::deletePlot(address)))
        return;
    try {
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
