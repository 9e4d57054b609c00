#pragma once
// TNewTaxBlankLnk: the link of a tax invoice to a payment order it covers,
// the current row of TbTaxBlankLnk: the payment chosen among those of the
// customer firm, the date of execution, and the first invoice the payment
// paid. Saving it recomputes the tax invoice's total.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;
class TaxBlankEditing;

class TNewTaxBlankLnk : public QDialog {
    Q_OBJECT
public:
    TNewTaxBlankLnk(Session &session, TaxBlankEditing &editing, QWidget *parent = nullptr);

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    int exec() override;

    void save();
    void cancel();

    QComboBox *payment() const { return m_payment; }
    QLineEdit *dateExecution() const { return m_date; }
    // The first invoice of the payment: "Код доручення", "Дата", "Номер",
    // "Сума", "Платник", in that order.
    QLabel *invoiceText(int index) const { return m_invoice[index]; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void done(int result) override;

private:
    void fillPayments();
    void paymentPicked(int index);
    void showInvoice();

    Session &m_session;
    TaxBlankEditing &m_editing;
    QString m_mode;
    bool m_closing = false;
    QComboBox *m_payment;
    QLineEdit *m_date;
    QLabel *m_created;
    QLabel *m_edited;
    QLabel *m_invoice[5];
    QPushButton *m_save;
    QPushButton *m_cancel;
};
