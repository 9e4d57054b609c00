/*
 * Turns a stored tax invoice into a J1201016 XML file that has passed its XSD schema. For one
 * invoice write() is the path: load() gathers the seller, signer, buyer and lines into a Document,
 * problems() checks its fields, fileName() names the file, and Schema::build() makes the XML and
 * validates its own bytes before they are saved. build() and fileName() don't repeat the checks of
 * problems(), so call that first and stop if it returns any message. writePeriod() runs write()
 * over the keys of a date range with one shared list of names already used, and summary() words
 * the outcome for the user.
 */
#include "documents/TaxInvoiceXml.h"

#include "base/Folders.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "documents/Kopecks.h"
#include "documents/TaxNumbers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace TaxInvoiceXml {

namespace {


const QString kSchemaFile = QStringLiteral("J1201016.xsd");

// A NULL column comes back as an empty string, and so does one holding only blanks. The isEmpty()
// tests in problems() rely on this to report a field as not filled in.
QString text(const QSqlQuery &q, const char *field)
{
    return q.value(QString::fromLatin1(field)).toString().trimmed();
}

// An EDRPOU kept as an integer column reads back as "32129.0" on some
// drivers: the whole number.
QString integerText(const QVariant &v)
{
    // Without this test a NULL would convert to the number 0 on some paths; an empty text is what
    // marks the code as missing.
    if (v.isNull())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    // The range is tested before the cast, because casting a double too large for qint64 is
    // undefined. "32129.0" passes and gives "32129"; 12.5 fails the last comparison and falls
    // through to the plain text. Leading zeros are lost here ("00032129" also gives "32129"), and
    // both callers hand the result to TaxNumbers::edrpouText.
    if (ok && d >= 0 && d < 1e12 && d == double(qint64(d)))
        return QString::number(qint64(d));
    return v.toString().trimmed();
}

// Works on whole kopecks so that no floating point rounding gets into the output: 123405 becomes
// "1234.05", and the padding keeps 5 kopecks as ".05" rather than ".5". The amount must not be
// negative, since the division and the remainder would each carry a sign; problems() refuses
// negative sums.
QString money(qint64 kopecks)
{
    return QString::number(kopecks / 100) + u'.' + QString::number(kopecks % 100).rightJustified(2, u'0');
}

// Gives 05032024 for 5 March 2024, and an empty string for an invalid date.
QString ddMMyyyy(const QDate &d)
{
    return d.toString(QStringLiteral("ddMMyyyy"));
}

// "15" → 15 and no branch; "15/2" → 15 and branch 2; 0 when not a number.
struct Number {
    qint64 value = 0;
    qint64 branch = 0;
    // Kept apart from the value so that "15/0" can be told from "15": the first has a branch that
    // numberValid() refuses, the second has none.
    bool hasBranch = false;
};
Number parseNumber(const QString &stored)
{
    // The whole text must match, blanks around the parts aside. The digit counts bound both
    // numbers, so the conversions below cannot overflow; "12345678" or "15a" doesn't match and
    // leaves the value at 0.
    static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]{1,7})\\s*(?:/\\s*([0-9]{1,4})\\s*)?$"));
    const QRegularExpressionMatch m = pattern.match(stored);
    Number n;
    if (!m.hasMatch())
        return n;
    n.value = m.captured(1).toLongLong();
    // The second group is optional, and its captured length is 0 when there is no "/".
    if (m.capturedLength(2) > 0) {
        n.hasBranch = true;
        n.branch = m.captured(2).toLongLong();
    }
    return n;
}

// A number that failed to parse has the value 0 and so fails the lower bound; no separate failure
// flag is needed. A branch is checked only if one was given.
bool numberValid(const Number &n)
{
    return n.value >= 1 && n.value <= 9999999 && (!n.hasBranch || (n.branch >= 1 && n.branch <= 9999));
}

bool taxOfficeValid(const QString &code)
{
    // the form's codes of tax offices
    static const QRegularExpression pattern(QStringLiteral(
        "^((3070)|(3[1-5]00)|(9001)|(9191)|(9393)|(9494)|(9900)|(9911)|(9970)|(999[1-9])|(2[0-8][0-9]{2})|(1[0-9]{3}))$"));
    return pattern.match(code).hasMatch();
}

// Three shapes are taken, each starting with groups of exactly two digits: "62.01" with optional
// dotted groups, "62.01.11" with optional dashed groups, and "62.01.11-00" with optional dotted
// groups. "62.1" is refused because its second group is too short.
bool classificationValid(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral(
        "^(([0-9]{2}\\.[0-9]{2}\\.[0-9]{2}-[0-9]{2}(\\.[0-9]{1,2})*)|([0-9]{2}\\.[0-9]{2}\\.[0-9]{2}(-[0-9]{1,2})*)|([0-9]{2}\\.[0-9]{2}(\\.[0-9]{1,2})*))$"));
    return pattern.match(code).hasMatch();
}

