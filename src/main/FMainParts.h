#pragma once
// What the main window's files share: the table of the three lists, the helpers of their commands and one list's widgets.

#include "FMain.h"

#include "data/DataViewModel.h"

#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTableView>

class DataView;
class DbError;
class QAbstractButton;
class QButtonGroup;
class QPlainTextEdit;

namespace FMainParts {

struct ColumnDef {
    const char *field;
    const char *header;
    int width;     // pixels; 0: the list's default
    bool centred;
    const char *format; // null: the field's own display format
    const char *widest; // the widest value the column shows; null: none fixed
};

struct SortDef {
    int first; // the first column under the button; -1: the row indicator
    int last;
    const char *order;
    const char *hint; // null: none
    bool down;        // the button down at start
};

struct DetailDef {
    const char *label;
    const char *field;
    const char *format;
    int row, column, span; // place in the strip's grid (label at column, field after it)
};

struct ListDef {
    const char *caption;
    const char *view;
    QList<ColumnDef> columns;
    QList<SortDef> sorts;
    QList<DetailDef> details;
    bool comment;
    int fill; // the column that takes the free width of the list
};

const char *const kDate = "dd.mm.yyyy";
const char *const kMoney = "0.00";
// The properties of a sort button: its order, and whether it sorts descending now.
const char *const kSortOrderProperty = "hox2SortOrder";
const char *const kDescendingProperty = "hox2Descending";

// The table of the three lists, in the order of the tabs.
const QList<ListDef> &listDefs();

// A text of the lists' table in the window's language.
QString text(const char *s);
// A value of the current row as the lists show it.
QString shown(const DataView *view, const char *field, const char *format);
// Writes a pending edit of a list's row (a typed comment) before a command.
void settle(DataView *view);
void showError(QWidget *parent, const DbError &e);

// A document list: read-only, whole rows; letters typed in it go to the
// quick search of the main window rather than to the grid's own search.
// Ctrl+End goes to the true last row at once: the list reads the rest of
// its keys (not its rows) first.
class DocumentGrid : public QTableView {
public:
    using QTableView::QTableView;
    void keyboardSearch(const QString &) override {}

protected:
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override
    {
        if (action == MoveEnd) {
            auto *m = qobject_cast<DataViewModel *>(model());
            if (m && m->canFetchMore(QModelIndex()))
                m->fetchMore(QModelIndex());
        }
        return QTableView::moveCursor(action, modifiers);
    }
};

class SortStrip;

} // namespace FMainParts

// ---- one list with its strips ---------------------------------------------------

struct TMain::ListPage {
    Tab tab = Invoices;
    DataView *view = nullptr;
    DataViewModel *model = nullptr;
    FMainParts::DocumentGrid *grid = nullptr;
    FMainParts::SortStrip *strip = nullptr;
    QButtonGroup *sortGroup = nullptr;
    QList<QAbstractButton *> sortButtons;
    QHash<QString, QLineEdit *> details; // by field name
    QList<QPair<QString, QString>> detailFormats; // field, format
    QPlainTextEdit *comment = nullptr;
    QAction *newAction = nullptr;
    QAction *changeAction = nullptr;
    QAction *deleteAction = nullptr;
    QMenu *context = nullptr;
    // Sorting: the order the list opened with and the band down then; the
    // band or the column title of the current order, and its direction.
    QString startOrder;
    QAbstractButton *startBand = nullptr;
    QAbstractButton *activeBand = nullptr;
    int titleColumn = -1;
    int startColumn = -1;
    bool descending = true;
    QAbstractButton *startButton = nullptr;
    // Column widths: the least that shows the widest value, the widths the
    // user left, and the column that takes the free width.
    int fill = -1;
    QList<int> leastWidths;
    QList<int> widths;
    bool adjusting = false;
    bool widthsChanged = false;
};
