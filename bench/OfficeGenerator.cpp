/*
 * Fills a database with an invented land surveying office, from reference lists and people to
 * invoices, payments and tax invoices. generate() runs Office::run(), whose steps go from tables
 * that are referred to towards those that refer to them. Each step leaves vectors in memory that
 * later steps index, and a row's server-given key is computed as a base plus its position in the
 * vector. Writer sends the rows in large INSERT statements and checks at the end that the keys
 * came out as computed. Random values come from generators seeded per step, so a run can be
 * repeated.
 */
#include "OfficeGenerator.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Server.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Decodes a UTF-8 literal. The Cyrillic tables are plain char arrays in which a letter takes two
// bytes, so endings must be cut from the resulting QString and not from the bytes.
QString u(const char *s)
{
    return QString::fromUtf8(s);
}

// The length of a built-in array as an int, ready for loops and Rng::index(). It binds to real
// arrays alone, so passing a pointer by mistake does not compile.
template <typename T, size_t N>
constexpr int count(const T (&)[N])
{
    return int(N);
}

// ---- the built-in lists ------------------------------------------------------

// How a surname declines: 0 ends in -о (Шевченко) and 1 in a hard consonant
// (Мельник), 2 in -ь (Коваль): a man's declines, a woman's does not; 3 is an
// adjective (Ковальський, Білий): both decline.
struct Surname {
    // The man's nominative. people() derives the other cases and the woman's form from it by
    // cutting or adding letters, so the ending has to fit the kind.
    const char *name;
    int kind;
};
const Surname kSurnames[] = {
    {"Шевченко", 0},   {"Бондаренко", 0}, {"Коваленко", 0},  {"Ткаченко", 0},    {"Кравченко", 0},
    {"Петренко", 0},   {"Іваненко", 0},   {"Савченко", 0},   {"Руденко", 0},     {"Лисенко", 0},
    {"Марченко", 0},   {"Мироненко", 0},  {"Литвиненко", 0}, {"Павленко", 0},    {"Харченко", 0},
    {"Кузьменко", 0},  {"Левченко", 0},   {"Гончаренко", 0}, {"Тимошенко", 0},   {"Пономаренко", 0},
    {"Кириленко", 0},  {"Карпенко", 0},   {"Власенко", 0},   {"Яценко", 0},      {"Даниленко", 0},
    {"Костенко", 0},   {"Онищенко", 0},   {"Гриценко", 0},   {"Сидоренко", 0},   {"Вакуленко", 0},
    {"Остапенко", 0},  {"Бойко", 0},      {"Кучеренко", 0},  {"Максименко", 0},  {"Приходько", 0},
    {"Гордієнко", 0},  {"Панченко", 0},   {"Дяченко", 0},    {"Зінченко", 0},    {"Головко", 0},
    {"Мельник", 1},    {"Ткачук", 1},     {"Кравчук", 1},    {"Олійник", 1},     {"Поліщук", 1},
    {"Савчук", 1},     {"Марчук", 1},     {"Романюк", 1},    {"Павлюк", 1},      {"Гуменюк", 1},
    {"Мороз", 1},      {"Гончар", 1},     {"Шевчук", 1},     {"Бондарчук", 1},   {"Литвин", 1},
    {"Гнатюк", 1},     {"Панчук", 1},     {"Тарасюк", 1},    {"Федорук", 1},     {"Ковальчук", 1},
    {"Білоус", 1},     {"Дорош", 1},      {"Юрчишин", 1},    {"Пасічник", 1},    {"Лук'янчук", 1},
    {"Коваль", 2},     {"Король", 2},
    {"Ковальський", 3}, {"Левицький", 3}, {"Вишневський", 3}, {"Соколовський", 3}, {"Заболотний", 3},
    {"Білий", 3},      {"Рудий", 3},      {"Яворський", 3},  {"Калиновський", 3}, {"Поплавський", 3},
    {"Козловський", 3}, {"Чорний", 3},    {"Вербицький", 3}, {"Гайовий", 3},     {"Задорожний", 3},
};

// The order is nominative, dative, genitive, with the dative before the genitive. kPositions uses
// the same struct, and kinds() writes its three forms to Name, Name2 and Name3 in this order.
struct NameForms {
    const char *nom;
    const char *dat;
    const char *gen;
};
const NameForms kMaleNames[] = {
    {"Олександр", "Олександру", "Олександра"}, {"Іван", "Івану", "Івана"},
    {"Василь", "Василю", "Василя"},             {"Микола", "Миколі", "Миколи"},
    {"Сергій", "Сергію", "Сергія"},             {"Андрій", "Андрію", "Андрія"},
    {"Віктор", "Віктору", "Віктора"},           {"Володимир", "Володимиру", "Володимира"},
    {"Петро", "Петру", "Петра"},                {"Юрій", "Юрію", "Юрія"},
    {"Михайло", "Михайлу", "Михайла"},          {"Олег", "Олегу", "Олега"},
    {"Дмитро", "Дмитру", "Дмитра"},             {"Ігор", "Ігорю", "Ігоря"},
    {"Анатолій", "Анатолію", "Анатолія"},       {"Богдан", "Богдану", "Богдана"},
    {"Тарас", "Тарасу", "Тараса"},              {"Роман", "Роману", "Романа"},
    {"Віталій", "Віталію", "Віталія"},          {"Павло", "Павлу", "Павла"},
    {"Григорій", "Григорію", "Григорія"},       {"Степан", "Степану", "Степана"},
    {"Ярослав", "Ярославу", "Ярослава"},        {"Максим", "Максиму", "Максима"},
    {"Євген", "Євгену", "Євгена"},              {"Валерій", "Валерію", "Валерія"},
    {"Олексій", "Олексію", "Олексія"},          {"Леонід", "Леоніду", "Леоніда"},
    {"Артем", "Артему", "Артема"},              {"Денис", "Денису", "Дениса"},
};
const NameForms kFemaleNames[] = {
    {"Олена", "Олені", "Олени"},             {"Наталія", "Наталії", "Наталії"},
    {"Ольга", "Ользі", "Ольги"},             {"Тетяна", "Тетяні", "Тетяни"},
    {"Ірина", "Ірині", "Ірини"},             {"Світлана", "Світлані", "Світлани"},
    {"Марія", "Марії", "Марії"},             {"Людмила", "Людмилі", "Людмили"},
    {"Галина", "Галині", "Галини"},          {"Оксана", "Оксані", "Оксани"},
    {"Юлія", "Юлії", "Юлії"},                {"Валентина", "Валентині", "Валентини"},
    {"Надія", "Надії", "Надії"},             {"Катерина", "Катерині", "Катерини"},
    {"Ганна", "Ганні", "Ганни"},             {"Лариса", "Ларисі", "Лариси"},
    {"Вікторія", "Вікторії", "Вікторії"},    {"Алла", "Аллі", "Алли"},
    {"Інна", "Інні", "Інни"},                {"Любов", "Любові", "Любові"},
    {"Анастасія", "Анастасії", "Анастасії"}, {"Віра", "Вірі", "Віри"},
    {"Софія", "Софії", "Софії"},             {"Лідія", "Лідії", "Лідії"},
    {"Ніна", "Ніні", "Ніни"},                {"Марина", "Марині", "Марини"},
    {"Олександра", "Олександрі", "Олександри"}, {"Діана", "Діані", "Діани"},
};
// A man's patronymic takes -у/-а, a woman's -і/-и for its -а.
struct Patronymic {
    // Stored in the nominative. people() adds a letter to the man's form and replaces the last
    // letter of the woman's: Іванович gives Івановичу and Івановича, Іванівна gives Іванівні and
    // Іванівни.
    const char *male;
    const char *female;
};
const Patronymic kPatronymics[] = {
    {"Олександрович", "Олександрівна"}, {"Іванович", "Іванівна"},       {"Васильович", "Василівна"},
    {"Миколайович", "Миколаївна"},      {"Сергійович", "Сергіївна"},     {"Андрійович", "Андріївна"},
    {"Вікторович", "Вікторівна"},       {"Володимирович", "Володимирівна"}, {"Петрович", "Петрівна"},
    {"Юрійович", "Юріївна"},            {"Михайлович", "Михайлівна"},   {"Олегович", "Олегівна"},
    {"Дмитрович", "Дмитрівна"},         {"Ігорович", "Ігорівна"},       {"Анатолійович", "Анатоліївна"},
    {"Богданович", "Богданівна"},       {"Степанович", "Степанівна"},   {"Григорович", "Григорівна"},
    {"Павлович", "Павлівна"},           {"Леонідович", "Леонідівна"},   {"Романович", "Романівна"},
    {"Ярославович", "Ярославівна"},     {"Валерійович", "Валеріївна"},  {"Євгенович", "Євгенівна"},
};

// The area the office serves, its districts and settlements. A settlement's
// ten-digit territorial code: area (2), district (3), kind of settlement
// (1: town, 5: urban-type settlement, 8: village), its number in the
// district (2) and 2 more digits.
const char *const kAreaCode = "53";
// An adjective in the feminine, because cadastre() puts it in front of "обл.".
const char *const kAreaName = "Полтавська";
struct District {
    int code; // 1xx a city of the area's significance, 2xx a district
    const char *name;
};
// The codes must have three digits: they become part of the territorial code, and places() uses
// them as an index into a counter of 1000 entries. The border at 200 also decides the form of that
// code, whether a plot's address names the district and which office issued a passport.
const District kDistricts[] = {
    {101, "м. Полтава"},           {104, "м. Кременчук"},          {107, "м. Лубни"},
    {110, "м. Миргород"},          {202, "Великобагачанський район"}, {204, "Гадяцький район"},
    {206, "Глобинський район"},    {208, "Диканський район"},       {210, "Зіньківський район"},
    {212, "Карлівський район"},    {214, "Кобеляцький район"},      {216, "Козельщинський район"},
    {218, "Котелевський район"},   {220, "Кременчуцький район"},    {222, "Лохвицький район"},
    {224, "Лубенський район"},     {226, "Машівський район"},       {228, "Миргородський район"},
    {230, "Новосанжарський район"}, {232, "Оржицький район"},       {234, "Пирятинський район"},
    {236, "Полтавський район"},    {238, "Решетилівський район"},   {240, "Семенівський район"},
    {242, "Хорольський район"},    {244, "Чорнухинський район"},    {246, "Чутівський район"},
    {248, "Шишацький район"},
};
// The position in the table matters. places() gives entries 0 and 1 the most streets, and firms()
// puts the office itself in entry 0. Every district named here has to be in kDistricts, or the
// Place row would refer to a Region that is not written.
struct Settlement {
    const char *name;
    char kind;    // 'м' town, 'т' urban-type settlement, 'с' village (TypePlace.NameSmall)
    int district; // District::code
};
// Kinds are given as Latin letters here and turned into the Ukrainian ones.
const Settlement kSettlements[] = {
    {"Полтава", 'm', 101},        {"Кременчук", 'm', 104},       {"Лубни", 'm', 107},
    {"Миргород", 'm', 110},       {"Велика Багачка", 't', 202},  {"Бірки", 's', 202},
    {"Балясне", 's', 202},        {"Гадяч", 'm', 204},           {"Сари", 's', 204},
    {"Книшівка", 's', 204},       {"Глобине", 'm', 206},         {"Градизьк", 't', 206},
    {"Погреби", 's', 206},        {"Диканька", 't', 208},        {"Великі Будища", 's', 208},
    {"Писарівщина", 's', 208},    {"Зіньків", 'm', 210},         {"Опішня", 't', 210},
    {"Покровське", 's', 210},     {"Карлівка", 'm', 212},        {"Ланна", 's', 212},
    {"Мартинівка", 's', 212},     {"Кобеляки", 'm', 214},        {"Білики", 't', 214},
    {"Бутенки", 's', 214},        {"Козельщина", 't', 216},      {"Пригарівка", 's', 216},
    {"Котельва", 't', 218},       {"Деревки", 's', 218},         {"Більськ", 's', 218},
    {"Піщане", 's', 220},         {"Кам'яні Потоки", 's', 220},  {"Потоки", 's', 220},
    {"Лохвиця", 'm', 222},        {"Сенча", 's', 222},           {"Бодаква", 's', 222},
    {"Тарандинці", 's', 224},     {"Засулля", 's', 224},         {"Вовчик", 's', 224},
    {"Машівка", 't', 226},        {"Михайлівка", 's', 226},      {"Білухівка", 's', 226},
    {"Великі Сорочинці", 's', 228}, {"Петрівці", 's', 228},      {"Хомутець", 's', 228},
    {"Нові Санжари", 't', 230},   {"Драбинівка", 's', 230},      {"Лелюхівка", 's', 230},
    {"Оржиця", 't', 232},         {"Онишки", 's', 232},          {"Круподеринці", 's', 232},
    {"Пирятин", 'm', 234},        {"Малютинці", 's', 234},       {"Каплинці", 's', 234},
    {"Абазівка", 's', 236},       {"Терешки", 's', 236},         {"Щербані", 's', 236},
    {"Копили", 's', 236},         {"Мачухи", 's', 236},          {"Супрунівка", 's', 236},
    {"Розсошенці", 's', 236},     {"Гожули", 's', 236},          {"Ковалівка", 's', 236},
    {"Брачківка", 's', 236},      {"Решетилівка", 'm', 238},     {"Демидівка", 's', 238},
    {"Семенівка", 't', 240},      {"Оболонь", 's', 240},         {"Веселий Поділ", 's', 240},
    {"Хорол", 'm', 242},          {"Вергуни", 's', 242},         {"Вишняки", 's', 242},
    {"Чорнухи", 't', 244},        {"Вороньки", 's', 244},        {"Богодарівка", 's', 244},
    {"Чутове", 't', 246},         {"Скороходове", 's', 246},     {"Кочубеївка", 's', 246},
    {"Шишаки", 't', 248},         {"Яреськи", 's', 248},         {"Великий Перевіз", 's', 248},
};

// The names must differ from one another, since places() relies on that to keep the streets of one
// place distinct. There are 78 of them, which also sets the number of streets in the two largest
// towns.
const char *const kStreetNames[] = {
    "Шевченка", "Івана Франка", "Лесі Українки", "Соборна", "Незалежності", "Миру", "Садова",
    "Шкільна", "Центральна", "Польова", "Лісова", "Зелена", "Молодіжна", "Набережна", "Гоголя",
    "Котляревського", "Сковороди", "Грушевського", "Богдана Хмельницького", "Героїв України", "Нова",
    "Степова", "Козацька", "Весняна", "Сонячна", "Квітнева", "Вишнева", "Кленова", "Липова",
    "Каштанова", "Дружби", "Зарічна", "Покровська", "Успенська", "Європейська", "Соборності",
    "Київська", "Полтавська", "Харківська", "Вокзальна", "Заводська", "Підгірна", "Тиха", "Ставкова",
    "Джерельна", "Калинова", "Ювілейна", "Паркова", "Верхня", "Нижня", "Колективна", "Садибна",
    "Олеся Гончара", "Панаса Мирного", "Марка Вовчка", "Михайла Коцюбинського", "Остапа Вишні",
    "Василя Стуса", "Небесної Сотні", "Героїв Майдану", "Гетьмана Мазепи", "Чумацька", "Чорновола",
    "Затишна", "Гвардійська", "Прикордонна", "Горького", "Братів Литвиненків", "Бірюзова", "Ярмаркова",
    "Мостова", "Залізнична", "Перспективна", "Урожайна", "Лугова", "Озерна", "Сосновий Бір", "Слобідська",
};

