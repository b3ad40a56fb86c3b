#pragma once

#include <optional>
#include <string>

namespace platform {

// Claims the right to run as the one copy for `key` for the current user (the
// program passes its settings folder, so that copies which would share one
// settings file never run together). Returns false when another live copy holds it. The
// claim lasts until the process ends, however it ends; asking again from the
// same process returns true.
//
// On POSIX the claim is two locks, both dropped by the kernel when the process
// ends: one on `settingsFolder` itself (the folder of `key` when empty), which
// every copy meets whatever its environment, and one in the user's runtime
// directory, which guards the channel beside it. A runtime directory counts
// only when it is absolute, a folder, this user's and closed to others;
// otherwise a folder of this user's own in /tmp (TmpClaimFolder) takes its
// place, made with mode 0700 and checked to be this user's, private and no
// link before it is used; when that fails too, there is no channel and
// ClaimFolderProblem says why. A lock that cannot be taken for another reason
// than another copy holding it (no locks on that file system, a folder that
// cannot be opened) does not refuse the start.
bool ClaimSingleInstance(const std::string& key, const std::string& settingsFolder = {});

// Why the folder in /tmp could not hold the runtime claim, or empty.
std::string ClaimFolderProblem();

#if !defined(_WIN32)
// "/tmp/pollen-note-<uid>".
std::string TmpClaimFolder();
// A test's folder in its place (nullopt: /tmp's again).
void SetTmpClaimFolderForTest(std::optional<std::string> folder);
#endif

// Where the copy holding the claim listens for later starts with the same
// key by the same user: a local socket path beside the runtime claim on
// POSIX (empty without a folder fit for it: a later start then only ends),
// a pipe name on Windows. Keyed like the claim.
std::string RunningCopyChannelName(const std::string& key);

}  // namespace platform
