/*
 * Reads Paradox tables in two stages: the raw bytes are checked against the file layout first, and
 * pxlib then opens those same bytes through a memory stream. The check yields a Structure with the
 * fields, their offsets and the chain of blocks, which the constructor compares with pxlib's
 * header and read() compares with each record fetched. read() fills one shared record buffer and
 * value() converts a field out of it, so read() has to come before value(). Text passes through
 * decode(), which turns code page bytes into Unicode. Refusals are thrown as DbError.
 */
#include "ParadoxTable.h"
#include "base/OutputFile.h"

#include "data/DbError.h"

#include <QCoreApplication>

#include <QBitArray>
#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

extern "C" {
#include <paradox.h>
}

namespace {

// ---- code pages ------------------------------------------------------------------

// The upper halves (bytes 0x80..0xFF) of the code pages Cyrillic Paradox
// tables are written in; the lower halves are ASCII.
constexpr std::array<char16_t, 128> kWindows1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0xFFFD, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// DOS Cyrillic (866).
constexpr std::array<char16_t, 128> kDos866 = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,
};

// DOS Ukrainian (1125) differs from 866 in 0xF0..0xF9 only: Ґ, Є, І, Ї.
constexpr std::array<char16_t, 10> kDos1125Tail = {
    0x0401, 0x0451, 0x0490, 0x0491, 0x0404, 0x0454, 0x0406, 0x0456, 0x0407, 0x0457,
};

// Turns each byte into exactly one character, so no input fails and the reserved length is enough.
// Bytes below 0x80 pass as ASCII and the others index the upper half: 0xC0 in Windows-1251 is
// entry 0x40, U+0410. With ukrainianDos set, 0xF2 takes entry 2 of the short tail, U+0490, where
// the 866 table gives U+0404.
QString decodeByTable(const QByteArray &bytes, const std::array<char16_t, 128> &upper, bool ukrainianDos)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        // char may be signed, and a byte such as 0xC0 would then be negative, pass the ASCII test
        // and never reach the tables.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            text.append(QChar(b));
        else if (ukrainianDos && b >= 0xF0 && b <= 0xF9)
            text.append(QChar(kDos1125Tail[b - 0xF0]));
        else
            text.append(QChar(upper[b - 0x80]));
    }
    return text;
}

// ---- the check of the structure ----------------------------------------------------

// The fixed part of the header; versions 4.0 and later add the data header.
constexpr int kFixedHeader = 0x58;
constexpr int kDataHeader = 0x20;
// The header of a data block: next block, previous block, size of the records.
constexpr int kBlockHeader = 6;
// The unencrypted mark of versions 4.0 and later at 0x25.
constexpr quint32 kKeyElsewhere = 0xFF00FF00u;
// pxlib reads a field name into a buffer of 300 bytes; real names have up to 25.
constexpr int kLongestFieldName = 255;

// Reads numbers from the file at offsets the caller has bounded.
struct LittleEndian {
    // A reference, not a copy: the bytes must outlive the reader. The offsets are not tested here,
    // so a new read in check() needs its own bound before it.
    const QByteArray &data;
    unsigned u8(qint64 at) const { return static_cast<unsigned char>(data[at]); }
    unsigned u16(qint64 at) const { return u8(at) | (u8(at + 1) << 8); }
    // The same two bytes as a signed number: FF FF gives -1 here and 65535 from u16. The field
    // count and the record size of a block are read this way, so their checks must also refuse
    // values below zero.
    int s16(qint64 at) const { return static_cast<qint16>(u16(at)); }
    quint32 u32(qint64 at) const { return quint32(u16(at)) | (quint32(u16(at + 2)) << 16); }
};

