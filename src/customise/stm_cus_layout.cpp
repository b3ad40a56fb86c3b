/*
 * Works out the stamp dialog's fixed size and control rectangles in twips, with the list at the
 * left and the caption field and buttons beside it.
 */
#include "customise/stm_cus_layout.h"

#include <algorithm>

namespace customise {

core::TwipSize StmCusClientSize(core::TwipSize unit) { return InUnits(35, 15, unit); }

StmCusLayout LayoutStmCus(core::TwipSize unit, core::TwipSize client, core::TwipSize label,
                          int fieldHeight) {
  const int cw = client.width;
  const int ch = client.height;
  const core::TwipSize button = InUnits(7.5, 2.5, unit);
  StmCusLayout out;
  // Leaves 60 twips above and below the list.
  out.list = {60, 60, InUnits(15, unit.width), std::max(ch - 120, 0)};
  const int right = out.list.left + out.list.width + 60;
  // The twin is placed; its Up label stands 12 twips left of and above it.
  out.label = RaisedPair({right - kTwinOffset, 72 - kTwinOffset}, label);
  out.field = {right, out.label.twin.top + label.height + 48, std::max(cw - right - 60, 0),
               fieldHeight};
  // The buttons stand 96 twips either side of the field's middle: with the middle at 2000 and
  // buttons 700 wide, OK spans 1204 to 1904 and Cancel starts at 2096.
  const int middle = out.field.left + core::HalfOf(out.field.width);
  out.ok = {middle - button.width - 96, ch - button.height - 120, button.width, button.height};
  out.cancel = {middle + 96, ch - button.height - 120, button.width, button.height};
  out.frame = SunkenFrame(client);
  return out;
}

}  // namespace customise
