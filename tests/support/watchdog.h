#pragma once

// A time limit for one test whose code may block: an open of a pipe or a
// device, a wait on a process, a socket or a display. Held by the test (or
// its fixture), it ends the test program with the test's name when the test
// has not finished within the limit, so a hang reads as a failure within
// seconds instead of a run that stalls until ctest's own limit.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#if !defined(_WIN32)
#include <condition_variable>
#include <mutex>
#include <thread>
#endif

namespace testsupport {

// How many times slower the build runs its tests (the sanitizers' build: 3).
#ifndef PN_TEST_TIME_SCALE
#define PN_TEST_TIME_SCALE 1
#endif

// Limits for the kinds of test that use a watchdog: well above the slowest
// test of the kind on two cores each beside a busy loop (a file test takes
// well under a second, the slowest process test up to 36.9 s), below ctest's.
inline constexpr std::chrono::seconds kFileLimit{10 * PN_TEST_TIME_SCALE};     // files, pipes, folders
inline constexpr std::chrono::seconds kProcessLimit{100 * PN_TEST_TIME_SCALE};  // the real program, a display

#if defined(_WIN32)
// The Windows cross build's threads model has no std::thread: no limit there.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds, std::string = {}) {}
};
#else
class Watchdog {
 public:
  // `what`: what is guarded, where it is not the whole test.
  explicit Watchdog(std::chrono::seconds limit, std::string what = {})
      : name_(what.empty() ? CurrentTestName() : CurrentTestName() + ": " + what) {
    thread_ = std::thread([this, limit] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (done_cv_.wait_for(lock, limit, [this] { return done_; })) return;
      // The test thread is stuck: no assertion can reach it, so the test
      // program ends here, its status a failure that names the test.
      std::fprintf(stderr, "\n%s: FAILED, still running after %lld s (a call blocks); ended\n",
                   name_.c_str(), static_cast<long long>(limit.count()));
      std::fflush(stderr);
      std::abort();
    });
  }
  ~Watchdog() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    done_cv_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  static std::string CurrentTestName() {
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    if (info == nullptr) return "a test";
    return std::string(info->test_suite_name()) + "." + info->name();
  }

  std::string name_;
  std::mutex mutex_;
  std::condition_variable done_cv_;
  bool done_ = false;
  std::thread thread_;
};
#endif

}  // namespace testsupport
