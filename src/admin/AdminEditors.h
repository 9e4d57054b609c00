#pragma once
// The editors of the administration: a user (TNewAccess) with its server
// login, a group (TNewRole), a rule kind (TNewTypeRole), and the list of
// rule kinds (TListTypeRole) on the reference list pattern. Each edits the
// current row of its view; the opener puts the mode word "New" or "Edit"
// in and reads "Ok" or "Cancel" back.

#include "admin/Administration.h"
#include "data/DataView.h"
#include "reference/ListWindow.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class Session;

// The common part of the three editors: the mode word, "Зберегти" and
// "Відмінити", and a close by any other way discarding the changes.
class AdminEditor : public QDialog {
    Q_OBJECT
public:
    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    int exec() override;
    // "Зберегти": false when a check or the server refused (the editor stays).
    bool save();

protected:
    AdminEditor(Session &session, QWidget *parent);
    // The captions for "New" and "Edit".
    virtual QString caption(bool isNew) const = 0;
    virtual void fill() = 0;
    // Checks and writes; false keeps the editor open (the reason was shown).
    virtual bool write() = 0;
    virtual void discard() = 0;
    // The buttons under the fields of `layout`.
    void addButtons(class QBoxLayout *layout);
    void done(int result) override;
    void error(const QString &text);
    Session &session() const { return m_session; }
    Administration &admin() { return m_admin; }

private:
    Session &m_session;
    Administration m_admin;
    QString m_mode;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_saved = false;
};

class TNewAccess : public AdminEditor {
    Q_OBJECT
public:
    explicit TNewAccess(Session &session, QWidget *parent = nullptr);

    QLineEdit *loginEdit() const { return m_login; }
    QPlainTextEdit *nameEdit() const { return m_name; }
    QComboBox *groupBox() const { return m_group; }
    QRadioButton *activeButton() const { return m_active; }
    QRadioButton *passiveButton() const { return m_passive; }
    QLineEdit *createdEdit() const { return m_created; }
    QLineEdit *editedEdit() const { return m_edited; }
    QLineEdit *passwordEdit() const { return m_password; }
    QLineEdit *newPasswordEdit() const { return m_newPassword; }
    QLineEdit *confirmationEdit() const { return m_confirmation; }
    // Chooses the group of this key in the drop-down.
    void chooseGroup(const QVariant &group);

protected:
    QString caption(bool isNew) const override;
    void fill() override;
    bool write() override;
    void discard() override;

private:
    QLineEdit *m_login;
    QPlainTextEdit *m_name;
    QComboBox *m_group;
    QButtonGroup *m_status;
    QRadioButton *m_active;
    QRadioButton *m_passive;
    QLineEdit *m_created;
    QLineEdit *m_edited;
    QLineEdit *m_password;
    QLineEdit *m_newPassword;
    QLineEdit *m_confirmation;
    QWidget *m_newPasswordRow;
    QWidget *m_confirmationRow;
    Administration::UserStart m_start;
};

class TNewRole : public AdminEditor {
    Q_OBJECT
public:
    explicit TNewRole(Session &session, QWidget *parent = nullptr);
    QLineEdit *nameEdit() const { return m_name; }
    QPlainTextEdit *noteEdit() const { return m_note; }

protected:
    QString caption(bool isNew) const override;
    void fill() override;
    bool write() override;
    void discard() override;

private:
    QLineEdit *m_name;
    QPlainTextEdit *m_note;
};

class TNewTypeRole : public AdminEditor {
    Q_OBJECT
public:
    explicit TNewTypeRole(Session &session, QWidget *parent = nullptr);
    QLineEdit *codeEdit() const { return m_code; }
    QLineEdit *nameEdit() const { return m_name; }
    QPlainTextEdit *noteEdit() const { return m_note; }

protected:
    QString caption(bool isNew) const override;
    void fill() override;
    bool write() override;
    void discard() override;

private:
    QLineEdit *m_code;
    QLineEdit *m_name;
    QPlainTextEdit *m_note;
};

// "Види прав доступу": the rule kinds, several of which can be chosen.
class TListTypeRole : public ListWindow {
    Q_OBJECT
public:
    explicit TListTypeRole(Session &session, QWidget *parent = nullptr);

    TNewTypeRole *typeRoleEditor();
    void createKind();
    void changeKind();
    // The rule kinds of the selected rows in the order they were selected;
    // the current row's when none is selected.
    QList<int> chosenKinds() const;

protected:
    void prepareShow() override;

private:
    TNewTypeRole *m_editor = nullptr;
};
