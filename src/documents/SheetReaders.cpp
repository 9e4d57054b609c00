/*
 * Turns a CSV, XLSX, ODS or XLS file into a sheet of values, or into a text saying why it could
 * not. readFile() loads the bytes within the size limit, has detect() choose the format, and puts
 * the file's name before the reason a reader gives. The readers pass their cells to a Builder,
 * which holds the limits on rows, columns and cells. The two zipped formats are unpacked by
 * Archive and walked with Xml. Helpers stop a reading by throwing Refused, and the reader that
 * called them catches it, so no exception of that type leaves a reader.
 */
#include "documents/SheetReaders.h"
#include "base/OutputFile.h"

#include "reference/ParadoxTable.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <freexl.h>
#include <zip.h>

#include <cmath>
#include <memory>
#include <optional>

namespace SheetReaders {

namespace {

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

// A reading stops with its reason: a text shown after the file's name.
struct Refused {
    QString reason;
};

// Ends the reading from whatever depth it has reached: the exception passes through the helpers to
// readCsv, readXlsx, readOds or readXls, which puts the reason in the result. As it never returns,
// a caller can use a value straight after the check that refuses it.
[[noreturn]] void refuse(const QString &reason)
{
    throw Refused{reason};
}

// Divides whole numbers, so a part of a megabyte is dropped: 1572864 bytes give "1".
QString megabytes(qint64 bytes)
{
    return QString::number(bytes / (1024 * 1024));
}

// The cells of a sheet being read, kept within the limits.
class Builder {
public:
    // Keeps a reference to the limits, not a copy, so they have to outlive the builder.
    explicit Builder(const Limits &limits) : m_limits(limits) {}

    // Stores one cell and grows the sheet just far enough to hold it. On an empty sheet, set(2, 1,
    // "x") leaves rows 0 and 1 as empty lists and makes row 2 a null followed by "x", so rows can
    // differ in length.
    void set(qint64 row, qint64 column, const QVariant &value)
    {
        // Nulls and empty strings leave before the limits are looked at. They do not count as
        // cells or lengthen the sheet, and an empty cell far outside the limits is no reason to
        // refuse a file.
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            return;
        if (row < 0 || column < 0)
            refuse(QCoreApplication::translate("SheetReaders", "посилання на клітинку поза аркушем"));
        // Both bounds are checked before anything grows; otherwise one far reference would make
        // the loops below fill memory with empty rows or nulls.
        if (row >= m_limits.rows)
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 рядків").arg(m_limits.rows));
        if (column >= m_limits.columns)
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 стовпців").arg(m_limits.columns));
        // Counts stored values, not places: a second value for the same cell is counted again.
        if (++m_cells > m_limits.cells)
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 заповнених клітинок").arg(m_limits.cells));
        while (m_sheet.rows.size() <= row)
            m_sheet.rows.append(QVariantList());
        QVariantList &r = m_sheet.rows[row];
        while (r.size() <= column)
            r.append(QVariant());
        r[column] = value;
    }
    // Moves the sheet out, so it is called once, after the last set().
    Sheet take() { return std::move(m_sheet); }

private:
    const Limits &m_limits;
    Sheet m_sheet;
    qint64 m_cells = 0;
};

// The XML stream reader with a bound on the nesting of elements.
class Xml {
public:
    Xml(const QByteArray &data, const Limits &limits) : m_reader(data), m_limits(limits) {}

