// The database scripts of Sql/ on both backends: every creation script builds
// its table with the columns, types and widths the program relies on, the
// server numbers the identity keys, form 9 computes its closing advances, the
// rows the program relies on are there exactly once, every upgrade script
// brings an older database up to date, and the scripts are found where the
// program looks for them.

#include "TestDatabases.h"
#include "data/ScriptFiles.h"
#include "data/SqlHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The working folder whose Sql/ is the one of the source tree.
QString workFolder()
{
    // The macro has to expand to a string literal, since QStringLiteral accepts nothing else. With
    // it the tests read the source tree whatever the current directory is.
    return QStringLiteral(HOX2_SOURCE_DIR);
}

// The tables created by name, in the order the program opens them.
const QStringList kCreatedTables = {
    QStringLiteral("TypeStatus"), QStringLiteral("TypeState"), QStringLiteral("TypeWork"),
    QStringLiteral("TypeBlank"), QStringLiteral("TypeVisit"), QStringLiteral("TypeActivity"),
    QStringLiteral("TypePrice"), QStringLiteral("TypeCategory"), QStringLiteral("TypeGroup"),
    QStringLiteral("TypeRole"), QStringLiteral("Access"), QStringLiteral("Role"), QStringLiteral("RoleLnk"),
    QStringLiteral("EventUser"), QStringLiteral("EventEdit"),
    QStringLiteral("PriceList"), QStringLiteral("Price"), QStringLiteral("Score"), QStringLiteral("ScoreLnk"),
    QStringLiteral("ScoreObj"), QStringLiteral("ScoreStamp"), QStringLiteral("Payment"),
    QStringLiteral("PaymentLnk"), QStringLiteral("TaxBlank"), QStringLiteral("TaxBlankLnk"),
    QStringLiteral("ScoreLst9"), QStringLiteral("ScoreStat9"), QStringLiteral("ScoreLst10"),
    QStringLiteral("ScoreStat10"), QStringLiteral("TypeScore"),
};

// The tables of Reference.Sql and Cadastre.Sql.
const QStringList kSchemaTables = {
    QStringLiteral("TypeWorking"), QStringLiteral("TypePlace"), QStringLiteral("TypeStreet"),
    QStringLiteral("TypeReg"), QStringLiteral("TypeFirm"), QStringLiteral("TypeCost"), QStringLiteral("TypeLegal"),
    QStringLiteral("TypeOrg"), QStringLiteral("TypeDec"), QStringLiteral("TypeDoc"), QStringLiteral("TypeLand"),
    QStringLiteral("TypeLimit"), QStringLiteral("TypeOwner"), QStringLiteral("TypePerson"),
    QStringLiteral("TypeTake"), QStringLiteral("TypeServ"), QStringLiteral("TypeTech"), QStringLiteral("TypeUses"),
    QStringLiteral("TypeLitera"), QStringLiteral("TypePoint"), QStringLiteral("TypeMat"), QStringLiteral("TypeEng"),
    QStringLiteral("TypeRoom"), QStringLiteral("TypeUser"), QStringLiteral("TypeRight"), QStringLiteral("TypeAkt"),
    QStringLiteral("Country"), QStringLiteral("Area"), QStringLiteral("Region"), QStringLiteral("Advice"),
    QStringLiteral("Place"), QStringLiteral("Street"), QStringLiteral("Ksp"), QStringLiteral("Uses"),
    QStringLiteral("UsesLnk"), QStringLiteral("Export"), QStringLiteral("People"), QStringLiteral("Firm"),
    QStringLiteral("Bank"), QStringLiteral("Working"), QStringLiteral("BankScore"),
    QStringLiteral("Object"), QStringLiteral("UserRec"), QStringLiteral("Polygon"), QStringLiteral("Point"),
};

// A script of the backend's own folder that is not looked up by table name.
QString schemaScript(Server::Kind kind, const QString &name)
{
    // Names a single place, the backend's folder under Sql/. The search through several places
    // belongs to creationScript() and upgradeScript().
    return ScriptFiles::findFile(workFolder(), QStringLiteral("Sql/") + ScriptFiles::backendFolder(kind) + u'/' + name);
}

// The whole structure on an empty database, as a new installation gets it.
void createAll(const Server &server, const QSqlDatabase &db)
{
    // The caller passes an open connection to an empty database. The two schema scripts run first,
    // then one script for each entry of kCreatedTables in list order.
    SqlHelpers h(server, db);
    h.ExecSqlFile(schemaScript(server.kind(), QStringLiteral("Reference.Sql")));
    h.ExecSqlFile(schemaScript(server.kind(), QStringLiteral("Cadastre.Sql")));
    // ExecSqlFile() passes over a missing file in silence, so a lost script leaves no trace here.
    // everyTableCreated() therefore checks the files before this call and the tables after it.
    for (const QString &table : kCreatedTables)
        h.ExecSqlFile(ScriptFiles::creationScript(workFolder(), server.kind(), table));
}

void runUpgrade(const Server &server, const QSqlDatabase &db, const QString &name)
{
    const QString path = ScriptFiles::upgradeScript(workFolder(), server.kind(), name);
    // upgradeScript() answers an empty path when it finds nothing. Without this check
    // ExecSqlFile() would get that path and the real cause, a script that was not found, would be
    // hidden.
    QVERIFY2(!path.isEmpty(), qPrintable(name));
    SqlHelpers(server, db).ExecSqlFile(path);
}

