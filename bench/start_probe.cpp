// Start-up probe: the program's own start (the function main() calls), with
// the program folder (and so the settings file) moved to the folder given as
// the only argument, ending at the first show of the main window.
//
// Built twice. pollen_start_probe makes every page after the first show, to
// count the characters all 20 pages hold. pollen_start_count_probe
// (PN_START_ALONE), for a profiler (callgrind, heaptrack), counts page 1 only
// and so makes none of the pages start-up leaves unmade: a profile of the
// whole process is then the start-up alone:
//   valgrind --tool=callgrind pollen_start_count_probe FOLDER/
#include <QTextDocument>
#include <cstdio>
#include <string>

#include "first_show.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/program_start.h"
#include "platform/program_dir.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER/\n", argv[0]);
    return 2;
  }
  platform::SetProgramDirForTest(std::string(argv[1]));
  bool started = false;
  RunPollenNote(argc, argv, [&started](Frm_Base& window) {
    started = true;
    // How many characters the pages hold, to show the record was really loaded.
    bench::EndAtFirstShow([&window] {
#ifdef PN_START_ALONE
      return "page1_chars=" + std::to_string(window.Txt(0)->document()->characterCount() - 1);
#else
      long long chars = 0;
      for (int i = 0; i < 20; ++i) chars += window.Txt(i)->document()->characterCount() - 1;
      return "page_chars=" + std::to_string(chars);
#endif
    });
  });
  return started ? 0 : 3;  // 3: another copy holds this folder
}
