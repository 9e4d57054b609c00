#pragma once
// The register of tax invoices of a month: for every tax invoice printed in
// the month, the sums of the services behind it (through its payment orders
// and the invoices they pay), one row per VAT kind of those services. The
// rows go into the selection dataset QbSelect, which the register template
// prints as fbSelect.

#include <QDate>
#include <QString>
#include <QVariant>

class DataView;

namespace TaxRegister {

// The template of the register in the templates folder.
inline const QString TemplateFile = QStringLiteral("Реестр налоговых накладных.fr3");

struct Month {
    QDate first;
    QDate last;
};
// The month a date lies in, from its first day to its last.
Month monthOf(const QDate &date);

// The statement: the rows of the tax invoices whose DatePrint lies between
// the first and the last day (both whole days included), grouped by
// DatePrint, Number, Cust_Name, Cust_TypeUser, Cust_Firm, Cust_People and the
// service's ID_TypeTax, with the sum of the services' Summ as Summ.
QString statement();
QVariantList parameters(const QDate &first, const QDate &last);

// Runs the register into the selection dataset (closed first). On a database
// error the dataset stays closed and DbError passes on.
void open(DataView &select, const QDate &first, const QDate &last);

} // namespace TaxRegister
