// The window of the invoice import driven through its widgets on both
// backends: the file chosen through the file question, the first rows under
// a field box for each column and a column's field changed by hand, the
// problems of the rows listed and saved where the person chooses (or a
// clear message when that place cannot be written), nothing imported while
// problems remain, "only the good invoices" imported with the progress bar
// moving, a cancel in the middle leaving nothing, "Відмінити" closing.

#include "Answers.h"
#include "SheetFiles.h"
#include "ProgramRun.h"

#include "base/Deployment.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/SqlHelpers.h"
#include "documents/InvoiceImport.h"
#include "documents/InvoiceImportWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace InvoiceImport;
using SheetFiles::Rows;

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// A run of the program over a fresh database of the backend, with an
// office's administration, registrar, customer firm, price list and one
// invoice (the import takes the administration and subdivision from it).
struct Run : ProgramRun {
    int registrar = 0;

    bool start(const QString &backend)
    {
        if (!ProgramRun::start(backend))
            return false;

        const int admin = firm(s("Адміністрація"), s("00000001"));
        registrar = firm(s("Центр реєстрації"), s("00000002"));
        const int customer = firm(s("ТОВ \"Явір\""), s("12345678"));
        if (count(s("ScoreStamp WHERE ID_ScoreStamp = 3")) == 0)
            exec(s("INSERT INTO ScoreStamp (ID_ScoreStamp, Name) VALUES (3, 'Відділ')"));
        exec(s("INSERT INTO Score (Score_Num, Score_Date, Admin_Firm, Reg_Firm, ID_ScoreStamp, Cust_TypeUser, "
               "Cust_Firm, Cust_Name, Number, Barcode) VALUES ('101/1/3', ?, ?, ?, 3, 3, ?, 'ТОВ', 1, "
               "'3500317000000001')"),
             {QDate(2006, 3, 5).startOfDay(), admin, admin, customer});
        exec(s("INSERT INTO PriceList (Name) VALUES ('Збірник')"));
        const int list = value(s("SELECT MAX(ID_PriceList) FROM PriceList")).toInt();
        exec(s("INSERT INTO Price (ID_Price, ID_PriceList, Name, Unit, Cena, ID_TypeTax, ID_TypePay) "
               "VALUES (5, ?, 'Зйомка', 'шт', 100, 0, 3), (7, ?, 'Виїзд', 'шт', 12.5, 0, 3)"),
             {list, list});
        return true;
    }
    int firm(const QString &name, const QString &code)
    {
        exec(s("INSERT INTO Firm (Name_Who, ID_Code, Address, Name_Small) VALUES (?, ?, ?, ?)"),
             {name, code, name + s(", адреса"), name.left(10)});
        return value(s("SELECT MAX(ID_Firm) FROM Firm")).toInt();
    }
    // Everything an import may write.
    QList<int> counts()
    {
        return {count(s("Score")), count(s("ScoreLnk")), count(s("ScoreObj")), count(s("People")),
                count(s("Firm")), count(s("EventEdit"))};
    }
};

QVariantList header(const QStringList &texts)
{
    QVariantList out;
    for (const QString &t : texts)
        out << t;
    return out;
}

// Eight invoices of one service each; the sixth column's header names no
// field, so the person chooses "code of the service" for it.
Rows invoiceRows(int count)
{
    Rows rows = {header({s("Номер рахунку"), s("Дата рахунку"), s("Номер угоди"), s("Замовник"), s("Код ЄДРПОУ"),
                         s("Вид робіт"), s("Кількість")})};
    for (int i = 1; i <= count; ++i)
        rows.append({s("55/%1").arg(i), QDate(2024, 2, i), QVariant(), s("ТОВ \"Явір\""), s("12345678"), 5.0, 1.0});
    return rows;
}

int fieldIndex(Field field)
{
    return int(allFields().indexOf(field));
}

} // namespace

