/*
 * Moves a customer's details between the form, the keys held by the document being edited
 * (Cust_Firm, Cust_People, Cust_BankScore) and the database records. A typed code or a chosen name
 * is turned into a key, the key is put into m_editing, and the Show methods then fill the form
 * from those keys, so the keys must be set before anything is shown. StoreCustomer goes the other
 * way: it finds or creates the records behind the form and returns their keys without setting them
 * in m_editing. The customer's kind steers both directions: for a firm, Cust_People is its
 * representative; otherwise it is the customer.
 */
#include "documents/Customer.h"
#include "documents/CustomerColumns.h"

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "documents/ScoreEditing.h"
#include "documents/TextLookups.h"
#include "base/DaxFunctions.h"

using TextLookups::keyWithText;
using TextLookups::readRow;

namespace {

using State = DataView::State;

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

// The lookups and the records the tab writes are on the engine connection,
// as the people and firm lists are.
QSqlDatabase engineOf(const ViewSet &views)
{
    return views.database(ViewSet::Link::Engine);
}

// Where the customer's records are read while they are stored: the
// connection the people and firm views write through, which during a save
// is that of the save's transaction.
QSqlDatabase storingOn(const ViewSet &views)
{
    // Reading on the writing connection lets a later step of a save see rows that an earlier step
    // wrote but has not yet committed. Without a QbPeople view the engine connection is used.
    const DataView *people = views.view(QStringLiteral("QbPeople"));
    return people ? people->connection() : engineOf(views);
}

// Opens the view on first use and throws when there is none, so callers can use the result without
// testing it for null.
DataView *need(const ViewSet &views, const char *name)
{
    DataView *v = views.view(str(name));
    if (!v)
        throw DbError(QStringLiteral("There is no view %1.").arg(str(name)));
    if (!v->isOpen())
        v->open();
    return v;
}

// Rows are keyed by lower-case column names, so "ID_Code" is looked up as "id_code". A database
// null and an absent column both come back as an empty text.
QString text(const QVariantMap &row, const char *column)
{
    return row.value(str(column).toLower()).toString();
}

// Pads the bank's number with zeros to six digits: 1234 becomes "001234". A null bank gives an
// empty text, not "000000".
QString mfoText(const QVariant &bank)
{
    return bank.isNull() ? QString() : QStringLiteral("%1").arg(bank.toLongLong(), 6, 10, QLatin1Char('0'));
}

// A text for a column of `width` characters; an empty text is stored as no value.
QVariant stored(const QString &value, int width)
{
    // Only a truly empty text becomes null; one made of blanks is stored as it stands. Longer
    // texts are cut to the width.
    return value.isEmpty() ? QVariant() : QVariant(value.left(width));
}

// What a record holds and what the tab would write: the same, or not.
bool sameTexts(const QVariantMap &row, const QList<QPair<QString, QVariant>> &values)
{
    // Values are compared as text, so a null in the record equals a null made by stored() from an
    // empty field. The new values are already cut to their widths, so an overlong text does not
    // look changed on each save.
    for (const auto &v : values) {
        const QString now = row.value(v.first.toLower()).toString();
        if (now != v.second.toString())
            return false;
    }
    return true;
}

// Makes the record of that key current; a record another workstation (or
// another window) wrote since the view was read is found after a re-read.
bool locateFresh(DataView *view, const QString &keyField, const QVariant &key)
{
    if (view->locate(keyField, key))
        return true;
    view->refresh();
    return view->locate(keyField, key);
}

// Puts a record of `view` into edit mode (found by key) or appends one;
// writes the values and saves.
void write(DataView *view, const QString &keyField, const QVariant &key, const QList<QPair<QString, QVariant>> &values)
{
    // A null key means a new record. A key that cannot be found even after a re-read throws before
    // the view enters edit mode, so there is nothing to cancel.
    if (!key.isNull()) {
        if (!locateFresh(view, keyField, key))
            throw DbError(QStringLiteral("The record %1 of %2 is gone.").arg(key.toString(), view->name()));
        view->edit();
    } else {
        view->append();
    }
    try {
        for (const auto &v : values)
            view->setValue(v.first, v.second);
        view->post();
    } catch (...) {
        // A failed write must not leave the view in edit or append mode, because takeFirm, for
        // one, does not move a view that is not browsing. The state is tested first since the view
        // may already be back in Browse when the error arrives.
        if (view->state() != State::Browse)
            view->cancel();
        throw;
    }
}

using namespace CustomerColumns;

// The statements by which the customer's records are read by key.
QString firmRead()
{
    // The columns must cover those storeFirm writes: sameTexts takes a column that was not read as
    // empty, so a filled one missing here would make the record look changed every time.
    return QStringLiteral("SELECT ID_Code, Name_Who, Name_Towhom, Name_Whom, Address, Phone FROM Firm WHERE ID_Firm = ?");
}

QString bankRead()
{
    return QStringLiteral("SELECT Name FROM Bank WHERE ID_Bank = ?");
}

// Finds an account by firm and number, not by its own key. If a firm has the same number in
// several banks, the one with the lowest ID_Bank is taken.
QString accountRead()
{
    return QStringLiteral("SELECT ID_BankScore, ID_Bank FROM BankScore WHERE ID_Firm = ? AND CountNumber = ? "
                          "ORDER BY ID_Firm, ID_Bank, ID_BankScore LIMIT 1");
}

// An account is stored only when number, MFO and bank name are all given; blanks count as empty.
// StoreCustomer and readsAhead both ask this, so they agree on whether the account is touched.
bool accountComplete(const CustomerForm &f)
{
    return !f.account.trimmed().isEmpty() && !f.mfo.trimmed().isEmpty() && !f.bankName.trimmed().isEmpty();
}

} // namespace

