#include "dialogs/ver_layout.h"

#include <gtest/gtest.h>

namespace {

struct VerCase {
  const char* name;
  int unit;
  std::array<core::TwipSize, 3> lines;
  core::TwipSize client;
  core::TwipRect ok;
  std::array<core::TwipPoint, 3> at;  // top-left corners of the three Up labels
};

class VerLayoutTest : public testing::TestWithParam<VerCase> {};

TEST_P(VerLayoutTest, PlacesOkLinesAndFrame) {
  const VerCase& c = GetParam();
  const core::TwipSize unit{c.unit, c.unit};
  const core::TwipSize client = VerClientSize(unit);
  EXPECT_EQ(client, c.client);

  const VerLayout layout = LayoutVer(unit, client, c.lines);
  EXPECT_EQ(layout.ok, c.ok);
  for (std::size_t i = 0; i < 3; ++i) {
    const core::TwipRect up{c.at[i].x, c.at[i].y, c.lines[i].width, c.lines[i].height};
    EXPECT_EQ(layout.lines[i].up, up) << "VerLbl" << i + 1 << "Up";
    EXPECT_EQ(layout.lines[i].twin,
              (core::TwipRect{up.left + 12, up.top + 12, up.width, up.height}))
        << "VerLbl" << i + 1;
  }
  EXPECT_EQ(layout.frame, SunkenFrame(client));
}

// Line tops are SH x 2, 25 and 53 / 120 with the remainder dropped: at 120
// dots per inch 262.5 and 556.5 both go down.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Resolutions, VerLayoutTest,
    testing::Values(
        //      name                    U    three lines
        //      client        OK                       three Up labels at
        VerCase{"At96DpiNinePoints",    150, {{{1905, 180}, {2535, 180}, {1785, 195}}},
                {3150, 1575}, {1012, 1128, 1125, 375}, {{{622, 26}, {307, 328}, {682, 695}}}},
        VerCase{"At96DpiFifteenPoints", 150, {{{3180, 300}, {4230, 300}, {2985, 315}}},
                {3150, 1575}, {1012, 1128, 1125, 375}, {{{-15, 26}, {-540, 328}, {82, 695}}}},
        VerCase{"At120DpiNinePoints",   120, {{{1524, 144}, {2028, 144}, {1428, 156}}},
                {2520, 1260}, {810, 888, 900, 300},    {{{498, 21}, {246, 262}, {546, 556}}}}),
    [](const testing::TestParamInfo<VerCase>& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
