#pragma once
// "Рух процесу": the small progress window of the long runs (period reports,
// exports). The caller creates it once, shows it without blocking, sets the
// bars' maximum and position as it works and closes it when it is done or
// fails. Showing it puts both bars back to 0; Esc closes it.

#include <QDialog>

class QProgressBar;

class TGreed : public QDialog {
    Q_OBJECT
public:
    explicit TGreed(QWidget *parent = nullptr);

    // The main bar (top) and the sub-bar (bottom).
    QProgressBar *PBar() const { return m_bar; }
    QProgressBar *PSubBar() const { return m_subBar; }

    // Set a bar and repaint it at once: the work runs on the window thread,
    // so nothing else would paint it before the work ends.
    void setMaximum(int maximum);
    void setPosition(int position);
    void setSubMaximum(int maximum);
    void setSubPosition(int position);
    // One step further on the main bar / the sub-bar.
    void step();
    void subStep();

protected:
    void showEvent(QShowEvent *event) override;

private:
    static void paintNow(QProgressBar *bar);

    QProgressBar *m_bar;
    QProgressBar *m_subBar;
};