class TestInvoiceImportWindow : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;
    QTemporaryDir m_store;
    Answers m_answers;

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
        // Each case starts with the settings of a new workstation.
        QFile::remove(m_store.filePath(s("machine/Hox2/Hox2.ini")));
        QFile::remove(m_store.filePath(s("user/Hox2/Hox2.ini")));
    }
    void cleanupTestCase() { Prompter::install(nullptr); }

    void chooseMapCheckAndImport_data() { TestDatabase::backendRows(); }
    // The main path with problems in the file.
    void chooseMapCheckAndImport()
    {
        QFETCH(QString, backend);
        if (backend == QLatin1String("postgres") && !TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/with-test-postgres)");
        Run run;
        QVERIFY(run.start(backend));
        Rows rows = invoiceRows(8);
        rows[3][1] = s("30.02.2024"); // row 4 of the sheet
        rows[6][4] = s("123");        // row 7
        const QString file = m_files.filePath(s("invoices-%1.csv").arg(backend));
        QVERIFY(SheetFiles::write(file, s("csv"), rows));

        TImportScore w(*run.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The registrar of the last invoice is offered, with its name.
        QCOMPARE(w.registrarName()->text(), s("Адміністрація"));
        w.registrarEdit()->setText(QString::number(run.registrar));
        QCOMPARE(w.registrarName()->text(), s("Центр реєстрації"));

        // "Імпортувати" before a file: nothing happens but the message.
        const QList<int> before = run.counts();
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Error), QStringList{s("Оберіть файл для імпорту.")});

        // The file question cancelled, then answered.
        QTest::mouseClick(w.browseButton(), Qt::LeftButton);
        QVERIFY(w.fileEdit()->text().isEmpty());
        m_answers.file = file;
        QTest::mouseClick(w.browseButton(), Qt::LeftButton);
        QCOMPARE(w.fileEdit()->text(), file);
        QCOMPARE(m_answers.asked.value(1), s("Таблиці (*.xlsx *.xls *.ods *.csv);;Усі файли (*)"));

        // The grid: a row of field boxes over the first rows of the sheet.
        QCOMPARE(w.grid()->columnCount(), 7);
        QCOMPARE(w.grid()->rowCount(), 1 + 9);
        QCOMPARE(w.grid()->item(2, 0)->text(), s("55/1"));
        QCOMPARE(w.fieldBox(0)->currentIndex(), fieldIndex(Field::ScoreNum));
        QCOMPARE(w.fieldBox(5)->currentIndex(), fieldIndex(Field::None));
        // Without a service code every invoice lacks services.
        QCOMPARE(w.plan().invoices.size(), 8);
        QCOMPARE(w.plan().badCount(), 8);
        w.fieldBox(5)->setCurrentIndex(fieldIndex(Field::PriceCode));
        QCOMPARE(w.plan().badCount(), 2);

        // The problems listed, by row and column.
        QStringList shown;
        for (int i = 0; i < w.problemList()->count(); ++i)
            shown << w.problemList()->item(i)->text();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.at(0).startsWith(s("Рядок 4, стовпець B: ")), qPrintable(shown.at(0)));
        QVERIFY2(shown.at(1).startsWith(s("Рядок 7, стовпець E: ")), qPrintable(shown.at(1)));
        QCOMPARE(w.summary()->text(), s("Рахунків у файлі: 8, з них з помилками: 2"));
        // The header row is greyed, the faulty cells tinted; a problem chosen
        // in the list shows its cell.
        QVERIFY(w.grid()->item(1, 0)->foreground() != w.grid()->item(2, 0)->foreground());
        QVERIFY(w.grid()->item(4, 1)->background() != QBrush());
        QCOMPARE(w.grid()->item(4, 0)->background(), QBrush());
        emit w.problemList()->itemActivated(w.problemList()->item(1));
        QCOMPARE(w.grid()->currentRow(), 7);
        QCOMPARE(w.grid()->currentColumn(), 4);

        // Saved where the person chooses: cancelled, refused, written.
        QVERIFY(w.saveProblemsButton()->isEnabled());
        m_answers = Answers();
        QTest::mouseClick(w.saveProblemsButton(), Qt::LeftButton);
        QCOMPARE(m_answers.asked.value(0), s("Зберегти перелік помилок"));
        QCOMPARE(m_answers.asked.value(2), s("txt"));
        QVERIFY(m_answers.seen.isEmpty());
        QVERIFY(w.problemsFile().isEmpty());
        m_answers.file = m_files.filePath(s("no such folder/problems.txt"));
        QTest::mouseClick(w.saveProblemsButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Error).size(), 1);
        QVERIFY(m_answers.texts(Prompter::Kind::Error).at(0).startsWith(
            s("Не вдалося записати перелік помилок у файл ") + QDir::toNativeSeparators(m_answers.file)));
        QVERIFY(w.problemsFile().isEmpty());
        const QString saved = m_files.filePath(s("помилки %1.txt").arg(backend));
        m_answers.file = saved;
        QTest::mouseClick(w.saveProblemsButton(), Qt::LeftButton);
        QCOMPARE(w.problemsFile(), saved);
        QCOMPARE(m_answers.texts(Prompter::Kind::Information),
                 QStringList{s("Перелік помилок збережено у файлі %1.").arg(QDir::toNativeSeparators(saved))});
        QFile written(saved);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().count("\r\n"), 2);

        // Nothing is written while problems remain.
        m_answers = Answers();
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Error).size(), 1);
        QVERIFY(m_answers.texts(Prompter::Kind::Error).at(0).startsWith(s("У файлі є помилки: 2 (у 2 рахунках).")));
        QCOMPARE(run.counts(), before);

        // Only the good invoices, asked first, with the progress bar moving.
        QList<int> progress;
        connect(w.progress(), &QProgressBar::valueChanged, this, [&](int v) { progress << v; });
        QTest::mouseClick(w.onlyGood(), Qt::LeftButton);
        QVERIFY(w.onlyGood()->isChecked());
        m_answers = Answers();
        m_answers.confirm = false;
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation),
                 QStringList{s("Імпортувати рахунків: 6 під реєстратором Центр реєстрації?")});
        QCOMPARE(run.counts(), before);
        QVERIFY(w.isVisible());
        m_answers.confirm = true;
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Information), QStringList{s("Імпортовано рахунків: 6.")});
        QCOMPARE(progress, (QList<int>{1, 2, 3, 4, 5, 6})); // and stays full when done
        QCOMPARE(w.progress()->maximum(), 6);
        QCOMPARE(w.progress()->value(), 6);
        QCOMPARE(run.count(s("Score WHERE Score_Num LIKE '55/%'")), 6);
        QCOMPARE(run.count(s("Score WHERE Score_Num IN ('55/3', '55/6')")), 0);
        QCOMPARE(run.value(s("SELECT Reg_Firm FROM Score WHERE Score_Num = '55/1'")).toInt(), run.registrar);
        QCOMPARE(run.count(s("EventEdit")), before.at(5) + 6);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Accepted));

        // The column's field chosen by hand is kept for the next file of that header.
        TImportScore again(*run.session);
        QVERIFY(again.openFile(file));
        QCOMPARE(again.fieldBox(5)->currentIndex(), fieldIndex(Field::PriceCode));
        // ... and the invoices made are now duplicates.
        QCOMPARE(again.plan().badCount(), 8);
    }

    // A path typed into the file field opens when the field is left, as it
    // does on Enter; a wrong one is told once, not on every leaving.
    void typedPathOpensOnLeaving()
    {
        Run run;
        QVERIFY(run.start(s("sqlite")));
        const QString file = m_files.filePath(s("typed.csv"));
        QVERIFY(SheetFiles::write(file, s("csv"), invoiceRows(3)));
        TImportScore w(*run.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        const QString missing = m_files.filePath(s("none.csv"));
        w.fileEdit()->setFocus();
        QTest::keyClicks(w.fileEdit(), missing);
        QTest::keyClick(w.fileEdit(), Qt::Key_Tab);
        QCOMPARE(m_answers.texts(Prompter::Kind::Error).size(), 1);
        w.fileEdit()->setFocus();
        QTest::keyClick(w.fileEdit(), Qt::Key_Tab);
        QCOMPARE(m_answers.texts(Prompter::Kind::Error).size(), 1);
        w.fileEdit()->setFocus();
        w.fileEdit()->selectAll();
        QTest::keyClicks(w.fileEdit(), file);
        QTest::keyClick(w.fileEdit(), Qt::Key_Tab);
        QCOMPARE(w.grid()->rowCount(), 1 + 4);
        QCOMPARE(w.fileEdit()->text(), file);
        QVERIFY(m_answers.asked.isEmpty()); // no file question
    }

    void cancelAndClose_data() { TestDatabase::backendRows(); }
    // "Відмінити" pressed while the import runs rolls everything back and
    // leaves the window open; pressed then, it closes the window.
    void cancelAndClose()
    {
        QFETCH(QString, backend);
        if (backend == QLatin1String("postgres") && !TestDatabase::postgresAvailable())
            QSKIP("no PostgreSQL test cluster (run through scripts/with-test-postgres)");
        Run run;
        QVERIFY(run.start(backend));
        Rows rows = invoiceRows(5);
        rows[0][5] = s("Код послуги");
        const QString file = m_files.filePath(s("cancel-%1.xlsx").arg(backend));
        QVERIFY(SheetFiles::write(file, s("xlsx"), rows));

        TImportScore w(*run.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.registrarEdit()->setText(QString::number(run.registrar));
        // A path typed into the file field opens with Enter (not the import).
        QApplication::setActiveWindow(&w);
        w.fileEdit()->setFocus();
        w.fileEdit()->setText(file);
        QTest::keyClick(w.fileEdit(), Qt::Key_Return);
        QVERIFY(m_answers.seen.isEmpty());
        QCOMPARE(w.grid()->rowCount(), 1 + 6);
        QCOMPARE(w.plan().badCount(), 0);
        QCOMPARE(w.problemList()->count(), 0);
        QVERIFY(!w.saveProblemsButton()->isEnabled());

        const QList<int> before = run.counts();
        connect(w.progress(), &QProgressBar::valueChanged, this, [&](int v) {
            if (v == 3)
                QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        });
        QTest::mouseClick(w.importButton(), Qt::LeftButton);
        QCOMPARE(m_answers.texts(Prompter::Kind::Information), QStringList{s("Імпорт відмінено; нічого не записано.")});
        QCOMPARE(run.counts(), before);
        QVERIFY(w.isVisible());
        QVERIFY(w.importButton()->isEnabled());
        QCOMPARE(w.progress()->value(), 0);

        QTest::mouseClick(w.cancelButton(), Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QCOMPARE(run.counts(), before);
    }
};

QTEST_MAIN(TestInvoiceImportWindow)
#include "tst_invoiceimportwindow.moc"
