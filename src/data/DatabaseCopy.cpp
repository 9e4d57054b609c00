#include "DatabaseCopy.h"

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

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DatabaseCopy", text);
}

// ---- values --------------------------------------------------------------------------

// What a column holds, from its declared type on either server.
enum class Kind { Int, Float, Bool, DateTime, Date, Text, Blob };

Kind kindOf(const QString &declared)
{
    const QString t = declared.trimmed().toLower();
    static const QSet<QString> ints = {QStringLiteral("int"), QStringLiteral("integer"), QStringLiteral("bigint"),
                                       QStringLiteral("smallint"), QStringLiteral("tinyint"), QStringLiteral("int2"),
                                       QStringLiteral("int4"), QStringLiteral("int8")};
    if (ints.contains(t))
        return Kind::Int;
    if (t.startsWith(QLatin1String("double")) || t.startsWith(QLatin1String("float")) || t == QLatin1String("real")
        || t.startsWith(QLatin1String("numeric")) || t.startsWith(QLatin1String("decimal")))
        return Kind::Float;
    if (t == QLatin1String("bit") || t.startsWith(QLatin1String("bool")))
        return Kind::Bool;
    if (t.startsWith(QLatin1String("timestamp")) || t.startsWith(QLatin1String("datetime")))
        return Kind::DateTime;
    if (t == QLatin1String("date"))
        return Kind::Date;
    if (t == QLatin1String("bytea") || t == QLatin1String("blob") || t == QLatin1String("image")
        || t.contains(QLatin1String("binary")))
        return Kind::Blob;
    return Kind::Text;
}

// One value as read: a typed value of the embedded file, or the text of a
// field that the server sent.
struct Field {
    enum Type : unsigned char { Null, Integer, Real, Bytes };
    Type type = Null;
    bool fromServer = false; // a field of the server's text format
    bool blob = false;       // bytes of a blob of the embedded file
    qint64 i = 0;
    double d = 0;
    const char *p = nullptr;
    size_t n = 0;
};

void appendInt(std::string &out, qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void appendDouble(std::string &out, double v)
{
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, v); // shortest text that reads back the same
    out.append(buf, r.ptr);
}

