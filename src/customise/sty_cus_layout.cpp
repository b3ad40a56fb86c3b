/*
 * Computes the style dialog's control rectangles in twips, first from measured sizes and then
 * again for each new client size. LayoutStyCus fixes what never moves and leaves the rest to
 * FollowWidth and FollowHeight. RelayoutStyCus repeats those two steps only while the window is
 * large enough.
 */
#include "customise/sty_cus_layout.h"

#include <algorithm>

namespace customise {
namespace {

constexpr int kMargin = 60;
constexpr int kPictureGap = 36;

int NotBelowZero(int v) { return std::max(v, 0); }

// The picture buttons at the right end of the "Text:" heading row, the import
// button 84 twips inside the client area's right edge.
void PlacePicturesAtRight(StyCusLayout& l, int cw) {
  // The 120 is the 36 gap plus the 84 at the edge. With a width of 6000 and both buttons 420 wide,
  // they start at 5040 and 5496.
  l.del.left = cw - l.del.width - l.import.width - 120;
  l.import.left = l.del.left + l.del.width + kPictureGap;
}

void FollowWidth(StyCusLayout& l, int cw) {
  l.field.width = NotBelowZero(cw - l.caption.twin.left - kMargin);
  PlacePicturesAtRight(l, cw);
  l.boxes.width = NotBelowZero(cw - l.text.twin.left - kMargin);
}

void FollowHeight(StyCusLayout& l, int ch) {
  // The 180 is 60 above the list, 48 between list and buttons and 72 below them.
  l.list.height = NotBelowZero(ch - l.ok.height - 180);
  l.ok.left = kMargin;
  l.ok.top = ch - l.ok.height - 72;
  l.cancel.left = l.ok.width + 120;
  l.cancel.top = ch - l.cancel.height - 72;
  l.boxes.height = NotBelowZero(ch - l.boxes.top - kMargin);
}

}  // namespace

StyCusLayout LayoutStyCus(core::TwipSize unit, core::TwipSize client, const StyCusMeasures& m) {
  StyCusLayout l;
  const core::TwipSize button = InUnits(7, 2.5, unit);
  l.ok.width = l.cancel.width = button.width;
  l.ok.height = l.cancel.height = button.height;
  l.list = {kMargin, kMargin, InUnits(14.5, unit.width), 0};
  const int x = l.list.width + 120;
  // The twins are placed; each Up label stands 12 twips left of and above it.
  l.caption = RaisedPair({x - kTwinOffset, kMargin - kTwinOffset}, m.captionLabel);
  l.field = {x, l.caption.twin.top + m.captionLabel.height + kMargin, 0, m.fieldHeight};
  l.text = RaisedPair({x - kTwinOffset, l.field.top + l.field.height + kMargin - kTwinOffset},
                      m.textLabel);
  // The zeros here and in the boxes are filled in by the two Follow steps below.
  l.del = {0, l.text.up.top, m.del.width, m.del.height};
  l.import = {0, l.del.top, m.import.width, m.import.height};
  l.boxes = {x, l.text.twin.top + m.textLabel.height + kPictureGap, 0, 0};
  FollowWidth(l, client.width);
  FollowHeight(l, client.height);
  return l;
}

core::TwipSize StyCusFollowLimit(const StyCusLayout& l) {
  // The 180 is 60 after the heading, 36 between the pictures and 84 at the edge, so at exactly
  // this width both branches of RelayoutStyCus put the pictures in the same place.
  return {l.text.twin.left + l.text.twin.width + l.del.width + l.import.width + 180,
          l.boxes.top + 120};
}

StyCusLayout RelayoutStyCus(const StyCusLayout& layout, core::TwipSize client) {
  StyCusLayout l = layout;
  const core::TwipSize limit = StyCusFollowLimit(l);
  if (client.width >= limit.width) {
    FollowWidth(l, client.width);
  } else {
    // Too narrow: the pictures stay beside the heading, and the field and boxes keep their last
    // width.
    l.del.left = l.text.twin.left + l.text.twin.width + kMargin;
    l.import.left = l.del.left + l.del.width + kPictureGap;
  }
  if (client.height >= limit.height) FollowHeight(l, client.height);
  if (client.height > 24) l.frame = SunkenFrame(client);
  return l;
}

}  // namespace customise
