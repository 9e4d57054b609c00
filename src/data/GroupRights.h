#pragma once
// The rights of the program's groups as the database enforces them, for any
// client that reaches it with a user's login. On the shared server each
// group has a database role holding exactly the writes of its rules; the
// users' logins are members of their group's role; triggers keep both in
// step with every change of Role, RoleLnk and Access, in its transaction.
// The audit log EventEdit is only appended to, on both backends.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

class Server;

namespace GroupRights {

// The server's role of a group, on the database of `db`.
QString groupRole(const QSqlDatabase &db, int group);

// Puts in what keeps the rights (on the shared server) and the audit log
// (on both) when it is missing or older. Needs the owner of the tables;
// throws DbError otherwise.
void ensure(const Server &server, const QSqlDatabase &db, const QString &workFolder);

// On the shared server: checks every privilege of the program's roles,
// groups and users and puts right what differs; true when something was
// changed. Nothing on the embedded file. Throws DbError.
bool repair(const Server &server, const QSqlDatabase &db, const QString &workFolder);

// A deletion of the rows of `table` whose `keyColumn` holds `key`; with a
// `stampColumn`, only while the row's time stamp is `stamp` (a null stamp:
// the column is empty).
struct Deletion {
    QString table;
    QString keyColumn;
    QVariant key;
    QString stampColumn;
    QVariant stamp;
};

// Deletes the rows and returns how many. On the shared server with the
// groups' rights in place, the server's function deletes them, as far as the
// login's group may (no login holds the privilege itself, which would let it
// lock the table exclusively): a deletion it may not do throws DbError
// "Вам не надано прав ...". Elsewhere a plain statement with `where` and
// `params` (the key and stamp as this backend compares them; empty: the key
// alone).
qint64 deleteRows(const Server &server, const QSqlDatabase &db, const Deletion &deletion,
                  const QString &where = QString(), const QVariantList &params = {});

} // namespace GroupRights
