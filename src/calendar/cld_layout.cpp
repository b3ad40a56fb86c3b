#include "calendar/cld_layout.h"

#include <algorithm>

#include "core/monitors.h"

namespace {
constexpr int kMargin = 72;       // outer margin; gap between headings and buttons
constexpr int kColumnGap = 24;    // between heading columns and between button rows
constexpr int kRowGap = 12;       // between grid rows
constexpr int kGridGap = 84;      // between the headings and the first grid row
constexpr int kOptionsGap = 108;  // between the lower button row and the first option
constexpr int kOptionGap = 96;    // between options
constexpr int kDarkOffset = 12;   // dark heading copy up and left of the light one
constexpr int kLastStoredEdge = 65500;

core::TwipRect At(int left, int top, core::TwipSize size) {
  return {left, top, size.width, size.height};
}

int CentredEdge(int screen, int window) { return core::HalfOf(screen - window); }

// The title bar can be grabbed if a piece of it at least as wide as the bar is
// high, and at least half the bar's height, lies on some available area.
// Without any screen to check against, the position stands.
bool TitleBarReachable(core::TwipPoint at, const CldPlacementInput& in) {
  core::Monitors areas;
  for (const core::TwipRect& area : in.available) areas.push_back({area, area, false, 1.0});
  return core::TitleBarReachable({at.x, at.y, in.outer.width, in.outer.height}, in.titleBarHeight,
                                 areas);
}

// With several monitors a stored place whose corner lies on one of them
// stands as it is, whatever its sign.
bool OnSeveralMonitors(core::TwipPoint at, const CldPlacementInput& in) {
  if (in.monitors.size() < 2) return false;
  for (const core::TwipRect& full : in.monitors)
    if (core::Contains(full, at)) return true;
  return false;
}
}  // namespace

CldFontSizes CalendarFontSizes(int labelFontSize) {
  return {labelFontSize, std::max(labelFontSize - 1, 1)};
}

CldLayout LayoutCalendar(const CldMeasures& m) {
  CldLayout out;
  const core::TwipSize heading{m.large.width, m.small.height};  // Wd x Hh
  const core::TwipSize cell{m.small.width, m.large.height};     // Wh x Hd

  std::array<core::TwipRect, 7> light;
  for (std::size_t k = 0; k < light.size(); ++k) {
    const int left = k == 0 ? kMargin : light[k - 1].right() + kColumnGap;
    light[k] = At(left, kMargin, heading);
    out.headings[k] = {At(left - kDarkOffset, kMargin - kDarkOffset, heading), light[k]};
  }
  for (std::size_t k = 0; k < out.days.size(); ++k) {
    const int top = k < 7 ? light[k].bottom() + kGridGap : out.days[k - 7].bottom() + kRowGap;
    out.days[k] = At(light[k % 7].left, top, cell);
  }

  out.com1 = At(light[6].right() + kMargin, kMargin, m.button);
  out.com2 = At(out.com1.right(), out.com1.top, m.button);
  out.prev = At(out.com1.left, out.com1.bottom() + kColumnGap, m.button);
  out.next = At(out.com2.left, out.prev.top, m.button);

  for (std::size_t i = 0; i < out.ticks.size(); ++i) {
    const int top =
        i == 0 ? out.prev.bottom() + kOptionsGap : out.ticks[i - 1].bottom() + kOptionGap;
    out.ticks[i] = At(out.com1.left, top, m.tick);
    out.captions[i] = At(out.ticks[i].right(), top, m.caption);
  }

  // The height follows the grid's last row, not the option column.
  out.client = {out.com2.right() + kMargin, out.days[35].bottom() + kMargin};
  out.frame = SunkenFrame(out.client);
  return out;
}

core::TwipPoint PlaceCalendar(const CldPlacementInput& in) {
  const auto stored = [](int edge) { return edge >= 0 && edge <= kLastStoredEdge; };
  const core::TwipPoint centred{in.screenOrigin.x + CentredEdge(in.screen.width, in.outer.width),
                                in.screenOrigin.y + CentredEdge(in.screen.height, in.outer.height)};
  const core::TwipPoint saved{in.storedLeft, in.storedTop};
  const core::TwipPoint at =
      OnSeveralMonitors(saved, in)
          ? saved
          : core::TwipPoint{stored(in.storedLeft) ? in.storedLeft : centred.x,
                            stored(in.storedTop) ? in.storedTop : centred.y};
  return TitleBarReachable(at, in) ? at : centred;
}
