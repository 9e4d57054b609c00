#include "Deployment.h"
#include "FSetup.h"
#include "Prompter.h"
#include "WorkstationSettings.h"

#include <QApplication>
#include <QDir>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Hox2"));
    QApplication::setApplicationDisplayName(QStringLiteral("Облік фінансового забезпечення"));
    QApplication::setApplicationVersion(WorkstationSettings::ProgramVersion);

    // The working folder is the folder the program was started in.
    Prompter::install(nullptr); // the desktop's own boxes and dialogs

    const QString workFolder = QDir::currentPath();
    WorkstationSettings settings(Deployment::load(workFolder), workFolder);

    TSetup setup(settings);
    setup.show();
    return app.exec();
}