    // The next start or end of an element; false at the end of the text.
    bool next()
    {
        // A start is counted before it is returned and an end is taken off, so depth() includes an
        // element at its start and no longer at its end. A caller that notes the depth at a start
        // has reached the matching end when isEnd() holds and depth() is smaller: noted as 5, it
        // is 4 there.
        while (!m_reader.atEnd()) {
            const auto token = m_reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (++m_depth > m_limits.depth)
                    refuse(QCoreApplication::translate("SheetReaders", "XML вкладено глибше %1 рівнів").arg(m_limits.depth));
                return true;
            }
            if (token == QXmlStreamReader::EndElement) {
                --m_depth;
                return true;
            }
            // A document type can declare entities that expand into far more text than the entry
            // holds, so it is refused as soon as it is met.
            if (token == QXmlStreamReader::DTD)
                refuse(QCoreApplication::translate("SheetReaders", "XML з визначенням типу документа"));
        }
        // atEnd() is also true after an error. Without this check, XML that breaks off in the
        // middle would pass for a finished document.
        if (m_reader.hasError())
            refuse(QCoreApplication::translate("SheetReaders", "XML пошкоджено (рядок %1)").arg(m_reader.lineNumber()));
        return false;
    }
    bool isStart() const { return m_reader.isStartElement(); }
    bool isEnd() const { return m_reader.isEndElement(); }
    // The local name, without a prefix, so the .xlsx code matches elements whatever prefix the
    // file uses. The .ods code compares qualifiedName() for its table elements instead.
    QStringView name() const { return m_reader.name(); }
    QStringView qualifiedName() const { return m_reader.qualifiedName(); }
    int depth() const { return m_depth; }
    // Takes the first attribute whose full or local name matches, so "id" also finds "r:id". A
    // missing attribute gives a null string, which toInt() and toLongLong() turn into 0.
    QString attribute(const char *name) const
    {
        for (const QXmlStreamAttribute &a : m_reader.attributes())
            if (a.qualifiedName() == QLatin1String(name) || a.name() == QLatin1String(name))
                return a.value().toString();
        return QString();
    }
    bool hasAttribute(const char *name) const
    {
        for (const QXmlStreamAttribute &a : m_reader.attributes())
            if (a.qualifiedName() == QLatin1String(name))
                return true;
        return false;
    }
    // Text and element tokens together (for the text of a cell).
    QXmlStreamReader &reader() { return m_reader; }
    // For code that takes tokens straight from reader() and so bypasses next(): entered() and
    // left() keep the depth in step with the elements it opens and closes.
    void entered() { ++m_depth; }
    void left() { --m_depth; }

private:
    QXmlStreamReader m_reader;
    const Limits &m_limits;
    // Elements open at the moment. Each start counted here needs its end counted too, or the loops
    // that compare depths would stop at the wrong element.
    int m_depth = 0;
};

// The text of the element the reader stands on, with the texts of all its
// children (but not of those named in `skip`); ends on its end element.
QString elementText(Xml &xml, const Limits &limits, QStringView skip = {})
{
    QXmlStreamReader &r = xml.reader();
    QString out;
    // The start the reader stands on is level 1, so the end that brings the count to 0 is its own.
    int level = 1;
    int skipping = 0;
    while (!r.atEnd()) {
        const auto token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            xml.entered();
            ++level;
            if (level > limits.depth)
                refuse(QCoreApplication::translate("SheetReaders", "XML вкладено глибше %1 рівнів").arg(limits.depth));
            // Once inside a skipped element, each nested start adds one and each end takes one
            // off, so text counts again only after the skipped element itself has closed. With
            // "rPh" skipped, an rPh holding a t goes 1, 2, 1, 0, and the text of the t is left
            // out.
            if (skipping || (!skip.isEmpty() && r.name() == skip))
                ++skipping;
            else if (r.name() == QLatin1String("s")) // OpenDocument's run of spaces
                out += u' ';
            else if (r.name() == QLatin1String("tab"))
                out += u'\t';
            else if (r.name() == QLatin1String("line-break"))
                out += u'\n';
        } else if (token == QXmlStreamReader::EndElement) {
            // Also done for the last end, which pairs with the start the caller counted through
            // next() or entered(). On return the depth is that of the parent, and the caller's
            // next next() goes on after the element.
            xml.left();
            if (--level == 0)
                return out;
            if (skipping)
                --skipping;
        } else if (token == QXmlStreamReader::Characters && !skipping) {
            out += r.text();
            // Checked as each piece arrives, so an overlong text stops early and is not first
            // collected whole.
            if (out.size() > 32767)
                refuse(QCoreApplication::translate("SheetReaders", "текст клітинки довший 32767 знаків"));
        } else if (token == QXmlStreamReader::DTD) {
            refuse(QCoreApplication::translate("SheetReaders", "XML з визначенням типу документа"));
        }
    }
    if (r.hasError())
        refuse(QCoreApplication::translate("SheetReaders", "XML пошкоджено (рядок %1)").arg(r.lineNumber()));
    return out;
}

// ---- zip archives ----------------------------------------------------------------------

class Archive {
public:
    Archive(const QByteArray &data, const Limits &limits) : m_data(data), m_limits(limits)
    {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to take over the buffer. It reads from the caller's bytes in
        // place, so `data` has to outlive the archive.
        zip_source_t *source = zip_source_buffer_create(m_data.constData(), zip_uint64_t(m_data.size()), 0, &error);
        if (!source) {
            zip_error_fini(&error);
            refuse(QCoreApplication::translate("SheetReaders", "архів не прочитано"));
        }
        // The strict attempt comes first. When opening fails the source still belongs to the
        // caller, which is why the same one can be tried again below.
        m_zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
        if (!m_zip) {
            // Without the consistency check a damaged directory is still found
            // below, entry by entry.
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
        }
        zip_error_fini(&error);
        if (!m_zip) {
            // An opened archive owns its source, so it is freed here only because both attempts
            // failed.
            zip_source_free(source);
            refuse(QCoreApplication::translate("SheetReaders", "це не zip-архів або архів пошкоджено"));
        }
        const zip_int64_t count = zip_get_num_entries(m_zip, 0);
        if (count < 0 || count > 10000)
            refuse(QCoreApplication::translate("SheetReaders", "архів містить забагато файлів"));
    }
    ~Archive()
    {
        // Closes the archive without writing anything back.
        if (m_zip)
            zip_discard(m_zip);
    }
    Archive(const Archive &) = delete;
    Archive &operator=(const Archive &) = delete;

    bool has(const QString &name) const { return zip_name_locate(m_zip, name.toUtf8().constData(), 0) >= 0; }

