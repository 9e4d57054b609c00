#pragma once
// TNewPayment: the editor of the current payment order of QbPayment, with
// its payer, bank and account, amount, purpose, form of settlement and the
// grid of the invoices it pays. The opener appends the payment ("New") or
// puts it into edit mode ("Edit") and reads the mode word back ("Ok",
// "Cancel"). Ctrl+Enter saves, F1 opens the help topic "Payment".

#include "documents/EdPaymentLogic.h"

#include <QDialog>
#include <QHash>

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

class TNewPayment : public QDialog {
    Q_OBJECT
public:
    explicit TNewPayment(Session &session, QWidget *parent = nullptr);
    ~TNewPayment() override;

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    int exec() override;

    // SavePayment: what is typed goes into the payment, the checks, the
    // bank of a new MFO, the save.
    bool SavePayment();
    // "Зберегти", "Відмінити".
    void saveAndClose();
    void cancel();
    // "Список платників", "Список банків", "Перелік змін запису".
    void pickPayer();
    void pickBank();
    void showEvents();
    // The commands of the link grid.
    void createLink();
    void changeLink();
    void deleteLink();

    QLineEdit *input(const QString &field) const;
    QComboBox *typeUser() const { return m_typeUser; }
    QPlainTextEdit *note() const { return m_note; }
    QButtonGroup *forms() const { return m_forms; }
    QLineEdit *bankName() const { return m_bankName; }
    QLabel *header(const QString &field) const;
    QTableView *grid() const { return m_grid; }
    QMenu *linkMenu() const { return m_menu; }
    QAction *createLinkAction() const { return m_create; }
    QAction *changeLinkAction() const { return m_change; }
    QAction *deleteLinkAction() const { return m_delete; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *payerButton() const { return m_payerButton; }
    QPushButton *bankButton() const { return m_bankButton; }
    QPushButton *eventsButton() const { return m_events; }
    TNewPaymentLnk &linkWindow();
    PaymentEditing &editing() { return m_editing; }

protected:
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();
    void fillHeader();
    bool commit();
    void bankTyped(const QString &text);
    void openLink(const QString &mode);

    Session &m_session;
    PaymentEditing m_editing;
    QString m_mode;
    bool m_closing = false;
    QHash<QString, QLineEdit *> m_inputs;
    QHash<QString, QLabel *> m_header;
    QComboBox *m_typeUser;
    QPlainTextEdit *m_note;
    QButtonGroup *m_forms;
    QLineEdit *m_bankName;
    QPushButton *m_payerButton;
    QPushButton *m_bankButton;
    QTableView *m_grid;
    DataViewModel *m_model;
    QMenu *m_menu;
    QAction *m_create;
    QAction *m_change;
    QAction *m_delete;
    QPushButton *m_save;
    QPushButton *m_cancel;
    QPushButton *m_events;
    TNewPaymentLnk *m_linkWindow = nullptr;
};
