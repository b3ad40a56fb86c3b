// The replacement of a file the user chose (see atomic_file.h).
#include "platform/atomic_file.h"

#if defined(_WIN32)

namespace platform {

// Windows: the plain replacement; links and read-only folders are rare there.
std::optional<FileError> ReplaceChosenFile(const std::string& path, std::string_view bytes) {
  return ReplaceFileAtomically(path, bytes);
}

}  // namespace platform

#else

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "platform/posix_io.h"
#include "platform/read_file.h"

namespace platform {
namespace {

FileError Fail(int code) { return FileError{std::strerror(code), code}; }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a chain of symbolic links ends at (the path itself when it is no
// link). A dangling link gives the path it points to, which is then created.
std::optional<std::string> FollowLinks(std::string path, int& err) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
    if (n < 0) {
      err = errno;
      return std::nullopt;
    }
    target.resize(static_cast<std::size_t>(n));
    path = !target.empty() && target[0] == '/' ? target : FolderOf(path) + "/" + target;
  }
  err = ELOOP;
  return std::nullopt;
}

// The process's file creation mask, read without changing it (a change, even
// for a moment, would reach files other threads create meanwhile).
mode_t CreationMask() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("Umask:", 0) == 0)
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 022;
}

// A new file of a short name nobody uses, in `folder`: the target's own name
// may be as long as a name can be, so no suffix can be added to it.
int CreateTemporaryIn(const std::string& folder, std::string& tmp) {
  std::string name = folder + "/.pn-XXXXXX";
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) tmp = name;
  return fd;
}

// Gives the new file the old file's owner, group, permission bits and
// extended attributes. False when any of them cannot be kept: the file would
// then change hands or lose what guards it.
bool KeepWhatTheFileBelongsTo(int fd, const std::string& target, const struct stat& old) {
  struct stat fresh {};
  if (::fstat(fd, &fresh) != 0) return false;
  if (fresh.st_uid != old.st_uid || fresh.st_gid != old.st_gid) {
    // Only a privileged user may give a file away; anyone may choose one of
    // their own groups.
    const uid_t owner = fresh.st_uid != old.st_uid ? old.st_uid : static_cast<uid_t>(-1);
    if (::fchown(fd, owner, old.st_gid) != 0) return false;
  }
  // After the owner: a change of owner clears the set-user and set-group bits.
  if (::fchmod(fd, old.st_mode & 07777) != 0) return false;
  return CopyAttributes(target, fd);
}

// The target rewritten where it is: for a folder that takes no new file, and
// for a file that must stay the same file (another owner's, a second name of
// it, attributes that cannot be copied). Room for the new length is claimed
// first, so a full disk is found before any old byte is overwritten.
std::optional<FileError> RewriteInPlace(const std::string& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(errno);
  struct stat st {};
  std::optional<FileError> error;
  if (::fstat(fd, &st) != 0) error = Fail(errno);
  if (!error && !S_ISREG(st.st_mode)) error = FileError{"", kNotRegularFile};
  const auto oldSize = static_cast<off_t>(st.st_size);
  const auto newSize = static_cast<off_t>(bytes.size());
  if (!error && newSize > oldSize) {
    const int err = ::posix_fallocate(fd, oldSize, newSize - oldSize);
    // A file system that cannot reserve space gets the write as it is.
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL && err != ENODEV) {
      if (::ftruncate(fd, oldSize) != 0) {
        // The old bytes are untouched either way; only the reserved tail stays.
      }
      error = Fail(err);
    }
  }
  if (!error) {
    if (const int err = WriteAll(fd, bytes)) error = Fail(err);
  }
  if (!error && ::ftruncate(fd, newSize) != 0) error = Fail(errno);
  if (!error) {
    if (const int err = SyncFile(fd)) error = Fail(err);
  }
  if (::close(fd) != 0 && !error) error = Fail(errno);
  return error;
}

}  // namespace

std::optional<FileError> ReplaceChosenFile(const std::string& path, std::string_view bytes) {
  int err = 0;
  const std::optional<std::string> followed = FollowLinks(path, err);
  if (!followed) return Fail(err);
  const std::string& target = *followed;

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  // A name the system cannot take, a folder on the way that is none or may
  // not be searched: told as the system tells it.
  if (!exists && errno != ENOENT) return Fail(errno);
  if (exists && S_ISDIR(old.st_mode)) return Fail(EISDIR);
  if (exists && !S_ISREG(old.st_mode)) return FileError{"", kNotRegularFile};
  // A file the user may not write stays as it is, as it would for a plain
  // write: replacing it beside would get round its protection.
  if (exists && ::access(target.c_str(), W_OK) != 0) return Fail(errno);
  // A second name of the file would keep the old content if the file were
  // replaced; it is the same file only when rewritten where it is.
  if (exists && old.st_nlink > 1) return RewriteInPlace(target, bytes);

  std::string tmp;
  const int fd = CreateTemporaryIn(FolderOf(target), tmp);
  if (fd < 0) {
    const int createErr = errno;
    // A folder that takes no new file, holding a file that may be written.
    if (exists && (createErr == EACCES || createErr == EPERM || createErr == EROFS))
      return RewriteInPlace(target, bytes);
    return Fail(createErr);
  }
  // A new file gets the permissions a plain new file would get.
  if (!exists && ::fchmod(fd, 0666 & ~CreationMask()) != 0) {
    const int modeErr = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    return Fail(modeErr);
  }
  if (exists && !KeepWhatTheFileBelongsTo(fd, target, old)) {
    ::close(fd);
    ::unlink(tmp.c_str());
    return RewriteInPlace(target, bytes);
  }

  std::optional<FileError> error;
  if (const int e = WriteAll(fd, bytes)) error = Fail(e);
  if (!error) {
    if (const int e = SyncFile(fd)) error = Fail(e);
  }
  if (::close(fd) != 0 && !error) error = Fail(errno);
  if (!error && ::rename(tmp.c_str(), target.c_str()) != 0) error = Fail(errno);
  if (error) {
    ::unlink(tmp.c_str());
    return error;
  }
  // The new folder entry has to reach the disk too; a folder that cannot be
  // flushed has nothing more to do.
  const int dir = ::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    SyncFile(dir);
    ::close(dir);
  }
  return std::nullopt;
}

}  // namespace platform

#endif
