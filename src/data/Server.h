#pragma once
// The database server behind one installation: an embedded SQLite file for a
// single workstation ("(local)"), or a shared PostgreSQL server. Everything
// that differs between the two lives behind this interface.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

class QSqlQuery;

struct ConnectionSettings {
    QString server = QStringLiteral("(local)"); // "(local)" or host[:port]
    QString user;
    QString password;
    QString database = QStringLiteral("dax");   // the server's database
    QString localFile;                          // the embedded database file
    QString defaultPassword;                    // of "sa" in a new embedded database
};

struct ColumnInfo {
    QString dataType;   // lower-case type name: "varchar", "int", "datetime", ...
    int maxLength = -1; // characters of a text column, -1 otherwise
};

class Server {
public:
    enum class Kind { Sqlite, Postgres };
    enum class Role { Owner, Reader, Writer };

    static QString roleName(Role role);
    static bool isLocal(const QString &serverName);
    // The backend for the settings' server name.
    static std::unique_ptr<Server> create(const ConnectionSettings &settings);

    virtual ~Server();
    Kind kind() const { return m_kind; }
    const ConnectionSettings &settings() const { return m_settings; }

    // Opens a new connection under `connectionName` with the settings' login
    // and password; throws DbError with the server's message when refused.
    QSqlDatabase open(const QString &connectionName) const;
    // True when a new connection with this login and password opens.
    bool checkLogin(const QString &user, const QString &password, QString *error = nullptr) const;

    // The statement as this server reads it (LIKE ignores letter case).
    virtual QString translate(const QString &sql) const { return sql; }

    // ---- structure -----------------------------------------------------------
    virtual bool tableExists(const QSqlDatabase &db, const QString &table) const = 0;
    virtual std::optional<ColumnInfo> column(const QSqlDatabase &db, const QString &table,
                                             const QString &column) const = 0;
    // Adds a column: `definition` is "Name type [NOT NULL] [DEFAULT ...]".
    void addColumn(const QSqlDatabase &db, const QString &table, const QString &definition) const;
    // Changes a column's type (and nullability), keeping the rows.
    virtual void alterColumn(const QSqlDatabase &db, const QString &table, const QString &column,
                             const QString &type) const = 0;
    void dropTable(const QSqlDatabase &db, const QString &table) const;
    // Runs a script of several statements as one batch, without a transaction.
    virtual void execBatch(const QSqlDatabase &db, const QString &script) const = 0;
    // The key the server gave the row just inserted by `query`.
    virtual QVariant insertedKey(const QSqlDatabase &db, QSqlQuery &query, const QString &table,
                                 const QString &keyColumn) const = 0;

    // ---- logins and roles ----------------------------------------------------
    virtual QStringList databaseUsers(const QSqlDatabase &db) const = 0;
    virtual void createLogin(const QSqlDatabase &db, const QString &login, const QString &password) const = 0;
    virtual void grantDatabaseAccess(const QSqlDatabase &db, const QString &login) const = 0;
    virtual void addRoleMember(const QSqlDatabase &db, Role role, const QString &login) const = 0;
    virtual void dropRoleMember(const QSqlDatabase &db, Role role, const QString &login) const = 0;
    virtual QStringList roleMembers(const QSqlDatabase &db, Role role) const = 0;
    // Changes the password; an `oldPassword` that is given must be the current one.
    virtual void changePassword(const QSqlDatabase &db, const QString &login, const QString &oldPassword,
                                const QString &newPassword) const = 0;

    // The server's name and version, as the start-up log shows them.
    virtual QString versionText(const QSqlDatabase &db) const = 0;

protected:
    Server(Kind kind, ConnectionSettings settings);
    virtual QSqlDatabase openAs(const QString &connectionName, const QString &user,
                                const QString &password) const = 0;

    Kind m_kind;
    ConnectionSettings m_settings;
};

// Runs one statement with positional parameters; throws DbError on failure.
QSqlQuery execQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});
