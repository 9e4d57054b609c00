#pragma once
// hox2 --backup FILE: a backup of the workstation's database without windows,
// for a timer or cron. The login is the workstation's own (its settings and
// credential store; for a server without a stored password, the user's
// ".pgpass"). The embedded database is copied into FILE; a server's database
// is copied into FILE as an embedded file the program opens, and beside it
// into FILE + ".dump" by pg_dump in its custom format, for pg_restore.
// The status is 0 when every copy was made and checked.

#include <QStringList>

struct ConnectionSettings;

namespace BackupCommand {

// The arguments with the program's name first. Needs a QCoreApplication.
int run(const QStringList &arguments);

// The pg_dump file made beside a server's backup FILE.
QString dumpFileOf(const QString &file);

// The server's database of `cs` into `target` by pg_dump in its custom
// format, under a temporary name until it is complete. Empty when done,
// else what went wrong, in words.
QString dump(const ConnectionSettings &cs, const QString &target);

// Puts a pg_dump file back into the server's database of `cs` with
// pg_restore, in one transaction, as that login. Empty when done, else
// what went wrong, in words.
QString restoreDump(const ConnectionSettings &cs, const QString &dump);

} // namespace BackupCommand
