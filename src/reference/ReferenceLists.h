#pragma once
// The table of reference lists and of their small editors: for every list
// window its view, caption, grid columns and the ways it differs from the
// others (creating a first record at show, clearing its mode word, what a
// double-click and "Обрати" do, the mode word left on closing, the delete
// confirmation); for every small editor its captions, fields, checks, error
// text and how it writes. The windows read these rows; nothing else differs
// between one list (or editor) and another.

#include "app/Translations.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QString>
#include <Qt>

namespace Reference {

// The mode words carried between an opener and a list or editor.
namespace Mode {
inline const QString Edit = QStringLiteral("Edit");
inline const QString New = QStringLiteral("New");
inline const QString Select = QStringLiteral("Select");
inline const QString ShowAll = QStringLiteral("ShowAll");
inline const QString Ok = QStringLiteral("Ok");
inline const QString Selected = QStringLiteral("Selected");
inline const QString Cancel = QStringLiteral("Cancel");
} // namespace Mode

// What a double-click on a row, or "Обрати" (button, menu item, Enter), does.
enum class Action {
    Choose,                     // "Ok" and close (when there are records)
    Change,                     // the editor on the current record
    ChooseIfSelectElseChange,   // choose when the mode word is "Select", else change
    LevelChoice,                // "Ok" when the record has records below it, else "Selected"
    LevelChoiceIfSelectElseChange,
    ChangeIfEditElseChoose,     // the people list's "Обрати"
    OpenDetailList,             // opens the list of the record's details (price list -> prices)
    ChangeOrCreateWhenEmpty,    // change, or create when the list is empty
    None,
};

// The mode word a list leaves when it closes other than by choosing.
enum class Closing {
    Keep,                     // whatever it had
    CancelUnlessOk,           // "Cancel" unless "Ok"
    CancelUnlessOkOrSelected, // "Cancel" unless "Ok" or "Selected"
};

struct Column {
    QString field;
    QString header;
    int width = 0; // in characters
    Qt::Alignment alignment = {};
};

// A display above a list's grid: the `field` of the current record of
// `view`, with a button that opens `list` (with "Select" when `select`).
struct HeaderItem {
    QString label;
    QString view;
    QString field;
    QString list;
    bool select = true;
};

struct ListDefinition {
    QString className;   // TList + thing
    QString caption;
    QString view;        // the data view shown
    QList<Column> columns;
    bool createWhenEmpty = true;
    bool clearsModeAtShow = false;
    Action doubleClick = Action::Choose;
    Action choose = Action::Choose;
    Closing closing = Closing::Keep;
    // The delete confirmation: before + the field's value + after.
    QString deleteBefore;
    QString deleteField;
    QString deleteAfter;
    QString deleteField2; // a second field, after deleteMiddle (price groups)
    QString deleteMiddle;
    QString editorClass;  // TNew + thing; empty while the editor is not here
    QString detailView;   // the level below (level choice) or the detail list's view
    QString detailList;   // the list that OpenDetailList opens
    bool longHints = false; // "Видалити активний запис", ... on the tool bar
    QString changeHint;     // when it differs from "Змінити"
    QString changeMenu;
    QString createMenu;
    bool quickFind = false; // typing in the grid opens the quick-find prompt
    bool chooseOnEnterRelease = false;
    // The level choice: the record's own key that must not be 0 for "Ok"
    // (empty: any record with records below gives "Ok").
    QString levelKeyField;
    bool finalChoice = false; // the tool button "Вибір": "Selected" and close
    QList<HeaderItem> header;

