#pragma once
// Reading the first sheet of a spreadsheet file from outside: Excel 2007 and
// later (.xlsx), OpenDocument (.ods), both zip archives of XML read with
// libzip and the XML stream reader; Excel 97-2003 (.xls) through libfreexl;
// and text separated by ";" or "," (.csv), UTF-8 or Windows-1251.
//
// The files are checked before use: a file too large, an archive entry that
// unpacks to more than a bounded size (whatever its header claims), a sheet
// of too many rows, columns or cells, XML nested too deep, references past
// the sheet's bounds or a structure that does not hold together make the
// reading stop with a message that names the file, never a crash or a hang.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace SheetReaders {

// The bounds a file must keep.
struct Limits {
    qint64 fileBytes = 32 * 1024 * 1024;      // the file itself
    qint64 entryBytes = 128 * 1024 * 1024;    // one unpacked archive entry
    int rows = 100000;
    int columns = 256;
    qint64 cells = 2000000;                   // cells holding a value
    int depth = 64;                           // nesting of XML elements
};

// A sheet: rows of cells, each cell a text, a number (double) or a date
// (QDate), or null for an empty cell. Rows may differ in length.
struct Sheet {
    QList<QVariantList> rows;
    int columnCount() const;
    QVariant cell(int row, int column) const;
    // The cell shown as text: a date as dd.MM.yyyy, a whole number without
    // a fraction.
    QString text(int row, int column) const;
};

// The outcome: the sheet, or the reason it could not be read.
struct Result {
    Sheet sheet;
    QString error; // empty when the file was read
    bool ok() const { return error.isEmpty(); }
};

enum class Format { Unknown, Csv, Xlsx, Ods, Xls };

// The format by the file's first bytes, then by its name.
Format detect(const QByteArray &head, const QString &fileName);

Result readFile(const QString &path, const Limits &limits = {});

// The readers on the bytes of a file (the .xls reader needs a file).
Result readCsv(const QByteArray &data, const Limits &limits = {});
Result readXlsx(const QByteArray &data, const Limits &limits = {});
Result readOds(const QByteArray &data, const Limits &limits = {});
Result readXls(const QString &path, const Limits &limits = {});

// Text of a .csv file: UTF-8 (with or without its mark) when the bytes are
// valid UTF-8, else Windows-1251.
QString decodeText(const QByteArray &data);
// The separator of a .csv text: ";" or ",", whichever splits the first
// lines (outside quotes) more evenly and more often.
QChar guessSeparator(const QString &text);

// An Excel serial day number as a date (1900 system); invalid out of range.
QDate excelDate(double serial);

} // namespace SheetReaders