std::string_view trimmed(const char *p, size_t n)
{
    std::string_view s(p, n);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool parseInt(std::string_view s, qint64 &v)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

bool parseDouble(std::string_view s, double &v)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

bool digits(std::string_view s, size_t at, size_t count)
{
    if (at + count > s.size())
        return false;
    for (size_t k = at; k < at + count; ++k)
        if (s[k] < '0' || s[k] > '9')
            return false;
    return true;
}

// "YYYY-MM-DD[ |T]HH:MM[:SS[.fff...]]" into "YYYY-MM-DD HH:MM:SS.mmm"
// (`dateOnly`: "YYYY-MM-DD").
bool canonicalMoment(std::string_view s, bool dateOnly, std::string &out)
{
    if (s.size() < 10 || !digits(s, 0, 4) || s[4] != '-' || !digits(s, 5, 2) || s[7] != '-' || !digits(s, 8, 2))
        return false;
    out.append(s.data(), 10);
    if (dateOnly)
        return true;
    char time[13] = {'0', '0', ':', '0', '0', ':', '0', '0', '.', '0', '0', '0', 0};
    if (s.size() > 10) {
        if ((s[10] != ' ' && s[10] != 'T') || !digits(s, 11, 2) || s.size() < 16 || s[13] != ':' || !digits(s, 14, 2))
            return false;
        std::memcpy(time, s.data() + 11, 5);
        size_t at = 16;
        if (at < s.size() && s[at] == ':') {
            if (!digits(s, at + 1, 2))
                return false;
            std::memcpy(time + 6, s.data() + at + 1, 2);
            at += 3;
            if (at < s.size() && s[at] == '.') {
                ++at;
                for (int k = 0; k < 3 && at < s.size() && s[at] >= '0' && s[at] <= '9'; ++k, ++at)
                    time[9 + k] = s[at];
                while (at < s.size() && s[at] >= '0' && s[at] <= '9')
                    ++at;
            }
        }
        if (at != s.size())
            return false;
    }
    out += ' ';
    out.append(time, 12);
    return true;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The number a value of an integer, yes/no or fractional column stands for.
struct Number {
    qint64 i = 0; // Kind::Int, Kind::Bool (0 or 1)
    double d = 0; // Kind::Float
};

// The one text of a value that both servers agree on, appended to `out`;
// false (the raw text appended) when the value is not of its column's kind.
// A number of its column's kind also goes to `number`.
bool canonical(Kind kind, const Field &f, std::string &out, Number &number)
{
    switch (f.type) {
    case Field::Null:
        return true;
    case Field::Integer:
        switch (kind) {
        case Kind::Float: number.d = double(f.i); appendDouble(out, number.d); return true;
        case Kind::Bool: number.i = f.i != 0; out += f.i != 0 ? '1' : '0'; return true;
        default: number.i = f.i; appendInt(out, f.i); return kind == Kind::Int || kind == Kind::Text;
        }
    case Field::Real:
        switch (kind) {
        case Kind::Int:
            if (f.d == double(qint64(f.d))) {
                number.i = qint64(f.d);
                appendInt(out, number.i);
                return true;
            }
            appendDouble(out, f.d);
            return false;
        case Kind::Bool: number.i = f.d != 0; out += f.d != 0 ? '1' : '0'; return true;
        default: number.d = f.d; appendDouble(out, f.d); return kind == Kind::Float || kind == Kind::Text;
        }
    case Field::Bytes:
        break;
    }
    const std::string_view raw(f.p, f.n);
    switch (kind) {
    case Kind::Text:
        out.append(raw);
        return true;
    case Kind::Int: {
        qint64 v = 0;
        if (parseInt(trimmed(f.p, f.n), v)) {
            number.i = v;
            appendInt(out, v);
            return true;
        }
        break;
    }
    case Kind::Float: {
        double v = 0;
        if (parseDouble(trimmed(f.p, f.n), v)) {
            number.d = v;
            appendDouble(out, v);
            return true;
        }
        break;
    }
    case Kind::Bool: {
        const std::string_view s = trimmed(f.p, f.n);
        if (s == "t" || s == "1" || s == "true" || s == "TRUE" || s == "-1") {
            number.i = 1;
            out += '1';
            return true;
        }
        if (s == "f" || s == "0" || s == "false" || s == "FALSE") {
            number.i = 0;
            out += '0';
            return true;
        }
        break;
    }
    case Kind::DateTime:
    case Kind::Date: {
        const size_t mark = out.size();
        if (canonicalMoment(trimmed(f.p, f.n), kind == Kind::Date, out))
            return true;
        out.resize(mark);
        break;
    }
    case Kind::Blob:
        if (f.fromServer && f.n >= 2 && f.p[0] == '\\' && f.p[1] == 'x' && f.n % 2 == 0) {
            const size_t mark = out.size();
            for (size_t k = 2; k < f.n; k += 2) {
                const int hi = hexValue(f.p[k]), lo = hexValue(f.p[k + 1]);
                if (hi < 0 || lo < 0) {
                    out.resize(mark);
                    out.append(raw);
                    return false;
                }
                out += char(hi << 4 | lo);
            }
            return true;
        }
        out.append(raw);
        return !f.fromServer;
    }
    out.append(raw);
    return false;
}

// ---- checksums ----------------------------------------------------------------------

quint64 mix(quint64 x)
{
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return x;
}

// A hash of a row's text, eight bytes at a step (the same on every machine).
quint64 hashOf(const std::string &s)
{
    const char *p = s.data();
    size_t n = s.size();
    quint64 h = 0x243f6a8885a308d3ULL ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        const quint64 w = qFromLittleEndian<quint64>(p);
        h = (h ^ w) * 0x9fb21c651e98df25ULL;
        h ^= h >> 32;
    }
    quint64 tail = 0;
    for (size_t k = 0; k < n; ++k)
        tail |= quint64(static_cast<unsigned char>(p[k])) << (8 * k);
    h = (h ^ tail) * 0x9fb21c651e98df25ULL;
    return h;
}

// A sum over the rows that does not depend on their order. The values of
// the row last added stay at hand (`row`, `values`) for writing them.
struct TableSum {
    struct Value {
        bool null = true;
        bool ok = true;   // of its column's kind (`number` then holds it)
        size_t at = 0, n = 0; // the canonical text in `row`
        Number number;
    };

    qint64 rows = 0;
    quint64 a = 0, b = 0;
    std::string row;
    std::vector<Value> values;

    void add(const std::vector<Kind> &kinds, const std::vector<Field> &fields)
    {
        row.clear();
        values.resize(fields.size());
        for (size_t k = 0; k < fields.size(); ++k) {
            Value &v = values[k];
            v = Value();
            if (fields[k].type == Field::Null) {
                row += '\x1e';
            } else {
                row += '\x1d';
                v.null = false;
                v.at = row.size();
                v.ok = canonical(kinds[k], fields[k], row, v.number);
                v.n = row.size() - v.at;
            }
            row += '\x1f';
        }
        const quint64 h = mix(hashOf(row));
        ++rows;
        a += h;
        b += mix(h ^ 0x9e3779b97f4a7c15ULL);
    }
    QString hex() const
    {
        return QStringLiteral("%1%2").arg(a, 16, 16, QLatin1Char('0')).arg(b, 16, 16, QLatin1Char('0'));
    }
};

// ---- failures ---------------------------------------------------------------------------

struct Failure {
    QString text;
};

[[noreturn]] void fail(const QString &text)
{
    throw Failure{text};
}

// ---- the two kinds of database, through their client libraries ----------------------

struct Column {
    QString name;
    Kind kind = Kind::Text;
    bool generated = false;
};

QByteArray quoted(const QString &name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return '"' + q.toUtf8() + '"';
}

class Side {
public:
    Side(const Server &server, const QSqlDatabase &db) : m_kind(server.kind())
    {
        const QVariant h = db.driver() ? db.driver()->handle() : QVariant();
        if (m_kind == Server::Kind::Sqlite) {
            if (h.isValid() && qstrcmp(h.typeName(), "sqlite3*") == 0)
                m_lite = *static_cast<sqlite3 *const *>(h.data());
        } else if (h.isValid() && (qstrcmp(h.typeName(), "PGconn*") == 0 || qstrcmp(h.typeName(), "pg_conn*") == 0)) {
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
            sqlite3_free(message);
            return rc == SQLITE_OK;
        }
        PGresult *r = PQexec(m_pg, sql.constData());
        const ExecStatusType st = PQresultStatus(r);
        if (error && st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
            *error = QString::fromUtf8(PQresultErrorMessage(r));
        PQclear(r);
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
            for (int k = 0; k < params.size(); ++k)
                sqlite3_bind_text(st, k + 1, params[k].constData(), int(params[k].size()), SQLITE_TRANSIENT);
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                QStringList row;
                for (int c = 0; c < sqlite3_column_count(st); ++c)
                    row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
                out << row;
            }
            sqlite3_finalize(st);
            if (rc != SQLITE_DONE)
                fail(tr("Не вдалося прочитати опис бази даних у файлі."));
            return out;
        }
        std::vector<const char *> values;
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
        QMap<QString, QString> names;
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
            out = m_serverColumns->value(table);
        }
        return out;
    }

    qint64 count(const QString &table) const
    {
        const auto r = rows("SELECT count(*) FROM " + quoted(table));
        return r.isEmpty() ? 0 : r.first().first().toLongLong();
    }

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

