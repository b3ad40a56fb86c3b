#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/normal_rect.h"

class QWidget;

namespace platform {

// What the window manager said when asked for the frame of a window not yet
// shown.
enum class FrameAnswer {
  Told,             // the frame is known now (WindowManagerFrame tells it)
  NoWindowManager,  // X11 without a window manager: no frame will come
  Later,            // the frame may come once the window is shown: not on
                    // X11, or a window manager that did not answer in time
};

// How long a window manager gets to answer before the program goes on with
// what it knows.
inline constexpr int kWindowManagerDeadlineMs = 5000;

// Before the first showing: asks the window manager for the frame it will
// draw around the window and waits for its answer, at most
// kWindowManagerDeadlineMs. Makes the window's X window for the question.
FrameAnswer AskFrameBeforeShow(QWidget* window);

// What the X server holds of the window now; empty where the window is not
// an X window or the window manager has not told its frame.
std::optional<WmSnapshot> WmSnapshotOf(const QWidget* window);

// Whether the window manager marks the window hidden (_NET_WM_STATE_HIDDEN:
// minimised, or on its way into or out of that). Some window managers set the
// normal state on a window they map minimised a moment before they minimise
// it (mutter), and Qt then reports the window as not minimised in between.
// False where the window system does not tell.
bool HiddenByWindowManager(const QWidget* window);

// Whether the window manager manages the window in the normal state
// (WM_STATE NormalState), not hidden: it stands where the window manager
// has put it. False before the window manager has taken a window that maps,
// and where the window system does not tell.
bool ShownByWindowManager(const QWidget* window);

// Whether the window manager has set the window's WM_STATE to iconic: it
// has minimised it and unmapped it (false where nothing reports).
bool WmIconic(const QWidget* window);

// Whether the window manager has taken the window all the way down: WM_STATE
// iconic and the window unmapped. A window manager may mark a window hidden,
// then iconic, before it unmaps it (openbox); mutter keeps minimised windows
// mapped. False where the window system does not tell.
bool WmIconicUnmapped(const QWidget* window);

// Maps a window the window manager has taken all the way down again, which
// asks it back to the normal state whatever Qt has taken in of the minimise
// so far; a request to activate it alone a window manager may refuse
// (openbox, just after the user's click). False, doing nothing, elsewhere.
bool MapIconicAgain(const QWidget* window);

// Asks the window manager to restore and activate `window` where it holds
// the window minimised but keeps it mapped (mutter), for a request the user
// made outside the program's windows (a later start). Qt restores a window by
// mapping it again, which such a window manager does not see, and asks for
// the activation only while the focus is outside the window and its tool
// windows; a focus given directly does not restore the window. The request
// carries the X server's time, not the time of the user's last input in the
// program, which a window manager that guards the focus would refuse.
// Returns whether it asked.
bool AskToRestoreKeptMapped(const QWidget* window);

// The window the window manager has put the window into (its frame); 0
// while it stands on the root window, and where the window system does not
// tell. A window manager that takes a window anew after it was withdrawn
// makes it a new frame.
std::uint32_t FrameWindowOf(const QWidget* window);

// Whether the window manager's reports reach the program (X11).
bool WindowManagerReports();

// Calls `reported` whenever the window manager reports a change of the
// window's geometry, frame or state, after Qt has taken the report in; a few
// reports that come together give one call. False where nothing reports
// (not on X11): the caller then goes by Qt's own events.
bool WatchWindowManager(QWidget* window, std::function<void()> reported);

}  // namespace platform
