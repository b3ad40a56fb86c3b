#include "main_window/picture_button/picture_file.h"

#include <QFileInfo>

#include "main_window/picture_button/png_picture.h"

// The macro has to be used outside any namespace.
static void InitResources() { Q_INIT_RESOURCE(resources); }

void RegisterPictureResources() {
  static const bool registered = (InitResources(), true);
  (void)registered;
}

namespace {

QString DoubleSizeName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  const qsizetype dot = path.lastIndexOf(u'.');
  QString name = path;
  name.insert(dot > slash ? dot : path.size(), QStringLiteral("@2x"));
  return name;
}

// Read through libpng where it can (no image plugins to load at start-up),
// through Qt's reader otherwise.
QPixmap ReadPicture(const QString& path) {
  const QImage png = ReadPngPicture(path);
  return png.isNull() ? QPixmap(path) : QPixmap::fromImage(png);
}

}  // namespace

QPixmap LoadPicture(const QString& path, qreal ratio) {
  RegisterPictureResources();
  QPixmap plain = ReadPicture(path);
  if (ratio < 1.5 || plain.isNull()) return plain;
  const QString fine = DoubleSizeName(path);
  if (!QFileInfo::exists(fine)) return plain;
  QPixmap doubled = ReadPicture(fine);
  if (doubled.isNull() || doubled.size() != plain.size() * 2) return plain;
  doubled.setDevicePixelRatio(2);
  return doubled;
}
