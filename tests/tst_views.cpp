// The views of the two data modules on a full empty database built from the
// scripts, on both backends: every view opens and computes its calculated
// fields, the new-key rule, the defaults of new rows, the deletion of
// dependent rows, empty calculated fields where the lookup finds nothing,
// and the master-detail links.

#include "ViewFixture.h"

// Runs the views against databases built from the scripts. Most tests insert their rows with
// direct SQL, open the views with masters before details, and then compare what the views show or
// what the tables hold after a post or a removal. The catalog tests use SQLite alone; the others
// repeat their rows for SQLite and PostgreSQL. Each test makes its own database or fixture, so the
// keys and row counts it expects do not depend on other tests.
class TstViews : public QObject {
    Q_OBJECT

private slots:
    // ---- the catalog ---------------------------------------------------------
    void catalogNamesAndConnections_data()
    {
        QTest::addColumn<QString>("names");
        QTest::addColumn<int>("module");
        QTest::addColumn<int>("link");
        // The enum values travel as int, so the test columns need no registered enum type.
        const int dm1 = int(ViewSet::Module::Dm1), dm2 = int(ViewSet::Module::Dm2);
        const int engine = int(ViewSet::Link::Engine), ole = int(ViewSet::Link::OleDb);
        // The test splits the names at single spaces, so each piece of a broken literal has to end
        // with a space; otherwise two names would run together.
        QTest::newRow("dm1 engine tables")
            << s("TbPrice TbScoreLnk TbPaymentLnk TbTaxBlankLnk TcBankScore TaBankScore TrBankScore TaWorking "
                 "TrWorking TcWorking TiPrice TsScoreLnk TpBankscore TtWorking TtPayment TtPaymentLnk TpScoreLnk "
                 "TsPrice TbScoreObj Table1 TsScoreObj TbWorking TbBankScore QsPeople QsFirm QbPeople QbFirm "
                 "TsScore TsPayment TbScoreStat10 TbScoreStat9")
            << dm1 << engine;
        QTest::newRow("dm1 engine queries") << s("QbSql QuerySQL Query QpQuery") << dm1 << engine;
        QTest::newRow("dm1 ole db") << s("TbScoreStamp QbBank QsBank QbObjUser QbScore QbPriceList QbPayment "
                                         "QbTaxBlank QbAdo QbSelect TtScoreLnk QbScoreLst10 QbScoreLst9 "
                                         "QbScoreStat9")
                                    << dm1 << ole;
        QTest::newRow("dm2 engine") << s("TbKsp TbRegion TbAdvice TbPlace TsKSP TsAdvice TbRoleLnk") << dm2 << engine;
        QTest::newRow("dm2 ole db")
            << s("TbTypeAkt TbTypeRight TbTypeUser TbExport TiExport TbCountry TbTypeWorking TbTypePlace "
                 "TbTypeStreet TbTypeReg TbTypeFirm TbTypeCost TbTypeLegal TbTypeLitera TbTypePoint TbTypeMat "
                 "TbTypeEng TbTypeRoom TbTypeOrg TbTypeDec TbTypeDoc TbTypeLand TbTypeLimit TbTypeOwner "
                 "TbTypePerson TbTypeTake TbTypeServ TbTypeTech TbTypeUses TbTypeStatus TsTypeStatus TbUses "
                 "TbUsesLnk TsTypeUses TbArea TbTypeState TbTypeWork TbTypeBlank TbTypeVisit TbTypeRole TbAccess "
                 "TbRole TbStreet TbTypeActivity TbTypePrice TbTypeCategory TbTypeGroup TsTypePrice TbEventEdit "
                 "Query ADOQuery ADOSQL ADOAny QbEventUser QbEvent")
            << dm2 << ole;
    }
    void catalogNamesAndConnections()
    {
        QFETCH(QString, names);
        QFETCH(int, module);
        QFETCH(int, link);
        // The checks here read the catalog and not the rows, so one backend is enough.
        TestDatabase t(QStringLiteral("sqlite"));
        QSqlDatabase db = t.open();
        ViewSet views(t.server(), db, db);
        // The module prefix is needed because a name can occur in both modules: Query is listed
        // for dm1 and for dm2.
        const QString prefix = module == int(ViewSet::Module::Dm1) ? s("dm1.") : s("DM2.");
        for (const QString &name : names.split(u' ')) {
            // The lookup must ignore case: "dm1.TBPRICE" has to find the entry whose own name is
            // TbPrice. The name comparison below also proves that the original spelling is kept.
            const ViewSet::Info *info = views.info(prefix + name.toUpper());
            QVERIFY2(info, qPrintable(name));
            QCOMPARE(info->name, name);
            QCOMPARE(int(info->module), module);
            QVERIFY2(int(info->link) == link, qPrintable(name));
            QCOMPARE(info->view->name(), name);
        }
    }

