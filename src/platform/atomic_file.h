#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a file could not be written: the step that failed and the operating
// system's own words, e.g. "writing /a/PN014.sav.tmp: No space left on device".
struct FileError {
  std::string reason;
  int code = 0;  // the system's error number (errno, or GetLastError on Windows)
};

// The temporary file that ReplaceFileAtomically writes beside `path`.
std::string TemporaryPathFor(const std::string& path);

// Writes `bytes` as the complete new content of `path`: into a temporary file
// beside it, flushed to disk, then moved over the old file in one step. At any
// moment of a failure or a crash the old file is whole; after a failure the
// temporary file is gone.
std::optional<FileError> ReplaceFileAtomically(const std::string& path, std::string_view bytes);

// Every flush to disk of ReplaceFileAtomically (the new file before it is
// moved into place, the folder after) goes through this function, fsync by
// default, so that a test can see the flushes happen, or make one fail.
// Returns 0 or sets errno and returns -1, as fsync does. nullptr: fsync again.
using SyncFunction = int (*)(int fd);
void SetSyncFunctionForTest(SyncFunction sync);

}  // namespace platform
