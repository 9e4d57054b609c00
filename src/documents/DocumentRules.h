#pragma once
// The record rules of the documents: invoices with their service lines and
// land plots, payment orders with the invoices they pay, tax invoices with
// the payments they cover. The rules are attached to the views of DM1 and run
// whichever window or command changes a row: defaults of a new row, the
// snapshot when editing begins, time stamps, numbers and keys before a save,
// audit entries and re-reads after it, audit entries and dependent rows
// before a deletion. The commands below are what the editors and lists call;
// the windows only gather input, ask their questions and show the editors.
//
// Every business operation that writes several rows is one transaction on
// one connection: all of it is stored or none of it, and the error reaches
// the caller. An audit entry inside it has a savepoint of its own, so that an
// entry that cannot be saved is dropped and shown while the operation stands.

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class DataView;
class Transaction;
class ViewSet;
struct Rights;

class DocumentRules : public QObject {
    Q_OBJECT
public:
    // Attaches the rules to the document views of the set; the rules live
    // as long as the set.
    static void attach(ViewSet &set);
    // The rules of a set; null when none are attached.
    static DocumentRules *of(const ViewSet &set);

    // ---- invoices ------------------------------------------------------------
    // Recomputes the service lines of the current invoice (codes, copies of
    // the price, line sums) and its totals with VAT; the lines are saved, the
    // invoice is left in edit mode. Nothing changes for an invoice without
    // lines. Throws DbError; then no line is changed.
    void RecalcScore();
    // The fields the invoice editor derives from others just before it saves:
    // Reg_Name, Cust_Name, Termin_Date, ListName, fPay, fComplite. Puts the
    // invoice into edit mode when it is not being edited.
    void ScoreDerivedFields();
    // The statement by which ScoreDerivedFields reads the names, with its
    // parameters as the invoice stands now: for reading it ahead.
    std::pair<QString, QVariantList> derivedNamesRead() const;
    // "Рахунок № … від … - угода № … від …" of the invoice as it stands.
    static QString listNameOf(const DataView &score);
    // The composed service code of a line: price, region of the registrar,
    // subdivision, invoice number, payer kind.
    static QString PriceCode(const QVariant &idPrice, const QVariant &region, const QVariant &idScoreStamp,
                             const QString &scoreNum, const QVariant &number, const QVariant &typePay);

    // ---- payment orders --------------------------------------------------------
    // "Платіжне доручення" of the invoice list: asks, then makes a payment
    // order for the current invoice with a link to it. True when the payment
    // was made; it is then the current payment, in edit mode for its editor.
    // Throws DbError when it cannot be stored; then nothing of it is stored.
    bool nCreatePayment(const Rights &rights);
    // Links the current payment order (saved) to an invoice as a saved link
    // does: the link row, and the invoice's paid sum capped at its total, its
    // paid flag, payment date and due date. On the payment's connection,
    // inside the caller's transaction. False when the invoice does not
    // exist; throws DbError.
    bool linkCurrentPayment(const QVariant &idScore);

    // ---- tax invoices ------------------------------------------------------------
    // "Податкова накладна" of the payment list: asks, then makes a tax
    // invoice for the current payment with a link to it. True when made; it
    // is then the current tax invoice, in edit mode for its editor.
    bool nCreateTaxblank(const Rights &rights);
    // The total of the current tax invoice: the sum of the amounts of its
    // payments (a link whose payment is missing adds 0). Puts the tax invoice
    // into edit mode; it is saved by its editor.
    void SumTaxBlankLinks();

private:
    explicit DocumentRules(ViewSet &set);

    // What the rules keep about one kind of document between its moments.
    struct AutoValue {
        QString field;
        QVariant value;    // what the save put in
        QVariant replaced; // what the field held before
    };
    struct DocState {
        QStringList fields;
        QVariantList snapshot;    // every field's value when editing began
        bool inserting = false;   // the posting kind of the save under way
        QList<AutoValue> filled;  // numbers a save under way filled in itself
    };

    DataView *view(const char *name) const;
    DocState &state(const DataView &v);
    void takeSnapshot(DataView &v);
    bool changedSinceSnapshot(const DataView &v, const QStringList &exempt);
    // After a save: "created" for a new document, "changed" for a real change
    // (the `exempt` fields do not count); a fresh snapshot.
    void auditSave(DataView &v, const QString &kind, const QStringList &exempt);
    void fill(DataView &v, const QString &field, const QVariant &value);
    void restoreFilled(DataView &v);
    void audit(DataView &v, int action, const QString &kind);

    void attachRules();

    // Invoices.
    void scoreNewRecord(DataView &v);
    void scoreBeforePost(DataView &v);
    void scoreAfterPost(DataView &v);
    void scoreBeforeDelete(DataView &v);
    void scoreLnkNewRecord(DataView &v);

    // Payment orders and their links.
    void paymentAfterPost(DataView &v);
    void paymentBeforeDelete(DataView &v);
    void paymentLnkBeforePost(DataView &v);
    void paymentLnkAfterPost(DataView &v);
    void paymentLnkAfterRefresh(DataView &v);
    void paymentLnkBeforeDelete(DataView &v);
    // Writes the current payment's figures into an invoice; false when the
    // invoice does not exist.
    bool updateInvoice(const QSqlDatabase &db, const QVariant &idScore);
    // Clears the payment figures of an invoice; false when it does not exist.
    bool releaseInvoice(const QSqlDatabase &db, const QVariant &idScore);
    // Writes `sets` (column = value) into an invoice with its Edited stamp,
    // and an audit entry when a field other than Flag and Edited changed.
    bool writeInvoice(const QSqlDatabase &db, const QVariant &idScore, const QList<QPair<QString, QVariant>> &sets);
    // Re-reads the invoice list and makes the invoice current.
    void showInvoice(const QVariant &idScore);
    void rereadLinks(DataView *links);

    // Tax invoices and their links.
    void taxBlankNewRecord(DataView &v);
    void taxBlankBeforePost(DataView &v);
    void taxBlankAfterPost(DataView &v);
    void taxBlankBeforeDelete(DataView &v);
    void taxBlankLnkNewRecord(DataView &v);

    ViewSet &m_set;
    QHash<const DataView *, DocState> m_states;
    // The save of a payment link under way: its transaction runs from before
    // the link's own statement to after it.
    std::unique_ptr<Transaction> m_linkSave;
    QVariant m_linkInvoice;
    bool m_quietLinks = false; // the rules re-read the links themselves
};
