/*
 * Builds short descriptions of the machine and its database drivers, asking Qt and the client
 * libraries afresh on each call. A fact that cannot be found turns into a fallback text or an
 * empty string, not an error.
 */
#include "SystemInfo.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSysInfo>

#include <sqlite3.h>

namespace SystemInfo {

QString osLine()
{
    // The system's own name and its version, as "%s %d.%d".
    const QString kernel = QSysInfo::kernelVersion();
    // Only the two leading numbers count: "6.1.0-13-amd64" gives 6 and 1, and a version without
    // them is shown as 0.0.
    const auto m = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)")).match(kernel);
    QString name = QSysInfo::kernelType();
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return QStringLiteral("%1 %2.%3")
        .arg(name.isEmpty() ? QSysInfo::prettyProductName() : name)
        .arg(m.hasMatch() ? m.captured(1).toInt() : 0)
        .arg(m.hasMatch() ? m.captured(2).toInt() : 0);
}

QString computerName()
{
    return QSysInfo::machineHostName();
}

QString accessLayerVersion()
{
    const QStringList drivers = QSqlDatabase::drivers();
    QStringList parts;
    if (drivers.contains(QLatin1String("QSQLITE")))
        parts << QStringLiteral("SQLite %1").arg(QString::fromLatin1(sqlite3_libversion()));
    if (drivers.contains(QLatin1String("QPSQL"))) {
        // The client library the PostgreSQL driver is built on.
        using Version = int (*)();
        // Looked up at run time, so this code needs no link to libpq; if the lookup fails, the
        // name appears without a version.
        const auto version = reinterpret_cast<Version>(QLibrary::resolve(QStringLiteral("pq"), 5, "PQlibVersion"));
        const int v = version ? version() : 0;
        // From version 10 on the number is major * 10000 + minor: 150004 gives "15.4".
        parts << (v > 0 ? QStringLiteral("libpq %1.%2").arg(v / 10000).arg(v % 10000) : QStringLiteral("libpq"));
    }
    if (parts.isEmpty())
        return QString();
    return QStringLiteral("QtSql %1 (%2)").arg(QLibraryInfo::version().toString(), parts.join(QStringLiteral(", ")));
}

} // namespace SystemInfo
