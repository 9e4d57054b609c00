// The import of bank statements on both backends: a camt.053 statement and
// a bank's CSV export with incoming and outgoing lines, a purpose naming the
// invoice's barcode, one with only its number, one matched by the payer's
// code and the sum among unpaid invoices, one matched by nothing and a line
// given twice; the confirmed credits made into payment orders linked to
// their invoices (the paid sum capped at the invoice's total, the paid flag,
// the due date), with their audit entries and nothing made twice by a
// second import; damaged files and a cancel writing nothing.

#include "SheetFiles.h"
#include "ViewFixture.h"

#include "app/AuditLog.h"
#include "documents/BankStatement.h"

#include <QDate>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace BankStatement;

namespace {

// The payers and invoices that the statement's lines are matched against. The ids kept here are
// what the tests compare proposals and payments with. It refers to the Fixture, which must outlive
// it.
struct Office {
    explicit Office(Fixture &fixture) : f(fixture), audit(*f.views)
    {
        f.openAll();
        // The table of imported lines comes from the creation script for the backend in use;
        // counts() reads it, so it must exist before any test counts.
        SqlHelpers(f.db.server(), f.engine)
            .ExecSqlFile(ScriptFiles::creationScript(workFolder(), f.db.server().kind(), s("StatementLine")));
        const int admin = firm(s("Адміністрація"), s("00000001"));
        yavir = firm(s("ТОВ \"Явір\""), s("12345678"));
        dub = firm(s("ПП \"Дуб\""), s("23456789"));
        f.exec(s("INSERT INTO People (Family, Taxcode) VALUES ('Петренко Іван Іванович', '1234567890')"));
        petrenko = f.lastKey("People", "ID_People");
        // 305299 is the six digits after "UA74" in the payer's account
        // UA743052990000026007233566001; the import is expected to find the payment's bank by
        // them.
        f.exec(s("INSERT INTO Bank (ID_Bank, Name) VALUES (305299, 'АТ КБ \"ПриватБанк\"')"));
        // Its barcode stands in the purpose of the first line, which pays exactly 288.
        barcoded = invoice("101/1/3", QDate(2024, 1, 3), 3, yavir, 0, 288, "3500317000000001", false);
        // Worth 120 while its line pays 150, so that the capping of the paid sum shows. The payer
        // is a person: kind 1 with a People key, where the firms' invoices have kind 3.
        numbered = invoice("77/2", QDate(2024, 1, 6), 1, 0, petrenko, 120, "3500317000000002", false);
        // Two invoices of "Дуб" of the same sum: the unpaid one is paid.
        oldPaid = invoice("55/1", QDate(2023, 5, 1), 3, dub, 0, 500, "3500317000000003", true);
        // Differs from 55/1 in number, date, barcode and the paid flag, but not in payer or sum,
        // so only the flag can decide between the two when a line is matched by code and sum.
        unpaid = invoice("55/2", QDate(2024, 1, 2), 3, dub, 0, 500, "3500317000000004", false);
        // A number that repeats from an earlier year.
        invoice("77/2", QDate(2019, 2, 2), 3, yavir, 0, 999, "3500317000000005", true);
        Q_UNUSED(admin);
    }
    int firm(const QString &name, const QString &code)
    {
        f.exec(s("INSERT INTO Firm (Name_Who, ID_Code) VALUES (?, ?)"), {name, code});
        return f.lastKey("Firm", "ID_Firm");
    }
    // Pass 0 for the payer that does not apply; it is stored as NULL. The total goes into both sum
    // columns, and the term is fixed at 30, on which the due date checked in matchAndImport rests.
    int invoice(const char *num, const QDate &date, int kind, int firm, int people, double total, const char *barcode,
                bool paid)
    {
        f.exec(s("INSERT INTO Score (Score_Num, Score_Date, Cust_TypeUser, Cust_Firm, Cust_People, Cust_Name, Sum_Full, "
                 "Summ, Barcode, fPay, Termin, Number) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 30, 1)"),
               {s(num), date.startOfDay(), kind, firm ? QVariant(firm) : QVariant(), people ? QVariant(people) : QVariant(),
                s("Замовник ") + s(num), total, total, s(barcode), paid});
        return f.lastKey("Score", "ID_Score");
    }
    // `where` is pasted into the SQL as it stands, so values belong in `params`, one for each
    // question mark.
    int count(const char *table, const QString &where = QString(), const QVariantList &params = {})
    {
        return f.one(s("SELECT count(*) FROM ") + s(table) + (where.isEmpty() ? QString() : s(" WHERE ") + where), params)
            .toInt();
    }
    // A snapshot for showing that nothing was written: two equal lists mean no row added to these
    // tables and no invoice newly flagged as paid. The tests also read entries 0, 1 and 2 by
    // position, so the order must stay.
    QList<int> counts()
    {
        return {count("Payment"), count("PaymentLnk"), count("StatementLine"), count("EventEdit"),
                count("Score", s("fPay = TRUE"))};
    }
    // The clerk's choice if every proposal were accepted. It has one entry for each credit in the
    // same order, because run() takes its choices by position; a null entry leaves that line out.
    QList<QVariant> proposed(const QList<Proposal> &proposals)
    {
        QList<QVariant> out;
        for (const Proposal &p : proposals)
            out << (p.importable() ? p.invoice.id : QVariant());
        return out;
    }

