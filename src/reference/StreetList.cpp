/*
 * Adds to ListWindow the tools of the street list: two sort orders, an action that accepts the
 * window, and a name search that keeps to the territorial restriction. The constructor wires them
 * once, while prepareShow reads the mode word, which therefore has to be set before it runs. The
 * restriction lives in the session's view set: prepareShow writes its flag there and the search
 * parameters read it back.
 */
#include "reference/StreetList.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/Views.h"
#include "reference/ResultSearch.h"

#include <QAction>
#include <QActionGroup>
#include <QPushButton>

using namespace Reference;

TListStreet::TListStreet(Session &session, QWidget *parent) : ListWindow(session, className(), parent)
{
    setQuickFindCaption(searchCaption());

    // The orders; the current street stays current.
    auto *orders = new QActionGroup(this);
    m_byKey = addTool(QStringLiteral("№"), tr("Сортировка по порядку"));
    m_byCode = addTool(tr("КУАТУ"), tr("Сортировка по коду КУАТУ и наименованию"));
    // An action group is exclusive by default, so checking one order unchecks the other.
    for (QAction *a : {m_byKey, m_byCode}) {
        a->setCheckable(true);
        orders->addAction(a);
    }
    // setChecked does not emit triggered: this marks the button and sends no order to the view.
    m_byCode->setChecked(true);
    connect(m_byKey, &QAction::triggered, this, [this] { view()->setOrderBy(QStringLiteral("ID_Street")); });
    connect(m_byCode, &QAction::triggered, this,
            [this] { view()->setOrderBy(QStringLiteral("ID_Kuatu, NameStreet")); });

    // "Ok" whatever the list holds: the opener takes what is current (or nothing).
    m_project = addTool(tr("Выбор проекта"), tr("Выбор проекта"));
    connect(m_project, &QAction::triggered, this, [this] {
        setModeWord(Mode::Ok);
        accept();
    });

    // The streets whose name contains the text, within the restriction.
    ViewSet &views = session.views();
    setSearch(std::make_unique<ResultSearch>(
                  session.connection().server(), views.databaseOf(view()), view(),
                  ResultSearch::Matches{QStringLiteral("Street"), QStringLiteral("ID_Street"), QStringLiteral("NameStreet"),
                                        QStringLiteral("%1 AND (? = 0 OR ID_Kuatu = ?)")
                                                .arg(ResultSearch::likeCondition(QStringLiteral("NameStreet")))}),
              [&views](const QString &text) {
                  // The values follow the placeholders: pattern, flag, code. With the flag 0 the
                  // test "? = 0" holds and the code does not matter; with 1 only streets of that
                  // code match. The flag and code are read when the lambda is called, through a
                  // reference, so the view set must outlive the window.
                  return QVariantList{ResultSearch::contains(text.trimmed()), views.isStreetRestricted() ? 1 : 0,
                                      views.streetRestriction()};
              });
    connect(this, &ListWindow::findRequested, this, [this] { askFind(QString()); });
    connect(this, &ListWindow::nothingFound, this, [this](const QString &text) {
        Prompter::current().message(this, Prompter::Kind::Information,
                                    tr("Не найдено ни одной улицы (проезда), название которой "
                                                   "содержит \"%1\".")
                                        .arg(text.trimmed()));
    });
}

void TListStreet::prepareShow()
{
    // Any mode word other than ShowAll, an empty one included, restricts the list and disables the
    // header buttons.
    const bool all = modeWord() == Mode::ShowAll;
    session().views().setStreetRestricted(!all);
    for (QPushButton *button : headerButtons())
        button->setEnabled(all);
}
