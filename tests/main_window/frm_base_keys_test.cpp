/*
 * Sends keys and mouse events to the main window and checks the page or menu that results. F1 to
 * F4 push a face down at the press and change the page at the release, while F5 to F8 and Escape
 * open menus. Events go straight to the page box, the window or a face, so only the test that
 * follows the keyboard focus has to wait for an active window.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "main_window/frm_base_fixture.h"
#include "main_window/picture_button/picture_button.h"

namespace {

// Both pages are zero-based indexes. F1 and F4 step five back and forward, F2 and F3 one back and
// forward, and the result is held within 0 to 19.
struct KeyCase {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int fromPage;  // index
  int toPage;
};

class FrmBaseKeyTest : public FrmBaseTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(FrmBaseKeyTest, PageKeysActOnReleaseWhateverTheModifiers) {
  Frm_Base& w = Start();
  const KeyCase& c = GetParam();
  w.ShowPage(c.fromPage);
  PageBox* box = w.CurrentTxt();
  // Qt numbers the function keys consecutively, so F1 gives face 1 and F4 gives face 4.
  const int button = c.key - Qt::Key_F1 + 1;
  QTest::keyPress(box, c.key, c.modifiers);
  EXPECT_TRUE(w.Com(button)->IsDown());
  EXPECT_EQ(Mdl1::State().CurrentPage, c.fromPage);  // key down only shows the face
  QTest::keyRelease(box, c.key, c.modifiers);
  EXPECT_FALSE(w.Com(button)->IsDown());
  EXPECT_EQ(Mdl1::State().CurrentPage, c.toPage);
}

// The cases mix full steps with clamped ones: F1 from 6 lands on 1, but from 3 it would reach -2
// and stops at 0. F4 from 14 lands exactly on 19, and F3 at 19 stays there.
INSTANTIATE_TEST_SUITE_P(Keys, FrmBaseKeyTest,
                         testing::Values(KeyCase{Qt::Key_F1, Qt::NoModifier, 6, 1},
                                         KeyCase{Qt::Key_F1, Qt::ShiftModifier, 3, 0},
                                         KeyCase{Qt::Key_F2, Qt::ControlModifier, 3, 2},
                                         KeyCase{Qt::Key_F2, Qt::NoModifier, 0, 0},
                                         KeyCase{Qt::Key_F3, Qt::AltModifier, 3, 4},
                                         KeyCase{Qt::Key_F3, Qt::NoModifier, 19, 19},
                                         KeyCase{Qt::Key_F4, Qt::ShiftModifier, 14, 19},
                                         KeyCase{Qt::Key_F4, Qt::NoModifier, 2, 7}));

TEST_F(FrmBaseTest, HoldingF3MovesOnePage) {
  Frm_Base& w = Start();
  PageBox* box = w.CurrentTxt();
  QTest::keyPress(box, Qt::Key_F3);
  // Auto-repeat arrives as release-and-press pairs marked as repeats.
  for (int i = 0; i < 10; ++i) {
    // The last argument marks the event as a repeat. QTest::keyPress sends unmarked events, so
    // these are built by hand.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F3, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(box, &release);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(box, &press);
  }
  // Ten marked pairs have moved nothing; only the unmarked release below takes the step.
  EXPECT_EQ(Mdl1::State().CurrentPage, 0);
  QTest::keyRelease(box, Qt::Key_F3);
  EXPECT_EQ(Mdl1::State().CurrentPage, 1);
}

TEST_F(FrmBaseTest, KeysReachThePageBoxToo) {
  Frm_Base& w = Start();
  QTest::keyClicks(w.CurrentTxt(), QStringLiteral("ab"));
  // F2 on the first page has nowhere to go, so the "c" must land in the same box after "ab", and
  // the key itself must add no text.
  QTest::keyClick(w.CurrentTxt(), Qt::Key_F2, Qt::ShiftModifier);
  QTest::keyClicks(w.CurrentTxt(), QStringLiteral("c"));
  EXPECT_EQ(w.Txt(0)->toPlainText(), QStringLiteral("abc"));
}

TEST_F(FrmBaseTest, TypingGoesOnInTheNewPage) {
  Frm_Base& w = Start();
  w.show();
  QApplication::setActiveWindow(&w);
  // QApplication::focusWidget() gives a widget only while a window of the application is active,
  // so the focus checks below depend on this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
  w.Txt(0)->setFocus();
  QTest::keyClicks(w.Txt(0), QStringLiteral("first"));
  QTest::keyClick(w.Txt(0), Qt::Key_F3);
  // An assertion rather than an expectation, because the next lines type into whatever widget has
  // the focus.
  ASSERT_EQ(QApplication::focusWidget(), w.Txt(1));
  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("second"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
  EXPECT_EQ(QApplication::focusWidget(), w.Txt(0));
  EXPECT_EQ(w.Txt(0)->toPlainText(), QStringLiteral("first"));
  EXPECT_EQ(w.Txt(1)->toPlainText(), QStringLiteral("second"));
}

TEST_F(FrmBaseTest, KeyAtTheWindowItselfActsOnce) {
  Frm_Base& w = Start();
  QTest::keyClick(&w, Qt::Key_F3);
  // A key handled twice would end on index 2.
  EXPECT_EQ(Mdl1::State().CurrentPage, 1);
}

// A click in the middle of a face, in pixels of the face.
QPoint Middle(const QWidget* face) { return {face->width() / 2, face->height() / 2}; }

TEST_F(FrmBaseTest, ClickOnCom03MovesOnePage) {
  Frm_Base& w = Start();
  w.show();
  QTest::mouseClick(w.Com(3), Qt::LeftButton, Qt::NoModifier, Middle(w.Com(3)));
  EXPECT_EQ(Mdl1::State().CurrentPage, 1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Pollen-Note (Page.2/20)"));
}

TEST_F(FrmBaseTest, PressDragOffAndReleaseDoesNotPage) {
  Frm_Base& w = Start();
  w.show();
  PictureButton* com03 = w.Com(3);
  QTest::mousePress(com03, Qt::LeftButton, Qt::NoModifier, Middle(com03));
  EXPECT_TRUE(com03->IsDown());
  // A move with the left button still held, 20 pixels beyond the right edge. The face must come up
  // here, before the release.
  QMouseEvent move(QEvent::MouseMove, QPointF(com03->width() + 20, 5),
                   com03->mapToGlobal(QPointF(com03->width() + 20, 5)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(com03, &move);
  EXPECT_FALSE(com03->IsDown());
  QTest::mouseRelease(com03, Qt::LeftButton, Qt::NoModifier, QPoint(com03->width() + 20, 5));
  EXPECT_FALSE(com03->IsDown());
  EXPECT_EQ(Mdl1::State().CurrentPage, 0);
}

// The button is the one-based number taken by Com, and the menu is the object name that findChild
// looks up.
struct PopupCase {
  int button;
  const char* menu;
  Qt::Key key;
};

class FrmBasePopupTest : public FrmBaseTest, public testing::WithParamInterface<PopupCase> {};

TEST_P(FrmBasePopupTest, MenuOpensBesideItsFaceByClickAndByKey) {
  Frm_Base& w = Start();
  w.show();
  const PopupCase& c = GetParam();
  auto* menu = w.findChild<QMenu*>(QString::fromLatin1(c.menu));
  ASSERT_NE(menu, nullptr);
  PictureButton* face = w.Com(c.button);
  // The face's top-left in twips, plus 120 across and 60 down, in pixels.
  const int left = platform::PixelsToTwipsX(face->x()) + 120;
  const int top = platform::PixelsToTwipsY(face->y()) + 60;
  // At 15 twips per pixel the offset is 8 pixels across and 4 down. A menu's pos() is in screen
  // coordinates, hence mapToGlobal.
  const QPoint expected =
      w.mapToGlobal(QPoint(platform::TwipsToPixelsX(left), platform::TwipsToPixelsY(top)));

  QTest::mouseClick(face, Qt::LeftButton, Qt::NoModifier, Middle(face));
  // Reached while the menu is still open, so the click must open it without waiting for it to
  // close.
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pos(), expected);
  EXPECT_FALSE(face->IsDown());
  // Hidden first, so that the next visibility check proves the key opened the menu.
  menu->hide();

  QTest::keyClick(w.CurrentTxt(), c.key);
  EXPECT_TRUE(menu->isVisible());
  EXPECT_EQ(menu->pos(), expected);
  menu->hide();
  // Closing the menu without a choice changes nothing.
  EXPECT_EQ(Mdl1::State().CurrentPage, 0);
  EXPECT_TRUE(w.Txt(0)->toPlainText().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Menus, FrmBasePopupTest,
                         testing::Values(PopupCase{5, "MnuTime", Qt::Key_F5},
                                         PopupCase{6, "MnuTxt", Qt::Key_F6},
                                         PopupCase{7, "MnuEdit", Qt::Key_F7},
                                         PopupCase{8, "MnuDel", Qt::Key_F8},
                                         PopupCase{9, "MnuFile", Qt::Key_Escape}));

}  // namespace