Customer::Customer(ScoreEditing &editing) : m_editing(editing), m_views(editing.views())
{
}

const Server &Customer::server() const
{
    return m_views.server();
}

// Asked of m_editing at each call and not kept here, so there is no second copy to hold in step.
int Customer::kind() const
{
    return m_editing.customerKind();
}

// Moves the firm list to the firm if it can, and silently does nothing when the list is absent,
// closed or being edited, or the key is null, zero or negative. Code that depends on the move
// opens the view with need() first.
void Customer::takeFirm(const QVariant &firm)
{
    DataView *firms = m_views.view(QStringLiteral("QbFirm"));
    if (!firms || !firms->isOpen() || firms->state() != State::Browse || firm.toLongLong() <= 0)
        return;
    locateFresh(firms, QStringLiteral("ID_Firm"), firm);
}

// ---- filling the tab ------------------------------------------------------------------

void Customer::ShowCustomer(CustomerForm &f, bool withCode)
{
    // withCode is false when the lookup began from the code itself, so the text the user typed
    // stays in place. Everything else is cleared first, so a key without a record leaves empty
    // fields and not the previous customer's data.
    if (withCode)
        f.code.clear();
    f.name.clear();
    f.dative.clear();
    f.genitive.clear();
    f.address.clear();
    f.phone.clear();
    if (!isFirm(kind())) {
        const auto p = readRow(server(), engineOf(m_views),
                               QStringLiteral("SELECT Taxcode, Family, Family2, Family3, Address, Phone FROM People "
                                              "WHERE ID_People = ?"),
                               {m_editing.value(QStringLiteral("Cust_People"))});
        if (!p)
            return;
        if (withCode)
            f.code = text(*p, "Taxcode");
        f.name = text(*p, "Family");
        f.dative = text(*p, "Family2");
        f.genitive = text(*p, "Family3");
        f.address = text(*p, "Address");
        f.phone = text(*p, "Phone");
        return;
    }
    const QVariant firm = m_editing.value(QStringLiteral("Cust_Firm"));
    const auto r = readRow(server(), engineOf(m_views),
                           QStringLiteral("SELECT ID_Code, Name_Who, Name_Towhom, Name_Whom, Address, Phone FROM Firm "
                                          "WHERE ID_Firm = ?"),
                           {firm});
    if (!r)
        return;
    if (withCode)
        f.code = text(*r, "ID_Code");
    f.name = text(*r, "Name_Who");
    f.dative = text(*r, "Name_Towhom");
    f.genitive = text(*r, "Name_Whom");
    f.address = text(*r, "Address");
    f.phone = text(*r, "Phone");
    // The firm list stands on the customer, its employments and accounts follow.
    takeFirm(firm);
}

