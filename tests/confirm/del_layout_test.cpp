#include "confirm/del_layout.h"

#include <gtest/gtest.h>

namespace {

struct DelCase {
  const char* name;
  int unit;  // the same on both axes
  core::TwipSize line1;
  core::TwipSize line2;
  core::TwipSize client;
  core::TwipRect ok;
  core::TwipRect cancel;
  core::TwipPoint line1At;
  core::TwipPoint line2At;
};

class DelLayoutTest : public testing::TestWithParam<DelCase> {};

TEST_P(DelLayoutTest, PlacesButtonsLabelsAndFrame) {
  const DelCase& c = GetParam();
  const core::TwipSize unit{c.unit, c.unit};
  const core::TwipSize client = DelClientSize(unit);
  EXPECT_EQ(client, c.client);

  const DelLayout layout = LayoutDel(unit, client, c.line1, c.line2);
  EXPECT_EQ(layout.ok, c.ok);
  EXPECT_EQ(layout.cancel, c.cancel);
  EXPECT_EQ(layout.line1.up,
            (core::TwipRect{c.line1At.x, c.line1At.y, c.line1.width, c.line1.height}));
  EXPECT_EQ(layout.line2.up,
            (core::TwipRect{c.line2At.x, c.line2At.y, c.line2.width, c.line2.height}));
  EXPECT_EQ(layout.line1.twin.left, c.line1At.x + 12);
  EXPECT_EQ(layout.line1.twin.top, c.line1At.y + 12);
  EXPECT_EQ(layout.line2.twin.left, c.line2At.x + 12);
  EXPECT_EQ(layout.line2.twin.top, c.line2At.y + 12);
  EXPECT_EQ(layout.frame, SunkenFrame(client));
}

// Label sizes as measured at 9 points and at 14 points. The buttons and the
// tops of the lines follow only the unit; a larger line stays centred, even
// when it is wider than the window.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Resolutions, DelLayoutTest,
    testing::Values(
        //      name                      U    line1        line2        client
        //      OK                        Cancel                   line1 at     line2 at
        DelCase{"At96DpiNinePoints",      150, {2715, 180}, {1245, 180}, {3600, 1500},
                {504, 1029, 1200, 375},   {1896, 1029, 1200, 375}, {442, 125},  {1177, 500}},
        DelCase{"At96DpiFourteenPoints",  150, {4215, 285}, {1935, 285}, {3600, 1500},
                {504, 1029, 1200, 375},   {1896, 1029, 1200, 375}, {-307, 125}, {832, 500}},
        DelCase{"At120DpiNinePoints",     120, {2172, 144}, {996, 144},  {2880, 1200},
                {384, 804, 960, 300},     {1536, 804, 960, 300},   {354, 100},  {942, 400}},
        DelCase{"At120DpiFourteenPoints", 120, {3372, 228}, {1548, 228}, {2880, 1200},
                {384, 804, 960, 300},     {1536, 804, 960, 300},   {-246, 100}, {666, 400}}),
    [](const testing::TestParamInfo<DelCase>& info) { return std::string(info.param.name); });
// clang-format on

// The window system may give a client area other than the one asked for; the
// layout follows the area the window has.
TEST(DelLayoutTest, FollowsTheActualClientArea) {
  const DelLayout layout = LayoutDel({150, 150}, {3601, 1501}, {1000, 180}, {1001, 180});
  EXPECT_EQ(layout.ok.left, 1800 - 1200 - 96);  // half of 3601 is 1800
  EXPECT_EQ(layout.ok.top, 1501 - 375 - 96);
  EXPECT_EQ(layout.line1.up.left, 1300);  // half of 2601
  EXPECT_EQ(layout.line2.up.left, 1300);  // half of 2600
  EXPECT_EQ(layout.line1.up.top, 125);    // 15010 / 120 = 125.08
  EXPECT_EQ(layout.line2.up.top, 500);    // 60040 / 120 = 500.33
  EXPECT_EQ(layout.frame[3], (core::TwipLine{0, 1489, 3601, 1489}));
}

}  // namespace
