// A saved row in its place in its list's order, on both backends: new rows
// and rows whose sorted values change, in ascending and descending orders,
// names in the Ukrainian alphabet, empty values, a long list read in part,
// a filter, a batch of saves; the program's invoice list and country list;
// the grid's current row staying on the saved row.

#include "TestDatabases.h"
#include "ViewFixture.h"

#include "data/DataView.h"
#include "data/DataViewModel.h"

#include <QDate>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {

// Checks that a row saved through a DataView lands where the server's own ordering would put it.
// Test tables are filled by SQL, then a view appends or edits rows and posts them. After a save,
// inPlace compares the view's keys with those of a second view opened afresh on the same
// connection, then checks that the view and the grid model stand on the same row. The expected
// order thus comes from the database itself, so one test body serves both SQLite and PostgreSQL,
// while written-out lists and row numbers pin the alphabet and a few exact places.
QString keyColumn(const TestDatabase &db)
{
    // Either form numbers the rows itself, so the inserts leave ID out and the new keys rise in
    // the order of insertion.
    return db.server().kind() == Server::Kind::Postgres ? QStringLiteral("ID serial PRIMARY KEY")
                                                        : QStringLiteral("ID INTEGER PRIMARY KEY");
}

// Lists the key of each row in the order the view shows it. Keys become 64-bit integers, so two
// lists compare by number whatever integer type a backend returns.
QVariantList keysOf(DataView &v)
{
    QVariantList out;
    const int key = v.fieldIndex(v.keyField());
    const int count = v.rowCount();
    for (int i = 0; i < count; ++i)
        out << v.valueAt(i, key).toLongLong();
    return out;
}

// The keys as a view opened afresh reads them: the server's own order.
QVariantList freshKeys(Server &server, const QSqlDatabase &c, const DataView &like)
{
    // The second view takes over table, key, order and filter, and all of them are set before
    // open(). Leaving one out would compare the list under test with a different query. It uses
    // the caller's connection, so it sees what that connection has saved.
    DataView fresh(server, c);
    fresh.setTable(like.table(), like.keyField(), like.orderBy());
    if (!like.filter().isEmpty())
        fresh.setFilter(like.filter());
    fresh.open();
    return keysOf(fresh);
}

// The texts of one field from top to bottom, for tests that spell out the expected order instead
// of asking the server.
QStringList textsOf(DataView &v, const QString &field)
{
    QStringList out;
    const int f = v.fieldIndex(field);
    for (int i = 0; i < v.rowCount(); ++i)
        out << v.valueAt(i, f).toString();
    return out;
}

// One row of the table Person without its key. Amount and date are QVariant so that a
// default-constructed one can stand for an empty column; kind is 0 or 1 and is what the filter
// test selects on.
struct Person {
    QString name;
    QVariant amount;
    QVariant date;
    int kind;
};

// The rows of the table Person to begin with: some without an amount or a date.
const QList<Person> kStart = {
    {QStringLiteral("Бондар"), 10.5, QDate(2024, 1, 5), 0},
    {QStringLiteral("Гнатюк"), QVariant(), QDate(2024, 2, 1), 1},
    {QStringLiteral("Дмитренко"), 7.25, QVariant(), 0},
    {QStringLiteral("Жук"), 200.0, QDate(2023, 12, 31), 1},
    {QStringLiteral("Кравець"), 3.0, QDate(2024, 3, 3), 0},
    {QStringLiteral("Яковенко"), QVariant(), QVariant(), 1},
};

// Saved one by one through the view: letters that character codes put
// before А or after Я, empty values, equal values, an apostrophe.
const QList<Person> kSaved = {
    {QStringLiteral("Ґудзь"), 5.0, QDate(2024, 1, 5), 0},
    {QStringLiteral("Єрмак"), QVariant(), QVariant(), 1},
    {QStringLiteral("Іванов"), 200.0, QDate(2025, 11, 15), 0},
    {QStringLiteral("Їжак"), 0.5, QDate(2020, 6, 1), 1},
    {QStringLiteral("Абрамович"), 7.25, QDate(2024, 3, 3), 0},
    {QStringLiteral("Д'яченко"), 1000.0, QVariant(), 1},
    {QStringLiteral("Юрченко"), QVariant(), QDate(2024, 2, 1), 0},
};

