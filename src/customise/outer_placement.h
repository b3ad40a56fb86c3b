#pragma once

#include <QSize>
#include <functional>

#include "core/geometry.h"

class QWidget;

namespace customise {

// Places a top-level window by its outer rectangle in twips, frame included.
// Before the first showing the window manager is asked for the frame it will
// draw. Where it does not tell, the rectangle is worked out with a guess: the
// frame this kind of window had when it last closed, or else the frame of
// the window that owns it; once the real frame is known, the rectangle is
// worked out again with it and applied if it differs, so reopening never
// grows or drifts by the frame.
class OuterPlacement {
 public:
  // `lastFrame` keeps the frame of this kind of window from one opening to
  // the next; `place` gives the outer rectangle for a frame size in twips.
  OuterPlacement(QWidget* window, QSize& lastFrame);

  void Place(std::function<core::TwipRect(core::TwipSize frame)> place);
  // Call from the window's show, move and resize events.
  void FrameMayBeKnown();
  // The outer rectangle now, in whole twips; remembers the frame for the next
  // opening when the window system has told it.
  core::TwipRect OuterNow();

  // The frame in twips that Place works with now.
  core::TwipSize FrameTwips() const;

 private:
  void Apply(const core::TwipRect& outer, QSize frame);
  QSize FrameNow() const;  // invalid until the window system has told it

  QWidget* window_;
  QSize& lastFrame_;
  std::function<core::TwipRect(core::TwipSize)> place_;
  // The rectangle is applied again once at most, at the window manager's
  // first report: a later move or resize can be the user's own.
  static constexpr int kMaxFits = 1;
  int fitsLeft_ = 0;
  bool deadlineStarted_ = false;
};

}  // namespace customise
