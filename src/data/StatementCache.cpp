/*
 * Runs SQL through pools of prepared queries, one pool per connection name, so that a repeated
 * text skips parsing. exec() takes an idle query or prepares one, binds and runs it, then normally
 * wraps it in a KeptResult that forwards the holder's calls. When the last copy of the returned
 * QSqlQuery goes, the wrapper resets the inner query and can put it back while its pool exists.
 * Pools are thread-local and unlocked, so a statement must be released on the thread that ran it.
 */
#include "StatementCache.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlResult>

#include <memory>

namespace {

// More texts than this on one connection are not kept: a statement built
// with its values written in would otherwise fill the cache.
constexpr int kMaxKept = 256;

struct Pool {
    QHash<QString, QList<QSqlQuery>> idle;
    int count = 0;
    qint64 prepared = 0;
    const QSqlDriver *driver = nullptr;
};

QHash<QString, std::shared_ptr<Pool>> &pools()
{
    static thread_local QHash<QString, std::shared_ptr<Pool>> all;
    return all;
}

// What the holder sees: the kept statement behind a result of its own,
// whose end hands the statement back to its pool.
class KeptResult : public QSqlResult {
public:
    KeptResult(const QSqlDriver *driver, QSqlQuery inner, const QString &sql, std::weak_ptr<Pool> pool)
        : QSqlResult(driver), m_inner(std::move(inner)), m_sql(sql), m_pool(std::move(pool))
    {
        setQuery(sql);
        setForwardOnly(true);
        setSelect(m_inner.isSelect());
        // QSqlQuery steps only through an active select; the inner query has already run, so its
        // state is copied.
        setActive(m_inner.isActive());
        setAt(QSql::BeforeFirstRow);
    }
    ~KeptResult() override { giveBack(); }

    QVariant handle() const override { return m_inner.result() ? m_inner.result()->handle() : QVariant(); }

protected:
    QVariant data(int i) override { return m_inner.value(i); }
    bool isNull(int i) override { return m_inner.isNull(i); }
    bool reset(const QString &) override { return false; } // a kept statement runs only its own text
    bool fetch(int i) override
    {
        if (i != at() + 1)
            return false; // forward only
        return fetchNext();
    }
    bool fetchNext() override
    {
        if (m_inner.next()) {
            // From before the first row (-1) the position becomes 0, then 1, 2 and so on.
            setAt(at() < 0 ? 0 : at() + 1);
            return true;
        }
        if (m_inner.lastError().isValid())
            setLastError(m_inner.lastError());
        setAt(QSql::AfterLastRow);
        return false;
    }
    bool fetchFirst() override
    {
        if (at() != QSql::BeforeFirstRow)
            return false;
        return fetchNext();
    }
    bool fetchLast() override
    {
        bool any = false;
        int last = at();
        while (m_inner.next()) {
            any = true;
            last = last < 0 ? 0 : last + 1;
        }
        setAt(any ? last : QSql::AfterLastRow);
        return any;
    }
    int size() override { return m_inner.size(); }
    int numRowsAffected() override { return m_inner.numRowsAffected(); }
    QSqlRecord record() const override { return m_inner.record(); }
    QVariant lastInsertId() const override { return m_inner.lastInsertId(); }
    // finish() on the holder's query only resets the statement; it returns to the pool when this
    // result is destroyed.
    void detachFromResultSet() override { m_inner.finish(); }

private:
    void giveBack()
    {
        const auto pool = m_pool.lock();
        m_inner.finish();
        if (pool && !m_inner.lastError().isValid())
            pool->idle[m_sql].append(std::move(m_inner));
    }

    QSqlQuery m_inner;
    QString m_sql;
    // Weak, so that a result still held does not keep a dropped pool alive; its statement then
    // dies with it.
    std::weak_ptr<Pool> m_pool;
};

} // namespace

namespace StatementCache {

QSqlQuery exec(const QSqlDatabase &db, const QString &sql, const QVariantList &params, bool *ok)
{
    std::shared_ptr<Pool> &pool = pools()[db.connectionName()];
    // A connection remade under the same name can have another driver, and the old driver's
    // statements must not serve it.
    if (!pool || pool->driver != db.driver()) {
        pool = std::make_shared<Pool>();
        pool->driver = db.driver();
    }
    QSqlQuery q;
    bool fresh = true;
    if (const auto it = pool->idle.find(sql); it != pool->idle.end() && !it->isEmpty()) {
        q = it->takeLast();
        fresh = false;
    } else {
        q = QSqlQuery(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql)) {
            *ok = false;
            return q;
        }
        ++pool->prepared;
    }
    for (qsizetype i = 0; i < params.size(); ++i)
        q.bindValue(int(i), params.at(i));
    if (!q.exec()) {
        *ok = false;
        return q;
    }
    *ok = true;
    if (fresh) {
        // With 256 texts known, a 257th runs as a plain query, while further statements for a
        // known text are still kept.
        if (!pool->idle.contains(sql) && pool->count >= kMaxKept)
            return q; // runs, but is not kept
        if (!pool->idle.contains(sql)) {
            // The empty list claims the text's place at once, so a second use before this one ends
            // is not counted again.
            pool->idle.insert(sql, {});
            ++pool->count;
        }
    }
    return QSqlQuery(new KeptResult(db.driver(), std::move(q), sql, pool));
}

void drop(const QSqlDatabase &db)
{
    pools().remove(db.connectionName());
}

// Counts idle statements only; one still with its holder is left out.
int kept(const QSqlDatabase &db)
{
    const auto pool = pools().value(db.connectionName());
    if (!pool)
        return 0;
    int n = 0;
    for (const QList<QSqlQuery> &l : std::as_const(pool->idle))
        n += int(l.size());
    return n;
}

// The counter lives in the pool, so it restarts from 0 after drop().
qint64 prepared(const QSqlDatabase &db)
{
    const auto pool = pools().value(db.connectionName());
    return pool ? pool->prepared : 0;
}

} // namespace StatementCache
