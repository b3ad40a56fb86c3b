/*
 * Checks where the settings folder is and how it is made, in three steps. The choice is tested as
 * a pure function from a table of facts, with no disk or environment involved. The gathering of
 * those facts is tested against a temporary prefix that stands in for the program's own place
 * through a process-wide override. Last, the folder is really created, once with success and once
 * where a file blocks the way.
 */
#include "platform/settings_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/program_dir.h"
#include "support/temp_dir.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

// One row: the facts given to the choice and the folder it must return. An empty `dataHome` or
// `home` stands for a value that is not set.
struct ChoiceCase {
  const char* name;
  bool installed;
  bool settingsBeside;
  const char* dataHome;
  const char* home;
  // Compared as text, so the closing separator counts.
  const char* expected;
};

// GoogleTest finds this by the argument's type and shows the row's name in a failure; without it
// the struct would be printed as raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

class SettingsDirChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(SettingsDirChoiceTest, PicksTheFolder) {
  const ChoiceCase& c = GetParam();
  platform::SettingsDirFacts facts;
#if defined(_WIN32)
  facts.programDir = "C:\\Tools\\Pollen\\bin\\";
#else
  facts.programDir = "/opt/pn/bin/";
#endif
  facts.installed = c.installed;
  facts.settingsBeside = c.settingsBeside;
  facts.dataHome = c.dataHome;
  facts.home = c.home;
  EXPECT_EQ(platform::ChooseSettingsDir(facts), c.expected);
}

#if defined(_WIN32)
// The per-user folder is taken only when the program is installed, no settings file lies beside it
// and the local data folder is known; failing any of these, the program's own folder is the
// answer.
INSTANTIATE_TEST_SUITE_P(
    Windows, SettingsDirChoiceTest,
    ::testing::Values(ChoiceCase{"build_folder", false, false, "C:\\Users\\u\\AppData\\Local", "",
                                 "C:\\Tools\\Pollen\\bin\\"},
                      ChoiceCase{"installed", true, false, "C:\\Users\\u\\AppData\\Local", "",
                                 "C:\\Users\\u\\AppData\\Local\\pollen-note\\"},
                      ChoiceCase{"installed_with_file_beside", true, true,
                                 "C:\\Users\\u\\AppData\\Local", "", "C:\\Tools\\Pollen\\bin\\"},
                      ChoiceCase{"installed_without_local_app_data", true, false, "", "",
                                 "C:\\Tools\\Pollen\\bin\\"}),
    [](const auto& info) { return std::string(info.param.name); });
#else
// An absolute `dataHome` wins over `home`, with or without a closing slash: "/data" and "/data/"
// both give "/data/pollen-note/". A relative one such as "data" is passed over for
// "/home/u/.local/share/pollen-note/". When `home` is empty or relative as well, the program's
// folder remains.
INSTANTIATE_TEST_SUITE_P(
    Posix, SettingsDirChoiceTest,
    ::testing::Values(
        ChoiceCase{"build_folder", false, false, "", "/home/u", "/opt/pn/bin/"},
        ChoiceCase{"build_folder_with_file", false, true, "/data", "/home/u", "/opt/pn/bin/"},
        ChoiceCase{"installed_with_file_beside", true, true, "/data", "/home/u", "/opt/pn/bin/"},
        ChoiceCase{"installed_default_data_home", true, false, "", "/home/u",
                   "/home/u/.local/share/pollen-note/"},
        ChoiceCase{"installed_home_with_slash", true, false, "", "/home/u/",
                   "/home/u/.local/share/pollen-note/"},
        ChoiceCase{"installed_xdg_data_home", true, false, "/data", "/home/u",
                   "/data/pollen-note/"},
        ChoiceCase{"installed_xdg_data_home_with_slash", true, false, "/data/", "/home/u",
                   "/data/pollen-note/"},
        ChoiceCase{"installed_relative_xdg_data_home_ignored", true, false, "data", "/home/u",
                   "/home/u/.local/share/pollen-note/"},
        ChoiceCase{"installed_without_home", true, false, "", "", "/opt/pn/bin/"},
        ChoiceCase{"installed_relative_home", true, false, "", "home", "/opt/pn/bin/"}),
    [](const auto& info) { return std::string(info.param.name); });
#endif

// The facts as found on disk: a prefix laid out as the install rules lay it.
class SettingsDirFactsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(prefix_.path() / "bin");
    // Joining an empty name adds the closing separator that a program folder is expected to carry.
    platform::SetProgramDirForTest((prefix_.path() / "bin" / "").string());
  }
  // The override outlives the fixture, so it is taken back here or later tests in the process
  // would see a deleted folder.
  void TearDown() override { platform::SetProgramDirForTest(std::nullopt); }
  // Lays down the metainfo file under share, next to bin; its presence is what turns `installed`
  // true.
  void Install() {
    const auto metainfo = prefix_.path() / "share" / "metainfo";
    std::filesystem::create_directories(metainfo);
    WriteFileBytes((metainfo / "org.pollen_note.PollenNote.metainfo.xml").string(), "<component/>");
  }
  TempDir prefix_;
};

TEST_F(SettingsDirFactsTest, ABareFolderIsNoInstalledPlace) {
  const platform::SettingsDirFacts facts = platform::CurrentSettingsDirFacts();
  EXPECT_FALSE(facts.installed);
  EXPECT_FALSE(facts.settingsBeside);
  EXPECT_EQ(platform::SettingsDir(), facts.programDir);
}

TEST_F(SettingsDirFactsTest, TheInstallRulesFilesMarkTheInstalledPlace) {
  Install();
  EXPECT_TRUE(platform::CurrentSettingsDirFacts().installed);
  // An empty file is enough, as its presence decides. It also keeps the SettingsDir() answer below
  // inside the prefix, whatever data folder the environment of the test run names.
  WriteFileBytes((prefix_.path() / "bin" / "PN014.sav").string(), "");
  EXPECT_TRUE(platform::CurrentSettingsDirFacts().settingsBeside);
  EXPECT_EQ(platform::SettingsDir(), platform::ProgramDir());
}

TEST(MakeSettingsDirTest, MakesTheFolderAndItsParents) {
  TempDir home;
  const std::string dir = home.file(".local/share/pollen-note") + "/";
  EXPECT_FALSE(platform::MakeSettingsDir(dir));
  EXPECT_TRUE(std::filesystem::is_directory(dir));
#if !defined(_WIN32)
  struct stat st {};
  ASSERT_EQ(::stat(dir.c_str(), &st), 0);
  // The mask drops the file type bits. A folder made with default rights under the common umask
  // 022 would show 0755 here.
  EXPECT_EQ(st.st_mode & 0777, 0700u) << "the user's texts are the user's alone";
#endif
  // Made once: a second start finds it and leaves it as it is.
  EXPECT_FALSE(platform::MakeSettingsDir(dir));
}

TEST(MakeSettingsDirTest, AFolderThatCannotBeMadeGivesTheReason) {
  TempDir home;
  // No folder can be made below a regular file, even by root, so the failure does not depend on
  // who runs the test.
  WriteFileBytes(home.file("blocker"), "a file where a folder should be");
  const auto error = platform::MakeSettingsDir(home.file("blocker/pollen-note") + "/");
  ASSERT_TRUE(error);
  EXPECT_FALSE(error->reason.empty());
}

}  // namespace
