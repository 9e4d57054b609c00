#pragma once
// TNewTaxBlank: the editor of the current tax invoice of QbTaxBlank: its
// date and number, the executor firm with the employee who drew it up, the
// customer, the grid of the payment orders it covers with the invoices each
// one paid, and its total. The opener appends the tax invoice ("New") or
// puts it into edit mode ("Edit") and reads the mode word back ("Ok",
// "Cancel"). Ctrl+Enter saves, F1 opens the help topic "TaxBlank".

#include "documents/EdTaxBlankLogic.h"

#include <QDialog>
#include <QHash>

class DataViewModel;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class Session;
class TNewTaxBlankLnk;

class TNewTaxBlank : public QDialog {
    Q_OBJECT
public:
    explicit TNewTaxBlank(Session &session, QWidget *parent = nullptr);
    ~TNewTaxBlank() override;

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    int exec() override;

    // SaveTaxBlank: what is typed goes into the tax invoice, the checks, the
    // customer's name, the save.
    bool SaveTaxBlank();
    void saveAndClose();
    void cancel();
    // "База юридичних осіб", "Список замовників", "Перелік змін запису".
    void pickExecutor();
    void pickCustomer();
    void showEvents();
    // The commands of the payment grid.
    void createLink();
    void changeLink();
    void deleteLink();

    QLineEdit *input(const QString &field) const { return m_inputs.value(field); }
    QComboBox *executor() const { return m_executor; }
    QComboBox *drawer() const { return m_drawer; }
    QComboBox *typeUser() const { return m_typeUser; }
    QLabel *header(const QString &field) const { return m_header.value(field); }
    QTableView *grid() const { return m_grid; }
    QTableView *invoiceGrid() const { return m_invoiceGrid; }
    QMenu *linkMenu() const { return m_menu; }
    QAction *createLinkAction() const { return m_create; }
    QAction *changeLinkAction() const { return m_change; }
    QAction *deleteLinkAction() const { return m_delete; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *executorButton() const { return m_executorButton; }
    QPushButton *customerButton() const { return m_customerButton; }
    QPushButton *eventsButton() const { return m_events; }
    TNewTaxBlankLnk &linkWindow();
    TaxBlankEditing &editing() { return m_editing; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();
    void fillHeader();
    void fillDrawers();
    void showTotal();
    bool commit();
    void executorChosen();
    void openLink(const QString &mode);

    Session &m_session;
    TaxBlankEditing m_editing;
    QString m_mode;
    bool m_closing = false;
    QHash<QString, QLineEdit *> m_inputs;
    QHash<QString, QLabel *> m_header;
    QComboBox *m_executor;
    QComboBox *m_drawer;
    QComboBox *m_typeUser;
    QPushButton *m_executorButton;
    QPushButton *m_customerButton;
    QTableView *m_grid;
    DataViewModel *m_model;
    QTableView *m_invoiceGrid;
    DataViewModel *m_invoiceModel;
    QMenu *m_menu;
    QAction *m_create;
    QAction *m_change;
    QAction *m_delete;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_events;
    TNewTaxBlankLnk *m_linkWindow = nullptr;
};
