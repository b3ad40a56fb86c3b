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
constexpr const char* kFolderVariable = "PN_TEST_CLAIM_FOLDER";
// The other process's XDG_RUNTIME_DIR, taken only after the test program's
// own start has given it the tests' folder: "unset" for none.
constexpr const char* kRuntimeVariable = "PN_TEST_CLAIM_RUNTIME";

void SetVariable(const char* name, const std::string& value) {
#if defined(_WIN32)
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

// Runs the child in another process; returns what its claim answered.
// `settingsFolder`: the folder it claims with the key (none: the key's own).
std::string ClaimInAnotherProcess(const std::string& programPath, const TempDir& dir,
                                  const std::string& settingsFolder = {}) {
  const std::string answer = dir.file("answer");
  SetVariable(kClaimVariable, programPath);
  SetVariable(kAnswerVariable, answer);
  SetVariable(kFolderVariable, settingsFolder);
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
#if !defined(_WIN32)
    if (const char* runtime = std::getenv(kRuntimeVariable); runtime && *runtime) {
      if (std::string(runtime) == "unset")
        unsetenv("XDG_RUNTIME_DIR");
      else
        setenv("XDG_RUNTIME_DIR", runtime, 1);
    }
#endif
    const char* folder = std::getenv(kFolderVariable);
    const bool claimed =
        platform::ClaimSingleInstance(std::getenv(kClaimVariable), folder ? folder : "");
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
  // A claim this process holds for one key does not answer for another.
  const std::string second = FreshProgramPath();
  ASSERT_TRUE(platform::ClaimSingleInstance(second));
  EXPECT_EQ(ClaimInAnotherProcess(second, dir), "refused");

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
// user's, private and no link; otherwise there is no channel for later
// starts. The settings folder is locked in every case.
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
  } else {
    EXPECT_NE(platform::ClaimFolderProblem().find(c.problem), std::string::npos)
        << platform::ClaimFolderProblem();
    EXPECT_EQ(channel, "");
  }
  EXPECT_TRUE(folderLocked);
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
        ClaimFolderCase{"OpenToItsGroup",
                        [](const fs::path& f, const fs::path&) {
                          ::mkdir(f.c_str(), 0700);
                          ::chmod(f.c_str(), 0770);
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

// XDG_RUNTIME_DIR as the test sets it for the time of one test.
class RuntimeVariable {
 public:
  explicit RuntimeVariable(const char* value) {
    if (const char* r = std::getenv("XDG_RUNTIME_DIR")) saved_ = r;
    if (value)
      setenv("XDG_RUNTIME_DIR", value, 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }
  ~RuntimeVariable() {
    if (saved_)
      setenv("XDG_RUNTIME_DIR", saved_->c_str(), 1);
    else
      unsetenv("XDG_RUNTIME_DIR");
  }

 private:
  std::optional<std::string> saved_;
};

// A runtime folder holds the claim's files only when it is an absolute path
// to a folder of this user's closed to everyone else; any other value gives
// way to the folder in /tmp.
struct RuntimeFolderCase {
  const char* name;
  // Makes the variable's value from a scratch folder; nullptr: unset.
  std::function<std::optional<std::string>(const fs::path& scratch)> value;
  bool used;
};

class RuntimeFolderTest : public testing::TestWithParam<RuntimeFolderCase> {
 protected:
  void SetUp() override { platform::SetTmpClaimFolderForTest((scratch_.path() / "tmp").string()); }
  void TearDown() override { platform::SetTmpClaimFolderForTest(std::nullopt); }
  TempDir scratch_;
};

fs::path PrivateFolder(const fs::path& scratch, const char* name, mode_t mode) {
  const fs::path f = scratch / name;
  fs::create_directory(f);
  ::chmod(f.c_str(), mode);
  return f;
}

TEST_P(RuntimeFolderTest, HoldsTheChannelOnlyWhenItIsThisUsersPrivateFolder) {
  const RuntimeFolderCase& c = GetParam();
  if (std::string(c.name) == "AnotherUsers" && ::geteuid() != 0)
    GTEST_SKIP() << "only root can give a folder to another user";
  const std::optional<std::string> value = c.value(scratch_.path());
  RuntimeVariable runtime(value ? value->c_str() : nullptr);
  const std::string program = (scratch_.path() / "p" / "pollen-note").string();
  const fs::path channelFolder = fs::path(platform::RunningCopyChannelName(program)).parent_path();
  EXPECT_EQ(channelFolder, c.used ? fs::path(*value) : scratch_.path() / "tmp");
}

RuntimeFolderCase RuntimeCase(const char* name,
                              std::optional<std::string> (*value)(const fs::path&), bool used) {
  return {name, value, used};
}

const RuntimeFolderCase kPrivate = RuntimeCase(
    "Private",
    [](const fs::path& s) -> std::optional<std::string> {
      return PrivateFolder(s, "run", 0700).string();
    },
    true);
const RuntimeFolderCase kUnset = RuntimeCase(
    "Unset", [](const fs::path&) -> std::optional<std::string> { return std::nullopt; }, false);
const RuntimeFolderCase kMissing = RuntimeCase(
    "Missing",
    [](const fs::path& s) -> std::optional<std::string> { return (s / "missing").string(); },
    false);
const RuntimeFolderCase kPlainFile = RuntimeCase(
    "APlainFile",
    [](const fs::path& s) -> std::optional<std::string> {
      WriteFileBytes((s / "file").string(), "");
      return (s / "file").string();
    },
    false);

INSTANTIATE_TEST_SUITE_P(
    Values, RuntimeFolderTest,
    testing::Values(
        kPrivate, kUnset,
        RuntimeCase(
            "Empty", [](const fs::path&) -> std::optional<std::string> { return std::string(); },
            false),
        RuntimeCase(
            "Relative",
            [](const fs::path&) -> std::optional<std::string> { return std::string("run"); },
            false),
        kMissing, kPlainFile,
        RuntimeCase(
            "OpenToItsGroup",
            [](const fs::path& s) -> std::optional<std::string> {
              return PrivateFolder(s, "run", 0750).string();
            },
            false),
        RuntimeCase(
            "AnotherUsers",
            [](const fs::path& s) -> std::optional<std::string> {
              const fs::path f = PrivateFolder(s, "run", 0700);
              ::chown(f.c_str(), 65534, 65534);
              return f.string();
            },
            false)),
    [](const testing::TestParamInfo<RuntimeFolderCase>& info) { return info.param.name; });

// The settings folder's lock refuses a copy whose runtime folder differs,
// is missing or cannot be used, though its runtime claim and channel would be
// elsewhere.
class OtherRuntimeFolderTest : public testing::TestWithParam<RuntimeFolderCase> {};

TEST_P(OtherRuntimeFolderTest, AnotherProcessOnTheSameSettingsFolderIsRefused) {
  TempDir dir;
  const fs::path settings = dir.path() / "settings";
  fs::create_directory(settings);
  const std::string key = settings.string();
  ASSERT_TRUE(platform::ClaimSingleInstance(key, key));
  const std::optional<std::string> value = GetParam().value(dir.path());
  SetVariable(kRuntimeVariable, value ? *value : "unset");
  EXPECT_EQ(ClaimInAnotherProcess(key, dir, key), "refused");
  // A settings folder of its own, with the same runtime folder: it runs.
  const fs::path other = dir.path() / "other";
  fs::create_directory(other);
  EXPECT_EQ(ClaimInAnotherProcess(other.string(), dir, other.string()), "claimed");
  SetVariable(kRuntimeVariable, "");
}

INSTANTIATE_TEST_SUITE_P(Values, OtherRuntimeFolderTest,
                         testing::Values(kPrivate, kUnset, kMissing, kPlainFile),
                         [](const testing::TestParamInfo<RuntimeFolderCase>& info) {
                           return info.param.name;
                         });

// A link planted where the claim's file goes is not followed.
TEST(ClaimFileTest, PlantedLinkIsNotFollowed) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  TempDir runtime;
  ::chmod(runtime.path().c_str(), 0700);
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
