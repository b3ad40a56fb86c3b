#include "main_window/program_start.h"

#include <QApplication>
#include <QClipboard>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/mdl1.h"
#include "core/settings_file.h"
#include "main_window/abnormal_end.h"
#include "main_window/folder_warning.h"
#include "main_window/frm_base.h"
#include "main_window/platform_choice.h"
#include "main_window/program_look.h"
#include "main_window/qt_translation.h"
#include "main_window/running_copy.h"
#include "main_window/session_client.h"
#include "platform/fonts.h"
#include "platform/session_link.h"
#include "platform/settings_dir.h"
#include "platform/single_instance.h"

namespace {

bool MayEndAtOnce() {
  // Once the program has ended normally, what the teardown of the windows,
  // of Qt and of the static objects still does is freeing memory, closing
  // connections and hiding windows, which the end of the process does too
  // (the X server removes a closed connection's windows at once), except one
  // thing: while the program owns the clipboard, Qt's teardown hands its
  // contents to a clipboard manager, so that a copy outlives the program.
  const QClipboard* clipboard = QGuiApplication::clipboard();
  return clipboard == nullptr || !clipboard->ownsClipboard();
}

// Another copy holds the claim. A copy that runs comes to the front, and this
// one ends; a copy that is ending (it no longer listens, or lets a start go
// unanswered) lets go of the claim a moment later, and this one then starts
// in its place. A copy still starting listens soon. One this start cannot
// reach (it has no channel, or another runtime folder holds it) is given
// kClaimWait, then this copy ends as it would have at once.
bool StartOnceTheClaimIsFree(Frm_Base& window, const QString& channel) {
  constexpr auto kClaimWait = std::chrono::seconds(2);
  constexpr auto kRetry = std::chrono::milliseconds(10);
  const auto deadline = std::chrono::steady_clock::now() + kClaimWait;
  while (!AskRunningCopyToRaise(channel) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kRetry);
    if (window.Form_Load()) return true;
  }
  return false;
}

void EndProcessAtOnce(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int RunPollenNote(int argc, char** argv, const std::function<void(Frm_Base&)>& beforeShow) {
  ChoosePlatform(argc, argv);
  // The program is its own session client: Qt's is kept off.
  const std::string sessionManager = platform::TakeSessionManagerAddress();
  QtArguments qtArgs(argc, argv);
  QApplication app(qtArgs.argc(), qtArgs.argv());
  ApplyProgramLook(qtArgs.StyleGiven());
  platform::RegisterFontSubstitutes();
  const QString channel =
      QString::fromStdString(platform::RunningCopyChannelName(platform::SettingsDir()));
  Frm_Base window;
  if (!window.Form_Load() && !StartOnceTheClaimIsFree(window, channel)) return 0;
  KeepRecordAtAbnormalEnds(window);
  RunningCopyListener listener(&window, channel, [&window] { BringToFront(&window); });
  SessionClient session(window, sessionManager);
  window.OnNormalEnd([&listener, &session] {
    session.AtNormalEnd();
    // A later start finds nobody to raise from now on, and starts once this
    // process has let go of the claim.
    listener.Close();
    if (!MayEndAtOnce()) return;
    EndProcessAtOnce(0);
  });
  if (beforeShow) beforeShow(window);
  LoadQtTranslationAfterFirstPaint(&window);
  window.ShowAsStarted();
  WarnIfFolderNotWritable(&window, Mdl1::State().AppDir);
  WarnIfClaimFolderRefused(&window, platform::ClaimFolderProblem());
  WarnAboutSettingsFile(&window, Mdl1::State().AppDir + core::kSettingsFileName,
                        window.SettingsAccess());
  const int status = QApplication::exec();
  window.OnNormalEnd({});
  return status;
}
