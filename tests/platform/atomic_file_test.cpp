#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#if !defined(_WIN32)
#include <sys/xattr.h>
#endif

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scratch_mount.h"
#include "platform/system_error.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplaceFileAtomically;
using platform::TemporaryPathFor;

class AtomicFileTest : public testing::Test {
 protected:
  TempDir dir;
  const std::string target = dir.file("PN014.sav");

  void ExpectNoTemporaryFile() const { EXPECT_FALSE(fs::exists(TemporaryPathFor(target))); }
};

TEST_F(AtomicFileTest, WritesANewFile) {
  const std::string bytes("new\0content", 11);
  EXPECT_FALSE(ReplaceFileAtomically(target, bytes));
  EXPECT_EQ(ReadFileBytes(target), bytes);
  ExpectNoTemporaryFile();
}

#if !defined(_WIN32)  // the flushes seen here are POSIX fsync calls
// What each flush to disk found: the kind and size of what was flushed and
// what the target held at that moment.
struct Flush {
  bool folder;
  long long size;
  std::string targetThen;
};
std::vector<Flush> gFlushes;
std::string gTarget;
int gFlushError = 0;

int RecordingSync(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  gFlushes.push_back(
      {S_ISDIR(st.st_mode), static_cast<long long>(st.st_size), ReadFileBytes(gTarget)});
  if (gFlushError != 0) {
    errno = gFlushError;
    return -1;
  }
  return ::fsync(fd);
}

class AtomicFileFlushTest : public AtomicFileTest {
 protected:
  AtomicFileFlushTest() {
    gFlushes.clear();
    gTarget = target;
    gFlushError = 0;
    platform::SetSyncFunctionForTest(&RecordingSync);
  }
  ~AtomicFileFlushTest() override { platform::SetSyncFunctionForTest(nullptr); }
};

TEST_F(AtomicFileFlushTest, ReplacesALongerFileByExactlyTheNewBytes) {
  WriteFileBytes(target, std::string(500, 'o'));
  EXPECT_FALSE(ReplaceFileAtomically(target, "short"));
  EXPECT_EQ(ReadFileBytes(target), "short");
  ExpectNoTemporaryFile();
  // The new file reaches the disk whole before it replaces the old one, and
  // the folder entry after.
  ASSERT_EQ(gFlushes.size(), 2u);
  EXPECT_FALSE(gFlushes[0].folder);
  EXPECT_EQ(gFlushes[0].size, 5);
  EXPECT_EQ(gFlushes[0].targetThen, std::string(500, 'o'));
  EXPECT_TRUE(gFlushes[1].folder);
  EXPECT_EQ(gFlushes[1].targetThen, "short");
}

TEST_F(AtomicFileFlushTest, FailedFlushKeepsTheOldFileAndIsReported) {
  WriteFileBytes(target, "old");
  gFlushError = EIO;
  const auto error = ReplaceFileAtomically(target, "new");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, EIO);
  EXPECT_EQ(error->reason, std::strerror(EIO));
  EXPECT_EQ(ReadFileBytes(target), "old");
  ExpectNoTemporaryFile();
}

#endif  // !_WIN32

TEST_F(AtomicFileTest, ReusesALeftoverTemporaryFile) {
  // A crash between writing and renaming leaves the temporary file behind.
  WriteFileBytes(TemporaryPathFor(target), std::string(500, 'x'));
  EXPECT_FALSE(ReplaceFileAtomically(target, "fresh"));
  EXPECT_EQ(ReadFileBytes(target), "fresh");
  ExpectNoTemporaryFile();
}

#if !defined(_WIN32)  // Windows files have no permission bits to keep
// The old mode is kept when it lets the owner read and write; otherwise the
// owner's read and write bits are added to it, so that the next start can
// read the file and the next save need not ask.
struct ModeCase {
  const char* name;
  mode_t before;
  mode_t after;
};

class AtomicFileModeTest : public AtomicFileTest, public testing::WithParamInterface<ModeCase> {};

