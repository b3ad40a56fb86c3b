/*
 * Edits captions and their texts in working copies: the captions in the list items, the texts in
 * stacked boxes of which one is shown. StyleIndex in the shared AppState says which, and the
 * import and delete buttons act on that box. Form_Load places the window first, then measures and
 * lays out the controls, then fills them from the menu and the stored texts. Later size changes go
 * through Form_Resize and ApplyLayout. The edits are written back by StyCusCom1_Click alone, while
 * Form_QueryUnload keeps the window's rectangle after OK and Cancel alike.
 */
#include "customise/frm_stycus.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "commands/text_convert.h"
#include "commands/text_file.h"
#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "customise/cus_fields.h"
#include "customise/cus_pictures.h"
#include "customise/cus_placement.h"
#include "customise/opening_monitor.h"
#include "dialogs/accessible_tree.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"
#include "main_window/picture_button/picture_button.h"
#include "platform/twips.h"

using commands::FromU16;
using commands::ToU16;

namespace {
// The frame this dialog had when it last closed, for the next opening.
QSize& LastFrame() {
  static QSize frame;
  return frame;
}
}  // namespace

Frm_StyCus::Frm_StyCus(Frm_Base& base)
    : CusDialog(base, LastFrame()),
      main_(base),
      unit_(CreateBase(this)),
      lst_(new QListWidget(this)),
      cmb_(customise::NewCaptionField(this, QStringLiteral("StyCusCmb"))),
      com1_(new QPushButton(QStringLiteral("OK"), this)),
      com2_(new QPushButton(QStringLiteral("Cancel"), this)),
      lbl1_(this, QStringLiteral("StyCusLbl1")),
      lbl2_(this, QStringLiteral("StyCusLbl2")),
      comIn_(new PictureButton(
          this, QStringLiteral("StyCusComIn"), StyCusPicture(QStringLiteral("Input_Up")),
          StyCusPicture(QStringLiteral("Input_Dw")), QStringLiteral("ﾃｷｽﾄ入力"))),
      comDel_(new PictureButton(this, QStringLiteral("StyCusComDel"),
                                StyCusPicture(QStringLiteral("Del_Up")),
                                StyCusPicture(QStringLiteral("Del_Dw")), QStringLiteral("削除"))),
      frame_(this) {
  setObjectName(QStringLiteral("Frm_StyCus"));
  setWindowTitle(QStringLiteral("Style (Custom)"));
  ApplySecondaryBackground(this);
  lst_->setObjectName(QStringLiteral("StyCusLst"));
  lst_->setSelectionMode(QAbstractItemView::SingleSelection);
  // Box 0 starts as the shown one, in step with the StyleIndex of 0 that Form_Load sets.
  for (std::size_t i = 0; i < txt_.size(); ++i) {
    auto* box = new customise::StyleTextBox(this, QStringLiteral("StyCusTxt%1").arg(i));
    box->setEnabled(i == 0);
    box->setVisible(i == 0);
    txt_[i] = box;
  }
  com1_->setObjectName(QStringLiteral("StyCusCom1"));
  com2_->setObjectName(QStringLiteral("StyCusCom2"));
  lbl1_.SetText(QStringLiteral("Caption:"));
  lbl2_.SetText(QStringLiteral("Text:"));
  // The boxes are named by the label beside them; the one shown is its buddy.
  lst_->setAccessibleName(QStringLiteral("Styles"));
  NameByLabel(cmb_, lbl1_.Up());
  // Each call makes its box the label's buddy in place of the one before, so going backwards
  // leaves box 0 as the buddy.
  for (auto box = txt_.rbegin(); box != txt_.rend(); ++box) NameByLabel(*box, lbl2_.Up());

  QWidget* order[] = {lst_,    cmb_,    txt_[0], txt_[1], txt_[2], txt_[3],
                      txt_[4], txt_[5], txt_[6], txt_[7], com1_,   com2_};
  for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

  connect(lst_, &QListWidget::currentRowChanged, this, &Frm_StyCus::StyCusLst_Click);
  connect(cmb_, &QComboBox::editTextChanged, this, &Frm_StyCus::StyCusCmb_Change);
  connect(com1_, &QPushButton::clicked, this, &Frm_StyCus::StyCusCom1_Click);
  connect(com2_, &QPushButton::clicked, this, &Frm_StyCus::StyCusCom2_Click);
  connect(comIn_, &PictureButton::Action, this, &Frm_StyCus::StyCusComIn_MouseUp);
  connect(comDel_, &PictureButton::Action, this, &Frm_StyCus::StyCusComDel_MouseUp);
}

