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

// ---- the rules and their state ---------------------------------------------------

DocumentRules::DocumentRules(ViewSet &set) : QObject(&set), m_set(set)
{
    setObjectName(QStringLiteral("DocumentRules"));
}

void DocumentRules::attach(ViewSet &set)
{
    if (of(set))
        return;
    auto *rules = new DocumentRules(set);
    rules->attachRules();
}

DocumentRules *DocumentRules::of(const ViewSet &set)
{
    return set.findChild<DocumentRules *>(QStringLiteral("DocumentRules"), Qt::FindDirectChildrenOnly);
}

DataView *DocumentRules::view(const char *name) const
{
    DataView *v = m_set.view(str(name));
    if (!v)
        throw DbError(QStringLiteral("There is no view %1.").arg(str(name)));
    return v;
}

DocumentRules::DocState &DocumentRules::state(const DataView &v)
{
    return m_states[&v];
}

void DocumentRules::takeSnapshot(DataView &v)
{
    DocState &s = state(v);
    s.fields = v.fieldNames();
    s.snapshot.clear();
    for (const QString &f : s.fields)
        s.snapshot << v.value(f);
    s.filled.clear();
}

bool DocumentRules::changedSinceSnapshot(const DataView &v, const QStringList &exempt)
{
    const DocState &s = state(v);
    if (s.fields != v.fieldNames())
        return true;
    for (int i = 0; i < s.fields.size(); ++i) {
        if (exempt.contains(s.fields.at(i), Qt::CaseInsensitive))
            continue;
        // compared as text; the same value is the same text
        const QVariant now = v.value(s.fields.at(i));
        const QVariant &then = s.snapshot.at(i);
        if (!(now.metaType() == then.metaType() && now == then) && textOf(now) != textOf(then))
            return true;
    }
    return false;
}

// A value that the first save of a row puts in by itself. When that save
// fails (two workstations numbering at the same moment), the next save
// computes the value afresh unless the user has typed over it.
void DocumentRules::fill(DataView &v, const QString &name, const QVariant &value)
{
    state(v).filled.append({name, value, v.value(name)});
    v.setValue(name, value);
}

void DocumentRules::restoreFilled(DataView &v)
{
    DocState &s = state(v);
    for (auto it = s.filled.crbegin(); it != s.filled.crend(); ++it)
        if (textOf(v.value(it->field)) == textOf(it->value))
            v.setValue(it->field, it->replaced);
    s.filled.clear();
}

void DocumentRules::audit(DataView &, int action, const QString &kind)
{
    if (AuditLog *log = AuditLog::of(m_set))
        log->LogEdit(action, kind);
}

