// The real program on a private X display: a second start from the same
// folder ends without a window of its own, whatever runtime folder its
// environment names, and neither copy's settings are touched by it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/settings_worked_example.h"
#include "support/temp_dir.h"
#include "support/virtual_display.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ProgramWindows;
using testsupport::VirtualDisplay;
using testsupport::WaitFor;

// Being non-empty, this pattern makes ProgramWindows search by title instead of by class, so
// pop-up menus are not counted; xdotool reads it as a regular expression, and ^ ties it to the
// start of the title.
const QString kMain = QStringLiteral("^Pollen-Note");

// The second copy's XDG_RUNTIME_DIR, made from a scratch folder (nothing: unset).
struct RuntimeCase {
  const char* name;
  // A function, not a string, because the cases are built before any test has its scratch folder.
  // No value removes the variable, while an empty string sets it to nothing.
  std::function<std::optional<std::string>(const fs::path& scratch)> value;
};

class SingleCopyRuntimeTest : public testing::TestWithParam<RuntimeCase> {
 protected:
  // Each case runs its own copy of the program, with known settings beside it, so cases do not
  // share a program folder.
  void SetUp() override {
    program_ = dir_.file("pollen-note");
    fs::copy_file(PN_PROGRAM_PATH, program_);
    WriteFileBytes(dir_.file("PN014.sav"), WorkedExampleBytes());
  }
  void TearDown() override {
    for (auto& p : running_) {
      p->kill();
      p->waitForFinished(5000);
    }
  }

  // The returned reference stays valid through later launches: when running_ grows it moves the
  // pointers, not the QProcess objects.
  QProcess& Launch(const VirtualDisplay& display, const std::optional<std::string>& runtime) {
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display.Name()));
    // The test binary's own main sets this to offscreen when it is unset, and children inherit
    // that; without xcb no window would reach the X display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Leaving the variable alone would not make it unset, since the child would inherit the test
    // binary's value.
    if (runtime)
      env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(*runtime));
    else
      env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    p->setProcessEnvironment(env);
    p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p->start(QString::fromStdString(program_), {});
    EXPECT_TRUE(p->waitForStarted(10000));
    running_.push_back(std::move(p));
    return *running_.back();
  }

  TempDir dir_;
  TempDir scratch_;
  std::string program_;
  // Outlives the copies on it: TearDown ends them first.
  VirtualDisplay display_;
  std::vector<std::unique_ptr<QProcess>> running_;
};

// The mode is set separately because the umask limits what create_directory gives; 0700 keeps the
// folder to its owner.
fs::path PrivateFolder(const fs::path& scratch, const char* name) {
  const fs::path f = scratch / name;
  fs::create_directory(f);
  ::chmod(f.c_str(), 0700);
  return f;
}

TEST_P(SingleCopyRuntimeTest, SecondStartEndsWithoutAWindow) {
  const VirtualDisplay& display = display_;
  ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
  QProcess& first = Launch(display, PrivateFolder(scratch_.path(), "first").string());
  // The second copy may start only once the first shows its window, otherwise it would be open
  // which of them came first.
  ASSERT_TRUE(WaitFor([&] { return ProgramWindows(display.Name(), kMain).size() == 1; }))
      << "the first copy shows no window";

  QProcess& second = Launch(display, GetParam().value(scratch_.path()));
  ASSERT_TRUE(second.waitForFinished(20000)) << "the second copy runs on";
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(second.exitCode(), 0);
  EXPECT_EQ(first.state(), QProcess::Running);
  EXPECT_EQ(ProgramWindows(display.Name(), kMain).size(), 1);
  // Read while the first copy still runs, so this covers both starts but not a save at exit.
  EXPECT_EQ(ReadFileBytes(dir_.file("PN014.sav")), WorkedExampleBytes());
}

INSTANTIATE_TEST_SUITE_P(
    Runtimes, SingleCopyRuntimeTest,
    testing::Values(
        RuntimeCase{"OtherFolder",
                    [](const fs::path& s) -> std::optional<std::string> {
                      return PrivateFolder(s, "second").string();
                    }},
        RuntimeCase{"Unset",
                    [](const fs::path&) -> std::optional<std::string> { return std::nullopt; }},
        RuntimeCase{"Empty",
                    [](const fs::path&) -> std::optional<std::string> { return std::string(); }},
        RuntimeCase{"Missing",
                    [](const fs::path& s) -> std::optional<std::string> {
                      // Named but never created.
                      return (s / "missing").string();
                    }},
        RuntimeCase{"APlainFile",
                    [](const fs::path& s) -> std::optional<std::string> {
                      // The path exists, yet nothing can be created beneath it.
                      WriteFileBytes((s / "file").string(), "");
                      return (s / "file").string();
                    }}),
    [](const testing::TestParamInfo<RuntimeCase>& info) { return info.param.name; });

}  // namespace
