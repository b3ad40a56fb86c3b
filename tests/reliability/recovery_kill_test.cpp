// The real program on a real X display (Xvfb, which picks a free display
// number itself): text typed and then lost to an end the program does not
// see (SIGKILL, or the display server dying) comes back at the next start
// with one OK, while PN014.sav stays as it was until the next confirmed exit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/recovery_file.h"
#include "core/settings_file.h"
#include "core/settings_worked_example.h"
#include "platform/atomic_file.h"
#include "support/rights.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;
using testsupport::VirtualDisplay;
using testsupport::WaitFor;

// How the first run ends without the program's own exit, and how long after
// the last key.
enum class LostBy { Kill, Terminate, HangUp, Interrupt, DisplayGone, KillDuringExitQuestion };
struct EndCase {
  const char* name;
  LostBy by;
  int msAfterLastKey;
  int settingsHoursAhead = 0;       // PN014.sav dated ahead of the clock (or behind)
  bool pipesAtTemporaries = false;  // pipes at PN014.sav.tmp and PN014.rec.tmp before the start
};

class RecoveryKillTest : public testing::TestWithParam<EndCase> {
 protected:
  testsupport::Watchdog watchdog_{testsupport::kProcessLimit};
  void SetUp() override {
    program_ = dir_.file("pollen-note");
    fs::copy_file(PN_PROGRAM_PATH, program_);
    WriteFileBytes(Settings(), WorkedExampleBytes());
  }
  void TearDown() override {
    if (running_) {
      running_->kill();
      running_->waitForFinished(5000);
    }
  }

  std::string Settings() const { return dir_.file(core::kSettingsFileName); }
  std::string Record() const { return dir_.file(core::kRecoveryFileName); }

  QProcessEnvironment Env(const VirtualDisplay& display) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.Name()));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    return env;
  }

  // `asNobody`: as the user nobody (the test runs as root).
  QProcess& Launch(const VirtualDisplay& display, bool asNobody = false) {
    running_ = std::make_unique<QProcess>();
    QProcessEnvironment env = Env(display);
    if (asNobody) {
      env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
      env.insert(QStringLiteral("HOME"), QString::fromStdString(dir_.path().string()));
    }
    running_->setProcessEnvironment(env);
    running_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (asNobody)
      running_->start(QStringLiteral("setpriv"),
                      {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups"), QString::fromStdString(program_)});
    else
      running_->start(QString::fromStdString(program_), {});
    EXPECT_TRUE(running_->waitForStarted(10000));
    return *running_;
  }

  // Runs xdotool on the display; its output, or nothing when it failed.
  std::optional<QString> Xdotool(const VirtualDisplay& display, const QStringList& args) const {
    return testsupport::Xdotool(display.Name(), args);
  }

  // The visible windows of the running program whose name matches `pattern`
  // (an empty pattern: all of its windows, pop-up menus included).
  QStringList Windows(const VirtualDisplay& display, const QString& pattern) const {
    return testsupport::ProgramWindows(display.Name(), pattern);
  }

  // Waits for a window named by `pattern`, gives it the keyboard and sends `keys`.
  bool KeysTo(const VirtualDisplay& display, const QString& pattern, const QStringList& keys) {
    QStringList found;
    if (!WaitFor([&] { return !(found = Windows(display, pattern)).isEmpty(); })) return false;
    if (!Xdotool(display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), found.first()}))
      return false;
    return Xdotool(display, keys).has_value();
  }

  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDir dir_;
  std::string program_;
  std::unique_ptr<QProcess> running_;
};

const QString kMain = QStringLiteral("^Pollen-Note");
const char16_t kTyped[] = u"typed before the end ";

