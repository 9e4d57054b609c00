/*
 * Gives the views of a ViewSet the labels, formats and required marks of their stored fields, and
 * adds fields that are computed while a row is shown. define first matches the static table
 * against each view's table name, then attaches closures to views fetched by name. A closure
 * either joins values of its own row or asks a Lookup, which reads one row of another table by
 * key. Fields of one group share a Lookup and its cached row, so the group's first field must be
 * computed before the others. The closures own their lookups and run later, whenever a view asks
 * for a value.
 */
#include "ViewFields.h"

#include "Server.h"
#include "Views.h"

#include "DbError.h"

#include <QCoreApplication>

#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace {

QString str(const char *s)
{
    // Null is a normal input here: it marks a missing label or format in the tables below and
    // becomes a null string. Other text is decoded as UTF-8, which the Cyrillic literals need.
    return s ? QString::fromUtf8(s) : QString();
}

// Label, display format and required mark of a stored field of a table;
// they apply to every view of the table.
struct FieldDef {
    // Compared with the view's table name without regard to case, so "SCORE" and "Score" select
    // the same rows.
    const char *table;
    const char *field;
    // The source text, also used as the translation key; null leaves the label empty when the
    // field is defined.
    const char *label;
    // Null means that no format is given. Besides display in a view, the format shapes the text of
    // list names built with shown().
    const char *format;
    bool required;
};

