// A chosen file replaced by new content stays the file it was: its owner,
// group, permissions, access list, extended attributes and other names, and
// the names as long as the system allows. POSIX cases (see chosen_file_test).
#if !defined(_WIN32)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/plain_user.h"
#include "support/rights.h"
#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;
using platform::ReplaceChosenFile;

// Serves as both user and group id, so a chown to it changes both; the AccessList case spells the
// same number out in its setfacl command.
constexpr uid_t kNobody = 65534;

// stat follows links, so for a link this describes the file it leads to. The result of stat is not
// checked: callers pass a path that exists.
struct stat StatOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

std::vector<std::string> EntriesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives names in no set order; sorted, two listings of an unchanged folder
  // compare equal.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives an empty string for an attribute that is missing, unreadable or longer than the 256-byte
// buffer, so callers cannot tell these from an empty value. The value carries no ending NUL, hence
// the length from getxattr.
std::string Attribute(const std::string& path, const char* name) {
  char value[256];
  const ssize_t n = ::getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? std::string() : std::string(value, static_cast<std::size_t>(n));
}

// One row of the test below, which stats the file after prepare and before write, so check
// compares with the prepared state and not with a freshly made file.
struct KeepCase {
  const char* name;
  // Set for the rows that change a file's owner or group, or write as another user.
  bool needsRoot;
  // Prepares the old file; an empty return goes on, a text skips the case
  // with that reason.
  std::function<std::string(const TempDir&, const std::string& target)> prepare;
  // Writes the new content; returns the error number, 0 for success.
  std::function<int(const TempDir&, const std::string& target)> write;
  // Checks the file afterwards, given what stat said before.
  std::function<void(const TempDir&, const std::string& target, const struct stat& before)> check;
};

// Turns the optional error into a plain number, 0 for success, the form KeepCase::write must
// return and WriteAsPlainUser can hand back.
int WriteNew(const TempDir&, const std::string& target) {
  return ErrorOf(ReplaceChosenFile(target, "new content"));
}

// The mask 07777 keeps the permission, set-id and sticky bits and drops the file type, which
// st_mode also holds.
void SameOwnerGroupAndMode(const TempDir&, const std::string& target, const struct stat& before) {
  const struct stat after = StatOf(target);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
}