TEST_P(RecoveryKillTest, TextComesBackWithOneOk) {
  auto display = std::make_unique<VirtualDisplay>();
  ASSERT_FALSE(display->Name().empty()) << "Xvfb did not start";
  // The pointer away from the window: no tooltip comes up on its own.
  ASSERT_TRUE(Xdotool(*display, {"mousemove", "0", "0"}));

  const EndCase& end = GetParam();
  if (end.pipesAtTemporaries) {
    for (const char* name : {core::kSettingsFileName, core::kRecoveryFileName})
      ASSERT_EQ(::mkfifo(platform::TemporaryPathFor(dir_.file(name)).c_str(), 0666), 0);
  }
  if (end.settingsHoursAhead != 0)
    fs::last_write_time(
        Settings(), fs::file_time_type::clock::now() + std::chrono::hours(end.settingsHoursAhead));

  // First run: type, then lose the program a moment later.
  QProcess& first = Launch(*display);
  ASSERT_TRUE(
      KeysTo(*display, kMain, {"type", "--delay", "10", QString::fromStdU16String(kTyped)}));
  const std::u16string expectedPage = std::u16string(kTyped) + u"メモ\r\nabc";
  if (end.by == LostBy::KillDuringExitQuestion) {
    // End(&X) from the File menu; the save question stays up.
    ASSERT_TRUE(KeysTo(*display, kMain, {"key", "Escape"}));
    ASSERT_TRUE(WaitFor([&] { return Windows(*display, QString()).size() > 1; }));
    ASSERT_TRUE(Xdotool(*display, {"key", "x"}));
    ASSERT_TRUE(WaitFor(
        [&] { return !Windows(*display, QStringLiteral("^P-Note \\(Save\\)$")).isEmpty(); }));
  }
  QThread::msleep(static_cast<unsigned long>(end.msAfterLastKey));
  switch (end.by) {
    case LostBy::Kill:
    case LostBy::KillDuringExitQuestion:
      ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
      break;
    case LostBy::Terminate:
      ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
      break;
    case LostBy::HangUp:
      ::kill(static_cast<pid_t>(first.processId()), SIGHUP);
      break;
    case LostBy::Interrupt:
      ::kill(static_cast<pid_t>(first.processId()), SIGINT);
      break;
    case LostBy::DisplayGone:
      display->Kill();
      break;
  }
  ASSERT_TRUE(first.waitForFinished(10000)) << "the program outlived its end";
  // An end the program saw coming is still an abnormal end.
  if (end.by != LostBy::DisplayGone) {
    EXPECT_EQ(first.exitStatus(), QProcess::CrashExit);
  }
  const auto kept = core::DecodeRecoveryFile(ReadFileBytes(Record()));
  ASSERT_TRUE(kept) << "no whole record was left";
  EXPECT_EQ(kept->record.PageText[0], expectedPage);
  if (end.by == LostBy::DisplayGone) {
    display = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(display->Name().empty()) << "Xvfb did not start again";
    ASSERT_TRUE(Xdotool(*display, {"mousemove", "0", "0"}));
  }
  EXPECT_EQ(ReadFileBytes(Settings()), WorkedExampleBytes());

  // Second run: asked at the start; OK brings the text back, PN014.sav untouched.
  QProcess& second = Launch(*display);
  ASSERT_TRUE(KeysTo(*display, QStringLiteral("^P-Note \\(Recover\\)$"), {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !Windows(*display, kMain).isEmpty(); }));
  EXPECT_EQ(ReadFileBytes(Settings()), WorkedExampleBytes());

  // End(&X) from the File menu (Esc), then OK in the save question.
  ASSERT_TRUE(KeysTo(*display, kMain, {"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Windows(*display, QString()).size() > 1; }))
      << "the File menu did not open";
  ASSERT_TRUE(Xdotool(*display, {"key", "x"}));
  ASSERT_TRUE(KeysTo(*display, QStringLiteral("^P-Note \\(Save\\)$"), {"key", "Return"}));
  ASSERT_TRUE(second.waitForFinished(20000));

  EXPECT_EQ(core::LoadSettings(Settings()).PageText[0], expectedPage);
  EXPECT_EQ(Entries(), (std::vector<std::string>{core::kSettingsFileName, "pollen-note"}));
}

// A settings file the user running the program cannot read (root's, mode
// 000): reported once the window is up; the program runs with empty pages;
// at the exit OK asks once more, and only OK there replaces the file.
class UnreadableSettingsTest : public RecoveryKillTest {
 protected:
  void Run(bool replace) {
    PN_SKIP_UNLESS_ROOT("needs root to run the program as another user (nobody)");
    ::chmod(dir_.path().c_str(), 0777);
    ::chmod(Settings().c_str(), 0000);
    auto display = std::make_unique<VirtualDisplay>();
    ASSERT_FALSE(display->Name().empty()) << "Xvfb did not start";
    ASSERT_TRUE(Xdotool(*display, {"mousemove", "0", "0"}));
    QProcess& run = Launch(*display, true);
    // The main window and the message over it.
    ASSERT_TRUE(WaitFor([&] { return Windows(*display, QString()).size() >= 2; }))
        << "no message at start";
    QStringList message = Windows(*display, QString());
    message.removeAll(Windows(*display, kMain).value(0));
    ASSERT_FALSE(message.isEmpty());
    ASSERT_TRUE(Xdotool(*display, {"windowfocus", "--sync", message.first()}));
    ASSERT_TRUE(Xdotool(*display, {"key", "Return"}));
    ASSERT_TRUE(WaitFor([&] { return Windows(*display, QString()).size() == 1; }));
    ASSERT_TRUE(KeysTo(*display, kMain, {"type", "--delay", "10", "new"}));
    ASSERT_TRUE(KeysTo(*display, kMain, {"key", "Escape"}));
    ASSERT_TRUE(WaitFor([&] { return Windows(*display, QString()).size() > 1; }));
    ASSERT_TRUE(Xdotool(*display, {"key", "x"}));
    ASSERT_TRUE(KeysTo(*display, QStringLiteral("^P-Note \\(Save\\)$"), {"key", "Return"}));
    // Its own question: OK, or Cancel (Tab, Return).
    const QStringList answer =
        replace ? QStringList{"key", "Return"} : QStringList{"key", "Tab", "Return"};
    ASSERT_TRUE(KeysTo(*display, QStringLiteral("^P-Note \\(Replace\\)$"), answer));
    ASSERT_TRUE(run.waitForFinished(20000));
    struct stat st {};
    ASSERT_EQ(::stat(Settings().c_str(), &st), 0);
    if (replace) {
      EXPECT_EQ(core::LoadSettings(Settings()).PageText[0], u"new");
      EXPECT_EQ(st.st_mode & 0777, 0600u) << "the owner may read and write it";
    } else {
      EXPECT_EQ(ReadFileBytes(Settings()), WorkedExampleBytes());
      EXPECT_EQ(st.st_mode & 0777, 0u);
    }
    EXPECT_FALSE(fs::exists(Record()));
  }
};

TEST_F(UnreadableSettingsTest, ReplacedWhenTheUserSaysSo) { Run(true); }
TEST_F(UnreadableSettingsTest, KeptWhenTheUserSaysNo) { Run(false); }

// Another user's record of mode 000, in a folder where only a file's owner
// may move it (the sticky bit), found by the program run as nobody: it is
// told of and left as it is; this run's record goes under the second name,
// is offered after a kill and taken to the next confirmed exit's save.
class LeftAloneRecordTest : public RecoveryKillTest {
 protected:
  // Waits for the one window of the program that is not its main window (a
  // message at the start), answers it with Return and waits for it to go.
  bool DismissMessage(const VirtualDisplay& display) {
    QString message;
    if (!WaitFor([&] {
          const QStringList all = Windows(display, QString());
          if (all.size() != 1 || !Windows(display, kMain).isEmpty()) return false;
          message = all.first();
          return true;
        }))
      return false;
    if (!Xdotool(display, {QStringLiteral("windowfocus"), QStringLiteral("--sync"), message}) ||
        !Xdotool(display, {QStringLiteral("key"), QStringLiteral("Return")}))
      return false;
    return WaitFor([&] { return !Windows(display, QString()).contains(message); });
  }
};

TEST_F(LeftAloneRecordTest, ThisRunsTextIsOfferedAfterAKill) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run the program as another user (nobody)";
  const std::string foreign = core::EncodeSettings(WorkedExampleRecord()).bytes;
  WriteFileBytes(Record(), foreign);
  ::chmod(Record().c_str(), 0);
  ASSERT_EQ(::chown(Settings().c_str(), 65534, 65534), 0);
  ::chmod(dir_.path().c_str(), 01777);
  const std::string second = dir_.file(core::kSecondRecoveryFileName);
  auto display = std::make_unique<VirtualDisplay>();
  ASSERT_FALSE(display->Name().empty()) << "Xvfb did not start";
  ASSERT_TRUE(Xdotool(*display, {"mousemove", "0", "0"}));

  QProcess& first = Launch(*display, true);
  ASSERT_TRUE(DismissMessage(*display)) << "not told at the start";
  ASSERT_TRUE(
      KeysTo(*display, kMain, {"type", "--delay", "10", QString::fromStdU16String(kTyped)}));
  const std::u16string expectedPage = std::u16string(kTyped) + u"メモ\r\nabc";
  QThread::msleep(1200);
  ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
  ASSERT_TRUE(first.waitForFinished(10000));
  EXPECT_EQ(ReadFileBytes(Record()), foreign);
  const auto kept = core::DecodeRecoveryFile(ReadFileBytes(second));
  ASSERT_TRUE(kept) << "no whole record under the second name";
  EXPECT_EQ(kept->record.PageText[0], expectedPage);

  // Told again (the record is still there), then asked; OK, and the save.
  QProcess& next = Launch(*display, true);
  ASSERT_TRUE(DismissMessage(*display)) << "not told at the next start";
  ASSERT_TRUE(KeysTo(*display, QStringLiteral("^P-Note \\(Recover\\)$"), {"key", "Return"}));
  ASSERT_TRUE(WaitFor([&] { return !Windows(*display, kMain).isEmpty(); }));
  ASSERT_TRUE(KeysTo(*display, kMain, {"key", "Escape"}));
  ASSERT_TRUE(WaitFor([&] { return Windows(*display, QString()).size() > 1; }));
  ASSERT_TRUE(Xdotool(*display, {"key", "x"}));
  ASSERT_TRUE(KeysTo(*display, QStringLiteral("^P-Note \\(Save\\)$"), {"key", "Return"}));
  ASSERT_TRUE(next.waitForFinished(20000));
  ::chmod(dir_.path().c_str(), 0755);
  EXPECT_EQ(core::LoadSettings(Settings()).PageText[0], expectedPage);
  EXPECT_EQ(ReadFileBytes(Record()), foreign);
  EXPECT_FALSE(fs::exists(second));
}

// A kill the program cannot see comes 1.2 s after the last key (the record
// is written within a second); the ends it sees coming come at 0.2 s, before
// the record's own timer, and it writes the record itself.
INSTANTIATE_TEST_SUITE_P(
    Ends, RecoveryKillTest,
    testing::Values(EndCase{"Killed", LostBy::Kill, 1200},
                    // The record is offered whatever the settings file's date says.
                    EndCase{"KilledWithTheSettingsFileDatedAhead", LostBy::Kill, 1200, 2},
                    EndCase{"KilledWithTheSettingsFileDatedBehind", LostBy::Kill, 1200, -2},
                    EndCase{"Terminated", LostBy::Terminate, 200},
                    EndCase{"TerminatedWithPipesAtTheTemporaryNames", LostBy::Terminate, 200, 0, true},
                    EndCase{"HungUp", LostBy::HangUp, 200},
                    EndCase{"Interrupted", LostBy::Interrupt, 200},
                    EndCase{"DisplayGone", LostBy::DisplayGone, 200},
                    EndCase{"KilledDuringTheExitQuestion", LostBy::KillDuringExitQuestion, 0}),
    [](const testing::TestParamInfo<EndCase>& info) { return info.param.name; });

}  // namespace
