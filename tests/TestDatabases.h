#pragma once
// Fresh databases for one test on each backend: an embedded file in a
// temporary folder, and a new database on the throwaway PostgreSQL cluster
// that scripts/test starts (HOX2_PG_HOST, HOX2_PG_PORT, HOX2_PG_USER,
// HOX2_PG_PASSWORD). Without that cluster the PostgreSQL cases are skipped.

#include "data/DbError.h"
#include "data/Server.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QSqlError>
#include <QTemporaryDir>
#include <QThread>
#include <QTest>

#include <memory>

class TestDatabase {
public:
    static bool postgresAvailable() { return !qEnvironmentVariableIsEmpty("HOX2_PG_HOST"); }

    // One data row per backend under the column "backend".
    static void addBackendColumn()
    {
        QTest::addColumn<QString>("backend");
    }
    static void addBackendRows(const char *prefix = "")
    {
        for (const char *b : {"sqlite", "postgres"})
            QTest::newRow(qPrintable(QString::fromLatin1(prefix) + QString::fromLatin1(b)))
                << QString::fromLatin1(b);
    }
    static void backendRows()
    {
        addBackendColumn();
        addBackendRows();
    }

    // Creates the database; the settings' login owns it. Skips the calling
    // test when the backend is PostgreSQL and no cluster is there.
    // `pgName` names the PostgreSQL database when the test needs a fixed one.
    explicit TestDatabase(const QString &backend, const QString &pgName = QString()) : m_backend(backend)
    {
        static int counter = 0;
        ++counter;
        if (backend == QLatin1String("sqlite")) {
            m_settings.server = QStringLiteral("(local)");
            m_settings.localFile = m_dir.filePath(QStringLiteral("dax.sqlite"));
            m_settings.user = QStringLiteral("sa");
            m_settings.password = QStringLiteral("sa-test-password");
            m_settings.defaultPassword = m_settings.password;
        } else {
            m_settings.server = qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT");
            m_settings.user = qEnvironmentVariable("HOX2_PG_USER");
            m_settings.password = qEnvironmentVariable("HOX2_PG_PASSWORD");
            m_settings.database = pgName.isEmpty()
                ? QStringLiteral("hox2_test_%1_%2").arg(QCoreApplication::applicationPid()).arg(counter)
                : pgName;
            if (postgresAvailable())
                admin([this](QSqlDatabase &db) {
                    execQuery(db, QStringLiteral("CREATE DATABASE %1").arg(m_settings.database));
                    execQuery(db, QStringLiteral("REVOKE CONNECT ON DATABASE %1 FROM PUBLIC").arg(m_settings.database));
                });
        }
        m_server = Server::create(m_settings);
        // A new database of the shared server gets the collation of names,
        // as the program's first start by its owner makes it.
        if (backend != QLatin1String("sqlite") && postgresAvailable()) {
            QFile script(QStringLiteral(HOX2_SOURCE_DIR "/Sql/postgres/Collation.Sql"));
            if (!script.open(QIODevice::ReadOnly))
                qFatal("no Sql/postgres/Collation.Sql");
            const QString name = QStringLiteral("test-collation-%1").arg(m_settings.database);
            {
                QSqlDatabase db = m_server->open(name);
                m_server->execBatch(db, QString::fromUtf8(script.readAll()));
                db.close();
            }
            QSqlDatabase::removeDatabase(name);
        }
    }

    ~TestDatabase()
    {
        for (const QString &name : m_connections) {
            QSqlDatabase::database(name, false).close();
            QSqlDatabase::removeDatabase(name);
        }
        // the roles of the database's groups go before it, so that no other
        // suite's set-up ever finds them left behind
        if (m_backend == QLatin1String("postgres") && postgresAvailable()) {
            const QString name = QStringLiteral("test-groups-%1").arg(m_settings.database);
            try {
                QSqlDatabase db = m_server->open(name);
                execQuery(db, QStringLiteral(
                    "DO $$ DECLARE r record; BEGIN "
                    "FOR r IN SELECT rolname FROM pg_roles WHERE left(rolname, length(current_database()) + 7) "
                    "  = current_database() || '_group_' LOOP "
                    "  EXECUTE format('DROP OWNED BY %I', r.rolname); EXECUTE format('DROP ROLE %I', r.rolname); "
                    "END LOOP; END $$"));
                db.close();
            } catch (const DbError &) {
            }
            QSqlDatabase::removeDatabase(name);
        }
        if (m_backend == QLatin1String("postgres") && postgresAvailable())
            admin([this](QSqlDatabase &db) {
                execQuery(db, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_settings.database));
            });
    }

    bool skipped() const { return m_backend == QLatin1String("postgres") && !postgresAvailable(); }
    const QString &backend() const { return m_backend; }
    const ConnectionSettings &settings() const { return m_settings; }
    Server &server() const { return *m_server; }

    // A connection with the owner's login; closed with the database.
    QSqlDatabase open()
    {
        const QString name = QStringLiteral("test-%1-%2").arg(m_settings.database).arg(m_connections.size() + 1);
        m_connections << name;
        return m_server->open(name);
    }

private:
    template <typename F>
    static void admin(F &&f)
    {
        const QString name = QStringLiteral("test-pg-admin");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(qEnvironmentVariable("HOX2_PG_HOST"));
            db.setPort(qEnvironmentVariableIntValue("HOX2_PG_PORT"));
            db.setDatabaseName(QStringLiteral("postgres"));
            db.setUserName(qEnvironmentVariable("HOX2_PG_USER"));
            db.setPassword(qEnvironmentVariable("HOX2_PG_PASSWORD"));
            // a cluster just started or restarted may still refuse a moment
            for (int attempt = 0; !db.open() && attempt < 50; ++attempt)
                QThread::msleep(100);
            if (!db.isOpen())
                qFatal("cannot reach the test PostgreSQL cluster at port %d: %s",
                       qEnvironmentVariableIntValue("HOX2_PG_PORT"), qPrintable(db.lastError().text()));
            f(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    QString m_backend;
    QTemporaryDir m_dir;
    ConnectionSettings m_settings;
    std::unique_ptr<Server> m_server;
    QStringList m_connections;
};

// Opens a fresh database for the current data row's backend, or skips.
#define HOX2_TEST_DATABASE(var)                                                \
    QFETCH(QString, backend);                                                  \
    TestDatabase var(backend);                                                 \
    if (var.skipped())                                                         \
        QSKIP("no PostgreSQL test cluster (run through scripts/test)");
