#include "customise/cus_placement.h"

#include "core/startup_rules.h"
#include "dialogs/look_geometry.h"

namespace customise {
namespace {
constexpr std::int32_t kLargestRemembered = 65500;
}  // namespace

bool IsRemembered(std::int32_t value) { return value >= 0 && value <= kLargestRemembered; }

core::TwipPoint OpeningPosition(std::int32_t top, std::int32_t left, core::TwipSize screen,
                                core::TwipSize outer) {
  return {IsRemembered(left) ? left : core::HalfOf(screen.width - outer.width),
          IsRemembered(top) ? top : core::HalfOf(screen.height - outer.height)};
}

core::TwipRect StyCusOpeningOuter(const StyCusRemembered& r, core::TwipSize frame,
                                  core::TwipSize unit, core::TwipSize screen,
                                  core::TwipSize available) {
  const core::TwipSize client = InUnits(56, 32, unit);
  // A size remembered on a larger screen (or at another scale) must not put
  // the window's edges and buttons out of reach.
  const core::TwipSize wanted{IsRemembered(r.width) ? r.width : client.width + frame.width,
                              IsRemembered(r.height) ? r.height : client.height + frame.height};
  const core::TwipSize outer = core::ReduceToArea(wanted, available);
  core::TwipPoint at = OpeningPosition(r.top, r.left, screen, outer);
  // An axis reduced to the area fills it: it starts at the area's edge, so
  // the whole window is on the screen.
  if (outer.width < wanted.width) at.x = 0;
  if (outer.height < wanted.height) at.y = 0;
  return {at.x, at.y, outer.width, outer.height};
}

}  // namespace customise
