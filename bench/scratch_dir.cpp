/*
 * Ties a uniquely named folder to the lifetime of one object.
 */
#include "scratch_dir.h"

#include <stdlib.h>

#include <stdexcept>
#include <system_error>

namespace bench {

ScratchDir::ScratchDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "pollen-bench-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (::mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error("cannot create a folder under " +
                             std::filesystem::temp_directory_path().string());
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace bench
