#pragma once
// The windows speak Ukrainian whatever the system's locale: month and day
// names of calendars and date fields, and every other text a widget takes
// from its locale. Numbers the logic reads and writes keep the system's.

#include <QLocale>

namespace WidgetLocale {

QLocale ukrainian();
// Gives every window of the program, as it is first shown, the Ukrainian
// locale (its widgets take it from their window).
void install();

} // namespace WidgetLocale
