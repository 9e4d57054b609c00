/*
 * Builds a set of data views from constant tables and finds them again by name, module, table or
 * loading step. The constructor creates a DataView for each table row, links details to masters,
 * notes the starting indexes, and then has the fields and rules attached. The views stay in
 * m_infos in definition order, and m_byName maps module and name to a position there. Opening
 * lists and destruction follow that order, so a master's row must stand before the rows of its
 * details. The later methods adjust finished views: read-only marks, sort order, the street filter
 * and the statement of the event list.
 */
#include "Views.h"

#include "DbError.h"
#include "Rules.h"
#include "ViewFields.h"

namespace {

using Module = ViewSet::Module;
using Link = ViewSet::Link;
using Opening = ViewSet::Opening;

// Lets the tables below leave a text out: a null pointer, such as the key of QpQuery, becomes a
// null QString.
QString str(const char *s)
{
    return s ? QString::fromUtf8(s) : QString();
}

// One table view. `step` "=" means the loading step of its own table.
struct TableView {
    // Must be unique within its module without regard to case, since add() files views under the
    // lower-case name and throws on a second one.
    const char *name;
    Link link;
    const char *table;
    // The view's key field, handed to setTable() together with the order. It need not be numeric
    // or named after the table: TbTypeLitera uses Litera, and TbRegion uses Region_Key.
    const char *key;
    // A field list as it stands in an Order By clause, so "Score_Date Desc" is allowed. It is
    // empty for QbPriceList. Where the view also has a row in kStartIndexes, this text must equal
    // the order of that index exactly, or index() will report none.
    const char *order;
    // Compared with the step that openingViews() is asked for. "=" saves repeating the table name;
    // an empty text puts the view in the group returned for an empty step.
    const char *step;
    // Rows that end after the step get these two defaults: opened at the start, and writable.
    Opening opening = Opening::AtStart;
    bool readOnly = false;
};

constexpr Link E = Link::Engine;
constexpr Link O = Link::OleDb;

// DM2, in the order of its opening sequence.
const TableView kDm2[] = {
    {"TbTypeWorking", O, "TypeWorking", "ID_TypeWorking", "Name", "="},
    {"TbTypePlace", O, "TypePlace", "ID_TypePlace", "ID_TypePlace", "="},
    {"TbTypeStreet", O, "TypeStreet", "ID_TypeStreet", "Name", "="},
    {"TbTypeReg", O, "TypeReg", "ID_TypeReg", "Name", "="},
    {"TbTypeFirm", O, "TypeFirm", "ID_TypeFirm", "Name", "="},
    {"TbTypeCost", O, "TypeCost", "ID_TypeCost", "ID_TypeCost", "="},
    {"TbTypeLegal", O, "TypeLegal", "ID_TypeLegal", "Name", "="},
    {"TbTypeOrg", O, "TypeOrg", "ID_TypeOrg", "ID_TypeOrg", "="},
    {"TbTypeDec", O, "TypeDec", "ID_TypeDec", "Name", "="},
    {"TbTypeDoc", O, "TypeDoc", "ID_TypeDoc", "Name", "="},
    {"TbTypeLand", O, "TypeLand", "ID_TypeLand", "Number", "="},
    {"TbTypeLimit", O, "TypeLimit", "ID_TypeLimit", "Number", "="},
    {"TbTypeOwner", O, "TypeOwner", "ID_TypeOwner", "Number", "="},
    {"TbTypePerson", O, "TypePerson", "ID_TypePerson", "Number", "="},
    {"TbTypeTake", O, "TypeTake", "ID_TypeTake", "NameSmall", "="},
    {"TbTypeServ", O, "TypeServ", "ID_TypeServ", "ID_TypeServ", "="},
    {"TbTypeTech", O, "TypeTech", "ID_TypeTech", "NameSmall", "="},
    {"TbTypeUses", O, "TypeUses", "ID_TypeUses", "Number", "="},
    {"TsTypeUses", O, "TypeUses", "ID_TypeUses", "ID_TypeUses", "="},
    {"TbTypeLitera", O, "TypeLitera", "Litera", "Litera", "="},
    {"TbTypePoint", O, "TypePoint", "ID_TypePoint", "Name", "="},
    {"TbTypeMat", O, "TypeMat", "ID_TypeMat", "Name", "="},
    {"TbTypeEng", O, "TypeEng", "ID_TypeEng", "Name", "="},
    {"TbTypeRoom", O, "TypeRoom", "ID_TypeRoom", "Name", "="},
    {"TbTypeStatus", O, "TypeStatus", "ID_TypeStatus", "Name", "="},
    {"TsTypeStatus", O, "TypeStatus", "ID_TypeStatus", "ID_TypeStatus", "="},
    {"TbTypeUser", O, "TypeUser", "ID_TypeUser", "ID_TypeUser", "="},
    {"TbTypeRight", O, "TypeRight", "ID_TypeRight", "ID_TypeRight", "="},
    {"TbTypeAkt", O, "TypeAkt", "ID_TypeAkt", "ID_TypeAkt", "="},
    {"TbCountry", O, "Country", "ID_Country", "Name", "="},
    {"TbArea", O, "Area", "ID_Area", "Name", "="},
    {"TbRegion", E, "Region", "Region_Key", "ID_Area, Name", "="},
    {"TbAdvice", E, "Advice", "ID_Code", "ID_Area, ID_Region, Name", "="},
    {"TsAdvice", E, "Advice", "ID_Code", "ID_Area, ID_Region, Name", "=", Opening::Never},
    {"TbPlace", E, "Place", "ID_Code", "ID_Advice", "="},
    {"TbStreet", O, "Street", "ID_Street", "ID_Kuatu, NameStreet", "="},
    {"TbKsp", E, "Ksp", "ID_Ksp", "ID_Advice", "="},
    {"TsKSP", E, "Ksp", "ID_Ksp", "ID_Ksp", "="},
    {"TbUses", O, "Uses", "ID_Uses", "Name", "="},
    {"TbUsesLnk", O, "UsesLnk", "ID_UsesLnk", "ID_Uses, ID_TypeUses", "="},
    {"TbExport", O, "Export", "ID_Export", "Name, DataBase, FieldName", "="},
    {"TiExport", O, "Export", "ID_Export", "DataBase, FieldName", "="},
    {"TbTypeState", O, "TypeState", "ID_TypeState", "ID_TypeState", "="},
    {"TbTypeWork", O, "TypeWork", "ID_TypeWork", "Name", "="},
    {"TbTypeBlank", O, "TypeBlank", "ID_TypeBlank", "Name", "="},
    {"TbTypeVisit", O, "TypeVisit", "ID_TypeVisit", "Name", "="},
    {"TbTypeActivity", O, "TypeActivity", "ID_TypeActivity", "Name_Who", "="},
    {"TbTypePrice", O, "TypePrice", "ID_TypePrice", "ID_TypePrice", "="},
    {"TsTypePrice", O, "TypePrice", "ID_TypePrice", "ID_TypePrice", "="},
    {"TbTypeCategory", O, "TypeCategory", "ID_TypeCategory", "ID_TypeCategory", "="},
    {"TbTypeGroup", O, "TypeGroup", "ID_TypeGroup", "ID_TypeGroup", "="},
    {"TbTypeRole", O, "TypeRole", "ID_TypeRole", "ID_TypeRole", "="},
    {"TbAccess", O, "Access", "ID_Access", "ID_Access", "="},
    {"TbRole", O, "Role", "ID_Role", "ID_Role", "="},
    {"TbRoleLnk", E, "RoleLnk", "ID_RoleLnk", "ID_Role, ID_TypeRole", "="},
    {"QbEventUser", O, "EventUser", "ID_EventUser", "ID_EventUser", "="},
    {"TbEventEdit", O, "EventEdit", "ID_EventEdit", "ID_EventUser, DateEdit", "="},
};

// DM1, in the order of its opening sequence; an empty step is the
// editors' further views, opened after the document tables.
const TableView kDm1[] = {
    {"QbPeople", E, "People", "ID_People", "Family", "="},
    {"QsPeople", E, "People", "ID_People", "ID_People", "=", Opening::AtStart, true},
    {"QbFirm", E, "Firm", "ID_Firm", "Name_Who", "="},
    {"QsFirm", E, "Firm", "ID_Firm", "ID_Firm", "=", Opening::AtStart, true},
    {"QbBank", O, "Bank", "ID_Bank", "ID_Bank", "="},
    {"QsBank", O, "Bank", "ID_Bank", "ID_Bank", "="},
    {"TbWorking", E, "Working", "ID_Working", "ID_Firm, DateIn", "="},
    {"TbBankScore", E, "BankScore", "ID_BankScore", "ID_Firm, ID_Bank", "="},
    {"QbPriceList", O, "PriceList", "ID_PriceList", "", "="},
    {"TbPrice", E, "Price", "Price_Key", "ID_PriceList, ID_Price", "="},
    {"TiPrice", E, "Price", "Price_Key", "ID_Price", "="},
    {"QbScore", O, "Score", "ID_Score", "Score_Date Desc", "="},
    {"TsScore", E, "Score", "ID_Score", "ID_Score", "="},
    {"TbScoreLnk", E, "ScoreLnk", "ID_ScoreLnk", "ID_Score, ID_Price", "="},
    {"TsScoreLnk", E, "ScoreLnk", "ID_ScoreLnk", "ID_Score, ID_Price", "="},
    // The service choice of a line follows the line's price list.
    {"TsPrice", E, "Price", "Price_Key", "ID_PriceList, ID_Price", "Price"},
    {"TbScoreObj", E, "ScoreObj", "ID_ScoreObj", "ID_Score, NameUser", "="},
    {"TsScoreObj", E, "ScoreObj", "ID_ScoreObj", "ID_ScoreObj", "="},
    {"TbScoreStamp", O, "ScoreStamp", "ID_ScoreStamp", "ID_ScoreStamp", "="},
    {"QbPayment", O, "Payment", "ID_Payment", "PaymentDate Desc", "="},
    {"TsPayment", E, "Payment", "ID_Payment", "ID_Payment", "="},
    {"QbTaxBlank", O, "TaxBlank", "ID_TaxBlank", "DatePrint Desc", "TaxBlank"},
    {"TtPayment", E, "Payment", "ID_Payment", "ID_Firm, PaymentDate", "Payment"},
    {"TbPaymentLnk", E, "PaymentLnk", "ID_PaymentLnk", "ID_Payment, ID_Score", "="},
    {"TbTaxBlankLnk", E, "TaxBlankLnk", "ID_TaxBlankLnk", "ID_TaxBlank, ID_Payment", "="},
    {"TtPaymentLnk", E, "PaymentLnk", "ID_PaymentLnk", "ID_Payment, ID_Score", "PaymentLnk"},
    {"TpScoreLnk", E, "ScoreLnk", "ID_ScoreLnk", "ID_Score, ID_Price", "ScoreLnk"},
    {"TaWorking", E, "Working", "ID_Working", "ID_Firm, DateIn", "", Opening::AtStart, true},
    {"TrWorking", E, "Working", "ID_Working", "ID_Firm, DateIn", "", Opening::AtStart, true},
    {"TcWorking", E, "Working", "ID_Working", "ID_Firm, DateIn", "", Opening::AtStart, true},
    {"TaBankScore", E, "BankScore", "ID_BankScore", "ID_Firm, ID_Bank", "", Opening::AtStart, true},
    {"TrBankScore", E, "BankScore", "ID_BankScore", "ID_Firm, ID_Bank", "", Opening::AtStart, true},
    {"TcBankScore", E, "BankScore", "ID_BankScore", "ID_Firm, ID_Bank", "", Opening::AtStart, true},
    {"TtWorking", E, "Working", "ID_Working", "ID_Firm, DateIn", ""},
    {"TpBankscore", E, "BankScore", "ID_BankScore", "ID_Firm, ID_Bank", ""},
    {"QbScoreLst9", O, "ScoreLst9", "ID_ScoreLst9", "DateReport Desc", "="},
    {"TbScoreStat9", E, "ScoreStat9", "ID_ScoreStat9",
     "ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax", "="},
    {"QbScoreStat9", O, "ScoreStat9", "ID_ScoreStat9", "ID_TypePrice, ID_TypeCategory, ID_TypePay", "=",
     Opening::OnDemand, true},
    {"QbScoreLst10", O, "ScoreLst10", "ID_ScoreLst10", "DateReport Desc", "="},
    {"TbScoreStat10", E, "ScoreStat10", "ID_ScoreStat10", "ID_ScoreLst10, ID_ScoreStamp", "="},
};

// Views with a fixed statement: read-only.
struct QueryView {
    const char *name;
    Module module;
    Link link;
    // The order is applied around this statement, so the fields named there have to be in its
    // select list, as IKN and NameUser are for QbObjUser. The same goes for a field that a master
    // link uses: TtScoreLnk selects ID_TaxBlank because kMasters links it to QbTaxBlank by that
    // field.
    const char *sql;
    // Null where no selected field is named as the key: TtScoreLnk does not select ID_ScoreLnk,
    // and the rows of QpQuery are groups.
    const char *key;
    const char *order; // applied around the statement (it may follow a master)
    // Written out in full, because "=" is not translated for these views and they have no table to
    // take the name from. TtScoreLnk names TaxBlankLnk and so comes after TbTaxBlankLnk in that
    // step's list.
    const char *step;
    Opening opening;
};

// These rows are added after both lists of table views, so a query may follow any table view as
// its master. In QpQuery, a customer with 2 units at 150 and 3 units at 100 of the same service
// gets one row with the sum 2 * 150 + 3 * 100 = 600.
const QueryView kQueries[] = {
    // The services behind the current tax invoice: its payment orders, their
    // invoices and those invoices' service lines.
    {"TtScoreLnk", Module::Dm1, O,
     "Select T.ID_TaxBlank, M.PaymentDate, C.Payment_Date, S.Kol, S.Cena, S.Summ, S.ID_TypeTax, S.ID_TypePay, "
     "S.ID_Price, Price_Name, Price_Unit\r\n"
     "From TaxBlankLnk T\r\n"
     "Join Payment M On M.ID_Payment = T.ID_Payment\r\n"
     "Join PaymentLnk P On P.ID_Payment = T.ID_Payment\r\n"
     "Join Score C On C.ID_Score = P.ID_Score\r\n"
     "Join ScoreLnk S On S.ID_Score = P.ID_Score",
     nullptr, "ID_Price", "TaxBlankLnk", Opening::AtStart},
    // The cadastre's plots with their subjects of right: the plot list opens
    // it when it is shown, with the order of its sort buttons.
    {"QbObjUser", Module::Dm1, O,
     "Select O.ID_Object, U.ID_User, U.ID_TypeOwner, O.IKN, O.Address, U.NameUser, O.Area\r\n"
     "From Object O\r\n"
     "Join UserRec U On U.ID_Object = O.ID_Object\r\n"
     "Where U.ID_Type < 3",
     "ID_User", "IKN, NameUser", "", Opening::OnDemand},
    // Per customer and service, the sum of quantity times price over all invoices.
    {"QpQuery", Module::Dm1, E,
     "Select C.Cust_Name, S.Price_Name, Sum(S.Kol * S.Cena)\r\n"
     "From Score C\r\n"
     "Join ScoreLnk S On S.ID_Score = C.ID_Score\r\n"
     "Group By C.Cust_Name, S.Price_Name",
     nullptr, "", "", Opening::OnDemand},
};

// Views whose statement is given at run time.
struct ScratchView {
    // May repeat a name of the other module: "Query" stands here for both, which add() accepts
    // because its key includes the module.
    const char *name;
    Module module;
    Link link;
};
// These views get neither table nor statement from define(). Their opening mark keeps them out of
// openingViews(), and their empty table name keeps them out of viewsOfTable().
const ScratchView kScratch[] = {
    {"QbAdo", Module::Dm1, O},   {"QbSelect", Module::Dm1, O}, {"QbSql", Module::Dm1, E},
    {"QuerySQL", Module::Dm1, E}, {"Query", Module::Dm1, E},   {"Table1", Module::Dm1, E},
    {"Query", Module::Dm2, O},   {"ADOQuery", Module::Dm2, O}, {"ADOSQL", Module::Dm2, O},
    {"ADOAny", Module::Dm2, O},
};

// Master-detail links: detail, master, pairs "detail field=master field".
struct MasterLink {
    // Both names are resolved through req(), which searches DM1 before DM2 and throws if a view is
    // missing, so a misspelt row stops the construction of the set.
    const char *detail;
    const char *master;
    // The detail's field is on the left, the master's on the right; several pairs are separated by
    // commas. No blanks may be put around the signs, as define() splits the text without trimming
    // it. "ID_Firm=Admin_Firm" makes TaWorking show the Working rows whose ID_Firm equals
    // Admin_Firm in the current row of QbScore.
    const char *links;
};
// Links can form chains: QbTaxBlank leads to TbTaxBlankLnk, that to TtPaymentLnk, and that to
// TpScoreLnk. A table needs a separate view for each master field it follows, which is why Working
// appears as TaWorking, TrWorking and TcWorking under the three firm fields of QbScore.
const MasterLink kMasters[] = {
    {"TbUsesLnk", "TbUses", "ID_Uses=ID_Uses"},
    {"TbRegion", "TbArea", "ID_Area=ID_Area"},
    {"TbAdvice", "TbRegion", "ID_Area=ID_Area,ID_Region=ID_Region"},
    {"TsAdvice", "TbRegion", "ID_Area=ID_Area,ID_Region=ID_Region"},
    {"TbPlace", "TbAdvice", "ID_Advice=ID_Code"},
    {"TbKsp", "TbAdvice", "ID_Advice=ID_Code"},
    {"TbRoleLnk", "TbRole", "ID_Role=ID_Role"},
    {"TbWorking", "QbFirm", "ID_Firm=ID_Firm"},
    {"TbBankScore", "QbFirm", "ID_Firm=ID_Firm"},
    {"TbPrice", "QbPriceList", "ID_PriceList=ID_PriceList"},
    {"TbScoreLnk", "QbScore", "ID_Score=ID_Score"},
    {"TsScoreLnk", "QbScore", "ID_Score=ID_Score"},
    {"TsPrice", "TbScoreLnk", "ID_PriceList=ID_PriceList"},
    {"TbScoreObj", "QbScore", "ID_Score=ID_Score"},
    {"TbPaymentLnk", "QbPayment", "ID_Payment=ID_Payment"},
    {"TbTaxBlankLnk", "QbTaxBlank", "ID_TaxBlank=ID_TaxBlank"},
    {"TtPayment", "QbTaxBlank", "ID_Firm=Cust_Firm"},
    {"TtPaymentLnk", "TbTaxBlankLnk", "ID_Payment=ID_Payment"},
    {"TpScoreLnk", "TtPaymentLnk", "ID_Score=ID_Score"},
    {"TtScoreLnk", "QbTaxBlank", "ID_TaxBlank=ID_TaxBlank"},
    {"TaWorking", "QbScore", "ID_Firm=Admin_Firm"},
    {"TrWorking", "QbScore", "ID_Firm=Reg_Firm"},
    {"TcWorking", "QbScore", "ID_Firm=Cust_Firm"},
    {"TaBankScore", "QbScore", "ID_Firm=Admin_Firm"},
    {"TrBankScore", "QbScore", "ID_Firm=Reg_Firm"},
    {"TcBankScore", "QbScore", "ID_Firm=Cust_Firm"},
    {"TtWorking", "QbTaxBlank", "ID_Firm=Reg_Firm"},
    {"TpBankscore", "QbPayment", "ID_Firm=ID_Firm"},
    {"TbScoreStat9", "QbScoreLst9", "ID_ScoreLst9=ID_ScoreLst9"},
    {"QbScoreStat9", "QbScoreLst9", "ID_ScoreLst9=ID_ScoreLst9"},
    {"TbScoreStat10", "QbScoreLst10", "ID_ScoreLst10=ID_ScoreLst10"},
};

// The named indexes of the old database and the orders they give.
struct NamedIndex {
    // The type serves two lists. In kIndexes this is the index name; in kStartIndexes it is the
    // name of a view.
    const char *name;
    // In kIndexes this is the field list to sort by; in kStartIndexes it is the name of an index,
    // which must itself be found in kIndexes.
    const char *order;
};
// Orders are not unique: SE_TypeLimit and SE_TypeOwner both give "Number". An index name therefore
// cannot be worked back from a view's order, and is remembered on the view itself.
const NamedIndex kIndexes[] = {
    {"PR_People", "ID_People"},       {"SE_People_ID", "Taxcode"},       {"SE_People_Name", "Family"},
    {"PR_Firm", "ID_Firm"},           {"SE_Firm_ID", "ID_Code"},         {"SE_Firm_Name", "Name_Who"},
    {"PR_TypeUser", "ID_TypeUser"},   {"PR_TypeCost", "ID_TypeCost"},   {"PR_TypeLitera", "Litera"},
    {"PR_TypeOrg", "ID_TypeOrg"},     {"SE_TypeLimit", "Number"},       {"SE_TypeOwner", "Number"},
    {"SE_TypeTake", "NameSmall"},     {"PR_TypeServ", "ID_TypeServ"},   {"SE_TypeTech", "NameSmall"},
    {"SE_TypeUses", "Number"},        {"PR_TypeUses", "ID_TypeUses"},   {"PR_UsesLnk", "ID_Uses, ID_TypeUses"},
    {"PR_TypeStatus", "ID_TypeStatus"}, {"PR_TypeRight", "ID_TypeRight"}, {"PR_TypeAkt", "ID_TypeAkt"},
    {"PR_Export", "Name, DataBase, FieldName"}, {"SE_Export", "DataBase, FieldName"},
    {"PR_TypeState", "ID_TypeState"}, {"PR_TypePlace", "ID_TypePlace"}, {"PR_Access", "ID_Access"},
    {"PR_Role", "ID_Role"},           {"PR_RoleLnk", "ID_Role, ID_TypeRole"}, {"PR_TypeRole", "ID_TypeRole"},
};

// The indexes the views start with, where their order is a named one.
const NamedIndex kStartIndexes[] = {
    {"QbPeople", "SE_People_Name"}, {"QbFirm", "SE_Firm_Name"},   {"TbTypeUser", "PR_TypeUser"},
    {"TbTypeCost", "PR_TypeCost"},  {"TbTypeLitera", "PR_TypeLitera"}, {"TbTypeOrg", "PR_TypeOrg"},
    {"TbTypeLimit", "SE_TypeLimit"}, {"TbTypeOwner", "SE_TypeOwner"}, {"TbTypeTake", "SE_TypeTake"},
    {"TbTypeServ", "PR_TypeServ"},  {"TbTypeTech", "SE_TypeTech"},   {"TbTypeUses", "SE_TypeUses"},
    {"TsTypeUses", "PR_TypeUses"},  {"TbUsesLnk", "PR_UsesLnk"},     {"TsTypeStatus", "PR_TypeStatus"},
    {"TbTypeRight", "PR_TypeRight"}, {"TbTypeAkt", "PR_TypeAkt"},    {"TbExport", "PR_Export"},
    {"TiExport", "SE_Export"},      {"TbTypeState", "PR_TypeState"}, {"TbTypePlace", "PR_TypePlace"},
    {"TbAccess", "PR_Access"},      {"TbRole", "PR_Role"},           {"TbRoleLnk", "PR_RoleLnk"},
    {"TbTypeRole", "PR_TypeRole"},
};

// The dynamic property of a view that holds the name of its index, not the order. define() and
// setIndex() write it; index() reads it.
const char *const kIndexProperty = "hox2Index";

} // namespace

