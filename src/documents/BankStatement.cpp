/*
 * Turns a bank statement, either camt.053 XML or a mapped spreadsheet, into incoming payments and
 * books the chosen ones against invoices. The readers (readCamt, readSheet) fill a Statement with
 * credits and count the lines they leave out; completeReferences then gives a reference to credits
 * that came without one. match proposes an invoice per credit, and run creates, links and records
 * the payments in one transaction. The reference ties the stages together: it marks repeats inside
 * a file, and stored in StatementLine it stops a second import.
 */
#include "BankStatement.h"
#include "base/OutputFile.h"

#include "DocumentRules.h"
#include "EdPaymentLogic.h"
#include "InvoiceImport.h"
#include "app/AuditLog.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "base/Iban.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamReader>

#include <cmath>

namespace BankStatement {

namespace {

// The context string has to stay equal to the one in the QT_TRANSLATE_NOOP entries of kColumns, or
// the column titles would find no translation.
QString tr(const char *text)
{
    return QCoreApplication::translate("BankStatement", text);
}

const QString kMappingKey = QStringLiteral("\\SOFTWARE\\Hox2\\BankStatement");
// Checked by readCamtFile before loading the file and again by readCamt, which can also be handed
// bytes directly.
constexpr qint64 kFileBytes = 64 * 1024 * 1024;
// Limits the element stack of readCamt.
constexpr int kDepth = 64;
// Limits the entries of an XML statement, whatever their direction, but only the accepted credits
// of a spreadsheet.
constexpr int kLines = 200000;

// Rounds to two decimals, halves away from zero: 10.129 becomes 1012.9, then 1013, then 10.13.
// Sums from both readers pass through here, so that later comparisons and the hashed references
// see the same value.
double kopecks(double value)
{
    return std::round(value * 100.0) / 100.0;
}

// A sum as banks write it: "1 234,56", "1234.56", "-15,00", "+15", "15.00 UAH".
bool parseSum(const QVariant &cell, double *out)
{
    // A numeric cell is taken as it is, with no text parsing. The result is written before the
    // finiteness test, so the output counts only when true is returned.
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int || cell.typeId() == QMetaType::LongLong) {
        *out = kopecks(cell.toDouble());
        return std::isfinite(*out);
    }
    QString t = cell.toString();
    // Thousands separators go first: plain, no-break and narrow no-break spaces and the
    // apostrophe. "1 234,56" becomes "1234,56", and "15.00 UAH" becomes "15.00UAH", which lets the
    // suffix pattern match at the end.
    t.remove(QChar(u' ')).remove(QChar(0x00A0)).remove(QChar(0x202F)).remove(u'\'');
    static const QRegularExpression suffix(QStringLiteral("(?i)(uah|грн\\.?|₴)$"));
    t.remove(suffix);
    // With the comma turned into a point there may be one separator at most: "1234,56" passes as
    // 1234.56, while "1,234.56" becomes "1.234.56" and is refused rather than guessed at.
    t.replace(u',', u'.');
    static const QRegularExpression number(QStringLiteral("^[+-]?\\d{1,13}(\\.\\d{1,4})?$"));
    if (!number.match(t).hasMatch())
        return false;
    *out = kopecks(t.toDouble());
    return true;
}

// Gives an invalid date when no format fits; the callers turn that into an error naming the entry
// or row.
QDate parseDate(const QVariant &cell)
{
    if (cell.typeId() == QMetaType::QDate)
        return cell.toDate();
    if (cell.typeId() == QMetaType::QDateTime)
        return cell.toDateTime().date();
    const QString t = cell.toString().trimmed();
    // "05.01.2024", "05.01.2024 10:15", "2024-01-05", "2024-01-05T10:15:00"
    for (const char *format : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd/MM/yyyy", "dd.MM.yy"}) {
        const QString f = QString::fromLatin1(format);
        // Two characters more than the format are kept, then cut at a space or "T". That drops a
        // time of day: "2024-01-05T10:15:00" gives "2024-01-05T1" and then "2024-01-05". For
        // "d.M.yyyy" the extra two leave room for two-digit days and months.
        const QDate d = QDate::fromString(t.left(f.size() + 2).section(u' ', 0, 0).section(u'T', 0, 0), f);
        // Qt reads a two-digit year as 19yy, so "05.01.24" comes out as 1924 and is moved on by
        // 100 years. Four-digit formats also end in "yy", hence the second test.
        if (d.isValid())
            return f.endsWith(QLatin1String("yy")) && !f.endsWith(QLatin1String("yyyy")) ? d.addYears(100) : d;
    }
    return {};
}

// Joins the fields with the unit separator, so that moving text from one field to its neighbour
// changes the hash. The "h:" prefix tells made references from the bank's own, and 24 hex digits
// of the SHA-1 are kept. Changing the fields, their order or their formatting would make lines
// imported earlier look new.
QString hashReference(const QStringList &fields)
{
    return QStringLiteral("h:")
        + QString::fromLatin1(
              QCryptographicHash::hash(fields.join(u'\x1f').toUtf8(), QCryptographicHash::Sha1).toHex().left(24));
}

// References made from the fields: the n-th line of the same fields in
// the file gets its n.
void completeReferences(QList<Credit> &credits)
{
    QHash<QString, int> seen;
    for (Credit &c : credits) {
        // A reference given by the bank is never altered, even when it repeats; match reports such
        // repeats.
        if (!c.reference.isEmpty())
            continue;
        // The payer's name is not hashed. The amount has fixed decimals and the purpose collapsed
        // spaces, so that the same line read again gives the same text.
        const QString base = hashReference({c.date.toString(Qt::ISODate), QString::number(c.amount, 'f', 2), c.payerCode,
                                            c.payerAccount, c.number, c.purpose.simplified()});
        // Two equal payments on one day stay distinct: the first keeps the bare hash, the second
        // gets ":2", the third ":3". Reading the same file again gives the same numbers, so the
        // import still recognises them.
        const int n = ++seen[base];
        c.reference = n == 1 ? base : base + u':' + QString::number(n);
    }
}

// ---- camt.053 ---------------------------------------------------------------------------

// The fields of one entry or one of its transactions, by their paths below it.
struct Part {
    // Keys are element names joined by slashes, such as "Refs/TxId". An element that has children
    // is stored as well, often with nothing but white space.
    QHash<QString, QString> values;
    // The currency of the part's own amount, or of a nested one while no own amount has been met.
    QString currency;
    QString value(const char *path) const { return values.value(QString::fromLatin1(path)); }
    // Returns the first path with text other than white space, trimmed. The order of the list is
    // therefore the order of preference.
    QString first(std::initializer_list<const char *> paths) const
    {
        for (const char *p : paths) {
            const QString v = value(p).trimmed();
            if (!v.isEmpty())
                return v;
        }
        return QString();
    }
};

// Adds the credits of one finished entry to the statement, or counts what it leaves out. On bad
// data it sets st.error and stops, and readCamt then discards the whole statement. The line is the
// ordinal number of the entry, not a line of the XML text.
void addEntry(Statement &st, const Part &entry, const QList<Part> &txs, int line)
{
    // The status stands either in a child Cd or directly in Sts, depending on the version of the
    // format. An entry without a status counts as booked; pending and reversed ones go to the
    // others.
    const QString status = entry.first({"Sts/Cd", "Sts"});
    if ((!status.isEmpty() && status != QLatin1String("BOOK")) || entry.value("RvslInd") == QLatin1String("true")) {
        ++st.others;
        return;
    }
    // An entry without transaction details is handled as one empty transaction, so the lookups
    // below fall back to the fields of the entry.
    const QList<Part> parts = txs.isEmpty() ? QList<Part>{Part{}} : txs;
    for (int i = 0; i < parts.size(); ++i) {
        const Part &tx = parts.at(i);
        // A transaction may state its own direction; otherwise that of the entry holds.
        const QString indicator = tx.first({"CdtDbtInd"}).isEmpty() ? entry.value("CdtDbtInd") : tx.value("CdtDbtInd");
        if (indicator != QLatin1String("CRDT")) {
            ++st.debits;
            continue;
        }
        // The sum of the transaction when the entry holds several.
        QString amount = tx.first({"Amt", "AmtDtls/TxAmt/Amt", "AmtDtls/InstdAmt/Amt"});
        QString currency = tx.currency;
        // With a single transaction the entry's amount and currency are used even when the
        // transaction has its own, since the entry states what was booked to the account. With
        // several, an entry of 300.00 over transactions of 100.00 and 200.00 gives two credits.
        if (amount.isEmpty() || parts.size() == 1) {
            amount = entry.value("Amt");
            currency = entry.currency;
        }
        // No currency given is taken as hryvnia; sums in another currency are counted and passed
        // over, not converted.
        if (!currency.isEmpty() && currency != QLatin1String("UAH")) {
            ++st.others;
            continue;
        }
        // No sign is allowed, because the direction comes from the credit/debit indicator. More
        // than two decimals are accepted and rounded to kopecks.
        static const QRegularExpression number(QStringLiteral("^\\d{1,13}(\\.\\d{1,5})?$"));
        if (!number.match(amount.trimmed()).hasMatch()) {
            st.error = tr("Запис %1: сума \"%2\" не є числом.").arg(line).arg(amount.left(40));
            return;
        }
        Credit c;
        c.line = line;
        c.amount = kopecks(amount.trimmed().toDouble());
        // The booking date comes before the value date. Both are read from the entry, so its
        // transactions share one date.
        c.date = parseDate(entry.first({"BookgDt/Dt", "BookgDt/DtTm", "ValDt/Dt", "ValDt/DtTm"}));
        if (!c.date.isValid()) {
            st.error = tr("Запис %1: немає дати проведення.").arg(line);
            return;
        }
        QString ref = tx.first({"Refs/AcctSvcrRef", "Refs/TxId", "Refs/EndToEndId"});
        // NOTPROVIDED is the standard filler for a missing end-to-end id. Many payments carry it,
        // so taken as a reference it would make them look like repeats of each other.
        if (ref.isEmpty() || ref == QLatin1String("NOTPROVIDED")) {
            // The entry's reference is shared by its transactions, so the position is added when
            // there are several: the second of reference "A1" becomes "A1/2". If nothing is found,
            // the reference stays empty for completeReferences.
            ref = entry.first({"AcctSvcrRef", "NtryRef"});
            if (!ref.isEmpty() && parts.size() > 1)
                ref += u'/' + QString::number(i + 1);
        }
        c.reference = ref.left(100);
        c.number = tx.first({"Refs/InstrId", "Refs/EndToEndId"});
        if (c.number == QLatin1String("NOTPROVIDED"))
            c.number.clear();
        // Older versions of the format put the name and the id straight under the debtor, newer
        // ones under an extra Pty element; both paths are tried. The ultimate debtor is used only
        // when the debtor has no name.
        c.payerName = tx.first({"RltdPties/Dbtr/Nm", "RltdPties/Dbtr/Pty/Nm", "RltdPties/UltmtDbtr/Nm",
                                "RltdPties/UltmtDbtr/Pty/Nm"});
        c.payerCode = tx.first({"RltdPties/Dbtr/Id/OrgId/Othr/Id", "RltdPties/Dbtr/Pty/Id/OrgId/Othr/Id",
                                "RltdPties/Dbtr/Id/PrvtId/Othr/Id", "RltdPties/Dbtr/Pty/Id/PrvtId/Othr/Id"});
        c.payerAccount = tx.first({"RltdPties/DbtrAcct/Id/IBAN", "RltdPties/DbtrAcct/Id/Othr/Id"});
        QStringList purpose;
        for (const char *p : {"RmtInf/Ustrd", "RmtInf/Strd/CdtrRefInf/Ref", "AddtlTxInf"})
            if (!tx.value(p).trimmed().isEmpty())
                purpose << tx.value(p).trimmed();
        // The note on the whole entry serves as the purpose only when the transaction has no text
        // of its own.
        if (purpose.isEmpty() && !entry.value("AddtlNtryInf").trimmed().isEmpty())
            purpose << entry.value("AddtlNtryInf").trimmed();
        c.purpose = purpose.join(u' ').simplified();
        st.credits << c;
    }
}

} // namespace

