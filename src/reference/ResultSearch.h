#pragma once
// The search of a list through a result set: a query that returns the keys
// of the matching records in a fixed order, opened with the user's text as a
// parameter. Find opens it and moves the list's view to the first match;
// Find next moves to the next match and starts again after the last.
// A search over a table of names has its matches in the Ukrainian
// alphabet, and Find next goes on from the list's current row: to the match
// after it in that order, whether the row is a match or not.

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>

#include <memory>

class DataView;
class Server;

class ResultSearch {
public:
    // `sql` is the query with positional parameters; `resultKey` its key
    // column, `listKey` the field of `list` that holds the same key.
    ResultSearch(Server &server, const QSqlDatabase &db, DataView *list, const QString &sql,
                 const QString &resultKey, const QString &listKey);
    // The keys (`keyField`, also the list's) of the rows of `table` meeting
    // `condition`, with positional parameters, ordered by the names of
    // `nameField` in the Ukrainian alphabet, then by key.
    struct Matches {
        QString table;
        QString keyField;
        QString nameField;
        QString condition;
    };
    ResultSearch(Server &server, const QSqlDatabase &db, DataView *list, const Matches &search);
    ~ResultSearch();

    // The condition of a query on a column and the pattern it is given: the
    // text is taken as it is typed, "%", "_" and "\" standing for themselves.
    static QString likeCondition(const QString &column);
    static QString contains(const QString &text);
    static QString startsWith(const QString &text);

    // Closes the result set, opens it over `params` and runs findNext once.
    // False when nothing matched. A database error is thrown as DbError.
    bool find(const QVariantList &params);
    // Moves the list to the result's current match and the result to the
    // next one (the first after the last). False when there is no result.
    bool findNext();
    // Whether "Продовжити пошук" can run.
    bool canFindNext() const;
    int matchCount() const;
    DataView &result() { return *m_result; }

private:
    QString orderedSql(bool withCurrent) const;
    // The match at or after the result's row `from` that the list shows,
    // made the list's current row.
    bool showFrom(int from);

    DataView *m_list;
    Matches m_ordered; // empty table: the statement's own order
    QString m_order;
    QVariantList m_params;
    QString m_sql;
    QString m_resultKey;
    QString m_listKey;
    std::unique_ptr<DataView> m_result;
};
