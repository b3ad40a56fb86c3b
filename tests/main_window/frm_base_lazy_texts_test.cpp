// Styles and stamps left in the settings file's bytes at start: the menus,
// the commands and the exit save see exactly the saved texts, whenever they
// first look.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "confirm/frm_del.h"
#include "core/settings_codec.h"
#include "core/settings_worked_example.h"
#include "dialogs/next_answer.h"
#include "main_window/frm_base_fixture.h"

namespace {

class FrmBaseLazyTextsTest : public FrmBaseTest {
 protected:
  void TearDown() override {
    NextAnswer<Frm_Del::Answer>::Clear();
    FrmBaseTest::TearDown();
  }
  static core::SettingsRecord Record() {
    core::SettingsRecord r = WorkedExampleRecord();
    r.StyleCaption[1] = u"挨拶";
    r.StyleText[1] = u"拝啓\r\n敬具";
    r.StampText[4] = u"済";
    return r;
  }
  QAction* Item(const char* name) const {
    return window_->findChild<QAction*>(QString::fromLatin1(name));
  }
  void ShowAndClose(const char* menu) const {
    auto* m = window_->findChild<QMenu*>(QString::fromLatin1(menu));
    m->popup(QPoint(0, 0));
    m->hide();
  }
};

TEST_F(FrmBaseLazyTextsTest, MenuCaptionsComeWhenTheMenuFirstShows) {
  WriteFileBytes(SettingsPath(), core::EncodeSettings(Record()).bytes);
  Start();
  // Nothing has looked at the texts yet: they are still the file's bytes.
  EXPECT_TRUE(Mdl1::State().KeptTexts[1].has_value());
  EXPECT_TRUE(Item("MnuTxtStyle02")->text().isEmpty());
  EXPECT_TRUE(Item("MnuTxtStamp05")->text().isEmpty());

  ShowAndClose("MnuTxtStyle");
  EXPECT_EQ(Item("MnuTxtStyle02")->text(), QStringLiteral("挨拶"));
  EXPECT_TRUE(Item("MnuTxtStamp05")->text().isEmpty());
  EXPECT_TRUE(Mdl1::State().KeptTexts[20].has_value());  // the stamps wait for their menu

  ShowAndClose("MnuTxtStamp");
  EXPECT_EQ(Item("MnuTxtStamp05")->text(), QStringLiteral("済"));
  EXPECT_EQ(Mdl1::State().Settings.StampText[4], u"済");
}

TEST_F(FrmBaseLazyTextsTest, CommandsUseTheSavedTextsBeforeAnyMenuShows) {
  WriteFileBytes(SettingsPath(), core::EncodeSettings(Record()).bytes);
  Frm_Base& w = Start();
  Item("MnuTxtStyle02")->trigger();
  Item("MnuTxtStamp05")->trigger();
  EXPECT_EQ(w.Txt(0)->FileText(), QStringLiteral("拝啓\r\n敬具済メモ\r\nabc"));
  EXPECT_EQ(Item("MnuTxtStamp05")->text(), QStringLiteral("済"));
}

TEST_F(FrmBaseLazyTextsTest, TextsNeverUsedAreSavedAsTheDecodedRecordWouldBe) {
  // The style text holds a bad byte and a lone line feed; the caption is
  // canonical.
  core::SettingsRecord r = Record();
  r.StyleText[1] = u"@";
  std::string file = core::EncodeSettings(r).bytes;
  const std::string bad = "a\nb\x83\x20";
  const std::string marker("\x01\x00@", 3);
  ASSERT_EQ(file.find(marker), file.rfind(marker));
  file.replace(file.find(marker), marker.size(),
               std::string{static_cast<char>(bad.size()), '\0'} + bad);
  const std::string today = core::EncodeSettings(core::DecodeSettings(file)).bytes;
  ASSERT_NE(today, file);

  for (const bool menusShown : {false, true}) {
    WriteFileBytes(SettingsPath(), file);
    Mdl1::Reset();
    Frm_Base& w = Start();
    if (menusShown) {
      ShowAndClose("MnuTxtStyle");
      ShowAndClose("MnuTxtStamp");
    }
    NextAnswer<Frm_Del::Answer>::Preset(Frm_Del::Answer::Ok);
    w.close();
    ASSERT_TRUE(w.Ending());
    // After the window's place and the screen (nine numbers), which the exit
    // records afresh.
    EXPECT_EQ(ReadFileBytes(SettingsPath()).substr(36), today.substr(36))
        << (menusShown ? "shown" : "never shown");
  }
}

}  // namespace
