#pragma once

#include <optional>
#include <string>

#include "platform/atomic_file.h"

namespace platform {

// Whether new files can be made in the folder `dir` (the settings file is
// saved by writing a new file beside it). The system's reason when not, e.g.
// "Read-only file system". Nothing is left behind in the folder.
std::optional<FileError> CheckFolderWritable(const std::string& dir);

}  // namespace platform
