// What start-up learns about the settings file before it reads it: each kind
// of name it may meet, and that a missing folder is no file problem (the
// folder check reports it).
#include "platform/replace_access.h"

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/temp_dir.h"
#include "support/watchdog.h"

namespace {

namespace fs = std::filesystem;
using Kind = platform::ReplaceAccess::Kind;

struct AccessCase {
  // Becomes the last part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  // Makes what the checked name meets in `dir` and returns that name.
  std::function<std::string(const TempDir& dir)> make;
  Kind kind;
};

class ReplaceAccessTest : public testing::TestWithParam<AccessCase> {};

TEST_P(ReplaceAccessTest, KindOfTheName) {
  const testsupport::Watchdog watchdog(testsupport::kFileLimit);
  TempDir dir;
  // The folder must outlive the check, since the returned name points into it.
  const std::string path = GetParam().make(dir);
  EXPECT_EQ(platform::InspectReplaceAccess(path).kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplaceAccessTest,
    testing::Values(
        AccessCase{"NoFile", [](const TempDir& d) { return d.file("PN014.sav"); }, Kind::Absent},
        AccessCase{"NoFolder", [](const TempDir& d) { return d.file("gone/PN014.sav"); },
                   Kind::Absent},
        AccessCase{"FileWhereTheFolderShouldBe",
                   [](const TempDir& d) {
                     WriteFileBytes(d.file("plain"), "x");
                     // A plain file stands in the middle of this path, so the lookup fails with
                     // ENOTDIR instead of ENOENT; both have to count as Absent.
                     return d.file("plain/PN014.sav");
                   },
                   Kind::Absent},
        AccessCase{"File",
                   [](const TempDir& d) {
                     WriteFileBytes(d.file("PN014.sav"), "x");
                     return d.file("PN014.sav");
                   },
                   Kind::Readable},
        AccessCase{"NoOwnerWrite",
                   [](const TempDir& d) {
                     // The file has to exist before its mode can be taken down to 0444, which
                     // leaves no write bit even for the owner. Root is not skipped here, although
                     // root could still open such a file for writing.
                     WriteFileBytes(d.file("PN014.sav"), "x");
                     ::chmod(d.file("PN014.sav").c_str(), 0444);
                     return d.file("PN014.sav");
                   },
                   Kind::ReadOnly},
        AccessCase{"FolderInItsPlace",
                   [](const TempDir& d) {
                     // A file cannot be renamed over a folder, so a folder under this name blocks
                     // replacing and must not pass for a readable file.
                     fs::create_directory(d.file("PN014.sav"));
                     return d.file("PN014.sav");
                   },
                   Kind::Unreplaceable},
        AccessCase{"LinkToNothing",
                   [](const TempDir& d) {
                     // The first argument is the target, which is never made. A check that follows
                     // links finds nothing here, just as in NoFile; only a look at the link itself
                     // tells the two apart.
                     fs::create_symlink(d.file("gone.sav"), d.file("PN014.sav"));
                     return d.file("PN014.sav");
                   },
                   Kind::DanglingLink}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
#endif