// The length a field of that type takes in the record given the length its
// descriptor holds (the decimals of a BCD field); 0 for a length the type
// cannot have, -1 for an unknown type.
int fieldLength(int type, int stored)
{
    // The two failure values lead to different refusals in check(): -1 says the type is unknown, 0
    // that the length does not suit it. An accepted field takes at least one byte, so the record
    // size that check() later divides by cannot be zero.
    switch (type) {
    case Paradox::Alpha:
    case Paradox::Bytes:
        return stored >= 1 ? stored : 0;
    case Paradox::Short:
        return stored == 2 ? 2 : 0;
    case Paradox::Date:
    case Paradox::Long:
    case Paradox::Time:
    case Paradox::AutoIncrement:
        return stored == 4 ? 4 : 0;
    case Paradox::Currency:
    case Paradox::Number:
    case Paradox::Timestamp:
        return stored == 8 ? 8 : 0;
    case Paradox::Logical:
        return stored == 1 ? 1 : 0;
    case Paradox::Memo:
    case Paradox::Blob:
    case Paradox::FormattedMemo:
    case Paradox::Ole:
    case Paradox::Graphic:
        // The part kept in the record, then 10 bytes that point into the .MB file.
        return stored >= 10 ? stored : 0;
    // The descriptor holds the decimals here, not a length: a stored 2 still takes 17 bytes of the
    // record, and check() keeps the 2 in Field::decimals.
    case Paradox::Bcd:
        return stored <= 32 ? 17 : 0;
    default:
        return -1;
    }
}

// ---- pxlib -------------------------------------------------------------------------

void *pxAlloc(pxdoc_t *, size_t size, const char *)
{
    // Memory is handed out zeroed. These three functions must stay with the malloc family, because
    // PxText releases what the library allocated through them with std::free.
    return std::calloc(1, size);
}
void *pxRealloc(pxdoc_t *, void *mem, size_t size, const char *)
{
    return std::realloc(mem, size);
}
void pxFree(pxdoc_t *, void *mem)
{
    std::free(mem);
}

// A value the library allocated for the caller.
struct PxText {
    // Stays null when the library call gives no text; freeing null does nothing, so the destructor
    // needs no test.
    char *data = nullptr;
    ~PxText() { std::free(data); }
};

bool allZero(const char *data, int length)
{
    for (int i = 0; i < length; ++i)
        if (data[i] != 0)
            return false;
    return true;
}

} // namespace

namespace Paradox {

// Goes from the header to the field list to the chain of blocks, and each part relies on bounds
// set by the one before, so the order of the tests matters. The first failure throws; a Structure
// is returned only when all tests have passed.
Structure check(const QByteArray &file, const QString &shownName)
{
    const qint64 size = file.size();
    const LittleEndian b{file};
    const auto notTable = [&](const QString &why = {}) {
        const QString text = QCoreApplication::translate("Paradox", "Файл \"%1\" не є таблицею Paradox").arg(shownName);
        return DbError(why.isEmpty() ? text + u'.' : text + QStringLiteral(": ") + why + u'.');
    };
    // For a file already recognised as a table whose contents contradict each other; notTable is
    // for one that does not look like a table at all. Both texts go in with a single arg call, so
    // a %2 within the file name is not taken for a place to fill.
    const auto damaged = [&](const QString &why) {
        return DbError(QCoreApplication::translate("Paradox", "Таблицю Paradox \"%1\" пошкоджено: %2.").arg(shownName, why));
    };

    // ---- the header
    if (size < kFixedHeader)
        throw notTable();
    // A number past the last file type pxlib knows is refused with a reason. The known index types
    // fall through to the next test and get the plain refusal.
    const unsigned fileType = b.u8(0x04);
    if (fileType > pxfFileTypIncSecIndexG)
        throw notTable(QCoreApplication::translate("Paradox", "її заголовок не називає жодного виду файлів Paradox"));
    // Index files (.PX, .Xnn, .Ynn) have a header of the same kind.
    if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB)
        throw notTable();
    const unsigned version = b.u8(0x39);
    if (version < 3 || version > 12)
        throw notTable(QCoreApplication::translate("Paradox", "її заголовок не називає жодної версії Paradox"));
    const unsigned blockKiB = b.u8(0x05);
    if (blockKiB < 1 || blockKiB > 32)
        throw notTable(QCoreApplication::translate("Paradox", "її заголовок не вказує розміру блоків даних"));
    // Decides where the field list starts: at 0x58 for versions 3 and 4, at 0x58 + 0x20 = 0x78
    // from 5 on. The two tests of the header size below then guarantee that the file reaches at
    // least that far, which the reads at 0x5c and 0x6a need.
    const bool dataHeader = version >= 5;
    const int fieldList = kFixedHeader + (dataHeader ? kDataHeader : 0);
    Structure s;
    s.headerSize = int(b.u16(0x02));
    s.recordSize = int(b.u16(0x00));
    s.blockSize = int(blockKiB) * 1024;
    if (s.headerSize < fieldList)
        throw notTable(QCoreApplication::translate("Paradox", "її заголовок закороткий"));
    if (s.headerSize > size)
        throw damaged(QCoreApplication::translate("Paradox", "файл закінчується посеред заголовка"));

