#pragma once
// The windows of the record selection, the export of land plots and the
// register of tax invoices: the criteria dialog "Параметри вибору записів ",
// the result list "Відбір записів", and the two commands of the main window
// that ask for a file or a month and run the work with its progress window.

#include "documents/PlotExport.h"
#include "documents/RecordSelection.h"

#include <QDialog>
#include <QList>

#include <functional>

class DataView;
class DataViewModel;
class QAction;
class QCheckBox;
class QComboBox;
class DateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolBar;
class Session;
class TListSelect;

class TSelectRecords : public QDialog {
    Q_OBJECT
public:
    TSelectRecords(Session &session, QWidget *parent = nullptr);
    ~TSelectRecords() override;

    // The window of the main window, created on first use and kept.
    static TSelectRecords &of(Session &session, QWidget *mainWindow);

    // Shows the dialog modally; each drop-down reads its choices afresh the
    // first time it is wanted in this opening.
    int exec() override;
    // Reads every drop-down's choices now.
    void fillChoices();

    // What the checked criteria ask for.
    RecordSelection::Criteria criteria() const;

    // "&Знайти": the result list, which runs the search.
    void find();
    // "Новий": every criterion unchecked.
    void clearAll();
    // The main window's hook that shows the invoice list when "Вибір запису"
    // made a found invoice current.
    void setShowInvoices(std::function<void()> show) { m_showInvoices = std::move(show); }
    const std::function<void()> &showInvoices() const { return m_showInvoices; }

    // The criteria's check boxes by their captions ("Замовник", "Дата
    // рахунку", ...), and their inputs.
    QCheckBox *check(const QString &caption) const;
    QList<QCheckBox *> checks() const { return m_checks; }
    QComboBox *customerBox() const { return m_customer; }
    QComboBox *userBox() const { return m_user; }
    QComboBox *addressBox() const { return m_address; }
    QLineEdit *iknEdit() const { return m_ikn; }
    // The two inputs of a range criterion (dates or numbers) by its caption.
    QPair<QWidget *, QWidget *> range(const QString &caption) const;
    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *newButton() const { return m_new; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *firmButton() const { return m_firmButton; }
    QPushButton *iknButton() const { return m_iknButton; }
    TListSelect *resultList();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QCheckBox *addCheck(const QString &caption);
    void pickFirm();
    void pickIkn();

    Session &m_session;
    QTabWidget *m_tabs;
    QList<QCheckBox *> m_checks;
    QHash<QString, QPair<QWidget *, QWidget *>> m_ranges;
    QComboBox *m_customer;
    QComboBox *m_user;
    QComboBox *m_address;
    QLineEdit *m_ikn;
    QPushButton *m_firmButton;
    QPushButton *m_iknButton;
    QPushButton *m_find;
    QPushButton *m_new;
    QPushButton *m_cancel;
    TListSelect *m_list = nullptr;
    std::function<void()> m_showInvoices;
};

class TListSelect : public QDialog {
    Q_OBJECT
public:
    TListSelect(Session &session, TSelectRecords &criteria);
    ~TListSelect() override;

    // Runs the search and shows the list modally.
    int exec() override;
    // "Відбір записів": the search with the dialog's criteria. False when it
    // did not run or failed (shown); the list is then empty.
    bool search();
    // "Вибір запису": the row's invoice becomes the current invoice of the
    // main window's list; the windows stay open.
    void goToInvoice();
    // "Друк переліка об'єктів".
    void print();

    DataView *view() const { return m_view; }
    QTableView *grid() const { return m_grid; }
    DataViewModel *model() const { return m_model; }
    QToolBar *toolBar() const { return m_toolBar; }
    QLabel *statusLine() const { return m_status; }
    QAction *searchAction() const { return m_search; }
    QAction *chooseAction() const { return m_choose; }
    QAction *printAction() const { return m_print; }
    bool showsPlots() const { return m_plots; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layColumns(bool plots);

    Session &m_session;
    TSelectRecords &m_criteria;
    DataView *m_view;
    DataViewModel *m_model;
    QTableView *m_grid;
    QToolBar *m_toolBar;
    QLabel *m_status;
    QAction *m_search;
    QAction *m_choose;
    QAction *m_print;
    bool m_plots = false;
};

namespace SelectionCommands {

// The export of all plots: the save dialog, then the export with the
// progress window "Рух процесу", which Esc or its close button cancels.
// The outcome is shown; it is returned for the caller.
PlotExport::Outcome exportPlots(Session &session, QWidget *parent, PlotExport::Order order);

// The register of tax invoices: the month dialog preset from the current
// tax invoice's print date, then the register's rows in QbSelect. False
// when the user did not confirm or the query failed (shown).
bool prepareTaxRegister(Session &session, QWidget *parent);
// "Реєстру виданих податкових накладних": the register prepared, previewed
// from its template and closed again.
void printTaxRegister(Session &session, QWidget *parent);

} // namespace SelectionCommands
