#pragma once
// A tax invoice as the electronic document of the state's form J1201016, for
// the unified register of tax invoices: the document is read from the
// database, checked for the data the form needs (each missing or wrong value
// named), built, validated against the state's schema (Schemas/J1201016.xsd)
// and written in Windows-1251 under the file name the tax service's rule
// gives it. Signing and sending are the office's signing program's. No
// widget code.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QSqlDatabase;

namespace TaxInvoiceXml {

// The form's codes of the VAT rate, by the VAT kind of a service line:
// 0 the basic rate of 20 %, 1 the zero rate on the customs territory (902),
// 2 the zero rate of exports (901), 3 exempt (903). 0 for an unknown kind.
int vatRateCode(int vatKind);

// The buyer who is not a VAT payer: the form's name, tax number and reason.
inline const QString NonPayerName = QStringLiteral("Неплатник");
inline const QString NonPayerNumber = QStringLiteral("100000000000");
inline const QString NonPayerReason = QStringLiteral("02");

struct Line {
    QString name;     // the service's name
    QString code;     // its classification code (ДКПП)
    QString unit;     // the unit's name
    QString unitCode; // the unit's code of four digits
    double quantity = 0;
    double price = 0; // without VAT
    double sum = 0;   // without VAT
    int vatKind = 0;
};

struct Document {
    QVariant id;
    QString number; // as stored: "15" or "15/2" (the part after "/" is the branch)
    QDate date;
    // seller: the executor firm of the tax invoice
    QString sellerName;
    QString sellerVatNumber; // 12 digits
    QString sellerCode;      // ЄДРПОУ
    QString taxOffice;       // the code of the tax office, four digits
    // the person who drew the tax invoice up and signs it
    QString signerName;
    QString signerCode;
    // buyer
    bool buyerIsFirm = false;
    bool buyerPays = false; // a registered VAT payer
    QString buyerName;
    QString buyerVatNumber;
    QString buyerCode;
    QList<Line> lines;

    // "Податкова накладна № 15 від 03.01.2027", for the messages.
    QString label() const;
};

// The document of the tax invoice with this key, read with its parties and
// its services (the services of the invoices its payment orders pay);
// throws DbError. A key that is not there gives a document without a date.
Document load(const QSqlDatabase &db, const QVariant &id);

// What the form lacks or cannot take, one message per value, each naming
// the document and the field; empty when the document can be written.
QStringList problems(const Document &doc);

// The name of the document's file: region and district of the tax office,
// the seller's code in ten digits, J1201016, state 1, type 00, the number
// in seven digits, the month as period and the tax office, ".xml".
QString fileName(const Document &doc);

// The schema of the form, read once; the schema's folder holds
// J1201016.xsd and common_types.xsd.
class Schema {
public:
    explicit Schema(const QString &folder);
    ~Schema();
    Schema(const Schema &) = delete;
    Schema &operator=(const Schema &) = delete;

    bool isValid() const;
    // Why it could not be read, for the user.
    QString error() const { return m_error; }
    // The folder of the installation's schemas.
    static QString folderOf(const QString &workFolder);

    // The document's XML in Windows-1251 when it is valid under the schema;
    // else empty, and `errors` gets what the schema refused.
    QByteArray build(const Document &doc, QStringList *errors) const;
    // The schema's verdict on a file's bytes; empty when valid.
    QStringList validate(const QByteArray &xml) const;

private:
    struct Parsed;
    std::unique_ptr<Parsed> m_parsed;
    QString m_error;
};

struct Written {
    bool ok = false;
    QString file;    // the file name written (ok) or meant
    QString message; // why it was refused, for the user
};

// Checks, builds, validates and writes one tax invoice into the folder
// (under a temporary name, renamed when complete). `taken` holds the names
// already written in this run: a second document of the same name is
// refused rather than written over the first.
Written write(const QSqlDatabase &db, const Schema &schema, const QVariant &id, const QString &folder,
              QStringList *taken = nullptr);

// The keys of the tax invoices dated within the days, both whole days
// included, in the order of their dates; throws DbError.
QVariantList keysOfPeriod(const QSqlDatabase &db, const QDate &first, const QDate &last);

struct PeriodResult {
    QStringList written;  // the file names
    QStringList refused;  // one message per document not written
    bool cancelled = false;
};
// Writes every tax invoice of the days; a refused one does not stop the
// others. `step` hears the documents done and the count, and answers false
// to stop.
PeriodResult writePeriod(const QSqlDatabase &db, const Schema &schema, const QDate &first, const QDate &last,
                         const QString &folder, const std::function<bool(int done, int count)> &step = {});

// The summary of a period's export, for the user: the counts and the
// refusals, the first `listed` of them (all when negative).
QString summary(const PeriodResult &result, const QString &folder, int listed = -1);

} // namespace TaxInvoiceXml