    // No password: pxlib would decrypt with whatever key the header holds.
    const quint32 key = b.u32(0x25);
    // Passes when the key is zero, or when the mark sends the reader to 0x5c and the key there is
    // zero. In versions without the data header the mark counts as a key itself, and && keeps 0x5c
    // from being read for them.
    if (key != 0 && !(key == kKeyElsewhere && dataHeader && b.u32(0x5c) == 0))
        throw DbError(QCoreApplication::translate("Paradox", "Таблицю Paradox \"%1\" захищено паролем; зніміть пароль "
                                     "у Paradox і імпортуйте її знову.")
                          .arg(shownName));
    // Versions without the data header have no place for a code page; their 0 makes decode() read
    // the text as Windows-1251.
    s.codePage = dataHeader ? int(b.u16(0x6a)) : 0;

    // ---- the field list
    const int fieldCount = b.s16(0x21);
    // The count is bounded before it enters the offsets below. A stored count above 32767 arrives
    // negative and is refused here too.
    if (fieldCount < 1 || fieldCount > 255)
        throw damaged(QCoreApplication::translate("Paradox", "її заголовок налічує полів: %1").arg(fieldCount));
    // Skips two bytes per field for type and length, the 4-byte pointer to the table name and one
    // 4-byte pointer per field. With 4 fields in version 5 that is 120 + 8 + 4 + 16 = 148, and the
    // field names start at 148 + 79 = 227.
    const qint64 tableName = qint64(fieldList) + fieldCount * 2 + 4 + fieldCount * 4;
    const qint64 tableNameLength = version == 12 ? 261 : 79;
    if (tableName + tableNameLength > s.headerSize)
        throw damaged(QCoreApplication::translate("Paradox", "перелік її полів (%1) не вміщується в заголовку").arg(fieldCount));
    // The closing zero must lie in the table name's own slot; one found further on would belong to
    // a field name or to data.
    if (const qint64 end = file.indexOf('\0', tableName); end < 0 || end >= tableName + tableNameLength)
        throw damaged(QCoreApplication::translate("Paradox", "назва таблиці в заголовку не має кінця"));
    qint64 name = tableName + tableNameLength;
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        // The names lie back to back, each starting after the zero of the one before. If they run
        // out early, the search begins at or beyond the end of the header, and the test below
        // refuses whatever zero it finds there.
        const qint64 end = file.indexOf('\0', name);
        if (end < 0 || end >= s.headerSize || end - name > kLongestFieldName)
            throw damaged(QCoreApplication::translate("Paradox", "назва поля %1 у заголовку не має кінця").arg(i + 1));
        Field f;
        f.name = QString::fromLatin1(file.constData() + name, end - name);
        name = end + 1;
        f.type = int(b.u8(fieldList + i * 2));
        // A length for most types, the decimals for a BCD field; fieldLength() tells them apart.
        const int stored = int(b.u8(fieldList + i * 2 + 1));
        f.length = fieldLength(f.type, stored);
        if (f.length < 0)
            throw damaged(QCoreApplication::translate("Paradox", "її поле \"%1\" невідомого типу").arg(f.name));
        if (f.length == 0)
            throw damaged(QCoreApplication::translate("Paradox", "її поле \"%1\" має довжину (%2), якої його тип мати не може")
                              .arg(f.name)
                              .arg(stored));
        f.decimals = f.type == Bcd ? stored : 0;
        // Fields follow one another without gaps, so each starts at the sum of the lengths before
        // it: lengths 4, 30 and 8 give offsets 0, 4 and 34 and a record of 42 bytes.
        f.offset = offset;
        offset += f.length;
        s.fields.append(f);
    }
    // The record as the header sizes it and as the fields place their values.
    if (s.recordSize != offset)
        throw damaged(QCoreApplication::translate("Paradox", "її заголовок дає записи по %1 байт, а поля займають %2")
                          .arg(s.recordSize)
                          .arg(offset));
    // At least one record must fit beside the 6-byte block header. This also keeps largestData
    // below from turning negative.
    if (s.recordSize > s.blockSize - kBlockHeader)
        throw damaged(QCoreApplication::translate("Paradox", "запис у %1 байт не вміщується в блок даних у %2")
                          .arg(s.recordSize)
                          .arg(s.blockSize));

    // ---- the chain of data blocks
    const int blockCount = int(b.u16(0x0c));
    const quint32 headerRecords = b.u32(0x06);
    // A block stores the size of its records less one, so the limit leaves out one record too.
    // With 4096-byte blocks and records of 100 bytes it is 3990; the largest multiple of 100
    // within it, 3900, stands for 40 records.
    const int largestData = s.blockSize - kBlockHeader - s.recordSize; // the records but one
    // Blocks are numbered from 1, so the extra bit lets a block number serve as the index; bit 0
    // stays unused.
    QBitArray passed(blockCount + 1);
    // A first block of 0 means an empty table: the loop is skipped and the header must then count
    // 0 records. Otherwise the walk ends because a block may be passed once only and their number
    // is limited.
    for (int block = int(b.u16(0x0e)); block != 0;) {
        if (block > blockCount)
            throw damaged(QCoreApplication::translate("Paradox", "ланцюжок її блоків даних веде до блоку %1 з %2")
                              .arg(block)
                              .arg(blockCount));
        if (passed.testBit(block))
            throw damaged(QCoreApplication::translate("Paradox", "ланцюжок її блоків даних повертається до блоку %1").arg(block));
        passed.setBit(block);
        // Computed in 64 bits, since a high block number times the block size can exceed an int.
        // The whole block must lie within the file before its header is read.
        const qint64 start = s.headerSize + qint64(block - 1) * s.blockSize;
        if (start + s.blockSize > size)
            throw damaged(QCoreApplication::translate("Paradox", "її блок даних %1 лежить за кінцем файлу").arg(block));
        const int data = b.s16(start + 4);
        if (data < 0 || data > largestData || data % s.recordSize != 0)
            throw damaged(QCoreApplication::translate("Paradox", "її блок даних %1 вказує розмір записів, що не вміщується")
                              .arg(block));
        // The block is listed with the count reached so far, before its own records are added. If
        // the first block holds 40 records, the second gets firstRecord 40. Blocks hold at least
        // one record, so these numbers strictly rise, as the search in recordStart() needs.
        s.blocks.append({start, s.recordCount});
        s.recordCount += data / s.recordSize + 1;
        // The next block number is tested at the top of the loop before it is used as an index or
        // an offset.
        block = int(b.u16(start));
    }
    // Compared unsigned, so a huge count in the header cannot turn negative on the way.
    if (headerRecords != quint32(s.recordCount))
        throw damaged(QCoreApplication::translate("Paradox", "її заголовок налічує записів: %1, а блоки даних містять %2")
                          .arg(headerRecords)
                          .arg(s.recordCount));
    return s;
}

