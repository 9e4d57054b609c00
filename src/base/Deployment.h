#pragma once
// Settings of one installation, shipped beside the program in "Deployment.ini"
// of the working folder: the default server password for a workstation that
// was never set up, and the vendor's addresses.

#include <QString>

struct Deployment {
    QString defaultPassword;
    QString supportEmail;
    QString webAddress;

    static QString fileName() { return QStringLiteral("Deployment.ini"); }
    // Reads the file of the given folder; missing values stay empty.
    static Deployment load(const QString &workFolder);
};
