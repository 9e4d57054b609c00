/*
 * Carries out the editing of one invoice with its service lines and land plots, and the choice and
 * search of plots in the cadastral list. ScoreEditing works on datasets taken from a shared
 * ViewSet: setters put the invoice into editing when a value really changes, and SaveScore stores
 * customer and invoice in one transaction. A line or plot is begun first, then filled and checked,
 * then posted by its save method; deleting a line or converting the tax also recalculates the
 * invoice. Lookups mostly read over the engine connection, while the save runs on the OLE DB link.
 * PlotSearch keeps its matches in a dataset of its own and moves the row of the list it was given.
 */
#include "documents/ScoreEditing.h"

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/Server.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "documents/Customer.h"
#include "documents/DocumentRules.h"
#include "documents/Kopecks.h"
#include "documents/TextLookups.h"
#include "documents/InvoiceColours.h"
#include "base/DaxFunctions.h"

#include <QCoreApplication>

using TextLookups::readRow;
using TextLookups::readRows;

namespace {

using State = DataView::State;

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

// A null or a text of blanks alone is blank; the number 0 is not, so keys that use 0 for "none"
// need a test of their own, as in partiesSet.
bool isBlank(const QVariant &v)
{
    return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

// Values are compared as texts, so 5 as an int equals 5 as a long long or "5". A null equals only
// another null, not an empty text.
bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}

// The views the customer is stored through read and write on another
// connection for the time of a save, and go back to their own at the end;
// after a save that was undone they read their rows afresh.
class WritingThrough {
public:
    // A view that is not there, or already works on that connection, is left out and so is not
    // touched by restore either.
    WritingThrough(const ViewSet &views, const QSqlDatabase &db, std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            if (DataView *v = views.view(str(name)); v && v->connection().connectionName() != db.connectionName()) {
                // The view's own connection is noted before it is replaced; afterwards it could
                // not be asked for.
                m_views << qMakePair(v, v->connection());
                v->setConnection(db);
            }
    }
    // Covers the ways out that do not call restore, such as the early return of SaveScore; after
    // an explicit restore the list is empty and nothing happens here.
    ~WritingThrough() { restore(false); }
    void restore(bool reread)
    {
        for (const auto &[view, own] : std::as_const(m_views)) {
            // The own connection comes back before the refresh, so that the rows are read over it
            // and not over the one of the save.
            view->setConnection(own);
            if (reread && view->isOpen() && view->state() == State::Browse) {
                try {
                    // One view's failed read must not keep the others from getting their
                    // connections back, nor replace the error that is on its way to the caller.
                    view->refresh();
                } catch (const DbError &) {
                    // shown again when the view is next read
                }
            }
        }
        m_views.clear();
    }

private:
    QList<QPair<DataView *, QSqlDatabase>> m_views;
};

// Throws instead of returning null, so the dataset pointers set in the constructor need no null
// checks later.
DataView *need(const ViewSet &views, const char *name)
{
    DataView *v = views.view(str(name));
    if (!v)
        throw DbError(QStringLiteral("There is no view %1.").arg(str(name)));
    return v;
}

void openIfClosed(DataView *v)
{
    if (!v->isOpen())
        v->open();
}

double money(const Decimal &d)
{
    return d.toDouble();
}

} // namespace

// A clash with a unique key passes on the error's own message; every other failure gets the
// general text.
QString ScoreTexts::databaseError(const DbError &error)
{
    if (error.isUniqueClash())
        return error.message();
    return QCoreApplication::translate("ScoreTexts", "Сервер бази даних не виконав операцію, нічого з неї не записано. "
                          "Введені дані залишилися у вікні; спробуйте ще раз або зверніться до адміністратора.");
}

// The view set is held by reference and must outlive this object. Construction fails with DbError
// when one of the five views is absent.
ScoreEditing::ScoreEditing(ViewSet &views)
    : m_views(views),
      m_score(need(views, "QbScore")),
      m_lines(need(views, "TbScoreLnk")),
      m_allLines(need(views, "TsScoreLnk")),
      m_prices(need(views, "TsPrice")),
      m_plots(need(views, "TbScoreObj"))
{
}

ScoreEditing::~ScoreEditing() = default;

// Looked up at each call and not in the constructor, so the rules may be attached after this
// object is made.
DocumentRules &ScoreEditing::rules() const
{
    DocumentRules *r = DocumentRules::of(m_views);
    if (!r)
        throw DbError(QStringLiteral("The document rules are not attached."));
    return *r;
}

