/*
 * Gives a database copy one way to read and write tables, whether the database is a SQLite file or
 * a PostgreSQL server. A Side borrows the caller's open connection and answers which tables,
 * columns and rows it has; a Reader or a Writer works on one table of a Side and keeps a reference
 * to it, so the Side must outlive both. Server tables travel as COPY streams, which occupy their
 * connection until they end, so nothing else may be asked of it meanwhile. Errors are thrown as
 * Failure, and a server load counts as taken only once the Writer's finish() has returned.
 */
#pragma once
// The two kinds of database through their client libraries, for a database copy: its failures, one side's connection, and the reader and writer of a table.

#include "DatabaseCopyValues.h"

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

namespace DatabaseCopyDetail {

// ---- failures ---------------------------------------------------------------------------

struct Failure {
    QString text;
};

// Throws a Failure, which has no base class: a handler for DbError or std::exception does not
// catch it. Objects already built are unwound, so a Reader or Writer on the stack still ends its
// stream.
[[noreturn]] inline void fail(const QString &text)
{
    throw Failure{text};
}

// ---- the two kinds of database, through their client libraries ----------------------

struct Column {
    QString name;
    Kind kind = Kind::Text;
    // Set for a column whose value the database computes itself; such a column cannot be given a
    // value in an INSERT or COPY, so it must stay out of a Writer's column list.
    bool generated = false;
};

// Makes a name usable as an identifier on both kinds of database by doubling inner quotes: a"b
// becomes "a""b". Quoting also keeps the server from folding the name to lower case, so the name
// must be in its actual spelling.
inline QByteArray quoted(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

// Exactly one of m_lite and m_pg is set once the constructor has returned, and the methods choose
// their branch by that. The handle is borrowed: nothing here closes it, and it is valid only while
// the caller's connection stays open.
class Side {
public:
    Side(const Server &server, const QSqlDatabase &db) : m_kind(server.kind())
    {
        const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
        if (m_kind == Server::Kind::Sqlite) {
            // The handle comes as a QVariant holding a pointer, so its type name is compared
            // before the cast; a driver of another kind leaves both pointers null and ends in the
            // failure below.
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                m_lite = *static_cast<sqlite3 *const *>(h.data());
        } else if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)) {
            // PGconn is a typedef of struct pg_conn, so the handle's type may be reported under
            // either name.
            m_pg = *static_cast<PGconn *const *>(h.data());
        }
        if (!m_lite && !m_pg)
            fail(tr("З'єднання з базою даних не відкрите."));
    }

    bool isServer() const { return m_pg != nullptr; }
    sqlite3 *lite() const { return m_lite; }
    PGconn *pg() const { return m_pg; }

    // A statement without rows; false with the reason in `error`.
    bool exec(const QByteArray &sql, QString *error = nullptr) const
    {
        if (m_lite) {
            char *message = nullptr;
            const int rc = sqlite3_exec(m_lite, sql.constData(), nullptr, nullptr, &message);
            if (error && message)
                *error = QString::fromUtf8(message);
            // The message is allocated by SQLite and must be released with its own function; a
            // null pointer is allowed here.
            sqlite3_free(message);
            return rc == SQLITE_OK;
        }
        PGresult *r = PQexec(m_pg, sql.constData());
        const ExecStatusType st = PQresultStatus(r);
        if (error && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            *error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
        // PGRES_TUPLES_OK counts as success too, so a SELECT run only for its effect passes; its
        // rows are dropped.
        return st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK;
    }

    void mustExec(const QByteArray &sql, const QString &what) const
    {
        if (!exec(sql))
            fail(what);
    }

    // The rows of a query with text parameters, as texts.
    QList<QStringList> rows(const QByteArray &sql, const QList<QByteArray> &params = {}) const
    {
        QList<QStringList> out;
        if (m_lite) {
            sqlite3_stmt *st = nullptr;
            if (sqlite3_prepare_v2(m_lite, sql.constData(), -1, &st, nullptr) != SQLITE_OK) {
                fail(tr("Не вдалося прочитати опис бази даних у файлі."));
            }
            // SQLite numbers parameters from 1, hence k + 1. The SQL must be written for its side:
            // `?` for the file, `$1` and on for the server.
            for (int k = 0; k < params.size(); ++k)
                sqlite3_bind_text(st, k + 1, params[k].constData(), int(params[k].size()), SQLITE_TRANSIENT);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                QStringList row;
                // A NULL gives no text pointer and so ends as an empty string; on the server
                // PQgetvalue gives an empty string for it too. Callers cannot tell NULL from empty
                // here.
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
                out << row;
            }
            // Finalized before the result is judged, so that a failed read does not leave an open
            // statement on the connection.
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                fail(tr("Не вдалося прочитати опис бази даних у файлі."));
            return out;
        }
        std::vector<const char *> values;
        // Only pointers are kept, so `params` must live until the call below returns. No lengths
        // are passed: text parameters end at their zero byte.
        for (const QByteArray &p : params)
            values.push_back(p.constData());
        PGresult *r = PQexecParams(m_pg, sql.constData(), int(values.size()), nullptr, values.data(), nullptr,
                                   nullptr, 0);
        if (PQresultStatus(r) != PGRES_TUPLES_OK) {
            PQclear(r);
            fail(tr("Не вдалося прочитати опис бази даних на сервері."));
        }
        for (int i = 0; i < PQntuples(r); ++i) {
            QStringList row;
            for (int c = 0; c < PQnfields(r); ++c)
                row << QString::fromUtf8(PQgetvalue(r, i, c));
            out << row;
        }
        PQclear(r);
        return out;
    }

