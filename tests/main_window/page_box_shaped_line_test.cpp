#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <functional>
#include <vector>

#include "commands/insert_text.h"
#include "main_window/page_box.h"

namespace {

// The lines whose layout keeps its glyphs between layout and paint.
std::vector<int> ShapedLines(const PageBox& box) {
  std::vector<int> lines;
  for (QTextBlock b = box.document()->firstBlock(); b.isValid(); b = b.next())
    if (b.layout()->cacheEnabled()) lines.push_back(b.blockNumber());
  return lines;
}

void PutCaret(PageBox& box, int position) {
  QTextCursor cursor = box.textCursor();
  cursor.setPosition(position);
  box.setTextCursor(cursor);
}

void Type(PageBox& box, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(&box, &press);
}

// Inserts at `position` with a cursor of its own: the caret does not move
// with the edit, as when the program changes another part of the page.
void InsertElsewhere(PageBox& box, int position, const QString& text) {
  QTextCursor cursor(box.document());
  cursor.setPosition(position);
  cursor.insertText(text);
}

struct ShapedLineCase {
  const char* name;
  std::function<void(PageBox&)> edit;
};

class PageBoxShapedLineTest : public testing::TestWithParam<ShapedLineCase> {};

// Only the caret's line keeps its glyphs, however the caret or the lines
// moved: a line left behind would keep its memory for as long as the page.
TEST_P(PageBoxShapedLineTest, OnlyTheCaretsLineKeepsItsGlyphs) {
  PageBox box(nullptr, 0);
  box.SetFileText(QStringLiteral("一行目\r\n二行目 abc\r\n三行目\r\n四行目\r\n五行目"));
  PutCaret(box, box.document()->findBlockByNumber(2).position() + 1);
  ASSERT_EQ(ShapedLines(box), std::vector<int>{2});

  GetParam().edit(box);
  EXPECT_EQ(ShapedLines(box), std::vector<int>{box.textCursor().blockNumber()});

  // And once the caret goes on to other lines.
  for (const auto move : {QTextCursor::End, QTextCursor::Start}) {
    box.moveCursor(move);
    EXPECT_EQ(ShapedLines(box), std::vector<int>{box.textCursor().blockNumber()});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, PageBoxShapedLineTest,
    testing::Values(
        ShapedLineCase{"CaretMovesDown", [](PageBox& b) { b.moveCursor(QTextCursor::Down); }},
        ShapedLineCase{"CharacterTyped", [](PageBox& b) { Type(b, Qt::Key_A, "a"); }},
        ShapedLineCase{"EnterTyped", [](PageBox& b) { Type(b, Qt::Key_Return, "\r"); }},
        ShapedLineCase{"EnterUndone",
                       [](PageBox& b) {
                         Type(b, Qt::Key_Return, "\r");
                         b.undo();
                       }},
        ShapedLineCase{"LinesInsertedAboveTheCaret",
                       [](PageBox& b) { InsertElsewhere(b, 0, "新\n新\n新\n"); }},
        ShapedLineCase{"LinesRemovedAboveTheCaret",
                       [](PageBox& b) {
                         QTextCursor cursor(b.document());
                         cursor.setPosition(0);
                         cursor.setPosition(b.document()->findBlockByNumber(2).position(),
                                            QTextCursor::KeepAnchor);
                         cursor.removeSelectedText();
                       }},
        ShapedLineCase{"CaretsLineJoinedToTheOneAbove",
                       [](PageBox& b) {
                         b.moveCursor(QTextCursor::StartOfLine);
                         Type(b, Qt::Key_Backspace, "\b");
                       }},
        ShapedLineCase{"PasteOfSeveralLines",
                       [](PageBox& b) { commands::InsertText(b, "貼\r\n付\r\nけ"); }},
        ShapedLineCase{"PageFilledAgain", [](PageBox& b) { b.SetFileText("別の\r\nページ"); }},
        ShapedLineCase{"PageEmptied", [](PageBox& b) { b.SetFileText(""); }}),
    [](const testing::TestParamInfo<ShapedLineCase>& info) { return info.param.name; });

}  // namespace
