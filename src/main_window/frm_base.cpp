#include "main_window/frm_base.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>

#include "calendar/frm_cld.h"
#include "commands/text_convert.h"
#include "commands/text_font.h"
#include "confirm/frm_del.h"
#include "core/mdl1.h"
#include "core/page_steps.h"
#include "core/settings_file.h"
#include "dialogs/accessible_tree.h"
#include "dialogs/line_element.h"
#include "main_window/kept_check_ahead.h"
#include "main_window/menu_input.h"
#include "main_window/page_box.h"
#include "main_window/recovery_record.h"
#include "platform/cp932.h"
#include "platform/settings_dir.h"
#include "platform/single_instance.h"
#include "platform/twips.h"

using commands::FromU16;
using commands::ToU16;

Frm_Base::Frm_Base(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Frm_Base"));
  PresentAccessibleWindow(this, QAccessible::Window);
  setWindowTitle(QStringLiteral("Pollen-Note (Page.1/20)"));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  setPalette(pal);
  setAutoFillBackground(true);

  base_ = new QLabel(this);
  base_->setObjectName(QStringLiteral("Base"));
  base_->setFixedSize(10, 10);
  base_->hide();
  LeaveOutOfAccessibleTree(base_);

  CreatePages();
  CreateButtons();
  CreateLines();
  menus_ = BuildMainMenus(this);
  ConnectMenus();
  recovery_ = std::make_unique<RecoveryRecord>(*this);
  menuInput_ = new MenuInput(this);
  for (QMenu* menu : {menus_.MnuFile, menus_.MnuTime, menus_.MnuTxt, menus_.MnuEdit, menus_.MnuDel})
    menuInput_->Watch(menu);
  WatchWindowManager();
  WatchCalendarReports();
}

Frm_Base::~Frm_Base() = default;

void Frm_Base::CreatePages() { txt_[0] = CreatePage(0); }

PageBox* Frm_Base::CreatePage(int index) const {
  // Logically const: the box is made when first asked for.
  auto* self = const_cast<Frm_Base*>(this);
  auto* box = new PageBox(self, index);
  // Read out as the title names the page.
  box->setAccessibleName(QStringLiteral("Page.%1/20").arg(index + 1));
  const bool first = index == 0;
  box->setEnabled(first);
  box->setVisible(first);
  if (!first) {
    // All pages share page 1's font, place and stacking (under the buttons
    // and frame lines, which were made after page 1).
    if (txt_[0]->testAttribute(Qt::WA_SetFont)) box->setFont(txt_[0]->font());
    if (pageRect_.isValid()) box->setGeometry(pageRect_);
    box->stackUnder(txt_[0]);
  }
  // The boxes pass the command keys on once they have had them.
  connect(box, &PageBox::CommandKey, self, &Frm_Base::HandleKey);
  // The text goes in as the box is first shown, or when it is handed out
  // before (Txt).
  auto& kept = keptPages_[static_cast<std::size_t>(index)];
  if (kept) {
    box->SetFileTextWhenShown(FromU16(platform::DecodeCp932(*kept)));
    kept.reset();
  } else if (const std::u16string& text =
                 Mdl1::State().Settings.PageText[static_cast<std::size_t>(index)];
             !text.empty()) {
    // A text the record holds for the page (one taken back from the
    // recovery record).
    box->SetFileTextWhenShown(FromU16(text));
  }
  return box;
}

PageBox* Frm_Base::MadePage(int index) const {
  PageBox*& box = txt_[static_cast<std::size_t>(index)];
  if (box == nullptr) box = CreatePage(index);
  return box;
}

void Frm_Base::CreateLines() {
  const QColor dark(64, 64, 64);
  lin_[0] = new LineElement(this, QStringLiteral("Lin1"), dark);
  lin_[1] = new LineElement(this, QStringLiteral("Lin2"), dark);
  lin_[2] = new LineElement(this, QStringLiteral("Lin3"), Qt::white);
  lin_[3] = new LineElement(this, QStringLiteral("Lin4"), Qt::white);
}

PageBox* Frm_Base::Txt(int index) const {
  PageBox* box = MadePage(index);
  box->Fill();
  return box;
}

Frm_Base::PageNow Frm_Base::PageAsItStands(int index) const {
  const auto i = static_cast<std::size_t>(index);
  if (txt_[i] != nullptr) {
    txt_[i]->Fill();
    return {nullptr, nullptr, txt_[i]};
  }
  if (keptPages_[i]) return {&*keptPages_[i], nullptr, nullptr};
  return {nullptr, &Mdl1::State().Settings.PageText[i], nullptr};
}

void Frm_Base::DecodeKeptPages() {
  core::SettingsRecord& rec = Mdl1::State().Settings;
  for (std::size_t i = 0; i < keptPages_.size(); ++i) {
    if (!keptPages_[i]) continue;
    rec.PageText[i] = platform::DecodeCp932(*keptPages_[i]);
    keptPages_[i].reset();
  }
}

bool Frm_Base::CheckingKeptTexts() const {
  return keptChecks_ != nullptr && keptChecks_->Running();
}

PageBox* Frm_Base::CurrentTxt() const { return Txt(Mdl1::State().CurrentPage); }

