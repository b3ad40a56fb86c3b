/*
 * Converts between pixels and twips (1440 to the inch) by the primary screen's logical resolution,
 * each axis by its own, and gives that screen's sizes in twips. The resolution is read at every
 * call, so a result holds only as long as the screen's settings do. Sizes fixed by a test bypass
 * the screen but leave the conversions alone.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {
namespace {
std::optional<core::TwipSize>& FixedScreen() {
  static std::optional<core::TwipSize> size;
  return size;
}

// Never zero or negative, so the callers can divide by it; at the fallback of 96 a pixel is 15
// twips.
double Dpi(bool horizontal) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return 96.0;
  const double dpi = horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
  return dpi > 0 ? dpi : 96.0;
}
}  // namespace

double TwipsPerPixelX() { return 1440.0 / Dpi(true); }
double TwipsPerPixelY() { return 1440.0 / Dpi(false); }

int PixelsToTwipsX(double px) {
  return static_cast<int>(core::RoundHalfEven(px * TwipsPerPixelX()));
}
int PixelsToTwipsY(double px) {
  return static_cast<int>(core::RoundHalfEven(px * TwipsPerPixelY()));
}
// Rounding loses the remainder: at 96 dpi 1000 twips become 67 pixels, which convert back to 1005.
int TwipsToPixelsX(double twips) {
  return static_cast<int>(core::RoundHalfEven(twips / TwipsPerPixelX()));
}
int TwipsToPixelsY(double twips) {
  return static_cast<int>(core::RoundHalfEven(twips / TwipsPerPixelY()));
}

core::TwipRect PixelsToTwips(int x, int y, int w, int h) {
  return {PixelsToTwipsX(x), PixelsToTwipsY(y), PixelsToTwipsX(w), PixelsToTwipsY(h)};
}

namespace {
// The primary screen's whole size or the part of it windows may take.
core::TwipSize PrimaryScreenTwips(bool available) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QSize s = (available ? screen->availableGeometry() : screen->geometry()).size();
  return {PixelsToTwipsX(s.width()), PixelsToTwipsY(s.height())};
}
}  // namespace

core::TwipSize ScreenSizeTwips() {
  if (FixedScreen()) return *FixedScreen();
  return PrimaryScreenTwips(false);
}

void SetScreenSizeForTest(std::optional<core::TwipSize> size) { FixedScreen() = size; }

namespace {
std::optional<core::TwipSize>& FixedAvailable() {
  static std::optional<core::TwipSize> size;
  return size;
}
}  // namespace

core::TwipSize AvailableSizeTwips() {
  if (FixedAvailable()) return *FixedAvailable();
  // A test that fixes only the whole screen gets that size here too, not the real screen's.
  if (FixedScreen()) return *FixedScreen();
  return PrimaryScreenTwips(true);
}

void SetAvailableSizeForTest(std::optional<core::TwipSize> size) { FixedAvailable() = size; }

}  // namespace platform