// Finds the first block that starts after the wanted record and steps one back. With firstRecord
// values 0, 40 and 80, record 45 falls in the second block as its sixth record: 6 + 5 * 100 bytes
// past the block start for records of 100 bytes. The number must be from 0 to the count less one;
// in an empty table there is no block to step back to.
qint64 Structure::recordStart(int number) const
{
    const auto after = std::upper_bound(blocks.cbegin(), blocks.cend(), number,
                                        [](int n, const Block &block) { return n < block.firstRecord; });
    const Block &block = *(after - 1);
    return block.start + kBlockHeader + qint64(number - block.firstRecord) * recordSize;
}

// The library's handle of a table, over the bytes in memory: closed and freed
// when it goes, also when the table's constructor throws half-way.
struct Table::Library {
    // The memory behind the stream. It must not be changed or reassigned while the stream is open,
    // and read() compares records against it.
    QByteArray bytes;
    FILE *stream = nullptr;
    pxdoc_t *doc = nullptr;
    // Set only after PX_open_fp has succeeded, so that PX_close is not called on a document that
    // was never opened.
    bool open = false;
    // The library said something went wrong (its texts are not kept).
    bool complained = false;
    // The bytes of the record read last, exactly one record long; value() takes its fields from
    // here.
    QByteArray record;

