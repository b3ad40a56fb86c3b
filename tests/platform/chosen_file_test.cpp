// Writing and reading files the user chose: any folder, links, other
// people's files. These are POSIX file system cases (links, modes, folders
// one may not write); on Windows a chosen file takes the plain all-or-nothing
// replacement, which its own tests cover.
#if !defined(_WIN32)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/atomic_file.h"
#include "platform/plain_user.h"
#include "platform/read_file.h"
#include "platform/scratch_mount.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplaceChosenFile;

// The iterator leaves out "." and ".." but counts hidden files, so a leftover temporary file with
// a leading dot is noticed too.
std::size_t EntriesIn(const fs::path& folder) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
}

class ChosenFileTest : public testing::Test {
 protected:
  testsupport::Watchdog watchdog_{testsupport::kFileLimit};
  TempDir dir;
  const std::string target = dir.file("memo.txt");
};

TEST_F(ChosenFileTest, NewContentIsExactlyTheBytesAndNothingIsLeftBeside) {
  struct {
    const char* name;
    std::string old;  // empty: no file before
    std::string bytes;
  } const cases[] = {
      {"NewEmptyFile", "", ""},
      {"NewFile", "", std::string("a\0b\r\n", 5)},
      {"LongerFileBecomesTenBytes", std::string(1000, 'x'), "0123456789"},
      {"EmptiedFile", "old", ""},
  };
  for (const auto& c : cases) {
    // Removing a missing file is no error, so this also works in the first round and each row
    // starts with an empty folder.
    fs::remove(target);
    if (!c.old.empty()) WriteFileBytes(target, c.old);
    EXPECT_FALSE(ReplaceChosenFile(target, c.bytes)) << c.name;
    EXPECT_EQ(ReadFileBytes(target), c.bytes) << c.name;
    EXPECT_EQ(EntriesIn(dir.path()), 1u) << c.name;
  }
}

TEST_F(ChosenFileTest, AFileNamedLikeATemporaryFileIsNeverTouched) {
  // The user's own "memo.txt.tmp" is no scratch file of ours.
  WriteFileBytes(target + ".tmp", "somebody's file");
  WriteFileBytes(target, "old");
  EXPECT_FALSE(ReplaceChosenFile(target, "new"));
  EXPECT_EQ(ReadFileBytes(target + ".tmp"), "somebody's file");
  EXPECT_EQ(ReadFileBytes(target), "new");
  // The target and the user's own ".tmp" file, and no third one.
  EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

TEST_F(ChosenFileTest, KeepsThePermissionsOfTheOldFile) {
  WriteFileBytes(target, "old");
  ::chmod(target.c_str(), 0640);
  EXPECT_FALSE(ReplaceChosenFile(target, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // 0640 is not what the common umask 022 gives a new file (0644), so it must come from the old
  // one.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(ChosenFileTest, ALinkStaysALinkAndItsFileGetsTheContent) {
  fs::create_directory(dir.file("real"));
  const std::string real = dir.file("real/notes.txt");
  for (const bool targetExists : {true, false}) {
    // Removes the link itself, not the file it leads to; that goes on the next line. In the second
    // round the link therefore dangles and the write has to create its file.
    fs::remove(target);
    fs::remove(real);
    if (targetExists) WriteFileBytes(real, std::string(100, 'o'));
    // The system resolves a relative link from the link's own folder, not from the working
    // directory, and the write must do the same.
    fs::create_symlink("real/notes.txt", target);  // relative, as users make them
    EXPECT_FALSE(ReplaceChosenFile(target, "via link")) << targetExists;
    // symlink_status looks at the link itself; a plain status would follow it and could not tell a
    // link from a file put in its place.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(target))) << targetExists;
    EXPECT_EQ(ReadFileBytes(real), "via link") << targetExists;
    // Counts the folder of the real file, where a temporary file for it could have been left.
    EXPECT_EQ(EntriesIn(dir.file("real")), 1u) << targetExists;
  }
}

TEST_F(ChosenFileTest, WhatIsNoRegularFileStaysAndIsReported) {
  fs::create_directory(target);
  WriteFileBytes(dir.file("memo.txt/inside"), "kept");
  const auto error = ReplaceChosenFile(target, "new");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, EISDIR);
  EXPECT_EQ(error->reason, std::strerror(EISDIR));
  EXPECT_EQ(ReadFileBytes(dir.file("memo.txt/inside")), "kept");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);

  const std::string fifo = dir.file("pipe");
  // Opening a pipe to write waits until somebody reads, so the write has to notice the pipe
  // without such an open, or this test would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto fifoError = ReplaceChosenFile(fifo, "new");
  ASSERT_TRUE(fifoError);
  EXPECT_EQ(fifoError->code, platform::kNotRegularFile);
}

TEST_F(ChosenFileTest, MissingFolderIsReported) {
  const auto error = ReplaceChosenFile(dir.file("gone/memo.txt"), "new");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, ENOENT);
  // Looks for the system's text inside the reason, which may say more than that.
  EXPECT_NE(error->reason.find(std::strerror(ENOENT)), std::string::npos) << error->reason;
}

