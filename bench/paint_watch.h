#pragma once

#include <QObject>
#include <functional>

class QWidget;

// Probes on a real X server time a window from the command that opens it to
// its first paint. The watcher sees every event of the application: the
// first expose of a top-level window other than `ignored` that is then on
// screen (on X the expose paints the window and flushes it at once) calls
// `onPainted` with the window's widget once that expose has been handled.
namespace bench {

long long MonotonicNanoseconds();

class FirstPaintWatch : public QObject {
 public:
  explicit FirstPaintWatch(QObject* parent);

  // Watches for the next first paint of a top-level window other than `ignored`.
  void Arm(const QWidget* ignored, std::function<void(QWidget*)> onPainted);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  const QWidget* ignored_ = nullptr;
  std::function<void(QWidget*)> onPainted_;
};

}  // namespace bench
