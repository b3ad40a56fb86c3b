// The main window's button row, keyboard, resize layout, corner moves and
// start mode.
#include <QAction>
#include <QKeyEvent>
#include <QMenu>

#include "core/mdl1.h"
#include "dialogs/line_element.h"
#include "main_window/frm_base.h"
#include "main_window/key_press_menus.h"
#include "main_window/main_layout.h"
#include "main_window/menu_input.h"
#include "main_window/page_box.h"
#include "main_window/picture_button/main_pictures.h"
#include "main_window/picture_button/picture_button.h"
#include "platform/twips.h"
#include "platform/wm_watch.h"

namespace {
// Button number (1..9) of a key the main window answers, or 0.
int ButtonForKey(int key) {
  // The result is also the button's number in Com(): 1 to 4 step through the pages, 5 to 9 open
  // menus. Button numbers start at 1, which leaves 0 free to mean no button.
  switch (key) {
    case Qt::Key_F1:
      return 1;
    case Qt::Key_F2:
      return 2;
    case Qt::Key_F3:
      return 3;
    case Qt::Key_F4:
      return 4;
    case Qt::Key_F5:
      return 5;
    case Qt::Key_F6:
      return 6;
    case Qt::Key_F7:
      return 7;
    case Qt::Key_F8:
      return 8;
    case Qt::Key_Escape:
      return 9;
    default:
      return 0;
  }
}
}  // namespace

void Frm_Base::CreateButtons() {
  // The order matches buttons 1 to 4, and so keys F1 to F4.
  void (Frm_Base::*const pageSteps[4])() = {&Frm_Base::PageBackFive, &Frm_Base::PageBackOne,
                                            &Frm_Base::PageForwardOne, &Frm_Base::PageForwardFive};
  for (int n = 1; n <= 9; ++n) {
    PictureButton* button = NewMainButton(this, n);
    com_[static_cast<std::size_t>(n - 1)] = button;
    if (n <= 4)
      connect(button, &PictureButton::Action, this, pageSteps[n - 1]);
    else
      connect(button, &PictureButton::Action, this, [this, n] { PopUpMenu(n); });
  }
}

// Valid for buttons 5 to 9 only, as the index is not checked: button 7 gives index 2, the Edit
// menu.
void Frm_Base::PopUpMenu(int buttonNumber) {
  QMenu* const menus[5] = {menus_.MnuTime, menus_.MnuTxt, menus_.MnuEdit, menus_.MnuDel,
                           menus_.MnuFile};
  QMenu* menu = menus[buttonNumber - 5];
  const PictureButton* face = Com(buttonNumber);
  // 120 twips right of and 60 below the face's top-left corner, in client coordinates.
  const int left = platform::PixelsToTwipsX(face->x()) + 120;
  // At 15 twips to the pixel, the offsets come to 8 pixels right and 4 down. popup() returns at
  // once, without waiting for a choice.
  const int top = platform::PixelsToTwipsY(face->y()) + 60;
  menu->popup(mapToGlobal(QPoint(platform::TwipsToPixelsX(left), platform::TwipsToPixelsY(top))));
}

void Frm_Base::keyPressEvent(QKeyEvent* event) {
  HandleKey(event);
  QWidget::keyPressEvent(event);
}

void Frm_Base::keyReleaseEvent(QKeyEvent* event) {
  HandleKey(event);
  QWidget::keyReleaseEvent(event);
}

// Press and release both come through here, and keys without a button leave at once.
void Frm_Base::HandleKey(QKeyEvent* event) {
  const int n = ButtonForKey(event->key());
  if (n == 0) return;
  // Esc that closed a pop-up menu, for one, is not also the main window's.
  if (menuInput_->UsedByMenu(*event)) return;
  // Only the menu buttons take this way; F1 to F4 keep to press and release everywhere. The return
  // also covers repeats and the release, which FeedMenuKeyAtPress ignores.
  if (n >= 5 && MenusOpenAtKeyPress()) {
    FeedMenuKeyAtPress(*Com(n), *event);
    return;
  }
  if (event->type() == QEvent::KeyPress) {
    Com(n)->KeyDown();
  } else if (!event->isAutoRepeat()) {
    // A held key arrives as repeated release-and-press pairs; only the real
    // release acts, so holding a key moves one step.
    Com(n)->KeyUp();
  }
}