Frm_StyCus::Answer Frm_StyCus::ShowModal(Frm_Base& base) {
  Frm_StyCus dialog(base);
  dialog.Form_Load();
  return dialog.Run<Answer>();
}

void Frm_StyCus::Form_Load() {
  core::AppState& st = Mdl1::State();
  ApplyLabelFontSize(this, st.Settings.LabelFontSize);
  // The page font, as the pages have it.
  const QFont pageFont = main_.Txt(0)->font();
  for (PageBox* box : txt_) box->setFont(pageFont);

  const core::TwipSize unit = LayoutUnit(unit_);
  const customise::StyCusRemembered remembered{st.StyCusTop, st.StyCusLeft, st.StyCusWidth,
                                               st.StyCusHeight};
  // Size and place, on the main window's monitor: a remembered value is the
  // outer window's; only the default size is a client size.
  const customise::OpeningMonitor on = customise::OpeningMonitorOf(&main_);
  // Captured by value, as the function is kept and may run again with the real frame after
  // Form_Load has returned.
  placement_.Place([remembered, unit, on](core::TwipSize frame) {
    return customise::StyCusOpeningOuterOn(remembered, frame, unit, on);
  });

  const customise::StyCusMeasures measures{
      lbl1_.Measured(), lbl2_.Measured(),
      customise::CaptionFieldHeight(customise::CaptionFieldFontNeeds(*cmb_)), comDel_->FaceTwips(),
      comIn_->FaceTwips()};
  // ClientTwips is read after Place, so the layout fits the size the window was really given.
  layout_ = customise::LayoutStyCus(unit, ClientTwips(this), measures);
  // Place resizes the window, and a Form_Resize during that would have no layout to start from;
  // from here on it may run.
  laidOut_ = true;
  // Adds the frame lines, which LayoutStyCus leaves out, and moves the controls to their places.
  Form_Resize();

  // The menu, not the stored array, is the source of the captions shown.
  const MainMenus& menus = main_.Menus();
  for (std::size_t i = 0; i < st.Settings.StyleCaption.size(); ++i) {
    st.Settings.StyleCaption[i] = ToU16(menus.MnuTxtStyleItem[i]->text());
    lst_->addItem(FromU16(st.Settings.StyleCaption[i]));
  }
  const std::array<std::u16string, 8>& texts = Mdl1::Texts(core::KeptGroup::StyleTexts);
  for (std::size_t i = 0; i < txt_.size(); ++i) txt_[i]->SetFileText(FromU16(texts[i]));
  comDel_->ShowUp();
  comIn_->ShowUp();
  // Set before the row is selected: StyCusLst_Click then finds its box already shown and only
  // fills the caption field.
  st.StyleIndex = 0;
  lst_->setCurrentRow(0);
}

void Frm_StyCus::Form_Resize() {
  if (!laidOut_) return;
  // Each layout is worked out from the one before, since below the follow limits controls stay
  // where they last were.
  layout_ = customise::RelayoutStyCus(layout_, ClientTwips(this));
  ApplyLayout();
}

