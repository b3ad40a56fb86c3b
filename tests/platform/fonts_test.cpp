#include "platform/fonts.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

// Each face the program names, one the platform has and one nobody has
// registered: the face a widget is given must draw as the named face would.
TEST(DrawnFamilyTest, DrawsAsTheNamedFaceWould) {
  const QString faces[] = {
      QStringLiteral("Terminal"),        QStringLiteral("ＭＳ ゴシック"),
      QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
      QStringLiteral("DejaVu Sans"),     QStringLiteral("No Such Face Anywhere"),
  };
  for (const QString& face : faces) {
    SCOPED_TRACE(face.toStdString());
    const QString drawn = platform::DrawnFamily(face);
    for (const bool bold : {false, true}) {
      QFont named(face);
      QFont given(drawn);
      named.setPointSize(13);
      given.setPointSize(13);
      named.setBold(bold);
      given.setBold(bold);
      EXPECT_EQ(QFontInfo(given).family(), QFontInfo(named).family());
      EXPECT_EQ(QFontInfo(given).bold(), QFontInfo(named).bold());
    }
    if (QFontDatabase::hasFamily(face)) {
      EXPECT_EQ(drawn, face);  // a face the platform has is never replaced
    } else if (!QFont::substitutes(face).isEmpty()) {
      EXPECT_TRUE(QFont::substitutes(face).contains(drawn, Qt::CaseInsensitive))
          << drawn.toStdString();
      // Spelt as the font list has it, which the font dialog can select.
      EXPECT_TRUE(QFontDatabase::families().contains(drawn)) << drawn.toStdString();
    } else {
      EXPECT_EQ(drawn, face);  // nothing registered: left to Qt's own search
    }
  }
}

TEST(DrawnFamilyTest, EmptyFaceStaysEmpty) { EXPECT_TRUE(platform::DrawnFamily({}).isEmpty()); }

}  // namespace