struct Bank {
    // Written as the bank's ID_Bank, so a code may stand in the list once.
    int mfo;
    const char *name;
};
// The order matters: Scale::banks takes that many from the top, the office's first account is in
// the second bank, and natural persons pay from one of the first three.
const Bank kBanks[] = {
    {305299, "АТ КБ \"ПриватБанк\""},          {300465, "АТ \"Ощадбанк\""},
    {322313, "АТ \"Укрексімбанк\""},           {380805, "АТ \"Райффайзен Банк\""},
    {334851, "АТ \"ПУМБ\""},                   {351005, "АТ \"УкрСиббанк\""},
    {300528, "АТ \"ОТП Банк\""},               {320478, "АБ \"Укргазбанк\""},
    {300614, "АТ \"Креді Агріколь Банк\""},    {325365, "АТ \"Кредобанк\""},
    {339500, "АТ \"ТАСкомбанк\""},             {322001, "АТ \"Універсал Банк\""},
    {300346, "АТ \"Сенс Банк\""},              {380838, "АТ \"Правекс Банк\""},
    {320984, "АТ \"ПроКредит Банк\""},         {336310, "АТ \"Ідея Банк\""},
    {331489, "АТ \"Полтава-банк\""},           {380634, "АТ \"Мотор-Банк\""},
    {300119, "АТ \"Банк Альянс\""},            {322539, "АТ \"Юнекс Банк\""},
    {305749, "АТ \"Банк Кредит Дніпро\""},     {339016, "АТ \"Комінбанк\""},
    {322355, "АТ \"Айбокс Банк\""},            {380526, "АТ \"Глобус\""},
    {307350, "АТ \"Акордбанк\""},          {351629, "АТ \"Мегабанк\""},
    {306500, "АТ \"Радабанк\""},               {307123, "АТ \"Асвіо Банк\""},
    {307770, "АТ \"Банк Восток\""},            {328168, "АТ \"Місто Банк\""},
    {339050, "АТ \"Кристалбанк\""},            {331124, "АТ \"Полікомбанк\""},
    {380582, "АТ \"Європейський промисловий банк\""}, {380753, "АТ \"Укрбудінвестбанк\""},
    {328209, "АТ \"Банк інвестицій та заощаджень\""}, {380883, "АТ \"Банк Січ\""},
    {305880, "АТ \"Кредит Європа Банк\""},     {380377, "АТ \"Сітібанк\""},
    {300023, "АТ \"Укрсоцбанк\""},     {313849, "АТ \"Земельний капітал\""},
};

// Forms of business: short form, then the full name in the nominative,
// genitive and dative; the customer kind (3 a legal person, 4 state or
// communal property) and the form of ownership (TypeFirm).
struct FirmForm {
    // Also works as a key: firmName() recognizes ОСББ by this text, and workings() tests whether a
    // firm's name begins with ФГ or ОСББ.
    const char *shortForm;
    const char *full;
    const char *gen;
    const char *dat;
    int typeUser;
    int typeFirm;
    // The relative frequency of the form. The weights add up to 100 here, so they read as
    // percentages, but firms() sums them itself and a new form needs no rebalancing.
    int weight;
};
const FirmForm kFirmForms[] = {
    {"ТОВ", "Товариство з обмеженою відповідальністю", "Товариства з обмеженою відповідальністю",
     "Товариству з обмеженою відповідальністю", 3, 1, 45},
    {"ПП", "Приватне підприємство", "Приватного підприємства", "Приватному підприємству", 3, 1, 15},
    {"ФГ", "Фермерське господарство", "Фермерського господарства", "Фермерському господарству", 3, 1, 14},
    {"СТОВ", "Сільськогосподарське товариство з обмеженою відповідальністю",
     "Сільськогосподарського товариства з обмеженою відповідальністю",
     "Сільськогосподарському товариству з обмеженою відповідальністю", 3, 2, 5},
    {"ПрАТ", "Приватне акціонерне товариство", "Приватного акціонерного товариства",
     "Приватному акціонерному товариству", 3, 2, 4},
    {"ТДВ", "Товариство з додатковою відповідальністю", "Товариства з додатковою відповідальністю",
     "Товариству з додатковою відповідальністю", 3, 2, 3},
    {"ОСББ", "Об'єднання співвласників багатоквартирного будинку",
     "Об'єднання співвласників багатоквартирного будинку",
     "Об'єднанню співвласників багатоквартирного будинку", 3, 2, 4},
    {"ДП", "Державне підприємство", "Державного підприємства", "Державному підприємству", 4, 3, 4},
    {"КП", "Комунальне підприємство", "Комунального підприємства", "Комунальному підприємству", 4, 4, 6},
};
// Joined directly to a suffix from kFirmSuffixes, so a root has the capital letter and the suffix
// none: "Агро" and "світ" give "Агросвіт". The 30 roots and 20 suffixes make 600 names, so two
// firms can share one; they are told apart by their number.
const char *const kFirmRoots[] = {
    "Агро", "Буд", "Земле", "Техно", "Пром", "Енерго", "Транс", "Граніт", "Еко", "Інвест", "Гео", "Мега",
    "Укр", "Полтава", "Ворскла", "Сула", "Хліб", "Молоко", "Зерно", "Нафто", "Газо", "Метал", "Дніпро",
    "Альфа", "Форт", "Лан", "Світ", "Терра", "Вест", "Крок",
};
const char *const kFirmSuffixes[] = {
    "світ", "інвест", "трейд", "сервіс", "пром", "буд", "альянс", "груп", "центр", "комплекс", "експорт",
    "ресурс", "стандарт", "техніка", "холдинг", "лайн", "маркет", "продукт", "капітал", "система",
};
const char *const kFirmWords[] = {
    "Колос", "Світанок", "Добробут", "Злагода", "Берегиня", "Урожай", "Нива", "Полтавщина", "Промінь",
    "Мрія", "Олімп", "Альтаїр", "Вектор", "Гарант", "Оберіг", "Явір", "Калина", "Лелека", "Джерело",
    "Обрій", "Прогрес", "Вітчизна", "Батьківщина", "Перлина", "Козацький хутір", "Зоря", "Маяк",
    "Господар", "Родючість", "Злак", "Чумацький шлях", "Дружба", "Україна", "Лан", "Діброва",
};

// The office's own staff: position (TypeWorking) and how many.
struct Post {
    // A key of TypeWorking, which is the position in kPositions plus one: 1 is the director, 2 the
    // chief accountant, 4 and 5 the engineers.
    int typeWorking;
    int count;
};
const Post kStaff[] = {{1, 1}, {2, 1}, {3, 2}, {4, 6}, {5, 4}};
// Has to equal the sum of the counts in kStaff: 1 + 1 + 2 + 6 + 4. The staff are the people with
// indexes 0 to 13, and owners, directors and employees of other firms are drawn from 14 upwards,
// so a wrong total would mix the two groups.
constexpr int kStaffCount = 14;
// Countries are keyed by their numeric code: Ukraine is 804, as a new
// person or firm has it.
constexpr int kUkraine = 804;

// Kinds of position: nominative, dative, genitive.
const NameForms kPositions[] = {
    {"Директор", "Директору", "Директора"},
    {"Головний бухгалтер", "Головному бухгалтеру", "Головного бухгалтера"},
    {"Бухгалтер", "Бухгалтеру", "Бухгалтера"},
    {"Інженер-землевпорядник", "Інженеру-землевпоряднику", "Інженера-землевпорядника"},
    {"Інженер-геодезист", "Інженеру-геодезисту", "Інженера-геодезиста"},
    {"Голова", "Голові", "Голови"},
    {"Генеральний директор", "Генеральному директору", "Генерального директора"},
    {"Заступник директора", "Заступнику директора", "Заступника директора"},
};

// The services of the price lists. A service may come in sizes of plot
// (by area) or in categories of difficulty of the terrain.
enum class Variants { None, ByArea, ByCategory };
// Tells invoices() how to draw the amount of a line: One is 1, and 2 one time in ten; Points is 4
// to 16; Hectares is bounded by the area of the plot; Few is 1 to 3.
enum class Quantity { One, Points, Hectares, Few };
struct Service {
    const char *name;
    const char *unit;
    // The starting point of the calculation in priceLists(), which applies the factor of the size,
    // the growth from list to list and the surcharge for legal persons.
    int price;      // for a natural person in 2016, hryvnias
    int typeTax;    // 0 with VAT, 1 without
    int typePrice;  // TypePrice
    int typeGroup;  // TypeGroup
    // Decides how many price rows the service makes: four by area, three by category, otherwise
    // one. The table has 8, 9 and 12 services of these sorts, so a list holds 32 + 27 + 12 = 71
    // rows per kind of customer.
    Variants variants;
    Quantity quantity;
    // invoices() redraws the first line until it meets such a service, so at least one has to be
    // marked or the loop would not end.
    bool main;      // may head an invoice
};
const Service kServices[] = {
    {"Розроблення технічної документації із землеустрою щодо встановлення (відновлення) меж земельної "
     "ділянки в натурі (на місцевості)", "документ", 1300, 0, 1, 1, Variants::ByArea, Quantity::One, true},
    {"Розроблення проекту землеустрою щодо відведення земельної ділянки", "документ", 1500, 0, 1, 1,
     Variants::ByArea, Quantity::One, true},
    {"Розроблення технічної документації із землеустрою щодо поділу та об'єднання земельних ділянок",
     "документ", 1100, 0, 1, 1, Variants::ByArea, Quantity::One, true},
    {"Розроблення технічної документації із землеустрою щодо інвентаризації земель", "документ", 1400, 0, 1,
     1, Variants::ByArea, Quantity::One, true},
    {"Розроблення проекту землеустрою щодо зміни цільового призначення земельної ділянки", "документ", 1450,
     0, 1, 1, Variants::ByArea, Quantity::One, true},
    {"Розроблення проекту землеустрою щодо організації території земельних часток (паїв)", "документ", 1500,
     0, 1, 1, Variants::ByArea, Quantity::One, true},
    {"Нормативна грошова оцінка земельної ділянки", "документ", 700, 0, 3, 1, Variants::ByArea,
     Quantity::One, true},
    {"Експертна грошова оцінка земельної ділянки", "звіт", 900, 0, 3, 1, Variants::ByArea, Quantity::One,
     true},
    {"Встановлення меж земельної ділянки в натурі із закріпленням межовими знаками", "межовий знак", 110, 0,
     2, 2, Variants::ByCategory, Quantity::Points, false},
    {"Винесення меж земельної ділянки в натуру (на місцевість)", "точка", 85, 0, 2, 2, Variants::ByCategory,
     Quantity::Points, true},
    {"Топографо-геодезична зйомка земельної ділянки у масштабі 1:500", "га", 1400, 0, 2, 2,
     Variants::ByCategory, Quantity::Hectares, true},
    {"Топографо-геодезична зйомка у масштабі 1:2000", "га", 550, 0, 2, 2, Variants::ByCategory,
     Quantity::Hectares, false},
    {"Визначення координат поворотних точок меж земельної ділянки", "точка", 55, 0, 2, 2,
     Variants::ByCategory, Quantity::Points, false},
    {"Виїзд спеціаліста на об'єкт", "виїзд", 300, 0, 5, 2, Variants::ByCategory, Quantity::One, false},
    {"Відновлення межових знаків", "межовий знак", 140, 0, 2, 2, Variants::ByCategory, Quantity::Points,
     false},
    {"Виконавча геодезична зйомка фундаменту", "об'єкт", 1100, 0, 2, 2, Variants::ByCategory,
     Quantity::One, true},
    {"Геодезичний супровід будівництва", "виїзд", 950, 0, 2, 2, Variants::ByCategory, Quantity::Few, false},
    {"Підготовка обмінного файлу (XML) для внесення відомостей до Державного земельного кадастру", "файл",
     240, 0, 4, 3, Variants::None, Quantity::One, false},
    {"Виготовлення кадастрового плану земельної ділянки", "план", 380, 0, 4, 3, Variants::None,
     Quantity::One, false},
    {"Підготовка документів для державної реєстрації земельної ділянки", "пакет", 450, 0, 4, 3,
     Variants::None, Quantity::One, false},
    {"Підготовка документів для внесення змін до відомостей Державного земельного кадастру", "пакет", 420, 0,
     4, 3, Variants::None, Quantity::One, true},
    {"Погодження меж земельної ділянки із суміжними власниками та землекористувачами", "акт", 280, 0, 1, 2,
     Variants::None, Quantity::One, false},
    {"Складання акта приймання-передачі межових знаків на зберігання", "акт", 140, 0, 1, 3, Variants::None,
     Quantity::One, false},
    {"Складання схеми розташування земельної ділянки", "схема", 330, 0, 1, 3, Variants::None, Quantity::One,
     false},
    {"Коригування топографічної основи", "га", 650, 0, 2, 3, Variants::None, Quantity::Hectares, false},
    {"Виготовлення копій документів із землеустрою", "комплект", 60, 1, 5, 4, Variants::None, Quantity::Few,
     false},
    {"Консультація з питань землеустрою", "година", 180, 1, 5, 4, Variants::None, Quantity::Few, false},
    {"Підготовка витягу з технічної документації про нормативну грошову оцінку земельної ділянки", "витяг",
     150, 1, 3, 3, Variants::None, Quantity::One, false},
    {"Зберігання та видача копій архівних матеріалів", "справа", 120, 1, 5, 4, Variants::None,
     Quantity::One, false},
};
struct Size {
    // A variant of a service: the text is appended to the service's name as it is, which is why it
    // begins with a comma or a space, and the factor multiplies the price.
    const char *text;
    double factor;
};
const Size kAreaSizes[] = {
    {", площею до 0,25 га", 1.0}, {", площею від 0,25 до 1 га", 1.25}, {", площею від 1 до 5 га", 1.5},
    {", площею понад 5 га", 2.0},
};
const Size kCategories[] = {
    {" (I категорія складності)", 1.0}, {" (II категорія складності)", 1.3}, {" (III категорія складності)", 1.6},
};

