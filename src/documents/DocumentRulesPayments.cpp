// The rules of payment orders and their links: an invoice written with each link, deletions in one transaction, a payment made from an invoice.
#include "DocumentRules.h"

#include "DocumentRulesParts.h"
#include "Kopecks.h"
#include "app/AuditLog.h"
#include "base/Messages.h"
#include "app/Rights.h"
#include "data/DataView.h"
#include "data/DbError.h"
#include "data/GroupRights.h"
#include "data/LiveLists.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <optional>


using namespace DocumentRulesDetail;

// ---- payment orders --------------------------------------------------------------------

void DocumentRules::paymentAfterPost(DataView &v)
{
    auditSave(v, AuditLog::payment(), {QStringLiteral("Edited")});
}

// The payment goes with its links, each releasing its invoice, in one
// transaction; the view's own statement then finds the row gone.
void DocumentRules::paymentBeforeDelete(DataView &v)
{
    const QVariant key = v.value(QStringLiteral("ID_Payment"));
    dropPending(m_set.view(QStringLiteral("TbPaymentLnk")));
    settle(m_set.view(QStringLiteral("QbScore")));
    const QSqlDatabase db = m_set.databaseOf(&v);
    const QList<Row> links = readRows(m_set.server(), db,
                                      QStringLiteral("SELECT ID_PaymentLnk, ID_Score FROM PaymentLnk "
                                                     "WHERE ID_Payment = ? ORDER BY ID_Payment, ID_Score, ID_PaymentLnk"),
                                      {key});
    QVariant released;
    {
        Transaction t(m_set.server(), db);
        audit(v, AuditLog::Deleted, AuditLog::payment());
        for (const Row &link : links) {
            if (releaseInvoice(db, field(link, "ID_Score")))
                released = field(link, "ID_Score");
            GroupRights::deleteRows(m_set.server(), db,
                                    {QStringLiteral("PaymentLnk"), QStringLiteral("ID_PaymentLnk"),
                                     field(link, "ID_PaymentLnk")});
        }
        GroupRights::deleteRows(m_set.server(), db, {QStringLiteral("Payment"), QStringLiteral("ID_Payment"), key});
        t.commit();
    }
    if (!released.isNull())
        showInvoice(released);
}

// Saving a link writes the payment into its invoice. Both happen in one
// transaction on the link's connection: it begins here, the invoice is
// written, the link's own statement follows, and the link's after-save rule
// commits. When the link's statement fails, the transaction goes with it and
// the link stays in edit with its input.
void DocumentRules::paymentLnkBeforePost(DataView &v)
{
    v.setStamp();
    if (m_linkSave) // the transaction of a save that never reached its end
        m_linkSave.reset();
    requireFields(v);
    settle(m_set.view(QStringLiteral("QbScore")));
    const QSqlDatabase db = m_set.databaseOf(&v);
    m_linkSave = std::make_unique<Transaction>(m_set.server(), db);
    m_linkInvoice = QVariant();
    try {
        if (v.state() == State::Edit) {
            // The link's own change must find its row.
            QSqlQuery q = execQuery(db, QStringLiteral("UPDATE %1 SET %2 = %2 WHERE %2 = ?").arg(v.table(), v.keyField()),
                                    {v.oldValue(v.keyField())});
            if (q.numRowsAffected() == 0)
                throw DbError(QStringLiteral("The row of %1 was deleted by another user.").arg(v.table()));
        }
        const QVariant idScore = v.value(QStringLiteral("ID_Score"));
        if (updateInvoice(db, idScore))
            m_linkInvoice = idScore;
    } catch (...) {
        m_linkSave.reset();
        throw;
    }
}

void DocumentRules::paymentLnkAfterPost(DataView &v)
{
    std::unique_ptr<Transaction> t = std::move(m_linkSave);
    if (t) {
        try {
            t->commit();
        } catch (const DbError &) {
            rereadLinks(&v); // the link is not stored
            throw;
        }
    } else {
        Transaction own(m_set.server(), m_set.databaseOf(&v));
        if (updateInvoice(m_set.databaseOf(&v), v.value(QStringLiteral("ID_Score"))))
            m_linkInvoice = v.value(QStringLiteral("ID_Score"));
        own.commit();
    }
    showInvoice(m_linkInvoice);
}

// After every re-read of the links the current link writes its payment into
// its invoice again.
void DocumentRules::paymentLnkAfterRefresh(DataView &v)
{
    m_linkSave.reset();
    if (m_quietLinks || v.currentRow() < 0)
        return;
    const QVariant idScore = v.value(QStringLiteral("ID_Score"));
    settle(m_set.view(QStringLiteral("QbScore")));
    bool found = false;
    {
        Transaction t(m_set.server(), m_set.databaseOf(&v));
        found = updateInvoice(m_set.databaseOf(&v), idScore);
        t.commit();
    }
    if (found)
        showInvoice(idScore);
}