// The code is text, not a number: "0123" passes while "123" does not.
bool unitCodeValid(const QString &code)
{
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{4}$"));
    return pattern.match(code).hasMatch();
}

// The person's tax number as the form takes it: ten digits with their check
// digit, or a passport's series and number.
bool personCodeValid(const QString &code)
{
    return TaxNumbers::rnokppValid(code) || TaxNumbers::passportNumberValid(code);
}

// ---- libxml2 ---------------------------------------------------------------------

void collect(void *context, const char *format, ...)
{
    char buffer[1024];
    va_list args;
    va_start(args, format);
    // vsnprintf cuts a longer message to the buffer's size and still ends it with a zero byte.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    auto *out = static_cast<QStringList *>(context);
    const QString line = QString::fromUtf8(buffer).trimmed();
    if (!line.isEmpty())
        out->append(line);
}

// Only changes the pointer type. The bytes must stay alive for the whole libxml2 call, which a
// temporary QByteArray in the same expression does.
const xmlChar *x(const char *s)
{
    return reinterpret_cast<const xmlChar *>(s);
}

// Owns the document. Nodes linked under its root are freed together with it, so build() can return
// at any point without freeing nodes itself. A copy would free the same tree twice.
struct Builder {
    xmlDocPtr doc = nullptr;

    Builder() { doc = xmlNewDoc(x("1.0")); }
    ~Builder() { xmlFreeDoc(doc); }

    xmlNodePtr add(xmlNodePtr parent, const char *name, const QString &value)
    {
        // xmlNewTextChild escapes markup characters, so a name holding "&" or "<" is stored as
        // plain text; xmlNewChild would expect the value to be escaped already. The value is
        // copied into the node.
        return xmlNewTextChild(parent, nullptr, x(name), x(value.toUtf8().constData()));
    }
    // Adds one cell of the table. ROWNUM is what ties the cells of one line together, as the
    // columns are written one after another.
    void row(xmlNodePtr parent, const char *name, int row, const QString &value)
    {
        xmlNodePtr n = add(parent, name, value);
        xmlNewProp(n, x("ROWNUM"), x(QByteArray::number(row).constData()));
    }
};

} // namespace

// The codes do not follow the order of the kinds: 1 gives 902 and 2 gives 901. The result 0 means
// an unknown kind, which problems() tests for, so a new kind needs an entry here and also a place
// in the totals of build().
int vatRateCode(int vatKind)
{
    switch (vatKind) {
    case 0: return 20;
    case 1: return 902;
    case 2: return 901;
    case 3: return 903;
    default: return 0;
    }
}

// Opens each message about the invoice, so it has to work for incomplete ones too: an invalid date
// is replaced by a note. Both values go in through one arg() call, which keeps a "%2" inside the
// number from being taken for a placeholder.
QString Document::label() const
{
    return QCoreApplication::translate("TaxInvoiceXml", "Податкова накладна № %1 від %2")
        .arg(number.trimmed(), date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QCoreApplication::translate("TaxInvoiceXml", "(без дати)"));
}

