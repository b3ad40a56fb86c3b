/*
 * Decodes in two steps over bytes read whole into memory: libpng first parses the header for size
 * and format, then writes the pixels directly into the QImage's own buffer.
 */
#include "main_window/picture_button/png_picture.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>

#if defined(PN_HAVE_LIBPNG)
#include <png.h>
#endif

QImage ReadPngPicture(const QString& path) {
#if defined(PN_HAVE_LIBPNG)
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray data = file.readAll();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, data.constData(),
                                       static_cast<png_size_t>(data.size())) == 0)
    return {};
  // Read before the format is overwritten below: the requested output has an alpha byte even for
  // an opaque picture.
  const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  // 0xAARRGGBB words, the layout of QImage's 32-bit formats.
  image.format = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  QImage out(static_cast<int>(image.width), static_cast<int>(image.height),
             alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (out.isNull() ||
      png_image_finish_read(&image, nullptr, out.bits(),
                            static_cast<png_int_32>(out.bytesPerLine()), nullptr) == 0) {
    // When the image could not be allocated, finish_read never ran, so libpng's read state is
    // still held.
    png_image_free(&image);
    return {};
  }
  return out;
#else
  (void)path;
  return {};
#endif
}
