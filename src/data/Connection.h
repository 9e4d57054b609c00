#pragma once
// Log-in and the program's two connections to its database (the engine
// connection and the OLE DB one of the old program; here two connections
// with the same login), held for the whole run.

#include "Server.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>

class WorkstationSettings;

class Connection {
public:
    static const QString EngineName;
    static const QString OleDbName;
    static QString localFileName() { return QStringLiteral("dax.db"); }

    using StepReport = std::function<void(const QString &)>;

    // `namePrefix` keeps a second pair of connections of the same run (the
    // server set-up, a copy between databases) apart from the session's.
    explicit Connection(const QString &namePrefix = QString());
    ~Connection();

    // Reads the workstation's settings, asks for the log-in when the
    // workstation says so, opens both connections and then runs `afterOpen`
    // (the structure check). Errors are shown in the error box. Afterwards
    // the login name is stored, and unless both connections are open the
    // stored password is dropped and the next start asks. False when the
    // log-in was cancelled or a connection is not open.
    bool logIn(WorkstationSettings &settings, const StepReport &report = {},
               const std::function<void()> &afterOpen = {});
    // Opens both connections with these settings; throws DbError.
    void open(const ConnectionSettings &settings);
    void close();

    bool isOpen() const;
    QSqlDatabase engine() const;
    QSqlDatabase oleDb() const;
    const Server &server() const { return *m_server; }
    Server &server() { return *m_server; }
    const QString &loginName() const { return m_login; }
    const QString &serverName() const { return m_serverName; }
    // The version stored by the last orderly close, read at log-in.
    const QString &storedVersion() const { return m_storedVersion; }

private:
    std::unique_ptr<Server> m_server;
    QString m_engineName = EngineName;
    QString m_oleDbName = OleDbName;
    QString m_login;
    QString m_serverName;
    QString m_storedVersion;
};
