// The calendar with the main window: shown, taken down and brought back as
// the two windows' reports come (core/calendar_follow.h).
#include <QApplication>
#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWindow>

#include "calendar/frm_cld.h"
#include "core/calendar_follow.h"
#include "core/mdl1.h"
#include "main_window/frm_base.h"
#include "main_window/running_copy.h"
#include "platform/minimise_requests.h"
#include "platform/wm_watch.h"

namespace {
// What a window shows now: Qt's state, or the window manager's where it has
// minimised the window (or hidden it with its main window, keeping it in the
// normal state: mutter) and Qt has not taken that in.
core::WindowShows ShowsNow(const QWidget* window) {
  if (window == nullptr || !window->isVisible()) return core::WindowShows::Hidden;
  if (window->isMinimized()) return core::WindowShows::Minimised;
  const auto wm = platform::WmSnapshotOf(window);
  return wm && wm->state == platform::WmState::Minimised ? core::WindowShows::Minimised
                                                         : core::WindowShows::Shown;
}
// How long a window manager gets to take the calendar down when asked.
constexpr int kCalendarDownMs = 500;
// How long a calendar shown without the focus gives back a focus it takes.
constexpr int kCalendarFocusBackMs = 1000;
// How often, and how far apart, the main window is asked back while the
// window manager is still taking it down.
constexpr int kMainBackTries = 10;
constexpr int kMainBackStepMs = 50;
std::size_t Index(core::FollowWindow w) { return w == core::FollowWindow::Main ? 0 : 1; }
}  // namespace

void Frm_Base::ShowCalendar(bool activate) {
  // A calendar not loaded yet, or closed, is loaded afresh; one that is open
  // is only shown and brought forward, keeping its month.
  auto* cld = qobject_cast<Frm_Cld*>(cld_.data());
  if (cld == nullptr || cld->Closed()) {
    cld = new Frm_Cld(*this);
    cld_ = cld;
    shownAtReport_[Index(core::FollowWindow::Calendar)] = core::WindowShows::Hidden;
    platform::WatchWindowManager(cld, [this] { Follow(core::FollowWindow::Calendar); });
    cld->Form_Load();
  }
  // The calendar's own reports of what is done here are not answered.
  const QScopedValueRollback<bool> steering(steeringCalendar_, true);
  // One the window manager has minimised is withdrawn and mapped anew in the
  // normal state, which leaves the focus with the main window. One it has
  // hidden with the main window itself (mutter) comes back with the main
  // window, and one withdrawn after a minimise the window manager did not
  // carry out must not be mapped minimised.
  const bool iconic = platform::WmIconic(cld);
  if (iconic) cld->hide();
  if (cld->isMinimized()) cld->setWindowState(cld->windowState() & ~Qt::WindowMinimized);
  // A window manager may give the focus to every window that maps (xfwm4):
  // the calendar mapped again with the restored main window must not take
  // it from the window the user brought back. Qt takes the attribute into
  // its window only when it makes it, and reads the window's property at
  // every showing.
  // A window manager may also give the focus to a window that maps in front
  // of the active one (openbox), or to the calendar it restores with the
  // main window (xfwm4): the focus goes back to the main window if the
  // calendar takes it at once.
  if (!activate && (iconic || !cld->isVisible())) KeepFocusOnMainWindow();
  cld->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
  if (QWindow* window = cld->windowHandle())
    window->setProperty("_q_showWithoutActivating", !activate);
  cld->show();
  cld->raise();
}

void Frm_Base::KeepFocusOnMainWindow() {
  calendarKeepsNoFocus_ = QDeadlineTimer(kCalendarFocusBackMs);
}

void Frm_Base::TakeCalendarDown() {
  if (!cld_ || ShowsNow(cld_) != core::WindowShows::Shown) return;
  // Minimised, not only hidden, it stays in the window manager's lists, and
  // restoring it from there brings the main window back too. A window
  // manager that refuses (mutter) hides it with the main window itself.
  {
    const QScopedValueRollback<bool> steering(steeringCalendar_, true);
    cld_->setWindowState(cld_->windowState() | Qt::WindowMinimized);
  }
  // A window manager that neither minimises it nor hides it with the main
  // window (mutter, with the calendar active) has it withdrawn: it must not
  // show alone.
  QTimer::singleShot(kCalendarDownMs, this, [this] {
    if (!cld_ || !cld_->isVisible() || !isMinimized()) return;
    const auto wm = platform::WmSnapshotOf(cld_);
    if (!wm || wm->state == platform::WmState::Minimised) return;
    const QScopedValueRollback<bool> steering(steeringCalendar_, true);
    cld_->hide();
    shownAtReport_[Index(core::FollowWindow::Calendar)] = core::WindowShows::Hidden;
  });
}

