#include "DocumentRules.h"

#include "Kopecks.h"
#include "app/AuditLog.h"
#include "base/Messages.h"
#include "app/Rights.h"
#include "data/DataView.h"
#include "data/DbError.h"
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

namespace {

// After a one-step command failed nothing of it is stored: the view of the
// new document shows the database again (its row cancelled, or re-read when
// it was written before the failure).
void showDatabase(DataView *view, bool posted)
{
    try {
        if (view->state() != DataView::State::Browse)
            view->cancel();
        else if (posted)
            view->refresh();
    } catch (const DbError &) {
    }
}

using Moment = DataView::Moment;
using State = DataView::State;

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

QDateTime now()
{
    return QDateTime::currentDateTime();
}

QDateTime today()
{
    return QDate::currentDate().startOfDay();
}

const QString kDateShown = QStringLiteral("dd.mm.yyyy");

// A row read by a statement: its columns by lower-case name.
using Row = QHash<QString, QVariant>;

QList<Row> readRows(const Server &server, const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QList<Row> rows;
    for (const QSqlRecord &rec : readRecords(db, server.translate(sql), params)) {
        Row row;
        for (int i = 0; i < rec.count(); ++i)
            row.insert(rec.fieldName(i).toLower(), rec.value(i));
        rows << row;
    }
    return rows;
}

std::optional<Row> readRow(const Server &server, const QSqlDatabase &db, const QString &sql,
                           const QVariantList &params = {})
{
    const QList<Row> rows = readRows(server, db, sql, params);
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QVariant field(const Row &row, const char *name)
{
    return row.value(str(name).toLower());
}

bool isEmpty(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// The embedded database hands date-times read by a plain statement over as
// text; the views and the rules work with date-times.
QVariant asDateTime(const QVariant &v)
{
    if (v.isNull() || v.typeId() != QMetaType::QString)
        return v;
    const QString s = v.toString();
    QDateTime dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    return dt.isValid() ? QVariant(dt) : v;
}

// The text by which a field is compared with its snapshot.
QString textOf(const QVariant &v)
{
    return DataView::formatValue(v, QString());
}

// Whichever row a view holds unsaved goes to the database first, as any
// move of the view would do (an appended row nobody typed into is dropped).
void settle(DataView *v)
{
    if (!v || !v->isOpen())
        return;
    if (v->state() == State::Insert && !v->isModified())
        v->cancel();
    else if (v->state() != State::Browse)
        v->post();
}

// Drops what a detail view holds unsaved: its master's deletion takes its rows.
void dropPending(DataView *v)
{
    if (v && v->isOpen() && v->state() != State::Browse)
        v->cancel();
}

// The check that a save makes of the required fields, made ahead of it by
// a rule that must know that nothing but the save's own statement can fail.
void requireFields(const DataView &v)
{
    for (const QString &name : v.fieldNames()) {
        if (v.isCalculated(name) || !v.isRequired(name))
            continue;
        if (isEmpty(v.value(name)))
            throw DbError(QCoreApplication::translate("DataView", "Поле \"%1\" має бути заповнене.").arg(v.label(name)));
    }
}

// The note of an invoice's audit entry from a row read by a statement.
QString scoreNote(const Row &row, const DataView *list)
{
    const QString dateFormat = list ? list->format(QStringLiteral("Score_Date")) : QString();
    const QString custFormat = list ? list->format(QStringLiteral("Cust_Name")) : QString();
    return AuditLog::joinNote({field(row, "Score_Num").toString(),
                               DataView::formatValue(asDateTime(field(row, "Score_Date")), dateFormat),
                               DataView::formatValue(field(row, "Cust_Name"), custFormat)});
}

} // namespace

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
    execQuery(db, QStringLiteral("DELETE FROM ScoreLnk WHERE ID_Score = ?"), {key});
    execQuery(db, QStringLiteral("DELETE FROM ScoreObj WHERE ID_Score = ?"), {key});
    execQuery(db, QStringLiteral("DELETE FROM Score WHERE ID_Score = ?"), {key});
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
            execQuery(db, QStringLiteral("DELETE FROM PaymentLnk WHERE ID_PaymentLnk = ?"),
                      {field(link, "ID_PaymentLnk")});
        }
        execQuery(db, QStringLiteral("DELETE FROM Payment WHERE ID_Payment = ?"), {key});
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
        execQuery(db, QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(v.table(), v.keyField()),
                  {v.value(v.keyField())});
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

// ---- tax invoices -----------------------------------------------------------------------

void DocumentRules::taxBlankNewRecord(DataView &v)
{
    state(v).filled.clear();
    const auto last = readRow(m_set.server(), m_set.databaseOf(&v),
                              QStringLiteral("Select * From TaxBlank Where ID_TaxBlank = (Select Max(ID_TaxBlank) From TaxBlank)"));
    v.setValue(QStringLiteral("Created"), now());
    v.setValue(QStringLiteral("DatePrint"), today());
    v.setValue(QStringLiteral("Original"), false);
    if (last) {
        v.setValue(QStringLiteral("Reg_Firm"), field(*last, "Reg_Firm").toInt());
        v.setValue(QStringLiteral("Reg_People"), field(*last, "Reg_People").toInt());
    } else {
        // The first tax invoice: its executor and drawer from the current invoice.
        v.setValue(QStringLiteral("Number"), QStringLiteral("1"));
        DataView *score = m_set.view(QStringLiteral("QbScore"));
        if (score && score->isOpen() && score->currentRow() >= 0) {
            v.setValue(QStringLiteral("Reg_Firm"), score->value(QStringLiteral("Reg_Firm")));
            v.setValue(QStringLiteral("Reg_People"), score->value(QStringLiteral("Reg_People")));
        }
    }
}

void DocumentRules::taxBlankBeforePost(DataView &v)
{
    v.setStamp();
    DocState &s = state(v);
    s.inserting = v.state() == State::Insert;
    if (!s.inserting)
        return;
    restoreFilled(v);
    if (!v.value(QStringLiteral("Number")).toString().trimmed().isEmpty())
        return;
    // The number after that of the last tax invoice: its first part raised
    // by one (15 gives 16, 15/2 gives 16/2); nothing after an empty one.
    // Read under the tax invoices' counter lock, as the invoice numbers.
    m_set.server().lockCounter(m_set.databaseOf(&v), QStringLiteral("TaxBlank"));
    const auto last = readRow(m_set.server(), m_set.databaseOf(&v),
                              QStringLiteral("Select Number From TaxBlank Where ID_TaxBlank = (Select Max(ID_TaxBlank) From TaxBlank)"));
    const QString previous = last ? field(*last, "Number").toString() : QString();
    const QString next = DaxFunctions::NextNumberPart(previous, QStringLiteral("/"), QString(), 1);
    if (!next.isEmpty())
        fill(v, QStringLiteral("Number"), next);
}

void DocumentRules::taxBlankAfterPost(DataView &v)
{
    state(v).filled.clear();
    auditSave(v, AuditLog::taxBlank(), {QStringLiteral("Edited")});
}

void DocumentRules::auditSave(DataView &v, const QString &kind, const QStringList &exempt)
{
    if (state(v).inserting)
        audit(v, AuditLog::Created, kind);
    else if (changedSinceSnapshot(v, exempt))
        audit(v, AuditLog::Changed, kind);
    takeSnapshot(v);
}

// The tax invoice goes with its links (never with a payment), in one
// transaction; the view's own statement then finds the row gone.
void DocumentRules::taxBlankBeforeDelete(DataView &v)
{
    const QVariant key = v.value(QStringLiteral("ID_TaxBlank"));
    dropPending(m_set.view(QStringLiteral("TbTaxBlankLnk")));
    const QSqlDatabase db = m_set.databaseOf(&v);
    Transaction t(m_set.server(), db);
    audit(v, AuditLog::Deleted, AuditLog::taxBlank());
    execQuery(db, QStringLiteral("DELETE FROM TaxBlankLnk WHERE ID_TaxBlank = ?"), {key});
    execQuery(db, QStringLiteral("DELETE FROM TaxBlank WHERE ID_TaxBlank = ?"), {key});
    t.commit();
}

void DocumentRules::taxBlankLnkNewRecord(DataView &v)
{
    v.setValue(QStringLiteral("Created"), now());
    DataView *tax = m_set.view(QStringLiteral("QbTaxBlank"));
    if (tax && tax->isOpen() && tax->currentRow() >= 0)
        v.setValue(QStringLiteral("DateExecution"), tax->value(QStringLiteral("DatePrint")));
}

void DocumentRules::SumTaxBlankLinks()
{
    DataView *tax = view("QbTaxBlank");
    DataView *links = view("TbTaxBlankLnk");
    if (!tax->isOpen() || tax->currentRow() < 0 || !links->isOpen())
        return;
    const int summ = links->fieldIndex(QStringLiteral("Summ"));
    Decimal total;
    const int count = links->rowCount() - (links->state() == State::Insert ? 1 : 0);
    for (int row = 0; row < count; ++row)
        total += Decimal::fromDouble(links->valueAt(row, summ).toDouble());
    tax->edit();
    tax->setValue(QStringLiteral("Summ"), total.toDouble());
}

bool DocumentRules::nCreateTaxblank(const Rights &rights)
{
    DataView *payment = view("QbPayment");
    DataView *tax = view("QbTaxBlank");
    DataView *links = view("TbTaxBlankLnk");
    if (!rights.fEditTaxBlank || !payment->isOpen() || payment->isEmpty() || payment->currentRow() < 0)
        return false;
    const auto value = [payment](const char *name) { return payment->value(str(name)); };
    if (!Messages::current().message(
            Messages::Kind::Confirmation,
            tr("Ви впевнені, що бажаєте створити податкову накладну для платіжного доручення номер ")
                + value("Number").toString() + QStringLiteral(" ?")))
        return false;
    settle(payment);
    settle(tax);
    dropPending(links);

    const Server &server = m_set.server();
    const QSqlDatabase db = m_set.databaseOf(tax);
    bool posted = false;
    try {
        Transaction t(server, db);
        tax->append();
        tax->setValue(QStringLiteral("Cust_TypeUser"), value("ID_TypeUser"));
        tax->setValue(QStringLiteral("Cust_Firm"), value("ID_Firm"));
        tax->setValue(QStringLiteral("Cust_People"), value("ID_People"));
        tax->setValue(QStringLiteral("Cust_Name"), value("Firm_Name"));
        tax->setValue(QStringLiteral("Summ"), value("Summ"));
        tax->post(); // the number when it is empty; the audit entry
        posted = true;
        // The link is written on the tax invoice's connection, inside its
        // transaction, as the link's rules would write it.
        const QDateTime stamp = now();
        execQuery(db,
                  QStringLiteral("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment, DateExecution, Created, Edited) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {tax->value(QStringLiteral("ID_TaxBlank")), value("ID_Payment"),
                   tax->value(QStringLiteral("DatePrint")), stamp, stamp});
        LiveLists::announce(m_set.server(), db, QStringLiteral("TaxBlankLnk"));
        t.commit();
    } catch (...) {
        showDatabase(tax, posted);
        throw;
    }
    if (links->isOpen())
        links->refresh();
    tax->edit();
    return true;
}
