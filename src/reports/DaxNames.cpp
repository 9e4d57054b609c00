// Dative and genitive forms of Ukrainian names by tables of word endings, and
// initials. The rules are rules of thumb: a word no rule covers is returned as
// it is, which is right for indeclinable names.

#include "DaxFunctions.h"

#include <span>

namespace DaxFunctions {

namespace {

// Negative, because 0 is already a valid cut: it appends without removing a letter.
constexpr int kKeep = -1;

// One rule: any of the endings ("ов|єв") matches; cut that many letters from
// the end and append; kKeep returns the word unchanged.
struct Rule {
    const char16_t *endings;
    int cut;
    const char16_t *append;
};

// The first rule with a matching ending decides, so a longer ending must stand before a shorter
// one that it contains at its end: "ька" before "ка", "ка" before "а". A word that matches nothing
// comes back trimmed. For Шевченко the rule {"о", 1, "у"} cuts one letter and appends "у", giving
// Шевченку.
QString applyRules(const QString &word, std::span<const Rule> rules)
{
    const QString w = word.trimmed();
    for (const Rule &rule : rules) {
        const QStringList endings = QString::fromUtf16(rule.endings).split(u'|');
        for (const QString &ending : endings) {
            // The comparison is case-sensitive and the tables are in lower case, so a word typed
            // in capitals is left unchanged.
            if (!w.endsWith(ending))
                continue;
            if (rule.cut == kKeep)
                return w;
            // No rule in the tables cuts more letters than its ending has, so the length cannot
            // become negative.
            return w.left(w.size() - rule.cut) + QString::fromUtf16(rule.append);
        }
    }
    return w;
}

QChar lastChar(const QString &s)
{
    // An empty text yields the null character, which equals neither "а" nor "ч", so the callers
    // fall to their second table.
    const QString t = s.trimmed();
    return t.isEmpty() ? QChar() : t.back();
}

// The adjective endings precede the general ones: Ковальська becomes Ковальській by "ька", while
// Сорока reaches "ка" and becomes Сороці.
const Rule kSurnameDativeFemale[] = {
    {u"я", 1, u"і"},          {u"о", kKeep, u""},      {u"ов|єв", 0, u"у"},
    {u"ев|ін", 0, u"у"},      {u"ин", 0, u"у"},        {u"ча|ва", 1, u"ій"},
    {u"ика|ька|рна", 1, u"ій"}, {u"ка", 2, u"ці"},     {u"га", 2, u"зі"},
    {u"іна", 1, u"ій"},       {u"ина", 1, u"ій"},      {u"ий", 2, u"ому"},
    {u"ла", 1, u"ій"},        {u"а", 1, u"і"},
};

// Here the listed consonants take "у", as in Бондарчук, Бондарчуку, and "ий" gives way to "ому":
// Ковальський, Ковальському.
const Rule kSurnameDativeMale[] = {
    {u"я", 1, u"і"},      {u"о", 1, u"у"},          {u"б|н", 0, u"у"},
    {u"к|т", 0, u"у"},    {u"ов|єв", 0, u"у"},      {u"ев|ін", 0, u"у"},
    {u"ин|ч", 0, u"у"},   {u"з|х", 0, u"у"},        {u"р|ш", 0, u"у"},
    {u"ча|ва", 1, u"ій"}, {u"ька|рна", 1, u"ій"},   {u"ка", 2, u"ці"},
    {u"га", 2, u"зі"},    {u"іна", 1, u"ій"},       {u"ина", 1, u"ій"},
    {u"ий", 2, u"ому"},   {u"а", 1, u"і"},
};

const Rule kSurnameGenitiveMale[] = {
    {u"ян|ан", 0, u"а"},  {u"я", 1, u"і"},          {u"ик", 0, u"а"},
    {u"ай", 1, u"я"},     {u"о", 1, u"а"},          {u"ов|єв", 0, u"а"},
    {u"ев|ін", 0, u"а"},  {u"ин", 0, u"а"},         {u"ча|ва", 1, u"і"},
    {u"ька|рна", 1, u"і"}, {u"іна", 1, u"и"},       {u"ина", 1, u"и"},
    {u"ий", 2, u"ого"},   {u"а", 1, u"и"},
};

// "ця" has to precede "я", since the two take different endings. The kKeep rules leave a surname
// such as Шевченко undeclined.
const Rule kSurnameGenitiveFemale[] = {
    {u"ця", 1, u"і"},      {u"я", 1, u"ій"},        {u"о", kKeep, u""},
    {u"ов|єв", 0, u"а"},   {u"ока", 2, u"ці"},      {u"ев|ін", 0, u"а"},
    {u"ин", kKeep, u""},   {u"ча", 1, u"і"},        {u"ва", 1, u"ої"},
    {u"ька|рна", 1, u"ої"}, {u"іна", 1, u"ої"},     {u"жна", 1, u"ої"},
    {u"ина", 1, u"ої"},    {u"ий", kKeep, u""},
};

// Order matters here: "ір" turns Сидір into Сидору before "р" could add a bare "у", "ів" turns
// Яків into Якову before "в", and "га" turns Ольга into Ользі before "а".
const Rule kFirstNameDative[] = {
    {u"ь|ій", 1, u"ю"},  {u"ж", 0, u"у"},    {u"ія|оя", 1, u"ї"}, {u"ея|єя", 1, u"ї"},
    {u"ов", 0, u"і"},    {u"ір", 2, u"ору"}, {u"ів", 2, u"ову"},  {u"о", 1, u"у"},
    {u"я", 1, u"і"},     {u"га", 2, u"зі"},  {u"ка", 2, u"ці"},   {u"а|к", 1, u"і"},
    {u"м|с", 0, u"у"},   {u"н|р", 0, u"у"},  {u"в", 0, u"у"},     {u"д|г", 0, u"у"},
    {u"л|п", 0, u"у"},
};

const Rule kFirstNameGenitive[] = {
    {u"ь|ій", 1, u"я"}, {u"ж", 0, u"а"},   {u"ія|оя", 1, u"ї"}, {u"ея|єя", 1, u"ї"},
    {u"о", 1, u"а"},    {u"я", 1, u"і"},   {u"га", 2, u"ги"},   {u"ка", 2, u"ки"},
    {u"а", 1, u"и"},    {u"к", 0, u"а"},   {u"м|с", 0, u"а"},   {u"н|р", 0, u"а"},
    {u"т", 0, u"и"},    {u"д|г", 0, u"а"}, {u"л|п", 0, u"а"},
};

// The last letter tells the two kinds apart: Петрівна becomes Петрівні, Петрович becomes
// Петровичу.
const Rule kPatronymicDative[] = {{u"а|к", 1, u"і"}, {u"ч", 0, u"у"}};
const Rule kPatronymicGenitive[] = {{u"а", 1, u"и"}, {u"к|ч", 0, u"а"}};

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
        // The remark ends at the first closing bracket after the opening one, so of "(a (b) c)"
        // the text " c)" remains.
        const qsizetype close = s.indexOf(u')', open);
        if (close < 0)
            return;
        s.remove(open, close - open + 1);
    }
}