    // An entry unpacked, at most the entry limit whatever its header says;
    // nothing when there is no such entry.
    std::optional<QByteArray> read(const QString &name) const
    {
        // A missing entry is an ordinary answer and left to the caller: readXlsx can do without
        // shared strings or styles, but not without the sheet. An entry that is there but cannot
        // be unpacked is refused.
        const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), 0);
        if (index < 0)
            return std::nullopt;
        zip_file_t *file = zip_fopen_index(m_zip, zip_uint64_t(index), 0);
        if (!file)
            refuse(QCoreApplication::translate("SheetReaders", "файл %1 в архіві не розпаковано").arg(name));
        QByteArray out;
        char buffer[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                zip_fclose(file);
                refuse(QCoreApplication::translate("SheetReaders", "файл %1 в архіві пошкоджено").arg(name));
            }
            if (n == 0)
                break;
            // Tested before the piece is appended, so `out` never grows past the limit, however
            // far a small entry would expand.
            if (out.size() + n > m_limits.entryBytes) {
                zip_fclose(file);
                refuse(QCoreApplication::translate("SheetReaders", "файл %1 в архіві розпаковується більше ніж у %2 МБ")
                           .arg(name, megabytes(m_limits.entryBytes)));
            }
            out.append(buffer, qsizetype(n));
        }
        // Closing can still report an error in the entry, so the bytes count as good only after it
        // succeeds.
        if (zip_fclose(file) != 0)
            refuse(QCoreApplication::translate("SheetReaders", "файл %1 в архіві пошкоджено").arg(name));
        return out;
    }

private:
    const QByteArray &m_data;
    const Limits &m_limits;
    zip_t *m_zip = nullptr;
};

// ---- .xlsx -----------------------------------------------------------------------------

// The column (from 0) of a cell reference such as "AB12"; -1 for none.
qint64 referenceColumn(QStringView ref, qint64 *row)
{
    // Reads the letters as a number in base 26 whose digits run from 1 to 26, then takes one off.
    // For "AB12", A gives 1 and B gives 1 * 26 + 2 = 28, so the column is 27, and the row is 11.
    qint64 column = 0;
    int letters = 0;
    int i = 0;
    for (; i < ref.size() && ref.at(i).isLetter(); ++i) {
        const char16_t c = ref.at(i).toUpper().unicode();
        // isLetter() accepts letters of other alphabets too, so the range is tested as well. Such
        // a letter, or a fourth one, gives -2; readXlsx refuses any negative column.
        if (c < u'A' || c > u'Z' || ++letters > 3)
            return -2;
        column = column * 26 + (c - u'A' + 1);
    }
    // Returns before `row` is touched, so the caller's value stays as it was.
    if (letters == 0)
        return -1;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    // A reference without a readable number gives row -1, and so does row 0; the caller has to
    // test for it.
    if (row)
        *row = ok ? r - 1 : -1;
    return column - 1;
}

// Tells from a number format whether the cell's number is to be shown as a date. Ids in the fixed
// ranges are decided without their code; any other id needs a code with a day or a year in it.
bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58))
        return true;
    if (code.isEmpty())
        return false;
    QString bare;
    bool quoted = false;
    int bracket = 0;
    // Quoted text and bracketed parts are left out, since their letters are not date fields.
    // "[Red]0.00" leaves "0.00" and is no date, although "Red" has a d; "[Red]dd.mm.yyyy" leaves
    // "dd.mm.yyyy" and is one.
    for (const QChar c : code) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == u'[')
            ++bracket;
        else if (!quoted && c == u']' && bracket > 0)
            --bracket;
        else if (!quoted && bracket == 0)
            bare += c.toLower();
    }
    return bare.contains(u'd') || bare.contains(u'y');
}

QStringList sharedStrings(const Archive &zip, const Limits &limits)
{
    QStringList out;
    const auto data = zip.read(str("xl/sharedStrings.xml"));
    // A workbook without this entry is accepted. With the list empty, a cell that refers to a
    // shared string is refused in readXlsx.
    if (!data)
        return out;
    Xml xml(*data, limits);
    while (xml.next()) {
        if (xml.isStart() && xml.name() == QLatin1String("si")) {
            // Each si adds one entry, even an empty one, because cells refer to strings by their
            // position. The phonetic hints in rPh are left out so that they do not mix with the
            // text.
            out << elementText(xml, limits, u"rPh");
            if (out.size() > limits.cells)
                refuse(QCoreApplication::translate("SheetReaders", "забагато рядків тексту"));
        }
    }
    return out;
}

// The styles whose number format shows a date.
QList<bool> dateStyles(const Archive &zip, const Limits &limits)
{
    // Indexed by the style number that a cell carries in its "s" attribute, so each xf of cellXfs
    // adds an entry, date or not.
    QList<bool> out;
    const auto data = zip.read(str("xl/styles.xml"));
    if (!data)
        return out;
    QHash<int, QString> custom;
    Xml xml(*data, limits);
    bool inXfs = false;
    while (xml.next()) {
        if (xml.isStart() && xml.name() == QLatin1String("numFmt")) {
            custom.insert(xml.attribute("numFmtId").toInt(), xml.attribute("formatCode"));
        } else if (xml.name() == QLatin1String("cellXfs")) {
            // True from the start of cellXfs to its end. Other parts of the styles hold xf
            // elements too, such as cellStyleXfs, and counting those would shift every index.
            inXfs = xml.isStart();
        } else if (inXfs && xml.isStart() && xml.name() == QLatin1String("xf")) {
            const int id = xml.attribute("numFmtId").toInt();
            // The format codes come before cellXfs in a styles part, so `custom` is filled by now.
            // An id without a code of its own gives an empty string and is judged by its number
            // alone.
            out << isDateFormat(id, custom.value(id));
            if (out.size() > 65536)
                refuse(QCoreApplication::translate("SheetReaders", "забагато стилів"));
        }
    }
    return out;
}

