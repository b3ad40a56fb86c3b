// Output never writes over the program's own files, and Input and Output tell
// what failed in Japanese, naming the file once, with the system's reason.
#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include "commands/text_convert.h"
#include "commands/text_file.h"
#include "core/mdl1.h"
#include "core/settings_codec.h"
#include "dialogs/next_answer.h"
#include "main_window/common_dialog_file.h"
#include "main_window/page_box.h"
#include "platform/program_dir.h"
#include "support/planted_entries.h"
#include "support/system_words.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;
using CommonDialog::FileAnswer;

// Gives every test its own temporary tree with two folders, one standing in for the program's
// folder and one for any other place, and points the program's global state at the first. Tests go
// through Output and Input, which return nothing on success and the message for the user on
// failure.
class TextFileSafetyTest : public testing::Test {
 public:
  // Declared first, so it is constructed before the other members and destroyed after them; their
  // setup and cleanup fall within its lifetime too.
  testsupport::Watchdog watchdog_{testsupport::kFileLimit};
  TextFileSafetyTest() {
    // The module state, the preset answer and the program folder outlive a single fixture, so they
    // are set here and put back in the destructor.
    Mdl1::Reset();
    NextAnswer<FileAnswer>::Clear();
    fs::create_directory(program_);
    platform::SetProgramDirForTest(ProgramFolder());
    Mdl1::State().AppDir = ProgramFolder();
    // Both files must really exist before a test body runs: the hard link cases need a target, and
    // the refusal tests compare these contents afterwards.
    WriteFileBytes(Settings(), "the settings record");
    WriteFileBytes(platform::ProgramPath(), "the program");
    fs::create_directory(elsewhere_);
    page_.SetFileText(QStringLiteral("page text"));
  }
  ~TextFileSafetyTest() override {
    // An answer that a test preset but did not use up must not reach the next test.
    NextAnswer<FileAnswer>::Clear();
    platform::SetProgramDirForTest(std::nullopt);
    CommonDialog::ForgetFolderForTest();
    Mdl1::Reset();
  }

  // Ends in a slash because callers append a bare file name to it.
  std::string ProgramFolder() const { return program_.string() + "/"; }
  std::string Settings() const { return ProgramFolder() + "PN014.sav"; }
  std::string Elsewhere(const std::string& name) const { return (elsewhere_ / name).string(); }

  // Runs the real command with the file dialog's answer decided beforehand, so the answer has to
  // be preset before the call.
  std::optional<QString> Output(const std::string& path) {
    NextAnswer<FileAnswer>::Preset(FileAnswer::Path(QString::fromStdString(path)));
    return commands::OutputTextFile(nullptr, page_);
  }
  std::optional<QString> Input(const std::string& path) {
    NextAnswer<FileAnswer>::Preset(FileAnswer::Path(QString::fromStdString(path)));
    return commands::InputTextFile(nullptr, 0, page_);
  }

  // The order of these members matters: both paths are computed from dir_, so it has to be
  // initialized first, and it is destroyed after them and the page.
  TempDir dir_;
  const fs::path program_ = dir_.path() / "program";
  const fs::path elsewhere_ = dir_.path() / "elsewhere";
  PageBox page_{nullptr, 0};
};

struct OwnCase {
  // Becomes the last part of the generated test's name, so it has to be unique and made of
  // letters, digits or underscores.
  const char* name;
  // Makes the path the user names; `t` is the fixture.
  std::function<std::string(const TextFileSafetyTest& t)> path;
};

// Deriving from the plain fixture lets a case's path function take the running test itself and
// create links inside its temporary tree.
class OwnFileTest : public TextFileSafetyTest, public testing::WithParamInterface<OwnCase> {};

// Flattens a folder into one string of "path=content" lines, so a single comparison notices a
// changed, added or removed entry.
std::string Snapshot(const fs::path& folder) {
  std::string all;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    all += entry.path().string() + "=";
    // symlink_status looks at the link itself, so a link is listed by its path alone. Following it
    // would fail on the dangling link case, whose target does not exist.
    if (fs::is_regular_file(fs::symlink_status(entry.path())))
      all += ReadFileBytes(entry.path().string());
    all += "\n";
  }
  return all;
}