    // The program's tables: actual name by lower-case name.
    QMap<QString, QString> tables() const
    {
        // Sorted by the lower-case key, so both sides list their tables in the same order and can
        // be matched although their spelling differs; the value is what quoted() and columns()
        // need.
        QMap<QString, QString> names;
        // The underscore is a wildcard in LIKE, so it is escaped: 'hox\_%' leaves out hox_a but
        // keeps a table named hoxes. The type 'table' also leaves out views, virtual tables and
        // the shadow tables behind them.
        const auto list = m_lite
            ? rows("SELECT name FROM pragma_table_list WHERE schema = 'main' AND type = 'table' "
                   "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' AND name NOT LIKE 'hox\\_%' ESCAPE '\\'")
            : rows("SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema() "
                   "AND table_type = 'BASE TABLE'");
        for (const QStringList &r : list)
            names.insert(r.at(0).toLower(), r.at(0));
        return names;
    }

    QList<Column> columns(const QString &table) const
    {
        QList<Column> out;
        if (m_lite) {
            for (const QStringList &r : rows("SELECT name, type, hidden FROM pragma_table_xinfo(?)", {table.toUtf8()}))
                out << Column{r.at(0), kindOf(r.at(1)), r.at(2) != QLatin1String("0")};
        } else {
            // The server's columns of every table at once: one question of
            // its catalogue rather than one a table.
            if (!m_serverColumns) {
                m_serverColumns.emplace();
                for (const QStringList &r : rows("SELECT table_name, column_name, data_type, is_generated "
                                                 "FROM information_schema.columns WHERE table_schema = current_schema() "
                                                 "ORDER BY table_name, ordinal_position"))
                    (*m_serverColumns)[r.at(0)] << Column{r.at(1), kindOf(r.at(2)), r.at(3) == QLatin1String("ALWAYS")};
            }
            // Looked up by the exact spelling, as tables() gives it in its values; an unknown
            // table gives an empty list. The cached list lasts as long as this Side, so columns
            // altered after the first call are not seen.
            out = m_serverColumns->value(table);
        }
        return out;
    }

    qint64 count(const QString &table) const
    {
        const auto r = rows("SELECT count(*) FROM " + quoted(table));
        return r.isEmpty() ? 0 : r.first().first().toLongLong();
    }

    // Stops at the first row, where count() has to go through the whole table.
    bool hasRows(const QString &table) const
    {
        return !rows("SELECT 1 FROM " + quoted(table) + " LIMIT 1").isEmpty();
    }

private:
    Server::Kind m_kind;
    sqlite3 *m_lite = nullptr;
    PGconn *m_pg = nullptr;
    mutable std::optional<QHash<QString, QList<Column>>> m_serverColumns;
};

// Joins quoted names in the order given: a and b give "a", "b". Readers and writers identify
// values by position alone, so this order must be that of the fields and kinds used with it.
inline QByteArray selectList(const QStringList &columns)
{
    QByteArray list;
    for (const QString &c : columns) {
        if (!list.isEmpty())
            list += ", ";
        list += quoted(c);
    }
    return list;
}

