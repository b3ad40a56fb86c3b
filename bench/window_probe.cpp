// Window probe, for a real X server: the program's own start with the
// settings folder given as the first argument, then every window the user
// opens, each from its command to its first paint, against a bare dialog of
// the same size showing the same text (window_mirror.h), in the same rounds.
// After one warm-up round, ROUNDS rounds; the order of the windows rotates
// every round and which of a pair goes first alternates. Prints one line per
// window, times in ns:
//   window=<id> ours=<t,t,...> bare=<t,t,...> first_ours=<t> first_bare=<t> chars=<n>
// and then "done". Ends with status 1 when a window does not paint within 20 s.
//
//   pollen_window_probe PROGRAM_FOLDER/ ROUNDS
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "main_window/frm_base.h"
#include "main_window/program_start.h"
#include "paint_watch.h"
#include "platform/program_dir.h"
#include "window_mirror.h"

namespace {

struct Subject {
  const char* id;
  std::function<void(Frm_Base&)> open;
  bool modal = true;
  bench::WindowMirror mirror;
  std::vector<long long> ours, bare;
  long long firstOurs = 0, firstBare = 0;
};

std::vector<Subject> Subjects() {
  std::vector<Subject> s;
  const auto add = [&s](const char* id, std::function<void(Frm_Base&)> open, bool modal = true) {
    Subject subject;
    subject.id = id;
    subject.open = std::move(open);
    subject.modal = modal;
    s.push_back(std::move(subject));
  };
  add(
      "calendar", [](Frm_Base& b) { b.MnuTxtCld_Click(); }, false);
  add("style", [](Frm_Base& b) { b.MnuTxtStyleCus_Click(); });
  add("stamp", [](Frm_Base& b) { b.MnuTxtStampCus_Click(); });
  add("label", [](Frm_Base& b) { b.MnuFontLbl_Click(); });
  add("version", [](Frm_Base& b) { b.MnuVer_Click(); });
  add("delete", [](Frm_Base& b) { b.MnuDelOne_Click(); });
  // The save question as the main window's close asks it; closed here by
  // the bench, not by its buttons (whose Cancel ends the program).
  add("save", [](Frm_Base& b) {
    Mdl1::State().ConfirmMode = 4;
    Frm_Del::Ask(b);
  });
  add("font", [](Frm_Base& b) { b.MnuFontCus_Click(); });
  add("file", [](Frm_Base& b) { b.MnuTxtIn_Click(); });
  return s;
}

std::string Join(const std::vector<long long>& times) {
  std::string out;
  for (long long t : times) {
    if (!out.empty()) out.push_back(',');
    out.append(std::to_string(t));
  }
  return out;
}

void Close(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window); dialog != nullptr && dialog->isModal())
    dialog->done(QDialog::Rejected);
  else
    window->close();
}

class Driver : public QObject {
 public:
  Driver(Frm_Base& base, int rounds)
      : base_(base), rounds_(rounds), subjects_(Subjects()), watch_(this) {
    watchdog_.setSingleShot(true);
    connect(&watchdog_, &QTimer::timeout, [this] {
      std::fprintf(stderr, "window %s (%s) did not paint within 20 s\n", subjects_[current_].id,
                   bareTurn_ ? "bare" : "ours");
      std::_Exit(1);
    });
  }

  void Begin() {
    // A calendar the record opens at start-up is closed first: each round
    // opens it afresh, as its command does once it was closed.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w != &base_ && w->isVisible()) w->close();
    QTimer::singleShot(300, this, [this] { Next(); });
  }

 private:
  // One step: the round, the window and which of the pair; the next step
  // starts once this one's window has painted and closed.
  void Next() {
    bare_.reset();
    const std::size_t n = subjects_.size();
    if (step_ == 2 * n) {
      step_ = 0;
      ++round_;
    }
    if (round_ >= rounds_) return Finish();
    const std::size_t pair = step_ / 2;
    // The warm-up round (-1) keeps one order; later rounds rotate.
    current_ = round_ < 0 ? pair : (pair + static_cast<std::size_t>(round_)) % n;
    const bool bareFirst = round_ >= 0 && (round_ + static_cast<int>(pair)) % 2 == 1;
    bareTurn_ = (step_ % 2 == 0) == bareFirst;
    ++step_;
    Subject& s = subjects_[current_];
    const long long t0 = bench::MonotonicNanoseconds();
    watch_.Arm(&base_, [this, t0](QWidget* window) { Painted(window, t0); });
    watchdog_.start(20000);
    if (!bareTurn_) {
      s.open(base_);
    } else {
      bare_ = bench::BareDialog(s.mirror, &base_);
      if (s.modal) {
        bare_->setModal(true);
        bare_->exec();
      } else {
        bare_->show();
      }
    }
  }

  void Painted(QWidget* window, long long t0) {
    const long long elapsed = bench::MonotonicNanoseconds() - t0;
    watchdog_.stop();
    Subject& s = subjects_[current_];
    if (!bareTurn_) s.mirror = bench::MirrorOf(window);
    if (round_ < 0)
      (bareTurn_ ? s.firstBare : s.firstOurs) = elapsed;
    else
      (bareTurn_ ? s.bare : s.ours).push_back(elapsed);
    Close(window);
    QTimer::singleShot(40, this, [this] { Next(); });
  }

  void Finish() {
    for (const Subject& s : subjects_) {
      const std::string ours = Join(s.ours), bare = Join(s.bare);
      std::printf("window=%s ours=%s bare=%s first_ours=%lld first_bare=%lld chars=%zu\n", s.id,
                  ours.c_str(), bare.c_str(), s.firstOurs, s.firstBare, s.mirror.Characters());
    }
    std::printf("done\n");
    std::fflush(stdout);
    std::_Exit(0);
  }

  Frm_Base& base_;
  int rounds_;
  std::vector<Subject> subjects_;
  bench::FirstPaintWatch watch_;
  QTimer watchdog_;
  std::unique_ptr<QDialog> bare_;
  int round_ = -1;
  std::size_t step_ = 0;
  std::size_t current_ = 0;
  bool bareTurn_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || std::atoi(argv[2]) < 1) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER/ ROUNDS\n", argv[0]);
    return 2;
  }
  const int rounds = std::atoi(argv[2]);
  platform::SetProgramDirForTest(std::string(argv[1]));
  int qtArgc = 1;
  std::unique_ptr<Driver> driver;
  bool started = false;
  RunPollenNote(qtArgc, argv, [&](Frm_Base& window) {
    started = true;
    driver = std::make_unique<Driver>(window, rounds);
    QTimer::singleShot(0, driver.get(), [&driver] { driver->Begin(); });
  });
  return started ? 0 : 3;
}
