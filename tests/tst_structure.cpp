// The structure check and upgrade at start, and the order the two modules
// open their tables in, on both backends.

#include "SeenMessages.h"
#include "TestDatabases.h"

#include "base/Messages.h"
#include "data/Connection.h"
#include "data/DataModules.h"
#include "data/DataView.h"
#include "data/SqlHelpers.h"
#include "data/Structure.h"

#include <tuple>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A database, a working folder holding the installation's scripts, and the
// two connections.
struct Fixture {
    // Returns early when the backend has no server, leaving the folder without scripts and the
    // connection unopened. A test therefore has to check db.skipped(), through the macros below,
    // before it uses anything else here.
    explicit Fixture(const QString &backend) : db(backend)
    {
        if (db.skipped())
            return;
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), work.filePath(QStringLiteral("Sql")));
        connection.open(db.settings());
    }
    // Each call makes a new Structure, but all of them report into the same steps list, so a test
    // that wants the steps of one start clears the list first. The callback holds this, so the
    // Structure must not outlive the fixture.
    Structure structure()
    {
        return Structure(connection, work.path(), [this](const QString &s) { steps << s; });
    }
    // Opens a table as a view would: a table that is missing fails.
    Structure::OpenTable opener()
    {
        // WHERE 1 = 0 fetches no rows, yet the server still has to resolve the table. An empty
        // name stands for an opening without a table of its own: nothing is queried, but it is
        // recorded in opened.
        return [this](const QString &table) {
            if (!table.isEmpty())
                execQuery(connection.oleDb(), QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
            opened << table;
        };
    }
    // Runs both modules in the program's order, the second one only if the first succeeded. The
    // default version is older than the program's, so the upgrade steps run unless a test passes
    // 2.0.0.6.
    bool startUp(const QString &version = QStringLiteral("2.0.0.0"))
    {
        Structure s = structure();
        return s.openDm2(version, opener()) && s.openDm1(opener());
    }
    SqlHelpers sql() { return SqlHelpers(connection.server(), connection.oleDb()); }
    // Empty when the column is missing, so a caller that uses -> directly relies on the column
    // being there.
    std::optional<ColumnInfo> column(const char *table, const char *name)
    {
        return connection.server().column(connection.oleDb(), QString::fromLatin1(table), QString::fromLatin1(name));
    }
    // Every table with its columns and types, and the row counts.
    QStringList snapshot()
    {
        // One entry per table, such as "Kind:ID int,Name varchar(30)#1" on SQLite for a table with
        // one row. PostgreSQL's data_type leaves out the length, so there a changed width does not
        // show in a snapshot. Tables are sorted by name and columns kept in their own order, which
        // lets two snapshots be compared as lists.
        QStringList out;
        const bool lite = connection.server().kind() == Server::Kind::Sqlite;
        QSqlQuery q = execQuery(connection.oleDb(),
                                lite ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")
                                     : QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                                      "table_schema = 'public' ORDER BY 1"));
        QStringList tables;
        while (q.next())
            tables << q.value(0).toString();
        for (const QString &t : tables) {
            QSqlQuery c = execQuery(connection.oleDb(),
                                    lite ? QStringLiteral("SELECT name || ' ' || type FROM pragma_table_info(?)")
                                         : QStringLiteral("SELECT column_name || ' ' || data_type FROM information_schema.columns "
                                                          "WHERE table_schema = 'public' AND table_name = ? ORDER BY ordinal_position"),
                                    {t});
            QStringList cols;
            while (c.next())
                cols << c.value(0).toString();
            // A table name cannot be bound as a parameter, so it is put into the text. It comes
            // from the catalogue read above, not from the caller.
            out << t + u':' + cols.join(u',') + u'#'
                       + sql().QueryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toString();
        }
        return out;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // connection goes before the working folder and the database it was opened on.
    TestDatabase db;
    QTemporaryDir work;
    Connection connection;
    QStringList steps;
    QStringList opened;
};

} // namespace

