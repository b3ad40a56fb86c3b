/*
 * Turns the values kept in the settings record into start-up choices and a main window rectangle
 * in twips. ApplyStartupDefaults corrects the record in place while filling its result.
 * RestoreMainWindowOn first tries to keep the saved rectangle on a monitor that holds it whole;
 * failing that, RestoreMainWindow settles the size and then each edge on the primary monitor, and
 * the result is shifted to desktop coordinates.
 */
#include "core/startup_rules.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace core {
namespace {

// A saved position beyond this is not restored; the window is centred instead.
constexpr std::int32_t kMaxRestoredPosition = 65500;

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// One axis of the restore: the saved edge in proportion to the screen, kept
// from passing the screen's far edge; an edge outside 0..65500 centres.
int RestoreEdge(std::int32_t saved, std::int32_t savedScreen, int screen, int size, int initial) {
  const std::int64_t room = std::int64_t{screen} - size;
  // Half of the room centres the window; the room is negative when the window is larger than the
  // screen.
  if (saved < 0 || saved > kMaxRestoredPosition) return ClampToInt(room / 2);
  std::int64_t edge = initial;
  // The ratio is taken in double, since integer division would lose its fraction. With 3000 saved
  // on a 15000 screen, a 30000 screen gives 6000; a window 26000 wide leaves room for 4000, so the
  // edge becomes 4000. A saved screen of 0 keeps `initial`, which is how a cleared record opens.
  if (savedScreen != 0) edge = RoundHalfEven(static_cast<double>(screen) / savedScreen * saved);
  return ClampToInt(std::min(edge, room));
}

}  // namespace

StartupChoices ApplyStartupDefaults(SettingsRecord& r) {
  StartupChoices c;
  if (r.TextFontName.empty()) r.TextFontName = u"Terminal";
  c.fontName = r.TextFontName;

  if (r.TextFontSize < 1 || r.TextFontSize > 72) r.TextFontSize = 13;
  c.fontSize = r.TextFontSize;

  // Only -1 counts as true: a stored 1 gives false and is set to 0 in the record.
  c.bold = r.TextFontBold == kTrue;
  if (!c.bold) r.TextFontBold = kFalse;
  c.italic = r.TextFontItalic == kTrue;
  if (!c.italic) r.TextFontItalic = kFalse;

  if (r.LabelFontSize == 0) r.LabelFontSize = 9;

  switch (r.StartMode) {
    case 1:
      c.state = WindowState::Minimised;
      break;
    case 2:
      c.state = WindowState::Maximised;
      break;
    default:
      c.state = WindowState::Normal;
      r.StartMode = 0;
      break;
  }

  // A minimised start opens the calendar when the main window is first restored.
  c.calendarShown = r.CldOpen == 1;
  c.calendarOpenNow = c.calendarShown && c.state != WindowState::Minimised;
  if (!c.calendarShown) r.CldOpen = 0;
  return c;
}

TwipSize ReduceToArea(TwipSize size, TwipSize area) {
  if (area.width > 0) size.width = std::min(size.width, area.width);
  if (area.height > 0) size.height = std::min(size.height, area.height);
  return size;
}

TwipRect RestoreMainWindow(const SettingsRecord& r, TwipSize screen, TwipSize baseUnit,
                           TwipPoint initial, TwipSize available) {
  TwipRect out;
  // The size comes first because RestoreEdge needs the reduced one. A saved extent of 1 or less
  // counts as none and gives 48 x 32 units, multiplied in 64 bits so that the product cannot
  // overflow.
  const TwipSize size = ReduceToArea(
      {r.BaseWidth > 1 ? r.BaseWidth : ClampToInt(std::int64_t{baseUnit.width} * 48),
       r.BaseHeight > 1 ? r.BaseHeight : ClampToInt(std::int64_t{baseUnit.height} * 32)},
      available);
  out.width = size.width;
  out.height = size.height;
  out.left = RestoreEdge(r.BaseLeft, r.ScreenWidth, screen.width, out.width, initial.x);
  out.top = RestoreEdge(r.BaseTop, r.ScreenHeight, screen.height, out.height, initial.y);
  return out;
}

TwipRect RestoreMainWindowOn(const SettingsRecord& r, const Monitors& monitors, TwipSize baseUnit,
                             int titleBarHeight) {
  const Monitor primary = PrimaryMonitor(monitors);
  const TwipSize screen{primary.full.width, primary.full.height};
  const bool several = monitors.size() > 1;
  // A changed primary size rules out the unchanged restore, leaving the proportional one below.
  if (several && r.BaseWidth > 1 && r.BaseHeight > 1 && r.ScreenWidth == screen.width &&
      r.ScreenHeight == screen.height) {
    const TwipRect saved{r.BaseLeft, r.BaseTop, r.BaseWidth, r.BaseHeight};
    for (const Monitor& m : monitors) {
      if (!Contains(m.full, saved)) continue;
      const TwipSize size =
          ReduceToArea({saved.width, saved.height}, {m.available.width, m.available.height});
      return {saved.left, saved.top, size.width, size.height};
    }
  }
  // Before anything is restored the window stands centred on the screen.
  const TwipPoint initial{(screen.width - baseUnit.width * 48) / 2,
                          (screen.height - baseUnit.height * 32) / 2};
  TwipRect out = RestoreMainWindow(r, screen, baseUnit, initial,
                                   {primary.available.width, primary.available.height});
  // RestoreMainWindow counts from 0,0, so the primary's origin is added before KeepInReach
  // compares the window with the monitors.
  out.left += primary.full.left;
  out.top += primary.full.top;
  if (several) {
    const TwipPoint at = KeepInReach(out, titleBarHeight, monitors);
    out.left = at.x;
    out.top = at.y;
  }
  return out;
}

}  // namespace core