// Reads the rows of a table, one at a time.
class Reader {
public:
    // Starts the read but fetches no row; the first next() does. No ORDER BY is given, so nothing
    // may depend on the order in which rows arrive.
    Reader(const Side &side, const QString &table, const QStringList &columns) : m_side(side), m_width(columns.size())
    {
        m_fields.resize(m_width);
        const QByteArray select = "SELECT " + selectList(columns) + " FROM " + quoted(table);
        if (side.lite()) {
            if (sqlite3_prepare_v2(side.lite(), select.constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
                fail(tr("Таблицю %1 не вдалося прочитати з файлу бази даних.").arg(table));
        } else {
            PGresult *r = PQexec(side.pg(), ("COPY (" + select + ") TO STDOUT").constData());
            const bool ok = PQresultStatus(r) == PGRES_COPY_OUT;
            PQclear(r);
            if (!ok)
                fail(tr("Таблицю %1 не вдалося прочитати з сервера.").arg(table));
            // From here the connection is in COPY mode and refuses other commands until the stream
            // has been read out, by next() or by the destructor.
            m_copying = true;
        }
        m_table = table;
    }
    ~Reader()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        // Reached when reading stopped early, such as after a failure on the other side. The
        // remaining rows are still received and thrown away, which can take long for a big table.
        if (m_copying) { // read to the end, so that the connection is usable again
            char *buf = nullptr;
            while (PQgetCopyData(m_side.pg(), &buf, 0) > 0)
                PQfreemem(buf);
            while (PGresult *r = PQgetResult(m_side.pg()))
                PQclear(r);
        }
        if (m_line)
            PQfreemem(m_line);
    }

    // The same vector is refilled for each row, and its byte pointers lead into SQLite's or this
    // reader's own buffers: they hold only until the next call of next(). Copy what must live
    // longer, above all before handing it to another thread.
    const std::vector<Field> &fields() const { return m_fields; }

    // Moves to the next row and fills m_fields; false means the end, while a broken read throws.
    // Stop at the first false: a SQLite statement stepped again after its end starts over from the
    // first row.
    bool next()
    {
        if (m_stmt) {
            const int rc = sqlite3_step(m_stmt);
            if (rc == SQLITE_DONE)
                return false;
            if (rc != SQLITE_ROW)
                fail(tr("Таблицю %1 не вдалося дочитати з файлу бази даних.").arg(m_table));
            for (int c = 0; c < m_width; ++c) {
                Field &f = m_fields[c];
                f = Field();
                // SQLite types each value, not each column, so the type is asked anew for each
                // row: one column may give an integer in one row and text in the next. A NULL
                // takes the default branch and keeps the fresh Field().
                switch (sqlite3_column_type(m_stmt, c)) {
                case SQLITE_INTEGER: f.type = Field::Integer; f.i = sqlite3_column_int64(m_stmt, c); break;
                case SQLITE_FLOAT: f.type = Field::Real; f.d = sqlite3_column_double(m_stmt, c); break;
                case SQLITE_TEXT:
                    f.type = Field::Bytes;
                    // The text is asked for before its length, since asking for it may convert the
                    // value and so change the byte count.
                    f.p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c));
                    f.n = size_t(sqlite3_column_bytes(m_stmt, c));
                    break;
                case SQLITE_BLOB:
                    f.type = Field::Bytes;
                    f.blob = true;
                    f.p = static_cast<const char *>(sqlite3_column_blob(m_stmt, c));
                    f.n = size_t(sqlite3_column_bytes(m_stmt, c));
                    // SQLite gives a null pointer for a blob of zero length; pointing at an empty
                    // literal keeps an empty blob apart from a missing value.
                    if (!f.p)
                        f.p = "";
                    break;
                default: break;
                }
            }
            return true;
        }
        if (!m_copying)
            return false;
        if (m_line) {
            // The previous line belongs to libpq's allocator and is released before the pointer is
            // overwritten. The server fields do not point into it but into m_text.
            PQfreemem(m_line);
            m_line = nullptr;
        }
        const int n = PQgetCopyData(m_side.pg(), &m_line, 0);
        // -1 says only that the stream is over, not that it went well: a server error midway ends
        // it the same way. The results that follow tell which it was, and must be read up to null
        // before the connection takes another command.
        if (n == -1) {
            m_copying = false;
            bool ok = true;
            while (PGresult *r = PQgetResult(m_side.pg())) {
                ok = ok && PQresultStatus(r) == PGRES_COMMAND_OK;
                PQclear(r);
            }
            if (!ok)
                fail(tr("Таблицю %1 не вдалося дочитати з сервера.").arg(m_table));
            return false;
        }
        if (n < 0) {
            m_copying = false;
            fail(tr("Таблицю %1 не вдалося дочитати з сервера.").arg(m_table));
        }
        parseLine(m_line, size_t(n));
        return true;
    }

