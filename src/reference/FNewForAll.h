#pragma once
// TNewForAll: the one-line quick-find prompt. A list (or the main window)
// opens it when the user types a digit or a Cyrillic letter into its grid,
// with that character already in the text; Enter answers "Ok", Esc
// "Cancel". A prompt whose caption names a barcode ("штрих-код") answers
// "Ok" by itself once its text holds the 16 characters of a barcode, so a
// barcode reader needs no Enter.

#include <QDialog>

class QLineEdit;

class TNewForAll : public QDialog {
    Q_OBJECT
public:
    explicit TNewForAll(QWidget *parent = nullptr);

    // The design caption.
    static QString defaultCaption() { return tr("Найти штрих-код"); }
    // Whether a typed text opens the prompt: one digit, or one character of
    // Windows-1251 code 165 or above (Cyrillic letters, not Latin ones).
    static bool opensOn(const QString &typed);

    // Sets the caption and the first character, shows the prompt and returns
    // the typed text on "Ok", or a null text otherwise. While it is open, the
    // keys typed into any window of the program come to it.
    QString ask(const QString &caption, const QString &first);

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    QString text() const;
    void setText(const QString &text);
    QLineEdit *edit() const { return m_edit; }

    // The one prompt of the run, created on first use.
    static TNewForAll &instance(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edited();
    void placeCaret();
    bool catchInput(QWidget *receiver, QEvent *event);
    bool m_placing = false;
    bool m_asking = false;

    QLineEdit *m_edit;
    QString m_mode;
};