// Only a firm has a representative; for a person the fields are cleared and left so. Here
// Cust_People is read as the representative, while ShowCustomer reads the same key as the customer
// when the kind is not a firm.
void Customer::ShowRepresentative(CustomerForm &f)
{
    f.repCode.clear();
    f.repName.clear();
    f.repDative.clear();
    f.repGenitive.clear();
    f.position.clear();
    f.positionGenitive.clear();
    if (!isFirm(kind()))
        return;
    const QVariant person = m_editing.value(QStringLiteral("Cust_People"));
    const auto p = readRow(server(), engineOf(m_views),
                           QStringLiteral("SELECT Taxcode, Family, Family2, Family3 FROM People WHERE ID_People = ?"),
                           {person});
    if (p) {
        f.repCode = text(*p, "Taxcode");
        f.repName = text(*p, "Family");
        f.repDative = text(*p, "Family2");
        f.repGenitive = text(*p, "Family3");
    }
    // If the person has several employments at the firm, the one with the earliest DateIn gives
    // the position, and ID_Working settles ties. storeEmployment picks its record in the same
    // order, so the position shown is the one a save changes.
    const auto work = readRow(server(), engineOf(m_views),
                              QStringLiteral("SELECT T.Name, T.Name3 FROM Working W "
                                             "JOIN TypeWorking T ON T.ID_TypeWorking = W.ID_TypeWorking "
                                             "WHERE W.ID_Firm = ? AND W.ID_People = ? "
                                             "ORDER BY W.ID_Firm, W.DateIn, W.ID_Working LIMIT 1"),
                              {m_editing.value(QStringLiteral("Cust_Firm")), person});
    if (work) {
        f.position = text(*work, "Name");
        f.positionGenitive = text(*work, "Name3");
    }
}

// The account must match both Cust_BankScore and Cust_Firm, so an account key left over from
// another firm shows nothing. The left join still shows an account whose bank has no record, with
// an empty bank name.
void Customer::ShowCustomerAccount(CustomerForm &f)
{
    f.account.clear();
    f.mfo.clear();
    f.bankName.clear();
    if (!isFirm(kind()))
        return;
    const auto a = readRow(server(), engineOf(m_views),
                           QStringLiteral("SELECT A.CountNumber, A.ID_Bank, B.Name FROM BankScore A "
                                          "LEFT JOIN Bank B ON B.ID_Bank = A.ID_Bank "
                                          "WHERE A.ID_BankScore = ? AND A.ID_Firm = ?"),
                           {m_editing.value(QStringLiteral("Cust_BankScore")), m_editing.value(QStringLiteral("Cust_Firm"))});
    if (!a)
        return;
    f.account = text(*a, "CountNumber");
    f.mfo = mfoText(a->value(QStringLiteral("id_bank")));
    f.bankName = text(*a, "Name");
}

void Customer::showAll(CustomerForm &f)
{
    ShowCustomer(f, true);
    ShowRepresentative(f);
    ShowCustomerAccount(f);
}

// ---- lookups while typing -------------------------------------------------------------

bool Customer::CodeTyped(CustomerForm &f)
{
    // The lookup runs only while the name is empty, so finishing a code never replaces a customer
    // already entered. True tells the caller that a record was found and the form filled from it.
    if (!codeLookupLength(int(f.code.size())) || !f.name.isEmpty())
        return false;
    if (!isFirm(kind())) {
        const QVariant person = keyWithText(server(), engineOf(m_views), QStringLiteral("People"),
                                            QStringLiteral("ID_People"), QStringLiteral("Taxcode"), f.code,
                                            QStringLiteral("Family, ID_People"));
        if (person.isNull())
            return false;
        // The key is set first because ShowCustomer takes it from m_editing, not from an argument.
        m_editing.set(QStringLiteral("Cust_People"), person);
        ShowCustomer(f, false);
        return true;
    }
    const QVariant firm = keyWithText(server(), engineOf(m_views), QStringLiteral("Firm"), QStringLiteral("ID_Firm"),
                                      QStringLiteral("ID_Code"), f.code, QStringLiteral("Name_Who, ID_Firm"));
    if (firm.isNull())
        return false;
    // All three keys are replaced together; otherwise the previous firm's representative or
    // account would stay attached to the new firm.
    const ScoreEditing::FirmParties parties = m_editing.firstOfFirm(firm);
    m_editing.set(QStringLiteral("Cust_Firm"), firm);
    m_editing.set(QStringLiteral("Cust_People"), parties.people);
    m_editing.set(QStringLiteral("Cust_BankScore"), parties.account);
    ShowCustomer(f, false);
    ShowRepresentative(f);
    ShowCustomerAccount(f);
    return true;
}

