#include "commands/text_file.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <vector>

#include "commands/insert_text.h"
#include "commands/text_convert.h"
#include "core/mdl1.h"
#include "core/recovery_file.h"
#include "core/settings_codec.h"
#include "core/settings_file.h"
#include "main_window/common_dialog_file.h"
#include "main_window/page_box.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "platform/own_files.h"
#include "platform/program_dir.h"
#include "platform/read_file.h"

namespace commands {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// True when `bytes` is valid UTF-8 throughout (no overlong forms, no
// surrogates, nothing past U+10FFFF).
bool IsValidUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t len = 0;
    char32_t cp = 0;
    char32_t least = 0;
    if ((b & 0xE0) == 0xC0) {
      len = 2, cp = b & 0x1F, least = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      len = 3, cp = b & 0x0F, least = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      len = 4, cp = b & 0x07, least = 0x10000;
    } else {
      return false;
    }
    if (i + len > bytes.size()) return false;
    for (std::size_t k = 1; k < len; ++k) {
      const auto c = static_cast<unsigned char>(bytes[i + k]);
      if (!IsContinuation(c)) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += len;
  }
  return true;
}

QString FromUtf8(std::string_view bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString FromLocal(const std::string& s) {
  return QString::fromLocal8Bit(s.data(), static_cast<qsizetype>(s.size()));
}

// A path as the platform code takes it: the file system's own bytes on
// Linux, UTF-8 on Windows (where the platform code calls the wide functions;
// the ANSI code page cannot hold every name).
std::string FileSystemPath(const QString& path) {
#if defined(_WIN32)
  return path.toStdString();
#else
  return QFile::encodeName(path).toStdString();
#endif
}

QString FromFileSystemPath(const std::string& path) {
#if defined(_WIN32)
  return QString::fromStdString(path);
#else
  return FromLocal(path);
#endif
}

// Why a file could not be read or written, in the system's own words.
QString ReasonText(const platform::FileError& error) {
  if (error.code == platform::kNotRegularFile)
    return QStringLiteral("通常のファイルではありません");
  return FromLocal(error.reason);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The program's own files: the settings file, the recovery record, what is
// set aside of it, their temporary files and the program file itself.
platform::OwnFiles ProgramFiles() {
  const std::string& dir = Mdl1::State().AppDir;
  const std::string folder = dir.empty() ? platform::ProgramDir() : dir;
  const std::string settings = folder + core::kSettingsFileName;
  // Beside the settings file, existing or not.
  std::vector<std::string> beside = {settings, platform::TemporaryPathFor(settings)};
  for (const std::string& name : core::RecoveryFileNames()) {
    beside.push_back(core::BesideSettings(settings, name.c_str()));
    beside.push_back(platform::TemporaryPathFor(beside.back()));
  }
  platform::OwnFiles own;
  own.folder = folder;
  for (const std::string& file : beside) {
    own.files.push_back(file);
    own.names.push_back(NameOf(file));
  }
  // The program file may be anywhere: found by its identity alone.
  own.files.push_back(platform::ProgramPath());
  return own;
}

QString TargetName(std::uint8_t target) {
  return target == 1 ? QStringLiteral("スタイル") : QStringLiteral("ページ");
}

// The code page 932 length of the box's text once `inserted` (as files hold
// it) has replaced its selection, with the CR LF breaks the settings file gets.
std::size_t StoredLengthAfterInsert(const QPlainTextEdit& box, const QString& inserted) {
  const QString text = box.toPlainText();
  const QTextCursor cursor = box.textCursor();
  const QString result = text.left(cursor.selectionStart()) + BoxTextFromFileText(inserted) +
                         text.mid(cursor.selectionEnd());
  return platform::Cp932Length(ToU16(FileTextFromBoxText(result)));
}

}  // namespace

QString TextFromFileBytes(std::string_view bytes) {
  if (bytes.starts_with(kByteOrderMark)) return FromUtf8(bytes.substr(kByteOrderMark.size()));
  // Code page 932 has no character of its own at U+FFFD: the decoder gives it
  // only for a byte that is not valid.
  const std::u16string cp932 = platform::DecodeCp932(bytes);
  if (cp932.find(u'\uFFFD') == std::u16string::npos) return FromU16(cp932);
  if (IsValidUtf8(bytes)) return FromUtf8(bytes);
  return FromU16(cp932);
}

std::string FileBytesFromText(const QString& fileText) {
  return platform::EncodeCp932(ToU16(fileText));
}

std::uintmax_t LongestReadableTextFile() {
  return 4 * std::uintmax_t{core::kMaxTextBytes} + kByteOrderMark.size();
}

std::optional<QString> InputTextFile(QWidget* owner, std::uint8_t target, QPlainTextEdit& box) {
  core::AppState& st = Mdl1::State();
  st.ImportTarget = target;
  const std::optional<QString> path = CommonDialog::ShowOpen(
      owner, QStringLiteral("Input (Text)"), QString::fromUtf8(CommonDialog::kTextFileFilter));
  if (!path) return std::nullopt;

  const QString shown = QDir::toNativeSeparators(*path);
  const platform::ReadResult read =
      platform::ReadWholeFile(FileSystemPath(*path), LongestReadableTextFile());
  if (read.error) {
    return QStringLiteral("テキストファイル %1 を入力できませんでした: %2")
        .arg(shown, ReasonText(*read.error));
  }
  if (read.tooLarge) {
    return QStringLiteral(
               "テキストファイル %1 を入力できません: ファイルが大きすぎます (%2 バイト。"
               "1 つのテキストに保存できるのは %3 バイトまでです)。")
        .arg(shown)
        .arg(read.size)
        .arg(core::kMaxTextBytes);
  }
  QString text = TextFromFileBytes(read.bytes);
  const std::size_t length = StoredLengthAfterInsert(box, text);
  if (length > core::kMaxTextBytes) {
    return QStringLiteral(
               "テキストファイル %1 を入力できません: 入力すると%2のテキストが %3 バイトに"
               "なります (保存できるのは %4 バイトまでです)。")
        .arg(shown, TargetName(target))
        .arg(length)
        .arg(core::kMaxTextBytes);
  }
  st.ImportBuffer = ToU16(text);
  InsertText(box, text);
  CommonDialog::RememberFolderOf(*path);
  return std::nullopt;
}

std::optional<QString> OutputTextFile(QWidget* owner, const PageBox& page) {
  // The whole page, taken before the dialog as the command reads it.
  const std::string bytes = FileBytesFromText(page.FileText());
  const std::optional<QString> path = CommonDialog::ShowSave(
      owner, QStringLiteral("Output (Text)"), QString::fromUtf8(CommonDialog::kTextFileFilter));
  if (!path) return std::nullopt;
  const QString shown = QDir::toNativeSeparators(*path);
  const std::string file = FileSystemPath(*path);
  // The settings file, the recovery record and the program are the program's
  // own data: a page written over one of them would lose it.
  if (const auto own = platform::OwnFileAt(file, ProgramFiles())) {
    const QString ownShown = QDir::toNativeSeparators(FromFileSystemPath(*own));
    const QString which = ownShown == shown ? QString() : QStringLiteral(" (%1) ").arg(ownShown);
    return QStringLiteral(
               "%1 はこのプログラム自身のファイル%2なので、テキストファイルとして出力できません。\n"
               "ページのテキストはそのまま残っています。")
        .arg(shown, which);
  }
  if (const auto error = platform::ReplaceChosenFile(file, bytes)) {
    return QStringLiteral(
               "テキストファイル %1 に出力できませんでした: %2\n"
               "ページのテキストはそのまま残っています。")
        .arg(shown, ReasonText(*error));
  }
  CommonDialog::RememberFolderOf(*path);
  return std::nullopt;
}

}  // namespace commands
