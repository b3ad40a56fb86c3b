#include "dialogs/frm_font.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/mdl1.h"
#include "dialogs/accessible_tree.h"
#include "dialogs/font_layout.h"
#include "dialogs/label_size.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "platform/twips.h"

namespace {
QString CurrentSizeText() { return QString::number(Mdl1::State().Settings.LabelFontSize); }
}  // namespace

Frm_Font::Frm_Font(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      unit_(CreateBase(this)),
      lbl1_(this, QStringLiteral("FontLbl1")),
      cmb1_(new QComboBox(this)),
      com1_(new QPushButton(QStringLiteral("OK"), this)),
      com2_(new QPushButton(QStringLiteral("Cancel"), this)),
      frame_(this) {
  setObjectName(QStringLiteral("Frm_Font"));
  PresentAccessibleWindow(this, QAccessible::Dialog);
  ApplySecondaryBackground(this);
  cmb1_->setObjectName(QStringLiteral("FontCmb1"));
  com1_->setObjectName(QStringLiteral("FontCom1"));
  com2_->setObjectName(QStringLiteral("FontCom2"));

  cmb1_->setEditable(true);
  // What is typed is checked, never completed from the list or added to it:
  // typing 1 must leave 1, not 10.
  cmb1_->setCompleter(nullptr);
  cmb1_->setInsertPolicy(QComboBox::NoInsert);
  // Enter in the field is OK.
  com1_->setDefault(true);
  setTabOrder(cmb1_, com1_);
  setTabOrder(com1_, com2_);
  cmb1_->setFocus();

  // textEdited comes only from the user's edits: neither a pick from the list
  // nor the text the dialog sets itself runs the check.
  connect(cmb1_->lineEdit(), &QLineEdit::textEdited, this, &Frm_Font::FontCmb1_Change);
  connect(com1_, &QPushButton::clicked, this, &Frm_Font::FontCom1_Click);
  connect(com2_, &QPushButton::clicked, this, &Frm_Font::FontCom2_Click);
}

void Frm_Font::ShowModal(QWidget* parent) {
  Frm_Font dialog(parent);
  dialog.Form_Load();
  if (const auto preset = NextAnswer<Answer>::Take()) {
    if (*preset == Answer::Ok)
      dialog.FontCom1_Click();
    else if (*preset == Answer::Cancel)
      dialog.FontCom2_Click();
    else
      dialog.reject();
    return;
  }
  dialog.exec();
}

void Frm_Font::Form_Load() {
  const core::AppState& st = Mdl1::State();
  setWindowTitle(QStringLiteral("Label (Custom)"));
  lbl1_.SetText(QStringLiteral("Label Size:"));
  NameByLabel(cmb1_, lbl1_.Up());
  ApplyLabelFontSize(this, st.Settings.LabelFontSize);

  // The field is as high as its font needs; the dialog grows with it.
  const int fieldHeight = platform::PixelsToTwipsY(cmb1_->sizeHint().height());
  const FontLayout layout = LayoutFont(LayoutUnit(unit_), lbl1_.Measured(), fieldHeight);
  SetFixedClientSize(this, layout.client);
  lbl1_.Place(layout.heading);
  cmb1_->setGeometry(PixelRect(layout.field));
  com1_->setGeometry(PixelRect(layout.ok));
  com2_->setGeometry(PixelRect(layout.cancel));
  // The frame follows the client area as the window has it in whole pixels.
  frame_.Draw(SunkenFrame(ClientTwips(this)));

  for (int size = 8; size <= 15; ++size) cmb1_->addItem(QString::number(size));
  cmb1_->setEditText(CurrentSizeText());
  cmb1_->lineEdit()->selectAll();
  CentreOnScreen(this);
}

void Frm_Font::FontCmb1_Change() {
  if (TypedLabelSize(cmb1_->currentText().toStdU16String())) return;
  // The replacement is selected, so the next digit typed takes its place.
  cmb1_->setEditText(CurrentSizeText());
  cmb1_->lineEdit()->selectAll();
}

void Frm_Font::FontCom1_Click() {
  core::AppState& st = Mdl1::State();
  // The field holds a size from 1 to 18, a list item or the current size.
  bool isNumber = false;
  const int typed = cmb1_->currentText().toInt(&isNumber);
  const int size = isNumber ? typed : st.Settings.LabelFontSize;
  if (size != st.Settings.LabelFontSize && st.CldShown == 1) {
    // An open calendar keeps the layout it was built with.
    ShowMessage(this, QStringLiteral("Labelのｻｲｽﾞが変更されました。\n"
                                     "ｶﾚﾝﾀﾞｰのﾌｫｰﾑをいったん終了し、再び表示して下さい。"));
  }
  st.Settings.LabelFontSize = static_cast<std::int16_t>(size);
  accept();
}

void Frm_Font::FontCom2_Click() { reject(); }