// The position plus one is the ID_ScoreStamp, and Scale::subdivisions takes that many from the
// top.
const char *const kStamps[] = {
    "Головний офіс (м. Полтава)", "Відокремлений підрозділ у м. Кременчук", "Відокремлений підрозділ у м. Лубни",
    "Відокремлений підрозділ у м. Миргород", "Відокремлений підрозділ у м. Гадяч",
    "Відокремлений підрозділ у м. Карлівка", "Відокремлений підрозділ у м. Хорол",
    "Відокремлений підрозділ у м. Пирятин",
};
// The settlement of each subdivision (index into kSettlements).
const int kStampPlaces[] = {0, 1, 2, 3, 7, 19, 67, 50};

// The place marker receives six random digits when writeInvoices() fills the Document column.
const char *const kDocuments[] = {
    "Державний акт на право власності на земельну ділянку серії ЯЯ № %1",
    "Рішення сесії сільської ради № %1",
    "Договір купівлі-продажу земельної ділянки, зареєстрований за № %1",
    "Свідоцтво про право на спадщину за законом, зареєстроване за № %1",
    "Договір оренди землі № %1",
    "Витяг з Державного реєстру речових прав на нерухоме майно № %1",
    "Розпорядження районної державної адміністрації № %1",
    "Сертифікат на право на земельну частку (пай) серії ПЛ № %1",
};
const char *const kNotes[] = {
    "Терміново", "Замовник надасть правовстановлюючі документи", "Повторний виїзд за рахунок замовника",
    "Погоджено з керівником", "Оплата частинами", "Документи передано до відділу Держгеокадастру",
    "Потрібне погодження суміжників", "Зйомка взимку",
};

const char *const kPassportSeries[] = {"КН", "КО", "КЕ", "КВ", "КМ", "КК", "КС", "КР", "МЕ", "МО", "ВК", "НК"};

// ---- helpers -------------------------------------------------------------------

class Rng {
public:
    // A fixed seed gives a fixed sequence. The steps of Office each add their own number to the
    // seed, so one more draw in one step does not shift the sequence of another.
    explicit Rng(quint32 seed) : m_g(seed) {}
    // lo..hi, both included.
    int range(int lo, int hi) { return lo + int(m_g.bounded(quint32(hi - lo + 1))); }
    // The upper bound is excluded, because generateDouble() stays below 1. choose() depends on
    // this.
    double real(double lo, double hi) { return lo + m_g.generateDouble() * (hi - lo); }
    // Consumes one number whatever the outcome. A chance() behind && or || may be skipped, though,
    // and then the following draws move up by one.
    bool chance(double p) { return m_g.generateDouble() < p; }
    // Gives 0 to n - 1, so n has to be at least 1; the callers see to it that the lists they draw
    // from are not empty.
    int index(int n) { return int(m_g.bounded(quint32(n))); }
    // A string and not a number, so that leading zeros survive: three digits may be "007".
    QString digits(int n)
    {
        QString s;
        for (int i = 0; i < n; ++i)
            s += QChar(u'0' + index(10));
        return s;
    }

private:
    QRandomGenerator m_g;
};

// Rounds to whole kopecks, halves away from zero: 2.678 becomes 2.68. Amounts go through here
// before they are stored, so that the totals match the figures shown for their parts.
double round2(double v)
{
    return double(qRound64(v * 100.0)) / 100.0;
}

// The period of the invoices, both days included: 3653 days, so daysTo() between them gives 3652.
const QDate kFirstDay(2016, 1, 1);
const QDate kLastDay(2025, 12, 31);

// The working day on or next to `d` (a Saturday becomes Friday, a Sunday Monday).
QDate workingDay(QDate d)
{
    if (d.dayOfWeek() == 6)
        d = d.addDays(-1);
    else if (d.dayOfWeek() == 7)
        d = d.addDays(1);
    // Dates counted forward from an invoice may leave the period. A payment six days after
    // 30.12.2025 falls on Monday 5.1.2026 and is put on 31.12.2025. That day is a Wednesday, so
    // the cut gives a working day again.
    return std::min(d, kLastDay);
}

// A moment within office hours: up to nine hours after 8:30, so 17:30 at the latest.
QDateTime at(const QDate &d, Rng &rng)
{
    return QDateTime(d, QTime(8, 30).addSecs(rng.range(0, 9 * 3600)));
}

// Fills with zeros on the left but does not cut: pad(7, 2) is "07" and pad(123, 2) is "123". Where
// the width must hold, the caller has to limit the value first.
QString pad(qint64 v, int width)
{
    return QStringLiteral("%1").arg(v, width, 10, QChar(u'0'));
}

// The form used in the text of a payment: 1234.5 becomes "1234,50".
QString money(double v)
{
    return QString::number(v, 'f', 2).replace(u'.', u',');
}

// The taxpayer's number of a natural person: the days from 31.12.1899 to the
// birth, four digits more (the last odd for a man, even for a woman) and the
// check digit.
QString taxCode(const QDate &birth, bool male, Rng &rng)
{
    // A birth on 1.1.1940 is day 14610. The youngest person made here, born in December 2004, has
    // a number of five digits as well, so the code keeps its ten digits.
    QString s = pad(QDate(1899, 12, 31).daysTo(birth), 5) + rng.digits(3);
    // Doubling gives 0, 2, 4, 6 or 8, and the added 1 makes it odd for a man.
    int sex = rng.index(5) * 2 + (male ? 1 : 0);
    s += QChar(u'0' + sex);
    // For a man with 14610, 000 and 3 the sum is -1 + 20 + 42 + 9 + 21 = 91, the remainder by 11
    // is 3, and the code is 1461000033. The first weight is negative, so the remainder is brought
    // back to 0..10 before use, and a remainder of 10 becomes the digit 0.
    static const int weights[] = {-1, 5, 7, 9, 4, 6, 10, 5, 7};
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (s.at(i).unicode() - u'0') * weights[i];
    s += QChar(u'0' + ((sum % 11 + 11) % 11) % 10);
    return s;
}

// A number with its check digit appended (weights 3 and 1 from the right).
QString withCheckDigit(const QString &digits)
{
    // For "123" the sum from the right is 3·3 + 2·1 + 1·3 = 14, the distance to the next ten is 6,
    // and the result is "1236". The outer remainder turns a distance of 10 into 0 when the sum is
    // already a multiple of ten.
    int sum = 0;
    for (qsizetype i = 0; i < digits.size(); ++i)
        sum += (digits.at(digits.size() - 1 - i).unicode() - u'0') * (i % 2 == 0 ? 3 : 1);
    return digits + QChar(u'0' + (10 - sum % 10) % 10);
}

// Picks exactly `k` of `n` items in order, each set of k as likely as another.
std::vector<bool> choose(int n, int k, Rng &rng)
{
    std::vector<bool> chosen(size_t(n), false);
    int left = k;
    for (int i = 0; i < n && left > 0; ++i) {
        // Item i is taken with the probability left / (n - i). With n = 4 and k = 2 the first has
        // 2/4, and once it is taken the second has 1/3. When as many are still wanted as remain,
        // the condition always holds, since the draw is below 1, so exactly k are chosen. This
        // needs k to be at most n; the callers clamp it.
        if (rng.real(0.0, 1.0) * (n - i) < left) {
            chosen[size_t(i)] = true;
            --left;
        }
    }
    return chosen;
}

// Writes the rows of one table in statements of many rows, committing every
// few thousand rows. With a key column numbered by the server, the keys are
// taken to be the next ones after the largest so far, and checked at the end.
class Writer {
public:
    // Limits the size of one transaction without paying for a commit at every statement. The
    // commit comes after the statement that reaches or passes a multiple of this number, so a
    // transaction may hold slightly more rows.
    static constexpr int kRowsPerCommit = 5000;

    // The constructor already opens a transaction on the shared connection, so a Writer has to be
    // finished before the next one is made. Without a key column the rows bring their own keys, or
    // the table's keys are not needed, and finish() checks nothing. The progress function is kept
    // as a pointer and must outlive the Writer.
    Writer(const QSqlDatabase &db, QString table, const QStringList &columns, QString keyColumn = QString(),
           const OfficeGenerator::Progress *progress = nullptr, int expected = 0)
        : m_db(db), m_table(std::move(table)), m_columns(columns), m_key(std::move(keyColumn)),
          m_progress(progress), m_expected(expected)
    {
        m_timer.start();
        // Keeps a statement to about 2000 bound values and 1 to 100 rows. The 35 columns of Score
        // give 57 rows, or 1995 values; the 3 columns of Object would give 666 and are held at
        // 100.
        m_rowsPerStatement = std::clamp(2000 / int(columns.size()), 1, 100);
        if (!m_key.isEmpty()) {
            // On an empty table max() is NULL, which reads as 0, so the first key expected is 1.
            QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT max(%1) FROM %2").arg(m_key, m_table));
            m_base = q.next() ? q.value(0).toLongLong() : 0;
        }
        begin();
    }
    ~Writer()
    {
        // Reached with an open transaction when an exception passes through before finish(). The
        // rollback takes back the rows since the last commit; batches committed earlier stay in
        // the table.
        if (m_inTransaction)
            m_db.rollback();
    }

    // The key the server gives the `i`-th row of this writer (from 0).
    qint64 key(int i) const { return m_base + 1 + i; }
    int rows() const { return m_rows; }

    void add(const QVariantList &row)
    {
        Q_ASSERT(row.size() == m_columns.size());
        // The values are appended one after another without row borders; flush() gets the number
        // of rows back by dividing by the number of columns.
        m_pending += row;
        // Rows arrive singly, so the buffer is sent exactly when it holds one full statement and
        // does not grow beyond it.
        if (m_pending.size() >= qsizetype(m_rowsPerStatement) * m_columns.size())
            flush();
    }

    // Writes what is left, commits and checks the keys.
    void finish()
    {
        flush();
        commit();
        // The new rows are those above the old maximum. As many of them as were written, with the
        // first and last at the expected places, means distinct keys without a gap: with a base of
        // 0 and three rows the query must give 3, 1, 3. Other tables already rely on key(), so a
        // difference ends the run. The check comes after the commit, and the rows remain when it
        // fails.
        if (!m_key.isEmpty()) {
            QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT count(*), min(%1), max(%1) FROM %2 WHERE %1 > ?")
                                              .arg(m_key, m_table),
                                    {m_base});
            q.next();
            if (q.value(0).toLongLong() != m_rows
                || (m_rows > 0 && (q.value(1).toLongLong() != key(0) || q.value(2).toLongLong() != key(m_rows - 1))))
                throw DbError(QStringLiteral("%1: the server did not number the new rows %2..%3; "
                                             "fill a new database")
                                  .arg(m_table)
                                  .arg(key(0))
                                  .arg(key(m_rows - 1)));
        }
        report(true);
    }

private:
    void begin()
    {
        if (!m_db.transaction())
            throw DbError(QStringLiteral("%1: cannot begin a transaction").arg(m_table));
        m_inTransaction = true;
    }
    void commit()
    {
        if (!m_db.commit())
            throw DbError(QStringLiteral("%1: the commit failed: %2").arg(m_table, m_db.lastError().text()));
        m_inTransaction = false;
    }
    // Keeps two prepared statements. The one for the full number of rows is prepared once and
    // reused for the whole table; the other serves the shorter rest that finish() sends and is
    // prepared again when its number of rows changes. The reference stays valid until that
    // happens.
    QSqlQuery &statement(int rows)
    {
        const bool full = rows == m_rowsPerStatement;
        std::unique_ptr<QSqlQuery> &q = full ? m_full : m_tail;
        if (!q || (!full && m_tailRows != rows)) {
            QString one = QStringLiteral("(?");
            for (qsizetype i = 1; i < m_columns.size(); ++i)
                one += QStringLiteral(", ?");
            one += u')';
            QStringList values;
            for (int i = 0; i < rows; ++i)
                values << one;
            q = std::make_unique<QSqlQuery>(m_db);
            const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                    .arg(m_table, m_columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
            if (!q->prepare(sql))
                throw DbError(QStringLiteral("%1: %2").arg(m_table, q->lastError().text()));
            // Recorded after the preparation has succeeded, so a statement that failed is not
            // taken for one of this size.
            if (!full)
                m_tailRows = rows;
        }
        return *q;
    }
    void flush()
    {
        // An INSERT needs at least one row. This also lets finish() be called when the rows came
        // out even or when there were none.
        if (m_pending.isEmpty())
            return;
        const int rows = int(m_pending.size() / m_columns.size());
        QSqlQuery &q = statement(rows);
        for (qsizetype i = 0; i < m_pending.size(); ++i)
            q.bindValue(int(i), m_pending.at(i));
        if (!q.exec())
            throw DbError(QStringLiteral("%1: %2").arg(m_table, q.lastError().text()));
        m_pending.clear();
        const int before = m_rows;
        m_rows += rows;
        // The quotient changes when a multiple of 5000 is reached or passed. With 57 rows a
        // statement the count goes from 4959 to 5016, the quotient from 0 to 1, and the
        // transaction is committed and a new one begun. Comparing with a multiple directly would
        // miss it.
        if (m_rows / kRowsPerCommit != before / kRowsPerCommit) {
            commit();
            begin();
        }
        if (m_rows / 50000 != before / 50000)
            report(false);
    }
    void report(bool done) const
    {
        // Both the pointer and the function behind it may be empty, as progress is optional.
        if (!m_progress || !*m_progress)
            return;
        if (done)
            (*m_progress)(QStringLiteral("  %1: %2 rows, %3 s").arg(m_table).arg(m_rows).arg(m_timer.elapsed() / 1000.0, 0, 'f', 1));
        else if (m_expected > 0)
            (*m_progress)(QStringLiteral("  %1: %2 of %3").arg(m_table).arg(m_rows).arg(m_expected));
    }

    // A handle that shares the caller's connection, so statements run between add() calls through
    // another handle belong to the same transaction.
    QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    QString m_key;
    const OfficeGenerator::Progress *m_progress;
    int m_expected;
    int m_rowsPerStatement = 100;
    // The largest key before this Writer's first row; key() counts from it and finish() uses it to
    // tell new rows from old ones.
    qint64 m_base = 0;
    int m_rows = 0;
    bool m_inTransaction = false;
    QVariantList m_pending;
    std::unique_ptr<QSqlQuery> m_full;
    std::unique_ptr<QSqlQuery> m_tail;
    int m_tailRows = 0;
    QElapsedTimer m_timer;
};

// ---- the office in memory --------------------------------------------------------

