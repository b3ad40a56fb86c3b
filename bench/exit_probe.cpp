// Exit probe, for a real X server: the program's own start with the settings
// folder given as the argument; once the window is shown, page 1 is edited
// once (its first character deleted) and the recovery record written, so that
// no change waits for it; then the exit's save question is opened. At its
// first paint the probe prints the X windows of the question and of the main
// window:
//   question=<X window> main=<X window>
// and leaves the rest to the harness, which presses Return on OK with XTEST
// as a user would, watches the main window go from the X server and times the
// end of the process; the program ends the way it always ends.
//
//   pollen_exit_probe PROGRAM_FOLDER/
#include <QCoreApplication>
#include <QPlainTextEdit>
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
        watch->Arm(&window, [&window](QWidget* question) {
          std::printf("question=%llu main=%llu\n",
                      static_cast<unsigned long long>(question->winId()),
                      static_cast<unsigned long long>(window.winId()));
          std::fflush(stdout);
        });
        window.MnuEnd_Click();
      });
    });
  });
  return started ? status : 3;
}
