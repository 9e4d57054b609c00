#pragma once
// A cell of any grid whose text does not fit its column, and a drop-down or
// a field too narrow for its text, shows the whole text on hover (names,
// IBANs, purposes of payment), unless it has a tip of its own.

class QEvent;
class QObject;

namespace CellToolTips {

// For every grid of the program.
void install();
// The tip of one event on a grid's viewport; true when it was shown.
bool handle(QObject *watched, QEvent *event);
// The same for a drop-down or a one-line field whose text is wider than it
// (a long service name, an address in a narrow box).
bool handleField(QObject *watched, QEvent *event);

} // namespace CellToolTips
