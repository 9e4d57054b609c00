#pragma once
// The import of a bank statement: the incoming credits of an ISO 20022
// camt.053 statement (read with the XML stream reader) or of a bank's
// spreadsheet export (.csv, .xlsx, .ods, .xls through SheetReaders, its
// columns mapped to the fields of a credit and the mapping remembered per
// workstation for the next file of the same header, that is of the same
// bank); each credit matched to an invoice; the confirmed credits made into
// payment orders linked to their invoices through the payment rules, all in
// one transaction with their audit entries. No widgets.
//
// A file is checked whole before anything is matched: a damaged file gives
// an error and no credits. A statement line once imported is known by its
// bank reference (StatementLine) and never imported again.

#include "documents/SheetReaders.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

class AuditLog;
class ViewSet;

namespace BankStatement {

// One incoming payment of the statement.
struct Credit {
    int line = 0;          // the entry of the statement or the row of the sheet, from 1
    QString reference;     // the bank's reference of the line; never empty
    QString number;        // the payment order's number, when the bank gives it
    QDate date;
    double amount = 0;     // hryvnias, to the kopeck
    QString payerName;
    QString payerCode;     // EDRPOU of a firm or tax number of a person
    QString payerAccount;  // IBAN
    QString purpose;
};

struct Statement {
    QString account;       // the office's account the statement is of, when given
    QList<Credit> credits;
    int debits = 0;        // outgoing lines, left out
    int others = 0;        // lines left out for another reason (not booked, a reversal, another currency)
    QString error;         // the file could not be read; then no credits
    bool ok() const { return error.isEmpty(); }
};

// The file's format by its first bytes: XML is camt.053, anything else a
// spreadsheet.
bool isXml(const QByteArray &head);

// ---- camt.053 ----------------------------------------------------------------------
Statement readCamt(const QByteArray &data);
Statement readCamtFile(const QString &path);

// ---- spreadsheets --------------------------------------------------------------------
enum class Column {
    None,
    Reference,
    Number,
    Date,
    Amount,  // signed: below zero an outgoing line
    Credit,  // the incoming sum
    Debit,   // the outgoing sum
    PayerName,
    PayerCode,
    PayerAccount,
    Purpose,
};
QList<Column> allColumns();
// "Референс", ...; "(не імпортувати)" for None.
QString columnTitle(Column column);
Column guessColumn(const QString &header);

struct Mapping {
    int headerRows = 1;
    QList<Column> columns;
    Column at(int column) const { return column >= 0 && column < columns.size() ? columns.at(column) : Column::None; }
    int column(Column c) const { return columns.indexOf(c); }
};
Mapping guessMapping(const SheetReaders::Sheet &sheet);
// The mapping kept on this workstation for sheets of that header; the
// guess when none is kept or it does not fit.
Mapping rememberedMapping(const SheetReaders::Sheet &sheet);
void rememberMapping(const SheetReaders::Sheet &sheet, const Mapping &mapping);
// What the mapping lacks: a date, a sum (Amount or Credit); empty when it will do.
QString mappingProblem(const Mapping &mapping);

// The credits of the sheet. A row with a date or a sum that cannot be read
// makes the whole sheet an error ("Рядок 7: ..."); rows with neither (totals,
// blank lines) are left out. Without a reference column a line's reference
// is made from its fields, so that the same file gives the same references.
Statement readSheet(const SheetReaders::Sheet &sheet, const Mapping &mapping);

// ---- matching ------------------------------------------------------------------------
enum class How {
    None,     // no invoice found
    Barcode,  // the invoice's barcode in the purpose
    Number,   // the invoice's number in the purpose
    Payer,    // the payer's code and the sum among unpaid invoices
    Chosen,   // chosen by the clerk
    Imported, // the line was imported before: it is left out
    Repeated, // the line stands earlier in the same file: left out
};
QString howTitle(How how);

struct Invoice {
    QVariant id;           // null: none
    QString number;
    QDate date;
    QString customer;
    double total = 0;
    bool paid = false;
};

struct Proposal {
    How how = How::None;
    Invoice invoice;
    bool importable() const { return how != How::Imported && how != How::Repeated; }
};

using Progress = std::function<bool(int done, int total)>;

// The proposal of every credit, in their order; an empty list when the
// progress cancelled it.
QList<Proposal> match(const ViewSet &views, const Statement &statement, const Progress &progress = {});

// The invoice of that key, or of that number (the latest of that number,
// an unpaid one first); no id when none.
Invoice invoiceByKey(const ViewSet &views, const QVariant &id);
Invoice invoiceByNumber(const ViewSet &views, const QString &number);

// ---- the import ------------------------------------------------------------------------
struct Outcome {
    int made = 0;
    bool cancelled = false;
    QString error;         // what stopped it; nothing was written then
    QList<int> payments;   // the keys of the payment orders made
};

// Makes a payment order for every credit whose invoice is given in
// `invoices` (the same order as the credits; null: skipped), linked to it
// through the payment rules, with the "created" entry of the payment and
// the "changed" entry of the invoice, and marks the line imported: all in
// one transaction on the payments' connection. A cancel or an error leaves
// nothing written.
Outcome run(ViewSet &views, AuditLog *audit, const Statement &statement, const QList<QVariant> &invoices,
            const Progress &progress = {});

} // namespace BankStatement
