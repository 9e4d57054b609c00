// A saved row in its place: a new row, or a row whose values of the view's
// order changed, goes where the order puts it, and stays the current row.
#include "DataView.h"

#include "DataViewFilter.h"
#include "DataViewKeys.h"
#include "DbError.h"
#include "SqlHelpers.h"
#include "SqliteFunctions.h"

#include <QSqlQuery>

#include <algorithm>

using namespace DataViewDetail;

// Names sort in the Ukrainian alphabet, document numbers by the values of
// their digits, the rest as the server compares them.
QString DataView::collationOf(int field) const
{
    if (m_nameFields.value(field))
        return QString::fromLatin1(kTextCollation);
    if (m_numberFields.value(field))
        return QString::fromLatin1(kNumberCollation);
    return QString();
}

std::optional<QList<DataView::OrderTerm>> DataView::orderTerms() const
{
    QList<OrderTerm> terms;
    for (const QString &part : m_orderBy.split(u',', Qt::SkipEmptyParts)) {
        const QStringList words = part.simplified().split(u' ');
        const int i = storedIndex(words.value(0));
        const bool descending = words.size() == 2 && words.at(1).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        const bool ascending = words.size() == 1
            || (words.size() == 2 && words.at(1).compare(QLatin1String("asc"), Qt::CaseInsensitive) == 0);
        if (i < 0 || (!ascending && !descending))
            return std::nullopt;
        terms.append({i, descending, collationOf(i)});
    }
    terms.append({m_keyIndex, false, QString()});
    return terms;
}

// How many rows of the view come before the stored row of `key` in its
// order, as the server sorts them: each term compared as its ORDER BY
// does, with the collation of its column and the place the server gives
// its NULLs (first of an ascending order on the embedded database, last on
// the shared one). None when the order or the filter is not the server's
// to follow.
std::optional<int> DataView::rowsBefore(const QVariant &key) const
{
    const std::optional<QList<OrderTerm>> terms = orderTerms();
    if (!terms || (m_filter && !filterInSql()))
        return std::nullopt;
    const bool embedded = m_server.kind() == Server::Kind::Sqlite;
    QStringList saved, before, same;
    for (int t = 0; t < terms->size(); ++t) {
        const OrderTerm &term = terms->at(t);
        const QString column = m_stored.at(term.field);
        const QString at = QStringLiteral("hox2_at%1").arg(t);
        saved << column + QLatin1String(" AS ") + at;
        const QString compared = term.collation.isEmpty() ? column : column + QLatin1String(" COLLATE ") + term.collation;
        const QString op = term.descending ? QStringLiteral(">") : QStringLiteral("<");
        const bool nullsFirst = embedded != term.descending;
        const QString earlier = nullsFirst
            ? QStringLiteral("(%2 IS NOT NULL AND (%1 IS NULL OR %3 %4 %2))").arg(column, at, compared, op)
            : QStringLiteral("(%1 IS NOT NULL AND (%2 IS NULL OR %3 %4 %2))").arg(column, at, compared, op);
        before << u'(' + QStringList(same + QStringList{earlier}).join(QLatin1String(" AND ")) + u')';
        same << QStringLiteral("(%3 = %2 OR (%1 IS NULL AND %2 IS NULL))").arg(column, at, compared);
    }
    QVariantList params{key};
    const QString cond = conditionSql(&params, true);
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1, (SELECT %2 FROM %1 WHERE %3 = ?) hox2_at WHERE ")
                      .arg(m_table, saved.join(QLatin1String(", ")), m_keyField);
    if (!cond.isEmpty())
        sql += u'(' + cond + QLatin1String(") AND ");
    sql += u'(' + before.join(QLatin1String(" OR ")) + u')';
    QSqlQuery q = execQuery(m_db, m_server.translate(sql), params);
    if (!q.next())
        return std::nullopt;
    return q.value(0).toInt();
}

// The row saved at `row` (`stored` as written, `before` as it was read)
// moves to its place in the order; the grids are told and the current row
// goes with it. A batch of saves whose re-read waits is placed by that
// re-read. Where the place cannot be found the row stays where it is: it
// is saved all the same.
void DataView::placeSaved(int row, const Row &stored, const Row &before, bool inserted)
{
    if (m_table.isEmpty() || m_keyIndex < 0 || m_state != State::Browse || row != m_row || row < 0
        || row >= m_keys->size() || stored.size() <= m_keyIndex)
        return;
    const QVariant key = stored.at(m_keyIndex);
    if (!sameValue(m_keys->at(row), key))
        return;
    const std::optional<QList<OrderTerm>> terms = orderTerms();
    if (terms && !inserted) {
        const bool moved = std::any_of(terms->begin(), terms->end(), [&](const OrderTerm &t) {
            return !sameValue(stored.value(t.field), before.value(t.field));
        });
        if (!moved)
            return;
    }
    if (m_refreshDeferred > 0) {
        m_refreshPending = true;
        return;
    }
    // A new row of a list in the order of its numbered key: the last.
    if (terms && inserted && terms->size() == 1 && !m_keysPartial && row == m_keys->size() - 1 && isIntegral(key)
        && (row == 0 || (isIntegral(m_keys->at(row - 1)) && m_keys->at(row - 1).toLongLong() < key.toLongLong())))
        return;
    std::optional<int> place;
    try {
        place = rowsBefore(key);
        if (place && m_keysPartial && *place >= m_keys->size() - 1)
            completeKeys();
    } catch (const DbError &) {
        return;
    }
    if (!place)
        return;
    const int to = std::clamp(*place, 0, m_keys->size() - 1);
    if (to == row)
        return;
    m_keys->remove(row);
    m_keys->insert(to, key);
    dropCache();
    m_alone = stored;
    m_aloneKey = key;
    m_row = to;
    emit rowMoved(row, to);
    emit currentRowChanged(to);
}