TEST_F(ChosenFileTest, ALockedFolderStillLetsItsWritableFileBeRewritten) {
  WriteFileBytes(target, std::string(1000, 'x'));
  ::chmod(target.c_str(), 0666);
  // In a locked folder no new file can be made, so the 0666 file has to be rewritten where it is.
  // Going from 1000 bytes to 10 shows that it is also cut to length.
  const int result =
      WriteAsPlainUser(dir, true, [&] { return ErrorOf(ReplaceChosenFile(target, "ten bytes!")); });
  // WriteAsPlainUser gives 250 when it could not change user; that is kept apart from the error
  // numbers of the write.
  ASSERT_NE(result, 250) << "could not become another user";
  EXPECT_EQ(result, 0);
  EXPECT_EQ(ReadFileBytes(target), "ten bytes!");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST_F(ChosenFileTest, ALockedFolderWithoutAWritableFileIsReported) {
  WriteFileBytes(target, "old");
  ::chmod(target.c_str(), 0644);
  const std::string other = dir.file("new.txt");
  // One path exists but is not writable for the plain user, the other would have to be created;
  // both ways end in EACCES.
  for (const std::string& path : {target, other}) {
    const int result =
        WriteAsPlainUser(dir, true, [&] { return ErrorOf(ReplaceChosenFile(path, "new")); });
    ASSERT_NE(result, 250) << "could not become another user";
    EXPECT_EQ(result, EACCES) << path;
  }
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_FALSE(fs::exists(other));
}

TEST_F(ChosenFileTest, AFileTheUserMayNotWriteIsNotReplaced) {
  WriteFileBytes(target, "protected");
  ::chmod(target.c_str(), 0444);
  const int result =
      WriteAsPlainUser(dir, false, [&] { return ErrorOf(ReplaceChosenFile(target, "new")); });
  ASSERT_NE(result, 250) << "could not become another user";
  // The folder is not locked here, and a rename needs rights on the folder only, so the system
  // itself would allow the replacement. The refusal has to come from a look at the file's own
  // permissions.
  EXPECT_EQ(result, EACCES);
  EXPECT_EQ(ReadFileBytes(target), "protected");
  EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ChosenFileDiskFullTest, OldFileStaysWhole) {
  ScratchMount disk("size=64k");
  PN_SKIP_UNLESS_MOUNTED(disk);
  const std::string target = disk.file("memo.txt");
  WriteFileBytes(target, "old text");
  // 256 KiB is four times the size of the mount, so the write runs out of space part way. The old
  // text must still be whole and the partial file gone.
  const auto error = ReplaceChosenFile(target, std::string(256 * 1024, 'n'));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, ENOSPC);
  EXPECT_EQ(ReadFileBytes(target), "old text");
  EXPECT_EQ(EntriesIn(fs::path(target).parent_path()), 1u);
}

// --- Reading ---

TEST(ReadWholeFileTest, ReadsRegularFilesUpToTheLimitOnly) {
  TempDir dir;
  const std::string file = dir.file("a.txt");
  // The literal is split because "\07" would be read as one octal escape. The length 7 (five
  // digits, a NUL, a 7) is given because a plain C string would end at the NUL.
  WriteFileBytes(file, std::string("12345\0"
                                   "7",
                                   7));
  // A file of exactly the limit is still read whole: 7 bytes with a limit of 7.
  platform::ReadResult r = platform::ReadWholeFile(file, 7);
  EXPECT_FALSE(r.error);
  EXPECT_FALSE(r.tooLarge);
  EXPECT_EQ(r.bytes, std::string("12345\0"
                                 "7",
                                 7));

  // One byte over the limit: the result tells the real size, 7, but carries none of the bytes.
  r = platform::ReadWholeFile(file, 6);
  EXPECT_TRUE(r.tooLarge);
  EXPECT_EQ(r.size, 7u);
  EXPECT_TRUE(r.bytes.empty());

  struct {
    std::string path;
    int code;
  } const failing[] = {{dir.file("missing.txt"), ENOENT}, {dir.path().string(), EISDIR}};
  for (const auto& c : failing) {
    r = platform::ReadWholeFile(c.path, 100);
    ASSERT_TRUE(r.error) << c.path;
    EXPECT_EQ(r.error->code, c.code) << c.path;
    EXPECT_EQ(r.error->reason, std::strerror(c.code)) << c.path;
  }
  // Asking for a missing file must not create it.
  EXPECT_FALSE(fs::exists(dir.file("missing.txt")));

  // A pipe would keep the read waiting for a writer.
  const std::string fifo = dir.file("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  r = platform::ReadWholeFile(fifo, 100);
  ASSERT_TRUE(r.error);
  EXPECT_EQ(r.error->code, platform::kNotRegularFile);
}

}  // namespace

#endif  // !_WIN32
