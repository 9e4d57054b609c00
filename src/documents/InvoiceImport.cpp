/*
 * Turns a spreadsheet into stored invoices in stages. First the columns are mapped to fields, by
 * guessing from the header row or from a mapping remembered for the same headings. check then
 * reads the rows into a Plan of invoices, lines, plots and problems, reading the database but
 * writing nothing to it. run stores the plan's good invoices in one transaction through
 * Lean::Writer, and if that gives up it starts again with runThroughRules, which drives the
 * invoice editor's logic on views of its own. A cancel or an error leaves no keys in the Outcome,
 * so keys stand for committed invoices.
 */
#include "documents/InvoiceImport.h"

#include "app/AuditLog.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "base/OutputFile.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "documents/Customer.h"
#include "documents/DocumentRules.h"
#include "documents/InvoiceImportWriter.h"
#include "documents/ScoreEditing.h"
#include "documents/TextLookups.h"
#include "reference/ParadoxTable.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace InvoiceImport {

namespace {

using SheetReaders::Sheet;

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

const QString kMappingKey = QStringLiteral("\\SOFTWARE\\Hox2\\InvoiceImport");

struct FieldInfo {
    Field field;
    const char *title;
    const char *name; // kept in the settings
};

// The first entry doubles as the fallback of info, so None must stay at the top. The names are
// what remembered mappings are stored with: after renaming one, a mapping that uses the former
// name is no longer recognised and the guess takes its place.
const FieldInfo kFields[] = {
    {Field::None, QT_TRANSLATE_NOOP("InvoiceImport", "(не імпортувати)"), "none"},
    {Field::ScoreNum, QT_TRANSLATE_NOOP("InvoiceImport", "Номер рахунку"), "score_num"},
    {Field::ScoreDate, QT_TRANSLATE_NOOP("InvoiceImport", "Дата рахунку"), "score_date"},
    {Field::AgreementNum, QT_TRANSLATE_NOOP("InvoiceImport", "Номер угоди"), "agreement_num"},
    {Field::AgreementDate, QT_TRANSLATE_NOOP("InvoiceImport", "Дата угоди"), "agreement_date"},
    {Field::CustomerName, QT_TRANSLATE_NOOP("InvoiceImport", "Замовник"), "customer_name"},
    {Field::CustomerCode, QT_TRANSLATE_NOOP("InvoiceImport", "Код замовника (ЄДРПОУ / ІПН)"), "customer_code"},
    {Field::CustomerAddress, QT_TRANSLATE_NOOP("InvoiceImport", "Адреса замовника"), "customer_address"},
    {Field::CustomerPhone, QT_TRANSLATE_NOOP("InvoiceImport", "Телефон замовника"), "customer_phone"},
    {Field::PriceCode, QT_TRANSLATE_NOOP("InvoiceImport", "Код послуги"), "price_code"},
    {Field::Quantity, QT_TRANSLATE_NOOP("InvoiceImport", "Кількість"), "quantity"},
    {Field::Price, QT_TRANSLATE_NOOP("InvoiceImport", "Ціна без ПДВ"), "price"},
    {Field::Ikn, QT_TRANSLATE_NOOP("InvoiceImport", "Кадастровий номер"), "ikn"},
    {Field::Area, QT_TRANSLATE_NOOP("InvoiceImport", "Площа, га"), "area"},
    {Field::Note, QT_TRANSLATE_NOOP("InvoiceImport", "Коментарі"), "note"},
};

const FieldInfo &info(Field f)
{
    for (const FieldInfo &i : kFields)
        if (i.field == f)
            return i;
    return kFields[0];
}

bool has(const QString &text, std::initializer_list<const char *> words)
{
    // Plain substring search with case respected, so the words must be lower case like the header
    // passed in.
    for (const char *w : words)
        if (text.contains(str(w)))
            return true;
    return false;
}

// ---- values of cells ---------------------------------------------------------------

QDate parseDate(const QVariant &cell, const QString &text)
{
    // A date cell is taken as it is and a number cell as a spreadsheet serial date; only other
    // cells are read by the formats below.
    if (cell.typeId() == QMetaType::QDate)
        return cell.toDate();
    if (cell.typeId() == QMetaType::Double)
        return SheetReaders::excelDate(cell.toDouble());
    const QString t = text.trimmed();
    // The day comes before the month in every format except the ISO one, so 03/04/2024 is 3 April.
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "d/M/yyyy", "dd-MM-yyyy"}) {
        const QDate d = QDate::fromString(t, str(format));
        if (d.isValid())
            return d;
    }
    for (const char *format : {"dd.MM.yy", "d.M.yy"}) {
        QDate d = QDate::fromString(t, str(format));
        // Qt reads a two-digit year as 19xx. Years before 1950 are moved on a century: 24 becomes
        // 1924 and then 2024, while 75 stays 1975.
        if (d.isValid())
            return d.year() < 1950 ? d.addYears(100) : d;
    }
    // A date with its time, as some programs write it.
    const QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    if (dt.isValid())
        return dt.date();
    return QDate();
}

bool plausible(const QDate &d)
{
    // Bounds the year because an ordinary number in a date column also converts to a valid date,
    // often one far away.
    return d.isValid() && d.year() >= 1990 && d.year() <= 2100;
}

