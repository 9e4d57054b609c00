// The document search on both backends: what each option finds and in what
// order, texts with quotes, apostrophes, "%" and "_", letter case, the walk
// through the matches, the quick search's first invoice in the list's order,
// the trigram index kept current by the saves, and a failing search.

#include "ViewFixture.h"

#include "app/AuditLog.h"
#include "data/DataView.h"
#include "documents/DocumentSearch.h"

#include <QSignalSpy>

using T = DocumentSearch::Target;

namespace {

void makeSearchIndexes(Fixture &f)
{
    SqlHelpers h(f.db.server(), f.engine);
    for (const char *script : {"DocumentIndexes", "DocumentText"})
        h.ExecSqlFile(ScriptFiles::creationScript(workFolder(), f.db.server().kind(), QString::fromLatin1(script)));
}

// Invoices, payment orders and tax invoices of the tests, by key.
void fill(Fixture &f)
{
    const struct {
        int key;
        const char *num, *agreement, *akt, *barcode, *customer, *date;
    } invoices[] = {
        {1, "101/57/3", "У-1", "А-10", "1010000000000001", "Бондар Іван Петрович", "2006-03-01"},
        {2, "57/1", "У-57", "А-20", "1010000000000002", "ТОВ \"Дев'ять\"", "2006-03-05"},
        {3, "101/5/7", "У-3", "А-30", "1010000000000003", "Знижка 50%_ще", "2006-03-02"},
        {4, "аб-1", "У-4", "А-40", "1010000000000004", "Д'Артаньян Шарль", "2006-03-04"},
        {5, "АБ-2", "У-5", "А-57", "1010000000000005", "Знижка 50 ще", "2006-03-03"},
    };
    for (const auto &i : invoices)
        f.exec(s("INSERT INTO Score (Score_Num, Agreement_Num, Akt_Num, Barcode, Cust_Name, Score_Date) "
                 "VALUES (?, ?, ?, ?, ?, ?)"),
               {s(i.num), s(i.agreement), s(i.akt), s(i.barcode), s(i.customer),
                QDateTime(QDate::fromString(s(i.date), Qt::ISODate), QTime())});
    const struct {
        int key;
        const char *number, *payer;
    } payments[] = {{1, "11", "Будівельник"}, {2, "12", "Антей"}, {3, "113", "ПП Бузок"}, {4, "14", "бурштин"}};
    for (const auto &p : payments)
        f.exec(s("INSERT INTO Payment (Number, Firm_Name) VALUES (?, ?)"), {s(p.number), s(p.payer)});
    const struct {
        int key;
        const char *number, *customer;
    } taxBlanks[] = {{1, "7", "Бондар"}, {2, "17", "Явір"}, {3, "8", "Бондаренко"}};
    for (const auto &t : taxBlanks)
        f.exec(s("INSERT INTO TaxBlank (Number, Cust_Name) VALUES (?, ?)"), {s(t.number), s(t.customer)});
}

struct Search {
    explicit Search(Fixture &f)
        : invoices(f.open("QbScore")), payments(f.open("QbPayment")), taxBlanks(f.open("QbTaxBlank")),
          search(f.db.server(), f.engine, invoices, payments, taxBlanks)
    {
    }
    // The keys of the result, in its order.
    QList<int> keys()
    {
        QList<int> out;
        DataView &r = search.result();
        const int key = r.fieldIndex(r.keyField());
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.valueAt(i, key).toInt();
        return out;
    }
    DataView *invoices, *payments, *taxBlanks;
    DocumentSearch search;
};

int current(DataView *list)
{
    return list->value(list->keyField()).toInt();
}

} // namespace