// The path of the first sheet: the workbook's first sheet through its
// relationship, else the usual name.
QString firstSheet(const Archive &zip, const Limits &limits)
{
    // Works in two steps: the first sheet element of the workbook gives a relationship id, and the
    // relationship with that id gives the path. If either step finds nothing, the usual path is
    // returned unchecked, and readXlsx refuses the book when no such entry exists.
    QString id;
    if (const auto workbook = zip.read(str("xl/workbook.xml"))) {
        Xml xml(*workbook, limits);
        while (xml.next())
            if (xml.isStart() && xml.name() == QLatin1String("sheet")) {
                id = xml.attribute("r:id");
                // Matches by local name, so the id is also found under a prefix other than "r".
                if (id.isEmpty())
                    id = xml.attribute("id");
                break;
            }
    }
    if (!id.isEmpty())
        if (const auto rels = zip.read(str("xl/_rels/workbook.xml.rels"))) {
            Xml xml(*rels, limits);
            while (xml.next())
                if (xml.isStart() && xml.name() == QLatin1String("Relationship") && xml.attribute("Id") == id) {
                    // A target is relative to "xl/" unless it starts with a slash:
                    // "worksheets/sheet2.xml" becomes "xl/worksheets/sheet2.xml", while
                    // "/xl/worksheets/sheet2.xml" only loses its slash.
                    QString target = xml.attribute("Target");
                    if (target.startsWith(u'/'))
                        target = target.mid(1);
                    else
                        target = str("xl/") + target;
                    // Nothing here resolves ".." steps, so a path with them is not used, nor one
                    // that the archive lacks; both lead to the usual name.
                    if (!target.contains(str("..")) && zip.has(target))
                        return target;
                    break;
                }
        }
    return str("xl/worksheets/sheet1.xml");
}

// ---- .csv ------------------------------------------------------------------------------

// Counts of a separator in the first lines, outside quotes.
QList<int> separatorCounts(const QString &text, QChar separator, int lines)
{
    // One count per line, starting with the first, so the list is never empty. Line breaks inside
    // quotes belong to a cell and do not start a new count.
    QList<int> counts{0};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && c == separator)
            ++counts.last();
        else if (!quoted && c == u'\n') {
            if (counts.size() >= lines)
                break;
            counts.append(0);
        }
    }
    // A line break at the end opens a line with nothing in it. "a;b\nc;d\n" gives 1, 1, 0, and
    // without the last the lines are seen to agree.
    if (counts.size() > 1 && counts.last() == 0)
        counts.removeLast();
    return counts;
}

} // namespace

// ---- the sheet -------------------------------------------------------------------------

int Sheet::columnCount() const
{
    // Rows end at their last filled cell, so the widest one decides. A sheet without rows has 0
    // columns.
    int n = 0;
    for (const QVariantList &r : rows)
        n = std::max(n, int(r.size()));
    return n;
}

// Any position may be asked for: outside the sheet, or past the end of a short row, the answer is
// a null value, the same as for an empty cell inside it.
QVariant Sheet::cell(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size())
        return QVariant();
    return rows.at(row).at(column);
}

QString Sheet::text(int row, int column) const
{
    const QVariant v = cell(row, column);
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(str("dd.MM.yyyy"));
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Whole numbers are written digit by digit, so long codes do not turn into exponents. The
        // bound also keeps the conversion to qint64 within range.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is shown as 0.3.
        return QString::number(d, 'g', 15);
    }
    return v.toString();
}

// Gives an invalid date for anything outside 1 to 2958465, which is the 31st of December 9999. A
// time of day, being the fraction, is dropped.
QDate excelDate(double serial)
{
    if (!std::isfinite(serial) || serial < 1 || serial > 2958465)
        return QDate();
    // Day 60 is the 29th of February 1900 that never was.
    const qint64 day = qint64(std::floor(serial));
    // Serial 59 is the 28th of February 1900 and 61 is 60 days after the base, the 1st of March.
    // Serial 60 also becomes the 28th of February. For a later one, 45292 is the 1st of January
    // 2024.
    return QDate(1899, 12, 31).addDays(day > 59 ? day - 1 : day);
}

// The leading bytes are tried before the suffix, so a workbook named .csv is still read as a
// workbook. Plain text has no mark of its own and is known only by its suffix.
Format detect(const QByteArray &head, const QString &fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (head.startsWith("PK\x03\x04")) {
        // Both formats are zip archives. An OpenDocument file usually stores its type, not
        // compressed, at the very front, so the search of the head finds it even under another
        // suffix.
        if (suffix == QLatin1String("ods") || head.contains("application/vnd.oasis.opendocument.spreadsheet"))
            return Format::Ods;
        return Format::Xlsx;
    }
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"))
        return Format::Xls;
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return Format::Csv;
    return Format::Unknown;
}

