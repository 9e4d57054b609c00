#pragma once
// Paradox tables written with pxlib for the tests of the price import: the
// tables of the import's own cases and the good tables the fuzz test damages.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringEncoder>
#include <QVariant>

#include <cstdlib>

extern "C" {
#include <paradox.h>
}

namespace {

struct Column {
    QString name;
    int type = pxfAlpha; // pxfAlpha, pxfShort, pxfLong, pxfNumber, or any other type left empty
    int length = 0;      // of an alpha field (other types take their own size)
};
using Record = QVariantList; // one value per column; null leaves the field empty

[[maybe_unused]] int storedLength(const Column &c)
{
    switch (c.type) {
    case pxfAlpha:
        return c.length;
    case pxfShort:
        return 2;
    case pxfLong:
    case pxfDate:
        return 4;
    case pxfNumber:
        return 8;
    case pxfMemoBLOb:
        return 20;
    default:
        return c.length;
    }
}

[[maybe_unused]] QByteArray encoded(const QString &text, int codePage)
{
    const char *name = codePage == 866 ? "IBM866" : codePage == 1125 ? "cp1125" : "windows-1251";
    QStringEncoder encoder(name);
    if (!encoder.isValid())
        qFatal("no encoder for code page %d", codePage);
    return encoder(text);
}

void *writerAlloc(pxdoc_t *, size_t size, const char *)
{
    return std::calloc(1, size);
}
void *writerRealloc(pxdoc_t *, void *mem, size_t size, const char *)
{
    return std::realloc(mem, size);
}
void writerFree(pxdoc_t *, void *mem)
{
    std::free(mem);
}

// Writes a Paradox table (or another kind of Paradox file); false when the
// library refused.
[[maybe_unused]] bool writeParadox(const QString &path, const QList<Column> &columns, const QList<Record> &records,
                                   int codePage, int fileType = pxfFileTypNonIndexDB)
{
    pxdoc_t *doc = PX_new2(nullptr, writerAlloc, writerRealloc, writerFree);
    if (!doc)
        return false;
    // The library owns the field list and frees it with the table.
    auto *fields = static_cast<pxfield_t *>(doc->malloc(doc, sizeof(pxfield_t) * columns.size(), "fields"));
    for (int i = 0; i < columns.size(); ++i) {
        fields[i].px_fname = PX_strdup(doc, columns.at(i).name.toLatin1().constData());
        fields[i].px_ftype = char(columns.at(i).type);
        fields[i].px_flen = storedLength(columns.at(i));
        fields[i].px_fdc = 0;
    }
    if (PX_create_file(doc, fields, int(columns.size()), QFile::encodeName(path).constData(), fileType)
        < 0) {
        PX_delete(doc);
        return false;
    }
    bool ok = PX_set_value(doc, "codepage", float(codePage)) == 0;
    QByteArray data(PX_get_recordsize(doc), '\0');
    for (const Record &record : records) {
        data.fill('\0');
        int offset = 0;
        for (int i = 0; i < columns.size(); ++i) {
            const Column &c = columns.at(i);
            const int length = storedLength(c);
            const QVariant v = record.value(i);
            char *field = data.data() + offset;
            offset += length;
            if (v.isNull())
                continue;
            switch (c.type) {
            case pxfAlpha: {
                QByteArray text = encoded(v.toString(), codePage);
                text.resize(length + 1, '\0');
                PX_put_data_alpha(doc, field, length, text.data());
                break;
            }
            case pxfShort:
                PX_put_data_short(doc, field, length, short(v.toInt()));
                break;
            case pxfLong:
                PX_put_data_long(doc, field, length, v.toInt());
                break;
            case pxfNumber:
                PX_put_data_double(doc, field, length, v.toDouble());
                break;
            default:
                break;
            }
        }
        ok = PX_put_record(doc, data.data()) >= 0 && ok;
    }
    PX_close(doc);
    PX_delete(doc);
    return ok;
}

} // namespace

namespace {

// Little-endian numbers put into the bytes of a file, as Paradox keeps them.
[[maybe_unused]] void putNumber(QByteArray &bytes, qsizetype at, quint32 value, int width)
{
    for (int i = 0; i < width && at + i < bytes.size(); ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}
[[maybe_unused]] quint32 number(const QByteArray &bytes, qsizetype at, int width)
{
    quint32 value = 0;
    for (int i = 0; i < width && at + i < bytes.size(); ++i)
        value |= quint32(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

[[maybe_unused]] QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}
[[maybe_unused]] void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace
