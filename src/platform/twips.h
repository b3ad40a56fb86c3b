#pragma once

#include <optional>

#include "core/geometry.h"

class QWidget;

// Screen measures in twips, from the screen's logical resolution.
namespace platform {

// Twips per pixel on each axis (15 at 96 dots per inch, 12 at 120).
double TwipsPerPixelX();
double TwipsPerPixelY();

// Whole twips from pixels (rounded, halves to even), and pixels from twips.
int PixelsToTwipsX(double px);
int PixelsToTwipsY(double px);
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);

core::TwipRect PixelsToTwips(int x, int y, int w, int h);

// The full size of the primary screen in twips. Tests may fix it.
core::TwipSize ScreenSizeTwips();
void SetScreenSizeForTest(std::optional<core::TwipSize> size);

// The size of the primary screen's area that windows may take (the screen less
// task bars and panels) in twips. Where a test fixed the screen, that size
// unless the test fixes this one too.
core::TwipSize AvailableSizeTwips();
void SetAvailableSizeForTest(std::optional<core::TwipSize> size);

}  // namespace platform