// Looks at the first 64 bytes only, past a UTF-8 byte order mark and leading white space. It tells
// XML from other files and does not check that the XML is camt.053; readCamt does.
bool isXml(const QByteArray &head)
{
    QByteArray h = head.left(64);
    if (h.startsWith("\xEF\xBB\xBF"))
        h = h.mid(3);
    return h.trimmed().startsWith('<');
}

// Reads the XML as a stream with a stack of open element names. While an entry or transaction is
// open, the text of its elements is gathered by path into a Part; when the entry closes, addEntry
// turns it into credits. The result is all or nothing: an error returns a statement without
// credits.
Statement readCamt(const QByteArray &data)
{
    Statement st;
    // Starts from a fresh statement, so credits and counts gathered before the error are not
    // returned with it. The text is taken by value because callers pass st.error, which the reset
    // clears.
    const auto fail = [&st](QString text) {
        st = Statement{};
        st.error = text;
        return st;
    };
    if (data.size() > kFileBytes)
        return fail(tr("Файл виписки завеликий."));
    QXmlStreamReader xml(data);
    QStringList stack;
    QString text;
    // Stack positions of the open entry and transaction, -1 when none is open. A closing element
    // is matched by its depth, so a nested element of the same name can't end them early.
    int entryAt = -1, txAt = -1, lines = 0;
    Part entry, tx;
    QList<Part> txs;
    bool rootSeen = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
        // The predefined entities such as &amp;amp; arrive as ordinary characters; this case is a
        // reference the reader could not resolve.
        case QXmlStreamReader::EntityReference:
            return fail(tr("Файл виписки містить опис типу документа (DTD); такий файл не приймається."));
        case QXmlStreamReader::StartElement: {
            const QString name = xml.name().toString();
            if (!rootSeen) {
                rootSeen = true;
                // The namespace is tested by substring, so the different versions of camt.053 are
                // accepted.
                if (name != QLatin1String("Document") || !xml.namespaceUri().contains(QLatin1String("camt.053")))
                    return fail(tr("Файл не є випискою банку у форматі camt.053."));
            }
            stack << name;
            if (stack.size() > kDepth)
                return fail(tr("Файл виписки пошкоджено: занадто глибока вкладеність."));
            // Text is gathered for the innermost element only: it is cleared at each start tag and
            // again at each end tag.
            text.clear();
            // Only an entry directly below Stmt counts, and only while no other is open.
            if (name == QLatin1String("Ntry") && entryAt < 0 && stack.size() >= 2
                && stack.at(stack.size() - 2) == QLatin1String("Stmt")) {
                entryAt = int(stack.size()) - 1;
                entry = Part{};
                txs.clear();
                if (++lines > kLines)
                    return fail(tr("У виписці забагато записів."));
            } else if (name == QLatin1String("TxDtls") && entryAt >= 0 && txAt < 0) {
                txAt = int(stack.size()) - 1;
                tx = Part{};
            } else if (name == QLatin1String("Amt") && entryAt >= 0) {
                const QString ccy = xml.attributes().value(QLatin1String("Ccy")).toString();
                Part &p = txAt >= 0 ? tx : entry;
                // The amount directly below the part decides the currency; a nested one, such as
                // AmtDtls/InstdAmt/Amt, only fills a gap. If a nested USD amount comes first and
                // the transaction's own UAH amount follows, UAH replaces it.
                if (int(stack.size()) - 1 == (txAt >= 0 ? txAt : entryAt) + 1 || p.currency.isEmpty())
                    p.currency = ccy;
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // One element may arrive in several pieces, so they are appended. The limit is tested
            // before appending, so the last piece may run past 4000 characters.
            if (text.size() < 4000)
                text += xml.text();
            break;
        case QXmlStreamReader::EndElement: {
            // The closing element is still on the stack here and is removed only after the
            // branches, which need it for the depth and the path.
            const int depth = int(stack.size()) - 1;
            // A transaction closes before its entry and is collected there; addEntry sees them
            // together once the entry ends.
            if (txAt >= 0 && depth == txAt) {
                txs << tx;
                txAt = -1;
            } else if (entryAt >= 0 && depth == entryAt) {
                addEntry(st, entry, txs, lines);
                if (!st.ok())
                    return fail(st.error);
                entryAt = -1;
            } else if (txAt >= 0 || entryAt >= 0) {
                const int base = txAt >= 0 ? txAt : entryAt;
                // The path starts below the open part. With the transaction at position 5 of
                // Document, BkToCstmrStmt, Stmt, Ntry, NtryDtls, TxDtls, Refs, TxId, the names
                // from position 6 on give "Refs/TxId".
                const QString path = stack.mid(base + 1).join(u'/');
                Part &p = txAt >= 0 ? tx : entry;
                QString &v = p.values[path];
                // Lines of the purpose given in several elements join.
                v = v.isEmpty() ? text : v + u' ' + text;
            } else if (stack.size() >= 2 && stack.mid(stack.size() - 3).join(u'/') == QLatin1String("Acct/Id/IBAN")
                       && st.account.isEmpty()) {
                // Reached only outside entries, so the accounts of payers don't get here. The
                // first account found stays.
                st.account = text.trimmed();
            }
            stack.removeLast();
            text.clear();
            break;
        }
        default:
            break;
        }
    }
    // Malformed XML also ends the loop, possibly after good entries, so this test has to come
    // before the credits are returned.
    if (xml.hasError())
        return fail(tr("Файл виписки пошкоджено: його XML не прочитано в рядку %1.").arg(xml.lineNumber()));
    if (!rootSeen)
        return fail(tr("Файл не є випискою банку у форматі camt.053."));
    // Runs once over the whole statement, because the numbering of equal lines needs them all in
    // file order.
    completeReferences(st.credits);
    return st;
}

