#pragma once

#include <QDeadlineTimer>
#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "core/calendar_follow.h"
#include "core/geometry.h"
#include "core/settings_codec.h"
#include "confirm/frm_del.h"
#include "core/startup_rules.h"
#include "main_window/main_menus.h"
#include "main_window/placement.h"
#include "platform/normal_rect.h"
#include "platform/replace_access.h"

class PageBox;
class PictureButton;
class KeptCheckAhead;
class LineElement;
class MenuInput;
class QLabel;
class QMenu;
class RecoveryRecord;

// The main window: twenty pages, the row of nine picture buttons, the five
// pop-up menus. Its loading runs the whole start-up; closing it always asks
// whether to save.
class Frm_Base : public QWidget {
  Q_OBJECT
 public:
  explicit Frm_Base(QWidget* parent = nullptr);
  ~Frm_Base() override;

  // Start-up. Returns false when another copy of the program is running: this
  // copy must then end without showing anything.
  bool Form_Load();

  // Shows the window in the state start-up chose.
  void ShowAsStarted();

  // The page box of page index + 1, with its saved text and the page font.
  // Only page 1's box exists from the start; every other box is made on its
  // first use, here.
  PageBox* Txt(int index) const;
  PageBox* CurrentTxt() const;
  // A page as it stands, without making a box never used: its box, or else
  // the settings file's bytes it was read as (keptBytes), or else the
  // record's text for it (recordText: empty, or taken back from the recovery
  // record). Exactly one is set.
  struct PageNow {
    const std::string_view* keptBytes;
    const std::u16string* recordText;
    const PageBox* box;
  };
  PageNow PageAsItStands(int index) const;
  PictureButton* Com(int number) const { return com_[static_cast<std::size_t>(number - 1)]; }
  // The menus, the Style and Stamp items captioned (see ApplyMenuCaptions).
  const MainMenus& Menus() const;

  // Pages.
  void ShowPage(int index);
  void PageBackFive();
  void PageBackOne();
  void PageForwardOne();
  void PageForwardFive();

  // Pops a menu up beside the face of button Com05..Com09.
  void PopUpMenu(int buttonNumber);

  // Menu handlers.
  void MnuTime01_Click();
  void MnuTime02_Click();
  void MnuTime03_Click();
  void MnuTime04_Click();
  void MnuTime05_Click();
  void MnuTime06_Click();
  void MnuTime07_Click();
  void MnuTime08_Click();
  void MnuTime09_Click();
  void MnuTxtStyle_Click(int item);  // MnuTxtStyle01..08, item 1..8
  void MnuTxtStamp_Click(int item);  // MnuTxtStamp01..08, item 1..8
  void MnuTxtStyleCus_Click();
  void MnuTxtStampCus_Click();
  void MnuTxtIn_Click();
  void MnuTxtOut_Click();
  void MnuTxtCld_Click();
  void MnuEditCut_Click();
  void MnuEditCopy_Click();
  void MnuEditPaste_Click();
  void MnuEditDel_Click();
  void MnuEditAllCopy_Click();
  void MnuDelOne_Click();
  void MnuDelAll_Click();
  void MnuFontCus_Click();
  void MnuFontLbl_Click();
  void MnuStartST_Click();
  void MnuStartMI_Click();
  void MnuStartMA_Click();
  void MnuMoveUL_Click();
  void MnuMoveLL_Click();
  void MnuMoveUR_Click();
  void MnuMoveLR_Click();
  void MnuVer_Click();
  void MnuEnd_Click();

  // Placement and start mode.
  void MoveToCorner(Corner corner);
  void SetStartMode(std::uint8_t mode);

  // Exit. Takes the window geometry, the screen size, the calendar state and
  // the page texts into the record and writes the settings file; on success the
  // program ends. On failure the user is told and false comes back: the window
  // stays open with every page as it was.
  bool SaveSettingsAndExit();
  // The exit's save question (the recovery record brought up to date first);
  // OK and Cancel end the program, but for an OK whose save failed.
  Frm_Del::Answer AskToSave();
  // Called once the save question is on the screen: works out the settings
  // file's bytes ahead of OK, so that OK has only the write left (and an
  // encoding again, should the window or a text change before it).
  void PrepareExitSave();
  // True from then until the question is answered.
  bool ExitSavePrepared() const { return preparedSave_.has_value(); }
  // True while that question is up.
  bool AskingToSave() const { return askingToSave_; }
  // Set while the desktop's session is ending: a failed save then says that
  // the program goes with it.
  void SetSessionEnding(bool ending) { sessionEnding_ = ending; }
  // Ends the program at once: no further close handling runs.
  void EndProgram();
  bool Ending() const { return ending_; }
  // Called by every normal end once nothing of the run is left to keep (the
  // settings file written or kept, the windows off the screen, the recovery
  // record removed), before Qt hides the windows and the event loop ends.
  void OnNormalEnd(std::function<void()> call) { onNormalEnd_ = std::move(call); }

  // What start-up found of the settings file before it read it.
  const platform::ReplaceAccess& SettingsAccess() const { return settingsAccess_; }

  // True while the texts kept as the file's bytes are still being checked
  // ahead of the exit save (see KeptCheckAhead).
  bool CheckingKeptTexts() const;

  // The copy of the pages and the record kept against an abnormal end.
  RecoveryRecord& Recovery() const { return *recovery_; }

  // The window's outer rectangle in twips, frame included.
  core::TwipRect OuterTwips() const;
  // The outer rectangle of the normal state, which the exit save keeps: while
  // minimised or maximised, the one the window comes back to.
  core::TwipRect NormalOuterTwips() const;
  // Moves and sizes the window by its outer rectangle in twips.
  void SetOuterTwips(const core::TwipRect& outer);
  void MoveOuterTwips(core::TwipPoint topLeft);

  // The calendar window: shown (loaded first when it is not open), hidden,
  // and its outer top-left corner while it is open. Shown with the main
  // window (`activate` false), it leaves the focus where it is.
  void ShowCalendar(bool activate = true);
  // The calendar goes down while the main window is minimised and comes back
  // with it; a minimise of the calendar alone is undone, and restoring the
  // calendar brings the main window back (core/calendar_follow.h).
  void CalendarWithMainWindow();
  // The calendar's window state has changed.
  void CalendarStateReported();
  std::optional<core::TwipPoint> CalendarTopLeft() const;

 protected:
  void closeEvent(QCloseEvent* event) override;  // Form_QueryUnload
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void CreatePages();
  PageBox* CreatePage(int index) const;
  // The page's box, made if it is not yet, its text perhaps still waiting
  // for its first showing (see PageBox::SetFileTextWhenShown).
  PageBox* MadePage(int index) const;
  void WatchCalendarReports();
  void TakeCalendarDown();
  // For a moment, a focus the calendar takes goes back to the main window.
  void KeepFocusOnMainWindow();
  void Follow(core::FollowWindow changed);
  // Restores the main window the calendar's rule brings back, once the
  // window manager is done taking it down (asked at most `triesLeft` more
  // times).
  void BringMainBack(int triesLeft);
  // The window a minimise was last asked for; a request is taken once.
  core::FollowWindow AskedToMinimise();
  // Puts the texts of the pages kept as bytes into the record.
  void DecodeKeptPages();
  void CreateButtons();
  void CreateLines();
  void ConnectMenus();
  void SetTitle();
  void ApplyPageFont();
  // Captions the Style or the Stamp menu's items from the record, once: when
  // the menu is first about to show, or something first reads its items.
  void ApplyMenuCaptions(core::KeptGroup group) const;
  void CaptionMenusWhenShown();
  void ShowStartModeChecks();
  void Form_Resize();
  // The calendar with the main window's state, once the window manager shows
  // that state too (see platform::HiddenByWindowManager).
  void CalendarWithShownState();
  void FitFrameOnce();
  void WatchWindowManager();
  // Before the first showing: asks the window manager for the frame it will
  // draw, and places the window by its outer rectangle with it.
  void PlaceWithToldFrame(bool minimised);
  // Right after the first showing in the normal state: the place asked for
  // again, through the window manager.
  void PlaceOnceMapped();
  void WindowManagerReported();
  // Moves the window once the window manager has restored it; false where
  // nothing reports the restore (the move is then made at once).
  bool MoveOnceNormal(core::TwipPoint topLeft);
  void ApplyOuterTwips(const core::TwipRect& outer);
  // Whether the settings file may be replaced: asked once more when it could
  // not be read at start, or may not be written.
  bool MayReplaceSettingsFile();
  // The exit save's parts: the window's place, the screen and the calendar;
  // the page texts.
  void TakeWindowIntoRecord(core::SettingsRecord& rec) const;
  void TakePagesIntoRecord(core::SettingsRecord& rec) const;
  core::EncodedSettings EncodeForExit(core::SettingsRecord& rec) const;
  // What the exit's bytes are made from besides the record's texts: the
  // window's figures, the record's changes and each page box's edits.
  struct SaveInputs {
    std::array<std::int32_t, 9> window{};
    std::uint64_t recordChanges = 0;
    std::array<std::pair<const PageBox*, quint64>, 20> pages{};
    bool operator==(const SaveInputs&) const = default;
  };
  SaveInputs SaveInputsNow(const core::SettingsRecord& rec) const;
  struct PreparedSave {
    SaveInputs inputs;
    core::EncodedSettings encoded;
  };
  std::optional<PreparedSave> preparedSave_;