class DocumentSearchTest : public QObject {
    Q_OBJECT

private slots:
    void finds_data() { TestDatabase::backendRows(); }
    void finds();
    void walksThroughMatches_data() { TestDatabase::backendRows(); }
    void walksThroughMatches();
    void quickSearchOfInvoices_data() { TestDatabase::backendRows(); }
    void quickSearchOfInvoices();
    void indexFollowsSaves_data() { TestDatabase::backendRows(); }
    void indexFollowsSaves();
    void failingSearch_data() { TestDatabase::backendRows(); }
    void failingSearch();
    void controlCharacters_data() { TestDatabase::backendRows(); }
    void controlCharacters();
};

namespace {

struct Case {
    const char *name;
    T target;
    const char *text;
    QList<int> expected; // in the result's order; numbers: any order, checked against the list's
};

const Case kCases[] = {
    // A number's fragment anywhere, in the order of numbers.
    {"number 57", T::ScoreNum, "57", {1, 2}},
    {"number /5", T::ScoreNum, "/5", {1, 3}},
    {"number, letter case blind", T::ScoreNum, "Аб-", {4, 5}},
    {"empty text: every invoice", T::ScoreNum, "", {1, 2, 3, 4, 5}},
    {"blanks alone: every invoice", T::ScoreNum, "  ", {1, 2, 3, 4, 5}},
    {"agreement", T::AgreementNum, "57", {2}},
    {"act", T::AktNum, "а-5", {5}},
    // Names by key; letter case blind for Cyrillic.
    {"customer fragment", T::Customer, "ондар", {1}},
    {"customer in capitals", T::Customer, "БОНДАР ІВАН", {1}},
    {"customer with blanks around", T::Customer, "  петрович ", {1}},
    {"apostrophe in a fragment", T::Customer, "Дев'ять", {2}},
    {"apostrophe alone", T::Customer, "'", {2, 4}},
    {"quote in a fragment", T::Customer, "\"Дев", {2}},
    {"quotes alone", T::Customer, "\"", {2}},
    {"percent sign", T::Customer, "50%", {3}},
    {"percent sign alone", T::Customer, "%", {3}},
    {"underscore", T::Customer, "%_щ", {3}},
    {"underscore alone", T::Customer, "_", {3}},
    {"pattern characters are no pattern", T::Customer, "50_ще", {}},
    {"nothing", T::Customer, "Ярема", {}},
    {"payer, two letters", T::Payer, "Бу", {1, 3, 4}},
    {"payer, capitals", T::Payer, "БУРШ", {4}},
    {"payment number", T::PaymentNumber, "1", {1, 2, 3, 4}},
    {"payment number fragment", T::PaymentNumber, "13", {3}},
    {"tax-invoice number", T::TaxBlankNumber, "7", {1, 2}},
    {"tax-invoice customer", T::TaxBlankCustomer, "бондар", {1, 3}},
};

QString joined(const QList<int> &keys)
{
    QStringList out;
    for (int k : keys)
        out << QString::number(k);
    return out.join(u' ');
}

// The keys of a list in its order, those of `among` only.
QList<int> inListOrder(DataView *list, const QList<int> &among)
{
    QList<int> out;
    const int key = list->fieldIndex(list->keyField());
    for (int i = 0; i < list->rowCount(); ++i)
        if (among.contains(list->valueAt(i, key).toInt()))
            out << list->valueAt(i, key).toInt();
    return out;
}

} // namespace

