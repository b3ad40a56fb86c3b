#include "platform/own_files.h"

#include "core/u8_path.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Where a chain of symbolic links ends (the path itself when it is no link);
// a dangling link gives the path it points to.
fs::path FollowLinks(fs::path path) {
  // The limit ends a circle of links: after 40 hops the path reached so far is returned, though it
  // may still be a link.
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) return path;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return path;
}

// A path that is missing or can't be examined counts as different.
bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

std::optional<std::string> OwnFileAt(const std::string& path, const OwnFiles& own) {
  const fs::path target = FollowLinks(core::U8Path(path));
  std::error_code ec;
  if (fs::exists(target, ec)) {
    for (const std::string& file : own.files) {
      if (SameFile(target, core::U8Path(file))) return file;
    }
  }
  const fs::path name = target.filename();
  const bool ours = std::any_of(own.names.begin(), own.names.end(),
                                [&](const std::string& n) { return name == core::U8Path(n); });
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  // The program's folder ends in a separator; on Windows a folder named so
  // is never the same file as the folder itself, so it is compared without.
  fs::path ownFolder = core::U8Path(own.folder);
  if (!ownFolder.has_filename() && ownFolder.has_relative_path()) ownFolder = ownFolder.parent_path();
  if (ours && !own.folder.empty() && SameFile(folder, ownFolder))
    return (core::U8Path(own.folder) / name).string();
  return std::nullopt;
}

}  // namespace platform