// Reads the first column of the first row as a number, so it serves for single keys as well as for
// count(*). The -1 for an empty result can never be a real count, which makes a comparison with an
// expected count fail.
int count(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = execQuery(db, sql, params);
    return q.next() ? q.value(0).toInt() : -1;
}

QStringList columnNames(const QSqlDatabase &db, const QString &table)
{
    // The condition is never true, so no data is read, yet the result still describes the columns
    // in table order. The table name goes into the text because an identifier cannot be bound as a
    // parameter.
    QSqlQuery q = execQuery(db, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
    QStringList names;
    const QSqlRecord r = q.record();
    for (int i = 0; i < r.count(); ++i)
        names << r.fieldName(i).toLower();
    return names;
}

QStringList lower(const QString &blankSeparated)
{
    // Skipping empty parts lets the expected lists be broken over several literals without a
    // doubled or trailing blank turning into an empty column name.
    return blankSeparated.toLower().split(u' ', Qt::SkipEmptyParts);
}

Server::Kind backendKind(const QString &backend)
{
    // Anything but "postgres" counts as SQLite. Used by the tests that need only the kind of
    // server and open no database.
    return backend == QLatin1String("postgres") ? Server::Kind::Postgres : Server::Kind::Sqlite;
}

void touch(const QString &path)
{
    // Creates the missing parent folders first, since opening a file for writing does not. The
    // file is written out and closed when f goes out of scope, so it is complete when the caller
    // searches for it.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("-- test\n");
}

} // namespace

// Database tests start from an empty database and fill it either with createAll() or, in
// upgrades(), with an older fixture. lookup() and upgradeScriptsInstalled() look at files alone.
// No test relies on what another one left behind.
class TstSqlScripts : public QObject {
    Q_OBJECT

private slots:
    // ---- creation ------------------------------------------------------------
    void everyTableCreated_data() { TestDatabase::backendRows(); }
    void everyTableCreated()
    {
        HOX2_TEST_DATABASE(t);
        QSqlDatabase db = t.open();
        // creationScript() returns a path even when no file is there, as lookup() shows, so the
        // existence has to be asked for separately.
        for (const QString &table : kCreatedTables)
            QVERIFY2(QFileInfo::exists(ScriptFiles::creationScript(workFolder(), t.server().kind(), table)),
                     qPrintable(table));
        createAll(t.server(), db);
        // The tables of Reference.Sql and Cadastre.Sql have no script of their own name to look
        // for, so for them this is the check that counts.
        for (const QString &table : kCreatedTables + kSchemaTables)
            QVERIFY2(t.server().tableExists(db, table), qPrintable(table));

        // A new database needs none of the upgrades: every test of the
        // upgrade steps holds.
        SqlHelpers h(t.server(), db);
        // The six checks from here match the steps in upgrades(): the row for rule 90, Name2, the
        // width 20, Document, the TypeScore table and ID_EventEdit. A new step needs its condition
        // here too, or a new installation could start out in need of it.
        QVERIFY(h.QueryHasRows(QStringLiteral("Select ID_TypeRole From TypeRole Where ID_TypeRole = 90")));
        QVERIFY(h.ColumnExists(QStringLiteral("TypeWorking"), QStringLiteral("Name2")));
        QVERIFY(h.ColumnHasType(QStringLiteral("Firm"), QStringLiteral("ID_Taxpdv"), 20, QStringLiteral("varchar")));
        QVERIFY(h.ColumnExists(QStringLiteral("ScoreObj"), QStringLiteral("Document")));
        QVERIFY(h.TableExists(QStringLiteral("TypeScore")));
        QVERIFY(h.ColumnExists(QStringLiteral("EventEdit"), QStringLiteral("ID_EventEdit")));
        // The columns that the program adds in code to older databases are there too.
        QVERIFY(h.ColumnExists(QStringLiteral("Firm"), QStringLiteral("License")));
        QVERIFY(h.ColumnExists(QStringLiteral("Working"), QStringLiteral("ID_TypeActivity")));
        QVERIFY(h.ColumnExists(QStringLiteral("TypeLand"), QStringLiteral("ID_Type")));
        QVERIFY(h.ColumnExists(QStringLiteral("Price"), QStringLiteral("Cena")));

        // Reference.Sql and Cadastre.Sql may run again on the same database.
        h.ExecSqlFile(schemaScript(t.server().kind(), QStringLiteral("Reference.Sql")));
        // An error in either script would leave as an exception and fail the test. That a second
        // run of Reference.Sql adds no duplicate rows is checked in seededRows().
        h.ExecSqlFile(schemaScript(t.server().kind(), QStringLiteral("Cadastre.Sql")));
    }

