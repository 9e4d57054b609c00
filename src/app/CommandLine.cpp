/*
 * Sorts the arguments into one mode and prints the answers that need no window. decide() goes over
 * the list in several passes, from the flags that win wherever they stand to the ones that depend
 * on position, and the first match settles the mode. What is left is compared with a table of Qt's
 * options, so a mistyped flag ends as Mode::Wrong. answer() then turns Help, Version and Wrong
 * into text and an exit status.
 */
#include "CommandLine.h"

#include "base/WorkstationSettings.h"

#include <QCoreApplication>

#include <cstdio>

namespace CommandLine {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("CommandLine", text);
}

// Qt's own options, taken by the application object (with one dash or two);
// the ones followed by a value say so.
struct QtOption {
    // Stored without dashes, the form qtOption() reduces an argument to.
    const char *name;
    bool value;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},  {"platformpluginpath", true}, {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true}, {"qwindowicon", true}, {"qwindowtitle", true},
    {"display", true},   {"geometry", true},  {"style", true},   {"stylesheet", true},
    {"session", true},   {"name", true},      {"title", true},   {"reverse", false},
    {"widgetcount", false}, {"nograb", false}, {"dograb", false}, {"sync", false},
};

// Finds the table entry of an argument, or null. "--platform=xcb" loses one dash, then the other,
// then everything from "=", and "platform" is looked up. A lone "-" becomes empty and matches
// nothing.
const QtOption *qtOption(QString arg)
{
    if (arg.startsWith(QLatin1String("--")))
        arg.remove(0, 1);
    if (!arg.startsWith(u'-'))
        return nullptr;
    arg.remove(0, 1);
    if (const qsizetype eq = arg.indexOf(u'='); eq > 0)
        arg.truncate(eq);
    for (const QtOption &o : QtOptions)
        if (arg == QLatin1String(o.name))
            return &o;
    return nullptr;
}

} // namespace

Decision decide(const QStringList &arguments)
{
    const QStringList args = arguments.mid(1);
    // Help and version come first and count at any position, so "--print X --version" prints the
    // version and starts no printing.
    for (const QString &a : args) {
        if (a == QLatin1String("--help") || a == QLatin1String("-h") || a == QLatin1String("-?"))
            return {Mode::Help, {}};
        if (a == QLatin1String("--version") || a == QLatin1String("-v"))
            return {Mode::Version, {}};
    }
    for (const QString &a : args)
        if (a == QLatin1String("--init-server") || a == QLatin1String("--copy-database")
            || a == QLatin1String("--drop-database"))
            return {Mode::ServerCommand, {}};
    if (args.contains(QStringLiteral("--print")))
        return {Mode::Print, {}};
    if (args.value(0) == QLatin1String("--backup")) {
        // Exactly one file must follow. "--backup a b" reports "b", the first argument too many; a
        // missing file or one that begins with a dash reports "--backup" itself.
        if (args.size() != 2 || args.at(1).startsWith(u'-'))
            return {Mode::Wrong, args.value(2, QStringLiteral("--backup"))};
        return {Mode::Backup, {}};
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (!a.startsWith(u'-'))
            continue; // the desktop may hand over a file; nothing reads it
        const QtOption *o = qtOption(a);
        if (!o)
            return {Mode::Wrong, a};
        // The value is the next argument, so it is stepped over and not judged as a flag;
        // "--platform=xcb" carries its value and skips nothing.
        if (o->value && !a.contains(u'='))
            ++i;
    }
    return {Mode::Windows, {}};
}

QString usage()
{
    return tr("Використання:\n"
              "  hox2                         програма з вікнами\n"
              "  hox2 --help                  ця довідка\n"
              "  hox2 --version               версія програми\n"
              "  hox2 --backup ФАЙЛ           резервна копія бази даних без вікон\n"
              "  hox2 --print ШАБЛОН --document КЛЮЧ --pdf ФАЙЛ\n"
              "  hox2 --print ШАБЛОН --period ДД.ММ.РРРР ДД.ММ.РРРР --pdf ФАЙЛ\n"
              "  hox2 --init-server ХОСТ[:ПОРТ]\n"
              "  hox2 --copy-database ЗВІДКИ КУДИ [--force]\n"
              "  hox2 --drop-database ХОСТ[:ПОРТ] БАЗА\n");
}

QString versionLine()
{
    return QStringLiteral("hox2 ") + WorkstationSettings::ProgramVersion;
}

int answer(const Decision &decision)
{
    // Errors go to stderr with status 2, so a script can tell them from requested output; the
    // other modes print nothing here and give 0.
    switch (decision.mode) {
    case Mode::Help:
        std::fputs(usage().toLocal8Bit().constData(), stdout);
        return 0;
    case Mode::Version:
        std::printf("%s\n", versionLine().toLocal8Bit().constData());
        return 0;
    case Mode::Wrong:
        std::fprintf(stderr, "%s\n%s",
                     tr("Невідомий параметр «%1».").arg(decision.wrong).toLocal8Bit().constData(),
                     usage().toLocal8Bit().constData());
        return 2;
    default:
        return 0;
    }
}

} // namespace CommandLine
