#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/atomic_file.h"

namespace platform {

struct ReadResult {
  std::string bytes;
  std::optional<FileError> error;  // why nothing could be read
  bool tooLarge = false;           // longer than the caller takes: nothing read
  std::uintmax_t size = 0;         // the file's length
};

// Reads the whole of a regular file. A folder, a pipe or a device is not read
// (an error); a file longer than `maxBytes` is not read either (tooLarge).
ReadResult ReadWholeFile(const std::string& path, std::uintmax_t maxBytes);

}  // namespace platform
