#pragma once
// What a database copy makes of a value: the kind of its column, the one text both servers agree on, and the order-free sums of a table.

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <string>
#include <vector>

namespace DatabaseCopyDetail {

inline QString tr(const char *text)
{
    return QCoreApplication::translate("DatabaseCopy", text);
}

// What a column holds, from its declared type on either server.
enum class Kind { Int, Float, Bool, DateTime, Date, Text, Blob };

Kind kindOf(const QString &declared);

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

// The value of a hexadecimal digit; -1: not one.
int hexValue(char c);

// The number a value of an integer, yes/no or fractional column stands for.
struct Number {
    qint64 i = 0; // Kind::Int, Kind::Bool (0 or 1)
    double d = 0; // Kind::Float
};

// The one text of a value that both servers agree on, appended to `out`;
// false (the raw text appended) when the value is not of its column's kind.
// A number of its column's kind also goes to `number`.
bool canonical(Kind kind, const Field &f, std::string &out, Number &number);

// The checksums' mixing step, and the hash of a row's text.
quint64 mix(quint64 x);
quint64 hashOf(const std::string &s);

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

} // namespace DatabaseCopyDetail
