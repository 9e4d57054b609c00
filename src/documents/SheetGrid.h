#pragma once
// The grid of an import window that shows the first rows of a spreadsheet
// under a row of boxes, one per column, choosing what each column holds.

#include "documents/SheetReaders.h"

#include <QStringList>

#include <functional>

class QTableWidget;

namespace SheetGrid {

// Fills `grid` with the first `shownRows` rows of `sheet` (the columns named
// by their letters) below a box in each column offering `choices`;
// `changed` runs when a box's choice changes. Each column is at least 150
// and at most `maxWidth` pixels wide.
void show(QTableWidget *grid, const SheetReaders::Sheet &sheet, int shownRows, const QStringList &choices,
          int maxWidth, const std::function<void()> &changed);

} // namespace SheetGrid
