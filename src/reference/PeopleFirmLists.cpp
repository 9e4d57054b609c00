/*
 * Runs the list windows of people and firms, whose common behaviour sits in one base class driven
 * by a table of index names, field names and messages that each subclass passes in. Sorting and
 * re-reading act on the list's own view, and database errors there end in a message box. A quick
 * find goes either to a code lookup in the view or to the search window, which is created on first
 * need and then reused by the full search and by the continued search. The firm list adds two
 * buttons that open lists of details for the current firm.
 */
#include "reference/PeopleFirmLists.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"
#include "reference/FNewForAll.h"
#include "reference/ReferenceWindows.h"
#include "reference/SeekWindows.h"
#include "base/DaxFunctions.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QToolBar>

namespace {

void reportError(QWidget *parent, const DbError &error)
{
    Prompter::current().message(parent, Prompter::Kind::Error, error.message());
}

} // namespace

// The setup is copied because the subclasses pass a temporary, while sorting, re-reading and quick
// find read it long after construction. Its indexes and hints are addressed by Order, so their
// entries must stand in the sequence key, code, name.
PartyList::PartyList(Session &session, const QString &className, const Setup &setup, QWidget *parent)
    : ListWindow(session, className, parent), m_setup(setup)
{
    setQuickFindCaption(setup.quickCaption);

    // The orders, exactly one pressed; the current record stays current.
    toolBar()->addSeparator();
    auto *orders = new QActionGroup(this);
    const QString labels[3] = {QStringLiteral("№"), tr("Код"), tr("А-Я")};
    const QString current = ViewSet::index(view());
    for (int order = ByKey; order <= ByName; ++order) {
        QAction *a = addTool(labels[order], setup.hints[order]);
        a->setCheckable(true);
        orders->addAction(a);
        connect(a, &QAction::triggered, this, [this, order] { sortBy(order); });
        m_sort << a;
    }
    // The name order is the fallback when the view's index matches none of the three. Index names
    // are compared without regard to letter case.
    int pressed = ByName;
    for (int order = ByKey; order <= ByName; ++order)
        if (current.compare(setup.indexes[order], Qt::CaseInsensitive) == 0)
            pressed = order;
    // setChecked does not emit triggered, so marking the button here does not sort the view again.
    m_sort.at(pressed)->setChecked(true);

    toolBar()->addSeparator();
    m_reread = addTool(QStringLiteral("⟳"), tr("Зберегти"));
    connect(m_reread, &QAction::triggered, this, &PartyList::reread);

    connect(this, &ListWindow::findRequested, this, &PartyList::showSeekWindow);
}

void PartyList::sortBy(int order)
{
    try {
        ViewSet::setIndex(view(), m_setup.indexes[order]);
    } catch (const DbError &error) {
        reportError(this, error);
    }
}

void PartyList::reread()
{
    DataView *v = view();
    // The key has to be read before close, while there is still a current row. It stays null for a
    // closed view or one without a current row, and then no record is searched for after
    // reopening.
    const QVariant key = v->isOpen() && v->currentRow() >= 0 ? v->value(m_setup.keyField) : QVariant();
    try {
        v->close();
        v->open();
        if (!key.isNull())
            v->locate(m_setup.keyField, key);
        // The view of all records is refreshed only if it is already open; it is not opened here.
        // An error thrown earlier in the block skips this step.
        if (DataView *all = session().view(m_setup.allView); all && all->isOpen())
            all->refresh();
    } catch (const DbError &error) {
        reportError(this, error);
    }
    // Reached after an error too, so the keyboard returns to the grid either way.
    grid()->setFocus();
}

// Callers that need the window go through here. The connection is made together with the window,
// so it exists once however often the window is used.
SeekWindow *PartyList::seekWindow()
{
    if (!m_seek) {
        m_seek = makeSeekWindow();
        // "Продовжити пошук" of the list follows the window's result set.
        connect(m_seek, &SeekWindow::resultChanged, findNextAction(), &QAction::setEnabled);
    }
    return m_seek;
}

void PartyList::showSeekWindow()
{
    seekWindow()->exec();
    grid()->setFocus();
}

void PartyList::continueFind()
{
    // Nothing before the search window has ever been made.
    if (!m_seek)
        return;
    m_seek->updateFindNext();
    m_seek->findNext();
}