// Looks only at a code of exactly ten characters and only while the representative's name is
// empty. A code that finds nobody leaves both the form and Cust_People as they were.
bool Customer::RepresentativeCodeTyped(CustomerForm &f)
{
    if (f.repCode.size() != 10 || !f.repName.isEmpty())
        return false;
    const QVariant person = keyWithText(server(), engineOf(m_views), QStringLiteral("People"),
                                        QStringLiteral("ID_People"), QStringLiteral("Taxcode"), f.repCode,
                                        QStringLiteral("Family, ID_People"));
    if (person.isNull())
        return false;
    m_editing.set(QStringLiteral("Cust_People"), person);
    ShowRepresentative(f);
    return true;
}

bool Customer::MfoTyped(CustomerForm &f)
{
    if (f.mfo.size() != 6)
        return false;
    bool ok = false;
    // Banks are keyed by the MFO as a number, so "001234" is looked up as 1234. A text that is not
    // a number ends the lookup without touching the bank name.
    const int mfo = f.mfo.trimmed().toInt(&ok);
    if (!ok)
        return false;
    const auto bank = readRow(server(), engineOf(m_views), QStringLiteral("SELECT Name FROM Bank WHERE ID_Bank = ?"),
                              {mfo});
    if (!bank)
        return false;
    f.bankName = text(*bank, "Name");
    return true;
}

// Fills in the MFO and bank name of an account the firm already has, once the number is six
// characters long. Only the form changes: Cust_BankScore is not set here.
bool Customer::AccountTyped(CustomerForm &f)
{
    if (f.account.size() != 6)
        return false;
    const QVariant firm = m_editing.value(QStringLiteral("Cust_Firm"));
    // Without an existing firm there are no accounts to search, so the lookup stops before moving
    // the firm list.
    if (!readRow(server(), engineOf(m_views), QStringLiteral("SELECT ID_Firm FROM Firm WHERE ID_Firm = ?"), {firm}))
        return false;
    takeFirm(firm);
    const auto a = readRow(server(), engineOf(m_views),
                           QStringLiteral("SELECT A.ID_Bank, B.Name FROM BankScore A "
                                          "LEFT JOIN Bank B ON B.ID_Bank = A.ID_Bank "
                                          "WHERE A.ID_Firm = ? AND A.CountNumber = ? "
                                          "ORDER BY A.ID_Firm, A.ID_Bank, A.ID_BankScore LIMIT 1"),
                           {firm, f.account});
    if (!a)
        return false;
    f.mfo = mfoText(a->value(QStringLiteral("id_bank")));
    f.bankName = text(*a, "Name");
    return true;
}

// ---- the suggestion list --------------------------------------------------------------

QStringList Customer::NameSuggestions(const QString &typed) const
{
    // The kind decides which table the customer's names come from. PeopleSuggestions searches
    // people whatever the kind is.
    if (isFirm(kind()))
        return TextLookups::startingWith(server(), engineOf(m_views), QStringLiteral("Firm"), QStringLiteral("Name_Who"),
                                         typed, SuggestionRows);
    return PeopleSuggestions(typed);
}

QStringList Customer::PeopleSuggestions(const QString &typed) const
{
    return TextLookups::startingWith(server(), engineOf(m_views), QStringLiteral("People"), QStringLiteral("Family"),
                                     typed, SuggestionRows);
}

// The chosen text goes into the form even when no record has that name. Names of three characters
// or fewer are never looked up, so three characters return false at once and four go on to the
// search.
bool Customer::NameChosen(CustomerForm &f, const QString &chosen)
{
    f.name = chosen;
    if (chosen.size() <= 3)
        return false;
    if (!isFirm(kind())) {
        const QVariant person = keyWithText(server(), engineOf(m_views), QStringLiteral("People"),
                                            QStringLiteral("ID_People"), QStringLiteral("Family"), chosen,
                                            QStringLiteral("Family, ID_People"));
        if (person.isNull())
            return false;
        m_editing.set(QStringLiteral("Cust_People"), person);
        // Here the code is filled from the record too, as the search went by name; CodeTyped
        // leaves it alone.
        ShowCustomer(f, true);
        return true;
    }
    const QVariant firm = keyWithText(server(), engineOf(m_views), QStringLiteral("Firm"), QStringLiteral("ID_Firm"),
                                      QStringLiteral("Name_Who"), chosen, QStringLiteral("Name_Who, ID_Firm"));
    if (firm.isNull())
        return false;
    const ScoreEditing::FirmParties parties = m_editing.firstOfFirm(firm);
    m_editing.set(QStringLiteral("Cust_Firm"), firm);
    m_editing.set(QStringLiteral("Cust_People"), parties.people);
    m_editing.set(QStringLiteral("Cust_BankScore"), parties.account);
    showAll(f);
    return true;
}

