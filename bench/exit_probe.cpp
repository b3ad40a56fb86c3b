// Exit probe, for a real X server: the program's own start with the settings
// folder given as the argument; once the window is shown, page 1 is edited
// once (its first character deleted) and the recovery record written, so that no change waits for
// it; then the exit's save question is opened and, at its first paint, OK is pressed. Prints the
// moment of the press, then ends the way the program ends:
//   ok_ns=<CLOCK_MONOTONIC ns>
// The harness times from there to the end of the process.
//
//   pollen_exit_probe PROGRAM_FOLDER/
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <cstdio>
#include <string>

#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/program_start.h"
#include "main_window/recovery_record.h"
#include "paint_watch.h"
#include "platform/program_dir.h"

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
    auto* watch = new bench::FirstPaintWatch(QCoreApplication::instance());
    QTimer::singleShot(300, &window, [&window, watch] {
      // One edit that keeps the page within the file's limit: its first
      // character deleted.
      QTextCursor cursor = window.Txt(0)->textCursor();
      cursor.movePosition(QTextCursor::Start);
      cursor.deleteChar();
      window.Recovery().Flush();
      QTimer::singleShot(100, &window, [&window, watch] {
        watch->Arm(&window, [](QWidget* question) {
          auto* ok = question->findChild<QPushButton*>(QStringLiteral("DelCom1"));
          std::printf("ok_ns=%lld\n", bench::MonotonicNanoseconds());
          std::fflush(stdout);
          if (ok != nullptr) ok->click();
        });
        window.MnuEnd_Click();
      });
    });
  });
  return started ? status : 3;
}