    // Must stay declared before `audit`, which is built from f's views: members are initialised in
    // the order of their declaration.
    Fixture &f;
    AuditLog audit;
    int yavir = 0, dub = 0, petrenko = 0;
    int barcoded = 0, numbered = 0, oldPaid = 0, unpaid = 0;
};

// One statement entry. The reference fills both reference fields and the date both the booking and
// the value date, so an empty date leaves the entry with none at all.
QByteArray entry(const char *ref, const char *indicator, const char *amount, const char *date, const char *payer,
                 const char *code, const char *purpose)
{
    // The single arg() call fills the markers by number, so the amount comes before the indicator,
    // unlike in the parameter list. Nothing is escaped: the texts must not contain "<" or "&".
    return QStringLiteral(
               "<Ntry><NtryRef>%1</NtryRef><Amt Ccy=\"UAH\">%2</Amt><CdtDbtInd>%3</CdtDbtInd><Sts><Cd>BOOK</Cd></Sts>"
               "<BookgDt><Dt>%4</Dt></BookgDt><ValDt><Dt>%4</Dt></ValDt><AcctSvcrRef>%1</AcctSvcrRef>"
               "<NtryDtls><TxDtls><Refs><EndToEndId>NOTPROVIDED</EndToEndId></Refs>"
               "<RltdPties><Dbtr><Pty><Nm>%5</Nm><Id><OrgId><Othr><Id>%6</Id></Othr></OrgId></Id></Pty></Dbtr>"
               "<DbtrAcct><Id><IBAN>UA743052990000026007233566001</IBAN></Id></DbtrAcct></RltdPties>"
               "<RmtInf><Ustrd>%7</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>")
        .arg(s(ref), s(amount), s(indicator), s(date), s(payer), s(code), s(purpose))
        .toUtf8();
}

// Wraps the entries in one statement of one account. That account is the office's own and differs
// from the payers' IBAN in entry(), so reading() would notice if the two were mixed up.
QByteArray camt(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.08\"><BkToCstmrStmt>"
           "<GrpHdr><MsgId>M1</MsgId><CreDtTm>2024-01-31T18:00:00</CreDtTm></GrpHdr>"
           "<Stmt><Id>S1</Id><Acct><Id><IBAN>UA903052992990004149123456789</IBAN></Id></Acct>"
        + entries + "</Stmt></BkToCstmrStmt></Document>\n";
}

// The lines of the month: by barcode, by number (more than the invoice's
// total), by payer and sum, by nothing, a payment out, and the first line
// again.
QByteArray monthCamt()
{
    // Tests address the credits by position, so the order counts: REF-1 to REF-4 are 0 to 3, the
    // outgoing REF-5 takes no place among them, and the second REF-1 is number 4.
    return camt(entry("REF-1", "CRDT", "288.00", "2024-01-10", "ТОВ Явір", "12345678",
                      "Оплата згідно рахунку 3500317000000001, у т.ч. ПДВ 48.00")
                + entry("REF-2", "CRDT", "150.00", "2024-01-11", "Петренко Іван", "1234567890",
                        "оплата за рах. № 77/2 від 06.01.2024")
                + entry("REF-3", "CRDT", "500.00", "2024-01-12", "ПП Дуб", "23456789", "за топографічну зйомку")
                + entry("REF-4", "CRDT", "42.00", "2024-01-12", "Невідомий", "99999999", "поповнення рахунку")
                + entry("REF-5", "DBIT", "1000.00", "2024-01-13", "Податкова", "00000000", "сплата податку")
                + entry("REF-1", "CRDT", "288.00", "2024-01-10", "ТОВ Явір", "12345678",
                        "Оплата згідно рахунку 3500317000000001, у т.ч. ПДВ 48.00"));
}

// Covers what CSV exports do to values: decimal commas, a space between thousands, quoted sums, a
// semicolon inside a quoted purpose, and a closing total row that is no payment. No line is
// repeated here, so there are four credits, not five.
QByteArray monthCsv()
{
    return s("Дата операції;Номер документа;Дебет;Кредит;Контрагент;ЄДРПОУ контрагента;Рахунок контрагента;"
             "Призначення платежу\n"
             "10.01.2024;11;;288,00;ТОВ Явір;12345678;UA743052990000026007233566001;"
             "\"Оплата згідно рахунку 3500317000000001; у т.ч. ПДВ 48,00\"\n"
             "11.01.2024;12;;150,00;Петренко Іван;1234567890;;оплата за рах. № 77/2 від 06.01.2024\n"
             "12.01.2024;13;;\"500,00\";ПП Дуб;23456789;;за топографічну зйомку\n"
             "12.01.2024;14;;42,00;Невідомий;99999999;;поповнення рахунку\n"
             "13.01.2024;15;\"1 000,00\";;Податкова;00000000;;сплата податку\n"
             ";;;;;;;Разом\n")
        .toUtf8();
}

// The same month as a bank's Excel export: dates and sums in cells of
// their own kinds, a signed sum column.
SheetFiles::Rows monthRows()
{
    // Two payer codes are number cells and have to be read as plain digits, 23456789 for instance,
    // to match the codes in the database. "00000000" stays text, as a number would lose its zeros.
    // The outgoing payment is the negative sum.
    return {{s("Дата"), s("Сума"), s("Платник"), s("ЄДРПОУ"), s("Рахунок платника"), s("Призначення платежу")},
            {QDate(2024, 1, 10), 288.0, s("ТОВ Явір"), s("12345678"), s("UA743052990000026007233566001"),
             s("Оплата згідно рахунку 3500317000000001, у т.ч. ПДВ 48.00")},
            {QDate(2024, 1, 11), 150.0, s("Петренко Іван"), 1234567890.0, QVariant(), s("оплата за рах. № 77/2 від 06.01.2024")},
            {QDate(2024, 1, 12), 500.0, s("ПП Дуб"), 23456789.0, QVariant(), s("за топографічну зйомку")},
            {QDate(2024, 1, 12), 42.0, s("Невідомий"), s("99999999"), QVariant(), s("поповнення рахунку")},
            {QDate(2024, 1, 13), -1000.0, s("Податкова"), s("00000000"), QVariant(), s("сплата податку")}};
}

} // namespace

