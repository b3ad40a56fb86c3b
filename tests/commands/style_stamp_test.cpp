/*
 * Checks that InsertStyle and InsertStamp put their text in place of the selection. Styles come
 * from the global Mdl1 settings, which the fixture resets before and after each test so that no
 * text leaks into the next one. Style numbers count from 1, while the StyleText array counts from
 * 0.
 */
#include "commands/style_stamp.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTextCursor>

#include "commands/select_range.h"
#include "core/mdl1.h"
#include "main_window/page_box.h"

namespace {

class StyleStampTest : public testing::Test {
 protected:
  void SetUp() override { Mdl1::Reset(); }
  void TearDown() override { Mdl1::Reset(); }

  // "abc\ndef" with [anchor, position) selected.
  void Select(int anchor, int position) {
    commands_test::SetTextAndSelect(box, QStringLiteral("abc\ndef"), anchor, position);
  }

  PageBox box{nullptr, 0};
};

TEST_F(StyleStampTest, StyleInsertsItsOwnTextWithLineBreaks) {
  auto& texts = Mdl1::State().Settings.StyleText;
  texts[0] = u"first";
  // Index 2 belongs to style 3, inserted below.
  texts[2] = u"Dear Sir,\r\n\r\nregards";
  texts[7] = u"last";
  Select(5, 5);

  commands::InsertStyle(box, 3);

  EXPECT_EQ(box.toPlainText(), QStringLiteral("abc\ndDear Sir,\n\nregardsef"));
  // "Dear Sir," has 9 characters, the two breaks count one each and "regards" has 7, which makes
  // 18.
  EXPECT_EQ(box.textCursor().position(), 5 + 18);

  // The first and the last style are reachable too.
  Select(0, 0);
  commands::InsertStyle(box, 1);
  // Goes in at the caret the first insertion left behind "first", hence "firstlast".
  commands::InsertStyle(box, 8);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("firstlastabc\ndef"));
}

TEST_F(StyleStampTest, EmptyStyleDeletesTheSelection) {
  Select(1, 6);
  commands::InsertStyle(box, 4);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("af"));
  EXPECT_FALSE(box.textCursor().hasSelection());
}

TEST_F(StyleStampTest, UnknownStyleNumberLeavesTheBoxAlone) {
  // Every style gets a text, so a number wrongly mapped to some entry would change the box.
  Mdl1::State().Settings.StyleText.fill(u"style");
  for (int number : {0, 9}) {
    Select(1, 3);
    commands::InsertStyle(box, number);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abc\ndef")) << number;
    EXPECT_TRUE(box.textCursor().hasSelection()) << number;
  }
}

TEST_F(StyleStampTest, StampKeepsItsAmpersand) {
  Select(1, 3);
  commands::InsertStamp(box, QStringLiteral("R&D"));
  EXPECT_EQ(box.toPlainText(), QStringLiteral("aR&D\ndef"));
  // "R&D" replaces "bc" from position 1, so the caret is at 1 + 3.
  EXPECT_EQ(box.textCursor().position(), 4);
}

}  // namespace
