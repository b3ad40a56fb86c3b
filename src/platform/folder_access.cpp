#include "platform/folder_access.h"

#include "core/u8_path.h"

#if defined(_WIN32)
#include <windows.h>

#include <filesystem>
#else
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace platform {

#if defined(_WIN32)

// Folder rights on Windows come from access lists that only an attempt
// answers: a probe file that the system deletes as soon as it is closed.
std::optional<FileError> CheckFolderWritable(const std::string& dir) {
  const std::wstring probe = (core::U8Path(dir) / "PN014.sav.probe").wstring();
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h != INVALID_HANDLE_VALUE) {
    CloseHandle(h);
    return std::nullopt;
  }
  const DWORD code = GetLastError();
  if (code == ERROR_FILE_EXISTS) return std::nullopt;  // a file could be made there once
  return FileError{WindowsErrorWords(code), static_cast<int>(code)};
}

#else

std::optional<FileError> CheckFolderWritable(const std::string& dir) {
  // Write and search rights on the folder, and a medium mounted for writing.
  if (::access(dir.c_str(), W_OK | X_OK) == 0) return std::nullopt;
  const int code = errno;
  return FileError{std::strerror(code), code};
}

#endif

}  // namespace platform
