#pragma once
// A prepared report kept in a file: its laid-out pages as they print, to be
// opened again in the preview, printed or exported without the data.
// A damaged or foreign file is refused whole, never half read.

#include "reports/ReportPages.h"

#include <QString>

#include <memory>

namespace report {

// The file dialogs' filter and the default extension.
QString preparedFilter();
QString preparedSuffix();

// Writes the pages (under a temporary name, renamed when done); false when
// the file cannot be written.
bool writePrepared(const ReportPages &pages, const QString &path);
// Reads the pages; null with `error` (in the program's language) when the
// file cannot be read or is not a prepared report.
std::shared_ptr<ReportPages> readPrepared(const QString &path, QString *error);

} // namespace report
