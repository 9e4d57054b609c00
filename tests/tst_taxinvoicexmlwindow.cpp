// The commands that write tax invoices as XML files, run from the main
// window over a fresh embedded database: the current tax invoice through the
// print menu and the list's pop-up menu, a refused one with its message, a
// cancelled folder choice, and a month through the month dialog with its
// summary.

#include "ReferenceRun.h"

#include "base/Folders.h"
#include "documents/SeekScore.h"
#include "documents/TaxInvoiceXml.h"
#include "main/FMain.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>

namespace {

// Decodes the literal as UTF-8 explicitly, so the Cyrillic captions and messages compare equal to
// the texts of the menus and prompts.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Midnight of a day in 2026, in the text form the date columns are filled with: iso(3, 1) gives
// "2026-03-01T00:00:00.000".
QString iso(int month, int day)
{
    return QDate(2026, month, day).toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
}

// Needs a started run, since it inserts through its database and refreshes one of its views. It
// leaves two tax invoices of March 2026: number 7, which can be written, and number 8, which is
// refused.
void fill(Run &run)
{
    run.exec(s("INSERT INTO Firm (ID_Firm, Name_Who, Name_Small, ID_Number, ID_Taxpdv, PDV, Tax_Office) "
               "VALUES (1, 'ДП «Центр ДЗК»', 'ЦДЗК', 14360570, '143605726543', 1, '2650')"));
    // This firm has PDV set but no ID_Taxpdv. That gap is what makes invoice 8 fail, so filling it
    // in would break the refusal tests.
    run.exec(s("INSERT INTO Firm (ID_Firm, Name_Who, Name_Small, ID_Number, PDV) VALUES (2, 'ТОВ «Явір»', 'Явір', 38111225, 1)"));
    run.exec(s("INSERT INTO People (ID_People, Family, Taxcode) VALUES (1, 'Коваленко Ірина Петрівна', '3012456780')"));
    run.exec(s("INSERT INTO People (ID_People, Family, Taxcode) VALUES (2, 'Бондар Іван', '2745319028')"));
    run.exec(s("INSERT INTO Price (ID_PriceList, ID_Price, Name, Unit, Unit_Code, Code_Dkpp, Cena) "
               "VALUES (1, 1, 'Консультація', 'год', '0175', '71.12.16', 100)"));
    run.exec(s("INSERT INTO Score (ID_Score, Score_Num, Score_Date) VALUES (1, '101/1', ?)"), {iso(3, 1)});
    run.exec(s("INSERT INTO ScoreLnk (ID_Score, ID_PriceList, ID_Price, ID_TypeTax, Kol, Cena, Summ, Price_Name, Price_Unit) "
               "VALUES (1, 1, 1, 0, 1, 100, 100, 'Консультація', 'год')"));
    run.exec(s("INSERT INTO Payment (ID_Payment, Number) VALUES (1, '11')"));
    run.exec(s("INSERT INTO PaymentLnk (ID_Payment, ID_Score) VALUES (1, 1)"));
    // a person's, and a payer's without its VAT number
    run.exec(s("INSERT INTO TaxBlank (ID_TaxBlank, Number, Reg_Firm, Reg_People, Cust_TypeUser, Cust_People, Cust_Name, DatePrint) "
               "VALUES (1, '7', 1, 1, 1, 2, 'Бондар Іван', ?)"),
             {iso(3, 20)});
    run.exec(s("INSERT INTO TaxBlank (ID_TaxBlank, Number, Reg_Firm, Reg_People, Cust_TypeUser, Cust_Firm, Cust_Name, DatePrint) "
               "VALUES (2, '8', 1, 1, 3, 2, 'ТОВ «Явір»', ?)"),
             {iso(3, 21)});
    // Both invoices hang on the same payment and so on the same score and line. They differ in
    // their buyer, not in their goods.
    run.exec(s("INSERT INTO TaxBlankLnk (ID_TaxBlank, ID_Payment) VALUES (1, 1), (2, 1)"));
    // The rows came in by plain SQL, so the view is read again before current() looks for them.
    run.view("QbTaxBlank")->refresh();
}

} // namespace

// Each test starts the program anew, puts the view on an invoice, triggers a menu action and then
// looks at two results: the files in m_out and the prompts recorded in m_answers.
class TaxInvoiceXmlWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    // Lives as long as the test object, so files of one test would be seen by the next if init()
    // did not remove them.
    QTemporaryDir m_out;
    Answers m_answers;
    // Declared before m_main because the window is built on this run's session; members are
    // destroyed in reverse order, so the window goes first here too.
    std::unique_ptr<Run> m_run;
    std::unique_ptr<TMain> m_main;

    // Hidden files are listed as well, so a leftover dot file would also upset the counts.
    QStringList files() const { return QDir(m_out.path()).entryList(QDir::Files | QDir::Hidden); }
    bool current(int key) { return m_run->view("QbTaxBlank")->locate(s("ID_TaxBlank"), key); }

