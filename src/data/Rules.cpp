#include "Rules.h"

#include "DbError.h"
#include "SqlHelpers.h"
#include "base/Iban.h"
#include "Views.h"

#include <QDateTime>

namespace {

using Moment = DataView::Moment;

QString str(const char *s)
{
    return QString::fromUtf8(s);
}

// The new-key rule: at the first write of a new row, the key field gets one
// more than the largest key of the table (1 for an empty table), whatever it
// held; a changed row keeps its key.
// The key is read and the row written in one transaction, under the
// table's counter lock, so that two workstations never take the same key.
void nextKeyOnInsert(ViewSet &set, DataView *view, const QString &keyField)
{
    view->setSaveAsOneTransaction(true);
    view->setRenumberOnClash(true);
    view->addRule(Moment::BeforePost, [&set, keyField](DataView &v) {
        if (v.state() != DataView::State::Insert)
            return;
        set.server().lockCounter(set.databaseOf(&v), v.table());
        const SqlHelpers helpers(set.server(), set.databaseOf(&v));
        v.setValue(keyField, helpers.NewKey(v.table(), keyField));
    });
}

// Created when a row is begun, Edited on every write. Each write's Edited
// is later than the one it replaces, by a millisecond at least, so that the
// check of a save against the stamp it read is exact: two saves within the
// same millisecond never pass for one.
void timeStamps(DataView *view, const QString &created = QStringLiteral("Created"),
                const QString &edited = QStringLiteral("Edited"))
{
    view->addRule(Moment::NewRecord,
                  [created](DataView &v) { v.setValue(created, QDateTime::currentDateTime()); });
    view->addRule(Moment::BeforePost, [edited](DataView &v) { v.setStamp(edited); });
}

// Re-reads the view after every write: keys given by the server and other
// workstations' changes appear; the current row stays.
void rereadAfterWrite(DataView *view)
{
    view->addRule(Moment::AfterPost, [](DataView &v) { v.refresh(); });
}

// Deletes every row of a detail view, first to last.
void deleteAllRows(DataView *detail)
{
    if (!detail->isOpen())
        detail->open();
    detail->first();
    while (!detail->isEmpty())
        detail->remove();
}

// Before the master's row is deleted, the rows of its details go, in this order.
void cascadeDelete(DataView *master, const QList<DataView *> &details)
{
    master->addRule(Moment::BeforeDelete, [details](DataView &) {
        for (DataView *d : details)
            deleteAllRows(d);
    });
}

// Before an insert, a list sorted by its key order is switched to the name order.
void switchIndexBeforeInsert(DataView *view, const QString &keyIndex, const QString &nameIndex)
{
    view->addRule(Moment::BeforeInsert, [keyIndex, nameIndex](DataView &v) {
        if (ViewSet::index(&v).compare(keyIndex, Qt::CaseInsensitive) == 0)
            ViewSet::setIndex(&v, nameIndex);
    });
}

void defaults(DataView *view, const QList<QPair<QString, QVariant>> &values)
{
    view->addRule(Moment::NewRecord, [values](DataView &v) {
        for (const auto &value : values)
            v.setValue(value.first, value.second);
    });
}

// An account number is stored as Iban::normalized gives it: an IBAN with a
// wrong length or wrong check digits, or any value longer than the field, is
// refused with a message naming the field, never cut. With `bankField`, an
// empty bank is taken from the code of a Ukrainian IBAN when that bank is in
// the list of banks.
void accountNumber(ViewSet &set, DataView *view, const QString &field, const QString &bankField = QString())
{
    view->addRule(Moment::BeforePost, [&set, field, bankField](DataView &v) {
        if (v.isNull(field))
            return;
        const QString number = Iban::normalized(v.value(field).toString());
        const QString problem = Iban::problem(number, v.label(field));
        if (!problem.isEmpty())
            throw DbError(problem);
        if (number != v.value(field).toString())
            v.setValue(field, number);
        if (bankField.isEmpty() || v.value(bankField).toInt() != 0)
            return;
        const int code = Iban::bankCode(number);
        const SqlHelpers helpers(set.server(), set.databaseOf(&v));
        if (code != 0 && helpers.QueryHasRows(QStringLiteral("SELECT ID_Bank FROM Bank WHERE ID_Bank = ?"), {code}))
            v.setValue(bankField, code);
    });
}

// The country 804 of a new record is Ukraine by its code; a list of
// countries that keeps Ukraine under another key gives that key instead,
// so that the default is a country of the list.
void homeCountry(ViewSet &set, DataView *view, const QStringList &fields)
{
    view->addRule(Moment::NewRecord, [&set, fields](DataView &v) {
        const SqlHelpers helpers(set.server(), set.databaseOf(&v));
        if (helpers.QueryHasRows(QStringLiteral("SELECT ID_Country FROM Country WHERE ID_Country = 804")))
            return;
        const QVariant key = helpers.QueryValue(
            QStringLiteral("SELECT MIN(ID_Country) FROM Country WHERE Name IN ('Україна', 'Украина', 'УКРАЇНА', 'УКРАИНА')"));
        if (key.isNull())
            return;
        for (const QString &field : fields)
            if (v.value(field).toInt() == 804)
                v.setValue(field, key);
    });
}

} // namespace

void ViewRules::attach(ViewSet &set)
{
    attachReference(set);
    attachAdministration(set);
    attachStatistics(set);
    attachDocuments(set);
}

