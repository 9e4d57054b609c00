#include "reference/FNewForAll.h"

#include "reference/ReferenceLists.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

TNewForAll::TNewForAll(QWidget *parent) : QDialog(parent), m_edit(new QLineEdit(this))
{
    setObjectName(QStringLiteral("TNewForAll"));
    setWindowTitle(defaultCaption());
    setModal(true);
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
    exec();
    return m_mode == Reference::Mode::Ok ? text() : QString();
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
    if (watched == m_edit && m_placing) {
        if (event->type() == QEvent::FocusIn)
            QMetaObject::invokeMethod(this, &TNewForAll::placeCaret, Qt::QueuedConnection);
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
