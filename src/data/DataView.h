#pragma once
// The dataset every list window, editor and document rule works on: the rows
// of one table (or of a read-only query) with a current row, the editing
// states, the row-rule moments that document rules attach to, navigation,
// locate, a record filter, master-detail following and field definitions.
//
// A table view keeps only the ordered list of keys in memory and reads full
// rows in pages when they are needed, so a list of a few hundred thousand
// documents opens, locates and re-sorts without reading every row. A query
// view reads its (small) result fully.

#include "data/Server.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class DataViewFilter;
class DataViewKeys;
class DbError;

class DataView : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // The moments a row rule can attach to.
    enum class Moment {
        NewRecord,    // an appended row: set its defaults
        BeforeInsert, // before a new row starts
        BeforeEdit,   // before the current row is edited
        BeforePost,   // before a row is written: stamps, numbers, keys; throw to refuse
        AfterPost,
        BeforeDelete, // throw to refuse
        AfterDelete,
        AfterRefresh, // after the rows were re-read
        AfterScroll,  // the current row changed
    };
    using Rule = std::function<void(DataView &)>;
    // Computes a calculated field of the row being read; read that row's
    // other fields with view.value().
    using Compute = std::function<QVariant(const DataView &)>;

    enum LocateOption {
        Exact = 0x0,
        CaseInsensitive = 0x1, // letter case ignored, Cyrillic too
        Prefix = 0x2,          // the field starts with the value (letter case ignored)
    };
    Q_DECLARE_FLAGS(LocateOptions, LocateOption)

    DataView(Server &server, const QSqlDatabase &db, QObject *parent = nullptr);
    ~DataView() override;

    // ---- what the view shows -------------------------------------------------
    void setName(const QString &name) { m_name = name; }
    const QString &name() const { return m_name; }
    // The rows of `table` identified by `keyField`, in `orderBy` order (SQL
    // list of columns), narrowed by the server-side `where` condition with
    // positional parameters.
    void setTable(const QString &table, const QString &keyField, const QString &orderBy = QString(),
                  const QString &where = QString(), const QVariantList &whereParams = {});
    // A read-only SELECT; `keyField`, when given, lets locate and refresh
    // find rows by key.
    void setQuery(const QString &sql, const QVariantList &params = {}, const QString &keyField = QString());
    // Changes the server-side condition; an open view re-reads.
    void setWhere(const QString &where, const QVariantList &params = {});
    // Re-sorts; an open view re-reads its keys and keeps the current row.
    void setOrderBy(const QString &orderBy);
    const QString &orderBy() const { return m_orderBy; }
    const QString &table() const { return m_table; }
    const QString &keyField() const { return m_keyField; }
    // The ORDER BY the view reads its rows in: its order, columns of names in
    // the Ukrainian alphabet and document numbers by their values, then the
    // key; for statements that must find rows in the view's order.
    QString orderSql() const;
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    bool isReadOnly() const { return m_readOnly || m_table.isEmpty(); }

    void open();
    void close();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }

    // ---- fields --------------------------------------------------------------
    // Display label, display format ("0.00", "000", "dd.mm.yyyy", ...) and
    // the required flag of a stored field; may be called before open.
    void defineField(const QString &name, const QString &label, const QString &format = QString(),
                     bool required = false);
    void setRequired(const QString &name, bool required);
    // A field computed when a row is read; never stored.
    void addCalculatedField(const QString &name, const QString &label, const QString &format,
                            Compute compute);
    // All fields of an open view: the stored ones in server order, then the
    // calculated ones.
    QStringList fieldNames() const;
    int fieldIndex(const QString &name) const; // -1 when there is none; letter case ignored
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    bool isCalculated(const QString &name) const;
    QString label(const QString &name) const;   // the field name when no label is defined
    QString format(const QString &name) const;
    bool isRequired(const QString &name) const;

    // ---- the current row -----------------------------------------------------
    QVariant value(const QString &field) const;
    QVariant oldValue(const QString &field) const; // before this edit; null for a new row
    void setValue(const QString &field, const QVariant &value);
    // Stamps `field` with the time of this write, later than the stamp it
    // replaces by a millisecond at least, so that the check of another
    // save against the stamp it read is exact.
    void setStamp(const QString &field = QStringLiteral("Edited"));
    // The stamp of a write that replaces the stamp `previous`.
    static QDateTime stampAfter(const QVariant &previous);
    QString displayText(const QString &field) const;
    bool isModified() const { return m_modified; }
    bool isNull(const QString &field) const { return value(field).isNull(); }

    // Any row without moving to it (what a grid shows).
    QVariant valueAt(int row, int fieldIndex) const;
    QString displayTextAt(int row, int fieldIndex) const;

    // ---- editing -------------------------------------------------------------
    void append();
    void edit();
    void post();
    void cancel();
    // Writes these fields of the current stored row at once (in the
    // transaction open on the view's connection, if any), and into the row
    // being edited as both its new and its old values, so that a later save
    // or cancel agrees with what is stored. Throws DbError.
    // `db` names another connection of the same database to write on: that
    // of the operation the write belongs to.
    void writeCurrent(const QList<QPair<QString, QVariant>> &values, const QSqlDatabase &db = QSqlDatabase());
    // Reads and writes go through `db`, another connection of the same
    // database, until it is called again with the view's own: for a save
    // that stores rows of views on both connections in one transaction.
    void setConnection(const QSqlDatabase &db);
    QSqlDatabase connection() const { return m_db; }
    // A new row that a unique key refuses is saved again, its rules
    // assigning their numbers afresh, before the clash is shown: for views
    // whose rules number the new rows themselves.
    void setRenumberOnClash(bool on) { m_renumberOnClash = on; }
    // Each save (and deletion) is one transaction on the view's connection
    // with everything its rules write there: for views whose rules number
    // new rows or write audit entries. Their rules must not write through
    // another connection.
    void setSaveAsOneTransaction(bool on) { m_oneTransaction = on; }
    void remove();
    void refresh();
    // While one lives, the view's refreshes (its own rules' re-reads after
    // each write among them) wait, and `finish` makes the one re-read they
    // asked for: a batch of writes into one view then costs one re-read, not
    // one per write. Without `finish` (an exception) nothing is re-read.
    class DeferredRefresh {
    public:
        explicit DeferredRefresh(DataView *view);
        ~DeferredRefresh();
        DeferredRefresh(const DeferredRefresh &) = delete;
        DeferredRefresh &operator=(const DeferredRefresh &) = delete;
        void finish();

    private:
        DataView *m_view;
    };
    // A row changed through another view (not a new one): the row with
    // this key is read again when it is next shown. False when the view
    // does not know the key: its rows are to be read again.
    bool rereadRow(const QVariant &key);
    // Re-reads the rows as refresh does, keeping the current one, but
    // without the rules after a re-read: for what other workstations saved.
    // A view that is not browsing is left as it is.
    void reread();

    // ---- navigation ----------------------------------------------------------
    int rowCount() const;
    // The rows whose keys are read so far (all, for a query view); a grid
    // shows these and asks for the rest when scrolled to them.
    int loadedRowCount() const
    {
        ensureFollowed();
        return loadedCount() + (m_state == State::Insert ? 1 : 0);
    }
    bool hasUnreadRows() const
    {
        ensureFollowed();
        return m_keysPartial;
    }
    void readAllRows()
    {
        ensureFollowed();
        completeKeys();
    }
    // A view whose user needs its count at once (a list of search results)
    // reads every key at open, in one statement, rather than the first ones
    // and then the rest.
    void setAllKeysAtOpen(bool all) { m_allKeysAtOpen = all; }
    // A view opened again and again on the same table (a list of search
    // results) reads the table's columns at its first opening only.
    void setStructureKept(bool kept) { m_keepStructure = kept; }
    int currentRow() const // -1 when there are no rows
    {
        ensureFollowed();
        return m_row;
    }
    bool isEmpty() const { return rowCount() == 0; }
    bool bof() const
    {
        ensureFollowed();
        return m_bof;
    }
    bool eof() const
    {
        ensureFollowed();
        return m_eof;
    }
    void first();
    void last();
    void next();
    void prior();
    void moveTo(int row);
    bool locate(const QString &field, const QVariant &value, LocateOptions options = Exact);

    // ---- record filter -------------------------------------------------------
    // Simple expressions over fields: "(ID_TypeTax = 0) And (ID_TypePay = 3)",
    // "Name = 'x'", "Sum >= 10.5 Or Comment <> Null", Not, parentheses. Rows
    // failing it are not seen. Throws DbError on a malformed expression.
    void setFilter(const QString &expression);
    void clearFilter() { setFilter(QString()); }
    const QString &filter() const { return m_filterText; }

    // ---- master-detail -------------------------------------------------------
    // This view shows the rows whose `links` fields (detail field, master
    // field) equal the master's current row, follows the master's moves and
    // takes those fields for a new row from the master.
    void setMaster(DataView *master, const QList<QPair<QString, QString>> &links);
    DataView *master() const { return m_master; }

    // ---- row rules -----------------------------------------------------------
    void addRule(Moment moment, Rule rule);

    // Formats a value as the display formats do.
    static QString formatValue(const QVariant &value, const QString &format);

