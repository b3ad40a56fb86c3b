#pragma once

#include <array>
#include <optional>
#include <string>

// The month the calendar shows, its grid of day cells, its title and the
// date texts a day click types. Plain arithmetic, no window code.
namespace calendar {

// The years the calendar can show.
inline constexpr int kFirstYear = 100;
inline constexpr int kLastYear = 9999;

// Seven columns, Sunday first; rows 0..4 are whole weeks, row 5 holds only
// Sunday (cell 35) and Monday (cell 36). A month starting on a Saturday with
// 31 days ends in cell 36.
inline constexpr int kDayCells = 37;
using DayCellTexts = std::array<std::u16string, kDayCells>;

struct YearMonth {
  int year = 0;
  int month = 0;  // 1..12
  bool operator==(const YearMonth&) const = default;
};

// The cell texts of a month: empty for cells outside the month, otherwise the
// day in decimal ("1".."31"). Day 1 stands in the column of its weekday and the
// days follow until the next day is the first of the following month. A year
// outside kFirstYear..kLastYear or a month outside 1..12 gives an empty grid.
DayCellTexts MonthGrid(int year, int month);

// The window title: format 2 "1997/7", format 3 "7/1997", every other value
// "1997年 7月" (one space after the year sign).
std::u16string CalendarTitle(int year, int month, int format);

// The text a day click types: format 2 "1997/7/5", format 3 "5/7/1997",
// every other value "1997年7月5日" (no space).
std::u16string CalendarDateText(int year, int month, int day, int format);

// The four navigation buttons.
enum class CalendarStep { PreviousMonth, NextMonth, PreviousYear, NextYear };

// The month shown after a step from `shown`, or nothing when the step would
// leave the years kFirstYear..kLastYear (the step is refused).
std::optional<YearMonth> StepMonth(YearMonth shown, CalendarStep step);

}  // namespace calendar