    void columnTypes_data() { TestDatabase::backendRows(); }
    void columnTypes()
    {
        HOX2_TEST_DATABASE(t);
        QSqlDatabase db = t.open();
        createAll(t.server(), db);
        // One expected row serves both servers, so the type names are neutral ones: "float" is
        // also expected where PostgreSQL itself says double precision. A length of -1 stands for a
        // type without a width.
        struct Expected {
            const char *table, *column, *type;
            int length;
        };
        // An entry fixes the type and the exact width of a column. Widening a column in the
        // scripts therefore means changing its entry here as well.
        static const Expected expected[] = {
            {"Score", "ID_Score", "int", -1}, {"Score", "Barcode", "varchar", 20},
            {"Score", "Score_Num", "varchar", 30}, {"Score", "Score_Date", "datetime", -1},
            {"Score", "Reg_Name", "varchar", 250}, {"Score", "Summ", "float", -1},
            {"Score", "Note", "text", -1}, {"Score", "Flag", "varchar", 1}, {"Score", "fPay", "bit", -1},
            {"Score", "ListName", "varchar", 100}, {"Score", "Number", "int", -1},
            {"ScoreLnk", "Price_Code", "varchar", 50}, {"ScoreLnk", "Price_Unit", "varchar", 20},
            {"ScoreLnk", "Kol", "float", -1},
            {"ScoreObj", "IKN", "varchar", 30}, {"ScoreObj", "Document", "varchar", 250},
            {"ScoreObj", "Area", "float", -1},
            {"ScoreStamp", "ID_ScoreStamp", "int", -1}, {"ScoreStamp", "IKN", "varchar", 30},
            {"Payment", "ID_BankScore", "varchar", 34}, {"Payment", "Number", "varchar", 10},
            {"Payment", "PaymentDate", "datetime", -1}, {"Payment", "Firm_Name", "varchar", 250},
            {"PaymentLnk", "ID_Score", "int", -1},
            {"TaxBlank", "Number", "varchar", 30}, {"TaxBlank", "Original", "bit", -1},
            {"TaxBlankLnk", "DateExecution", "datetime", -1},
            {"PriceList", "Number", "varchar", 50}, {"Price", "NamePrint", "varchar", 250},
            {"Price", "Unit", "varchar", 20}, {"Price", "Cena", "float", -1},
            {"Access", "Login", "varchar", 20}, {"Access", "Password", "varchar", 20},
            {"Access", "Name", "varchar", 200}, {"Access", "DateCreate", "datetime", -1},
            {"Role", "Note", "varchar", 250}, {"TypeRole", "Name", "varchar", 100},
            {"EventUser", "OS", "varchar", 100}, {"EventUser", "Computer", "varchar", 20},
            {"EventUser", "DateOut", "datetime", -1},
            {"EventEdit", "TableName", "varchar", 20}, {"EventEdit", "Note", "varchar", 200},
            {"ScoreLst9", "Name", "varchar", 250}, {"ScoreStat9", "Kol_Last", "float", -1},
            {"ScoreStat9", "Sum_Last", "float", -1}, {"ScoreStat10", "IKN", "varchar", 30},
            {"ScoreStat10", "SumPrice5", "float", -1},
            {"TypeStatus", "GosAktSum", "float", -1}, {"TypeActivity", "Name_Whom", "varchar", 250},
            {"TypeScore", "Name", "varchar", 100},
            {"Firm", "ID_Taxpdv", "varchar", 20}, {"Firm", "License", "varchar", 200},
            {"Firm", "Name_Who", "varchar", 200}, {"People", "Taxcode", "varchar", 12},
            {"Firm", "EMail", "varchar", 100}, {"People", "EMail", "varchar", 100},
            {"People", "Pas_Serial", "varchar", 5}, {"People", "DateBirthes", "datetime", -1},
            {"TypeWorking", "Name2", "varchar", 200}, {"TypeDoc", "Given", "bit", -1},
            {"Export", "Flag", "varchar", 1}, {"Street", "ID_Kuatu", "varchar", 10},
            {"Object", "Address", "varchar", 200}, {"UserRec", "NameUser", "varchar", 200},
        };
        for (const Expected &e : expected) {
            const QString what = QStringLiteral("%1.%2").arg(QLatin1String(e.table), QLatin1String(e.column));
            const auto info = t.server().column(db, QLatin1String(e.table), QLatin1String(e.column));
            // An absent column gives an empty optional. The check has to come before the two
            // comparisons, which read through it.
            QVERIFY2(info.has_value(), qPrintable(what));
            // Both sides get the same suffix, so the comparison is still about the type, but a
            // failure names the column, for example "int Score.ID_Score".
            QCOMPARE(info->dataType + u' ' + what, QLatin1String(e.type) + u' ' + what);
            QCOMPARE(info->maxLength, e.length);
        }

        // The order in which the program declares the fields.
        QCOMPARE(columnNames(db, QStringLiteral("Score")),
                 lower("ID_Score Barcode Score_Num Score_Date Agreement_Num Agreement_Date Akt_Num Akt_Date "
                       "Admin_Firm Admin_People Admin_BankScore Reg_Firm Reg_People Reg_Writeing Reg_BankScore "
                       "Reg_Name Cust_Firm Cust_People Cust_BankScore Cust_Name Termin Termin_Date Summ Sum_PDV "
                       "Sum_Full Payment_Sum Payment_Date Note Flag fPay fTake fComplite Created Edited ListName "
                       "Cust_TypeUser ID_ScoreStamp Number"));
        // The whole list is compared, so an added, missing or moved column fails, not just a
        // renamed one.
        QCOMPARE(columnNames(db, QStringLiteral("ScoreObj")),
                 lower("ID_ScoreObj ID_Score ID_Object ID_User ID_TypeUser IKN NameUser Address PointsCount Area "
                       "Created Edited Summ ID_Firm ID_People Document"));
        QCOMPARE(columnNames(db, QStringLiteral("TaxBlank")),
                 lower("ID_TaxBlank Reg_Firm Reg_People Cust_TypeUser Cust_Firm Cust_People DatePrint Number PDV "
                       "Original Created Edited Cust_Name Summ"));
        QCOMPARE(columnNames(db, QStringLiteral("ScoreStat9")),
                 lower("ID_ScoreLst9 ID_TypePrice ID_TypeCategory ID_TypePay ID_TypeTax Kol_First Sum_First "
                       "Kol_Take Sum_Take Kol_Pay Sum_Pay Kol_Last Sum_Last ID_ScoreStat9"));
        // Skips the first 23 columns and compares the rest. Because five names must remain, this
        // also fixes the total at 28 columns.
        QCOMPARE(columnNames(db, QStringLiteral("Firm")).mid(23),
                 lower("Num_Doc License ID_Taxpdv Tax_Office EMail"));

        // Widths count characters: a full field of Cyrillic text fits.
        const QString name250(250, QChar(0x0416)); // Ж
        execQuery(db, QStringLiteral("INSERT INTO Score (Cust_Name, Flag) VALUES (?, ?)"),
                  {name250, QStringLiteral("ь")});
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT Cust_Name, Flag FROM Score"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), name250);
        // The same question at the smallest width: one Cyrillic letter in a varchar(1).
        QCOMPARE(q.value(1).toString(), QStringLiteral("ь"));
        execQuery(db, QStringLiteral("INSERT INTO Export (Name, Flag) VALUES (?, ?)"),
                  {QStringLiteral("Ділянка"), QStringLiteral("ю")});
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Export WHERE Flag = ?"), {QStringLiteral("ю")}), 1);
        // SQLite does not enforce the width of a varchar, so only PostgreSQL can be expected to
        // refuse the 251st character.
        if (t.server().kind() == Server::Kind::Postgres) {
            bool refused = false;
            try {
                execQuery(db, QStringLiteral("INSERT INTO Score (Cust_Name) VALUES (?)"), {name250 + u'Ж'});
            } catch (const DbError &) {
                refused = true;
            }
            QVERIFY(refused);
        }

        // Required fields are refused empty by the server too.
        bool refused = false;
        try {
            // ID_Score is what is left out: identityKeys() inserts the same table with both
            // columns and succeeds.
            execQuery(db, QStringLiteral("INSERT INTO ScoreLnk (ID_PriceList) VALUES (1)"));
        } catch (const DbError &) {
            refused = true;
        }
        QVERIFY(refused);
    }