private:
    // One line of the server's text format: fields apart by tabs, \N for
    // an empty value, backslash escapes.
    void parseLine(const char *p, size_t n)
    {
        if (n > 0 && p[n - 1] == '\n')
            --n;
        // Decoding never lengthens a line, since an escape of two or more characters gives one
        // byte. The size set here is therefore enough, and the buffer does not move while fields
        // are pointed into it.
        m_text.resize(n);
        char *out = m_text.data();
        size_t w = 0, start = 0;
        int c = 0;
        size_t k = 0;
        // Ends the field that began at `start`. Fields beyond m_width are counted but not stored,
        // so that a line too long is caught by the check at the end instead of writing past
        // m_fields.
        const auto close = [&](bool null) {
            if (c < m_width) {
                Field &f = m_fields[c];
                f = Field();
                f.fromServer = true;
                if (!null) {
                    f.type = Field::Bytes;
                    f.p = out + start;
                    f.n = w - start;
                }
            }
            ++c;
            start = w;
        };
        while (true) {
            // \N is a null only when it is the whole field: nothing written yet, and a tab or the
            // line's end behind it. For example 7, tab, \N, tab, a\tb gives three fields: 7, a
            // null, and a and b with a real tab between.
            if (k + 2 <= n && p[k] == '\\' && p[k + 1] == 'N' && (k + 2 == n || p[k + 2] == '\t') && w == start) {
                k += 2;
                close(true);
                if (k == n)
                    break;
                ++k;
                continue;
            }
            // The end of the line closes a field as a tab does, so a line ending in a tab has one
            // more, empty, field.
            if (k == n || p[k] == '\t') {
                close(false);
                if (k == n)
                    break;
                ++k;
                continue;
            }
            if (p[k] == '\\' && k + 1 < n) {
                const char e = p[k + 1];
                k += 2;
                switch (e) {
                case 'b': out[w++] = '\b'; break;
                case 'f': out[w++] = '\f'; break;
                case 'n': out[w++] = '\n'; break;
                case 'r': out[w++] = '\r'; break;
                case 't': out[w++] = '\t'; break;
                case 'v': out[w++] = '\v'; break;
                case 'x': {
                    int v = 0, d = 0;
                    // Takes at most two hexadecimal digits: \x41 gives 4 * 16 + 1 = 65, the letter
                    // A.
                    while (d < 2 && k < n && hexValue(p[k]) >= 0)
                        v = v * 16 + hexValue(p[k++]), ++d;
                    out[w++] = char(v);
                    break;
                }
                default:
                    // Up to three octal digits, the first already in `e`: \101 gives 1, then 8,
                    // then 65, the letter A. Another character stands for itself, which is how a
                    // doubled backslash becomes one.
                    if (e >= '0' && e <= '7') {
                        int v = e - '0', d = 1;
                        while (d < 3 && k < n && p[k] >= '0' && p[k] <= '7')
                            v = v * 8 + (p[k++] - '0'), ++d;
                        out[w++] = char(v);
                    } else {
                        out[w++] = e;
                    }
                }
                continue;
            }
            out[w++] = p[k++];
        }
        if (c != m_width)
            fail(tr("Сервер віддав рядок таблиці %1 з іншою кількістю полів.").arg(m_table));
    }

    const Side &m_side;
    int m_width;
    QString m_table;
    std::vector<Field> m_fields;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_copying = false;
    char *m_line = nullptr;
    std::string m_text;
};

