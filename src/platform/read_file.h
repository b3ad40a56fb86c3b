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

// A regular file opened for reading, closed when this goes.
struct OpenedFile {
  int fd = -1;  // -1: not opened, or not a regular file
  std::uintmax_t size = 0;
  OpenedFile() = default;
  OpenedFile(OpenedFile&& other) noexcept : fd(other.fd), size(other.size) { other.fd = -1; }
  OpenedFile& operator=(OpenedFile&&) = delete;
  ~OpenedFile();
};

// Opens `path` only when it is a regular file (through links): never waiting
// (a pipe or a device swapped in cannot hold the caller) and checked again on
// what was opened. `createAbsent`: an absent file is created empty, and the
// file is opened for writing too where that is allowed (which never
// truncates it).
OpenedFile OpenRegularFile(const std::string& path, bool createAbsent);

// Reads up to `size` bytes from the start of what `fd` has left into `into`,
// going on after short reads; stops at the end, or at an error. The count read.
std::size_t ReadUpTo(int fd, char* into, std::size_t size);

}  // namespace platform