// The order of the calls matters: the fields are defined for the views of the set, so define()
// must have created them first.
ViewSet::ViewSet(const Server &server, const QSqlDatabase &engine, const QSqlDatabase &oleDb, QObject *parent)
    : QObject(parent), m_server(server), m_engine(engine), m_oleDb(oleDb)
{
    define();
    ViewFields::define(*this);
    ViewRules::attach(*this);
}

ViewSet::~ViewSet()
{
    // Details first, so that none follows a master being destroyed.
    for (auto it = m_infos.rbegin(); it != m_infos.rend(); ++it)
        delete it->view;
}

// Creates the view for an entry and files it; table, statement and master are set by the caller
// afterwards. The set keeps ownership, and the returned pointer is only for further setup.
DataView *ViewSet::add(const Info &info)
{
    // The module number, a colon and the lower-case name. info() builds the same form when it
    // searches, so the two must be changed together.
    const QString key = QString::number(int(info.module)) + u':' + info.name.toLower();
    if (m_byName.contains(key))
        throw DbError(QStringLiteral("The view %1 is defined twice.").arg(info.name));
    // The entry passed in has no view yet, so the view is filled into a copy, and that copy is
    // stored.
    Info copy = info;
    // A view only reads the server's statement translation.
    copy.view = new DataView(const_cast<Server &>(m_server), database(info.link));
    copy.view->setName(info.name);
    // Taken before the append, so the size is the position the new entry is about to get. A
    // position stays valid when the list grows and moves its elements, which a pointer would not.
    m_byName.insert(key, int(m_infos.size()));
    m_infos.append(copy);
    return copy.view;
}