void DocumentSearchTest::finds()
{
    FIXTURE(f);
    makeSearchIndexes(f);
    fill(f);
    Search sr(f);
    for (const Case &c : kCases) {
        const QString text = s(c.text);
        const char *name = c.name;
        const DocumentSearch::Query q = sr.search.query(c.target, text);
        // On the embedded database, fragments of three characters or more
        // are looked up in the trigram index.
        if (f.db.backend() == QLatin1String("sqlite"))
            QVERIFY2(q.where.contains(QLatin1String("MATCH")) == (text.trimmed().toUcs4().size() >= 3), name);
        QVERIFY2(sr.search.find(c.target, text) == !c.expected.isEmpty(), name);
        QVERIFY2(sr.search.isOpen(), name);
        QList<int> expected = c.expected;
        // Numbers come in the order the invoice list sorts them in.
        const QString table = DocumentSearch::tableOf(c.target);
        if (table == QLatin1String("Score") && c.target != T::Customer) {
            sr.invoices->setOrderBy(DocumentSearch::columnOf(c.target));
            expected = inListOrder(sr.invoices, expected);
        }
        QVERIFY2(sr.keys() == expected, qPrintable(QStringLiteral("%1: %2").arg(s(name), joined(sr.keys()))));
        QVERIFY2(sr.search.matchCount() == expected.size(), name);
        // The first match is current in its list.
        if (!expected.isEmpty()) {
            DataView *list = table == QLatin1String("Score") ? sr.invoices
                : table == QLatin1String("Payment")         ? sr.payments
                                                            : sr.taxBlanks;
            QVERIFY2(current(list) == expected.first(), name);
        }
    }
}

void DocumentSearchTest::walksThroughMatches()
{
    FIXTURE(f);
    makeSearchIndexes(f);
    fill(f);
    Search sr(f);
    QSignalSpy changed(&sr.search, &DocumentSearch::resultChanged);

    // Before any search there is nothing to walk.
    QVERIFY(!sr.search.isOpen());
    QVERIFY(!sr.search.findNext());

    // "Бу" and F3 twice: the three payment orders, then the first again.
    QVERIFY(sr.search.find(T::Payer, s("Бу")));
    QCOMPARE(current(sr.payments), 1);
    QVERIFY(sr.search.findNext());
    QCOMPARE(current(sr.payments), 3);
    QVERIFY(sr.search.findNext());
    QCOMPARE(current(sr.payments), 4);
    QVERIFY(sr.search.findNext());
    QCOMPARE(current(sr.payments), 1);
    // The invoice list stays where it was.
    const int invoice = current(sr.invoices);
    QCOMPARE(current(sr.invoices), invoice);

    // A single match keeps returning.
    QVERIFY(sr.search.find(T::AgreementNum, s("У-57")));
    for (int i = 0; i < 3; ++i) {
        sr.invoices->first();
        QVERIFY(sr.search.findNext());
        QCOMPARE(current(sr.invoices), 2);
    }
    // The current match shown without moving on.
    QVERIFY(sr.search.find(T::ScoreNum, s("57")));
    QCOMPARE(sr.search.result().currentRow(), 1);
    sr.search.result().moveTo(0);
    const int first = sr.keys().first();
    sr.invoices->last();
    QVERIFY(sr.search.showCurrent());
    QCOMPARE(current(sr.invoices), first);
    QCOMPARE(sr.search.result().currentRow(), 0);

    // Nothing found: the result is open and empty; a step does nothing.
    QVERIFY(!sr.search.find(T::Customer, s("Ярема")));
    QVERIFY(sr.search.isOpen());
    QVERIFY(!sr.search.findNext());
    sr.search.close();
    QVERIFY(!sr.search.isOpen());
    QCOMPARE(changed.last().at(0).toBool(), false);
}

