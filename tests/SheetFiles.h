/*
 * Turns the same rows of cell values into the bytes of several spreadsheet formats. The write
 * function picks a builder by format name; each builder assembles the whole file in memory and
 * writeFile stores it, except that .xls rows go as JSON to a Python process which creates the file
 * itself. Cells are told apart by the type id of their QVariant. Pass numbers as double: an int
 * would become a number in .xlsx and .ods but a text in .xls.
 */
#pragma once
// Spreadsheet files written by the tests: .xlsx and .ods as zip archives of
// XML (libzip), .csv in either encoding, .xls through the small script
// make_xls.py (python3-xlwt). A cell is a QString, a double, a QDate or null.

#include <QByteArray>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QVariant>

#include <zip.h>

namespace SheetFiles {

using Rows = QList<QVariantList>;

// Escapes <, >, & and the double quote, which is enough for element text and for attributes in
// double quotes.
inline QString xmlEscape(const QString &t)
{
    return t.toHtmlEscaped();
}

// A zip archive of the named entries; `stored` leaves them uncompressed.
inline QByteArray zipOf(const QList<std::pair<QString, QByteArray>> &entries, bool stored = false)
{
    // The archive is built in a growing memory buffer, so no temporary file is needed.
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    // Closing the archive drops its own reference to the buffer. This extra one keeps the buffer
    // alive so that the finished bytes can be read below, and zip_source_free gives it back.
    zip_source_keep(target);
    for (const auto &e : entries) {
        // The last argument 0 means libzip neither copies nor frees the bytes. It reads them only
        // when the archive is closed, so the entries must stay alive and unchanged until then.
        zip_source_t *s = zip_source_buffer(zip, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        const zip_int64_t i = zip_file_add(zip, e.first.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
        if (stored)
            zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_STORE, 0);
    }
    // The archive is written into the buffer here; before this call there is nothing to read back.
    zip_close(zip);
    QByteArray out;
    zip_source_open(target);
    // Seeking to the end and asking for the position gives the size; the second seek returns to
    // the start for the read.
    zip_source_seek(target, 0, SEEK_END);
    const zip_int64_t size = zip_source_tell(target);
    zip_source_seek(target, 0, SEEK_SET);
    out.resize(qsizetype(size));
    zip_source_read(target, out.data(), zip_uint64_t(size));
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

// Takes zero-based indexes and gives the usual sheet reference, so row 0, column 0 is "A1".
inline QString cellRef(int row, int column)
{
    QString letters;
    // Column letters count in base 26 without a zero digit, hence the n - 1 in both steps. Column
    // 25 starts as n = 26 and gives "Z" alone; column 27 starts as 28, gives "B", leaves n = 1,
    // then gives "A", so the result is "AB".
    int n = column + 1;
    while (n > 0) {
        letters.prepend(QChar(u'A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return letters + QString::number(row + 1);
}

// The sheet XML of an .xlsx; texts shared, dates as serial numbers in style 1.
inline QByteArray xlsxSheet(const Rows &rows, QStringList *shared)
{
    // The caller's list of shared texts is filled on the way: a cell holds only the index of its
    // text, so the string table must be written from this same list in the same order.
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int r = 0; r < rows.size(); ++r) {
        x += QStringLiteral("<row r=\"%1\">").arg(r + 1).toUtf8();
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QVariant v = rows.at(r).at(c);
            const QString ref = cellRef(r, c);
            // An empty cell is left out altogether. Its neighbours still land in the right columns
            // because each written cell carries its own reference, and a reader has to go by that
            // rather than by counting cells.
            if (v.isNull())
                continue;
            if (v.typeId() == QMetaType::QString) {
                // A text seen before reuses its index, so "a" in two cells is stored once and both
                // cells hold the same number.
                int i = int(shared->indexOf(v.toString()));
                if (i < 0) {
                    i = int(shared->size());
                    shared->append(v.toString());
                }
                x += QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(i).toUtf8();
            } else if (v.typeId() == QMetaType::QDate) {
                // Counting days from 30 December 1899 gives the serial numbers spreadsheets use
                // for dates from March 1900 on; 1 January 2024 becomes 45292. Only the style marks
                // the cell as a date, since the stored value is a plain number.
                const qint64 serial = QDate(1899, 12, 30).daysTo(v.toDate());
                x += QStringLiteral("<c r=\"%1\" s=\"1\"><v>%2</v></c>").arg(ref).arg(serial).toUtf8();
            } else {
                // Fifteen significant digits keep a decimal such as 0.1 short instead of showing
                // its binary remainder.
                x += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, QString::number(v.toDouble(), 'g', 15)).toUtf8();
            }
        }
        x += "</row>";
    }
    x += "</sheetData></worksheet>";
    return x;
}

inline QByteArray xlsx(const Rows &rows)
{
    QStringList shared;
    // The sheet has to be built before the string table, because building it is what fills the
    // shared list.
    const QByteArray sheet = xlsxSheet(rows, &shared);
    QByteArray strings = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sst xmlns=\"http://schemas.openxmlformats.org/"
                         "spreadsheetml/2006/main\">";
    for (const QString &t : shared)
        strings += "<si><t xml:space=\"preserve\">" + xmlEscape(t).toUtf8() + "</t></si>";
    strings += "</sst>";
    // Style 0 is the plain one and style 1 carries the date format 164, which the date cells
    // select with s="1". Reordering the two xf entries would turn numbers into dates.
    const QByteArray styles =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<styleSheet xmlns=\"http://schemas.openxmlformats.org/"
        "spreadsheetml/2006/main\"><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"dd/mm/yyyy\"/></numFmts>"
        "<cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/></cellXfs></styleSheet>";
    const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<workbook xmlns=\"http://schemas.openxmlformats.org/"
        "spreadsheetml/2006/main\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<sheets><sheet name=\"Аркуш1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    // The sheet is stored as data.xml, not under the customary sheet1.xml, so a reader finds it
    // only by following rId1 from the workbook through these relationships.
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships xmlns=\"http://schemas.openxmlformats.org/package/"
        "2006/relationships\"><Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
        "relationships/worksheet\" Target=\"worksheets/data.xml\"/></Relationships>";
    const QByteArray types =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/"
        "content-types\"><Default Extension=\"xml\" ContentType=\"application/xml\"/></Types>";
    // The entry names must agree with the paths in the parts above: the relationship target is
    // relative to the xl folder.
    return zipOf({{QStringLiteral("[Content_Types].xml"), types},
                  {QStringLiteral("xl/workbook.xml"), workbook},
                  {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
                  {QStringLiteral("xl/styles.xml"), styles},
                  {QStringLiteral("xl/sharedStrings.xml"), strings},
                  {QStringLiteral("xl/worksheets/data.xml"), sheet}});
}

// The content.xml of an .ods; equal neighbours of a row are written as one
// repeated cell, and the sheet ends with the usual long run of empty rows.
inline QByteArray odsContent(const Rows &rows)
{
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
                   "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                   "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                   "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body><office:spreadsheet>"
                   "<table:table table:name=\"Аркуш1\">";
    for (const QVariantList &row : rows) {
        x += "<table:table-row>";
        // The index advances by the length of each run, not by one. A row of 5, 5, 5, "a" gives
        // one cell repeated three times and then one plain cell; neighbouring nulls fold in the
        // same way.
        for (int c = 0; c < row.size();) {
            int repeat = 1;
            while (c + repeat < row.size() && row.at(c + repeat) == row.at(c))
                ++repeat;
            // The exact value goes into the attribute and a rougher form into the visible text. A
            // date shows a two-digit year, and 1234567.89 shows as 1.23457e+06, so a reader that
            // takes the text instead of the attribute gets a different value.
            const QVariant v = row.at(c);
            const QByteArray rep = repeat > 1 ? QStringLiteral(" table:number-columns-repeated=\"%1\"").arg(repeat).toUtf8()
                                              : QByteArray();
            if (v.isNull())
                x += "<table:table-cell" + rep + "/>";
            else if (v.typeId() == QMetaType::QString)
                x += "<table:table-cell" + rep + " office:value-type=\"string\"><text:p>" + xmlEscape(v.toString()).toUtf8()
                     + "</text:p></table:table-cell>";
            else if (v.typeId() == QMetaType::QDate)
                x += "<table:table-cell" + rep + " office:value-type=\"date\" office:date-value=\""
                     + v.toDate().toString(Qt::ISODate).toUtf8() + "\"><text:p>"
                     + v.toDate().toString(QStringLiteral("dd.MM.yy")).toUtf8() + "</text:p></table:table-cell>";
            else
                x += "<table:table-cell" + rep + " office:value-type=\"float\" office:value=\""
                     + QByteArray::number(v.toDouble(), 'g', 15) + "\"><text:p>" + QByteArray::number(v.toDouble())
                     + "</text:p></table:table-cell>";
            c += repeat;
        }
        // Every row also ends in a long run of empty cells, which a reader should not count as
        // data.
        x += "<table:table-cell table:number-columns-repeated=\"1020\"/></table:table-row>";
    }
    // Expanded, this single element would be over a thousand million empty cells, so a reader must
    // skip the repeat rather than unfold it.
    x += "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
         "table:number-columns-repeated=\"1024\"/></table:table-row>";
    x += "</table:table></office:spreadsheet></office:body></office:document-content>";
    return x;
}

inline QByteArray ods(const Rows &rows)
{
    return zipOf({{QStringLiteral("mimetype"), QByteArray("application/vnd.oasis.opendocument.spreadsheet")},
                  {QStringLiteral("content.xml"), odsContent(rows)}},
                 false);
}

// Gives one field ready for joining: null becomes an empty field and a date is written with a
// four-digit year.
inline QString csvCell(const QVariant &v, QChar sep)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    // Only a double gets the decimal comma: 1.5 becomes 1,5 in a ";" file and stays 1.5 with other
    // separators, while a text "1.5" keeps its point.
    QString t = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString();
    if (sep == u';' && v.typeId() == QMetaType::Double)
        t.replace(u'.', u','); // the decimal comma of a ";" file
    // This comes after the comma is put in, so the check sees the final text. A field with the
    // separator, a quote or a line feed is wrapped in quotes and its inner quotes are doubled: a"b
    // becomes "a""b".
    if (t.contains(sep) || t.contains(u'"') || t.contains(u'\n'))
        t = u'"' + QString(t).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"';
    return t;
}

// Windows-1251 of the Ukrainian and Russian letters the tests use.
inline QByteArray cp1251(const QString &text)
{
    // The letters from А to я lie in one unbroken run in both encodings, so a fixed shift maps
    // them: U+0410 gives 0xC0 and U+044F gives 0xFF. The Ukrainian letters outside that run are
    // listed one by one, and a character not covered becomes a question mark.
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80)
            out.append(char(u));
        else if (u >= 0x0410 && u <= 0x044F)
            out.append(char(0xC0 + (u - 0x0410)));
        else if (u == 0x0406) out.append(char(0xB2)); // І
        else if (u == 0x0456) out.append(char(0xB3)); // і
        else if (u == 0x0407) out.append(char(0xAF)); // Ї
        else if (u == 0x0457) out.append(char(0xBF)); // ї
        else if (u == 0x0404) out.append(char(0xAA)); // Є
        else if (u == 0x0454) out.append(char(0xBA)); // є
        else if (u == 0x0490) out.append(char(0xA5)); // Ґ
        else if (u == 0x0491) out.append(char(0xB4)); // ґ
        else if (u == 0x2116) out.append(char(0xB9)); // №
        else out.append('?');
    }
    return out;
}

// The last row ends in a line break too, and UTF-8 output carries no byte order mark.
inline QByteArray csv(const Rows &rows, QChar sep = u';', bool windows1251 = false)
{
    QString text;
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (const QVariant &v : row)
            cells << csvCell(v, sep);
        text += cells.join(sep) + QStringLiteral("\r\n");
    }
    return windows1251 ? cp1251(text) : text.toUtf8();
}