QSqlDatabase ScoreEditing::engine() const
{
    return m_views.database(ViewSet::Link::Engine);
}

QSqlDatabase ScoreEditing::oleDb() const
{
    return m_views.database(ViewSet::Link::OleDb);
}

// ---- the invoice ----------------------------------------------------------------------

void ScoreEditing::edit()
{
    // Does nothing when the invoice is already being edited or inserted, or when there is no row,
    // so it can be called before any change.
    if (m_score->state() == State::Browse && m_score->currentRow() >= 0)
        m_score->edit();
}

// A null when no invoice is current; number conversions of it then give 0, which the callers read
// as "not chosen".
QVariant ScoreEditing::value(const QString &field) const
{
    return m_score->isOpen() && m_score->currentRow() >= 0 ? m_score->value(field) : QVariant();
}

void ScoreEditing::set(const QString &field, const QVariant &value)
{
    // Choosing the same value again must not put an unchanged invoice into editing.
    if (sameValue(m_score->value(field), value))
        return;
    edit();
    m_score->setValue(field, value);
}

int ScoreEditing::customerKind() const
{
    return value(QStringLiteral("Cust_TypeUser")).toInt();
}

int ScoreEditing::NextNumber() const
{
    // Starts from the highest Number in the whole of Score, with no condition on firm or year.
    return SqlHelpers(m_views.server(), oleDb()).NextKey(QStringLiteral("Select MAX( Number) From Score"));
}

// A firm without an employment or an account leaves that part null; so does a blank firm, without
// asking the database.
ScoreEditing::FirmParties ScoreEditing::firstOfFirm(const QVariant &firm) const
{
    FirmParties out;
    if (isBlank(firm))
        return out;
    // The first employment and account in the order of the firm's lists.
    if (const auto w = readRow(m_views.server(), engine(),
                               QStringLiteral("SELECT ID_People FROM Working WHERE ID_Firm = ? "
                                              "ORDER BY ID_Firm, DateIn, ID_Working LIMIT 1"),
                               {firm}))
        out.people = w->value(QStringLiteral("id_people"));
    if (const auto a = readRow(m_views.server(), engine(),
                               QStringLiteral("SELECT ID_BankScore FROM BankScore WHERE ID_Firm = ? "
                                              "ORDER BY ID_Firm, ID_Bank, ID_BankScore LIMIT 1"),
                               {firm}))
        out.account = a->value(QStringLiteral("id_bankscore"));
    return out;
}

void ScoreEditing::chooseAdministrator(const QVariant &firm)
{
    // The lookup runs before any field is set, so a failing query leaves the invoice's
    // administrator unchanged. Nulls are set too, which clears the person and account of the firm
    // chosen before.
    const FirmParties p = firstOfFirm(firm);
    set(QStringLiteral("Admin_Firm"), firm);
    set(QStringLiteral("Admin_People"), p.people);
    set(QStringLiteral("Admin_BankScore"), p.account);
}

void ScoreEditing::chooseRegistrar(const QVariant &firm)
{
    const FirmParties p = firstOfFirm(firm);
    set(QStringLiteral("Reg_Firm"), firm);
    set(QStringLiteral("Reg_People"), p.people);
    set(QStringLiteral("Reg_BankScore"), p.account);
    // Name_Who is cut to 250 characters. When no such firm is found, Reg_Name keeps its former
    // text.
    if (const auto f = readRow(m_views.server(), engine(), QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"),
                               {firm}))
        set(QStringLiteral("Reg_Name"), f->value(QStringLiteral("name_who")).toString().left(250));
}

bool ScoreEditing::partiesSet() const
{
    // A null converts to 0, so a party never chosen and one stored as 0 both count as missing.
    const auto zero = [this](const char *field) { return value(str(field)).toLongLong() == 0; };
    if (zero("Admin_Firm") || zero("Reg_Firm") || isBlank(value(QStringLiteral("ID_ScoreStamp"))))
        return false;
    // The customer's kind decides which key is needed: a firm's key for firms, a person's key for
    // everyone else. The other key is not looked at.
    return Customer::isFirm(customerKind()) ? !zero("Cust_Firm") : !zero("Cust_People");
}