TEST_P(OwnFileTest, IsRefusedAndNothingIsWritten) {
  // The path function may create a link, so it has to run before the first snapshot; otherwise the
  // link itself would count as a change.
  const std::string path = GetParam().path(*this);
  const std::string before = Snapshot(dir_.path());

  const std::optional<QString> message = Output(path);

  ASSERT_TRUE(message);
  // The message must open with the path as the user gave it, in native separators, even where that
  // path is a link to the file being protected.
  EXPECT_TRUE(message->startsWith(QDir::toNativeSeparators(QString::fromStdString(path)) +
                                  QStringLiteral(" はこのプログラム自身のファイル")))
      << message->toStdString();
  EXPECT_TRUE(message->endsWith(QStringLiteral("ページのテキストはそのまま残っています。")));
  // Covers more than the settings file: a newly created PN014.rec, a leftover temporary file or a
  // replaced link would show up as well.
  EXPECT_EQ(Snapshot(dir_.path()), before);
  EXPECT_EQ(page_.FileText(), QStringLiteral("page text"));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, OwnFileTest,
    testing::Values(
        OwnCase{"SettingsFile", [](const TextFileSafetyTest& t) { return t.Settings(); }},
        OwnCase{"SettingsFileSpelledAnotherWay",
                [](const TextFileSafetyTest& t) { return t.ProgramFolder() + "./PN014.sav"; }},
        OwnCase{"LinkToTheSettingsFile",
                [](const TextFileSafetyTest& t) {
                  // A relative target is resolved from the folder holding the link, so from
                  // "elsewhere" this leads to program/PN014.sav.
                  fs::create_symlink("../program/PN014.sav", t.Elsewhere("link.txt"));
                  return t.Elsewhere("link.txt");
                }},
        OwnCase{"SecondNameOfTheSettingsFile",
                [](const TextFileSafetyTest& t) {
                  // A hard link has no target to follow, and neither its folder nor its name
                  // resembles the settings file. Only the identity of the file on disk shows that
                  // both names mean the same one.
                  fs::create_hard_link(t.Settings(), t.Elsewhere("memo.txt"));
                  return t.Elsewhere("memo.txt");
                }},
        // Names of ours that do not exist yet: by the folder and the name.
        OwnCase{"RecoveryRecordNotThereYet",
                [](const TextFileSafetyTest& t) { return t.ProgramFolder() + "PN014.rec"; }},
        OwnCase{"SettingsFileTemporary",
                [](const TextFileSafetyTest& t) { return t.ProgramFolder() + "PN014.sav.tmp"; }},
        OwnCase{"RecordSetAside",
                [](const TextFileSafetyTest& t) { return t.ProgramFolder() + "PN014.rec.bad"; }},
        OwnCase{"DanglingLinkToTheRecoveryRecord",
                [](const TextFileSafetyTest& t) {
                  // Creating a symbolic link does not require its target to exist. Writing through
                  // this one would create PN014.rec in the program folder.
                  fs::create_symlink(t.ProgramFolder() + "PN014.rec", t.Elsewhere("rec.txt"));
                  return t.Elsewhere("rec.txt");
                }},
        OwnCase{"SettingsFolderThroughALink",
                [](const TextFileSafetyTest& t) {
                  // Here the folder is the link and the file in it does not exist, so the folder
                  // part has to be resolved before the name is compared.
                  fs::create_directory_symlink("../program", t.Elsewhere("alias"));
                  return t.Elsewhere("alias/PN014.rec");
                }},
        OwnCase{"ProgramFile", [](const TextFileSafetyTest&) { return platform::ProgramPath(); }},
        OwnCase{"SecondNameOfTheProgramFile",
                [](const TextFileSafetyTest& t) {
                  fs::create_hard_link(platform::ProgramPath(), t.Elsewhere("program.txt"));
                  return t.Elsewhere("program.txt");
                }}),
    [](const testing::TestParamInfo<OwnCase>& info) { return std::string(info.param.name); });

