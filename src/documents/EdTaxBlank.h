#pragma once
// TNewTaxBlank: the editor of the current tax invoice of QbTaxBlank: its
// date and number, the executor firm with the employee who drew it up, the
// customer, the grid of the payment orders it covers with the invoices each
// one paid, and its total. The opener appends the tax invoice ("New") or
// puts it into edit mode ("Edit") and reads the mode word back ("Ok",
// "Cancel"). Ctrl+Enter saves, F1 opens the help topic "TaxBlank".

#include "documents/DocumentEditorParts.h"
#include "documents/EdTaxBlankLogic.h"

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

class TNewTaxBlank : public DocumentEditor {
    Q_OBJECT
public:
    explicit TNewTaxBlank(Session &session, QWidget *parent = nullptr);
    ~TNewTaxBlank() override;

    // SaveTaxBlank: what is typed goes into the tax invoice, the checks, the
    // customer's name, the save.
    bool SaveTaxBlank();
    // "База юридичних осіб", "Список замовників".
    void pickExecutor();
    void pickCustomer();
    // The commands of the payment grid.
    void createLink() override;
    void changeLink() override;
    void deleteLink() override;

    QComboBox *executor() const { return m_executor; }
    QComboBox *drawer() const { return m_drawer; }
    QComboBox *typeUser() const { return m_typeUser; }
    QTableView *grid() const { return m_grid; }
    QTableView *invoiceGrid() const { return m_invoiceGrid; }
    QPushButton *executorButton() const { return m_executorButton; }
    QPushButton *customerButton() const { return m_customerButton; }
    TNewTaxBlankLnk &linkWindow();
    TaxBlankEditing &editing() { return m_editing; }

protected:
    QString caption(bool isNew) const override;
    void fill() override;
    bool saveDocument() override { return SaveTaxBlank(); }
    void dropDocument() override { m_editing.dropTaxBlank(); }

private:
    void fillHeader();
    void fillDrawers();
    void showTotal();
    bool commit();
    void executorChosen();
    void openLink(const QString &mode);

    TaxBlankEditing m_editing;
    QComboBox *m_executor;
    QComboBox *m_drawer;
    QComboBox *m_typeUser;
    QPushButton *m_executorButton;
    QPushButton *m_customerButton;
    QTableView *m_grid;
    DataViewModel *m_model;
    QTableView *m_invoiceGrid;
    DataViewModel *m_invoiceModel;
    TNewTaxBlankLnk *m_linkWindow = nullptr;
};