const KeepCase kKeepCases[] = {
    {"PermissionBits", false,
     [](const TempDir&, const std::string& t) {
       ::chmod(t.c_str(), 0604);
       // Under the common umask 022 a fresh file would be 0644, so finding 0604 afterwards shows
       // that the mode was carried over.
       return std::string();
     },
     WriteNew, SameOwnerGroupAndMode},
    {"AnotherGroup", true,
     [](const TempDir&, const std::string& t) {
       ::chown(t.c_str(), 0, kNobody);
       // The owner stays root, so this row turns on the group alone: a new file that was merely
       // created by root would not usually have it.
       return std::string();
     },
     WriteNew, SameOwnerGroupAndMode},
    {"AnotherOwnerWrittenByRoot", true,
     [](const TempDir&, const std::string& t) {
       ::chown(t.c_str(), kNobody, kNobody);
       ::chmod(t.c_str(), 0664);
       // Owner, group and mode all differ from those of a file root creates under umask 022
       // (0644), so each has to be put back.
       return std::string();
     },
     WriteNew, SameOwnerGroupAndMode},
    // A plain user may not give a file away: the file is written in place.
    {"AnotherOwnerWrittenByAPlainUser", true,
     [](const TempDir&, const std::string& t) {
       ::chmod(t.c_str(), 0666);
       return std::string();
     },
     [](const TempDir& dir, const std::string& t) {
       // A 250, the result for a failed change of user, would fail the test's check for 0 too. The
       // locked folder cases in chosen_file_test pass true where this passes false.
       return WriteAsPlainUser(dir, false, [&] { return WriteNew(dir, t); });
     },
     SameOwnerGroupAndMode},
    {"SecondName", false,
     [](const TempDir& dir, const std::string& t) {
       // Both names share one inode. Renaming a new file over the target would leave this name
       // with the old content, so the write has to happen in place.
       fs::create_hard_link(t, dir.file("other name.txt"));
       return std::string();
     },
     WriteNew,
     [](const TempDir& dir, const std::string& t, const struct stat& before) {
       EXPECT_EQ(ReadFileBytes(dir.file("other name.txt")), "new content");
       EXPECT_EQ(StatOf(t).st_ino, before.st_ino);
       EXPECT_EQ(StatOf(t).st_nlink, 2u);
     }},
    {"ExtendedAttribute", false,
     [](const TempDir&, const std::string& t) {
       // The length 4 leaves out the ending NUL, so the value read back equals "kept" exactly. A
       // file system without user attributes skips the case.
       if (::setxattr(t.c_str(), "user.pollen", "kept", 4, 0) != 0)
         return std::string("no user attributes here: ") + std::strerror(errno);
       return std::string();
     },
     WriteNew,
     [](const TempDir&, const std::string& t, const struct stat&) {
       // Attributes belong to the inode: a new file put in the old one's place has this one only
       // if it was copied over.
       EXPECT_EQ(Attribute(t, "user.pollen"), "kept");
     }},
    // An attribute the new file cannot be given (a plain user may read a
    // security attribute but not set one): the file is written in place and
    // keeps it.
    {"AttributeThatCannotBeCopied", true,
     [](const TempDir&, const std::string& t) {
       ::chown(t.c_str(), kNobody, kNobody);
       ::chmod(t.c_str(), 0644);
       // Set while still root. At 0644 only the owner may write, so the later write succeeds only
       // if the plain user is the owner given above.
       if (::setxattr(t.c_str(), "security.pollen", "kept", 4, 0) != 0)
         return std::string("no security attributes here: ") + std::strerror(errno);
       return std::string();
     },
     [](const TempDir& dir, const std::string& t) {
       return WriteAsPlainUser(dir, false, [&] { return WriteNew(dir, t); });
     },
     [](const TempDir&, const std::string& t, const struct stat& before) {
       EXPECT_EQ(Attribute(t, "security.pollen"), "kept");
       // The same inode number shows that no new file took the old one's place.
       EXPECT_EQ(StatOf(t).st_ino, before.st_ino);
     }},
    {"AccessList", false,
     [](const TempDir&, const std::string& t) {
       // A non-zero exit status, from a missing setfacl or a file system without lists, becomes a
       // skip, so the error text is dropped.
       const std::string command = "setfacl -m u:65534:rw '" + t + "' 2>/dev/null";
       if (std::system(command.c_str()) != 0) return std::string("setfacl cannot set a list here");
       return std::string();
     },
     WriteNew,
     [](const TempDir&, const std::string& t, const struct stat& before) {
       // The test body compares the list before and after, which two empty values would pass; this
       // makes sure there is one.
       EXPECT_NE(Attribute(t, "system.posix_acl_access"), "");
       // With an access list the group bits show its mask: adding rw for a user turns 0644 into
       // 0664, and that prepared mode must survive.
       EXPECT_EQ(StatOf(t).st_mode & 07777, before.st_mode & 07777);
     }},
};

class ChosenFileKeepsTest : public testing::TestWithParam<KeepCase> {};

TEST_P(ChosenFileKeepsTest, TheNewContentIsInTheSameKindOfFile) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  const KeepCase& c = GetParam();
  if (c.needsRoot) PN_SKIP_UNLESS_ROOT("only root may hand files to others");
  TempDir dir;
  const std::string target = dir.file("memo.txt");
  // 32 bytes against the 11 of "new content": a write in place that did not cut the file would
  // leave 21 old bytes at its end.
  WriteFileBytes(target, "old content, longer than the new");
  if (const std::string skip = c.prepare(dir, target); !skip.empty()) GTEST_SKIP() << skip;
  const struct stat before = StatOf(target);
  // Empty for a file without a list, so the comparison below also notices a list that appears from
  // nowhere.
  const std::string acl = Attribute(target, "system.posix_acl_access");
  const std::vector<std::string> entries = EntriesIn(dir.path());

  ASSERT_EQ(c.write(dir, target), 0);

  EXPECT_EQ(ReadFileBytes(target), "new content");
  EXPECT_EQ(Attribute(target, "system.posix_acl_access"), acl);
  c.check(dir, target, before);
  EXPECT_EQ(EntriesIn(dir.path()), entries);  // nothing left beside
}

