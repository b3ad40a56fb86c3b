// An end signal ends the program even while its user-interface thread is
// stuck in a file call and never returns to take it from the pipe.
#if !defined(_WIN32)
#include "platform/end_signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

using namespace std::chrono_literals;

TEST(EndSignalsDeathTest, SignalEndsAProgramStuckInAFileCallAfterItsLastResort) {
  // The child runs this test again from its start, in a program of its own
  // (its own threads): it finds the parent's folder through the environment.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const char* inherited = std::getenv("PN_END_SIGNALS_TEST_DIR");
  std::optional<TempDir> own;
  if (inherited == nullptr) own.emplace();
  const std::filesystem::path dir = inherited != nullptr ? inherited : own->path();
  const std::string fifo = (dir / "no-writer").string();
  const std::string marker = (dir / "last-resort").string();
  if (inherited == nullptr) {
    ASSERT_EQ(::setenv("PN_END_SIGNALS_TEST_DIR", dir.c_str(), 1), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  }
  EXPECT_EXIT(
      {
        // In the child: a hang here fails the test instead of stalling it.
        testsupport::Watchdog watchdog(2 * testsupport::kFileLimit, "the end by signal");
        ASSERT_GE(platform::CatchEndSignals(), 0);
        platform::EndWithinDeadline(200ms, [marker] { WriteFileBytes(marker, "written"); });
        std::thread([] { ::kill(::getpid(), SIGTERM); }).detach();
        // Opening a pipe nobody writes to waits for ever.
        ::open(fifo.c_str(), O_RDONLY);
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGTERM), "");
  ::unsetenv("PN_END_SIGNALS_TEST_DIR");
  EXPECT_EQ(ReadFileBytes(marker), "written");
}

}  // namespace
#endif  // !_WIN32
