// The window of the bank statement import driven through its widgets on
// both backends: a camt.053 file chosen through the file question and its
// credits listed with the invoice proposed for each and how it was found;
// the clerk types an invoice number for the unmatched one and unticks one to
// skip it; "Імпортувати" makes the payment orders of the ticked ones. A
// spreadsheet whose sum column is not recognised gets it chosen above the
// column, and the choice is remembered for the next file of that bank. A
// damaged file is refused with its reason and nothing written.

#include "Answers.h"
#include "ProgramRun.h"

#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/SqlHelpers.h"
#include "documents/BankStatement.h"
#include "documents/BankStatementWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace BankStatement;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The program with an invoice found by its barcode and a paid one.
struct Run : ProgramRun {
    int barcoded = 0, paid = 0;

    bool start(const QString &backend)
    {
        if (!ProgramRun::start(backend))
            return false;
        exec(s("INSERT INTO Firm (Name_Who, ID_Code) VALUES ('ТОВ \"Явір\"', '12345678')"));
        const int firm = value(s("SELECT MAX(ID_Firm) FROM Firm")).toInt();
        barcoded = invoice("101/1/3", "3500317000000001", 288, firm, false);
        paid = invoice("55/1", "3500317000000002", 42, firm, true);
        return true;
    }
    int invoice(const char *num, const char *barcode, double total, int firm, bool isPaid)
    {
        exec(s("INSERT INTO Score (Score_Num, Score_Date, Cust_TypeUser, Cust_Firm, Cust_Name, Sum_Full, Barcode, fPay, "
               "Termin, Number) VALUES (?, ?, 3, ?, 'ТОВ \"Явір\"', ?, ?, ?, 10, 1)"),
             {s(num), QDate(2024, 1, 3).startOfDay(), firm, total, s(barcode), isPaid});
        return value(s("SELECT MAX(ID_Score) FROM Score")).toInt();
    }
    QList<int> counts() { return {count(s("Payment")), count(s("PaymentLnk")), count(s("StatementLine")), count(s("EventEdit"))}; }
};

QByteArray entry(const char *ref, const char *indicator, const char *amount, const char *purpose)
{
    return QStringLiteral("<Ntry><Amt Ccy=\"UAH\">%2</Amt><CdtDbtInd>%3</CdtDbtInd><Sts>BOOK</Sts>"
                          "<BookgDt><Dt>2024-01-15</Dt></BookgDt><AcctSvcrRef>%1</AcctSvcrRef><NtryDtls><TxDtls>"
                          "<RltdPties><Dbtr><Nm>ТОВ Явір</Nm><Id><OrgId><Othr><Id>12345678</Id></Othr></OrgId></Id></Dbtr>"
                          "</RltdPties><RmtInf><Ustrd>%4</Ustrd></RmtInf></TxDtls></NtryDtls></Ntry>")
        .arg(s(ref), s(amount), s(indicator), s(purpose))
        .toUtf8();
}

QByteArray camt(const QByteArray &entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Document xmlns=\"urn:iso:std:iso:20022:tech:xsd:camt.053.001.02\">"
           "<BkToCstmrStmt><Stmt><Id>1</Id>"
        + entries + "</Stmt></BkToCstmrStmt></Document>\n";
}

} // namespace

class TestBankStatementWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QTemporaryDir m_store;
    Answers m_answers;

    QString write(const QString &name, const QByteArray &data)
    {
        const QString path = m_files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write");
        f.write(data);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_files.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_store.filePath(s("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_store.filePath(s("user")));
        Prompter::install(&m_answers);
    }
    void init()
    {
        m_answers = Answers();
        QFile::remove(m_store.filePath(s("machine/Hox2/Hox2.ini")));
        QFile::remove(m_store.filePath(s("user/Hox2/Hox2.ini")));
    }
    void cleanupTestCase() { Prompter::install(nullptr); }

    void confirmChangeSkip_data() { TestDatabase::backendRows(); }
    void confirmChangeSkip()
    {
        QFETCH(QString, backend);
        if (backend == QLatin1String("postgres") && !TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/with-test-postgres)");
        Run run;
        QVERIFY(run.start(backend));
        const QString file = write(s("statement-%1.xml").arg(backend),
                                   camt(entry("A1", "CRDT", "288.00", "оплата рахунку 3500317000000001")
                                        + entry("A2", "CRDT", "42.00", "поповнення")
                                        + entry("A3", "DBIT", "10.00", "комісія банку")
                                        + entry("A4", "CRDT", "5.00", "відсотки")));
        TImportStatement w(*run.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QList<int> before = run.counts();
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Error), QStringList{s("Оберіть файл виписки.")});

        // The file through Enter in the empty file field.
        m_answers.file = file;
        w.fileEdit()->setFocus();
        QTest::keyClick(w.fileEdit(), Qt::Key_Return);
        QCOMPARE(w.fileEdit()->text(), file);
        QTableWidget *grid = w.credits();
        QCOMPARE(grid->rowCount(), 3);
        QVERIFY(!w.sheetGrid()->isVisible());
        QCOMPARE(grid->item(0, TImportStatement::Invoice)->text(), s("101/1/3"));
        QCOMPARE(grid->item(0, TImportStatement::How)->text(), howTitle(How::Barcode));
        QCOMPARE(grid->item(0, TImportStatement::Take)->checkState(), Qt::Checked);
        QCOMPARE(grid->item(1, TImportStatement::How)->text(), howTitle(How::None));
        QCOMPARE(grid->item(1, TImportStatement::Take)->checkState(), Qt::Unchecked);
        QVERIFY(w.summary()->text().contains(s("вихідних платежів пропущено: 1")));

        // The clerk names the invoice of the second line; an unknown number
        // is refused with its reason.
        grid->item(1, TImportStatement::Invoice)->setText(s("999/9"));
        QCOMPARE(m_answers.texts(Prompter::Kind::Error).last(), s("Рахунку з номером \"999/9\" немає."));
        QVERIFY(w.chosenInvoices().at(1).isNull());
        grid->item(1, TImportStatement::Invoice)->setText(s("55/1"));
        QCOMPARE(grid->item(1, TImportStatement::How)->text(), howTitle(How::Chosen) + s(" (рахунок уже оплачено)"));
        QCOMPARE(grid->item(1, TImportStatement::Take)->checkState(), Qt::Checked);
        QCOMPARE(w.chosenInvoices(), (QList<QVariant>{run.barcoded, run.paid, QVariant()}));
        // ... and skips the first.
        grid->item(0, TImportStatement::Take)->setCheckState(Qt::Unchecked);
        QCOMPARE(w.chosenInvoices(), (QList<QVariant>{QVariant(), run.paid, QVariant()}));
        QVERIFY(w.summary()->text().contains(s("До імпорту: 1 на суму 42,00 грн")));

        QTest::mouseClick(w.importButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Information).last(), s("Створено платіжних доручень: 1."));
        QCOMPARE(run.count(s("Payment")), before.at(0) + 1);
        QCOMPARE(run.count(s("StatementLine")), before.at(2) + 1);
        QCOMPARE(run.value(s("SELECT ID_Score FROM PaymentLnk")).toInt(), run.paid);
        QVERIFY(!w.isVisible());

        // Opened again: that line is known, the skipped one is offered.
        TImportStatement again(*run.session);
        QVERIFY(again.openFile(file));
        QCOMPARE(again.credits()->item(0, TImportStatement::How)->text(), howTitle(How::Barcode));
        QCOMPARE(again.credits()->item(1, TImportStatement::How)->text(), howTitle(How::Imported));
        QVERIFY(!(again.credits()->item(1, TImportStatement::Take)->flags() & Qt::ItemIsEnabled));
        QCOMPARE(again.chosenInvoices(), (QList<QVariant>{run.barcoded, QVariant(), QVariant()}));
    }

    void sheetAndDamaged()
    {
        Run run;
        QVERIFY(run.start(s("sqlite")));
        // "Вхідна" names no field: the clerk chooses it above the column.
        const QByteArray csv = s("Дата;Вхідна;Призначення платежу\n15.01.2024;288,00;рах. 3500317000000001\n"
                                 "16.01.2024;;інше\n")
                                   .toUtf8();
        TImportStatement w(*run.session);
        QVERIFY(w.openFile(write(s("bank.csv"), csv)));
        QVERIFY(!w.sheetGrid()->isHidden());
        QCOMPARE(w.credits()->rowCount(), 0);
        QVERIFY(w.summary()->text().contains(s("суми")));
        w.columnBox(1)->setCurrentIndex(int(allColumns().indexOf(Column::Credit)));
        QCOMPARE(w.credits()->rowCount(), 1);
        QCOMPARE(w.credits()->item(0, TImportStatement::Invoice)->text(), s("101/1/3"));
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
        QCOMPARE(run.count(s("Payment")), 1);
        // The same bank's next file opens with that choice.
        TImportStatement next(*run.session);
        QVERIFY(next.openFile(write(s("bank2.csv"), s("Дата;Вхідна;Призначення платежу\n17.01.2024;42;x\n").toUtf8())));
        QCOMPARE(next.columnBox(1)->currentIndex(), int(allColumns().indexOf(Column::Credit)));
        QCOMPARE(next.credits()->rowCount(), 1);

        // A damaged statement: its reason, an empty grid, nothing written.
        const QList<int> before = run.counts();
        TImportStatement bad(*run.session);
        const QByteArray good = camt(entry("B1", "CRDT", "288.00", "x"));
        QVERIFY(!bad.openFile(write(s("bad.xml"), good.left(good.size() - 30))));
        QVERIFY(m_answers.texts(Prompter::Kind::Error).last().contains(s("пошкоджено")));
        QCOMPARE(bad.credits()->rowCount(), 0);
        QTest::mouseClick(bad.importButton(), Qt::LeftButton);
        QCOMPARE(run.counts(), before);
    }
};

QTEST_MAIN(TestBankStatementWindow)
#include "tst_bankstatementwindow.moc"
