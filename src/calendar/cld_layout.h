#pragma once

#include <array>
#include <vector>

#include "calendar/month_grid.h"
#include "core/geometry.h"
#include "dialogs/look_geometry.h"

// Where the calendar window's controls go. Everything follows from the word
// "SUN" measured in two sizes and from the picture sizes, all in twips.

// Type sizes of the calendar's labels for a label font size. The headings
// are one point smaller than the days; they never go below one point, whatever
// the settings file holds.
struct CldFontSizes {
  int days;      // LblDay, LblBase1
  int headings;  // LblWeek, LblWeekUp, LblBase2
};
CldFontSizes CalendarFontSizes(int labelFontSize);

struct CldMeasures {
  core::TwipSize large;    // "SUN" at the day size (LblBase1): Wd x Hd
  core::TwipSize small;    // "SUN" at the heading size (LblBase2): Wh x Hh
  core::TwipSize button;   // each navigation button
  core::TwipSize tick;     // each tick box
  core::TwipSize caption;  // each caption picture
};

struct CldLayout {
  // LblWeekUp(k) (dark, in front) as `up`, LblWeek(k) (light, behind) as `twin`.
  std::array<LabelPairRects, 7> headings;
  std::array<core::TwipRect, calendar::kDayCells> days;  // LblDay(0..36)
  core::TwipRect com1;                                   // previous month
  core::TwipRect com2;                                   // next month
  core::TwipRect prev;                                   // previous year
  core::TwipRect next;                                   // next year
  std::array<core::TwipRect, 3> ticks;                   // CldOpt1..3
  std::array<core::TwipRect, 3> captions;                // CldOpt1_Font..CldOpt3_Font
  core::TwipSize client;
  std::array<core::TwipLine, 4> frame;  // Lin1..Lin4
};

CldLayout LayoutCalendar(const CldMeasures& m);

// Where the calendar's outer window (frame included) stands when it opens.
// A stored edge in 0..65500 is used as it is; otherwise the window is centred
// on that axis (half of the screen less the window, remainder dropped). With
// several monitors a stored place whose top-left corner lies on one of them
// stands as it is (negative edges included). If the title bar would then lie
// on no screen's available area, so the window could not be reached and
// dragged, the window is centred on both axes instead.
struct CldPlacementInput {
  int storedLeft = 0;  // CldLeft
  int storedTop = 0;   // CldTop
  core::TwipSize outer;
  int titleBarHeight = 0;                  // the frame above the client area
  core::TwipSize screen;                   // the size of the monitor the calendar centres on
  std::vector<core::TwipRect> available;   // each screen's area free of panels
  core::TwipPoint screenOrigin{};          // that monitor's top-left corner
  std::vector<core::TwipRect> monitors{};  // each monitor's full rectangle
};
core::TwipPoint PlaceCalendar(const CldPlacementInput& in);
