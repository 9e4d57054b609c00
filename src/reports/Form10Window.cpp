/*
 * Describes form 10 as data and lets StatFormWindow run it: definition() names the views, columns,
 * editors and the two Form10 functions, and the constructor passes the result to the base class
 * before adding the grid of service groups and the print command. of() finds or creates the window
 * under a main window, and exec() rereads the groups before the base class takes over.
 * printReport() goes through the PrintCommands of that same main window.
 */
#include "reports/Form10Window.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/DbError.h"
#include "reports/Form10.h"
#include "reports/FormEditors.h"
#include "reports/PrintCommands.h"

#include <QHeaderView>
#include <QTableView>
#include <QVBoxLayout>

using namespace Reference;
using namespace FormEditors;

StatFormDefinition Form10Window::definition()
{
    StatFormDefinition s;
    s.className = QStringLiteral("TForm10");
    s.caption = tr("Звіт про надходження грошових коштів за надані послуги в розрізі адміністративно - "
                               "територіальних одиниць");
    s.reportsView = QStringLiteral("QbScoreLst10");
    s.rowsView = QStringLiteral("TbScoreStat10");
    s.rowColumns = {
        {QStringLiteral("ID_ScoreStamp"), QStringLiteral("№"), 4, Qt::AlignCenter},
        {QStringLiteral("IKN"), tr("Кадастровий номер"), 14},
        {QStringLiteral("Name"), tr("Найменування територіальної одиниці"), 32},
        {QStringLiteral("SumPrice1"), tr("Група 1"), 10},
        {QStringLiteral("SumPrice2"), tr("Група 2"), 10},
        {QStringLiteral("SumPrice3"), tr("Група 3"), 10},
        {QStringLiteral("SumPrice4"), tr("Група 4"), 10},
        {QStringLiteral("SumPrice5"), tr("Група 5"), 10},
        {QStringLiteral("Summ"), tr("Сума"), 11},
        {QStringLiteral("Operator"), tr("Реєстраторів"), 6, Qt::AlignCenter},
        {QStringLiteral("Result"), tr("Виробіток"), 10},
    };
    s.rowNameField = QStringLiteral("Name");
    s.reportEditor = FormEditors::reportEditor(QStringLiteral("TNewScoreLst10"), QStringLiteral("QbScoreLst10"),
                                  QStringLiteral("ID_ScoreLst10"), tr("Створення звіту по формі 10"),
                                  tr("Зміна звіту по формі 10"));

    // A reference, so the assignments below fill s.rowEditor in place; with a copy the returned
    // definition would lose them. r.view copies s.rowsView, which therefore has to be set first.
    EditorDefinition &r = s.rowEditor;
    r.className = QStringLiteral("TNewScoreStat10");
    r.captionNew = tr("Створення територіальної одиниці");
    r.captionEdit = tr("Зміна територіальної одиниці");
    r.view = s.rowsView;
    r.fields = {
        shown(tr("Код звіту"), QStringLiteral("ID_ScoreLst10"), Kind::Number),
        typed(tr("Структурный підрозділ"), QStringLiteral("ID_ScoreStamp"), Kind::Number),
        typed(tr("Назва підрозділу"), QStringLiteral("Name"), Kind::Text, 250),
        typed(tr("Кадастровий номер"), QStringLiteral("IKN"), Kind::Text, 30),
    };
    for (int g = 0; g < 5; ++g)
        r.fields << typed(tr("Всього по групі %1").arg(g), QStringLiteral("SumPrice%1").arg(g + 1),
                          Kind::Money);
    r.fields << shown(tr("Всього"), QStringLiteral("Summ"), Kind::Money)
             << typed(tr("Реєстраторів"), QStringLiteral("Operator"), Kind::Number)
             << shown(tr("Виробіток"), QStringLiteral("Result"), Kind::Money);
    r.checks = {{QStringLiteral("ID_ScoreStamp"), Check::NotBlank}, {QStringLiteral("Name"), Check::NotBlank}};
    r.error = tr("Перед тим, як зберегти необхідно заповнити поле \"Структурный підрозділ\", \"Назва підрозділу\" !");
    r.focusField = QStringLiteral("ID_ScoreStamp");

    // The default progress argument of Form10::calculate is not carried along here, so a call
    // through s.calculate has to pass all of its arguments.
    s.fillNewReport = Form10::fillNewReport;
    s.calculate = Form10::calculate;
    return s;
}

// definition() runs before the base class exists, which works only because it is static and reads
// no member.
Form10Window::Form10Window(Session &session, QWidget *parent)
    : StatFormWindow(session, definition(), parent), m_groups(new QTableView(this))
{
    // The service groups, a key to the group columns.
    auto *model = new DataViewModel(session.view(QStringLiteral("TbTypeGroup")), this);
    model->setColumns({{QStringLiteral("ID_TypeGroup"), tr("Код"), 5, Qt::AlignCenter},
                       {QStringLiteral("Name"), tr("Найменування групи"), 60}});
    m_groups->setObjectName(QStringLiteral("Groups"));
    m_groups->setModel(model);
    // Has to follow setModel(): that call gives the grid a selection model of its own, and Qt
    // refuses one that belongs to a different model than the grid's.
    m_groups->setSelectionModel(model->selectionModel());
    m_groups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_groups->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_groups->setFocusPolicy(Qt::NoFocus);
    m_groups->verticalHeader()->setVisible(false);
    m_groups->verticalHeader()->setDefaultSectionSize(m_groups->fontMetrics().height() + 4);
    m_groups->horizontalHeader()->setStretchLastSection(true);
    m_groups->setColumnWidth(0, m_groups->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    // Room for six rows and the header; further groups scroll. With a font height of 16 a row is
    // 20 pixels, so the rows get 120. The row height repeats the section size set above, and the
    // two have to change together.
    m_groups->setMaximumHeight((m_groups->fontMetrics().height() + 4) * 6 + m_groups->horizontalHeader()->sizeHint().height());
    mainColumn()->addWidget(m_groups);

    addTool(tr("Друк звіту"), [this] { printReport(); });
}

// The parent is what makes the window findable again: the empty name matches any direct child of
// this class. It also owns the window, and must not be null.
Form10Window &Form10Window::of(Session &session, QWidget *mainWindow)
{
    auto *w = mainWindow->findChild<Form10Window *>(QString(), Qt::FindDirectChildrenOnly);
    if (!w)
        w = new Form10Window(session, mainWindow);
    return *w;
}

int Form10Window::exec()
{
    if (DataView *groups = session().view(QStringLiteral("TbTypeGroup")); groups && groups->isOpen()) {
        try {
            // A DbError from the refresh is dropped, so a failed reread of the groups does not
            // keep the window from opening.
            groups->refresh();
        } catch (const DbError &) {
        }
    }
    return StatFormWindow::exec();
}

void Form10Window::printReport()
{
    // The rows of the current report (fbScoreStat10 follows the report list).
    QWidget *main = parentWidget() ? parentWidget() : this;
    // Without a parent the window itself stands in as the main window. No callbacks are passed to
    // open or close a query, unlike in form 9.
    PrintCommands::of(session(), main).printReport(DocumentPrint::Form10File, this);
}
