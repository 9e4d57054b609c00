// Texts shown whole, on a real embedded database: every reference list's
// columns as wide as their titles at least, the money of the reference and
// statistical editors in hryvnias and kopecks, and drop-downs and fields
// too narrow for their texts showing them on hover.

#include "ReferenceRun.h"

#include "app/CellToolTips.h"

#include "data/DataViewModel.h"
#include "reference/ListWindow.h"
#include "reference/ReferenceLists.h"
#include "reference/ReferenceWindows.h"

#include <QComboBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>

using namespace Reference;

// Checks that texts appear whole in list grids, money editors and narrow fields. The list and
// price tests each start their own Run on a real database, put rows in with plain SQL and refresh
// the views they touched. They then queue window handlers on a Driver before calling the modal
// exec(), and the handlers note what is on screen and close the windows. The assertions run after
// exec() returns, so results travel out through captured locals. The hover test needs no database
// and sends help events straight to CellToolTips.
class WholeTextsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    // Uninstalls the prompter while this object and its m_answers still exist.
    void cleanupTestCase() { Prompter::install(nullptr); }

    // "Найменування банку", "Кадастровий номер": no title cut at the start.
    void listTitlesFit()
    {
        Run run;
        QVERIFY(run.start());
        // Counts the columns really compared, because the loop would also pass if it skipped them
        // all.
        int checked = 0;
        for (const ListDefinition &definition : lists()) {
            ListWindow *list = referenceList(*run.session, definition.className);
            QVERIFY(list);
            QHeaderView *header = list->grid()->horizontalHeader();
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                // Hidden columns have no title to show, and a stretched last column takes whatever
                // width is left, so its size says nothing about its title.
                if (definition.columns.at(c).width <= 0 || (header->stretchLastSection() && c == header->count() - 1))
                    continue;
                QVERIFY2(header->sectionSize(c) >= header->sectionSizeHint(c),
                         qPrintable(definition.className + u' ' + list->model()->headerData(c, Qt::Horizontal).toString()));
                ++checked;
            }
        }
        QVERIFY(checked > 20);
    }

    // At its first show a list's columns take their widest values in sight,
    // and the window grows with them.
    void listColumnsTakeTheirValues()
    {
        Run run;
        QVERIFY(run.start());
        const QString number = QStringLiteral("Наказ № 76 від 01.01.2016 р.");
        const QString note = QStringLiteral("Ціни переглянуто з урахуванням індексу інфляції");
        run.exec(QStringLiteral("INSERT INTO PriceList (ID_PriceList, Number, Note) VALUES (1, ?, ?)"), {number, note});
        // The row went in by SQL behind the view's back, so the view must read it again before the
        // list opens.
        run.view("QbPriceList")->refresh();
        ListWindow *list = referenceList(*run.session, QStringLiteral("TListPriceList"));
        // Taken before exec() shows the list, as the growth is expected at the first show.
        const int before = list->width();
        Driver driver;
        // These outlive the handler, which closes the window it measures.
        int numberWidth = 0, needed = 0, grown = 0;
        driver.on(QStringLiteral("TListPriceList"), [&](QWidget *w) {
            QTableView *grid = asList(w)->grid();
            numberWidth = grid->columnWidth(2);
            // Width of the bare text without cell margins, so it is the least the column may have.
            needed = grid->fontMetrics().horizontalAdvance(number);
            grown = w->width();
            w->close();
        });
        list->setModeWord(Mode::Edit);
        list->exec();
        // Must come before the width check: had the handler not run, both widths would still be 0
        // and 0 >= 0 would pass.
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QVERIFY2(numberWidth >= needed, qPrintable(QStringLiteral("%1 < %2").arg(numberWidth).arg(needed)));
        QVERIFY(grown > before);
    }

    // A price of 1300 reads "1300.00" in its editor, one of 10488.5 "10488.50".
    void priceInKopecks_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("whole") << 1300.0 << QStringLiteral("1300.00");
        // A single decimal digit must be padded: 10488.5 becomes "10488.50".
        QTest::newRow("kopecks") << 10488.5 << QStringLiteral("10488.50");
    }
    void priceInKopecks()
    {
        QFETCH(double, price);
        QFETCH(QString, shown);
        Run run;
        QVERIFY(run.start());
        // The key is fixed at 1 and the test repeats for each data row, so every Run has to start
        // without this row.
        run.exec(QStringLiteral("INSERT INTO PriceList (ID_PriceList, Number, Note) VALUES (1, '1', 'Прейскурант')"));
        run.exec(QStringLiteral("INSERT INTO Price (ID_Price, ID_PriceList, ID_TypePrice, ID_TypeCategory, Name, Cena, "
                                "ID_TypePay, ID_TypeTax) VALUES (1, 1, 1, 1, 'Межі', ?, 1, 0)"),
                 {price});
        run.view("QbPriceList")->refresh();
        run.view("TbPrice")->refresh();
        // Makes sure there is a price to open; the change action needs a row to work on.
        QCOMPARE(run.view("TbPrice")->rowCount(), 1);
        ListWindow *prices = referenceList(*run.session, QStringLiteral("TListPrice"));
        Driver driver;
        QString seen;
        driver.on(QStringLiteral("TListPrice"), [](QWidget *w) { asList(w)->changeAction()->trigger(); });
        driver.on(QStringLiteral("TNewPrice"), [&](QWidget *w) {
            // Read the text before cancelling, while the editor is still open.
            seen = asEditor(w)->input(QStringLiteral("Cena"))->text();
            asEditor(w)->cancelButton()->click();
        });
        // Closes the list after the editor is done, letting the outer exec() return.
        driver.on(QStringLiteral("TListPrice"), [](QWidget *w) { w->close(); });
        prices->setModeWord(Mode::Edit);
        prices->exec();
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QCOMPARE(seen, shown);
    }

    // A drop-down or a field too narrow for its text shows it whole on hover.
    void cutFieldsShowTheirText()
    {
        const QString service = QStringLiteral("001 Розроблення технічної документації із землеустрою щодо "
                                               "встановлення (відновлення) меж земельної ділянки в натурі");
        QWidget window;
        auto *combo = new QComboBox(&window);
        combo->addItem(service);
        combo->setGeometry(0, 0, 200, 24);
        auto *line = new QLineEdit(service, &window);
        line->setGeometry(0, 30, 200, 24);
        auto *wide = new QLineEdit(QStringLiteral("1560.00"), &window);
        wide->setGeometry(0, 60, 200, 24);
        auto *own = new QLineEdit(service, &window);
        own->setGeometry(0, 90, 200, 24);
        // Its text is as long as the one in "line", so only this tip of its own sets the two
        // apart.
        own->setToolTip(QStringLiteral("своя підказка"));
        window.resize(220, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto hover = [](QWidget *w) {
            const QPoint at = w->rect().center();
            // The event carries the same point twice, in the widget's coordinates and the
            // screen's; building it by hand avoids moving a mouse or waiting for the tip delay.
            QHelpEvent help(QEvent::ToolTip, at, w->mapToGlobal(at));
            return CellToolTips::handleField(w, &help);
        };
        QVERIFY(hover(combo));
        QCOMPARE(QToolTip::text(), service);
        QToolTip::hideText();
        QVERIFY(hover(line));
        QCOMPARE(QToolTip::text(), service);
        QToolTip::hideText();
        // "1560.00" fits in 200 pixels, so the handler declines.
        QVERIFY(!hover(wide));
        // A cut text is declined too when the field already has a tip.
        QVERIFY(!hover(own));
    }
};

QTEST_MAIN(WholeTextsTest)
#include "tst_wholetexts.moc"
