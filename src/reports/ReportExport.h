#pragma once
// Output of laid-out pages: PDF with the fonts embedded, one PNG per page,
// plain text, the flowing parts as HTML or ODT, the data rows as CSV. Each
// writer answers false when the file could not be written.

#include "ReportPages.h"

#include <QString>
#include <QStringList>

namespace report {

// Sets the painter up to draw in dots on a device of `dpi`.
void scaleToDots(QPainter &p, double dpi);

bool writePdf(const ReportPages &pages, const QString &path);
// Files "<base>-<n>.png" (n from 1); the names written, empty on failure.
QStringList writePng(const ReportPages &pages, const QString &base, int dpi = 150);
QImage pageImage(const ReportPages &pages, int page, double dpi);
QString plainText(const ReportPages &pages);
bool writeText(const ReportPages &pages, const QString &path);
// The flowing (rich-text and text) parts in reading order.
bool writeDocument(const ReportPages &pages, const QString &path, const QByteArray &format /* "html", "odf" */);
// The column header once, then each data row; cells separated by ';'.
bool writeCsv(const ReportPages &pages, const QString &path);

} // namespace report
