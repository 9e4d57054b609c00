#pragma once
// "Список змін обраного запису": the audit entries of the current document of
// one kind (an invoice, a payment order or a tax invoice), opened modally by
// the document editors. A white panel above the grid shows the entry at
// hand; the grid lists them all, the even records on light grey.

#include <QDialog>
#include <QPointer>
#include <QString>

class DataView;
class DataViewModel;
class QLabel;
class QSplitter;
class QTableView;
class Session;

class TListEvent : public QDialog {
    Q_OBJECT
public:
    TListEvent(Session &session, QWidget *parent = nullptr);
    ~TListEvent() override;

    // Queries the entries of the current record of the kind's list (the kind
    // words of AuditLog: "score", "payment", "taxblank") and shows them
    // modally; the query is closed again when the window closes.
    int showFor(const QString &kind);
    // What showFor does before the window shows: the query and the header.
    void load(const QString &kind);

    const QString &kind() const { return m_kind; }
    QTableView *grid() const { return m_grid; }
    DataViewModel *model() const { return m_model; }
    QSplitter *splitter() const { return m_splitter; }
    // The header's value shown beside a caption ("База даних", "Запис",
    // "Дата", "Дія", "Користувач", "Комп'ютер"); empty for another caption.
    QString headerText(const QString &caption) const;

    // The grid's columns: captions and widths in pixels.
    static QStringList columnCaptions();
    static QList<int> columnWidths();
    // The colour of the rows with an even record number (the second, the
    // fourth, ...).
    static QColor evenRowColour();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    void showCurrent();
    void applyWidths();
    void closeQuery();

    Session &m_session;
    QPointer<DataView> m_events; // QbEvent
    QString m_kind;
    DataViewModel *m_model;
    QTableView *m_grid;
    QSplitter *m_splitter;
    QLabel *m_dataBase;
    QLabel *m_note;
    QLabel *m_date;
    QLabel *m_action;
    QLabel *m_user;
    QLabel *m_computer;
};
