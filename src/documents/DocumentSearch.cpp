#include "documents/DocumentSearch.h"

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"

#include <QSqlQuery>

namespace {

// Trigrams find fragments of three characters or more; a shorter one is
// looked for in every row.
constexpr int kTrigram = 3;
// Candidates of the quick search read at a time, in the list's order.
constexpr int kCandidates = 50;

QString str(const char *text)
{
    return QString::fromLatin1(text);
}

int characters(const QString &text)
{
    return int(text.toUcs4().size());
}

} // namespace

DocumentSearch::DocumentSearch(Server &server, const QSqlDatabase &db, DataView *invoices, DataView *payments,
                               DataView *taxBlanks, QObject *parent)
    : QObject(parent), m_server(server), m_db(db), m_invoices(invoices), m_payments(payments),
      m_taxBlanks(taxBlanks), m_result(std::make_unique<DataView>(server, db))
{
    m_result->setName(QStringLiteral("QrSeek"));
    m_result->setReadOnly(true);
    // Dates and sums of the invoices found, as the invoice list shows them.
    for (const char *date : {"Score_Date", "Agreement_Date"})
        m_result->defineField(str(date), QString(), QStringLiteral("dd.mm.yyyy"));
    for (const char *sum : {"Sum_Full", "Payment_Sum"})
        m_result->defineField(str(sum), QString(), QStringLiteral("0.00"));
}

DocumentSearch::DocumentSearch(Server &server, ViewSet &views, QObject *parent)
    : DocumentSearch(server, views.databaseOf(views.view(QStringLiteral("QbScore"))),
                     views.view(QStringLiteral("QbScore")), views.view(QStringLiteral("QbPayment")),
                     views.view(QStringLiteral("QbTaxBlank")), parent)
{
}

DocumentSearch::~DocumentSearch() = default;

QString DocumentSearch::tableOf(Target target)
{
    switch (target) {
    case Target::PaymentNumber:
    case Target::Payer: return str("Payment");
    case Target::TaxBlankNumber:
    case Target::TaxBlankCustomer: return str("TaxBlank");
    default: return str("Score");
    }
}

QString DocumentSearch::keyOf(Target target)
{
    return str("ID_") + tableOf(target);
}

QString DocumentSearch::columnOf(Target target)
{
    switch (target) {
    case Target::ScoreNum: return str("Score_Num");
    case Target::AgreementNum: return str("Agreement_Num");
    case Target::AktNum: return str("Akt_Num");
    case Target::Customer: return str("Cust_Name");
    case Target::PaymentNumber: return str("Number");
    case Target::Payer: return str("Firm_Name");
    case Target::TaxBlankNumber: return str("Number");
    case Target::TaxBlankCustomer: return str("Cust_Name");
    }
    return QString();
}

bool DocumentSearch::hasTextIndex(const QString &table) const
{
    if (m_server.kind() != Server::Kind::Sqlite)
        return false;
    // Once made, a text index stays: it is looked for until it is found.
    if (m_textIndexes.contains(table))
        return true;
    QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?"),
                            {table + str("Text")});
    if (!q.next())
        return false;
    m_textIndexes.insert(table);
    return true;
}

DocumentSearch::Query DocumentSearch::query(Target target, const QString &text) const
{
    Query q;
    q.table = tableOf(target);
    q.key = keyOf(target);
    const QString column = columnOf(target);
    // Numbers in the order of numbers, names in the order of their search.
    switch (target) {
    case Target::ScoreNum:
    case Target::AgreementNum:
    case Target::AktNum: q.orderBy = column; break;
    default: q.orderBy = q.key; break;
    }
    const QString fragment = SqlHelpers::searchable(text).trimmed();
    if (fragment.isEmpty())
        return q; // every document
    if (m_server.kind() == Server::Kind::Sqlite && characters(fragment) >= kTrigram && hasTextIndex(q.table)) {
        // One phrase of the trigram index, in the column searched: the text
        // quoted, its own quotes doubled, so that nothing in it is syntax.
        const QString index = q.table + str("Text");
        q.where = QStringLiteral("%1 IN (SELECT rowid FROM %2 WHERE %2 MATCH ?)").arg(q.key, index);
        q.params << QStringLiteral("{%1} : \"%2\"").arg(column, QString(fragment).replace(u'"', QStringLiteral("\"\"")));
        return q;
    }
    // The shared server's ILIKE reads its trigram index; the embedded
    // database's LIKE ignores letter case for Cyrillic too.
    q.where = column + (m_server.kind() == Server::Kind::Postgres ? str(" ILIKE ?") : str(" LIKE ?"))
        + SqlHelpers::LikeEscape;
    q.params << u'%' + SqlHelpers::escapeLike(fragment) + u'%';
    return q;
}