// Creates Person and inserts kStart by plain SQL, before a view is opened on it. The rows get the
// keys 1 to 6 in list order, and an invalid QVariant is bound as NULL.
void makePersons(const TestDatabase &db, const QSqlDatabase &c)
{
    execQuery(c, QStringLiteral("CREATE TABLE Person (%1, Name VARCHAR(100), Amount NUMERIC(15,2), "
                                "DocDate DATE, Kind INTEGER)")
                     .arg(keyColumn(db)));
    for (const Person &p : kStart)
        execQuery(c, QStringLiteral("INSERT INTO Person (Name, Amount, DocDate, Kind) VALUES (?, ?, ?, ?)"),
                  {p.name, p.amount, p.date, p.kind});
}

// Writes all four fields, the empty ones too, so that an edited row keeps nothing of its former
// values. The caller puts the view into append or edit state first and posts afterwards.
void put(DataView &v, const Person &p)
{
    v.setValue(QStringLiteral("Name"), p.name);
    v.setValue(QStringLiteral("Amount"), p.amount);
    v.setValue(QStringLiteral("DocDate"), p.date);
    v.setValue(QStringLiteral("Kind"), p.kind);
}

// The view shows the rows in the server's order, stands on the row of
// `key`, and so does the grid.
bool inPlace(Server &server, const QSqlDatabase &c, DataView &v, DataViewModel &m, const QVariant &key)
{
    // The whole list is compared, not only the saved row, so a lost, doubled or displaced
    // neighbour fails as well. Where empty values sort is also left to the server: by default
    // SQLite puts NULL first in ascending order and PostgreSQL puts it last.
    const QVariantList shown = keysOf(v), wanted = freshKeys(server, c, v);
    if (shown != wanted) {
        qWarning() << "shown" << shown << "\nwanted" << wanted;
        return false;
    }
    if (v.value(v.keyField()).toLongLong() != key.toLongLong()) {
        qWarning() << "current" << v.value(v.keyField()) << "saved" << key;
        return false;
    }
    // The grid's current row is kept by the model's selection model, apart from the view's own, so
    // the two can drift apart when a row moves.
    const QModelIndex current = m.selectionModel()->currentIndex();
    if (m.rowCount() != v.rowCount() || current.row() != v.currentRow()) {
        qWarning() << "grid rows" << m.rowCount() << v.rowCount() << "grid row" << current.row() << v.currentRow();
        return false;
    }
    // Column 0 has to be the key column, so each test adds the key to its model before any other
    // column. Reading through the model shows that its row numbers lead to the same record as the
    // view's.
    return m.data(m.index(current.row(), 0), Qt::EditRole).toLongLong() == key.toLongLong();
}

} // namespace

