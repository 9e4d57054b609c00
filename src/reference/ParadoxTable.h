#pragma once
// A Paradox table (a .Db file of the old desktop databases) opened for
// reading through pxlib, after a check of its structure by our own code.
//
// pxlib trusts the file it reads: it sizes a record from the header but
// places the fields by the lengths in the field list, follows the chain of
// data blocks without a bound (a chain that returns to a block it passed
// keeps it there for good), decrypts a password-protected table with
// whatever key its header holds, and counts the records by the header while
// it only warns that the blocks hold another number. So a table is read
// whole into memory and checked here first (`Paradox::check`), with every
// offset bounded by the size of the file:
//   - the header: a table (not an index or another Paradox file), a known
//     version, a block size of 1..32 KiB, a header size that holds the field
//     list and fits in the file, no password;
//   - the field list: 1..255 fields of known types, each of the length its
//     type has (alpha 1..255), their names closed within the header, the
//     record size of the header equal to the sum of the field lengths, and
//     a record that fits in a data block;
//   - the chain of data blocks from the first block: every block one of the
//     table's blocks, none passed twice, each wholly within the file, each
//     with 1 up to as many records as fit in it;
//   - the records counted in the chain equal to the count of the header.
// Only a table that passes goes to pxlib, and from memory: pxlib reads the
// very bytes that were checked. What it then reports of the header and of
// every record is compared with the check's findings, and a difference
// refuses the table as well. A refusal is a DbError whose text names the
// file; the library's own texts are never shown.
//
// The layout, as the tables pxlib writes and the desktop databases show it
// (numbers little-endian):
//   0x00 u16 record size          0x02 u16 header size (blocks start there)
//   0x04 u8  file type (0 keyed table, 2 table, others index files)
//   0x05 u8  size of a data block in KiB
//   0x06 u32 number of records    0x0c u16 number of blocks in the file
//   0x0e u16 first block of the chain (0: no records)
//   0x10 u16 last block           0x21 u16 number of fields
//   0x25 u32 password key; 0xFF00FF00 in versions 4.0 and later says the
//            key is at 0x5c instead (0: no password)
//   0x39 u8  version: 3 (3.0), 4 (3.5), 5..9 (4.0), 10..11 (5.0), 12 (7.0)
//   0x58     from version 4.0 on, 32 bytes more: 0x5c u32 password key,
//            0x6a u16 DOS code page
//   then     per field its type and length (u8 each); a pointer to the
//            table name (4 bytes) and one per field (4 bytes each); the
//            table name (261 bytes in version 7.0, else 79), closed by a
//            zero; the field names, each closed by a zero.
//   A data block numbered n (from 1) starts at header size + (n - 1) *
//   block size: u16 next block (0 ends the chain), u16 previous block, s16
//   (records in the block - 1) * record size, then the records.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <memory>

namespace Paradox {

// Field types.
enum FieldType : int {
    Alpha = 0x01,
    Date = 0x02,
    Short = 0x03,
    Long = 0x04,
    Currency = 0x05,
    Number = 0x06,
    Logical = 0x09,
    Memo = 0x0C,
    Blob = 0x0D,
    FormattedMemo = 0x0E,
    Ole = 0x0F,
    Graphic = 0x10,
    Time = 0x14,
    Timestamp = 0x15,
    AutoIncrement = 0x16,
    Bcd = 0x17,
    Bytes = 0x18,
};

struct Field {
    QString name;     // as stored, read as Latin-1
    int type = 0;
    int length = 0;   // in the record (a BCD field takes 17 bytes)
    int decimals = 0; // of a BCD field
    int offset = 0;   // in the record
};

// What the check found in a table file.
struct Structure {
    int recordSize = 0;
    int headerSize = 0;
    int blockSize = 0;
    int codePage = 0; // 0 when the header names none
    QList<Field> fields;
    // The data blocks in the order of the chain: where each starts in the
    // file and the number of the first of its records (from 0).
    struct Block {
        qint64 start = 0;
        int firstRecord = 0;
    };
    QList<Block> blocks;
    int recordCount = 0;

    // Where record `number` (from 0, less than the count) starts in the file.
    qint64 recordStart(int number) const;
};

// Checks the bytes of a table file; throws DbError naming `shownName` for a
// file that is not a Paradox table, is damaged or protected by a password.
Structure check(const QByteArray &file, const QString &shownName);

// The largest file read: far more than any table of prices.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

// One table open for reading; closed when it goes, whatever happened.
class Table {
public:
    // Reads and checks the file, then opens it through pxlib. Throws DbError.
    explicit Table(const QString &path);
    ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    QString shownName() const;
    int codePage() const { return m_structure.codePage; }
    int recordCount() const { return m_structure.recordCount; }
    const QList<Field> &fields() const { return m_structure.fields; }
    // The field of that name (letter case ignored); null when there is none.
    const Field *field(const QString &name) const;

    // Reads record `number` (from 0) through pxlib. Throws DbError.
    void read(int number);
    // The value of a field of the record read last: text decoded from the
    // table's code page, numbers as text; null for an empty field. Text and
    // number fields only (alpha, short, long, autoincrement, number,
    // currency, BCD). Throws DbError.
    QVariant value(const Field &f, int number) const;

private:
    QString m_path;
    Structure m_structure;
    struct Library;
    std::unique_ptr<Library> m_library;
};

// Text of a Paradox table in its code page (the DOS code page number in its
// header: 866, 1125, 1251, ...; 0 for a table that names none, read as the
// program's own Windows-1251).
QString decode(const QByteArray &bytes, int codePage);

} // namespace Paradox