void ViewSet::define()
{
    // Takes the list as a generic parameter so that the array keeps its length and the range loop
    // works for both tables.
    const auto tableViews = [this](Module module, const auto &list) {
        for (const TableView &t : list) {
            Info info;
            info.name = str(t.name);
            info.module = module;
            info.link = t.link;
            info.table = str(t.table);
            // For TbPlace, "=" gives the step "Place"; for TaWorking, the empty text stays empty.
            info.step = qstrcmp(t.step, "=") == 0 ? info.table : str(t.step);
            info.opening = t.opening;
            DataView *v = add(info);
            v->setTable(info.table, str(t.key), str(t.order));
            v->setReadOnly(t.readOnly);
        }
    };
    // DM2 comes before DM1 in m_infos, and so also in the results of views() and openingViews(),
    // and after it on destruction.
    tableViews(Module::Dm2, kDm2);
    tableViews(Module::Dm1, kDm1);
    for (const QueryView &q : kQueries) {
        Info info;
        info.name = str(q.name);
        info.module = q.module;
        info.link = q.link;
        info.step = str(q.step);
        info.opening = q.opening;
        DataView *v = add(info);
        v->setQuery(str(q.sql), {}, str(q.key));
        // Tests for null as well as for an empty text; QpQuery has an empty order and is left
        // unsorted.
        if (q.order && *q.order)
            v->setOrderBy(str(q.order));
    }
    {
        Info info;
        info.name = QStringLiteral("QbEvent");
        info.module = Module::Dm2;
        info.link = Link::OleDb;
        info.opening = Opening::OnDemand;
        // The statement has two placeholders, so two values are given from the start. They only
        // fill the places until setEventDocument() names a document.
        add(info)->setQuery(eventQuery(), {QString(), 0}, QStringLiteral("ID_EventEdit"));
    }
    for (const ScratchView &s : kScratch) {
        Info info;
        info.name = str(s.name);
        info.module = s.module;
        info.link = s.link;
        info.opening = Opening::Scratch;
        add(info);
    }
    // Runs after all views have been added, since both ends of a link must be found by name.
    for (const MasterLink &m : kMasters) {
        QList<QPair<QString, QString>> links;
        for (const QString &pair : str(m.links).split(u',')) {
            // Each pair must contain "=", because both sides are read without a check.
            // "ID_Area=ID_Area,ID_Region=ID_Region" yields two pairs, and "ID_Advice=ID_Code"
            // yields one.
            const QStringList sides = pair.split(u'=');
            links.append({sides.at(0), sides.at(1)});
        }
        req(m.detail)->setMaster(req(m.master), links);
    }
    // Records only the name. The order itself was already set from the table row, and the two must
    // agree: QbFirm is sorted by Name_Who, which is what SE_Firm_Name stands for.
    for (const NamedIndex &i : kStartIndexes)
        req(i.name)->setProperty(kIndexProperty, str(i.order));
}