// Returns false when a party is missing: the customer is stored by then, while the invoice stays
// unposted in the editor. A failure is thrown on after the views have their own connections again.
bool ScoreEditing::SaveScore(Customer &customer, const CustomerForm &form, bool printed)
{
    // A filter left on the people or firm list would hide the records the
    // customer is looked up among.
    for (const char *name : {"QbPeople", "QbFirm"}) {
        DataView *v = m_views.view(str(name));
        // A list that is itself being edited or inserted into keeps its filter.
        if (v && v->isOpen() && !v->filter().isEmpty() && v->state() == State::Browse)
            v->clearFilter();
    }
    edit();
    // Must be read before the post, which ends the insert state; it decides below how the list of
    // invoices is brought up to date.
    const bool isNew = m_score->state() == State::Insert;
    // The customer's records and the invoice are stored in one transaction
    // on the invoice's connection. Records stored before a failed check of
    // the parties stay stored; a failure of the server takes them back with
    // the invoice, and the editor keeps what was typed.
    const QSqlDatabase db = oleDb();
    // Begun before the views are moved to this connection, so that all they write belongs to the
    // transaction.
    Transaction save(m_views.server(), db);
    WritingThrough through(m_views, db, {"QbPeople", "QbFirm", "TbWorking", "TbBankScore"});
    try {
        // What storing the customer and the derived fields will read, in
        // one round trip on the shared server.
        auto reads = customer.readsAhead(form);
        const auto names = rules().derivedNamesRead();
        reads.append({m_views.server().translate(names.first), names.second});
        sendReadsAhead(db, reads);
        // Storing comes first because a new person, firm or account gets its key only there; the
        // invoice takes the keys over before partiesSet examines them.
        const Customer::Keys keys = customer.StoreCustomer(form);
        set(QStringLiteral("Cust_People"), keys.people);
        set(QStringLiteral("Cust_Firm"), keys.firm);
        set(QStringLiteral("Cust_BankScore"), keys.account);
        const QString flag = value(QStringLiteral("Flag")).toString();
        // A flag that already counts as a printed mark is left as it is, not overwritten by the
        // standard one. Saving without printing clears any flag.
        if (printed && !InvoiceColours::isPrintedMark(flag))
            set(QStringLiteral("Flag"), InvoiceColours::printedMark());
        else if (!printed && !flag.isEmpty())
            set(QStringLiteral("Flag"), QVariant());
        if (!partiesSet()) {
            // The commit keeps the customer's records; without it they would be lost although the
            // invoice already holds their keys.
            save.commit();
            return false;
        }
        // The derived fields are filled before the post so that they are stored in the same write
        // as the rest of the invoice.
        rules().ScoreDerivedFields();
        m_score->post();
        save.commit();
    } catch (...) {
        // The rollback precedes the restore, because the views read again there and must not see
        // rows that are about to be taken back.
        if (save.isOpen())
            save.rollback();
        through.restore(true);
        throw;
    }
    // After a good save the views hold what was stored, so they only change connection and are not
    // read again.
    through.restore(false);
    // The list of all invoices reads the saved one again when it next shows
    // it. A new invoice has it opened afresh, which reads its first keys now
    // and the rest when they are asked for, instead of every key of ten
    // years at each save. Whoever uses the view positions it.
    if (DataView *all = m_views.view(QStringLiteral("TsScore"));
        all && all->isOpen() && (isNew || !all->rereadRow(value(QStringLiteral("ID_Score"))))) {
        // Reached for a new invoice, or when the saved row could not be read again by its key.
        all->close();
        all->open();
    }
    return true;
}

// ---- service lines --------------------------------------------------------------------

bool ScoreEditing::hasLines() const
{
    return m_lines->isOpen() && !m_lines->isEmpty();
}

void ScoreEditing::beginLine()
{
    // The invoice itself goes into editing first, since a new line changes it too.
    edit();
    openIfClosed(m_lines);
    const bool had = !m_lines->isEmpty() && m_lines->currentRow() >= 0;
    // Read before the append, which makes the new, empty line the current one.
    const QVariant pay = had ? m_lines->value(QStringLiteral("ID_TypePay")) : QVariant();
    const QVariant tax = had ? m_lines->value(QStringLiteral("ID_TypeTax")) : QVariant();
    m_lines->append();
    // The defaults come from the first source there is: the current line's payer and tax types,
    // else the current plot's ID_TypeUser, else the customer's kind. In the last two cases the tax
    // type is not set here.
    if (had) {
        m_lines->setValue(QStringLiteral("ID_TypePay"), pay);
        m_lines->setValue(QStringLiteral("ID_TypeTax"), tax);
    } else if (hasPlots() && m_plots->currentRow() >= 0) {
        m_lines->setValue(QStringLiteral("ID_TypePay"), m_plots->value(QStringLiteral("ID_TypeUser")));
    } else {
        // The same codes as in DefaultPlot: 3 for a firm, 1 for any other customer.
        m_lines->setValue(QStringLiteral("ID_TypePay"), Customer::isFirm(customerKind()) ? 3 : 1);
    }
}

