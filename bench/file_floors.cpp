/*
 * Performs a whole-file read and a replacing write with bare system calls, turning failures into
 * exceptions that name the call and the path. The write goes to a temporary file that is flushed
 * before it takes the final name, so that name does not come to stand for half-written data.
 */
#include "file_floors.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>

namespace bench {
namespace {

void Check(bool ok, const char* call, const std::string& path) {
  if (!ok) throw std::runtime_error(std::string(call) + " failed for " + path);
}

// "a/b.sav" gives "a", "/b.sav" gives "/", and a bare "b.sav" gives ".", so the result can always
// be opened as a folder.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

std::string ReadInOneCall(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Check(fd >= 0, "open", path);
  struct stat st {};
  Check(::fstat(fd, &st) == 0, "fstat", path);
  std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
  // A short read counts as a failure and is not continued, which keeps this to one call.
  Check(::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "read", path);
  ::close(fd);
  return bytes;
}

void WriteFlushRename(const std::string& path, const std::string& bytes) {
  const std::string tmp = path + ".tmp";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  Check(fd >= 0, "open", tmp);
  Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "write",
        tmp);
  Check(::fsync(fd) == 0, "fsync", tmp);
  Check(::close(fd) == 0, "close", tmp);
  Check(::rename(tmp.c_str(), path.c_str()) == 0, "rename", path);
  // The rename is a change to the folder, so the folder needs its own flush.
  const std::string folder = FolderOf(path);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  Check(dirFd >= 0, "open", folder);
  ::fsync(dirFd);
  ::close(dirFd);
}

}  // namespace bench
