/*
 * Writes the plots of all invoices to a tab-separated text file in Windows-1251, one row per
 * ScoreObj joined to its Score. The run counts the rows, writes the heading, then reads the
 * ordered query row by row; each value goes through a formatter into a text buffer, which is
 * encoded and written in chunks. Nothing replaces the target until the final commit, so a cancel,
 * a database error or a failed write leaves an existing file as it was. The single-field and
 * single-line functions use the same formatter, so their text follows the same rules.
 */
#include "documents/PlotExport.h"

#include "data/DbError.h"
#include "base/OutputFile.h"
#include "data/Server.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringEncoder>

namespace PlotExport {

namespace {

// The headings, the selected fields, the field count and the date positions describe the same
// columns in the same order; a column added or moved has to change in all four.
const QString kHeader = QStringLiteral("Score_Num\tScore_Date\tPayment_Date\tIKN\tAddress\tNameUser\tArea\tSumm");
const QString kFields = QStringLiteral("S.Score_Num, S.Score_Date, S.Payment_Date, O.IKN, O.Address, O.NameUser, "
                                       "O.Area, O.Summ");
// Shared by the export and its count, so that both cover the same join.
const QString kFrom = QStringLiteral("From ScoreObj O\r\nJoin Score S On S.ID_Score = O.ID_Score");
constexpr int kFieldCount = 8;
// The fields that hold dates: the embedded database hands them over as text.
constexpr int kDateFields[] = {1, 2};

// Windows-1251 from 0x80 up, for a Qt without the converter.
const char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0000, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

class Cp1251 {
public:
    // The two tables are filled only when Qt offers no converter. A zero in the upper table marks
    // a byte without a character and is skipped.
    Cp1251() : m_encoder("windows-1251")
    {
        if (m_encoder.isValid())
            return;
        for (int i = 0; i < 64; ++i)
            if (kCp1251High[i])
                m_high.insert(kCp1251High[i], char(0x80 + i));
        // The 64 letters from U+0410 on lie in one unbroken run, so they are computed: i = 63 maps
        // U+044F to 0xFF.
        for (int i = 0; i < 64; ++i)
            m_high.insert(char16_t(0x0410 + i), char(0xC0 + i));
    }
    QByteArray operator()(const QString &text)
    {
        if (m_encoder.isValid())
            return m_encoder(text);
        QByteArray out;
        out.reserve(text.size());
        // ASCII passes unchanged and a character without a byte becomes '?'. Each UTF-16 unit
        // gives exactly one byte, so a character outside the basic plane leaves two question
        // marks.
        for (QChar c : text)
            out += c.unicode() < 0x80 ? char(c.unicode()) : m_high.value(c.unicode(), '?');
        return out;
    }

private:
    QStringEncoder m_encoder;
    QHash<char16_t, char> m_high;
};

QString dateFormat(const QLocale &locale)
{
    QString f = locale.dateFormat(QLocale::ShortFormat);
    // a month written as a word is no short date for other programs
    if (f.contains(QLatin1String("MMM")))
        return QStringLiteral("dd.MM.yyyy");
    // Only a two-digit year is widened, "dd.MM.yy" to "dd.MM.yyyy". Without the check an existing
    // "yyyy" would be doubled, as it contains "yy" twice.
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f;
}

QVariant asDateTime(const QVariant &v)
{
    if (v.typeId() != QMetaType::QString)
        return v;
    const QString s = v.toString().trimmed();
    if (s.isEmpty())
        return QVariant();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    return dt.isValid() ? QVariant(dt) : v;
}

QString fileMessage(const QString &path)
{
    return QCoreApplication::translate("PlotExport", "Не вдалося записати файл \"%1\": перевірте, що папка існує і запис до неї дозволено.")
        .arg(QFileInfo(path).absoluteFilePath());
}

} // namespace

QString headerLine()
{
    return kHeader;
}

QString orderField(Order order)
{
    switch (order) {
    case Order::Surname:
        return QStringLiteral("NameUser");
    case Order::Address:
        return QStringLiteral("Address");
    case Order::Cadastre:
        break;
    }
    // Cadastre, and any value outside the enumeration, sorts by IKN.
    return QStringLiteral("IKN");
}

QString statement(const Server &server, const QSqlDatabase &db, Order order)
{
    QString by = QStringLiteral("O.") + orderField(order);
    // names and addresses in the alphabet's order; a cadastral number is a code
    if (order != Order::Cadastre && server.hasTextCollation(db))
        by += QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation);
    // The key ID_ScoreObj breaks ties, so rows with the same name, address or number keep a fixed
    // order from one export to the next.
    return QStringLiteral("Select %1\r\n%2\r\nOrder By %3, O.ID_ScoreObj").arg(kFields, kFrom, by);
}

