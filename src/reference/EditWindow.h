#pragma once
// The editor window of one record of a reference table: the current record
// of the list's data view, with the fields, checks, error text and write of
// its row in the table of editors (ReferenceLists.h). "Зберегти" takes what
// is typed, runs the checks (an error box and the editor stays open),
// writes (a refusal of the database is shown and the editor stays open) and
// leaves "Ok"; "Відмінити" and the close box discard the pending changes (a
// new record disappears) and leave "Cancel".

#include "reference/ReferenceLists.h"

#include <QDialog>
#include <QHash>

class DataView;
class QLineEdit;
class QPushButton;
class Session;

class EditWindow : public QDialog {
    Q_OBJECT
public:
    EditWindow(Session &session, const QString &className, QWidget *parent = nullptr);

    const Reference::EditorSpec &definition() const { return m_definition; }
    DataView *view() const { return m_view; }
    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }

    // The input of a field; null when the editor has none.
    QLineEdit *input(const QString &field) const { return m_inputs.value(field); }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

    // Takes the caption of the mode word, fills the fields and shows the
    // editor modally.
    int exec() override;
    // "Зберегти"; false when a check or the write refused (the editor stays).
    bool save();
    // "Відмінити".
    void cancel();

protected:
    void done(int result) override;

private:
    void fill();
    bool takeInput();
    bool check();
    void discard();

    Session &m_session;
    const Reference::EditorSpec &m_definition;
    DataView *m_view;
    QHash<QString, QLineEdit *> m_inputs;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QString m_mode;
    bool m_saved = false;
};
