/*
 * Asks Qt's accessibility interfaces what a screen reader would be told about the main window's
 * buttons, its page boxes and a raised label. The button and page tests start the whole window
 * through the shared fixture, while the label test needs only a plain parent widget.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>

#include "dialogs/secondary_look.h"
#include "main_window/frm_base_fixture.h"
#include "main_window/picture_button/picture_button.h"

namespace {

struct ButtonNameCase {
  int button;
  const char* name;  // UTF-8
};

// GoogleTest finds this by argument-dependent lookup and prints Com01, for example, instead of the
// raw bytes of the struct.
void PrintTo(const ButtonNameCase& c, std::ostream* os) { *os << "Com0" << c.button; }

// FrmBaseTest already is a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second testing::Test base.
class ButtonNameTest : public FrmBaseTest, public testing::WithParamInterface<ButtonNameCase> {};

TEST_P(ButtonNameTest, AScreenReaderReadsTheTooltipAndTheKey) {
  Frm_Base& w = Start();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w.Com(GetParam().button));
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Buttons, ButtonNameTest,
                         testing::Values(ButtonNameCase{1, "5ﾍﾟｰｼﾞ戻す (F1)"},
                                         ButtonNameCase{4, "5ﾍﾟｰｼﾞ送る (F4)"},
                                         ButtonNameCase{5, "時間 (F5)"},
                                         ButtonNameCase{8, "削除 (F8)"},
                                         ButtonNameCase{9, "ﾒｲﾝ (Esc)"}));

TEST_F(FrmBaseTest, EachPageBoxIsNamedByItsPage) {
  Frm_Base& w = Start();
  // The index counts from 0, so index 2 is read as page 3.
  w.ShowPage(2);
  QAccessibleInterface* box = QAccessible::queryAccessibleInterface(w.CurrentTxt());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Page.3/20"));
}

TEST(RaisedLabelAccessibilityTest, TheTextIsReadOnceFromTheUpLabel) {
  QWidget parent;
  RaisedLabel label(&parent, QStringLiteral("Lbl1"));
  label.SetText(QStringLiteral("各種の設定をセーブします。"));
  // Children of a hidden parent are not visible, so without this the Up label would report itself
  // invisible too.
  parent.show();
  QAccessibleInterface* up = QAccessible::queryAccessibleInterface(label.Up());
  QAccessibleInterface* twin = QAccessible::queryAccessibleInterface(label.Twin());
  ASSERT_NE(up, nullptr);
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(up->text(QAccessible::Name), QStringLiteral("各種の設定をセーブします。"));
  EXPECT_FALSE(up->state().invisible);
  EXPECT_TRUE(twin->state().invisible);
  // Both labels draw the same text, so a twin with a name would have it read twice.
  EXPECT_TRUE(twin->text(QAccessible::Name).isEmpty());
}

}  // namespace
