/*
 * Steps a list view through the rows of a separate result set by matching key values. The result
 * set stays one row ahead of the list: findNext moves the list to the result's current row, then
 * advances the result.
 */
#include "reference/ResultSearch.h"

#include "data/DataView.h"
#include "data/SqlHelpers.h"

ResultSearch::ResultSearch(Server &server, const QSqlDatabase &db, DataView *list, const QString &sql,
                           const QString &resultKey, const QString &listKey)
    : m_list(list), m_sql(sql), m_resultKey(resultKey), m_listKey(listKey),
      m_result(std::make_unique<DataView>(server, db))
{
}

ResultSearch::~ResultSearch() = default;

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

bool ResultSearch::find(const QVariantList &params)
{
    m_result->close();
    m_result->setQuery(m_sql, params, m_resultKey);
    m_result->open();
    return findNext();
}

bool ResultSearch::findNext()
{
    if (!canFindNext())
        return false;
    m_list->locate(m_listKey, m_result->value(m_resultKey));
    // With the keys 7, 9 and 12, successive calls visit 7, 9, 12 and then 7 again; a single match
    // is visited every time.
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
