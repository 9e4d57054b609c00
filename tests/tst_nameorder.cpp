// Lists of names in the Ukrainian alphabet on both backends: Ґ after Г, Є
// after Е, И before І before Ї, letter case and the apostrophe counting only
// after the letters; and on the embedded database the lists read their order
// from an index instead of sorting.

#include "ViewFixture.h"

#include "data/SqliteFunctions.h"

#include <QCollator>
#include <QSqlQuery>

#include <memory>

namespace {

// The names in the order a Ukrainian reader expects.
const QStringList kOrdered = {
    QStringLiteral("абрамович"), QStringLiteral("Андрієнко"), QStringLiteral("Бурко"),
    QStringLiteral("Буряк"),     QStringLiteral("Бур'ян"),    QStringLiteral("Гаврилюк"),
    QStringLiteral("Ґудзь"),     QStringLiteral("Дмитренко"), QStringLiteral("Еней"),
    QStringLiteral("Євтушенко"), QStringLiteral("Єрмак"),     QStringLiteral("Жук"),
    QStringLiteral("Иваничук"),  QStringLiteral("Іваненко"),  QStringLiteral("Ігнатенко"),
    QStringLiteral("Їжак"),      QStringLiteral("Йосипенко"), QStringLiteral("Щербак"),
    QStringLiteral("Юрченко"),   QStringLiteral("Яковенко"),
};

QStringList shown(DataView *v, const QString &field)
{
    QStringList out;
    for (int r = 0; r < v->rowCount(); ++r)
        out << v->valueAt(r, v->fieldIndex(field)).toString();
    return out;
}

} // namespace

