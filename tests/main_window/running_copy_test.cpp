#include "main_window/running_copy.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

class RunningCopyTest : public testing::Test {
 protected:
  TempDir dir_;
  const QString channel_ = QString::fromStdString(dir_.file("copy.sock"));
};

TEST_F(RunningCopyTest, LaterStartReachesTheListenerOnce) {
  int raised = 0;
  QObject owner;
  RunningCopyListener listener(&owner, channel_, [&raised] { ++raised; });
  ASSERT_TRUE(listener.Listening());
  EXPECT_TRUE(AskRunningCopyToRaise(channel_));
  QTRY_COMPARE(raised, 1);
  EXPECT_TRUE(AskRunningCopyToRaise(channel_));
  QTRY_COMPARE(raised, 2);
}

TEST_F(RunningCopyTest, NobodyListeningAnswersAtOnce) {
  QElapsedTimer timer;
  timer.start();
  EXPECT_FALSE(AskRunningCopyToRaise(channel_));
  // A socket left behind by a killed copy: nothing answers there either.
  {
    // A socket that once listened and was never cleaned up.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = channel_.toStdString();
    ASSERT_LT(path.size(), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(fd, 1), 0);
    ::close(fd);
  }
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
  EXPECT_TRUE(AskRunningCopyToRaise(channel_));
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
    EXPECT_EQ(window.isMaximized(), bool(before & Qt::WindowMaximized));
    EXPECT_TRUE(window.isVisible());
  }
}

}  // namespace