// Follows a statement from file to database. The reading, damage and mapping tests need no
// database; the two import tests build a fresh one for every data row, so no row sees the payments
// of another.
class TestBankStatement : public QObject {
    Q_OBJECT

private:
    // One folder for all the tests; a later row overwrites the statement file of an earlier one.
    QTemporaryDir m_dir;

    // Stops the run with qFatal on failure, since QVERIFY returns no value and cannot be used in a
    // function that has to return one. The file is closed on return, before the caller opens it.
    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = m_dir.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // Reads the month in the wanted format through a real file, so the file readers are covered
    // too. For xlsx the two data arguments are ignored and monthRows() is written instead; any
    // format other than camt and xlsx is treated as CSV.
    Statement statementOf(const QString &format, const QByteArray &camtData, const QByteArray &csvData)
    {
        if (format == QLatin1String("camt"))
            return readCamtFile(write(s("statement.xml"), camtData));
        if (format == QLatin1String("xlsx")) {
            const QString path = m_dir.filePath(s("statement.xlsx"));
            if (!SheetFiles::write(path, format, monthRows()))
                qFatal("cannot write %s", qPrintable(path));
            const SheetReaders::Result r = SheetReaders::readFile(path);
            if (!r.ok())
                qFatal("%s", qPrintable(r.error));
            return readSheet(r.sheet, guessMapping(r.sheet));
        }
        const SheetReaders::Result r = SheetReaders::readFile(write(s("statement.csv"), csvData));
        if (!r.ok())
            qFatal("%s", qPrintable(r.error));
        return readSheet(r.sheet, guessMapping(r.sheet));
    }

private slots:
    void initTestCase()
    {
        // Sends the standard locations to test folders, so that files kept there do not mix with
        // the user's own. It has to come before any test that stores something.
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
    }

