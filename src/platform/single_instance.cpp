#include "platform/single_instance.h"

#include <functional>
#include <set>
#include <string>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace platform {
namespace {

std::string ClaimName(const std::string& programPath) {
  return "pollen-note-" + std::to_string(std::hash<std::string>{}(programPath));
}

#if !defined(_WIN32)
// The claim's files in the user's runtime directory, named after the program
// file and the user: "<name>-<uid><suffix>".
std::string RuntimePath(const std::string& programPath, const char* suffix) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string dir = (runtime != nullptr && *runtime != '\0') ? runtime : "/tmp";
  return dir + "/" + ClaimName(programPath) + "-" + std::to_string(getuid()) + suffix;
}

// A lock file held with flock: the kernel drops the lock when the process
// ends, so a crashed copy never blocks.
std::string LockPath(const std::string& programPath) { return RuntimePath(programPath, ".lock"); }
#endif

}  // namespace

bool ClaimSingleInstance(const std::string& programPath) {
  // The claims this process holds, each until the process ends.
  static std::set<std::string> held;
  if (held.count(programPath) != 0) return true;
#if defined(_WIN32)
  const std::string name = "Local\\" + ClaimName(programPath);
  HANDLE mutex = CreateMutexA(nullptr, TRUE, name.c_str());
  if (mutex == nullptr) return true;  // no guard available: run rather than refuse
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    CloseHandle(mutex);
    return false;
  }
  held.insert(programPath);  // the handle stays open until the process ends
  return true;
#else
  const int fd = open(LockPath(programPath).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no guard available: run rather than refuse
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return false;
  }
  held.insert(programPath);  // fd stays open until the process ends
  return true;
#endif
}

std::string RunningCopyChannelName(const std::string& programPath) {
#if defined(_WIN32)
  return ClaimName(programPath);
#else
  return RuntimePath(programPath, ".sock");
#endif
}

}  // namespace platform
