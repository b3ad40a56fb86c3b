#include "main_window/folder_warning.h"

#include <QTimer>
#include <QWidget>

#include "dialogs/show_message.h"
#include "platform/folder_access.h"

std::optional<QString> FolderWarningText(const std::string& dir) {
  const auto error = platform::CheckFolderWritable(dir);
  if (!error) return std::nullopt;
  return QStringLiteral(
             "フォルダ %1 に書き込めません（%2）。\n"
             "このフォルダではページや設定をセーブできません。")
      .arg(QString::fromStdString(dir), QString::fromStdString(error->reason));
}

void WarnIfFolderNotWritable(QWidget* window, const std::string& dir) {
  const std::optional<QString> text = FolderWarningText(dir);
  if (!text) return;
  // Once the event loop runs, so the message stands over the shown window.
  QTimer::singleShot(0, window, [window, message = *text] { ShowMessage(window, message); });
}