// Writes an .xls through make_xls.py; false when the script cannot run.
inline bool writeXls(const QString &path, const Rows &rows)
{
    // JSON has no date type, so a date travels as an object with a "date" member, which keeps it
    // distinct from a text that looks the same. Nulls are sent as well, to hold the later cells in
    // their columns.
    QJsonArray json;
    for (const QVariantList &row : rows) {
        QJsonArray r;
        for (const QVariant &v : row) {
            if (v.isNull())
                r.append(QJsonValue());
            else if (v.typeId() == QMetaType::QDate)
                r.append(QJsonObject{{QStringLiteral("date"), v.toDate().toString(Qt::ISODate)}});
            else if (v.typeId() == QMetaType::Double)
                r.append(v.toDouble());
            else
                r.append(v.toString());
        }
        json.append(r);
    }
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(HOX2_SOURCE_DIR "/tests/make_xls.py"), path});
    if (!p.waitForStarted())
        return false;
    p.write(QJsonDocument(json).toJson(QJsonDocument::Compact));
    // Closing the channel lets the script see the end of its input once the JSON has been passed
    // on.
    p.closeWriteChannel();
    // Success takes a finish within 30 seconds, exit code 0 and a file at the path.
    return p.waitForFinished(30000) && p.exitCode() == 0 && QFile::exists(path);
}

// Replaces an existing file; a short write counts as failure.
inline bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The file of a format ("xlsx", "ods", "xls", "csv") with these rows.
inline bool write(const QString &path, const QString &format, const Rows &rows)
{
    // Format names are matched exactly, in lower case, and an unknown one gives false without
    // touching the path. A .csv made here has the defaults of csv: semicolons and UTF-8.
    if (format == QLatin1String("xlsx"))
        return writeFile(path, xlsx(rows));
    if (format == QLatin1String("ods"))
        return writeFile(path, ods(rows));
    if (format == QLatin1String("csv"))
        return writeFile(path, csv(rows));
    if (format == QLatin1String("xls"))
        return writeXls(path, rows);
    return false;
}

} // namespace SheetFiles