QByteArray selectList(const QStringList &columns)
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
            m_copying = true;
        }
        m_table = table;
    }
    ~Reader()
    {
        if (m_stmt)
            sqlite3_finalize(m_stmt);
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

    const std::vector<Field> &fields() const { return m_fields; }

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
                switch (sqlite3_column_type(m_stmt, c)) {
                case SQLITE_INTEGER: f.type = Field::Integer; f.i = sqlite3_column_int64(m_stmt, c); break;
                case SQLITE_FLOAT: f.type = Field::Real; f.d = sqlite3_column_double(m_stmt, c); break;
                case SQLITE_TEXT:
                    f.type = Field::Bytes;
                    f.p = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, c));
                    f.n = size_t(sqlite3_column_bytes(m_stmt, c));
                    break;
                case SQLITE_BLOB:
                    f.type = Field::Bytes;
                    f.blob = true;
                    f.p = static_cast<const char *>(sqlite3_column_blob(m_stmt, c));
                    f.n = size_t(sqlite3_column_bytes(m_stmt, c));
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
            PQfreemem(m_line);
            m_line = nullptr;
        }
        const int n = PQgetCopyData(m_side.pg(), &m_line, 0);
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
        m_text.resize(n);
        char *out = m_text.data();
        size_t w = 0, start = 0;
        int c = 0;
        size_t k = 0;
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
            if (k + 2 <= n && p[k] == '\\' && p[k + 1] == 'N' && (k + 2 == n || p[k + 2] == '\t') && w == start) {
                k += 2;
                close(true);
                if (k == n)
                    break;
                ++k;
                continue;
            }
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
                    while (d < 2 && k < n && hexValue(p[k]) >= 0)
                        v = v * 16 + hexValue(p[k++]), ++d;
                    out[w++] = char(v);
                    break;
                }
                default:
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
QString refusalOf(PGresult *r, const QString &table)
{
    const QString context = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_CONTEXT));
    const QString state = QString::fromUtf8(PQresultErrorField(r, PG_DIAG_SQLSTATE));
    static const QRegularExpression where(QStringLiteral("line (\\d+)(?:, column ([^:\\s]+))?"));
    const auto m = where.match(context);
    const QString line = m.hasMatch() ? m.captured(1) : QStringLiteral("?");
    const QString column = m.hasMatch() ? m.captured(2) : QString();
    QString why;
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
            m_blockRows = width ? std::min<size_t>(kBlockRows, most / width) : 0;
            if (m_blockRows > 1) {
                const QByteArray oneMore = ',' + sql.mid(sql.indexOf("VALUES (") + 7);
                QByteArray block = sql;
                for (size_t r = 1; r < m_blockRows; ++r)
                    block += oneMore;
                if (sqlite3_prepare_v2(side.lite(), block.constData(), -1, &m_block, nullptr) != SQLITE_OK)
                    m_blockRows = 0; // one row at a time, then
            }
            m_values.resize(std::max<size_t>(m_blockRows, 1) * width);
        } else {
            PGresult *r = PQexec(side.pg(), ("COPY " + quoted(table) + " (" + selectList(columns) + ") FROM STDIN").constData());
            const bool ok = PQresultStatus(r) == PGRES_COPY_IN;
            PQclear(r);
            if (!ok)
                fail(tr("Таблицю %1 не вдалося записати на сервер.").arg(table));
            m_copying = true;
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
            for (; r + m_blockRows <= count; r += m_blockRows) {
                sqlite3_reset(m_block);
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

    void finish()
    {
        if (!m_copying)
            return;
        flush();
        m_copying = false;
        if (PQputCopyEnd(m_side.pg(), nullptr) != 1)
            fail(tr("Таблицю %1 не вдалося записати на сервер.").arg(m_table));
        QString refusal;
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
            finish();
            fail(tr("Таблицю %1 не вдалося записати на сервер.").arg(m_table));
        }
        m_buffer.clear();
    }

    void writeServer(const char *row, const TableSum::Value *values)
    {
        for (size_t k = 0; k < m_kinds.size(); ++k) {
            if (k)
                m_buffer += '\t';
            const TableSum::Value &v = values[k];
            if (v.null) {
                m_buffer += "\\N";
                continue;
            }
            const std::string_view value(row + v.at, v.n);
            if (m_kinds[k] == Kind::Blob) {
                static const char hex[] = "0123456789abcdef";
                m_buffer += "\\\\x";
                for (const unsigned char c : value) {
                    m_buffer += hex[c >> 4];
                    m_buffer += hex[c & 15];
                }
                continue;
            }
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
            switch (v.ok ? m_kinds[k] : Kind::Text) {
            case Kind::Int:
            case Kind::Bool:
                sqlite3_bind_int64(stmt, at, v.number.i);
                break;
            case Kind::Float:
                sqlite3_bind_double(stmt, at, v.number.d);
                break;
            case Kind::DateTime: {
                std::string &t = m_values[slot * width + k];
                t.assign(text, v.n);
                t[10] = 'T'; // as the program writes its time stamps into the file
                sqlite3_bind_text(stmt, at, t.data(), int(t.size()), SQLITE_STATIC);
                break;
            }
            case Kind::Blob:
                sqlite3_bind_blob(stmt, at, text, int(v.n), SQLITE_STATIC);
                break;
            default:
                sqlite3_bind_text(stmt, at, text, int(v.n), SQLITE_STATIC);
            }
        }
    }

    [[noreturn]] void refused(int rc, qint64 rowNumber) const
    {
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
    std::string m_buffer;
    std::vector<std::string> m_values;
};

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
