#include "platform/program_dir.h"

#include <filesystem>
#include <system_error>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace platform {
namespace {
std::optional<std::string>& FixedDir() {
  static std::optional<std::string> dir;
  return dir;
}

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
}  // namespace

std::string ProgramPath() {
#if defined(_WIN32)
  wchar_t buf[32768];
  const DWORD n = GetModuleFileNameW(nullptr, buf, 32768);
  return std::filesystem::path(std::wstring(buf, n)).string();
#else
  std::error_code ec;
  const auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : p.string();
#endif
}

std::string ProgramDir() {
  std::string dir = FixedDir() ? *FixedDir()
                               : std::filesystem::path(ProgramPath()).parent_path().string();
  if (dir.empty() || dir.back() != kSeparator) dir.push_back(kSeparator);
  return dir;
}

void SetProgramDirForTest(std::optional<std::string> dir) { FixedDir() = std::move(dir); }

}  // namespace platform