// For views the code depends on: unlike view(), it throws instead of returning null, so callers
// use the result without a test.
DataView *ViewSet::req(const char *name) const
{
    DataView *v = view(str(name));
    if (!v)
        throw DbError(QStringLiteral("There is no view %1.").arg(str(name)));
    return v;
}

// Finds an entry without regard to case. "Query" gives the view of DM1, "dm2.Query" the one of
// DM2, and an unknown name gives null. The result points into m_infos and must not be kept across
// an add(), which may move the elements.
const ViewSet::Info *ViewSet::info(const QString &name) const
{
    // A name of DM1 wins over the same name in DM2 ("Query" is in both);
    // "dm1." / "dm2." before the name chooses the module.
    QString n = name.toLower();
    QList<int> modules = {int(Module::Dm1), int(Module::Dm2)};
    if (n.startsWith(QLatin1String("dm1."))) {
        modules = {int(Module::Dm1)};
        // Cuts off the four characters of the prefix, leaving the bare name that the keys are made
        // of.
        n = n.mid(4);
    } else if (n.startsWith(QLatin1String("dm2."))) {
        modules = {int(Module::Dm2)};
        n = n.mid(4);
    }
    for (int m : modules) {
        const auto found = m_byName.constFind(QString::number(m) + u':' + n);
        if (found != m_byName.constEnd())
            return &m_infos.at(*found);
    }
    return nullptr;
}

