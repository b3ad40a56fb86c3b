/*
 * Stacks the label size dialog downwards, each top taken from the bottom above it. The client
 * height comes last, so a taller heading or field lengthens the dialog while its width stays 20
 * units.
 */
#include "dialogs/font_layout.h"

namespace {
constexpr core::TwipPoint kHeadingTwin{60, 24};  // the grey twin; its Up label stands 12 above left
constexpr int kFieldLeft = 60;
constexpr int kFieldBelowHeading = 60;
constexpr int kButtonsBelowField = 144;
constexpr int kButtonGap = 84;  // from the centre line to each button
constexpr int kBottomMargin = 72;
}  // namespace

FontLayout LayoutFont(core::TwipSize unit, core::TwipSize heading, int fieldHeight) {
  FontLayout out;
  const int sw = InUnits(20, unit.width);
  const core::TwipSize button = InUnits(7.5, 2.5, unit);

  out.heading = RaisedPair({kHeadingTwin.x - kTwinOffset, kHeadingTwin.y - kTwinOffset}, heading);
  out.field = {kFieldLeft, out.heading.twin.bottom() + kFieldBelowHeading, sw - 2 * kFieldLeft,
               fieldHeight};
  const int buttonTop = out.field.bottom() + kButtonsBelowField;
  // With a unit of 150 twips, sw is 3000: OK runs from 291 to 1416 and Cancel starts at 1584, 84
  // either side of 1500.
  out.ok = {core::HalfOf(sw) - button.width - kButtonGap, buttonTop, button.width, button.height};
  out.cancel = {core::HalfOf(sw) + kButtonGap, buttonTop, button.width, button.height};
  out.client = {sw, out.ok.bottom() + kBottomMargin};
  return out;
}
