// A saved row in its place as the windows show it, on a real embedded
// database: a country made through the country list and its editor, and
// invoices saved into the main window's list sorted newest first and by
// customer either way round; the grid stands on the saved row and shows it.

#include "ReferenceRun.h"

#include "data/DataViewModel.h"
#include "main/FMain.h"
#include "reference/ReferenceWindows.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Reference;

namespace {

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

QString iso(const QDate &d)
{
    return d.toString(Qt::ISODate) + QStringLiteral("T00:00:00.000");
}

// The grid's current row is the view's, holds `key` and lies in sight.
bool standsOn(QTableView *grid, DataView *view, const QVariant &key)
{
    const QModelIndex current = grid->selectionModel()->currentIndex();
    if (!current.isValid() || current.row() != view->currentRow()) {
        qWarning() << "grid row" << current.row() << "view row" << view->currentRow();
        return false;
    }
    const int keyField = view->fieldIndex(view->keyField());
    if (view->valueAt(current.row(), keyField).toLongLong() != key.toLongLong()) {
        qWarning() << "grid key" << view->valueAt(current.row(), keyField) << "saved" << key;
        return false;
    }
    const QRect cell = grid->visualRect(grid->model()->index(current.row(), 0));
    if (!grid->viewport()->rect().intersects(cell)) {
        qWarning() << "out of sight" << cell << grid->viewport()->rect();
        return false;
    }
    return true;
}

} // namespace

class SortedPlaceWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;