signals:
    // For the grid model.
    void rowsReset();
    // The keys of rows first..last were read after the first ones.
    void rowsRead(int first, int last);
    void rowInserted(int row);
    void rowRemoved(int row);
    // A saved row went from `from` to its place `to` in the view's order.
    void rowMoved(int from, int to);
    void rowChanged(int row);
    void currentRowChanged(int row);
    void stateChanged(DataView::State state);

protected:
    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    using Row = QList<QVariant>;
    struct FieldDef {
        QString name;
        QString label;
        QString format;
        bool required = false;
        Compute compute; // set for a calculated field
    };
    struct Page {
        QList<Row> rows;
        quint64 used = 0;
    };

    // What a save changes in the view, to put back when it fails after its row was written.
    struct Saved {
        State state = State::Browse;
        Row buffer, old;
        QList<bool> assigned;
        bool modified = false;
        int rowBeforeInsert = -1;
    };
    Row writeRow();
    void leaveEditing(int row);
    void keepInCache(int row, const Row &stored);
    DbError clashError(const DbError &error) const;
    QString stampCondition(const QVariant &stamp, QVariantList *params) const;
    DbError staleError(const QVariant &key, bool removing) const;
    void takeStoredRow();
    bool rowStored(const QVariant &key) const;
    void restoreUnsaved(const Saved &before);
    // The view's order as terms of stored columns, its key last; none when
    // a term is not a plain column.
    struct OrderTerm {
        int field;
        bool descending;
        QString collation;
    };
    std::optional<QList<OrderTerm>> orderTerms() const;
    QString collationOf(int field) const;
    std::optional<int> rowsBefore(const QVariant &key) const;
    void placeSaved(int row, const Row &stored, const Row &before, bool inserted);

    void fire(Moment moment);
    void requireOpen() const;
    void checkBrowseMode();
    void readStructure();
    void buildIndex();
    int baseCount() const;   // every row; reads the rest of the keys first
    int loadedCount() const; // the rows whose keys are read
    void completeKeys() const;
    bool matches(const QVariant &v, const QVariant &wanted, LocateOptions options) const;
    void removeUnfiltered(int row);
    // Reads the keys (a table view) or the rows (a query view); with
    // firstKeysOnly only the first keys, the rest when they are asked for.
    void readRows(bool firstKeysOnly = false);
    void loadKeys();
    const Row &fetchRow(int row) const;
    const Row &currentAlone() const;
    bool aloneHolds(const QVariant &key) const;
    std::optional<Row> storedRow(const QVariant &key) const;
    const Row &current() const; // the current row, read alone while its page is not read
    const Page &page(int index) const;
    void computeCalculated(Row &row) const;
    void placeCurrent(int row, bool notify);
    void afterMove(int previous, const QVariant &previousKey);
    QVariant currentKey() const;
    int positionOfKey(const QVariant &key) const;
    Row rowFromQuery(const class QSqlQuery &q) const;
    QVariant dateFromText(const QString &text) const;
    bool readAlongOrder(int index, Page &p) const;
    QString keyQuerySql(QVariantList *params) const;
    QString offsetSql(int first) const;
    void skipRows(class QSqlQuery &q, int first) const;
    bool linkValues(QVariantList *values) const;
    void followMaster();
    bool followsLazily() const;
    void ensureFollowed() const
    {
        if (m_followPending)
            readFollowed();
    }
    void readFollowed() const;
    void followNow();
    void rereadKeepingCurrent(bool fireRefresh);
    bool passesFilter(const Row &row) const;
    void dropCache() const;
    int storedIndex(const QString &name) const;
    const FieldDef *definition(const QString &name) const;
    QString conditionSql(QVariantList *params, bool withFilter) const;
    bool filterInSql() const;
    bool hasNumberCollation() const;
    QString structureKey() const;

    Server &m_server;
    QSqlDatabase m_db;
    QString m_name;
    QString m_table;
    QString m_keyField;
    QString m_orderBy;
    QString m_where;
    QVariantList m_whereParams;
    QString m_query;
    QVariantList m_queryParams;
    bool m_readOnly = false;
    bool m_renumberOnClash = false;
    bool m_oneTransaction = false;

    State m_state = State::Inactive;
    QStringList m_stored;           // stored fields, server order
    QList<bool> m_dateFields;       // stored fields declared as dates
    QList<bool> m_nameFields;       // stored fields of names: sorted in the Ukrainian alphabet
    QList<bool> m_numberFields;     // stored fields of document numbers: sorted by their digits' values
    QHash<QString, FieldDef> m_defs; // lower-case name -> definition
    QList<bool> m_assigned;         // fields set on the row being inserted
    QHash<QString, int> m_index;    // lower-case name -> field index (stored, then calculated)
    QStringList m_calculated;       // calculated field names in order
    int m_keyIndex = -1;
    // The row's Edited stamp, when the table has one: a save or deletion
    // finds its row only while the stamp is still the one read.
    int m_stampIndex = -1;
    int m_refreshDeferred = 0;   // live DeferredRefresh guards
    quint64 m_reads = 0;         // the keys read so far: a save's rules re-read them
    bool m_refreshPending = false; // a refresh asked for meanwhile
    QString m_structureOf; // the connection, table and key the fields above were read for
    bool m_keepStructure = false;

    // Table view: the ordered keys and a small cache of pages of full rows.
    std::unique_ptr<DataViewKeys> m_keys;
    mutable bool m_keysPartial = false; // only the first keys are read
    bool m_allKeysAtOpen = false;
    mutable QHash<int, Page> m_pages;
    mutable quint64 m_pageClock = 0;
    mutable std::unique_ptr<class QSqlQuery> m_pageQuery;
    mutable quint64 m_pageGeneration = 0;
    // Pages read one after another come from one statement along the order.
    mutable std::unique_ptr<class QSqlQuery> m_run;
    mutable int m_runNext = -1; // the row the statement gives next
    mutable int m_lastPage = -1;
    mutable int m_pagesInARow = 0;
    mutable QHash<QString, QVariant> m_dateTexts;
    // The current row read alone while its page is not read.
    mutable QVariant m_aloneKey;
    mutable Row m_alone;
    // Query view: all rows.
    QList<Row> m_rows;

    int m_row = -1;
    int m_rowBeforeInsert = -1;
    bool m_bof = true;
    bool m_eof = true;
    Row m_buffer; // the row being edited or inserted
    Row m_old;
    bool m_modified = false;
    mutable const Row *m_computing = nullptr;

    QString m_filterText;
    std::unique_ptr<DataViewFilter> m_filter;

    DataView *m_master = nullptr;
    QList<QPair<QString, QString>> m_links;
    QVariantList m_lastLinks;
    bool m_linksRead = false;
    bool m_followPending = false; // the master moved; the rows are read when used
    int m_followers = 0;          // views following this one
    // Whether only the followers watch the view's moves, as last counted;
    // a connection made or broken counts again.
    mutable std::optional<bool> m_onlyFollowersWatch;

    QHash<int, QList<Rule>> m_rules;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataView::LocateOptions)
