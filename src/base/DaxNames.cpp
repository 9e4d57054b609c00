// Dative and genitive forms of Ukrainian names, and initials.
//
// The forms follow the declension of people's names in Український правопис
// (2019 edition): § 142 «Відмінювання прізвищ» (§ 102 of the 1993 edition)
// and the sections on the first and second declensions of nouns, which first
// names and patronymics follow. In short:
//
// - Gender is read from the patronymic (-ович/-ич male, -івна/-ївна female);
//   without one, from the first name; without that, from the shape of the
//   surname (-ська, -ова, -іна are a woman's); failing all, male.
// - Surnames and first names in -а/-я go by the first declension, for men
//   and women alike (Сорока: Сороки, Сороці; Зозуля: Зозулі; Майя: Майї),
//   with г, к, х turning into з, ц, с before the dative -і.
// - Adjectival surnames go as adjectives: -ий/-ій (Білий: Білого, Білому;
//   Завгородній: Завгороднього) and a woman's -а/-я forms (Біла: Білої,
//   Білій; Левицька; Іванова; Задорожня: Задорожньої).
// - A man's surname or first name in -о or a consonant goes by the second
//   declension: hard (Мельничук: Мельничука), soft (Коваль: Коваля; Гордій:
//   Гордія; Ігор: Ігоря; Бондар: Бондаря) or mixed (Карпович: Карповича),
//   with the vowel changes of the last syllable (Кривоніс: Кривоноса, Федір:
//   Федора, Лебідь: Лебедя) and the fleeting е and о (Кравець: Кравця);
//   a possessive surname in -ів keeps the о, е of its other cases (Ковалів:
//   Ковалева, Іванів: Іванова).
// - A woman's surname in -о or a consonant is not declined (Петренко,
//   Стефанишин Ірині); nor is anyone's surname in -их (Черних).
// - Each part of a double surname is declined by itself (Нечуй-Левицький:
//   Нечуя-Левицького).
//
// The dative of the second declension has two endings, -ові (-еві, -єві) and
// -у (-ю), both standard. A name is printed as three datives in a row, where
// -ові repeated in each word reads badly; the program therefore writes -у (-ю)
// throughout, in every word of the name (Шевченку Тарасу Григоровичу,
// Ковалю Ігорю Петровичу), so that a word declined on its own has the same
// form as in the full name.
//
// A word that ends in a capital letter, in a vowel foreign to these patterns
// or in no letter at all is left as it is.

#include "DaxFunctions.h"

#include <initializer_list>

