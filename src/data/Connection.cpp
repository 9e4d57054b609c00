/*
 * Opens and closes the pair of named Qt connections that the program works through. The
 * connections live in Qt's registry; this object keeps their names and the Server that opens them,
 * and looks the handles up again at each use. logIn() builds the settings from the workstation and
 * perhaps the user's answers, and repeats open() until it works, the user gives up or nobody can
 * be asked.
 */
#include "Connection.h"

#include "DbError.h"
#include "base/Messages.h"
#include "base/WorkstationSettings.h"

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
    m_storedVersion = settings.version();
    // A windowless command asks nothing and changes no setting.
    const bool interactive = !settings.readOnly();

    const auto askLogin = [&] {
        // The refused password is not offered again, while the first question, further down, is
        // filled in with the stored one.
        LoginRequest request{m_login, m_serverName, QString(), true};
        if (!Messages::current().askLogin(request))
            return false;
        m_login = request.user;
        m_serverName = request.server;
        password = request.password;
        return true;
    };
    // Asked when the workstation says so, and when the password stored for a
    // server cannot be read back (no credential store answers).
    bool ask = settings.loginPrompt() == QLatin1String("1");
    if (!ask && interactive && !Server::isLocal(m_serverName) && settings.passwordLost())
        ask = true;
    if (ask) {
        LoginRequest request{m_login, m_serverName, password, true};
        if (!interactive || !Messages::current().askLogin(request))
            return false;
        m_login = request.user;
        m_serverName = request.server;
        password = request.password;
    }

    for (;;) {
        ConnectionSettings cs;
        cs.server = m_serverName;
        cs.user = m_login;
        cs.password = password;
        cs.localFile = QDir(settings.workFolder()).filePath(localFileName());
        cs.defaultPassword = settings.deployment().defaultPassword;
        cs.sslMode = settings.sslMode();
        cs.sslRootCert = settings.sslRootCert();
        bool opened = false;
        try {
            open(cs);
            // Noted before afterOpen() runs, so that an error thrown there is shown but not taken
            // for a refused log-in, which would drop the stored password.
            opened = isOpen();
            if (afterOpen)
                afterOpen();
        } catch (const std::exception &e) {
            const auto *db = dynamic_cast<const DbError *>(&e);
            Messages::current().message(Messages::Kind::Error,
                                        db ? db->message() : QString::fromLocal8Bit(e.what()));
        }
        // Without a user to ask, one attempt is all there is, and the stored settings stay as they
        // were.
        if (isOpen() || opened || !interactive)
            break;
        // Refused: the stored password is dropped and the next start asks;
        // this one asks now.
        settings.setLastUser(m_login);
        settings.setPassword(QString());
        settings.setLoginPrompt(QStringLiteral("1"));
        // One of the two connections may have opened. open() leaves an open one alone, so it would
        // stay with the old server and login on the next attempt.
        close();
        if (!askLogin())
            return false;
    }

    if (interactive)
        settings.setLastUser(m_login);
    return isOpen();
}

// Connections that are already open are kept even if the settings differ; call close() first to
// move to another server.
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
            // The temporary handle ends with this statement, so nothing holds the connection when
            // its name is removed. The argument false keeps the lookup from opening a closed
            // connection just to close it.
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
    // Looking up must not open anything, as isOpen() relies on it. An unknown name gives an
    // invalid handle, which counts as closed.
    return QSqlDatabase::database(m_engineName, false);
}

QSqlDatabase Connection::oleDb() const
{
    return QSqlDatabase::database(m_oleDbName, false);
}
