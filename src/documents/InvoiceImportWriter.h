#pragma once
// The import's own writer: the invoices of a plan written straight into
// their tables, row by row as the invoice editor's rules leave them (the
// customer found by tax code or name, or created with its name forms; the
// numbers and the barcode read once under the invoices' counter lock and
// carried on; the parties of the last invoice; the lines with the price
// list's copies, codes and sums; the totals with VAT; the plots with their
// defaults; one "created" audit entry each), without the data views and
// their re-reads. What it does not write itself (a change of a kind of
// work, an employment, a bank or an account of a customer firm, a customer
// without a key) it leaves to the rules: it throws NeedsRules.

#include "documents/InvoiceImport.h"

#include <QSqlDatabase>

class Server;

namespace InvoiceImport::Lean {

// The import has to go through the editor's rules instead.
struct NeedsRules {};
// A cancel heard between two lines of an invoice.
struct Stopped {};

class Writer {
public:
    // On `db`, inside the transaction open there; `session` of the audit
    // entries, none when `audit` is false.
    Writer(const Server &server, const QSqlDatabase &db, bool audit, qint64 session);
    ~Writer();
    Writer(const Writer &) = delete;
    Writer &operator=(const Writer &) = delete;

    // What every invoice of the import shares: read once, under the lock.
    void begin(const QVariant &registrar);
    // One invoice; its key. `goOn` is asked between its lines (Stopped).
    int make(const Invoice &inv, const std::function<bool()> &goOn);
    // The text-search entries of the invoices made, and the tables written
    // told to the other workstations with the commit. Before the commit.
    void finish();

private:
    void deferTextEntries();

    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace InvoiceImport::Lean