QString decodeText(const QByteArray &data)
{
    QByteArray bytes = data;
    // Left in place, the byte order mark would become part of the first cell.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes a character cut off at the end of the data count as an error too. One
    // invalid sequence anywhere sends the whole text to the other decoder, so a file is never
    // decoded half one way and half the other.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return Paradox::decode(bytes, 1251);
}

// Scores each separator by how many of the first 20 lines have as many of it as the first line,
// and then by that number. For "a;b,c\n1;2" the semicolon scores (2, 1) and the comma (1, 1), so
// the semicolon wins.
QChar guessSeparator(const QString &text)
{
    const auto score = [&](QChar sep) {
        const QList<int> counts = separatorCounts(text, sep, 20);
        int steady = 0;
        for (int c : counts)
            if (c > 0 && c == counts.first())
                ++steady;
        return std::pair<int, int>(steady, counts.isEmpty() ? 0 : counts.first());
    };
    const auto semicolon = score(u';');
    const auto comma = score(u',');
    // The comma has to be strictly better, so a tie, such as a text with neither, gives the
    // semicolon.
    return comma > semicolon ? QChar(u',') : QChar(u';');
}

Result readCsv(const QByteArray &data, const Limits &limits)
{
    Result result;
    try {
        if (data.size() > limits.fileBytes)
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 МБ").arg(megabytes(limits.fileBytes)));
        // Text in the encodings that decodeText() knows has no zero bytes, so one marks the data
        // as binary, or as text in a wider encoding.
        if (data.contains('\0'))
            refuse(QCoreApplication::translate("SheetReaders", "це не текстовий файл"));
        const QString text = decodeText(data);
        const QChar sep = guessSeparator(text);
        Builder sheet(limits);
        qint64 row = 0, column = 0;
        QString cell;
        // `quoted` holds while inside quotes; `wasQuoted` stays set until the cell ends; `any`
        // tells whether the text had any characters at all.
        bool quoted = false, wasQuoted = false, any = false;
        const auto endCell = [&] {
            sheet.set(row, column, cell);
            cell.clear();
            wasQuoted = false;
            ++column;
            // The column is already the next one here, so a row that fills the limit exactly
            // passes. Builder ignores empty cells, so without this check a long run of separators
            // would not be stopped.
            if (column > limits.columns)
                refuse(QCoreApplication::translate("SheetReaders", "більше %1 стовпців").arg(limits.columns));
        };
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            if (quoted) {
                if (c == u'"') {
                    // Two quotes inside a quoted cell stand for one, and the second is stepped
                    // over: "a""b" in the file becomes a"b.
                    if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                        cell += u'"';
                        ++i;
                    } else {
                        quoted = false;
                    }
                } else {
                    cell += c;
                    if (cell.size() > 32767)
                        refuse(QCoreApplication::translate("SheetReaders", "текст клітинки довший 32767 знаків"));
                }
                continue;
            }
            // A quote opens a quoted cell only when nothing but blanks came before it, and the
            // blanks are dropped. Later in a cell, or after its quotes have closed, it is an
            // ordinary character, so 5" stays 5".
            if (c == u'"' && cell.trimmed().isEmpty() && !wasQuoted) {
                cell.clear();
                quoted = wasQuoted = true;
            } else if (c == sep) {
                endCell();
            } else if (c == u'\n' || c == u'\r') {
                // A carriage return and line feed together make one break; taken separately they
                // would add an empty row after each line.
                if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                    ++i;
                endCell();
                ++row;
                column = 0;
                // As with the columns, the row is already the next one, so a line break after the
                // last permitted row passes. Empty lines are bounded here, because Builder does
                // not see them.
                if (row > limits.rows)
                    refuse(QCoreApplication::translate("SheetReaders", "більше %1 рядків").arg(limits.rows));
            } else {
                cell += c;
                if (cell.size() > 32767)
                    refuse(QCoreApplication::translate("SheetReaders", "текст клітинки довший 32767 знаків"));
            }
            any = true;
        }
        // An unclosed quote has swallowed the rest of the text into one cell. The row has not
        // moved since the quote opened, so the number given is that of the row where it stands.
        if (quoted)
            refuse(QCoreApplication::translate("SheetReaders", "лапки, відкриті в рядку %1, не закрито").arg(row + 1));
        // Stores the last row when the text does not end in a line break. After a final break the
        // column is 0 and the cell is empty, so no extra row comes of it.
        if (any && (column > 0 || !cell.isEmpty()))
            endCell();
        result.sheet = sheet.take();
    } catch (const Refused &r) {
        result.error = r.reason;
    }
    return result;
}

