#pragma once
// "Прострочені рахунки та роботи": the day and the term of payment, the
// overdue invoices of both lists with their totals, "Друк" for the preview
// of the report (printed and exported from there), and Enter or a double
// click on a row to find that invoice in the main window's list. The window
// only gathers input and shows what reports/Overdue reads.

#include "reports/Overdue.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class Session;

class TOverdue : public QDialog {
    Q_OBJECT
public:
    enum Column { Number, Date, Customer, Total, Paid, PaidOn, Due, Days, ColumnCount };

    TOverdue(Session &session, QWidget *parent = nullptr);

    // Reads the lists again for the day and term shown.
    void refresh();
    // The preview of the report.
    void printReport();

    QDateEdit *dayEdit() const { return m_day; }
    QSpinBox *daysBox() const { return m_days; }
    QTableWidget *grid() const { return m_grid; }
    QLabel *totals() const { return m_totals; }
    QPushButton *printButton() const { return m_print; }
    const Overdue::List &list() const { return m_list; }

private:
    void showInvoice(int row);

    Session &m_session;
    Overdue::List m_list;
    QList<int> m_rowOf; // the list row of each grid row; -1 for a heading
    QDateEdit *m_day;
    QSpinBox *m_days;
    QTableWidget *m_grid;
    QLabel *m_totals;
    QPushButton *m_print;
};