struct Place {
    QString name;
    QString prefix;  // "м. ", "смт ", "с. "
    QChar kind;      // TypePlace.NameSmall
    int district;    // District::code
    QString kuatu;
    // The streets of a place lie together in m_streets, from firstStreet up to but not including
    // firstStreet + streets. cadastre() draws a plot's street from this range.
    int firstStreet = 0;
    int streets = 0;
};
struct Street {
    // An index into m_places, not a key of the database.
    int place;
    int type;        // TypeStreet
    QString name;
    QString index;   // postal code
};
struct Person {
    QString name;
    bool male;
    int street;
};
struct FirmRow {
    QString name;
    int typeUser;    // 3 or 4
    bool vat;
    int street;
    int bank;        // MFO of the first account
    QString account; // the first account's number
    // The key of the first account, known once bankScores() has run. Invoices carry it for the
    // office and for a legal customer.
    qint64 bankScore = 0;
    int director = -1; // person
};
struct Owner {
    int typeUser;    // 1, 2 natural; 3, 4 legal
    // Which vector it points into depends on typeUser: m_people for 1 and 2, m_firms for 3 and 4.
    // Reading it without looking at typeUser first gives the wrong customer.
    int index;       // person or firm
};
struct Plot {
    QString ikn;
    QString address;
    double area;     // hectares
    Owner owner;
    // Filled in by cadastre() after the plot is made, when its boundary is drawn. An invoice for a
    // plot without one gets a random number of points instead.
    int points;      // of its polygon, 0 without one
};
struct PriceRow {
    // An index into m_listDates, not the key of the price list; m_listBase + 1 + list is the key.
    int list;
    // Starts again from 1 in every price list, so a price is identified by the list and this
    // number together.
    int idPrice;
    QString number;
    QString name;
    QString unit;
    double cena;
    int typePay;     // 1 natural persons, 3 legal
    int typeTax;
    int typePrice;
    // From 1 for the services priced by difficulty, and 0 for the others, which is the
    // TypeCategory row "відсутня".
    int category;
    int group;
    Quantity quantity;
    bool main;
};
struct Line {
    // An index into m_prices. The amounts beside it are computed in invoices() and written out
    // unchanged later.
    int price;
    double kol;
    double summ;
};
struct Invoice {
    QDate date;
    QDateTime created;
    int stamp;
    int number;      // within the year
    int list;
    int plot;
    Owner customer;
    Line lines[3];
    double summ = 0, pdv = 0, full = 0;
    int termin;
    // Also the index of the person, because the staff are the first people; personKey() takes it
    // directly.
    int staff;       // the registrar: index into the office's staff
    int writer;
    // The position in m_paid and so in the Payment table, or -1 for an unpaid invoice, whose
    // payDate and paySum are then meaningless.
    int payment = -1;
    QDate payDate;
    double paySum = 0;
};

class Office {
public:
    Office(const Connection &c, const OfficeGenerator::Scale &scale, const OfficeGenerator::Progress &progress)
        : m_db(c.engine()), m_kind(c.server().kind()), m_scale(scale), m_progress(progress)
    {
    }

    // The order of the calls is fixed by the vectors and bases they share. Streets need places,
    // people and firms need streets, accounts need banks and firms, plots need their owners, and
    // invoices need plots, staff, price lists and subdivisions. A step moved forward would index
    // an empty vector or count keys from a base that is still 0.
    void run()
    {
        if (m_kind == Server::Kind::Sqlite) {
            // Only for this connection: fewer waits for the disk and a page
            // cache big enough for the indexes being filled.
            execQuery(m_db, QStringLiteral("PRAGMA synchronous=NORMAL"));
            // A negative size is in KiB, so this is 256 MiB.
            execQuery(m_db, QStringLiteral("PRAGMA cache_size=-262144"));
        }
        say(QStringLiteral("Kinds and reference lists"));
        kinds();
        banks();
        places();
        say(QStringLiteral("Price lists"));
        priceLists();
        say(QStringLiteral("People and firms"));
        people();
        firms();
        workings();
        bankScores();
        stamps();
        say(QStringLiteral("Cadastre"));
        cadastre();
        say(QStringLiteral("Invoices"));
        invoices();
        // Comes before writeInvoices() although the payment orders are written after it: a Score
        // row carries the sum and date of its payment and the flags that follow from them.
        payments();
        writeInvoices();
        say(QStringLiteral("Payment orders and tax invoices"));
        writePayments();
        writeTaxInvoices();
        if (m_kind == Server::Kind::Postgres) {
            say(QStringLiteral("Statistics (ANALYZE)"));
            // The planner otherwise works without statistics on the tables just filled until the
            // server collects them by itself.
            execQuery(m_db, QStringLiteral("ANALYZE"));
        }
    }

private:
    void say(const QString &text) const
    {
        if (m_progress)
            m_progress(text);
    }
    // A Writer cannot be copied; it is constructed directly in the caller's variable. It points to
    // m_progress of this Office, which lives longer than the writers its methods make.
    Writer writer(const QString &table, const QStringList &columns, const QString &key = QString(),
                  int expected = 0) const
    {
        return Writer(m_db, table, columns, key, &m_progress, expected);
    }
    // Fetches at most the first row of the result, so it tells whether there is a row without
    // counting them.
    bool empty(const QString &table) const
    {
        return !execQuery(m_db, QStringLiteral("SELECT 1 FROM %1").arg(table)).next();
    }
    // Turns an index into the key the server gave, and a negative index into NULL. The result is
    // right once people() has set m_peopleBase; firmKey() depends on firms() in the same way.
    QVariant personKey(int i) const { return i < 0 ? QVariant() : QVariant(m_peopleBase + 1 + i); }
    QVariant firmKey(int i) const { return i < 0 ? QVariant() : QVariant(m_firmBase + 1 + i); }
    QString ownerName(const Owner &o) const
    {
        return o.typeUser <= 2 ? m_people[size_t(o.index)].name : m_firms[size_t(o.index)].name;
    }
    QString streetAddress(int street, Rng &rng, bool flat) const
    {
        const Street &s = m_streets[size_t(street)];
        const Place &p = m_places[size_t(s.place)];
        QString a = p.prefix + p.name + QStringLiteral(", ") + m_streetTypes[s.type - 1] + u' ' + s.name
                    + QStringLiteral(", ") + QString::number(rng.range(1, p.kind == u'м' ? 180 : 90));
        if (flat && p.kind == u'м' && rng.chance(0.5))
            a += QStringLiteral(", кв. ") + QString::number(rng.range(1, 140));
        return a;
    }

    // The small kinds the rows refer to, put in where a table is still empty.
    void kinds()
    {
        // A table that has rows is left as it is and not topped up, so the ids used by the later
        // steps then have to be among those rows. The ids are given explicitly, which is why no
        // key column is passed.
        const auto fill = [&](const QString &table, const QStringList &columns, const QList<QVariantList> &rows) {
            if (!empty(table))
                return;
            Writer w = writer(table, columns);
            for (const QVariantList &r : rows)
                w.add(r);
            w.finish();
        };
        fill(QStringLiteral("TypePlace"), {QStringLiteral("ID_TypePlace"), QStringLiteral("NameSmall"), QStringLiteral("Name")},
             {{1, u("м"), u("місто")}, {2, u("т"), u("селище міського типу")}, {3, u("с"), u("село")},
              {4, u("щ"), u("селище")}});
        QList<QVariantList> streetTypes;
        const char *const types[][2] = {{"вулиця", "вул."}, {"провулок", "пров."}, {"проспект", "просп."},
                                        {"площа", "пл."},   {"бульвар", "бульв."}, {"в'їзд", "в'їзд"}};
        // The ids run from 1 in the order of the array. Street::type holds such an id, and
        // places() uses the values 1 to 6.
        for (int i = 0; i < 6; ++i)
            streetTypes.append({i + 1, u(types[i][0]), u(types[i][1])});
        fill(QStringLiteral("TypeStreet"), {QStringLiteral("ID_TypeStreet"), QStringLiteral("Name"), QStringLiteral("NameSmall")},
             streetTypes);
        QList<QVariantList> positions;
        // The id is the position plus one. kStaff and workings() use these numbers directly: 1
        // director, 2 chief accountant, 6 head, 7 general director, 8 deputy. An entry inserted in
        // the middle of kPositions would change everybody's post.
        for (int i = 0; i < count(kPositions); ++i)
            positions.append({i + 1, u(kPositions[i].nom), u(kPositions[i].dat), u(kPositions[i].gen)});
        fill(QStringLiteral("TypeWorking"),
             {QStringLiteral("ID_TypeWorking"), QStringLiteral("Name"), QStringLiteral("Name2"), QStringLiteral("Name3")},
             positions);
        fill(QStringLiteral("TypeFirm"), {QStringLiteral("ID_TypeFirm"), QStringLiteral("Name")},
             {{1, u("Приватна власність")}, {2, u("Колективна власність")}, {3, u("Державна власність")},
              {4, u("Комунальна власність")}});
        fill(QStringLiteral("TypeDoc"), {QStringLiteral("ID_TypeDoc"), QStringLiteral("Name"), QStringLiteral("NameSmall1"),
                                         QStringLiteral("NameSmall2"), QStringLiteral("Serial"), QStringLiteral("Number"),
                                         QStringLiteral("Given")},
             {{1, u("Паспорт громадянина України"), u("пасп."), u("пасп."), true, true, true},
              {2, u("Паспорт громадянина України у формі ID-картки"), u("ID"), u("ID"), false, true, true},
              {3, u("Виписка з ЄДР"), u("вип."), u("вип."), false, true, true},
              // the kind a new firm is given
              {19, u("Статут"), u("ст."), u("ст."), false, false, false}});
        fill(QStringLiteral("TypeOwner"), {QStringLiteral("ID_TypeOwner"), QStringLiteral("Number"), QStringLiteral("Name")},
             {{1, u("1"), u("Власник")}, {2, u("2"), u("Співвласник")}, {3, u("3"), u("Постійний користувач")},
              {4, u("4"), u("Орендар")}});
        fill(QStringLiteral("Country"), {QStringLiteral("ID_Country"), QStringLiteral("Name"), QStringLiteral("Flag")},
             {{kUkraine, u("Україна"), 1}});
        fill(QStringLiteral("TypePrice"), {QStringLiteral("ID_TypePrice"), QStringLiteral("Name")},
             {{1, u("Землевпорядні роботи")}, {2, u("Геодезичні роботи")}, {3, u("Оцінка земель")},
              {4, u("Кадастрові послуги")}, {5, u("Інші послуги")}});
        fill(QStringLiteral("TypeCategory"), {QStringLiteral("ID_TypeCategory"), QStringLiteral("Name")},
             {{0, u("відсутня")}, {1, u("перша категорія")}, {2, u("друга категорія")}, {3, u("третя категорія")},
              {4, u("поза категорією")}});
        fill(QStringLiteral("TypeGroup"), {QStringLiteral("ID_TypeGroup"), QStringLiteral("Name")},
             {{1, u("Документація із землеустрою")}, {2, u("Польові роботи")}, {3, u("Камеральні роботи")},
              {4, u("Консультаційні та інші послуги")}});
        // Set even when TypeStreet already had rows. The order has to match the ids above, because
        // addresses take the abbreviation of type t from position t - 1.
        m_streetTypes = {u("вул."), u("пров."), u("просп."), u("пл."), u("бульв."), u("в'їзд")};
    }

    void banks()
    {
        // At least one bank is needed, since bankScores() draws from m_banks and takes a remainder
        // by its size. A number beyond the built-in list is cut to its length.
        const int n = std::min(m_scale.banks, count(kBanks));
        Writer w = writer(QStringLiteral("Bank"), {QStringLiteral("ID_Bank"), QStringLiteral("Name"),
                                                   QStringLiteral("Created"), QStringLiteral("Edited")});
        const QDateTime created(kFirstDay, QTime(9, 0));
        for (int i = 0; i < n; ++i) {
            w.add({kBanks[i].mfo, u(kBanks[i].name), created, created});
            m_banks.push_back(kBanks[i].mfo);
        }
        w.finish();
    }

    void places()
    {
        Rng rng(m_scale.seed + 1);
        {
            // The block ends the life of this Writer before the next one opens its transaction;
            // the same holds for the block after it.
            Writer w = writer(QStringLiteral("Area"), {QStringLiteral("ID_Area"), QStringLiteral("Name"),
                                                       QStringLiteral("NameSmall")});
            w.add({QString::fromLatin1(kAreaCode).toInt(), u(kAreaName), u("Пол")});
            w.finish();
        }
        {
            Writer w = writer(QStringLiteral("Region"), {QStringLiteral("ID_Area"), QStringLiteral("ID_Region"),
                                                         QStringLiteral("Name")});
            for (const District &d : kDistricts)
                w.add({QString::fromLatin1(kAreaCode).toInt(), d.code, u(d.name)});
            w.finish();
        }
        QSqlQuery q = execQuery(m_db, QStringLiteral("SELECT max(ID_Code) FROM Place"));
        // ID_Code is numbered here and not by the server, so the rows continue after the largest
        // existing code and the Writer has nothing to check.
        const int codeBase = q.next() ? q.value(0).toInt() : 0;
        Writer w = writer(QStringLiteral("Place"), {QStringLiteral("ID_Code"), QStringLiteral("ID_Area"),
                                                    QStringLiteral("ID_Region"), QStringLiteral("ID_Place"),
                                                    QStringLiteral("Name"), QStringLiteral("ID_TypePlace")});
        // Counts the settlements of each district so far, with the district's code as the index.
        std::vector<int> inDistrict(1000, 0);
        for (int i = 0; i < count(kSettlements); ++i) {
            const Settlement &s = kSettlements[i];
            Place p;
            p.name = u(s.name);
            p.kind = s.kind == 'm' ? u'м' : s.kind == 't' ? u'т' : u'с';
            p.prefix = s.kind == 'm' ? u("м. ") : s.kind == 't' ? u("смт ") : u("с. ");
            p.district = s.district;
            // Numbers the settlements of a district from 1 without regard to their kind. The
            // number serves as ID_Place and as part of the territorial code.
            const int n = ++inDistrict[size_t(s.district)];
            // A city of its own has zeros after the district: Полтава is 53 101 00000. Elsewhere
            // the kind and the number follow: Диканька, the first settlement of district 208 and
            // an urban-type one, is 53 208 5 01 01, and the village Великі Будища, the second, is
            // 53 208 8 02 01. Ten digits come out either way.
            if (s.district < 200)
                p.kuatu = QString::fromLatin1(kAreaCode) + QString::number(s.district) + QStringLiteral("00000");
            else
                p.kuatu = QString::fromLatin1(kAreaCode) + QString::number(s.district)
                          + (s.kind == 'm' ? u'1' : s.kind == 't' ? u'5' : u'8') + pad(n, 2) + QStringLiteral("01");
            w.add({codeBase + i + 1, QString::fromLatin1(kAreaCode).toInt(), s.district, n, p.name, QString(p.kind)});
            m_places.push_back(p);
        }
        w.finish();

        // Streets: a big town has many, a village a few.
        Writer ws = writer(QStringLiteral("Street"), {QStringLiteral("ID_Kuatu"), QStringLiteral("ID_TypeStreet"),
                                                      QStringLiteral("NameStreet"), QStringLiteral("ID_Index")},
                           QStringLiteral("ID_Street"));
        const int names = count(kStreetNames);
        for (int p = 0; p < int(m_places.size()); ++p) {
            Place &place = m_places[size_t(p)];
            // Villages get 6 to 14 streets, urban-type settlements 25 to 40 and towns 50 to 80.
            // The first two towns are then set to 156 and 117, twice and one and a half times the
            // list of names. More than twice the list would repeat streets.
            int n = place.kind == u'с' ? rng.range(6, 14) : place.kind == u'т' ? rng.range(25, 40) : rng.range(50, 80);
            if (p == 0)
                n = 2 * names;
            else if (p == 1)
                n = names + names / 2;
            // One postal code for the whole place. The places have ranges of 40 that do not
            // overlap: place 2 draws from 36080 to 36119.
            const QString index = QString::number(36000 + p * 40 + rng.range(0, 39));
            place.firstStreet = int(m_streets.size());
            place.streets = n;
            // A random start in the list keeps the small places from all having the same first
            // names; the index wraps around at the end.
            const int start = rng.index(names);
            for (int i = 0; i < n; ++i) {
                Street s{p, 1, u(kStreetNames[(start + i) % names]), index};
                // After the list has been used once the names repeat, so the second round becomes
                // lanes. In the first round every 23rd street, beginning with the eighth, is of
                // another type: 3 to 6 in a town, a lane elsewhere. A town's first round has no
                // lanes, and a smaller place has no second round, so name and type together do not
                // repeat within a place.
                if (i >= names)
                    s.type = 2;
                else if (i % 23 == 7)
                    s.type = place.kind == u'м' ? 3 + rng.index(4) : 2;
                ws.add({place.kuatu, s.type, s.name, s.index});
                m_streets.push_back(s);
            }
        }
        ws.finish();
        // Kept so that the street at index i has the key m_streetBase + 1 + i. The other bases of
        // this class are used in the same way.
        m_streetBase = ws.key(0) - 1;
    }

