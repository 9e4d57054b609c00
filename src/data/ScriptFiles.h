#pragma once
// Where the database scripts of the installation are found. A script that
// reads differently on the two servers lives in the server's own folder
// (Sql/sqlite/, Sql/postgres/); a script that both read alike lies in Sql/
// itself. The server's folder is looked in first. File and folder names match
// without regard to letter case, as they did on the office's Windows
// workstations ("TypeScore.sql" is the same file as "TypeScore.Sql").

#include "Server.h"

#include <QString>

namespace ScriptFiles {

// The folder of the server's own scripts: "sqlite" or "postgres".
QString backendFolder(Server::Kind kind);

// The creation script of a table: Sql/<backend>/<table>.Sql, else
// Sql/<table>.Sql. When neither exists, the path of the second (running a
// missing script does nothing).
QString creationScript(const QString &workFolder, Server::Kind kind, const QString &table);

// An upgrade script, looked up in the working folder, then in Sql/, then in
// Sql/Table/, each time the server's subfolder before the place itself.
// Empty when none of the six exists.
QString upgradeScript(const QString &workFolder, Server::Kind kind, const QString &name);

// The existing file `folder`/`relative`, every part of `relative` matched
// without regard to letter case (an exact match wins); empty when none.
QString findFile(const QString &folder, const QString &relative);

} // namespace ScriptFiles