bool Frm_Base::Form_Load() {
  core::AppState& st = Mdl1::State();
  // Single copy: a second copy ends before it reads, shows or writes anything.
  // Keyed by the settings folder, so two program files that would share one
  // settings file (a package and a per-user install) never run together.
  const std::string settingsDir = platform::SettingsDir();
  // Made first, so that the claim can lock it: two copies meet at the folder
  // itself, whatever runtime folder each was given. A folder that cannot be
  // made is reported once the window shows, as one that cannot be written
  // (WarnIfFolderNotWritable). Nothing is read or removed before the claim.
  platform::MakeSettingsDir(settingsDir);
  if (!platform::ClaimSingleInstance(settingsDir, settingsDir)) return false;

  st.AppDir = settingsDir;
  const std::string settingsPath = st.AppDir + core::kSettingsFileName;
  core::RemoveLeftoverTemporaryFiles(settingsPath);
  // Before the settings file is read, which creates it when it is absent.
  recovery_->Inspect(settingsPath);
  // Pages 2 to 20, the styles and the stamps stay in the file's bytes until
  // they are used.
  st.Settings = core::LoadSettings(settingsPath, &keptPages_, &settingsAccess_, &st.KeptTexts);
  if (keptChecks_ == nullptr)
    keptChecks_ = new KeptCheckAhead(this, keptPages_, st.KeptTexts);
  else
    keptChecks_->StartAgain();
  core::SettingsRecord& rec = st.Settings;

  // Size and position, restored on the monitor the window was saved on or in
  // proportion to the primary one. The frame is not known yet: the title bar
  // counts with the style's height.
  const core::TwipSize unit{platform::PixelsToTwipsX(base_->width()),
                            platform::PixelsToTwipsY(base_->height())};
  const int titleBar = platform::PixelsToTwipsY(style()->pixelMetric(QStyle::PM_TitleBarHeight));
  SetOuterTwips(core::RestoreMainWindowOn(rec, platform::MonitorsTwips(), unit, titleBar));
  // A record left by a run that did not end normally may replace the texts
  // (asked once the window has its place, which the question's dialog must
  // not disturb).
  // The question compares and replaces whole page texts: pages kept as
  // bytes are decoded first.
  if (recovery_->WillAsk()) {
    DecodeKeptPages();
    Mdl1::DecodeKeptTexts();
  }
  recovery_->OfferAtStart();

  const core::StartupChoices choices = core::ApplyStartupDefaults(rec);
  ApplyPageFont();
  startState_ = choices.state;
  // Before the calendar, which stands in front of the main window, is shown.
  PlaceWithToldFrame(startState_ == core::WindowState::Minimised);
  ShowStartModeChecks();
  st.CldShown = choices.calendarShown ? 1 : 0;
  if (choices.calendarOpenNow) ShowCalendar();

  // Page 1, and any page already asked for, get their texts now: taken in
  // when the box is first shown (after the window's layout has given it its
  // size), or when anything asks for the box before.
  for (std::size_t i = 0; i < txt_.size(); ++i) {
    if (txt_[i] == nullptr) continue;
    auto& kept = keptPages_[i];
    txt_[i]->SetFileTextWhenShown(
        FromU16(kept ? platform::DecodeCp932(*kept) : rec.PageText[i]));
    kept.reset();
  }

  st.CurrentPage = 0;
  SetTitle();

  st.StyCusTop = st.StyCusLeft = st.StyCusWidth = st.StyCusHeight = core::NotPlaced;
  st.StmCusTop = st.StmCusLeft = core::NotPlaced;
  recovery_->Start();
  return true;
}

void Frm_Base::ShowAsStarted() {
  switch (startState_) {
    case core::WindowState::Minimised:
      showMinimized();
      break;
    case core::WindowState::Maximised:
      showMaximized();
      break;
    case core::WindowState::Normal:
      show();
      PlaceOnceMapped();
      break;
  }
}

// Every box, pages not filled yet included: a page filled later shows the
// font it already has.
void Frm_Base::ApplyPageFont() { commands::ApplyPageFont(Mdl1::State().Settings, txt_); }

void Frm_Base::SetTitle() {
  setWindowTitle(QStringLiteral("Pollen-Note (Page.%1/20)").arg(Mdl1::State().CurrentPage + 1));
}

void Frm_Base::ShowPage(int index) {
  core::AppState& st = Mdl1::State();
  const int old = st.CurrentPage;
  // Typing goes on in the new page: the old box's focus would otherwise be
  // lost with it, and the keys typed next with the focus.
  const bool typing = Txt(old)->hasFocus();
  // The new box is shown before the old one is hidden. A page shown for the
  // first time takes its text as it is shown.
  PageBox* next = MadePage(index);
  next->setEnabled(true);
  next->setVisible(true);
  if (old != index) {
    Txt(old)->setEnabled(false);
    Txt(old)->setVisible(false);
    if (typing) Txt(index)->setFocus();
  }
  st.CurrentPage = static_cast<std::uint8_t>(index);
  SetTitle();
}

namespace {
void Step(Frm_Base& w, core::PageStep step) {
  if (const auto target = core::PageStepTarget(Mdl1::State().CurrentPage, step))
    w.ShowPage(*target);
}
}  // namespace

void Frm_Base::PageBackFive() { Step(*this, core::PageStep::BackFive); }
void Frm_Base::PageBackOne() { Step(*this, core::PageStep::BackOne); }
void Frm_Base::PageForwardOne() { Step(*this, core::PageStep::ForwardOne); }
void Frm_Base::PageForwardFive() { Step(*this, core::PageStep::ForwardFive); }

