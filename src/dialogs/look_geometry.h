#pragma once

#include <array>

#include "core/geometry.h"

// The measures every secondary window shares: the raised label pair and the
// sunken frame. Plain arithmetic in twips; the windows apply the results.

// The light twin of a raised label stands this far right of and below its
// black `...Up` label.
inline constexpr int kTwinOffset = 12;

struct LabelPairRects {
  core::TwipRect up;    // the black label in front
  core::TwipRect twin;  // the light grey label behind it
};

// The pair whose `...Up` label has its top-left corner at `upTopLeft` and the
// measured size `size`.
LabelPairRects RaisedPair(core::TwipPoint upTopLeft, core::TwipSize size);

// Lin1 top and Lin2 left (dark), Lin3 right and Lin4 bottom (light) of a
// client area of the given size.
std::array<core::TwipLine, 4> SunkenFrame(core::TwipSize client);

// n layout units of `unit` twips, as whole twips (halves to even).
int InUnits(double n, int unit);
// A size of nx horizontal by ny vertical units.
core::TwipSize InUnits(double nx, double ny, core::TwipSize unit);

// The left edge that centres `width` in a client area `clientWidth` wide:
// half of (clientWidth - width).
int CentredLeft(int clientWidth, int width);