    void identityKeys_data() { TestDatabase::backendRows(); }
    void identityKeys()
    {
        HOX2_TEST_DATABASE(t);
        QSqlDatabase db = t.open();
        createAll(t.server(), db);
        // Table, key, and a row to insert without its key.
        static const char *const rows[][3] = {
            {"Score", "ID_Score", "(Score_Num) VALUES ('1')"},
            {"ScoreLnk", "ID_ScoreLnk", "(ID_Score, ID_PriceList) VALUES (1, 1)"},
            {"ScoreObj", "ID_ScoreObj", "(IKN) VALUES ('1')"},
            {"Payment", "ID_Payment", "(Number) VALUES ('1')"},
            {"TaxBlank", "ID_TaxBlank", "(Number) VALUES ('1')"},
            {"PriceList", "ID_PriceList", "(Name) VALUES ('1')"},
            {"ScoreLst9", "ID_ScoreLst9", "(Name) VALUES ('1')"},
            {"ScoreLst10", "ID_ScoreLst10", "(Name) VALUES ('1')"},
            {"TypeActivity", "ID_TypeActivity", "(Name_Who) VALUES ('1')"},
            {"TypeRole", "ID_TypeRole", "(Name) VALUES ('1')"},
            {"Role", "ID_Role", "(Name) VALUES ('1')"},
            {"Access", "ID_Access", "(Login) VALUES ('user')"},
            {"EventUser", "ID_EventUser", "(Login) VALUES ('user')"},
            {"EventEdit", "ID_EventEdit", "(TableName) VALUES ('score')"},
            {"TypeUser", "ID_TypeUser", "(Name) VALUES ('1')"},
            {"TypeUses", "ID_TypeUses", "(Name) VALUES ('1')"},
            {"Uses", "ID_Uses", "(Name) VALUES ('1')"},
            {"TypeAkt", "ID_TypeAkt", "(ID_TypeLegal) VALUES (1)"},
            {"Street", "ID_Street", "(NameStreet) VALUES ('1')"},
            {"People", "ID_People", "(Family) VALUES ('1')"},
            {"Firm", "ID_Firm", "(Name_Who) VALUES ('1')"},
            {"Working", "ID_Working", "(ID_Firm, ID_People, ID_TypeWorking) VALUES (1, 1, 1)"},
            {"BankScore", "ID_BankScore", "(ID_Firm, ID_Bank, CountNumber) VALUES (1, 1, '1')"},
            {"Object", "ID_Object", "(IKN) VALUES ('1')"},
            {"UserRec", "ID_User", "(NameUser) VALUES ('1')"},
            {"Polygon", "ID_Polygon", "(ID_Object) VALUES (1)"},
            {"Point", "ID_Point", "(ID_Polygon) VALUES (1)"},
            // The row keys of the tables without a single key of their own.
            {"PaymentLnk", "ID_PaymentLnk", "(ID_Payment, ID_Score) VALUES (1, 1)"},
            {"TaxBlankLnk", "ID_TaxBlankLnk", "(ID_TaxBlank, ID_Payment) VALUES (1, 1)"},
            {"Price", "Price_Key", "(ID_Price, ID_PriceList) VALUES (1, 1)"},
            {"ScoreStat9", "ID_ScoreStat9",
             "(ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax) VALUES (9, 1, 0, 1, 0)"},
            {"ScoreStat10", "ID_ScoreStat10", "(ID_ScoreLst10, ID_ScoreStamp) VALUES (1, 1)"},
            {"Export", "ID_Export", "(Name) VALUES ('1')"},
        };
        // Each table gets the same row twice without a key, and the largest key is read before,
        // between and after the inserts.
        for (const auto &row : rows) {
            const QString table = QLatin1String(row[0]), key = QLatin1String(row[1]);
            // An empty table has a NULL maximum; coalesce turns it into 0, so the first key only
            // has to be above zero.
            const QString maxKey = QStringLiteral("SELECT coalesce(max(%1), 0) FROM %2").arg(key, table);
            const int before = count(db, maxKey);
            const QString insert = QStringLiteral("INSERT INTO %1 %2").arg(table, QLatin1String(row[2]));
            execQuery(db, insert);
            const int first = count(db, maxKey);
            execQuery(db, insert);
            const int second = count(db, maxKey);
            // Both steps must rise strictly. In TypeUser, where seededRows() expects the kinds 1
            // to 4, before is 4, so the new rows need keys above 4 and then above that one. This
            // catches numbering that starts again below rows inserted with fixed keys.
            QVERIFY2(first > before && second > first, qPrintable(table));
            // max() skips NULL, so a row stored without a key would not show in the comparison
            // above and is looked for separately.
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL").arg(table, key)), 0);
        }
    }

