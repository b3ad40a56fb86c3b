#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/settings_codec.h"
#include "core/settings_record.h"
#include "platform/atomic_file.h"
#include "platform/file_state.h"

// The recovery record: a copy of what the user has entered, kept beside the
// settings file while the program runs, in the settings file's own layout. A
// normal end removes it; after any other end the next start finds it.
namespace core {

inline constexpr const char* kRecoveryFileName = "PN014.rec";
// This run's record when a PN014.rec that cannot be read cannot be moved
// aside either; a start looks for it too.
inline constexpr const char* kSecondRecoveryFileName = "PN014.rec.2";
// Where a record that cannot be read as a whole record is moved: the first
// to this name, later ones to "PN014.rec.bad.1" and so on, never over an
// earlier one; when all kSetAsideKept names are taken, the oldest goes.
inline constexpr const char* kSetAsideFileName = "PN014.rec.bad";
inline constexpr int kSetAsideKept = 5;

// The file beside the settings file at `settingsPath` called `name`.
std::string BesideSettings(const std::string& settingsPath, const char* name);

// The name of set-aside slot `slot` (0..kSetAsideKept-1), oldest first.
std::string SetAsideFileName(int slot);
// Every name the record and what is set aside of it may have.
std::vector<std::string> RecoveryFileNames();

// A record written by this version begins with a header naming the settings
// file its run started from (nothing when there was none to look at). A
// record is stale only when the settings file is no longer that file: a save
// replaced it. Its standing is judged on identities alone, whatever the
// clocks say; a record whose standing cannot be told is not stale.
bool RecordIsStale(const std::optional<platform::FileIdentity>& startedFrom,
                   const std::optional<platform::FileIdentity>& settingsNow);

// A record file's content: the header's settings file identity (hasHeader
// false for a record of an older version, which has none) and the record.
struct RecoveryContents {
  bool hasHeader = false;
  std::optional<platform::FileIdentity> startedFrom;
  SettingsRecord record;
};
// The header followed by `recordBytes` (the settings file's layout).
std::string WithRecoveryHeader(const std::optional<platform::FileIdentity>& startedFrom,
                               std::string_view recordBytes);
// A record file as written by this version or an older one; nothing when it
// is not one whole record.
std::optional<RecoveryContents> DecodeRecoveryFile(std::string_view bytes);

// What a start finds beside the settings file, before the settings file is read.
struct FoundRecovery {
  enum class Kind {
    None,       // no record
    Stale,      // the settings file was saved after it: it has been removed
    SetAside,   // not one whole record, or not readable: moved to `setAside`
    LeftAlone,  // neither read whole nor moved aside: left where it is
    Usable,     // `record` holds it
  };
  Kind kind = Kind::None;
  SettingsRecord record;
  std::string path;      // the record's own
  std::string setAside;  // SetAside: where it went
  std::string unread;    // the system's reason it could not be read, if so
  std::string unmoved;   // LeftAlone: the system's reason it could not be moved
};
// The record called `name` beside the settings file.
FoundRecovery InspectRecovery(const std::string& settingsPath,
                              const char* name = kRecoveryFileName);

// The bytes as a record only when they are exactly one whole record, as the
// writer makes it: every field complete, nothing after the last one.
std::optional<SettingsRecord> DecodeWholeRecord(std::string_view bytes);

// What a recovery brings back: the pages, the styles and the stamps.
bool RecoverableTextsDiffer(const SettingsRecord& a, const SettingsRecord& b);
void TakeRecoverableTexts(SettingsRecord& into, const SettingsRecord& from);

// Removes the record called `name` and a temporary file a killed write left
// behind.
void RemoveRecovery(const std::string& settingsPath, const char* name = kRecoveryFileName);

// Encodes records for the recovery file. A text too long for the file keeps,
// in the record, its last content that fitted (at first the content it had
// when the encoder was made). Style captions, style texts and stamps kept as
// the settings file's bytes (`kept`) are written from them, as the settings
// file is. Those that do not come back as they are (and so might no longer
// fit once encoded) are decoded into the record first and their slots
// emptied.
class RecoveryEncoder {
 public:
  static constexpr std::size_t kTexts = 45;  // in the order of ForEachText

  explicit RecoveryEncoder(const SettingsRecord& start, const TextBytes* startKept = nullptr);

  struct Result {
    std::string bytes;
    // The texts that did not fit and had not been reported before: each is
    // reported once in the encoder's life.
    std::vector<TextTooLong> newlyTooLong;
  };
  // `pageTooLong[i]`, when not 0, is the measured length of page i, already
  // known to be too long: its text in `record` is not looked at, which
  // spares the caller converting a text that cannot be kept anyway.
  Result Encode(SettingsRecord record, const std::array<std::size_t, kPageCount>& pageTooLong = {},
                TextBytes* kept = nullptr);

 private:
  std::array<std::u16string, kTexts> lastFit_;
  // The start's texts still kept as bytes, in place of their lastFit_ until
  // a content of theirs fits.
  TextBytes lastFitKept_;
  std::bitset<kTexts> reported_;
};

// Writes the record's bytes to `name` through the all-or-nothing replacement;
// with `cancel`, another thread can stop it before it lands.
std::optional<platform::FileError> WriteRecovery(const std::string& settingsPath,
                                                 std::string_view bytes,
                                                 const char* name = kRecoveryFileName,
                                                 platform::WriteCancel* cancel = nullptr);

}  // namespace core