    void catalogOrderAndSteps()
    {
        TestDatabase t(QStringLiteral("sqlite"));
        QSqlDatabase db = t.open();
        ViewSet views(t.server(), db, db);
        // Masters come before their details.
        const QList<DataView *> all = views.views();
        // Walking the list from the start can therefore open a master before the details that read
        // its current row.
        for (int i = 0; i < all.size(); ++i)
            if (all.at(i)->master())
                QVERIFY2(all.indexOf(all.at(i)->master()) < i, qPrintable(all.at(i)->name()));
        // Keeps the order of the list, so the comparisons below check the order of the views as
        // well as their names.
        const auto names = [](const QList<DataView *> &list) {
            QStringList out;
            for (const DataView *v : list)
                out << v->name();
            return out;
        };
        QCOMPARE(names(views.viewsOfTable(s("price"))), QStringList({s("TbPrice"), s("TiPrice"), s("TsPrice")}));
        QCOMPARE(names(views.openingViews(s("TypeUses"))), QStringList({s("TbTypeUses"), s("TsTypeUses")}));
        QCOMPARE(names(views.openingViews(s("Advice"))), QStringList({s("TbAdvice")})); // TsAdvice never opens
        // An empty table name is a valid request, and its answer includes TaWorking.
        QVERIFY(names(views.openingViews(QString())).contains(s("TaWorking")));
        QVERIFY(names(views.openingViews(s("Payment"))).contains(s("TtPayment")));
        QVERIFY(views.view(s("QbScore"))->orderBy().contains(s("Score_Date Desc")));
        // These views are read-only from the start, before any rights are applied. TbScoreLnk is
        // checked as editable here so that the change made by applyRights below is visible.
        QVERIFY(views.view(s("QsPeople"))->isReadOnly());
        QVERIFY(views.view(s("TcBankScore"))->isReadOnly());
        QVERIFY(views.view(s("TtScoreLnk"))->isReadOnly());
        QVERIFY(!views.view(s("TbScoreLnk"))->isReadOnly());
        // With these flags the line, object and tax link views turn read-only, while TbPaymentLnk
        // and QbScore stay editable. The two checks after the loop guard against locking too much.
        views.applyRights(false, true, false);
        for (const char *n : {"TsScore", "TbScoreLnk", "TsScoreLnk", "TbScoreObj", "TsScoreObj", "TbTaxBlankLnk"})
            QVERIFY2(views.view(s(n))->isReadOnly(), n);
        QVERIFY(!views.view(s("TbPaymentLnk"))->isReadOnly());
        QVERIFY(!views.view(s("QbScore"))->isReadOnly());
        // Locks a single view by name; applyRights had just left this one editable.
        views.setReadOnly(s("TbPaymentLnk"), true);
        QVERIFY(views.view(s("TbPaymentLnk"))->isReadOnly());
        QCOMPARE(views.view(s("TbScoreLnk"))->format(s("Cena")), s("0.00"));
        QCOMPARE(views.view(s("TbBankScore"))->format(s("ID_Bank")), s("000000"));
        QCOMPARE(views.view(s("QbPeople"))->label(s("Family")), s("Фамилия Имя Отчество"));
        QVERIFY(views.view(s("QbFirm"))->isRequired(s("Name_Who")));
    }

