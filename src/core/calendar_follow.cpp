#include "core/calendar_follow.h"

namespace core {

FollowSteps CalendarFollows(FollowWindow changed, WindowShows now, WindowShows other,
                            FollowWindow asked) {
  FollowSteps steps;
  if (now == WindowShows::Hidden) return steps;
  const bool down = now == WindowShows::Minimised;
  if (changed == FollowWindow::Main) {
    // The main window came back (or changed its size): the calendar shows
    // with it. It went down: the calendar goes down with it, unless the
    // window manager has taken it along already.
    // A minimise while the calendar is on its way back from its own is the
    // window manager taking the main window along with it (openbox, for a
    // tool window it knows as the main window's): it is undone too.
    // The same when the calendar was asked (openbox minimises the main
    // window first, then its tool window).
    if (!down)
      steps.calendar = WindowStep::BringBack;
    else if (other == WindowShows::ComingBack ||
             (other == WindowShows::Shown && asked == FollowWindow::Calendar))
      steps.main = WindowStep::BringBack;
    else if (other == WindowShows::Shown)
      steps.calendar = WindowStep::TakeDown;
    return steps;
  }
  // The calendar went down while the main window shows: the calendar is not
  // minimised on its own, so it comes back and the main window stays as it
  // is. Gone down with a minimised main window, it stays down.
  if (down) {
    if (other == WindowShows::Shown) {
      steps.calendar = WindowStep::BringBack;
      steps.calendarComingBack = true;
    }
    return steps;
  }
  // The calendar was restored while the main window is down: both come back.
  if (other == WindowShows::Minimised) steps.main = WindowStep::BringBack;
  return steps;
}

}  // namespace core
