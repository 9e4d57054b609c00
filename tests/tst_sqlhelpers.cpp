// The SQL helpers on both backends.

#include "SeenMessages.h"
#include "TestDatabases.h"

#include "base/Messages.h"
#include "data/SqlHelpers.h"

#include <QLocale>
#include <QSqlQuery>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

// Runs the SqlHelpers methods against real databases, once for each backend row that
// TestDatabase::backendRows() supplies. A test takes its database through HOX2_TEST_DATABASE,
// opens it, wraps it in a SqlHelpers, builds a small table and compares what the helpers return.
// Messages shown to the user land in the shared m_seen, which is installed before the first test
// and emptied before each row, so a test can also check that a call stayed silent. Failures arrive
// as DbError exceptions.
class SqlHelpersTest : public QObject {
    Q_OBJECT

    SeenMessages m_seen;

    // Fills the %1 in the CREATE TABLE of fillStrings(). A kind other than Sqlite gets the
    // PostgreSQL spelling.
    static QString realType(const TestDatabase &t)
    {
        return t.server().kind() == Server::Kind::Sqlite ? QStringLiteral("float") : QStringLiteral("double precision");
    }

private Q_SLOTS:
    void initTestCase()
    {
        Messages::install(&m_seen);
        // This locale writes a decimal comma, the form in which fillStrings() expects numbers,
        // such as 2,50.
        QLocale::setDefault(QLocale(QLocale::Ukrainian, QLocale::Ukraine));
    }
    // Qt Test calls this before each data row, so messages left by one row cannot reach the next.
    void init() { m_seen.texts.clear(); }
    // Detaches m_seen while it still exists, because it is destroyed together with the test
    // object.
    void cleanupTestCase() { Messages::install(nullptr); }

    void nextKey_data() { TestDatabase::backendRows(); }
    void nextKey()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        h.ExecSql(QStringLiteral("CREATE TABLE Bank (ID_Bank int, Name varchar(40))"));
        // With no rows there is no maximum, and numbering starts at 1.
        QCOMPARE(h.NewKey(QStringLiteral("Bank"), QStringLiteral("ID_Bank")), 1);
        // The gap after 2 tells the rules apart: maximum plus one gives 8, while a row count or
        // the first free number would give 4 or 3.
        for (int key : {1, 2, 7})
            h.ExecSql(QStringLiteral("INSERT INTO Bank (ID_Bank, Name) VALUES (?, ?)"), {key, QStringLiteral("b")});
        QCOMPARE(h.NewKey(QStringLiteral("Bank"), QStringLiteral("ID_Bank")), 8);
        // Rows 1 and 2 match, and the last one read decides: 2 + 1 = 3. Without the ORDER BY in
        // the statement the last row would be arbitrary.
        QCOMPARE(h.NextKey(QStringLiteral("SELECT ID_Bank FROM Bank WHERE ID_Bank < ? ORDER BY ID_Bank"), {5}), 3);
        // No row is above 100, so the answer is 1, as for an empty table.
        QCOMPARE(h.NextKey(QStringLiteral("SELECT ID_Bank FROM Bank WHERE ID_Bank > ?"), {100}), 1);
        QVERIFY(m_seen.texts.isEmpty());

