/*
 * Checks the mode in which a menu opens when its key goes down instead of when it comes up. An
 * override shared by the whole process switches the mode on, so each test has to clear it
 * afterwards. Page keys must still wait for the release in this mode.
 */
#include "main_window/key_press_menus.h"

#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "main_window/frm_base_fixture.h"
#include "main_window/picture_button/picture_button.h"

namespace {

struct MenuKeyCase {
  int button;
  const char* menu;
  Qt::Key key;
};

// GoogleTest finds this through the argument's namespace and prints the menu name for a case
// instead of its raw bytes.
void PrintTo(const MenuKeyCase& c, std::ostream* os) { *os << c.menu; }

// Where menus open at the key's press (the Wayland platform).
class KeyPressMenusTest : public FrmBaseTest, public testing::WithParamInterface<MenuKeyCase> {
 protected:
  void SetUp() override {
    FrmBaseTest::SetUp();
    SetMenusOpenAtKeyPressForTest(true);
  }
  void TearDown() override {
    // Left set, the override would carry over into later tests.
    SetMenusOpenAtKeyPressForTest(std::nullopt);
    FrmBaseTest::TearDown();
  }
};

TEST_P(KeyPressMenusTest, TheFirstPressOpensTheMenuAndTheReleaseNothing) {
  Frm_Base& w = Start();
  w.show();
  const MenuKeyCase& c = GetParam();
  auto* menu = w.findChild<QMenu*>(QString::fromLatin1(c.menu));
  ASSERT_NE(menu, nullptr);
  PageBox* box = w.CurrentTxt();

  QTest::keyPress(box, c.key);
  EXPECT_TRUE(menu->isVisible()) << "open at the press";
  EXPECT_FALSE(w.Com(c.button)->IsDown()) << "the menu takes the release: the face is up already";
  menu->hide();
  // The held key's repeats and its release open it no second time.
  QKeyEvent repeat(QEvent::KeyPress, c.key, Qt::NoModifier, QString(), true);
  // Sent with the menu already hidden, so a repeat wrongly taken as a new press would show it
  // again.
  QApplication::sendEvent(box, &repeat);
  EXPECT_FALSE(menu->isVisible());
  QTest::keyRelease(box, c.key);
  EXPECT_FALSE(menu->isVisible());
  EXPECT_FALSE(w.Com(c.button)->IsDown());

  // The next press opens it again.
  QTest::keyPress(box, c.key);
  EXPECT_TRUE(menu->isVisible());
  menu->hide();
  // Ends the second press, so the key is not left held.
  QTest::keyRelease(box, c.key);
}

INSTANTIATE_TEST_SUITE_P(Menus, KeyPressMenusTest,
                         testing::Values(MenuKeyCase{5, "MnuTime", Qt::Key_F5},
                                         MenuKeyCase{6, "MnuTxt", Qt::Key_F6},
                                         MenuKeyCase{7, "MnuEdit", Qt::Key_F7},
                                         MenuKeyCase{8, "MnuDel", Qt::Key_F8},
                                         MenuKeyCase{9, "MnuFile", Qt::Key_Escape}));

TEST_F(FrmBaseTest, PageKeysStillActAtTheReleaseWhereMenusOpenAtThePress) {
  SetMenusOpenAtKeyPressForTest(true);
  Frm_Base& w = Start();
  QTest::keyPress(w.CurrentTxt(), Qt::Key_F3);
  EXPECT_EQ(Mdl1::State().CurrentPage, 0);
  QTest::keyRelease(w.CurrentTxt(), Qt::Key_F3);
  EXPECT_EQ(Mdl1::State().CurrentPage, 1);
  // The plain fixture's TearDown does not clear this override, so the test does it.
  SetMenusOpenAtKeyPressForTest(std::nullopt);
}

}  // namespace
