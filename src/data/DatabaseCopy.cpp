#include "DatabaseCopy.h"

#include "DatabaseCopyClients.h"
#include "Connection.h"
#include "Server.h"
#include "Structure.h"
#include "base/WorkstationSettings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QtEndian>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace DatabaseCopyDetail;

namespace {

// Rows on their way from the thread that reads the source (and sums what it
// reads) to the one that writes the target, a batch at a time: the two
// databases' work goes on side by side. A few batches go round and round,
// so the rows in flight are never more than those.
class RowQueue {
public:
    struct Batch {
        std::string text;                    // the rows' canonical texts, one after another
        std::vector<size_t> starts;          // where each row begins in `text`
        std::vector<TableSum::Value> values; // each row's values, `width` of them, places within its row

        std::vector<Field> fields;           // or each row's values as read, `width` of them,
        std::vector<size_t> fieldAt;         // with the places of their bytes in `text`

        void add(const TableSum &sum)
        {
            starts.push_back(text.size());
            text += sum.row;
            values.insert(values.end(), sum.values.begin(), sum.values.end());
        }
        void add(const std::vector<Field> &row)
        {
            starts.push_back(text.size());
            for (const Field &f : row) {
                fields.push_back(f);
                fieldAt.push_back(text.size());
                if (f.type == Field::Bytes)
                    text.append(f.p, f.n);
            }
        }
        // Row `r` of those added as read, its bytes pointing into `text`.
        void row(size_t r, std::vector<Field> &out) const
        {
            const size_t width = out.size();
            for (size_t k = 0; k < width; ++k) {
                out[k] = fields[r * width + k];
                if (out[k].type == Field::Bytes)
                    out[k].p = text.data() + fieldAt[r * width + k];
            }
        }
        size_t rows() const { return starts.size(); }
        bool full() const { return starts.size() >= 1024 || text.size() >= (256u << 10); }
        void clear()
        {
            text.clear();
            starts.clear();
            values.clear();
            fields.clear();
            fieldAt.clear();
        }
    };

    RowQueue()
    {
        for (auto &b : m_batches)
            m_free.push_back(&b);
    }

    // The reading side: a batch to fill, or none once the writing side stopped.
    Batch *take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || !m_free.empty(); });
        if (m_stopped)
            return nullptr;
        Batch *b = m_free.front();
        m_free.pop_front();
        b->clear();
        return b;
    }
    void put(Batch *b)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_full.push_back(b);
        }
        m_changed.notify_all();
    }
    // The reading side is done: at the end of the rows, or failed.
    void finish(std::exception_ptr failure = nullptr)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
            m_failure = failure;
        }
        m_changed.notify_all();
    }

    // The writing side: the next batch, or none after the last (rethrowing
    // what the reading side failed with).
    Batch *next()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_finished || !m_full.empty(); });
        if (!m_full.empty()) {
            Batch *b = m_full.front();
            m_full.pop_front();
            return b;
        }
        if (m_failure)
            std::rethrow_exception(m_failure);
        return nullptr;
    }
    void giveBack(Batch *b)
    {
        {
            const std::lock_guard lock(m_mutex);
            m_free.push_back(b);
        }
        m_changed.notify_all();
    }
    // The writing side gives up: the reading side stops at its next batch.
    void stop()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stopped = true;
        }
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    Batch m_batches[4];
    std::deque<Batch *> m_free, m_full;
    bool m_finished = false, m_stopped = false;
    std::exception_ptr m_failure;
};

// Reads a table on a thread of its own and hands its rows on through the
// queue: summed as they are read (`sumKinds`, for a copy, whose writing
// side has the more work), or as read (none, for the one that sums them).
// Stops and waits for that thread when it goes, whatever the other side did
// meanwhile.
class TableReading {
public:
    TableReading(const Side &side, const QString &table, const QStringList &columns,
                 const std::vector<Kind> *sumKinds)
        : m_thread([this, &side, table, columns, sumKinds] { run(side, table, columns, sumKinds); })
    {
    }
    ~TableReading()
    {
        m_queue.stop();
        m_thread.join();
    }
    TableReading(const TableReading &) = delete;
    TableReading &operator=(const TableReading &) = delete;

