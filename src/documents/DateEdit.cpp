/*
 * Holds a date line edit around one accepted value, m_date, and the text being typed over it.
 * Accepted input goes through setDate, which stores the date, rewrites the text in full form and
 * emits dateChanged if the date differs. Enter and loss of focus run finishTyping, which either
 * takes the text or puts m_date back with a message. The arrow keys and the calendar start from
 * the typed date when it is valid, otherwise from m_date.
 */
#include "documents/DateEdit.h"

#include "app/Prompter.h"
#include "app/WidgetLocale.h"

#include <QAction>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy");

} // namespace

DateEdit::DateEdit(const QDate &date, QWidget *parent) : QLineEdit(parent), m_date(date)
{
    // Every place of the date takes a digit; a typed "." or "/" goes on to
    // the next part, so "5.11.2025" is the 5th.
    setInputMask(QStringLiteral("00.00.0000"));
    setText(date.toString(kFormat));
    const int charWidth = fontMetrics().horizontalAdvance(QLatin1Char('0'));
    setMinimumWidth(charWidth * 10 + 48);
    QAction *pick = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    pick->setObjectName(QStringLiteral("CalendarAction"));
    pick->setToolTip(QCoreApplication::translate("DateEdit", "Календар (F4)"));
    connect(pick, &QAction::triggered, this, &DateEdit::showCalendar);
    connect(this, &QLineEdit::returnPressed, this, [this] { finishTyping(); });
}

// Separated parts are tried first, then bare digits cut as two, two and the year: "151125" gives
// 15, 11 and 25, so 15.11.2025. A year of three digits matches neither pattern and gives an
// invalid date.
QDate DateEdit::typedDate(const QString &text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    static const QRegularExpression parts(QStringLiteral("^(\\d{1,2})[./,-](\\d{1,2})[./,-](\\d{2}|\\d{4})$"));
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m = parts.match(t);
    if (!m.hasMatch())
        m = digits.match(t);
    if (!m.hasMatch())
        return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() == 2)
        year += 2000;
    return QDate(year, m.captured(2).toInt(), m.captured(1).toInt()); // invalid for 31.02 and the like
}

QDate DateEdit::date() const
{
    return typedDate(text());
}

void DateEdit::setDate(const QDate &date)
{
    // Compared before m_date is overwritten. The text is rewritten even for an equal date, which
    // lets finishTyping bring it to the full form, but listeners hear only of real changes.
    const bool changed = date != m_date;
    m_date = date;
    setText(date.isValid() ? date.toString(kFormat) : QString());
    if (changed)
        emit dateChanged(date);
}

bool DateEdit::finishTyping()
{
    const QDate typed = date();
    if (typed.isValid()) {
        setDate(typed); // 5.11.2025 shown as 05.11.2025
        return true;
    }
    // The message box takes the focus, and the focusOutEvent that follows calls finishTyping
    // again. Without this flag a field whose m_date is itself invalid would open a second box.
    if (m_refusing)
        return false;
    // Kept for the message, because setDate(m_date) replaces the text; that call emits nothing, as
    // the date is unchanged.
    const QString shown = text();
    m_refusing = true;
    setDate(m_date);
    Prompter::current().message(this, Messages::Kind::Error,
                                QCoreApplication::translate("DateEdit", "\"%1\" не є правильною датою. "
                                                                        "Введіть дату як 15.11.2025.")
                                    .arg(shown));
    m_refusing = false;
    setFocus();
    selectAll();
    return false;
}

void DateEdit::keyPressEvent(QKeyEvent *event)
{
    const bool alt = event->modifiers() & Qt::AltModifier;
    switch (event->key()) {
    case Qt::Key_F4:
        showCalendar();
        return;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (alt && event->key() == Qt::Key_Down) {
            showCalendar();
            return;
        }
        if (!alt) {
            // a day on or back, from the date typed so far
            const QDate d = date().isValid() ? date() : m_date;
            if (d.isValid()) {
                // Rewriting the text moves the cursor to the end, so its place is put back for
                // repeated presses. Up on 31.12.2025 gives 01.01.2026.
                const int cursor = cursorPosition();
                setDate(d.addDays(event->key() == Qt::Key_Up ? 1 : -1));
                setCursorPosition(cursor);
            }
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // a refused date keeps the Enter from the window's default button
        if (!finishTyping())
            return;
        // Hands the accepted Enter on to the parent widget, so that a dialog's default button can
        // act on it.
        event->ignore();
        return;
    default:
        break;
    }
    QLineEdit::keyPressEvent(event);
}

void DateEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Opening the calendar takes the focus too, and a half-typed date must not be refused at that
    // moment.
    if (event->reason() != Qt::PopupFocusReason && !(m_popup && m_popup->isVisible()))
        finishTyping();
}

void DateEdit::showCalendar()
{
    if (!m_popup) {
        m_popup = new QFrame(this, Qt::Popup);
        m_popup->setFrameShape(QFrame::StyledPanel);
        auto *layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        m_calendar = new QCalendarWidget(m_popup);
        m_calendar->setObjectName(QStringLiteral("Calendar"));
        m_calendar->setLocale(WidgetLocale::ukrainian());
        m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        layout->addWidget(m_calendar);
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate &d) {
            setDate(d);
            m_popup->hide();
            setFocus();
        });
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate &d) {
            setDate(d);
            m_popup->hide();
            setFocus();
        });
    }
    const QDate d = date().isValid() ? date() : m_date;
    if (d.isValid())
        m_calendar->setSelectedDate(d);
    m_popup->adjustSize();
    m_popup->move(mapToGlobal(QPoint(0, height())));
    m_popup->show();
    m_calendar->setFocus();
}
