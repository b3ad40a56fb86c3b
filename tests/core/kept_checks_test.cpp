// Answers worked out ahead of the save for kept bytes: the file written with
// them must be the file written without them, whatever the bytes are.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/settings_codec.h"
#include "core/settings_worked_example.h"

namespace {

using core::EncodeSettings;
using core::KeptChecks;
using core::KeptPageBreaks;
using core::PageBytes;
using core::TextBytes;

struct KeptCase {
  const char* name;
  std::string bytes;
};

// Bytes that write back as they are, and bytes that do not for a page, a
// text or both.
const KeptCase kCases[] = {
    {"SavedForm", "\x88\xea\x8d\x73\x96\xda\r\nline two"},
    {"LoneLineFeed", "one\ntwo"},
    {"LoneCarriageReturn", "one\rtwo"},
    {"LeadByteCutOff", "abc\x88"},
    {"UnmappedPair", "\x85\x40 x"},
    {"Empty", ""},
};

class KeptChecksTest : public testing::TestWithParam<KeptCase> {};

void CheckAll(KeptChecks& checks, const PageBytes& pages, const TextBytes& texts) {
  while (checks.CheckNext(pages, texts)) {
  }
}

TEST_P(KeptChecksTest, FileIsTheSameWithAndWithoutAnswers) {
  const std::string& bytes = GetParam().bytes;
  PageBytes pages;
  TextBytes texts;
  pages[3] = bytes;
  pages[19] = "plain";
  texts[0] = bytes;   // a style caption
  texts[12] = bytes;  // a style text
  texts[23] = bytes;  // the last stamp
  KeptChecks checks;
  CheckAll(checks, pages, texts);
  const core::SettingsRecord r = WorkedExampleRecord();
  for (KeptPageBreaks breaks : {KeptPageBreaks::AsRead, KeptPageBreaks::AsTyped}) {
    const auto without = EncodeSettings(r, &pages, &texts, breaks);
    const auto with = EncodeSettings(r, &pages, &texts, breaks, &checks);
    EXPECT_EQ(with.bytes, without.bytes);
    EXPECT_EQ(with.tooLong, without.tooLong);
  }
  EXPECT_EQ(checks.PageAnswer(3, *pages[3]), core::WritesBackUnchanged(bytes));
}

TEST_P(KeptChecksTest, AnswersForOtherBytesAreNotUsed) {
  // Answers worked out for one set of slots, then the save of another whose
  // slots hold other bytes (of the same length where that can be).
  PageBytes checkedPages;
  TextBytes checkedTexts;
  checkedPages[1] = std::string(GetParam().bytes.size(), 'a');
  checkedTexts[4] = std::string(*checkedPages[1]);
  KeptChecks checks;
  CheckAll(checks, checkedPages, checkedTexts);
  PageBytes pages;
  TextBytes texts;
  pages[1] = GetParam().bytes;
  texts[4] = GetParam().bytes;
  const core::SettingsRecord r = WorkedExampleRecord();
  EXPECT_EQ(EncodeSettings(r, &pages, &texts, KeptPageBreaks::AsTyped, &checks).bytes,
            EncodeSettings(r, &pages, &texts, KeptPageBreaks::AsTyped).bytes);
  EXPECT_EQ(checks.PageAnswer(1, *pages[1]), std::nullopt);
  EXPECT_EQ(checks.TextAnswer(4, *texts[4]), std::nullopt);
}

// Bytes cut short where they stand (the same address, fewer of them) are
// other bytes: the answer for the longer ones is not theirs.
TEST(KeptChecksTest, AnswerIsNotUsedForFewerBytesAtTheSameAddress) {
  PageBytes pages;
  TextBytes texts;
  pages[2] = "plain\ntail";
  texts[6] = "plain\x85\x40";
  KeptChecks checks;
  CheckAll(checks, pages, texts);
  ASSERT_EQ(checks.PageAnswer(2, *pages[2]), false);
  ASSERT_EQ(checks.TextAnswer(6, *texts[6]), false);
  const char* const pageAt = pages[2]->data();
  pages[2] = pages[2].Part(0, 5);
  ASSERT_EQ(pages[2]->data(), pageAt);
  EXPECT_EQ(checks.PageAnswer(2, *pages[2]), std::nullopt);
  EXPECT_EQ(checks.TextAnswer(6, std::string_view(texts[6]->data(), 5)), std::nullopt);
  const core::SettingsRecord r = WorkedExampleRecord();
  EXPECT_EQ(EncodeSettings(r, &pages, &texts, KeptPageBreaks::AsRead, &checks).bytes,
            EncodeSettings(r, &pages, &texts, KeptPageBreaks::AsRead).bytes);
}

INSTANTIATE_TEST_SUITE_P(Bytes, KeptChecksTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeptChecksTest, ChecksEachKeptTextOnceAndPassesOverEmptySlots) {
  PageBytes pages;
  TextBytes texts;
  pages[0] = "first";
  pages[19] = "one\ntwo";
  texts[7] = "caption";
  texts[23] = "stamp";
  KeptChecks checks;
  int checked = 0;
  while (checks.CheckNext(pages, texts)) ++checked;
  EXPECT_EQ(checked, 4);
  EXPECT_FALSE(checks.CheckNext(pages, texts));
  EXPECT_EQ(checks.PageAnswer(0, *pages[0]), true);
  EXPECT_EQ(checks.PageAnswer(19, *pages[19]), false);
  EXPECT_EQ(checks.PageAnswer(5, "first"), std::nullopt);
  EXPECT_EQ(checks.TextAnswer(7, *texts[7]), true);
  EXPECT_EQ(checks.TextAnswer(23, *texts[23]), true);
  EXPECT_EQ(checks.TextAnswer(0, *texts[7]), std::nullopt);
}

TEST(KeptChecksTest, SlotEmptiedBeforeItsTurnIsPassedOver) {
  // A page opened (its slot emptied) while the checks are under way.
  PageBytes pages;
  TextBytes texts;
  pages[2] = "two";
  pages[9] = "nine";
  KeptChecks checks;
  ASSERT_TRUE(checks.CheckNext(pages, texts));
  pages[9].reset();
  EXPECT_FALSE(checks.CheckNext(pages, texts));
  EXPECT_EQ(checks.PageAnswer(2, *pages[2]), true);
}

}  // namespace
