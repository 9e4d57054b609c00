#pragma once
// "Адміністрування": the users with their groups and server logins, the
// groups with their rules. Reached from the main window's "Сервіс" menu
// through a log-in of its own (openAdministration).

#include "admin/Administration.h"

#include <QDialog>

class DataView;
class DataViewModel;
class QAction;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class QTableView;
class QToolBar;
class Session;
class TListTypeRole;
class TNewAccess;
class TNewRole;

class TAdmin : public QDialog {
    Q_OBJECT
public:
    explicit TAdmin(Session &session, QWidget *parent = nullptr);
    ~TAdmin() override;

    // The one window of the run, created on first use and kept.
    static TAdmin &instance(Session &session, QWidget *parent = nullptr);
    // Destroys it (the end of a run, or of a test).
    static void release(Session &session);

    Administration &admin() { return m_admin; }
    QTabWidget *tabs() const { return m_tabs; }
    QTableView *userGrid() const { return m_userGrid; }
    QTableView *groupGrid() const { return m_groupGrid; }
    QTableView *ruleGrid() const { return m_ruleGrid; }
    QMenuBar *menus() const { return m_menuBar; }
    QToolBar *toolBar() const { return m_toolBar; }
    // The displays of the current user and group.
    QLineEdit *userLoginText() const { return m_userLogin; }
    QLineEdit *userGroupText() const { return m_userGroup; }
    QRadioButton *userActiveButton() const { return m_userActive; }
    QLineEdit *groupNameText() const { return m_groupName; }

    QAction *userCreateAction() const { return m_userCreate; }
    QAction *userChangeAction() const { return m_userChange; }
    QAction *userDeleteAction() const { return m_userDelete; }
    QAction *groupCreateAction() const { return m_groupCreate; }
    QAction *groupChangeAction() const { return m_groupChange; }
    QAction *groupDeleteAction() const { return m_groupDelete; }
    QAction *ruleAddAction() const { return m_ruleAdd; }
    QAction *ruleRemoveAction() const { return m_ruleRemove; }

    TNewAccess *userEditor();
    TNewRole *groupEditor();
    TListTypeRole *ruleKindList();

    // The commands.
    void createUser();
    void changeUser();
    void deleteUser();
    void createGroup();
    void changeGroup();
    void deleteGroup();
    void addRules();
    void removeRules();
    // The menus and buttons by what the lists hold now.
    void refreshEnabling();

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QTableView *makeGrid(DataViewModel *model, const QList<QPair<QString, int>> &widths);
    void refreshDisplays();
    void afterCommand();
    void showError(const QString &text);
    DataView *navigated() const;

    Session &m_session;
    Administration m_admin;
    QMenuBar *m_menuBar;
    QToolBar *m_toolBar;
    QTabWidget *m_tabs;
    DataViewModel *m_userModel;
    DataViewModel *m_groupModel;
    DataViewModel *m_ruleModel;
    QTableView *m_userGrid;
    QTableView *m_groupGrid;
    QTableView *m_ruleGrid;
    QLineEdit *m_userLogin;
    QLineEdit *m_userName;
    QLineEdit *m_userGroup;
    QLineEdit *m_userCreated;
    QLineEdit *m_userEdited;
    QRadioButton *m_userActive;
    QRadioButton *m_userPassive;
    QLineEdit *m_groupName;
    QPlainTextEdit *m_groupNote;
    QAction *m_userCreate;
    QAction *m_userChange;
    QAction *m_userDelete;
    QAction *m_groupCreate;
    QAction *m_groupChange;
    QAction *m_groupDelete;
    QAction *m_ruleAdd;
    QAction *m_ruleRemove;
    QList<QAction *> m_userButtons;
    QTableView *m_lastList = nullptr;
    TNewAccess *m_userEditor = nullptr;
    TNewRole *m_groupEditor = nullptr;
    TListTypeRole *m_ruleKinds = nullptr;
};

// "Сервіс" / "Адміністрування": the log-in dialog with the server fixed;
// an active user of a group with rule 60 whose password opens a connection
// gets the administration window, a wrong password the message; anyone
// else nothing.
void openAdministration(Session &session, QWidget *parent);