    void priceLists()
    {
        Rng rng(m_scale.seed + 2);
        const int lists = std::max(1, m_scale.priceLists);
        const int span = kFirstDay.daysTo(kLastDay);
        Writer wl = writer(QStringLiteral("PriceList"), {QStringLiteral("ListDate"), QStringLiteral("Number"),
                                                         QStringLiteral("Name"), QStringLiteral("Note"),
                                                         QStringLiteral("Created"), QStringLiteral("Edited")},
                           QStringLiteral("ID_PriceList"));
        for (int l = 0; l < lists; ++l) {
            // Spreads the lists evenly over the period and moves each back to the first of its
            // month. With four lists the second falls 913 days after the start, on 2.7.2018, and
            // becomes 1.7.2018. The first is always 1.1.2016, so there is a list in force for
            // every invoice.
            QDate d = kFirstDay.addDays(qint64(span) * l / lists);
            d = QDate(d.year(), d.month(), 1);
            m_listDates.push_back(d);
            const QDateTime created(d.addDays(-5), QTime(10, 0));
            wl.add({QDateTime(d, QTime(0, 0)),
                    u("Наказ № %1-к від %2").arg(rng.range(5, 120)).arg(d.addDays(-5).toString(QStringLiteral("dd.MM.yyyy"))),
                    u("Прейскурант на роботи та послуги із землеустрою і геодезії, чинний з %1")
                        .arg(d.toString(QStringLiteral("dd.MM.yyyy"))),
                    l == 0 ? QVariant() : QVariant(u("Ціни переглянуто з урахуванням індексу інфляції")), created,
                    created});
        }
        wl.finish();
        m_listBase = wl.key(0) - 1;

        Writer wp = writer(QStringLiteral("Price"),
                           {QStringLiteral("ID_Price"), QStringLiteral("ID_PriceList"), QStringLiteral("ID_TypePrice"),
                            QStringLiteral("ID_TypeCategory"), QStringLiteral("Number"), QStringLiteral("Name"),
                            QStringLiteral("NamePrint"), QStringLiteral("Unit"), QStringLiteral("Cena"),
                            QStringLiteral("Created"), QStringLiteral("Edited"), QStringLiteral("ID_TypePay"),
                            QStringLiteral("ID_TypeTax"), QStringLiteral("ID_TypeGroup")});
        for (int l = 0; l < lists; ++l) {
            // Prices grow by 15 percent from one list to the next: the factors are 1, 1.15, 1.3225
            // and so on.
            const double inflation = std::pow(1.15, l);
            const QDateTime created(m_listDates[size_t(l)].addDays(-3), QTime(11, 0));
            // Runs on through both kinds of customer within a list: natural persons have the
            // numbers 1 to 71 and legal persons 72 to 142.
            int id = 0;
            for (int typePay : {1, 3}) {
                for (int s = 0; s < count(kServices); ++s) {
                    const Service &sv = kServices[s];
                    // Stands in for a table of sizes when a service has no variants, so the loop
                    // below runs once with nothing added to the name and the price unchanged.
                    const Size one{"", 1.0};
                    const Size *sizes = &one;
                    int nSizes = 1;
                    if (sv.variants == Variants::ByArea) {
                        sizes = kAreaSizes;
                        nSizes = count(kAreaSizes);
                    } else if (sv.variants == Variants::ByCategory) {
                        sizes = kCategories;
                        nSizes = count(kCategories);
                    }
                    for (int v = 0; v < nSizes; ++v) {
                        ++id;
                        PriceRow p;
                        p.list = l;
                        p.idPrice = id;
                        // The number of the service and of its variant, such as 2.3 for the third
                        // size of the second service. Both kinds of customer have the same
                        // numbers, so this alone does not identify a price.
                        p.number = QStringLiteral("%1.%2").arg(s + 1).arg(v + 1);
                        p.name = u(sv.name) + u(sizes[v].text);
                        p.unit = u(sv.unit);
                        // The first service, from 0.25 to 1 ha, in the second list and for a legal
                        // person: 1300 · 1.25 · 1.15 · 1.1 = 2055.63, which is rounded to 2060.
                        // The clamp keeps late lists in bounds: 1500 · 2 in the fifth list would
                        // be about 5247 and is held at 5000.
                        double cena = sv.price * sizes[v].factor * inflation * (typePay == 3 ? 1.1 : 1.0);
                        cena = std::clamp(cena, 50.0, 5000.0);
                        // From 200 hryvnias on prices go to whole tens, below that to whole
                        // hryvnias, as a ten would be too coarse for a price such as 55.
                        p.cena = cena >= 200 ? std::round(cena / 10.0) * 10.0 : std::round(cena);
                        p.typePay = typePay;
                        p.typeTax = sv.typeTax;
                        p.typePrice = sv.typePrice;
                        p.category = sv.variants == Variants::ByCategory ? v + 1 : 0;
                        p.group = sv.typeGroup;
                        p.quantity = sv.quantity;
                        p.main = sv.main;
                        // The printed name is the part before the first " щодо ": "Розроблення
                        // проекту землеустрою щодо відведення земельної ділянки" is cut to
                        // "Розроблення проекту землеустрою". A name without that word stays whole.
                        const QString print = u(sv.name).section(u(" щодо "), 0, 0);
                        wp.add({p.idPrice, m_listBase + 1 + l, p.typePrice, p.category, p.number, p.name, print,
                                p.unit, p.cena, created, created, p.typePay, p.typeTax, p.group});
                        m_prices.push_back(p);
                    }
                }
            }
        }
        wp.finish();
        // Per list and kind of customer, the services.
        m_servicesOf.assign(size_t(lists) * 2, {});
        for (int i = 0; i < int(m_prices.size()); ++i) {
            const PriceRow &p = m_prices[size_t(i)];
            m_servicesOf[size_t(p.list * 2 + (p.typePay == 3 ? 1 : 0))].push_back(i);
        }
    }

    void people()
    {
        Rng rng(m_scale.seed + 3);
        // At least one person beyond the staff is needed, because customers and directors are
        // drawn from the people after them.
        const int n = std::max(m_scale.people, kStaffCount + 1);
        Writer w = writer(QStringLiteral("People"),
                          {QStringLiteral("Family"), QStringLiteral("Family2"), QStringLiteral("Family3"),
                           QStringLiteral("ID_Country"), QStringLiteral("ID_Street"), QStringLiteral("Num_House"),
                           QStringLiteral("Num_GrpHouse"), QStringLiteral("Num_Flat"), QStringLiteral("Address"),
                           QStringLiteral("Phone"), QStringLiteral("Citizenship"), QStringLiteral("Pas_Serial"),
                           QStringLiteral("Pas_Number"), QStringLiteral("Pas_Date"), QStringLiteral("Pas_Take"),
                           QStringLiteral("DateBirthes"), QStringLiteral("ID_Kuatu"), QStringLiteral("ID_TypeDoc"),
                           QStringLiteral("Taxcode"), QStringLiteral("Numdriver")},
                          QStringLiteral("ID_People"), n);
        // The base is known from the Writer before a single row has been added.
        m_peopleBase = w.key(0) - 1;
        static const char *const operators[] = {"50", "66", "67", "68", "73", "93", "95", "96", "97", "98", "99"};
        for (int i = 0; i < n; ++i) {
            const bool male = rng.chance(0.5);
            const Surname &sn = kSurnames[rng.index(count(kSurnames))];
            const QString stem = u(sn.name);
            QString fam[3];
            // The three forms are the nominative, dative and genitive. A man gets Шевченко,
            // Шевченку, Шевченка; Мельник, Мельнику, Мельника; Коваль, Ковалю, Коваля; a woman
            // keeps the same form in all three. Adjectives lose two letters and change for both:
            // Ковальський, Ковальському, Ковальського and Ковальська, Ковальській, Ковальської.
            switch (sn.kind) {
            case 0:
                fam[0] = stem;
                fam[1] = male ? stem.chopped(1) + u("у") : stem;
                fam[2] = male ? stem.chopped(1) + u("а") : stem;
                break;
            case 1:
                fam[0] = stem;
                fam[1] = male ? stem + u("у") : stem;
                fam[2] = male ? stem + u("а") : stem;
                break;
            case 2:
                fam[0] = stem;
                fam[1] = male ? stem.chopped(1) + u("ю") : stem;
                fam[2] = male ? stem.chopped(1) + u("я") : stem;
                break;
            default:
                fam[0] = male ? stem : stem.chopped(2) + u("а");
                fam[1] = stem.chopped(2) + (male ? u("ому") : u("ій"));
                fam[2] = stem.chopped(2) + (male ? u("ого") : u("ої"));
            }
            const NameForms &nm = male ? kMaleNames[rng.index(count(kMaleNames))]
                                       : kFemaleNames[rng.index(count(kFemaleNames))];
            const Patronymic &pt = kPatronymics[rng.index(count(kPatronymics))];
            const QString pat = u(male ? pt.male : pt.female);
            const QString patDat = male ? pat + u("у") : pat.chopped(1) + u("і");
            const QString patGen = male ? pat + u("а") : pat.chopped(1) + u("и");
            const QString name = fam[0] + u' ' + u(nm.nom) + u' ' + pat;
            const QString dat = fam[1] + u' ' + u(nm.dat) + u' ' + patDat;
            const QString gen = fam[2] + u' ' + u(nm.gen) + u' ' + patGen;

            // Births run from 1940 to the middle of December 2004, so everybody is an adult only
            // towards the end of the period of the invoices.
            const QDate birth = QDate(1940, 1, 1).addDays(rng.range(0, 65 * 365));
            // Those born from 2000 on always have the card, the older ones in 15 percent of cases.
            // The choice decides together the age at issue, the series, the length of the number,
            // the issuing office and the kind of document, which have to agree.
            const bool idCard = birth.year() >= 2000 || rng.chance(0.15);
            const int street = rng.index(int(m_streets.size()));
            const Street &st = m_streets[size_t(street)];
            const Place &pl = m_places[size_t(st.place)];
            const QString house = QString::number(rng.range(1, pl.kind == u'м' ? 180 : 90));
            const QString flat = pl.kind == u'м' && rng.chance(0.55) ? QString::number(rng.range(1, 140)) : QString();
            QString address = pl.prefix + pl.name + QStringLiteral(", ") + m_streetTypes[st.type - 1] + u' ' + st.name
                              + QStringLiteral(", ") + house;
            if (!flat.isEmpty())
                address += QStringLiteral(", кв. ") + flat;
            // The card is issued at 14 to 22 years of age and the booklet at 16 to 46. For
            // somebody born late the sum can lie in the future: a birth in 2004 and an age of 22
            // give 2026, which is brought back to 30.6.2025.
            const QDate pasDate = std::min(birth.addYears(idCard ? 14 + rng.range(0, 8) : 16 + rng.range(0, 30)),
                                           QDate(2025, 6, 30));
            const QString phone = QStringLiteral("+380 %1 %2 %3 %4")
                                      .arg(u(operators[rng.index(count(operators))]), rng.digits(3), rng.digits(2),
                                           rng.digits(2));
            // The elements of a braced list are evaluated from left to right, so the draws inside
            // it follow the order of the columns. The booklet has a series and six digits, the
            // card no series and nine digits. The issuing office is named after the first word of
            // the district, as in "Полтавський РВ", or after the region in a city of its own.
            w.add({name, dat, gen, kUkraine, m_streetBase + 1 + street, house,
                   rng.chance(0.03) ? QVariant(u("А")) : QVariant(), flat.isEmpty() ? QVariant() : QVariant(flat),
                   address, rng.chance(0.8) ? QVariant(phone) : QVariant(), kUkraine,
                   idCard ? QVariant() : QVariant(u(kPassportSeries[rng.index(count(kPassportSeries))])),
                   idCard ? rng.digits(9) : rng.digits(6), QDateTime(pasDate, QTime(0, 0)),
                   idCard ? QString::number(5300 + rng.range(1, 40))
                          : pl.district >= 200
                              ? districtName(pl.district).section(u' ', 0, 0) + u(" РВ УМВС України в Полтавській області")
                              : u("УМВС України в Полтавській області"),
                   QDateTime(birth, QTime(0, 0)), pl.kuatu, idCard ? 2 : 1, taxCode(birth, male, rng),
                   rng.chance(0.3) ? QVariant(u("ВХН") + rng.digits(6)) : QVariant()});
            // Pushed once per row, so the index in m_people and the key stay in step.
            m_people.push_back({name, male, street});
        }
        w.finish();
    }

