#pragma once

#include <array>

#include "core/geometry.h"
#include "dialogs/look_geometry.h"

namespace customise {

// Where the stamp dialog's controls go.
struct StmCusLayout {
  core::TwipRect list;                  // StmCusLst
  LabelPairRects label;                 // StmCusLblUp, StmCusLbl
  core::TwipRect field;                 // StmCusCmb (its height as created)
  core::TwipRect ok;                    // StmCusCom1
  core::TwipRect cancel;                // StmCusCom2
  std::array<core::TwipLine, 4> frame;  // Lin1..Lin4
};

// The client area: 35 units wide, 15 high, at every opening.
core::TwipSize StmCusClientSize(core::TwipSize unit);

// `label` is the measured size of "Caption:", `fieldHeight` the caption
// field's height as created.
StmCusLayout LayoutStmCus(core::TwipSize unit, core::TwipSize client, core::TwipSize label,
                          int fieldHeight);

}  // namespace customise
