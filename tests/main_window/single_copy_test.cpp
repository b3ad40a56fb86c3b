#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>

#include "core/recovery_file.h"
#include "core/settings_codec.h"
#include "core/settings_worked_example.h"
#include "platform/atomic_file.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "support/virtual_display.h"
#endif

namespace {

#if defined(_WIN32)
// Windows starts only a file named .exe; the copy finds Qt's and the
// compiler's DLLs, and Qt's plugins, in the build folder it was copied from.
constexpr const char* kProgramName = "pollen-note.exe";
#else
constexpr const char* kProgramName = "pollen-note";
#endif

// The real program, copied into a folder of its own with a settings file.
class SingleCopyTest : public testing::Test {
 protected:
  testsupport::Watchdog watchdog_{testsupport::kProcessLimit};
  void SetUp() override {
    program_ = dir_.file(kProgramName);
    std::filesystem::copy_file(PN_PROGRAM_PATH, program_);
    WriteFileBytes(dir_.file("PN014.sav"), WorkedExampleBytes());
  }
  void TearDown() override {
    for (auto& p : running_) {
      p->kill();
      p->waitForFinished(5000);
    }
  }

  QProcess& Launch() {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#if defined(_WIN32)
    const QString built = QString::fromStdWString(
        std::filesystem::path(PN_PROGRAM_PATH).parent_path().make_preferred().wstring());
    env.insert(QStringLiteral("PATH"), built + u';' + env.value(QStringLiteral("PATH")));
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), built);
#endif
    p->setProcessEnvironment(env);
    p->start(QString::fromStdString(program_), {});
    EXPECT_TRUE(p->waitForStarted(5000));
    running_.push_back(std::move(p));
    return *running_.back();
  }

  // True when the process is still running after `ms` milliseconds.
  static bool StillRunningAfter(QProcess& p, int ms) { return !p.waitForFinished(ms); }

  TempDir dir_;
  std::string program_;
  std::vector<std::unique_ptr<QProcess>> running_;
};

TEST_F(SingleCopyTest, SecondCopyEndsSilentlyAndLeavesTheFile) {
  QProcess& first = Launch();
  // Gives the first copy 1.5 seconds to start up, and fails here if it ended by itself, since the
  // second would then have no rival.
  ASSERT_TRUE(StillRunningAfter(first, 1500));
  QProcess& second = Launch();
  ASSERT_TRUE(second.waitForFinished(10000));
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_TRUE(second.readAllStandardOutput().isEmpty());
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(ReadFileBytes(dir_.file("PN014.sav")), WorkedExampleBytes());
}

TEST_F(SingleCopyTest, SecondCopyLeavesTheRecoveryRecordAlone) {
  QProcess& first = Launch();
  ASSERT_TRUE(StillRunningAfter(first, 1500));
  // A record the second copy would offer (or, cut short, set aside) if it
  // looked at it.
  core::SettingsRecord r = WorkedExampleRecord();
  r.PageText[0] = u"not saved";
  const std::string record = core::EncodeSettings(r).bytes;
  const std::string recordPath = dir_.file(core::kRecoveryFileName);
  // The running copy's writes under way: a start removes such leftovers only
  // once it holds the claim.
  const std::string temporaries[] = {platform::TemporaryPathFor(dir_.file("PN014.sav")),
                                     platform::TemporaryPathFor(recordPath)};
  for (const std::string& bytes : {record, record.substr(0, 100)}) {
    WriteFileBytes(recordPath, bytes);
    for (const std::string& t : temporaries) WriteFileBytes(t, "being written");
    QProcess& second = Launch();
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(ReadFileBytes(recordPath), bytes);
    EXPECT_FALSE(std::filesystem::exists(dir_.file(core::kSetAsideFileName)));
    for (const std::string& t : temporaries) EXPECT_TRUE(std::filesystem::exists(t)) << t;
  }
  EXPECT_EQ(ReadFileBytes(dir_.file("PN014.sav")), WorkedExampleBytes());
}

TEST_F(SingleCopyTest, KilledCopyDoesNotBlockTheNextStart) {
  QProcess& first = Launch();
  ASSERT_TRUE(StillRunningAfter(first, 1500));
  first.kill();  // SIGKILL: no clean-up of its own runs
  ASSERT_TRUE(first.waitForFinished(5000));
  QProcess& next = Launch();
  EXPECT_TRUE(StillRunningAfter(next, 1500));
  EXPECT_EQ(ReadFileBytes(dir_.file("PN014.sav")), WorkedExampleBytes());
}

#if !defined(_WIN32)
// A copy that is ending still holds its claim for a moment after it has
// stopped listening. A start in that moment starts once the claim is free,
// rather than ending with nothing shown. The ending copy here is a process
// that holds the settings folder's lock, as the claim does, without
// listening.
TEST_F(SingleCopyTest, StartWhileACopyEndsStartsOnceTheClaimIsFree) {
  QProcess ending;
  ending.start(QStringLiteral("flock"), {QString::fromStdString(dir_.path()), QStringLiteral("cat")});
  ASSERT_TRUE(ending.waitForStarted(5000));
  ASSERT_TRUE(testsupport::WaitFor([&] {
    const int fd = ::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // drops the lock if this test took it
    return held;
  })) << "flock did not take the folder's lock";
  QProcess& next = Launch();
  EXPECT_TRUE(StillRunningAfter(next, 500)) << "the start ended while the claim was held";
  ending.closeWriteChannel();
  ASSERT_TRUE(ending.waitForFinished(5000));
  ASSERT_TRUE(StillRunningAfter(next, 1500));
  // It holds the claim now: a further start ends, and it runs on.
  QProcess& third = Launch();
  ASSERT_TRUE(third.waitForFinished(10000));
  EXPECT_EQ(third.exitCode(), 0);
  EXPECT_EQ(next.state(), QProcess::Running);
}
#endif

TEST_F(SingleCopyTest, CopiesOfDifferentProgramFilesRunSideBySide) {
  TempDir other;
  const std::string otherProgram = other.file(kProgramName);
  std::filesystem::copy_file(PN_PROGRAM_PATH, otherProgram);
  QProcess& first = Launch();
  ASSERT_TRUE(StillRunningAfter(first, 1500));
  program_ = otherProgram;
  QProcess& second = Launch();
  EXPECT_TRUE(StillRunningAfter(second, 1500));
}

}  // namespace
