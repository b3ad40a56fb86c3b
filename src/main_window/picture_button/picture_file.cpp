#include "main_window/picture_button/picture_file.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

QString DoubleSizeName(const QString& path) {
  const qsizetype slash = path.lastIndexOf(u'/');
  const qsizetype dot = path.lastIndexOf(u'.');
  QString name = path;
  name.insert(dot > slash ? dot : path.size(), QStringLiteral("@2x"));
  return name;
}

}  // namespace

QPixmap LoadPicture(const QString& path, qreal ratio) {
  QPixmap plain(path);
  if (ratio < 1.5 || plain.isNull()) return plain;
  const QString fine = DoubleSizeName(path);
  if (!QFileInfo::exists(fine) || QImageReader(fine).size() != plain.size() * 2) return plain;
  QPixmap doubled(fine);
  if (doubled.isNull()) return plain;
  doubled.setDevicePixelRatio(2);
  return doubled;
}
