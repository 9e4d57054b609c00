// The interface languages: the program's own texts by default, their
// Ukrainian translation when the settings choose it, Qt's own buttons in
// Ukrainian in both; the language choice of the settings dialog; and a
// translation file with every entry finished.

#include "Answers.h"

#include "app/AccessKeys.h"
#include "base/CredentialStore.h"
#include "base/Deployment.h"
#include "app/FSetup.h"
#include "app/Prompter.h"
#include "app/Session.h"
#include "app/Translations.h"
#include "base/WorkstationSettings.h"
#include "data/DataViewModel.h"
#include "main/FMain.h"
#include "reference/ReferenceWindows.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <memory>

namespace {

// A run of the program on a fresh embedded database in its own working folder.
struct Run {
    // Members are destroyed in reverse order, so the folder outlasts the settings and the session
    // that work in it, and the settings outlast the session that was built on them.
    QTemporaryDir dir;
    std::unique_ptr<WorkstationSettings> settings;
    std::unique_ptr<Session> session;

    QString work() const { return dir.filePath(QStringLiteral("work")); }
    // Returns false if the deployment file cannot be written or either start of the session fails.
    // The order matters: the link and the file must be in the working folder before the settings
    // and the session are made from it.
    bool start()
    {
        QDir().mkpath(work());
        QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), QDir(work()).filePath(QStringLiteral("Sql")));
        QFile ini(QDir(work()).filePath(Deployment::fileName()));
        if (!ini.open(QIODevice::WriteOnly))
            return false;
        ini.write("[Deployment]\nDefaultPassword=sa-default\n");
        // Closing flushes the text to disk, so that Deployment::load() below finds it complete.
        ini.close();
        settings = std::make_unique<WorkstationSettings>(Deployment::load(work()), work());
        session = std::make_unique<Session>(*settings);
        return session->startDm2() && session->startDm1();
    }
    ~Run()
    {
        // The reference windows are released while their session still exists; the session is null
        // if start() failed early.
        if (session)
            releaseReferenceWindows(*session);
        session.reset();
    }
};

