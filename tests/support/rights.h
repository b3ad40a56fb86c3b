#pragma once

// Cases that need a right the machine may not give (root, a mount): where the
// right is missing they are skipped with the reason, except under CI=true,
// where test.sh runs as root (its fresh-machine check needs root) and every
// such right is expected, so a missing one fails the test instead.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace testsupport {

inline bool UnderCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && std::string(ci) == "true";
}

inline bool IsRoot() {
#if defined(_WIN32)
  return false;
#else
  return ::geteuid() == 0;
#endif
}

}  // namespace testsupport

// Ends the test unless `have` holds: a skip saying `reason`, or under CI=true
// a failure.
#define PN_SKIP_WITHOUT_RIGHT(have, reason)                        \
  do {                                                             \
    if (!(have)) {                                                 \
      if (testsupport::UnderCi()) FAIL() << "CI=true, but " << reason; \
      GTEST_SKIP() << reason;                                      \
    }                                                              \
  } while (0)

// The same for a case that needs root.
#define PN_SKIP_UNLESS_ROOT(reason) PN_SKIP_WITHOUT_RIGHT(testsupport::IsRoot(), reason)
