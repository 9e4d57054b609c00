#pragma once
// The fields of the statistical forms' editors as rows of the generic
// editor (EditWindow), and the report header editor both forms share.

#include "reference/ReferenceLists.h"

namespace FormEditors {

enum class Kind { Text, Number, Decimal, Money, Date, DateTime };

inline Reference::EditorField field(const QString &label, const QString &name, Kind kind, bool readOnly,
                                    int maxLength = 0)
{
    Reference::EditorField f;
    f.label = label;
    f.field = name;
    f.readOnly = readOnly;
    f.maxLength = maxLength;
    f.number = kind == Kind::Number;
    f.decimal = kind == Kind::Decimal || kind == Kind::Money;
    f.money = kind == Kind::Money;
    f.date = kind == Kind::Date;
    f.dateTime = kind == Kind::DateTime;
    return f;
}

// A field the user types.
inline Reference::EditorField typed(const QString &label, const QString &name, Kind kind, int maxLength = 0)
{
    return field(label, name, kind, false, maxLength);
}

// A field only shown.
inline Reference::EditorField shown(const QString &label, const QString &name, Kind kind)
{
    return field(label, name, kind, true);
}

// The header of a report: its identifier, date, name and time stamps; the
// name is required.
inline Reference::EditorDefinition reportEditor(const QString &className, const QString &view, const QString &keyField,
                                          const QString &captionNew, const QString &captionEdit)
{
    Reference::EditorDefinition e;
    e.className = className;
    e.captionNew = captionNew;
    e.captionEdit = captionEdit;
    e.view = view;
    e.fields = {
        shown(QCoreApplication::translate("FormEditors", "Код підстави"), keyField, Kind::Number),
        typed(QCoreApplication::translate("FormEditors", "Дата"), QStringLiteral("DateReport"), Kind::Date),
        typed(QCoreApplication::translate("FormEditors", "Назва"), QStringLiteral("Name"), Kind::Text, 250),
        shown(QCoreApplication::translate("FormEditors", "Дата створення"), QStringLiteral("Created"), Kind::DateTime),
        shown(QCoreApplication::translate("FormEditors", "Дата зміни"), QStringLiteral("Edited"), Kind::DateTime),
    };
    e.checks = {{QStringLiteral("Name"), Reference::Check::NotBlank}};
    e.error = QCoreApplication::translate("FormEditors", "Перед тим, як зберегти необхідно заповнити поле \"Назва\" !");
    e.focusField = QStringLiteral("Name");
    return e;
}

} // namespace FormEditors
