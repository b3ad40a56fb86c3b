#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "dialogs/line_element.h"
#include "main_window/frm_base_fixture.h"
#include "main_window/picture_button/picture_button.h"

namespace {

TEST_F(FrmBaseTest, WindowAppliesTheLayoutOnResize) {
  Frm_Base& w = Start();
  w.show();
  w.resize(500, 400);
  // At 15 twips per pixel the faces' left edges are 24, 174, ... twips.
  const int lefts[9] = {24, 174, 699, 1224, 1458, 1983, 2508, 3033, 3642};
  for (int i = 0; i < 9; ++i)
    EXPECT_EQ(w.Com(i + 1)->x(), platform::TwipsToPixelsX(lefts[i])) << "Com0" << i + 1;
  // 348 twips are 23.2 pixels, so the page starts at pixel 23 and takes the other 377 of the 400.
  EXPECT_EQ(w.Txt(0)->geometry(), QRect(0, platform::TwipsToPixelsY(348), 500, 400 - 23));
  auto* lin4 = w.findChild<LineElement*>(QStringLiteral("Lin4"));
  ASSERT_NE(lin4, nullptr);
  // The extra parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(lin4->Line(), (core::TwipLine{12, 324, 4179, 324}));

  // Too low for the row and a page: everything stays where it was.
  const QRect before = w.Txt(0)->geometry();
  w.resize(500, 24);
  EXPECT_EQ(w.Txt(0)->geometry(), before);
}

// The handler is a member function pointer, so one test body serves all the corner commands; the
// expected top-left is in twips.
struct CornerCase {
  void (Frm_Base::*handler)();
  core::TwipPoint expected;
};

class FrmBaseCornerTest : public FrmBaseTest, public testing::WithParamInterface<CornerCase> {};

TEST_P(FrmBaseCornerTest, MovesKeepTheSize) {
  Frm_Base& w = Start();
  w.SetOuterTwips({3000, 3000, 7200, 4800});
  w.show();
  (w.*GetParam().handler)();
  // The window system places whole pixels: 15 twips each here.
  const core::TwipPoint& e = GetParam().expected;
  EXPECT_EQ(w.frameGeometry().topLeft(),
            QPoint(platform::TwipsToPixelsX(e.x), platform::TwipsToPixelsY(e.y)));
  EXPECT_EQ(w.OuterTwips().width, 7200);
  EXPECT_EQ(w.OuterTwips().height, 4800);
}

// Each move leaves a 12 twip margin on the 12000 x 9000 screen: the right-hand x is 12000 - 7200 -
// 12 = 4788, and the lower y is 9000 - 4800 - 12 = 4188.
INSTANTIATE_TEST_SUITE_P(Corners, FrmBaseCornerTest,
                         testing::Values(CornerCase{&Frm_Base::MnuMoveUL_Click, {12, 12}},
                                         CornerCase{&Frm_Base::MnuMoveLL_Click, {12, 4188}},
                                         CornerCase{&Frm_Base::MnuMoveUR_Click, {4788, 12}},
                                         CornerCase{&Frm_Base::MnuMoveLR_Click, {4788, 4188}}));

// A 1280 x 1024 pixel monitor right of the 1920 x 1080 primary one: a window
// on it goes to its corners, not to the primary's.
TEST_F(FrmBaseTest, CornerMovesUseTheWindowsOwnMonitor) {
  const core::TwipRect left{0, 0, 28800, 16200};
  const core::TwipRect right{28800, 0, 19200, 15360};
  platform::SetMonitorsForTest(core::Monitors{{left, left, true, 1.0}, {right, right, false, 1.0}});
  Frm_Base& w = Start();
  w.SetOuterTwips({36000, 4500, 7200, 4800});
  w.show();
  w.MnuMoveLR_Click();
  EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(2719, 703));  // 40788, 10548 twips
  w.MnuMoveUL_Click();
  EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(1921, 1));  // 28812, 12 twips
}

TEST_F(FrmBaseTest, CornerMoveOfAMaximisedWindowRestoresItFirst) {
  Frm_Base& w = Start();
  w.SetOuterTwips({3000, 3000, 7200, 4800});
  w.showMaximized();
  ASSERT_TRUE(w.isMaximized());
  w.MnuMoveUL_Click();
  EXPECT_FALSE(w.isMaximized());
  EXPECT_EQ(w.frameGeometry().topLeft(), QPoint(1, 1));  // 12 twips, in whole pixels
}

TEST_F(FrmBaseTest, StartModeItemsOnlyRecordTheChoice) {
  Frm_Base& w = Start();
  w.show();
  const MainMenus& m = w.Menus();
  m.MnuStartMI->trigger();
  EXPECT_EQ(Mdl1::State().Settings.StartMode, 1);
  EXPECT_TRUE(m.MnuStartMI->isChecked());
  EXPECT_FALSE(m.MnuStartST->isChecked());
  EXPECT_FALSE(m.MnuStartMA->isChecked());
  // The window is showing, so choosing the minimised start must not minimise it now.
  EXPECT_FALSE(w.isMinimized());
  m.MnuStartST->trigger();
  m.MnuStartST->trigger();  // choosing the checked item again keeps it checked
  EXPECT_EQ(Mdl1::State().Settings.StartMode, 0);
  EXPECT_TRUE(m.MnuStartST->isChecked());
  EXPECT_FALSE(m.MnuStartMI->isChecked());
  // The file does not change.
  EXPECT_EQ(std::filesystem::file_size(SettingsPath()), 0u);
}

}  // namespace
