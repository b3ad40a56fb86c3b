#pragma once

#include <optional>
#include <string>

#include "core/settings_codec.h"
#include "core/settings_record.h"
#include "platform/replace_access.h"

namespace core {

inline constexpr const char* kSettingsFileName = "PN014.sav";

// Reads the settings file at `path` into a fresh record. An absent file is
// created empty (a symbolic link to nothing is not: its target is left
// absent); an existing file is never changed. A file that can be neither
// read nor created gives the cleared record. With `keptPages`, pages 2 to 20
// stay undecoded there (see DecodeSettings), and with `keptTexts` the style
// captions, style texts and stamps: as parts of the one buffer the file was
// read into, which they keep (DecodeSettingsInPlace). With `access`, what
// was found: a file that exists but could not be read whole comes back
// Unreadable.
SettingsRecord LoadSettings(const std::string& path, PageBytes* keptPages = nullptr,
                            platform::ReplaceAccess* access = nullptr,
                            TextBytes* keptTexts = nullptr);

// Removes the temporary files an earlier run's interrupted writes left beside
// the settings file (the file a link leads to) and beside the recovery
// record. Only for the copy that holds the single-copy claim: another copy's
// write may be under way.
void RemoveLeftoverTemporaryFiles(const std::string& settingsPath);

// The text in words for the user, e.g. "ページ 12 のテキスト".
std::string DescribeText(const TextTooLong& text);

// Why the settings file could not be saved, in words for the user.
struct SaveError {
  std::string path;
  std::string reason;
  std::optional<TextTooLong> tooLong;  // set when a text is too long for the file
};

// Writes the record as the complete new settings file, replacing the old one
// in one step; on failure the old file is left whole and nothing is written.
// A settings file that is a symbolic link stays one: the file it leads to is
// replaced, in its own folder.
// Pages and texts with kept bytes are written from them (see EncodeSettings,
// which also takes `checks`).
std::optional<SaveError> SaveSettings(const std::string& path, const SettingsRecord& record,
                                      const PageBytes* keptPages = nullptr,
                                      const TextBytes* keptTexts = nullptr,
                                      KeptPageBreaks breaks = KeptPageBreaks::AsRead,
                                      const KeptChecks* checks = nullptr);
// The same with the record already encoded (EncodeSettings): a text too long
// for the file is refused as SaveSettings refuses it.
std::optional<SaveError> SaveEncodedSettings(const std::string& path,
                                             const EncodedSettings& encoded);

}  // namespace core