Result readXlsx(const QByteArray &data, const Limits &limits)
{
    Result result;
    try {
        if (data.size() > limits.fileBytes)
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 МБ").arg(megabytes(limits.fileBytes)));
        Archive zip(data, limits);
        // The strings and styles are loaded before the sheet, since its cells refer to both by
        // number.
        const QStringList strings = sharedStrings(zip, limits);
        const QList<bool> dates = dateStyles(zip, limits);
        const QString sheetPath = firstSheet(zip, limits);
        const auto sheetData = zip.read(sheetPath);
        if (!sheetData)
            refuse(QCoreApplication::translate("SheetReaders", "у книзі немає аркуша"));
        Builder sheet(limits);
        Xml xml(*sheetData, limits);
        qint64 row = -1;
        qint64 column = -1;
        while (xml.next()) {
            if (!xml.isStart())
                continue;
            if (xml.name() == QLatin1String("row")) {
                const QString r = xml.attribute("r");
                bool ok = false;
                const qint64 n = r.toLongLong(&ok);
                if (ok && n <= 0)
                    refuse(QCoreApplication::translate("SheetReaders", "неправильний номер рядка \"%1\"").arg(r.left(20)));
                // Numbers in the file start at 1. A row without a readable number follows the one
                // before it, and the start value of -1 makes the first such row 0.
                row = ok ? n - 1 : row + 1;
                column = -1;
            } else if (xml.name() == QLatin1String("c")) {
                const QString ref = xml.attribute("r");
                qint64 refRow = row;
                // A cell without a reference stands right after the previous one, in the current
                // row. With a reference, referenceColumn() also replaces refRow.
                const qint64 c = ref.isEmpty() ? column + 1 : referenceColumn(ref, &refRow);
                if (c < 0 || refRow < 0)
                    refuse(QCoreApplication::translate("SheetReaders", "неправильне посилання на клітинку \"%1\"").arg(ref.left(20)));
                column = c;
                // Only for a cell met before any row element: its own reference then sets the row
                // for cells after it that have none.
                if (row < 0)
                    row = refRow;
                const QString type = xml.attribute("t");
                const int style = xml.attribute("s").toInt();
                QString value;
                QString inlineText;
                bool hasInline = false;
                // The cell's start is included in this depth, so the first end with a smaller
                // depth is the cell's own.
                const int level = xml.depth();
                while (xml.next()) {
                    if (xml.isEnd() && xml.depth() < level)
                        break;
                    // Only v and is are read. A formula in f is passed over, so a computed cell
                    // gives the result stored with it.
                    if (xml.isStart() && xml.name() == QLatin1String("v")) {
                        value = elementText(xml, limits);
                    } else if (xml.isStart() && xml.name() == QLatin1String("is")) {
                        inlineText = elementText(xml, limits, u"rPh");
                        hasInline = true;
                    }
                }
                QVariant cell;
                if (type == QLatin1String("s")) {
                    bool ok = false;
                    const qint64 i = value.trimmed().toLongLong(&ok);
                    // Checked before the lookup, because QList::at() has no answer for an index
                    // outside the list.
                    if (!ok || i < 0 || i >= strings.size())
                        refuse(QCoreApplication::translate("SheetReaders", "посилання на неіснуючий рядок тексту %1").arg(value.left(20)));
                    cell = strings.at(i);
                } else if (type == QLatin1String("inlineStr") || hasInline) {
                    cell = inlineText;
                } else if (type == QLatin1String("str") || type == QLatin1String("e")) {
                    cell = value;
                } else if (!value.isEmpty()) {
                    bool ok = false;
                    // What does not read as a finite number is kept as text. A number becomes a
                    // date only if its style says so and excelDate() accepts it; 0.5 in a date
                    // style, for example, stays a number.
                    const double d = value.trimmed().toDouble(&ok);
                    if (!ok || !std::isfinite(d))
                        cell = value;
                    else if (style >= 0 && style < dates.size() && dates.at(style) && excelDate(d).isValid())
                        cell = excelDate(d);
                    else
                        cell = d;
                }
                // Uses the row of the cell's own reference, which wins if it differs from that of
                // the row element.
                sheet.set(refRow, column, cell);
            }
        }
        result.sheet = sheet.take();
    } catch (const Refused &r) {
        result.error = r.reason;
    }
    return result;
}

