// The exit save through the real window when the operating system itself
// refuses: a full disk, a file system out of inodes, a read-only file system.
// The program folder sits on a small tmpfs of its own (the suite runs as root;
// where mounting is refused the tests are skipped, or fail under CI=true).
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "confirm/frm_del.h"
#include "core/settings_codec.h"
#include "core/settings_worked_example.h"
#include "dialogs/next_answer.h"
#include "dialogs/show_message.h"
#include "main_window/frm_base_fixture.h"
#include "platform/atomic_file.h"
#include "platform/scratch_mount.h"

namespace {

using Answer = Frm_Del::Answer;

struct OsFailureCase {
  const char* name;
  const char* mountOptions;
  int typedLength;  // characters typed into each of pages 1 and 2
  bool remountReadOnly;
  const char* reason;  // the system's words that the message must carry
};

void PrintTo(const OsFailureCase& c, std::ostream* os) { *os << c.name; }

class ExitSaveOsFailureTest : public FrmBaseTest,
                              public testing::WithParamInterface<OsFailureCase> {
 protected:
  void TearDown() override {
    NextAnswer<Answer>::Clear();
    FrmBaseTest::TearDown();
  }

  // Puts the program folder on a fresh tmpfs (see mounted()).
  void MountProgramFolder(const char* options) {
    disk_ = std::make_unique<ScratchMount>(options);
    if (disk_->mounted()) platform::SetProgramDirForTest(disk_->file(""));
  }
  std::string SavePath() const { return disk_->file(core::kSettingsFileName); }

  // Gives the file system room and makes it writable again.
  bool Mend() {
    return ::mount("tmpfs", disk_->file("").c_str(), "tmpfs", MS_REMOUNT, "size=4m,nr_inodes=64") ==
           0;
  }

  void CloseWith(Frm_Base& w, Answer answer) {
    NextAnswer<Answer>::Preset(answer);
    w.close();
  }

  std::unique_ptr<ScratchMount> disk_;
};

TEST_P(ExitSaveOsFailureTest, UserIsToldAndNothingIsLost) {
  const OsFailureCase& c = GetParam();
  MountProgramFolder(c.mountOptions);
  PN_SKIP_UNLESS_MOUNTED(*disk_);
  WriteFileBytes(SavePath(), WorkedExampleBytes());
  Frm_Base& w = Start();
  w.show();
  const std::array<QString, 2> typed = {
      QString(c.typedLength, QLatin1Char('x')),
      QStringLiteral("二ページ目") + QString(c.typedLength, QChar(u'メ'))};
  w.Txt(0)->setPlainText(typed[0]);
  w.Txt(1)->setPlainText(typed[1]);
  if (c.remountReadOnly) {
    ASSERT_TRUE(disk_->RemountReadOnly()) << std::strerror(errno);
  }

  {
    MessageRecorder messages;
    CloseWith(w, Answer::Ok);
    EXPECT_FALSE(w.Ending());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.Txt(0)->toPlainText(), typed[0]);
    EXPECT_EQ(w.Txt(1)->toPlainText(), typed[1]);
    ASSERT_EQ(messages.Texts().size(), 1);
    const QString& text = messages.Texts().front();
    // The file named once; the reason the system's words alone.
    EXPECT_EQ(text.count(QString::fromStdString(SavePath())), 1) << text.toStdString();
    EXPECT_TRUE(
        text.contains(QStringLiteral(" を保存できませんでした: ") + QString::fromUtf8(c.reason)))
        << text.toStdString();
  }
  EXPECT_EQ(ReadFileBytes(SavePath()), WorkedExampleBytes());
  EXPECT_FALSE(std::filesystem::exists(platform::TemporaryPathFor(SavePath())));

  // Once the system has room again, the same exit saves everything typed.
  ASSERT_TRUE(Mend()) << std::strerror(errno);
  CloseWith(w, Answer::Ok);
  EXPECT_TRUE(w.Ending());
  const core::SettingsRecord saved = core::DecodeSettings(ReadFileBytes(SavePath()));
  EXPECT_EQ(saved.PageText[0], typed[0].toStdU16String());
  EXPECT_EQ(saved.PageText[1], typed[1].toStdU16String());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ExitSaveOsFailureTest,
    testing::Values(
        // Pages of 30000 and 60010 bytes do not fit into 64 KB.
        OsFailureCase{"DiskFull", "size=64k", 30000, false, "No space left on device"},
        // Room for the folder and the old file only: the new file cannot be created.
        OsFailureCase{"NoInodeLeft", "size=1m,nr_inodes=2", 10, false, "No space left on device"},
        // Permission bits do not stop root; a read-only file system does.
        OsFailureCase{"ReadOnlyFileSystem", "size=1m", 10, true, "Read-only file system"}),
    [](const testing::TestParamInfo<OsFailureCase>& info) { return std::string(info.param.name); });

}  // namespace
