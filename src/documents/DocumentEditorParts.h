#pragma once
// What the payment-order and tax-invoice editors build and do alike: the
// header of time stamps, the typed fields, the link grid with its menu, the
// row of buttons, the writing of a typed value, the choice from a list and
// the keys of the window; and DocumentEditor, the shell both editors are.

#include <QDialog>
#include <QHash>
#include <QString>
#include <QVariant>

#include <functional>
#include <initializer_list>

class DataView;
class DataViewModel;
class ListWindow;
class QAction;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;
class Session;

namespace DocumentEditorParts {

struct HeadField {
    const char *label;
    const char *field;
};

// A label and a framed text for each field, the texts kept under their
// field names.
QHBoxLayout *headerRow(QWidget *owner, std::initializer_list<HeadField> fields, QHash<QString, QLabel *> &labels);
// The creation and edit stamps and the key of the record.
void showStamps(const QHash<QString, QLabel *> &labels, DataView *record, const QString &keyField);

// The creation and edit stamps of a link window, and their texts.
QHBoxLayout *stampRow(QWidget *owner, QLabel *created, QLabel *edited);
void showStamps(QLabel *created, QLabel *edited, DataView *record);

// A line named after its field, `width` digits wide (0: no limit), kept in
// `inputs`.
QLineEdit *lineInput(QWidget *owner, QHash<QString, QLineEdit *> &inputs, const char *field, int width, int maxLength = 0);

// A read-only grid of whole rows of `model`, its columns as wide as the
// model says.
void setUpGrid(QTableView *grid, DataViewModel *model, const QString &name);

struct LinkActions {
    QAction *create;
    QAction *change;
    QAction *remove;
};
// "Створити", "Змінити", "Видалити" in `menu`, popped up over the grid.
LinkActions addLinkMenu(QWidget *owner, QMenu *menu, QTableView *grid);

// "Перелік змін запису" on the left; `middle`, then "Зберегти" and
// "Відмінити" on the right.
QHBoxLayout *buttonRow(QPushButton *events, QPushButton *save, QPushButton *cancel,
                       std::initializer_list<QWidget *> middle = {});

// "Зберегти" (the default) and "Відмінити" on the right of a link window.
QHBoxLayout *linkButtonRow(QPushButton *save, QPushButton *cancel);

// Puts `value` into the field unless it holds the same already.
void putChanged(DataView *record, const QString &field, const QVariant &value);
// The typed date into the field; false, with an error box and the focus
// on the input, for a date that is none.
bool putDate(QWidget *owner, DataView *record, QLineEdit *input, const QString &field);

// The amount with two decimals, empty for none.
QString amount(const QVariant &value);
// An empty entry, then the rows of the view: `text` shown, `key` held.
void fillRows(QComboBox *combo, DataView *rows, const QString &key, const QString &text);
// The entry of the drop-down holding `key`, the empty one for none.
void selectKey(QComboBox *combo, const QVariant &key);

// The list window of `className` opened to choose; the list when a row was
// chosen, otherwise null.
ListWindow *chooseFromList(Session &session, const QString &className, QWidget *parent);
// The changes of the current record of the kind (AuditLog's words).
void showEvents(Session &session, QWidget *owner, const QString &kind);
// F1 opens the help topic, Ctrl+Enter saves; false for other keys.
bool editorKey(QWidget *owner, QKeyEvent *event, const QString &helpTopic, const std::function<void()> &save);

// The window closed after a save: "Ok".
void closeSaved(QDialog *dialog, QString &mode, bool &closing);
// Any other close: "Cancel", and `drop` undoes what was not saved.
void closeUnsaved(QString &mode, bool &closing, const std::function<void()> &drop);

} // namespace DocumentEditorParts

// The shell of the payment-order and tax-invoice editors: the mode word the
// opener sets and reads back, the typed fields and the header of stamps,
// the link grid's menu, "Перелік змін запису", "Зберегти" and "Відмінити",
// Ctrl+Enter and F1. The editor itself fills its fields, saves, drops what
// was not saved and runs the commands of its grid.
class DocumentEditor : public QDialog {
    Q_OBJECT
public:
    // `helpTopic` for F1, `auditKind` for the list of changes, `firstField`
    // the input focused when the window opens.
    DocumentEditor(Session &session, const QString &helpTopic, const QString &auditKind, const QString &firstField,
                   QWidget *parent);

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    int exec() override;

    // "Зберегти", "Відмінити", "Перелік змін запису".
    void saveAndClose();
    void cancel();
    void showEvents();
    // The commands of the link grid.
    virtual void createLink() = 0;
    virtual void changeLink() = 0;
    virtual void deleteLink() = 0;

    QLineEdit *input(const QString &field) const { return m_inputs.value(field); }
    QLabel *header(const QString &field) const { return m_header.value(field); }
    QMenu *linkMenu() const { return m_menu; }
    QAction *createLinkAction() const { return m_create; }
    QAction *changeLinkAction() const { return m_change; }
    QAction *deleteLinkAction() const { return m_delete; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *eventsButton() const { return m_events; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The window's caption for a new document or an edited one.
    virtual QString caption(bool isNew) const = 0;
    // The document's values into the inputs.
    virtual void fill() = 0;
    // What is typed saved; false when it was not.
    virtual bool saveDocument() = 0;
    // The document not saved is undone.
    virtual void dropDocument() = 0;

    // The link menu, "Зберегти", "Відмінити" and `events` (the list of
    // changes, captioned in the editor's words), made in this order where
    // the editor makes its widgets, so that the keyboard's order stays its own.
    void makeButtons(const QString &events);
    // The link menu popped up over `grid`, its commands to the editor's.
    void connectLinks(QTableView *grid);
    // The three buttons to their commands.
    void connectButtons();
    // The list of persons of the kind chosen in `typeUser` (else of
    // `storedKind`): firms for kinds above 2, people otherwise. The list
    // when a row was chosen, else null; `firm` tells which list it was.
    ListWindow *choosePerson(QComboBox *typeUser, const QVariant &storedKind, bool *firm);

    Session &m_session;
    QString m_mode;
    bool m_closing = false;
    QHash<QString, QLineEdit *> m_inputs;
    QHash<QString, QLabel *> m_header;
    QMenu *m_menu = nullptr;
    QAction *m_create = nullptr;
    QAction *m_change = nullptr;
    QAction *m_delete = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_events = nullptr;

private:
    QString m_helpTopic;
    QString m_auditKind;
    QString m_firstField;
};