    void computedAdvances_data() { TestDatabase::backendRows(); }
    void computedAdvances()
    {
        HOX2_TEST_DATABASE(t);
        QSqlDatabase db = t.open();
        createAll(t.server(), db);
        // Leaves out Kol_Last and Sum_Last, which the database has to work out as first plus paid
        // minus taken: 5 + 3 - 2 = 6 and 100.5 + 10 - 50.25 = 60.25.
        execQuery(db, QStringLiteral("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, "
                                     "ID_TypeTax, Kol_First, Sum_First, Kol_Take, Sum_Take, Kol_Pay, Sum_Pay) "
                                     "VALUES (1, 1, 0, 1, 0, 5, 100.5, 2, 50.25, 3, 10)"));
        // Only Sum_Pay is given. Plain arithmetic with the other, NULL columns would make the
        // closing sum NULL instead of 0 + 7 - 0 = 7.
        execQuery(db, QStringLiteral("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, "
                                     "ID_TypeTax, Sum_Pay) VALUES (1, 2, 0, 1, 0, 7)"));
        const auto closing = [&](int typePrice) {
            QSqlQuery q = execQuery(db, QStringLiteral("SELECT Kol_Last, Sum_Last FROM ScoreStat9 WHERE ID_TypePrice = ?"),
                                    {typePrice});
            // Without a row the pair is -1 and -1, which matches none of the expected results.
            // Exact comparison of the doubles works because the halves and quarters used here have
            // exact binary forms.
            return q.next() ? qMakePair(q.value(0).toDouble(), q.value(1).toDouble()) : qMakePair(-1.0, -1.0);
        };
        QCOMPARE(closing(1), qMakePair(6.0, 60.25));
        QCOMPARE(closing(2), qMakePair(0.0, 7.0)); // empty values count as 0
        // Changing the inputs must change the results too: 5 + 3 - 5 = 3 and 100.5 + 10 - 0 =
        // 110.5. Values worked out only on insert would still read 6 and 60.25.
        execQuery(db, QStringLiteral("UPDATE ScoreStat9 SET Kol_Take = 5, Sum_Take = 0 WHERE ID_TypePrice = 1"));
        QCOMPARE(closing(1), qMakePair(3.0, 110.5));
    }

