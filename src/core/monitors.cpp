/*
 * Works out which monitor a window belongs to and where its corner should go, from plain
 * rectangles and with no state kept between calls. Ownership goes by the area shared with a
 * monitor's full rectangle, while reach and moves go by its available one. KeepInReach relies on
 * TitleBarReachable and changes the position only when that returns false.
 */
#include "core/monitors.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace core {
namespace {

std::int64_t Overlap(int a1, int a2, int b1, int b2) {
  // Spans that only touch share nothing: 0..10 and 10..20 give 10 - 10 = 0. Spans apart would give
  // a negative length, which is raised to 0.
  return std::max<std::int64_t>(0, std::int64_t{std::min(a2, b2)} - std::max(a1, b1));
}

std::int64_t SharedArea(const TwipRect& a, const TwipRect& b) {
  return Overlap(a.left, a.right(), b.left, b.right()) *
         Overlap(a.top, a.bottom(), b.top, b.bottom());
}

// How far a coordinate lies from a span (0 on it).
std::int64_t Gap(std::int64_t v, int low, int high) {
  if (v < low) return low - v;
  if (v > high) return v - high;
  return 0;
}

int Clamp(int v, int low, int high) { return std::max(low, std::min(v, high)); }

}  // namespace

Monitor PrimaryMonitor(const Monitors& monitors) {
  for (const Monitor& m : monitors)
    if (m.primary) return m;
  return monitors.empty() ? Monitor{} : monitors.front();
}

Monitor MonitorOf(const Monitors& monitors, const TwipRect& frame) {
  const Monitor* best = nullptr;
  std::int64_t bestShare = 0;
  for (const Monitor& m : monitors) {
    const std::int64_t share = SharedArea(m.full, frame);
    // Strictly greater, so the first of equal shares stays and a share of 0 is never chosen.
    if (share > bestShare) {
      best = &m;
      bestShare = share;
    }
  }
  return best != nullptr ? *best : PrimaryMonitor(monitors);
}

bool Contains(const TwipRect& outer, const TwipRect& inner) {
  // Saved rectangles come from a file: their far edges may pass int's range.
  return inner.left >= outer.left && inner.top >= outer.top &&
         std::int64_t{inner.left} + inner.width <= outer.right() &&
         std::int64_t{inner.top} + inner.height <= outer.bottom();
}

bool Contains(const TwipRect& area, TwipPoint point) {
  return point.x >= area.left && point.x < area.right() && point.y >= area.top &&
         point.y < area.bottom();
}

bool TitleBarReachable(const TwipRect& frame, int titleBarHeight, const Monitors& monitors) {
  if (monitors.empty()) return true;
  // At least 1, since a height of 0 would let a bar with no overlap pass the test below.
  const int barHeight = std::max(titleBarHeight, 1);
  const TwipRect bar{frame.left, frame.top, frame.width, barHeight};
  for (const Monitor& m : monitors) {
    const TwipRect& area = m.available;
    const std::int64_t w = Overlap(bar.left, bar.right(), area.left, area.right());
    const std::int64_t h = Overlap(bar.top, bar.bottom(), area.top, area.bottom());
    // For a bar 300 high, a piece 300 wide and 150 high is enough. Doubling h avoids rounding half
    // of an odd height.
    if (w >= barHeight && h * 2 >= barHeight) return true;
  }
  return false;
}

TwipPoint KeepInReach(const TwipRect& frame, int titleBarHeight, const Monitors& monitors) {
  const TwipPoint at{frame.left, frame.top};
  if (TitleBarReachable(frame, titleBarHeight, monitors)) return at;
  // The nearest free area is the one nearest to the title bar's middle.
  const std::int64_t midX = std::int64_t{frame.left} + frame.width / 2;
  const std::int64_t midY = std::int64_t{frame.top} + std::max(titleBarHeight, 1) / 2;
  const TwipRect* nearest = nullptr;
  std::int64_t nearestDistance = std::numeric_limits<std::int64_t>::max();
  // The list has an entry here, because TitleBarReachable returns true for an empty one.
  for (const Monitor& m : monitors) {
    const TwipRect& a = m.available;
    const std::int64_t dx = Gap(midX, a.left, a.right());
    const std::int64_t dy = Gap(midY, a.top, a.bottom());
    const std::int64_t distance = dx * dx + dy * dy;
    if (distance < nearestDistance) {
      nearest = &a;
      nearestDistance = distance;
    }
  }
  const TwipRect& a = *nearest;
  // On an area from 0 to 1000, a window 400 wide at 900 moves to 600. One 1200 wide would get the
  // limit -200, which is raised to 0, so it starts at the left edge.
  return {Clamp(at.x, a.left, std::max(a.left, a.right() - frame.width)),
          Clamp(at.y, a.top, std::max(a.top, a.bottom() - frame.height))};
}

// A window larger than the area sticks out on both sides: 1000 less 1301 is -301, halved to -150.
TwipPoint CentredOn(const TwipRect& area, TwipSize outer) {
  return {area.left + HalfOf(area.width - outer.width),
          area.top + HalfOf(area.height - outer.height)};
}

double LogicalToDevice(double logical, double origin, double scale) {
  // With origin 1920 and scale 1.5, 2020 becomes 1920 + 100 * 1.5 = 2070.
  return origin + (logical - origin) * scale;
}

double DeviceToLogical(double device, double origin, double scale) {
  return origin + (device - origin) / scale;
}

}  // namespace core
