/*
 * Checks when LoadPicture takes the @2x partner of a picture and when it stays with the plain
 * file. The cases write small one-colour files into a temporary folder, red for the plain picture
 * and blue for the partner, so a single pixel tells which was loaded. A last test walks the
 * program's own resources and checks that the real pairs meet the same size rule.
 */
#include "main_window/picture_button/picture_file.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QImage>
#include <QImageReader>
#include <ostream>
#include <string>

#include "main_window/picture_button/main_pictures.h"
#include "support/temp_dir.h"

namespace {

// The format is named because a path such as LL_Up has no extension to tell it. A failed ASSERT
// leaves only this helper, and the test that called it goes on.
void WritePicture(const std::string& path, int width, int height, QRgb colour) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(colour);
  ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

struct PictureCase {
  const char* name;
  const char* plain;    // the file asked for
  const char* partner;  // the file beside it, or nullptr
  int partnerWidth;     // its size; the plain picture is 4 x 3
  int partnerHeight;
  qreal ratio;
  // True if the partner is expected, false if the plain picture is.
  bool fineTaken;
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class LoadPictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(LoadPictureTest, TakesTheFinePictureOnlyWhenItFits) {
  const PictureCase& c = GetParam();
  TempDir dir;
  WritePicture(dir.file(c.plain), 4, 3, qRgb(255, 0, 0));
  if (c.partner)
    WritePicture(dir.file(c.partner), c.partnerWidth, c.partnerHeight, qRgb(0, 0, 255));

  const QPixmap picture = LoadPicture(QString::fromStdString(dir.file(c.plain)), c.ratio);
  // Even when the partner does not fit, the plain picture must still load.
  ASSERT_FALSE(picture.isNull());
  // Either way the picture takes the room of the plain one.
  EXPECT_EQ(picture.deviceIndependentSize().toSize(), QSize(4, 3));
  // A partner that is taken reports 2.0 whatever ratio was asked for, because that is its own
  // pixel density: at ratio 3 it is still 2.0.
  EXPECT_EQ(picture.devicePixelRatio(), c.fineTaken ? 2.0 : 1.0);
  EXPECT_EQ(picture.toImage().pixel(0, 0), c.fineTaken ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
}

// Ratio 1.5 already takes the partner and 1.25 does not. The partner must be twice the plain 4 x 3
// in both directions: 8 x 6 fits, while 8 x 5 and 8 x 3 are passed over.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadPictureTest,
    testing::Values(PictureCase{"PartnerAtRatio2", "a.png", "a@2x.png", 8, 6, 2.0, true},
                    PictureCase{"PartnerAtRatio3", "a.png", "a@2x.png", 8, 6, 3.0, true},
                    PictureCase{"PartnerAtRatio1_5", "a.png", "a@2x.png", 8, 6, 1.5, true},
                    PictureCase{"PartnerAtRatio1_25", "a.png", "a@2x.png", 8, 6, 1.25, false},
                    PictureCase{"PartnerAtRatio1", "a.png", "a@2x.png", 8, 6, 1.0, false},
                    PictureCase{"NameWithoutExtension", "LL_Up", "LL_Up@2x", 8, 6, 2.0, true},
                    PictureCase{"NoPartner", "a.png", nullptr, 0, 0, 2.0, false},
                    PictureCase{"PartnerOfTheWrongSize", "a.png", "a@2x.png", 8, 5, 2.0, false},
                    PictureCase{"PartnerPixelDoubledOnlyOneWay", "a.png", "a@2x.png", 8, 3, 2.0,
                                false}),
    [](const testing::TestParamInfo<PictureCase>& info) { return std::string(info.param.name); });

TEST(LoadPictureTest, UnreadablePartnerGivesThePlainPicture) {
  TempDir dir;
  WritePicture(dir.file("a.png"), 4, 3, qRgb(255, 0, 0));
  // The partner exists but cannot be decoded, so finding the file is not enough to choose it.
  WriteFileBytes(dir.file("a@2x.png"), "not a picture");
  const QPixmap picture = LoadPicture(QString::fromStdString(dir.file("a.png")), 2.0);
  EXPECT_EQ(picture.size(), QSize(4, 3));
  EXPECT_EQ(picture.devicePixelRatio(), 1.0);
}

// Pictures of every window share the resource folder: each fine picture
// there has its plain twin and is exactly twice its size, or screens at
// 200 % would silently show the plain one.
TEST(PictureResourcesTest, EveryFinePictureIsTwiceItsTwin) {
  (void)MainPicture(QStringLiteral("LL_Up"));  // registers the resources
  int fine = 0;
  QStringList paths;
  // Lists the direct entries of each folder without going into subfolders. it.next() both returns
  // a path and moves on, so the loop header has no step.
  for (const char* root : {":/pictures", ":/stycus"})
    for (QDirIterator it(QString::fromLatin1(root)); it.hasNext();) paths << it.next();
  for (const QString& path : paths) {
    if (!path.contains(QStringLiteral("@2x"))) continue;
    ++fine;
    QString plain = path;
    plain.remove(QStringLiteral("@2x"));
    // Asks for the size without decoding the pixels; a missing or unreadable twin gives an invalid
    // size.
    const QSize plainSize = QImageReader(plain).size();
    ASSERT_TRUE(plainSize.isValid()) << path.toStdString() << " has no plain twin";
    EXPECT_EQ(QImageReader(path).size(), plainSize * 2) << path.toStdString();
  }
  // Nine buttons with two faces each make 18. Without this bound the test would pass if no fine
  // picture were found at all. Other windows may add more.
  EXPECT_GE(fine, 18) << "the main window's pictures at twice the size are missing";
}

}  // namespace
