/*
 * Holds the reference windows as data: one table of list definitions and one of editor
 * definitions, which callers get whole or look up by class name. Small builders turn literals into
 * columns, fields, header rows and checks; buildLists() and buildEditors() put them together, and
 * lists() and editors() keep one built table per interface language. The texts are translated
 * while a table is built, so the language has to be set before the call. Rows refer to each other
 * by class name strings, such as a list to its editor, which the compiler does not check.
 */
#include "reference/ReferenceLists.h"

#include "app/Translations.h"

#include <QCoreApplication>

#include <map>

namespace Reference {

namespace {

// AlignVCenter is joined in because a Qt alignment holds both directions, and AlignRight by itself
// leaves the vertical one unset. Code columns such as ID_Country pass Right; the ID_Kuatu column
// of streets stays Left.
const Qt::Alignment Right = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment Left = Qt::AlignLeft | Qt::AlignVCenter;

// A text of the tables in the interface language.
QString translated(const char *source)
{
    // "Reference" has to equal the context given in the QT_TRANSLATE_NOOP marks, or the lookup
    // misses and Qt returns the source text. The source text is also the lookup key, so changing a
    // literal, even a space at its end, parts it from its translation. A literal without a mark,
    // such as "№ 9", works too and comes back unchanged as long as no catalogue holds it.
    return QCoreApplication::translate("Reference", source);
}

Column col(const char *header, const char *field, int width, Qt::Alignment alignment = Left)
{
    // The braces follow the member order of Column, field before header, while the parameters come
    // header first. The field goes through fromLatin1, so a name with Cyrillic letters would be
    // garbled; the header is read as UTF-8 by translate. The first column of TListCountry thus
    // becomes field ID_Country, header "Код", width 6, aligned right.
    return {QString::fromLatin1(field), translated(header), width, alignment};
}

// Fills the class name that list() searches for, the caption, the view and the columns. What it
// does not set keeps the defaults of ListDefinition, and the blocks below assign the rest by hand
// where needed. The columns are taken by value and moved, which spares a second copy of the QList.
ListDefinition make(const char *className, const char *caption, const char *view, QList<Column> columns)
{
    ListDefinition s;
    s.className = QString::fromLatin1(className);
    s.caption = translated(caption);
    s.view = QString::fromLatin1(view);
    s.columns = std::move(columns);
    return s;
}

// A header row of a list: its label, the view and field behind it, and the list class that belongs
// to it. `list` has to be the className of a row in buildLists(). `field` is the last parameter,
// so a row that needs something other than Name must write out `select` too, as TListWorking does
// with false and "Name_Small".
HeaderItem head(const char *label, const char *view, const char *list, bool select = true,
                const char *field = "Name")
{
    return {translated(label), QString::fromLatin1(view), QString::fromLatin1(field), QString::fromLatin1(list),
            select};
}

// Stores the delete question in pieces that go around the value of `field`: for TListCountry the
// text up to the name, the field Name, and " из списка ?". The spaces at the joints belong to the
// literals, so a new text needs them as well.
void confirm(ListDefinition &s, const char *before, const char *field, const char *after)
{
    s.deleteBefore = translated(before);
    s.deleteField = QString::fromLatin1(field);
    s.deleteAfter = translated(after);
}

// Each block builds one window in its own scope, so the name s can be reused and no setting leaks
// into the next row. A new row needs a className that no other row has, since list() stops at the
// first match, and an editorClass that buildEditors() defines. In the rows here a list and its
// editor name the same view, TbCountry for TListCountry and TNewCountry for instance, so a change
// of view has to be made in both.
QList<ListDefinition> buildLists()
{
    QList<ListDefinition> out;
    {
        ListDefinition s = make("TListTypeDoc", QT_TRANSLATE_NOOP("Reference", "Виды документів які підтверджують особу"), "TbTypeDoc",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код 1"), "NameSmall1", 8), col(QT_TRANSLATE_NOOP("Reference", "Код 2"), "NameSmall2", 8),
                           col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        // Set for countries, employees, job types and structural units as well; the other lists
        // leave it at its default.
        s.clearsModeAtShow = true;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить вид документа "), "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypeDoc");
        out << s;
    }
    {
        ListDefinition s = make("TListCountry", QT_TRANSLATE_NOOP("Reference", "Список стран"), "TbCountry",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Country", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        // Countries and structural units (TListScoreStamp) share this set of settings: creation
        // for an empty list is off, a double click changes the record, and choosing is tied to the
        // release of Enter. They are the two rows that turn createWhenEmpty off.
        s.createWhenEmpty = false;
        s.clearsModeAtShow = true;
        s.doubleClick = Action::Change;
        s.chooseOnEnterRelease = true;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить страну "), "Name", QT_TRANSLATE_NOOP("Reference", " из списка ?"));
        s.editorClass = QStringLiteral("TNewCountry");
        out << s;
    }
    {
        ListDefinition s = make("TListArea", QT_TRANSLATE_NOOP("Reference", "Список областей"), "TbArea",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Area", 12, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        // Areas, regions and councils are the upper levels of a chain that runs by detailView:
        // TbArea to TbRegion, TbRegion to TbAdvice, TbAdvice to TbPlace. Hence LevelChoice for
        // both ways of choosing here. The chain ends at TListPlace, which names no detailView and
        // uses a plain choice.
        s.doubleClick = s.choose = Action::LevelChoice;
        // Goes with the level choice: the three lists that have a level below them take a
        // selection as a regular end beside Ok, while places, streets and firms use
        // CancelUnlessOk.
        s.closing = Closing::CancelUnlessOkOrSelected;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить область - "), "Name", " ?");
        s.detailView = QStringLiteral("TbRegion");
        // Set in the three lists that have a level below them and in no other row.
        s.finalChoice = true;
        // The literal stands inside the translate call itself, so lupdate finds it without a mark.
        // translated() is for literals that reach it through a parameter and therefore have to be
        // marked where they are written.
        s.changeHint = QCoreApplication::translate("Reference", "Знінити");
        s.changeMenu = QCoreApplication::translate("Reference", "Змінмити");
        s.editorClass = QStringLiteral("TNewArea");
        out << s;
    }
    {
        ListDefinition s = make("TListRegion", QT_TRANSLATE_NOOP("Reference", "Список районів"), "TbRegion",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Region", 12, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        s.doubleClick = s.choose = Action::LevelChoice;
        s.closing = Closing::CancelUnlessOkOrSelected;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить район - "), "Name", " ?");
        s.detailView = QStringLiteral("TbAdvice");
        // The key field of this level; councils set ID_Advice in the same way. The area list,
        // first in the chain, sets none.
        s.levelKeyField = QStringLiteral("ID_Region");
        s.finalChoice = true;
        // The area list opened from here keeps its mode word.
        s.header = {head(QT_TRANSLATE_NOOP("Reference", "Область"), "TbArea", "TListArea", false)};
        s.editorClass = QStringLiteral("TNewRegion");
        out << s;
    }
    {
        ListDefinition s = make("TListAdvice", QT_TRANSLATE_NOOP("Reference", "Список рад"), "TbAdvice",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Advice", 12, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        // Councils part the two ways of choosing: outside selection a double click changes the
        // record, while choose is a level choice in either case. Areas and regions use LevelChoice
        // for both.
        s.doubleClick = Action::LevelChoiceIfSelectElseChange;
        s.choose = Action::LevelChoice;
        s.closing = Closing::CancelUnlessOkOrSelected;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить совет - "), "Name", " ?");
        s.detailView = QStringLiteral("TbPlace");
        s.levelKeyField = QStringLiteral("ID_Advice");
        s.finalChoice = true;
        // The rows run from the top level down to the one just above this list, so TListPlace adds
        // a third for the council. `select` is left at true here, unlike in the area row of
        // TListRegion.
        s.header = {head(QT_TRANSLATE_NOOP("Reference", "Область"), "TbArea", "TListArea"), head(QT_TRANSLATE_NOOP("Reference", "Район"), "TbRegion", "TListRegion")};
        s.editorClass = QStringLiteral("TNewAdvice");
        out << s;
    }
    {
        ListDefinition s = make("TListPlace", QT_TRANSLATE_NOOP("Reference", "Список населених пунктів"), "TbPlace",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Place", 12, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        // Settlements have no level below them to go down to: in selection the double click takes
        // the record, otherwise it opens the record for change.
        s.doubleClick = Action::ChooseIfSelectElseChange;
        s.closing = Closing::CancelUnlessOk;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить населённый пункт - "), "Name", " ?");
        s.header = {head(QT_TRANSLATE_NOOP("Reference", "Область"), "TbArea", "TListArea"), head(QT_TRANSLATE_NOOP("Reference", "Район"), "TbRegion", "TListRegion"),
                    head(QT_TRANSLATE_NOOP("Reference", "Рада"), "TbAdvice", "TListAdvice")};
        s.editorClass = QStringLiteral("TNewPlace");
        out << s;
    }
    {
        // The column shows NameFull, while the delete question and the editor TNewStreet work with
        // NameStreet. The header has no row for the council: it goes from area to region to
        // settlement.
        ListDefinition s = make("TListStreet", QT_TRANSLATE_NOOP("Reference", "Список улиц (проездов)"), "TbStreet",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Street", 8, Right), col(QT_TRANSLATE_NOOP("Reference", "КУАТУ"), "ID_Kuatu", 12),
                           col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "NameFull", 50)});
        s.doubleClick = s.choose = Action::ChooseIfSelectElseChange;
        s.closing = Closing::CancelUnlessOk;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить улицу (проезд) "), "NameStreet", " ?");
        // Quick search is on for streets, firms and people; the other lists leave it at its
        // default.
        s.quickFind = true;
        s.header = {head(QT_TRANSLATE_NOOP("Reference", "Область"), "TbArea", "TListArea"), head(QT_TRANSLATE_NOOP("Reference", "Район"), "TbRegion", "TListRegion"),
                    head(QT_TRANSLATE_NOOP("Reference", "Нас.пункт"), "TbPlace", "TListPlace")};
        s.editorClass = QStringLiteral("TNewStreet");
        out << s;
    }
    {
        ListDefinition s = make("TListTypeStreet", QT_TRANSLATE_NOOP("Reference", "Список типів вулиць (проїздів)"), "TbTypeStreet",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_TypeStreet", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 40)});
        // Street types and settlement types set no action and no closing rule, so both lists run
        // on the defaults of ListDefinition in these points.
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить тип улицы (проезда) "), "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypeStreet");
        out << s;
    }
    {
        ListDefinition s = make("TListTypePlace", QT_TRANSLATE_NOOP("Reference", "Список типів населених пунктів"), "TbTypePlace",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_TypePlace", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 40)});
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить тип населённого пункта "), "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypePlace");
        out << s;
    }
    {
        // A firm has no plain Name here: the column and the delete question use Name_Who, and the
        // headers of employees and bank accounts show Name_Small. A header row that points to
        // QbFirm therefore has to pass its field.
        ListDefinition s = make("TListFirm", QT_TRANSLATE_NOOP("Reference", "Список юридичних осіб"), "QbFirm",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Code", 12), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name_Who", 45),
                           col(QT_TRANSLATE_NOOP("Reference", "Адреса"), "Address", 45)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        s.closing = Closing::CancelUnlessOk;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить предприятие - "), "Name_Who", " ?");
        s.createMenu = QCoreApplication::translate("Reference", "Сьтворити");
        s.quickFind = true;
        s.editorClass = QStringLiteral("TNewFirm");
        out << s;
    }
    {
        ListDefinition s = make("TListPeople", QT_TRANSLATE_NOOP("Reference", "Список фізичних осіб"), "QbPeople",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "Taxcode", 12), col(QT_TRANSLATE_NOOP("Reference", "ФИО"), "Family", 40), col(QT_TRANSLATE_NOOP("Reference", "Адрес"), "Address", 45)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        // The two rules differ when the mode is neither editing nor selection: the double click
        // then changes the record, while choose takes it. In the two named modes they agree.
        s.choose = Action::ChangeIfEditElseChoose;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить физическое лицо - "), "Family", " ?");
        s.quickFind = true;
        s.editorClass = QStringLiteral("TNewPeople");
        out << s;
    }
    {
        ListDefinition s = make("TListWorking", QT_TRANSLATE_NOOP("Reference", "Список працівників"), "TbWorking",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Working", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "ПІБ"), "People", 50)});
        s.clearsModeAtShow = true;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить сотрудника "), "People", " ?");
        // Name_Small replaces the default Name, and `select` has to be written out to reach that
        // parameter. It is false, as in the area row of TListRegion; the bank accounts below use
        // the same firm row.
        s.header = {head(QT_TRANSLATE_NOOP("Reference", "Предприяние"), "QbFirm", "TListFirm", false, "Name_Small")};
        s.editorClass = QStringLiteral("TNewWorking");
        out << s;
    }
    {
        ListDefinition s = make("TListBankscores", QT_TRANSLATE_NOOP("Reference", "Список розрахункових рахунків"), "TbBankScore",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_BankScore", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "МФО"), "ID_Bank", 8, Right),
                           col(QT_TRANSLATE_NOOP("Reference", "Рахунок"), "CountNumber", 16), col(QT_TRANSLATE_NOOP("Reference", "Найменування банку"), "BankName", 40)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Ви впевнені, що бажаєте видалити розрахунковий рахунок - "), "CountNumber", " ?");
        s.header = {head(QT_TRANSLATE_NOOP("Reference", "Підприємство"), "QbFirm", "TListFirm", false, "Name_Small")};
        s.editorClass = QStringLiteral("TNewBankscores");
        out << s;
    }
    {
        // The bank code is the key ID_Bank itself. It is entered in TNewBank, and bank accounts
        // refer to a bank through their own ID_Bank, which their list shows beside the name of the
        // bank.
        ListDefinition s = make("TListBank", QT_TRANSLATE_NOOP("Reference", "Список банків"), "QbBank",
                          {col(QT_TRANSLATE_NOOP("Reference", "МФО"), "ID_Bank", 8, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить банк - "), "Name", " ?");
        s.editorClass = QStringLiteral("TNewBank");
        out << s;
    }
    {
        ListDefinition s = make("TListTypeWorking", QT_TRANSLATE_NOOP("Reference", "Види посад працівників"), "TbTypeWorking",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_TypeWorking", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        s.clearsModeAtShow = true;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить вид должности сотрудников "), "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypeWorking");
        out << s;
    }
    {
        ListDefinition s = make("TListTypeActivity", QT_TRANSLATE_NOOP("Reference", "База підстав діяльності фізичних осіб"), "TbTypeActivity",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_TypeActivity", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "Підстава"), "Name_Who", 50)});
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Ви впевнені, що бажаєте видалити підставу діяльності - "), "Name_Who", " ?");
        s.editorClass = QStringLiteral("TNewTypeActivity");
        // Set for this list, the price lists and the prices.
        s.longHints = true;
        out << s;
    }
    {
        ListDefinition s = make("TListTypeFirm", QT_TRANSLATE_NOOP("Reference", "Види форм власності підприємств"), "TbTypeFirm",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_TypeFirm", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        s.doubleClick = Action::ChooseIfSelectElseChange;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Вы уверены, что хотите удалить форму собственности "), "Name", " ?");
        s.editorClass = QStringLiteral("TNewTypeFirm");
        out << s;
    }
    {
        ListDefinition s = make("TListScoreStamp", QT_TRANSLATE_NOOP("Reference", "Список стуктурних підрозділів"), "TbScoreStamp",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_ScoreStamp", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name", 50)});
        s.createWhenEmpty = false;
        s.clearsModeAtShow = true;
        s.doubleClick = Action::Change;
        s.chooseOnEnterRelease = true;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Ви впевнені, що бажаєте видалити структурний підрозділ - "), "Name", " ?");
        s.editorClass = QStringLiteral("TNewScoreStamp");
        out << s;
    }
    {
        ListDefinition s = make("TListPriceList", QT_TRANSLATE_NOOP("Reference", "База груп розмірів оплати робіт та послуг"), "QbPriceList",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_PriceList", 6, Right), col(QT_TRANSLATE_NOOP("Reference", "Дата"), "ListDate", 10),
                           col(QT_TRANSLATE_NOOP("Reference", "Номер"), "Number", 10), col(QT_TRANSLATE_NOOP("Reference", "Коментар"), "Note", 40)});
        // Both ways lead into the prices of the group instead of choosing the group. detailList
        // names the TListPrice row below and detailView the view of that row, TbPrice, so the two
        // have to be changed together.
        s.doubleClick = s.choose = Action::OpenDetailList;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Ви впевнені, що бажаєте видалити групу - "), "Number", " ?");
        // The question names two fields, Number and Note, with deleteMiddle to stand between them.
        // confirm() covers a single field, so the second is added here. The middle part is a mere
        // space and needs no translation.
        s.deleteField2 = QStringLiteral("Note");
        s.deleteMiddle = QStringLiteral(" ");
        s.detailView = QStringLiteral("TbPrice");
        s.detailList = QStringLiteral("TListPrice");
        s.longHints = true;
        s.editorClass = QStringLiteral("TNewPriceList");
        out << s;
    }
    {
        // The class name equals TListPrice::className(), and detailList of the price lists refers
        // to it as well; all three have to stay the same for the window to be found.
        ListDefinition s = make("TListPrice", QT_TRANSLATE_NOOP("Reference", "База розмірів оплати робіт та послуг"), "TbPrice",
                          {col(QT_TRANSLATE_NOOP("Reference", "Код"), "ID_Price", 6, Right), col("№ 9", "ID_TypeGroup", 5, Right),
                           col("№ 10", "ID_TypePrice", 5, Right), col(QT_TRANSLATE_NOOP("Reference", "Группа"), "ID_TypeCategory", 6, Right),
                           col(QT_TRANSLATE_NOOP("Reference", "Послуги"), "Name", 50)});
        // Both ways open the record for change; with no record in the list a new one is created
        // instead.
        s.doubleClick = s.choose = Action::ChangeOrCreateWhenEmpty;
        confirm(s, QT_TRANSLATE_NOOP("Reference", "Ви впевнені, що бажаєте видалити послугу - "), "Name", " ?");
        s.longHints = true;
        s.editorClass = QStringLiteral("TNewPrice");
        out << s;
    }
    return out;
}

// The base of the field builders: it sets label and name, and the others start from its result and
// add a flag, a limit or a lookup. Everything else keeps the defaults of EditorField, so a plain
// field() has no length limit of its own and no special kind of input.
EditorField field(const char *label, const char *name)
{
    EditorField f;
    f.label = translated(label);
    f.field = QString::fromLatin1(name);
    return f;
}
// For keys and other numeric fields. readOnly is given for ID_Working, ID_PriceList and
// ID_TypeActivity; none of these three is listed in the checks of its editor, so the user is not
// asked for a value that cannot be typed.
EditorField number(const char *label, const char *name, bool readOnly = false)
{
    EditorField f = field(label, name);
    f.number = true;
    f.readOnly = readOnly;
    return f;
}
// Used for Created and Edited, which the user sees but cannot type into; readOnly is therefore
// fixed here and not a parameter.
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
// Builds on decimal(), so a money field carries both flags, and code that tests `decimal` alone
// meets it too.
EditorField money(const char *label, const char *name)
{
    EditorField f = decimal(label, name);
    f.money = true;
    return f;
}
// Sets `time` alone. The date has its flag in dateField() and the two together have dateTime in
// stamp(); a builder sets one of the three.
EditorField timeOfDay(const char *label, const char *name)
{
    EditorField f = field(label, name);
    f.time = true;
    return f;
}
// The one-letter kind of settlement in front of the name.
EditorField kindLetter()
{
    // The length of 1 matches the limit on NameSmall in TNewTypePlace, the short name that this
    // letter repeats, so the two limits have to change together. In both editors that use it the
    // letter comes directly before Name, the field it stands in front of.
    EditorField f = field("", "ID_TypePlace");
    f.maxLength = 1;
    f.inFront = true;
    return f;
}
// A header row tied to a view: it names the view and its code field and leaves `source` at the
// default, in contrast to decoded(). The width is 2 for areas, 3 for regions and 5 for councils in
// the rows below.
EditorHeader current(const char *label, const char *view, const char *codeField, int width)
{
    EditorHeader h;
    h.label = translated(label);
    h.view = QString::fromLatin1(view);
    h.codeField = QString::fromLatin1(codeField);
    h.codeWidth = width;
    return h;
}
// A header row without a view; it names a level instead: 0 for the area, 1 for the region, 2 for
// the council, 3 for the settlement. The three editors that use it, for people, firms and streets,
// also set kuatuField to ID_Kuatu, so a new editor with such rows should name its code field too.
EditorHeader decoded(const char *label, int level)
{
    EditorHeader h;
    h.label = translated(label);
    h.source = EditorHeader::Source::Decoded;
    h.decodedLevel = level;
    return h;
}
// One firm and the person at its head. The braces take label and field of the firm first, then
// label and field of the head; labels are translated, while field names such as Rda_Firm and
// Rda_People go in as they are.
FirmAndHead pair(const char *firmLabel, const char *firmField, const char *headLabel, const char *headField)
{
    return {translated(firmLabel), QString::fromLatin1(firmField), translated(headLabel),
            QString::fromLatin1(headField)};
}
// Gives no message of its own, and neither does notZero(); chosen() is the builder that adds one.
// Besides texts it also serves dates, as ListDate shows.
EditorCheck notBlank(const char *name)
{
    return {QString::fromLatin1(name), Check::NotBlank};
}
// For codes where 0 means that nothing was entered or picked, such as ID_People. It does not suit
// a field in which 0 is a real value; chosen() is meant for those.
EditorCheck notZero(const char *name)
{
    return {QString::fromLatin1(name), Check::NotZero};
}
// A choice that must be made (0 may be one of its values).
EditorCheck chosen(const char *name, const char *message)
{
    // NotBlank and not NotZero, since ID_TypeTax has 0 as the number of its 20% choice: 0 passes
    // and an unset field fails. The message belongs to this one field and stands beside the common
    // error text of the editor.
    return {QString::fromLatin1(name), Check::NotBlank, message};
}

// Fills the key that editor() searches for, one caption for a new record and one for an existing
// record, the view, the inputs, the checks and the write mode. The order of `fields` counts, as
// two blocks reach into e.fields by index afterwards. Header rows, firms, focus and the views to
// read again are set by the blocks on the returned value; left alone, they keep the defaults of
// EditorDefinition.
EditorDefinition makeEditor(const char *className, const char *captionNew, const char *captionEdit, const char *view,
                      QList<EditorField> fields, QList<EditorCheck> checks, const char *error, Write write)
{
    EditorDefinition e;
    e.className = QString::fromLatin1(className);
    e.captionNew = translated(captionNew);
    e.captionEdit = translated(captionEdit);
    e.view = QString::fromLatin1(view);
    e.fields = std::move(fields);
    e.checks = std::move(checks);
    e.error = translated(error);
    e.write = write;
    return e;
}

// A text with an upper limit on its length, 5 for Pas_Serial or 100 for EMail. Some rows assign
// maxLength directly to a field() instead, with the same result.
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
    // `name` is the field of the edited record and `key` the one of the looked-up view. They can
    // differ: Citizenship is matched against ID_Country of TbCountry. `text` is the field shown,
    // Family for people. lookupCode sets these fields apart from the street type in TNewStreet,
    // which fills the lookup members by hand and leaves the flag out.
    EditorField f = field(label, name);
    f.lookupView = QString::fromLatin1(view);
    f.lookupKey = QString::fromLatin1(key);
    f.lookupText = QString::fromLatin1(text);
    f.lookupCode = true;
    // Without a list the arguments `select` and `hint` have no effect, as for the kinds of a
    // price, which pass none. With one, `list` has to be a className from buildLists().
    if (list) {
        f.listClass = QString::fromLatin1(list);
        f.listSelect = select;
        f.listHint = translated(hint);
    }
    return f;
}
// The number in a pair is the value that belongs to the text, not its position: ID_TypePay offers
// 1 and 3, and PDV puts 1 before 0. The texts arrive as finished QStrings, so the caller
// translates them where needed; the currency codes are left as they are.
EditorField choiceField(const char *label, const char *name, QList<QPair<QString, int>> choices)
{
    EditorField f = field(label, name);
    f.choices = std::move(choices);
    return f;
}
EditorField kuatuField()
{
    // Shared by people and firms. TNewStreet builds its own ID_Kuatu field with the same limit of
    // 10 and the same chooser flag, so a change here has to be repeated there.
    EditorField f = shortText(QT_TRANSLATE_NOOP("Reference", "Код КУАТУ"), "ID_Kuatu", 10);
    f.kuatuChooser = true;
    return f;
}
// The four rows from area to settlement, levels 0 to 3. The labels are translated on the call, so
// a constant built once would keep the language of its first use.
QList<EditorHeader> decodedHeader()
{
    return {decoded(QT_TRANSLATE_NOOP("Reference", "Область"), 0), decoded(QT_TRANSLATE_NOOP("Reference", "Район"), 1), decoded(QT_TRANSLATE_NOOP("Reference", "Совет"), 2), decoded(QT_TRANSLATE_NOOP("Reference", "Нас.пункт"), 3)};
}

// The editors of people, firms, employments, bank accounts, price lists and prices.
void buildPartyAndPriceEditors(QList<EditorDefinition> &out)
{
    // The mark lets lupdate collect the text here, and kindField() translates it at each use.
    const char *const kindHint = QT_TRANSLATE_NOOP("Reference", "Список видов документов подтверждающих личность");
    {
        // Built ahead because shortText() returns a field without inFront. In the list of inputs
        // it stands just before Pas_Number, as the series comes before the number of a document.
        EditorField serial = shortText("", "Pas_Serial", 5);
        serial.inFront = true;
        // Of these inputs Family alone is required; the two after it hold the name in other
        // grammatical cases. ID_Country and Citizenship both look up TbCountry by its key
        // ID_Country, so one view serves two drop-downs. Address is a field of its own beside
        // street, house and flat, and it is the one the list of people shows.
        EditorDefinition e = makeEditor(
            "TNewPeople", QT_TRANSLATE_NOOP("Reference", "Создание нового физического лица"), QT_TRANSLATE_NOOP("Reference", "Изменение параметров физического лица"), "QbPeople",
            {field(QT_TRANSLATE_NOOP("Reference", "Фамилия Имя Отчество"), "Family"), field(QT_TRANSLATE_NOOP("Reference", "кому ?"), "Family2"), field(QT_TRANSLATE_NOOP("Reference", "кого ?"), "Family3"),
             kindField(QT_TRANSLATE_NOOP("Reference", "Страна"), "ID_Country", "TbCountry", "ID_Country", "TListCountry", false, kindHint),
             kuatuField(), number(QT_TRANSLATE_NOOP("Reference", "Улица"), "ID_Street"), shortText(QT_TRANSLATE_NOOP("Reference", "Дом"), "Num_House", 20),
             shortText(QT_TRANSLATE_NOOP("Reference", "Корпус"), "Num_GrpHouse", 20), shortText(QT_TRANSLATE_NOOP("Reference", "Квартира"), "Num_Flat", 20), field(QT_TRANSLATE_NOOP("Reference", "Адрес"), "Address"),
             shortText(QT_TRANSLATE_NOOP("Reference", "Телефон"), "Phone", 50),
             shortText(QT_TRANSLATE_NOOP("Reference", "Електронна пошта"), "EMail", 100),
             kindField(QT_TRANSLATE_NOOP("Reference", "Гражданство"), "Citizenship", "TbCountry", "ID_Country", "TListCountry", false, kindHint),
             shortText(QT_TRANSLATE_NOOP("Reference", "Идентификационный код"), "Taxcode", 12), dateField(QT_TRANSLATE_NOOP("Reference", "Дата рождения"), "DateBirthes"),
             kindField(QT_TRANSLATE_NOOP("Reference", "Вид документа"), "ID_TypeDoc", "TbTypeDoc", "ID_TypeDoc", "TListTypeDoc", false, kindHint),
             serial, shortText(QT_TRANSLATE_NOOP("Reference", "Документ серия/номер"), "Pas_Number", 20), dateField(QT_TRANSLATE_NOOP("Reference", "дата выдачи"), "Pas_Date"),
             field(QT_TRANSLATE_NOOP("Reference", "выдан"), "Pas_Take"), shortText(QT_TRANSLATE_NOOP("Reference", "Удостоверение водителя"), "Numdriver", 20)},
            {notBlank("Family")},
            QT_TRANSLATE_NOOP("Reference", "Перед тем, как сохранить необходимо заполнить поле \"Фамилия Имя Отчество\" !"), Write::Post);
        // Goes together with the next line: these rows show the levels of the code, and kuatuField
        // names the field that holds it.
        e.header = decodedHeader();
        e.kuatuField = QStringLiteral("ID_Kuatu");
        // TNewWorking fills its drop-down of people from QsPeople and not from QbPeople, which is
        // edited here. Without reading it again a new or renamed person would not show up there.
        e.rereadViews = {QStringLiteral("QsPeople")};
        e.helpTopic = QStringLiteral("User");
        out << e;
    }
    {
        // Both required names are needed elsewhere: the firm list and its delete question show
        // Name_Who, the headers of employees and bank accounts Name_Small. ID_Code, the code in
        // the firm list, is a text, while ID_Number is numeric. The lists behind the kinds are
        // given with `select` on here, but off in the editor of people.
        EditorDefinition e = makeEditor(
            "TNewFirm", QT_TRANSLATE_NOOP("Reference", "Создание нового предприятия"), QT_TRANSLATE_NOOP("Reference", "Изменение параметров предприятия"), "QbFirm",
            {field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name_Who"), field(QT_TRANSLATE_NOOP("Reference", "сокращённо"), "Name_Small"), field(QT_TRANSLATE_NOOP("Reference", "кому ?"), "Name_Towhom"),
             field(QT_TRANSLATE_NOOP("Reference", "кого ?"), "Name_Whom"),
             kindField(QT_TRANSLATE_NOOP("Reference", "Регистрация"), "Citizenship", "TbCountry", "ID_Country", "TListCountry", true),
             kindField(QT_TRANSLATE_NOOP("Reference", "Форма собст-ти"), "ID_TypeFirm", "TbTypeFirm", "ID_TypeFirm", "TListTypeFirm", true),
             kindField(QT_TRANSLATE_NOOP("Reference", "Вид документа"), "ID_TypeDoc", "TbTypeDoc", "ID_TypeDoc", "TListTypeDoc", true),
             shortText(QT_TRANSLATE_NOOP("Reference", "Серия/номер документа"), "Num_Doc", 20), dateField(QT_TRANSLATE_NOOP("Reference", "Дата регистрации"), "Date_Reg"),
             field(QT_TRANSLATE_NOOP("Reference", "Місце реєстрації"), "Agreement"), shortText(QT_TRANSLATE_NOOP("Reference", "Код предприятия"), "ID_Code", 20),
             choiceField(QT_TRANSLATE_NOOP("Reference", "Плательщика НДС"), "PDV", {{QCoreApplication::translate("Reference", "да"), 1}, {QCoreApplication::translate("Reference", "нет"), 0}}),
             number(QT_TRANSLATE_NOOP("Reference", "Код ЕДРПОУ"), "ID_Number"), shortText(QT_TRANSLATE_NOOP("Reference", "Код плательщика НДС"), "ID_Taxpdv", 20),
             shortText(QT_TRANSLATE_NOOP("Reference", "Код ДПІ"), "Tax_Office", 4),
             shortText(QT_TRANSLATE_NOOP("Reference", "Код УКУД"), "ID_Ukud", 10), kuatuField(), number(QT_TRANSLATE_NOOP("Reference", "Код области"), "ID_Region"),
             number(QT_TRANSLATE_NOOP("Reference", "Улица"), "ID_Street"), shortText(QT_TRANSLATE_NOOP("Reference", "Дом"), "Num_House", 20), shortText(QT_TRANSLATE_NOOP("Reference", "Корпус"), "Num_GrpHouse", 20),
             shortText(QT_TRANSLATE_NOOP("Reference", "Квартира"), "Num_Flat", 20), field(QT_TRANSLATE_NOOP("Reference", "Юридический адрес"), "Address"), field(QT_TRANSLATE_NOOP("Reference", "Телефон"), "Phone"),
             shortText(QT_TRANSLATE_NOOP("Reference", "Електронна пошта"), "EMail", 100),
             field(QT_TRANSLATE_NOOP("Reference", "Ліцензія Держкомзему"), "License")},
            {notBlank("Name_Who"), notBlank("Name_Small")},
            QT_TRANSLATE_NOOP("Reference", "Перед тем, как сохранить необходимо заполнить поле \"Наименование\" и \"Сокращённо\" !"), Write::Post);
        e.header = decodedHeader();
        e.kuatuField = QStringLiteral("ID_Kuatu");
        e.rereadViews = {QStringLiteral("QsFirm")};
        e.helpTopic = QStringLiteral("User");
        out << e;
    }
    {
        // An employment joins a person and a job, both held by code, and 0 in either is refused.
        // People are looked up in QsPeople with Family as the text, because the default Name is
        // not the field that holds a person's name; job types keep the default.
        EditorDefinition e = makeEditor(
            "TNewWorking", QT_TRANSLATE_NOOP("Reference", "Создание нового сотрудников"), QT_TRANSLATE_NOOP("Reference", "Редактирование параметров сотрудника"), "TbWorking",
            {number(QT_TRANSLATE_NOOP("Reference", "Код записи"), "ID_Working", true),
             kindField(QT_TRANSLATE_NOOP("Reference", "Сотрудник"), "ID_People", "QsPeople", "ID_People", "TListPeople", true,
                       QT_TRANSLATE_NOOP("Reference", "Список видов физических лиц"), "Family"),
             kindField(QT_TRANSLATE_NOOP("Reference", "Должность"), "ID_TypeWorking", "TbTypeWorking", "ID_TypeWorking", "TListTypeWorking", true,
                       QT_TRANSLATE_NOOP("Reference", "Список долдностей")),
             dateField(QT_TRANSLATE_NOOP("Reference", "Дата принятия на работу"), "DateIn"), dateField(QT_TRANSLATE_NOOP("Reference", "Дата увольнения"), "DateOut")},
            {notZero("ID_People"), notZero("ID_TypeWorking")},
            QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поле \"Сотрудник\", \"Должность\" !"), Write::PostAndReread);
        // current() has no parameter for nameField, so it is set afterwards. Name_Small is what
        // the header of TListWorking shows too.
        EditorHeader firm = current(QT_TRANSLATE_NOOP("Reference", "Предприятие"), "QbFirm", "", 0);
        firm.nameField = QStringLiteral("Name_Small");
        e.header = {firm};
        // The cursor starts in the read-only key, as the window was laid out.
        e.focusField = QStringLiteral("ID_Working");
        // These views are independent of the write mode: here they come on top of PostAndReread,
        // while people and firms combine such a list with a plain Post.
        e.rereadViews = {QStringLiteral("TcWorking"), QStringLiteral("TaWorking")};
        out << e;
    }
    {
        // The currency is held as a number: 0 for UAH, 1 for USD, 2 for EUR. As 0 is a real value
        // here, a NotZero check would not fit this field. It does fit ID_Bank, where 0 means that
        // no bank was entered.
        EditorDefinition e = makeEditor(
            "TNewBankscores", QT_TRANSLATE_NOOP("Reference", "Создание расчётного счёта"), QT_TRANSLATE_NOOP("Reference", "Изменение расчётного счёта"), "TbBankScore",
            {stamp(QT_TRANSLATE_NOOP("Reference", "Дата створення"), "Created"), stamp(QT_TRANSLATE_NOOP("Reference", "Дата зміни"), "Edited"), number(QT_TRANSLATE_NOOP("Reference", "Код запису"), "ID_BankScore"),
             number(QT_TRANSLATE_NOOP("Reference", "МФО банку"), "ID_Bank"), shortText(QT_TRANSLATE_NOOP("Reference", "Рахунок номер"), "CountNumber", 0),
             choiceField(QT_TRANSLATE_NOOP("Reference", "Валюта"), "ID_Val",
                         {{QStringLiteral("UAH"), 0}, {QStringLiteral("USD"), 1}, {QStringLiteral("EUR"), 2}})},
            {notZero("ID_Bank"), notBlank("CountNumber")},
            QT_TRANSLATE_NOOP("Reference", "Перед сохренением заполните поля \"МФО банка\" та \"Счёт номер\" !"), Write::Post);
        // The first three inputs are two read-only stamps and the record code, so the cursor is
        // sent past them to the first field that must be filled in.
        e.focusField = QStringLiteral("ID_Bank");
        e.rereadViews = {QStringLiteral("TcBankScore"), QStringLiteral("TaBankScore")};
        out << e;
    }
    {
        // Date and number are required, Name and Note are not. The delete question of
        // TListPriceList is made of Number and Note, so the required number makes sure that it
        // names the group even when the note is blank.
        EditorDefinition e = makeEditor(
            "TNewPriceList", QT_TRANSLATE_NOOP("Reference", "Створення нової групи розмірів оплати робіт та послуг"),
            QT_TRANSLATE_NOOP("Reference", "Зміна існуючої групи розмірів оплати робіт та послуг"), "QbPriceList",
            {stamp(QT_TRANSLATE_NOOP("Reference", "Дата створення"), "Created"), stamp(QT_TRANSLATE_NOOP("Reference", "Дата зміни"), "Edited"),
             number(QT_TRANSLATE_NOOP("Reference", "Код групи"), "ID_PriceList", true), dateField(QT_TRANSLATE_NOOP("Reference", "Дата прийняття"), "ListDate"),
             shortText(QT_TRANSLATE_NOOP("Reference", "Номер документу"), "Number", 50), field(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name"), field(QT_TRANSLATE_NOOP("Reference", "Коментар"), "Note")},
            {notBlank("ListDate"), notBlank("Number")},
            QT_TRANSLATE_NOOP("Reference", "Перед тим, як зберегти необхідно заповнити поле \"Дата прийняття\" та \"Номер документу\" !"),
            Write::PostAndReread);
        out << e;
    }
    {
        // Unit has suggestions, which are plain strings, and not choices: the text itself is the
        // value, with no number behind it. It is built ahead because no builder takes suggestions.
        EditorField unit = field(QT_TRANSLATE_NOOP("Reference", "Одиниця виміру"), "Unit");
        unit.suggestions = {QStringLiteral("шт.")};
        // The three kinds come from views, and the other two choices are fixed here with their
        // numbers. These numbers are codes and not amounts: in ID_TypeTax 0 stands for 20% and 1
        // for 0%, and in ID_TypePay 1 stands for natural persons and 3 for legal persons. Stored
        // prices hold these values, so the texts may be reworded but the numbers have to stay.
        EditorDefinition e = makeEditor(
            "TNewPrice", QT_TRANSLATE_NOOP("Reference", "Створення нового розміру оплати робіт та послуг"),
            QT_TRANSLATE_NOOP("Reference", "Зміна існуючої розміру оплати робіт та послуг"), "TbPrice",
            {stamp(QT_TRANSLATE_NOOP("Reference", "Дата створення"), "Created"), stamp(QT_TRANSLATE_NOOP("Reference", "Дата зміни"), "Edited"), number(QT_TRANSLATE_NOOP("Reference", "Код запису"), "ID_Price"),
             shortText(QT_TRANSLATE_NOOP("Reference", "Порядковий номер"), "Number", 10),
             kindField(QT_TRANSLATE_NOOP("Reference", "Вид послуги"), "ID_TypePrice", "TbTypePrice", "ID_TypePrice"),
             kindField(QT_TRANSLATE_NOOP("Reference", "Группа"), "ID_TypeGroup", "TbTypeGroup", "ID_TypeGroup"),
             kindField(QT_TRANSLATE_NOOP("Reference", "Категорія"), "ID_TypeCategory", "TbTypeCategory", "ID_TypeCategory"),
             choiceField(QT_TRANSLATE_NOOP("Reference", "Сплата ПДВ"), "ID_TypeTax",
                         {{QCoreApplication::translate("Reference", "20% (з ПДВ)"), 0}, {QCoreApplication::translate("Reference", "0% (без ПДВ)"), 1}}),
             choiceField(QT_TRANSLATE_NOOP("Reference", "Послуги надаються"), "ID_TypePay",
                         {{QCoreApplication::translate("Reference", "для фізичних осіб"), 1}, {QCoreApplication::translate("Reference", "для юридичних осіб"), 3}}),
             unit, shortText(QT_TRANSLATE_NOOP("Reference", "Код одиниці виміру"), "Unit_Code", 4),
             shortText(QT_TRANSLATE_NOOP("Reference", "Код ДКПП"), "Code_Dkpp", 20),
             money(QT_TRANSLATE_NOOP("Reference", "Вартість"), "Cena"), memoField(QT_TRANSLATE_NOOP("Reference", "Назва послуги"), "Name"),
             memoField(QT_TRANSLATE_NOOP("Reference", "Назва для звіту"), "NamePrint")},
            {notBlank("Name"),
             // a service without its kinds is never offered in an invoice
             chosen("ID_TypeTax", QT_TRANSLATE_NOOP("Reference", "Перед тим, як зберегти необхідно обрати \"Сплата ПДВ\" !")),
             chosen("ID_TypePay", QT_TRANSLATE_NOOP("Reference", "Перед тим, як зберегти необхідно обрати, для кого \"Послуги надаються\" !"))},
            QT_TRANSLATE_NOOP("Reference", "Перед тим, як зберегти необхідно заповнити поле \"Порядковий номер\" та \"Назва послуги\" !"),
            Write::PostAndReread);
        // Passes over the two read-only stamps and the record code, which come before Number.
        e.focusField = QStringLiteral("Number");
        out << e;
    }
}

// The editors of the territorial units and streets.
void buildTerritorialEditors(QList<EditorDefinition> &out)
{
    {
        // The code is entered by hand and must not be 0, because regions, councils and settlements
        // carry it as their ID_Area. Number, distance and time may stay empty.
        EditorDefinition e = makeEditor(
            "TNewArea", QT_TRANSLATE_NOOP("Reference", "Створення області"), QT_TRANSLATE_NOOP("Reference", "Зміна параметрів области"), "TbArea",
            {number(QT_TRANSLATE_NOOP("Reference", "Код області"), "ID_Area"), field(QT_TRANSLATE_NOOP("Reference", "Назва області"), "Name"), field(QT_TRANSLATE_NOOP("Reference", "Номер області"), "NameSmall"),
             decimal(QT_TRANSLATE_NOOP("Reference", "Відстань"), "Length"), timeOfDay(QT_TRANSLATE_NOOP("Reference", "Час"), "Time")},
            {notBlank("Name"), notZero("ID_Area")},
            QT_TRANSLATE_NOOP("Reference", "Перед збереженням необхідно заповнити поля \"Код області\" и \"Назва області\" !"), Write::Post);
        // Index 2 is NameSmall, after ID_Area (0) and Name (1). A field put in ahead of it would
        // move the limit onto another input, so the index has to follow the order above.
        e.fields[2].maxLength = 5;
        // Areas and regions have two bodies, each with its firm and its head; councils and
        // settlements have just the first pair.
        e.firms = {pair(QT_TRANSLATE_NOOP("Reference", "Рада"), "Rda_Firm", QT_TRANSLATE_NOOP("Reference", "голова"), "Rda_People"),
                   pair(QT_TRANSLATE_NOOP("Reference", "Земельні ресурси"), "Lnd_Firm", QT_TRANSLATE_NOOP("Reference", "начальник"), "Lnd_People")};
        out << e;
    }
    {
        // ID_Area is checked although it is not among the inputs: it is the code field of the
        // header row, and a region without an area is refused. The error text is written as two
        // literals that the compiler joins, and the joined text is the key for its translation.
        EditorDefinition e = makeEditor(
            "TNewRegion", QT_TRANSLATE_NOOP("Reference", "Создание района"), QT_TRANSLATE_NOOP("Reference", "Изменение параметров района"), "TbRegion",
            {number(QT_TRANSLATE_NOOP("Reference", "Код района"), "ID_Region"), field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name"), decimal(QT_TRANSLATE_NOOP("Reference", "Расстояние"), "Length"),
             timeOfDay(QT_TRANSLATE_NOOP("Reference", "Время"), "Time")},
            {notBlank("Name"), notZero("ID_Region"), notZero("ID_Area")},
            QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поля \"Код области\", \"Код района\" и \"Наименование "
            "района\" !"),
            Write::Post);
        e.header = {current(QT_TRANSLATE_NOOP("Reference", "Область"), "TbArea", "ID_Area", 2)};
        e.firms = {pair(QT_TRANSLATE_NOOP("Reference", "Совет"), "Rda_Firm", QT_TRANSLATE_NOOP("Reference", "глава"), "Rda_People"),
                   pair(QT_TRANSLATE_NOOP("Reference", "Земельные ресурсы"), "Lnd_Firm", QT_TRANSLATE_NOOP("Reference", "начальник"), "Lnd_People")};
        out << e;
    }
    {
        // The codes of area and region appear twice, as inputs and as code fields of the header
        // rows, and 0 in either is refused. Distance and time are spelled LENGTH and TIME here and
        // in TNewPlace, but Length and Time for areas and regions, so a line copied between these
        // editors needs its field names adapted.
        EditorDefinition e = makeEditor(
            "TNewAdvice", QT_TRANSLATE_NOOP("Reference", "Створення ради"), QT_TRANSLATE_NOOP("Reference", "Зміна параметрів ради"), "TbAdvice",
            {number(QT_TRANSLATE_NOOP("Reference", "Код запису"), "ID_Code"), kindLetter(), field(QT_TRANSLATE_NOOP("Reference", "Найменування ради"), "Name"),
             number(QT_TRANSLATE_NOOP("Reference", "Код області"), "ID_Area"), number(QT_TRANSLATE_NOOP("Reference", "Код району"), "ID_Region"), number(QT_TRANSLATE_NOOP("Reference", "Код ради"), "ID_Advice"),
             decimal(QT_TRANSLATE_NOOP("Reference", "Відстань"), "LENGTH"), timeOfDay(QT_TRANSLATE_NOOP("Reference", "Час"), "TIME")},
            {notBlank("Name"), notZero("ID_Advice"), notZero("ID_Region"), notZero("ID_Area")},
            QT_TRANSLATE_NOOP("Reference", "Перед збереженням необхідно заповнити поля \"Код області\", \"Код району\", \"Код ради\" і "
            "\"Найменування ради\" !"),
            Write::Post);
        e.header = {current(QT_TRANSLATE_NOOP("Reference", "Область"), "TbArea", "ID_Area", 2), current(QT_TRANSLATE_NOOP("Reference", "Район"), "TbRegion", "ID_Region", 3)};
        e.firms = {pair(QT_TRANSLATE_NOOP("Reference", "Рада"), "Rda_Firm", QT_TRANSLATE_NOOP("Reference", "глава"), "Rda_People")};
        // Set for councils and settlements; the editors of areas and regions keep the default
        // rule.
        e.headRule = HeadRule::ClearHead;
        out << e;
    }
    {
        // A settlement carries the codes of the three levels above it as inputs, and the header
        // has a row for each of them, one more than for a council. ID_Code is the number of the
        // record, apart from ID_Place, the code of the settlement.
        EditorDefinition e = makeEditor(
            "TNewPlace", QT_TRANSLATE_NOOP("Reference", "Создание населённого пункта"), QT_TRANSLATE_NOOP("Reference", "Изменение параметров населённого пункта"), "TbPlace",
            {number(QT_TRANSLATE_NOOP("Reference", "Код записи"), "ID_Code"), kindLetter(), field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name"),
             number(QT_TRANSLATE_NOOP("Reference", "Код области"), "ID_Area"), number(QT_TRANSLATE_NOOP("Reference", "Код района"), "ID_Region"), number(QT_TRANSLATE_NOOP("Reference", "Код совета "), "ID_Advice"),
             number(QT_TRANSLATE_NOOP("Reference", "Код населённого пункта"), "ID_Place"), decimal(QT_TRANSLATE_NOOP("Reference", "Расстояние"), "LENGTH"),
             timeOfDay(QT_TRANSLATE_NOOP("Reference", "Время"), "TIME")},
            {notBlank("Name"), notZero("ID_Place"), notZero("ID_Region"), notZero("ID_Area")},
            QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поля \"Код района\", \"Код области\", \"Код совета\", "
            "\"Код населённого пункта\" и \"Наименование населённого пункта\" !"),
            Write::Post);
        e.header = {current(QT_TRANSLATE_NOOP("Reference", "Область"), "TbArea", "ID_Area", 2), current(QT_TRANSLATE_NOOP("Reference", "Район"), "TbRegion", "ID_Region", 3),
                    current(QT_TRANSLATE_NOOP("Reference", "Совет"), "TbAdvice", "ID_Advice", 5)};
        e.firms = {pair(QT_TRANSLATE_NOOP("Reference", "Совет"), "Rda_Firm", QT_TRANSLATE_NOOP("Reference", "глава"), "Rda_People")};
        e.headRule = HeadRule::ClearHead;
        out << e;
    }
    {
        // The three special inputs are filled in by hand before the editor is made. This one ends
        // up with the same settings as kuatuField() gives.
        EditorField code = field(QT_TRANSLATE_NOOP("Reference", "Код КУАТУ"), "ID_Kuatu");
        code.maxLength = 10;
        code.kuatuChooser = true;
        // A drop-down of TbTypeStreet with neither lookupCode nor a list to open. kindField()
        // would set lookupCode as well, so using it here would change the input.
        EditorField kind = field(QT_TRANSLATE_NOOP("Reference", "Тип улицы (проезда)"), "ID_TypeStreet");
        kind.lookupView = QStringLiteral("TbTypeStreet");
        kind.lookupKey = QStringLiteral("ID_TypeStreet");
        kind.lookupText = QStringLiteral("Name");
        EditorField note = field(QT_TRANSLATE_NOOP("Reference", "Комментирии"), "Note");
        note.memo = true;
        EditorDefinition e = makeEditor(
            "TNewStreet", QT_TRANSLATE_NOOP("Reference", "Изменение улицы (проезда)"), QT_TRANSLATE_NOOP("Reference", "Изменение улицы (проезда)"), "TbStreet",
            {code, kind, field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "NameStreet"), field(QT_TRANSLATE_NOOP("Reference", "По улице (проезду)"), "NameWhom"),
             field(QT_TRANSLATE_NOOP("Reference", "Почтовый индекс"), "ID_Index"), note},
            {notZero("ID_TypeStreet"), notBlank("NameStreet"), notBlank("ID_Kuatu")},
            QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поля \"Тип улицы (проезда)\", \"Наименование\" и \"Код "
            "КУАТУ\" !"),
            Write::Post);
        // Index 4 is ID_Index, counted from `code` (0) over `kind`, NameStreet and NameWhom. As in
        // TNewArea, an input added before it shifts the limit to the wrong field.
        e.fields[4].maxLength = 20;
        // The same four rows that decodedHeader() returns, so a change of labels or levels there
        // belongs here too.
        e.header = {decoded(QT_TRANSLATE_NOOP("Reference", "Область"), 0), decoded(QT_TRANSLATE_NOOP("Reference", "Район"), 1), decoded(QT_TRANSLATE_NOOP("Reference", "Совет"), 2), decoded(QT_TRANSLATE_NOOP("Reference", "Нас.пункт"), 3)};
        // The code is the first input, but the cursor starts in the one after it, the street type,
        // which is required.
        e.focusField = QStringLiteral("ID_TypeStreet");
        e.kuatuField = QStringLiteral("ID_Kuatu");
        out << e;
    }
}

// Makes the simple editors itself and lets the two helpers append theirs to the same list. The
// helpers add at the end and remove nothing, so the order of the calls decides just the position
// of the rows; editor() finds them by name.
QList<EditorDefinition> buildEditors()
{
    QList<EditorDefinition> out;
    {
        // Both short codes are built ahead, since no builder takes a remark. The remark tells the
        // user what the code is for: the first for the registration card, the second for the
        // exchange file.
        EditorField small1 = field(QT_TRANSLATE_NOOP("Reference", "Код 1"), "NameSmall1");
        small1.remark = QCoreApplication::translate("Reference", "(для регистрационной карточки)");
        small1.maxLength = 5;
        EditorField small2 = field(QT_TRANSLATE_NOOP("Reference", "Код 2"), "NameSmall2");
        small2.remark = QCoreApplication::translate("Reference", "(для обменного файла)");
        small2.maxLength = 5;
        // The result goes straight into the list. Editors that need header rows, firms, a focus
        // field or views to read again keep it in a variable first and append it once these are
        // set.
        out << makeEditor("TNewTypeDoc", QT_TRANSLATE_NOOP("Reference", "Создание документа подтверждающего личность"),
                          QT_TRANSLATE_NOOP("Reference", "Изменение документа подтверждающего личность"), "TbTypeDoc",
                          {number(QT_TRANSLATE_NOOP("Reference", "Код записи"), "ID_TypeDoc"), small1, small2, field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name")},
                          {notBlank("Name")}, QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поле \"Наименование\" !"),
                          Write::PostAndReread);
    }
    // The code is entered by hand and refused at 0. It is the key by which the editors of people
    // and firms look up their countries.
    out << makeEditor("TNewCountry", QT_TRANSLATE_NOOP("Reference", "Создание страны"), QT_TRANSLATE_NOOP("Reference", "Изменение параметров страны"), "TbCountry",
                      {number(QT_TRANSLATE_NOOP("Reference", "Код страны"), "ID_Country"), field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name")},
                      {notBlank("Name"), notZero("ID_Country")},
                      QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поля \"Код страны\" и \"Наименование\" !"),
                      Write::Post);
    out << makeEditor("TNewTypeStreet", QT_TRANSLATE_NOOP("Reference", "Создание нового типа улицы (проезда)"), QT_TRANSLATE_NOOP("Reference", "Изменение типа улицы (проезда)"),
                      "TbTypeStreet",
                      {number(QT_TRANSLATE_NOOP("Reference", "Код типа улицы (проезда)"), "ID_TypeStreet"), field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name"),
                       field(QT_TRANSLATE_NOOP("Reference", "Сокращённое наименование"), "NameSmall")},
                      {notZero("ID_TypeStreet"), notBlank("Name")},
                      QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поле \"Код типа улицы (проезда)\" и "
                      "\"Наименование\" !"),
                      Write::Post);
    {
        // The short name is one letter; settlements and councils refer to it.
        EditorField small = field(QT_TRANSLATE_NOOP("Reference", "Сокращённое наименование"), "NameSmall");
        // NameSmall is required below as well: without it a settlement or council of this type
        // would have no letter to put in front of its name.
        small.maxLength = 1;
        out << makeEditor("TNewTypePlace", QT_TRANSLATE_NOOP("Reference", "Создание нового типа населённого пункта"),
                          QT_TRANSLATE_NOOP("Reference", "Изменение типа населённого пункта"), "TbTypePlace",
                          {number(QT_TRANSLATE_NOOP("Reference", "Код типа населённого пункта"), "ID_TypePlace"), field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name"),
                           small},
                          {notZero("ID_TypePlace"), notBlank("NameSmall"), notBlank("Name")},
                          QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поле \"Код типа населённого пункта\" и "
                          "\"Наименование\" !"),
                          Write::Post);
    }
    // Name2 and Name3 hold the job title in other grammatical cases, as Family2 and Family3 do for
    // people. The list and the drop-down in TNewWorking show Name, the one that is required.
    out << makeEditor("TNewTypeWorking", QT_TRANSLATE_NOOP("Reference", "Создание вида должности сотрудников"),
                      QT_TRANSLATE_NOOP("Reference", "Изменение вида должности сотрудников"), "TbTypeWorking",
                      {number(QT_TRANSLATE_NOOP("Reference", "Код записи"), "ID_TypeWorking"), field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name"),
                       field(QT_TRANSLATE_NOOP("Reference", "кому ?"), "Name2"), field(QT_TRANSLATE_NOOP("Reference", "кого ?"), "Name3")},
                      {notBlank("Name")}, QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поле \"Наименование\" !"),
                      Write::PostAndReread);
    out << makeEditor("TNewTypeFirm", QT_TRANSLATE_NOOP("Reference", "Создание формы собственности предприятий"),
                      QT_TRANSLATE_NOOP("Reference", "Изменение формы собственности предприятий"), "TbTypeFirm",
                      {number(QT_TRANSLATE_NOOP("Reference", "Код документа"), "ID_TypeFirm"), field(QT_TRANSLATE_NOOP("Reference", "Наименование"), "Name")}, {notBlank("Name")},
                      QT_TRANSLATE_NOOP("Reference", "Прежде чем сохранить необходимо заполнить поле \"Наименование\" !"), Write::PostAndReread);
    // Name_Who is what the list and its delete question show, so it is the required one; Name_Whom
    // holds another form of the same text. The key is read-only and therefore has no check.
    out << makeEditor("TNewTypeActivity", QT_TRANSLATE_NOOP("Reference", "Створення нової підстави діяльності фізичних осіб"),
                      QT_TRANSLATE_NOOP("Reference", "Зміна існуючої підстави діяльності фізичних осіб"), "TbTypeActivity",
                      {number(QT_TRANSLATE_NOOP("Reference", "Код підстави"), "ID_TypeActivity", true), field(QT_TRANSLATE_NOOP("Reference", "Підстава"), "Name_Who"),
                       field(QT_TRANSLATE_NOOP("Reference", "Підстави"), "Name_Whom")},
                      {notBlank("Name_Who")}, QT_TRANSLATE_NOOP("Reference", "Перед тим, як зберегти необхідно заповнити поле \"Підстава\" !"),
                      Write::PostAndReread);
    // The one editor with PostAndReopenBanks as its write mode. ID_Bank is typed in and must not
    // be 0, since bank accounts hold it as their reference to the bank.
    out << makeEditor("TNewBank", QT_TRANSLATE_NOOP("Reference", "Створення нового банку"), QT_TRANSLATE_NOOP("Reference", "Зміна існуючого банку"), "QbBank",
                      {stamp(QT_TRANSLATE_NOOP("Reference", "Дата створення"), "Created"), stamp(QT_TRANSLATE_NOOP("Reference", "Дата зміни"), "Edited"),
                       number(QT_TRANSLATE_NOOP("Reference", "МФО банку"), "ID_Bank"), field(QT_TRANSLATE_NOOP("Reference", "Назва банку"), "Name")},
                      {notZero("ID_Bank"), notBlank("Name")},
                      QT_TRANSLATE_NOOP("Reference", "Перед збереженням необхідно заповнити поля \"МФО банку\" та \"Назва банку\" !"),
                      Write::PostAndReopenBanks);
    // The record code is open to typing here and 0 is refused, in contrast to the read-only keys
    // of employments and price lists. The last two inputs may stay empty.
    out << makeEditor("TNewScoreStamp", QT_TRANSLATE_NOOP("Reference", "Створення нового структурного підрозділу"),
                      QT_TRANSLATE_NOOP("Reference", "Зміна наявного структурного підрозділу"), "TbScoreStamp",
                      {stamp(QT_TRANSLATE_NOOP("Reference", "Дата створення"), "Created"), stamp(QT_TRANSLATE_NOOP("Reference", "Дата зміни"), "Edited"),
                       number(QT_TRANSLATE_NOOP("Reference", "Код запису"), "ID_ScoreStamp"), field(QT_TRANSLATE_NOOP("Reference", "Найменування"), "Name"),
                       field(QT_TRANSLATE_NOOP("Reference", "Кадастровий номер"), "IKN"), number(QT_TRANSLATE_NOOP("Reference", "Реєстраторів"), "Operator")},
                      {notBlank("Name"), notZero("ID_ScoreStamp")},
                      QT_TRANSLATE_NOOP("Reference", "Перед збереженням необхідно заповнити \"Код запису\" и \"Найменування\" !"), Write::Post);
    buildTerritorialEditors(out);
    buildPartyAndPriceEditors(out);
    return out;
}

} // namespace

// Returns the table in the current interface language, built on the first call for that language.
// The reference and pointers into it outlive a switch of language, because std::map does not move
// its elements when one is added and nothing here alters a finished table. They keep the texts of
// the old language, though, so a window that should follow the switch has to ask again.
const QList<ListDefinition> &lists()
{
    // One table per interface language: the rows of one stay where they are.
    static std::map<QString, QList<ListDefinition>> all;
    // Read once, so that the test, the insertion and the returned entry use the same key.
    const QString language = Translations::current();
    // The test comes first because the argument of emplace is evaluated in any case: without it
    // the whole table would be built on each call and thrown away.
    if (!all.contains(language))
        all.emplace(language, buildLists());
    // The key exists by now, so operator[] finds the entry and does not add an empty one.
    return all[language];
}

const QList<EditorDefinition> &editors()
{
    // A map of its own beside that of lists(), filled separately: asking for one table does not
    // build the other.
    static std::map<QString, QList<EditorDefinition>> all;
    const QString language = Translations::current();
    if (!all.contains(language))
        all.emplace(language, buildEditors());
    return all[language];
}

// Goes through the table of the current language and compares the whole name, with regard to case.
// The pointer leads into the static table, so the caller must not delete it. It stays valid with
// the texts of the language in force at the call. An unknown name gives nullptr, which the caller
// has to expect.
const ListDefinition *list(const QString &className)
{
    for (const ListDefinition &s : lists())
        if (s.className == className)
            return &s;
    return nullptr;
}

// The same search among the editors, with the same rules for the pointer and for an unknown name.
// The editorClass of a list row is a fitting argument: TListBank names TNewBank, and looking that
// up gives the editor on QbBank, the view of the list.
const EditorDefinition *editor(const QString &className)
{
    for (const EditorDefinition &s : editors())
        if (s.className == className)
            return &s;
    return nullptr;
}

} // namespace Reference
