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

StatFormSpec Form10Window::definition()
{
    StatFormSpec s;
    s.className = QStringLiteral("TForm10");
    s.caption = QStringLiteral("Звіт про надходження грошових коштів за надані послуги в розрізі адміністративно - "
                               "територіальних одиниць");
    s.reportsView = QStringLiteral("QbScoreLst10");
    s.rowsView = QStringLiteral("TbScoreStat10");
    s.rowColumns = {
        {QStringLiteral("ID_ScoreStamp"), QStringLiteral("№"), 4, Qt::AlignCenter},
        {QStringLiteral("IKN"), QStringLiteral("Кадастровий номер"), 14},
        {QStringLiteral("Name"), QStringLiteral("Найменування територіальної одиниці"), 32},
        {QStringLiteral("SumPrice1"), QStringLiteral("Група 1"), 10},
        {QStringLiteral("SumPrice2"), QStringLiteral("Група 2"), 10},
        {QStringLiteral("SumPrice3"), QStringLiteral("Група 3"), 10},
        {QStringLiteral("SumPrice4"), QStringLiteral("Група 4"), 10},
        {QStringLiteral("SumPrice5"), QStringLiteral("Група 5"), 10},
        {QStringLiteral("Summ"), QStringLiteral("Сума"), 11},
        {QStringLiteral("Operator"), QStringLiteral("Реєстраторів"), 6, Qt::AlignCenter},
        {QStringLiteral("Result"), QStringLiteral("Виробіток"), 10},
    };
    s.rowNameField = QStringLiteral("Name");
    s.reportEditor = FormEditors::reportEditor(QStringLiteral("TNewScoreLst10"), QStringLiteral("QbScoreLst10"),
                                  QStringLiteral("ID_ScoreLst10"), QStringLiteral("Створення звіту по формі 10"),
                                  QStringLiteral("Зміна звіту по формі 10"));

    EditorSpec &r = s.rowEditor;
    r.className = QStringLiteral("TNewScoreStat10");
    r.captionNew = QStringLiteral("Створення територіальної одиниці");
    r.captionEdit = QStringLiteral("Зміна територіальної одиниці");
    r.view = s.rowsView;
    r.fields = {
        shown(QStringLiteral("Код звіту"), QStringLiteral("ID_ScoreLst10"), Kind::Number),
        typed(QStringLiteral("Структурный підрозділ"), QStringLiteral("ID_ScoreStamp"), Kind::Number),
        typed(QStringLiteral("Назва підрозділу"), QStringLiteral("Name"), Kind::Text, 250),
        typed(QStringLiteral("Кадастровий номер"), QStringLiteral("IKN"), Kind::Text, 30),
    };
    for (int g = 0; g < 5; ++g)
        r.fields << typed(QStringLiteral("Всього по групі %1").arg(g), QStringLiteral("SumPrice%1").arg(g + 1),
                          Kind::Decimal);
    r.fields << shown(QStringLiteral("Всього"), QStringLiteral("Summ"), Kind::Decimal)
             << typed(QStringLiteral("Реєстраторів"), QStringLiteral("Operator"), Kind::Number)
             << shown(QStringLiteral("Виробіток"), QStringLiteral("Result"), Kind::Decimal);
    r.checks = {{QStringLiteral("ID_ScoreStamp"), Check::NotBlank}, {QStringLiteral("Name"), Check::NotBlank}};
    r.error = QStringLiteral(
        "Перед тим, як зберегти необхідно заповнити поле \"Структурный підрозділ\", \"Назва підрозділу\" !");
    r.focusField = QStringLiteral("ID_ScoreStamp");

    s.fillNewReport = Form10::fillNewReport;
    s.calculate = Form10::calculate;
    return s;
}

Form10Window::Form10Window(Session &session, QWidget *parent)
    : StatFormWindow(session, definition(), parent), m_groups(new QTableView(this))
{
    // The service groups, a key to the group columns.
    auto *model = new DataViewModel(session.view(QStringLiteral("TbTypeGroup")), this);
    model->setColumns({{QStringLiteral("ID_TypeGroup"), QStringLiteral("Код"), 5, Qt::AlignCenter},
                       {QStringLiteral("Name"), QStringLiteral("Найменування групи"), 60}});
    m_groups->setObjectName(QStringLiteral("Groups"));
    m_groups->setModel(model);
    m_groups->setSelectionModel(model->selectionModel());
    m_groups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_groups->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_groups->setFocusPolicy(Qt::NoFocus);
    m_groups->verticalHeader()->setVisible(false);
    m_groups->verticalHeader()->setDefaultSectionSize(m_groups->fontMetrics().height() + 4);
    m_groups->horizontalHeader()->setStretchLastSection(true);
    m_groups->setColumnWidth(0, m_groups->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    m_groups->setMaximumHeight((m_groups->fontMetrics().height() + 4) * 6 + m_groups->horizontalHeader()->sizeHint().height());
    mainColumn()->addWidget(m_groups);

    addTool(QStringLiteral("Друк звіту"), [this] { printReport(); });
}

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
    PrintCommands::of(session(), main).printReport(DocumentPrint::Form10File, this);
}
