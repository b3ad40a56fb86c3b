// Typing driver for a profiler (callgrind): the program's own start, with the
// recovery record on, from a scratch folder whose page 1 holds 65000 bytes of
// mixed text; then KEYS key presses are sent to page 1 ("full") or page 2
// ("empty"), each followed by the painting it causes, and the program ends.
// The keys are sent from TypeKeys alone, so that a profiler can count that
// function only:
//   valgrind --tool=callgrind --toggle-collect='*TypeKeys*' pollen_type_drive full 200
#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bench_text.h"
#include "core/settings_file.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/program_start.h"
#include "platform/program_dir.h"
#include "scratch_dir.h"

namespace {

// Kept out of line so that a profiler can name it.
__attribute__((noinline)) void TypeKeys(PageBox& box, int keys) {
  for (int i = 0; i < keys; ++i) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
    QCoreApplication::sendEvent(&box, &release);
    QCoreApplication::processEvents();
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "full") != 0 && std::strcmp(argv[1], "empty") != 0)) {
    std::fprintf(stderr, "usage: %s full|empty KEYS\n", argv[0]);
    return 2;
  }
  const bool full = std::strcmp(argv[1], "full") == 0;
  const int keys = std::atoi(argv[2]);
  bench::ScratchDir dir;
  core::SettingsRecord record;
  record.PageText[0] = bench::MixedText(65000);
  if (const auto error = core::SaveSettings(dir.file(core::kSettingsFileName), record)) {
    std::fprintf(stderr, "%s\n", error->reason.c_str());
    return 1;
  }
  platform::SetProgramDirForTest(dir.withSeparator());
  int qtArgc = 1;
  return RunPollenNote(qtArgc, argv, [&](Frm_Base& window) {
    QTimer::singleShot(200, &window, [&window, full, keys] {
      window.ShowPage(full ? 0 : 1);
      PageBox* box = window.CurrentTxt();
      box->setFocus();
      QCoreApplication::processEvents();
      TypeKeys(*box, keys);
      std::printf("chars=%d\n", box->document()->characterCount() - 1);
      window.EndProgram();
    });
  });
}