    ~Library()
    {
        // The document goes before the stream it reads from, and the stream before the bytes,
        // which as a member are released only after this body has run.
        if (doc) {
            if (open)
                PX_close(doc);
            PX_delete(doc);
        }
        if (stream)
            std::fclose(stream);
    }
    static void onError(pxdoc_t *, int, const char *, void *data)
    {
        // The pointer is the one handed to PX_new3. The flag stays set until someone clears it, so
        // read() and value() reset it before they call the library.
        if (auto *self = static_cast<Library *>(data))
            self->complained = true;
    }
};

// Reads the file, checks it, hands the bytes to pxlib and compares both views of the table. A
// throw at any point leaves no object, and m_library releases whatever was already opened.
Table::Table(const QString &path) : m_path(path)
{
    QByteArray bytes;
    {
        if (const QString refused = OutputFile::inputRefusal(path); !refused.isEmpty())
            throw DbError(refused);
        QFile file(path);
        if (!file.exists())
            throw DbError(QCoreApplication::translate("Paradox", "Файлу \"%1\" не існує.").arg(shownName()));
        if (!file.open(QIODevice::ReadOnly))
            throw DbError(file.error() == QFileDevice::PermissionsError
                              ? QCoreApplication::translate("Paradox", "Файл \"%1\" не вдається прочитати: немає права на його читання.")
                                    .arg(shownName())
                              : QCoreApplication::translate("Paradox", "Файл \"%1\" не вдається відкрити.").arg(shownName()));
        // Tested before the reading, so an oversized file is never loaded into memory.
        if (file.size() > kLargestFile)
            throw DbError(QCoreApplication::translate("Paradox", "Файл \"%1\" завеликий для таблиці цін (понад %2 МБ).")
                              .arg(shownName())
                              .arg(kLargestFile / (1024 * 1024)));
        bytes = file.readAll();
        // readAll() returns what it got even when reading breaks off, so the error has to be asked
        // for separately.
        if (file.error() != QFileDevice::NoError)
            throw DbError(QCoreApplication::translate("Paradox", "Файл \"%1\" не вдається прочитати до кінця.").arg(shownName()));
    }
    m_structure = check(bytes, shownName());

    // The library's global start-up runs once per process, however many tables are opened and from
    // whichever thread.
    static std::once_flag booted;
    std::call_once(booted, [] { PX_boot(); });
    const QString unreadable = QCoreApplication::translate("Paradox", "Таблицю Paradox \"%1\" не вдається прочитати: бібліотека читання "
                                              "таблиць Paradox розуміє її інакше, ніж перевірка.")
                                   .arg(shownName());
    m_library = std::make_unique<Library>();
    Library &px = *m_library;
    // The bytes move to their final place before the stream is opened on them. The Library lives
    // on the heap and is not moved, so the buffer the stream points to stays put.
    px.bytes = std::move(bytes);
    px.stream = fmemopen(px.bytes.data(), size_t(px.bytes.size()), "r");
    px.doc = px.stream ? PX_new3(&Library::onError, pxAlloc, pxRealloc, pxFree, &px) : nullptr;
    if (!px.doc)
        throw DbError(QCoreApplication::translate("Paradox", "Не вистачає пам'яті, щоб відкрити таблицю Paradox \"%1\".").arg(shownName()));
    // Both signs count as failure: a negative result, and a message to onError during a call that
    // otherwise succeeded.
    if (PX_open_fp(px.doc, px.stream) < 0 || px.complained)
        throw DbError(unreadable);
    px.open = true;

    // pxlib must see the table as the check did.
    const pxhead_t *head = px.doc->px_head;
    bool same = head && head->px_recordsize == m_structure.recordSize
                && head->px_headersize == m_structure.headerSize
                && head->px_maxtablesize * 1024 == m_structure.blockSize
                && head->px_numrecords == recordCount() && head->px_encryption == 0
                && head->px_doscodepage == m_structure.codePage
                && head->px_numfields == m_structure.fields.size() && head->px_fields;
    // The comparison above has already matched the field count and found px_fields set; the loop
    // depends on both and stops at the first difference.
    for (int i = 0; same && i < m_structure.fields.size(); ++i) {
        const Field &f = m_structure.fields.at(i);
        const pxfield_t &pf = head->px_fields[i];
        same = static_cast<unsigned char>(pf.px_ftype) == f.type && pf.px_flen == f.length
               && pf.px_fdc == f.decimals && pf.px_fname && f.name == QString::fromLatin1(pf.px_fname);
    }
    if (!same)
        throw DbError(unreadable);
    px.record.resize(m_structure.recordSize);
}