// QT_TRANSLATE_NOOP only marks a text for the translation tools and leaves the literal as it is;
// the translation itself happens in define, under the same "ViewFields" context. A new label needs
// the macro with that context, or its translation will not be found. A row may carry a single
// property: ScoreLnk.ID_Score has neither label nor format and is here for its required mark. A
// field that needs none of the three has no reason to be listed.
const FieldDef kFields[] = {
    // Documents.
    {"Score", "ID_Score", QT_TRANSLATE_NOOP("ViewFields", "Код запису"), nullptr, false},
    {"Score", "Admin_Firm", QT_TRANSLATE_NOOP("ViewFields", "Адміністратор"), nullptr, false},
    {"Score", "Reg_Firm", QT_TRANSLATE_NOOP("ViewFields", "Реєстратор"), nullptr, false},
    {"Score", "Termin", QT_TRANSLATE_NOOP("ViewFields", "Строк здачі робіт, діб"), nullptr, false},
    {"Score", "Summ", nullptr, "0.00", false},
    {"Score", "Sum_PDV", nullptr, "0.00", false},
    {"Score", "Sum_Full", QT_TRANSLATE_NOOP("ViewFields", "Всього до сплати"), "0.00", false},
    {"Score", "Payment_Sum", QT_TRANSLATE_NOOP("ViewFields", "Сума оплати"), nullptr, false},
    {"Score", "Payment_Date", QT_TRANSLATE_NOOP("ViewFields", "Дата оплати"), nullptr, false},
    {"Score", "Note", QT_TRANSLATE_NOOP("ViewFields", "Коментарі"), nullptr, false},
    {"Score", "fPay", QT_TRANSLATE_NOOP("ViewFields", "Оплачено"), nullptr, false},
    {"Score", "fTake", QT_TRANSLATE_NOOP("ViewFields", "Передано замовнику"), nullptr, false},
    {"Score", "fComplite", QT_TRANSLATE_NOOP("ViewFields", "Повнистю виконано"), nullptr, false},
    {"Score", "ID_ScoreStamp", QT_TRANSLATE_NOOP("ViewFields", "Структурний підрозділ"), "00", false},
    {"Score", "Number", QT_TRANSLATE_NOOP("ViewFields", "Зареєстровано за №"), "000000", false},
    {"ScoreLnk", "ID_Score", nullptr, nullptr, true},
    {"ScoreLnk", "ID_PriceList", QT_TRANSLATE_NOOP("ViewFields", "Збірник"), nullptr, true},
    {"ScoreLnk", "ID_Price", nullptr, "000", false},
    {"ScoreLnk", "ID_TypeTax", QT_TRANSLATE_NOOP("ViewFields", "Сплата ПДВ"), nullptr, false},
    {"ScoreLnk", "ID_TypePay", QT_TRANSLATE_NOOP("ViewFields", "Послуги надаються"), nullptr, false},
    {"ScoreLnk", "Cena", QT_TRANSLATE_NOOP("ViewFields", "Ціна без ПДВ"), "0.00", false},
    {"ScoreLnk", "Summ", nullptr, "0.00", false},
    {"ScoreLnk", "Price_Code", QT_TRANSLATE_NOOP("ViewFields", "Код послуг"), nullptr, false},
    {"ScoreLnk", "Price_Unit", QT_TRANSLATE_NOOP("ViewFields", "Одиниця виміру"), nullptr, false},
    {"ScoreLnk", "Price_Cena", nullptr, "0.00", false},
    {"ScoreObj", "ID_TypeUser", QT_TRANSLATE_NOOP("ViewFields", "Особа"), nullptr, false},
    {"ScoreObj", "IKN", QT_TRANSLATE_NOOP("ViewFields", "Кад. №"), nullptr, false},
    {"ScoreObj", "NameUser", QT_TRANSLATE_NOOP("ViewFields", "Власник (користувач)"), nullptr, false},
    {"ScoreObj", "PointsCount", QT_TRANSLATE_NOOP("ViewFields", "Кількість точок"), nullptr, false},
    {"ScoreObj", "Area", QT_TRANSLATE_NOOP("ViewFields", "Площа, кв.м."), nullptr, false},
    {"ScoreObj", "Summ", nullptr, "0.00", false},
    {"ScoreObj", "Document", QT_TRANSLATE_NOOP("ViewFields", "Підстава виникнення права"), nullptr, false},
    {"Payment", "ID_Payment", QT_TRANSLATE_NOOP("ViewFields", "Код платежу"), nullptr, false},
    {"Payment", "ID_TypeUser", QT_TRANSLATE_NOOP("ViewFields", "Особа"), nullptr, false},
    {"Payment", "ID_Bank", QT_TRANSLATE_NOOP("ViewFields", "МФО банку"), nullptr, false},
    {"Payment", "ID_BankScore", QT_TRANSLATE_NOOP("ViewFields", "Рахунок"), nullptr, false},
    {"Payment", "PaymentDate", QT_TRANSLATE_NOOP("ViewFields", "Дата"), "dd.mm.yyyy", false},
    {"Payment", "Number", QT_TRANSLATE_NOOP("ViewFields", "Номер"), nullptr, false},
    {"Payment", "Note", QT_TRANSLATE_NOOP("ViewFields", "Призначення платежу"), nullptr, false},
    {"Payment", "Summ", QT_TRANSLATE_NOOP("ViewFields", "Сума"), "0.00", false},
    {"Payment", "ID_TypePayment", QT_TRANSLATE_NOOP("ViewFields", "Форма проведених розрахунків"), nullptr, false},
    {"Payment", "Firm_Name", QT_TRANSLATE_NOOP("ViewFields", "Платник"), nullptr, false},
    {"PaymentLnk", "ID_Payment", nullptr, "000", false},
    {"PaymentLnk", "ID_Score", nullptr, nullptr, true},
    {"TaxBlank", "ID_TaxBlank", QT_TRANSLATE_NOOP("ViewFields", "Код податкової"), nullptr, false},
    {"TaxBlank", "Reg_Firm", QT_TRANSLATE_NOOP("ViewFields", "Виконавець"), nullptr, false},
    {"TaxBlank", "Reg_People", QT_TRANSLATE_NOOP("ViewFields", "Склав"), nullptr, false},
    {"TaxBlank", "Cust_TypeUser", QT_TRANSLATE_NOOP("ViewFields", "Особа"), nullptr, false},
    {"TaxBlank", "DatePrint", QT_TRANSLATE_NOOP("ViewFields", "Дата"), nullptr, false},
    {"TaxBlank", "Number", QT_TRANSLATE_NOOP("ViewFields", "Номер"), nullptr, false},
    {"TaxBlank", "Summ", QT_TRANSLATE_NOOP("ViewFields", "Всього"), "0.00", false},
    {"TaxBlankLnk", "ID_TaxBlank", nullptr, nullptr, true},
    {"TaxBlankLnk", "ID_Payment", nullptr, nullptr, true},
    {"TaxBlankLnk", "DateExecution", QT_TRANSLATE_NOOP("ViewFields", "Дата виконання"), nullptr, false},
    {"PriceList", "ID_PriceList", QT_TRANSLATE_NOOP("ViewFields", "Код групи"), nullptr, false},
    {"PriceList", "ListDate", QT_TRANSLATE_NOOP("ViewFields", "Дата прийняття"), nullptr, false},
    {"PriceList", "Number", QT_TRANSLATE_NOOP("ViewFields", "Номер документу"), nullptr, false},
    {"PriceList", "Name", QT_TRANSLATE_NOOP("ViewFields", "Найменування"), nullptr, false},
    {"PriceList", "Note", QT_TRANSLATE_NOOP("ViewFields", "Коментар"), nullptr, false},
    {"Price", "ID_Price", QT_TRANSLATE_NOOP("ViewFields", "Код запису"), "000", true},
    {"Price", "ID_TypePrice", QT_TRANSLATE_NOOP("ViewFields", "Вид послуги"), nullptr, false},
    {"Price", "ID_TypeCategory", QT_TRANSLATE_NOOP("ViewFields", "Категорія"), nullptr, false},
    {"Price", "Number", QT_TRANSLATE_NOOP("ViewFields", "Порядковий номер"), nullptr, false},
    {"Price", "NamePrint", QT_TRANSLATE_NOOP("ViewFields", "Назва для звіту"), nullptr, false},
    {"Price", "Cena", QT_TRANSLATE_NOOP("ViewFields", "Вартість"), nullptr, false},
    {"Price", "ID_TypeGroup", QT_TRANSLATE_NOOP("ViewFields", "Группа"), nullptr, false},
    {"ScoreStamp", "ID_ScoreStamp", QT_TRANSLATE_NOOP("ViewFields", "Код запису"), "00", false},
    {"ScoreStamp", "Name", QT_TRANSLATE_NOOP("ViewFields", "Найменування"), nullptr, false},
    {"ScoreStamp", "IKN", QT_TRANSLATE_NOOP("ViewFields", "Кадастровий номер"), nullptr, false},
    {"ScoreStamp", "Operator", QT_TRANSLATE_NOOP("ViewFields", "Реєстраторів"), nullptr, false},
    // Territorial units and streets.
    {"Country", "ID_Country", QT_TRANSLATE_NOOP("ViewFields", "Код страны"), "000", false},
    {"Country", "Name", QT_TRANSLATE_NOOP("ViewFields", "Наименование"), nullptr, false},
    {"Area", "ID_Area", QT_TRANSLATE_NOOP("ViewFields", "Код області"), "00", false},
    {"Area", "Name", QT_TRANSLATE_NOOP("ViewFields", "Назва області"), nullptr, false},
    {"Area", "NameSmall", QT_TRANSLATE_NOOP("ViewFields", "Номер області"), nullptr, false},
    {"Area", "Length", QT_TRANSLATE_NOOP("ViewFields", "Відстань"), nullptr, false},
    {"Area", "Time", QT_TRANSLATE_NOOP("ViewFields", "Час"), nullptr, false},
    {"Area", "Rda_Firm", QT_TRANSLATE_NOOP("ViewFields", "Рада"), nullptr, false},
    {"Area", "Rda_People", QT_TRANSLATE_NOOP("ViewFields", "голова"), nullptr, false},
    {"Area", "Lnd_Firm", QT_TRANSLATE_NOOP("ViewFields", "Земельні ресурси"), nullptr, false},
    {"Area", "Lnd_People", QT_TRANSLATE_NOOP("ViewFields", "начальник"), nullptr, false},
    {"Region", "ID_Area", nullptr, "00", true},
    {"Region", "ID_Region", QT_TRANSLATE_NOOP("ViewFields", "Код района"), "000", true},
    {"Region", "Name", QT_TRANSLATE_NOOP("ViewFields", "Наименование"), nullptr, false},
    {"Region", "Length", QT_TRANSLATE_NOOP("ViewFields", "Расстояние"), nullptr, false},
    {"Region", "Time", QT_TRANSLATE_NOOP("ViewFields", "Время"), nullptr, false},
    {"Region", "Rda_Firm", QT_TRANSLATE_NOOP("ViewFields", "Совет"), nullptr, false},
    {"Region", "Rda_People", QT_TRANSLATE_NOOP("ViewFields", "глава"), nullptr, false},
    {"Region", "Lnd_Firm", QT_TRANSLATE_NOOP("ViewFields", "Земельные ресурсы"), nullptr, false},
    {"Region", "Lnd_People", QT_TRANSLATE_NOOP("ViewFields", "начальник"), nullptr, false},
    {"Advice", "ID_Code", QT_TRANSLATE_NOOP("ViewFields", "Код запису"), nullptr, true},
    {"Advice", "ID_Area", nullptr, "00", true},
    {"Advice", "ID_Region", nullptr, "000", true},
    {"Advice", "ID_Advice", QT_TRANSLATE_NOOP("ViewFields", "Код ради"), "00000", true},
    {"Advice", "Name", QT_TRANSLATE_NOOP("ViewFields", "Найменування ради"), nullptr, false},
    {"Advice", "Length", QT_TRANSLATE_NOOP("ViewFields", "Відстань"), nullptr, false},
    {"Advice", "Time", QT_TRANSLATE_NOOP("ViewFields", "Час"), nullptr, false},
    {"Advice", "Rda_Firm", QT_TRANSLATE_NOOP("ViewFields", "Рада"), nullptr, false},
    {"Advice", "Rda_People", QT_TRANSLATE_NOOP("ViewFields", "глава"), nullptr, false},
    {"Place", "ID_Code", QT_TRANSLATE_NOOP("ViewFields", "Код записи"), nullptr, true},
    {"Place", "ID_Area", QT_TRANSLATE_NOOP("ViewFields", "Код области"), "00", true},
    {"Place", "ID_Region", QT_TRANSLATE_NOOP("ViewFields", "Код района"), "000", true},
    {"Place", "ID_Advice", QT_TRANSLATE_NOOP("ViewFields", "Код совета "), nullptr, false},
    {"Place", "ID_Place", QT_TRANSLATE_NOOP("ViewFields", "Код населённого пункта"), "00000", true},
    {"Place", "Name", QT_TRANSLATE_NOOP("ViewFields", "Наименование"), nullptr, false},
    {"Place", "Length", QT_TRANSLATE_NOOP("ViewFields", "Расстояние"), nullptr, false},
    {"Place", "Time", QT_TRANSLATE_NOOP("ViewFields", "Время"), nullptr, false},
    {"Place", "Rda_Firm", QT_TRANSLATE_NOOP("ViewFields", "Совет"), nullptr, false},
    {"Place", "Rda_People", QT_TRANSLATE_NOOP("ViewFields", "глава"), nullptr, false},
    {"TypePlace", "ID_TypePlace", QT_TRANSLATE_NOOP("ViewFields", "Код типа населённого пункта"), "00", false},
    {"TypePlace", "Name", QT_TRANSLATE_NOOP("ViewFields", "Наименование"), nullptr, false},
    {"Ksp", "ID_Advice", nullptr, nullptr, true},
    {"Ksp", "ID_Firm", nullptr, nullptr, true},
    {"Street", "ID_Street", QT_TRANSLATE_NOOP("ViewFields", "Код"), nullptr, false},
    {"Street", "ID_Kuatu", QT_TRANSLATE_NOOP("ViewFields", "Код КУАТУ"), nullptr, false},
    {"Street", "ID_TypeStreet", QT_TRANSLATE_NOOP("ViewFields", "Тип улицы (проезда)"), nullptr, false},
    {"Street", "NameStreet", QT_TRANSLATE_NOOP("ViewFields", "Наименование"), nullptr, false},
    {"Street", "NameWhom", QT_TRANSLATE_NOOP("ViewFields", "По улице (проезду)"), nullptr, false},
    {"Street", "ID_Index", QT_TRANSLATE_NOOP("ViewFields", "Почтовый индекс"), nullptr, false},
    {"Street", "Note", QT_TRANSLATE_NOOP("ViewFields", "Комментирии"), nullptr, false},
    {"TypeStreet", "ID_TypeStreet", QT_TRANSLATE_NOOP("ViewFields", "Код типа улицы (проезда)"), "00", false},
    {"TypeStreet", "Name", QT_TRANSLATE_NOOP("ViewFields", "Наименование"), nullptr, false},
    {"TypeStreet", "NameSmall", QT_TRANSLATE_NOOP("ViewFields", "Сокращённое наименование"), nullptr, false},
    // People and firms.
    {"People", "Family", QT_TRANSLATE_NOOP("ViewFields", "Фамилия Имя Отчество"), nullptr, true},
    {"People", "Family2", QT_TRANSLATE_NOOP("ViewFields", "кому ?"), nullptr, false},
    {"People", "Family3", QT_TRANSLATE_NOOP("ViewFields", "кого ?"), nullptr, false},
    {"People", "ID_Country", QT_TRANSLATE_NOOP("ViewFields", "Страна"), nullptr, false},
    {"People", "ID_Street", QT_TRANSLATE_NOOP("ViewFields", "Улица"), nullptr, false},
    {"People", "Num_House", QT_TRANSLATE_NOOP("ViewFields", "Дом"), nullptr, false},
    {"People", "Num_GrpHouse", QT_TRANSLATE_NOOP("ViewFields", "Корпус"), nullptr, false},
    {"People", "Num_Flat", QT_TRANSLATE_NOOP("ViewFields", "Квартира"), nullptr, false},
    {"People", "Address", QT_TRANSLATE_NOOP("ViewFields", "Адрес"), nullptr, false},
    {"People", "Phone", QT_TRANSLATE_NOOP("ViewFields", "Телефон"), nullptr, false},
    {"People", "EMail", QT_TRANSLATE_NOOP("ViewFields", "Електронна пошта"), nullptr, false},
    {"People", "Citizenship", QT_TRANSLATE_NOOP("ViewFields", "Гражданство"), nullptr, false},
    {"People", "Pas_Date", QT_TRANSLATE_NOOP("ViewFields", "дата выдачи"), nullptr, false},
    {"People", "Pas_Take", QT_TRANSLATE_NOOP("ViewFields", "выдан"), nullptr, false},
    {"People", "DateBirthes", QT_TRANSLATE_NOOP("ViewFields", "Дата рождения"), nullptr, false},
    {"People", "ID_Kuatu", QT_TRANSLATE_NOOP("ViewFields", "Код КУАТУ"), nullptr, false},
    {"People", "ID_TypeDoc", QT_TRANSLATE_NOOP("ViewFields", "Вид документа"), nullptr, false},
    {"People", "Taxcode", QT_TRANSLATE_NOOP("ViewFields", "Идентификационный код"), nullptr, false},
    {"People", "Numdriver", QT_TRANSLATE_NOOP("ViewFields", "Удостоверение водителя"), nullptr, false},
    {"Firm", "Name_Who", QT_TRANSLATE_NOOP("ViewFields", "Наименование"), nullptr, true},
    {"Firm", "Name_Small", QT_TRANSLATE_NOOP("ViewFields", "сокращённо"), nullptr, false},
    {"Firm", "Name_Whom", QT_TRANSLATE_NOOP("ViewFields", "кого ?"), nullptr, false},
    {"Firm", "Name_Towhom", QT_TRANSLATE_NOOP("ViewFields", "кому ?"), nullptr, false},
    {"Firm", "ID_Number", QT_TRANSLATE_NOOP("ViewFields", "Код ЕДРПОУ"), nullptr, false},
    {"Firm", "ID_Code", QT_TRANSLATE_NOOP("ViewFields", "Код предприятия"), nullptr, false},
    {"Firm", "ID_Region", QT_TRANSLATE_NOOP("ViewFields", "Код области"), nullptr, false},
    {"Firm", "PDV", QT_TRANSLATE_NOOP("ViewFields", "Плательщика НДС"), nullptr, false},
    {"Firm", "ID_Ukud", QT_TRANSLATE_NOOP("ViewFields", "Код УКУД"), nullptr, false},
    {"Firm", "ID_Kuatu", QT_TRANSLATE_NOOP("ViewFields", "Код КУАТУ"), nullptr, false},
    {"Firm", "Address", QT_TRANSLATE_NOOP("ViewFields", "Юридический адрес"), nullptr, false},
    {"Firm", "Phone", QT_TRANSLATE_NOOP("ViewFields", "Телефон"), nullptr, false},
    {"Firm", "EMail", QT_TRANSLATE_NOOP("ViewFields", "Електронна пошта"), nullptr, false},
    {"Firm", "Agreement", QT_TRANSLATE_NOOP("ViewFields", "Місце реєстрації"), nullptr, false},
    {"Firm", "Citizenship", QT_TRANSLATE_NOOP("ViewFields", "Регистрация"), nullptr, false},
    {"Firm", "ID_TypeFirm", QT_TRANSLATE_NOOP("ViewFields", "Форма собст-ти"), nullptr, false},
    {"Firm", "ID_TypeDoc", QT_TRANSLATE_NOOP("ViewFields", "Вид документа"), nullptr, false},
    {"Firm", "ID_Street", QT_TRANSLATE_NOOP("ViewFields", "Улица"), nullptr, false},
    {"Firm", "Num_House", QT_TRANSLATE_NOOP("ViewFields", "Дом"), nullptr, false},
    {"Firm", "Num_GrpHouse", QT_TRANSLATE_NOOP("ViewFields", "Корпус"), nullptr, false},
    {"Firm", "Num_Flat", QT_TRANSLATE_NOOP("ViewFields", "Квартира"), nullptr, false},
    {"Firm", "Date_Reg", QT_TRANSLATE_NOOP("ViewFields", "Дата регистрации"), nullptr, false},
    {"Firm", "License", QT_TRANSLATE_NOOP("ViewFields", "Ліцензія Держкомзему"), nullptr, false},
    {"Firm", "ID_Taxpdv", QT_TRANSLATE_NOOP("ViewFields", "Код плательщика НДС"), nullptr, false},
    {"Working", "ID_Working", QT_TRANSLATE_NOOP("ViewFields", "Код записи"), "000", false},
    {"Working", "ID_Firm", nullptr, nullptr, true},
    {"Working", "ID_People", QT_TRANSLATE_NOOP("ViewFields", "Сотрудник"), nullptr, true},
    {"Working", "ID_TypeWorking", QT_TRANSLATE_NOOP("ViewFields", "Должность"), nullptr, true},
    {"Working", "DateIn", QT_TRANSLATE_NOOP("ViewFields", "Дата принятия на работу"), nullptr, false},
    {"Working", "DateOut", QT_TRANSLATE_NOOP("ViewFields", "Дата увольнения"), nullptr, false},
    {"BankScore", "ID_BankScore", QT_TRANSLATE_NOOP("ViewFields", "Код запису"), "000", false},
    {"BankScore", "ID_Firm", nullptr, nullptr, true},
    {"BankScore", "ID_Bank", QT_TRANSLATE_NOOP("ViewFields", "МФО банку"), "000000", true},
    {"BankScore", "ID_Val", QT_TRANSLATE_NOOP("ViewFields", "Валюта"), nullptr, false},
    {"BankScore", "CountNumber", QT_TRANSLATE_NOOP("ViewFields", "Рахунок номер"), nullptr, true},
    {"Bank", "ID_Bank", QT_TRANSLATE_NOOP("ViewFields", "МФО банку"), "000000", false},
    {"Bank", "Name", QT_TRANSLATE_NOOP("ViewFields", "Назва банку"), nullptr, false},
    // Kinds.
    {"TypeDoc", "ID_TypeDoc", QT_TRANSLATE_NOOP("ViewFields", "Код записи"), nullptr, false},
    {"TypeDoc", "Name", QT_TRANSLATE_NOOP("ViewFields", "Наименование"), nullptr, false},
    {"TypeDoc", "NameSmall1", QT_TRANSLATE_NOOP("ViewFields", "Код 1"), nullptr, false},
    {"TypeDoc", "NameSmall2", QT_TRANSLATE_NOOP("ViewFields", "Код 2"), nullptr, false},
    {"TypeActivity", "Name_Who", QT_TRANSLATE_NOOP("ViewFields", "Підстава"), nullptr, false},
    {"TypeActivity", "Name_Whom", QT_TRANSLATE_NOOP("ViewFields", "Підстави"), nullptr, false},
    {"TypePrice", "Name", QT_TRANSLATE_NOOP("ViewFields", "Вид послуги"), nullptr, false},
    {"TypeCategory", "Name", QT_TRANSLATE_NOOP("ViewFields", "Категорія"), nullptr, false},
    {"TypeGroup", "Name", QT_TRANSLATE_NOOP("ViewFields", "Группа"), nullptr, false},
    {"TypePoint", "ID_TypePoint", nullptr, "000", false},
    {"TypeOrg", "ID_TypeOrg", nullptr, "000", false},
    {"TypeLimit", "ID_TypeLimit", nullptr, "00", false},
    {"TypePerson", "ID_TypePerson", nullptr, "000", false},
    {"TypeServ", "ID_TypeServ", nullptr, "00", false},
    {"Uses", "ID_Uses", nullptr, "000", false},
    // Administration.
    {"RoleLnk", "ID_Role", nullptr, nullptr, true},
    {"RoleLnk", "ID_TypeRole", nullptr, nullptr, true},
    // Statistical forms.
    {"ScoreStat10", "ID_ScoreLst10", nullptr, nullptr, true},
    {"ScoreStat10", "ID_ScoreStamp", nullptr, "00", true},
    {"ScoreStat10", "SumPrice1", nullptr, "0.00", false},
    {"ScoreStat10", "SumPrice2", nullptr, "0.00", false},
    {"ScoreStat10", "SumPrice3", nullptr, "0.00", false},
    {"ScoreStat10", "SumPrice4", nullptr, "0.00", false},
    {"ScoreStat10", "SumPrice5", nullptr, "0.00", false},
    {"ScoreStat9", "ID_ScoreLst9", nullptr, nullptr, true},
    {"ScoreStat9", "ID_TypePrice", nullptr, "000", true},
    {"ScoreStat9", "ID_TypeCategory", nullptr, nullptr, true},
    {"ScoreStat9", "ID_TypePay", nullptr, nullptr, true},
    {"ScoreStat9", "ID_TypeTax", nullptr, nullptr, true},
    {"ScoreStat9", "Kol_First", nullptr, "0.###", false},
    {"ScoreStat9", "Sum_First", nullptr, "0.00", false},
    {"ScoreStat9", "Kol_Take", nullptr, "0.###", false},
    {"ScoreStat9", "Sum_Take", nullptr, "0.00", false},
    {"ScoreStat9", "Kol_Pay", nullptr, "0.###", false},
    {"ScoreStat9", "Sum_Pay", nullptr, "0.00", false},
    {"ScoreStat9", "Kol_Last", nullptr, "0.###", false},
    {"ScoreStat9", "Sum_Last", nullptr, "0.00", false},
};

