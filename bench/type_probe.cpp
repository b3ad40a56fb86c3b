// Typing probe, for a real X server: the program's own start with the
// settings folder given as the argument (page 1 full, page 2 empty), with
// the recovery record on. The harness sends keys with XTEST; the probe
// shows the page asked for on standard input and stamps the first paint of
// the page box after each key press.
//   stdin:  "page N\n"  shows page N (1 or 2), gives it the focus, answers
//           "ready win=<X window id>" once it has painted
//   stdout: "painted_ns=<CLOCK_MONOTONIC ns> page=<N> chars=<characters>"
//           after each key press's paint
//
//   pollen_type_probe PROGRAM_FOLDER/
#include <unistd.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <string>

#include "core/mdl1.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/program_start.h"
#include "paint_watch.h"
#include "platform/program_dir.h"

namespace {

// Sees the key presses of the page boxes and the paints of their viewports.
class KeyToPaint : public QObject {
 public:
  explicit KeyToPaint(Frm_Base& base) : QObject(&base), base_(base) {}

  void Watch(PageBox* box) {
    box->installEventFilter(this);
    box->viewport()->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    PageBox* box = base_.CurrentTxt();
    if (event->type() == QEvent::KeyPress && watched == box) {
      armed_ = true;
    } else if (event->type() == QEvent::Paint && armed_ && watched == box->viewport()) {
      armed_ = false;
      // Once the paint (and the flush that follows it) has been handled.
      QTimer::singleShot(0, this, [this, box] {
        std::printf("painted_ns=%lld page=%d chars=%d\n", bench::MonotonicNanoseconds(),
                    Mdl1::State().CurrentPage + 1, box->document()->characterCount() - 1);
        std::fflush(stdout);
      });
    }
    return false;
  }

 private:
  Frm_Base& base_;
  bool armed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER/\n", argv[0]);
    return 2;
  }
  platform::SetProgramDirForTest(std::string(argv[1]));
  int qtArgc = 1;
  bool started = false;
  const int status = RunPollenNote(qtArgc, argv, [&](Frm_Base& window) {
    started = true;
    auto* keys = new KeyToPaint(window);
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, &window);
    QObject::connect(input, &QSocketNotifier::activated, &window, [&window, keys, input] {
      char line[64] = {};
      const ssize_t got = ::read(STDIN_FILENO, line, sizeof line - 1);
      if (got <= 0) {
        input->setEnabled(false);
        window.EndProgram();
        return;
      }
      int page = 0;
      if (std::sscanf(line, "page %d", &page) != 1 || page < 1 || page > 20) return;
      window.ShowPage(page - 1);
      PageBox* box = window.CurrentTxt();
      keys->Watch(box);
      window.activateWindow();
      box->setFocus();
      // Answered once what the switch repaints has been painted.
      QTimer::singleShot(100, &window, [&window] {
        std::printf("ready win=%llu\n", static_cast<unsigned long long>(window.winId()));
        std::fflush(stdout);
      });
    });
  });
  return started ? status : 3;
}