// Defined here because destroying m_library needs the complete Library type, which the header only
// declares.
Table::~Table() = default;

QString Table::shownName() const
{
    return QDir::toNativeSeparators(m_path);
}

// The pointer leads into the table's own field list, so it is valid only as long as the table. If
// two names differ in case alone, the first one wins.
const Field *Table::field(const QString &name) const
{
    for (const Field &f : m_structure.fields)
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// Replaces the record held before, so take the values of one record before reading the next. After
// a throw the buffer must not be used.
void Table::read(int number)
{
    Library &px = *m_library;
    // The number is filled in first and the path last, so a % sign in the path cannot be mistaken
    // for a place to fill.
    const QString cannot = QCoreApplication::translate("Paradox", "Запис %1 таблиці Paradox \"%2\" не вдається прочитати")
                               .arg(number + 1)
                               .arg(shownName());
    if (number < 0 || number >= recordCount())
        throw DbError(cannot + QCoreApplication::translate("Paradox", ": у таблиці записів: %1.").arg(recordCount()));
    px.complained = false;
    // Clears the previous record, so none of its bytes can pass for part of this one.
    px.record.fill('\0');
    if (!PX_get_record(px.doc, number, px.record.data()) || px.complained)
        throw DbError(cannot + u'.');
    // The record where the check found it.
    if (std::memcmp(px.record.constData(), px.bytes.constData() + m_structure.recordStart(number),
                    size_t(m_structure.recordSize))
        != 0)
        throw DbError(cannot + QCoreApplication::translate("Paradox", ": бібліотека читання таблиць Paradox знаходить у ньому інші байти."));
}

// Converts from the record already in the buffer; `number` is used only in the error text and
// loads nothing. The library calls leave a positive result for a value, zero for an empty field
// and a negative one for failure, and v stays null unless a value came.
QVariant Table::value(const Field &f, int number) const
{
    Library &px = *m_library;
    // The field within the record: the check summed the lengths to its size.
    if (f.offset < 0 || f.length < 1 || f.offset + f.length > px.record.size())
        throw DbError(QCoreApplication::translate("Paradox", "Поле \"%1\" лежить поза записами таблиці Paradox \"%2\".")
                          .arg(f.name, shownName()));
    char *data = px.record.data() + f.offset;
    // An empty field is all zeros, whatever its type (pxlib's test of a long
    // reads past its four bytes).
    if (allZero(data, f.length))
        return QVariant();
    const auto damaged = [&] {
        return DbError(QCoreApplication::translate("Paradox", "Запис %1 таблиці Paradox \"%2\" не вдається прочитати: його поле \"%3\" "
                                      "не містить правильного значення.")
                           .arg(number + 1)
                           .arg(shownName(), f.name));
    };
    px.complained = false;
    int result = 0;
    QVariant v;
    switch (f.type) {
    case Alpha: {
        PxText text;
        result = PX_get_data_alpha(px.doc, data, f.length, &text.data);
        // The length is bounded by the field, so the text ends at the first zero byte or at the
        // field's full width.
        if (result > 0 && text.data)
            v = decode(QByteArray(text.data, qstrnlen(text.data, f.length)), codePage());
        break;
    }
    case Short: {
        short n = 0;
        result = PX_get_data_short(px.doc, data, f.length, &n);
        if (result > 0)
            v = QString::number(n);
        break;
    }
    case Long:
    case AutoIncrement: {
        long n = 0;
        result = PX_get_data_long(px.doc, data, f.length, &n);
        if (result > 0)
            v = QString::number(n);
        break;
    }
    case Number:
    case Currency: {
        double n = 0;
        result = PX_get_data_double(px.doc, data, f.length, &n);
        // Fifteen significant digits hide the rounding noise of binary fractions:
        // 0.30000000000000004 becomes "0.3". QString::number writes a point whatever the locale.
        if (result > 0)
            v = QString::number(n, 'g', 15);
        break;
    }
    case Bcd: {
        // Its first byte holds the sign and the decimals of the field; pxlib
        // fails (and loses its buffer) on any other count.
        if (f.length != 17 || (static_cast<unsigned char>(data[0]) & 0x3f) != f.decimals)
            throw damaged();
        PxText text;
        result = PX_get_data_bcd(px.doc, reinterpret_cast<unsigned char *>(data), f.decimals, &text.data);
        if (result > 0 && text.data) {
            // pxlib writes the decimal point of the C locale in force.
            QString n = QString::fromLatin1(text.data, qstrnlen(text.data, 40));
            // Anything but a digit or a minus sign becomes a point, so "12,50" turns into "12.50".
            for (QChar &c : n)
                if (!c.isDigit() && c != u'-')
                    c = u'.';
            v = n;
        }
        break;
    }
    // Reached only by a field with contents: an empty date or memo has already returned null
    // above.
    default:
        throw DbError(QCoreApplication::translate("Paradox", "Поле \"%1\" таблиці Paradox \"%2\" не містить ні тексту, ні чисел.")
                          .arg(f.name, shownName()));
    }
    if (result < 0 || px.complained)
        throw damaged();
    // Text that decodes to nothing counts as an empty field, so callers see null and not an empty
    // string.
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return QVariant();
    return v;
}

// The pages with tables here do not depend on which codecs Qt offers. The others are looked up by
// name, 1252 as "windows-1252" and 437 as "IBM437"; if Qt has no such codec the bytes are read as
// Latin-1, so an unfamiliar page does not stop the reading.
QString decode(const QByteArray &bytes, int codePage)
{
    switch (codePage) {
    case 0:
    case 1251:
        return decodeByTable(bytes, kWindows1251, false);
    case 866:
        return decodeByTable(bytes, kDos866, false);
    case 1125:
        return decodeByTable(bytes, kDos866, true);
    default:
        break;
    }
    const QByteArray name = codePage >= 1250 && codePage <= 1258 ? "windows-" + QByteArray::number(codePage)
                                                                  : "IBM" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    if (decoder.isValid())
        return decoder(bytes);
    return QString::fromLatin1(bytes);
}

} // namespace Paradox
