#pragma once
// The program's commands for the terminal, run instead of the windows:
//
//   hox2 --init-server HOST[:PORT]
//       sets up a PostgreSQL server for the office (ServerSetup); asks the
//       server administrator's login and password and the owner login's
//       name and password on the terminal, never on the command line.
//   hox2 --drop-database HOST[:PORT] NAME
//       drops the office's database NAME and its groups' roles, and the
//       groups' roles of databases already gone (ServerSetup); asks the
//       server administrator's login and password, and the name once more.
//   hox2 --copy-database FROM TO [--force]
//       copies the office's database (DatabaseCopy); FROM and TO are each an
//       embedded database file (a path, or "(local)" for dax.db of the
//       working folder) or a server HOST[:PORT]; logins and passwords are
//       asked on the terminal.
//
// Passwords are read without echo from a terminal, or as lines of the
// standard input when it is not one (scripts).

#include <QStringList>

#include <optional>

namespace ServerCommands {

// True when the arguments name one of the commands.
bool isCommand(int argc, char **argv);

// Runs the command of the arguments (the program's name first) in the
// working folder; its exit status. Needs a QCoreApplication.
int run(const QStringList &arguments, const QString &workFolder);

} // namespace ServerCommands