namespace DaxFunctions {

namespace {

enum class Gender { Unknown, Male, Female };
enum class Case { Genitive, Dative };

using Words = std::initializer_list<const char16_t *>;

bool isVowel(QChar c)
{
    return QStringView(u"аеєиіїоуюяАЕЄИІЇОУЮЯ").contains(c);
}

bool isApostrophe(QChar c)
{
    return c == u'\'' || c == u'\u2019' || c == u'\u02BC';
}

bool isHushing(QChar c)
{
    return QStringView(u"жчшщ").contains(c);
}

// Lower-case consonants other than й.
bool isConsonant(QChar c)
{
    return QStringView(u"бвгґджзклмнпрстфхцчшщ").contains(c);
}

bool hasVowel(QStringView s)
{
    for (QChar c : s)
        if (isVowel(c))
            return true;
    return false;
}

bool inList(const QString &lower, Words list)
{
    for (const char16_t *w : list)
        if (lower == QStringView(w))
            return true;
    return false;
}

bool endsWithAny(const QString &lower, Words list)
{
    for (const char16_t *w : list)
        if (lower.endsWith(QStringView(w)))
            return true;
    return false;
}

QString s16(const char16_t *text)
{
    return QString::fromUtf16(text);
}

QChar fromEnd(const QString &s, qsizetype n)
{
    return s.size() > n ? s.at(s.size() - 1 - n) : QChar();
}

// ---- word lists ---------------------------------------------------------

// Men's first names of the first declension.
constexpr Words kMaleNamesInA = {u"микола", u"ілля", u"сава", u"хома", u"лука", u"кузьма",
                                 u"фома", u"никита", u"мина", u"ярема", u"йона", u"іона"};

// Women's first names ending in a consonant; those in -ь and Любов take the
// third declension (Любові, Нінелі), the others stay as they are.
constexpr Words kFemaleConsonantNames = {u"любов", u"нінель", u"адель", u"ассоль", u"рахіль",
                                         u"юдиф", u"есфір", u"кармен", u"ірен", u"естер"};

// Whole words whose oblique stem is not their nominative: the vowel change
// of the last syllable and the fleeting е, о, as in the common nouns.
struct Stem {
    const char16_t *word;
    const char16_t *stem;
    bool soft;
};
constexpr Stem kStems[] = {
    {u"федір", u"федор", false},     {u"сидір", u"сидор", false},
    {u"ничипір", u"ничипор", false}, {u"никифір", u"никифор", false},
    {u"нестір", u"нестор", false},   {u"тихін", u"тихон", false},
    {u"антін", u"антон", false},     {u"харитін", u"харитон", false},
    {u"прокіп", u"прокоп", false},   {u"яків", u"яков", false},
    {u"швець", u"швец", true},       {u"соловей", u"солов'", true},
    {u"журавель", u"журавл", true},  {u"кисіль", u"кисел", true},
    {u"орел", u"орл", false},        {u"козел", u"козл", false},
    {u"бусел", u"бусл", false},      {u"свекор", u"свекр", false},
    {u"майстер", u"майстр", false},  {u"ріг", u"рог", false},
    {u"кіт", u"кот", false},         {u"віл", u"вол", false},
};

// Closing syllables whose і turns into о in the other cases
// (Кривоніс: Кривоноса, Чорновіл: Чорновола, Сокіл: Сокола).
struct Tail {
    const char16_t *tail;
    const char16_t *oblique;
};
constexpr Tail kTails[] = {
    {u"ніс", u"нос"}, {u"віл", u"вол"}, {u"кіл", u"кол"}, {u"хвіст", u"хвост"}, {u"ріг", u"рог"},
};

// Words in -р of the soft group (Бондар: Бондаря, Ігор: Ігоря); the other
// words in -р are hard (Кушнір: Кушніра, Гончар: Гончара, Макар: Макара).
// The longer ones also end compound surnames.
constexpr Words kSoftR = {u"бондар", u"кобзар", u"пономар", u"паламар", u"шинкар", u"лихвар",
                          u"пекар",  u"кухар",  u"токар",   u"писар",   u"вівчар", u"свинар",
                          u"косар",  u"друкар", u"лікар",   u"воротар", u"господар", u"володар",
                          u"козир",  u"снігир", u"пастир",  u"цар",     u"лазар",  u"ігор"};

// Women's surnames in -а that are nouns although they end like the
// feminine of a surname in -ов, -ін or like an adjective.
constexpr Words kNounsLikeAdjectives = {u"сова",   u"мова",   u"голова", u"діброва", u"підкова",
                                        u"основа", u"корова", u"полова", u"обнова",  u"покрова",
                                        u"стіна",  u"ціна",   u"весна",  u"сосна",   u"копна",
                                        u"війна",  u"гривна", u"вишня",   u"черешня", u"пісня",
                                        u"бавовна", u"борозна"};

// Feminine adjectival surnames that no ending tells apart from nouns.
constexpr Words kAdjectivesInA = {
    u"біла",    u"мала",     u"гола",     u"весела",  u"мила",     u"тепла",   u"кругла",
    u"світла",  u"сміла",    u"ціла",     u"сива",    u"руда",     u"довга",   u"нова",
    u"стара",   u"глуха",    u"тиха",     u"рижа",    u"жовта",    u"сіра",    u"густа",
    u"проста",  u"пуста",    u"крива",    u"сліпа",   u"дика",     u"велика",  u"гладка",
    u"тонка",   u"коротка",  u"солодка",  u"гірка",   u"швидка",   u"жвава",   u"лиса",
    u"кудрява", u"кучерява", u"русява",   u"лукава",  u"дебела",   u"горбата", u"рогата",
    u"бородата", u"носата",  u"вусата",   u"чубата",  u"губата",   u"головата", u"пузата",
    u"волохата", u"кирпата", u"зубата",   u"патлата", u"молода",   u"золота",  u"сита",
    u"жива",    u"люта",     u"товста",   u"гостра",  u"добра",    u"щедра",   u"мудра",
    u"висока",  u"широка",   u"глибока",  u"худа",    u"крута"};

// Surnames in -ній that are nouns (first names used as surnames).
constexpr Words kNounsInNiy = {u"корній", u"антоній", u"макарій"};

// ---- declensions ----------------------------------------------------------

// A word that ends in a lower-case letter; anything else is left as typed.
bool declinable(const QString &w)
{
    return w.size() >= 2 && w.back().isLower();
}

// First declension: nouns in -а, -я of either gender.
QString firstDeclension(const QString &w, Case c)
{
    QString stem = w.chopped(1);
    const QChar before = stem.back();
    if (w.back() == u'я') {
        // After a vowel, й or an apostrophe the ending is written ї (Марії,
        // Майї, Ії, Мар'ї); after a consonant і (Іллі, Зозулі).
        if (isVowel(before) || before == u'й' || isApostrophe(before))
            return stem + u'ї';
        return stem + u'і';
    }
    if (isHushing(before)) // mixed group: Кича, Кичі
        return stem + u'і';
    if (c == Case::Genitive)
        return stem + u'и';
    if (before == u'г')
        stem.back() = u'з';
    else if (before == u'к')
        stem.back() = u'ц';
    else if (before == u'х')
        stem.back() = u'с';
    return stem + u'і';
}

// A woman's adjectival surname: Біла, Левицька, Іванова, Задорожня.
bool isFemaleAdjectival(const QString &lower)
{
    const qsizetype n = lower.size();
    if (n < 4 || inList(lower, kNounsLikeAdjectives))
        return false;
    if (endsWithAny(lower, {u"ська", u"цька", u"зька", u"ова", u"ева", u"єва", u"іна", u"їна"}))
        return true;
    if (lower.endsWith(u"ня")) // the soft adjectives: Задорожня, Завгородня, Верхня
        return QStringView(u"джхш").contains(fromEnd(lower, 2));
    if (lower.endsWith(u"на")) { // Чорна, Гарна, Вільна, Красна; not Ганна
        const QChar before = fromEnd(lower, 2);
        return (isConsonant(before) && before != u'н') || before == u'ь';
    }
    return inList(lower, kAdjectivesInA);
}

QString femaleAdjective(const QString &w, Case c)
{
    const QString stem = w.chopped(1);
    if (w.back() == u'я')
        return stem + s16(c == Case::Genitive ? u"ьої" : u"ій");
    return stem + s16(c == Case::Genitive ? u"ої" : u"ій");
}

// Second declension: men's names in -о, -ь, -й and a consonant.
QString secondDeclension(const QString &w, Case c)
{
    const QString lower = w.toLower();
    const qsizetype n = lower.size();
    const QChar last = lower.back();
    QString stem;
    bool soft = false;

    const Stem *irregular = nullptr;
    for (const Stem &s : kStems)
        if (lower == QStringView(s.word))
            irregular = &s;
    if (irregular) {
        stem = w.left(1) + s16(irregular->stem).mid(1);
        soft = irregular->soft;
    } else if (last == u'о') {
        stem = w.chopped(1);
        if (stem.endsWith(u'ь')) { // Іваньо: Іваня
            stem.chop(1);
            soft = true;
        }
    } else if (last == u'ь') {
        soft = true;
        stem = w.chopped(1);
        const QStringView head = QStringView(lower).left(n - 3);
        if ((lower.endsWith(u"ець") || lower.endsWith(u"єць")) && hasVowel(head)) {
            // The fleeting е of -ець: Кравець, Кравця; Стрілець, Стрільця;
            // Заєць, Зайця.
            stem = w.chopped(3);
            if (lower.endsWith(u"єць"))
                stem += s16(u"йц");
            else if (stem.endsWith(u'л'))
                stem += s16(u"ьц");
            else
                stem += u'ц';
        } else if (lower.endsWith(u"ідь") && hasVowel(head)) { // Лебідь, Лебедя
            stem = w.chopped(3) + s16(u"ед");
        } else if (lower.endsWith(u"інь") && hasVowel(head)) { // Гребінь, Гребеня
            stem = w.chopped(3) + s16(u"ен");
        }
    } else if (last == u'й') {
        if (!isVowel(fromEnd(lower, 1)))
            return w;
        stem = w.chopped(1); // Гордій, Гордія; Гайдай, Гайдая
        soft = true;
    } else if (isConsonant(last)) {
        stem = w;
        // The fleeting о of the suffix -ок: Моток, Мотка; Дячок, Дячка.
        if (lower.endsWith(u"ок") && n >= 4 && isConsonant(fromEnd(lower, 2))
            && hasVowel(QStringView(lower).left(n - 2))) {
            stem = w.chopped(2) + w.back();
        }
        // Possessive surnames in -ів, -їв keep the о, е of their other cases:
        // Іванів, Іванова; Ковалів, Ковалева; Андріїв, Андрієва.
        if ((lower.endsWith(u"ів") || lower.endsWith(u"їв")) && hasVowel(QStringView(lower).left(n - 2))) {
            const QChar before = fromEnd(lower, 2);
            const bool softBase = before == u'ц' || isHushing(before)
                                  || inList(lower, {u"ковалів", u"василів"});
            stem = w.chopped(2) + s16(lower.endsWith(u"їв") ? u"єв" : softBase ? u"ев" : u"ов");
        }
        for (const Tail &t : kTails) {
            const QStringView tail(t.tail);
            if (lower.endsWith(tail) && hasVowel(QStringView(lower).left(n - tail.size()))) {
                stem = w.chopped(tail.size()) + s16(t.oblique);
                break;
            }
        }
        if (last == u'р') {
            for (const char16_t *r : kSoftR) {
                const QStringView soft_r(r);
                if (lower == soft_r || (soft_r.size() >= 5 && lower.endsWith(soft_r))) {
                    soft = true;
                    break;
                }
            }
        }
    } else {
        return w;
    }

    if (soft && !isHushing(stem.back()))
        return stem + (c == Case::Genitive ? u'я' : u'ю');
    return stem + (c == Case::Genitive ? u'а' : u'у');
}

// One part of a surname.
QString surnamePart(const QString &w, Gender g, Case c)
{
    if (!declinable(w))
        return w;
    const QString lower = w.toLower();
    const bool inA = lower.endsWith(u'а') || lower.endsWith(u'я');
    if (g == Gender::Female) {
        if (!inA) // Петренко, Стефанишин, Ковальчук: as they are
            return w;
        return isFemaleAdjectival(lower) ? femaleAdjective(w, c) : firstDeclension(w, c);
    }
    if (lower.endsWith(u"ий") && lower.size() > 3) // Білий, Вишневський
        return w.chopped(2) + s16(c == Case::Genitive ? u"ого" : u"ому");
    if (lower.endsWith(u"ній") && lower.size() > 4 && !inList(lower, kNounsInNiy)) // Завгородній
        return w.chopped(2) + s16(c == Case::Genitive ? u"ього" : u"ьому");
    if (lower.endsWith(u"ой") && lower.size() > 4) // Толстой
        return w.chopped(2) + s16(c == Case::Genitive ? u"ого" : u"ому");
    if (inA)
        return firstDeclension(w, c);
    if (endsWithAny(lower, {u"их", u"іх"}) && lower.size() > 4) // Черних, Довгих: as they are
        return w;
    return secondDeclension(w, c);
}

QString surnameForm(const QString &surname, Gender g, Case c)
{
    const QString w = surname.trimmed();
    if (!w.contains(u'-'))
        return surnamePart(w, g, c);
    QStringList parts = w.split(u'-');
    for (QString &p : parts)
        p = surnamePart(p, g, c);
    return parts.join(u'-');
}

QString firstNamePart(const QString &w, Case c);

// Each part of a double first name is declined by itself
// (Олександра-Вікторія: Олександрі-Вікторії).
QString firstNameForm(const QString &firstName, Case c)
{
    const QString w = firstName.trimmed();
    if (!w.contains(u'-'))
        return firstNamePart(w, c);
    QStringList parts = w.split(u'-');
    for (QString &p : parts)
        p = firstNamePart(p, c);
    return parts.join(u'-');
}

QString firstNamePart(const QString &w, Case c)
{
    if (!declinable(w))
        return w;
    const QString lower = w.toLower();
    if (lower.endsWith(u'а') || lower.endsWith(u'я'))
        return firstDeclension(w, c);
    if (inList(lower, kFemaleConsonantNames)) {
        if (lower == u"любов")
            return w + u'і';
        if (lower.endsWith(u'ь'))
            return w.chopped(1) + u'і';
        return w;
    }
    return secondDeclension(w, c);
}

QString patronymicForm(const QString &patronymic, Case c)
{
    const QString w = patronymic.trimmed();
    if (!declinable(w))
        return w;
    if (w.back() == u'ч') // Іванович, Ілліч
        return w + (c == Case::Genitive ? u'а' : u'у');
    if (w.back() == u'а') // Іванівна, Юріївна
        return w.chopped(1) + (c == Case::Genitive ? u'и' : u'і');
    return w;
}

Gender genderOfPatronymic(const QString &patronymic)
{
    const QString l = patronymic.trimmed().toLower();
    if (l.isEmpty())
        return Gender::Unknown;
    if (l.endsWith(u'ч') || endsWithAny(l, {u"огли", u"оглу", u"оглы"}))
        return Gender::Male;
    if (l.endsWith(u'а') || endsWithAny(l, {u"кизи", u"кизы"}))
        return Gender::Female;
    return Gender::Unknown;
}

Gender genderOfFirstName(const QString &firstName)
{
    QString l = firstName.trimmed().toLower();
    l = l.left(l.indexOf(u'-')); // a double name: its first part
    if (l.isEmpty())
        return Gender::Unknown;
    if (l.endsWith(u'а') || l.endsWith(u'я'))
        return inList(l, kMaleNamesInA) ? Gender::Male : Gender::Female;
    if (inList(l, kFemaleConsonantNames))
        return Gender::Female;
    const QChar last = l.back();
    if (isConsonant(last) || last == u'й' || last == u'ь' || last == u'о')
        return Gender::Male;
    return Gender::Unknown;
}

Gender genderOfSurname(const QString &surname)
{
    QString l = surname.trimmed().toLower();
    l = l.mid(l.lastIndexOf(u'-') + 1);
    if (isFemaleAdjectival(l))
        return Gender::Female;
    if (endsWithAny(l, {u"ий", u"ій", u"ов", u"ев", u"єв", u"ін", u"їн"}))
        return Gender::Male;
    return Gender::Unknown;
}

// The first known of the given genders; male when none is known.
Gender firstKnown(std::initializer_list<Gender> genders)
{
    for (Gender g : genders)
        if (g != Gender::Unknown)
            return g;
    return Gender::Male;
}

Gender genderOf(const QString &surname, const QString &firstName, const QString &patronymic)
{
    return firstKnown({genderOfPatronymic(patronymic), genderOfFirstName(firstName),
                       genderOfSurname(surname)});
}

// Replaces `from` by `to` at most 100 times, one occurrence at a time.
void replaceBounded(QString &s, QChar from, QChar to)
{
    for (int i = 0; i < 100; ++i) {
        const qsizetype at = s.indexOf(from);
        if (at < 0)
            return;
        s[at] = to;
    }
}

// Deletes "(...)" remarks at most 100 times; an unclosed one stays.
void dropRemarks(QString &s)
{
    for (int i = 0; i < 100; ++i) {
        const qsizetype open = s.indexOf(u'(');
        if (open < 0)
            return;
        const qsizetype close = s.indexOf(u')', open);
        if (close < 0)
            return;
        s.remove(open, close - open + 1);
    }
}

QString cleanWord(QString w)
{
    w = w.trimmed();
    for (QChar c : {u'.', u',', u'/', u'\\'}) {
        const qsizetype at = w.indexOf(c);
        if (at >= 0)
            w.remove(at, 1);
    }
    const qsizetype paren = w.indexOf(u'(');
    if (paren >= 0)
        w.truncate(paren);
    return w;
}

} // namespace

// A surname with only a patronymic to go by: the gender is the patronymic's,
// or, without one, the surname's own.
QString SurnameDative(const QString &surname, const QString &patronymic)
{
    return surnameForm(surname, genderOf(surname, QString(), patronymic), Case::Dative);
}

QString SurnameGenitive(const QString &surname, const QString &patronymic)
{
    return surnameForm(surname, genderOf(surname, QString(), patronymic), Case::Genitive);
}

QString FirstNameDative(const QString &firstName)
{
    return firstNameForm(firstName, Case::Dative);
}

QString FirstNameGenitive(const QString &firstName)
{
    return firstNameForm(firstName, Case::Genitive);
}

QString PatronymicDative(const QString &patronymic)
{
    return patronymicForm(patronymic, Case::Dative);
}

QString PatronymicGenitive(const QString &patronymic)
{
    return patronymicForm(patronymic, Case::Genitive);
}

QString PersonGenitive(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QStringList w = SplitText(trimmed, QStringLiteral(" "));
    // One word gives no gender to go by: left as typed. Without a patronymic
    // the first name tells the gender.
    if (w.size() < 2)
        return trimmed;
    const QString patronymic = w.size() > 2 ? w[2] : QString();
    const Gender g = genderOf(w[0], w[1], patronymic);
    QString result = surnameForm(w[0], g, Case::Genitive) + u' ' + firstNameForm(w[1], Case::Genitive);
    if (!patronymic.isEmpty())
        result += u' ' + patronymicForm(patronymic, Case::Genitive);
    return result;
}

QString PersonsDative(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString copy = trimmed;
    for (QChar c : {u',', u'.', u'/', u'\\'})
        replaceBounded(copy, c, u' ');
    dropRemarks(copy);
    // A single word gives no gender to go by: left as typed.
    if (!copy.trimmed().contains(u' '))
        return trimmed;

    QStringList words;
    for (const QString &raw : copy.split(u' ', Qt::SkipEmptyParts).mid(0, 9)) {
        const QString w = cleanWord(raw);
        if (!w.isEmpty())
            words << w;
    }
    words.resize(9);

    QString result;
    for (int i = 0; i < 9; ++i) {
        if (words[i].isEmpty())
            continue;
        QString form;
        switch (i % 3) {
        case 0:
            form = surnameForm(words[i], genderOf(words[i], words[i + 1], words[i + 2]), Case::Dative);
            break;
        case 1: form = firstNameForm(words[i], Case::Dative); break;
        default: form = patronymicForm(words[i], Case::Dative); break;
        }
        if (!result.isEmpty())
            result += (i % 3 == 0) ? QStringLiteral(" та ") : QStringLiteral(" ");
        result += form;
    }
    return result;
}

namespace {

// Surname and initials ("І. П.") of a name, or false when the name is to be
// left as it stands.
bool splitInitials(const QString &name, QString &surname, QString &initials)
{
    if (name.indexOf(u'.') == 1 || !name.contains(u' '))
        return false;
    const qsizetype blank = name.indexOf(u' ');
    surname = name.left(blank);
    QString rest = name.mid(blank + 1).trimmed();
    QStringList letters;
    for (QChar sep : {u' ', u'.'}) {
        const qsizetype at = rest.indexOf(sep);
        if (at >= 0) {
            letters << rest.left(1);
            rest = rest.mid(at + 1).trimmed();
            break;
        }
    }
    if (!rest.isEmpty())
        letters << rest.left(1);
    for (QString &l : letters)
        l += u'.';
    initials = letters.join(u' ');
    return true;
}

} // namespace

QString ShortFamily(const QString &name)
{
    QString surname, initials;
    if (!splitInitials(name, surname, initials))
        return name;
    return initials.isEmpty() ? surname : initials + u' ' + surname;
}

QString FamilyShort(const QString &name)
{
    QString surname, initials;
    if (!splitInitials(name, surname, initials))
        return name;
    return initials.isEmpty() ? surname : surname + u' ' + initials;
}

} // namespace DaxFunctions