// A link goes with the release of its invoice, in one transaction; the
// view's own statement then finds the row gone.
void DocumentRules::paymentLnkBeforeDelete(DataView &v)
{
    const QVariant idScore = v.value(QStringLiteral("ID_Score"));
    settle(m_set.view(QStringLiteral("QbScore")));
    const QSqlDatabase db = m_set.databaseOf(&v);
    bool found = false;
    {
        Transaction t(m_set.server(), db);
        found = releaseInvoice(db, idScore);
        GroupRights::deleteRows(m_set.server(), db, {v.table(), v.keyField(), v.value(v.keyField())});
        t.commit();
    }
    if (found)
        showInvoice(idScore);
}

bool DocumentRules::updateInvoice(const QSqlDatabase &db, const QVariant &idScore)
{
    DataView *payment = view("QbPayment");
    if (isEmpty(idScore) || !payment->isOpen() || payment->currentRow() < 0)
        return false;
    const auto invoice = readRow(m_set.server(), db, QStringLiteral("SELECT Sum_Full, Termin FROM Score WHERE ID_Score = ?"),
                                 {idScore});
    if (!invoice)
        return false;
    const double paid = payment->value(QStringLiteral("Summ")).toDouble();
    const double full = field(*invoice, "Sum_Full").toDouble();
    const QDateTime date = asDateTime(payment->value(QStringLiteral("PaymentDate"))).toDateTime();
    QList<QPair<QString, QVariant>> sets;
    // The paid sum is not accumulated: it is this payment's, up to the
    // invoice's total, which marks the invoice paid.
    const Decimal rest = Decimal::fromDouble(full) - Decimal::fromDouble(paid);
    if (!rest.isZero() && !rest.isNegative()) {
        sets.append({QStringLiteral("Payment_Sum"), paid});
    } else {
        sets.append({QStringLiteral("Payment_Sum"), full});
        sets.append({QStringLiteral("fPay"), true});
    }
    // The works are due the invoice's term in days after the payment.
    sets.append({QStringLiteral("Payment_Date"), date.isValid() ? QVariant(date) : QVariant()});
    sets.append({QStringLiteral("Termin_Date"),
                 date.isValid() ? QVariant(date.addDays(field(*invoice, "Termin").toInt())) : QVariant()});
    return writeInvoice(db, idScore, sets);
}

bool DocumentRules::releaseInvoice(const QSqlDatabase &db, const QVariant &idScore)
{
    // The paid flag stays.
    return writeInvoice(db, idScore,
                        {{QStringLiteral("Payment_Sum"), QVariant()},
                         {QStringLiteral("Payment_Date"), QVariant()},
                         {QStringLiteral("Termin_Date"), QVariant()}});
}

bool DocumentRules::writeInvoice(const QSqlDatabase &db, const QVariant &idScore,
                                 const QList<QPair<QString, QVariant>> &sets)
{
    if (isEmpty(idScore))
        return false;
    const Server &server = m_set.server();
    const QString select = QStringLiteral("SELECT * FROM Score WHERE ID_Score = ?");
    const auto before = readRow(server, db, select, {idScore});
    if (!before)
        return false;
    QStringList assignments;
    QVariantList params;
    for (const auto &set : sets) {
        if (set.second.isNull()) {
            assignments << set.first + QStringLiteral(" = NULL");
        } else {
            assignments << set.first + QStringLiteral(" = ?");
            params << set.second;
        }
    }
    assignments << QStringLiteral("Edited = ?");
    params << DataView::stampAfter(before->value(QStringLiteral("edited"))) << idScore;
    execQuery(db, QStringLiteral("UPDATE Score SET %1 WHERE ID_Score = ?").arg(assignments.join(QStringLiteral(", "))),
              params);
    LiveLists::announce(server, db, QStringLiteral("Score"));
    const auto after = readRow(server, db, select, {idScore});
    if (!after)
        return true;
    bool changed = false;
    for (auto it = after->constBegin(); it != after->constEnd() && !changed; ++it)
        if (it.key() != QLatin1String("flag") && it.key() != QLatin1String("edited"))
            changed = textOf(it.value()) != textOf(before->value(it.key()));
    if (changed)
        if (AuditLog *log = AuditLog::of(m_set))
            log->LogEdit(db, AuditLog::Changed, AuditLog::score(), idScore, scoreNote(*after, m_set.view(QStringLiteral("QbScore"))));
    return true;
}

