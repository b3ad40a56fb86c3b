// The single-copy claim on Windows is keyed by the folder as Windows finally
// names it: another spelling of the same folder (case, a trailing
// separator, forward slashes) is the same claim and the same channel; another
// folder is not.
#if defined(_WIN32)
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/single_instance.h"
#include "support/temp_dir.h"

namespace {

std::string Upper(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
  return s;
}

TEST(SingleInstanceWindowsTest, EverySpellingOfOneFolderIsOneClaim) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "Notes");
  std::filesystem::create_directory(dir.path() / "Other");
  const std::string folder = (dir.path() / "Notes").string() + "\\";
  std::string slashes = Upper((dir.path() / "Notes").string());
  std::replace(slashes.begin(), slashes.end(), '\\', '/');

  ASSERT_TRUE(platform::ClaimSingleInstance(folder));
  EXPECT_FALSE(platform::ClaimSingleInstance(slashes));
  EXPECT_EQ(platform::RunningCopyChannelName(slashes), platform::RunningCopyChannelName(folder));
  EXPECT_TRUE(platform::ClaimSingleInstance((dir.path() / "Other").string() + "\\"));
}

}  // namespace
#endif
