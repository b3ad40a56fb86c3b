// Start-up probe: what the program's main() does, with the program folder
// (and so the settings file) moved to the folder given as the only argument,
// ending at the first show of the main window.
#include <QApplication>
#include <QTextDocument>
#include <cstdio>
#include <string>

#include "first_show.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "platform/fonts.h"
#include "platform/program_dir.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s PROGRAM_FOLDER/\n", argv[0]);
    return 2;
  }
  platform::SetProgramDirForTest(std::string(argv[1]));
  int qtArgc = 1;
  QApplication app(qtArgc, argv);
  platform::RegisterFontSubstitutes();
  Frm_Base window;
  if (!window.Form_Load()) return 3;  // another copy holds this folder
  // How many characters the pages hold, to show the record was really loaded.
  bench::EndAtFirstShow([&window] {
    long long chars = 0;
    for (int i = 0; i < 20; ++i) chars += window.Txt(i)->document()->characterCount() - 1;
    return "page_chars=" + std::to_string(chars);
  });
  window.ShowAsStarted();
  return QApplication::exec();
}