// Works as NameChosen does for a person, but fills only the representative's fields. When a record
// is found, ShowRepresentative clears the name just set and reads it back from that record.
bool Customer::RepresentativeChosen(CustomerForm &f, const QString &chosen)
{
    f.repName = chosen;
    if (chosen.size() <= 3)
        return false;
    const QVariant person = keyWithText(server(), engineOf(m_views), QStringLiteral("People"),
                                        QStringLiteral("ID_People"), QStringLiteral("Family"), chosen,
                                        QStringLiteral("Family, ID_People"));
    if (person.isNull())
        return false;
    m_editing.set(QStringLiteral("Cust_People"), person);
    ShowRepresentative(f);
    return true;
}

// ---- records chosen from the lists ----------------------------------------------------

void Customer::FirmPicked(CustomerForm &f, const QVariant &firm)
{
    // The key comes straight from a list, so no search by text is needed. Besides the three party
    // keys it sets Cust_Name at once; if the firm's record cannot be read, Cust_Name keeps its old
    // value.
    const ScoreEditing::FirmParties parties = m_editing.firstOfFirm(firm);
    m_editing.set(QStringLiteral("Cust_Firm"), firm);
    if (const auto r = readRow(server(), engineOf(m_views), QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = ?"),
                               {firm}))
        m_editing.set(QStringLiteral("Cust_Name"), text(*r, "Name_Who").left(250));
    m_editing.set(QStringLiteral("Cust_People"), parties.people);
    m_editing.set(QStringLiteral("Cust_BankScore"), parties.account);
    showAll(f);
}

void Customer::PersonPicked(CustomerForm &f, const QVariant &person)
{
    m_editing.set(QStringLiteral("Cust_People"), person);
    if (const auto r = readRow(server(), engineOf(m_views),
                               QStringLiteral("SELECT Family FROM People WHERE ID_People = ?"), {person}))
        m_editing.set(QStringLiteral("Cust_Name"), text(*r, "Family").left(250));
    ShowCustomer(f, true);
}

// Cust_Name is left alone, unlike in PersonPicked, because for a firm it holds the firm's name and
// not the representative's.
void Customer::RepresentativePicked(CustomerForm &f, const QVariant &person)
{
    m_editing.set(QStringLiteral("Cust_People"), person);
    ShowRepresentative(f);
}

// Changes the form only. No key is set, since storeAccount finds or writes the bank from the
// form's MFO and name.
void Customer::BankPicked(CustomerForm &f, const QVariant &mfo, const QString &name)
{
    f.mfo = mfo.isNull() ? QString() : QString::number(mfo.toLongLong());
    f.bankName = name;
}

// ---- name forms -----------------------------------------------------------------------

void Customer::fillDative(CustomerForm &f) const
{
    // A form the user has already entered is kept; only an empty or blank one is filled. A firm's
    // name is taken over unchanged, while a person's name is put into the dative.
    if (!f.dative.trimmed().isEmpty())
        return;
    const QString name = f.name.trimmed();
    f.dative = isFirm(kind()) ? name : DaxFunctions::PersonsDative(name);
}

void Customer::fillGenitive(CustomerForm &f) const
{
    if (!f.genitive.trimmed().isEmpty())
        return;
    const QString name = f.name.trimmed();
    f.genitive = isFirm(kind()) ? name : DaxFunctions::PersonGenitive(name);
}

// There is no test of the kind: a representative is a person, so the name is always declined.
void Customer::fillRepresentativeDative(CustomerForm &f) const
{
    if (f.repDative.trimmed().isEmpty())
        f.repDative = DaxFunctions::PersonsDative(f.repName.trimmed());
}

