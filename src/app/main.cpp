/*
 * Decides from the command line how the program runs, before any application object exists,
 * because the mode chooses its class: QCoreApplication for terminal commands, QGuiApplication for
 * printing, QApplication for windows. Each command mode returns its own exit code from inside the
 * switch; only the windows mode goes on below it, to the start-up and the event loop.
 */
#include "BackupCommand.h"
#include "CommandLine.h"
#include "Ending.h"
#include "FSetup.h"
#include "base/Folders.h"
#include "Prompter.h"
#include "ServerCommands.h"
#include "Session.h"
#include "Startup.h"
#include "Translations.h"
#include "WidgetLocale.h"
#include "CellToolTips.h"
#include "base/WorkstationSettings.h"
#include "main/FMain.h"
#include "reports/DocumentPrint.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

bool locateFolders()
{
    QString error;
    if (Folders::locate(&error))
        return true;
    std::fprintf(stderr, "%s\n", error.toLocal8Bit().constData());
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    // Copied by hand, as QCoreApplication::arguments() needs an application object.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Decision decision = CommandLine::decide(arguments);
    switch (decision.mode) {
    case CommandLine::Mode::Help:
    case CommandLine::Mode::Version:
    case CommandLine::Mode::Wrong: {
        QCoreApplication app(argc, argv);
        return CommandLine::answer(decision);
    }
    case CommandLine::Mode::ServerCommand: { // the terminal's commands, without windows
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Hox2"));
        if (!locateFolders())
            return 1;
        return ServerCommands::run(QCoreApplication::arguments(), Folders::data());
    }
    case CommandLine::Mode::Backup: {
        QCoreApplication app(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("Hox2"));
        if (!locateFolders())
            return 1;
        return BackupCommand::run(QCoreApplication::arguments());
    }
    case CommandLine::Mode::Print: { // hox2 --print TEMPLATE --document KEY --pdf FILE: no windows at all.
        // Printing needs fonts and painting but no display; a platform already named in the
        // environment is respected. It must be set before QGuiApplication is made, which reads it.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        QGuiApplication::setApplicationName(QStringLiteral("Hox2"));
        if (!locateFolders())
            return 1;
        return DocumentPrint::run(arguments);
    }
    case CommandLine::Mode::Windows:
        break;
    }
    QApplication app(argc, argv);
    // Unlike the command modes, which write to stderr, this reports in a message box, so
    // QApplication has to exist first.
    if (QString error; !Folders::locate(&error)) {
        QMessageBox::critical(nullptr, QStringLiteral("Hox2"), error);
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Hox2"));
    // Translations and the window filters come before Startup, so that the splash and the log-in
    // already have them.
    Translations::install(WorkstationSettings::language());
    WidgetLocale::install();
    CellToolTips::install();
    QApplication::setApplicationVersion(WorkstationSettings::ProgramVersion);
    Prompter::install(nullptr); // the desktop's own boxes and dialogs

    // The window is returned unowned; Startup takes it over.
    Startup startup([](Session &session, TSetup *setup) {
        auto *main = new TMain(session);
        main->setSetupDialog(setup);
        return main;
    });
    Ending::install();
    // An ended start, such as a cancelled log-in, still exits with 0.
    if (!startup.run())
        return 0;
    // `startup` was made after `app`, so it is destroyed first and its windows close while the
    // application object still exists.
    return app.exec();
}
