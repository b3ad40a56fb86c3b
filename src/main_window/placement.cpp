/*
 * Works out where a window's top-left corner goes, first on a screen that starts at 0,0, then
 * shifted by a monitor's own origin.
 */
#include "main_window/placement.h"

namespace {
constexpr int kCornerMargin = 12;
}

core::TwipPoint CornerPosition(Corner corner, core::TwipSize screen, core::TwipSize window) {
  // Not clamped: a screen 1000 wide and a window 300 wide give 688, which leaves 12 free at the
  // right.
  const int right = screen.width - window.width - kCornerMargin;
  const int bottom = screen.height - window.height - kCornerMargin;
  switch (corner) {
    case Corner::UpperLeft:
      return {kCornerMargin, kCornerMargin};
    case Corner::LowerLeft:
      return {kCornerMargin, bottom};
    case Corner::UpperRight:
      return {right, kCornerMargin};
    case Corner::LowerRight:
      return {right, bottom};
  }
  return {kCornerMargin, kCornerMargin};
}

core::TwipPoint CornerOnMonitor(Corner corner, const core::TwipRect& monitor,
                                core::TwipSize window) {
  const core::TwipPoint at = CornerPosition(corner, {monitor.width, monitor.height}, window);
  return {monitor.left + at.x, monitor.top + at.y};
}
