#pragma once
// The record selection: invoices (or the land plots they cover) found by any
// combination of criteria. The criteria become one statement whose values
// all travel as parameters; its rows go into the selection dataset QbSelect,
// which the result list shows and the selection template prints.

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

class DataView;
class QSqlDatabase;
class Server;

namespace RecordSelection {

// The template that prints the result list.
inline const QString TemplateFile = QStringLiteral("Список отобранных записей.fr3");

struct DateRange {
    bool on = false;
    QDate from;
    QDate to;
};

// What the criteria dialog gathers; only the checked criteria take part.
// "Contains" criteria place the text between two "%" wildcards, the pattern
// characters typed keep their meaning. Sums and areas are typed texts read
// leniently (an unreadable one counts as 0).
struct Criteria {
    bool customerOn = false;
    QString customer;          // Cust_Name contains
    DateRange scoreDate;       // Score_Date
    DateRange agreementDate;   // Agreement_Date
    DateRange aktDate;         // Akt_Date
    DateRange paymentDate;     // Payment_Date
    DateRange terminDate;      // Termin_Date
    bool sumOn = false;
    QString sumFrom, sumTo;    // Sum_Full between
    bool iknOn = false;
    QString ikn;               // a plot's IKN contains
    bool userOn = false;
    QString user;              // a plot's NameUser contains
    bool addressOn = false;
    QString address;           // a plot's Address contains
    bool areaOn = false;
    QString areaFrom, areaTo;  // a plot's Area between

    // Any plot criterion is checked: the rows are invoice-plot pairs.
    bool byPlots() const { return iknOn || userOn || addressOn || areaOn; }
};

struct Statement {
    bool plots = false;   // invoice-plot pairs, else invoices alone
    QString sql;          // the whole SELECT, ordered by the invoice
    QVariantList params;
    QString keyField;     // the key of a row: ID_ScoreObj for pairs, ID_Score else
    // Invoices alone are the rows of Score meeting `where` (with `params`):
    // the dataset reads them in pages, as the lists do.
    QString where;
};

// The statement of the criteria. Throws DaxFunctions::ConversionError for a
// sum or area text that holds two decimal separators (no search runs).
Statement build(const Criteria &criteria);

// Runs the statement into the selection dataset (closed first). On a
// database error the dataset stays closed and DbError passes on.
void open(DataView &select, const Statement &statement);

// The selection's grid: captions, fields and widths in pixels, for the rows
// of invoices alone or of invoice-plot pairs.
struct Column {
    QString caption;
    QString field;
    int width;
};
QList<Column> columns(bool plots);

// "Знайдено записів: N".
QString foundText(int rows);

// The choices of the dialog's drop-downs: every distinct customer name of
// the invoices, land user and address of the plots, in the alphabet's order.
QStringList customers(const Server &server, const QSqlDatabase &db);
QStringList landUsers(const Server &server, const QSqlDatabase &db);
QStringList addresses(const Server &server, const QSqlDatabase &db);

} // namespace RecordSelection
