#pragma once

#if !defined(_WIN32)
#include <sys/mount.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "support/rights.h"
#include "support/temp_dir.h"

// A small tmpfs on a fresh temporary folder, for disk-full and read-only
// cases. Mounting needs privileges that a sandbox may refuse: test with
// PN_SKIP_UNLESS_MOUNTED, which skips the test there, but fails it under
// CI=true, where the run must not pass without these cases (support/rights.h).
class ScratchMount {
 public:
#if defined(_WIN32)
  explicit ScratchMount(const char* = nullptr) : error_("Windows has no tmpfs") {}
  bool RemountReadOnly() { return false; }
#else
  explicit ScratchMount(const char* options = "size=64k") {
    mounted_ = ::mount("tmpfs", dir_.path().c_str(), "tmpfs", 0, options) == 0;
    if (!mounted_) error_ = std::strerror(errno);
  }
  ~ScratchMount() {
    if (mounted_) ::umount2(dir_.path().c_str(), MNT_DETACH);
  }
  bool RemountReadOnly() {
    return ::mount("tmpfs", dir_.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }
#endif
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& error() const { return error_; }
  std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  TempDir dir_;  // outlives the mount: destroyed after the destructor body unmounts
  bool mounted_ = false;
  std::string error_;
};

inline bool MountsRequired() {
#if defined(_WIN32)
  // Windows has no tmpfs at all: these are cases of the POSIX build.
  return false;
#else
  return testsupport::UnderCi();
#endif
}

// Ends the test unless `mount` is mounted: a skip, or under CI=true a failure.
#define PN_SKIP_UNLESS_MOUNTED(mount)                                           \
  do {                                                                          \
    if (!(mount).mounted()) {                                                   \
      if (MountsRequired())                                                     \
        FAIL() << "CI=true and a tmpfs cannot be mounted: " << (mount).error(); \
      GTEST_SKIP() << "cannot mount a small tmpfs here: " << (mount).error();   \
    }                                                                           \
  } while (0)
