#pragma once

#include <cerrno>
#include <cstring>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#endif

// The error number and the system's own words for a failure, as
// platform::FileError carries them: errno and strerror on POSIX,
// GetLastError and FormatMessage on Windows.
struct SystemError {
  int code;
  std::string text;
};

#if defined(_WIN32)
inline SystemError WindowsError(DWORD code) {
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 sizeof text, nullptr);
  std::string words(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) words.pop_back();
  return {static_cast<int>(code), words};
}
#else
inline SystemError PosixError(int code) { return {code, std::strerror(code)}; }
#endif

// Writing where a folder stands: Windows refuses the move over a folder.
inline SystemError FolderInTheWay() {
#if defined(_WIN32)
  return WindowsError(ERROR_ACCESS_DENIED);
#else
  return PosixError(EISDIR);
#endif
}

// Writing into a folder that does not exist.
inline SystemError NoSuchFolder() {
#if defined(_WIN32)
  return WindowsError(ERROR_PATH_NOT_FOUND);
#else
  return PosixError(ENOENT);
#endif
}