void Customer::fillRepresentativeGenitive(CustomerForm &f) const
{
    if (f.repGenitive.trimmed().isEmpty())
        f.repGenitive = DaxFunctions::PersonGenitive(f.repName.trimmed());
}

// ---- storing --------------------------------------------------------------------------

int Customer::storePerson(const QVariant &key, const QString &code, const QString &name,
                          const QList<QPair<QString, QString>> &texts)
{
    // Only the columns named in texts are compared and written. A representative comes with four
    // of them, so storing one leaves the person's address and phone as they are.
    const Server &s = server();
    const QSqlDatabase db = storingOn(m_views);
    // Texts are cut to these widths before they are compared or written; a column not listed gets
    // 200.
    static const QHash<QString, int> widths = {{QStringLiteral("Taxcode"), 12}, {QStringLiteral("Family"), 200},
                                               {QStringLiteral("Family2"), 200}, {QStringLiteral("Family3"), 200},
                                               {QStringLiteral("Address"), 200}, {QStringLiteral("Phone"), 50}};
    QList<QPair<QString, QVariant>> values;
    QStringList columns;
    for (const auto &t : texts) {
        values.append({t.first, stored(t.second, widths.value(t.first, 200))});
        columns << t.first;
    }
    const QString read = personRead(columns);
    // By key (its stored values read at once), else by tax number, else by name.
    QVariant found;
    std::optional<QVariantMap> row;
    // The assignment inside the condition is meant: the row read to prove that the key exists is
    // kept for the comparison below. A key that is null, not positive or without a record leaves
    // found null, and the search goes on by tax number.
    if (key.toLongLong() > 0 && (row = readRow(s, db, read, {key})))
        found = key;
    if (found.isNull())
        found = keyWithText(s, db, QStringLiteral("People"), QStringLiteral("ID_People"), QStringLiteral("Taxcode"), code,
                            QStringLiteral("Family, ID_People"));
    if (found.isNull())
        found = keyWithText(s, db, QStringLiteral("People"), QStringLiteral("ID_People"), QStringLiteral("Family"), name,
                            QStringLiteral("Family, ID_People"));
    if (!found.isNull()) {
        // A record that already holds the tab's values is left alone.
        if (!row)
            row = readRow(s, db, read, {found});
        // An unchanged person costs no write, and the view is not even opened.
        if (row && sameTexts(*row, values))
            return found.toInt();
    }
    DataView *people = need(m_views, "QbPeople");
    write(people, QStringLiteral("ID_People"), found, values);
    // The key is not among the values written, so for an appended record it is taken from the view
    // after the post. For an edited record this is the key that was found.
    return people->value(QStringLiteral("ID_People")).toInt();
}

// Follows the same steps as storePerson: key, then code, then name, and a write only on a
// difference. The record found by code or name may be another firm than Cust_Firm, so callers must
// go on with the returned key.
int Customer::storeFirm(const CustomerForm &f)
{
    const Server &s = server();
    const QSqlDatabase db = storingOn(m_views);
    const QVariant key = m_editing.value(QStringLiteral("Cust_Firm"));
    const QString read = firmRead();
    // By key (its stored values read at once), else by code, else by name.
    QVariant found;
    std::optional<QVariantMap> row;
    if (key.toLongLong() > 0 && (row = readRow(s, db, read, {key})))
        found = key;
    if (found.isNull())
        found = keyWithText(s, db, QStringLiteral("Firm"), QStringLiteral("ID_Firm"), QStringLiteral("ID_Code"), f.code,
                            QStringLiteral("Name_Who, ID_Firm"));
    if (found.isNull())
        found = keyWithText(s, db, QStringLiteral("Firm"), QStringLiteral("ID_Firm"), QStringLiteral("Name_Who"), f.name,
                            QStringLiteral("Name_Who, ID_Firm"));
    // Firms have their own widths: 20 for the code and 100 for the phone, against 12 and 50 for
    // people.
    const QList<QPair<QString, QVariant>> values = {
        {QStringLiteral("ID_Code"), stored(f.code, 20)},      {QStringLiteral("Name_Who"), stored(f.name, 200)},
        {QStringLiteral("Name_Towhom"), stored(f.dative, 200)}, {QStringLiteral("Name_Whom"), stored(f.genitive, 200)},
        {QStringLiteral("Address"), stored(f.address, 200)},  {QStringLiteral("Phone"), stored(f.phone, 100)},
    };
    if (!found.isNull()) {
        if (!row)
            row = readRow(s, db, read, {found});
        if (row && sameTexts(*row, values))
            return found.toInt();
    }
    DataView *firms = need(m_views, "QbFirm");
    write(firms, QStringLiteral("ID_Firm"), found, values);
    return firms->value(QStringLiteral("ID_Firm")).toInt();
}

