#include "SqliteFunctions.h"

#include "DbError.h"
#include "Server.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>
#include <QVarLengthArray>

#include <sqlite3.h>

#include <cstring>
#include <memory>

namespace {

QString argText(sqlite3_value *v)
{
    const auto *data = static_cast<const char16_t *>(sqlite3_value_text16(v));
    const int bytes = sqlite3_value_bytes16(v);
    return QString::fromUtf16(data, bytes / 2);
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void lowerFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toLower());
}

void upperFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    resultText(ctx, argText(argv[0]).toUpper());
}

bool matchFrom(QStringView p, qsizetype pi, QStringView t, qsizetype ti, QChar escape)
{
    while (pi < p.size()) {
        const QChar c = p.at(pi);
        if (!escape.isNull() && c == escape && pi + 1 < p.size()) {
            if (ti >= t.size() || t.at(ti) != p.at(pi + 1))
                return false;
            pi += 2;
            ++ti;
        } else if (c == u'%') {
            while (pi < p.size() && p.at(pi) == u'%')
                ++pi;
            if (pi == p.size())
                return true;
            for (qsizetype k = ti; k <= t.size(); ++k)
                if (matchFrom(p, pi, t, k, escape))
                    return true;
            return false;
        } else if (c == u'_') {
            if (ti >= t.size())
                return false;
            ++pi;
            ++ti;
        } else {
            if (ti >= t.size() || t.at(ti) != c)
                return false;
            ++pi;
            ++ti;
        }
    }
    return ti == t.size();
}

} // namespace

bool SqliteFunctions::like(const QString &pattern, const QString &text, QChar escape)
{
    return matchFrom(pattern.toCaseFolded(), 0, text.toCaseFolded(), 0,
                     escape.isNull() ? escape : QString(escape).toCaseFolded().at(0));
}

