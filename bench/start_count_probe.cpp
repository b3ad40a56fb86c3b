// Start-up probe for a profiler (callgrind, heaptrack): the program's own start
// with the program folder moved to the folder given as the only argument,
// ending at the first paint of the main window, as pollen_start_probe does,
// but without making the pages that start-up leaves unmade, so that a
// profile of the whole process is the start-up alone:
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
    // Page 1's length, to show the record was really loaded.
    bench::EndAtFirstShow([&window] {
      return "page1_chars=" + std::to_string(window.Txt(0)->document()->characterCount() - 1);
    });
  });
  return started ? 0 : 3;  // 3: another copy holds this folder
}
