// The help window over the program's own help pages, the progress window and
// the viewer of a document's audit entries over a real embedded database.

#include "app/AuditLog.h"
#include "base/CredentialStore.h"
#include "base/Deployment.h"
#include "app/FGreed.h"
#include "app/FListEvent.h"
#include "app/HelpWindow.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "data/DataView.h"
#include "data/DataViewModel.h"
#include "data/SqlHelpers.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Every message is noted and answered OK; help goes to the real window.
class Answers : public Prompter {
public:
    using Prompter::message;
    // Grows over the whole run and is not cleared between tests, so one unexpected message also
    // fails the later checks that expect this list to be empty.
    QStringList messages;
    // Returning true stands for the OK answer; since no box opens, a message raised in the middle
    // of a test cannot block the run.
    bool message(QWidget *, Kind, const QString &text, const QString &) override
    {
        messages << text;
        return true;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &, const QString &) override
    {
        return QString();
    }
    // The parent widget is dropped here, so when helpFromModalWindow expects the window to belong
    // to the dialog, HelpWindow has to have found that dialog by itself.
    void showHelp(QWidget *, const QString &topic) override { HelpWindow::instance().showTopic(topic); }
};

// Each entry is the exact base name, letter case included, of an .html file in the help folder.
// topicOpensItsPage takes one row from each, and contentsListEveryPage requires them in the
// contents; the folder may hold further pages.
const QStringList kTopics{
    QStringLiteral("hox"),     QStringLiteral("Setup"), QStringLiteral("Password"),
    QStringLiteral("Score"),   QStringLiteral("Payment"), QStringLiteral("TaxBlank"),
    QStringLiteral("Seek"),    QStringLiteral("User"),  QStringLiteral("Select"),
    QStringLiteral("Administrator"), QStringLiteral("ListEvent"), QStringLiteral("contents"),
};

QString helpSource()
{
    return QStringLiteral(HOX2_SOURCE_DIR "/help");
}

