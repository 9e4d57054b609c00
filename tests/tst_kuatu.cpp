// The territorial code over a small fixture of areas, districts, councils,
// settlements and streets, on both backends: decoding, the settlement text of
// an address, the street text under the street restriction, and the chooser's
// cascade driven by scripted list outcomes.

#include "ViewFixture.h"

#include "reference/Kuatu.h"

#include <deque>

namespace {

// Area 32 "Київська область" with
//   district 210 "Біла Церква" (a city: no councils),
//   district 220 "Київський район" with the councils
//     80400 "Лісове/с." (settlements 80401 "Нове", 80402 "Нова-Гребля",
//                        80403 "Дальнє" of an unknown kind),
//     80600 "Рокитне/м.", 80800 "Зелена" of kind "р", 81000 "Хутори" of kind "с",
//     82000 "Вишневе/с-Ще";
// area 46 "Львівська область" without districts.
void fillTerritory(Fixture &f)
{
    // Councils and settlements refer to a kind by its short letter, not by ID_TypePlace's number
    // here. The kind 'р' is needed for council 80800, whose settlement text is expected to be the
    // district's name.
    f.exec(s("INSERT INTO TypePlace (ID_TypePlace, NameSmall, Name) VALUES (1, 'с', 'село'), (2, 'м', 'місто'), "
             "(3, 'р', 'район')"));
    // NameSmall holds a number that comes back as AreaShort. The "/обл." tail of area 46 is there
    // to be cut from the settlement text, while the decoded and chosen names keep such tails.
    f.exec(s("INSERT INTO Area (ID_Area, Name, NameSmall) VALUES (32, 'Київська область', '10'), "
             "(46, 'Львівська область/обл.', '13')"));
    f.exec(s("INSERT INTO Region (ID_Area, ID_Region, Name) VALUES (32, 210, 'Біла Церква'), "
             "(32, 220, 'Київський район')"));
    // ID_Code is the key the settlements point to; ID_Advice is the five digits found in the code.
    // The tail after the slash decides the wording of a council's text, and "Хутори" has none, so
    // its kind is used instead. Its capital 'С' checks that kinds match in any letter case.
    f.exec(s("INSERT INTO Advice (ID_Code, ID_Area, ID_Region, ID_Advice, Name, ID_TypePlace) VALUES "
             "(1, 32, 220, 80400, 'Лісове/с.', 'с'), (2, 32, 220, 80600, 'Рокитне/м.', 'м'), "
             "(3, 32, 220, 80800, 'Зелена', 'р'), (4, 32, 220, 81000, 'Хутори', 'С'), "
             "(5, 32, 220, 82000, 'Вишневе/с-Ще', 'с')"));
    // ID_Advice here is the council's ID_Code, not its five digits: 1 is "Лісове/с." and 4 is
    // "Хутори". The kind 'х' has no row in TypePlace, so "Дальнє" must come out without a kind.
    f.exec(s("INSERT INTO Place (ID_Code, ID_Area, ID_Region, ID_Advice, ID_Place, Name, ID_TypePlace) VALUES "
             "(1, 32, 220, 1, 80401, 'Нове', 'с'), (2, 32, 220, 1, 80402, 'Нова-Гребля', 'С'), "
             "(3, 32, 220, 1, 80403, 'Дальнє', 'х'), (4, 32, 220, 4, 81001, 'Хутір', 'с')"));
    // Opened after the inserts, so the views load the rows above. A test that adds rows later has
    // to refresh the view concerned.
    for (const char *name : {"TbTypePlace", "TbTypeStreet", "TbArea", "TbRegion", "TbAdvice", "TbPlace", "TbStreet"})
        f.open(name);
}

// One list shown by the chooser: the class it must be, where the user moves
// (field = value in that list's view) and the mode word the list leaves.
struct Shown {
    // Compared with the list name that SelectKuatu passes to its callback.
    const char *list;
    const char *field;
    int value;
    // "Ok" goes down one level, or finishes at a settlement; "Selected" makes the unit of this
    // list final; "Cancel" goes back up one level, and at the area list ends the choice.
    const char *outcome;
};

} // namespace

