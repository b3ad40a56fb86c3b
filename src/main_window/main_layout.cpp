#include "main_window/main_layout.h"

namespace {
constexpr int kMargin = 24;      // the button row's distance from the top and left edges
constexpr int kGroupGap = 84;    // between the page buttons, the command menus and File
constexpr int kFrameInset = 12;  // the frame lines run half a margin outside the row
constexpr int kPageGap = 48;     // from the row's top edge to the page boxes, less H
}  // namespace

std::optional<MainLayout> LayoutMainWindow(core::TwipSize client,
                                           const std::array<core::TwipSize, 9>& buttonSizes) {
  const int h = buttonSizes[0].height;
  if (h + 60 >= client.height) return std::nullopt;

  MainLayout out;
  int left = kMargin;
  for (std::size_t i = 0; i < buttonSizes.size(); ++i) {
    if (i == 4 || i == 8) left += kGroupGap;  // before Com05 and Com09
    out.buttons[i] = {left, kMargin};
    left += buttonSizes[i].width;
  }
  const int r = left;  // right end of the button row: Com09's left + its width

  out.pages = {0, h + kPageGap, client.width, client.height - h - kPageGap};
  out.lines = {{
      {kFrameInset, kFrameInset, r, kFrameInset},
      {kFrameInset, kFrameInset, kFrameInset, h + kMargin},
      {r, kFrameInset, r, h + kMargin},
      {kFrameInset, h + kMargin, r + kFrameInset, h + kMargin},
  }};
  return out;
}