void ViewRules::attachReference(ViewSet &set)
{
    const auto v = [&set](const char *name) { return set.view(str(name)); };

    // Tables numbered by the program.
    const struct {
        const char *view, *key;
    } numbered[] = {
        {"TbCountry", "ID_Country"},       {"TbAdvice", "ID_Code"},         {"TbPlace", "ID_Code"},
        {"TbTypeStatus", "ID_TypeStatus"}, {"TbTypeState", "ID_TypeState"},
    };
    for (const auto &n : numbered)
        nextKeyOnInsert(set, v(n.view), str(n.key));

    // People and firms: defaults, the order switch before an insert, re-reads.
    defaults(v("QbPeople"), {{QStringLiteral("ID_Country"), 804},
                             {QStringLiteral("Citizenship"), 804},
                             {QStringLiteral("ID_TypeDoc"), 1}});
    defaults(v("QbFirm"), {{QStringLiteral("Citizenship"), 804},
                           {QStringLiteral("ID_TypeFirm"), 1},
                           {QStringLiteral("ID_TypeDoc"), 19}});
    homeCountry(set, v("QbPeople"), {QStringLiteral("ID_Country"), QStringLiteral("Citizenship")});
    homeCountry(set, v("QbFirm"), {QStringLiteral("Citizenship")});
    switchIndexBeforeInsert(v("QbPeople"), QStringLiteral("PR_People"), QStringLiteral("SE_People_Name"));
    switchIndexBeforeInsert(v("QbFirm"), QStringLiteral("PR_Firm"), QStringLiteral("SE_Firm_Name"));
    for (const char *name : {"QbPeople", "QbFirm", "TbWorking", "TbBankScore", "TbKsp"})
        rereadAfterWrite(v(name));
    // A firm goes with its employments and then its bank accounts.
    cascadeDelete(v("QbFirm"), {v("TbWorking"), v("TbBankScore")});
    // Bank accounts: IBAN or an older number, the bank from the IBAN's code.
    accountNumber(set, v("TbBankScore"), QStringLiteral("CountNumber"), QStringLiteral("ID_Bank"));
    for (const char *name : {"QbPayment", "TsPayment", "TtPayment"})
        accountNumber(set, v(name), QStringLiteral("ID_BankScore"));
    // A land use goes with its kinds.
    cascadeDelete(v("TbUses"), {v("TbUsesLnk")});

    // A new street takes the territorial code of the restriction (its first
    // ten digits) or, without one, that of the street current when it began.
    ViewSet *s = &set;
    v("TbStreet")->addRule(Moment::BeforeInsert, [s](DataView &street) {
        if (s->m_streetRestricted)
            s->m_newStreetCode = s->m_streetCode.left(10);
        else
            s->m_newStreetCode = street.currentRow() >= 0 ? street.value(QStringLiteral("ID_Kuatu")).toString()
                                                          : QString();
    });
    v("TbStreet")->addRule(Moment::NewRecord, [s](DataView &street) {
        if (!s->m_newStreetCode.isEmpty())
            street.setValue(QStringLiteral("ID_Kuatu"), s->m_newStreetCode);
    });

    // A new export field is marked with the character 0xFE of code page 1251.
    defaults(v("TbExport"), {{QStringLiteral("Flag"), QStringLiteral("ю")}});

    // Price lists, prices and subdivisions carry their time stamps.
    for (const char *name : {"QbPriceList", "TbPrice", "TsPrice", "TiPrice", "TbScoreStamp"})
        timeStamps(v(name));
}

void ViewRules::attachAdministration(ViewSet &set)
{
    // A new user is active from the moment the row is begun; every write
    // stamps DateEdit.
    DataView *access = set.view(QStringLiteral("TbAccess"));
    access->addRule(Moment::NewRecord, [](DataView &v) {
        v.setValue(QStringLiteral("ID_Status"), 1);
        v.setValue(QStringLiteral("DateCreate"), QDateTime::currentDateTime());
    });
    access->addRule(Moment::BeforePost,
                    [](DataView &v) { v.setValue(QStringLiteral("DateEdit"), QDateTime::currentDateTime()); });
    // A group goes with its rules.
    cascadeDelete(set.view(QStringLiteral("TbRole")), {set.view(QStringLiteral("TbRoleLnk"))});
}

void ViewRules::attachStatistics(ViewSet &set)
{
    // A report header of form 9 or 10 gets today's date, its creation time
    // and, on every write, its change time; deleting it deletes its rows first.
    const struct {
        const char *header, *rows;
    } forms[] = {{"QbScoreLst9", "TbScoreStat9"}, {"QbScoreLst10", "TbScoreStat10"}};
    for (const auto &f : forms) {
        DataView *header = set.view(str(f.header));
        header->addRule(Moment::NewRecord,
                        [](DataView &v) { v.setValue(QStringLiteral("DateReport"), QDate::currentDate()); });
        timeStamps(header);
        cascadeDelete(header, {set.view(str(f.rows))});
    }
    // A new row of form 9: no category, natural persons, with VAT.
    set.view(QStringLiteral("TbScoreStat9"))->addRule(Moment::NewRecord, [](DataView &v) {
        v.setValue(QStringLiteral("ID_TypeCategory"), 0);
        v.setValue(QStringLiteral("ID_TypePay"), 1);
        v.setValue(QStringLiteral("ID_TypeTax"), 0);
    });
}
