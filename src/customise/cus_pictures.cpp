#include "customise/cus_pictures.h"

#include <QGuiApplication>

#include "main_window/picture_button/picture_file.h"

// The pictures are compiled into the static library; its resources must be
// registered before the first picture is loaded (registering twice is
// harmless). The macro has to be used outside any namespace.
static void RegisterStyCusPictures() { Q_INIT_RESOURCE(resources); }

QPixmap StyCusPicture(const QString& holderName) {
  static const bool registered = (RegisterStyCusPictures(), true);
  (void)registered;
  return LoadPicture(QStringLiteral(":/stycus/") + holderName, qApp->devicePixelRatio());
}
