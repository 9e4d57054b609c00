/*
 * Builds a modal search dialog from a list of criteria and drives one ResultSearch for each. A
 * criterion's index is shared by its radio button, its field and its search, so these lists must
 * stay in step. find runs the search of the checked criterion and keeps its index in m_last;
 * findNext, hasResult and matchCount then work on that search, even if another criterion has been
 * chosen since. The two subclasses supply the table, its columns and the captions.
 */
#include "reference/SeekWindows.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Views.h"
#include "reference/ResultSearch.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

SeekWindow::SeekWindow(Session &session, DataView *list, const QString &className, const QString &caption,
                       const QString &table, const QString &keyField, const QString &nameField,
                       const QList<Criterion> &criteria, const Buttons &buttons, QWidget *parent)
    : QDialog(parent), m_session(session), m_list(list), m_criteria(criteria)
{
    setObjectName(className);
    setWindowTitle(caption);
    setModal(true);

    auto *grid = new QGridLayout;
    auto *group = new QButtonGroup(this);
    // The least width of a field follows the font: 40 times the width of a zero.
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    for (int i = 0; i < m_criteria.size(); ++i) {
        auto *radio = new QRadioButton(m_criteria.at(i).caption, this);
        auto *field = new QLineEdit(this);
        field->setObjectName(m_criteria.at(i).column);
        field->setMinimumWidth(charWidth * 40);
        group->addButton(radio, i);
        grid->addWidget(radio, i, 0);
        grid->addWidget(field, i, 1);
        m_radios << radio;
        m_fields << field;
        // Typing into a field (or entering it) selects its criterion; Enter searches.
        field->installEventFilter(this);
        // textEdited comes from the user's typing and not from setText, so filling a field in code
        // leaves the chosen criterion alone.
        connect(field, &QLineEdit::textEdited, this, [this, i] { selectCriterion(i); });
        connect(field, &QLineEdit::returnPressed, this, &SeekWindow::find);
        // A criterion chosen by its button takes the cursor into its field.
        connect(radio, &QRadioButton::clicked, field, [field] { field->setFocus(); });
    }
    if (!m_radios.isEmpty())
        m_radios.first()->setChecked(true);
    grid->setColumnStretch(1, 1);

    m_find = new QPushButton(buttons.find, this);
    m_findNext = new QPushButton(buttons.findNext, this);
    m_cancel = new QPushButton(buttons.cancel, this);
    for (QPushButton *b : {m_find, m_findNext, m_cancel}) {
        // Enter belongs to the fields: no button is pressed by it.
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // Nothing can be continued before the first search; updateFindNext turns the button on once a
    // result set is open.
    m_findNext->setEnabled(false);
    connect(m_find, &QPushButton::clicked, this, &SeekWindow::find);
    connect(m_findNext, &QPushButton::clicked, this, &SeekWindow::findNext);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(m_find);
    row->addWidget(m_findNext);
    row->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(row);

    // The matching records' keys in the order of their names; the user's
    // text is the statement's one parameter.
    Server &server = session.connection().server();
    const QSqlDatabase db = session.views().databaseOf(list);
    // The searches differ only in the column of their condition. They share nameField for the
    // order, so matches by address are stepped through by name too.
    for (const Criterion &c : m_criteria)
        m_searches.push_back(std::make_unique<ResultSearch>(
            server, db, list, ResultSearch::Matches{table, keyField, nameField, ResultSearch::likeCondition(c.column)}));
}

SeekWindow::~SeekWindow() = default;

int SeekWindow::selectedCriterion() const
{
    // With no button checked the answer is 0. find reads that index with at(), so a window needs
    // at least one criterion.
    for (int i = 0; i < m_radios.size(); ++i)
        if (m_radios.at(i)->isChecked())
            return i;
    return 0;
}

void SeekWindow::selectCriterion(int index)
{
    // value() gives null for an index out of range, and the call then does nothing. setChecked
    // does not emit clicked, so the cursor is not moved into the field.
    if (QRadioButton *radio = m_radios.value(index))
        radio->setChecked(true);
}

bool SeekWindow::find()
{
    const int index = selectedCriterion();
    const QString text = m_fields.at(index)->text().trimmed();
    const Criterion &criterion = m_criteria.at(index);
    // The last result set closes; "Продовжити пошук" waits for the new one.
    if (m_last >= 0)
        m_searches.at(m_last)->result().close();
    m_findNext->setEnabled(false);
    // Set before the query runs, so that after a failure hasResult asks about this search and not
    // an earlier one.
    m_last = index;
    bool found = false;
    try {
        found = m_searches.at(index)->find(
            {criterion.startsWith ? ResultSearch::startsWith(text) : ResultSearch::contains(text)});
    } catch (const DbError &error) {
        // Closing the result set makes hasResult false after a failure, which keeps the button for
        // the next match off.
        m_searches.at(index)->result().close();
        Prompter::current().message(this, Prompter::Kind::Error, error.message());
    }
    // An open result without rows enables the button as well; findNext then returns false, because
    // ResultSearch::canFindNext also asks for rows.
    updateFindNext();
    emit resultChanged(hasResult());
    return found;
}

bool SeekWindow::findNext()
{
    if (m_last < 0)
        return false;
    try {
        return m_searches.at(m_last)->findNext();
    } catch (const DbError &error) {
        // Unlike find, this leaves the result set as it is, so the button stays as it was and the
        // user can try again.
        Prompter::current().message(this, Prompter::Kind::Error, error.message());
        return false;
    }
}

bool SeekWindow::hasResult() const
{
    return m_last >= 0 && m_searches.at(m_last)->result().isOpen();
}

int SeekWindow::matchCount() const
{
    return m_last >= 0 ? m_searches.at(m_last)->matchCount() : 0;
}

void SeekWindow::updateFindNext()
{
    m_findNext->setEnabled(hasResult());
}

bool SeekWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // The cast only yields a pointer to compare: indexOf gives -1 for an object that is not
        // one of the fields.
        const int index = m_fields.indexOf(static_cast<QLineEdit *>(watched));
        if (index >= 0)
            selectCriterion(index);
    }
    return QDialog::eventFilter(watched, event);
}

void SeekWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    updateFindNext();
    // The cursor starts in the first field; later shows keep where it was.
    if (!m_shown && !m_fields.isEmpty()) {
        m_shown = true;
        m_fields.first()->setFocus();
    }
}

void SeekWindow::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // ActivationChange is sent on losing activation as well as on gaining it; isActiveWindow
    // leaves only the second case.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        updateFindNext();
}

// The criteria stand in the order of the enum ByName, ByAddress, ByTaxcode, whose values are their
// indexes, so the two must change together. The true on the last one selects the match from the
// start: typing 123 searches with the pattern "123%", where the others would use "%123%".
TSeekPeople::TSeekPeople(Session &session, DataView *list, QWidget *parent)
    : SeekWindow(session, list, className(), QCoreApplication::translate("SeekWindows", "Пошук фізичної особи"), QStringLiteral("People"),
                 QStringLiteral("ID_People"), QStringLiteral("Family"),
                 {{tr("ПІБ"), QStringLiteral("Family")},
                  {tr("Адреса проживання"), QStringLiteral("Address")},
                  {tr("Індивідуальний номер"), QStringLiteral("Taxcode"), true}},
                 {QCoreApplication::translate("SeekWindows", "&Знайти"), QCoreApplication::translate("SeekWindows", "&Продовжити пошук"), QCoreApplication::translate("SeekWindows", "&Відмінити")},
                 parent)
{
}

// The criteria follow the enum ByName, ByAddress, ByCode in the same way. ID_Code is matched from
// its start, the name and the address anywhere in their text.
TSeekFirm::TSeekFirm(Session &session, DataView *list, QWidget *parent)
    : SeekWindow(session, list, className(), QCoreApplication::translate("SeekWindows", "Пошук юридичної особи"), QStringLiteral("Firm"),
                 QStringLiteral("ID_Firm"), QStringLiteral("Name_Who"),
                 {{tr("Найменування"), QStringLiteral("Name_Who")},
                  {tr("Адреса"), QStringLiteral("Address")},
                  {tr("Код підприємства"), QStringLiteral("ID_Code"), true}},
                 {QCoreApplication::translate("SeekWindows", "Знайти"), QCoreApplication::translate("SeekWindows", "Продовжити пошук"), QCoreApplication::translate("SeekWindows", "Відмінити")}, parent)
{
}
