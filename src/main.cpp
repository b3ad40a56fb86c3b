#include <QApplication>

#include "main_window/frm_base.h"
#include "platform/fonts.h"

int main(int argc, char** argv) {
  // The program takes no command line: only the program name reaches Qt.
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication app(qtArgc, argv);
  platform::RegisterFontSubstitutes();
  Frm_Base window;
  if (!window.Form_Load()) return 0;  // another copy is running
  window.ShowAsStarted();
  return QApplication::exec();
}
