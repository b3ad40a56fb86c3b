/*
 * Shows one of two pictures and reports a completed press through the Action signal. Mouse, key
 * and screen reader input all become a ButtonEvent that goes through Feed to NextButtonStep, which
 * decides the next face and whether the action runs. The shared state is the current face and its
 * pictures; the widget's size follows the picture shown, and that size is also the area tested for
 * hits.
 */
#include "main_window/picture_button/picture_button.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>
#include <QPainter>

#include "platform/twips.h"

namespace {

// Buttons other than these three are dropped: left and right together give 3, a side button alone
// gives 0.
int ButtonBits(Qt::MouseButtons buttons) {
  int bits = 0;
  if (buttons & Qt::LeftButton) bits |= kLeftMouseButton;
  if (buttons & Qt::RightButton) bits |= kRightMouseButton;
  if (buttons & Qt::MiddleButton) bits |= kMiddleMouseButton;
  return bits;
}

// Screen readers see a push button with a press action, which runs the
// button's action as a click would.
class AccessiblePictureButton : public QAccessibleWidget {
 public:
  explicit AccessiblePictureButton(PictureButton* button)
      : QAccessibleWidget(button, QAccessible::Button) {}

  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << pressAction();
  }
  void doAction(const QString& actionName) override {
    if (actionName == pressAction()) {
      // A key-up step runs the action by itself, so no KeyDown is needed first.
      static_cast<PictureButton*>(widget())->KeyUp();
      return;
    }
    QAccessibleWidget::doAction(actionName);
  }
};

// A null result lets Qt go on to other factories for objects of other classes.
QAccessibleInterface* AccessibleFactory(const QString& key, QObject* object) {
  if (key != QLatin1String("PictureButton")) return nullptr;
  auto* button = qobject_cast<PictureButton*>(object);
  return button != nullptr ? new AccessiblePictureButton(button) : nullptr;
}

}  // namespace

PictureButton::PictureButton(QWidget* parent, const QString& objectName, const QPixmap& up,
                             const QPixmap& down, const QString& tooltip)
    : QWidget(parent) {
  // The static initialiser registers the factory once per process, however many buttons are made.
  static const bool factoryInstalled = (QAccessible::installFactory(AccessibleFactory), true);
  (void)factoryInstalled;
  setObjectName(objectName);
  // A click leaves the keyboard focus where it was.
  setFocusPolicy(Qt::NoFocus);
  SetToolTipText(tooltip);
  SetPictures(up, down);
}

void PictureButton::SetPictures(const QPixmap& up, const QPixmap& down) {
  up_ = up;
  down_ = down;
  // Drops a pending loader, which would otherwise replace the down picture just given.
  loadDown_ = nullptr;
  ShowFace(face_);
}

void PictureButton::SetDownPictureOnFirstUse(std::function<QPixmap()> load) {
  down_ = QPixmap();
  loadDown_ = std::move(load);
  // If the button is showing its down face at this moment, the loader runs right here.
  ShowFace(face_);
}

// The first request for the down face runs the loader and keeps its result; a null result is kept
// too and not tried again.
const QPixmap& PictureButton::FacePicture() const {
  if (face_ == ButtonFace::Up) return up_;
  if (loadDown_) {
    down_ = loadDown_();
    loadDown_ = nullptr;
  }
  return down_;
}

// Overwrites the accessible name as well, so a more specific one has to be set afterwards.
void PictureButton::SetToolTipText(const QString& tooltip) {
  setToolTip(tooltip);
  setAccessibleName(tooltip);
}

void PictureButton::ShowUp() { ShowFace(ButtonFace::Up); }
void PictureButton::ShowDown() { ShowFace(ButtonFace::Down); }

void PictureButton::KeyDown() { Feed({ButtonEventKind::KeyDown, 0, {}}); }
void PictureButton::KeyUp() { Feed({ButtonEventKind::KeyUp, 0, {}}); }

core::TwipSize PictureButton::FaceTwips() const {
  return {platform::PixelsToTwipsX(width()), platform::PixelsToTwipsY(height())};
}

void PictureButton::ShowFace(ButtonFace face) {
  // Must come before FacePicture, which picks the picture by face_.
  face_ = face;
  // The face takes the size of the picture it shows, in device-independent pixels.
  const QSize size = FacePicture().deviceIndependentSize().toSize();
  // A picture 64 pixels wide with a pixel ratio of 2 gives a width of 32; a null picture shrinks
  // the button to nothing.
  setFixedSize(size);
  update();
}

void PictureButton::Feed(const ButtonEvent& event) {
  // The hit test uses the size of the face still showing, before ShowFace may change it.
  const ButtonStep step = NextButtonStep(face_, event, FaceTwips());
  ShowFace(step.face);
  if (!step.runAction) return;
  // Paint the released face now, so that whatever the action opens (a
  // pop-up menu, a dialog) appears over a button that looks released.
  repaint();
  emit Action();
}

void PictureButton::FeedMouse(ButtonEventKind kind, int buttons, QMouseEvent* event) {
  const QPointF pos = event->position();
  // Accepted for every button, even one that has no effect, so the event does not pass on to the
  // parent widget.
  event->accept();
  Feed({kind, buttons, {platform::PixelsToTwipsX(pos.x()), platform::PixelsToTwipsY(pos.y())}});
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
  FeedMouse(ButtonEventKind::MousePress, ButtonBits(event->button()), event);
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
  // A move has no changed button, so the held ones are read; a release needs button(), as the
  // released one is no longer among those held.
  FeedMouse(ButtonEventKind::MouseMove, ButtonBits(event->buttons()), event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
  FeedMouse(ButtonEventKind::MouseRelease, ButtonBits(event->button()), event);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // Nearest neighbour on high-density screens: the pictures stay crisp.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawPixmap(rect(), FacePicture());
}