void Frm_Base::CalendarWithMainWindow() {
  if (Mdl1::State().CldShown != 1) return;
  if (!isMinimized()) {
    // Every size change of the shown main window shows the calendar.
    core::WindowShows& main = shownAtReport_[Index(core::FollowWindow::Main)];
    if (main == core::WindowShows::Minimised) KeepFocusOnMainWindow();
    main = core::WindowShows::Shown;
    ShowCalendar(false);
    return;
  }
  if (platform::WindowManagerReports()) return;  // answered at the report
  QTimer::singleShot(0, this, [this] { Follow(core::FollowWindow::Main); });
}

core::FollowWindow Frm_Base::AskedToMinimise() {
  if (const auto asked = platform::TakeMinimiseRequest(this, cld_.data()))
    return *asked == 0 ? core::FollowWindow::Main : core::FollowWindow::Calendar;
  return lastActive_;
}

void Frm_Base::CalendarStateReported() {
  // Where the window manager's reports reach the program, they are answered
  // in the order they came (platform::WatchWindowManager).
  if (steeringCalendar_ || platform::WindowManagerReports()) return;
  QTimer::singleShot(0, this, [this] { Follow(core::FollowWindow::Calendar); });
}

void Frm_Base::Follow(core::FollowWindow changed) {
  if (Mdl1::State().CldShown != 1 || ending_ || steeringCalendar_) return;
  const bool main = changed == core::FollowWindow::Main;
  QWidget* const window = main ? static_cast<QWidget*>(this) : cld_.data();
  QWidget* const other = main ? cld_.data() : static_cast<QWidget*>(this);
  // The changed window as Qt and the window manager hold it now, answered
  // once per change: Qt's event and the window manager's report of one
  // change come one after the other.
  const core::WindowShows now = ShowsNow(window);
  core::WindowShows& before = shownAtReport_[Index(changed)];
  if (now == before) return;
  if (main && before == core::WindowShows::Minimised && now == core::WindowShows::Shown)
    KeepFocusOnMainWindow();
  before = now;
  // The other window as its reports so far have shown it: a window manager
  // that takes one window along with the other has often changed both by
  // now, and only the order of the reports tells which went first.
  core::WindowShows otherShows = shownAtReport_[Index(main ? core::FollowWindow::Calendar
                                                           : core::FollowWindow::Main)];
  if (otherShows == core::WindowShows::Hidden) otherShows = ShowsNow(other);
  const core::FollowSteps steps =
      core::CalendarFollows(changed, now, otherShows, AskedToMinimise());
  if (steps.calendarComingBack) before = core::WindowShows::ComingBack;
  if (steps.calendar == core::WindowStep::BringBack) ShowCalendar(false);
  if (steps.calendar == core::WindowStep::TakeDown) TakeCalendarDown();
  if (steps.main == core::WindowStep::BringBack) BringMainBack(kMainBackTries);
}

void Frm_Base::BringMainBack(int triesLeft) {
  if (ending_) return;
  // A window manager still on its way to taking the window down (marked
  // hidden or iconic, not yet unmapped) undoes a restore asked now: it is
  // asked again a moment later. mutter keeps minimised windows mapped and
  // takes the request at the last try.
  if (triesLeft > 0 && ShowsNow(this) == core::WindowShows::Minimised &&
      !platform::WmIconicUnmapped(this) && platform::WindowManagerReports()) {
    QTimer::singleShot(kMainBackStepMs, this, [this, triesLeft] { BringMainBack(triesLeft - 1); });
    return;
  }
  // The window manager may have minimised it before Qt has taken that in,
  // and Qt's own restore then asks no more than to activate it.
  if (!isMinimized()) platform::MapIconicAgain(this);
  BringToFront(this);
}

std::optional<core::TwipPoint> Frm_Base::CalendarTopLeft() const {
  const auto* cld = qobject_cast<const Frm_Cld*>(cld_.data());
  return cld != nullptr ? cld->TopLeftTwips() : std::nullopt;
}

void Frm_Base::WatchCalendarReports() {
  platform::WatchWindowManager(this, [this] { Follow(core::FollowWindow::Main); });
  platform::ListenForMinimiseRequests();
  // The window of the two that was active last: a window manager takes the
  // focus away as it minimises.
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
    // Not the focus a window manager hands on as it minimises one of them.
    if (focus == nullptr || isMinimized() || (cld_ && cld_->isMinimized())) return;
    if (cld_ && focus == cld_->windowHandle() && !calendarKeepsNoFocus_.hasExpired()) {
      calendarKeepsNoFocus_ = QDeadlineTimer();
      activateWindow();
      return;
    }
    if (focus == windowHandle()) lastActive_ = core::FollowWindow::Main;
    if (cld_ && focus == cld_->windowHandle()) lastActive_ = core::FollowWindow::Calendar;
  });
}
