/*
 * Computes the version dialog's layout from the client area it is given: the button keeps a fixed
 * gap to the bottom edge, while the text lines spread with the height.
 */
#include "dialogs/ver_layout.h"

namespace {
constexpr int kOkAboveBottom = 72;
// Each line's top edge is SH x k / 120.
constexpr std::array<int, 3> kLineTops{2, 25, 53};
}  // namespace

core::TwipSize VerClientSize(core::TwipSize unit) { return InUnits(21, 10.5, unit); }

VerLayout LayoutVer(core::TwipSize unit, core::TwipSize client,
                    const std::array<core::TwipSize, 3>& lines) {
  const int sw = client.width;
  const int sh = client.height;
  const core::TwipSize button = InUnits(7.5, 2.5, unit);

  VerLayout out;
  out.ok = {CentredLeft(sw, button.width), sh - button.height - kOkAboveBottom, button.width,
            button.height};
  // A client height of 1200 puts the tops at 20, 250 and 530, whatever the lines measure.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out.lines[i] = RaisedPair(
        {CentredLeft(sw, lines[i].width), core::ScaledDiv(sh, kLineTops[i], 120)}, lines[i]);
  }
  out.frame = SunkenFrame(client);
  return out;
}
