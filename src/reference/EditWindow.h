#pragma once
// The editor window of one record of a reference table: the current record
// of the list's data view, with the fields, checks, error text and write of
// its row in the table of editors (ReferenceLists.h). "Зберегти" takes what
// is typed, runs the checks (an error box and the editor stays open),
// writes (a refusal of the database is shown and the editor stays open) and
// leaves "Ok"; "Відмінити" and the close box discard the pending changes (a
// new record disappears) and leave "Cancel".
//
// Besides plain fields an editor row may ask for drop-downs, several-line
// notes, a header of the territorial units the record belongs to, the
// territorial-code chooser, and pairs of a governing firm and its head with
// their pickers.

#include "reference/ReferenceLists.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QSet>

class DataView;
class QButtonGroup;
class QComboBox;
class QHBoxLayout;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QKeyEvent;
class QPushButton;
class QVBoxLayout;
class Session;

class EditWindow : public QDialog {
    Q_OBJECT
public:
    EditWindow(Session &session, const QString &className, QWidget *parent = nullptr);
    // An editor that is not in the table of editors (the report windows' own
    // editors); `definition` lives as long as the window.
    EditWindow(Session &session, const Reference::EditorDefinition &definition, QWidget *parent = nullptr);

    const Reference::EditorDefinition &definition() const { return m_definition; }
    DataView *view() const { return m_view; }
    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }

    // The one-line input of a field (firm and head keys too); null when the
    // editor has none.
    QLineEdit *input(const QString &field) const { return m_inputs.value(field); }
    QComboBox *lookup(const QString &field) const { return m_lookups.value(field); }
    QButtonGroup *choices(const QString &field) const { return m_choices.value(field); }
    // The button beside a field that opens its list; null when there is none.
    QPushButton *listButton(const QString &field) const { return m_listButtons.value(field); }
    QPlainTextEdit *memo(const QString &field) const { return m_memos.value(field); }
    // The name display and the button beside a firm or head key field.
    QLabel *display(const QString &field) const { return m_displays.value(field); }
    QPushButton *picker(const QString &field) const { return m_pickers.value(field); }
    // The button of the territorial-code chooser; null when there is none.
    QPushButton *kuatuButton() const { return m_kuatuButton; }
    QString headerText(int index) const;
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Takes the caption of the mode word, fills the fields and shows the
    // editor modally.
    int exec() override;
    // "Зберегти"; false when a check or the write refused (the editor stays).
    bool save();
    // "Відмінити".
    void cancel();

    // The firm and head buttons of the pair whose firm field is `firmField`.
    void pickFirm(const QString &firmField);
    void pickHead(const QString &firmField);

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

    // The row of a field, for further buttons and displays beside it.
    QHBoxLayout *row(const QString &field) const { return m_rows.value(field); }
    // A button at the end of a field's row.
    QPushButton *addButton(const QString &field, const QString &text, const QString &hint = QString());
    QLabel *addDisplay(const QString &field);
    // What is typed in a field, and a new text for it.
    QString text(const QString &field) const;
    void setText(const QString &field, const QString &text);
    Session &session() const { return m_session; }
    QFormLayout *form() const { return m_form; }

    // Further displays: after the fields are filled and when a code changes.
    virtual void refreshDisplays() {}
    // After the checks, before the write; false keeps the editor open.
    virtual bool beforeWrite() { return true; }

private:
    void buildFields(QFormLayout *form);
    void buildHeader(QVBoxLayout *layout);
    void buildFirms(QFormLayout *form);
    void fill();
    void fillLookup(const Reference::EditorField &f);
    void openList(const Reference::EditorField &f);
    bool readField(const Reference::EditorField &f, QVariant *value);
    void refreshHeader();
    bool takeInput();
    bool check();
    void discard();
    QString family(const QVariant &people) const;
    const Reference::FirmAndHead *pairOf(const QString &firmField) const;

    Session &m_session;
    const Reference::EditorDefinition &m_definition;
    DataView *m_view;
    // Every field the editor writes: those of the row and the firm and head keys.
    QList<Reference::EditorField> m_fields;
    QHash<QString, QLineEdit *> m_inputs;
    QHash<QString, QComboBox *> m_lookups;
    QHash<QString, QButtonGroup *> m_choices;
    QHash<QString, QPushButton *> m_listButtons;
    QHash<QString, QHBoxLayout *> m_rows;
    QSet<QString> m_watchedLookups;
    QSet<QString> m_staleLookups; // drop-downs whose view changed since they were filled
    QHash<QString, QPlainTextEdit *> m_memos;
    QHash<QString, QLabel *> m_displays;
    QHash<QString, QPushButton *> m_pickers;
    QList<QLabel *> m_headerTexts;
    QPushButton *m_kuatuButton = nullptr;
    QFormLayout *m_form = nullptr;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QString m_mode;
    bool m_saved = false;
};
