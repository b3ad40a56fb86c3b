#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/atomic_file.h"

namespace platform {

// FileError::code for something in a file's place that is no regular file (a
// pipe, a device, a socket). The system has no words for it: `reason` is
// empty and the caller's message says it.
inline constexpr int kNotRegularFile = -1;

struct ReadResult {
  std::string bytes;
  std::optional<FileError> error;  // why nothing could be read
  bool tooLarge = false;           // longer than the caller takes: nothing read
  std::uintmax_t size = 0;         // the file's length
};

// Reads the whole of a regular file. The file is opened first, without
// waiting (a pipe or a device swapped in for the file cannot hold the caller),
// then checked: a folder, a pipe or a device is not read (an error); a file
// longer than `maxBytes` is not read either (tooLarge).
ReadResult ReadWholeFile(const std::string& path, std::uintmax_t maxBytes);

}  // namespace platform