QString countStatement()
{
    return QStringLiteral("Select Count(*)\r\n") + kFrom;
}

namespace {

// The texts of one export's values: the locale's forms prepared once, and
// the text of each date kept, as a busy office has few distinct dates among
// many rows.
class Formatter {
public:
    explicit Formatter(const QLocale &locale) : m_locale(locale), m_plain(locale), m_dateFormat(dateFormat(locale))
    {
        // Numbers go without group separators, 1234.5 never as "1 234.5", but keep the locale's
        // decimal sign. Dates use the untouched m_locale.
        m_plain.setNumberOptions(QLocale::OmitGroupSeparator);
        m_dateTimeFormat = m_dateFormat + QStringLiteral(" HH:mm:ss");
    }

    QString text(const QVariant &value)
    {
        if (value.isNull())
            return QString();
        switch (value.typeId()) {
        case QMetaType::QDateTime: {
            const QDateTime dt = value.toDateTime();
            const qint64 key = dt.toMSecsSinceEpoch();
            auto found = m_dates.constFind(key);
            if (found != m_dates.constEnd())
                return *found;
            // Midnight counts as a date without a time, so a date-only column shows no "00:00:00".
            const QString t = dt.time() == QTime(0, 0) ? m_locale.toString(dt.date(), m_dateFormat)
                                                       : m_locale.toString(dt, m_dateTimeFormat);
            return remember(m_dates, key, t);
        }
        case QMetaType::QDate:
            return m_locale.toString(value.toDate(), m_dateFormat);
        case QMetaType::Double:
        case QMetaType::Float:
            // The 'f' form with the shortest precision writes as many decimals as the number needs
            // and never an exponent.
            return m_plain.toString(value.toDouble(), 'f', QLocale::FloatingPointShortest);
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return QString::number(value.toLongLong());
        default:
            break;
        }
        QString text = value.toString();
        // A tab or line break inside a name or address would split the row into extra columns or
        // lines, so each becomes a space.
        for (QChar &c : text)
            if (c == u'\t' || c == u'\r' || c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
                c = u' ';
        return text;
    }

    // A date field: the embedded database hands it over as ISO text.
    QString dateText(const QVariant &value)
    {
        if (value.typeId() != QMetaType::QString)
            return text(value);
        const QString raw = value.toString();
        auto found = m_rawDates.constFind(raw);
        if (found != m_rawDates.constEnd())
            return *found;
        // Keyed by the raw text, so a repeated date skips the parsing as well as the formatting.
        return remember(m_rawDates, raw, text(asDateTime(value)));
    }

    // Needs at least kFieldCount values, ignores further ones, and leaves the line end to the
    // caller.
    void appendLine(const QVariantList &values, QString &out)
    {
        for (int i = 0; i < kFieldCount; ++i) {
            if (i)
                out += u'\t';
            const QVariant &v = values.at(i);
            out += std::find(std::begin(kDateFields), std::end(kDateFields), i) != std::end(kDateFields) ? dateText(v)
                                                                                                         : text(v);
        }
    }

private:
    template <typename Key>
    static QString remember(QHash<Key, QString> &cache, const Key &key, const QString &text)
    {
        // Bounds the memory of an export with very many distinct dates; emptying the cache only
        // costs formatting them again.
        if (cache.size() > 100000)
            cache.clear();
        cache.insert(key, text);
        return text;
    }

    QLocale m_locale;
    QLocale m_plain;
    QString m_dateFormat;
    QString m_dateTimeFormat;
    QHash<qint64, QString> m_dates;
    QHash<QString, QString> m_rawDates;
};

} // namespace

QString fieldText(const QVariant &value, const QLocale &locale)
{
    // Uses the plain value rules, so a date passed as a string is not parsed here, unlike in a
    // date column of a line.
    return Formatter(locale).text(value);
}

QString line(const QVariantList &values, const QLocale &locale)
{
    QVariantList all = values;
    // Missing values become nulls and so empty columns: three values still give seven tabs.
    while (all.size() < kFieldCount)
        all << QVariant();
    QString out;
    Formatter(locale).appendLine(all, out);
    return out;
}

Result run(const Server &server, const QSqlDatabase &db, const QString &path, Order order,
           const Progress &progress, const QLocale &locale)
{
    Result result;
    const QString refused = OutputFile::refusal(path, true);
    if (!refused.isEmpty()) {
        result.outcome = Outcome::FileError;
        result.message = refused;
        return result;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        result.outcome = Outcome::FileError;
        result.message = fileMessage(path);
        return result;
    }
    Cp1251 encode;
    // Discards what was written so far and hands back the result; result.rows keeps the number of
    // rows read up to then.
    const auto fail = [&](Outcome outcome, const QString &message) {
        file.cancelWriting();
        result.outcome = outcome;
        result.message = message;
        return result;
    };
    const QString dbMessage = QCoreApplication::translate("PlotExport", "Експорт перервано: сервер бази даних не видав перелік об'єктів. Файл \"%1\" не змінено.")
                                  .arg(QFileInfo(path).absoluteFilePath());
    try {
        int total = 0;
        {
            QSqlQuery count = execQuery(db, countStatement());
            // The total only feeds the progress display; result.rows is counted from the rows
            // actually read.
            total = count.next() ? count.value(0).toInt() : 0;
        }
        if (progress.start)
            progress.start(total);
        file.write(encode(kHeader + QLatin1String("\r\n")));
        QSqlQuery q = execQuery(db, server.translate(statement(server, db, order)));
        Formatter format(locale);
        QVariantList values(kFieldCount);
        QString chunk;
        const auto flush = [&] {
            const QByteArray bytes = encode(chunk);
            chunk.clear();
            return file.write(bytes) == bytes.size();
        };
        while (q.next()) {
            for (int i = 0; i < kFieldCount; ++i)
                values[i] = q.value(i);
            format.appendLine(values, chunk);
            chunk += QLatin1String("\r\n");
            ++result.rows;
            // Text is gathered up to 32768 characters before it is encoded and written, always at
            // a row's end. A short write ends the export at once.
            if (chunk.size() >= 1 << 15 && !flush())
                return fail(Outcome::FileError, fileMessage(path));
            if (progress.step && !progress.step(result.rows))
                return fail(Outcome::Cancelled, QString());
        }
        // next() returns false both after the last row and on a failed read. Without this check a
        // broken read would be committed as a complete but shortened file.
        if (q.lastError().isValid())
            return fail(Outcome::DbError, dbMessage);
        if (!chunk.isEmpty() && !flush())
            return fail(Outcome::FileError, fileMessage(path));
    } catch (const DbError &) {
        return fail(Outcome::DbError, dbMessage);
    }
    // Only here does the new content take the target's place; on success the outcome keeps its
    // initial value.
    if (!file.commit()) {
        result.outcome = Outcome::FileError;
        result.message = fileMessage(path);
    }
    return result;
}

} // namespace PlotExport
