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

// tests/data/every_field.sav, written by hand: every field holds a value of
// its own, none of them 0, so that two fields exchanged in the encoder and the
// decoder alike cannot go unseen.
//   0  b1 04 00 00, 86 03 00 00, 23 1c 00 00, c4 12 00 00   1201, 902, 7203, 4804
//  16  e5 2e 00 00, 2e 23 00 00                            screen 12005 x 9006
//  24  50 fb ff ff, 98 01 00 00, 03 00 00 00                calendar -1200, 408, format 3
//  36  04 00 "Font"                                         font name
//  42  0e 00, ff ff, 01 00, 0b 00                           size 14, bold -1, italic 1, label 11
//  50  02, 01                                               start mode 2, calendar open 1
//  52  01 00 "1" ... 01 00 "9", 02 00 "10" ... 02 00 "20"   pages 1 to 20
// 135  02 00 "c1" ... "c8", "t1" ... "t8", "s1" ... "s8"     captions, style texts, stamps
core::SettingsRecord EveryFieldRecord() {
  SettingsRecord r;
  r.BaseLeft = 1201;
  r.BaseTop = 902;
  r.BaseWidth = 7203;
  r.BaseHeight = 4804;
  r.ScreenWidth = 12005;
  r.ScreenHeight = 9006;
  r.CldLeft = -1200;
  r.CldTop = 408;
  r.CldFormat = 3;
  r.TextFontName = u"Font";
  r.TextFontSize = 14;
  r.TextFontBold = core::kTrue;
  r.TextFontItalic = 1;
  r.LabelFontSize = 11;
  r.StartMode = 2;
  r.CldOpen = 1;
  const auto numbered = [](const char* prefix, std::size_t n) {
    const std::string text = prefix + std::to_string(n);
    return std::u16string(text.begin(), text.end());
  };
  for (std::size_t i = 0; i < r.PageText.size(); ++i) r.PageText[i] = numbered("", i + 1);
  for (std::size_t i = 0; i < 8; ++i) {
    r.StyleCaption[i] = numbered("c", i + 1);
    r.StyleText[i] = numbered("t", i + 1);
    r.StampText[i] = numbered("s", i + 1);
  }
  return r;
}

TEST(SettingsCodecTest, EveryFieldInItsPlaceBothWays) {
  const std::string file = ReadFileBytes(std::string(PN_TEST_DATA_DIR) + "/every_field.sav");
  ASSERT_EQ(file.size(), 219u);
  EXPECT_EQ(EncodeSettings(EveryFieldRecord()).bytes, file);
  EXPECT_EQ(DecodeSettings(file), EveryFieldRecord());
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
