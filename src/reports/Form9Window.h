#pragma once
// "Звіт про кількість наданих послуг та оплачених рахунків": the window of
// form 9, its rows under the headings of the four pairs of amounts, and the
// two prints (with VAT: form 9; without: form 9.1).

#include "reference/EditWindow.h"
#include "reports/StatFormWindow.h"

class Form9Window : public StatFormWindow {
    Q_OBJECT
public:
    explicit Form9Window(Session &session, QWidget *parent = nullptr);

    // The window of the run, created on first use.
    static Form9Window &of(Session &session, QWidget *mainWindow);

    static StatFormDefinition definition();
    // The heading over a column of the rows; empty for the columns without one.
    static QString heading(int column);

    // "Друк звіту (форма 9)" (rows with VAT) and "Друк звіту (форма 9.1)"
    // (rows without).
    void printReport(int vatFlag);

protected:
    EditWindow *makeRowEditor() override;
};

// The row editor: the amounts under their headings; a row left without a
// category, customer kind or VAT flag takes none, natural persons, with VAT.
class Form9RowEditor : public EditWindow {
    Q_OBJECT
public:
    Form9RowEditor(Session &session, const Reference::EditorDefinition &definition, QWidget *parent = nullptr);

protected:
    bool beforeWrite() override;
};
