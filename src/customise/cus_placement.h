#pragma once

#include <cstdint>

#include "core/geometry.h"

// Where the style and stamp dialogs open. All values are of the outer window,
// frame included, in twips.
namespace customise {

// A remembered geometry value is used only inside 0..65500 twips; NotPlaced
// and anything else outside gives that value's default.
bool IsRemembered(std::int32_t value);

// The opening position of a window of outer size `outer`: each axis is the
// remembered value when there is one, otherwise half of the screen's extent
// less the window's.
core::TwipPoint OpeningPosition(std::int32_t top, std::int32_t left, core::TwipSize screen,
                                core::TwipSize outer);

// The style dialog's opening outer rectangle: each remembered value by itself,
// otherwise a client area of 56 x 32 units inside the given frame, centred.
// An outer size larger than the screen's available area `available` is first
// reduced to it (an axis of 0 is not known and not reduced), and the position
// is then worked out for the reduced size.
struct StyCusRemembered {
  std::int32_t top;
  std::int32_t left;
  std::int32_t width;
  std::int32_t height;
};
core::TwipRect StyCusOpeningOuter(const StyCusRemembered& remembered, core::TwipSize frame,
                                  core::TwipSize unit, core::TwipSize screen,
                                  core::TwipSize available);

// The monitor the style and stamp dialogs open on (the main window's), in
// desktop twips. With several monitors on the desktop a remembered edge must
// also lie on this monitor's span on its axis.
struct OpeningMonitor {
  core::TwipRect full;
  core::TwipSize available;  // its free area's size; 0 on an axis not known
  bool several = false;
};

// OpeningPosition and StyCusOpeningOuter on a monitor: a remembered value is
// tested as there from the monitor's own origin, and an axis without one is
// centred on the monitor. On a lone monitor at 0,0 the same results.
core::TwipPoint OpeningPositionOn(std::int32_t top, std::int32_t left, const OpeningMonitor& on,
                                  core::TwipSize outer);
core::TwipRect StyCusOpeningOuterOn(const StyCusRemembered& remembered, core::TwipSize frame,
                                    core::TwipSize unit, const OpeningMonitor& on);

}  // namespace customise
