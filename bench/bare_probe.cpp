// The floor of start-up: a bare Qt program that shows one empty 480 x 320
// window and ends at its first show. With the argument "label" the window
// holds one text label, so the fonts are set up as for any window with text.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "first_show.h"

int main(int argc, char** argv) {
  const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
  int qtArgc = argc > 0 ? 1 : 0;
  QApplication app(qtArgc, argv);
  QWidget window;
  window.resize(480, 320);
  if (label) (new QLabel(QStringLiteral("Pollen-Note (Page.1/20)"), &window))->move(10, 10);
  bench::EndAtFirstShow();
  window.show();
  return QApplication::exec();
}
