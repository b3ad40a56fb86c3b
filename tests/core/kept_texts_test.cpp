// Style captions, style texts and stamps kept as the settings file's bytes
// until they are used: what is written back (the settings file, the recovery
// record) must be exactly what the fully decoded record gives.
#include <gtest/gtest.h>

#include <string>

#include "core/recovery_file.h"
#include "core/settings_codec.h"
#include "core/settings_worked_example.h"

namespace {

using core::DecodeSettings;
using core::EncodeSettings;
using core::KeptGroup;
using core::PageBytes;
using core::SettingsRecord;
using core::TextBytes;

// The worked example with every style and stamp filled, and the text at
// slot `slot` of the kept texts (captions, style texts, stamps) replaced by
// `bytes` as they stand.
std::string FileWithText(std::size_t slot, const std::string& bytes) {
  SettingsRecord r = WorkedExampleRecord();
  for (std::size_t i = 0; i < 8; ++i) {
    const std::u16string n(1, static_cast<char16_t>(u'1' + i));
    r.StyleCaption[i] = u"見出し" + n;
    r.StyleText[i] = u"一行目\r\n" + n;
    r.StampText[i] = u"済" + n;
  }
  std::u16string& placeholder = slot < 8    ? r.StyleCaption[slot]
                                : slot < 16 ? r.StyleText[slot - 8]
                                            : r.StampText[slot - 16];
  placeholder = u"@";
  std::string file = EncodeSettings(r).bytes;
  const std::string marker("\x01\x00@", 3);
  EXPECT_EQ(file.find(marker), file.rfind(marker));
  file.replace(
      file.find(marker), marker.size(),
      std::string{static_cast<char>(bytes.size() & 0xFF), static_cast<char>(bytes.size() >> 8)} +
          bytes);
  return file;
}

TEST(KeptTextsTest, DecodingKeepsStylesAndStampsAsTheirBytes) {
  SettingsRecord r = WorkedExampleRecord();
  r.StyleCaption[0] = u"挨拶";
  r.StyleText[7] = u"最後\r\n";
  r.StampText[3] = u"R&D";
  const std::string file = EncodeSettings(r).bytes;
  TextBytes kept;
  kept[5] = "left over from an earlier read";
  PageBytes pages;
  const SettingsRecord lazy = DecodeSettings(file, &pages, &kept);
  EXPECT_EQ(kept[0], std::string("\x88\xa5\x8e\x41"));
  EXPECT_EQ(kept[15], std::string("\x8d\xc5\x8c\xe3\r\n"));
  EXPECT_EQ(kept[19], std::string("R&D"));
  for (std::size_t i : {1, 5, 8, 14, 16, 23}) EXPECT_EQ(kept[i], std::nullopt) << i;  // empty texts
  EXPECT_TRUE(lazy.StyleCaption[0].empty());
  EXPECT_TRUE(lazy.StyleText[7].empty());
  EXPECT_TRUE(lazy.StampText[3].empty());
  // Everything else is as the full decoding gives it.
  SettingsRecord full = DecodeSettings(file);
  EXPECT_EQ(full.StyleCaption[0], u"挨拶");
  full.StyleCaption[0].clear();
  full.StyleText[7].clear();
  full.StampText[3].clear();
  EXPECT_EQ(lazy, full);
}

TEST(KeptTextsTest, EachGroupIsDecodedOnItsOwn) {
  SettingsRecord r;
  r.StyleCaption[2] = u"見出し";
  r.StyleText[2] = u"本文\r\n";
  r.StampText[2] = u"済";
  const std::string file = EncodeSettings(r).bytes;
  TextBytes kept;
  SettingsRecord lazy = DecodeSettings(file, nullptr, &kept);

  core::DecodeKeptTexts(lazy, kept, KeptGroup::StyleTexts);
  EXPECT_EQ(lazy.StyleText[2], u"本文\r\n");
  EXPECT_EQ(kept[10], std::nullopt);
  EXPECT_TRUE(lazy.StyleCaption[2].empty());
  EXPECT_TRUE(kept[2].has_value());
  EXPECT_TRUE(lazy.StampText[2].empty());
  EXPECT_TRUE(kept[18].has_value());

  // Decoding again changes nothing; a text changed since stays as it is.
  lazy.StyleText[2] = u"changed";
  core::DecodeKeptTexts(lazy, kept, KeptGroup::StyleTexts);
  EXPECT_EQ(lazy.StyleText[2], u"changed");

  core::DecodeKeptTexts(lazy, kept);
  r.StyleText[2] = u"changed";
  EXPECT_EQ(lazy, r);
  for (const auto& slot : kept) EXPECT_EQ(slot, std::nullopt);
}

struct TextBytesCase {
  const char* name;
  std::size_t slot;
  std::string bytes;
  bool sameFile;  // whether the file comes back byte for byte
};

class KeptTextWriteTest : public testing::TestWithParam<TextBytesCase> {};

TEST_P(KeptTextWriteTest, UnusedTextsWriteTheSameFileAsTheDecodedRecord) {
  const TextBytesCase& c = GetParam();
  const std::string file = FileWithText(c.slot, c.bytes);
  PageBytes pages;
  TextBytes kept;
  const SettingsRecord lazy = DecodeSettings(file, &pages, &kept);
  ASSERT_TRUE(kept[c.slot].has_value());
  const std::string today = EncodeSettings(DecodeSettings(file)).bytes;
  for (const core::KeptPageBreaks breaks :
       {core::KeptPageBreaks::AsRead, core::KeptPageBreaks::AsTyped}) {
    const core::EncodedSettings written = EncodeSettings(lazy, &pages, &kept, breaks);
    ASSERT_FALSE(written.tooLong);
    EXPECT_EQ(written.bytes, today);
  }
  EXPECT_EQ(today == file, c.sameFile);

  // The recovery record is written the same way, from a start with the text
  // kept and from one with it decoded.
  core::RecoveryEncoder lazyEncoder(lazy, &kept);
  EXPECT_EQ(lazyEncoder.Encode(lazy, {}, &kept).bytes, today);
  core::RecoveryEncoder fullEncoder(DecodeSettings(file));
  EXPECT_EQ(fullEncoder.Encode(DecodeSettings(file)).bytes, today);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptTextWriteTest,
    testing::Values(TextBytesCase{"CanonicalCaption", 0, "\x88\xa5\x8e\x41", true},
                    TextBytesCase{"CanonicalStyleText", 12, "\x83\x81\x83\x82\r\nabc", true},
                    TextBytesCase{"CanonicalStamp", 23, "\xCA\xDF\xB0", true},
                    // A style text's line breaks are kept as they are read: only a page
                    // opened in a box writes them CR LF.
                    TextBytesCase{"LoneLineFeedInAStyleText", 9, "one\ntwo\rthree", true},
                    TextBytesCase{"BadBytesInACaption", 3, "ab\x83\x20\xFF", false},
                    TextBytesCase{"SecondCodeOfADuplicateInAStamp", 17, "\x87\x90\xED\x40", false},
                    TextBytesCase{"LeadByteAtTheEndOfAStyleText", 15, "ab\x83", false}),
    [](const testing::TestParamInfo<TextBytesCase>& info) { return std::string(info.param.name); });

struct BreaksCase {
  const char* name;
  std::string page;
  std::u16string saved;
};

class KeptPageBreaksTest : public testing::TestWithParam<BreaksCase> {};

// A kept page written with its line breaks as typed is the text an opened
// page's box gives back: every CR LF, lone CR and lone LF becomes CR LF.
TEST_P(KeptPageBreaksTest, LineBreaksAsAnOpenedPageWritesThem) {
  PageBytes pages;
  pages[4] = GetParam().page;
  const core::EncodedSettings written =
      EncodeSettings(SettingsRecord{}, &pages, nullptr, core::KeptPageBreaks::AsTyped);
  ASSERT_FALSE(written.tooLong);
  EXPECT_EQ(DecodeSettings(written.bytes).PageText[4], GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeptPageBreaksTest,
    testing::Values(BreaksCase{"Canonical", "a\r\nb\r\n", u"a\r\nb\r\n"},
                    BreaksCase{"LoneLineFeed", "a\nb", u"a\r\nb"},
                    BreaksCase{"LoneCarriageReturn", "a\rb", u"a\r\nb"},
                    BreaksCase{"CarriageReturnBeforeCrLf", "a\r\r\nb", u"a\r\n\r\nb"},
                    BreaksCase{"LineFeedBeforeCarriageReturn", "\n\r", u"\r\n\r\n"},
                    BreaksCase{"CarriageReturnAtTheEnd", "ab\r", u"ab\r\n"},
                    BreaksCase{"BadByteAndLoneLineFeed", "\xFF\n", u"?\r\n"},
                    // Breaks that would pass the limit as CR LF stay as read:
                    // a page the file could hold always saves.
                    BreaksCase{"LoneCarriageReturnsToTheLimit", std::string(65535, '\r'),
                               std::u16string(65535, u'\r')},
                    BreaksCase{"CrLfFormOneByteTooLong", "aa" + std::string(32767, '\n'),
                               u"aa" + std::u16string(32767, u'\n')},
                    BreaksCase{"CrLfFormJustFits", std::string(32767, '\r') + "a",
                               [] {
                                 std::u16string t;
                                 for (int i = 0; i < 32767; ++i) t += u"\r\n";
                                 return t + u"a";
                               }()}),
    [](const testing::TestParamInfo<BreaksCase>& info) { return std::string(info.param.name); });

TEST(KeptTextsRecoveryTest, ATextTooLongFallsBackToTheStartsKeptContent) {
  SettingsRecord file;
  file.StyleText[2] = u"at the start";
  TextBytes kept;
  const SettingsRecord start = DecodeSettings(EncodeSettings(file).bytes, nullptr, &kept);
  core::RecoveryEncoder encoder(start, &kept);

  // Decoded later and then too long: the record keeps the start's content.
  SettingsRecord r = start;
  TextBytes now = kept;
  core::DecodeKeptTexts(r, now);
  r.StyleText[2] = std::u16string(core::kMaxTextBytes + 1, u'x');
  const core::RecoveryEncoder::Result first = encoder.Encode(r, {}, &now);
  ASSERT_EQ(first.newlyTooLong.size(), 1u);
  EXPECT_EQ(first.newlyTooLong[0].field, "StyleText");
  EXPECT_EQ(DecodeSettings(first.bytes).StyleText[2], u"at the start");

  // Once a content fits, that is the one kept.
  r.StyleText[2] = u"fits";
  EXPECT_EQ(DecodeSettings(encoder.Encode(r, {}, &now).bytes).StyleText[2], u"fits");
  r.StyleText[2] = std::u16string(core::kMaxTextBytes + 1, u'x');
  EXPECT_EQ(DecodeSettings(encoder.Encode(r, {}, &now).bytes).StyleText[2], u"fits");
}

}  // namespace
