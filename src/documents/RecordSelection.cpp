/*
 * Turns the checked criteria into one parameterised SELECT over invoices or invoice-plot pairs,
 * runs it into the caller's dataset, and supplies the grid's columns and the drop-down texts. In
 * build, each checked criterion passes through Conditions, which adds a condition and its values
 * in the same step, so that the positional "?" marks and the parameters stay in one order. The
 * finished Statement then goes to open, which runs the whole SQL for pairs but passes only the
 * condition and its values for invoices alone. The drop-down texts come from a separate path,
 * distinctTexts, which reads, trims, sorts and thins them on the client.
 */
#include "documents/RecordSelection.h"

#include "data/DataView.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "data/SqliteFunctions.h"
#include "base/DaxFunctions.h"

#include <QCollator>
#include <QCoreApplication>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace RecordSelection {

namespace {

// No table prefix here, because invoices alone are read from Score only; build gives Conditions an
// empty invoice prefix to match.
const QString kInvoiceFields = QStringLiteral(
    "ID_Score, Score_Num, Score_Date, Agreement_Num, Agreement_Date, Cust_Name, Sum_Full, Payment_Sum, "
    "Termin_Date");
// ID_Score stands in both joined tables, so the fields carry their table's alias; S and O must
// agree with the aliases in the From part and the prefixes given to Conditions.
const QString kPairFields = QStringLiteral(
    "S.ID_Score, S.Score_Num, S.Score_Date, S.Agreement_Num, S.Agreement_Date, S.Cust_Name, S.Sum_Full, "
    "S.Payment_Sum, O.ID_Object, O.IKN, O.NameUser, O.Address, O.Area, O.ID_ScoreObj");

// The conditions of the checked criteria, joined by "And", with their values.
class Conditions {
public:
    // The prefixes stand directly before the field names, dot included: "S." and "Cust_Name" make
    // "S.Cust_Name".
    Conditions(QString invoice, QString plot) : m_invoice(std::move(invoice)), m_plot(std::move(plot)) {}

    void contains(bool on, bool ofPlot, const char *field, const QString &text)
    {
        if (!on)
            return;
        m_parts << QStringLiteral("%1%2 LIKE ?").arg(ofPlot ? m_plot : m_invoice, QLatin1String(field));
        // The wildcards travel inside the value, so the statement's text is the same whatever was
        // typed.
        m_params << QVariant(u'%' + SqlHelpers::searchable(text) + u'%');
    }
    // Both days included, whatever the time of day a stored date carries.
    void dates(const DateRange &range, const char *field)
    {
        if (!range.on)
            return;
        // The upper bound is the start of the day after the last one: 1 to 31 March becomes ">= 1
        // March 00:00 And < 1 April 00:00", so a time of 31 March 17:30 is still found.
        m_parts << QStringLiteral("%1%2 >= ? And %1%2 < ?").arg(m_invoice, QLatin1String(field));
        m_params << QVariant(range.from.startOfDay()) << QVariant(range.to.addDays(1).startOfDay());
    }
    // Both bounds are included. An empty upper text reads as 0, so 100 to an empty text asks for
    // values of at least 100 and at most 0, which no row meets.
    void between(bool on, bool ofPlot, const char *field, const QString &from, const QString &to)
    {
        if (!on)
            return;
        // both read before anything is added: a wrong text stops the search
        const double low = DaxFunctions::TxtToFloat(from, 0);
        const double high = DaxFunctions::TxtToFloat(to, 0);
        m_parts << QStringLiteral("%1%2 >= ? And %1%2 <= ?").arg(ofPlot ? m_plot : m_invoice, QLatin1String(field));
        m_params << QVariant(low) << QVariant(high);
    }

