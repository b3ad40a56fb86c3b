// The main window's menu handlers: each runs one command on the page shown.
#include <QAction>

#include "commands/edit_commands.h"
#include "commands/style_stamp.h"
#include "commands/text_file.h"
#include "commands/text_font.h"
#include "commands/time_stamp.h"
#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "customise/frm_stmcus.h"
#include "customise/frm_stycus.h"
#include "dialogs/frm_font.h"
#include "dialogs/frm_ver.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base.h"
#include "main_window/page_box.h"

// The nine time items differ only in the number, 1 to 9, that they hand to InsertTimeStamp.
// CurrentTxt() is dereferenced here and in the handlers below without a null check, so they rely
// on it giving a box for the page shown.
void Frm_Base::MnuTime01_Click() { commands::InsertTimeStamp(*CurrentTxt(), 1); }
void Frm_Base::MnuTime02_Click() { commands::InsertTimeStamp(*CurrentTxt(), 2); }
void Frm_Base::MnuTime03_Click() { commands::InsertTimeStamp(*CurrentTxt(), 3); }
void Frm_Base::MnuTime04_Click() { commands::InsertTimeStamp(*CurrentTxt(), 4); }
void Frm_Base::MnuTime05_Click() { commands::InsertTimeStamp(*CurrentTxt(), 5); }
void Frm_Base::MnuTime06_Click() { commands::InsertTimeStamp(*CurrentTxt(), 6); }
void Frm_Base::MnuTime07_Click() { commands::InsertTimeStamp(*CurrentTxt(), 7); }
void Frm_Base::MnuTime08_Click() { commands::InsertTimeStamp(*CurrentTxt(), 8); }
void Frm_Base::MnuTime09_Click() { commands::InsertTimeStamp(*CurrentTxt(), 9); }

// Unlike a stamp, a style goes in by its item number, 1 to 8, so this handler doesn't need the
// menu's captions to be set first.
void Frm_Base::MnuTxtStyle_Click(int item) { commands::InsertStyle(*CurrentTxt(), item); }

void Frm_Base::MnuTxtStamp_Click(int item) {
  // A stamp inserts its item's caption, which always equals its StampText.
  ApplyMenuCaptions(core::KeptGroup::StampTexts);
  // The text is read off the menu item itself, so the captions have to be in place even if the
  // Stamp menu has never been shown. Items count from 1 and the array from 0: item 3 reads element
  // 2. There is no range check, so item must be 1 to 8.
  commands::InsertStamp(*CurrentTxt(),
                        menus_.MnuTxtStampItem[static_cast<std::size_t>(item - 1)]->text());
}

void Frm_Base::MnuTxtStyleCus_Click() { Frm_StyCus::ShowModal(*this); }
void Frm_Base::MnuTxtStampCus_Click() { Frm_StmCus::ShowModal(*this); }

// A failed read or write is told; the page keeps what it had.
void Frm_Base::MnuTxtIn_Click() {
  // The result is optional: the message box opens only when a message came back.
  if (const auto message = commands::InputTextFile(this, 0, *CurrentTxt()))
    ShowMessage(this, *message);
}
void Frm_Base::MnuTxtOut_Click() {
  if (const auto message = commands::OutputTextFile(this, *CurrentTxt()))
    ShowMessage(this, *message);
}

// The font is applied to the pages after a cancel too: it puts back what the
// record holds.
void Frm_Base::MnuFontCus_Click() {
  // The chooser works directly on the settings in the shared record, so ApplyPageFont has to come
  // after it to pick up the outcome.
  commands::ChooseTextFont(this, Mdl1::State().Settings);
  ApplyPageFont();
}
void Frm_Base::MnuFontLbl_Click() { Frm_Font::ShowModal(this); }

void Frm_Base::MnuTxtCld_Click() {
  // The record is marked before the window is shown, so whatever ShowCalendar runs already finds
  // the calendar marked as shown.
  Mdl1::State().CldShown = 1;
  ShowCalendar();
}

void Frm_Base::MnuEditCut_Click() { commands::Cut(*CurrentTxt()); }
void Frm_Base::MnuEditCopy_Click() { commands::Copy(*CurrentTxt()); }
void Frm_Base::MnuEditPaste_Click() { commands::Paste(*CurrentTxt()); }
void Frm_Base::MnuEditDel_Click() { commands::Delete(*CurrentTxt()); }

namespace {
// Ask takes no mode: the choice travels through the shared ConfirmMode, which must therefore be
// set before the call. The three callers below use 0 for deleting one page, 1 for deleting all and
// 2 for copying all.
void Confirm(Frm_Base& base, std::uint8_t mode) {
  Mdl1::State().ConfirmMode = mode;
  Frm_Del::Ask(base);
}
}  // namespace

void Frm_Base::MnuEditAllCopy_Click() { Confirm(*this, 2); }
void Frm_Base::MnuDelOne_Click() { Confirm(*this, 0); }
void Frm_Base::MnuDelAll_Click() { Confirm(*this, 1); }