// The first typed character alone picks the path: "3012" locates the first code beginning with
// 3012, while a text starting with a letter, or an empty first character, goes to the name search.
void PartyList::quickFind(const QString &text, const QString &first)
{
    // The range test accepts only the digits 0 to 9, not the digits of other scripts that
    // QChar::isDigit would also accept.
    const bool digit = !first.isEmpty() && first.at(0) >= u'0' && first.at(0) <= u'9';
    if (!digit) {
        // The search window's search by name, without the window.
        SeekWindow *seek = seekWindow();
        seek->selectCriterion(0);
        seek->criterionField(0)->setText(text);
        // Both conditions are needed for the message: a search that returns false without leaving
        // a result says nothing here.
        if (!seek->find() && seek->hasResult())
            notFound(m_setup.nameNotFound, text);
        return;
    }
    bool found = false;
    try {
        found = view()->locate(m_setup.codeField, DaxFunctions::DigitsOnly(text), DataView::Prefix);
    } catch (const DbError &error) {
        reportError(this, error);
        // Leaving here keeps a database error from being followed by a "not found" message as
        // well.
        return;
    }
    if (!found)
        notFound(m_setup.codeNotFound, text);
}

// The two pieces carry their own spaces around the typed text: "Код предприятия " + "123" + " не
// найден в базе !".
void PartyList::notFound(const QString (&message)[2], const QString &text)
{
    QApplication::beep();
    Prompter::current().message(this, Prompter::Kind::Information, message[0] + text + message[1]);
}

// ---- people ------------------------------------------------------------------------

TListPeople::TListPeople(Session &session, QWidget *parent)
    : PartyList(session, className(),
                {{QStringLiteral("PR_People"), QStringLiteral("SE_People_ID"), QStringLiteral("SE_People_Name")},
                 {tr("Сортировка по порядку"), tr("Сортировка по индивидуальному коду"),
                  tr("Сортировка по фамилии")},
                 QStringLiteral("ID_People"),
                 QStringLiteral("Taxcode"),
                 QStringLiteral("QsPeople"),
                 searchCaption(),
                 {tr("Физическое лицо "), tr(" не найдено в базе !")},
                 {tr("Индивидуальный код "), tr(" не найден в базе !")}},
                parent)
{
}

// Called from seekWindow on first use and not from the base constructor, where a virtual call
// would not reach this override.
SeekWindow *TListPeople::makeSeekWindow()
{
    return new TSeekPeople(session(), view(), this);
}

// ---- firms -------------------------------------------------------------------------

TListFirm::TListFirm(Session &session, QWidget *parent)
    : PartyList(session, className(),
                {{QStringLiteral("PR_Firm"), QStringLiteral("SE_Firm_ID"), QStringLiteral("SE_Firm_Name")},
                 {tr("Сортировка по порядку"), tr("Сортировка по коду предприятия"),
                  tr("Сортировка по наименованию предприятия")},
                 QStringLiteral("ID_Firm"),
                 QStringLiteral("ID_Code"),
                 QStringLiteral("QsFirm"),
                 searchCaption(),
                 {tr("Юридическое лицо "), tr(" не найдено в базе !")},
                 {tr("Код предприятия "), tr(" не найден в базе !")}},
                parent)
{
    toolBar()->addSeparator();
    m_working = addTool(QCoreApplication::translate("PeopleFirmLists", "Працівники"), QCoreApplication::translate("PeopleFirmLists", "Список працівників"));
    m_bankScores = addTool(QCoreApplication::translate("PeopleFirmLists", "Рахунки"), QCoreApplication::translate("PeopleFirmLists", "Список розрахункових рахунків"));
    // Both buttons share one handler and differ only in the class name of the list to open.
    connect(m_working, &QAction::triggered, this, [this] { showFirmList(QStringLiteral("TListWorking")); });
    connect(m_bankScores, &QAction::triggered, this, [this] { showFirmList(QStringLiteral("TListBankscores")); });
}

SeekWindow *TListFirm::makeSeekWindow()
{
    return new TSeekFirm(session(), view(), this);
}

void TListFirm::showFirmList(const QString &listClass)
{
    // The details follow the firm list's current record; without a firm
    // there is nothing to show.
    if (!view() || !view()->isOpen() || view()->isEmpty())
        return;
    // If no list window is returned, nothing is shown, but the grid still gets the focus back.
    if (ListWindow *list = referenceList(session(), listClass, this))
        list->exec();
    grid()->setFocus();
}