// Reads in four steps: the invoice row, the seller and signer, the buyer, the lines. Rows that are
// not found leave their fields empty for problems() to name. A DbError is not handled here but
// passes to the caller.
Document load(const QSqlDatabase &db, const QVariant &id)
{
    Document doc;
    doc.id = id;
    QSqlQuery t = execQuery(db, QStringLiteral("SELECT Number, DatePrint, Reg_Firm, Reg_People, Cust_TypeUser, "
                                               "Cust_Firm, Cust_People, Cust_Name FROM TaxBlank WHERE ID_TaxBlank = ?"),
                            {id});
    // With no such invoice only the id is set; write() recognises this by the invalid date and the
    // empty number.
    if (!t.next())
        return doc;
    doc.number = text(t, "Number");
    doc.date = t.value(QStringLiteral("DatePrint")).toDateTime().date();
    // A second attempt for a value that cannot be read as a date with a time.
    if (!doc.date.isValid())
        doc.date = t.value(QStringLiteral("DatePrint")).toDate();
    const QVariant regFirm = t.value(QStringLiteral("Reg_Firm"));
    const QVariant regPeople = t.value(QStringLiteral("Reg_People"));
    const int kind = t.value(QStringLiteral("Cust_TypeUser")).toInt();
    const QVariant custFirm = t.value(QStringLiteral("Cust_Firm"));
    const QVariant custPeople = t.value(QStringLiteral("Cust_People"));
    // The name kept with the invoice stands only if the buyer's own row is not found below;
    // otherwise that row's name replaces it.
    doc.buyerName = text(t, "Cust_Name");
    // Releases the statement before the next queries run. Everything needed from the row has been
    // copied by now.
    t.finish();

    // Both NULL and 0 count as no seller chosen, and the lookup is skipped.
    if (!regFirm.isNull() && regFirm.toInt() != 0) {
        QSqlQuery f = execQuery(db, QStringLiteral("SELECT Name_Who, ID_Number, ID_Taxpdv, Tax_Office FROM Firm WHERE ID_Firm = ?"),
                                {regFirm});
        if (f.next()) {
            doc.sellerName = text(f, "Name_Who");
            doc.sellerCode = TaxNumbers::edrpouText(integerText(f.value(QStringLiteral("ID_Number"))));
            doc.sellerVatNumber = text(f, "ID_Taxpdv");
            doc.taxOffice = text(f, "Tax_Office");
        }
    }
    if (!regPeople.isNull() && regPeople.toInt() != 0) {
        QSqlQuery p = execQuery(db, QStringLiteral("SELECT Family, Taxcode FROM People WHERE ID_People = ?"), {regPeople});
        if (p.next()) {
            doc.signerName = text(p, "Family");
            doc.signerCode = text(p, "Taxcode");
        }
    }
    // Decides which table the buyer comes from: kinds above 2 are looked up in Firm by Cust_Firm,
    // the others in People by Cust_People.
    doc.buyerIsFirm = kind > 2;
    if (doc.buyerIsFirm) {
        QSqlQuery f = execQuery(db, QStringLiteral("SELECT Name_Who, ID_Number, ID_Taxpdv, PDV FROM Firm WHERE ID_Firm = ?"),
                                {custFirm});
        if (f.next()) {
            doc.buyerName = text(f, "Name_Who");
            doc.buyerCode = TaxNumbers::edrpouText(integerText(f.value(QStringLiteral("ID_Number"))));
            doc.buyerVatNumber = text(f, "ID_Taxpdv");
            // Any value but 1, NULL included, makes the firm a buyer who does not pay VAT.
            doc.buyerPays = f.value(QStringLiteral("PDV")).toInt() == 1;
        }
    } else {
        QSqlQuery p = execQuery(db, QStringLiteral("SELECT Family, Taxcode FROM People WHERE ID_People = ?"), {custPeople});
        if (p.next()) {
            doc.buyerName = text(p, "Family");
            doc.buyerCode = text(p, "Taxcode");
        }
    }

    // Goes from the invoice to its payments, from these to the bills they pay, and from the bills
    // to their lines. The codes come from subqueries with Max, so several matching Price rows
    // cannot multiply a line, and a line with no Price row stays in with empty codes. The order
    // decides the row numbers in the XML; ID_ScoreLnk at the end keeps it the same from run to
    // run.
    QSqlQuery l = execQuery(
        db,
        QStringLiteral("SELECT S.Price_Name, S.Price_Unit, S.Kol, S.Cena, S.Summ, S.ID_TypeTax, "
                       "(SELECT Max(P.Code_Dkpp) FROM Price P WHERE P.ID_PriceList = S.ID_PriceList AND P.ID_Price = S.ID_Price) AS Code_Dkpp, "
                       "(SELECT Max(P.Unit_Code) FROM Price P WHERE P.ID_PriceList = S.ID_PriceList AND P.ID_Price = S.ID_Price) AS Unit_Code "
                       "FROM TaxBlankLnk T "
                       "JOIN PaymentLnk L ON L.ID_Payment = T.ID_Payment "
                       "JOIN ScoreLnk S ON S.ID_Score = L.ID_Score "
                       "WHERE T.ID_TaxBlank = ? "
                       "ORDER BY S.ID_Score, S.ID_Price, S.ID_ScoreLnk"),
        {id});
    while (l.next()) {
        Line line;
        line.name = text(l, "Price_Name");
        line.unit = text(l, "Price_Unit");
        line.code = text(l, "Code_Dkpp");
        line.unitCode = text(l, "Unit_Code");
        line.quantity = l.value(QStringLiteral("Kol")).toDouble();
        line.price = l.value(QStringLiteral("Cena")).toDouble();
        line.sum = l.value(QStringLiteral("Summ")).toDouble();
        line.vatKind = l.value(QStringLiteral("ID_TypeTax")).toInt();
        doc.lines << line;
    }
    return doc;
}

