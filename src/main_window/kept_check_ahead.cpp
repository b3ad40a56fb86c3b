/*
 * An event filter waits for the window's first paint, then a zero-interval timer makes one check
 * per turn until CheckNext returns false.
 */
#include "main_window/kept_check_ahead.h"

#include <QEvent>
#include <QWidget>

KeptCheckAhead::KeptCheckAhead(QWidget* window, const core::PageBytes& pages,
                               const core::TextBytes& texts)
    : QObject(window), pages_(pages), texts_(texts) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, [this] { CheckOne(); });
  window->installEventFilter(this);
}

bool KeptCheckAhead::eventFilter(QObject* watched, QEvent* event) {
  // The first paint is left alone: the checks start in the turn after it.
  if (waitingForPaint_ && event->type() == QEvent::Paint) {
    waitingForPaint_ = false;
    watched->removeEventFilter(this);
    timer_.start();
  }
  // False lets the paint and all other events go on to the window.
  return false;
}

void KeptCheckAhead::CheckOne() {
  if (!checks_.CheckNext(pages_, texts_)) timer_.stop();
}

void KeptCheckAhead::StartAgain() {
  checks_ = {};
  // Before the first paint, the filter will start the timer itself.
  if (!waitingForPaint_) timer_.start();
}