    RowQueue &queue() { return m_queue; }
    // Once the queue said the last batch: the sum of every row read.
    const TableSum &sum() const { return m_sum; }

private:
    void run(const Side &side, const QString &table, const QStringList &columns, const std::vector<Kind> *sumKinds)
    {
        try {
            Reader reader(side, table, columns);
            RowQueue::Batch *batch = m_queue.take();
            while (batch && reader.next()) {
                if (sumKinds) {
                    m_sum.add(*sumKinds, reader.fields());
                    batch->add(m_sum);
                } else {
                    batch->add(reader.fields());
                }
                if (batch->full()) {
                    m_queue.put(batch);
                    batch = m_queue.take();
                }
            }
            if (batch)
                m_queue.put(batch);
            m_queue.finish();
        } catch (...) {
            m_queue.finish(std::current_exception());
        }
    }

    RowQueue m_queue;
    TableSum m_sum;
    std::thread m_thread; // last: it starts once the rest is made
};

// The tables that a new database already has rows in (scripts put them in).
const QSet<QString> &seededTables()
{
    static const QSet<QString> names = {QStringLiteral("access"), QStringLiteral("role"), QStringLiteral("rolelnk"),
                                        QStringLiteral("typerole"), QStringLiteral("typeuser")};
    return names;
}

struct Plan {
    QString lower;         // the table's name in lower case
    QString sourceName, targetName;
    QStringList sourceColumns, targetColumns;
    std::vector<Kind> kinds;
    qint64 rows = 0;
};

// Sums one table as stored: read on a thread of its own, summed on this one.
TableSum sumOf(const Side &side, const QString &table, const QStringList &columns, const std::vector<Kind> &kinds)
{
    TableSum sum;
    TableReading reading(side, table, columns, nullptr);
    std::vector<Field> fields(kinds.size());
    while (RowQueue::Batch *batch = reading.queue().next()) {
        for (size_t r = 0; r < batch->rows(); ++r) {
            batch->row(r, fields);
            sum.add(kinds, fields);
        }
        reading.queue().giveBack(batch);
    }
    return sum;
}

QString describe(const Server &server, const QSqlDatabase &db)
{
    // In the locative: "у файлі ...", "у базі даних ...".
    return server.kind() == Server::Kind::Sqlite ? tr("файлі %1").arg(db.databaseName())
                                                 : tr("базі даних %1 на сервері %2").arg(db.databaseName(), db.hostName());
}

class Snapshot {
public:
    explicit Snapshot(const Side &side) : m_side(side)
    {
        // Read through the page cache rather than a map of the whole file,
        // so that a large file is not held in memory while it is read.
        if (!side.isServer()) {
            const auto map = side.rows("PRAGMA mmap_size");
            m_mmap = map.isEmpty() ? QByteArray("0") : map.first().first().toLatin1();
            side.exec("PRAGMA mmap_size = 0");
        }
        m_side.mustExec(side.isServer() ? "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY" : "BEGIN",
                        tr("Не вдалося почати читання бази даних."));
        if (side.isServer())
            m_side.exec("SET LOCAL extra_float_digits = 1; SET LOCAL bytea_output = 'hex'; "
                        "SET LOCAL DateStyle = 'ISO, YMD'");
    }
    ~Snapshot()
    {
        m_side.exec(m_side.isServer() ? "COMMIT" : "ROLLBACK");
        if (!m_side.isServer())
            m_side.exec("PRAGMA mmap_size = " + m_mmap);
    }

private:
    const Side &m_side;
    QByteArray m_mmap;
};

