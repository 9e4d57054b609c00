#pragma once
// What the benchmarks share: the process's peak memory, a stopwatch, and
// fresh databases on the embedded backend and on the PostgreSQL cluster
// named by HOX2_PG_HOST, HOX2_PG_PORT, HOX2_PG_USER, HOX2_PG_PASSWORD (as
// scripts/with-test-postgres sets them).

#include "data/Server.h"

#include <QString>

#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

class WorkstationSettings;

namespace Bench {

// The peak resident memory (VmHWM) in kB, and its reset to the current size.
qint64 peakKb();
void resetPeak();
// Milliseconds the work took.
double timed(const std::function<void()> &work);

// Settings of an embedded database file (login "sa" with the shipped
// installation's default password, so the program opens it too).
ConnectionSettings sqlite(const QString &file);
bool postgresAvailable();
// Creates the database `name` on the cluster (dropping an older one) and
// gives the settings of its superuser.
ConnectionSettings createPostgres(const QString &name);
void dropPostgres(const QString &name);

// A workstation of its own for a benchmark that starts the program's
// session: settings in a throwaway store, a working folder with the scripts
// and Deployment.ini, and either the embedded file `sqliteFile` (linked as
// its dax.db) or, with an empty name, the database dax on the HOX2_PG_*
// cluster, logged in as that cluster's superuser.
class Workstation {
public:
    explicit Workstation(const QString &sqliteFile);
    ~Workstation();
    // False when the working folder could not be made.
    bool ok() const { return m_settings != nullptr; }
    WorkstationSettings &settings() { return *m_settings; }

private:
    QTemporaryDir m_store;
    std::unique_ptr<WorkstationSettings> m_settings;
};

} // namespace Bench
