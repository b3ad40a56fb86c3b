// The floor of start-up: a bare Qt program that shows one empty 480 x 320
// window and ends at its first show. With the argument "label" the window
// holds one text label, so the fonts are set up as for any window with text.
// With "stay" it does not end at its first show but runs until it is ended,
// for a harness that watches the window appear on a real X server.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "first_show.h"

int main(int argc, char** argv) {
  bool label = false;
  bool stay = false;
  for (int i = 1; i < argc; ++i) {
    label = label || std::strcmp(argv[i], "label") == 0;
    stay = stay || std::strcmp(argv[i], "stay") == 0;
  }
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication app(qtArgc, argv);
  QWidget window;
  window.resize(480, 320);
  if (label) (new QLabel(QStringLiteral("Pollen-Note (Page.1/20)"), &window))->move(10, 10);
  if (!stay) bench::EndAtFirstShow();
  window.show();
  return QApplication::exec();
}