// Collects every message instead of stopping at the first, so the user can correct them in one go.
// Within a field the else-if chain gives one message: missing, or else malformed. An empty list is
// the condition for calling fileName() and build().
QStringList problems(const Document &doc)
{
    QStringList out;
    const QString d = doc.label();
    // Puts the invoice's label before the message, as messages of many invoices end up in one
    // list.
    const auto need = [&](const QString &message) { out << d + QStringLiteral(": ") + message; };

    if (!doc.date.isValid())
        need(QCoreApplication::translate("TaxInvoiceXml", "не заповнено поле «Дата»"));
    else if (doc.date.year() < 1981 || doc.date.year() > 2099)
        need(QCoreApplication::translate("TaxInvoiceXml", "дата %1 лежить поза роками, які приймає форма").arg(doc.date.toString(QStringLiteral("dd.MM.yyyy"))));
    if (!numberValid(parseNumber(doc.number)))
        need(QCoreApplication::translate("TaxInvoiceXml", "номер «%1» не є цілим числом від 1 до 9999999 (номер філії, якщо є, — після «/»)").arg(doc.number));

    // the seller
    if (doc.sellerName.isEmpty()) {
        need(QCoreApplication::translate("TaxInvoiceXml", "не вказано виконавця (продавця) або не заповнено його «Наименование»"));
    } else {
        const QString seller = doc.sellerName;
        if (doc.sellerVatNumber.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "не заповнено «Код плательщика НДС» продавця «%1» (індивідуальний податковий номер, 12 цифр)").arg(seller));
        else if (!TaxNumbers::vatNumberValid(doc.sellerVatNumber))
            need(QCoreApplication::translate("TaxInvoiceXml", "«Код плательщика НДС» продавця «%1» має бути з 12 цифр, а не «%2»").arg(seller, doc.sellerVatNumber));
        if (doc.sellerCode.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "не заповнено «Код ЕДРПОУ» продавця «%1»").arg(seller));
        else if (!TaxNumbers::edrpouValid(doc.sellerCode))
            need(QCoreApplication::translate("TaxInvoiceXml", "«Код ЕДРПОУ» продавця «%1» «%2» хибний: не 8 цифр або не та контрольна цифра").arg(seller, doc.sellerCode));
        if (doc.taxOffice.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "не заповнено «Код ДПІ» продавця «%1» (код податкової: область і район, 4 цифри)").arg(seller));
        else if (!taxOfficeValid(doc.taxOffice))
            need(QCoreApplication::translate("TaxInvoiceXml", "«Код ДПІ» продавця «%1» «%2» не є кодом податкової з 4 цифр").arg(seller, doc.taxOffice));
    }
    if (doc.signerName.isEmpty())
        need(QCoreApplication::translate("TaxInvoiceXml", "не вказано особу, яка склала податкову накладну (поле «Склав»)"));
    else if (doc.signerCode.isEmpty())
        need(QCoreApplication::translate("TaxInvoiceXml", "не заповнено «Идентификационный код» особи «%1», яка склала податкову накладну").arg(doc.signerName));
    else if (!personCodeValid(doc.signerCode))
        need(QCoreApplication::translate("TaxInvoiceXml", "«Идентификационный код» особи «%1» «%2» хибний: не 10 цифр з правильною контрольною цифрою і не серія та номер паспорта")
                 .arg(doc.signerName, doc.signerCode));

    // the buyer: a VAT payer needs its numbers; anyone else is the form's non-payer
    if (doc.buyerName.isEmpty())
        need(QCoreApplication::translate("TaxInvoiceXml", "не вказано замовника (покупця)"));
    else if (doc.buyerIsFirm && doc.buyerPays) {
        if (doc.buyerVatNumber.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "не заповнено «Код плательщика НДС» покупця «%1» (індивідуальний податковий номер, 12 цифр)").arg(doc.buyerName));
        else if (!TaxNumbers::vatNumberValid(doc.buyerVatNumber))
            need(QCoreApplication::translate("TaxInvoiceXml", "«Код плательщика НДС» покупця «%1» має бути з 12 цифр, а не «%2»").arg(doc.buyerName, doc.buyerVatNumber));
        if (doc.buyerCode.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "не заповнено «Код ЕДРПОУ» покупця «%1»").arg(doc.buyerName));
        else if (!TaxNumbers::edrpouValid(doc.buyerCode))
            need(QCoreApplication::translate("TaxInvoiceXml", "«Код ЕДРПОУ» покупця «%1» «%2» хибний: не 8 цифр або не та контрольна цифра").arg(doc.buyerName, doc.buyerCode));
    }

    // the services
    if (doc.lines.isEmpty())
        need(QCoreApplication::translate("TaxInvoiceXml", "немає жодної послуги: її платіжні доручення не оплачують рахунків з послугами"));
    for (int i = 0; i < doc.lines.size(); ++i) {
        const Line &l = doc.lines.at(i);
        const QString at = QCoreApplication::translate("TaxInvoiceXml", "рядок %1 «%2»").arg(i + 1).arg(l.name);
        if (l.name.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "рядок %1: немає назви послуги").arg(i + 1));
        if (l.code.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "%1: не заповнено «Код ДКПП» послуги в збірнику цін").arg(at));
        else if (!classificationValid(l.code))
            need(QCoreApplication::translate("TaxInvoiceXml", "%1: «Код ДКПП» «%2» не має вигляду 11.22, 11.22.3 ... 11.22.33-44.55").arg(at, l.code));
        if (l.unit.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "%1: не заповнено «Одиниця виміру»").arg(at));
        if (l.unitCode.isEmpty())
            need(QCoreApplication::translate("TaxInvoiceXml", "%1: не заповнено «Код одиниці виміру» послуги в збірнику цін").arg(at));
        else if (!unitCodeValid(l.unitCode))
            need(QCoreApplication::translate("TaxInvoiceXml", "%1: «Код одиниці виміру» «%2» має бути з 4 цифр").arg(at, l.unitCode));
        // Besides the missing rate code, an unknown kind would be left out of the totals in
        // build() while its line stayed in the table.
        if (vatRateCode(l.vatKind) == 0)
            need(QCoreApplication::translate("TaxInvoiceXml", "%1: невідомий вид ПДВ %2").arg(at).arg(l.vatKind));
        if (l.sum < 0 || l.price < 0 || l.quantity < 0)
            need(QCoreApplication::translate("TaxInvoiceXml", "%1: від'ємні кількість, ціна або сума").arg(at));
    }
    return out;
}

