/*
 * Checks the two decisions start-up takes from a loaded settings record. The first half feeds
 * single values through ApplyStartupDefaults, which both returns the choices for the window and
 * corrects the record in place, so each case states the two results separately. The second half
 * restores the main window's rectangle from the saved position, size and screen size. Each restore
 * case runs twice, once against a written-out rectangle and once to show that the version for
 * several monitors agrees when there is only one.
 */
#include "core/startup_rules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using core::SettingsRecord;
using core::StartupChoices;
using core::TwipRect;
using core::WindowState;

// What start-up makes of an empty file: every check has stored its default.
SettingsRecord ClearedAfterDefaults() {
  // A new record is all cleared, so just the three fields whose default is not 0 or empty need
  // setting.
  SettingsRecord r;
  r.TextFontName = u"Terminal";
  r.TextFontSize = 13;
  r.LabelFontSize = 9;
  return r;
}

// The choices that belong to the record above; a case changes only the members its value affects.
const StartupChoices kDefaultChoices{u"Terminal",         13,    false, false,
                                     WindowState::Normal, false, false};

// Each function edits a record or choices that already hold a starting state, so a case lists
// differences only: read starts from a cleared record, stored from ClearedAfterDefaults and chosen
// from kDefaultChoices.
struct DefaultsCase {
  const char* name;
  std::function<void(SettingsRecord&)> read;    // the values the file supplied
  std::function<void(SettingsRecord&)> stored;  // how they stand afterwards
  std::function<void(StartupChoices&)> chosen;
};

class StartupDefaultsTest : public testing::TestWithParam<DefaultsCase> {};

TEST_P(StartupDefaultsTest, ChoosesAndStoresBack) {
  const DefaultsCase& c = GetParam();
  SettingsRecord r;
  c.read(r);
  // The record is changed by this call, so r from here on is what would be stored, no longer what
  // was read.
  const StartupChoices got = core::ApplyStartupDefaults(r);

  // Built from the defaults and not from r, so that a rejected value left standing in the record
  // fails the test.
  SettingsRecord expectedRecord = ClearedAfterDefaults();
  c.stored(expectedRecord);
  StartupChoices expectedChoices = kDefaultChoices;
  c.chosen(expectedChoices);
  EXPECT_EQ(r, expectedRecord);
  EXPECT_EQ(got, expectedChoices);
}

using R = SettingsRecord;
using C = StartupChoices;
// For cases whose choices stay at the defaults, whether the value was rejected or has no effect on
// them.
const auto kSame = [](C&) {};

// A rejected value is replaced in the record as well as in the choices: size 73 or -13 becomes 13,
// start mode 7 and calendar flag 2 become 0. Bold and italic count as on only for -1, so bold 1
// and italic 255 are stored back as 0. The label size is not held to a range in the same way: 20
// and -4 both stay, while the 0 of an empty file becomes 9.
INSTANTIATE_TEST_SUITE_P(
    Fields, StartupDefaultsTest,
    testing::Values(
        DefaultsCase{"EmptyFile", [](R&) {}, [](R&) {}, kSame},
        DefaultsCase{"FontNameKept", [](R& r) { r.TextFontName = u"ＭＳ ゴシック"; },
                     [](R& r) { r.TextFontName = u"ＭＳ ゴシック"; },
                     [](C& c) { c.fontName = u"ＭＳ ゴシック"; }},
        DefaultsCase{"FontSize1", [](R& r) { r.TextFontSize = 1; },
                     [](R& r) { r.TextFontSize = 1; }, [](C& c) { c.fontSize = 1; }},
        DefaultsCase{"FontSize72", [](R& r) { r.TextFontSize = 72; },
                     [](R& r) { r.TextFontSize = 72; }, [](C& c) { c.fontSize = 72; }},
        DefaultsCase{"FontSize73", [](R& r) { r.TextFontSize = 73; }, [](R&) {}, kSame},
        DefaultsCase{"FontSizeNegative", [](R& r) { r.TextFontSize = -13; }, [](R&) {}, kSame},
        DefaultsCase{"BoldTrue", [](R& r) { r.TextFontBold = -1; },
                     [](R& r) { r.TextFontBold = -1; }, [](C& c) { c.bold = true; }},
        DefaultsCase{"BoldOneIsOff", [](R& r) { r.TextFontBold = 1; }, [](R&) {}, kSame},
        DefaultsCase{"ItalicTrue", [](R& r) { r.TextFontItalic = -1; },
                     [](R& r) { r.TextFontItalic = -1; }, [](C& c) { c.italic = true; }},
        DefaultsCase{"ItalicOddIsOff", [](R& r) { r.TextFontItalic = 255; }, [](R&) {}, kSame},
        DefaultsCase{"LabelSize20Kept", [](R& r) { r.LabelFontSize = 20; },
                     [](R& r) { r.LabelFontSize = 20; }, kSame},
        DefaultsCase{"LabelSizeNegativeKept", [](R& r) { r.LabelFontSize = -4; },
                     [](R& r) { r.LabelFontSize = -4; }, kSame},
        DefaultsCase{"StartMode1", [](R& r) { r.StartMode = 1; }, [](R& r) { r.StartMode = 1; },
                     [](C& c) { c.state = WindowState::Minimised; }},
        DefaultsCase{"StartMode2", [](R& r) { r.StartMode = 2; }, [](R& r) { r.StartMode = 2; },
                     [](C& c) { c.state = WindowState::Maximised; }},
        DefaultsCase{"StartMode7", [](R& r) { r.StartMode = 7; }, [](R&) {}, kSame},
        DefaultsCase{"CalendarOpen", [](R& r) { r.CldOpen = 1; }, [](R& r) { r.CldOpen = 1; },
                     [](C& c) { c.calendarShown = c.calendarOpenNow = true; }},
        DefaultsCase{"CalendarOpen2", [](R& r) { r.CldOpen = 2; }, [](R&) {}, kSame},
        // A minimised start opens the calendar only when the window is restored.
        DefaultsCase{"CalendarWithMinimisedStart",
                     [](R& r) {
                       r.CldOpen = 1;
                       r.StartMode = 1;
                     },
                     [](R& r) {
                       r.CldOpen = 1;
                       r.StartMode = 1;
                     },
                     [](C& c) {
                       // calendarOpenNow is left at false on purpose: the calendar is wanted but
                       // must not open yet. The maximised case below sets both flags.
                       c.calendarShown = true;
                       c.state = WindowState::Minimised;
                     }},
        DefaultsCase{"CalendarWithMaximisedStart",
                     [](R& r) {
                       r.CldOpen = 1;
                       r.StartMode = 2;
                     },
                     [](R& r) {
                       r.CldOpen = 1;
                       r.StartMode = 2;
                     },
                     [](C& c) {
                       c.calendarShown = c.calendarOpenNow = true;
                       c.state = WindowState::Maximised;
                     }}),
    [](const testing::TestParamInfo<DefaultsCase>& info) { return std::string(info.param.name); });

