// The main window's outer rectangle: placed before the first showing with the
// frame the window manager will draw, fitted again once the window manager
// has placed it, and the normal rectangle kept for the exit save.
#include <QShowEvent>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "main_window/frm_base.h"
#include "platform/frame_extents.h"
#include "platform/twips.h"
#include "platform/wm_watch.h"

namespace {
constexpr auto kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
// How often the rectangle asked for is applied again to a window the window
// manager put elsewhere.
constexpr int kMaxFrameFits = 3;

core::TwipRect TwipsOf(const QRectF& px) {
  return {platform::PixelsToTwipsX(px.x()), platform::PixelsToTwipsY(px.y()),
          platform::PixelsToTwipsX(px.width()), platform::PixelsToTwipsY(px.height())};
}

QRectF LogicalOf(const QWidget* window, const platform::DeviceRect& r) {
  return platform::ToLogical(window, QRect(r.x, r.y, r.width, r.height));
}

// Whether a rectangle of the device stands where `wanted` (twips) asks: at
// its place to the device's pixel, and at its size as near as the window
// allows (at a scale other than 1 the client size is a whole number of the
// window's own pixels, so the size may be off by less than one of those).
bool StandsAt(const QWidget* window, const platform::DeviceRect& r,
              const core::TwipRect& wanted) {
  const qreal ratio = window->devicePixelRatioF();
  const auto device = [ratio](int twips, double perPixel) {
    return static_cast<int>(core::RoundHalfEven(twips / perPixel * ratio));
  };
  const double px = platform::TwipsPerPixelX();
  const double py = platform::TwipsPerPixelY();
  // The place on the device as a move there puts it: by its screen's origin.
  const QPoint at = platform::ToDevice(window, QPointF(wanted.left / px, wanted.top / py));
  const int want[4] = {at.x(), at.y(), device(wanted.width, px), device(wanted.height, py)};
  const int got[4] = {r.x, r.y, r.width, r.height};
  for (int i = 0; i < 4; ++i)
    if (std::abs(want[i] - got[i]) >= (i < 2 ? 1.0 : std::max(1.0, ratio))) return false;
  return true;
}
}  // namespace

void Frm_Base::WatchWindowManager() {
  wmWatched_ = platform::WatchWindowManager(this, [this] { WindowManagerReported(); });
}

core::TwipRect Frm_Base::OuterTwips() const { return TwipsOf(platform::OuterPixelsF(this)); }

core::TwipRect Frm_Base::NormalOuterTwips() const {
  if (wmWatched_) {
    // What the window system holds now, with reports Qt has not handed on yet.
    if (const auto now = platform::WmSnapshotOf(this)) normalTrack_.Seen(*now);
    // Not yet seen standing in the normal state: it will stand where it was
    // asked to.
    if (outerBeforeShow_) return *outerBeforeShow_;
    if (const auto seen = normalTrack_.LastNormalOuter())
      return TwipsOf(LogicalOf(this, *seen));
    // A window manager that tells no frame: Qt's own figures, as below.
  }
  if (!(windowState() & kNotNormal)) return OuterTwips();
  if (outerBeforeShow_) return *outerBeforeShow_;
  if (lastNormalOuter_) return *lastNormalOuter_;
  return OuterTwips();
}

void Frm_Base::WindowManagerReported() {
  // Qt took the window for restored while the window manager still marked
  // it hidden: the calendar comes with it now, if it is shown by now.
  if (wmHidden_) CalendarWithShownState();
  const auto now = platform::WmSnapshotOf(this);
  if (!now || !normalTrack_.Seen(*now)) return;
  if (moveOnceNormal_) {
    const core::TwipPoint at = *std::exchange(moveOnceNormal_, std::nullopt);
    // The user's move replaces the place asked for at the start, not the
    // size: a window started maximised under a window manager that tells
    // the frame only once it has mapped the window (KWin) stands in its
    // normal state for the first time now, its outer size taken for the
    // client's, and is fitted as below.
    if (outerBeforeShow_) {
      outerBeforeShow_->left = at.x;
      outerBeforeShow_->top = at.y;
      ApplyOuterTwips(*outerBeforeShow_);
    } else {
      MoveOuterTwips(at);
    }
    return;
  }
  // The window stands in its normal state as the window manager has placed
  // it. The rectangle asked for before the first showing is its outer
  // rectangle; it stays wanted, however long the window starts minimised or
  // maximised, until the window stands there (a few fits at most, in case
  // the window manager will not take that size).
  if (!outerBeforeShow_) return;
  if (!StandsAt(this, platform::OuterOf(*now), *outerBeforeShow_) &&
      frameFits_ < kMaxFrameFits) {
    ++frameFits_;
    ApplyOuterTwips(*outerBeforeShow_);
    return;
  }
  outerBeforeShow_.reset();
}

