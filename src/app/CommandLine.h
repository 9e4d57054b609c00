#pragma once
// What the command line asks of the program before anything else runs:
// the windows, one of the windowless commands, the usage or the version.
// Deciding opens no window and touches no file.

#include <QString>
#include <QStringList>

namespace CommandLine {

enum class Mode {
    Windows,       // the desktop program
    Help,          // --help: the usage on the standard output, status 0
    Version,       // --version: the name and version, status 0
    ServerCommand, // --init-server, --copy-database, --drop-database
    Print,         // --print ...
    Backup,        // --backup FILE
    Wrong,         // a flag the program does not know: usage on the error output, status 2
};

struct Decision {
    Mode mode = Mode::Windows;
    QString wrong; // the argument not understood, for Mode::Wrong
};

// The arguments with the program's name first.
Decision decide(const QStringList &arguments);

// The usage text of every way in.
QString usage();
// "hox2 2.0.0.6".
QString versionLine();

// Prints what the decision asks for Help, Version and Wrong; their status.
int answer(const Decision &decision);

} // namespace CommandLine