// One row of another table found by its key, for a group of calculated
// fields: the first field of the group reads the row, the others of the
// same row reuse it.
class Lookup {
public:
    // Only stores the connection and the statement; the first query runs when a value is asked for
    // with `fresh` set. The statement must have exactly one placeholder, since the key is the only
    // value bound.
    Lookup(QSqlDatabase db, QString sql) : m_db(std::move(db)), m_sql(std::move(sql)) {}

    // Returns one column of the cached row. With `fresh` set the cache is emptied and read again
    // for `key`; without it `key` is ignored and the row of the last fresh call answers. The
    // caller must therefore make a fresh call for each new key before reading further columns. For
    // example, value(5, 0, true) runs the query and value(5, 1, false) takes the second column
    // without another one.
    QVariant value(const QVariant &key, int column, bool fresh)
    {
        // Clearing comes before every early way out, so a null key, a missing row or a failed
        // query leaves the cache empty instead of holding the previous row's values.
        if (fresh) {
            m_values.clear();
            // A null or zero key stands for no reference and costs no query. Text converts to
            // double as well, so "0" is skipped in the same way, and so is text that is not a
            // number, because its conversion gives 0. Keys have to be non-zero numbers, or text
            // that reads as one.
            if (key.isNull() || (key.canConvert<double>() && key.toDouble() == 0))
                return QVariant();
            // The first row found is copied out column by column, in the order of the SELECT list,
            // so the query object can go away at once. Further rows would be ignored. A DbError
            // stops here, because a calculated field is computed while rows are being shown and
            // one unreadable name should not end that.
            try {
                QSqlQuery q = execQuery(m_db, m_sql, {key});
                if (q.next())
                    for (int i = 0; i < q.record().count(); ++i)
                        m_values << q.value(i);
            } catch (const DbError &) {
                // a value that cannot be read shows empty, as a missing one does
            }
        }
        // QList::value returns an invalid QVariant for an index out of range, so an empty cache
        // gives an empty value for any column without a check.
        return m_values.value(column);
    }

private:
    // A QSqlDatabase is a handle, and copies refer to the same connection. The lookup lives as
    // long as the view's closures, so the connection stays in use until they are gone; that
    // matters before removing it with QSqlDatabase::removeDatabase.
    QSqlDatabase m_db;
    QString m_sql;
    // Columns of the last row read, by position; empty when nothing was found. It does not record
    // which key it belongs to, hence the `fresh` flag of value().
    QVariantList m_values;
};

