// Pages kept as the settings file's bytes until they are used: the file that
// is written back must be exactly the one the fully decoded record gives.
#include <gtest/gtest.h>

#include <string>

#include "core/settings_codec.h"
#include "core/settings_worked_example.h"

namespace {

using core::DecodeSettings;
using core::EncodeSettings;
using core::PageBytes;
using core::SettingsRecord;
using core::WritesBackUnchanged;

struct BytesCase {
  const char* name;
  std::string bytes;
  bool unchanged;
};

class WritesBackUnchangedTest : public testing::TestWithParam<BytesCase> {};

TEST_P(WritesBackUnchangedTest, OnlyCanonicalBytes) {
  EXPECT_EQ(WritesBackUnchanged(GetParam().bytes), GetParam().unchanged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WritesBackUnchangedTest,
    testing::Values(BytesCase{"Empty", "", true},
                    BytesCase{"JapaneseAndCrLf", "\x83\x81\x83\x82\r\nabc\r\n", true},
                    BytesCase{"HalfWidthKatakana", "\xCA\xDF\xB0\xBC\xDE", true},
                    BytesCase{"LoneLineFeed", "a\nb", false},
                    BytesCase{"LoneCarriageReturn", "a\rb", false},
                    BytesCase{"CarriageReturnAtTheEnd", "ab\r", false},
                    BytesCase{"LineFeedFirst", "\nab", false},
                    BytesCase{"LineFeedAfterCrLf", "a\r\n\nb", false},
                    BytesCase{"CarriageReturnBeforeCrLf", "a\r\r\nb", false},
                    BytesCase{"ManyLines", "a\r\nb\r\n\r\nc\r\n", true},
                    BytesCase{"LeadByteAtTheEnd", "ab\x83", false},
                    BytesCase{"LeadByteWithoutTrail", "\x83\x20", false},
                    // A character with two codes: the encoder writes the other one.
                    BytesCase{"SecondCodeOfADuplicate", "\x87\x90", false}),
    [](const testing::TestParamInfo<BytesCase>& info) { return std::string(info.param.name); });

// Page 1 as in the worked example; page 2 holds `page2`, page 20 canonical text.
std::string FileWithPage2(const std::string& page2) {
  SettingsRecord r = WorkedExampleRecord();
  r.PageText[19] = u"最後\r\nlast";
  std::string file = EncodeSettings(r).bytes;
  // Page 2's count sits right after page 1 (offset 56, 2 + 9 bytes).
  const std::size_t at = 67;
  const std::string count{static_cast<char>(page2.size() & 0xFF),
                          static_cast<char>(page2.size() >> 8)};
  return file.substr(0, at) + count + page2 + file.substr(at + 2);
}

TEST(KeptPagesTest, DecodingKeepsPagesTwoToTwentyAsTheirBytes) {
  const std::string file = FileWithPage2("\x83\x81\r\n");
  PageBytes kept;
  kept[5] = "left over from an earlier read";
  const SettingsRecord r = DecodeSettings(file, &kept);
  EXPECT_EQ(r.PageText[0], u"メモ\r\nabc");  // page 1 is decoded at once
  EXPECT_EQ(kept[0], std::nullopt);
  EXPECT_EQ(kept[1], std::string("\x83\x81\r\n"));
  EXPECT_TRUE(r.PageText[1].empty());
  EXPECT_EQ(kept[5], std::nullopt);  // empty pages keep nothing
  EXPECT_EQ(kept[19], std::string("\x8d\xc5\x8c\xe3\r\nlast"));
  // Everything else is as the full decoding gives it.
  SettingsRecord full = DecodeSettings(file);
  full.PageText[1].clear();
  full.PageText[19].clear();
  EXPECT_EQ(r, full);
}

TEST(KeptPagesTest, UnusedPagesWriteTheSameFileAsTheDecodedRecord) {
  const struct {
    const char* name;
    std::string page2;
    bool sameFile;  // whether the file comes back byte for byte
  } cases[] = {
      {"canonical", "\x83\x81\x83\x82\r\nabc", true},
      {"lone line feed", "one\ntwo", true},
      {"bad bytes", "ab\x83\x20\xFF", false},
      {"second code of a duplicate", "\x87\x90\xED\x40", false},
      {"lead byte at the end", "ab\x83", false},
  };
  for (const auto& c : cases) {
    const std::string file = FileWithPage2(c.page2);
    PageBytes kept;
    const SettingsRecord lazy = DecodeSettings(file, &kept);
    const core::EncodedSettings written = EncodeSettings(lazy, &kept);
    const core::EncodedSettings today = EncodeSettings(DecodeSettings(file));
    ASSERT_FALSE(written.tooLong) << c.name;
    EXPECT_EQ(written.bytes, today.bytes) << c.name;
    EXPECT_EQ(written.bytes == file, c.sameFile) << c.name;
  }
}

TEST(KeptPagesTest, KeptBytesTakeThePlaceOfThePageText) {
  SettingsRecord r;
  r.PageText[3] = u"typed after start";
  PageBytes kept;
  kept[4] = "\x83\x81";
  const std::string bytes = EncodeSettings(r, &kept).bytes;
  const SettingsRecord back = DecodeSettings(bytes);
  EXPECT_EQ(back.PageText[3], u"typed after start");
  EXPECT_EQ(back.PageText[4], u"メ");
}

TEST(KeptPagesTest, OverLongKeptPagesAreRefusedNotCut) {
  // Kept bytes come from a 16-bit count, so they always fit; the writer still
  // counts them, on the unchanged path and on the converted one alike.
  for (const char fill : {'a', '\n'}) {
    PageBytes kept;
    kept[7] = std::string(core::kMaxTextBytes, fill);
    const core::EncodedSettings fits = EncodeSettings(SettingsRecord{}, &kept);
    ASSERT_FALSE(fits.tooLong);
    EXPECT_EQ(fits.bytes.size(), 136 + core::kMaxTextBytes);
    kept[7] = std::string(core::kMaxTextBytes + 1, fill);
    const core::EncodedSettings refused = EncodeSettings(SettingsRecord{}, &kept);
    ASSERT_TRUE(refused.tooLong);
    EXPECT_EQ(refused.tooLong->field, "PageText");
    EXPECT_EQ(refused.tooLong->index, 7);
    EXPECT_TRUE(refused.bytes.empty());
  }
}

}  // namespace
