/*
 * Builds a small modal dialog of three raised text lines and an OK button and runs it until it is
 * dismissed. The constructor only creates the controls; Form_Load has to run before exec, because
 * it sets the texts and fonts, fixes the client size and places everything from the measured
 * labels. A preset answer ends the call without entering exec.
 */
#include "dialogs/frm_ver.h"

#include <QLabel>
#include <QPushButton>

#include "core/mdl1.h"
#include "dialogs/accessible_tree.h"
#include "dialogs/keep_open_on_escape.h"
#include "dialogs/next_answer.h"
#include "dialogs/ver_layout.h"

Frm_Ver::Frm_Ver(QWidget* parent)
    : QDialog(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      unit_(CreateBase(this)),
      lbl1_(this, QStringLiteral("VerLbl1")),
      lbl2_(this, QStringLiteral("VerLbl2")),
      lbl3_(this, QStringLiteral("VerLbl3")),
      com1_(new QPushButton(QStringLiteral("OK"), this)),
      frame_(this) {
  setObjectName(QStringLiteral("Frm_Ver"));
  PresentAccessibleWindow(this, QAccessible::Dialog);
  ApplySecondaryBackground(this);
  com1_->setObjectName(QStringLiteral("VerCom1"));
  KeepOpenOnEscape(this);
  com1_->setFocus();
  connect(com1_, &QPushButton::clicked, this, &Frm_Ver::VerCom1_Click);
}

void Frm_Ver::ShowModal(QWidget* parent) {
  Frm_Ver dialog(parent);
  dialog.Form_Load();
  if (const auto preset = NextAnswer<Answer>::Take()) {
    // Through the button itself, as a click goes.
    if (*preset == Answer::Ok) {
      dialog.com1_->click();
    } else {
      dialog.close();
    }
    return;
  }
  dialog.exec();
}

void Frm_Ver::Form_Load() {
  setWindowTitle(QStringLiteral("P-Note (Version)"));
  lbl1_.SetText(QStringLiteral("Pollen-Note Ver0.14"));
  lbl2_.SetText(QStringLiteral("Copyright (C) 2026 G_MOSS"));
  lbl3_.SetText(QStringLiteral("Produce by G_MOSS"));
  lbl3_.SetFamily(QStringLiteral("ＭＳ Ｐゴシック"));

  const core::TwipSize unit = LayoutUnit(unit_);
  SetFixedClientSize(this, VerClientSize(unit));
  const int points = Mdl1::State().Settings.LabelFontSize;
  // Fonts are set before anything is measured: Measured reads the size hint at the current font,
  // so a later change would leave rectangles of the wrong size.
  ApplyLabelFontSize(this, points);
  // Has to follow ApplyLabelFontSize, which would set this label back to the common size; a
  // setting of 9 gives 10 here.
  lbl3_.SetPointSize(points + 1);

  const VerLayout layout =
      LayoutVer(unit, ClientTwips(this), {lbl1_.Measured(), lbl2_.Measured(), lbl3_.Measured()});
  com1_->setGeometry(PixelRect(layout.ok));
  lbl1_.Place(layout.lines[0]);
  lbl2_.Place(layout.lines[1]);
  lbl3_.Place(layout.lines[2]);
  frame_.Draw(layout.frame);
  CentreOnScreen(this);
}

void Frm_Ver::VerCom1_Click() { accept(); }
