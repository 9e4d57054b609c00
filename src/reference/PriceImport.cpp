#include "PriceImport.h"

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QVariant>

#include <array>
#include <cstdlib>
#include <cstring>
#include <mutex>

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

QString decodeByTable(const QByteArray &bytes, const std::array<char16_t, 128> &upper, bool ukrainianDos)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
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

// ---- the Paradox table -----------------------------------------------------------

void *pxAlloc(pxdoc_t *, size_t size, const char *)
{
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
    char *data = nullptr;
    ~PxText() { std::free(data); }
};

// The library's handle of a table: closed and freed when it goes, also when
// the table's constructor throws half-way.
struct PxHandle {
    pxdoc_t *doc = nullptr;
    bool open = false;
    PxHandle() = default;
    PxHandle(const PxHandle &) = delete;
    PxHandle &operator=(const PxHandle &) = delete;
    ~PxHandle()
    {
        if (!doc)
            return;
        if (open)
            PX_close(doc);
        PX_delete(doc);
    }
};

// One Paradox table open for reading; closed when it goes, whatever happened.
class ParadoxTable {
public:
    // The fixed part of a table's header, up to the field count.
    static constexpr qint64 kSmallestHeader = 0x58;

    explicit ParadoxTable(const QString &path) : m_path(path)
    {
        {
            QFile file(path);
            if (!file.exists())
                throw DbError(QStringLiteral("The file \"%1\" does not exist.").arg(shownName()));
            if (!file.open(QIODevice::ReadOnly))
                throw DbError(QStringLiteral("The file \"%1\" cannot be read: %2").arg(shownName(), file.errorString()));
            if (file.size() < kSmallestHeader)
                throw DbError(QStringLiteral("The file \"%1\" is not a Paradox table.").arg(shownName()));
        }
        static std::once_flag booted;
        std::call_once(booted, [] { PX_boot(); });
        m_px.doc = PX_new3(&ParadoxTable::onError, pxAlloc, pxRealloc, pxFree, this);
        if (!m_px.doc)
            throw DbError(QStringLiteral("There is no memory to open the Paradox table \"%1\".").arg(shownName()));
        if (PX_open_file(m_px.doc, QFile::encodeName(path).constData()) < 0)
            throw DbError(QStringLiteral("The file \"%1\" is not a Paradox table: %2").arg(shownName(), firstError()));
        m_px.open = true;
        m_doc = m_px.doc;
        // An index file (.PX, .Xnn, .Ynn) has a header of the same kind.
        const pxhead_t *head = m_doc->px_head;
        if (!head || (head->px_filetype != pxfFileTypIndexDB && head->px_filetype != pxfFileTypNonIndexDB))
            throw DbError(QStringLiteral("The file \"%1\" is not a Paradox table.").arg(shownName()));
        m_record.resize(PX_get_recordsize(m_doc));
    }
    ParadoxTable(const ParadoxTable &) = delete;
    ParadoxTable &operator=(const ParadoxTable &) = delete;

    QString shownName() const { return QDir::toNativeSeparators(m_path); }
    int codePage() const { return m_doc->px_head->px_doscodepage; }
    int recordCount() const { return PX_get_num_records(m_doc); }

    struct Field {
        int number = -1;
        int type = 0;
        int length = 0;
        int decimals = 0;
        int offset = 0; // in the record
    };

    // The field of that name (letter case ignored); its number is -1 when
    // there is none.
    Field field(const QString &name) const
    {
        Field f;
        int offset = 0;
        const int count = PX_get_num_fields(m_doc);
        for (int i = 0; i < count; ++i) {
            const pxfield_t *px = PX_get_field(m_doc, i);
            if (!px)
                break;
            if (QString::fromLatin1(px->px_fname).compare(name, Qt::CaseInsensitive) == 0) {
                f.number = i;
                f.type = static_cast<unsigned char>(px->px_ftype);
                f.length = px->px_flen;
                f.decimals = px->px_fdc;
                f.offset = offset;
                return f;
            }
            offset += px->px_flen;
        }
        return f;
    }

    static bool isMemo(const Field &f) { return f.type == pxfMemoBLOb || f.type == pxfFmtMemoBLOb; }
    // Text and number fields. Memo fields are not read: their text lies in
    // the .MB file beside the table, and the library fails on opening those.
    static bool canCopy(const Field &f)
    {
        switch (f.type) {
        case pxfAlpha:
        case pxfShort:
        case pxfLong:
        case pxfAutoInc:
        case pxfNumber:
        case pxfCurrency:
        case pxfBCD:
            return true;
        default:
            return false;
        }
    }

    // Reads record `number` (from 0) into the record buffer.
    void read(int number)
    {
        m_errors.clear();
        if (!PX_get_record(m_doc, number, m_record.data()))
            throw DbError(QStringLiteral("Record %1 of the Paradox table \"%2\" cannot be read: %3")
                              .arg(number + 1)
                              .arg(shownName(), firstError()));
    }

