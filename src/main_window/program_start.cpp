#include "main_window/program_start.h"

#include <QApplication>
#include <QClipboard>
#include <cstdio>
#include <cstdlib>
#include <string>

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
  if (!window.Form_Load()) {  // another copy is running: it comes to the front
    AskRunningCopyToRaise(channel);
    return 0;
  }
  KeepRecordAtAbnormalEnds(window);
  RunningCopyListener listener(&window, channel, [&window] { BringToFront(&window); });
  SessionClient session(window, sessionManager);
  window.OnNormalEnd([&listener, &session] {
    session.AtNormalEnd();
    if (!MayEndAtOnce()) return;
    listener.Close();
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
