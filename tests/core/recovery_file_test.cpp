#include "core/recovery_file.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings_codec.h"
#include "core/settings_file.h"
#include "core/settings_worked_example.h"
#include "platform/atomic_file.h"
#include "platform/file_state.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using core::FoundRecovery;
using core::SettingsRecord;

// --- Only one whole record is a record ---

struct DamageCase {
  const char* name;
  // Takes the bytes by value, so a case can edit its own copy; the lambdas capture nothing and so
  // convert to this plain pointer.
  std::string (*damage)(std::string bytes);
};

class WholeRecordTest : public testing::TestWithParam<DamageCase> {};

TEST(WholeRecord, TheWritersOwnBytesAreOneRecord) {
  SettingsRecord r = WorkedExampleRecord();
  r.StyleText[7] = u"最後\r\n";
  const auto decoded = core::DecodeWholeRecord(core::EncodeSettings(r).bytes);
  // Stops the test here on failure, because the next line dereferences the result.
  ASSERT_TRUE(decoded);
  EXPECT_EQ(*decoded, r);
}

TEST_P(WholeRecordTest, DamagedBytesAreNoRecord) {
  EXPECT_FALSE(core::DecodeWholeRecord(GetParam().damage(WorkedExampleBytes())));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, WholeRecordTest,
    testing::Values(DamageCase{"Empty", [](std::string) { return std::string(); }},
                    DamageCase{"CutInTheLastText",
                               [](std::string b) {
                                 b.pop_back();
                                 return b;
                               }},
                    DamageCase{"CutInPage1",
                               [](std::string b) {
                                 // Page 1's text starts at 58, so 2 of its 9 bytes remain. They
                                 // form a whole character, which leaves the unmet count as the
                                 // damage; DecodeSettings would accept this cut.
                                 b.resize(60);
                                 return b;
                               }},
                    DamageCase{"ByteAfterTheLastField", [](std::string b) { return b + '\0'; }},
                    // Page 1's count says 9 bytes; 200 runs far past the end.
                    DamageCase{"CountPastTheEnd",
                               [](std::string b) {
                                 // Changes the low byte of the count: 58 + 200 = 258, but the file
                                 // has 153 bytes.
                                 b[56] = static_cast<char>(200);
                                 return b;
                               }},
                    // A lead byte of code page 932 followed by a byte that does not complete it.
                    DamageCase{"NotCodePage932",
                               [](std::string b) {
                                 // Overwrites the first two bytes of the text, so count and file
                                 // length still agree and just the conversion can fail.
                                 b[58] = static_cast<char>(0x81);
                                 b[59] = static_cast<char>(0x20);
                                 return b;
                               }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// --- The header and the record's standing ---

TEST(RecoveryHeader, RecordsOfThisVersionAndOfOlderOnesAreReadWhole) {
  SettingsRecord r = WorkedExampleRecord();
  r.PageText[9] = u"unsaved";
  const std::string bytes = core::EncodeSettings(r).bytes;
  const platform::FileIdentity id{1, 2, 3, -4, 5, 1LL << 40, 999999999};
  for (const std::optional<platform::FileIdentity>& from :
       {std::optional<platform::FileIdentity>(id), std::optional<platform::FileIdentity>()}) {
    const auto read = core::DecodeRecoveryFile(core::WithRecoveryHeader(from, bytes));
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->hasHeader);
    EXPECT_EQ(read->startedFrom, from);
    EXPECT_EQ(read->record, r);
  }
  const auto old = core::DecodeRecoveryFile(bytes);
  ASSERT_TRUE(old);
  EXPECT_FALSE(old->hasHeader);
  EXPECT_EQ(old->record, r);
  // A header before a record cut short, or a cut header: no record.
  EXPECT_FALSE(core::DecodeRecoveryFile(core::WithRecoveryHeader(id, bytes.substr(0, 100))));
  EXPECT_FALSE(core::DecodeRecoveryFile(core::WithRecoveryHeader(id, bytes).substr(0, 20)));
}

struct StandingCase {
  const char* name;
  std::optional<platform::FileIdentity> startedFrom;
  std::optional<platform::FileIdentity> now;
  bool stale;
};

class StandingTest : public testing::TestWithParam<StandingCase> {};

TEST_P(StandingTest, StaleOnlyWhenASaveReplacedTheSettingsFile) {
  EXPECT_EQ(core::RecordIsStale(GetParam().startedFrom, GetParam().now), GetParam().stale);
}

// Device, inode, size, modification and change times.
constexpr platform::FileIdentity kStart{7, 100, 5000, 1700000000, 5, 1700000000, 5};
constexpr platform::FileIdentity With(platform::FileIdentity id, std::uint64_t inode,
                                      std::int64_t modified, std::uint64_t size = 5000,
                                      std::uint64_t device = 7) {
  id.inode = inode;
  id.modifiedSeconds = modified;
  id.size = size;
  id.device = device;
  return id;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StandingTest,
    testing::Values(
        StandingCase{"SameFile", kStart, kStart, false},
        StandingCase{"SavedSince", kStart, With(kStart, 101, 1700000010), true},
        // A save dated before the start by a clock set back is a save still.
        StandingCase{"SavedSinceDatedEarlier", kStart, With(kStart, 101, 1699990000), true},
        StandingCase{"ReplacedBySameSizeDatedOtherwise", kStart, With(kStart, 101, 1700000001),
                     true},
        StandingCase{"ReplacedBySameSizeAndDate", kStart, With(kStart, 101, 1700000000), false},
        StandingCase{"SameFileChangedInPlace", kStart, With(kStart, 100, 1700000099, 10), false},
        StandingCase{"FolderMovedToAnotherDevice", kStart, With(kStart, 555, 1700000099, 10, 8),
                     false},
        StandingCase{"SettingsFileGone", kStart, std::nullopt, false},
        StandingCase{"NoSettingsFileAtTheStart", std::nullopt, kStart, false}),
    [](const testing::TestParamInfo<StandingCase>& info) { return info.param.name; });

// --- Texts too long for the file ---

TEST(RecoveryEncoderTest, TooLongTextKeepsItsLastFittingContentAndIsReportedOnce) {
  SettingsRecord start;
  start.PageText[3] = u"at the start";
  core::RecoveryEncoder encoder(start);
  // Each x is one byte in code page 932, so this is one byte over the limit.
  const std::u16string tooLong(core::kMaxTextBytes + 1, u'x');

  // Too long from the first write on: the start's content stays.
  SettingsRecord r = start;
  r.PageText[3] = tooLong;
  r.StampText[1] = u"stamp";
  core::RecoveryEncoder::Result first = encoder.Encode(r);
  ASSERT_EQ(first.newlyTooLong.size(), 1u);
  EXPECT_EQ(first.newlyTooLong[0], (core::TextTooLong{"PageText", 3, core::kMaxTextBytes + 1}));
  SettingsRecord written = core::DecodeSettings(first.bytes);
  EXPECT_EQ(written.PageText[3], u"at the start");
  EXPECT_EQ(written.StampText[1], u"stamp");

  // It fits again, then grows too long again: the fitting content is kept,
  // and the text is not reported a second time.
  r.PageText[3] = std::u16string(core::kMaxTextBytes, u'y');
  // This call also changes the encoder: the y text becomes the content it falls back on. Without
  // it the next record would still hold "at the start".
  EXPECT_TRUE(encoder.Encode(r).newlyTooLong.empty());
  r.PageText[3] = tooLong;
  // This text was empty in every earlier record, so its fallback is the empty text.
  r.StyleText[0] = tooLong;
  const core::RecoveryEncoder::Result again = encoder.Encode(r);
  ASSERT_EQ(again.newlyTooLong.size(), 1u);
  EXPECT_EQ(again.newlyTooLong[0].field, "StyleText");
  written = core::DecodeSettings(again.bytes);
  EXPECT_EQ(written.PageText[3], std::u16string(core::kMaxTextBytes, u'y'));
  EXPECT_EQ(written.StyleText[0], u"");
  EXPECT_EQ(core::DescribeText(again.newlyTooLong[0]), "スタイル 1 のテキスト");
}

// --- What a start finds ---

class InspectRecoveryTest : public testing::Test {
 protected:
  void SetUp() override { WriteFileBytes(settings, WorkedExampleBytes()); }

  void WriteRecord(const SettingsRecord& r) {
    WriteFileBytes(record, core::EncodeSettings(r).bytes);
  }
  // Dates the record `seconds` after (or, negative, before) the settings file.
  void AgeRecord(int seconds) {
    // Both files must exist by now, and a later write to either would reset its time, so call this
    // after the writes.
    fs::last_write_time(record, fs::last_write_time(settings) + std::chrono::seconds(seconds));
  }
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    // Directory order is unspecified, hence the sort before names are compared.
    for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // Must stay declared before the two paths, since members are initialized in declaration order
  // and both are built from it.
  TempDir dir;
  const std::string settings = dir.file(core::kSettingsFileName);
  const std::string record = dir.file(core::kRecoveryFileName);
};

TEST_F(InspectRecoveryTest, NewerWholeRecordIsUsable) {
  SettingsRecord r = WorkedExampleRecord();
  // Makes the record differ from the settings file, so the comparison below shows which of the two
  // was read.
  r.PageText[4] = u"unsaved";
  WriteRecord(r);
  AgeRecord(5);
  const FoundRecovery found = core::InspectRecovery(settings);
  EXPECT_EQ(found.kind, FoundRecovery::Kind::Usable);
  EXPECT_EQ(found.record, r);
  EXPECT_TRUE(fs::exists(record));
}

TEST_F(InspectRecoveryTest, RecordWithoutASettingsFileIsUsable) {
  // With no settings file there is no time to compare with, so the record's age is not set here.
  fs::remove(settings);
  WriteRecord(WorkedExampleRecord());
  EXPECT_EQ(core::InspectRecovery(settings).kind, FoundRecovery::Kind::Usable);
}

TEST_F(InspectRecoveryTest, RecordOlderThanTheSettingsFileIsRemoved) {
  WriteRecord(WorkedExampleRecord());
  // A leftover temporary file of the record has to go along with it, as the listing below shows.
  WriteFileBytes(platform::TemporaryPathFor(record), "half a record");
  AgeRecord(-5);
  EXPECT_EQ(core::InspectRecovery(settings).kind, FoundRecovery::Kind::Stale);
  EXPECT_EQ(Entries(), std::vector<std::string>{core::kSettingsFileName});
}

// The settings file dated hours ahead of the record's clock or behind it
// (copied from a machine whose clock runs fast, a clock stepped back): a
// record of a run started from it is offered until a save replaces it. A
// record of an older version keeps the rule of modification times.
struct ClockCase {
  const char* name;
  int settingsHours;  // the settings file's date against the clock
  bool header;
  bool savedSince;
  FoundRecovery::Kind expected;
};

class ClockTest : public InspectRecoveryTest, public testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, StandingIsJudgedByTheSettingsFileItself) {
  const ClockCase& c = GetParam();
  fs::last_write_time(settings,
                      fs::file_time_type::clock::now() + std::chrono::hours(c.settingsHours));
  const std::string bytes = core::EncodeSettings(WorkedExampleRecord()).bytes;
  WriteFileBytes(
      record, c.header ? core::WithRecoveryHeader(platform::IdentityOf(settings), bytes) : bytes);
  if (c.savedSince) {
    SettingsRecord saved = WorkedExampleRecord();
    saved.PageText[1] = u"saved";
    ASSERT_FALSE(platform::ReplaceFileAtomically(settings, core::EncodeSettings(saved).bytes));
    fs::last_write_time(settings,
                        fs::last_write_time(record) + std::chrono::hours(c.settingsHours));
  }
  EXPECT_EQ(core::InspectRecovery(settings).kind, c.expected);
  EXPECT_EQ(fs::exists(record), c.expected == FoundRecovery::Kind::Usable);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, ClockTest,
    testing::Values(ClockCase{"AheadOfTheRecord", 2, true, false, FoundRecovery::Kind::Usable},
                    ClockCase{"BehindTheRecord", -2, true, false, FoundRecovery::Kind::Usable},
                    ClockCase{"SavedSinceAhead", 2, true, true, FoundRecovery::Kind::Stale},
                    ClockCase{"SavedSinceBehind", -2, true, true, FoundRecovery::Kind::Stale},
                    ClockCase{"OlderVersionAhead", 2, false, false, FoundRecovery::Kind::Stale},
                    ClockCase{"OlderVersionBehind", -2, false, false, FoundRecovery::Kind::Usable}),
    [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

// Damaged records in a row: each goes to a name of its own, never over an
// earlier one; with every name taken the oldest goes and the others move down.
struct SetAsideCase {
  const char* name;
  std::vector<int> keptBefore;  // set-aside slots already taken, each holding "old <slot>"
  int expectedSlot;             // where the damaged record goes
  std::vector<std::string> expectedKept;  // the slots' contents afterwards, "" for none
};

class SetAsideTest : public InspectRecoveryTest,
                     public testing::WithParamInterface<SetAsideCase> {};

TEST_P(SetAsideTest, NeverOverwritesAnEarlierOne) {
  const SetAsideCase& c = GetParam();
  for (int slot : c.keptBefore)
    WriteFileBytes(dir.file(core::SetAsideFileName(slot)), "old " + std::to_string(slot));
  const std::string damaged = WorkedExampleBytes().substr(0, 100);
  WriteFileBytes(record, damaged);
  const FoundRecovery found = core::InspectRecovery(settings);
  EXPECT_EQ(found.kind, FoundRecovery::Kind::SetAside);
  EXPECT_EQ(found.setAside, dir.file(core::SetAsideFileName(c.expectedSlot)));
  EXPECT_FALSE(fs::exists(record));
  for (int slot = 0; slot < core::kSetAsideKept; ++slot) {
    const std::string path = dir.file(core::SetAsideFileName(slot));
    const std::string expected =
        slot == c.expectedSlot ? damaged : c.expectedKept[static_cast<std::size_t>(slot)];
    EXPECT_EQ(fs::exists(path) ? ReadFileBytes(path) : "", expected) << "slot " << slot;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slots, SetAsideTest,
    testing::Values(SetAsideCase{"First", {}, 0, {"", "", "", "", ""}},
                    SetAsideCase{"Second", {0}, 1, {"old 0", "", "", "", ""}},
                    // After the newest kept, though an older name is free.
                    SetAsideCase{"AfterTheNewest", {2}, 3, {"", "", "old 2", "", ""}},
                    SetAsideCase{
                        "AllTaken", {0, 1, 2, 3, 4}, 4, {"old 1", "old 2", "old 3", "old 4", ""}},
                    SetAsideCase{"LastTakenWithGaps", {1, 4}, 1, {"old 4", "", "", "", ""}}),
    [](const testing::TestParamInfo<SetAsideCase>& info) { return info.param.name; });

TEST_F(InspectRecoveryTest, DamagedRecordThatCannotBeMovedIsLeftAlone) {
  // Every name taken and the oldest a folder, which does not give way.
  fs::create_directory(dir.file(core::SetAsideFileName(0)));
  for (int slot = 1; slot < core::kSetAsideKept; ++slot)
    WriteFileBytes(dir.file(core::SetAsideFileName(slot)), "old");
  const std::string damaged = WorkedExampleBytes().substr(0, 100);
  WriteFileBytes(record, damaged);
  const FoundRecovery found = core::InspectRecovery(settings);
  EXPECT_EQ(found.kind, FoundRecovery::Kind::LeftAlone);
  EXPECT_FALSE(found.unmoved.empty());
  EXPECT_EQ(ReadFileBytes(record), damaged);
}

#if !defined(_WIN32)
// Another user's record of mode 000, found by a program run as nobody in a
// folder open to it: moved aside, or, where the folder lets only a file's
// owner move it (the sticky bit), left alone.
struct UnreadableCase {
  const char* name;
  mode_t folderMode;
  FoundRecovery::Kind expected;
};

class UnreadableRecordTest : public InspectRecoveryTest,
                             public testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableRecordTest, IsKeptAndTold) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to leave a record another user cannot read";
  WriteRecord(WorkedExampleRecord());
  ::chmod(record.c_str(), 0);
  ::chmod(dir.path().c_str(), GetParam().folderMode);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    const FoundRecovery found = core::InspectRecovery(settings);
    ::_exit(found.unread.empty() ? 101 : static_cast<int>(found.kind));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(dir.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), static_cast<int>(GetParam().expected));
  const bool left = GetParam().expected == FoundRecovery::Kind::LeftAlone;
  EXPECT_EQ(fs::exists(record), left);
  EXPECT_EQ(fs::exists(dir.file(core::kSetAsideFileName)), !left);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnreadableRecordTest,
    testing::Values(UnreadableCase{"OpenFolder", 0777, FoundRecovery::Kind::SetAside},
                    UnreadableCase{"StickyFolder", 01777, FoundRecovery::Kind::LeftAlone}),
    [](const testing::TestParamInfo<UnreadableCase>& info) { return info.param.name; });
#endif

TEST_F(InspectRecoveryTest, FolderOfThatNameIsNoRecordAndStays) {
  fs::create_directory(record);
  EXPECT_EQ(core::InspectRecovery(settings).kind, FoundRecovery::Kind::None);
  // The folder is empty, so a plain fs::remove would delete it; the removal has to tell a folder
  // from a file.
  core::RemoveRecovery(settings);
  EXPECT_TRUE(fs::is_directory(record));
}

}  // namespace
