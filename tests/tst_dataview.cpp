// The data view and its grid model over real databases: SQLite files and
// the throwaway PostgreSQL cluster.

#include "SeenMessages.h"
#include "TestDatabases.h"

#include "base/Messages.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"

#include <QDate>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {

// Gives the key column's definition for the server in use, to be spliced into CREATE TABLE. Both
// forms number rows from 1 when an INSERT leaves ID out, and the tests rely on it: they name rows
// by literal keys such as 2 or 7.
QString keyColumn(const TestDatabase &db)
{
    return db.server().kind() == Server::Kind::Postgres ? QStringLiteral("ID serial PRIMARY KEY")
                                                        : QStringLiteral("ID INTEGER PRIMARY KEY");
}

// A table Doc of `count` rows, numbered i = 1..count, whose Num is `num`
// (an expression of i).
void makeDocs(const TestDatabase &db, const QSqlDatabase &c, int count, const QString &num)
{
    // Doc is created without rows here, so the INSERT that follows gives the first row ID 1. With
    // Num = i, ID and Num are then equal, which longTable() uses to work out places.
    execQuery(c, QStringLiteral("CREATE TABLE Doc (%1, Num INTEGER)").arg(keyColumn(db)));
    // Each server counts from 1 to `count` in its own way, a recursive query in SQLite and
    // generate_series in PostgreSQL, and both call the counter i so that one `num` expression fits
    // both. The count must be put in before `num`: arg() fills the lowest placeholder left, so %1
    // takes the count and %2 the expression. `num` goes in as SQL text, not as a bound value.
    execQuery(c, db.server().kind() == Server::Kind::Sqlite
                     ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                      "INSERT INTO Doc (Num) SELECT %2 FROM n")
                           .arg(count)
                           .arg(num)
                     : QStringLiteral("INSERT INTO Doc (Num) SELECT %2 FROM generate_series(1, %1) i").arg(count).arg(num));
}

// People with names, sums, dates and two codes.
void makePeople(const TestDatabase &db, const QSqlDatabase &c)
{
    // Amount is declared with two decimals on purpose: PostgreSQL rounds to them and SQLite does
    // not, a difference editing() checks. Name, Amount and DocDate may be null, so a new row can
    // be posted with some of them unset.
    execQuery(c, QStringLiteral("CREATE TABLE Person (%1, Name VARCHAR(100), Amount NUMERIC(15,2), "
                                "DocDate DATE, TypeTax INTEGER, TypePay INTEGER)")
                     .arg(keyColumn(db)));
    // The order gives the keys 1 to 6, and tests count on it, for example Іванов is ID 2. The
    // names include a quote with a semicolon, and the pair "100% Офіс" and "1000 Офіс", which a
    // "%" read as a wildcard would mix up. Changing a sum, date or code here changes the expected
    // counts in navigation(), locate() and filter().
    const QList<std::tuple<QString, double, QDate, int, int>> rows = {
        {QStringLiteral("Петренко"), 10.5, QDate(2024, 1, 5), 0, 3},
        {QStringLiteral("Іванов"), 200, QDate(2024, 2, 1), 1, 3},
        {QStringLiteral("Сидоренко"), 7.25, QDate(2023, 12, 31), 0, 1},
        {QStringLiteral("O'Brien; DROP TABLE Person"), 1, QDate(2024, 3, 1), 0, 3},
        {QStringLiteral("100% Офіс"), 2, QDate(2024, 3, 2), 1, 1},
        {QStringLiteral("1000 Офіс"), 3, QDate(2024, 3, 3), 1, 1},
    };
    // The values are bound, not spliced, so the apostrophe and semicolon of the fourth name are
    // stored as plain text. One INSERT per row keeps the keys in the order of the list.
    for (const auto &[name, amount, date, tax, pay] : rows)
        execQuery(c, QStringLiteral("INSERT INTO Person (Name, Amount, DocDate, TypeTax, TypePay) VALUES (?, ?, ?, ?, ?)"),
                  {name, amount, date, tax, pay});
}

// The people of makePeople() by name, open.
std::unique_ptr<DataView> openedPeople(TestDatabase &db, const QSqlDatabase &c)
{
    // The view works on the caller's connection and server, so `db` and `c` have to outlive the
    // returned pointer. It comes back open on its first row in name order.
    auto v = std::make_unique<DataView>(db.server(), c);
    v->setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("Name"));
    v->open();
    return v;
}

// Counts in the database itself, past the view, so a test can tell a row that was saved from one
// the view merely shows. `table` is spliced into the statement, which lets displayText() pass a
// WHERE clause along with the name.
int countRows(const QSqlDatabase &c, const QString &table)
{
    QSqlQuery q = execQuery(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table));
    q.next();
    return q.value(0).toInt();
}

// Collects the names by walking the view, which moves its current row: afterwards the view stands
// at its end, on the last row. Since leaving a row posts a pending edit, the walk can write too.
// In the view the caller then finds the last row current, which filter() uses to edit the one row
// left.
QStringList names(DataView &v)
{
    QStringList out;
    // Relies on next() reaching the last row without setting eof(), which comes true only with the
    // step beyond it. If eof() came one step earlier, the last name would be missing from the
    // list.
    for (v.first(); !v.eof(); v.next())
        out << v.value(QStringLiteral("Name")).toString();
    return out;
}

} // namespace