// The parts have fixed widths. Office 3070, seller code 00032129, number 15 and March 2024 give
// "30700000032129J1201016100000001510320243070.xml". The branch is not part of the name, so "15"
// and "15/2" of the same month and seller share one; write() catches this through its list of
// taken names.
QString fileName(const Document &doc)
{
    const Number n = parseNumber(doc.number);
    const QString office = doc.taxOffice.rightJustified(4, u'0').left(4);
    return office + doc.sellerCode.rightJustified(10, u'0') + QStringLiteral("J1201016") + QStringLiteral("1")
        + QStringLiteral("00") + QString::number(n.value).rightJustified(7, u'0') + QStringLiteral("1")
        + QString::number(doc.date.month()).rightJustified(2, u'0') + QString::number(doc.date.year())
        + office + QStringLiteral(".xml");
}

// ---- the schema ------------------------------------------------------------------

struct Schema::Parsed {
    xmlSchemaPtr schema = nullptr;
    ~Parsed()
    {
        if (schema)
            xmlSchemaFree(schema);
    }
};

// A failure does not throw: it leaves m_parsed empty and the reason in m_error. isValid() then
// returns false, and validate() returns that reason as its only error.
Schema::Schema(const QString &folder)
{
    const QString path = QDir(folder).filePath(kSchemaFile);
    if (!QFile::exists(path)) {
        m_error = QCoreApplication::translate("TaxInvoiceXml", "Немає схеми податкової накладної %1.").arg(QDir::toNativeSeparators(path));
        return;
    }
    QStringList errors;
    xmlSchemaParserCtxtPtr ctxt = xmlSchemaNewParserCtxt(QFile::encodeName(path).constData());
    if (!ctxt) {
        m_error = QCoreApplication::translate("TaxInvoiceXml", "Не вдалося прочитати схему податкової накладної %1.").arg(QDir::toNativeSeparators(path));
        return;
    }
    // The handlers must be set before the parsing, or the reasons for a failure would not reach
    // the list.
    xmlSchemaSetParserErrors(ctxt, collect, collect, &errors);
    xmlSchemaPtr schema = xmlSchemaParse(ctxt);
    // The parser context is needed only up to here, and freeing it before the check covers both
    // outcomes. The parsed schema does not depend on it.
    xmlSchemaFreeParserCtxt(ctxt);
    if (!schema) {
        // value(0) gives an empty string if no message was collected, where at(0) would be out of
        // bounds.
        m_error = QCoreApplication::translate("TaxInvoiceXml", "Схема податкової накладної %1 пошкоджена: %2")
                      .arg(QDir::toNativeSeparators(path), errors.value(0));
        return;
    }
    m_parsed = std::make_unique<Parsed>();
    m_parsed->schema = schema;
}

// Defined here and not in the class, because destroying the unique_ptr needs the full definition
// of Parsed above.
Schema::~Schema() = default;

bool Schema::isValid() const
{
    return m_parsed && m_parsed->schema;
}

QString Schema::folderOf(const QString &workFolder)
{
    // The working folder's own, else the installation's.
    const QString own = QDir(workFolder).filePath(QStringLiteral("Schemas"));
    // The working folder's path is returned even if the folder is absent when there is no separate
    // installation; the constructor then reports the missing file under that path.
    if (QFileInfo(own).isDir() || !Folders::separate())
        return own;
    return QDir(Folders::installation()).filePath(QStringLiteral("Schemas"));
}

// An empty list means the document is valid. Each failure path therefore has to return at least
// one message.
QStringList Schema::validate(const QByteArray &xml) const
{
    if (!isValid())
        return {m_error};
    QStringList errors;
    // XML_PARSE_NONET forbids fetching anything over the network. The name "document.xml" is only
    // a label for the parser, not a file that is opened.
    xmlDocPtr doc = xmlReadMemory(xml.constData(), int(xml.size()), "document.xml", nullptr, XML_PARSE_NONET);
    if (!doc)
        return {QCoreApplication::translate("TaxInvoiceXml", "файл не є документом XML")};
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(m_parsed->schema);
    xmlSchemaSetValidErrors(v, collect, collect, &errors);
    // 0 means valid, a positive code that the document breaks the schema, and a negative one an
    // internal failure. Both nonzero cases count as refusal.
    const int rc = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    // Without this, a failure that reported no text would look like success to the caller.
    if (rc != 0 && errors.isEmpty())
        errors << QCoreApplication::translate("TaxInvoiceXml", "документ не відповідає схемі");
    // Messages collected for a document that passed are dropped, so that they do not count as
    // errors.
    return rc == 0 ? QStringList() : errors;
}

