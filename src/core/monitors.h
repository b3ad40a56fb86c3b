#pragma once

#include <vector>

#include "core/geometry.h"

// The monitors of the desktop and which of them a window belongs to. All
// rectangles are in desktop twips (the logical pixels of the window system
// turned into twips), so a monitor left of or above the primary one has
// negative edges.
namespace core {

struct Monitor {
  TwipRect full;       // the whole monitor
  TwipRect available;  // the part of it free of task bars and panels
  bool primary = false;
  double scale = 1.0;  // device pixels per logical pixel
  bool operator==(const Monitor&) const = default;
};

using Monitors = std::vector<Monitor>;

// The primary monitor, or the first one where none is marked; an empty
// monitor at 0,0 where the list is empty.
Monitor PrimaryMonitor(const Monitors& monitors);

// The monitor that holds the largest share of `frame` (the first of equal
// shares); the primary monitor where no monitor holds any of it.
Monitor MonitorOf(const Monitors& monitors, const TwipRect& frame);

// Whether `inner` lies wholly within `outer`.
bool Contains(const TwipRect& outer, const TwipRect& inner);

// Whether the point lies on the rectangle (its right and lower edges
// excluded).
bool Contains(const TwipRect& area, TwipPoint point);

// Whether a window whose outer rectangle is `frame` and whose title bar is
// `titleBarHeight` high can be grabbed: a piece of the bar at least as wide
// as the bar is high, and at least half the bar's height, lies on some
// monitor's free area. Without monitors the window counts as reachable.
bool TitleBarReachable(const TwipRect& frame, int titleBarHeight, const Monitors& monitors);

// `frame`'s top-left corner moved, where its title bar is out of reach, into
// the free area nearest to the title bar's middle, so far that the whole window lies
// on that area where it fits there (otherwise it starts at the area's left
// or upper edge).
TwipPoint KeepInReach(const TwipRect& frame, int titleBarHeight, const Monitors& monitors);

// The top-left corner that centres a window of size `outer` on `area`:
// half the room on each side, the half taken toward zero.
TwipPoint CentredOn(const TwipRect& area, TwipSize outer);

// A logical coordinate of a screen as the device's pixels, and back: the
// screen's own origin stays where it is and the distance from it is
// multiplied (divided) by the screen's scale.
double LogicalToDevice(double logical, double origin, double scale);
double DeviceToLogical(double device, double origin, double scale);

}  // namespace core