// QtTest runs each test once for every row its _data slot adds; with backendRows() these rows are
// the backends. The database tests create their own tables, so they need a database that starts
// empty, and share nothing through this class, which has no fields.
class TestDataView : public QObject {
    Q_OBJECT

private slots:
    void statesAndRules_data() { TestDatabase::backendRows(); }
    // Follows one view through opening, insert, refused post, edit, cancel, refresh and delete,
    // comparing the state and the exact list of rules that ran. The log is cleared before each
    // step, so a comparison covers that step alone.
    void statesAndRules()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        DataView v(db.server(), c);
        v.setName(QStringLiteral("QbPerson"));
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("Name"));
        QStringList log;
        using M = DataView::Moment;
        // The name in each pair is what its rule writes to the log, so the lists compared below
        // show both which moments came and in what order. A moment added to the view does not show
        // in this test until it has a pair here.
        const QList<std::pair<M, const char *>> moments = {
            {M::NewRecord, "new"}, {M::BeforeInsert, "beforeInsert"}, {M::BeforeEdit, "beforeEdit"},
            {M::BeforePost, "beforePost"}, {M::AfterPost, "afterPost"}, {M::BeforeDelete, "beforeDelete"},
            {M::AfterDelete, "afterDelete"}, {M::AfterRefresh, "afterRefresh"}, {M::AfterScroll, "afterScroll"}};
        for (const auto &[m, name] : moments)
            v.addRule(m, [&log, n = QString::fromLatin1(name)](DataView &) { log << n; });
        // A second rule on the same moment: defaults of a new row.
        v.addRule(M::NewRecord, [](DataView &d) { d.setValue(QStringLiteral("TypePay"), 9); });
        // A document rule that refuses a negative sum.
        v.addRule(M::BeforePost, [](DataView &d) {
            // A DbError thrown by a BeforePost rule stops the post and reaches the caller of
            // post() with its own message. The row stays in the Insert state with its values, so
            // it can be corrected and posted again.
            if (d.value(QStringLiteral("Amount")).toDouble() < 0)
                throw DbError(QStringLiteral("The sum cannot be negative."));
        });
        // The field exists in the view alone and is worked out from the current row. For the first
        // row, "1000 Офіс" with a sum of 3, it gives 6, shown as "6.00" by its format.
        v.addCalculatedField(QStringLiteral("Twice"), QStringLiteral("Twice the sum"), QStringLiteral("0.00"),
                             [](const DataView &d) { return d.value(QStringLiteral("Amount")).toDouble() * 2; });

        // Rules and calculated fields are added while the view is inactive, so that the first
        // scroll, made by open(), is already logged.
        QCOMPARE(v.state(), DataView::State::Inactive);
        v.open();
        QCOMPARE(v.state(), DataView::State::Browse);
        // Opening counts as a scroll to the first row, but not as a refresh.
        QCOMPARE(log, QStringList{QStringLiteral("afterScroll")});
        // Names in the Ukrainian order: the blank and "%" count only after
        // the letters and digits.
        QCOMPARE(v.value(QStringLiteral("name")).toString(), QStringLiteral("1000 Офіс"));
        QCOMPARE(v.value(QStringLiteral("TWICE")).toDouble(), 6.0);
        QCOMPARE(v.displayText(QStringLiteral("Twice")), QStringLiteral("6.00"));
        QVERIFY(v.isCalculated(QStringLiteral("twice")));
        log.clear();

        v.append();
        QCOMPARE(v.state(), DataView::State::Insert);
        // BeforeInsert comes while there is no new row yet, NewRecord when the row can take
        // defaults, and AfterScroll last, so that a rule on it already sees the new row with its
        // defaults.
        QCOMPARE(log, (QStringList{QStringLiteral("beforeInsert"), QStringLiteral("new"), QStringLiteral("afterScroll")}));
        QCOMPARE(v.value(QStringLiteral("TypePay")).toInt(), 9);
        // The 9 that the NewRecord rule put into TypePay does not count as a change; the row
        // becomes modified with the first value set after append() has finished.
        QVERIFY(!v.isModified());
        v.setValue(QStringLiteral("Name"), QStringLiteral("Коваль"));
        v.setValue(QStringLiteral("Amount"), -5);
        QVERIFY(v.isModified());
        QCOMPARE(v.value(QStringLiteral("Twice")).toDouble(), -10.0); // recomputed as the row changes
        log.clear();
        try {
            v.post();
            // Reached only if post() returns without throwing. The catch below takes DbError
            // alone, so another kind of exception would fail the test as well.
            QFAIL("a refused row was posted");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("The sum cannot be negative."));
        }
        // The refused row is still being inserted in the view while the table keeps its 6 rows, so
        // nothing was written before the rule ran.
        QCOMPARE(v.state(), DataView::State::Insert);
        QCOMPARE(countRows(c, QStringLiteral("Person")), 6);
        v.setValue(QStringLiteral("Amount"), 5);
        log.clear();
        v.post();
        // A successful post causes neither a scroll nor a refresh: the saved row stays current
        // where it stands, although the view is sorted by name.
        QCOMPARE(log, (QStringList{QStringLiteral("beforePost"), QStringLiteral("afterPost")}));
        QCOMPARE(v.state(), DataView::State::Browse);
        QCOMPARE(v.value(QStringLiteral("Twice")).toDouble(), 10.0);
        QCOMPARE(countRows(c, QStringLiteral("Person")), 7);

        log.clear();
        v.edit();
        QCOMPARE(v.state(), DataView::State::Edit);
        v.setValue(QStringLiteral("Amount"), 6);
        v.cancel();
        QCOMPARE(v.state(), DataView::State::Browse);
        // The sum returns to the saved 5, not to the 6 just typed. The log holds the start of the
        // edit alone, so cancelling runs none of the logged rules.
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 5.0);
        QCOMPARE(log, QStringList{QStringLiteral("beforeEdit")});

        log.clear();
        v.refresh();
        QCOMPARE(log, QStringList{QStringLiteral("afterRefresh")}); // still on the same row
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("Коваль"));

        log.clear();
        v.remove();
        // AfterScroll comes after AfterDelete because another row has become current in place of
        // the deleted one.
        QCOMPARE(log, (QStringList{QStringLiteral("beforeDelete"), QStringLiteral("afterDelete"),
                                    QStringLiteral("afterScroll")}));
        QCOMPARE(countRows(c, QStringLiteral("Person")), 6);
        // Fields are read-only outside editing.
        QVERIFY_THROWS_EXCEPTION(DbError, v.setValue(QStringLiteral("Name"), QStringLiteral("x")));
        // A field name the view does not know is an error and not a null value, so a misspelt name
        // cannot pass for an empty field.
        QVERIFY_THROWS_EXCEPTION(DbError, v.value(QStringLiteral("NoSuchField")));
        v.close();
        QVERIFY(!v.isOpen());
    }

    void editing_data() { TestDatabase::backendRows(); }
    // Sorted by ID, so a new row with the highest key belongs at the end both before and after it
    // is saved, and its place can be checked by number.
    void editing()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("ID"));
        v.open();
        QCOMPARE(v.rowCount(), 6);

        // A new row gets its key from the server, visible right after post.
        v.append();
        // Until the post the new row has no key, yet it already counts as the seventh row and is
        // current at index 6. Code that needs the key of a new row has to post it first.
        QVERIFY(v.value(QStringLiteral("ID")).isNull());
        QCOMPARE(v.rowCount(), 7);
        QCOMPARE(v.currentRow(), 6);
        v.setValue(QStringLiteral("Name"), QStringLiteral("Новий"));
        v.setValue(QStringLiteral("DocDate"), QDate(2024, 5, 6));
        v.post();
        const int id = v.value(QStringLiteral("ID")).toInt();
        // Six people were inserted before, so the key the server gives next is 7. The view must
        // fetch it back on post, since its later updates and its delete find the row by that key.
        QCOMPARE(id, 7);
        QCOMPARE(v.currentRow(), 6);
        QVERIFY(v.value(QStringLiteral("Amount")).isNull()); // not set, not sent
        // Read by a separate statement, so the check does not rest on what the view remembers of
        // the row.
        QSqlQuery q = execQuery(c, QStringLiteral("SELECT Name, DocDate FROM Person WHERE ID = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Новий"));
        QCOMPARE(q.value(1).toDate(), QDate(2024, 5, 6));

        // Edit: old values stay until post.
        v.edit();
        v.setValue(QStringLiteral("Name"), QStringLiteral("Новіший"));
        QCOMPARE(v.oldValue(QStringLiteral("Name")).toString(), QStringLiteral("Новий"));
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("Новіший"));
        v.post();
        // After the post the old value is the one just saved, so a following edit compares with
        // that and not with the value from before it.
        QCOMPARE(v.oldValue(QStringLiteral("Name")).toString(), QStringLiteral("Новіший"));
        q = execQuery(c, QStringLiteral("SELECT Name FROM Person WHERE ID = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("Новіший"));

        // A second new row, cancelled, leaves nothing.
        v.append();
        v.setValue(QStringLiteral("Name"), QStringLiteral("Зайвий"));
        v.cancel();
        QCOMPARE(v.rowCount(), 7);
        // Cancelling an insert brings back the row that was current before append(), here the one
        // with key 7, and the discarded row leaves the count.
        QCOMPARE(v.value(QStringLiteral("ID")).toInt(), id);
        QCOMPARE(countRows(c, QStringLiteral("Person")), 7);

        // Moving away posts a pending edit.
        v.edit();
        v.setValue(QStringLiteral("Amount"), 12.34);
        v.first();
        QCOMPARE(v.state(), DataView::State::Browse);
        q = execQuery(c, QStringLiteral("SELECT Amount FROM Person WHERE ID = ?"), {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), 12.34);

        // After a save the row shows what the database keeps of the values
        // written (the server rounds to the column's kopecks), and the
        // columns not written as they were.
        QVERIFY(v.locate(QStringLiteral("ID"), id));
        v.edit();
        v.setValue(QStringLiteral("Amount"), 12.3456);
        // Text given to an integer column: after the post the view must give back the number 42,
        // as the column holds it.
        v.setValue(QStringLiteral("TypeTax"), QStringLiteral("42"));
        v.post();
        // The column is NUMERIC(15,2): PostgreSQL stores 12.3456 as 12.35, while SQLite does not
        // enforce the scale and keeps 12.3456. The view must show what was stored and not what was
        // typed.
        const bool rounds = db.server().kind() == Server::Kind::Postgres;
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), rounds ? 12.35 : 12.3456);
        QCOMPARE(v.value(QStringLiteral("TypeTax")).toInt(), 42);
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("Новіший"));
        QCOMPARE(v.value(QStringLiteral("DocDate")).toDate(), QDate(2024, 5, 6));

        // Delete by key.
        QVERIFY(v.locate(QStringLiteral("ID"), id));
        v.remove();
        QCOMPARE(v.rowCount(), 6);
        QCOMPARE(countRows(c, QStringLiteral("Person")), 6);
        // The deleted row was the last one, at index 6, so the current row falls back to the new
        // last, index 5.
        QCOMPARE(v.currentRow(), 5);
    }

    void navigation_data() { TestDatabase::backendRows(); }
    // By descending sum the rows are 200, 10.5, 7.25, 3, 2 and 1 at indexes 0 to 5; the places
    // checked below come from this order.
    void navigation()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("Amount DESC"));
        v.open();
        QVERIFY(v.bof());
        QVERIFY(!v.eof());
        QCOMPARE(v.currentRow(), 0);
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 200.0);
        // Stepping back from the first row is not an error: the row stays current and bof() stays
        // true. next() at the end behaves the same way with eof().
        v.prior();
        QVERIFY(v.bof());
        QCOMPARE(v.currentRow(), 0);
        v.next();
        QVERIFY(!v.bof());
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 10.5);
        v.last();
        // last() sets eof() at once, unlike reaching the same row with next(). A loop that starts
        // from last() and tests eof() would therefore not run at all.
        QVERIFY(v.eof());
        QCOMPARE(v.currentRow(), 5);
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 1.0);
        v.next();
        QVERIFY(v.eof());
        QCOMPARE(v.currentRow(), 5);
        v.moveTo(2);
        // Going straight to a row clears both end flags, whichever of them was set before.
        QVERIFY(!v.bof() && !v.eof());
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 7.25);
        QCOMPARE(names(v).size(), 6);

        // Re-sorting keeps the current row.
        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("Іванов")));
        // Іванов has the largest sum, 200, so he goes from the first place in the descending order
        // to index 5 in the ascending one. The view has to find him by key, because his old index
        // now belongs to someone else.
        v.setOrderBy(QStringLiteral("Amount"));
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("Іванов"));
        QCOMPARE(v.currentRow(), 5);

        // An empty view.
        DataView empty(db.server(), c);
        // The largest sum is 200, so the bound limit of 1000 leaves no rows.
        empty.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QString(), QStringLiteral("Amount > ?"), {1000});
        empty.open();
        QCOMPARE(empty.rowCount(), 0);
        // With no rows both end flags are true, there is no current row (-1), a known field reads
        // as null and edit() throws. Callers may thus read fields of an empty view without
        // checking, but not edit it.
        QVERIFY(empty.bof() && empty.eof());
        QCOMPARE(empty.currentRow(), -1);
        QVERIFY(empty.value(QStringLiteral("Name")).isNull());
        QVERIFY_THROWS_EXCEPTION(DbError, empty.edit());

        // A read-only query view.
        DataView query(db.server(), c);
        // Three people have TypePay 3, with the sums 1, 10.5 and 200, which puts Іванов at index
        // 2. The view is read-only without setReadOnly() having been called, so append() throws.
        query.setQuery(QStringLiteral("SELECT ID, Name, Amount FROM Person WHERE TypePay = ? ORDER BY Amount"), {3},
                       QStringLiteral("ID"));
        query.open();
        QCOMPARE(query.rowCount(), 3);
        QCOMPARE(query.value(QStringLiteral("Amount")).toDouble(), 1.0);
        QVERIFY(query.locate(QStringLiteral("Name"), QStringLiteral("ІВАНОВ"), DataView::CaseInsensitive));
        QCOMPARE(query.currentRow(), 2);
        QVERIFY(query.isReadOnly());
        QVERIFY_THROWS_EXCEPTION(DbError, query.append());
    }

    void locate_data() { TestDatabase::backendRows(); }
    void locate()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        auto view = openedPeople(db, c);
        DataView &v = *view;
        // Reads the name through the view each time it is called, so it tells where the last
        // locate() left the current row.
        const auto current = [&v] { return v.value(QStringLiteral("Name")).toString(); };

        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("Іванов")));
        QCOMPARE(current(), QStringLiteral("Іванов"));
        v.first();
        // Without options the match is exact, case included. A search that finds nothing returns
        // false and leaves the current row alone, so callers need not save their place.
        QVERIFY(!v.locate(QStringLiteral("Name"), QStringLiteral("іванов")));
        QCOMPARE(v.currentRow(), 0); // stays
        QVERIFY(v.locate(QStringLiteral("name"), QStringLiteral("іванов"), DataView::CaseInsensitive));
        QCOMPARE(current(), QStringLiteral("Іванов"));
        // Prefix ignores case as well: "СИД" finds "Сидоренко" without CaseInsensitive being
        // given.
        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("СИД"), DataView::Prefix));
        QCOMPARE(current(), QStringLiteral("Сидоренко"));
        QVERIFY(v.locate(QStringLiteral("TypePay"), 1));
        // Three people have TypePay 1, so the check is on the field found and not on which of them
        // became current.
        QCOMPARE(v.value(QStringLiteral("TypePay")).toInt(), 1);
        QVERIFY(v.locate(QStringLiteral("ID"), 2));
        QCOMPARE(current(), QStringLiteral("Іванов"));
        QVERIFY(!v.locate(QStringLiteral("ID"), 99));
        QCOMPARE(current(), QStringLiteral("Іванов"));

        // Quotes, semicolons and "%" are plain characters.
        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("O'Brien; DROP TABLE Person")));
        // Spliced into a condition, this text would match every row; as a plain value it equals no
        // name, so the search must fail. The count at the end of these searches shows that none of
        // them changed the table.
        QVERIFY(!v.locate(QStringLiteral("Name"), QStringLiteral("x' OR '1'='1")));
        QVERIFY(!v.locate(QStringLiteral("Name"), QStringLiteral("x'; DELETE FROM Person; --"), DataView::CaseInsensitive));
        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("o'brien;"), DataView::Prefix));
        QCOMPARE(current(), QStringLiteral("O'Brien; DROP TABLE Person"));
        // Taken as a pattern, "100%" would also match "1000 Офіс", which comes earlier in this
        // order. Finding "100% Офіс" shows that the sign is compared as a character.
        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("100%"), DataView::Prefix));
        QCOMPARE(current(), QStringLiteral("100% Офіс"));
        v.first();
        QVERIFY(!v.locate(QStringLiteral("Name"), QStringLiteral("%Офіс"), DataView::Prefix));
        // As a pattern the underscore would stand for one character and "10_0" would match "1000
        // Офіс"; taken literally it matches nothing.
        QVERIFY(!v.locate(QStringLiteral("Name"), QStringLiteral("10_0"), DataView::Prefix));
        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("1000"), DataView::Prefix));
        QCOMPARE(current(), QStringLiteral("1000 Офіс"));
        QCOMPARE(countRows(c, QStringLiteral("Person")), 6);

        // A filter with the same characters is taken literally too.
        v.setFilter(QStringLiteral("Name = 'O''Brien; DROP TABLE Person'"));
        // In a filter a doubled quote inside a text stands for one quote, so the condition names
        // O'Brien's row and leaves one row.
        QCOMPARE(v.rowCount(), 1);
        v.clearFilter();
        QCOMPARE(v.rowCount(), 6);
        QCOMPARE(countRows(c, QStringLiteral("Person")), 6);
    }

    // A long table: the view reads its first keys when it opens and the rest
    // when a row beyond them, the count or a later key is asked for.
    void longTable_data() { TestDatabase::backendRows(); }
    // ID and Num both run from 1 to 1200, so with Num DESC the row of number n stands at index
    // 1200 - n. The steps start from a newly opened view, because counting or going to the end
    // reads the remaining keys.
    void longTable()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makeDocs(db, c, 1200, QStringLiteral("i"));
        const auto opened = [&](const QString &order) {
            auto v = std::make_unique<DataView>(db.server(), c);
            v->setTable(QStringLiteral("Doc"), QStringLiteral("ID"), order);
            v->open();
            return v;
        };
        const auto num = [](const DataView &v) { return v.value(QStringLiteral("Num")).toInt(); };

        auto v = opened(QStringLiteral("Num DESC"));
        QCOMPARE(num(*v), 1200);
        QCOMPARE(v->rowCount(), 1200);
        v->last();
        QCOMPARE(num(*v), 1);

        // Stepping past the first keys, and locating a key far down.
        v = opened(QStringLiteral("Num DESC"));
        int steps = 0;
        for (v->first(); !v->eof(); v->next())
            ++steps;
        // Exactly 1200 steps: where the first keys and the rest meet, no row is missed and none
        // comes twice.
        QCOMPARE(steps, 1200);
        v = opened(QStringLiteral("Num DESC"));
        QVERIFY(v->locate(QStringLiteral("ID"), 3));
        // 1200 - 3 = 1197, far beyond the keys read at opening, so locate() must look past them
        // before it answers that a key is absent. The same holds for a field that is not the key:
        // Num 10 is at 1190.
        QCOMPARE(v->currentRow(), 1197);
        QVERIFY(v->locate(QStringLiteral("Num"), 10));
        QCOMPARE(v->currentRow(), 1190);

        // Rows another workstation adds after the first keys were read: none
        // is counted twice, the one after them shows at once, and a refresh
        // shows the one before them too.
        v = opened(QStringLiteral("Num"));
        QSqlDatabase other = db.open();
        execQuery(other, QStringLiteral("INSERT INTO Doc (Num) VALUES (0), (5000)"));
        // The view holds Num 1 to 500. Row 0 sorts before them and stays unseen, row 5000 comes
        // with the rest: 1200 + 1. Were the rest read by skipping 500 rows, the new row 0 would
        // shift the list and Num 500 would come a second time, giving 1202.
        QCOMPARE(v->rowCount(), 1201);
        v->last();
        QCOMPARE(num(*v), 5000);
        v->refresh();
        QCOMPARE(num(*v), 5000);
        QCOMPARE(v->rowCount(), 1202);
        v->first();
        QCOMPARE(num(*v), 0);

        // A grid shows the rows read so far and asks for the rest when it
        // scrolls to them; reading them otherwise grows the grid too.
        v = opened(QStringLiteral("Num"));
        DataViewModel model(v.get());
        model.addColumn(QStringLiteral("Num"));
        // 500 is the number of keys a view reads on opening; the test has to change along with it.
        QCOMPARE(model.rowCount(), 500);
        QVERIFY(model.canFetchMore(QModelIndex()));
        model.fetchMore(QModelIndex());
        // One fetchMore() brings all the remaining rows, not another 500, so canFetchMore() is
        // false right after it.
        QCOMPARE(model.rowCount(), 1202);
        QVERIFY(!model.canFetchMore(QModelIndex()));
        v = opened(QStringLiteral("Num"));
        DataViewModel grown(v.get());
        grown.addColumn(QStringLiteral("Num"));
        v->last();
        // Here the view reads the rest because of last(), not because the grid asked. The model
        // must still announce the new rows before it selects index 1201, or the selection would
        // point beyond its rows.
        QCOMPARE(grown.rowCount(), 1202);
        QCOMPARE(grown.selectionModel()->currentIndex().row(), 1201);

        // A new row goes after every row read so far.
        v = opened(QStringLiteral("Num"));
        v->append();
        v->setValue(QStringLiteral("Num"), 7777);
        v->post();
        // The table held 1202 rows, so the new one is the 1203rd, at index 1202. 7777 is also the
        // largest Num, so the refresh finds the row in the same place and must not count it twice.
        QCOMPARE(v->rowCount(), 1203);
        QCOMPARE(v->currentRow(), 1202);
        v->refresh();
        QCOMPARE(v->rowCount(), 1203);
        QCOMPARE(num(*v), 7777);
        QCOMPARE(num(*v), 7777);
    }

    // Locating by key in a list of thousands: asked again without a change
    // between, the positions are sorted by key once; a removed or added row
    // is found in its new place.
    void locateInLongList_data() { TestDatabase::backendRows(); }
    // Num takes just 7 different values, so hundreds of rows share each one and the sort alone
    // does not fix their order. The test therefore records where the view put each key instead of
    // working the places out.
    void locateInLongList()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makeDocs(db, c, 6000, QStringLiteral("i % 7"));
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Doc"), QStringLiteral("ID"), QStringLiteral("Num DESC"));
        v.open();
        v.readAllRows();
        // Gives the row of a key, or -1 when the view does not hold it. A successful call also
        // moves the current row there.
        const auto placeOf = [&](int key) {
            return v.locate(QStringLiteral("ID"), key) ? v.currentRow() : -1;
        };
        QHash<int, int> place; // key -> row, as the list holds them
        for (int row = 0; row < v.rowCount(); ++row)
            place.insert(v.valueAt(row, v.fieldIndex(QStringLiteral("ID"))).toInt(), row);
        // Keys from both ends and the middle, asked in mixed order with no change between, so the
        // answers after the first may use the positions already sorted by key.
        for (int key : {1, 6000, 2999, 3000, 7, 5994})
            QCOMPARE(placeOf(key), place.value(key));
        // 6001 and 0 lie just beyond the largest and the smallest key, where a search in a sorted
        // list is easiest to get wrong.
        QCOMPARE(placeOf(6001), -1);
        QCOMPARE(placeOf(0), -1);

        // One row removed: the rows after it move up.
        QVERIFY(v.locate(QStringLiteral("ID"), 7));
        const int removedAt = v.currentRow();
        v.remove();
        QCOMPARE(placeOf(7), -1);
        for (int key : {1, 6000, 2999, 3000, 5994}) {
            const int was = place.value(key);
            // A row that stood after the removed one is expected one index lower, a row before it
            // where it was. Positions kept from before the removal would be wrong by one for the
            // former.
            QCOMPARE(placeOf(key), was > removedAt ? was - 1 : was);
        }
        // A new row is found where the list put it.
        v.append();
        v.setValue(QStringLiteral("Num"), 3);
        v.post();
        const int added = v.value(QStringLiteral("ID")).toInt();
        // Taken before first() moves away, so that the searches below have to find the row and
        // cannot just stay on it. The second search repeats the first with no change between.
        const int addedAt = v.currentRow();
        v.first();
        QCOMPARE(placeOf(added), addedAt);
        QCOMPARE(placeOf(added), addedAt);
    }

    // A view that follows another and that nothing shows reads its rows
    // when it is used, not when its master moves; one that a grid shows
    // reads at once; a view following it waits as well.
    void lazyFollowing_data() { TestDatabase::backendRows(); }
    // Two chains hang on docs: lines with notes below it, which nothing shows, and `shown` with a
    // grid on it. Rows are deleted or inserted directly in the database right after a move, so the
    // number of rows a view then reports tells whether it read before or after that change.
    void lazyFollowing()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        execQuery(c, QStringLiteral("CREATE TABLE Doc (%1, Number VARCHAR(20))").arg(keyColumn(db)));
        execQuery(c, QStringLiteral("CREATE TABLE DocLine (%1, ID_Doc INTEGER NOT NULL, Item VARCHAR(50))").arg(keyColumn(db)));
        execQuery(c, QStringLiteral("CREATE TABLE Note (%1, ID_Line INTEGER NOT NULL, Txt VARCHAR(50))").arg(keyColumn(db)));
        for (const char *n : {"A-1", "A-2"})
            execQuery(c, QStringLiteral("INSERT INTO Doc (Number) VALUES (?)"), {QString::fromLatin1(n)});
        execQuery(c, QStringLiteral("INSERT INTO DocLine (ID_Doc, Item) VALUES (1, 'bread'), (2, 'salt'), (2, 'tea')"));
        execQuery(c, QStringLiteral("INSERT INTO Note (ID_Line, Txt) VALUES (1, 'fresh'), (2, 'coarse')"));

        DataView docs(db.server(), c);
        docs.setTable(QStringLiteral("Doc"), QStringLiteral("ID"), QStringLiteral("Number"));
        DataView lines(db.server(), c);
        lines.setTable(QStringLiteral("DocLine"), QStringLiteral("ID"), QStringLiteral("Item"));
        // The pairs are the field of this view and the field of its master: a line is shown when
        // its ID_Doc equals the ID of the current document.
        lines.setMaster(&docs, {{QStringLiteral("ID_Doc"), QStringLiteral("ID")}});
        DataView notes(db.server(), c);
        notes.setTable(QStringLiteral("Note"), QStringLiteral("ID"), QStringLiteral("Txt"));
        notes.setMaster(&lines, {{QStringLiteral("ID_Line"), QStringLiteral("ID")}});
        DataView shown(db.server(), c);
        shown.setTable(QStringLiteral("DocLine"), QStringLiteral("ID"), QStringLiteral("Item"));
        shown.setMaster(&docs, {{QStringLiteral("ID_Doc"), QStringLiteral("ID")}});
        docs.open();
        lines.open();
        notes.open();
        shown.open();
        // Attaching the model is what makes `shown` read at every move of docs; `lines`, with the
        // same table and master, stays without one for comparison.
        DataViewModel grid(&shown);
        grid.addColumn(QStringLiteral("Item"));
        QCOMPARE(notes.value(QStringLiteral("Txt")).toString(), QStringLiteral("fresh"));

        // The second document; its line "salt" goes before anything uses
        // the lists: the list nothing shows reads after it went.
        docs.next();
        QCOMPARE(grid.rowCount(), 2);
        // Deleted after the move to the second document. `lines` has not read yet and finds tea
        // alone, while `shown` read both rows at the move and still reports 2.
        execQuery(c, QStringLiteral("DELETE FROM DocLine WHERE Item = 'salt'"));
        QCOMPARE(lines.rowCount(), 1);
        QCOMPARE(lines.value(QStringLiteral("Item")).toString(), QStringLiteral("tea"));
        QCOMPARE(shown.rowCount(), 2);
        // With salt gone the current line is tea, key 3, which has no note. Had notes kept to the
        // line read earlier, it would still show "fresh".
        QVERIFY(notes.isEmpty());
        // Back to the first: every list follows, the view of the view too.
        docs.first();
        // notes is asked first, before anything touches lines, so it has to make its own waiting
        // master read before it can read itself.
        QCOMPARE(notes.value(QStringLiteral("Txt")).toString(), QStringLiteral("fresh"));
        QCOMPARE(lines.currentRow(), 0);
        QCOMPARE(lines.value(QStringLiteral("Item")).toString(), QStringLiteral("bread"));
        QCOMPARE(grid.rowCount(), 1);

        // A grid shown on the lazy list later: from then on it reads at each
        // move, before anything else changes the rows.
        {
            // The block limits the life of this model: when it is destroyed at the closing brace,
            // lines has no grid again and goes back to waiting.
            DataViewModel linesGrid(&lines);
            linesGrid.addColumn(QStringLiteral("Item"));
            docs.next();
            execQuery(c, QStringLiteral("DELETE FROM DocLine WHERE Item = 'tea'"));
            QCOMPARE(lines.rowCount(), 1); // its keys were read at the move
            docs.first();
        }
        // and without it, waits again
        docs.next();
        // The second document has no lines left by now. Sugar is added after the move and still
        // seen, so lines did not read until its value was asked for.
        execQuery(c, QStringLiteral("INSERT INTO DocLine (ID_Doc, Item) VALUES (2, 'sugar')"));
        QCOMPARE(lines.value(QStringLiteral("Item")).toString(), QStringLiteral("sugar"));
    }

    void refreshKeepsCurrent_data() { TestDatabase::backendRows(); }
    void refreshKeepsCurrent()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        auto view = openedPeople(db, c);
        DataView &v = *view;
        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("Петренко")));
        // Kept as the reference for the places below: one row added before it makes the index row
        // + 1.
        const int row = v.currentRow();
        // Someone else adds a row before it and changes it.
        QSqlDatabase other = db.open();
        // "Бондар" sorts before "Петренко" and so pushes it down by one. The view must follow the
        // key, since the old index now holds another person.
        execQuery(other, QStringLiteral("INSERT INTO Person (Name) VALUES (?)"), {QStringLiteral("Бондар")});
        execQuery(other, QStringLiteral("UPDATE Person SET Amount = 99 WHERE Name = ?"), {QStringLiteral("Петренко")});
        v.refresh();
        QCOMPARE(v.rowCount(), 7);
        QCOMPARE(v.currentRow(), row + 1);
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("Петренко"));
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 99.0);
        // A pending edit is posted first.
        v.edit();
        v.setValue(QStringLiteral("Amount"), 98);
        // The new sum of 98 is written before the rows are read again; read first, the row would
        // come back with 99 and the typed value would be lost.
        v.refresh();
        QCOMPARE(v.state(), DataView::State::Browse);
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 98.0);
        // The current row deleted elsewhere: the view stays near where it was.
        execQuery(other, QStringLiteral("DELETE FROM Person WHERE Name = ?"), {QStringLiteral("Петренко")});
        v.refresh();
        QCOMPARE(v.rowCount(), 6);
        // The index stays row + 1, which now holds the person who came after the deleted one.
        // There is such a person, as Сидоренко sorts after Петренко.
        QCOMPARE(v.currentRow(), row + 1);

        // A row saved through another view is read again when it is next
        // shown, its keys not read again; a key the view does not hold asks
        // for the rows to be read again.
        QVERIFY(v.locate(QStringLiteral("Name"), QStringLiteral("Іванов")));
        const QVariant key = v.value(QStringLiteral("ID"));
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 200.0);
        execQuery(other, QStringLiteral("UPDATE Person SET Amount = 201 WHERE ID = ?"), {key});
        // The view keeps the values it has read and does not notice the other connection's update
        // until it is told to read the row again.
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 200.0); // as read
        QSignalSpy changed(&v, &DataView::rowChanged);
        QVERIFY(v.rereadRow(key));
        // One signal, carrying the row's index, lets a grid repaint that row alone. The key is
        // looked up among those the view holds; for a key it lacks, rereadRow() returns false and
        // the caller has to refresh.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.first().first().toInt(), v.currentRow());
        QCOMPARE(v.value(QStringLiteral("Amount")).toDouble(), 201.0);
        QCOMPARE(v.rowCount(), 6);
        QVERIFY(!v.rereadRow(987654));
    }

    void masterDetail_data() { TestDatabase::backendRows(); }
    // Document 1 has two lines, document 2 one and document 3 none, so stepping through the
    // documents covers many, one and no rows. The second half adds a line to a saved document and
    // then to one not saved yet.
    void masterDetail()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        execQuery(c, QStringLiteral("CREATE TABLE Doc (%1, Number VARCHAR(20))").arg(keyColumn(db)));
        execQuery(c, QStringLiteral("CREATE TABLE DocLine (%1, ID_Doc INTEGER NOT NULL, Item VARCHAR(50), Qty INTEGER)")
                         .arg(keyColumn(db)));
        for (const char *n : {"A-1", "A-2", "A-3"})
            execQuery(c, QStringLiteral("INSERT INTO Doc (Number) VALUES (?)"), {QString::fromLatin1(n)});
        for (const auto &[doc, item] : QList<std::pair<int, const char *>>{{1, "bread"}, {1, "milk"}, {2, "salt"}})
            execQuery(c, QStringLiteral("INSERT INTO DocLine (ID_Doc, Item, Qty) VALUES (?, ?, 1)"),
                      {doc, QString::fromLatin1(item)});

        DataView docs(db.server(), c);
        docs.setTable(QStringLiteral("Doc"), QStringLiteral("ID"), QStringLiteral("Number"));
        DataView lines(db.server(), c);
        lines.setTable(QStringLiteral("DocLine"), QStringLiteral("ID"), QStringLiteral("Item"));
        // The same link serves both ways: it picks the lines of the current document and fills
        // ID_Doc of a new line.
        lines.setMaster(&docs, {{QStringLiteral("ID_Doc"), QStringLiteral("ID")}});
        int scrolls = 0;
        lines.addRule(DataView::Moment::AfterScroll, [&scrolls](DataView &) { ++scrolls; });
        docs.open();
        lines.open();
        QCOMPARE(lines.rowCount(), 2);
        QCOMPARE(lines.value(QStringLiteral("Item")).toString(), QStringLiteral("bread"));
        docs.next();
        QCOMPARE(lines.rowCount(), 1);
        QCOMPARE(lines.value(QStringLiteral("Item")).toString(), QStringLiteral("salt"));
        // A lower bound, for the opening and the move to the second document: a rule of the detail
        // view has to run when its master moves, but how often is left open.
        QVERIFY(scrolls >= 2);
        docs.next();
        QCOMPARE(lines.rowCount(), 0);
        QVERIFY(lines.eof());

        // A new line takes its document from the master.
        lines.append();
        // The third document is current and its key is copied into the new line. ID_Doc is NOT
        // NULL, so without this the post would fail.
        QCOMPARE(lines.value(QStringLiteral("ID_Doc")).toInt(), 3);
        lines.setValue(QStringLiteral("Item"), QStringLiteral("tea"));
        lines.post();
        QCOMPARE(lines.rowCount(), 1);
        QSqlQuery q = execQuery(c, QStringLiteral("SELECT ID_Doc FROM DocLine WHERE Item = 'tea'"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 3);

        // A new document: its lines are empty, and a line added to it posts
        // the document first so that it has a key.
        docs.append();
        // The new document has no key yet, so no line can belong to it.
        QCOMPARE(lines.rowCount(), 0);
        docs.setValue(QStringLiteral("Number"), QStringLiteral("B-1"));
        lines.append();
        // Appending the line posted the document, which is therefore back in Browse and has the
        // key 4, after the three inserted at the start. That key is what the line takes as ID_Doc.
        QCOMPARE(docs.state(), DataView::State::Browse);
        const int newDoc = docs.value(QStringLiteral("ID")).toInt();
        QCOMPARE(newDoc, 4);
        QCOMPARE(lines.value(QStringLiteral("ID_Doc")).toInt(), newDoc);
        lines.setValue(QStringLiteral("Item"), QStringLiteral("coffee"));
        // The detail view has to post before its master leaves the document; otherwise the reread
        // of lines for document 1 would drop the unsaved coffee.
        docs.first(); // posts the line
        QCOMPARE(lines.rowCount(), 2);
        QVERIFY(docs.locate(QStringLiteral("ID"), newDoc));
        QCOMPARE(lines.rowCount(), 1);
        QCOMPARE(lines.value(QStringLiteral("Item")).toString(), QStringLiteral("coffee"));
    }

    void filter_data() { TestDatabase::backendRows(); }
    void filter()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("ID"));
        // Big is no column of the table, so a condition on it cannot be left to the database and
        // has to be checked on the view's own values. It is 1 for Петренко with 10.5 and Іванов
        // with 200.
        v.addCalculatedField(QStringLiteral("Big"), QString(), QString(),
                             [](const DataView &d) { return d.value(QStringLiteral("Amount")).toDouble() >= 10 ? 1 : 0; });
        v.open();
        // Sets the filter and returns the names left, in ID order. The walk leaves the view on the
        // last of them.
        const auto filtered = [&v](const QString &f) {
            v.setFilter(f);
            return names(v);
        };
        QCOMPARE(filtered(QStringLiteral("(TypeTax = 0) And (TypePay = 3)")),
                 (QStringList{QStringLiteral("Петренко"), QStringLiteral("O'Brien; DROP TABLE Person")}));
        QCOMPARE(v.rowCount(), 2);
        QCOMPARE(filtered(QStringLiteral("Name = 'Іванов'")), QStringList{QStringLiteral("Іванов")});
        // "not" applies to the bracket alone. Of the three people with TypePay 1, the sums 7.25
        // and 3 pass the second condition and 2 does not. Keywords and field names may be in
        // either case.
        QCOMPARE(filtered(QStringLiteral("not (TypePay = 3) and amount >= 3")),
                 (QStringList{QStringLiteral("Сидоренко"), QStringLiteral("1000 Офіс")}));
        // Three rows have TypeTax 1, and O'Brien joins them through his sum of 1, which makes 4.
        QCOMPARE(filtered(QStringLiteral("TypeTax <> 0 OR Amount < 2")).size(), 4);
        // Tests both limits: 7.25 itself is left out by ">", 200 itself is let in by "<=", and
        // 10.5 lies between.
        QCOMPARE(filtered(QStringLiteral("Amount > 7.25 and Amount <= 200")).size(), 2);
        QCOMPARE(filtered(QStringLiteral("DocDate >= '2024-03-01'")).size(), 3);
        QCOMPARE(filtered(QStringLiteral("Big = 1")), (QStringList{QStringLiteral("Петренко"), QStringLiteral("Іванов")}));
        // Nobody lacks a sum yet, so the result is empty; the same filter finds a row once one
        // without a sum is added below.
        QCOMPARE(filtered(QStringLiteral("Amount = Null")).size(), 0);

        // A new row without a sum: "Amount = Null" sees it; after an edit
        // that fails the filter the row leaves the view.
        v.setFilter(QString());
        v.append();
        v.setValue(QStringLiteral("Name"), QStringLiteral("Без суми"));
        v.post();
        // Here "= Null" is true for an empty value, unlike the comparison in SQL, which would give
        // no row.
        QCOMPARE(filtered(QStringLiteral("Amount = Null")), QStringList{QStringLiteral("Без суми")});
        QCOMPARE(filtered(QStringLiteral("Not (Amount <> Null)")).size(), 1);
        // The walk of the last filter ended on its single row, so this edits the person without a
        // sum. With the sum of 1 the row no longer passes and leaves the view, but it stays in the
        // table, as the 7 rows after clearFilter() show.
        v.edit();
        v.setValue(QStringLiteral("Amount"), 1);
        v.post();
        QCOMPARE(v.rowCount(), 0);
        QVERIFY(v.eof());
        v.clearFilter();
        QCOMPARE(v.rowCount(), 7);

        // Malformed or unknown: refused, the view unchanged.
        for (const char *bad : {"Name = ", "(TypePay = 3", "TypePay 3", "Name = 'x", "Nope = 1", "1 = 1",
                                "TypePay = 3; DELETE FROM Person"}) {
            // The texts stand for a missing value, an open bracket, a missing operator, an open
            // quote, an unknown field, a number where a field belongs, and words left over after a
            // complete condition.
            QVERIFY_THROWS_EXCEPTION(DbError, v.setFilter(QString::fromLatin1(bad)));
        }
        QCOMPARE(countRows(c, QStringLiteral("Person")), 7);

        // The same filter on a query view is applied in memory.
        DataView q(db.server(), c);
        // The filter is set before the query view is opened, so it has to hold for the first read
        // too. The rows expected are those the same filter gave on the table.
        q.setQuery(QStringLiteral("SELECT * FROM Person ORDER BY ID"));
        q.setFilter(QStringLiteral("(TypeTax = 0) And (TypePay = 3)"));
        q.open();
        QCOMPARE(names(q), (QStringList{QStringLiteral("Петренко"), QStringLiteral("O'Brien; DROP TABLE Person")}));
    }

    void readOnlyAndRequired_data() { TestDatabase::backendRows(); }
    void readOnlyAndRequired()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"));
        // The last argument makes the field required; the label is what the user sees in the
        // message when it is empty.
        v.defineField(QStringLiteral("Name"), QStringLiteral("Прізвище"), QString(), true);
        v.setReadOnly(true);
        v.open();
        QVERIFY_THROWS_EXCEPTION(DbError, v.edit());
        QVERIFY_THROWS_EXCEPTION(DbError, v.append());
        QVERIFY_THROWS_EXCEPTION(DbError, v.remove());
        QCOMPARE(v.state(), DataView::State::Browse);
        QCOMPARE(countRows(c, QStringLiteral("Person")), 6);

        // The lock can be lifted while the view is open; nothing has to be read again for it.
        v.setReadOnly(false);
        int posts = 0;
        v.addRule(DataView::Moment::BeforePost, [&posts](DataView &) { ++posts; });
        v.append();
        v.setValue(QStringLiteral("Amount"), 1);
        // A name of blanks alone counts as empty, so it must be refused like a missing one.
        v.setValue(QStringLiteral("Name"), QStringLiteral("   "));
        try {
            v.post();
            QFAIL("a row without a required field was posted");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), QStringLiteral("Поле \"Прізвище\" має бути заповнене."));
        }
        // The BeforePost rule ran once although the row was refused, so the required fields are
        // checked after the rules, and a rule may still fill one in.
        QCOMPARE(posts, 1);
        QCOMPARE(v.state(), DataView::State::Insert);
        QCOMPARE(countRows(c, QStringLiteral("Person")), 6);
        v.setValue(QStringLiteral("Name"), QStringLiteral("Мельник"));
        v.post();
        QCOMPARE(countRows(c, QStringLiteral("Person")), 7);
        v.edit();
        // The check holds for an edited row as well as for a new one, and for null as well as for
        // blanks. cancel() then brings back the saved name.
        v.setValue(QStringLiteral("Name"), QVariant());
        QVERIFY_THROWS_EXCEPTION(DbError, v.post());
        v.cancel();
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("Мельник"));
    }

    void displayFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << QVariant(1234.5) << "0.00" << "1234.50";
        // A little above the half on purpose: 2.675 itself cannot be held exactly in a double, and
        // its rounding would depend on the nearest value below or above.
        QTest::newRow("rounded") << QVariant(2.675001) << "0.00" << "2.68";
        QTest::newRow("negative") << QVariant(-3.1) << "0.00" << "-3.10";
        // A number that arrives as text is still formatted as a number, just as a date in ISO text
        // is further down.
        QTest::newRow("text number") << QVariant(QStringLiteral("7.5")) << "0.00" << "7.50";
        QTest::newRow("grouped") << QVariant(1234567.891) << "#,##0.00" << "1 234 567.89";
        // The zeros give the least number of digits: 7 is filled up to "007", while 123 under "00"
        // keeps its three digits and is not cut.
        QTest::newRow("000") << QVariant(7) << "000" << "007";
        QTest::newRow("00") << QVariant(123) << "00" << "123";
        QTest::newRow("000000") << QVariant(4521) << "000000" << "004521";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 9)) << "dd.mm.yyyy" << "09.03.2024";
        QTest::newRow("iso text date") << QVariant(QStringLiteral("2024-03-09")) << "dd.mm.yyyy" << "09.03.2024";
        // Minutes are written "nn", because "mm" already stands for the month.
        QTest::newRow("date time") << QVariant(QDateTime(QDate(2024, 3, 9), QTime(14, 5)))
                                   << "dd.mm.yyyy hh:nn" << "09.03.2024 14:05";
        QTest::newRow("month") << QVariant(QDate(2024, 3, 9)) << "mm.yyyy" << "03.2024";
        // Null gives an empty text and not "0.00", so a missing sum does not look like a zero.
        QTest::newRow("null") << QVariant() << "0.00" << "";
        QTest::newRow("plain") << QVariant(QStringLiteral("abc")) << "" << "abc";
    }
    void displayFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        // formatValue() needs no open view, so this test uses no database and runs once for each
        // row above.
        QCOMPARE(DataView::formatValue(value, format), text);
    }

    void displayText_data() { TestDatabase::backendRows(); }
    void displayText()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("ID"));
        v.defineField(QStringLiteral("ID"), QStringLiteral("№"), QStringLiteral("000000"));
        v.defineField(QStringLiteral("Amount"), QStringLiteral("Сума"), QStringLiteral("0.00"));
        v.defineField(QStringLiteral("DocDate"), QStringLiteral("Дата"), QStringLiteral("dd.mm.yyyy"));
        v.open();
        QCOMPARE(v.displayText(QStringLiteral("id")), QStringLiteral("000001"));
        QCOMPARE(v.displayText(QStringLiteral("Amount")), QStringLiteral("10.50"));
        QCOMPARE(v.displayText(QStringLiteral("DocDate")), QStringLiteral("05.01.2024"));
        QCOMPARE(v.label(QStringLiteral("docdate")), QStringLiteral("Дата"));
        // A field without a definition is labelled with its own name. Labels, like values, are
        // found whatever the case of the name.
        QCOMPARE(v.label(QStringLiteral("Name")), QStringLiteral("Name"));
        // Dates go to the server as dates.
        v.edit();
        v.setValue(QStringLiteral("DocDate"), QDate(2025, 12, 1));
        v.post();
        v.refresh();
        QCOMPARE(v.displayText(QStringLiteral("DocDate")), QStringLiteral("01.12.2025"));
        // Counts with the condition in SQL to see how the date was stored. SQLite compares dates
        // as text: "2025-12-01" is after "2025-01-01", but "01.12.2025" would sort before it and
        // the count would be 0.
        QCOMPARE(countRows(c, QStringLiteral("Person WHERE DocDate > '2025-01-01'")), 1);
    }

    void model_data() { TestDatabase::backendRows(); }
    // Checks the model and its selection against the view in both directions: a move, insert or
    // delete in the view must reach the grid, and a move in the grid must reach the view, or be
    // undone when the view refuses it.
    void model()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePeople(db, c);
        SeenMessages messages;
        // Collects the messages the model would show to the user, so that the refused move below
        // can be checked. It is taken out again at the end, because `messages` lives no longer
        // than this test.
        Messages::install(&messages);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("ID"));
        v.defineField(QStringLiteral("Amount"), QStringLiteral("Сума"), QStringLiteral("0.00"));
        v.defineField(QStringLiteral("Name"), QStringLiteral("Прізвище"), QString(), true);
        DataViewModel m(&v);
        // An empty title makes the header take the field's label, "Прізвище"; the next column
        // gives its own, which wins over the label "Сума".
        m.addColumn(QStringLiteral("Name"), QString(), 30);
        m.addColumn(QStringLiteral("Amount"), QStringLiteral("Сума, грн"), 12, Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(m.rowCount(), 0);
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        v.open();
        // Opening reaches the grid as a single reset, which also makes the first row current.
        QCOMPARE(resets.size(), 1);
        QCOMPARE(m.rowCount(), 6);
        QCOMPARE(m.columnCount(), 2);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Прізвище"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Сума, грн"));
        QCOMPARE(m.columns().at(1).width, 12);
        // No size from the model: the header keeps the height of its text.
        QVERIFY(!m.headerData(1, Qt::Horizontal, Qt::SizeHintRole).isValid());
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("10.50"));
        QCOMPARE(m.data(m.index(1, 0)).toString(), QStringLiteral("Іванов"));
        // EditRole gives the value itself, while the display role gives the formatted text, so an
        // editor does not start from "200.00".
        QCOMPARE(m.data(m.index(1, 1), Qt::EditRole).toDouble(), 200.0);
        QCOMPARE(m.data(m.index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(), Qt::AlignRight | Qt::AlignVCenter);
        QCOMPARE(m.selectionModel()->currentIndex().row(), 0);

        // The view moves: the grid's current row follows.
        v.moveTo(3);
        QCOMPARE(m.selectionModel()->currentIndex().row(), 3);
        // The grid moves: the view follows.
        m.selectionModel()->setCurrentIndex(m.index(4, 1), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(v.currentRow(), 4);
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("100% Офіс"));

        // Rows appear and go.
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        v.append();
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(m.rowCount(), 7);
        QCOMPARE(m.selectionModel()->currentIndex().row(), 6);
        // Typing into the grid writes to the view's current row, which is the one being inserted;
        // the change is not in the database until post().
        QVERIFY(m.setData(m.index(6, 0), QStringLiteral("Грід")));
        QVERIFY(changed.size() >= 1);
        QCOMPARE(m.data(m.index(6, 0)).toString(), QStringLiteral("Грід"));
        v.post();
        QCOMPARE(m.rowCount(), 7);
        v.remove();
        // The deleted row was the last, so the selection goes to the new last one, index 5, as the
        // view does.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(m.rowCount(), 6);
        QCOMPARE(m.selectionModel()->currentIndex().row(), 5);

        // A row that cannot be posted keeps the grid where it is and says why.
        v.edit();
        // An empty required field makes the post fail. Moving in the grid tries to post this row,
        // and that is how the refusal is brought about.
        v.setValue(QStringLiteral("Name"), QString());
        m.selectionModel()->setCurrentIndex(m.index(0, 0), QItemSelectionModel::ClearAndSelect);
        QCOMPARE(v.currentRow(), 5);
        // The grid had already moved to row 0 when the view refused, so the model has to put its
        // selection back. That second change of selection must not try to move again, which the
        // single message confirms.
        QCOMPARE(m.selectionModel()->currentIndex().row(), 5);
        QCOMPARE(messages.texts.size(), 1);
        QVERIFY(messages.texts.first().contains(QStringLiteral("Прізвище")));
        // Drops the row that cannot be posted, so the sorting below does not meet a pending edit.
        v.cancel();

        // Re-sorting resets the grid.
        v.setOrderBy(QStringLiteral("Amount DESC"));
        QCOMPARE(m.data(m.index(0, 1)).toString(), QStringLiteral("200.00"));
        Messages::install(nullptr);
    }
};

// No GUI application is needed: the item model and its selection model belong to QtCore, and no
// widget is created here.
QTEST_GUILESS_MAIN(TestDataView)
#include "tst_dataview.moc"