// The data rows of each test are the backends, so the cases themselves sit in local tables walked
// by a loop. The name of a case goes into the failure message, since the data row would tell the
// backend alone.
class TstKuatu : public QObject {
    Q_OBJECT

private slots:
    void decode_data() { TestDatabase::backendRows(); }
    // Checks both results of a decoding: the names collected in the Kuatu object and the rows on
    // which the shared views are left.
    void decode()
    {
        FIXTURE(f);
        fillTerritory(f);
        Kuatu kuatu(*f.views);
        // The names are listed as area, its short form, district, council, settlement.
        // "3222080401" splits into 32, 220 and 80401, and its council is 80400. A level that is
        // not found leaves itself and the levels below empty: with district 999 just the area's
        // two names remain. Hyphens and the cadastral tail after the tenth digit make no
        // difference.
        const struct {
            const char *name, *code;
            QStringList names;
        } rows[] = {
            {"settlement", "3222080401",
             {s("Київська область"), s("10"), s("Київський район"), s("Лісове/с."), s("село Нове")}},
            {"settlement kind in other case", "3222080402",
             {s("Київська область"), s("10"), s("Київський район"), s("Лісове/с."), s("село Нова-Гребля")}},
            {"settlement of an unknown kind", "32-220-80403",
             {s("Київська область"), s("10"), s("Київський район"), s("Лісове/с."), s("Дальнє")}},
            {"council code", "3222080400",
             {s("Київська область"), s("10"), s("Київський район"), s("Лісове/с."), QString()}},
            {"missing settlement", "3222080409",
             {s("Київська область"), s("10"), s("Київський район"), s("Лісове/с."), QString()}},
            {"district only", "32210",
             {s("Київська область"), s("10"), s("Біла Церква"), QString(), QString()}},
            {"missing council", "3221000000",
             {s("Київська область"), s("10"), s("Біла Церква"), QString(), QString()}},
            {"missing district", "3299980401", {s("Київська область"), s("10"), QString(), QString(), QString()}},
            {"missing area", "9922080401", {QString(), QString(), QString(), QString(), QString()}},
            {"one digit", "3", {QString(), QString(), QString(), QString(), QString()}},
            {"cadastral number", "3222080401:01:002:0003",
             {s("Київська область"), s("10"), s("Київський район"), s("Лісове/с."), s("село Нове")}},
        };
        for (const auto &r : rows) {
            // A modifiable copy, because the check of the settlement below strips the hyphens in
            // place: "32-220-80403" becomes "3222080403", whose last five digits give 80403.
            // Taking the first ten characters before that drops a cadastral tail.
            QString code = s(r.code);
            // A leftover planted on purpose: codes without a settlement, such as "32210", pass
            // only if DecodeKuatu clears the earlier names.
            kuatu.names().PlaceName = s("left from before");
            kuatu.DecodeKuatu(code);
            const KuatuNames &n = kuatu.names();
            // The parentheses around the list are required, since the preprocessor would otherwise
            // split the macro's arguments at the commas inside the braces.
            QVERIFY2((QStringList{n.AreaName, n.AreaShort, n.RegionName, n.AdviceName, n.PlaceName}) == r.names,
                     r.name);
            // The views stand on the units found.
            if (!n.PlaceName.isEmpty())
                QVERIFY2(f.view("TbPlace")->value(s("ID_Place")).toInt()
                             == code.remove(u'-').left(10).right(5).toInt(),
                         r.name);
            // Skipped when no council was found, because the position of the view is not laid down
            // for that case.
            if (!n.AdviceName.isEmpty())
                QVERIFY2(f.view("TbAdvice")->value(s("Name")).toString() == n.AdviceName, r.name);
        }
    }