// Returns null for an unknown name, and accepts the module prefixes of info().
DataView *ViewSet::view(const QString &name) const
{
    const Info *i = info(name);
    return i ? i->view : nullptr;
}

// In definition order, so a master comes before its details.
QList<DataView *> ViewSet::views() const
{
    QList<DataView *> out;
    for (const Info &i : m_infos)
        out << i.view;
    return out;
}

QList<DataView *> ViewSet::views(Module module) const
{
    QList<DataView *> out;
    for (const Info &i : m_infos)
        if (i.module == module)
            out << i.view;
    return out;
}

// Finds every view that shows the table, for instance TbWorking, TaWorking, TrWorking, TcWorking
// and TtWorking for "Working". Views based on a statement are not found even if they read the
// table, because their entry has no table name.
QList<DataView *> ViewSet::viewsOfTable(const QString &table) const
{
    QList<DataView *> out;
    for (const Info &i : m_infos)
        if (!i.table.isEmpty() && i.table.compare(table, Qt::CaseInsensitive) == 0)
            out << i.view;
    return out;
}

// Lists the views to open in one loading step, in definition order. "Price" gives TbPrice, TiPrice
// and TsPrice; an empty step gives the editors' further views. Views marked Never, OnDemand or
// Scratch are left out whatever their step.
QList<DataView *> ViewSet::openingViews(const QString &step) const
{
    QList<DataView *> out;
    for (const Info &i : m_infos)
        if (i.opening == Opening::AtStart && i.step.compare(step, Qt::CaseInsensitive) == 0)
            out << i.view;
    return out;
}

