#pragma once
// "Імпорт рахунків та угод": the file, the registrar, the first rows of the
// sheet with a field chosen above each column, the problems of the rows, the
// progress bar, "Імпортувати" and "Відмінити". The window only gathers the
// input and shows what the import (documents/InvoiceImport) says.

#include "documents/InvoiceImport.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;
class Session;

class TImportScore : public QDialog {
    Q_OBJECT
public:
    TImportScore(Session &session, QWidget *parent = nullptr);

    // Reads a file and shows its first rows with the mapping kept for its header.
    bool openFile(const QString &path);
    // Checks the rows with the mapping shown; the problems fill the list.
    void checkRows();
    // "Імпортувати": the check, then the import when nothing stops it.
    void importRows();

    // Widgets, for the tests.
    QLineEdit *fileEdit() const { return m_file; }
    QToolButton *browseButton() const { return m_browse; }
    QLineEdit *registrarEdit() const { return m_registrar; }
    QLabel *registrarName() const { return m_registrarName; }
    QSpinBox *headerRows() const { return m_headerRows; }
    QTableWidget *grid() const { return m_grid; }
    QComboBox *fieldBox(int column) const;
    QListWidget *problemList() const { return m_problems; }
    QPushButton *saveProblemsButton() const { return m_saveProblems; }
    QCheckBox *onlyGood() const { return m_onlyGood; }
    QProgressBar *progress() const { return m_progress; }
    QPushButton *importButton() const { return m_import; }
    QPushButton *cancelButton() const { return m_cancel; }
    QLabel *summary() const { return m_summary; }
    const InvoiceImport::Plan &plan() const { return m_plan; }
    // Where the problems of the file were saved last; empty when none were.
    const QString &problemsFile() const { return m_problemsFile; }

protected:
    void reject() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void chooseFile();
    void showSheet();
    InvoiceImport::Mapping mapping() const;
    void registrarTyped();
    void saveProblems();
    void markCells();
    void showProblemCell(QListWidgetItem *item);

    Session &m_session;
    SheetReaders::Sheet m_sheet;
    InvoiceImport::Plan m_plan;
    bool m_running = false;
    bool m_cancelled = false;
    QString m_problemsFile;
    QString m_opened; // the file whose rows are shown
    QString m_tried;  // the path last typed and tried on leaving the field

    QLineEdit *m_file;
    QToolButton *m_browse;
    QLineEdit *m_registrar;
    QLabel *m_registrarName;
    QSpinBox *m_headerRows;
    QTableWidget *m_grid;
    QListWidget *m_problems;
    QPushButton *m_saveProblems;
    QCheckBox *m_onlyGood;
    QLabel *m_summary;
    QProgressBar *m_progress;
    QPushButton *m_import;
    QPushButton *m_cancel;
};
