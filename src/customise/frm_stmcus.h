#pragma once

#include "customise/cus_dialog.h"
#include "customise/stm_cus_layout.h"
#include "dialogs/secondary_look.h"

class Frm_Base;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The stamp dialog: the eight stamps in a list, the selected one edited in the
// caption field. OK puts all eight into StampText and the Stamp menu; Cancel
// and the close box forget every change. The window comes back where it was
// last closed, for as long as the program runs.
class Frm_StmCus : public customise::CusDialog {
  Q_OBJECT
 public:
  enum class Answer {
    Ok = static_cast<int>(Pressed::Ok),
    Cancel = static_cast<int>(Pressed::Cancel),
    CloseBox = static_cast<int>(Pressed::CloseBox)
  };

  // Builds the dialog, shows it modally and returns how it was closed. A preset
  // NextAnswer<Frm_StmCus::Answer> is pressed at once instead.
  static Answer ShowModal(Frm_Base& base);

  explicit Frm_StmCus(Frm_Base& base);

  void Form_Load();
  void Form_QueryUnload() override;  // runs however the window closes
  void StmCusLst_Click();
  void StmCusCmb_Change();
  void StmCusCom1_Click();  // OK: the one place the stamps are committed
  void StmCusCom2_Click();  // Cancel

 private:
  void Ok() override { StmCusCom1_Click(); }
  void Cancel() override { StmCusCom2_Click(); }

  Frm_Base& main_;
  QLabel* unit_;  // Base
  QListWidget* lst_;
  QComboBox* cmb_;
  QPushButton* com1_;
  QPushButton* com2_;
  RaisedLabel lbl_;
  SunkenFrameLines frame_;
};
