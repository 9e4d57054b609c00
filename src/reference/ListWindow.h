#pragma once
// The list window of a reference table: a read-only grid over one data view
// with the tool bar ("Видалити", the record navigator, "Створити",
// "Змінити", "Обрати"), the grid's pop-up menu and the keys Ctrl+N, Ctrl+E,
// Ctrl+D and Enter. What differs between lists comes from its row of the
// table of lists (ReferenceLists.h); the TList... classes are that row and
// nothing else. The opener sets the mode word, shows the list modally and
// reads the mode word back ("Ok": the view's current record was chosen).

#include "reference/ReferenceLists.h"

#include <QDialog>

#include <functional>
#include <memory>

class DataView;
class DataViewModel;
class EditWindow;
class QAction;
class QMenu;
class QTableView;
class QLabel;
class QPushButton;
class QToolBar;
class QVBoxLayout;
class ResultSearch;
class Session;

class ListWindow : public QDialog {
    Q_OBJECT
public:
    ListWindow(Session &session, const QString &className, QWidget *parent = nullptr);
    // A list that is not in the table of lists (the document windows' own
    // lists); `definition` lives as long as the window.
    ListWindow(Session &session, const Reference::ListDefinition &definition, QWidget *parent = nullptr);
    ~ListWindow() override;

    const Reference::ListDefinition &definition() const { return m_definition; }
    DataView *view() const { return m_view; }
    Session &session() const { return m_session; }
    QTableView *grid() const { return m_grid; }
    DataViewModel *model() const { return m_model; }
    QToolBar *toolBar() const { return m_toolBar; }
    QMenu *popupMenu() const { return m_menu; }

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }

    // Prepares the list (a first record when empty, the mode word cleared
    // where the list does so) and shows it modally.
    int exec() override;

    // The commands.
    void create();
    void change();
    void removeCurrent();
    void chooseCommand();   // "Обрати", its menu item and Enter
    void doubleClickRow();  // a double-click on a row
    void firstRecord();
    void priorRecord();
    void nextRecord();
    void lastRecord();

    // The editor of the list's records; null while the list has none.
    EditWindow *editor();

    // The result-set search of the list: the query and how a typed text
    // becomes its parameters. Quick find and "Пошук ..." run it.
    void setSearch(std::unique_ptr<ResultSearch> search,
                   std::function<QVariantList(const QString &)> parameters);
    // Runs Find with a text; false when nothing matched.
    bool findText(const QString &text);
    // The quick-find prompt with this list's caption and `first` typed
    // already; on "Ok" Find runs with its text.
    void askFind(const QString &first);
    bool findNext();
    // The caption of the quick-find prompt of this list.
    void setQuickFindCaption(const QString &caption) { m_quickCaption = caption; }
    const QString &quickFindCaption() const { return m_quickCaption; }

    QAction *createAction() const { return m_create; }
    QAction *changeAction() const { return m_change; }
    QAction *deleteAction() const { return m_delete; }
    QAction *chooseAction() const { return m_choose; }
    QAction *findAction() const { return m_find; }
    QAction *findNextAction() const { return m_findNext; }
    QAction *finalChoiceAction() const { return m_finalChoice; }
    // The buttons of the header panel, in its order.
    const QList<QPushButton *> &headerButtons() const { return m_headerButtons; }
    QString headerText(int index) const;

signals:
    // "Пошук ..." (Ctrl+F): the list's own search form asks for the text.
    void findRequested();
    // The search ended without a match.
    void nothingFound(const QString &text);

protected:
    // What a list does before it shows, ahead of creating a first record.
    virtual void prepareShow() {}
    // The quick-find prompt, opened by the key `first`, answered "Ok" with
    // `text`: Find by default.
    virtual void quickFind(const QString &text, const QString &first);
    // "Продовжити пошук" (F3): Find next by default.
    virtual void continueFind();
    // A further tool button after "Обрати".
    QAction *addTool(const QString &text, const QString &hint);
    QVBoxLayout *windowLayout() const { return m_layout; }
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void fitColumns();

private:
    void run(Reference::Action action);
    void choose();
    void levelChoice();
    void finalChoice();
    void buildHeader();
    void refreshHeader();
    void openDetailList();
    bool hasRows() const;
    void showError(const QString &text);

    Session &m_session;
    const Reference::ListDefinition &m_definition;
    DataView *m_view;
    DataViewModel *m_model;
    QTableView *m_grid;
    QToolBar *m_toolBar;
    QMenu *m_menu;
    QAction *m_create = nullptr;
    QAction *m_change = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_choose = nullptr;
    QAction *m_find = nullptr;
    QAction *m_findNext = nullptr;
    QAction *m_finalChoice = nullptr;
    QList<QPushButton *> m_headerButtons;
    QList<QLabel *> m_headerTexts;
    QVBoxLayout *m_layout = nullptr;
    QString m_mode;
    QString m_quickCaption;
    bool m_createPending = false;
    bool m_fitted = false; // the columns fitted to their values once
    std::unique_ptr<ResultSearch> m_search;
    std::function<QVariantList(const QString &)> m_searchParameters;
};