    void seededRows_data() { TestDatabase::backendRows(); }
    void seededRows()
    {
        HOX2_TEST_DATABASE(t);
        QSqlDatabase db = t.open();
        createAll(t.server(), db);
        // The seeding parts that may run again: the upgrade of the rule kinds
        // and the reference tables.
        runUpgrade(t.server(), db, QStringLiteral("Update2001.Sql"));
        SqlHelpers(t.server(), db).ExecSqlFile(schemaScript(t.server().kind(), QStringLiteral("Reference.Sql")));

        const QList<int> rules = {60, 90, 91, 92, 93, 94, 95, 96, 97};
        // The total equals the size of the list. Together with the check of each rule below, this
        // rules out both duplicates and rows outside the list.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM TypeRole")), int(rules.size()));
        for (int rule : rules) {
            // The comparison with an empty text also leaves out NULL names, because a comparison
            // with NULL is not true in SQL.
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM TypeRole WHERE ID_TypeRole = ? AND Name <> ''"),
                           {rule}), 1);
            // Role 1 must hold each rule exactly once; the total after the loop shows that no
            // other links exist.
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM RoleLnk WHERE ID_Role = 1 AND ID_TypeRole = ?"),
                           {rule}), 1);
        }
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM RoleLnk")), int(rules.size()));
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT Name FROM TypeRole WHERE ID_TypeRole = 60"));
        QVERIFY(q.next());
        // Compares the full text, so a script read in the wrong encoding fails here, while the
        // test for a non-empty name would let it through.
        QCOMPARE(q.value(0).toString(), QStringLiteral("Администрирование доступа пользователей"));

        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Role")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Role WHERE ID_Role = 1 AND Name <> '' AND Note <> ''")), 1);
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Access")), 1);
        // Exactly one login exists, and it is tied to role 1, the role that the links above give
        // all the rules.
        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM Access WHERE Login = 'sa' AND ID_Role = 1 "
                                          "AND ID_Status = 1 AND DateCreate IS NOT NULL")), 1);

        QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM TypeUser")), 4);
        // Four rows in all and one for each of the keys 1 to 4, so the keys are fixed and not just
        // the number of rows.
        for (int kind : {1, 2, 3, 4})
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM TypeUser WHERE ID_TypeUser = ? AND Name <> ''"),
                           {kind}), 1);
    }

    // ---- upgrades ------------------------------------------------------------
    void upgrades_data()
    {
        // These rows are laid out by hand because a step needs its fixture and scripts beside the
        // backend. The column keeps the name that backendRows() uses, as lookup() shows.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("fixture");       // the older structure, one text for both servers
        QTest::addColumn<QStringList>("scripts");  // run in this order
        const QString identity = QStringLiteral("@ID@");
        // A step is a name, the older structure and the scripts that upgrade it, separated by
        // blanks. @ID@ and @DT@ stand where the servers need different words. Most fixtures also
        // insert a row, so that upgrades() can check that the data survives. A new step needs a
        // branch of its own there.
        const struct {
            const char *name, *fixture, *scripts;
        } steps[] = {
            {"Update2001",
             "CREATE TABLE TypeRole (ID_TypeRole @ID@, Name varchar(100), Note varchar(250));"
             "INSERT INTO TypeRole (ID_TypeRole, Name) VALUES (60, 'Адміністрування'), (91, 'Платежі');",
             "Update2001.Sql"},
            {"Update2002",
             "CREATE TABLE TypeWorking (ID_TypeWorking int PRIMARY KEY, Name varchar(200), Name3 varchar(200));"
             "INSERT INTO TypeWorking (ID_TypeWorking, Name, Name3) VALUES (1, 'директор', 'директора');",
             "Update2002.Sql"},
            {"Update2003",
             "CREATE TABLE Firm (ID_Firm @ID@, Name_Who varchar(200) NOT NULL, ID_Code varchar(20), "
             "ID_Taxpdv varchar(15));"
             "CREATE INDEX SE_Firm_Name ON Firm (Name_Who);"
             "INSERT INTO Firm (Name_Who, ID_Code, ID_Taxpdv) VALUES ('Рада', '0001', '123456789012345');",
             "Update2003.Sql"},
            {"Update2004",
             "CREATE TABLE ScoreObj (ID_ScoreObj @ID@, ID_Score int, IKN varchar(30), NameUser varchar(250));"
             "INSERT INTO ScoreObj (ID_Score, IKN) VALUES (1, '1');",
             "Update2004.Sql"},
            {"TypeScore", "CREATE TABLE Score (ID_Score @ID@);", "TypeScore.sql"},
            {"Update2006",
             "CREATE TABLE EventUser (ID_EventUser @ID@, ID_Access int, OS varchar(100), Computer varchar(20), "
             "Screen varchar(20), Login varchar(20), Name varchar(100), DateIn @DT@, DateOut @DT@);"
             "INSERT INTO EventUser (Login) VALUES ('sa');",
             "Update2006a.Sql Update2006b.Sql Update2006c.Sql Update2006d.Sql"},
        };
        // Six steps on two servers make twelve rows.
        for (const char *backend : {"sqlite", "postgres"}) {
            const bool pg = QLatin1String(backend) == QLatin1String("postgres");
            for (const auto &s : steps) {
                // The fixtures contain Cyrillic text, so they are decoded as UTF-8, while tags and
                // script names are plain Latin.
                QString fixture = QString::fromUtf8(s.fixture);
                // BY DEFAULT lets a statement give the key itself, as the Update2001 fixture does
                // with 60 and 91. GENERATED ALWAYS would refuse those inserts.
                fixture.replace(identity, pg ? QStringLiteral("integer GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                                             : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
                fixture.replace(QStringLiteral("@DT@"), pg ? QStringLiteral("timestamp") : QStringLiteral("datetime"));
                // Gives tags such as "Update2001-sqlite". upgrades() takes the part before the
                // first hyphen as the step, so a step name must not contain one.
                QTest::newRow(qPrintable(QStringLiteral("%1-%2").arg(QLatin1String(s.name), QLatin1String(backend))))
                    << QString::fromLatin1(backend) << fixture
                    << QString::fromLatin1(s.scripts).split(u' ');
            }
        }
    }
    void upgrades()
    {
        HOX2_TEST_DATABASE(t);
        QFETCH(QString, fixture);
        QFETCH(QStringList, scripts);
        QSqlDatabase db = t.open();
        const Server &server = t.server();
        // The fixture is several statements in one text, so it goes through execBatch() and not
        // through execQuery().
        server.execBatch(db, fixture);
        // The order matters for Update2006, whose four scripts a to d run one after the other on
        // the same database.
        for (const QString &script : scripts)
            runUpgrade(server, db, script);
        SqlHelpers h(server, db);
        // "Update2003-postgres" becomes "Update2003", so both servers share the checks of a step.
        const QString step = QString::fromLatin1(QTest::currentDataTag()).section(u'-', 0, 0);

        if (step == QLatin1String("Update2001")) {
            QVERIFY(h.QueryHasRows(QStringLiteral("Select ID_TypeRole From TypeRole Where ID_TypeRole = 90")));
            // One row for 60 and eight for 90 to 97 make nine. The fixture brought 60 and 91, so
            // the script had to add seven and leave those two alone.
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM TypeRole WHERE ID_TypeRole = 60 OR "
                                              "ID_TypeRole BETWEEN 90 AND 97")), 9);
            QCOMPARE(h.QueryValue(QStringLiteral("SELECT Name FROM TypeRole WHERE ID_TypeRole = 60")).toString(),
                     QStringLiteral("Адміністрування")); // rows already there are kept as they are
            execQuery(db, QStringLiteral("INSERT INTO TypeRole (Name) VALUES ('нове')"));
            // Inserting explicit keys does not move the sequence behind a PostgreSQL identity
            // column, so the script has to set it beyond 97; otherwise the new row would get a low
            // number. count() fetches the key here, and its -1 for a missing row fails the test as
            // well.
            QVERIFY(count(db, QStringLiteral("SELECT ID_TypeRole FROM TypeRole WHERE Name = 'нове'")) > 97);
        } else if (step == QLatin1String("Update2002")) {
            QVERIFY(h.ColumnHasType(QStringLiteral("TypeWorking"), QStringLiteral("Name2"), 200, QStringLiteral("varchar")));
            // The new column must arrive without disturbing the row and the neighbouring Name3.
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM TypeWorking WHERE Name3 = 'директора'")), 1);
        } else if (step == QLatin1String("Update2003")) {
            QVERIFY(h.ColumnHasType(QStringLiteral("Firm"), QStringLiteral("ID_Taxpdv"), 20, QStringLiteral("varchar")));
            // Widening a column may mean rebuilding the table, so the old row is read back value
            // by value. "0001" shows that the code is still text with its leading zeros.
            QSqlQuery q = execQuery(db, QStringLiteral("SELECT Name_Who, ID_Code, ID_Taxpdv FROM Firm"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("Рада"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("0001"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("123456789012345"));
            // A second row would mean that the data was copied twice.
            QVERIFY(!q.next());
            // Releases the SELECT, so no read cursor is open on the connection when the INSERT
            // runs.
            q.finish();
            // Twenty digits fill the new width exactly; PostgreSQL would refuse them at the old
            // width of 15. The key is left out, so the server has to go on numbering the rows.
            execQuery(db, QStringLiteral("INSERT INTO Firm (Name_Who, ID_Taxpdv) VALUES ('Інша', ?)"),
                      {QStringLiteral("12345678901234567890")});
            QVERIFY(h.ColumnExists(QStringLiteral("Firm"), QStringLiteral("Name_Who")));
        } else if (step == QLatin1String("Update2004")) {
            QVERIFY(h.ColumnHasType(QStringLiteral("ScoreObj"), QStringLiteral("Document"), 250, QStringLiteral("varchar")));
            // The row inserted by the fixture is still there, and still only once.
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM ScoreObj")), 1);
        } else if (step == QLatin1String("TypeScore")) {
            QVERIFY(h.TableExists(QStringLiteral("TypeScore")));
            QVERIFY(h.ColumnHasType(QStringLiteral("TypeScore"), QStringLiteral("Name"), 100, QStringLiteral("varchar")));
        } else if (step == QLatin1String("Update2006")) {
            QVERIFY(h.ColumnExists(QStringLiteral("EventEdit"), QStringLiteral("ID_EventEdit")));
            // The fixture has no EventEdit table, so the complete column list, order included, is
            // the work of the four scripts together.
            QCOMPARE(columnNames(db, QStringLiteral("EventEdit")),
                     lower("ID_EventEdit ID_EventUser DateEdit ID_TypeEvent ID_Code TableName Note"));
            QVERIFY(h.ColumnHasType(QStringLiteral("EventEdit"), QStringLiteral("TableName"), 20, QStringLiteral("varchar")));
            // No key is given, so the count that follows finds the row only if the server numbered
            // it.
            execQuery(db, QStringLiteral("INSERT INTO EventEdit (ID_EventUser, TableName) VALUES (1, 'score')"));
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM EventEdit WHERE ID_EventEdit > 0")), 1);
            // The older EventUser table must come through with its row.
            QCOMPARE(count(db, QStringLiteral("SELECT count(*) FROM EventUser WHERE Login = 'sa'")), 1);
        } else {
            // Reached when upgrades_data() has a step without a branch here, so a new step cannot
            // pass unchecked.
            QFAIL("unknown step");
        }
    }

    // ---- lookup --------------------------------------------------------------
    void lookup_data() { TestDatabase::backendRows(); }
    void lookup()
    {
        QFETCH(QString, backend);
        const Server::Kind kind = backendKind(backend);
        const QString own = ScriptFiles::backendFolder(kind);
        // The folder of the server not under test. Files are placed there to show that the search
        // never picks them up.
        const QString other = kind == Server::Kind::Sqlite ? QStringLiteral("postgres") : QStringLiteral("sqlite");
        QTemporaryDir dir;
        const QString wf = dir.path();

        // Creation: the plain text, then the backend's own in front of it.
        QCOMPARE(ScriptFiles::creationScript(wf, kind, QStringLiteral("Score")), wf + QStringLiteral("/Sql/Score.Sql"));
        // Before this file existed, creationScript() already returned the plain path. A caller
        // therefore cannot read "found" from its result, whereas upgradeScript() answers with an
        // empty string.
        touch(wf + QStringLiteral("/Sql/Score.Sql"));
        touch(wf + QStringLiteral("/Sql/") + other + QStringLiteral("/Score.Sql"));
        // The script in the other server's folder is passed over in favour of the plain one.
        QCOMPARE(ScriptFiles::creationScript(wf, kind, QStringLiteral("Score")), wf + QStringLiteral("/Sql/Score.Sql"));
        touch(wf + QStringLiteral("/Sql/") + own + QStringLiteral("/Score.Sql"));
        // As soon as the backend has a script of its own, it wins over the plain one, which is
        // still there.
        QCOMPARE(ScriptFiles::creationScript(wf, kind, QStringLiteral("Score")),
                 wf + QStringLiteral("/Sql/") + own + QStringLiteral("/Score.Sql"));
        // Letter case of files is not looked at.
        touch(wf + QStringLiteral("/Sql/") + own + QStringLiteral("/typescore.SQL"));
        // The name is matched without regard to case, but the path returned has the spelling found
        // on disk, which a case-sensitive file system needs to open the file.
        QCOMPARE(ScriptFiles::creationScript(wf, kind, QStringLiteral("TypeScore")),
                 wf + QStringLiteral("/Sql/") + own + QStringLiteral("/typescore.SQL"));
        // The upgrade search finds the same file, so one script serves both to create TypeScore
        // and to upgrade an older database.
        QCOMPARE(ScriptFiles::upgradeScript(wf, kind, QStringLiteral("TypeScore.sql")),
                 wf + QStringLiteral("/Sql/") + own + QStringLiteral("/typescore.SQL"));

        // Upgrades: six places, in order; removing each in turn uncovers the next.
        const QString name = QStringLiteral("Update2003.Sql");
        QVERIFY(ScriptFiles::upgradeScript(wf, kind, name).isEmpty());
        touch(wf + QStringLiteral("/Sql/Table/") + other + u'/' + name);
        // Still empty: a script for the other server is no substitute, even when it is the only
        // one.
        QVERIFY(ScriptFiles::upgradeScript(wf, kind, name).isEmpty());
        // Three folders are searched in turn, the working folder, Sql/ and Sql/Table/, and in each
        // the backend's own subfolder comes before the plain file.
        const QStringList places = {
            wf + u'/' + own + u'/' + name,
            wf + u'/' + name,
            wf + QStringLiteral("/Sql/") + own + u'/' + name,
            wf + QStringLiteral("/Sql/") + name,
            wf + QStringLiteral("/Sql/Table/") + own + u'/' + name,
            wf + QStringLiteral("/Sql/Table/") + name,
        };
        // All six files exist before the first lookup, so each result below comes from precedence
        // and not from being the only candidate.
        for (const QString &p : places)
            touch(p);
        for (const QString &p : places) {
            QCOMPARE(ScriptFiles::upgradeScript(wf, kind, name), p);
            // The removal must succeed, or the next pass would find this file again and report the
            // wrong place.
            QVERIFY(QFile::remove(p));
        }
        // The file in the other server's folder is still present and still does not count.
        QVERIFY(ScriptFiles::upgradeScript(wf, kind, name).isEmpty());

        // Folders match without regard to letter case as well.
        QTemporaryDir dir2;
        // Uses a second folder because the first already has a Sql directory: on a file system
        // that ignores case, SQL would land in that one and the spelling under test would be lost.
        touch(dir2.path() + QStringLiteral("/SQL/TABLE/update2004.sql"));
        QCOMPARE(ScriptFiles::upgradeScript(dir2.path(), kind, QStringLiteral("Update2004.Sql")),
                 dir2.path() + QStringLiteral("/SQL/TABLE/update2004.sql"));
    }

    // Every upgrade script of the installation is found for both servers.
    void upgradeScriptsInstalled_data() { TestDatabase::backendRows(); }
    void upgradeScriptsInstalled()
    {
        QFETCH(QString, backend);
        const Server::Kind kind = backendKind(backend);
        // The same nine names that upgrades_data() runs, looked up in the source tree. This test
        // only finds the files, so a missing one is reported by name without a database.
        for (const char *name : {"Update2001.Sql", "Update2002.Sql", "Update2003.Sql", "Update2004.Sql", "TypeScore.sql",
                                 "Update2006a.Sql", "Update2006b.Sql", "Update2006c.Sql", "Update2006d.Sql"})
            QVERIFY2(!ScriptFiles::upgradeScript(workFolder(), kind, QLatin1String(name)).isEmpty(), name);
    }
};

// The guiless main() is enough, as the tests use only files and SQL. The moc output is included
// below because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TstSqlScripts)
#include "tst_sqlscripts.moc"
