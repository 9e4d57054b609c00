#pragma once
// The import of prices from a Paradox table (a .Db file of the old desktop
// databases) into the current price list. Every record of the table becomes
// one new price: its fields "Number", "Name", "NamePrint" and "Unit" (found
// by name, letter case ignored) go into the price's fields of the same
// names, and the price gets the next free code `ID_Price` of its price list
// (one more than the largest code there). The prices are written through
// the view of prices (TbPrice, the detail of the current price list in
// QbPriceList), so its rules — the time stamps — apply as for any other
// write, and the view is re-read after each price.
//
// The import has two halves. The first (`readFile`, in ParadoxPrices.cpp,
// with no database) reads the whole table before anything is written: the
// file's structure is checked by our own code before pxlib opens it (see
// ParadoxTable.h: header, field list, record size against the fields, the
// chain of data blocks walked with bounds and without passing a block twice,
// no password, the records of the blocks counted against the header), then
// every record is read and its four values decoded. A file that is not a
// Paradox table, is damaged or protected by a password, lacks one of the
// four fields (or holds one of them in a memo or other non-text, non-number
// field), or has a record that cannot be read ends the import with a
// DbError that names the file, and nothing is written. The second half
// writes the prices; only a price the database refuses ends it there, and
// the prices written before it stay. The file is closed in every case.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataView;
class ViewSet;

namespace PriceImport {

// The fields copied from every record, in the order they are copied.
QStringList copiedFields();

// The values of the copied fields of every record of the table at `path`,
// in the order of the table (null for an empty field). Reads and checks the
// whole table first; throws DbError.
QList<QVariantList> readFile(const QString &path);

// Imports the table at `path` into the current price list of `views`
// (QbPriceList with its prices TbPrice; opened when closed). Returns how
// many prices were written. Throws DbError.
int importFile(const QString &path, ViewSet &views);

// Text of a Paradox table in its code page (the DOS code page number in its
// header: 866, 1125, 1251, ...; 0 for a table that names none, read as the
// program's own Windows-1251).
QString decode(const QByteArray &bytes, int codePage);

} // namespace PriceImport
