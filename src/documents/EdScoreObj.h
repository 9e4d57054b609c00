#pragma once
// The land plots of an invoice: the plot window TNewScoreObj, the cadastral
// plot list TListObjUser ("Земельні ділянки та суб'єкти права") and its
// search window TSeekObject ("Пошук земельної ділянки та суб'єкту права").
//
// TNewScoreObj edits the current row of TbScoreObj (appended or put into
// edit mode by the invoice editor). A new plot takes its defaults; a plot of
// the cadastre can be picked from the list. "Зберегти" asks about a
// cadastral number another plot carries, checks the owner and address and
// saves; for a new plot the window stays and the next plot begins, for a
// changed one it closes with "Ok". "Відмінити" and any other closing drop
// the pending plot and leave "Cancel".

#include "documents/FieldBinder.h"
#include "documents/ScoreEditing.h"
#include "reference/ListWindow.h"

#include <QDialog>
#include <QHash>

#include <memory>

class DataViewModel;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class Session;
class TSeekObject;

class TListObjUser : public ListWindow {
    Q_OBJECT
public:
    TListObjUser(Session &session, QWidget *parent = nullptr);
    ~TListObjUser() override;

    static const Reference::ListDefinition &listDefinition();
    int exec() override;

    // Re-reads the list with the code box and the sort button that is down.
    void ReloadPlots();
    // The row handed over when the list closed.
    const ScoreEditing::PlotChoice &choice() const { return m_choice; }
    ScoreEditing::PlotOrder order() const;

    QLineEdit *kuatuBox() const { return m_kuatu; }
    QAction *kuatuAction() const { return m_kuatuChooser; }
    QAction *sortAction(int order) const { return m_sort.value(order); }
    TSeekObject *seekWindow();
    TSeekObject *existingSeekWindow() const { return m_seek; }
    void showSeekWindow();

protected:
    void quickFind(const QString &text, const QString &first) override;
    void continueFind() override;
    void done(int result) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void chooseKuatu();
    void notFound(const QString &message);

    QLineEdit *m_kuatu;
    QAction *m_kuatuChooser;
    QList<QAction *> m_sort;
    ScoreEditing::PlotChoice m_choice;
    TSeekObject *m_seek = nullptr;
    bool m_searchOnActivate = false;
};

class TSeekObject : public QDialog {
    Q_OBJECT
public:
    TSeekObject(Session &session, DataView *list, QWidget *parent = nullptr);
    ~TSeekObject() override;

    QRadioButton *option(int index) const { return m_options.value(index); }
    QLineEdit *box(int index) const { return m_boxes.value(index); }
    QTableView *results() const { return m_grid; }
    QPushButton *findButton() const { return m_find; }
    QPushButton *findNextButton() const { return m_findNext; }
    QPushButton *cancelButton() const { return m_cancel; }
    PlotSearch &search() { return *m_search; }
    int selected() const;
    void select(int index);

    // "&Знайти": false when nothing matched or the search failed.
    bool find();
    // "&Продовжити пошук".
    bool findNext();
    void updateFindNext();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    std::unique_ptr<PlotSearch> m_search;
    QList<QRadioButton *> m_options;
    QList<QLineEdit *> m_boxes;
    QTableView *m_grid;
    DataViewModel *m_model = nullptr;
    QPushButton *m_find;
    QPushButton *m_findNext;
    QPushButton *m_cancel;
};

class TNewScoreObj : public QDialog {
    Q_OBJECT
public:
    TNewScoreObj(Session &session, ScoreEditing &editing, QWidget *parent = nullptr);

    const QString &modeWord() const { return m_mode; }
    void setModeWord(const QString &mode) { m_mode = mode; }
    int exec() override;

    // "Зберегти": false when the window stays (a check, a "No", a refusal,
    // or the next new plot begun).
    bool save();
    void cancel();
    // "Вибір земельної ділянки".
    void pickPlot();
    TListObjUser &plotList();

    QLineEdit *input(const QString &field) const { return m_inputs.value(field); }
    QLineEdit *plotBox() const { return m_plotBox; }
    QButtonGroup *ownerKind() const { return m_owner; }
    QLabel *header(const QString &field) const { return m_header.value(field); }
    QPushButton *pickButton() const { return m_pick; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }

protected:
    void done(int result) override;

private:
    void fill();
    bool commit();
    void showError(const DbError &error);

    Session &m_session;
    ScoreEditing &m_editing;
    FieldBinder m_binder;
    QString m_mode;
    bool m_saved = false;
    QHash<QString, QLineEdit *> m_inputs;
    QHash<QString, QLabel *> m_header;
    QLineEdit *m_plotBox;
    QButtonGroup *m_owner;
    QPushButton *m_pick;
    QPushButton *m_save;
    QPushButton *m_cancel;
    TListObjUser *m_list = nullptr;
};