// Checks the path, the opening and the size before reading the contents into memory; each failure
// comes back as the error of an otherwise empty statement.
Statement readCamtFile(const QString &path)
{
    if (const QString refused = OutputFile::inputRefusal(path); !refused.isEmpty()) {
        Statement st;
        st.error = refused;
        return st;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Statement st;
        st.error = tr("Не вдалося відкрити файл %1.").arg(path);
        return st;
    }
    if (file.size() > kFileBytes) {
        Statement st;
        st.error = tr("Файл виписки завеликий.");
        return st;
    }
    return readCamt(file.readAll());
}

// ---- spreadsheets -----------------------------------------------------------------------

namespace {

struct ColumnInfo {
    Column column;
    // Written into the user's kept mappings. Once a name is changed, rememberedMapping no longer
    // knows it and falls back to the guess.
    const char *name;  // in the kept mapping
    const char *title;
};
// The order is the one allColumns hands out. The entry for None has to stay first, since info
// falls back to it.
const ColumnInfo kColumns[] = {
    {Column::None, "none", QT_TRANSLATE_NOOP("BankStatement", "(не імпортувати)")},
    {Column::Reference, "reference", QT_TRANSLATE_NOOP("BankStatement", "Референс операції")},
    {Column::Number, "number", QT_TRANSLATE_NOOP("BankStatement", "Номер документа")},
    {Column::Date, "date", QT_TRANSLATE_NOOP("BankStatement", "Дата")},
    {Column::Amount, "amount", QT_TRANSLATE_NOOP("BankStatement", "Сума (зі знаком)")},
    {Column::Credit, "credit", QT_TRANSLATE_NOOP("BankStatement", "Кредит (надходження)")},
    {Column::Debit, "debit", QT_TRANSLATE_NOOP("BankStatement", "Дебет (списання)")},
    {Column::PayerName, "payer", QT_TRANSLATE_NOOP("BankStatement", "Платник")},
    {Column::PayerCode, "code", QT_TRANSLATE_NOOP("BankStatement", "Код ЄДРПОУ / РНОКПП платника")},
    {Column::PayerAccount, "account", QT_TRANSLATE_NOOP("BankStatement", "Рахунок платника")},
    {Column::Purpose, "purpose", QT_TRANSLATE_NOOP("BankStatement", "Призначення платежу")},
};

const ColumnInfo &info(Column c)
{
    for (const ColumnInfo &i : kColumns)
        if (i.column == c)
            return i;
    return kColumns[0];
}

} // namespace

