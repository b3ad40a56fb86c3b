#include "main_window/running_copy.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <string>

#include "platform/program_dir.h"
#include "support/rights.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

// A later start asks from a process of its own: here from another thread,
// while this thread's event loop lets the listener take the request.
bool AskFromAnotherThread(const QString& channel) {
  std::future<bool> asked =
      std::async(std::launch::async, [channel] { return AskRunningCopyToRaise(channel); });
  while (asked.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return asked.get();
}

// A socket listening at `path` that nothing serves, as an ending copy's is.
int ListenAt(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (fd < 0 || path.size() >= sizeof address.sun_path) return -1;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(fd, 1) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

class RunningCopyTest : public testing::Test {
 protected:
  testsupport::Watchdog watchdog_{testsupport::kProcessLimit};
  TempDir dir_;
  // Built from dir_, so it has to stay declared below it: members are initialised in declaration
  // order.
  const QString channel_ = QString::fromStdString(dir_.file("copy.sock"));
};

TEST_F(RunningCopyTest, LaterStartReachesTheListenerOnce) {
  int raised = 0;
  QObject owner;
  RunningCopyListener listener(&owner, channel_, [&raised] { ++raised; });
  ASSERT_TRUE(listener.Listening());
  EXPECT_TRUE(AskFromAnotherThread(channel_));
  QTRY_COMPARE(raised, 1);
  EXPECT_TRUE(AskFromAnotherThread(channel_));
  QTRY_COMPARE(raised, 2);
}

// A copy that stops listening while a start waits for it (it is ending) has
// not answered: the start then waits for the claim instead of ending too.
TEST_F(RunningCopyTest, ACopyThatStopsListeningUnansweredHasNotAnswered) {
  const int fd = ListenAt(channel_.toStdString());
  ASSERT_GE(fd, 0);
  std::future<bool> asked =
      std::async(std::launch::async, [this] { return AskRunningCopyToRaise(channel_); });
  // The request waits in the socket's queue.
  pollfd pending{fd, POLLIN, 0};
  ASSERT_EQ(::poll(&pending, 1, 10000), 1);
  ::close(fd);
  EXPECT_FALSE(asked.get());
}

TEST_F(RunningCopyTest, NobodyListeningAnswersAtOnce) {
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(AskRunningCopyToRaise(channel_));
  // A socket left behind by a killed copy: nothing answers there either.
  // A socket that once listened and was never cleaned up.
  const int fd = ListenAt(channel_.toStdString());
  ASSERT_GE(fd, 0);
  ::close(fd);
  WriteFileBytes(dir_.file("copy.sock"), "");
  EXPECT_FALSE(AskRunningCopyToRaise(channel_));
  EXPECT_LT(timer.elapsed(), 900);
}

TEST_F(RunningCopyTest, WhatAKilledCopyLeftBehindDoesNotStopListening) {
  WriteFileBytes(dir_.file("copy.sock"), "left behind");
  int raised = 0;
  QObject owner;
  RunningCopyListener listener(&owner, channel_, [&raised] { ++raised; });
  ASSERT_TRUE(listener.Listening());
  EXPECT_TRUE(AskFromAnotherThread(channel_));
  QTRY_COMPARE(raised, 1);
}

// The listener's socket gives no rights to the group or others, whatever the
// process's umask.
TEST_F(RunningCopyTest, SocketIsThisUsersOnly) {
  // With no umask in force, only the listener itself can keep group and other bits off the socket.
  // The old mask returns before the first ASSERT, which may leave the function early.
  const mode_t old = ::umask(0);
  QObject owner;
  RunningCopyListener listener(&owner, channel_, [] {});
  ::umask(old);
  ASSERT_TRUE(listener.Listening());
  struct stat st {};
  ASSERT_EQ(::stat(channel_.toStdString().c_str(), &st), 0);
  EXPECT_TRUE(S_ISSOCK(st.st_mode));
  EXPECT_EQ(st.st_mode & 077, 0u);
}

// Another user who does reach the socket (here through rights given to it on
// purpose) raises nothing: the listener checks who connected.
constexpr const char* kAskVariable = "PN_TEST_ASK_CHANNEL";

class AskInThisProcess : public testing::Test {
 public:
  void TestBody() override { AskRunningCopyToRaise(QString::fromLocal8Bit(qgetenv(kAskVariable))); }
};

// Runs before main, so the test is registered before gtest selects what to run. It exists only in
// a process started with the variable set.
[[maybe_unused]] const bool kAskRegistered = [] {
  if (qEnvironmentVariableIsEmpty(kAskVariable)) return false;
  testing::RegisterTest("RunningCopyChild", "Ask", nullptr, nullptr, __FILE__, __LINE__,
                        []() -> testing::Test* { return new AskInThisProcess; });
  return true;
}();

TEST_F(RunningCopyTest, AnotherUserRaisesNothing) {
  PN_SKIP_UNLESS_ROOT("needs root to run a process as another user (nobody)");
  int raised = 0;
  QObject owner;
  RunningCopyListener listener(&owner, channel_, [&raised] { ++raised; });
  ASSERT_TRUE(listener.Listening());
  ::chmod(dir_.path().c_str(), 0755);
  ::chmod(channel_.toStdString().c_str(), 0777);
  qputenv(kAskVariable, channel_.toLocal8Bit());
  const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups \"" +
                              platform::ProgramPath() +
                              "\" --gtest_filter=RunningCopyChild.Ask > /dev/null 2>&1";
  const int status = std::system(command.c_str());
  qunsetenv(kAskVariable);
  ASSERT_EQ(status, 0) << command;
  QTest::qWait(300);
  EXPECT_EQ(raised, 0);
  // This user still raises it.
  EXPECT_TRUE(AskFromAnotherThread(channel_));
  QTRY_COMPARE(raised, 1);
}

TEST(BringToFrontTest, RestoresAMinimisedWindowAndKeepsItsMaximisedState) {
  for (const Qt::WindowStates before :
       {Qt::WindowStates(Qt::WindowMinimized), Qt::WindowMinimized | Qt::WindowMaximized}) {
    QWidget window;
    window.setWindowState(before);
    window.show();
    BringToFront(&window);
    EXPECT_FALSE(window.isMinimized());
    // Minimised alone must come back not maximised; minimised with maximised must come back
    // maximised.
    EXPECT_EQ(window.isMaximized(), bool(before & Qt::WindowMaximized));
    EXPECT_TRUE(window.isVisible());
  }
}

}  // namespace