private Q_SLOTS:
    void initTestCase() { useTestStore(m_store, m_answers); }
    void init() { m_answers = Answers(); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    // A new country typed into its editor stands in the list at its place
    // in the Ukrainian alphabet, in sight, and stays current.
    void countryList()
    {
        Run run;
        QVERIFY(run.start());
        for (int i = 0; i < 60; ++i)
            run.exec(QStringLiteral("INSERT INTO Country (ID_Country, Name) VALUES (?, ?)"),
                     {i + 1, u("Країна %1").arg(i + 10)});
        run.exec(QStringLiteral("INSERT INTO Country (ID_Country, Name) VALUES (100, ?), (101, ?), (102, ?)"),
                 {u("Гана"), u("Данія"), u("Україна")});
        run.view("TbCountry")->refresh();
        auto &list = referenceWindow<TListCountry>(*run.session);
        list.resize(500, 300);
        Driver driver;
        bool checked = false;
        for (const char *name : {"Ґренада", "Єгипет", "Австрія"}) {
            driver.on(QStringLiteral("TListCountry"), [&](QWidget *w) {
                asList(w)->grid()->scrollToBottom();
                asList(w)->createAction()->trigger();
            });
            driver.on(QStringLiteral("TNewCountry"), [&, name](QWidget *w) {
                type(asEditor(w), "ID_Country", QString::number(200 + int(std::strlen(name))));
                type(asEditor(w), "Name", u(name));
                QVERIFY(asEditor(w)->save());
            });
        }
        driver.on(QStringLiteral("TListCountry"), [&](QWidget *w) {
            QTableView *grid = asList(w)->grid();
            DataView *view = list.view();
            QCOMPARE(view->value(QStringLiteral("Name")).toString(), u("Австрія"));
            QVERIFY(standsOn(grid, view, view->value(QStringLiteral("ID_Country"))));
            QCOMPARE(view->currentRow(), 0);
            QVERIFY(view->locate(QStringLiteral("Name"), u("Ґренада")));
            QCOMPARE(view->currentRow(), 2); // Австрія, Гана, Ґренада, Данія
            QVERIFY(view->locate(QStringLiteral("Name"), u("Єгипет")));
            QCOMPARE(view->currentRow(), 4);
            checked = true;
            w->close();
        });
        QVERIFY(openReferenceList(*run.session, nullptr, QStringLiteral("TListCountry"), Mode::Edit));
        QVERIFY2(driver.finished(), qPrintable(driver.waitingFor()));
        QVERIFY(checked);
    }

    // The main window's invoice list, newest first and then by customer
    // either way round: a saved invoice goes to its place, the grid with it.
    void invoiceList_data()
    {
        QTest::addColumn<int>("button"); // the customer's title clicked, -1 for the start order
        QTest::addColumn<bool>("descending");
        QTest::newRow("newest first") << -1 << false;
        QTest::newRow("by customer") << 5 << false;
        QTest::newRow("by customer, the other way round") << 5 << true;
    }
    void invoiceList()
    {
        QFETCH(int, button);
        QFETCH(bool, descending);
        Run run;
        QVERIFY(run.start());
        const QStringList customers = {u("Бондар І.П."), u("Гнатюк О.В."), u("Дорошенко С.С."), u("Яремчук Т.Т.")};
        for (int i = 0; i < 120; ++i)
            run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Cust_Name) VALUES (?, ?, ?, ?)"),
                     {i + 1, QString::number(i + 1), iso(QDate(2020, 1, 1).addDays(i * 7)), customers.at(i % 4)});
        DataView *view = run.view("QbScore");
        view->refresh();
        TMain w(*run.session);
        w.resize(1000, 500);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTableView *grid = w.list(TMain::Invoices);
        // a click on the customer's title, a second one the other way round
        for (int clicks = button < 0 ? 0 : descending ? 2 : 1; clicks > 0; --clicks)
            emit grid->horizontalHeader()->sectionClicked(6);
        QCOMPARE(view->orderBy(), button < 0 ? QStringLiteral("Score_Date Desc")
                                 : descending ? QStringLiteral("Cust_Name DESC") : QStringLiteral("Cust_Name"));
        grid->scrollToBottom();
        QVERIFY(view->locate(QStringLiteral("ID_Score"), 120));

        const auto save = [&](const QDate &date, const QString &customer) {
            view->append();
            view->setValue(QStringLiteral("Score_Date"), date.startOfDay());
            view->setValue(QStringLiteral("Cust_Name"), customer);
            view->post();
            QCoreApplication::processEvents();
            return view->value(QStringLiteral("ID_Score"));
        };
        QVariant key = save(QDate(2027, 1, 4), u("Ґудзь П.П."));
        QVERIFY(standsOn(grid, view, key));
        const QStringList names = [&] {
            QStringList out;
            for (int i = 0; i < view->rowCount(); ++i)
                out << view->valueAt(i, view->fieldIndex(QStringLiteral("Cust_Name"))).toString();
            return out;
        }();
        const int at = view->currentRow();
        if (button < 0) {
            QCOMPARE(at, 0);
        } else {
            // Ґ between Г and Д
            QCOMPARE(names.at(at - 1), descending ? u("Дорошенко С.С.") : u("Гнатюк О.В."));
            QCOMPARE(names.at(at + 1), descending ? u("Гнатюк О.В.") : u("Дорошенко С.С."));
        }
        // A change of the sorted value moves the row again.
        grid->scrollToTop();
        view->edit();
        view->setValue(QStringLiteral("Cust_Name"), u("Ящук Я.Я."));
        view->setValue(QStringLiteral("Score_Date"), QDate(2019, 6, 1).startOfDay());
        view->post();
        QCoreApplication::processEvents();
        QVERIFY(standsOn(grid, view, key));
        QCOMPARE(view->currentRow(), descending ? 0 : view->rowCount() - 1);
    }

    // The keys start in the invoice list and come back to the list after
    // an editor, whichever list it was.
    void keysBackInTheList()
    {
        Run run;
        QVERIFY(run.start());
        run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Cust_Name) VALUES (1, '1', ?, ?)"),
                 {iso(QDate(2026, 5, 1)), u("Бондар І.П.")});
        run.view("QbScore")->refresh();
        TMain w(*run.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_COMPARE(w.focusWidget(), static_cast<QWidget *>(w.list(TMain::Invoices)));
        for (const TMain::Tab tab : {TMain::Invoices, TMain::Payments, TMain::Invoices}) {
            w.tabs()->setCurrentIndex(tab);
            w.tabs()->setFocus();
            QTimer::singleShot(0, [] {
                if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
                    d->reject();
            });
            if (tab == TMain::Invoices)
                w.changeDocument(tab);
            else
                w.createDocument(tab);
            QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.list(tab)));
        }
    }

    // Enter on a list opens its current row in the editor, as a
    // double-click does; with Ctrl it does not.
    void enterOpensTheRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    }
    void enterOpensTheRow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        Run run;
        QVERIFY(run.start());
        run.exec(QStringLiteral("INSERT INTO Score (ID_Score, Score_Num, Score_Date, Cust_Name) VALUES (1, '1', ?, ?)"),
                 {iso(QDate(2026, 5, 1)), u("Бондар І.П.")});
        run.view("QbScore")->refresh();
        TMain w(*run.session);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QString opened;
        QTimer answer; // ends with the test, whether or not an editor came
        answer.setSingleShot(true);
        connect(&answer, &QTimer::timeout, [&] {
            if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                opened = d->objectName();
                d->reject();
            }
        });
        answer.start(0);
        QTest::keyClick(w.list(TMain::Invoices), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(opened, opens ? QStringLiteral("TNewScore") : QString());
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.list(TMain::Invoices)));
    }
};

QTEST_MAIN(SortedPlaceWindowsTest)
#include "tst_sortedplacewindows.moc"