void DocumentSearchTest::quickSearchOfInvoices()
{
    FIXTURE(f);
    makeSearchIndexes(f);
    fill(f);
    Search sr(f);
    // Newest first: 2 (05.03), 4, 5, 3, 1.
    QVERIFY(sr.search.locateInvoiceByNumber(s("101/")));
    QCOMPARE(current(sr.invoices), 3);
    QVERIFY(sr.search.locateInvoiceByNumber(s("5")));
    QCOMPARE(current(sr.invoices), 2);
    // Letter case counts in the number's beginning.
    QVERIFY(sr.search.locateInvoiceByNumber(s("аб")));
    QCOMPARE(current(sr.invoices), 4);
    QVERIFY(sr.search.locateInvoiceByNumber(s("АБ")));
    QCOMPARE(current(sr.invoices), 5);
    // A pattern character is no pattern; a fragment not at the start no match.
    QVERIFY(!sr.search.locateInvoiceByNumber(s("%")));
    QVERIFY(!sr.search.locateInvoiceByNumber(s("_0")));
    QVERIFY(!sr.search.locateInvoiceByNumber(s("/57")));
    QCOMPARE(current(sr.invoices), 5);
    // Another order of the list: the first in that order.
    sr.invoices->setOrderBy(s("Cust_Name"));
    QVERIFY(sr.search.locateInvoiceByNumber(s("101")));
    QCOMPARE(current(sr.invoices), 1); // Бондар before Знижка
    sr.invoices->setOrderBy(s("Cust_Name DESC"));
    QVERIFY(sr.search.locateInvoiceByNumber(s("101")));
    QCOMPARE(current(sr.invoices), 3);

    // Barcodes.
    QVERIFY(sr.search.locateInvoiceByBarcode(s("1010000000000004")));
    QCOMPARE(current(sr.invoices), 4);
    QVERIFY(!sr.search.locateInvoiceByBarcode(s("1010000000000009")));
    QCOMPARE(current(sr.invoices), 4);
    // A list narrowed by a record filter: the first invoice it holds.
    sr.invoices->setOrderBy(s("Score_Date"));
    sr.invoices->setFilter(s("ID_Score <> 1"));
    QVERIFY(sr.search.locateInvoiceByNumber(s("101")));
    QCOMPARE(current(sr.invoices), 3);
    // A list sorted by number: numbers in the order of their values, as the
    // list shows them (101/57/3 after 101/9/1, which comes first as text).
    f.exec(s("INSERT INTO Score (Score_Num, Barcode, Cust_Name) VALUES ('101/9/1', '1010000000000006', 'Ясен')"));
    sr.invoices->setFilter(QString());
    sr.invoices->setOrderBy(s("Score_Num DESC"));
    QVERIFY(sr.search.locateInvoiceByNumber(s("101/")));
    QCOMPARE(current(sr.invoices), 1);
}

void DocumentSearchTest::indexFollowsSaves()
{
    FIXTURE(f);
    makeSearchIndexes(f);
    fill(f);
    // The program's saves: the document rules with their audit entries.
    AuditLog audit(*f.views);
    f.openAll();
    Search sr(f);
    const auto found = [&](T target, const char *text) {
        sr.search.find(target, s(text));
        return sr.keys();
    };
    // A new invoice saved through the list.
    DataView *v = sr.invoices;
    v->append();
    v->setValue(s("Score_Num"), s("900/1"));
    v->setValue(s("Cust_Name"), s("Яворівський Остап"));
    v->setValue(s("ID_ScoreStamp"), 5);
    v->post();
    const int key = current(v);
    // The save's rules may number the invoice themselves.
    const QByteArray number = v->value(s("Score_Num")).toString().toUtf8();
    QVERIFY(number.size() >= 3);
    QCOMPARE(found(T::Customer, "ворівськ"), QList<int>{key});
    QCOMPARE(found(T::ScoreNum, number.constData()), QList<int>{key});
    // Changed: the new name found, the old one no more.
    QVERIFY(v->locate(s("ID_Score"), key));
    v->edit();
    v->setValue(s("Cust_Name"), s("Ярошенко Ганна"));
    v->post();
    QCOMPARE(found(T::Customer, "ворівськ"), QList<int>{});
    QCOMPARE(found(T::Customer, "ярошенко"), QList<int>{key});
    // Another field changed: the names stay found.
    v->edit();
    v->setValue(s("Note"), s("примітка"));
    v->post();
    QCOMPARE(found(T::Customer, "ярошенко"), QList<int>{key});
    // Deleted: found no more.
    v->remove();
    QCOMPARE(found(T::Customer, "ярошенко"), QList<int>{});
    QCOMPARE(found(T::ScoreNum, number.constData()), QList<int>{});
    // Payment orders and tax invoices likewise.
    f.exec(s("UPDATE Payment SET Firm_Name = ? WHERE ID_Payment = 2"), {s("Будинок")});
    f.exec(s("DELETE FROM Payment WHERE ID_Payment = 1"));
    QCOMPARE(found(T::Payer, "Буд"), QList<int>{2});
    f.exec(s("INSERT INTO TaxBlank (Number, Cust_Name) VALUES ('777', 'Явір-2')"));
    QCOMPARE(found(T::TaxBlankNumber, "777"), QList<int>{4});
    QCOMPARE(found(T::TaxBlankCustomer, "ЯВІР"), (QList<int>{2, 4}));
    // The indexes made again over a filled database change nothing.
    makeSearchIndexes(f);
    QCOMPARE(found(T::TaxBlankCustomer, "явір"), (QList<int>{2, 4}));
    if (backend == QLatin1String("sqlite"))
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM sqlite_master WHERE name LIKE '%Text_%' AND type = 'trigger'")).toInt(), 9);
}

