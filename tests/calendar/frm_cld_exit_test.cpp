/*
 * Follows the calendar window through the program's end and into the next start. A run opens the
 * calendar, places it, closes the main window with the save answered in advance, and then drops
 * the window and the shared state. What the second start shows can therefore come only from the
 * settings file, which two of the tests also decode and check directly.
 */
#include "calendar/frm_cld_fixture.h"
#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "dialogs/next_answer.h"

namespace {

using Answer = Frm_Del::Answer;

class FrmCldExitTest : public FrmCldTest {
 protected:
  void TearDown() override {
    // An answer preset but never asked for would otherwise wait for the next test.
    NextAnswer<Answer>::Clear();
    FrmCldTest::TearDown();
  }

  // Starts, opens the calendar at (30, 40) pixels, optionally chooses the
  // minimised start, and ends with the save confirmed.
  void RunAndSaveWithCalendarOpen(bool minimisedStart) {
    Frm_Base& w = Start();
    w.show();
    w.MnuTxtCld_Click();
    Frm_Cld* c = Cld(w);
    ASSERT_NE(c, nullptr);
    c->move(30, 40);
    // Chosen while the calendar is open, so the save holds both the open calendar and the
    // minimised start.
    if (minimisedStart) w.MnuStartMI_Click();
    NextAnswer<Answer>::Preset(Answer::Ok);
    w.close();
    ASSERT_TRUE(w.Ending());
    // A close that reaches the calendar while the program ends changes nothing.
    c->close();
    EXPECT_EQ(Mdl1::State().CldShown, 1);
    EXPECT_EQ(Mdl1::State().Settings.CldLeft, 450);
    window_.reset();
    Mdl1::Reset();
  }
};

TEST_F(FrmCldExitTest, ACalendarOpenAtTheSaveOpensAgainInItsPlace) {
  RunAndSaveWithCalendarOpen(false);
  const core::SettingsRecord saved = core::DecodeSettings(ReadFileBytes(SettingsPath()));
  EXPECT_EQ(saved.CldOpen, 1);
  EXPECT_EQ(saved.CldLeft, 450);
  EXPECT_EQ(saved.CldTop, 600);

  Frm_Base& w = Start();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(Mdl1::State().CldShown, 1);
  w.ShowAsStarted();
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->frameGeometry().topLeft(), QPoint(30, 40));
}

TEST_F(FrmCldExitTest, AfterAMinimisedStartItOpensAtTheFirstRestore) {
  RunAndSaveWithCalendarOpen(true);
  Frm_Base& w = Start();
  w.ShowAsStarted();
  ASSERT_TRUE(w.isMinimized());
  EXPECT_EQ(Cld(w), nullptr);
  // The state already counts the calendar as shown, although its window is not made before the
  // restore.
  EXPECT_EQ(Mdl1::State().CldShown, 1);
  w.showNormal();
  Frm_Cld* c = Cld(w);
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isVisible());
  EXPECT_EQ(c->frameGeometry().topLeft(), QPoint(30, 40));
}

TEST_F(FrmCldExitTest, ACalendarClosedBeforeTheSaveStaysClosedAndKeepsItsPlace) {
  {
    Frm_Base& w = Start();
    w.show();
    w.MnuTxtCld_Click();
    Frm_Cld* c = Cld(w);
    ASSERT_NE(c, nullptr);
    c->move(30, 40);
    // Closing records the corner, 30 and 40 pixels at 15 twips each, and the later save keeps it
    // with CldOpen 0.
    c->close();
    NextAnswer<Answer>::Preset(Answer::Ok);
    w.close();
  }
  const core::SettingsRecord saved = core::DecodeSettings(ReadFileBytes(SettingsPath()));
  EXPECT_EQ(saved.CldOpen, 0);
  EXPECT_EQ(saved.CldLeft, 450);
  EXPECT_EQ(saved.CldTop, 600);
  window_.reset();
  Mdl1::Reset();
  Frm_Base& w = Start();
  w.ShowAsStarted();
  EXPECT_EQ(Cld(w), nullptr);
}

}  // namespace
