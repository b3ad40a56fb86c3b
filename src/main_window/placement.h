#pragma once

#include "core/geometry.h"

enum class Corner { UpperLeft, LowerLeft, UpperRight, LowerRight };

// The top-left corner of a window of outer size `window` sent to a corner of a
// screen of full size `screen`, 12 twips from both edges. A window larger than
// the screen gets a negative position for the right and lower corners.
core::TwipPoint CornerPosition(Corner corner, core::TwipSize screen, core::TwipSize window);

// The same on a monitor whose full rectangle is `monitor` (desktop twips):
// its corners, counted from its own origin.
core::TwipPoint CornerOnMonitor(Corner corner, const core::TwipRect& monitor,
                                core::TwipSize window);
