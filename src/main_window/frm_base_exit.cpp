// The main window's exit: the save question, the save and the end.
#include <QApplication>
#include <QCloseEvent>

#include "commands/text_convert.h"
#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "core/settings_file.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base.h"
#include "main_window/kept_check_ahead.h"
#include "main_window/page_box.h"
#include "main_window/recovery_record.h"
#include "platform/cp932.h"
#include "platform/off_screen.h"
#include "platform/twips.h"

using commands::FromU16;
using commands::ToU16;

namespace {
// The reason names the file (and the text that does not fit, if that is why).
// At the session's end the program goes anyway, its texts kept for the next
// start.
QString SaveFailureText(const core::SaveError& error, bool sessionEnding) {
  return QString::fromStdString(error.reason) +
         (sessionEnding
              ? QStringLiteral("\nプログラムはセッションとともに終了します。テキストは次の起動時に復元できます。")
              : QStringLiteral("\nプログラムは終了しません。テキストはそのまま残っています。"));
}
}  // namespace

bool Frm_Base::MayReplaceSettingsFile() {
  using Kind = platform::ReplaceAccess::Kind;
  const Kind kind = settingsAccess_.kind;
  if (replaceConfirmed_ || (kind != Kind::Unreadable && kind != Kind::ReadOnly)) return true;
  core::AppState& st = Mdl1::State();
  const std::uint8_t mode = st.ConfirmMode;
  st.ConfirmMode = kind == Kind::Unreadable ? 6 : 7;
  replaceConfirmed_ = Frm_Del::Ask(*this) == Frm_Del::Answer::Ok;
  st.ConfirmMode = mode;
  return replaceConfirmed_;
}

void Frm_Base::TakeWindowIntoRecord(core::SettingsRecord& rec) const {
  if (Mdl1::State().CldShown == 1) {
    if (const auto p = CalendarTopLeft()) {
      rec.CldLeft = p->x;
      rec.CldTop = p->y;
    }
    rec.CldOpen = 1;
  } else {
    rec.CldOpen = 0;
  }
  const core::TwipRect outer = NormalOuterTwips();
  rec.BaseLeft = outer.left;
  rec.BaseTop = outer.top;
  rec.BaseWidth = outer.width;
  rec.BaseHeight = outer.height;
  const core::TwipSize screen = platform::ScreenSizeTwips();
  rec.ScreenWidth = screen.width;
  rec.ScreenHeight = screen.height;
}

void Frm_Base::TakePagesIntoRecord(core::SettingsRecord& rec) const {
  for (int i = 0; i < core::kPageCount; ++i) {
    const auto n = static_cast<std::size_t>(i);
    const PageNow page = PageAsItStands(i);
    if (page.box != nullptr) {
      rec.PageText[n] = ToU16(page.box->FileText());
    } else if (page.recordText != nullptr) {
      // A page never used is saved from the text it was given, with its line
      // breaks as an opened page writes them: a lone CR or LF becomes CR LF;
      // unless that would make it too long for the file, when it goes back as
      // it was given (a page the file could hold always saves).
      std::u16string typed =
          ToU16(FileTextFromBoxText(BoxTextFromFileText(FromU16(*page.recordText))));
      rec.PageText[n] = platform::Cp932Length(typed) <= core::kMaxTextBytes ? std::move(typed)
                                                                              : *page.recordText;
    }
    // A page never used and kept as the file's bytes goes back as they are
    // when they are already in their saved form, otherwise with its line
    // breaks made the same way (the one check is made as it is written).
  }
}

Frm_Base::SaveInputs Frm_Base::SaveInputsNow(const core::SettingsRecord& rec) const {
  SaveInputs in;
  in.window = {rec.BaseLeft,  rec.BaseTop,     rec.BaseWidth, rec.BaseHeight, rec.ScreenWidth,
               rec.ScreenHeight, rec.CldLeft, rec.CldTop,    rec.CldOpen};
  in.recordChanges = Mdl1::RecordChangeCount();
  for (std::size_t i = 0; i < txt_.size(); ++i)
    in.pages[i] = {txt_[i], txt_[i] != nullptr ? txt_[i]->EditCount() : 0};
  return in;
}

