#include "calendar/cld_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using core::TwipLine;
using core::TwipPoint;
using core::TwipRect;
using core::TwipSize;

// Pictures at 15 twips per pixel: buttons 30 x 18, tick boxes 12 x 12,
// caption pictures 45 x 12 pixels.
CldMeasures At15TwipsPerPixel(TwipSize large, TwipSize small) {
  return {large, small, {450, 270}, {180, 180}, {675, 180}};
}

TEST(CldLayoutTest, WorkedExample) {
  const CldLayout l = LayoutCalendar(At15TwipsPerPixel({300, 180}, {270, 165}));
  for (int k = 0; k < 7; ++k) {
    const auto i = static_cast<std::size_t>(k);
    EXPECT_EQ(l.headings[i].twin, (TwipRect{72 + 324 * k, 72, 300, 165})) << "LblWeek" << k;
    EXPECT_EQ(l.headings[i].up, (TwipRect{60 + 324 * k, 60, 300, 165})) << "LblWeekUp" << k;
  }
  for (int k = 0; k < calendar::kDayCells; ++k) {
    EXPECT_EQ(l.days[static_cast<std::size_t>(k)],
              (TwipRect{72 + 324 * (k % 7), 321 + 192 * (k / 7), 270, 180}))
        << "LblDay" << k;
  }
  EXPECT_EQ(l.days[35], (TwipRect{72, 1281, 270, 180}));
  EXPECT_EQ(l.days[36], (TwipRect{396, 1281, 270, 180}));
  EXPECT_EQ(l.com1, (TwipRect{2388, 72, 450, 270}));
  EXPECT_EQ(l.com2, (TwipRect{2838, 72, 450, 270}));
  EXPECT_EQ(l.prev, (TwipRect{2388, 366, 450, 270}));
  EXPECT_EQ(l.next, (TwipRect{2838, 366, 450, 270}));
  const int optionTops[3] = {744, 1020, 1296};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(l.ticks[i], (TwipRect{2388, optionTops[i], 180, 180})) << "CldOpt" << i + 1;
    EXPECT_EQ(l.captions[i], (TwipRect{2568, optionTops[i], 675, 180})) << "caption " << i + 1;
  }
  EXPECT_EQ(l.client, (TwipSize{3360, 1533}));
  EXPECT_EQ(l.frame[0], (TwipLine{0, 0, 3348, 0}));
  EXPECT_EQ(l.frame[1], (TwipLine{0, 0, 0, 1521}));
  EXPECT_EQ(l.frame[2], (TwipLine{3348, 0, 3348, 1521}));
  EXPECT_EQ(l.frame[3], (TwipLine{0, 1521, 3360, 1521}));
}

TEST(CldLayoutTest, ALargerTypeSizeWidensTheGridAndMovesButtonsAndOptionsRight) {
  // "SUN" measured at 14 and 13 points.
  const CldLayout l = LayoutCalendar(At15TwipsPerPixel({465, 285}, {435, 270}));
  EXPECT_EQ(l.headings[6].twin.left, 72 + 6 * (465 + 24));
  EXPECT_EQ(l.com1.left, 72 + 6 * 489 + 465 + 72);
  EXPECT_EQ(l.ticks[0].left, l.com1.left);
  EXPECT_EQ(l.captions[2].left, l.com1.left + 180);
  EXPECT_EQ(l.client.width, l.com2.right() + 72);
  EXPECT_EQ(l.days[0].top, 72 + 270 + 84);
  EXPECT_EQ(l.client.height, l.days[35].bottom() + 72);
}

TEST(CldLayoutTest, TheHeightFollowsTheGridEvenWhereTheOptionsReachLower) {
  // At a small type size the option column ends below the last grid row; the
  // window keeps the grid's height and the options are cut off.
  const CldLayout l = LayoutCalendar(At15TwipsPerPixel({90, 60}, {90, 45}));
  EXPECT_EQ(l.client.height, l.days[35].bottom() + 72);
  EXPECT_GT(l.ticks[2].bottom(), l.client.height);
  EXPECT_EQ(l.frame, SunkenFrame(l.client));
}

