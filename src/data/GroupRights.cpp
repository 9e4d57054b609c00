#include "GroupRights.h"

#include "DbError.h"
#include "ScriptFiles.h"
#include "Server.h"
#include "SqlHelpers.h"

#include <QSqlDriver>
#include <QSqlQuery>

namespace {

// The version of the script that the database holds; the script's last
// statements mark it.
constexpr char kPostgresMark[] = "hox2 group rights 3";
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

// The condition that the role `r` is one of this database's: a shared role,
// a group's role, the login of a user. (Other databases' roles, which other
// programs make and drop meanwhile, are no part of it.)
QString ours(const char *r)
{
    return QStringLiteral("(%1.rolname IN ('db_owner', 'db_datareader', 'db_datawriter') "
                          "OR left(%1.rolname, length(current_database()) + 7) = current_database() || '_group_' "
                          "OR lower(%1.rolname) IN (SELECT lower(Login) FROM Access))")
        .arg(QLatin1String(r));
}

// Every privilege and membership that the rights are made of, as one text.
QString fingerprint(const QSqlDatabase &db)
{
    const QString sql = QStringLiteral(
        "SELECT md5(coalesce(string_agg(x, E'\\n' ORDER BY x), '')) FROM ("
        " SELECT c.relname || ':' || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) FROM unnest(c.relacl) a), '')"
        "   || ':' || coalesce((SELECT string_agg(t.attname || '=' || (SELECT string_agg(a::text, ',' ORDER BY a::text) "
        "                        FROM unnest(t.attacl) a), ';' ORDER BY t.attname) "
        "        FROM pg_attribute t WHERE t.attrelid = c.oid AND t.attacl IS NOT NULL), '') AS x "
        " FROM pg_class c WHERE c.relnamespace = current_schema()::regnamespace "
        " UNION ALL SELECT 'schema ' || coalesce(nspacl::text, '') FROM pg_namespace WHERE oid = current_schema()::regnamespace "
        " UNION ALL SELECT 'role ' || rolname FROM pg_roles r WHERE ")
        + ours("r")
        + QStringLiteral(" UNION ALL SELECT 'member ' || r.rolname || '>' || m.rolname FROM pg_auth_members am "
                         "   JOIN pg_roles r ON r.oid = am.roleid JOIN pg_roles m ON m.oid = am.member WHERE ")
        + ours("r") + QStringLiteral(" AND ") + ours("m")
        + QStringLiteral(" UNION ALL SELECT 'default ' || d.defaclobjtype::text || coalesce((SELECT string_agg(a::text, ',' ORDER BY a::text) "
                         "   FROM unnest(d.defaclacl) a), '') FROM pg_default_acl d) s");
    QSqlQuery q = execQuery(db, sql);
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
    if (installed(server, db)) {
        // columns or tables added since the rights were last granted: an
        // administrator's start grants them (a clerk's cannot)
        if (postgres && execQuery(db, QStringLiteral(
                            "SELECT 1 WHERE obj_description('hox2_shape()'::regprocedure, 'pg_proc') "
                            "IS DISTINCT FROM hox2_shape() AND has_function_privilege('hox2_rights()', 'EXECUTE')"))
                            .next())
            execQuery(db, QStringLiteral("SELECT hox2_rights()"));
        return;
    }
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

namespace {

// Whether the database of the connection deletes through its server
// function. Once found it stays (the function is never dropped), so it is
// asked of the server once per connection; a database without it yet is
// asked again, since its owner's next start puts it in.
bool deletesThroughServer(const QSqlDatabase &db)
{
    QObject *driver = db.driver();
    const QString where = db.hostName() + u':' + QString::number(db.port()) + u'/' + db.databaseName();
    static const char *const kFound = "hox2DeleteFunctionIn";
    if (driver && driver->property(kFound).toString() == where)
        return true;
    if (!execQuery(db, QStringLiteral("SELECT 1 WHERE to_regprocedure('hox2_delete(text,text,text,text,timestamp)') "
                                      "IS NOT NULL")).next())
        return false;
    if (driver)
        driver->setProperty(kFound, where);
    return true;
}

} // namespace

qint64 deleteRows(const Server &server, const QSqlDatabase &db, const Deletion &d, const QString &where,
                  const QVariantList &params)
{
    if (server.kind() == Server::Kind::Postgres && deletesThroughServer(db)) {
        const bool emptyStamp = d.stamp.isNull()
            || (d.stamp.typeId() == QMetaType::QString && d.stamp.toString().isEmpty());
        QSqlQuery q = execQuery(db, QStringLiteral("SELECT hox2_delete(?, ?, CAST(? AS text), ?, CAST(? AS timestamp))"),
                                {d.table, d.keyColumn, d.key,
                                 d.stampColumn.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(d.stampColumn),
                                 emptyStamp ? QVariant(QMetaType(QMetaType::QDateTime)) : d.stamp});
        return q.next() ? q.value(0).toLongLong() : 0;
    }
    const QString condition = where.isEmpty() ? d.keyColumn + QLatin1String(" = ?") : where;
    QSqlQuery q = execQuery(db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(d.table, condition),
                            where.isEmpty() ? QVariantList{d.key} : params);
    const qint64 n = q.numRowsAffected();
    q.finish();
    return n;
}

} // namespace GroupRights