QList<Column> allColumns()
{
    QList<Column> out;
    for (const ColumnInfo &i : kColumns)
        out << i.column;
    return out;
}

// The table holds the untranslated title; it is translated at each call, so a change of language
// takes effect.
QString columnTitle(Column column)
{
    return tr(info(column).title);
}

// Looks for known words anywhere in the header, and the first group that hits wins. The order of
// the groups is therefore part of the logic: narrow meanings stand before broad ones that share
// words with them.
Column guessColumn(const QString &header)
{
    // Folding the Russian "ё" into "е" lets one spelling in the lists serve both: "Счёт" is
    // compared as "счет".
    const QString h = header.simplified().toLower().replace(u'ё', u'е');
    if (h.isEmpty())
        return Column::None;
    const auto has = [&h](std::initializer_list<const char *> words) {
        for (const char *w : words)
            if (h.contains(QString::fromUtf8(w)))
                return true;
        return false;
    };
    if (has({"призначення", "назначение", "опис операції", "описание", "purpose", "деталі платежу"}))
        return Column::Purpose;
    if (has({"референс", "reference", "ідентифікатор", "идентификатор", "id операції", "id транзакції"}))
        return Column::Reference;
    // Has to come before the payer's name: "Код контрагента" also contains "контрагент" and would
    // otherwise be taken for it.
    if (has({"єдрпоу", "едрпоу", "окпо", "рнокпп", "іпн", "инн", "ідентифікаційний код", "код контрагента",
             "код платника", "код плательщика"}))
        return Column::PayerCode;
    // Comes before the document number, so that "Номер рахунку" is read as an account.
    if (has({"рахунок", "счет", "iban", "рахунку"}))
        return Column::PayerAccount;
    // Credit and debit come before the plain sum, so "Сума кредиту" is a credit column and not a
    // signed amount.
    if (has({"кредит", "надходження", "зарахування", "поступление", "приход"}))
        return Column::Credit;
    if (has({"дебет", "списання", "списание", "видаток", "расход"}))
        return Column::Debit;
    if (has({"номер док", "№ док", "номер плат", "номер"}))
        return Column::Number;
    if (has({"дата"}))
        return Column::Date;
    if (has({"сума", "сумма", "amount"}))
        return Column::Amount;
    if (has({"контрагент", "платник", "плательщик", "кореспондент", "корреспондент", "назва", "наименование"}))
        return Column::PayerName;
    return Column::None;
}

// Reads the first row as headers and gives one entry per sheet column, None included. If no header
// is recognised, the first row is taken as data and headerRows is 0.
Mapping guessMapping(const SheetReaders::Sheet &sheet)
{
    Mapping m;
    bool any = false;
    for (int c = 0; c < sheet.columnCount(); ++c) {
        Column g = guessColumn(sheet.text(0, c));
        // Each field from one column: the first that names it.
        if (g != Column::None && m.columns.contains(g))
            g = Column::None;
        any = any || g != Column::None;
        m.columns << g;
    }
    m.headerRows = any ? 1 : 0;
    return m;
}

// Returns the mapping the user kept for a sheet of this shape, or the guess as soon as anything in
// the kept text does not fit. The text looks like "1;date,none,amount": header rows, then one name
// per column.
Mapping rememberedMapping(const SheetReaders::Sheet &sheet)
{
    const Mapping guess = guessMapping(sheet);
    const QString kept = DaxFunctions::RegReadString(DaxFunctions::RegRoot::CurrentUser, kMappingKey,
                                                     InvoiceImport::shapeOf(sheet), QString());
    const QStringList parts = kept.split(u';');
    if (kept.isEmpty() || parts.size() != 2)
        return guess;
    Mapping m;
    bool ok = false;
    m.headerRows = parts.at(0).toInt(&ok);
    if (!ok || m.headerRows < 0 || m.headerRows > 20)
        return guess;
    for (const QString &name : parts.at(1).split(u',')) {
        const ColumnInfo *found = nullptr;
        for (const ColumnInfo &i : kColumns)
            if (name == QLatin1String(i.name))
                found = &i;
        // One unknown name rejects the whole text; skipping it would shift the columns after it.
        if (!found)
            return guess;
        m.columns << found->column;
    }
    // Positions are sheet columns, so a kept mapping with another number of columns can't be
    // applied.
    return m.columns.size() == guess.columns.size() ? m : guess;
}

// Writes the format that rememberedMapping reads, under the same key and shape; the two have to
// change together.
void rememberMapping(const SheetReaders::Sheet &sheet, const Mapping &mapping)
{
    QStringList names;
    for (Column c : mapping.columns)
        names << QString::fromLatin1(info(c).name);
    DaxFunctions::RegWriteString(DaxFunctions::RegRoot::CurrentUser, kMappingKey, InvoiceImport::shapeOf(sheet),
                                 QString::number(mapping.headerRows) + u';' + names.join(u','));
}

// Returns the first reason the mapping can't be used, or an empty text. A debit column alone is
// not enough, because only incoming payments are imported. The reference may be left out, since
// completeReferences makes one.
QString mappingProblem(const Mapping &mapping)
{
    if (mapping.column(Column::Date) < 0)
        return tr("Вкажіть стовпець дати.");
    if (mapping.column(Column::Amount) < 0 && mapping.column(Column::Credit) < 0)
        return tr("Вкажіть стовпець суми або кредиту (надходження).");
    return QString();
}