    // Empty when no criterion was checked; build then leaves out the word Where and every row is
    // selected.
    QString where() const { return m_parts.join(QLatin1String(" And ")); }
    const QVariantList &params() const { return m_params; }

private:
    QString m_invoice;
    QString m_plot;
    QStringList m_parts;
    QVariantList m_params;
};

// The texts are put in the Ukrainian order here, on both databases, each
// text's sort key made once: a database's sort compares whole texts by the
// collation again and again (on the server that sort took more time than
// reading the list), where comparing keys made once is a plain byte compare.
QStringList distinctTexts(const Server &server, const QSqlDatabase &db, const char *table, const char *field)
{
    // The comparison with '' drops NULLs as well, since comparing NULL with anything is not true.
    const QString sql = QStringLiteral("SELECT DISTINCT %2 FROM %1 WHERE %2 <> ''").arg(QLatin1String(table), QLatin1String(field));
    QStringList texts;
    {
        // The query lives in this inner block only, so it is finished before the sorting begins.
        QSqlQuery q = execQuery(db, server.translate(sql), {});
        while (q.next()) {
            QString t = q.value(0).toString();
            if (!t.isEmpty() && (t.front().isSpace() || t.back().isSpace()))
                t = t.trimmed();
            // A text of blanks alone passes the statement's condition but is empty once trimmed.
            if (!t.isEmpty())
                texts << std::move(t);
        }
    }
    const std::unique_ptr<QCollator> collator(SqliteFunctions::ukrainianCollator());
    std::vector<QCollatorSortKey> keys;
    keys.reserve(size_t(texts.size()));
    for (const QString &t : std::as_const(texts))
        keys.push_back(collator->sortKey(t));
    // The positions are sorted, not the texts or the keys: keys[i] must go on belonging to
    // texts[i] while the comparison looks both up.
    std::vector<qsizetype> order(size_t(texts.size()));
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = qsizetype(i);
    // Texts the collation holds equal (they differ in punctuation only)
    // go in the order of their characters, as the server's collation puts them.
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        const int c = keys[size_t(a)].compare(keys[size_t(b)]);
        return c != 0 ? c < 0 : texts.at(a) < texts.at(b);
    });
    // The keys are of no use after the sort and are let go before the second list is built.
    keys.clear();
    QStringList out;
    out.reserve(texts.size());
    // Equal texts are neighbours now, because ties of the collation were broken by the characters,
    // so looking at the last one taken is enough to find repeats.
    for (qsizetype i : order)
        if (out.isEmpty() || out.back() != texts.at(i)) // names differing only in outer blanks
            out << texts.at(i);
    return out;
}

} // namespace

Statement build(const Criteria &c)
{
    Statement st;
    st.plots = c.byPlots();
    // The same condition reads "S.Sum_Full >= ?" in the join and "Sum_Full >= ?" over Score alone.
    Conditions cond(st.plots ? QStringLiteral("S.") : QString(), QStringLiteral("O."));
    cond.contains(c.customerOn, false, "Cust_Name", c.customer);
    cond.dates(c.scoreDate, "Score_Date");
    cond.dates(c.agreementDate, "Agreement_Date");
    cond.dates(c.aktDate, "Akt_Date");
    cond.dates(c.paymentDate, "Payment_Date");
    cond.dates(c.terminDate, "Termin_Date");
    cond.between(c.sumOn, false, "Sum_Full", c.sumFrom, c.sumTo);
    // Without pairs all four plot criteria are off, as byPlots tests exactly these flags, so no
    // condition can name the alias O where it does not exist.
    if (st.plots) {
        cond.contains(c.iknOn, true, "IKN", c.ikn);
        cond.contains(c.userOn, true, "NameUser", c.user);
        cond.contains(c.addressOn, true, "Address", c.address);
        cond.between(c.areaOn, true, "Area", c.areaFrom, c.areaTo);
    }
    st.where = cond.where();
    st.params = cond.params();
    const QString where = st.where.isEmpty() ? QString() : QStringLiteral("\r\nWhere ") + st.where;
    if (st.plots) {
        // An invoice comes once for each of its plots, so its own key would repeat; the plot
        // line's key does not. The inner join leaves out invoices without plots.
        st.keyField = QStringLiteral("ID_ScoreObj");
        st.sql = QStringLiteral("Select %1\r\nFrom ScoreObj O\r\nJoin Score S On S.ID_Score = O.ID_Score%2\r\n"
                                "Order By S.ID_Score, O.ID_ScoreObj")
                     .arg(kPairFields, where);
    } else {
        st.keyField = QStringLiteral("ID_Score");
        st.sql = QStringLiteral("Select %1\r\nFrom Score%2\r\nOrder By ID_Score").arg(kInvoiceFields, where);
    }
    return st;
}

