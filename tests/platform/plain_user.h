#pragma once

// Runs a file operation as a user without special rights, for the cases where
// rights decide what happens.
#if !defined(_WIN32)
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <optional>

#include "platform/atomic_file.h"
#include "support/temp_dir.h"

// Runs `write` as a user without special rights: as another user when the
// tests run as root (root may write anywhere), else as the test's own user.
// With `lockFolder` the folder takes no new file. Returns the error number the
// write reported, 0 for success, 250 when no other user could be taken.
inline int WriteAsPlainUser(const TempDir& dir, bool lockFolder,
                            const std::function<int()>& write) {
  if (::geteuid() != 0) {
    if (lockFolder) ::chmod(dir.path().c_str(), 0555);
    const int result = write();
    ::chmod(dir.path().c_str(), 0755);
    return result;
  }
  // Another user may pass through the folder; only with `lockFolder` unlocked
  // may it add a file.
  ::chmod(dir.path().c_str(), lockFolder ? 0755 : 0777);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(250);
    ::_exit(write());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::chmod(dir.path().c_str(), 0755);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 251;
}

inline int ErrorOf(const std::optional<platform::FileError>& error) {
  return error ? error->code : 0;
}

#endif