TEST_P(AtomicFileModeTest, NewFileKeepsTheOldModeOwnerReadAndWriteAlways) {
  WriteFileBytes(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), GetParam().before), 0);
  EXPECT_FALSE(ReplaceFileAtomically(target, "new"));
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, AtomicFileModeTest,
    testing::Values(ModeCase{"OwnerOnly", 0600, 0600}, ModeCase{"GroupReads", 0640, 0640},
                    ModeCase{"Nothing", 0000, 0600}, ModeCase{"ReadOnly", 0444, 0644},
                    ModeCase{"OthersOnly", 0006, 0606}),
    [](const testing::TestParamInfo<ModeCase>& info) { return info.param.name; });

// An access list as the system stores it (version 2, then tag, permissions
// and id per entry): its owner may read and write, nobody (65534) may read.
std::string NobodyMayRead() {
  std::string acl;
  const auto put = [&](std::uint32_t v, int width) {
    for (int i = 0; i < width; ++i) acl.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  put(2, 4);
  const std::uint32_t entries[][3] = {
      {0x01, 6, 0xFFFFFFFF}, {0x02, 4, 65534}, {0x04, 4, 0xFFFFFFFF},
      {0x10, 4, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}};
  for (const auto& e : entries) {
    put(e[0], 2);
    put(e[1], 2);
    put(e[2], 4);
  }
  return acl;
}

std::string Attribute(const std::string& path, const char* name) {
  std::string value(4096, '\0');
  const ssize_t n = ::getxattr(path.c_str(), name, value.data(), value.size());
  value.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return value;
}

// Saved by root, the file stays nobody's, of group nogroup, with its access
// list and its other extended attributes.
TEST_F(AtomicFileTest, NewFileKeepsOwnerGroupAccessListAndAttributes) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another owner";
  WriteFileBytes(target, "old");
  ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  const std::string acl = NobodyMayRead();
  if (::setxattr(target.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) != 0 ||
      ::setxattr(target.c_str(), "user.pn-kept", "yes", 3, 0) != 0)
    GTEST_SKIP() << "no access lists or attributes here: " << std::strerror(errno);
  const std::string aclBefore = Attribute(target, "system.posix_acl_access");

  EXPECT_FALSE(ReplaceFileAtomically(target, "new"));
  EXPECT_EQ(ReadFileBytes(target), "new");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(Attribute(target, "system.posix_acl_access"), aclBefore);
  EXPECT_EQ(Attribute(target, "user.pn-kept"), "yes");
}
#endif

TEST_F(AtomicFileTest, TargetTakenByAFolderStaysAndIsReported) {
  fs::create_directory(target);
  WriteFileBytes(dir.file("PN014.sav/inside"), "kept");
  const auto error = ReplaceFileAtomically(target, "new");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, FolderInTheWay().code);
  // The system's words alone: the caller's message names the file.
  EXPECT_EQ(error->reason, FolderInTheWay().text);
  EXPECT_EQ(ReadFileBytes(dir.file("PN014.sav/inside")), "kept");
  ExpectNoTemporaryFile();
}

TEST_F(AtomicFileTest, MissingFolderIsReported) {
  const std::string inMissing = dir.file("gone/PN014.sav");
  const auto error = ReplaceFileAtomically(inMissing, "new");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, NoSuchFolder().code);
  EXPECT_NE(error->reason.find(NoSuchFolder().text), std::string::npos) << error->reason;
  EXPECT_FALSE(fs::exists(dir.file("gone")));
}

TEST(AtomicFileDiskFullTest, OldFileStaysWholeAndTheTemporaryFileGoes) {
  ScratchMount disk("size=64k");
  PN_SKIP_UNLESS_MOUNTED(disk);
  const std::string target = disk.file("PN014.sav");
  WriteFileBytes(target, "old record");
  const auto error = ReplaceFileAtomically(target, std::string(256 * 1024, 'n'));
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, ENOSPC);
  EXPECT_NE(error->reason.find(std::strerror(ENOSPC)), std::string::npos) << error->reason;
  EXPECT_EQ(ReadFileBytes(target), "old record");
  EXPECT_FALSE(fs::exists(TemporaryPathFor(target)));
}

}  // namespace