bool DocumentSearch::find(Target target, const QString &text)
{
    close();
    m_target = target;
    const Query q = query(target, text);
    try {
        m_result->setTable(q.table, q.key, q.orderBy, q.where, q.params);
        m_result->setAllKeysAtOpen(true);
        m_result->setStructureKept(true);
        m_result->open();
    } catch (const DbError &) {
        m_result->close();
        emit resultChanged(false);
        throw;
    }
    emit resultChanged(true);
    return findNext();
}

void DocumentSearch::close()
{
    if (!m_result->isOpen())
        return;
    m_result->close();
    emit resultChanged(false);
}

bool DocumentSearch::isOpen() const
{
    return m_result->isOpen();
}

int DocumentSearch::matchCount() const
{
    return m_result->isOpen() ? m_result->rowCount() : 0;
}

DataView *DocumentSearch::listOf(const QString &key) const
{
    if (key == QLatin1String("ID_Score"))
        return m_invoices;
    if (key == QLatin1String("ID_Payment"))
        return m_payments;
    if (key == QLatin1String("ID_TaxBlank"))
        return m_taxBlanks;
    return nullptr;
}

bool DocumentSearch::moveLists()
{
    // Each list whose key the result rows carry goes to that document.
    for (const char *key : {"ID_Score", "ID_Payment", "ID_TaxBlank"}) {
        const QString field = str(key);
        DataView *list = listOf(field);
        if (list && list->isOpen() && m_result->hasField(field) && !m_result->isNull(field))
            list->locate(list->keyField(), m_result->value(field));
    }
    return true;
}

bool DocumentSearch::showCurrent()
{
    if (!isOpen() || m_result->isEmpty())
        return false;
    return moveLists();
}

bool DocumentSearch::findNext()
{
    if (!isOpen() || m_result->isEmpty())
        return false;
    moveLists();
    if (m_result->currentRow() >= m_result->rowCount() - 1)
        m_result->first();
    else
        m_result->next();
    return true;
}

bool DocumentSearch::locateInvoiceBy(const QString &column, const QString &typed)
{
    const QString prefix = SqlHelpers::searchable(typed);
    if (!m_invoices || !m_invoices->isOpen() || prefix.isEmpty())
        return false;
    // Texts beginning with the prefix lie between it and the prefix followed
    // by the last character there is, in the order of characters, which
    // their indexes keep.
    const QString ordered = m_server.kind() == Server::Kind::Postgres ? column + str(" COLLATE \"C\"") : column;
    const QString last = QString::fromUcs4(U"\U0010FFFF", 1);
    const QString sql = QStringLiteral("SELECT %1 FROM Score WHERE %2 >= ? AND %2 < ? ORDER BY %3 LIMIT %4 OFFSET ?")
                            .arg(m_invoices->keyField(), ordered, m_invoices->orderSql())
                            .arg(kCandidates);
    // A list narrowed by a selection may not hold the first candidates.
    for (int offset = 0;; offset += kCandidates) {
        QSqlQuery q = execQuery(m_db, sql, {prefix, prefix + last, offset});
        int read = 0;
        while (q.next()) {
            ++read;
            if (m_invoices->locate(m_invoices->keyField(), q.value(0)))
                return true;
        }
        if (read < kCandidates)
            return false;
    }
}

bool DocumentSearch::locateInvoiceByNumber(const QString &prefix)
{
    return locateInvoiceBy(str("Score_Num"), prefix);
}

bool DocumentSearch::locateInvoiceByBarcode(const QString &prefix)
{
    return locateInvoiceBy(str("Barcode"), prefix);
}
