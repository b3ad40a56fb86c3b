// Placeholder until the atomic writer lands.
#include "platform/atomic_file.h"

namespace platform {
std::optional<FileError> ReplaceFileAtomically(const std::string&, std::string_view) {
  return FileError{"not written yet"};
}
}  // namespace platform