// How a copy writes the embedded file, in the one transaction that fills it
// and appends nearly every page of it:
// - through a rollback journal instead of the write-ahead log: a page new to
//   the file needs no journal (a rollback cuts it off), where the log would
//   take every page once more and copy it into the file at the end;
// - without waiting for the disk while the rows go in, when the file holds
//   nothing of an office's (a power cut then spoils a file with nothing in
//   it); the commit writes with the file's own care, so what is stored is
//   on the disk when the copy says it is done;
// - with a large page cache for the sorts of the index builds.
// The file's journal, care and cache come back once the transaction ends.
class FileWriting {
public:
    FileWriting(const Side &side, bool holdsNothing) : m_side(side)
    {
        if (side.isServer())
            return;
        m_journal = value("PRAGMA journal_mode");
        m_synchronous = value("PRAGMA synchronous");
        m_cache = value("PRAGMA cache_size");
        if (m_journal.compare("delete", Qt::CaseInsensitive) != 0)
            side.exec("PRAGMA journal_mode = DELETE"); // stays as it was while another connection has the log open
        if (holdsNothing)
            side.exec("PRAGMA synchronous = OFF");
        side.exec("PRAGMA cache_size = -65536");
    }
    ~FileWriting()
    {
        if (m_side.isServer())
            return;
        m_side.exec("PRAGMA cache_size = " + m_cache);
        beforeCommit();
        if (!m_journal.isEmpty() && m_journal.compare("delete", Qt::CaseInsensitive) != 0)
            m_side.exec("PRAGMA journal_mode = " + m_journal);
    }
    FileWriting(const FileWriting &) = delete;
    FileWriting &operator=(const FileWriting &) = delete;

    void beforeCommit() const
    {
        if (!m_side.isServer() && !m_synchronous.isEmpty())
            m_side.exec("PRAGMA synchronous = " + m_synchronous);
    }

private:
    QByteArray value(const QByteArray &pragma) const
    {
        const auto r = m_side.rows(pragma);
        return r.isEmpty() || r.first().isEmpty() ? QByteArray() : r.first().first().toLatin1();
    }

    const Side &m_side;
    QByteArray m_journal, m_synchronous, m_cache;
};

} // namespace

QStringList DatabaseCopy::tables(const Server &server, const QSqlDatabase &db)
{
    try {
        return Side(server, db).tables().keys();
    } catch (const Failure &f) {
        throw DbError(f.text);
    }
}

QList<TableCheck> DatabaseCopy::checksums(const Server &server, const QSqlDatabase &db)
{
    QList<TableCheck> out;
    try {
        const Side side(server, db);
        const Snapshot snapshot(side);
        const auto tables = side.tables();
        for (auto it = tables.cbegin(); it != tables.cend(); ++it) {
            QStringList columns;
            std::vector<Kind> kinds;
            for (const Column &c : side.columns(it.value())) {
                if (c.generated)
                    continue;
                columns << c.name;
                kinds.push_back(c.kind);
            }
            const TableSum sum = sumOf(side, it.value(), columns, kinds);
            TableCheck check;
            check.table = it.key();
            check.sourceRows = check.targetRows = sum.rows;
            check.sourceSum = check.targetSum = sum.hex();
            out << check;
        }
    } catch (const Failure &f) {
        throw DbError(f.text);
    }
    return out;
}

void DatabaseCopy::prepare(Connection &connection, const QString &workFolder)
{
    Structure(connection, workFolder).createAll(QString());
    // A copy writes an embedded file through the second connection alone:
    // while another one is open, the file cannot leave its write-ahead log,
    // which would take every copied page twice.
    if (connection.server().kind() == Server::Kind::Sqlite)
        connection.engine().close();
}

