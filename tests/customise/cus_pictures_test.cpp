/*
 * Loads the two pictures of the style dialog by name, in up and down form and at normal and double
 * density, and checks size and shading on the decoded images. The up and down images must differ
 * and be shaded in opposite directions. It also holds this set apart from the main window's, where
 * the same name gives another picture, and expects a null picture for a name that does not exist.
 */
#include "customise/cus_pictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "main_window/picture_button/main_pictures.h"

namespace {

int Lightness(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)).lightness(); }

TEST(StyCusPictureTest, FourPicturesOfTheirOwnAtOneAndTwiceTheDensity) {
  for (const char* stem : {"Input", "Del"}) {
    for (const auto& [suffix, size] : {std::pair{"", QSize(28, 14)}, {"@2x", QSize(56, 28)}}) {
      const QString up = QStringLiteral("%1_Up%2").arg(QLatin1String(stem), QLatin1String(suffix));
      const QString down =
          QStringLiteral("%1_Dw%2").arg(QLatin1String(stem), QLatin1String(suffix));
      const QImage upImage = StyCusPicture(up).toImage();
      const QImage downImage = StyCusPicture(down).toImage();
      ASSERT_EQ(upImage.size(), size) << up.toStdString();
      ASSERT_EQ(downImage.size(), size) << down.toStdString();
      EXPECT_NE(upImage, downImage) << up.toStdString();
      // Raised when up, sunken when down.
      const int w = size.width() - 1;
      const int h = size.height() - 1;
      // Compares a pixel of the top edge near the left corner with one of the bottom edge near the
      // right corner: for 28 x 14 these are (1, 0) and (26, 13).
      EXPECT_GT(Lightness(upImage, 1, 0), Lightness(upImage, w - 1, h)) << up.toStdString();
      EXPECT_LT(Lightness(downImage, 1, 0), Lightness(downImage, w - 1, h)) << down.toStdString();
    }
  }
  // The main window's delete picture is another, larger one.
  EXPECT_EQ(MainPicture(QStringLiteral("Del_Up")).size(), QSize(35, 20));
  EXPECT_TRUE(StyCusPicture(QStringLiteral("Del_Down")).isNull());
}

}  // namespace
