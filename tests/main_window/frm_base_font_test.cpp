/*
 * Checks that a font picked in the dialog reaches the settings record and every page box, that
 * cancelling changes neither, and that the choice survives a restart. The dialog and the exit
 * question are answered ahead of time through NextAnswer, so a preset has to come before the call
 * that asks. ExpectFont then compares the shared record with all the boxes.
 */
#include <gtest/gtest.h>

#include "confirm/frm_del.h"
#include "core/settings_codec.h"
#include "dialogs/next_answer.h"
#include "main_window/common_dialog_font.h"
#include "main_window/frm_base_fixture.h"
#include "platform/fonts.h"

namespace {

using CommonDialog::FontAnswer;

class FrmBaseFontTest : public FrmBaseTest {
 protected:
  void TearDown() override {
    // Presets are static, not part of the window, so one left unused would answer a dialog in a
    // later test.
    NextAnswer<FontAnswer>::Clear();
    NextAnswer<Frm_Del::Answer>::Clear();
    FrmBaseTest::TearDown();
  }

  // Pages 2..20 hold text, so they are filled only when first used.
  void WritePages() {
    core::SettingsRecord r;
    // Index i gets the letter 'A' + i, so index 19 holds "page T".
    for (std::size_t i = 0; i < r.PageText.size(); ++i)
      r.PageText[i] = u"page " + std::u16string(1, static_cast<char16_t>(u'A' + i));
    WriteFileBytes(SettingsPath(), core::EncodeSettings(r).bytes);
  }

  static QFont Chosen() {
    QFont f(QStringLiteral("IPAPGothic"));
    f.setPointSize(11);
    f.setBold(true);
    f.setItalic(true);
    return f;
  }

  // The four fields of the record, and the font of every page.
  static void ExpectFont(Frm_Base& w, const QString& family, int points, bool bold, bool italic) {
    const core::SettingsRecord& r = Mdl1::State().Settings;
    EXPECT_EQ(QString::fromStdU16String(r.TextFontName), family);
    EXPECT_EQ(r.TextFontSize, points);
    EXPECT_EQ(r.TextFontBold, bold ? core::kTrue : core::kFalse);
    EXPECT_EQ(r.TextFontItalic, italic ? core::kTrue : core::kFalse);
    for (int i = 0; i < core::kPageCount; ++i) {
      SCOPED_TRACE(i + 1);
      const QFont f = w.Txt(i)->font();
      // The record keeps the chosen name, but the box carries the family DrawnFamily gives for it.
      EXPECT_EQ(f.family(), platform::DrawnFamily(family));
      EXPECT_EQ(f.pointSize(), points);
      EXPECT_EQ(f.bold(), bold);
      EXPECT_EQ(f.italic(), italic);
    }
  }
};

TEST_F(FrmBaseFontTest, CancelKeepsTheFieldsAndThePages) {
  Frm_Base& w = Start();
  NextAnswer<FontAnswer>::Preset(FontAnswer::Cancel());
  w.MnuFontCus_Click();
  ExpectFont(w, QStringLiteral("Terminal"), 13, false, false);
}

TEST_F(FrmBaseFontTest, AFontChosenOnPage7ShowsOnEveryPage) {
  WritePages();
  Frm_Base& w = Start();
  w.ShowPage(6);
  NextAnswer<FontAnswer>::Preset(FontAnswer::Choose(Chosen()));
  w.MnuFontCus_Click();
  // From index 6, five back gives 1 and one back gives 0.
  w.PageBackFive();
  w.PageBackOne();
  EXPECT_EQ(Mdl1::State().CurrentPage, 0);
  // Pages never opened get their text and keep the font when first used.
  ExpectFont(w, QStringLiteral("IPAPGothic"), 11, true, true);
  EXPECT_EQ(w.Txt(19)->FileText(), QStringLiteral("page T"));
}

TEST_F(FrmBaseFontTest, ABoldItalicChoiceIsSavedAndShownOnEveryPageAtTheNextStart) {
  WritePages();
  {
    Frm_Base& w = Start();
    NextAnswer<FontAnswer>::Preset(FontAnswer::Choose(Chosen()));
    w.MnuFontCus_Click();
    NextAnswer<Frm_Del::Answer>::Preset(Frm_Del::Answer::Ok);
    w.close();
    ASSERT_TRUE(w.Ending());
  }
  // Dropping the state in memory means the second start can get the font only from the saved file.
  Mdl1::Reset();
  Frm_Base& next = Start();
  ExpectFont(next, QStringLiteral("IPAPGothic"), 11, true, true);
}

}  // namespace
