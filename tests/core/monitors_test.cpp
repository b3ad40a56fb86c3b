#include "core/monitors.h"

#include <gtest/gtest.h>

#include "core/startup_rules.h"

namespace {

using core::Monitor;
using core::Monitors;
using core::TwipPoint;
using core::TwipRect;

// Monitors in pixels at 15 twips per pixel, their whole area free.
Monitor Px(int x, int y, int w, int h, bool primary = false, double scale = 1.0) {
  const TwipRect r{x * 15, y * 15, w * 15, h * 15};
  return {r, r, primary, scale};
}

// The desktops the placement must serve (the primary one marked).
const Monitors kA{Px(0, 0, 1920, 1080, true), Px(1920, 0, 1280, 1024)};
const Monitors kB{Px(0, 0, 1920, 1080), Px(1920, 0, 1280, 1024, true)};
const Monitors kC{Px(0, 0, 1280, 1024), Px(1280, 0, 1920, 1080, true)};
const Monitors kD{Px(0, 360, 1280, 720), Px(1280, 0, 1920, 1080, true)};
const Monitors kE{Px(0, 0, 1024, 768), Px(1024, 0, 1920, 1080, true)};
const Monitors kV{Px(0, 0, 1920, 1080), Px(0, 1080, 1920, 1080, true)};
const Monitors kF{Px(0, 0, 2560, 1440, true), Px(2560, 0, 2560, 1440)};
// As Windows reports a monitor left of the primary one.
const Monitors kLeftOfPrimary{Px(-1280, 0, 1280, 1024), Px(0, 0, 1920, 1080, true)};
// Layout B at a scale of 2: logical sizes halved, each origin where it was.
const Monitors kB2{Px(0, 0, 960, 540, false, 2.0), Px(1920, 0, 640, 512, true, 2.0)};
// Layout A with a 40-pixel task bar along the foot of the right-hand monitor.
const Monitors kAPanel = [] {
  Monitors m = kA;
  m[1].available = {1920 * 15, 0, 1280 * 15, 984 * 15};
  return m;
}();
// Layout B with a 40-pixel panel along the top of the primary monitor.
const Monitors kBPanel = [] {
  Monitors m = kB;
  m[1].available = {1920 * 15, 40 * 15, 1280 * 15, 984 * 15};
  return m;
}();

constexpr core::TwipSize kUnit{150, 150};  // a default window of 7200 x 4800
constexpr int kTitleBar = 300;

struct RestoreCase {
  const char* name;
  Monitors monitors;
  TwipRect saved;              // BaseLeft, BaseTop, BaseWidth, BaseHeight (in pixels)
  core::TwipSize savedScreen;  // ScreenWidth, ScreenHeight (in pixels)
  TwipRect expected;           // in pixels
};

TwipRect TimesFifteen(TwipRect r) { return {r.left * 15, r.top * 15, r.width * 15, r.height * 15}; }

class RestoreOnMonitorsTest : public testing::TestWithParam<RestoreCase> {};

TEST_P(RestoreOnMonitorsTest, PlacesTheMainWindow) {
  const RestoreCase& c = GetParam();
  const TwipRect saved = TimesFifteen(c.saved);
  core::SettingsRecord r;
  r.BaseLeft = saved.left;
  r.BaseTop = saved.top;
  r.BaseWidth = saved.width;
  r.BaseHeight = saved.height;
  r.ScreenWidth = c.savedScreen.width * 15;
  r.ScreenHeight = c.savedScreen.height * 15;
  const TwipRect got = core::RestoreMainWindowOn(r, c.monitors, kUnit, kTitleBar);
  const TwipRect want = TimesFifteen(c.expected);
  EXPECT_EQ(got, want) << got.left / 15 << ", " << got.top / 15 << " " << got.width / 15 << " x "
                       << got.height / 15;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Layouts, RestoreOnMonitorsTest,
    testing::Values(
        // Saved on the second monitor, the primary's size unchanged: exactly there.
        RestoreCase{"ABackOnTheRight",       kA, {2400, 300, 480, 320}, {1920, 1080}, {2400, 300, 480, 320}},
        RestoreCase{"BBackOnThePrimary",     kB, {2400, 300, 480, 320}, {1280, 1024}, {2400, 300, 480, 320}},
        RestoreCase{"CBackOnThePrimary",     kC, {2000, 300, 480, 320}, {1920, 1080}, {2000, 300, 480, 320}},
        RestoreCase{"DBackOnTheLowerLeft",   kD, {100, 700, 480, 320},  {1920, 1080}, {100, 700, 480, 320}},
        RestoreCase{"VBackOnTheLowerOne",    kV, {720, 1500, 480, 320}, {1920, 1080}, {720, 1500, 480, 320}},
        // 4400 pixels are 66000 twips: an edge past 65500 stands on a second monitor.
        RestoreCase{"FPast65500Stands",      kF, {4400, 300, 480, 320}, {2560, 1440}, {4400, 300, 480, 320}},
        RestoreCase{"LeftOfThePrimary",      kLeftOfPrimary, {-1000, 200, 480, 320}, {1920, 1080},
                    {-1000, 200, 480, 320}},
        // Saved with another primary size: in proportion on the primary, from its origin.
        RestoreCase{"BOtherScreenSizeProportional", kB, {200, 300, 480, 320}, {640, 480},
                    {1920 + 400, 640, 480, 320}},
        // Across the seam: on no monitor wholly, so the one-screen rules on the primary.
        RestoreCase{"AcrossTheSeamOnThePrimary", kB, {1800, 300, 480, 320}, {1280, 1024},
                    {1920 + 1280 - 480, 300, 480, 320}},
        RestoreCase{"NegativeOnNoMonitorCentres", kB, {-100, 300, 480, 320}, {1280, 1024},
                    {1920 + 400, 300, 480, 320}},
        // Lower left of a lone 1920 x 1080 monitor, then a small one added on its left:
        // the window keeps its place on the primary, counted from the primary's origin.
        RestoreCase{"EMonitorAddedOnTheLeft", kE, {1, 759, 480, 320}, {1920, 1080},
                    {1024 + 1, 759, 480, 320}},
        // First starts: centred on the primary.
        RestoreCase{"BFirstStart",           kB, {0, 0, 0, 0},   {0, 0},       {1920 + 400, 352, 480, 320}},
        RestoreCase{"EFirstStart",           kE, {0, 0, 0, 0},   {0, 0},       {1024 + 720, 380, 480, 320}},
        RestoreCase{"B2FirstStart",          kB2, {0, 0, 0, 0},  {0, 0},       {1920 + 80, 96, 480, 320}},
        // At a scale of 2 a window saved on the right-hand monitor comes back there.
        RestoreCase{"B2BackOnThePrimary",    kB2, {2000, 100, 240, 160}, {640, 512}, {2000, 100, 240, 160}},
        // Larger than the monitor's free area: reduced to it, not to the primary's.
        RestoreCase{"AReducedToTheRightMonitor", kAPanel, {1920, 0, 1280, 1024}, {1920, 1080},
                    {1920, 0, 1280, 984}},
        // The primary's top edge lies under a panel: the title bar is pushed into reach.
        RestoreCase{"BPushedBelowThePanel",  kBPanel, {0, 0, 480, 320}, {1920, 1080},
                    {1920, 40, 480, 320}}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(MonitorOfTest, TheLargestShareOrThePrimary) {
  struct Case {
    const char* name;
    Monitors monitors;
    TwipRect frame;     // pixels
    TwipPoint monitor;  // the chosen monitor's top-left corner, in pixels
  } cases[] = {
      {"WhollyOnTheRight", kA, {2400, 300, 480, 320}, {1920, 0}},
      {"MostlyOnTheLeft", kE, {700, 380, 480, 320}, {0, 0}},
      {"MostlyOnTheRight", kE, {800, 380, 480, 320}, {1024, 0}},
      {"EqualSharesTakeTheFirst", kA, {1680, 0, 480, 320}, {0, 0}},
      {"OnNoMonitorThePrimary", kB, {5000, 5000, 480, 320}, {1920, 0}},
      {"StackedLower", kV, {0, 1000, 480, 320}, {0, 1080}},
      {"LeftOfThePrimary", kLeftOfPrimary, {-500, 0, 480, 320}, {-1280, 0}},
  };
  for (const Case& c : cases) {
    const TwipRect got = core::MonitorOf(c.monitors, TimesFifteen(c.frame)).full;
    EXPECT_EQ((TwipPoint{got.left, got.top}), (TwipPoint{c.monitor.x * 15, c.monitor.y * 15}))
        << c.name;
  }
  EXPECT_EQ(core::MonitorOf({}, {0, 0, 10, 10}), Monitor{});
}

TEST(KeepInReachTest, MovesAnUnreachableTitleBarOntoTheNearestFreeArea) {
  struct Case {
    const char* name;
    Monitors monitors;
    TwipRect frame;      // pixels
    TwipPoint expected;  // pixels
  } cases[] = {
      {"ReachableStays", kD, {1200, 400, 480, 320}, {1200, 400}},
      // Above the lower-left monitor in D: nothing there, pushed down onto it.
      {"AboveTheLowerLeftMonitor", kD, {12, 12, 480, 320}, {12, 360}},
      {"BelowTheSmallMonitor", kE, {1, 759, 480, 320}, {1, 768 - 320}},
      // Too little of the bar on the left monitor (less than its height across).
      {"BarEndsJustOnTheLeft", kA, {-470, 100, 480, 320}, {0, 100}},
      {"FarRightOfEverything", kA, {9000, 100, 480, 320}, {3200 - 480, 100}},
      {"WiderThanTheMonitorStartsAtItsLeft", kE, {0, 1200, 2000, 320}, {1024, 1080 - 320}},
  };
  for (const Case& c : cases) {
    const TwipPoint got = core::KeepInReach(TimesFifteen(c.frame), 20 * 15, c.monitors);
    EXPECT_EQ(got, (TwipPoint{c.expected.x * 15, c.expected.y * 15}))
        << c.name << ": " << got.x / 15 << ", " << got.y / 15;
  }
  EXPECT_EQ(core::KeepInReach({-9000, -9000, 100, 100}, 300, {}), (TwipPoint{-9000, -9000}));
}

// Qt keeps each screen's top-left corner in its logical coordinates; the
// distance from it is in the screen's own scale.
TEST(ScreenScaleTest, ConvertsFromTheScreensOrigin) {
  struct Case {
    double logical, origin, scale, device;
  } cases[] = {{100, 0, 2, 200},        {2000, 1920, 2, 2080},  {1920, 1920, 2, 1920},
               {2000, 1920, 1.5, 2040}, {-100, -1280, 2, 1080}, {500, 0, 1, 500}};
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(core::LogicalToDevice(c.logical, c.origin, c.scale), c.device) << c.logical;
    EXPECT_DOUBLE_EQ(core::DeviceToLogical(c.device, c.origin, c.scale), c.logical) << c.device;
  }
}

}  // namespace