// For example, true and false give "(ID_TypeTax = 0) And (ID_TypePay = 3)".
QString ScoreEditing::priceFilter(bool firstTaxOption, bool firstPayOption)
{
    return QStringLiteral("(ID_TypeTax = %1) And (ID_TypePay = %2)")
        .arg(firstTaxOption ? 0 : 1)
        .arg(firstPayOption ? 1 : 3);
}

// The filter stays on the price list afterwards and is what checkLine measures a line against, so
// it must be set again when either option changes.
void ScoreEditing::FilterPrices(bool firstTaxOption, bool firstPayOption)
{
    openIfClosed(m_prices);
    m_prices->setFilter(priceFilter(firstTaxOption, firstPayOption));
}

// Needs a line in editing with its ID_Price set. The price is read from the table and not from
// TsPrice, so the filter there has no influence.
void ScoreEditing::TakePrice()
{
    const QVariant idPrice = m_lines->value(QStringLiteral("ID_Price"));
    // Among all prices, the first of that code, as the recalculation takes it.
    if (const auto price = readRow(m_views.server(), engine(),
                                   QStringLiteral("SELECT Cena FROM Price WHERE ID_Price = ? "
                                                  "ORDER BY ID_Price, Price_Key LIMIT 1"),
                                   {idPrice}))
        m_lines->setValue(QStringLiteral("Price_Cena"), price->value(QStringLiteral("cena")));
    const double listPrice = m_lines->value(QStringLiteral("Price_Cena")).toDouble();
    // A list price of 0 leaves the line's own price alone, so a price typed by hand survives.
    if (listPrice > 0)
        m_lines->setValue(QStringLiteral("Cena"), listPrice);
    // The product is formed in Decimal and becomes a double only for storing: a quantity of 2 at
    // 150.5 gives 301.
    const Decimal sum = Decimal::fromDouble(m_lines->value(QStringLiteral("Kol")).toDouble())
                        * Decimal::fromDouble(m_lines->value(QStringLiteral("Cena")).toDouble());
    m_lines->setValue(QStringLiteral("Summ"), money(sum));
}

namespace {

// A typed number; `def` for a text without digits; nothing for a text that
// is no number.
std::optional<double> typedNumber(const QString &text)
{
    try {
        return DaxFunctions::TxtToFloat(text, 0);
    } catch (const DaxFunctions::ConversionError &) {
        return std::nullopt;
    }
}

} // namespace

// Follows the typing: only Summ is set, from the text and the stored price, while Kol itself is
// not written here. A text that is no number leaves the sum as it was.
void ScoreEditing::quantityTyped(const QString &text)
{
    if (const auto kol = typedNumber(text))
        m_lines->setValue(QStringLiteral("Summ"),
                          money(Decimal::fromDouble(*kol)
                                * Decimal::fromDouble(m_lines->value(QStringLiteral("Cena")).toDouble())));
}

// The counterpart of quantityTyped: the quantity comes from the line, the price from the text, and
// Cena is not written here.
void ScoreEditing::priceTyped(const QString &text)
{
    if (const auto cena = typedNumber(text))
        m_lines->setValue(QStringLiteral("Summ"),
                          money(Decimal::fromDouble(m_lines->value(QStringLiteral("Kol")).toDouble())
                                * Decimal::fromDouble(*cena)));
}

ScoreEditing::LineCheck ScoreEditing::checkLine() const
{
    const QVariant idPrice = m_lines->value(QStringLiteral("ID_Price"));
    // Code 0 (none picked) is in no list: the mismatch comes first.
    openIfClosed(m_prices);
    // Looks within the current filter of the price list, so a code that exists only for another
    // tax or payer type is a mismatch. The search also moves the price list's row.
    if (!m_prices->locate(QStringLiteral("ID_Price"), idPrice.isNull() ? QVariant(0) : idPrice))
        return LineCheck::Mismatch;
    // Reached only when the code was found; a quantity of 0 counts as missing just like code 0.
    if (idPrice.toLongLong() == 0 || m_lines->value(QStringLiteral("Kol")).toDouble() == 0)
        return LineCheck::Missing;
    return LineCheck::Ok;
}

