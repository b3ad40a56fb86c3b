#include "core/settings_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "core/recovery_file.h"
#include "core/u8_path.h"
#include "platform/atomic_file.h"
#include "platform/read_file.h"

namespace core {
namespace {

// Opens for reading and writing, which creates an absent file empty and never
// truncates; a file that may only be read (read-only file or medium) is still
// read. The bytes go into one buffer, not zero-filled before it is read, that
// the texts kept as bytes then stand in. `failed`: set when the file was there
// but could not be read whole.
KeptBytes ReadWhole(const std::string& path, bool* failed) {
  // Only a regular file (or none yet) is the settings file: a pipe or a device
  // of that name could wait for ever or read without end. It is opened without
  // waiting and then looked at, so what is judged is what would be read.
  const platform::OpenedFile file = platform::OpenRegularFile(path, true);
  if (file.fd < 0) return {};
  const auto end = static_cast<std::size_t>(file.size);
  if (end == 0) return {};
  // Bytes after the longest record can never belong to a field.
  const std::size_t wanted = std::min(end, kMaxSettingsBytes);
  std::shared_ptr<char[]> buffer = std::make_shared_for_overwrite<char[]>(wanted);
  const std::size_t got = platform::ReadUpTo(file.fd, buffer.get(), wanted);
  if (got < wanted) {
    *failed = true;
    return {};
  }
  const std::string_view bytes(buffer.get(), got);
  return KeptBytes(std::move(buffer), bytes);
}

}  // namespace

void RemoveLeftoverTemporaryFiles(const std::string& settingsPath) {
  for (const std::string& tmp :
       {platform::TemporaryPathFor(platform::FollowLinks(settingsPath)),
        platform::TemporaryPathFor(BesideSettings(settingsPath, kRecoveryFileName)),
        platform::TemporaryPathFor(BesideSettings(settingsPath, kSecondRecoveryFileName))}) {
    // Whatever stands at our temporary names (a file, a link, a pipe, a
    // device node) goes, unopened; a folder there is not ours.
    platform::RemoveUnlessFolder(tmp);
  }
}

std::string DescribeText(const TextTooLong& t) {
  const std::string n = std::to_string(t.index + 1);
  if (t.field == "PageText") return "ページ " + n + " のテキスト";
  if (t.field == "StyleCaption") return "スタイル " + n + " の見出し";
  if (t.field == "StyleText") return "スタイル " + n + " のテキスト";
  if (t.field == "StampText") return "スタンプ " + n;
  if (t.field == "TextFontName") return "ページのフォント名";
  return t.field;
}

SettingsRecord LoadSettings(const std::string& path, PageBytes* keptPages,
                            platform::ReplaceAccess* access, TextBytes* keptTexts) {
  using Kind = platform::ReplaceAccess::Kind;
  platform::ReplaceAccess found = platform::InspectReplaceAccess(path);
  SettingsRecord record;
  // A file that cannot be opened is not read; a link to nothing is not
  // followed to create its target.
  if (found.kind != Kind::Unreadable && found.kind != Kind::DanglingLink) {
    bool failed = false;
    record = DecodeSettingsInPlace(ReadWhole(found.target, &failed), keptPages, keptTexts);
    if (failed) {
      found.kind = Kind::Unreadable;
      found.reason = std::strerror(EIO);
      record = DecodeSettings({}, keptPages, keptTexts);
    }
  } else {
    record = DecodeSettings({}, keptPages, keptTexts);
  }
  if (access != nullptr) *access = std::move(found);
  return record;
}

std::optional<SaveError> SaveSettings(const std::string& path, const SettingsRecord& record,
                                      const PageBytes* keptPages, const TextBytes* keptTexts,
                                      KeptPageBreaks breaks, const KeptChecks* checks) {
  return SaveEncodedSettings(path, EncodeSettings(record, keptPages, keptTexts, breaks, checks));
}

std::optional<SaveError> SaveEncodedSettings(const std::string& path,
                                             const EncodedSettings& encoded) {
  if (encoded.tooLong) {
    return SaveError{path,
                     "設定ファイル " + path +
                         " を保存できません: " + DescribeText(*encoded.tooLong) + "が長すぎます (" +
                         std::to_string(encoded.tooLong->bytes) + " バイト。保存できるのは " +
                         std::to_string(kMaxTextBytes) + " バイトまでです)。",
                     encoded.tooLong};
  }
  if (const auto error =
          platform::ReplaceFileAtomically(platform::FollowLinks(path), encoded.bytes)) {
    return SaveError{path, "設定ファイル " + path + " を保存できませんでした: " + error->reason,
                     std::nullopt};
  }
  return std::nullopt;
}

}  // namespace core
