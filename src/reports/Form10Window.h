#pragma once
// "Звіт про надходження грошових коштів за надані послуги в розрізі
// адміністративно - територіальних одиниць": the window of form 10, with the
// service groups below its rows as a key to the group columns.

#include "reports/StatFormWindow.h"

class Form10Window : public StatFormWindow {
    Q_OBJECT
public:
    explicit Form10Window(Session &session, QWidget *parent = nullptr);

    // The window of the run, created on first use.
    static Form10Window &of(Session &session, QWidget *mainWindow);

    static StatFormDefinition definition();
    QTableView *groupGrid() const { return m_groups; }

    // "Друк звіту".
    void printReport();
    // The groups are read afresh each time.
    int exec() override;

private:
    QTableView *m_groups;
};