    QString firmName(Rng &rng, const FirmForm &form, int street) const
    {
        QString base;
        // An association of flat owners is named after its building, such as "Шевченка 15".
        if (QString::fromUtf8(form.shortForm) == u("ОСББ")) {
            const Street &s = m_streets[size_t(street)];
            base = s.name + u' ' + QString::number(rng.range(1, 120));
        } else {
            // Half the other names are coined from a root and a suffix, a quarter are a single
            // word, and a quarter are a word with the settlement, such as "Колос-Диканька".
            switch (rng.index(4)) {
            case 0:
            case 1:
                base = u(kFirmRoots[rng.index(count(kFirmRoots))]) + u(kFirmSuffixes[rng.index(count(kFirmSuffixes))]);
                break;
            case 2:
                base = u(kFirmWords[rng.index(count(kFirmWords))]);
                break;
            default:
                base = u(kFirmWords[rng.index(count(kFirmWords))]) + QStringLiteral("-")
                       + m_places[size_t(m_streets[size_t(street)].place)].name;
            }
        }
        return base;
    }

    void firms()
    {
        Rng rng(m_scale.seed + 4);
        // The office is firm 0 and at least one more is made, so that plots owned by firms have an
        // owner other than the office.
        const int n = std::max(m_scale.firms, 2);
        int weights = 0;
        for (const FirmForm &f : kFirmForms)
            weights += f.weight;
        Writer w = writer(QStringLiteral("Firm"),
                          {QStringLiteral("Name_Who"), QStringLiteral("Name_Small"), QStringLiteral("Name_Whom"),
                           QStringLiteral("Name_Towhom"), QStringLiteral("ID_Number"), QStringLiteral("ID_Code"),
                           QStringLiteral("ID_Region"), QStringLiteral("PDV"), QStringLiteral("ID_Kuatu"),
                           QStringLiteral("Address"), QStringLiteral("Phone"), QStringLiteral("Citizenship"),
                           QStringLiteral("ID_TypeFirm"), QStringLiteral("ID_TypeDoc"), QStringLiteral("ID_Street"),
                           QStringLiteral("Num_House"), QStringLiteral("Num_Flat"), QStringLiteral("Date_Reg"),
                           QStringLiteral("Num_Doc"), QStringLiteral("License"), QStringLiteral("ID_Taxpdv")},
                          QStringLiteral("ID_Firm"), n);
        m_firmBase = w.key(0) - 1;
        for (int i = 0; i < n; ++i) {
            // The first form is the starting value, and the office keeps it.
            const FirmForm *form = &kFirmForms[0];
            int street = rng.index(int(m_streets.size()));
            QString base;
            if (i == 0) {
                // The office itself.
                street = m_places[0].firstStreet + 3;
                base = u("Полтавське земельно-кадастрове бюро");
            } else {
                // Walks through the forms and takes off their weights until the draw falls inside
                // one. A draw of 50 is beyond the 45 of the first form, leaves 5, and 5 is below
                // the 15 of the second, so the firm is a ПП. The draw is below the total, so a
                // form is always found.
                int r = rng.index(weights);
                for (const FirmForm &f : kFirmForms) {
                    if (r < f.weight) {
                        form = &f;
                        break;
                    }
                    r -= f.weight;
                }
                base = firmName(rng, *form, street);
            }
            const QString quoted = QStringLiteral("\"") + base + QStringLiteral("\"");
            const QString name = u(form->shortForm) + u' ' + quoted;
            const Street &st = m_streets[size_t(street)];
            const Place &pl = m_places[size_t(st.place)];
            // Firm 0 gets 31234567 and firm 1 gets 31242486. The step 7919 has no factor in common
            // with ten million, so the numbers do not repeat before ten million firms, and they
            // always have eight digits. The product is taken in 64 bits to keep it from
            // overflowing.
            const int edrpou = 30000000 + int((qint64(i) * 7919 + 1234567) % 10000000);
            // The office always pays VAT, a private legal person in 45 percent of cases, and state
            // or communal firms do not. The same flag decides whether the row gets a VAT number.
            const bool vat = i == 0 || (form->typeUser == 3 && rng.chance(0.45));
            const QString house = QString::number(rng.range(1, 120));
            const QString office = pl.kind == u'м' && rng.chance(0.4) ? QString::number(rng.range(1, 60)) : QString();
            QString address = pl.prefix + pl.name + QStringLiteral(", ") + m_streetTypes[st.type - 1] + u' ' + st.name
                              + QStringLiteral(", ") + house;
            if (!office.isEmpty())
                address += QStringLiteral(", оф. ") + office;
            const QDate reg = i == 0 ? QDate(2009, 3, 12) : QDate(1995, 1, 1).addDays(rng.range(0, 29 * 365));
            const QString phone = pl.kind == u'м' ? QStringLiteral("(0532) %1-%2-%3").arg(rng.digits(2), rng.digits(2), rng.digits(2))
                                                  : QStringLiteral("(05%1) %2-%3-%4")
                                                        .arg(rng.range(340, 359))
                                                        .arg(rng.digits(1), rng.digits(2), rng.digits(2));
            // The registration number is written twice, as a number and as text. The quoted name
            // is put behind the genitive and dative of the form, since it does not decline itself.
            // The VAT number takes the first seven digits of the registration number.
            w.add({name, base, u(form->gen) + u' ' + quoted, u(form->dat) + u' ' + quoted, edrpou,
                   QString::number(edrpou), QString::fromLatin1(kAreaCode).toInt(), vat ? 1 : 0, pl.kuatu, address,
                   phone, kUkraine, form->typeFirm, 3, m_streetBase + 1 + street, house,
                   office.isEmpty() ? QVariant() : QVariant(office), QDateTime(reg, QTime(0, 0)),
                   QStringLiteral("10681020000") + rng.digits(6),
                   i == 0 ? QVariant(u("Ліцензія Держкомзему серії АГ № 583014")) : QVariant(),
                   vat ? QVariant(QString::number(edrpou).left(7) + QStringLiteral("16") + rng.digits(3)) : QVariant()});
            // The bank, the account and its key are still empty here and are filled in by
            // bankScores().
            m_firms.push_back({name, form->typeUser, vat, street, 0, QString(), 0, -1});
        }
        w.finish();
        m_officeName = m_firms[0].name;
    }

    void workings()
    {
        Rng rng(m_scale.seed + 5);
        Writer w = writer(QStringLiteral("Working"), {QStringLiteral("ID_Firm"), QStringLiteral("ID_People"),
                                                      QStringLiteral("ID_TypeWorking"), QStringLiteral("DateIn"),
                                                      QStringLiteral("DateOut")},
                          QStringLiteral("ID_Working"));
        // The office's staff are the first people.
        int person = 0;
        // Person 0 becomes the director, 1 the chief accountant, 2 and 3 accountants, 4 to 9 and
        // 10 to 13 the two kinds of engineers. m_staffType records the position under the same
        // index.
        for (const Post &post : kStaff) {
            for (int k = 0; k < post.count; ++k) {
                const QDate in = QDate(2012, 1, 1).addDays(rng.range(0, 3 * 365));
                w.add({firmKey(0), personKey(person), post.typeWorking, QDateTime(in, QTime(0, 0)), QVariant()});
                m_staffType.push_back(post.typeWorking);
                ++person;
            }
        }
        m_firms[0].director = 0;
        const int people = int(m_people.size());
        for (int f = 1; f < int(m_firms.size()); ++f) {
            FirmRow &firm = m_firms[size_t(f)];
            // Drawn from the people after the staff, so nobody from the office heads another firm.
            // One person may head several.
            const int director = kStaffCount + rng.index(people - kStaffCount);
            firm.director = director;
            const QDate in = QDate(1998, 1, 1).addDays(rng.range(0, 26 * 365));
            // Farms and associations of flat owners have a head (6). The others have a director
            // (1) or, one time in ten, a general director (7).
            const bool head = firm.name.startsWith(u("ФГ")) || firm.name.startsWith(u("ОСББ"));
            w.add({firmKey(f), personKey(director), head ? 6 : (rng.chance(0.1) ? 7 : 1), QDateTime(in, QTime(0, 0)),
                   QVariant()});
            if (rng.chance(0.5)) {
                // Half the firms also have a chief accountant, who joins on the director's first
                // day or up to 2000 days later. In 15 percent of these the accountant has left,
                // and the leaving date is counted from the joining date so that it comes after it.
                const QDate in2 = in.addDays(rng.range(0, 2000));
                const bool left = rng.chance(0.15);
                w.add({firmKey(f), personKey(kStaffCount + rng.index(people - kStaffCount)), 2,
                       QDateTime(in2, QTime(0, 0)),
                       left ? QVariant(QDateTime(in2.addDays(rng.range(200, 3000)), QTime(0, 0))) : QVariant()});
            }
            if (rng.chance(0.1))
                w.add({firmKey(f), personKey(kStaffCount + rng.index(people - kStaffCount)), 8,
                       QDateTime(in.addDays(rng.range(0, 3000)), QTime(0, 0)), QVariant()});
        }
        w.finish();
    }

    void bankScores()
    {
        Rng rng(m_scale.seed + 6);
        Writer w = writer(QStringLiteral("BankScore"),
                          {QStringLiteral("ID_Firm"), QStringLiteral("ID_Bank"), QStringLiteral("ID_Val"),
                           QStringLiteral("CountNumber"), QStringLiteral("Created"), QStringLiteral("Edited")},
                          QStringLiteral("ID_BankScore"));
        // Counts the rows over all firms. Firms have one or two accounts, so the index of the firm
        // does not give the key of its account.
        int rows = 0;
        for (int f = 0; f < int(m_firms.size()); ++f) {
            FirmRow &firm = m_firms[size_t(f)];
            const int accounts = f == 0 ? 2 : (rng.chance(0.2) ? 2 : 1);
            for (int a = 0; a < accounts; ++a) {
                // The office's first account goes to the second bank of the list, or to the only
                // one when there is just one, as 1 % 1 is 0. The other accounts are in a random
                // bank.
                const int bank = f == 0 && a == 0 ? m_banks[1 % m_banks.size()] : m_banks[size_t(rng.index(int(m_banks.size())))];
                // Row 0 gives 26000000031337 and row 1 gives 26000000039256. As with the firms'
                // numbers, the step keeps them distinct, here for ten thousand million rows, and
                // the remainder keeps the last part to ten digits.
                const QString account = QStringLiteral("2600") + pad((qint64(rows) * 7919 + 31337) % 10000000000LL, 10);
                const QDateTime created(QDate(2015, 1, 1).addDays(rng.range(0, 3650)), QTime(10, 0));
                w.add({firmKey(f), bank, 980, account, created, created});
                // Later steps know the first account alone: invoices refer to it by key, and
                // payments of firms take its bank and number.
                if (a == 0) {
                    firm.bank = bank;
                    firm.account = account;
                    firm.bankScore = w.key(rows);
                }
                ++rows;
            }
        }
        w.finish();
    }

    void stamps()
    {
        Rng rng(m_scale.seed + 7);
        // At least one subdivision is made, since every invoice refers to one, and at most as many
        // as there are names.
        const int n = std::clamp(m_scale.subdivisions, 1, count(kStamps));
        Writer w = writer(QStringLiteral("ScoreStamp"), {QStringLiteral("ID_ScoreStamp"), QStringLiteral("Name"),
                                                         QStringLiteral("IKN"), QStringLiteral("Operator"),
                                                         QStringLiteral("Created"), QStringLiteral("Edited")});
        const QDateTime created(kFirstDay.addDays(-10), QTime(9, 30));
        for (int i = 0; i < n; ++i)
            w.add({i + 1, u(kStamps[i]), m_places[size_t(kStampPlaces[i])].kuatu, rng.range(2, 6), created, created});
        w.finish();
        m_stampCount = n;
    }

    void cadastre()
    {
        Rng rng(m_scale.seed + 8);
        const int n = std::max(m_scale.plots, 1);
        // Where the plots lie: towns weigh 5, settlements 3, villages 2.
        std::vector<int> weighted;
        for (int p = 0; p < int(m_places.size()); ++p) {
            const QChar k = m_places[size_t(p)].kind;
            for (int w = 0; w < (k == u'м' ? 5 : k == u'т' ? 3 : 2); ++w)
                weighted.push_back(p);
        }
        std::vector<int> plotsIn(m_places.size(), 0);
        Writer wo = writer(QStringLiteral("Object"), {QStringLiteral("IKN"), QStringLiteral("Address"),
                                                      QStringLiteral("Area")},
                           QStringLiteral("ID_Object"), n);
        const int people = int(m_people.size());
        const int firms = int(m_firms.size());
        for (int i = 0; i < n; ++i) {
            const int p = weighted[size_t(rng.index(int(weighted.size())))];
            const Place &pl = m_places[size_t(p)];
            // The number of plots already in this place. The cadastral number below is built from
            // it, which keeps the numbers within a place distinct.
            const int c = plotsIn[size_t(p)]++;
            // 400 plots make a quarter and 50 quarters a zone of 20000. In Полтава plot 0 is
            // 5310100000:01:001:0001, plot 400 is 5310100000:01:002:0001 and plot 20000 is
            // 5310100000:02:001:0001.
            const QString ikn = QStringLiteral("%1:%2:%3:%4")
                                    .arg(pl.kuatu, pad(1 + c / 20000, 2), pad(1 + (c / 400) % 50, 3), pad(1 + c % 400, 4));
            // Half the plots of a village and 80 percent elsewhere lie on a street and have 0.04
            // to 0.25 ha. The rest lie outside the settlement and are fields, mostly of 1.5 to 4.5
            // ha.
            const bool homestead = rng.chance(pl.kind == u'с' ? 0.5 : 0.8);
            QString address = u("%1 обл., ").arg(u(kAreaName));
            if (pl.district >= 200)
                address += districtName(pl.district) + QStringLiteral(", ");
            double area;
            if (homestead) {
                const Street &st = m_streets[size_t(pl.firstStreet + rng.index(pl.streets))];
                address += pl.prefix + pl.name + QStringLiteral(", ") + m_streetTypes[st.type - 1] + u' ' + st.name
                           + QStringLiteral(", ") + QString::number(rng.range(1, 150));
                area = rng.real(0.04, 0.25);
            } else {
                address += u("за межами населеного пункту ") + pl.prefix + pl.name;
                area = rng.chance(0.7) ? rng.real(1.5, 4.5) : rng.real(0.3, 25.0);
            }
            // Four decimals of a hectare are whole square metres, so the conversion in
            // writeInvoices() loses nothing.
            area = std::round(area * 10000.0) / 10000.0;
            Owner owner;
            // 85 percent of the plots belong to natural persons, and 6 percent of those have the
            // kind 2. The rest belong to firms, whose kind is taken over from the firm. The office
            // is skipped, so it is not its own customer.
            if (rng.chance(0.85)) {
                owner = {rng.chance(0.06) ? 2 : 1, kStaffCount + rng.index(people - kStaffCount)};
            } else {
                const int f = firms > 1 ? 1 + rng.index(firms - 1) : 0;
                owner = {m_firms[size_t(f)].typeUser, f};
            }
            wo.add({ikn, address, area});
            m_plots.push_back({ikn, address, area, owner, 0});
        }
        wo.finish();
        m_objectBase = wo.key(0) - 1;

        // Subjects of right: the owner, and now and then a co-owner.
        Writer wu = writer(QStringLiteral("UserRec"), {QStringLiteral("ID_Object"), QStringLiteral("ID_TypeOwner"),
                                                       QStringLiteral("ID_Type"), QStringLiteral("NameUser")},
                           QStringLiteral("ID_User"), n);
        // A separate count of rows, because a co-owner takes a key as well. On an empty table a
        // co-owner of the first plot gets key 2, and the second plot's owner has key 3 and not 2.
        int rows = 0;
        for (int i = 0; i < n; ++i) {
            const Plot &plot = m_plots[size_t(i)];
            // State and communal firms are entered as permanent users (3), everybody else as
            // owners (1).
            wu.add({m_objectBase + 1 + i, plot.owner.typeUser == 4 ? 3 : 1, plot.owner.typeUser, ownerName(plot.owner)});
            // One entry per plot, so the index of the plot finds its first subject of right.
            // Invoices refer to that one and not to a co-owner.
            m_firstUser.push_back(wu.key(rows));
            ++rows;
            if (plot.owner.typeUser == 1 && rng.chance(0.08)) {
                const Owner co{1, kStaffCount + rng.index(people - kStaffCount)};
                wu.add({m_objectBase + 1 + i, 2, 1, ownerName(co)});
                ++rows;
            }
        }
        wu.finish();

        // The drawn boundaries of some plots.
        Writer wp = writer(QStringLiteral("Polygon"), {QStringLiteral("ID_Object")}, QStringLiteral("ID_Polygon"));
        // The plots that have a boundary, in the order of their polygons: entry k belongs to
        // wp.key(k).
        std::vector<int> drawn;
        for (int i = 0; i < n; ++i) {
            if (rng.chance(0.1)) {
                wp.add({m_objectBase + 1 + i});
                drawn.push_back(i);
            }
        }
        wp.finish();
        // Made after wp.finish() has closed the transaction. key() needs nothing but the base, so
        // wp can still be asked for the polygons' keys.
        Writer wt = writer(QStringLiteral("Point"), {QStringLiteral("ID_Polygon")}, QStringLiteral("ID_Point"));
        for (int k = 0; k < int(drawn.size()); ++k) {
            const int points = rng.range(4, 12);
            // Stored in the plot so that the number of points on its invoice is the number of rows
            // in Point.
            m_plots[size_t(drawn[size_t(k)])].points = points;
            for (int j = 0; j < points; ++j)
                wt.add({wp.key(k)});
        }
        wt.finish();
    }

