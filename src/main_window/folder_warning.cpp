/*
 * Turns what the start-up checks found about folders and the settings file into messages for the
 * user. The text functions return a message, or nothing when there is no cause for one. The Warn
 * functions hand it to ShowOnceUp, which queues it until the event loop runs.
 */
#include "main_window/folder_warning.h"

#include <QTimer>
#include <QWidget>

#include "dialogs/show_message.h"
#include "platform/folder_access.h"

std::optional<QString> FolderWarningText(const std::string& dir) {
  const auto error = platform::CheckFolderWritable(dir);
  if (!error) return std::nullopt;
  // Both values go into one arg() call, so a folder name that itself contains %2 is not filled in
  // again.
  return QStringLiteral(
             "フォルダ %1 に書き込めません（%2）。\n"
             "このフォルダではページや設定をセーブできません。")
      .arg(QString::fromStdString(dir), QString::fromStdString(error->reason));
}

namespace {
// The lambda takes its own copy of the text, because the caller's temporary is gone when the timer
// fires. With the window as context, the message is dropped if the window is destroyed first.
void ShowOnceUp(QWidget* window, const std::optional<QString>& text) {
  if (!text) return;
  // Once the event loop runs, so the message stands over the shown window.
  QTimer::singleShot(0, window, [window, message = *text] { ShowMessage(window, message); });
}
}  // namespace

void WarnIfFolderNotWritable(QWidget* window, const std::string& dir) {
  ShowOnceUp(window, FolderWarningText(dir));
}

std::optional<QString> SettingsFileWarningText(const std::string& path,
                                               const platform::ReplaceAccess& access) {
  const QString file = QString::fromStdString(path);
  const QString reason = QString::fromStdString(access.reason);
  using Kind = platform::ReplaceAccess::Kind;
  switch (access.kind) {
    case Kind::Unreadable:
      return QStringLiteral(
                 "設定ファイル %1 を読み込めませんでした（%2）。\n"
                 "空のページで始めます。終了するときのセーブでこの設定ファイルを"
                 "置き換える前に、もう一度確かめます。")
          .arg(file, reason);
    case Kind::Unreplaceable:
      return QStringLiteral(
                 "設定ファイル %1 を置き換えられません（%2）。\n"
                 "このままではページや設定をセーブできません。")
          .arg(file, reason);
    case Kind::DanglingLink:
      return QStringLiteral(
                 "設定ファイル %1 はシンボリックリンクですが、リンク先 %2 がありません。\n"
                 "空のページで始めます。リンク先は、終了するときのセーブで作られます。")
          .arg(file, QString::fromStdString(access.target));
    // These give no message at start; for ReadOnly, Frm_Base asks at the exit save, before the
    // file is replaced.
    case Kind::Absent:
    case Kind::Readable:
    case Kind::ReadOnly:
      break;
  }
  return std::nullopt;
}

void WarnAboutSettingsFile(QWidget* window, const std::string& path,
                           const platform::ReplaceAccess& access) {
  ShowOnceUp(window, SettingsFileWarningText(path, access));
}

void WarnIfClaimFolderRefused(QWidget* window, const std::string& problem) {
  if (problem.empty()) return;
  ShowOnceUp(
      window,
      QStringLiteral("二重起動を確かめるためのフォルダを使えません（%1）。\n"
                     "代わりに設定ファイルのフォルダで確かめます。あとから起動したプログラムは、"
                     "このウィンドウを前に出さずに終わります。")
          .arg(QString::fromStdString(problem)));
}