Result readOds(const QByteArray &data, const Limits &limits)
{
    Result result;
    try {
        if (data.size() > limits.fileBytes)
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 МБ").arg(megabytes(limits.fileBytes)));
        Archive zip(data, limits);
        const auto content = zip.read(str("content.xml"));
        if (!content)
            refuse(QCoreApplication::translate("SheetReaders", "в архіві немає content.xml"));
        Builder sheet(limits);
        Xml xml(*content, limits);
        // The depth at the start of the first table, or -1 until one is found; it serves both to
        // find the table's end and to tell below that there was none.
        int tableLevel = -1;
        qint64 row = 0;
        while (xml.next()) {
            if (tableLevel < 0) {
                if (xml.isStart() && xml.qualifiedName() == QLatin1String("table:table"))
                    tableLevel = xml.depth();
                continue;
            }
            if (xml.isEnd() && xml.depth() < tableLevel)
                break; // only the first table
            if (!xml.isStart() || xml.qualifiedName() != QLatin1String("table:table-row"))
                continue;
            // A missing or unreadable count gives 0, which std::max turns into 1, so the row
            // stands for at least itself.
            const qint64 rowRepeat = std::max<qint64>(1, xml.attribute("table:number-rows-repeated").toLongLong());
            QVariantList cells; // of this row: value and repetition
            QList<qint64> repeats;
            // The cells are gathered first and stored after the row has ended, since the whole row
            // may have to be written several times.
            const int rowLevel = xml.depth();
            while (xml.next()) {
                if (xml.isEnd() && xml.depth() < rowLevel)
                    break;
                if (!xml.isStart())
                    continue;
                const QStringView n = xml.qualifiedName();
                // Covered cells, those under a merged neighbour, still take up columns; leaving
                // them out would shift the rest of the row to the left.
                if (n != QLatin1String("table:table-cell") && n != QLatin1String("table:covered-table-cell"))
                    continue;
                const qint64 repeat = std::max<qint64>(1, xml.attribute("table:number-columns-repeated").toLongLong());
                const QString type = xml.attribute("office:value-type");
                QVariant value;
                if (type == QLatin1String("float") || type == QLatin1String("percentage")
                    || type == QLatin1String("currency")) {
                    bool ok = false;
                    const double d = xml.attribute("office:value").toDouble(&ok);
                    if (ok && std::isfinite(d))
                        value = d;
                } else if (type == QLatin1String("date")) {
                    // The first ten characters are the date, so "2024-03-05T10:00:00" gives the
                    // 5th of March 2024 without its time.
                    const QDate date = QDate::fromString(xml.attribute("office:date-value").left(10), Qt::ISODate);
                    if (date.isValid())
                        value = date;
                }
                // The loop below reads past next() and takes the cell's end itself, so the depth
                // counted at its start is given back here. Otherwise each cell would leave the
                // depth one too high and the end of the row would be missed.
                xml.left();
                QString text;
                // The paragraphs of the cell, one line each.
                QXmlStreamReader &r = xml.reader();
                int level = 1;
                while (level > 0 && !r.atEnd()) {
                    const auto token = r.readNext();
                    if (token == QXmlStreamReader::StartElement) {
                        if (r.qualifiedName() == QLatin1String("office:annotation")) {
                            xml.entered();
                            elementText(xml, limits); // a comment, not the cell's value
                        } else if (r.qualifiedName() == QLatin1String("text:p")) {
                            if (!text.isEmpty())
                                text += u'\n';
                            // elementText() calls left() for the end of this element, so its start
                            // has to be counted first. The other elements in a cell are tracked by
                            // `level` alone.
                            xml.entered();
                            text += elementText(xml, limits, u"annotation");
                        } else {
                            if (++level > limits.depth)
                                refuse(QCoreApplication::translate("SheetReaders", "XML вкладено глибше %1 рівнів").arg(limits.depth));
                        }
                    } else if (token == QXmlStreamReader::EndElement) {
                        --level;
                    } else if (token == QXmlStreamReader::DTD) {
                        refuse(QCoreApplication::translate("SheetReaders", "XML з визначенням типу документа"));
                    }
                    if (text.size() > 32767)
                        refuse(QCoreApplication::translate("SheetReaders", "текст клітинки довший 32767 знаків"));
                }
                if (r.hasError())
                    refuse(QCoreApplication::translate("SheetReaders", "XML пошкоджено (рядок %1)").arg(r.lineNumber()));
                // The typed value comes first. The shown text is used for the other types, and
                // when a number or date could not be read.
                if (value.isNull() && !text.isEmpty())
                    value = text;
                cells << value;
                repeats << repeat;
            }
            // The row, as many times as it repeats; empty ones are only counted.
            bool empty = true;
            for (const QVariant &v : cells)
                if (!v.isNull())
                    empty = false;
            // Sheets often end in one empty row repeated to the bottom of the grid. Adding the
            // count costs nothing and refuses nothing; only a filled row beyond the limit is
            // refused.
            if (empty) {
                row += rowRepeat;
                continue;
            }
            for (qint64 k = 0; k < rowRepeat; ++k, ++row) {
                if (row >= limits.rows)
                    refuse(QCoreApplication::translate("SheetReaders", "більше %1 рядків").arg(limits.rows));
                qint64 column = 0;
                for (int i = 0; i < cells.size(); ++i) {
                    // A run of empty cells, often a very long one at the end of a row, is stepped
                    // over in one go; only filled cells are written one by one.
                    if (cells.at(i).isNull()) {
                        column += repeats.at(i);
                        continue;
                    }
                    for (qint64 j = 0; j < repeats.at(i); ++j, ++column)
                        sheet.set(row, column, cells.at(i));
                }
            }
        }
        if (tableLevel < 0)
            refuse(QCoreApplication::translate("SheetReaders", "у документі немає таблиці"));
        result.sheet = sheet.take();
    } catch (const Refused &r) {
        result.error = r.reason;
    }
    return result;
}

