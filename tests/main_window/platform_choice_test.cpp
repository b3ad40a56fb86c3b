/*
 * Checks which platform list PlatformToAsk returns for given arguments, platform setting and
 * display. All three are passed in as values, so the cases run without touching the real
 * environment.
 */
#include "main_window/platform_choice.h"

#include <gtest/gtest.h>

namespace {

struct PlatformCase {
  const char* name;
  // Views of string literals, which outlive the test cases.
  std::vector<std::string_view> args;
  const char* qpaPlatform;
  const char* display;
  const char* expected;
};

void PrintTo(const PlatformCase& c, std::ostream* os) { *os << c.name; }

class PlatformChoiceTest : public testing::TestWithParam<PlatformCase> {};

TEST_P(PlatformChoiceTest, AsksForXOnlyWhereTheUserChoseNothing) {
  const PlatformCase& c = GetParam();
  EXPECT_EQ(PlatformToAsk(c.args, c.qpaPlatform, c.display), c.expected);
}

// The option counts with one dash or two, and with its value after a space or an equals sign. The
// name must match whole: -platformx is not taken for -platform, so the list is still asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlatformChoiceTest,
    testing::Values(
        PlatformCase{"x_display_without_a_choice", {}, "", ":0", "xcb;wayland"},
        PlatformCase{
            "other_qt_options_are_no_choice", {"-style", "fusion"}, "", ":0", "xcb;wayland"},
        PlatformCase{"no_x_display", {}, "", "", ""},
        PlatformCase{"environment_choice_wins", {}, "wayland", ":0", ""},
        PlatformCase{"argument_choice_wins", {"-platform", "wayland"}, "", ":0", ""},
        PlatformCase{"argument_with_two_dashes", {"--platform", "wayland"}, "", ":0", ""},
        PlatformCase{"argument_with_equals", {"-platform=wayland"}, "", ":0", ""},
        PlatformCase{"a_word_that_only_starts_alike", {"-platformx"}, "", ":0", "xcb;wayland"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