namespace {

// The text of a UTF-8 value as UTF-16, in `out`. The collations take the
// stored UTF-8 as it is and decode it here, on the stack: asked for UTF-16,
// the database would convert both texts into fresh memory at every one of
// the comparisons of a sort.
using Utf16 = QVarLengthArray<char16_t, 256>;

void decodeUtf8(const unsigned char *s, int length, Utf16 &out)
{
    // Never more UTF-16 units than UTF-8 bytes.
    out.resize(length);
    char16_t *d = out.data();
    const unsigned char *end = s + length;
    while (s < end) {
        const unsigned char c = *s;
        if (c < 0x80) {
            *d++ = c;
            ++s;
            continue;
        }
        if (c >= 0xC2 && c < 0xE0 && end - s > 1 && (s[1] & 0xC0) == 0x80) { // Cyrillic and other two-byte letters
            *d++ = char16_t((c & 0x1F) << 6 | (s[1] & 0x3F));
            s += 2;
            continue;
        }
        const int extra = c >= 0xF0 && c < 0xF5 ? 3 : c >= 0xE0 && c < 0xF0 ? 2 : c >= 0xC2 && c < 0xE0 ? 1 : -1;
        char32_t code = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : c & 0x1F;
        bool good = extra > 0 && end - s > extra;
        for (int k = 1; good && k <= extra; ++k) {
            if ((s[k] & 0xC0) != 0x80)
                good = false;
            else
                code = (code << 6) | (s[k] & 0x3F);
        }
        if (!good || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            *d++ = char16_t(0xFFFD);
            ++s;
            continue;
        }
        s += extra + 1;
        if (code >= 0x10000) {
            *d++ = char16_t(0xD800 + ((code - 0x10000) >> 10));
            *d++ = char16_t(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            *d++ = char16_t(code);
        }
    }
    out.resize(d - out.data());
}

// The text folded to one letter case code point by code point (as
// QString::toCaseFolded folds), into `out`.
void foldCase(const Utf16 &in, Utf16 &out)
{
    out.resize(0);
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (QChar::isHighSurrogate(c) && i + 1 < in.size() && QChar::isLowSurrogate(in[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), in[++i]);
        const char32_t f = c < 0x80 ? (c >= u'A' && c <= u'Z' ? c + 32 : c) : QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(f)) {
            out.append(QChar::highSurrogate(f));
            out.append(QChar::lowSurrogate(f));
        } else {
            out.append(char16_t(f));
        }
    }
}

// A LIKE pattern folded once for all the rows of a statement.
struct LikePattern {
    QString pattern; // as given
    QChar escape;
    QString folded;
    QString inner; // "%text%" with no other marks: the text, for a plain search
    bool contains = false;
};

// like(pattern, text [, escape]): the order SQLite calls it in. The stored
// UTF-8 is decoded and folded on the stack; the pattern is folded once per
// statement.
void likeFn(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QChar escape;
    if (argc == 3) {
        const QString e = argText(argv[2]);
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    auto *pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 0));
    if (!pattern || pattern->escape != escape) {
        auto made = std::make_unique<LikePattern>();
        made->pattern = argText(argv[0]);
        made->escape = escape;
        made->folded = made->pattern.toCaseFolded();
        const QString &f = made->folded;
        if (f.size() >= 2 && f.startsWith(u'%') && f.endsWith(u'%')) {
            const QStringView mid = QStringView(f).mid(1, f.size() - 2);
            if (!mid.contains(u'%') && !mid.contains(u'_')
                && (escape.isNull() || !mid.contains(QString(escape).toCaseFolded()))) {
                made->inner = mid.toString();
                made->contains = true;
            }
        }
        pattern = made.get();
        sqlite3_set_auxdata(ctx, 0, made.release(), [](void *p) { delete static_cast<LikePattern *>(p); });
        // (SQLite may drop it at once; it is then asked for again)
        pattern = static_cast<LikePattern *>(sqlite3_get_auxdata(ctx, 0));
        if (!pattern) {
            sqlite3_result_int(ctx, SqliteFunctions::like(argText(argv[0]), argText(argv[1]), escape) ? 1 : 0);
            return;
        }
    }
    Utf16 decoded, folded;
    decodeUtf8(static_cast<const unsigned char *>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]), decoded);
    foldCase(decoded, folded);
    const QStringView text(folded.constData(), folded.size());
    const bool found = pattern->contains
        ? text.indexOf(pattern->inner) >= 0
        : matchFrom(pattern->folded, 0, text, 0,
                    pattern->escape.isNull() ? pattern->escape : QString(pattern->escape).toCaseFolded().at(0));
    sqlite3_result_int(ctx, found ? 1 : 0);
}

} // namespace

namespace {

// The collator of a connection, with the sort keys of the texts it met last.
// A sort (an index build, an ORDER BY) compares each text with many others:
// its key is made once, and each comparison is then one of two byte strings,
// which orders exactly as the collator's own comparison does. The keys are
// forgotten all at once when there are too many of them.
struct UkrainianOrder {
    std::unique_ptr<QCollator> collator{SqliteFunctions::ukrainianCollator()};
    QHash<QByteArray, QCollatorSortKey> keys;

    static constexpr qsizetype kMaxKeys = 1 << 16;

    const QCollatorSortKey &keyOf(const void *text, int length)
    {
        const auto found = keys.constFind(QByteArray::fromRawData(static_cast<const char *>(text), length));
        if (found != keys.cend())
            return *found;
        if (keys.size() >= kMaxKeys)
            keys.clear();
        Utf16 x;
        decodeUtf8(static_cast<const unsigned char *>(text), length, x);
        return *keys.insert(QByteArray(static_cast<const char *>(text), length),
                            collator->sortKey(QString::fromUtf16(x.constData(), x.size())));
    }
};

} // namespace

