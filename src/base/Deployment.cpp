/*
 * Registers the installation's files with OutputFile before it reads anything, then takes three
 * texts from one INI file. The two candidate files are never merged: a value absent from the
 * working folder's file stays empty even when the installation's file has it.
 */
#include "Deployment.h"

#include "Folders.h"
#include "OutputFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

Deployment Deployment::load(const QString &workFolder)
{
    OutputFile::protectInstallation(workFolder);
    if (Folders::separate())
        OutputFile::protectInstallation(Folders::installation());
    // The working folder's own file, else the installation's.
    QString path = QDir(workFolder).filePath(fileName());
    if (!QFileInfo::exists(path) && Folders::separate())
        path = QDir(Folders::installation()).filePath(fileName());
    QSettings ini(path, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Deployment"));
    Deployment d;
    d.defaultPassword = ini.value(QStringLiteral("DefaultPassword")).toString();
    d.supportEmail = ini.value(QStringLiteral("SupportEmail")).toString();
    d.webAddress = ini.value(QStringLiteral("WebAddress")).toString();
    return d;
}
