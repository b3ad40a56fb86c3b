/*
 * Filters the application's events and, once armed, matches the first fitting expose to its widget
 * and passes that widget to the callback. A non-empty callback is what marks the watch as armed,
 * and each arming serves one window.
 */
#include "paint_watch.h"

#include <time.h>

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace bench {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The application object must exist before this runs.
FirstPaintWatch::FirstPaintWatch(QObject* parent) : QObject(parent) {
  QCoreApplication::instance()->installEventFilter(this);
}

void FirstPaintWatch::Arm(const QWidget* ignored, std::function<void(QWidget*)> onPainted) {
  ignored_ = ignored;
  onPainted_ = std::move(onPainted);
}

bool FirstPaintWatch::eventFilter(QObject* watched, QEvent* event) {
  if (!onPainted_ || event->type() != QEvent::Expose) return false;
  auto* window = qobject_cast<QWindow*>(watched);
  if (window == nullptr || !window->isExposed()) return false;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top == ignored_ || top->windowHandle() != window) continue;
    // After the expose has been handled: the window is painted and flushed.
    auto done = std::move(onPainted_);
    // A moved-from function has no guaranteed state, so it is cleared explicitly. This disarms the
    // watch before the callback runs, which may then arm it again.
    onPainted_ = nullptr;
    QPointer<QWidget> shown(top);
    QTimer::singleShot(0, this, [done = std::move(done), shown] {
      if (shown) done(shown.data());
    });
    break;
  }
  return false;
}

}  // namespace bench