    // What the two kinds of file hold, before any matching.
    void reading()
    {
        const Statement c = readCamt(monthCamt());
        QVERIFY2(c.ok(), qPrintable(c.error));
        QCOMPARE(c.account, s("UA903052992990004149123456789"));
        // Six entries less the one going out. The repeated REF-1 still counts here: reading keeps
        // it, and only match() marks it as repeated.
        QCOMPARE(c.credits.size(), 5);
        QCOMPARE(c.debits, 1);
        QCOMPARE(c.credits.at(0).reference, s("REF-1"));
        QCOMPARE(c.credits.at(0).amount, 288.0);
        QCOMPARE(c.credits.at(0).date, QDate(2024, 1, 10));
        QCOMPARE(c.credits.at(0).payerCode, s("12345678"));
        QCOMPARE(c.credits.at(0).payerName, s("ТОВ Явір"));
        QCOMPARE(c.credits.at(0).payerAccount, s("UA743052990000026007233566001"));
        QCOMPARE(c.credits.at(1).purpose, s("оплата за рах. № 77/2 від 06.01.2024"));

        const SheetReaders::Result r = SheetReaders::readCsv(monthCsv());
        QVERIFY(r.ok());
        const Mapping m = guessMapping(r.sheet);
        QCOMPARE(m.columns,
                 (QList<Column>{Column::Date, Column::Number, Column::Debit, Column::Credit, Column::PayerName,
                                Column::PayerCode, Column::PayerAccount, Column::Purpose}));
        const Statement v = readSheet(r.sheet, m);
        QVERIFY2(v.ok(), qPrintable(v.error));
        // The total row has neither date nor sum, and it must be passed over without an error.
        QCOMPARE(v.credits.size(), 4);
        QCOMPARE(v.debits, 1);
        QCOMPARE(v.credits.at(2).amount, 500.0);
        QCOMPARE(v.credits.at(1).number, s("12"));
        // References made from the fields: the same file gives the same ones.
        QVERIFY(v.credits.at(0).reference.startsWith(s("h:")));
        // The sheet is read a second time, so a reference that depended on the run and not on the
        // line would show up here.
        QCOMPARE(readSheet(r.sheet, m).credits.at(3).reference, v.credits.at(3).reference);
        QVERIFY(v.credits.at(0).reference != v.credits.at(1).reference);

        // A signed sum column alone: below zero is a payment out.
        const SheetReaders::Result signedSheet =
            SheetReaders::readCsv(s("Дата;Сума;Призначення\n01.02.2024;-10,00;a\n01.02.2024;25.50;b\n").toUtf8());
        const Statement sv = readSheet(signedSheet.sheet, guessMapping(signedSheet.sheet));
        QVERIFY2(sv.ok(), qPrintable(sv.error));
        // The two rows also write their decimals differently, "-10,00" and "25.50", and both must
        // be understood within one column.
        QCOMPARE(sv.credits.size(), 1);
        QCOMPARE(sv.credits.at(0).amount, 25.5);
        QCOMPARE(sv.debits, 1);
    }

