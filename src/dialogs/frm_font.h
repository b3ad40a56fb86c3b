#pragma once

#include <QDialog>

#include "dialogs/secondary_look.h"

class QComboBox;
class QLabel;
class QPushButton;

// The label size dialog: the type size of every secondary window from its next
// opening on. Drawn at the size current when it opens.
class Frm_Font : public QDialog {
  Q_OBJECT
 public:
  enum class Answer { Ok, Cancel, CloseBox };

  // Builds the dialog and shows it modally. A preset NextAnswer<Frm_Font::Answer>
  // is pressed at once, on the size as the dialog opened, instead of waiting
  // for the user.
  static void ShowModal(QWidget* parent);

  explicit Frm_Font(QWidget* parent);

  void Form_Load();
  // Every edit of the size field that is not a pick from its list.
  void FontCmb1_Change();
  // OK: sets LabelFontSize, after asking the user to reopen an open calendar
  // when the size changes.
  void FontCom1_Click();
  void FontCom2_Click();  // Cancel

 private:
  QLabel* unit_;  // Base
  RaisedLabel lbl1_;
  QComboBox* cmb1_;
  QPushButton* com1_;
  QPushButton* com2_;
  SunkenFrameLines frame_;
};
