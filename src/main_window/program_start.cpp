#include "main_window/program_start.h"

#include <QApplication>

#include "main_window/frm_base.h"
#include "platform/fonts.h"

int RunPollenNote(int argc, char** argv, const std::function<void(Frm_Base&)>& beforeShow) {
  // The program takes no command line: only the program name reaches Qt.
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication app(qtArgc, argv);
  platform::RegisterFontSubstitutes();
  Frm_Base window;
  if (!window.Form_Load()) return 0;  // another copy is running
  if (beforeShow) beforeShow(window);
  window.ShowAsStarted();
  return QApplication::exec();
}
