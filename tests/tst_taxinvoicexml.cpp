// Tax invoices as the state's XML of form J1201016: the check digits of the
// tax numbers, the documents of a person, a firm and a non-payer checked
// field by field and against the shipped schema, the refusals, the file
// names, a month's export with a bad document, and the register agreeing
// with the files of its month; on both backends.

#include "ViewFixture.h"

#include "documents/TaxInvoiceXml.h"
#include "documents/TaxNumbers.h"
#include "documents/TaxRegister.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace {

QDateTime at(int y, int m, int d, int h = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, 0));
}

QString schemaFolder()
{
    return TaxInvoiceXml::Schema::folderOf(QStringLiteral(HOX2_SOURCE_DIR));
}

// The fields of a written file: "HNUM", and the table's "RXXXXG3S#2".
QMap<QString, QString> fieldsOf(const QString &path)
{
    QMap<QString, QString> out;
    xmlDocPtr doc = xmlReadFile(QFile::encodeName(path).constData(), nullptr, XML_PARSE_NONET);
    if (!doc)
        return out;
    out.insert(QStringLiteral("#encoding"), QString::fromUtf8(reinterpret_cast<const char *>(doc->encoding)));
    for (xmlNodePtr part = xmlDocGetRootElement(doc)->children; part; part = part->next) {
        if (part->type != XML_ELEMENT_NODE)
            continue;
        for (xmlNodePtr n = part->children; n; n = n->next) {
            if (n->type != XML_ELEMENT_NODE)
                continue;
            QString name = QString::fromUtf8(reinterpret_cast<const char *>(n->name));
            if (xmlChar *row = xmlGetProp(n, reinterpret_cast<const xmlChar *>("ROWNUM"))) {
                name += u'#' + QString::fromUtf8(reinterpret_cast<const char *>(row));
                xmlFree(row);
            }
            xmlChar *content = xmlNodeGetContent(n);
            out.insert(name, QString::fromUtf8(reinterpret_cast<const char *>(content)));
            xmlFree(content);
        }
    }
    xmlFreeDoc(doc);
    return out;
}

QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The office and its customers, services and documents.
struct Office {
    Fixture &f;
    int seller = 0, signer = 0, payer = 0, nonPayer = 0, person = 0, payerWithoutNumber = 0;

    int firm(const QString &name, const QVariant &edrpou, const QVariant &vatNumber, int pdv,
             const QVariant &office = QVariant())
    {
        f.exec(s("INSERT INTO Firm (Name_Who, Name_Small, ID_Number, ID_Taxpdv, PDV, Tax_Office) VALUES (?, ?, ?, ?, ?, ?)"),
               {name, name, edrpou, vatNumber, pdv, office});
        return f.lastKey("Firm", "ID_Firm");
    }
    int people(const QString &name, const QVariant &taxcode)
    {
        f.exec(s("INSERT INTO People (Family, Taxcode) VALUES (?, ?)"), {name, taxcode});
        return f.lastKey("People", "ID_People");
    }
    void price(int id, const QString &name, const QString &unit, const QVariant &unitCode, const QVariant &code)
    {
        f.exec(s("INSERT INTO Price (ID_PriceList, ID_Price, Name, Unit, Unit_Code, Code_Dkpp, Cena) VALUES (1, ?, ?, ?, ?, ?, 0)"),
               {id, name, unit, unitCode, code});
    }
    int invoice() 
    {
        f.exec(s("INSERT INTO Score (Score_Num) VALUES ('101')"));
        return f.lastKey("Score", "ID_Score");
    }
    void line(int score, int price, const QString &name, const QString &unit, int vatKind, double kol, double cena)
    {
        f.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, Kol, Cena, Summ, Price_Name, Price_Unit) "
                 "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?)"),
               {score, price, vatKind, kol, cena, double(qRound64(kol * cena * 100)) / 100, name, unit});
    }
    int taxBlank(const QString &number, const QDateTime &printed, int kind, const QVariant &custFirm,
                 const QVariant &custPeople, const QList<int> &scores, const QString &custName = QString())
    {
        f.exec(s("INSERT INTO Payment (Summ) VALUES (0)"));
        const int payment = f.lastKey("Payment", "ID_Payment");
        for (int score : scores)
            f.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (?, ?)"), {payment, score});
        f.exec(s("INSERT INTO TaxBlank (Number, DatePrint, Reg_Firm, Reg_People, Cust_TypeUser, Cust_Firm, Cust_People, Cust_Name) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
               {number, printed, seller, signer, kind, custFirm, custPeople, custName});
        const int id = f.lastKey("TaxBlank", "ID_TaxBlank");
        f.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (?, ?)"), {id, payment});
        return id;
    }

    explicit Office(Fixture &fixture) : f(fixture)
    {
        seller = firm(s("ДП «Земельний кадастр» Львівська філія"), 14360570, s("143605726543"), 1, s("1350"));
        signer = people(s("Коваленко Ірина Петрівна"), s("3012456780"));
        payer = firm(s("ТОВ «Колос» & Ко"), 32129, s("000321226598"), 1);
        nonPayer = firm(s("Сільська рада"), 4360586, QVariant(), 0);
        person = people(s("Петренко Ім'ян Іванович"), s("2745319028"));
        payerWithoutNumber = firm(s("ПП «Обрій»"), 38111225, QVariant(), 1);
        price(1, s("Виготовлення технічної документації"), s("послуга"), s("2454"), s("71.12.16-00.00"));
        price(2, s("Винесення меж в натуру"), s("га"), s("0162"), s("71.12.3"));
        price(3, s("Консультація"), s("год"), s("0175"), s("71.12.16"));
    }
};

} // namespace

