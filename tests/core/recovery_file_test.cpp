/*
 * Checks the recovery record from its bytes up to what a start does with it. The first tests
 * decide which bytes count as one whole record, and the next follow a RecoveryEncoder, which
 * carries state from one Encode call to the next, so the order of calls matters there. The last
 * group puts a settings file and a record into a temporary folder, sets their relative age, and
 * checks both the kind InspectRecovery returns and the files it leaves behind.
 */
#include "core/recovery_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/settings_codec.h"
#include "core/settings_file.h"
#include "core/settings_worked_example.h"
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

TEST_F(InspectRecoveryTest, DamagedRecordIsSetAsideWithItsBytes) {
  // Keeps 100 of 153 bytes. The record is then dated newer, so the damage and not its age decides
  // the result.
  const std::string damaged = WorkedExampleBytes().substr(0, 100);
  WriteFileBytes(record, damaged);
  // A record set aside earlier gives way to the newer one.
  WriteFileBytes(dir.file(core::kSetAsideFileName), "older");
  AgeRecord(5);
  EXPECT_EQ(core::InspectRecovery(settings).kind, FoundRecovery::Kind::SetAside);
  EXPECT_FALSE(fs::exists(record));
  EXPECT_EQ(ReadFileBytes(dir.file(core::kSetAsideFileName)), damaged);
}

TEST_F(InspectRecoveryTest, FolderOfThatNameIsNoRecordAndStays) {
  fs::create_directory(record);
  EXPECT_EQ(core::InspectRecovery(settings).kind, FoundRecovery::Kind::None);
  // The folder is empty, so a plain fs::remove would delete it; the removal has to tell a folder
  // from a file.
  core::RemoveRecovery(settings);
  EXPECT_TRUE(fs::is_directory(record));
}

}  // namespace
