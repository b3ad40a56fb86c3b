#include "core/recovery_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/u8_path.h"
#include "platform/cp932.h"
#include "platform/read_file.h"

namespace core {
namespace {

namespace fs = std::filesystem;

// The header: the mark, its version, whether the settings file was known,
// then its device, inode, size, modification and change times (seconds and
// nanoseconds), each 8 bytes, least significant first.
constexpr std::string_view kHeaderMark = "PN014REC";
constexpr char kHeaderVersion = 1;
constexpr std::size_t kHeaderFields = 7;
constexpr std::size_t kRecoveryHeaderSize = kHeaderMark.size() + 2 + 8 * kHeaderFields;

void PutField(std::string& out, std::uint64_t value) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint64_t GetField(std::string_view bytes, std::size_t at) {
  std::uint64_t value = 0;
  for (int i = 7; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

std::array<std::uint64_t, kHeaderFields> Fields(const platform::FileIdentity& id) {
  return {id.device,
          id.inode,
          id.size,
          static_cast<std::uint64_t>(id.modifiedSeconds),
          static_cast<std::uint64_t>(id.modifiedNanoseconds),
          static_cast<std::uint64_t>(id.changedSeconds),
          static_cast<std::uint64_t>(id.changedNanoseconds)};
}

// The record's bytes, read whole; one byte more than the longest record is
// enough to tell that a file is too long to be one. The system's reason when
// it cannot be read. Opened without waiting: a pipe put there since it was
// looked at cannot hold the start.
struct ReadBytes {
  std::optional<std::string> bytes;
  std::string error;
};
ReadBytes ReadRecord(const std::string& path) {
  errno = 0;
  const platform::OpenedFile in = platform::OpenRegularFile(path, false);
  if (in.fd < 0) return {std::nullopt, std::strerror(errno != 0 ? errno : EINVAL)};
  std::string bytes(kRecoveryHeaderSize + kMaxSettingsBytes + 1, '\0');
  errno = 0;
  bytes.resize(platform::ReadUpTo(in.fd, bytes.data(), bytes.size()));
  if (errno != 0) return {std::nullopt, std::strerror(errno)};
  return {std::move(bytes), {}};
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

std::string SetAsideFileName(int slot) {
  std::string name = kSetAsideFileName;
  if (slot > 0) name.append(".").append(std::to_string(slot));
  return name;
}

std::vector<std::string> RecoveryFileNames() {
  std::vector<std::string> names{kRecoveryFileName, kSecondRecoveryFileName};
  for (int slot = 0; slot < kSetAsideKept; ++slot) names.push_back(SetAsideFileName(slot));
  return names;
}

bool RecordIsStale(const std::optional<platform::FileIdentity>& startedFrom,
                   const std::optional<platform::FileIdentity>& settingsNow) {
  // No settings file known then or now: nothing tells that a save came after.
  if (!startedFrom || !settingsNow) return false;
  // Another file on the same file system, with other content or another
  // modification time: a save put it there. The same file changed in place
  // was not saved by this program, and on another device (the folder copied
  // or moved) the inode says nothing.
  const platform::FileIdentity& then = *startedFrom;
  const platform::FileIdentity& now = *settingsNow;
  return now.device == then.device && now.inode != then.inode &&
         (now.size != then.size || now.modifiedSeconds != then.modifiedSeconds ||
          now.modifiedNanoseconds != then.modifiedNanoseconds);
}

std::string WithRecoveryHeader(const std::optional<platform::FileIdentity>& startedFrom,
                               std::string_view recordBytes) {
  std::string out;
  out.reserve(kRecoveryHeaderSize + recordBytes.size());
  out.append(kHeaderMark);
  out.push_back(kHeaderVersion);
  out.push_back(startedFrom ? 1 : 0);
  for (std::uint64_t field : Fields(startedFrom.value_or(platform::FileIdentity{})))
    PutField(out, field);
  out.append(recordBytes);
  return out;
}

std::optional<RecoveryContents> DecodeRecoveryFile(std::string_view bytes) {
  if (bytes.size() >= kRecoveryHeaderSize && bytes.substr(0, kHeaderMark.size()) == kHeaderMark &&
      bytes[kHeaderMark.size()] == kHeaderVersion) {
    const char known = bytes[kHeaderMark.size() + 1];
    if (known == 0 || known == 1) {
      if (std::optional<SettingsRecord> record =
              DecodeWholeRecord(bytes.substr(kRecoveryHeaderSize))) {
        RecoveryContents contents{true, std::nullopt, std::move(*record)};
        if (known == 1) {
          std::array<std::uint64_t, kHeaderFields> f{};
          for (std::size_t i = 0; i < kHeaderFields; ++i)
            f[i] = GetField(bytes, kHeaderMark.size() + 2 + 8 * i);
          platform::FileIdentity& id = contents.startedFrom.emplace();
          id.device = f[0];
          id.inode = f[1];
          id.size = f[2];
          id.modifiedSeconds = static_cast<std::int64_t>(f[3]);
          id.modifiedNanoseconds = static_cast<std::int64_t>(f[4]);
          id.changedSeconds = static_cast<std::int64_t>(f[5]);
          id.changedNanoseconds = static_cast<std::int64_t>(f[6]);
        }
        return contents;
      }
    }
  }
  // A record of an older version: the settings file's layout alone.
  if (std::optional<SettingsRecord> record = DecodeWholeRecord(bytes))
    return RecoveryContents{false, std::nullopt, std::move(*record)};
  return std::nullopt;
}

namespace {

// Moves the record at `path` to the next set-aside name beside the settings
// file: one past the newest kept, or, with every name taken, after the
// oldest has gone and the others have moved down one. The new name, or why
// it could not be moved.
struct SetAsideResult {
  std::string to;
  std::string error;
};
SetAsideResult SetAsideRecord(const std::string& settingsPath, const std::string& path) {
  auto slotPath = [&](int slot) {
    return BesideSettings(settingsPath, SetAsideFileName(slot).c_str());
  };
  std::vector<int> taken;
  for (int slot = 0; slot < kSetAsideKept; ++slot) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(U8Path(slotPath(slot)), ec))) taken.push_back(slot);
  }
  int target = taken.empty() ? 0 : taken.back() + 1;
  if (target == kSetAsideKept) {
    // Only a file of ours gives way; a folder of that name stays.
    std::error_code ec;
    const auto oldest = fs::symlink_status(U8Path(slotPath(taken.front())), ec);
    if (!fs::is_regular_file(oldest) && !fs::is_symlink(oldest)) return {{}, std::strerror(EEXIST)};
    fs::remove(U8Path(slotPath(taken.front())), ec);
    if (ec) return {{}, ec.message()};
    target = 0;
    for (std::size_t i = 1; i < taken.size(); ++i, ++target) {
      if (taken[i] == target) continue;
      if (auto error = platform::MoveWithoutReplacing(slotPath(taken[i]), slotPath(target)))
        return {{}, error->reason};
    }
  }
  if (auto error = platform::MoveWithoutReplacing(path, slotPath(target)))
    return {{}, error->reason};
  return {slotPath(target), {}};
}

}  // namespace

FoundRecovery InspectRecovery(const std::string& settingsPath, const char* name) {
  const std::string path = BesideSettings(settingsPath, name);
  std::error_code ec;
  // A folder, pipe or device of that name is not a record (and reading a
  // pipe could wait for ever).
  if (!fs::is_regular_file(fs::status(U8Path(path), ec))) return {};
  FoundRecovery found;
  found.path = path;

  const ReadBytes read = ReadRecord(path);
  std::optional<RecoveryContents> contents;
  if (read.bytes) contents = DecodeRecoveryFile(*read.bytes);
  if (!contents) {
    // Kept for the user to look at, never offered again.
    found.unread = read.error;
    const SetAsideResult moved = SetAsideRecord(settingsPath, path);
    if (moved.error.empty()) {
      found.kind = FoundRecovery::Kind::SetAside;
      found.setAside = moved.to;
    } else {
      found.kind = FoundRecovery::Kind::LeftAlone;
      found.unmoved = moved.error;
    }
    return found;
  }

  bool stale = false;
  if (contents->hasHeader) {
    stale = RecordIsStale(contents->startedFrom, platform::IdentityOf(settingsPath));
  } else if (fs::is_regular_file(fs::status(U8Path(settingsPath), ec))) {
    // A record of an older version: stale when it is older than the settings
    // file.
    std::error_code savedError;
    std::error_code keptError;
    const auto saved = fs::last_write_time(U8Path(settingsPath), savedError);
    const auto kept = fs::last_write_time(U8Path(path), keptError);
    stale = !savedError && !keptError && kept < saved;
  }
  if (stale) {
    RemoveRecovery(settingsPath, name);
    found.kind = FoundRecovery::Kind::Stale;
    return found;
  }
  found.kind = FoundRecovery::Kind::Usable;
  found.record = std::move(contents->record);
  return found;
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

void RemoveRecovery(const std::string& settingsPath, const char* name) {
  const std::string path = BesideSettings(settingsPath, name);
  RemoveFile(path);
  platform::RemoveUnlessFolder(platform::TemporaryPathFor(path));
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
                                                 std::string_view bytes, const char* name,
                                                 platform::WriteCancel* cancel) {
  return platform::ReplaceFileAtomically(BesideSettings(settingsPath, name), bytes, cancel);
}

}  // namespace core