void DocumentRules::showInvoice(const QVariant &idScore)
{
    DataView *score = m_set.view(QStringLiteral("QbScore"));
    if (!score || !score->isOpen() || isEmpty(idScore))
        return;
    score->refresh();
    score->locate(QStringLiteral("ID_Score"), idScore);
}

void DocumentRules::rereadLinks(DataView *links)
{
    if (!links || !links->isOpen())
        return;
    const bool quiet = m_quietLinks;
    m_quietLinks = true;
    try {
        links->refresh();
    } catch (...) {
        m_quietLinks = quiet;
        throw;
    }
    m_quietLinks = quiet;
}

bool DocumentRules::nCreatePayment(const Rights &rights)
{
    DataView *score = view("QbScore");
    DataView *payment = view("QbPayment");
    DataView *links = view("TbPaymentLnk");
    if (!rights.fEditPayment || !score->isOpen() || score->isEmpty() || score->currentRow() < 0)
        return false;
    const auto value = [score](const char *name) { return score->value(str(name)); };
    if (!Messages::current().message(Messages::Kind::Confirmation,
                                     tr("Ви впевнені, що бажаєте створити платіжне доручення для рахунку номер ")
                                         + value("Score_Num").toString() + QStringLiteral(" ?")))
        return false;
    settle(score);
    settle(payment);
    dropPending(links);

    const QVariant idScore = value("ID_Score");
    const int kind = value("Cust_TypeUser").toInt();
    const Server &server = m_set.server();
    const QSqlDatabase db = m_set.databaseOf(payment);
    bool posted = false;
    try {
        Transaction t(server, db);
        payment->append();
        payment->setValue(QStringLiteral("ID_TypeUser"), value("Cust_TypeUser"));
        payment->setValue(QStringLiteral("ID_Firm"), value("Cust_Firm"));
        payment->setValue(QStringLiteral("ID_People"), value("Cust_People"));
        payment->setValue(QStringLiteral("Firm_Name"), value("Cust_Name"));
        if (kind > 2 && readRow(server, db, QStringLiteral("SELECT ID_Firm FROM Firm WHERE ID_Firm = ?"),
                                {value("Cust_Firm")})) {
            // The invoice's account of the customer firm when it is among
            // the firm's accounts, else the first of them.
            const QList<Row> accounts = readRows(server, db,
                                                 QStringLiteral("SELECT ID_BankScore, ID_Bank, CountNumber FROM BankScore "
                                                                "WHERE ID_Firm = ? ORDER BY ID_Firm, ID_Bank, ID_BankScore"),
                                                 {value("Cust_Firm")});
            if (!accounts.isEmpty()) {
                Row account = accounts.first();
                for (const Row &a : accounts)
                    if (!value("Cust_BankScore").isNull()
                        && textOf(field(a, "ID_BankScore")) == textOf(value("Cust_BankScore"))) {
                        account = a;
                        break;
                    }
                payment->setValue(QStringLiteral("ID_Bank"), field(account, "ID_Bank"));
                payment->setValue(QStringLiteral("ID_BankScore"), field(account, "CountNumber").toString());
            }
        }
        payment->setValue(QStringLiteral("Summ"), value("Sum_Full"));
        payment->setValue(QStringLiteral("Note"), (QStringLiteral("оплата згідно рахунку № ") + value("Score_Num").toString()
                                                   + QStringLiteral(" від ") + score->displayText(QStringLiteral("Score_Date")))
                                                      .left(250));
        payment->post(); // the audit entry of a new payment
        posted = true;
        linkCurrentPayment(idScore);
        t.commit();
    } catch (...) {
        showDatabase(payment, posted);
        throw;
    }
    rereadLinks(links);
    showInvoice(idScore);
    payment->edit();
    return true;
}

bool DocumentRules::linkCurrentPayment(const QVariant &idScore)
{
    DataView *payment = view("QbPayment");
    const QSqlDatabase db = m_set.databaseOf(payment);
    const QDateTime stamp = now();
    execQuery(db, QStringLiteral("INSERT INTO PaymentLnk (ID_Payment, ID_Score, Created, Edited) VALUES (?, ?, ?, ?)"),
              {payment->value(QStringLiteral("ID_Payment")), idScore, stamp, stamp});
    LiveLists::announce(m_set.server(), db, QStringLiteral("PaymentLnk"));
    // The link and its invoice are written on the payment's connection,
    // inside its transaction, as the link's rules would write them.
    return updateInvoice(db, idScore);
}