// The local links (href) of a page.
QStringList links(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(f.readAll());
    QStringList out;
    // Capture 1 is the file part without the anchor: href="Setup.html#top" yields Setup.html. A
    // target with a scheme fails on the colon, and a pure anchor such as href="#top" fails because
    // at least one character must precede the #.
    static const QRegularExpression href(QStringLiteral("href=\"([^\"#:]+)(#[^\"]*)?\""));
    for (auto it = href.globalMatch(html); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

// With HOX2_SCREENSHOTS naming a folder, the windows are saved there as
// pictures for a look by eye.
void screenshot(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("HOX2_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    // Pending layout and paint events are handled first, so that the picture shows the window's
    // present state. The result of saving is not checked: a picture that cannot be written does
    // not fail a test.
    QCoreApplication::processEvents();
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace

// Qt Test runs the slots in the order they are declared, and the tests lean on it: startSession
// creates the session that the viewer tests after it use. The help tests share one HelpWindow
// instance, so each of them first brings it to the page it needs.
class HelpWindowsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The working folder from before the run. It is restored at the end so that the process no
    // longer stands in m_dir when that folder is removed.
    QString m_startFolder;
    // Installed by address as the program's prompter, so it has to outlive its use;
    // cleanupTestCase uninstalls it while this object still exists.
    Answers m_answers;
    // Declared before m_session because the session is built on *m_settings: members are destroyed
    // in reverse order, so the session goes first.
    std::unique_ptr<WorkstationSettings> m_settings;
    std::unique_ptr<Session> m_session;

    QString work() const { return m_dir.filePath(QStringLiteral("work")); }

    // Appends a document of the kind to its list, saved, and returns its key.
    int addDocument(const QString &kind, const QString &number)
    {
        DataView *list = nullptr;
        if (kind == AuditLog::score()) {
            list = m_session->view(QStringLiteral("QbScore"));
            list->append();
            list->setValue(QStringLiteral("Score_Num"), number);
            list->setValue(QStringLiteral("Score_Date"), QDate(2006, 3, 12));
            list->setValue(QStringLiteral("Cust_Name"), QStringLiteral("Петренко Олена Іванівна"));
        } else if (kind == AuditLog::payment()) {
            list = m_session->view(QStringLiteral("QbPayment"));
            list->append();
            list->setValue(QStringLiteral("Number"), number);
            list->setValue(QStringLiteral("PaymentDate"), QDate(2006, 3, 12));
        } else {
            // Reached by any kind other than the two above, without a check that it is the tax
            // invoice. A new kind needs its own branch here and in the choice of the key field
            // below.
            list = m_session->view(QStringLiteral("QbTaxBlank"));
            list->append();
            list->setValue(QStringLiteral("Number"), number);
            list->setValue(QStringLiteral("Cust_Name"), QStringLiteral("ТОВ «Земля»"));
        }
        list->post();
        const QString keyField = kind == AuditLog::score()     ? QStringLiteral("ID_Score")
                                 : kind == AuditLog::payment() ? QStringLiteral("ID_Payment")
                                                               : QStringLiteral("ID_TaxBlank");
        // Read after post(), from the record the list still stands on. The callers rely on that
        // position too: LogEdit gets just the kind, and the entry goes to the list's current
        // record.
        const int key = list->value(keyField).toInt();
        // whatever the document's own rules wrote, the test writes its own
        // entries: the log's guard is taken away for the removal and made again
        const SqlHelpers sql = m_session->sql();
        sql.ExecSql(QStringLiteral("DROP TRIGGER EventEdit_KeepDelete"));
        // The kind doubles as the TableName value and the document's key as ID_Code, so entries of
        // other documents stay in the table and the viewer has to filter them out.
        sql.ExecSql(QStringLiteral("DELETE FROM EventEdit WHERE TableName = ? AND ID_Code = ?"), {kind, key});
        sql.ExecSqlFile(QStringLiteral(HOX2_SOURCE_DIR "/Sql/sqlite/AuditAppendOnly.Sql"));
        return key;
    }

    // Shows the viewer modally and runs `check` while it is up.
    void whileShown(TListEvent &viewer, const QString &kind, const std::function<void()> &check)
    {
        // Shows that the queued lambda ran at all. A failed QVERIFY inside `check` returns from
        // `check` alone, so this flag still becomes true while Qt Test records the failure.
        bool checked = false;
        // Queued before showFor because that call blocks in the modal loop, and the timer fires
        // once the loop runs. Capturing locals by reference holds because showFor returns after
        // the lambda has closed the window.
        QTimer::singleShot(0, &viewer, [&] {
            // Esc closes it, whatever the check found
            struct Close {
                // The destructor runs when the lambda is left, after the check. Without its key
                // press the modal loop would go on and the test would hang.
                TListEvent &v;
                ~Close() { QTest::keyClick(&v, Qt::Key_Escape); }
            } close{viewer};
            check();
            checked = true;
        });
        viewer.showFor(kind);
        QVERIFY(checked);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_startFolder = QDir::currentPath();
        // Both scopes are redirected into the temporary folder, keeping the real machine and user
        // settings out of the run. setPath does not affect QSettings objects that already exist,
        // so this comes before anything that reads settings.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_dir.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.filePath(QStringLiteral("user")));
        QVERIFY(QDir().mkpath(work()));
        // The work folder gets links instead of copies, so the program works with the scripts and
        // help pages of the source tree as they are now.
        QVERIFY(QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), QDir(work()).filePath(QStringLiteral("Sql"))));
        QVERIFY(QFile::link(helpSource(), QDir(work()).filePath(QStringLiteral("help"))));
        QFile ini(QDir(work()).filePath(Deployment::fileName()));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Deployment]\nDefaultPassword=sa-default\n");
        // Closing flushes the text to disk; startSession later loads the deployment from this
        // file.
        ini.close();
        // Starts the run without a stored password under this name, so that one left by an earlier
        // run cannot influence how the session starts.
        CredentialStore().remove(QStringLiteral("Password"));
        Prompter::install(&m_answers);
        QVERIFY(QDir::setCurrent(work()));
    }
    void cleanupTestCase()
    {
        // The session goes before the settings it was built on, and the prompter is uninstalled
        // after both, so a message raised during shutdown still lands in m_answers.
        m_session.reset();
        m_settings.reset();
        Prompter::install(nullptr);
        QDir::setCurrent(m_startFolder);
    }

    // ---- help ------------------------------------------------------------------

    void topicOpensItsPage_data()
    {
        QTest::addColumn<QString>("topic");
        for (const QString &t : kTopics)
            QTest::newRow(qPrintable(t)) << t;
    }
    void topicOpensItsPage()
    {
        QFETCH(QString, topic);
        const QString file = QDir(helpSource()).filePath(topic + QStringLiteral(".html"));
        QVERIFY2(QFile::exists(file), qPrintable(file));
        // Goes through the installed prompter instead of calling HelpWindow directly, so the route
        // from Prompter to the window is tested as well.
        Prompter::current().showHelp(nullptr, topic);
        HelpWindow &help = HelpWindow::instance();
        QVERIFY(help.isVisible());
        QCOMPARE(help.currentTopic(), topic);
        QCOMPARE(QFileInfo(help.browser()->source().toLocalFile()).fileName(), topic + QStringLiteral(".html"));
        const QString title = HelpWindow::pageTitle(file);
        // A title equal to the topic's own name is refused too: the page has to carry a readable
        // title of its own.
        QVERIFY(!title.isEmpty() && title != topic);
        QCOMPARE(help.windowTitle(), QStringLiteral("Довідка: ") + title);
        // Counts the visible text without markup, so a page that holds just a heading or failed to
        // load does not pass.
        QVERIFY(help.browser()->toPlainText().size() > 80);
        // the contents show where the page stands
        QVERIFY(help.contentsTree()->currentItem());
        QCOMPARE(help.contentsTree()->currentItem()->data(0, Qt::UserRole).toString(), topic);
    }

    void unknownTopicOpensMainPage_data()
    {
        QTest::addColumn<QString>("topic");
        QTest::newRow("unknown") << QStringLiteral("NoSuchWindow");
        QTest::newRow("empty") << QString();
        // Setup.html does exist in the help folder, so an implementation that merely cut the path
        // off the name would open Setup and fail this row.
        QTest::newRow("outside the folder") << QStringLiteral("../Setup");
    }
    void unknownTopicOpensMainPage()
    {
        QFETCH(QString, topic);
        HelpWindow &help = HelpWindow::instance();
        // Moves the window off the main page first; otherwise a showTopic that ignored the unknown
        // name could pass because hox was already open.
        help.showTopic(QStringLiteral("Setup"));
        help.showTopic(topic);
        QCOMPARE(help.currentTopic(), QStringLiteral("hox"));
    }

    void topicLetterCaseIgnored()
    {
        HelpWindow &help = HelpWindow::instance();
        help.showTopic(QStringLiteral("taxblank"));
        // The topic reported is spelled as the page's file name, not as the caller typed it.
        QCOMPARE(help.currentTopic(), QStringLiteral("TaxBlank"));
    }

    void searchFindsPages_data()
    {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("expected"); // a topic among the pages found
        QTest::addColumn<bool>("found");
        QTest::newRow("capitals") << QStringLiteral("ПАРАМЕТРИ") << QStringLiteral("Setup") << true;
        QTest::newRow("mixed case, two words") << QStringLiteral("пОДАТКОВА накладна") << QStringLiteral("TaxBlank") << true;
        QTest::newRow("status bar") << QStringLiteral("Рядок Стану") << QStringLiteral("hox") << true;
        // The typed words hold the typographic apostrophe U+2019; a search comparing characters
        // exactly would miss a page written with the plain one.
        QTest::newRow("apostrophe typed otherwise") << QStringLiteral("КОМП’ЮТЕР") << QStringLiteral("Password") << true;
        QTest::newRow("capitals with hyphen") << QStringLiteral("ШРИХ-КОД") << QStringLiteral("hox") << true;
        QTest::newRow("capital Ї") << QStringLiteral("ЇХНІ ФОРМИ") << QStringLiteral("User") << true;
        // The empty expected topic is harmless here: an empty result list does not contain it,
        // which matches found = false.
        QTest::newRow("nothing") << QStringLiteral("жирафа") << QString() << false;
    }
    void searchFindsPages()
    {
        QFETCH(QString, words);
        QFETCH(QString, expected);
        QFETCH(bool, found);
        HelpWindow &help = HelpWindow::instance();
        help.showTopic(QStringLiteral("hox"));
        // typed into the search box: the list follows the typing
        help.searchEdit()->clear();
        help.searchEdit()->setText(words);
        // The direct call gives the reference result, against which the list filled by typing is
        // compared below.
        const QStringList pages = help.search(help.searchEdit()->text());
        QCOMPARE(pages.contains(expected), found);
        QCOMPARE(pages.isEmpty(), !found);
        if (!found) {
            QCOMPARE(help.resultList()->count(), 1); // "Нічого не знайдено"
            // The single row is a notice, not a page: without item flags it can be neither
            // selected nor activated.
            QCOMPARE(help.resultList()->item(0)->flags(), Qt::NoItemFlags);
            return;
        }
        QCOMPARE(help.resultList()->count(), pages.size());
        // opening a result shows its page with the word marked
        const int at = int(pages.indexOf(expected));
        QListWidgetItem *item = help.resultList()->item(at);
        QCOMPARE(item->data(Qt::UserRole).toString(), expected);
        // Stands in for the user's double click or Enter; Qt signals are public, so a test may
        // emit them.
        emit help.resultList()->itemActivated(item);
        QCOMPARE(help.currentTopic(), expected);
        QVERIFY(help.browser()->textCursor().hasSelection());
        // Two rows expect hox and write the same picture, so the later one replaces the earlier.
        // Tab 1 is brought to the front for the picture and tab 0 restored for the tests that
        // follow.
        if (expected == QLatin1String("hox")) {
            help.tabs()->setCurrentIndex(1);
            screenshot(&help, QStringLiteral("help-search"));
            help.tabs()->setCurrentIndex(0);
        }
    }

    void contentsListEveryPage()
    {
        HelpWindow &help = HelpWindow::instance();
        QStringList pages;
        // The folder itself is the reference: a page added without a contents entry fails the
        // comparison below, and so does an entry whose page is gone.
        for (const QString &f : QDir(helpSource()).entryList({QStringLiteral("*.html")}, QDir::Files))
            pages << QFileInfo(f).completeBaseName();
        QStringList listed;
        for (const HelpWindow::Topic &t : help.contents()) {
            listed << t.topic;
            QVERIFY2(!t.title.isEmpty(), qPrintable(t.topic));
        }
        // Both lists are sorted because the order of the contents is not under test here. A topic
        // listed twice still fails, since the lists would then differ in length.
        pages.sort();
        listed.sort();
        QCOMPARE(listed, pages);
        for (const QString &t : kTopics)
            QVERIFY2(listed.contains(t), qPrintable(t));
        // the tree holds them all, the main window's page at the top
        int items = 0;
        // The iterator walks nested items as well as top-level ones, so pages under a branch are
        // counted too.
        for (QTreeWidgetItemIterator it(help.contentsTree()); *it; ++it)
            ++items;
        QCOMPARE(items, int(pages.size()));
        QCOMPARE(help.contentsTree()->topLevelItem(0)->data(0, Qt::UserRole).toString(), QStringLiteral("contents"));
        // choosing in the contents opens the page
        help.contentsTree()->setCurrentItem(help.contentsTree()->topLevelItem(1));
        QCOMPARE(help.currentTopic(), help.contentsTree()->topLevelItem(1)->data(0, Qt::UserRole).toString());
        screenshot(&help, QStringLiteral("help-contents"));
    }

    void linksLeadToPages()
    {
        HelpWindow &help = HelpWindow::instance();
        const QDir dir(helpSource());
        for (const QString &f : dir.entryList({QStringLiteral("*.html")}, QDir::Files)) {
            for (const QString &link : links(dir.filePath(f)))
                QVERIFY2(QFile::exists(dir.filePath(link)), qPrintable(f + QStringLiteral(" -> ") + link));
        }
        // following a link of the contents page
        help.showTopic(QStringLiteral("contents"));
        QTextBrowser *page = help.browser();
        // The click below needs real geometry, which the page has once the window is on the
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&help));
        // find() leaves the match selected, and textCursor() then returns that selection. Case
        // sensitivity skips the same words written in small letters elsewhere on the page.
        QVERIFY(page->find(QStringLiteral("Платіжні доручення"), QTextDocument::FindCaseSensitively));
        QTextCursor link = page->textCursor();
        QVERIFY(link.charFormat().isAnchor());
        // Placing the cursor two characters into the match drops the selection and puts the click
        // point inside the link instead of on its edge. cursorRect is in viewport coordinates,
        // which is why the click goes to the viewport.
        link.setPosition(link.selectionStart() + 2);
        const QPoint at = page->cursorRect(link).center();
        QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(help.currentTopic(), QStringLiteral("Payment"));
        help.browser()->backward();
        // currentTopic has to follow the browser's own history, not just calls of showTopic.
        QCOMPARE(help.currentTopic(), QStringLiteral("contents"));
    }

    void helpFromModalWindow()
    {
        HelpWindow &help = HelpWindow::instance();
        QDialog dialog;
        bool checked = false;
        QTimer::singleShot(0, &dialog, [&] {
            struct Close {
                QDialog &d;
                // Runs even when a QVERIFY in the lambda returns early; otherwise exec() would not
                // end.
                ~Close() { d.reject(); }
            } close{dialog};
            Prompter::current().showHelp(&dialog, QStringLiteral("Setup"));
            // it goes with the modal window, so that it can be used
            QVERIFY(dialog.isAncestorOf(&help) || help.parentWidget() == &dialog);
            // Though it has a parent, it must remain a separate window and not be embedded in the
            // dialog.
            QVERIFY(help.isWindow());
            QVERIFY(help.isVisible());
            checked = true;
        });
        dialog.exec();
        QVERIFY(checked);
        // The parent must be given up before `dialog` is destroyed: a QWidget deletes its
        // children, and the shared help window would go with it.
        QCOMPARE(help.parentWidget(), nullptr);
        // Changing a widget's parent hides it, so the window may reappear only after some events;
        // hence the retrying check.
        QTRY_VERIFY(help.isVisible());
        QCOMPARE(help.currentTopic(), QStringLiteral("Setup"));
    }

    // ---- the progress window -----------------------------------------------------

    void progressWindow()
    {
        TGreed greed;
        QCOMPARE(greed.windowTitle(), QStringLiteral("Рух процесу"));
        QCOMPARE(greed.PBar()->objectName(), QStringLiteral("PBar"));
        QCOMPARE(greed.PSubBar()->objectName(), QStringLiteral("PSubBar"));
        // Allows equality because the layout may not have placed the bars before the window is
        // shown; the same check after show() is strict.
        QVERIFY(greed.PBar()->y() <= greed.PSubBar()->y());
        greed.setMaximum(10);
        greed.setPosition(7);
        greed.setSubMaximum(4);
        greed.setSubPosition(3);
        greed.show(); // shown without blocking
        QVERIFY(!greed.isModal());
        QVERIFY(greed.PBar()->y() < greed.PSubBar()->y());
        // Positions 7 and 3 set before showing are gone, while the maximum of 10 stays: show()
        // resets the progress but not the range.
        QCOMPARE(greed.PBar()->value(), 0);
        QCOMPARE(greed.PSubBar()->value(), 0);
        QCOMPARE(greed.PBar()->maximum(), 10);
        // the caller works on
        greed.step();
        greed.step();
        greed.subStep();
        QCOMPARE(greed.PBar()->value(), 2);
        QCOMPARE(greed.PSubBar()->value(), 1);
        screenshot(&greed, QStringLiteral("progress"));
        // centred on the screen
        const QPoint centre = greed.screen()->availableGeometry().center();
        // Two pixels of tolerance absorb the rounding when a width or height is halved.
        QVERIFY(qAbs(greed.frameGeometry().center().x() - centre.x()) <= 2);
        QVERIFY(qAbs(greed.frameGeometry().center().y() - centre.y()) <= 2);
        // Esc closes it; showing it again starts at 0
        QTest::keyClick(&greed, Qt::Key_Escape);
        QVERIFY(!greed.isVisible());
        greed.setPosition(5);
        greed.show();
        QCOMPARE(greed.PBar()->value(), 0);
        greed.close();
    }

    // ---- the audit viewer --------------------------------------------------------

    void startSession()
    {
        // The settings come first because the session is built on them. Both objects stay in
        // members for the viewer tests that follow.
        m_settings = std::make_unique<WorkstationSettings>(Deployment::load(work()), work());
        m_session = std::make_unique<Session>(*m_settings);
        QVERIFY(m_session->startDm2());
        QVERIFY(m_session->startDm1());
        QVERIFY(m_session->audit().sessionId() > 0);
        // Starting up must not have raised a message; if it did, the texts are printed with the
        // failure.
        QVERIFY2(m_answers.messages.isEmpty(), qPrintable(m_answers.messages.join(u'\n')));
    }

    void viewerShowsEntries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dataBase");
        QTest::addColumn<QString>("note");
        // The note joins what addDocument entered with " | ": number 101-7, the date 2006-03-12 as
        // 12.03.2006 and the customer. The payment order gets no customer there, and the tax
        // invoice no date.
        QTest::newRow("invoice") << AuditLog::score() << QStringLiteral("рахунки/угоди/акты")
                                 << QStringLiteral("101-7 | 12.03.2006 | Петренко Олена Іванівна");
        QTest::newRow("payment order") << AuditLog::payment() << QStringLiteral("платіжні доручення")
                                       << QStringLiteral("101-7 | 12.03.2006");
        QTest::newRow("tax invoice") << AuditLog::taxBlank() << QStringLiteral("податкові накладні")
                                     << QStringLiteral("101-7 | ТОВ «Земля»");
    }
    void viewerShowsEntries()
    {
        QFETCH(QString, kind);
        QFETCH(QString, dataBase);
        QFETCH(QString, note);
        // The session is missing if startSession failed or was not run, for example when a single
        // test is picked on the command line.
        QVERIFY(m_session);
        const int key = addDocument(kind, QStringLiteral("101-7"));
        QVERIFY(key > 0);
        // Logged right after addDocument, while the list still stands on document 101-7; the next
        // addDocument moves it to 202.
        m_session->audit().LogEdit(AuditLog::Created, kind);
        m_session->audit().LogEdit(AuditLog::Changed, kind);
        // an entry of another document stays out
        addDocument(kind, QStringLiteral("202"));
        m_session->audit().LogEdit(AuditLog::Deleted, kind);
        DataView *list = m_session->view(kind == AuditLog::score()     ? QStringLiteral("QbScore")
                                         : kind == AuditLog::payment() ? QStringLiteral("QbPayment")
                                                                       : QStringLiteral("QbTaxBlank"));
        const QString keyField = list->keyField();
        // Brings the list back from 202 to the first document, because the viewer shows the
        // entries of the record the list stands on.
        QVERIFY(list->locate(keyField, key));
        QVERIFY2(m_answers.messages.isEmpty(), qPrintable(m_answers.messages.join(u'\n')));

        TListEvent viewer(*m_session);
        DataView *events = m_session->view(QStringLiteral("QbEvent"));
        whileShown(viewer, kind, [&] {
            QCOMPARE(viewer.windowTitle(), QStringLiteral("Список змін обраного запису"));
            QVERIFY(viewer.isModal());
            QVERIFY(events->isOpen());
            QTableView *grid = viewer.grid();
            // The Created and Changed entries; the Deleted one belongs to document 202.
            QCOMPARE(grid->model()->rowCount(), 2);
            // columns and widths
            QCOMPARE(grid->model()->columnCount(), 6);
            const QList<int> widths{114, 100, 70, 147, 101, 300};
            const QStringList captions{QStringLiteral("Дата"), QStringLiteral("Дія"), QStringLiteral("Им'я"),
                                       QStringLiteral("Користувач"), QStringLiteral("Комп'ютер"),
                                       QStringLiteral("Інформація що до запису")};
            for (int c = 0; c < 6; ++c) {
                QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), captions.at(c));
                QCOMPARE(grid->horizontalHeader()->sectionSize(c), widths.at(c));
            }
            // read-only, whole rows
            QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
            QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(!(grid->model()->flags(grid->model()->index(0, 5)) & Qt::ItemIsEditable));
            // the entries: both of this document, in either order
            QStringList actions;
            for (int r = 0; r < 2; ++r) {
                actions << grid->model()->index(r, 1).data().toString();
                QCOMPARE(grid->model()->index(r, 2).data().toString(), QStringLiteral("sa"));
                QCOMPARE(grid->model()->index(r, 5).data().toString(), note);
                // The tooltip carries the seconds and the cell stops at minutes: a tooltip of
                // 12.03.2006 14:05:09 goes with a cell of 12.03.2006 14:05. A text in any other
                // format gives an invalid date and fails.
                const QDateTime at = QDateTime::fromString(grid->model()->index(r, 0).data(Qt::ToolTipRole).toString(),
                                                           QStringLiteral("dd.MM.yyyy HH:mm:ss"));
                QVERIFY(at.isValid());
                QCOMPARE(grid->model()->index(r, 0).data().toString(), at.toString(QStringLiteral("dd.MM.yyyy HH:mm")));
            }
            actions.sort();
            QCOMPARE(actions, (QStringList{QStringLiteral("изменение"), QStringLiteral("создание")}));
            // the header shows the current entry
            QCOMPARE(viewer.headerText(QStringLiteral("База даних")), dataBase);
            const int row = events->currentRow();
            QCOMPARE(row, 0);
            QCOMPARE(grid->currentIndex().row(), row);
            QCOMPARE(viewer.headerText(QStringLiteral("Запис")), note);
            QCOMPARE(viewer.headerText(QStringLiteral("Дата")),
                     grid->model()->index(row, 0).data(Qt::ToolTipRole).toString());
            QCOMPARE(viewer.headerText(QStringLiteral("Дія")), grid->model()->index(row, 1).data().toString());
            // Compares just the beginning, as the header may show more about the user after the
            // login name.
            QVERIFY(viewer.headerText(QStringLiteral("Користувач")).startsWith(QStringLiteral("sa")));
            const QString computer = events->value(QStringLiteral("Computer")).toString();
            QVERIFY(viewer.headerText(QStringLiteral("Комп'ютер")).startsWith(computer));
            QVERIFY(viewer.headerText(QStringLiteral("Комп'ютер"))
                        .endsWith(events->value(QStringLiteral("OS")).toString()));
            // moving in the grid moves the header
            grid->setCurrentIndex(grid->model()->index(1, 0));
            QCOMPARE(events->currentRow(), 1);
            QCOMPARE(viewer.headerText(QStringLiteral("Дія")), grid->model()->index(1, 1).data().toString());
            // Back to row 0, because the colour checks below take it as the current, highlighted
            // row.
            grid->setCurrentIndex(grid->model()->index(0, 0));

            // colours: the current row in the highlight colour, the second on light grey
            QCOMPARE(grid->model()->index(1, 3).data(Qt::BackgroundRole).value<QColor>(), QColor(228, 228, 228));
            // The model sets no background for the first row, so its colour in the picture comes
            // from the selection.
            QVERIFY(!grid->model()->index(0, 3).data(Qt::BackgroundRole).isValid());
            const QImage shot = grid->viewport()->grab().toImage();
            // the colour most of a cell is painted in (the text aside)
            const auto pixel = [&](int r) {
                // The cell is shrunk by 2 pixels on each side to keep grid lines and a focus frame
                // out of the count.
                const QRect cell = grid->visualRect(grid->model()->index(r, 3)).adjusted(2, 2, -2, -2);
                QHash<QRgb, int> count;
                const qreal ratio = shot.devicePixelRatio();
                for (int y = cell.top(); y <= cell.bottom(); ++y)
                    for (int x = cell.left(); x <= cell.right(); ++x)
                        ++count[shot.pixel(int(x * ratio), int(y * ratio))];
                // The start value 0 is transparent black. If that colour does not occur, its count
                // is 0 and the first colour met replaces it; on a tie the colour found earlier
                // stays.
                QRgb most = 0;
                for (auto it = count.cbegin(); it != count.cend(); ++it)
                    if (it.value() > count.value(most))
                        most = it.key();
                return QColor(most);
            };
            QCOMPARE(pixel(1), QColor(228, 228, 228));
            QCOMPARE(pixel(0), grid->palette().color(QPalette::Active, QPalette::Highlight));
            // the splitter holds the header above the grid
            QCOMPARE(viewer.splitter()->orientation(), Qt::Vertical);
            QCOMPARE(viewer.splitter()->widget(1), grid);
            screenshot(&viewer, QStringLiteral("audit-") + kind);
        });
        QVERIFY(!viewer.isVisible());
        QVERIFY(!events->isOpen()); // closed with the window
    }

    void viewerOfDocumentWithoutEntries_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("invoice") << AuditLog::score();
        QTest::newRow("payment order") << AuditLog::payment();
        QTest::newRow("tax invoice") << AuditLog::taxBlank();
    }
    void viewerOfDocumentWithoutEntries()
    {
        QFETCH(QString, kind);
        QVERIFY(m_session);
        // addDocument has removed whatever entries saving the document produced, so the viewer
        // really has nothing to show.
        addDocument(kind, QStringLiteral("303"));
        TListEvent viewer(*m_session);
        whileShown(viewer, kind, [&] {
            QCOMPARE(viewer.grid()->model()->rowCount(), 0);
            // This caption depends on the kind of document and not on an entry, so it is filled
            // even though the other header fields are empty.
            QCOMPARE(viewer.headerText(QStringLiteral("База даних")), AuditLog::kindTitle(kind));
            for (const char *caption : {"Запис", "Дата", "Дія", "Користувач", "Комп'ютер"})
                QCOMPARE(viewer.headerText(QString::fromUtf8(caption)), QString());
            QCOMPARE(viewer.grid()->horizontalHeader()->sectionSize(5), 300);
        });
        QVERIFY(m_answers.messages.isEmpty());
    }

    void viewerShownAgain()
    {
        // kept and shown again for another document: the earlier rows go
        QVERIFY(m_session);
        TListEvent viewer(*m_session);
        addDocument(AuditLog::score(), QStringLiteral("404"));
        m_session->audit().LogEdit(AuditLog::Printed, AuditLog::score());
        whileShown(viewer, AuditLog::score(), [&] {
            QCOMPARE(viewer.grid()->model()->rowCount(), 1);
            QCOMPARE(viewer.headerText(QStringLiteral("Дія")), QStringLiteral("печать"));
        });
        // The list now stands on document 405, which has no entries; a viewer that kept the row of
        // 404 would show 1 here instead of 0.
        addDocument(AuditLog::score(), QStringLiteral("405"));
        whileShown(viewer, AuditLog::score(), [&] { QCOMPARE(viewer.grid()->model()->rowCount(), 0); });
    }
};

// Creates the QApplication that the widgets need and runs the slots. The .moc include is required
// because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(HelpWindowsTest)
#include "tst_helpwindows.moc"
