#pragma once
// The search of the three document lists: invoices by a fragment of their
// invoice, agreement or act number or of the customer's name, payment
// orders by a fragment of their number or payer, tax invoices by a fragment
// of their number or customer. The matches form one result list, kept from
// one search to the next, whose cursor moves the document lists to one match
// after another ("Продовжити пошук") and starts again after the last. The
// quick search of the invoice list finds the first invoice in the list's own
// order whose number or barcode begins with what was typed.
//
// Every search runs on the server with the typed text as a parameter, taken
// as it is written (quotes, "%" and "_" stand for themselves), and letter case
// not counting. A fragment of three characters or more is found through the
// trigram indexes of the documents' numbers and names (Sql/*/DocumentText.Sql);
// beginnings of numbers and barcodes through their indexes in the order of
// characters. The result keeps only the keys of its rows in memory and reads
// the rows a grid shows.

#include <QObject>
#include <QSqlDatabase>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <memory>

class DataView;
class Server;
class ViewSet;

class DocumentSearch : public QObject {
    Q_OBJECT
public:
    // What a search looks in.
    enum class Target {
        ScoreNum,       // invoices: "Рахунок №"
        AgreementNum,   // invoices: "Договір №"
        AktNum,         // invoices: "Акт №"
        Customer,       // invoices: "Замовник"
        PaymentNumber,  // payment orders by number
        Payer,          // payment orders by payer
        TaxBlankNumber, // tax invoices by number
        TaxBlankCustomer,
    };

    // The lists the matches are shown in (any may be null: its matches are
    // then shown nowhere); the result reads through `db`.
    DocumentSearch(Server &server, const QSqlDatabase &db, DataView *invoices, DataView *payments,
                   DataView *taxBlanks, QObject *parent = nullptr);
    // Over the document lists QbScore, QbPayment, QbTaxBlank of a view set.
    DocumentSearch(Server &server, ViewSet &views, QObject *parent = nullptr);
    ~DocumentSearch() override;

    // The statement parts of a search: the rows of `table` meeting `where`
    // (with `params`), in `orderBy` order, keyed by `key`.
    struct Query {
        QString table;
        QString key;
        QString where;
        QVariantList params;
        QString orderBy;
    };
    Query query(Target target, const QString &text) const;
    // The table, key and column a target searches.
    static QString tableOf(Target target);
    static QString keyOf(Target target);
    static QString columnOf(Target target);

    // Replaces the result by the matches of `text` (blanks around it
    // removed; an empty text matches every document), then moves the list
    // to the first match as findNext does. False when nothing matched. A
    // database error is thrown as DbError, the result then closed.
    bool find(Target target, const QString &text);
    // Moves the list to the document of the result's current row, then the
    // cursor to the next row, or back to the first after the last. False
    // when the result is closed or empty.
    bool findNext();
    // Moves the list to the document of the result's current row without
    // moving the cursor.
    bool showCurrent();
    void close();
    bool isOpen() const;
    int matchCount() const;
    Target target() const { return m_target; }
    DataView &result() { return *m_result; }

    // The quick search of the invoice list: the first invoice in the list's
    // order whose number (or barcode) begins with `prefix`, letter case
    // counting, becomes current. False when there is none.
    bool locateInvoiceByNumber(const QString &prefix);
    bool locateInvoiceByBarcode(const QString &prefix);

    // Whether the embedded database has the trigram index of a table.
    bool hasTextIndex(const QString &table) const;
    mutable QSet<QString> m_textIndexes; // the tables whose text index was found

signals:
    // The result was opened, replaced or closed.
    void resultChanged(bool open);

private:
    DataView *listOf(const QString &key) const;
    bool locateInvoiceBy(const QString &column, const QString &prefix);
    bool moveLists();

    Server &m_server;
    QSqlDatabase m_db;
    DataView *m_invoices;
    DataView *m_payments;
    DataView *m_taxBlanks;
    std::unique_ptr<DataView> m_result;
    Target m_target = Target::ScoreNum;
};
