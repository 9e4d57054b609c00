/*
 * Keeps two translators for the whole process, one for Qt's own texts and one for the program's.
 * Every install first takes out what the previous call put in, then loads anew, and records the
 * program's language only when its file was really loaded.
 */
#include "Translations.h"

#include "base/Folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator> g_qt;
std::unique_ptr<QTranslator> g_program;
QString g_current;

// Beside the program first (the installed layout), then the build's own
// folder, where tests and a program run from the build find it.
bool loadProgram(QTranslator &t, const QString &language)
{
    // For "uk" the name is hox2_uk; QTranslator::load tries the .qm ending by itself.
    const QString name = QStringLiteral("hox2_") + language;
    QStringList dirs{QCoreApplication::applicationDirPath(),
                     QDir(Folders::installation()).filePath(QStringLiteral("translations"))};
    if (const QString share = Folders::installedShare(); !share.isEmpty())
        dirs << QDir(share).filePath(QStringLiteral("translations"));
#ifdef HOX2_QM_DIR
    dirs << QStringLiteral(HOX2_QM_DIR);
#endif
    // The order of the list is the priority: the first folder with a loadable file ends the
    // search.
    for (const QString &dir : dirs)
        if (t.load(name, dir))
            return true;
    return false;
}

void drop(std::unique_ptr<QTranslator> &t)
{
    // Null before the first install and whenever the program's own texts are in use.
    if (t)
        QCoreApplication::removeTranslator(t.get());
    t.reset();
}

} // namespace

namespace Translations {

QStringList languages()
{
    return {QString(), QStringLiteral("uk")};
}

QString languageName(const QString &code)
{
    if (code == QLatin1String("uk"))
        return QStringLiteral("Українська");
    return QCoreApplication::translate("Translations", "Мова оригіналу");
}

bool install(const QString &language)
{
    drop(g_program);
    drop(g_qt);
    bool ok = true;
    g_qt = std::make_unique<QTranslator>();
    // Loaded whatever `language` is, so a missing Qt file makes the result false even when the
    // program's translation loads.
    if (g_qt->load(QStringLiteral("qtbase_uk"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(g_qt.get());
    else
        ok = false;
    // Stays empty if the "uk" file is not found, so current() tells what is shown and not what was
    // asked for.
    g_current.clear();
    if (language == QLatin1String("uk")) {
        g_program = std::make_unique<QTranslator>();
        if (loadProgram(*g_program, language)) {
            QCoreApplication::installTranslator(g_program.get());
            g_current = language;
        } else {
            g_program.reset();
            ok = false;
        }
    }
    return ok;
}

QString current()
{
    return g_current;
}

} // namespace Translations
