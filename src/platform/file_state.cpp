/*
 * Takes a snapshot of the file at a path (where it lives, its size and its times) and renames a
 * file without overwriting another, once with Windows calls and once with POSIX ones. The two
 * functions share no state, and both builds fill the same fields, so callers compare snapshots
 * without knowing the platform. An empty result means opposite things: failure from IdentityOf,
 * success from MoveWithoutReplacing.
 */
#include "platform/file_state.h"

#include "core/u8_path.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#endif

namespace platform {

#if defined(_WIN32)

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  const std::wstring wide = core::U8Path(path).wstring();
  // Access 0 asks for attributes only, and full sharing keeps this brief open from blocking
  // others. Backup semantics is what lets a folder be opened too.
  HANDLE file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool ok = GetFileInformationByHandle(file, &info) != 0;
  CloseHandle(file);
  if (!ok) return std::nullopt;
  auto join = [](DWORD high, DWORD low) {
    // Widened before the shift: moving a 32-bit DWORD by 32 bits would be undefined.
    return (static_cast<std::uint64_t>(high) << 32) | static_cast<std::uint64_t>(low);
  };
  // File times count 100 ns steps.
  auto seconds = [&](const FILETIME& t) {
    return static_cast<std::int64_t>(join(t.dwHighDateTime, t.dwLowDateTime) / 10000000);
  };
  auto nanoseconds = [&](const FILETIME& t) {
    // The remainder below one second, in steps of 100 ns: 30000001 steps give 3 seconds and 1
    // step, so 100 ns.
    return static_cast<std::int64_t>(join(t.dwHighDateTime, t.dwLowDateTime) % 10000000 * 100);
  };
  FileIdentity id;
  id.device = info.dwVolumeSerialNumber;
  id.inode = join(info.nFileIndexHigh, info.nFileIndexLow);
  id.size = join(info.nFileSizeHigh, info.nFileSizeLow);
  id.modifiedSeconds = seconds(info.ftLastWriteTime);
  id.modifiedNanoseconds = nanoseconds(info.ftLastWriteTime);
  id.changedSeconds = seconds(info.ftCreationTime);
  id.changedNanoseconds = nanoseconds(info.ftCreationTime);
  return id;
}

std::optional<FileError> MoveWithoutReplacing(const std::string& from, const std::string& to) {
  const std::wstring source = core::U8Path(from).wstring();
  const std::wstring target = core::U8Path(to).wstring();
  // Without MOVEFILE_REPLACE_EXISTING an existing target is an error.
  if (MoveFileExW(source.c_str(), target.c_str(), 0)) return std::nullopt;
  const DWORD code = GetLastError();
  return FileError{std::system_category().message(static_cast<int>(code)), static_cast<int>(code)};
}

#else

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  FileIdentity id;
  id.device = static_cast<std::uint64_t>(st.st_dev);
  id.inode = static_cast<std::uint64_t>(st.st_ino);
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.modifiedSeconds = st.st_mtim.tv_sec;
  id.modifiedNanoseconds = st.st_mtim.tv_nsec;
  id.changedSeconds = st.st_ctim.tv_sec;
  id.changedNanoseconds = st.st_ctim.tv_nsec;
  return id;
}

std::optional<FileError> MoveWithoutReplacing(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)
  // The kernel checks the target and renames in one step, so no file can appear in between.
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
    return std::nullopt;
  // A file system that cannot refuse the replacement itself: looked at first.
  if (errno != EINVAL && errno != ENOSYS) {
    // Copied first, since later library calls may change errno.
    const int code = errno;
    return FileError{std::strerror(code), code};
  }
#endif
  struct stat st {};
  // lstat does not follow links, so even a dangling link at the target counts as occupying the
  // name.
  if (::lstat(to.c_str(), &st) == 0) return FileError{std::strerror(EEXIST), EEXIST};
  if (std::rename(from.c_str(), to.c_str()) == 0) return std::nullopt;
  const int code = errno;
  return FileError{std::strerror(code), code};
}

#endif

}  // namespace platform
