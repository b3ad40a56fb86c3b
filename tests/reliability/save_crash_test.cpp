// The settings file under a save killed at random moments. The test forks a
// child that saves two large records in turn until it is killed with
// SIGKILL; after each kill the file must hold one of the two records whole,
// and no temporary file other than the one fixed name may be left behind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "core/settings_codec.h"
#include "core/settings_file.h"
#include "platform/atomic_file.h"
#include "platform/cp932.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;

// Two records of about 1.8 and 1.1 MB that differ in every text.
core::SettingsRecord LargeRecord(int which) {
  core::SettingsRecord r;
  r.BaseLeft = which == 0 ? 1200 : 3000;
  r.TextFontName = which == 0 ? u"Terminal" : u"ＭＳ ゴシック";
  const std::u16string unit = which == 0 ? u"メモ帳の一行目\r\n" : u"line of text ｱｲｳ\r\n";
  const std::size_t bytes = which == 0 ? 40000 : 25000;
  std::u16string text;
  for (std::size_t n = platform::Cp932Length(unit); n <= bytes; n += platform::Cp932Length(unit))
    text += unit;
  int n = 0;
  const auto fill = [&](std::u16string& t) {
    const std::string number = std::to_string(n++);
    t = std::u16string(number.begin(), number.end()) + text;
  };
  for (auto& t : r.PageText) fill(t);
  for (auto& t : r.StyleCaption) fill(t);
  for (auto& t : r.StyleText) fill(t);
  for (auto& t : r.StampText) fill(t);
  return r;
}

// A child process that saves the two records in turn until it is killed;
// killed and reaped when the object goes.
class SaveLoopChild {
 public:
  SaveLoopChild(const std::string& path, const core::SettingsRecord (&records)[2]) {
    int ready[2];
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    readFd_ = ready[0];
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ready[0]);
      (void)!::write(ready[1], "r", 1);
      ::close(ready[1]);
      // The parent wrote record 0 first, so the first save here changes the file.
      for (unsigned i = 1;; ++i) {
        if (core::SaveSettings(path, records[i % 2])) ::_exit(3);
      }
    }
    ::close(ready[1]);
  }
  ~SaveLoopChild() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (readFd_ >= 0) ::close(readFd_);
  }
  SaveLoopChild(const SaveLoopChild&) = delete;
  SaveLoopChild& operator=(const SaveLoopChild&) = delete;

  // Waits until the child has begun saving; false if it did not in time.
  bool WaitUntilSaving() {
    if (pid_ <= 0) return false;
    pollfd p{readFd_, POLLIN, 0};
    char byte;
    return ::poll(&p, 1, 20000) == 1 && ::read(readFd_, &byte, 1) == 1;
  }

  // Kills the child; true when SIGKILL is what ended it (not a failure of its own).
  bool Kill() {
    ::kill(pid_, SIGKILL);
    int status = 0;
    const bool reaped = ::waitpid(pid_, &status, 0) == pid_;
    pid_ = -1;
    return reaped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  }

 private:
  pid_t pid_ = -1;
  int readFd_ = -1;
};

std::vector<std::string> FolderEntries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename());
  return names;
}

TEST(SaveCrashTest, KilledSaveLeavesOneWholeRecord) {
  const testsupport::Watchdog watchdog(testsupport::kProcessLimit);
  TempDir dir;
  const std::string path = dir.file(core::kSettingsFileName);
  const std::string tmpName = fs::path(platform::TemporaryPathFor(path)).filename();
  const std::string files[2] = {core::EncodeSettings(LargeRecord(0)).bytes,
                                core::EncodeSettings(LargeRecord(1)).bytes};
  ASSERT_GT(files[0].size(), 1'000'000u);
  ASSERT_GT(files[1].size(), 1'000'000u);
  ASSERT_NE(files[0], files[1]);

  // The kills fall anywhere in the first three saves after the child starts.
  const auto start = std::chrono::steady_clock::now();
  const core::SettingsRecord records[2] = {LargeRecord(0), LargeRecord(1)};
  ASSERT_FALSE(core::SaveSettings(path, records[0]));
  const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - start);
  std::mt19937 rng(14);
  std::uniform_int_distribution<long> delay(0, 3 * oneSave.count());

  int seen[2] = {0, 0};
  int leftTemporary = 0;
  constexpr int kKills = 200;
  for (int k = 0; k < kKills; ++k) {
    SaveLoopChild child(path, records);
    ASSERT_TRUE(child.WaitUntilSaving()) << "the child did not start";
    std::this_thread::sleep_for(std::chrono::microseconds(delay(rng)));
    ASSERT_TRUE(child.Kill()) << "the child ended by itself: a save failed";

    const std::string now = ReadFileBytes(path);
    const int which = now == files[0] ? 0 : now == files[1] ? 1 : -1;
    ASSERT_NE(which, -1) << "after kill " << k << " the file is " << now.size()
                         << " bytes, neither record";
    ++seen[which];
    for (const std::string& name : FolderEntries(dir.path())) {
      ASSERT_TRUE(name == core::kSettingsFileName || name == tmpName) << "left behind: " << name;
      if (name == tmpName) ++leftTemporary;
    }
  }
  // The kills met the child both between saves and inside them.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(leftTemporary, 0);
  RecordProperty("oneSaveMicroseconds", std::to_string(oneSave.count()));
  RecordProperty("record0", seen[0]);
  RecordProperty("record1", seen[1]);
  RecordProperty("killedWithTemporaryFile", leftTemporary);
}

}  // namespace
