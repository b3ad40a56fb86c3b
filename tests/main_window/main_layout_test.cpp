/*
 * Checks the main window's geometry as plain arithmetic in twips, without making a window. The
 * layout tests give LayoutMainWindow a client size and nine button faces, and compare the buttons,
 * pages and frame lines it returns with fixed numbers. The corner tests place a window in the
 * corners of a screen that starts at 0, 0, then of a monitor with an origin of its own.
 */
#include "main_window/main_layout.h"

#include <gtest/gtest.h>

#include "main_window/placement.h"

namespace {

// The faces at 15 twips per pixel: Com01 and Com04 are 10 x 20 pixels, the
// others 35 x 20.
constexpr core::TwipSize kNarrow{150, 300};
constexpr core::TwipSize kWide{525, 300};
constexpr std::array<core::TwipSize, 9> kFaces{kNarrow, kWide, kWide, kNarrow, kWide,
                                               kWide,   kWide, kWide, kWide};

TEST(MainLayoutTest, WorkedExampleAtFifteenTwipsPerPixel) {
  const auto layout = LayoutMainWindow({7000, 4000}, kFaces);
  ASSERT_TRUE(layout.has_value());
  // Each left is the one before plus that button's width, with 84 twips more before Com05 and
  // Com09: 1224 + 150 + 84 = 1458 and 3033 + 525 + 84 = 3642.
  const int lefts[9] = {24, 174, 699, 1224, 1458, 1983, 2508, 3033, 3642};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(layout->buttons[static_cast<std::size_t>(i)], (core::TwipPoint{lefts[i], 24}))
        << "Com0" << i + 1;
  }
  // The buttons end at 24 + 300 = 324, and the pages start 24 below that.
  EXPECT_EQ(layout->pages, (core::TwipRect{0, 348, 7000, 4000 - 348}));
  // The right edge is Com09's, 3642 + 525 = 4167; the bottom line alone runs 12 further, to 4179.
  EXPECT_EQ(layout->lines[0], (core::TwipLine{12, 12, 4167, 12}));
  EXPECT_EQ(layout->lines[1], (core::TwipLine{12, 12, 12, 324}));
  EXPECT_EQ(layout->lines[2], (core::TwipLine{4167, 12, 4167, 324}));
  EXPECT_EQ(layout->lines[3], (core::TwipLine{12, 324, 4179, 324}));
}

TEST(MainLayoutTest, LaysOutOnlyAboveHPlusSixty) {
  EXPECT_FALSE(LayoutMainWindow({7000, 0}, kFaces).has_value());  // minimised
  // H is the face height, 300, so 360 is the last height refused.
  EXPECT_FALSE(LayoutMainWindow({7000, 360}, kFaces).has_value());
  EXPECT_TRUE(LayoutMainWindow({7000, 361}, kFaces).has_value());
}

TEST(MainLayoutTest, NarrowClientStillGivesPagesTheClientWidth) {
  const auto layout = LayoutMainWindow({1000, 2000}, kFaces);
  ASSERT_TRUE(layout.has_value());
  EXPECT_EQ(layout->pages.width, 1000);
  // Com09 keeps its place although the client ends at 1000: the buttons do not close up.
  EXPECT_EQ(layout->buttons[8].x, 3642);
}

struct CornerCase {
  Corner corner;
  core::TwipPoint expected;
};

class CornerTest : public testing::TestWithParam<CornerCase> {};

TEST_P(CornerTest, TwelveTwipsFromTheEdges) {
  EXPECT_EQ(CornerPosition(GetParam().corner, {12000, 9000}, {7200, 4800}), GetParam().expected);
}

// The far corners subtract window and margin: 12000 - 7200 - 12 = 4788 and 9000 - 4800 - 12 =
// 4188.
INSTANTIATE_TEST_SUITE_P(Corners, CornerTest,
                         testing::Values(CornerCase{Corner::UpperLeft, {12, 12}},
                                         CornerCase{Corner::LowerLeft, {12, 4188}},
                                         CornerCase{Corner::UpperRight, {4788, 12}},
                                         CornerCase{Corner::LowerRight, {4788, 4188}}));

TEST(CornerTest, WindowLargerThanTheScreenGoesNegative) {
  EXPECT_EQ(CornerPosition(Corner::LowerRight, {6000, 4000}, {7200, 4800}),
            (core::TwipPoint{-1212, -812}));
}

// On a monitor of its own the corners are counted from the monitor's origin:
// a 1280 x 1024 monitor right of a 1920-pixel one, one left of the primary
// (negative, as Windows has it) and one below it.
TEST(CornerTest, TheCornersOfTheWindowsOwnMonitor) {
  // The origin is added to the same sum: 28800 + 19200 - 7200 - 12 = 40788. The last case, with
  // its origin at 0, 0, must agree with CornerPosition.
  struct {
    Corner corner;
    core::TwipRect monitor;
    core::TwipPoint expected;
  } const cases[] = {
      {Corner::UpperLeft, {28800, 0, 19200, 15360}, {28812, 12}},
      {Corner::LowerLeft, {28800, 0, 19200, 15360}, {28812, 10548}},
      {Corner::UpperRight, {28800, 0, 19200, 15360}, {40788, 12}},
      {Corner::LowerRight, {28800, 0, 19200, 15360}, {40788, 10548}},
      {Corner::UpperLeft, {-19200, 0, 19200, 15360}, {-19188, 12}},
      {Corner::LowerRight, {0, 16200, 28800, 16200}, {21588, 27588}},
      {Corner::LowerRight, {0, 0, 12000, 9000}, {4788, 4188}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CornerOnMonitor(c.corner, c.monitor, {7200, 4800}), c.expected)
        << c.monitor.left << ", " << c.monitor.top;
}

}  // namespace
