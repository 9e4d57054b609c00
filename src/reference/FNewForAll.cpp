#include "reference/FNewForAll.h"

#include "reference/ReferenceLists.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

TNewForAll::TNewForAll(QWidget *parent) : QDialog(parent), m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TNewForAll"));
    setWindowTitle(defaultCaption());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    m_edit->setMinimumWidth(m_edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28);
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &TNewForAll::edited);
}

bool TNewForAll::opensOn(const QString &typed)
{
    if (typed.size() != 1)
        return false;
    const char16_t c = typed.at(0).unicode();
    if (c >= u'0' && c <= u'9')
        return true;
    if (c >= 0x0410 && c <= 0x044F) // А..я: 192..255
        return true;
    // 165..191 of Windows-1251, as Unicode.
    static const char16_t upper[] = {0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD,
                                     0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
                                     0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457};
    for (char16_t u : upper)
        if (c == u)
            return true;
    return false;
}

QString TNewForAll::ask(const QString &caption, const QString &first)
{
    setWindowTitle(caption);
    setText(first);
    // The prompt is modal by what it lets through, not by the window
    // system: a modal window blocks the window that opened it at once, and
    // the keys a barcode reader sends a few milliseconds apart still reach
    // that window until the prompt has the keyboard, where they would be
    // lost. Here every key typed into another window of the program goes to
    // the prompt, and the mouse and shortcuts of the others do nothing.
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    qApp->installEventFilter(this);
    m_asking = true;
    show();
    raise();
    activateWindow();
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    m_asking = false;
    qApp->removeEventFilter(this);
    // The keyboard goes back to the window that asked (F3 goes on at once).
    if (QWidget *asking = parentWidget(); asking && asking->isVisible())
        asking->activateWindow();
    return m_mode == Reference::Mode::Ok ? text() : QString();
}

bool TNewForAll::catchInput(QWidget *receiver, QEvent *event)
{
    if (receiver->window() == this)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto *key = static_cast<QKeyEvent *>(event);
        QKeyEvent passed(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                         ushort(key->count()));
        QCoreApplication::sendEvent(m_edit, &passed);
        return true;
    }
    case QEvent::ShortcutOverride:
        event->accept(); // no shortcut of another window fires
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    case QEvent::Close:
        if (event->spontaneous()) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

QString TNewForAll::text() const
{
    return m_edit->text();
}

void TNewForAll::setText(const QString &text)
{
    const QSignalBlocker block(m_edit);
    m_edit->setText(text);
}

TNewForAll &TNewForAll::instance(QWidget *parent)
{
    static QPointer<TNewForAll> one;
    if (!one)
        one = new TNewForAll(parent);
    // Over the window that asks, so that a modal list can use it as well.
    if (parent && one->parentWidget() != parent->window() && !one->isVisible())
        one->setParent(parent->window(), one->windowFlags());
    return *one;
}

void TNewForAll::showEvent(QShowEvent *event)
{
    m_mode.clear();
    m_placing = false;
    QDialog::showEvent(event);
    m_edit->setFocus();
    placeCaret();
    // The window's activation gives the field the focus again, which selects
    // its text; the caret goes back after the first character then too.
    m_placing = true;
}

void TNewForAll::placeCaret()
{
    m_edit->deselect();
    m_edit->setCursorPosition(qMin(1, int(m_edit->text().size())));
}

bool TNewForAll::eventFilter(QObject *watched, QEvent *event)
{
    if (m_asking && watched->isWidgetType() && catchInput(static_cast<QWidget *>(watched), event))
        return true;
    if (watched == m_edit && m_placing) {
        if (event->type() == QEvent::FocusIn)
            // Unless keys came in meanwhile (a reader's keys may come before
            // the window has the keyboard).
            QMetaObject::invokeMethod(
                this, [this] { if (m_placing) placeCaret(); }, Qt::QueuedConnection);
        else if (event->type() == QEvent::KeyPress)
            m_placing = false;
    }
    return QDialog::eventFilter(watched, event);
}

void TNewForAll::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_mode = Reference::Mode::Ok;
        accept();
        return;
    case Qt::Key_Escape:
        m_mode = Reference::Mode::Cancel;
        reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void TNewForAll::edited()
{
    if (!isVisible() || !windowTitle().contains(tr("штрих-код")))
        return;
    if (m_edit->text().trimmed().size() == 16) {
        m_mode = Reference::Mode::Ok;
        accept();
    }
}