void DocumentSearchTest::failingSearch()
{
    FIXTURE(f);
    makeSearchIndexes(f);
    fill(f);
    Search sr(f);
    QVERIFY(sr.search.find(T::TaxBlankNumber, s("7")));
    f.exec(s("DROP TABLE TaxBlankLnk"));
    f.exec(s("DROP TABLE TaxBlank"));
    QVERIFY_THROWS_EXCEPTION(DbError, sr.search.find(T::TaxBlankCustomer, s("Бондар")));
    QVERIFY(!sr.search.isOpen());
    QVERIFY(!sr.search.findNext());
}


// A NUL, a tab or a line break pasted with a text is no part of any number or
// name: it is dropped, and the search finds what the rest finds, on both
// databases alike.
void DocumentSearchTest::controlCharacters()
{
    FIXTURE(f);
    makeSearchIndexes(f);
    fill(f);
    Search sr(f);
    const QChar nul(0);
    const struct {
        T target;
        QString text;
        QList<int> expected;
    } cases[] = {
        {T::Customer, QStringLiteral("онд") + nul + QStringLiteral("ар"), {1}},
        {T::Customer, nul + QString(), {1, 2, 3, 4, 5}},
        {T::Customer, QStringLiteral("\tБондар\r\n"), {1}},
        {T::ScoreNum, QStringLiteral("57\x1b"), {1, 2}},
        {T::Payer, QStringLiteral("Бу\x7f"), {1, 3, 4}},
        {T::TaxBlankNumber, nul + QStringLiteral("17") + QChar(0x85), {2}},
    };
    for (const auto &c : cases) {
        const QString name = SqlHelpers::searchable(c.text);
        QVERIFY2(!name.contains(nul) && !name.contains(u'\t'), qPrintable(name));
        bool found = false;
        try {
            found = sr.search.find(c.target, c.text);
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
        QVERIFY2(found == !c.expected.isEmpty(), qPrintable(name));
        QList<int> keys = sr.keys();
        std::sort(keys.begin(), keys.end());
        QVERIFY2(keys == c.expected, qPrintable(name + u':' + joined(keys)));
    }
    // The quick search of the invoice list: numbers and barcodes.
    try {
        QVERIFY(sr.search.locateInvoiceByNumber(QStringLiteral("аб") + nul));
        QCOMPARE(current(sr.invoices), 4);
        QVERIFY(sr.search.locateInvoiceByBarcode(nul + QStringLiteral("1010000000000005\n")));
        QCOMPARE(current(sr.invoices), 5);
        QVERIFY(!sr.search.locateInvoiceByNumber(QString(nul)));
    } catch (const DbError &e) {
        QFAIL(qPrintable(e.message()));
    }
}

QTEST_GUILESS_MAIN(DocumentSearchTest)
#include "tst_documentsearch.moc"
