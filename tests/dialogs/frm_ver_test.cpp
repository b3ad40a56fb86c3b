/*
 * Builds the version dialog and compares the real widgets with the layout functions, then checks
 * how the dialog is answered and kept open. The label size lives in the global Mdl1 state, so the
 * parameterized test sets it before it creates and loads the dialog. Expected sizes come from the
 * unit of the "Base" label, which keeps them independent of the screen's resolution.
 */
#include "dialogs/frm_ver.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "core/mdl1.h"
#include "dialogs/next_answer.h"
#include "dialogs/ver_layout.h"
#include "platform/fonts.h"

namespace {

class FrmVerTest : public testing::TestWithParam<int> {
 protected:
  FrmVerTest() { Mdl1::Reset(); }
  ~FrmVerTest() override {
    // Presets and Mdl1 are shared across tests, so both are cleared here to keep one test's
    // leftovers out of the next.
    NextAnswer<Frm_Ver::Answer>::Clear();
    Mdl1::Reset();
  }
};

TEST_P(FrmVerTest, ThreeCentredLinesInAWindowOfFixedUnits) {
  const int points = GetParam();
  Mdl1::State().Settings.LabelFontSize = static_cast<std::int16_t>(points);
  Frm_Ver dialog(nullptr);
  dialog.Form_Load();

  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("P-Note (Version)"));
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
  const core::TwipSize unit = LayoutUnit(dialog.findChild<QLabel*>("Base"));
  // With a unit of 150 twips this is 21 x 150 = 3150 by 10.5 x 150 = 1575.
  EXPECT_EQ(ClientTwips(&dialog), InUnits(21, 10.5, unit));
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());

  struct Line {
    const char* name;
    const char* text;
    int points;
  } const lines[] = {{"VerLbl1", "Pollen-Note Ver0.14", points},
                     {"VerLbl2", "Copyright (C) 2026 G_MOSS", points},
                     {"VerLbl3", "Produce by G_MOSS", points + 1}};
  for (const Line& line : lines) {
    for (const QString& name :
         {QString::fromLatin1(line.name) + "Up", QString::fromLatin1(line.name)}) {
      const auto* label = dialog.findChild<QLabel*>(name);
      ASSERT_NE(label, nullptr) << name.toStdString();
      EXPECT_EQ(label->text(), QString::fromUtf8(line.text)) << name.toStdString();
      EXPECT_EQ(label->font().pointSize(), line.points) << name.toStdString();
    }
    const auto* up = dialog.findChild<QLabel*>(QString::fromLatin1(line.name) + "Up");
    // The left margin minus the right one is 2x + width - dialog width. An odd remainder cannot be
    // split, so one pixel is allowed: 127 in 210 at x = 41 gives -1.
    EXPECT_LE(std::abs(2 * up->x() + up->width() - dialog.width()), 1) << line.name;
  }
  EXPECT_EQ(dialog.findChild<QLabel*>("VerLbl3Up")->font().family(),
            platform::DrawnFamily(QStringLiteral("ＭＳ Ｐゴシック")));

  const auto* ok = dialog.findChild<QPushButton*>("VerCom1");
  EXPECT_EQ(ok->text(), QStringLiteral("OK"));
  EXPECT_EQ(ok->font().pointSize(), points);
  // Empty line sizes will do because only the OK rectangle is compared, and it must not depend on
  // the labels.
  EXPECT_EQ(ok->geometry(), PixelRect(LayoutVer(unit, ClientTwips(&dialog), {}).ok));
}

INSTANTIATE_TEST_SUITE_P(LabelSizes, FrmVerTest, testing::Values(9, 15));

TEST(FrmVerShowTest, PresetAnswerReturnsWithoutWaiting) {
  for (const auto answer : {Frm_Ver::Answer::Ok, Frm_Ver::Answer::CloseBox}) {
    NextAnswer<Frm_Ver::Answer>::Preset(answer);
    Frm_Ver::ShowModal(nullptr);
    // Nothing left to take means that ShowModal consumed the preset, so it cannot answer a later
    // dialog.
    EXPECT_FALSE(NextAnswer<Frm_Ver::Answer>::Take().has_value());
  }
}

TEST(FrmVerShowTest, EscDoesNotClose) {
  Mdl1::Reset();
  Frm_Ver dialog(nullptr);
  dialog.Form_Load();
  dialog.show();
  QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(dialog.isVisible());
  // 0 is also QDialog::Rejected, so the visibility check above is what tells an ignored Esc from a
  // reject.
  EXPECT_EQ(dialog.result(), 0);
}

}  // namespace