// Unlike the other readers this one takes a path, because freexl opens the file itself.
Result readXls(const QString &path, const Limits &limits)
{
    Result result;
    // Declared outside the try block so that it can be closed below after a refusal as well as
    // after success.
    const void *handle = nullptr;
    try {
        QFileInfo info(path);
        if (info.size() > limits.fileBytes)
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 МБ").arg(megabytes(limits.fileBytes)));
        const int opened = freexl_open(QFile::encodeName(path).constData(), &handle);
        if (opened == FREEXL_BIFF_PASSWORD)
            refuse(QCoreApplication::translate("SheetReaders", "книгу захищено паролем"));
        if (opened != FREEXL_OK)
            refuse(QCoreApplication::translate("SheetReaders", "це не книга Excel 97-2003 або її пошкоджено"));
        unsigned int sheets = 0;
        if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK || sheets == 0)
            refuse(QCoreApplication::translate("SheetReaders", "у книзі немає аркуша"));
        if (freexl_select_active_worksheet(handle, 0) != FREEXL_OK)
            refuse(QCoreApplication::translate("SheetReaders", "аркуш не прочитано"));
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            refuse(QCoreApplication::translate("SheetReaders", "розміри аркуша не прочитано"));
        // The sheet's stated size is checked before the loops, which visit each cell of it, filled
        // or not.
        if (rows > unsigned(limits.rows))
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 рядків").arg(limits.rows));
        if (columns > limits.columns)
            refuse(QCoreApplication::translate("SheetReaders", "більше %1 стовпців").arg(limits.columns));
        Builder sheet(limits);
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                    refuse(QCoreApplication::translate("SheetReaders", "клітинку %1:%2 не прочитано").arg(r + 1).arg(c + 1));
                QVariant value;
                switch (cell.type) {
                // Stored as a double, like the numbers of the other formats, so Sheet::text()
                // writes them alike.
                case FREEXL_CELL_INT: value = double(cell.value.int_value); break;
                case FREEXL_CELL_DOUBLE:
                    if (std::isfinite(cell.value.double_value))
                        value = cell.value.double_value;
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    if (cell.value.text_value)
                        value = QString::fromUtf8(cell.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                    if (cell.value.text_value) {
                        // freexl gives dates as text with the year first; the first ten characters
                        // leave out a time of day.
                        const QDate d = QDate::fromString(QString::fromLatin1(cell.value.text_value).left(10), Qt::ISODate);
                        if (d.isValid())
                            value = d;
                    }
                    break;
                case FREEXL_CELL_TIME:
                    if (cell.value.text_value)
                        value = QString::fromLatin1(cell.value.text_value);
                    break;
                default: break;
                }
                // Cells of a type not handled above leave the value null, and Builder passes over
                // them.
                sheet.set(r, c, value);
            }
        result.sheet = sheet.take();
    } catch (const Refused &r) {
        result.error = r.reason;
    }
    if (handle)
        freexl_close(handle);
    return result;
}

// The error is a full sentence naming the file, whether the refusal comes from here or from a
// reader. It shows only the file's name, not its folder.
Result readFile(const QString &path, const Limits &limits)
{
    Result result;
    const QString shown = QFileInfo(path).fileName();
    result.error = OutputFile::inputRefusal(path);
    if (!result.error.isEmpty())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = QCoreApplication::translate("SheetReaders", "Не вдалося відкрити файл %1.").arg(shown);
        return result;
    }
    if (file.size() > limits.fileBytes) {
        result.error = QCoreApplication::translate("SheetReaders", "Файл %1 завеликий для імпорту: більше %2 МБ.").arg(shown, megabytes(limits.fileBytes));
        return result;
    }
    // Read in pieces up to the limit: the size a file states is not trusted.
    QByteArray data;
    data.reserve(qsizetype(std::min<qint64>(file.size(), limits.fileBytes)));
    // Stops at the first piece that goes past the limit, so at most about 1 MB too much is held;
    // the check after the loop then refuses the file.
    while (!file.atEnd() && data.size() <= limits.fileBytes) {
        const QByteArray piece = file.read(1 << 20);
        if (piece.isEmpty())
            break;
        data += piece;
    }
    if (data.size() > limits.fileBytes) {
        result.error = QCoreApplication::translate("SheetReaders", "Файл %1 завеликий для імпорту: більше %2 МБ.").arg(shown, megabytes(limits.fileBytes));
        return result;
    }
    switch (detect(data.left(4096), path)) {
    case Format::Csv: result = readCsv(data, limits); break;
    case Format::Xlsx: result = readXlsx(data, limits); break;
    case Format::Ods: result = readOds(data, limits); break;
    // The bytes read above served only to recognise the format and check the size; the reader goes
    // back to the path.
    case Format::Xls: result = readXls(path, limits); break;
    case Format::Unknown:
        result.error = QCoreApplication::translate("SheetReaders", "Файл %1 не є таблицею Excel (.xlsx, .xls), OpenDocument (.ods) чи текстом CSV.").arg(shown);
        // Returns at once, because this text is already a whole sentence and would otherwise be
        // wrapped in another one below.
        return result;
    }
    // The readers give only a reason, such as "більше 100 рядків"; the file's name is added here.
    // Both parts go into one arg() call, so a "%2" in a file name is not taken for a place to
    // fill.
    if (!result.ok())
        result.error = QCoreApplication::translate("SheetReaders", "Файл %1 не прочитано: %2.").arg(shown, result.error);
    return result;
}

} // namespace SheetReaders
