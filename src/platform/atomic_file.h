#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Why a file could not be written or read: the operating system's own words,
// e.g. "No space left on device" (the caller's message names the file).
struct FileError {
  std::string reason;
  int code = 0;  // the system's error number (errno, or GetLastError on Windows)
};

#if defined(_WIN32)
// Windows' own words for an error code of GetLastError, without the line
// break FormatMessage ends them with.
std::string WindowsErrorWords(unsigned long code);
#endif

// The temporary file that ReplaceFileAtomically writes beside `path`.
std::string TemporaryPathFor(const std::string& path);

// Lets another thread stop a ReplaceFileAtomically under way: once Cancel has
// returned true, the write never moves its file into place (it fails with
// ECANCELED). False: the move was under way for longer than Cancel waits for
// it, and may still land.
class WriteCancel {
 public:
  bool Cancel();

 private:
  friend std::optional<FileError> ReplaceFileAtomically(const std::string&, std::string_view,
                                                         WriteCancel*);
  std::atomic<bool> cancelled_{false};
  std::timed_mutex renaming_;
};

// Writes `bytes` as the complete new content of `path`: into a temporary file
// beside it, flushed to disk, then moved over the old file in one step. At any
// moment of a failure or a crash the old file is whole; after a failure the
// temporary file is gone.
// - Only a regular file, or a name not taken yet, is replaced; a link (its
//   caller follows links it means to follow), folder, device, pipe or socket
//   at `path` is not touched and reported (EINVAL, EISDIR, ELOOP). This is
//   judged when the write starts and again just before the move.
// - The temporary name (TemporaryPathFor) is ours: whatever non-folder entry
//   stands there is unlinked unopened and the temporary created fresh.
// - The new file keeps the old one's group (and owner, when root saves it),
//   extended attributes and permissions, the owner's read and write always
//   added; what cannot be kept does not fail the write.
std::optional<FileError> ReplaceFileAtomically(const std::string& path, std::string_view bytes,
                                               WriteCancel* cancel = nullptr);

// Removes what stands at `path` without opening it, unless it is a folder:
// for our own fixed names (the temporaries), where anything found is a
// leftover or not ours to keep.
void RemoveUnlessFolder(const std::string& path);

// Writes `bytes` as the complete new content of a file the user chose, which
// may be anybody's file in any folder:
// - a symbolic link is followed: the file it points to gets the new content
//   and the link stays a link;
// - the new content goes into a temporary file of a short, fresh name
//   (".pn-" and six characters) in the target's folder, flushed, then moved
//   over the target in one step, so a failure or a crash leaves the old file
//   whole, and a name as long as the system allows can be written;
// - the new file keeps the old one's owner, group, permission bits and
//   extended attributes (access lists included);
// - where one of those cannot be kept, where the file has a second name (hard
//   link), or where the folder does not allow a new file, the target itself
//   is rewritten in place, after making sure the disk has room for the new
//   length, and cut to exactly that length;
// - a folder (or anything but a regular file) in the target's place, a file
//   the user may not write and a name the system cannot take are not touched
//   and reported.
std::optional<FileError> ReplaceChosenFile(const std::string& path, std::string_view bytes);

// Every flush to disk of ReplaceFileAtomically (the new file before it is
// moved into place, the folder after) goes through this function, fsync by
// default, so that a test can see the flushes happen, or make one fail.
// Returns 0 or sets errno and returns -1, as fsync does. nullptr: fsync again.
using SyncFunction = int (*)(int fd);
void SetSyncFunctionForTest(SyncFunction sync);

}  // namespace platform
