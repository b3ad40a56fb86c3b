// Something else than a file at one of the program's own names: the exit
// save and the recovery record never replace it, never wait on it, and take
// back their temporary names from whatever stands there.
#if !defined(_WIN32)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/recovery_file.h"
#include "core/settings_file.h"
#include "core/settings_worked_example.h"
#include "platform/atomic_file.h"
#include "support/planted_entries.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testsupport::kPlantedDevice;
using testsupport::Kind;
using testsupport::Plant;

enum class Name { Settings, SettingsTmp, Record, RecordTmp };

// The type of what stands at `path` (not following links), 0 for nothing.
mode_t TypeAt(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool StillTheDevice(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISCHR(st.st_mode) && st.st_rdev == kPlantedDevice;
}

struct KindCase {
  const char* name;
  Name at;
  Kind kind;
  bool writes;  // the save or the record write succeeds
  bool stays;   // the entry is still there, of its kind, afterwards
};

class FileKindsTest : public testing::TestWithParam<KindCase> {
 protected:
  TempDir dir;
  const std::string settings = dir.file(core::kSettingsFileName);
  const std::string record = dir.file(core::kRecoveryFileName);

  std::string PathOf(Name name) const {
    switch (name) {
      case Name::Settings:
        return settings;
      case Name::SettingsTmp:
        return platform::TemporaryPathFor(settings);
      case Name::Record:
        return record;
      case Name::RecordTmp:
        return platform::TemporaryPathFor(record);
    }
    return {};
  }
};

TEST_P(FileKindsTest, NeverReplacedNeverWaitedOn) {
  const KindCase& c = GetParam();
  const std::string path = PathOf(c.at);
  if (c.at != Name::Settings) WriteFileBytes(settings, WorkedExampleBytes());
  if (const std::string why = Plant(c.kind, path); !why.empty())
    GTEST_SKIP() << "cannot make it here: " << why;
  const mode_t type = TypeAt(path);
  testsupport::Watchdog watchdog(testsupport::kFileLimit, c.name);

  // The start: nothing of ours may wait on what stands there.
  platform::ReplaceAccess access;
  core::SettingsRecord loaded = core::LoadSettings(settings, nullptr, &access);
  if (c.at == Name::Settings && c.kind != Kind::DanglingLink) {
    EXPECT_NE(access.kind, platform::ReplaceAccess::Kind::Readable);
    EXPECT_FALSE(access.reason.empty()) << "reported at start";
  }
  EXPECT_EQ(core::InspectRecovery(settings).kind, core::FoundRecovery::Kind::None);

  loaded.PageText[0] = u"new";
  const core::EncodedSettings bytes = core::EncodeSettings(loaded);
  const bool writes = c.at == Name::Record || c.at == Name::RecordTmp
                          ? !core::WriteRecovery(settings, bytes.bytes)
                          : !core::SaveSettings(settings, loaded);
  EXPECT_EQ(writes, c.writes);
  if (c.stays) {
    EXPECT_EQ(TypeAt(path), type);
  } else {
    EXPECT_EQ(TypeAt(path), 0u) << "our temporary name was taken back";
  }
  if (c.kind == Kind::Device && c.stays) {
    EXPECT_TRUE(StillTheDevice(path));
  }
  if (c.kind == Kind::LinkToDevice) {
    EXPECT_TRUE(StillTheDevice(path + ".device"));
  }
  // A dangling link is never followed to create its target, but where the
  // settings file: that one is the user's way to keep it elsewhere.
  if (c.kind == Kind::DanglingLink) {
    EXPECT_EQ(fs::exists(dir.file("nowhere")), c.at == Name::Settings);
  }
  if (c.writes && c.at == Name::RecordTmp) {
    const auto written = core::DecodeWholeRecord(ReadFileBytes(record));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->PageText[0], u"new");
  }
  if (c.writes && c.at != Name::RecordTmp) {
    EXPECT_EQ(core::LoadSettings(settings).PageText[0], u"new");
  }
}

// The clean-up at start: whatever non-folder stands at a temporary name goes,
// unopened.
struct CleanUpCase {
  const char* name;
  Kind kind;
};
class CleanUpKindsTest : public testing::TestWithParam<CleanUpCase> {};

