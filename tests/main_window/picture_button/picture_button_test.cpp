/*
 * Drives a real PictureButton in a shown window and checks its face, size, actions, accessibility
 * and drawing. Mouse tests send Qt events straight to the button through Send, while key tests
 * call KeyDown and KeyUp. The fixture listens to the Action signal and counts both the runs and
 * those that came while the face was still down, so a test can check the order of the two as well
 * as the result. Events are handled before Send returns, so the counts can be read at once.
 */
#include "main_window/picture_button/picture_button.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Two-colour pictures whose pixels alternate, so any smoothing shows as a
// colour that is in neither picture.
QPixmap Checkered(QSize size, QColor a, QColor b) {
  QImage image(size, QImage::Format_RGB32);
  // Pixels with an odd x + y get colour a, the others b: (0, 0) is b and (1, 0) is a.
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x) image.setPixelColor(x, y, (x + y) % 2 ? a : b);
  return QPixmap::fromImage(image);
}

struct Mouse {
  QEvent::Type type;
  QPoint pos;  // pixels relative to the face
  // The button that caused the event; Qt expects NoButton for a move and puts the pressed ones in
  // held.
  Qt::MouseButton button;
  Qt::MouseButtons held;  // after the event
  bool downAfter;
};

constexpr Qt::MouseButton kL = Qt::LeftButton;
constexpr Qt::MouseButton kR = Qt::RightButton;
constexpr Qt::MouseButton kNone = Qt::NoButton;
constexpr QEvent::Type kPress = QEvent::MouseButtonPress;
constexpr QEvent::Type kMove = QEvent::MouseMove;
constexpr QEvent::Type kRelease = QEvent::MouseButtonRelease;

struct MouseCase {
  std::string name;
  std::vector<Mouse> events;
  // Total for the whole sequence, checked after its last event.
  int actions;
};

void PrintTo(const MouseCase& c, std::ostream* os) { *os << c.name; }

// A 10 x 20 pixel button in a window, counting its actions and the face
// shown at each of them.
class PictureButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    window_ = std::make_unique<QWidget>();
    window_->resize(200, 100);
    button_ = new PictureButton(window_.get(), QStringLiteral("Com01"),
                                Checkered({10, 20}, Qt::white, Qt::black),
                                Checkered({10, 20}, Qt::red, Qt::blue), QStringLiteral("Tip"));
    // Away from the window's origin, so a mix-up of window and button coordinates would change the
    // results.
    button_->move(30, 40);
    // The slot runs inside the emit, so IsDown gives the face at the moment of the action. The
    // face must already be up then, which is why the tests expect actionsWithFaceDown_ to stay 0.
    QObject::connect(button_, &PictureButton::Action, button_, [this] {
      ++actions_;
      if (button_->IsDown()) ++actionsWithFaceDown_;
    });
    window_->show();
  }

  void Send(const Mouse& m) {
    const QPointF local(m.pos);
    QMouseEvent event(m.type, local, button_->mapToGlobal(local), m.button, m.held, Qt::NoModifier);
    // Delivered directly to the button, even for a position outside it, much as Qt does while a
    // pressed button holds the mouse. sendEvent returns after the handling, so the event may live
    // on the stack.
    QApplication::sendEvent(button_, &event);
  }

  std::unique_ptr<QWidget> window_;
  // Belongs to window_, its parent, and must not be deleted here.
  PictureButton* button_ = nullptr;
  int actions_ = 0;
  int actionsWithFaceDown_ = 0;
};

class PictureButtonMouseTest : public PictureButtonTest,
                               public testing::WithParamInterface<MouseCase> {};

TEST_P(PictureButtonMouseTest, FaceAfterEachEventAndActionsRun) {
  int index = 0;
  for (const Mouse& m : GetParam().events) {
    Send(m);
    EXPECT_EQ(button_->IsDown(), m.downAfter) << "event " << index;
    ++index;
  }
  EXPECT_EQ(actions_, GetParam().actions);
  EXPECT_EQ(actionsWithFaceDown_, 0);
}