// The post comes first, so that both datasets of lines read the stored row. Unlike deleteLine and
// convertVat, this does not recalculate the invoice.
void ScoreEditing::saveLine()
{
    m_lines->post();
    m_lines->refresh();
    if (m_allLines->isOpen())
        m_allLines->refresh();
}

void ScoreEditing::deleteLine()
{
    if (!hasLines())
        return;
    m_lines->remove();
    if (m_allLines->isOpen())
        m_allLines->refresh();
    // Recalculated only once the line is gone and the list of all lines has been read again.
    rules().RecalcScore();
}

// Returns how many lines were changed. With untaxed, tax type 0 becomes 3 and price code 12
// becomes 112; without it, 3 becomes 0 and 112 becomes 12. Code 100 is kept in both directions.
int ScoreEditing::convertVat(bool untaxed)
{
    const int from = untaxed ? 0 : 3;
    const int to = untaxed ? 3 : 0;
    DataView *lines = m_allLines;
    openIfClosed(lines);
    lines->refresh();
    // A saved line moves within the lines (they are ordered by code): the
    // lines to convert are taken by key first, so each is converted once.
    QVariantList keys;
    const int keyField = lines->fieldIndex(QStringLiteral("ID_ScoreLnk"));
    const int taxField = lines->fieldIndex(QStringLiteral("ID_TypeTax"));
    // A null tax type would convert to 0 and pass for a line to convert, hence the separate test.
    for (int row = 0; row < lines->rowCount(); ++row)
        if (!lines->valueAt(row, taxField).isNull() && lines->valueAt(row, taxField).toInt() == from)
            keys << lines->valueAt(row, keyField);
    int converted = 0;
    for (const QVariant &key : std::as_const(keys)) {
        // The row is found again by key and tested once more, since each post may have moved the
        // rows; a line that is gone or no longer has the old type is passed over.
        if (!lines->locate(QStringLiteral("ID_ScoreLnk"), key)
            || lines->value(QStringLiteral("ID_TypeTax")).toInt() != from)
            continue;
        lines->edit();
        lines->setValue(QStringLiteral("ID_TypeTax"), to);
        // The bounds keep a code from being shifted twice: one already above 100 is not raised
        // again, one below 100 is not lowered.
        const qlonglong price = lines->value(QStringLiteral("ID_Price")).toLongLong();
        if (untaxed && price < 100)
            lines->setValue(QStringLiteral("ID_Price"), price + 100);
        else if (!untaxed && price > 100)
            lines->setValue(QStringLiteral("ID_Price"), price - 100);
        lines->post();
        ++converted;
    }
    // The conversion went through the dataset of all lines, so the editor's own one has to read
    // the changes.
    if (m_lines->isOpen())
        m_lines->refresh();
    rules().RecalcScore();
    return converted;
}

// ---- land plots -----------------------------------------------------------------------

bool ScoreEditing::hasPlots() const
{
    return m_plots->isOpen() && !m_plots->isEmpty();
}

void ScoreEditing::beginPlot()
{
    openIfClosed(m_plots);
    m_plots->append();
}