int Customer::storeTypeWorking(const QString &name, const QString &genitive)
{
    const Server &s = server();
    // Unlike the other store methods, this one reads, locks the counter and takes the new key on
    // the OleDb connection, not on that of storingOn.
    const QSqlDatabase db = m_views.database(ViewSet::Link::OleDb);
    const QVariant found = keyWithText(s, db, QStringLiteral("TypeWorking"), QStringLiteral("ID_TypeWorking"),
                                       QStringLiteral("Name"), name, QStringLiteral("Name, ID_TypeWorking"));
    const QList<QPair<QString, QVariant>> values = {{QStringLiteral("Name"), stored(name, 200)},
                                                    {QStringLiteral("Name3"), stored(genitive, 200)}};
    DataView *kinds = need(m_views, "TbTypeWorking");
    if (!found.isNull()) {
        // The kind of work is found by its name alone, so a difference here normally means a
        // changed genitive, which is then written to the shared record.
        const auto row = readRow(s, db, QStringLiteral("SELECT Name, Name3 FROM TypeWorking WHERE ID_TypeWorking = ?"),
                                 {found});
        if (!row || !sameTexts(*row, values))
            write(kinds, QStringLiteral("ID_TypeWorking"), found, values);
        return found.toInt();
    }
    // Kinds of work are numbered by the program: the next key under the
    // counter's lock, written in the same transaction.
    Transaction t(s, db);
    // The lock must come before NewKey; otherwise two workstations could work out the same next
    // key and one insert would clash.
    s.lockCounter(db, QStringLiteral("TypeWorking"));
    const int key = SqlHelpers(s, db).NewKey(QStringLiteral("TypeWorking"), QStringLiteral("ID_TypeWorking"));
    QList<QPair<QString, QVariant>> withKey = values;
    // This view is given its key among the values, while the null key passed to write() makes it
    // append a record.
    withKey.prepend({QStringLiteral("ID_TypeWorking"), key});
    write(kinds, QStringLiteral("ID_TypeWorking"), QVariant(), withKey);
    t.commit();
    return key;
}

// Changes the person's earliest employment at the firm to the given kind of work and does not add
// a second one; a record is appended only when there is none.
void Customer::storeEmployment(int firm, int people, int typeWorking)
{
    const auto work = readRow(server(), storingOn(m_views),
                              QStringLiteral("SELECT ID_Working, ID_TypeWorking FROM Working "
                                             "WHERE ID_Firm = ? AND ID_People = ? "
                                             "ORDER BY ID_Firm, DateIn, ID_Working LIMIT 1"),
                              {firm, people});
    if (work && work->value(QStringLiteral("id_typeworking")).toInt() == typeWorking)
        return;
    // The employment belongs to the firm: the firm list stands on it.
    need(m_views, "QbFirm");
    // The need() above comes first because takeFirm passes over a closed list. The values written
    // below hold no ID_Firm, so the firm has to come from the record the list stands on.
    takeFirm(firm);
    DataView *works = need(m_views, "TbWorking");
    write(works, QStringLiteral("ID_Working"), work ? work->value(QStringLiteral("id_working")) : QVariant(),
          {{QStringLiteral("ID_People"), people}, {QStringLiteral("ID_TypeWorking"), typeWorking}});
}

