/*
 * Checks loading and saving of the settings file against real files in a temporary folder. Loading
 * hands back a record in every situation tried here, the cleared one where nothing can be read.
 * Saving hands back a result that tests true only on failure and then carries the path, a reason
 * and, for an oversized text, which text it was. The expected bytes and record come from the
 * worked example.
 */
#include "core/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/settings_worked_example.h"
#include "platform/atomic_file.h"
#include "platform/scratch_mount.h"
#include "platform/system_error.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;
using core::LoadSettings;
using core::SaveSettings;
using core::SettingsRecord;

class SettingsFileTest : public testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: the watchdog outlives the removal of
  // the folder, and path needs dir to exist already.
  testsupport::Watchdog watchdog_{testsupport::kFileLimit};
  TempDir dir;
  const std::string path = dir.file(core::kSettingsFileName);
};

TEST_F(SettingsFileTest, LoadsTheWorkedExampleAndLeavesTheFileAsItWas) {
  WriteFileBytes(path, WorkedExampleBytes());
  EXPECT_EQ(LoadSettings(path), WorkedExampleRecord());
  EXPECT_EQ(ReadFileBytes(path), WorkedExampleBytes());
}

TEST_F(SettingsFileTest, AbsentFileIsLeftBehindEmpty) {
  EXPECT_EQ(LoadSettings(path), SettingsRecord{});
  // The load itself has created the file, with no bytes in it.
  ASSERT_TRUE(fs::is_regular_file(path));
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(SettingsFileTest, EmptyFileGivesTheClearedRecord) {
  WriteFileBytes(path, "");
  EXPECT_EQ(LoadSettings(path), SettingsRecord{});
  EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(SettingsFileTest, FileThatCanBeNeitherOpenedNorCreatedGivesTheClearedRecord) {
  EXPECT_EQ(LoadSettings(dir.file("gone/PN014.sav")), SettingsRecord{});
  EXPECT_FALSE(fs::exists(dir.file("gone")));

  // The name was still free, as the load above used another path. Now a folder holds it, so the
  // path exists but cannot be read as a file.
  fs::create_directory(path);
  EXPECT_EQ(LoadSettings(path), SettingsRecord{});
}

#if !defined(_WIN32)
TEST_F(SettingsFileTest, PipeInThePlaceOfTheFileIsNotWaitedFor) {
  // Nobody writes to the pipe: reading it would wait for ever.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(LoadSettings(path), SettingsRecord{});
  EXPECT_TRUE(fs::is_fifo(path));
}
#endif

TEST(SettingsFileReadOnlyTest, FileOnAReadOnlyMediumIsStillRead) {
  ScratchMount medium;
  PN_SKIP_UNLESS_MOUNTED(medium);
  const std::string path = medium.file(core::kSettingsFileName);
  // The file has to be written before the remount; afterwards the medium takes no writes.
  WriteFileBytes(path, WorkedExampleBytes());
  ASSERT_TRUE(medium.RemountReadOnly());
  EXPECT_EQ(LoadSettings(path), WorkedExampleRecord());
}

TEST_F(SettingsFileTest, ExtraBytesLoadNormallyAndASaveCutsTheFileToTheRecord) {
  WriteFileBytes(path, WorkedExampleBytes() + std::string(100, 'x'));
  const SettingsRecord loaded = LoadSettings(path);
  EXPECT_EQ(loaded, WorkedExampleRecord());
  // 153 bytes of record and 100 extra: loading ignores the tail but does not cut it off.
  EXPECT_EQ(fs::file_size(path), 253u);

  EXPECT_FALSE(SaveSettings(path, loaded));
  EXPECT_EQ(ReadFileBytes(path), WorkedExampleBytes());
}

TEST_F(SettingsFileTest, SavedRecordLoadsBack) {
  SettingsRecord r = WorkedExampleRecord();
  r.StampText[7] = u"済";
  r.CldOpen = 1;
  EXPECT_FALSE(SaveSettings(path, r));
  EXPECT_EQ(LoadSettings(path), r);
  // A finished save leaves no temporary file beside the real one.
  EXPECT_FALSE(fs::exists(platform::TemporaryPathFor(path)));
}

TEST_F(SettingsFileTest, TooLongPageIsNamedAndTheOldFileStays) {
  WriteFileBytes(path, WorkedExampleBytes());
  SettingsRecord r = WorkedExampleRecord();
  r.PageText[2] = std::u16string(70000, u'a');
  const auto error = SaveSettings(path, r);
  ASSERT_TRUE(error);
  EXPECT_EQ(error->path, path);
  ASSERT_TRUE(error->tooLong);
  // The index counts from 0, while the message counts pages from 1: index 2 is page 3.
  EXPECT_EQ(error->tooLong->index, 2);
  EXPECT_NE(error->reason.find("ページ 3"), std::string::npos) << error->reason;
  EXPECT_NE(error->reason.find("70000"), std::string::npos) << error->reason;
  EXPECT_EQ(ReadFileBytes(path), WorkedExampleBytes());
}

TEST_F(SettingsFileTest, WriteFailureNamesTheFileAndKeepsTheSystemsReason) {
  // A folder under the file's name makes the write fail whatever the record holds, so tooLong
  // stays unset and the reason comes from the system.
  fs::create_directory(path);
  const auto error = SaveSettings(path, WorkedExampleRecord());
  ASSERT_TRUE(error);
  EXPECT_EQ(error->path, path);
  EXPECT_FALSE(error->tooLong);
  EXPECT_NE(error->reason.find(path), std::string::npos) << error->reason;
  EXPECT_NE(error->reason.find(FolderInTheWay().text), std::string::npos) << error->reason;
  EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