void DocumentRules::attachRules()
{
    const auto on = [this](const char *name, Moment moment, void (DocumentRules::*rule)(DataView &)) {
        view(name)->addRule(moment, [this, rule](DataView &v) { (this->*rule)(v); });
    };
    const auto stamp = [](const char *field) {
        return [name = str(field)](DataView &v) {
            if (name == QLatin1String("Edited"))
                v.setStamp(name);
            else
                v.setValue(name, now());
        };
    };
    const auto snapshot = [this](DataView &v) { takeSnapshot(v); };
    const auto reread = [](DataView &v) { v.refresh(); };

    // Invoices.
    DataView *score = view("QbScore");
    // A document's save and its audit entry are one transaction; the
    // documents that number themselves do it again after a clash.
    for (const char *name : {"QbScore", "QbPayment", "QbTaxBlank"})
        view(name)->setSaveAsOneTransaction(true);
    score->setRenumberOnClash(true);
    view("QbTaxBlank")->setRenumberOnClash(true);
    on("QbScore", Moment::NewRecord, &DocumentRules::scoreNewRecord);
    score->addRule(Moment::BeforeEdit, snapshot);
    on("QbScore", Moment::BeforePost, &DocumentRules::scoreBeforePost);
    on("QbScore", Moment::AfterPost, &DocumentRules::scoreAfterPost);
    on("QbScore", Moment::BeforeDelete, &DocumentRules::scoreBeforeDelete);

    // Service lines: both views of an invoice's lines that are written.
    on("TbScoreLnk", Moment::NewRecord, &DocumentRules::scoreLnkNewRecord);
    for (const char *name : {"TbScoreLnk", "TsScoreLnk"}) {
        view(name)->addRule(Moment::BeforePost, stamp("Edited"));
        view(name)->addRule(Moment::AfterPost, reread);
    }

    // Land plots.
    DataView *plots = view("TbScoreObj");
    plots->addRule(Moment::NewRecord, [](DataView &v) {
        v.setValue(QStringLiteral("Created"), now());
        v.setValue(QStringLiteral("ID_TypeUser"), 1);
    });
    plots->addRule(Moment::BeforePost, stamp("Edited"));
    plots->addRule(Moment::AfterPost, reread);

    // Payment orders.
    DataView *payment = view("QbPayment");
    payment->addRule(Moment::NewRecord, [](DataView &v) {
        v.setValue(QStringLiteral("Created"), now());
        v.setValue(QStringLiteral("PaymentDate"), today());
        v.setValue(QStringLiteral("ID_TypePayment"), 0);
        v.setValue(QStringLiteral("ID_TypeUser"), 3);
    });
    payment->addRule(Moment::BeforeEdit, snapshot);
    payment->addRule(Moment::BeforePost, [this](DataView &v) {
        v.setStamp();
        state(v).inserting = v.state() == State::Insert;
    });
    on("QbPayment", Moment::AfterPost, &DocumentRules::paymentAfterPost);
    on("QbPayment", Moment::BeforeDelete, &DocumentRules::paymentBeforeDelete);

    // Invoices paid by a payment order. The save of a link whose statement
    // never came (a rule after this one refused it) leaves its transaction
    // behind: whatever the link view does next ends it.
    DataView *paymentLinks = view("TbPaymentLnk");
    for (Moment m : {Moment::NewRecord, Moment::BeforeEdit, Moment::BeforeDelete, Moment::AfterScroll})
        paymentLinks->addRule(m, [this](DataView &) {
            if (m_linkSave)
                m_linkSave.reset();
        });
    paymentLinks->addRule(Moment::NewRecord, stamp("Created"));
    on("TbPaymentLnk", Moment::BeforePost, &DocumentRules::paymentLnkBeforePost);
    on("TbPaymentLnk", Moment::AfterPost, &DocumentRules::paymentLnkAfterPost);
    on("TbPaymentLnk", Moment::AfterRefresh, &DocumentRules::paymentLnkAfterRefresh);
    on("TbPaymentLnk", Moment::BeforeDelete, &DocumentRules::paymentLnkBeforeDelete);

    // Tax invoices.
    on("QbTaxBlank", Moment::NewRecord, &DocumentRules::taxBlankNewRecord);
    view("QbTaxBlank")->addRule(Moment::BeforeEdit, snapshot);
    on("QbTaxBlank", Moment::BeforePost, &DocumentRules::taxBlankBeforePost);
    on("QbTaxBlank", Moment::AfterPost, &DocumentRules::taxBlankAfterPost);
    on("QbTaxBlank", Moment::BeforeDelete, &DocumentRules::taxBlankBeforeDelete);

    // Payments of a tax invoice; a saved link recomputes the total.
    on("TbTaxBlankLnk", Moment::NewRecord, &DocumentRules::taxBlankLnkNewRecord);
    view("TbTaxBlankLnk")->addRule(Moment::BeforePost, stamp("Edited"));
    view("TbTaxBlankLnk")->addRule(Moment::AfterPost, [this](DataView &) { SumTaxBlankLinks(); });
}

// ---- invoices ------------------------------------------------------------------------

void DocumentRules::scoreNewRecord(DataView &v)
{
    state(v).filled.clear();
    const auto last = readRow(m_set.server(), m_set.databaseOf(&v),
                              QStringLiteral("Select * From Score Where ID_Score = (Select Max(ID_Score) From Score)"));
    v.setValue(QStringLiteral("Created"), now());
    v.setValue(QStringLiteral("Score_Date"), today());
    v.setValue(QStringLiteral("Agreement_Date"), today());
    if (last) {
        // The parties, the term and the subdivision of the last invoice; not
        // its customer, numbers, sums or flags.
        for (const char *name : {"Admin_Firm", "Admin_People", "Admin_BankScore", "Reg_Firm", "Reg_BankScore",
                                 "Reg_People", "Reg_Writeing", "Cust_TypeUser", "Termin", "ID_ScoreStamp"}) {
            const QVariant value = field(*last, name);
            if (!isEmpty(value))
                v.setValue(str(name), value);
        }
    } else {
        v.setValue(QStringLiteral("Score_Num"), QStringLiteral("101/1/3"));
        v.setValue(QStringLiteral("Agreement_Num"), QStringLiteral("101/1/3"));
        v.setValue(QStringLiteral("Cust_TypeUser"), 3);
    }
}