class TstNameOrder : public QObject {
    Q_OBJECT

private slots:
    void listsInUkrainianOrder_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("field");
        for (const char *b : {"sqlite", "postgres"}) {
            QTest::newRow(qPrintable(s(b) + s(" people")))
                << s(b) << s("QbPeople") << s("INSERT INTO People (Family) VALUES (?)") << s("Family");
            QTest::newRow(qPrintable(s(b) + s(" firms")))
                << s(b) << s("QbFirm") << s("INSERT INTO Firm (Name_Who) VALUES (?)") << s("Name_Who");
            QTest::newRow(qPrintable(s(b) + s(" kinds")))
                << s(b) << s("TbTypeWork") << s("INSERT INTO TypeWork (ID_TypeWork, Name) VALUES (?, ?)") << s("Name");
        }
    }
    void listsInUkrainianOrder()
    {
        QFETCH(QString, view);
        QFETCH(QString, insert);
        QFETCH(QString, field);
        FIXTURE(f);
        f.exec(QStringLiteral("DELETE FROM %1").arg(f.view(qPrintable(view))->table()));
        // Put in backwards, so that the order of the keys tells nothing.
        for (qsizetype i = kOrdered.size() - 1; i >= 0; --i) {
            if (insert.count(u'?') == 2)
                f.exec(insert, {int(1000 + i), kOrdered.at(i)});
            else
                f.exec(insert, {kOrdered.at(i)});
        }
        DataView *v = f.open(qPrintable(view));
        QCOMPARE(shown(v, field), kOrdered);
        // The reverse order as well.
        v->setOrderBy(field + QStringLiteral(" DESC"));
        QStringList reversed = kOrdered;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(shown(v, field), reversed);
    }

    // The people and firm lists and the streets of a place read their keys
    // through an index in the order of names, without sorting.
    void embeddedListsReadAnIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("people") << s("SELECT ID_People FROM People ORDER BY Family COLLATE ukrainian, ID_People");
        QTest::newRow("firms") << s("SELECT ID_Firm FROM Firm ORDER BY Name_Who COLLATE ukrainian, ID_Firm");
        QTest::newRow("streets") << s("SELECT ID_Street FROM Street WHERE ID_Kuatu = 1 "
                                      "ORDER BY NameStreet COLLATE ukrainian, ID_Street");
    }
    void embeddedListsReadAnIndex()
    {
        QFETCH(QString, sql);
        TestDatabase t(s("sqlite"));
        Fixture f(t);
        QSqlQuery q = execQuery(f.engine, QStringLiteral("EXPLAIN QUERY PLAN ") + sql);
        QStringList plan;
        while (q.next())
            plan << q.value(3).toString();
        QVERIFY2(plan.join(u' ').contains(QLatin1String("_Order")), qPrintable(plan.join(u'\n')));
        QVERIFY2(!plan.join(u' ').contains(QLatin1String("TEMP B-TREE")), qPrintable(plan.join(u'\n')));
    }

    // The embedded database's collations give the order of the comparisons
    // they stand for, whatever the characters: Latin with accents, letters
    // beyond the basic plane, digits inside numbers; a stored text that is
    // not valid UTF-8 sorts without harm.
    void embeddedCollationsAsTheirComparisons()
    {
        TestDatabase t(s("sqlite"));
        Fixture f(t);
        f.exec(QStringLiteral("CREATE TABLE Texts (T text)"));
        const QStringList texts = {s("Ärger"),       s("Zorro"),     s("émile"),      s("Ґава"),
                                   s("гава"),        s("𝔸лфавіт"),  s("101/10/02"),  s("101/2/01"),
                                   s("101/02/01"),   s("Д-19797/3"), s("Д-9/12"),     s("Бур'ян"),
                                   s("буряк"),       s("😀 смайл"), QString(),       s("abc")};
        for (const QString &text : texts)
            f.exec(QStringLiteral("INSERT INTO Texts (T) VALUES (?)"), {text});
        const auto sorted = [&](const char *collation) {
            QStringList out;
            QSqlQuery q = execQuery(f.engine, QStringLiteral("SELECT T FROM Texts ORDER BY T COLLATE %1, rowid")
                                                  .arg(QLatin1String(collation)));
            while (q.next())
                out << q.value(0).toString();
            return out;
        };
        std::unique_ptr<QCollator> collator(SqliteFunctions::ukrainianCollator());
        QStringList expected = texts;
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const QString &a, const QString &b) { return collator->compare(a, b) < 0; });
        QCOMPARE(sorted(kTextCollation), expected);
        expected = texts;
        std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
            return SqliteFunctions::compareNumbers(a, b) < 0;
        });
        QCOMPARE(sorted(kNumberCollation), expected);

        f.exec(QStringLiteral("INSERT INTO Texts (T) VALUES (CAST(x'41ff80c3e2' AS TEXT))"));
        f.exec(QStringLiteral("INSERT INTO Texts (T) VALUES (CAST(x'eda080' AS TEXT))"));
        QCOMPARE(sorted(kTextCollation).size(), texts.size() + 2);
        QCOMPARE(sorted(kNumberCollation).size(), texts.size() + 2);
    }

    // The collation of names gives, for every two texts, the answer the
    // collator gives: names that differ in a letter, its case, an apostrophe,
    // a hyphen, a space, an accent or a combining mark, punctuation alone,
    // the empty text; asked again once it has met them all, and after it
    // has met more texts than it keeps.
    void embeddedNameCollationAgreesPairwise()
    {
        TestDatabase t(s("sqlite"));
        Fixture f(t);
        f.exec(QStringLiteral("CREATE TABLE Texts (T text)"));
        QStringList texts = {s(""), s("-"), s("'"), s(" "), s("Бур'ян"), s("Бурян"), s("бур'ян"), s("Бур-ян"),
                             s("Бур ян"), s("БУРЯН"), s("Буряна"), s("Бур'яна"), s("Ёж"), s("Еж"), s("Е\u0308ж"),
                             s("Йосип"), s("И\u0306осип"), s("Иосип"), s("Ґава"), s("Гава"), s("ґава"), s("Ärger"),
                             s("Arger"), s("arger"), s("Zorro"), s("101/2/01"), s("101/10/02"), s("Д-19797/3"),
                             s("ТОВ \"Агро\""), s("ТОВ Агро"), s("ТОВ «Агро»"), s("𝔸лфавіт"), s("😀 смайл"),
                             s("Ї"), s("ї"), s("І"), s("Ǐ"), s("ß"), s("ss"), s("Щ"), s("ЩЩ"), s("Щ-")};
        // Names of the kind the offices keep: family, name and patronymic.
        const QStringList parts = {s("Бондар"), s("бондар"), s("Бондарь"), s("Бон'дар"), s("Ігор"), s("Ігорович"),
                                   s("Іван"), s("Їжак"), s("Євген"), s("Єва"), s("Ґудзь"), s("Гудзь")};
        for (const QString &a : parts)
            for (const QString &b : parts)
                texts << a + u' ' + b;
        for (const QString &text : texts)
            f.exec(QStringLiteral("INSERT INTO Texts (T) VALUES (?)"), {text});
        QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM Texts WHERE T = ''")).toInt(), 1);
        std::unique_ptr<QCollator> collator(SqliteFunctions::ukrainianCollator());
        const auto sign = [](int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; };
        const auto agrees = [&] {
            QSqlQuery q = execQuery(f.engine, QStringLiteral("SELECT x.T, y.T, x.T < y.T COLLATE ukrainian, "
                                                             "x.T > y.T COLLATE ukrainian FROM Texts x, Texts y"));
            int pairs = 0;
            while (q.next()) {
                const QString a = q.value(0).toString(), b = q.value(1).toString();
                const int expected = sign(collator->compare(a, b));
                const int got = q.value(2).toInt() ? -1 : q.value(3).toInt() ? 1 : 0;
                if (got != expected)
                    qWarning() << a << b << got << expected;
                if (got != expected)
                    return false;
                ++pairs;
            }
            return pairs == texts.size() * texts.size();
        };
        QVERIFY(agrees());
        QVERIFY(agrees());
        // More texts than it keeps: it forgets them and goes on agreeing.
        f.exec(QStringLiteral("CREATE TABLE Many (T text)"));
        f.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 70000) "
                              "INSERT INTO Many (T) SELECT 'Ім''я ' || i FROM n"));
        QCOMPARE(f.one(QStringLiteral("SELECT count(*) FROM (SELECT T FROM Many ORDER BY T COLLATE ukrainian)")).toInt(),
                 70000);
        QVERIFY(agrees());
    }
};

QTEST_GUILESS_MAIN(TstNameOrder)
#include "tst_nameorder.moc"
