#pragma once

namespace core {

// The calendar goes down and comes back with the main window, whichever of
// the two the window manager acts on and whoever asked it to: a taskbar, a
// script, a title bar button, with either window active. Window managers
// differ: some minimise a window alone, some take its tool windows along,
// some refuse to minimise a tool window at all, and they report the windows
// in an order of their own. The program answers each report of one window by
// what the other shows at that moment, so that the two never part: the main
// window is never down while the calendar shows, and restoring either window
// brings both back.

enum class FollowWindow { Main, Calendar };

enum class WindowShows {
  Shown,      // on the screen (normal or maximised)
  Minimised,  // down, still in the window manager's lists
  Hidden,     // not on the screen and in no list: not loaded, closed, withdrawn
  ComingBack,  // the calendar, asked back after its own minimise, not yet
               // reported back
};

enum class WindowStep {
  Nothing,
  BringBack,  // restored and shown (the calendar: loaded first if need be)
  TakeDown,   // minimised, so that it can be restored from the lists too
};

struct FollowSteps {
  WindowStep main = WindowStep::Nothing;
  WindowStep calendar = WindowStep::Nothing;
  // The calendar is asked back from its own minimise: until it is reported
  // back, it counts as ComingBack.
  bool calendarComingBack = false;
  bool operator==(const FollowSteps&) const = default;
};

// What to do when `changed` has been reported `now` (Shown or Minimised)
// while the other window shows `other`, with the calendar open. `asked` is
// the window a minimise was asked for: the one another program's request
// named, or else the active one (the window manager's own title bar button
// or key acts on it). Some window managers minimise the main window first
// and the calendar after it whichever was asked for; only then does it
// count.
FollowSteps CalendarFollows(FollowWindow changed, WindowShows now, WindowShows other,
                            FollowWindow asked);

}  // namespace core
