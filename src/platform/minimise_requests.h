#pragma once

#include <optional>

class QWidget;

namespace platform {

// Minimise requests other programs send about the program's windows (a
// taskbar's, a pager's, a script's: the ICCCM WM_CHANGE_STATE message to the
// root window). A window manager may minimise a window together with the
// windows it belongs with, in the same order whichever was asked for; the
// request tells which.

// Starts listening, on a connection of its own; false where the program does
// not run on X11.
bool ListenForMinimiseRequests();

// Which of `first` and `second` the last minimise request read since the
// last call named (0 or 1); empty when none did.
std::optional<int> TakeMinimiseRequest(const QWidget* first, const QWidget* second);

}  // namespace platform
