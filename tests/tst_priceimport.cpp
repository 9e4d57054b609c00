// The import of prices from Paradox tables that the test writes itself with
// pxlib, on both backends: the four fields found by name among others and
// copied, text decoded from the table's code page, the codes numbered on
// from the largest of the price list, the time stamps of the view; tables
// that lack a field, are not Paradox tables at all, or are damaged or
// protected by a password (nothing written, the message); a price the
// database refuses in the middle (the prices before it stay); the file
// closed in every case. (tst_pricefuzz tries the reading on many more
// damaged tables.) Then the command of the list of
// prices through its file question and error box.

#include "PriceFuzzTables.h"
#include "ReferenceRun.h"
#include "TestDatabases.h"

#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/ScriptFiles.h"
#include "data/SqlHelpers.h"
#include "data/Views.h"
#include "reference/PriceImport.h"
#include "reference/PriceImportCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Cyrillic literals are stored as UTF-8 and have to be decoded as such. Taking a plain pointer,
// this also works for loop variables such as a backend name, where QStringLiteral accepts only
// literals.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// How many of this process's open files are the file at `path`.
int openHandles(const QString &path)
{
    // The links under /proc/self/fd name absolute paths, so a relative path would never match.
    // Links inside the path itself are not resolved here; initTestCase checks that the test
    // directory matches as it stands.
    const QString target = QFileInfo(path).absoluteFilePath();
    const QDir fds(QStringLiteral("/proc/self/fd"));
    int count = 0;
    // QDir::System adds entries that are neither files nor directories, such as pipes and sockets.
    // The descriptor that a listing opens points at the directory, so it is not counted.
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFileInfo(fds.filePath(fd)).symLinkTarget() == target)
            ++count;
    return count;
}

// The four fields among others, in another order and letter case.
QList<Column> usualColumns(int numberType = pxfAlpha)
{
    // With an alpha Number a record takes 4 + 120 + 8 + 20 + 20 + 120 = 292 bytes.
    // refusesDamagedTable relies on this sum and on NAME being the second field, so a change here
    // shifts its offsets and messages.
    return {{s("Code"), pxfLong, 0},      {s("NAME"), pxfAlpha, 120},  {s("Cena"), pxfNumber, 0},
            {s("unit"), pxfAlpha, 20},    {s("Number"), numberType, 20}, {s("NamePrint"), pxfAlpha, 120}};
}
// The arguments come in the order of the copied fields and are put into the order of usualColumns,
// which must stay in step. Code is 7 in every record, so an import that took its codes from the
// table would show at once.
Record usualRecord(const QVariant &number, const QVariant &name, const QVariant &namePrint, const QVariant &unit)
{
    return {7, name, 12.5, unit, number, namePrint};
}

// ---- the database -------------------------------------------------------------------