void Frm_StyCus::ApplyLayout() {
  const customise::StyCusLayout& l = layout_;
  com1_->setGeometry(PixelRect(l.ok));
  com2_->setGeometry(PixelRect(l.cancel));
  lst_->setGeometry(PixelRect(l.list));
  lbl1_.Place(l.caption);
  cmb_->setGeometry(PixelRect(l.field));
  lbl2_.Place(l.text);
  comDel_->move(platform::TwipsToPixelsX(l.del.left), platform::TwipsToPixelsY(l.del.top));
  comIn_->move(platform::TwipsToPixelsX(l.import.left), platform::TwipsToPixelsY(l.import.top));
  // The boxes share one rectangle, hidden ones too, so switching styles needs no new layout.
  for (PageBox* box : txt_) box->setGeometry(PixelRect(l.boxes));
  frame_.Draw(l.frame);
}

void Frm_StyCus::StyCusLst_Click() {
  const int k = lst_->currentRow();
  if (k < 0) return;
  // The list has already moved on, so the StyCusCmb_Change this fires writes to the new row, not
  // the old.
  cmb_->setEditText(lst_->item(k)->text());
  core::AppState& st = Mdl1::State();
  // Going from 2 to 5 shows box 5 and hides box 2. For an unchanged row the same steps would hide
  // the very box they had just shown.
  if (k != st.StyleIndex) {
    // The new box is shown before the old one goes; edits stay in each box.
    StyCusTxt(k)->setEnabled(true);
    StyCusTxt(k)->setVisible(true);
    StyCusTxt(st.StyleIndex)->setEnabled(false);
    StyCusTxt(st.StyleIndex)->setVisible(false);
    lbl2_.Up()->setBuddy(StyCusTxt(k));
  }
  // Comes last, as the lines above still need the old index to hide its box.
  st.StyleIndex = static_cast<std::uint8_t>(k);
}

void Frm_StyCus::StyCusCmb_Change() {
  if (QListWidgetItem* item = lst_->currentItem()) item->setText(cmb_->currentText());
}

void Frm_StyCus::StyCusComIn_MouseUp() {
  PageBox* box = StyCusTxt(Mdl1::State().StyleIndex);
  // The text goes into the box alone, so Cancel discards an import too.
  if (const auto message = commands::InputTextFile(this, 1, *box)) ShowMessage(this, *message);
}

void Frm_StyCus::StyCusComDel_MouseUp() {
  Mdl1::State().ConfirmMode = 3;
  // The shown box is the one of the selected list item.
  Frm_Del::Ask(main_, StyCusTxt(Mdl1::State().StyleIndex));
}

void Frm_StyCus::StyCusCom1_Click() {
  core::AppState& st = Mdl1::State();
  const MainMenus& menus = main_.Menus();
  for (std::size_t i = 0; i < st.Settings.StyleCaption.size(); ++i)
    st.Settings.StyleCaption[i] = ToU16(lst_->item(static_cast<int>(i))->text());
  // The next Form_Load reads the captions from the menu, so they have to be there as well as in
  // the settings.
  for (std::size_t i = 0; i < st.Settings.StyleCaption.size(); ++i)
    menus.MnuTxtStyleItem[i]->setText(FromU16(st.Settings.StyleCaption[i]));
  std::array<std::u16string, 8>& texts = Mdl1::Texts(core::KeptGroup::StyleTexts);
  // This writes to the stored array itself; hidden boxes are read as well, as each holds its own
  // edits.
  for (std::size_t i = 0; i < txt_.size(); ++i) texts[i] = ToU16(txt_[i]->FileText());
  // The recovery record follows the committed styles and stamps.
  Mdl1::RecordChanged();
  CloseWith(Pressed::Ok);
}

void Frm_StyCus::StyCusCom2_Click() { CloseWith(Pressed::Cancel); }

void Frm_StyCus::Form_QueryUnload() {
  // The size is kept too, as the outer window's, which is how Form_Load hands it to
  // StyCusOpeningOuterOn.
  const core::TwipRect outer = placement_.OuterNow();
  core::AppState& st = Mdl1::State();
  st.StyCusTop = outer.top;
  st.StyCusLeft = outer.left;
  st.StyCusWidth = outer.width;
  st.StyCusHeight = outer.height;
}