// Returns the finished bytes, or an empty array with the reasons in errors, which may be null.
// Elements appear in the file in the order of the add() calls, and order matters wherever an XSD
// declares a sequence, so place a new field with care.
QByteArray Schema::build(const Document &doc, QStringList *errors) const
{
    const Number n = parseNumber(doc.number);
    // Only a firm marked as a VAT payer is written with its own name and numbers; this flag steers
    // all the buyer's fields below.
    const bool payer = doc.buyerIsFirm && doc.buyerPays;

    Builder b;
    xmlNodePtr root = xmlNewNode(nullptr, x("DECLAR"));
    // Makes the document the owner of the root, and so of everything added below it.
    xmlDocSetRootElement(b.doc, root);
    xmlNsPtr xsi = xmlNewNs(root, x("http://www.w3.org/2001/XMLSchema-instance"), x("xsi"));
    xmlNewNsProp(root, xsi, x("noNamespaceSchemaLocation"), x("J1201016.xsd"));

    xmlNodePtr head = xmlNewChild(root, nullptr, x("DECLARHEAD"), nullptr);
    b.add(head, "TIN", doc.sellerCode);
    // J12, 010 and 16 together make J1201016, the name that also stands in the schema file, the
    // root's attribute and fileName(). Moving to another form version means changing all of them
    // together.
    b.add(head, "C_DOC", QStringLiteral("J12"));
    b.add(head, "C_DOC_SUB", QStringLiteral("010"));
    b.add(head, "C_DOC_VER", QStringLiteral("16"));
    b.add(head, "C_DOC_TYPE", QStringLiteral("0"));
    b.add(head, "C_DOC_CNT", QString::number(n.value));
    // The office code is split in halves and passed through a number, which drops leading zeros:
    // "2801" gives 28 and 1. C_STI_ORIG below keeps all four digits.
    b.add(head, "C_REG", QString::number(doc.taxOffice.left(2).toInt()));
    b.add(head, "C_RAJ", QString::number(doc.taxOffice.mid(2, 2).toInt()));
    b.add(head, "PERIOD_MONTH", QString::number(doc.date.month()));
    b.add(head, "PERIOD_TYPE", QStringLiteral("1"));
    b.add(head, "PERIOD_YEAR", QString::number(doc.date.year()));
    b.add(head, "C_STI_ORIG", doc.taxOffice);
    b.add(head, "C_DOC_STAN", QStringLiteral("1"));
    b.add(head, "D_FILL", ddMMyyyy(doc.date));
    b.add(head, "SOFTWARE", QStringLiteral("Hox2 ") + QCoreApplication::applicationVersion());

    xmlNodePtr body = xmlNewChild(root, nullptr, x("DECLARBODY"), nullptr);
    if (!payer) {
        // not given to a buyer who does not pay VAT; reason 02
        b.add(body, "HORIG1", QStringLiteral("1"));
        b.add(body, "HTYPR", NonPayerReason);
    }
    b.add(body, "HFILL", ddMMyyyy(doc.date));
    b.add(body, "HNUM", QString::number(n.value));
    b.add(body, "HNAMESEL", doc.sellerName);
    // For a buyer who is not a payer the fixed name and number of the form are written, so the
    // real buyer's name does not appear in the file, and HTINBUY is left out.
    b.add(body, "HNAMEBUY", payer ? doc.buyerName : NonPayerName);
    b.add(body, "HKSEL", doc.sellerVatNumber);
    if (n.hasBranch)
        b.add(body, "HNUM2", QString::number(n.branch));
    b.add(body, "HTINSEL", doc.sellerCode);
    b.add(body, "HKBUY", payer ? doc.buyerVatNumber : NonPayerNumber);
    if (payer)
        b.add(body, "HTINBUY", doc.buyerCode);

    // the totals by rate
    Decimal base[4];
    // Indexed by vatKind, like base. It is separate from the sums because a rate whose lines add
    // up to zero must still get its field, while a rate with no lines gets none.
    bool present[4] = {false, false, false, false};
    for (const Line &l : doc.lines) {
        // Keeps the kind within the bounds of both arrays.
        if (l.vatKind >= 0 && l.vatKind < 4) {
            base[l.vatKind] += Decimal::fromDouble(l.sum);
            present[l.vatKind] = true;
        }
    }
    // VAT is taken from the total of kind 0, not added up from the lines. With 1000.00 of kind 0
    // and 500.00 of kind 3, vat is 20000 kopecks and all becomes 20000 + 100000 + 50000 = 170000,
    // written as "1700.00".
    const qint64 vat = base[0].percentKopecks(20);
    qint64 all = vat;
    for (const Decimal &d : base)
        all += d.roundedKopecks();
    b.add(body, "R04G11", money(all));
    // Written even when the VAT is 0.00, unlike R03G7, which needs a line of kind 0.
    b.add(body, "R03G11", money(vat));
    if (present[0])
        b.add(body, "R03G7", money(vat));
    if (present[0])
        b.add(body, "R01G7", money(base[0].roundedKopecks()));
    if (present[2])
        b.add(body, "R01G9", money(base[2].roundedKopecks()));
    if (present[1])
        b.add(body, "R01G8", money(base[1].roundedKopecks()));
    if (present[3])
        b.add(body, "R01G10", money(base[3].roundedKopecks()));

    // the table, column by column
    const int rows = int(doc.lines.size());
    // Each loop writes one column for all the lines. ROWNUM starts from 1, and every loop must use
    // the same i + 1 so that the cells of a line meet again.
    for (int i = 0; i < rows; ++i)
        b.row(body, "RXXXXG3S", i + 1, doc.lines.at(i).name);
    for (int i = 0; i < rows; ++i)
        b.row(body, "RXXXXG33", i + 1, doc.lines.at(i).code);
    for (int i = 0; i < rows; ++i)
        b.row(body, "RXXXXG4S", i + 1, doc.lines.at(i).unit);
    for (int i = 0; i < rows; ++i)
        b.row(body, "RXXXXG105_2S", i + 1, doc.lines.at(i).unitCode);
    for (int i = 0; i < rows; ++i)
        b.row(body, "RXXXXG5", i + 1, Decimal::fromDouble(doc.lines.at(i).quantity).toString());
    for (int i = 0; i < rows; ++i)
        b.row(body, "RXXXXG6", i + 1, Decimal::fromDouble(doc.lines.at(i).price).toString());
    for (int i = 0; i < rows; ++i)
        b.row(body, "RXXXXG008", i + 1, QString::number(vatRateCode(doc.lines.at(i).vatKind)));
    for (int i = 0; i < rows; ++i)
        b.row(body, "RXXXXG010", i + 1, money(Decimal::fromDouble(doc.lines.at(i).sum).roundedKopecks()));
    // Only lines of kind 0 get a VAT cell, and they keep their own row number: with kinds 0, 3, 0
    // the cells have ROWNUM 1 and 3. The factor is 20 kopecks, that is 0.20, and the product is
    // not rounded to kopecks here.
    for (int i = 0; i < rows; ++i)
        if (doc.lines.at(i).vatKind == 0)
            b.row(body, "RXXXXG11_10", i + 1,
                  (Decimal::fromDouble(doc.lines.at(i).sum) * Decimal::fromKopecks(20)).toString());
    b.add(body, "HBOS", doc.signerName);
    b.add(body, "HKBOS", doc.signerCode);

    xmlChar *memory = nullptr;
    int size = 0;
    // Writes the tree in Windows-1251 with indents and names that encoding in the XML declaration.
    // The buffer belongs to libxml2, so it is copied and then released with xmlFree.
    xmlDocDumpFormatMemoryEnc(b.doc, &memory, &size, "windows-1251", 1);
    QByteArray bytes;
    if (memory) {
        bytes = QByteArray(reinterpret_cast<const char *>(memory), size);
        xmlFree(memory);
    }
    // The check runs on the very bytes that go to disk, so the encoding step is covered as well as
    // the tree.
    const QStringList refused = bytes.isEmpty() ? QStringList{QCoreApplication::translate("TaxInvoiceXml", "документ не вдалося записати в кодуванні Windows-1251")}
                                                : validate(bytes);
    if (!refused.isEmpty()) {
        if (errors)
            *errors = refused;
        return QByteArray();
    }
    return bytes;
}

