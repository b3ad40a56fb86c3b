/*
 * Checks the folder probe from three sides: an ordinary temporary folder gives no error and is
 * left empty, a missing one gives the system's own code and text, and a tmpfs turned read-only
 * gives an error with a reason.
 */
#include "platform/folder_access.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/scratch_mount.h"
#include "platform/system_error.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

TEST(FolderAccessTest, WritableFolderPassesAndStaysEmpty) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  TempDir dir;
  EXPECT_FALSE(platform::CheckFolderWritable(dir.dirWithSeparator()));
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(FolderAccessTest, MissingFolderIsReportedWithTheSystemsReason) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  TempDir dir;
  const auto error = platform::CheckFolderWritable(dir.file("gone") + "/");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, NoSuchFolder().code);
  EXPECT_EQ(error->reason, NoSuchFolder().text);
}

TEST(FolderAccessTest, ReadOnlyMediumIsReported) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  ScratchMount medium;
  if (!medium.mounted()) GTEST_SKIP() << "cannot mount a small tmpfs here: " << medium.error();
  // The tmpfs is mounted writable and only then remounted read-only, so the refusal comes from the
  // medium and not from the folder's mode.
  ASSERT_TRUE(medium.RemountReadOnly());
  const auto error = platform::CheckFolderWritable(medium.file(""));
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->reason.empty());
}

}  // namespace
