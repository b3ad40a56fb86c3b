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
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <vector>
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

std::string WindowsErrorWords(unsigned long code) {
  char text[512] = {};
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                 sizeof text, nullptr);
  std::string words(text);
  while (!words.empty() && (words.back() == '\n' || words.back() == '\r')) words.pop_back();
  return words;
}

namespace {
// The system's own words only: the message the user sees names the file and
// what was being done itself. `step` and `file` say so for the code's reader.
FileError Failure(const char* /*step*/, const std::string& /*file*/) {
  const DWORD code = GetLastError();
  return FileError{WindowsErrorWords(code), static_cast<int>(code)};
}
}  // namespace

bool WriteCancel::Cancel() {
  cancelled_.store(true);
  return true;
}

void RemoveUnlessFolder(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_directory(std::filesystem::symlink_status(core::U8Path(path), ec)))
    std::filesystem::remove(core::U8Path(path), ec);
}

std::optional<FileError> ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                               WriteCancel* cancel) {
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
  if (!error && cancel != nullptr && cancel->cancelled_.load())
    error = FileError{"cancelled", ERROR_CANCELLED};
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

// What may stand where the new file goes: nothing yet, or a regular file.
// A folder, a device, a pipe, a socket or a symbolic link there is never
// replaced (renaming over a device's name would leave a plain file where
// every program expects the device). Returns 0 or the reason, and what stands
// there in `old`.
int CheckReplaceable(const std::string& path, struct stat& old, bool& exists) {
  exists = ::lstat(path.c_str(), &old) == 0;
  if (!exists) return errno == ENOENT ? 0 : errno;
  if (S_ISREG(old.st_mode)) return 0;
  if (S_ISDIR(old.st_mode)) return EISDIR;
  if (S_ISLNK(old.st_mode)) {
    struct stat end {};
    return ::stat(path.c_str(), &end) != 0 && errno == ELOOP ? ELOOP : EINVAL;
  }
  return EINVAL;
}

// The temporary name is ours: whatever a crash or someone else left there
// (a file, a link, a pipe, a socket, a device node) is unlinked without being
// opened, and the new file is created fresh, so that no open can wait on a
// pipe or write through a link. A folder there is not ours and stays.
int CreateTemporary(const std::string& tmp) {
  RemoveUnlessFolder(tmp);
  return ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

// The new file keeps what the file it replaces belongs to, as far as it can:
// its group (its owner too when the saver may give files away), its extended
// attributes (access lists among them) and its permissions, which always
// let its owner read and write it: a copied mode 000 or 0444 would make the
// next start unable to read it, or the next save ask again. What cannot be
// kept is left as a new file has it; the content matters more.
void KeepBestEffort(int fd, const std::string& from, const struct stat& old) {
  struct stat fresh {};
  if (::fstat(fd, &fresh) == 0 && (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid)) {
    const uid_t owner = ::geteuid() == 0 ? old.st_uid : static_cast<uid_t>(-1);
    if (::fchown(fd, owner, old.st_gid) != 0 && owner != static_cast<uid_t>(-1)) {
      [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
  }
  CopyAttributes(from, fd);
  // After the owner and the access list: a change of owner clears the
  // set-user and set-group bits, and an access list sets the mode bits.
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

void RemoveUnlessFolder(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) ::unlink(path.c_str());
}

bool CopyAttributes(const std::string& from, int to) {
  ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
  if (size < 0) return errno == ENOTSUP || errno == ENODATA;  // none to keep
  std::vector<char> names(static_cast<std::size_t>(size));
  size = ::listxattr(from.c_str(), names.data(), names.size());
  if (size < 0) return false;
  bool all = true;
  for (std::size_t at = 0; at < static_cast<std::size_t>(size);) {
    const char* name = names.data() + at;
    at += std::strlen(name) + 1;
    const ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
    if (length < 0) {
      all = false;
      continue;
    }
    std::vector<char> value(static_cast<std::size_t>(length));
    const ssize_t got = ::getxattr(from.c_str(), name, value.data(), value.size());
    if (got < 0 || ::fsetxattr(to, name, value.data(), static_cast<std::size_t>(got), 0) != 0)
      all = false;
  }
  return all;
}

bool WriteCancel::Cancel() {
  cancelled_.store(true);
  // A rename under way (the lock is held for it alone) may still land.
  std::unique_lock<std::timed_mutex> lock(renaming_, std::defer_lock);
  return lock.try_lock_for(std::chrono::milliseconds(200));
}

std::optional<FileError> ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                               WriteCancel* cancel) {
  struct stat old {};
  bool exists = false;
  if (const int err = CheckReplaceable(path, old, exists)) return Failure("checking", path, err);
  const std::string tmp = TemporaryPathFor(path);
  const int fd = CreateTemporary(tmp);
  if (fd < 0) return Failure("creating", tmp, errno);
  struct stat made {};
  ::fstat(fd, &made);
  if (exists) KeepBestEffort(fd, path, old);

  std::optional<FileError> error;
  if (const int err = WriteAll(fd, bytes)) error = Failure("writing", tmp, err);
  if (!error) {
    if (const int err = SyncFile(fd)) error = Failure("flushing", tmp, err);
  }
  if (::close(fd) != 0 && !error) error = Failure("closing", tmp, errno);
  {
    // Judged again at the moment of the rename: what stands there now is what
    // the rename would replace.
    std::unique_lock<std::timed_mutex> lock;
    if (cancel != nullptr) lock = std::unique_lock<std::timed_mutex>(cancel->renaming_);
    if (!error && cancel != nullptr && cancel->cancelled_.load())
      error = Failure("replacing", path, ECANCELED);
    if (!error) {
      if (const int err = CheckReplaceable(path, old, exists)) error = Failure("checking", path, err);
    }
    if (!error && ::rename(tmp.c_str(), path.c_str()) != 0)
      error = Failure("replacing", path, errno);
  }
  if (error) {
    // Only our own file: a write given up and woken late must not remove the
    // temporary of the write that took over its name.
    struct stat now {};
    if (::lstat(tmp.c_str(), &now) == 0 && now.st_dev == made.st_dev && now.st_ino == made.st_ino)
      ::unlink(tmp.c_str());
    return error;
  }
  return SyncFolder(FolderOf(path));
}

#endif

}  // namespace platform
