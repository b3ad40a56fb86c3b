// The settings file as start-up finds it, and what the exit then does with it:
// links followed, a file that may not be written replaced only after a
// question of its own, a file that cannot be replaced or a link to nothing
// reported at start.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__linux__)
#include <linux/fs.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "confirm/frm_del.h"
#include "core/settings_codec.h"
#include "core/settings_worked_example.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "main_window/folder_warning.h"
#include "main_window/frm_base_fixture.h"
#include "support/planted_entries.h"
#include "support/watchdog.h"
#include "support/rights.h"

namespace {

namespace fs = std::filesystem;
using Answer = Frm_Del::Answer;

class SettingsAccessTest : public FrmBaseTest {
 protected:
  void SetUp() override {
    FrmBaseTest::SetUp();
    NextAnswer<Answer>::Clear();
  }
  void TearDown() override {
    NextAnswer<Answer>::Clear();
    FrmBaseTest::TearDown();
  }
  std::string Warning(Frm_Base& w) const {
    const auto text = SettingsFileWarningText(SettingsPath(), w.SettingsAccess());
    return text ? text->toStdString() : std::string();
  }
  mode_t Mode(const std::string& path) const {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0);
    return st.st_mode & 07777;
  }
};

// A file its owner may not write: read as usual, and at the exit OK asks
// once more; Cancel (or the close box) there keeps the old file and ends.
struct ReadOnlyCase {
  const char* name;
  Answer answer;
  bool replaced;
};

class SettingsReadOnlyTest : public SettingsAccessTest,
                             public testing::WithParamInterface<ReadOnlyCase> {};

TEST_P(SettingsReadOnlyTest, ReplacedOnlyAfterItsOwnQuestion) {
  WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
  Frm_Base& w = Start();
  EXPECT_EQ(w.Txt(0)->FileText(), QStringLiteral("メモ\r\nabc"));
  EXPECT_EQ(Warning(w), "");
  w.Txt(0)->setPlainText(QStringLiteral("new"));
  NextAnswer<Answer>::Preset(GetParam().answer);
  EXPECT_TRUE(w.SaveSettingsAndExit());
  EXPECT_FALSE(NextAnswer<Answer>::Take()) << "not asked";
  EXPECT_TRUE(w.Ending());
  if (GetParam().replaced) {
    EXPECT_EQ(core::LoadSettings(SettingsPath()).PageText[0], u"new");
    EXPECT_EQ(Mode(SettingsPath()), 0644u);
  } else {
    EXPECT_EQ(ReadFileBytes(SettingsPath()), WorkedExampleBytes());
    EXPECT_EQ(Mode(SettingsPath()), 0444u);
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, SettingsReadOnlyTest,
                         testing::Values(ReadOnlyCase{"Ok", Answer::Ok, true},
                                         ReadOnlyCase{"Cancel", Answer::Cancel, false},
                                         ReadOnlyCase{"CloseBox", Answer::CloseBox, false}),
                         [](const testing::TestParamInfo<ReadOnlyCase>& info) {
                           return info.param.name;
                         });

TEST_F(SettingsAccessTest, LinkStaysALinkAndItsTargetIsReplacedInItsOwnFolder) {
  const fs::path synced = dir_.path() / "synced";
  fs::create_directory(synced);
  const std::string target = (synced / "kept.sav").string();
  WriteFileBytes(target, WorkedExampleBytes());
  fs::create_symlink("synced/kept.sav", SettingsPath());
  Frm_Base& w = Start();
  EXPECT_EQ(w.Txt(0)->FileText(), QStringLiteral("メモ\r\nabc"));
  EXPECT_EQ(Warning(w), "");
  w.Txt(0)->setPlainText(QStringLiteral("through the link"));
  EXPECT_TRUE(w.SaveSettingsAndExit());
  EXPECT_TRUE(fs::is_symlink(SettingsPath()));
  EXPECT_EQ(fs::read_symlink(SettingsPath()), "synced/kept.sav");
  EXPECT_EQ(core::LoadSettings(target).PageText[0], u"through the link");
  EXPECT_FALSE(fs::exists(target + ".tmp"));
  EXPECT_FALSE(fs::exists(SettingsPath() + ".tmp"));
}

TEST_F(SettingsAccessTest, LinkToNothingIsReportedAndNotCreated) {
  const std::string target = dir_.file("gone.sav");
  fs::create_symlink(target, SettingsPath());
  MessageRecorder messages;
  Frm_Base& w = Start();
  EXPECT_FALSE(fs::exists(target)) << "created at start";
  EXPECT_NE(Warning(w).find("リンク先 " + target + " がありません"), std::string::npos)
      << Warning(w);
  EXPECT_TRUE(w.SaveSettingsAndExit());
  EXPECT_TRUE(fs::is_symlink(SettingsPath()));
  EXPECT_TRUE(fs::is_regular_file(target)) << "the confirmed save makes the target";
}

TEST_F(SettingsAccessTest, LinkIntoAFolderThatTakesNoNewFileIsReportedAtStart) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write in any folder";
  const fs::path locked = dir_.path() / "locked";
  fs::create_directory(locked);
  WriteFileBytes((locked / "kept.sav").string(), WorkedExampleBytes());
  ::chmod(locked.c_str(), 0555);
  fs::create_symlink(locked / "kept.sav", SettingsPath());
  Frm_Base& w = Start();
  EXPECT_NE(Warning(w).find("置き換えられません"), std::string::npos) << Warning(w);
  ::chmod(locked.c_str(), 0755);
}

