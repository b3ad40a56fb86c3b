#pragma once

#include <filesystem>
#include <string>

namespace bench {

// A fresh folder under the system's temporary folder, removed with its
// content at the end.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  // The folder as the program keeps it: ending in a separator.
  std::string withSeparator() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
