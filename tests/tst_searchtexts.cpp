// The searches of the lists take the typed text as it is: "%", "_" and "\"
// find only names that hold them, a quote is a quote, and both backends
// answer alike. First the searches' own condition and patterns on both
// backends, then the search window of the people and the street list's
// search on a running program's embedded database.

#include "ReferenceRun.h"
#include "ViewFixture.h"

#include "reference/ListWindow.h"
#include "reference/ResultSearch.h"
#include "reference/SeekWindows.h"

#include <QSet>

namespace {

// The first six names form three pairs, where the second name is what a raw LIKE pattern or a
// swallowed backslash would bring up by mistake: the "_" of n_k also fits the y of Ivanyko, and
// "100%" also fits 1000 Петренко. Keep both halves of a pair, or the cases can't tell typed text
// from a wildcard.
const char *const kNames[] = {"Ivan_ko",    "Ivanyko",   "100% Петренко", "1000 Петренко",
                              "Back\\slash", "Backslash", "O'Brien",       "Іваненко"};

// startsWith picks the pattern at the beginning of the name, otherwise the text may stand anywhere
// in it. An empty found means that the search has to report no match.
struct Case {
    const char *name;
    const char *text;
    bool startsWith;
    std::initializer_list<const char *> found;
};
// Two rows need care with the C++ escapes. "k\\s" is the text k\s: read as an escape it would be
// ks and find Backslash instead. "\\%" is the text \%: read as an escaped per cent sign it would
// find 100% Петренко, but no name holds a backslash followed by "%".
const Case kCases[] = {
    {"an underscore", "_", false, {"Ivan_ko"}},
    {"an underscore between letters", "n_k", false, {"Ivan_ko"}},
    {"starting with an underscore", "_", true, {}},
    {"a per cent sign", "%", false, {"100% Петренко"}},
    {"starting with 100%", "100%", true, {"100% Петренко"}},
    {"a backslash", "\\", false, {"Back\\slash"}},
    {"a backslash before a letter", "k\\s", false, {"Back\\slash"}},
    {"a backslash before a per cent sign", "\\%", false, {}},
    {"a quote", "'", false, {"O'Brien"}},
    {"a quote in other letter case", "o'b", false, {"O'Brien"}},
    {"plain letters", "енко", false, {"100% Петренко", "1000 Петренко", "Іваненко"}},
};

QSet<QString> names(std::initializer_list<const char *> list)
{
    QSet<QString> out;
    for (const char *n : list)
        out << QString::fromUtf8(n);
    return out;
}

// The names in a search's result, in any order (the servers sort
// punctuation differently).
QSet<QString> namesOf(DataView &result, const char *field)
{
    QSet<QString> out;
    for (int row = 0; row < result.rowCount(); ++row)
        out << result.valueAt(row, result.fieldIndex(QString::fromLatin1(field))).toString();
    return out;
}

} // namespace

class TstSearchTexts : public QObject {
    Q_OBJECT

    QTemporaryDir m_store;
    Answers m_answers;

private slots:
    void initTestCase() { useTestStore(m_store, m_answers); }
    // Runs before each data row, so a message counted in one row can't come from the row before.
    // Assigning keeps the same object that useTestStore was given.
    void init() { m_answers = Answers(); }
    void cleanupTestCase() { Prompter::install(nullptr); }

