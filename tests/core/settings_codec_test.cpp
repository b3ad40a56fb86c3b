#include "core/settings_codec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/settings_worked_example.h"

namespace {

using core::DecodeSettings;
using core::EncodeSettings;
using core::SettingsRecord;

TEST(SettingsCodecTest, WorkedExampleMatchesByteForByteBothWays) {
  const std::string file = WorkedExampleBytes();
  ASSERT_EQ(file.size(), 153u);
  // Page 1 (two double-byte characters, CR LF, three letters) has the count 9.
  EXPECT_EQ(file.substr(56, 2), std::string("\x09\x00", 2));

  const core::EncodedSettings encoded = EncodeSettings(WorkedExampleRecord());
  EXPECT_FALSE(encoded.tooLong);
  EXPECT_EQ(encoded.bytes, file);
  EXPECT_EQ(DecodeSettings(file), WorkedExampleRecord());
}

TEST(SettingsCodecTest, ListsFollowInFileOrder) {
  SettingsRecord r;
  r.PageText[19] = u"p";
  r.StyleCaption[0] = u"c";
  r.StyleText[7] = u"t";
  r.StampText[0] = u"s";
  const std::string empty("\0\0", 2);
  const auto oneLetter = [](char c) { return std::string{'\x01', '\0', c}; };
  std::string expected(48, '\0');  // nine numbers, empty font name, four int16, two bytes
  for (int i = 0; i < 19; ++i) expected += empty;
  expected += oneLetter('p') + oneLetter('c');
  for (int i = 0; i < 7 + 7; ++i) expected += empty;
  expected += oneLetter('t') + oneLetter('s');
  for (int i = 0; i < 7; ++i) expected += empty;

  const std::string bytes = EncodeSettings(r).bytes;
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(DecodeSettings(bytes), r);
}

TEST(SettingsCodecTest, NegativeAndHighValuesSurviveTheRoundTrip) {
  SettingsRecord r = WorkedExampleRecord();
  r.BaseLeft = -480;
  r.CldTop = INT32_MIN;
  r.CldFormat = INT32_MAX;
  r.TextFontBold = core::kTrue;
  r.TextFontItalic = INT16_MIN;
  r.StartMode = 255;
  r.CldOpen = 1;
  r.StyleText[3] = u"一行目\r\n二行目";
  const std::string bytes = EncodeSettings(r).bytes;
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x20\xfe\xff\xff", 4));
  EXPECT_EQ(bytes.size(), 153u + 14u);
  EXPECT_EQ(DecodeSettings(bytes), r);
}

// A file cut at `length` bytes of the worked example.
struct CutCase {
  const char* name;
  std::size_t length;
  std::function<void(SettingsRecord&)> expect;  // applied to a cleared record
};

void NineNumbers(SettingsRecord& r) {
  const SettingsRecord w = WorkedExampleRecord();
  r.BaseLeft = w.BaseLeft;
  r.BaseTop = w.BaseTop;
  r.BaseWidth = w.BaseWidth;
  r.BaseHeight = w.BaseHeight;
  r.ScreenWidth = w.ScreenWidth;
  r.ScreenHeight = w.ScreenHeight;
  r.CldFormat = w.CldFormat;
}

class SettingsCutTest : public testing::TestWithParam<CutCase> {};

TEST_P(SettingsCutTest, KeepsWhatTheFileReaches) {
  const CutCase& c = GetParam();
  SettingsRecord expected;
  c.expect(expected);
  EXPECT_EQ(DecodeSettings(WorkedExampleBytes().substr(0, c.length)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, SettingsCutTest,
    testing::Values(CutCase{"Empty", 0, [](SettingsRecord&) {}},
                    // An integer partly present keeps its low bytes: b0 of 1200 (04 b0).
                    CutCase{"OneByteOfAnInteger", 1, [](SettingsRecord& r) { r.BaseLeft = 0xb0; }},
                    CutCase{"ThreeBytesOfAnInteger", 7,
                            [](SettingsRecord& r) {
                              r.BaseLeft = 1200;
                              r.BaseTop = 900;
                            }},
                    CutCase{"NineNumbers", 36, NineNumbers}, CutCase{"HalfACount", 37, NineNumbers},
                    CutCase{"TextCutAfterFourBytes", 42,
                            [](SettingsRecord& r) {
                              NineNumbers(r);
                              r.TextFontName = u"Term";
                            }},
                    // The cut falls inside the second byte of メ: the lone lead byte is a bad byte.
                    CutCase{"TextCutInsideACharacter", 59,
                            [](SettingsRecord& r) {
                              r = WorkedExampleRecord();
                              r.PageText[0] = u"\uFFFD";
                            }},
                    CutCase{"TextCutAfterACharacter", 60,
                            [](SettingsRecord& r) {
                              r = WorkedExampleRecord();
                              r.PageText[0] = u"メ";
                            }}),
    [](const testing::TestParamInfo<CutCase>& info) { return std::string(info.param.name); });

TEST(SettingsCodecTest, BytesAfterTheLastFieldAreIgnored) {
  const std::string file = WorkedExampleBytes() + std::string(100, '\xff');
  EXPECT_EQ(DecodeSettings(file), WorkedExampleRecord());
}

TEST(SettingsCodecTest, CountBeyondTheEndTakesOnlyTheBytesThere) {
  std::string file(36, '\0');
  file += std::string("\xff\xff", 2) + "ab";
  SettingsRecord expected;
  expected.TextFontName = u"ab";
  EXPECT_EQ(DecodeSettings(file), expected);
}

// Texts at the limit of the 16-bit count and just past it.
struct LengthCase {
  const char* name;
  std::function<void(SettingsRecord&)> set;
  std::optional<core::TextTooLong> tooLong;
};

class SettingsTextLengthTest : public testing::TestWithParam<LengthCase> {};

TEST_P(SettingsTextLengthTest, FitsOrIsReported) {
  const LengthCase& c = GetParam();
  SettingsRecord r;
  c.set(r);
  const core::EncodedSettings encoded = EncodeSettings(r);
  EXPECT_EQ(encoded.tooLong, c.tooLong);
  if (c.tooLong) {
    EXPECT_TRUE(encoded.bytes.empty());
  } else {
    EXPECT_EQ(DecodeSettings(encoded.bytes), r);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SettingsTextLengthTest,
    testing::Values(
        LengthCase{"PageOf65535Bytes",
                   [](SettingsRecord& r) { r.PageText[2] = std::u16string(65535, u'a'); },
                   std::nullopt},
        LengthCase{"PageOf65536Bytes",
                   [](SettingsRecord& r) { r.PageText[2] = std::u16string(65536, u'a'); },
                   core::TextTooLong{"PageText", 2, 65536}},
        // The limit is in bytes: 32768 double-byte characters are 65536 bytes.
        LengthCase{"PageOf32768JapaneseCharacters",
                   [](SettingsRecord& r) { r.PageText[19] = std::u16string(32768, u'メ'); },
                   core::TextTooLong{"PageText", 19, 65536}},
        LengthCase{"FontName",
                   [](SettingsRecord& r) { r.TextFontName = std::u16string(70000, u'x'); },
                   core::TextTooLong{"TextFontName", -1, 70000}},
        // The first text that does not fit is the one reported.
        LengthCase{"FirstOfTwo",
                   [](SettingsRecord& r) {
                     r.StyleText[4] = std::u16string(65536, u'x');
                     r.StampText[0] = std::u16string(65537, u'x');
                   },
                   core::TextTooLong{"StyleText", 4, 65536}}),
    [](const testing::TestParamInfo<LengthCase>& info) { return std::string(info.param.name); });

}  // namespace