void DocumentRules::scoreBeforePost(DataView &v)
{
    v.setStamp();
    DocState &s = state(v);
    s.inserting = v.state() == State::Insert;
    if (!s.inserting)
        return;
    restoreFilled(v);

    // The numbers are read and written under the invoices' counter lock, in
    // the save's transaction: a second workstation saving now waits for this
    // save instead of taking the same numbers.
    const QSqlDatabase db = m_set.databaseOf(&v);
    m_set.server().lockCounter(db, QStringLiteral("Score"));
    const SqlHelpers sql(m_set.server(), db);
    const qint64 lastKey = sql.QueryValue(QStringLiteral("Select Max(ID_Score) From Score")).toLongLong();
    const int stamp = v.value(QStringLiteral("ID_ScoreStamp")).toInt();

    if (v.value(QStringLiteral("Score_Num")).toString().trimmed().isEmpty())
        fill(v, QStringLiteral("Score_Num"), QStringLiteral("101/%1/%2").arg(lastKey + 1).arg(stamp));
    const QString scoreNum = v.value(QStringLiteral("Score_Num")).toString();
    for (const char *name : {"Agreement_Num", "Akt_Num"})
        if (v.value(str(name)).toString().trimmed().isEmpty())
            fill(v, str(name), scoreNum);

    // The entry number runs on across years and subdivisions; one typed by
    // the user stays, even when another invoice has it.
    if (v.value(QStringLiteral("Number")).toInt() == 0)
        fill(v, QStringLiteral("Number"), sql.NextKey(QStringLiteral("Select MAX( Number) From Score")));

    // The barcode: "350", the subdivision in two digits and "17" make the
    // prefix P; the subdivision's barcodes lie strictly between P × 10^9 and
    // (P + 1) × 10^9, and a new invoice takes the greatest of them plus one.
    // All of them have as many digits as the bounds, so the text order of
    // the column is their numeric order.
    const qint64 prefix = (QStringLiteral("350") + QStringLiteral("%1").arg(stamp, 2, 10, QLatin1Char('0'))
                           + QStringLiteral("17"))
                              .toLongLong();
    const qint64 base = prefix * 1000000000LL;
    const QString low = QString::number(base);
    const QString high = QString::number(base + 1000000000LL);
    // Read from the top of the range down by the barcode's index, so that
    // the first barcode of the right length ends the read.
    qint64 barcode = sql.NextKey64(QStringLiteral("Select Barcode From Score "
                                                  "Where Barcode > ? And Barcode < ? And Length(Barcode) = ? "
                                                  "Order By Barcode Desc Limit 1"),
                                   {low, high, int(low.size())});
    if (barcode < base)
        barcode += base;
    fill(v, QStringLiteral("Barcode"), QString::number(barcode));
    // The description names the numbers the save has just given.
    if (v.value(QStringLiteral("ListName")).toString() != listNameOf(v))
        fill(v, QStringLiteral("ListName"), listNameOf(v));
}

void DocumentRules::scoreAfterPost(DataView &v)
{
    state(v).filled.clear();
    auditSave(v, AuditLog::score(), {QStringLiteral("Flag"), QStringLiteral("Edited")});
}

// The invoice goes with its service lines and land plots, wherever their
// views stand, in one transaction: the view's own statement then finds the
// row gone. Payment links that name the invoice stay.
void DocumentRules::scoreBeforeDelete(DataView &v)
{
    const QVariant key = v.value(QStringLiteral("ID_Score"));
    for (const char *name : {"TbScoreLnk", "TsScoreLnk", "TpScoreLnk", "TbScoreObj"})
        dropPending(m_set.view(str(name)));
    const QSqlDatabase db = m_set.databaseOf(&v);
    Transaction t(m_set.server(), db);
    audit(v, AuditLog::Deleted, AuditLog::score());
    GroupRights::deleteRows(m_set.server(), db, {QStringLiteral("ScoreLnk"), QStringLiteral("ID_Score"), key});
    GroupRights::deleteRows(m_set.server(), db, {QStringLiteral("ScoreObj"), QStringLiteral("ID_Score"), key});
    GroupRights::deleteRows(m_set.server(), db, {QStringLiteral("Score"), QStringLiteral("ID_Score"), key});
    t.commit();
}

