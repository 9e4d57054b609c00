#pragma once
// The database server behind one installation: an embedded SQLite file for a
// single workstation ("(local)"), or a shared PostgreSQL server. Everything
// that differs between the two lives behind this interface.

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class QSqlQuery;
class QSqlError;
class DbError;

// The collation that lists of names are sorted by, on both backends: the
// Ukrainian alphabet, letter case and the apostrophe counting only after
// the letters. SQL names it as "COLLATE ukrainian".
inline constexpr char kTextCollation[] = "ukrainian";

struct ConnectionSettings {
    QString server = QStringLiteral("(local)"); // "(local)" or host[:port]
    QString user;
    QString password;
    QString database = QStringLiteral("dax");   // the server's database
    QString localFile;                          // the embedded database file
    QString defaultPassword;                    // of "sa" in a new embedded database
    // TLS to a server: "disable", "require", "verify-full" (with the CA file
    // that signed the server's certificate); empty: "require" for a server
    // that is not on this computer, the client library's own choice for one
    // on loopback.
    QString sslMode;
    QString sslRootCert;
    // Only to be read (the source of a copy): an embedded file that is
    // missing, empty or no database of the program is refused, and nothing
    // is written to it, not even on opening.
    bool readOnly = false;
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
    // True for a server on this computer (localhost, 127.x, ::1, a socket folder).
    static bool isLoopback(const QString &host);
    // The TLS mode a connection to `host` uses with these settings.
    static QString sslModeFor(const ConnectionSettings &settings, const QString &host);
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

    // The collation kTextCollation is there to sort by (the embedded
    // database always has it; the shared one once an owner made it).
    virtual bool hasTextCollation(const QSqlDatabase &db) const;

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
    // Removes the login with its role memberships and its access to the
    // database, in the transaction open on `db` if any. A login that still
    // owns objects or holds rights elsewhere on the server is refused whole.
    virtual void dropLogin(const QSqlDatabase &db, const QString &login) const = 0;

    // The server's name and version, as the start-up log shows them.
    virtual QString versionText(const QSqlDatabase &db) const = 0;

    // ---- transactions --------------------------------------------------------
    // The statements of one business operation on one connection; code uses
    // them through Transaction below, which also nests savepoints. On the
    // embedded database a transaction takes the write lock at its start, so
    // that two workstations wait for each other instead of failing halfway.
    virtual void beginTransaction(const QSqlDatabase &db) const;
    void commitTransaction(const QSqlDatabase &db) const;
    void rollbackTransaction(const QSqlDatabase &db) const;
    void savepoint(const QSqlDatabase &db, const QString &name) const;
    void releaseSavepoint(const QSqlDatabase &db, const QString &name) const;
    void rollbackToSavepoint(const QSqlDatabase &db, const QString &name) const;
    // Serialises the numbers that saves assign themselves (invoice, entry
    // and tax-invoice numbers, new keys): called in the save's transaction
    // before the largest number in use is read, it makes every other
    // workstation's save of the same `counter` wait until this transaction
    // ends, so that the two never take the same number. On the embedded
    // database the transaction's write lock already does that for every
    // counter. Throws DbError outside a transaction.
    virtual void lockCounter(const QSqlDatabase &db, const QString &counter) const;

protected:
    friend class Transaction; // commits with the statements that go with the COMMIT
    Server(Kind kind, ConnectionSettings settings);
    // Runs a statement that steers a transaction; throws DbError on failure
    // without touching the levels that execQuery keeps.
    static void execControl(const QSqlDatabase &db, const QString &sql);
    // The same, except that on the shared server the statement waits to go
    // with the next statement sent on the connection, in its round trip.
    static void deferControl(const QSqlDatabase &db, const QString &sql);
    friend void sendWaitingControl(const QSqlDatabase &db);
    virtual QSqlDatabase openAs(const QString &connectionName, const QString &user,
                                const QString &password) const = 0;

    Kind m_kind;
    ConnectionSettings m_settings;
};

