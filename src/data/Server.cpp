#include "Server.h"

#include "DbError.h"

#include <QSqlError>
#include <QSqlQuery>

std::unique_ptr<Server> makeSqliteServer(const ConnectionSettings &settings);
std::unique_ptr<Server> makePostgresServer(const ConnectionSettings &settings);

QString Server::roleName(Role role)
{
    switch (role) {
    case Role::Owner: return QStringLiteral("db_owner");
    case Role::Reader: return QStringLiteral("db_datareader");
    case Role::Writer: return QStringLiteral("db_datawriter");
    }
    return QString();
}

bool Server::isLocal(const QString &serverName)
{
    const QString s = serverName.trimmed();
    return s.isEmpty() || s.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0;
}

std::unique_ptr<Server> Server::create(const ConnectionSettings &settings)
{
    return isLocal(settings.server) ? makeSqliteServer(settings) : makePostgresServer(settings);
}

Server::Server(Kind kind, ConnectionSettings settings) : m_kind(kind), m_settings(std::move(settings)) {}

Server::~Server() = default;

QSqlDatabase Server::open(const QString &connectionName) const
{
    return openAs(connectionName, m_settings.user, m_settings.password);
}

bool Server::checkLogin(const QString &user, const QString &password, QString *error) const
{
    static int counter = 0;
    const QString name = QStringLiteral("hox2-login-check-%1").arg(++counter);
    bool ok = false;
    try {
        QSqlDatabase db = openAs(name, user, password);
        ok = db.isOpen();
        db.close();
    } catch (const DbError &e) {
        if (error)
            *error = e.message();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

void Server::addColumn(const QSqlDatabase &db, const QString &table, const QString &definition) const
{
    execQuery(db, QStringLiteral("ALTER TABLE %1 ADD %2").arg(table, definition));
}

void Server::dropTable(const QSqlDatabase &db, const QString &table) const
{
    execQuery(db, QStringLiteral("DROP TABLE %1").arg(table));
}

QSqlQuery execQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    bool ok;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            for (const QVariant &p : params)
                q.addBindValue(p);
            ok = q.exec();
        }
    }
    if (!ok)
        throw DbError(q.lastError().text());
    return q;
}
