// The reading half of the price import on damaged Paradox tables. A few
// good tables written with pxlib (one data block, several blocks, number
// fields, no records), also rewritten in the layouts of older versions, are
// each damaged in a few hundred repeatable ways:
// header fields set to edge values, field descriptors and names, the chain
// of data blocks (loops, pointers past the table, a chain cut short or put
// in another order), the sizes the blocks give their records, the record
// count and size, the password key, truncation, and bytes changed by a
// seeded generator. The suite is built with AddressSanitizer, so a read out
// of bounds or a crash fails it, and a watchdog ends it on a hang, naming
// the case. Every reading either refuses the file with a message of our own
// that names it, or returns exactly the records an independent reading of
// the damaged file finds; damage to the structure is refused, and damage to
// parts the reading does not use changes nothing.

#include "PriceFuzzTables.h"

#include "data/DbError.h"
#include "reference/PriceImport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include <bit>
#include <csignal>
#include <cstring>
#include <optional>
#include <random>
#include <set>

#include <unistd.h>

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

using Rows = QList<QVariantList>;

// ---- an independent reading ----------------------------------------------------------

// The records of a table read straight from the layout (see ParadoxTable.h),
// every offset bounded by the size of the file, the four fields decoded by
// hand; nothing when the file does not hold together.
std::optional<Rows> independentReading(const QByteArray &f)
{
    const qsizetype size = f.size();
    const auto n = [&](qsizetype at, int width) { return qsizetype(number(f, at, width)); };
    if (size < 0x58)
        return {};
    const int type = int(n(0x04, 1));
    const int version = int(n(0x39, 1));
    const int kib = int(n(0x05, 1));
    if ((type != 0 && type != 2) || version < 3 || version > 12 || kib < 1 || kib > 32)
        return {};
    const bool dataHeader = version >= 5;
    const qsizetype list = dataHeader ? 0x78 : 0x58;
    const qsizetype headerSize = n(0x02, 2);
    const qsizetype recordSize = n(0x00, 2);
    const qsizetype blockSize = kib * 1024;
    if (headerSize < list || headerSize > size)
        return {};
    const quint32 key = number(f, 0x25, 4);
    if (key != 0 && !(dataHeader && key == 0xFF00FF00u && number(f, 0x5c, 4) == 0))
        return {};
    const int codePage = dataHeader ? int(n(0x6a, 2)) : 0;
    const int fieldCount = qint16(n(0x21, 2));
    if (fieldCount < 1 || fieldCount > 255)
        return {};

    struct Field {
        QString name;
        int type;
        qsizetype length;
        qsizetype offset;
    };
    QList<Field> fields;
    qsizetype name = list + fieldCount * 6 + 4 + (version == 12 ? 261 : 79);
    qsizetype offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const qsizetype end = f.indexOf('\0', name);
        if (name >= headerSize || end < 0 || end >= headerSize)
            return {};
        const int t = int(n(list + 2 * i, 1));
        const qsizetype length = t == 0x17 ? 17 : n(list + 2 * i + 1, 1);
        fields.append({QString::fromLatin1(f.mid(name, end - name)), t, length, offset});
        offset += length;
        name = end + 1;
    }
    if (recordSize < 1 || offset != recordSize || recordSize > blockSize - 6)
        return {};

    // The four fields, by name, of the kinds the import copies.
    QList<Field> copied;
    for (const QString &wanted : PriceImport::copiedFields()) {
        const auto found = std::find_if(fields.cbegin(), fields.cend(), [&](const Field &field) {
            return field.name.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        if (found == fields.cend())
            return {};
        const qsizetype width = found->type == pxfShort                                  ? 2
                                : found->type == pxfLong || found->type == pxfAutoInc    ? 4
                                : found->type == pxfNumber || found->type == pxfCurrency ? 8
                                : found->type == pxfAlpha                                ? found->length
                                                                                         : 0;
        if (width == 0 || width != found->length)
            return {};
        copied << *found;
    }

    // The chain of data blocks.
    QList<qsizetype> records;
    std::set<qsizetype> passed;
    const qsizetype blocks = n(0x0c, 2);
    for (qsizetype block = n(0x0e, 2); block != 0; block = n(headerSize + (block - 1) * blockSize, 2)) {
        const qsizetype start = headerSize + (block - 1) * blockSize;
        if (block > blocks || !passed.insert(block).second || start + blockSize > size)
            return {};
        const qsizetype data = qint16(n(start + 4, 2));
        if (data < 0 || data % recordSize != 0 || data + recordSize > blockSize - 6)
            return {};
        for (qsizetype at = 0; at <= data; at += recordSize)
            records << start + 6 + at;
    }
    if (qsizetype(number(f, 0x06, 4)) != records.size())
        return {};

    Rows rows;
    for (const qsizetype record : records) {
        QVariantList values;
        for (const Field &field : copied) {
            const QByteArray bytes = f.mid(record + field.offset, field.length);
            if (bytes.count('\0') == bytes.size()) {
                values << QVariant();
                continue;
            }
            quint64 raw = 0; // big-endian, the sign bit turned
            for (const char c : bytes)
                raw = (raw << 8) | static_cast<unsigned char>(c);
            switch (field.type) {
            case pxfAlpha: {
                const qsizetype end = bytes.indexOf('\0');
                const QString text = PriceImport::decode(end < 0 ? bytes : bytes.left(end), codePage);
                values << (text.isEmpty() ? QVariant() : QVariant(text));
                break;
            }
            case pxfShort:
                values << QVariant(QString::number(qint16(raw ^ 0x8000u)));
                break;
            case pxfLong:
            case pxfAutoInc:
                values << QVariant(QString::number(qint32(raw ^ 0x80000000u)));
                break;
            default: { // number, currency
                const quint64 sign = quint64(1) << 63;
                raw = (raw & sign) ? raw & ~sign : ~raw;
                values << QVariant(QString::number(std::bit_cast<double>(raw), 'g', 15));
                break;
            }
            }
        }
        rows << values;
    }
    return rows;
}

// ---- the tables and their damage -------------------------------------------------------

struct Table {
    QString name;
    QList<Column> columns;
    QList<Record> records;
    int codePage;
    Rows expected; // the copied values of the records as written
};

QList<Table> goodTables()
{
    QList<Table> tables;
    // The usual fields among others, one block of 16 KiB.
    const QList<Column> usual{{s("Code"), pxfLong, 0},   {s("NAME"), pxfAlpha, 120},   {s("Cena"), pxfNumber, 0},
                              {s("unit"), pxfAlpha, 20}, {s("Number"), pxfAlpha, 20}, {s("NamePrint"), pxfAlpha, 120}};
    tables.append({s("one block"), usual,
                   {{7, s("Топографічна зйомка: ґрунти, «є»"), 12.5, s("га"), s("1.1"), s("Зйомка")},
                    {8, s("Друга послуга"), -3.0, QVariant(), s("1.2"), QVariant()},
                    {QVariant(), s("Третя"), QVariant(), s("шт."), QVariant(), s("Третя")}},
                   1251,
                   {{s("1.1"), s("Топографічна зйомка: ґрунти, «є»"), s("Зйомка"), s("га")},
                    {s("1.2"), s("Друга послуга"), QVariant(), QVariant()},
                    {QVariant(), s("Третя"), s("Третя"), s("шт.")}}});

    // 106 bytes a record: blocks of 3 KiB with 28 records, four of them.
    Table four{s("four blocks"),
               {{s("Number"), pxfAlpha, 10},
                {s("Name"), pxfAlpha, 60},
                {s("NamePrint"), pxfAlpha, 20},
                {s("Unit"), pxfAlpha, 8},
                {s("Cena"), pxfNumber, 0}},
               {},
               866,
               {}};
    for (int i = 1; i <= 100; ++i) {
        const QString number = QString::number(i);
        const QString name = s("Съёмка участка ") + number;
        four.records.append({number, name, i % 3 ? QVariant(s("Съёмка")) : QVariant(), s("м2"), i * 1.25});
        four.expected.append({number, name, i % 3 ? QVariant(s("Съёмка")) : QVariant(), s("м2")});
    }
    tables.append(four);

    // Numbers in the copied fields: Number a number field, Unit a long one.
    tables.append({s("numbers"),
                   {{s("Code"), pxfShort, 0},
                    {s("Number"), pxfNumber, 0},
                    {s("Name"), pxfAlpha, 30},
                    {s("NamePrint"), pxfAlpha, 30},
                    {s("Unit"), pxfLong, 0}},
                   {{1, 1.5, s("Винесення меж: Ґ, Є, І, Ї"), s("Винесення"), 1},
                    {2, -12.0, s("Друга"), QVariant(), -5},
                    {3, QVariant(), s("Третя"), s("Третя"), QVariant()},
                    {4, 0.0, s("Четверта"), s("Четверта"), 0},
                    {5, 1e10, s("П'ята"), QVariant(), 2000000000}},
                   1125,
                   {{s("1.5"), s("Винесення меж: Ґ, Є, І, Ї"), s("Винесення"), s("1")},
                    {s("-12"), s("Друга"), QVariant(), s("-5")},
                    {QVariant(), s("Третя"), s("Третя"), QVariant()},
                    {s("0"), s("Четверта"), s("Четверта"), s("0")},
                    {s("10000000000"), s("П'ята"), QVariant(), s("2000000000")}}});

    tables.append({s("no records"), usual, {}, 1251, {}});
    return tables;
}

// What a damaged table must come to.
enum class Expect {
    Any,    // refused, or read as the independent reading reads it
    Refuse, // the structure no longer holds: refused
    Same,   // a part the reading does not use: read as before
};

struct Case {
    QString name;
    QByteArray bytes;
    Expect expect;
};

// Edge values for a number of `width` bytes that was `value`.
QList<quint32> edgeValues(quint32 value, int width)
{
    const quint32 max = width == 4 ? 0xffffffffu : (1u << (8 * width)) - 1;
    QList<quint32> values;
    for (const quint32 v : {0u, 1u, value - 1, value + 1, value * 2, max, max >> 1, (max >> 1) + 1})
        if ((v & max) != value && !values.contains(v & max))
            values << (v & max);
    return values;
}

// A table of version 7.0 (all pxlib writes) put in the layout of an older
// version: a table name of 79 bytes, and before 4.0 no data header (so no
// code page and no second password key). The header keeps its size.
QByteArray olderVersion(const QByteArray &good, int version)
{
    QByteArray bytes = good;
    const qsizetype headerSize = number(good, 0x02, 2);
    const qsizetype tableName = 0x78 + number(good, 0x21, 2) * 6 + 4;
    bytes.replace(tableName, 261, QByteArray("PRICES").leftJustified(79, '\0'));
    bytes.insert(headerSize - (261 - 79), QByteArray(261 - 79, '\0'));
    if (version < 5) {
        bytes.remove(0x58, 0x20);
        bytes.insert(headerSize - 0x20, QByteArray(0x20, '\0'));
        putNumber(bytes, 0x25, 0, 4);
    }
    putNumber(bytes, 0x39, quint32(version), 1);
    return bytes;
}

QList<Case> damage(const QString &table, const QByteArray &good, quint32 seed)
{
    QList<Case> cases;
    const auto add = [&](const QString &what, const QByteArray &bytes, Expect expect) {
        if (bytes != good)
            cases.append({table + QStringLiteral(": ") + what, bytes, expect});
    };
    const auto patched = [&](qsizetype at, quint32 value, int width) {
        QByteArray bytes = good;
        putNumber(bytes, at, value, width);
        return bytes;
    };
    const int headerSize = int(number(good, 0x02, 2));
    const int recordSize = int(number(good, 0x00, 2));
    const int blockSize = int(number(good, 0x05, 1)) * 1024;
    const int fileBlocks = int(number(good, 0x0c, 2));
    const int fieldCount = int(number(good, 0x21, 2));
    const int version = int(number(good, 0x39, 1));
    const int list = version >= 5 ? 0x78 : 0x58;

    // ---- older versions, whole
    for (const int older : {3, 4, 9, 10}) {
        // Without a data header the text is read as Windows-1251.
        const bool same = older >= 5 || number(good, 0x6a, 2) == 1251;
        add(QStringLiteral("as version %1").arg(older), olderVersion(good, older), same ? Expect::Same : Expect::Any);
    }

    // ---- header fields
    struct HeaderField {
        const char *name;
        int at;
        int width;
        Expect expect;
    };
    const HeaderField header[] = {
        {"record size", 0x00, 2, Expect::Refuse},   {"header size", 0x02, 2, Expect::Any},
        {"file type", 0x04, 1, Expect::Any},        {"block size", 0x05, 1, Expect::Any},
        {"record count", 0x06, 4, Expect::Refuse},  {"next free block", 0x0a, 2, Expect::Same},
        {"block count", 0x0c, 2, Expect::Any},      {"first block", 0x0e, 2, Expect::Any},
        {"last block", 0x10, 2, Expect::Same},      {"field count", 0x21, 2, Expect::Refuse},
        {"key fields", 0x23, 2, Expect::Any},       {"password key", 0x25, 4, Expect::Refuse},
        {"sort order", 0x29, 1, Expect::Same},      {"version", 0x39, 1, Expect::Any},
        {"second password key", 0x5c, 4, Expect::Refuse}, {"code page", 0x6a, 2, Expect::Any},
    };
    for (const HeaderField &h : header)
        for (const quint32 v : edgeValues(number(good, h.at, h.width), h.width))
            add(QStringLiteral("%1 = %2").arg(s(h.name)).arg(v), patched(h.at, v, h.width),
                // A table without a password may say so with a zero key.
                h.at == 0x25 && v == 0 ? Expect::Same : h.expect);
    // A key that looks like none in a file of version 3.5, which has no second key.
    {
        QByteArray bytes = patched(0x39, 4, 1);
        add(s("version 3.5, second key mark"), bytes, Expect::Refuse);
    }

    // ---- field descriptors and names
    qsizetype name = list + fieldCount * 6 + 4 + (version == 12 ? 261 : 79);
    for (int i = 0; i < fieldCount; ++i) {
        const int type = int(number(good, list + 2 * i, 1));
        const int length = int(number(good, list + 2 * i + 1, 1));
        for (const int t : {0x00, 0x01, 0x02, 0x03, 0x04, 0x06, 0x0c, 0x16, 0x17, 0x18, 0x19, 0xff})
            if (t != type)
                add(QStringLiteral("field %1 type %2").arg(i + 1).arg(t), patched(list + 2 * i, quint32(t), 1),
                    Expect::Any);
        for (const int l : {0, 1, length - 1, length + 1, 255})
            if (l >= 0 && l != length)
                add(QStringLiteral("field %1 length %2").arg(i + 1).arg(l), patched(list + 2 * i + 1, quint32(l), 1),
                    Expect::Refuse);
        const qsizetype end = good.indexOf('\0', name);
        add(QStringLiteral("field %1 renamed").arg(i + 1), patched(name, 'Q', 1), Expect::Any);
        add(QStringLiteral("field %1 name not ended").arg(i + 1), patched(end, 'x', 1), Expect::Any);
        name = end + 1;
    }
    {
        QByteArray bytes = good;
        const qsizetype tableName = list + fieldCount * 6 + 4;
        for (qsizetype i = 0; i < (version == 12 ? 261 : 79); ++i)
            bytes[tableName + i] = 'x';
        add(s("table name not ended"), bytes, Expect::Refuse);
    }

    // ---- the chain of data blocks
    QList<int> chain;
    for (int block = int(number(good, 0x0e, 2)); block != 0;
         block = int(number(good, headerSize + (block - 1) * blockSize, 2)))
        chain << block;
    for (int k = 0; k < chain.size(); ++k) {
        const int block = chain.at(k);
        const qsizetype start = headerSize + qsizetype(block - 1) * blockSize;
        const QString b = QStringLiteral("block %1 ").arg(block);
        const quint32 next = number(good, start, 2);
        for (const quint32 to : {quint32(block), quint32(chain.first()), quint32(fileBlocks + 1), 0xffffu,
                                 k > 0 ? quint32(chain.at(k - 1)) : 0xffffu, 0u})
            if (to != next)
                add(b + QStringLiteral("next %1").arg(to), patched(start, to, 2), Expect::Refuse);
        add(b + QStringLiteral("previous"), patched(start + 2, 0x1234, 2), Expect::Same);
        const int data = qint16(number(good, start + 4, 2));
        for (const int d : {-recordSize, -1, 0, data + recordSize, data + 1, data - 1, 0x7fff, -0x8000,
                            blockSize - 6})
            if (d != data)
                add(b + QStringLiteral("records size %1").arg(d), patched(start + 4, quint32(d) & 0xffff, 2),
                    Expect::Refuse);
    }
    if (chain.size() >= 3) {
        // 2, 1, 3, ...: the same blocks in another order.
        QByteArray bytes = good;
        const auto at = [&](int block) { return headerSize + qsizetype(block - 1) * blockSize; };
        putNumber(bytes, 0x0e, quint32(chain.at(1)), 2);
        putNumber(bytes, at(chain.at(1)), quint32(chain.at(0)), 2);
        putNumber(bytes, at(chain.at(0)), quint32(chain.at(2)), 2);
        add(s("chain in another order"), bytes, Expect::Any);
    }

    // ---- truncation and more bytes
    QList<qsizetype> cuts{0, 1, 0x40, 0x57, 0x58, 0x77, 0x78, headerSize / 2, headerSize - 1, headerSize,
                          headerSize + 3, headerSize + 6, good.size() - 1};
    for (int k = 1; k <= fileBlocks; ++k)
        cuts << headerSize + qsizetype(k) * blockSize - 1 << headerSize + qsizetype(k - 1) * blockSize + blockSize / 2;
    for (const qsizetype cut : cuts)
        if (cut >= 0 && cut < good.size())
            add(QStringLiteral("cut at %1").arg(cut), good.left(cut), Expect::Refuse);
    add(s("garbage after the end"), good + QByteArray(1000, '\xab'), Expect::Same);

    // ---- bytes changed at random, the same every run
    std::mt19937 random(seed);
    for (int i = 0; i < 60; ++i) {
        QByteArray bytes = good;
        // The header, the block headers or anywhere.
        const int region = i % 3;
        const int changes = 1 + int(random() % 4);
        for (int c = 0; c < changes; ++c) {
            qsizetype at = 0;
            if (region == 0 || fileBlocks == 0)
                at = qsizetype(random() % quint32(headerSize));
            else if (region == 1)
                at = headerSize + qsizetype(random() % quint32(fileBlocks)) * blockSize + qsizetype(random() % 6);
            else
                at = qsizetype(random() % quint32(good.size()));
            bytes[at] = char(random() & 0xff);
        }
        add(QStringLiteral("random %1").arg(i + 1), bytes, Expect::Any);
    }
    return cases;
}

// ---- the watchdog ------------------------------------------------------------------------

char g_case[256];

void onHang(int)
{
    static const char text[] = "The reading of a damaged table hangs: ";
    [[maybe_unused]] auto r1 = write(STDERR_FILENO, text, sizeof text - 1);
    [[maybe_unused]] auto r2 = write(STDERR_FILENO, g_case, strnlen(g_case, sizeof g_case));
    [[maybe_unused]] auto r3 = write(STDERR_FILENO, "\n", 1);
    _exit(3);
}

} // namespace

class PriceFuzzTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        std::signal(SIGALRM, onHang);
    }

    void readsDamagedTables()
    {
        const QString path = m_files.filePath(s("table.db"));
        const QString shown = QDir::toNativeSeparators(path);
        QStringList failures;
        int count = 0;
        int refused = 0;
        QElapsedTimer timer;
        timer.start();
        quint32 seed = 20240601;
        for (const Table &table : goodTables()) {
            const QString goodPath = m_files.filePath(table.name + QStringLiteral(".db"));
            QVERIFY(writeParadox(goodPath, table.columns, table.records, table.codePage));
            const QByteArray good = fileBytes(goodPath);
            // The good table reads as it was written, both ways.
            QCOMPARE(PriceImport::readFile(goodPath), table.expected);
            QCOMPARE(independentReading(good), std::optional<Rows>(table.expected));

            for (const Case &c : damage(table.name, good, seed++)) {
                ++count;
                writeBytes(path, c.bytes);
                qstrncpy(g_case, c.name.toUtf8().constData(), sizeof g_case);
                alarm(10);
                std::optional<Rows> read;
                QString message;
                try {
                    read = PriceImport::readFile(path);
                } catch (const DbError &e) {
                    message = e.message();
                }
                alarm(0);
                const std::optional<Rows> independent = independentReading(c.bytes);
                const auto fail = [&](const QString &why) { failures << c.name + QStringLiteral(": ") + why; };
                if (read) {
                    if (c.expect == Expect::Refuse)
                        fail(s("read, not refused"));
                    if (!independent)
                        fail(s("read a table that does not hold together"));
                    else if (*read != *independent)
                        fail(s("read other records than the file holds"));
                } else {
                    ++refused;
                    if (c.expect == Expect::Same)
                        fail(QStringLiteral("refused: ") + message);
                    if (!message.contains(u'"' + shown + u'"'))
                        fail(QStringLiteral("the message does not name the file: ") + message);
                    if (!message.startsWith(s("Файл \"")) && !message.startsWith(s("Таблицю Paradox \""))
                        && !message.startsWith(s("Таблиця Paradox \"")) && !message.startsWith(s("Поле \""))
                        && !message.startsWith(s("Запис ")))
                        fail(QStringLiteral("an unexpected message: ") + message);
                    // The check finds all damage itself, before pxlib sees the file.
                    if (message.contains(s("бібліотека читання")))
                        fail(QStringLiteral("the check let pxlib find it: ") + message);
                }
                if (c.expect == Expect::Same && read && *read != table.expected)
                    fail(s("read other records than the good table"));
            }
        }
        qInfo("%d damaged tables, %d refused, %lld ms", count, refused, timer.elapsed());
        QVERIFY2(count >= 300, "too few cases");
        QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 30).join(u'\n')
                                                + QStringLiteral("\n(%1 failures)").arg(failures.size())));
    }
};

QTEST_GUILESS_MAIN(PriceFuzzTest)
#include "tst_pricefuzz.moc"
