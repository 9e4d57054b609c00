#pragma once
// An event filter of the whole application, made and installed once.

#include <QCoreApplication>

template <typename Filter>
void installAppFilter()
{
    static Filter *filter = nullptr;
    if (!filter && QCoreApplication::instance()) {
        filter = new Filter(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(filter);
    }
}
