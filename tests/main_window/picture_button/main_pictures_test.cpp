/*
 * Checks the main buttons' pictures at plain and double size, and the buttons built from them.
 * Each entry of kMainButtons runs through three parameterised tests: the first checks size,
 * palette and bevel of the plain pair, the second compares the double-size pictures with that
 * pair, and the third compares a new button with its table entry. The pixel tests share one
 * palette set and fetch the plain pictures through MainPicture.
 */
#include "main_window/picture_button/main_pictures.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QSet>
#include <QWidget>
#include <memory>
#include <ostream>
#include <string>

#include "main_window/picture_button/picture_button.h"
#include "main_window/picture_button/picture_file.h"

// Stands outside the unnamed namespace because argument-dependent lookup ignores using directives
// and would not find it in there for a type declared at global scope.
static void PrintTo(const MainButtonInfo& info, std::ostream* os) { *os << info.objectName; }

namespace {

// The classic 16-colour palette.
const QSet<QRgb>& SixteenColours() {
  // Built on the first call and kept, since the pixel loops ask for it once per pixel.
  static const QSet<QRgb> colours = [] {
    QSet<QRgb> set;
    for (int r : {0, 128, 255})
      for (int g : {0, 128, 255})
        for (int b : {0, 128, 255}) {
          const bool pure = (r == 0 || r == 255) && (g == 0 || g == 255) && (b == 0 || b == 255);
          const bool half = (r == 0 || r == 128) && (g == 0 || g == 128) && (b == 0 || b == 128);
          // The loops give 27 colours. Eight use only 0 and 255, eight only 0 and 128, and black
          // is in both groups, which leaves 15; the light grey added below makes 16. A mix such as
          // (255, 128, 0) is in neither group and stays out.
          if (pure || half) set.insert(qRgb(r, g, b));
        }
    set.insert(qRgb(192, 192, 192));
    return set;
  }();
  return colours;
}

int Lightness(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)).lightness(); }

class MainPictureTest : public testing::TestWithParam<MainButtonInfo> {};

TEST_P(MainPictureTest, UpAndDownLoadWithTheFaceSizeInSixteenColours) {
  const MainButtonInfo& info = GetParam();
  // Only the up holder's name decides the width, so both pictures of a pair must have the same
  // size.
  const bool narrow =
      QByteArray(info.upHolder).startsWith("LL") || QByteArray(info.upHolder).startsWith("RR");
  const QSize expected = narrow ? QSize(10, 20) : QSize(35, 20);
  for (const char* holder : {info.upHolder, info.downHolder}) {
    const QImage image = MainPicture(QString::fromLatin1(holder)).toImage();
    ASSERT_FALSE(image.isNull()) << holder;
    EXPECT_EQ(image.size(), expected) << holder;
    // The mask sets the alpha byte to opaque, as qRgb does, so only the colour is compared. ASSERT
    // stops at the first wrong pixel instead of reporting hundreds.
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        ASSERT_TRUE(SixteenColours().contains(image.pixel(x, y) | 0xff000000u))
            << holder << " at " << x << "," << y;
  }
  // Raised when up, sunken when down: a swapped pair shows at the corners.
  const QImage up = MainPicture(QString::fromLatin1(info.upHolder)).toImage();
  const QImage down = MainPicture(QString::fromLatin1(info.downHolder)).toImage();
  const int w = expected.width() - 1;
  const int h = expected.height() - 1;
  // Compares a pixel of the top edge with one of the bottom edge, each one step in from its
  // corner: (1, 0) and (33, 19) on a face of 35 x 20.
  EXPECT_GT(Lightness(up, 1, 0), Lightness(up, w - 1, h));
  EXPECT_LT(Lightness(down, 1, 0), Lightness(down, w - 1, h));
}

// The pictures for screens at 200 %: twice the pixels in the same room, the
// same colours and bevels, and a drawing of their own, not the plain picture
// with every pixel doubled.
TEST_P(MainPictureTest, AtTwiceTheSizeTheSameFaceIsDrawnFiner) {
  const MainButtonInfo& info = GetParam();
  for (const char* holder : {info.upHolder, info.downHolder}) {
    const QString path = QStringLiteral(":/pictures/") + QString::fromLatin1(holder);
    const QPixmap fine = LoadPicture(path, 2.0);
    // Had LoadPicture fallen back to the plain picture, the ratio would be 1 and the checks below
    // would compare that picture with itself.
    ASSERT_EQ(fine.devicePixelRatio(), 2.0) << holder;
    const QImage image = fine.toImage();
    const QImage plain = MainPicture(QString::fromLatin1(holder)).toImage();
    // Also keeps the halved coordinates below inside the plain picture.
    ASSERT_EQ(image.size(), plain.size() * 2) << holder;
    bool pixelDoubled = true;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        ASSERT_TRUE(SixteenColours().contains(image.pixel(x, y) | 0xff000000u))
            << holder << " at " << x << "," << y;
        // Fine pixels (6, 4), (7, 4), (6, 5) and (7, 5) all map to plain pixel (3, 2). One
        // difference anywhere proves that the picture was drawn separately.
        if (image.pixel(x, y) != plain.pixel(x / 2, y / 2)) pixelDoubled = false;
      }
    EXPECT_FALSE(pixelDoubled) << holder;
    // The face keeps the size of the plain picture: the layout does not change.
    QWidget parent;
    // One picture serves for both faces because only the size matters here: 70 x 40 pixels at
    // ratio 2 must give a widget of 35 x 20.
    PictureButton button(&parent, QStringLiteral("Face"), fine, fine, QString());
    EXPECT_EQ(button.size(), plain.size()) << holder;
    // The bevel as in the plain picture: the same edge pixels, twice as thick.
    for (int x = 0; x < plain.width(); ++x)
      for (int y : {0, plain.height() - 1})
        EXPECT_EQ(image.pixel(2 * x + 1, 2 * y + 1), plain.pixel(x, y)) << holder << " at " << x;
  }
}

TEST_P(MainPictureTest, NewMainButtonShowsItsUpPictureAndNamesItself) {
  const MainButtonInfo& info = GetParam();
  auto parent = std::make_unique<QWidget>();
  const int number = QByteArray(info.objectName).mid(3).toInt();
  PictureButton* button = NewMainButton(parent.get(), number);
  EXPECT_EQ(button->objectName(), QString::fromLatin1(info.objectName));
  EXPECT_EQ(button->toolTip(), QString::fromUtf8(info.tooltip));
  // Read out as its tooltip and its key.
  EXPECT_EQ(button->accessibleName(), MainButtonAccessibleName(number));
  EXPECT_TRUE(button->accessibleName().startsWith(button->toolTip()));
  EXPECT_FALSE(button->IsDown());
  EXPECT_EQ(button->FacePicture().toImage(),
            MainPicture(QString::fromLatin1(info.upHolder)).toImage());
  EXPECT_EQ(button->size(), button->FacePicture().size());
}

INSTANTIATE_TEST_SUITE_P(NineButtons, MainPictureTest, testing::ValuesIn(kMainButtons),
                         [](const testing::TestParamInfo<MainButtonInfo>& info) {
                           return std::string(info.param.objectName);
                         });

// A plain TEST can share this suite name because the parameterised tests are registered as
// NineButtons/MainPictureTest.
TEST(MainPictureTest, UnknownHolderGivesNoPicture) {
  EXPECT_TRUE(MainPicture(QStringLiteral("Nothing_Up")).isNull());
}

}  // namespace
