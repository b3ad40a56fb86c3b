#include "customise/outer_placement.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/frame_extents.h"
#include "platform/twips.h"
#include "platform/wm_watch.h"

namespace customise {
namespace {
core::TwipSize ToTwips(QSize px) {
  return {platform::PixelsToTwipsX(px.width()), platform::PixelsToTwipsY(px.height())};
}
}  // namespace

OuterPlacement::OuterPlacement(QWidget* window, QSize& lastFrame)
    : window_(window), lastFrame_(lastFrame) {
  platform::WatchWindowManager(window, [this] { FrameMayBeKnown(); });
}

QSize OuterPlacement::FrameNow() const {
  // Qt's own figure where it holds the client area; it can stay that of the
  // window manager's first, 1 x 1 window around the client (KWin tells the
  // frame only once it has mapped the window): then the window manager's
  // frame once it has taken the window. A frame without side borders
  // (KWin's) is 0 pixels wide, and is known.
  const QRect qtFrame = window_->frameGeometry();
  if (qtFrame.contains(window_->geometry()) && qtFrame.size() != window_->size())
    return qtFrame.size() - window_->size();
  if (window_->isVisible() && platform::ShownByWindowManager(window_) &&
      platform::FrameKnown(window_))
    return platform::OuterPixels(window_).size() - window_->size();
  return {};
}

core::TwipSize OuterPlacement::FrameTwips() const {
  if (const auto exact = platform::ExactFrameSize(window_))
    return {platform::PixelsToTwipsX(exact->width()), platform::PixelsToTwipsY(exact->height())};
  if (const QSize now = FrameNow(); now.isValid()) return ToTwips(now);
  // Told by the window manager before the first showing.
  if (const auto told = platform::WindowManagerFrame(window_))
    return ToTwips(QSize(told->left() + told->right(), told->top() + told->bottom()));
  if (lastFrame_.isValid()) return ToTwips(lastFrame_);
  // Never shown yet in this run: the owner's frame is the best guess, as the
  // same window system draws both.
  const QWidget* owner = window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
  if (owner != nullptr && owner->isVisible())
    return ToTwips(owner->frameGeometry().size() - owner->geometry().size());
  return {};
}

void OuterPlacement::Place(std::function<core::TwipRect(core::TwipSize frame)> place) {
  place_ = std::move(place);
  // The frame the window manager will draw, asked for before the first
  // showing; where it does not tell, a guess placed again once the frame is
  // known.
  const platform::FrameAnswer answer = window_->isVisible() ? platform::FrameAnswer::Told
                                                            : platform::AskFrameBeforeShow(window_);
  const core::TwipSize frame = FrameTwips();
  Apply(place_(frame),
        QSize(platform::TwipsToPixelsX(frame.width), platform::TwipsToPixelsY(frame.height)));
  // Placed again once the window manager has placed it, if it stands
  // elsewhere: where the frame was not known, and at a scale other than 1
  // where a window not yet shown is placed on whole pixels of its own only.
  const bool again = (answer == platform::FrameAnswer::Later && !FrameNow().isValid()) ||
                     (window_->devicePixelRatioF() != 1.0 && !platform::ExactOuterPixels(window_));
  fitsLeft_ = again ? kMaxFits : 0;
  deadlineStarted_ = false;
}

void OuterPlacement::Apply(const core::TwipRect& outer, QSize frame) {
  if (platform::ExactOuterPixels(window_)) {
    // A scaled window whose frame the window system has told: to the
    // device's pixel, the resize first (it moves the window as Qt rounds).
    platform::ResizeOuterTo(window_, QSizeF(outer.width / platform::TwipsPerPixelX(),
                                            outer.height / platform::TwipsPerPixelY()));
    platform::MoveFrameTo(window_, QPointF(outer.left / platform::TwipsPerPixelX(),
                                           outer.top / platform::TwipsPerPixelY()));
    return;
  }
  window_->resize(std::max(platform::TwipsToPixelsX(outer.width) - frame.width(), 1),
                  std::max(platform::TwipsToPixelsY(outer.height) - frame.height(), 1));
  // The frame's top-left corner, by the window manager's frame where it has
  // told it.
  platform::MoveFrameTo(window_, QPointF(platform::TwipsToPixelsX(outer.left),
                                         platform::TwipsToPixelsY(outer.top)));
}

void OuterPlacement::FrameMayBeKnown() {
  if (fitsLeft_ == 0 || !place_ || !window_->isVisible()) return;
  // The window manager has until the deadline to tell the frame and place
  // the window; elsewhere the platform has told what it knows by the first
  // showing, and this is the last look.
  if (!platform::WindowManagerReports()) {
    fitsLeft_ = 1;
  } else if (!deadlineStarted_) {
    deadlineStarted_ = true;
    QTimer::singleShot(platform::kWindowManagerDeadlineMs, window_, [this] { fitsLeft_ = 0; });
  }
  // A window manager may maximise a window that opens as large as the
  // screen (xfwm4): it is left so, as the window manager ignores a rectangle
  // asked for a maximised window.
  if ((window_->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
    fitsLeft_ = 0;
    return;
  }
  const QSize frame = FrameNow();
  if (!frame.isValid()) return;
  // By the exact frame where the window system tells it: Qt's own figure of
  // it is rounded to whole pixels of the window's on each side, which at a
  // scale of 2 makes a frame of 1 device pixel each side 2 window pixels
  // across instead of 1, and the window one window pixel too wide.
  const core::TwipRect outer = place_(FrameTwips());
  if (OuterNow() == outer) {
    fitsLeft_ = 0;
    return;
  }
  --fitsLeft_;
  Apply(outer, frame);
}

core::TwipRect OuterPlacement::OuterNow() {
  if (const QSize frame = FrameNow(); frame.isValid()) lastFrame_ = frame;
  const QRectF fg = platform::OuterPixelsF(window_);
  return {platform::PixelsToTwipsX(fg.x()), platform::PixelsToTwipsY(fg.y()),
          platform::PixelsToTwipsX(fg.width()), platform::PixelsToTwipsY(fg.height())};
}

}  // namespace customise