TEST_F(TextFileSafetyTest, TheRefusalNamesTheOwnFileAPathLeadsTo) {
#if defined(_WIN32)
  // Windows compares file names without case: another spelling of the name
  // leads to the same file.
  const std::string path = ProgramFolder() + "pn014.SAV";
#else
  const std::string path = Elsewhere("link.txt");
  fs::create_symlink(Settings(), path);
#endif
  const std::optional<QString> message = Output(path);
  ASSERT_TRUE(message);
  // The link's own path does not tell the user which file is meant, so the message has to give the
  // real settings path in parentheses.
  EXPECT_TRUE(message->contains(
      QStringLiteral("(%1)").arg(QDir::toNativeSeparators(QString::fromStdString(Settings())))))
      << message->toStdString();
}

TEST_F(TextFileSafetyTest, OtherFilesBesideTheProgramAreWritten) {
  // Near misses: the same stem with another ending, the same ending with another stem, and the
  // settings name with more after it. A match on only part of the name would refuse one of them.
  for (const char* name : {"PN014.txt", "memo.sav", "PN014.sav.bak"}) {
    EXPECT_FALSE(Output(ProgramFolder() + name)) << name;
    EXPECT_EQ(ReadFileBytes(ProgramFolder() + name), "page text") << name;
  }
  EXPECT_EQ(ReadFileBytes(Settings()), "the settings record");
}

// --- Messages ---

TEST_F(TextFileSafetyTest, FailuresNameTheFileOnceWithTheSystemsReason) {
  using testsupport::ErrnoWords;
  const std::string missing = Elsewhere("nothere.txt");
  const std::string folder = Elsewhere("folder.txt");
  fs::create_directory(folder);
  // 300 characters is more than the 255 that common file systems allow for one entry, while the
  // folder before it is valid.
  const std::string longName = Elsewhere(std::string(300, 'n'));
  // The words each system gives; a list where systems of one kind differ.
#if defined(_WIN32)
  // Reads go through the C library, writes through the Win32 API. A name
  // longer than a folder entry can be is not found under wine, and an
  // invalid or too long name on Windows itself.
  using testsupport::WindowsWords;
  const QStringList readTooLong = {ErrnoWords(ENOENT), ErrnoWords(EINVAL), ErrnoWords(ENAMETOOLONG)};
  const QStringList writeMissingFolder = {WindowsWords(ERROR_PATH_NOT_FOUND)};
  const QStringList writeFolder = {WindowsWords(ERROR_ACCESS_DENIED)};
  const QStringList writeTooLong = {WindowsWords(ERROR_FILE_NOT_FOUND),
                                    WindowsWords(ERROR_INVALID_NAME),
                                    WindowsWords(ERROR_FILENAME_EXCED_RANGE)};
#else
  const QStringList readTooLong = {ErrnoWords(ENAMETOOLONG)};
  const QStringList writeMissingFolder = {ErrnoWords(ENOENT)};
  const QStringList writeFolder = {ErrnoWords(EISDIR)};
  const QStringList writeTooLong = {ErrnoWords(ENAMETOOLONG)};
#endif
  // One row per failure; `output` chooses the command, and `reasons` lists the system texts
  // accepted for it.
  struct {
    const char* name;
    bool output;
    std::string path;
    QStringList reasons;  // one of them
  } const cases[] = {
      {"InputMissing", false, missing, {ErrnoWords(ENOENT)}},
      {"InputFolder", false, folder, {ErrnoWords(EISDIR)}},
      {"InputNameTooLong", false, longName, readTooLong},
      {"OutputMissingFolder", true, Elsewhere("gone/out.txt"), writeMissingFolder},
      {"OutputFolder", true, folder, writeFolder},
      {"OutputNameTooLong", true, longName, writeTooLong},
  };
  for (const auto& c : cases) {
    const std::optional<QString> message = c.output ? Output(c.path) : Input(c.path);
    ASSERT_TRUE(message) << c.name;
    const QString shown = QDir::toNativeSeparators(QString::fromStdString(c.path));
    QStringList expected;
    for (const QString& reason : c.reasons) {
      // Passing both values to one arg call replaces them in a single pass, so a "%2" inside a
      // path would not be taken for the place of the reason.
      expected << (c.output ? QStringLiteral(
                                  "テキストファイル %1 に出力できませんでした: %2\n"
                                  "ページのテキストはそのまま残っています。")
                                  .arg(shown, reason)
                            : QStringLiteral("テキストファイル %1 を入力できませんでした: %2")
                                  .arg(shown, reason));
    }
    // The whole message is compared, not a part of it, so a path named twice or an extra prefix
    // before the reason fails the test.
    EXPECT_TRUE(expected.contains(*message)) << c.name << ": " << message->toStdString();
  }
}

