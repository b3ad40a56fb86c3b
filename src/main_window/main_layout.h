#pragma once

#include <array>
#include <optional>

#include "core/geometry.h"

// Where the main window's elements go for a client area of a given size.
struct MainLayout {
  std::array<core::TwipPoint, 9> buttons;  // top-left corners of Com01..Com09
  core::TwipRect pages;                    // the rectangle of all twenty page boxes
  std::array<core::TwipLine, 4> lines;     // Lin1 top, Lin2 left, Lin3 right, Lin4 bottom
};

// `client` is the client area; `buttonSizes` the faces of Com01..Com09 (their
// pictures' sizes). Nothing comes back when the client area is too low to hold
// the button row and a page box: the elements then stay where they are.
std::optional<MainLayout> LayoutMainWindow(core::TwipSize client,
                                           const std::array<core::TwipSize, 9>& buttonSizes);
