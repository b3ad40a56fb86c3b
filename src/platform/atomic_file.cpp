#include "platform/atomic_file.h"

#include "core/u8_path.h"

#if !defined(_WIN32)
#include "platform/posix_io.h"
#endif

#if defined(_WIN32)
#include <windows.h>

#include <algorithm>
#include <filesystem>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#endif

namespace platform {

std::string TemporaryPathFor(const std::string& path) { return path + ".tmp"; }

namespace {
SyncFunction& Sync() {
  static SyncFunction sync = nullptr;
  return sync;
}
}  // namespace

void SetSyncFunctionForTest(SyncFunction sync) { Sync() = sync; }

#if defined(_WIN32)

namespace {
// The system's own words only: the message the user sees names the file and
// what was being done itself. `step` and `file` say so for the code's reader.
FileError Failure(const char* /*step*/, const std::string& /*file*/) {
  const DWORD code = GetLastError();
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 sizeof text, nullptr);
  std::string words(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) words.pop_back();
  return FileError{words, static_cast<int>(code)};
}
}  // namespace

std::optional<FileError> ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string tmp = TemporaryPathFor(path);
  const std::wstring wtmp = core::U8Path(tmp).wstring();
  const std::wstring wpath = core::U8Path(path).wstring();
  HANDLE h = CreateFileW(wtmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return Failure("creating", tmp);
  std::optional<FileError> error;
  std::size_t done = 0;
  while (!error && done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD written = 0;
    if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr))
      error = Failure("writing", tmp);
    done += written;
  }
  if (!error && !FlushFileBuffers(h)) error = Failure("flushing", tmp);
  if (!CloseHandle(h) && !error) error = Failure("closing", tmp);
  if (!error &&
      !MoveFileExW(wtmp.c_str(), wpath.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    error = Failure("replacing", path);
  if (error) DeleteFileW(wtmp.c_str());
  return error;
}

#else

// Writes every byte, going on after short writes and interrupted calls.
// Returns 0 or the error number.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

int SyncFile(int fd) {
  const SyncFunction sync = Sync() != nullptr ? Sync() : ::fsync;
  while (sync(fd) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

namespace {
// The system's own words only: the message the user sees names the file and
// what was being done itself. `step` and `file` say so for the code's reader.
FileError Failure(const char* /*step*/, const std::string& /*file*/, int code) {
  return FileError{std::strerror(code), code};
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The new file keeps the permissions of the file it replaces, but always
// lets its owner read and write it: a copied mode 000 or 0444 would make the
// next start unable to read it, or the next save ask again.
void CopyMode(int fd, const std::string& from) {
  struct stat old {};
  if (::stat(from.c_str(), &old) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd, (old.st_mode & 07777) | S_IRUSR | S_IWUSR);
}

// After the rename the new file is in place; the folder entry still has to
// reach the disk. A file system that cannot flush a folder (EINVAL) has
// nothing more to do.
std::optional<FileError> SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure("opening the folder", folder, errno);
  const int err = SyncFile(fd);
  ::close(fd);
  if (err != 0 && err != EINVAL && err != ENOTSUP)
    return Failure("flushing the folder", folder, err);
  return std::nullopt;
}
}  // namespace

std::optional<FileError> ReplaceFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string tmp = TemporaryPathFor(path);
  // A fixed name, truncated: a leftover of an earlier crash is simply reused.
  // O_NOFOLLOW keeps a planted link from redirecting the write.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Failure("creating", tmp, errno);
  CopyMode(fd, path);

  std::optional<FileError> error;
  if (const int err = WriteAll(fd, bytes)) error = Failure("writing", tmp, err);
  if (!error) {
    if (const int err = SyncFile(fd)) error = Failure("flushing", tmp, err);
  }
  if (::close(fd) != 0 && !error) error = Failure("closing", tmp, errno);
  if (!error && ::rename(tmp.c_str(), path.c_str()) != 0) error = Failure("replacing", path, errno);
  if (error) {
    ::unlink(tmp.c_str());
    return error;
  }
  return SyncFolder(FolderOf(path));
}

#endif

}  // namespace platform
