/*
 * Turns a year and month into the calendar's cell texts, titles and typed dates, and steps from
 * one month to another. Everything is computed from the arguments; no state is kept. Showable is
 * the shared range check: MonthGrid answers a month outside it with blank cells and StepMonth with
 * nothing, while the two text functions format whatever numbers they get.
 */
#include "calendar/month_grid.h"

#include <chrono>

namespace calendar {
namespace {

std::u16string Decimal(int n) {
  const std::string digits = std::to_string(n);
  // Decimal digits are ASCII, so widening each char gives the same character in UTF-16.
  return {digits.begin(), digits.end()};
}

bool Showable(int year, int month) {
  return year >= kFirstYear && year <= kLastYear && month >= 1 && month <= 12;
}

}  // namespace

DayCellTexts MonthGrid(int year, int month) {
  DayCellTexts cells;
  if (!Showable(year, month)) return cells;
  using namespace std::chrono;
  const sys_days first{std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)} /
                       std::chrono::day{1}};
  // The weekday of the 1st is also the cell of day 1: July 1997 starts on a Tuesday, so offset is
  // 2 and day 31 lands in cell 32.
  const int offset = static_cast<int>(weekday{first}.c_encoding());  // Sunday = 0
  for (int day = 1; offset + day - 1 < kDayCells; ++day) {
    cells[static_cast<std::size_t>(offset + day - 1)] = Decimal(day);
    // The month ends where the following day is the first of the next month.
    if (year_month_day{first + days{day}}.day() == std::chrono::day{1}) break;
  }
  return cells;
}

std::u16string CalendarTitle(int year, int month, int format) {
  switch (format) {
    case 2:
      return Decimal(year) + u"/" + Decimal(month);
    case 3:
      return Decimal(month) + u"/" + Decimal(year);
    default:
      return Decimal(year) + u"年 " + Decimal(month) + u"月";
  }
}

std::u16string CalendarDateText(int year, int month, int day, int format) {
  switch (format) {
    case 2:
      return Decimal(year) + u"/" + Decimal(month) + u"/" + Decimal(day);
    case 3:
      return Decimal(day) + u"/" + Decimal(month) + u"/" + Decimal(year);
    default:
      return Decimal(year) + u"年" + Decimal(month) + u"月" + Decimal(day) + u"日";
  }
}

std::optional<YearMonth> StepMonth(YearMonth shown, CalendarStep step) {
  YearMonth next = shown;
  switch (step) {
    case CalendarStep::PreviousMonth:
      if (--next.month < 1) {
        next.month = 12;
        --next.year;
      }
      break;
    case CalendarStep::NextMonth:
      if (++next.month > 12) {
        next.month = 1;
        ++next.year;
      }
      break;
    case CalendarStep::PreviousYear:
      --next.year;
      break;
    case CalendarStep::NextYear:
      ++next.year;
      break;
  }
  // Checked after the wrap, so one month back from 100/1 becomes 99/12 and is refused.
  if (!Showable(next.year, next.month)) return std::nullopt;
  return next;
}

}  // namespace calendar
