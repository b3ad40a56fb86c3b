#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "platform/program_dir.h"
#include "support/rights.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

// The claim lasts as long as its process, so the other copy has to be another
// process: this test program again, running only the child test below.
constexpr const char* kClaimVariable = "PN_TEST_CLAIM_PROGRAM";
constexpr const char* kAnswerVariable = "PN_TEST_CLAIM_ANSWER";

void SetVariable(const char* name, const std::string& value) {
#if defined(_WIN32)
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// Runs the child in another process; returns what its claim answered.
std::string ClaimInAnotherProcess(const std::string& programPath, const TempDir& dir) {
  const std::string answer = dir.file("answer");
  SetVariable(kClaimVariable, programPath);
  SetVariable(kAnswerVariable, answer);
  std::string command = "\"";
  command.append(platform::ProgramPath());
  command.append("\" --gtest_filter=SingleInstanceChild.Claim > \"");
  command.append((dir.path() / "child.log").string());
  command.append("\"");
#if defined(_WIN32)
  // cmd.exe drops the outermost pair of quotes.
  command = "\"" + command + "\"";
#endif
  std::system(command.c_str());
  SetVariable(kClaimVariable, "");
  return ReadFileBytes(answer);
}

std::string FreshProgramPath() {
  return "pollen-note-test-" + std::to_string(std::random_device{}()) + "/pollen-note";
}

// The other process's side: claims the program file it is given and writes
// down the answer.
class ClaimInThisProcess : public testing::Test {
 public:
  void TestBody() override {
    const bool claimed = platform::ClaimSingleInstance(std::getenv(kClaimVariable));
    WriteFileBytes(std::getenv(kAnswerVariable), claimed ? "claimed" : "refused");
  }
};

// Registered only in the other process, which is started with the program file
// to claim in its environment: the normal run has no such test to list or skip.
[[maybe_unused]] const bool kChildRegistered = [] {
  const char* program = std::getenv(kClaimVariable);
  if (program == nullptr || *program == '\0') return false;
  testing::RegisterTest("SingleInstanceChild", "Claim", nullptr, nullptr, __FILE__, __LINE__,
                        []() -> testing::Test* { return new ClaimInThisProcess; });
  return true;
}();

TEST(SingleInstanceTest, AnotherProcessIsRefusedWhileTheClaimLivesAndNotAfter) {
  const testsupport::Watchdog watchdog(testsupport::kProcessLimit);
  TempDir dir;
  const std::string held = FreshProgramPath();
  ASSERT_TRUE(platform::ClaimSingleInstance(held));
  EXPECT_TRUE(platform::ClaimSingleInstance(held)) << "asking again from the same process";
  EXPECT_EQ(ClaimInAnotherProcess(held, dir), "refused");

  // Another program file is another program; and a claim dies with its
  // process, so the next copy may run.
  const std::string other = FreshProgramPath();
  EXPECT_EQ(ClaimInAnotherProcess(other, dir), "claimed");
  EXPECT_EQ(ClaimInAnotherProcess(other, dir), "claimed");
}

}  // namespace

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace {

namespace fs = std::filesystem;

// Without a runtime directory the claim lives in a folder of this user's own
// in /tmp (here a test's folder in its place), used only when it is this
// user's, private and no link; otherwise the claim falls back to a lock on the
// settings folder and there is no channel for later starts.
struct ClaimFolderCase {
  const char* name;
  std::function<void(const fs::path& folder, const fs::path& scratch)> prepare;
  const char* problem;  // part of ClaimFolderProblem, or nullptr when the folder is used
};

class ClaimFolderTest : public testing::TestWithParam<ClaimFolderCase> {
 protected:
  testsupport::Watchdog watchdog_{testsupport::kFileLimit};
  void SetUp() override {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) runtime_ = runtime;
    unsetenv("XDG_RUNTIME_DIR");
    platform::SetTmpClaimFolderForTest(folder_.string());
  }
  void TearDown() override {
    platform::SetTmpClaimFolderForTest(std::nullopt);
    if (runtime_) setenv("XDG_RUNTIME_DIR", runtime_->c_str(), 1);
  }
  TempDir scratch_;
  const fs::path folder_ = scratch_.path() / "pollen-note-uid";
  std::optional<std::string> runtime_;
};

TEST_P(ClaimFolderTest, UsedOnlyWhenItIsThisUsersOwn) {
  const ClaimFolderCase& c = GetParam();
  if (std::string(c.name) == "AnotherUsers")
    PN_SKIP_UNLESS_ROOT("only root can give a folder to another user");
  if (c.prepare) c.prepare(folder_, scratch_.path());
  const fs::path settings = scratch_.path() / "settings";
  fs::create_directory(settings);
  const std::string program = (settings / "pollen-note").string();
  const std::string channel = platform::RunningCopyChannelName(program);
  ASSERT_TRUE(platform::ClaimSingleInstance(program, settings.string()));
  // Whether the settings folder itself is locked.
  const int fd = ::open(settings.c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  const bool folderLocked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  if (c.problem == nullptr) {
    EXPECT_EQ(platform::ClaimFolderProblem(), "");
    struct stat st {};
    ASSERT_EQ(::lstat(folder_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(fs::path(channel).parent_path(), folder_);
    EXPECT_FALSE(folderLocked);
  } else {
    EXPECT_NE(platform::ClaimFolderProblem().find(c.problem), std::string::npos)
        << platform::ClaimFolderProblem();
    EXPECT_EQ(channel, "");
    EXPECT_TRUE(folderLocked);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ClaimFolderTest,
    testing::Values(
        ClaimFolderCase{"MadeWhenAbsent", nullptr, nullptr},
        ClaimFolderCase{"OursAlready",
                        [](const fs::path& f, const fs::path&) { ::mkdir(f.c_str(), 0700); },
                        nullptr},
        ClaimFolderCase{"OpenToOthers",
                        [](const fs::path& f, const fs::path&) {
                          ::mkdir(f.c_str(), 0700);
                          ::chmod(f.c_str(), 0777);
                        },
                        "open to other users"},
        ClaimFolderCase{"ALink",
                        [](const fs::path& f, const fs::path& scratch) {
                          fs::create_directory(scratch / "elsewhere");
                          ::chmod((scratch / "elsewhere").c_str(), 0700);
                          fs::create_directory_symlink(scratch / "elsewhere", f);
                        },
                        "not a folder"},
        ClaimFolderCase{"AFile",
                        [](const fs::path& f, const fs::path&) { WriteFileBytes(f.string(), ""); },
                        "not a folder"},
        ClaimFolderCase{"AnotherUsers",
                        [](const fs::path& f, const fs::path&) {
                          ::mkdir(f.c_str(), 0700);
                          ::chown(f.c_str(), 65534, 65534);  // nobody's
                        },
                        "owned by another user"}),
    [](const testing::TestParamInfo<ClaimFolderCase>& info) { return info.param.name; });

// A link planted where the claim's file goes is not followed.
TEST(ClaimFileTest, PlantedLinkIsNotFollowed) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  TempDir runtime;
  std::optional<std::string> saved;
  if (const char* r = std::getenv("XDG_RUNTIME_DIR")) saved = r;
  setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
  const std::string program = (runtime.path() / "p" / "pollen-note").string();
  const std::string channel = platform::RunningCopyChannelName(program);
  const std::string lock = channel.substr(0, channel.size() - 5) + ".lock";
  const fs::path target = runtime.path() / "planted-target";
  fs::create_symlink(target, lock);
  platform::ClaimSingleInstance(program);
  EXPECT_FALSE(fs::exists(target));
  if (saved)
    setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
#endif