TEST(CldLayoutTest, HeadingsAreOnePointSmallerButNeverBelowOne) {
  const struct {
    int label;
    int days;
    int headings;
  } cases[] = {{9, 9, 8}, {8, 8, 7}, {18, 18, 17}, {2, 2, 1}, {1, 1, 1}, {0, 0, 1}, {-5, -5, 1}};
  for (const auto& c : cases) {
    const CldFontSizes s = CalendarFontSizes(c.label);
    EXPECT_EQ(s.days, c.days) << c.label;
    EXPECT_EQ(s.headings, c.headings) << c.label;
  }
}

struct PlaceCase {
  const char* name;
  int storedLeft;
  int storedTop;
  TwipPoint at;
};

class PlaceCalendarTest : public testing::TestWithParam<PlaceCase> {};

// A 3360 x 1833 outer window with a 300-twip title bar on a 12000 x 9000
// screen whose lowest 600 twips are a panel: centred at (4320, 3583).
TEST_P(PlaceCalendarTest, UsesTheStoredEdgesOrCentres) {
  const PlaceCase& c = GetParam();
  const CldPlacementInput in{c.storedLeft, c.storedTop,   {3360, 1833},
                             300,          {12000, 9000}, {{0, 0, 12000, 8400}}};
  EXPECT_EQ(PlaceCalendar(in), c.at);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Positions, PlaceCalendarTest,
    testing::Values(
        PlaceCase{"Stored",                     1200, 900,   {1200, 900}},
        PlaceCase{"ZeroIsTheScreenEdge",        0,    0,     {0, 0}},
        PlaceCase{"NegativeLeftCentres",        -1,   900,   {4320, 900}},
        PlaceCase{"LeftPast65500Centres",       70000, 900,  {4320, 900}},
        PlaceCase{"TopPast65500Centres",        1200, 65501, {1200, 3583}},
        PlaceCase{"RightPartlyOffStays",        11000, 900,  {11000, 900}},
        PlaceCase{"BottomPartlyOffStays",       1200, 8000,  {1200, 8000}},
        // Inside 0..65500 but on no screen: the title bar could not be reached.
        PlaceCase{"OffEveryScreenCentres",      60000, 900,  {4320, 3583}},
        PlaceCase{"BelowThePanelCentres",       1200, 8500,  {4320, 3583}},
        PlaceCase{"TooLittleBarLeftCentres",    11800, 900,  {4320, 3583}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST(PlaceCalendarTest, ASecondScreenKeepsAPositionOnIt) {
  // A second screen to the right of the first: a position on it stands.
  const CldPlacementInput in{20000, 900,           {3360, 1833},
                             300,   {12000, 9000}, {{0, 0, 12000, 8400}, {12000, 0, 12000, 9000}}};
  EXPECT_EQ(PlaceCalendar(in), (TwipPoint{20000, 900}));
}

// Layout B in twips: a 1920 x 1080 monitor and the primary 1280 x 1024 on its
// right, with the main window on the right-hand one.
TEST(PlaceCalendarTest, SeveralMonitors) {
  const std::vector<TwipRect> monitors{{0, 0, 28800, 16200}, {28800, 0, 19200, 15360}};
  struct {
    const char* name;
    int storedLeft, storedTop;
    std::vector<TwipRect> full;
    TwipPoint at;
  } const cases[] = {
      // Off every monitor: centred on the main window's monitor, not at 0,0.
      {"FallbackOnTheMainWindowsMonitor", 60000, 900, monitors, {36720, 6763}},
      {"StoredOnTheSecond", 40000, 900, monitors, {40000, 900}},
      // Left of the primary (as Windows has it): a negative place stands.
      {"NegativeOnAMonitor",
       -15000,
       900,
       {{-28800, 0, 28800, 16200}, {0, 0, 19200, 15360}},
       {-15000, 900}},
      {"FirstStartKeepsTheCorner", 0, 0, monitors, {0, 0}},
  };
  for (const auto& c : cases) {
    CldPlacementInput in{c.storedLeft,   c.storedTop, {3360, 1833}, 300,
                         {19200, 15360}, c.full,      {28800, 0},   c.full};
    EXPECT_EQ(PlaceCalendar(in), c.at) << c.name;
  }
}

}  // namespace
