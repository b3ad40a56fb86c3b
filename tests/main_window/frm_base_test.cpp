/*
 * Checks the window's state after starting with no settings file and with the worked example, then
 * checks paging. The paging tests call the step methods directly and compare the shared
 * CurrentPage, the title and the boxes, which must agree after each step. Indexes run from 0 to
 * 19, while the title counts from 1 to 20.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <random>

#include "core/settings_worked_example.h"
#include "main_window/frm_base_fixture.h"
#include "platform/fonts.h"

namespace {

TEST_F(FrmBaseTest, FirstStartWithoutFileUsesTheDefaults) {
  Frm_Base& w = Start();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Pollen-Note (Page.1/20)"));
  EXPECT_EQ(w.size(), QSize(480, 320));
  EXPECT_EQ(Mdl1::State().Settings.TextFontName, u"Terminal");
  EXPECT_EQ(w.Txt(0)->font().family(), platform::DrawnFamily(QStringLiteral("Terminal")));
  EXPECT_EQ(w.Txt(19)->font().pointSize(), 13);
  EXPECT_TRUE(w.Txt(0)->toPlainText().isEmpty());
  EXPECT_TRUE(w.Menus().MnuStartST->isChecked());
  EXPECT_FALSE(w.Menus().MnuStartMI->isChecked());
  EXPECT_EQ(Mdl1::State().CldShown, 0);
  // The absent file is left behind empty.
  EXPECT_TRUE(std::filesystem::exists(SettingsPath()));
  EXPECT_EQ(std::filesystem::file_size(SettingsPath()), 0u);
}

TEST_F(FrmBaseTest, StartsFromTheWorkedExampleFile) {
  WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  Frm_Base& w = Start();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Pollen-Note (Page.1/20)"));
  EXPECT_EQ(w.OuterTwips(), (core::TwipRect{1200, 900, 7200, 4800}));
  EXPECT_EQ(w.Txt(0)->FileText(), QStringLiteral("メモ\r\nabc"));
  // The CR LF in the saved text is one line break, so the document has two blocks.
  EXPECT_EQ(w.Txt(0)->document()->blockCount(), 2);
  EXPECT_EQ(Mdl1::State().Settings.TextFontName, u"Terminal");
  EXPECT_EQ(w.Txt(5)->font().family(), platform::DrawnFamily(QStringLiteral("Terminal")));
  EXPECT_EQ(w.Txt(5)->font().pointSize(), 13);
  // Starting never touches the file.
  EXPECT_EQ(ReadFileBytes(SettingsPath()), WorkedExampleBytes());
}

TEST_F(FrmBaseTest, OnlyThePageNamedInTheTitleIsVisible) {
  Frm_Base& w = Start();
  // The fixed seed gives the same walk on each run, so a failure can be repeated.
  std::mt19937 rng(20261220);
  void (Frm_Base::*steps[])() = {&Frm_Base::PageBackFive, &Frm_Base::PageBackOne,
                                 &Frm_Base::PageForwardOne, &Frm_Base::PageForwardFive};
  for (int n = 0; n < 400; ++n) {
    (w.*steps[rng() % 4])();
    const int current = Mdl1::State().CurrentPage;
    ASSERT_EQ(w.windowTitle(), QStringLiteral("Pollen-Note (Page.%1/20)").arg(current + 1));
    for (int i = 0; i < 20; ++i) {
      // The window is not shown here, so isVisible() would be false for every box. isVisibleTo()
      // tells whether a box would show along with its window.
      ASSERT_EQ(w.Txt(i)->isVisibleTo(&w), i == current) << "page " << i + 1 << " step " << n;
      ASSERT_EQ(w.Txt(i)->isEnabled(), i == current);
    }
  }
}

TEST_F(FrmBaseTest, ClampedStepsStillShowTheEndPage) {
  Frm_Base& w = Start();
  // Five back from index 0 is held at 0, and the page must remain visible although the index did
  // not change.
  w.PageBackFive();
  EXPECT_TRUE(w.Txt(0)->isVisibleTo(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Pollen-Note (Page.1/20)"));
  // The steps go 0, 5, 10, 15, 19, and the fifth stays at 19.
  for (int i = 0; i < 5; ++i) w.PageForwardFive();
  EXPECT_EQ(Mdl1::State().CurrentPage, 19);
  EXPECT_TRUE(w.Txt(19)->isVisibleTo(&w));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Pollen-Note (Page.20/20)"));
}

TEST_F(FrmBaseTest, PageTextsStayWhenPaging) {
  Frm_Base& w = Start();
  w.Txt(0)->setPlainText(QStringLiteral("first"));
  w.PageForwardOne();
  w.Txt(1)->setPlainText(QStringLiteral("second"));
  // Going back must only switch boxes; reloading a page from the settings would lose the text set
  // above.
  w.PageBackOne();
  EXPECT_EQ(w.Txt(0)->toPlainText(), QStringLiteral("first"));
  EXPECT_EQ(w.Txt(1)->toPlainText(), QStringLiteral("second"));
}

}  // namespace