    // Damaged files: an error naming what is wrong, and no credits.
    void damaged_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("xml");
        // A piece of the expected error text, enough to tell that the file was refused for the
        // right reason.
        QTest::addColumn<QString>("says");
        const QByteArray good = monthCamt();
        QTest::newRow("cut short") << good.left(good.size() / 2) << true << s("пошкоджено");
        QTest::newRow("not camt") << QByteArray("<?xml version=\"1.0\"?><Document xmlns=\"urn:x\"><a/></Document>") << true
                                  << s("camt.053");
        // The namespace is a camt.053 one, so the refusal can only come from the DOCTYPE. Entities
        // declared there could swell a small file enormously when expanded.
        QTest::newRow("dtd") << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaa\">]>"
                                           "<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">&a;"
                                           "</Document>")
                             << true << s("DTD");
        QTest::newRow("bad sum") << camt(entry("R", "CRDT", "12,5x", "2024-01-10", "A", "12345678", "x")) << true
                                 << s("сума");
        // The empty date lands in both date fields of the entry, so there is no second date to
        // fall back on.
        QTest::newRow("no date") << camt(entry("R", "CRDT", "12.50", "", "A", "12345678", "x")) << true << s("дати");
        QByteArray deep = "<?xml version=\"1.0\"?><Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">";
        for (int i = 0; i < 100; ++i)
            deep += "<a>";
        // A hundred levels, never closed. The message must speak of the nesting, so the depth has
        // to be noticed before the reader reaches the broken end.
        QTest::newRow("deep") << deep << true << s("вкладеність");
        // Rows are counted from 1 with the header included: the header is row 1, the good line row
        // 2 and "abc" row 3.
        QTest::newRow("csv bad sum") << s("Дата;Кредит\n01.02.2024;10,00\n02.02.2024;abc\n").toUtf8() << false
                                     << s("Рядок 3");
        // The date has the right shape, but February has no 31st day.
        QTest::newRow("csv bad date") << s("Дата;Кредит\n01.02.2024;10,00\n31.02.2024;5\n").toUtf8() << false
                                      << s("Рядок 3");
        QTest::newRow("csv no sum column") << s("Дата;Призначення\n01.02.2024;x\n").toUtf8() << false << s("суми");
    }
    void damaged()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, xml);
        QFETCH(QString, says);
        // The kind is told from the content alone, and a damaged XML file must still be recognised
        // as XML.
        QCOMPARE(isXml(data), xml);
        Statement st;
        if (xml) {
            st = readCamt(data);
        } else {
            const SheetReaders::Result r = SheetReaders::readCsv(data);
            // Bad values do not trouble the CSV reader, for which "abc" is a cell like any other;
            // the error must come from readSheet.
            QVERIFY(r.ok());
            st = readSheet(r.sheet, guessMapping(r.sheet));
        }
        QVERIFY(!st.ok());
        QVERIFY2(st.error.contains(says), qPrintable(st.error));
        // Several of these files hold a good line before the bad one. It must not come through
        // either, or half a statement could be imported.
        QVERIFY(st.credits.isEmpty());
    }

    // A mapping corrected by hand is kept for its header: guess, change, store, then ask again
    // with the same sheet and with a different one.
    void remembered()
    {
        // A header of its own, so that no mapping kept by an earlier run counts.
        const QString header = s("Дата;Кредит;Примітка %1").arg(QDateTime::currentMSecsSinceEpoch());
        const SheetReaders::Result r = SheetReaders::readCsv((header + s("\n01.02.2024;10;x\n")).toUtf8());
        Mapping m = rememberedMapping(r.sheet);
        // The third heading is not recognised, so its column starts without a meaning; setting it
        // by hand below makes a difference from the guess that can be seen.
        QCOMPARE(m.columns, (QList<Column>{Column::Date, Column::Credit, Column::None}));
        m.columns[2] = Column::Purpose;
        rememberMapping(r.sheet, m);
        QCOMPARE(rememberedMapping(r.sheet).columns, m.columns);
        // Another bank's header is not touched.
        const SheetReaders::Result other = SheetReaders::readCsv((header + s(" інше\n01.02.2024;10;x\n")).toUtf8());
        // The header differs only by a word added at its end, so a comparison of the beginning
        // alone would wrongly find the stored mapping.
        QCOMPARE(rememberedMapping(other.sheet).columns.at(2), Column::None);
    }

    void matchAndImport_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("format");
        // Two backends by three formats give six rows, from "sqlite camt" to "postgres xlsx".
        for (const char *b : {"sqlite", "postgres"})
            for (const char *format : {"camt", "csv", "xlsx"})
                QTest::newRow(qPrintable(s("%1 %2").arg(s(b), s(format)))) << s(b) << s(format);
    }
    void matchAndImport()
    {
        QFETCH(QString, backend);
        QFETCH(QString, format);
        // Declared before the Fixture and the Office, so it is destroyed after them and the
        // database goes last.
        TestDatabase t(backend);
        // Must come before the Fixture, which would otherwise work on a database that was never
        // created.
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        Office o(f);
        const Statement st = statementOf(format, monthCamt(), monthCsv());
        QVERIFY2(st.ok(), qPrintable(st.error));
        const bool camtFile = format == QLatin1String("camt");
        QCOMPARE(st.credits.size(), camtFile ? 5 : 4);

        int steps = 0;
        // The callback keeps the last count reported, which has to reach the number of credits,
        // and answers true only if the total it is given is right.
        const QList<Proposal> p = match(*f.views, st, [&](int done, int total) {
            steps = done;
            return total == st.credits.size();
        });
        QCOMPARE(p.size(), st.credits.size());
        QCOMPARE(steps, int(st.credits.size()));
        // The expected ways of matching, in the order of the credits: barcode, number, payer with
        // sum, nothing and, in camt only, the repeated line.
        QCOMPARE(p.at(0).how, How::Barcode);
        QCOMPARE(p.at(0).invoice.id.toInt(), o.barcoded);
        QCOMPARE(p.at(1).how, How::Number);
        QCOMPARE(p.at(1).invoice.id.toInt(), o.numbered); // the unpaid one of that number
        QCOMPARE(p.at(2).how, How::Payer);
        QCOMPARE(p.at(2).invoice.id.toInt(), o.unpaid);
        QCOMPARE(p.at(3).how, How::None);
        QVERIFY(p.at(3).invoice.id.isNull());
        if (camtFile)
            QCOMPARE(p.at(4).how, How::Repeated);

        // Taken after the Office has filled the database, so the checks below compare growth and
        // not absolute numbers.
        const QList<int> before = o.counts();
        // The clerk skips the payer match: two payments are made.
        QList<QVariant> chosen = o.proposed(p);
        chosen[2] = QVariant();
        const Outcome out = run(*f.views, &o.audit, st, chosen);
        QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
        QCOMPARE(out.made, 2);
        QCOMPARE(o.count("Payment"), before.at(0) + 2);
        QCOMPARE(o.count("PaymentLnk"), before.at(1) + 2);
        QCOMPARE(o.count("StatementLine"), before.at(2) + 2);
        // The payment's created entry and the invoice's changed one, each.
        QCOMPARE(o.count("EventEdit", s("TableName = 'payment' AND ID_TypeEvent = 1")), 2);
        QCOMPARE(o.count("EventEdit", s("TableName = 'score' AND ID_TypeEvent = 2")), 2);

        const QString score = s("SELECT %1 FROM Score WHERE ID_Score = ?");
        // Paid in full; the second paid more than its total: capped.
        QCOMPARE(f.one(score.arg(s("Payment_Sum")), {o.barcoded}).toDouble(), 288.0);
        // The line brought 150 for an invoice of 120: the invoice records 120 as paid, while its
        // payment order, checked below, keeps the bank's 150.
        QCOMPARE(f.one(score.arg(s("Payment_Sum")), {o.numbered}).toDouble(), 120.0);
        for (int id : {o.barcoded, o.numbered})
            QCOMPARE(o.count("Score", s("ID_Score = ? AND fPay = TRUE"), {id}), 1);
        // The term of 30 days runs from the payment and not from the invoice: 11 January plus 30
        // days is 10 February.
        QCOMPARE(f.one(score.arg(s("Termin_Date")), {o.numbered}).toDate(), QDate(2024, 2, 10));
        QCOMPARE(f.one(score.arg(s("Payment_Date")), {o.numbered}).toDate(), QDate(2024, 1, 11));
        QCOMPARE(o.count("Score", s("ID_Score = ? AND fPay = TRUE"), {o.unpaid}), 0);
        // The payment order: the payer of the invoice, the sum of the bank.
        const QString pay = s("SELECT %1 FROM Payment WHERE ID_Payment = ?");
        // out.payments lists only the payments made, in the order of the lines: 0 is the
        // barcode's, 1 the number's.
        QCOMPARE(f.one(pay.arg(s("Summ")), {out.payments.at(1)}).toDouble(), 150.0);
        QCOMPARE(f.one(pay.arg(s("ID_People")), {out.payments.at(1)}).toInt(), o.petrenko);
        QCOMPARE(f.one(pay.arg(s("ID_TypeUser")), {out.payments.at(1)}).toInt(), 1);
        QCOMPARE(f.one(pay.arg(s("ID_Firm")), {out.payments.at(0)}).toInt(), o.yavir);
        QCOMPARE(f.one(pay.arg(s("PaymentDate")), {out.payments.at(0)}).toDate(), QDate(2024, 1, 10));
        // Checked on the first payment because its line is the one that carries the payer's
        // account in all three formats.
        QCOMPARE(f.one(pay.arg(s("ID_BankScore")), {out.payments.at(0)}).toString(), s("UA743052990000026007233566001"));
        QCOMPARE(f.one(pay.arg(s("ID_Bank")), {out.payments.at(0)}).toInt(), 305299);
        QVERIFY(f.one(pay.arg(s("Note")), {out.payments.at(1)}).toString().contains(s("77/2")));
        QCOMPARE(f.one(s("SELECT ID_Score FROM PaymentLnk WHERE ID_Payment = ?"), {out.payments.at(0)}).toInt(),
                 o.barcoded);

        // The same file again: the lines made before are known; the skipped
        // one is proposed again and made now; nothing is made twice.
        const QList<Proposal> again = match(*f.views, st);
        QCOMPARE(again.at(0).how, How::Imported);
        QCOMPARE(again.at(1).how, How::Imported);
        // This line was left out the first time, so nothing was recorded for it and its invoice is
        // still unpaid; it must be offered just as before.
        QCOMPARE(again.at(2).how, How::Payer);
        QCOMPARE(again.at(3).how, How::None);
        const Outcome second = run(*f.views, &o.audit, st, o.proposed(again));
        QVERIFY2(second.error.isEmpty(), qPrintable(second.error));
        QCOMPARE(second.made, 1);
        QCOMPARE(o.count("Payment"), before.at(0) + 3);
        QCOMPARE(o.count("Score", s("ID_Score = ? AND fPay = TRUE"), {o.unpaid}), 1);
        // A third time: nothing left to make.
        const Outcome third = run(*f.views, &o.audit, st, o.proposed(match(*f.views, st)));
        // With no line chosen, run() reports an error and not a success with zero payments.
        QVERIFY(!third.error.isEmpty());
        QCOMPARE(o.count("Payment"), before.at(0) + 3);
        QCOMPARE(o.count("StatementLine"), before.at(2) + 3);
        // Chosen by hand for a line known already: refused, nothing written.
        QList<QVariant> forced(st.credits.size());
        forced[3] = o.oldPaid;
        forced[0] = o.barcoded;
        const QList<int> now = o.counts();
        const Outcome refused = run(*f.views, &o.audit, st, forced);
        QVERIFY(refused.error.contains(s("вже імпортовано")));
        QCOMPARE(o.counts(), now);
    }

    void cancelAndFailure_data()
    {
        TestDatabase::backendRows();
    }
    // A cancel after the first payment, and a refusal of the server at the
    // second, leave nothing written.
    void cancelAndFailure()
    {
        QFETCH(QString, backend);
        TestDatabase t(backend);
        if (t.skipped())
            QSKIP("no PostgreSQL cluster");
        Fixture f(t);
        Office o(f);
        // One format is enough here, since what is tested lies after the reading.
        const Statement st = readCamt(monthCamt());
        const QList<QVariant> chosen = o.proposed(match(*f.views, st));
        const QList<int> before = o.counts();
        // Answers true at the first step and false at the second, so the import stops when work
        // has already been done and has to be undone.
        const Outcome cancelled = run(*f.views, &o.audit, st, chosen, [](int done, int) { return done < 2; });
        QVERIFY(cancelled.cancelled);
        QCOMPARE(o.counts(), before);
        // From here on the server refuses any statement line above 400. The sums come as 288, 150
        // and 500, so two payments go through before the third fails, and the error must name row
        // 3.
        refuse(f, "INSERT", "StatementLine", "NEW.Summ > 400");
        const Outcome failed = run(*f.views, &o.audit, st, chosen);
        QVERIFY(!failed.error.isEmpty());
        QVERIFY2(failed.error.contains(s("Рядок 3")), qPrintable(failed.error));
        // The two payments that had gone through must be gone as well, along with their links,
        // audit entries and paid flags.
        QCOMPARE(o.counts(), before);
        // The views go on: an import without that line works.
        QList<QVariant> firstTwo = chosen;
        // The refusal is still in force, so the 500 line is left out. That both others can be made
        // also shows that neither failed attempt left them recorded as imported.
        firstTwo[2] = QVariant();
        const Outcome out = run(*f.views, &o.audit, st, firstTwo);
        QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
        QCOMPARE(out.made, 2);
    }
};

QTEST_MAIN(TestBankStatement)
#include "tst_bankstatement.moc"
