#pragma once

#include <array>

#include "core/geometry.h"
#include "dialogs/look_geometry.h"

// Where the confirmation dialog's controls go.
struct DelLayout {
  core::TwipRect ok;                    // DelCom1
  core::TwipRect cancel;                // DelCom2
  LabelPairRects line1;                 // DelLbl1Up, DelLbl1
  LabelPairRects line2;                 // DelLbl2Up, DelLbl2
  std::array<core::TwipLine, 4> frame;  // Lin1..Lin4
};

// The client area the dialog asks for: 24 units wide, 10 high.
core::TwipSize DelClientSize(core::TwipSize unit);

// `unit` is the layout unit on each axis, `client` the client area the window
// actually has, `line1` and `line2` the measured sizes of the two question
// lines at the current label size.
DelLayout LayoutDel(core::TwipSize unit, core::TwipSize client, core::TwipSize line1,
                    core::TwipSize line2);
