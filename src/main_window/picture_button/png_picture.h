#pragma once

#include <QImage>
#include <QString>

// Reads a PNG picture (a resource or a file) straight into an image with
// libpng. Qt's image reader would first load every image format plugin on the
// system (GIF, ICO, JPEG...) to ask each whether it wants the data: about a
// millisecond of start-up, for pictures that are always PNG. A null image when
// the file is missing or libpng cannot read it; without libpng in the build,
// always a null image.
QImage ReadPngPicture(const QString& path);
