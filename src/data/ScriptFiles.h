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

// The text a server runs of the script at `path`: read as UTF-8 (older files
// Windows-1251), its dialect marks expanded for the server `kind`:
//   {{AUTOKEY PR_Name}}  a key the server numbers, its primary key PR_Name
//   {{DATETIME}} {{FLOAT}} {{BIT}}  the date-time, double and yes/no types
//   {{NOW}}              the local date and time, to the millisecond
//   --@sqlite / --@postgres ... --@end  lines only that server runs
//   --@include Name.Sql  the text of that script of the same folder
//                        ("../Name.Sql": of the folder above)
// A script without marks runs as it stands. Empty when the file is missing.
QString readScript(const QString &path, Server::Kind kind);

// The existing file `folder`/`relative`, every part of `relative` matched
// without regard to letter case (an exact match wins); empty when none.
QString findFile(const QString &folder, const QString &relative);

} // namespace ScriptFiles
