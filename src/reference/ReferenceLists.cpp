#include "reference/ReferenceLists.h"

namespace Reference {

namespace {

const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

Column col(const char *header, const char *field, int width, Qt::Alignment alignment = Left)
{
    return {QString::fromLatin1(field), QString::fromUtf8(header), width, alignment};
}

ListSpec make(const char *className, const char *caption, const char *view, QList<Column> columns)
{
    ListSpec s;
    s.className = QString::fromLatin1(className);
    s.caption = QString::fromUtf8(caption);
    s.view = QString::fromLatin1(view);
    s.columns = std::move(columns);
    return s;
}

HeaderItem head(const char *label, const char *view, const char *list, bool select = true,
                const char *field = "Name")
{
    return {QString::fromUtf8(label), QString::fromLatin1(view), QString::fromLatin1(field), QString::fromLatin1(list),
            select};
}

void confirm(ListSpec &s, const char *before, const char *field, const char *after)
{
    s.deleteBefore = QString::fromUtf8(before);
    s.deleteField = QString::fromLatin1(field);
    s.deleteAfter = QString::fromUtf8(after);
}

QList<ListSpec> buildLists()
{
    QList<ListSpec> out;
    {
        ListSpec s = make("TListTypeDoc", "Виды документів які підтверджують особу", "TbTypeDoc",
                          {col("Код 1", "NameSmall1", 8), col("Код 2", "NameSmall2", 8),
                           col("Найменування", "Name", 50)});
        s.clearsModeAtShow = true;
        confirm(s, "Вы уверены, что хотите удалить вид документа ", "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypeDoc");
        out << s;
    }
    {
        ListSpec s = make("TListCountry", "Список стран", "TbCountry",
                          {col("Код", "ID_Country", 6, Right), col("Найменування", "Name", 50)});
        s.createWhenEmpty = false;
        s.clearsModeAtShow = true;
        s.doubleClick = Action::Change;
        s.chooseOnEnterRelease = true;
        confirm(s, "Вы уверены, что хотите удалить страну ", "Name", " из списка ?");
        s.editorClass = QStringLiteral("TNewCountry");
        out << s;
    }
    {
        ListSpec s = make("TListArea", "Список областей", "TbArea",
                          {col("Код", "ID_Area", 12, Right), col("Найменування", "Name", 50)});
        s.doubleClick = s.choose = Action::LevelChoice;
        s.closing = Closing::CancelUnlessOkOrSelected;
        confirm(s, "Вы уверены, что хотите удалить область - ", "Name", " ?");
        s.detailView = QStringLiteral("TbRegion");
        s.finalChoice = true;
        s.changeHint = QStringLiteral("Знінити");
        s.changeMenu = QStringLiteral("Змінмити");
        s.editorClass = QStringLiteral("TNewArea");
        out << s;
    }
    {
        ListSpec s = make("TListRegion", "Список районів", "TbRegion",
                          {col("Код", "ID_Region", 12, Right), col("Найменування", "Name", 50)});
        s.doubleClick = s.choose = Action::LevelChoice;
        s.closing = Closing::CancelUnlessOkOrSelected;
        confirm(s, "Вы уверены, что хотите удалить район - ", "Name", " ?");
        s.detailView = QStringLiteral("TbAdvice");
        s.levelKeyField = QStringLiteral("ID_Region");
        s.finalChoice = true;
        // The area list opened from here keeps its mode word.
        s.header = {head("Область", "TbArea", "TListArea", false)};
        s.editorClass = QStringLiteral("TNewRegion");
        out << s;
    }
    {
        ListSpec s = make("TListAdvice", "Список рад", "TbAdvice",
                          {col("Код", "ID_Advice", 12, Right), col("Найменування", "Name", 50)});
        s.doubleClick = Action::LevelChoiceIfSelectElseChange;
        s.choose = Action::LevelChoice;
        s.closing = Closing::CancelUnlessOkOrSelected;
        confirm(s, "Вы уверены, что хотите удалить совет - ", "Name", " ?");
        s.detailView = QStringLiteral("TbPlace");
        s.levelKeyField = QStringLiteral("ID_Advice");
        s.finalChoice = true;
        s.header = {head("Область", "TbArea", "TListArea"), head("Район", "TbRegion", "TListRegion")};
        s.editorClass = QStringLiteral("TNewAdvice");
        out << s;
    }
    {
        ListSpec s = make("TListPlace", "Список населених пунктів", "TbPlace",
                          {col("Код", "ID_Place", 12, Right), col("Найменування", "Name", 50)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        s.closing = Closing::CancelUnlessOk;
        confirm(s, "Вы уверены, что хотите удалить населённый пункт - ", "Name", " ?");
        s.header = {head("Область", "TbArea", "TListArea"), head("Район", "TbRegion", "TListRegion"),
                    head("Рада", "TbAdvice", "TListAdvice")};
        s.editorClass = QStringLiteral("TNewPlace");
        out << s;
    }
    {
        ListSpec s = make("TListStreet", "Список улиц (проездов)", "TbStreet",
                          {col("Код", "ID_Street", 8, Right), col("КУАТУ", "ID_Kuatu", 12),
                           col("Найменування", "NameFull", 50)});
        s.doubleClick = s.choose = Action::ChooseIfSelectElseChange;
        s.closing = Closing::CancelUnlessOk;
        confirm(s, "Вы уверены, что хотите удалить улицу (проезд) ", "NameStreet", " ?");
        s.quickFind = true;
        s.header = {head("Область", "TbArea", "TListArea"), head("Район", "TbRegion", "TListRegion"),
                    head("Нас.пункт", "TbPlace", "TListPlace")};
        s.editorClass = QStringLiteral("TNewStreet");
        out << s;
    }
    {
        ListSpec s = make("TListTypeStreet", "Список типів вулиць (проїздів)", "TbTypeStreet",
                          {col("Код", "ID_TypeStreet", 6, Right), col("Найменування", "Name", 40)});
        confirm(s, "Вы уверены, что хотите удалить тип улицы (проезда) ", "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypeStreet");
        out << s;
    }
    {
        ListSpec s = make("TListTypePlace", "Список типів населених пунктів", "TbTypePlace",
                          {col("Код", "ID_TypePlace", 6, Right), col("Найменування", "Name", 40)});
        confirm(s, "Вы уверены, что хотите удалить тип населённого пункта ", "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypePlace");
        out << s;
    }
    {
        ListSpec s = make("TListFirm", "Список юридичних осіб", "QbFirm",
                          {col("Код", "ID_Code", 12), col("Найменування", "Name_Who", 45),
                           col("Адреса", "Address", 45)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        s.closing = Closing::CancelUnlessOk;
        confirm(s, "Вы уверены, что хотите удалить предприятие - ", "Name_Who", " ?");
        s.createMenu = QStringLiteral("Сьтворити");
        s.quickFind = true;
        s.editorClass = QStringLiteral("TNewFirm");
        out << s;
    }
    {
        ListSpec s = make("TListPeople", "Список фізичних осіб", "QbPeople",
                          {col("Код", "Taxcode", 12), col("ФИО", "Family", 40), col("Адрес", "Address", 45)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        s.choose = Action::ChangeIfEditElseChoose;
        confirm(s, "Вы уверены, что хотите удалить физическое лицо - ", "Family", " ?");
        s.quickFind = true;
        s.editorClass = QStringLiteral("TNewPeople");
        out << s;
    }
    {
        ListSpec s = make("TListWorking", "Список працівників", "TbWorking",
                          {col("Код", "ID_Working", 6, Right), col("ПІБ", "People", 50)});
        s.clearsModeAtShow = true;
        confirm(s, "Вы уверены, что хотите удалить сотрудника ", "People", " ?");
        s.header = {head("Предприяние", "QbFirm", "TListFirm", false, "Name_Small")};
        s.editorClass = QStringLiteral("TNewWorking");
        out << s;
    }
    {
        ListSpec s = make("TListBankscores", "Список розрахункових рахунків", "TbBankScore",
                          {col("Код", "ID_BankScore", 6, Right), col("МФО", "ID_Bank", 8, Right),
                           col("Рахунок", "CountNumber", 16), col("Найменування банку", "BankName", 40)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        confirm(s, "Ви впевнені, що бажаєте видалити розрахунковий рахунок - ", "CountNumber", " ?");
        s.header = {head("Підприємство", "QbFirm", "TListFirm", false, "Name_Small")};
        s.editorClass = QStringLiteral("TNewBankscores");
        out << s;
    }
    {
        ListSpec s = make("TListBank", "Список банків", "QbBank",
                          {col("МФО", "ID_Bank", 8, Right), col("Найменування", "Name", 50)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        confirm(s, "Вы уверены, что хотите удалить банк - ", "Name", " ?");
        s.editorClass = QStringLiteral("TNewBank");
        out << s;
    }
    {
        ListSpec s = make("TListTypeWorking", "Види посад працівників", "TbTypeWorking",
                          {col("Код", "ID_TypeWorking", 6, Right), col("Найменування", "Name", 50)});
        s.clearsModeAtShow = true;
        confirm(s, "Вы уверены, что хотите удалить вид должности сотрудников ", "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypeWorking");
        out << s;
    }
    {
        ListSpec s = make("TListTypeActivity", "База підстав діяльності фізичних осіб", "TbTypeActivity",
                          {col("Код", "ID_TypeActivity", 6, Right), col("Підстава", "Name_Who", 50)});
        confirm(s, "Ви впевнені, що бажаєте видалити підставу діяльності - ", "Name_Who", " ?");
        s.editorClass = QStringLiteral("TNewTypeActivity");
        s.longHints = true;
        out << s;
    }
    {
        ListSpec s = make("TListTypeFirm", "Види форм власності підприємств", "TbTypeFirm",
                          {col("Код", "ID_TypeFirm", 6, Right), col("Найменування", "Name", 50)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        confirm(s, "Вы уверены, что хотите удалить форму собственности ", "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypeFirm");
        out << s;
    }
    {
        ListSpec s = make("TListScoreStamp", "Список стуктурних підрозділів", "TbScoreStamp",
                          {col("Код", "ID_ScoreStamp", 6, Right), col("Найменування", "Name", 50)});
        s.createWhenEmpty = false;
        s.clearsModeAtShow = true;
        s.doubleClick = Action::Change;
        s.chooseOnEnterRelease = true;
        confirm(s, "Ви впевнені, що бажаєте видалити структурний підрозділ - ", "Name", " ?");
        s.editorClass = QStringLiteral("TNewScoreStamp");
        out << s;
    }
    {
        ListSpec s = make("TListPriceList", "База груп розмірів оплати робіт та послуг", "QbPriceList",
                          {col("Код", "ID_PriceList", 6, Right), col("Дата", "ListDate", 10),
                           col("Номер", "Number", 10), col("Коментар", "Note", 40)});
        s.doubleClick = s.choose = Action::OpenDetailList;
        confirm(s, "Ви впевнені, що бажаєте видалити групу - ", "Number", " ?");
        s.deleteField2 = QStringLiteral("Note");
        s.deleteMiddle = QStringLiteral(" ");
        s.detailView = QStringLiteral("TbPrice");
        s.detailList = QStringLiteral("TListPrice");
        s.longHints = true;
        s.editorClass = QStringLiteral("TNewPriceList");
        out << s;
    }
    {
        ListSpec s = make("TListPrice", "База розмірів оплати робіт та послуг", "TbPrice",
                          {col("Код", "ID_Price", 6, Right), col("№ 9", "ID_TypeGroup", 5, Right),
                           col("№ 10", "ID_TypePrice", 5, Right), col("Группа", "ID_TypeCategory", 6, Right),
                           col("Послуги", "Name", 50)});
        s.doubleClick = s.choose = Action::ChangeOrCreateWhenEmpty;
        confirm(s, "Ви впевнені, що бажаєте видалити послугу - ", "Name", " ?");
        s.longHints = true;
        s.editorClass = QStringLiteral("TNewPrice");
        out << s;
    }
    return out;
}

EditorField field(const char *label, const char *name)
{
    EditorField f;
    f.label = QString::fromUtf8(label);
    f.field = QString::fromLatin1(name);
    return f;
}
EditorField number(const char *label, const char *name, bool readOnly = false)
{
    EditorField f = field(label, name);
    f.number = true;
    f.readOnly = readOnly;
    return f;
}
EditorField stamp(const char *label, const char *name)
{
    EditorField f = field(label, name);
    f.readOnly = true;
    f.dateTime = true;
    return f;
}
EditorField decimal(const char *label, const char *name)
{
    EditorField f = field(label, name);
    f.decimal = true;
    return f;
}
EditorField timeOfDay(const char *label, const char *name)
{
    EditorField f = field(label, name);
    f.time = true;
    return f;
}
// The one-letter kind of settlement in front of the name.
EditorField kindLetter()
{
    EditorField f = field("", "ID_TypePlace");
    f.maxLength = 1;
    f.inFront = true;
    return f;
}
EditorHeader current(const char *label, const char *view, const char *codeField, int width)
{
    EditorHeader h;
    h.label = QString::fromUtf8(label);
    h.view = QString::fromLatin1(view);
    h.codeField = QString::fromLatin1(codeField);
    h.codeWidth = width;
    return h;
}
EditorHeader decoded(const char *label, int level)
{
    EditorHeader h;
    h.label = QString::fromUtf8(label);
    h.source = EditorHeader::Source::Decoded;
    h.decodedLevel = level;
    return h;
}
FirmAndHead pair(const char *firmLabel, const char *firmField, const char *headLabel, const char *headField)
{
    return {QString::fromUtf8(firmLabel), QString::fromLatin1(firmField), QString::fromUtf8(headLabel),
            QString::fromLatin1(headField)};
}
EditorCheck notBlank(const char *name)
{
    return {QString::fromLatin1(name), Check::NotBlank};
}
EditorCheck notZero(const char *name)
{
    return {QString::fromLatin1(name), Check::NotZero};
}

EditorSpec makeEditor(const char *className, const char *captionNew, const char *captionEdit, const char *view,
                      QList<EditorField> fields, QList<EditorCheck> checks, const char *error, Write write)
{
    EditorSpec e;
    e.className = QString::fromLatin1(className);
    e.captionNew = QString::fromUtf8(captionNew);
    e.captionEdit = QString::fromUtf8(captionEdit);
    e.view = QString::fromLatin1(view);
    e.fields = std::move(fields);
    e.checks = std::move(checks);
    e.error = QString::fromUtf8(error);
    e.write = write;
    return e;
}

EditorField shortText(const char *label, const char *name, int length)
{
    EditorField f = field(label, name);
    f.maxLength = length;
    return f;
}
EditorField dateField(const char *label, const char *name)
{
    EditorField f = field(label, name);
    f.date = true;
    return f;
}
EditorField memoField(const char *label, const char *name)
{
    EditorField f = field(label, name);
    f.memo = true;
    return f;
}
// A code field with the drop-down of the names of `view`, and a button
// opening `list` when one is named.
EditorField kindField(const char *label, const char *name, const char *view, const char *key,
                      const char *list = nullptr, bool select = false, const char *hint = "",
                      const char *text = "Name")
{
    EditorField f = field(label, name);
    f.lookupView = QString::fromLatin1(view);
    f.lookupKey = QString::fromLatin1(key);
    f.lookupText = QString::fromLatin1(text);
    f.lookupCode = true;
    if (list) {
        f.listClass = QString::fromLatin1(list);
        f.listSelect = select;
        f.listHint = QString::fromUtf8(hint);
    }
    return f;
}
EditorField choiceField(const char *label, const char *name, QList<QPair<QString, int>> choices)
{
    EditorField f = field(label, name);
    f.choices = std::move(choices);
    return f;
}
EditorField kuatuField()
{
    EditorField f = shortText("Код КУАТУ", "ID_Kuatu", 10);
    f.kuatuChooser = true;
    return f;
}
QList<EditorHeader> decodedHeader()
{
    return {decoded("Область", 0), decoded("Район", 1), decoded("Совет", 2), decoded("Нас.пункт", 3)};
}

// The editors of people, firms, employments, bank accounts, price lists and prices.
void buildPartyAndPriceEditors(QList<EditorSpec> &out)
{
    const char *const kindHint = "Список видов документов подтверждающих личность";
    {
        EditorField serial = shortText("", "Pas_Serial", 5);
        serial.inFront = true;
        EditorSpec e = makeEditor(
            "TNewPeople", "Создание нового физического лица", "Изменение параметров физического лица", "QbPeople",
            {field("Фамилия Имя Отчество", "Family"), field("кому ?", "Family2"), field("кого ?", "Family3"),
             kindField("Страна", "ID_Country", "TbCountry", "ID_Country", "TListCountry", false, kindHint),
             kuatuField(), number("Улица", "ID_Street"), shortText("Дом", "Num_House", 20),
             shortText("Корпус", "Num_GrpHouse", 20), shortText("Квартира", "Num_Flat", 20), field("Адрес", "Address"),
             shortText("Телефон", "Phone", 50),
             kindField("Гражданство", "Citizenship", "TbCountry", "ID_Country", "TListCountry", false, kindHint),
             shortText("Идентификационный код", "Taxcode", 12), dateField("Дата рождения", "DateBirthes"),
             kindField("Вид документа", "ID_TypeDoc", "TbTypeDoc", "ID_TypeDoc", "TListTypeDoc", false, kindHint),
             serial, shortText("Документ серия/номер", "Pas_Number", 20), dateField("дата выдачи", "Pas_Date"),
             field("выдан", "Pas_Take"), shortText("Удостоверение водителя", "Numdriver", 20)},
            {notBlank("Family")},
            "Перед тем, как сохранить необходимо заполнить поле \"Фамилия Имя Отчество\" !", Write::Post);
        e.header = decodedHeader();
        e.kuatuField = QStringLiteral("ID_Kuatu");
        e.rereadViews = {QStringLiteral("QsPeople")};
        e.helpTopic = QStringLiteral("User");
        out << e;
    }
    {
        EditorSpec e = makeEditor(
            "TNewFirm", "Создание нового предприятия", "Изменение параметров предприятия", "QbFirm",
            {field("Наименование", "Name_Who"), field("сокращённо", "Name_Small"), field("кому ?", "Name_Towhom"),
             field("кого ?", "Name_Whom"),
             kindField("Регистрация", "Citizenship", "TbCountry", "ID_Country", "TListCountry", true),
             kindField("Форма собст-ти", "ID_TypeFirm", "TbTypeFirm", "ID_TypeFirm", "TListTypeFirm", true),
             kindField("Вид документа", "ID_TypeDoc", "TbTypeDoc", "ID_TypeDoc", "TListTypeDoc", true),
             shortText("Серия/номер документа", "Num_Doc", 20), dateField("Дата регистрации", "Date_Reg"),
             field("Місце реєстрації", "Agreement"), shortText("Код предприятия", "ID_Code", 20),
             choiceField("Плательщика НДС", "PDV", {{QStringLiteral("да"), 1}, {QStringLiteral("нет"), 0}}),
             number("Код ЕДРПОУ", "ID_Number"), shortText("Код плательщика НДС", "ID_Taxpdv", 20),
             shortText("Код УКУД", "ID_Ukud", 10), kuatuField(), number("Код области", "ID_Region"),
             number("Улица", "ID_Street"), shortText("Дом", "Num_House", 20), shortText("Корпус", "Num_GrpHouse", 20),
             shortText("Квартира", "Num_Flat", 20), field("Юридический адрес", "Address"), field("Телефон", "Phone"),
             field("Ліцензія Держкомзему", "License")},
            {notBlank("Name_Who"), notBlank("Name_Small")},
            "Перед тем, как сохранить необходимо заполнить поле \"Наименование\" и \"Сокращённо\" !", Write::Post);
        e.header = decodedHeader();
        e.kuatuField = QStringLiteral("ID_Kuatu");
        e.rereadViews = {QStringLiteral("QsFirm")};
        e.helpTopic = QStringLiteral("User");
        out << e;
    }
    {
        EditorSpec e = makeEditor(
            "TNewWorking", "Создание нового сотрудников", "Редактирование параметров сотрудника", "TbWorking",
            {number("Код записи", "ID_Working", true),
             kindField("Сотрудник", "ID_People", "QsPeople", "ID_People", "TListPeople", true,
                       "Список видов физических лиц", "Family"),
             kindField("Должность", "ID_TypeWorking", "TbTypeWorking", "ID_TypeWorking", "TListTypeWorking", true,
                       "Список долдностей"),
             dateField("Дата принятия на работу", "DateIn"), dateField("Дата увольнения", "DateOut")},
            {notZero("ID_People"), notZero("ID_TypeWorking")},
            "Прежде чем сохранить необходимо заполнить поле \"Сотрудник\", \"Должность\" !", Write::PostAndReread);
        EditorHeader firm = current("Предприятие", "QbFirm", "", 0);
        firm.nameField = QStringLiteral("Name_Small");
        e.header = {firm};
        // The cursor starts in the read-only key, as the window was laid out.
        e.focusField = QStringLiteral("ID_Working");
        e.rereadViews = {QStringLiteral("TcWorking"), QStringLiteral("TaWorking")};
        out << e;
    }
    {
        EditorSpec e = makeEditor(
            "TNewBankscores", "Создание расчётного счёта", "Изменение расчётного счёта", "TbBankScore",
            {stamp("Дата створення", "Created"), stamp("Дата зміни", "Edited"), number("Код запису", "ID_BankScore"),
             number("МФО банку", "ID_Bank"), shortText("Рахунок номер", "CountNumber", 0),
             choiceField("Валюта", "ID_Val",
                         {{QStringLiteral("UAH"), 0}, {QStringLiteral("USD"), 1}, {QStringLiteral("EUR"), 2}})},
            {notZero("ID_Bank"), notBlank("CountNumber")},
            "Перед сохренением заполните поля \"МФО банка\" та \"Счёт номер\" !", Write::Post);
        e.focusField = QStringLiteral("ID_Bank");
        e.rereadViews = {QStringLiteral("TcBankScore"), QStringLiteral("TaBankScore")};
        out << e;
    }
    {
        EditorSpec e = makeEditor(
            "TNewPriceList", "Створення нової групи розмірів оплати робіт та послуг",
            "Зміна існуючої групи розмірів оплати робіт та послуг", "QbPriceList",
            {stamp("Дата створення", "Created"), stamp("Дата зміни", "Edited"),
             number("Код групи", "ID_PriceList", true), dateField("Дата прийняття", "ListDate"),
             shortText("Номер документу", "Number", 50), field("Найменування", "Name"), field("Коментар", "Note")},
            {notBlank("ListDate"), notBlank("Number")},
            "Перед тим, як зберегти необхідно заповнити поле \"Дата прийняття\" та \"Номер документу\" !",
            Write::PostAndReread);
        out << e;
    }
    {
        EditorField unit = field("Одиниця виміру", "Unit");
        unit.suggestions = {QStringLiteral("шт.")};
        EditorSpec e = makeEditor(
            "TNewPrice", "Створення нового розміру оплати робіт та послуг",
            "Зміна існуючої розміру оплати робіт та послуг", "TbPrice",
            {stamp("Дата створення", "Created"), stamp("Дата зміни", "Edited"), number("Код запису", "ID_Price"),
             shortText("Порядковий номер", "Number", 10),
             kindField("Вид послуги", "ID_TypePrice", "TbTypePrice", "ID_TypePrice"),
             kindField("Группа", "ID_TypeGroup", "TbTypeGroup", "ID_TypeGroup"),
             kindField("Категорія", "ID_TypeCategory", "TbTypeCategory", "ID_TypeCategory"),
             choiceField("Сплата ПДВ", "ID_TypeTax",
                         {{QStringLiteral("20% (з ПДВ)"), 0}, {QStringLiteral("0% (без ПДВ)"), 1}}),
             choiceField("Послуги надаються", "ID_TypePay",
                         {{QStringLiteral("для фізичних осіб"), 1}, {QStringLiteral("для юридичних осіб"), 3}}),
             unit, decimal("Вартість", "Cena"), memoField("Назва послуги", "Name"),
             memoField("Назва для звіту", "NamePrint")},
            {notBlank("Name")},
            "Перед тим, як зберегти необхідно заповнити поле \"Порядковий номер\" та \"Назва послуги\" !",
            Write::PostAndReread);
        e.focusField = QStringLiteral("Number");
        out << e;
    }
}

// The editors of the territorial units and streets.
void buildTerritorialEditors(QList<EditorSpec> &out)
{
    {
        EditorSpec e = makeEditor(
            "TNewArea", "Створення області", "Зміна параметрів области", "TbArea",
            {number("Код області", "ID_Area"), field("Назва області", "Name"), field("Номер області", "NameSmall"),
             decimal("Відстань", "Length"), timeOfDay("Час", "Time")},
            {notBlank("Name"), notZero("ID_Area")},
            "Перед збереженням необхідно заповнити поля \"Код області\" и \"Назва області\" !", Write::Post);
        e.fields[2].maxLength = 5;
        e.firms = {pair("Рада", "Rda_Firm", "голова", "Rda_People"),
                   pair("Земельні ресурси", "Lnd_Firm", "начальник", "Lnd_People")};
        out << e;
    }
    {
        EditorSpec e = makeEditor(
            "TNewRegion", "Создание района", "Изменение параметров района", "TbRegion",
            {number("Код района", "ID_Region"), field("Наименование", "Name"), decimal("Расстояние", "Length"),
             timeOfDay("Время", "Time")},
            {notBlank("Name"), notZero("ID_Region"), notZero("ID_Area")},
            "Прежде чем сохранить необходимо заполнить поля \"Код области\", \"Код района\" и \"Наименование "
            "района\" !",
            Write::Post);
        e.header = {current("Область", "TbArea", "ID_Area", 2)};
        e.firms = {pair("Совет", "Rda_Firm", "глава", "Rda_People"),
                   pair("Земельные ресурсы", "Lnd_Firm", "начальник", "Lnd_People")};
        out << e;
    }
    {
        EditorSpec e = makeEditor(
            "TNewAdvice", "Створення ради", "Зміна параметрів ради", "TbAdvice",
            {number("Код запису", "ID_Code"), kindLetter(), field("Найменування ради", "Name"),
             number("Код області", "ID_Area"), number("Код району", "ID_Region"), number("Код ради", "ID_Advice"),
             decimal("Відстань", "LENGTH"), timeOfDay("Час", "TIME")},
            {notBlank("Name"), notZero("ID_Advice"), notZero("ID_Region"), notZero("ID_Area")},
            "Перед збереженням необхідно заповнити поля \"Код області\", \"Код району\", \"Код ради\" і "
            "\"Найменування ради\" !",
            Write::Post);
        e.header = {current("Область", "TbArea", "ID_Area", 2), current("Район", "TbRegion", "ID_Region", 3)};
        e.firms = {pair("Рада", "Rda_Firm", "глава", "Rda_People")};
        e.headRule = HeadRule::ClearHead;
        out << e;
    }
    {
        EditorSpec e = makeEditor(
            "TNewPlace", "Создание населённого пункта", "Изменение параметров населённого пункта", "TbPlace",
            {number("Код записи", "ID_Code"), kindLetter(), field("Наименование", "Name"),
             number("Код области", "ID_Area"), number("Код района", "ID_Region"), number("Код совета ", "ID_Advice"),
             number("Код населённого пункта", "ID_Place"), decimal("Расстояние", "LENGTH"),
             timeOfDay("Время", "TIME")},
            {notBlank("Name"), notZero("ID_Place"), notZero("ID_Region"), notZero("ID_Area")},
            "Прежде чем сохранить необходимо заполнить поля \"Код района\", \"Код области\", \"Код совета\", "
            "\"Код населённого пункта\" и \"Наименование населённого пункта\" !",
            Write::Post);
        e.header = {current("Область", "TbArea", "ID_Area", 2), current("Район", "TbRegion", "ID_Region", 3),
                    current("Совет", "TbAdvice", "ID_Advice", 5)};
        e.firms = {pair("Совет", "Rda_Firm", "глава", "Rda_People")};
        e.headRule = HeadRule::ClearHead;
        out << e;
    }
    {
        EditorField code = field("Код КУАТУ", "ID_Kuatu");
        code.maxLength = 10;
        code.kuatuChooser = true;
        EditorField kind = field("Тип улицы (проезда)", "ID_TypeStreet");
        kind.lookupView = QStringLiteral("TbTypeStreet");
        kind.lookupKey = QStringLiteral("ID_TypeStreet");
        kind.lookupText = QStringLiteral("Name");
        EditorField note = field("Комментирии", "Note");
        note.memo = true;
        EditorSpec e = makeEditor(
            "TNewStreet", "Изменение улицы (проезда)", "Изменение улицы (проезда)", "TbStreet",
            {code, kind, field("Наименование", "NameStreet"), field("По улице (проезду)", "NameWhom"),
             field("Почтовый индекс", "ID_Index"), note},
            {notZero("ID_TypeStreet"), notBlank("NameStreet"), notBlank("ID_Kuatu")},
            "Прежде чем сохранить необходимо заполнить поля \"Тип улицы (проезда)\", \"Наименование\" и \"Код "
            "КУАТУ\" !",
            Write::Post);
        e.fields[4].maxLength = 20;
        e.header = {decoded("Область", 0), decoded("Район", 1), decoded("Совет", 2), decoded("Нас.пункт", 3)};
        e.focusField = QStringLiteral("ID_TypeStreet");
        e.kuatuField = QStringLiteral("ID_Kuatu");
        out << e;
    }
}

QList<EditorSpec> buildEditors()
{
    QList<EditorSpec> out;
    {
        EditorField small1 = field("Код 1", "NameSmall1");
        small1.remark = QStringLiteral("(для регистрационной карточки)");
        small1.maxLength = 5;
        EditorField small2 = field("Код 2", "NameSmall2");
        small2.remark = QStringLiteral("(для обменного файла)");
        small2.maxLength = 5;
        out << makeEditor("TNewTypeDoc", "Создание документа подтверждающего личность",
                          "Изменение документа подтверждающего личность", "TbTypeDoc",
                          {number("Код записи", "ID_TypeDoc"), small1, small2, field("Наименование", "Name")},
                          {notBlank("Name")}, "Прежде чем сохранить необходимо заполнить поле \"Наименование\" !",
                          Write::PostAndReread);
    }
    out << makeEditor("TNewCountry", "Создание страны", "Изменение параметров страны", "TbCountry",
                      {number("Код страны", "ID_Country"), field("Наименование", "Name")},
                      {notBlank("Name"), notZero("ID_Country")},
                      "Прежде чем сохранить необходимо заполнить поля \"Код страны\" и \"Наименование\" !",
                      Write::Post);
    out << makeEditor("TNewTypeStreet", "Создание нового типа улицы (проезда)", "Изменение типа улицы (проезда)",
                      "TbTypeStreet",
                      {number("Код типа улицы (проезда)", "ID_TypeStreet"), field("Наименование", "Name"),
                       field("Сокращённое наименование", "NameSmall")},
                      {notZero("ID_TypeStreet"), notBlank("Name")},
                      "Прежде чем сохранить необходимо заполнить поле \"Код типа улицы (проезда)\" и "
                      "\"Наименование\" !",
                      Write::Post);
    {
        // The short name is one letter; settlements and councils refer to it.
        EditorField small = field("Сокращённое наименование", "NameSmall");
        small.maxLength = 1;
        out << makeEditor("TNewTypePlace", "Создание нового типа населённого пункта",
                          "Изменение типа населённого пункта", "TbTypePlace",
                          {number("Код типа населённого пункта", "ID_TypePlace"), field("Наименование", "Name"),
                           small},
                          {notZero("ID_TypePlace"), notBlank("NameSmall"), notBlank("Name")},
                          "Прежде чем сохранить необходимо заполнить поле \"Код типа населённого пункта\" и "
                          "\"Наименование\" !",
                          Write::Post);
    }
    out << makeEditor("TNewTypeWorking", "Создание вида должности сотрудников",
                      "Изменение вида должности сотрудников", "TbTypeWorking",
                      {number("Код записи", "ID_TypeWorking"), field("Наименование", "Name"),
                       field("кому ?", "Name2"), field("кого ?", "Name3")},
                      {notBlank("Name")}, "Прежде чем сохранить необходимо заполнить поле \"Наименование\" !",
                      Write::PostAndReread);
    out << makeEditor("TNewTypeFirm", "Создание формы собственности предприятий",
                      "Изменение формы собственности предприятий", "TbTypeFirm",
                      {number("Код документа", "ID_TypeFirm"), field("Наименование", "Name")}, {notBlank("Name")},
                      "Прежде чем сохранить необходимо заполнить поле \"Наименование\" !", Write::PostAndReread);
    out << makeEditor("TNewTypeActivity", "Створення нової підстави діяльності фізичних осіб",
                      "Зміна існуючої підстави діяльності фізичних осіб", "TbTypeActivity",
                      {number("Код підстави", "ID_TypeActivity", true), field("Підстава", "Name_Who"),
                       field("Підстави", "Name_Whom")},
                      {notBlank("Name_Who")}, "Перед тим, як зберегти необхідно заповнити поле \"Підстава\" !",
                      Write::PostAndReread);
    out << makeEditor("TNewBank", "Створення нового банку", "Зміна існуючого банку", "QbBank",
                      {stamp("Дата створення", "Created"), stamp("Дата зміни", "Edited"),
                       number("МФО банку", "ID_Bank"), field("Назва банку", "Name")},
                      {notZero("ID_Bank"), notBlank("Name")},
                      "Перед збереженням необхідно заповнити поля \"МФО банку\" та \"Назва банку\" !",
                      Write::PostAndReopenBanks);
    out << makeEditor("TNewScoreStamp", "Створення нового структурного підрозділу",
                      "Зміна наявного структурного підрозділу", "TbScoreStamp",
                      {stamp("Дата створення", "Created"), stamp("Дата зміни", "Edited"),
                       number("Код запису", "ID_ScoreStamp"), field("Найменування", "Name"),
                       field("Кадастровий номер", "IKN"), number("Реєстраторів", "Operator")},
                      {notBlank("Name"), notZero("ID_ScoreStamp")},
                      "Перед збереженням необхідно заповнити \"Код запису\" и \"Найменування\" !", Write::Post);
    buildTerritorialEditors(out);
    buildPartyAndPriceEditors(out);
    return out;
}

} // namespace

const QList<ListSpec> &lists()
{
    static const QList<ListSpec> all = buildLists();
    return all;
}

const QList<EditorSpec> &editors()
{
    static const QList<EditorSpec> all = buildEditors();
    return all;
}

const ListSpec *list(const QString &className)
{
    for (const ListSpec &s : lists())
        if (s.className == className)
            return &s;
    return nullptr;
}

const EditorSpec *editor(const QString &className)
{
    for (const EditorSpec &s : editors())
        if (s.className == className)
            return &s;
    return nullptr;
}

} // namespace Reference
