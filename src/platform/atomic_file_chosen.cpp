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
#include <cstring>
#include <random>

#include "platform/posix_io.h"

namespace platform {
namespace {

FileError Fail(const char* step, const std::string& file, int code) {
  return FileError{std::string(step) + " " + file + ": " + std::strerror(code), code};
}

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

// A new file of a name nobody uses, beside `target`; -1 with errno set when
// none can be made.
int CreateUniqueBeside(const std::string& target, std::string& tmp) {
  std::random_device rd;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, ".%06x.tmp", rd() & 0xFFFFFFu);
    tmp = target + suffix;
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

// The target rewritten where it is: used only when no file can be made beside
// it. Room for the new length is claimed first, so a full disk is found before
// any old byte is overwritten.
std::optional<FileError> RewriteInPlace(const std::string& target, std::string_view bytes) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Fail("opening", target, errno);
  struct stat st {};
  std::optional<FileError> error;
  if (::fstat(fd, &st) != 0) error = Fail("reading the size of", target, errno);
  const auto oldSize = static_cast<off_t>(st.st_size);
  const auto newSize = static_cast<off_t>(bytes.size());
  if (!error && newSize > oldSize) {
    const int err = ::posix_fallocate(fd, oldSize, newSize - oldSize);
    // A file system that cannot reserve space gets the write as it is.
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL && err != ENODEV) {
      if (::ftruncate(fd, oldSize) != 0) {
        // The old bytes are untouched either way; only the reserved tail stays.
      }
      error = Fail("writing", target, err);
    }
  }
  if (!error) {
    if (const int err = WriteAll(fd, bytes)) error = Fail("writing", target, err);
  }
  if (!error && ::ftruncate(fd, newSize) != 0) error = Fail("writing", target, errno);
  if (!error) {
    if (const int err = SyncFile(fd)) error = Fail("flushing", target, err);
  }
  if (::close(fd) != 0 && !error) error = Fail("closing", target, errno);
  return error;
}

}  // namespace

std::optional<FileError> ReplaceChosenFile(const std::string& path, std::string_view bytes) {
  int err = 0;
  const std::optional<std::string> followed = FollowLinks(path, err);
  if (!followed) return Fail("following the link", path, err);
  const std::string& target = *followed;

  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return Fail("writing", target, EISDIR);
  if (exists && !S_ISREG(old.st_mode))
    return FileError{"writing " + target + ": not a regular file", EINVAL};
  // A file the user may not write stays as it is, as it would for a plain
  // write: replacing it beside would get round its protection.
  if (exists && ::access(target.c_str(), W_OK) != 0) return Fail("writing", target, errno);

  std::string tmp;
  const int fd = CreateUniqueBeside(target, tmp);
  if (fd < 0) {
    const int createErr = errno;
    // A folder that takes no new file, holding a file that may be written.
    if (exists && (createErr == EACCES || createErr == EPERM || createErr == EROFS))
      return RewriteInPlace(target, bytes);
    return Fail("creating", target, createErr);
  }
  if (exists) ::fchmod(fd, old.st_mode & 07777);

  std::optional<FileError> error;
  if (const int e = WriteAll(fd, bytes)) error = Fail("writing", target, e);
  if (!error) {
    if (const int e = SyncFile(fd)) error = Fail("flushing", target, e);
  }
  if (::close(fd) != 0 && !error) error = Fail("closing", target, errno);
  if (!error && ::rename(tmp.c_str(), target.c_str()) != 0)
    error = Fail("replacing", target, errno);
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
