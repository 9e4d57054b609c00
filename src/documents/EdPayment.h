#pragma once
// TNewPayment: the editor of the current payment order of QbPayment, with
// its payer, bank and account, amount, purpose, form of settlement and the
// grid of the invoices it pays. The opener appends the payment ("New") or
// puts it into edit mode ("Edit") and reads the mode word back ("Ok",
// "Cancel"). Ctrl+Enter saves, F1 opens the help topic "Payment".

#include "documents/DocumentEditorParts.h"
#include "documents/EdPaymentLogic.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class DataViewModel;
class Session;
class TNewPaymentLnk;

// What the document editors show alike: the kinds of persons in a drop-down
// holding their keys, a key and a time stamp as text.
namespace DocumentFields {
void fillKinds(Session &session, QComboBox *combo);
QString number(const QVariant &value);
QString stamp(const QVariant &value);
} // namespace DocumentFields

class TNewPayment : public DocumentEditor {
    Q_OBJECT
public:
    explicit TNewPayment(Session &session, QWidget *parent = nullptr);
    ~TNewPayment() override;

    // SavePayment: what is typed goes into the payment, the checks, the
    // bank of a new MFO, the save.
    bool SavePayment();
    // "Список платників", "Список банків".
    void pickPayer();
    void pickBank();
    void createLink() override;
    void changeLink() override;
    void deleteLink() override;

    QComboBox *typeUser() const { return m_typeUser; }
    QPlainTextEdit *note() const { return m_note; }
    QButtonGroup *forms() const { return m_forms; }
    QLineEdit *bankName() const { return m_bankName; }
    QTableView *grid() const { return m_grid; }
    QPushButton *payerButton() const { return m_payerButton; }
    QPushButton *bankButton() const { return m_bankButton; }
    TNewPaymentLnk &linkWindow();
    PaymentEditing &editing() { return m_editing; }

protected:
    QString caption(bool isNew) const override;
    void fill() override;
    bool saveDocument() override { return SavePayment(); }
    void dropDocument() override { m_editing.dropPayment(); }

private:
    void fillHeader();
    bool commit();
    void bankTyped(const QString &text);
    void openLink(const QString &mode);

    PaymentEditing m_editing;
    QComboBox *m_typeUser;
    QPlainTextEdit *m_note;
    QButtonGroup *m_forms;
    QLineEdit *m_bankName;
    QPushButton *m_payerButton;
    QPushButton *m_bankButton;
    QTableView *m_grid;
    DataViewModel *m_model;
    TNewPaymentLnk *m_linkWindow = nullptr;
};
