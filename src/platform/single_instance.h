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
// On POSIX the claim lives in the user's runtime directory, or without one in
// a folder of this user's own in /tmp (TmpClaimFolder), made with mode 0700
// and checked to be this user's, private and no link before it is used. When
// that folder fails the check, the claim is a lock on `settingsFolder` (the
// folder of `key` when empty) and ClaimFolderProblem says why.
bool ClaimSingleInstance(const std::string& key, const std::string& settingsFolder = {});

// Why the folder in /tmp could not hold the claim, or empty.
std::string ClaimFolderProblem();

#if !defined(_WIN32)
// "/tmp/pollen-note-<uid>".
std::string TmpClaimFolder();
// A test's folder in its place (nullopt: /tmp's again).
void SetTmpClaimFolderForTest(std::optional<std::string> folder);
#endif

// Where the copy holding the claim listens for later starts with the same
// key by the same user: a local socket path beside the claim on
// POSIX (empty when the claim had to fall back to the settings folder: a
// later start then only ends), a pipe name on Windows. Keyed like the claim.
std::string RunningCopyChannelName(const std::string& key);

}  // namespace platform