// ---- writing ---------------------------------------------------------------------

Written write(const QSqlDatabase &db, const Schema &schema, const QVariant &id, const QString &folder,
              QStringList *taken)
{
    Written w;
    Document doc;
    try {
        doc = load(db, id);
    } catch (const DbError &) {
        w.message = QCoreApplication::translate("TaxInvoiceXml", "Податкову накладну з кодом %1 не вдалося прочитати з бази даних.").arg(id.toString());
        return w;
    }
    if (!doc.date.isValid() && doc.number.isEmpty()) {
        w.message = QCoreApplication::translate("TaxInvoiceXml", "Податкової накладної з кодом %1 немає в базі даних.").arg(id.toString());
        return w;
    }
    const QStringList missing = problems(doc);
    if (!missing.isEmpty()) {
        w.message = missing.join(u'\n');
        return w;
    }
    w.file = fileName(doc);
    // Compared without regard to case, as Windows file names are. Without this test a later
    // invoice of the same run would replace the file of an earlier one.
    if (taken && taken->contains(w.file, Qt::CaseInsensitive)) {
        w.message = doc.label()
            + QCoreApplication::translate("TaxInvoiceXml", ": файл %1 уже записано для іншої податкової накладної з тим самим номером цього місяця").arg(w.file);
        return w;
    }
    QStringList errors;
    const QByteArray bytes = schema.build(doc, &errors);
    if (bytes.isEmpty()) {
        w.message = doc.label() + QCoreApplication::translate("TaxInvoiceXml", ": документ не відповідає схемі форми J1201016: %1").arg(errors.join(QStringLiteral("; ")));
        return w;
    }
    QSaveFile file(QDir(folder).filePath(w.file));
    // The order of the three calls matters. QSaveFile writes to a temporary file and puts it in
    // place only in commit(), so a failure on the way leaves an existing file as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        w.message = doc.label() + QCoreApplication::translate("TaxInvoiceXml", ": не вдалося записати файл %1 у папку %2")
                                      .arg(w.file, QDir::toNativeSeparators(folder));
        return w;
    }
    // Recorded only after the commit, so an invoice that failed does not block its name for a
    // later one.
    if (taken)
        taken->append(w.file);
    w.ok = true;
    return w;
}

