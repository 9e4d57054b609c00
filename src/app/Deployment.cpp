/*
 * Reads the default password, support address and web address from the "Deployment" group of an
 * INI file in the work folder; a missing key leaves its field empty.
 */
#include "Deployment.h"

#include "data/OutputFile.h"

#include <QDir>
#include <QSettings>

Deployment Deployment::load(const QString &workFolder)
{
    OutputFile::protectInstallation(workFolder);
    QSettings ini(QDir(workFolder).filePath(fileName()), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Deployment"));
    Deployment d;
    d.defaultPassword = ini.value(QStringLiteral("DefaultPassword")).toString();
    d.supportEmail = ini.value(QStringLiteral("SupportEmail")).toString();
    d.webAddress = ini.value(QStringLiteral("WebAddress")).toString();
    return d;
}
