#include "main_window/program_look.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "main_window/picture_button/picture_file.h"
#include "main_window/picture_button/png_picture.h"

namespace {

bool IsStyleOption(const char* arg, bool& takesNext) {
  for (const char* name : {"-style", "--style"}) {
    const std::size_t n = std::strlen(name);
    if (std::strcmp(arg, name) == 0) {
      takesNext = true;
      return true;
    }
    if (std::strncmp(arg, name, n) == 0 && arg[n] == '=') {
      takesNext = false;
      return true;
    }
  }
  return false;
}

}  // namespace

QtArguments::QtArguments(int argc, char** argv) {
  if (argc > 0) kept_.push_back(argv[0]);
  for (int i = 1; i < argc; ++i) {
    bool takesNext = false;
    if (!IsStyleOption(argv[i], takesNext)) continue;
    if (takesNext && i + 1 >= argc) break;  // a style option without its name
    styleGiven_ = true;
    kept_.push_back(argv[i]);
    if (takesNext) kept_.push_back(argv[++i]);
  }
  argc_ = static_cast<int>(kept_.size());
  kept_.push_back(nullptr);  // argv ends in a null pointer
}

void ApplyProgramLook(bool styleGiven) {
  if (!styleGiven && qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows")))
      QApplication::setStyle(style);
  }
  QApplication::setWindowIcon(ProgramIcon(qApp->devicePixelRatio()));
  QGuiApplication::setDesktopFileName(QStringLiteral("org.pollen_note.PollenNote"));
}

QIcon ProgramIcon(qreal pixelRatio) {
  RegisterPictureResources();
  // Every size goes to the window system with every top-level window (the
  // 256-pixel one alone is 256 KB), and a window's own icon is drawn at most
  // 64 pixels large (title bars, task bars, switchers) times the screen's
  // pixel ratio, which the first size at least that large covers; whatever shows it larger finds
  // the installed icons through the desktop file.
  const int largest = static_cast<int>(std::ceil(64 * std::max<qreal>(pixelRatio, 1)));
  QIcon icon;
  for (int size : {16, 32, 48, 64, 128, 256}) {
    const QString path = QStringLiteral(":/icon/pollen-note-%1.png").arg(size);
    // Read through libpng where it can: Qt's reader would load every image
    // plugin on the system at start-up first.
    const QImage png = ReadPngPicture(path);
    if (png.isNull())
      icon.addFile(path, QSize(size, size));
    else
      icon.addPixmap(QPixmap::fromImage(png));
    if (size >= largest) break;  // the first size that is sharp at the largest
  }
  return icon;
}
