// The values of a database copy: kinds of columns, canonical texts, and the hashes of the checksums.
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

namespace {

// Appends the number in decimal with no locale involved. The longest value, -9223372036854775808,
// takes 20 characters, so the buffer always suffices and the result's error code needs no check.
void appendInt(std::string &out, qint64 v)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating zero, so the end of the text is r.ptr.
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

// True only when the whole text is one number that fits 64 bits: "12a" stops early and an overflow
// sets an error code. Use `v` only on true, since "12a" still stores 12 in it.
bool parseInt(std::string_view s, qint64 &v)
{
    // from_chars takes a minus sign but not a plus, so the plus is dropped first.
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

// Checks the length itself, so callers may probe past the end of a short text and simply get
// false.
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
    // The date is appended before the time is checked, so a false return can leave it in `out`;
    // canonical() cuts it off again.
    out.append(s.data(), 10);
    // Whatever follows the date is ignored here: "2024-05-01 00:00:00" gives "2024-05-01".
    if (dateOnly)
        return true;
    // Parts that the text lacks keep these zeros, so "2024-05-01 10:30" ends as "2024-05-01
    // 10:30:00.000". Seconds go in at index 6, milliseconds at index 9.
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
                // Missing digits stay zero and further ones are cut, not rounded: ".5" gives 500
                // and ".1239" gives 123.
                for (int k = 0; k < 3 && at < s.size() && s[at] >= '0' && s[at] <= '9'; ++k, ++at)
                    time[9 + k] = s[at];
                while (at < s.size() && s[at] >= '0' && s[at] <= '9')
                    ++at;
            }
        }
        // Anything left over, such as a zone offset "+02", makes the text no moment.
        if (at != s.size())
            return false;
    }
    out += ' ';
    out.append(time, 12);
    return true;
}

} // namespace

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

// ---- values --------------------------------------------------------------------------

Kind kindOf(const QString &declared)
{
    // The integer names must match whole, so "interval" does not pass for one, while
    // "numeric(10,2)" is found by its beginning. Names that match nothing, such as "varchar(20)",
    // become Text.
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

// The one text of a value that both servers agree on, appended to `out`;
// false (the raw text appended) when the value is not of its column's kind.
// A number of its column's kind also goes to `number`.
bool canonical(Kind kind, const Field &f, std::string &out, Number &number)
{
    // The type of the value is looked at before the kind of its column, as the two may differ.
    // Bytes leave this switch and are parsed as text below.
    switch (f.type) {
    case Field::Null:
        return true;
    case Field::Integer:
        switch (kind) {
        // Goes through double so that an integer 3 here and a text "3.00" both come out as "3".
        case Kind::Float: number.d = double(f.i); appendDouble(out, number.d); return true;
        case Kind::Bool: number.i = f.i != 0; out += f.i != 0 ? '1' : '0'; return true;
        default: number.i = f.i; appendInt(out, f.i); return kind == Kind::Int || kind == Kind::Text;
        }
    case Field::Real:
        switch (kind) {
        case Kind::Int:
            // A whole real counts as an integer: 5.0 gives "5", while 5.5 is written as it is and
            // reported as not of the kind.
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
        // The comparison is exact: "True" or "yes" matches neither list and ends as raw text with
        // false.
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
        // `out` already holds the earlier columns of the row, so a failed parse may only cut back
        // to this length.
        const size_t mark = out.size();
        if (canonicalMoment(trimmed(f.p, f.n), kind == Kind::Date, out))
            return true;
        out.resize(mark);
        break;
    }
    case Kind::Blob:
        // The server's hexadecimal form of bytes: "\x4869" becomes the two bytes "Hi". The prefix
        // is itself two characters, so the even length means whole pairs of digits.
        if (f.fromServer && f.n >= 2 && f.p[0] == '\\' && f.p[1] == 'x' && f.n % 2 == 0) {
            const size_t mark = out.size();
            for (size_t k = 2; k < f.n; k += 2) {
                const int hi = hexValue(f.p[k]), lo = hexValue(f.p[k + 1]);
                // One bad digit drops the bytes decoded so far, and the field's raw text takes
                // their place.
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
        // Bytes that did not come from the server are already the value itself; a server's field
        // without the hexadecimal form is not of the kind.
        return !f.fromServer;
    }
    // Each parse that failed above ends here.
    out.append(raw);
    return false;
}

// ---- checksums ----------------------------------------------------------------------

quint64 mix(quint64 x)
{
    // Every step can be undone, so different inputs never give the same result; products wrap at
    // 64 bits. Changing a constant or shift changes the checksums, so both sides of a comparison
    // need the same ones.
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
    // The length is part of the start value, since the zero-filled tail alone could not tell a
    // text from the same text with a zero byte added.
    quint64 h = 0x243f6a8885a308d3ULL ^ n;
    for (; n >= 8; p += 8, n -= 8) {
        const quint64 w = qFromLittleEndian<quint64>(p);
        h = (h ^ w) * 0x9fb21c651e98df25ULL;
        // Multiplying carries bits only upwards; this brings the high half back down before the
        // next step.
        h ^= h >> 32;
    }
    quint64 tail = 0;
    // The last 0 to 7 bytes, lowest first. Without the unsigned cast, a byte above 127 could
    // extend its sign over the higher bytes.
    for (size_t k = 0; k < n; ++k)
        tail |= quint64(static_cast<unsigned char>(p[k])) << (8 * k);
    h = (h ^ tail) * 0x9fb21c651e98df25ULL;
    return h;
}

} // namespace DatabaseCopyDetail