void Frm_Base::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitFrameOnce();
  Form_Resize();
}

void Frm_Base::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // A change of state need not bring a resize with it, yet the calendar has to follow a minimise,
  // so the same steps run here as in resizeEvent.
  if (event->type() == QEvent::WindowStateChange) {
    FitFrameOnce();
    Form_Resize();
  }
}

void Frm_Base::Form_Resize() {
  CalendarWithShownState();
  if (isMinimized()) return;

  std::array<core::TwipSize, 9> faces;
  for (std::size_t i = 0; i < faces.size(); ++i) faces[i] = com_[i]->FaceTwips();
  const QSize client = size();
  const auto layout = LayoutMainWindow(
      {platform::PixelsToTwipsX(client.width()), platform::PixelsToTwipsY(client.height())}, faces);
  if (!layout) return;

  for (std::size_t i = 0; i < faces.size(); ++i)
    com_[i]->move(platform::TwipsToPixelsX(layout->buttons[i].x),
                  platform::TwipsToPixelsY(layout->buttons[i].y));
  const core::TwipRect& p = layout->pages;
  const QRect pages(platform::TwipsToPixelsX(p.left), platform::TwipsToPixelsY(p.top),
                    platform::TwipsToPixelsX(p.right()) - platform::TwipsToPixelsX(p.left),
                    platform::TwipsToPixelsY(p.bottom()) - platform::TwipsToPixelsY(p.top));
  pageRect_ = pages;
  for (PageBox* box : txt_)
    if (box != nullptr) box->setGeometry(pages);
  for (std::size_t i = 0; i < lin_.size(); ++i) lin_[i]->SetLine(layout->lines[i]);
}

void Frm_Base::CalendarWithShownState() {
  // A window manager may set the normal state on a window it maps minimised
  // a moment before it minimises it (mutter), and Qt reports the window as
  // restored in between: the calendar must not show before the main window
  // is first restored. It stays as it is until the window manager no longer
  // marks the main window hidden; its report of that comes here again.
  wmHidden_ = !isMinimized() && platform::HiddenByWindowManager(this);
  if (!wmHidden_) CalendarWithMainWindow();
}

void Frm_Base::MoveToCorner(Corner corner) {
  // A maximised window has no free position: it goes back to its normal size
  // first, then to the corner; its size is the normal one, which the window
  // manager may not have restored yet. The corners are those of the monitor
  // the window is on.
  const core::TwipRect outer = NormalOuterTwips();
  const core::TwipRect monitor = core::MonitorOf(platform::MonitorsTwips(), outer).full;
  const core::TwipPoint at = CornerOnMonitor(corner, monitor, {outer.width, outer.height});
  if (isMaximized() || isFullScreen()) {
    showNormal();
    if (MoveOnceNormal(at)) return;
  }
  MoveOuterTwips(at);
}

void Frm_Base::SetStartMode(std::uint8_t mode) {
  // The record is set first because ShowStartModeChecks reads the mode back from it.
  Mdl1::State().Settings.StartMode = mode;
  ShowStartModeChecks();
  Mdl1::RecordChanged();
}

void Frm_Base::ShowStartModeChecks() {
  const std::uint8_t mode = Mdl1::State().Settings.StartMode;
  menus_.MnuStartST->setChecked(mode == 0);
  menus_.MnuStartMI->setChecked(mode == 1);
  menus_.MnuStartMA->setChecked(mode == 2);
}
