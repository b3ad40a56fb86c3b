/*
 * Checks LayoutFont against worked examples: from the unit, the measured heading and the field
 * height it must give the client size and the rectangles of the controls. No window is built, so
 * the numbers hold on any screen.
 */
#include "dialogs/font_layout.h"

#include <gtest/gtest.h>

namespace {

struct FontCase {
  // Becomes part of the test's name, so it must be unique and free of spaces and punctuation.
  const char* name;
  int unit;  // the same on both axes
  core::TwipSize heading;
  int fieldHeight;
  FontLayout expected;
};

class FontLayoutTest : public testing::TestWithParam<FontCase> {};

TEST_P(FontLayoutTest, PlacesTheControlsAndGrowsWithThem) {
  const FontCase& c = GetParam();
  const FontLayout got = LayoutFont({c.unit, c.unit}, c.heading, c.fieldHeight);
  const FontLayout& e = c.expected;
  EXPECT_EQ(got.client, e.client);
  EXPECT_EQ(got.heading.up, e.heading.up);
  EXPECT_EQ(got.heading.twin, e.heading.twin);
  EXPECT_EQ(got.field, e.field);
  EXPECT_EQ(got.ok, e.ok);
  EXPECT_EQ(got.cancel, e.cancel);
}

// Rectangles are left, top, width, height in twips. The client is 20 units wide: 20 x 150 = 3000
// and 20 x 120 = 2400. The field starts 60 below the twin heading: 24 + 180 + 60 = 264. The
// buttons start 144 below the field: 264 + 276 + 144 = 684. The client ends 72 below them: 684 +
// 375 + 72 = 1131.
INSTANTIATE_TEST_SUITE_P(Examples, FontLayoutTest,
                         testing::Values(
                             // 96 dots per inch, label size 9.
                             FontCase{"Unit150",
                                      150,
                                      {900, 180},
                                      276,
                                      {{3000, 1131},
                                       {{48, 12, 900, 180}, {60, 24, 900, 180}},
                                       {60, 264, 2880, 276},
                                       {291, 684, 1125, 375},
                                       {1584, 684, 1125, 375}}},
                             // 120 dots per inch with a larger label size: the width follows the
                             // unit, the height the controls.
                             FontCase{"Unit120LargerLabels",
                                      120,
                                      {1000, 301},
                                      401,
                                      {{2400, 1302},
                                       {{48, 12, 1000, 301}, {60, 24, 1000, 301}},
                                       {60, 385, 2280, 401},
                                       {216, 930, 900, 300},
                                       {1284, 930, 900, 300}}}),
                         [](const testing::TestParamInfo<FontCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
