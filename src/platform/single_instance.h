#pragma once

#include <string>

namespace platform {

// Claims the right to run as the one copy of the program file `programPath`
// for the current user. Returns false when another live copy holds it. The
// claim lasts until the process ends, however it ends; asking again from the
// same process returns true.
bool ClaimSingleInstance(const std::string& programPath);

}  // namespace platform
