// Dative and genitive forms of people's names, and initials.
//
// The expected forms follow Український правопис (2019), § 142 «Відмінювання
// прізвищ», and its sections on the nouns of the first and second
// declensions, which first names and patronymics follow; and Український
// правопис (1993), § 102 «Відмінювання прізвищ». Of the two datives of the
// second declension the program writes -у (-ю) (Шевченку Тарасу Григоровичу).

#include "NameTable.h"
#include "base/DaxFunctions.h"

#include <QTest>

using namespace DaxFunctions;

// Checks the Ukrainian declension and initials functions of DaxFunctions against tables of
// expected forms. Qt Test pairs each slot with the one of the same name ending in _data: that one
// fills a table, then the test slot runs once for each row and fetches the columns by name. Whole
// names go through PersonsDative and PersonGenitive, single words through the surname, first name
// and patronymic functions, and a separate table of names through both cases. A column's name and
// type must therefore agree between the two slots of a pair.
class NameForms : public QObject {
    Q_OBJECT

    static void addTextColumns()
    {
        // Both slots that use these columns fetch them as "text" and "expected", so a change of
        // name or type here has to be made there too.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
    }
    static void row(const char *text, const char *expected)
    {
        // The input doubles as the row's tag, so a failure report names the text that went wrong.
        // Values are streamed in the order in which the columns were added.
        QTest::newRow(text) << QString::fromUtf8(text) << QString::fromUtf8(expected);
    }

private Q_SLOTS:
    // Words are expected to be taken three to a person, surname first, each person declined by
    // their own gender and the results joined with «та».
    void personsDative_data()
    {
        // Columns must exist before the first row is added.
        addTextColumns();
        row("Шевченко Тарас Григорович", "Шевченку Тарасу Григоровичу");
        row("Коваленко Марія Іванівна", "Коваленко Марії Іванівні");
        row("Іванов Іван Іванович Петренко Олена Петрівна",
            "Іванову Івану Івановичу та Петренко Олені Петрівні");
        row("Левицька Ольга Петрівна", "Левицькій Ользі Петрівні");
        row("Вишневський Андрій Олегович", "Вишневському Андрію Олеговичу");
        // The word in brackets must vanish before the words are counted; otherwise it would stand
        // where the first name is expected.
        row("Іванов (директор) Іван Іванович", "Іванову Івану Івановичу");
        // A comma or full stop parts words just as a space does.
        row("Іванов,Іван.Іванович", "Іванову Івану Івановичу");
        row("  Ткаченко   Ігор   Миколайович  ", "Ткаченку Ігорю Миколайовичу");
        // One surname, three outcomes side by side: Бойку for the men, Бойко unchanged for the
        // woman. The gender must be worked out afresh for each group of three.
        row("Бойко Микола Петрович Бойко Ганна Іванівна Бойко Лев Миколайович",
            "Бойку Миколі Петровичу та Бойко Ганні Іванівні та Бойку Леву Миколайовичу");
        row("Коваль Ігор Петрович Коваль Ольга Петрівна",
            "Ковалю Ігорю Петровичу та Коваль Ользі Петрівні");
        row("Нечуй-Левицький Іван Семенович", "Нечую-Левицькому Івану Семеновичу");
        // With two words the first name has to settle the gender: Олена keeps Петренко as it is,
        // while Іван below turns it into Петренку.
        row("Петренко Олена", "Петренко Олені");
        // Past the ninth word nothing is read.
        row("Бойко Микола Петрович Бойко Ганна Іванівна Бойко Лев Миколайович Зайвий",
            "Бойку Миколі Петровичу та Бойко Ганні Іванівні та Бойку Леву Миколайовичу");
        // A surname in capitals stays as typed, while the other words of the same name are still
        // declined.
        row("ШЕВЧЕНКО Тарас Григорович", "ШЕВЧЕНКО Тарасу Григоровичу");
        // No patronymic: the surname takes the male rules.
        row("Петренко Іван", "Петренку Івану");
        // One word gives no gender to go by: left as typed.
        row(" Петренко ", "Петренко");
        row("", "");
    }
    void personsDative()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PersonsDative(text), expected);
    }

    void personGenitive_data()
    {
        addTextColumns();
        row("Шевченко Тарас Григорович", "Шевченка Тараса Григоровича");
        row("Іванова Ольга Петрівна", "Іванової Ольги Петрівни");
        row("Левицька Марія Іванівна", "Левицької Марії Іванівни");
        row("Вишневський Андрій Олегович", "Вишневського Андрія Олеговича");
        // Unlike the dative, the genitive takes a single person: the fourth word is dropped and
        // does not begin another name.
        row("Чорна Галина Петрівна Зайве", "Чорної Галини Петрівни");
        row("ШЕВЧЕНКО Тарас Григорович", "ШЕВЧЕНКО Тараса Григоровича");
        row("Петренко", "Петренко");
        row("  Петренко  ", "Петренко");
        // Without a patronymic the first name tells the gender.
        row("Петренко Іван", "Петренка Івана");
        row("Петренко Олена", "Петренко Олени");
        row("", "");
    }
    void personGenitive()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(PersonGenitive(text), expected);
    }

    // Each word operation with the rules whose order decides.
    void wordForms_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("patronymic");
        QTest::addColumn<QString>("expected");
        // This lambda hides the static helper of the same name. Its tag joins form, word and
        // patronymic, because a word such as Ковальчук appears with several patronymics and would
        // otherwise give identical tags.
        const auto row = [](const char *form, const char *word, const char *patronymic,
                            const char *expected) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(QLatin1String(form),
                                                                    QString::fromUtf8(word),
                                                                    QString::fromUtf8(patronymic))))
                << QString::fromLatin1(form) << QString::fromUtf8(word) << QString::fromUtf8(patronymic)
                << QString::fromUtf8(expected);
        };
        // The patronymic alone decides here: Іванович gives Ковальчуку, Іванівна in the next row
        // leaves the surname untouched.
        row("SurnameDative", "Ковальчук", "Іванович", "Ковальчуку");
        row("SurnameDative", "Ковальчук", "Іванівна", "Ковальчук");
        // The fleeting е drops out and the soft ц takes -ю: Кравець, Кравц-, Кравцю.
        row("SurnameDative", "Кравець", "", "Кравцю");
        row("SurnameDative", "Гуляєв", "", "Гуляєву");
        // An adjective in -а takes -ій, whereas the noun Стрілка in the next row takes -і and
        // changes к to ц.
        row("SurnameDative", "Чорна", "Іванівна", "Чорній");
        row("SurnameDative", "Стрілка", "Іванівна", "Стрілці");
        row("SurnameDative", "Мала", "Іванівна", "Малій");
        // The і of the closed last syllable becomes е once an ending opens it: Гребінь, Гребеню.
        row("SurnameDative", "Гребінь", "Іванович", "Гребеню");
        // Spaces around both arguments are ignored. A man's surname in -а also follows the first
        // declension, with к changing to ц.
        row("SurnameDative", " Сорока ", "Іванович ", "Сороці");
        row("SurnameGenitive", "Вірменян", "Петрович", "Вірменяна");
        row("SurnameGenitive", "Бондар", "Петрович", "Бондаря");
        row("SurnameGenitive", "Гончаренко", "Петрівна", "Гончаренко");
        row("SurnameGenitive", "Сорока", "Петрівна", "Сороки");
        row("SurnameGenitive", "Кобзар", "", "Кобзаря");
        row("SurnameGenitive", "Пшениця", "Петрівна", "Пшениці");
        row("SurnameGenitive", "Зоря", "Петрівна", "Зорі");
        row("SurnameGenitive", "Гайдай", "Петрович", "Гайдая");
        row("SurnameGenitive", "Фомін", "", "Фоміна");
        row("SurnameGenitive", "Фомін", "Петрович", "Фоміна");
        row("SurnameGenitive", "Ільїн", "Петрович", "Ільїна");
        row("SurnameGenitive", "Мельник", "Петрович", "Мельника");
        row("FirstNameDative", "Ігор", "", "Ігорю");
        row("FirstNameDative", "Микола", "", "Миколі");
        row("FirstNameDative", "Лев", "", "Леву");
        row("FirstNameDative", "Петро", "", "Петру");
        row("FirstNameDative", "Ілля", "", "Іллі");
        row("FirstNameDative", "Олександр", "", "Олександру");
        row("FirstNameDative", "Наталка", "", "Наталці");
        // The spelling with a soft sign must end up the same as Ігор: the ь gives way to -ю and is
        // not kept before it.
        row("FirstNameDative", "Ігорь", "", "Ігорю");
        row("FirstNameGenitive", "Петро", "", "Петра");
        row("FirstNameGenitive", "Юрій", "", "Юрія");
        row("FirstNameGenitive", "Марат", "", "Марата");
        row("FirstNameGenitive", "Оксана", "", "Оксани");
        row("FirstNameGenitive", "Наталка", "", "Наталки");
        row("FirstNameGenitive", "Ян", "", "Яна");
        // Without a patronymic the shape of the surname tells a woman's
        // surname; failing that, the surname is a man's.
        row("SurnameGenitive", "Іванова", "", "Іванової");
        row("SurnameDative", "Левицька", "", "Левицькій");
        row("SurnameGenitive", "Коваль", "", "Коваля");
        // A woman's surname in -о or a consonant stays as it is.
        row("SurnameGenitive", "Стефанишин", "Іванівна", "Стефанишин");
        row("SurnameDative", "Петренко", "Іванівна", "Петренко");
        row("SurnameDative", "Соловей", "Іванівна", "Соловей");
        // Nouns and adjectives in -а.
        row("SurnameGenitive", "Біла", "Петрівна", "Білої");
        // Біла and Сова come with the same patronymic, so gender cannot separate them; the word
        // itself must be recognised as adjective (Білій) or noun (Сові).
        row("SurnameDative", "Біла", "Петрівна", "Білій");
        row("SurnameGenitive", "Сова", "Петрівна", "Сови");
        row("SurnameDative", "Сова", "Петрівна", "Сові");
        row("SurnameGenitive", "Панібудьласка", "Петрович", "Панібудьласки");
        row("SurnameDative", "Панібудьласка", "Петрович", "Панібудьласці");
        // Before the dative -і the last consonant changes: г to з here, х to с in Гречуха below,
        // as к to ц in Панібудьласка above.
        row("SurnameDative", "Мамалига", "Петрович", "Мамализі");
        row("SurnameDative", "Гречуха", "Петрівна", "Гречусі");
        // The fleeting vowels, soft and hard -р.
        row("SurnameGenitive", "Моток", "Петрович", "Мотка");
        row("SurnameGenitive", "Бусел", "Петрович", "Бусла");
        row("SurnameGenitive", "Свекор", "Петрович", "Свекра");
        // Снігир is soft and takes -я, Снігур is hard and takes -а, so a final -р does not settle
        // the ending by itself.
        row("SurnameGenitive", "Снігир", "Петрович", "Снігиря");
        row("SurnameGenitive", "Снігур", "Петрович", "Снігура");
        row("SurnameDative", "Журавель", "Петрович", "Журавлю");
        // Surnames in -их are not declined.
        row("SurnameGenitive", "Черних", "Петрович", "Черних");
        row("SurnameDative", "Довгих", "Петрович", "Довгих");
        // Capitals are left as typed, in either part of a double surname.
        row("SurnameGenitive", "НЕЧУЙ-ЛЕВИЦЬКИЙ", "Іванович", "НЕЧУЙ-ЛЕВИЦЬКИЙ");
        // A woman's name ending in a consonant: the male pattern would give Любова, so it has to
        // be caught before the general rule for consonants.
        row("FirstNameGenitive", "Любов", "", "Любові");
        row("FirstNameDative", "Любов", "", "Любові");
        row("FirstNameGenitive", "Нінель", "", "Нінелі");
        row("FirstNameGenitive", "Кармен", "", "Кармен");
        // After a vowel the final я turns into ї, not і: Майя, Майї, and likewise Ія, Ії.
        row("FirstNameGenitive", "Майя", "", "Майї");
        row("FirstNameDative", "Ія", "", "Ії");
        row("FirstNameGenitive", "Мар'яна", "", "Мар'яни");
        row("FirstNameDative", "Ольга", "", "Ользі");
        row("FirstNameGenitive", "Гнат", "", "Гната");
        row("FirstNameDative", "Гнат", "", "Гнату");
        row("FirstNameGenitive", "Ігор", "", "Ігоря");
        // Here і becomes о in the opened syllable, Федір to Федора and Яків to Якову, unlike
        // Гребінь, where it becomes е.
        row("FirstNameGenitive", "Федір", "", "Федора");
        row("FirstNameDative", "Яків", "", "Якову");
        // Лазар and Захар share the ending -ар yet decline differently, soft and hard.
        row("FirstNameGenitive", "Лазар", "", "Лазаря");
        row("FirstNameGenitive", "Захар", "", "Захара");
        row("PatronymicGenitive", "Юріївна", "", "Юріївни");
        row("PatronymicGenitive", "Ілліч", "", "Ілліча");
        row("PatronymicDative", "Іванівна", "", "Іванівні");
        row("PatronymicDative", "Іванович", "", "Івановичу");
        row("PatronymicDative", "Ільїч", "", "Ільїчу");
        // A patronymic with none of the usual endings is returned unchanged.
        row("PatronymicDative", "Оглы", "", "Оглы");
        row("PatronymicGenitive", "Іванівна", "", "Іванівни");
        row("PatronymicGenitive", "Іванович", "", "Івановича");
        row("PatronymicGenitive", "Оглы", "", "Оглы");
    }
    void wordForms()
    {
        QFETCH(QString, form);
        QFETCH(QString, word);
        QFETCH(QString, patronymic);
        QFETCH(QString, expected);
        QString got;
        // Only the surname functions receive the patronymic. The last branch takes every remaining
        // form name, so a new form needs its own branch ahead of it.
        if (form == QLatin1String("SurnameDative"))
            got = SurnameDative(word, patronymic);
        else if (form == QLatin1String("SurnameGenitive"))
            got = SurnameGenitive(word, patronymic);
        else if (form == QLatin1String("FirstNameDative"))
            got = FirstNameDative(word);
        else if (form == QLatin1String("FirstNameGenitive"))
            got = FirstNameGenitive(word);
        else if (form == QLatin1String("PatronymicDative"))
            got = PatronymicDative(word);
        else
            got = PatronymicGenitive(word);
        QCOMPARE(got, expected);
    }

    // The table of real names: every ending class in both cases.
    void nameTable_data()
    {
        QTest::addColumn<QString>("nominative");
        QTest::addColumn<QString>("genitive");
        QTest::addColumn<QString>("dative");
        for (const NameTableRow &r : kNameTable)
            QTest::newRow(r.nominative) << QString::fromUtf8(r.nominative) << QString::fromUtf8(r.genitive)
                                        << QString::fromUtf8(r.dative);
    }
    void nameTable()
    {
        QFETCH(QString, nominative);
        QFETCH(QString, genitive);
        QFETCH(QString, dative);
        // QCOMPARE leaves the slot on a mismatch, so the dative of a row is compared only when its
        // genitive was right.
        QCOMPARE(PersonGenitive(nominative), genitive);
        QCOMPARE(PersonsDative(nominative), dative);
    }
    // A floor on the size of the table, so that losing many of its rows fails the test instead of
    // quietly checking less.
    void nameTableSize() { QVERIFY(std::size(kNameTable) >= 150); }

    void initials_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("familyShort");
        QTest::addColumn<QString>("shortFamily");
        const auto row = [](const char *name, const char *fs, const char *sf) {
            QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(fs) << QString::fromUtf8(sf);
        };
        row("Петренко Іван Петрович", "Петренко І. П.", "І. П. Петренко");
        row("Петренко Іван", "Петренко І.", "І. Петренко");
        row("Петренко", "Петренко", "Петренко");
        // A name already written with initials comes back unchanged from both functions, whereas
        // in the next row a full stop between full words merely separates them.
        row("І.П. Петренко", "І.П. Петренко", "І.П. Петренко");
        row("Петренко Іван.Петрович", "Петренко І. П.", "І. П. Петренко");
        row("Петренко Іван Петрович Зайвий", "Петренко І. П.", "І. П. Петренко");
        row("Петренко   Іван   Петрович", "Петренко І. П.", "І. П. Петренко");
        // The trailing space must not yield an empty initial or a stray space.
        row("Петренко ", "Петренко", "Петренко");
        row("", "", "");
    }
    void initials()
    {
        QFETCH(QString, name);
        QFETCH(QString, familyShort);
        QFETCH(QString, shortFamily);
        QCOMPARE(FamilyShort(name), familyShort);
        QCOMPARE(ShortFamily(name), shortFamily);
    }
};

// The tests need no GUI application. The .moc file is included below because the Q_OBJECT class is
// defined in this source file, not in a header.
QTEST_GUILESS_MAIN(NameForms)
#include "tst_nameforms.moc"
