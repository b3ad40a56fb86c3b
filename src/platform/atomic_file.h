#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a file could not be written: the operating system's own words.
struct FileError {
  std::string reason;
};

// Writes `bytes` as the complete new content of `path`: into a temporary file
// beside it, flushed to disk, then moved over the old file in one step. At any
// moment of a failure or a crash the old file is whole.
std::optional<FileError> ReplaceFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace platform
