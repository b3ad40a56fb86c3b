/*
 * Checks the text built for a numbered time stamp format and how that text goes into a page box.
 * The table test passes fixed LocalTime values straight to TimeStampText, so it needs no clock.
 * The InsertTimeStamp tests go through the clock instead: they set it first, then prepare text and
 * a selection in a PageBox, then insert. A format without text yields an empty optional, and the
 * insertion then leaves the box as it was.
 */
#include "commands/time_stamp.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTextCursor>

#include "commands/select_range.h"
#include "main_window/page_box.h"

namespace {

using platform::LocalTime;

struct StampCase {
  LocalTime time;
  int format;
  const char* expected;  // UTF-8
};

// GoogleTest finds this overload by argument-dependent lookup and prints a failing case with it,
// instead of dumping the bytes of the struct.
void PrintTo(const StampCase& c, std::ostream* os) {
  *os << c.time.year << '-' << c.time.month << '-' << c.time.day << ' ' << c.time.hour << ':'
      << c.time.minute << ':' << c.time.second << " format " << c.format;
}

class TimeStampTable : public testing::TestWithParam<StampCase> {};

TEST_P(TimeStampTable, BuildsTheText) {
  const StampCase& c = GetParam();
  const std::optional<QString> text = commands::TimeStampText(c.format, c.time);
  // ASSERT rather than EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->toStdString(), c.expected);
}

// One-digit month, day, minute and second show which parts are padded: format 2 gives 97/7/5,
// format 7 gives 21:05.07.
constexpr LocalTime kEvening{1997, 7, 5, 21, 5, 7};
constexpr LocalTime kMillennium{2000, 1, 1, 0, 0, 0};
// Ten seconds after kBeforeNoon, across the change from AM to PM.
constexpr LocalTime kNoonPlus{1997, 7, 5, 12, 0, 9};
constexpr LocalTime kBeforeNoon{1997, 7, 5, 11, 59, 59};
constexpr LocalTime kMorning{1997, 7, 5, 9, 3, 4};
constexpr LocalTime kLastMinute{2005, 12, 31, 23, 59, 0};

INSTANTIATE_TEST_SUITE_P(
    TimeStampFormats, TimeStampTable,
    testing::Values(StampCase{kEvening, 1, "97年7月5日"}, StampCase{kEvening, 2, "97/7/5"},
                    StampCase{kEvening, 3, "7/5/97"}, StampCase{kEvening, 4, "21時05分"},
                    StampCase{kEvening, 5, "21時05分07秒"}, StampCase{kEvening, 6, "21:05"},
                    StampCase{kEvening, 7, "21:05.07"}, StampCase{kEvening, 8, "9:05 PM"},
                    StampCase{kEvening, 9, "9:05.07 PM"},
                    // Two-digit year with its leading zero; month, day and hour without.
                    StampCase{kMillennium, 1, "00年1月1日"}, StampCase{kMillennium, 2, "00/1/1"},
                    StampCase{kMillennium, 3, "1/1/00"}, StampCase{kMillennium, 6, "0:00"},
                    StampCase{kMillennium, 8, "0:00 AM"}, StampCase{kLastMinute, 2, "05/12/31"},
                    // The 12-hour clock runs 0..11 in both halves of the day.
                    StampCase{kNoonPlus, 9, "0:00.09 PM"}, StampCase{kBeforeNoon, 9, "11:59.59 AM"},
                    StampCase{kLastMinute, 8, "11:59 PM"}, StampCase{kMorning, 4, "9時03分"},
                    StampCase{kMorning, 5, "9時03分04秒"}, StampCase{kMorning, 7, "9:03.04"}));

TEST(TimeStamp, UnknownFormatHasNoText) {
  // 0 and 10 lie just outside the formats 1 to 9 of the table.
  for (int format : {0, 10, -1}) {
    EXPECT_FALSE(commands::TimeStampText(format, kEvening).has_value()) << format;
  }
}

class InsertTimeStampTest : public testing::Test {
 protected:
  // The clock set by a test outlives its fixture, so it is taken back here, even after a failed
  // assertion.
  void TearDown() override { platform::SetClockForTest(std::nullopt); }
};

TEST_F(InsertTimeStampTest, ReplacesTheSelectionWithTheClockReading) {
  platform::SetClockForTest(kEvening);
  PageBox box(nullptr, 0);
  commands_test::SetTextAndSelect(box, QStringLiteral("at XXX now"), 3, 6);

  commands::InsertTimeStamp(box, 6);

  EXPECT_EQ(box.toPlainText(), QStringLiteral("at 21:05 now"));
  // The selection began at 3 and "21:05" has five characters, so the cursor ends at 3 + 5 = 8,
  // just behind the stamp.
  EXPECT_EQ(box.textCursor().position(), 8);
  EXPECT_FALSE(box.textCursor().hasSelection());
}

TEST_F(InsertTimeStampTest, UnknownFormatKeepsTheSelection) {
  platform::SetClockForTest(kEvening);
  PageBox box(nullptr, 0);
  box.setPlainText(QStringLiteral("keep"));
  box.selectAll();

  commands::InsertTimeStamp(box, 0);

  EXPECT_EQ(box.toPlainText(), QStringLiteral("keep"));
  EXPECT_TRUE(box.textCursor().hasSelection());
}

}  // namespace