class TestTaxInvoiceXml : public QObject {
    Q_OBJECT
private slots:
    void taxNumbers_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("edrpou");
        QTest::addColumn<bool>("rnokpp");
        QTest::newRow("edrpou, low weights") << s("14360570") << true << false;
        QTest::newRow("edrpou, leading zeros") << s("00032129") << true << false;
        QTest::newRow("edrpou, middle range") << s("38111225") << true << false;
        QTest::newRow("edrpou, remainder 10 taken again") << s("22654713") << true << false;
        QTest::newRow("edrpou, wrong check digit") << s("14360571") << false << false;
        QTest::newRow("edrpou, seven digits") << s("1436057") << false << false;
        QTest::newRow("rnokpp") << s("3012456780") << false << true;
        QTest::newRow("rnokpp, another") << s("2745319028") << false << true;
        QTest::newRow("rnokpp, wrong check digit") << s("3012456781") << false << false;
        QTest::newRow("letters") << s("30124567AB") << false << false;
        QTest::newRow("empty") << QString() << false << false;
    }
    void taxNumbers()
    {
        QFETCH(QString, code);
        QFETCH(bool, edrpou);
        QFETCH(bool, rnokpp);
        QCOMPARE(TaxNumbers::edrpouValid(code), edrpou);
        QCOMPARE(TaxNumbers::rnokppValid(code), rnokpp);
    }
    void edrpouText()
    {
        QCOMPARE(TaxNumbers::edrpouText(s("32129")), s("00032129"));
        QCOMPARE(TaxNumbers::edrpouText(s(" 14360570 ")), s("14360570"));
        QCOMPARE(TaxNumbers::edrpouText(s("1234567890")), s("1234567890"));
        QVERIFY(TaxNumbers::passportNumberValid(s("КА123456")));
        QVERIFY(!TaxNumbers::passportNumberValid(s("KA123456"))); // Latin letters
        QVERIFY(TaxNumbers::vatNumberValid(s("143605726543")));
        QVERIFY(!TaxNumbers::vatNumberValid(s("14360572654")));
    }

    void schemaMissing()
    {
        QTemporaryDir empty;
        TaxInvoiceXml::Schema schema(empty.path());
        QVERIFY(!schema.isValid());
        QVERIFY2(schema.error().contains(s("J1201016.xsd")), qPrintable(schema.error()));
    }

    void documents_data() { TestDatabase::backendRows(); }
    void documents()
    {
        FIXTURE(f);
        Office o(f);
        const int a = o.invoice();
        o.line(a, 1, s("Виготовлення технічної документації"), s("послуга"), 0, 2, 150.5);
        o.line(a, 2, s("Винесення меж в натуру"), s("га"), 0, 1.25, 1000);
        o.line(a, 3, s("Консультація"), s("год"), 3, 1, 99.99);
        const int b = o.invoice();
        o.line(b, 1, s("Виготовлення технічної документації"), s("послуга"), 0, 1, 1000.01);
        const int c = o.invoice();
        o.line(c, 2, s("Винесення меж в натуру"), s("га"), 1, 3, 10.1);
        o.line(c, 3, s("Консультація"), s("год"), 2, 1, 5);
        const int firmDoc = o.taxBlank(s("15"), at(2026, 12, 31, 16), 3, o.payer, QVariant(), {a});
        const int personDoc = o.taxBlank(s("16/3"), at(2026, 12, 1), 1, QVariant(), o.person, {b});
        const int nonPayerDoc = o.taxBlank(s("17"), at(2026, 12, 2), 4, o.nonPayer, QVariant(), {c});

        TaxInvoiceXml::Schema schema(schemaFolder());
        QVERIFY2(schema.isValid(), qPrintable(schema.error()));
        QTemporaryDir dir;
        QMap<QString, QString> x[3];
        const int ids[3] = {firmDoc, personDoc, nonPayerDoc};
        for (int i = 0; i < 3; ++i) {
            const TaxInvoiceXml::Written w = TaxInvoiceXml::write(f.engine, schema, ids[i], dir.path());
            QVERIFY2(w.ok, qPrintable(w.message));
            const QString path = dir.filePath(w.file);
            // the file on disk, read again, is valid under the shipped schema
            const QByteArray bytes = bytesOf(path);
            QVERIFY(bytes.startsWith("<?xml version=\"1.0\" encoding=\"windows-1251\"?>"));
            const QStringList errors = schema.validate(bytes);
            QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
            x[i] = fieldsOf(path);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);

        // the head, the seller and the signer
        const QMap<QString, QString> &firm = x[0];
        const QMap<QString, QString> head = {
            {s("TIN"), s("14360570")}, {s("C_DOC"), s("J12")}, {s("C_DOC_SUB"), s("010")}, {s("C_DOC_VER"), s("16")},
            {s("C_DOC_TYPE"), s("0")}, {s("C_DOC_CNT"), s("15")}, {s("C_REG"), s("13")}, {s("C_RAJ"), s("50")},
            {s("PERIOD_MONTH"), s("12")}, {s("PERIOD_TYPE"), s("1")}, {s("PERIOD_YEAR"), s("2026")},
            {s("C_STI_ORIG"), s("1350")}, {s("C_DOC_STAN"), s("1")}, {s("D_FILL"), s("31122026")},
            {s("HFILL"), s("31122026")}, {s("HNUM"), s("15")},
            {s("HNAMESEL"), s("ДП «Земельний кадастр» Львівська філія")}, {s("HKSEL"), s("143605726543")},
            {s("HTINSEL"), s("14360570")}, {s("HBOS"), s("Коваленко Ірина Петрівна")}, {s("HKBOS"), s("3012456780")},
            // a buyer who pays VAT, named with its numbers
            {s("HNAMEBUY"), s("ТОВ «Колос» & Ко")}, {s("HKBUY"), s("000321226598")}, {s("HTINBUY"), s("00032129")},
            // 2 × 150.50 + 1.25 × 1000 = 1551.00 at 20 %, 99.99 exempt
            {s("R01G7"), s("1551.00")}, {s("R03G7"), s("310.20")}, {s("R03G11"), s("310.20")},
            {s("R01G10"), s("99.99")}, {s("R04G11"), s("1961.19")},
            {s("RXXXXG3S#1"), s("Виготовлення технічної документації")}, {s("RXXXXG33#1"), s("71.12.16-00.00")},
            {s("RXXXXG4S#1"), s("послуга")}, {s("RXXXXG105_2S#1"), s("2454")}, {s("RXXXXG5#1"), s("2")},
            {s("RXXXXG6#1"), s("150.5")}, {s("RXXXXG008#1"), s("20")}, {s("RXXXXG010#1"), s("301.00")},
            {s("RXXXXG11_10#1"), s("60.2")},
            {s("RXXXXG3S#2"), s("Винесення меж в натуру")}, {s("RXXXXG33#2"), s("71.12.3")}, {s("RXXXXG5#2"), s("1.25")},
            {s("RXXXXG6#2"), s("1000")}, {s("RXXXXG010#2"), s("1250.00")}, {s("RXXXXG11_10#2"), s("250")},
            {s("RXXXXG008#3"), s("903")}, {s("RXXXXG010#3"), s("99.99")},
        };
        for (auto it = head.cbegin(); it != head.cend(); ++it)
            QVERIFY2(firm.value(it.key()) == it.value(),
                     qPrintable(it.key() + s(": ") + firm.value(it.key()) + s(" != ") + it.value()));
        QCOMPARE(firm.value(s("#encoding")).toLower(), s("windows-1251"));
        for (const char *absent : {"HORIG1", "HTYPR", "HNUM2", "RXXXXG11_10#3", "R01G8", "R01G9"})
            QVERIFY2(!firm.contains(s(absent)), absent);

        // a person: the form's non-payer, not given to the buyer; the branch after "/"
        const QMap<QString, QString> &person = x[1];
        QCOMPARE(person.value(s("HNAMEBUY")), TaxInvoiceXml::NonPayerName);
        QCOMPARE(person.value(s("HKBUY")), s("100000000000"));
        QCOMPARE(person.value(s("HORIG1")), s("1"));
        QCOMPARE(person.value(s("HTYPR")), s("02"));
        QVERIFY(!person.contains(s("HTINBUY")));
        QCOMPARE(person.value(s("HNUM")), s("16"));
        QCOMPARE(person.value(s("HNUM2")), s("3"));
        QCOMPARE(person.value(s("R01G7")), s("1000.01"));
        QCOMPARE(person.value(s("R03G11")), s("200.00")); // 200.002 to the kopeck
        QCOMPARE(person.value(s("R04G11")), s("1200.01"));

        // a firm that does not pay VAT; the two zero rates
        const QMap<QString, QString> &nonPayer = x[2];
        QCOMPARE(nonPayer.value(s("HNAMEBUY")), TaxInvoiceXml::NonPayerName);
        QCOMPARE(nonPayer.value(s("HTYPR")), s("02"));
        QCOMPARE(nonPayer.value(s("R01G8")), s("30.30"));
        QCOMPARE(nonPayer.value(s("R01G9")), s("5.00"));
        QCOMPARE(nonPayer.value(s("R03G11")), s("0.00"));
        QCOMPARE(nonPayer.value(s("R04G11")), s("35.30"));
        QCOMPARE(nonPayer.value(s("RXXXXG008#1")), s("902"));
        QCOMPARE(nonPayer.value(s("RXXXXG008#2")), s("901"));
        QVERIFY(!nonPayer.contains(s("R01G7")));
    }

    void fileNames()
    {
        // the schema's own pattern of file names
        QFile types(schemaFolder() + s("/common_types.xsd"));
        QVERIFY(types.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(types.readAll());
        const QRegularExpressionMatch m = QRegularExpression(
            s("<xs:simpleType name=\"DGFilename\">.*?<xs:pattern value=\"([^\"]+)\""),
            QRegularExpression::DotMatchesEverythingOption).match(text);
        QVERIFY(m.hasMatch());
        const QRegularExpression pattern(s("^(?:") + m.captured(1) + s(")$"));
        QVERIFY(pattern.isValid());

        TaxInvoiceXml::Document doc;
        doc.taxOffice = s("2650");
        doc.sellerCode = s("00032129");
        doc.date = QDate(2027, 1, 3);
        struct Case { const char *number; const char *name; };
        for (const Case &c : {Case{"1", "2650000003212"     "9J1201016100000000110120272650.xml"},
                              Case{"9999999", "26500000032129J1201016100999999910120272650.xml"},
                              Case{"42/7", "26500000032129J1201016100000004210120272650.xml"}}) {
            doc.number = s(c.number);
            const QString name = TaxInvoiceXml::fileName(doc);
            QCOMPARE(name, s(c.name));
            QVERIFY2(pattern.match(name).hasMatch(), qPrintable(name));
        }
        doc.date = QDate(2026, 11, 30);
        doc.number = s("5");
        QVERIFY(pattern.match(TaxInvoiceXml::fileName(doc)).hasMatch());
    }

    void refused_data() { TestDatabase::backendRows(); }
    void refused()
    {
        FIXTURE(f);
        Office o(f);
        const int a = o.invoice();
        o.line(a, 1, s("Виготовлення технічної документації"), s("послуга"), 0, 1, 100);
        TaxInvoiceXml::Schema schema(schemaFolder());
        QTemporaryDir dir;

        // a payer without its VAT number: refused with the document and the field named
        const int missing = o.taxBlank(s("20"), at(2026, 12, 5), 3, o.payerWithoutNumber, QVariant(), {a});
        TaxInvoiceXml::Written w = TaxInvoiceXml::write(f.engine, schema, missing, dir.path());
        QVERIFY(!w.ok);
        QVERIFY2(w.message.contains(s("Податкова накладна № 20 від 05.12.2026")), qPrintable(w.message));
        QVERIFY2(w.message.contains(s("«Код плательщика НДС» покупця «ПП «Обрій»»")), qPrintable(w.message));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());

        // the other checks, each by its field
        struct Case { const char *sql; const char *undo; const char *expected; };
        const Case cases[] = {
            {"UPDATE Firm SET Tax_Office = NULL WHERE ID_Firm = %1", "UPDATE Firm SET Tax_Office = '1350' WHERE ID_Firm = %1",
             "не заповнено «Код ДПІ» продавця"},
            {"UPDATE Firm SET ID_Number = 14360571 WHERE ID_Firm = %1", "UPDATE Firm SET ID_Number = 14360570 WHERE ID_Firm = %1",
             "«Код ЕДРПОУ» продавця"},
            {"UPDATE Firm SET ID_Taxpdv = '14360572654' WHERE ID_Firm = %1",
             "UPDATE Firm SET ID_Taxpdv = '143605726543' WHERE ID_Firm = %1", "має бути з 12 цифр"},
            {"UPDATE People SET Taxcode = '3012456781' WHERE ID_People = %2",
             "UPDATE People SET Taxcode = '3012456780' WHERE ID_People = %2",
             "«Идентификационный код» особи «Коваленко Ірина Петрівна»"},
            {"UPDATE Price SET Code_Dkpp = NULL WHERE ID_Price = 1", "UPDATE Price SET Code_Dkpp = '71.12.16-00.00' WHERE ID_Price = 1",
             "рядок 1 «Виготовлення технічної документації»: не заповнено «Код ДКПП»"},
            {"UPDATE Price SET Unit_Code = '24' WHERE ID_Price = 1", "UPDATE Price SET Unit_Code = '2454' WHERE ID_Price = 1",
             "«Код одиниці виміру» «24» має бути з 4 цифр"},
            {"UPDATE TaxBlank SET Number = 'А-7' WHERE ID_TaxBlank = %3", "UPDATE TaxBlank SET Number = '21' WHERE ID_TaxBlank = %3",
             "номер «А-7» не є цілим числом"},
        };
        const int good = o.taxBlank(s("21"), at(2026, 12, 6), 3, o.payer, QVariant(), {a});
        QVERIFY(TaxInvoiceXml::write(f.engine, schema, good, dir.path()).ok);
        const auto sql = [&](const char *text) {
            return s(text).replace(s("%1"), QString::number(o.seller)).replace(s("%2"), QString::number(o.signer))
                .replace(s("%3"), QString::number(good));
        };
        for (const Case &c : cases) {
            f.exec(sql(c.sql));
            w = TaxInvoiceXml::write(f.engine, schema, good, dir.path());
            QVERIFY2(!w.ok && w.message.contains(s(c.expected)), qPrintable(s(c.sql) + s(" → ") + w.message));
            f.exec(sql(c.undo));
            QVERIFY2(TaxInvoiceXml::write(f.engine, schema, good, dir.path()).ok, c.undo);
        }
    }

    void period_data() { TestDatabase::backendRows(); }
    void period()
    {
        FIXTURE(f);
        Office o(f);
        const int a = o.invoice();
        o.line(a, 1, s("Виготовлення технічної документації"), s("послуга"), 0, 1, 100);
        o.line(a, 3, s("Консультація"), s("год"), 3, 2, 0.01);
        const int b = o.invoice();
        o.line(b, 2, s("Винесення меж в натуру"), s("га"), 0, 0.5, 333.33);
        o.taxBlank(s("1"), at(2026, 12, 1), 3, o.payer, QVariant(), {a});
        o.taxBlank(s("2"), at(2026, 12, 10), 3, o.payerWithoutNumber, QVariant(), {b});
        o.taxBlank(s("3"), at(2026, 12, 31, 23), 1, QVariant(), o.person, {a, b});
        o.taxBlank(s("4"), at(2026, 12, 15), 4, o.nonPayer, QVariant(), {b});
        o.taxBlank(s("5"), at(2027, 1, 1), 1, QVariant(), o.person, {a}); // the next month

        TaxInvoiceXml::Schema schema(schemaFolder());
        QTemporaryDir dir;
        QList<int> steps;
        const TaxInvoiceXml::PeriodResult r = TaxInvoiceXml::writePeriod(
            f.engine, schema, QDate(2026, 12, 1), QDate(2026, 12, 31), dir.path(), [&](int done, int count) {
                steps << done;
                return count == 4;
            });
        QCOMPARE(steps, QList<int>({0, 1, 2, 3, 4}));
        QVERIFY(!r.cancelled);
        QCOMPARE(r.written.size(), 3);
        QCOMPARE(r.refused.size(), 1);
        QVERIFY2(r.refused.first().startsWith(s("Податкова накладна № 2 від 10.12.2026: ")), qPrintable(r.refused.first()));
        QStringList files = QDir(dir.path()).entryList(QDir::Files);
        files.sort();
        QStringList written = r.written;
        written.sort();
        QCOMPARE(files, written);
        const QString summary = TaxInvoiceXml::summary(r, dir.path());
        QVERIFY2(summary.contains(s("Записано файлів: 3")) && summary.contains(s("Не записано: 1"))
                     && summary.contains(r.refused.first()),
                 qPrintable(summary));
        // a long list shows its first ones and counts the rest
        const QString shortSummary = TaxInvoiceXml::summary(r, dir.path(), 0);
        QVERIFY2(!shortSummary.contains(r.refused.first()) && shortSummary.contains(s("... і ще 1.")), qPrintable(shortSummary));

        // the register of the month and the files agree
        DataView *select = f.view("QbSelect");
        TaxRegister::open(*select, QDate(2026, 12, 1), QDate(2026, 12, 31));
        struct Row { QString date, buyer; qint64 taxed = 0, untaxed = 0; };
        QMap<QString, Row> reg;
        for (int i = 0; i < select->rowCount(); ++i) {
            select->moveTo(i);
            Row &row = reg[select->value(s("Number")).toString()];
            row.date = select->value(s("DatePrint")).toDateTime().date().toString(s("ddMMyyyy"));
            const int kind = select->value(s("Cust_TypeUser")).toInt();
            const int firmId = select->value(s("Cust_Firm")).toInt();
            row.buyer = kind > 2 && firmId == o.payer ? s("ТОВ «Колос» & Ко") : TaxInvoiceXml::NonPayerName;
            const qint64 kop = qRound64(select->value(s("Summ")).toDouble() * 100);
            (select->value(s("ID_TypeTax")).toInt() == 0 ? row.taxed : row.untaxed) += kop;
        }
        QCOMPARE(reg.size(), 4);
        int compared = 0;
        for (const QString &file : std::as_const(files)) {
            const QMap<QString, QString> x = fieldsOf(dir.filePath(file));
            const QString number = x.value(s("HNUM"));
            QVERIFY2(reg.contains(number), qPrintable(number));
            const Row &row = reg[number];
            QCOMPARE(x.value(s("HFILL")), row.date);
            QCOMPARE(x.value(s("HNAMEBUY")), row.buyer);
            QCOMPARE(x.value(s("HNAMESEL")), s("ДП «Земельний кадастр» Львівська філія"));
            const auto kop = [&](const char *field) {
                return x.contains(s(field)) ? qRound64(x.value(s(field)).toDouble() * 100) : qint64(0);
            };
            QCOMPARE(kop("R01G7"), row.taxed);
            QCOMPARE(kop("R01G10") + kop("R01G8") + kop("R01G9"), row.untaxed);
            const qint64 vat = (row.taxed * 20 + 50) / 100; // halves do not arise here
            QCOMPARE(kop("R03G11"), vat);
            QCOMPARE(kop("R04G11"), row.taxed + row.untaxed + vat);
            ++compared;
        }
        QCOMPARE(compared, 3);
    }
};

QTEST_GUILESS_MAIN(TestTaxInvoiceXml)
#include "tst_taxinvoicexml.moc"
