#pragma once
// A date field shown as dd.MM.yyyy, typed as a clerk types it: a whole date
// over the selected text ("15.11.2025", "15112025", "5.11.2025",
// "15.11.25") or pasted, a digit at a time in its place, the day moved by
// the arrow keys, or picked from a calendar (the button, F4 or Alt+Down).
// A text that is no date is refused, with a message naming it, when the
// field is left or Enter pressed; the field then shows its last date again.

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;

class DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DateEdit(const QDate &date, QWidget *parent = nullptr);

    // The date shown; invalid while the text is no date.
    QDate date() const;
    void setDate(const QDate &date);
    // The date of a typed text, invalid for one that is no date. A year of
    // two digits is of this century.
    static QDate typedDate(const QString &text);
    // Takes what was typed, as leaving the field does; false after a refusal.
    bool finishTyping();
    // The calendar under the field, with the field's date.
    void showCalendar();
    QCalendarWidget *calendar() const { return m_calendar; }

signals:
    void dateChanged(const QDate &date);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QDate m_date; // the last date taken
    QFrame *m_popup = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    bool m_refusing = false;
};
