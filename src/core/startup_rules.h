#pragma once

#include "core/geometry.h"
#include "core/settings_record.h"

namespace core {

enum class WindowState { Normal, Minimised, Maximised };

// What start-up decides from the record about the page font, the label size,
// the start mode and the calendar. Corrected values are stored back into the
// record as start-up does.
struct StartupChoices {
  std::u16string fontName;
  int fontSize = 13;
  bool bold = false;
  bool italic = false;
  WindowState state = WindowState::Normal;
  bool calendarShown = false;    // CldShown after start-up
  bool calendarOpenNow = false;  // open the calendar window during start-up
  bool operator==(const StartupChoices&) const = default;
};

StartupChoices ApplyStartupDefaults(SettingsRecord& record);

// The main window's outer rectangle at start-up, from the record, the screen
// size, the size of the unit image `Base` and the window's initial position
// (used when no proportional restore is possible on an axis). A saved size
// larger than the screen's available area (`available`; 0 on an axis where it
// is not known) is reduced to that area before the window is placed, so that
// the whole window, title bar included, lies on the screen.
TwipRect RestoreMainWindow(const SettingsRecord& record, TwipSize screen, TwipSize baseUnit,
                           TwipPoint initial, TwipSize available);

// A window size no larger than `area` on either axis (an axis of `area` that
// is 0 or less is not known and limits nothing). For every window that
// restores a remembered size.
TwipSize ReduceToArea(TwipSize size, TwipSize area);

}  // namespace core