// The unit image is 10 by 10 pixels at 15 twips per pixel: a default window
// is 7200 by 4800 twips. The window starts at (1000, 800) before any restore.
constexpr core::TwipSize kUnit{150, 150};
// Deliberately not the centred place, which on a 19200 x 14400 screen is (6000, 4800) for the
// default size. A result of (1000, 800) therefore shows that the initial place was kept, not that
// the window was centred.
constexpr core::TwipPoint kInitial{1000, 800};

// All values are in twips. The members are filled by position, so their order must match the rows
// below; available comes last because most rows leave it out.
struct RestoreCase {
  const char* name;
  std::int32_t left, top, width, height;  // BaseLeft, BaseTop, BaseWidth, BaseHeight
  std::int32_t savedWidth, savedHeight;   // ScreenWidth, ScreenHeight
  core::TwipSize screen;
  TwipRect expected;
  core::TwipSize available{};  // the screen's area for windows; 0: not known
};

// Fills only the six fields the restore cases vary; the rest stay cleared.
SettingsRecord SavedRecord(const RestoreCase& c) {
  SettingsRecord r;
  r.BaseLeft = c.left;
  r.BaseTop = c.top;
  r.BaseWidth = c.width;
  r.BaseHeight = c.height;
  r.ScreenWidth = c.savedWidth;
  r.ScreenHeight = c.savedHeight;
  return r;
}

class RestoreMainWindowTest : public testing::TestWithParam<RestoreCase> {};

// The expected rectangles follow from this order: settle the size, with 1 or less giving the
// default; reduce it to the available area where that is known; find the position; push the window
// back from the right and bottom edges. The push comes last and has no lower bound of 0, so on a 0
// x 0 screen the default window ends at (-7200, -4800).
TEST_P(RestoreMainWindowTest, PlacesTheWindow) {
  const RestoreCase& c = GetParam();
  const SettingsRecord r = SavedRecord(c);
  const TwipRect got = core::RestoreMainWindow(r, c.screen, kUnit, kInitial, c.available);
  EXPECT_EQ(got, c.expected) << got.left << ", " << got.top << ", " << got.width << " x "
                             << got.height;
}

// A lone monitor at 0,0 gives every result the one-screen restore gives,
// with the window's initial place centred on the screen as start-up has it.
TEST_P(RestoreMainWindowTest, ALoneMonitorGivesTheSame) {
  const RestoreCase& c = GetParam();
  const SettingsRecord r = SavedRecord(c);
  // 48 by 32 units is the default window size, 7200 x 4800 here. On the 7000 x 4600 screen this
  // gives (-100, -100).
  const core::TwipPoint centred{(c.screen.width - kUnit.width * 48) / 2,
                                (c.screen.height - kUnit.height * 32) / 2};
  const core::Monitors lone{{{0, 0, c.screen.width, c.screen.height},
                             {0, 0, c.available.width, c.available.height},
                             true,
                             1.0}};
  // Compared with the one-screen function and not with c.expected, because the initial place
  // differs: an empty file gives (6000, 4800) here, not (1000, 800).
  EXPECT_EQ(core::RestoreMainWindowOn(r, lone, kUnit, 300),
            core::RestoreMainWindow(r, c.screen, kUnit, centred, c.available));
}

