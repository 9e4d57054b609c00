/*
 * Measures a benchmark's time and memory peak and prepares what it runs against. The memory
 * functions work through files under /proc/self. An embedded database is merely described by
 * settings here, while a PostgreSQL one is dropped and created through a short-lived connection to
 * the cluster's postgres database. Workstation redirects QSettings into its temporary folder first
 * and then loads its settings from a working folder built there.
 */
#include "BenchSupport.h"

#include "base/Deployment.h"
#include "base/WorkstationSettings.h"

#include "data/DbError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace Bench {

qint64 peakKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // The line reads like "VmHWM:    1234 kB": the six characters of the label are cut, the blanks
    // trimmed and the first word taken, giving 1234. Without such a line the result is -1.
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double timed(const std::function<void()> &work)
{
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

ConnectionSettings sqlite(const QString &file)
{
    ConnectionSettings s;
    s.localFile = file;
    s.user = QStringLiteral("sa");
    s.password = QStringLiteral("hox2"); // the shipped installation's default
    s.defaultPassword = s.password;
    return s;
}

bool postgresAvailable()
{
    return !qEnvironmentVariableIsEmpty("HOX2_PG_HOST");
}

namespace {

void asAdmin(const std::function<void(QSqlDatabase &)> &f)
{
    // The inner scope destroys the QSqlDatabase handle before removeDatabase(), since Qt complains
    // about a connection that is removed while a handle to it still exists.
    const QString name = QStringLiteral("bench-pg-admin");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(qEnvironmentVariable("HOX2_PG_HOST"));
        db.setPort(qEnvironmentVariableIntValue("HOX2_PG_PORT"));
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(qEnvironmentVariable("HOX2_PG_USER"));
        db.setPassword(qEnvironmentVariable("HOX2_PG_PASSWORD"));
        if (!db.open())
            throw DbError(QStringLiteral("cannot reach the PostgreSQL cluster"));
        f(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

ConnectionSettings createPostgres(const QString &name)
{
    asAdmin([&](QSqlDatabase &admin) {
        // FORCE ends sessions still connected to the old database; one left open would otherwise
        // make the drop fail.
        execQuery(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
        execQuery(admin, QStringLiteral("CREATE DATABASE %1").arg(name));
    });
    ConnectionSettings s;
    s.server = qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT");
    s.user = qEnvironmentVariable("HOX2_PG_USER");
    s.password = qEnvironmentVariable("HOX2_PG_PASSWORD");
    s.database = name;
    return s;
}

void dropPostgres(const QString &name)
{
    asAdmin([&](QSqlDatabase &admin) {
        execQuery(admin, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
    });
}

Workstation::Workstation(const QString &sqliteFile)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, m_store.filePath(QStringLiteral("machine")));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_store.filePath(QStringLiteral("user")));
    const QString work = m_store.filePath(QStringLiteral("work"));
    QDir().mkpath(work);
    QFile::link(QStringLiteral(HOX2_SOURCE_DIR "/Sql"), QDir(work).filePath(QStringLiteral("Sql")));
    // An empty file name selects the cluster, which decides the password written below and whether
    // dax.db is linked.
    const bool postgres = sqliteFile.isEmpty();
    {
        // The scope closes and so flushes Deployment.ini before Deployment::load() reads the
        // folder. If the file cannot be opened, m_settings stays null and ok() is false.
        QFile ini(QDir(work).filePath(Deployment::fileName()));
        if (!ini.open(QIODevice::WriteOnly))
            return;
        const QByteArray password = postgres ? qgetenv("HOX2_PG_PASSWORD") : QByteArray("hox2");
        ini.write("[Deployment]\nDefaultPassword=" + password + "\n");
    }
    if (!postgres)
        QFile::link(sqliteFile, QDir(work).filePath(QStringLiteral("dax.db")));
    m_settings = std::make_unique<WorkstationSettings>(Deployment::load(work), work);
    if (postgres) {
        m_settings->setServer(qEnvironmentVariable("HOX2_PG_HOST") + u':' + qEnvironmentVariable("HOX2_PG_PORT"));
        m_settings->setLastUser(qEnvironmentVariable("HOX2_PG_USER"));
    }
}

// Defined here because the header only declares WorkstationSettings, and unique_ptr needs the
// complete type to delete it.
Workstation::~Workstation() = default;

} // namespace Bench
