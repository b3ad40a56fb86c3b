#pragma once

#include <optional>

#include "core/geometry.h"
#include "core/monitors.h"

class QRect;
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

// The desktop's monitors in desktop twips, from the window system's screens.
// Where a test fixed the list, that list; where a test fixed only the
// screen's size, one primary monitor of that size (and of the available size)
// at 0,0. A fixed list also gives ScreenSizeTwips and AvailableSizeTwips the
// primary monitor's sizes unless those are fixed themselves.
core::Monitors MonitorsTwips();
void SetMonitorsForTest(std::optional<core::Monitors> monitors);

// The monitor a top-level window is on: the one holding the largest share of
// its outer frame (the primary one where none holds any).
core::Monitor MonitorOfWindow(const QWidget* window);

// A rectangle in desktop twips as the window system's logical pixels.
QRect TwipsToPixels(const core::TwipRect& r);

}  // namespace platform