// Reads the rows below the headers into credits. Rows without a positive credit are counted as
// debits; a bad date or sum in any row drops what was read so far and returns just the error, so a
// statement is never half read.
Statement readSheet(const SheetReaders::Sheet &sheet, const Mapping &mapping)
{
    Statement st;
    st.error = mappingProblem(mapping);
    if (!st.ok())
        return st;
    const auto cell = [&](int row, Column c) {
        const int col = mapping.column(c);
        return col < 0 ? QVariant() : sheet.cell(row, col);
    };
    const auto text = [&](int row, Column c) {
        const int col = mapping.column(c);
        return col < 0 ? QString() : sheet.text(row, col).simplified();
    };
    const auto blank = [](const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); };
    for (int r = mapping.headerRows; r < sheet.rows.size(); ++r) {
        // Row numbers in messages count from 1, header rows included, as a spreadsheet program
        // shows them.
        const int row = r + 1;
        const QVariant dateCell = cell(r, Column::Date);
        const QVariant amountCell = cell(r, Column::Amount);
        const QVariant creditCell = cell(r, Column::Credit);
        const QVariant debitCell = cell(r, Column::Debit);
        const bool noSum = blank(amountCell) && blank(creditCell) && blank(debitCell);
        // Only a row without both date and sum is skipped quietly. A totals row with a sum but no
        // date goes on and is reported as a bad date.
        if (blank(dateCell) && noSum)
            continue;
        const QDate date = parseDate(dateCell);
        if (!date.isValid()) {
            st = Statement{};
            st.error = tr("Рядок %1: \"%2\" не є датою.").arg(row).arg(dateCell.toString().left(40));
            return st;
        }
        if (noSum && mapping.column(Column::Credit) >= 0) {
            // Nothing in the credit column: a payment out whose sum stands
            // in a column not taken.
            ++st.debits;
            continue;
        }
        // Reached only when no credit column is mapped, so the signed amount was needed and is
        // missing.
        if (noSum) {
            st = Statement{};
            st.error = tr("Рядок %1: немає суми.").arg(row);
            return st;
        }
        double credit = 0, debit = 0;
        // Blank cells leave the zeros in place; a cell with text that is no sum stops the reading.
        for (const auto &[value, out] : {std::pair{creditCell, &credit}, std::pair{debitCell, &debit}}) {
            if (!blank(value) && !parseSum(value, out)) {
                st = Statement{};
                st.error = tr("Рядок %1: \"%2\" не є сумою.").arg(row).arg(value.toString().left(40));
                return st;
            }
        }
        if (!blank(amountCell)) {
            double amount = 0;
            if (!parseSum(amountCell, &amount)) {
                st = Statement{};
                st.error = tr("Рядок %1: \"%2\" не є сумою.").arg(row).arg(amountCell.toString().left(40));
                return st;
            }
            // The signed amount counts only when the credit and debit cells are both blank: -15,00
            // becomes a debit of 15, +15 a credit of 15. Beside a filled credit or debit cell it
            // is only checked to be a sum.
            if (blank(creditCell) && blank(debitCell)) {
                (amount >= 0 ? credit : debit) = std::abs(amount);
            }
        }
        // A credit of 0,00 beside a filled debit cell lands here too, so banks that write zeros in
        // the unused column are handled.
        if (credit <= 0) {
            ++st.debits;
            continue;
        }
        Credit c;
        c.line = row;
        c.date = date;
        c.amount = credit;
        c.reference = text(r, Column::Reference).left(100);
        c.number = text(r, Column::Number).left(10);
        c.payerName = text(r, Column::PayerName);
        // Codes and accounts are often written in groups; without the spaces the code can pass the
        // digits test of Matcher::keys.
        c.payerCode = text(r, Column::PayerCode).remove(u' ');
        c.payerAccount = text(r, Column::PayerAccount).remove(u' ');
        c.purpose = text(r, Column::Purpose);
        st.credits << c;
        if (st.credits.size() > kLines) {
            st = Statement{};
            st.error = tr("У виписці забагато рядків.");
            return st;
        }
    }
    completeReferences(st.credits);
    return st;
}

// ---- matching ---------------------------------------------------------------------------

QString howTitle(How how)
{
    // Has no default case, so that the compiler can warn when a new way of matching gets no title.
    switch (how) {
    case How::None:
        return tr("не знайдено");
    case How::Barcode:
        return tr("за штрих-кодом");
    case How::Number:
        return tr("за номером рахунку");
    case How::Payer:
        return tr("за платником і сумою");
    case How::Chosen:
        return tr("вибрано вручну");
    case How::Imported:
        return tr("вже імпортовано");
    case How::Repeated:
        return tr("повтор рядка у файлі");
    }
    return QString();
}

namespace {

// candidates reads these columns by position, so the order here and the indexes there have to
// change together.
const char *const kInvoiceColumns = "ID_Score, Score_Num, Score_Date, Cust_Name, Sum_Full, fPay, Cust_Firm, Cust_People, Barcode";

struct Candidate {
    Invoice invoice;
    QVariant firm, people;
    QString barcode;
};

// "?, ?, ?" for n values, and the values as parameters.
QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << QStringLiteral("?");
    return m.join(QStringLiteral(", "));
}
QVariantList values(const QStringList &texts)
{
    QVariantList out;
    for (const QString &t : texts)
        out << t;
    return out;
}

// Reads a yes/no field whether it arrives as a boolean, a number or text. Null, "0", "false" and
// empty text mean no; anything else means yes.
bool truthy(const QVariant &v)
{
    if (v.isNull())
        return false;
    const QString t = v.toString().toLower();
    return !(t == QLatin1String("0") || t == QLatin1String("false") || t.isEmpty());
}

// Reads the invoices that meet a condition. The condition goes into the statement as text, so
// values belong in params; it may also carry an ORDER BY, as the search by payer does.
QList<Candidate> candidates(const Server &server, const QSqlDatabase &db, const QString &where, const QVariantList &params)
{
    QList<Candidate> out;
    const QString sql = QStringLiteral("SELECT %1 FROM Score WHERE %2").arg(QString::fromLatin1(kInvoiceColumns), where);
    for (const QSqlRecord &r : readRecords(db, server.translate(sql), params)) {
        Candidate c;
        c.invoice.id = r.value(0);
        c.invoice.number = r.value(1).toString();
        c.invoice.date = r.value(2).toDate();
        c.invoice.customer = r.value(3).toString();
        c.invoice.total = r.value(4).toDouble();
        c.invoice.paid = truthy(r.value(5));
        c.firm = r.value(6);
        c.people = r.value(7);
        c.barcode = r.value(8).toString();
        out << c;
    }
    return out;
}

