/*
 * Shows two progress bars that a long run moves itself from the window thread. Each setter changes
 * a bar and paints it at once, and the step methods go through the position setters. Set a maximum
 * before positions above the old one, because QProgressBar ignores values outside its range.
 */
#include "FGreed.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TGreed::TGreed(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Greed"));
    setWindowTitle(tr("Рух процесу"));
    setModal(false);

    m_bar = new QProgressBar;
    m_bar->setObjectName(QStringLiteral("PBar"));
    m_subBar = new QProgressBar;
    m_subBar->setObjectName(QStringLiteral("PSubBar"));
    for (QProgressBar *bar : {m_bar, m_subBar}) {
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setFixedHeight(18);
    }

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);
    layout->addWidget(m_bar);
    layout->addWidget(m_subBar);
    setFixedSize(380, 78);
}

void TGreed::paintNow(QProgressBar *bar)
{
    // A hidden bar only stores its value; it is painted when the window appears.
    if (bar->isVisible())
        bar->repaint();
}

void TGreed::setMaximum(int maximum)
{
    m_bar->setMaximum(maximum);
    paintNow(m_bar);
}

void TGreed::setPosition(int position)
{
    m_bar->setValue(position);
    paintNow(m_bar);
}

void TGreed::setSubMaximum(int maximum)
{
    m_subBar->setMaximum(maximum);
    paintNow(m_subBar);
}

void TGreed::setSubPosition(int position)
{
    m_subBar->setValue(position);
    paintNow(m_subBar);
}

void TGreed::step()
{
    // Held at the maximum: with a maximum of 100, a step from 100 stays at 100.
    setPosition(std::min(m_bar->value() + 1, m_bar->maximum()));
}

void TGreed::subStep()
{
    setSubPosition(std::min(m_subBar->value() + 1, m_subBar->maximum()));
}

void TGreed::showEvent(QShowEvent *event)
{
    // Only the positions go back to 0; the maxima of the previous run remain until they are set
    // again.
    QDialog::showEvent(event);
    m_bar->setValue(0);
    m_subBar->setValue(0);
    // centred on the screen, not on the window that shows it
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The frame is centred, title bar included, and not just the client area.
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}