    // The value of a field of the record read last: text decoded from the
    // table's code page, numbers as text; null for an empty field.
    QVariant value(const Field &f, int number)
    {
        char *data = m_record.data() + f.offset;
        m_errors.clear();
        int result = 0;
        QVariant v;
        switch (f.type) {
        case pxfAlpha: {
            PxText text;
            result = PX_get_data_alpha(m_doc, data, f.length, &text.data);
            if (result > 0 && text.data)
                v = PriceImport::decode(QByteArray(text.data, qstrnlen(text.data, f.length)), codePage());
            break;
        }
        case pxfShort: {
            short n = 0;
            result = PX_get_data_short(m_doc, data, f.length, &n);
            if (result > 0)
                v = QString::number(n);
            break;
        }
        case pxfLong:
        case pxfAutoInc: {
            long n = 0;
            result = PX_get_data_long(m_doc, data, f.length, &n);
            if (result > 0)
                v = QString::number(n);
            break;
        }
        case pxfNumber:
        case pxfCurrency: {
            double n = 0;
            result = PX_get_data_double(m_doc, data, f.length, &n);
            if (result > 0)
                v = QString::number(n, 'g', 15);
            break;
        }
        case pxfBCD: {
            PxText text;
            result = PX_get_data_bcd(m_doc, reinterpret_cast<unsigned char *>(data), f.decimals, &text.data);
            if (result > 0 && text.data)
                v = QString::fromLatin1(text.data);
            break;
        }
        default:
            break;
        }
        if (result < 0)
            throw DbError(QStringLiteral("Record %1 of the Paradox table \"%2\" cannot be read: %3")
                              .arg(number + 1)
                              .arg(shownName(), firstError()));
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            return QVariant();
        return v;
    }

private:
    static void onError(pxdoc_t *, int type, const char *message, void *data)
    {
        auto *self = static_cast<ParadoxTable *>(data);
        if (self && type != PX_Warning)
            self->m_errors << QString::fromLocal8Bit(message).trimmed();
    }
    // The library reports the cause first and its consequences after it.
    QString firstError() const
    {
        return m_errors.isEmpty() ? QStringLiteral("the file is damaged.") : m_errors.constFirst();
    }

    QString m_path;
    // Before the handle: the library may still report while it closes.
    QStringList m_errors;
    QByteArray m_record;
    PxHandle m_px;
    pxdoc_t *m_doc = nullptr;
};

} // namespace

namespace PriceImport {

QStringList copiedFields()
{
    return {QStringLiteral("Number"), QStringLiteral("Name"), QStringLiteral("NamePrint"), QStringLiteral("Unit")};
}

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

int importFile(const QString &path, ViewSet &views)
{
    DataView *priceLists = views.view(QStringLiteral("QbPriceList"));
    DataView *prices = views.view(QStringLiteral("TbPrice"));
    if (!priceLists || !prices)
        throw DbError(QStringLiteral("There are no views of price lists and prices."));
    if (!priceLists->isOpen())
        priceLists->open();
    if (!prices->isOpen())
        prices->open();
    // A price list being begun is written first, as for any price added to it.
    if (priceLists->state() == DataView::State::Insert)
        priceLists->post();
    if (priceLists->currentRow() < 0 || priceLists->isNull(QStringLiteral("ID_PriceList")))
        throw DbError(QStringLiteral("There is no price list to import the prices into."));
    const QVariant priceList = priceLists->value(QStringLiteral("ID_PriceList"));

    ParadoxTable table(path);
    struct Copied {
        ParadoxTable::Field source;
        QString target;
    };
    QList<Copied> copied;
    for (const QString &name : copiedFields()) {
        const ParadoxTable::Field f = table.field(name);
        if (f.number < 0)
            throw DbError(QStringLiteral("The Paradox table \"%1\" has no field \"%2\".").arg(table.shownName(), name));
        if (ParadoxTable::isMemo(f))
            throw DbError(QStringLiteral("The field \"%1\" of the Paradox table \"%2\" is a memo field; "
                                         "make it an alpha field of up to 255 characters.")
                              .arg(name, table.shownName()));
        if (!ParadoxTable::canCopy(f))
            throw DbError(QStringLiteral("The field \"%1\" of the Paradox table \"%2\" holds neither text nor numbers.")
                              .arg(name, table.shownName()));
        copied.append({f, name});
    }

    const SqlHelpers sql(views.server(), views.databaseOf(prices));
    const int count = table.recordCount();
    int written = 0;
    for (int record = 0; record < count; ++record) {
        table.read(record);
        QList<QVariant> values;
        for (const Copied &c : copied)
            values << table.value(c.source, record);

        prices->append();
        try {
            prices->setValue(QStringLiteral("ID_Price"),
                             sql.NextKey(QStringLiteral("SELECT MAX(ID_Price) FROM Price WHERE ID_PriceList = ?"),
                                         {priceList}));
            for (int i = 0; i < copied.size(); ++i)
                if (!values.at(i).isNull())
                    prices->setValue(copied.at(i).target, values.at(i));
            prices->post();
        } catch (const DbError &error) {
            prices->cancel();
            throw DbError(QStringLiteral("Record %1 of the Paradox table \"%2\" was not written: %3")
                              .arg(record + 1)
                              .arg(table.shownName(), error.message()));
        }
        ++written;
        prices->refresh();
    }
    return written;
}

} // namespace PriceImport