// One field of a lookup group. It names no column: its position in the list is the column number,
// so the list and the SELECT must be kept in the same order.
struct Calculated {
    // The name of the new field in the view, which may differ from the column read: "Summ" of the
    // payment links is filled from Sum_Full.
    const char *name;
    const char *format;
    int width; // characters of a text field, 0 for other fields
};

// Adds a group of fields read from one row of another table found by the
// view's `keyField`; each field takes the lookup's column of its position.
void addLookupFields(DataView *view, const QSqlDatabase &db, const QString &sql, const QString &keyField,
                     const QList<Calculated> &fields, const std::function<bool(const DataView &)> &when = {})
{
    // One lookup serves the whole group. Every closure holds a shared pointer to it, which keeps
    // it alive after this function returns and until the last of the view's closures is destroyed.
    auto lookup = std::make_shared<Lookup>(db, sql);
    for (int i = 0; i < fields.size(); ++i) {
        const Calculated f = fields.at(i);
        // The label is passed empty; only the name and the format are given. The closure captures
        // by value, since the loop variables and the parameters are gone by the time a value is
        // computed.
        view->addCalculatedField(str(f.name), QString(), str(f.format),
                                 [lookup, keyField, i, f, when](const DataView &v) -> QVariant {
                                     // The condition is asked before the lookup, so while it fails
                                     // the field is empty and no query runs. An empty `when` means
                                     // no condition.
                                     if (when && !when(v))
                                         return QVariant();
                                     // Only field 0 reads the database, the others take their
                                     // column from the same row. With six fields and ID_Score 42,
                                     // "Score_num" runs the query once, and "Score_date" to "Summ"
                                     // read columns 1 to 5 of the result. This holds only if field
                                     // 0 is computed first for each row; computed earlier, another
                                     // field would show the values of the row before. When a field
                                     // is added, it goes at the end of both lists or at the same
                                     // place in each.
                                     QVariant value = lookup->value(v.value(keyField), i, i == 0);
                                     // Only fields with a width are turned into text and cut; with
                                     // a width of 30, a text of 34 characters loses its last four.
                                     // Dates and sums have width 0 and keep their type, so that
                                     // their display format can still apply. A null stays null
                                     // instead of becoming an empty text.
                                     if (f.width > 0 && !value.isNull())
                                         value = value.toString().left(f.width);
                                     return value;
                                 });
    }
}

