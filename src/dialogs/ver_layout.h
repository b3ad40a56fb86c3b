#pragma once

#include <array>

#include "core/geometry.h"
#include "dialogs/look_geometry.h"

// Where the version dialog's controls go.
struct VerLayout {
  core::TwipRect ok;                    // VerCom1
  std::array<LabelPairRects, 3> lines;  // VerLbl1..VerLbl3 with their Up labels
  std::array<core::TwipLine, 4> frame;  // Lin1..Lin4
};

// The client area the dialog asks for: 21 units wide, 10.5 high.
core::TwipSize VerClientSize(core::TwipSize unit);

// `unit` is the layout unit on each axis, `client` the client area the window
// actually has, `lines` the measured sizes of the three lines.
VerLayout LayoutVer(core::TwipSize unit, core::TwipSize client,
                    const std::array<core::TwipSize, 3>& lines);
