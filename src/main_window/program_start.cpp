#include "main_window/program_start.h"

#include <QApplication>

#include "core/mdl1.h"
#include "core/settings_file.h"
#include "main_window/abnormal_end.h"
#include "main_window/folder_warning.h"
#include "main_window/frm_base.h"
#include "main_window/platform_choice.h"
#include "main_window/program_look.h"
#include "main_window/running_copy.h"
#include "platform/fonts.h"
#include "platform/settings_dir.h"
#include "platform/single_instance.h"

int RunPollenNote(int argc, char** argv, const std::function<void(Frm_Base&)>& beforeShow) {
  ChoosePlatform(argc, argv);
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
  if (beforeShow) beforeShow(window);
  window.ShowAsStarted();
  WarnIfFolderNotWritable(&window, Mdl1::State().AppDir);
  WarnIfClaimFolderRefused(&window, platform::ClaimFolderProblem());
  WarnAboutSettingsFile(&window, Mdl1::State().AppDir + core::kSettingsFileName,
                        window.SettingsAccess());
  return QApplication::exec();
}
