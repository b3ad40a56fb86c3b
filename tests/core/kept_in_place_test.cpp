// Pages, styles and stamps kept as parts of the one buffer the settings file
// was read into: each part must read its own bytes for as long as anyone
// holds it, whatever becomes of the reader, the other parts and the file,
// and the file written back must be the one the decoded record gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/settings_codec.h"
#include "core/settings_file.h"
#include "core/settings_worked_example.h"
#include "platform/cp932.h"
#include "support/temp_dir.h"

namespace {

using core::EncodeSettings;
using core::KeptBytes;
using core::KeptPageBreaks;
using core::PageBytes;
using core::SettingsRecord;
using core::TextBytes;

// The worked example with every page, style and stamp holding a text of its
// own; `tag` tells two such records apart at every byte that differs.
SettingsRecord Filled(char16_t tag) {
  SettingsRecord r = WorkedExampleRecord();
  int n = 0;
  core::ForEachText(r, [&](std::u16string& t) {
    if (n++ == 0) return;  // the font name stays
    t = u"項目" + std::u16string(1, tag) + std::u16string(static_cast<std::size_t>(n), u'x') +
        u"\r\n";
  });
  return r;
}

class KeptInPlaceTest : public testing::Test {
 protected:
  // Writes `record` as the settings file and reads it back as start-up does.
  SettingsRecord Load(const SettingsRecord& record, PageBytes& pages, TextBytes& texts) {
    WriteFileBytes(path_, EncodeSettings(record).bytes);
    return core::LoadSettings(path_, &pages, nullptr, &texts);
  }

  TempDir dir_;
  const std::string path_ = dir_.file(core::kSettingsFileName);
};

TEST_F(KeptInPlaceTest, KeptTextsAreThePartsOfTheFileTheyWereReadFrom) {
  PageBytes pages;
  TextBytes texts;
  const SettingsRecord record = Filled(u'A');
  Load(record, pages, texts);
  // In file order, each text two bytes (its count) after the one before:
  // all of them stand in one buffer that holds the file as it was read.
  std::vector<const KeptBytes*> slots;
  for (std::size_t i = 1; i < pages.size(); ++i) slots.push_back(&pages[i]);
  for (const KeptBytes& text : texts) slots.push_back(&text);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    ASSERT_TRUE(slots[i]->has_value()) << i;
    if (i == 0) continue;
    EXPECT_EQ((*slots[i])->data(), (*slots[i - 1])->data() + (*slots[i - 1])->size() + 2) << i;
  }
  EXPECT_EQ(*pages[19], platform::EncodeCp932(record.PageText[19]));
  EXPECT_EQ(*texts[23], platform::EncodeCp932(record.StampText[7]));
}

TEST_F(KeptInPlaceTest, APartOutlivesTheReaderTheOtherPartsAndTheFile) {
  const SettingsRecord first = Filled(u'A');
  KeptBytes page8;
  KeptBytes stamp8;
  {
    PageBytes pages;
    TextBytes texts;
    Load(first, pages, texts);
    // What the recovery record's writer does: it takes copies, and the
    // window's own slots are emptied as pages and texts are used.
    page8 = pages[7];
    stamp8 = texts[23];
  }
  // A second file of the same size read in its place, into memory that a
  // buffer freed too soon would have handed over.
  PageBytes pages;
  TextBytes texts;
  const SettingsRecord second = Filled(u'B');
  Load(second, pages, texts);
  ASSERT_EQ(*pages[7], platform::EncodeCp932(second.PageText[7]));
  EXPECT_EQ(*page8, platform::EncodeCp932(first.PageText[7]));
  EXPECT_EQ(*stamp8, platform::EncodeCp932(first.StampText[7]));
}

TEST_F(KeptInPlaceTest, APageReplacedWhileTheOthersStillStandInTheBuffer) {
  PageBytes pages;
  TextBytes texts;
  SettingsRecord record = Filled(u'A');
  SettingsRecord lazy = Load(record, pages, texts);
  core::KeptChecks checks;
  while (checks.CheckNext(pages, texts)) {
  }
  // Page 5 gets bytes of its own of the same length, with a lone line feed
  // where the bytes it replaces had CR LF: an answer worked out for those
  // must not be taken for these. Page 10 is opened and typed into.
  std::string replaced = std::string(*pages[4]);
  ASSERT_EQ(replaced.substr(replaced.size() - 2), "\r\n");
  replaced.replace(replaced.size() - 2, 2, "y\n");
  pages[4] = replaced;
  pages[9].reset();
  lazy.PageText[9] = u"typed";
  record.PageText[4] = platform::DecodeCp932(replaced);
  record.PageText[9] = u"typed";

  for (KeptPageBreaks breaks : {KeptPageBreaks::AsRead, KeptPageBreaks::AsTyped}) {
    SettingsRecord expected = record;
    if (breaks == KeptPageBreaks::AsTyped)
      expected.PageText[4].replace(expected.PageText[4].size() - 1, 1, u"\r\n");
    EXPECT_EQ(EncodeSettings(lazy, &pages, &texts, breaks, &checks).bytes,
              EncodeSettings(expected).bytes);
  }
  EXPECT_EQ(*pages[5], platform::EncodeCp932(record.PageText[5]));
}

}  // namespace