// Fills the plot begun by beginPlot. A further plot of the invoice repeats the last stored one;
// the first takes its values from the customer.
void ScoreEditing::DefaultPlot()
{
    const Server &server = m_views.server();
    // The last plot is the one with the highest key. Area, points and the object's key are not
    // copied, as they belong to the single plot.
    const auto last = readRow(server, engine(),
                              QStringLiteral("Select * From ScoreObj Where ID_ScoreObj = (Select Max(ID_ScoreObj) "
                                             "From ScoreObj Where ID_Score = ?)"),
                              {value(QStringLiteral("ID_Score"))});
    if (last) {
        for (const char *name : {"IKN", "NameUser", "ID_TypeUser", "Address", "Document", "Summ"}) {
            // The row's map is read by lower-case names, while the dataset takes the field names
            // as written.
            const QVariant v = last->value(str(name).toLower());
            if (!isBlank(v))
                m_plots->setValue(str(name), v);
        }
        return;
    }
    const int kind = customerKind();
    // The name on the invoice serves when the customer's record is not found; otherwise the
    // record's name replaces it below.
    m_plots->setValue(QStringLiteral("NameUser"), value(QStringLiteral("Cust_Name")));
    m_plots->setValue(QStringLiteral("ID_TypeUser"), Customer::isFirm(kind) ? 3 : 1);
    // Both statements name their first column NameUser, so the lines below can read a firm or a
    // person alike.
    const auto party = Customer::isFirm(kind)
        ? readRow(server, engine(), QStringLiteral("SELECT Name_Who AS NameUser, Address FROM Firm WHERE ID_Firm = ?"),
                  {value(QStringLiteral("Cust_Firm"))})
        : readRow(server, engine(), QStringLiteral("SELECT Family AS NameUser, Address FROM People WHERE ID_People = ?"),
                  {value(QStringLiteral("Cust_People"))});
    if (party) {
        m_plots->setValue(QStringLiteral("NameUser"), party->value(QStringLiteral("nameuser")));
        m_plots->setValue(QStringLiteral("Address"), party->value(QStringLiteral("address")));
    }
    const double sum = value(QStringLiteral("Summ")).toDouble();
    if (sum > 0)
        m_plots->setValue(QStringLiteral("Summ"), sum);
}

QString ScoreEditing::objectAddress(const QVariant &object) const
{
    // A null converts to 0 and, like any key not above 0, gives an empty address without a query.
    if (object.toLongLong() <= 0)
        return QString();
    return SqlHelpers(m_views.server(), oleDb())
        .QueryValue(QStringLiteral("Select Address From Object Where ID_Object = ?"), {object})
        .toString();
}

// Types up to 3 give 1, types 4 to 9 give 3, and from 10 on 4. A missing type reads as 0 and so
// gives 1.
int ScoreEditing::ownerKind(int typeOwner)
{
    if (typeOwner <= 3)
        return 1;
    if (typeOwner > 9)
        return 4;
    return 3;
}

// One point is taken off for each polygon: an object with two polygons of 5 and 4 distinct points
// gives 9 - 2 = 7. An object without polygons gives 0.
int ScoreEditing::pointsCount(const QVariant &object) const
{
    return SqlHelpers(m_views.server(), oleDb())
        .QueryValue(QStringLiteral("Select Count( DISTINCT P.ID_Point) -Count( DISTINCT L.ID_Polygon) "
                                   "From Polygon L, Point P Where P.ID_Polygon = L.ID_Polygon And L.ID_Object = ?"),
                    {object})
        .toInt();
}

void ScoreEditing::takePlot(const PlotChoice &c)
{
    // The count first: a failing query leaves the plot as it was.
    const int points = pointsCount(c.object);
    m_plots->setValue(QStringLiteral("ID_Object"), c.object);
    m_plots->setValue(QStringLiteral("IKN"), c.ikn);
    m_plots->setValue(QStringLiteral("NameUser"), c.nameUser);
    m_plots->setValue(QStringLiteral("ID_TypeUser"), ownerKind(c.typeOwner.toInt()));
    m_plots->setValue(QStringLiteral("Address"), c.address);
    m_plots->setValue(QStringLiteral("Area"), c.area);
    m_plots->setValue(QStringLiteral("PointsCount"), points);
}

// Returns the matching plot with the lowest key over all invoices, or nothing when the number is
// empty or unused elsewhere.
std::optional<ScoreEditing::OtherPlot> ScoreEditing::duplicatePlot() const
{
    const QString ikn = m_plots->value(QStringLiteral("IKN")).toString().trimmed();
    if (ikn.isEmpty())
        return std::nullopt;
    const QStringList variants = TextLookups::caseVariants(ikn);
    QStringList marks;
    QVariantList params;
    for (const QString &v : variants) {
        // One mark for each spelling, in step with its value: three variants make "IN (?, ?, ?)".
        marks << QStringLiteral("?");
        params << v;
    }
    const QVariant own = m_plots->value(QStringLiteral("ID_ScoreObj"));
    const QString sql = QStringLiteral("SELECT ID_ScoreObj, IKN, Address, NameUser FROM ScoreObj "
                                       "WHERE IKN IN (%1) ORDER BY ID_ScoreObj")
                            .arg(marks.join(QLatin1String(", ")));
    for (const QVariantMap &row : readRows(m_views.server(), engine(), sql, params)) {
        // What the database takes for equal may be wider than a match without regard to case, so
        // each row is tested again here.
        if (row.value(QStringLiteral("ikn")).toString().compare(ikn, Qt::CaseInsensitive) != 0)
            continue;
        // A stored plot must not be reported as its own duplicate. A new one has no key yet, so
        // every match counts.
        if (!own.isNull() && sameValue(row.value(QStringLiteral("id_scoreobj")), own))
            continue;
        return OtherPlot{row.value(QStringLiteral("ikn")).toString(), row.value(QStringLiteral("address")).toString(),
                         row.value(QStringLiteral("nameuser")).toString()};
    }
    return std::nullopt;
}

