/*
 * Runs the Copy, Cut, Delete and Paste commands on a real page box and compares the box text, the
 * caret or the clipboard afterwards. SetTextAndSelect gives the box its text and selection before
 * a command runs. The clipboard is shared by the whole process, so the fixture puts "old" on it
 * before each test and clears it afterwards; a test can then tell an untouched clipboard from an
 * emptied one.
 */
#include "commands/edit_commands.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QTextCursor>

#include "commands/select_range.h"
#include "main_window/page_box.h"

namespace {

using commands_test::SetTextAndSelect;

class EditCommandsTest : public testing::Test {
 protected:
  void SetUp() override { Clipboard()->setText(QStringLiteral("old")); }
  void TearDown() override { Clipboard()->clear(); }

  static QClipboard* Clipboard() { return QGuiApplication::clipboard(); }
  // A clipboard without any data object counts as having no text, so the null check must come
  // before hasText.
  static bool ClipboardHasText() {
    const QMimeData* data = Clipboard()->mimeData();
    return data != nullptr && data->hasText();
  }

  PageBox box{nullptr, 0};
};

TEST_F(EditCommandsTest, CopyAndCutWithNothingSelectedEmptyTheClipboard) {
  // The unary plus turns each captureless lambda into a plain function pointer. Without it the two
  // lambdas would have different types and the braced list could not be deduced.
  for (auto command :
       {+[](PageBox& b) { commands::Copy(b); }, +[](PageBox& b) { commands::Cut(b); }}) {
    // The first command has emptied the clipboard, so "old" must be put back before the second one
    // can prove anything.
    Clipboard()->setText(QStringLiteral("old"));
    SetTextAndSelect(box, QStringLiteral("abc"), 1, 1);

    command(box);

    EXPECT_FALSE(ClipboardHasText());
    EXPECT_TRUE(Clipboard()->text().isEmpty());
    EXPECT_EQ(box.toPlainText(), QStringLiteral("abc"));
    EXPECT_EQ(box.textCursor().position(), 1);
  }
}

TEST_F(EditCommandsTest, CopyPutsTheSelectionAndLeavesTheBox) {
  // Positions 1 to 4 cover "b", the line break and "c"; the break counts as one character.
  SetTextAndSelect(box, QStringLiteral("ab\ncd"), 1, 4);
  commands::Copy(box);
  EXPECT_EQ(Clipboard()->text(), QStringLiteral("b\nc"));
  EXPECT_EQ(box.toPlainText(), QStringLiteral("ab\ncd"));
  EXPECT_TRUE(box.textCursor().hasSelection());
}

TEST_F(EditCommandsTest, CutPutsTheSelectionAndDeletesIt) {
  SetTextAndSelect(box, QStringLiteral("ab\ncd"), 1, 4);
  commands::Cut(box);
  EXPECT_EQ(Clipboard()->text(), QStringLiteral("b\nc"));
  EXPECT_EQ(box.toPlainText(), QStringLiteral("ad"));
  EXPECT_EQ(box.textCursor().position(), 1);
  EXPECT_FALSE(box.textCursor().hasSelection());
}

TEST_F(EditCommandsTest, DeleteLeavesTheClipboardAlone) {
  SetTextAndSelect(box, QStringLiteral("abcd"), 1, 3);
  commands::Delete(box);
  EXPECT_EQ(box.toPlainText(), QStringLiteral("ad"));
  EXPECT_EQ(Clipboard()->text(), QStringLiteral("old"));
}

TEST_F(EditCommandsTest, PasteWithoutTextOnTheClipboardDeletesTheSelection) {
  auto* picture = new QMimeData;  // the clipboard takes ownership
  // Image data leaves the clipboard filled but without text, which is a different state from an
  // empty clipboard.
  picture->setImageData(QImage(4, 4, QImage::Format_RGB32));
  Clipboard()->setMimeData(picture);
  ASSERT_FALSE(ClipboardHasText());
  SetTextAndSelect(box, QStringLiteral("abcd"), 1, 3);

  commands::Paste(box);

  EXPECT_EQ(box.toPlainText(), QStringLiteral("ad"));
  EXPECT_EQ(box.textCursor().position(), 1);
}

TEST_F(EditCommandsTest, PasteGivesTheSameLineBreaksWhateverTheClipboardUses) {
  for (const QString& onClipboard :
       {QStringLiteral("1\r\n2\r\n"), QStringLiteral("1\n2\n"), QStringLiteral("1\r2\r")}) {
    Clipboard()->setText(onClipboard);
    SetTextAndSelect(box, QStringLiteral("abcd"), 1, 3);

    commands::Paste(box);

    EXPECT_EQ(box.toPlainText(), QStringLiteral("a1\n2\nd")) << onClipboard.toStdString();
    // The caret was at 1 and the four characters "1\n2\n" went in, so it ends at 5 whichever
    // breaks the clipboard held.
    EXPECT_EQ(box.textCursor().position(), 5);
    EXPECT_FALSE(box.textCursor().hasSelection());
  }
}

TEST_F(EditCommandsTest, CopyThenPasteIntoAnotherPage) {
  SetTextAndSelect(box, QStringLiteral("one\ntwo\nthree"), 2, 9);
  commands::Copy(box);
  PageBox other(nullptr, 1);
  SetTextAndSelect(other, QStringLiteral("[]"), 1, 1);

  commands::Paste(other);

  EXPECT_EQ(other.toPlainText(), QStringLiteral("[e\ntwo\nt]"));
  // The box shows line feeds while FileText gives CR LF, so a pasted break must come out as a
  // whole pair here.
  EXPECT_EQ(other.FileText(), QStringLiteral("[e\r\ntwo\r\nt]"));
  EXPECT_EQ(box.toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

}  // namespace