// The number as its index orders it: on the shared server by the
// characters, so that equality reads that index rather than the fragments
// of the search's.
QString numberOrder(const Server &server)
{
    return server.kind() == Server::Kind::Postgres ? QStringLiteral("Score_Num COLLATE \"C\"") : QStringLiteral("Score_Num");
}

// Sums are doubles, so equality means less than half a kopeck apart: 0.1 + 0.2 and 0.3 count as
// the same.
bool sameSum(double a, double b)
{
    return std::abs(a - b) < 0.005;
}

// Finds an invoice for one credit after another. readImported has to run first, or propose would
// not know the lines already imported. propose also remembers invoices it gave out, so its results
// depend on the order of the calls.
class Matcher {
public:
    Matcher(const ViewSet &views) : m_server(views.server()), m_db(views.database(ViewSet::Link::OleDb)) {}

    // The lines of the statement imported before, read ahead in blocks.
    void readImported(const QList<Credit> &credits)
    {
        // Bounds the parameters of one statement: 450 credits are read as 200, 200 and 50.
        constexpr qsizetype block = 200;
        for (qsizetype i = 0; i < credits.size(); i += block) {
            QStringList refs;
            for (qsizetype j = i; j < std::min(credits.size(), i + block); ++j)
                refs << credits.at(j).reference;
            for (const QSqlRecord &r : readRecords(
                     m_db, QStringLiteral("SELECT BankRef FROM StatementLine WHERE BankRef IN (%1)").arg(marks(refs.size())),
                     values(refs)))
                m_imported.insert(r.value(0).toString());
        }
    }

    // Tries the searches from the surest to the weakest and returns at the first hit: already
    // imported, barcode, invoice number, then payer with sum. A later search runs only when the
    // earlier ones found nothing.
    Proposal propose(const Credit &c)
    {
        Proposal p;
        if (m_imported.contains(c.reference)) {
            p.how = How::Imported;
            return p;
        }
        const QSet<QString> payerFirms = firms(c.payerCode), payerPeople = people(c.payerCode);
        // The keys are compared as text, the form in which keys() collects them. An invoice
        // without a firm or person key fits no payer through that key.
        const auto payerFits = [&](const Candidate &k) {
            return (!k.firm.isNull() && payerFirms.contains(k.firm.toString()))
                || (!k.people.isNull() && payerPeople.contains(k.people.toString()));
        };
        // The barcode: a run of 13 to 20 digits; the first one the database
        // knows. All of them in one read.
        static const QRegularExpression digits(QStringLiteral("\\d{13,20}"));
        // At most eight runs are looked up. A run of more than 20 digits gives its first 20, and
        // the rest counts only if it has 13 digits or more.
        QStringList barcodes;
        for (auto it = digits.globalMatch(c.purpose); it.hasNext() && barcodes.size() < 8;)
            barcodes << it.next().captured();
        if (!barcodes.isEmpty()) {
            const QList<Candidate> found = candidates(m_server, m_db, QStringLiteral("Barcode IN (%1)").arg(marks(barcodes.size())),
                                                      values(barcodes));
            // The outer loop follows the purpose, so the first barcode written there wins whatever
            // order the database returns. Neither the sum nor the paid mark is asked about here.
            for (const QString &b : std::as_const(barcodes))
                for (const Candidate &k : found)
                    if (k.barcode == b)
                        return take(p, How::Barcode, k);
        }
        // The number: a word of the purpose with a digit in it, standing
        // whole. Numbers repeat from year to year: an unpaid invoice first,
        // then one of the payer, then one of the sum, then the latest. A
        // bare short number also needs the payer or the sum to fit. The
        // words in the order of the purpose, read in one go.
        static const QRegularExpression word(QStringLiteral("[\\p{L}\\d][\\p{L}\\d/\\\\_-]*"));
        // Sorts out dates with slashes, such as 05/01/2024. Words hold no points, so 05.01.2024
        // arrives as "05", "01" and "2024", and these are held back by the rule for bare short
        // numbers below.
        static const QRegularExpression date(QStringLiteral("^\\d{1,2}[./]\\d{1,2}[./]\\d{2,4}$"));
        static const QRegularExpression digit(QStringLiteral("\\d"));
        QStringList tokens;
        for (auto it = word.globalMatch(c.purpose); it.hasNext() && tokens.size() < 12;) {
            QString token = it.next().captured();
            // Punctuation left at the end of a word is cut off: "125/" becomes "125". A word
            // starts with a letter or digit, so it can't become empty.
            while (token.endsWith(u'-') || token.endsWith(u'/'))
                token.chop(1);
            if (token.size() > 30 || !token.contains(digit) || date.match(token).hasMatch() || tokens.contains(token))
                continue;
            tokens << token;
        }
        const QList<Candidate> numbered = tokens.isEmpty()
            ? QList<Candidate>{}
            : candidates(m_server, m_db, numberColumn() + QStringLiteral(" IN (%1)").arg(marks(tokens.size())), values(tokens));
        for (const QString &token : std::as_const(tokens)) {
            QList<Candidate> found;
            for (const Candidate &k : numbered)
                if (k.invoice.number == token)
                    found << k;
            if (found.isEmpty())
                continue;
            const auto rank = [&](const Candidate &k) {
                // Each weight exceeds the sum of the smaller ones, so the criteria apply strictly
                // in order: an unpaid invoice with nothing else in its favour has 8 and beats a
                // paid one with both payer and sum, which has 6.
                return (k.invoice.paid ? 0 : 8) + (payerFits(k) ? 4 : 0) + (sameSum(k.invoice.total, c.amount) ? 2 : 0);
            };
            std::stable_sort(found.begin(), found.end(), [&](const Candidate &a, const Candidate &b) {
                const int ra = rank(a), rb = rank(b);
                return ra != rb ? ra > rb : a.invoice.date > b.invoice.date;
            });
            const Candidate &best = found.first();
            static const QRegularExpression bare(QStringLiteral("^\\d{1,5}$"));
            // "125" needs the payer or the sum to fit, while "125/24" or "123456" is accepted as
            // it stands. Only the best candidate is tested; if it fails, the next word gets its
            // turn.
            if (bare.match(token).hasMatch() && !payerFits(best) && !sameSum(best.invoice.total, c.amount))
                continue;
            return take(p, How::Number, best);
        }
        // The payer and the sum among the unpaid invoices, the oldest first;
        // an invoice once proposed this way is not proposed again.
        if (!payerFirms.isEmpty() || !payerPeople.isEmpty()) {
            QStringList who;
            QVariantList params;
            for (const QString &f : payerFirms) {
                who << QStringLiteral("Cust_Firm = ?");
                params << f.toLongLong();
            }
            for (const QString &f : payerPeople) {
                who << QStringLiteral("Cust_People = ?");
                params << f.toLongLong();
            }
            // The sum is not part of the condition; it is compared in the loop, where sameSum
            // allows for rounding. A paid mark that is null counts as unpaid.
            QList<Candidate> found = candidates(
                m_server, m_db,
                QStringLiteral("(%1) AND (fPay IS NULL OR fPay <> TRUE) ORDER BY Score_Date, ID_Score").arg(who.join(QStringLiteral(" OR "))),
                params);
            for (const Candidate &k : found)
                if (sameSum(k.invoice.total, c.amount) && !m_taken.contains(k.invoice.id.toString())) {
                    // Equal payments are spread over equal invoices: with two unpaid invoices of
                    // 500.00, the first credit takes the older, the second the newer, and a third
                    // gets none. Invoices found by barcode or number are not noted here.
                    m_taken.insert(k.invoice.id.toString());
                    return take(p, How::Payer, k);
                }
        }
        return p;
    }

private:
    QString numberColumn() const
    {
        return numberOrder(m_server);
    }
    static Proposal take(Proposal &p, How how, const Candidate &k)
    {
        p.how = how;
        p.invoice = k.invoice;
        return p;
    }
    // Collects the first column of the records with the given code. Only 8 to 10 digits are looked
    // up, which covers the 8 of a company code and the 10 of a personal tax number; other text
    // gives an empty set without a query.
    QSet<QString> keys(const QString &sql, const QString &code)
    {
        QSet<QString> out;
        static const QRegularExpression valid(QStringLiteral("^\\d{8,10}$"));
        if (!valid.match(code).hasMatch())
            return out;
        for (const QSqlRecord &r : readRecords(m_db, m_server.translate(sql), {code}))
            out.insert(r.value(0).toString());
        return out;
    }
    QSet<QString> firms(const QString &code) { return keys(QStringLiteral("SELECT ID_Firm FROM Firm WHERE ID_Code = ?"), code); }
    QSet<QString> people(const QString &code)
    {
        return keys(QStringLiteral("SELECT ID_People FROM People WHERE Taxcode = ?"), code);
    }

