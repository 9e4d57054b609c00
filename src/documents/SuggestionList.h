#pragma once
// SuggestionList: the list of names that drops under the customer's name
// field or under the representative field while the user types. It belongs
// to the field typed into last. On every mouse and keyboard event of the
// program it is shown when it has entries and the event is in its field (a
// key typed there, the mouse over it) or in the list itself, placed directly
// under the field; otherwise it is hidden. Down in the field goes into the
// list; Enter or a click chooses an entry, Esc goes back to the field.

#include <QListWidget>
#include <QPointer>

#include <functional>

#include <QLineEdit>

class SuggestionList : public QListWidget {
    Q_OBJECT
public:
    // `area` is the window the list is drawn in; `visibleWhen` tells
    // whether the fields' page is the one shown.
    SuggestionList(QWidget *area, std::function<bool()> visibleWhen);
    ~SuggestionList() override;

    // The list now belongs to `field` and holds `entries`.
    void fill(QLineEdit *field, const QStringList &entries);
    void clearEntries();
    QLineEdit *owner() const { return m_owner; }
    QStringList entries() const;

    // Starts and stops watching the program's events (while the window is shown).
    void watch(bool on);
    // Places the list under its field.
    void place();
    // Applies the visibility rule to an event at `global` (a mouse event), or
    // to a key event received by `target`.
    void follow(QObject *target, QEvent *event);

signals:
    // An entry was chosen for the field.
    void chosen(QLineEdit *field, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose(QListWidgetItem *item);

    QWidget *m_area;
    std::function<bool()> m_visibleWhen;
    QPointer<QLineEdit> m_owner;
    bool m_watching = false;
};