void DocumentRules::scoreLnkNewRecord(DataView &v)
{
    v.setValue(QStringLiteral("Created"), now());
    v.setValue(QStringLiteral("ID_TypeTax"), 0);
    v.setValue(QStringLiteral("ID_TypePay"), 1);
    v.setValue(QStringLiteral("Kol"), 1.0);
    const QSqlDatabase db = m_set.databaseOf(&v);
    const SqlHelpers sql(m_set.server(), db);
    // The price list of the invoice's last line, in the order of its lines
    // (read from the end of their index, whatever their number); for the
    // first line the newest price list of any line.
    const QList<Row> last = readRows(m_set.server(), db,
                                     QStringLiteral("SELECT ID_PriceList FROM ScoreLnk WHERE ID_Score = ? "
                                                    "ORDER BY ID_Score DESC, ID_Price DESC, ID_ScoreLnk DESC LIMIT 1"),
                                     {v.value(QStringLiteral("ID_Score"))});
    v.setValue(QStringLiteral("ID_PriceList"),
               !last.isEmpty() ? field(last.first(), "ID_PriceList").toInt()
                               : sql.QueryValue(QStringLiteral("Select Max(ID_PriceList) From ScoreLnk")).toInt());
}

QString DocumentRules::PriceCode(const QVariant &idPrice, const QVariant &region, const QVariant &idScoreStamp,
                                 const QString &scoreNum, const QVariant &number, const QVariant &typePay)
{
    const QString c1 = QStringLiteral("%1").arg(idPrice.toLongLong(), 3, 10, QLatin1Char('0'));
    QString c2 = region.isNull() ? QString() : region.toString().trimmed();
    if (c2.isEmpty())
        c2 = QStringLiteral("12");
    else if (c2.size() == 1)
        c2.prepend(u'0');
    const QString c3 = QStringLiteral("%1").arg(idScoreStamp.toLongLong(), 2, 10, QLatin1Char('0'));
    QString c4 = QStringLiteral("%1").arg(number.toLongLong(), 6, 10, QLatin1Char('0'));
    const QStringList parts = scoreNum.split(u'/');
    if (parts.size() >= 2)
        c4 = parts.at(1).trimmed().rightJustified(6, u'0');
    const QString c5 = typePay.toInt() <= 2 ? QStringLiteral("01,\"Ф\"") : QStringLiteral("02,\"Ю\"");
    return c1 + u',' + c2 + u',' + c3 + u',' + c4 + u',' + c5;
}

void DocumentRules::RecalcScore()
{
    DataView *score = view("QbScore");
    DataView *lines = view("TsScoreLnk");
    DataView *grid = view("TbScoreLnk");
    if (!score->isOpen() || score->currentRow() < 0 || score->isNull(QStringLiteral("ID_Score")))
        return;
    if (!lines->isOpen())
        lines->open();
    lines->refresh();
    if (lines->isEmpty())
        return; // the totals keep their values

    const Server &server = m_set.server();
    const QSqlDatabase db = m_set.databaseOf(lines);
    const auto firm = readRow(server, db, QStringLiteral("SELECT ID_Region FROM Firm WHERE ID_Firm = ?"),
                              {score->value(QStringLiteral("Reg_Firm"))});
    const QVariant region = firm ? field(*firm, "ID_Region") : QVariant();
    const QVariant stamp = score->value(QStringLiteral("ID_ScoreStamp"));
    const QString scoreNum = score->value(QStringLiteral("Score_Num")).toString();
    const QVariant number = score->value(QStringLiteral("Number"));

    Decimal taxed;
    Decimal untaxed;
    try {
        Transaction t(server, db);
        // The lines are read again once, after the last (their order does
        // not change here), not after each: the work grows with the lines.
        DataView::DeferredRefresh linesOnce(lines);
        for (int row = 0; row < lines->rowCount(); ++row) {
            lines->moveTo(row);
            lines->edit();
            const QVariant idPrice = lines->value(QStringLiteral("ID_Price"));
            // Among all prices, the first of that code.
            const auto price = readRow(server, db,
                                       QStringLiteral("SELECT Name, Unit, Cena FROM Price WHERE ID_Price = ? "
                                                      "ORDER BY ID_Price, Price_Key"),
                                       {idPrice});
            if (price) {
                lines->setValue(QStringLiteral("Price_Code"),
                                PriceCode(idPrice, region, stamp, scoreNum, number,
                                          lines->value(QStringLiteral("ID_TypePay"))));
                lines->setValue(QStringLiteral("Price_Name"), field(*price, "Name"));
                lines->setValue(QStringLiteral("Price_Unit"), field(*price, "Unit"));
                lines->setValue(QStringLiteral("Price_Cena"), field(*price, "Cena"));
            }
            // The line's own price, else that of the price list (the copy
            // the line holds when the service is gone).
            Decimal unit = Decimal::fromDouble(lines->value(QStringLiteral("Cena")).toDouble());
            if (unit.isZero() || unit.isNegative())
                unit = Decimal::fromDouble(lines->value(QStringLiteral("Price_Cena")).toDouble());
            const Decimal sum = Decimal::fromDouble(lines->value(QStringLiteral("Kol")).toDouble()) * unit;
            lines->setValue(QStringLiteral("Summ"), sum.toDouble());
            if (lines->value(QStringLiteral("ID_TypeTax")).toInt() == 0)
                taxed += sum;
            else
                untaxed += sum;
            lines->post();
        }
        linesOnce.finish();
        // The invoice's totals are stored with its line sums, so that the
        // two never disagree in the database, whatever becomes of the edit.
        const Decimal vat = Decimal::fromKopecks(taxed.percentKopecks(20));
        score->writeCurrent({{QStringLiteral("Summ"), (taxed + untaxed).toDouble()},
                             {QStringLiteral("Sum_PDV"), vat.toDouble()},
                             {QStringLiteral("Sum_Full"), (vat + taxed + untaxed).toDouble()}},
                            db);
        t.commit();
    } catch (...) {
        // None of the lines changed: the views show the database again.
        dropPending(lines);
        try {
            lines->refresh();
            if (grid->isOpen())
                grid->refresh();
        } catch (const DbError &) {
        }
        throw;
    }
    if (grid->isOpen())
        grid->refresh();

    // Only lines of VAT kind 0 bear the 20 % VAT, rounded to whole kopecks
    // with an exact half going to the even kopeck. The invoice stays in edit
    // for its other fields.
    const Decimal vat = Decimal::fromKopecks(taxed.percentKopecks(20));
    score->edit();
    score->setValue(QStringLiteral("Summ"), (taxed + untaxed).toDouble());
    score->setValue(QStringLiteral("Sum_PDV"), vat.toDouble());
    score->setValue(QStringLiteral("Sum_Full"), (vat + taxed + untaxed).toDouble());
}

