#include "GroupRights.h"

#include "DbError.h"
#include "ScriptFiles.h"
#include "Server.h"
#include "SqlHelpers.h"

#include <QSqlQuery>

namespace {

// The version of the script that the database holds; the script's last
// statements mark it.
constexpr char kPostgresMark[] = "hox2 group rights 1";
constexpr char kPostgresScript[] = "GroupRights";
constexpr char kSqliteProbe[] = "EventEdit_KeepDelete";
constexpr char kSqliteScript[] = "AuditAppendOnly";

bool installed(const Server &server, const QSqlDatabase &db)
{
    if (server.kind() == Server::Kind::Postgres)
        return execQuery(db, QStringLiteral(
                   "SELECT 1 FROM pg_proc p WHERE p.proname = 'hox2_rights' "
                   "AND p.pronamespace = current_schema()::regnamespace AND obj_description(p.oid, 'pg_proc') = ? "
                   "AND (SELECT count(*) FROM pg_trigger WHERE tgname IN ('hox2_rolelnk_rights', 'hox2_role_rights', "
                   "'hox2_access_rights')) = 3"),
                         {QString::fromLatin1(kPostgresMark)})
            .next();
    return execQuery(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND name = ?"),
                     {QString::fromLatin1(kSqliteProbe)})
        .next();
}

// Every privilege and membership that the rights are made of, as one text.
QString fingerprint(const QSqlDatabase &db)
{
    QSqlQuery q = execQuery(db, QStringLiteral(
        "SELECT md5(coalesce(string_agg(x, E'\\n' ORDER BY x), '')) FROM ("
        " SELECT c.relname || ':' || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(c.relacl) a), '')"
        "   || ':' || coalesce((SELECT string_agg(t.attname || '=' || (SELECT string_agg(a::text, ',' ORDER BY a::text) "
        "                        FROM unnest(t.attacl) a), ';' ORDER BY t.attname) "
        "        FROM pg_attribute t WHERE t.attrelid = c.oid AND t.attacl IS NOT NULL), '') AS x "
        " FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace "
        " UNION ALL SELECT 'schema ' || coalesce(nspacl::text, '') FROM pg_namespace WHERE oid = current_schema()::regnamespace "
        " UNION ALL SELECT 'role ' || rolname FROM pg_roles "
        " UNION ALL SELECT 'member ' || r.rolname || '>' || m.rolname FROM pg_auth_members am "
        "   JOIN pg_roles r ON r.oid = am.roleid JOIN pg_roles m ON m.oid = am.member "
        " UNION ALL SELECT 'default ' || d.defaclobjtype::text || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) "
        "   FROM unnest(d.defaclacl) a), '') FROM pg_default_acl d) s"));
    return q.next() ? q.value(0).toString() : QString();
}

} // namespace

namespace GroupRights {

QString groupRole(const QSqlDatabase &db, int group)
{
    return db.databaseName() + QStringLiteral("_group_") + QString::number(group);
}

void ensure(const Server &server, const QSqlDatabase &db, const QString &workFolder)
{
    const bool postgres = server.kind() == Server::Kind::Postgres;
    if (!server.tableExists(db, postgres ? QStringLiteral("RoleLnk") : QStringLiteral("EventEdit")))
        return;
    if (postgres && !(server.tableExists(db, QStringLiteral("Role")) && server.tableExists(db, QStringLiteral("Access"))))
        return;
    if (installed(server, db))
        return;
    SqlHelpers(server, db).ExecSqlFile(ScriptFiles::creationScript(
        workFolder, server.kind(), QString::fromLatin1(postgres ? kPostgresScript : kSqliteScript)));
}

bool repair(const Server &server, const QSqlDatabase &db, const QString &workFolder)
{
    if (server.kind() != Server::Kind::Postgres)
        return false;
    const QString before = fingerprint(db);
    if (installed(server, db))
        execQuery(db, QStringLiteral("SELECT hox2_rights()"));
    else
        ensure(server, db, workFolder);
    return fingerprint(db) != before;
}

} // namespace GroupRights