// The server's word for why it refused a loaded row.
inline QString refusalOf(PGresult *r, const QString &table)
{
    const QString context = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_CONTEXT));
    const QString state = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    static const QRegularExpression where(QStringLiteral("line (\\d+)(?:, column ([^:\\s]+))?"));
    const auto m = where.match(context);
    const QString line = m.hasMatch() ? m.captured(1) : QStringLiteral("?");
    const QString column = m.hasMatch() ? m.captured(2) : QString();
    QString why;
    // Judged by SQLSTATE, which does not change with the server's language as its messages do. The
    // exact 22001 has to be tested before the general class 22 further down, which would take it
    // too.
    if (state == QLatin1String("22001"))
        why = tr("значення довше, ніж вміщує поле");
    else if (state == QLatin1String("23505"))
        why = tr("таке значення ключа вже є");
    else if (state == QLatin1String("23502"))
        why = tr("поле не може бути порожнім");
    else if (state.startsWith(QLatin1String("22")))
        why = tr("значення не того виду, що поле");
    else
        why = tr("сервер не прийняв рядок");
    return column.isEmpty() ? tr("Таблицю %1 не скопійовано: рядок %2 — %3.").arg(table, line, why)
                            : tr("Таблицю %1 не скопійовано: рядок %2, поле %3 — %4.").arg(table, line, column, why);
}