std::optional<double> parseNumber(const QVariant &cell, const QString &text)
{
    if (cell.typeId() == QMetaType::Double)
        return std::isfinite(cell.toDouble()) ? std::optional<double>(cell.toDouble()) : std::nullopt;
    QString t = text.trimmed();
    // Plain and no-break spaces go as thousands separators and a comma becomes the decimal point,
    // so "1 234,50" gives 1234.5. Text with both marks, such as "1.234,50", ends up with two
    // points and is refused.
    t.remove(u' ');
    t.remove(QChar(0x00A0));
    t.replace(u',', u'.');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

QString digitsOnly(const QString &text)
{
    // Removes white space and nothing else. Letters stay in, so that the check of the tax code can
    // find and report them.
    QString out;
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// A name that looks like a person's: two or three words, no quotes, no
// form of ownership.
bool looksLikePerson(const QString &name)
{
    const QString n = name.trimmed();
    if (n.contains(u'"') || n.contains(u'«') || n.contains(u'“'))
        return false;
    const QStringList words = n.split(u' ', Qt::SkipEmptyParts);
    // Two to four words pass; a single word or a longer name is treated as a firm.
    if (words.size() < 2 || words.size() > 4)
        return false;
    static const QStringList forms = {str("ТОВ"), str("ПП"), str("ФГ"), str("ПАТ"), str("ПрАТ"), str("АТ"),
                                      str("ТДВ"), str("ООО"), str("ЧП"), str("ОАО"), str("ЗАО"), str("КП"),
                                      str("СФГ"), str("ДП"), str("СТ"), str("ОСББ")};
    // A form of ownership counts only as a whole word, in any case, so a surname that merely
    // contains those letters is not caught.
    for (const QString &w : words)
        if (forms.contains(w, Qt::CaseInsensitive))
            return false;
    return true;
}

// The rows of the price lists with one service code: the price list, VAT
// and payer kinds; the newest price list first.
struct PriceRow {
    int priceList = 0;
    int typeTax = 0;
    int typePay = 1;
};

QString dateKey(const QString &num, const QDate &date)
{
    // The one key for finding duplicates, within the file and against the database. Number " A-15
    // " of 5 March 2024 gives "a-15|2024-03-05", so case and outer spaces do not tell invoices
    // apart.
    return num.trimmed().toLower() + u'|' + date.toString(Qt::ISODate);
}

QDate dateOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QSqlDatabase engineOf(const ViewSet &views)
{
    return views.database(ViewSet::Link::Engine);
}

} // namespace

// ---- fields and mapping ------------------------------------------------------------

QList<Field> allFields()
{
    QList<Field> out;
    for (const FieldInfo &i : kFields)
        out << i.field;
    return out;
}

QString fieldTitle(Field field)
{
    return QCoreApplication::translate("InvoiceImport", info(field).title);
}

Field guessField(const QString &header)
{
    // The first matching test wins, so their order is part of the rule: narrow headings are tried
    // before the general words they contain. Lower case and single spaces make the headings
    // comparable.
    QString h = header.toLower().simplified();
    h.replace(u'ё', u'е');
    if (h.isEmpty())
        return Field::None;
    const bool date = has(h, {"дата"});
    // Service headings come first because they share words with later tests. "Кількість послуг" is
    // a quantity, "Вартість послуг" a price and "Код послуги" the service code, while "Послуга"
    // alone names no field.
    if (has(h, {"послуг", "услуг", "прайс", "шифр", "розцін", "расцен", "збірник", "сборник"})) {
        if (has(h, {"кільк", "колич", "к-сть", "кол-во"}))
            return Field::Quantity;
        if (has(h, {"ціна", "цена", "вартість", "стоимость"}))
            return Field::Price;
        if (has(h, {"код", "шифр", "№", "номер"}))
            return Field::PriceCode;
        return Field::None;
    }
    if (has(h, {"кільк", "колич", "к-сть", "кол-во"}))
        return Field::Quantity;
    if (has(h, {"ціна", "цена"}))
        return Field::Price;
    if (has(h, {"кадастр"}))
        return Field::Ikn;
    if (has(h, {"площ"}))
        return Field::Area;
    // Must stay ahead of the customer name test: "Код замовника" also contains "замовник" and
    // would otherwise be taken for the name.
    if (has(h, {"єдрпоу", "едрпоу", "іпн", "инн", "ідентифікац", "идентификац", "податковий", "налоговый", "рнокпп",
                "код замовн", "код заказч", "код клієнт", "код клиент", "код платн", "код плательщ"}))
        return Field::CustomerCode;
    if (has(h, {"угод", "договор", "соглаш"}))
        return date ? Field::AgreementDate : Field::AgreementNum;
    // The excluded words keep out the invoice's sum and bank accounts: "Сума рахунку" and
    // "Розрахунковий рахунок" contain "рахун" but are not its number.
    if (has(h, {"рахун", "счет", "счёт"}) && !has(h, {"сума", "сумма", "розрахунк", "расчетн"}))
        return date ? Field::ScoreDate : Field::ScoreNum;
    if (has(h, {"адрес"}))
        return Field::CustomerAddress;
    if (has(h, {"телефон", "тел."}))
        return Field::CustomerPhone;
    if (has(h, {"замовник", "заказчик", "клієнт", "клиент", "покупець", "покупатель", "платник", "плательщик",
                "суб'єкт", "субъект", "піб", "фио", "найменування", "наименование", "назва"}))
        return Field::CustomerName;
    if (has(h, {"примітк", "примечан", "коментар", "комментар"}))
        return Field::Note;
    // A date that no earlier test claimed is taken for the invoice's date; "Дата договору" has
    // already returned as the agreement's.
    if (date)
        return Field::ScoreDate;
    // These are compared with the whole heading, since as substrings they would match far too
    // much.
    if (h == QLatin1String("№") || h == str("номер") || h == str("n"))
        return Field::ScoreNum;
    return Field::None;
}

Mapping guessMapping(const Sheet &sheet)
{
    Mapping m;
    const int columns = sheet.columnCount();
    m.columns = QList<Field>(columns, Field::None);
    int named = 0;
    for (int c = 0; c < columns; ++c) {
        const QVariant cell = sheet.cell(0, c);
        // Only text can be a heading; a number or date in the first row is left unmapped.
        if (cell.typeId() != QMetaType::QString)
            continue;
        const Field f = guessField(cell.toString());
        // A field goes to the first column that claims it. A second column with a similar heading
        // stays None for the user to settle.
        if (f != Field::None && !m.columns.contains(f)) {
            m.columns[c] = f;
            ++named;
        }
    }
    // When no heading was recognised the first row is taken for data, so it is not lost.
    m.headerRows = named > 0 ? 1 : 0;
    return m;
}

QString shapeOf(const Sheet &sheet)
{
    // Sheets with the same headings in the same order share one shape, whatever their case or
    // extra spaces. The key is the first 16 hex digits of a SHA-1 over the headings joined by
    // tabs; adding or moving a column gives another one.
    QStringList header;
    for (int c = 0; c < sheet.columnCount(); ++c)
        header << sheet.text(0, c).simplified().toLower();
    return QString::fromLatin1(
        QCryptographicHash::hash(header.join(u'\t').toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
}

Mapping rememberedMapping(const Sheet &sheet)
{
    // A remembered mapping is used whole or not at all: whatever does not fit below returns this
    // guess, so the two are never mixed.
    const Mapping guess = guessMapping(sheet);
    const QString kept =
        DaxFunctions::RegReadString(DaxFunctions::RegRoot::CurrentUser, kMappingKey, shapeOf(sheet), QString());
    if (kept.isEmpty())
        return guess;
    // "1;score_num,score_date,none,..."
    const QStringList parts = kept.split(u';');
    if (parts.size() != 2)
        return guess;
    Mapping m;
    bool ok = false;
    m.headerRows = parts.at(0).toInt(&ok);
    // toInt gives 0 on failure, which is a valid count here, so ok has to be tested as well.
    if (!ok || m.headerRows < 0 || m.headerRows > 10)
        return guess;
    for (const QString &name : parts.at(1).split(u',')) {
        Field f = Field::None;
        bool known = false;
        for (const FieldInfo &i : kFields)
            if (name == QLatin1String(i.name)) {
                f = i.field;
                known = true;
            }
        if (!known)
            return guess;
        m.columns << f;
    }
    // Fields are matched to columns by position, so a list of another length cannot be applied.
    if (m.columns.size() != guess.columns.size())
        return guess;
    return m;
}

void rememberMapping(const Sheet &sheet, const Mapping &mapping)
{
    // Unmapped columns are written too, as none, because the place in the list is the column
    // index.
    QStringList names;
    for (Field f : mapping.columns)
        names << str(info(f).name);
    DaxFunctions::RegWriteString(DaxFunctions::RegRoot::CurrentUser, kMappingKey, shapeOf(sheet),
                                 QString::number(mapping.headerRows) + u';' + names.join(u','));
}

// ---- problems ----------------------------------------------------------------------

QString columnName(int column)
{
    QString out;
    // Letters count A to Z with no zero digit, hence the n - 1 in both steps. Index 27 gives n =
    // 28: 27 % 26 = 1 is B, then n = 1 gives A in front, so the result is AB.
    int n = column + 1;
    while (n > 0) {
        const int r = (n - 1) % 26;
        out.prepend(QChar(u'A' + r));
        n = (n - 1) / 26;
    }
    return out;
}

QString problemLine(const Problem &p)
{
    // Rows are already counted from 1 in a Problem, columns from 0; a negative column means the
    // problem concerns the whole row.
    if (p.column < 0)
        return QCoreApplication::translate("InvoiceImport", "Рядок %1: %2").arg(p.row).arg(p.text);
    return QCoreApplication::translate("InvoiceImport", "Рядок %1, стовпець %2: %3").arg(p.row).arg(columnName(p.column), p.text);
}

bool saveProblems(const QString &path, const QList<Problem> &problems)
{
    // The program's files are in Windows-1251: the table of its upper half.
    QHash<char16_t, char> upper;
    // All bytes of the upper half are decoded at once and the result turned round, which gives a
    // table from character to byte.
    QByteArray half;
    for (int b = 0x80; b <= 0xFF; ++b)
        half.append(char(b));
    const QString decoded = Paradox::decode(half, 1251);
    // Relies on one character per byte, so that position i belongs to byte 0x80 + i: position 124
    // is byte 252.
    for (int i = 0; i < decoded.size(); ++i)
        upper.insert(decoded.at(i).unicode(), char(0x80 + i));
    QByteArray out;
    for (const Problem &p : problems) {
        for (const QChar c : problemLine(p)) {
            if (c.unicode() < 0x80)
                out.append(char(c.unicode()));
            else
                out.append(upper.value(c.unicode(), '?'));
        }
        out.append("\r\n");
    }
    // refusal returns a text when the path may not be written; an empty text lets the save go on.
    if (!OutputFile::refusal(path, true).isEmpty())
        return false;
    // QSaveFile writes to a temporary file and replaces the target at commit, so after a failed
    // write an existing file keeps its content.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(out);
    return file.commit();
}

int Plan::goodCount() const
{
    int n = 0;
    for (const Invoice &i : invoices)
        n += i.bad ? 0 : 1;
    return n;
}

int Plan::badCount() const
{
    // Derived from goodCount, so the two add up to the number of invoices.
    return int(invoices.size()) - goodCount();
}

// ---- the check ---------------------------------------------------------------------

Plan check(const Sheet &sheet, const Mapping &mapping, const ViewSet &views)
{
    // One pass over the rows. A row opens an invoice or continues the current one, and may add one
    // service line and one plot to it. Problems are collected rather than ending the pass, so the
    // user sees all of them together. The comparison with stored invoices comes last, when the
    // range of dates is known.
    Plan plan;
    const Server &server = views.server();
    const QSqlDatabase db = engineOf(views);
    // Price rows by service code, each code read once for the whole file. A code without rows is
    // kept as an empty list, so it is not asked for again either.
    QHash<int, QList<PriceRow>> prices;
    const auto pricesOf = [&](int code) -> const QList<PriceRow> & {
        auto it = prices.find(code);
        if (it == prices.end()) {
            QList<PriceRow> rows;
            for (const QVariantMap &r :
                 TextLookups::readRows(server, db,
                                       QStringLiteral("SELECT ID_PriceList, ID_TypeTax, ID_TypePay FROM Price "
                                                      "WHERE ID_Price = ? ORDER BY ID_PriceList DESC"),
                                       {code}))
                rows.append({r.value(QStringLiteral("id_pricelist")).toInt(), r.value(QStringLiteral("id_typetax")).toInt(),
                             r.value(QStringLiteral("id_typepay")).toInt()});
            it = prices.insert(code, rows);
        }
        // A reference into the hash, to be used before the next call, whose insert may move the
        // entries.
        return *it;
    };

    const auto column = [&](Field f) { return mapping.column(f); };
    const auto textOf = [&](int row, Field f) {
        const int c = column(f);
        return c < 0 ? QString() : sheet.text(row, c).trimmed();
    };
    const auto cellOf = [&](int row, Field f) {
        const int c = column(f);
        return c < 0 ? QVariant() : sheet.cell(row, c);
    };

    // Points into plan.invoices. An append may move the list, so the pointer is taken anew right
    // after each one.
    Invoice *current = nullptr;
    QHash<QString, int> seen; // number and date -> first row in the file
    for (int r = mapping.headerRows; r < sheet.rows.size(); ++r) {
        const int shown = r + 1;
        // Only mapped columns count, so a row with text solely in ignored columns is skipped.
        bool empty = true;
        for (int c = 0; c < mapping.columns.size(); ++c)
            if (mapping.columns.at(c) != Field::None && !sheet.text(r, c).trimmed().isEmpty())
                empty = false;
        if (empty)
            continue;
        // Held back until the end of the row, because only then is it settled which invoice they
        // belong to.
        QList<Problem> problems;
        const auto problem = [&](Field f, const QString &text) { problems.append({shown, column(f), text}); };

        const QString num = textOf(r, Field::ScoreNum);
        const QString dateText = textOf(r, Field::ScoreDate);
        const QString name = textOf(r, Field::CustomerName);
        QString code = digitsOnly(textOf(r, Field::CustomerCode));
        QDate date;
        if (!dateText.isEmpty()) {
            date = parseDate(cellOf(r, Field::ScoreDate), dateText);
            if (!plausible(date)) {
                problem(Field::ScoreDate, QCoreApplication::translate("InvoiceImport", "дата рахунку \"%1\" неправильна (потрібно дд.мм.рррр)").arg(dateText));
                // Cleared so that a date already reported takes no part in the search for
                // duplicates or in the range queried from the database.
                date = QDate();
            }
        }
        // Any filled number, date, customer name or code makes the row a heading; without them it
        // belongs to the invoice above.
        const bool begins = !num.isEmpty() || !dateText.isEmpty() || !name.isEmpty() || !code.isEmpty();
        // Some sheets repeat the heading on every line. A row with the number of the current
        // invoice continues it if its date and name are blank or equal: "15, 01.03.2024" followed
        // by "15" with no date is one invoice. A heading without a number opens a new invoice.
        const bool sameInvoice = current && !num.isEmpty() && num == current->scoreNum
                                 && (dateText.isEmpty() || date == current->scoreDate)
                                 && (name.isEmpty() || name == current->customerName);
        if (begins && !sameInvoice) {
            plan.invoices.append(Invoice());
            current = &plan.invoices.last();
            current->scoreNum = num;
            current->scoreDate = date;
            current->customerName = name;
            if (num.size() > 30)
                problem(Field::ScoreNum, QCoreApplication::translate("InvoiceImport", "номер рахунку \"%1\" довший 30 знаків").arg(num.left(40)));
            // Reported only if the sheet has a date column; without one the invoice simply gets no
            // date from the file.
            if (column(Field::ScoreDate) >= 0 && dateText.isEmpty())
                problem(Field::ScoreDate, QCoreApplication::translate("InvoiceImport", "не вказано дату рахунку"));
            // The tax code: 8 digits of a firm (ЄДРПОУ), 10 of a person (ІПН).
            if (!code.isEmpty()) {
                const bool numeric = cellOf(r, Field::CustomerCode).typeId() == QMetaType::Double;
                // A number cell holding 1234567 becomes 01234567. Nine digits are not padded, as
                // they fit neither length, and are reported below.
                if (numeric && code.size() < 8)
                    code = code.rightJustified(8, u'0'); // leading zeros a number cell dropped
                static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
                if (!digits.match(code).hasMatch() || (code.size() != 8 && code.size() != 10))
                    problem(Field::CustomerCode,
                            QCoreApplication::translate("InvoiceImport", "код замовника \"%1\" має бути з 8 цифр (ЄДРПОУ) або з 10 цифр (ІПН)")
                                .arg(textOf(r, Field::CustomerCode).left(40)));
            }
            current->customerCode = code;
            // The length of the code decides first: 10 digits give 1, a person, and 8 give 3, a
            // firm. With any other length, or no code, the look of the name decides. The kind
            // later selects the payer kind of the price.
            current->customerKind = code.size() == 10 ? 1 : code.size() == 8 ? 3 : (looksLikePerson(name) ? 1 : 3);
            // Either the name or the code is enough; customerFromFile uses the code as the name
            // when there is none.
            if (name.isEmpty() && code.isEmpty())
                problems.append({shown, column(Field::CustomerName) >= 0 ? column(Field::CustomerName) : -1,
                                 QCoreApplication::translate("InvoiceImport", "не вказано замовника (назву або код)")});
            current->address = textOf(r, Field::CustomerAddress);
            current->phone = textOf(r, Field::CustomerPhone);
            current->note = textOf(r, Field::Note);
            current->agreementNum = textOf(r, Field::AgreementNum);
            if (current->agreementNum.size() > 30)
                problem(Field::AgreementNum, QCoreApplication::translate("InvoiceImport", "номер угоди \"%1\" довший 30 знаків").arg(current->agreementNum.left(40)));
            const QString agreementText = textOf(r, Field::AgreementDate);
            if (!agreementText.isEmpty()) {
                current->agreementDate = parseDate(cellOf(r, Field::AgreementDate), agreementText);
                if (!plausible(current->agreementDate))
                    problem(Field::AgreementDate,
                            QCoreApplication::translate("InvoiceImport", "дата угоди \"%1\" неправильна (потрібно дд.мм.рррр)").arg(agreementText));
            }
            if (!num.isEmpty() && date.isValid()) {
                const QString key = dateKey(num, date);
                // Catches repeats that are not next to each other. If rows 2 and 9 open the same
                // number and date, row 9 gets the problem and names row 2, whose invoice stays
                // good.
                if (seen.contains(key))
                    problem(Field::ScoreNum, QCoreApplication::translate("InvoiceImport", "рахунок № %1 від %2 вже є у файлі в рядку %3")
                                                 .arg(num, date.toString(QStringLiteral("dd.MM.yyyy")))
                                                 .arg(seen.value(key)));
                else
                    seen.insert(key, shown);
            }
        } else if (!current) {
            problems.append({shown, -1, QCoreApplication::translate("InvoiceImport", "рядок не належить жодному рахунку: немає номера, дати і замовника")});
        }

        // The service of the row.
        const QString priceText = textOf(r, Field::PriceCode);
        if (!priceText.isEmpty() && current) {
            Line line;
            line.row = shown;
            bool ok = false;
            // Only the part before the first comma is read, so "125,3" means service 125.
            const int idPrice = priceText.section(u',', 0, 0).trimmed().toInt(&ok);
            if (!ok || idPrice <= 0) {
                problem(Field::PriceCode, QCoreApplication::translate("InvoiceImport", "код послуги \"%1\" не є числом").arg(priceText.left(40)));
            } else {
                const QList<PriceRow> &rows = pricesOf(idPrice);
                if (rows.isEmpty()) {
                    problem(Field::PriceCode, QCoreApplication::translate("InvoiceImport", "послуги з кодом %1 немає в жодному збірнику").arg(idPrice));
                } else {
                    // Firms look for payer kind 3 and people for kind 1. The rows come newest
                    // price list first, and only that list is searched, so an older list with a
                    // matching payer kind is not used. If the newest has no such kind, its first
                    // row is taken.
                    const int pay = current->customerKind > 2 ? 3 : 1;
                    PriceRow chosen = rows.first();
                    for (const PriceRow &p : rows)
                        if (p.priceList == rows.first().priceList && p.typePay == pay) {
                            chosen = p;
                            break;
                        }
                    line.idPrice = idPrice;
                    line.idPriceList = chosen.priceList;
                    // Any tax kind other than 0 becomes 3, so an imported line carries one of two
                    // values.
                    line.typeTax = chosen.typeTax == 0 ? 0 : 3;
                    // A price row without a payer kind takes the customer's.
                    line.typePay = chosen.typePay > 0 ? chosen.typePay : pay;
                }
            }
            const QString quantityText = textOf(r, Field::Quantity);
            if (!quantityText.isEmpty()) {
                const auto q = parseNumber(cellOf(r, Field::Quantity), quantityText);
                // Zero is refused for a quantity though allowed for a price. An empty cell is no
                // problem and leaves the default of Line.
                if (!q || *q <= 0 || *q > 1e9)
                    problem(Field::Quantity, QCoreApplication::translate("InvoiceImport", "кількість \"%1\" не є додатним числом").arg(quantityText.left(40)));
                else
                    line.quantity = *q;
            }
            const QString priceValue = textOf(r, Field::Price);
            if (!priceValue.isEmpty()) {
                const auto p = parseNumber(cellOf(r, Field::Price), priceValue);
                if (!p || *p < 0 || *p > 1e12)
                    problem(Field::Price, QCoreApplication::translate("InvoiceImport", "ціна \"%1\" не є числом").arg(priceValue.left(40)));
                else
                    line.price = *p;
            }
            // Added even when it has problems; the invoice is then marked bad below, and bad
            // invoices are not stored.
            current->lines.append(line);
        } else if (current && (!textOf(r, Field::Quantity).isEmpty() || !textOf(r, Field::Price).isEmpty())) {
            problem(Field::PriceCode, QCoreApplication::translate("InvoiceImport", "кількість або ціну вказано без коду послуги"));
        }

        // The land plot of the row.
        const QString ikn = textOf(r, Field::Ikn);
        if (!ikn.isEmpty() && current) {
            Plot plot;
            plot.row = shown;
            plot.ikn = ikn;
            // Groups of 10, 2, 3 and 4 digits parted by colons, with nothing before or after them.
            static const QRegularExpression cadastre(QStringLiteral("^\\d{10}:\\d{2}:\\d{3}:\\d{4}$"));
            if (!cadastre.match(ikn).hasMatch())
                problem(Field::Ikn,
                        QCoreApplication::translate("InvoiceImport", "кадастровий номер \"%1\" має бути у вигляді 0000000000:00:000:0000").arg(ikn.left(40)));
            // The area is looked at only in a row that has a cadastral number, since it is stored
            // with the plot.
            const QString areaText = textOf(r, Field::Area);
            if (!areaText.isEmpty()) {
                const auto a = parseNumber(cellOf(r, Field::Area), areaText);
                if (!a || *a < 0 || *a > 1e7)
                    problem(Field::Area, QCoreApplication::translate("InvoiceImport", "площа \"%1\" не є числом").arg(areaText.left(40)));
                else
                    plot.area = *a;
            }
            current->plots.append(plot);
        }

        // The first entry is the row that opened the invoice; later messages about the whole
        // invoice point to it.
        if (current)
            current->rows.append(shown);
        if (!problems.isEmpty()) {
            // One problem in any of its rows makes the whole invoice bad, so an invoice is never
            // stored with some of its lines left out.
            if (current)
                current->bad = true;
            plan.problems.append(problems);
        }
    }

    // Invoices that the database already has, by number and date.
    QDate first, last;
    for (const Invoice &i : plan.invoices)
        if (i.scoreDate.isValid() && !i.scoreNum.isEmpty()) {
            if (!first.isValid() || i.scoreDate < first)
                first = i.scoreDate;
            if (!last.isValid() || i.scoreDate > last)
                last = i.scoreDate;
        }
    // One query over the span of dates in the file replaces one per invoice. No dated and numbered
    // invoice means no query.
    if (first.isValid()) {
        QSet<QString> stored;
        for (const QVariantMap &r :
             TextLookups::readRows(server, db,
                                   QStringLiteral("SELECT Score_Num, Score_Date FROM Score "
                                                  "WHERE Score_Date >= ? AND Score_Date < ?"),
                                   {first, last.addDays(1)}))
            stored.insert(dateKey(r.value(QStringLiteral("score_num")).toString(),
                                  dateOf(r.value(QStringLiteral("score_date")))));
        for (Invoice &i : plan.invoices)
            if (i.scoreDate.isValid() && stored.contains(dateKey(i.scoreNum, i.scoreDate))) {
                i.bad = true;
                plan.problems.append({i.rows.value(0), mapping.column(Field::ScoreNum),
                                      QCoreApplication::translate("InvoiceImport", "рахунок № %1 від %2 вже є в базі")
                                          .arg(i.scoreNum, i.scoreDate.toString(QStringLiteral("dd.MM.yyyy")))});
            }
        // The problems from the database were appended at the end; sorting puts them beside their
        // rows, and a stable sort keeps the order within a row.
        std::stable_sort(plan.problems.begin(), plan.problems.end(),
                         [](const Problem &a, const Problem &b) { return a.row < b.row; });
    }
    return plan;
}

// ---- the import --------------------------------------------------------------------

namespace {

// The import's own list of people, never shown, holds only the records the
// storing of this invoice's customer may write: those made since the last
// invoice and the one found by key, tax code or name as the storing finds
// it. A list of every person would be re-read in full after each new one.
// (In one IN of a union, so that both servers read it by the key's index.)
void narrowPeople(ScoreEditing &editing, const QSqlDatabase &db, const CustomerForm &form)
{
    const Server &server = editing.views().server();
    const QString table = QStringLiteral("People"), key = QStringLiteral("ID_People"),
                  order = QStringLiteral("Family, ID_People");
    // Read before the customer is stored, so a person made by that storing gets a greater key and
    // appears in the narrowed list.
    const qlonglong last = SqlHelpers(server, db).QueryValue(QStringLiteral("SELECT MAX(ID_People) FROM People")).toLongLong();
    const auto found = [&](const char *field, const QString &text) {
        // A blank text is not searched for and gives 0, which keeps the number of parameters
        // fixed.
        return text.trimmed().isEmpty()
            ? 0
            : TextLookups::keyWithText(server, db, table, key, str(field), text, order).toLongLong();
    };
    // The four parameters follow the question marks: the highest key so far, the person already in
    // the invoice (0 when null), the one found by tax code and the one found by name.
    editing.views().view(QStringLiteral("QbPeople"))
        ->setWhere(QStringLiteral("ID_People IN (SELECT ID_People FROM People WHERE ID_People > ? UNION ALL "
                                  "SELECT CAST(? AS INTEGER) UNION ALL SELECT CAST(? AS INTEGER) UNION ALL "
                                  "SELECT CAST(? AS INTEGER))"),
                   {last, editing.value(QStringLiteral("Cust_People")).toLongLong(), found("Taxcode", form.code),
                    found("Family", form.name)});
}

// A cancel heard between two lines of an invoice.
struct Stopped {};

// One invoice through the editor's rules, on the import's own views.
// `goOn` is asked between its lines; false stops the import (Stopped).
int makeInvoice(ScoreEditing &editing, Customer &customer, AuditLog *audit, const QSqlDatabase &db,
                const Invoice &inv, const QVariant &registrar, const std::function<bool()> &goOn)
{
    // The order matters: the heading and customer are stored by SaveScore first, then lines and
    // plots are added to the stored invoice, and the total is computed last. Nothing is undone
    // here; an exception leaves that to the caller's transaction.
    DataView *score = editing.score();
    score->append();
    // Fields the file leaves empty are not touched, so what the new row already holds stays.
    if (!inv.scoreNum.isEmpty())
        editing.set(QStringLiteral("Score_Num"), inv.scoreNum);
    if (inv.scoreDate.isValid())
        editing.set(QStringLiteral("Score_Date"), inv.scoreDate.startOfDay());
    if (!inv.agreementNum.isEmpty())
        editing.set(QStringLiteral("Agreement_Num"), inv.agreementNum);
    // Without an agreement date of its own the invoice's date is used; with neither, the field is
    // left alone.
    const QDate agreement = inv.agreementDate.isValid() ? inv.agreementDate : inv.scoreDate;
    if (agreement.isValid())
        editing.set(QStringLiteral("Agreement_Date"), agreement.startOfDay());
    if (!inv.note.isEmpty())
        editing.set(QStringLiteral("Note"), inv.note);
    if (!registrar.isNull() && registrar.toLongLong() > 0)
        editing.chooseRegistrar(registrar);
    editing.set(QStringLiteral("Cust_TypeUser"), inv.customerKind);
    // Cleared before the lookup, so that the customer comes from this invoice's data and not from
    // anything the new row carries.
    editing.set(QStringLiteral("Cust_People"), QVariant());
    editing.set(QStringLiteral("Cust_Firm"), QVariant());
    editing.set(QStringLiteral("Cust_BankScore"), QVariant());

    // The customer: found by the tax code as the editor finds it while the
    // code is typed (then kept as it is, only its empty address and phone
    // filled), else by name or made anew with its name forms.
    CustomerForm form;
    bool found = false;
    // Only lengths that codeLookupLength accepts start a search; otherwise found stays false and
    // the form is built from the file.
    if (Customer::codeLookupLength(int(inv.customerCode.size()))) {
        form.code = inv.customerCode;
        found = customer.CodeTyped(form);
    }
    customerFromFile(form, found, inv);
    // The name forms are made from the final name, so they come after customerFromFile, and only
    // for a customer that was not found.
    if (!found) {
        customer.fillDative(form);
        customer.fillGenitive(form);
    }
    // Needs the finished form for its searches and must come before SaveScore, which works with
    // the list it narrows.
    narrowPeople(editing, db, form);
    // A plain false is turned into a DbError with a known text, which runThroughRules recognises
    // and explains.
    if (!editing.SaveScore(customer, form, false))
        throw DbError(ScoreTexts::MissingParties);

    // The lines' views are read again once, after the last line, rather
    // than after each: the work of a line does not grow with the lines
    // before it.
    DataView::DeferredRefresh linesOnce(editing.lines()), allLinesOnce(editing.allLines());
    for (const Line &l : inv.lines) {
        // Asked before a line is begun, so a cancel leaves no half-filled line in the view.
        if (goOn && !goOn())
            throw Stopped();
        editing.beginLine();
        DataView *lines = editing.lines();
        lines->setValue(QStringLiteral("ID_PriceList"), l.idPriceList);
        lines->setValue(QStringLiteral("ID_Price"), l.idPrice);
        lines->setValue(QStringLiteral("ID_TypeTax"), l.typeTax);
        lines->setValue(QStringLiteral("ID_TypePay"), l.typePay);
        lines->setValue(QStringLiteral("Kol"), l.quantity);
        editing.TakePrice();
        // Written after TakePrice so that the file's price has the last word, together with its
        // sum: 3 at 150 gives 450. A price of 0 or an empty cell leaves what TakePrice set.
        if (l.price > 0) {
            lines->setValue(QStringLiteral("Cena"), l.price);
            lines->setValue(QStringLiteral("Summ"), l.quantity * l.price);
        }
        editing.saveLine();
    }
    // Both views are brought up to date here, before RecalcScore needs the lines.
    linesOnce.finish();
    allLinesOnce.finish();
    for (const Plot &p : inv.plots) {
        editing.beginPlot();
        // The defaults go in first so that the number and area from the file replace them.
        editing.DefaultPlot();
        DataView *plots = editing.plots();
        plots->setValue(QStringLiteral("IKN"), p.ikn);
        if (p.area > 0)
            plots->setValue(QStringLiteral("Area"), p.area);
        editing.savePlot();
    }
    // An invoice without lines keeps its sums as SaveScore left them.
    if (!inv.lines.isEmpty()) {
        editing.rules().RecalcScore();
        score->post();
    }
    const QVariant key = score->value(QStringLiteral("ID_Score"));
    // Written on the same connection, so a rollback removes the entry together with the invoice.
    // Without an audit log nothing is noted.
    if (audit)
        audit->LogEdit(db, AuditLog::Created, AuditLog::score(), key,
                       AuditLog::joinNote({score->value(QStringLiteral("Score_Num")).toString(),
                                           DataView::formatValue(score->value(QStringLiteral("Score_Date")),
                                                                 QStringLiteral("dd.mm.yyyy")),
                                           score->value(QStringLiteral("Cust_Name")).toString()}));
    return key.toInt();
}

} // namespace

namespace {

// The invoices an import makes: every one, or only those without problems
// when `onlyGood`; an error when there are none or problems are left.
QList<const Invoice *> toMake(const Plan &plan, bool onlyGood, Outcome &out)
{
    // An empty result always comes with out.error filled, so the caller need only test for
    // emptiness. The pointers lead into the plan, which must stay unchanged while they are used.
    QList<const Invoice *> todo;
    if (plan.badCount() > 0 && !onlyGood) {
        // The number shown is that of the problems, which can exceed that of the bad invoices.
        out.error = QCoreApplication::translate("InvoiceImport", "У файлі є помилки (%1); нічого не імпортовано.").arg(plan.problems.size());
        return todo;
    }
    for (const Invoice &i : plan.invoices)
        if (!i.bad)
            todo << &i;
    if (todo.isEmpty())
        out.error = QCoreApplication::translate("InvoiceImport", "У файлі немає рахунків без помилок; нічого не імпортовано.");
    return todo;
}

// Within a long invoice the progress is told now and then (every 100 ms),
// and a cancel is heard at the next line.
class Pacer {
public:
    // Keeps a reference to the progress function, which must outlive the pacer.
    Pacer(const Progress &progress, int total) : m_progress(progress), m_total(total) { m_since.start(); }
    bool within(int done)
    {
        // True means go on. Without a progress function, or within 100 ms of the last report,
        // nothing is called, so a cancel takes effect at the first line after that pause.
        if (!m_progress || m_since.elapsed() < 100)
            return true;
        m_since.restart();
        return m_progress(done, m_total);
    }
    // Called after the report at the end of an invoice, so that the next line does not report
    // again at once.
    void restart() { m_since.restart(); }

private:
    const Progress &m_progress;
    int m_total;
    QElapsedTimer m_since;
};

} // namespace

void customerFromFile(CustomerForm &form, bool found, const Invoice &inv)
{
    // What the database knows about a found customer wins; the file only fills blanks, the name
    // included.
    if (found) {
        if (form.address.trimmed().isEmpty())
            form.address = inv.address;
        if (form.phone.trimmed().isEmpty())
            form.phone = inv.phone;
        if (form.name.trimmed().isEmpty())
            form.name = inv.customerName;
        return;
    }
    // Starts from an empty form, so nothing left by an unsuccessful lookup by code reaches the new
    // customer.
    form = CustomerForm();
    form.code = inv.customerCode;
    form.name = inv.customerName.isEmpty() ? inv.customerCode : inv.customerName;
    form.address = inv.address;
    form.phone = inv.phone;
}

Outcome run(ViewSet &views, AuditLog *audit, const Plan &plan, const QVariant &registrar, bool onlyGood,
            const Progress &progress)
{
    // Returned for a success, a cancel or an empty list. When the import falls through to the
    // rules it is dropped with the keys gathered so far, and the progress begins again from the
    // first invoice.
    Outcome out;
    const QList<const Invoice *> todo = toMake(plan, onlyGood, out);
    if (todo.isEmpty())
        return out;
    const Server &server = views.server();
    const QSqlDatabase db = views.database(ViewSet::Link::OleDb);
    try {
        // The transaction and the writer live inside the try block, so both are gone before
        // runThroughRules opens a transaction of its own.
        Transaction transaction(server, db);
        Lean::Writer writer(server, db, audit != nullptr, audit ? audit->sessionId() : 0);
        writer.begin(registrar);
        Pacer told(progress, int(todo.size()));
        for (int n = 0; n < todo.size(); ++n) {
            const auto goOn = [&] { return told.within(n); };
            try {
                out.keys << writer.make(*todo.at(n), goOn);
            } catch (const Lean::Stopped &) {
                transaction.rollback();
                // The rolled-back invoices do not exist, so their keys must not reach the caller.
                out.keys.clear();
                out.cancelled = true;
                return out;
            }
            // Reported after each finished invoice, so the last call says total of total. Even a
            // refusal at that point takes back the whole import.
            if (progress && !progress(n + 1, int(todo.size()))) {
                transaction.rollback();
                out.keys.clear();
                out.cancelled = true;
                return out;
            }
            told.restart();
        }
        // Must come before the commit so that whatever it still writes belongs to the same
        // transaction.
        writer.finish();
        transaction.commit();
        out.imported = int(out.keys.size());
        return out;
    } catch (const Lean::NeedsRules &) {
    } catch (const DbError &) {
        // the rules say in their own words what the database refused
    }
    // Nothing of the above is stored: the import goes through the editor's
    // rules, as a clerk would make the invoices.
    return runThroughRules(views, audit, plan, registrar, onlyGood, progress);
}

Outcome runThroughRules(ViewSet &views, AuditLog *audit, const Plan &plan, const QVariant &registrar, bool onlyGood,
                        const Progress &progress)
{
    // Repeats the checks of run, since this function can also be called on its own with any plan.
    Outcome out;
    out.throughRules = true;
    if (plan.badCount() > 0 && !onlyGood) {
        out.error = QCoreApplication::translate("InvoiceImport", "У файлі є помилки (%1); нічого не імпортовано.").arg(plan.problems.size());
        return out;
    }
    QList<const Invoice *> todo;
    for (const Invoice &i : plan.invoices)
        if (!i.bad)
            todo << &i;
    if (todo.isEmpty()) {
        out.error = QCoreApplication::translate("InvoiceImport", "У файлі немає рахунків без помилок; нічого не імпортовано.");
        return out;
    }
    const Server &server = views.server();
    // Everything on one connection, so that the invoices, their lines and
    // plots, their customers and their audit entries are one transaction.
    const QSqlDatabase db = views.database(ViewSet::Link::OleDb);
    // The same connection serves as both links of a separate set of views, so the import neither
    // moves nor filters the views of the open windows.
    ViewSet own(server, db, db);
    DocumentRules::attach(own);
    // The file row of the invoice being made, for the error message; 0 means that no single
    // invoice is to blame.
    int current = 0;
    try {
        DataView *score = own.view(QStringLiteral("QbScore"));
        // The import's invoice list holds only what it makes.
        const qint64 lastKey = SqlHelpers(server, db).QueryValue(QStringLiteral("Select Max(ID_Score) From Score")).toLongLong();
        score->setWhere(QStringLiteral("ID_Score > ?"), {lastKey});
        // In the order of the key, so that the servers read that range by
        // the key's index rather than walk the dates of every invoice.
        score->setOrderBy(QStringLiteral("ID_Score"));
        score->open();
        // The import's own lists of people and firms are never shown: kept
        // in the order of their keys, the re-read that follows every new
        // customer is a scan of the key instead of a sort of every name.
        own.view(QStringLiteral("QbPeople"))->setOrderBy(QStringLiteral("ID_People"));
        own.view(QStringLiteral("QbFirm"))->setOrderBy(QStringLiteral("ID_Firm"));
        for (const char *name : {"TbScoreLnk", "TsScoreLnk", "TbScoreObj"})
            own.view(str(name))->open();
        ScoreEditing editing(own);
        Customer customer(editing);
        Transaction transaction(server, db);
        // Shared by both ways of cancelling: undoes everything and returns a copy of the outcome
        // without keys.
        const auto stop = [&] {
            transaction.rollback();
            out.keys.clear();
            out.cancelled = true;
            return out;
        };
        Pacer told(progress, int(todo.size()));
        for (int n = 0; n < todo.size(); ++n) {
            current = todo.at(n)->rows.value(0);
            // ... and only the invoice being made, so that its re-reads
            // after each write do not grow with the invoices made before.
            if (n > 0)
                score->setWhere(QStringLiteral("ID_Score > ?"), {out.keys.constLast()});
            const auto goOn = [&] { return told.within(n); };
            try {
                out.keys << makeInvoice(editing, customer, audit, db, *todo.at(n), registrar, goOn);
            } catch (const Stopped &) {
                return stop();
            }
            if (progress && !progress(n + 1, int(todo.size())))
                return stop();
            told.restart();
        }
        // Reset so that an error from the commit is not blamed on the row of the last invoice.
        current = 0;
        transaction.commit();
        // Set only after the commit, so an error or a cancel leaves the count as it was in the new
        // outcome.
        out.imported = int(out.keys.size());
    } catch (const DbError &e) {
        out.keys.clear();
        // The text is the only mark that tells the refusal of SaveScore from a database error, so
        // the throw in makeInvoice and this test must use the same constant.
        const QString what = e.message() == ScoreTexts::MissingParties
            ? QCoreApplication::translate("InvoiceImport", "не вказано адміністратора, реєстратора або структурний підрозділ "
                  "(їх беруть з останнього рахунку бази)")
            : ScoreTexts::databaseError(e);
        out.error = current > 0 ? QCoreApplication::translate("InvoiceImport", "Рядок %1: %2 Нічого не імпортовано.").arg(current).arg(what)
                                : QCoreApplication::translate("InvoiceImport", "%1 Нічого не імпортовано.").arg(what);
    }
    return out;
}

QVariant lastRegistrar(const ViewSet &views)
{
    // Takes the invoice with the highest key, not the latest date. Null when there are no invoices
    // yet, in which case makeInvoice does not choose a registrar.
    const auto row = TextLookups::readRow(views.server(), engineOf(views),
                                          QStringLiteral("Select Reg_Firm From Score Where ID_Score = "
                                                         "(Select Max(ID_Score) From Score)"));
    return row ? row->value(QStringLiteral("reg_firm")) : QVariant();
}

QString firmName(const ViewSet &views, const QVariant &firm)
{
    // No firm means no query; a key without a record gives an empty name as well.
    if (firm.isNull())
        return QString();
    const auto row = TextLookups::readRow(views.server(), engineOf(views),
                                          QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"), {firm});
    return row ? row->value(QStringLiteral("name_who")).toString().trimmed() : QString();
}

} // namespace InvoiceImport