// Stores the bank first and then the account that refers to it, and returns the account's key.
int Customer::storeAccount(int firm, const CustomerForm &f)
{
    const Server &s = server();
    const QSqlDatabase db = storingOn(m_views);
    const int mfo = DaxFunctions::TxtToInt(f.mfo.trimmed());
    // Cut to the stored width before the comparison, so a longer name does not cause a write on
    // every save.
    const QString bankName = f.bankName.trimmed().left(200);
    const auto bank = readRow(s, db, bankRead(), {mfo});
    if (!bank || text(*bank, "Name") != bankName) {
        DataView *banks = need(m_views, "QbBank");
        // A bank's key is its MFO, so it is written as a value even for a new bank. For a known
        // bank with another name, the shared record is renamed.
        write(banks, QStringLiteral("ID_Bank"), bank ? QVariant(mfo) : QVariant(),
              {{QStringLiteral("ID_Bank"), mfo}, {QStringLiteral("Name"), bankName}});
    }
    const QString number = f.account.trimmed();
    const auto account = readRow(s, db, accountRead(), {firm, number});
    // The same number at the same bank needs no write. If the bank differs, the existing account
    // is moved to the new bank below and keeps its key.
    if (account && account->value(QStringLiteral("id_bank")).toInt() == mfo)
        return account->value(QStringLiteral("id_bankscore")).toInt();
    need(m_views, "QbFirm");
    takeFirm(firm);
    DataView *accounts = need(m_views, "TbBankScore");
    write(accounts, QStringLiteral("ID_BankScore"), account ? account->value(QStringLiteral("id_bankscore")) : QVariant(),
          {{QStringLiteral("CountNumber"), number}, {QStringLiteral("ID_Bank"), mfo}});
    return accounts->value(QStringLiteral("ID_BankScore")).toInt();
}

// The firm goes first because the employment and the account need its key. An empty name stores
// nothing, and a key for any part that was skipped keeps its initial value in the result.
Customer::Keys Customer::StoreCustomer(const CustomerForm &f)
{
    Keys keys;
    if (f.name.trimmed().isEmpty())
        return keys;
    if (!isFirm(kind())) {
        keys.people = storePerson(m_editing.value(QStringLiteral("Cust_People")), f.code, f.name,
                                  columnTexts(customerPersonColumns(),
                                              {f.code, f.name, f.dative, f.genitive, f.address, f.phone}));
        m_editing.set(QStringLiteral("Cust_Name"), f.name.left(200));
        return keys;
    }
    keys.firm = storeFirm(f);
    m_editing.set(QStringLiteral("Cust_Name"), f.name.left(200));
    if (!f.repName.trimmed().isEmpty()) {
        keys.people = storePerson(m_editing.value(QStringLiteral("Cust_People")), f.repCode, f.repName,
                                  columnTexts(representativeColumns(),
                                              {f.repCode, f.repName, f.repDative, f.repGenitive}));
        // storeTypeWorking runs first, as its result is an argument of storeEmployment. With a
        // blank position, any employment already recorded stays untouched.
        if (!f.position.trimmed().isEmpty())
            storeEmployment(keys.firm, keys.people, storeTypeWorking(f.position, f.positionGenitive));
    }
    if (accountComplete(f))
        keys.account = storeAccount(keys.firm, f);
    return keys;
}

// Lists, without running them, the reads by key that StoreCustomer would make for this form.
// Statements and parameters must stay the same as in the store methods, which is why both take
// them from the same functions. An existing firm with a representative and a complete account
// gives four: firm, person, bank and account.
QList<std::pair<QString, QVariantList>> Customer::readsAhead(const CustomerForm &f) const
{
    QList<std::pair<QString, QVariantList>> reads;
    if (f.name.trimmed().isEmpty())
        return reads;
    const Server &s = server();
    const QVariant people = m_editing.value(QStringLiteral("Cust_People"));
    // The same test as in storePerson: without a positive key it does not read by key but searches
    // by text, and such searches are not listed here.
    const bool hasPerson = people.toLongLong() > 0;
    if (!isFirm(kind())) {
        if (hasPerson)
            reads.append({s.translate(personRead(customerPersonColumns())), {people}});
        return reads;
    }
    const QVariant firm = m_editing.value(QStringLiteral("Cust_Firm"));
    // A firm without a key yet gives an empty list, even if a representative is entered, because
    // the account read needs the firm's key.
    if (firm.toLongLong() <= 0)
        return reads;
    reads.append({s.translate(firmRead()), {firm}});
    if (hasPerson && !f.repName.trimmed().isEmpty())
        reads.append({s.translate(personRead(representativeColumns())), {people}});
    if (accountComplete(f)) {
        // The MFO and the number are trimmed and converted just as in storeAccount, so the
        // parameters match those it will use.
        reads.append({s.translate(bankRead()), {DaxFunctions::TxtToInt(f.mfo.trimmed())}});
        reads.append({s.translate(accountRead()), {firm, f.account.trimmed()}});
    }
    return reads;
}