void open(DataView &select, const Statement &st)
{
    select.close();
    select.setReadOnly(true);
    // Only pairs run st.sql; invoices alone use where and params, so a change to the condition
    // must keep both forms in step.
    if (st.plots)
        select.setQuery(st.sql, st.params, st.keyField);
    else
        select.setTable(QStringLiteral("Score"), st.keyField, st.keyField, st.where, st.params);
    // the grid's formats, whatever the statement
    for (const char *date : {"Score_Date", "Agreement_Date", "Termin_Date"})
        select.defineField(QLatin1String(date), QString(), QStringLiteral("dd.mm.yyyy"));
    select.defineField(QStringLiteral("Sum_Full"), QString(), QStringLiteral("0.00"));
    select.defineField(QStringLiteral("Payment_Sum"), QString(), QStringLiteral("0.00"));
    // Whatever is thrown, not a DbError alone, the dataset is closed before the exception goes on
    // to the caller.
    try {
        select.open();
    } catch (...) {
        select.close();
        throw;
    }
}

QList<Column> columns(bool plots)
{
    QList<Column> out = {
        {QCoreApplication::translate("RecordSelection", "Рахунок №"), QStringLiteral("Score_Num"), 65},
        {QCoreApplication::translate("RecordSelection", "Дата"), QStringLiteral("Score_Date"), 90},
        {QCoreApplication::translate("RecordSelection", "Догорір №"), QStringLiteral("Agreement_Num"), 65},
        {QCoreApplication::translate("RecordSelection", "Дата"), QStringLiteral("Agreement_Date"), 90},
    };
    // The fields named must be among those build selects: Termin_Date is read for invoices only,
    // the plot fields for pairs only.
    if (plots)
        out << Column{QCoreApplication::translate("RecordSelection", "Кадастровий номер"), QStringLiteral("IKN"), 90}
            << Column{QCoreApplication::translate("RecordSelection", "Суб'єкт права"), QStringLiteral("NameUser"), 200}
            << Column{QCoreApplication::translate("RecordSelection", "Адреса земельної ділянки"), QStringLiteral("Address"), 200}
            << Column{QCoreApplication::translate("RecordSelection", "Площа"), QStringLiteral("Area"), 70};
    else
        out << Column{QCoreApplication::translate("RecordSelection", "Термін здачі робіт"), QStringLiteral("Termin_Date"), 90}
            << Column{QCoreApplication::translate("RecordSelection", "Замовник"), QStringLiteral("Cust_Name"), 200}
            << Column{QCoreApplication::translate("RecordSelection", "Сума"), QStringLiteral("Sum_Full"), 65};
    return out;
}

QString foundText(int rows)
{
    return QCoreApplication::translate("RecordSelection", "Знайдено записів: ") + QString::number(rows);
}

QStringList customers(const Server &server, const QSqlDatabase &db)
{
    return distinctTexts(server, db, "Score", "Cust_Name");
}

QStringList landUsers(const Server &server, const QSqlDatabase &db)
{
    return distinctTexts(server, db, "ScoreObj", "NameUser");
}

QStringList addresses(const Server &server, const QSqlDatabase &db)
{
    return distinctTexts(server, db, "ScoreObj", "Address");
}

} // namespace RecordSelection
