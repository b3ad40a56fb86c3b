/*
 * Checks that InsertText replaces the selection with stored text, and that SelectedText reads a
 * selection back with line feeds. A table of cases runs through one parameterised test, which
 * compares the box text, its stored form and the caret. Two plain tests cover undo and
 * SelectedText. Inserted text uses CR LF while the box counts a break as one character, so caret
 * values are in box characters.
 */
#include "commands/insert_text.h"

#include <gtest/gtest.h>

#include <QString>
#include <QTextCursor>

#include "commands/select_range.h"
#include "main_window/page_box.h"

namespace {

using commands_test::SetTextAndSelect;

struct InsertCase {
  const char* name;
  const char* page;  // box text, line feeds for breaks
  // An anchor greater than the position makes a backward selection; equal values give a bare
  // caret.
  int anchor;
  int position;
  const char* inserted;  // as stored, CR LF for breaks
  const char* expected;
  int caret;
};

class InsertTextTable : public testing::TestWithParam<InsertCase> {};

TEST_P(InsertTextTable, ReplacesTheSelectionAndLeavesTheCaretBehind) {
  const InsertCase& c = GetParam();
  PageBox box(nullptr, 0);
  SetTextAndSelect(box, QString::fromUtf8(c.page), c.anchor, c.position);

  commands::InsertText(box, QString::fromUtf8(c.inserted));

  EXPECT_EQ(box.toPlainText().toStdString(), c.expected);
  // The stored form is derived from the expected box text, so a stray CR or LF that the box view
  // hides would still show up.
  EXPECT_EQ(box.FileText(), FileTextFromBoxText(QString::fromUtf8(c.expected)));
  EXPECT_EQ(box.textCursor().position(), c.caret);
  EXPECT_FALSE(box.textCursor().hasSelection());
}

// A caret value is the start of the selection plus the length inserted as the box counts it. In
// CrLfBreaks nine characters go in at 3, but the three CR LF pairs shrink to one each, so the
// caret is 3 + 6 = 9.
INSTANTIATE_TEST_SUITE_P(
    InsertTextCases, InsertTextTable,
    testing::Values(InsertCase{"ThreeSelected", "abcdefg", 2, 5, "XY", "abXYfg", 4},
                    InsertCase{"SelectedBackwards", "abcdefg", 5, 2, "XY", "abXYfg", 4},
                    InsertCase{"AtStart", "abc\ndef", 0, 0, "XY", "XYabc\ndef", 2},
                    InsertCase{"MiddleOfLine", "abc\ndef", 5, 5, "XY", "abc\ndXYef", 7},
                    InsertCase{"AtEnd", "abc\ndef", 7, 7, "XY", "abc\ndefXY", 9},
                    InsertCase{"IntoEmptyPage", "", 0, 0, "XY", "XY", 2},
                    // Each CR LF is one line break, not two.
                    InsertCase{"CrLfBreaks", "abcdef", 3, 3, "1\r\n2\r\n\r\n3", "abc1\n2\n\n3def",
                               9},
                    InsertCase{"TrailingBreak", "ab", 1, 1, "X\r\n", "aX\nb", 3},
                    InsertCase{"ReplacesAcrossLines", "ab\ncd\nef", 1, 7, "X\r\nY", "aX\nYf", 4},
                    InsertCase{"EmptyDeletesSelection", "abcdefg", 1, 4, "", "aefg", 1},
                    InsertCase{"EmptyAtCaretChangesNothing", "abc", 2, 2, "", "abc", 2},
                    InsertCase{"Kanji", "ab", 1, 1, "日本", "a日本b", 3},
                    // The page turns a character outside code page 932 into "?"; a
                    // surrogate pair shrinks to one character and the caret follows.
                    InsertCase{"Unencodable", "ab", 1, 1, "x\U0001F600y", "ax?yb", 4}),
    [](const testing::TestParamInfo<InsertCase>& info) { return std::string(info.param.name); });

// Removing "bc\nd" and inserting three lines must form one undo step. As two steps, a single undo
// would leave the page without its old selection.
TEST(InsertText, OneUndoGivesThePageBack) {
  PageBox box(nullptr, 0);
  SetTextAndSelect(box, QStringLiteral("abc\ndef"), 1, 5);

  commands::InsertText(box, QStringLiteral("1\r\n2\r\n3"));
  ASSERT_EQ(box.toPlainText(), QStringLiteral("a1\n2\n3ef"));
  box.undo();

  EXPECT_EQ(box.toPlainText(), QStringLiteral("abc\ndef"));
}

TEST(InsertText, SelectedTextUsesLineFeeds) {
  PageBox box(nullptr, 0);
  // Qt's own selectedText separates lines with U+2029, so this also shows that the command
  // converts them.
  SetTextAndSelect(box, QStringLiteral("ab\ncd\n\nef"), 1, 8);
  EXPECT_EQ(commands::SelectedText(box), QStringLiteral("b\ncd\n\ne"));

  SetTextAndSelect(box, QStringLiteral("ab"), 1, 1);
  EXPECT_TRUE(commands::SelectedText(box).isEmpty());
}

}  // namespace