private slots:
    void init()
    {
        useTestStore(m_store, m_answers);
        // The answers object is shared by all tests, so its records are emptied and its folder is
        // set again; cancelledFolder() leaves the folder empty.
        m_answers.seen.clear();
        m_answers.folderTitles.clear();
        m_answers.folder = m_out.path();
        m_run = std::make_unique<Run>();
        QVERIFY(m_run->start());
        // the installation's schemas beside its scripts
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Schemas"),
                    QDir(m_run->settings->workFolder()).filePath(s("Schemas")));
        fill(*m_run);
        m_main = std::make_unique<TMain>(*m_run->session);
        for (const QString &f : files())
            QFile::remove(QDir(m_out.path()).filePath(f));
    }
    void cleanup()
    {
        // The window refers to the session inside the run and must go before it. The prompter is
        // taken out last, while m_answers still exists.
        m_main.reset();
        m_run.reset();
        Prompter::install(nullptr);
    }

    void currentFromThePrintMenu()
    {
        QVERIFY(current(1));
        QAction *command = m_main->findAction(s("Податкова накладна у файл XML"));
        QVERIFY(command);
        command->trigger();
        // Comparing the whole list checks the title and also that the folder was asked for exactly
        // once.
        QCOMPARE(m_answers.folderTitles, QStringList{s("Папка для файлів податкових накладних (XML)")});
        QCOMPARE(files().size(), 1);
        const QStringList info = m_answers.texts(Messages::Kind::Information);
        QCOMPARE(info.size(), 1);
        QVERIFY2(info.first().contains(files().first()), qPrintable(info.first()));
        // Only the end of the name is fixed here. Its last digits, 2650, are the Tax_Office that
        // fill() gives to firm 1.
        QVERIFY(files().first().endsWith(s("J1201016100000000710320262650.xml")));
    }

    void refusedFromThePopUpMenu()
    {
        QVERIFY(current(2));
        QAction *command = nullptr;
        // The action is searched in the pop-up menu itself, so the same command in the main menu
        // cannot satisfy this test. Without a match the pointer stays null and the next check
        // fails.
        for (QAction *a : m_main->contextMenu(TMain::TaxBlanks)->actions())
            if (a->text() == s("Файл XML для реєстру податкових накладних"))
                command = a;
        QVERIFY(command);
        command->trigger();
        QVERIFY(files().isEmpty());
        const QStringList errors = m_answers.texts(Messages::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(s("Податкова накладна № 8 від 21.03.2026: не заповнено «Код плательщика НДС» покупця «ТОВ «Явір»»")),
                 qPrintable(errors.first()));
    }

    // An installed program: the schemas come with the installation's files.
    void schemasOfTheInstallation()
    {
        const QString work = m_run->settings->workFolder();
        // Removes the link made by init(), not the directory it points to. The schemas can then be
        // found only through the first folder given to setFolders().
        QFile::remove(QDir(work).filePath(s("Schemas")));
        Folders::setFolders(QStringLiteral(HOX2_SOURCE_DIR), work);
        QVERIFY(current(1));
        m_main->findAction(s("Податкова накладна у файл XML"))->trigger();
        // The folders are static state. They are set again before the checks, because a failing
        // check returns from the slot and would leave the source folder in force for later tests.
        Folders::setFolders(QDir::currentPath(), QDir::currentPath());
        QCOMPARE(files().size(), 1);
        QVERIFY(m_answers.texts(Messages::Kind::Error).isEmpty());
    }

    void cancelledFolder()
    {
        QVERIFY(current(1));
        // An empty folder is how the answers express a cancelled choice. The command must then end
        // without a file and without any message.
        m_answers.folder.clear();
        m_main->findAction(s("Податкова накладна у файл XML"))->trigger();
        QVERIFY(files().isEmpty());
        QVERIFY(m_answers.seen.isEmpty());
    }

    void month()
    {
        QVERIFY(current(1));
        // The dialog is fetched beforehand so that the step below can read its dates and press its
        // buttons; the command is expected to use this same instance.
        TSelectDate &dates = TSelectDate::instance(m_main.get());
        {
            Driver d;
            d.on(s("TSelectDate"), [&](QWidget *) {
                // The expected period is the whole month of the current invoice: DatePrint of 20
                // March gives 1 to 31 March.
                QCOMPARE(dates.fromDate(), QDate(2026, 3, 1));
                QCOMPARE(dates.toDate(), QDate(2026, 3, 31));
                QTest::mouseClick(dates.calculateButton(), Qt::LeftButton);
            });
            m_main->findAction(s("Податкових накладних за місяць у файли XML"))->trigger();
            QVERIFY(d.finished());
        }
        QCOMPARE(files().size(), 1);
        const QStringList warnings = m_answers.texts(Messages::Kind::Warning);
        // One file written and one invoice refused are reported together in a single warning, not
        // as an information and an error.
        QCOMPARE(warnings.size(), 1);
        for (const char *part : {"Податкові накладні за 01.03.2026 – 31.03.2026.", "Записано файлів: 1", "Не записано: 1.",
                                 "Податкова накладна № 8 від 21.03.2026"})
            QVERIFY2(warnings.first().contains(s(part)), qPrintable(warnings.first()));

        // cancelled in the month dialog: nothing asked, nothing written
        m_answers.folderTitles.clear();
        {
            Driver d;
            d.on(s("TSelectDate"), [&](QWidget *) { QTest::mouseClick(dates.cancelButton(), Qt::LeftButton); });
            m_main->findAction(s("Податкових накладних за місяць у файли XML"))->trigger();
            QVERIFY(d.finished());
        }
        QVERIFY(m_answers.folderTitles.isEmpty());
    }
};

QTEST_MAIN(TaxInvoiceXmlWindowTest)
#include "tst_taxinvoicexmlwindow.moc"
