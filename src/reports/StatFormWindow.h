#pragma once
// The window of a statistical form (form 10, form 9): the list of reports on
// the left, the rows of the current report in the main grid, the header and
// row editors, the calculation over a chosen month with the progress window,
// and printing. What differs between the forms comes from its definition
// and the few hooks below; Form10Window and Form9Window are those.

#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "reference/ReferenceLists.h"
#include "reports/FormRun.h"

#include <QDialog>

#include <functional>
#include <optional>

class DataView;
class EditWindow;
class QAction;
class QMenu;
class QSqlDatabase;
class QTableView;
class QToolBar;
class QVBoxLayout;
class Server;
class Session;
class TGreed;

struct StatFormDefinition {
    QString className;   // the window's object name
    QString caption;
    QString reportsView; // the headers, newest first
    QString rowsView;    // the rows of the current header
    QList<DataViewModel::Column> rowColumns;
    QString rowNameField; // names a row in the delete question
    Reference::EditorDefinition reportEditor;
    Reference::EditorDefinition rowEditor;
    // The rows of a new report, and the calculation of a period.
    std::function<int(const Server &, const QSqlDatabase &, const QVariant &)> fillNewReport;
    std::function<StatForms::Outcome(const Server &, const QSqlDatabase &, const QVariant &, const StatForms::Period &,
                                     const StatForms::Progress &)>
        calculate;
};

namespace StatFormTexts {
inline constexpr TranslatedText DeleteQuestion{"StatFormTexts", QT_TRANSLATE_NOOP("StatFormTexts", "Вы впевнені, що бажаєте видалити запис - ")};
inline constexpr TranslatedText Calculate{"StatFormTexts", QT_TRANSLATE_NOOP("StatFormTexts", "Розрахунок звіту")};
inline constexpr TranslatedText Cancelled{"StatFormTexts", QT_TRANSLATE_NOOP("StatFormTexts", "Розрахунок звіту перервано. Суми звіту залишилися такими, якими були до розрахунку.")};
inline constexpr TranslatedText Failed{"StatFormTexts", QT_TRANSLATE_NOOP("StatFormTexts", "Розрахунок звіту не виконано: сервер бази даних відмовив. "
                                             "Суми звіту залишилися такими, якими були до розрахунку.")};
inline constexpr TranslatedText FillFailed{"StatFormTexts", QT_TRANSLATE_NOOP("StatFormTexts", "Звіт створено, але сервер бази даних відмовив заповнити його рядки. "
                   "Додайте рядки кнопкою \"Створити\" або видаліть звіт і створіть його знову.")};
inline constexpr TranslatedText NoPrint{"StatFormTexts", QT_TRANSLATE_NOOP("StatFormTexts", "Друк звітів цієї форми ще не встановлено.")};
inline constexpr TranslatedText RowFailed{"StatFormTexts", QT_TRANSLATE_NOOP("StatFormTexts", "Сервер бази даних відмовив записати рядок, його зміни не збережено.")};
inline constexpr TranslatedText DeleteFailed{"StatFormTexts", QT_TRANSLATE_NOOP("StatFormTexts", "Сервер бази даних відмовив видалити запис, його залишено без змін.")};
} // namespace StatFormTexts

class StatFormWindow : public QDialog {
    Q_OBJECT
public:
    // Asks the period of a calculation, preset to `preset`; nothing when the
    // user does not confirm.
    using PeriodChooser = std::function<std::optional<StatForms::Period>(QWidget *, const StatForms::Period &)>;

    StatFormWindow(Session &session, StatFormDefinition shape, QWidget *parent = nullptr);
    ~StatFormWindow() override;

    const StatFormDefinition &shape() const { return m_shape; }
    Session &session() const { return m_session; }
    DataView *reports() const { return m_reports; }
    DataView *rows() const { return m_rows; }
    QTableView *reportGrid() const { return m_reportGrid; }
    QTableView *rowGrid() const { return m_rowGrid; }
    DataViewModel *rowModel() const { return m_rowModel; }
    QToolBar *toolBar() const { return m_toolBar; }
    QMenu *reportMenu() const { return m_reportMenu; }
    QMenu *rowMenu() const { return m_rowMenu; }
    // A tool-bar or menu command by its text.
    QAction *tool(const QString &text) const;
    EditWindow *reportEditor();
    EditWindow *rowEditor();
    TGreed *progressWindow();

    void setPeriodChooser(PeriodChooser chooser) { m_chooser = std::move(chooser); }

    // Opens the views, shows the window modally; with no reports at all, the
    // creation of the first one starts at once.
    int exec() override;

    // The commands.
    void newReport();
    void editReport();
    void deleteReport();
    void newRow();
    void editRow();
    void deleteRow();
    void doubleClickRows();
    void calculate();

protected:
    // The column under the main grid, for what a form shows below it.
    QVBoxLayout *mainColumn() const { return m_mainColumn; }
    // A tool-bar command after "Розрахунок звіту".
    QAction *addTool(const QString &text, std::function<void()> run);
    // The row editor: the generic one by default.
    virtual EditWindow *makeRowEditor();
    bool hasReport() const;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showError(const QString &text);
    void refreshRows();

    Session &m_session;
    StatFormDefinition m_shape;
    DataView *m_reports;
    DataView *m_rows;
    DataViewModel *m_reportModel;
    DataViewModel *m_rowModel;
    QTableView *m_reportGrid;
    QTableView *m_rowGrid;
    QToolBar *m_toolBar;
    QMenu *m_reportMenu;
    QMenu *m_rowMenu;
    QVBoxLayout *m_mainColumn;
    QList<QAction *> m_tools;
    EditWindow *m_reportEditor = nullptr;
    EditWindow *m_rowEditor = nullptr;
    TGreed *m_greed = nullptr;
    PeriodChooser m_chooser;
    bool m_busy = false;
};