    QString districtName(int code) const
    {
        for (const District &d : kDistricts)
            if (d.code == code)
                return u(d.name);
        // An unknown code gives an empty name.
        return QString();
    }

    // The invoices in memory: dates in order, customers, lines and sums.
    void invoices()
    {
        Rng rng(m_scale.seed + 9);
        const int n = std::max(m_scale.invoices, 1);
        const int span = int(kFirstDay.daysTo(kLastDay));
        std::vector<QDate> dates(static_cast<size_t>(n));
        // The days are drawn freely, moved to working days and then sorted. Invoices are therefore
        // written by date, and both their keys and their numbers within the year grow with it. The
        // first day of the period is a Friday, so moving a Saturday back does not leave the
        // period.
        for (QDate &d : dates)
            d = workingDay(kFirstDay.addDays(rng.range(0, span)));
        std::sort(dates.begin(), dates.end());
        // Each plot once, in a shuffled order (again from the start when
        // there are more invoices than plots).
        std::vector<int> order(m_plots.size());
        for (int i = 0; i < int(order.size()); ++i)
            order[size_t(i)] = i;
        // A shuffle from the end: every position is swapped with a random one at or before it,
        // which makes all orders equally likely.
        for (int i = int(order.size()) - 1; i > 0; --i)
            std::swap(order[size_t(i)], order[size_t(rng.index(i + 1))]);
        // The people with positions 4 and 5, who are the staff members 4 to 13. One is drawn as
        // the registrar and one as the writer of an invoice, and they may be the same.
        std::vector<int> engineers;
        for (int s = 0; s < kStaffCount; ++s)
            if (m_staffType[size_t(s)] >= 4)
                engineers.push_back(s);
        static const int terms[] = {14, 21, 30, 30, 45, 60};
        int year = 0, inYear = 0;
        m_invoices.resize(size_t(n));
        for (int i = 0; i < n; ++i) {
            Invoice &inv = m_invoices[size_t(i)];
            inv.date = dates[size_t(i)];
            // The dates are sorted, so a year that is over does not come back and the count can
            // simply start again.
            if (inv.date.year() != year) {
                year = inv.date.year();
                inYear = 0;
            }
            inv.number = ++inYear;
            inv.created = at(inv.date, rng);
            // The head office gets 40 percent of the invoices outright and its even share of the
            // rest: with eight subdivisions 0.4 + 0.6 / 8, or 47.5 percent.
            inv.stamp = rng.chance(0.4) ? 1 : 1 + rng.index(m_stampCount);
            inv.list = 0;
            // Finds the last list that was in force on the day of the invoice. A list counts from
            // its own date on, so an invoice of the same day already uses it.
            while (inv.list + 1 < int(m_listDates.size()) && m_listDates[size_t(inv.list + 1)] <= inv.date)
                ++inv.list;
            // With 100 plots, invoice 103 takes the same plot as invoice 3.
            inv.plot = order[size_t(i) % order.size()];
            inv.customer = m_plots[size_t(inv.plot)].owner;
            inv.termin = terms[rng.index(count(terms))];
            inv.staff = engineers[size_t(rng.index(int(engineers.size())))];
            inv.writer = engineers[size_t(rng.index(int(engineers.size())))];
            // The same position as in priceLists(): customers of kinds 3 and 4 use the prices for
            // legal persons.
            const std::vector<int> &services = m_servicesOf[size_t(inv.list * 2 + (inv.customer.typeUser >= 3 ? 1 : 0))];
            // The value -1 is not an index, so the comparisons below do not reject anything before
            // a line has been chosen.
            int chosen[3] = {-1, -1, -1};
            for (int k = 0; k < 3; ++k) {
                int pick;
                // Draws again until the price is new to this invoice and, for the first line,
                // belongs to a main service. The prices differ but may be two sizes of one
                // service. The loop needs a list with at least three prices, one of them main.
                do {
                    pick = services[size_t(rng.index(int(services.size())))];
                } while ((k == 0 && !m_prices[size_t(pick)].main) || pick == chosen[0] || pick == chosen[1]);
                chosen[k] = pick;
                const PriceRow &p = m_prices[size_t(pick)];
                double kol = 1;
                switch (p.quantity) {
                case Quantity::One:
                    kol = rng.chance(0.1) ? 2 : 1;
                    break;
                case Quantity::Points:
                    kol = rng.range(4, 16);
                    break;
                case Quantity::Hectares:
                    // Not more than the plot has, nor more than 3 ha. The lower bound keeps the
                    // amount from rounding to zero.
                    kol = std::max(0.01, round2(std::min(m_plots[size_t(inv.plot)].area, rng.real(0.05, 3.0))));
                    break;
                case Quantity::Few:
                    kol = rng.range(1, 3);
                    break;
                }
                // The line is rounded before it is added up, so the total equals the sum of the
                // lines as they are stored.
                inv.lines[k] = {pick, kol, round2(kol * p.cena)};
                inv.summ += inv.lines[k].summ;
                // Prices are without VAT, and 20 percent is added for taxed services. Lines of
                // 1300 and 240 with VAT and one of 180 without give a sum of 1720, a VAT of 308
                // and 2028 in full.
                if (p.typeTax == 0)
                    inv.pdv += inv.lines[k].summ * 0.2;
            }
            inv.summ = round2(inv.summ);
            inv.pdv = round2(inv.pdv);
            inv.full = round2(inv.summ + inv.pdv);
        }
    }

    // Which invoices are paid, when and how much: most in full within a few
    // days, some by half in advance.
    void payments()
    {
        Rng rng(m_scale.seed + 10);
        const int n = int(m_invoices.size());
        // More payments than invoices cannot be chosen, so the number is cut; one invoice has at
        // most one payment.
        const int k = std::clamp(m_scale.payments, 0, n);
        const std::vector<bool> paid = choose(n, k, rng);
        for (int i = 0; i < n; ++i) {
            if (!paid[size_t(i)])
                continue;
            Invoice &inv = m_invoices[size_t(i)];
            // 70 percent pay within five days and the others after 6 to 40. The invoice is dated
            // on a working day, so moving a Saturday back to Friday does not bring the payment
            // before the invoice.
            const int delay = rng.chance(0.7) ? rng.range(0, 5) : rng.range(6, 40);
            inv.payDate = workingDay(inv.date.addDays(delay));
            inv.paySum = rng.chance(0.05) ? round2(inv.full / 2) : inv.full;
            m_paid.push_back(i);
        }
        // The payment orders are numbered in the order they came in.
        std::stable_sort(m_paid.begin(), m_paid.end(), [&](int a, int b) {
            return m_invoices[size_t(a)].payDate < m_invoices[size_t(b)].payDate;
        });
        // Has to follow the sort: the position written into the invoice is the final one, and the
        // key of the payment order is counted from it.
        for (int p = 0; p < int(m_paid.size()); ++p)
            m_invoices[size_t(m_paid[size_t(p)])].payment = p;
    }

    QString invoiceNumber(int i) const
    {
        // Made of the key and the subdivision: with a base of 0 the first invoice of subdivision 3
        // is 101/1/03. m_scoreBase has to be set first, which writeInvoices() does before its
        // first row.
        return QStringLiteral("101/%1/%2").arg(m_scoreBase + 1 + i).arg(pad(m_invoices[size_t(i)].stamp, 2));
    }

    void writeInvoices()
    {
        Rng rng(m_scale.seed + 11);
        const int n = int(m_invoices.size());
        const FirmRow &office = m_firms[0];
        // An index into the staff, and so into the people, found by the position 1.
        int director = 0;
        for (int s = 0; s < kStaffCount; ++s)
            if (m_staffType[size_t(s)] == 1)
                director = s;
        Writer w = writer(QStringLiteral("Score"),
                          {QStringLiteral("Barcode"), QStringLiteral("Score_Num"), QStringLiteral("Score_Date"),
                           QStringLiteral("Agreement_Num"), QStringLiteral("Agreement_Date"), QStringLiteral("Akt_Num"),
                           QStringLiteral("Akt_Date"), QStringLiteral("Admin_Firm"), QStringLiteral("Admin_People"),
                           QStringLiteral("Admin_BankScore"), QStringLiteral("Reg_Firm"), QStringLiteral("Reg_People"),
                           QStringLiteral("Reg_Writeing"), QStringLiteral("Reg_BankScore"), QStringLiteral("Reg_Name"),
                           QStringLiteral("Cust_Firm"), QStringLiteral("Cust_People"), QStringLiteral("Cust_BankScore"),
                           QStringLiteral("Cust_Name"), QStringLiteral("Termin"), QStringLiteral("Termin_Date"),
                           QStringLiteral("Summ"), QStringLiteral("Sum_PDV"), QStringLiteral("Sum_Full"),
                           QStringLiteral("Payment_Sum"), QStringLiteral("Payment_Date"), QStringLiteral("Note"),
                           QStringLiteral("fPay"), QStringLiteral("fTake"), QStringLiteral("fComplite"),
                           QStringLiteral("Created"), QStringLiteral("Edited"), QStringLiteral("Cust_TypeUser"),
                           QStringLiteral("ID_ScoreStamp"), QStringLiteral("Number")},
                          QStringLiteral("ID_Score"), n);
        m_scoreBase = w.key(0) - 1;
        for (int i = 0; i < n; ++i) {
            const Invoice &inv = m_invoices[size_t(i)];
            const QString yy = pad(inv.date.year() % 100, 2);
            // The prefix, two digits of the subdivision, two of the year and eight of the key make
            // 15 digits, and the check digit is the 16th. The key 1 in subdivision 1 and 2016
            // gives 482011600000001, the weighted sum is 51, and the barcode is 4820116000000019.
            // The remainder keeps longer keys to eight digits.
            const QString barcode = withCheckDigit(QStringLiteral("482") + pad(inv.stamp, 2) + yy + pad(w.key(i) % 100000000, 8));
            const bool isPaid = inv.payment >= 0;
            const bool inFull = isPaid && inv.paySum >= inv.full;
            // The term for the work begins with the payment and not with the invoice, so an unpaid
            // invoice has no deadline.
            const QDate termin = isPaid ? inv.payDate.addDays(inv.termin) : QDate();
            // Work counts as done when it is paid in full, its deadline lies within the period,
            // and then in 93 percent of cases. Advance payments therefore stay open, as do the
            // jobs paid for at the very end.
            const bool done = inFull && termin <= kLastDay && rng.chance(0.93);
            // The act is signed in the second half of the term: with 30 days it is 15 to 30 days
            // after the payment.
            const QDate akt = done ? workingDay(inv.payDate.addDays(rng.range(inv.termin / 2, inv.termin))) : QDate();
            // Documents are collected after the act alone, so this flag implies done.
            const bool taken = done && rng.chance(0.95);
            const bool legal = inv.customer.typeUser >= 3;
            const FirmRow *firm = legal ? &m_firms[size_t(inv.customer.index)] : nullptr;
            // The time of the last event. The maximum is needed because a payment on the day of
            // the invoice may draw an hour before the one at which the invoice was made.
            QDateTime edited = inv.created;
            if (isPaid)
                edited = std::max(edited, at(inv.payDate, rng));
            if (done)
                edited = std::max(edited, at(akt, rng));
            // firm is null for a natural person, so it is read only where legal holds. Of
            // Cust_Firm and Cust_People exactly one is filled, and Cust_TypeUser says which. The
            // columns are many and the values positional, so a change in one list has to be made
            // at the same place in the other.
            w.add({barcode, invoiceNumber(i), QDateTime(inv.date, QTime(0, 0)),
                   QStringLiteral("Д-%1/%2").arg(inv.number).arg(yy), QDateTime(inv.date, QTime(0, 0)),
                   done ? QVariant(QStringLiteral("А-%1/%2").arg(inv.number).arg(yy)) : QVariant(),
                   done ? QVariant(QDateTime(akt, QTime(0, 0))) : QVariant(), firmKey(0), personKey(director),
                   office.bankScore, firmKey(0), personKey(inv.staff), personKey(inv.writer), office.bankScore,
                   m_officeName, legal ? firmKey(inv.customer.index) : QVariant(),
                   legal ? QVariant() : personKey(inv.customer.index),
                   legal ? QVariant(firm->bankScore) : QVariant(), ownerName(inv.customer), inv.termin,
                   isPaid ? QVariant(QDateTime(termin, QTime(0, 0))) : QVariant(), inv.summ, inv.pdv, inv.full,
                   isPaid ? QVariant(inv.paySum) : QVariant(),
                   isPaid ? QVariant(QDateTime(inv.payDate, QTime(0, 0))) : QVariant(),
                   rng.chance(0.07) ? QVariant(u(kNotes[rng.index(count(kNotes))])) : QVariant(), inFull, taken,
                   done, inv.created, edited, inv.customer.typeUser, inv.stamp, inv.number});
        }
        w.finish();

        Writer wl = writer(QStringLiteral("ScoreLnk"),
                           {QStringLiteral("ID_Score"), QStringLiteral("ID_PriceList"), QStringLiteral("ID_Price"),
                            QStringLiteral("ID_TypeTax"), QStringLiteral("ID_TypePay"), QStringLiteral("Kol"),
                            QStringLiteral("Cena"), QStringLiteral("Summ"), QStringLiteral("Created"),
                            QStringLiteral("Edited"), QStringLiteral("Price_Code"), QStringLiteral("Price_Name"),
                            QStringLiteral("Price_Unit"), QStringLiteral("Price_Cena")},
                           QStringLiteral("ID_ScoreLnk"), 3 * n);
        for (int i = 0; i < n; ++i) {
            const Invoice &inv = m_invoices[size_t(i)];
            // An invoice has three lines without exception, which is why the expected number of
            // rows is 3 · n.
            for (const Line &line : inv.lines) {
                const PriceRow &p = m_prices[size_t(line.price)];
                // The line refers to its price by list and number, and also carries a copy of the
                // code, name, unit and price as they were at the time.
                wl.add({m_scoreBase + 1 + i, m_listBase + 1 + p.list, p.idPrice, p.typeTax, p.typePay, line.kol, p.cena,
                        line.summ, inv.created, inv.created, p.number, p.name, p.unit, p.cena});
            }
        }
        wl.finish();

        Writer wo = writer(QStringLiteral("ScoreObj"),
                           {QStringLiteral("ID_Score"), QStringLiteral("ID_Object"), QStringLiteral("ID_User"),
                            QStringLiteral("ID_TypeUser"), QStringLiteral("IKN"), QStringLiteral("NameUser"),
                            QStringLiteral("Address"), QStringLiteral("PointsCount"), QStringLiteral("Area"),
                            QStringLiteral("Created"), QStringLiteral("Edited"), QStringLiteral("Summ"),
                            QStringLiteral("ID_Firm"), QStringLiteral("ID_People"), QStringLiteral("Document")},
                           QStringLiteral("ID_ScoreObj"), n);
        for (int i = 0; i < n; ++i) {
            const Invoice &inv = m_invoices[size_t(i)];
            const Plot &plot = m_plots[size_t(inv.plot)];
            const bool legal = inv.customer.typeUser >= 3;
            // The row repeats the plot's number, address and customer. The points are those of the
            // drawn boundary where there is one, otherwise 4 to 12 at random. The area changes
            // from hectares to square metres: 0.25 becomes 2500.
            wo.add({m_scoreBase + 1 + i, m_objectBase + 1 + inv.plot, m_firstUser[size_t(inv.plot)], inv.customer.typeUser,
                    plot.ikn, ownerName(inv.customer), plot.address, plot.points > 0 ? plot.points : rng.range(4, 12),
                    std::round(plot.area * 10000.0), inv.created, inv.created, inv.full,
                    legal ? firmKey(inv.customer.index) : QVariant(), legal ? QVariant() : personKey(inv.customer.index),
                    u(kDocuments[rng.index(count(kDocuments))]).arg(rng.digits(6))});
        }
        wo.finish();
    }