  // Keys F1..F8 and Esc: face down on key down; face up and the action on key up.
  void HandleKey(QKeyEvent* event);

  // Page boxes; null until first used (creating and filling a box costs, so
  // start-up makes page 1 only).
  mutable std::array<PageBox*, 20> txt_{};
  // The saved texts of pages whose box does not exist yet, still in the
  // settings file's bytes: decoded when the box is made, written back as they
  // are by the exit save otherwise.
  mutable core::PageBytes keptPages_{};
  QRect pageRect_;  // where the page boxes stand, once the layout has run
  std::array<PictureButton*, 9> com_{};
  std::array<LineElement*, 4> lin_{};
  QLabel* base_ = nullptr;  // the invisible unit image, 10 x 10 pixels
  MainMenus menus_;
  mutable bool styleCaptionsSet_ = false;
  mutable bool stampCaptionsSet_ = false;
  std::unique_ptr<RecoveryRecord> recovery_;
  // Whether the kept texts write back unchanged, worked out before the exit.
  KeptCheckAhead* keptChecks_ = nullptr;
  MenuInput* menuInput_ = nullptr;
  QPointer<QWidget> cld_;
  core::WindowState startState_ = core::WindowState::Normal;
  bool ending_ = false;
  bool askingToSave_ = false;
  bool sessionEnding_ = false;
  std::function<void()> onNormalEnd_;
  platform::ReplaceAccess settingsAccess_;
  bool replaceConfirmed_ = false;
  // The outer rectangle asked for before the window system knew the frame.
  std::optional<core::TwipRect> outerBeforeShow_;
  int frameFits_ = 0;
  // The outer rectangle last seen in the normal state, frame known, by Qt's
  // figures where the window manager does not report.
  std::optional<core::TwipRect> lastNormalOuter_;
  // Whether the window manager's reports come (X11), and what they showed.
  bool wmWatched_ = false;
  bool steeringCalendar_ = false;  // showing or taking the calendar down
  // Until when a calendar shown without the focus gives it back.
  QDeadlineTimer calendarKeepsNoFocus_;
  core::FollowWindow lastActive_ = core::FollowWindow::Main;
  // What the main window and the calendar showed when last answered.
  std::array<core::WindowShows, 2> shownAtReport_{core::WindowShows::Hidden,
                                                   core::WindowShows::Hidden};
  mutable platform::NormalTrack normalTrack_;
  bool frameAsked_ = false;
  std::optional<core::TwipPoint> moveOnceNormal_;  // see MoveOnceNormal
  // The window manager marked the window hidden at the last look while Qt
  // took it for not minimised (see CalendarWithShownState).
  bool wmHidden_ = false;
};