QSqlDatabase ViewSet::databaseOf(const DataView *view) const
{
    for (const Info &i : m_infos)
        if (i.view == view)
            return database(i.link);
    // A view that does not belong to the set is taken to be on the engine's connection.
    return m_engine;
}

void ViewSet::setReadOnly(const QString &name, bool readOnly)
{
    DataView *v = view(name);
    if (!v)
        throw DbError(QStringLiteral("There is no view %1.").arg(name));
    v->setReadOnly(readOnly);
}

// Sets the mark both ways, so a right that is granted again makes the views writable. It
// overwrites whatever setReadOnly() gave the views named here, and the last call wins. The head
// views QbScore, QbPayment and QbTaxBlank are not touched.
void ViewSet::applyRights(bool editScore, bool editPayment, bool editTaxBlank)
{
    for (const char *n : {"TsScore", "TbScoreLnk", "TsScoreLnk", "TbScoreObj", "TsScoreObj"})
        req(n)->setReadOnly(!editScore);
    for (const char *n : {"TsPayment", "TbPaymentLnk"})
        req(n)->setReadOnly(!editPayment);
    req("TbTaxBlankLnk")->setReadOnly(!editTaxBlank);
}

// Returns the field list of a named index, found without regard to case, or a null string if the
// name is unknown. setIndex() relies on the empty result to tell an unknown index.
QString ViewSet::indexOrder(const QString &index)
{
    for (const NamedIndex &i : kIndexes)
        if (index.compare(QLatin1String(i.name), Qt::CaseInsensitive) == 0)
            return str(i.order);
    return QString();
}

