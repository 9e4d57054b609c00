// Texts typed or pasted into any search: the searches of the reference
// lists, a list's search by typing, the suggestions while a name is typed,
// the customer found by name, the search of the cadastral plots. Control
// characters (a NUL, a tab, a line break) are removed before the text
// reaches the database, so that the search finds what the text without them
// names, the same on both backends, and never shows a server's error.

#include "TestDatabases.h"
#include "ViewFixture.h"

#include "data/DataView.h"
#include "data/DbError.h"
#include "data/SqlHelpers.h"
#include "documents/ScoreEditing.h"
#include "documents/TextLookups.h"
#include "reference/ResultSearch.h"

namespace {

const QChar kNul(0);

QString with(const char *before, const QString &control, const char *after)
{
    return s(before) + control + s(after);
}

} // namespace

class SearchControlsTest : public QObject {
    Q_OBJECT

private slots:
    void helperRemovesControlCharacters()
    {
        QCOMPARE(SqlHelpers::searchable(with("Ко", kNul, "вал\tь\r\n") + QChar(0x1b) + QChar(0x7f) + QChar(0x85)),
                 s("Коваль"));
        QCOMPARE(SqlHelpers::searchable(s("50% знижки_ «Явір» — ґ")), s("50% знижки_ «Явір» — ґ"));
        const QVariantList params = SqlHelpers::searchable(QVariantList{with("a", kNul, "b"), 7, QVariant()});
        QCOMPARE(params.at(0).toString(), s("ab"));
        QCOMPARE(params.at(1).toInt(), 7);
        QVERIFY(params.at(2).isNull());
        // a pattern is made of the text without them, escapes kept
        QCOMPARE(SqlHelpers::escapeLike(with("5", kNul, "0%_")), s("50\\%\\_"));
    }

    void everySearchTakesTheTextWithout_data() { TestDatabase::backendRows(); }
    void everySearchTakesTheTextWithout()
    {
        FIXTURE(f);
        f.exec(s("INSERT INTO People (ID_People, Family) VALUES (1, 'Коваленко Олена'), (2, 'Петренко Іван'), "
                 "(3, 'Ковальчук Марія')"));
        f.exec(s("INSERT INTO Object (IKN, Address, Area) VALUES ('3222080401:01:001:0007', 'с. Нове, вул. Лісова', 2500)"));
        f.exec(s("INSERT INTO UserRec (ID_Object, ID_TypeOwner, ID_Type, NameUser) "
                 "SELECT max(ID_Object), 1, 1, 'Приватний' FROM Object"));
        DataView *people = f.open("QbPeople");
        try {
            // a list's search by typing: by prefix and by the whole name
            QVERIFY(people->locate(s("Family"), with("Пет", kNul, "ре"), DataView::Prefix));
            QCOMPARE(people->value(s("ID_People")).toInt(), 2);
            QVERIFY(people->locate(s("Family"), with("коваленко олена", s("\r\n"), ""), DataView::CaseInsensitive));
            QCOMPARE(people->value(s("ID_People")).toInt(), 1);
            QVERIFY(!people->locate(s("Family"), with("Сидор", kNul, ""), DataView::Prefix));

            // the search window of a reference list
            ResultSearch search(const_cast<Server &>(f.views->server()), f.engine, people,
                                ResultSearch::Matches{s("People"), s("ID_People"), s("Family"),
                                                      ResultSearch::likeCondition(s("Family"))});
            QVERIFY(search.find({ResultSearch::contains(with("альч", kNul, "ук"))}));
            QCOMPARE(search.matchCount(), 1);
            QCOMPARE(people->value(s("ID_People")).toInt(), 3);
            // a text given as it is, not made into a pattern
            QVERIFY(search.find({with("Коваленко", kNul, " Олена")}));
            QCOMPARE(people->value(s("ID_People")).toInt(), 1);
            QVERIFY(search.find({ResultSearch::startsWith(with("Ков", s("\t"), ""))}));
            QCOMPARE(search.matchCount(), 2);

            // the suggestions while a name is typed, and a customer found by name
            const QStringList suggested = TextLookups::startingWith(f.views->server(), f.engine, s("People"), s("Family"),
                                                                    with("Ков", kNul, "ал"), 10);
            QCOMPARE(suggested, (QStringList{s("Коваленко Олена"), s("Ковальчук Марія")}));
            QCOMPARE(TextLookups::keyWithText(f.views->server(), f.engine, s("People"), s("ID_People"), s("Family"),
                                              with("Петренко Іван", s("\n"), ""), s("ID_People"))
                         .toInt(),
                     2);

            // the search of the cadastral plots
            DataView *plots = f.open("QbObjUser");
            PlotSearch plotSearch(*f.views, plots);
            QVERIFY(plotSearch.find(PlotSearch::ByAddress, with("Ліс", kNul, "ова")));
            QVERIFY(plotSearch.find(PlotSearch::BySubject, with("Прив", s("\r\n"), "атний")));
            QVERIFY(plotSearch.find(PlotSearch::ByIkn, with("0401:01", s("\t"), ":001")));
            QCOMPARE(plotSearch.count(), 1);
        } catch (const DbError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(SearchControlsTest)
#include "tst_searchcontrols.moc"
