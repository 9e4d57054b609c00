#pragma once
// TNewScore: the editor of the current invoice of QbScore with its
// agreement and act, the three parties, the customer, the service lines and
// the land plots. The main window appends the invoice ("New") or puts it
// into edit mode ("Edit"), sets the mode word and shows the editor modally.
// "Зберегти" (Ctrl+Enter) leaves "Ok" after a successful save; any other
// way of closing drops the unsaved changes of the invoice and leaves
// "Cancel". Lines and plots saved meanwhile stay saved. F1 opens the help
// topic "Score".

#include "documents/Customer.h"
#include "documents/FieldBinder.h"
#include "documents/ScoreEditing.h"

#include <functional>
#include <QDialog>
#include <QHash>

class DataView;
class DataViewModel;
class QAbstractButton;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;
class Session;
class SuggestionList;
class TListObjUser;
class TNewScoreLnk;
class TNewScoreObj;

class TNewScore : public QDialog {
    Q_OBJECT
public:
    enum Tab { InvoiceTab = 0, CustomerTab = 1, LinesTab = 2, PlotsTab = 3 };

    explicit TNewScore(Session &session, QWidget *parent = nullptr);
    ~TNewScore() override;

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    int exec() override;

    Session &session() const { return m_session; }
    ScoreEditing &editing() { return m_editing; }
    Customer &customer() { return m_customer; }

    // ---- the invoice --------------------------------------------------------------
    // What is typed goes into the invoice, the customer is stored, the
    // checks, the save. False when a check or the database refused (shown;
    // the window stays with its input).
    bool SaveScore();
    // "Зберегти", "Відмінити".
    void saveAndClose();
    void cancel();
    // The buttons of tab "Рахунок".
    void fillActDate();
    void fillNumber();
    void pickAdministrator();
    void pickRegistrar();
    void pickSubdivision();
    void pickParty(void (ScoreEditing::*choose)(const QVariant &));
    void showEvents();

    // ---- the customer -------------------------------------------------------------
    CustomerForm customerForm() const;
    void showCustomerForm(const CustomerForm &form);
    void pickCustomer();       // "Список суб'єктів права"
    void pickRepresentative(); // "Список фізичних осіб"
    void pickBank();           // "Список банків"
    SuggestionList *suggestions() const { return m_suggestions; }

    // ---- lines and plots ------------------------------------------------------------
    void createLine();
    void changeLine();
    void deleteLine();
    void convertToUntaxed();
    void convertToTaxed();
    void createPlot();
    void changePlot();
    void deletePlot();
    TNewScoreLnk &lineWindow();
    TNewScoreObj &plotWindow();
    void openLineWindow(const QString &mode);
    void openPlotWindow(const QString &mode);
    // Runs `step`; a refusal of the database is shown and answers false.
    bool tried(const std::function<void()> &step);

    // ---- widgets --------------------------------------------------------------------
    QTabWidget *tabs() const { return m_tabs; }
    // The input of an invoice field, or of a customer text by its name
    // ("CustCode", "CustName", ..., see customerForm()).
    QLineEdit *input(const QString &name) const { return m_inputs.value(name); }
    KeyCombo *combo(const QString &field) const { return m_combos.value(field); }
    QCheckBox *check(const QString &field) const { return m_checks.value(field); }
    QPlainTextEdit *note() const { return m_note; }
    QToolButton *printedToggle() const { return m_printed; }
    QPushButton *button(const QString &name) const { return m_buttons.value(name); }
    QLabel *header(const QString &field) const { return m_header.value(field); }
    QLabel *total(const QString &field) const { return m_totals.value(field); }
    QWidget *firmPanel() const { return m_firmPanel; }
    QTableView *linesGrid() const { return m_linesGrid; }
    QTableView *plotsGrid() const { return m_plotsGrid; }
    QMenu *linesMenu() const { return m_linesMenu; }
    QMenu *plotsMenu() const { return m_plotsMenu; }
    // The pop-up menu items by their text.
    QAction *lineAction(const QString &text) const;
    QAction *plotAction(const QString &text) const;

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildInvoiceTab();
    QWidget *buildCustomerTab();
    QTableView *detailGrid(QWidget *page, DataViewModel *model, const QString &name);
    QWidget *buildLinesTab();
    QWidget *buildPlotsTab();
    QLineEdit *addInput(const QString &field, FieldBinder::Kind kind, int chars);
    KeyCombo *addCombo(const QString &field);
    QLineEdit *addCustomerInput(const QString &name, int maxLength);
    void fill();
    void fillCombos();
    void fillTotals();
    void fillHeader();
    void partyChosen(const QString &field, const QVariant &key);
    bool commit();
    bool saveFirst();
    void kindChosen(const QVariant &kind);
    void customerTyped(const QString &name, const QString &text);
    void suggestionChosen(QLineEdit *field, const QString &text);
    void nameForm(void (Customer::*fill)(CustomerForm &) const);
    // Runs a step of the customer tab on its texts, showing a database error.
    void onCustomer(const std::function<void(CustomerForm &)> &step);
    void showError(const DbError &error);
    void lineDoubleClicked();
    void plotDoubleClicked();

    Session &m_session;
    ScoreEditing m_editing;
    Customer m_customer;
    FieldBinder m_binder;
    QString m_mode;
    bool m_saved = false;
    bool m_filling = false;

    QTabWidget *m_tabs;
    QHash<QString, QLineEdit *> m_inputs;
    QHash<QString, KeyCombo *> m_combos;
    QHash<QString, QCheckBox *> m_checks;
    QHash<QString, QPushButton *> m_buttons;
    QHash<QString, QLabel *> m_header;
    QHash<QString, QLabel *> m_totals;
    QPlainTextEdit *m_note = nullptr;
    QToolButton *m_printed = nullptr;
    QWidget *m_firmPanel = nullptr;
    SuggestionList *m_suggestions = nullptr;
    QTableView *m_linesGrid = nullptr;
    QTableView *m_plotsGrid = nullptr;
    DataViewModel *m_linesModel = nullptr;
    DataViewModel *m_plotsModel = nullptr;
    QMenu *m_linesMenu = nullptr;
    QMenu *m_plotsMenu = nullptr;
    TNewScoreLnk *m_lineWindow = nullptr;
    TNewScoreObj *m_plotWindow = nullptr;
};
