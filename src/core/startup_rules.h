#pragma once

#include "core/geometry.h"
#include "core/monitors.h"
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

// The main window's outer rectangle at start-up on a desktop of `monitors`,
// in desktop twips. With several monitors, a saved rectangle that lies wholly
// on one of them, saved while the primary monitor had its present size,
// stands as it was, its size reduced to that monitor's free area where
// needed. Otherwise RestoreMainWindow places the window on the primary
// monitor, counted from the primary's own origin, with the window centred
// there as its initial position; with several monitors a window whose title
// bar (`titleBarHeight` high) would then lie on no monitor's free area is
// moved into the nearest one. With one monitor the result is
// RestoreMainWindow's.
TwipRect RestoreMainWindowOn(const SettingsRecord& record, const Monitors& monitors,
                             TwipSize baseUnit, int titleBarHeight);

// A window size no larger than `area` on either axis (an axis of `area` that
// is 0 or less is not known and limits nothing). For every window that
// restores a remembered size.
TwipSize ReduceToArea(TwipSize size, TwipSize area);

}  // namespace core