TEST_P(CleanUpKindsTest, TakesBackBothTemporaryNames) {
  TempDir dir;
  const std::string settings = dir.file(core::kSettingsFileName);
  WriteFileBytes(settings, WorkedExampleBytes());
  const Kind kind = GetParam().kind;
  const std::string tmps[] = {platform::TemporaryPathFor(settings),
                              platform::TemporaryPathFor(dir.file(core::kRecoveryFileName))};
  for (const std::string& tmp : tmps) {
    if (const std::string why = Plant(kind, tmp); !why.empty())
      GTEST_SKIP() << "cannot make it here: " << why;
  }
  testsupport::Watchdog watchdog(testsupport::kFileLimit, GetParam().name);
  core::RemoveLeftoverTemporaryFiles(settings);
  for (const std::string& tmp : tmps) {
    EXPECT_EQ(TypeAt(tmp), kind == Kind::Folder ? S_IFDIR : 0u) << tmp;
    if (kind == Kind::LinkToDevice) {
      EXPECT_TRUE(StillTheDevice(tmp + ".device"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, CleanUpKindsTest,
                         testing::Values(CleanUpCase{"Fifo", Kind::Fifo},
                                         CleanUpCase{"Socket", Kind::Socket},
                                         CleanUpCase{"Device", Kind::Device},
                                         CleanUpCase{"DanglingLink", Kind::DanglingLink},
                                         CleanUpCase{"LinkLoop", Kind::LinkLoop},
                                         CleanUpCase{"Folder", Kind::Folder},
                                         CleanUpCase{"LinkToDevice", Kind::LinkToDevice}),
                         [](const testing::TestParamInfo<CleanUpCase>& info) {
                           return info.param.name;
                         });

constexpr KindCase kCases[] = {
    // The settings file: reported, not replaced, except a link to nothing,
    // whose target the save creates.
    {"SettingsFifo", Name::Settings, Kind::Fifo, false, true},
    {"SettingsSocket", Name::Settings, Kind::Socket, false, true},
    {"SettingsDevice", Name::Settings, Kind::Device, false, true},
    {"SettingsDanglingLink", Name::Settings, Kind::DanglingLink, true, true},
    {"SettingsLinkLoop", Name::Settings, Kind::LinkLoop, false, true},
    {"SettingsFolder", Name::Settings, Kind::Folder, false, true},
    {"SettingsLinkToDevice", Name::Settings, Kind::LinkToDevice, false, true},
    // Its temporary: taken back, and the save goes through; a folder stays.
    {"SettingsTmpFifo", Name::SettingsTmp, Kind::Fifo, true, false},
    {"SettingsTmpSocket", Name::SettingsTmp, Kind::Socket, true, false},
    {"SettingsTmpDevice", Name::SettingsTmp, Kind::Device, true, false},
    {"SettingsTmpDanglingLink", Name::SettingsTmp, Kind::DanglingLink, true, false},
    {"SettingsTmpLinkLoop", Name::SettingsTmp, Kind::LinkLoop, true, false},
    {"SettingsTmpFolder", Name::SettingsTmp, Kind::Folder, false, true},
    {"SettingsTmpLinkToDevice", Name::SettingsTmp, Kind::LinkToDevice, true, false},
    // The record: never replaced, links included (the record is never kept
    // elsewhere), its write failing as any failed write.
    {"RecordFifo", Name::Record, Kind::Fifo, false, true},
    {"RecordSocket", Name::Record, Kind::Socket, false, true},
    {"RecordDevice", Name::Record, Kind::Device, false, true},
    {"RecordDanglingLink", Name::Record, Kind::DanglingLink, false, true},
    {"RecordLinkLoop", Name::Record, Kind::LinkLoop, false, true},
    {"RecordFolder", Name::Record, Kind::Folder, false, true},
    {"RecordLinkToDevice", Name::Record, Kind::LinkToDevice, false, true},
    // Its temporary: as the settings file's.
    {"RecordTmpFifo", Name::RecordTmp, Kind::Fifo, true, false},
    {"RecordTmpSocket", Name::RecordTmp, Kind::Socket, true, false},
    {"RecordTmpDevice", Name::RecordTmp, Kind::Device, true, false},
    {"RecordTmpDanglingLink", Name::RecordTmp, Kind::DanglingLink, true, false},
    {"RecordTmpLinkLoop", Name::RecordTmp, Kind::LinkLoop, true, false},
    {"RecordTmpFolder", Name::RecordTmp, Kind::Folder, false, true},
    {"RecordTmpLinkToDevice", Name::RecordTmp, Kind::LinkToDevice, true, false},
};

INSTANTIATE_TEST_SUITE_P(Kinds, FileKindsTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<KindCase>& info) {
                           return info.param.name;
                         });

}  // namespace
#endif  // !_WIN32
