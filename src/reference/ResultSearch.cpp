/*
 * Opens a query of matching keys in a result view of its own and moves the list through those
 * keys. A search is built over a finished statement or over a table with a condition, and from
 * then on an empty table name in m_ordered tells the two apart. find must run before findNext: it
 * fills the result set, and in the table form also keeps the parameters for a second query. The
 * statement form remembers its place by the result set's row, the table form reads the list's
 * current row each time.
 */
#include "reference/ResultSearch.h"

#include "data/DataView.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"

#include <QSqlQuery>

ResultSearch::ResultSearch(Server &server, const QSqlDatabase &db, DataView *list, const QString &sql,
                           const QString &resultKey, const QString &listKey)
    : m_list(list), m_sql(sql), m_resultKey(resultKey), m_listKey(listKey),
      m_result(std::make_unique<DataView>(server, db))
{
}

ResultSearch::ResultSearch(Server &server, const QSqlDatabase &db, DataView *list, const Matches &search)
    : m_list(list), m_ordered(search), m_resultKey(search.keyField), m_listKey(search.keyField),
      m_result(std::make_unique<DataView>(server, db))
{
    // The key after the name makes the order total, so rows with equal names come in the same
    // sequence in both queries that use it.
    m_order = search.nameField
        + (server.hasTextCollation(db) ? QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation) : QString())
        + QStringLiteral(", ") + search.keyField;
}

ResultSearch::~ResultSearch() = default;

QString ResultSearch::orderedSql(bool withCurrent) const
{
    QString where = QLatin1Char('(') + m_ordered.condition + QLatin1Char(')');
    // The brackets around the condition keep this OR apart from an AND inside it; the added
    // placeholder is last, so its value goes after the others.
    if (withCurrent)
        where += QStringLiteral(" OR %1 = ?").arg(m_resultKey);
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4").arg(m_resultKey, m_ordered.table, where, m_order);
}

bool ResultSearch::showFrom(int from)
{
    const int count = m_result->rowCount();
    // One full turn from the given row: with 3 matches and from = 3 the rows tried are 0, 1, 2.
    // Keys the list cannot locate are passed over, and an empty result never reaches the remainder
    // by zero.
    for (int i = 0; i < count; ++i) {
        m_result->moveTo((from + i) % count);
        if (m_list->locate(m_listKey, m_result->value(m_resultKey)))
            return true;
    }
    return false;
}

QString ResultSearch::likeCondition(const QString &column)
{
    return column + QLatin1String(" LIKE ?") + SqlHelpers::LikeEscape;
}

QString ResultSearch::contains(const QString &text)
{
    return QLatin1Char('%') + SqlHelpers::escapeLike(text) + QLatin1Char('%');
}

QString ResultSearch::startsWith(const QString &text)
{
    return SqlHelpers::escapeLike(text) + QLatin1Char('%');
}

bool ResultSearch::find(const QVariantList &typed)
{
    const QVariantList params = SqlHelpers::searchable(typed);
    m_result->close();
    if (!m_ordered.table.isEmpty()) {
        m_params = params;
        m_result->setQuery(orderedSql(false), params, m_resultKey);
        m_result->open();
        return canFindNext() && showFrom(0);
    }
    m_result->setQuery(m_sql, params, m_resultKey);
    m_result->open();
    return findNext();
}

bool ResultSearch::findNext()
{
    if (!canFindNext())
        return false;
    if (!m_ordered.table.isEmpty()) {
        // On from the list's current row: the match after it in the
        // matches' order, found among them with the current row put in.
        const QVariant current = m_list->currentRow() >= 0 ? m_list->value(m_listKey) : QVariant();
        if (!current.isNull() && m_result->locate(m_resultKey, current))
            return showFrom(m_result->currentRow() + 1);
        if (current.isNull())
            return showFrom(0);
        QSqlQuery q = execQuery(m_result->connection(), orderedSql(true), m_params + QVariantList{current});
        QVariant first, next;
        bool passed = false;
        // If the matches are 10, 30, 50 and the current key 40 sorts between the last two, the
        // rows read are 10, 30, 40, 50: first becomes 10 and next 50. When nothing follows the
        // current row, next stays null and the search wraps to first.
        while (q.next()) {
            const QVariant key = q.value(0);
            const bool isCurrent = key.toString() == current.toString();
            if (first.isNull() && !isCurrent)
                first = key;
            if (passed) {
                next = key;
                break;
            }
            passed = isCurrent;
        }
        const QVariant start = next.isNull() ? first : next;
        if (start.isNull() || !m_result->locate(m_resultKey, start))
            return showFrom(0);
        return showFrom(m_result->currentRow());
    }
    // The result set stands at the match to show next, so the list is moved first and the result
    // set advanced after it.
    m_list->locate(m_listKey, m_result->value(m_resultKey));
    if (m_result->currentRow() >= m_result->rowCount() - 1)
        m_result->first();
    else
        m_result->next();
    return true;
}

bool ResultSearch::canFindNext() const
{
    return m_result->isOpen() && !m_result->isEmpty();
}

int ResultSearch::matchCount() const
{
    return m_result->isOpen() ? m_result->rowCount() : 0;
}
