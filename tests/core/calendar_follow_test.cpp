#include "core/calendar_follow.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <utility>
#include <vector>

namespace {

using core::FollowSteps;
using core::FollowWindow;
using core::WindowShows;
using core::WindowStep;

constexpr auto Main = FollowWindow::Main;
constexpr auto Cal = FollowWindow::Calendar;
constexpr auto Shown = WindowShows::Shown;
constexpr auto Min = WindowShows::Minimised;
constexpr auto Hidden = WindowShows::Hidden;
constexpr auto None = WindowStep::Nothing;
constexpr auto Back = WindowStep::BringBack;
constexpr auto Down = WindowStep::TakeDown;

struct RuleCase {
  const char* name;
  FollowWindow changed;
  WindowShows now;
  WindowShows other;
  FollowSteps steps;
  FollowWindow asked = Main;
};

class CalendarFollowRuleTest : public testing::TestWithParam<RuleCase> {};

TEST_P(CalendarFollowRuleTest, AnswersOneReport) {
  const RuleCase& c = GetParam();
  EXPECT_EQ(core::CalendarFollows(c.changed, c.now, c.other, c.asked), c.steps);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rules, CalendarFollowRuleTest,
    testing::Values(
        RuleCase{"MainDownCalendarShown", Main, Min, Shown, {None, Down}},
        RuleCase{"MainDownCalendarTakenAlong", Main, Min, Min, {None, None}},
        // openbox minimises the main window first when the calendar is asked.
        RuleCase{"MainDownCalendarAsked", Main, Min, Shown, {Back, None}, Cal},
        RuleCase{"MainDownCalendarAskedTakenAlong", Main, Min, Min, {None, None}, Cal},
        RuleCase{"MainDownCalendarNotLoaded", Main, Min, Hidden, {None, None}},
        RuleCase{"MainBackCalendarDown", Main, Shown, Min, {None, Back}},
        RuleCase{"MainBackCalendarNotLoaded", Main, Shown, Hidden, {None, Back}},
        // Every size change of the shown main window shows the calendar.
        RuleCase{"MainResizedCalendarShown", Main, Shown, Shown, {None, Back}},
        RuleCase{"CalendarDownAlone", Cal, Min, Shown, {None, Back, true}},
        RuleCase{"CalendarDownAloneMainAsked", Cal, Min, Shown, {None, Back, true}, Main},
        // The window manager takes the main window along with the calendar.
        RuleCase{"MainDownCalendarComingBack", Main, Min, WindowShows::ComingBack, {Back, None}},
        RuleCase{"CalendarDownWithMain", Cal, Min, Min, {None, None}},
        RuleCase{"CalendarBackMainDown", Cal, Shown, Min, {Back, None}},
        RuleCase{"CalendarBackMainShown", Cal, Shown, Shown, {None, None}},
        // The main window closed with the calendar left running.
        RuleCase{"CalendarDownMainGone", Cal, Min, Hidden, {None, None}},
        RuleCase{"CalendarBackMainGone", Cal, Shown, Hidden, {None, None}},
        RuleCase{"HiddenIsNoReport", Cal, Hidden, Min, {None, None}}),
    [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });
// clang-format on

// A window manager's reports, and the program answering each by its steps,
// which the window manager carries out and reports in turn.
struct Report {
  FollowWindow window;
  WindowShows shows;
};
// What the window manager does at once, then reports in the order given,
// and the window the minimise (if any) was asked for.
struct Burst {
  std::vector<Report> reports;
  FollowWindow asked = Main;
};

struct SequenceCase {
  const char* name;
  std::array<WindowShows, 2> start;  // main, calendar
  std::vector<Burst> bursts;
  std::array<WindowShows, 2> end;
};

class CalendarFollowSequenceTest : public testing::TestWithParam<SequenceCase> {};

std::size_t Index(FollowWindow w) { return w == Main ? 0 : 1; }

TEST_P(CalendarFollowSequenceTest, NeverPartsTheWindows) {
  const SequenceCase& c = GetParam();
  std::array<WindowShows, 2> shows = c.start;  // as the window manager holds them
  std::array<WindowShows, 2> seen = c.start;   // as the program answered them
  for (const Burst& burst : c.bursts) {
    for (const Report& r : burst.reports) shows[Index(r.window)] = r.shows;
    std::deque<Report> reports(burst.reports.begin(), burst.reports.end());
    int answered = 0;
    while (!reports.empty()) {
      ASSERT_LT(++answered, 20) << "the windows go down and come back without end";
      const Report r = reports.front();
      reports.pop_front();
      if (seen[Index(r.window)] == r.shows) continue;  // answered already
      seen[Index(r.window)] = r.shows;
      const FollowWindow other = r.window == Main ? Cal : Main;
      const FollowSteps steps = core::CalendarFollows(r.window, r.shows, seen[Index(other)], burst.asked);
      if (steps.calendarComingBack) seen[Index(Cal)] = WindowShows::ComingBack;
      const std::pair<FollowWindow, WindowStep> done[2] = {{Main, steps.main},
                                                           {Cal, steps.calendar}};
      for (const auto& [w, step] : done) {
        if (step == None) continue;
        const WindowShows next = step == Back ? Shown : Min;
        if (shows[Index(w)] == next) continue;  // nothing changes, nothing reported
        shows[Index(w)] = next;
        reports.push_back({w, next});
      }
    }
    EXPECT_FALSE(shows[0] == Min && shows[1] == Shown) << "the calendar shows alone";
  }
  EXPECT_EQ(shows, c.end);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    WindowManagers, CalendarFollowSequenceTest,
    testing::Values(
        // openbox, xfwm4: a minimise of the calendar takes it down alone.
        SequenceCase{"CalendarMinimisedAlone", {Shown, Shown}, {{{{Cal, Min}}, Cal}}, {Shown, Shown}},
        // openbox, mutter: the main window goes down alone.
        SequenceCase{"MainMinimisedAlone", {Shown, Shown}, {{{{Main, Min}}}}, {Min, Min}},
        // xfwm4, KWin: the calendar is taken along, reported after the main
        // window.
        SequenceCase{"CalendarTakenAlong", {Shown, Shown},
                     {{{{Main, Min}, {Cal, Min}}}}, {Min, Min}},
        // openbox, the calendar asked: the main window is taken along,
        // reported after the calendar or, for a calendar it knows as the main
        // window's, before it. Both stay.
        SequenceCase{"MainTakenAlongReportedLast", {Shown, Shown},
                     {{{{Cal, Min}, {Main, Min}}, Cal}}, {Shown, Shown}},
        SequenceCase{"MainTakenAlongReportedFirst", {Shown, Shown},
                     {{{{Main, Min}, {Cal, Min}}, Cal}}, {Shown, Shown}},
        // The main window minimised once the calendar is back from its own.
        SequenceCase{"MainMinimisedAfterCalendarBack", {Shown, Shown},
                     {{{{Cal, Min}}, Cal}, {{{Main, Min}}}}, {Min, Min}},
        // Restored from a window list or by a script, either brings both.
        SequenceCase{"CalendarRestored", {Min, Min}, {{{{Cal, Shown}}}}, {Shown, Shown}},
        SequenceCase{"MainRestored", {Min, Min}, {{{{Main, Shown}}}}, {Shown, Shown}},
        // xfwm4 restores the tool window with the main window.
        SequenceCase{"BothRestoredCalendarFirst", {Min, Min},
                     {{{{Cal, Shown}, {Main, Shown}}}}, {Shown, Shown}},
        // A minimised start: the calendar loads at the first restore.
        SequenceCase{"MinimisedStartRestored", {Min, Hidden}, {{{{Main, Shown}}}}, {Shown, Shown}},
        // Three cycles of each way, in turn.
        SequenceCase{"Cycles", {Shown, Shown},
                     {{{{Main, Min}, {Cal, Min}}, Cal}, {{{Main, Min}}}, {{{Cal, Shown}}},
                      {{{Main, Min}, {Cal, Min}}}, {{{Main, Shown}}}, {{{Cal, Min}}, Cal},
                      {{{Main, Min}}}, {{{Cal, Shown}, {Main, Shown}}}},
                     {Shown, Shown}}),
    [](const testing::TestParamInfo<SequenceCase>& info) { return info.param.name; });
// clang-format on

}  // namespace