        // A stored maximum of -1 gives 0, with the message.
        h.ExecSql(QStringLiteral("DELETE FROM Bank"));
        h.ExecSql(QStringLiteral("INSERT INTO Bank (ID_Bank) VALUES (-1)"));
        QCOMPARE(h.NewKey(QStringLiteral("Bank"), QStringLiteral("ID_Bank")), 0);
        // The text must match to the character, including the blank after the bracket, so changing
        // how the statement is spelled breaks this check.
        QCOMPARE(m_seen.texts, QStringList{SqlHelpers::failedMessage(QStringLiteral("Select MAX( ID_Bank) From Bank"))});
    }

    void refusedStatementShowsMessage_data() { TestDatabase::backendRows(); }
    void refusedStatementShowsMessage()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        const QString bad = QStringLiteral("Select MAX(ID) From NoSuchTable");
        // Each pass tries one helper: NextKey, NextKey64, then QueryValue. All three must show
        // exactly one message and still throw.
        for (int i = 0; i < 3; ++i) {
            m_seen.texts.clear();
            try {
                if (i == 0)
                    h.NextKey(bad);
                else if (i == 1)
                    h.NextKey64(bad);
                else
                    h.QueryValue(bad);
                // Reached only if the helper returned normally; the empty catch below lets the
                // expected DbError pass on to the message check.
                QFAIL("no error");
            } catch (const DbError &) {
            }
            // The wording is written out here instead of taken from failedMessage(), so a change
            // to the message itself is noticed.
            QCOMPARE(m_seen.texts, QStringList{QStringLiteral("Не можливо виконати SQL запрос:\n") + bad});
        }
        // The other helpers pass the error on without a message.
        m_seen.texts.clear();
        QVERIFY_THROWS_EXCEPTION(DbError, h.QueryHasRows(bad));
        QVERIFY_THROWS_EXCEPTION(DbError, h.ExecSql(bad));
        QVERIFY(m_seen.texts.isEmpty());
    }

    void nextKey64_data() { TestDatabase::backendRows(); }
    void nextKey64()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        h.ExecSql(QStringLiteral("CREATE TABLE Score (Barcode varchar(20))"));
        const QString sql = QStringLiteral("SELECT Barcode FROM Score WHERE Barcode LIKE ? ORDER BY Barcode");
        QCOMPARE(h.NextKey64(sql, {QStringLiteral("2000%")}), 1);
        for (const char *b : {"2000000000000001", "2000000000000002", "3000000000000009"})
            h.ExecSql(QStringLiteral("INSERT INTO Score (Barcode) VALUES (?)"), {QString::fromLatin1(b)});
        // The 3000 barcode is the largest but does not match the pattern. The last match ends in
        // 0002, giving 0003. Sixteen digits need the 64-bit variant, and text order equals number
        // order here because the lengths are equal.
        QCOMPARE(h.NextKey64(sql, {QStringLiteral("2000%")}), Q_INT64_C(2000000000000003));
    }

    void queryValue_data() { TestDatabase::backendRows(); }
    void queryValue()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        h.ExecSql(QStringLiteral("CREATE TABLE V (ID int, Name varchar(20))"));
        QVERIFY(h.QueryValue(QStringLiteral("SELECT Name FROM V")).isNull());
        h.ExecSql(QStringLiteral("INSERT INTO V VALUES (1, 'перший'), (2, NULL), (3, 'третій')"));
        // Of several rows the last one counts, so the ORDER BY decides the result.
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT Name FROM V ORDER BY ID")).toString(), QStringLiteral("третій"));
        // A stored NULL comes back null, just like the query without rows above, so a caller
        // cannot tell the two apart.
        QVERIFY(h.QueryValue(QStringLiteral("SELECT Name FROM V WHERE ID = ?"), {2}).isNull());
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT COUNT(*) FROM V")).toInt(), 3);
        QVERIFY(h.QueryHasRows(QStringLiteral("SELECT 1 FROM V WHERE Name = ?"), {QStringLiteral("перший")}));
    }

    // A value cannot change what a statement does.
    void valuesAreParameters_data() { TestDatabase::backendRows(); }
    void valuesAreParameters()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        h.ExecSql(QStringLiteral("CREATE TABLE Firm (Name varchar(60))"));
        // Pasted into the statement, this would end the literal and start a DROP. As a bound
        // parameter it is stored character for character, which the lookup by the same value
        // confirms.
        const QString evil = QStringLiteral("x'; DROP TABLE Firm; --");
        h.ExecSql(QStringLiteral("INSERT INTO Firm (Name) VALUES (?)"), {evil});
        h.ExecSql(QStringLiteral("INSERT INTO Firm (Name) VALUES (?)"), {QStringLiteral("ТОВ \"Земля\"")});
        // As part of the text this condition would hold for each row; as a value it equals neither
        // name.
        QVERIFY(!h.QueryHasRows(QStringLiteral("SELECT 1 FROM Firm WHERE Name = ?"), {QStringLiteral("x' OR '1'='1")}));
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT Name FROM Firm WHERE Name = ?"), {evil}).toString(), evil);
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT COUNT(*) FROM Firm WHERE Name LIKE ?"), {QStringLiteral("%;%")}).toInt(), 1);
        // A lower-case pattern has to find the upper-case ТОВ. By default PostgreSQL's LIKE
        // respects case and SQLite's folds only ASCII letters, so this match does not come from
        // plain LIKE on either server.
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT COUNT(*) FROM Firm WHERE Name LIKE ?"), {QStringLiteral("тов%")}).toInt(), 1);
        QVERIFY(h.TableExists(QStringLiteral("Firm")));
    }

    void columnHasType_data() { TestDatabase::backendRows(); }
    void columnHasType()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        h.ExecSql(QStringLiteral("CREATE TABLE People (Tax_Num varchar(15), Birth int)"));
        QVERIFY(h.ColumnExists(QStringLiteral("People"), QStringLiteral("Tax_Num")));
        QVERIFY(!h.ColumnExists(QStringLiteral("People"), QStringLiteral("Nope")));
        // The stored width is 15. Asking for 20 and then for 10 must both fail: the width has to
        // be equal, not merely sufficient.
        QVERIFY(!h.ColumnHasType(QStringLiteral("People"), QStringLiteral("Tax_Num"), 20, QStringLiteral("varchar")));
        QVERIFY(!h.ColumnHasType(QStringLiteral("People"), QStringLiteral("Tax_Num"), 10, QStringLiteral("VARCHAR")));
        QVERIFY(h.ColumnHasType(QStringLiteral("People"), QStringLiteral("Tax_Num"), 15, QStringLiteral("varchar")));
        // A missing column answers false instead of raising an error.
        QVERIFY(!h.ColumnHasType(QStringLiteral("People"), QStringLiteral("Nope"), 0, QStringLiteral("varchar")));
        // -1 is the width of a type that has none.
        QVERIFY(h.ColumnHasType(QStringLiteral("People"), QStringLiteral("Birth"), -1, QStringLiteral("int")));
        QVERIFY(h.TableExists(QStringLiteral("People")));
        QVERIFY(!h.TableExists(QStringLiteral("Peop")));
    }

    void fillStrings_data() { TestDatabase::backendRows(); }
    void fillStrings()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        h.ExecSql(QStringLiteral("CREATE TABLE L (ID int, Name varchar(30), Note varchar(30), Cena %1)").arg(realType(t)));
        // The rows hold the special cases: surrounding blanks, an empty text in either column, and
        // NULL in both Note and Cena.
        h.ExecSql(QStringLiteral("INSERT INTO L VALUES (1, '  Перший ', 'а', 2.5), (2, 'Другий', '', 3), "
                                 "(3, '', 'в', 1234.567), (4, 'Четвертий', NULL, NULL)"));
        QStringList list{QStringLiteral("old")};
        h.FillStrings(QStringLiteral("SELECT Name FROM L ORDER BY ID"), {}, list);
        // The old entry is gone, the blanks are trimmed and row 3 with its empty name is left out.
        QCOMPARE(list, (QStringList{QStringLiteral("Перший"), QStringLiteral("Другий"), QStringLiteral("Четвертий")}));
        h.FillStrings(QStringLiteral("SELECT Cena FROM L ORDER BY ID"), {}, list);
        // Numbers get two decimals and no thousands separator, so 1234.567 becomes 1234,57. The
        // NULL of row 4 adds no entry.
        QCOMPARE(list, (QStringList{QStringLiteral("2,50"), QStringLiteral("3,00"), QStringLiteral("1234,57")}));
        // Two columns: the rows with an empty second column are skipped.
        h.FillStrings(QStringLiteral("SELECT Name, Note FROM L ORDER BY ID"), {}, list, false, true);
        // The false argument keeps the three earlier entries. Rows 2 and 4 drop out for an empty
        // and a NULL Note; row 1 joins its parts with two blanks, and row 3, having no name, gives
        // the note alone.
        QCOMPARE(list, (QStringList{QStringLiteral("2,50"), QStringLiteral("3,00"), QStringLiteral("1234,57"),
                                    QStringLiteral("Перший  а"), QStringLiteral("в")}));
    }

    void execSqlFile_data() { TestDatabase::backendRows(); }
    void execSqlFile()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        QTemporaryDir dir;
        // A missing file is passed over: no exception and no message.
        h.ExecSqlFile(dir.filePath(QStringLiteral("Missing.Sql")));
        QVERIFY(m_seen.texts.isEmpty());

        QFile utf8(dir.filePath(QStringLiteral("Kind.Sql")));
        QVERIFY(utf8.open(QIODevice::WriteOnly));
        utf8.write("CREATE TABLE Kind (ID int, Name varchar(20));\r\n"
                   "INSERT INTO Kind VALUES (1, 'Фізична особа');\r\n"
                   "INSERT INTO Kind VALUES (2, 'Юридична особа');\r\n");
        // Closing writes out the buffer before ExecSqlFile() opens the same file by name.
        utf8.close();
        h.ExecSqlFile(utf8.fileName());
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT Name FROM Kind ORDER BY ID")).toString(), QStringLiteral("Юридична особа"));

        QFile cp(dir.filePath(QStringLiteral("Old.Sql")));
        QVERIFY(cp.open(QIODevice::WriteOnly));
        QStringEncoder enc("windows-1251");
        // Qt may be built without this codec; the test then stops here instead of writing unusable
        // bytes.
        QVERIFY(enc.isValid());
        // These bytes carry no mark of their encoding, so ExecSqlFile() has to tell them from
        // UTF-8 by itself.
        cp.write(enc(QStringLiteral("INSERT INTO Kind VALUES (3, 'Підприємець');")));
        cp.close();
        h.ExecSqlFile(cp.fileName());
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT Name FROM Kind WHERE ID = 3")).toString(), QStringLiteral("Підприємець"));
    }

    void reportQuery_data() { TestDatabase::backendRows(); }
    void reportQuery()
    {
        HOX2_TEST_DATABASE(t);
        SqlHelpers h(t.server(), t.open());
        h.ExecSql(QStringLiteral("CREATE TABLE R (Name varchar(20))"));
        h.ExecSql(QStringLiteral("INSERT INTO R VALUES ('Іван'), ('Петро')"));
        QVERIFY(h.OpenReportQuery(QStringLiteral("SELECT Name FROM R WHERE Name LIKE 'і%'")));
        // The query is handed over positioned before its first row, so next() comes first. The
        // lower-case pattern matches Іван alone.
        QVERIFY(h.reportQuery()->next());
        QCOMPARE(h.reportQuery()->value(0).toString(), QStringLiteral("Іван"));
        QVERIFY(!h.reportQuery()->next());
        h.CloseReportQuery();
        // After closing, the pointer is null, so a caller has to test it before use.
        QVERIFY(!h.reportQuery());
        QVERIFY_THROWS_EXCEPTION(DbError, h.OpenReportQuery(QStringLiteral("SELECT nonsense FROM")));
    }
};

// Supplies a main() with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(SqlHelpersTest)
#include "tst_sqlhelpers.moc"
