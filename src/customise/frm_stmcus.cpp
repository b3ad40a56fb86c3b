/*
 * Loads the menu's stamp captions into a list, lets the edit field rewrite the selected row, and
 * on OK copies the rows to the settings and back to the menu. ShowModal builds the dialog, has
 * Form_Load lay it out and fill it, then runs it. Until OK the edits live in the list items alone,
 * so Cancel has nothing to undo. Form_QueryUnload leaves the window's position in the shared
 * AppState, where the next Form_Load picks it up.
 */
#include "customise/frm_stmcus.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "commands/text_convert.h"
#include "core/mdl1.h"
#include "customise/cus_fields.h"
#include "customise/cus_placement.h"
#include "customise/opening_monitor.h"
#include "dialogs/accessible_tree.h"
#include "main_window/frm_base.h"
#include "platform/twips.h"

namespace {
// The frame this dialog had when it last closed, for the next opening.
QSize& LastFrame() {
  // A default QSize is invalid (-1 x -1), which tells "no frame yet" from a frame of no width.
  static QSize frame;
  return frame;
}
}  // namespace

Frm_StmCus::Frm_StmCus(Frm_Base& base)
    : CusDialog(base, LastFrame()),
      main_(base),
      unit_(CreateBase(this)),
      lst_(new QListWidget(this)),
      cmb_(customise::NewCaptionField(this, QStringLiteral("StmCusCmb"))),
      com1_(new QPushButton(QStringLiteral("OK"), this)),
      com2_(new QPushButton(QStringLiteral("Cancel"), this)),
      lbl_(this, QStringLiteral("StmCusLbl")),
      frame_(this) {
  setObjectName(QStringLiteral("Frm_StmCus"));
  setWindowTitle(QStringLiteral("Stamp (Custom)"));
  ApplySecondaryBackground(this);
  lst_->setObjectName(QStringLiteral("StmCusLst"));
  lst_->setSelectionMode(QAbstractItemView::SingleSelection);
  com1_->setObjectName(QStringLiteral("StmCusCom1"));
  com2_->setObjectName(QStringLiteral("StmCusCom2"));
  // Set before NameByLabel, which copies the label's text at the moment of the call.
  lbl_.SetText(QStringLiteral("Caption:"));
  lst_->setAccessibleName(QStringLiteral("Stamps"));
  NameByLabel(cmb_, lbl_.Up());
  setTabOrder(lst_, cmb_);
  setTabOrder(cmb_, com1_);
  setTabOrder(com1_, com2_);
  connect(lst_, &QListWidget::currentRowChanged, this, &Frm_StmCus::StmCusLst_Click);
  connect(cmb_, &QComboBox::editTextChanged, this, &Frm_StmCus::StmCusCmb_Change);
  connect(com1_, &QPushButton::clicked, this, &Frm_StmCus::StmCusCom1_Click);
  connect(com2_, &QPushButton::clicked, this, &Frm_StmCus::StmCusCom2_Click);
}

Frm_StmCus::Answer Frm_StmCus::ShowModal(Frm_Base& base) {
  Frm_StmCus dialog(base);
  dialog.Form_Load();
  return dialog.Run<Answer>();
}

void Frm_StmCus::Form_Load() {
  core::AppState& st = Mdl1::State();
  ApplyLabelFontSize(this, st.Settings.LabelFontSize);

  const core::TwipSize unit = LayoutUnit(unit_);
  // A unit of 120 x 240 twips, say, gives a client area of 4200 x 3600; it is set before
  // ClientTwips reads it for the layout.
  SetFixedClientSize(this, customise::StmCusClientSize(unit));
  const core::TwipSize client = ClientTwips(this);
  const customise::StmCusLayout layout = customise::LayoutStmCus(
      unit, client, lbl_.Measured(),
      customise::CaptionFieldHeight(customise::CaptionFieldFontNeeds(*cmb_)));
  lst_->setGeometry(PixelRect(layout.list));
  lbl_.Place(layout.label);
  cmb_->setGeometry(PixelRect(layout.field));
  com1_->setGeometry(PixelRect(layout.ok));
  com2_->setGeometry(PixelRect(layout.cancel));
  frame_.Draw(layout.frame);

  // On the main window's monitor.
  const customise::OpeningMonitor on = customise::OpeningMonitorOf(&main_);
  const std::int32_t top = st.StmCusTop;
  const std::int32_t left = st.StmCusLeft;
  // Captured by value because the function is kept and may run again after Form_Load has returned,
  // once the real frame is known. A client area of 4200 x 3600 with a frame of 120 x 500 makes an
  // outer size of 4320 x 4100.
  placement_.Place([client, on, top, left](core::TwipSize frame) {
    const core::TwipSize outer{client.width + frame.width, client.height + frame.height};
    const core::TwipPoint at = customise::OpeningPositionOn(top, left, on, outer);
    return core::TwipRect{at.x, at.y, outer.width, outer.height};
  });

  // The menu, not the stored array, is the source of the stamps shown.
  const MainMenus& menus = main_.Menus();
  // Row i must stay stamp i, as StmCusCom1_Click stores the rows by number.
  for (std::size_t i = 0; i < st.Settings.StampText.size(); ++i) {
    st.Settings.StampText[i] = commands::ToU16(menus.MnuTxtStampItem[i]->text());
    lst_->addItem(commands::FromU16(st.Settings.StampText[i]));
  }
  // Fires currentRowChanged, which fills the caption field through StmCusLst_Click.
  lst_->setCurrentRow(0);
}

void Frm_StmCus::StmCusLst_Click() {
  // Setting the field fires StmCusCmb_Change in turn; the list has already moved on, so the text
  // goes back to the row it came from and the exchange ends there.
  if (const QListWidgetItem* item = lst_->currentItem()) cmb_->setEditText(item->text());
}

void Frm_StmCus::StmCusCmb_Change() {
  if (QListWidgetItem* item = lst_->currentItem()) item->setText(cmb_->currentText());
}

void Frm_StmCus::StmCusCom1_Click() {
  core::AppState& st = Mdl1::State();
  const MainMenus& menus = main_.Menus();
  for (int i = 0; i < core::kStampCount; ++i)
    st.Settings.StampText[static_cast<std::size_t>(i)] = commands::ToU16(lst_->item(i)->text());
  for (std::size_t i = 0; i < st.Settings.StampText.size(); ++i)
    menus.MnuTxtStampItem[i]->setText(commands::FromU16(st.Settings.StampText[i]));
  // The recovery record follows the committed styles and stamps.
  Mdl1::RecordChanged();
  CloseWith(Pressed::Ok);
}

void Frm_StmCus::StmCusCom2_Click() { CloseWith(Pressed::Cancel); }

void Frm_StmCus::Form_QueryUnload() {
  // Only the position is kept, as Form_Load works out the size anew at each opening.
  const core::TwipRect outer = placement_.OuterNow();
  core::AppState& st = Mdl1::State();
  st.StmCusTop = outer.top;
  st.StmCusLeft = outer.left;
}
