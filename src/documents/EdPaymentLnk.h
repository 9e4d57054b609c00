#pragma once
// TNewPaymentLnk: the link of a payment order to an invoice it pays, the
// current row of TbPaymentLnk. The invoice is chosen among all invoices by
// their list names, or by typing its number; the save writes the payment's
// figures into the invoice.

#include <QDialog>

class PaymentEditing;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Session;

class TNewPaymentLnk : public QDialog {
    Q_OBJECT
public:
    TNewPaymentLnk(Session &session, PaymentEditing &editing, QWidget *parent = nullptr);

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    int exec() override;

    void save();
    void cancel();

    QComboBox *invoice() const { return m_invoice; }
    QLineEdit *scoreNumber() const { return m_number; }
    QLabel *created() const { return m_created; }
    QLabel *edited() const { return m_edited; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void done(int result) override;

private:
    void fillInvoices();
    void invoicePicked(int index);
    void numberTyped(const QString &text);

    Session &m_session;
    PaymentEditing &m_editing;
    QString m_mode;
    bool m_closing = false;
    QComboBox *m_invoice;
    QLineEdit *m_number;
    QLabel *m_created;
    QLabel *m_edited;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