QString ScoreEditing::duplicateQuestion(const QString &ikn, const OtherPlot &other)
{
    return QCoreApplication::translate("ScoreEditing", "Объект с кадастровым номером ") + ikn + QCoreApplication::translate("ScoreEditing", " найден в базе (") + other.ikn
           + QStringLiteral(", ") + other.address + QStringLiteral(", ") + other.nameUser
           + QCoreApplication::translate("ScoreEditing", "), добавить/изменить данную запись ?");
}

// Only the land user's name and the address are required; a plot without a cadastral number is
// complete.
bool ScoreEditing::plotComplete() const
{
    return !m_plots->value(QStringLiteral("NameUser")).toString().trimmed().isEmpty()
           && !m_plots->value(QStringLiteral("Address")).toString().trimmed().isEmpty();
}

void ScoreEditing::savePlot()
{
    m_plots->post();
}

// ---- the cadastral plot list ----------------------------------------------------------

QString ScoreEditing::plotOrder(PlotOrder order)
{
    switch (order) {
    case PlotOrder::ByKey: return QStringLiteral("ID_Object, ID_User");
    case PlotOrder::ByIkn: return QStringLiteral("IKN, Address, NameUser");
    case PlotOrder::ByName: return QStringLiteral("NameUser, Address");
    case PlotOrder::ByAddress: return QStringLiteral("Address, NameUser");
    }
    return QString();
}

// The statement has no order of its own; ReloadPlots sets that separately. The two values are
// appended to params only when there is a prefix, so params may be null only without one.
QString ScoreEditing::plotListSql(const QString &kuatu, QVariantList *params)
{
    QString sql = QStringLiteral("Select O.ID_Object, U.ID_User, U.ID_TypeOwner, O.IKN, O.Address, U.NameUser, O.Area\r\n"
                                 "From Object O\r\n"
                                 "Join UserRec U On U.ID_Object = O.ID_Object\r\n"
                                 "Where U.ID_Type < 3");
    const QString prefix = kuatu.trimmed();
    if (!prefix.isEmpty()) {
        // The numbers that start with the text: a range of the number's index.
        QString past = prefix;
        // The last character is moved one code up: "3221" gives the range from "3221" up to, but
        // not including, "3222".
        past[past.size() - 1] = QChar(char16_t(past.at(past.size() - 1).unicode() + 1));
        sql += QStringLiteral(" And O.IKN >= ? And O.IKN < ?");
        *params << prefix << past;
    }
    return sql;
}

void ScoreEditing::ReloadPlots(DataView *list, PlotOrder order, const QString &kuatu)
{
    // Taken before the close, after which the list has no current row to ask.
    const QVariant object = list->isOpen() && list->currentRow() >= 0 ? list->value(QStringLiteral("ID_Object"))
                                                                      : QVariant();
    list->close();
    QVariantList params;
    const QString sql = plotListSql(kuatu, &params);
    // The key is ID_User because an object comes once for each of its user records, so ID_Object
    // may repeat.
    list->setQuery(sql, params, QStringLiteral("ID_User"));
    list->setOrderBy(plotOrder(order));
    list->open();
    // The return is to the object, not to the exact user row that was current before.
    if (!object.isNull())
        list->locate(QStringLiteral("ID_Object"), object);
}

// Gives a choice of nulls when there is no list, it is closed or it has no current row.
ScoreEditing::PlotChoice ScoreEditing::choiceOf(const DataView *list)
{
    PlotChoice c;
    if (!list || !list->isOpen() || list->currentRow() < 0)
        return c;
    c.object = list->value(QStringLiteral("ID_Object"));
    c.user = list->value(QStringLiteral("ID_User"));
    c.typeOwner = list->value(QStringLiteral("ID_TypeOwner"));
    c.ikn = list->value(QStringLiteral("IKN"));
    c.address = list->value(QStringLiteral("Address"));
    c.nameUser = list->value(QStringLiteral("NameUser"));
    c.area = list->value(QStringLiteral("Area"));
    return c;
}

