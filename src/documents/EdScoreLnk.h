#pragma once
// TNewScoreLnk: the window of one service line of the invoice (the current
// row of TbScoreLnk, appended or put into edit mode by the invoice editor):
// the price list, the service chosen among the list's services of the VAT
// and payer kinds selected, quantity, price and sum. Picking a service takes
// its price; typing the quantity or the price recomputes the sum.
// "Зберегти" checks that the service belongs to the kinds selected and that
// a service and a quantity are there, saves and leaves "Ok"; any other way
// of closing drops the line's changes and leaves "Cancel".

#include <QDialog>
#include <QHash>

class KeyCombo;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class ScoreEditing;
class Session;

class TNewScoreLnk : public QDialog {
    Q_OBJECT
public:
    TNewScoreLnk(Session &session, ScoreEditing &editing, QWidget *parent = nullptr);

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    int exec() override;

    bool save();
    void cancel();
    // The service choice narrowed to the options selected.
    void FilterPrices();
    // "База збірників розмірів оплати робіт та послуг".
    void openPriceLists();

    KeyCombo *priceList() const { return m_priceList; }
    KeyCombo *service() const { return m_service; }
    QLineEdit *input(const QString &field) const { return m_inputs.value(field); }
    QLabel *header(const QString &field) const { return m_header.value(field); }
    QButtonGroup *taxOptions() const { return m_tax; }
    QButtonGroup *payOptions() const { return m_pay; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *priceListsButton() const { return m_priceLists; }

protected:
    void done(int result) override;
    // Enter and Ctrl+Enter save the line, Esc drops it.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void fill();
    void fillServices();
    void showSums();
    void showSum();
    void keepTyped(const char *field, const QString &text);
    void optionChosen();
    void priceListChosen(const QVariant &key);
    void serviceChosen(const QVariant &key);
    bool commit();
    bool editing() const;

    Session &m_session;
    ScoreEditing &m_editing;
    QString m_mode;
    bool m_saved = false;
    bool m_filling = false;
    QHash<QString, QLabel *> m_header;
    QHash<QString, QLineEdit *> m_inputs;
    KeyCombo *m_priceList;
    KeyCombo *m_service;
    QButtonGroup *m_tax;
    QButtonGroup *m_pay;
    QPushButton *m_priceLists;
    QPushButton *m_save;
    QPushButton *m_cancel;
};
