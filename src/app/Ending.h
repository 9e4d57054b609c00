#pragma once
// The program's orderly close when the desktop session ends or the system
// shuts down (SIGTERM, SIGHUP): the windows close as they do on "Вихід",
// without asking whether to leave, so the close writes what it writes (the
// version, column widths) and makes its backup. Questions no one is there to
// answer are answered Yes; messages go to the error output.

namespace Ending {

// Installs the signal handlers; needs the QApplication.
void install();

} // namespace Ending