    QString deleteText(const QString &value, const QString &value2 = QString()) const
    {
        return deleteBefore + value + (deleteField2.isEmpty() ? QString() : deleteMiddle + value2) + deleteAfter;
    }
};

// A field of an editor.
struct EditorField {
    QString label;
    QString field;
    QString remark;
    bool readOnly = false;
    bool number = false;   // stored as a whole number
    bool dateTime = false; // shown as a date and time
    int maxLength = 0;
    bool decimal = false;  // a number with decimals
    bool money = false;    // a decimal shown in hryvnias and kopecks: "10488.00"
    bool time = false;     // a time of day ("hh:mm")
    bool memo = false;     // several lines
    bool inFront = false;  // no row of its own: in front of the next field
    // A drop-down of the `lookupText` of the rows of `lookupView`; the field
    // holds their `lookupKey`.
    QString lookupView;
    QString lookupKey;
    QString lookupText;
    bool lookupCode = false; // a small field with the code beside the drop-down
    // A button beside the field that opens the list `listClass` (with
    // "Select" when `listSelect`); on "Ok" the field takes the `lookupKey`
    // (or `listKey`) of the list's current record.
    QString listClass;
    bool listSelect = false;
    QString listHint;
    QString listKey;
    // The button "Список населённых пунктів": the territorial-code chooser
    // writes its result into the field.
    bool kuatuChooser = false;
    bool date = false; // a date ("dd.mm.yyyy")
    // Radio buttons: their texts and the values they store.
    QList<QPair<QString, int>> choices;
    // Free text with these offered in a drop-down.
    QStringList suggestions;
};

// A display above an editor's fields.
struct EditorHeader {
    enum class Source {
        Current, // the code and `Name` of the current record of `view`
        Decoded, // a name decoded from the editor's territorial-code field
    };
    QString label;
    Source source = Source::Current;
    QString view;      // Current: the view
    QString codeField; // Current: its code field (none: the name alone)
    int codeWidth = 0; // Current: the code's digits
    QString nameField = QStringLiteral("Name"); // Current: the name shown
    int decodedLevel = 0; // Decoded: 0 area, 1 district, 2 council, 3 settlement
};

// A governing firm and the head of it: the two key fields of the record,
// each with a name display and a button.
struct FirmAndHead {
    QString firmLabel;
    QString firmField;
    QString headLabel;
    QString headField;
};

// What the firm and head buttons do where the editors differ.
enum class HeadRule {
    KeepHead,  // a firm without employments leaves the head as it was
    ClearHead, // ... empties the head and both displays; the head button shows the firm's name
};

enum class Check { NotBlank, NotZero };

struct EditorCheck {
    QString field;
    Check check;
    // The message of this check when it is not the editor's own (marked
    // for translation in the context "Reference").
    const char *message = nullptr;
};

enum class Write {
    Post,              // write
    PostAndReread,     // write and re-read the whole view
    PostAndReopenBanks // write, then re-open both views of all banks
};

struct EditorDefinition {
    QString className; // TNew + thing
    QString captionNew;
    QString captionEdit;
    QString view;
    QList<EditorField> fields;
    QList<EditorCheck> checks;
    QString error;
    Write write = Write::Post;
    QList<EditorHeader> header;
    QList<FirmAndHead> firms;
    HeadRule headRule = HeadRule::KeepHead;
    QString focusField; // where the cursor starts; empty: the first field that can be typed in
    QString kuatuField; // the territorial code the decoded displays follow
    QStringList rereadViews; // re-read after a write, those of them that are open
    QString helpTopic;       // F1
};

const QList<ListDefinition> &lists();
const QList<EditorDefinition> &editors();
// The row of a class; null when there is none.
const ListDefinition *list(const QString &className);
const EditorDefinition *editor(const QString &className);

// The tool-bar hints and the pop-up menu captions.
namespace Text {
inline constexpr TranslatedText Delete{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Видалити")};
inline constexpr TranslatedText Create{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Створити")};
inline constexpr TranslatedText Change{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Змінити")};
inline constexpr TranslatedText Choose{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Обрати")};
inline constexpr TranslatedText DeleteLong{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Видалити активний запис")};
inline constexpr TranslatedText CreateLong{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Створити новий запис")};
inline constexpr TranslatedText ChangeLong{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Змінити активний запис")};
inline constexpr TranslatedText ChooseLong{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Вибір запису")};
inline constexpr TranslatedText First{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Перший запис")};
inline constexpr TranslatedText Prior{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Попередній запис")};
inline constexpr TranslatedText Next{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Наступний запис")};
inline constexpr TranslatedText Last{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Остання запис")};
inline constexpr TranslatedText Save{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Зберегти")};
inline constexpr TranslatedText CancelButton{"Reference::Text", QT_TRANSLATE_NOOP("Reference::Text", "Відмінити")};
} // namespace Text

} // namespace Reference