#if defined(__linux__)
// Marks a file or folder immutable for as long as it lives: no one, root
// included, may then change it or make a file in it. Needs root and a file
// system that keeps the flag.
class Immutable {
 public:
  explicit Immutable(const std::string& path) : path_(path) { done_ = Set(FS_IMMUTABLE_FL); }
  ~Immutable() {
    if (done_) Set(0);
  }
  Immutable(const Immutable&) = delete;
  Immutable& operator=(const Immutable&) = delete;
  bool done() const { return done_; }

 private:
  bool Set(int flag) const {
    const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = (flags & ~FS_IMMUTABLE_FL) | flag;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
  }
  std::string path_;
  bool done_ = false;
};

// What root may not replace either: an immutable file, and a file reached
// through a link into an immutable folder. Nothing is written at the exit.
struct ImmutableCase {
  const char* name;
  bool throughLink;  // PN014.sav links to kept.sav in an immutable folder
};

class SettingsImmutableTest : public SettingsAccessTest,
                              public testing::WithParamInterface<ImmutableCase> {};

TEST_P(SettingsImmutableTest, ReportedAtStartAndKept) {
  PN_SKIP_UNLESS_ROOT("only root may mark a file immutable");
  const fs::path folder = dir_.path() / "fixed";
  fs::create_directory(folder);
  const fs::path kept = folder / "kept.sav";
  WriteFileBytes(kept.string(), WorkedExampleBytes());
  std::string marked = kept.string();
  if (GetParam().throughLink) {
    fs::create_symlink(kept, SettingsPath());
    marked = folder.string();
  } else {
    fs::rename(kept, SettingsPath());
    marked = SettingsPath();
  }
  const Immutable fixed(marked);
  PN_SKIP_WITHOUT_RIGHT(fixed.done(), "this file system keeps no immutable flag");
  MessageRecorder messages;
  Frm_Base& w = Start();
  EXPECT_NE(Warning(w).find("置き換えられません"), std::string::npos) << Warning(w);
  NextAnswer<Answer>::Preset(Answer::Ok);
  w.SaveSettingsAndExit();
  EXPECT_EQ(ReadFileBytes(SettingsPath()), WorkedExampleBytes());
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsImmutableTest,
                         testing::Values(ImmutableCase{"File", false},
                                         ImmutableCase{"LinkIntoFolder", true}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

TEST_F(SettingsAccessTest, FolderInItsPlaceIsReportedAtStart) {
  fs::create_directory(SettingsPath());
  MessageRecorder messages;
  Frm_Base& w = Start();
  EXPECT_NE(Warning(w).find("置き換えられません"), std::string::npos) << Warning(w);
  EXPECT_FALSE(w.SaveSettingsAndExit());
  EXPECT_TRUE(fs::is_directory(SettingsPath()));
}

#if !defined(_WIN32)
// What is no file in its place (a device node made here, never the real /dev):
// reported at start, and the exit's save fails and leaves it as it is. The
// window stays open and the user is told why.
struct NoFileCase {
  const char* name;
  testsupport::Kind kind;
};

class SettingsNoFileTest : public SettingsAccessTest,
                           public testing::WithParamInterface<NoFileCase> {};

TEST_P(SettingsNoFileTest, ReportedAtStartAndNeverTouched) {
  using testsupport::Kind;
  if (const std::string why = testsupport::Plant(GetParam().kind, SettingsPath()); !why.empty())
    GTEST_SKIP() << "cannot make it here: " << why;
  struct stat before {};
  ASSERT_EQ(::lstat(SettingsPath().c_str(), &before), 0);
  const std::string device = SettingsPath() + ".device";
  MessageRecorder messages;
  testsupport::Watchdog watchdog(2 * testsupport::kFileLimit, GetParam().name);
  Frm_Base& w = Start();
  EXPECT_FALSE(Warning(w).empty());
  NextAnswer<Answer>::Preset(Answer::Ok);
  EXPECT_FALSE(w.SaveSettingsAndExit());
  ASSERT_FALSE(messages.Texts().isEmpty());
  EXPECT_TRUE(messages.Texts().back().contains(QStringLiteral("保存できませんでした")))
      << messages.Texts().back().toStdString();
  struct stat after {};
  ASSERT_EQ(::lstat(SettingsPath().c_str(), &after), 0);
  EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
  EXPECT_EQ(after.st_rdev, before.st_rdev);
  if (GetParam().kind == Kind::LinkToDevice) {
    ASSERT_EQ(::lstat(device.c_str(), &after), 0);
    EXPECT_TRUE(S_ISCHR(after.st_mode) && after.st_rdev == testsupport::kPlantedDevice);
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsNoFileTest,
                         testing::Values(NoFileCase{"Fifo", testsupport::Kind::Fifo},
                                         NoFileCase{"Socket", testsupport::Kind::Socket},
                                         NoFileCase{"Device", testsupport::Kind::Device},
                                         NoFileCase{"LinkLoop", testsupport::Kind::LinkLoop},
                                         NoFileCase{"LinkToDevice",
                                                    testsupport::Kind::LinkToDevice}),
                         [](const auto& info) { return std::string(info.param.name); });
#endif

// Mode 000 keeps an ordinary user from reading the file; root reads it anyway.
TEST_F(SettingsAccessTest, FileThatCannotBeReadIsReportedAndReplacedOnlyAfterItsOwnQuestion) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  ASSERT_EQ(::chmod(SettingsPath().c_str(), 0000), 0);
  Frm_Base& w = Start();
  EXPECT_EQ(w.Txt(0)->FileText(), QString());
  EXPECT_NE(Warning(w).find("読み込めませんでした"), std::string::npos) << Warning(w);
  NextAnswer<Answer>::Preset(Answer::Cancel);
  EXPECT_TRUE(w.SaveSettingsAndExit());
  EXPECT_FALSE(NextAnswer<Answer>::Take()) << "not asked";
  ASSERT_EQ(::chmod(SettingsPath().c_str(), 0600), 0);
  EXPECT_EQ(ReadFileBytes(SettingsPath()), WorkedExampleBytes());
}

}  // namespace

namespace {

// Temporary files an interrupted write left behind go at the next start.
struct LeftoverCase {
  const char* name;
  const char* link;      // PN014.sav is a link to this file in the folder, or nullptr
  const char* leftover;  // left behind, in the folder
};

class LeftoverTest : public SettingsAccessTest, public testing::WithParamInterface<LeftoverCase> {};

TEST_P(LeftoverTest, RemovedAtStart) {
  const LeftoverCase& c = GetParam();
  if (c.link != nullptr) {
    WriteFileBytes(dir_.file(c.link), WorkedExampleBytes());
    fs::create_symlink(c.link, SettingsPath());
  } else {
    WriteFileBytes(SettingsPath(), WorkedExampleBytes());
  }
  WriteFileBytes(dir_.file(c.leftover), "half a record");
  Start();
  EXPECT_FALSE(fs::exists(dir_.file(c.leftover)));
  EXPECT_EQ(core::LoadSettings(SettingsPath()).PageText[0], u"メモ\r\nabc");
}

INSTANTIATE_TEST_SUITE_P(
    Leftovers, LeftoverTest,
    testing::Values(LeftoverCase{"SettingsFile", nullptr, "PN014.sav.tmp"},
                    LeftoverCase{"RecoveryRecord", nullptr, "PN014.rec.tmp"},
                    LeftoverCase{"BesideALinksTarget", "kept.sav", "kept.sav.tmp"}),
    [](const testing::TestParamInfo<LeftoverCase>& info) { return info.param.name; });

}  // namespace
