#pragma once
// Facts of the workstation that the start-up log and the audit session note.

#include <QString>

namespace SystemInfo {

// "Linux 6.1" — the system's name with its major and minor version.
QString osLine();
// The computer's network name; empty when it cannot be told.
QString computerName();
// The database access layer in use: the SQL drivers and the client
// libraries behind them; empty when no driver answers.
QString accessLayerVersion();

} // namespace SystemInfo
