#include "FSetup.h"
#include "Prompter.h"
#include "Session.h"
#include "Startup.h"
#include "Translations.h"
#include "WorkstationSettings.h"
#include "main/FMain.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hox2"));
    Translations::install(WorkstationSettings::language());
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
