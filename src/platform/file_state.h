#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/atomic_file.h"

namespace platform {

// Which file stands at a path and in what state: two readings are equal only
// for the same file, unchanged in between. Every all-or-nothing replacement
// gives a path a new file (a new inode), whatever the clocks say.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;  // the file index on Windows
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::int64_t changedSeconds = 0;  // the status change (Windows: creation) time
  std::int64_t changedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at `path`, links followed; nothing when there is
// none or it cannot be looked at.
std::optional<FileIdentity> IdentityOf(const std::string& path);

// Renames `from` to `to` only when nothing stands at `to`: an earlier file of
// that name is never replaced (the error is then EEXIST's).
std::optional<FileError> MoveWithoutReplacing(const std::string& from, const std::string& to);

}  // namespace platform
