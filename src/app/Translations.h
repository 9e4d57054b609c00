#pragma once
// The interface language: the program's own texts, or their Ukrainian
// translation; Qt's own dialogs and message box buttons speak Ukrainian in
// either case.

#include <QString>
#include <QStringList>

#include <QCoreApplication>

// A text of a table of constants, marked with QT_TRANSLATE_NOOP under
// `context`: it reads as its translation wherever a QString is wanted.
struct TranslatedText {
    const char *context;
    const char *source;
    QString text() const { return QCoreApplication::translate(context, source); }
    operator QString() const { return text(); }
    template <typename... Args>
    QString arg(Args &&...args) const
    {
        return text().arg(std::forward<Args>(args)...);
    }
    friend QString operator+(const TranslatedText &a, const QString &b) { return a.text() + b; }
    friend QString operator+(const QString &a, const TranslatedText &b) { return a + b.text(); }
    friend bool operator==(const QString &a, const TranslatedText &b) { return a == b.text(); }
};

namespace Translations {

// The language codes offered: "" the program's own texts, "uk" Ukrainian.
QStringList languages();
// The name of a language in the language choice of the settings.
QString languageName(const QString &code);

// Installs Qt's Ukrainian texts and, for "uk", the program's Ukrainian
// translation, replacing what an earlier call installed. False when a
// translation file was not found (the texts then stay as they are).
bool install(const QString &language);
// The language installed last.
QString current();

} // namespace Translations
