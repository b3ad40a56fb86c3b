#pragma once

// Entries of every kind a file's place can hold, made for a test in its own
// folder (a device node only with mknod there, never in the real /dev).
#if !defined(_WIN32)
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace testsupport {

enum class Kind { Fifo, Socket, Device, DanglingLink, LinkLoop, Folder, LinkToDevice };
// The device planted is a character device of /dev/null's numbers, made in
// the test's own folder.
inline const dev_t kPlantedDevice = makedev(1, 3);

// Plants `kind` at `path`; an empty answer, or why it could not be made.
inline std::string Plant(Kind kind, const std::string& path) {
  const std::string beside = path + ".device";
  switch (kind) {
    case Kind::Fifo:
      if (::mkfifo(path.c_str(), 0666) == 0) return {};
      break;
    case Kind::Socket: {
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (path.size() >= sizeof address.sun_path) return "the path is too long for a socket";
      std::strcpy(address.sun_path, path.c_str());
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      const bool bound =
          fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      if (fd >= 0) ::close(fd);
      if (bound) return {};
      break;
    }
    case Kind::Device:
      if (::mknod(path.c_str(), S_IFCHR | 0666, kPlantedDevice) == 0) return {};
      break;
    case Kind::DanglingLink:
      if (::symlink("nowhere", path.c_str()) == 0) return {};
      break;
    case Kind::LinkLoop:
      if (::symlink(std::filesystem::path(path).filename().c_str(), path.c_str()) == 0) return {};
      break;
    case Kind::Folder:
      if (::mkdir(path.c_str(), 0755) == 0) return {};
      break;
    case Kind::LinkToDevice:
      if (::mknod(beside.c_str(), S_IFCHR | 0666, kPlantedDevice) == 0 &&
          ::symlink(beside.c_str(), path.c_str()) == 0)
        return {};
      break;
  }
  return std::strerror(errno);
}

}  // namespace testsupport

#endif  // !_WIN32
