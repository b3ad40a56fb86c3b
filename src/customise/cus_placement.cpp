#include "customise/cus_placement.h"

#include "core/startup_rules.h"
#include "dialogs/look_geometry.h"

namespace customise {
namespace {
constexpr std::int32_t kLargestRemembered = 65500;
}  // namespace

bool IsRemembered(std::int32_t value) { return value >= 0 && value <= kLargestRemembered; }

namespace {
// One axis: the remembered edge where it is one counted from the monitor's
// origin (and, with several monitors, lies on the monitor's span), otherwise
// the window centred on the monitor.
int OpeningEdge(std::int32_t value, int origin, int extent, int outer, bool several) {
  const std::int64_t fromOrigin = std::int64_t{value} - origin;
  const bool onSpan = !several || fromOrigin < extent;
  if (fromOrigin >= 0 && fromOrigin <= kLargestRemembered && onSpan) return value;
  return origin + core::HalfOf(extent - outer);
}
}  // namespace

core::TwipPoint OpeningPositionOn(std::int32_t top, std::int32_t left, const OpeningMonitor& on,
                                  core::TwipSize outer) {
  return {OpeningEdge(left, on.full.left, on.full.width, outer.width, on.several),
          OpeningEdge(top, on.full.top, on.full.height, outer.height, on.several)};
}

core::TwipPoint OpeningPosition(std::int32_t top, std::int32_t left, core::TwipSize screen,
                                core::TwipSize outer) {
  return OpeningPositionOn(top, left, {{0, 0, screen.width, screen.height}, {}, false}, outer);
}

core::TwipRect StyCusOpeningOuter(const StyCusRemembered& r, core::TwipSize frame,
                                  core::TwipSize unit, core::TwipSize screen,
                                  core::TwipSize available) {
  return StyCusOpeningOuterOn(r, frame, unit,
                              {{0, 0, screen.width, screen.height}, available, false});
}

core::TwipRect StyCusOpeningOuterOn(const StyCusRemembered& r, core::TwipSize frame,
                                    core::TwipSize unit, const OpeningMonitor& on) {
  const core::TwipSize client = InUnits(56, 32, unit);
  // A size remembered on a larger screen (or at another scale) must not put
  // the window's edges and buttons out of reach.
  const core::TwipSize wanted{IsRemembered(r.width) ? r.width : client.width + frame.width,
                              IsRemembered(r.height) ? r.height : client.height + frame.height};
  const core::TwipSize outer = core::ReduceToArea(wanted, on.available);
  core::TwipPoint at = OpeningPositionOn(r.top, r.left, on, outer);
  // An axis reduced to the area fills it: it starts at the monitor's edge, so
  // the whole window is on the monitor.
  if (outer.width < wanted.width) at.x = on.full.left;
  if (outer.height < wanted.height) at.y = on.full.top;
  return {at.x, at.y, outer.width, outer.height};
}

}  // namespace customise