// An edge from 0 to 65500 is scaled by the present screen over the saved one: 3000 * 19200 / 9600
// = 6000. Any other edge centres its axis, even with no saved screen: (19200 - 7201) / 2 gives
// 5999. With an edge in range but no saved screen the initial place stays, and 1000 + 18500 passes
// 19200, so the left edge becomes 700. In the last case 65500 * 2000000 is far beyond 32 bits
// before the push brings it to 2000000 - 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, RestoreMainWindowTest,
    testing::Values(
        RestoreCase{"EmptyFile", 0, 0, 0, 0, 0, 0, {19200, 14400}, {1000, 800, 7200, 4800}},
        RestoreCase{"Proportional",
                    3000,
                    900,
                    7200,
                    4800,
                    9600,
                    7200,
                    {19200, 14400},
                    {6000, 1800, 7200, 4800}},
        // 6000 + 15000 would pass the right edge; 6000 + 9000 would pass the bottom.
        RestoreCase{"PushedBackOnScreen",
                    3000,
                    4500,
                    15000,
                    9000,
                    9600,
                    7200,
                    {19200, 14400},
                    {4200, 5400, 15000, 9000}},
        RestoreCase{"NegativeCentres",
                    -480,
                    -1,
                    7201,
                    4800,
                    9600,
                    7200,
                    {19200, 14400},
                    {5999, 4800, 7201, 4800}},
        // A window wider than the screen: the half of -201 is taken toward zero.
        RestoreCase{"CentredWiderThanTheScreen",
                    -480,
                    -480,
                    7201,
                    4801,
                    9600,
                    7200,
                    {7000, 4600},
                    {-100, -100, 7201, 4801}},
        RestoreCase{"Edge65500Proportional",
                    65500,
                    65500,
                    7200,
                    4800,
                    131000,
                    131000,
                    {19200, 14400},
                    {9600, 7200, 7200, 4800}},
        RestoreCase{"Edge65501Centres",
                    65501,
                    65501,
                    7200,
                    4800,
                    131000,
                    131000,
                    {19200, 14400},
                    {6000, 4800, 7200, 4800}},
        // 1500.5 goes to the even 1500, 1501.5 to 1502.
        RestoreCase{"HalvesToEven",
                    3001,
                    3003,
                    7200,
                    4800,
                    38400,
                    28800,
                    {19200, 14400},
                    {1500, 1502, 7200, 4800}},
        RestoreCase{"SizeOneIsDefault", 0, 0, 1, 1, 0, 0, {19200, 14400}, {1000, 800, 7200, 4800}},
        RestoreCase{"SizeTwoIsKept", 0, 0, 2, 2, 0, 0, {19200, 14400}, {1000, 800, 2, 2}},
        RestoreCase{"NegativeSizeIsDefault",
                    0,
                    0,
                    -7200,
                    -1,
                    0,
                    0,
                    {19200, 14400},
                    {1000, 800, 7200, 4800}},
        // No saved screen size: the initial position stays, the edge check still applies.
        RestoreCase{"NoSavedScreenKeepsInitial",
                    500,
                    500,
                    18500,
                    14000,
                    0,
                    0,
                    {19200, 14400},
                    {700, 400, 18500, 14000}},
        RestoreCase{
            "ZeroScreenAndNoSavedScreen", 100, 100, 0, 0, 0, 0, {0, 0}, {-7200, -4800, 7200, 4800}},
        RestoreCase{"ZeroScreen", 3000, 3000, 0, 0, 9600, 7200, {0, 0}, {-7200, -4800, 7200, 4800}},
        // Saved on a larger screen: too large for the area the panels leave
        // (15360 x 11040 of a 15360 x 11520 screen), the size is reduced to it
        // first, then placed as ever: 1600 across is pushed back to 0, 1600 down
        // to 11520 - 11040.
        RestoreCase{"LargerThanTheAreaIsReducedThenPlaced",
                    3000,
                    3000,
                    30000,
                    20000,
                    28800,
                    21600,
                    {15360, 11520},
                    {0, 480, 15360, 11040},
                    {15360, 11040}},
        // Only the axis that does not fit is reduced; a size equal to the area stays.
        RestoreCase{"OnlyTheAxisTooLargeIsReduced",
                    -1,
                    -1,
                    15360,
                    2000000000,
                    0,
                    0,
                    {15360, 11520},
                    {0, 240, 15360, 11040},
                    {15360, 11040}},
        RestoreCase{"CentredWhenReduced",
                    -480,
                    -480,
                    7201,
                    4801,
                    9600,
                    7200,
                    {7000, 4600},
                    {0, 0, 7000, 4600},
                    {7000, 4600}},
        // The largest factor a damaged file can give still yields a whole edge.
        RestoreCase{
            "HugeFactor", 65500, 65500, 2, 2, 1, 1, {2000000, 2000000}, {1999998, 1999998, 2, 2}}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

}  // namespace
