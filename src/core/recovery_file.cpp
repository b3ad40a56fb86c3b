#include "core/recovery_file.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/u8_path.h"
#include "platform/cp932.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// The record's bytes, read whole; one byte more than the longest record is
// enough to tell that a file is too long to be one.
std::optional<std::string> ReadRecord(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return std::nullopt;
  std::string bytes(kMaxSettingsBytes + 1, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// Only a file of ours is removed: a folder or device of that name is left alone.
void RemoveFile(const std::string& path) {
  std::error_code ec;
  const auto status = fs::symlink_status(core::U8Path(path), ec);
  if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(core::U8Path(path), ec);
}

// Field name and list index of text `k` in the order of ForEachText.
TextTooLong Identify(std::size_t k, std::size_t bytes) {
  const int i = static_cast<int>(k);
  if (k == 0) return {"TextFontName", -1, bytes};
  if (k <= 20) return {"PageText", i - 1, bytes};
  if (k <= 28) return {"StyleCaption", i - 21, bytes};
  if (k <= 36) return {"StyleText", i - 29, bytes};
  return {"StampText", i - 37, bytes};
}

}  // namespace

std::string BesideSettings(const std::string& settingsPath, const char* name) {
  return (core::U8Path(settingsPath).parent_path() / name).string();
}

FoundRecovery InspectRecovery(const std::string& settingsPath) {
  const std::string path = BesideSettings(settingsPath, kRecoveryFileName);
  std::error_code ec;
  // A folder, pipe or device of that name is not a record (and reading a
  // pipe could wait for ever).
  if (!fs::is_regular_file(fs::status(core::U8Path(path), ec))) return {};

  // The user saved after the record was written: what it holds is older
  // than what the settings file holds.
  if (fs::is_regular_file(fs::status(core::U8Path(settingsPath), ec))) {
    std::error_code savedError;
    std::error_code keptError;
    const auto saved = fs::last_write_time(core::U8Path(settingsPath), savedError);
    const auto kept = fs::last_write_time(core::U8Path(path), keptError);
    if (!savedError && !keptError && kept < saved) {
      RemoveRecovery(settingsPath);
      return {FoundRecovery::Kind::Stale, {}};
    }
  }

  const std::optional<std::string> bytes = ReadRecord(path);
  if (!bytes) return {};
  if (std::optional<SettingsRecord> record = DecodeWholeRecord(*bytes))
    return {FoundRecovery::Kind::Usable, std::move(*record)};
  fs::rename(core::U8Path(path), core::U8Path(BesideSettings(settingsPath, kSetAsideFileName)), ec);
  if (ec) RemoveFile(path);  // never offered again, whether or not it could be kept
  return {FoundRecovery::Kind::SetAside, {}};
}

std::optional<SettingsRecord> DecodeWholeRecord(std::string_view bytes) {
  // The writer's own output comes back byte for byte; a cut, a tail, a count
  // that runs past the end or bytes that are not code page 932 do not.
  SettingsRecord record = DecodeSettings(bytes);
  const EncodedSettings again = EncodeSettings(record);
  if (again.tooLong || again.bytes != bytes) return std::nullopt;
  return record;
}

bool RecoverableTextsDiffer(const SettingsRecord& a, const SettingsRecord& b) {
  return a.PageText != b.PageText || a.StyleCaption != b.StyleCaption ||
         a.StyleText != b.StyleText || a.StampText != b.StampText;
}

void TakeRecoverableTexts(SettingsRecord& into, const SettingsRecord& from) {
  into.PageText = from.PageText;
  into.StyleCaption = from.StyleCaption;
  into.StyleText = from.StyleText;
  into.StampText = from.StampText;
}

void RemoveRecovery(const std::string& settingsPath) {
  const std::string path = BesideSettings(settingsPath, kRecoveryFileName);
  RemoveFile(path);
  RemoveFile(platform::TemporaryPathFor(path));
}

namespace {
// The first text of ForEachText's order that may be kept as bytes (the first
// style caption).
constexpr std::size_t kFirstKeptText = 1 + kPageCount;
}  // namespace

RecoveryEncoder::RecoveryEncoder(const SettingsRecord& start, const TextBytes* startKept) {
  std::size_t k = 0;
  ForEachText(start, [&](const std::u16string& t) { lastFit_[k++] = t; });
  if (startKept != nullptr) lastFitKept_ = *startKept;
}

RecoveryEncoder::Result RecoveryEncoder::Encode(
    SettingsRecord record, const std::array<std::size_t, kPageCount>& pageTooLong,
    TextBytes* kept) {
  Result result;
  if (kept != nullptr) {
    TextBytes odd;
    for (std::size_t j = 0; j < kept->size(); ++j) {
      if (!(*kept)[j] || platform::Cp932RoundTrips(*(*kept)[j])) continue;
      odd[j] = std::move((*kept)[j]);
      (*kept)[j].reset();
    }
    DecodeKeptTexts(record, odd);
  }
  std::size_t k = 0;
  ForEachText(record, [&](std::u16string& t) {
    const bool page = k >= 1 && k <= static_cast<std::size_t>(kPageCount);
    const KeptBytes* keptHere = k >= kFirstKeptText ? &lastFitKept_[k - kFirstKeptText] : nullptr;
    if (kept != nullptr && k >= kFirstKeptText && (*kept)[k - kFirstKeptText]) {
      // Written from its bytes; they still are the start's content.
      ++k;
      return;
    }
    const std::size_t known = page ? pageTooLong[k - 1] : 0;
    const std::size_t bytes = known != 0 ? known : platform::Cp932Length(t);
    if (bytes > kMaxTextBytes) {
      if (!reported_[k]) result.newlyTooLong.push_back(Identify(k, bytes));
      reported_.set(k);
      t = keptHere != nullptr && keptHere->has_value() ? platform::DecodeCp932(**keptHere)
                                                       : lastFit_[k];
    } else {
      lastFit_[k] = t;
      if (keptHere != nullptr) lastFitKept_[k - kFirstKeptText].reset();
    }
    ++k;
  });
  EncodedSettings encoded = EncodeSettings(record, nullptr, kept);
  // Every text fits by now; an encoder started from a record that did not
  // writes nothing rather than a record with a text cut.
  if (!encoded.tooLong) result.bytes = std::move(encoded.bytes);
  return result;
}

std::optional<platform::FileError> WriteRecovery(const std::string& settingsPath,
                                                 std::string_view bytes) {
  return platform::ReplaceFileAtomically(BesideSettings(settingsPath, kRecoveryFileName), bytes);
}

}  // namespace core
