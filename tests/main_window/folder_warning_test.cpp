/*
 * Checks the warning for a folder that cannot take the file: its text, and that it appears only
 * after the event loop runs. A MessageRecorder is in place before each warning call, so the
 * message lands in a list the test can read.
 */
#include "main_window/folder_warning.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "dialogs/show_message.h"
#include "support/temp_dir.h"

namespace {

TEST(FolderWarningTest, WritableFolderIsNotMentioned) {
  TempDir dir;
  EXPECT_FALSE(FolderWarningText(dir.dirWithSeparator()));
  MessageRecorder messages;
  QWidget window;
  WarnIfFolderNotWritable(&window, dir.dirWithSeparator());
  // A deferred warning would arrive here; without this step the empty list would prove nothing.
  QCoreApplication::processEvents();
  EXPECT_TRUE(messages.Texts().isEmpty());
}

TEST(FolderWarningTest, FolderThatCannotTakeTheFileIsNamedOnceTheWindowRuns) {
  TempDir dir;
  // This sub-folder is never created, so nothing can be written in it.
  const std::string gone = dir.file("gone") + "/";
  MessageRecorder messages;
  QWidget window;
  WarnIfFolderNotWritable(&window, gone);
  EXPECT_TRUE(messages.Texts().isEmpty()) << "shown only once the event loop runs";
  QTRY_COMPARE(messages.Texts().size(), 1);
  const QString text = messages.Texts().front();
  EXPECT_TRUE(text.contains(QString::fromStdString(gone))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("セーブできません"))) << text.toStdString();
  EXPECT_EQ(text, FolderWarningText(gone));
}

}  // namespace
