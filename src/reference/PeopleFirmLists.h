#pragma once
// The lists of people and of firms: their sort orders, the re-read, the
// search windows and the quick find by name or by code.

#include "reference/ListWindow.h"

class SeekWindow;

// What the people and firm lists share: three sort orders, "Зберегти" that
// re-reads the list, the search window with "Пошук ..." and "Продовжити
// пошук", and the quick find that searches by name or, when the first
// typed character is a digit, locates the first code that starts with the
// digits typed.
class PartyList : public ListWindow {
    Q_OBJECT
public:
    enum Order { ByKey, ByCode, ByName };

    // The toggle buttons of the orders, in the order of Order.
    QAction *sortAction(int order) const { return m_sort.value(order); }
    // "Зберегти": re-reads the list (it writes nothing).
    QAction *rereadAction() const { return m_reread; }

    // The search window, made on first use and kept for the run.
    SeekWindow *seekWindow();
    // Null while the search window has not been made.
    SeekWindow *existingSeekWindow() const { return m_seek; }

    // Remembers the current record's key, closes and reopens the list's view,
    // returns to that record (the first when it is gone) and re-reads the
    // read-only view of all records.
    void reread();
    // "Пошук ...": shows the search window.
    void showSeekWindow();

protected:
    struct Setup {
        QString indexes[3]; // the view's named index of each order
        QString hints[3];   // the toggle buttons' hints
        QString keyField;
        QString codeField;  // the code located by the digits of a quick find
        QString allView;    // the read-only view of all records
        QString quickCaption;
        // The quick find's messages: before + the typed text + after.
        QString nameNotFound[2];
        QString codeNotFound[2];
    };
    PartyList(Session &session, const QString &className, const Setup &setup, QWidget *parent);

    virtual SeekWindow *makeSeekWindow() = 0;

    void quickFind(const QString &text, const QString &first) override;
    void continueFind() override;

private:
    void sortBy(int order);
    void notFound(const QString (&message)[2], const QString &text);

    Setup m_setup;
    QList<QAction *> m_sort;
    QAction *m_reread;
    SeekWindow *m_seek = nullptr; // a child of the list
};

class TListPeople : public PartyList {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TListPeople"); }
    static QString searchCaption() { return tr("Найти физическое лицо"); }
    explicit TListPeople(Session &session, QWidget *parent = nullptr);

protected:
    SeekWindow *makeSeekWindow() override;
};

class TListFirm : public PartyList {
    Q_OBJECT
public:
    static QString className() { return QStringLiteral("TListFirm"); }
    static QString searchCaption() { return tr("Найти юридическое лицо"); }
    explicit TListFirm(Session &session, QWidget *parent = nullptr);

    // "Список працівників" and "Список розрахункових рахунків".
    QAction *workingAction() const { return m_working; }
    QAction *bankScoresAction() const { return m_bankScores; }

protected:
    SeekWindow *makeSeekWindow() override;

private:
    // Shows a list of the current firm's details, its mode word as it was.
    void showFirmList(const QString &listClass);

    QAction *m_working;
    QAction *m_bankScores;
};
