#pragma once

#include <string>

namespace platform {

// What reading a file and later replacing it by a new one in one step will
// meet, found before the file is first read.
struct ReplaceAccess {
  enum class Kind {
    Absent,         // no file (and no link) of that name
    Readable,       // a regular file this user may read and replace
    ReadOnly,       // readable, but its owner may not write it (or this user may not)
    Unreadable,     // there, but it cannot be opened or read
    Unreplaceable,  // a folder or other non-file in its place, or a file marked
                    // immutable or append-only: the replacement would fail
    DanglingLink,   // a symbolic link to nothing
  };
  Kind kind = Kind::Absent;
  std::string reason;  // the system's words, for all but Absent, Readable and ReadOnly
  // The file the name leads to: `path` itself, or the end of its symbolic
  // links (the file that is read and replaced).
  std::string target;
};
ReplaceAccess InspectReplaceAccess(const std::string& path);

// The file that `path` leads to through symbolic links (relative links are
// taken from their own folder); `path` itself when it is not a link. A link
// to nothing leads to the name it points at.
std::string FollowLinks(const std::string& path);

}  // namespace platform