// Both days are included. The upper bound is the start of the day after the last one, compared
// with "<": for 1 to 31 March an invoice stamped 31 March 17:30 is found, which a comparison with
// 31 March itself would miss.
QVariantList keysOfPeriod(const QSqlDatabase &db, const QDate &first, const QDate &last)
{
    QSqlQuery q = execQuery(db,
                            QStringLiteral("SELECT ID_TaxBlank FROM TaxBlank WHERE DatePrint >= ? AND DatePrint < ? "
                                           "ORDER BY DatePrint, ID_TaxBlank"),
                            {QVariant(first.startOfDay()), QVariant(last.addDays(1).startOfDay())});
    QVariantList keys;
    while (q.next())
        keys << q.value(0);
    return keys;
}

// An invoice that is refused does not stop the run; its message is collected and the next one
// follows. Files written before a cancel stay in the folder and in the result.
PeriodResult writePeriod(const QSqlDatabase &db, const Schema &schema, const QDate &first, const QDate &last,
                         const QString &folder, const std::function<bool(int done, int count)> &step)
{
    PeriodResult result;
    QVariantList keys;
    try {
        keys = keysOfPeriod(db, first, last);
    } catch (const DbError &) {
        result.refused << QCoreApplication::translate("TaxInvoiceXml", "Податкові накладні за %1 – %2 не вдалося прочитати з бази даних.")
                              .arg(first.toString(QStringLiteral("dd.MM.yyyy")), last.toString(QStringLiteral("dd.MM.yyyy")));
        return result;
    }
    // Lives for this run only, so exporting the same period again replaces the earlier files
    // instead of refusing them.
    QStringList taken;
    const int count = int(keys.size());
    // Called once before any work, even with a count of 0, so the caller can show the total or
    // cancel before the first file.
    if (step && !step(0, count)) {
        result.cancelled = true;
        return result;
    }
    for (int i = 0; i < count; ++i) {
        const Written w = write(db, schema, keys.at(i), folder, &taken);
        if (w.ok)
            result.written << w.file;
        else
            result.refused << w.message;
        // step comes first in the condition so that it is also told of the last invoice. A false
        // answer at that point is ignored: everything is done, and the result is not marked as
        // cancelled.
        if (step && !step(i + 1, count) && i + 1 < count) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

QString summary(const PeriodResult &result, const QString &folder, int listed)
{
    QString out = QCoreApplication::translate("TaxInvoiceXml", "Записано файлів: %1 у папку %2.").arg(result.written.size()).arg(QDir::toNativeSeparators(folder));
    if (result.cancelled)
        out += u'\n' + QCoreApplication::translate("TaxInvoiceXml", "Вивантаження перервано.");
    if (!result.refused.isEmpty()) {
        out += u'\n' + QCoreApplication::translate("TaxInvoiceXml", "Не записано: %1.").arg(result.refused.size());
        // A negative limit lists every refusal and 0 lists none. With 12 refusals and a limit of
        // 10, ten are shown and the closing line counts 2 more. The limit counts invoices, not
        // lines of text, as one message may hold several problems joined by line breaks.
        const int shown = listed < 0 ? int(result.refused.size()) : std::min(listed, int(result.refused.size()));
        for (int i = 0; i < shown; ++i)
            out += u'\n' + result.refused.at(i);
        if (shown < result.refused.size())
            out += u'\n' + QCoreApplication::translate("TaxInvoiceXml", "... і ще %1.").arg(result.refused.size() - shown);
    }
    return out;
}

} // namespace TaxInvoiceXml