// QSKIP returns from the function it stands in, so this has to be used in the test function
// itself; in a helper it would only leave the helper. It is an if without braces, so no else may
// follow it.
#define SKIP_WITHOUT_SERVER(f)                                                 \
    if ((f).db.skipped())                                                      \
        QSKIP("no PostgreSQL test cluster (run through scripts/test)");
// The fixture of the current data row's backend, or a skip.
#define STRUCTURE_FIXTURE(f)                                                   \
    QFETCH(QString, backend);                                                  \
    Fixture f(backend);                                                        \
    SKIP_WITHOUT_SERVER(f)

// Most tests bring a new database up to date with startUp(), take something away or change it, run
// the start or a single part of Structure again, and look at the result through the catalogue, the
// steps list and m_seen. The messages are collected instead of shown and are cleared before each
// test and data row, so an empty list means that this row raised none.
class StructureTest : public QObject {
    Q_OBJECT

    SeenMessages m_seen;

private Q_SLOTS:
    // Installed by address, so it is taken out again in cleanupTestCase() before m_seen is
    // destroyed.
    void initTestCase() { Messages::install(&m_seen); }
    void init() { m_seen.texts.clear(); }
    void cleanupTestCase() { Messages::install(nullptr); }

    void typeLength_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<double>("length");
        // The length is the text in the parentheses read as one number, with the comma taken as
        // the decimal point: numeric(10,2) becomes 10.2. A type without parentheses gives 0, and
        // so does one with two separators, which is no number.
        QTest::newRow("int") << QStringLiteral("Int") << 0.0;
        QTest::newRow("varchar") << QStringLiteral("varchar(50)") << 50.0;
        QTest::newRow("decimal") << QStringLiteral("numeric(10,2)") << 10.2;
        QTest::newRow("two separators") << QStringLiteral("numeric(10,2,3)") << 0.0;
    }
    void typeLength()
    {
        QFETCH(QString, type);
        QFETCH(double, length);
        QCOMPARE(Structure::typeLength(type), length);
    }

    void newDatabaseGetsEverything_data() { TestDatabase::backendRows(); }
    void newDatabaseGetsEverything()
    {
        STRUCTURE_FIXTURE(f);
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        QVERIFY(m_seen.texts.isEmpty());

        SqlHelpers h = f.sql();
        // A failure names the missing table, since t is passed on as the message.
        for (const char *t : {"TypeStatus", "TypeState", "TypeRole", "Access", "Role", "RoleLnk", "EventUser",
                              "EventEdit", "PriceList", "Price", "Score", "ScoreLnk", "ScoreObj", "ScoreStamp",
                              "Payment", "PaymentLnk", "TaxBlank", "TaxBlankLnk", "ScoreLst9", "ScoreStat9",
                              "ScoreLst10", "ScoreStat10", "TypeScore", "TypeWorking", "People", "Firm", "Object"})
            QVERIFY2(h.TableExists(QString::fromLatin1(t)), t);
        // Rule 60 and the eight rules from 90 to 97 make 9.
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT COUNT(*) FROM TypeRole WHERE ID_TypeRole = 60 OR "
                                             "ID_TypeRole BETWEEN 90 AND 97")).toInt(), 9);
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT ID_Role FROM Access WHERE Login = ?"), {QStringLiteral("sa")}).toInt(), 1);
        QVERIFY(f.column("Firm", "ID_Taxpdv")->maxLength >= 20);

        // The loading steps, in order.
        const qsizetype general = f.steps.indexOf(QStringLiteral("Открытие таблиц общего назначения:"));
        // The heading is the very first step, so the tables start at index 1.
        QCOMPARE(general, 0);
        QCOMPARE(f.steps.mid(1, 3), (QStringList{QStringLiteral("TypeWorking"), QStringLiteral("TypePlace"),
                                                 QStringLiteral("TypeStreet")}));
        // From here on the whole tail is compared, so a table that is added, dropped or moved
        // after People has to be changed in this list too. The order is part of what is tested,
        // not only the presence.
        const qsizetype people = f.steps.indexOf(QStringLiteral("People"));
        QCOMPARE(f.steps[people - 1], QStringLiteral("EventEdit"));
        QCOMPARE(f.steps.mid(people),
                 (QStringList{QStringLiteral("People"), QStringLiteral("Firm"), QStringLiteral("Bank"),
                              QStringLiteral("Working"), QStringLiteral("BankScore"), QStringLiteral("PriceList"),
                              QStringLiteral("Price"), QStringLiteral("Score"), QStringLiteral("ScoreLnk"),
                              QStringLiteral("ScoreObj"), QStringLiteral("ScoreStamp"), QStringLiteral("Payment"),
                              QStringLiteral("PaymentLnk"), QStringLiteral("TaxBlank"), QStringLiteral("TaxBlankLnk"),
                              QStringLiteral("ScoreLst9"), QStringLiteral("ScoreStat9"), QStringLiteral("ScoreLst10"),
                              QStringLiteral("ScoreStat10")}));
        // The heading is a step without an opening, and the empty name is an opening without a
        // step. One is taken off each side: 31 steps and 31 openings would both stand for 30
        // tables.
        QCOMPARE(f.steps.size() - 1, f.opened.size() - 1); // every table step opened; plus the editors' views
        QVERIFY(f.opened.contains(QString()));
    }

    void secondStartChangesNothing_data() { TestDatabase::backendRows(); }
    void secondStartChangesNothing()
    {
        STRUCTURE_FIXTURE(f);
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        const QStringList first = f.snapshot();
        // This start passes the old version again, so the upgrade steps run over a structure that
        // already has everything, and they must leave tables, columns and row counts as they are.
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        QCOMPARE(f.snapshot(), first);
        // Now with the program's own version, where the upgrade steps are passed over; the result
        // has to be the same.
        QVERIFY(f.startUp(QStringLiteral("2.0.0.6")));
        QCOMPARE(f.snapshot(), first);
    }

    // The stored version gates the upgrade steps: none is even tested when
    // it is this program's.
    void currentVersionRunsNoUpgrade_data() { TestDatabase::backendRows(); }
    void currentVersionRunsNoUpgrade()
    {
        STRUCTURE_FIXTURE(f);
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        SqlHelpers h = f.sql();
        const QString rule90 = QStringLiteral("SELECT COUNT(*) FROM TypeRole WHERE ID_TypeRole = 90");
        // The missing rule serves as a marker: an upgrade step puts it back, so its count tells
        // whether the steps ran.
        h.ExecSql(QStringLiteral("DELETE FROM TypeRole WHERE ID_TypeRole = 90"));
        f.structure().runUpgradeSteps(QStringLiteral("2.0.0.6"));
        QCOMPARE(h.QueryValue(rule90).toInt(), 0);
        // One version older is enough to run the steps, and rule 90 comes back.
        f.structure().runUpgradeSteps(QStringLiteral("2.0.0.5"));
        QCOMPARE(h.QueryValue(rule90).toInt(), 1);
    }

    void taxNumberWidth_data()
    {
        // The backend column is added by itself because the rows below carry further columns;
        // STRUCTURE_FIXTURE is not used for the same reason, as the test also fetches the width.
        TestDatabase::addBackendColumn();
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("upgraded");
        for (const char *b : {"sqlite", "postgres"}) {
            // 15 lies below the 20 characters that are needed and has to be widened. 25 is already
            // enough and must stay 25, so the step may not narrow a column to its own width.
            QTest::newRow(qPrintable(QStringLiteral("%1 15").arg(QLatin1String(b)))) << QString::fromLatin1(b) << 15 << true;
            QTest::newRow(qPrintable(QStringLiteral("%1 25").arg(QLatin1String(b)))) << QString::fromLatin1(b) << 25 << false;
        }
    }
    void taxNumberWidth()
    {
        QFETCH(QString, backend);
        QFETCH(int, width);
        QFETCH(bool, upgraded);
        Fixture f(backend);
        SKIP_WITHOUT_SERVER(f);
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        const Server &s = f.connection.server();
        // The start above has already made the column wide enough, so it is set back by hand to
        // the width under test.
        s.alterColumn(f.connection.oleDb(), QStringLiteral("Firm"), QStringLiteral("ID_Taxpdv"),
                      QStringLiteral("varchar(%1)").arg(width));
        // The number has 12 characters and fits both widths, so any loss found at the end comes
        // from the upgrade and not from this insert.
        f.sql().ExecSql(QStringLiteral("INSERT INTO Firm (ID_Firm, Name_Who, ID_Taxpdv) VALUES (?, ?, ?)"),
                        {77, QStringLiteral("ТОВ Земля"), QStringLiteral("123456789012")});
        f.structure().runUpgradeSteps(QStringLiteral("2.0.0.0"));
        // Read from the catalogue after the upgrade; the column is known to exist because the
        // start created it.
        const int after = f.column("Firm", "ID_Taxpdv")->maxLength;
        if (upgraded)
            QVERIFY(after >= 20);
        else
            QCOMPARE(after, width);
        QCOMPARE(f.sql().QueryValue(QStringLiteral("SELECT ID_Taxpdv FROM Firm WHERE ID_Firm = 77")).toString(),
                 QStringLiteral("123456789012"));
    }

    void olderStructuresAreBroughtUpToDate_data() { TestDatabase::backendRows(); }
    void olderStructuresAreBroughtUpToDate()
    {
        STRUCTURE_FIXTURE(f);
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        SqlHelpers h = f.sql();
        // Each statement takes away one thing that a start has to notice by itself: a missing
        // column, a missing table or, with Price, a table that is there but has an old shape.
        h.ExecSql(QStringLiteral("ALTER TABLE TypeLand DROP COLUMN ID_Type"));
        h.ExecSql(QStringLiteral("ALTER TABLE TypeWorking DROP COLUMN Name2"));
        h.ExecSql(QStringLiteral("ALTER TABLE ScoreObj DROP COLUMN Document"));
        h.ExecSql(QStringLiteral("ALTER TABLE Firm DROP COLUMN License"));
        h.ExecSql(QStringLiteral("ALTER TABLE Working DROP COLUMN ID_TypeActivity"));
        h.ExecSql(QStringLiteral("DROP TABLE TypeScore"));
        h.ExecSql(QStringLiteral("DROP TABLE EventEdit"));
        h.ExecSql(QStringLiteral("DROP TABLE Price"));
        // The table exists, so a check for the table alone would pass; only the missing Cena
        // column tells that it is old.
        h.ExecSql(QStringLiteral("CREATE TABLE Price (ID_Price int, Name varchar(50))")); // before prices had Cena
        // Drops the steps of the first start, so that the positions looked up below belong to the
        // second.
        f.steps.clear();

        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        QVERIFY(f.steps.contains(QStringLiteral("Создание поля ID_Type для базы TypeLand")));
        // The field is added directly after its table's own step. The contains() check before this
        // keeps indexOf() from returning -1 here.
        QCOMPARE(f.steps[f.steps.indexOf(QStringLiteral("Создание поля ID_Type для базы TypeLand")) - 1],
                 QStringLiteral("TypeLand"));
        // The first pair gives the list its element type; the bare braces after it are converted
        // to that type. For EventEdit, finding the column also shows that the dropped table was
        // created again.
        for (const auto &[table, column] : {std::pair{"TypeLand", "ID_Type"}, {"TypeWorking", "Name2"},
                                            {"ScoreObj", "Document"}, {"Firm", "License"},
                                            {"Working", "ID_TypeActivity"}, {"EventEdit", "ID_EventEdit"},
                                            {"Price", "Cena"}})
            QVERIFY2(f.column(table, column).has_value(), column);
        QVERIFY(h.TableExists(QStringLiteral("TypeScore")));
        QVERIFY(m_seen.texts.isEmpty());
    }

    // A database made before the electronic tax invoices gets the tax office
    // of its firms and the codes of its prices at the next start, its rows kept.
    void taxInvoiceFieldsAdded_data() { TestDatabase::backendRows(); }
    void taxInvoiceFieldsAdded()
    {
        STRUCTURE_FIXTURE(f);
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        SqlHelpers h = f.sql();
        h.ExecSql(QStringLiteral("ALTER TABLE Firm DROP COLUMN Tax_Office"));
        h.ExecSql(QStringLiteral("ALTER TABLE Price DROP COLUMN Code_Dkpp"));
        h.ExecSql(QStringLiteral("ALTER TABLE Price DROP COLUMN Unit_Code"));
        // The rows go in while the columns are missing, so reading them back after the next start
        // shows that the tables were extended in place and not made anew.
        h.ExecSql(QStringLiteral("INSERT INTO Firm (ID_Firm, Name_Who) VALUES (5, 'ДП «Центр ДЗК»')"));
        h.ExecSql(QStringLiteral("INSERT INTO Price (ID_PriceList, ID_Price, Name) VALUES (1, 1, 'Консультація')"));
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        for (const auto &[table, column, length] : {std::tuple{"Firm", "Tax_Office", 4}, {"Price", "Code_Dkpp", 20},
                                                   {"Price", "Unit_Code", 4}}) {
            const auto info = f.column(table, column);
            // Has to come before the length check, because an empty optional must not be read
            // through ->.
            QVERIFY2(info.has_value(), column);
            QCOMPARE(info->maxLength, length);
        }
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT Name_Who FROM Firm WHERE ID_Firm = 5")).toString(),
                 QStringLiteral("ДП «Центр ДЗК»"));
        QCOMPARE(h.QueryValue(QStringLiteral("SELECT Name FROM Price WHERE ID_Price = 1")).toString(), QStringLiteral("Консультація"));
        // and a start that finds them there runs nothing
        f.steps.clear();
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        QVERIFY(m_seen.texts.isEmpty());
    }

    void ensureFields_data() { TestDatabase::backendRows(); }
    void ensureFields()
    {
        STRUCTURE_FIXTURE(f);
        // Made by hand and unknown to the start sequence, so only the EnsureFields() call below
        // changes it.
        f.sql().ExecSql(QStringLiteral("CREATE TABLE Kind (ID int, Name varchar(30))"));
        f.sql().ExecSql(QStringLiteral("INSERT INTO Kind VALUES (1, 'Перший')"));
        // The three fields cover the three cases. "name" matches the column Name in spite of the
        // case and is widened from 30 to 50; ID is there with the same type and is left alone;
        // Note is missing and is created.
        f.structure().EnsureFields(QStringLiteral("Kind"), {{QStringLiteral("name"), QStringLiteral("varchar(50)")},
                                                            {QStringLiteral("ID"), QStringLiteral("Int")},
                                                            {QStringLiteral("Note"), QStringLiteral("varchar(20)")}});
        // The whole list is compared, so a step for ID would fail the test. The texts carry the
        // field name as it was passed in, hence the small "name".
        QCOMPARE(f.steps, (QStringList{QStringLiteral("Изменение поля name для базы Kind"),
                                       QStringLiteral("Создание поля Note для базы Kind")}));
        QCOMPARE(f.column("Kind", "Name")->maxLength, 50);
        QCOMPARE(f.column("Kind", "Note")->maxLength, 20);
        QCOMPARE(f.sql().QueryValue(QStringLiteral("SELECT Name FROM Kind")).toString(), QStringLiteral("Перший"));
    }

    // A script in the working folder goes before the one in Sql/.
    void workingFolderScriptWins_data() { TestDatabase::backendRows(); }
    void workingFolderScriptWins()
    {
        STRUCTURE_FIXTURE(f);
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        // Name2 is the marker: the start puts it back when it is missing, as
        // olderStructuresAreBroughtUpToDate() shows, so its absence at the end tells that the
        // usual script did not run.
        f.sql().ExecSql(QStringLiteral("ALTER TABLE TypeWorking DROP COLUMN Name2"));
        QFile local(f.work.filePath(QStringLiteral("UPDATE2002.SQL")));
        QVERIFY(local.open(QIODevice::WriteOnly));
        local.write("CREATE TABLE FromWorkingFolder (X int);\n");
        // Writes the buffered text to disk before the upgrade step reads the script.
        local.close();
        f.structure().runUpgradeSteps(QStringLiteral("2.0.0.0"));
        QVERIFY(f.sql().TableExists(QStringLiteral("FromWorkingFolder")));
        // The local script replaces the one in Sql/ and does not run in addition to it.
        QVERIFY(!f.column("TypeWorking", "Name2").has_value());
        f.structure().RunUpdateScript(QStringLiteral("NoSuchScript.Sql")); // nothing, silently
        QVERIFY(m_seen.texts.isEmpty());
    }

    // The start of both modules over a new database: every view that the
    // sequence opens is open afterwards, each at its own step.
    void dataModulesOpenTheirViews_data() { TestDatabase::backendRows(); }
    void dataModulesOpenTheirViews()
    {
        STRUCTURE_FIXTURE(f);
        // Works on the fixture's connection and folder, and is destroyed before f because it is
        // declared after it.
        DataModules dm(f.connection, f.work.path());
        QStringList steps;
        const auto report = [&](const QString &s) { steps << s; };
        QVERIFY2(dm.openDm2(QStringLiteral("2.0.0.0"), report), qPrintable(m_seen.texts.join(u'\n')));
        QVERIFY(dm.view(QStringLiteral("TbRoleLnk"))->isOpen());
        // The first module must not open the views of the second: TbRoleLnk is open by now, while
        // QbScore has to wait for openDm1().
        QVERIFY(!dm.view(QStringLiteral("QbScore"))->isOpen());
        QVERIFY2(dm.openDm1(report), qPrintable(m_seen.texts.join(u'\n')));
        for (const ViewSet::Info &i : dm.views().catalog()) {
            // The catalogue also lists views with another kind of opening; nothing is asserted
            // about those.
            if (i.opening == ViewSet::Opening::AtStart)
                QVERIFY2(i.view->isOpen(), qPrintable(i.name));
        }
        QCOMPARE(steps.last(), QStringLiteral("ScoreStat10"));
        // The seeded administrator's group and rules are there to be read.
        DataView *access = dm.view(QStringLiteral("TbAccess"));
        // The seeded login is "sa", so this match needs CaseInsensitive. locate() also moves to
        // the row found, and the value() call below reads from that row.
        QVERIFY(access->locate(QStringLiteral("Login"), QStringLiteral("SA"), DataView::CaseInsensitive));
        QCOMPARE(access->value(QStringLiteral("ID_Role")).toInt(), 1);
    }

    // An error ends the rest of that module's sequence and is shown.
    void failureStopsTheSequence_data() { TestDatabase::backendRows(); }
    void failureStopsTheSequence()
    {
        STRUCTURE_FIXTURE(f);
        // A complete start first, so that the dropped table is the only thing missing.
        QVERIFY2(f.startUp(), qPrintable(m_seen.texts.join(u'\n')));
        f.sql().ExecSql(QStringLiteral("DROP TABLE Bank"));
        f.steps.clear();
        Structure s = f.structure();
        // The first module does not need Bank and still opens; passing the program's version keeps
        // the upgrade steps out of the picture.
        QVERIFY(s.openDm2(QStringLiteral("2.0.0.6"), f.opener()));
        // The error comes back as false, with one message collected, and does not leave openDm1()
        // as an exception.
        QVERIFY(!s.openDm1(f.opener()));
        QCOMPARE(m_seen.texts.size(), 1);
        // A step is reported before its table is opened, so the table that failed is the last one
        // in the list. Working would follow Bank in the normal order and must not appear.
        QCOMPARE(f.steps.last(), QStringLiteral("Bank"));
        QVERIFY(!f.steps.contains(QStringLiteral("Working")));
    }
};

// No widget is created here, so the tests run with a core application and need no display.
QTEST_GUILESS_MAIN(StructureTest)
#include "tst_structure.moc"