    // Held by reference, so the matcher must not outlive the server of the view set.
    const Server &m_server;
    QSqlDatabase m_db;
    // Invoices already proposed by payer and sum during this run of match.
    QSet<QString> m_taken;
    // References of the statement found in StatementLine by readImported.
    QSet<QString> m_imported;
};

} // namespace

// Gives one proposal per credit in the same order, so callers can pair them by index. A list
// shorter than the credits, namely an empty one, means the user cancelled. Nothing is written to
// the database here.
QList<Proposal> match(const ViewSet &views, const Statement &statement, const Progress &progress)
{
    QList<Proposal> out;
    Matcher matcher(views);
    matcher.readImported(statement.credits);
    QSet<QString> seen;
    const int total = int(statement.credits.size());
    for (int i = 0; i < total; ++i) {
        const Credit &c = statement.credits.at(i);
        // Catches a bank reference that occurs twice in the file. Equal lines with made references
        // differ by their ":2" and go through the search as separate payments.
        if (seen.contains(c.reference)) {
            Proposal p;
            p.how = How::Repeated;
            out << p;
        } else {
            seen.insert(c.reference);
            out << matcher.propose(c);
        }
        // Reports after each 50 credits and after the last one.
        if (progress && (i % 50 == 49 || i + 1 == total) && !progress(i + 1, total))
            return {};
    }
    return out;
}

// Returns a default Invoice when the key is not found.
Invoice invoiceByKey(const ViewSet &views, const QVariant &id)
{
    const QList<Candidate> found = candidates(views.server(), views.database(ViewSet::Link::OleDb),
                                              QStringLiteral("ID_Score = ?"), {id});
    return found.isEmpty() ? Invoice{} : found.first().invoice;
}

// For a number without a statement line to compare with, so only the paid mark and the date decide
// among repeated numbers: an unpaid 125 comes before a paid one, and the later date wins among
// equals.
Invoice invoiceByNumber(const ViewSet &views, const QString &number)
{
    QList<Candidate> found = candidates(views.server(), views.database(ViewSet::Link::OleDb),
                                        numberOrder(views.server()) + QStringLiteral(" = ?"), {number.trimmed()});
    std::stable_sort(found.begin(), found.end(), [](const Candidate &a, const Candidate &b) {
        return a.invoice.paid != b.invoice.paid ? !a.invoice.paid : a.invoice.date > b.invoice.date;
    });
    return found.isEmpty() ? Invoice{} : found.first().invoice;
}

// ---- the import -------------------------------------------------------------------------

namespace {
// A reason of the import's own to stop.
struct Refusal {
    // Placed between the row number and the closing words of the message in run, so the text is a
    // full sentence with its period.
    QString text;
};
} // namespace