std::pair<QString, QVariantList> DocumentRules::derivedNamesRead() const
{
    const DataView *score = m_set.view(QStringLiteral("QbScore"));
    const auto value = [score](const char *name) { return score->value(str(name)); };
    const int kind = value("Cust_TypeUser").toInt();
    // a row for each record that is there: 1 the registrar, 2 the customer
    return {QStringLiteral("SELECT 1 AS whose, Name_Who AS name FROM Firm WHERE ID_Firm = ? UNION ALL ")
                + (kind < 3 ? QStringLiteral("SELECT 2, Family FROM People WHERE ID_People = ?")
                            : QStringLiteral("SELECT 2, Name_Who FROM Firm WHERE ID_Firm = ?")),
            {value("Reg_Firm"), kind < 3 ? value("Cust_People") : value("Cust_Firm")}};
}

// The invoice as the payment links list it: its numbers and dates.
QString DocumentRules::listNameOf(const DataView &score)
{
    const auto value = [&score](const char *name) { return score.value(str(name)); };
    return (QStringLiteral("Рахунок № ") + value("Score_Num").toString() + QStringLiteral(" від ")
            + DataView::formatValue(value("Score_Date"), kDateShown) + QStringLiteral(" - угода № ")
            + value("Agreement_Num").toString() + QStringLiteral(" від ")
            + DataView::formatValue(value("Agreement_Date"), kDateShown))
        .left(100);
}

void DocumentRules::ScoreDerivedFields()
{
    DataView *score = view("QbScore");
    if (score->state() == State::Browse)
        score->edit();
    const Server &server = m_set.server();
    const QSqlDatabase db = m_set.databaseOf(score);
    const auto value = [score](const char *name) { return score->value(str(name)); };

    // The registrar's and the customer's names, in one statement: each is
    // taken when its record is there.
    const auto [namesSql, namesParams] = derivedNamesRead();
    for (const Row &name : readRows(server, db, namesSql, namesParams))
        score->setValue(field(name, "whose").toInt() == 1 ? QStringLiteral("Reg_Name") : QStringLiteral("Cust_Name"),
                        field(name, "name").toString().left(250));

    const QVariant paid = asDateTime(value("Payment_Date"));
    if (value("Termin_Date").isNull() && !paid.isNull() && paid.toDateTime().isValid())
        score->setValue(QStringLiteral("Termin_Date"), paid.toDateTime().addDays(value("Termin").toInt()));

    score->setValue(QStringLiteral("ListName"), listNameOf(*score));

    // Neither flag is ever cleared by a rule; only the user clears them.
    if (value("Payment_Sum").toDouble() > 0)
        score->setValue(QStringLiteral("fPay"), true);
    if (!value("Akt_Date").isNull() && !value("Akt_Num").toString().trimmed().isEmpty())
        score->setValue(QStringLiteral("fComplite"), true);
}
