#pragma once
// Fills a database with ten years (2016-2025) of a busy land-survey office:
// the people and firms it serves with their jobs and bank accounts, the
// banks, the settlements and streets of its area, the price lists, the
// cadastre's plots, the invoices with their service lines and plots, the
// payment orders and the tax invoices. Everything comes from small lists
// built into the program and a fixed random seed, so two runs at the same
// scale give the same rows.
//
// The tables must exist and be empty (run Structure first); keys numbered
// by the server are left to the server.

#include <QString>
#include <QStringList>

#include <functional>

class Connection;

class OfficeGenerator {
public:
    // How many rows of each kind; fraction() makes a smaller office.
    struct Scale {
        int invoices = 200000;     // Score, with 3 service lines and 1 plot each
        int payments = 150000;     // Payment, each paying one invoice
        int taxInvoices = 100000;  // TaxBlank, each for one payment order
        int people = 60000;
        int firms = 15000;
        int plots = 200000;        // Object of the cadastre
        int banks = 40;
        int subdivisions = 6;      // ScoreStamp
        int priceLists = 4;        // PriceList, each with about 90 services
        quint32 seed = 20160101;

        // This office's rows times `f` (invoices, payments, tax invoices,
        // people, firms, plots); the banks, subdivisions and price lists
        // stay. Every count keeps a small floor, so that each kind of row
        // still appears.
        Scale fraction(double f) const;
    };

    using Progress = std::function<void(const QString &)>;

    // Fills the tables over the connection's engine connection; throws
    // DbError when the server refuses a statement or the keys it gave are
    // not the ones expected.
    void generate(const Connection &c, const Scale &scale, const Progress &progress = {});

    // The tables generate() writes, in the order it writes them.
    static QStringList tables();
};