// The price tables on a fresh database, with the views of both data modules
// over two connections; two price lists with prices of their own.
struct Prices {
    explicit Prices(TestDatabase &t)
    {
        // Both connections reach the same test database. The helpers below read and write through
        // the first, past the views, so a check sees what is stored and not what a view remembers.
        engine = t.open();
        oleDb = t.open();
        SqlHelpers sql(t.server(), engine);
        for (const char *table : {"PriceList", "Price"})
            sql.ExecSqlFile(ScriptFiles::creationScript(QStringLiteral(HOX2_SOURCE_DIR), t.server().kind(),
                                                        s(table)));
        for (const char *number : {"12/1", "15/2"})
            exec(QStringLiteral("INSERT INTO PriceList (Number, Name) VALUES (?, ?)"),
                 {s(number), s("Збірник ") + s(number)});
        // The codes of the lists are not given in the INSERT, so they are read back by Number.
        listA = one(QStringLiteral("SELECT ID_PriceList FROM PriceList WHERE Number = '12/1'")).toInt();
        listB = one(QStringLiteral("SELECT ID_PriceList FROM PriceList WHERE Number = '15/2'")).toInt();
        // Codes 1 and 5 in list A and 40 in list B keep the ways of numbering apart: on from the
        // largest of the list gives 6, from the number of its prices 3, from the largest of the
        // table 41.
        for (const auto &[list, id] : {std::pair{listA, 1}, std::pair{listA, 5}, std::pair{listB, 40}})
            exec(QStringLiteral("INSERT INTO Price (ID_Price, ID_PriceList, Name) VALUES (?, ?, ?)"),
                 {id, list, QStringLiteral("Існуюча %1").arg(id)});
        // The views come after the tables and their rows, because open() below reads them.
        views = std::make_unique<ViewSet>(t.server(), engine, oleDb);
        priceLists = views->view(QStringLiteral("QbPriceList"));
        prices = views->view(QStringLiteral("TbPrice"));
        priceLists->open();
        prices->open();
        // The import goes to the current price list, so list A is made current and the tests
        // expect new prices there. qFatal ends the whole run; a QVERIFY here would only leave the
        // constructor and let the test go on.
        if (!priceLists->locate(QStringLiteral("ID_PriceList"), listA))
            qFatal("no price list");
    }
    void exec(const QString &sql, const QVariantList &params = {}) { execQuery(engine, sql, params); }
    // The first column of the first row, or a null value when there is no row. A stored NULL gives
    // the same, so this cannot tell the two apart.
    QVariant one(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q = execQuery(engine, sql, params);
        return q.next() ? q.value(0) : QVariant();
    }
    int count(int list) { return one(QStringLiteral("SELECT COUNT(*) FROM Price WHERE ID_PriceList = ?"), {list}).toInt(); }
    // The prices of a list by code: code, Number, Name, NamePrint, Unit.
    QList<QVariantList> rows(int list)
    {
        // Read by SQL on the engine connection, in the order of the codes, so the result does not
        // depend on the state or the position of the prices view.
        QList<QVariantList> out;
        QSqlQuery q = execQuery(engine,
                                QStringLiteral("SELECT ID_Price, Number, Name, NamePrint, Unit FROM Price "
                                               "WHERE ID_PriceList = ? ORDER BY ID_Price"),
                                {list});
        while (q.next()) {
            QVariantList row;
            // The code becomes an int and the rest strings, whatever types the database driver
            // returns, so that rows compare equal to those made by row() on both backends. NULL
            // stays a null value and is not turned into an empty text.
            for (int i = 0; i < 5; ++i)
                row << (q.value(i).isNull() ? QVariant() : QVariant(i == 0 ? QVariant(q.value(i).toInt())
                                                                            : QVariant(q.value(i).toString())));
            out << row;
        }
        return out;
    }

    // Members are destroyed in reverse order, so the view set below goes before the two
    // connections it was built on. Keep the connections first.
    QSqlDatabase engine;
    QSqlDatabase oleDb;
    std::unique_ptr<ViewSet> views;
    // Plain pointers obtained from the view set; nothing here deletes them.
    DataView *priceLists = nullptr;
    DataView *prices = nullptr;
    int listA = 0;
    int listB = 0;
};

// An expected row in the column order of Prices::rows(). Passing {} for a value means NULL in the
// database.
QVariantList row(int id, const QVariant &number, const QVariant &name, const QVariant &namePrint, const QVariant &unit)
{
    return {id, number, name, namePrint, unit};
}

// A run of the program with one price list, current.
bool startWithPriceList(Run &run)
{
    if (!run.start())
        return false;
    // Inserted by SQL behind the view's back, so the view has to be refreshed before first() can
    // make the new list current. The command needs a current list to import into.
    run.exec(QStringLiteral("INSERT INTO PriceList (Number, Name) VALUES ('1', 'Збірник')"));
    DataView *lists = run.view("QbPriceList");
    lists->refresh();
    lists->first();
    return !lists->isEmpty();
}

} // namespace

class PriceImportTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QTemporaryDir m_store;
    // Holds the answer the next file question gets and collects what was asked and shown.
    // useTestStore is given this very object, so it has to outlive the tests that raise questions.
    Answers m_answers;

    // A path in the shared directory. The rows of one test use the same name again, so a file left
    // by one row is still there when the next begins.
    QString file(const char *name) const { return m_files.filePath(s(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        // Comes before any test, since the command's questions are to be answered from m_answers
        // and not by a person at a dialog.
        useTestStore(m_store, m_answers);
        // The count of open handles sees an open file.
        QFile open(file("open.db"));
        QVERIFY(open.open(QIODevice::WriteOnly));
        // If the count never matched, for instance because the temporary path held a link, all the
        // later comparisons with 0 would pass without proving anything. Seeing 1 here and 0 after
        // the close gives them their meaning.
        QCOMPARE(openHandles(open.fileName()), 1);
        open.close();
        QCOMPARE(openHandles(open.fileName()), 0);
    }
    // Qt Test calls this before each data row. Assigning a fresh value empties the object in
    // place, so the reference handed over in initTestCase stays good.
    void init() { m_answers = Answers(); }
    // Runs after the last test, while this object and its answers still exist.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // ---- code pages ----------------------------------------------------------------------

    void decodesCodePages_data()
    {
        QTest::addColumn<int>("codePage");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        // "Ґґ Єє Іі Її Ёё №", "Съёмка", the same bytes read otherwise.
        QTest::newRow("1251 Ukrainian") << 1251 << QByteArray::fromHex("a5b420aaba20b2b320afbf20a8b820b9")
                                        << s("Ґґ Єє Іі Її Ёё №");
        // A code page of 0 stands for a table that names none; the expected text shows that it is
        // read as 1251.
        QTest::newRow("no code page: 1251") << 0 << QByteArray::fromHex("d1fab8eceae0") << s("Съёмка");
        // The same word as in the row above in other bytes: 0xea is the second letter here, but
        // the fifth one in 1251. A mix-up of the two code pages therefore changes the text.
        QTest::newRow("866 Russian") << 866 << QByteArray::fromHex("91eaf1acaaa0") << s("Съёмка");
        // 1125 differs from 866 in the range 0xf2 to 0xf9. The next row reads four of these bytes
        // as 866 and gets other letters, so treating 1125 as 866 would fail here.
        QTest::newRow("1125 Ukrainian") << 1125 << QByteArray::fromHex("f2f320f4f520f6f720f8f920f0f1")
                                        << s("Ґґ Єє Іі Її Ёё");
        QTest::newRow("866 has no Ukrainian letters there") << 866 << QByteArray::fromHex("f2f3f6f7")
                                                            << s("ЄєЎў");
        QTest::newRow("ASCII stays") << 866 << QByteArray("No. 1.2 (m2)") << s("No. 1.2 (m2)");
    }
    void decodesCodePages()
    {
        QFETCH(int, codePage);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(PriceImport::decode(bytes, codePage), text);
    }

    // ---- a good table ----------------------------------------------------------------------

    void importsRecords_data()
    {
        // The backend column is added first, so each row below has to begin with the name of the
        // backend.
        TestDatabase::addBackendColumn();
        QTest::addColumn<int>("codePage");
        QTest::addColumn<int>("numberType");
        QTest::addColumn<QString>("name");      // Name of the first record
        QTest::addColumn<QVariantList>("numbers");  // the three records' Number in the table
        QTest::addColumn<QVariantList>("expected"); // ... and in the prices
        // Each text keeps to what its code page can hold: the quotation marks « » exist in 1251
        // but not in 1125 or 866, and 866 has no Ґ or І. That is why the three texts cannot be
        // exchanged freely.
        const QString ukrainian = s("Топографічна зйомка ділянки: ґрунти, їх межі, «є»");
        const QString ukrainianDos = s("Винесення меж у натуру: Ґ, Є, І, Ї, ґ, є, і, ї");
        const QString russian = s("Съёмка земельного участка, № 3");
        // The third record has no Number. It has to arrive as NULL, not as an empty text or a
        // zero.
        const QVariantList texts{s("1.1"), s("1.2"), QVariant()};
        for (const char *backend : {"sqlite", "postgres"}) {
            const auto name = [backend](const char *what) {
                return qPrintable(s(backend) + u' ' + s(what));
            };
            QTest::newRow(name("1251")) << s(backend) << 1251 << int(pxfAlpha) << ukrainian << texts << texts;
            QTest::newRow(name("866")) << s(backend) << 866 << int(pxfAlpha) << russian << texts << texts;
            QTest::newRow(name("1125")) << s(backend) << 1125 << int(pxfAlpha) << ukrainianDos << texts << texts;
            // Numbers are copied as text without needless digits: 1.5 becomes "1.5" and 12.0
            // becomes "12", not "12.0".
            QTest::newRow(name("Number as a number field"))
                << s(backend) << 1251 << int(pxfNumber) << ukrainian << QVariantList{1.5, 12.0, QVariant()}
                << QVariantList{s("1.5"), s("12"), QVariant()};
            // The negative value checks the sign, which a Paradox table stores with its bit
            // turned: -4 has to come out as "-4".
            QTest::newRow(name("Number as a short field"))
                << s(backend) << 1251 << int(pxfShort) << ukrainian << QVariantList{3, -4, QVariant()}
                << QVariantList{s("3"), s("-4"), QVariant()};
        }
    }
    void importsRecords()
    {
        HOX2_TEST_DATABASE(t);
        QFETCH(int, codePage);
        QFETCH(int, numberType);
        QFETCH(QString, name);
        QFETCH(QVariantList, numbers);
        QFETCH(QVariantList, expected);
        Prices p(t);
        const QString path = file("good.db");
        // Name and NamePrint differ in every record and the empty values fall in different fields,
        // so two fields swapped on the way would show in the comparison.
        QVERIFY(writeParadox(path, usualColumns(numberType),
                             {usualRecord(numbers[0], name, s("Зйомка"), s("га")),
                              usualRecord(numbers[1], s("Друга послуга"), QVariant(), s("шт.")),
                              usualRecord(numbers[2], name.left(10), name.right(5), QVariant())},
                             codePage));

        // The second taken off leaves room for stamps stored without fractions. A price written at
        // 10:00:00.700 and stamped 10:00:00 would otherwise seem older than the start of the
        // import.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        // The return value is the number of prices written.
        QCOMPARE(PriceImport::importFile(path, *p.views), 3);

        // Numbered on from the largest code of the list (5), not of the table (40).
        QCOMPARE(p.rows(p.listA),
                 (QList<QVariantList>{row(1, {}, s("Існуюча 1"), {}, {}), row(5, {}, s("Існуюча 5"), {}, {}),
                                      row(6, expected[0], name, s("Зйомка"), s("га")),
                                      row(7, expected[1], s("Друга послуга"), {}, s("шт.")),
                                      row(8, expected[2], name.left(10), name.right(5), {})}));
        // List B is not current and must keep its single price.
        QCOMPARE(p.count(p.listB), 1);
        // The view's rules stamped them; the view shows them, in browse mode.
        QCOMPARE(p.one(QStringLiteral("SELECT COUNT(*) FROM Price WHERE ID_PriceList = ? AND ID_Price > 5 "
                                      "AND Created IS NOT NULL AND Edited IS NOT NULL"),
                       {p.listA})
                     .toInt(),
                 3);
        // If the oldest stamp is late enough, so are the others. The condition also takes in price
        // 40 of list B; MIN passes over it where its Created is NULL.
        QVERIFY(p.one(QStringLiteral("SELECT MIN(Created) FROM Price WHERE ID_Price > 5")).toDateTime() >= before);
        QCOMPARE(p.prices->state(), DataView::State::Browse);
        // The two prices that were there and the three new ones; price 40 belongs to the other
        // list and is not shown. The view stands on the last price written, code 8.
        QCOMPARE(p.prices->rowCount(), 5);
        QCOMPARE(p.prices->value(QStringLiteral("ID_Price")).toInt(), 8);
        QCOMPARE(openHandles(path), 0);

        // Again: numbered on after the imported ones.
        QCOMPARE(PriceImport::importFile(path, *p.views), 3);
        // The same file once more gives codes 9, 10 and 11. Records already imported are not
        // recognized as such; they are added a second time.
        QCOMPARE(p.rows(p.listA).last().first().toInt(), 11);
        QCOMPARE(p.prices->rowCount(), 8);
    }

    void emptyTableWritesNothing_data() { TestDatabase::backendRows(); }
    void emptyTableWritesNothing()
    {
        HOX2_TEST_DATABASE(t);
        Prices p(t);
        const QString path = file("empty-table.db");
        QVERIFY(writeParadox(path, usualColumns(), {}, 1251));
        // A sound table without records is no error: the import returns 0 and throws nothing.
        QCOMPARE(PriceImport::importFile(path, *p.views), 0);
        QCOMPARE(p.count(p.listA), 2);
    }

    void refusesWithoutPriceList_data() { TestDatabase::backendRows(); }
    void refusesWithoutPriceList()
    {
        HOX2_TEST_DATABASE(t);
        Prices p(t);
        const QString path = file("no-list.db");
        QVERIFY(writeParadox(path, usualColumns(), {usualRecord(s("1"), s("Перша"), s("Перша"), s("га"))}, 1251));
        p.exec(QStringLiteral("DELETE FROM PriceList"));
        p.priceLists->refresh();
        QVERIFY(p.priceLists->isEmpty());
        try {
            PriceImport::importFile(path, *p.views);
            QFAIL("the import went through");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), s("Немає збірника, до якого імпортувати ціни."));
        }
        QCOMPARE(p.one(QStringLiteral("SELECT COUNT(*) FROM Price")).toInt(), 3);
    }

    // ---- tables that cannot be imported ---------------------------------------------------------

    void refusesTableWithoutUsableField_data()
    {
        TestDatabase::addBackendColumn();
        QTest::addColumn<QList<Column>>("columns");
        QTest::addColumn<QString>("message"); // after the file name
        for (const char *backend : {"sqlite", "postgres"}) {
            const auto name = [backend](const char *what) { return qPrintable(s(backend) + u' ' + s(what)); };
            QTest::newRow(name("no NamePrint"))
                << s(backend)
                << QList<Column>{{s("Number"), pxfAlpha, 10}, {s("Name"), pxfAlpha, 100}, {s("Unit"), pxfAlpha, 20},
                                 {s("Name_Print"), pxfAlpha, 100}}
                << s("\" не має поля \"NamePrint\".");
            QTest::newRow(name("Unit a memo"))
                << s(backend)
                << QList<Column>{{s("Number"), pxfAlpha, 10}, {s("Name"), pxfAlpha, 100}, {s("Unit"), pxfMemoBLOb, 0},
                                 {s("NamePrint"), pxfAlpha, 100}}
                << s("\" є полем memo; зробіть його полем alpha до 255 символів.");
            QTest::newRow(name("Name a date"))
                << s(backend)
                << QList<Column>{{s("Number"), pxfAlpha, 10}, {s("Name"), pxfDate, 0}, {s("Unit"), pxfAlpha, 20},
                                 {s("NamePrint"), pxfAlpha, 100}}
                << s("\" не містить ні тексту, ні чисел.");
        }
    }
    void refusesTableWithoutUsableField()
    {
        HOX2_TEST_DATABASE(t);
        QFETCH(QList<Column>, columns);
        QFETCH(QString, message);
        Prices p(t);
        const QString path = file("fields.db");
        QVERIFY(writeParadox(path, columns, {{s("1"), QVariant(), s("шт."), s("Одна")}, {s("2"), QVariant(), s("га"), s("Друга")}},
                             1251));
        try {
            PriceImport::importFile(path, *p.views);
            QFAIL("the import went through");
        } catch (const DbError &e) {
            QVERIFY2(e.message().endsWith(message), qPrintable(e.message()));
            QVERIFY2(e.message().contains(QDir::toNativeSeparators(path)), qPrintable(e.message()));
        }
        QCOMPARE(p.count(p.listA), 2);
        QCOMPARE(p.prices->rowCount(), 2);
        QCOMPARE(p.prices->state(), DataView::State::Browse);
        QCOMPARE(openHandles(path), 0);
    }

    void refusesFileThatIsNotParadox_data()
    {
        TestDatabase::addBackendColumn();
        QTest::addColumn<QString>("kind");    // "bytes", "index" (a Paradox index file), "missing"
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("message"); // after "Файл "<path>" "
        QTest::addColumn<bool>("reason");     // the reader's reason follows
        QByteArray binary;
        for (int i = 0; i < 8192; ++i)
            binary.append(char((i * 7919 + 13) % 256));
        const QByteArray text = QByteArray("Number;Name;NamePrint;Unit\n1;Зйомка;Зйомка;га\n").repeated(100);
        const QString notTable = s("не є таблицею Paradox.");
        for (const char *backend : {"sqlite", "postgres"}) {
            const auto name = [backend](const char *what) { return qPrintable(s(backend) + u' ' + s(what)); };
            const QString b = s(backend);
            QTest::newRow(name("text")) << b << s("bytes") << text << s("не є таблицею Paradox: ") << true;
            QTest::newRow(name("binary")) << b << s("bytes") << binary << s("не є таблицею Paradox: ") << true;
            QTest::newRow(name("shorter than a header")) << b << s("bytes") << text.left(40) << notTable << false;
            QTest::newRow(name("empty")) << b << s("bytes") << QByteArray() << notTable << false;
            QTest::newRow(name("index file")) << b << s("index") << QByteArray() << notTable << false;
            QTest::newRow(name("missing")) << b << s("missing") << QByteArray() << s("не існує.") << false;
        }
    }
    void refusesFileThatIsNotParadox()
    {
        HOX2_TEST_DATABASE(t);
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(bool, reason);
        Prices p(t);
        const QString path = file("not-a-table.db");
        QFile::remove(path);
        if (kind == QLatin1String("bytes")) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        } else if (kind == QLatin1String("index")) {
            QVERIFY(writeParadox(path, {{s("Number"), pxfAlpha, 10}, {s("Name"), pxfAlpha, 100}}, {}, 1251,
                                 pxfFileTypPrimIndex));
        }
        try {
            PriceImport::importFile(path, *p.views);
            QFAIL("the import went through");
        } catch (const DbError &e) {
            const QString start = (kind == QLatin1String("missing") ? QStringLiteral("Файлу \"%1\" ") : QStringLiteral("Файл \"%1\" ")).arg(QDir::toNativeSeparators(path)) + message;
            if (reason)
                QVERIFY2(e.message().startsWith(start) && e.message().size() > start.size() + 5, qPrintable(e.message()));
            else
                QCOMPARE(e.message(), start);
        }
        QCOMPARE(p.count(p.listA), 2);
        QCOMPARE(p.prices->rowCount(), 2);
        if (kind != QLatin1String("missing"))
            QCOMPARE(openHandles(path), 0);
    }

    // A damaged table is read whole before the first price, so none of it is
    // written; the message says what is wrong and names the file.
    void refusesDamagedTable_data()
    {
        TestDatabase::addBackendColumn();
        QTest::addColumn<int>("at");         // where the damage goes; -1 cuts the last 100 bytes
        QTest::addColumn<quint32>("value");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("message"); // after the file name
        // 60 records of 292 bytes: two blocks of 16 KiB after a header of 2 KiB.
        const int secondBlock = 0x800 + 16 * 1024;
        const QString damaged = s("\" пошкоджено: ");
        for (const char *backend : {"sqlite", "postgres"}) {
            const auto name = [backend](const char *what) { return qPrintable(s(backend) + u' ' + s(what)); };
            const QString b = s(backend);
            QTest::newRow(name("chain returns"))
                << b << secondBlock << 1u << 2 << damaged + s("ланцюжок її блоків даних повертається до блоку 1.");
            QTest::newRow(name("chain leaves the table"))
                << b << secondBlock << 3u << 2 << damaged + s("ланцюжок її блоків даних веде до блоку 3 з 2.");
            QTest::newRow(name("more records in the header"))
                << b << 0x06 << 61u << 4 << damaged + s("її заголовок налічує записів: 61, а блоки даних містять 60.");
            QTest::newRow(name("fewer records in the header"))
                << b << 0x06 << 59u << 4 << damaged + s("її заголовок налічує записів: 59, а блоки даних містять 60.");
            QTest::newRow(name("record size"))
                << b << 0x00 << 293u << 2 << damaged + s("її заголовок дає записи по 293 байт, а поля займають 292.");
            QTest::newRow(name("field length"))
                << b << 0x7b << 200u << 1 << damaged + s("її заголовок дає записи по 292 байт, а поля займають 372.");
            QTest::newRow(name("password")) << b << 0x25 << 0x12345678u << 4
                                            << s("\" захищено паролем; зніміть пароль у Paradox "
                                                 "і імпортуйте її знову.");
            QTest::newRow(name("cut short")) << b << -1 << 0u << 0
                                             << damaged + s("її блок даних 2 лежить за кінцем файлу.");
        }
    }
    void refusesDamagedTable()
    {
        HOX2_TEST_DATABASE(t);
        QFETCH(int, at);
        QFETCH(quint32, value);
        QFETCH(int, width);
        QFETCH(QString, message);
        Prices p(t);
        const QString path = file("damaged.db");
        QList<Record> records;
        for (int i = 1; i <= 60; ++i)
            records << usualRecord(QString::number(i), s("Послуга"), s("Послуга"), s("га"));
        QVERIFY(writeParadox(path, usualColumns(), records, 1251));
        QByteArray bytes = fileBytes(path);
        QCOMPARE(bytes.size(), 0x800 + 2 * 16 * 1024);
        if (at < 0)
            bytes.chop(100);
        else
            putNumber(bytes, at, value, width);
        writeBytes(path, bytes);
        try {
            PriceImport::importFile(path, *p.views);
            QFAIL("the import went through");
        } catch (const DbError &e) {
            QCOMPARE(e.message(), s("Таблицю Paradox \"") + QDir::toNativeSeparators(path) + message);
        }
        QCOMPARE(p.count(p.listA), 2);
        QCOMPARE(p.prices->rowCount(), 2);
        QCOMPARE(p.prices->state(), DataView::State::Browse);
        QCOMPARE(openHandles(path), 0);
    }

    // ---- a failure in the middle ----------------------------------------------------------------

    void keepsPricesWrittenBeforeFailure_data() { TestDatabase::backendRows(); }
    void keepsPricesWrittenBeforeFailure()
    {
        HOX2_TEST_DATABASE(t);
        Prices p(t);
        // The server refuses a Number longer than its ten characters; the
        // embedded database is given the same rule.
        if (t.server().kind() == Server::Kind::Sqlite)
            p.exec(QStringLiteral("CREATE TRIGGER PriceNumberLength BEFORE INSERT ON Price "
                                  "WHEN length(NEW.Number) > 10 "
                                  "BEGIN SELECT RAISE(ABORT, 'value too long for Number'); END"));
        const QString path = file("third-refused.db");
        QVERIFY(writeParadox(path, usualColumns(),
                             {usualRecord(s("1"), s("Перша"), s("Перша"), s("га")),
                              usualRecord(s("2"), s("Друга"), s("Друга"), s("га")),
                              usualRecord(s("12345678901"), s("Третя"), s("Третя"), s("га")),
                              usualRecord(s("4"), s("Четверта"), s("Четверта"), s("га"))},
                             1251));
        try {
            PriceImport::importFile(path, *p.views);
            QFAIL("the import went through");
        } catch (const DbError &e) {
            const QString start = QStringLiteral("Запис 3 таблиці Paradox \"%1\" не записано: ")
                                      .arg(QDir::toNativeSeparators(path));
            QVERIFY2(e.message().startsWith(start) && e.message().size() > start.size(), qPrintable(e.message()));
        }
        QCOMPARE(p.rows(p.listA),
                 (QList<QVariantList>{row(1, {}, s("Існуюча 1"), {}, {}), row(5, {}, s("Існуюча 5"), {}, {}),
                                      row(6, s("1"), s("Перша"), s("Перша"), s("га")),
                                      row(7, s("2"), s("Друга"), s("Друга"), s("га"))}));
        // The refused price is not left half-begun in the view.
        QCOMPARE(p.prices->state(), DataView::State::Browse);
        p.prices->refresh();
        QCOMPARE(p.prices->rowCount(), 4);
        QCOMPARE(openHandles(path), 0);
    }

    // ---- the command ------------------------------------------------------------------------------

    void commandAsksImportsAndShowsFailure_data()
    {
        QTest::addColumn<QString>("answer"); // the table named in the file question; empty for Cancel
        QTest::addColumn<int>("written");
        QTest::addColumn<QString>("error"); // the start of the error box's text, if any
        QTest::newRow("cancel") << QString() << 0 << QString();
        QTest::newRow("good table") << s("command-good.db") << 2 << QString();
        QTest::newRow("field missing") << s("command-fields.db") << 0 << s("Таблиця Paradox \"");
        QTest::newRow("not Paradox") << s("command-text.db") << 0 << s("Файл \"");
        QTest::newRow("second refused") << s("command-refused.db") << 1 << s("Запис 2 таблиці Paradox \"");
    }
    void commandAsksImportsAndShowsFailure()
    {
        QFETCH(QString, answer);
        QFETCH(int, written);
        QFETCH(QString, error);
        Run run;
        QVERIFY(startWithPriceList(run));
        QVERIFY(writeParadox(file("command-good.db"), usualColumns(),
                             {usualRecord(s("1"), s("Перша"), s("Перша"), s("га")),
                              usualRecord(s("2"), s("Друга"), s("Друга"), s("шт."))},
                             1251));
        QVERIFY(writeParadox(file("command-fields.db"), {{s("Number"), pxfAlpha, 10}, {s("Name"), pxfAlpha, 100}},
                             {{s("1"), s("Перша")}}, 1251));
        {
            QFile text(file("command-text.db"));
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("Number;Name\n1;Перша\n");
        }
        QVERIFY(writeParadox(file("command-refused.db"), usualColumns(),
                             {usualRecord(s("1"), s("Перша"), s("Перша"), s("га")),
                              usualRecord(s("2"), s("Друга"), s("Друга"), s("га"))},
                             1251));
        run.session->sql().ExecSql(QStringLiteral("CREATE TRIGGER NoSecond BEFORE INSERT ON Price "
                                                  "WHEN NEW.Name = 'Друга' AND NEW.Number = '2' AND NEW.Unit = 'га' "
                                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
        DataView *prices = run.session->view(QStringLiteral("TbPrice"));
        QCOMPARE(prices->rowCount(), 0);

        m_answers.file = answer.isEmpty() ? QString() : file(qPrintable(answer));
        importPrices(*run.session, nullptr);

        QCOMPARE(m_answers.asked, (QStringList{s("Импорт"), s("База данных Paradox (*.Db)"), s("Db")}));
        QCOMPARE(run.count(s("Price")), written);
        // The list of prices was re-read: it shows what was written.
        QCOMPARE(prices->rowCount(), written);
        QCOMPARE(prices->state(), DataView::State::Browse);
        if (answer.isEmpty()) {
            QVERIFY(m_answers.seen.isEmpty());
        } else if (error.isEmpty()) {
            // what was written, and from which table
            QCOMPARE(m_answers.texts(Prompter::Kind::Information),
                     QStringList{s("З таблиці \"%1\" імпортовано цін: %2.")
                                     .arg(QDir::toNativeSeparators(file(qPrintable(answer))))
                                     .arg(written)});
        } else {
            QCOMPARE(m_answers.seen.size(), 1);
            QCOMPARE(m_answers.seen.first().kind, Prompter::Kind::Error);
            QVERIFY2(m_answers.seen.first().text.startsWith(error), qPrintable(m_answers.seen.first().text));
        }
    }
};

// Qt Test runs the private slots in the order they are declared. The include below is needed
// because the Q_OBJECT class stands in a source file and not in a header.
QTEST_MAIN(PriceImportTest)
#include "tst_priceimport.moc"
