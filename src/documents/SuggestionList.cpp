/*
 * Shows a pop-up list of suggestions under a line edit, as a child of a surrounding area widget,
 * and reports the chosen entry with its field. Filling the list sets the owning field, which
 * placement, visibility and choosing all depend on. While watching is on, an application-wide
 * event filter sees key presses and mouse events and shows, moves or hides the list accordingly. A
 * click, activation or Return ends in the same step, which empties the list before the signal goes
 * out.
 */
#include "documents/SuggestionList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

SuggestionList::SuggestionList(QWidget *area, std::function<bool()> visibleWhen)
    : QListWidget(area), m_area(area), m_visibleWhen(std::move(visibleWhen))
{
    setObjectName(QStringLiteral("SuggestionList"));
    setFocusPolicy(Qt::ClickFocus);
    setUniformItemSizes(true);
    setFrameShape(QFrame::Box);
    hide();
    connect(this, &QListWidget::itemClicked, this, &SuggestionList::choose);
    connect(this, &QListWidget::itemActivated, this, &SuggestionList::choose);
}

SuggestionList::~SuggestionList()
{
    watch(false);
}

// The entries go in before placing, because the height depends on their count. An empty list still
// changes the owner, but stays hidden.
void SuggestionList::fill(QLineEdit *field, const QStringList &entries)
{
    m_owner = field;
    clear();
    addItems(entries);
    if (entries.isEmpty()) {
        hide();
        return;
    }
    place();
    show();
    raise();
}

void SuggestionList::clearEntries()
{
    clear();
    hide();
}

QStringList SuggestionList::entries() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << item(i)->text();
    return out;
}

// The guard makes repeated calls harmless, so the filter is installed and removed once per change
// of state.
void SuggestionList::watch(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void SuggestionList::place()
{
    if (!m_owner)
        return;
    // Directly under the field: one pixel left of its left edge, one pixel
    // above its bottom.
    const QPoint at = m_owner->mapTo(m_area, QPoint(-1, m_owner->height() - 1));
    const int rows = qMin(count(), 8);
    const int rowHeight = sizeHintForRow(0) > 0 ? sizeHintForRow(0) : fontMetrics().height() + 2;
    // Beyond eight entries the list scrolls: with 20-pixel rows and a frame of 1, twelve entries
    // give 8 * 20 + 2 + 2 = 164 pixels.
    const int height = rows * rowHeight + 2 * frameWidth() + 2;
    setGeometry(at.x(), at.y(), m_owner->width() + 2, height);
}

// With no entries, no visible field or a refusing condition, the flag stays false and the list
// hides.
void SuggestionList::follow(QObject *target, QEvent *event)
{
    bool inside = false;
    if (count() > 0 && m_owner && m_owner->isVisible() && (!m_visibleWhen || m_visibleWhen())) {
        switch (event->type()) {
        case QEvent::KeyPress:
            inside = target == m_owner || target == this || target == viewport();
            break;
        case QEvent::MouseMove:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            // Global coordinates are compared because the event may belong to any widget, each
            // with its own local origin.
            const QPoint global = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            const QRect field(m_owner->mapToGlobal(QPoint(0, 0)), m_owner->size());
            const QRect list(mapToGlobal(QPoint(0, 0)), size());
            inside = field.contains(global) || (isVisible() && list.contains(global));
            break;
        }
        default:
            return;
        }
    }
    if (inside) {
        place();
        if (!isVisible()) {
            show();
            raise();
        }
    } else if (isVisible()) {
        hide();
    }
}

bool SuggestionList::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        // Only the events of widgets; a key the field passes on to its
        // window reaches the filter again there (a release always does), so
        // key releases are not looked at.
        if (watched->isWidgetType())
            follow(watched, event);
        break;
    default:
        break;
    }
    // Down in the field goes into the list.
    if (event->type() == QEvent::KeyPress && watched == m_owner && isVisible()
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down && count() > 0) {
        setFocus();
        setCurrentRow(0);
        // Consumes the key, so the field does not handle it too.
        return true;
    }
    return QListWidget::eventFilter(watched, event);
}

void SuggestionList::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (currentItem())
            choose(currentItem());
        return;
    case Qt::Key_Escape:
        // The entries are kept, so a later key press in the field can show the list again.
        hide();
        if (m_owner)
            m_owner->setFocus();
        return;
    default:
        QListWidget::keyPressEvent(event);
    }
}

void SuggestionList::choose(QListWidgetItem *item)
{
    if (!item || !m_owner)
        return;
    // Text and field are copied first, since clearing deletes the item.
    const QString text = item->text();
    QLineEdit *field = m_owner;
    clearEntries();
    field->setFocus();
    emit chosen(field, text);
}
