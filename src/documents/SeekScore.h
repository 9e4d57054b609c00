#pragma once
// The document search window "Пошук" (TSeekScore) with its four options and
// result grid, the quick search of the main window's three lists, and the
// month choice of the period reports (TSelectDate). What the searches do
// lives in DocumentSearch; these windows gather the text and show the result.

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>

class DataViewModel;
class DocumentSearch;
class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class Session;

class TSeekScore : public QDialog {
    Q_OBJECT
public:
    // The options, top to bottom.
    enum Option { ScoreNum = 0, AgreementNum = 1, AktNum = 2, Customer = 3 };

    explicit TSeekScore(Session &session, QWidget *parent = nullptr);
    ~TSeekScore() override;

    // The search window of a main window: created on first use (as its
    // child) when `create`, null before that otherwise.
    static TSeekScore *of(Session &session, QWidget *mainWindow, bool create);

    DocumentSearch &search() { return *m_search; }
    QRadioButton *option(Option o) const { return m_options.at(o); }
    QLineEdit *field(Option o) const { return m_fields.at(o); }
    Option selectedOption() const;
    void selectOption(Option o);
    QTableView *grid() const { return m_grid; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *findNextButton() const { return m_findNext; }
    QPushButton *cancelButton() const { return m_cancel; }

    // "&Знайти": the selected option's text searched; the list moves to the
    // first match. False when nothing matched or the search failed (its
    // error box shown).
    bool find();
    // "&Продовжити пошук": the list to the current match, the cursor to the
    // next one. False when there are no matches (or on an error, shown).
    bool findNext();
    // "&Продовжити пошук" enabled exactly when results are open.
    void updateFindNext();
    // Fills the result with the documents whose `target` column holds
    // `text` (DocumentSearch::Target), as find does.
    bool findDocuments(int target, const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showMatch();

    Session &m_session;
    DocumentSearch *m_search;
    QList<QRadioButton *> m_options;
    QList<QLineEdit *> m_fields;
    QTableView *m_grid;
    DataViewModel *m_model;
    QPushButton *m_find;
    QPushButton *m_findNext;
    QPushButton *m_cancel;
};

// The quick search of a main-window list (tab: 0 invoices, 1 payment
// orders, 2 tax invoices) started by the key `typed`: the one-line prompt,
// then the search; a search that finds nothing beeps and says so.
void quickSearchDocuments(Session &session, QWidget *mainWindow, int tab, const QString &typed);

class TSelectDate : public QDialog {
    Q_OBJECT
public:
    explicit TSelectDate(QWidget *parent = nullptr);

    // The window of the run, created on first use.
    static TSelectDate &instance(QWidget *parent = nullptr);

    // Presets the two calendars; shows the window modally; true when it
    // ended with "Розрахувати" (the mode word "Ok").
    bool ask(const QDate &from, const QDate &to);
    void setPeriod(const QDate &from, const QDate &to);
    QDate fromDate() const;
    QDate toDate() const;
    const QString &modeWord() const { return m_mode; }

    QCalendarWidget *fromCalendar() const { return m_from; }
    QCalendarWidget *toCalendar() const { return m_to; }
    QPushButton *calculateButton() const { return m_calculate; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QCalendarWidget *m_from;
    QCalendarWidget *m_to;
    QPushButton *m_calculate;
    QPushButton *m_cancel;
    QString m_mode;
};