// Writes rows into one table of the target.
class Writer {
public:
    // `kinds` must have one entry for each of `columns`, in the same order: the statement is built
    // from the one, while the values are bound and stepped through by the size of the other.
    Writer(const Side &side, const QString &table, const QStringList &columns, const std::vector<Kind> &kinds)
        : m_side(side), m_table(table), m_kinds(kinds)
    {
        if (side.lite()) {
            QByteArray sql = "INSERT INTO " + quoted(table) + " (" + selectList(columns) + ") VALUES (";
            for (int k = 0; k < columns.size(); ++k)
                sql += k ? ",?" : "?";
            sql += ')';
            if (sqlite3_prepare_v2(side.lite(), sql.constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
                fail(tr("Таблицю %1 не вдалося записати у файл бази даних.").arg(table));
            // Many rows to a statement: each run of an insert has its own
            // cost (the table's numbering of keys is read and written at
            // each), shared so by a block of rows.
            const size_t width = size_t(columns.size());
            const size_t most = size_t(sqlite3_limit(side.lite(), SQLITE_LIMIT_VARIABLE_NUMBER, -1));
            // A block may not need more parameters than one statement can have; passing -1 above
            // reads that limit without changing it. With a limit of 32766, 20 columns give the
            // full 64 rows, and 600 columns give 32766 / 600 = 54.
            m_blockRows = width ? std::min<size_t>(kBlockRows, most / width) : 0;
            if (m_blockRows > 1) {
                // The offset 7 lands on the bracket after VALUES, so for two columns this is
                // ",(?,?)", appended once for each row after the first.
                const QByteArray oneMore = ',' + sql.mid(sql.indexOf("VALUES (") + 7);
                QByteArray block = sql;
                for (size_t r = 1; r < m_blockRows; ++r)
                    block += oneMore;
                if (sqlite3_prepare_v2(side.lite(), block.constData(), -1, &m_block, nullptr) != SQLITE_OK)
                    m_blockRows = 0; // one row at a time, then
            }
            // One string for each parameter of the largest statement, sized once here. Bound texts
            // point into these strings, so the vector must not be resized between binding and
            // stepping.
            m_values.resize(std::max<size_t>(m_blockRows, 1) * width);
        } else {
            PGresult *r = PQexec(side.pg(), ("COPY " + quoted(table) + " (" + selectList(columns) + ") FROM STDIN").constData());
            const bool ok = PQresultStatus(r) == PGRES_COPY_IN;
            PQclear(r);
            if (!ok)
                fail(tr("Таблицю %1 не вдалося записати на сервер.").arg(table));
            m_copying = true;
            // Room beyond the flush mark, because a row is added whole before the size is looked
            // at; a longer row just makes the string grow.
            m_buffer.reserve(kFlushAt + 65536);
        }
    }
    ~Writer()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
        if (m_block)
            sqlite3_finalize(m_block);
        if (m_copying) {
            // Reached when finish() was not, as after a failure. Ending with an error text makes
            // the server reject the whole load of this table, and reading the results frees the
            // connection for the rollback.
            PQputCopyEnd(m_side.pg(), "cancelled");
            while (PGresult *r = PQgetResult(m_side.pg()))
                PQclear(r);
        }
    }

    // `count` rows: their canonical texts in `text` from `starts`, their
    // values' places in them (as TableSum keeps them), a row's values after
    // another's; `firstRowNumber` counts from 1, for a refusal.
    void write(const char *text, const size_t *starts, const TableSum::Value *values, size_t count,
               qint64 firstRowNumber)
    {
        const size_t width = m_kinds.size();
        size_t r = 0;
        if (m_stmt && m_blockRows > 1) {
            // Full blocks first, the rest one by one: 150 rows with blocks of 64 go as 64, 64 and
            // then 22 single rows.
            for (; r + m_blockRows <= count; r += m_blockRows) {
                sqlite3_reset(m_block);
                // Row j takes the parameters from j * width + 1: with 5 columns, row 2 of the
                // block starts at parameter 11. Its `starts` entry gives where its texts begin,
                // and its values lie `width` apart from the next row's.
                for (size_t j = 0; j < m_blockRows; ++j)
                    bindRow(m_block, int(j * width) + 1, text + starts[r + j], values + (r + j) * width, j);
                const int rc = sqlite3_step(m_block);
                if (rc != SQLITE_DONE) {
                    // The block undone; its rows one at a time name the one refused.
                    sqlite3_reset(m_block);
                    for (size_t j = 0; j < m_blockRows; ++j)
                        writeFile(text + starts[r + j], values + (r + j) * width, firstRowNumber + qint64(r + j));
                    refused(rc, firstRowNumber + qint64(r));
                }
            }
        }
        for (; r < count; ++r) {
            if (m_stmt)
                writeFile(text + starts[r], values + r * width, firstRowNumber + qint64(r));
            else
                writeServer(text + starts[r], values + r * width);
        }
    }

    // Must be called after the last write() to a server: the rest of the buffer is sent and the
    // server's verdict heard only here. For a file there is nothing to do, as each step has
    // already run its insert.
    void finish()
    {
        if (!m_copying)
            return;
        flush();
        // Cleared before the end is sent, so that the destructor does not try to end the same load
        // again if something below throws.
        m_copying = false;
        if (PQputCopyEnd(m_side.pg(), nullptr) != 1)
            fail(tr("Таблицю %1 не вдалося записати на сервер.").arg(m_table));
        QString refusal;
        // Read to the last result even after a refusal, since the connection stays busy until null
        // comes back; the first refusal is the one told.
        while (PGresult *r = PQgetResult(m_side.pg())) {
            if (PQresultStatus(r) != PGRES_COMMAND_OK && refusal.isEmpty())
                refusal = refusalOf(r, m_table);
            PQclear(r);
        }
        if (!refusal.isEmpty())
            fail(refusal);
    }

private:
    static constexpr size_t kFlushAt = 1 << 20;

    void flush()
    {
        if (m_buffer.empty())
            return;
        if (PQputCopyData(m_side.pg(), m_buffer.data(), int(m_buffer.size())) != 1) {
            // The server stopped the load: its reason comes with the end.
            m_buffer.clear();
            // The buffer is emptied first because finish() calls flush() again, which then returns
            // at once instead of failing in a loop. Normally finish() throws the server's reason;
            // the line after it serves when none was given.
            finish();
            fail(tr("Таблицю %1 не вдалося записати на сервер.").arg(m_table));
        }
        m_buffer.clear();
    }

    // Adds one row in COPY's text format, the form parseLine() reads. No row number is needed,
    // since the server names the line itself when it refuses one.
    void writeServer(const char *row, const TableSum::Value *values)
    {
        for (size_t k = 0; k < m_kinds.size(); ++k) {
            if (k)
                m_buffer += '\t';
            const TableSum::Value &v = values[k];
            if (v.null) {
                // Written unescaped, so it cannot be confused with a text of a backslash and N,
                // whose backslash is doubled below.
                m_buffer += "\\N";
                continue;
            }
            const std::string_view value(row + v.at, v.n);
            if (m_kinds[k] == Kind::Blob) {
                static const char hex[] = "0123456789abcdef";
                // Puts two backslashes and an x into the stream: COPY takes one backslash away and
                // bytea reads the rest as hexadecimal. The byte 79 follows as 4f.
                m_buffer += "\\\\x";
                for (const unsigned char c : value) {
                    m_buffer += hex[c >> 4];
                    m_buffer += hex[c & 15];
                }
                continue;
            }
            // These four characters would otherwise end a field or a row or start an escape. Other
            // bytes, UTF-8 among them, pass as they are.
            for (const char c : value) {
                switch (c) {
                case '\\': m_buffer += "\\\\"; break;
                case '\t': m_buffer += "\\t"; break;
                case '\n': m_buffer += "\\n"; break;
                case '\r': m_buffer += "\\r"; break;
                default: m_buffer += c;
                }
            }
        }
        m_buffer += '\n';
        if (m_buffer.size() >= kFlushAt)
            flush();
    }

    void writeFile(const char *row, const TableSum::Value *values, qint64 rowNumber)
    {
        // A statement must be reset before it can be bound again. Its old bindings survive that,
        // but bindRow() replaces each of them, nulls included.
        sqlite3_reset(m_stmt);
        bindRow(m_stmt, 1, row, values, 0);
        const int rc = sqlite3_step(m_stmt);
        if (rc != SQLITE_DONE)
            refused(rc, rowNumber);
    }

    // Binds a row's values to the statement's parameters from `first` on;
    // `slot`: the row's place in the statement, for the texts made here.
    void bindRow(sqlite3_stmt *stmt, int first, const char *row, const TableSum::Value *values, size_t slot)
    {
        const size_t width = m_kinds.size();
        for (size_t k = 0; k < width; ++k) {
            const TableSum::Value &v = values[k];
            const int at = first + int(k);
            if (v.null) {
                sqlite3_bind_null(stmt, at);
                continue;
            }
            const char *text = row + v.at;
            // A value without `ok` is bound as its text whatever the column's kind, and its
            // `number` is not looked at.
            switch (v.ok ? m_kinds[k] : Kind::Text) {
            case Kind::Int:
            case Kind::Bool:
                sqlite3_bind_int64(stmt, at, v.number.i);
                break;
            case Kind::Float:
                sqlite3_bind_double(stmt, at, v.number.d);
                break;
            case Kind::DateTime: {
                // The changed text needs storage of its own, as `row` is const. Each slot has
                // separate strings, so the rows of one block do not overwrite each other before
                // the step.
                std::string &t = m_values[slot * width + k];
                t.assign(text, v.n);
                // Index 10 is the place right after a date of ten characters such as 2024-03-05,
                // so the text has to be longer than that.
                t[10] = 'T'; // as the program writes its time stamps into the file
                sqlite3_bind_text(stmt, at, t.data(), int(t.size()), SQLITE_STATIC);
                break;
            }
            case Kind::Blob:
                // SQLITE_STATIC makes SQLite read the caller's bytes in place, without a copy:
                // they must stay unchanged until the step is done, which holds because write()
                // steps before it returns.
                sqlite3_bind_blob(stmt, at, text, int(v.n), SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_text(stmt, at, text, int(v.n), SQLITE_STATIC);
            }
        }
    }

    [[noreturn]] void refused(int rc, qint64 rowNumber) const
    {
        // The low byte of a result code is its general kind: 1555, a repeated primary key, gives
        // 1555 & 255 = 19, SQLITE_CONSTRAINT. The extended code then tells repeated keys from
        // other constraints, such as NOT NULL, which get the general message.
        const int primary = rc & 0xff;
        const int extended = sqlite3_extended_errcode(m_side.lite());
        if (primary == SQLITE_CONSTRAINT
            && (extended == SQLITE_CONSTRAINT_PRIMARYKEY || extended == SQLITE_CONSTRAINT_UNIQUE
                || extended == SQLITE_CONSTRAINT_ROWID))
            fail(tr("Таблицю %1 не скопійовано: рядок %2 повторює ключ, що вже є.").arg(m_table).arg(rowNumber));
        if (primary == SQLITE_FULL)
            fail(tr("Таблицю %1 не скопійовано: на диску немає місця.").arg(m_table));
        fail(tr("Таблицю %1 не скопійовано: рядок %2 не вдалося записати у файл бази даних.").arg(m_table).arg(rowNumber));
    }

    const Side &m_side;
    QString m_table;
    std::vector<Kind> m_kinds;
    static constexpr size_t kBlockRows = 64;

    sqlite3_stmt *m_stmt = nullptr;  // one row
    sqlite3_stmt *m_block = nullptr; // m_blockRows rows
    size_t m_blockRows = 0;
    bool m_copying = false;
    // Rows in COPY text waiting to be sent; used only for a server, and sent once it reaches
    // kFlushAt, 1048576 bytes, or at finish().
    std::string m_buffer;
    std::vector<std::string> m_values;
};

} // namespace DatabaseCopyDetail
