/*
 * Runs a table of start page, step and expected result through core::PageStepTarget, with pages
 * counted from 0 to 19.
 */
#include "core/page_steps.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using core::PageStep;

struct StepCase {
  int from;
  PageStep step;
  std::optional<int> to;
};

class PageStepTargetTest : public testing::TestWithParam<StepCase> {};

TEST_P(PageStepTargetTest, LeadsWhereTheRuleSays) {
  const StepCase& c = GetParam();
  EXPECT_EQ(core::PageStepTarget(c.from, c.step), c.to);
}

// A step of one past either end gives no page, while a step of five stops at the end page: from
// 15, 15 + 5 = 20 becomes 19, and from 0 five back stays 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, PageStepTargetTest,
    testing::Values(StepCase{0, PageStep::BackOne, std::nullopt}, StepCase{1, PageStep::BackOne, 0},
                    StepCase{19, PageStep::ForwardOne, std::nullopt},
                    StepCase{18, PageStep::ForwardOne, 19}, StepCase{5, PageStep::BackFive, 0},
                    StepCase{6, PageStep::BackFive, 1}, StepCase{0, PageStep::BackFive, 0},
                    StepCase{14, PageStep::ForwardFive, 19},
                    StepCase{15, PageStep::ForwardFive, 19},
                    StepCase{19, PageStep::ForwardFive, 19},
                    StepCase{13, PageStep::ForwardFive, 18}));

}  // namespace
