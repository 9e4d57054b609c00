/*
 * Rebuilds an import grid from a sheet. Grid row 0 holds the choice boxes, so row r of the sheet
 * lands in grid row r + 1 and, counted from 1, keeps that number as its label.
 */
#include "documents/SheetGrid.h"

#include "documents/InvoiceImport.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTableWidget>

#include <algorithm>

namespace SheetGrid {

void show(QTableWidget *grid, const SheetReaders::Sheet &sheet, int shownRows, const QStringList &choices,
          int maxWidth, const std::function<void()> &changed)
{
    const int columns = sheet.columnCount();
    const int rows = std::min<int>(int(sheet.rows.size()), shownRows);
    grid->clear();
    grid->setColumnCount(columns);
    grid->setRowCount(rows + 1);
    QStringList letters, numbers{QCoreApplication::translate("SheetGrid", "Поле")};
    for (int c = 0; c < columns; ++c)
        letters << InvoiceImport::columnName(c);
    for (int r = 0; r < rows; ++r)
        numbers << QString::number(r + 1);
    grid->setHorizontalHeaderLabels(letters);
    grid->setVerticalHeaderLabels(numbers);
    for (int c = 0; c < columns; ++c) {
        auto *box = new QComboBox(grid);
        box->addItems(choices);
        grid->setCellWidget(0, c, box);
        // Connected only after addItems(), whose first selection would otherwise run `changed`
        // while the grid is half built. The lambda holds its own copy of `changed`.
        QObject::connect(box, &QComboBox::currentIndexChanged, grid, [changed] { changed(); });
        for (int r = 0; r < rows; ++r)
            grid->setItem(r + 1, c, new QTableWidgetItem(sheet.text(r, c)));
    }
    grid->resizeColumnsToContents();
    // std::clamp needs `maxWidth` to be at least 150.
    for (int c = 0; c < columns; ++c)
        grid->setColumnWidth(c, std::clamp(grid->columnWidth(c), 150, maxWidth));
}

} // namespace SheetGrid