double number(const DataView &v, const char *field)
{
    // A null or non-numeric value also converts to 0, so a sum over several fields needs no null
    // checks.
    return v.value(str(field)).toDouble(); // empty counts as 0
}

QString shown(const DataView &v, const char *field)
{
    // Takes the format the view holds for the field at the moment of the call, so a date or sum
    // inside a joined text follows the same format as the field on its own.
    return DataView::formatValue(v.value(str(field)), v.format(str(field)));
}

// "PaymentDate Number Summ Note" of a payment order.
DataView::Compute paymentListName(int width)
{
    // The width is captured by value because the closure outlives this call; each view passes its
    // own.
    return [width](const DataView &v) -> QVariant {
        // The date and the sum go through their display formats, while the number and the note are
        // taken as plain text. The cut is made on the joined text, so a long note loses its end
        // and the parts before it are kept. The three separating spaces are put in even where a
        // part is empty.
        return (shown(v, "PaymentDate") + u' ' + v.value(QStringLiteral("Number")).toString() + u' '
                + shown(v, "Summ") + u' ' + v.value(QStringLiteral("Note")).toString())
            .left(width);
    };
}

} // namespace

// Needs a set whose views are already created: every view named below is used without a null
// check, so all those names must be in the set. The labels are translated here, once, so a
// translator has to be installed before the call for them to appear in its language.
void ViewFields::define(ViewSet &set)
{
    // First pass: the stored fields. It goes by table and not by view name, so several views of
    // one table get the same definitions, and a new view of a listed table needs no entry of its
    // own.
    for (const ViewSet::Info &info : set.catalog()) {
        // A view without a table has nothing to match in the list, so its fields get no
        // definitions here.
        if (info.table.isEmpty())
            continue;
        // The whole list is scanned for each view, because a table has many rows in it and nothing
        // depends on their order or grouping.
        for (const FieldDef &f : kFields)
            if (info.table.compare(QLatin1String(f.table), Qt::CaseInsensitive) == 0)
                info.view->defineField(str(f.field), f.label ? QCoreApplication::translate("ViewFields", f.label) : QString(),
                                       str(f.format), f.required);
    }

    // Gives the database of the named view, so that a lookup runs on the connection its view uses.
    // It holds `set` by reference and must stay local to define; the closures kept by the views
    // receive the database, not this helper.
    const auto db = [&set](const char *name) { return set.databaseOf(set.view(str(name))); };
    // Used as a lookup condition: on a row being inserted the calculated field stays empty and no
    // query is made.
    const auto notInserting = [](const DataView &v) { return v.state() != DataView::State::Insert; };

    // The invoice of a payment link.
    for (const char *name : {"TbPaymentLnk", "TtPaymentLnk"}) {
        // The two views differ only in how much of the customer's name they keep: 200 characters
        // for TbPaymentLnk, 250 for TtPaymentLnk.
        const int custWidth = qstrcmp(name, "TbPaymentLnk") == 0 ? 200 : 250;
        // Each turn of the loop makes its own lookup, so the two views do not overwrite each
        // other's cached invoice even when both show rows at the same time.
        addLookupFields(set.view(str(name)), db(name),
                        QStringLiteral("SELECT Score_Num, Score_Date, Agreement_Num, Agreement_Date, Cust_Name, "
                                       "Sum_Full FROM Score WHERE ID_Score = ?"),
                        QStringLiteral("ID_Score"),
                        {{"Score_num", nullptr, 30},
                         {"Score_date", "dd.mm.yyyy", 0},
                         {"Agreement_num", nullptr, 30},
                         {"Agreement_date", "dd.mm.yyyy", 0},
                         {"Cust_Name", nullptr, custWidth},
                         {"Summ", "0.00", 0}});
    }
    // The payment order of a tax-invoice link.
    addLookupFields(set.view(QStringLiteral("TbTaxBlankLnk")), db("TbTaxBlankLnk"),
                    QStringLiteral("SELECT PaymentDate, Number, Summ, ID_TypePayment, Firm_Name FROM Payment "
                                   "WHERE ID_Payment = ?"),
                    QStringLiteral("ID_Payment"),
                    {{"PaymentDate", "dd.mm.yyyy", 0},
                     {"Number", nullptr, 30},
                     {"Summ", "0.00", 0},
                     {"ID_TypePayment", nullptr, 0},
                     {"Firm_Name", nullptr, 250}});

    // The two payment lists show the same text, cut at 200 characters here and at 100 in
    // TtPayment. All parts come from the view's own row, so no lookup is needed.
    set.view(QStringLiteral("QbPayment"))->addCalculatedField(QStringLiteral("ListName"), QString(), QString(),
                                                              paymentListName(200));
    set.view(QStringLiteral("TtPayment"))->addCalculatedField(QStringLiteral("ListName"), QString(), QString(),
                                                              paymentListName(100));
    // The code goes through the view's format and the name is taken as it is; the joined text is
    // cut at 250 characters. The code comes first, so it survives the cut.
    set.view(QStringLiteral("TsPrice"))->addCalculatedField(
        QStringLiteral("ListName"), QString(), QString(), [](const DataView &v) -> QVariant {
            return (shown(v, "ID_Price") + u' ' + v.value(QStringLiteral("Name")).toString()).left(250);
        });

    // The person of an employment, while the row is not being inserted.
    const QString family = QStringLiteral("SELECT Family FROM People WHERE ID_People = ?");
    // Five views share the query but each gets its own lookup and cached person. TbWorking keeps
    // 100 characters of the name, the other four 200.
    for (const char *name : {"TbWorking", "TaWorking", "TrWorking", "TcWorking", "TtWorking"}) {
        const int width = qstrcmp(name, "TbWorking") == 0 ? 100 : 200;
        addLookupFields(set.view(str(name)), db(name), family, QStringLiteral("ID_People"),
                        {{"People", nullptr, width}}, notInserting);
    }
    // The bank of an account, while the second view of the banks is open.
    DataView *banks = set.view(QStringLiteral("QsBank"));
    // Both conditions are checked each time the field is computed, so opening or closing QsBank
    // takes effect at the next computation. The closure keeps the plain pointer `banks`, so that
    // view must live as long as the fields of TbBankScore.
    addLookupFields(set.view(QStringLiteral("TbBankScore")), db("TbBankScore"),
                    QStringLiteral("SELECT Name FROM Bank WHERE ID_Bank = ?"), QStringLiteral("ID_Bank"),
                    {{"BankName", nullptr, 100}},
                    [banks](const DataView &v) { return v.state() != DataView::State::Insert && banks->isOpen(); });

    // The street with its kind's short name.
    {
        // The lookup is made by hand instead of with addLookupFields, because its value is joined
        // with a field of the view's own row instead of being shown alone.
        auto kind = std::make_shared<Lookup>(db("TbStreet"),
                                             QStringLiteral("SELECT NameSmall FROM TypeStreet WHERE ID_TypeStreet = ?"));
        set.view(QStringLiteral("TbStreet"))
            ->addCalculatedField(QStringLiteral("NameFull"), QString(), QString(), [kind](const DataView &v) -> QVariant {
                const QString street = v.value(QStringLiteral("NameStreet")).toString();
                // This is the only column read, so every call is a fresh one and the result does
                // not depend on other fields having been computed first.
                const QVariant small = kind->value(v.value(QStringLiteral("ID_TypeStreet")), 0, true);
                // Without a kind the name stands alone, with no leading space. With the short name
                // "вул." and the street "Садова" the result is "вул. Садова"; with ID_TypeStreet
                // null or 0 the lookup runs no query and the result is "Садова".
                if (small.isNull())
                    return street.left(100);
                return (small.toString() + u' ' + street).left(100);
            });
    }
    // Number and name both belong to the view's own row, so there is no query. The space between
    // them is kept when one part is empty, and the joined text is cut at 200 characters.
    set.view(QStringLiteral("TbTypeOwner"))
        ->addCalculatedField(QStringLiteral("NameFull"), QString(), QString(), [](const DataView &v) -> QVariant {
            return (v.value(QStringLiteral("Number")).toString() + u' ' + v.value(QStringLiteral("Name")).toString())
                .left(200);
        });
    {
        // Two columns of one row go into a single field here, so the closure itself decides which
        // call reads and which one reuses.
        auto kind = std::make_shared<Lookup>(db("TbUsesLnk"),
                                             QStringLiteral("SELECT Number, Name FROM TypeUses WHERE ID_TypeUses = ?"));
        set.view(QStringLiteral("TbUsesLnk"))
            ->addCalculatedField(QStringLiteral("NameUses"), QString(), QString(), [kind](const DataView &v) -> QVariant {
                const QVariant key = v.value(QStringLiteral("ID_TypeUses"));
                // This call must come before the next one: it runs the query and fills the cache,
                // and the following call takes column 1 from it. In the other order the name would
                // come from the row shown before.
                const QVariant number = kind->value(key, 0, true);
                const QVariant name = kind->value(key, 1, false);
                // The field is empty only when both parts are missing, as with a null key or a
                // kind that is not found. If just one is null it counts as empty text and the
                // other is still shown, with the space kept.
                if (number.isNull() && name.isNull())
                    return QVariant();
                return (number.toString() + u' ' + name.toString()).left(200);
            });
    }
    // A group of one field: its position is 0, so each computation reads the role's name again.
    // There is no condition, so it is also looked up on a row being inserted, as soon as
    // ID_TypeRole is set.
    addLookupFields(set.view(QStringLiteral("TbRoleLnk")), db("TbRoleLnk"),
                    QStringLiteral("SELECT Name FROM TypeRole WHERE ID_TypeRole = ?"), QStringLiteral("ID_TypeRole"),
                    {{"NameTypeRole", nullptr, 100}});

    // Form 10: the total of the five groups and the output per registrar.
    DataView *stat10 = set.view(QStringLiteral("TbScoreStat10"));
    // Shared by "Summ" and "Result", so both fields rest on the same sum. Empty groups count as 0:
    // 100, 200, 300, 0 and an empty one give 600. The closures below copy it, since this local is
    // gone when they run.
    const auto total = [](const DataView &v) {
        return number(v, "SumPrice1") + number(v, "SumPrice2") + number(v, "SumPrice3") + number(v, "SumPrice4")
            + number(v, "SumPrice5");
    };
    stat10->addCalculatedField(QStringLiteral("Summ"), QString(), QStringLiteral("0.00"),
                               [total](const DataView &v) -> QVariant { return total(v); });
    // Computed from the five sums directly and not from the "Summ" field, so it does not matter
    // which of the two is computed first.
    stat10->addCalculatedField(QStringLiteral("Result"), QString(), QStringLiteral("0.00"),
                               [total](const DataView &v) -> QVariant {
                                   const int op = v.value(QStringLiteral("Operator")).toInt();
                                   // An empty Operator converts to 0, so this covers both a
                                   // missing and a zero count: the result is then empty instead of
                                   // a division by zero. Negative counts are left out too.
                                   if (op <= 0)
                                       return QVariant();
                                   // The total is a double, so the fraction is kept through both
                                   // divisions. With a total of 600 and 3 operators the result is
                                   // 600 / 20 / 3 = 10; with 4 operators it is 7.5.
                                   return total(v) / 20 / op;
                               });

    // Form 9: the names of the service kind, category, customer kind and VAT flag.
    for (const char *name : {"TbScoreStat9", "QbScoreStat9"}) {
        // Both views get the same four fields. Only the name of the service kind is read from a
        // table; the other three are chosen in code from the row's own numbers, so a new category
        // or kind of customer means a change here.
        DataView *v9 = set.view(str(name));
        addLookupFields(v9, db(name), QStringLiteral("SELECT Name FROM TypePrice WHERE ID_TypePrice = ?"),
                        QStringLiteral("ID_TypePrice"), {{"NamePrice", nullptr, 250}});
        v9->addCalculatedField(QStringLiteral("NameCategory"), QString(), QString(), [](const DataView &v) -> QVariant {
            const QVariant c = v.value(QStringLiteral("ID_TypeCategory"));
            // The position is the value of ID_TypeCategory, so the order must not change. The
            // texts are only marked here and are translated each time the field is computed,
            // unlike the labels, which are translated once in define.
            static const char *const names[] = {QT_TRANSLATE_NOOP("ViewFields", "відсутня"), QT_TRANSLATE_NOOP("ViewFields", "перша категорія"), QT_TRANSLATE_NOOP("ViewFields", "друга категорія"),
                                                QT_TRANSLATE_NOOP("ViewFields", "третя категорія"), QT_TRANSLATE_NOOP("ViewFields", "поза категорією")};
            // Null is tested on its own because toInt would turn it into 0 and show "відсутня".
            // The range check guards the array index: 4 gives the last name, while 5 or -1 gives
            // an empty field. The upper bound has to grow with the array.
            if (c.isNull() || c.toInt() < 0 || c.toInt() > 4)
                return QVariant();
            return QCoreApplication::translate("ViewFields", names[c.toInt()]);
        });
        v9->addCalculatedField(QStringLiteral("NamePay"), QString(), QString(), [](const DataView &v) -> QVariant {
            // Only the value 3 gives "юридичні". Any other value, and an empty one, which converts
            // to 0, gives "фізичні", so this field always has a text.
            return v.value(QStringLiteral("ID_TypePay")).toInt() == 3 ? QCoreApplication::translate("ViewFields", "юридичні")
                                                                       : QCoreApplication::translate("ViewFields", "фізичні");
        });
        v9->addCalculatedField(QStringLiteral("NameTax"), QString(), QString(), [](const DataView &v) -> QVariant {
            // An empty value converts to 0 and so reads "з ПДВ", just like a stored 0; every other
            // number gives "без ПДВ".
            return v.value(QStringLiteral("ID_TypeTax")).toInt() == 0 ? QCoreApplication::translate("ViewFields", "з ПДВ")
                                                                       : QCoreApplication::translate("ViewFields", "без ПДВ");
        });
    }
}
