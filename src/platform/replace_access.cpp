#include "platform/replace_access.h"

#include "core/u8_path.h"

#include <cstring>
#include <optional>

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#if defined(__linux__)
#include <linux/fs.h>
#endif
#else
#include <filesystem>
#endif

namespace platform {

#if !defined(_WIN32)

namespace {
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::optional<std::string> ReadLink(const std::string& path) {
  std::string target(4096, '\0');
  const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
  if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
  target.resize(static_cast<std::size_t>(n));
  return target;
}
}  // namespace

std::string FollowLinks(const std::string& path) {
  std::string at = path;
  // As many links as the system itself follows before it gives up (ELOOP).
  for (int i = 0; i < 40; ++i) {
    struct stat st {};
    if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
    const std::optional<std::string> next = ReadLink(at);
    if (!next) return at;
    at = (!next->empty() && (*next)[0] == '/') ? *next : FolderOf(at) + "/" + *next;
  }
  return at;
}

ReplaceAccess InspectReplaceAccess(const std::string& path) {
  using Kind = ReplaceAccess::Kind;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) {
    // No file there: either none yet, or its folder is missing or not a
    // folder (ENOTDIR), which the folder check at start reports.
    if (errno == ENOENT || errno == ENOTDIR) return {Kind::Absent, {}, path};
    return {Kind::Unreadable, std::strerror(errno), path};
  }
  const std::string target = S_ISLNK(st.st_mode) ? FollowLinks(path) : path;
  if (S_ISLNK(st.st_mode) && ::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {Kind::DanglingLink, std::strerror(errno), target};
    return {Kind::Unreadable, std::strerror(errno), target};
  }
  // The new file is made in the target's folder: through a link that is
  // another folder than the one checked at start.
  if (target != path && ::access(FolderOf(target).c_str(), W_OK | X_OK) != 0)
    return {Kind::Unreplaceable, std::strerror(errno), target};
  if (!S_ISREG(st.st_mode))
    return {Kind::Unreplaceable, std::strerror(S_ISDIR(st.st_mode) ? EISDIR : EINVAL), target};
  // Opened without waiting (a file locked by a mandatory lock) and without
  // following a link planted since.
  const int fd = ::open(target.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {Kind::Unreadable, std::strerror(errno), target};
#if defined(__linux__)
  int flags = 0;
  const bool fixed =
      ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 && (flags & (FS_IMMUTABLE_FL | FS_APPEND_FL)) != 0;
#else
  const bool fixed = false;
#endif
  ::close(fd);
  if (fixed) return {Kind::Unreplaceable, std::strerror(EPERM), target};
  if ((st.st_mode & S_IWUSR) == 0 || ::access(target.c_str(), W_OK) != 0)
    return {Kind::ReadOnly, {}, target};
  return {Kind::Readable, {}, target};
}

#else

std::string FollowLinks(const std::string& path) { return path; }

ReplaceAccess InspectReplaceAccess(const std::string& path) {
  std::error_code ec;
  const auto status = std::filesystem::status(core::U8Path(path), ec);
  if (!std::filesystem::exists(status)) return {ReplaceAccess::Kind::Absent, {}, path};
  if (!std::filesystem::is_regular_file(status))
    return {ReplaceAccess::Kind::Unreplaceable, "not a file", path};
  if ((status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
    return {ReplaceAccess::Kind::ReadOnly, {}, path};
  return {ReplaceAccess::Kind::Readable, {}, path};
}

#endif

}  // namespace platform