INSTANTIATE_TEST_SUITE_P(Files, ChosenFileKeepsTest, testing::ValuesIn(kKeepCases),
                         [](const testing::TestParamInfo<KeepCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(ChosenFileNameTest, ANameAsLongAsTheSystemAllowsIsWrittenALongerOneIsTold) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  TempDir dir;
  // pathconf gives -1 on failure or when there is no limit; the check below stops there, before
  // the lengths are worked out from it.
  const long most = ::pathconf(dir.path().c_str(), _PC_NAME_MAX);
  ASSERT_GT(most, 20);
  for (const bool exists : {true, false}) {
    for (const long length : {250L, most}) {
      // Japanese names take three bytes a character.
      std::string name;
      while (static_cast<long>(name.size()) + 3 <= length - 4) name += "メ";
      // Fills up to the exact byte length. For 255: 83 characters make 249 bytes, two x and ".txt"
      // reach 255. For 250: 82 characters make 246, and no x is needed.
      name += std::string(static_cast<std::size_t>(length - 4) - name.size(), 'x') + ".txt";
      const std::string target = dir.file(name);
      if (exists) WriteFileBytes(target, "old");
      EXPECT_FALSE(ReplaceChosenFile(target, "new")) << length;
      EXPECT_EQ(ReadFileBytes(target), "new") << length;
      fs::remove(target);
    }
  }
  const auto error =
      ReplaceChosenFile(dir.file(std::string(static_cast<std::size_t>(most) + 1, 'y')), "new");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, ENAMETOOLONG);
  EXPECT_EQ(error->reason, std::strerror(ENAMETOOLONG));
  // Each round removed its own target, so an empty folder also shows that none of the writes left
  // a temporary file.
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(ChosenFileNameTest, ANewFileGetsThePermissionsOfAPlainNewFile) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  TempDir dir;
  // The umask belongs to the whole process, so it is put back right after the write; an EXPECT,
  // unlike an ASSERT, lets that line run after a failure.
  const mode_t mask = ::umask(027);
  EXPECT_FALSE(ReplaceChosenFile(dir.file("new.txt"), "new"));
  ::umask(mask);
  // 0666 without the bits of 027 is 0640; a temporary file's private 0600 would show up here.
  EXPECT_EQ(StatOf(dir.file("new.txt")).st_mode & 07777, 0640u);
}

// Every flush goes through the function a test may set.
int gFlushError = 0;
std::vector<std::string> gFlushed;  // what the flushed file held at its flush
// What the target's path held at the latest flush of a regular file, read through gTarget.
std::string gTargetThen;
std::string gTarget;

// Stands in for the real flush: notes the file's bytes and the target's, then succeeds or fails as
// gFlushError says. Nothing is really flushed.
int WatchedFlush(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  // Flushes of anything else, such as a folder, are not recorded, so the tests can count the file
  // flushes alone.
  if (S_ISREG(st.st_mode)) {
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    // pread leaves the file offset alone, so the writer is not disturbed. A descriptor open only
    // for writing gives "unreadable".
    if (::pread(fd, bytes.data(), bytes.size(), 0) < 0) bytes = "unreadable";
    gFlushed.push_back(bytes);
    gTargetThen = ReadFileBytes(gTarget);
  }
  if (gFlushError != 0) {
    errno = gFlushError;
    return -1;
  }
  return 0;
}

class ChosenFileFlushTest : public testing::Test {
 protected:
  testsupport::Watchdog watchdog_{testsupport::kFileLimit};
  // Members are built before this body runs, and dir before target, so the path is ready to be
  // copied. The reset keeps one test's error and records out of the next.
  ChosenFileFlushTest() {
    gFlushError = 0;
    gFlushed.clear();
    gTarget = target;
    platform::SetSyncFunctionForTest(WatchedFlush);
  }
  ~ChosenFileFlushTest() override { platform::SetSyncFunctionForTest(nullptr); }
  TempDir dir;
  const std::string target = dir.file("memo.txt");
};

TEST_F(ChosenFileFlushTest, TheNewFileIsFlushedBeforeItTakesTheOldOnesPlace) {
  for (const bool secondName : {false, true}) {  // replaced, and rewritten in place
    WriteFileBytes(target, "old");
    if (secondName) fs::create_hard_link(target, dir.file("link"));
    gFlushed.clear();
    EXPECT_FALSE(ReplaceChosenFile(target, "new")) << secondName;
    // Also guards the index 0 used below.
    ASSERT_EQ(gFlushed.size(), 1u) << secondName;
    if (secondName) {
      // Written where it is: the file itself holds the new bytes when flushed.
      EXPECT_EQ(gTargetThen, "new");
    } else {
      EXPECT_EQ(gFlushed[0], "new");
      // The new bytes were flushed while the path still led to the old file, so the swap comes
      // after the flush.
      EXPECT_EQ(gTargetThen, "old");
    }
  }
}

TEST_F(ChosenFileFlushTest, AFailedFlushKeepsTheOldFileAndIsTold) {
  WriteFileBytes(target, "old");
  gFlushError = EIO;
  const auto error = ReplaceChosenFile(target, "new");
  ASSERT_TRUE(error);
  EXPECT_EQ(error->code, EIO);
  EXPECT_EQ(error->reason, std::strerror(EIO));
  // The file has one name here, so this is the replacing path: the failed flush must stop it
  // before the swap, and the listing below shows the temporary file is gone.
  EXPECT_EQ(ReadFileBytes(target), "old");
  EXPECT_EQ(EntriesIn(dir.path()), std::vector<std::string>{"memo.txt"});
}

}  // namespace

#endif  // !_WIN32