CopyResult DatabaseCopy::copy(const Server &sourceServer, const QSqlDatabase &source, const Server &targetServer,
                              const QSqlDatabase &target, const Options &options)
{
    CopyResult result;
    QElapsedTimer clock;
    clock.start();
    const auto lap = [&](const QString &name) {
        result.steps << CopyStep{name, clock.nsecsElapsed() / 1e6};
        clock.restart();
    };
    try {
        const Side from(sourceServer, source);
        const Side to(targetServer, target);
        if (from.isServer() == to.isServer())
            fail(tr("Копіювати можна між файлом бази даних і сервером PostgreSQL."));

        // ---- what goes where -------------------------------------------------------------
        const Snapshot snapshot(from);
        const auto sourceTables = from.tables();
        const auto targetTables = to.tables();
        QList<Plan> plans;
        qint64 total = 0;
        for (auto it = sourceTables.cbegin(); it != sourceTables.cend(); ++it) {
            if (!targetTables.contains(it.key()))
                fail(tr("У %1 немає таблиці %2. Спершу запустіть на ній програму цієї версії, щоб вона "
                        "створила свої таблиці.")
                         .arg(describe(targetServer, target), it.value()));
            Plan plan;
            plan.lower = it.key();
            plan.sourceName = it.value();
            plan.targetName = targetTables.value(it.key());
            const QList<Column> sourceList = from.columns(plan.sourceName);
            const QList<Column> targetList = to.columns(plan.targetName);
            QHash<QString, Column> targetColumns;
            for (const Column &c : targetList)
                targetColumns.insert(c.name.toLower(), c);
            QHash<QString, Column> serverColumns;
            for (const Column &c : from.isServer() ? sourceList : targetList)
                serverColumns.insert(c.name.toLower(), c);
            for (const Column &c : sourceList) {
                if (c.generated)
                    continue;
                const auto t = targetColumns.constFind(c.name.toLower());
                if (t == targetColumns.constEnd())
                    fail(tr("У таблиці %1 бази даних-приймача немає поля %2. Спершу запустіть на ній програму "
                            "цієї версії, щоб вона оновила свої таблиці.")
                             .arg(plan.targetName, c.name));
                if (t->generated)
                    continue; // the target works it out itself
                plan.sourceColumns << c.name;
                plan.targetColumns << t->name;
                // The server's type decides: its types are the stricter.
                plan.kinds.push_back(serverColumns.value(c.name.toLower(), c).kind);
            }
            plan.rows = from.count(plan.sourceName);
            total += plan.rows;
            plans << plan;
        }

        // ---- the target: nothing of an office's own unless forced ---------------------
        bool targetHoldsNothing = true;
        for (const Plan &p : plans) {
            if (seededTables().contains(p.lower) || !to.hasRows(p.targetName))
                continue;
            targetHoldsNothing = false;
            if (!options.force)
                fail(tr("У %1 уже є дані (таблиця %2 не порожня). Нічого не скопійовано. Щоб замінити "
                        "ці дані, запустіть копіювання з примусом.")
                         .arg(describe(targetServer, target), p.targetName));
            break;
        }

        lap(QStringLiteral("plan"));
        CopyProgress progress;
        progress.tableCount = int(plans.size());
        progress.rowsTotal = total;
        const auto tell = [&] {
            if (options.progress && !options.progress(progress))
                throw CopyCancelled(tr("Копіювання скасовано; у базі даних-приймачі нічого не змінено."));
        };

        // ---- one transaction on the target ---------------------------------------------
        const FileWriting writing(to, targetHoldsNothing);
        QList<QByteArray> rebuild;
        QSet<QString> copied;
        for (const Plan &p : plans)
            copied.insert(p.lower);
        to.mustExec(to.isServer() ? "BEGIN" : "BEGIN IMMEDIATE",
                    tr("Не вдалося почати запис: базу даних, куди копіюється, зараз змінює інша робоча станція."));
        try {
            if (to.isServer()) {
                to.exec("SET LOCAL extra_float_digits = 1; SET LOCAL bytea_output = 'hex'; "
                        "SET LOCAL DateStyle = 'ISO, YMD'");
                QByteArray truncate;
                for (const Plan &p : plans)
                    truncate += (truncate.isEmpty() ? "TRUNCATE " : ", ") + quoted(p.targetName);
                if (!truncate.isEmpty())
                    to.mustExec(truncate, tr("Не вдалося очистити таблиці на сервері перед копіюванням."));
                // The server's own indexes of the copied tables (not those of
                // keys) are built again once the rows are in, as a restore
                // does: one sorted build rather than an insert into each index
                // for every row, which for the text search indexes is most of
                // the load. Only the indexes of tables this login owns: the
                // others stay and take their rows as they come.
                QByteArray drop;
                for (const QStringList &r : to.rows(
                         "SELECT quote_ident(n.nspname) || '.' || quote_ident(x.relname), pg_get_indexdef(i.indexrelid), "
                         "lower(t.relname) FROM pg_index i JOIN pg_class x ON x.oid = i.indexrelid "
                         "JOIN pg_class t ON t.oid = i.indrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
                         "WHERE n.nspname = current_schema() AND NOT i.indisunique AND NOT i.indisprimary "
                         "AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = i.indexrelid) "
                         "AND pg_has_role(t.relowner, 'USAGE') ORDER BY 1")) {
                    if (!copied.contains(r.at(2)))
                        continue;
                    drop += (drop.isEmpty() ? "DROP INDEX " : ", ") + r.at(0).toUtf8();
                    rebuild << r.at(1).toUtf8();
                }
                if (!drop.isEmpty())
                    to.mustExec(drop, tr("Не вдалося підготувати таблиці на сервері до копіювання."));
            } else {
                // The audit log refuses the removal of its entries: its
                // triggers go first and come back with the others.
                for (const QStringList &r : to.rows("SELECT name, tbl_name, sql FROM sqlite_master "
                                                    "WHERE type = 'trigger' AND lower(tbl_name) = 'eventedit' "
                                                    "AND sql IS NOT NULL")) {
                    if (!copied.contains(r.at(1).toLower()))
                        continue;
                    to.mustExec("DROP TRIGGER " + quoted(r.at(0)),
                                tr("Не вдалося підготувати таблицю %1 до копіювання.").arg(r.at(1)));
                    rebuild << r.at(2).toUtf8();
                }
                for (const Plan &p : plans)
                    to.mustExec("DELETE FROM " + quoted(p.targetName),
                                tr("Не вдалося очистити таблицю %1 перед копіюванням.").arg(p.targetName));
                // The file's indexes and triggers are made again once the
                // rows are in: one sorted build instead of an insert into
                // every index for every row (in the same transaction).
                for (const QStringList &r : to.rows("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                                    "WHERE type IN ('index', 'trigger') AND sql IS NOT NULL")) {
                    if (!copied.contains(r.at(2).toLower()))
                        continue;
                    to.mustExec((r.at(0) == QLatin1String("index") ? "DROP INDEX " : "DROP TRIGGER ") + quoted(r.at(1)),
                                tr("Не вдалося підготувати таблицю %1 до копіювання.").arg(r.at(2)));
                    rebuild << r.at(3).toUtf8();
                }
            }

            lap(QStringLiteral("clear"));
            for (const Plan &p : plans) {
                ++progress.tableIndex;
                progress.table = p.targetName;
                tell();
                TableCheck check;
                check.table = p.lower;
                {
                    Writer writer(to, p.targetName, p.targetColumns, p.kinds);
                    TableReading reading(from, p.sourceName, p.sourceColumns, &p.kinds);
                    qint64 rowNumber = 0;
                    while (RowQueue::Batch *batch = reading.queue().next()) {
                        writer.write(batch->text.data(), batch->starts.data(), batch->values.data(), batch->rows(),
                                     rowNumber + 1);
                        rowNumber += qint64(batch->rows());
                        const qint64 before = progress.rowsDone;
                        progress.rowsDone += qint64(batch->rows());
                        reading.queue().giveBack(batch);
                        if ((before >> 12) != (progress.rowsDone >> 12))
                            tell();
                    }
                    writer.finish();
                    check.sourceRows = reading.sum().rows;
                    check.sourceSum = reading.sum().hex();
                }
                result.tables << check;
                result.rows += check.sourceRows;
                lap(QStringLiteral("load ") + p.lower);
            }

            // ---- the indexes (and the file's triggers and text indexes) again -----------
            progress.table.clear();
            progress.indexing = true;
            if (to.isServer() && !rebuild.isEmpty())
                to.exec("SET LOCAL maintenance_work_mem = '256MB'"); // the builds' sorts in memory, for this transaction
            const QString rebuildFailed =
                to.isServer() ? tr("Не вдалося відновити індекси таблиць на сервері після копіювання.")
                              : tr("Не вдалося відновити індекси файлу бази даних: скопійовані дані порушують "
                                   "унікальний ключ.");
            for (const QByteArray &sql : rebuild) {
                tell();
                to.mustExec(sql, rebuildFailed);
                lap(QStringLiteral("index ") + QString::fromUtf8(sql.left(80)));
            }
            if (!to.isServer()) {
                for (const QStringList &r : to.rows("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                    "AND sql LIKE 'CREATE VIRTUAL TABLE%fts5%'")) {
                    tell();
                    // Built with a larger buffer of terms: fewer pieces to merge.
                    const QByteArray into = "INSERT INTO " + quoted(r.at(0)) + " (" + quoted(r.at(0)) + ") ";
                    const auto was = to.rows("SELECT v FROM " + quoted(r.at(0) + QStringLiteral("_config"))
                                             + " WHERE k = 'hashsize'");
                    const qint64 hashSize = was.isEmpty() ? 0 : was.first().first().toLongLong();
                    to.exec(into + "VALUES ('hashsize', 16777216)");
                    to.mustExec(into + "VALUES ('rebuild')", tr("Не вдалося відновити індекс пошуку %1.").arg(r.at(0)));
                    to.exec(into + "VALUES ('hashsize', " + QByteArray::number(hashSize > 0 ? hashSize : 1048576) + ")");
                    lap(QStringLiteral("search ") + r.at(0));
                }
            }

            // ---- the server numbers on after the largest copied key ---------------------
            if (to.isServer()) {
                for (const Plan &p : plans) {
                    for (const QStringList &seq : to.rows(
                             "SELECT a.attname, pg_get_serial_sequence(quote_ident($1), a.attname) FROM pg_attribute a "
                             "WHERE a.attrelid = quote_ident($1)::regclass AND a.attnum > 0 AND NOT a.attisdropped "
                             "AND pg_get_serial_sequence(quote_ident($1), a.attname) IS NOT NULL",
                             {p.targetName.toUtf8()})) {
                        to.rows("SELECT setval($1, coalesce((SELECT max(" + quoted(seq.at(0)) + ") FROM "
                                    + quoted(p.targetName) + "), 0) + 1, false)",
                                {seq.at(1).toUtf8()});
                    }
                }
                lap(QStringLiteral("numbering"));
            }

            // ---- the check, before anything is stored ----------------------------------
            progress.table.clear();
            progress.indexing = false;
            tell();
            for (int k = 0; k < plans.size(); ++k) {
                const Plan &p = plans.at(k);
                const TableSum sum = sumOf(to, p.targetName, p.targetColumns, p.kinds);
                TableCheck &check = result.tables[k];
                check.targetRows = sum.rows;
                check.targetSum = sum.hex();
                if (!check.matches())
                    fail(tr("Таблиця %1 після копіювання не збігається з джерелом (рядків: %2 і %3). Нічого не "
                            "збережено.")
                             .arg(p.targetName)
                             .arg(check.sourceRows)
                             .arg(check.targetRows));
            }
            lap(QStringLiteral("check"));
            writing.beforeCommit();
            to.mustExec("COMMIT", tr("Не вдалося зберегти скопійовані дані в %1.").arg(describe(targetServer, target)));
            lap(QStringLiteral("commit"));
        } catch (...) {
            to.exec("ROLLBACK");
            throw;
        }
    } catch (const Failure &f) {
        throw DbError(f.text);
    }
    return result;
}
