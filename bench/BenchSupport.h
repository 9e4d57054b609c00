#pragma once
// What the benchmarks share: the process's peak memory, a stopwatch, and
// fresh databases on the embedded backend and on the PostgreSQL cluster
// named by HOX2_PG_HOST, HOX2_PG_PORT, HOX2_PG_USER, HOX2_PG_PASSWORD (as
// scripts/with-test-postgres sets them).

#include "data/Server.h"

#include <QString>

#include <functional>
#include <optional>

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

} // namespace Bench
