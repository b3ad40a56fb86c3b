#include "customise/frm_stmcus.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include "customise/cus_fixture.h"
#include "dialogs/next_answer.h"
#include "platform/twips.h"

namespace {

class FrmStmCusTest : public CusDialogTest {
 protected:
  void TearDown() override {
    NextAnswer<Frm_StmCus::Answer>::Clear();
    CusDialogTest::TearDown();
  }
  // Opens the dialog as the menu does, but without blocking: the test is the user.
  std::unique_ptr<Frm_StmCus> Open() {
    auto dialog = std::make_unique<Frm_StmCus>(*window_);
    dialog->Form_Load();
    dialog->show();
    QTest::qWait(10);
    return dialog;
  }
  static QListWidget* List(const Frm_StmCus& d) { return d.findChild<QListWidget*>("StmCusLst"); }
  static QComboBox* Field(const Frm_StmCus& d) { return d.findChild<QComboBox*>("StmCusCmb"); }
  QString MenuCaption(int i) const {
    return window_->Menus().MnuTxtStampItem[static_cast<std::size_t>(i)]->text();
  }
};

TEST_F(FrmStmCusTest, FirstOpeningIsCentredWithStampOneShown) {
  const auto d = Open();
  EXPECT_EQ(d->windowTitle(), QStringLiteral("Stamp (Custom)"));
  EXPECT_EQ(ClientOf(*d), (core::TwipSize{5250, 2250}));
  const core::TwipRect outer = OuterOf(*d);
  EXPECT_NEAR(outer.left, (12000 - outer.width) / 2, 15);
  EXPECT_NEAR(outer.top, (9000 - outer.height) / 2, 15);
  EXPECT_EQ(List(*d)->count(), 8);
  EXPECT_EQ(List(*d)->currentRow(), 0);
  EXPECT_EQ(Field(*d)->currentText(), QStringLiteral("stamp 1"));
  EXPECT_EQ(Field(*d)->count(), 0);
  EXPECT_EQ(d->findChild<QLabel*>("StmCusLblUp")->text(), QStringLiteral("Caption:"));
  // The caption field stands 276 twips high at the default label size.
  EXPECT_EQ(Field(*d)->height(), platform::TwipsToPixelsY(276));
  EXPECT_EQ(d->findChild<QPushButton*>("StmCusCom1")->text(), QStringLiteral("OK"));
  EXPECT_EQ(d->findChild<QPushButton*>("StmCusCom2")->text(), QStringLiteral("Cancel"));
  // The tab order: list, field, OK, Cancel.
  EXPECT_EQ(TabOrder(*d), QStringList({"StmCusLst", "StmCusCmb", "StmCusCom1", "StmCusCom2"}));
  d->StmCusCom2_Click();
}

TEST_F(FrmStmCusTest, FourKeystrokesAreFourChangesAndCancelForgetsThem) {
  const auto d = Open();
  QSignalSpy changes(List(*d), &QListWidget::itemChanged);
  Field(*d)->lineEdit()->end(false);
  Type(Field(*d), QStringLiteral("abcd"));
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(List(*d)->item(0)->text(), QStringLiteral("stamp 1abcd"));
  EXPECT_EQ(List(*d)->currentRow(), 0);
  d->StmCusCom2_Click();
  EXPECT_EQ(Mdl1::State().Settings.StampText, initial_.StampText);
  EXPECT_EQ(MenuCaption(0), QStringLiteral("stamp 1"));
}

TEST_F(FrmStmCusTest, OkCommitsEveryEditToTheRecordAndTheMenu) {
  const auto d = Open();
  List(*d)->setCurrentRow(1);
  Field(*d)->setEditText(QStringLiteral("R&D"));
  List(*d)->setCurrentRow(6);
  Field(*d)->setEditText(QString());  // an empty stamp is committed as it is
  List(*d)->setCurrentRow(1);
  EXPECT_EQ(Field(*d)->currentText(), QStringLiteral("R&D"));
  d->StmCusCom1_Click();
  EXPECT_FALSE(d->isVisible());

  std::array<std::u16string, 8> expected = initial_.StampText;
  expected[1] = u"R&D";
  expected[6] = u"";
  EXPECT_EQ(Mdl1::State().Settings.StampText, expected);
  for (int i = 0; i < 8; ++i)
    EXPECT_EQ(MenuCaption(i), QString::fromStdU16String(expected[static_cast<std::size_t>(i)]));
  // The menu inserts the new stamp at once.
  window_->MnuTxtStamp_Click(2);
  EXPECT_EQ(window_->CurrentTxt()->toPlainText(), QStringLiteral("R&D"));
}

TEST_F(FrmStmCusTest, ReopensWhereItWasClosedOnEachRememberedAxis) {
  auto d = Open();
  d->move(d->pos() + QPoint(-40, 30));
  QTest::qWait(10);
  const core::TwipRect moved = OuterOf(*d);
  d->StmCusCom2_Click();
  EXPECT_EQ(Mdl1::State().StmCusTop, moved.top);
  EXPECT_EQ(Mdl1::State().StmCusLeft, moved.left);

  d = Open();
  EXPECT_EQ(OuterOf(*d), moved);  // the same place and size, no drift by the frame
  d->reject();                    // the close box

  // A top above the screen: centred vertically, the left edge kept.
  Mdl1::State().StmCusTop = -1;
  d = Open();
  const core::TwipRect outer = OuterOf(*d);
  EXPECT_EQ(outer.left, moved.left);
  EXPECT_NEAR(outer.top, (9000 - outer.height) / 2, 15);
  d->StmCusCom2_Click();
}

TEST_F(FrmStmCusTest, OpeningTakesTheStampsFromTheMenuAndTheMenuShowsOnlyStorableText) {
  window_->Menus().MnuTxtStampItem[3]->setText(QStringLiteral("from menu"));
  NextAnswer<Frm_StmCus::Answer>::Preset(Frm_StmCus::Answer::Cancel);
  EXPECT_EQ(Frm_StmCus::ShowModal(*window_), Frm_StmCus::Answer::Cancel);
  EXPECT_EQ(Mdl1::State().Settings.StampText[3], u"from menu");

  const auto d = Open();
  // A character the settings file cannot hold becomes "?" as it enters.
  // As a paste or an input method would put it in.
  Field(*d)->lineEdit()->selectAll();
  Field(*d)->lineEdit()->insert(QString::fromUtf16(u"a\U0001F600b"));
  EXPECT_EQ(List(*d)->item(0)->text(), QStringLiteral("a?b"));
  EXPECT_EQ(Field(*d)->lineEdit()->cursorPosition(), 3);
  d->StmCusCom1_Click();
  EXPECT_EQ(MenuCaption(0), QStringLiteral("a?b"));
}

}  // namespace