    void patternsOnBothBackends_data()
    {
        // Every case runs once for each backend, 11 cases by 2; the backend is added to the row's
        // name to keep the names distinct.
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("startsWith");
        QTest::addColumn<QSet<QString>>("found");
        for (const char *backend : {"sqlite", "postgres"})
            for (const Case &c : kCases)
                QTest::newRow(qPrintable(s(c.name) + u' ' + s(backend)))
                    << s(backend) << s(c.text) << c.startsWith << names(c.found);
    }
    void patternsOnBothBackends()
    {
        QFETCH(QString, text);
        QFETCH(bool, startsWith);
        QFETCH(QSet<QString>, found);
        // The fixture gives the body both f and t, which are not declared here.
        FIXTURE(f);
        // The names go in as parameters, so the quote and the backslash reach the table without
        // SQL escaping.
        for (const char *name : kNames)
            f.exec(s("INSERT INTO People (Family) VALUES (?)"), {s(name)});
        DataView *list = f.open("QsPeople");
        ResultSearch search(t.server(), f.engine, list,
                            s("SELECT ID_People, Family FROM People WHERE ") + ResultSearch::likeCondition(s("Family"))
                                + s(" ORDER BY Family"),
                            s("ID_People"), s("ID_People"));
        // find() tells whether anything matched; the rows are read from search.result().
        const bool any = search.find({startsWith ? ResultSearch::startsWith(text) : ResultSearch::contains(text)});
        QCOMPARE(namesOf(search.result(), "Family"), found);
        QCOMPARE(any, !found.isEmpty());
        // A successful find also moves the list itself onto one of the matches.
        if (any)
            QVERIFY(found.contains(list->value(s("Family")).toString()));
        // The eight names are still the whole table: text with a quote in it changed no rows.
        QCOMPARE(f.one(s("SELECT COUNT(*) FROM People")).toInt(), int(std::size(kNames)));
    }

    // The windows themselves: the people's search window by name, and the
    // street list's search, which goes round its matches.
    void windowsTakeTheTextAsTyped_data()
    {
        QTest::addColumn<bool>("streets");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QSet<QString>>("found");
        QTest::newRow("people, underscore") << false << s("_") << names({"Ivan_ko"});
        QTest::newRow("people, per cent") << false << s("%") << names({"100% Петренко"});
        QTest::newRow("people, backslash") << false << s("\\") << names({"Back\\slash"});
        QTest::newRow("people, quote") << false << s("'") << names({"O'Brien"});
        QTest::newRow("streets, underscore") << true << s("_") << names({"8_Березня"});
        QTest::newRow("streets, backslash") << true << s("\\") << names({"Садова\\Бічна"});
        // No street holds "%", so this row takes the branch that expects a message.
        QTest::newRow("streets, per cent") << true << s("%") << names({});
    }
    void windowsTakeTheTextAsTyped()
    {
        QFETCH(bool, streets);
        QFETCH(QString, typed);
        QFETCH(QSet<QString>, found);
        Run run;
        QVERIFY(run.start());
        if (!streets) {
            for (const char *name : kNames)
                run.exec(s("INSERT INTO People (Family) VALUES (?)"), {s(name)});
            DataView *people = run.view("QsPeople");
            // The rows were inserted past the view, so it has to read them before the search can
            // place its cursor.
            people->refresh();
            TSeekPeople seek(*run.session, people);
            seek.criterionField(TSeekPeople::ByName)->setText(typed);
            seek.selectCriterion(TSeekPeople::ByName);
            QCOMPARE(seek.find(), !found.isEmpty());
            QCOMPARE(seek.matchCount(), found.size());
            QVERIFY(found.contains(people->value(s("Family")).toString()));
            return;
        }
        // As a wildcard "_" would fit the space of 8 Березня too, and a dropped backslash would
        // not find Садова\Бічна.
        for (const char *name : {"8_Березня", "8 Березня", "Садова\\Бічна", "Садова"})
            run.exec(s("INSERT INTO Street (ID_Kuatu, NameStreet) VALUES ('1', ?)"), {s(name)});
        ListWindow *list = referenceList(*run.session, s("TListStreet"));
        list->view()->refresh();
        QCOMPARE(list->findText(typed), !found.isEmpty());
        QSet<QString> visited;
        if (!found.isEmpty()) {
            // Round the matches twice: only the matching streets come up.
            for (int i = 0; i < 4; ++i) {
                // Each expected set has one street here, so findNext() has to come back to that
                // same street and still return true.
                visited << list->view()->value(s("NameStreet")).toString();
                QVERIFY(list->findNext());
            }
        } else {
            // With nothing found there is one message, and it quotes the typed text unchanged.
            QCOMPARE(m_answers.texts(Prompter::Kind::Information).size(), 1);
            QVERIFY(m_answers.texts(Prompter::Kind::Information).first().contains(typed));
        }
        QCOMPARE(visited, found);
    }
};

QTEST_MAIN(TstSearchTexts)
#include "tst_searchtexts.moc"
