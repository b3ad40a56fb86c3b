#pragma once

#include <array>

#include "customise/cus_dialog.h"
#include "customise/sty_cus_layout.h"
#include "dialogs/secondary_look.h"

class Frm_Base;
class PageBox;
class PictureButton;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The style dialog: the eight captions in a list, the selected one's caption
// in a field and its text in a large box; a picture button imports a text file
// into the box, another empties it after a confirmation. OK puts all eight
// captions into the Style menu and all eight texts behind them; Cancel and the
// close box forget every change. The window comes back where and as large as
// it was last closed, for as long as the program runs.
class Frm_StyCus : public customise::CusDialog {
  Q_OBJECT
 public:
  enum class Answer {
    Ok = static_cast<int>(Pressed::Ok),
    Cancel = static_cast<int>(Pressed::Cancel),
    CloseBox = static_cast<int>(Pressed::CloseBox)
  };

  // Builds the dialog, shows it modally and returns how it was closed. A preset
  // NextAnswer<Frm_StyCus::Answer> is pressed at once instead.
  static Answer ShowModal(Frm_Base& base);

  explicit Frm_StyCus(Frm_Base& base);

  void Form_Load();
  void Form_Resize() override;
  void Form_QueryUnload() override;  // runs however the window closes
  void StyCusLst_Click();
  void StyCusCmb_Change();
  void StyCusCom1_Click();  // OK: the one place the styles are committed
  void StyCusCom2_Click();  // Cancel
  // The picture buttons' release inside the face: the import and the delete.
  void StyCusComIn_MouseUp();
  void StyCusComDel_MouseUp();

  PageBox* StyCusTxt(int index) const { return txt_[static_cast<std::size_t>(index)]; }
  const customise::StyCusLayout& Layout() const { return layout_; }

 private:
  void Ok() override { StyCusCom1_Click(); }
  void Cancel() override { StyCusCom2_Click(); }
  void ApplyLayout();

  Frm_Base& main_;
  QLabel* unit_;  // Base
  QListWidget* lst_;
  QComboBox* cmb_;
  std::array<PageBox*, 8> txt_{};
  QPushButton* com1_;
  QPushButton* com2_;
  RaisedLabel lbl1_;
  RaisedLabel lbl2_;
  PictureButton* comIn_;
  PictureButton* comDel_;
  SunkenFrameLines frame_;
  customise::StyCusLayout layout_;
  bool laidOut_ = false;
};