class TestSortedPlace : public QObject {
    Q_OBJECT

private slots:
    // Eight orders on two backends make sixteen runs, with names such as "sqlite Name DESC". The
    // backend column is added first because each row gives the backend before the order.
    void newAndChangedRows_data()
    {
        TestDatabase::addBackendColumn();
        QTest::addColumn<QString>("order");
        for (const char *order : {"Name", "Name DESC", "Amount DESC", "Amount", "DocDate", "DocDate DESC",
                                  "Kind, Name DESC", "Kind DESC, Amount, Name"}) {
            for (const char *b : {"sqlite", "postgres"})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(b), QLatin1String(order))))
                    << QString::fromLatin1(b) << QString::fromLatin1(order);
        }
    }
    void newAndChangedRows()
    {
        HOX2_TEST_DATABASE(db);
        QFETCH(QString, order);
        QSqlDatabase c = db.open();
        makePersons(db, c);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), order);
        DataViewModel m(&v);
        m.addColumn(QStringLiteral("ID"));
        m.addColumn(QStringLiteral("Name"));
        v.open();
        // The spy is set up before the first save and counts the moves the model announces. It is
        // used twice: the saves must cause at least one move, and a save that leaves the sorted
        // values alone must cause none.
        QSignalSpy moves(&m, &QAbstractItemModel::rowsMoved);
        for (const Person &p : kSaved) {
            // Each append starts from the third row, not from the row saved last, so the starting
            // point does not follow the sorted order.
            v.moveTo(2);
            v.append();
            put(v, p);
            v.post();
            QVERIFY2(inPlace(db.server(), c, v, m, v.value(QStringLiteral("ID"))), qPrintable(p.name));
            // The key given to inPlace was read from the view after the save, so it cannot show by
            // itself that the current row is the saved one. The name does.
            QCOMPARE(v.value(QStringLiteral("Name")).toString(), p.name);
        }
        QVERIFY(!moves.isEmpty());
        // Changes of the sorted values move the row; other changes leave it.
        for (int row : {0, 5, 12}) {
            // With 6 rows to begin with and 7 saved there are 13, so 0, 5 and 12 are the first, a
            // middle and the last row. The rows end up with equal values, which also tests the
            // order among equals.
            v.moveTo(row);
            // Read before the edit, so inPlace can tell whether the view followed this very row to
            // its new place.
            const QVariant key = v.value(QStringLiteral("ID"));
            v.edit();
            put(v, Person{QStringLiteral("Ярошенко"), 150.0, QDate(2019, 1, 1), 1});
            v.post();
            QVERIFY(inPlace(db.server(), c, v, m, key));
            const int at = v.currentRow();
            const qsizetype before = moves.size();
            // Writing the date back unchanged still goes through edit and post, but no sorted
            // value differs, so neither the row number nor the count of moves may change.
            v.edit();
            v.setValue(QStringLiteral("DocDate"), v.value(QStringLiteral("DocDate")));
            v.post();
            QCOMPARE(v.currentRow(), at);
            QCOMPARE(moves.size(), before);
        }
    }

    // The Ukrainian alphabet, either way round.
    void ukrainianOrder_data() { TestDatabase::backendRows(); }
    void ukrainianOrder()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePersons(db, c);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("Name"));
        DataViewModel m(&v);
        m.addColumn(QStringLiteral("ID"));
        v.open();
        // Written out by hand, so a server that sorts by character codes fails here, though a
        // fresh view would agree with it. Д'яченко follows Дмитренко because the apostrophe does
        // not count and я comes after м; by codes the apostrophe would put it first.
        const QStringList wanted = {
            QStringLiteral("Абрамович"), QStringLiteral("Бондар"),   QStringLiteral("Гнатюк"), QStringLiteral("Ґудзь"),
            QStringLiteral("Дмитренко"), QStringLiteral("Д'яченко"), QStringLiteral("Єрмак"),  QStringLiteral("Жук"),
            QStringLiteral("Іванов"),    QStringLiteral("Їжак"),     QStringLiteral("Кравець"), QStringLiteral("Юрченко"),
            QStringLiteral("Яковенко"),
        };
        for (const Person &p : kSaved) {
            v.append();
            put(v, p);
            v.post();
        }
        QCOMPARE(textsOf(v, QStringLiteral("Name")), wanted);
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("Юрченко"));
        // Юрченко is the last of kSaved and so the current row. Only Яковенко follows it among the
        // 13 names, which makes it row 11 counted from 0.
        QCOMPARE(v.currentRow(), 11);
        QCOMPARE(m.selectionModel()->currentIndex().row(), 11);

        v.setOrderBy(QStringLiteral("Name DESC"));
        // Бондар, last but one in descending order, becomes Ґава and has to move up past Гнатюк to
        // row 10, just below Ґудзь.
        v.locate(QStringLiteral("Name"), QStringLiteral("Бондар"));
        v.edit();
        v.setValue(QStringLiteral("Name"), QStringLiteral("Ґава"));
        v.post();
        const QStringList reversed = {
            QStringLiteral("Яковенко"), QStringLiteral("Юрченко"), QStringLiteral("Кравець"),   QStringLiteral("Їжак"),
            QStringLiteral("Іванов"),   QStringLiteral("Жук"),     QStringLiteral("Єрмак"),     QStringLiteral("Д'яченко"),
            QStringLiteral("Дмитренко"), QStringLiteral("Ґудзь"),  QStringLiteral("Ґава"),      QStringLiteral("Гнатюк"),
            QStringLiteral("Абрамович"),
        };
        QCOMPARE(textsOf(v, QStringLiteral("Name")), reversed);
        QCOMPARE(v.value(QStringLiteral("Name")).toString(), QStringLiteral("Ґава"));
        QCOMPARE(m.selectionModel()->currentIndex().row(), int(reversed.indexOf(QStringLiteral("Ґава"))));
    }

    // A long list whose first keys only are read: a row whose place lies
    // beyond them reads the rest first.
    void longList_data() { TestDatabase::backendRows(); }
    void longList()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        execQuery(c, QStringLiteral("CREATE TABLE Doc (%1, Num INTEGER)").arg(keyColumn(db)));
        // Fills Num with 10, 20 and so on to 15000, leaving gaps for new values between neighbours
        // and room at both ends.
        execQuery(c, db.server().kind() == Server::Kind::Sqlite
                         ? QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                                          "INSERT INTO Doc (Num) SELECT i * 10 FROM n")
                         : QStringLiteral("INSERT INTO Doc (Num) SELECT i * 10 FROM generate_series(1, 1500) i"));
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Doc"), QStringLiteral("ID"), QStringLiteral("Num DESC"));
        DataViewModel m(&v);
        m.addColumn(QStringLiteral("ID"));
        v.open();
        // The test rests on this: if opening already read all 1500 rows, no save would have to
        // read further.
        QVERIFY(v.hasUnreadRows());
        // In descending order 14995 goes just below 15000, 15010 to the very top and 5 to the very
        // end. 7000 equals the Num of an existing row, so its place among equals must match the
        // server's.
        for (const int num : {14995, 15010, 5, 7000}) {
            v.append();
            v.setValue(QStringLiteral("Num"), num);
            v.post();
            QVERIFY2(inPlace(db.server(), c, v, m, v.value(QStringLiteral("ID"))), qPrintable(QString::number(num)));
            QCOMPARE(v.value(QStringLiteral("Num")).toInt(), num);
        }
        // 1500 rows and 4 saved ones, so the last row is 1503.
        QCOMPARE(v.rowCount(), 1504);
        v.locate(QStringLiteral("Num"), 5);
        QCOMPARE(v.currentRow(), 1503);
        v.locate(QStringLiteral("Num"), 15010);
        QCOMPARE(v.currentRow(), 0);
    }

    // A filter the server applies; a batch of saves whose re-read waits;
    // rules that re-read after the save.
    void filterBatchAndRereads_data() { TestDatabase::backendRows(); }
    void filterBatchAndRereads()
    {
        HOX2_TEST_DATABASE(db);
        QSqlDatabase c = db.open();
        makePersons(db, c);
        DataView v(db.server(), c);
        v.setTable(QStringLiteral("Person"), QStringLiteral("ID"), QStringLiteral("Amount DESC"));
        DataViewModel m(&v);
        m.addColumn(QStringLiteral("ID"));
        v.open();
        v.setFilter(QStringLiteral("Kind = 0"));
        for (const Person &p : kSaved) {
            v.append();
            put(v, p);
            v.post();
            // A row of kind 1 does not pass the filter, so it has no place in the list to stand
            // on. Then only the shown keys are compared with the server's filtered list.
            if (p.kind == 0)
                QVERIFY2(inPlace(db.server(), c, v, m, v.value(QStringLiteral("ID"))), qPrintable(p.name));
            else
                QVERIFY(keysOf(v) == freshKeys(db.server(), c, v));
        }
        v.clearFilter();
        {
            // The guard spans three saves that repeat the first three of kSaved, so equal amounts
            // arise. The place is checked only after finish(), not between the saves.
            DataView::DeferredRefresh once(&v);
            for (const Person &p : kSaved.mid(0, 3)) {
                v.append();
                put(v, p);
                v.post();
            }
            once.finish();
        }
        QVERIFY(inPlace(db.server(), c, v, m, v.value(QStringLiteral("ID"))));
        int rereads = 0;
        // This rule refreshes the view from inside post(), when the saved row is being put in its
        // place. The count shows that the rule ran just once for the save, and the check after it
        // that the view still stands on the right row.
        v.addRule(DataView::Moment::AfterPost, [&](DataView &view) {
            ++rereads;
            view.refresh();
        });
        v.append();
        put(v, kSaved.at(4));
        v.post();
        QCOMPARE(rereads, 1);
        QVERIFY(inPlace(db.server(), c, v, m, v.value(QStringLiteral("ID"))));
    }

    // The program's own lists: invoices newest first, by customer either
    // way round, and the countries by name.
    void programLists_data() { TestDatabase::backendRows(); }
    void programLists()
    {
        FIXTURE(f);
        const QStringList customers = {s("Бойко Марія"), s("Гончар Олег"), s("Ярема Іван"), s("Дорошенко Ганна")};
        // Forty invoices nine days apart, from 1 January to 17 December 2024, with the four
        // customers in turn, ten invoices each.
        for (int i = 0; i < 40; ++i)
            f.exec(QStringLiteral("INSERT INTO Score (Score_Num, Score_Date, Cust_Name) VALUES (?, ?, ?)"),
                   {QString::number(100 + i), QDate(2024, 1, 1).addDays(i * 9).startOfDay(), customers.at(i % 4)});
        DataView *score = f.open("QbScore");
        DataViewModel m(score);
        m.addColumn(QStringLiteral("ID_Score"));
        QCOMPARE(score->orderBy(), QStringLiteral("Score_Date Desc"));
        // Saves an invoice and returns the key of the row the view then stands on. It sets only
        // the date and the customer.
        const auto save = [&](const QDate &date, const QString &customer) {
            score->append();
            score->setValue(QStringLiteral("Score_Date"), date.startOfDay());
            score->setValue(QStringLiteral("Cust_Name"), customer);
            score->post();
            return score->value(QStringLiteral("ID_Score"));
        };
        QVariant key = save(QDate(2027, 1, 4), s("Єременко Ігор"));
        QCOMPARE(score->currentRow(), 0);
        QVERIFY(inPlace(f.db.server(), f.engine, *score, m, key));
        key = save(QDate(2024, 6, 10), s("Ґалаган Юрій"));
        QVERIFY(inPlace(f.db.server(), f.engine, *score, m, key));
        // 10 June is 161 days after 1 January, so the 18 invoices at days 0 to 153 are older. Of
        // 42 rows the last is number 41, and 18 below it give row 23.
        QCOMPARE(score->currentRow(), 41 - 18);
        for (const char *order : {"Cust_Name", "Cust_Name DESC"}) {
            score->setOrderBy(s(order));
            key = save(QDate(2024, 2, 2), s("Ґудзь Петро"));
            QVERIFY2(inPlace(f.db.server(), f.engine, *score, m, key), order);
            // Ґ between Г and Д, the equal name before it by its key
            const bool descending = s(order).endsWith(QLatin1String("DESC"));
            const QStringList shown = textsOf(*score, QStringLiteral("Cust_Name"));
            // The second pass finds the Ґудзь Петро of the first still in the list. The new one
            // stands after it even in descending order, as equal names go by rising key.
            QCOMPARE(shown.at(score->currentRow() + 1), descending ? s("Ґалаган Юрій") : s("Дорошенко Ганна"));
            QCOMPARE(shown.at(score->currentRow() - 1), descending ? s("Ґудзь Петро") : s("Ґалаган Юрій"));
            score->locate(QStringLiteral("Cust_Name"), s("Ярема Іван"));
            key = score->value(QStringLiteral("ID_Score"));
            score->edit();
            score->setValue(QStringLiteral("Cust_Name"), s("Іваненко Ірина"));
            score->post();
            QVERIFY2(inPlace(f.db.server(), f.engine, *score, m, key), order);
        }

        DataView *countries = f.open("TbCountry");
        DataViewModel cm(countries);
        cm.addColumn(QStringLiteral("ID_Country"));
        const int start = countries->rowCount();
        // Австралія is saved fourth but must come first, so the order of saving and the order of
        // names differ.
        for (const char *name : {"Ґана", "Єгипет", "Італія", "Австралія", "Японія"}) {
            countries->append();
            // The key is set by hand here, one above the value f.lastKey gives for the table.
            countries->setValue(QStringLiteral("ID_Country"), f.lastKey("Country", "ID_Country") + 1);
            countries->setValue(QStringLiteral("Name"), s(name));
            countries->post();
            QVERIFY2(inPlace(f.db.server(), f.engine, *countries, cm, countries->value(QStringLiteral("ID_Country"))), name);
            QCOMPARE(countries->value(QStringLiteral("Name")).toString(), s(name));
        }
        QCOMPARE(countries->rowCount(), start + 5);
        // The full list is compared, so it matches only if Country held no rows at the start.
        QCOMPARE(textsOf(*countries, QStringLiteral("Name")),
                 QStringList({s("Австралія"), s("Ґана"), s("Єгипет"), s("Італія"), s("Японія")}));
    }
};

// Runs with a QCoreApplication only: the models and the selection model need no widgets, so no
// display is required.
QTEST_GUILESS_MAIN(TestSortedPlace)
#include "tst_sortedplace.moc"