// At 15 twips per pixel the face is 150 x 300. Pixel (10, 20) gives exactly 150 and 300 and still
// counts as inside, while x = 11 gives 165 and is off the face.
INSTANTIATE_TEST_SUITE_P(
    Mouse, PictureButtonMouseTest,
    testing::Values(
        MouseCase{
            "Click", {{kPress, {4, 5}, kL, kL, true}, {kRelease, {4, 5}, kL, kNone, false}}, 1},
        // Pixel (10, 20) lies on X = W, Y = H: still the face.
        MouseCase{"ReleaseJustPastTheCorner",
                  {{kPress, {4, 5}, kL, kL, true},
                   {kMove, {10, 20}, kNone, kL, true},
                   {kRelease, {10, 20}, kL, kNone, false}},
                  1},
        MouseCase{"DragOffAndRelease",
                  {{kPress, {4, 5}, kL, kL, true},
                   {kMove, {11, 5}, kNone, kL, false},
                   {kMove, {60, 70}, kNone, kL, false},
                   {kRelease, {60, 70}, kL, kNone, false}},
                  0},
        MouseCase{"DragOffAndBackOn",
                  {{kPress, {4, 5}, kL, kL, true},
                   {kMove, {4, -3}, kNone, kL, false},
                   {kMove, {4, 3}, kNone, kL, true},
                   {kRelease, {4, 3}, kL, kNone, false}},
                  1},
        MouseCase{"RightClick",
                  {{kPress, {4, 5}, kR, kR, false}, {kRelease, {4, 5}, kR, kNone, false}},
                  0},
        MouseCase{"LeftPressedWhileRightHeld",
                  {{kPress, {4, 5}, kR, kR, false},
                   {kPress, {4, 5}, kL, kL | kR, true},
                   {kRelease, {4, 5}, kL, kR, false},
                   {kRelease, {4, 5}, kR, kNone, false}},
                  1}),
    [](const testing::TestParamInfo<MouseCase>& info) { return info.param.name; });

TEST_F(PictureButtonTest, KeyDownShowsDownAndKeyUpRunsTheActionOnce) {
  button_->KeyDown();
  button_->KeyDown();  // a held key repeats
  EXPECT_TRUE(button_->IsDown());
  EXPECT_EQ(actions_, 0);
  button_->KeyUp();
  EXPECT_FALSE(button_->IsDown());
  EXPECT_EQ(actions_, 1);
  EXPECT_EQ(actionsWithFaceDown_, 0);
}

TEST_F(PictureButtonTest, TakesTheSizeOfItsPictureAndNoFocus) {
  EXPECT_EQ(button_->size(), QSize(10, 20));
  // 10 x 15 = 150 and 20 x 15 = 300: the picture's pixels turned into twips.
  EXPECT_EQ(button_->FaceTwips(), (core::TwipSize{150, 300}));
  EXPECT_EQ(button_->focusPolicy(), Qt::NoFocus);
  button_->SetPictures(Checkered({35, 20}, Qt::white, Qt::black),
                       Checkered({35, 20}, Qt::red, Qt::blue));
  EXPECT_EQ(button_->size(), QSize(35, 20));
  // The hit area follows: pixel 35 is X = W, still inside.
  Send({kPress, {30, 5}, kL, kL, true});
  // Pixel 35 is 525 twips, the new width. Measured against the old width of 150 this release would
  // be outside and run no action.
  Send({kRelease, {35, 5}, kL, kNone, false});
  EXPECT_EQ(actions_, 1);
}

TEST_F(PictureButtonTest, ScreenReadersSeeANamedButtonThatCanBePressed) {
  // Qt owns the returned interface, so it is not deleted here.
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button_);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), QAccessible::Button);
  EXPECT_EQ(face->text(QAccessible::Name), QStringLiteral("Tip"));
  ASSERT_NE(face->actionInterface(), nullptr);
  // A press from a screen reader is a whole click: the action has run once and the face is up when
  // doAction returns.
  face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(actions_, 1);
  EXPECT_FALSE(button_->IsDown());
}

// On a screen of two device pixels per pixel every picture pixel becomes a
// 2 x 2 block of its own colour, never a blend of neighbours.
TEST_F(PictureButtonTest, StaysCrispAtTwoDevicePixelsPerPixel) {
  // Both faces are drawn, since each has a picture of its own that could be scaled differently.
  for (const bool down : {false, true}) {
    if (down)
      button_->ShowDown();
    else
      button_->ShowUp();
    const QImage source = button_->FacePicture().toImage();
    // 20 x 40 device pixels at ratio 2 are 10 x 20 in widget coordinates, just the size of the
    // button.
    QImage target(20, 40, QImage::Format_RGB32);
    target.setDevicePixelRatio(2.0);
    // Green is in neither picture, so a pixel left unpainted fails the comparison.
    target.fill(Qt::green);
    button_->render(&target);
    // Target pixels (2, 4) to (3, 5) must all equal source pixel (1, 2).
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 20; ++x)
        ASSERT_EQ(target.pixel(x, y), source.pixel(x / 2, y / 2))
            << (down ? "down" : "up") << " at " << x << "," << y;
  }
}

}  // namespace
