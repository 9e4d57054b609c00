#pragma once
// A cell of any grid whose text does not fit its column shows the whole
// text on hover (names, IBANs, purposes of payment), unless the model gives
// a tip of its own.

class QEvent;
class QObject;

namespace CellToolTips {

// For every grid of the program.
void install();
// The tip of one event on a grid's viewport; true when it was shown.
bool handle(QObject *watched, QEvent *event);

} // namespace CellToolTips
