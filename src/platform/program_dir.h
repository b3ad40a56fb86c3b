#pragma once

#include <optional>
#include <string>

namespace platform {

// The directory that holds the running program file, ending in the platform's
// path separator. Tests may point it elsewhere.
std::string ProgramDir();
void SetProgramDirForTest(std::optional<std::string> dir);

// The full path of the running program file (inside the test's folder while a
// test has moved the program folder).
std::string ProgramPath();

}  // namespace platform
