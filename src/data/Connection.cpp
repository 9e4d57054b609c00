/*
 * Logs in and holds two named Qt connections to the same database. logIn() gathers the settings,
 * perhaps asks the user, and passes them to open(), which creates the Server and opens whichever
 * connection is not yet open. The object keeps only the names: handles are fetched from Qt's
 * registry on demand, and close() takes the names out again.
 */
#include "Connection.h"

#include "DbError.h"
#include "app/Messages.h"
#include "app/WorkstationSettings.h"

#include <QCoreApplication>
#include <QDir>

const QString Connection::EngineName = QStringLiteral("Dax6");
const QString Connection::OleDbName = QStringLiteral("OleDb");

Connection::Connection(const QString &namePrefix)
{
    if (!namePrefix.isEmpty()) {
        m_engineName = namePrefix + EngineName;
        m_oleDbName = namePrefix + OleDbName;
    }
}

Connection::~Connection()
{
    close();
}

bool Connection::logIn(WorkstationSettings &settings, const StepReport &report,
                       const std::function<void()> &afterOpen)
{
    if (report)
        report(QCoreApplication::translate("Connection", "Связь MS SQL 2000 базой DAX"));

    m_login = settings.lastUser();
    m_serverName = settings.server();
    QString password = settings.password();
    const QString ask = settings.loginPrompt();
    m_storedVersion = settings.version();

    if (ask == QLatin1String("1")) {
        LoginRequest request{m_login, m_serverName, password, true};
        // Cancelling returns before anything is stored, so the workstation's settings stay as they
        // were.
        if (!Messages::current().askLogin(request))
            return false;
        m_login = request.user;
        m_serverName = request.server;
        password = request.password;
    }

    ConnectionSettings cs;
    cs.server = m_serverName;
    cs.user = m_login;
    cs.password = password;
    cs.localFile = QDir(settings.workFolder()).filePath(localFileName());
    cs.defaultPassword = settings.deployment().defaultPassword;
    try {
        open(cs);
        if (afterOpen)
            afterOpen();
    } catch (const std::exception &e) {
        // The error is shown and not passed on; the result depends on isOpen() alone. If
        // `afterOpen` throws while both connections stand, the log-in still counts as successful.
        const auto *db = dynamic_cast<const DbError *>(&e);
        Messages::current().message(Messages::Kind::Error,
                                    db ? db->message() : QString::fromLocal8Bit(e.what()));
    }

    settings.setLastUser(m_login);
    if (!isOpen()) {
        settings.setPassword(QString());
        settings.setLoginPrompt(QStringLiteral("1"));
        return false;
    }
    return true;
}

void Connection::open(const ConnectionSettings &settings)
{
    m_server = Server::create(settings);
    m_login = settings.user;
    m_serverName = settings.server;
    if (!engine().isOpen())
        m_server->open(m_engineName);
    if (!oleDb().isOpen())
        m_server->open(m_oleDbName);
}

void Connection::close()
{
    for (const QString &name : {m_oleDbName, m_engineName}) {
        if (QSqlDatabase::contains(name)) {
            // The handle is a temporary that ends with this statement, so removeDatabase() finds
            // the connection unused.
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
    }
}

bool Connection::isOpen() const
{
    return engine().isOpen() && oleDb().isOpen();
}

QSqlDatabase Connection::engine() const
{
    // `false` stops Qt from opening the connection on lookup; otherwise isOpen() would itself try
    // to connect.
    return QSqlDatabase::database(m_engineName, false);
}

QSqlDatabase Connection::oleDb() const
{
    return QSqlDatabase::database(m_oleDbName, false);
}