// Imports the credits for which an invoice is given: invoices runs parallel to statement.credits,
// and a null entry leaves its credit out. For each one it creates the payment, links it to the
// invoice, writes the audit entries and records the reference. One failure or a cancellation
// leaves no payment from the whole call.
Outcome run(ViewSet &views, AuditLog *audit, const Statement &statement, const QList<QVariant> &invoices,
            const Progress &progress)
{
    Outcome out;
    QList<int> todo;
    for (int i = 0; i < statement.credits.size() && i < invoices.size(); ++i)
        if (!invoices.at(i).isNull())
            todo << i;
    if (!statement.ok() || todo.isEmpty()) {
        out.error = statement.ok() ? tr("Не вибрано жодного надходження; нічого не імпортовано.") : statement.error;
        return out;
    }
    const Server &server = views.server();
    // The payments, their links, their invoices, the marks of the lines and
    // the audit entries on one connection: one transaction.
    const QSqlDatabase db = views.database(ViewSet::Link::OleDb);
    // A private view set with the same connection for both links. The caller's set may read
    // payments through the engine connection, whose writes would fall outside this transaction.
    // The document rules are attached to this set so that they work on it too.
    ViewSet own(server, db, db);
    DocumentRules::attach(own);
    DocumentRules *rules = DocumentRules::of(own);
    int current = 0;
    try {
        DataView *payment = own.view(QStringLiteral("QbPayment"));
        // The highest key before the import; an empty table gives null and so 0. The view then
        // opens without the existing payments instead of loading them all.
        const qint64 lastKey =
            SqlHelpers(server, db).QueryValue(QStringLiteral("Select Max(ID_Payment) From Payment")).toLongLong();
        payment->setWhere(QStringLiteral("ID_Payment > ?"), {lastKey});
        payment->setOrderBy(QStringLiteral("ID_Payment"));
        payment->open();
        // The error paths below call no rollback; they rely on the transaction undoing uncommitted
        // work when it leaves the scope.
        Transaction transaction(server, db);
        for (int n = 0; n < todo.size(); ++n) {
            const Credit &c = statement.credits.at(todo.at(n));
            // Kept for the message, should anything in this pass fail.
            current = c.line;
            // Asked again although match has already looked: another user may have imported the
            // line since. It also catches a reference that occurs twice in this call, because the
            // earlier pass has inserted its row.
            if (!readRecords(db, QStringLiteral("SELECT ID_Payment FROM StatementLine WHERE BankRef = ?"), {c.reference})
                     .isEmpty())
                throw Refusal{tr("рядок виписки з референсом %1 вже імпортовано.").arg(c.reference)};
            const QList<QSqlRecord> invoice = readRecords(
                db, server.translate(QStringLiteral("SELECT Cust_TypeUser, Cust_Firm, Cust_People, Cust_Name, Score_Num, "
                                                    "Score_Date FROM Score WHERE ID_Score = ?")),
                {invoices.at(todo.at(n))});
            if (invoice.isEmpty())
                throw Refusal{tr("рахунку, вибраного для надходження, вже немає в базі.")};
            const QSqlRecord &score = invoice.first();
            // Moves the bound past the payment made in the pass before, so the view's condition
            // covers only the one being added.
            if (n > 0)
                payment->setWhere(QStringLiteral("ID_Payment > ?"), {out.payments.constLast()});
            payment->append();
            payment->setValue(QStringLiteral("ID_TypeUser"), score.value(0).isNull() ? QVariant(3) : score.value(0));
            payment->setValue(QStringLiteral("ID_Firm"), score.value(1));
            payment->setValue(QStringLiteral("ID_People"), score.value(2));
            payment->setValue(QStringLiteral("Firm_Name"), score.value(3).toString().left(250));
            payment->setValue(QStringLiteral("PaymentDate"), c.date.startOfDay());
            payment->setValue(QStringLiteral("Summ"), c.amount);
            if (!c.number.isEmpty())
                payment->setValue(QStringLiteral("Number"), c.number.left(10));
            // The payer's account and its bank when the account is sound and
            // the bank (the MFO of a Ukrainian IBAN) is in the list.
            const QString account = Iban::normalized(c.payerAccount);
            if (!account.isEmpty() && Iban::problem(account, QString()).isEmpty()) {
                payment->setValue(QStringLiteral("ID_BankScore"), account);
                const int mfo = Iban::bankCode(account);
                if (mfo > 0 && !readRecords(db, QStringLiteral("SELECT ID_Bank FROM Bank WHERE ID_Bank = ?"), {mfo}).isEmpty())
                    payment->setValue(QStringLiteral("ID_Bank"), mfo);
            }
            // The note falls back to the payer's name, so a payment without a purpose can still be
            // recognised.
            payment->setValue(QStringLiteral("Note"), (c.purpose.isEmpty() ? c.payerName : c.purpose).left(250));
            payment->post();
            // The key is read after the post because no key is set above; the audit entry, the
            // link and the reference row need it.
            const QVariant key = payment->value(QStringLiteral("ID_Payment"));
            out.payments << key.toInt();
            if (audit)
                audit->LogEdit(db, AuditLog::Created, AuditLog::payment(), key,
                               AuditLog::joinNote({c.number, c.date.toString(QStringLiteral("dd.MM.yyyy"))}));
            // Works on the current row of the private payment view, so the payment has to be
            // posted and still current. A false result is reported as an invoice that has gone.
            if (!rules->linkCurrentPayment(invoices.at(todo.at(n))))
                throw Refusal{tr("рахунку, вибраного для надходження, вже немає в базі.")};
            if (audit)
                audit->LogEdit(db, AuditLog::Changed, AuditLog::score(), invoices.at(todo.at(n)),
                               AuditLog::joinNote({score.value(4).toString(),
                                                   score.value(5).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                                                   score.value(3).toString()}));
            // This row is what readImported and the check at the top of the loop look for. Written
            // in the same transaction as the payment, it can't exist without it.
            execQuery(db, QStringLiteral("INSERT INTO StatementLine (BankRef, ID_Payment, LineDate, Summ, Created) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                      {c.reference, key, c.date.startOfDay(), c.amount, QDateTime::currentDateTime()});
            // Cancelling is possible up to the last credit and takes back the earlier ones as
            // well. The outcome is then marked as cancelled and has no error text.
            if (progress && !progress(n + 1, int(todo.size()))) {
                transaction.rollback();
                out.payments.clear();
                out.cancelled = true;
                return out;
            }
        }
        // A failing commit belongs to no single line, so the message is then built without a row
        // number.
        current = 0;
        transaction.commit();
        // Set only after the commit, so a count above zero means that the payments are stored.
        out.made = int(out.payments.size());
    } catch (const Refusal &r) {
        // The collected keys belong to payments that were not committed, so they must not reach
        // the caller.
        out.payments.clear();
        out.error = tr("Рядок %1: %2 Нічого не імпортовано.").arg(current).arg(r.text);
    } catch (const DbError &e) {
        out.payments.clear();
        const QString what = PaymentTexts::databaseError(e);
        out.error = current > 0 ? tr("Рядок %1: %2 Нічого не імпортовано.").arg(current).arg(what)
                                : tr("%1 Нічого не імпортовано.").arg(what);
    }
    return out;
}

} // namespace BankStatement
