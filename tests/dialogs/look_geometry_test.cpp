/*
 * Pins the twip arithmetic behind the dialogs' raised and sunken look with fixed numbers, so no
 * widget or screen is involved.
 */
#include "dialogs/look_geometry.h"

#include <gtest/gtest.h>

namespace {

TEST(LookGeometryTest, SunkenFrameRunsAroundTheClientArea) {
  // Right and bottom lines stand 12 twips inside the client area: 3600 - 12 = 3588 and 1500 - 12 =
  // 1488. Only the bottom line runs the full 3600.
  const auto lines = SunkenFrame({3600, 1500});
  EXPECT_EQ(lines[0], (core::TwipLine{0, 0, 3588, 0}));        // Lin1 top
  EXPECT_EQ(lines[1], (core::TwipLine{0, 0, 0, 1488}));        // Lin2 left
  EXPECT_EQ(lines[2], (core::TwipLine{3588, 0, 3588, 1488}));  // Lin3 right
  EXPECT_EQ(lines[3], (core::TwipLine{0, 1488, 3600, 1488}));  // Lin4 bottom
}

TEST(LookGeometryTest, TwinStandsTwelveTwipsRightAndBelow) {
  const LabelPairRects pair = RaisedPair({-7, 125}, {1215, 180});
  EXPECT_EQ(pair.up, (core::TwipRect{-7, 125, 1215, 180}));
  // Only the position moves, -7 + 12 = 5 and 125 + 12 = 137; the size stays the same.
  EXPECT_EQ(pair.twin, (core::TwipRect{5, 137, 1215, 180}));
}

TEST(LookGeometryTest, UnitsRoundHalvesToEven) {
  struct Case {
    double n;
    int unit;
    int twips;
  } const cases[] = {
      {24, 150, 3600},   {2.5, 150, 375},
      {2.5, 120, 300},   {2.5, 133, 332},  // 332.5 goes down to the even neighbour
      {2.5, 131, 328},                     // 327.5 goes up
      {10.5, 150, 1575},
  };
  for (const Case& c : cases) EXPECT_EQ(InUnits(c.n, c.unit), c.twips) << c.n << " x " << c.unit;
}

TEST(LookGeometryTest, CentredLeftDropsTheRemainderTowardZero) {
  EXPECT_EQ(CentredLeft(3600, 1215), 1192);  // 2385 / 2
  // -615 / 2 is -307.5, which rounding down would turn into -308.
  EXPECT_EQ(CentredLeft(3600, 4215), -307);  // a line wider than the window, -615 / 2
}

}  // namespace
