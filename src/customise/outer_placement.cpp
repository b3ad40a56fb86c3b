#include "customise/outer_placement.h"

#include <QTimer>
#include <QWidget>
#include <algorithm>

#include "platform/frame_extents.h"
#include "platform/twips.h"

namespace customise {
namespace {
core::TwipSize ToTwips(QSize px) {
  return {platform::PixelsToTwipsX(px.width()), platform::PixelsToTwipsY(px.height())};
}
}  // namespace

OuterPlacement::OuterPlacement(QWidget* window, QSize& lastFrame)
    : window_(window), lastFrame_(lastFrame) {}

QSize OuterPlacement::FrameNow() const {
  const QSize frame = window_->frameGeometry().size() - window_->geometry().size();
  return frame.isEmpty() ? QSize() : frame;
}

core::TwipSize OuterPlacement::FrameTwips() const {
  if (const auto exact = platform::ExactFrameSize(window_))
    return {platform::PixelsToTwipsX(exact->width()), platform::PixelsToTwipsY(exact->height())};
  if (const QSize now = FrameNow(); !now.isEmpty()) return ToTwips(now);
  if (!lastFrame_.isEmpty()) return ToTwips(lastFrame_);
  // Never shown yet in this run: the owner's frame is the best guess, as the
  // same window system draws both.
  const QWidget* owner = window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
  if (owner != nullptr && owner->isVisible())
    return ToTwips(owner->frameGeometry().size() - owner->geometry().size());
  return {};
}

void OuterPlacement::Place(std::function<core::TwipRect(core::TwipSize frame)> place) {
  place_ = std::move(place);
  const core::TwipSize frame = FrameTwips();
  Apply(place_(frame),
        QSize(platform::TwipsToPixelsX(frame.width), platform::TwipsToPixelsY(frame.height)));
  waiting_ = FrameNow().isEmpty();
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
  // QWidget::move places the frame's top-left corner.
  window_->move(platform::TwipsToPixelsX(outer.left), platform::TwipsToPixelsY(outer.top));
}

void OuterPlacement::FrameMayBeKnown() {
  if (!waiting_ || !place_ || !window_->isVisible()) return;
  const QSize frame = FrameNow();
  if (frame.isEmpty()) {
    // A window system that draws no frame never tells one: stop waiting.
    if (!timerStarted_) QTimer::singleShot(3000, window_, [this] { waiting_ = false; });
    timerStarted_ = true;
    return;
  }
  waiting_ = false;
  const core::TwipRect outer = place_(ToTwips(frame));
  if (OuterNow() != outer) Apply(outer, frame);
}

core::TwipRect OuterPlacement::OuterNow() {
  if (const QSize frame = FrameNow(); !frame.isEmpty()) lastFrame_ = frame;
  const QRectF fg = platform::ExactOuterPixels(window_).value_or(QRectF(window_->frameGeometry()));
  return {platform::PixelsToTwipsX(fg.x()), platform::PixelsToTwipsY(fg.y()),
          platform::PixelsToTwipsX(fg.width()), platform::PixelsToTwipsY(fg.height())};
}

}  // namespace customise