// Every action text of a menu bar, the sub-menus' items included.
QStringList menuTexts(const QList<QAction *> &actions)
{
    QStringList out;
    for (QAction *a : actions) {
        // Taken without access key marks, so that the expected texts need not know which letter is
        // marked.
        out << AccessKeys::plain(a->text());
        if (a->menu())
            out << menuTexts(a->menu()->actions());
    }
    return out;
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// The language is state of the whole process: a test installs it before building any window, and
// cleanup() takes it back. Settings are kept in files under m_store, so what a dialog saves can be
// read back within a test but does not last into the next.
class TranslationsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;

private Q_SLOTS:
    void initTestCase()
    {
        // Both scopes are moved into the temporary folder before any test touches the settings, so
        // the tests neither read nor change those of the machine and the user running them.
        QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_store.filePath(QStringLiteral("machine")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_store.filePath(QStringLiteral("user")));
        Prompter::install(&m_answers);
    }
    // Runs before each data row and removes whatever an earlier test saved, so each starts with no
    // language chosen.
    void init()
    {
        QFile::remove(m_store.filePath(QStringLiteral("machine/Hox2/Hox2.ini")));
        QFile::remove(m_store.filePath(QStringLiteral("user/Hox2/Hox2.ini")));
        CredentialStore().remove(QStringLiteral("Password"));
        // Assigned in place: the prompter holds the address of this object, which must stay the
        // same.
        m_answers = Answers();
    }
    // Goes back to the program's own texts even after a failed check, since Qt Test calls it in
    // either case.
    void cleanup() { Translations::install(QString()); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    // The main window's menu, a list's column title, an editor's caption and
    // a question, in each language; the first row is the program's own text.
    void windows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("cancel");
        // An empty language stands for the program's own texts. The last column is the same in
        // both rows because Qt's buttons do not follow the choice.
        QTest::newRow("program's own texts")
            << QString() << s("О программе") << s("ФИО") << s("Изменение параметров страны")
            << s("Вы уверены, что хотите выйти из программы ?") << s("Скасувати");
        QTest::newRow("Ukrainian") << QStringLiteral("uk") << s("Про програму") << s("ПІБ")
                                   << s("Зміна параметрів країни") << s("Ви впевнені, що бажаєте вийти з програми ?")
                                   << s("Скасувати");
    }
    void windows()
    {
        QFETCH(QString, language);
        QFETCH(QString, menuItem);
        QFETCH(QString, column);
        QFETCH(QString, caption);
        QFETCH(QString, question);
        QFETCH(QString, cancel);
        // Comes before the run and its windows are created, so that their menus, titles and
        // captions are built in the chosen language.
        QVERIFY(Translations::install(language));
        QCOMPARE(Translations::current(), language);

        Run run;
        QVERIFY(run.start());
        {
            // Lives in an inner block so that the window is gone before the run closes the session
            // it uses.
            TMain main(*run.session);
            const QStringList menu = menuTexts(main.menuBar()->actions());
            QVERIFY2(menu.contains(menuItem), qPrintable(menu.join(u'|')));
            // The other language's text is nowhere.
            const QString other = language.isEmpty() ? s("Про програму") : s("О программе");
            QVERIFY(!menu.contains(other));

            ListWindow *people = referenceList(*run.session, QStringLiteral("TListPeople"));
            QVERIFY(people);
            QStringList headers;
            for (int i = 0; i < people->model()->columnCount(); ++i)
                headers << people->model()->headerData(i, Qt::Horizontal).toString();
            // The column is searched by its title, not by its position, so the order of columns
            // may change freely.
            QVERIFY2(headers.contains(column), qPrintable(headers.join(u'|')));

            EditWindow *country = referenceEditor(*run.session, QStringLiteral("TNewCountry"));
            QVERIFY(country);
            QCOMPARE(country->windowTitle(), caption);

            m_answers.confirm = false; // the window stays open
            main.close();
            // The list must hold exactly this one question, so a question asked twice fails too.
            QCOMPARE(m_answers.texts(Prompter::Kind::Confirmation), QStringList{question});
        }
        // Qt's own buttons speak Ukrainian whichever language is chosen.
        QMessageBox box(QMessageBox::Question, QStringLiteral("?"), QStringLiteral("?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    }

    // The settings dialog keeps the chosen language for the next start and
    // says so; choosing the language already kept says nothing.
    void settingsChooseTheLanguage()
    {
        Run run;
        QVERIFY(run.start());
        TSetup setup(*run.settings);
        QComboBox *combo = setup.languageCombo();
        QCOMPARE(combo->count(), 2);
        // The empty value marks the program's own texts, the choice in force while nothing is
        // saved.
        QCOMPARE(combo->currentData().toString(), QString());
        combo->setCurrentIndex(combo->findData(QStringLiteral("uk")));
        QCOMPARE(combo->currentText(), s("Українська"));
        setup.save();
        // Read through the static function and not from the dialog, which shows that save() really
        // stored the choice.
        QCOMPARE(WorkstationSettings::language(), QStringLiteral("uk"));
        QCOMPARE(m_answers.texts(Prompter::Kind::Information),
                 QStringList{s("Мова інтерфейсу зміниться після перезапуску програми.")});

        // Forgets the message of the first save, so that whatever is recorded below comes from the
        // second.
        m_answers = Answers();
        TSetup again(*run.settings);
        QCOMPARE(again.languageCombo()->currentData().toString(), QStringLiteral("uk"));
        again.save();
        QVERIFY(m_answers.seen.isEmpty());
    }

    // Every entry of the translation has its Ukrainian text, with the same
    // place markers as its source.
    void translationFileIsFinished()
    {
        QFile file(QStringLiteral(HOX2_SOURCE_DIR "/translations/hox2_uk.ts"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QXmlStreamReader xml(&file);
        int entries = 0;
        QStringList unfinished, markers;
        QString source;
        static const QRegularExpression marker(QStringLiteral("%\\d"));
        // The markers are sorted, so a translation may change their order but not lose, add or
        // repeat one: "%2 of %1" agrees with "%1 of %2", but not with "%1 of %1".
        const auto markersOf = [](const QString &t) {
            QStringList out;
            for (auto it = marker.globalMatch(t); it.hasNext();)
                out << it.next().captured();
            out.sort();
            return out;
        };
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                // Kept until the translation element that follows it in the same message, both for
                // comparing the markers and for naming the entry in a failure.
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // Must be read before the text, because readElementText() moves the reader on to
                // the end of the element.
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                const QString text = xml.readElementText();
                ++entries;
                // In Qt's translation files a type marks an entry as unfinished or no longer used,
                // so any type counts as a fault here, as does an empty text.
                if (!type.isEmpty() || text.isEmpty())
                    unfinished << source;
                else if (markersOf(text) != markersOf(source))
                    markers << source;
            }
        }
        // The loop also ends on a parsing error, with the rest of the file unread, so this is
        // checked before the lists are believed.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Without a lower bound, a file with few or no entries would pass with both lists empty.
        QVERIFY2(entries > 1000, qPrintable(QString::number(entries)));
        QVERIFY2(unfinished.isEmpty(), qPrintable(unfinished.join(u'\n')));
        QVERIFY2(markers.isEmpty(), qPrintable(markers.join(u'\n')));
    }
};

QTEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
