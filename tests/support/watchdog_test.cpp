#include "support/watchdog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/temp_dir.h"

// An open of a pipe nobody writes to blocks for ever: the watchdog ends the
// test program and names the test.
TEST(WatchdogDeathTest, ABlockedOpenEndsTheTestNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  EXPECT_DEATH(
      {
        const testsupport::Watchdog watchdog(std::chrono::seconds(1));
        const int fd = ::open(pipe.c_str(), O_RDONLY);
        if (fd >= 0) ::close(fd);
      },
      "WatchdogDeathTest\\.ABlockedOpenEndsTheTestNamingIt: FAILED, still running after 1 s");
}
