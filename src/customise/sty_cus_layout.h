#pragma once

#include <array>

#include "core/geometry.h"
#include "dialogs/look_geometry.h"

namespace customise {

// Where the style dialog's controls go.
struct StyCusLayout {
  core::TwipRect ok;                    // StyCusCom1
  core::TwipRect cancel;                // StyCusCom2
  core::TwipRect list;                  // StyCusLst
  LabelPairRects caption;               // StyCusLbl1Up, StyCusLbl1 ("Caption:")
  core::TwipRect field;                 // StyCusCmb (its height as created)
  LabelPairRects text;                  // StyCusLbl2Up, StyCusLbl2 ("Text:")
  core::TwipRect del;                   // StyCusComDel
  core::TwipRect import;                // StyCusComIn
  core::TwipRect boxes;                 // StyCusTxt(0..7), all alike
  std::array<core::TwipLine, 4> frame;  // Lin1..Lin4
};

// What the window measures before laying itself out.
struct StyCusMeasures {
  core::TwipSize captionLabel;  // "Caption:" at the label size
  core::TwipSize textLabel;     // "Text:"
  int fieldHeight = 0;          // the caption field as created
  core::TwipSize del;           // the delete picture
  core::TwipSize import;        // the import picture
};

// The layout on opening, for the client area the window has been given. A
// size that would come out below zero (a very small remembered window) is
// zero. The frame lines are left to RelayoutStyCus, which runs when the
// window is first shown.
StyCusLayout LayoutStyCus(core::TwipSize unit, core::TwipSize client, const StyCusMeasures& m);

// The smallest client width and height down to which the controls follow the
// window.
core::TwipSize StyCusFollowLimit(const StyCusLayout& layout);

// The layout after the client area has changed to `client`: above the limits
// the field, the picture buttons, the list, OK, Cancel and the text boxes
// follow the window; below them they stay where and as large as they were,
// except that the picture buttons move back beside the "Text:" heading. The
// frame lines move only while the client area is more than 24 twips high.
StyCusLayout RelayoutStyCus(const StyCusLayout& layout, core::TwipSize client);

}  // namespace customise
