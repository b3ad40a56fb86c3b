#pragma once

#include <QDialog>

#include "dialogs/secondary_look.h"

class QLabel;
class QPushButton;

// The version dialog: the product and version, the rights notice, the
// producer, and an OK button that only closes it.
class Frm_Ver : public QDialog {
  Q_OBJECT
 public:
  enum class Answer { Ok, CloseBox };

  // Builds the dialog and shows it modally. A preset NextAnswer<Frm_Ver::Answer>
  // is pressed at once instead of waiting for the user.
  static void ShowModal(QWidget* parent);

  explicit Frm_Ver(QWidget* parent);

  void Form_Load();
  void VerCom1_Click();  // OK

 private:
  QLabel* unit_;  // Base
  RaisedLabel lbl1_;
  RaisedLabel lbl2_;
  RaisedLabel lbl3_;
  QPushButton* com1_;
  SunkenFrameLines frame_;
};