// These numbers are the ones ShowStartModeChecks compares with to tick an item, so both places
// have to change together.
void Frm_Base::MnuStartST_Click() { SetStartMode(0); }
void Frm_Base::MnuStartMI_Click() { SetStartMode(1); }
void Frm_Base::MnuStartMA_Click() { SetStartMode(2); }
void Frm_Base::MnuMoveUL_Click() { MoveToCorner(Corner::UpperLeft); }
void Frm_Base::MnuMoveLL_Click() { MoveToCorner(Corner::LowerLeft); }
void Frm_Base::MnuMoveUR_Click() { MoveToCorner(Corner::UpperRight); }
void Frm_Base::MnuMoveLR_Click() { MoveToCorner(Corner::LowerRight); }

void Frm_Base::MnuVer_Click() { Frm_Ver::ShowModal(this); }
// This goes through close(), so closeEvent runs and the user is asked about saving. EndProgram
// would skip that.
void Frm_Base::MnuEnd_Click() { close(); }

// The menu actions in menus_ must exist before this runs, and it should run once only: Qt keeps
// duplicate connections, so a second run would carry out each command twice per choice.
void Frm_Base::ConnectMenus() {
  const MainMenus& m = menus_;
  void (Frm_Base::*const time[9])() = {
      &Frm_Base::MnuTime01_Click, &Frm_Base::MnuTime02_Click, &Frm_Base::MnuTime03_Click,
      &Frm_Base::MnuTime04_Click, &Frm_Base::MnuTime05_Click, &Frm_Base::MnuTime06_Click,
      &Frm_Base::MnuTime07_Click, &Frm_Base::MnuTime08_Click, &Frm_Base::MnuTime09_Click};
  // Position ties each item to its handler: element 0 goes to MnuTime01_Click, which inserts stamp
  // 1. Reordering either array would insert the wrong stamp.
  for (std::size_t i = 0; i < 9; ++i) connect(m.MnuTimeItem[i], &QAction::triggered, this, time[i]);
  for (std::size_t i = 0; i < 8; ++i) {
    // The lambdas capture the item number by value, because they run long after the loop has
    // ended. Index 0 becomes item 1, and index 7 item 8.
    const int item = static_cast<int>(i) + 1;
    connect(m.MnuTxtStyleItem[i], &QAction::triggered, this,
            [this, item] { MnuTxtStyle_Click(item); });
    connect(m.MnuTxtStampItem[i], &QAction::triggered, this,
            [this, item] { MnuTxtStamp_Click(item); });
  }
  // Commands without an argument are wired from this table, so a new one needs just a row here.
  // Their handlers take no parameter, and Qt drops the checked flag that triggered carries.
  const std::pair<QAction*, void (Frm_Base::*)()> plain[] = {
      {m.MnuTxtStyleCus, &Frm_Base::MnuTxtStyleCus_Click},
      {m.MnuTxtStampCus, &Frm_Base::MnuTxtStampCus_Click},
      {m.MnuTxtIn, &Frm_Base::MnuTxtIn_Click},
      {m.MnuTxtOut, &Frm_Base::MnuTxtOut_Click},
      {m.MnuTxtCld, &Frm_Base::MnuTxtCld_Click},
      {m.MnuEditCut, &Frm_Base::MnuEditCut_Click},
      {m.MnuEditCopy, &Frm_Base::MnuEditCopy_Click},
      {m.MnuEditPaste, &Frm_Base::MnuEditPaste_Click},
      {m.MnuEditDel, &Frm_Base::MnuEditDel_Click},
      {m.MnuEditAllCopy, &Frm_Base::MnuEditAllCopy_Click},
      {m.MnuDelOne, &Frm_Base::MnuDelOne_Click},
      {m.MnuDelAll, &Frm_Base::MnuDelAll_Click},
      {m.MnuFontCus, &Frm_Base::MnuFontCus_Click},
      {m.MnuFontLbl, &Frm_Base::MnuFontLbl_Click},
      {m.MnuStartST, &Frm_Base::MnuStartST_Click},
      {m.MnuStartMI, &Frm_Base::MnuStartMI_Click},
      {m.MnuStartMA, &Frm_Base::MnuStartMA_Click},
      {m.MnuMoveUL, &Frm_Base::MnuMoveUL_Click},
      {m.MnuMoveLL, &Frm_Base::MnuMoveLL_Click},
      {m.MnuMoveUR, &Frm_Base::MnuMoveUR_Click},
      {m.MnuMoveLR, &Frm_Base::MnuMoveLR_Click},
      {m.MnuVer, &Frm_Base::MnuVer_Click},
      {m.MnuEnd, &Frm_Base::MnuEnd_Click},
  };
  for (const auto& [action, handler] : plain) connect(action, &QAction::triggered, this, handler);
  CaptionMenusWhenShown();
}
