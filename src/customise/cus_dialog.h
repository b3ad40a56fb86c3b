#pragma once

#include <QDialog>

#include "customise/outer_placement.h"
#include "dialogs/next_answer.h"

class Frm_Base;

namespace customise {

// What the style and stamp dialogs share: a modal dialog owned by the main
// window, placed by its outer rectangle, that remembers its geometry however
// it closes (OK, Cancel, Esc or the close box).
class CusDialog : public QDialog {
 public:
  enum class Pressed { Ok, Cancel, CloseBox };

 protected:
  CusDialog(Frm_Base& base, QSize& lastFrame);

  // Shows the dialog modally, or presses a preset answer of the dialog's own
  // Answer type at once; returns what was pressed.
  template <class Answer>
  Answer Run() {
    if (const auto preset = NextAnswer<Answer>::Take()) {
      Press(static_cast<Pressed>(*preset));
    } else {
      exec();
    }
    return static_cast<Answer>(pressed_);
  }

  virtual void Ok() = 0;
  virtual void Cancel() = 0;
  // Takes the geometry into AppState; runs once, as the window closes.
  virtual void Form_QueryUnload() = 0;
  // Re-lays the window out after a change of its client size.
  virtual void Form_Resize() {}

  // For the OK and Cancel handlers: what was pressed, then the closing.
  void CloseWith(Pressed pressed);

  void done(int result) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

  OuterPlacement placement_;
  Pressed pressed_ = Pressed::CloseBox;

 private:
  void Press(Pressed pressed);
  bool closed_ = false;
};

}  // namespace customise
