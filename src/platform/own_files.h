#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// Files a write the user asks for must never replace: `files` where they
// exist, and any file called one of `names` (which need not exist yet) in
// `folder`.
struct OwnFiles {
  std::vector<std::string> files;
  std::string folder;
  std::vector<std::string> names;
};

// The one of `own` that writing `path` would replace, or nothing. Files are
// compared by identity (device and inode), so a link to one or another
// spelling of its path is caught too: `path`'s links are followed, an
// existing file is compared with each of `own.files`, and a file that does
// not exist yet by its folder's identity and its name.
std::optional<std::string> OwnFileAt(const std::string& path, const OwnFiles& own);

}  // namespace platform
