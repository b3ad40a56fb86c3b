#include "first_show.h"

#include <time.h>

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace bench {
namespace {

long long MonotonicNanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string word;
  while (status >> word) {
    if (word == "VmRSS:") {
      long kb = 0;
      status >> kb;
      return kb;
    }
  }
  return -1;
}

// Sees every event of the application; the first expose of a window that is
// then on screen schedules the stamp, which runs once the expose (and the
// painting it causes) has been handled.
class FirstExpose : public QObject {
 public:
  explicit FirstExpose(std::function<std::string()> extra) : extra_(std::move(extra)) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!fired_ && event->type() == QEvent::Expose) {
      const auto* window = qobject_cast<QWindow*>(watched);
      if (window != nullptr && window->isExposed()) {
        fired_ = true;
        QTimer::singleShot(0, this, &FirstExpose::Stamp);
      }
    }
    return false;
  }

 private:
  void Stamp() {
    const long long shown = MonotonicNanoseconds();
    const long rss = ResidentKilobytes();
    const std::string extra = extra_ ? extra_() : std::string();
    std::printf("shown_ns=%lld rss_kb=%ld %s\n", shown, rss, extra.c_str());
    std::fflush(stdout);
    std::_Exit(0);
  }

  std::function<std::string()> extra_;
  bool fired_ = false;
};

}  // namespace

void EndAtFirstShow(std::function<std::string()> extra) {
  auto* filter = new FirstExpose(std::move(extra));
  filter->setParent(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace bench
