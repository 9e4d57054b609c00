#include "FSetup.h"
#include "Prompter.h"
#include "ServerCommands.h"
#include "Session.h"
#include "Startup.h"
#include "Translations.h"
#include "WidgetLocale.h"
#include "WorkstationSettings.h"
#include "main/FMain.h"
#include "reports/DocumentPrint.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>

int main(int argc, char *argv[])
{
    if (ServerCommands::isCommand(argc, argv)) { // the terminal's commands, without windows
        QCoreApplication app(argc, argv);
        return ServerCommands::run(QCoreApplication::arguments(), QDir::currentPath());
    }
    // hox2 --print TEMPLATE --document KEY --pdf FILE: no windows at all.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (DocumentPrint::wanted(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        return DocumentPrint::run(arguments);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hox2"));
    Translations::install(WorkstationSettings::language());
    WidgetLocale::install();
    QApplication::setApplicationDisplayName(QCoreApplication::translate("main", "Облік фінансового забезпечення"));
    QApplication::setApplicationVersion(WorkstationSettings::ProgramVersion);
    Prompter::install(nullptr); // the desktop's own boxes and dialogs

    Startup startup([](Session &session, TSetup *setup) {
        auto *main = new TMain(session);
        main->setSetupDialog(setup);
        return main;
    });
    if (!startup.run())
        return 0;
    return app.exec();
}
