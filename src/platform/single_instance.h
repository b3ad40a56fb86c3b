#pragma once

#include <string>

namespace platform {

// Claims the right to run as the one copy of the program file `programPath`
// for the current user. Returns false when another live copy holds it. The
// claim lasts until the process ends, however it ends; asking again from the
// same process returns true.
bool ClaimSingleInstance(const std::string& programPath);

// Where the copy holding the claim listens for later starts of the same
// program file by the same user: a local socket path in the user's runtime
// directory on POSIX, a pipe name on Windows. Keyed like the claim.
std::string RunningCopyChannelName(const std::string& programPath);

}  // namespace platform