    void writePayments()
    {
        Rng rng(m_scale.seed + 12);
        const int n = int(m_paid.size());
        Writer w = writer(QStringLiteral("Payment"),
                          {QStringLiteral("ID_TypeUser"), QStringLiteral("ID_People"), QStringLiteral("ID_Firm"),
                           QStringLiteral("ID_Bank"), QStringLiteral("ID_BankScore"), QStringLiteral("PaymentDate"),
                           QStringLiteral("Number"), QStringLiteral("Note"), QStringLiteral("Created"),
                           QStringLiteral("Edited"), QStringLiteral("Summ"), QStringLiteral("ID_TypePayment"),
                           QStringLiteral("Firm_Name")},
                          QStringLiteral("ID_Payment"), n);
        m_paymentBase = w.key(0) - 1;
        for (int p = 0; p < n; ++p) {
            // Payments are written in the order of m_paid, so p gives the key of the payment and i
            // the invoice it pays.
            const int i = m_paid[size_t(p)];
            const Invoice &inv = m_invoices[size_t(i)];
            const bool legal = inv.customer.typeUser >= 3;
            const FirmRow *firm = legal ? &m_firms[size_t(inv.customer.index)] : nullptr;
            // A firm pays from its first account. A natural person has no account here and pays
            // through one of the first three banks, or fewer when there are not as many.
            const int bank = legal ? firm->bank : m_banks[size_t(rng.index(std::min(3, int(m_banks.size()))))];
            QString note = u("Оплата за роботи із землеустрою згідно з рахунком № %1 від %2, ")
                               .arg(invoiceNumber(i), inv.date.toString(QStringLiteral("dd.MM.yyyy")));
            // The VAT in a payment is its share of the invoice's VAT. Half of an invoice of 2028
            // with a VAT of 308 is 1014, and 154 of it is VAT. The division is reached when there
            // is VAT, so the full sum is not zero.
            note += inv.pdv > 0 ? u("у т.ч. ПДВ 20% - %1 грн.").arg(money(round2(inv.paySum * inv.pdv / inv.full)))
                                : u("без ПДВ");
            // On the day of the invoice the drawn hour may be too early, so the payment is
            // recorded at least ten minutes after the invoice was made.
            const QDateTime created = std::max(at(inv.payDate, rng), inv.created.addSecs(600));
            w.add({inv.customer.typeUser, legal ? QVariant() : personKey(inv.customer.index),
                   legal ? firmKey(inv.customer.index) : QVariant(), bank,
                   legal ? QVariant(firm->account) : QVariant(), QDateTime(inv.payDate, QTime(0, 0)),
                   QString::number(rng.range(1, 9999)), note, created, created, inv.paySum, legal ? 1 : 2,
                   ownerName(inv.customer)});
        }
        w.finish();

        // Nothing refers to the keys of this table, so no key column is given and none is checked.
        Writer wl = writer(QStringLiteral("PaymentLnk"), {QStringLiteral("ID_Payment"), QStringLiteral("ID_Score"),
                                                          QStringLiteral("Created"), QStringLiteral("Edited")},
                           QString(), n);
        for (int p = 0; p < n; ++p) {
            const int i = m_paid[size_t(p)];
            const QDateTime created(m_invoices[size_t(i)].payDate, QTime(16, 0));
            wl.add({m_paymentBase + 1 + p, m_scoreBase + 1 + i, created, created});
        }
        wl.finish();
    }

    // Tax invoices for payment orders with VAT, in the order of the orders.
    void writeTaxInvoices()
    {
        Rng rng(m_scale.seed + 13);
        // Holds positions in m_paid, not invoices. They stay in the order of payment, which the
        // numbering below needs.
        std::vector<int> withVat;
        for (int p = 0; p < int(m_paid.size()); ++p)
            if (m_invoices[size_t(m_paid[size_t(p)])].pdv > 0)
                withVat.push_back(p);
        // Limited by the payments that have VAT, which may be fewer than the scale asks for.
        const int k = std::clamp(m_scale.taxInvoices, 0, int(withVat.size()));
        const std::vector<bool> chosen = choose(int(withVat.size()), k, rng);
        int accountant = 0;
        for (int s = 0; s < kStaffCount; ++s)
            if (m_staffType[size_t(s)] == 2)
                accountant = s;
        Writer w = writer(QStringLiteral("TaxBlank"),
                          {QStringLiteral("Reg_Firm"), QStringLiteral("Reg_People"), QStringLiteral("Cust_TypeUser"),
                           QStringLiteral("Cust_Firm"), QStringLiteral("Cust_People"), QStringLiteral("DatePrint"),
                           QStringLiteral("Number"), QStringLiteral("PDV"), QStringLiteral("Original"),
                           QStringLiteral("Created"), QStringLiteral("Edited"), QStringLiteral("Cust_Name"),
                           QStringLiteral("Summ")},
                          QStringLiteral("ID_TaxBlank"), k);
        // The payment behind each tax invoice that was written: entry t belongs to w.key(t). It is
        // needed because the payments not chosen leave gaps in p.
        std::vector<int> payments;
        int year = 0, inYear = 0;
        for (int j = 0; j < int(withVat.size()); ++j) {
            if (!chosen[size_t(j)])
                continue;
            const int p = withVat[size_t(j)];
            const Invoice &inv = m_invoices[size_t(m_paid[size_t(p)])];
            // The payments are sorted by date, so the year changes forward and the numbers within
            // it run without a gap.
            if (inv.payDate.year() != year) {
                year = inv.payDate.year();
                inYear = 0;
            }
            const bool legal = inv.customer.typeUser >= 3;
            const QDateTime created = at(inv.payDate, rng);
            // The sums are those of the payment, not of the invoice, and the VAT is the same share
            // as in the payment's note. In 2 percent of the rows Original is false.
            w.add({firmKey(0), personKey(accountant), inv.customer.typeUser,
                   legal ? firmKey(inv.customer.index) : QVariant(), legal ? QVariant() : personKey(inv.customer.index),
                   QDateTime(inv.payDate, QTime(0, 0)), QString::number(++inYear),
                   round2(inv.paySum * inv.pdv / inv.full), !rng.chance(0.02), created, created,
                   ownerName(inv.customer), inv.paySum});
            payments.push_back(p);
        }
        w.finish();

        Writer wl = writer(QStringLiteral("TaxBlankLnk"),
                           {QStringLiteral("ID_TaxBlank"), QStringLiteral("ID_Payment"), QStringLiteral("DateExecution"),
                            QStringLiteral("Created"), QStringLiteral("Edited")},
                           QString(), k);
        for (int t = 0; t < int(payments.size()); ++t) {
            const int p = payments[size_t(t)];
            const QDate d = m_invoices[size_t(m_paid[size_t(p)])].payDate;
            const QDateTime created(d, QTime(16, 30));
            // Joins the two tables by computed keys: the tax invoice by its place among those
            // written, the payment by its place among all payments.
            wl.add({w.key(t), m_paymentBase + 1 + p, QDateTime(d, QTime(0, 0)), created, created});
        }
        wl.finish();
    }

    QSqlDatabase m_db;
    Server::Kind m_kind;
    OfficeGenerator::Scale m_scale;
    OfficeGenerator::Progress m_progress;

    QStringList m_streetTypes;
    std::vector<int> m_banks;
    std::vector<Place> m_places;
    std::vector<Street> m_streets;
    // The largest key of Street before this run; it is 0 until places() has finished. Each of the
    // bases below belongs in this way to the step that writes its table.
    qint64 m_streetBase = 0;
    std::vector<QDate> m_listDates;
    qint64 m_listBase = 0;
    std::vector<PriceRow> m_prices;
    // Indexed by list · 2, plus 1 for legal persons.
    std::vector<std::vector<int>> m_servicesOf;
    std::vector<Person> m_people;
    qint64 m_peopleBase = 0;
    std::vector<FirmRow> m_firms;
    qint64 m_firmBase = 0;
    QString m_officeName;
    // TypeWorking of each staff member, by the index of the person.
    std::vector<int> m_staffType;
    int m_stampCount = 1;
    std::vector<Plot> m_plots;
    qint64 m_objectBase = 0;
    // The key of the first UserRec row of each plot, by the index of the plot.
    std::vector<qint64> m_firstUser;
    std::vector<Invoice> m_invoices;
    qint64 m_scoreBase = 0;
    // The indexes of the paid invoices in the order of payment. The position in this vector is the
    // number of the payment from 0.
    std::vector<int> m_paid;
    qint64 m_paymentBase = 0;
};

} // namespace

OfficeGenerator::Scale OfficeGenerator::Scale::fraction(double f) const
{
    // A small fraction still leaves enough rows to work with: 100 invoices at 0.01 would be 1 and
    // become 10. The floor for people leaves ten beyond the staff.
    const auto scaled = [f](int n, int floor) { return std::max(floor, int(std::lround(n * f))); };
    Scale s = *this;
    s.invoices = scaled(invoices, 10);
    // The floors could otherwise turn the proportions round. The minimum keeps payments to the
    // number of invoices and tax invoices to the number of payments. What is not named here, such
    // as the seed and the number of banks and price lists, is taken over unchanged.
    s.payments = std::min(s.invoices, scaled(payments, 5));
    s.taxInvoices = std::min(s.payments, scaled(taxInvoices, 3));
    s.people = scaled(people, kStaffCount + 10);
    s.firms = scaled(firms, 5);
    s.plots = scaled(plots, 10);
    return s;
}

// Meant for a database in which the main tables are still empty: banks, the area and its districts
// have fixed ids, and the other keys are computed in advance. A DbError from any step passes
// through to the caller, and the rows committed until then stay.
void OfficeGenerator::generate(const Connection &c, const Scale &scale, const Progress &progress)
{
    Office office(c, scale, progress);
    office.run();
}

QStringList OfficeGenerator::tables()
{
    // In the order in which run() fills them, so a table comes after those its rows refer to. The
    // small tables of kinds() are left out, as they may have been filled before.
    return {QStringLiteral("Bank"),      QStringLiteral("Area"),        QStringLiteral("Region"),
            QStringLiteral("Place"),     QStringLiteral("Street"),      QStringLiteral("PriceList"),
            QStringLiteral("Price"),     QStringLiteral("People"),      QStringLiteral("Firm"),
            QStringLiteral("Working"),   QStringLiteral("BankScore"),   QStringLiteral("ScoreStamp"),
            QStringLiteral("Object"),    QStringLiteral("UserRec"),     QStringLiteral("Polygon"),
            QStringLiteral("Point"),     QStringLiteral("Score"),       QStringLiteral("ScoreLnk"),
            QStringLiteral("ScoreObj"),  QStringLiteral("Payment"),     QStringLiteral("PaymentLnk"),
            QStringLiteral("TaxBlank"),  QStringLiteral("TaxBlankLnk")};
}