bool Frm_Base::MoveOnceNormal(core::TwipPoint topLeft) {
  // A move made while the window manager restores the window is undone by
  // the restore: it is made once the window stands in its normal state, or
  // at the deadline for a window manager that does not tell.
  if (!wmWatched_ || !platform::WindowManagerFrame(this)) return false;
  moveOnceNormal_ = topLeft;
  QTimer::singleShot(platform::kWindowManagerDeadlineMs, this, [this] {
    if (moveOnceNormal_) MoveOuterTwips(*std::exchange(moveOnceNormal_, std::nullopt));
  });
  return true;
}

void Frm_Base::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitFrameOnce();
}

void Frm_Base::FitFrameOnce() {
  // Where the window manager reports, its reports drive the fit
  // (WindowManagerReported); Qt's events come in between its steps.
  if (wmWatched_ && platform::WindowManagerFrame(this)) return;
  if (!isVisible() || (windowState() & kNotNormal)) return;
  const QRect outerNow = platform::OuterPixels(this);
  if (outerNow.size() == size()) return;  // frame not known yet
  // As WindowManagerReported, by Qt's own figures.
  if (outerBeforeShow_) {
    const core::TwipRect outer = *outerBeforeShow_;
    const QRect wanted(platform::TwipsToPixelsX(outer.left), platform::TwipsToPixelsY(outer.top),
                       platform::TwipsToPixelsX(outer.width),
                       platform::TwipsToPixelsY(outer.height));
    if (outerNow != wanted && frameFits_ < kMaxFrameFits) {
      ++frameFits_;
      ApplyOuterTwips(outer);
      return;
    }
    outerBeforeShow_.reset();
  }
  lastNormalOuter_ = OuterTwips();
}

void Frm_Base::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  FitFrameOnce();
}

void Frm_Base::PlaceWithToldFrame(bool minimised) {
  if (isVisible() || frameAsked_ || !wmWatched_) return;
  frameAsked_ = true;
  // A window the window manager has been asked about maps in the normal
  // state whatever its hints say (openbox); a minimised start keeps its
  // place by the fit when it is first restored, which changes nothing seen.
  if (minimised) return;
  if (platform::AskFrameBeforeShow(this) == platform::FrameAnswer::Told && outerBeforeShow_)
    ApplyOuterTwips(*outerBeforeShow_);
}

void Frm_Base::PlaceOnceMapped() {
  // A window manager may decide the place and state of a window it maps
  // itself unless the program has placed it: mutter maximises a window that
  // maps nearly as large as the screen. A move the program asks for before
  // that decision keeps the window in the normal state at its restored
  // place. Sent at once it reaches the window manager right behind the map,
  // ahead of the decision (mutter takes it at its next frame); sent after
  // the window manager's first reports, as the fit does, it came too late
  // on a busy machine. It goes by the frame the window manager told before
  // the showing, and nowhere else.
  if (!wmWatched_ || !outerBeforeShow_ || !platform::WindowManagerFrame(this)) return;
  MoveOuterTwips({outerBeforeShow_->left, outerBeforeShow_->top});
}

void Frm_Base::SetOuterTwips(const core::TwipRect& outer) {
  // Until the window stands in its normal state with its frame known, the
  // rectangle stays wanted.
  if (!isVisible() || outerBeforeShow_) {
    outerBeforeShow_ = outer;
    frameFits_ = 0;
  }
  ApplyOuterTwips(outer);
}

void Frm_Base::ApplyOuterTwips(const core::TwipRect& outer) {
  // Where the window system has not told the frame, the outer size is taken
  // for the client size.
  platform::ResizeOuterTo(this, QSizeF(outer.width / platform::TwipsPerPixelX(),
                                       outer.height / platform::TwipsPerPixelY()));
  MoveOuterTwips({outer.left, outer.top});
}

void Frm_Base::MoveOuterTwips(core::TwipPoint topLeft) {
  platform::MoveFrameTo(this, QPointF(topLeft.x / platform::TwipsPerPixelX(),
                                      topLeft.y / platform::TwipsPerPixelY()));
}