QString cleanWord(QString w)
{
    w = w.trimmed();
    // Only the first occurrence of each mark is removed.
    for (QChar c : {u'.', u',', u'/', u'\\'}) {
        const qsizetype at = w.indexOf(c);
        if (at >= 0)
            w.remove(at, 1);
    }
    // An unclosed bracket that dropRemarks left is cut off with all that follows it. The word may
    // end up empty, which the caller checks.
    const qsizetype paren = w.indexOf(u'(');
    if (paren >= 0)
        w.truncate(paren);
    return w;
}

} // namespace

// Only a patronymic in "а" selects the female table; an empty one selects the male table.
QString SurnameDative(const QString &surname, const QString &patronymic)
{
    return lastChar(patronymic) == u'а' ? applyRules(surname, kSurnameDativeFemale)
                                        : applyRules(surname, kSurnameDativeMale);
}

// The test is the reverse of the dative's: only a patronymic in "ч" selects the male table, and an
// empty one selects the female table.
QString SurnameGenitive(const QString &surname, const QString &patronymic)
{
    return lastChar(patronymic) == u'ч' ? applyRules(surname, kSurnameGenitiveMale)
                                        : applyRules(surname, kSurnameGenitiveFemale);
}

QString FirstNameDative(const QString &firstName)
{
    return applyRules(firstName, kFirstNameDative);
}

