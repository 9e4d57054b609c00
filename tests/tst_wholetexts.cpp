// Texts shown whole, on a real embedded database: every reference list's
// columns as wide as their titles at least, and the money of the reference
// and statistical editors in hryvnias and kopecks.

#include "ReferenceRun.h"

#include "data/DataViewModel.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Reference;

class WholeTextsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    // "Найменування банку", "Кадастровий номер": no title cut at the start.
    void listTitlesFit()
    {
        Run run;
        QVERIFY(run.start());
        int checked = 0;
        for (const ListSpec &spec : lists()) {
            ListWindow *list = referenceList(*run.session, spec.className);
            QVERIFY(list);
            QHeaderView *header = list->grid()->horizontalHeader();
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                if (spec.columns.at(c).width <= 0 || header->stretchLastSection() && c == header->count() - 1)
                    continue;
                QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                         qPrintable(spec.className + u' ' + list->model()->headerData(c, Qt::Horizontal).toString()));
                ++checked;
            }
        }
        QVERIFY(checked > 20);
    }

    // A price of 1300 reads "1300.00" in its editor, one of 10488.5 "10488.50".
    void priceInKopecks_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 1300.0 << QStringLiteral("1300.00");
        QTest::newRow("kopecks") << 10488.5 << QStringLiteral("10488.50");
    }
    void priceInKopecks()
    {
        QFETCH(double, price);
        QFETCH(QString, shown);
        Run run;
        QVERIFY(run.start());
        run.exec(QStringLiteral("INSERT INTO PriceList (ID_PriceList, Number, Note) VALUES (1, '1', 'Прейскурант')"));
        run.exec(QStringLiteral("INSERT INTO Price (ID_Price, ID_PriceList, ID_TypePrice, ID_TypeCategory, Name, Cena, "
                                "ID_TypePay, ID_TypeTax) VALUES (1, 1, 1, 1, 'Межі', ?, 1, 0)"),
                 {price});
        run.view("QbPriceList")->refresh();
        run.view("TbPrice")->refresh();
        QCOMPARE(run.view("TbPrice")->rowCount(), 1);
        ListWindow *prices = referenceList(*run.session, QStringLiteral("TListPrice"));
        Driver driver;
        QString seen;
        driver.on(QStringLiteral("TListPrice"), [](QWidget *w) { asList(w)->changeAction()->trigger(); });
        driver.on(QStringLiteral("TNewPrice"), [&](QWidget *w) {
            seen = asEditor(w)->input(QStringLiteral("Cena"))->text();
            asEditor(w)->cancelButton()->click();
        });
        driver.on(QStringLiteral("TListPrice"), [](QWidget *w) { w->close(); });
        prices->setModeWord(Mode::Edit);
        prices->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(seen, shown);
    }
};

QTEST_MAIN(WholeTextsTest)
#include "tst_wholetexts.moc"