// Runs one statement with positional parameters; throws DbError on failure.
// A statement that fails while a Transaction is open on its connection ends
// the innermost open level there first (back to its savepoint, or the whole
// transaction rolled back), so that both backends go on alike: the server
// of the shared database would refuse every further statement of a
// transaction after an error, the embedded one would carry on.
// On the shared server its parameters are written into the statement as the
// driver quotes them, and the transaction's waiting BEGIN or SAVEPOINT goes
// in the same round trip.
QSqlQuery execQuery(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// Reads that a command is about to make one by one, none needing the
// answer of another, sent ahead in one round trip on the shared server (on
// the embedded database nothing is sent). Each answer waits for the same
// statement with the same parameters through readRecords, which takes it
// once; a statement that writes on the connection, or the end of the
// transaction, drops the answers not taken. A read that fails throws as
// execQuery does.
void sendReadsAhead(const QSqlDatabase &db, const QList<std::pair<QString, QVariantList>> &reads);
// The rows of a read: its answer sent ahead, or else read now.
QList<class QSqlRecord> readRecords(const QSqlDatabase &db, const QString &sql, const QVariantList &params = {});

// Sends what waits to steer the transaction on the connection (see
// Server::deferControl): code that runs its own QSqlQuery calls it first,
// so that its statement runs inside the transaction it belongs to.
void sendWaitingControl(const QSqlDatabase &db);

// A connection to the shared server that the server dropped (restarted,
// stopped, the network gone) is noticed by the statement that fails on it:
// the operation's transaction is gone with the server's session, so its
// levels end, the connection is opened again if the server answers, and
// the statement throws DbError (Kind::ConnectionLost) saying so in words.
// The next statement runs on the new session, and one on a connection that
// could not be opened again tries again first.
// How many times the connection was opened again; statements prepared
// before belong to the session that went away.
quint64 connectionGeneration(const QSqlDatabase &db);
// Opens a dropped connection of the shared server again; true when it is open.
bool reopenConnection(const QSqlDatabase &db);
// Runs `drop` with a connection's name just before that connection is
// opened again, while `context` exists: for the statements kept prepared
// on it, which must go before the new session runs anything.
void onReopen(class QObject *context, std::function<void(const QString &connectionName)> drop);
// The error for a statement that failed on `db`: the connection lost (and
// opened again, see above) or the server's own error. Ends the innermost
// open level of the connection. For code that runs its own QSqlQuery.
DbError statementFailed(const QSqlDatabase &db, const QSqlError &error);

// Ends the innermost open level of the connection as a failed statement
// does: for a statement that ran but whose outcome refuses the operation
// (a row changed meanwhile by another workstation).
void abandonLevel(const QSqlDatabase &db);

// One level of a business operation on one connection: a transaction, or a
// savepoint inside the transaction already open there. Whatever is not
// committed when the object goes is rolled back, so that either all of the
// operation is stored or none of it.
class Transaction {
public:
    Transaction(const Server &server, const QSqlDatabase &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

    // Stores the level (releases the savepoint). Throws DbError when the
    // level has already been rolled back by a failed statement.
    void commit();
    void rollback();
    // Neither committed nor rolled back yet.
    bool isOpen() const;
    bool isSavepoint() const { return !m_savepoint.isEmpty(); }

    // A transaction is open on the connection.
    static bool isOpen(const QSqlDatabase &db);
    // Sends a statement without parameters together with the COMMIT of the
    // transaction open on the connection, unless the level it is given in
    // is rolled back. False when no transaction is open there.
    static bool sendAtCommit(const QSqlDatabase &db, const QString &statement);
    // On the shared server: sends a statement (with its parameters) in the
    // round trip of the COMMIT, in a savepoint of its own, so that its
    // failure does not take the transaction with it: the rest is stored and
    // `failed` is called with its error after the COMMIT. False, and nothing
    // sent, on the embedded database or when no transaction is open.
    static bool sendAtCommit(const QSqlDatabase &db, const QString &sql, const QVariantList &params,
                             std::function<void(const DbError &)> failed);

private:
    const Server &m_server;
    QSqlDatabase m_db;
    QString m_savepoint; // empty for the transaction itself
    quint64 m_id = 0;
};
