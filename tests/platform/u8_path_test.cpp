// Folders whose names are outside ASCII, and outside the ANSI code page of
// a Windows set to another language: the settings file is written, read back
// and found as the program's own in the folder itself, and no second folder
// with a garbled name appears beside it.
#include "core/u8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/recovery_file.h"
#include "platform/atomic_file.h"
#include "platform/folder_access.h"
#include "platform/own_files.h"
#include "platform/read_file.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class U8PathTest : public testing::TestWithParam<const char*> {};

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

TEST_P(U8PathTest, SettingsFileStaysInTheNamedFolder) {
  TempDir base;
  const std::string name = GetParam();
  const std::string dir = (base.path() / core::U8Path(name)).string();
  ASSERT_TRUE(fs::create_directory(core::U8Path(dir)));
  const std::string settings = (core::U8Path(dir) / "PN014.sav").string();

  EXPECT_FALSE(platform::CheckFolderWritable(dir + "/"));
  ASSERT_FALSE(platform::ReplaceFileAtomically(settings, "record"));
  const platform::ReadResult read = platform::ReadWholeFile(settings, 100);
  ASSERT_FALSE(read.error) << read.error->reason;
  EXPECT_EQ(read.bytes, "record");

  EXPECT_EQ(Names(base.path()), std::vector<std::string>{name});
  EXPECT_EQ(Names(core::U8Path(dir)), std::vector<std::string>{"PN014.sav"});
  EXPECT_EQ(core::U8Path(core::BesideSettings(settings, "PN014.rec")),
            core::U8Path(dir) / "PN014.rec");

  platform::OwnFiles own;
  own.folder = dir;
  own.names = {"PN014.sav"};
  EXPECT_EQ(platform::OwnFileAt(settings, own), (core::U8Path(dir) / "PN014.sav").string());
}

INSTANTIATE_TEST_SUITE_P(Folders, U8PathTest,
                         testing::Values("plain", "ポレン帳", "Bücher", "메모 폴더"));

}  // namespace
