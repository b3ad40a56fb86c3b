#pragma once

#include <QDialog>
#include <QPointer>

#include "dialogs/secondary_look.h"

class Frm_Base;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The confirmation dialog. It asks before the action that ConfirmMode names
// and carries the action out itself when the user presses OK:
// 0 empty the current page, 1 empty all pages, 2 copy the whole current page,
// 3 empty a style text, 4 save the settings and end, 5 take back the texts of
// a run that did not end normally.
class Frm_Del : public QDialog {
  Q_OBJECT
 public:
  enum class Answer { Ok, Cancel, CloseBox };

  // Builds the dialog for the current ConfirmMode, shows it modally and
  // returns what was pressed; the action has been carried out by then.
  // `styleText` is the style text box that mode 3 empties; without it, OK in
  // mode 3 changes nothing. A preset NextAnswer<Frm_Del::Answer> is pressed at
  // once instead of waiting for the user.
  static Answer Ask(Frm_Base& base, QPlainTextEdit* styleText = nullptr);

  Frm_Del(Frm_Base& base, QPlainTextEdit* styleText);

  void Form_Load();
  void DelCom1_Click();  // OK
  void DelCom2_Click();  // Cancel

  Answer Pressed() const { return pressed_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Press(Answer answer);
  void CopyWholePage();

  Frm_Base& main_;
  QPointer<QPlainTextEdit> styleText_;
  QLabel* unit_;  // Base
  RaisedLabel lbl1_;
  RaisedLabel lbl2_;
  QPushButton* com1_;
  QPushButton* com2_;
  SunkenFrameLines frame_;
  Answer pressed_ = Answer::CloseBox;
  bool painted_ = false;
};