core::EncodedSettings Frm_Base::EncodeForExit(core::SettingsRecord& rec) const {
  TakePagesIntoRecord(rec);
  const core::KeptChecks* checks = keptChecks_ != nullptr ? &keptChecks_->Checks() : nullptr;
  return core::EncodeSettings(rec, &keptPages_, &Mdl1::State().KeptTexts,
                              core::KeptPageBreaks::AsTyped, checks);
}

void Frm_Base::PrepareExitSave() {
  if (!askingToSave_ || ending_) return;
  core::SettingsRecord& rec = Mdl1::State().Settings;
  TakeWindowIntoRecord(rec);
  core::EncodedSettings encoded = EncodeForExit(rec);
  preparedSave_.emplace(PreparedSave{SaveInputsNow(rec), std::move(encoded)});
}

bool Frm_Base::SaveSettingsAndExit() {
  core::AppState& st = Mdl1::State();
  // Cancel (or the close box) keeps the old file, and the program ends as
  // Cancel at the exit ends it.
  if (!MayReplaceSettingsFile()) {
    EndProgram();
    return true;
  }
  core::SettingsRecord& rec = st.Settings;
  TakeWindowIntoRecord(rec);
  // The bytes worked out while the question was up serve when nothing they
  // came from has changed since (the window moved, a page, the record);
  // otherwise the record is encoded now. The file's bytes are the same.
  std::optional<PreparedSave> prepared = std::move(preparedSave_);
  preparedSave_.reset();
  const core::EncodedSettings encoded = prepared && prepared->inputs == SaveInputsNow(rec)
                                            ? std::move(prepared->encoded)
                                            : EncodeForExit(rec);
  // The recovery record's last write ends before the settings file is
  // replaced, so a record left behind by a kill now is older than the file.
  recovery_->WaitForWrite(false);
  if (const auto error =
          core::SaveEncodedSettings(st.AppDir + core::kSettingsFileName, encoded)) {
    ShowMessage(this, SaveFailureText(*error, sessionEnding_));
    return false;
  }
  EndProgram();
  return true;
}

void Frm_Base::EndProgram() {
  ending_ = true;
  // The settings file is safe (or kept) by now: the windows leave the screen
  // first, so the user sees the program go before the rest of its end (the
  // record's removal, the end of the process) has run.
  platform::TakeWindowsOffScreenNow();
  // Every normal end leaves the folder with the settings file alone.
  recovery_->EndNormally();
  if (onNormalEnd_) onNormalEnd_();
  // Every other window goes with the main window, without its own close handling.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != this && w->isVisible()) w->hide();
  close();
  QCoreApplication::quit();
}

Frm_Del::Answer Frm_Base::AskToSave() {
  // Every change is in the recovery record before the question comes up:
  // whatever ends the program during the question or the save (a kill, the
  // session ending it anyway), the next start offers every character.
  // Its failures are told later: the save tells its own.
  if (recovery_->Pending()) recovery_->Flush(false);
  // A question asked at the session's end may stand above another one of
  // Frm_Del's, which must still do its own action when it is answered.
  std::uint8_t& mode = Mdl1::State().ConfirmMode;
  const std::uint8_t before = mode;
  mode = 4;
  askingToSave_ = true;
  const Frm_Del::Answer answer = Frm_Del::Ask(*this);
  askingToSave_ = false;
  preparedSave_.reset();
  mode = before;
  return answer;
}

void Frm_Base::closeEvent(QCloseEvent* event) {
  if (!ending_) {
    const Frm_Del::Answer answer = AskToSave();
    // OK whose save failed: the user has been told; stay open, nothing is lost.
    if (answer == Frm_Del::Answer::Ok && !ending_) {
      event->ignore();
      return;
    }
    // The dialog's close box: the main window closes without saving, and the
    // program goes with it.
    if (!ending_) EndProgram();
  }
  event->accept();
}

