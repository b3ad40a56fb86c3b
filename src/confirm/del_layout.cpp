/*
 * Computes where the confirmation dialog's buttons, question lines and frame go, from the layout
 * unit, the measured texts and the client area the window really has.
 */
#include "confirm/del_layout.h"

namespace {
constexpr int kButtonGap = 96;  // from the centre line to each button, and above the bottom
}  // namespace

core::TwipSize DelClientSize(core::TwipSize unit) { return InUnits(24, 10, unit); }

DelLayout LayoutDel(core::TwipSize unit, core::TwipSize client, core::TwipSize line1,
                    core::TwipSize line2) {
  const int sw = client.width;
  const int sh = client.height;
  const core::TwipSize button = InUnits(8, 2.5, unit);

  DelLayout out;
  // The button ends kButtonGap left of the centre: 2400 wide with an 800 wide button gives 1200 -
  // 800 - 96 = 304.
  out.ok = {core::HalfOf(sw) - button.width - kButtonGap, sh - button.height - kButtonGap,
            button.width, button.height};
  out.cancel = {core::HalfOf(sw) + kButtonGap, sh - button.height - kButtonGap, button.width,
                button.height};
  out.line1 = RaisedPair({CentredLeft(sw, line1.width), core::ScaledDiv(sh, 10, 120)}, line1);
  out.line2 = RaisedPair({CentredLeft(sw, line2.width), core::ScaledDiv(sh, 40, 120)}, line2);
  out.frame = SunkenFrame(client);
  return out;
}
