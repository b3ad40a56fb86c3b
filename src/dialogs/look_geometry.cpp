/*
 * Works out label pairs, frame lines and unit sizes from its arguments alone, with no window
 * needed.
 */
#include "dialogs/look_geometry.h"

LabelPairRects RaisedPair(core::TwipPoint upTopLeft, core::TwipSize size) {
  const core::TwipRect up{upTopLeft.x, upTopLeft.y, size.width, size.height};
  return {up, {up.left + kTwinOffset, up.top + kTwinOffset, size.width, size.height}};
}

std::array<core::TwipLine, 4> SunkenFrame(core::TwipSize client) {
  // A client area of 3000 by 1500 puts the right line at 2988 and the bottom one at 1488; the
  // bottom line runs on to 3000, which fills the corner.
  const int right = client.width - 12;
  const int bottom = client.height - 12;
  return {{
      {0, 0, right, 0},
      {0, 0, 0, bottom},
      {right, 0, right, bottom},
      {0, bottom, client.width, bottom},
  }};
}

int InUnits(double n, int unit) { return static_cast<int>(core::RoundHalfEven(n * unit)); }

core::TwipSize InUnits(double nx, double ny, core::TwipSize unit) {
  return {InUnits(nx, unit.width), InUnits(ny, unit.height)};
}

int CentredLeft(int clientWidth, int width) { return core::HalfOf(clientWidth - width); }