    void settlementText_data() { TestDatabase::backendRows(); }
    void settlementText()
    {
        FIXTURE(f);
        fillTerritory(f);
        Kuatu kuatu(*f.views);
        // The council's tail picks the wording: "/с." gives "сільська рада", "/м." gives "міська
        // рада", "/с-Ще" gives "селищна рада". A council without a tail takes its kind as a
        // prefix, a district with no council in the code is written as a city with "м. ", and an
        // area alone loses what follows its slash.
        const struct {
            const char *name, *code, *text;
        } rows[] = {
            {"settlement", "3222080401", "с. Нове"},
            {"hyphen removed", "3222080402", "с. НоваГребля"},
            {"settlement of an unknown kind", "3222080403", "Дальнє"},
            {"village council", "3222080400", "Лісове сільська рада"},
            {"town council", "3222080600", "Рокитне міська рада"},
            {"settlement council", "3222082000", "Вишневе селищна рада"},
            {"council of a kind", "3222081000", "с. Хутори"},
            {"settlement of a council of a kind", "3222081001", "с. Хутір"},
            {"district council", "3222080800", "Київський район"},
            {"missing settlement falls back to the council", "3222080409", "Лісове сільська рада"},
            {"city", "3221000000", "м. Біла Церква"},
            {"city code only", "32210", "м. Біла Церква"},
            {"area", "32", "Київська область"},
            {"area name cut", "46", "Львівська область"},
            {"missing area", "9922080401", ""},
            {"blank", "   ", ""},
        };
        for (const auto &r : rows) {
            // Asked twice with the same object, so that the names and view positions left by the
            // first call are shown not to change the answer.
            const QString once = kuatu.SettlementText(s(r.code));
            QVERIFY2(once == s(r.text), qPrintable(s(r.name) + QStringLiteral(": ") + once));
            QVERIFY2(kuatu.SettlementText(s(r.code)) == once, r.name);
        }
    }

    void settlementTextQuotes_data() { TestDatabase::backendRows(); }
    // Follows quotation marks in a settlement's name through the two passes of escaping.
    void settlementTextQuotes()
    {
        FIXTURE(f);
        fillTerritory(f);
        // Uses 80409, a number that fillTerritory leaves free. The first pass turns each quote
        // into a backslash and a quote; the second puts one more backslash before the quote and
        // does not double the existing one, so two backslashes are expected, not three.
        f.exec(s("INSERT INTO Place (ID_Code, ID_Area, ID_Region, ID_Advice, ID_Place, Name, ID_TypePlace) VALUES "
                 "(9, 32, 220, 1, 80409, 'Сад \"Мрія\"', 'с')"));
        // TbPlace was opened before this insert and would not show the new settlement without a
        // refresh.
        f.view("TbPlace")->refresh();
        Kuatu kuatu(*f.views);
        // Escaped for the settlement and once more for the result.
        QCOMPARE(kuatu.SettlementText(s("3222080409")), s("с. Сад \\\\\"Мрія\\\\\""));
    }

    void streetText_data() { TestDatabase::backendRows(); }
    // Looks up streets that the current restriction hides, and checks that the lookup leaves the
    // restriction as it found it.
    void streetText()
    {
        FIXTURE(f);
        fillTerritory(f);
        f.exec(s("INSERT INTO TypeStreet (ID_TypeStreet, Name, NameSmall) VALUES (1, 'вулиця', 'вул.')"));
        // The streets belong to different settlements, so a restriction to one hides the other.
        // Kind 7 of "Садова" has no row in TypeStreet, which gives the case of a name without a
        // prefix.
        f.exec(s("INSERT INTO Street (ID_Kuatu, ID_TypeStreet, NameStreet, ID_Index) VALUES "
                 "('3222080401', 1, 'Шевченка', '08100'), ('3222080402', 7, 'Садова', '08101')"));
        // The database assigns the street keys, so they are read back rather than assumed.
        const int shevchenka = f.one(s("SELECT ID_Street FROM Street WHERE NameStreet = 'Шевченка'")).toInt();
        const int sadova = f.one(s("SELECT ID_Street FROM Street WHERE NameStreet = 'Садова'")).toInt();
        DataView *streets = f.view("TbStreet");
        streets->refresh();
        f.views->setStreetRestriction(s("3222080402"));
        // Proves that the restriction works before the lookup: just "Садова" is visible, and
        // finding "Шевченка" below means looking past it.
        QCOMPARE(streets->rowCount(), 1);

        Kuatu kuatu(*f.views);
        QCOMPARE(kuatu.StreetText(shevchenka), s("вул. Шевченка"));
        QCOMPARE(kuatu.names().StreetName, s("вул. Шевченка"));
        QCOMPARE(kuatu.names().StreetIndex, s("08100"));
        // The restriction is back.
        QVERIFY(f.views->isStreetRestricted());
        QCOMPARE(f.views->streetRestriction(), s("3222080402"));
        // The row count shows that the view itself is filtered again, not merely that the stored
        // restriction text was put back.
        QCOMPARE(streets->rowCount(), 1);
        // A street of a kind that is not there: its name alone.
        QCOMPARE(kuatu.StreetText(sadova), s("Садова"));
        // No such street: everything empty.
        QCOMPARE(kuatu.StreetText(99999), QString());
        // The earlier calls filled these names, so a failed lookup has to clear them rather than
        // leave the previous street's name and index.
        QCOMPARE(kuatu.names().StreetName, QString());
        QCOMPARE(kuatu.names().StreetIndex, QString());
        // Unrestricted stays unrestricted.
        f.views->setStreetRestriction(QString());
        // An empty restriction means all streets are shown; the lookup must not switch a
        // restriction on when there was none.
        QCOMPARE(kuatu.StreetText(shevchenka), s("вул. Шевченка"));
        QVERIFY(!f.views->isStreetRestricted());
        QCOMPARE(streets->rowCount(), 2);
    }

