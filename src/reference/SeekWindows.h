#pragma once
// The search windows of the people and firm lists. Each offers criteria, a
// radio button with a text field of its own; "Знайти" opens a result set of
// the records matching the selected criterion's text and moves the list to
// the first of them, "Продовжити пошук" moves it to the next one, round
// again after the last. A window is made once by its list and keeps its
// last result set for the run, so the list's own "Продовжити пошук" (F3)
// continues in it after the window has closed.

#include <QDialog>
#include <QList>
#include <QString>

#include <memory>
#include <vector>

class DataView;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ResultSearch;
class Session;

class SeekWindow : public QDialog {
    Q_OBJECT
public:
    // A criterion: the radio button's text and the condition on the table,
    // a column that contains the text or starts with it.
    struct Criterion {
        QString caption;
        QString column;
        bool startsWith = false;
    };
    // The captions of the three buttons.
    struct Buttons {
        QString find;
        QString findNext;
        QString cancel;
    };

    ~SeekWindow() override;

    int criterionCount() const { return m_criteria.size(); }
    QRadioButton *criterionButton(int index) const { return m_radios.value(index); }
    QLineEdit *criterionField(int index) const { return m_fields.value(index); }
    int selectedCriterion() const;
    void selectCriterion(int index);

    QPushButton *findButton() const { return m_find; }
    QPushButton *findNextButton() const { return m_findNext; }
    QPushButton *cancelButton() const { return m_cancel; }

    // "Знайти": the search with the trimmed text of the selected criterion's
    // field, then find next once. False when nothing matched or the search
    // failed (its error is shown).
    bool find();
    // "Продовжити пошук": the list moves to the next match. False when there
    // is no result to continue in.
    bool findNext();
    // Enables "Продовжити пошук" when the result set is open.
    void updateFindNext();
    // Whether the last search opened its result set (it may hold nothing).
    bool hasResult() const;
    int matchCount() const;

signals:
    // A search has opened (or failed to open) the result set.
    void resultChanged(bool open);

protected:
    // `table`, `keyField` and `nameField` name what the result holds: the
    // keys of the matching records, in the order of their names.
    SeekWindow(Session &session, DataView *list, const QString &className, const QString &caption,
               const QString &table, const QString &keyField, const QString &nameField,
               const QList<Criterion> &criteria, const Buttons &buttons, QWidget *parent);

    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Session &m_session;
    DataView *m_list;
    QList<Criterion> m_criteria;
    QList<QRadioButton *> m_radios;
    QList<QLineEdit *> m_fields;
    QPushButton *m_find;
    QPushButton *m_findNext;
    QPushButton *m_cancel;
    // One result set per criterion, built with the window; the last one
    // searched is the window's result.
    std::vector<std::unique_ptr<ResultSearch>> m_searches;
    int m_last = -1;
    bool m_shown = false;
};

// "Пошук фізичної особи": by name, by address, by the start of the tax number.
class TSeekPeople : public SeekWindow {
    Q_OBJECT
public:
    enum { ByName, ByAddress, ByTaxcode };
    static QString className() { return QStringLiteral("TSeekPeople"); }
    TSeekPeople(Session &session, DataView *list, QWidget *parent = nullptr);
};

// "Пошук юридичної особи": by name, by address, by the start of the firm's code.
class TSeekFirm : public SeekWindow {
    Q_OBJECT
public:
    enum { ByName, ByAddress, ByCode };
    static QString className() { return QStringLiteral("TSeekFirm"); }
    TSeekFirm(Session &session, DataView *list, QWidget *parent = nullptr);
};
