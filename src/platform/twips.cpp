/*
 * Converts between Qt's logical pixels and twips, and gives the screen size, the free area and the
 * monitor list in twips. Both directions use the primary screen's logical resolution, for
 * rectangles on other monitors too, so that desktop coordinates keep one scale. Nothing read from
 * Qt is kept, so a changed resolution counts from the next call. Sizes that tests fix sit in
 * function-local statics, which the queries look at before they ask Qt.
 */
#include "platform/twips.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

#include "platform/frame_extents.h"

namespace platform {
namespace {
// Handed out by reference, so the setter writes the same object the queries read; an empty value
// means that Qt is asked.
std::optional<core::TwipSize>& FixedScreen() {
  static std::optional<core::TwipSize> size;
  return size;
}

std::optional<core::Monitors>& FixedMonitors() {
  static std::optional<core::Monitors> monitors;
  return monitors;
}

// The result is above zero even without a screen, as the callers divide by it; the fallback of 96
// gives 1440 / 96 = 15 twips per pixel.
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
// At 96 dots per inch 22.5 twips are 1.5 pixels and 37.5 are 2.5; both give 2, the even neighbour.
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
  if (FixedMonitors()) {
    const core::TwipRect full = core::PrimaryMonitor(*FixedMonitors()).full;
    return {full.width, full.height};
  }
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
  // A fixed screen size comes before a fixed list here as in ScreenSizeTwips, so the two sizes
  // agree when a test fixes both screen and list.
  if (FixedScreen()) return *FixedScreen();
  if (FixedMonitors()) {
    const core::TwipRect free = core::PrimaryMonitor(*FixedMonitors()).available;
    return {free.width, free.height};
  }
  return PrimaryScreenTwips(true);
}

void SetAvailableSizeForTest(std::optional<core::TwipSize> size) { FixedAvailable() = size; }

namespace {
core::TwipRect RectTwips(const QRect& r) {
  return PixelsToTwips(r.x(), r.y(), r.width(), r.height());
}
}  // namespace

core::Monitors MonitorsTwips() {
  if (FixedMonitors()) return *FixedMonitors();
  // A fixed available size alone does not lead here: the list then still comes from Qt's screens.
  if (FixedScreen()) {
    const core::TwipSize full = ScreenSizeTwips();
    const core::TwipSize free = AvailableSizeTwips();
    return {{{0, 0, full.width, full.height}, {0, 0, free.width, free.height}, true, 1.0}};
  }
  core::Monitors out;
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* screen : QGuiApplication::screens())
    out.push_back({RectTwips(screen->geometry()), RectTwips(screen->availableGeometry()),
                   screen == primary, screen->devicePixelRatio()});
  return out;
}

void SetMonitorsForTest(std::optional<core::Monitors> monitors) {
  FixedMonitors() = std::move(monitors);
}

core::Monitor MonitorOfWindow(const QWidget* window) {
  const core::Monitors monitors = MonitorsTwips();
  if (window == nullptr) return core::PrimaryMonitor(monitors);
  const QRect outer = OuterPixels(window);
  return core::MonitorOf(monitors, RectTwips(outer));
}

// Rounds the edges and takes the size from their difference, so rectangles that share an edge in
// twips still share it in pixels. At 15 twips per pixel, left 7 and width 16 give edges 0 and 2,
// so width 2, where the width rounded alone would give 1.
QRect TwipsToPixels(const core::TwipRect& r) {
  const int left = TwipsToPixelsX(r.left);
  const int top = TwipsToPixelsY(r.top);
  return {left, top, TwipsToPixelsX(r.right()) - left, TwipsToPixelsY(r.bottom()) - top};
}

}  // namespace platform
