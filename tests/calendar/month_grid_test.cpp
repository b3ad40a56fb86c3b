/*
 * Checks the calendar's date arithmetic without any window: which day stands in which cell, how
 * the title and the typed date read in each format, and where a step by month or year leads. Each
 * test runs a table of cases through one or two functions, so a new case is usually a new row.
 * Many cases lie at the limits: leap years, month ends, and the years 100 and 9999, beyond which
 * grids are empty and steps are refused.
 */
#include "calendar/month_grid.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using calendar::CalendarStep;
using calendar::YearMonth;

struct GridCase {
  const char* name;
  int year;
  int month;
  int firstCell;  // the cell of day 1
  int days;       // the month's length; 0 for a month the calendar cannot show
};

class MonthGridTest : public testing::TestWithParam<GridCase> {};

TEST_P(MonthGridTest, FillsTheMonthAndLeavesEveryOtherCellEmpty) {
  const GridCase& c = GetParam();
  const calendar::DayCellTexts cells = calendar::MonthGrid(c.year, c.month);
  for (int i = 0; i < calendar::kDayCells; ++i) {
    // Turns the cell back into a day number: with day 1 in cell 2, cell 32 is day 31 and cell 33
    // would be day 32, past the month's end and so empty. A length of 0 leaves every cell empty.
    const int day = i - c.firstCell + 1;
    const std::string digits = day >= 1 && day <= c.days ? std::to_string(day) : "";
    // The digits are plain ASCII, so widening them one by one gives the right UTF-16 text.
    const std::u16string expected(digits.begin(), digits.end());
    EXPECT_EQ(cells[static_cast<std::size_t>(i)], expected) << "cell " << i;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Months, MonthGridTest,
    testing::Values(
        GridCase{"July1997StartsOnTuesday",       1997, 7,  2, 31},
        GridCase{"March1997EndsInCell36",         1997, 3,  6, 31},
        GridCase{"February1998FillsFourRows",     1998, 2,  0, 28},
        GridCase{"February2000IsALeapMonth",      2000, 2,  2, 29},
        GridCase{"February1997",                  1997, 2,  6, 28},
        GridCase{"February1900IsNoLeapMonth",     1900, 2,  4, 28},
        GridCase{"September1997After31Days",      1997, 9,  1, 30},
        // The first year is read as it stands, never as a two-digit year.
        GridCase{"January100",                    100,  1,  5, 31},
        GridCase{"February100IsNoLeapMonth",      100,  2,  1, 28},
        GridCase{"December9999",                  9999, 12, 3, 31},
        GridCase{"Year99IsNotShown",              99,   1,  0, 0},
        GridCase{"Year10000IsNotShown",           10000, 1, 0, 0},
        GridCase{"Month13IsNotShown",             1997, 13, 0, 0}),
    [](const testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });
// clang-format on

struct TextCase {
  int format;
  std::u16string title;  // July 1997
  std::u16string date;   // 5 July 1997
};

TEST(CalendarTextTest, TitleAndDateFollowTheFormat) {
  // Every value other than 2 and 3 reads as format 1; only the title has the
  // space after the year sign.
  const TextCase cases[] = {
      {1, u"1997年 7月", u"1997年7月5日"}, {2, u"1997/7", u"1997/7/5"},
      {3, u"7/1997", u"5/7/1997"},         {0, u"1997年 7月", u"1997年7月5日"},
      {7, u"1997年 7月", u"1997年7月5日"}, {-1, u"1997年 7月", u"1997年7月5日"},
  };
  for (const TextCase& c : cases) {
    EXPECT_EQ(calendar::CalendarTitle(1997, 7, c.format), c.title) << "format " << c.format;
    EXPECT_EQ(calendar::CalendarDateText(1997, 7, 5, c.format), c.date) << "format " << c.format;
  }
  // Two-digit months appear in full, while a month below 10 gains no leading zero and a year of
  // three digits is not padded.
  EXPECT_EQ(calendar::CalendarTitle(1997, 12, 3), u"12/1997");
  EXPECT_EQ(calendar::CalendarTitle(100, 1, 2), u"100/1");
  EXPECT_EQ(calendar::CalendarDateText(9999, 12, 31, 1), u"9999年12月31日");
}

struct StepCase {
  YearMonth from;
  CalendarStep step;
  // Holds no value where the step is refused.
  std::optional<YearMonth> to;
};

TEST(StepMonthTest, StepsByMonthAndYearWithinTheShownYears) {
  const StepCase cases[] = {
      {{1998, 1}, CalendarStep::PreviousMonth, YearMonth{1997, 12}},
      {{1997, 12}, CalendarStep::NextMonth, YearMonth{1998, 1}},
      {{1997, 7}, CalendarStep::PreviousMonth, YearMonth{1997, 6}},
      {{1997, 7}, CalendarStep::NextMonth, YearMonth{1997, 8}},
      {{2000, 2}, CalendarStep::PreviousYear, YearMonth{1999, 2}},
      {{2000, 2}, CalendarStep::NextYear, YearMonth{2001, 2}},
      // Steps that would leave the years 100..9999 are refused.
      {{100, 1}, CalendarStep::PreviousMonth, std::nullopt},
      {{100, 12}, CalendarStep::PreviousYear, std::nullopt},
      {{100, 2}, CalendarStep::PreviousMonth, YearMonth{100, 1}},
      {{9999, 12}, CalendarStep::NextMonth, std::nullopt},
      {{9999, 1}, CalendarStep::NextYear, std::nullopt},
      {{9998, 12}, CalendarStep::NextMonth, YearMonth{9999, 1}},
  };
  for (const StepCase& c : cases) {
    // A refused step has to return an empty optional, not the month it started from: a year back
    // from 100/12 fails here if it yields 100/12 again.
    EXPECT_EQ(calendar::StepMonth(c.from, c.step), c.to)
        << c.from.year << "/" << c.from.month << " step " << static_cast<int>(c.step);
  }
}

}  // namespace
