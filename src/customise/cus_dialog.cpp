/*
 * Carries the closing and placement steps shared by the dialogs built on this base. Buttons,
 * preset answers and the close box all end in done(), which lets the derived dialog take its
 * geometry first.
 */
#include "customise/cus_dialog.h"

#include "dialogs/accessible_tree.h"
#include "main_window/frm_base.h"

namespace customise {

CusDialog::CusDialog(Frm_Base& base, QSize& lastFrame)
    : QDialog(&base, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      placement_(this, lastFrame) {
  PresentAccessibleWindow(this, QAccessible::Dialog);
}

void CusDialog::Press(Pressed pressed) {
  switch (pressed) {
    case Pressed::Ok:
      Ok();
      break;
    case Pressed::Cancel:
      Cancel();
      break;
    case Pressed::CloseBox:
      reject();
      break;
  }
}

void CusDialog::CloseWith(Pressed pressed) {
  // Set before closing, as Run returns it once exec() ends; a plain reject() leaves it at
  // CloseBox.
  pressed_ = pressed;
  if (pressed == Pressed::Ok)
    accept();
  else
    reject();
}

void CusDialog::done(int result) {
  // Runs before QDialog::done hides the window, and closed_ keeps a repeated call from taking the
  // geometry again.
  if (!closed_) Form_QueryUnload();
  closed_ = true;
  QDialog::done(result);
}

void CusDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  placement_.FrameMayBeKnown();
  Form_Resize();
}

void CusDialog::moveEvent(QMoveEvent* event) {
  QDialog::moveEvent(event);
  placement_.FrameMayBeKnown();
}

void CusDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  placement_.FrameMayBeKnown();
  Form_Resize();
}

}  // namespace customise