QString FirstNameGenitive(const QString &firstName)
{
    return applyRules(firstName, kFirstNameGenitive);
}

QString PatronymicDative(const QString &patronymic)
{
    return applyRules(patronymic, kPatronymicDative);
}

QString PatronymicGenitive(const QString &patronymic)
{
    return applyRules(patronymic, kPatronymicGenitive);
}

QString PersonGenitive(const QString &text)
{
    const QString trimmed = text.trimmed();
    const QStringList w = SplitText(trimmed, QStringLiteral(" "));
    // Without a patronymic the gender is unknown, so the name is left as typed
    // rather than declined by a guess.
    if (w.size() < 3)
        return trimmed;
    // Words after the third are dropped. Шевченко Іван Петрович becomes Шевченка Івана Петровича.
    return SurnameGenitive(w[0], w[2]) + u' ' + FirstNameGenitive(w[1]) + u' '
           + PatronymicGenitive(w[2]);
}

// Declines up to three people, told apart by position alone, so each needs exactly three words; a
// missing one shifts those after it. "Шевченко Іван Петрович, Коваль Ольга Іванівна" becomes
// "Шевченку Івану Петровичу та Коваль Ользі Іванівні".
QString PersonsDative(const QString &text)
{
    const QString trimmed = text.trimmed();
    QString copy = trimmed;
    for (QChar c : {u',', u'.', u'/', u'\\'})
        replaceBounded(copy, c, u' ');
    dropRemarks(copy);
    // A single word gives no patronymic to read the gender from: left as typed.
    if (!copy.trimmed().contains(u' '))
        return trimmed;

    QStringList words;
    for (const QString &raw : copy.split(u' ', Qt::SkipEmptyParts).mid(0, 9)) {
        const QString w = cleanWord(raw);
        if (!w.isEmpty())
            words << w;
    }
    // Padding to nine with empty words keeps words[i + 2] in range below, even for the last
    // surname at index 6.
    words.resize(9);

    QString result;
    for (int i = 0; i < 9; ++i) {
        if (words[i].isEmpty())
            continue;
        QString form;
        switch (i % 3) {
        case 0: form = SurnameDative(words[i], words[i + 2]); break;
        case 1: form = FirstNameDative(words[i]); break;
        default: form = PatronymicDative(words[i]); break;
        }
        // A surname after the first opens a new person and is joined by "та", the other words by a
        // blank.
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
    // A dot as the second character means the initials already come first; without a blank there
    // is nothing to split.
    if (name.indexOf(u'.') == 1 || !name.contains(u' '))
        return false;
    const qsizetype blank = name.indexOf(u' ');
    surname = name.left(blank);
    QString rest = name.mid(blank + 1).trimmed();
    QStringList letters;
    // The blank is tried before the dot: in "Іван П." a split at the dot would lose the "П". The
    // dot serves initials typed together, as in "І.П.". One split is made, so there are at most
    // two initials.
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

// Puts the initials first: Петренко Іван Олегович becomes "І. О. Петренко". With nothing but
// blanks after the surname, the surname stands alone.
QString ShortFamily(const QString &name)
{
    QString surname, initials;
    if (!splitInitials(name, surname, initials))
        return name;
    return initials.isEmpty() ? surname : initials + u' ' + surname;
}

// The same split with the surname first: "Петренко І. О.".
QString FamilyShort(const QString &name)
{
    QString surname, initials;
    if (!splitInitials(name, surname, initials))
        return name;
    return initials.isEmpty() ? surname : surname + u' ' + initials;
}

} // namespace DaxFunctions
