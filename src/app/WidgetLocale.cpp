/*
 * An event filter over the application that sets the Ukrainian locale on windows as they are
 * polished, before they are first seen.
 */
#include "app/WidgetLocale.h"

#include "app/AppFilter.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace {

class WindowLocale : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // Qt sets WA_SetLocale on an explicit setLocale, so a window with its own choice keeps
            // it.
            if (w->isWindow() && !w->testAttribute(Qt::WA_SetLocale))
                w->setLocale(WidgetLocale::ukrainian());
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace WidgetLocale {

QLocale ukrainian()
{
    return QLocale(QLocale::Ukrainian, QLocale::Ukraine);
}

void install()
{
    installAppFilter<WindowLocale>();
}

} // namespace WidgetLocale
