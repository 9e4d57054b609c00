/*
 * Shows the full text of a table cell, combo box or line edit as a tooltip when it does not fit. A
 * filter on the whole application passes tooltip events first to handle, for cells of item views,
 * and then to handleField. Each returns false when it has nothing to show, and the event then
 * takes its usual course.
 */
#include "app/CellToolTips.h"

#include <QAbstractItemView>
#include "app/AppFilter.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStyleOptionComboBox>
#include <QHelpEvent>
#include <QToolTip>

namespace {

class Filter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The type is tested first because both handlers cast the event to QHelpEvent unchecked.
        if (event->type() == QEvent::ToolTip
            && (CellToolTips::handle(watched, event) || CellToolTips::handleField(watched, event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace CellToolTips {

bool handle(QObject *watched, QEvent *event)
{
    auto *viewport = qobject_cast<QWidget *>(watched);
    auto *view = viewport ? qobject_cast<QAbstractItemView *>(viewport->parentWidget()) : nullptr;
    // Only the viewport itself will do, as indexAt and visualRect work in its coordinates.
    if (!view || view->viewport() != viewport || !view->model())
        return false;
    const auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = view->indexAt(help->pos());
    // An item with a tooltip of its own keeps it.
    if (!index.isValid() || !index.data(Qt::ToolTipRole).toString().isEmpty())
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty())
        return false;
    const QRect cell = view->visualRect(index);
    const int needed = view->sizeHintForIndex(index).width();
    // A cell 80 pixels wide whose text needs 80 shows nothing; one that needs 120 gets the
    // tooltip, which goes away once the mouse leaves the cell.
    if (needed <= cell.width())
        return false;
    QToolTip::showText(help->globalPos(), text, viewport, cell);
    return true;
}

bool handleField(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || !widget->toolTip().isEmpty())
        return false;
    QString text;
    int room = 0;
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        // Set by hand because initFrom fills in only the general widget state, and the style may
        // lay out an editable box differently.
        option.editable = combo->isEditable();
        text = combo->currentText();
        room = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
    } else if (auto *line = qobject_cast<QLineEdit *>(widget); line && line->echoMode() == QLineEdit::Normal) {
        // Reached only with normal echo, so the text of a password field is not revealed.
        text = line->text();
        const QMargins margins = line->textMargins();
        // With 200 pixels of contents and no text margins the room is 196: a text of 196 fits, one
        // of 197 gets the tooltip.
        room = line->contentsRect().width() - margins.left() - margins.right() - 4;
    } else {
        return false;
    }
    if (text.isEmpty() || widget->fontMetrics().horizontalAdvance(text) <= room)
        return false;
    QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), text, widget);
    return true;
}

void install()
{
    // Repeated calls add no second filter; a call before the application object exists does
    // nothing.
    installAppFilter<Filter>();
}

} // namespace CellToolTips