// The collation "ukrainian": the Ukrainian alphabet (Ґ after Г, Є after Е,
// І and Ї after И), letter case and punctuation such as the apostrophe
// counting only after the letters. One collator per connection, freed with it.
static int ukrainianCompare(void *order, int lengthA, const void *a, int lengthB, const void *b)
{
    // The same text twice (a customer's name on many documents) is equal
    // without looking further: the sort of an index meets this often.
    if (lengthA == lengthB && std::memcmp(a, b, size_t(lengthA)) == 0)
        return 0;
    auto *o = static_cast<UkrainianOrder *>(order);
    // An empty text goes before any other, even one of punctuation alone,
    // as the collator compares; their keys would be equal.
    if (lengthA == 0 || lengthB == 0)
        return lengthA == 0 ? -1 : 1;
    const QCollatorSortKey x = o->keyOf(a, lengthA); // a copy: finding the other may move it
    return x.compare(o->keyOf(b, lengthB));
}

static void freeOrder(void *order)
{
    delete static_cast<UkrainianOrder *>(order);
}

QCollator *SqliteFunctions::ukrainianCollator()
{
    auto *collator = new QCollator(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    collator->setCaseSensitivity(Qt::CaseSensitive);
    collator->setIgnorePunctuation(true);
    collator->setNumericMode(false);
    return collator;
}

int SqliteFunctions::compareNumbers(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const QChar x = a.at(i), y = b.at(j);
        if (x.isDigit() && y.isDigit()) {
            // Two runs of digits: by value, that is by their length without
            // the leading zeros, then digit by digit.
            qsizetype ei = i, ej = j;
            while (ei < a.size() && a.at(ei).isDigit())
                ++ei;
            while (ej < b.size() && b.at(ej).isDigit())
                ++ej;
            qsizetype si = i, sj = j;
            while (si + 1 < ei && a.at(si) == u'0')
                ++si;
            while (sj + 1 < ej && b.at(sj) == u'0')
                ++sj;
            if (ei - si != ej - sj)
                return ei - si < ej - sj ? -1 : 1;
            for (; si < ei; ++si, ++sj)
                if (a.at(si) != b.at(sj))
                    return a.at(si) < b.at(sj) ? -1 : 1;
            // Equal values: the shorter run (fewer leading zeros) first.
            if (ei - i != ej - j)
                return ei - i < ej - j ? -1 : 1;
            i = ei;
            j = ej;
            continue;
        }
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

static int numberCompare(void *, int lengthA, const void *a, int lengthB, const void *b)
{
    if (lengthA == lengthB && std::memcmp(a, b, size_t(lengthA)) == 0)
        return 0;
    Utf16 x, y;
    decodeUtf8(static_cast<const unsigned char *>(a), lengthA, x);
    decodeUtf8(static_cast<const unsigned char *>(b), lengthB, y);
    return SqliteFunctions::compareNumbers(QStringView(x.constData(), x.size()), QStringView(y.constData(), y.size()));
}

void SqliteFunctions::install(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    auto *h = handle.isValid() ? *static_cast<sqlite3 *const *>(handle.data()) : nullptr;
    if (!h)
        throw DbError(QStringLiteral("The embedded database has no open handle"));
    const int flags = SQLITE_UTF16 | SQLITE_DETERMINISTIC;
    sqlite3_create_function16(h, u"lower", 1, flags, nullptr, lowerFn, nullptr, nullptr);
    sqlite3_create_function16(h, u"upper", 1, flags, nullptr, upperFn, nullptr, nullptr);
    sqlite3_create_function16(h, u"like", 2, flags, nullptr, likeFn, nullptr, nullptr);
    sqlite3_create_function16(h, u"like", 3, flags, nullptr, likeFn, nullptr, nullptr);
    sqlite3_create_collation_v2(h, kTextCollation, SQLITE_UTF8, new UkrainianOrder, ukrainianCompare, freeOrder);
    sqlite3_create_collation_v2(h, kNumberCollation, SQLITE_UTF8, nullptr, numberCompare, nullptr);
}
