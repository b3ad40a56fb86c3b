/*
 * Loads a style dialog picture from the stycus resources at the application's pixel ratio.
 */
#include "customise/cus_pictures.h"

#include <QGuiApplication>

#include "main_window/picture_button/picture_file.h"

QPixmap StyCusPicture(const QString& holderName) {
  return LoadPicture(QStringLiteral(":/stycus/") + holderName, qApp->devicePixelRatio());
}
