#pragma once
// "Імпорт банківської виписки": the file; for a spreadsheet its first rows
// with a field chosen above each column; the grid of incoming credits, each
// with the invoice proposed for it and how it was found, a box to take it
// and its invoice number to change; the progress bar, "Імпортувати" and
// "Відмінити". The window only gathers input and shows what the import
// (documents/BankStatement) says.

#include "documents/BankStatement.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QTableWidgetItem;
class QToolButton;
class Session;

class TImportStatement : public QDialog {
    Q_OBJECT
public:
    // The columns of the grid of credits.
    enum GridColumn { Take, Date, Amount, Payer, Code, Purpose, Invoice, Customer, Total, How, ColumnCount };

    TImportStatement(Session &session, QWidget *parent = nullptr);

    // Reads a file: a camt.053 statement straight into the grid of credits,
    // a spreadsheet with the mapping kept for its header.
    bool openFile(const QString &path);
    // "Імпортувати": the chosen credits into payment orders.
    void importCredits();

    // Widgets and state, for the tests.
    QLineEdit *fileEdit() const { return m_file; }
    QTableWidget *sheetGrid() const { return m_sheetGrid; }
    QComboBox *columnBox(int column) const;
    QSpinBox *headerRows() const { return m_headerRows; }
    QTableWidget *credits() const { return m_credits; }
    QLabel *summary() const { return m_summary; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *importButton() const { return m_import; }
    const BankStatement::Statement &statement() const { return m_statement; }
    const QList<BankStatement::Proposal> &proposals() const { return m_proposals; }
    // The invoices that will be paid, one per credit (null: skipped).
    QList<QVariant> chosenInvoices() const;

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void chooseFile();
    void showSheet();
    BankStatement::Mapping mapping() const;
    void readSheet();
    void matchCredits();
    void showCredits();
    void showProposal(int row);
    void creditChanged(QTableWidgetItem *item);
    void showSummary();
    bool progressStep(int done, int total);

    Session &m_session;
    bool m_isSheet = false;
    SheetReaders::Sheet m_sheet;
    BankStatement::Statement m_statement;
    QList<BankStatement::Proposal> m_proposals;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_filling = false;
    QString m_opened;

    QLineEdit *m_file;
    QToolButton *m_browse;
    QLabel *m_mappingLabel;
    QSpinBox *m_headerRows;
    QLabel *m_headerLabel;
    QTableWidget *m_sheetGrid;
    QTableWidget *m_credits;
    QLabel *m_summary;
    QProgressBar *m_progress;
    QPushButton *m_import;
    QPushButton *m_cancel;
};