    // ---- every view opens ----------------------------------------------------
    void everyViewOpens_data() { TestDatabase::backendRows(); }
    // Fills the tables with direct SQL, opens the catalog's views in order and reads their
    // calculated fields. The inserts follow the references: each key is fetched right after its
    // row is added and passed to the rows that point to it. Nearly all lookups thus have something
    // to find; the opposite case is tested in emptyCalculated.
    void everyViewOpens()
    {
        FIXTURE(f);
        // One document chain and the reference rows it points to.
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (300001, 'Банк')"));
        f.exec(s("INSERT INTO Firm (Name_Who) VALUES ('Фірма')"));
        const int firm = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO People (Family) VALUES ('Петренко Петро Петрович')"));
        const int person = f.lastKey("People", "ID_People");
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, ?, 1)"), {firm, person});
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 300001, '2600')"), {firm});
        f.exec(s("INSERT INTO PriceList (Name) VALUES ('Збірник')"));
        const int list = f.lastKey("PriceList", "ID_PriceList");
        // The price number 7 is given explicitly, because ListName must show it padded to three
        // digits, as "007 Послуга".
        f.exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name) VALUES (7, ?, 'Послуга')"), {list});
        // One firm takes all three party roles, so the single employment row and the single bank
        // account above serve the views of every party.
        f.exec(s("INSERT INTO Score (Score_Num, Agreement_Num, Cust_Name, Sum_Full, Admin_Firm, Reg_Firm, "
                 "Cust_Firm) VALUES ('101-1', 'У-1', 'Фірма', 120.5, ?, ?, ?)"),
               {firm, firm, firm});
        const int score = f.lastKey("Score", "ID_Score");
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, Kol, Cena, Summ, Price_Name) "
                 "VALUES (?, ?, 7, 2, 50, 100, 'Послуга')"),
               {score, list});
        f.exec(s("INSERT INTO Payment (ID_Firm, Number, Summ, Note, Firm_Name, ID_TypePayment) "
                 "VALUES (?, '15', 120.5, 'оплата', 'Фірма', 0)"),
               {firm});
        const int payment = f.lastKey("Payment", "ID_Payment");
        // TbPaymentLnk stores just the two keys. The number 101-1, the agreement, the customer and
        // the sum 120.5 expected below come from the invoice behind ID_Score.
        f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, ?)"), {payment, score});
        f.exec(s("INSERT INTO TaxBlank (Number, Reg_Firm, Cust_Firm) VALUES ('1', ?, ?)"), {firm, firm});
        const int tax = f.lastKey("TaxBlank", "ID_TaxBlank");
        // The same pattern one step further: the tax link row takes its number 15, sum and firm
        // name from the payment.
        f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, ?)"), {tax, payment});
        f.exec(s("INSERT INTO TypeStreet (ID_TypeStreet, Name, NameSmall) VALUES (1, 'вулиця', 'вул.')"));
        f.exec(s("INSERT INTO Street (ID_Kuatu, ID_TypeStreet, NameStreet) VALUES ('1234567890', 1, 'Шевченка')"));
        f.exec(s("INSERT INTO TypeOwner (ID_TypeOwner, Number, Name) VALUES (1, '1.1', 'власник')"));
        f.exec(s("INSERT INTO TypeUses (Number, Name) VALUES ('01', 'рілля')"));
        f.exec(s("INSERT INTO Uses (Name) VALUES ('Угіддя')"));
        f.exec(s("INSERT INTO UsesLnk (ID_Uses, ID_TypeUses) VALUES (?, ?)"),
               {f.lastKey("Uses", "ID_Uses"), f.lastKey("TypeUses", "ID_TypeUses")});
        f.exec(s("INSERT INTO ScoreLst10 (Name) VALUES ('Звіт')"));
        // Summ is expected to be 40, from the two filled parts 30 and 10. The other columns of the
        // row are left unset.
        f.exec(s("INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp, Operator, SumPrice1, SumPrice3) "
                 "VALUES (?, 1, 2, 30, 10)"),
               {f.lastKey("ScoreLst10", "ID_ScoreLst10")});
        f.exec(s("INSERT INTO TypePrice (ID_TypePrice, Name) VALUES (5, 'Вид')"));
        f.exec(s("INSERT INTO ScoreLst9 (Name) VALUES ('Звіт 9')"));
        // TypePrice 5 is the row inserted above. The ids 2, 3 and 1 must resolve to their names
        // although this test inserts no rows for them.
        f.exec(s("INSERT INTO ScoreStat9 (ID_ScoreLst9, ID_TypePrice, ID_TypeCategory, ID_TypePay, ID_TypeTax) "
                 "VALUES (?, 5, 2, 3, 1)"),
               {f.lastKey("ScoreLst9", "ID_ScoreLst9")});

        // Every view that has a source opens, in catalog order.
        for (const ViewSet::Info &i : f.views->catalog()) {
            // Scratch views have no source of their own, so there is nothing to open.
            if (i.opening == ViewSet::Opening::Scratch)
                continue;
            try {
                i.view->open();
            } catch (const DbError &e) {
                // Catching the error here lets the failure name the view; an escaping exception
                // would not tell which one it was.
                QFAIL(qPrintable(i.name + u' ' + e.message()));
            }
            QVERIFY2(i.view->isOpen(), qPrintable(i.name));
        }
        // The invoice names the firm as customer, and the firm has one employment row.
        QVERIFY(f.view("TcWorking")->rowCount() == 1);

        // The calculated fields of the current rows.
        const struct {
            const char *view, *field;
            // The type of the expected value chooses the comparison: strings are compared as text,
            // everything else as a number.
            QVariant expected;
        } calculated[] = {
            {"TbPaymentLnk", "Score_num", s("101-1")},
            {"TbPaymentLnk", "Agreement_num", s("У-1")},
            {"TbPaymentLnk", "Cust_Name", s("Фірма")},
            {"TbPaymentLnk", "Summ", 120.5},
            {"TtPaymentLnk", "Score_num", s("101-1")},
            {"TbTaxBlankLnk", "Number", s("15")},
            {"TbTaxBlankLnk", "Summ", 120.5},
            {"TbTaxBlankLnk", "Firm_Name", s("Фірма")},
            {"TbTaxBlankLnk", "ID_TypePayment", 0},
            {"QbPayment", "ListName", s(" 15 120.50 оплата")},
            {"TtPayment", "ListName", s(" 15 120.50 оплата")},
            {"TsPrice", "ListName", s("007 Послуга")},
            {"TbWorking", "People", s("Петренко Петро Петрович")},
            {"TaWorking", "People", s("Петренко Петро Петрович")},
            {"TtWorking", "People", s("Петренко Петро Петрович")},
            {"TbBankScore", "BankName", s("Банк")},
            {"TbStreet", "NameFull", s("вул. Шевченка")},
            {"TbTypeOwner", "NameFull", s("1.1 власник")},
            {"TbUsesLnk", "NameUses", s("01 рілля")},
            {"TbRoleLnk", "NameTypeRole", s("Администрирование доступа пользователей")},
            {"TbScoreStat10", "Summ", 40.0},
            {"TbScoreStat10", "Result", 1.0},
            {"TbScoreStat9", "NamePrice", s("Вид")},
            {"TbScoreStat9", "NameCategory", s("друга категорія")},
            {"TbScoreStat9", "NamePay", s("юридичні")},
            {"TbScoreStat9", "NameTax", s("без ПДВ")},
            {"TpScoreLnk", "Price_Name", s("Послуга")},
            {"TtScoreLnk", "Kol", 2.0},
        };
        for (const auto &c : calculated) {
            DataView *v = f.view(c.view);
            // Checked before reading, because a field of an empty view would say nothing about the
            // calculation.
            QVERIFY2(v->rowCount() > 0, c.view);
            const QVariant value = v->value(s(c.field));
            const QString what = s(c.view) + u'.' + s(c.field);
            // The view and field name is added to both sides so that a mismatch shows where it
            // happened. The numeric branch compares exactly, which works because 120.5, 40, 1 and
            // 2 have exact binary forms.
            if (c.expected.typeId() == QMetaType::QString)
                QCOMPARE(value.toString() + u' ' + what, c.expected.toString() + u' ' + what);
            else
                QVERIFY2(value.toDouble() == c.expected.toDouble(), qPrintable(what + u' ' + value.toString()));
        }
        // value() gives the number 120.5, while displayText() applies the field's format and shows
        // two decimals.
        QCOMPARE(f.view("TbPaymentLnk")->displayText(s("Summ")), s("120.50"));
        // TbRoleLnk's first rule is 60 of group 1.
        QCOMPARE(f.view("TbRoleLnk")->value(s("ID_TypeRole")).toInt(), 60);
    }

    // ---- the new-key rule ----------------------------------------------------
    void nextKey_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("other"); // a text field to fill
        const char *const rows[][3] = {
            {"TbCountry", "ID_Country", "Name"},
            {"TbTypeStatus", "ID_TypeStatus", "Name"},
            {"TbTypeState", "ID_TypeState", "Name"},
        };
        // Two backends times three tables give six rows, named like "sqlite TbCountry".
        for (const char *b : {"sqlite", "postgres"})
            for (const auto &r : rows)
                QTest::newRow(qPrintable(s(b) + u' ' + s(r[0]))) << s(b) << s(r[0]) << s(r[1]) << s(r[2]);
    }
    // Follows one table through three states: empty, one row edited, and a gap before the next
    // key. The keys go 1, 1 again after the edit, then 41.
    void nextKey()
    {
        QFETCH(QString, view);
        QFETCH(QString, key);
        QFETCH(QString, other);
        FIXTURE(f);
        DataView *v = f.views->view(view);
        v->open();
        const QString table = v->table();
        // Empty table: 1, whatever was typed.
        v->append();
        // The typed 804 must be dropped when the row is posted, since the table is empty and the
        // first key is 1.
        v->setValue(key, 804);
        v->setValue(other, s("перша"));
        v->post();
        QCOMPARE(v->value(key).toInt(), 1);
        // A changed row keeps its key.
        v->edit();
        v->setValue(other, s("змінена"));
        v->post();
        QCOMPARE(v->value(key).toInt(), 1);
        // Reads the key from the table by the new text, proving that the edit reached the database
        // under the same key. Table and column names are put in with arg() because only values can
        // be bound to a question mark.
        QCOMPARE(f.one(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(key, table, other), {s("змінена")}).toInt(), 1);
        // Filled table: the largest key + 1.
        f.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (40, 'x')").arg(table, key, other));
        // The row with key 40 was inserted past the view, so the view has to read the table again
        // before it goes on.
        v->refresh();
        v->append();
        v->setValue(other, s("друга"));
        v->post();
        // 40 is the largest key, so the next is 41; the free numbers from 2 to 39 are not used.
        QCOMPARE(v->value(key).toInt(), 41);
        // Keys 1, 40 and 41 are all present, so no row was overwritten.
        QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), 3);
    }

    // Councils and settlements are numbered too, as details of their masters.
    void nextKeyOfDetails_data() { TestDatabase::backendRows(); }
    // Walks down from area to region to council to settlement. Each step checks two things: that
    // the new row takes its link from the master, and that ID_Code is numbered over the whole
    // table and not just the rows in view.
    void nextKeyOfDetails()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Area (ID_Area, Name) VALUES (5, 'Область')"));
        f.exec(s("INSERT INTO Region (ID_Area, ID_Region, Name) VALUES (5, 210, 'Район')"));
        // This council belongs to area 9 and region 9, so it stays out of the detail view, yet its
        // code 7 must still count when the next code is chosen.
        f.exec(s("INSERT INTO Advice (ID_Code, ID_Area, ID_Region, ID_Advice, Name) VALUES (7, 9, 9, 1, 'інша')"));
        // The order matters: each of these views has its master opened before it.
        for (const char *n : {"TbArea", "TbRegion", "TbAdvice", "TbPlace"})
            f.open(n);
        DataView *advice = f.view("TbAdvice");
        // The only council so far is in another region, so the link to the current one leaves
        // nothing.
        QCOMPARE(advice->rowCount(), 0);
        advice->append();
        QCOMPARE(advice->value(s("ID_Area")).toInt(), 5);
        QCOMPARE(advice->value(s("ID_Region")).toInt(), 210);
        advice->setValue(s("ID_Advice"), 100);
        advice->post();
        // One more than the hidden row's 7. Counting only the visible rows would have given 1 and
        // no gap to notice.
        QCOMPARE(advice->value(s("ID_Code")).toInt(), 8);
        DataView *place = f.view("TbPlace");
        place->append();
        // A settlement links to the council's ID_Code, which is 8, and not to its ID_Advice, which
        // was set to 100.
        QCOMPARE(place->value(s("ID_Advice")).toInt(), 8);
        place->setValue(s("ID_Area"), 5);
        place->setValue(s("ID_Region"), 210);
        place->setValue(s("ID_Place"), 101);
        place->post();
        // The settlement table was empty, so its numbering starts at 1, independently of the
        // councils.
        QCOMPARE(place->value(s("ID_Code")).toInt(), 1);
    }

    // ---- defaults of new rows ------------------------------------------------
    void newRowDefaults_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("field");
        // The defaults are numbers in some rows and text in others, hence a QVariant column.
        QTest::addColumn<QVariant>("expected");
        const struct {
            const char *view, *field;
            QVariant value;
        } rows[] = {
            {"QbPeople", "ID_Country", 804}, {"QbPeople", "Citizenship", 804}, {"QbPeople", "ID_TypeDoc", 1},
            {"QbFirm", "Citizenship", 804},  {"QbFirm", "ID_TypeFirm", 1},     {"QbFirm", "ID_TypeDoc", 19},
            {"TbAccess", "ID_Status", 1},    {"TbExport", "Flag", s("ю")},
        };
        for (const char *b : {"sqlite", "postgres"})
            for (const auto &r : rows)
                QTest::newRow(qPrintable(s(b) + u' ' + s(r.view) + u'.' + s(r.field)))
                    << s(b) << s(r.view) << s(r.field) << r.value;
    }
    void newRowDefaults()
    {
        QFETCH(QString, view);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        FIXTURE(f);
        DataView *v = f.views->view(view);
        v->open();
        v->append();
        // Both sides are compared as text, so the integer type a backend returns makes no
        // difference.
        QCOMPARE(v->value(field).toString(), expected.toString());
        // Defaults must not count as a change by the user: a row that was only appended is still
        // unmodified.
        QVERIFY(!v->isModified());
        v->cancel();
    }

    void timeStamps_data() { TestDatabase::backendRows(); }
    // The creation time is set when the row is appended, the edit time only when it is posted.
    // Both moments are checked on the same row.
    void timeStamps()
    {
        FIXTURE(f);
        const struct {
            const char *view, *created, *edited, *field;
            // TbScoreStamp is filled through its numeric key and the other views through a text,
            // so the value has to be a QVariant.
            QVariant value;
        } rows[] = {
            {"TbAccess", "DateCreate", "DateEdit", "Login", s("user")},
            {"QbPriceList", "Created", "Edited", "Name", s("Збірник")},
            {"TbScoreStamp", "Created", "Edited", "ID_ScoreStamp", 3},
            {"QbScoreLst10", "Created", "Edited", "Name", s("Звіт")},
            {"QbScoreLst9", "Created", "Edited", "Name", s("Звіт")},
        };
        for (const auto &r : rows) {
            DataView *v = f.open(r.view);
            v->append();
            QVERIFY2(!v->value(s(r.created)).isNull(), r.view);
            QVERIFY2(v->value(s(r.edited)).isNull(), r.view);
            // One field is filled so that the post has something to save.
            v->setValue(s(r.field), r.value);
            v->post();
            QVERIFY2(!v->value(s(r.edited)).isNull(), r.view);
        }
        // QbScoreLst10 fills its report date as well, although the test never sets it.
        QVERIFY(!f.view("QbScoreLst10")->value(s("DateReport")).isNull());
        QVERIFY(!f.view("TbAccess")->isEmpty());
    }

    void orderSwitchBeforeInsert_data() { TestDatabase::backendRows(); }
    // Whatever order the user has chosen, starting a new row must put the view back to its order
    // by name.
    void orderSwitchBeforeInsert()
    {
        FIXTURE(f);
        const struct {
            const char *view, *keyIndex, *nameIndex, *nameOrder;
        } rows[] = {{"QbPeople", "PR_People", "SE_People_Name", "Family"},
                    {"QbFirm", "PR_Firm", "SE_Firm_Name", "Name_Who"}};
        for (const auto &r : rows) {
            DataView *v = f.open(r.view);
            // The order by name is also the one the view opens with.
            QCOMPARE(ViewSet::index(v), s(r.nameIndex));
            // Moves to the key order first; without this step the check after append() would pass
            // even if append() changed nothing.
            ViewSet::setIndex(v, s(r.keyIndex));
            QCOMPARE(ViewSet::index(v), s(r.keyIndex));
            v->append();
            QCOMPARE(ViewSet::index(v), s(r.nameIndex));
            QCOMPARE(v->orderBy(), s(r.nameOrder));
            // Drops the empty row, so nothing is written to the table.
            v->cancel();
        }
    }

    // ---- deletion of dependent rows ------------------------------------------
    void firmCascade_data() { TestDatabase::backendRows(); }
    // Two firms get dependent rows, one is removed through the view, and the tables are counted
    // afterwards. The second firm shows that the deletion is limited to the key of the removed
    // one.
    void firmCascade()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Firm (Name_Who) VALUES ('А')"));
        const int doomed = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO Firm (Name_Who) VALUES ('Б')"));
        const int kept = f.lastKey("Firm", "ID_Firm");
        // The firm to be removed gets two employment rows and the other gets one, so a deletion
        // that stops after the first row is noticed.
        for (int firm : {doomed, doomed, kept})
            f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, 1, 1)"), {firm});
        for (int firm : {doomed, kept})
            f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 1, '1')"), {firm});
        DataView *firms = f.open("QbFirm");
        f.open("TbWorking");
        f.open("TbBankScore");
        // Moving the master to the firm also moves its open details, which the count of two
        // confirms before the removal.
        QVERIFY(firms->locate(s("ID_Firm"), doomed));
        QCOMPARE(f.view("TbWorking")->rowCount(), 2);
        firms->remove();
        // Counts in the table itself, since an open detail view would show only the rows of the
        // current firm.
        const auto count = [&](const char *table, int firm) {
            return f.one(QStringLiteral("SELECT count(*) FROM %1 WHERE ID_Firm = ?").arg(s(table)), {firm}).toInt();
        };
        QCOMPARE(count("Firm", doomed), 0);
        QCOMPARE(count("Working", doomed), 0);
        QCOMPARE(count("BankScore", doomed), 0);
        // The other firm must keep its own row, its employment and its account.
        QCOMPARE(count("Firm", kept), 1);
        QCOMPARE(count("Working", kept), 1);
        QCOMPARE(count("BankScore", kept), 1);
    }

    void groupAndUsesCascade_data() { TestDatabase::backendRows(); }
    // The same rule for two more pairs of master and detail, driven by one table of names. Each
    // master gets two links, and both must vanish with it.
    void groupAndUsesCascade()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Role (Name) VALUES ('Бухгалтери')"));
        const int role = f.lastKey("Role", "ID_Role");
        // One statement adds both links, so the key is bound twice, once for each row.
        f.exec(s("INSERT INTO RoleLnk (ID_Role, ID_TypeRole) VALUES (?, 90), (?, 91)"), {role, role});
        f.exec(s("INSERT INTO Uses (Name) VALUES ('Угіддя')"));
        const int uses = f.lastKey("Uses", "ID_Uses");
        f.exec(s("INSERT INTO UsesLnk (ID_Uses, ID_TypeUses) VALUES (?, 1), (?, 2)"), {uses, uses});
        const struct {
            const char *master, *detail, *key, *table, *detailTable;
            int value;
        } rows[] = {{"TbRole", "TbRoleLnk", "ID_Role", "Role", "RoleLnk", role},
                    {"TbUses", "TbUsesLnk", "ID_Uses", "Uses", "UsesLnk", uses}};
        for (const auto &r : rows) {
            DataView *master = f.open(r.master);
            f.open(r.detail);
            QVERIFY(master->locate(s(r.key), r.value));
            // Confirms that both links are there before the removal; otherwise the zero below
            // would prove nothing.
            QCOMPARE(f.view(r.detail)->rowCount(), 2);
            master->remove();
            QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = ?").arg(s(r.detailTable), s(r.key)),
                           {r.value}).toInt(), 0);
        }
        // Group 1 keeps its rules.
        QCOMPARE(f.one(s("SELECT count(*) FROM RoleLnk WHERE ID_Role = 1")).toInt(), 9);
    }

    // ---- calculated fields whose lookup finds nothing ------------------------
    void emptyCalculated_data() { TestDatabase::backendRows(); }
    // Links point to keys that do not exist, and the calculated fields that depend on them must be
    // null. The views still have to open and stay usable with such rows in the tables.
    void emptyCalculated()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Payment (Number) VALUES ('1')"));
        const int payment = f.lastKey("Payment", "ID_Payment");
        f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, 999)"), {payment});
        // Zero is tried next to 999, because a link of zero must also give empty fields and not an
        // error.
        f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, 0)"), {payment});
        f.exec(s("INSERT INTO TaxBlank (Number) VALUES ('1')"));
        f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, 999)"),
               {f.lastKey("TaxBlank", "ID_TaxBlank")});
        f.exec(s("INSERT INTO Firm (Name_Who) VALUES ('Ф')"));
        const int firm = f.lastKey("Firm", "ID_Firm");
        f.exec(s("INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, 999, 1)"), {firm});
        f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 999, '1')"), {firm});
        // No street type 99 is inserted, so NameFull can only be built from the name.
        f.exec(s("INSERT INTO Street (ID_TypeStreet, NameStreet) VALUES (99, 'Лісова')"));
        // Role 7 is only a placeholder here; the row is moved to a real group further down.
        f.exec(s("INSERT INTO RoleLnk (ID_Role, ID_TypeRole) VALUES (7, 999)"));
        // The link uses key 1 before the owning row exists. TbUsesLnk can find it later only
        // because the next insert into the empty Uses table gets that key.
        f.exec(s("INSERT INTO UsesLnk (ID_Uses, ID_TypeUses) VALUES (1, 999)"));
        f.exec(s("INSERT INTO Uses (Name) VALUES ('У')"));
        // Opened after all the inserts, so the views start with these rows in place.
        f.openAll();
        // The payment becomes the current master row, which the TbPaymentLnk rows below depend on.
        QVERIFY(f.view("QbPayment")->locate(s("ID_Payment"), payment));
        QVERIFY(f.view("TbRole")->isEmpty() == false);
        const struct {
            const char *view;
            const char *locateField;
            QVariant locateValue;
            const char *fields;
        } rows[] = {
            {"TbPaymentLnk", "ID_Score", 999, "Score_num Score_date Agreement_num Agreement_date Cust_Name Summ"},
            {"TbPaymentLnk", "ID_Score", 0, "Score_num Score_date Agreement_num Agreement_date Cust_Name Summ"},
            {"TbTaxBlankLnk", "ID_Payment", 999, "PaymentDate Number Summ ID_TypePayment Firm_Name"},
            {"TbWorking", "ID_People", 999, "People"},
            {"TbBankScore", "ID_Bank", 999, "BankName"},
            {"TbUsesLnk", "ID_TypeUses", 999, "NameUses"},
        };
        for (const auto &r : rows) {
            DataView *v = f.view(r.view);
            QVERIFY2(v->locate(s(r.locateField), r.locateValue), r.view);
            // The value has to be null and not merely empty or zero: a Summ of 0 would look like a
            // real sum, and an empty name like a stored one.
            for (const QString &field : s(r.fields).split(u' '))
                QVERIFY2(v->value(field).isNull(), qPrintable(s(r.view) + u'.' + field));
        }
        QVERIFY(f.view("TbStreet")->locate(s("NameStreet"), s("Лісова")));
        // The missing type adds neither a prefix nor a leading space: the full name is exactly
        // "Лісова".
        QCOMPARE(f.view("TbStreet")->value(s("NameFull")).toString(), s("Лісова"));
        DataView *roles = f.view("TbRole");
        // Creating the group through the view leaves it as the current master row, with the key it
        // was given on posting.
        roles->append();
        roles->setValue(s("Name"), s("Група"));
        roles->post();
        // Hands the orphaned link to the new group directly in the table, so the detail view has
        // to be refreshed to see it.
        f.exec(s("UPDATE RoleLnk SET ID_Role = ? WHERE ID_Role = 7"), {roles->value(s("ID_Role"))});
        f.view("TbRoleLnk")->refresh();
        QCOMPARE(f.view("TbRoleLnk")->rowCount(), 1);
        QVERIFY(f.view("TbRoleLnk")->value(s("NameTypeRole")).isNull());
        // A new employment computes no person while it is being inserted.
        DataView *working = f.view("TbWorking");
        working->append();
        working->setValue(s("ID_People"), 1);
        QVERIFY(working->value(s("People")).isNull());
        // The unfinished row is discarded, not posted.
        working->cancel();
    }

    // ---- master-detail links -------------------------------------------------
    void masterDetail_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("masterInsert"); // one master row
        QTest::addColumn<QString>("masterKey");
        QTest::addColumn<QString>("detailInsert"); // one detail row, ? = the master's key
        QTest::addColumn<QString>("linkField");
        // Each master and detail insert gives only the columns the link needs. The RoleLnk
        // statement takes the largest ID_TypeRole plus one, so its three links get different
        // values; coalesce covers an empty table.
        const char *const rows[][7] = {
            {"QbScore", "TbScoreLnk", "INSERT INTO Score (Score_Num) VALUES ('1')", "ID_Score",
             "INSERT INTO ScoreLnk (ID_Score, ID_PriceList) VALUES (?, 1)", "ID_Score"},
            {"QbScore", "TbScoreObj", "INSERT INTO Score (Score_Num) VALUES ('1')", "ID_Score",
             "INSERT INTO ScoreObj (ID_Score, IKN) VALUES (?, '1')", "ID_Score"},
            {"QbPriceList", "TbPrice", "INSERT INTO PriceList (Name) VALUES ('1')", "ID_PriceList",
             "INSERT INTO Price (ID_PriceList, ID_Price) VALUES (?, 1)", "ID_PriceList"},
            {"TbRole", "TbRoleLnk", "INSERT INTO Role (Name) VALUES ('1')", "ID_Role",
             "INSERT INTO RoleLnk (ID_Role, ID_TypeRole) SELECT ?, coalesce(max(ID_TypeRole), 0) + 1 FROM RoleLnk",
             "ID_Role"},
            {"QbPayment", "TbPaymentLnk", "INSERT INTO Payment (Number) VALUES ('1')", "ID_Payment",
             "INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, 1)", "ID_Payment"},
            {"QbTaxBlank", "TbTaxBlankLnk", "INSERT INTO TaxBlank (Number) VALUES ('1')", "ID_TaxBlank",
             "INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, 1)", "ID_TaxBlank"},
            {"QbFirm", "TbWorking", "INSERT INTO Firm (Name_Who) VALUES ('1')", "ID_Firm",
             "INSERT INTO Working (ID_Firm, ID_People, ID_TypeWorking) VALUES (?, 1, 1)", "ID_Firm"},
            {"QbScoreLst10", "TbScoreStat10", "INSERT INTO ScoreLst10 (Name) VALUES ('1')", "ID_ScoreLst10",
             "INSERT INTO ScoreStat10 (ID_ScoreLst10, ID_ScoreStamp) VALUES (?, 1)", "ID_ScoreLst10"},
        };
        for (const char *b : {"sqlite", "postgres"})
            for (const auto &r : rows)
                QTest::newRow(qPrintable(s(b) + u' ' + s(r[0]) + u'>' + s(r[1])))
                    << s(b) << s(r[0]) << s(r[1]) << s(r[2]) << s(r[3]) << s(r[4]) << s(r[5]);
    }
    // Builds two master rows with a different number of details and moves between them. The detail
    // view must show the rows of the current master only, and give a new row that master's key.
    void masterDetail()
    {
        QFETCH(QString, master);
        QFETCH(QString, detail);
        QFETCH(QString, masterInsert);
        QFETCH(QString, masterKey);
        QFETCH(QString, detailInsert);
        QFETCH(QString, linkField);
        FIXTURE(f);
        // The table name comes from the catalog entry, and here the view is looked up by its bare
        // name, without a module prefix.
        const QString table = f.views->info(master)->table;
        QList<int> keys;
        for (int i = 0; i < 2; ++i) {
            f.exec(masterInsert);
            // The keys rise with each insert, so the largest one after an insert belongs to the
            // new row.
            keys << f.one(QStringLiteral("SELECT max(%1) FROM %2").arg(masterKey, table)).toInt();
        }
        // Two details go to the first master and one to the second. The unequal counts show which
        // master the detail view is following.
        for (int n : {0, 0, 1})
            f.exec(detailInsert, {keys.at(n)});
        DataView *m = f.views->view(master);
        DataView *d = f.views->view(detail);
        QCOMPARE(d->master(), m);
        m->open();
        d->open();
        // Moving the master is enough: the detail is not reopened or refreshed by the test.
        QVERIFY(m->locate(masterKey, keys.at(0)));
        QCOMPARE(d->rowCount(), 2);
        QVERIFY(m->locate(masterKey, keys.at(1)));
        QCOMPARE(d->rowCount(), 1);
        // The count alone could come from the wrong row, so the link itself is compared too.
        QCOMPARE(d->value(linkField).toInt(), keys.at(1));
        // A new detail row takes its link from the master.
        if (!d->isReadOnly()) {
            // The key is there right after append(), before anything is posted, and cancel() then
            // leaves the table as it was.
            d->append();
            QCOMPARE(d->value(linkField).toInt(), keys.at(1));
            d->cancel();
        }
    }

    // The views that follow the parties of the current invoice.
    void partyViews_data() { TestDatabase::backendRows(); }
    // Three firms get one, two and three bank accounts and then become the three parties of one
    // invoice. Each view is recognised by its row count, so a view that follows the wrong party
    // fails.
    void partyViews()
    {
        FIXTURE(f);
        QList<int> firms;
        for (int i = 0; i < 3; ++i) {
            f.exec(s("INSERT INTO Firm (Name_Who) VALUES ('Ф')"));
            firms << f.lastKey("Firm", "ID_Firm");
            // The loop runs to i inclusive, so the firms at 0, 1 and 2 get 1, 2 and 3 accounts.
            for (int n = 0; n <= i; ++n)
                f.exec(s("INSERT INTO BankScore (ID_Firm, ID_Bank, CountNumber) VALUES (?, 1, '1')"), {firms.last()});
        }
        f.exec(s("INSERT INTO Score (Admin_Firm, Reg_Firm, Cust_Firm) VALUES (?, ?, ?)"),
               {firms.at(0), firms.at(1), firms.at(2)});
        f.openAll();
        // TaBankScore follows Admin_Firm with one account, TrBankScore follows Reg_Firm with two,
        // and TcBankScore follows Cust_Firm with three.
        QCOMPARE(f.view("TaBankScore")->rowCount(), 1);
        QCOMPARE(f.view("TrBankScore")->rowCount(), 2);
        QCOMPARE(f.view("TcBankScore")->rowCount(), 3);
    }

    // ---- the street of a new row ---------------------------------------------
    void newStreetCode_data() { TestDatabase::backendRows(); }
    // A new street takes its ID_Kuatu from one of two places: the current row when the view is
    // unrestricted, or the restriction when one is set.
    void newStreetCode()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO Street (ID_Kuatu, NameStreet) VALUES ('1111111111', 'А')"));
        DataView *streets = f.open("TbStreet");
        streets->append();
        // Without a restriction the code is copied from the street the view stood on.
        QCOMPARE(streets->value(s("ID_Kuatu")).toString(), s("1111111111"));
        streets->cancel();
        // The view is already open, and setting the restriction must change its rows at once. No
        // street has this code yet, so none is left.
        f.views->setStreetRestriction(s("2222222222"));
        QCOMPARE(streets->rowCount(), 0);
        streets->append();
        // There is no row to copy from now, so the code can only come from the restriction.
        QCOMPARE(streets->value(s("ID_Kuatu")).toString(), s("2222222222"));
        streets->setValue(s("NameStreet"), s("Б"));
        streets->post();
        QCOMPARE(streets->rowCount(), 1);
        // An empty restriction lifts the limit, and the old and the new street are both visible
        // again.
        f.views->setStreetRestriction(QString());
        QCOMPARE(streets->rowCount(), 2);
    }

    // ---- the audit viewer's query --------------------------------------------
    void eventQuery_data() { TestDatabase::backendRows(); }
    // The audit query is narrowed to one document, and each event is shown with the computer of
    // the session that caused it.
    void eventQuery()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO EventUser (Login, Computer) VALUES ('sa', 'PC')"));
        const int session = f.lastKey("EventUser", "ID_EventUser");
        // Both events have document number 5 and differ in the table, so the number alone is not
        // enough to tell them apart.
        f.exec(s("INSERT INTO EventEdit (ID_EventUser, ID_TypeEvent, ID_Code, TableName, Note) "
                 "VALUES (?, 1, 5, 'score', 'n'), (?, 2, 5, 'payment', 'n')"),
               {session, session});
        // The document is set before the view opens, so the first reading is already limited to
        // it.
        f.views->setEventDocument(s("score"), 5);
        DataView *events = f.open("QbEvent");
        QCOMPARE(events->rowCount(), 1);
        // The computer name is stored in EventUser and not in the event, so this shows that the
        // two tables are joined.
        QCOMPARE(events->value(s("Computer")).toString(), s("PC"));
    }
};

QTEST_MAIN(TstViews)
#include "tst_views.moc"