    void select_data() { TestDatabase::backendRows(); }
    // Plays whole conversations with the chooser. Each case gives the incoming text, the lists
    // expected in order with the user's answer to each, then the resulting code and names.
    void select()
    {
        FIXTURE(f);
        fillTerritory(f);
        const QString area = s("Київська область"), region = s("Київський район"), council = s("Лісове/с.");
        // A unit made final above the settlement fills the rest with zeros: area 32 with district
        // 210 gives "3221000000". Names come from the choices made, not from the incoming text, so
        // cancelling at once leaves them empty. Pieces taken on a path later cancelled do stay:
        // with district 220 accepted and then backed out of, "Selected" on area 32 still gives
        // "3222000000".
        const struct {
            const char *name, *text;
            QList<Shown> shown;
            // An empty string here stands for "the incoming text, trimmed", as selectCase reads
            // it.
            const char *result;
            QStringList names;
        } rows[] = {
            {"down to the settlement", "",
             {{"TListArea", "ID_Area", 32, "Ok"},
              {"TListRegion", "ID_Region", 220, "Ok"},
              {"TListAdvice", "ID_Advice", 80400, "Ok"},
              {"TListPlace", "ID_Place", 80402, "Ok"}},
             "3222080402",
             {area, s("10"), region, council, s("село Нова-Гребля")}},
            {"the council made final", "1111111111",
             {{"TListArea", "ID_Area", 32, "Ok"},
              {"TListRegion", "ID_Region", 220, "Ok"},
              {"TListAdvice", "ID_Advice", 80600, "Selected"}},
             "3222080600",
             {area, s("10"), region, s("Рокитне/м."), QString()}},
            {"a cadastral number keeps its tail", "4600000000:01:002:0",
             {{"TListArea", "ID_Area", 32, "Ok"},
              {"TListRegion", "ID_Region", 220, "Ok"},
              {"TListAdvice", "ID_Advice", 80400, "Ok"},
              {"TListPlace", "ID_Place", 80401, "Ok"}},
             "3222080401:01:002:0",
             {area, s("10"), region, council, s("село Нове")}},
            {"the area made final", "",
             {{"TListArea", "ID_Area", 46, "Selected"}},
             "4600000000",
             {s("Львівська область/обл."), QString(), QString(), QString(), QString()}},
            {"a district without councils", "",
             {{"TListArea", "ID_Area", 32, "Ok"}, {"TListRegion", "ID_Region", 210, "Selected"}},
             "3221000000",
             {area, s("10"), s("Біла Церква"), QString(), QString()}},
            {"everything cancelled", "  3222080401 ",
             {{"TListArea", "ID_Area", 46, "Cancel"}},
             "3222080401",
             {QString(), QString(), QString(), QString(), QString()}},
            {"cancel climbs back one level at a time", "",
             {{"TListArea", "ID_Area", 32, "Ok"},
              {"TListRegion", "ID_Region", 220, "Ok"},
              {"TListAdvice", "ID_Advice", 80400, "Ok"},
              {"TListPlace", "ID_Place", 80401, "Cancel"},
              {"TListAdvice", "ID_Advice", 80400, "Cancel"},
              {"TListRegion", "ID_Region", 220, "Cancel"},
              {"TListArea", "ID_Area", 32, "Cancel"}},
             "",
             {area, s("10"), region, council, QString()}},
            {"a piece recorded on a cancelled path stays", "",
             {{"TListArea", "ID_Area", 32, "Ok"},
              {"TListRegion", "ID_Region", 220, "Ok"},
              {"TListAdvice", "ID_Advice", 80400, "Cancel"},
              {"TListRegion", "ID_Region", 220, "Cancel"},
              {"TListArea", "ID_Area", 32, "Selected"}},
             "3222000000",
             {area, s("10"), region, QString(), QString()}},
            {"a short text gets the whole code", "32",
             {{"TListArea", "ID_Area", 32, "Ok"},
              {"TListRegion", "ID_Region", 220, "Ok"},
              {"TListAdvice", "ID_Advice", 81000, "Ok"},
              {"TListPlace", "ID_Place", 81001, "Selected"}},
             "3222081001",
             {area, s("10"), region, s("Хутори"), s("село Хутір")}},
        };
        // The cases share one fixture, so the views keep their positions from case to case. A
        // failed check returns from selectCase alone, and the loop goes on to the next case.
        for (const auto &r : rows)
            selectCase(f, r.name, s(r.text), r.shown, s(r.result), r.names);
    }

private:
    // Stands in for the user: the callback moves the view of the list that opens and returns the
    // scripted word. It is kept out of the private slots because QTest would take a slot for a
    // test of its own.
    static void selectCase(Fixture &f, const char *name, const QString &text, const QList<Shown> &shown,
                           const QString &result, const QStringList &names)
    {
        Kuatu kuatu(*f.views);
        std::deque<Shown> script(shown.begin(), shown.end());
        // Mismatches are collected and checked afterwards, because QVERIFY2 fails with a plain
        // return and the callback has to return a string.
        QStringList wrong;
        const QString got = kuatu.SelectKuatu(text, [&](const QString &list) {
            if (script.empty()) {
                // Past the end of the script the answer is "Cancel", which lets the cascade climb
                // out and finish instead of reading from an empty queue.
                wrong << QStringLiteral("unexpected ") + list;
                return s("Cancel");
            }
            // Copied, not referenced, since pop_front destroys the element.
            const Shown step = script.front();
            script.pop_front();
            if (list != s(step.list))
                wrong << QStringLiteral("%1 instead of %2").arg(list, s(step.list));
            // The view follows the list really asked for, not the scripted one; any name other
            // than the first three leads to TbPlace.
            DataView *view = f.view(list == s("TListArea")     ? "TbArea"
                                    : list == s("TListRegion") ? "TbRegion"
                                    : list == s("TListAdvice") ? "TbAdvice"
                                                               : "TbPlace");
            // The callback returns only the mode word, so the chosen unit reaches SelectKuatu
            // through the current row of the view.
            if (!view->locate(s(step.field), step.value))
                wrong << QStringLiteral("%1 has no %2").arg(list).arg(step.value);
            return s(step.outcome);
        });
        // Checked first, as a list opened out of order explains a wrong code or wrong names better
        // than the later comparisons would.
        QVERIFY2(wrong.isEmpty(), qPrintable(s(name) + u'\n' + wrong.join(u'\n')));
        // Steps left over mean that the cascade ended before showing every expected list.
        QVERIFY2(script.empty(), name);
        QVERIFY2(got == (result.isEmpty() ? text.trimmed() : result), qPrintable(s(name) + QStringLiteral(": ") + got));
        const KuatuNames &n = kuatu.names();
        QVERIFY2((QStringList{n.AreaName, n.AreaShort, n.RegionName, n.AdviceName, n.PlaceName}) == names, name);
    }

private slots:

    // The lists open on the units of the incoming code.
    void selectStartsOnTheCode_data() { TestDatabase::backendRows(); }
    // Reads the views from inside the callback, at the moment a list would appear, and cancels at
    // once so that no choice moves them.
    void selectStartsOnTheCode()
    {
        FIXTURE(f);
        fillTerritory(f);
        Kuatu kuatu(*f.views);
        QVariant seenArea, seenPlace;
        kuatu.SelectKuatu(s("3222080402"), [&](const QString &) {
            seenArea = f.view("TbArea")->value(s("ID_Area"));
            // The settlement view is already in place while the area list is the one being opened,
            // so the positions are set for all levels before the first question.
            seenPlace = f.view("TbPlace")->value(s("ID_Place"));
            return s("Cancel");
        });
        QCOMPARE(seenArea.toInt(), 32);
        QCOMPARE(seenPlace.toInt(), 80402);
    }
};

// No widgets are needed, because the callback replaces the lists; a core application without a GUI
// is enough.
QTEST_GUILESS_MAIN(TstKuatu)
#include "tst_kuatu.moc"