TEST_F(TextFileSafetyTest, WhatIsNoRegularFileIsToldSo) {
#if defined(_WIN32)
  GTEST_SKIP() << "no pipes or device nodes in the file system";
#else
  // A device reads like an empty file, or one without end, if it is read at
  // all; a socket cannot even be opened.
  using testsupport::Kind;
  // Opening a pipe for reading normally blocks until something opens the other end, so the kind of
  // file has to be found out without waiting on it.
  for (const auto& [name, kind] : {std::pair{"pipe.txt", Kind::Fifo},
                                   std::pair{"device.txt", Kind::Device},
                                   std::pair{"socket.txt", Kind::Socket}}) {
    const std::string path = Elsewhere(name);
    // Plant returns an empty string on success and otherwise the reason; a kind that cannot be
    // made fails the test but lets the remaining kinds run.
    if (const std::string why = testsupport::Plant(kind, path); !why.empty()) {
      ADD_FAILURE() << name << " cannot be made here: " << why;
      continue;
    }
    if (kind == Kind::Device && ::geteuid() != 0) continue;  // mknod needs root
    for (const bool output : {false, true}) {
      const std::optional<QString> message = output ? Output(path) : Input(path);
      ASSERT_TRUE(message) << name << " " << output;
      // For a socket only the presence of a message is required, not its wording.
      if (kind != Kind::Socket) {
        EXPECT_TRUE(message->contains(QStringLiteral(": 通常のファイルではありません")))
            << message->toStdString();
      }
      // Holds for both directions: a failed Input must not clear or replace what the page already
      // had.
      EXPECT_EQ(page_.FileText(), QStringLiteral("page text")) << name;
    }
  }
#endif
}

// --- The read limit ---

TEST_F(TextFileSafetyTest, TheLongestTextAFileCanHoldIsReadOneByteMoreIsNot) {
  // The mark and the most characters of four bytes a text can hold.
  std::string file = "\xEF\xBB\xBF";
  // Each round adds U+1F600, which takes four bytes in UTF-8, so the file is 3 + 4 * kMaxTextBytes
  // bytes long.
  for (std::size_t i = 0; i < core::kMaxTextBytes; ++i) file += "\xF0\x9F\x98\x80";
  // Ties the file built here to the program's own limit; if they differed, the extra byte below
  // would not test the boundary.
  ASSERT_EQ(file.size(), commands::LongestReadableTextFile());
  const std::string path = Elsewhere("longest.txt");
  for (const bool oneMore : {false, true}) {
    // Emptied before each round, so that text found afterwards can only come from this read.
    page_.clear();
    WriteFileBytes(path, oneMore ? file + "b" : file);
    const std::optional<QString> message = Input(path);
    EXPECT_EQ(message.has_value(), oneMore);
    if (oneMore) {
      EXPECT_TRUE(message->contains(QStringLiteral("ファイルが大きすぎます")))
          << message->toStdString();
      // A file over the limit is refused whole; no part of it may be loaded.
      EXPECT_TRUE(page_.toPlainText().isEmpty());
    } else {
      // QString counts UTF-16 units and U+1F600 takes two, so the decoded file is 2 *
      // kMaxTextBytes units long, while the page is expected to end up with kMaxTextBytes.
      EXPECT_EQ(page_.toPlainText().size(), static_cast<qsizetype>(core::kMaxTextBytes));
    }
  }
}

}  // namespace