// An unknown index throws before anything is changed, so the view keeps its former index and
// order. The fields of the index must exist in the view; they are not compared with its table
// here.
void ViewSet::setIndex(DataView *view, const QString &index)
{
    const QString order = indexOrder(index);
    if (order.isEmpty())
        throw DbError(QStringLiteral("There is no index %1.").arg(index));
    view->setProperty(kIndexProperty, index);
    view->setOrderBy(order);
}

// Reports the remembered name only while the view still has that index's order. After setIndex()
// with SE_Firm_ID the order is "ID_Code" and the name is returned; once the view is sorted by
// "Name_Who" through setOrderBy(), the result is empty. The texts are compared exactly, so even a
// different spacing counts as another order.
QString ViewSet::index(const DataView *view)
{
    const QString name = view->property(kIndexProperty).toString();
    // Sorted otherwise since: no index.
    return indexOrder(name) == view->orderBy() ? name : QString();
}

// Keeps the code and switches the filter on, or off if the code is empty. The code has to be
// stored first, because setStreetRestricted() reads it.
void ViewSet::setStreetRestriction(const QString &kuatu)
{
    m_streetCode = kuatu;
    setStreetRestricted(!kuatu.isEmpty());
}

// Switches the street filter without losing the code: off and on again brings back the streets of
// the code last given to setStreetRestriction().
void ViewSet::setStreetRestricted(bool on)
{
    DataView *street = req("TbStreet");
    // Nothing to do if the state is the same and, when the filter is on, its code is too.
    // Comparing the state alone would miss a change from one code to another while the filter
    // stays on. When it is off, a differing code does not matter.
    if (on == m_streetRestricted && (!on || m_streetApplied == m_streetCode))
        return;
    m_streetRestricted = on;
    // Remembers which code the view's condition was built with, for the comparison in the next
    // call.
    m_streetApplied = m_streetCode;
    if (on)
        street->setWhere(QStringLiteral("ID_Kuatu = ?"), {m_streetCode});
    else
        street->setWhere(QString());
}

// Joins each edit with the session it was made in, so an edit without a matching EventUser row
// does not appear. The two placeholders stand for the table name and then the document's key, and
// the values must be given in that order.
QString ViewSet::eventQuery()
{
    return QStringLiteral(
        "Select E.ID_EventEdit, E.ID_EventUser, E.DateEdit, E.ID_TypeEvent, E.ID_Code, E.TableName, E.Note, "
        "U.ID_Access, U.OS, U.Computer, U.Screen, U.Login, U.Name, U.DateIn, U.DateOut\r\n"
        "From EventEdit E\r\n"
        "Join EventUser U On U.ID_EventUser = E.ID_EventUser\r\n"
        "Where E.TableName = ? And E.ID_Code = ?");
}

// Points the event list at one document: kind is compared with TableName and key with ID_Code. The
// key field is passed again because setQuery() takes it along with the statement.
void ViewSet::setEventDocument(const QString &kind, int key)
{
    req("QbEvent")->setQuery(eventQuery(), {kind, key}, QStringLiteral("ID_EventEdit"));
}
