#include "main_window/picture_button/png_picture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "main_window/picture_button/main_pictures.h"
#include "support/temp_dir.h"

namespace {

// Every main-window picture comes out of libpng exactly as Qt's own reader
// gives it: same size, same colours (a swapped channel or a lost palette
// entry would show here).
TEST(PngPictureTest, EveryMainPictureMatchesQtsReader) {
#if !defined(PN_HAVE_LIBPNG)
  GTEST_SKIP() << "built without libpng: the pictures are read with Qt's reader alone";
#endif
  (void)MainPicture(QStringLiteral("LL_Up"));  // registers the resources
  for (const MainButtonInfo& info : kMainButtons) {
    for (const char* holder : {info.upHolder, info.downHolder}) {
      const QString path = QStringLiteral(":/pictures/") + QString::fromLatin1(holder);
      const QImage ours = ReadPngPicture(path);
      const QImage qts(path);
      ASSERT_FALSE(ours.isNull()) << holder;
      ASSERT_FALSE(qts.isNull()) << holder;
      EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32),
                qts.convertToFormat(QImage::Format_ARGB32))
          << holder;
    }
  }
}

TEST(PngPictureTest, MissingOrDamagedFilesGiveANullImage) {
  TempDir dir;
  WriteFileBytes(dir.file("not.png"), "GIF89a this is no PNG");
  // A PNG signature with nothing after it.
  WriteFileBytes(dir.file("cut.png"), "\x89PNG\r\n\x1a\n");
  for (const std::string& path :
       {std::string(":/pictures/No_Such_Picture"), dir.file("not.png"), dir.file("cut.png")})
    EXPECT_TRUE(ReadPngPicture(QString::fromStdString(path)).isNull()) << path;
}

}  // namespace