// ---- the search of the plot list ------------------------------------------------------

PlotSearch::PlotSearch(ViewSet &views, DataView *list)
    : m_views(views),
      m_list(list),
      m_results(std::make_unique<DataView>(const_cast<Server &>(views.server()), views.databaseOf(list)))
{
    m_results->setName(QStringLiteral("PlotSearch"));
}

PlotSearch::~PlotSearch() = default;

// The pattern is bound as a value, with the escape clause directly after its mark. Only the search
// by subject reads UserRec and yields an ID_User, which position relies on.
QString PlotSearch::statement(Option option)
{
    switch (option) {
    case BySubject:
        return QStringLiteral("SELECT ID_Object, NameUser, ID_User FROM UserRec WHERE ")
               + QStringLiteral("NameUser LIKE ?") + SqlHelpers::LikeEscape + QStringLiteral(" ORDER BY NameUser");
    case ByAddress:
        return QStringLiteral("SELECT ID_Object, Address FROM Object WHERE ")
               + QStringLiteral("Address LIKE ?") + SqlHelpers::LikeEscape + QStringLiteral(" ORDER BY Address");
    case ByIkn:
        return QStringLiteral("SELECT ID_Object, IKN FROM Object WHERE ") + QStringLiteral("IKN LIKE ?")
               + SqlHelpers::LikeEscape + QStringLiteral(" ORDER BY IKN");
    }
    return QString();
}

QString PlotSearch::column(Option option)
{
    switch (option) {
    case BySubject: return QStringLiteral("NameUser");
    case ByAddress: return QStringLiteral("Address");
    case ByIkn: return QStringLiteral("IKN");
    }
    return QString();
}

QString PlotSearch::title(Option option)
{
    switch (option) {
    case BySubject: return QCoreApplication::translate("PlotSearch", "Фізична особа");
    case ByAddress: return QCoreApplication::translate("PlotSearch", "Адреса земельної ділянки");
    case ByIkn: return QCoreApplication::translate("PlotSearch", "Кадастровий номер");
    }
    return QString();
}

// Starts a new search and shows its first match at once; false means there is none.
bool PlotSearch::find(Option option, const QString &text)
{
    m_results->close();
    m_option = option;
    // Unlike the record selection, pattern characters are escaped here and match only themselves.
    // An empty text becomes "%%", which finds every value that is not null.
    const QString pattern = QLatin1Char('%') + SqlHelpers::escapeLike(text.trimmed()) + QLatin1Char('%');
    m_results->setQuery(statement(option), {pattern},
                        option == BySubject ? QStringLiteral("ID_User") : QStringLiteral("ID_Object"));
    m_results->open();
    return findNext();
}

bool PlotSearch::isOpen() const
{
    return m_results->isOpen();
}

int PlotSearch::count() const
{
    return m_results->isOpen() ? m_results->rowCount() : 0;
}

void PlotSearch::position(int row)
{
    if (!m_list || !m_list->isOpen())
        return;
    const int object = m_results->fieldIndex(QStringLiteral("ID_Object"));
    const int user = m_results->fieldIndex(QStringLiteral("ID_User"));
    // The object is found first; when the match names a user as well, the second search goes on to
    // that user's row, as one object may have several.
    m_list->locate(QStringLiteral("ID_Object"), m_results->valueAt(row, object));
    // The index is negative for searches by address or number, whose results have no ID_User.
    if (user >= 0 && !m_results->valueAt(row, user).isNull())
        m_list->locate(QStringLiteral("ID_User"), m_results->valueAt(row, user));
}

// The results' current row is the match to show next: it is shown, then the row moves on, and
// after the last back to the first. Three matches come as 1, 2, 3, 1.
bool PlotSearch::findNext()
{
    if (!m_results->isOpen() || m_results->isEmpty())
        return false;
    position(m_results->currentRow());
    if (m_results->currentRow() >= m_results->rowCount() - 1)
        m_results->first();
    else
        m_results->next();
    return true;
}

// Shows a match picked by its row without moving the results' current row, so findNext carries on
// from where it was. A row out of range is ignored.
void PlotSearch::show(int row)
{
    if (m_results->isOpen() && row >= 0 && row < m_results->rowCount())
        position(row);
}
