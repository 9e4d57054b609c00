#include "FSetup.h"
#include "Prompter.h"
#include "ServerCommands.h"
#include "Session.h"
#include "Startup.h"
#include "WorkstationSettings.h"
#include "main/FMain.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    if (ServerCommands::isCommand(argc, argv)) { // the terminal's commands, without windows
        QCoreApplication app(argc, argv);
        return ServerCommands::run(QCoreApplication::arguments(), QDir::currentPath());
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hox2"));
    QApplication::setApplicationDisplayName(QStringLiteral("Облік фінансового забезпечення"));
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
