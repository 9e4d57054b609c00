#pragma once
// The import of invoices and agreements from a spreadsheet. The columns of
// the sheet are mapped to the fields of an invoice (guessed from the header
// texts in Ukrainian or Russian and remembered per workstation for the next
// file of the same header); every row is checked before anything is
// written; the invoices are then made through the record rules of the
// invoice editor (numbers under the counter lock, barcode, customer found by
// tax code or name or created, service lines from the price lists,
// recalculation, audit entry), all in one transaction under the chosen
// registrar, with progress and cancel. No widgets.
//
// Rows of one invoice: a row with an invoice number (or date, or customer)
// begins an invoice; the next rows with the same number and date, or with
// neither number, date nor customer, add their services and plots to it.

#include "documents/SheetReaders.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class AuditLog;
struct CustomerForm;
class ViewSet;

namespace InvoiceImport {

enum class Field {
    None,
    ScoreNum,
    ScoreDate,
    AgreementNum,
    AgreementDate,
    CustomerName,
    CustomerCode,
    CustomerAddress,
    CustomerPhone,
    PriceCode,
    Quantity,
    Price,
    Ikn,
    Area,
    Note,
};

// Every field in the order the mapping offers them, None first.
QList<Field> allFields();
// "Номер рахунку", ...; "(не імпортувати)" for None.
QString fieldTitle(Field field);
// The field a header text names; None when it names none.
Field guessField(const QString &header);

// Which field each column of the sheet fills, and how many rows on top are
// headers.
struct Mapping {
    int headerRows = 1;
    QList<Field> columns;
    Field field(int column) const { return column >= 0 && column < columns.size() ? columns.at(column) : Field::None; }
    int column(Field field) const { return columns.indexOf(field); }
};

// The mapping guessed from the first row; a sheet whose first row names no
// field has no header row.
Mapping guessMapping(const SheetReaders::Sheet &sheet);
// The header of a sheet as a key: the same header gives the same key.
QString shapeOf(const SheetReaders::Sheet &sheet);
// The mapping kept on this workstation for sheets of that header; the
// guess when none is kept (or it does not fit).
Mapping rememberedMapping(const SheetReaders::Sheet &sheet);
void rememberMapping(const SheetReaders::Sheet &sheet, const Mapping &mapping);

// A fault of one cell (column from 0) or of a whole row (column -1); rows
// are counted from 1 as the spreadsheet shows them.
struct Problem {
    int row = 0;
    int column = -1;
    QString text;
};
// "Рядок 7, стовпець C: ..." / "Рядок 7: ..."
QString problemLine(const Problem &problem);
// Column letters as the spreadsheet shows them: 0 -> "A", 27 -> "AB".
QString columnName(int column);

struct Line {
    int row = 0;
    int idPrice = 0;
    int idPriceList = 0;
    int typeTax = 0; // of the line: 0 with VAT, 3 exempt
    int typePay = 1;
    double quantity = 1;
    double price = 0; // 0: the price list's
};
struct Plot {
    int row = 0;
    QString ikn;
    double area = 0;
};
struct Invoice {
    QList<int> rows; // of the sheet, from 1
    QString scoreNum, agreementNum;
    QDate scoreDate, agreementDate;
    QString customerName, customerCode, address, phone, note;
    int customerKind = 3; // 1 a person, 3 a firm
    QList<Line> lines;
    QList<Plot> plots;
    bool bad = false; // one of its rows has a problem
};

// The invoices of a sheet and the problems of its rows.
struct Plan {
    QList<Invoice> invoices;
    QList<Problem> problems;
    int goodCount() const;
    int badCount() const;
};

// Checks every row: numbers, dates, quantities, prices and areas, the
// customer's tax code (8 digits a firm, 10 a person), the price codes
// against the price lists, and the invoices that the database already has
// by number and date.
Plan check(const SheetReaders::Sheet &sheet, const Mapping &mapping, const ViewSet &views);

// The problems written as a text file in Windows-1251, one a line; false
// when it cannot be written.
bool saveProblems(const QString &path, const QList<Problem> &problems);

struct Outcome {
    int imported = 0;
    bool cancelled = false;
    QString error;        // what stopped it; nothing was written then
    QList<int> keys;      // of the invoices made
    bool throughRules = false; // made by the editor's rules (see run)
};

// Called after each invoice with the number done and the total; returning
// false cancels the import.
using Progress = std::function<bool(int done, int total)>;

// Makes the invoices of the plan (only those without problems when
// `onlyGood`; with problems left and not `onlyGood`, nothing) under the
// registrar firm, in one transaction on the connection of the invoice list:
// a cancel or an error leaves nothing written. `audit` writes the "created"
// entries of the invoices inside that transaction (none without it).
// The rows are written by the import's own writer (documents/
// InvoiceImportWriter), which leaves them as the editor's rules would; what
// it leaves to the rules, and any refusal of the database, has the import
// made again through the rules from the start.
Outcome run(ViewSet &views, AuditLog *audit, const Plan &plan, const QVariant &registrar, bool onlyGood,
            const Progress &progress = {});
// The same through the invoice editor's rules on the import's own views,
// invoice by invoice as a clerk would make them: what the import's own
// writer falls back to, and what its rows are compared with.
Outcome runThroughRules(ViewSet &views, AuditLog *audit, const Plan &plan, const QVariant &registrar, bool onlyGood,
                        const Progress &progress = {});

// The customer's form as the file gives it: a customer `found` by its code
// keeps what it has and takes the file's address, phone and name where it
// has none; otherwise a new form of the file's code, name, address and
// phone (the name forms are the caller's).
void customerFromFile(CustomerForm &form, bool found, const Invoice &inv);

// The registrar of the last invoice: the default of the dialog.
QVariant lastRegistrar(const ViewSet &views);
// The name of a firm; empty when there is none of that key.
QString firmName(const ViewSet &views, const QVariant &firm);

} // namespace InvoiceImport
