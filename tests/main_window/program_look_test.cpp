/*
 * Checks the arguments passed on to Qt, the choice of style and the sizes in the program icon.
 * QtArguments reports through StyleGiven whether the user named a style, and ApplyProgramLook
 * takes such a flag and leaves the style alone if it is set. The style test changes the
 * application's style and an environment variable, both shared by the whole process, and puts them
 * back at its end.
 */
#include "main_window/program_look.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct ArgumentCase {
  const char* name;
  std::vector<std::string> given;  // after the program name
  std::vector<std::string> kept;   // after the program name
};

void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }

class QtArgumentsTest : public testing::TestWithParam<ArgumentCase> {};

TEST_P(QtArgumentsTest, OnlyTheProgramNameAndQtsStyleChoiceGetThrough) {
  const ArgumentCase& c = GetParam();
  std::vector<std::string> storage{"pollen-note"};
  storage.insert(storage.end(), c.given.begin(), c.given.end());
  std::vector<char*> argv;
  // Pointers are taken only once storage is complete: adding a string later could move the others
  // and leave argv dangling.
  for (std::string& s : storage) argv.push_back(s.data());
  // As in main, a null pointer follows the last argument and is not counted in argc.
  argv.push_back(nullptr);

  QtArguments args(static_cast<int>(storage.size()), argv.data());
  std::vector<std::string> kept;
  for (int i = 1; i < args.argc(); ++i) kept.emplace_back(args.argv()[i]);
  EXPECT_EQ(std::string(args.argv()[0]), "pollen-note");
  // The filtered list must end with a null pointer too, at its new and possibly smaller count.
  EXPECT_EQ(args.argv()[args.argc()], nullptr);
  EXPECT_EQ(kept, c.kept);
  // Style options are all that is kept, so anything kept means that a style was given.
  EXPECT_EQ(args.StyleGiven(), !c.kept.empty());
}

// A dropped option loses its value as well: neither -platform nor xcb gets through. A -style with
// no name after it is dropped and does not count as a choice, and -stylesheet and -styles must not
// match by their first letters.
INSTANTIATE_TEST_SUITE_P(
    Cases, QtArgumentsTest,
    testing::Values(ArgumentCase{"Nothing", {}, {}},
                    ArgumentCase{"StyleAndName", {"-style", "fusion"}, {"-style", "fusion"}},
                    ArgumentCase{"StyleWithEquals", {"-style=fusion"}, {"-style=fusion"}},
                    ArgumentCase{"TwoDashes", {"--style", "fusion"}, {"--style", "fusion"}},
                    ArgumentCase{"TwoDashesWithEquals", {"--style=fusion"}, {"--style=fusion"}},
                    ArgumentCase{"OtherArgumentsDropped",
                                 {"file.txt", "-platform", "xcb", "-style", "windows", "-reverse"},
                                 {"-style", "windows"}},
                    ArgumentCase{"StyleWithoutName", {"-style"}, {}},
                    ArgumentCase{"LookAlikeOption", {"-stylesheet", "a.qss", "-styles"}, {}}),
    [](const testing::TestParamInfo<ArgumentCase>& info) { return std::string(info.param.name); });

// The program's own look gives way to a style the user chose for Qt.
TEST(ProgramLookTest, WindowsStyleUnlessTheUserChoseOne) {
  struct Row {
    bool styleGiven;
    const char* override;  // QT_STYLE_OVERRIDE
    bool windowsStyle;
  };
  // The name is copied because setStyle deletes the style object it replaces. The checks in the
  // loop are EXPECT, not ASSERT, so a failure still reaches the lines that restore the state.
  const QString before = QApplication::style()->name();
  const QByteArray overrideBefore = qgetenv("QT_STYLE_OVERRIDE");
  for (const Row& row : {Row{false, "", true}, Row{true, "", false}, Row{false, "fusion", false}}) {
    // Each row starts from Fusion; otherwise the Windows style set by the first row would still be
    // there in the rows that expect no change.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qputenv("QT_STYLE_OVERRIDE", row.override);
    ApplyProgramLook(row.styleGiven);
    EXPECT_EQ(
        QApplication::style()->name().compare(QStringLiteral("windows"), Qt::CaseInsensitive) == 0,
        row.windowsStyle)
        << row.styleGiven << " " << row.override;
    // The icon is set in each row, also where the user's style is kept.
    EXPECT_FALSE(QApplication::windowIcon().isNull());
  }
  qputenv("QT_STYLE_OVERRIDE", overrideBefore);
  QApplication::setStyle(QStyleFactory::create(before));
}

TEST(ProgramIconTest, HasTheSizesItIsDrawnInAtEachPixelRatio) {
  struct Row {
    qreal pixelRatio;
    std::vector<int> sizes;
  };
  const std::vector<int> all{16, 32, 48, 64, 128, 256};
  // Size 128 joins at ratio 1.25 and 256 is there at 3; a ratio below 1 gives the same sizes as 1.
  for (const Row& row :
       {Row{1, {16, 32, 48, 64}}, Row{1.25, {16, 32, 48, 64, 128}}, Row{2, {16, 32, 48, 64, 128}},
        Row{3, all}, Row{4, all}, Row{0.5, {16, 32, 48, 64}}}) {
    const QIcon icon = ProgramIcon(row.pixelRatio);
    const QList<QSize> sizes = icon.availableSizes();
    // Goes through all six sizes, not just the row's own, so a size too many fails as well as a
    // missing one.
    for (int size : all) {
      const bool wanted = std::find(row.sizes.begin(), row.sizes.end(), size) != row.sizes.end();
      EXPECT_EQ(sizes.contains(QSize(size, size)), wanted) << row.pixelRatio << " " << size;
      if (wanted) {
        // Listing a size is not enough: the icon must also hand out a picture of exactly that
        // size.
        EXPECT_EQ(icon.pixmap(QSize(size, size)).size(), QSize(size, size)) << size;
      }
    }
  }
}

}  // namespace
