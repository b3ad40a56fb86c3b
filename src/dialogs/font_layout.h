#pragma once

#include "core/geometry.h"
#include "dialogs/look_geometry.h"

// Where the label size dialog's controls go. The dialog's height follows its
// controls, so the client area is part of the result.
struct FontLayout {
  core::TwipSize client;
  LabelPairRects heading;  // FontLbl1Up, FontLbl1
  core::TwipRect field;    // FontCmb1
  core::TwipRect ok;       // FontCom1
  core::TwipRect cancel;   // FontCom2
};

// `unit` is the layout unit on each axis, `heading` the measured size of the
// heading at the current label size and `fieldHeight` the height of the size
// field at that size.
FontLayout LayoutFont(core::TwipSize unit, core::TwipSize heading, int fieldHeight);
